/*
 * Builds one edit widget per field definition and lays the widgets out in a grid with captions. It
 * also moves values between those widgets and a stored row or a list of column values. boxes_ runs
 * parallel to fields_ by index, with a null entry for a FieldBox::None field. Every method relies
 * on that index match and on the field's box kind to cast the widget. clear puts in starting
 * values, load shows a RecordSet row, and values collects what a given save writes; a field's
 * value may come from the clock or the operator rather than its box. Code-list combos reload their
 * choices each time they take focus.
 */
#include "app/forms/FieldBoxes.h"

#include "app/widgets/CheckDateEdit.h"
#include "app/DataDm.h"
#include "app/widgets/DateBox.h"
#include "app/widgets/NumberBox.h"
#include "app/PubUnit.h"
#include "app/TextLimits.h"
#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

// Money keeps four decimals whatever the format shows.
const QString kAmountFormat = QStringLiteral(",0.00##;-,0.00##");

// Local time to the second, as text.
QString moment(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Empty, and any value outside the listed ones, gives empty text.
QString startText(FieldStart start)
{
    switch (start) {
    case FieldStart::Operator: return OperName;
    case FieldStart::Now: return moment(QDateTime::currentDateTime());
    case FieldStart::Today: return DateText::of(QDate::currentDate());
    case FieldStart::Empty: break;
    }
    return {};
}

// Removes the full-width colon and plain spaces, so "合同 名称：" becomes "合同名称".
QString accessibleOf(const QString& label)
{
    return QString(label).remove(QStringLiteral("：")).remove(QLatin1Char(' '));
}

QVariant boxValue(const FieldDef& field, QWidget* box)
{
    // Text is trimmed unless the field asks to keep it exactly as typed.
    auto text = [&field](const QString& t) { return field.asTyped ? t : t.trimmed(); };
    switch (field.box) {
    case FieldBox::Date: return DateText::of(static_cast<QDateEdit*>(box)->date());
    case FieldBox::OptionalDate: {
        auto* date = static_cast<CheckDateEdit*>(box);
        // An unchecked optional date saves DateText::kUnsetDate rather than the date the box still
        // holds.
        return date->isChecked() ? DateText::of(date->date()) : DateText::kUnsetDate;
    }
    case FieldBox::Amount: return static_cast<NumberBox*>(box)->value();
    case FieldBox::Memo: return text(static_cast<QPlainTextEdit*>(box)->toPlainText());
    case FieldBox::CodeList: return text(static_cast<QComboBox*>(box)->currentText());
    case FieldBox::Text:
    case FieldBox::Shown: return text(static_cast<QLineEdit*>(box)->text());
    case FieldBox::None: break;
    }
    return {};
}

}  // namespace

void ShowOnly(QWidget* box)
{
    // Only line edits, spin boxes and plain-text edits become read-only; other widgets only get
    // the focus and colour changes below.
    if (auto* line = qobject_cast<QLineEdit*>(box)) line->setReadOnly(true);
    else if (auto* spin = qobject_cast<QAbstractSpinBox*>(box)) spin->setReadOnly(true);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(box)) text->setReadOnly(true);
    // Click focus leaves the box out of the Tab chain, which the layout and first() both test for.
    box->setFocusPolicy(Qt::ClickFocus);
    QPalette palette = box->palette();
    // The editing background takes the window colour, so the box looks like a shown value rather
    // than an input.
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
}

