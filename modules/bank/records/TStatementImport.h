#pragma once
// "从网银文件导入": a statement file's transactions for the bank records of
// the company accounts their numbers name. `Plan` reads the file and keeps
// the transactions not recorded before (equal lines of the file all kept),
// to be looked over; `Save` records those kept, each account's in one
// transaction (the server checks again, so a second client's import of the
// same file adds nothing twice). Lines not read, and accounts no company
// account carries, are named in the faults.

#include "modules/bank/records/StatementFile.h"

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::bank {

struct PendingTransaction {
    QString accountNo; // the company account's code
    StatementTransaction transaction;
};

struct StatementImportPlan {
    std::vector<PendingTransaction> transactions; // in file order
    QStringList faults;
};

struct StatementImportResult {
    int added = 0;
    QStringList faults;
};

class TStatementImport {
public:
    explicit TStatementImport(TADOConnection& connection) : m_connection(connection) {}
    StatementImportPlan Plan(const QByteArray& gbk, const QDate& fileDate);
    // The number of transactions recorded.
    int Save(const std::vector<PendingTransaction>& transactions);
    // Plan and Save at once.
    StatementImportResult Import(const QByteArray& gbk, const QDate& fileDate);

private:
    TADOConnection& m_connection;
};

} // namespace orvia::modules::bank
