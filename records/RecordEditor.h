#pragma once

#include "app/widgets/DBNavigator.h"
#include "platform/db/SqlBuilder.h"

#include <QDialog>

class Database;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;
class RecordSet;

// A box that only shows a value (the contract block, the operator, the summary):
// read-only, passed by the keyboard, drawn on the window's colour so it does not
// invite typing.
void ShowOnly(QWidget* box);

// What every record editor shares: the modes (0 new, 1 change), the bottom bar with
// "连续新增", the navigator, "确定" and "取消", the save in one transaction with
// rollback and message, reopening and positioning the list, and the keys. The record
// being changed is always the current row of the editor's list. A kind adds its boxes
// (body()) and answers the virtual functions below.
class RecordEditor : public QDialog {
    Q_OBJECT
public:
    RecordEditor(RecordSet* list, QWidget* parent = nullptr);
    ~RecordEditor() override;

    enum Mode { NewMode = 0, ChangeMode = 1 };

    // SetEditMode, LoadRecordFields, then shows the editor modally; its result.
    int EditRecord(int mode);
    // The caption, and which of "连续新增" (new) and the navigator (change) shows.
    void SetEditMode(int mode);
    // Empty boxes for a new record; the current row of the list in change mode.
    void LoadRecordFields(int mode);
    void FormShow();
    void Button1Click();   // "确定": save
    void Button2Click();   // "取消"
    int editMode() const { return mode_; }
    RecordSet* list() const { return list_; }

    QCheckBox* CheckBox1;       // "连续新增"
    DBNavigator* DBNavigator1;
    QPushButton* Button1;       // "确定"
    QPushButton* Button2;       // "取消"

protected:
    // The window caption of a mode.
    virtual QString modeCaption(int mode) const = 0;
    // The boxes of a new record; of the list's current row.
    virtual void clearFields() = 0;
    virtual void loadFields(const RecordSet& row) = 0;
    // Checks before anything is written; false stops the save (after its own message).
    virtual bool checkFields() { return true; }
    // The insert (mode 0) or the update of record id (mode 1). May throw DbError.
    virtual SqlBuilder saveStatement(int mode, qint64 id) = 0;
    // Writes the record inside the transaction; the key of the record written. A kind
    // that writes more than its own row overrides it.
    virtual qint64 writeRecord(Database& db, int mode, qint64 id);
    // Positions the reopened list: the record written, else (a new record the list's
    // filters leave out) the last row.
    virtual void positionList(int mode, qint64 id);
    // The box that takes the focus for the next new record ("连续新增").
    virtual QWidget* firstField() const = 0;
    // The box that takes the focus when the editor opens.
    virtual QWidget* startField() const { return firstField(); }
    // What the kind does when the editor is shown, after the shared part.
    virtual void kindShow() {}
    // After every loading of the boxes, in either mode.
    virtual void fieldsLoaded() {}
    // After a successful save and the list's reopening (a kind that also changed the
    // contract reopens the contract list here).
    virtual void afterSave(int /*mode*/, qint64 /*id*/) {}

    // Whether showing the editor sets the input methods of its boxes.
    bool imeOnShow = true;

    // The kind's boxes go here, above the bottom bar.
    QVBoxLayout* body() const { return body_; }

    void showEvent(QShowEvent* event) override;

private:
    void reopenList(int mode, qint64 id);
    void navigated();

    RecordSet* list_;
    int mode_ = NewMode;
    qint64 loadedId_ = 0;   // F_ID of the record in the boxes, 0 for a new one
    QVBoxLayout* body_;
};

// The editor opened from a contract's detail pane: the contract is fixed, its summary
// stands beside the boxes, the list is the pane's query.
class RecordPaneEditor : public RecordEditor {
    Q_OBJECT
public:
    RecordPaneEditor(RecordSet* paneList, int contractKey, const QString& contractSummary, QWidget* parent = nullptr);

    int contractKey() const { return contractKey_; }

    QPlainTextEdit* Memo2;   // the contract summary, read-only

protected:
    // The kind's record boxes, beside the summary.
    QVBoxLayout* recordArea() const { return recordArea_; }
    void fieldsLoaded() override;

private:
    int contractKey_;
    QString summary_;
    QVBoxLayout* recordArea_;
};
