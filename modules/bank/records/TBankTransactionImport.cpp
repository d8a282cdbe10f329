/*
 * Fetches the accounts' transactions from the bank service and passes them as JSON to the stored
 * procedure ImportBankTransactions. Import refuses bad settings, a reversed range and an empty
 * selection first, then handles the accounts one after another: look up the number, ask the bank,
 * convert the reply, call the procedure. The conversion runs through transactionsOf, which relies
 * on ParseBankTime and yuanOf and raises on a line it can't read.
 */
#include "modules/bank/records/TBankTransactionImport.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/servicelinks/BankCom.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "protocol/DataPacket.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace orvia::modules::bank {

namespace {

constexpr int BankType = 1;

// Whole fen as yuan, exactly.
QString yuanOf(const QString& fen, int line)
{
    bool ok = false;
    const qlonglong value = fen.trimmed().toLongLong(&ok);
    if (!ok) throw Exception(QStringLiteral("银行返回的第%1笔交易金额“%2”无效！").arg(line).arg(fen));
    // With a Scale of 10000, "12345" fen becomes 12345 * 100 = 1234500 scaled units, which is
    // 123.45 yuan. The arithmetic stays in integers, so no fen is lost to rounding.
    return Currency::fromScaled(value * (Currency::Scale / 100)).toString();
}

QJsonArray transactionsOf(const DataPacket& rows)
{
    QJsonArray out;
    for (int r = 0; r < int(rows.rows.size()); ++r) {
        const auto value = [&](const char* f) { return rows.value(r, QString::fromLatin1(f)).trimmed(); };
        const QString drcrf = value("Drcrf");
        const QDateTime time = TBankTransactionImport::ParseBankTime(value("Time"));
        // Unknown flags must stop here, because the direction below is chosen by testing for "1"
        // alone and would book anything else as "借".
        if (drcrf != u"1" && drcrf != u"2")
            throw Exception(QStringLiteral("银行返回的第%1笔交易借贷标志“%2”无效！").arg(r + 1).arg(drcrf));
        if (!time.isValid()) throw Exception(QStringLiteral("银行返回的第%1笔交易时间“%2”无效！").arg(r + 1).arg(value("Time")));
        QJsonObject t;
        // The bank states the direction from its side, as its statement files do: its debit
        // ("1") takes money out of the account, which the records book as "贷".
        t.insert(QStringLiteral("GathPayKindNo"), drcrf == u"1" ? QStringLiteral("贷") : QStringLiteral("借"));
        t.insert(QStringLiteral("BankSquareNo"), value("VouhNo"));
        t.insert(QStringLiteral("BankSquareDt"), time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        // The amount is required: empty text fails the number conversion in yuanOf and raises. An
        // empty balance is accepted and passed on as empty text.
        t.insert(QStringLiteral("BankSquareSum"), yuanOf(value("Amount"), r + 1));
        t.insert(QStringLiteral("Balance"), value("Balance").isEmpty() ? QString() : yuanOf(value("Balance"), r + 1));
        t.insert(QStringLiteral("SquareManTempName"), value("RecipName"));
        t.insert(QStringLiteral("SquareManTempAccounts"), value("RecipAccNo"));
        t.insert(QStringLiteral("SquareManTempBankNo"), value("RecipBkNo"));
        t.insert(QStringLiteral("Used"), value("UseCN"));
        t.insert(QStringLiteral("Postscript"), value("PostScript"));
        t.insert(QStringLiteral("Brief"), value("Summary"));
        out.append(t);
    }
    return out;
}

} // namespace

QDateTime TBankTransactionImport::ParseBankTime(const QString& text)
{
    // The separators are skipped by position and never checked, and text after the 19th character
    // is ignored: a time part "14.07.09.123456" is read as 14:07:09. Shorter text gives an invalid
    // time, which transactionsOf refuses.
    if (text.size() < 19) return {};
    const QString joined = text.mid(0, 4) + u'-' + text.mid(5, 2) + u'-' + text.mid(8, 2) + u' ' + text.mid(11, 2) + u':' + text.mid(14, 2) +
                           u':' + text.mid(17, 2);
    return QDateTime::fromString(joined, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

int TBankTransactionImport::Import(const QStringList& accountNos, const QDate& from, const QDate& to)
{
    const QString address = bankComAddressFromConfig([this](const QString& no) { return GetSysCfgText(no, &m_connection); });
    // The order is checked only when both days are valid. An invalid day reaches the bank query as
    // empty text.
    if (from.isValid() && to.isValid() && from > to) throw Exception(QStringLiteral("开始日期不能大于结束日期！"));
    if (accountNos.isEmpty()) throw Exception(QStringLiteral("没有勾选账户，不能导入！"));
    SyncBankServerOffset(address);
    const auto bank = GetIBankCom(false, address);
    const QString day = QStringLiteral("yyyyMMdd");
    int added = 0;
    for (const QString& accountNo : accountNos) {
        auto account = bills::openRows(m_connection, QStringLiteral("SELECT Accounts FROM TAC009 WHERE AccountNo = :No"),
                                       {{QStringLiteral("No"), Variant(accountNo)}});
        // Raising here ends the whole run. The count of the accounts already done is lost with it,
        // though their records remain.
        if (account->Eof()) throw Exception(QStringLiteral("账户“%1”不存在！").arg(accountNo));
        const QString number = account->Fields(0).AsString().trimmed();
        const DataPacket rows = DataPacket::fromBytes(bank->QueryAdapter(BankType, number, from.toString(day), to.toString(day)));
        if (rows.rows.empty()) continue;
        // The reply is converted in full before the call is made, so a bad third line out of ten
        // means that none of this account's ten lines is sent.
        auto call = bills::callProcedure(m_connection, QStringLiteral("ImportBankTransactions;1"),
                                         {{QStringLiteral("@AccountNo"), Variant(accountNo)},
                                          {QStringLiteral("@Transactions"),
                                           Variant(QString::fromUtf8(QJsonDocument(transactionsOf(rows)).toJson(QJsonDocument::Compact)))}});
        added += call->Parameters().ParamByName(QStringLiteral("@Added")).Value.toInt();
    }
    return added;
}

} // namespace orvia::modules::bank
