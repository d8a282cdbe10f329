/*
 * Turns a statement file into bank records in two passes over the same stored procedure. Plan
 * parses the file, groups its transactions by account number, finds the company account for each
 * group and asks the procedure, in check-only mode, which lines are new. Save takes such a list,
 * perhaps shortened by the user, groups it by account code and calls the procedure again to write.
 * Both passes go through callImport, and Import runs them back to back.
 */
#include "modules/bank/records/TStatementImport.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <map>

namespace orvia::modules::bank {

namespace {

// The keys are those the bank service's import sends to the same procedure, without a Balance.
// Renaming one here would break the match with what the procedure is given there.
QJsonObject rowOf(const StatementTransaction& t)
{
    return QJsonObject{{QStringLiteral("GathPayKindNo"), t.direction},
                       {QStringLiteral("BankSquareNo"), t.voucher},
                       {QStringLiteral("BankSquareDt"), t.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                       {QStringLiteral("BankSquareSum"), t.amount.toString()},
                       {QStringLiteral("SquareManTempName"), t.counterName},
                       {QStringLiteral("SquareManTempAccounts"), t.counterAccounts},
                       {QStringLiteral("SquareManTempBankNo"), t.counterBank},
                       {QStringLiteral("Used"), t.used},
                       {QStringLiteral("Postscript"), t.postscript},
                       {QStringLiteral("Brief"), t.brief}};
}

// One account's transactions through the server's import; with `checkOnly` nothing is written and
// the positions (from 1) of those not recorded yet come back.
std::unique_ptr<TADOStoredProc> callImport(TADOConnection& connection, const QString& accountNo, const std::vector<const StatementTransaction*>& rows,
                                           bool checkOnly)
{
    // The array keeps the order of `rows`; Plan depends on this to turn the returned positions
    // back into transactions.
    QJsonArray array;
    for (const StatementTransaction* t : rows) array.append(rowOf(*t));
    return bills::callProcedure(connection, QStringLiteral("ImportBankTransactions;1"),
                                {{QStringLiteral("@AccountNo"), Variant(accountNo)},
                                 {QStringLiteral("@Transactions"), Variant(QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact)))},
                                 {QStringLiteral("@LinesOfOneFile"), Variant(1)},
                                 {QStringLiteral("@CheckOnly"), Variant(checkOnly ? 1 : 0)}});
}

} // namespace

StatementImportPlan TStatementImport::Plan(const QByteArray& gbk, const QDate& fileDate)
{
    const StatementFile file = ReadStatementFile(gbk, fileDate);
    StatementImportPlan plan;
    plan.faults = file.faults;
    std::map<QString, std::vector<const StatementTransaction*>> byAccount; // by the own account's number
    for (const StatementTransaction& t : file.transactions) {
        // A bad direction costs only its own line: it is named in the faults and the rest of the
        // file goes on.
        if (t.direction != u"借" && t.direction != u"贷") {
            plan.faults << QStringLiteral("第%1行的借贷方向“%2”无效，未导入").arg(t.lineNo).arg(t.direction);
            continue;
        }
        // The pointers refer into `file`, which must stay alive and unchanged until the loop below
        // has copied the transactions wanted.
        byAccount[t.ownAccounts].push_back(&t);
    }
    for (const auto& [number, rows] : byAccount) {
        auto account = bills::openRows(m_connection, QStringLiteral("SELECT AccountNo FROM TAC009 WHERE Accounts = :No"), {{QStringLiteral("No"), Variant(number)}});
        if (account->Eof()) {
            plan.faults << QStringLiteral("账号“%1”不是本公司的账户，其%2笔交易未导入").arg(number).arg(rows.size());
            continue;
        }
        const QString accountNo = account->Fields(0).AsString().trimmed();
        auto call = callImport(m_connection, accountNo, rows, true);
        // Positions count from 1 within this account's rows: "1,3" picks rows[0] and rows[2].
        // Empty text picks none. A position outside the rows, or text that is no number, makes
        // at() throw instead of reading a wrong row.
        for (const QString& position : call->Parameters().ParamByName(QStringLiteral("@NewLines")).Value.toStringOr(QString()).split(u',', Qt::SkipEmptyParts))
            plan.transactions.push_back({accountNo, *rows.at(size_t(position.toInt() - 1))});
    }
    // The map hands out the accounts in the order of their numbers, so the plan is grouped by
    // account until this sort restores the order of the file's lines.
    std::stable_sort(plan.transactions.begin(), plan.transactions.end(),
                     [](const PendingTransaction& a, const PendingTransaction& b) { return a.transaction.lineNo < b.transaction.lineNo; });
    return plan;
}

int TStatementImport::Save(const std::vector<PendingTransaction>& transactions)
{
    std::map<QString, std::vector<const StatementTransaction*>> byAccount;
    // Grouped by the account's code here, not by the bank number as in Plan. The pointers refer
    // into the caller's vector, which outlives the calls below.
    for (const PendingTransaction& p : transactions) byAccount[p.accountNo].push_back(&p.transaction);
    int added = 0;
    // One call per account: if the second raises, the first account's call has already been made
    // and its count is not returned.
    for (const auto& [accountNo, rows] : byAccount)
        added += callImport(m_connection, accountNo, rows, false)->Parameters().ParamByName(QStringLiteral("@Added")).Value.toInt();
    return added;
}

StatementImportResult TStatementImport::Import(const QByteArray& gbk, const QDate& fileDate)
{
    StatementImportPlan plan = Plan(gbk, fileDate);
    return {Save(plan.transactions), plan.faults};
}

} // namespace orvia::modules::bank
