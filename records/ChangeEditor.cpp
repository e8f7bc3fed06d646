/*
 * Lets a contract-change record say which contract item changed, from what and to what.
 * ChangeValuePages is one widget holding an item list, an "apply to contract" box and four
 * hidden-tab pages of before/after boxes: text with pickers, date, number and list. The chosen
 * item (ChangeItems::find) picks the page, and so which pair of boxes is read and written.
 * Choosing an item reads the contract's current value into both boxes. Changes::editorHooks plugs
 * this into RecordEditor. buildPages must run first, because load, check, values and alsoWrite all
 * find the widget by object name. alsoWrite can copy the after value into the contract, with an
 * audit trail.
 */
#include "records/ChangeEditor.h"

#include "app/DataDm.h"
#include "app/AuditTrail.h"
#include "app/forms/FieldBoxes.h"
#include "app/PubUnit.h"
#include "app/widgets/DateBox.h"
#include "app/widgets/NumberBox.h"
#include "masterdata/uDlgCltXz.h"
#include "masterdata/uFrmTreeCodeMan.h"
#include "platform/db/Database.h"
#include "platform/db/DateText.h"
#include "platform/db/RecordSet.h"
#include "platform/db/TextWidths.h"
#include "platform/Messages.h"
#include "records/ContractBlock.h"
#include "records/RecordEditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

using ChangeItems::Item;
using ChangeItems::Page;

namespace {

// The object name through which the hooks find the widget with findChild; it must be unique within
// the editor.
const QString kPagesName = QStringLiteral("ChangeValuePages");

// What the before and after columns hold.
int valueWidth()
{
    // The width of F_BGbegin is used for both columns: as the text boxes' maximum length, and as
    // the check limit on the stored form of either value.
    return TextWidths::of(QStringLiteral("t_BGrec"), QStringLiteral("F_BGbegin"));
}

// Editable, with NoInsert, so typed text is accepted without being added to the list.
QComboBox* listBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setProperty("imeMode", QStringLiteral("chinese"));
    return box;
}

// The amount boxes accept up to four typed decimals.
NumberBox* amountBox(QWidget* parent, const char* name)
{
    auto* box = new NumberBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setTypedDecimals(4);
    box->setDisplayFormat(QStringLiteral(",0.00##;-,0.00##"));
    return box;
}

// A page of the before and after boxes, each with what follows it (the picker buttons).
QWidget* page(const char* name, QWidget* before, QWidget* after, QWidget* beforeTail = nullptr, QWidget* afterTail = nullptr)
{
    auto* sheet = new QWidget;
    sheet->setObjectName(QString::fromLatin1(name));
    auto* grid = new QGridLayout(sheet);
    grid->setContentsMargins(0, 4, 0, 4);
    grid->setColumnStretch(1, 1);
    int row = 0;
    // Row 0 is "before" and row 1 is "after". The accessible name is the label without its colon
    // and spaces: "变 更 前：" gives "变更前".
    for (auto [label, box, tail] : {std::tuple{"变 更 前：", before, beforeTail}, std::tuple{"变 更 后：", after, afterTail}}) {
        auto* caption = new QLabel(QString::fromUtf8(label), sheet);
        caption->setBuddy(box);
        box->setAccessibleName(QString::fromUtf8(label).remove(QStringLiteral("：")).remove(QLatin1Char(' ')));
        grid->addWidget(caption, row, 0, Qt::AlignRight);
        grid->addWidget(box, row, 1);
        // Only the text page passes tails, so only its rows get a third column holding the picker
        // buttons.
        if (tail) grid->addWidget(tail, row, 2);
        ++row;
    }
    return sheet;
}

ChangeValuePages* pagesOf(const RecordEditor& editor)
{
    return editor.findChild<ChangeValuePages*>(kPagesName);
}

}  // namespace

