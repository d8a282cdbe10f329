#include "database/procedures/production/MaterialIssues.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

const QString IssueKind = QStringLiteral("TEC001");
const QString ReturnKind = QStringLiteral("TEC001_1");
const QString ScrapKind = QStringLiteral("TEC010");

Currency quantityOf(const db::Cursor& rows, int column) { return rows.isNull(column) ? Currency() : rows.getCurrency(column); }

// What an issue line gave back and lost stays within what it issued.
void checkNotBelowTaken(ProcSql& sql, const QString& billNo)
{
    auto below = sql.open(QStringLiteral("SELECT L.RowNo FROM TEC002 L WHERE L.BlKindNo = ? AND L.BlNo = ? AND "
                                         "COALESCE(L.AddupWithdrawalNum, 0) + COALESCE(L.AddupRejectNum, 0) > COALESCE(L.Num, 0)"),
                          {Variant(IssueKind), Variant(billNo)});
    if (below->next())
        throw EDatabaseError(QStringLiteral("第%1行的领料数量不能小于已退料和已报损的数量。").arg(below->getInt64(0)));
}

void checkIssuable(ProcSql& sql, const QString& billNo)
{
    auto bill = sql.open(QStringLiteral("SELECT ShiftToBlKindNo, ShiftToBlNo, DrawWorkingProNo FROM TEC001 WHERE BlKindNo = ? AND BlNo = ?"),
                         {Variant(IssueKind), Variant(billNo)});
    if (!bill->next()) throw EDatabaseError(QStringLiteral("生产领料单“%1”不存在。").arg(billNo));
    checkNotBelowTaken(sql, billNo);
    if (bill->isNull(0) || bill->getString(0).trimmed() != u"TEB003" || bill->isNull(1) || bill->isNull(2)) return;
    const QString scheduling = bill->getString(1).trimmed();
    const QString operation = bill->getString(2).trimmed();
    // The scheduling bill's row first: a second issue for it waits here and then counts this one.
    if (sql.execute(QStringLiteral("UPDATE TEB003 SET Num = Num WHERE BlNo = ?"), {Variant(scheduling)}) == 0)
        throw EDatabaseError(QStringLiteral("排产单“%1”不存在。").arg(scheduling));
    // What is left after every issue, this one included, per material this bill draws; below zero is too much.
    // Read for this scheduling bill and operation alone: the issues of other bills are never summed.
    auto left = sql.open(QStringLiteral("SELECT P.PrdNm, R.RationNum - COALESCE(I.LeadNum, 0) + COALESCE(I.Returned, 0), T.Num FROM "
                                        "(SELECT InclusivePrdNo, SUM(RationNum) AS RationNum FROM VEC002_0 WHERE BlNo = ? AND DrawWorkingProNo = ? "
                                        "GROUP BY InclusivePrdNo) R "
                                        "JOIN (SELECT PrdWithinNo, SUM(Num) AS Num FROM TEC002 WHERE BlKindNo = ? AND BlNo = ? GROUP BY PrdWithinNo) T "
                                        "ON T.PrdWithinNo = R.InclusivePrdNo "
                                        "LEFT OUTER JOIN (SELECT L.PrdWithinNo, SUM(L.Num) AS LeadNum, SUM(COALESCE(L.AddupWithdrawalNum, 0)) AS Returned "
                                        "FROM TEC001 H JOIN TEC002 L ON L.BlKindNo = H.BlKindNo AND L.BlNo = H.BlNo WHERE H.BlKindNo = ? AND "
                                        "H.ShiftToBlKindNo = 'TEB003' AND H.ShiftToBlNo = ? AND H.DrawWorkingProNo = ? GROUP BY L.PrdWithinNo) I "
                                        "ON I.PrdWithinNo = R.InclusivePrdNo "
                                        "LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = R.InclusivePrdNo ORDER BY R.InclusivePrdNo"),
                         {Variant(scheduling), Variant(operation), Variant(IssueKind), Variant(billNo), Variant(IssueKind), Variant(scheduling),
                          Variant(operation)});
    while (left->next()) {
        const Currency rest = quantityOf(*left, 1);
        if (rest >= Currency()) continue;
        // Shown as the user saw it: what was issuable before this bill.
        const Currency issuable = rest + quantityOf(*left, 2);
        throw EDatabaseError(QStringLiteral("商品\"%1\"的领料数量超过了可领数量 ( %2)，请重新输入！")
                                 .arg(left->isNull(0) ? QString() : left->getString(0).trimmed(), issuable.toString()));
    }
}

