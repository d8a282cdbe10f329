// The value and depreciation adjustments: the figure before a change is the
// unit's at the change day, earlier months' depreciation and changes counted;
// the server refuses a change that leaves less to depreciate than the
// residual value (to the last 0.0001), a depreciation beyond it, a disposed
// unit and a day in a closed month, whatever the form let through.
#include "tests/modules/assets/AssetsFixture.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// Both forms go through the same change<>() call with a day, a unit and a figure. The figure is
// the amount after the change, not the difference: 200 given for an asset of 12000 is stored as an
// increase of -11800.
class ChangesTest : public AssetsTest {
protected:
    using ValueForm = modules::assets::TTCD010Form;
    using DepreciationForm = modules::assets::TTCD012Form;
};

// The steps build on each other and cannot be reordered: later figures count the changes accepted
// before them, and closing a month shuts out further bills dated in it. An empty string from
// post(), change() or dispose() stands for a saved bill, otherwise the text of the refusal comes
// back.
TEST_P(ChangesTest, TheFiguresAfterAChangeStayWithinTheResidualValue)
{
    const QDate on = opening.addDays(9), month1 = opening.addMonths(1);
    auto registered = registration(on, {{"A1", 1, 12000, on}, {"A3", 1, 5000, on}});
    registered->datasetDetail.First();
    // Only the first row, the A1 unit that becomes DN001, gets a residual rate of 5 %, so 600 of
    // its 12000 is never depreciated.
    type(registered->datasetDetail, "RemainderRate", Variant(5));
    registered->datasetDetail.Post();
    EXPECT_EQ(post(*registered), QString());
    // A month's run is refused while the month before it is open, so the opening month has to be
    // closed first.
    closeMonth("C9", opening);
    EXPECT_EQ(runDepreciation("C9", month1), QStringLiteral("操作成功!"));
    // (12000 - 600) / 60 months = 190.
    EXPECT_EQ(depreciation(month1).first(), QStringLiteral("DN001 | 190"));

    // 190 depreciated by the change day: a value of 200 leaves exactly its residual 10.
    const QString below = change<ValueForm>(month1.addDays(19), "DN001", Currency::parse(QStringLiteral("199.9999")).value());
    // 199.9999 - 190 leaves 9.9999, while 5 % of 199.9999 rounds to 10.0000: short of the limit by
    // the smallest step of money.
    EXPECT_TRUE(below.contains(QStringLiteral("调整后的净值小于残值"))) << below.toStdString();
    EXPECT_EQ(change<ValueForm>(month1.addDays(19), "DN001", Currency::fromInt(200)), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT IncreasePrimalValue FROM TCD011")), QStringList{"-11800"});

    // The depreciation may rise to 190 of the adjusted 200, not beyond.
    const QString beyond = change<DepreciationForm>(month1.addDays(20), "DN001", Currency::parse(QStringLiteral("190.0001")).value());
    // The residual value now follows the adjusted 200: 200 - 10 = 190 is the most that may be
    // depreciated, and 190.0001 is one step over.
    EXPECT_TRUE(beyond.contains(QStringLiteral("调整后的累计折旧"))) << beyond.toStdString();
    EXPECT_EQ(change<DepreciationForm>(month1.addDays(20), "DN001", Currency::fromInt(100)), QString());
    // The difference is taken from the 190 accumulated so far: 100 - 190 = -90.
    EXPECT_EQ(rows(QStringLiteral("SELECT IncreaseDepreci FROM TCD013")), QStringList{"-90"});

    // The next month depreciates what the changes left: (190 - 100) over the 59 months of the life to go.
    closeMonth("C9", month1);
    EXPECT_EQ(runDepreciation("C9", opening.addMonths(2)), QStringLiteral("操作成功!"));
    // 90 / 59 = 1.52542, rounded to four places.
    EXPECT_EQ(depreciation(opening.addMonths(2)).first(), QStringLiteral("DN001 | 1.5254"));

    // The refusal also leaves QC001 undisposed, which the accepted disposal further down relies
    // on.
    EXPECT_EQ(dispose(month1.addDays(21), {"QC001"}).isEmpty(), false) << "the month of the day is closed by now";
    const QString closed = change<ValueForm>(month1.addDays(22), "DN001", Currency::fromInt(300));
    EXPECT_TRUE(closed.contains(QStringLiteral("变动日期不能小于最后结账日期！"))) << closed.toStdString();
    EXPECT_EQ(dispose(opening.addMonths(2).addDays(1), {"QC001"}), QString());
    // The day lies after the disposal and in a month still open, so the disposal is the only thing
    // left to refuse it for.
    const QString disposed = change<ValueForm>(opening.addMonths(2).addDays(2), "QC001", Currency::fromInt(6000));
    EXPECT_TRUE(disposed.contains(QStringLiteral("已被处置"))) << disposed.toStdString();
    // Of the four value changes tried, only the one to 200 left a bill.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCD010")), 1);
}

} // namespace

