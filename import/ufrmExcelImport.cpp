/*
 * Runs a four-page import wizard over a QStackedWidget, where Step picks both the page and the
 * work ShowStep does on entering it. Step 1 opens the workbook and reads one sheet, step 2 loads
 * the field mapping from the database and builds the preview's columns, step 3 fills the preview
 * from sheet and mapping, and step 4 writes the preview. When a step fails, Step goes back one
 * page. Long reads and writes run inside a Busy scope, and their progress callback pumps events
 * and returns false once "取  消" is pressed. The three grid models point at sheet_, mapping_ and
 * preview_, so each is reset after its member is replaced.
 */
#include "import/ufrmExcelImport.h"

#include "import/ImportGridModels.h"
#include "import/ImportWriter.h"
#include "app/AppPaths.h"
#include "app/DataDm.h"
#include "app/grid/DialogRunner.h"
#include "app/grid/uDLGeditCurList.h"
#include "platform/Messages.h"
#include "platform/db/DbError.h"
#include "platform/ui/Desktop.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Shown by openSource when the path is empty or does not name an existing file.
const QString kChooseSource = QStringLiteral("请选择要导入的excel源文件！");
// Indexed only through the clamped page 0..3 in ShowStep and by fillPreview's index 2, one caption
// per page.
const QString kStepCaptions[] = {QStringLiteral("数据准备"), QStringLiteral("源文件"), QStringLiteral("对应字段"),
                                 QStringLiteral("结果预览")};
// Reapplied to every column after each model reset in loadSheet and fillPreview, because a reset
// loses the widths set before it.
constexpr int kColumnWidth = 75;

// "对应的Excel字段": a pick-list of the sheet's headings, the empty entry first (not imported).
class HeadingDelegate : public QStyledItemDelegate {
public:
    // Keeps a pointer to the list rather than a copy, so each editor shows sheet_.headings as they
    // stand when it opens. The list must outlive the delegate, which holds because both belong to
    // the dialog.
    HeadingDelegate(const QStringList* headings, QObject* parent) : QStyledItemDelegate(parent), headings_(headings) {}

    // A new combo box is built for every edit, so headings from a newly loaded sheet appear
    // without replacing the delegate.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* box = new QComboBox(parent);
        // Picking this empty entry stores an empty heading, which is how a field is left out of
        // the import.
        box->addItem(QString());
        box->addItems(*headings_);
        return box;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* box = static_cast<QComboBox*>(editor);
        const QString current = index.data(Qt::EditRole).toString();
        // findText matches the whole text exactly. Example: a stored "电话" that this sheet lacks
        // gives -1, so it is appended as the last item and selected.
        int at = box->findText(current);
        if (at < 0) {
            // A stored heading this sheet lacks stays visible until the user picks another.
            box->addItem(current);
            at = box->count() - 1;
        }
        box->setCurrentIndex(at);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // Stores currentText, so the empty first entry writes an empty string into the mapping.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }

private:
    const QStringList* headings_;
};

QLabel* label(const QString& text, QWidget* parent, bool wrap = false)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(wrap);
    return l;
}

// Rows get a fixed height of the font height plus 8 pixels, so row heights do not grow with the
// content.
QTableView* grid(const QString& name, QWidget* parent)
{
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 8);
    view->setAlternatingRowColors(true);
    return view;
}

}  // namespace

// Marks long work: the busy cursor, the progress bar, every control but "取  消" idle.
class TfrmExcelImport::Busy {
public:
    // Clears stopRequested_ so a cancel left over from earlier work cannot stop this job. The
    // pages and both navigation buttons are disabled, but "取  消" stays enabled because progress()
    // reads the flag it sets.
    explicit Busy(TfrmExcelImport* w) : w_(w)
    {
        w_->busy_ = true;
        w_->stopRequested_ = false;
        for (QWidget* c : {static_cast<QWidget*>(w_->PageControl1), static_cast<QWidget*>(w_->btnPrior),
                           static_cast<QWidget*>(w_->btnNext)})
            c->setEnabled(false);
        w_->ProgressBar1->setValue(0);
        w_->ProgressBar1->show();
        QApplication::setOverrideCursor(Qt::BusyCursor);
        clock_.start();
    }
    // As a destructor this runs on every exit from the scope, including an exception. "上一步" is
    // enabled again only when Step > 0, and Step may have changed during the work.
    ~Busy()
    {
        QApplication::restoreOverrideCursor();
        w_->ProgressBar1->hide();
        w_->PageControl1->setEnabled(true);
        w_->btnNext->setEnabled(true);
        w_->btnPrior->setEnabled(w_->Step > 0);
        w_->busy_ = false;
    }
    // A copy would restore the override cursor a second time and pop one level too many off Qt's
    // cursor stack.
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    TfrmExcelImport* w_;
    QElapsedTimer clock_;
};

