// The rebates of a purchase order: each brand class's rows together within
// the balance the company has with the supplier there (granted rebates less
// what receipts took), checked by the rule on every save; a row taxed at the
// company's rate, its amounts to the cent; the order's totals less its
// rebates; the rebate pages only where rebate kinds exist.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/data/bills/StockBillRoutines.h"
#include "modules/purchasing/orders/TTBA001Form.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

class OrderRebatesTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Rebates are in use: some kind exists and the product has the rebate object.
        dm->EnabledObjects = QStringLiteral("'1513'");
        direct(QStringLiteral("UPDATE TAF022 SET Taxrate = 0.13 WHERE ComNo = 'C9'"));
        direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, StopUseState) VALUES ('B1', 'HG-BX', '海光冰箱', 1), "
                              "('B2', 'HG-KT', '海光空调', 1)"));
        direct(QStringLiteral("INSERT INTO TAF108 (RtnKindNo, RtnKindCode, RtnKindName, NoPath, NamePath, InPMark, SellPMark, StopUseState) "
                              "VALUES ('R1', 'JH', '进货返款', '/R1/', '/进货返款/', 1, 0, 1)"));
        // S1 granted 500 in B1; a receipt took 200 of it and a receipt return gave 20 back, less another company's 70.
        direct(QStringLiteral("INSERT INTO TBA006 (BlKindNo, BlNo, OperationDt, ComNo, CAUnitNo, BlProcStateNo, BlActStateNo) VALUES "
                              "('TBA006', 'FK1', '2026-12-01', 'C9', 'S1', 'REA', 'Active')"));
        direct(QStringLiteral("INSERT INTO TBA007 (BlNo, RowNo, RowMark, RtnKindNo, RtnSum, BrdClsNo) VALUES ('FK1', 1, 1, 'R1', 500, 'B1')"));
        direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, ComNo, CAUnitNo) VALUES ('TBC001', 'JH1', 'C9', 'S1'), "
                              "('TBC001_2', 'JT1', 'C9', 'S1'), ('TBC001', 'JH2', '01', 'S1')"));
        direct(QStringLiteral("INSERT INTO TBC021 (BlKindNo, BlNo, RowNo, RowMark, BrdClsNo, TxSum) VALUES "
                              "('TBC001', 'JH1', 1, 1, 'B1', 220), ('TBC001_2', 'JT1', 1, 1, 'B1', 20), ('TBC001', 'JH2', 1, 1, 'B1', 70)"));
    }
    std::unique_ptr<TTBA001Form> orderWithLine()
    {
        auto form = make<TTBA001Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        typeOrder(*form);
        line(*form, "9001", {{"Num", Variant(80)}, {"Price", Variant(Currency::fromDouble(12.5))}, {"TxSum", Variant(Currency::fromInt(1000))}});
        return form;
    }
    static void rebate(TTBA001Form& form, const char* brand, const Variant& sum)
    {
        form.TBA021DataSet.Append();
        form.TBA021DataSet.FieldByName(QStringLiteral("BrdClsNo")).SetValue(QString::fromLatin1(brand));
        form.TBA021DataSet.FieldByName(QStringLiteral("TxSum")).SetValue(sum);
        form.TBA021DataSet.Post();
    }
};

TEST_P(OrderRebatesTest, EnterWalksARebateRowsColumnsAndPastTheLastStartsARowOnlyAfterAFilledOne)
{
    auto form = orderWithLine();
    auto* grid = form->findChild<TDBGrid*>(QStringLiteral("TBA021Grid"));
    ASSERT_TRUE(grid);
    TDataSet& rows = form->TBA021DataSet;
    const auto enter = [&] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(grid, &press);
    };
    const auto lastColumn = [&] {
        for (int i = grid->Columns().Count() - 1; i >= 0; --i)
            if (!grid->Columns()[i].ReadOnly() && grid->Columns()[i].Visible()) return &grid->Columns()[i];
        return static_cast<TColumn*>(nullptr);
    };
    rebate(*form, "B1", Variant(Currency::fromInt(100)));
    ASSERT_EQ(rows.RecordCount(), 1);
    // Before the last column Enter only moves on.
    grid->SetSelectedColumn(&grid->Columns()[0]);
    enter();
    EXPECT_EQ(rows.RecordCount(), 1);
    EXPECT_NE(grid->SelectedColumn(), &grid->Columns()[0]);
    // Past the last column of a filled row: a new row, from its first editable column.
    grid->SetSelectedColumn(lastColumn());
    enter();
    EXPECT_EQ(rows.State(), dsInsert);
    EXPECT_EQ(rows.RecordCount(), 1);
    // From that row, still empty, none more (nor is it kept).
    grid->SetSelectedColumn(lastColumn());
    enter();
    EXPECT_EQ(rows.State(), dsInsert);
    EXPECT_EQ(rows.RecordCount(), 1);
}

