// The column window offscreen: a title saved under the chosen group with
// the group's whole path, an edit that shows the own title and keeps the
// group, and the set-up window told after every save and delete.
#include "tests/modules/budget/BudgetFixture.h"

#include "modules/reports/budget/columns/TTAF230Form.h"

#include <QLineEdit>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::budget;
using namespace orvia::testing;

namespace {

class ColumnFormTest : public BudgetTest {};

TEST_P(ColumnFormTest, ATitleIsSavedUnderItsGroupsPathAndAnEditKeepsTheGroup)
{
    numberAbove({"TAF230"});
    direct(QStringLiteral("INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL2', 'A|B|X', 'N1', 2)"));
    auto form = make<TTAF230Form>();
    int changes = 0;
    form->OnColumnsChanged = [&] { ++changes; };
    form->LoadHeaderTree(QStringLiteral("N1"));
    ASSERT_EQ(form->HeaderTree().size(), 5u);
    const auto idOf = [&](const char* title) {
        for (const HeaderNode& n : form->HeaderTree())
            if (n.name == QString::fromUtf8(title)) return n.id;
        return QString();
    };

    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(form->ComboxParentName->text(), QStringLiteral("<全  部>"));
    form->chooseParent = [&](const std::vector<HeaderNode>&) -> std::optional<QString> { return idOf("B"); };
    form->findChild<QPushButton*>(QStringLiteral("btnParentName"))->click();
    EXPECT_EQ(form->ComboxParentName->text(), QStringLiteral("B"));
    type(*form, "ReportColumnNm", Variant(QStringLiteral(" C ")));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT ReportColumnNm FROM TAF230 WHERE ReportColumnNo = 'COL1001'")), QStringLiteral("A|B|C"));
    EXPECT_EQ(text(QStringLiteral("SELECT AscrReportNo FROM TAF230 WHERE ReportColumnNo = 'COL1001'")), QStringLiteral("N1"));
    EXPECT_EQ(changes, 1);

    // The same full name again is refused; under no group it is another name.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    form->ChooseParent(idOf("B"));
    type(*form, "ReportColumnNm", Variant(QStringLiteral("C")));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("该报表列名称已存在！")));

    // An edit shows the last part with its group, and a save without a new choice keeps the path.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "ReportColumnNo", "COL1001"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ReportColumnNm")).AsString(), QStringLiteral("C"));
    EXPECT_EQ(form->ComboxParentName->text(), QStringLiteral("B"));
    type(*form, "ReportColumnNm", Variant(QStringLiteral("D")));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT ReportColumnNm FROM TAF230 WHERE ReportColumnNo = 'COL1001'")), QStringLiteral("A|B|D"));

    form->Query(QStringLiteral("1=1"));
    const int before = changes;
    EXPECT_EQ(deleteRow(*form, "ReportColumnNo", "COL1001"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF230 WHERE ReportColumnNo = 'COL1001'")), 0);
    EXPECT_EQ(changes, before + 1);
}

} // namespace

ORVIA_BOTH_BACKENDS(ColumnFormTest);
