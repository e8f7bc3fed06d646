#pragma once

#include "records/ReceiptBoxes.h"
#include "records/RecordManagerEditor.h"

// "合同收付款项": a money line opened from the receipts manager; its contract is picked
// and may be changed, which moves the line to the other contract.
class TfrmShouKuanEdit1 : public RecordManagerEditor, public ReceiptBoxes {
    Q_OBJECT
public:
    // list: the manager's list, whose current row is the line changed.
    explicit TfrmShouKuanEdit1(RecordSet* list, QWidget* parent = nullptr);

protected:
    QString modeCaption(int mode) const override;
    void clearFields() override;
    void loadFields(const RecordSet& row) override;
    SqlBuilder saveStatement(int mode, qint64 id) override;
    QWidget* firstField() const override;
    QWidget* startField() const override;
};
