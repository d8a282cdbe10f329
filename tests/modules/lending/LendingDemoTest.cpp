// The demo's stock keeper (仓管员) with his own rights, over the data server
// and the demo account set: he lends goods out of the main depot from the
// menu's "外部借出", takes part of them back by "外部借出还入" made from that
// lend-out, and finds it partly returned; a lend-out is not his to delete.
#include "tests/modules/DemoOperatorFixture.h"
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "modules/lending/LendingModule.h"
#include "modules/lending/adjustments/TTBC011Form.h"
#include "modules/lending/transfers/TTBC007Form.h"
#include "modules/lending/lendout/TTBC009Form.h"
#include "modules/lending/returns/TTBC009_2Form.h"
#include "modules/lending/returns/TTBC009_2ImportDlg.h"
#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"

#include <QDate>

using namespace orvia;
using namespace orvia::modules::lending;
using namespace orvia::testing;

namespace {

class LendingDemoTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerLendingModule();
        seed::seedDemo(*db);
        // The demo's companies opened their business before their first stock move.
        direct(QStringLiteral("UPDATE TAF022 SET StartAccountDt = '%1'").arg(storedDay(DateTime::fromQDate(QDate(2000, 1, 1)))));
    }
    // A new line of the product, then the given values in order.
    static void line(TvqBaseInputForm& form, const char* product, std::initializer_list<std::pair<const char*, Variant>> values)
    {
        form.datasetDetail.Append();
        type(form.datasetDetail, "PrdWithinNo", QString::fromLatin1(product));
        for (const auto& [field, value] : values) type(form.datasetDetail, field, value);
        form.datasetDetail.Post();
    }
    double stock(const char* depot = "1")
    {
        return scalar(QStringLiteral("SELECT COALESCE(SUM(SepDepotStNum), 0) FROM TBC017 WHERE ComNo = '01' AND DepotNo = '%1' AND PrdWithinNo = '1'")
                          .arg(QLatin1String(depot)))
            .toDouble();
    }
    // The bill's head as the keeper fills it in: his company, department and himself.
    static void head(TvqBaseInputForm& form, const char* type)
    {
        ASSERT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        ModuleFormsTest::type(form, "ComNo", QStringLiteral("01"));
        ModuleFormsTest::type(form, "DeptNo", QStringLiteral("01"));
        ModuleFormsTest::type(form, "EmpNo", QStringLiteral("0016"));
        ModuleFormsTest::type(form, "OperationTypeNo", QString::fromLatin1(type));
    }
};

