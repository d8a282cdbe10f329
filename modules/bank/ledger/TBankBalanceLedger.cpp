/*
 * Turns a sorted list of bank accounts into ledger rows with running subtotals, and fetches fresh
 * balances from the bank service into the database. The two halves meet only through stored data:
 * LedgerRows works on what its caller has read, while RefreshBalances hands the reply to a stored
 * procedure and returns no figures, so a caller has to read the accounts again to show them.
 */
#include "modules/bank/ledger/TBankBalanceLedger.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/servicelinks/BankCom.h"
#include "platform/core/Exceptions.h"
#include "protocol/DataPacket.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace orvia::modules::bank {

namespace {

const QString Total = QStringLiteral("合计");

} // namespace

// Groups are found by comparing neighbours, so accounts of one company, and of one bank kind
// within it, must be adjacent. For a company with 100 and 50 at kind 1 and 30 at kind 0, the
// subtotals are 150, 30 and then 180.
std::vector<LedgerAccount> LedgerRows(const std::vector<LedgerAccount>& accounts, bool showBank, bool showAccount)
{
    std::vector<LedgerAccount> out;
    Currency kindTotal, companyTotal;
    const auto closeKind = [&](const LedgerAccount& last) {
        if (!showBank) return;
        LedgerAccount row{last.comNo, last.comNm, last.bankKind, last.bankKindName, Total, {}, kindTotal};
        out.push_back(row);
    };
    const auto closeCompany = [&](const LedgerAccount& last) {
        // The caption of the total sits in the bank column while banks are shown, otherwise in the
        // account column.
        LedgerAccount row{last.comNo, last.comNm, last.bankKind, showBank ? Total : QString(), showBank ? QString() : Total, {}, companyTotal};
        out.push_back(row);
    };
    for (size_t i = 0; i < accounts.size(); ++i) {
        const LedgerAccount& a = accounts[i];
        const Currency balance = a.balance.value_or(Currency());
        if (i > 0) {
            const LedgerAccount& previous = accounts[i - 1];
            // The kind closes before the company, so its subtotal stands above the company's; both
            // sums restart even if the next company begins with the same kind.
            if (previous.comNo != a.comNo) {
                closeKind(previous);
                closeCompany(previous);
                kindTotal = companyTotal = Currency();
            } else if (previous.bankKind != a.bankKind) {
                closeKind(previous);
                kindTotal = Currency();
            }
        }
        kindTotal += balance;
        companyTotal += balance;
        if (showAccount) out.push_back(a);
    }
    // The loop closes a group only when the next one starts, so the last is closed here; empty
    // input gives no rows.
    if (!accounts.empty()) {
        closeKind(accounts.back());
        closeCompany(accounts.back());
    }
    return out;
}

void TBankBalanceLedger::RefreshBalances(const QStringList& accounts)
{
    QStringList shown;
    for (const QString& a : accounts)
        if (!a.trimmed().isEmpty()) shown << a.trimmed();
    if (shown.isEmpty()) throw Exception(QStringLiteral("界面没有可查询余额的账户！"));
    const QString address = bankComAddressFromConfig([this](const QString& no) { return GetSysCfgText(no, &m_connection); });
    SyncBankServerOffset(address);
    QByteArray answer;
    const QString result = GetIBankCom(false, address)->QueryBalance(1, shown.join(u','), answer);
    if (result != u"0") throw Exception(QStringLiteral("查询账户余额失败，") + result);
    const DataPacket rows = DataPacket::fromBytes(answer);
    QJsonArray balances;
    for (int r = 0; r < int(rows.rows.size()); ++r) {
        bool ok = false;
        // The amount arrives in hundredths: 12345 becomes 123.45. One unreadable amount or time
        // throws before the procedure is called, so no part of the reply is stored.
        const qlonglong fen = rows.value(r, QStringLiteral("Balance")).trimmed().toLongLong(&ok);
        const QDateTime time = QDateTime::fromString(rows.value(r, QStringLiteral("QueryTime")).left(14), QStringLiteral("yyyyMMddHHmmss"));
        if (!ok || !time.isValid()) throw Exception(QStringLiteral("查询账户余额失败，银行返回的余额无效！"));
        balances.append(QJsonObject{{QStringLiteral("AccountNo"), rows.value(r, QStringLiteral("AccNo")).trimmed()},
                                    {QStringLiteral("Balance"), Currency::fromScaled(fen * (Currency::Scale / 100)).toString()},
                                    {QStringLiteral("Time"), time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
    }
    bills::callProcedure(m_connection, QStringLiteral("StoreBankBalances;1"),
                         {{QStringLiteral("@Balances"), Variant(QString::fromUtf8(QJsonDocument(balances).toJson(QJsonDocument::Compact)))}});
}

} // namespace orvia::modules::bank
