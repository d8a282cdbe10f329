// The progress stages of an owner: numbered in the owner's order, weights
// within 100 percent, no two stages sharing a name or a day, the checks
// leaving the stage itself out, and a deleted stage's later ones moving up.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "modules/contracts/ContractsModule.h"
#include "framework/forms/TGridResultSortForm.h"
#include "modules/contracts/progress/TTAF315Form.h"

using namespace orvia;
using namespace orvia::modules::contracts;
using namespace orvia::testing;

namespace {

// Enters, edits, sorts and deletes progress stages through TTAF315Form and checks the refusals and
// the stored numbering. Stages are typed in and posted by add(), while order() reads the table
// itself, so the form's own view is not what gets compared. The test is one long sequence: each
// saved stage uses up weight and days for the cases after it, and the sort and the delete work on
// the three stages left by them. A second owner runs alongside to show that its stages are counted
// apart.
class ProgressStagesTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerContractsModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
    // The owner is set before the query, which adds no condition of its own with 1=1. Owners here
    // differ in regNo alone.
    std::unique_ptr<TTAF315Form> stages(const char* regNo)
    {
        auto form = make<TTAF315Form>();
        form->SetOwner({0, QStringLiteral("TDF003"), QString::fromLatin1(regNo)});
        form->Query(QStringLiteral("1=1"));
        return form;
    }
    static Variant day(const char* d) { return Variant(DateTime::fromQDate(QDate::fromString(QString::fromLatin1(d), Qt::ISODate))); }
    // Returns what post() reports: an empty string when the stage was saved, otherwise the
    // refusal. A refused entry is not cancelled here; the next call executes actAppend again.
    QString add(TTAF315Form& form, const char* name, const char* from, const char* to, double scale)
    {
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "RateName", Variant(QString::fromUtf8(name)));
        type(form, "StartDt", day(from));
        type(form, "EndDt", day(to));
        type(form, "Scale", Variant(scale));
        return post(form);
    }
    // Joins name and stored number in ListSn order, so a gap, a repeated number or a wrong order
    // shows in the text, as in 一期1 二期2.
    QString order(const char* regNo)
    {
        QStringList out;
        auto rows = db->query(QStringLiteral("SELECT RateName, ListSn FROM TAF315 WHERE RegNo = '%1' ORDER BY ListSn").arg(QLatin1String(regNo)));
        while (rows->next()) out << rows->getString(0).trimmed() + QString::number(rows->getInt64(1));
        return out.join(u' ');
    }
};

TEST_P(ProgressStagesTest, StagesKeepWithinTheirWeightAndDays)
{
    std::unique_ptr<QWidget> made(OpenObjectFormByCode(*dm, QStringLiteral("TAF315"), -1));
    ASSERT_NE(dynamic_cast<TTAF315Form*>(made.get()), nullptr);
    auto form = stages("P001");
    EXPECT_EQ(add(*form, "一期", "2024-01-01", "2024-01-31", 60), QString());
    // The order of the cases matters. The first stage took 60, so 40 is left: 40.01 is refused and
    // 30 is saved, which leaves 10, where 10.01 is refused and exactly 10 is accepted. The first
    // case starts on the last day of 一期, so one shared day is already a crossing, and its weight
    // of 40 would fit.
    const struct {
        const char *name, *from, *to;
        double scale;
        const char* refusal; // empty: saved
    } cases[] = {
        {"二期", "2024-01-31", "2024-02-10", 40, "该进度与\"一期\"时间交叉！"},
        {"二期", "2024-02-01", "2024-02-10", 0, "比重不能小于等于0"},
        {"二期", "2024-02-11", "2024-02-10", 10, "开始日期不能大于结束日期"},
        {"一期", "2024-03-01", "2024-03-10", 10, "该进度名称已存在！"},
        {"二期", "2024-02-01", "2024-02-10", 40.01, "比重不能大于40%"},
        {"二期", "2024-02-01", "2024-02-10", 30, ""},
        {"三期", "2024-03-01", "2024-03-05", 10.01, "比重不能大于10%"},
        {"三期", "2024-03-01", "2024-03-05", 10, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf8(c.refusal).toStdString());
        const QString message = add(*form, c.name, c.from, c.to, c.scale);
        // Compares the end of the message, so text in front of the refusal does not matter.
        if (*c.refusal) EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.refusal))) << message.toStdString();
        else EXPECT_EQ(message, QString());
    }
    EXPECT_EQ(order("P001"), QStringLiteral("一期1 二期2 三期3"));
    // Another owner takes the same name and days.
    auto other = stages("P002");
    // A weight of 100 fits because the stages of P001 are not added to those of P002.
    EXPECT_EQ(add(*other, "一期", "2024-01-01", "2024-01-31", 100), QString());

    // Edited, a stage is compared with the others only.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("RateName"), Variant(QStringLiteral("一期"))));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    // The other two stages weigh 40 and this one 60, exactly 100 together. Counting the stage's
    // stored row as another one would break the weight, the name and the day check alike.
    type(*form, "EndDt", day("2024-01-30"));
    EXPECT_EQ(post(*form), QString());

    // Reordered: the third stage first, in one write.
    form->runSortDialog = [](TGridResultSortForm& order) {
        order.MoveRow(3, 1);
        order.ActPostExecute();
        return true;
    };
    form->SortStages();
    EXPECT_EQ(order("P001"), QStringLiteral("三期1 一期2 二期3"));
    EXPECT_EQ(order("P002"), QStringLiteral("一期1"));

    // The second stage goes; the third moves up.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("RateName"), Variant(QStringLiteral("二期"))));
    // The answers have to be in place before the delete runs, as its message boxes come up inside
    // Execute().
    boxes.answers = {IDOK, IDYES, IDOK};
    form->Action(QStringLiteral("actDelete"))->Execute();
    // After the sort 二期 stood at number 3, so the two stages left keep 1 and 2.
    EXPECT_EQ(order("P001"), QStringLiteral("三期1 一期2"));
    EXPECT_EQ(order("P002"), QStringLiteral("一期1"));
}

} // namespace

ORVIA_BOTH_BACKENDS(ProgressStagesTest);
