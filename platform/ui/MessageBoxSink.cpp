/*
 * Shows one message as a modal box over the active window and returns the user's answer: 1 or 2
 * for the two question kinds, 0 for every plain notice.
 */
#include "platform/ui/MessageBoxSink.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

int MessageBoxSink::show(const QString& text, int kind)
{
    QMessageBox box(QApplication::activeWindow());
    // Boxes carry the application title the program sets at start-up, like the title of
    // the program they belong to.
    const QString title = qApp->property("applicationTitle").toString();
    // Without an applicationTitle property the box falls back to a fixed title.
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("提示") : title);
    box.setText(text);
    // A question: 1 for the first button, 2 for the second (also Esc).
    auto ask = [&box](const QString& first, QMessageBox::ButtonRole firstRole, const QString& second,
                      QMessageBox::ButtonRole secondRole) {
        box.setIcon(QMessageBox::Question);
        QPushButton* accept = box.addButton(first, firstRole);
        QPushButton* refuse = box.addButton(second, secondRole);
        box.setDefaultButton(accept);
        box.setEscapeButton(refuse);
        box.exec();
        // Anything other than the first button, including Esc or closing the box, counts as 2.
        return box.clickedButton() == accept ? 1 : 2;
    };
    switch (kind) {
    case MessQuestion:
        return ask(QStringLiteral("是"), QMessageBox::YesRole, QStringLiteral("否"), QMessageBox::NoRole);
    case MessConfirm:
        // Only confirmations replace the application title with their own.
        box.setWindowTitle(QStringLiteral("系统提示"));
        return ask(QStringLiteral("确定"), QMessageBox::AcceptRole, QStringLiteral("取消"), QMessageBox::RejectRole);
    case MessWarning: box.setIcon(QMessageBox::Warning); break;
    case MessError: box.setIcon(QMessageBox::Critical); break;
    default: box.setIcon(QMessageBox::Information); break;
    }
    // Warnings, errors and any other kind get one OK button that both Enter and Esc press.
    QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return 0;
}
