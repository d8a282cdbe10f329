#pragma once
// Where the records of a kind are named: the (table, column) pairs of the
// account set that hold a key of the kind, each with the caption a refused
// delete shows. Later modules add their rows; a table the account set lacks
// is skipped.

#include <QString>
#include <vector>

namespace orvia::procedures {

struct RecordUse {
    const char* kind;    // the kind of the record ("TAF066": a department)
    const char* table;   // a table that names such records
    const char* column;  // its column holding the key
    const char* caption; // what the table holds, as the refusal names it
};

const std::vector<RecordUse>& recordUses();

// The caption of the first table of the account set that names the record of
// the kind by its key; empty when none does.
class ProcSql;
QString findRecordUse(ProcSql& sql, const QString& kind, const QString& key);

} // namespace orvia::procedures
