// The subject choice of get-data functions: ancestors and descendants
// refused by whole path steps, the tree's nodes listing their subjects, the
// direction marks read from and given back with the chosen lists, and OK's
// checks in direction mode; typing filters the candidates, and an heir of
// the base refuses choosing and giving back its own subjects.
#include "tests/modules/dynamic/DynamicFixture.h"

#include "framework/data/formula/SubjectChoice.h"
#include "framework/forms/formula/TSelectDialog.h"
#include "framework/forms/formula/TSubSelectDialog.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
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

// A chart-of-accounts heir keeps subjects in use: it refuses choosing and giving back them.
class InUseSelectDialog : public TSelectDialog {
public:
    QStringList InUse;

protected:
    bool CheckSelection(const QString& id) override { return !InUse.contains(id) && TSelectDialog::CheckSelection(id); }
    bool AllowParentNodes(const QString& id) override { return !InUse.contains(id); }
};

TEST_P(SubjectDialogTest, TypingFiltersTheCandidatesAndHeirsRefuseTheirOwn)
{
    InUseSelectDialog dialog;
    dialog.setDataModule(dm.get());
    dialog.ShowSelected(subjects(), QStringLiteral("1002,6001"));
    EXPECT_TRUE(dialog.ChosenGrid->isColumnHidden(2)) << "no marks without directions";
    // Number, code or name; the listed candidates are what UnselectedIds gives.
    const struct {
        const char* text;
        QStringList ids;
    } filters[] = {{"", {"1001", "100101", "10011"}}, {"人民", {"100101"}}, {"0011", {"10011"}}, {"100", {"1001", "100101", "10011"}}, {"X", {}}};
    for (const auto& f : filters) {
        SCOPED_TRACE(f.text);
        dialog.FilterEdit->setText(QString::fromUtf8(f.text));
        EXPECT_EQ(dialog.CandidateIds(), f.ids);
    }
    dialog.FilterEdit->clear();
    dialog.SelectNode(QStringLiteral("1001"));
    ASSERT_TRUE(dialog.Accept());
    EXPECT_EQ(dialog.SelectedIds, QStringLiteral("1002,6001"));
    EXPECT_EQ(dialog.UnselectedIds, QStringLiteral("1001,100101")) << "only the candidates under the node";

    dialog.InUse = {QStringLiteral("6001"), QStringLiteral("10011")};
    dialog.SelectNode(QStringLiteral("-1"));
    EXPECT_FALSE(dialog.Choose(QStringLiteral("10011")));
    dialog.GiveBackAll();
    EXPECT_EQ(TSubjectChoice::SelectedIds(dialog.ChosenRows()), QStringLiteral("6001")) << "the run ends at the first kept row";

    dialog.btnHideSub->click();
    EXPECT_TRUE(dialog.TreeView1->isHidden());
    EXPECT_FALSE(dialog.btnShowSub->isHidden());
    dialog.btnShowSub->click();
    EXPECT_FALSE(dialog.TreeView1->isHidden());
}

ORVIA_BOTH_BACKENDS(SubjectDialogTest);

} // namespace
