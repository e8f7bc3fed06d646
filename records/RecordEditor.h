#pragma once

#include "app/widgets/DBNavigator.h"
#include "platform/db/SqlBuilder.h"
#include "records/RecordKind.h"

#include <QDialog>
#include <functional>

class ContractBlock;
class FieldBoxes;
class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;
class RecordSet;

// The editor of every record kind, opened from a contract's detail pane or from the
// kind's manager. Its boxes come from the kind's fields; it has the modes (0 new,
// 1 change), the bottom bar with "连续新增", the navigator, "确定" and "取消", the save
// in one transaction with rollback and message, reopening and positioning the list, and
// the keys. The record changed is the one the boxes were loaded from (the list's
// current row then).
//
// From the pane the contract is fixed and its summary stands beside the boxes; the list
// is the pane's query. From the manager the contract is chosen with the contract picker
// and shown read-only in the contract block; a change may move the record to another
// contract; the list is the manager's.
class RecordEditor : public QDialog {
    Q_OBJECT
public:
    enum Mode { NewMode = 0, ChangeMode = 1 };
    enum Place { Pane, Manager };

    RecordEditor(const RecordKind& kind, Place place, RecordSet* list, QWidget* parent = nullptr);
    ~RecordEditor() override;

    // From the pane: the contract's key (new records belong to it) and its summary.
    void setContract(int key, const QString& summary);

    // SetEditMode, LoadRecordFields, then shows the editor modally; its result.
    int EditRecord(int mode);
    // The caption, and which of "连续新增" (new) and the navigator (change) shows.
    void SetEditMode(int mode);
    // Empty boxes for a new record; the current row of the list in change mode.
    void LoadRecordFields(int mode);
    void FormShow();
    void Button1Click();   // "确定": save
    void Button2Click();   // "取消"
    // The contract block's button: the contract picker, its choice into the block.
    void cbeHTcodeButtonClick();

    const RecordKind& kind() const { return kind_; }
    Place place() const { return place_; }
    int editMode() const { return mode_; }
    // F_ID of the record in the boxes; 0 for a new one.
    qint64 loadedId() const { return loadedId_; }
    RecordSet* list() const { return list_; }
    FieldBoxes* boxes() const { return boxes_; }
    // A box by its object name ("ceYSprice").
    template <typename Box>
    Box* box(const QString& name) const { return findChild<Box*>(name); }
    // Where a kind's hook adds boxes of its own, below the fields' boxes.
    QVBoxLayout* recordArea() const { return recordArea_; }
    // The kind's hooks (its own, or those its editor part lists).
    const RecordHooks& hooks() const { return hooks_; }

    // The record's contract: the pane's, or the one picked; -1 while none has been
    // picked for a new record.
    int CurCltID = -1;
    // Called after a save that also changed the record's contract (committed), before the
    // editor's list is reopened: whoever shows contracts reads them again.
    std::function<void()> contractWritten;

    QCheckBox* CheckBox1;       // "连续新增"
    DBNavigator* DBNavigator1;
    QPushButton* Button1;       // "确定"
    QPushButton* Button2;       // "取消"
    QPlainTextEdit* Memo2 = nullptr;       // pane: the contract summary, read-only
    ContractBlock* gbContract = nullptr;   // manager: the contract
    QGroupBox* gbRecord = nullptr;         // manager: the record boxes

protected:
    void showEvent(QShowEvent* event) override;

private:
    const RecordEditorSpec& spec() const;
    void buildPane();
    void buildManager();
    QWidget* startField() const;
    bool checkFields();
    QList<ColumnValue> writtenValues(int mode) const;
    bool confirmSave(int mode, qint64 id);
    SqlBuilder saveStatement(int mode, qint64 id) const;
    void reopenList(int mode, qint64 id);
    void navigated();

    const RecordKind& kind_;
    const RecordHooks& hooks_;
    Place place_;
    RecordSet* list_;
    int mode_ = NewMode;
    qint64 loadedId_ = 0;   // F_ID of the record in the boxes, 0 for a new one
    QString summary_;
    FieldBoxes* boxes_;
    QVBoxLayout* body_;
    QVBoxLayout* recordArea_;
};

// Opens the editor of the kind of a detail pane (1..6) for the pane's contract (its key
// and summary), over the pane's query; false when the pane has no kind of its own.
// contractWritten is called when a save also changed the contract.
bool EditPaneRecord(int pane, int mode, RecordSet* paneList, int contractKey, const QString& contractSummary,
                    QWidget* parent = nullptr, const std::function<void()>& contractWritten = {});
