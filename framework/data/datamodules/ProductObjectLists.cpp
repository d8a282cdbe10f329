#include "framework/data/datamodules/ProductObjectLists.h"
#include "platform/db/sql/SqlLiteral.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"

namespace orvia {

namespace {

// The quoted ObjectNo of every row of the query, in row order.
QStringList quotedObjects(TADOConnection& connection, const QString& sqlText)
{
    TADODataSet ds;
    ds.SetConnection(&connection);
    ds.SetCommandText(sqlText);
    ds.Open();
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next()) out << sql::quotedLiteral(ds.FieldByName(QStringLiteral("ObjectNo")).AsString());
    return out;
}

} // namespace

void GetProductObjectLists(const QString& productNoList, QString& enabled, QString& stopped,
                           TADOConnection& connection)
{
    enabled.clear();
    stopped.clear();
    // One row per object and system: the object is in use when its own state
    // is set and at least one system of the product holds it.
    QStringList inUse = quotedObjects(
        connection, QStringLiteral("SELECT ObjectNo FROM VAS030_03 WHERE PrdNo = %1 AND StopUseState = 1 "
                                   "GROUP BY ObjectNo HAVING SUM(TAF201StopUseState) IS NOT NULL ORDER BY ObjectNo")
                        .arg(productNoList));
    const QStringList stoppedList =
        quotedObjects(connection, QStringLiteral("select * from TAS178 where PrdNo = ") + productNoList);
    inUse.removeIf([&stoppedList](const QString& o) { return stoppedList.contains(o); });
    enabled = inUse.join(u',');
    stopped = stoppedList.join(u',');
}

bool IsBlankProductList(const QString& productNoList) { return QString(productNoList).remove(u'\'').trimmed().isEmpty(); }

} // namespace orvia
