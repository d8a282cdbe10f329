#include "framework/data/services/BaseTableData.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/services/PublicInterface.h"
#include "framework/forms/TVQMethodRegist.h"

namespace orvia {

namespace {

QString codeKey(const QString& code) { return QStringLiteral("VQ$CODE$TDATASET$") + code; }

// A fetch for given IDs is not cached; its dataset stays valid until the next
// such fetch for the same code.
std::map<QString, std::unique_ptr<TDataSet>>& uncachedFetches()
{
    static std::map<QString, std::unique_ptr<TDataSet>> held;
    return held;
}

// Loads the server's rows into `target` (replacing its content).
void fetchInto(TDataSet& target, const QString& code, const QString& IDs)
{
    const QByteArray rows = GetAppServerInterface()->GetBaseTableData(appServerValiCode(), code, IDs);
    target.LoadFromBytes(rows);
}

void appendRows(TDataSet& cached, TDataSet& rows)
{
    for (rows.First(); !rows.Eof(); rows.Next()) {
        cached.Append();
        for (int i = 0; i < rows.FieldCount(); ++i) {
            const TField& source = rows.Fields(i);
            TField* target = cached.FindField(source.FieldName());
            if (!target) continue;
            const bool readOnly = target->ReadOnly();
            target->SetReadOnly(false);
            try {
                target->SetValue(source.Value());
            } catch (...) {
                target->SetReadOnly(readOnly);
                throw;
            }
            target->SetReadOnly(readOnly);
        }
    }
    if (cached.State() == dsInsert || cached.State() == dsEdit) cached.Post();
}

} // namespace

std::map<QString, std::unique_ptr<TDataSet>>& DataSetCache::store()
{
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
    auto& slot = store()[Key];
    if (slot == Dataset) return;
    if (!slot || Replace) slot = std::move(Dataset);
}

void DataSetCache::Remove(const QString& Key) { store().erase(Key); }

void DataSetCache::Clear()
{
    store().clear();
    uncachedFetches().clear();
}

TDataSet* GetCachedCodeDataSet(const QString& Code) { return DataSetCache::Find(codeKey(Code)); }

void PutCachedCodeDataSet(const QString& Code, std::unique_ptr<TDataSet> Dataset)
{
    DataSetCache::Put(codeKey(Code), std::move(Dataset), true);
}

TDataSet* GetBaseTableDataBySoap(const QString& code, const QString& IDs, bool Refresh)
{
    TDataSet* cached = GetCachedCodeDataSet(code);
    if (Refresh) {
        if (cached) {
            fetchInto(*cached, code, IDs);
            return cached;
        }
        auto fresh = std::make_unique<TADODataSet>();
        fetchInto(*fresh, code, IDs);
        TDataSet* result = fresh.get();
        PutCachedCodeDataSet(code, std::move(fresh));
        return result;
    }
    if (!cached) {
        auto fresh = std::make_unique<TADODataSet>();
        fetchInto(*fresh, code, IDs);
        TDataSet* result = fresh.get();
        if (IDs.isEmpty())
            PutCachedCodeDataSet(code, std::move(fresh));
        else
            uncachedFetches()[code] = std::move(fresh);
        return result;
    }
    if (IDs.isEmpty()) return cached;
    // The whole IDs text is looked up as one ID value.
    if (cached->Locate(QStringLiteral("ID"), Variant(IDs))) return cached;
    TADODataSet fetched;
    fetchInto(fetched, code, IDs);
    appendRows(*cached, fetched);
    return cached;
}

void registerBaseTableDataBySoap()
{
    TVQMethodRegist::RegisterMethod<BaseTableDataRoutine>(QString::fromUtf16(BaseTableDataRoutineName),
                                                          GetBaseTableDataBySoap);
}

} // namespace orvia
