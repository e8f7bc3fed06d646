/*
 * Shows the records attached to the current contract in a stack of pages, one per pane that
 * RecordKinds lists. A page is a read-only grid over its own RecordSet, a grid with an editable
 * memo beneath it, or a thumbnail list of pictures. setContracts ties the panes to the contract
 * list, and each move there reopens the panes already open through DetailStore::paneStatement with
 * the contract's key and refreshes the approval captions. The Command slots act on CurPane, set
 * through setCurPane; they hand grid adds and changes to editRecord, while pictures are added,
 * renamed, replaced and deleted here with direct statements on t_TPrec. Memo edits are remembered
 * per pane with the F_ID of the record shown and are written back before the pane moves, re-reads,
 * loses focus or hides.
 */
#include "contracts/DetailPanes.h"

#include "app/DataDm.h"
#include "app/grid/DBGridEh.h"
#include "app/grid/GridLayout.h"
#include "app/grid/uDLGeditCurList.h"
#include "app/PubHelpers.h"
#include "app/PubUnit.h"
#include "app/report/Reports.h"
#include "app/widgets/MainIcons.h"
#include "app/widgets/PubWidgets.h"
#include "contracts/ContractSummary.h"
#include "contracts/DetailStore.h"
#include "contracts/PictureCodec.h"
#include "contracts/uFrmImageDisp.h"
#include "platform/db/DateText.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordSet.h"
#include "platform/Messages.h"
#include "platform/db/TextWidths.h"
#include "platform/ui/Desktop.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Side of a thumbnail tile and of the placeholder pictures, in pixels.
constexpr int kTile = 80;
// Largest side a picture is drawn at inside a tile, leaving an 8-pixel border: 8 + 64 + 8 = 80.
constexpr int kBox = 64;
// Item data roles of the picture list: the row's F_ID, and the text of a decoding error.
constexpr int kRowIdRole = Qt::UserRole + 1;
constexpr int kErrorRole = Qt::UserRole + 2;

// The pane must be one that RecordKinds knows, because the returned pointer is dereferenced
// without a check.
const PaneSpec& spec(int pane)
{
    return *RecordKinds::pane(pane);
}

// A stand-in for pictures that are not decoded (GIF) or cannot be (damaged bytes).
QImage placeholderPicture(bool broken)
{
    // Broken pictures get a red frame with a cross, the others a gray frame marked GIF. The frame
    // starts 4 pixels in and is kTile - 9 = 71 wide.
    QImage image(kTile, kTile, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(broken ? Qt::red : Qt::gray, 2));
    p.drawRect(4, 4, kTile - 9, kTile - 9);
    if (broken) {
        p.drawLine(12, 12, kTile - 13, kTile - 13);
        p.drawLine(kTile - 13, 12, 12, kTile - 13);
    } else {
        p.drawText(QRect(0, 0, kTile, kTile), Qt::AlignCenter, QStringLiteral("GIF"));
    }
    return image;
}

}  // namespace

