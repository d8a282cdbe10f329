#include "framework/data/servicelinks/BaseTableData.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "protocol/DataPacket.h"
#include "platform/net/HttpExchange.h"
#include "framework/data/servicelinks/PublicInterface.h"
#include "platform/net/ServiceThread.h"
#include "protocol/soap/SoapConverter.h"
#include "protocol/soap/SoapRequestCheck.h"
#include "framework/registry/TVQMethodRegist.h"
#include "platform/core/Exceptions.h"

#include <QMutex>
#include <QMutexLocker>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// What the application server was asked, in order.
struct FetchLog {
    QMutex mutex;
    QStringList calls; // "valiCode|code|ids"
    QStringList take()
    {
        QMutexLocker lock(&mutex);
        return std::exchange(calls, {});
    }
};

// An application server that answers GetBaseTableData from a department
// table of three rows: all of them for empty IDs, else the row with that ID.
class AppServerStandIn : public QTcpServer {
public:
    explicit AppServerStandIn(FetchLog& log) : m_log(log) {}

protected:
    void incomingConnection(qintptr descriptor) override
    {
        serveOneHttpRequest(*this, descriptor, [this](const HttpMessage& request) { return answer(request.body); },
                            "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }

private:
    QByteArray answer(const QByteArray& body)
    {
        QByteArray xml;
        int status = 200;
        try {
            const SoapCall call = TOPToSoapDomConvert::ParseRequest(body, m_stamps);
            const QString ids = requireSoapValue(call.values, QStringLiteral("aIDs")).text;
            {
                QMutexLocker lock(&m_log.mutex);
                m_log.calls << requireSoapValue(call.values, QStringLiteral("aValiCode")).text + u'|' +
                                   requireSoapValue(call.values, QStringLiteral("aSeverNo")).text + u'|' + ids;
            }
            DataPacket rows;
            rows.addField(QStringLiteral("ID"));
            rows.addField(QStringLiteral("Code"));
            rows.addField(QStringLiteral("Name"));
            const QStringList all[] = {{"D1", "01", "财务部"}, {"D2", "02", "销售部"}, {"D3", "03", "仓储部"}};
            for (const QStringList& row : all)
                if (ids.isEmpty() || row[0] == ids) rows.appendRow(row);
            xml = writeSoapResponse({call.ns, call.operation, {}}, SoapValue::bytes(QStringLiteral("return"), rows.toBytes()))
                      .toUtf8();
        } catch (const Exception& e) {
            status = 500;
            xml = writeSoapFault(QStringLiteral("SOAP-ENV:Server"), e.message()).toUtf8();
        }
        return "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Internal Server Error") +
               "\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " + QByteArray::number(xml.size()) +
               "\r\nConnection: close\r\n\r\n" + xml;
    }

    FetchLog& m_log;
    TTimeList m_stamps;
};

QStringList ids(TDataSet& ds)
{
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next()) out << ds.FieldByName(QStringLiteral("ID")).AsString();
    return out;
}

class BaseTableData : public ::testing::Test {
protected:
    void SetUp() override
    {
        DataSetCache::Clear();
        setAppServerHost(QStringLiteral("127.0.0.1:%1").arg(server.port()));
        setAppServerValiCode(QStringLiteral("V-42"));
    }
    void TearDown() override
    {
        DataSetCache::Clear();
        setAppServerHost(QString());
        setAppServerValiCode(QString());
    }

    FetchLog log;
    ServiceThread server{[this] { return std::make_unique<AppServerStandIn>(log); }};
};

} // namespace

