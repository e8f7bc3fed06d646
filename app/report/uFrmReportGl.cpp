/*
 * Shows the report manager: a list of nine contract report captions, each tied by its row to a
 * template name in kEntries. Preview, a double-click and Design look up the selected row's
 * template and, when the host reports a contract, pass it with the host's binding to PreviewReport
 * or DesignReport.
 */
#include "app/report/uFrmReportGl.h"

#include "app/grid/DialogRunner.h"
#include "app/report/Reports.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
struct Entry {
    const char* caption;
    const char* report;
};
// The list rows follow the order of this table and TemplateOf indexes it by row, so a caption and
// its template must stay in the same entry.
const Entry kEntries[] = {
    {"当前合同详单", "frHtXianqing"}, {"当前合同及往来款项", "frHtShouKuan"}, {"当前合同及执行情况", "frHtZhiXing"},
    {"当前合同及变更情况", "frHtBianGeng"}, {"当前合同列表", "frHtList"}, {"合同样式一", "frHTreport1"},
    {"合同样式二", "frHTreport2"}, {"合同样式三", "frHTreport3"}, {"合同样式四", "frHTreport4"},
};
}  // namespace

TFrmReportGl::TFrmReportGl(Host host, QWidget* parent) : QDialog(parent), host_(std::move(host))
{
    setObjectName(QStringLiteral("FrmReportGl"));
    setWindowTitle(QStringLiteral("报表管理器"));

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("报表列表"));
    ListBox1->addItems(Entries());
    // A double-click previews, like the default button.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this] { btnPreviewClick(); });

    Label1 = new QLabel(QStringLiteral("要设计或预览报表，请先在列表框中选中后再操作"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);

    btnDesign = new QPushButton(QStringLiteral("设计"), this);
    btnDesign->setObjectName(QStringLiteral("btnDesign"));
    btnPreview = new QPushButton(QStringLiteral("预览"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPreview->setDefault(true);
    btnClose = new QPushButton(QStringLiteral("关闭"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnDesign, &QPushButton::clicked, this, &TFrmReportGl::btnDesignClick);
    connect(btnPreview, &QPushButton::clicked, this, &TFrmReportGl::btnPreviewClick);
    connect(btnClose, &QPushButton::clicked, this, &TFrmReportGl::btnCloseClick);

    auto* side = new QVBoxLayout;
    side->addWidget(btnDesign);
    side->addWidget(btnPreview);
    side->addStretch(1);
    side->addWidget(btnClose);
    auto* top = new QHBoxLayout;
    top->addWidget(ListBox1, 1);
    top->addLayout(side);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(Label1);
    resize(380, 330);
}

void TFrmReportGl::Execute(Host host, QWidget* parent)
{
    // The dialog runs modally through RunDialog and is destroyed when the call returns.
    TFrmReportGl dlg(std::move(host), parent);
    RunDialog(&dlg);
}

QStringList TFrmReportGl::Entries()
{
    QStringList out;
    for (const Entry& e : kEntries) out << QString::fromUtf8(e.caption);
    return out;
}

QString TFrmReportGl::TemplateOf(int entry)
{
    // Rows outside the table give an empty name, which the buttons treat as nothing selected.
    if (entry < 0 || entry >= int(std::size(kEntries))) return {};
    // Template names are ASCII, so Latin-1 reads them exactly; captions are read as UTF-8.
    return QString::fromLatin1(kEntries[entry].report);
}

QString TFrmReportGl::selectedTemplate() const
{
    const QListWidgetItem* item = ListBox1->currentItem();
    // A current item that is not selected counts as nothing chosen.
    if (!item || !item->isSelected()) return {};
    return TemplateOf(ListBox1->row(item));
}

void TFrmReportGl::btnPreviewClick()
{
    const QString name = selectedTemplate();
    // Nothing happens without a selection, without a hasContract callback, or when it answers
    // false; a missing binding callback gives an empty ReportBinding.
    if (name.isEmpty() || !host_.hasContract || !host_.hasContract()) return;
    PreviewReport(name, host_.binding ? host_.binding(name) : ReportBinding());
}

void TFrmReportGl::btnDesignClick()
{
    const QString name = selectedTemplate();
    if (name.isEmpty() || !host_.hasContract || !host_.hasContract()) return;
    DesignReport(name, host_.binding ? host_.binding(name) : ReportBinding());
}

void TFrmReportGl::btnCloseClick()
{
    // Closing accepts the dialog.
    accept();
}
