// The small pickers of the set-up: the source of a cell's value (row or
// column formula, one of the two) written with the levels dropped, and the
// references of a block of cells, and the item choice of a sub-report.
#include "tests/modules/budget/BudgetFixture.h"

#include "modules/reports/budget/pickers/ChoiceDialogs.h"
#include "modules/reports/budget/pickers/TTAF221_1SelectExpFrm.h"
#include "modules/reports/budget/pickers/TTAF221_ProjSelForm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace orvia;
using namespace orvia::modules::budget;
using namespace orvia::testing;

namespace {

// References come item by item: RN1 is paired with both columns before RN2 starts. They are joined
// by a comma without a space, so two items and two columns give four references in one string.
TEST(CellReferences, ABlockGivesOneReferencePerCell)
{
    EXPECT_EQ(CellReferences({"RN1", "RN2"}, {"COL1", "COL2"}),
              QStringLiteral("CELL['RN1|COL1'],CELL['RN1|COL2'],CELL['RN2|COL1'],CELL['RN2|COL2']"));
    // An empty column number yields no reference at all, not a half-filled one such as
    // CELL['RN1|'].
    EXPECT_EQ(CellReferences({"RN1"}, {""}), QString());
}

TEST(ChoiceDialogs, KeysFillTheNumberASignClosesWithItAndTheModeFollowsTheChoice)
{
    TvqSelectNumDlg number;
    // The three clicks append to the same edit in order, so 1, dot and 5 read 1.5. The keys are
    // looked up by object name, so a renamed button makes findChild return null here.
    for (const char* key : {"btnKey1", "btnKeyDot", "btnKey5"}) number.findChild<QPushButton*>(QLatin1String(key))->click();
    EXPECT_EQ(number.VQNumEdit1->text(), QStringLiteral("1.5"));
    TvqSelectSignDlg sign;
    // A single click on a sign both fills the edit and ends the dialog with mrOk; there is no
    // separate confirmation step.
    sign.findChild<QPushButton*>(QStringLiteral("btnSign4"))->click();
    EXPECT_EQ(sign.wwDBEdit1->text(), QStringLiteral("("));
    EXPECT_EQ(sign.ModalResult(), mrOk);
    TTAF221_1_SelectCheckModeFrm mode;
    EXPECT_EQ(mode.GetMode(), 0);
    mode.ByReport->click();
    EXPECT_EQ(mode.GetMode(), 1);
}

class PickersTest : public BudgetTest {};

TEST_P(PickersTest, TheChosenSourceIsTheCellsMarkAndTheLevelsGo)
{
    TTAF221_1SelectExpFrm form;
    form.setDataModule(dm.get());
    form.show();
    EXPECT_TRUE(form.RowExpCheck->isChecked());
    // click() emits clicked as well as toggled, which setChecked would not, so handlers tied to a
    // user's click run too.
    form.ColExpCheck->click();
    EXPECT_FALSE(form.RowExpCheck->isChecked()) << "one of the two";
    // The cell has to be set before Accept, which takes no arguments and writes the mark for the
    // cell the form holds.
    form.SetCell(QStringLiteral("RN2"), QStringLiteral("COL1"));
    form.Accept();
    EXPECT_EQ(form.ModalResult(), mrOk);
    // count returns the first value of the query as a number, so this compares the stored mark
    // itself, not a number of rows: choosing the column formula stores 2.
    EXPECT_EQ(count(QStringLiteral("SELECT ExpressionsMark FROM TAF222 WHERE ReportProjNo = 'RN2' AND ReportColumnNo = 'COL1'")), 2);
    // Only the levels of the changed cell's report go; N3, which was not touched, keeps its own.
    EXPECT_EQ(levels("N1"), 0);
    EXPECT_EQ(levels("N3"), 1);
}

} // namespace

ORVIA_BOTH_BACKENDS(PickersTest);

namespace {

class ProjectPickerTest : public BudgetTest {};

// N2's items: two top-level items with two each below them.
TEST_P(ProjectPickerTest, OneItemPerTopLevelItemIsCheckedAndTheTextClickChangesNothing)
{
    for (const char* statement : {
             "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, Level, ListSn) VALUES ('N2', 'RN3525', '收入', '', '/RN3525/', 1, 1)",
             "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, Level, ListSn) VALUES ('N2', 'RN3526', '主营', 'RN3525', '/RN3525/RN3526/', 2, 1)",
             "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, Level, ListSn) VALUES ('N2', 'RN3527', '其他', 'RN3525', '/RN3525/RN3527/', 2, 2)",
             "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, Level, ListSn) VALUES ('N2', 'RN3528', '支出', '', '/RN3528/', 1, 2)",
             "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, Level, ListSn) VALUES ('N2', 'RN3529', '人工', 'RN3528', '/RN3528/RN3529/', 2, 1)",
         })
        direct(QString::fromUtf8(statement));
    TTAF221_ProjSelForm form;
    form.setDataModule(dm.get());
    TADODataSet items;
    // Ordering by NoPath puts a parent before its children, since '/RN3525/' is a prefix of
    // '/RN3525/RN3526/' and sorts first.
    openOn(items, QStringLiteral("SELECT ReportProjNo, ReportProjName, ParentNo, ListSn FROM TAF221 WHERE ReportNo = 'N2' ORDER BY NoPath, ListSn"));
    form.SetItemDataSet(&items);
    // The current item is set before FillTree, which checks it while building the tree; that is
    // why GetResult already gives RN3526 before anything is toggled.
    form.CurrentItemNo = QStringLiteral("RN3526");
    form.FillTree();
    EXPECT_EQ(form.GetResult(), QStringLiteral("RN3526"));
    // Finds a tree node by the item number kept in column 0 under Qt::UserRole, not by the shown
    // name.
    const auto node = [&form](const char* id) {
        for (QTreeWidgetItemIterator it(form.ItemTree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String(id)) return *it;
        // The cast gives both returns of the lambda the same type; a bare nullptr would break the
        // deduction of its return type.
        return static_cast<QTreeWidgetItem*>(nullptr);
    };
    form.ToggleCheck(node("RN3527"));
    EXPECT_EQ(form.GetResult(), QStringLiteral("RN3527")) << "the second under the same top-level item unchecks the first";
    // RN3529 lies under RN3528, another top-level item, so its check joins RN3527 instead of
    // replacing it.
    form.ToggleCheck(node("RN3529"));
    EXPECT_EQ(form.GetResult(), QStringLiteral("RN3527,RN3529"));
    form.ToggleCheck(node("RN3525"));
    EXPECT_EQ(form.GetResult(), QStringLiteral("RN3527,RN3529")) << "a top-level item has no box";
    // Toggling a checked item unchecks it, so a top-level item may end up with none chosen below
    // it.
    form.ToggleCheck(node("RN3529"));
    EXPECT_EQ(form.GetResult(), QStringLiteral("RN3527"));
}

} // namespace

ORVIA_BOTH_BACKENDS(ProjectPickerTest);