// Pages are added in the order 0..3, which is the order ShowStep and fillPreview use as indices.
TfrmExcelImport::TfrmExcelImport(const QString& table, QWidget* parent) : QDialog(parent), TableName(table)
{
    setObjectName(QStringLiteral("frmExcelImport"));
    setWindowTitle(QStringLiteral("Excel 数据导入"));
    resize(760, 540);

    lblCaption = new QLabel(this);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont captionFont = lblCaption->font();
    captionFont.setBold(true);
    captionFont.setPointSizeF(captionFont.pointSizeF() * 1.2);
    lblCaption->setFont(captionFont);

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));

    // 1 数据准备
    auto* page1 = new QWidget(PageControl1);
    page1->setObjectName(QStringLiteral("TabSheet1"));
    auto* welcome = label(QStringLiteral("欢迎使用Lumora数据导入向导"), page1);
    QFont welcomeFont = welcome->font();
    welcomeFont.setPointSizeF(welcomeFont.pointSizeF() * 1.5);
    welcomeFont.setBold(true);
    welcome->setFont(welcomeFont);
    edtSamplePath = new QLineEdit(QStringLiteral("sample.xls"), page1);
    edtSamplePath->setObjectName(QStringLiteral("edtSamplePath"));
    // Only the constructor fills this field, with the path of the shipped sample.
    edtSamplePath->setReadOnly(true);
    btnSampleOpen = new QPushButton(QStringLiteral("打开"), page1);
    btnSampleOpen->setObjectName(QStringLiteral("btnSampleOpen"));
    edtXlsFileName = new QLineEdit(page1);
    edtXlsFileName->setObjectName(QStringLiteral("edtXlsFileName"));
    btnXlsOpen = new QPushButton(QStringLiteral("打开"), page1);
    btnXlsOpen->setObjectName(QStringLiteral("btnXlsOpen"));
    auto* sampleLabel = label(QStringLiteral("您可以参考以下模版来制做导入源文件"), page1);
    sampleLabel->setBuddy(edtSamplePath);
    auto* sourceLabel = label(QStringLiteral("请选择要导入的Excel源文件"), page1);
    sourceLabel->setBuddy(edtXlsFileName);
    btnSampleOpen->setAccessibleName(QStringLiteral("打开模版"));
    btnXlsOpen->setAccessibleName(QStringLiteral("选择源文件"));
    auto* l1 = new QGridLayout(page1);
    l1->setContentsMargins(24, 24, 24, 24);
    l1->addWidget(welcome, 0, 0, 1, 2);
    l1->setRowMinimumHeight(1, 24);
    l1->addWidget(sampleLabel, 2, 0, 1, 2);
    l1->addWidget(edtSamplePath, 3, 0);
    l1->addWidget(btnSampleOpen, 3, 1);
    l1->setRowMinimumHeight(4, 16);
    l1->addWidget(sourceLabel, 5, 0, 1, 2);
    l1->addWidget(edtXlsFileName, 6, 0);
    l1->addWidget(btnXlsOpen, 6, 1);
    l1->setRowStretch(7, 1);
    l1->setColumnStretch(0, 1);
    PageControl1->addWidget(page1);

    // 2 源文件
    auto* page2 = new QWidget(PageControl1);
    page2->setObjectName(QStringLiteral("TabSheet2"));
    ComboBox1 = new QComboBox(page2);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(220);
    auto* sheetLabel = label(QStringLiteral("请选择一个表名："), page2);
    sheetLabel->setBuddy(ComboBox1);
    DBGridEh1 = grid(QStringLiteral("DBGridEh1"), page2);
    // The sheet grid is view-only. The mapping grid below takes edits on any trigger, and the
    // preview grid takes edits on double-click or a key press.
    DBGridEh1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* sheetRow = new QHBoxLayout;
    sheetRow->addWidget(sheetLabel);
    sheetRow->addWidget(ComboBox1);
    sheetRow->addStretch(1);
    auto* l2 = new QVBoxLayout(page2);
    l2->addLayout(sheetRow);
    l2->addWidget(DBGridEh1, 1);
    l2->addWidget(label(QStringLiteral("以上是要导入的数据，请检查是否有误！"), page2));
    PageControl1->addWidget(page2);

    // 3 对应字段
    auto* page3 = new QWidget(PageControl1);
    page3->setObjectName(QStringLiteral("TabSheet3"));
    DBGridEh2 = grid(QStringLiteral("DBGridEh2"), page3);
    DBGridEh2->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // Only column 1, the Excel heading, gets the pick-list. Other columns use the default editor.
    DBGridEh2->setItemDelegateForColumn(1, new HeadingDelegate(&sheet_.headings, DBGridEh2));
    auto* notes3 = label(QStringLiteral("<b>源字段名</b>　是指在本系统资料中显示的字段名称（中文）<br>"
                                        "<b>对应的Excel字段</b>　是指在Excel表格中显示的第一行名称（中文）<br><br>"
                                        "请从对应的Excel字段列表中选择相对应的项目来，<br>"
                                        "匹配源字段；若没有对应的源字段，请把该源字段<br>"
                                        "清为空白即可。"),
                         page3);
    notes3->setTextFormat(Qt::RichText);
    notes3->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* l3 = new QHBoxLayout(page3);
    l3->addWidget(DBGridEh2, 3);
    l3->addWidget(notes3, 2);
    PageControl1->addWidget(page3);

    // 4 结果预览
    auto* page4 = new QWidget(PageControl1);
    page4->setObjectName(QStringLiteral("TabSheet4"));
    DBGridEh3 = grid(QStringLiteral("DBGridEh3"), page4);
    // Extended selection lets Ctrl and Shift build the set of rows that N1Click and N2Click act
    // on.
    DBGridEh3->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGridEh3->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                               | QAbstractItemView::AnyKeyPressed);
    DBGridEh3->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Right-clicks go to contextMenu, which records the clicked column before opening PopupMenu1.
    DBGridEh3->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* notes4 = label(QStringLiteral("以上表格处于预览状态，未正式导入数据库中\n"
                                        "你可以在些表格中将各项补充完整\n"
                                        "要批量修改时，请先把鼠标移动在左边的固定列上，当鼠标变为黑箭头时，再配合CTRL或SHIFT键\n"
                                        "来选择要修改的行，然后右键点击要修改的某列，在弹出的对话框中输入要修改的值即可。\n"
                                        "对于不需要导入的行（系统中不允许导入空行，如果出现空行，可以选中空行），然后删除。"),
                         page4, true);
    auto* l4 = new QVBoxLayout(page4);
    l4->addWidget(DBGridEh3, 1);
    l4->addWidget(notes4);
    PageControl1->addWidget(page4);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    N1 = PopupMenu1->addAction(QStringLiteral("批量修改当前所选列"));
    N1->setObjectName(QStringLiteral("N1"));
    N2 = PopupMenu1->addAction(QStringLiteral("删除当前指定所选行"));
    N2->setObjectName(QStringLiteral("N2"));

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    btnPrior = new QPushButton(QStringLiteral("上一步"), this);
    btnPrior->setObjectName(QStringLiteral("btnPrior"));
    btnNext = new QPushButton(QStringLiteral("下一步"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnCancel = new QPushButton(QStringLiteral("取  消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // Turning autoDefault off keeps Enter in a line edit or grid cell from pressing a wizard
    // button through QDialog's default-button handling.
    for (QPushButton* b : {btnSampleOpen, btnXlsOpen, btnPrior, btnNext, btnCancel}) b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ProgressBar1, 1);
    buttons->addStretch();
    buttons->addWidget(btnPrior);
    buttons->addWidget(btnNext);
    buttons->addSpacing(12);
    buttons->addWidget(btnCancel);

    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblCaption);
    layout->addWidget(PageControl1, 1);
    layout->addWidget(line);
    layout->addLayout(buttons);

    // Each model holds a pointer to a dialog member. After that member is reassigned, the model
    // must be reset before its view reads it again.
    sheetModel_ = new SheetModel(&sheet_, this);
    mappingModel_ = new MappingModel(&mapping_, this);
    previewModel_ = new PreviewModel(&preview_, this);
    DBGridEh1->setModel(sheetModel_);
    DBGridEh2->setModel(mappingModel_);
    DBGridEh3->setModel(previewModel_);
    DBGridEh2->horizontalHeader()->setStretchLastSection(true);
    DBGridEh2->setColumnWidth(0, 160);

    connect(btnNext, &QPushButton::clicked, this, &TfrmExcelImport::btnNextClick);
    connect(btnPrior, &QPushButton::clicked, this, &TfrmExcelImport::btnPriorClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmExcelImport::btnCancelClick);
    connect(btnSampleOpen, &QPushButton::clicked, this, &TfrmExcelImport::btnSampleOpenClick);
    connect(btnXlsOpen, &QPushButton::clicked, this, &TfrmExcelImport::btnXlsOpenClick);
    // activated fires only on a user's choice, not on the clear() and addItems() in openSource, so
    // refilling the list does not start a second sheet read.
    connect(ComboBox1, &QComboBox::activated, this, &TfrmExcelImport::ComboBox1Change);
    connect(N1, &QAction::triggered, this, &TfrmExcelImport::N1Click);
    connect(N2, &QAction::triggered, this, &TfrmExcelImport::N2Click);
    connect(DBGridEh3, &QWidget::customContextMenuRequested, this, &TfrmExcelImport::contextMenu);

    // The sample of the target table, as shipped with the program.
    const QString sampleName = TableName.toLower().contains(QLatin1String("contract")) ? QStringLiteral("sample1.xls")
                                                                                       : QStringLiteral("sample2.xls");
    // Example: a table name of "Contract" lowercases to contain "contract" and gets sample1.xls.
    // If no shipped copy is found, the program-directory path is shown anyway, and
    // btnSampleOpenClick checks whether it exists.
    const QString shipped = AppPaths::findShipped(sampleName);
    edtSamplePath->setText(QDir::toNativeSeparators(shipped.isEmpty() ? QDir(AppPaths::programDir()).filePath(sampleName)
                                                                      : shipped));
    // Case 0 in ShowStep does no work, so this only shows the first page.
    Step = 0;
    ShowStep();
}

TfrmExcelImport::~TfrmExcelImport() = default;

// Accepted results only from accept(), which writeRows calls only after the rows were written.
bool TfrmExcelImport::Execute(const QString& table, QWidget* parent)
{
    TfrmExcelImport wizard(table, parent);
    return RunDialog(&wizard) == QDialog::Accepted;
}

void TfrmExcelImport::btnNextClick()
{
    // Guards against clicks that processEvents in progress() can deliver during long work. At Step
    // 3, the increment to 4 is what starts writeRows.
    if (busy_) return;
    ++Step;
    ShowStep();
}

void TfrmExcelImport::btnPriorClick()
{
    if (busy_ || Step <= 0) return;
    --Step;
    ShowStep();
}

void TfrmExcelImport::btnCancelClick()
{
    // Calls the base reject directly. Calling reject() here would re-enter the override below and
    // loop.
    if (busy_) stopRequested_ = true;
    else QDialog::reject();
}

void TfrmExcelImport::reject()
{
    // Esc and the window's close button stop long work first; the wizard stays.
    btnCancelClick();
}

void TfrmExcelImport::ShowStep()
{
    auto show = [this] {
        // Step 4, the write, keeps showing the preview page 3. Example: Step 4 clamps to 3 and the
        // button still reads "完成".
        const int page = std::clamp(Step, 0, 3);
        PageControl1->setCurrentIndex(page);
        lblCaption->setText(kStepCaptions[page]);
        btnPrior->setEnabled(Step > 0);
        btnNext->setText(Step >= 3 ? QStringLiteral("完成") : QStringLiteral("下一步"));
    };
    show();
    switch (Step) {
    case 1:
        // Example: an empty source path shows kChooseSource, openSource returns false, and Step
        // drops back to 0.
        if (!openSource()) {
            Step = 0;
            show();
        }
        break;
    case 2:
        // Without a mapping there would be nothing to import, with no hint why.
        if (!loadMapping()) {
            // Going back to 1 only shows the sheet page. The sheet is not read again.
            Step = 1;
            show();
        }
        break;
    case 3: fillPreview(); break;
    case 4: writeRows(); break;
    default: break;
    }
}

bool TfrmExcelImport::openSource()
{
    // Surrounding spaces typed or pasted into the field would otherwise make QFileInfo miss the
    // file.
    const QString name = edtXlsFileName->text().trimmed();
    if (name.isEmpty() || !QFileInfo(name).isFile()) {
        ShowMess(kChooseSource, MessInfo);
        return false;
    }
    // Read afresh each time: the user may have corrected the file meanwhile.
    const QString previous = ComboBox1->currentText();
    // The old workbook is released before opening. If open throws, book_ stays null and
    // ComboBox1Change ignores the list.
    book_.reset();
    try {
        book_ = Workbook::open(name);
    } catch (const SheetError& e) {
        ShowMess(e.message(), MessInfo);
        return false;
    }
    ComboBox1->clear();
    ComboBox1->addItems(book_->sheetNames());
    ComboBox1->setCurrentIndex(std::max(0, ComboBox1->findText(previous)));
    return loadSheet(ComboBox1->currentIndex());
}

void TfrmExcelImport::ComboBox1Change()
{
    if (!busy_ && book_) loadSheet(ComboBox1->currentIndex());
}

bool TfrmExcelImport::loadSheet(int index)
{
    // Cleared first, so a failed or cancelled read leaves an empty grid rather than the previous
    // sheet.
    sheet_ = SheetData();
    bool ok = true;
    {
        Busy busy(this);
        try {
            sheet_ = book_->sheet(index, [this](qint64 done, qint64 total) { return progress(done, total); });
        } catch (const SheetCancelled&) {
            ok = false;
        } catch (const SheetError& e) {
            ShowMess(e.message(), MessInfo);
            ok = false;
        }
    }
    // The reset comes after the Busy scope ends, so the grid is rebuilt with the cursor restored,
    // whether or not the read succeeded.
    sheetModel_->reset();
    for (int c = 0; c < sheetModel_->columnCount(); ++c) DBGridEh1->setColumnWidth(c, kColumnWidth);
    return ok;
}

bool TfrmExcelImport::loadMapping()
{
    try {
        // A database error is treated like an empty mapping, so the user sees the "no settings"
        // warning instead of an exception.
        mapping_ = ImportMapping::load(*dmData->db(), TableName);
    } catch (const DbError&) {
        mapping_.clear();
    }
    mappingModel_->reset();
    // The preview is rebuilt from the mapping each time step 2 is entered, so edits made to an
    // earlier preview are dropped.
    preview_ = ImportPreview::columns(mapping_);
    previewModel_->reset();
    if (mapping_.empty()) ShowMess(QStringLiteral("没有找到导入字段的设置，请联系管理人员....."), MessWarning);
    return !mapping_.empty();
}

void TfrmExcelImport::fillPreview()
{
    ImportPreview::FillResult filled;
    {
        Busy busy(this);
        // The result is kept even after a cancel, so the grid shows whatever rows were filled.
        filled = ImportPreview::fill(sheet_, mapping_, [this](qint64 done, qint64 total) { return progress(done, total); });
    }
    preview_ = std::move(filled.table);
    previewModel_->reset();
    for (int c = 0; c < previewModel_->columnCount(); ++c) DBGridEh3->setColumnWidth(c, kColumnWidth);
    // A missing heading is reported, but the wizard stays on the preview page unless the fill was
    // also cancelled.
    if (!filled.missingHeading.isEmpty())
        ShowMess(QStringLiteral("字段“") + filled.missingHeading + QStringLiteral("”出错，导入失败！"), MessError);
    if (filled.cancelled) {
        // The page is set directly instead of through ShowStep. Case 2 there would reload the
        // mapping and discard the user's edits to it.
        Step = 2;
        PageControl1->setCurrentIndex(2);
        lblCaption->setText(kStepCaptions[2]);
        btnNext->setText(QStringLiteral("下一步"));
    }
}

void TfrmExcelImport::writeRows()
{
    // Whatever happens below, the preview stays as it is unless the rows are written.
    Step = 3;
    ImportWriter::Result result;
    bool failed = false;
    {
        Busy busy(this);
        try {
            result = ImportWriter::write(*dmData->db(), TableName, preview_,
                                         [this](qint64 done, qint64 total) { return progress(done, total); });
        } catch (const DbError&) {
            failed = true;
        }
    }
    if (failed) {
        ShowMess(QStringLiteral("导入失败，请联系管理人员....."), MessError);
        return;
    }
    switch (result.status) {
    case ImportWriter::Result::Written:
        // Step is set to 4 before accept(), so the wizard ends in the finished state.
        Step = 4;
        ShowMess(QStringLiteral("导入非常成功，请检查资料表核对！"), MessInfo);
        accept();
        break;
    case ImportWriter::Result::Refused: {
        ShowMess(result.problem.message, MessWarning);
        // The refused row and column of the preview are selected and scrolled into view, so the
        // user can correct the cell and press "完成" again.
        const QModelIndex cell = previewModel_->index(result.problem.row, result.problem.column);
        DBGridEh3->setCurrentIndex(cell);
        DBGridEh3->scrollTo(cell);
        DBGridEh3->setFocus();
        break;
    }
    // A cancelled write leaves the wizard on the preview, with Step at 3, and shows no message.
    case ImportWriter::Result::Cancelled: break;
    }
}

bool TfrmExcelImport::progress(qint64 done, qint64 total)
{
    ProgressBar1->setMaximum(1000);
    // The bar counts in thousandths. Example: done 37 of total 148 gives 37*1000/148 = 250, a
    // quarter. The product is qint64, so large counts do not overflow int, and a zero total shows
    // 0.
    ProgressBar1->setValue(total > 0 ? static_cast<int>(done * 1000 / total) : 0);
    // Handles pending events, including a click on "取  消" that sets stopRequested_. Returning
    // false asks the reader or writer to stop.
    QCoreApplication::processEvents();
    return !stopRequested_;
}

void TfrmExcelImport::btnSampleOpenClick()
{
    // The field shows native separators, so they are converted back before the path is tested and
    // opened.
    const QString path = QDir::fromNativeSeparators(edtSamplePath->text());
    if (!QFileInfo(path).isFile()) {
        ShowMess(QStringLiteral("例子Excel文件不存在，请检查！"), MessInfo);
        return;
    }
    desktop().openUrl(path);
}

void TfrmExcelImport::btnXlsOpenClick()
{
    const QString current = edtXlsFileName->text().trimmed();
    const QString dir = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    const QString chosen = desktop().openFileName(
        this, QStringLiteral("请选择excel源文件"), dir,
        QStringLiteral("Excel文件(*.xls);;Excel 2007及以上文件(*.xlsx);;CSV文件(*.csv);;所有支持的文件(*.xls *.xlsx *.csv)"));
    // An empty result means the file dialog was dismissed, and the field is left unchanged.
    if (!chosen.isEmpty()) edtXlsFileName->setText(QDir::toNativeSeparators(chosen));
}

void TfrmExcelImport::contextMenu(const QPoint& at)
{
    const QModelIndex cell = DBGridEh3->indexAt(at);
    // Can stay -1 when the click hit no cell and there is no current cell. N1Click checks for
    // that.
    popupColumn = cell.isValid() ? cell.column() : DBGridEh3->currentIndex().column();
    PopupMenu1->popup(DBGridEh3->viewport()->mapToGlobal(at));
}

QList<int> TfrmExcelImport::selectedPreviewRows() const
{
    QList<int> rows;
    // selectedRows counts only rows whose every column is selected, as happens when a row header
    // is clicked. A few selected cells alone give an empty list.
    for (const QModelIndex& i : DBGridEh3->selectionModel()->selectedRows()) rows << i.row();
    return rows;
}

void TfrmExcelImport::N1Click()
{
    const QList<int> rows = selectedPreviewRows();
    if (rows.isEmpty()) {
        ShowMess(QStringLiteral("请选中要更新的行，前面的固定行显示为箭头，\r表示选中行！"), MessInfo);
        return;
    }
    const int column = popupColumn >= 0 ? popupColumn : DBGridEh3->currentIndex().column();
    // Guards against -1 and against a column index beyond the preview's titles.
    if (column < 0 || column >= preview_.columnCount()) return;
    const QString value = TDLGeditCurList::EnterValue(
        QStringLiteral("请输入“%1”的值：").arg(preview_.titles.at(column)), {}, this);
    // An empty entry changes nothing, so this menu cannot blank a column.
    if (!value.isEmpty()) previewModel_->setColumn(rows, column, value);
}

void TfrmExcelImport::N2Click()
{
    const QList<int> rows = selectedPreviewRows();
    if (rows.isEmpty()) {
        // With no whole row selected, the current row is deleted instead. A negative row means
        // there is no current cell.
        const int current = DBGridEh3->currentIndex().row();
        if (current < 0) return;
        if (ShowMess(QStringLiteral("真的要删除当前行吗？"), MessQuestion) == 1) previewModel_->removeRowList({current});
        return;
    }
    if (ShowMess(QStringLiteral("真的要删除当前选中的多行数据吗？"), MessQuestion) != 2) previewModel_->removeRowList(rows);
}
