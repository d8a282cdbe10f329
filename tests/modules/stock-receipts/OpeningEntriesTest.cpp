// The opening entries: a product's quantity per company depot on the day
// before the company's opening date, whose cost goes into the company's total
// of the product. The server moves the total by increments inside the entry's
// save: a change takes the entry's old share out and puts the new values in,
// into the total of the new company or product when those change.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "modules/stock-receipts/opening/TTBC019Form.h"

#include <QLabel>

using namespace orvia;
using namespace orvia::modules::stock_receipts;
using namespace orvia::testing;

namespace {

class OpeningEntriesTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("UPDATE TAF022 SET StartAccountDt = '2026-03-01' WHERE ComNo = 'C9'"));
        direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, MinusStockMark, StopUseState) "
                              "VALUES ('K9', 'K9', '九号库', 'C9', 0, 1), ('K8', 'K8', '八号库', 'C9', 0, 1)"));
    }
    QString entry(TTBC019Form& form, const char* depot, const char* product, double num, double cost)
    {
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "ComNo", QStringLiteral("C9"));
        type(form, "DepotNo", QString::fromLatin1(depot));
        type(form, "PrdWithinNo", QString::fromLatin1(product));
        type(form, "SepDepotStNum", Variant(num));
        type(form, "StCost", Variant(cost));
        return post(form);
    }
    // "quantity/cost" of the company's total of the product.
    QString total(const char* product = "9001")
    {
        return text(QStringLiteral("SELECT StNum FROM TBC020 WHERE ComNo = 'C9' AND PrdWithinNo = '%1'").arg(QLatin1String(product))) + u'/' +
               QString::number(scalar(QStringLiteral("SELECT StCost FROM TBC020 WHERE ComNo = 'C9' AND PrdWithinNo = '%1'")
                                          .arg(QLatin1String(product)))
                                   .toDoubleOr(-1));
    }
    QString listedCost(TTBC019Form& form, const char* depot)
    {
        form.Query(QStringLiteral("1=1"));
        if (!form.datasetResult.Locate(QStringLiteral("DepotNo"), Variant(QString::fromLatin1(depot)))) return QStringLiteral("(none)");
        return QString::number(form.datasetResult.FieldByName(QStringLiteral("StCost")).AsFloat());
    }
};

TEST_P(OpeningEntriesTest, TheEntriesOfOneProductShareTheCompanysTotalAndMoveItByTheirChanges)
{
    auto form = make<TTBC019Form>(1000, 700);
    EXPECT_EQ(entry(*form, "K9", "9001", 10, 100), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT Dt FROM TBC019 WHERE DepotNo = 'K9'")).left(10), QStringLiteral("2026-02-28"))
        << "the day before the opening date";
    EXPECT_EQ(entry(*form, "K8", "9001", 30, 500), QString());
    EXPECT_EQ(total(), QStringLiteral("40/600"));
    EXPECT_EQ(listedCost(*form, "K9"), QStringLiteral("150")) << "average 15 times 10";
    EXPECT_EQ(listedCost(*form, "K8"), QStringLiteral("450"));
    EXPECT_EQ(form->CostSumLabel->text(), QStringLiteral("600.00"));

    // A second entry of the depot and product is refused, naming it.
    EXPECT_TRUE(entry(*form, "K9", "9001", 1, 1).endsWith(QStringLiteral("第‘1 ’行：该公司、仓库的‘9001 双门冰箱’商品已经存在！！！")));
    EXPECT_EQ(total(), QStringLiteral("40/600"));

    // 10 at 150 becomes 20 at 300: the total moves to 50 and 750.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("DepotNo"), Variant(QStringLiteral("K9"))));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("StCost")).AsFloat(), 150.0);
    type(*form, "SepDepotStNum", Variant(20));
    type(*form, "StCost", Variant(300));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(total(), QStringLiteral("50/750"));

    // Another product takes the entry's values with it.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("DepotNo"), Variant(QStringLiteral("K8"))));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    type(*form, "PrdWithinNo", QStringLiteral("9002"));
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(total(), QStringLiteral("20/300"));
    EXPECT_EQ(total("9002"), QStringLiteral("30/450"));

    // A delete takes its quantity and share out.
    EXPECT_EQ(deleteRow(*form, "DepotNo", "K9"), QString());
    EXPECT_EQ(total(), QStringLiteral("0/0"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC019")), 1);
    // A total of nothing lists its entries at no cost; a later opening date hides the old entries.
    direct(QStringLiteral("UPDATE TBC020 SET StNum = 0 WHERE PrdWithinNo = '9002'"));
    EXPECT_EQ(listedCost(*form, "K8"), QStringLiteral("0"));
    direct(QStringLiteral("UPDATE TAF022 SET StartAccountDt = '2026-04-01' WHERE ComNo = 'C9'"));
    EXPECT_EQ(listedCost(*form, "K8"), QStringLiteral("(none)"));
}

TEST_P(OpeningEntriesTest, AnEntryNeedsItsDepotProductAndQuantityAndTheQueryTakesTheTypedNumbers)
{
    auto form = make<TTBC019Form>(1000, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ComNo", QStringLiteral("C9"));
    type(*form, "PrdWithinNo", QStringLiteral("9001"));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("不能为空"))) << "no depot, no quantity";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC019")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC020")), 0);
    form->QStNum->setText(QStringLiteral("5"));
    EXPECT_TRUE(form->GetQueryCondition().LiteralText().contains(QStringLiteral("SepDepotStNum = 5"))) << form->GetQueryCondition().LiteralText().toStdString();
}

} // namespace

ORVIA_BOTH_BACKENDS(OpeningEntriesTest);
