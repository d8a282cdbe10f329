// Product kits: the kit's number is "T" and its counter value, its lines carry
// it, its price is computed from every line to four places (2 × 10.005 +
// 0.5 × 3 = 21.51) and every line needs a product and a quantity.
#include "tests/modules/products/ProductsFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/kits/TTAF078Form.h"

using namespace orvia;
using namespace orvia::modules::products;
using namespace orvia::testing;

namespace {

// Drives the kit form through its datasets and actions, then reads either the stored TAF078 and
// TAF079 rows or the price field of the master. The line helper posts real detail rows, so
// whatever the form does on posting a line runs here too. The first test builds a kit from nothing
// and saves it; the second starts from rows written straight to the tables and watches the price
// change without saving. Both bring the form into append or edit before they touch a line.
class KitsTest : public ProductsTest {
protected:
    // An empty num leaves Num untouched instead of writing an empty value, so the quantity the
    // form fills in by itself can be checked. The posted row stays the current one, which the
    // callers rely on.
    static void line(TTAF078Form& form, const char* product, const Variant& num, const Variant& price)
    {
        form.datasetDetail.Append();
        form.datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(Variant(QString::fromLatin1(product)));
        if (!num.isEmpty()) form.datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(num);
        form.datasetDetail.FieldByName(QStringLiteral("PrdConsultPrc")).SetValue(price);
        form.datasetDetail.Post();
    }
};

TEST_P(KitsTest, TheKitPriceComesFromEveryLineAndEveryLineIsChecked)
{
    auto form = make<TTAF078Form>();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "WholePrdName", QStringLiteral("冰箱套装"));
    type(*form, "WholePrdCode", QStringLiteral("TZ1"));
    // fromScaled counts ten-thousandths, so 100050 is 10.005, a price that two decimals could not
    // hold.
    line(*form, "9001", Variant(2), Variant(Currency::fromScaled(100050)));
    line(*form, "9002", Variant(), Variant(Currency::fromInt(3)));
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("Num")).AsFloat(), 1.0) << "a product without quantity counts once";
    // The line added last is still current, so this changes 9002, whose share of the price falls
    // from 3 to 1.5.
    form->datasetDetail.Edit();
    form->datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(0.5));
    form->datasetDetail.Post();
    // A line without product, not the current one, stops the save.
    line(*form, "", Variant(1), Variant(Currency::fromInt(1)));
    // With a complete line current, only a check that goes through the other lines can stop the
    // save.
    form->datasetDetail.Prior();
    ASSERT_TRUE(form->Action(QStringLiteral("actPost"))->Execute());
    // Execute returns true for the refused save as well, so the form state is what tells the two
    // outcomes apart.
    EXPECT_NE(form->GetFormState(), FormStates::Browse);
    // Goes back to the line without product; a delete right after Prior would remove 9002 instead.
    form->datasetDetail.Last();
    form->datasetDetail.Delete();
    ASSERT_TRUE(form->Action(QStringLiteral("actPost"))->Execute());
    EXPECT_EQ(form->GetFormState(), FormStates::Browse);

    const QString kit = text(QStringLiteral("SELECT WholePrdNo FROM TAF078 WHERE WholePrdCode = 'TZ1'"));
    EXPECT_TRUE(kit.startsWith(u'T')) << kit.toStdString();
    // Parsing the text back into a number makes trailing zeros such as 21.5100 irrelevant.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(WholePrdPrc AS VARCHAR(20)) FROM TAF078 WHERE WholePrdNo = '%1'").arg(kit)).toDouble(), 21.51);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF079 WHERE WholePrdNo = '%1'").arg(kit)), 2);
}

TEST_P(KitsTest, ALineShowsItsAmountADeletedLineLowersThePriceAndAKitIsFoundByName)
{
    // The stored prices agree with the lines below: 2 × 3 = 6 for T7 and 2 × 10.005 = 20.01 for
    // T8.
    direct(QStringLiteral("INSERT INTO TAF078 (WholePrdNo, WholePrdName, WholePrdCode, WholePrdPrc) VALUES ('T7', '毛巾套装', 'MJ', 6), "
                          "('T8', '冰箱套装', 'BX', 20.01)"));
    direct(QStringLiteral("INSERT INTO TAF079 (WholePrdNo, PrdWithinNo, Num, RowNo, PrdConsultPrc) VALUES ('T7', '9002', 2, 1, 3), "
                          "('T8', '9001', 2, 1, 10.005)"));
    auto form = make<TTAF078Form>();
    form->FWholePrdNo->SetValue(QStringLiteral("T8"));
    ASSERT_EQ(fieldText(form->datasetResult, QStringLiteral("WholePrdNo")), QStringLiteral("T8"));
    // Going to another kit and back shows that each new value moves the result, not just the first
    // one.
    form->FWholePrdNo->SetValue(QStringLiteral("T7"));
    ASSERT_EQ(fieldText(form->datasetResult, QStringLiteral("WholePrdNo")), QStringLiteral("T7"));
    form->FWholePrdNo->SetValue(QStringLiteral("T8"));
    ASSERT_EQ(fieldText(form->datasetMaster, QStringLiteral("WholePrdNo")), QStringLiteral("T8")) << "the chosen kit is loaded";
    const TField& sum = form->datasetDetail.FieldByName(QStringLiteral("PrcSum"));
    EXPECT_EQ(sum.DisplayText(), QStringLiteral("20.01"));

    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    line(*form, "9002", Variant(1), Variant(Currency::fromInt(3)));
    // 20.01 + 1 × 3 = 23.01, already in the master once the line is posted.
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("WholePrdPrc")).AsCurrency(), Currency::fromScaled(230100));
    form->datasetDetail.Last();
    form->datasetDetail.Delete();
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("WholePrdPrc")).AsCurrency(), Currency::fromScaled(200100));
    // Removes 9001, the remaining line; the price has to be reset here and not keep the 20.01 of
    // the last sum.
    form->datasetDetail.First();
    form->datasetDetail.Delete();
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("WholePrdPrc")).AsCurrency(), Currency()) << "no line left";
}

} // namespace

ORVIA_BOTH_BACKENDS(KitsTest);
