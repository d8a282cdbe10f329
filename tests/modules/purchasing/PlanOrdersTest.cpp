// Purchase plans and the orders made from their lines: a plan saved with its
// lines' supplier kinds; an order's lines from plan lines stored one per
// product while the link rows keep what each plan line gave, the plan lines'
// ordered quantity moved by the change on save and given back on delete, and
// no plan line ever ordered beyond its quantity.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "modules/purchasing/orders/TTBA001Form.h"
#include "modules/purchasing/plans/TTBA013Form.h"

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

class PlanOrdersTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        storedPlans();
    }
    // A new order of S1 made from plan lines: (plan, plan line, product, quantity) at 12 a piece.
    std::unique_ptr<TTBA001Form> orderFromPlans(std::initializer_list<std::tuple<const char*, int, const char*, double>> taken)
    {
        auto form = make<TTBA001Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        typeOrder(*form);
        type(form->datasetMaster, "ShiftToBlKindNo", QStringLiteral("TBA013"));
        for (const auto& [plan, planRow, product, num] : taken)
            line(*form, product,
                 {{"Num", Variant(num)}, {"Price", Variant(Currency::fromInt(12))}, {"TxSum", Variant(Currency::fromDouble(12 * num))},
                  {"ShiftToBlKindNo", Variant(QStringLiteral("TBA013"))}, {"ShiftToBlNo", Variant(QString::fromLatin1(plan))},
                  {"ShiftToBlRowMark", Variant(planRow)}});
        return form;
    }
    // "plan/line=ordered" of every plan line.
    QString ordered()
    {
        auto c = db->query(QStringLiteral("SELECT BlNo, RowMark, AddupTurnNum FROM TBA014 ORDER BY BlNo, RowMark"));
        QStringList out;
        while (c->next()) out << QStringLiteral("%1/%2=%3").arg(c->getString(0)).arg(c->getInt64(1)).arg(c->getDouble(2));
        return out.join(u' ');
    }
    // "plan/line>order line:quantity" of every link.
    QString links()
    {
        auto c = db->query(QStringLiteral("SELECT PlanBN, PlanRowMark, StockRowMark, StockNum FROM TBA017 ORDER BY PlanBN, PlanRowMark"));
        QStringList out;
        while (c->next())
            out << QStringLiteral("%1/%2>%3:%4").arg(c->getString(0)).arg(c->getInt64(1)).arg(c->getInt64(2)).arg(c->getDouble(3));
        return out.join(u' ');
    }
    QString storedLines()
    {
        auto c = db->query(QStringLiteral("SELECT PrdWithinNo, Num, CAST(Price AS VARCHAR(30)), CAST(TxSum AS VARCHAR(30)) FROM TBA002 "
                                          "ORDER BY PrdWithinNo"));
        QStringList out;
        while (c->next())
            out << QStringLiteral("%1:%2@%3=%4")
                       .arg(c->getString(0))
                       .arg(c->getDouble(1))
                       .arg(c->getString(2).toDouble())
                       .arg(c->getString(3).toDouble());
        return out.join(u' ');
    }
};

TEST_P(PlanOrdersTest, APlanIsSavedWithItsLinesSupplierKindsAndRefusedWithoutAQuantity)
{
    auto form = make<TTBA013Form>(1000, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(form->datasetMaster, "ComNo", QStringLiteral("C9"));
    type(form->datasetMaster, "DeptNo", QStringLiteral("D9"));
    type(form->datasetMaster, "OperationEmpNo", QStringLiteral("E9"));
    type(form->datasetMaster, "RecManNo", QStringLiteral("E9"));
    type(form->datasetMaster, "OperationTypeNo", QStringLiteral("TBA013_9"));
    // S1's offered price is the line's reference price and its first price.
    form->datasetDetail.Append();
    form->datasetDetail.FieldByName(QStringLiteral("SquareManNo")).SetValue(QStringLiteral("S1"));
    form->datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QStringLiteral("9001"));
    form->datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(0));
    form->datasetDetail.Post();
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("ConsultPrc")).AsCurrency().toString(), QStringLiteral("12.5"));
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("MainMeasUnitNo")).AsString(), QStringLiteral("71"));
    EXPECT_TRUE(save(*form).contains(QStringLiteral("必须大于零"))) << "a quantity of 0";
    type(form->datasetDetail, "Num", Variant(3));
    form->datasetDetail.Post();
    line(*form, "9002", {{"Num", Variant(2)}});
    EXPECT_EQ(save(*form), QString());
    const QString no = text(QStringLiteral("SELECT BlNo FROM TBA013 WHERE BlNo NOT LIKE 'JH_'"));
    EXPECT_TRUE(no.startsWith(QStringLiteral("CJ"))) << no.toStdString();
    // A supplier is of its unit's kind; a line without one has none.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(SquareManTypeNo AS VARCHAR(5)) FROM TBA014 WHERE BlNo = '%1' AND PrdWithinNo = '9001'").arg(no)),
              QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA014 WHERE BlNo = '%1' AND PrdWithinNo = '9002' AND SquareManTypeNo IS NULL "
                                   "AND BlKindNo = 'TBA013'").arg(no)),
              1);
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(StockStateNo AS VARCHAR(5)) FROM VBA013 WHERE BlNo = '%1'").arg(no)), QStringLiteral("1"));
}

