#pragma once
// What the rights and operator forms share when they read: a field's text,
// a query whose values are its condition's parameters, and the products of
// the data module's quoted product list as values.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TSqlCondition.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

namespace orvia::modules::system {

inline QString FieldText(TDataSet& ds, const char* field) { return ds.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

// Opens the query on the data module's connection (the rows' own without one).
inline void OpenCondition(TADODataSet& rows, TvqDM* dm, const TSqlCondition& q)
{
    if (dm) return OpenSqlCondition(rows, dm->DBConn, q);
    rows.SetCommandText(q.Text());
    q.Bind(rows.Parameters());
    rows.Open();
}

// '1','2' -> {1, 2}; blanks name no product.
inline QStringList ProductValues(const QString& quotedList)
{
    QStringList out;
    for (const QString& item : quotedList.split(u',', Qt::SkipEmptyParts))
        if (const QString t = sql::literalText(item.trimmed()).trimmed(); !t.isEmpty()) out << t;
    return out;
}

} // namespace orvia::modules::system
