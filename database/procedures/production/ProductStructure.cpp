/*
 * Changes bills of materials (heads in TEA011, lines in TEA012) and the production flags of
 * products in TAF068, as procedures called by name with bound parameters. Handlers that write ask
 * for a right on the TEA011 kind before they open their ProcSql, and refuse by throwing
 * EDatabaseError. An audited bill is recognised by a filled AuditManNo, which the change check,
 * the audit switch and the line merge all test in the same way. The flags saved on a product feed
 * back into the layer numbers, because the layer refresh reads them to tell which components are
 * built.
 */
#include "database/procedures/production/ProductStructure.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "domain/production/BomLayers.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

// Bill kind under which the handlers below ask for the caller's rights; it is spelled like the
// head table TEA011.
const QString BomKind = QStringLiteral("TEA011");

} // namespace

// Loads the whole structure into memory first and then asks for the depth of every head, since a
// change low in the structure can move the layer of bills far above it.
int refreshBomLayers(ProcSql& sql)
{
    // The outer join keeps a component that TAF068 does not hold, so its link still takes part in
    // the cycle walk; its null flags then count as not built.
    auto rows = sql.open(QStringLiteral("SELECT B.PrdWithinNo, E.InclusivePrdNo, P.FinishedProductMark, P.PartsMark FROM TEA012 E "
                                        "INNER JOIN TEA011 B ON B.BOMNo = E.BOMNo LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = E.InclusivePrdNo"));
    // Links are keyed by product and not by BOMNo, so the lines of several bills for one product
    // end up under one entry.
    production::BomLinks links;
    QSet<QString> built;
    while (rows->next()) {
        const QString component = rows->getString(1).trimmed();
        links[rows->getString(0).trimmed()] << component;
        // Either mark set to exactly 1 makes the component a built one; null and other values do
        // not.
        if ((!rows->isNull(2) && rows->getInt64(2) == 1) || (!rows->isNull(3) && rows->getInt64(3) == 1)) built.insert(component);
    }
    // The predicate refers to built instead of copying it, so the set has to be complete here and
    // must outlive layers.
    production::BomLayers layers(links, [&built](const QString& p) { return built.contains(p); });
    auto heads = sql.open(QStringLiteral("SELECT BOMNo, PrdWithinNo, BOMLayerNum FROM TEA011"));
    // The bill number is kept untrimmed because it goes back into the WHERE of the update, while
    // the product is trimmed to match the keys of links.
    struct Head {
        QString bom, product;
        Variant stored;
    };
    // The heads are read to the end before the first update, so the loop never rewrites the table
    // it is still reading.
    std::vector<Head> all;
    while (heads->next()) all.push_back({heads->getString(0), heads->getString(1).trimmed(), heads->value(2)});
    int rewritten = 0;
    // Depths and updates alternate, so earlier heads may already be rewritten when a later one
    // meets a cycle. The exception has to reach the caller's batch for those updates to be undone.
    try {
        for (const Head& h : all) {
            const int depth = layers.depth(h.product);
            // A null layer is rewritten even when the depth is 0. With 2 stored and a depth of 3
            // the bill is updated and counted; a second run straight after leaves it alone.
            if (!h.stored.isNull() && h.stored.toInt() == depth) continue;
            sql.execute(QStringLiteral("UPDATE TEA011 SET BOMLayerNum = ? WHERE BOMNo = ?"), {Variant(depth), Variant(h.bom)});
            ++rewritten;
        }
    } catch (const EBomCycle& cycle) {
        throw EDatabaseError(cycle.message());
    }
    return rewritten;
}

