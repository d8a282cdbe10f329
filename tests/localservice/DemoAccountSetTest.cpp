// The demo account set as a new user gets it: from the service program's
// --demo as from the client's first start, its stock made by its bills, its
// dates and numbers those of bills made in the months before the install, and
// an operator for each area who holds his flow's rights.
#include "ServiceFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "database/schema/Schema.h"
#include "platform/core/BusinessClock.h"

#include <QProcess>
#include <QRegularExpression>

namespace orvia::testing {
namespace {

class DemoAccountSetTest : public ServiceTest {
protected:
    // The demo as the client's first start makes it (`withOrigin`: with the account set it imports from).
    QString firstStartDemo(const QString& stem = QStringLiteral("DEMO"), bool withOrigin = false)
    {
        const QString name = uniqueName(stem);
        seed::SeedOptions options;
        options.superUserPassword = SuperUserPassword;
        options.demo = true;
        if (withOrigin) store->createDemo(name, options);
        else store->create(name, options);
        return name;
    }

    // orvia-service --create-account-set NAME [--demo], the password typed on its standard input.
    QString programCreates(const QString& stem, bool demo, QByteArray* said = nullptr)
    {
        const QString name = uniqueName(stem);
        const service::AccountSetStoreConfig c = storeConfig();
        QStringList args{QStringLiteral("--data-folder"), c.dataFolder, QStringLiteral("--backup-folder"), c.backupFolder,
                         QStringLiteral("--system-database"), c.systemDatabase, QStringLiteral("--create-account-set"), name};
        if (demo) args << QStringLiteral("--demo");
        if (m_pg)
            args << QStringLiteral("--pg-host") << m_pg->host << QStringLiteral("--pg-port") << QString::number(m_pg->port)
                 << QStringLiteral("--pg-user") << m_pg->user;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (m_pg && !m_pg->password.isEmpty()) env.insert(QStringLiteral("PGPASSWORD"), m_pg->password);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(ORVIA_SERVICE_PROGRAM), args);
        EXPECT_TRUE(p.waitForStarted(10000));
        p.write(SuperUserPassword.toUtf8() + "\n");
        p.closeWriteChannel();
        EXPECT_TRUE(p.waitForFinished(120000));
        const QByteArray err = p.readAllStandardError();
        EXPECT_EQ(p.exitCode(), 0) << err.toStdString();
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), name);
        if (said) *said = err;
        return name;
    }

    int count(const QString& acc, const QString& sql) { return scalarText(acc, sql).toInt(); }

    // What a user first sees of a demo: companies, products, units and the bills of each kind.
    std::map<QString, int> demoFigures(const QString& acc)
    {
        std::map<QString, int> out;
        for (const char* table : {"TAF022", "TAF068", "TAF184", "TAF074", "TAQ005", "TAQ001", "TBC017", "StockLedger"})
            out[QString::fromLatin1(table)] = count(acc, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
        auto c = db::Connection::open(store->settingsOf(acc));
        auto kinds = c->query(QStringLiteral("SELECT DISTINCT TableName FROM TAS030 WHERE TableName IS NOT NULL"));
        QStringList tables;
        // Kinds that only carry rights (a message's) name no table.
        while (kinds->next())
            if (schema::Schema::accountSet().table(kinds->getString(0).trimmed())) tables << kinds->getString(0).trimmed();
        for (const QString& t : tables) out[t] = count(acc, QStringLiteral("SELECT COUNT(*) FROM %1").arg(t));
        return out;
    }
};

