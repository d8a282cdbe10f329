/*
 * Works out the rows that bring a month's profit-and-loss subjects to zero, and tells whether
 * unposted rows or earlier carry-forward vouchers exist for that month. The three queries share
 * the company and the year-month number set in the constructor, and the two over voucher rows
 * share one condition for the subjects. The class only reads; making the voucher is left to the
 * caller.
 */
#include "modules/ledger/vouchers/ProfitCarryForward.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

namespace orvia::modules::ledger {

namespace {

// The subjects of the profit-and-loss type and of the chart's own types under it.
const QString ProfitSubjects =
    QStringLiteral("(S.SubjectTypeNo = '5' OR S.SubjectTypeNo IN (SELECT T.ID FROM TAF135 T WHERE T.NoPath LIKE '/5/%'))");

} // namespace

// Only the month of the day counts: 15 March 2024 becomes 202403, the form VoucherYM is compared
// with.
ProfitCarryForward::ProfitCarryForward(TADOConnection& connection, const QString& comNo, const QDate& day)
    : m_connection(connection), m_comNo(comNo.trimmed()), m_yearMonth(day.year() * 100 + day.month())
{
}

// Nets each group as debit less credit and books the amount on the opposite side. With 600 credit
// on one subject and 400 debit on another the nets are -600 and 400, which gives rows of debit 600
// and credit 400; the total of -200 then gives the profit subject credit 200, and both sides come
// to 600.
std::vector<CarryForwardLine> ProfitCarryForward::Lines(const QString& profitSubject) const
{
    // A voucher counts as posted when EnterManNo is filled. SubjectCode is in the grouping only
    // because the rows are ordered by it.
    auto groups = bills::openRows(
        m_connection,
        QStringLiteral("SELECT L.SubjectNo, L.OperationDeptNo, L.SquareManTypeNo, L.SquareManNo, "
                       "SUM(CASE WHEN L.JDOrientation = 1 THEN L.Sum ELSE 0 END) AS JIESUM, "
                       "SUM(CASE WHEN L.JDOrientation = -1 THEN L.Sum ELSE 0 END) AS DAISUM FROM TCC002 L "
                       "INNER JOIN TCC001 V ON V.VoucherID = L.VoucherID INNER JOIN TAF134 S ON S.SubjectNo = L.SubjectNo "
                       "WHERE V.ComNo = :Com AND V.VoucherYM = :YM AND V.EnterManNo IS NOT NULL AND V.EnterManNo <> '' AND %1 "
                       "GROUP BY L.SubjectNo, L.OperationDeptNo, L.SquareManTypeNo, L.SquareManNo, S.SubjectCode "
                       "ORDER BY S.SubjectCode, L.OperationDeptNo, L.SquareManTypeNo, L.SquareManNo")
            .arg(ProfitSubjects),
        {{QStringLiteral("Com"), Variant(m_comNo)}, {QStringLiteral("YM"), Variant(m_yearMonth)}});
    std::vector<CarryForwardLine> lines;
    Currency total;
    for (; !groups->Eof(); groups->Next()) {
        const Currency net = groups->FieldByName(QStringLiteral("JIESUM")).AsCurrency() - groups->FieldByName(QStringLiteral("DAISUM")).AsCurrency();
        // A group whose sides cancel is at zero already and needs no row.
        if (net == Currency()) continue;
        const auto text = [&](const char* f) { return groups->FieldByName(QString::fromLatin1(f)).AsString().trimmed(); };
        lines.push_back({text("SubjectNo"), text("OperationDeptNo"), text("SquareManTypeNo"), text("SquareManNo"), net > Currency() ? -1 : 1,
                         net > Currency() ? net : -net});
        total += net;
    }
    // When the rows above balance among themselves the total is zero and the profit subject gets
    // no row.
    if (total != Currency()) lines.push_back({profitSubject.trimmed(), {}, {}, {}, total > Currency() ? 1 : -1, total > Currency() ? total : -total});
    return lines;
}

// Looks for the rows that Lines leaves out: same company, month and subjects, but EnterManNo null
// or empty.
bool ProfitCarryForward::UnpostedProfitRows() const
{
    auto rows = bills::openRows(m_connection,
                                QStringLiteral("SELECT COUNT(*) AS N FROM TCC002 L INNER JOIN TCC001 V ON V.VoucherID = L.VoucherID "
                                               "INNER JOIN TAF134 S ON S.SubjectNo = L.SubjectNo WHERE V.ComNo = :Com AND V.VoucherYM = :YM "
                                               "AND (V.EnterManNo IS NULL OR V.EnterManNo = '') AND %1")
                                    .arg(ProfitSubjects),
                                {{QStringLiteral("Com"), Variant(m_comNo)}, {QStringLiteral("YM"), Variant(m_yearMonth)}});
    return rows->FieldByName(QStringLiteral("N")).AsInteger() > 0;
}

// An empty string means that the month has no voucher with FinishTurnMark 1 yet.
QString ProfitCarryForward::ExistingVouchers() const
{
    auto rows = bills::openRows(m_connection,
                                QStringLiteral("SELECT VoucherNo FROM VCC001 WHERE ComNo = :Com AND VoucherYM = :YM AND FinishTurnMark = 1 "
                                               "ORDER BY VoucherNo"),
                                {{QStringLiteral("Com"), Variant(m_comNo)}, {QStringLiteral("YM"), Variant(m_yearMonth)}});
    QStringList numbers;
    for (; !rows->Eof(); rows->Next()) numbers << rows->FieldByName(QStringLiteral("VoucherNo")).AsString().trimmed();
    return numbers.join(u',');
}

} // namespace orvia::modules::ledger
