/*
 * Replaces a catalogue's TAF227 rows by deleting them and inserting one row per given object
 * number, all on the same connection and transaction.
 */
#include "framework/dialogs/pick/CatalogueObjects.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"

namespace orvia {

void SaveCatalogueObjects(TADOConnection& connection, const QString& catalogNo, const QStringList& objects)
{
    TADOTransaction transaction(connection);
    bills::execute(connection, QStringLiteral("DELETE FROM TAF227 WHERE CatalogNo = :catalog"),
                   {{QStringLiteral("catalog"), Variant(catalogNo)}});
    // The counter is raised before each insert, so the first object gets ListSn 1 and the third
    // gets 3.
    int sn = 0;
    for (const QString& object : objects)
        bills::execute(connection,
                       QStringLiteral("INSERT INTO TAF227 (CatalogNo, SysObjectMark, ListSn) VALUES (:catalog, :object, :sn)"),
                       {{QStringLiteral("catalog"), Variant(catalogNo)},
                        {QStringLiteral("object"), Variant(object)},
                        {QStringLiteral("sn"), Variant(++sn)}});
    // Must stay after the last insert, since the delete and the inserts belong together.
    transaction.commit();
}

} // namespace orvia
