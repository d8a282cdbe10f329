/*
 * Hands the ticked groups and bills as plain text to the save or cancel procedure of the rule's
 * kind, and weighs a group by a query on that kind's view. Both writes go through run, which puts
 * the shared error text on a line above the cause.
 */
#include "modules/purchasing/verification/TTBA003_3Rule.h"

#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"

namespace orvia::modules::purchasing {

namespace {

void run(TADOConnection& connection, const QString& procedure, const bills::SqlArgs& args)
{
    try {
        bills::callProcedure(connection, procedure, args);
    } catch (const Exception& e) {
        throw Exception(TTBA003_3Rule::WriteErrorText() + QStringLiteral("\n") + e.message());
    }
}

} // namespace

void TTBA003_3Rule::SaveVerification(const QStringList& groups, const std::vector<TVerifiedBill>& bills)
{
    if (groups.isEmpty()) throw Exception(QStringLiteral("至少勾选一条主表记录"));
    QStringList lines;
    // Tab parts kind from number and line feed parts the bills, so neither value may contain them.
    // No bills gives an empty @Bills, which is still sent.
    for (const TVerifiedBill& b : bills) lines << b.kind.trimmed() + u'\t' + b.no.trimmed();
    run(m_connection, m_procedures.save,
        {{QStringLiteral("@Groups"), groups.join(u',')}, {QStringLiteral("@Bills"), lines.join(u'\n')}});
}

void TTBA003_3Rule::CancelVerifications(const QStringList& groups)
{
    if (groups.isEmpty()) return;
    run(m_connection, m_procedures.cancel, {{QStringLiteral("@Groups"), groups.join(u',')}});
}

QString TTBA003_3Rule::GetVerifyState(int64_t verifyNo)
{
    // Debits 100 against credits 60 leave 40, hence "0"; a number without rows sums to 0 and gives
    // "1".
    auto rows = bills::openRows(m_connection,
                                QStringLiteral("SELECT COALESCE(SUM(jie), 0) - COALESCE(SUM(dai), 0) FROM %1 WHERE %2 = :No")
                                    .arg(bills::identifier(m_procedures.view), bills::identifier(m_procedures.column)),
                                {{QStringLiteral("No"), Variant(verifyNo)}});
    return rows->Fields(0).AsCurrency() == Currency() ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace orvia::modules::purchasing
