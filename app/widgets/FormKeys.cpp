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
    if (focus ? widget != focus : widget != form_.data()) return false;
    return handler_ && handler_(static_cast<QKeyEvent*>(event), widget);
}

bool FormKeys::isEnter(const QKeyEvent* key)
{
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

bool FormKeys::enterMovesFocus(QKeyEvent* key, QWidget* focus)
{
    if (!isEnter(key) || !focus) return false;
    if (qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QTextEdit*>(focus)) return false;
    if (auto* button = qobject_cast<QAbstractButton*>(focus);
        button && !qobject_cast<QCheckBox*>(button) && !qobject_cast<QRadioButton*>(button)) {
        button->click();
        return true;
    }
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(focus, &tab);
    return true;
}
