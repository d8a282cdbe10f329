#include "modules/bank/batches/TBatchSubmission.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/servicelinks/BankCom.h"
#include "modules/bank/files/PayFile.h"
#include "modules/bank/files/PayFileRows.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "protocol/DataPacket.h"

namespace orvia::modules::bank {

namespace {

// The bank of the batch-payment service.
constexpr int BankType = 1;

std::vector<std::pair<QString, QString>> statesOf(const QByteArray& answer)
{
    const DataPacket rows = DataPacket::fromBytes(answer);
    std::vector<std::pair<QString, QString>> out;
    for (int r = 0; r < int(rows.rows.size()); ++r)
        out.emplace_back(rows.value(r, QStringLiteral("PayBN")), rows.value(r, QStringLiteral("PayState")));
    return out;
}

} // namespace

QString TBatchSubmission::address() const
{
    return bankComAddressFromConfig([this](const QString& no) { return GetSysCfgText(no, &m_connection); });
}

std::vector<BankPaymentOrder> TBatchSubmission::Orders(const QString& batch) const
{
    // The payments the bank is asked to make are those the batch's file holds.
    std::vector<BankPaymentOrder> out;
    for (const PayFileRow& r : LoadPayFileRows(m_connection, m_rule.BatchKind(), batch))
        out.push_back({r.billNo, r.accounts, r.accountName, r.payeeAccounts, r.payeeName, r.amount ? FenOf(*r.amount) : 0});
    return out;
}

void TBatchSubmission::Submit(const QString& batch)
{
    const QString where = address();
    const std::vector<BankPaymentOrder> orders = Orders(batch);
    m_rule.MarkSubmitted(batch);

    DataPacket request;
    for (const char* f : {"PayBN", "PayAccNo", "PayAccNameCN", "RecAccNo", "RecAccNameCN", "PayAmt"}) request.addField(QString::fromLatin1(f));
    for (const BankPaymentOrder& o : orders)
        request.appendRow({o.payBN, o.payAccNo, o.payAccName, o.recAccNo, o.recAccName, QString::number(o.fen)});
    QByteArray answer;
    QString result;
    try {
        result = GetIBankCom(false, where)->PayentAdapter(BankType, request.toBytes(), answer);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("支付指令已提交，未收到银行的应答（%1）。请用“支付指令查询”查看银行的处理结果。").arg(e.message()));
    }
    if (result != u"0")
        throw Exception(QStringLiteral("支付指令已提交，银行返回：%1。请用“支付指令查询”查看银行的处理结果。").arg(result));
    m_rule.StorePaymentStates(batch, statesOf(answer));
}

void TBatchSubmission::QueryStates(const QString& batch)
{
    const QString where = address();
    DataPacket request;
    request.addField(QStringLiteral("PayBN"));
    for (const BankPaymentOrder& o : Orders(batch)) request.appendRow({o.payBN});
    QByteArray answer;
    const QString result = GetIBankCom(false, where)->QueryPayAdapter(BankType, request.toBytes(), answer);
    if (result != u"0") throw Exception(QStringLiteral("支付指令查询失败：%1").arg(result));
    m_rule.StorePaymentStates(batch, statesOf(answer));
}

} // namespace orvia::modules::bank
