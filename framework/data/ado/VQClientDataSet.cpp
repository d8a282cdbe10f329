#include "framework/data/ado/VQClientDataSet.h"
#include "framework/data/ado/TCustomADODataSet.h"

#include "platform/core/Exceptions.h"

namespace orvia {

namespace {

// Removes every ";" left inside the items and joins them with ";". Brackets
// around a name go too, as they do from the index's field list.
QString joinItems(const QStringList& items)
{
    QStringList out;
    for (QString item : items)
        out << item.remove(u';').remove(u'[').remove(u']');
    return out.join(u';');
}

} // namespace

void TVQClientDataSet::SetSort(const QString& text)
{
    m_sort = text;
    if (FindIndex(SortIndexName))
        DeleteIndex(SortIndexName);
    if (text.isEmpty())
        return;
    QStringList descending, ascending;
    for (const QString& item : QString(text).replace(u' ', u';').split(u',')) {
        if (item.contains(QLatin1String(";DESC")))
            descending << QString(item).remove(QLatin1String(";DESC"));
        else
            ascending << QString(item).remove(QLatin1String(";ASC"));
    }
    QString all = QString(text)
                      .replace(u',', u';')
                      .remove(QLatin1String(" DESC"))
                      .remove(QLatin1String(" ASC"))
                      .remove(u'[')
                      .remove(u']');
    AddIndex(SortIndexName, all, joinItems(descending), joinItems(ascending));
    try {
        SetIndexName(SortIndexName);
    } catch (...) {
        DeleteIndex(SortIndexName);
        throw;
    }
    if (!Active())
        return;
    auto quiet = AfterScroll.suspend();
    DisableControls();
    try {
        First();
    } catch (...) {
        EnableControls();
        throw;
    }
    EnableControls();
}

bool TVQClientDataSet::BookmarkValid(const TBookmark& bm) const
{
    return bm && TClientDataSet::BookmarkValid(bm);
}

void TVQClientDataSet::GotoBookmark(const TBookmark& bm)
{
    if (BookmarkValid(bm))
        TClientDataSet::GotoBookmark(bm);
}

int TVQClientDataSet::RecordCount() const
{
    if (Provider() && Provider()->DataSet() && Provider()->DataSet()->Active())
        return Provider()->DataSet()->RecordCount();
    return TClientDataSet::RecordCount();
}

TADODataSet* TVQClientDataSet::providerDataSet() const
{
    return Provider() ? dynamic_cast<TADODataSet*>(Provider()->DataSet()) : nullptr;
}

TADOConnection* TVQClientDataSet::Connection() const
{
    const TADODataSet* ds = providerDataSet();
    return ds ? ds->Connection() : nullptr;
}

void TVQClientDataSet::SetConnection(TADOConnection* connection)
{
    if (TADODataSet* ds = providerDataSet()) ds->SetConnection(connection);
}

QString TVQClientDataSet::ConnectionString() const
{
    const TADOConnection* connection = Connection();
    return connection ? connection->ConnectionString() : QString();
}

void TVQClientDataSet::SetConnectionString(const QString& text)
{
    TADOConnection* connection = Connection();
    if (connection && connection->ConnectionString() != text) connection->SetConnectionString(text);
}

int TVQClientDataSet::CacheSize() const
{
    const TADODataSet* ds = providerDataSet();
    return ds ? ds->CacheSize : 0;
}

void TVQClientDataSet::SetCacheSize(int size)
{
    if (TADODataSet* ds = providerDataSet()) ds->CacheSize = size;
}

void TVQClientDataSet::Reopen() noexcept
{
    try {
        Close();
    } catch (...) {
    }
    try {
        Open();
    } catch (...) {
    }
}

void TVQClientDataSet::MakeWritable()
{
    for (int i = 0; i < FieldCount(); ++i)
        Fields(i).SetReadOnly(false);
    for (auto& d : FieldDefs())
        d.ReadOnly = false;
}

void TVQClientDataSet::CopyToDataSet(TDataSet& target)
{
    if (auto* client = dynamic_cast<TClientDataSet*>(&target)) {
        CheckActive();
        client->SetData(*GetRecordset());
        return;
    }
    TDataSet* source = Provider() ? Provider()->DataSet() : nullptr;
    if (source && source->Active()) {
        target.Clone(*source, ltUnspecified);
        return;
    }
    if (auto* ado = dynamic_cast<TCustomADODataSet*>(&target); ado && Connection()) ado->SetConnection(Connection());
    TClientDataSet::CopyToDataSet(target);
}

void TVQClientDataSet::DoBeforeClose()
{
    TClientDataSet::DoBeforeClose();
    // The sort index belongs to the open data; the sort text stays.
    ClearIndexDefs();
}

} // namespace orvia