FieldBoxes::FieldBoxes(const QString& table, const QList<FieldDef>& fields, QWidget* parent, bool secondLabels)
    : QObject(parent), table_(table), fields_(fields), layout_(new QGridLayout)
{
    layout_->setHorizontalSpacing(8);
    layout_->setVerticalSpacing(6);
    // Boxes sit in columns 1 and 3 and share the spare width; captions sit in columns 0 and 2.
    layout_->setColumnStretch(1, 1);
    layout_->setColumnStretch(3, 1);

    QList<int> paired, wide;
    for (int i = 0; i < fields_.size(); ++i) {
        const FieldDef& f = fields_.at(i);
        // A null entry keeps the indexes of boxes_ equal to those of fields_.
        boxes_ << (f.box == FieldBox::None ? nullptr : makeBox(f, parent));
        if (f.box == FieldBox::None) continue;
        (f.box == FieldBox::Memo ? wide : paired) << i;
    }

    // Two to a row as the eye reads a line (a wide box takes a row of its own), then the
    // memos each on a row of their own; Tab and Enter follow the same order.
    QWidget* previous = nullptr;
    // Lays out one field: its caption goes at column*2 and its box next to it, spanning three grid
    // columns when whole. Tab order is chained in placement order. For an optional date the check
    // box comes first, then its date edit, and the next box follows the date edit.
    auto place = [&](int index, int row, int column, bool whole) {
        const FieldDef& f = fields_.at(index);
        QWidget* box = boxes_.at(index);
        auto* check = qobject_cast<CheckDateEdit*>(box);
        // The caption's shortcut and accessible name go to the date edit inside an optional date
        // box, not to its container.
        QWidget* buddy = check ? static_cast<QWidget*>(check->dateEdit()) : box;
        const QString text = secondLabels && !f.otherLabel.isEmpty() ? f.otherLabel : f.label;
        auto* caption = new QLabel(text, parent);
        caption->setBuddy(buddy);
        const bool memo = f.box == FieldBox::Memo;
        caption->setAlignment(Qt::AlignRight | (memo ? Qt::AlignTop : Qt::AlignVCenter));
        buddy->setAccessibleName(accessibleOf(text));
        if (check) check->checkBox()->setAccessibleName(QStringLiteral("有") + accessibleOf(text));
        layout_->addWidget(caption, row, column * 2);
        layout_->addWidget(box, row, column * 2 + 1, 1, whole ? 3 : 1);
        if (memo) layout_->setRowStretch(row, 1);
        // Boxes without Tab focus, such as shown-only ones, are left out of the Tab chain.
        if (box->focusPolicy() & Qt::TabFocus) {
            QWidget* first = check ? static_cast<QWidget*>(check->checkBox()) : box;
            if (previous) QWidget::setTabOrder(previous, first);
            if (check) QWidget::setTabOrder(check->checkBox(), check->dateEdit());
            previous = buddy;
        }
    };
    int row = 0, column = 0;
    auto nextRow = [&] {
        ++row;
        column = 0;
    };
    for (int index : paired) {
        const bool whole = fields_.at(index).wholeRow;
        // A whole-row field never shares a row. Example: for A, B (whole), C, D, A goes at (0,0),
        // B moves to row 1 spanning the width, and C and D share row 2.
        if (whole && column == 1) nextRow();
        place(index, row, column, whole);
        if (whole || column == 1)
            nextRow();
        else
            column = 1;
    }
    // When the last paired field filled only half a row, the memos start on the next row.
    if (column == 1) ++row;
    for (int index : wide) place(index, row++, 0, true);
}

QWidget* FieldBoxes::makeBox(const FieldDef& field, QWidget* parent)
{
    QWidget* box = nullptr;
    switch (field.box) {
    case FieldBox::Date: box = new DateBox(parent); break;
    case FieldBox::OptionalDate: box = new CheckDateEdit(parent); break;
    case FieldBox::Amount: {
        auto* amount = new NumberBox(parent);
        // Typing keeps four decimals whatever the display format shows; setAmountFormat later
        // changes only the display.
        amount->setTypedDecimals(4);
        amount->setDisplayFormat(kAmountFormat);
        amount->setMinimumWidth(130);
        box = amount;
        break;
    }
    case FieldBox::Memo: {
        auto* memo = new QPlainTextEdit(parent);
        memo->setProperty("imeMode", QStringLiteral("chinese"));
        // Tab moves focus on rather than inserting a tab character into the memo.
        memo->setTabChangesFocus(true);
        memo->setMinimumHeight(70);
        box = memo;
        break;
    }
    case FieldBox::CodeList: {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        // Typed text is not added to the choices; the list is reloaded on focus instead.
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->setProperty("imeMode", QStringLiteral("chinese"));
        // Focus-in events on the combo come to eventFilter here, which reloads its choices.
        combo->installEventFilter(this);
        box = combo;
        break;
    }
    case FieldBox::Text:
    case FieldBox::Shown: {
        auto* line = new QLineEdit(parent);
        if (field.box == FieldBox::Shown) ShowOnly(line);
        box = line;
        break;
    }
    case FieldBox::None: break;
    }
    if (box) {
        box->setObjectName(field.boxName);
        // Shown boxes are read-only, so no width limit is applied to them.
        if (field.box != FieldBox::Shown) LimitToColumn(box, table_, field.column);
    }
    return box;
}

bool FieldBoxes::eventFilter(QObject* watched, QEvent* event)
{
    // Without a data module nothing is reloaded and the combo keeps its current choices.
    if (event->type() == QEvent::FocusIn && dmData) {
        if (auto* combo = qobject_cast<QComboBox*>(watched)) {
            const int index = boxes_.indexOf(combo);
            if (index >= 0) {
                // The text is saved first and put back after the reload, so the text in the box
                // stays as it was.
                const QString typed = combo->currentText();
                dmData->FillComboBox(SqlBuilder(QStringLiteral("select distinct F_name from t_code "
                                                               "where (F_name <> '') and F_type = ? "),
                                                fields_.at(index).codeType),
                                     combo);
                combo->setEditText(typed);
            }
        }
    }
    // The event is never consumed; the combo still receives its focus.
    return QObject::eventFilter(watched, event);
}

