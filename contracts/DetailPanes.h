#pragma once

#include "records/RecordKinds.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>

class DBGridEh;
class QAction;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QStackedWidget;
class RecordSet;

// The six record panes below the contract list: receipts, execution, reminders,
// changes, pictures and attachments of the current contract, with their commands, the
// approval of contracts and change records, and the deletion of a contract with all its
// records. The panes, their grids, memos and texts come from the panes' descriptions
// (RecordKinds). The main window hosts it, tells it the contract list and which pane is
// current.
class DetailPanes : public QWidget {
    Q_OBJECT
public:
    explicit DetailPanes(QWidget* parent = nullptr);
    ~DetailPanes() override;

    // The contract list (the main window's QryMain); its moves rebind the open panes and
    // update the approval captions. The list must outlive the panes or be set to null.
    void setContracts(RecordSet* contracts);
    RecordSet* contracts() const { return contracts_; }

    // The approval button of the main toolbar; the pane toolbar's tbPZ is created here.
    void setApprovalAction(QAction* action);
    QAction* tbSH = nullptr;
    QAction* tbPZ = nullptr;   // "批准", for the change pane

    // Rebuilds the contract list after a deletion (the main window's RefreshContractList);
    // runs inside the deletion's transaction.
    std::function<void()> refreshContractList;
    // Opens a record editor: pane 1..6 (not 5), mode 0 add, 1 change. Until an editor
    // for a kind exists the command does nothing.
    std::function<void(int pane, int mode)> editRecord;
    // Receives the focus when a command needs a contract and the list is empty.
    QWidget* contractGrid = nullptr;
    // Today's date for change approvals (a seam for tests).
    std::function<QDate()> today = [] { return QDate::currentDate(); };

    // The current pane, 1..6; 0 when none is (the commands then say so).
    int CurPane = 0;
    void setCurPane(int pane);
    RecordSet* query(int pane) const;
    DBGridEh* grid(int pane) const;   // null for pane 5
    static QString layoutName(int pane);   // "detail2".."detail6"; empty for pane 5

    // Binds the current pane's query to the current contract (re-run even when bound),
    // or with all every query that is not open yet.
    void ReloadDetails(bool all);

    // The summary of the current contract for a record editor's memo.
    void ContractSummary(QPlainTextEdit* memo) const;

    // Scroll handlers.
    void QryMainAfterScroll();
    void QryDetail4AfterScroll();
    // Approval of the current contract and of the current change record.
    void tbSHClick();
    void tbPZClick();
    // Deletes the current contract with every record of its key (action 203).
    void Action203();

    // Pane commands.
    void Command901();   // add
    void Command902();   // change (view or replace a picture)
    void Command903();   // delete
    void Command904();   // "排序..."
    void Command905();   // "显示字段选择"
    void Command906();   // "保存当前网格"
    void Command907();   // "更名" (pictures)
    void Command31();    // "导出"
    // Sums of the receipt footer, recomputed when the pointer passes over the contract list.
    void RecomputeReceiptSums();

    // Picture pane.
    void LoadPictures();
    void AddPicture();
    void DeletePicture();
    void RenamePicture();
    void EditPicture();
    // The query row that a thumbnail stands for (each item carries its own row's F_ID).
    int pictureRow(const QListWidgetItem* item) const;
    // Tiles of the picture list that could not be decoded (their error texts).
    QStringList pictureErrors() const { return pictureErrors_; }
    static QImage thumbnailTile(const QImage& picture);

    // Writes a pending memo edit of a pane with a memo (receipts, changes) to its record.
    void flushMemo(int pane);

    QStackedWidget* pages = nullptr;
    DBGridEh *DBGridEh2 = nullptr, *DBGridEh3 = nullptr, *DBGridEh4 = nullptr, *DBGridEh5 = nullptr,
             *DBGridEh6 = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;   // receipts: F_memo1
    QPlainTextEdit* DBMemo2 = nullptr;   // changes: F_memo1
    QListWidget* ListView2 = nullptr;    // pictures
    RecordSet *QryDetail1 = nullptr, *QryDetail2 = nullptr, *QryDetail3 = nullptr, *QryDetail4 = nullptr,
              *QryDetail5 = nullptr, *QryDetail6 = nullptr;

protected:
    // A memo is also written when it loses the focus and when the panes are hidden, so
    // that an edit is not lost when the window closes before the record moves.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

signals:
    // A double-click in a pane asks for command 902 (the main window runs it while the
    // action is visible).
    void changeRequested();

private:
    QPlainTextEdit* memo(int pane) const;
    int memoPane(const QObject* memo) const;
    void showMemo(int pane);
    void memoEdited(int pane);
    bool contractListEmpty(const QString& text);
    void setApprovalCaption(QAction* action, bool approved, int approvedImage, int openImage);
    QListWidgetItem* selectedPicture() const;
    QListWidgetItem* selectPictureRow(const QString& emptyText, const QString& noneText);
    void reopen(int pane);
    // The current contract's key as its records carry it; null without a current contract.
    QVariant currentKey() const;

    RecordSet* contracts_ = nullptr;
    QMetaObject::Connection contractsScroll_;
    static constexpr int kPanes = RecordKinds::kPaneCount;
    RecordSet* queries_[kPanes] = {};
    DBGridEh* grids_[kPanes] = {};
    QPlainTextEdit* memos_[kPanes] = {};
    QVariant memoId_[kPanes];        // F_ID of the record each memo shows
    bool memoDirty_[kPanes] = {};
    bool showingMemo_ = false;
    QStringList pictureErrors_;
};
