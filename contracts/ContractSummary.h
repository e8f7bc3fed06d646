#pragma once

#include <QString>

class RecordSet;

// The summary of the current contract that the detail-pane editors show beside their
// boxes: an empty first line, then "  合同编号:" and the number, name, type, salesperson,
// signing date, amount, currency, begin and end dates (only when set), both parties
// and the status, one per line. Empty when the list has no current row.
QString ContractSummaryText(const RecordSet& contracts);
