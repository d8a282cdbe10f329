// The subject choice of get-data functions: ancestors and descendants
// refused by whole path steps, the tree's nodes listing their subjects, the
// direction marks read from and given back with the chosen lists, and OK's
// checks in direction mode.
#include "tests/modules/dynamic/DynamicFixture.h"

#include "framework/data/formula/SubjectChoice.h"
#include "framework/forms/formula/TSubSelectDialog.h"

#include <QTreeWidget>

using namespace orvia;
using namespace orvia::testing;

namespace {

class SubjectDialogTest : public DynamicTest {};

std::vector<TSubjectChoice::Subject> subjects()
{
    return {{"1001", "1001", "现金", "/-1/1/1001/"},
            {"100101", "100101", "人民币", "/-1/1/1001/100101/"},
            {"10011", "10011", "备用金", "/-1/1/10011/"},
            {"1002", "1002", "银行存款", "/-1/1/1002/"},
            {"6001", "6001", "主营业务收入", "/-1/6/6001/"}};
}

TEST(SubjectChoice, AncestorsAndDescendantsAreRefusedByWholeSteps)
{
    const TSubjectChoice choice(subjects());
    EXPECT_EQ(choice.Refusal(QStringLiteral("100101"), {"1001"}).value_or(QString()),
              QStringLiteral("\"人民币\"的上级节点已被选择，请先取消选择其上级节点。"));
    EXPECT_EQ(choice.Refusal(QStringLiteral("1001"), {"100101"}).value_or(QString()),
              QStringLiteral("\"现金\"的下级节点已被选择，请先取消选择其下级节点。"));
    EXPECT_FALSE(choice.Refusal(QStringLiteral("10011"), {"1001"}).has_value()) << "/1001/ is no step of /10011/";
    EXPECT_FALSE(choice.Refusal(QStringLiteral("1002"), {"1001", "6001"}).has_value());

    const auto chosen = TSubjectChoice::ParseList(QStringLiteral("JD|1001,J|1002,1003,D|6001"), true);
    EXPECT_EQ(TSubjectChoice::SelectedIds(chosen), QStringLiteral("1001,1002,1003,6001"));
    EXPECT_EQ(TSubjectChoice::DebitFlags(chosen), QStringLiteral("1,1,0,0"));
    EXPECT_EQ(TSubjectChoice::CreditFlags(chosen), QStringLiteral("1,0,0,1"));
    EXPECT_EQ(TSubjectChoice::DirectionList(chosen), QStringLiteral("JD|1001,J|1002,D|6001"));
}

TEST_P(SubjectDialogTest, TheDialogRefusesRelativesAndKeepsDirectionMarks)
{
    TSubSelectDialog dialog;
    dialog.setDataModule(dm.get());
    dialog.DirectionMode = true;
    dialog.ShowSelected(subjects(), QStringLiteral("JD|1001,J|1002"));
    EXPECT_EQ(dialog.CandidateIds(), QStringList({"100101", "10011", "6001"})) << "by code";
    dialog.SelectNode(QStringLiteral("6"));
    EXPECT_EQ(dialog.CandidateIds(), QStringList({"6001"})) << "a type lists its subjects";
    dialog.SelectNode(QStringLiteral("-1"));

    boxes.requests.clear();
    EXPECT_FALSE(dialog.Choose(QStringLiteral("100101")));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("的上级节点已被选择")));

    // Given back with the credit mark only, 1001 comes back with it.
    dialog.SetMarks(QStringLiteral("1001"), false, true);
    dialog.GiveBack(QStringLiteral("1001"));
    EXPECT_TRUE(dialog.Choose(QStringLiteral("1001")));
    EXPECT_FALSE(dialog.ChosenRows().back().Debit);
    EXPECT_TRUE(dialog.ChosenRows().back().Credit);

    // 1002 without marks: left out after Yes.
    dialog.SetMarks(QStringLiteral("1002"), false, false);
    boxes.answers = {IDYES};
    ASSERT_TRUE(dialog.Accept());
    EXPECT_EQ(dialog.SelectedIds, QStringLiteral("1001"));
    EXPECT_EQ(dialog.DebitFlags, QStringLiteral("0"));
    EXPECT_EQ(dialog.CreditFlags, QStringLiteral("1"));

    // Choosing all under a type whose list holds a parent before its child chooses the parent and stops there.
    dialog.DirectionMode = false;
    dialog.ShowSelected(subjects(), QString());
    dialog.SelectNode(QStringLiteral("1"));
    boxes.requests.clear();
    dialog.ChooseAll();
    EXPECT_EQ(TSubjectChoice::SelectedIds(dialog.ChosenRows()), QStringLiteral("1001"));
    EXPECT_EQ(boxes.requests.size(), 1);
    // Nothing chosen: phrase 7147, the dialog stays.
    dialog.ShowSelected(subjects(), QString());
    boxes.requests.clear();
    EXPECT_FALSE(dialog.Accept());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请至少选择一个科目！"));
}

ORVIA_BOTH_BACKENDS(SubjectDialogTest);

} // namespace
