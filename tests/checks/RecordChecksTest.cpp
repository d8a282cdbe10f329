// Record checks on in-memory datasets and identity-card numbers.

#include "framework/data/checks/RecordChecks.h"

#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::checks;

namespace {

struct Rows {
    TDataSet ds;
    Rows()
    {
        ds.FieldDefs().Add("ID", ftString, 10);
        ds.FieldDefs().Add("Name", ftString, 20);
        ds.FieldDefs().Add("Amount", ftFloat);
        ds.FieldDefs().Add("Dt", ftDateTime);
        ds.CreateDataSet();
        ds.FieldByName("Name").SetDisplayLabel(QStringLiteral("名称"));
        ds.FieldByName("Amount").SetDisplayLabel(QStringLiteral("金额"));
        ds.FieldByName("Dt").SetDisplayLabel(QStringLiteral("日期"));
    }
    void add(const Variant& name, const Variant& amount, const Variant& dt = Variant::null())
    {
        ds.Append();
        ds.FieldByName("ID").SetAsString(QString::number(ds.RecordCount() + 1));
        ds.FieldByName("Name").SetValue(name);
        ds.FieldByName("Amount").SetValue(amount);
        ds.FieldByName("Dt").SetValue(dt);
        ds.Post();
    }
};

QString raised(const std::function<void()>& f)
{
    try {
        f();
    } catch (const Exception& e) {
        return e.message();
    }
    return {};
}

TEST(RecordChecks, RequiredNonZeroAndNotEmptyFieldsNameTheFirstFailure)
{
    Rows r;
    r.add(QStringLiteral("a"), 5.0, Variant(DateTime::fromDate(2024, 1, 2)));
    r.add(QStringLiteral("   "), Variant::null());
    r.ds.First();
    EXPECT_EQ(raised([&] { CheckRequiredFields(r.ds, "Name,Amount"); }), QString());
    r.ds.Next();
    // Blanks count as not filled; the first listed failure is named.
    EXPECT_EQ(raised([&] { CheckRequiredFields(r.ds, "Amount,Name"); }), QStringLiteral("\"金额\" 没有填写！"));
    // A null amount is no zero; the walk returns to the row it started on.
    EXPECT_EQ(raised([&] { CheckNonZeroFields(r.ds, "Amount"); }), QString());
    EXPECT_EQ(r.ds.RecNo(), 2);
    r.add(QStringLiteral("c"), 0.0);
    EXPECT_EQ(raised([&] { CheckNonZeroFields(r.ds, "Amount"); }), QStringLiteral("字段金额 不能为零！"));
    // Text and dates: "不能为空"; numbers blank or 0: "不能为零".
    EXPECT_EQ(raised([&] { CheckFieldsNotEmpty(r.ds, "Name"); }), QStringLiteral("属性“名称”，不能为空。"));
    EXPECT_EQ(raised([&] { CheckFieldsNotEmpty(r.ds, "Amount"); }), QStringLiteral("'金额'不能为零"));
    EXPECT_EQ(raised([&] { CheckFieldsNotEmpty(r.ds, "Dt"); }), QStringLiteral("属性“日期”，不能为空。"));
}

TEST(RecordChecks, NullEmptyFieldsLeavesIdAndNullsAlone)
{
    Rows r;
    r.ds.Append();
    r.ds.FieldByName("ID").SetAsString(QString());
    r.ds.FieldByName("Name").SetAsString(QString());
    r.ds.Post();
    r.add(QString(), 1.0);
    NullEmptyFields(r.ds, 0); // the current (last) row only
    EXPECT_TRUE(r.ds.FieldByName("Name").IsNull());
    r.ds.First();
    EXPECT_FALSE(r.ds.FieldByName("Name").IsNull());
    NullEmptyFields(r.ds, 1);
    r.ds.First();
    EXPECT_TRUE(r.ds.FieldByName("Name").IsNull());
    EXPECT_FALSE(r.ds.FieldByName("ID").IsNull());
}

TEST(RecordChecks, IdentityCardNumbers)
{
    struct Case {
        const char* number;
        bool valid;
    };
    const Case cases[] = {
        {"110105491231002", true},     // 15 digits, born 1949-12-31
        {"110105490231002", false},    // 15 digits, 31 February
        {"11010519491231002X", true},  // MOD 11-2 check character X
        {"11010519491231002x", true},  // x and X are equal
        {"110105194912310021", false}, // wrong check character
        {"11010519491331002X", false}, // month 13
        {"1101051949123100", false},   // 16 characters
        {"11010519491231002Y", false},
        {"1101051949X231002X", false}, // X only as the last character
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidIDCardNo(QString::fromLatin1(c.number)), c.valid) << c.number;
    EXPECT_EQ(GetIDCardCheckChar("11010519491231002"), QChar(u'X'));
    EXPECT_EQ(GetIDCardCheckChar("44052418800101001"), QChar(u'4'));
    EXPECT_TRUE(GetIDCardCheckChar("4405241880010100a").isNull());
}

} // namespace
