#include "MessageBoxSink.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

int MessageBoxSink::show(const QString& text, int kind)
{
    QMessageBox box(QApplication::activeWindow());
    // Boxes carry the application title the program sets at start-up, like the title of
    // the program they belong to.
    const QString title = qApp->property("applicationTitle").toString();
    box.setWindowTitle(title.isEmpty() ? QStringLiteral("提示") : title);
    box.setText(text);
    switch (kind) {
    case MessQuestion: {
        box.setIcon(QMessageBox::Question);
        QPushButton* yes = box.addButton(QStringLiteral("是"), QMessageBox::YesRole);
        QPushButton* no = box.addButton(QStringLiteral("否"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        box.exec();
        return box.clickedButton() == yes ? 1 : 2;
    }
    case MessConfirm: {
        box.setWindowTitle(QStringLiteral("系统提示"));
        box.setIcon(QMessageBox::Question);
        QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(cancel);
        box.exec();
        return box.clickedButton() == ok ? 1 : 2;
    }
    case MessWarning: box.setIcon(QMessageBox::Warning); break;
    case MessError: box.setIcon(QMessageBox::Critical); break;
    default: box.setIcon(QMessageBox::Information); break;
    }
    QPushButton* ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
    return 0;
}
