// The set-up tree offscreen: the chart of the budget reports and the report
// tabs, items saved with their budget and execution values as the dialog
// chooses them (entered, fetched, taken from a sub-report's item), the row
// formula, a parent "全部" stored as none, and 设置公式 changing formulas only.
#include "tests/modules/budget/BudgetFixture.h"

#include "modules/reports/budget/pickers/TTAF221_ProjSelForm.h"
#include "modules/reports/budget/setup/TUserDefinedReportSet.h"

#include "framework/controls/TMenuOnHover.h"
#include "framework/controls/content/TTreeChartGrid.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "platform/ui/grid/DBGrid.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace orvia;
using namespace orvia::modules::budget;
using namespace orvia::testing;

namespace {

// Adds to the budget fixture an item in N2 that an item of N1 can refer to, and a fetched
// execution formula on RN1. The tests drive the form through its actions and compare both what it
// shows and what reaches the tables.
class SetUpTreeTest : public BudgetTest {
protected:
    void SetUp() override
    {
        BudgetTest::SetUp();
        // Returning here keeps the inserts from running when the base SetUp skipped or failed, as
        // neither ends this function by itself.
        if (IsSkipped() || HasFatalFailure()) return;
        // The tests name the first appended item outright as RN1001, so the numbering has to be
        // settled before a form adds anything.
        numberAbove({"TAF221", "TAF222"});
        direct(QStringLiteral("INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, NamePath, Level, ListSn) "
                              "VALUES ('N2', 'RN5', '差旅', '', '/RN5/', '/差旅/', 1, 1)"));
        // COL2 holds the execution value and COL1 the budget value. This formula is what 设置公式 must
        // find on RN1.
        direct(QStringLiteral("INSERT INTO TAF222 (ReportProjNo, ReportColumnNo, Expressions, ExpressionsMark) VALUES ('RN1', 'COL2', 'DNP01[DateType=1]', 0)"));
    }
    // Moves to page 1, where the report tabs are; page 0 shows the chart alone. Callers then pick
    // tab 0 to work on N1.
    std::unique_ptr<TUserDefinedReportSet> open()
    {
        auto form = make<TUserDefinedReportSet>();
        form->TabControlTop->setCurrentIndex(1);
        return form;
    }
    // Joins an item's cells as column=formula in column order, so that one string can be compared.
    // "COL2=null" means the row exists without a formula, while an empty result means the item has
    // no cell rows at all.
    QString cells(const char* item)
    {
        QStringList out;
        auto c = db->query(QStringLiteral("SELECT ReportColumnNo, Expressions FROM TAF222 WHERE ReportProjNo = '%1' ORDER BY ReportColumnNo")
                               .arg(QString::fromLatin1(item)));
        while (c->next()) out << c->value(0).toString() + u'=' + c->value(1).toStringOr(QStringLiteral("null"));
        return out.join(u' ');
    }
};

TEST_P(SetUpTreeTest, TheChartShowsTheReportsByParentAndTheTabsOpenTheChosenOne)
{
    auto form = make<TUserDefinedReportSet>();
    QStringList texts;
    // Cells without a key are passed over, and the keys are sorted afterwards because the check is
    // about which reports appear, not where the chart puts them.
    for (TChartCell* cell : form->TreeChartGrid->Cells())
        if (const QString key = cell->GetKey().toStringOr(QString()).trimmed(); !key.isEmpty()) texts << key;
    texts.sort();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("N3")}));
    EXPECT_FALSE(form->findChild<QWidget*>(QStringLiteral("Splitter2"))->isVisibleTo(form.get())) << "page 0 shows the chart alone";

    // The chart choice must come before the page change, since opening page 1 selects the tab of
    // the report chosen in the chart.
    ASSERT_TRUE(form->SelectChartReport(QStringLiteral("N3")));
    form->TabControlTop->setCurrentIndex(1);
    EXPECT_EQ(form->tbcNavigation->count(), 3);
    EXPECT_EQ(form->tbcNavigation->tabText(form->tbcNavigation->currentIndex()), QStringLiteral("收入预算"));
    EXPECT_EQ(form->CurrentReport(), QStringLiteral("N3"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("pnlLeftTitle"))->text(), QStringLiteral("收入预算"));
    EXPECT_EQ(form->datasetResult.RecordCount(), 1);

    // Changing the tab alone reloads the items: N1's rows are in datasetResult without another
    // action.
    form->tbcNavigation->setCurrentIndex(0);
    EXPECT_EQ(form->CurrentReport(), QStringLiteral("N1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ReportProjNo"), Variant(QStringLiteral("RN2"))));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("BudgetSum")).DisplayText(), QStringLiteral("录入数据"));
    // DisplayText is the text for the grid, not the stored value. The two leading blanks indent
    // 办公费 because RN2 lies one level below RN1.
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("ReportProjName")).DisplayText(), QStringLiteral("  办公费"));
}

