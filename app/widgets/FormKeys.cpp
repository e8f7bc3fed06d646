/*
 * Installs one application-wide event filter per form and passes key presses aimed at that form's
 * focused control to a handler. It also offers ready-made handlers for editors and list windows.
 * install makes the filter a child of the form, so it is deleted with the form. eventFilter
 * narrows each key press to a single handler call. editorKeys and listKeys press the matching
 * button, and enterMovesFocus turns Enter into Tab.
 */
#include "app/widgets/FormKeys.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

FormKeys::FormKeys(QWidget* form, Handler handler) : QObject(form), form_(form), handler_(std::move(handler)) {}

FormKeys* FormKeys::install(QWidget* form, Handler handler)
{
    auto* keys = new FormKeys(form, std::move(handler));
    // The filter goes on the whole application rather than on the form, so it sees keys before the
    // focused control handles them.
    qApp->installEventFilter(keys);
    return keys;
}

bool FormKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !form_) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // A key reaches the application filter once per receiver: act for the focus widget of
    // this form only (a pop-up list or a message box is another window).
    if (!widget || widget->window() != form_) return false;
    QWidget* focus = QApplication::focusWidget();
    // With a focus widget, only the delivery to that widget counts; with none, only the delivery
    // to the form itself. A key passed on to a parent arrives again and is ignored here.
    if (focus ? widget != focus : widget != form_.data()) return false;
    return handler_ && handler_(static_cast<QKeyEvent*>(event), widget);
}

bool FormKeys::isEnter(const QKeyEvent* key)
{
    // Keypad Enter carries KeypadModifier, which is masked out so it counts like Return.
    // Shift+Enter and Ctrl+Enter do not count.
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) == Qt::NoModifier;
}

bool FormKeys::isTextEntry(QWidget* focus)
{
    if (!focus) return false;
    if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
        qobject_cast<QAbstractSpinBox*>(focus))
        return true;
    auto* combo = qobject_cast<QComboBox*>(focus);
    return combo && combo->isEditable();
}

FormKeys::Handler FormKeys::editorKeys(QAbstractButton* ok, QAbstractButton* cancel)
{
    return [ok, cancel](QKeyEvent* key, QWidget* focus) {
        const auto mods = key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
        if (mods == Qt::ControlModifier && key->key() == Qt::Key_S) {
            if (ok->isEnabled()) ok->click();
            return true;
        }
        if (mods == Qt::NoModifier && key->key() == Qt::Key_Escape) {
            if (cancel->isEnabled()) cancel->click();
            return true;
        }
        return enterMovesFocus(key, focus);
    };
}

bool FormKeys::listKeys(QKeyEvent* key, QWidget* focus, const ListButtons& b, bool inTextEntryToo)
{
    const auto mods = key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    auto press = [](QAbstractButton* button) {
        if (button->isEnabled()) button->click();
        return true;
    };
    if (mods == Qt::ControlModifier) {
        if (key->key() == Qt::Key_A) return press(b.add);
        if (key->key() == Qt::Key_E) return press(b.edit);
        return false;
    }
    if (mods != Qt::NoModifier) return false;
    if (key->key() == Qt::Key_Escape) return press(b.exit);
    // Escape and the Ctrl shortcuts work even inside a text box. The navigation keys and Delete
    // stay with a text box unless inTextEntryToo is set.
    if (!inTextEntryToo && isTextEntry(focus)) return false;
    switch (key->key()) {
    case Qt::Key_PageUp: return press(b.prior);
    case Qt::Key_PageDown: return press(b.next);
    case Qt::Key_Home: return press(b.first);
    case Qt::Key_End: return press(b.last);
    case Qt::Key_Delete: return press(b.del);
    default: return false;
    }
}

bool FormKeys::enterMovesFocus(QKeyEvent* key, QWidget* focus)
{
    if (!isEnter(key) || !focus) return false;
    // Returning false lets a multi-line text box receive Enter for its new lines.
    if (qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus)) return false;
    if (auto* button = qobject_cast<QAbstractButton*>(focus);
        button && !qobject_cast<QCheckBox*>(button) && !qobject_cast<QRadioButton*>(button)) {
        button->click();
        return true;
    }
    // A made-up Tab press is sent to the focus widget, which handles it like a typed Tab.
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(focus, &tab);
    return true;
}