// Adds one stacked page per pane spec, in spec order. The arrays are indexed by pane number minus
// one, so pane n's query, grid and memo sit at n - 1.
DetailPanes::DetailPanes(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    pages = new QStackedWidget(this);
    pages->setObjectName(QStringLiteral("rpcList"));
    layout->addWidget(pages);

    for (const PaneSpec& pane : RecordKinds::panes()) {
        const int at = pane.pane - 1;
        // Without a data module the query is made with no database, and the stored layouts below
        // are then not loaded either.
        auto* q = new RecordSet(dmData ? dmData->db() : nullptr, this);
        q->setObjectName(QStringLiteral("QryDetail%1").arg(pane.pane));
        q->setUpdateTable(pane.table);
        queries_[at] = q;

        QWidget* page = nullptr;
        // A picture pane gets the shared ListView2 and no grid, so grids_ stays null at its slot
        // and grid() returns null for it.
        if (pane.pictures) {
            ListView2 = new QListWidget;
            ListView2->setObjectName(QStringLiteral("ListView2"));
            ListView2->setAccessibleName(pane.gridName);
            ListView2->setViewMode(QListView::IconMode);
            ListView2->setIconSize(QSize(kTile, kTile));
            ListView2->setResizeMode(QListView::Adjust);
            ListView2->setMovement(QListView::Static);
            ListView2->setSpacing(6);
            connect(ListView2, &QListWidget::itemDoubleClicked, this, [this] { emit changeRequested(); });
            page = ListView2;
        } else {
            auto* grid = new DBGridEh;
            grid->setObjectName(pane.gridObjectName());
            grid->setAccessibleName(pane.gridName);
            grid->setRecords(q);
            grid->setColumns(pane.columns);
            grid->setReadOnly(true);
            grid->setFooterVisible(true);
            connect(grid, &QAbstractItemView::doubleClicked, this, [this] { emit changeRequested(); });
            grids_[at] = grid;
            page = grid;
            if (!pane.memoName.isEmpty()) {
                auto* split = new QSplitter(Qt::Vertical);
                auto* m = new QPlainTextEdit;
                m->setObjectName(pane.memoName);
                m->setAccessibleName(QStringLiteral("备注"));
                // Zero means no block limit, so long notes are not cut.
                m->setMaximumBlockCount(0);
                memos_[at] = m;
                split->addWidget(grid);
                split->addWidget(m);
                split->setStretchFactor(0, 3);
                split->setStretchFactor(1, 1);
                page = split;
                const int number = pane.pane;
                // The memo marks its pane dirty on edits and writes back on focus loss through
                // eventFilter. It follows its query's moves and resets through showMemo.
                connect(m, &QPlainTextEdit::textChanged, this, [this, number] { memoEdited(number); });
                m->installEventFilter(this);
                connect(q, &RecordSet::afterScroll, this, [this, number] { showMemo(number); });
                connect(q, &RecordSet::didReset, this, [this, number] { showMemo(number); });
            }
        }
        pages->addWidget(page);
    }
    QryDetail1 = queries_[0];
    QryDetail2 = queries_[1];
    QryDetail3 = queries_[2];
    QryDetail4 = queries_[3];
    QryDetail5 = queries_[4];
    QryDetail6 = queries_[5];
    DBGridEh2 = grids_[0];
    DBGridEh3 = grids_[1];
    DBGridEh4 = grids_[2];
    DBGridEh5 = grids_[3];
    // grids_[4] gets no alias; DBGridEh6 is pane 6's grid.
    DBGridEh6 = grids_[5];
    // Found by object name among the children; null if no pane's memoName matches.
    DBMemo1 = findChild<QPlainTextEdit*>(QStringLiteral("DBMemo1"));
    DBMemo2 = findChild<QPlainTextEdit*>(QStringLiteral("DBMemo2"));
    // The change-approval action follows the current record of pane 4's query, both on moves and
    // on re-reads.
    connect(QryDetail4, &RecordSet::afterScroll, this, &DetailPanes::QryDetail4AfterScroll);
    connect(QryDetail4, &RecordSet::didReset, this, &DetailPanes::QryDetail4AfterScroll);

    // Stays hidden until QryDetail4AfterScroll finds a change record to approve.
    tbPZ = new QAction(QStringLiteral("批准"), this);
    tbPZ->setObjectName(QStringLiteral("tbPZ"));
    tbPZ->setVisible(false);
    connect(tbPZ, &QAction::triggered, this, &DetailPanes::tbPZClick);

    // The stored layouts replace the design columns.
    if (dmData && dmData->db())
        for (int pane = 1; pane <= DetailStore::kPaneCount; ++pane)
            if (DBGridEh* g = grid(pane)) LoadGridLayout(g, layoutName(pane));
}

DetailPanes::~DetailPanes()
{
    if (contractsScroll_) disconnect(contractsScroll_);
}

// Replaces the single afterScroll connection, so only the latest list drives the panes. Nothing is
// reloaded until that list next scrolls.
void DetailPanes::setContracts(RecordSet* contracts)
{
    if (contractsScroll_) disconnect(contractsScroll_);
    contracts_ = contracts;
    if (contracts_)
        contractsScroll_ = connect(contracts_, &RecordSet::afterScroll, this, &DetailPanes::QryMainAfterScroll);
}

// Every connection from the previous action to this object is dropped before the new one is wired.
// The closing call sets the new action's caption at once and also reopens the open panes.
void DetailPanes::setApprovalAction(QAction* action)
{
    if (tbSH) disconnect(tbSH, nullptr, this, nullptr);
    tbSH = action;
    if (tbSH) connect(tbSH, &QAction::triggered, this, &DetailPanes::tbSHClick);
    QryMainAfterScroll();
}

