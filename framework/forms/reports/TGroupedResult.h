#pragma once
// The groups a report's procedure forms itself. When the report's grouping
// and sums can be asked of the database (the procedure takes "@GroupFields",
// "@SumFields" and "@GroupKeys"), the query reads one row per lowest group
// with its sums and its row count, and the rows of a group only when they
// are shown (TReportData::GroupRows). Whatever needs every row reads them all
// with the same conditions.
//
// The procedure is told names only: the report's group fields and sum
// columns, and for rows the groups' values as a JSON list; it takes the
// names it knows and refuses any other.

#include "framework/data/ado/TCustomADODataSet.h"

#include <QStringList>
#include <memory>

namespace orvia {

class TGroupedResult {
public:
    // Whether the procedure's parameters take a grouping.
    static bool Accepts(const TParameters& params);

    TGroupedResult(QString groupFields, QStringList sumFields);
    TGroupedResult(const TGroupedResult&) = delete;
    TGroupedResult& operator=(const TGroupedResult&) = delete;

    const QString& GroupFields() const { return m_groupFields; }
    // With the parameters the query set on `result`: the groups, and on
    // `result` the result's columns without rows.
    void Open(TADOStoredProc& result);
    TDataSet& Groups() { return m_groups; }
    // The rows of the groups in `keys` (the JSON list of their values), or
    // every row for none, in the result's order, with the query's conditions.
    std::unique_ptr<TDataSet> ReadRows(const QString& keys);
    // Every row on `result`, as the query without grouping reads it.
    void ReadAll(TADOStoredProc& result);

private:
    void prepare(TADOStoredProc& call, const QString& groupFields, const QString& sumFields, const QString& keys);
    QString m_groupFields;
    QStringList m_sumFields;
    TADOConnection* m_connection = nullptr;
    QString m_procedure;
    TParameters m_values;
    TADOStoredProc m_groups;
};

} // namespace orvia