ChangeValuePages::ChangeValuePages(RecordEditor& editor) : QWidget(&editor), editor_(editor)
{
    setObjectName(kPagesName);
    cbbBGitem = listBox(this, "cbbBGitem");
    cbbBGitem->addItems(ChangeItems::texts());
    // Index -1 means no item is chosen, so no page or contract read happens until the user picks
    // one.
    cbbBGitem->setCurrentIndex(-1);
    cbbBGitem->setMaxVisibleItems(12);
    cbBGflag = new QCheckBox(QStringLiteral("将变更应用到合同台帐中"), this);
    cbBGflag->setObjectName(QStringLiteral("cbBGflag"));
    cbBGflag->setToolTip(QStringLiteral("保存时把变更后的值写入合同"));

    edtBGbegin = new QLineEdit(this);
    edtBGbegin->setObjectName(QStringLiteral("edtBGbegin"));
    edtBGend = new QLineEdit(this);
    edtBGend->setObjectName(QStringLiteral("edtBGend"));
    // Both text boxes share the column width, so typing cannot go past what F_BGbegin holds.
    for (QLineEdit* box : {edtBGbegin, edtBGend}) {
        box->setMaxLength(valueWidth());
        box->setProperty("imeMode", QStringLiteral("chinese"));
    }
    sb1 = new QToolButton(this);
    sb1->setObjectName(QStringLiteral("sb1"));
    sb2 = new QToolButton(this);
    sb2->setObjectName(QStringLiteral("sb2"));
    for (QToolButton* b : {sb1, sb2}) {
        b->setText(QStringLiteral("…"));
        b->setToolTip(QStringLiteral("选择"));
        b->setFocusPolicy(Qt::TabFocus);
    }
    // Each picker fills its own row's text box; the pickers act only on the text page.
    connect(sb1, &QToolButton::clicked, this, [this] { sbClick(edtBGbegin); });
    connect(sb2, &QToolButton::clicked, this, [this] { sbClick(edtBGend); });
    dtpBGbegin = new DateBox(this);
    dtpBGbegin->setObjectName(QStringLiteral("dtpBGbegin"));
    dtpBGend = new DateBox(this);
    dtpBGend->setObjectName(QStringLiteral("dtpBGend"));
    ceBGbegin = amountBox(this, "ceBGbegin");
    ceBGend = amountBox(this, "ceBGend");
    cbbBGbegin = listBox(this, "cbbBGbegin");
    cbbBGend = listBox(this, "cbbBGend");
    // The list boxes are watched so that their lists can be refilled on focus; see eventFilter.
    cbbBGbegin->installEventFilter(this);
    cbbBGend->installEventFilter(this);

    rpcFlag = new QTabWidget(this);
    rpcFlag->setObjectName(QStringLiteral("rpcFlag"));
    // showPage uses int(item->page) as the tab index, so these four addTab calls must stay in the
    // order of Page's values.
    rpcFlag->addTab(page("TabSheet1", edtBGbegin, edtBGend, sb1, sb2), QStringLiteral(" 文本类型 "));
    rpcFlag->addTab(page("TabSheet2", dtpBGbegin, dtpBGend), QStringLiteral(" 日期类型 "));
    rpcFlag->addTab(page("TabSheet3", ceBGbegin, ceBGend), QStringLiteral(" 数值类型 "));
    rpcFlag->addTab(page("TabSheet4", cbbBGbegin, cbbBGend), QStringLiteral(" 文本类型 "));
    // The item chooses the page; the user never does.
    rpcFlag->tabBar()->hide();
    // Document mode with the tab bar hidden draws the pages without a tab frame, so only the boxes
    // show.
    rpcFlag->setDocumentMode(true);

    auto* itemLabel = new QLabel(QStringLiteral("变更项目："), this);
    itemLabel->setBuddy(cbbBGitem);
    cbbBGitem->setAccessibleName(QStringLiteral("变更项目"));
    auto* top = new QHBoxLayout;
    top->addWidget(itemLabel);
    top->addWidget(cbbBGitem, 1);
    top->addSpacing(12);
    top->addWidget(cbBGflag);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(rpcFlag);

    // Only the user's choice reads the contract: a chosen item, or one typed in full.
    connect(cbbBGitem, &QComboBox::activated, this, &ChangeValuePages::cbbBGitemChange);
    // A partly typed name does nothing; only text that matches an item exactly acts like choosing
    // it from the list.
    connect(cbbBGitem->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (ChangeItems::find(text)) cbbBGitemChange();
    });
    // Starts on page 0, the text page, with both pickers hidden.
    showPage(nullptr);
}

const Item* ChangeValuePages::item() const
{
    return ChangeItems::find(cbbBGitem->currentText());
}

// A null item (nothing chosen, or text that matches no item) shows page 0 with the pickers hidden.
void ChangeValuePages::showPage(const Item* item)
{
    const bool pickers = item && item->picker != ChangeItems::Picker::None;
    sb1->setVisible(pickers);
    sb2->setVisible(pickers);
    // The page comes only from the item; the user cannot switch pages, since the tab bar is
    // hidden.
    rpcFlag->setCurrentIndex(item ? int(item->page) : 0);
}

