/*
 * Builds a statistics list window from a StatListKind description. The description fills the setup
 * of the shared list window, a StatFilterPanel sits in its filter bar, and the description also
 * sets the grid's title sorting and payable row colours. prepare sets the filter defaults while
 * fillingFilters is held true, then decides the footer and keeps the navigation commands off.
 * openList reads into QryTable the statement that StatListQuery builds from the description and
 * the current filter. listChanged then turns the commands on, and GetReportValue hands reports the
 * filters' date line and SysCode.
 */
#include "stats/StatListWindow.h"

#include "app/DataDm.h"
#include "app/PubUnit.h"
#include "app/grid/DBGridEh.h"
#include "app/widgets/PubWidgets.h"
#include "platform/db/RecordSet.h"
#include "stats/StatFilterPanel.h"
#include "stats/StatListQuery.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>

namespace {

// Every list gets the same size, the query tool bar and four status panels with the record count
// in panel 2. The rest comes from the description, and the layout is loaded from and saved under
// the same name.
ListWindowSetup statSetup(const StatListKind& kind, const char* name)
{
    ListWindowSetup s;
    s.name = name;
    s.caption = kind.caption;
    s.size = QSize(1100, 700);
    s.toolBar = ListWindowSetup::queryToolBar("tbExpert");
    s.gridName = kind.caption;
    s.columns = kind.columns;
    s.footer = kind.footer;
    s.layoutName = kind.layoutName;
    s.saveLayoutName = kind.layoutName;
    s.reportName = kind.reportName;
    s.exportTitle = kind.exportTitle;
    s.statusPanels = 4;
    s.countPanel = 2;
    s.countText = QStringLiteral("记录数/");
    return s;
}

// The return after the switch covers a value outside the three named cases.
DBGridEh::TitleSort titleSort(StatTitleSort sort)
{
    switch (sort) {
    case StatTitleSort::Off: return DBGridEh::TitleSort::Off;
    case StatTitleSort::SkipMemo: return DBGridEh::TitleSort::SkipMemo;
    case StatTitleSort::All: return DBGridEh::TitleSort::All;
    }
    return DBGridEh::TitleSort::All;
}

}  // namespace

// kind_ is a reference, so the description must outlive the window; the StatLists accessors return
// function statics, which do.
StatListWindow::StatListWindow(const StatListKind& kind, const char* name, QWidget* parent)
    : ListWindow(statSetup(kind, name), parent), kind_(kind)
{
    filters_ = new StatFilterPanel(kind, this);
    filterBar()->addWidget(filters_, 1);
    DBGridEh1->setTitleSort(titleSort(kind.titleSort));
    if (!kind.payableField.isEmpty()) {
        // The field is looked up on every row, so the column order of the statement does not
        // matter. Only a row whose payable field holds exactly -1 turns red; null values and other
        // values keep the grid's colours.
        DBGridEh1->setRowColors([this](int row, QColor& text, QColor& background) {
            const int field = QryTable->fieldIndex(kind_.payableField);
            if (field < 0 || QryTable->isNull(row, field) || QryTable->number(row, field) != -1) return;
            text = Qt::red;
            background = palette().color(QPalette::Button);
        });
    }
}

StatListWindow::~StatListWindow() = default;

void StatListWindow::prepare()
{
    {
        // The flag is true only while the defaults are set, and the rollback restores it when the
        // block is left.
        const QScopedValueRollback<bool> quiet(fillingFilters, true);
        filters_->setDefaults();
    }
    // Sums shown where the stored layout asks for them; the change list has no footer.
    bool sums = false;
    // These are the grid's columns, which a stored layout may have replaced; one summing or static
    // footer is enough to show the footer.
    for (const GridColumn& c : DBGridEh1->columns()) sums = sums || c.footerKind != FooterKind::None;
    DBGridEh1->setFooterVisible(kind_.footer && sums);
    EnableNavButtons(this, false);
}

void StatListWindow::openList()
{
    dmData->OpenQuery(StatListQuery::listStatement(kind_, filters_->filter()), QryTable);
}

void StatListWindow::listChanged()
{
    // Once a list has been asked for, its commands stay on, as after every 查询.
    EnableNavButtons(this, true);
    // A reading that failed still counts what it shows: nothing.
    if (!QryTable->isOpen()) StatusPanels[setup().countPanel]->setText(setup().countText + QLatin1Char('0'));
}

QVariant StatListWindow::GetReportValue(const QString& name) const
{
    // Names compare case-insensitively; any other name yields an invalid QVariant.
    if (name.compare(QLatin1String("memoDate"), Qt::CaseInsensitive) == 0) return filters_->dateTitle();
    if (name.compare(QLatin1String("sCurKHname"), Qt::CaseInsensitive) == 0) return SysCode;
    return {};
}
