/*
 * Computes how deep the component structure below a product goes and stores the numbers, once for
 * bills of materials and once for production lots. Both routines read all links in one go, let
 * BomLayers work out the depths in memory, and open a transaction only afterwards. A cycle
 * therefore surfaces before the first update. They differ in which components add levels: flagged
 * parts and finished products in the first, products that are parents themselves in the second.
 */
#include "framework/data/datamodules/BomLayerNumbers.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "platform/db/Field.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <optional>

namespace orvia {

using production::BomLayers;
using Links = production::BomLinks;

int CalcBOMLayerNum(const QString& prdWithinNo, bool store, TADOConnection* connection)
{
    TADOConnection& conn = RoutineConnection(connection);
    // Every component link with the flags of the component, read once.
    auto rows = bills::openRows(
        conn, QStringLiteral("SELECT TEA011.PrdWithinNo AS ParentPrd, TEA012.InclusivePrdNo, TAF068.FinishedProductMark, "
                             "TAF068.PartsMark FROM TEA012 INNER JOIN TEA011 ON TEA011.BOMNo = TEA012.BOMNo "
                             "LEFT OUTER JOIN TAF068 ON TAF068.PrdWithinNo = TEA012.InclusivePrdNo"));
    Links links;
    QSet<QString> built; // parts and finished products: their own levels count
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString component = rows->FieldByName(QStringLiteral("InclusivePrdNo")).AsString();
        links[rows->FieldByName(QStringLiteral("ParentPrd")).AsString()] << component;
        const TField& finished = rows->FieldByName(QStringLiteral("FinishedProductMark"));
        const TField& part = rows->FieldByName(QStringLiteral("PartsMark"));
        // A component without a product record has null flags from the outer join and stays out of
        // the set, so it counts as a plain component.
        if ((!finished.IsNull() && finished.AsInteger() == 1) || (!part.IsNull() && part.AsInteger() == 1))
            built.insert(component);
    }
    // Example: A holds part B and raw material C, and B holds only raw material D. B gets 1 and A
    // gets 2, while C adds nothing further even if it has links of its own.
    BomLayers layers(links, [&built](const QString& p) { return built.contains(p); });
    const int result = layers.depth(prdWithinNo);
    if (!store) return result;

    TADOTransaction tx(conn);
    // Goes through all products whose depth was worked out on the way, not just the one asked for.
    // The update skips rows that already hold the number, and the null test is needed because a
    // comparison with null would leave unset rows out.
    for (auto it = layers.depths().constBegin(); it != layers.depths().constEnd(); ++it) {
        if (it.value() == 0) continue; // no bill of materials of its own
        ExecuteSQL(QStringLiteral("UPDATE TEA011 SET BOMLayerNum = :Num WHERE PrdWithinNo = :Prd "
                                  "AND (BOMLayerNum IS NULL OR BOMLayerNum <> :Num2)"),
                   {{QStringLiteral("Num"), Variant(it.value())},
                    {QStringLiteral("Prd"), Variant(it.key())},
                    {QStringLiteral("Num2"), Variant(it.value())}},
                   &conn);
    }
    tx.commit();
    return result;
}

void RefreshLotBOMLayerNums(TADOConnection* connection)
{
    TADOConnection& conn = RoutineConnection(connection);
    // Kept as text because it is used twice: to list the parents here and, as a subquery, to find
    // the rows that are no parents below.
    const QString parentsSql = QStringLiteral(
        "SELECT distinct PrdWithinNo FROM TBC030 WHERE ((BlKindNo = 'TEC005') OR (BlKindNo = 'TBC034' and PrdWithinNo "
        "in (select PrdWithinNo from TBC034 where AssembleBN=TBC030.BlNo)))");
    auto parentRows = bills::openRows(conn, parentsSql);
    QStringList parents;
    for (parentRows->First(); !parentRows->Eof(); parentRows->Next())
        parents << parentRows->Fields(0).AsString();
    const QSet<QString> parentSet(parents.begin(), parents.end());

    auto linkRows = bills::openRows(
        conn,
        QStringLiteral(
            "select TEC005_1.PrdWithinNo as ParentPrd, TEC007_1.PrdWithinNo from (select * from TBC030 where "
            "TBC030.BlKindNo='TEC007') TEC007_1 left outer join (select * from TBC030 where BlKindNo='TEC005') TEC005_1 "
            "on TEC005_1.ArrangeProBN=TEC007_1.ArrangeProBN union select TBC034.PrdWithinNo as ParentPrd, "
            "TBC035.InclusivePrdNo as PrdWithinNo from TBC034 left outer join TBC035 on "
            "TBC034.AssembleBN=TBC035.AssembleBN where TBC034.AssembleBN in (select BlNo from TBC030 where "
            "TBC030.BlKindNo=TBC034.BlKindNo)"));
    Links links;
    for (linkRows->First(); !linkRows->Eof(); linkRows->Next()) {
        const TField& parent = linkRows->FieldByName(QStringLiteral("ParentPrd"));
        // The outer joins return components for which no parent row exists; they form no link.
        if (parent.IsNull()) continue;
        links[parent.AsString()] << linkRows->FieldByName(QStringLiteral("PrdWithinNo")).AsString();
    }
    // Only components that are parents themselves add levels.
    BomLayers layers(links, [&parentSet](const QString& p) { return parentSet.contains(p); });
    QHash<QString, int> numbers;
    // All depths are fixed before the transaction starts. If P holds Q and Q holds R, with P and Q
    // parents, the numbers are P 2 and Q 1.
    for (const QString& p : parents) numbers[p] = layers.depth(p);

    TADOTransaction tx(conn);
    for (const QString& p : parents)
        ExecuteSQL(QStringLiteral("UPDATE TBC030 SET PrdBOMLayerNum = :Num WHERE ((BlKindNo = 'TEC005') OR "
                                  "(BlKindNo = 'TBC034') OR (BlKindNo = 'TEC007')) AND PrdWithinNo = :Prd AND "
                                  "(PrdBOMLayerNum IS NULL OR PrdBOMLayerNum <> :Num2)"),
                   {{QStringLiteral("Num"), Variant(numbers[p])},
                    {QStringLiteral("Prd"), Variant(p)},
                    {QStringLiteral("Num2"), Variant(numbers[p])}},
                   &conn);
    // Rows of TEC005 need no reset, since the product of every such row is in the parent list by
    // definition.
    ExecuteSQL(QStringLiteral("UPDATE TBC030 SET PrdBOMLayerNum = 0 WHERE (BlKindNo = 'TEC007' OR BlKindNo = 'TBC034') "
                              "AND PrdWithinNo NOT IN (")
                   + parentsSql + QStringLiteral(")"),
               {}, &conn);
    // Has to run last, because it copies the TEC007 numbers that the two updates above have just
    // settled. Without a matching TEC007 row, COALESCE keeps the number the row already has.
    ExecuteSQL(QStringLiteral(
                   "UPDATE TBC030 SET PrdBOMLayerNum = COALESCE((SELECT MAX(T30.PrdBOMLayerNum) FROM TBC030 T30 "
                   "WHERE T30.BlKindNo = 'TEC007' AND T30.ArrangeProBN = TBC030.ArrangeProBN AND "
                   "T30.PrdWithinNo = TBC030.PrdWithinNo), PrdBOMLayerNum) WHERE BlKindNo IN ('TEC001','TEC001_1')"),
               {}, &conn);
    tx.commit();
}

} // namespace orvia
