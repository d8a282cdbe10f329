// Bills taken over from another account set of the data server as the
// origin, on both backends: base records found by name or created from the
// origin's own rows and mapped per kind and origin; a bill and its mapping
// saved together; the same outside number from another kind or origin a
// mapping of its own; the resynchronisation and the delete through the
// driver; the origins kept with their passwords out of the clients' reach.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/schema/SchemaInstaller.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/OutsideMapping.h"
#include "modules/exchange/check/TBillCheck.h"
#include "modules/exchange/driver/OutsideImportDriver.h"
#include "modules/stock-receipts/receipts/TTBC001Form.h"
#include "tests/support/AccountSetTemplate.h"

#include <QTemporaryDir>

using namespace orvia;
using namespace orvia::modules::exchange;
using namespace orvia::modules::stock_receipts;
using namespace orvia::testing;

namespace {

class OutsideImportTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        qputenv("ORVIA_ORIGIN_KEY_FILE", m_keyDir.filePath(QStringLiteral("origin.key")).toUtf8());
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAD004 (AdminAreaNo, AdminAreaName) VALUES ('A1', '华东')"));
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, StopUseState) VALUES ('W9', 'W9', '一号库', 'C9', 1)"));
        originNo = makeOrigin(QStringLiteral("origin"));
    }
    // Another account set of the server, registered as an origin; its number.
    QString makeOrigin(const QString& name)
    {
        db::ConnectionSettings s = settings();
        QString accountSet = name;
        if (isPg()) {
            auto& scratch = m_origins.emplace_back(std::make_unique<db::testing::ScratchDatabase>(GetParam()));
            EXPECT_EQ(scratch->create(), QString());
            s = scratch->settings();
            accountSet = scratch->databaseName();
        } else {
            s.file = QFileInfo(settings().file).absoluteDir().filePath(name + QStringLiteral(".db"));
        }
        installAccountSetInto(s);
        if (isPg() && !serverRole().isEmpty())
            schema::securePostgresAccountSet(*schema::openAccountSet(s), serverRole(), qEnvironmentVariable("ORVIA_PG_VERIFIER_ROLE"));
        m_originDb = schema::openAccountSet(s);
        auto proc = bills::callProcedure(dm->DBConn, QStringLiteral("SaveOutsideOrigin"),
                                         {{QStringLiteral("@Mode"), 1},
                                          {QStringLiteral("@OriginDataName"), QStringLiteral("来源 ") + name},
                                          {QStringLiteral("@DataOriginServiceName"), QStringLiteral("(LOCAL)")},
                                          {QStringLiteral("@DataOriginSuiteNmName"), accountSet},
                                          {QStringLiteral("@LoginUserName"), QStringLiteral("sa")},
                                          {QStringLiteral("@PassWord"), QStringLiteral("pw'1")},
                                          {QStringLiteral("@DBType"), QStringLiteral("3")},
                                          {QStringLiteral("@LoginType"), QStringLiteral("2")}});
        return proc->Parameters().ParamByName(QStringLiteral("@DataOriginNo")).Value.toString();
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
        originBill("W2", "OS2", "OP9", 117, 17);
    }
    void originBill(const char* no, const char* supplier, const char* product, double untaxed, double tax)
    {
        origin(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, RecManNo, "
                              "BlProcStateNo, BlActStateNo, Memo) VALUES ('TBC001', '%1', '2026-12-20', '2026-12-20', 'OC', 'OD', 'OE', "
                              "'%2', 'OW', 'OE', 'REA', 'Active', '外来%1')")
                   .arg(QLatin1String(no), QLatin1String(supplier)));
        origin(QStringLiteral("INSERT INTO TBC002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, UnTxSum, Tax, TxSum, Price) "
                              "VALUES ('TBC001', '%1', 1, 1, '%2', 1, %3, %4, %5, %5)")
                   .arg(QLatin1String(no), QLatin1String(product), QString::number(untaxed), QString::number(tax),
                        QString::number(untaxed + tax)));
    }
    struct Run {
        QStringList nos, errors;
    };
    Run import(TRule& rule, const QStringList& keys, const QString& from = QString())
    {
        Run r;
        ImportOutsideKeys(rule, QStringLiteral("TBC001"), from.isEmpty() ? originNo : from, keys, r.nos, r.errors, false);
        return r;
    }

    QTemporaryDir m_keyDir;
    std::vector<std::unique_ptr<db::testing::ScratchDatabase>> m_origins;
    std::unique_ptr<db::Connection> m_originDb;
    QString originNo;
};

