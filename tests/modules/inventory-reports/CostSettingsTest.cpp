// "成本计算设置" as a user keeps it: a new row per company with its method and
// marks, a company already set not offered again, an edit keeping its company.

#include "tests/modules/inventory-reports/CostingFixture.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "modules/inventory-reports/settings/TTBC047Form.h"
#include "platform/ui/Edits.h"

namespace orvia::testing {

// Drives the settings form through one continuous story on a seeded database: append and save C9,
// try to append C8 without a method, then reopen C9 and change one mark. Each stage relies on the
// row the earlier one left in TBC047, so the order matters. Results are read back by SQL as well
// as from the controls.
class CostSettingsTest : public CostingTest {
protected:
    using SettingsForm = modules::inventory_reports::TTBC047Form;
    TvqDBLookUpComboBox2* companyBox(SettingsForm& form)
    {
        // Gives null when the control is absent or of another class, so the test asserts on it
        // before the first dereference.
        return qobject_cast<TvqDBLookUpComboBox2*>(form.MasterControl(QStringLiteral("ComNo")));
    }
};

TEST_P(CostSettingsTest, ANewRowStartsUnsplitAndApartAnEditKeepsItsCompanyAndASetCompanyIsNotOfferedAgain)
{
    auto form = make<SettingsForm>(900, 600);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(form->DepotCalc()->ItemIndex(), 1);
    EXPECT_EQ(form->AdjustCalc()->ItemIndex(), 1);
    ASSERT_NE(companyBox(*form), nullptr);
    // Splitting first compares whole IDs; a plain substring search for C9 would also accept C90.
    EXPECT_TRUE(companyBox(*form)->LimitIDs().split(u',').contains(QStringLiteral("C9")));
    type(*form, "ComNo", QStringLiteral("C9"));
    type(*form, "CostCalcMeans", QStringLiteral("YDJQ"));
    form->DepotCalc()->setItemIndex(0);
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT CostCalcMeans FROM TBC047 WHERE ComNo = 'C9'")), QStringLiteral("YDJQ"));
    // Index and stored mark run opposite ways: DepotCalc at index 0 is saved as 1, while
    // AdjustCalc, left at index 1, is saved as 0.
    EXPECT_EQ(count(QStringLiteral("SELECT DepotCalcMark FROM TBC047 WHERE ComNo = 'C9'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT AdjCostCalcMark FROM TBC047 WHERE ComNo = 'C9'")), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT DepotCalcMarkName FROM VBC047 WHERE ComNo = 'C9'")), QStringLiteral("分仓"));
    // The costing reads what was set.
    EXPECT_EQ(modules::inventory_reports::CalDayMarkOf(dm->DBConn, QStringLiteral("C9")), QStringLiteral("D"));

    // A method is needed.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // C9 now has its row, so a fresh append must drop it from the list.
    EXPECT_FALSE(companyBox(*form)->LimitIDs().split(u',').contains(QStringLiteral("C9")));
    type(*form, "ComNo", QStringLiteral("C8"));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("没有填写"))) << boxes.requests.last().text.toStdString();

    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "ComNo", "C9"));
    EXPECT_FALSE(companyBox(*form)->isEnabled());
    EXPECT_EQ(form->DepotCalc()->ItemIndex(), 0);
    form->AdjustCalc()->setItemIndex(0);
    EXPECT_EQ(post(*form), QString());
    // Only this mark was changed, from index 1 to 0, so the stored value turns from 0 to 1.
    EXPECT_EQ(count(QStringLiteral("SELECT AdjCostCalcMark FROM TBC047 WHERE ComNo = 'C9'")), 1);
}

ORVIA_BOTH_BACKENDS(CostSettingsTest);

} // namespace orvia::testing
