#pragma once

#include "import/ImportMapping.h"
#include "import/ImportPreview.h"
#include "import/Workbook.h"

#include <QDialog>
#include <memory>
#include <vector>

class MappingModel;
class PreviewModel;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;
class SheetModel;

// "Excel 数据导入": the four-page wizard that brings contracts or clients in from a
// spreadsheet. Step 0 the files, 1 the sheet, 2 the mapping of columns to headings,
// 3 the preview; "完成" checks and writes the preview's rows in one transaction. Nothing
// reaches the database before that, and the mapping's edits are never stored.
class TfrmExcelImport : public QDialog {
    Q_OBJECT
public:
    // table: "contract" or "client".
    explicit TfrmExcelImport(const QString& table, QWidget* parent = nullptr);
    ~TfrmExcelImport() override;

    // The wizard for a table, shown modally; true when rows were imported.
    static bool Execute(const QString& table, QWidget* parent = nullptr);

    void btnNextClick();          // "下一步" / "完成"
    void btnPriorClick();         // "上一步"
    void btnCancelClick();        // "取  消": stops a long read or write, else closes
    void ShowStep();
    void btnSampleOpenClick();    // the sample's "打开"
    void btnXlsOpenClick();       // the source's "打开"
    void ComboBox1Change();       // another sheet chosen
    void N1Click();               // "批量修改当前所选列"
    void N2Click();               // "删除当前指定所选行"

    void reject() override;

    QString TableName;
    int Step = 0;

    QStackedWidget* PageControl1;
    QLabel* lblCaption;
    QLineEdit* edtSamplePath;
    QPushButton* btnSampleOpen;
    QLineEdit* edtXlsFileName;
    QPushButton* btnXlsOpen;
    QComboBox* ComboBox1;
    QTableView* DBGridEh1;        // the sheet's rows
    QTableView* DBGridEh2;        // the mapping
    QTableView* DBGridEh3;        // the preview
    QMenu* PopupMenu1;
    QAction* N1;
    QAction* N2;
    QPushButton* btnPrior;
    QPushButton* btnNext;
    QPushButton* btnCancel;
    QProgressBar* ProgressBar1;

    // What the pages hold.
    const SheetData& sheet() const { return sheet_; }
    std::vector<MappingRow>& mapping() { return mapping_; }
    PreviewTable& preview() { return preview_; }
    // The preview column the pop-up acts on: the one clicked, else the current one.
    int popupColumn = -1;

private:
    bool openSource();
    bool loadSheet(int index);
    bool loadMapping();
    void fillPreview();
    void writeRows();
    void contextMenu(const QPoint& at);
    QList<int> selectedPreviewRows() const;

    // Long work: the progress bar, the busy cursor and "取  消" as its stop.
    class Busy;
    bool progress(qint64 done, qint64 total);
    bool busy_ = false;
    bool stopRequested_ = false;

    std::unique_ptr<Workbook> book_;
    SheetData sheet_;
    std::vector<MappingRow> mapping_;
    PreviewTable preview_;
    SheetModel* sheetModel_;
    MappingModel* mappingModel_;
    PreviewModel* previewModel_;
};