// Numbers outside 1..kPanes give null.
RecordSet* DetailPanes::query(int pane) const
{
    return pane >= 1 && pane <= kPanes ? queries_[pane - 1] : nullptr;
}

DBGridEh* DetailPanes::grid(int pane) const
{
    return pane >= 1 && pane <= kPanes ? grids_[pane - 1] : nullptr;
}

QString DetailPanes::layoutName(int pane)
{
    const PaneSpec* spec = RecordKinds::pane(pane);
    return spec ? spec->layoutName() : QString();
}

// An out-of-range pane clears CurPane to 0 and leaves the shown page as it was. The
// change-approval action is re-checked either way, since its visibility depends on CurPane.
void DetailPanes::setCurPane(int pane)
{
    CurPane = (pane >= 1 && pane <= DetailStore::kPaneCount) ? pane : 0;
    if (CurPane) pages->setCurrentIndex(CurPane - 1);
    QryDetail4AfterScroll();
}

// Null when there is no list or no current row; reopen then passes that null key to paneStatement.
QVariant DetailPanes::currentKey() const
{
    if (!contracts_ || contracts_->currentRow() < 0) return {};
    return DetailStore::contractKey(*contracts_);
}

// The pane's memo edit is written before the rows it belongs to are replaced. Unknown panes,
// including 0, do nothing.
void DetailPanes::reopen(int pane)
{
    RecordSet* q = query(pane);
    if (!q) return;
    flushMemo(pane);
    dmData->OpenQuery(DetailStore::paneStatement(pane, currentKey()), q);
    if (!spec(pane).pictures) return;
    // Thumbnails are built only for the pane on show; a hidden list must not keep the
    // previous contract's pictures bound to rows that are no longer there.
    if (CurPane == pane)
        LoadPictures();
    else
        ListView2->clear();
}

// With all false, only the current pane is reopened. With all true, only panes not yet open are
// reopened, so open panes keep their rows.
void DetailPanes::ReloadDetails(bool all)
{
    if (!all) {
        reopen(CurPane);
        return;
    }
    for (int pane = 1; pane <= DetailStore::kPaneCount; ++pane)
        if (!query(pane)->isOpen()) reopen(pane);
}

void DetailPanes::ContractSummary(QPlainTextEdit* memo) const
{
    if (!memo) return;
    memo->setPlainText(contracts_ ? ContractSummaryText(*contracts_) : QString());
}

// Closed panes stay closed here; ReloadDetails(true) is what opens them. The contract-approval
// caption is refreshed from the new current contract.
void DetailPanes::QryMainAfterScroll()
{
    // A bound query follows the current contract by itself.
    for (int pane = 1; pane <= DetailStore::kPaneCount; ++pane)
        if (query(pane)->isOpen()) reopen(pane);
    if (tbSH) setApprovalCaption(tbSH, contracts_ && DetailStore::isContractApproved(*contracts_), 15, 1);
}

void DetailPanes::QryDetail4AfterScroll()
{
    if (!tbPZ) return;
    // With pane 4 closed or empty there is no change record to approve, so the action is hidden.
    if (!QryDetail4->isOpen() || QryDetail4->isEmpty()) {
        tbPZ->setVisible(false);
        return;
    }
    setApprovalCaption(tbPZ, DetailStore::isChangeApproved(*QryDetail4), 7, 19);
    // Shown only while the change pane is on show and ::CanApprove is set.
    tbPZ->setVisible(CurPane == DetailStore::kChangePane && ::CanApprove);
}

// Each caller passes the image numbers in, one for the approved state and one for the open state.
void DetailPanes::setApprovalCaption(QAction* action, bool approved, int approvedImage, int openImage)
{
    action->setText(approved ? QStringLiteral("撤消") : QStringLiteral("批准"));
    action->setIcon(mainIcon(approved ? MainIcon::Delete : MainIcon::Approve));
    action->setProperty("imageIndex", approved ? approvedImage : openImage);
}

void DetailPanes::tbSHClick()
{
    if (!contracts_ || contracts_->isEmpty()) return;
    try {
        // The caption follows the state the toggle returns, not a re-read of the row.
        const bool approved = DetailStore::toggleContractApproval(*contracts_, OperName);
        if (tbSH) setApprovalCaption(tbSH, approved, 15, 1);
    } catch (const DbError& e) {
        ShowMess(e.message(), 3);
    }
}