TEST_P(SetUpTreeTest, TheDialogsChoicesDecideTheItemsCells)
{
    auto form = open();
    form->tbcNavigation->setCurrentIndex(0);
    ASSERT_EQ(form->CurrentReport(), QStringLiteral("N1"));

    // Left at 录入, a new item under "全部" is entered by hand in both values and has no parent.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("-1")));
    // The new item takes its place from the selected node, and "-1" is the key of the root "全部".
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_FALSE(form->RowFormulaChosen());
    type(*form, "ReportProjName", Variant(QStringLiteral("招待费")));
    // post returns the message of a refused save, so an empty string means that the item was
    // stored.
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(cells("RN1001"), QStringLiteral("COL1=DNP16 COL2=DNP16"));
    // COALESCE turns a null parent into 'none', so a root key of "-1" written to the table would
    // fail here.
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(ParentNo, 'none') FROM TAF221 WHERE ReportProjNo = 'RN1001'")), QStringLiteral("none"));

    // 取数 without a formula set leaves the execution value empty; 取其它预算 takes a sub-report's item.
    // The choice offers N1's one sub-report, none chosen yet; choosing it brings its items under "全部".
    QStringList offered, items;
    // Stands in for the modal run of the item choice: it records what is offered, picks the
    // sub-report, ticks RN5 and returns mrOk as a user would.
    form->runItemChoice = [&](TTAF221_ProjSelForm& choice) {
        for (int i = 0; i < choice.SubReport->count(); ++i) offered << choice.SubReport->itemData(i).toString();
        EXPECT_EQ(choice.SubReportNo(), QString());
        choice.SubReport->setCurrentIndex(0);
        choice.show();
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the
        // signal is sent by hand; without it the items of the sub-report would not be loaded.
        emit choice.SubReport->activated(0);
        choice.hide();
        for (QTreeWidgetItemIterator it(choice.ItemTree); *it; ++it) items << (*it)->text(0);
        // A second pass, because the first only records the texts. The item number is kept under
        // UserRole, which lets RN5 be found without relying on its name.
        for (QTreeWidgetItemIterator it(choice.ItemTree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == u"RN5") choice.ToggleCheck(*it);
        return mrOk;
    };
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ReportProjNo"), Variant(QStringLiteral("RN1001"))));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    // Both values are switched to a formula, but only the budget formula is set below. The
    // execution value therefore has a kind and no formula when the item is posted.
    form->ChooseExecKind(TUserDefinedReportSet::Other);
    form->ChooseBudgetKind(TUserDefinedReportSet::Other);
    ASSERT_TRUE(form->Action(QStringLiteral("actSetBudgetExpr"))->Execute());
    EXPECT_EQ(offered, QStringList{QStringLiteral("N2")});
    EXPECT_EQ(items, (QStringList{QStringLiteral("全部"), QStringLiteral("差旅")}));
    EXPECT_EQ(form->BudgetExpr->text(), QStringLiteral("部门预算 差旅 的预算值"));
    EXPECT_EQ(post(*form), QString());
    // Both cells held DNP16 before. COL1 now points to the budget column of RN5, and COL2 keeps
    // its row with a null formula.
    EXPECT_EQ(cells("RN1001"), QStringLiteral("COL1=CELL[RN5|COL1] COL2=null"));
    // Saving also writes to the sub-report: N2 records RN1001 as the item it belongs to.
    EXPECT_EQ(text(QStringLiteral("SELECT ParentReportProj FROM TAF220 WHERE ReportNo = 'N2'")), QStringLiteral("RN1001"));

    // Loaded again the dialog shows what was stored.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ReportProjNo"), Variant(QStringLiteral("RN1001"))));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    EXPECT_EQ(form->wwRadioGroup3->checkedId(), int(TUserDefinedReportSet::Other));
    // The cell text names RN5 but not its report, so the dialog has to work out N2 again when it
    // loads the item.
    EXPECT_EQ(form->SubReportNo, QStringLiteral("N2"));
    EXPECT_EQ(form->BudgetExpr->text(), QStringLiteral("部门预算 差旅 的预算值"));

    // A row formula replaces the cells.
    form->editFormula = [](QWidget*, TvqDM&, const FormulaEditRequest& r) -> std::optional<FormulaEditResult> {
        // A row formula is asked for with its own kind; a cell's kind here would mean that the
        // wrong formula is being edited.
        EXPECT_EQ(r.kind, FormulaKind::Row);
        return FormulaEditResult{QStringLiteral("RN2*2"), false, false, false, false};
    };
    form->ChooseRowFormula(true);
    ASSERT_TRUE(form->Action(QStringLiteral("actSetProjExpr"))->Execute());
    // The dialog shows the item's name in place of its number, while the table keeps RN2*2.
    EXPECT_EQ(form->RowExpr->text(), QStringLiteral("办公费*2"));
    // Puts level rows there for N1 first, so that the zero count after saving proves they were
    // removed and not merely absent from the start.
    seedLevels("N1");
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT ProjExpressions FROM TAF221 WHERE ReportProjNo = 'RN1001'")), QStringLiteral("RN2*2"));
    // A row formula and cell formulas exclude each other: choosing the first removed both cell
    // rows, not just their contents.
    EXPECT_EQ(cells("RN1001"), QString());
    EXPECT_EQ(levels("N1"), 0);
}

TEST_P(SetUpTreeTest, SetFormulaLocksTheNameAndParent)
{
    auto form = open();
    form->tbcNavigation->setCurrentIndex(0);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ReportProjNo"), Variant(QStringLiteral("RN1"))));
    ASSERT_TRUE(form->Action(QStringLiteral("actSetExpr"))->Execute());
    EXPECT_FALSE(form->MasterControl(QStringLiteral("ReportProjName"))->isEnabled());
    EXPECT_FALSE(form->MasterControl(QStringLiteral("ParentNo"))->isEnabled());
    // COL2 of RN1 holds DNP01[DateType=1] and not the DNP16 of a hand-entered value, so the kind
    // comes out as Other.
    EXPECT_EQ(form->wwRadioGroup2->checkedId(), int(TUserDefinedReportSet::Other)) << "a fetched execution value";
    EXPECT_EQ(form->ExecExpression, QStringLiteral("DNP01[DateType=1]"));
    // Queued before the cancel, because a question is asked inside Execute. The cancel ends the
    // formula edit, so the next actEdit on the same row starts anew and must lift the lock.
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    EXPECT_TRUE(form->MasterControl(QStringLiteral("ReportProjName"))->isEnabled()) << "an ordinary edit changes the name too";
    EXPECT_TRUE(form->MasterControl(QStringLiteral("ParentNo"))->isEnabled()) << "and the parent";
}

TEST_P(SetUpTreeTest, TheParentIsChosenAmongTheReportsItemsAndTheRootStoresNone)
{
    auto form = open();
    form->tbcNavigation->setCurrentIndex(0);
    ASSERT_TRUE(form->SelectNode(QStringLiteral("-1")));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    auto* parents = qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QStringLiteral("ParentNo")));
    ASSERT_NE(parents, nullptr);
    // The entries have to be loaded before Items() is read.
    parents->EnsureItems();
    QStringList keys;
    // An entry carries its key after a tab; section from field 1 drops the text before it, so an
    // entry ending in a tab and RN2 gives "RN2".
    for (const QString& entry : parents->Items()) keys << entry.section(u'\t', 1);
    // RN5 belongs to N2 and must not be offered as a parent here.
    EXPECT_EQ(keys, (QStringList{QStringLiteral("-1"), QStringLiteral("RN1"), QStringLiteral("RN2")})) << "\"全部\" and N1's own items";
    EXPECT_EQ(parents->GetNameOfValue(QStringLiteral("-1")), QStringLiteral("全部"));
    // Overrides the root that the selected node had suggested for the new item.
    parents->SetValueToField(QStringLiteral("RN2"));
    type(*form, "ReportProjName", Variant(QStringLiteral("茶水费")));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT ParentNo FROM TAF221 WHERE ReportProjNo = 'RN1001'")), QStringLiteral("RN2"));
    // The path is the parent's path with the item's own number added: /RN1/RN2/ and RN1001.
    EXPECT_EQ(text(QStringLiteral("SELECT NoPath FROM TAF221 WHERE ReportProjNo = 'RN1001'")), QStringLiteral("/RN1/RN2/RN1001/"));

    // Put under "全部" it has no parent; under an item below itself it is refused.
    ASSERT_TRUE(editRow(*form, "ReportProjNo", "RN1001"));
    parents->SetValueToField(QStringLiteral("-1"));
    EXPECT_EQ(post(*form), QString());
    // Moving the item rebuilds its path as well, from /RN1/RN2/RN1001/ to /RN1001/, and the key
    // "-1" is again stored as null.
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(ParentNo, 'none') || ' ' || NoPath FROM TAF221 WHERE ReportProjNo = 'RN1001'")),
              QStringLiteral("none /RN1001/"));
    ASSERT_TRUE(form->SelectNode(QStringLiteral("-1")));
    ASSERT_TRUE(editRow(*form, "ReportProjNo", "RN1"));
    parents->SetValueToField(QStringLiteral("RN2"));
    // RN2 has the path /RN1/RN2/ and so lies below RN1; accepting it as the parent would close a
    // circle. The refusal comes back as phrase 1005 in the message from post.
    EXPECT_TRUE(post(*form).contains(form->GetPhrase(1005)));
    // The refused save must leave the stored path as it was.
    EXPECT_EQ(text(QStringLiteral("SELECT NoPath FROM TAF221 WHERE ReportProjNo = 'RN1'")), QStringLiteral("/RN1/"));
}