TEST_F(BaseTableData, WholeTableIsFetchedOnceAndRefreshKeepsTheCachedDataset)
{
    TDataSet* first = GetBaseTableDataBySoap(QStringLiteral("TAF066"), QString(), false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(ids(*first), (QStringList{"D1", "D2", "D3"}));
    EXPECT_EQ(log.take(), QStringList{"V-42|TAF066|"});
    EXPECT_EQ(GetCachedCodeDataSet(QStringLiteral("TAF066")), first);

    EXPECT_EQ(GetBaseTableDataBySoap(QStringLiteral("TAF066"), QString(), false), first);
    EXPECT_TRUE(log.take().isEmpty());

    // A refresh always asks and reloads the same cached dataset.
    first->Append();
    first->FieldByName(QStringLiteral("ID")).SetAsString(QStringLiteral("local"));
    first->Post();
    EXPECT_EQ(GetBaseTableDataBySoap(QStringLiteral("TAF066"), QString(), true), first);
    EXPECT_EQ(log.take(), QStringList{"V-42|TAF066|"});
    EXPECT_EQ(ids(*first), (QStringList{"D1", "D2", "D3"}));
    EXPECT_EQ(GetCachedCodeDataSet(QStringLiteral("TAF066")), first);

    // A refresh with nothing cached caches what it fetched.
    TDataSet* other = GetBaseTableDataBySoap(QStringLiteral("TAF068"), QString(), true);
    EXPECT_EQ(GetCachedCodeDataSet(QStringLiteral("TAF068")), other);
    EXPECT_EQ(log.take(), QStringList{"V-42|TAF068|"});
}

TEST_F(BaseTableData, RequestsForIdsUseTheCacheOrAppendTheMissingRows)
{
    // A first request that names an ID gets only that row and caches nothing.
    TDataSet* single = GetBaseTableDataBySoap(QStringLiteral("TAF066"), QStringLiteral("D2"), false);
    EXPECT_EQ(ids(*single), QStringList{"D2"});
    EXPECT_EQ(GetCachedCodeDataSet(QStringLiteral("TAF066")), nullptr);
    EXPECT_EQ(log.take(), QStringList{"V-42|TAF066|D2"});
    // What an earlier fetch answered stays valid while the caller holds it.
    TDataSet* another = GetBaseTableDataBySoap(QStringLiteral("TAF066"), QStringLiteral("D1"), false);
    EXPECT_NE(another, single);
    EXPECT_EQ(ids(*single), QStringList{"D2"});
    EXPECT_EQ(ids(*another), QStringList{"D1"});
    EXPECT_EQ(GetBaseTableDataBySoap(QStringLiteral("TAF066"), QStringLiteral("D2"), false), single);
    EXPECT_EQ(log.take(), (QStringList{"V-42|TAF066|D1", "V-42|TAF066|D2"}));

    // Build a cache that lacks D3, with a read-only ID field.
    auto cached = std::make_unique<TADODataSet>();
    DataPacket two;
    two.addField(QStringLiteral("ID"));
    two.addField(QStringLiteral("Code"));
    two.addField(QStringLiteral("Name"));
    two.appendRow({"D1", "01", "财务部"});
    two.appendRow({"D2", "02", "销售部"});
    cached->LoadFromBytes(two.toBytes());
    cached->FieldByName(QStringLiteral("ID")).SetReadOnly(true);
    TDataSet* kept = cached.get();
    PutCachedCodeDataSet(QStringLiteral("TAF066"), std::move(cached));

    EXPECT_EQ(GetBaseTableDataBySoap(QStringLiteral("TAF066"), QStringLiteral("D2"), false), kept);
    EXPECT_TRUE(log.take().isEmpty());

    EXPECT_EQ(GetBaseTableDataBySoap(QStringLiteral("TAF066"), QStringLiteral("D3"), false), kept);
    EXPECT_EQ(log.take(), QStringList{"V-42|TAF066|D3"});
    EXPECT_EQ(ids(*kept), (QStringList{"D1", "D2", "D3"}));
    EXPECT_EQ(kept->State(), dsBrowse);
    EXPECT_TRUE(kept->Locate(QStringLiteral("ID"), Variant(QStringLiteral("D3"))));
    EXPECT_EQ(kept->FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("仓储部"));
    EXPECT_TRUE(kept->FieldByName(QStringLiteral("ID")).ReadOnly());
}

TEST_F(BaseTableData, TransportErrorsReachTheCallerAndCacheNothing)
{
    setAppServerHost(QString());
    EXPECT_THROW(GetBaseTableDataBySoap(QStringLiteral("TAF066"), QString(), false), ESoapError);
    EXPECT_EQ(GetCachedCodeDataSet(QStringLiteral("TAF066")), nullptr);
}

TEST_F(BaseTableData, TheFirstRegisteredRoutineServesTheName)
{
    // The data-module routine registers first; ours is then ignored.
    static TADODataSet local;
    TVQMethodRegist::RegisterMethod<BaseTableDataRoutine>(QString::fromUtf16(BaseTableDataRoutineName),
                                                          [](const QString&, const QString&, bool) -> TDataSet* { return &local; });
    registerBaseTableDataBySoap();
    const auto* routine = TVQMethodRegist::GetMethod<BaseTableDataRoutine>(BaseTableDataRoutineName);
    ASSERT_NE(routine, nullptr);
    EXPECT_EQ((*routine)(QStringLiteral("TAF066"), QString(), false), &local);
    EXPECT_TRUE(log.take().isEmpty());
}
