/*
 * Reads one bill for display with queries that are themselves stored as data. A layout row is
 * fetched first; its AskSentence is then wrapped as a sub-query and narrowed to the bill number.
 * Master record and detail lists share that path through billRows, and a layout that is not
 * exactly one row ends it with a null result. The data sets handed out belong to the caller.
 */
#include "framework/data/bills/BillBrowseReaders.h"

#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::bills {

namespace {

QString text(TDataSet& rows, const char* field) { return rows.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

// The kind's TAS090 row when it has exactly one.
std::unique_ptr<TADODataSet> masterLayout(TADOConnection& connection, const QString& kind)
{
    // Several rows are treated like none, since nothing here could tell which layout applies; the
    // callers must check for nullptr.
    auto rows = openRows(connection, QStringLiteral("SELECT AskSentence, BlNoFieldName, ChsNo FROM TAS090 WHERE BlKindNo = :Kind"),
                         {{QStringLiteral("Kind"), Variant(kind)}});
    if (rows->RecordCount() != 1) return nullptr;
    rows->First();
    return rows;
}

// The layout's query narrowed to the bill: the query stays as the layout
// gives it, wrapped as a sub-query; only the bill number is a value.
std::unique_ptr<TADODataSet> billRows(TADOConnection& connection, const QString& query, const QString& keyField,
                                      const QString& columns, const QString& billNo)
{
    // Column names cannot be bound as parameters, so each one goes through identifier() before it
    // enters the SQL text.
    const QString key = identifier(keyField);
    QStringList chosen;
    // "ItemNo, Qty," gives the two columns ItemNo and Qty; an empty list gives * and so every
    // column of the query.
    for (const QString& c : columns.split(u',', Qt::SkipEmptyParts)) chosen << identifier(c.trimmed());
    const QString list = chosen.isEmpty() ? QStringLiteral("*") : chosen.join(QStringLiteral(", "));
    // The three texts go into one arg() call on purpose: it replaces all markers in a single pass.
    // With chained calls, a stored query containing LIKE '%1' would have its own text replaced
    // too.
    return openRows(connection,
                    QStringLiteral("SELECT %1 FROM (%2) AS BrowseRows WHERE %3 = :BlNo ORDER BY %3").arg(list, query, key),
                    {{QStringLiteral("BlNo"), Variant(billNo)}});
}

} // namespace

std::unique_ptr<TADODataSet> ReadBillDetailList(TADOConnection& connection, const QString& kind)
{
    return openRows(connection, QStringLiteral("SELECT * FROM TAS092 WHERE BlKindNo = :Kind ORDER BY ListSn, ID"),
                    {{QStringLiteral("Kind"), Variant(kind)}});
}

std::unique_ptr<TADODataSet> ReadBillDetailData(TADOConnection& connection, int detailId, const QString& billNo)
{
    // detailId is the ID column of a row from ReadBillDetailList.
    auto list = openRows(connection,
                         QStringLiteral("SELECT AskSentence, ListFieldList, BlNoFieldName FROM TAS092 WHERE ID = :ID"),
                         {{QStringLiteral("ID"), Variant(detailId)}});
    if (list->RecordCount() != 1) return nullptr;
    list->First();
    return billRows(connection, text(*list, "AskSentence"), text(*list, "BlNoFieldName"), text(*list, "ListFieldList"), billNo);
}

BillMaster ReadBillMaster(TADOConnection& connection, const QString& kind, const QString& billNo)
{
    BillMaster out;
    auto layout = masterLayout(connection, kind);
    // Leaves both rows null and chsNo empty.
    if (!layout) return out;
    out.chsNo = text(*layout, "ChsNo");
    out.rows = billRows(connection, text(*layout, "AskSentence"), text(*layout, "BlNoFieldName"), QString(), billNo);
    return out;
}

std::unique_ptr<TADODataSet> ReadBillFieldLayout(TADOConnection& connection, const QString& kind)
{
    // The layout is opened only as a test and dropped again, so that fields are not offered for a
    // kind whose master record ReadBillMaster could not read.
    if (!masterLayout(connection, kind)) return nullptr;
    return openRows(connection, QStringLiteral("SELECT * FROM TAS091 WHERE BlKindNo = :Kind ORDER BY AreaNo, RowNo, ColNo"),
                    {{QStringLiteral("Kind"), Variant(kind)}});
}

} // namespace orvia::bills
