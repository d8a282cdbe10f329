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
    // Once marked, the bank may have booked the batch whatever the call tells: only the state query is left.
    const QString queryLeft = QStringLiteral("\r\n支付指令已提交，请用“支付指令查询”查看银行的处理结果。");
    try {
        result = GetIBankCom(false, where)->PayentAdapter(BankType, request.toBytes(), answer);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("付款失败：\r\n") + e.message() + queryLeft);
    }
    if (result != u"0") throw Exception(QStringLiteral("付款失败，") + result + queryLeft);
    m_rule.StorePaymentStates(batch, statesOf(answer));
}

void TBatchSubmission::QueryStates(const QString& batch)
{
    const QString where = address();
    // The payments sent whose end the bank has not told yet ("7" is paid).
    auto rows = bills::openRows(m_connection, QStringLiteral("SELECT PayBN, ExtendableMessage FROM TCB012 WHERE BlKindNo = :Kind AND PayBatch = :Batch "
                                                             "AND COALESCE(PaymentState, '') NOT IN ('', '7') ORDER BY ID"),
                                {{QStringLiteral("Kind"), Variant(m_rule.BatchKind())}, {QStringLiteral("Batch"), Variant(batch)}});
    DataPacket request;
    request.addField(QStringLiteral("PayBN"));
    request.addField(QStringLiteral("InfoEx"));
    for (rows->First(); !rows->Eof(); rows->Next())
        request.appendRow({rows->Fields(0).AsString().trimmed(), rows->Fields(1).IsNull() ? QString() : rows->Fields(1).AsString().trimmed()});
    if (request.rows.empty()) throw Exception(QStringLiteral("没有可刷新的付款明细记录！"));
    QByteArray answer;
    QString result;
    try {
        result = GetIBankCom(false, where)->QueryPayAdapter(BankType, request.toBytes(), answer);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("刷新状态失败：\r\n") + e.message());
    }
    if (result != u"0") throw Exception(QStringLiteral("刷新状态失败，") + result);
    m_rule.StorePaymentStates(batch, statesOf(answer));
}

} // namespace orvia::modules::bank