// The report and item menus come when the pointer moves over their buttons, where their panels place them.
TEST_P(SetUpTreeTest, TheButtonsMenusComeOnHover)
{
    auto form = open();
    form->show();
    // The offsets are counted from the top left corner of the button's panel: a negative y places
    // a menu above that corner, and 75 in x places it to the right.
    const struct {
        const char *button, *menu;
        QPoint offset;
    } cases[] = {{"BitBtn12", "PopupMenu2", {0, -80}}, {"BitBtn8", "PopupMenu2_1", {0, -60}}, {"BitBtn13", "PopupMenu3", {75, 0}}};
    for (const auto& c : cases) {
        auto* button = form->findChild<QPushButton*>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr) << c.button;
        auto* hover = button->findChild<TMenuOnHover*>();
        ASSERT_NE(hover, nullptr) << c.button;
        // The place is derived from the parent panel, so moving a button within its panel does not
        // move its menu.
        EXPECT_EQ(hover->Place(), button->parentWidget()->mapToGlobal(c.offset)) << c.button;
        QMenu* menu = button->menu();
        ASSERT_NE(menu, nullptr) << c.button;
        EXPECT_EQ(menu->objectName(), QString::fromLatin1(c.menu));
        // A plain move with no button pressed, so the menu cannot have come from a click. The
        // local and global positions describe the same point.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers at once, which allows an event on the stack and a visibility check on
        // the very next line.
        QApplication::sendEvent(button, &move);
        EXPECT_TRUE(menu->isVisible()) << c.button;
        // Closed so that an open popup does not carry over into the next case.
        menu->hide();
    }
}

} // namespace

// Supplies the parameter that the TEST_P cases above need in order to run.
ORVIA_BOTH_BACKENDS(SetUpTreeTest);
