/*
 * Sets or clears one mark column on a list of rows, limited to the tables and columns in
 * markTables. Table and column names cannot be bound as parameters, so the caller's text is only
 * matched against that list and the list's own spelling goes into the statement. For an unknown
 * table markKeyField answers with an empty text, while updateMarks raises.
 */
#include "modules/products/common/MarkUpdates.h"

#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"

namespace orvia::modules::products {

namespace {

struct MarkTable {
    const char* table;
    const char* key;
    QStringList marks;
};

const std::vector<MarkTable>& markTables()
{
    static const std::vector<MarkTable> tables = {
        {"TAF068", "PrdWithinNo",
         {QStringLiteral("ListNoManageMark"), QStringLiteral("CheckMark"), QStringLiteral("AssistMaterialMark"),
          QStringLiteral("MaterialMark"), QStringLiteral("FinishedProductMark"), QStringLiteral("PartsMark"),
          QStringLiteral("OutsourcingMark"), QStringLiteral("HomemadeMark"), QStringLiteral("ConsignMachiningMark"),
          QStringLiteral("PrdCompleteCheckMark"), QStringLiteral("AssistMaterialCheckMark")}},
        {"TAF075", "BrdClsNo", {QStringLiteral("PlanMark")}},
        {"TAF067", "ClsNo", {QStringLiteral("BChanceClsMark"), QStringLiteral("ServiceEquipmentMark")}},
    };
    return tables;
}

const MarkTable* findTable(const QString& table)
{
    // The table name matches in any case. The returned pointer stays valid because the list is a
    // static constant.
    for (const MarkTable& t : markTables())
        if (table.compare(QLatin1String(t.table), Qt::CaseInsensitive) == 0) return &t;
    return nullptr;
}

} // namespace

QString markKeyField(const QString& table)
{
    const MarkTable* t = findTable(table);
    return t ? QString::fromLatin1(t->key) : QString();
}

void updateMarks(TADOConnection& connection, const QString& table, const QString& column, bool value, const QStringList& keys)
{
    const MarkTable* t = findTable(table);
    const qsizetype at = t ? t->marks.indexOf(column, 0) : -1;
    // This comes before the test for empty keys, so an unknown mark raises even when there is
    // nothing to update. Unlike the table name, the column must match in case.
    if (at < 0) throw EDatabaseError(QStringLiteral("“%1”不是%2的标识。").arg(column, t ? QStringLiteral("商品") : table));
    if (keys.isEmpty()) return;
    const QString& mark = t->marks[at];
    QString sets = mark + QStringLiteral(" = :V");
    // Serial groups belong only to products managed by serial number.
    if (mark == u"ListNoManageMark" && !value) sets += QStringLiteral(", ListNoGroup = NULL");
    bills::SqlArgs args{{QStringLiteral("V"), Variant(value ? 1 : 0)}};
    QStringList marks;
    for (int i = 0; i < keys.size(); ++i) {
        marks << QStringLiteral(":K%1").arg(i);
        args.emplace_back(QStringLiteral("K%1").arg(i), Variant(keys[i]));
    }
    // Setting CheckMark on TAF068 for P1 and P2 runs UPDATE TAF068 SET CheckMark = :V WHERE
    // PrdWithinNo IN (:K0,:K1), with V = 1.
    bills::execute(connection,
                   QStringLiteral("UPDATE %1 SET %2 WHERE %3 IN (%4)")
                       .arg(QLatin1String(t->table), sets, QLatin1String(t->key), marks.join(u',')),
                   args);
}

} // namespace orvia::modules::products
