// The report store decides on the data server who sees, reads, overwrites
// and deletes a stored report: its maker, the employees of its viewer list
// (an empty list: everybody; whole quoted entries only) and the super user;
// only maker or super user overwrite. A request made by hand gets the same
// answers as the windows' calls. My reports are the caller's own unless the
// hand-over window's rights allow more.

#include "tests/support/ClientFixture.h"
#include "tests/support/LogIn.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/ado/TADOCommand.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/ado/TReportStore.h"
#include "framework/reports/ReportContainer.h"
#include "platform/core/Exceptions.h"

#include <QByteArray>
#include <functional>
#include <zlib.h>

using namespace orvia;
using namespace orvia::testing;
namespace seeded = orvia::seed::seeded;

namespace {

const QString Kind = QStringLiteral("TRS3140");
constexpr int Object = 3140;        // the report object whose right to keep report data counts
constexpr const char* Handle = "3141";

// Number, maker, viewers.
const struct {
    int no;
    const char *maker, *viewers;
} Rows[] = {
    {1, "0002", "'E9'"},           // his own
    {2, "E9", "'E9','0002'"},     // naming him
    {3, "E9", "'E9'"},            // another's
    {4, "E9", ""},                // for everybody
    {5, "E9", "'E0002','00022'"}, // only like him
};

class ReportStoreTest : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        if (!IsSkipped())
            seedRows();
    }
    void seedRows()
    {
        direct(QStringLiteral("DELETE FROM TAF215"));
        for (const auto& r : Rows)
            direct(QStringLiteral("INSERT INTO TAF215 (ReportStorageNo, ReportStorageName, ReportKindNo, ReportData, RecReportManNo, RecReportDt, "
                                  "ExamineManNo) VALUES (%1, 'R%1', '%2', NULL, '%3', '2026-12-01 09:00:00', '%4')")
                       .arg(r.no)
                       .arg(Kind, QString::fromLatin1(r.maker), QString::fromLatin1(r.viewers).replace(u'\'', QStringLiteral("''"))));
    }
    QStringList listed(TADOConnection& conn)
    {
        TDataSet rows;
        TReportStore::List(conn, Kind, rows);
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next())
            out << rows.FieldByName(QStringLiteral("ReportStorageName")).AsString();
        return out;
    }
    static bool refused(const std::function<void()>& call)
    {
        try {
            call();
        } catch (const Exception&) {
            return true;
        }
        return false;
    }
};

} // namespace

TEST_P(ReportStoreTest, OneRuleOnTheServerDecidesListReadOverwriteAndDelete)
{
    const QByteArray container = WriteReportContainer(QStringLiteral("<ReportData/>"));
    for (Path path : BothPaths) {
        SCOPED_TRACE(path == Path::Remote ? "remote" : "local");
        seedRows();
        // One login a client process: the super user first, then the operator.
        auto admin = loggedIn(path, seeded::SuperUserLoginId);
        EXPECT_EQ(listed(*admin), (QStringList{"R1", "R2", "R3", "R4", "R5"}));
        // The super user overwrites any of them (the maker stays).
        for (const auto& r : Rows)
            EXPECT_EQ(TReportStore::Save(*admin, r.no, Kind, QStringLiteral("R%1").arg(r.no), QString::fromLatin1(r.viewers), container), r.no);
        EXPECT_EQ(scalar(QStringLiteral("SELECT RecReportManNo FROM TAF215 WHERE ReportStorageNo = 3")).toString(), QStringLiteral("E9"));
        auto op = loggedIn(path, seeded::OperatorLoginId);
        EXPECT_EQ(listed(*op), (QStringList{"R1", "R2", "R4"}));
        // Stored report: read, overwritten and deleted by the ordinary operator.
        const struct {
            int no;
            bool read, overwrite, remove;
        } cases[] = {
            {1, true, true, true}, {2, true, false, true}, {3, false, false, false}, {4, true, false, true}, {5, false, false, false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.no);
            EXPECT_EQ(!TReportStore::Read(*op, c.no).isEmpty(), c.read);
            const QString viewers = QString::fromLatin1(Rows[c.no - 1].viewers);
            EXPECT_EQ(!refused([&] { TReportStore::Save(*op, c.no, Kind, QStringLiteral("R%1").arg(c.no), viewers, container); }), c.overwrite);
            EXPECT_EQ(!refused([&] { TReportStore::Delete(*op, c.no, Object, false); }), c.remove);
        }
        admin = loggedIn(path, seeded::SuperUserLoginId);
        EXPECT_FALSE(refused([&] { TReportStore::Delete(*admin, 5, Object, true); }));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF215")).toInt(), 1); // R3 stays
    }
}