void ChangeValuePages::clear()
{
    cbbBGitem->setCurrentIndex(-1);
    cbbBGitem->setEditText(QString());
    edtBGbegin->clear();
    edtBGend->clear();
    showPage(nullptr);
}

// The text is set directly, not through activation, so cbbBGitemChange does not run. The stored
// before and after values are shown rather than the contract's current one.
void ChangeValuePages::load(const QString& itemText, const QString& before, const QString& after)
{
    // Clearing the index first keeps a list entry from staying chosen while the edit text says
    // something else.
    cbbBGitem->setCurrentIndex(-1);
    cbbBGitem->setEditText(itemText);
    sb1->hide();
    sb2->hide();
    // The pickers were hidden just above; showPage shows them again only for an item that has one.
    const Item* it = item();
    // An item that is none of the twelve names no page: the boxes stay as they are.
    if (!it) return;
    showPage(it);
    setValue(beforeBox(), ChangeItems::fromStored(*it, before));
    setValue(afterBox(), ChangeItems::fromStored(*it, after));
}

// beforeBox and afterBox return the pair on the item's page. Without an item, both fall back to
// the text boxes.
QWidget* ChangeValuePages::beforeBox() const
{
    const Item* it = item();
    switch (it ? it->page : Page::Text) {
    case Page::Date: return dtpBGbegin;
    case Page::Number: return ceBGbegin;
    case Page::List: return cbbBGbegin;
    case Page::Text: break;
    }
    return edtBGbegin;
}

QWidget* ChangeValuePages::afterBox() const
{
    const Item* it = item();
    switch (it ? it->page : Page::Text) {
    case Page::Date: return dtpBGend;
    case Page::Number: return ceBGend;
    case Page::List: return cbbBGend;
    case Page::Text: break;
    }
    return edtBGend;
}

// Tried in order: date, number, list. Anything else is taken to be a QLineEdit, so only boxes made
// by this class may be passed.
QVariant ChangeValuePages::value(const QWidget* box)
{
    if (auto* date = qobject_cast<const DateBox*>(box)) return date->date();
    if (auto* amount = qobject_cast<const NumberBox*>(box)) return amount->value();
    if (auto* list = qobject_cast<const QComboBox*>(box)) return list->currentText().trimmed();
    return static_cast<const QLineEdit*>(box)->text().trimmed();
}

// Same type order as value(). A number that does not convert becomes 0, and a list box's text is
// set even when it is not in the list.
void ChangeValuePages::setValue(QWidget* box, const QVariant& value)
{
    if (auto* date = qobject_cast<DateBox*>(box)) {
        // An unset date reads as none: the box keeps its day.
        if (value.toDate().isValid()) date->setDate(value.toDate());
    } else if (auto* amount = qobject_cast<NumberBox*>(box)) {
        amount->setValue(value.toDouble());
    } else if (auto* list = qobject_cast<QComboBox*>(box)) {
        list->setEditText(value.toString());
    } else {
        static_cast<QLineEdit*>(box)->setText(value.toString());
    }
}

// Reached only from a user choice. An empty item does nothing. In a form with a contract block, an
// empty contract number stops with a message before any page changes.
void ChangeValuePages::cbbBGitemChange()
{
    if (cbbBGitem->currentText().trimmed().isEmpty()) return;
    if (editor_.gbContract && editor_.gbContract->cbeHTcode->text().trimmed().isEmpty()) {
        ShowMess(QStringLiteral("当前合同不能为空！"), MessInfo);
        editor_.gbContract->cbeHTcode->setFocus();
        return;
    }
    const Item* it = item();
    showPage(it);
    // Without a database, only the page is switched.
    if (!it || !dmData || !dmData->db()) return;
    // By the contract's key: a contract number may be empty or shared.
    RecordSet contract(dmData->db());
    // Read by CurCltID. If the query fails or finds no row, both boxes keep what they held.
    if (!dmData->OpenQuery(ChangeItems::valueBefore(*it, editor_.CurCltID), &contract) || contract.isEmpty()) return;
    // The after value starts as the value before.
    const QVariant value = ChangeItems::fromStored(*it, DateText::fromDb(contract.field(QStringLiteral("f_name"))));
    // Both boxes get the same value, so the user only edits the after value. Saving without
    // editing is then refused by check as "same".
    setValue(beforeBox(), value);
    setValue(afterBox(), value);
}