TEST_P(LendingDemoTest, TheKeeperLendsGoodsOutAndTakesPartOfThemBack)
{
    logInAs(seed::seeded::StockOperatorLoginId);
    const double before = stock();
    ASSERT_GE(before, 2.0);

    auto lend = opened<TTBC009Form>("TBC009");
    ASSERT_TRUE(lend);
    ASSERT_TRUE(lend->Action(QStringLiteral("actAppend"))->Execute());
    type(*lend, "ComNo", QStringLiteral("01"));
    type(*lend, "CAUnitNo", QStringLiteral("0003"));
    type(*lend, "DeptNo", QStringLiteral("01"));
    type(*lend, "EmpNo", QStringLiteral("0016"));
    type(*lend, "DepotNo", QStringLiteral("1"));
    type(*lend, "OperationTypeNo", QStringLiteral("TBC009_1"));
    line(*lend, "1", {{"Num", Variant(2)}, {"Price", Variant(100)}});
    EXPECT_EQ(post(*lend), QString());
    const QString no = text(QStringLiteral("SELECT MAX(BlNo) FROM TBC009 WHERE BlKindNo = 'TBC009' AND CAUnitNo = '0003'"));
    ASSERT_FALSE(no.isEmpty());
    EXPECT_EQ(stock(), before - 2) << "the lent goods left the depot";
    lend->Query(lend->GetStartCondition().LiteralText());
    ASSERT_TRUE(lend->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    lend->ActionList()->UpdateActions();
    EXPECT_FALSE(his(*lend, "actDelete"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ001 WHERE LoginID = %1 AND ObjectNo = 2880 AND HandleNo = '204'")
                        .arg(seed::seeded::StockOperatorLoginId)),
              0)
        << "a lend-out is not his to delete";
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TBC009 WHERE BlKindNo = 'TBC009' AND BlNo = '%1'").arg(no)), QStringLiteral("REA"));

    auto back = opened<TTBC009_2Form>("TBC009_2");
    ASSERT_TRUE(back);
    back->runPickDialog = PurchasingTest::asUser<TTBC009_2ImportDlg>([&](TTBC009_2ImportDlg& dlg) {
        dlg.Conditions.from->setDate(QDate::currentDate().addDays(-1));
        dlg.Conditions.to->setDate(QDate::currentDate());
        PurchasingTest::confirmPopup(dlg);
        dlg.ActionQuery->trigger();
        while (dlg.MarkedCount() > 0) dlg.MarkTitleClick();
        ASSERT_TRUE(dlg.ImportMasterEx.Locate(QStringLiteral("BlNo"), Variant(no)));
        dlg.ToggleCurrentMark();
        dlg.btnActionImport->click();
    });
    ASSERT_TRUE(back->AppendFromLendOuts());
    type(*back, "OperationTypeNo", QStringLiteral("TBC009_2_1"));
    back->datasetDetail.First();
    back->datasetDetail.Edit();
    type(back->datasetDetail, "Num", Variant(1));
    type(back->datasetDetail, "TxSum", Variant(Currency::fromInt(100)));
    back->datasetDetail.Post();
    EXPECT_EQ(post(*back), QString());
    EXPECT_EQ(stock(), before - 1) << "one came back into the depot";
    EXPECT_EQ(text(QStringLiteral("SELECT ReturnBackStateNm FROM VBC009 WHERE BlKindNo = 'TBC009' AND BlNo = '%1'").arg(no)),
              QStringLiteral("部分还入"));
}

// From the menu's "调拨单" he moves goods from the head depot into the second one (arrived at once:
// the demo's transfers are not confirmed by the receiving side), then corrects the second depot
// with a "库存调整单" that takes one of them out again.
TEST_P(LendingDemoTest, TheKeeperMovesGoodsBetweenDepotsAndCorrectsADepot)
{
    logInAs(seed::seeded::StockOperatorLoginId);
    const double head1 = stock("1"), head2 = stock("2");
    ASSERT_GE(head1, 2.0);

    auto transfer = opened<TTBC007Form>("TBC007");
    ASSERT_TRUE(transfer);
    head(*transfer, "TBC007_1");
    type(*transfer, "OutDepotNo", QStringLiteral("1"));
    type(*transfer, "InDepotNo", QStringLiteral("2"));
    line(*transfer, "1", {{"Num", Variant(2)}});
    EXPECT_EQ(post(*transfer), QString());
    const QString moved = text(QStringLiteral("SELECT MAX(BlNo) FROM TBC007 WHERE RecManNo = '0016' AND InDepotNo = '2' AND OutDepotNo = '1'"));
    ASSERT_FALSE(moved.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TBC007 WHERE BlNo = '%1'").arg(moved)), QStringLiteral("END"));
    EXPECT_EQ(stock("1"), head1 - 2);
    EXPECT_EQ(stock("2"), head2 + 2);
    transfer->Query(transfer->GetStartCondition().LiteralText());
    ASSERT_TRUE(transfer->datasetResult.Locate(QStringLiteral("BlNo"), Variant(moved)));
    transfer->ActionList()->UpdateActions();
    EXPECT_FALSE(transfer->Action(QStringLiteral("ActConfirmInDepot"))->isVisible()) << "arrivals are not confirmed here";

    auto adjust = opened<TTBC011Form>("TBC011");
    ASSERT_TRUE(adjust);
    head(*adjust, "TBC011_1");
    type(*adjust, "DepotNo", QStringLiteral("2"));
    line(*adjust, "1", {{"AdjNum", Variant(1)}});
    EXPECT_EQ(post(*adjust), QString());
    EXPECT_EQ(stock("2"), head2 + 1) << "one taken out again";
    adjust->Query(adjust->GetStartCondition().LiteralText());
    EXPECT_GE(adjust->datasetResult.RecordCount(), 1);
}

} // namespace

ORVIA_BOTH_BACKENDS(LendingDemoTest);
