/*
 * Runs the report designer: a tree of insertable tags, the template editor with tag highlighting,
 * and an HTML preview side by side in a splitter. Each edit restarts a 400 ms single-shot timer
 * whose timeout renders the editor's text through renderReport against binding_, a copy of the
 * caller's binding capped at 200 rows. Saving goes through saveReportTemplate and clears the
 * document's modified flag, which confirmClose checks whenever the dialog is rejected. The Preview
 * button passes the same unsaved text to the full print preview without that cap.
 */
#include "app/report/uFrmReportDesign.h"

#include "app/report/ReportPages.h"
#include "app/report/Reports.h"
#include "platform/db/RecordSet.h"
#include "platform/Messages.h"

#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSplitter>
#include <QSyntaxHighlighter>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Mustache tags stand out from the HTML around them.
class TagHighlighter : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    // Markup is coloured first and tags after it, so a tag written inside an HTML tag ends up in
    // the tag colour; each call sees a single line, so a tag split across lines is not marked.
    void highlightBlock(const QString& text) override
    {
        // Matches "{{...}}" and also triple braces: in "{{{x}}}" the extra "{" counts as part of
        // the text between, and the optional third "}" closes it.
        static const QRegularExpression tag(QStringLiteral(R"(\{\{[^}]*\}\}\}?)"));
        // An opening or closing HTML tag whose name starts with a letter, up to the next ">".
        static const QRegularExpression markup(QStringLiteral(R"(</?[A-Za-z][^>]*>)"));
        QTextCharFormat markupFormat;
        markupFormat.setForeground(QColor(0x80, 0x80, 0x80));
        QTextCharFormat tagFormat;
        tagFormat.setForeground(QColor(0x00, 0x55, 0xaa));
        tagFormat.setFontWeight(QFont::Bold);
        for (auto it = markup.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            setFormat(int(m.capturedStart()), int(m.capturedLength()), markupFormat);
        }
        for (auto it = tag.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            setFormat(int(m.capturedStart()), int(m.capturedLength()), tagFormat);
        }
    }
};

// Item data role that holds the tag a double-click inserts; group headers have none.
const int kTagRole = Qt::UserRole + 1;

// The tooltip defaults to the tag itself; a null parent leaves the item for the caller to add as a
// top-level item.
QTreeWidgetItem* tagItem(QTreeWidgetItem* parent, const QString& text, const QString& tag, const QString& tip = {})
{
    auto* item = new QTreeWidgetItem(parent, {text});
    item->setData(0, kTagRole, tag);
    item->setToolTip(0, tip.isEmpty() ? tag : tip);
    return item;
}

}  // namespace

