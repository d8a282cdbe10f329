// The small pickers of the set-up: the source of a cell's value (row or
// column formula, one of the two) written with the levels dropped, and the
// references of a block of cells.
#include "tests/modules/budget/BudgetFixture.h"

#include "modules/reports/budget/pickers/ChoiceDialogs.h"
#include "modules/reports/budget/pickers/TTAF221_1SelectExpFrm.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace orvia;
using namespace orvia::modules::budget;
using namespace orvia::testing;

namespace {

TEST(CellReferences, ABlockGivesOneReferencePerCell)
{
    EXPECT_EQ(CellReferences({"RN1", "RN2"}, {"COL1", "COL2"}),
              QStringLiteral("CELL['RN1|COL1'],CELL['RN1|COL2'],CELL['RN2|COL1'],CELL['RN2|COL2']"));
    EXPECT_EQ(CellReferences({"RN1"}, {""}), QString());
}

TEST(ChoiceDialogs, KeysFillTheNumberASignClosesWithItAndTheModeFollowsTheChoice)
{
    TvqSelectNumDlg number;
    for (const char* key : {"btnKey1", "btnKeyDot", "btnKey5"}) number.findChild<QPushButton*>(QLatin1String(key))->click();
    EXPECT_EQ(number.VQNumEdit1->text(), QStringLiteral("1.5"));
    TvqSelectSignDlg sign;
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
    form.ColExpCheck->click();
    EXPECT_FALSE(form.RowExpCheck->isChecked()) << "one of the two";
    form.SetCell(QStringLiteral("RN2"), QStringLiteral("COL1"));
    form.Accept();
    EXPECT_EQ(form.ModalResult(), mrOk);
    EXPECT_EQ(count(QStringLiteral("SELECT ExpressionsMark FROM TAF222 WHERE ReportProjNo = 'RN2' AND ReportColumnNo = 'COL1'")), 2);
    EXPECT_EQ(levels("N1"), 0);
    EXPECT_EQ(levels("N3"), 1);
}

} // namespace

ORVIA_BOTH_BACKENDS(PickersTest);