std::vector<ProcedureDefinition> productStructureProcedures()
{
    std::vector<ProcedureDefinition> out;
    // The lambda yields the refusal text for an audited bill and an empty string otherwise. A bill
    // number that is not stored yet counts zero rows and so gives no refusal.
    out.push_back(refusalCheck(QStringLiteral("CheckBomChangeable"), {returnValue(), input("@BOMNo", ftString, 20)},
                               [](ProcSql& sql, const ProcedureCall& call) -> QString {
                                   auto audited = sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TEA011 WHERE BOMNo = ? AND AuditManNo IS NOT NULL "
                                                                            "AND AuditManNo <> ''"),
                                                             {Variant(textParam(call, "@BOMNo").trimmed())});
                                   return audited && audited->toInt() > 0 ? QStringLiteral("该BOM已审核，不能修改或删除！") : QString();
                               }));
    // The audit of a bill of materials and its cancel, by the operator who calls; a second audit is refused.
    out.push_back({QStringLiteral("SetBomAudit"), {returnValue(), input("@BOMNo", ftString, 20), input("@Audit", ftInteger)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       const auto login = requireHandleOnKind(call, BomKind, 203);
                       const QString handler = login ? login->handlerNo : QString();
                       ProcSql sql(call.connection());
                       const Variant bom(textParam(call, "@BOMNo").trimmed());
                       const bool audit = intParam(call, "@Audit") != 0;
                       // The audit state is tested in the WHERE of the update itself, so of two
                       // sessions auditing the same bill at once only one changes a row. Without a
                       // handler number "-" is stored, because an empty AuditManNo would read as
                       // not audited.
                       const int64_t changed =
                           audit ? sql.execute(QStringLiteral("UPDATE TEA011 SET AuditManNo = ?, AuditDt = GETDATE() WHERE BOMNo = ? AND "
                                                              "(AuditManNo IS NULL OR AuditManNo = '')"),
                                               {handler.isEmpty() ? Variant(QStringLiteral("-")) : Variant(handler), bom})
                                 : sql.execute(QStringLiteral("UPDATE TEA011 SET AuditManNo = NULL, AuditDt = NULL WHERE BOMNo = ? AND "
                                                              "AuditManNo IS NOT NULL AND AuditManNo <> ''"),
                                               {bom});
                       if (changed == 0) throw EDatabaseError(audit ? QStringLiteral("该BOM已审核！") : QStringLiteral("该BOM未审核！"));
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    // A product made a finished product with its production flags, as the flags dialog saves it;
    // it must be obtainable in at least one way (bought, made or processed outside).
    out.push_back({QStringLiteral("SaveFinishedProduct"),
                   {returnValue(), input("@PrdWithinNo", ftString, 20), input("@PartsMark", ftInteger), input("@OutsourcingMark", ftInteger),
                    input("@HomemadeMark", ftInteger), input("@ConsignMachiningMark", ftInteger), input("@SingleBatchMark", ftInteger),
                    input("@PrdCompleteCheckMark", ftInteger)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       requireHandleOnKind(call, BomKind, 203);
                       const QString product = textParam(call, "@PrdWithinNo").trimmed();
                       if (product.isEmpty()) throw EDatabaseError(QStringLiteral("产成品不能为空！"));
                       // Any non-zero input is stored as 1. The layer refresh compares the marks
                       // with 1, so a stored 5 would not count as set.
                       const auto flag = [&call](const char* name) { return Variant(intParam(call, name) != 0 ? 1 : 0); };
                       if (intParam(call, "@OutsourcingMark") == 0 && intParam(call, "@HomemadeMark") == 0 &&
                           intParam(call, "@ConsignMachiningMark") == 0)
                           throw EDatabaseError(QStringLiteral("外购、自制、委外至少选择一个！"));
                       ProcSql sql(call.connection());
                       // FinishedProductMark is fixed at 1 and is not a parameter. BOMLayerNum is
                       // not touched here; the new marks reach it when refreshBomLayers next runs.
                       const int64_t changed = sql.execute(
                           QStringLiteral("UPDATE TAF068 SET FinishedProductMark = 1, PartsMark = ?, OutsourcingMark = ?, HomemadeMark = ?, "
                                          "ConsignMachiningMark = ?, SingleBatchMark = ?, PrdCompleteCheckMark = ? WHERE PrdWithinNo = ?"),
                           {flag("@PartsMark"), flag("@OutsourcingMark"), flag("@HomemadeMark"), flag("@ConsignMachiningMark"),
                            flag("@SingleBatchMark"), flag("@PrdCompleteCheckMark"), Variant(product)});
                       // SQL Server counts a matched row even if its values stay the same, so zero
                       // means that the product does not exist, not that nothing changed.
                       if (changed == 0) throw EDatabaseError(QStringLiteral("商品“%1”不存在。").arg(product));
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    // A product taken out of production: its flags cleared, its BOM lines and routing steps removed (the heads and
    // serial rules stay), refused while a finished-product requisition, an order, a scheduling bill or a job ticket
    // names it.
    out.push_back({QStringLiteral("RemoveFinishedProduct"), {returnValue(), input("@PrdWithinNo", ftString, 20)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       // Removal asks for handle 204, the one an order's DELETE needs too, where
                       // the other writes here ask for 203.
                       requireHandleOnKind(call, BomKind, 204);
                       const Variant product(textParam(call, "@PrdWithinNo").trimmed());
                       ProcSql sql(call.connection());
                       // Runs a query with the product as its single parameter and returns the
                       // first column, or an empty string when there is no row, which the checks
                       // below read as not referenced.
                       const auto first = [&](const char* text) {
                           auto rows = sql.open(QString::fromLatin1(text), {product});
                           return rows->next() ? rows->getString(0).trimmed() : QString();
                       };
                       // MIN without GROUP BY would return one row holding null even if nothing
                       // matched; the HAVING drops that row, so first() sees none. With R003 and
                       // R001 both naming the product, the message shows R001.
                       if (const QString no = first("SELECT MIN(BlNo) FROM TBA011 WHERE PrdWithinNo = ? HAVING COUNT(*) > 0"); !no.isEmpty())
                           throw EDatabaseError(QStringLiteral("当前产成品已经被产成品请购单:%1引用，不能删除").arg(no));
                       if (const QString no = first("SELECT MIN(BlNo) FROM TEB003 WHERE ArrangeProPrdNo = ? HAVING COUNT(*) > 0"); !no.isEmpty())
                           throw EDatabaseError(QStringLiteral("当前产成品已经被排产单:%1引用，不能删除").arg(no));
                       if (const QString no = first("SELECT MIN(BlNo) FROM TEB002 WHERE PrdWithinNo = ? HAVING COUNT(*) > 0"); !no.isEmpty())
                           throw EDatabaseError(QStringLiteral("当前产成品已经被生产订单:%1引用，不能删除").arg(no));
                       // A job ticket is matched to the product through the scheduling bill it
                       // names in ShiftToBlNo.
                       if (const QString no = first("SELECT MIN(J.BlNo) FROM TEB004 J INNER JOIN TEB003 S ON S.BlNo = J.ShiftToBlNo "
                                                    "WHERE S.ArrangeProPrdNo = ? HAVING COUNT(*) > 0");
                           !no.isEmpty())
                           throw EDatabaseError(QStringLiteral("当前产成品已经被随工单:%1引用，不能删除").arg(no));
                       // This update comes before the deletes because its row count also proves
                       // that the product exists; an unknown product is refused before any line is
                       // removed.
                       if (sql.execute(QStringLiteral("UPDATE TAF068 SET FinishedProductMark = 0, PartsMark = 0, OutsourcingMark = 0, "
                                                      "HomemadeMark = 0, ConsignMachiningMark = 0, SingleBatchMark = 0, PrdCompleteCheckMark = 0 "
                                                      "WHERE PrdWithinNo = ?"),
                                       {product}) == 0)
                           throw EDatabaseError(QStringLiteral("商品“%1”不存在。").arg(product.toString()));
                       // Lines are found through the heads of this product, so lines of other
                       // bills that use it as a component stay.
                       sql.execute(QStringLiteral("DELETE FROM TEA012 WHERE BOMNo IN (SELECT BOMNo FROM TEA011 WHERE PrdWithinNo = ?)"), {product});
                       sql.execute(QStringLiteral("DELETE FROM TEA003 WHERE TechnicsNo IN (SELECT TechnicsNo FROM TEA002 WHERE PrdWithinNo = ?)"),
                                   {product});
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    // A component added once more to a bill of materials that holds it: its quantity per unit goes onto the
    // line there, exactly, under the bill's modify right and not on an audited bill.
    out.push_back({QStringLiteral("MergeBomLine"),
                   {returnValue(), input("@BOMNo", ftString, 20), input("@InclusivePrdNo", ftString, 20), input("@RationNum", ftBCD)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       requireHandleOnKind(call, BomKind, 203);
                       const Variant bom(textParam(call, "@BOMNo").trimmed()), component(textParam(call, "@InclusivePrdNo").trimmed());
                       // The value stays a Variant until null is ruled out. Null, zero and
                       // negative amounts are all refused, since a negative one would lower the
                       // line.
                       const Variant typed = call.param(QStringLiteral("@RationNum")).value;
                       if (typed.isNull() || typed.toCurrency() <= Currency()) throw EDatabaseError(QStringLiteral("定额数量必须大于零！"));
                       ProcSql sql(call.connection());
                       // This handler writes TEA012 itself, so it repeats the audit test of
                       // CheckBomChangeable.
                       auto audited = sql.scalar(QStringLiteral("SELECT COUNT(*) FROM TEA011 WHERE BOMNo = ? AND AuditManNo IS NOT NULL AND AuditManNo <> ''"),
                                                 {bom});
                       if (audited && audited->toInt() > 0) throw EDatabaseError(QStringLiteral("该BOM已审核，不能修改或删除！"));
                       // The sum is formed in the database, so two sessions adding at once both
                       // count: 2 on the line plus a typed 0.5 gives 2.5. Zero rows mean that the
                       // bill has no such component, and no line is created for it.
                       if (sql.execute(QStringLiteral("UPDATE TEA012 SET RationNum = RationNum + ? WHERE BOMNo = ? AND InclusivePrdNo = ?"),
                                       {Variant(typed.toCurrency()), bom, component}) == 0)
                           throw EDatabaseError(QStringLiteral("BOM中没有该商品的明细！"));
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    out.push_back({QStringLiteral("RefreshBomLayers"), {returnValue()}, [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       requireRightOnKind(call, BomKind);
                       ProcSql sql(call.connection());
                       // Unlike the other handlers, which return 0, this one returns the number of
                       // bills rewritten, so a positive value is no error.
                       call.setReturnValue(refreshBomLayers(sql));
                       return nullptr;
                   }});
    return out;
}

} // namespace orvia::procedures
