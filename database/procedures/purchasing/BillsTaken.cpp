#include "database/procedures/purchasing/BillsTaken.h"

#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

namespace {

struct Taker {
    const char* kind;
    bool modify; // also refuses a modify (a delete is always refused)
    // The rows that take the bill: "?" for the kind, then the number.
    const char* takenSql;
    const char* modifyRefusal;
    const char* deleteRefusal;
};

// A requisition is taken once a plan or an order names it or took a line of it.
constexpr const char* RequisitionTaken =
    "SELECT COUNT(*) FROM TBA010 M WHERE M.BlKindNo = ? AND M.BlNo = ? AND (COALESCE(M.ShiftOutBlNo, '') <> '' OR "
    "EXISTS (SELECT 1 FROM TBA019 L WHERE L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo))";

constexpr const char* LendOutTaken =
    "SELECT COUNT(*) FROM TBC010 WHERE BlKindNo = ? AND BlNo = ? AND (COALESCE(AddupTurnNum, 0) <> 0 OR COALESCE(AddupOutInNum, 0) <> 0)";
constexpr const char* LendOutTakenRefusal = "该借出单已有后续的还入、销货或出库，不能删除！";

const Taker takers[] = {
    {"TBA010", true, RequisitionTaken, "该商品请购单已被转出,不能修改", "该商品请购单已被转出,不能删除"},
    {"TBA010_1", true, RequisitionTaken, "该商品请购单已被转出,不能修改", "该商品请购单已被转出,不能删除"},
    // A plan line ordered, an order line received.
    {"TBA013", false, "SELECT COUNT(*) FROM TBA014 WHERE BlKindNo = ? AND BlNo = ? AND COALESCE(AddupTurnNum, 0) > 0", "",
     "该采购计划已有采购订单，不能删除。"},
    {"TBA001", false, "SELECT COUNT(*) FROM TBA002 WHERE BlKindNo = ? AND BlNo = ? AND COALESCE(AddupTurnNum, 0) <> 0", "",
     "该采购订单已有后续单据，不能删除。"},
    // An invoice or an opening invoice in a verification group (an invoice leaves it only by its tab's delete, which unlinks first).
    {"TBA004", true, "SELECT COUNT(*) FROM TBA004 WHERE ? = 'TBA004' AND BlNo = ? AND InvVerifyNo IS NOT NULL",
     "不能修改！当前发票已被核销！", "不能删除！当前发票已被核销！"},
    // A rebate bill or a promise in a rebate verification.
    {"TBA006", false, "SELECT COUNT(*) FROM TBA006 WHERE BlKindNo = ? AND BlNo = ? AND COALESCE(RtnVerifyNo, 0) <> 0", "",
     "该返款单已被核销，不能删除！"},
    {"TBA022", false, "SELECT COUNT(*) FROM TBA022 WHERE BlKindNo = ? AND BlNo = ? AND COALESCE(RtnVerifyNo, 0) <> 0", "",
     "该返款承诺单已被核销，不能删除！"},
    {"TBA018", true, "SELECT COUNT(*) FROM TBA018 WHERE ? = 'TBA018' AND HandInBN = ? AND ReceiveManNo IS NOT NULL",
     "该交接单已接收，不能修改！", "该交接单已接收，不能删除！"},
    {"TBA005", true, "SELECT COUNT(*) FROM TBA005 WHERE ? = 'TBA005' AND StartNo = ? AND InvVerifyNo IS NOT NULL",
     "当前记录不能被编辑！", "此单据不能被删除!"},
    // A sales delivery a return or an invoice took a line of, or a stock-out bill was made from.
    {"TBC003", false,
     "SELECT COUNT(*) FROM TBC003 M WHERE M.BlKindNo = ? AND M.BlNo = ? AND (EXISTS (SELECT 1 FROM TBC004 L WHERE "
     "L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo AND (COALESCE(L.AddupTurnNum, 0) <> 0 OR COALESCE(L.AddupOutInNum, 0) <> 0 OR "
     "COALESCE(L.AddupTurnTxSum, 0) <> 0)) OR EXISTS (SELECT 1 FROM TBC015 S WHERE S.ShiftToBlKindNo = M.BlKindNo AND "
     "S.ShiftToBN = M.BlNo))",
     "", "该销货单已有后续的出库、退货或开票，不能删除！"},
    // A sales invoice book of which an invoice was used, voided or logged out.
    {"TBB003", true, "SELECT COUNT(*) FROM TBB004 WHERE ? = 'TBB003' AND InvBookNo = ? AND COALESCE(InvStateNo, '') <> 'WY'",
     "此单据不能被编辑", "此单据不能删除"},
    // A stock-in of a bill made in pairs with a stock-out, or one the depot confirmed while confirmations are in use.
    {"TBC013", false,
     "SELECT COUNT(*) FROM TBC013 WHERE BlKindNo = ? AND BlNo = ? AND UPPER(COALESCE(ShiftToBlKindNo, '')) IN ('TBC007', 'TBC034', "
     "'TBC036', 'TBC001_3', 'TBC001_4', 'TBC003_3', 'TBC003_5', 'TBC005_3', 'TBC005_4', 'TBC009_5', 'TBC009_6')",
     "", "关联类单据（调拨单、组装单、拆分单、关联进货单、关联销货退回单\r\n、关联借入单、关联借出还入单）转入的入库单不能删除！"},
    {"TBC013", false,
     "SELECT COUNT(*) FROM TBC013 WHERE BlKindNo = ? AND BlNo = ? AND BlProcStateNo = 'END' AND EXISTS (SELECT 1 FROM TAS115 "
     "WHERE FunctionNo = '55' AND StopUseState = 1)",
     "", "当前单据已入库确认，不能删除！"},
    // A stock-out made with its source is deleted with it; one the keeper confirmed stays while confirmations are in use.
    {"TBC015", false,
     "SELECT COUNT(*) FROM TBC015 WHERE BlKindNo = ? AND BlNo = ? AND UPPER(COALESCE(ShiftToBlKindNo, '')) IN ('TBC007', 'TBC034', "
     "'TBC036', 'TBC001_3', 'TBC001_4', 'TBC003_3', 'TBC003_5', 'TBC005_3', 'TBC005_4', 'TBC009_5', 'TBC009_6')",
     "", "关联类单据转入的出库单不能删除！"},
    {"TBC015", true,
     "SELECT COUNT(*) FROM TBC015 WHERE BlKindNo = ? AND BlNo = ? AND BlProcStateNo = 'END' AND EXISTS (SELECT 1 FROM TAS115 "
     "WHERE FunctionNo = '55' AND StopUseState = 1)",
     "已经确认的单据不能编辑！", "已经确认的单据不能删除！"},
    // A requisition a stock-out issued from or a return gave back to.
    {"TBC028", false,
     "SELECT COUNT(*) FROM TBC029 WHERE BlKindNo = ? AND BlNo = ? AND (COALESCE(AddupOutInNum, 0) <> 0 OR COALESCE(AddupUntreadNum, 0) <> 0)",
     "", "该领用单已有后续的出库或退回，不能删除！"},
    // A lend-out a return, a sale or a stock bill took a line of.
    {"TBC009", false, LendOutTaken, "", LendOutTakenRefusal},
    {"TBC009_3", false, LendOutTaken, "", LendOutTakenRefusal},
    // A linked lend-out whose lines, or its mirror borrow-in's, later bills took.
    {"TBC009_5", false,
     "SELECT COUNT(*) FROM TBC010 L WHERE L.BlKindNo = ? AND L.BlNo = ? AND (COALESCE(L.AddupTurnNum, 0) <> 0 OR "
     "COALESCE(L.AddupOutInNum, 0) <> 0 OR EXISTS (SELECT 1 FROM TBC006 P WHERE P.BlKindNo = 'TBC005_3' AND P.ShiftToBlKindNo = "
     "L.BlKindNo AND P.ShiftToBN = L.BlNo AND COALESCE(P.AddupOutInNum, 0) <> 0))",
     "", LendOutTakenRefusal},
    // A sales invoice opening entry a verification covers.
    {"TBB005", true, "SELECT COUNT(*) FROM TBB005 WHERE ? = 'TBB005' AND StartNo = ? AND InvVerifyNo IS NOT NULL", "此单据不能被编辑",
     "此单据不能被删除!"},
    // A metering bill a line of which was carried into a service income bill.
    {"TCG004", true, "SELECT COUNT(*) FROM TCG005 WHERE BlKindNo = ? AND BlNo = ? AND COALESCE(ShiftOutBlNo, '') <> ''",
     "该计量登记单已生成服务收入单，不能修改！", "该计量登记单已生成服务收入单，不能删除！"},
};

} // namespace