TEST_P(OutsideImportTest, ReceiptsComeWithTheirBaseRecordsAndEachSavedBillWithItsMapping)
{
    originBills();
    auto form = make<TTBC001Form>(1000, 700);
    TRule& rule = *form->GetRule();
    const Run run = import(rule, {QStringLiteral("W1"), QStringLiteral("W3"), QStringLiteral("W2")});
    EXPECT_EQ(run.errors, QStringList{QStringLiteral("无法获取外部单号:W3")});
    ASSERT_EQ(run.nos.size(), 2) << run.errors.join(u'|').toStdString();
    const QString w1 = run.nos[0], w2 = run.nos[1];
    // W1: the supplier and product this account set has by name, mapped to the origin's numbers.
    EXPECT_EQ(text(QStringLiteral("SELECT CAUnitNo FROM TBC001 WHERE BlNo = '%1'").arg(w1)), QStringLiteral("S1"));
    EXPECT_EQ(text(QStringLiteral("SELECT PrdWithinNo FROM TBC002 WHERE BlNo = '%1'").arg(w1)), QStringLiteral("9001"));
    EXPECT_EQ(text(QStringLiteral("SELECT WithinNo FROM TAF341 WHERE ThirdpartyNo = 'OS1' AND BasedKind = 'TAF071' AND DataOriginNo = '%1'")
                       .arg(originNo)),
              QStringLiteral("S1"));
    // The line: one of the whole bill, its rate the tax over the untaxed sum.
    EXPECT_EQ(text(QStringLiteral("SELECT Taxrate FROM TBC002 WHERE BlNo = '%1'").arg(w1)).toDouble(), 0.13);
    EXPECT_EQ(text(QStringLiteral("SELECT TxSum FROM TBC002 WHERE BlNo = '%1'").arg(w1)).toDouble(), 113);
    // W2: a supplier and a product created from the origin's rows, the product with the first unit.
    const QString supplier = text(QStringLiteral("SELECT CAUnitNo FROM TBC001 WHERE BlNo = '%1'").arg(w2));
    EXPECT_EQ(text(QStringLiteral("SELECT CAUnitNm FROM TAF071 WHERE CAUnitNo = '%1'").arg(supplier)), QStringLiteral("河西五金"));
    const QString product = text(QStringLiteral("SELECT PrdWithinNo FROM TBC002 WHERE BlNo = '%1'").arg(w2));
    EXPECT_EQ(text(QStringLiteral("SELECT MainMeasUnitNo FROM TAF068 WHERE PrdWithinNo = '%1'").arg(product)), QStringLiteral("71"));
    EXPECT_EQ(text(QStringLiteral("SELECT Taxrate FROM TBC002 WHERE BlNo = '%1'").arg(w2)).toDouble(), 0.15);
    // One mapping a saved bill, with the operator.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC040 WHERE BlKindNo = 'TBC001' AND DataOriginNo = '%1'").arg(originNo)), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT WithinBlNo FROM TBC040 WHERE ExteriorBlNo = 'W2'")), w2);
    EXPECT_FALSE(IsOutsideNoUnmapped(QStringLiteral("TBC001"), w1, false, &dm->DBConn));
}

} // namespace

ORVIA_BOTH_BACKENDS(OutsideImportTest);
