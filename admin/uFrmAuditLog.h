#pragma once

#include "admin/AuditLogQuery.h"
#include "app/ListWindow.h"

class CheckDateEdit;
class QComboBox;
class QLineEdit;

// 操作日志: who inserted, changed or deleted which contract, record or client, and when,
// filtered by date, operator, table and a text; printed and exported as every list is.
class TFrmAuditLog : public ListWindow {
    Q_OBJECT
public:
    explicit TFrmAuditLog(QWidget* parent = nullptr);

    // The filters as they stand.
    AuditLogQuery::Filter filter() const;
    // "memoDate": the dates of the filters as a line; "sCurKHname": the organisation.
    QVariant GetReportValue(const QString& name) const override;

    CheckDateEdit* dtpFromDate;
    CheckDateEdit* dtpToDate;
    QComboBox* cbbOperator;
    QComboBox* cbbTable;
    QLineEdit* edtText;

protected:
    void openList() override;
    void prepare() override;

private:
    void fillOperators();
};
