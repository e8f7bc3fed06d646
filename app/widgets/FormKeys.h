#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

// The keys of a form reach the form before its controls: the handler sees every key
// pressed in a control of the form (not in a pop-up or another window) and returns true
// when it used the key. Lives as long as the form.
class FormKeys final : public QObject {
public:
    using Handler = std::function<bool(QKeyEvent* key, QWidget* focus)>;
    static FormKeys* install(QWidget* form, Handler handler);
    // The keys of an editor: Ctrl+S presses ok, Esc presses cancel (each only while
    // enabled), Enter moves on.
    static Handler editorKeys(QAbstractButton* ok, QAbstractButton* cancel);

    // The tool bar keys of a list window: Ctrl+A 新增, Ctrl+E 修改, Esc 退出, and PgUp,
    // PgDn, Home, End and Delete for 前项, 后项, 首项, 末项 and 删除, each pressing its
    // button only while it is enabled. Unless inTextEntryToo, the last five are left to a
    // box that takes typed text. true when the key was one of them.
    struct ListButtons {
        QAbstractButton *add, *edit, *del, *first, *prior, *next, *last, *exit;
    };
    static bool listKeys(QKeyEvent* key, QWidget* focus, const ListButtons& buttons, bool inTextEntryToo);

    // Enter moves the focus to the next control, as Tab does; a multi-line text box keeps
    // it for its new lines and a push button is pressed. true when the key was Enter and
    // was used.
    static bool enterMovesFocus(QKeyEvent* key, QWidget* focus);
    // Whether the focus is in a control that takes typed text (where Home, End and
    // Delete edit the text rather than act on a list).
    static bool isTextEntry(QWidget* focus);
    static bool isEnter(const QKeyEvent* key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FormKeys(QWidget* form, Handler handler);
    QPointer<QWidget> form_;
    Handler handler_;
};
