/*
 * Puts the Qt desktop services and dialogs behind the Desktop interface and keeps one current
 * implementation. The real one is current until setDesktop installs another, and desktop() hands
 * out whichever is current.
 */
#include "platform/ui/Desktop.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QProcess>
#include <QUrl>

namespace {

class RealDesktop final : public Desktop {
public:
    bool openUrl(const QString& fileOrUrl) override
    {
        // An existing path becomes an absolute file URL; any other text is read as a typed
        // address.
        const QUrl url = QFileInfo::exists(fileOrUrl) ? QUrl::fromLocalFile(QFileInfo(fileOrUrl).absoluteFilePath())
                                                      : QUrl::fromUserInput(fileOrUrl);
        return QDesktopServices::openUrl(url);
    }
    bool startProgram(const QString& program, const QStringList& arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }
    QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }
    QString saveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, dir, filter);
    }
    QString existingDirectory(QWidget* parent, const QString& caption, const QString& dir) override
    {
        return QFileDialog::getExistingDirectory(parent, caption, dir);
    }
    bool inputText(QWidget* parent, const QString& caption, const QString& label, QString* text) override
    {
        bool ok = false;
        // *text is both the starting text and the answer, and is overwritten only on OK, so text
        // must not be null.
        const QString t = QInputDialog::getText(parent, caption, label, QLineEdit::Normal, *text, &ok);
        if (ok) *text = t;
        return ok;
    }
};

RealDesktop realDesktop;
Desktop* current = &realDesktop;

}  // namespace

Desktop& desktop()
{
    return *current;
}

Desktop* setDesktop(Desktop* replacement)
{
    Desktop* previous = current;
    // The replacement is not owned here and must outlive its time as current; passing nullptr
    // falls back to the real desktop.
    current = replacement ? replacement : &realDesktop;
    return previous;
}
