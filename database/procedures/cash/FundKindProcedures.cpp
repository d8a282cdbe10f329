/*
 * Serves two calls on the receipt and payment kinds: a check that judges the stored mark of one
 * kind, and a save that swaps the whole set of its bill kind links. The check answers with a text,
 * empty when nothing is wrong. The save throws instead, and counts on the surrounding transaction
 * to bring back the links it has already deleted. Its steps keep a fixed order: the operator's
 * right, the hold on the kind's row, the delete, then a check and an insert link by link.
 */
#include "database/procedures/cash/FundKindProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/OperatorRights.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

constexpr int KindsObject = 3000;
constexpr int ModifyHandle = 203;
// The kind whose money is no current-account business.
const QString OutsideKind = QStringLiteral("4");

QString outsideKindMarkRefusal(ProcSql& sql, const QString& kind)
{
    if (kind != OutsideKind) return {};
    auto mark = sql.scalar(QStringLiteral("SELECT CAMark FROM TAS025 WHERE GathPayKindNo = ?"), {Variant(kind)});
    // A missing row, a null mark and an unset mark all pass; only a stored true goes on to build
    // the refusal.
    if (!mark || mark->isNull() || !mark->toBool()) return {};
    auto name = sql.scalar(QStringLiteral("SELECT GathPayKindName FROM TAS025 WHERE GathPayKindNo = ?"), {Variant(kind)});
    return QStringLiteral("“%1”种类的往来标识不允许设置为True").arg(name ? name->toString().trimmed() : kind);
}

void requireKindsModifyRight(const ProcedureCall& call)
{
    std::optional<OperatorLogin> login = requireClientLogin(call);
    if (!login || login->isSuperUser()) return;
    const auto rights = readRights(call.connection(), login->loginId);
    if (!rights->holds(KindsObject, ModifyHandle))
        throw EDatabaseError(noOperationRightMessage(QStringLiteral("收付种类编码设置"),
                                                     rights->handleName(ModifyHandle).isEmpty() ? QStringLiteral("修改") : rights->handleName(ModifyHandle)));
}

std::unique_ptr<db::Cursor> saveKindBillKinds(const ProcedureCall& call)
{
    requireKindsModifyRight(call);
    ProcSql sql(call.connection());
    const QString kind = textParam(call, "@GathPayKindNo").trimmed();
    // Holds the kind's row until the commit: two clients linking its bill kinds queue here.
    if (kind.isEmpty() || sql.execute(QStringLiteral("UPDATE TAS025 SET ListSn = ListSn WHERE GathPayKindNo = ?"), {Variant(kind)}) == 0)
        throw EDatabaseError(QStringLiteral("收付种类“%1”不存在！").arg(kind));
    QStringList billKinds;
    // Blanks and repeats are dropped, so "A, B,,A" gives A and B. A repeat left in would find the
    // link its first copy had just inserted and be refused as already linked.
    for (const QString& item : textParam(call, "@BlKindNos").split(u',', Qt::SkipEmptyParts))
        if (const QString b = item.trimmed(); !b.isEmpty() && !billKinds.contains(b)) billKinds << b;
    // Has to come before the checks below: with this kind's own links gone, a link still found
    // belongs to another kind. An empty list leaves the kind with no links at all.
    sql.execute(QStringLiteral("DELETE FROM TAC018 WHERE GathPayTypeNo = ?"), {Variant(kind)});
    for (const QString& billKind : billKinds) {
        auto name = sql.scalar(QStringLiteral("SELECT BlKindName FROM TAS030 WHERE BlKindNo = ?"), {Variant(billKind)});
        if (!name) throw EDatabaseError(QStringLiteral("单据种类“%1”不存在！").arg(billKind));
        if (auto other = sql.scalar(QStringLiteral("SELECT K.GathPayKindName FROM TAC018 L JOIN TAS025 K ON K.GathPayKindNo = L.GathPayTypeNo "
                                                   "WHERE L.BlKindNo = ?"),
                                    {Variant(billKind)}))
            throw EDatabaseError(QStringLiteral("单据种类“%1”已关联收付种类“%2”！").arg(name->toString().trimmed(), other->toString().trimmed()));
        sql.execute(QStringLiteral("INSERT INTO TAC018 (GathPayTypeNo, BlKindNo) VALUES (?, ?)"), {Variant(kind), Variant(billKind)});
    }
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> fundKindProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back(refusalCheck(QStringLiteral("CheckGathPayKind"), {returnValue(), input("@GathPayKindNo", ftWideString, 20)},
                               [](ProcSql& sql, const ProcedureCall& call) { return outsideKindMarkRefusal(sql, textParam(call, "@GathPayKindNo").trimmed()); }));
    // Marks the entry pushed last, so this line must stay between the two push_back calls.
    out.back().confinedToItsTransaction = true;
    out.push_back({QStringLiteral("SaveKindBillKinds;1"),
                   {returnValue(), input("@GathPayKindNo", ftWideString, 20), input("@BlKindNos", ftMemo)},
                   saveKindBillKinds});
    return out;
}

} // namespace orvia::procedures