TEST_P(PlanOrdersTest, AnOrderFromPlanLinesKeepsALineAProductAndMovesThePlanLinesByItsChange)
{
    auto form = orderFromPlans({{"JH1", 1, "9001", 3}, {"JH2", 1, "9001", 2}, {"JH1", 2, "9003", 4}});
    ASSERT_EQ(save(*form), QString());
    const QString no = text(QStringLiteral("SELECT BlNo FROM TBA001"));
    // One stored line a product, priced by its sum; a link a plan line, each naming the line that holds it.
    EXPECT_EQ(storedLines(), QStringLiteral("9001:5@12=60 9003:4@12=48"));
    EXPECT_EQ(links(), QStringLiteral("JH1/1>1:3 JH1/2>3:4 JH2/1>1:2"));
    EXPECT_EQ(ordered(), QStringLiteral("JH1/1=3 JH1/2=4 JH2/1=2"));
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(StockStateNo AS VARCHAR(5)) FROM VBA013 WHERE BlNo = 'JH1'")), QStringLiteral("1"));

    // Edited, the order shows a line a plan line again; saved unchanged, nothing moves.
    editBill(*form, no);
    EXPECT_EQ(form->datasetDetail.RecordCount(), 3);
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("ShiftToBlNo;ShiftToBlRowMark"), {Variant(QStringLiteral("JH2")), Variant(1)}));
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("Num")).AsFloat(), 2.0);
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("TxSum")).AsCurrency().toString(), QStringLiteral("24"));
    // Each part shows the quantity of its plan line.
    EXPECT_EQ(listOf(form->datasetDetail, {"ShiftToBlNo", "ShiftToBlRowMark", "PlanNum"}),
              (QStringList{"JH1/1/10", "JH1/2/4", "JH2/1/10"}));
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(ordered(), QStringLiteral("JH1/1=3 JH1/2=4 JH2/1=2"));
    EXPECT_EQ(links(), QStringLiteral("JH1/1>1:3 JH1/2>3:4 JH2/1>1:2"));

    // Changed: JH1's first line to 7; only that plan line moves.
    editBill(*form, no);
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("ShiftToBlNo;ShiftToBlRowMark"), {Variant(QStringLiteral("JH1")), Variant(1)}));
    type(form->datasetDetail, "Num", Variant(7));
    form->datasetDetail.Post();
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(ordered(), QStringLiteral("JH1/1=7 JH1/2=4 JH2/1=2"));
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(StockStateNo AS VARCHAR(5)) FROM VBA013 WHERE BlNo = 'JH1'")), QStringLiteral("1"));

    // Deleted: every plan line gets back what the order took.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    boxes.answers = {IDOK, IDYES, IDOK};
    form->Action(QStringLiteral("actDelete"))->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA001")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA002")), 0);
    EXPECT_EQ(links(), QString());
    EXPECT_EQ(ordered(), QStringLiteral("JH1/1=0 JH1/2=0 JH2/1=0"));
}

TEST_P(PlanOrdersTest, OfTwoOrdersForThePlanLinesLastFiveOneIsStoredAndTheOtherRefusedWithNothingWritten)
{
    ASSERT_EQ(save(*orderFromPlans({{"JH2", 1, "9001", 5}})), QString());
    // Both entered before either is saved; the second also takes 1 of JH1, which it gives up with the rest.
    auto first = orderFromPlans({{"JH2", 1, "9001", 5}});
    auto second = orderFromPlans({{"JH1", 1, "9001", 1}, {"JH2", 1, "9001", 5}});
    EXPECT_EQ(save(*first), QString());
    EXPECT_TRUE(save(*second).contains(QStringLiteral("数量超出了。")));
    EXPECT_EQ(second->GetFormState(), FormStates::Append);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA001")), 2);
    EXPECT_EQ(ordered(), QStringLiteral("JH1/1=0 JH1/2=0 JH2/1=10"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA017")), 2);
}

} // namespace

ORVIA_BOTH_BACKENDS(PlanOrdersTest);