TEST_P(DemoAccountSetTest, TheServiceProgramsDemoIsTheFirstStartsDemo)
{
    QByteArray said;
    const QString fromProgram = programCreates(QStringLiteral("PROG"), true, &said);
    const QString fromClient = firstStartDemo(QStringLiteral("DEMO"), true);
    const auto program = demoFigures(fromProgram), client = demoFigures(fromClient);
    EXPECT_EQ(program, client);
    // Each comes with a demo to import from, registered as its one origin, which the receipts and deliveries take.
    for (const QString& demo : {fromProgram, fromClient}) {
        ASSERT_TRUE(store->find(demo + QStringLiteral("_SOURCE"))) << demo.toStdString();
        EXPECT_EQ(count(demo + QStringLiteral("_SOURCE"), QStringLiteral("SELECT COUNT(*) FROM TBC001")), program.at(QStringLiteral("TBC001")));
        EXPECT_EQ(scalarText(demo, QStringLiteral("SELECT DataOriginSuiteNmName FROM TAF340 WHERE DBType = '3'")), demo + QStringLiteral("_SOURCE"));
        EXPECT_EQ(count(demo, QStringLiteral("SELECT COUNT(*) FROM TAF340")), 1);
        EXPECT_EQ(count(demo, QStringLiteral("SELECT COUNT(*) FROM TAF343 L JOIN TAF340 O ON O.DataOriginNo = L.DataOriginNo "
                                             "WHERE L.BlKindNo IN ('TBC001', 'TBC003')")),
                  2);
    }
    EXPECT_EQ(program.at(QStringLiteral("TAF022")), 3) << "companies";
    EXPECT_GT(program.at(QStringLiteral("TAF068")), 10) << "products";
    EXPECT_GT(program.at(QStringLiteral("TAF184")), 1) << "units";
    EXPECT_GT(program.at(QStringLiteral("TBC001")), 3) << "receipts";
    EXPECT_GT(program.at(QStringLiteral("TBB001")), 3) << "sales orders";
    // It names the demo operators and their password once, as the first start does.
    for (const seed::seeded::DemoOperator& o : seed::seeded::DemoOperators) EXPECT_TRUE(said.contains(o.code)) << said.toStdString();

    // Without --demo the set holds no demo rows.
    const QString plain = programCreates(QStringLiteral("PLAIN"), false);
    EXPECT_EQ(count(plain, QStringLiteral("SELECT COUNT(*) FROM TAF022")), 0);
    EXPECT_EQ(count(plain, QStringLiteral("SELECT COUNT(*) FROM TBC001")), 0);
    EXPECT_EQ(count(plain, QStringLiteral("SELECT COUNT(*) FROM TAQ005")), 2);
}

TEST_P(DemoAccountSetTest, TheStockIsWhatTheLedgerHoldsRowByRow)
{
    const QString acc = firstStartDemo();
    auto c = db::Connection::open(store->settingsOf(acc));
    // Each stock row against the sum of what the bills booked on it, both ways round.
    auto rows = c->query(QStringLiteral(
        "SELECT S.ComNo, S.DepotNo, S.PrdWithinNo, S.SepDepotStNum, S.SepDepotStCost, "
        "(SELECT SUM(L.Num) FROM StockLedger L WHERE L.ComNo = S.ComNo AND L.DepotNo = S.DepotNo AND L.PrdWithinNo = S.PrdWithinNo), "
        "(SELECT SUM(L.Cost) FROM StockLedger L WHERE L.ComNo = S.ComNo AND L.DepotNo = S.DepotNo AND L.PrdWithinNo = S.PrdWithinNo) "
        "FROM TBC017 S ORDER BY S.ComNo, S.DepotNo, S.PrdWithinNo"));
    int compared = 0;
    while (rows->next()) {
        SCOPED_TRACE(QString(rows->getString(0) + u'/' + rows->getString(1) + u'/' + rows->getString(2)).toStdString());
        const double ledger = rows->isNull(5) ? 0.0 : rows->getDouble(5);
        EXPECT_NEAR(rows->getDouble(3), ledger, 0.00005);
        EXPECT_NEAR(rows->getDouble(4), rows->isNull(6) ? 0.0 : rows->getDouble(6), 0.00005) << "cost";
        EXPECT_GE(rows->getDouble(3), -0.00005) << "no demo bill takes out more than the depot holds";
        ++compared;
    }
    EXPECT_GT(compared, 10);
    EXPECT_EQ(count(acc, QStringLiteral("SELECT COUNT(*) FROM StockLedger L WHERE NOT EXISTS (SELECT 1 FROM TBC017 S WHERE "
                                        "S.ComNo = L.ComNo AND S.DepotNo = L.DepotNo AND S.PrdWithinNo = L.PrdWithinNo)")),
              0);
    // Every demo bill of a kind that always moves stock booked it, held-back ones ("MAK") excepted:
    // deliveries, requisitions, stock-ins and -outs and the rest.
    auto legs = c->query(QStringLiteral("SELECT BlKindNo, MasterTable, COALESCE(BillNoColumn, 'BlNo') FROM StockBillLeg "
                                        "WHERE LegNo = 1 AND (ConditionColumn IS NULL OR ConditionColumn = '')"));
    std::vector<std::array<QString, 3>> kinds;
    while (legs->next()) kinds.push_back({legs->getString(0).trimmed(), legs->getString(1).trimmed(), legs->getString(2).trimmed()});
    int booked = 0;
    for (const auto& [kind, master, number] : kinds) {
        SCOPED_TRACE(kind.toStdString());
        const schema::Table* t = schema::Schema::accountSet().table(master);
        const QString state = t && t->column(QStringLiteral("BlProcStateNo")) ? QStringLiteral(" AND M.BlProcStateNo <> 'MAK'") : QString();
        auto bills = c->query(QStringLiteral("SELECT M.%3, (SELECT COUNT(*) FROM StockLedger L WHERE L.BlKindNo = M.BlKindNo AND "
                                             "L.BlNo = M.%3) FROM %1 M WHERE M.BlKindNo = '%2'%4")
                                  .arg(master, kind, number, state));
        while (bills->next()) {
            EXPECT_GT(bills->getInt64(1), 0) << bills->getString(0).toStdString() << " moved no stock";
            ++booked;
        }
    }
    EXPECT_GT(booked, 5);
    for (const char* kind : {"TBC003", "TBC028"})
        EXPECT_GT(count(acc, QStringLiteral("SELECT COUNT(*) FROM StockLedger WHERE BlKindNo = '%1'").arg(QLatin1String(kind))), 1) << kind;
}

