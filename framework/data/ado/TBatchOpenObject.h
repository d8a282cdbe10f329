#pragma once
// Opening several datasets of one connection with one "BatchDataSet.Open"
// request: a form adds its datasets to the list and opens them all at once.

#include <QString>
#include <utility>
#include <vector>

namespace orvia {

class TDataSet;

class TBatchOpenObject {
public:
    // Mode 0 opens for the rows; another mode only executes a stored procedure.
    void AddDataSet(TDataSet& dataSet, int openMode = 0) { m_entries.emplace_back(&dataSet, openMode); }
    // Opens every dataset of the list (when there are any) and empties the list
    // whether that succeeds or not.
    void OpenAll();
    int Count() const { return int(m_entries.size()); }
    void Clear() { m_entries.clear(); }

private:
    std::vector<std::pair<TDataSet*, int>> m_entries;
};

// The list of the process.
TBatchOpenObject& GetBatchOpenObject();

// Checks the whole list first (only ADO datasets, queries, stored procedures
// and client datasets over an ADO dataset; all on one connection), then opens
// them with one request.
void RemoteBatchOpen(const std::vector<std::pair<TDataSet*, int>>& entries);

} // namespace orvia
