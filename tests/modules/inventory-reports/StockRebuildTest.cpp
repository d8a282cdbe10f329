// "账面实时结存数量刷新" as an administrator runs it over a company whose
// stock rows were damaged: what its bills say is booked again; an operator
// without the dialog's operation is refused by the server, also the costing.

#include "tests/modules/inventory-reports/CostingFixture.h"

#include "modules/inventory-reports/rebuilds/TDialogadjustTime.h"
#include "modules/inventory-reports/rebuilds/TDlgBookTimePrdNumRefurbish.h"
#include "modules/inventory-reports/rebuilds/TDlgMerDeposiRelaRefurbish.h"
#include "framework/registry/TVQMethodRegist.h"
#include "modules/stock-receipts/opening/TTBC023Form.h"
#include "tests/support/LogIn.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace orvia::testing {

// Checks the rebuilding dialogs by comparing the stock tables before and after a run. A test books
// bills through the costing fixture, damages or adds rows with direct SQL, then drives a dialog
// and reads back both the tables and the message boxes. The fixture's boxes object ties these
// steps together: its requests hold the boxes shown so far and its answers are the replies to
// give, so requests are cleared and answers set before the action they belong to. The wrong
// quantity 99 marks a row that no run has touched.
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
    // K1 takes in 10 and gives out 3, so 7 must remain; K2 keeps 5. R2 is booked last although its
    // date lies between the other two.
    bill("R1", "2024-01-05 09:00:00", "K1", "9001", 10, "1000.00");
    bill("I1", "2024-01-12 09:00:00", "K1", "9001", 3);
    bill("R2", "2024-01-10 09:00:00", "K2", "9001", 5, "530.01");
    // The cost is read before the damage, so the rebuilt cost is held against the first booking
    // and not against a figure worked out by hand.
    const double k1Cost = value(QStringLiteral("SELECT SepDepotStCost FROM TBC017 WHERE DepotNo = 'K1'"));
    // Three kinds of damage: wrong balances in both depots, a lost TBC030 row and a lost ledger
    // row. The refresh has to correct the first and put back the other two.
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
    // Three bills of one line make three rows. Two would mean the deleted row stayed away, more
    // than three that the bills were booked on top of the rows still there.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC030 WHERE ComNo = 'C9' AND LegNo IS NOT NULL")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM StockLedger WHERE ComNo = 'C9'")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS060 WHERE Operation = '实时结存数量刷新' AND Note = '实时结存数量刷新成功'")), 1);

    // An ordinary operator holds neither the refresh's nor the costing's operation.
    direct(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = 99 WHERE ComNo = 'C9'"));
    // The balances are wrong again before the login changes, so a refresh that ran in spite of the
    // refusal would show as 7 instead of 99.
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
    // The period is set on the dialog and RunCosting called directly, without a button, so the
    // refusal cannot come from a disabled control.
    costing->CostComNo = QStringLiteral("C9");
    costing->CostYear = QStringLiteral("2024");
    costing->CostMonth = QStringLiteral("1");
    boxes.requests.clear();
    costing->RunCosting();
    EXPECT_FALSE(costing->Succeeded);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("没有“成本计算”的“执行”权限"))) << boxes.requests.last().text.toStdString();
}

