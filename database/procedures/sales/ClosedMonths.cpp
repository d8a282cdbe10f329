#include "database/procedures/sales/ClosedMonths.h"

#include "database/procedures/ProcedureSupport.h"

namespace orvia::procedures {

namespace {

struct ClosedMonthKind {
    const char* kind;
    const char* table;
    const char* dateField;
    const char* companyField;
    // The closing area whose closed months hold the kind's bills (TCC004's flag).
    const char* areaFlag = "OperationCheckoutState";
    // A bill carried into a voucher is no longer changed or deleted either.
    bool postedStays = false;
};

// The kinds whose bills a closed month keeps as they are.
constexpr ClosedMonthKind kinds[] = {
    {"TBB017", "TBB017", "AscrpYearMonth", "ExComNo"},
    {"TBB018", "TBB018", "ChangePriceDt", "ComNo"},
    // An accounting price adjustment is of its delivery's month and company.
    {"TBB015", "VBB015", "OperationDt", "ComNo"},
    {"TBC001", "TBC001", "OperationDt", "ComNo"},
    {"TBC001_3", "TBC001", "OperationDt", "ComNo"},
    // The lend-outs and their returns share their tables, each kind its bills.
    {"TBC009", "TBC009", "OperationDt", "ComNo"},
    {"TBC009_2", "TBC009", "OperationDt", "ComNo"},
    {"TBC009_3", "TBC009", "OperationDt", "ComNo"},
    {"TBC009_4", "TBC009", "OperationDt", "ComNo"},
    {"TBC009_5", "TBC009", "OperationDt", "ComNo"},
    {"TBC009_6", "TBC009", "OperationDt", "ComNo"},
    // A linked lend-out's mirror borrow-in enters the borrowing company's books: its closed months hold too.
    {"TBC005_3", "TBC005", "OperationDt", "ComNo"},
    // And a linked return's return-out.
    {"TBC005_4", "TBC005", "OperationDt", "ComNo"},
    {"TBC007", "TBC007", "OperationDt", "ComNo"},
    {"TBC011", "TBC011", "OperationDt", "ComNo"},
    // An expense accrual counts in its company's business month.
    {"TCC026", "TCC026", "OperationDt", "ComNo", "OperationCheckoutState", true},
};

} // namespace

QString closedMonthRefusal(ProcSql& sql, const QString& kind, const QString& billNo)
{
    for (const ClosedMonthKind& k : kinds) {
        if (kind.trimmed().compare(QLatin1String(k.kind), Qt::CaseInsensitive) != 0) continue;
        auto bill = sql.open(QStringLiteral("SELECT YEAR(%1) * 12 + MONTH(%1) - 1, %2 FROM %3 WHERE BlKindNo = ? AND BlNo = ? AND %1 IS NOT NULL")
                                 .arg(QLatin1String(k.dateField), QLatin1String(k.companyField), QLatin1String(k.table)),
                             {Variant(kind.trimmed()), Variant(billNo.trimmed())});
        if (!bill->next()) return {};
        const int month = int(bill->value(0).toInt64());
        const QString company = bill->isNull(1) ? QString() : bill->getString(1).trimmed();
        if (k.postedStays && billPostedOut(sql, kind.trimmed(), billNo.trimmed())) return QStringLiteral("单据已出账，不能修改或删除！");
        const auto last = sql.scalar(QStringLiteral("SELECT MAX(YearFen * 12 + MonthFen - 1) FROM TCC004 WHERE %1 = 1 "
                                                    "AND (ComNo IS NULL OR ComNo = ?)")
                                         .arg(QLatin1String(k.areaFlag)),
                                     {Variant(company)});
        if (!last || last->isNull() || month > int(last->toInt64())) return {};
        return QStringLiteral("单据日期在已结账的%1年%2月或之前，不能保存或删除！").arg(int(last->toInt64()) / 12).arg(int(last->toInt64()) % 12 + 1);
    }
    return {};
}

std::vector<ProcedureDefinition> closedMonthProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back(refusalCheck(QStringLiteral("CheckClosedMonth"),
                               {returnValue(), input("@BlKindNo", ftString, 30), input("@BlNo", ftString, 30)},
                               [](ProcSql& sql, const ProcedureCall& call) {
                                   return closedMonthRefusal(sql, textParam(call, "@BlKindNo"), textParam(call, "@BlNo"));
                               }));
    return out;
}

} // namespace orvia::procedures
