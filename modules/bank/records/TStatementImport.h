#pragma once
// "从网银文件导入": a statement file's transactions added to the bank
// records of the company accounts their numbers name, each transaction not
// recorded before once (equal lines of the file are all added). Lines not
// read, and accounts no company account carries, are named in the result.

#include "modules/bank/records/StatementFile.h"

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::bank {

struct StatementImportResult {
    int added = 0;
    QStringList faults;
};

class TStatementImport {
public:
    explicit TStatementImport(TADOConnection& connection) : m_connection(connection) {}
    StatementImportResult Import(const QByteArray& gbk, const QDate& fileDate);

private:
    TADOConnection& m_connection;
};

} // namespace orvia::modules::bank
