/*
 * Gives each test a second account set in its own database, registered in the first one as an
 * outside origin. SetUp calls makeOrigin(), which has makeAccountSet() install and open the
 * database and then saves its name through SaveOutsideOrigin; the number that comes back is
 * originNo. Tests then fill the outside side with origin(), and import() runs the driver from
 * there into the account set under test. m_originDb is shared by these steps and follows the
 * newest account set, so rows for an origin have to be written before another is made.
 */
#pragma once
// Another account set of the data server as the outside origin, on both
// backends, over the purchasing fixture's records: its base rows and two
// receipts, W1 of a supplier and product this account set knows by name,
// W2 of ones it does not.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/schema/SchemaInstaller.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/OutsideMapping.h"
#include "modules/exchange/check/TBillCheck.h"
#include "modules/exchange/check/TBaseImportRule.h"
#include "modules/exchange/driver/OutsideImportDriver.h"
#include "modules/exchange/origins/OutsideRows.h"
#include "tests/support/AccountSetTemplate.h"

#include <QTemporaryDir>

namespace orvia::testing {

using namespace orvia::modules::exchange;

class OutsideImportTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        // The variable holds for the whole process, so each test sets it anew to a path in its own
        // temporary directory, and does so before the base set-up runs.
        qputenv("ORVIA_ORIGIN_KEY_FILE", m_keyDir.filePath(QStringLiteral("origin.key")).toUtf8());
        PurchasingTest::SetUp();
        // A skip or fatal failure in the base set-up only returns from that function; without this
        // check the rows below would be written without a working account set.
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAD004 (AdminAreaNo, AdminAreaName) VALUES ('A1', '华东')"));
        // Bears the same name as the origin's depot OW under another number, so the two can be
        // matched by name but not by number.
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, StopUseState) VALUES ('W9', 'W9', '一号库', 'C9', 1)"));
        originNo = makeOrigin(QStringLiteral("origin"));
    }
    // Another account set of the server, registered as an origin; its number.
    QString makeOrigin(const QString& name)
    {
        const QString accountSet = makeAccountSet(name);
        auto proc = bills::callProcedure(dm->DBConn, QStringLiteral("SaveOutsideOrigin"),
                                         {{QStringLiteral("@Mode"), Variant(1)},
                                          {QStringLiteral("@OriginDataName"), Variant(QString(QStringLiteral("来源 ") + name))},
                                          {QStringLiteral("@DataOriginServiceName"), Variant(QStringLiteral("(LOCAL)"))},
                                          {QStringLiteral("@DataOriginSuiteNmName"), Variant(accountSet)},
                                          {QStringLiteral("@LoginUserName"), Variant(QStringLiteral("sa"))},
                                          {QStringLiteral("@PassWord"), Variant(QStringLiteral("pw'1"))},
                                          {QStringLiteral("@DBType"), Variant(QStringLiteral("3"))},
                                          {QStringLiteral("@LoginType"), Variant(QStringLiteral("2"))}});
        // The number is not among the values passed in; the procedure hands it back as an output
        // parameter.
        return proc->Parameters().ParamByName(QStringLiteral("@DataOriginNo")).Value.toString();
    }
    // Another account set of the server (the latest is the one `origin` writes to); its name.
    QString makeAccountSet(const QString& name)
    {
        // Starting from this account set's own settings keeps the server and login; only the
        // database is exchanged below.
        db::ConnectionSettings s = settings();
        QString accountSet = name;
        if (isPg()) {
            // Kept in m_origins so that the database outlives this call. The reference is good
            // only until the vector grows again, and is not used after this block.
            auto& scratch = m_origins.emplace_back(std::make_unique<db::testing::ScratchDatabase>(GetParam()));
            EXPECT_EQ(scratch->create(), QString());
            s = scratch->settings();
            accountSet = scratch->databaseName();
        } else {
            // A file beside the current one: "origin" becomes origin.db. A name used twice in a
            // test would lead to the same file.
            s.file = QFileInfo(settings().file).absoluteDir().filePath(name + QStringLiteral(".db"));
        }
        installAccountSetInto(s);
        if (isPg() && !serverRole().isEmpty())
            schema::securePostgresAccountSet(*schema::openAccountSet(s), serverRole(), qEnvironmentVariable("ORVIA_PG_VERIFIER_ROLE"));
        // Replaces the connection to the previous account set, which stays registered but is out
        // of reach of origin().
        m_originDb = schema::openAccountSet(s);
        return accountSet;
    }
    void origin(const QString& sqlText) { procedures::ProcSql(*m_originDb).execute(sqlText); }
    // The origin's base rows and two receipts: W1 from a supplier and of a
    // product this account set knows by name, W2 from ones it does not.
    void originBills()
    {
        origin(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('OC', 'OC', '华东九公司', 1)"));
        origin(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES ('OD', 'OD', '采购九部', '/OD/', '/采购九部/', 1)"));
        origin(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('OE', 'OE', '李九', 1)"));
        origin(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState) VALUES "
                              "('OS1', 'OS1', '海光电器厂', 2, 1), ('OS2', 'OS2', '河西五金', 2, 1)"));
        origin(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, StopUseState) VALUES ('OP1', 'OP1', '双门冰箱', 1), "
                              "('OP9', 'OP9', '不锈钢水槽', 1)"));
        origin(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, StopUseState) VALUES ('OW', 'OW', '一号库', 1)"));
        originBill("W1", "OS1", "OP1", 100, 13);
        // With 117 untaxed and 17 tax the line's TxSum is 134; W1 has 100 and 13, so 113 and a
        // rate of 0.13.
        originBill("W2", "OS2", "OP9", 117, 17);
    }
    void originBill(const char* no, const char* supplier, const char* product, double untaxed, double tax)
    {
        // %1 stands in the text twice, so W1 also gets the memo 外来W1, by which tests find a bill
        // in either account set. Values are spliced in unescaped and must not contain quotes.
        origin(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, RecManNo, "
                              "BlProcStateNo, BlActStateNo, Memo) VALUES ('TBC001', '%1', '2026-12-20', '2026-12-20', 'OC', 'OD', 'OE', "
                              "'%2', 'OW', 'OE', 'REA', 'Active', '外来%1')")
                   .arg(QLatin1String(no), QLatin1String(supplier)));
        // Num is 1, so the taxed sum also serves as the price.
        origin(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, UnTxSum, Tax, TxSum, Price) "
                              "VALUES ('TBC001', '%1', 1, 1, '%2', 1, %3, %4, %5, %5)")
                   .arg(QLatin1String(no), QLatin1String(product), QString::number(untaxed), QString::number(tax),
                        QString::number(untaxed + tax)));
    }
    // The two lists do not run in step with the keys: four keys with two failures give two numbers
    // and two errors.
    struct Run {
        QStringList nos, errors;
    };
    // The kind is fixed to TBC001, so rule has to be that of a receipt form. An empty from means
    // originNo.
    Run import(TRule& rule, const QStringList& keys, const QString& from = QString())
    {
        Run r;
        ImportOutsideKeys(rule, QStringLiteral("TBC001"), from.isEmpty() ? originNo : from, keys, r.nos, r.errors, false);
        return r;
    }

    QTemporaryDir m_keyDir;
    std::vector<std::unique_ptr<db::testing::ScratchDatabase>> m_origins;
    // Declared after m_origins so that it is destroyed first, closing the connection before the
    // scratch databases go.
    std::unique_ptr<db::Connection> m_originDb;
    QString originNo;
};

} // namespace orvia::testing
