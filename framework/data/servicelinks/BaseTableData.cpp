#include "framework/data/servicelinks/BaseTableData.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/servicelinks/PublicInterface.h"
#include "framework/registry/TVQMethodRegist.h"

namespace orvia {

namespace {


// Loads the server's rows into `target` (replacing its content).
void fetchInto(TDataSet& target, const QString& code, const QString& IDs)
{
    const QByteArray rows = GetAppServerInterface()->GetBaseTableData(appServerValiCode(), code, IDs);
    target.LoadFromBytes(rows);
}

// A fetch for given IDs is not cached as the code's dataset; it is kept under
// a key of its own for the code and the IDs. A caller may still hold what an
// earlier fetch answered, so a later fetch never frees it: the same IDs load
// again into the same dataset, other IDs get a dataset of their own.
TDataSet* fetchUncached(const QString& code, const QString& IDs)
{
    const QString key = QStringLiteral("VQ$CODE$TDATASET$IDS$") + code + u'$' + IDs;
    if (TDataSet* kept = DataSetCache::Find(key)) {
        fetchInto(*kept, code, IDs);
        return kept;
    }
    auto fresh = std::make_unique<TADODataSet>();
    fetchInto(*fresh, code, IDs);
    TDataSet* result = fresh.get();
    DataSetCache::Put(key, std::move(fresh), true);
    return result;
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
        if (!IDs.isEmpty()) return fetchUncached(code, IDs);
        auto fresh = std::make_unique<TADODataSet>();
        fetchInto(*fresh, code, IDs);
        TDataSet* result = fresh.get();
        PutCachedCodeDataSet(code, std::move(fresh));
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

void registerBaseTableDataRoutines()
{
    registerBaseTableDataOfDataModule();
    registerBaseTableDataBySoap();
}

} // namespace orvia
