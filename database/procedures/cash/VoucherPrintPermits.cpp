/*
 * Keeps a one-print permit on the payment's TCB002 row. The three procedures share one body:
 * client login, a check that the payment exists and the operator holds its kind's print operation,
 * then the one UPDATE that differs. AdmissPrintPages carries the permit and PrintAddupNum the
 * count of printings.
 */
#include "database/procedures/cash/VoucherPrintPermits.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/BillKindRight.h"
#include "database/procedures/ProcedureSupport.h"

namespace orvia::procedures {

namespace {

constexpr int PrintHandle = 207;

// The payment's kind, its print right held by the operator.
QString kindOf(ProcSql& sql, const ProcedureCall& call, const QString& no)
{
    auto kind = sql.scalar(QStringLiteral("SELECT BlKindNo FROM TCB002 WHERE PayBN = ?"), {Variant(no)});
    if (!kind) throw EDatabaseError(QStringLiteral("付款单%1不存在！").arg(no));
    requireHandleOnKind(call, kind->toString().trimmed(), PrintHandle);
    return kind->toString().trimmed();
}

using Work = void (*)(ProcSql&, const QString&);

// The WHERE clause tests the permit in the statement that spends it, so of two simultaneous claims
// the second changes no row and is refused.
void claim(ProcSql& sql, const QString& no)
{
    if (sql.execute(QStringLiteral("UPDATE TCB002 SET AdmissPrintPages = 0, PrintAddupNum = COALESCE(PrintAddupNum, 0) + 1 WHERE PayBN = ? "
                                   "AND AdmissPrintPages >= 1"),
                    {Variant(no)}) != 1)
        throw EDatabaseError(QStringLiteral("该付款单没有票据打印许可，不能打印票据！\r请先增加票据打印许可。"));
}

// Undoes one claim: permit 0 and count 3 become 1 and 2. Once the permit is back no row matches,
// so a repeated call cannot lower the count twice.
void release(ProcSql& sql, const QString& no)
{
    sql.execute(QStringLiteral("UPDATE TCB002 SET AdmissPrintPages = 1, PrintAddupNum = CASE WHEN PrintAddupNum > 0 THEN PrintAddupNum - 1 ELSE 0 END "
                               "WHERE PayBN = ? AND AdmissPrintPages = 0"),
                {Variant(no)});
}

// Sets the permit rather than adding to it, so granting twice still allows one printing.
void grant(ProcSql& sql, const QString& no)
{
    sql.execute(QStringLiteral("UPDATE TCB002 SET AdmissPrintPages = 1 WHERE PayBN = ?"), {Variant(no)});
}

} // namespace

std::vector<ProcedureDefinition> voucherPrintProcedures()
{
    std::vector<ProcedureDefinition> out;
    for (const auto& [name, work] : {std::pair{"ClaimVoucherPrint;1", Work(&claim)}, std::pair{"ReleaseVoucherPrint;1", Work(&release)},
                                     std::pair{"GrantVoucherPrint;1", Work(&grant)}})
        out.push_back({QString::fromLatin1(name), {returnValue(), input("@PayBN", ftString, 30)},
                       [work = work](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                           requireClientLogin(call);
                           ProcSql sql(call.connection());
                           const QString no = textParam(call, "@PayBN").trimmed();
                           // Called for its checks alone; the kind it returns is not needed.
                           kindOf(sql, call, no);
                           work(sql, no);
                           call.setReturnValue(0);
                           return nullptr;
                       }});
    return out;
}

} // namespace orvia::procedures