TEST_P(OrderRebatesTest, EachBrandClassTakesNoMoreThanItsBalanceInTheRule)
{
    EXPECT_EQ(GetRebateBalance(dm->DBConn, QStringLiteral("C9"), QStringLiteral("S1"), QStringLiteral("B1")).toString(),
              Currency::fromInt(300).toString());
    EXPECT_EQ(GetRebateBalance(dm->DBConn, QStringLiteral("C9"), QStringLiteral("S1")).toString(), Currency::fromInt(300).toString());
    const QString refusal = failed(QStringLiteral("\"返款信息\"的返款余额不足，请检查！"));
    const struct {
        std::vector<std::pair<const char*, double>> rows;
        bool saved;
    } cases[] = {
        {{{"B1", 300.01}}, false},
        {{{"B1", 200}, {"B1", 150}}, false}, // one brand class's rows draw on one balance
        {{{"B2", 1}}, false},
        {{{"B1", 300}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rows.size());
        auto form = orderWithLine();
        for (const auto& [brand, sum] : c.rows) rebate(*form, brand, Variant(Currency::fromDouble(sum)));
        EXPECT_EQ(save(*form), c.saved ? QString() : refusal);
        if (!c.saved) form->Cancel();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA021")), 1);
    auto stored = db->query(QStringLiteral("SELECT TxSum, Taxrate, UnTxSum, Tax, BlKindNo FROM TBA021"));
    ASSERT_TRUE(stored->next());
    EXPECT_DOUBLE_EQ(stored->getDouble(0), 300.0);
    EXPECT_DOUBLE_EQ(stored->getDouble(1), 0.13) << "the company's rate";
    EXPECT_DOUBLE_EQ(stored->getDouble(2), 265.49);
    EXPECT_DOUBLE_EQ(stored->getDouble(3), 34.51);
    EXPECT_EQ(stored->getString(4), QStringLiteral("TBA001"));
}

TEST_P(OrderRebatesTest, EachRebateRowShowsItsBrandClassBalanceAndTheListedOrderSumsItsRows)
{
    const auto shown = [](TDataSet& rows) { return rows.FieldByName(QStringLiteral("RtnSum")).AsCurrency().toString(); };
    // A new order's row takes from the balance of 300.
    auto form = orderWithLine();
    rebate(*form, "B1", Variant(Currency::fromInt(100)));
    EXPECT_EQ(shown(form->TBA021DataSet), Currency::fromInt(200).toString());
    ASSERT_EQ(save(*form), QString());
    const QString no = text(QStringLiteral("SELECT BlNo FROM TBA001"));
    // Orders do not enter the balance: the listed order shows 300, with its rows summed at the foot.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    form->ShowListedOrderRows();
    ASSERT_EQ(form->VBA021DataSet.RecordCount(), 1);
    EXPECT_EQ(shown(form->VBA021DataSet), Currency::fromInt(300).toString());
    EXPECT_EQ(form->RebateViewGrid()->FooterRowCount(), 1);
    EXPECT_EQ(form->RebateViewGrid()->FooterText(*form->RebateViewGrid()->Columns().FindColumnByField(QStringLiteral("TxSum"))),
              QStringLiteral("100.00"));
    // Changed, the row counts only what it takes beyond what it held: 300 + 100 - 150.
    editBill(*form, no);
    form->TBA021DataSet.First();
    EXPECT_EQ(shown(form->TBA021DataSet), Currency::fromInt(300).toString());
    type(form->TBA021DataSet, "TxSum", Variant(Currency::fromInt(150)));
    EXPECT_EQ(shown(form->TBA021DataSet), Currency::fromInt(250).toString());
}

TEST_P(OrderRebatesTest, TheTotalsAreTheLinesLessTheRebatesAndARowWithoutRateIsSavedAtZero)
{
    auto form = orderWithLine();
    EXPECT_TRUE(form->RebatesShown());
    EXPECT_EQ(form->RebateBalanceBox()->text(), QStringLiteral("300.00"));
    rebate(*form, "B1", Variant(Currency::fromInt(50)));
    EXPECT_EQ(form->TotalLabel(0)->text(), QStringLiteral("金额合计:950.00"));
    EXPECT_EQ(form->RebateBalanceBox()->text(), QStringLiteral("250.00")) << "a new order's rebates are taken off as typed";
    form->TBA021DataSet.Edit();
    form->TBA021DataSet.FieldByName(QStringLiteral("Taxrate")).SetValue(Variant::null());
    form->TBA021DataSet.Post();
    EXPECT_EQ(save(*form), QString());
    {
        auto stored = db->query(QStringLiteral("SELECT Taxrate, UnTxSum, Tax FROM TBA021"));
        ASSERT_TRUE(stored->next());
        EXPECT_DOUBLE_EQ(stored->getDouble(0), 0.0);
        EXPECT_DOUBLE_EQ(stored->getDouble(1), 50.0);
        EXPECT_DOUBLE_EQ(stored->getDouble(2), 0.0);
    }

    // Saved, the balance is the database's again; the order's delete takes its rebates.
    EXPECT_EQ(form->RebateBalanceBox()->text(), QStringLiteral("300.00"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(text(QStringLiteral("SELECT BlNo FROM TBA001")))));
    boxes.requests.clear();
    boxes.answers = {IDOK};
    form->Action(QStringLiteral("actDelete"))->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA001")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA021")), 0);
}

TEST_P(OrderRebatesTest, WithoutRebateKindsThePagesAreHidden)
{
    direct(QStringLiteral("DELETE FROM TAF108"));
    auto form = make<TTBA001Form>(1000, 700);
    EXPECT_FALSE(form->RebatesShown());
    EXPECT_FALSE(RebateKindsExist(dm->DBConn));
}

} // namespace

ORVIA_BOTH_BACKENDS(OrderRebatesTest);
