/*
 * Builds the filter controls of a statistics list from its StatListKind and reads them back as a
 * StatListFilter. The constructor lays out a date row, then the text boxes three to a row, then
 * the radio groups. Boxes go into boxes_ and groups into groups_, both keyed by control name,
 * which is how filter(), box() and radioGroup() find them. setDefaults() sets the pickers and
 * scope lists after construction. The type picker records the chosen path in pickedType_, which
 * filter() passes on for the category match.
 */
#include "stats/StatFilterPanel.h"

#include "stats/StatListQuery.h"
#include "app/widgets/CheckDateEdit.h"
#include "app/DataDm.h"
#include "app/widgets/PubWidgets.h"
#include "app/widgets/RadioGroup.h"
#include "masterdata/uDlgCltXz.h"
#include "masterdata/uFrmTreeCodeMan.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace {

// "合同名称：" → "合同名称": the label as an accessible name.
QString plainCaption(const QString& label)
{
    // Every blank is removed, not just those at the ends, and then only one final colon,
    // full-width or ASCII, is dropped.
    QString text = label;
    text.remove(QLatin1Char(' '));
    if (text.endsWith(QStringLiteral("：")) || text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text;
}

CheckDateEdit* datePicker(QWidget* parent, const QString& name, const QString& accessible)
{
    auto* d = new CheckDateEdit(parent);
    d->setObjectName(name);
    d->dateEdit()->setAccessibleName(accessible);
    d->checkBox()->setAccessibleName(QStringLiteral("限定") + accessible);
    d->dateEdit()->setMinimumWidth(110);
    return d;
}

// Two pickers "label from 至 to" in a row.
QWidget* dateRange(QWidget* parent, const QString& label, CheckDateEdit* from, CheckDateEdit* to)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* fromLabel = new QLabel(label, row);
    fromLabel->setBuddy(from->dateEdit());
    auto* toLabel = new QLabel(QStringLiteral("至"), row);
    toLabel->setBuddy(to->dateEdit());
    // The pickers are created on the panel and moved into the row here, so the row owns them.
    from->setParent(row);
    to->setParent(row);
    layout->addWidget(fromLabel);
    layout->addWidget(from);
    layout->addWidget(toLabel);
    layout->addWidget(to);
    return row;
}

}  // namespace

