#pragma once

#include "records/ChangeItems.h"
#include "records/RecordKind.h"

#include <QWidget>

class DateBox;
class NumberBox;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTabWidget;
class QToolButton;
class RecordEditor;

// The change editor's own boxes: the change item, the before and after values on the
// item's entry page (text, date, number, list; the tabs hidden, the item chooses the
// page), the picker buttons of the items that have one and the box that applies the
// change to the contract. Choosing an item reads the contract's current value (by the
// contract's key) into both boxes.
class ChangeValuePages : public QWidget {
    Q_OBJECT
public:
    explicit ChangeValuePages(RecordEditor& editor);

    // The item now in the item box; null when it is none of the twelve.
    const ChangeItems::Item* item() const;
    // Shows an item's page, with the picker buttons where it has them.
    void showPage(const ChangeItems::Item* item);
    // A new record: no item, empty texts, the text page; the other pages keep their values.
    void clear();
    // The record's item and values, without reading the contract.
    void load(const QString& itemText, const QString& before, const QString& after);
    // The before and after boxes of the item's page, and their values: a date, a
    // number, or the trimmed text.
    QWidget* beforeBox() const;
    QWidget* afterBox() const;
    QVariant before() const { return value(beforeBox()); }
    QVariant after() const { return value(afterBox()); }
    static QVariant value(const QWidget* box);
    static void setValue(QWidget* box, const QVariant& value);

    // An item chosen by the user: its page and the contract's value before it.
    void cbbBGitemChange();
    void sbClick(QLineEdit* box);

    QComboBox* cbbBGitem;
    QCheckBox* cbBGflag;     // "将变更应用到合同台帐中"
    QTabWidget* rpcFlag;
    QLineEdit* edtBGbegin;
    QLineEdit* edtBGend;
    QToolButton* sb1;
    QToolButton* sb2;
    DateBox* dtpBGbegin;
    DateBox* dtpBGend;
    NumberBox* ceBGbegin;
    NumberBox* ceBGend;
    QComboBox* cbbBGbegin;
    QComboBox* cbbBGend;

protected:
    // The list boxes offer the item's code list when they get the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RecordEditor& editor_;
};

namespace Changes {

// The change editor's part: its boxes, the record's item and values loaded and written,
// the checks before saving and the contract written in the save's transaction.
RecordHooks editorHooks();

}  // namespace Changes
