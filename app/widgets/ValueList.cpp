/*
 * Keeps a read-only two-column table whose row 0 is the "全部" row, followed by one row per value,
 * and turns the user's row changes into valueChosen. Three flags work together here. filling_
 * silences both handlers while code changes rows. pressing_ marks a change that happens during a
 * mouse press. changedByPress_ stops the click that ends that same press from emitting a second
 * time.
 */
#include "app/widgets/ValueList.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace {
const QString kAll = QStringLiteral("全部");
}

ValueList::ValueList(QWidget* parent) : QTableWidget(0, 2, parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setWordWrap(false);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setColumnWidth(0, fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 8);
    setHorizontalHeaderLabels({QString(), QString()});

    // A row chosen by mouse or keys filters the list; clicking the chosen row again reads
    // the list again, as the button beside the list does.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        // When the table is emptied the row is negative, and a repeat of the same row is no
        // change; both are ignored.
        if (filling_ || row == previous || row < 0) return;
        // The cellClicked that follows this press must not emit again, so it is told to skip once.
        changedByPress_ = pressing_;
        emit valueChosen();
    });
    connect(this, &QTableWidget::cellClicked, this, [this](int, int) {
        if (filling_) return;
        // A click only gets past this check when it lands on the row that was already current, and
        // it then reads the list again.
        if (changedByPress_) {
            changedByPress_ = false;
            return;
        }
        emit valueChosen();
    });
}

void ValueList::mousePressEvent(QMouseEvent* event)
{
    changedByPress_ = false;
    pressing_ = true;
    QTableWidget::mousePressEvent(event);
    pressing_ = false;
}

void ValueList::fill(const QString& title, const QStringList& values)
{
    filling_ = true;
    setRowCount(0);
    addRow(QStringLiteral("0"), kAll);
    for (int i = 0; i < values.size(); ++i) addRow(QString::number(i + 1), values.at(i));
    setHorizontalHeaderLabels({QString(), title});
    chooseRow(0);
    filling_ = false;
}

void ValueList::reset(const QString& title)
{
    fill(title, {});
}

void ValueList::addRow(const QString& key, const QString& value)
{
    const int row = rowCount();
    insertRow(row);
    auto* keyItem = new QTableWidgetItem(key);
    keyItem->setForeground(palette().color(QPalette::PlaceholderText));
    setItem(row, 0, keyItem);
    setItem(row, 1, new QTableWidgetItem(value));
}

void ValueList::chooseRow(int row)
{
    // The old value is saved and restored, so chooseRow called inside fill does not end fill's
    // silencing early.
    const bool was = filling_;
    filling_ = true;
    setCurrentCell(row, 1);
    filling_ = was;
}

std::optional<QString> ValueList::chosenValue() const
{
    const int row = currentRow();
    // Row 0 ("全部") and no current row (-1) both mean no filter.
    if (row <= 0 || row >= rowCount()) return std::nullopt;
    return valueAt(row);
}

bool ValueList::chooseValue(const std::optional<QString>& value)
{
    if (!value) {
        if (rowCount() == 0) return false;
        chooseRow(0);
        return true;
    }
    // The search starts at row 1, so a value equal to "全部" never picks the all row. On duplicate
    // values the first matching row wins.
    for (int row = 1; row < rowCount(); ++row) {
        if (valueAt(row) == *value) {
            chooseRow(row);
            return true;
        }
    }
    return false;
}

QString ValueList::keyAt(int row) const
{
    const QTableWidgetItem* cell = item(row, 0);
    return cell ? cell->text() : QString();
}

QString ValueList::valueAt(int row) const
{
    const QTableWidgetItem* cell = item(row, 1);
    return cell ? cell->text() : QString();
}

QString ValueList::title() const
{
    const QTableWidgetItem* header = horizontalHeaderItem(1);
    return header ? header->text() : QString();
}