// The adjustment without a company books every company again once the user
// agrees; the storage-place refresh takes each depot's product to the place
// the stock-ins last put it.
TEST_P(StockRebuildTest, TheAdjustmentBooksEveryCompanyAgainAndThePlaceRefreshFollowsTheStockIns)
{
    bill("R1", "2024-01-05 09:00:00", "K1", "9001", 10, "1000.00");
    direct(QStringLiteral("UPDATE TBC017 SET SepDepotStNum = 99 WHERE ComNo = 'C9'"));
    ASSERT_NE(TVQMethodRegist::GetMethod<void(QWidget*)>(QStringLiteral("TDialogadjustTime")), nullptr);
    auto adjust = make<modules::inventory_reports::TDialogadjustTime>(380, 200);
    boxes.requests.clear();
    // "否" must leave the 99 standing; a run that did not wait for the answer would already give
    // 10.
    boxes.answers = {IDNO};
    adjust->RunButton()->click();
    EXPECT_EQ(value(QStringLiteral("SELECT SepDepotStNum FROM TBC017 WHERE DepotNo = 'K1'")), 99.0);
    // The first reply agrees to the question, the second closes the box that reports the result.
    boxes.answers = {IDYES, IDOK};
    adjust->RunButton()->click();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("操作成功！！！"));
    EXPECT_EQ(value(QStringLiteral("SELECT SepDepotStNum FROM TBC017 WHERE DepotNo = 'K1'")), 10.0);

    direct(QStringLiteral("INSERT INTO TAF063 (DepositaryNo, DepositaryName, DepositaryCode, AscrpDepotNo, StopUseState) VALUES "
                          "('A1', '北区', 'A', 'K1', 1), ('B1', '南区', 'B', 'K1', 1)"));
    // Both stock-ins put the same product into K1, on the 3rd into A1 and on the 9th into B1, so
    // the later date decides for B1.
    for (const auto& [no, day, place] : {std::tuple{"S1", "2024-01-03 09:00:00", "A1"}, std::tuple{"S2", "2024-01-09 09:00:00", "B1"}}) {
        direct(QStringLiteral("INSERT INTO TBC013 (BlKindNo, BlNo, OperationDt, ComNo, DepotNo) VALUES ('TBC013', '%1', '%2', 'C9', 'K1')")
                   .arg(QLatin1String(no), QLatin1String(day)));
        direct(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, DepositaryNo) VALUES ('TBC013', '%1', 1, 1, "
                              "'9001', 1, '%2')")
                   .arg(QLatin1String(no), QLatin1String(place)));
    }
    // No stock-in stands behind this place for 9002 in K2, so the refresh has to drop the row as
    // well as add the one for 9001.
    direct(QStringLiteral("INSERT INTO TBC038 (ComNo, DepotNo, PrdWithinNo, DepositaryNo) VALUES ('C9', 'K2', '9002', 'A1')"));
    auto places = make<modules::inventory_reports::TDlgMerDeposiRelaRefurbish>(320, 100);
    boxes.requests.clear();
    boxes.answers = {IDYES, IDOK};
    places->Run();
    ASSERT_EQ(boxes.requests.size(), 2);
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("是否刷新“商品库位关联表”？"));
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("操作成功！！！"));
    EXPECT_EQ(text(QStringLiteral("SELECT DepositaryNo FROM TBC038 WHERE ComNo = 'C9' AND DepotNo = 'K1' AND PrdWithinNo = '9001'")), QStringLiteral("B1"));
    // One row is left: the new one for 9001 in K1. Two would mean the unsupported row for K2
    // survived.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC038")), 1);
}

// Closing the opening-stock form asks whether to adjust the stock; only "是"
// opens the adjustment.
TEST_P(StockRebuildTest, ClosingTheOpeningStockOffersTheAdjustment)
{
    for (const auto& [answer, opens] : {std::pair{IDNO, false}, std::pair{IDYES, true}}) {
        // A closed form frees itself.
        QPointer<QWidget> opening(make<modules::stock_receipts::TTBC023Form>(1100, 700).release());
        QString shown;
        // The timer is queued before close(), because the adjustment has to be seen and ended
        // while close() is still running. It notes the title and cancels the dialog, which would
        // otherwise wait for a user.
        QTimer::singleShot(0, [&shown] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* adjust = qobject_cast<modules::inventory_reports::TDialogadjustTime*>(w); adjust && adjust->isVisible()) {
                    shown = adjust->windowTitle();
                    adjust->setModalResult(mrCancel);
                }
        });
        boxes.requests.clear();
        boxes.answers = {answer};
        opening->close();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.first().text, QStringLiteral("是否执行“存货调整”?"));
        EXPECT_EQ(shown, opens ? QStringLiteral("实时存货调整") : QString()) << answer;
        // With "否" the timer may still be pending here. It writes to shown by reference, so it has
        // to run before this round of the loop ends.
        QCoreApplication::processEvents();
        // The QPointer is null once the form has freed itself, and deleting null does nothing; a
        // form still alive is freed here.
        delete opening.data();
    }
}

// TEST_P bodies run for the parameters their suite is instantiated with; without this line the
// tests above would have none.
ORVIA_BOTH_BACKENDS(StockRebuildTest);

} // namespace orvia::testing