void DetailPanes::tbPZClick()
{
    if (!QryDetail4->isOpen() || QryDetail4->isEmpty()) return;
    try {
        // The toggle is given OperName and today's date; on a DbError the caption keeps its old
        // state.
        const bool approved = DetailStore::toggleChangeApproval(*QryDetail4, OperName, today());
        setApprovalCaption(tbPZ, approved, 7, 19);
        ShowMess(approved ? QStringLiteral("批准记录成功！") : QStringLiteral("撤消记录成功！"), 0);
    } catch (const DbError& e) {
        ShowMess(e.message(), 3);
    }
}

void DetailPanes::Action203()
{
    if (!contracts_ || contracts_->isEmpty()) return;
    // The contract is taken before any question: whatever re-reads the list meanwhile,
    // the answer applies to the contract the question named.
    const qint64 id = contracts_->field(QStringLiteral("F_ID")).toLongLong();
    const QVariant key = contracts_->field(QStringLiteral("F_cltID"));
    const QString name = contracts_->fieldText(QStringLiteral("F_Name"));
    const QString approvedText = QStringLiteral("合同已审批，不能再 \"删除\" ！");
    // An approved contract is refused before any question is asked.
    if (DetailStore::isContractApproved(*contracts_)) {
        ShowMess(approvedText, 3);
        return;
    }
    if (ShowMess(QStringLiteral("删除当前合同资料，将删除当前合同所有的相关记录，\r真的要删除当前合同“") + name +
                     QStringLiteral("”的相关资料吗？"),
                 1) == 2)
        return;
    try {
        // A false result from the cascade gets the same message as an approved contract.
        if (!DetailStore::deleteContractCascade(*dmData->db(), key, id, refreshContractList)) ShowMess(approvedText, 3);
    } catch (...) {
        // The list may have been re-read inside the rolled-back transaction.
        if (refreshContractList) {
            // A failing refresh is swallowed so that the failure message still appears.
            try {
                refreshContractList();
            } catch (...) {
            }
        }
        ShowMess(QStringLiteral("操作失败，请检查连接..."), 3);
    }
}

// Returns true when there is no list or it is empty; it then shows the text and moves focus to the
// contract grid, if one is set.
bool DetailPanes::contractListEmpty(const QString& text)
{
    if (contracts_ && !contracts_->isEmpty()) return false;
    ShowMess(text, 0);
    if (contractGrid) contractGrid->setFocus();
    return true;
}

void DetailPanes::Command901()
{
    if (CurPane < 1) return;
    if (contractListEmpty(spec(CurPane).addEmpty)) return;
    // Pictures are added here; other panes go to editRecord with 0, but only when the callback is
    // set.
    if (spec(CurPane).pictures)
        AddPicture();
    else if (editRecord)
        editRecord(CurPane, 0);
}

void DetailPanes::Command902()
{
    if (CurPane < 1) return;
    RecordSet* q = query(CurPane);
    // A change needs a current record, so a closed or empty pane shows the pane's changeEmpty text
    // instead.
    if (!q->isOpen() || q->isEmpty()) {
        ShowMess(spec(CurPane).changeEmpty, 3);
        return;
    }
    if (spec(CurPane).pictures)
        EditPicture();
    else if (editRecord)
        editRecord(CurPane, 1);
}

void DetailPanes::Command903()
{
    if (CurPane < 1) {
        ShowMess(QStringLiteral("请点击一下相关的表格。"), 0);
        return;
    }
    RecordSet* q = query(CurPane);
    // For pictures, the checks for rows and for a selected picture are made here, so DeletePicture
    // asks its question without further messages.
    if (spec(CurPane).pictures) {
        if (!q->isOpen() || q->isEmpty()) {
            ShowMess(QStringLiteral("此表为空，没有图片信息记录需要删除！"), 3);
            return;
        }
        if (!selectedPicture()) {
            ShowMess(QStringLiteral("没有图片选择，请选择需要删除的配件图片！"), 0);
            return;
        }
        DeletePicture();
        return;
    }
    // An empty grid pane returns without a message.
    if (!q->isOpen() || q->isEmpty()) return;
    const int pane = CurPane;
    const PaneSpec& p = spec(pane);
    // The record is taken before the question, so the answer deletes the record it named.
    const qint64 id = q->field(QStringLiteral("F_ID")).toLongLong();
    // The question names the record by its date field in display form, followed by the pane's
    // deleteEnding.
    if (ShowMess(QStringLiteral("真的要删除当前") + DateText::display(q->field(p.dateField)) + p.deleteEnding, 1) == 2)
        return;
    flushMemo(pane);
    // The pane is re-read only when DeleteRecord reports success.
    if (dmData->DeleteRecord(p.table, id)) reopen(pane);
}

