#include "modules/bank/records/TStatementImport.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <map>

namespace orvia::modules::bank {

StatementImportResult TStatementImport::Import(const QByteArray& gbk, const QDate& fileDate)
{
    const StatementFile file = ReadStatementFile(gbk, fileDate);
    StatementImportResult result;
    result.faults = file.faults;
    std::map<QString, QJsonArray> byAccount; // by the own account's number, in number order
    for (const StatementTransaction& t : file.transactions) {
        if (t.direction != u"借" && t.direction != u"贷") {
            result.faults << QStringLiteral("第%1行的借贷方向“%2”无效，未导入").arg(t.lineNo).arg(t.direction);
            continue;
        }
        byAccount[t.ownAccounts].append(QJsonObject{{QStringLiteral("GathPayKindNo"), t.direction},
                                                    {QStringLiteral("BankSquareNo"), t.voucher},
                                                    {QStringLiteral("BankSquareDt"), t.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                                                    {QStringLiteral("BankSquareSum"), t.amount.toString()},
                                                    {QStringLiteral("SquareManTempName"), t.counterName},
                                                    {QStringLiteral("SquareManTempAccounts"), t.counterAccounts},
                                                    {QStringLiteral("SquareManTempBankNo"), t.counterBank},
                                                    {QStringLiteral("Used"), t.used},
                                                    {QStringLiteral("Postscript"), t.postscript},
                                                    {QStringLiteral("Brief"), t.brief}});
    }
    for (const auto& [number, rows] : byAccount) {
        auto account = bills::openRows(m_connection, QStringLiteral("SELECT AccountNo FROM TAC009 WHERE Accounts = :No"), {{QStringLiteral("No"), Variant(number)}});
        if (account->Eof()) {
            result.faults << QStringLiteral("账号“%1”不是本公司的账户，其%2笔交易未导入").arg(number).arg(rows.size());
            continue;
        }
        auto call = bills::callProcedure(m_connection, QStringLiteral("ImportBankTransactions;1"),
                                         {{QStringLiteral("@AccountNo"), Variant(account->Fields(0).AsString().trimmed())},
                                          {QStringLiteral("@Transactions"), Variant(QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)))},
                                          {QStringLiteral("@LinesOfOneFile"), Variant(1)}});
        result.added += call->Parameters().ParamByName(QStringLiteral("@Added")).Value.toInt();
    }
    return result;
}

} // namespace orvia::modules::bank
