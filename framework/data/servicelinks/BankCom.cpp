/*
 * Calls the bank-communication service over SOAP. GetIBankCom binds the client, and each method
 * then sends its arguments by name, takes the value named return from the answer and, in some of
 * them, the ResultDt as well. The address can be built from configuration texts, and
 * SyncBankServerOffset uses such a client once to set the clock offset of the SOAP layer.
 */
#include "framework/data/servicelinks/BankCom.h"
#include "platform/core/BusinessClock.h"

#include "protocol/TextCipher.h"

#include <QDateTime>
#include <cmath>

namespace orvia {

namespace {

// ResultDt is optional in the answer: when it is absent the caller's buffer keeps what it held
// before. It is taken over before return is read.
QString textResult(const SoapCall& answer, QByteArray& resultDt)
{
    if (const auto out = findSoapValue(answer.values, QStringLiteral("ResultDt"))) resultDt = out->toBytes();
    return requireSoapValue(answer.values, QStringLiteral("return")).toString();
}

} // namespace

QByteArray IBankCom::QueryAdapter(int aBankType, const QString& aAccNo, const QString& aStartDt, const QString& aEndDt) const
{
    const SoapCall answer = call(QStringLiteral("QueryAdapter"),
                                 {SoapValue::integer(QStringLiteral("aBankType"), aBankType),
                                  SoapValue::string(QStringLiteral("aAccNo"), aAccNo),
                                  SoapValue::string(QStringLiteral("aStartDt"), aStartDt),
                                  SoapValue::string(QStringLiteral("aEndDt"), aEndDt)});
    return requireSoapValue(answer.values, QStringLiteral("return")).toBytes();
}

// ResultDt goes both ways. The call is finished before textResult runs, so the request carries the
// old content and the buffer is overwritten afterwards.
QString IBankCom::QueryBalance(int aBankType, const QString& aAccNoList, QByteArray& ResultDt) const
{
    return textResult(call(QStringLiteral("QueryBalance"),
                           {SoapValue::integer(QStringLiteral("aBankType"), aBankType),
                            SoapValue::string(QStringLiteral("aAccNoList"), aAccNoList),
                            SoapValue::bytes(QStringLiteral("ResultDt"), ResultDt)}),
                      ResultDt);
}

// The bank type argument is named BankType here and aBankType in the two queries above; the names
// travel in the request, so keep them as they are.
QString IBankCom::PayentAdapter(int BankType, const QByteArray& PayDataSet, QByteArray& ResultDt) const
{
    return textResult(call(QStringLiteral("PayentAdapter"),
                           {SoapValue::integer(QStringLiteral("BankType"), BankType),
                            SoapValue::bytes(QStringLiteral("PayDataSet"), PayDataSet),
                            SoapValue::bytes(QStringLiteral("ResultDt"), ResultDt)}),
                      ResultDt);
}

QString IBankCom::QueryPayAdapter(int BankType, const QByteArray& QryDataSet, QByteArray& ResultDt) const
{
    return textResult(call(QStringLiteral("QueryPayAdapter"),
                           {SoapValue::integer(QStringLiteral("BankType"), BankType),
                            SoapValue::bytes(QStringLiteral("QryDataSet"), QryDataSet),
                            SoapValue::bytes(QStringLiteral("ResultDt"), ResultDt)}),
                      ResultDt);
}

DateTime IBankCom::GetRemoteServerDateTime() const
{
    return requireSoapValue(call(QStringLiteral("GetRemoteServerDateTime"), {}).values, QStringLiteral("return")).toDateTime();
}

std::shared_ptr<IBankCom> GetIBankCom(bool UseWSDL, const QString& Addr, std::shared_ptr<THTTPRIO> HTTPRIO)
{
    auto rio = bindSoapClient(UseWSDL, Addr, std::move(HTTPRIO), QStringLiteral("/bankcom/bankcomAdapter.dll/wsdl/IBankCom"),
                              QStringLiteral("/bankcom/bankcomAdapter.dll/soap/IBankCom"), QStringLiteral("IBankComservice"),
                              QStringLiteral("IBankComPort"));
    return std::make_shared<IBankCom>(soapInterface(QStringLiteral("IBankCom")), std::move(rio));
}

QString bankComAddress(const QString& host, const QString& port)
{
    // Both texts go in with one arg call, so a percent mark inside host is not taken for a place
    // to fill.
    return QStringLiteral("http://%1:%2/bankcom/BankComAdapter.dll/soap/IBankCom").arg(host, port);
}

QString bankComAddressFromConfig(const std::function<QString(const QString&)>& configText)
{
    const QString host = configText(QStringLiteral("TCB013_HOST"));
    // The host is tested first, so with both texts empty the message is about the address.
    if (host.isEmpty()) throw Exception(QStringLiteral("没有设置服务器IP地址！"));
    const QString port = configText(QStringLiteral("TCB013_PORT"));
    if (port.isEmpty()) throw Exception(QStringLiteral("没有设置服务器端口号！"));
    return bankComAddress(host, port);
}

void SyncBankServerOffset(const QString& address)
{
    // 0 also means not yet set, so while the clocks are less than a minute apart each later call
    // asks again.
    if (SoapClockOffset() != 0) return;
    const DateTime remote = GetIBankCom(false, address)->GetRemoteServerDateTime();
    // The milliseconds are cut toward zero: 90000 ahead gives 1, 90000 behind gives -1, and 59000
    // gives 0.
    setSoapClockOffset(int64_t(std::trunc(BusinessClock::aheadOfMachine(remote) / 60000.0)));
}

} // namespace orvia
