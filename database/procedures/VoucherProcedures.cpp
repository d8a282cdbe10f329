#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

namespace orvia::procedures {

std::vector<ProcedureDefinition> voucherProcedures()
{
    std::vector<ProcedureDefinition> out;
    // The number a new voucher of a company, voucher type and month takes: the
    // numbers of one month have no gaps, so the first missing one, else the
    // next after the last. The date comes as a date or as "yyyy-mm-dd".
    out.push_back({QStringLiteral("GetVoucherSn;1"),
                   {returnValue(), input("@ComNo", ftString, 30), input("@VoucherTypeNo", ftString, 20),
                    input("@VoucherDt", ftString, 30)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       const Variant& given = call.param(QStringLiteral("@VoucherDt")).value;
                       DateTime day;
                       if (given.type() == VarType::DateTime) day = given.toDateTime();
                       else if (!DateTime::tryParse(given.toStringOr(QString()).trimmed(), day))
                           throw EDatabaseError(QStringLiteral("凭证日期“%1”无效").arg(given.toStringOr(QString())));
                       const QDate d = day.date();
                       const QDate first(d.year(), d.month(), 1);
                       ProcSql sql(call.connection());
                       auto rows = sql.open(QStringLiteral("SELECT VoucherSn FROM TCC001 WHERE ComNo = ? AND VoucherTypeNo = ? "
                                                           "AND VoucherDt >= ? AND VoucherDt < ? AND VoucherSn IS NOT NULL "
                                                           "ORDER BY VoucherSn"),
                                            {Variant(textParam(call, "@ComNo").trimmed()),
                                             Variant(textParam(call, "@VoucherTypeNo").trimmed()),
                                             Variant(DateTime::fromQDate(first)), Variant(DateTime::fromQDate(first.addMonths(1)))});
                       int64_t expected = 1;
                       while (rows->next()) {
                           const int64_t sn = rows->getInt64(0);
                           if (sn < expected) continue; // a number given twice
                           if (sn > expected) break;
                           ++expected;
                       }
                       call.setReturnValue(Variant(int(expected)));
                       return nullptr;
                   }});
    return out;
}

} // namespace orvia::procedures
