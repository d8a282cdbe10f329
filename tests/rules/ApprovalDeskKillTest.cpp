// The data server as a program of its own, killed (kill -9) again and again
// while the approval desk answers batches of 20 waiting receipts on the
// remote path, one engine transaction per bill, and started anew. Afterwards
// every step of every receipt is answered with its log row or neither, and
// each receipt's state follows its answered steps.

#include "tests/rules/RuleFixture.h"
#include "tests/support/ServerProcess.h"

#include "database/procedures/approval/ApprovalDemo.h"
#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/data/ado/TLoginHandOver.h"
#include "framework/data/transport/DataServerClient.h"
#include "modules/system/approval/desk/DeskBatch.h"
#include "protocol/PackSeal.h"
#include "protocol/TransportSettings.h"

#include <QFileInfo>
#include <atomic>
#include <map>
#include <random>
#include <thread>

using namespace orvia;
using namespace orvia::testing;

namespace {

// A few kills show the property in CI time; ORVIA_DESK_KILLS sets another count for a longer run.
constexpr int DefaultKills = 5;
constexpr int Receipts = 20;

int killCount()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("ORVIA_DESK_KILLS", &ok);
    return ok && n > 0 ? n : DefaultKills;
}

class ApprovalDeskKillTest : public RuleTest {
protected:
    void TearDown() override
    {
        SetProcessLoginHandOver({});
        RuleTest::TearDown();
    }
    QStringList serverArgs(int port) const
    {
        QStringList args{QStringLiteral("--listen"), QStringLiteral("127.0.0.1"), QStringLiteral("--port"), QString::number(port)};
        if (isPg())
            args << QStringLiteral("--pg-host") << settings().host << QStringLiteral("--pg-port")
                 << QString::number(settings().port) << QStringLiteral("--pg-user") << settings().user;
        else
            args << QStringLiteral("--data-folder") << QFileInfo(settings().file).absolutePath();
        return args;
    }
    QString accountSetName() const { return isPg() ? settings().database : QFileInfo(settings().file).completeBaseName(); }
    // The receipts whose next step waits for the super user.
    QStringList waiting()
    {
        return rows(QStringLiteral("SELECT DISTINCT W.BlNo FROM TAW021 W WHERE W.BlKindNo = 'TBC001' AND W.BlNo LIKE 'KB%' AND "
                                   "W.DealWithExamineMark = 1 AND W.AlreadyExamineMark = 0 ORDER BY W.BlNo"));
    }
};

