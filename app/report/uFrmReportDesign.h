#pragma once

#include "app/report/ReportRender.h"

#include <QDialog>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTextBrowser;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

// The report designer: the template's source beside a live preview, and a list of the
// variables and of the bound sources' fields (a double-click inserts the tag). "保存"
// writes the template file; a report without a template starts empty and is created.
class TfrmReportDesign : public QDialog {
    Q_OBJECT
public:
    TfrmReportDesign(const QString& name, const ReportBinding& binding, QWidget* parent = nullptr);

    void btnSaveClick();
    void btnPreviewClick();
    void btnCloseClick();
    void tvFieldsDblClick(QTreeWidgetItem* item);
    void insertTag(const QString& tag);
    void refreshPreview();
    bool isModified() const;
    const QString& templateName() const { return name_; }

    QTreeWidget* tvFields;
    QPlainTextEdit* memoSource;
    QTextBrowser* PreviewView;
    QLabel* lblStatus;
    QPushButton* btnSave;
    QPushButton* btnPreview;
    QPushButton* btnClose;

protected:
    void reject() override;

private:
    void fillFields();
    // Asks about unsaved changes; false when the user wants to stay.
    bool confirmClose();

    QString name_;
    ReportBinding binding_;
    QTimer* previewTimer_;
};
