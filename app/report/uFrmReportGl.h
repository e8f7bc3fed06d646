#pragma once

#include "app/report/ReportRender.h"

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

// The report manager "报表管理器" (action 302): the nine contract reports, to preview or
// design. The main window gives what only it knows.
class TFrmReportGl : public QDialog {
    Q_OBJECT
public:
    struct Host {
        // Whether the main list holds a contract; without one nothing is previewed or designed.
        std::function<bool()> hasContract;
        // The main window's report sources for a template (frxMain, frxDetail1..6); for
        // frHtXianqing it first binds every detail query of the current contract.
        std::function<ReportBinding(const QString& templateName)> binding;
    };

    explicit TFrmReportGl(Host host, QWidget* parent = nullptr);

    // Opens the manager modally.
    static void Execute(Host host, QWidget* parent = nullptr);

    // The template of entry i of the list (0..8), "" for any other.
    static QString TemplateOf(int entry);
    static QStringList Entries();

    void btnPreviewClick();
    void btnDesignClick();
    void btnCloseClick();

    QListWidget* ListBox1;
    QLabel* Label1;
    QPushButton* btnDesign;
    QPushButton* btnPreview;
    QPushButton* btnClose;

private:
    QString selectedTemplate() const;

    Host host_;
};