void ChangeValuePages::sbClick(QLineEdit* box)
{
    const Item* it = item();
    if (!it) return;
    // Contract types come from the category tree of kind 2, and clients from the client chooser;
    // each starts from the box's current text.
    if (it->picker == ChangeItems::Picker::ContractType) {
        TFrmTreeCodeMan picker(&editor_);
        picker.LoadKind(2);
        box->setText(picker.PickCategory(box->text().trimmed()));
    } else if (it->picker == ChangeItems::Picker::Client) {
        box->setText(TDlgCltXz::Pick(box->text().trimmed(), &editor_));
    }
}

bool ChangeValuePages::eventFilter(QObject* watched, QEvent* event)
{
    // Runs at every focus-in of a watched list box. It fills the list from t_code with the
    // distinct non-empty names of the item's code type.
    if (event->type() == QEvent::FocusIn && dmData && dmData->db()) {
        auto* combo = qobject_cast<QComboBox*>(watched);
        const Item* it = item();
        // Other items leave the list as it is.
        if (combo && it && !it->codeType.isEmpty()) {
            // The typed text is saved before the refill and put back after it, so the user does
            // not lose what is typed.
            const QString typed = combo->currentText();
            dmData->FillComboBox(SqlBuilder(QStringLiteral("select distinct F_name from t_code "
                                                           "where (F_name <> '') and F_type = ? "),
                                            it->codeType),
                                 combo);
            combo->setEditText(typed);
        }
    }
    // The event is always passed on, so the box still receives its focus.
    return QWidget::eventFilter(watched, event);
}