void DetailPanes::Command904()
{
    // The grid commands do nothing for the picture pane or when no pane is chosen, because grid()
    // is null there.
    if (DBGridEh* g = grid(CurPane)) ArrangeGridRows(g);
}

void DetailPanes::Command905()
{
    if (DBGridEh* g = grid(CurPane)) ChooseGridColumns(g);
}

void DetailPanes::Command906()
{
    DBGridEh* g = grid(CurPane);
    if (!g) return;
    // The layout is saved only on answer 1, under the pane's layout name, which the constructor
    // loads the next time.
    if (ShowMess(QStringLiteral("真的要保存当前网格设置吗？"), 1) == 1) SaveGridLayout(g, layoutName(CurPane));
}

void DetailPanes::Command907()
{
    if (CurPane >= 1 && spec(CurPane).pictures) RenamePicture();
}

void DetailPanes::Command31()
{
    // Only panes with both an export title and a grid can export.
    if (CurPane < 1 || spec(CurPane).exportTitle.isEmpty() || !grid(CurPane)) return;
    ExportGridToExcel(grid(CurPane), spec(CurPane).exportTitle, true);
}

void DetailPanes::RecomputeReceiptSums()
{
    // DBGridEh2 is pane 1's grid.
    DBGridEh2->recomputeFooter();
}

// --- memos ---------------------------------------------------------------------------

QPlainTextEdit* DetailPanes::memo(int pane) const
{
    return pane >= 1 && pane <= kPanes ? memos_[pane - 1] : nullptr;
}

// Maps a watched object back to its pane number; 0 for a null or non-memo object.
int DetailPanes::memoPane(const QObject* memo) const
{
    for (int at = 0; at < kPanes; ++at)
        if (memo && memos_[at] == memo) return at + 1;
    return 0;
}

void DetailPanes::showMemo(int pane)
{
    QPlainTextEdit* m = memo(pane);
    // showingMemo_ stops re-entry while flushMemo is moving rows.
    if (!m || showingMemo_) return;
    // The edit belongs to the record the memo showed; write it there before following
    // the move (or the re-read, or the re-sort).
    flushMemo(pane);
    RecordSet* q = query(pane);
    const bool onRecord = q->isOpen() && q->currentRow() >= 0;
    // Set around setPlainText so that the resulting textChanged does not mark the memo dirty.
    showingMemo_ = true;
    m->setPlainText(onRecord ? q->fieldText(QStringLiteral("F_memo1")) : QString());
    // Without a current record the memo is emptied and made read-only, so no edit can be left
    // without a target.
    m->setReadOnly(!onRecord);
    showingMemo_ = false;
    // This F_ID is what flushMemo later looks for; null means there is no target.
    memoId_[pane - 1] = onRecord ? q->field(QStringLiteral("F_ID")) : QVariant();
}

bool DetailPanes::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a memo writes its edit; the event is still passed on.
    if (event->type() == QEvent::FocusOut) {
        if (const int pane = memoPane(watched)) flushMemo(pane);
    }
    return QWidget::eventFilter(watched, event);
}

void DetailPanes::hideEvent(QHideEvent* event)
{
    // Hiding the panes writes every pending memo edit.
    for (int pane = 1; pane <= kPanes; ++pane) flushMemo(pane);
    QWidget::hideEvent(event);
}

void DetailPanes::memoEdited(int pane)
{
    // Text changes made by showMemo and flushMemo do not count as edits.
    if (showingMemo_) return;
    memoDirty_[pane - 1] = true;
}