QString billTakenRefusal(ProcSql& sql, const QString& kind, const QString& billNo, const QString& mode)
{
    const bool modify = mode.trimmed().compare(u"MODIFY", Qt::CaseInsensitive) == 0;
    if (!modify && mode.trimmed().compare(u"DELETE", Qt::CaseInsensitive) != 0)
        throw EDatabaseError(QStringLiteral("无效的检查方式：“%1”").arg(mode));
    for (const Taker& t : takers) {
        if (kind.trimmed() != QLatin1String(t.kind) || (modify && !t.modify)) continue;
        auto rows = sql.open(QString::fromLatin1(t.takenSql), {Variant(kind.trimmed()), Variant(billNo.trimmed())});
        if (rows->next() && rows->value(0).toInt64() > 0)
            return QString::fromUtf8(modify ? t.modifyRefusal : t.deleteRefusal);
    }
    return {};
}

std::vector<ProcedureDefinition> billTakenProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("CheckBillNotTaken"),
                   {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30), input("@Mode", ftString, 10)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       ProcSql sql(call.connection());
                       const QString refusal =
                           billTakenRefusal(sql, textParam(call, "@BlKindNo"), textParam(call, "@BlNo"), textParam(call, "@Mode"));
                       if (!refusal.isEmpty()) throw EDatabaseError(refusal);
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    return out;
}

} // namespace orvia::procedures
