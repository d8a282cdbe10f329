// "账面实时结存数量刷新" as an administrator runs it over a company whose
// stock rows were damaged: what its bills say is booked again; an operator
// without the dialog's operation is refused by the server, also the costing.

#include "tests/modules/inventory-reports/CostingFixture.h"

#include "modules/inventory-reports/rebuilds/TDlgBookTimePrdNumRefurbish.h"
#include "tests/support/LogIn.h"

namespace orvia::testing {

class StockRebuildTest : public CostingTest {
protected:
    QString stock(const char* depot)
    {
        return text(QStringLiteral("SELECT SepDepotStNum FROM TBC017 WHERE ComNo = 'C9' AND DepotNo = '%1' AND PrdWithinNo = '9001'")
                        .arg(QLatin1String(depot)));
    }
    double value(const QString& sqlText) { return money(sqlText); }
};

TEST_P(StockRebuildTest, TheRefreshBooksTheDamagedCompanyAgainFromItsBillsAndAnOperatorWithoutTheRightIsRefused)
{
    bill("R1", "2024-01-05 09:00:00", "K1", "9001", 10, "1000.00");
    bill("I1", "2024-01-12 09:00:00", "K1", "9001", 3);
    bill("R2", "2024-01-10 09:00:00", "K2", "9001", 5, "530.01");
    const double k1Cost = value(QStringLiteral("SELECT SepDepotStCost FROM TBC017 WHERE DepotNo = 'K1'"));
    direct(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = 99, SepDepotStCost = 1 WHERE ComNo = 'C9'"));
    direct(QStringLiteral("DELETE FROM TBC030 WHERE BlNo = 'R2'"));
    direct(QStringLiteral("DELETE FROM StockLedger WHERE BlNo = 'I1'"));

    auto dialog = make<modules::inventory_reports::TDlgBookTimePrdNumRefurbish>(420, 200);
    dialog->ComBox()->SetValue(QStringLiteral("C9"));
    boxes.requests.clear();
    dialog->RunButton()->click();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("计算成功！"));
    EXPECT_EQ(value(QStringLiteral("SELECT SepDepotStNum FROM TBC017 WHERE DepotNo = 'K1'")), 7.0);
    EXPECT_EQ(value(QStringLiteral("SELECT SepDepotStNum FROM TBC017 WHERE DepotNo = 'K2'")), 5.0);
    EXPECT_EQ(value(QStringLiteral("SELECT SepDepotStCost FROM TBC017 WHERE DepotNo = 'K1'")), k1Cost);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC030 WHERE ComNo = 'C9' AND LegNo IS NOT NULL")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockLedger WHERE ComNo = 'C9'")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS060 WHERE Operation = '实时结存数量刷新' AND Note = '实时结存数量刷新成功'")), 1);

    // An ordinary operator holds neither the refresh's nor the costing's operation.
    direct(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = 99 WHERE ComNo = 'C9'"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    boxes.requests.clear();
    auto refused = make<modules::inventory_reports::TDlgBookTimePrdNumRefurbish>(420, 200);
    refused->ComBox()->SetValue(QStringLiteral("C9"));
    refused->RunButton()->click();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("操作失败！！！\r\n"))) << boxes.requests.last().text.toStdString();
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("权限"))) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(value(QStringLiteral("SELECT SepDepotStNum FROM TBC017 WHERE DepotNo = 'K1'")), 99.0);

    settings("YDJQ", true);
    auto costing = make<CostingDialog>(420, 220);
    costing->CostComNo = QStringLiteral("C9");
    costing->CostYear = QStringLiteral("2024");
    costing->CostMonth = QStringLiteral("1");
    boxes.requests.clear();
    costing->RunCosting();
    EXPECT_FALSE(costing->Succeeded);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("没有“成本计算”的“执行”权限"))) << boxes.requests.last().text.toStdString();
}

ORVIA_BOTH_BACKENDS(StockRebuildTest);

} // namespace orvia::testing