TEST_P(ApprovalDeskKillTest, EveryAnswerIsWholeOrAbsentAfterKillsOfTheServer)
{
    // The demo's receipts with their flow of two levels, and twenty more under way.
    schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    for (int i = 1; i <= Receipts; ++i)
        direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, OperationDt, BlProcStateNo, BlActStateNo, DeptNo) VALUES "
                              "('TBC001', 'KB%1', '2026-12-06', 'STA', 'Active', '030101')")
                   .arg(i, 2, 10, QLatin1Char('0')));
    approval::SeedApprovalDemo(*db, seed::seeded::OperatorLoginId);
    ASSERT_EQ(waiting().size(), Receipts);

    TransportTiming t;
    t.connectTimeoutMs = 2000;
    t.quickConnectTimeoutMs = 200;
    t.retryWaitMs = 50;
    t.testRetryWaitMs = 20;
    t.answerTimeoutMs = 20000;
    t.writeTimeoutMs = 20000;
    setTransportTiming(t);
    const int port = freeLoopbackPort();
    ServerProcess server(QStringLiteral(ORVIA_DATASERVER_PROGRAM), serverArgs(port));
    server.start();
    ASSERT_TRUE(waitForDataServer(port, 2000));
    ASSERT_TRUE(ConnectDataServer(QStringLiteral("127.0.0.1:%1").arg(port)));
    TADOConnection conn(QStringLiteral("DBConn"));
    conn.SetConnectionString(
        QStringLiteral("Provider=SQLOLEDB.1;Initial Catalog=%1;Data Source=(LOCAL)").arg(accountSetName()));
    conn.Open();
    auto handOver = std::make_shared<TLoginVerifyHandOver>(1, GetMD5String(seededPassword(1)));
    ASSERT_TRUE(handOver->LoginAgain(conn));
    SetProcessLoginHandOver(handOver);
    namespace desk = modules::system::desk;
    const desk::DeskRegistration reg = desk::ReadDeskRegistration(conn, QStringLiteral("TBC001"));
    ASSERT_TRUE(reg.isUsable());
    const QString approver = QString::fromLatin1(seed::seeded::SuperUserEmpNo);

    std::atomic<bool> done{false};
    std::atomic<int> answered{0};
    std::atomic<bool> restartFailed{false};
    std::thread killer([&] {
        std::mt19937 random(4711);
        std::uniform_int_distribution<int> pause(2, 30);
        const int kills = killCount();
        for (int i = 0; i < kills; ++i) {
            const int before = answered;
            while (answered == before && !restartFailed && !done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (done) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
            server.kill();
            server.start();
            if (!waitForDataServer(port, 2000)) {
                restartFailed = true;
                break;
            }
        }
        done = true;
    });
    // Approved level by level, then all taken back, again and again while the kills go on.
    int failedBatches = 0;
    int rounds = 0;
    while (!done) {
        QStringList bills = waiting();
        desk::BatchAnswer answer;
        if (bills.isEmpty() || ++rounds % 3 == 0) {
            answer.takeBack = true;
            bills = rows(QStringLiteral("SELECT DISTINCT BlNo FROM TAW021 WHERE BlNo LIKE 'KB%' AND AlreadyExamineMark = 1 ORDER BY BlNo"));
        }
        try {
            answered += int(desk::AnswerBills(conn, QString(), QStringLiteral("TBC001"), reg, bills, approver, answer).done.size());
        } catch (const Exception&) {
            ++failedBatches;
        }
    }
    done = true;
    killer.join();
    ASSERT_FALSE(restartFailed);

    // Per step: answered with one more approval than take-back in the log, or as many.
    std::map<std::pair<QString, QString>, int64_t> logged;
    auto g = db->query(QStringLiteral("SELECT BlNo, HandleNo, SUM(CASE WHEN ExamineOrientation = '0' THEN -1 ELSE 1 END) FROM "
                                      "TAW025 WHERE BlNo LIKE 'KB%' GROUP BY BlNo, HandleNo"));
    while (g->next()) logged[{g->getString(0).trimmed(), g->getString(1).trimmed()}] = g->getInt64(2);
    int torn = 0;
    std::map<QString, std::pair<int, int>> steps; // bill -> (answered, all)
    auto s = db->query(QStringLiteral("SELECT BlNo, HandleNo, AlreadyExamineMark FROM TAW021 WHERE BlNo LIKE 'KB%'"));
    while (s->next()) {
        const QString bill = s->getString(0).trimmed();
        const bool marked = !s->isNull(2) && s->getInt64(2) != 0;
        const int64_t logs = logged[{bill, s->getString(1).trimmed()}];
        if (marked ? logs != 1 : logs != 0) ++torn;
        steps[bill].first += marked ? 1 : 0;
        steps[bill].second += 1;
    }
    // Per receipt: waiting before any answer, under way between, done after the last.
    int stateMismatch = 0;
    auto b = db->query(QStringLiteral("SELECT BlNo, BlProcStateNo FROM TBC001 WHERE BlNo LIKE 'KB%'"));
    while (b->next()) {
        const auto [answeredSteps, all] = steps[b->getString(0).trimmed()];
        const QString state = b->getString(1).trimmed();
        const bool fits = answeredSteps == 0 ? state == u"STA" : answeredSteps < all ? state == u"INS" : state != u"STA" && state != u"INS";
        if (!fits) ++stateMismatch;
    }
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(stateMismatch, 0);
    EXPECT_GT(answered.load(), 0);
    std::printf("desk kill: %d answers, %d failed batches\n", answered.load(), failedBatches);
}

ORVIA_BOTH_BACKENDS(ApprovalDeskKillTest);

} // namespace
