#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// What the desktop gives the program: opening files and addresses with their default
// programs, starting programs, the file dialogs and the one-line input box. Replaceable,
// so that tests never block on a real dialog.
class Desktop {
public:
    virtual ~Desktop() = default;

    virtual bool openUrl(const QString& fileOrUrl) = 0;
    virtual bool startProgram(const QString& program, const QStringList& arguments = {}) = 0;
    // Each dialog returns an empty text when the user cancels.
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                 const QString& filter) = 0;
    virtual QString existingDirectory(QWidget* parent, const QString& caption, const QString& dir) = 0;
    // false when cancelled.
    virtual bool inputText(QWidget* parent, const QString& caption, const QString& label, QString* text) = 0;
};

Desktop& desktop();
// Installs a replacement; returns the previous one (nullptr restores the real desktop).
Desktop* setDesktop(Desktop* replacement);