ORVIA_BOTH_BACKENDS(ChangesTest);

namespace {

class ParameterChangeTest : public AssetsTest {};

TEST_P(ParameterChangeTest, ALifeShortenedFromADayDepreciatesOverTheNewLifeFromTheNextMonth)
{
    const QDate on = opening.addDays(9), month1 = opening.addMonths(1), month2 = opening.addMonths(2);
    auto registered = registration(on, {{"A1", 1, 3000, on}});
    registered->datasetDetail.First();
    registered->datasetDetail.Edit();
    // SetText takes the text as a user enters it, in years, while the field holds months: 2.5
    // becomes 30.
    registered->datasetDetail.FieldByName(QStringLiteral("UsedYear")).SetText(QStringLiteral("2.5"));
    registered->datasetDetail.Post();
    EXPECT_EQ(registered->datasetDetail.FieldByName(QStringLiteral("UsedYear")).AsInteger(), 30);
    EXPECT_EQ(post(*registered), QString());
    closeMonth("C9", opening);
    EXPECT_EQ(runDepreciation("C9", month1), QStringLiteral("操作成功!"));
    EXPECT_EQ(depreciation(month1), QStringList{"DN001 | 100"}) << "3000 over 30 months";

    auto form = make<modules::assets::TTCD016Form>(1000, 700);
    EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ComNo", QStringLiteral("C9"));
    type(*form, "ChangeDt", Variant(DateTime::fromQDate(month1.addDays(9))));
    form->datasetDetail.Append();
    type(form->datasetDetail, "BankrollSysNo", QStringLiteral("DN001"));
    form->datasetDetail.FieldByName(QStringLiteral("UsedYear")).SetText(QStringLiteral("2"));
    // 97 % of 3000 is 2910, just above the 3000 - 100 = 2900 still undepreciated.
    type(form->datasetDetail, "RemainderRate", Variant(97));
    type(form->datasetDetail, "DepreciMeansNo", QStringLiteral("1"));
    form->datasetDetail.Post();
    const QString refused = post(*form);
    EXPECT_TRUE(refused.contains(QStringLiteral("残值大于净值"))) << "97 % of 3000 is more than the 2900 left: " << refused.toStdString();
    // The second try is a new bill, not a correction of the refused one; the single TCD017 row
    // found below shows that the refused bill stored nothing.
    EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ComNo", QStringLiteral("C9"));
    type(*form, "ChangeDt", Variant(DateTime::fromQDate(month1.addDays(9))));
    form->datasetDetail.Append();
    type(form->datasetDetail, "BankrollSysNo", QStringLiteral("DN001"));
    form->datasetDetail.FieldByName(QStringLiteral("UsedYear")).SetText(QStringLiteral("2"));
    type(form->datasetDetail, "RemainderRate", Variant(0));
    type(form->datasetDetail, "DepreciMeansNo", QStringLiteral("1"));
    form->datasetDetail.Post();
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT UsedYear FROM TCD017")), QStringList{"24"});

    closeMonth("C9", month1);
    EXPECT_EQ(runDepreciation("C9", month2), QStringLiteral("操作成功!"));
    // The new life of 24 months counts from the start, so the month already depreciated comes off:
    // 24 - 1 = 23, and 2900 / 23 = 126.08696, rounded to 126.087.
    EXPECT_EQ(depreciation(month2), QStringList{"DN001 | 126.087"}) << "the 2900 left over the 23 months of the new life to go";
}

} // namespace

ORVIA_BOTH_BACKENDS(ParameterChangeTest);
