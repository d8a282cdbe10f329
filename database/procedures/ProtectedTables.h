#pragma once
// The tables a client may not write with its own SQL: the operators and their
// password verifiers (which it may not even read), the data server's answers of
// done requests (nor these, as they hold other clients' results), rights and restrictions,
// logs, numbering counters, the approval steps, their approvers and log (also
// the older engine's approval orders and answers), and the stock ledger. They are written only through the account set's procedures.

#include <QSet>
#include <QString>

namespace orvia::procedures {

// "dbo.TAQ001", "[TAQ001]" and "TAQ001" all give "taq001".
QString bareTableName(const QString& table);

// Lower-case names.
const QSet<QString>& secretTables();
const QSet<QString>& procedureOnlyTables();

bool isSecretTable(const QString& table);
bool isProcedureOnlyTable(const QString& table);

} // namespace orvia::procedures