void DetailPanes::flushMemo(int pane)
{
    QPlainTextEdit* m = memo(pane);
    if (!m) return;
    const int slot = pane - 1;
    if (!memoDirty_[slot]) return;
    // The flag is cleared before the write, so each edit is written at most once.
    memoDirty_[slot] = false;
    RecordSet* q = query(pane);
    // Found by its key: rows may have been re-sorted or read again meanwhile. A record
    // that is no longer listed (deleted) takes nothing.
    const int id = q->fieldIndex(QStringLiteral("F_ID"));
    int row = -1;
    for (int r = 0; id >= 0 && !memoId_[slot].isNull() && r < q->rowCount(); ++r)
        if (q->value(r, id) == memoId_[slot]) {
            row = r;
            break;
        }
    if (row < 0) return;
    // The current row is moved to the memo's record for the post and put back afterwards, even
    // when the post raises DbError. showingMemo_ keeps showMemo from reacting to those moves.
    const int now = q->currentRow();
    showingMemo_ = true;
    try {
        q->setCurrentRow(row);
        q->edit();
        q->setField(QStringLiteral("F_memo1"), m->toPlainText());
        q->post();
    } catch (const DbError& e) {
        ShowMess(e.message(), 3);
    }
    q->setCurrentRow(now);
    showingMemo_ = false;
}

// --- pictures --------------------------------------------------------------------------

QImage DetailPanes::thumbnailTile(const QImage& picture)
{
    // Example: a 200 x 100 picture gets w 64 and h 100 * 64 / 200 = 32, and is drawn at x 8, y 8 +
    // 16 = 24, centred in the 64-pixel box. Sides are kept at least 1, so a 1000 x 5 picture still
    // draws one row.
    QImage tile(kTile, kTile, QImage::Format_RGB32);
    tile.fill(QApplication::palette().color(QPalette::Button));
    QPainter p(&tile);
    DrawBevelRect(&p, 0, 0, 1, kTile, kTile);
    if (!picture.isNull() && picture.width() > 0 && picture.height() > 0) {
        int w = kBox, h = kBox;
        if (picture.width() > picture.height())
            h = picture.height() * kBox / picture.width();
        else
            w = picture.width() * kBox / picture.height();
        w = std::max(w, 1);
        h = std::max(h, 1);
        const int x = 8 + (kBox - w) / 2, y = 8 + (kBox - h) / 2;
        p.drawImage(QRect(x, y, w, h), picture);
        DrawBevelRect(&p, x - 1, y - 1, 2, h + 2, w + 2);
    }
    return tile;
}

void DetailPanes::LoadPictures()
{
    // The list and the error texts are rebuilt from QryDetail5 each time; a closed or empty query
    // leaves both empty.
    ListView2->clear();
    pictureErrors_.clear();
    RecordSet* q = QryDetail5;
    if (!q->isOpen() || q->isEmpty()) return;
    // Set after the early return, so that return needs no restore.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const int fileName = q->fieldIndex(QStringLiteral("F_FileName"));
    const int fileExt = q->fieldIndex(QStringLiteral("F_FileExt"));
    const int image = q->fieldIndex(QStringLiteral("F_HTimage"));
    const int id = q->fieldIndex(QStringLiteral("F_ID"));
    for (int row = 0; row < q->rowCount(); ++row) {
        const QString name = q->text(row, fileName) + q->text(row, fileExt);
        QImage picture;
        QString error;
        // Names of kind 3 get the plain placeholder without decoding. Other names are decoded from
        // F_HTimage and may report an error text.
        if (PictureKind(name) == 3)
            picture = placeholderPicture(false);
        else
            picture = DetailStore::decodePicture(q->value(row, image).toByteArray(), name, &error);
        // An undecodable picture keeps its tile, so that item i stays row i + 1.
        if (picture.isNull()) picture = placeholderPicture(true);
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(thumbnailTile(picture))), q->text(row, fileName));
        // Each item carries its row's F_ID so that pictureRow can still find the row after a
        // re-sort.
        item->setData(kRowIdRole, q->value(row, id));
        if (!error.isEmpty()) {
            item->setData(kErrorRole, error);
            item->setToolTip(error);
            item->setData(Qt::AccessibleDescriptionRole, error);
            pictureErrors_ << error;
        }
        ListView2->addItem(item);
    }
    QGuiApplication::restoreOverrideCursor();
}

