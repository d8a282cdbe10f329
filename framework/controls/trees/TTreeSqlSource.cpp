/*
 * Supplies trees with rows read by SQL and remembers the last text, so that an unchanged text is
 * not loaded again. Open picks the placeholder, the dispatcher's dataset or the own one, and
 * m_current points at that choice. The Set functions ask Shows first and pass the result of Open
 * to the tree, while TreeReader works apart from this state.
 */
#include "framework/controls/trees/TTreeSqlSource.h"

#include "framework/data/datamodules/TCodeTableDispatch.h"
#include "platform/ui/tree/VQDBTreeView.h"
#include "platform/ui/tree/VQLookUpTreeView.h"
#include "platform/ui/tree/VQTreeView.h"

namespace orvia {

TTreeSqlSource::TTreeSqlSource(QObject* owner) : QObject(owner)
{
    // The placeholder has the columns a tree reads but no rows, so loading from it empties the
    // tree.
    for (const char* f : {"id", "pid", "name", "nopath"}) m_empty.FieldDefs().Add(QString::fromLatin1(f), ftString, 20);
    m_empty.CreateDataSet();
}

TDataSet& TTreeSqlSource::Open(const QString& sql)
{
    m_sql = sql;
    m_current = &m_empty;
    if (sql.trimmed().isEmpty() || !Connection) return *m_current;
    if (CodeTableDispatch)
        if (TCustomADODataSet* shared = CodeTableDispatch->GetCodeDataSet(sql, true, true)) {
            shared->Close();
            shared->Open();
            m_current = shared;
            return *m_current;
        }
    m_own.Close();
    m_own.SetConnection(Connection);
    m_own.SetCommandText(sql);
    m_own.Open();
    m_current = &m_own;
    return *m_current;
}

// m_current is null until the first Open, so even an empty first text is loaded. The comparison is
// exact, including case and spaces.
bool TTreeSqlSource::Shows(const QString& sql) const { return m_current && sql == m_sql; }

void SetLookupTreeSQL(TvqLookUpTreeView& tree, TTreeSqlSource& source, const QString& sql)
{
    if (!source.Shows(sql)) tree.LoadFromDataSet(source.Open(sql));
}

void SetLookupTreeSQL(TvqTreeView& tree, TTreeSqlSource& source, const QString& sql)
{
    if (!source.Shows(sql)) tree.LoadFromDataSet(source.Open(sql));
}

void SetDataTreeSQL(TvqDBTreeView& tree, TTreeSqlSource& source, const QString& sql)
{
    if (!source.Shows(sql)) tree.FillTree(source.Open(sql));
}

std::function<std::shared_ptr<Recordset>(const QString&)> TreeReader(TADOConnection& connection)
{
    // The connection is held by reference and must outlive the returned function. The shared
    // pointer keeps the recordset after the local dataset is gone.
    return [&connection](const QString& sql) {
        TADODataSet ds;
        ds.SetConnection(&connection);
        ds.SetCommandText(sql);
        ds.Open();
        return ds.RecordsetPtr();
    };
}

} // namespace orvia