// A bill's lines (of a return in TEC002, of a scrap in TEC011), once written back, leave no source line returned
// and scrapped beyond what it holds; each names a line of the bill its head names.
void checkWithinSource(ProcSql& sql, const QString& lineTable, const QString& kind, const QString& billNo, const QStringList& sourceKinds)
{
    auto over = sql.open(QStringLiteral("SELECT I.RowNo FROM %1 R JOIN TEC002 I ON I.BlKindNo = R.ShiftToBlKindNo AND I.BlNo = R.ShiftToBlNo "
                                        "AND I.RowMark = R.ShiftToBlRowMark WHERE R.BlKindNo = ? AND R.BlNo = ? AND "
                                        "COALESCE(I.AddupWithdrawalNum, 0) + COALESCE(I.AddupRejectNum, 0) > COALESCE(I.Num, 0)")
                             .arg(lineTable),
                         {Variant(kind), Variant(billNo)});
    if (over->next()) throw EDatabaseError(QStringLiteral("数量超出了。"));
    const QString head = lineTable == u"TEC002" ? QStringLiteral("TEC001") : QStringLiteral("TEC010");
    auto stray = sql.open(QStringLiteral("SELECT R.RowNo FROM %1 R JOIN %2 H ON H.BlKindNo = R.BlKindNo AND H.BlNo = R.BlNo "
                                         "WHERE R.BlKindNo = ? AND R.BlNo = ? AND (COALESCE(R.ShiftToBlKindNo, '') NOT IN (?, ?) OR "
                                         "COALESCE(R.ShiftToBlKindNo, '') <> COALESCE(H.ShiftToBlKindNo, '') OR "
                                         "COALESCE(R.ShiftToBlNo, '') <> COALESCE(H.ShiftToBlNo, '') OR NOT EXISTS (SELECT 1 FROM TEC002 I "
                                         "WHERE I.BlKindNo = R.ShiftToBlKindNo AND I.BlNo = R.ShiftToBlNo AND I.RowMark = R.ShiftToBlRowMark))")
                              .arg(lineTable, head),
                          {Variant(kind), Variant(billNo), Variant(sourceKinds.value(0)), Variant(sourceKinds.value(sourceKinds.size() - 1))});
    if (stray->next()) throw EDatabaseError(QStringLiteral("第%1行不是来源单据的明细。").arg(stray->getInt64(0)));
}

