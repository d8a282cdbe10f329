// Area levels, business work kinds and the employees' external persons: each
// form lists every row at once, refuses a record missing its required field,
// gives a new level or kind in use, numbers its rows from its counter and
// finds rows by its conditions, typed text matched literally.
#include "tests/modules/customers/CustomersFixture.h"

#include "modules/customers/codes/TFlatCodeForms.h"

#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::customers;
using namespace orvia::testing;

namespace {

// The forms with their conditions in reach.
struct Levels : TTAD005Form {
    using TTAD005Form::GetQueryCondition;
};
// The using-declaration only makes the inherited member callable from a test; the condition is
// still built by the form itself.
struct Assigned : TTAD012Form {
    using TTAD012Form::GetQueryCondition;
};

// Each table is seeded with at least one row, since enter() expects a list that is not empty
// before it adds to it.
class FlatCodesTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Moves the counters above the seeded keys; the tests expect the first saved row of each
        // form to be number 1001.
        numberAbove({"TAD005", "TAD026", "TAD012"});
        direct(QStringLiteral("INSERT INTO TAD007 (CustManNo, CustNo, Name) VALUES ('P1', '1', '王五'), ('P2', '1', '赵六')"));
        direct(QStringLiteral("INSERT INTO TAD005 (AreaLevelNo, AreaLevelName, AreaLevelCode, StopUseState) VALUES ('1', '省级', 'S', 1)"));
        direct(QStringLiteral("INSERT INTO TAD026 (OperationSwitchNo, OperationSwitchName, StopUseState) VALUES ('1', '拜访', 1), ('2', '停用的', 0)"));
        direct(QStringLiteral("INSERT INTO TAD012 (ID, EmpNo, CAManNo) VALUES (1, 'E91', 'P1')"));
    }
    // Runs one form through two appends: the first leaves out a required field and must be
    // refused, the second is complete and must post without a message. The form, its fields and
    // both sets of values come from the caller.
    template <class Form>
    void enter(const std::vector<std::pair<const char*, Variant>>& missing, const std::vector<std::pair<const char*, Variant>>& complete)
    {
        auto form = make<Form>();
        const int before = form->datasetResult.RecordCount();
        EXPECT_GT(before, 0) << "every row is listed at once";
        // Pointers are looped over so that the check below can tell by identity which set is being
        // entered, even when the missing one is empty.
        for (const auto* values : {&missing, &complete}) {
            ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
            for (const auto& [field, value] : *values) type(*form, field, value);
            const QString shown = post(*form);
            // Only the fixed end of the message is compared, as the text before it differs with
            // the field.
            if (values == &missing) EXPECT_TRUE(shown.contains(QStringLiteral(" 没有填写！"))) << shown.toStdString();
            else EXPECT_EQ(shown, QString());
        }
        // The condition 1=1 lists every row again. Exactly one more than before shows that the
        // refused record was not saved.
        form->Query(QStringLiteral("1=1"));
        EXPECT_EQ(form->datasetResult.RecordCount(), before + 1);
    }
};

TEST_P(FlatCodesTest, EachFormRefusesAMissingRequiredFieldAndSavesTheRowOfItsCounter)
{
    // The code alone is not enough, the name is required. StopUseState is never typed, so the 1
    // read back is the form's own default.
    enter<TTAD005Form>({{"AreaLevelCode", QStringLiteral("X")}}, {{"AreaLevelName", QStringLiteral("市级")}, {"AreaLevelCode", QStringLiteral("C")}});
    EXPECT_EQ(text(QStringLiteral("SELECT AreaLevelCode || '/' || StopUseState FROM TAD005 WHERE AreaLevelName = '市级' AND AreaLevelNo = '1001'")),
              QStringLiteral("C/1"));
    // Nothing at all is typed in the refused round.
    enter<TTAD026Form>({}, {{"OperationSwitchName", QStringLiteral("电话回访")}});
    EXPECT_EQ(text(QStringLiteral("SELECT OperationSwitchNo || '/' || StopUseState FROM TAD026 WHERE OperationSwitchName = '电话回访'")),
              QStringLiteral("1001/1"));
    // The same pair twice is no fault.
    enter<TTAD012Form>({{"EmpNo", QStringLiteral("E91")}}, {{"EmpNo", QStringLiteral("E91")}, {"CAManNo", QStringLiteral("P1")}});
    // The seeded row of the same pair has ID 1, so the ID picks out the new one.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD012 WHERE EmpNo = 'E91' AND CAManNo = 'P1' AND ID = 1001")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD012")), 2);
}

TEST_P(FlatCodesTest, TheConditionsFindRowsByTypedTextLiterally)
{
    // As a wildcard pattern 5% would find both names; taken literally it finds only the first.
    direct(QStringLiteral("INSERT INTO TAD005 (AreaLevelNo, AreaLevelName, AreaLevelCode, StopUseState) VALUES ('2', '5%级', 'P', 1), ('3', '55级', 'Q', 1)"));
    auto levels = make<Levels>();
    levels->findChild<QLineEdit*>(QStringLiteral("QAreaLevelName"))->setText(QStringLiteral("5%"));
    levels->Query(levels->GetQueryCondition().LiteralText());
    ASSERT_EQ(levels->datasetResult.RecordCount(), 1);
    EXPECT_EQ(levels->datasetResult.FieldByName(QStringLiteral("AreaLevelNo")).AsString().trimmed(), QStringLiteral("2"));

    auto kinds = make<TTAD026Form>();
    EXPECT_EQ(kinds->datasetResult.FieldByName(QStringLiteral("OperationSwitchName")).DisplayLabel(), QStringLiteral("业务工作种类名称"));
    EXPECT_EQ(kinds->datasetResult.FieldByName(QStringLiteral("StopUseState")).DisplayLabel(), QStringLiteral("启用状态"));
    EXPECT_TRUE(kinds->Action(QStringLiteral("actSetStop"))->isVisible()) << "a work kind can be put out of use";

    auto assigned = make<Assigned>();
    ASSERT_EQ(assigned->datasetResult.RecordCount(), 1);
    // The assignment row holds only the keys E91 and P1; both names come from the tables of
    // employees and persons.
    EXPECT_EQ(assigned->datasetResult.FieldByName(QStringLiteral("EmpNm")).AsString().trimmed(), QStringLiteral("张三"));
    EXPECT_EQ(assigned->datasetResult.FieldByName(QStringLiteral("CAManName")).AsString().trimmed(), QStringLiteral("王五"));
    // A person whose name begins so exists (P2), but he is assigned to nobody, so the condition
    // leaves no row.
    assigned->findChild<QLineEdit*>(QStringLiteral("QCAManName"))->setText(QStringLiteral("赵"));
    assigned->Query(assigned->GetQueryCondition().LiteralText());
    EXPECT_EQ(assigned->datasetResult.RecordCount(), 0);
}

} // namespace

ORVIA_BOTH_BACKENDS(FlatCodesTest);
