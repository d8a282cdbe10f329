/*
 * Finds the month a business area closes next for a company and passes closing and reopening on to
 * server procedures. Months travel as one integer, year × 100 + month, with 0 meaning none, and
 * are split again only in call(). MonthToClose builds on LatestClosedMonth and falls back to the
 * area's start date; nothing is cached, so each question reads the database afresh.
 */
#include "modules/ledger/closing/TTCC004InputRule.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

#include <QDate>

namespace orvia::modules::ledger {

int TTCC004InputRule::LatestClosedMonth(const QString& company) const
{
    // The column name comes from the area's own description, never from input.
    // A set-wide area's months are the rows without a company.
    const bool setWide = m_area.startColumn.isEmpty();
    auto last = bills::openRows(m_connection,
                                QStringLiteral("SELECT MAX(YearFen * 100 + MonthFen) AS YM FROM TCC004 WHERE %1 AND %2CheckoutState = 1")
                                    .arg(setWide ? QStringLiteral("ComNo IS NULL") : QStringLiteral("ComNo = :Com"), m_area.column),
                                setWide ? bills::SqlArgs{} : bills::SqlArgs{{QStringLiteral("Com"), Variant(company)}});
    // MAX without grouping gives one row even when no month matches, with YM null, so the null
    // test is what turns "nothing closed" into 0.
    return last->Eof() || last->FieldByName(QStringLiteral("YM")).IsNull() ? 0 : last->FieldByName(QStringLiteral("YM")).AsInteger();
}

int TTCC004InputRule::MonthToClose(const QString& company) const
{
    // December rolls over to January: 202412 gives (2024 + 1) × 100 + 1 = 202501, while 202403
    // simply gives 202404.
    if (const int last = LatestClosedMonth(company)) return last % 100 == 12 ? (last / 100 + 1) * 100 + 1 : last + 1;
    // A set-wide area has no start column to read, so until its first month is closed there is no
    // month to offer.
    if (m_area.startColumn.isEmpty()) return 0;
    auto start = bills::openRows(m_connection, QStringLiteral("SELECT MIN(%1) AS StartDt FROM TAF022 WHERE ComNo = :Com").arg(m_area.startColumn),
                                 {{QStringLiteral("Com"), Variant(company)}});
    if (start->Eof() || start->FieldByName(QStringLiteral("StartDt")).IsNull()) return 0;
    const QDate d = start->FieldByName(QStringLiteral("StartDt")).AsDateTime().date();
    return d.year() * 100 + d.month();
}

// Splits the month for the procedure: 202403 goes as year 2024 and month 3.
void TTCC004InputRule::call(const char* procedure, const QString& company, int ym) const
{
    bills::callProcedure(m_connection, QString::fromLatin1(procedure),
                         {{QStringLiteral("@Area"), Variant(m_area.area)}, {QStringLiteral("@ComNo"), Variant(company)},
                          {QStringLiteral("@YearFen"), Variant(ym / 100)}, {QStringLiteral("@MonthFen"), Variant(ym % 100)}});
}

void TTCC004InputRule::Close(const QString& company, int ym) const { call("CloseMonth;1", company, ym); }

void TTCC004InputRule::Reopen(const QString& company, int ym) const { call("ReopenMonth;1", company, ym); }

} // namespace orvia::modules::ledger