TEST_P(ReportStoreTest, AnotherOperatorsNameIsRefusedByNameAndAnOverwriteKeepsMakerAndFirstDate)
{
    auto op = loggedIn(Path::Remote, seeded::OperatorLoginId);
    const QByteArray container = WriteReportContainer(QStringLiteral("<ReportData a=\"1\"/>"));
    // Typed as a new report under R3's name: refused with the name in the message.
    try {
        TReportStore::Save(*op, 0, Kind, QStringLiteral("R3"), QString(), container);
        ADD_FAILURE() << "another's stored report overwritten";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("R3"))) << e.message().toStdString();
    }
    // His own by name: overwritten in place.
    const QString before = scalar(QStringLiteral("SELECT RecReportDt FROM TAF215 WHERE ReportStorageNo = 1")).toString();
    EXPECT_EQ(TReportStore::Save(*op, 0, Kind, QStringLiteral("R1"), QStringLiteral("'0001'"), container), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT RecReportManNo FROM TAF215 WHERE ReportStorageNo = 1")).toString(), QStringLiteral("0002"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT RecReportDt FROM TAF215 WHERE ReportStorageNo = 1")).toString(), before);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ExamineManNo FROM TAF215 WHERE ReportStorageNo = 1")).toString(), QStringLiteral("'0001'"));
    // Renaming one of his over another's name is refused too.
    EXPECT_TRUE(refused([&] { TReportStore::Save(*op, 1, Kind, QStringLiteral("R4"), QString(), container); }));
    // A new one with a quote in its name: numbered by the server from the counter every account set
    // starts with (past the rows numbered before it), his, and read back whole.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM NumberCounter WHERE CounterKey = 'inc|taf215'")).toInt(), 1);
    const QString quoted = QStringLiteral("O'Brien 的报表");
    const int number = TReportStore::Save(*op, 0, Kind, quoted, QString(), container);
    EXPECT_GT(number, 5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT RecReportManNo FROM TAF215 WHERE ReportStorageNo = %1").arg(number)).toString(), QStringLiteral("0002"));
    EXPECT_EQ(ReadReportContainer(TReportStore::Read(*op, number)), QStringLiteral("<ReportData a=\"1\"/>"));
    EXPECT_TRUE(listed(*op).contains(quoted));
}

TEST_P(ReportStoreTest, AStoredReportTravelsAndIsKeptAsItsOwnBytes)
{
    QByteArray every(1024, '\0');
    for (int i = 0; i < 256; ++i) every[i + 512] = char(i);
    for (Path path : BothPaths) {
        SCOPED_TRACE(path == Path::Remote ? "remote" : "local");
        auto op = loggedIn(path, seeded::OperatorLoginId);
        for (const QByteArray& bytes : {every, WriteReportContainer(QStringLiteral("<ReportData>数据</ReportData>"))}) {
            const int number = TReportStore::Save(*op, 1, Kind, QStringLiteral("R1"), QString(), bytes);
            EXPECT_EQ(scalar(QStringLiteral("SELECT ReportData FROM TAF215 WHERE ReportStorageNo = %1").arg(number)).toBytes(), bytes);
            EXPECT_EQ(TReportStore::Read(*op, number), bytes);
        }
    }
}

