#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <functional>

// A made-up but believable contract register: clients, contracts and their records.
// The same options give the same rows on every engine, so demo databases and
// benchmark databases can be rebuilt and compared.
namespace DemoData {

struct Options {
    int contracts = 300;
    int receiptsPerContract = 3;   // average; the benchmarks use 10
    bool otherRecords = true;      // execution, change, reminder and attachment rows
    QDate today = QDate::currentDate();
    quint32 seed = 20241212;
    int yearsBack = 5;             // signing dates spread over this many years before today
};

struct Summary {
    int clients = 0;
    int contracts = 0;
    int receipts = 0;
    int otherRecords = 0;
};

// Adds clients, contracts and their records to an installed database (schema and
// starter rows present). Runs in transactions of a few thousand rows; on failure the
// open transaction is rolled back and DbError thrown (rows committed before stay).
// progress(done, total) counts clients and contracts.
Summary install(Database& db, const Options& options, const std::function<void(int, int)>& progress = {});

}  // namespace DemoData
