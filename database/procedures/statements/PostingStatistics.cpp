/*
 * Compares the dates of business bills with the dates of the vouchers they are linked to, seen
 * from one month. The vouchers of the chosen companies and the bill links are first loaded into
 * hashes; then each bill table named in Sources is read once and its bills are matched in memory.
 * Kind 0 writes one row of counts per table during that pass, while kinds 1 and 2 gather bills and
 * write them sorted afterwards. One list of arguments serves both the voucher query and the bill
 * queries, so the order in which it is filled matters.
 */
#include "database/procedures/statements/PostingStatistics.h"

#include "database/procedures/ProcedureSupport.h"

#include "database/procedures/ledger/LedgerBooks.h"
#include "platform/core/Exceptions.h"

#include <QHash>
#include <map>

namespace orvia::procedures {

// Named, not anonymous: the unity build puts neighbours with helpers of the same names beside these.
namespace postingstatistics {

// The report whose company rights limit the companies.
constexpr const char* PostingStatisticsKind = "TCC007Report";

// A family of bills: its table, its kind (a column or an expression of our
// own), its number and its business date.
struct BillSource {
    const char* item;
    const char* table;
    // Put into the SELECT as SQL text, so it may be an expression. What it yields must be the
    // BlKindNo that TCC007 holds for the bill, since the link is looked up by kind and number
    // together.
    const char* kind;
    const char* number;
    const char* date;
};

constexpr BillSource Sources[] = {
    {"采购入库单", "TBC001", "BlKindNo", "BlNo", "OperationDt"},
    {"销售出库单", "TBC003", "BlKindNo", "BlNo", "OperationDt"},
    {"收款单", "TCB001", "CASE WHEN BankCashMark = 1 THEN 'TCB001_2' ELSE 'TCB001_1' END", "GathBN", "SquareDt"},
    {"付款单", "TCB002", "BlKindNo", "PayBN", "SquareDt"},
    {"费用报销单", "TCA004", "'TCA004'", "ChargeExpenseNo", "RenderAccountDt"},
    {"往来调整单", "TCB005", "BlKindNo", "AdjustBlNo", "AdjustDt"},
};

struct Bill {
    QString kind, number, company;
    QDate day;
    // Empty when the bill has no link, or when its link names a voucher that is not among those of
    // the chosen companies; either way the bill counts as unposted.
    std::optional<QDate> voucherDay;
    QString voucherNo;
};

std::unique_ptr<db::Cursor> postingStatistics(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QStringList companies = companiesOfCall(call, sql, PostingStatisticsKind);
    const Variant& given = call.param(QStringLiteral("@YearMonth")).value;
    DateTime at;
    if (given.type() == VarType::DateTime) at = given.toDateTime();
    else if (given.isEmpty() || !DateTime::tryParse(given.toString().trimmed(), at)) throw EDatabaseError(QStringLiteral("请输入统计的年月。"));
    // The month is half open: 2024-03-17 gives first = 2024-03-01 and next = 2024-04-01, so a time
    // on the last day still falls within it.
    const QDate first(at.date().year(), at.date().month(), 1), next = first.addMonths(1);
    const int kind = textParam(call, "@Kind").trimmed().isEmpty() ? 0 : intParam(call, "@Kind");
    if (kind < 0 || kind > 2) throw EDatabaseError(QStringLiteral("统计方式%1无效。").arg(kind));

    std::unique_ptr<RowsCursor> out;
    if (kind == 0)
        out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("ProjectName", ftString, 50), column("LastMonthNoOut", ftInteger),
                                                                       column("ThisMonthOccur", ftInteger), column("ThisMonthOut", ftInteger),
                                                                       column("ThisMonthNoOut", ftInteger)});
    else
        out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
            column("BlKindNo", ftString, 30), column("BlKindName", ftString, 100), column("BlNo", ftString, 30), column("ComNo", ftString, 30),
            column("ComNm", ftString, 100), column("OperationDt", ftString, 6), column("ODt", ftDateTime), column("VoucherDt", ftString, 6),
            column("VDt", ftDateTime), column("VoucherNO", ftString, 30)});
    call.setReturnValue(0);
    // The columns are set by now, so the caller gets a well-formed empty result; going on would
    // build queries with an empty IN list.
    if (companies.isEmpty()) return out;

    // The vouchers of the companies and the bills' links to them.
    QHash<QString, QString> typeNames, companyNames, kindNames;
    const auto names = [&](const char* text, QHash<QString, QString>& into) {
        auto rows = sql.open(QString::fromLatin1(text));
        while (rows->next()) into.insert(rows->getString(0).trimmed(), rows->isNull(1) ? QString() : rows->getString(1).trimmed());
    };
    names("SELECT VoucherTypeNo, VoucherTypeName FROM TAF133", typeNames);
    names("SELECT ComNo, ComNm FROM TAF022", companyNames);
    names("SELECT BlKindNo, BlKindName FROM TAS030", kindNames);
    std::vector<Variant> args(companies.begin(), companies.end());
    QHash<QString, std::pair<QDate, QString>> vouchers;
    {
        auto rows = sql.open(QStringLiteral("SELECT VoucherID, VoucherDt, VoucherTypeNo, VoucherSn FROM TCC001 WHERE ComNo IN (%1)").arg(parameterMarks(companies.size())),
                             std::span<const Variant>(args));
        // The number shown is the first character of the type's name, a dash and the serial padded
        // to four digits: type 记账凭证 with serial 12 gives 记-0012. The key is the decimal text of
        // VoucherID, because the links are read as text.
        while (rows->next())
            vouchers.insert(QString::number(rows->getInt64(0)),
                            {rows->getDateTime(1).date(), typeNames.value(rows->isNull(2) ? QString() : rows->getString(2).trimmed()).left(1) + u'-' +
                                                              QStringLiteral("%1").arg(rows->isNull(3) ? 0 : rows->getInt64(3), 4, 10, QLatin1Char('0'))});
    }
    QHash<QString, QString> links; // kind + '\n' + number -> voucher
    {
        auto rows = sql.open(QStringLiteral("SELECT BlKindNo, BlNo, VoucherID FROM TCC007"));
        while (rows->next())
            if (!rows->isNull(2)) links.insert(rows->getString(0).trimmed() + u'\n' + rows->getString(1).trimmed(), rows->getString(2).trimmed());
    }

    // Has to come last: the bill query binds its company marks first and the upper date after
    // them.
    args.emplace_back(DateTime::fromQDate(next));
    std::vector<Bill> listed;
    for (const BillSource& source : Sources) {
        int before = 0, occurred = 0, posted = 0, open = 0;
        auto rows = sql.open(QStringLiteral("SELECT %1, %2, ComNo, %3 FROM %4 WHERE ComNo IN (%5) AND BlProcStateNo = 'REA' AND %3 < ?")
                                 .arg(QLatin1String(source.kind), QLatin1String(source.number), QLatin1String(source.date),
                                      QLatin1String(source.table), parameterMarks(companies.size())),
                             std::span<const Variant>(args));
        while (rows->next()) {
            if (rows->isNull(3)) continue;
            Bill bill{rows->getString(0).trimmed(), rows->getString(1).trimmed(), rows->getString(2).trimmed(), rows->getDateTime(3).date(), {}, {}};
            const auto voucher = vouchers.constFind(links.value(bill.kind + u'\n' + bill.number));
            if (voucher != vouchers.constEnd()) {
                bill.voucherDay = voucher->first;
                bill.voucherNo = voucher->second;
            }
            const bool ofMonth = bill.day >= first;
            // With first = 2024-03-01 and next = 2024-04-01, a bill of February posted on 5 March
            // adds to before and posted; a bill of 20 March posted on 2 April adds to occurred and
            // open. A bill of March whose voucher is dated in February adds to occurred alone.
            if (!ofMonth && (!bill.voucherDay || *bill.voucherDay >= first)) ++before;
            if (ofMonth) ++occurred;
            if (bill.voucherDay && *bill.voucherDay >= first && *bill.voucherDay < next) ++posted;
            if (!bill.voucherDay || *bill.voucherDay >= next) ++open;
            // Kind 2 compares months, not days, and lists a voucher of an earlier month as well as
            // one of a later month.
            if (ofMonth && ((kind == 1 && !bill.voucherDay) ||
                            (kind == 2 && bill.voucherDay && QDate(bill.voucherDay->year(), bill.voucherDay->month(), 1) != first)))
                listed.push_back(std::move(bill));
        }
        if (kind == 0) out->addRow({Variant(QString::fromUtf8(source.item)), Variant(before), Variant(occurred), Variant(posted), Variant(open)});
    }
    // For kind 0 nothing was gathered, so the sort and the loop add no rows to the counts.
    std::sort(listed.begin(), listed.end(), [](const Bill& a, const Bill& b) { return std::tie(a.kind, a.number) < std::tie(b.kind, b.number); });
    for (const Bill& bill : listed)
        out->addRow({Variant(bill.kind), Variant(kindNames.value(bill.kind)), Variant(bill.number), Variant(bill.company),
                     Variant(companyNames.value(bill.company)), Variant(bill.day.toString(QStringLiteral("yyyyMM"))), Variant(DateTime::fromQDate(bill.day)),
                     bill.voucherDay ? Variant(bill.voucherDay->toString(QStringLiteral("yyyyMM"))) : Variant::null(),
                     bill.voucherDay ? Variant(DateTime::fromQDate(*bill.voucherDay)) : Variant::null(),
                     bill.voucherDay ? Variant(bill.voucherNo) : Variant::null()});
    return out;
}

} // namespace postingstatistics

std::vector<ProcedureDefinition> postingStatisticsProcedures()
{
    return {{QStringLiteral("RCC007"),
             {returnValue(), input("@ComNo", ftString, 4000), input("@YearMonth", ftDateTime), input("@Kind", ftInteger)},
             postingstatistics::postingStatistics}};
}

} // namespace orvia::procedures