StatFilterPanel::StatFilterPanel(const StatListKind& kind, QWidget* parent) : QWidget(parent), kind_(kind)
{
    setObjectName(QStringLiteral("pnlFilter"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    // The dates lead the first row.
    auto* dates = new QHBoxLayout;
    dates->setSpacing(12);
    // The accessible base name: dateLabel without blanks, final colon or 自, to which each picker
    // adds 自 or 至.
    const QString plainDate = plainCaption(kind.dateLabel).remove(QStringLiteral("自"));
    // The change list names its pickers with a small d (dtpFromdate, dtpTodate); other lists use
    // dtpFromDate and dtpToDate.
    if (kind.yearPeriod) {
        periodGroup = new RadioGroup({QStringLiteral("本年"), QStringLiteral("历史")}, this);
        periodGroup->setObjectName(QStringLiteral("RadioGroup1"));
        periodGroup->setAccessibleName(QStringLiteral("期间"));
        connect(periodGroup, &RadioGroup::itemClicked, this, &StatFilterPanel::periodChanged);
        dates->addWidget(periodGroup);
        dtpFromDate = datePicker(this, QStringLiteral("dtpFromdate"), plainDate + QStringLiteral("自"));
        dtpToDate = datePicker(this, QStringLiteral("dtpTodate"), plainDate + QStringLiteral("至"));
    } else {
        dtpFromDate = datePicker(this, QStringLiteral("dtpFromDate"), plainDate + QStringLiteral("自"));
        dtpToDate = datePicker(this, QStringLiteral("dtpToDate"), plainDate + QStringLiteral("至"));
    }
    changeDates_ = dateRange(this, kind.dateLabel, dtpFromDate, dtpToDate);
    dates->addWidget(changeDates_);
    if (!kind.approvalDateColumn.isEmpty()) {
        const QString plain = plainCaption(kind.approvalDateLabel);
        dtpFromDate1 = datePicker(this, QStringLiteral("dtpFromDate1"), plain + QStringLiteral("自"));
        dtpToDate1 = datePicker(this, QStringLiteral("dtpToDate1"), plain + QStringLiteral("至"));
        // The approval label gets 自 appended here, while dateLabel is shown as given.
        dates->addWidget(dateRange(this, kind.approvalDateLabel + QStringLiteral("自"), dtpFromDate1, dtpToDate1));
    }
    dates->addStretch(1);
    grid->addLayout(dates, 0, 0, 1, 6);

    // Three boxes a row, then the radio groups.
    int at = 0;
    for (const StatTextFilter& f : kind.texts) {
        QWidget* control = makeBox(f);
        auto* label = new QLabel(f.label, this);
        label->setBuddy(control);
        // Example: the fifth box (at = 4) goes to row 2, with its label in column 2 and the box in
        // column 3; only box columns stretch.
        const int row = 1 + at / 3, column = (at % 3) * 2;
        grid->addWidget(label, row, column, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(control, row, column + 1);
        grid->setColumnStretch(column + 1, 1);
        ++at;
    }
    if (!kind.choices.isEmpty()) {
        auto* choices = new QHBoxLayout;
        for (const StatChoiceFilter& c : kind.choices) {
            auto* group = new RadioGroup(c.items, this);
            group->setObjectName(c.control);
            group->setAccessibleName(c.kind == StatChoice::Direction ? QStringLiteral("收付方向")
                                     : c.kind == StatChoice::Archive ? QStringLiteral("归档")
                                                                     : QStringLiteral("统计方式"));
            groups_.insert(c.control, group);
            choices->addWidget(group);
        }
        choices->addStretch(1);
        // The groups take the row just below the last text row. With 4 boxes (at = 4), rows 1–2
        // hold them and the groups go to row 3. With none, (−1)/3 truncates to 0 and they go to
        // row 2.
        grid->addLayout(choices, 2 + (at - 1) / 3, 0, 1, 6);
    }
}

QWidget* StatFilterPanel::makeBox(const StatTextFilter& f)
{
    QWidget* control = nullptr;
    if (f.kind == StatControl::Combo) {
        auto* c = new QComboBox(this);
        c->setEditable(true);
        // NoInsert keeps typed text out of the item list; index −1 and an empty edit text leave
        // the box filtering nothing until the user chooses.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->addItems(f.fixedItems);
        c->setCurrentIndex(-1);
        c->setEditText(QString());
        // Only code-list combos watch their focus, to be refilled in eventFilter.
        if (!f.codeType.isEmpty()) c->installEventFilter(this);
        control = c;
    } else {
        auto* e = new QLineEdit(this);
        e->setClearButtonEnabled(true);
        // Browse kinds get a trailing button: TypeBrowse opens the category picker, and any other
        // browse kind opens the client picker for this box.
        if (f.kind != StatControl::Edit) {
            QAction* a = e->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon), QLineEdit::TrailingPosition);
            a->setObjectName(f.control + QStringLiteral("Button"));
            a->setToolTip(f.kind == StatControl::TypeBrowse ? QStringLiteral("选择合同类型")
                                                            : QStringLiteral("选择") + plainCaption(f.label));
            if (f.kind == StatControl::TypeBrowse) connect(a, &QAction::triggered, this, &StatFilterPanel::pickType);
            else connect(a, &QAction::triggered, this, [this, e] { pickClient(e); });
        }
        control = e;
    }
    control->setObjectName(f.control);
    control->setAccessibleName(plainCaption(f.label));
    // Every box except edtcode carries the imeMode property with the value chinese.
    if (f.control != QLatin1String("edtcode")) control->setProperty("imeMode", QStringLiteral("chinese"));
    control->setMinimumWidth(120);
    // A second filter with the same control name replaces the first in boxes_.
    boxes_.insert(f.control, control);
    return control;
}

QLineEdit* StatFilterPanel::lineEdit(const QString& control) const
{
    return qobject_cast<QLineEdit*>(box(control));
}

QComboBox* StatFilterPanel::comboBox(const QString& control) const
{
    return qobject_cast<QComboBox*>(box(control));
}

RadioGroup* StatFilterPanel::radioGroup(const QString& control) const
{
    return groups_.value(control);
}

void StatFilterPanel::setDefaults()
{
    const QDate today = QDate::currentDate();
    const QDate monthStart(today.year(), today.month(), 1);
    // The approval pair is skipped when the list has none; only the from picker is tested, since
    // both pickers of a pair are created together.
    for (auto [from, to] : {std::pair{dtpFromDate, dtpToDate}, std::pair{dtpFromDate1, dtpToDate1}}) {
        if (!from) continue;
        from->setDate(monthStart);
        from->setChecked(false);
        to->setDate(today);
        to->setChecked(false);
    }
    if (periodGroup) {
        // Item 0 is 本年, so periodChanged() hides the change-date pickers.
        periodGroup->setItemIndex(0);
        periodChanged();
    }
    for (RadioGroup* g : std::as_const(groups_)) g->setItemIndex(0);
    QComboBox* salespeople = nullptr;
    QComboBox* departments = nullptr;
    for (const StatTextFilter& f : kind_.texts) {
        if (!f.scopeList) continue;
        // A scope list whose codeType is empname, in any case, is the salesperson box; any other
        // scope list is the department box, and the last one wins.
        if (f.codeType.compare(QLatin1String("empname"), Qt::CaseInsensitive) == 0) salespeople = comboBox(f.control);
        else departments = comboBox(f.control);
    }
    // Both boxes must exist; FillScopeCombos is not called for a list with just one.
    if (salespeople && departments) {
        FillScopeCombos(salespeople, departments);
        // Nothing chosen until the user chooses: a filled box must not filter already.
        for (QComboBox* c : {salespeople, departments})
            if (c->isEnabled()) {
                c->setCurrentIndex(-1);
                c->setEditText(QString());
            }
    }
}

StatListFilter StatFilterPanel::filter() const
{
    StatListFilter f;
    // An unticked picker leaves its bound unset, so conditions() adds nothing for it.
    if (dtpFromDate->isChecked()) f.from = dtpFromDate->date();
    if (dtpToDate->isChecked()) f.to = dtpToDate->date();
    if (dtpFromDate1 && dtpFromDate1->isChecked()) f.approvedFrom = dtpFromDate1->date();
    if (dtpToDate1 && dtpToDate1->isChecked()) f.approvedTo = dtpToDate1->date();
    // 本年 (item 0) sets year to the current one; 历史 leaves it unset, so the pickers apply.
    if (periodGroup && periodGroup->itemIndex() == 0) f.year = QDate::currentDate().year();
    for (auto it = boxes_.cbegin(); it != boxes_.cend(); ++it) {
        // Texts are passed untrimmed; trimming and the empty test happen when the conditions are
        // built.
        if (auto* e = qobject_cast<QLineEdit*>(it.value())) f.texts.insert(it.key(), e->text());
        else if (auto* c = qobject_cast<QComboBox*>(it.value())) f.texts.insert(it.key(), c->currentText());
    }
    f.pickedType = pickedType_;
    for (auto it = groups_.cbegin(); it != groups_.cend(); ++it) f.choices.insert(it.key(), it.value()->itemIndex());
    return f;
}

QString StatFilterPanel::dateTitle() const
{
    // The change list's title comes from the same filter() the query reads, so the printed period
    // matches the rows.
    if (kind_.yearPeriod) return StatListQuery::periodTitle(filter());
    return DateRangeTitle(dtpFromDate, dtpToDate, QString());
}

void StatFilterPanel::periodChanged()
{
    changeDates_->setVisible(periodGroup->itemIndex() == 1);
}

void StatFilterPanel::pickType()
{
    QLineEdit* box = lineEdit(QStringLiteral("cbeType"));
    if (!box) return;
    TFrmTreeCodeMan picker(this);
    picker.LoadKind(2);
    const QString current = box->text().trimmed();
    const QString picked = picker.PickCategory(current);
    // Only a changed pick is taken. The box text and pickedType_ are set together, so a category
    // condition matches the picked path and everything below it while the box still holds that
    // path.
    if (picked != current) {
        box->setText(picked);
        pickedType_ = picked.trimmed();
    }
}

void StatFilterPanel::pickClient(QLineEdit* box)
{
    const QString picked = TDlgCltXz::Pick(box->text().trimmed(), this).trimmed();
    // An empty pick leaves the box as it was.
    if (!picked.isEmpty()) box->setText(picked);
}

bool StatFilterPanel::eventFilter(QObject* watched, QEvent* event)
{
    // A code-list drop-down offers every value of its list whenever it takes the focus;
    // what the box holds stays.
    if (event->type() == QEvent::FocusIn && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        for (const StatTextFilter& f : kind_.texts) {
            if (f.codeType.isEmpty() || box(f.control) != watched) continue;
            auto* combo = static_cast<QComboBox*>(watched);
            const QString text = combo->currentText();
            dmData->FillComboBox(SqlBuilder(QStringLiteral("select distinct F_name from t_code where (F_name <> '') "
                                                           "and F_type = ? "),
                                            f.codeType),
                                 combo);
            // The fixed items are appended after the code-list values, so they come last.
            combo->addItems(f.fixedItems);
            combo->setEditText(text);
        }
    }
    // The event is never consumed; the combo still gets its focus.
    return QWidget::eventFilter(watched, event);
}
