#pragma once

#include "app/forms/FieldDef.h"

#include <QList>
#include <QObject>

class QGridLayout;
class QWidget;
class RecordSet;

// A box that only shows a value (the contract block, the operator, an entry time, a
// summary): read-only, passed by the keyboard, drawn on the window's colour so it does
// not invite typing.
void ShowOnly(QWidget* box);

// The editor boxes of a list of fields, made by one factory: each box by its field's
// kind, named and labelled by the field, laid out two to a row in field order (memos
// take a row of their own below), the tab order following. The boxes load a record,
// start a new one and give the values to write.
class FieldBoxes : public QObject {
    Q_OBJECT
public:
    // The boxes of the fields that have one, on parent; secondLabels uses the fields'
    // other labels where they have one. Text boxes take no more than table's column holds.
    FieldBoxes(const QString& table, const QList<FieldDef>& fields, QWidget* parent, bool secondLabels = false);

    QGridLayout* layout() const { return layout_; }
    const QList<FieldDef>& fields() const { return fields_; }
    // The box of a column (without case); null when the field has none.
    QWidget* box(const QString& column) const;
    // The first box that takes the focus.
    QWidget* first() const;

    // A new record: dates today (optional ones unticked), amounts 0, texts empty or as
    // the field starts.
    void clear();
    // The record of the row; unset optional dates show today, unticked.
    void load(const RecordSet& row);
    // The value a field writes: from its box, or from its source.
    QVariant value(const FieldDef& field) const;
    // The columns written on that occasion, with their values, in field order.
    QList<ColumnValue> values(FieldWrite when) const;
    // The display format of the amount boxes.
    void setAmountFormat(const QString& format);

protected:
    // Code-list boxes offer the list as it is when they get the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* makeBox(const FieldDef& field, QWidget* parent);

    QString table_;
    QList<FieldDef> fields_;
    QList<QWidget*> boxes_;     // by field; null for fields without a box
    QGridLayout* layout_;
};