// Returns the query row of an item: its own list index when that row still has the same F_ID,
// otherwise the result of a scan by F_ID; -1 for null or no match.
int DetailPanes::pictureRow(const QListWidgetItem* item) const
{
    if (!item) return -1;
    const int row = ListView2->row(item);
    const QVariant id = item->data(kRowIdRole);
    // The item's own row first; by its key if the query was re-sorted meanwhile.
    if (row >= 0 && row < QryDetail5->rowCount() &&
        QryDetail5->value(row, QryDetail5->fieldIndex(QStringLiteral("F_ID"))) == id)
        return row;
    for (int r = 0; r < QryDetail5->rowCount(); ++r)
        if (QryDetail5->value(r, QryDetail5->fieldIndex(QStringLiteral("F_ID"))) == id) return r;
    return -1;
}

QListWidgetItem* DetailPanes::selectedPicture() const
{
    // The focus frame alone does not choose a picture; the highlighted one does.
    QListWidgetItem* item = ListView2->currentItem();
    return item && item->isSelected() ? item : nullptr;
}

// Messages are shown only when texts are given. On success, QryDetail5 is moved to the picture's
// row so that field reads use it.
QListWidgetItem* DetailPanes::selectPictureRow(const QString& emptyText, const QString& noneText)
{
    if (!QryDetail5->isOpen() || QryDetail5->isEmpty()) {
        if (!emptyText.isEmpty()) ShowMess(emptyText, 3);
        return nullptr;
    }
    QListWidgetItem* item = selectedPicture();
    const int row = pictureRow(item);
    if (row < 0) {
        if (!noneText.isEmpty()) ShowMess(noneText, 0);
        return nullptr;
    }
    QryDetail5->setCurrentRow(row);
    return item;
}

void DetailPanes::AddPicture()
{
    // The key is read before the file dialog. With no contract row it is null, and it is stored as
    // 0.
    const QVariant key = currentKey();
    const QString file = desktop().openFileName(
        this, QStringLiteral("选择图片"), QString(),
        QStringLiteral("Image Files (*.bmp *.jpg *.jpeg);;Bitmap Files (*.jpg *.jpeg);;Bitmap Files (*.bmp)"));
    if (file.isEmpty()) return;
    // Refused before the name is asked, rather than stored half-read or oversized.
    QString error;
    const QByteArray bytes = DetailStore::pictureFileBytes(file, &error);
    if (!error.isEmpty()) {
        ShowMess(error, 3);
        return;
    }
    // The file's name is only a proposal: it is cut to what the row holds.
    const QString table = QStringLiteral("t_TPrec"), column = QStringLiteral("F_fileName");
    const QString name = TDLGeditCurList::EnterName(QStringLiteral("请输入图片的名称："),
                                                    DetailStore::pictureBaseName(file).left(TextWidths::of(table, column)),
                                                    this, table, column);
    // A blank name cancels the add.
    if (name.trimmed().isEmpty()) return;
    try {
        DetailStore::addPictureRow(*dmData->db(), key.isNull() ? QVariant(0) : key,
                                   DetailStore::pictureExtension(file), bytes, name);
    } catch (const DbError& e) {
        // A failed insert is reported, but the pane is still re-read and the list rebuilt.
        ShowSaveFailure(e, QStringLiteral("保存失败，请检测数据库连接！"));
    }
    try {
        QryDetail5->close();
        // Errors while re-reading are dropped.
        QryDetail5->open(DetailStore::paneStatement(DetailStore::kPicturePane, key));
    } catch (const DbError&) {
    }
    LoadPictures();
}

void DetailPanes::DeletePicture()
{
    // Empty texts, because Command903 has already checked for rows and a selection.
    QListWidgetItem* item = selectPictureRow({}, {});
    if (!item) return;
    // F_ID is taken before the question, so the answer deletes the picture the question named.
    const QVariant id = QryDetail5->field(QStringLiteral("F_ID"));
    if (ShowMess(QStringLiteral("真的要删除当前图片 “") + QryDetail5->fieldText(QStringLiteral("F_fileName")) +
                     QStringLiteral("”吗？"),
                 1) == 2)
        return;
    // Database errors are dropped without a message, and the list is rebuilt either way.
    try {
        dmData->db()->execute(SqlBuilder(QStringLiteral("delete from t_TPrec where F_ID = ?"), id));
        QryDetail5->requery();
    } catch (const DbError&) {
    }
    LoadPictures();
}

