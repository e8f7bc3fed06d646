#pragma once

// The registers the statistics suites read.
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace StatFixtures {

inline const int kYear = QDate::currentDate().year();

void addContract(Database& db, int cltId, const QString& code, const QString& name, const QString& type,
                 const QString& emp, const QString& dept, const QString& status, const QString& client1,
                 const QString& client2, int direction, int archived, const QString& date, const QVariant& total,
                 const QString& unit);
void addReceipt(Database& db, const QVariant& cltId, const QString& id, const QString& date, const QVariant& ys,
                const QVariant& sk, const QVariant& kp);

// Four contracts (HT-001, HT-002, HT-003, HX-004) with lines R1..R5, a line R6 of a
// contract that is gone, execution records Z1..Z3, reminders T1..T4 and changes B1..B4
// (B4 of a contract that is gone); names and texts hold "%" and "_", 工程队 is not below
// 工程.
void seedLists(Database& db);

// Contracts for the summaries: the worked example (S-01: 10000, received 3000 and 2000,
// invoiced 4000), two more contracts between the same parties in the same currency, one
// of them payable, another currency, a contract without an amount but with a line, two
// contracts alike in every listed column, lines without amounts, lines of contracts
// that are gone or never were.
void seedSummaries(Database& db);

}  // namespace StatFixtures
