#include "modules/bank/batches/TBatchSubmission.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/servicelinks/BankCom.h"
#include "modules/bank/files/PayFile.h"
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
    auto rows = bills::openRows(
        m_connection,
        QStringLiteral("SELECT R.PayBN, A.Accounts, A.AccountName, P.SquareManAccountNo, COALESCE(P.SquareManTempName, W.CAUnitNm, Y.EmpNm), P.SquareSum "
                       "FROM TCB012 R INNER JOIN TCB002 P ON P.PayBN = R.PayBN AND P.BlKindNo = R.PayBlKindNo "
                       "INNER JOIN TCB011 B ON B.BlKindNo = R.BlKindNo AND B.PayBatch = R.PayBatch "
                       "LEFT OUTER JOIN TAC009 A ON A.AccountNo = B.AccountNo "
                       "LEFT OUTER JOIN TAF071 W ON P.SquareManTypeNo = 'WLDW' AND W.CAUnitNo = P.SquareManNo "
                       "LEFT OUTER JOIN TAF074 Y ON P.SquareManTypeNo = 'YG' AND Y.EmpNo = P.SquareManNo "
                       "WHERE R.BlKindNo = :Kind AND R.PayBatch = :Batch "
                       "UNION ALL "
                       "SELECT R.PayBN, A.Accounts, A.AccountName, G.Accounts, G.AccountName, T.SquareSum "
                       "FROM TCB012 R INNER JOIN TCB007 T ON T.ConvAccountBlNo = R.PayBN AND T.BlKindNo = R.PayBlKindNo "
                       "LEFT OUTER JOIN TAC009 A ON A.AccountNo = T.PayAccountNo LEFT OUTER JOIN TAC009 G ON G.AccountNo = T.GathAccountNo "
                       "WHERE R.BlKindNo = :Kind AND R.PayBatch = :Batch ORDER BY 1"),
        {{QStringLiteral("Kind"), Variant(m_rule.BatchKind())}, {QStringLiteral("Batch"), Variant(batch)}});
    std::vector<BankPaymentOrder> out;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const auto text = [&](int i) { return rows->Fields(i).AsString().trimmed(); };
        out.push_back({text(0), text(1), text(2), text(3), text(4), FenOf(rows->Fields(5).AsCurrency())});
    }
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