void DetailPanes::RenamePicture()
{
    QListWidgetItem* item = selectPictureRow(QStringLiteral("此表为空，没有合同图片名称需要修改！"),
                                             QStringLiteral("没有图片选择，请选择需要更名的合同图片！"));
    if (!item) return;
    const QVariant id = QryDetail5->field(QStringLiteral("F_ID"));
    const QString old = QryDetail5->fieldText(QStringLiteral("F_fileName"));
    const QString answer = TDLGeditCurList::EnterName(QStringLiteral("请输入图片的名称："), old, this,
                                                      QStringLiteral("t_TPrec"), QStringLiteral("F_fileName"));
    // A blank answer or the unchanged name writes nothing.
    if (answer.trimmed().isEmpty() || answer == old) return;
    try {
        // A name too long for the column is refused before the update runs.
        TextWidths::check(QStringLiteral("t_TPrec"), QStringLiteral("F_fileName"), answer);
        // By the row the name was asked for, not whatever row is current now.
        dmData->db()->execute(SqlBuilder(QStringLiteral("update t_TPrec set F_fileName = ? where F_ID = ?"), answer, id));
        QryDetail5->requery();
    } catch (const DbError& e) {
        ShowSaveFailure(e, QStringLiteral("保存失败，请检测数据库连接！"));
    }
    LoadPictures();
}

void DetailPanes::EditPicture()
{
    QListWidgetItem* item = selectPictureRow(QStringLiteral("此表为空，没有合同图片需要修改！"),
                                             QStringLiteral("没有图片选择，请选择需要修改的合同图片！"));
    if (!item) return;
    // The item's list position is kept so that the same position can be selected after the
    // rebuild.
    const int position = ListView2->row(item);
    const QVariant id = QryDetail5->field(QStringLiteral("F_ID"));
    const QString name =
        QryDetail5->fieldText(QStringLiteral("F_fileName")) + QryDetail5->fieldText(QStringLiteral("F_FileExt"));
    const int kind = PictureKind(name);
    QImage picture;
    // Only kinds 1 and 2 are decoded; any other kind opens the viewer with a null picture.
    if (kind == 1 || kind == 2)
        picture = DetailStore::decodePicture(QryDetail5->field(QStringLiteral("F_HTimage")).toByteArray(), name);
    QString returned = name;
    {
        // The viewer lives in its own block and is gone before anything is saved.
        TfrmImageDisp viewer(this);
        viewer.ShowPicture(name, &picture, &returned);
    }
    // Only the file name, without its folder, is compared and stored.
    returned = QFileInfo(returned).fileName();
    // A cleared picture comes back without a name: keep the stored row as it is.
    if (returned.isEmpty() || returned == name) return;
    // Only bitmaps and JPEG pictures are stored; renaming the row while keeping the old
    // bytes would pass the old picture off as the new one.
    const QByteArray bytes = DetailStore::encodePicture(picture, returned);
    if (bytes.isNull()) {
        ShowMess(QStringLiteral("图片“") + returned + QStringLiteral("”不是 BMP 或 JPEG 格式，不能保存！"), 3);
        return;
    }
    if (bytes.size() > DetailStore::kMaxPictureBytes) {
        // The limit is shown in whole megabytes: kMaxPictureBytes divided by 1024 * 1024.
        ShowMess(QStringLiteral("图片超过 %1 MB，不能保存！").arg(DetailStore::kMaxPictureBytes / (1024 * 1024)), 3);
        return;
    }
    try {
        TextWidths::check(QStringLiteral("t_TPrec"), {{"F_fileName", DetailStore::pictureBaseName(returned)},
                                                      {"F_FileExt", DetailStore::pictureExtension(returned)}});
        // Name, extension and bytes are written in one statement, so the row never pairs a new
        // name with old bytes.
        dmData->db()->execute(
            SqlBuilder(QStringLiteral("update t_TPrec set F_fileName = ?, F_FileExt = ?, F_HTimage = ? where F_ID = ?"),
                       DetailStore::pictureBaseName(returned), DetailStore::pictureExtension(returned), QVariant(bytes), id));
        QryDetail5->requery();
    } catch (const DbError& e) {
        ShowSaveFailure(e, QStringLiteral("保存失败，请检测数据库连接！"));
    }
    LoadPictures();
    ListView2->setFocus();
    // The position is reselected only if the rebuilt list still reaches it.
    if (position < ListView2->count()) ListView2->setCurrentRow(position);
}
