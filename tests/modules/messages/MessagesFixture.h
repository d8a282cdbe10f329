#pragma once
// The messages over a seeded account set on each backend, on the program's
// path to the data server: besides the seed's super user (0001, 综合部) and
// operator (0002 采购员, 采购部), three colleagues: 0031 张三 of 综合部 and
// 0032 李四 of 采购部 with mobile numbers, 0033 王五 of 综合部 without one.
// The operator's own number signs his short messages.

#include "tests/modules/ModuleFormsFixture.h"
#include "tests/support/LogIn.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/Permission.h"
#include "modules/messages/core/InfoRecords.h"
#include "modules/messages/core/TInfoModule.h"
#include "platform/net/ServiceThread.h"
#include "services/smsgateway/SmsGateway.h"

namespace orvia::testing {

class MessagesTest : public ProgramPath<ModuleFormsTest> {
protected:
    void SetUp() override
    {
        ProgramPath<ModuleFormsTest>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (count(QStringLiteral("SELECT COUNT(*) FROM TAX019 WHERE MobileMessageMark = 1")) == 0)
            direct(QStringLiteral("INSERT INTO TAX019 (MessageClsNo, MessageClsName, MessageClsCode, MobileMessageMark, StopUseState) "
                                  "VALUES ('1', '手机', 'SJ', 1, 1)"));
        const QString mobileClass = text(QStringLiteral("SELECT MIN(MessageClsNo) FROM TAX019 WHERE MobileMessageMark = 1"));
        struct Colleague {
            const char *no, *name, *dept, *mobile;
        };
        int id = 9000;
        for (const Colleague& c : {Colleague{"0031", "张三", "01", "13900000031"}, Colleague{"0032", "李四", "02", "13688800032"},
                                   Colleague{"0033", "王五", "01", nullptr}}) {
            direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('%1', '%1', '%2', 1)")
                       .arg(QLatin1String(c.no), QString::fromUtf8(c.name)));
            direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, ComNo, DeptNo, StopUseState) VALUES ('%1', '01', '%2', 1)")
                       .arg(QLatin1String(c.no), QLatin1String(c.dept)));
            if (c.mobile)
                direct(QStringLiteral("INSERT INTO TAX017 (ID, ManNo, MessageClsNo, MessageReg, StopUseState) VALUES (%1, '%2', '%3', '%4', 1)")
                           .arg(++id)
                           .arg(QLatin1String(c.no), mobileClass, QLatin1String(c.mobile)));
        }
        direct(QStringLiteral("INSERT INTO TAX017 (ID, ManNo, MessageClsNo, MessageReg, StopUseState) VALUES (%1, '0002', '%2', '13500000002', 1)")
                   .arg(++id)
                   .arg(mobileClass));
        asOperator();
    }
    // The seed's ordinary operator (0002) logged in on the data module's connection.
    void asOperator() { logInAs(seed::seeded::OperatorLoginId, "0002", "采购员"); }
    void asSuperUser() { logInAs(seed::seeded::SuperUserLoginId, "0001", "系统管理员"); }
    void logInAs(int loginId, const char* empNo, const char* name)
    {
        ASSERT_EQ(logIn(dm->DBConn, loginId, seededPassword(loginId)), 0);
        for (TLoginInfo* info : {&dm->LoginInfo, dm->Permission ? dm->Permission->GetLoginInfo() : nullptr}) {
            if (!info) continue;
            info->LoginID = loginId;
            info->HandlerNo = QString::fromLatin1(empNo);
            info->HandlerNm = QString::fromUtf8(name);
        }
        reloadProfile();
    }
    void reloadProfile()
    {
        auto& profile = modules::messages::SenderProfile::Current();
        profile = {};
        profile.Load(dm->DBConn);
    }
    static modules::messages::TInfoMan employee(const char* no)
    {
        modules::messages::TInfoMan m;
        m.ManNo = QString::fromLatin1(no);
        return m;
    }
    // A message of the operator to the employees, as the message window hands it over.
    static modules::messages::TVQInformation message(const QString& body, std::initializer_list<const char*> receivers)
    {
        modules::messages::TVQInformation info;
        info.Sender = employee("0002");
        info.InfoText = body;
        info.InscribeSet = QString::fromLatin1(orvia::messages::DefaultInscribeSet);
        for (const char* r : receivers) info.Receivers.push_back(employee(r));
        return info;
    }
    // A call a client could craft: the procedure with these inputs; the refusal's text, empty when it ran.
    QString crafted(const char* name, std::initializer_list<std::pair<const char*, Variant>> inputs)
    {
        TADOStoredProc proc;
        proc.SetConnection(&dm->DBConn);
        proc.SetProcedureName(QString::fromLatin1(name) + QStringLiteral(";1"));
        proc.Parameters().Refresh();
        for (const auto& [param, value] : inputs) proc.Parameters().ParamByName(QString::fromLatin1(param)).SetValue(value);
        try {
            proc.ExecProc();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
};

// A fixture with the stand-in SMS gateway in this process on a loopback port
// the data server's outbox is pointed at; the test says when a round runs.
template <class Base>
class WithSmsGateway : public Base {
protected:
    WithSmsGateway()
        : m_thread(
              [this] {
                  auto service = std::make_unique<smsgateway::SmsGatewayService>();
                  m_gateway = service.get();
                  return std::unique_ptr<QTcpServer>(std::move(service));
              },
              QHostAddress::LocalHost, 0)
    {
    }
    void adjustServerConfig(dataserver::DataServerConfig& config) const override
    {
        config.smsGateway = QStringLiteral("127.0.0.1:%1").arg(m_thread.port());
        config.smsIntervalMs = 3600 * 1000;
    }
    void deliver() { this->server().deliverShortMessagesNow(); }

    smsgateway::SmsGatewayService* m_gateway = nullptr;
    ServiceThread m_thread;
};

// The messages' fixture with the gateway.
using GatewayMessagesTest = WithSmsGateway<MessagesTest>;

} // namespace orvia::testing
