/*
 * Checks the conditions, then builds one SELECT over VCB00_ALL_127 whose WHERE clause grows by a
 * piece for each condition that is set. Text and bound values are built side by side: a piece that
 * names a parameter must add its value to args in the same step. Column names come from literals
 * in the code, the user's values go in as parameters.
 */
#include "modules/cash/journals/TAccountBookEx_2Rule.h"

#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"

namespace orvia::modules::cash {

// A range with an open end passes, since there is nothing to compare; equal amounts pass as well.
void TAccountBookEx_2Rule::Check(const DetailJournalConditions& c)
{
    if (c.amountFrom && c.amountTo && *c.amountTo < *c.amountFrom) throw Exception(QStringLiteral("请输入正确的金额范围！"));
    if (c.from.serial() > 0 && c.to.serial() > 0 && c.to < c.from) throw Exception(QStringLiteral("起始时间不能大于结束时间！"));
}

std::unique_ptr<TADODataSet> TAccountBookEx_2Rule::Read(const DetailJournalConditions& c)
{
    Check(c);
    bills::SqlArgs args;
    // An always true start, so every later piece can begin with AND.
    QString where = QStringLiteral("(1 = 1)");
    // The column name doubles as parameter name: company "C1" adds "M.ComNo = :ComNo" and binds
    // C1. A column may therefore be used once per statement. Blank values add nothing.
    const auto equal = [&](const QString& value, const char* column) {
        if (value.trimmed().isEmpty()) return;
        where += QStringLiteral(" AND (M.%1 = :%1)").arg(QLatin1String(column));
        args.emplace_back(QString::fromLatin1(column), Variant(value.trimmed()));
    };
    equal(c.company, "ComNo");
    if (c.account.trimmed() != u"-1") equal(c.account, "AccountNo");
    if (c.amountFrom && c.amountTo) {
        where += QStringLiteral(" AND ((M.ReceiveSum BETWEEN :AmountFrom AND :AmountTo) OR (M.PaySum BETWEEN :AmountFrom AND :AmountTo))");
        // Each name stands twice in the text but is bound once. Both limits are included, and a
        // row stays if either of its amounts fits.
        args.emplace_back(QStringLiteral("AmountFrom"), Variant(*c.amountFrom));
        args.emplace_back(QStringLiteral("AmountTo"), Variant(*c.amountTo));
    }
    equal(c.squareManType, "SquareManTypeNo");
    equal(c.squareMan, "SquareManNo");
    // With confirmation dates, a row whose AffirmDt is null drops out once either bound is set.
    const QString date = c.dates == DetailJournalConditions::Dates::Settled ? QStringLiteral("M.SquareDt") : QStringLiteral("M.AffirmDt");
    if (c.from.serial() > 0) {
        where += QStringLiteral(" AND (%1 >= :DateFrom)").arg(date);
        args.emplace_back(QStringLiteral("DateFrom"), Variant(c.from));
    }
    if (c.to.serial() > 0) {
        where += QStringLiteral(" AND (%1 < :DateTo)").arg(date);
        args.emplace_back(QStringLiteral("DateTo"), Variant(c.to));
    }
    switch (c.kinds) {
    case DetailJournalConditions::Kinds::Receipts: where += QStringLiteral(" AND (M.BlKindNo IN ('TCB001_1', 'TCB001_2'))"); break;
    case DetailJournalConditions::Kinds::Payments: where += QStringLiteral(" AND (M.BlKindNo IN ('TCB002_1', 'TCB002_2'))"); break;
    case DetailJournalConditions::Kinds::Transfers: where += QStringLiteral(" AND (M.BlKindNo LIKE 'TCB007%')"); break;
    case DetailJournalConditions::Kinds::All: break;
    }
    // The outer joins keep movements whose account or company has no master row. ShowBlNo carries
    // the merge or split suffix for display, while BlNo stays plain for looking the bill up.
    return bills::openRows(m_connection,
                           QStringLiteral("SELECT M.AccountNo, M.AccountName, C.ComNm, M.SquareDt, M.SquareManName, M.ReceiveSum, M.PaySum, M.Memo, M.BlNo, "
                                          "M.BlNo + CASE COALESCE(M.UniteSplitMark, '') WHEN 'F' THEN '(拆)' WHEN 'T' THEN '(合)' ELSE '' END AS ShowBlNo, "
                                          "M.DeptNm, M.GathPayTypeName, M.RecManNm, M.RecDt, M.FromBlNo, M.TypeName, M.SquareManTypeName, M.BankSquareNo, "
                                          "M.BlTypeNm, M.UniteSplitBlNo, M.UniteSplitMark, M.SquareTypeName, M.EmpNm, M.BlKindNo, M.ComNo, M.AffState, "
                                          "M.AffStateNM, M.AffirmDt, M.AffirmManNm, A.BankCashMark FROM VCB00_ALL_127 M "
                                          "LEFT OUTER JOIN TAC009 A ON A.AccountNo = M.AccountNo LEFT OUTER JOIN TAF022 C ON C.ComNo = M.ComNo WHERE ") +
                               where + QStringLiteral(" ORDER BY M.SquareDt, M.BlNo"),
                           args);
}

} // namespace orvia::modules::cash
