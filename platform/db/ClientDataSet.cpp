/*
 * Fills a client dataset from a provider's copied rows or from a data packet, and turns named
 * index definitions into the sort keys of TDataSet. Opening runs OpenCursor for the rows and then
 * DoAfterOpen, which applies the chosen index. The definitions and m_indexName outlive a close, so
 * an index can be chosen beforehand. Rows are copied on the way in and out, so the two sides do
 * not share edits.
 */
#include "platform/db/ClientDataSet.h"

#include "platform/core/Exceptions.h"

namespace orvia {

std::shared_ptr<Recordset> TDataSetProvider::GetRecords(const QString&)
{
    if (!m_dataSet)
        throw EDatabaseError(QStringLiteral("提供者“%1”没有数据集").arg(m_name));
    if (!m_dataSet->Active())
        m_dataSet->Open();
    // Posts or cancels an edit under way in the source, so its buffer is settled before the copy.
    m_dataSet->CheckBrowseMode();
    auto rs = m_dataSet->GetRecordset()->copy();
    rs->CancelBatch(); // the provider's rows as they were read, not its pending edits
    return rs;
}

std::shared_ptr<Recordset> TClientDataSet::OpenCursor()
{
    // A recordset handed over by OpenOnRecordset goes before the provider, so SetData also works
    // on a dataset that has one.
    if (m_provider && !hasPendingOpen())
        return m_provider->GetRecords(m_commandText);
    return TDataSet::OpenCursor();
}

void TClientDataSet::DoAfterOpen()
{
    // Skipped without an index, because applyIndex would then replace the sort taken from the sort
    // text with no keys.
    if (!m_indexName.isEmpty()) {
        try {
            applyIndex();
        } catch (...) {
            m_indexName.clear(); // an index on fields the new rows lack
            throw;
        }
    }
    TDataSet::DoAfterOpen();
}

std::shared_ptr<Recordset> TClientDataSet::Data() const
{
    CheckActive();
    return GetRecordset()->copy();
}

void TClientDataSet::SetData(const Recordset& packet) { OpenOnRecordset(packet.copy()); }

void TClientDataSet::EmptyDataSet()
{
    CheckActive();
    // Drops an open edit first, so no buffer is left for a row that is gone.
    Cancel();
    GetRecordset()->clear();
}

void TClientDataSet::AddIndex(const QString& name, const QString& fields, const QString& descFields,
                              const QString& caseInsFields)
{
    if (FindIndex(name))
        DatabaseError(QStringLiteral("索引“%1”已经存在").arg(name));
    // A closed dataset may not have its fields yet; their names are then checked when the index is
    // applied.
    if (Active())
        for (const QString& list : {fields, descFields, caseInsFields})
            GetFieldList(list); // raises for a field the dataset lacks
    m_indexDefs.push_back(TIndexDef{name, fields, descFields, caseInsFields});
}

void TClientDataSet::DeleteIndex(const QString& name)
{
    for (auto it = m_indexDefs.begin(); it != m_indexDefs.end(); ++it)
        if (it->Name.compare(name, Qt::CaseInsensitive) == 0) {
            m_indexDefs.erase(it);
            if (m_indexName.compare(name, Qt::CaseInsensitive) == 0) {
                m_indexName.clear();
                applyIndex();
            }
            return;
        }
    DatabaseError(QStringLiteral("索引“%1”没有找到").arg(name));
}

// The pointer goes into m_indexDefs and is good until that list changes.
const TIndexDef* TClientDataSet::FindIndex(const QString& name) const
{
    for (const auto& d : m_indexDefs)
        if (d.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

void TClientDataSet::ClearIndexDefs()
{
    m_indexDefs.clear();
    m_indexName.clear();
    applyIndex();
}

void TClientDataSet::SetIndexName(const QString& name)
{
    if (!name.isEmpty() && !FindIndex(name))
        DatabaseError(QStringLiteral("索引“%1”没有找到").arg(name));
    m_indexName = name;
    applyIndex();
}

// Keys follow the order of Fields: "A;B" with DescFields "B" sorts by A ascending, then B
// descending. No index gives no keys, which restores the loaded order.
void TClientDataSet::applyIndex()
{
    if (!Active())
        return;
    std::vector<SortKey> keys;
    if (const TIndexDef* d = m_indexName.isEmpty() ? nullptr : FindIndex(m_indexName)) {
        auto inList = [this](const TField* f, const QString& list) {
            for (TField* g : GetFieldList(list))
                if (g == f)
                    return true;
            return false;
        };
        for (TField* f : GetFieldList(d->Fields)) {
            // A sort key is a recordset column, and calculated fields have none.
            if (f->FieldKind() != fkData)
                DatabaseError(QStringLiteral("字段“%1”不能用于索引").arg(f->FieldName()));
            SortKey k;
            k.column = GetRecordset()->columnIndex(f->FieldName());
            k.descending = inList(f, d->DescFields);
            k.caseInsensitive = inList(f, d->CaseInsFields);
            keys.push_back(k);
        }
    }
    SetSortKeys(std::move(keys));
}

} // namespace orvia