TEST_P(ReportStoreTest, HandMadeRequestsGetTheSameAnswersAndRawWritesAreRefused)
{
    auto op = loggedIn(Path::Remote, seeded::OperatorLoginId);
    // The procedures called by hand, with a number not his to read.
    TADOStoredProc read;
    read.SetConnection(op.get());
    read.SetProcedureName(QStringLiteral("ReportStoreRead;1"));
    read.Parameters().Refresh();
    read.Parameters().ParamByName(QStringLiteral("@ReportStorageNo")).SetValue(3);
    read.Open();
    EXPECT_TRUE(read.IsEmpty());
    TADOStoredProc remove;
    remove.SetConnection(op.get());
    remove.SetProcedureName(QStringLiteral("ReportStoreDelete;1"));
    remove.Parameters().Refresh();
    remove.Parameters().ParamByName(QStringLiteral("@ReportStorageNo")).SetValue(3);
    EXPECT_THROW(remove.ExecProc(), Exception);
    // The delete right of the choose window is the server's to check.
    EXPECT_TRUE(refused([&] { TReportStore::Delete(*op, 1, Object, true); }));
    direct(QStringLiteral("DELETE FROM TAQ003 WHERE HandleNo = '%1'").arg(QLatin1String(Handle)));
    direct(QStringLiteral("DELETE FROM TAS053 WHERE ObjectNo = %1").arg(Object));
    direct(QStringLiteral("INSERT INTO TAQ003 (HandleNo, HandleName, ButtonMark) VALUES ('%1', '存为报表数据', 'VQ_2_actSaveReportToTable')")
               .arg(QLatin1String(Handle)));
    direct(QStringLiteral("INSERT INTO TAS053 (ObjectNo, HandleNo, HandleName) VALUES (%1, '%2', '存为报表数据')").arg(Object).arg(QLatin1String(Handle)));
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '%2')").arg(Object).arg(QLatin1String(Handle)));
    auto again = loggedIn(Path::Remote, seeded::OperatorLoginId);
    EXPECT_FALSE(refused([&] { TReportStore::Delete(*again, 1, Object, true); }));
    // Plain SQL neither reads nor writes the stored reports, nor writes my reports.
    for (const char* sql : {"SELECT ReportData FROM TAF215", "UPDATE TAF215 SET RecReportManNo = '0002'", "DELETE FROM TAF215",
                            "INSERT INTO TAF338 (LoginID, RelevancyObjectTypeNo, RelevancyObjectNo) VALUES (2, 5, 1)"}) {
        const QString text = QString::fromLatin1(sql);
        if (text.startsWith(u'S')) {
            TADODataSet raw;
            raw.SetConnection(again.get());
            raw.SetCommandText(text);
            EXPECT_THROW(raw.Open(), Exception) << sql;
        } else {
            TADOCommand raw;
            raw.SetConnection(again.get());
            raw.SetCommandText(text);
            EXPECT_THROW(raw.Execute(), Exception) << sql;
        }
    }
    direct(QStringLiteral("DELETE FROM TAQ001 WHERE ObjectNo = %1").arg(Object));
    direct(QStringLiteral("DELETE FROM TAS053 WHERE ObjectNo = %1").arg(Object));
    direct(QStringLiteral("DELETE FROM TAQ003 WHERE HandleNo = '%1'").arg(QLatin1String(Handle)));
}