QWidget* FieldBoxes::box(const QString& column) const
{
    // The column name is matched case-insensitively and the first match wins. A None field or an
    // unknown column gives null.
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_.at(i).column.compare(column, Qt::CaseInsensitive) == 0) return boxes_.at(i);
    return nullptr;
}

QWidget* FieldBoxes::first() const
{
    // The search goes in field-definition order, which can differ from the grid's Tab order when a
    // memo is listed before other fields.
    for (QWidget* box : boxes_)
        if (box && (box->focusPolicy() & Qt::TabFocus)) return box;
    return nullptr;
}

void FieldBoxes::clear()
{
    const QDate today = QDate::currentDate();
    for (int i = 0; i < fields_.size(); ++i) {
        QWidget* box = boxes_.at(i);
        const QString text = startText(fields_.at(i).start);
        switch (fields_.at(i).box) {
        // Dates reset to today and optional dates to unchecked; amounts reset to 0. Text boxes get
        // their start text, which may be the operator, the current moment or today.
        case FieldBox::Date: static_cast<QDateEdit*>(box)->setDate(today); break;
        case FieldBox::OptionalDate:
            static_cast<CheckDateEdit*>(box)->setDate(today);
            static_cast<CheckDateEdit*>(box)->setChecked(false);
            break;
        case FieldBox::Amount: static_cast<NumberBox*>(box)->setValue(0); break;
        case FieldBox::Memo: static_cast<QPlainTextEdit*>(box)->setPlainText(text); break;
        case FieldBox::CodeList: static_cast<QComboBox*>(box)->setEditText(text); break;
        case FieldBox::Text:
        case FieldBox::Shown: static_cast<QLineEdit*>(box)->setText(text); break;
        case FieldBox::None: break;
        }
    }
}

void FieldBoxes::load(const RecordSet& row)
{
    for (int i = 0; i < fields_.size(); ++i) {
        const FieldDef& f = fields_.at(i);
        QWidget* box = boxes_.at(i);
        // Reading uses the field's list name, while saving and box lookup use its column.
        const QVariant stored = row.field(f.listName());
        switch (f.box) {
        case FieldBox::Date: {
            const QDate date = DateText::toDate(DateText::fromDb(stored));
            // A missing or unreadable date shows today instead.
            static_cast<QDateEdit*>(box)->setDate(date.isValid() ? date : QDate::currentDate());
            break;
        }
        case FieldBox::OptionalDate: {
            const QDate date = DateText::toDate(DateText::fromDb(stored));
            auto* check = static_cast<CheckDateEdit*>(box);
            check->setDate(date.isValid() ? date : QDate::currentDate());
            // The check mark tells whether a usable date was stored; the box still shows today
            // when none was.
            check->setChecked(date.isValid());
            break;
        }
        case FieldBox::Amount: static_cast<NumberBox*>(box)->setValue(stored.toDouble()); break;
        case FieldBox::Memo: static_cast<QPlainTextEdit*>(box)->setPlainText(DateText::asText(stored)); break;
        case FieldBox::CodeList: static_cast<QComboBox*>(box)->setEditText(DateText::asText(stored)); break;
        case FieldBox::Text:
        case FieldBox::Shown: static_cast<QLineEdit*>(box)->setText(DateText::asText(stored)); break;
        case FieldBox::None: break;
        }
    }
}

QVariant FieldBoxes::value(const FieldDef& field) const
{
    // Any source other than Box ignores the box and takes the save moment, today or the operator.
    switch (field.source) {
    case FieldSource::SaveMoment: return moment(QDateTime::currentDateTime());
    case FieldSource::SaveDay: return DateText::of(QDate::currentDate());
    case FieldSource::Operator: return OperName;
    case FieldSource::Box: break;
    }
    // The box is found by column, so a definition that has no box of its own gives a null value.
    QWidget* own = box(field.column);
    return own ? boxValue(field, own) : QVariant();
}

QList<ColumnValue> FieldBoxes::values(FieldWrite when) const
{
    QList<ColumnValue> out;
    for (const FieldDef& f : fields_)
        if (f.isWrittenOn(when)) out << ColumnValue{f.column, value(f)};
    return out;
}

void FieldBoxes::setAmountFormat(const QString& format)
{
    for (int i = 0; i < fields_.size(); ++i)
        if (fields_.at(i).box == FieldBox::Amount) static_cast<NumberBox*>(boxes_.at(i))->setDisplayFormat(format);
}
