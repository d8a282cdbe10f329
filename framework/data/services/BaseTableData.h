#pragma once
// Base-table rows fetched from the application server and kept, one dataset per
// code table, in a process-wide store. Forms reach the routine by name through
// TVQMethodRegist ("R7PublicFun_GetBaseTableData"); the data-module routine is
// registered before this one, and the first registration of a name wins.
//
// Used on the GUI thread only; the store has no lock.

#include "platform/db/DataSet.h"

#include <QString>
#include <map>
#include <memory>

namespace orvia {

// Datasets stored under a text key; the store owns them.
class DataSetCache {
public:
    static TDataSet* Find(const QString& Key);
    // Stores the dataset (taking it over). An older, different dataset under the
    // key is freed when Replace is true; otherwise the new one is freed and the
    // old one kept.
    static void Put(const QString& Key, std::unique_ptr<TDataSet> Dataset, bool Replace);
    static void Remove(const QString& Key);
    static void Clear();

private:
    static std::map<QString, std::unique_ptr<TDataSet>>& store();
};

TDataSet* GetCachedCodeDataSet(const QString& Code);
void PutCachedCodeDataSet(const QString& Code, std::unique_ptr<TDataSet> Dataset);

// The rows of a base table: cached per code; a request for IDs missing from the
// cached dataset appends the fetched rows to it. The caller never frees the
// result. SOAP errors reach the caller as raised.
TDataSet* GetBaseTableDataBySoap(const QString& code, const QString& IDs, bool Refresh);

using BaseTableDataRoutine = TDataSet*(const QString&, const QString&, bool);
inline constexpr char16_t BaseTableDataRoutineName[] = u"R7PublicFun_GetBaseTableData";

// Called at start-up after the data module has registered its own routine.
void registerBaseTableDataBySoap();

} // namespace orvia
