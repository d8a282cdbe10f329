#pragma once
// The process-wide store of datasets under text keys, beside the code-table
// dispatcher: the application-server routine for base tables keeps its
// datasets here, one per code table under the key of GetCachedCodeDataSet.
// The store owns what it holds. Used on the GUI thread only; no lock.

#include "platform/db/DataSet.h"

#include <QString>
#include <map>
#include <memory>

namespace orvia {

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

// The dataset of a code table under "VQ$CODE$TDATASET$" followed by the code.
TDataSet* GetCachedCodeDataSet(const QString& Code);
void PutCachedCodeDataSet(const QString& Code, std::unique_ptr<TDataSet> Dataset);

} // namespace orvia