namespace Changes {

namespace {

void buildPages(RecordEditor& editor)
{
    // Only one pages widget may exist per editor, because pagesOf finds it by its fixed object
    // name.
    auto* pages = new ChangeValuePages(editor);
    // Index 0 puts the change pages above every other box of the record.
    editor.recordArea()->insertWidget(0, pages);
    // Tab order: the contract, the item, the values, then the rest of the record.
    QList<QWidget*> chain;
    // The contract number comes first only in forms that have a contract block.
    if (editor.gbContract) chain << editor.gbContract->cbeHTcode;
    chain << pages->cbbBGitem << pages->cbBGflag << pages->edtBGbegin << pages->sb1 << pages->edtBGend << pages->sb2
          << pages->dtpBGbegin << pages->dtpBGend << pages->ceBGbegin << pages->ceBGend << pages->cbbBGbegin
          << pages->cbbBGend;
    if (QWidget* first = editor.boxes()->first()) chain << first;
    // Consecutive calls chain the list pairwise: a→b, b→c and so on. The hidden pages' boxes are
    // in the chain too.
    for (int i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain.at(i - 1), chain.at(i));
}

void load(RecordEditor& editor, const RecordSet* row)
{
    ChangeValuePages* pages = pagesOf(editor);
    // A null row means a new record: item and text boxes are emptied, and page 0 is shown.
    if (!row) {
        pages->clear();
        return;
    }
    pages->load(row->fieldText(QStringLiteral("F_BGitem")), row->fieldText(QStringLiteral("F_BGbegin")),
                row->fieldText(QStringLiteral("F_BGend")));
}

bool check(RecordEditor& editor)
{
    ChangeValuePages* pages = pagesOf(editor);
    // Every refusal shows its text and moves focus to the box at fault, then returns false to stop
    // the save.
    auto refuse = [](const QString& text, QWidget* focus) {
        ShowMess(text, MessInfo);
        focus->setFocus();
        return false;
    };
    const QString itemText = pages->cbbBGitem->currentText().trimmed();
    if (itemText.isEmpty()) return refuse(QStringLiteral("当前合同变更项目不能为空！"), pages->cbbBGitem);
    // Checked in order: empty item, unknown item, same values, too long.
    const Item* item = pages->item();
    // A typed item names no contract column: nothing could be read, stored or applied.
    if (!item)
        return refuse(QStringLiteral("“") + itemText + QStringLiteral("”不是可选的变更项目，请从列表中选择变更项目！"),
                      pages->cbbBGitem);
    // Compares the current page's values: two equal dates, or 12.5 and 12.5, count as the same.
    if (pages->before() == pages->after())
        return refuse(QStringLiteral("变更前项目和变更后项目不能相同！"), pages->afterBox());
    const int width = valueWidth();
    const QString before = ChangeItems::toStored(*item, pages->before());
    const QString after = ChangeItems::toStored(*item, pages->after());
    // Example with width 50: a before of 30 characters and an after of 60 gives "最多 50 … 现有 60",
    // with focus on the after box. The limit is checked on the stored text, not on what is shown.
    if (before.size() > width || after.size() > width)
        return refuse(QStringLiteral("变更前和变更后的内容最多 %1 个字符，现有 %2 个，请缩短后再保存！")
                          .arg(width)
                          .arg(std::max(before.size(), after.size())),
                      before.size() > width ? pages->beforeBox() : pages->afterBox());
    return true;
}

QList<ColumnValue> values(const RecordEditor& editor, FieldWrite when)
{
    const ChangeValuePages* pages = pagesOf(editor);
    const Item* item = pages->item();
    // With no matching item, the trimmed text is written as it stands.
    auto stored = [item](const QVariant& v) { return item ? ChangeItems::toStored(*item, v) : v.toString().trimmed(); };
    // The item, before, after and approval date are written at every save.
    QList<ColumnValue> out{{QStringLiteral("F_BGitem"), pages->cbbBGitem->currentText().trimmed()},
                           {QStringLiteral("F_BGbegin"), stored(pages->before())},
                           {QStringLiteral("F_BGend"), stored(pages->after())},
                           // Every save withdraws the approval date; the approver's name stays.
                           {QStringLiteral("F_PZdate"), DateText::kUnsetDate}};
    // The approver is emptied only when the record is made; later saves keep the name.
    if (when == WriteOnInsert) out << ColumnValue{QStringLiteral("F_PZemp"), QString()};
    // The contract's number and name: from the pane when the record is made, from the
    // contract block at every save of the manager.
    if (editor.gbContract) {
        out << ColumnValue{QStringLiteral("F_HTcode"), editor.gbContract->cbeHTcode->text().trimmed()}
            << ColumnValue{QStringLiteral("F_HTname"), editor.gbContract->edtHTname->text().trimmed()};
    } else if (when == WriteOnInsert && dmData && dmData->db()) {
        RecordSet contract(dmData->db());
        contract.open(SqlBuilder(QStringLiteral("select F_code, F_name from Contract where F_cltID = ?"), editor.CurCltID));
        out << ColumnValue{QStringLiteral("F_HTcode"), contract.isEmpty() ? QString() : contract.fieldText(QStringLiteral("F_code"))}
            << ColumnValue{QStringLiteral("F_HTname"), contract.isEmpty() ? QString() : contract.fieldText(QStringLiteral("F_name"))};
    }
    return out;
}

bool applyToContract(RecordEditor& editor, Database& db)
{
    const ChangeValuePages* pages = pagesOf(editor);
    const Item* item = pages->item();
    // Nothing is written unless the box is ticked and the item is known. The false result says
    // that no contract change was made.
    if (!pages->cbBGflag->isChecked() || !item) return false;
    // The update is built before anything runs, so that its first bound value, the new contract
    // value, can be width-checked first. A check that throws stops before any write.
    const SqlBuilder update = ChangeItems::contractUpdate(*item, pages->after(), editor.CurCltID);
    // A contract column narrower than the value is refused by its name, not by the engine.
    TextWidths::check(QStringLiteral("Contract"), item->column, update.values().value(0));
    // The contract's own row changes: the trail names its old and new value.
    const qint64 contract =
        db.scalar(SqlBuilder(QStringLiteral("select F_ID from Contract where F_cltID = ?"), editor.CurCltID)).toLongLong();
    // The snapshot must be taken before the update and recorded after it. In another order, the
    // trail would hold the new value on both sides.
    const AuditTrail::Row before = AuditTrail::snapshot(db, QStringLiteral("Contract"), contract);
    // The contract's key is fetched by CurCltID. A contract that is not there gives 0 for the
    // trail, while the update itself is still run.
    db.execute(update);
    AuditTrail::recordChange(db, QStringLiteral("Contract"), contract, before);
    return true;
}

}  // namespace

// The pages are built by the editor hook; the other four hooks find them through pagesOf.
RecordHooks editorHooks()
{
    RecordHooks h;
    h.editor = buildPages;
    h.load = load;
    h.check = check;
    h.values = values;
    h.alsoWrite = applyToContract;
    return h;
}

}  // namespace Changes
