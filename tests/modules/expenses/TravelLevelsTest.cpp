// The travel levels as the claims clerk keeps them: a city or expense level
// needs a name no other level has and is numbered when saved; a deleted city
// level takes its areas and standards along, and an expense level that
// employees hold goes only after the question, with its employees, standards
// and barred bill types, in one transaction.
#include "tests/modules/DemoOperatorFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "modules/expenses/ExpensesModule.h"
#include "modules/expenses/travel/TravelLevelForms.h"

using namespace orvia;
using namespace orvia::modules::expenses;
using namespace orvia::testing;

namespace {

class TravelLevelsTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerExpensesModule();
        seed::seedDemo(*db);
        logInAs(seed::seeded::ClaimsOperatorLoginId);
    }
    int of(const char* table, const char* field, const char* level)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'").arg(QString::fromLatin1(table), QString::fromLatin1(field), QString::fromLatin1(level)));
    }
};

TEST_P(TravelLevelsTest, ALevelNeedsAFreeNameIsNumberedWhenSavedAndADeletedCityLevelTakesItsAreasAndStandards)
{
    auto form = opened<TTCA017Form>("TCA017");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("城市级别设置"));
    EXPECT_EQ(form->datasetResult.RecordCount(), 2) << "the demo's levels";

    const struct {
        const char* name;
        const char* refusal; // the end of the message, "" saved
    } cases[] = {{"  ", "没有填写！"}, {"一类城市", "字段值不允许重复！"}, {"三类城市", ""}};
    for (const auto& c : cases) {
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("StartState")).AsBoolean()) << "a new level is in use";
        type(*form, "CityLeveledName", Variant(QString::fromUtf8(c.name)));
        const QString message = post(*form);
        if (*c.refusal) EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.refusal))) << c.name << ": " << message.toStdString();
        else EXPECT_EQ(message, QString()) << c.name;
    }
    EXPECT_FALSE(text(QStringLiteral("SELECT CityLeveledNo FROM TCA017 WHERE CityLeveledName = '三类城市'")).isEmpty()) << "numbered by the program";
    // A level keeps its own name through an edit.
    ASSERT_TRUE(editRow(*form, "CityLeveledNo", "CS02"));
    type(*form, "CityLeveledName", Variant(QStringLiteral("二类城市")));
    EXPECT_EQ(post(*form), QString());

    ASSERT_GT(of("TCA018", "CityLeveledNo", "CS01") + of("TCA021", "CityLeveledNo", "CS01"), 0);
    EXPECT_EQ(deleteRow(*form, "CityLeveledNo", "CS01"), QString());
    for (const char* table : {"TCA017", "TCA018", "TCA021"}) EXPECT_EQ(of(table, "CityLeveledNo", "CS01"), 0) << table;
    EXPECT_EQ(of("TCA018", "CityLeveledNo", "CS02"), 1) << "another level keeps its areas";
}

TEST_P(TravelLevelsTest, AnExpenseLevelHeldByEmployeesGoesOnlyAfterTheQuestionWithItsEmployeesStandardsAndBarredTypes)
{
    auto form = opened<TTCA019Form>("TCA019");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->datasetResult.RecordCount(), 3);
    // Cancelled: everything stays.
    deleteRow(*form, "ExpenseLeveledNo", "JB03", {IDCANCEL});
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("该记录已被其他单据使用，是否删除？"));
    EXPECT_EQ(of("TCA019", "ExpenseLeveledNo", "JB03"), 1);
    EXPECT_EQ(of("TCA020", "ExpenseLeveledNo", "JB03"), 1);

    EXPECT_EQ(deleteRow(*form, "ExpenseLeveledNo", "JB03"), QString());
    for (const char* table : {"TCA019", "TCA020", "TCA021", "TCA022"}) EXPECT_EQ(of(table, "ExpenseLeveledNo", "JB03"), 0) << table;
    EXPECT_EQ(of("TCA021", "ExpenseLeveledNo", "JB02"), 2) << "another level keeps its standards";
}

} // namespace

ORVIA_BOTH_BACKENDS(TravelLevelsTest);