TfrmReportDesign::TfrmReportDesign(const QString& name, const ReportBinding& binding, QWidget* parent)
    : QDialog(parent), name_(name), binding_(binding)
{
    setObjectName(QStringLiteral("frmReportDesign"));
    setWindowTitle(QStringLiteral("报表设计 - ") + name);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // The designer's preview shows a few rows of each source: enough to judge the layout.
    binding_.maxRows = 200;

    tvFields = new QTreeWidget(this);
    tvFields->setObjectName(QStringLiteral("tvFields"));
    tvFields->setAccessibleName(QStringLiteral("变量和字段"));
    tvFields->setHeaderLabel(QStringLiteral("变量和字段（双击插入）"));
    connect(tvFields, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { tvFieldsDblClick(item); });

    memoSource = new QPlainTextEdit(this);
    memoSource->setObjectName(QStringLiteral("memoSource"));
    memoSource->setAccessibleName(QStringLiteral("报表模板"));
    memoSource->setLineWrapMode(QPlainTextEdit::NoWrap);
    memoSource->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // A tab advances two spaces' width in the fixed-width font.
    memoSource->setTabStopDistance(memoSource->fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 2);
    // The highlighter is parented to the document, so it lives exactly as long as the document.
    new TagHighlighter(memoSource->document());

    PreviewView = new QTextBrowser(this);
    PreviewView->setObjectName(QStringLiteral("PreviewView"));
    PreviewView->setAccessibleName(QStringLiteral("报表预览"));
    // Links in the rendered report do nothing when clicked, so the preview is never replaced by a
    // linked page.
    PreviewView->setOpenLinks(false);
    // The wrap width itself is set by refreshPreview from the page size.
    PreviewView->setLineWrapMode(QTextEdit::FixedPixelWidth);
    PreviewView->document()->setDefaultFont(reportFont());

    auto* labelSource = new QLabel(QStringLiteral("模板(&T)："), this);
    labelSource->setBuddy(memoSource);
    auto* labelPreview = new QLabel(QStringLiteral("预览："), this);
    labelPreview->setBuddy(PreviewView);
    auto* sourceBox = new QWidget(this);
    auto* sourceLayout = new QVBoxLayout(sourceBox);
    sourceLayout->setContentsMargins(0, 0, 0, 0);
    sourceLayout->addWidget(labelSource);
    sourceLayout->addWidget(memoSource, 1);
    auto* previewBox = new QWidget(this);
    auto* previewLayout = new QVBoxLayout(previewBox);
    previewLayout->setContentsMargins(0, 0, 0, 0);
    previewLayout->addWidget(labelPreview);
    previewLayout->addWidget(PreviewView, 1);

    auto* splitter = new QSplitter(this);
    splitter->addWidget(tvFields);
    splitter->addWidget(sourceBox);
    splitter->addWidget(previewBox);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 3);
    splitter->setStretchFactor(2, 3);
    // Starting widths in pixels; the stretch factors 0, 3, 3 mean only the editor and the preview
    // grow on resize.
    splitter->setSizes({230, 450, 600});

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    btnSave = new QPushButton(QStringLiteral("保存"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setShortcut(QKeySequence::Save);
    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnClose = new QPushButton(QStringLiteral("关闭"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    // With autoDefault off, focusing a button does not make it the default, so Enter does not
    // press Save, Preview or Close.
    btnSave->setAutoDefault(false);
    btnPreview->setAutoDefault(false);
    btnClose->setAutoDefault(false);
    connect(btnSave, &QPushButton::clicked, this, &TfrmReportDesign::btnSaveClick);
    connect(btnPreview, &QPushButton::clicked, this, &TfrmReportDesign::btnPreviewClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmReportDesign::btnCloseClick);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(lblStatus, 1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnPreview);
    buttons->addWidget(btnClose);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    resize(1280, 800);

    // The template is loaded before the timer is connected, so loading starts no delayed render;
    // the flag is cleared so the loaded text counts as saved, and refreshPreview at the end draws
    // the first preview directly.
    fillFields();
    memoSource->setPlainText(loadReportTemplate(name_));
    memoSource->document()->setModified(false);
    lblStatus->setText(QDir::toNativeSeparators(reportTemplatePath(name_)));

    previewTimer_ = new QTimer(this);
    previewTimer_->setSingleShot(true);
    previewTimer_->setInterval(400);
    connect(previewTimer_, &QTimer::timeout, this, &TfrmReportDesign::refreshPreview);
    // Each change restarts the single-shot timer, so a burst of typing renders once, 400 ms after
    // the last change.
    connect(memoSource, &QPlainTextEdit::textChanged, previewTimer_, qOverload<>(&QTimer::start));
    refreshPreview();
}

void TfrmReportDesign::fillFields()
{
    tvFields->clear();
    auto* vars = new QTreeWidgetItem(tvFields, {QStringLiteral("自定义变量")});
    const QStringList custom{QStringLiteral("sCurKHname"), QStringLiteral("memoDate")};
    // These two variables are always listed, whether the caller binds them or not.
    for (const QString& v : custom) tagItem(vars, v, QStringLiteral("{{") + v + QStringLiteral("}}"));
    vars->setExpanded(true);
    // What else the caller binds (printDate, the chart's Memo1 and Memo2).
    QTreeWidgetItem* others = nullptr;
    // Every other bound variable goes into a second group, which is created only when at least one
    // exists.
    for (auto it = binding_.variables.cbegin(); it != binding_.variables.cend(); ++it) {
        if (custom.contains(it.key())) continue;
        if (!others) others = new QTreeWidgetItem(tvFields, {QStringLiteral("其他变量")});
        tagItem(others, it.key(), QStringLiteral("{{") + it.key() + QStringLiteral("}}"));
    }
    if (others) others->setExpanded(true);

    for (const ReportSource& src : binding_.sources) {
        // A source inserts as an opening and a closing section tag with an empty line between them
        // for the row content: for source "A", "{{#A}}", a blank line, "{{/A}}".
        const QString section = QStringLiteral("{{#") + src.name + QStringLiteral("}}\n\n{{/") + src.name +
                                QStringLiteral("}}");
        auto* top = tagItem(nullptr, src.name, section, QStringLiteral("数据源：每行重复一次"));
        tvFields->addTopLevelItem(top);
        tagItem(top, QStringLiteral("RowNo（序号）"), QStringLiteral("{{RowNo}}"));
        for (const QString& f : reportFieldNames(src)) {
            const int col = findColumn(src.columns, f);
            // The caption shows the grid column's title next to the field name when a matching
            // column has one.
            const QString caption = col >= 0 && !src.columns.at(col).title.isEmpty()
                                        ? f + QStringLiteral("（") + src.columns.at(col).title + QStringLiteral("）")
                                        : f;
            tagItem(top, caption, QStringLiteral("{{") + f + QStringLiteral("}}"));
            const int field = src.records ? src.records->fieldIndex(f) : -1;
            // Float fields get an extra "_大写" tag, the amount written in capital characters as its
            // caption says.
            if (field >= 0 && src.records->fieldKind(field) == RecordSet::FieldKind::Float)
                tagItem(top, f + QStringLiteral("_大写（金额大写）"), QStringLiteral("{{") + f + QStringLiteral("_大写}}"));
        }
        tagItem(top, src.name + QStringLiteral("_current（当前行）"),
                QStringLiteral("{{#") + src.name + QStringLiteral("_current}}\n\n{{/") + src.name +
                    QStringLiteral("_current}}"));
        tagItem(top, src.name + QStringLiteral("_total（合计）"),
                QStringLiteral("{{#") + src.name + QStringLiteral("_total}}\n\n{{/") + src.name + QStringLiteral("_total}}"));
        tagItem(top, src.name + QStringLiteral("_count（行数）"), QStringLiteral("{{") + src.name + QStringLiteral("_count}}"));
        // Sources are expanded only when there is exactly one.
        top->setExpanded(binding_.sources.size() == 1);
    }
}

void TfrmReportDesign::tvFieldsDblClick(QTreeWidgetItem* item)
{
    if (!item) return;
    const QString tag = item->data(0, kTagRole).toString();
    // Group headers carry no tag, so double-clicking them inserts nothing.
    if (!tag.isEmpty()) insertTag(tag);
}

void TfrmReportDesign::insertTag(const QString& tag)
{
    // Inserts at the editor's cursor; the change restarts the preview timer like any edit, and
    // focus goes back to the editor so typing can continue.
    memoSource->insertPlainText(tag);
    memoSource->setFocus();
}

void TfrmReportDesign::refreshPreview()
{
    const ReportOutput out = renderReport(memoSource->toPlainText(), binding_);
    if (out.ok()) {
        // Laid out at the width of the printed page, as the print preview will show it;
        // the pane scrolls rather than squeezing a wide report into a narrow column.
        const QPageLayout page = defaultReportPage(reportWantsLandscape(out.html) ? QPageLayout::Landscape
                                                                                   : QPageLayout::Portrait);
        // Converts millimetres to pixels at 96 per inch: a 190 mm printable width gives 190 / 25.4
        // * 96 ≈ 718 px.
        PreviewView->setLineWrapColumnOrWidth(qRound(page.paintRect(QPageLayout::Millimeter).width() / 25.4 * 96));
        // The reader keeps their place while the template changes.
        const int across = PreviewView->horizontalScrollBar()->value();
        // setHtml resets both scroll bars, so their values are read before it and restored after
        // it.
        const int down = PreviewView->verticalScrollBar()->value();
        PreviewView->setHtml(out.html);
        PreviewView->horizontalScrollBar()->setValue(across);
        PreviewView->verticalScrollBar()->setValue(down);
    } else {
        // The render error is escaped so it shows as text inside the red paragraph.
        PreviewView->setHtml(QStringLiteral("<p style=\"color:#b00000\">模板有错误：") + reportEscape(out.error) +
                             QStringLiteral("</p>"));
    }
}

bool TfrmReportDesign::isModified() const
{
    // The flag is cleared when the template is loaded and after each successful save.
    return memoSource->document()->isModified();
}

void TfrmReportDesign::btnSaveClick()
{
    QString error;
    // On failure the flag stays set, so closing will still ask.
    if (!saveReportTemplate(name_, memoSource->toPlainText(), &error)) {
        ShowMess(QStringLiteral("报表模板保存失败：") + error, MessError);
        return;
    }
    memoSource->document()->setModified(false);
    lblStatus->setText(QStringLiteral("已保存：") + QDir::toNativeSeparators(reportTemplatePath(name_)));
}

void TfrmReportDesign::btnPreviewClick()
{
    // Renders the designer's own pane at once rather than waiting for the timer, then previews the
    // unsaved editor text with maxRows -1 instead of the 200 used here.
    refreshPreview();
    ReportBinding full = binding_;
    full.maxRows = -1;
    PreviewReportText(name_, memoSource->toPlainText(), full, this);
}

void TfrmReportDesign::btnCloseClick()
{
    // Goes through reject, so the unsaved-changes question is asked here just as for Escape or the
    // window's close button.
    reject();
}

bool TfrmReportDesign::confirmClose()
{
    if (!isModified()) return true;
    // An answer of 1 saves, and if saving fails the flag stays set and the dialog stays open; any
    // other answer closes without saving.
    if (ShowMess(QStringLiteral("报表模板已修改，是否保存？"), MessQuestion) == 1) {
        btnSaveClick();
        return !isModified();
    }
    return true;
}

void TfrmReportDesign::reject()
{
    // The dialog closes only when confirmClose agrees.
    if (confirmClose()) QDialog::reject();
}