TEST_P(DemoAccountSetTest, TheDemoHoldsABillOfEachFlowTheSalesAndStockWindowsOffer)
{
    const QString acc = firstStartDemo();
    const struct {
        const char* what;
        const char* sql;
    } flows[] = {
        {"a rebate a delivery of customer 0002 can spend",
         "SELECT COUNT(*) FROM VBC022_Balance WHERE ComNo = '01' AND CAUnitNo = '0002' AND BrdClsNo = '1' AND RtnSum = 500"},
        {"a kit order", "SELECT COUNT(*) FROM TBB009 WHERE BlKindNo = 'TBB001' AND WholeMark = 1"},
        {"a periodic income setting of an order's service line",
         "SELECT COUNT(*) FROM TBF005 F JOIN TBB025 S ON S.BlKindNo = F.BlKindNo AND S.BlNo = F.BlNo AND S.RowMark = F.RowMark"},
        {"a lend-out that moved its goods", "SELECT COUNT(*) FROM TBC009 M WHERE M.BlKindNo = 'TBC009' AND EXISTS "
                                            "(SELECT 1 FROM StockLedger L WHERE L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo)"},
        {"a stock-out handing out a delivery", "SELECT COUNT(*) FROM TBC015 O JOIN TBC003 D ON D.BlKindNo = O.ShiftToBlKindNo AND "
                                               "D.BlNo = O.ShiftToBN WHERE O.BlKindNo = 'TBC015'"},
        {"a requisition return that brought its goods back",
         "SELECT COUNT(*) FROM TBC028 M WHERE M.BlKindNo = 'TBC028_1' AND EXISTS "
         "(SELECT 1 FROM StockLedger L WHERE L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo AND L.Num > 0)"},
    };
    for (const auto& f : flows) EXPECT_GT(count(acc, QString::fromLatin1(f.sql)), 0) << f.what;
}

