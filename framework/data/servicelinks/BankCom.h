#pragma once
// The client of the bank-communication service. Data sets travel as data
// packets (DataPacket.h) inside base64 variants; amounts are whole fen.

#include "protocol/soap/SoapInterfaces.h"

#include <QByteArray>
#include <functional>
#include <memory>

namespace orvia {

class IBankCom : public SoapInterfaceBinding {
public:
    using SoapInterfaceBinding::SoapInterfaceBinding;

    // The transactions of one account between two days ("yyyymmdd").
    QByteArray QueryAdapter(int aBankType, const QString& aAccNo, const QString& aStartDt, const QString& aEndDt) const;
    // "0" or an error text; ResultDt receives the balances.
    QString QueryBalance(int aBankType, const QString& aAccNoList, QByteArray& ResultDt) const;
    QString PayentAdapter(int BankType, const QByteArray& PayDataSet, QByteArray& ResultDt) const;
    QString QueryPayAdapter(int BankType, const QByteArray& QryDataSet, QByteArray& ResultDt) const;
    DateTime GetRemoteServerDateTime() const;
};

std::shared_ptr<IBankCom> GetIBankCom(bool UseWSDL = false, const QString& Addr = {}, std::shared_ptr<THTTPRIO> HTTPRIO = {});

// The plain SOAP address of the service on host and port.
QString bankComAddress(const QString& host, const QString& port);
// The address from the system configuration texts "TCB013_HOST" and
// "TCB013_PORT" as `configText` reads them; raises "没有设置服务器IP地址！" or
// "没有设置服务器端口号！" when one is empty.
QString bankComAddressFromConfig(const std::function<QString(const QString&)>& configText);

// While the SOAP clock offset is 0: asks the service at `address` for its time and
// sets the offset to the whole minutes its clock is ahead (negative when behind).
void SyncBankServerOffset(const QString& address);

} // namespace orvia