TEST_P(ReportStoreTest, MyReportsAreTheCallersOwnAndUnsettingKeepsOtherKindsRows)
{
    direct(QStringLiteral("DELETE FROM TAF338 WHERE LoginID IN (1, 2)"));
    direct(QStringLiteral("DELETE FROM TAF307 WHERE LoginID IN (1, 2) AND ObjectType = 2"));
    auto op = loggedIn(Path::Remote, seeded::OperatorLoginId);
    // A standard report (5) and a custom layout (6) of the same number.
    TReportStore::SetMyReports(*op, 0, {QStringLiteral("3150,5"), QStringLiteral("3150,6")}, true);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF338 WHERE LoginID = 2 AND RelevancyObjectNo = 3150")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF338 WHERE LoginID = 2 AND RelevancyObjectTypeNo = 6")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF307 WHERE LoginID = 2 AND ObjectType = 2 AND ObjectNo = 3150")).toInt(), 1);
    // Unsetting the layout leaves the report object's common-menu row; unsetting both takes it.
    TReportStore::UnsetMyReports(*op, 0, {QStringLiteral("3150,6")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF338 WHERE LoginID = 2")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF307 WHERE LoginID = 2 AND ObjectType = 2 AND ObjectNo = 3150")).toInt(), 1);
    TReportStore::UnsetMyReports(*op, 0, {QStringLiteral("3150,5")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF307 WHERE LoginID = 2 AND ObjectType = 2 AND ObjectNo = 3150")).toInt(), 0);
    TReportStore::SetMyReports(*op, 0, {QStringLiteral("3150,5")}, false);
    // The view gives the menu path of a report object set as my report.
    TReportStore::SetMyReports(*op, 0, {QStringLiteral("%1,5").arg(seeded::PurchaseReceiptObject)}, false);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VAF338 WHERE LoginID = 2 AND RelevancyObjectNo = %1 AND NoPath IS NOT NULL")
                         .arg(seeded::PurchaseReceiptObject))
                  .toInt(),
              scalar(QStringLiteral("SELECT COUNT(*) FROM TAS067 WHERE ObjectNo = %1").arg(seeded::PurchaseReceiptObject)).toInt());
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS067 WHERE ObjectNo = %1").arg(seeded::PurchaseReceiptObject)).toInt(), 0);
    // Another operator's my reports: refused without the hand-over window's rights; the super user may.
    EXPECT_TRUE(refused([&] { TReportStore::SetMyReports(*op, 1, {QStringLiteral("3150,5")}, false, Object); }));
    auto admin = loggedIn(Path::Remote, seeded::SuperUserLoginId);
    TReportStore::SetMyReports(*admin, 2, {QStringLiteral("3151,5")}, false, Object);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF338 WHERE LoginID = 2 AND RelevancyObjectNo = 3151")).toInt(), 1);
    direct(QStringLiteral("DELETE FROM TAF338 WHERE LoginID IN (1, 2)"));
    direct(QStringLiteral("DELETE FROM TAF307 WHERE LoginID IN (1, 2) AND ObjectType = 2 AND ObjectNo IN (3150, 3151)"));
}

TEST(ReportContainerTest, TruncatedOversizedAndBombContainersAreRefusedWithAMessage)
{
    const QString document = QStringLiteral("<ReportData>") + QString(5000, u'数') + QStringLiteral("</ReportData>");
    const QByteArray whole = WriteReportContainer(document);
    EXPECT_EQ(ReadReportContainer(whole), document);
    EXPECT_EQ(ReadReportDocument(whole), document);
    // Plain XML loads as it is; other bytes do not.
    EXPECT_EQ(ReadReportDocument(QByteArray("<?xml version=\"1.0\"?><ReportData/>")), QStringLiteral("<?xml version=\"1.0\"?><ReportData/>"));
    const struct {
        const char* name;
        QByteArray bytes;
    } bad[] = {
        {"truncated", whole.left(whole.size() / 2)},
        {"not a report", QByteArray("not a report")},
        {"empty", QByteArray()},
    };
    for (const auto& b : bad)
        EXPECT_THROW(ReadReportDocument(b.bytes), Exception) << b.name;
    // A length field that lies about the document.
    QByteArray lying = WriteReportContainer(QStringLiteral("<a/>"));
    {
        QByteArray plain(4, '\0');
        plain[0] = char(0xFF);
        plain[1] = char(0xFF);
        plain += "<a/>";
        uLongf size = compressBound(uLong(plain.size()));
        lying.resize(int(size));
        compress(reinterpret_cast<Bytef*>(lying.data()), &size, reinterpret_cast<const Bytef*>(plain.constData()), uLong(plain.size()));
        lying.resize(int(size));
    }
    EXPECT_THROW(ReadReportContainer(lying), Exception);
    // Many megabytes of zeros packed small, over a configured maximum: stopped with a message naming it.
    const uint32_t kept = MaxReportDocumentBytes();
    SetMaxReportDocumentBytes(1u << 20);
    const QByteArray bomb = WriteReportContainer(QString(8 << 20, u'0'));
    EXPECT_LT(bomb.size(), 100000);
    try {
        ReadReportContainer(bomb);
        ADD_FAILURE() << "an oversized container was read";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains(QString::number(1u << 20))) << e.message().toStdString();
    }
    SetMaxReportDocumentBytes(kept);
}

ORVIA_BOTH_BACKENDS(ReportStoreTest);