TEST_P(DemoAccountSetTest, ADemoMadeLaterHasItsBillsInTheMonthsBeforeAndNothingExpired)
{
    ScopedTestClock clock(DateTime::fromDate(2027, 8, 20));
    const QString acc = firstStartDemo(QStringLiteral("LATER"));
    const QString today = QStringLiteral("2027-08-20");
    auto c = db::Connection::open(store->settingsOf(acc));
    const auto day = [&](const QString& sql) { return scalarText(acc, sql).left(10); };
    // The bills of each area fall in the year before, the latest of purchasing and stock in the last months.
    for (const char* table : {"TBA001", "TBC001", "TBB001", "TBC003", "TBC028"}) {
        SCOPED_TRACE(table);
        EXPECT_LT(day(QStringLiteral("SELECT MAX(OperationDt) FROM %1").arg(QLatin1String(table))), today);
        EXPECT_GE(day(QStringLiteral("SELECT MIN(OperationDt) FROM %1").arg(QLatin1String(table))), QStringLiteral("2026-08-01"));
    }
    for (const char* table : {"TBA001", "TBC001", "TBC028"})
        EXPECT_GE(day(QStringLiteral("SELECT MAX(OperationDt) FROM %1").arg(QLatin1String(table))), QStringLiteral("2027-06-01")) << table;
    // Credit lines and contracts still run.
    EXPECT_EQ(count(acc, QStringLiteral("SELECT COUNT(*) FROM TAF217 WHERE StopUseState = 1 AND AuditState = 1 AND VolidPeriod < '%1'").arg(today)), 0);
    EXPECT_GT(count(acc, QStringLiteral("SELECT COUNT(*) FROM TAF217 WHERE StopUseState = 1 AND AuditState = 1")), 0);
    // Service orders still run, each month of their plans within their periods.
    EXPECT_EQ(count(acc, QStringLiteral("SELECT COUNT(*) FROM TBB001 WHERE PerformEndDt < '%1'").arg(today)), 0);
    auto plans = c->query(QStringLiteral("SELECT P.YearFen, P.MonthFen, B.PerformStartDt, B.PerformEndDt, P.BlNo FROM TAF300 P "
                                         "JOIN TBB001 B ON B.BlKindNo = P.BlKindNo AND B.BlNo = P.BlNo"));
    int planned = 0;
    while (plans->next()) {
        const QString month = QStringLiteral("%1-%2").arg(plans->value(0).toInt()).arg(plans->value(1).toInt(), 2, 10, QLatin1Char('0'));
        EXPECT_GE(month, plans->value(2).toDateTime().toString().left(7)) << plans->getString(4).toStdString();
        EXPECT_LE(month, plans->value(3).toDateTime().toString().left(7)) << plans->getString(4).toStdString();
        ++planned;
    }
    EXPECT_GT(planned, 0);
    // A bill's number carries its kind's prefix and the day it is dated.
    auto kinds = c->query(QStringLiteral("SELECT BlKindNo, UserIdntNo, TableName FROM TAS030 WHERE IfNeedIdntNo = 1 AND NowBNPType = 3"));
    std::vector<std::array<QString, 3>> numbered;
    while (kinds->next()) numbered.push_back({kinds->getString(0).trimmed(), kinds->getString(1).trimmed(), kinds->getString(2).trimmed()});
    int checked = 0;
    for (const auto& [kind, prefix, table] : numbered) {
        const schema::Table* t = schema::Schema::accountSet().table(table);
        if (!t || !t->column(QStringLiteral("BlKindNo")) || !t->column(QStringLiteral("BlNo")) || !t->column(QStringLiteral("OperationDt")))
            continue;
        SCOPED_TRACE(kind.toStdString());
        auto bills = c->query(QStringLiteral("SELECT BlNo, OperationDt FROM %1 WHERE BlKindNo = '%2'").arg(table, kind));
        const QRegularExpression form(QStringLiteral("^%1(\\d{6})\\d{4}$").arg(prefix));
        while (bills->next()) {
            const QString no = bills->getString(0).trimmed();
            const auto m = form.match(no);
            EXPECT_TRUE(m.hasMatch()) << no.toStdString();
            EXPECT_LE(bills->value(1).toDateTime().toString().left(10), today) << no.toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 30);
}

TEST_P(DemoAccountSetTest, EachAreasOperatorHoldsTheRightsOfHisFlow)
{
    const QString acc = firstStartDemo();
    const auto holds = [&](int login, int object, const char* handle) {
        return count(acc, QStringLiteral("SELECT COUNT(*) FROM TAQ001 WHERE LoginID = %1 AND ObjectNo = %2 AND HandleNo = '%3'")
                              .arg(login)
                              .arg(object)
                              .arg(QLatin1String(handle))) == 1;
    };
    const struct {
        int login, object;
        std::vector<const char*> handles;
    } cases[] = {
        // Purchasing: orders and receipts through their approval, invoices, verification, declaration,
        // hand-over and a report.
        {seed::seeded::OperatorLoginId, 2101, {"104", "201", "203", "236", "223"}},
        {seed::seeded::OperatorLoginId, seed::seeded::PurchaseReceiptObject, {"104", "201", "203", "236", "223", "290"}},
        {seed::seeded::OperatorLoginId, 2120, {"104", "201", "203"}},
        {seed::seeded::OperatorLoginId, 2122, {"104", "2206", "2207"}},
        {seed::seeded::OperatorLoginId, 2123, {"104", "203"}},
        {seed::seeded::OperatorLoginId, 2124, {"201", "2208"}},
        {seed::seeded::OperatorLoginId, 2663, {"28", "29", "30"}},
        // Sales: orders, deliveries, invoices, receipts.
        {seed::seeded::SalesOperatorLoginId, 2301, {"104", "201", "203", "236", "223"}},
        {seed::seeded::SalesOperatorLoginId, seed::seeded::SalesDeliveryObject, {"104", "201", "203", "290", "236"}},
        {seed::seeded::SalesOperatorLoginId, 3103, {"104"}},
        {seed::seeded::SalesOperatorLoginId, 2980, {"104", "201", "210"}},
        // Stock: the stock bills.
        {seed::seeded::StockOperatorLoginId, 3211, {"104", "201", "203"}},
        {seed::seeded::StockOperatorLoginId, 3212, {"104", "201", "203"}},
        {seed::seeded::StockOperatorLoginId, 2920, {"104", "201", "203", "236"}},
        // The cashier: cash and bank receipts with their confirmation, and the receipts query.
        {seed::seeded::CashierLoginId, 2980, {"104", "201", "203", "210", "211"}},
        {seed::seeded::CashierLoginId, 2981, {"104", "201", "203", "210", "211"}},
        {seed::seeded::CashierLoginId, 2982, {"104"}},
    };
    for (const auto& c : cases)
        for (const char* h : c.handles) EXPECT_TRUE(holds(c.login, c.object, h)) << c.login << " " << c.object << " " << h;
    // Each on his own area: the stock keeper keeps out of purchasing, the sales operator out of stock.
    EXPECT_FALSE(holds(seed::seeded::StockOperatorLoginId, 2101, "104"));
    EXPECT_FALSE(holds(seed::seeded::SalesOperatorLoginId, 3211, "201"));
    // The cashier takes money in and pays it out, and keeps the accounts it moves on; he buys and sells nothing.
    EXPECT_TRUE(holds(seed::seeded::CashierLoginId, 2983, "201"));
    EXPECT_FALSE(holds(seed::seeded::CashierLoginId, 2101, "201"));
    EXPECT_EQ(count(acc, QStringLiteral("SELECT COUNT(*) FROM TAC010 K, TAQ005 Q WHERE Q.LoginID = %1 AND K.EmpNo = Q.HandlerNo AND "
                                        "K.ContlMark = 1 AND K.AccountNo IN ('GSXJ01', 'GSYH01')").arg(seed::seeded::CashierLoginId)),
              2);
    // The tabs of their bills: invoices on receipts and deliveries, payments received on deliveries.
    EXPECT_EQ(count(acc, QStringLiteral("SELECT COUNT(*) FROM TAQ016 WHERE LoginID = 2 AND ObjectNo = 2201 AND SepPagesNo = 'CGFP'")), 2);
    EXPECT_EQ(count(acc, QStringLiteral("SELECT COUNT(*) FROM TAQ016 WHERE LoginID = 3 AND ObjectNo = 2460 AND SepPagesNo = 'SKD'")), 3);
    // The purchasing operator's own receipts are his department's: the department of the demo's receipts.
    EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT DeptNo FROM TAF183 WHERE EmpNo = '0002' AND StopUseState = 1")).trimmed(),
              scalarText(acc, QStringLiteral("SELECT MAX(DeptNo) FROM TBC001")).trimmed());
    EXPECT_EQ(count(acc, QStringLiteral("SELECT COUNT(*) FROM TBC001 B, TAQ010 R WHERE R.LoginID = 2 AND R.ObjectNo = 2201 AND "
                                        "B.OperationDt < R.StartDt")),
              0);
    // Each logs in with the password the first start shows.
    for (const seed::seeded::DemoOperator& o : seed::seeded::DemoOperators)
        EXPECT_EQ(scalarText(acc, QStringLiteral("SELECT EmpCode FROM TAF074 E, TAQ005 Q WHERE Q.HandlerNo = E.EmpNo AND Q.LoginID = %1").arg(o.loginId)).trimmed(),
                  QString::fromLatin1(o.code));
}

ORVIA_BOTH_BACKENDS(DemoAccountSetTest);

} // namespace
} // namespace orvia::testing
