/*
 * Keeps datasets in one map for the whole process, each owned by its slot, so the pointers Find
 * hands out last only until their entry is replaced, removed or cleared.
 */
#include "framework/data/datamodules/DataSetCache.h"

namespace orvia {

namespace {

QString codeKey(const QString& code) { return QStringLiteral("VQ$CODE$TDATASET$") + code; }

} // namespace

std::map<QString, std::unique_ptr<TDataSet>>& DataSetCache::store()
{
    // Built on the first call, so no order of static initialisation matters.
    static std::map<QString, std::unique_ptr<TDataSet>> datasets;
    return datasets;
}

TDataSet* DataSetCache::Find(const QString& Key)
{
    auto it = store().find(Key);
    return it == store().end() ? nullptr : it->second.get();
}

void DataSetCache::Put(const QString& Key, std::unique_ptr<TDataSet> Dataset, bool Replace)
{
    if (!Dataset) return;
    // A new key gets an empty slot here, which takes the dataset whatever Replace says.
    auto& slot = store()[Key];
    // Handed the dataset it already keeps: ownership stays with the slot.
    if (slot == Dataset) {
        (void)Dataset.release();
        return;
    }
    if (!slot || Replace) slot = std::move(Dataset);
}

void DataSetCache::Remove(const QString& Key) { store().erase(Key); }

void DataSetCache::Clear() { store().clear(); }

TDataSet* GetCachedCodeDataSet(const QString& Code) { return DataSetCache::Find(codeKey(Code)); }

void PutCachedCodeDataSet(const QString& Code, std::unique_ptr<TDataSet> Dataset)
{
    // Replaces, so a pointer fetched earlier for this code must not be used after a different
    // dataset is put.
    DataSetCache::Put(codeKey(Code), std::move(Dataset), true);
}

} // namespace orvia
