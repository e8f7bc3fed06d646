/*
 * Makes Enter in one form act like Tab, through an event filter installed on the whole
 * application. The filter is a child of the form, so it is deleted with the form, and Qt drops a
 * filter when the filter object is destroyed. Each key press is checked in turn. Other modifiers,
 * widgets without focus or outside the form, and multi-line editors pass through unchanged.
 * Push-style buttons are clicked, and every other control is sent a Tab.
 */
#include "EnterMovesFocus.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

namespace {

class EnterFilter final : public QObject {
public:
    explicit EnterFilter(QWidget* form) : QObject(form), form_(form) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
        // Keypad Enter carries KeypadModifier, so that bit is masked off before the test;
        // Shift+Enter, Ctrl+Enter and the like pass through untouched.
        if ((key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) != Qt::NoModifier) return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Key events reach the application filter once per receiver; act for the focus
        // widget of this form only (a pop-up list or a message box is another window).
        if (!widget || widget != QApplication::focusWidget() || widget->window() != form_) return false;
        if (qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QTextEdit*>(widget)) return false;
        // Check boxes and radio buttons are left out here, so Enter on them moves on like Tab
        // instead of toggling them.
        if (auto* button = qobject_cast<QAbstractButton*>(widget);
            button && !qobject_cast<QCheckBox*>(button) && !qobject_cast<QRadioButton*>(button)) {
            button->click();
            return true;
        }
        // The Tab press goes to the focus widget itself, so that widget's own Tab handling picks
        // what comes next.
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(widget, &tab);
        return true;
    }

private:
    QPointer<QWidget> form_;
};

}  // namespace

void InstallEnterMovesFocus(QWidget* form)
{
    // qApp takes no ownership: the form, as the filter's parent, deletes it.
    qApp->installEventFilter(new EnterFilter(form));
}
