#pragma once
// The rows of the trees that read them with SQL on a connection: the lookup
// trees take the dispatcher's shared dataset of their SQL text when a
// dispatcher is set (re-read on each load) and their own dataset otherwise;
// the data trees their own; trees loaded a level at a time read through
// TreeReader.
//
//     TTreeSqlSource source(&tree);
//     source.Connection = &dm.DBConn;
//     source.CodeTableDispatch = &dm.CodeTableDispatch;
//     SetLookupTreeSQL(tree, source, "select DeptNo id, UP pid, DeptNm name, NoPath nopath from TAF066 order by NoPath");

#include "framework/data/ado/TCustomADODataSet.h"

#include <QObject>
#include <functional>
#include <memory>

namespace orvia {

class Recordset;
class TCodeTableDispatch;
class TvqDBTreeView;
class TvqLookUpTreeView;
class TvqTreeView;

class TTreeSqlSource : public QObject {
public:
    explicit TTreeSqlSource(QObject* owner);

    TADOConnection* Connection = nullptr;
    TCodeTableDispatch* CodeTableDispatch = nullptr;

    // Opens the rows of the text: the dispatcher's shared dataset (closed and
    // opened again to re-read it) or the own one; no rows for an empty text
    // or without a connection. The dataset lives as long as the source.
    TDataSet& Open(const QString& sql);
    TDataSet* DataSet() const { return m_current; }
    const QString& SQL() const { return m_sql; }
    // Whether the rows of that text are open already.
    bool Shows(const QString& sql) const;

private:
    TADODataSet m_own;
    TDataSet m_empty;
    TDataSet* m_current = nullptr;
    QString m_sql;
};

// Loads the tree from the text, unless it is the text the tree shows already;
// an empty text (or no connection) empties the tree.
void SetLookupTreeSQL(TvqLookUpTreeView& tree, TTreeSqlSource& source, const QString& sql);
void SetLookupTreeSQL(TvqTreeView& tree, TTreeSqlSource& source, const QString& sql);
void SetDataTreeSQL(TvqDBTreeView& tree, TTreeSqlSource& source, const QString& sql);

// Reads a select on the connection, for trees loaded a level at a time.
std::function<std::shared_ptr<Recordset>(const QString& sql)> TreeReader(TADOConnection& connection);

} // namespace orvia