// The cost the lines carry, from one basis: an issue line its quantity at the depot's cost price as the bill is
// about to book; a return line its share of the issue line's cost, however much of the line it gives back.
void costLines(ProcSql& sql, const QString& kind, const QString& billNo)
{
    if (kind == IssueKind)
        sql.execute(QStringLiteral("UPDATE TEC002 SET DrawCost = ROUND(COALESCE(Num, 0) * COALESCE((SELECT S.StCostPrice FROM TBC017 S "
                                   "JOIN TEC001 H ON S.ComNo = H.ComNo AND S.DepotNo = H.DepotNo WHERE H.BlKindNo = TEC002.BlKindNo AND "
                                   "H.BlNo = TEC002.BlNo AND S.PrdWithinNo = TEC002.PrdWithinNo), 0), 2) WHERE BlKindNo = ? AND BlNo = ?"),
                    {Variant(kind), Variant(billNo)});
    else if (kind == ScrapKind)
        // The company's latest stock unit cost of the material, 0 without one.
        sql.execute(QStringLiteral("UPDATE TEC011 SET MaterialCost = ROUND(COALESCE(Num, 0) * COALESCE((SELECT TOP 1 CASE WHEN S.Num <> 0 "
                                   "THEN S.CostSum / S.Num ELSE 0 END FROM TBC031 S JOIN TEC010 H ON H.ComNo = S.ComNo WHERE H.BlKindNo = "
                                   "TEC011.BlKindNo AND H.BlNo = TEC011.BlNo AND S.PrdWithinNo = TEC011.PrdWithinNo ORDER BY S.OperationDt DESC), 0), 4) WHERE BlKindNo = ? AND BlNo = ?"),
                    {Variant(kind), Variant(billNo)});
    else
        sql.execute(QStringLiteral("UPDATE TEC002 SET DrawCost = COALESCE((SELECT ROUND(COALESCE(I.DrawCost, 0) * TEC002.Num / I.Num, 2) FROM "
                                   "TEC002 I WHERE I.BlKindNo = TEC002.ShiftToBlKindNo AND I.BlNo = TEC002.ShiftToBlNo AND I.RowMark = "
                                   "TEC002.ShiftToBlRowMark AND I.Num > 0), 0) WHERE BlKindNo = ? AND BlNo = ?"),
                    {Variant(kind), Variant(billNo)});
}

std::unique_ptr<db::Cursor> materialsSaved(const ProcedureCall& call)
{
    const QString kind = textParam(call, "@BlKindNo").trimmed().toUpper();
    if (kind != IssueKind && kind != ReturnKind && kind != ScrapKind) throw EDatabaseError(QStringLiteral("无效的单据类型：“%1”").arg(kind));
    requireRightOnKind(call, kind);
    const QString billNo = textParam(call, "@BlNo").trimmed();
    ProcSql sql(call.connection());
    if (kind == IssueKind) checkIssuable(sql, billNo);
    else if (kind == ReturnKind) checkWithinSource(sql, QStringLiteral("TEC002"), kind, billNo, {IssueKind});
    else checkWithinSource(sql, QStringLiteral("TEC011"), kind, billNo, {IssueKind, ReturnKind});
    costLines(sql, kind, billNo);
    call.setReturnValue(0);
    return nullptr;
}

// A bill later bills took from stays: an issue that returns or scraps name, a return that scraps name.
std::unique_ptr<db::Cursor> materialsRemoved(const ProcedureCall& call)
{
    const QString kind = textParam(call, "@BlKindNo").trimmed().toUpper();
    if (kind != IssueKind && kind != ReturnKind && kind != ScrapKind) throw EDatabaseError(QStringLiteral("无效的单据类型：“%1”").arg(kind));
    requireRightOnKind(call, kind);
    const Variant no(textParam(call, "@BlNo").trimmed());
    ProcSql sql(call.connection());
    const auto named = [&](const QString& text) { return sql.scalar(text, {Variant(kind), no})->toInt() > 0; };
    const QString name = kind == IssueKind ? QStringLiteral("生产领料单") : QStringLiteral("生产退料单");
    if (kind == IssueKind &&
        named(QStringLiteral("SELECT COUNT(*) FROM TEC001 WHERE BlKindNo = 'TEC001_1' AND ShiftToBlKindNo = ? AND ShiftToBlNo = ?")))
        throw EDatabaseError(QStringLiteral("该%1已被生产退料单引用，不能删除！").arg(name));
    if (kind != ScrapKind && named(QStringLiteral("SELECT COUNT(*) FROM TEC010 WHERE ShiftToBlKindNo = ? AND ShiftToBlNo = ?")))
        throw EDatabaseError(QStringLiteral("该%1已被生产报损单引用，不能删除！").arg(name));
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> materialIssueProcedures()
{
    return {{QStringLiteral("MaterialBillSaved"), {returnValue(), input("@BlKindNo", ftString, 20), input("@BlNo", ftString, 20)}, materialsSaved},
            {QStringLiteral("MaterialBillRemoved"), {returnValue(), input("@BlKindNo", ftString, 20), input("@BlNo", ftString, 20)},
             materialsRemoved}};
}

} // namespace orvia::procedures
