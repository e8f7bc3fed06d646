#pragma once

#include "records/ReceiptBoxes.h"
#include "records/RecordEditor.h"

// "合同收(付)款记录": a money line of the current contract, opened from the main window's
// receipts pane (add and change). The pane's query is the editor's list; new lines
// belong to the contract given.
class TfrmShouKuanEdit : public RecordPaneEditor, public ReceiptBoxes {
    Q_OBJECT
public:
    // receipts: the pane's query (the lines of the contract); contractKey: the current
    // contract's F_cltID; contractSummary: its summary text (ContractSummaryText).
    TfrmShouKuanEdit(RecordSet* receipts, int contractKey, const QString& contractSummary, QWidget* parent = nullptr);

protected:
    QString modeCaption(int mode) const override;
    void clearFields() override;
    void loadFields(const RecordSet& row) override;
    SqlBuilder saveStatement(int mode, qint64 id) override;
    QWidget* firstField() const override;
    void kindShow() override;
};
