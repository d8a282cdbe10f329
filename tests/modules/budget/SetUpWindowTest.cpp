// The set-up window offscreen: the report list loads the structure of the
// report it rests on once, the structure in tree order under its column
// titles with each cell's formula kind, the formula actions through the
// editor with the text below the grid, and items saved without touching
// their formulas.
#include "tests/modules/budget/BudgetFixture.h"

#include "modules/reports/budget/setup/TTAF221_1Form.h"

#include "framework/controls/TMenuOnHover.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <QPlainTextEdit>
#include <algorithm>
#include <QTest>
#include <QTimer>

using namespace orvia;
using namespace orvia::modules::budget;
using namespace orvia::testing;

namespace {

// Fixture for the window's tests. It prepares the database only and leaves making the form to each
// test, so a test can still change rows with direct SQL before the form reads them.
class SetUpWindowTest : public BudgetTest {
protected:
    void SetUp() override
    {
        BudgetTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so this one
        // has to stop itself before it touches the database.
        if (IsSkipped() || HasFatalFailure()) return;
        numberAbove({"TAF221", "TAF222"});
        // COL2 gives N1 a second column, under the same first title part as COL1. With ListSn 2 it
        // comes after COL1, which the sort test later turns round.
        direct(QStringLiteral("INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL2', '预算|累计', 'N1', 2)"));
    }
    // Waits (bounded) for the report list's timer.
    static void settle(TTAF221_1Form& form)
    {
        // At most 50 waits of 20 ms, about a second. QTest::qWait runs the event loop, without
        // which the timer could not fire. Running out of tries is no failure here; the caller's
        // next expectation has to notice it.
        for (int i = 0; i < 50 && form.TimerReportNavigation->isActive(); ++i) QTest::qWait(20);
    }
    // Gives the text a structure cell displays. It moves datasetStruct to the item and leaves it
    // there, so a test that next runs an action on another row must locate that row again.
    static QString shown(TTAF221_1Form& form, const char* item, const char* column)
    {
        // A missing row gets its own marker because an empty string is a valid answer: it is what
        // a cell without a formula shows.
        if (!form.datasetStruct.Locate(QStringLiteral("ReportProjNo"), Variant(QString::fromLatin1(item)))) return QStringLiteral("(no row)");
        return form.datasetStruct.FieldByName(QString::fromLatin1(column)).DisplayText();
    }
};

TEST_P(SetUpWindowTest, TheListLoadsTheStructureOnceForTheReportItRestsOn)
{
    auto form = make<TTAF221_1Form>();
    settle(*form);
    ASSERT_EQ(form->CurrentReport(), QStringLiteral("N1"));
    EXPECT_EQ(form->StructureLoads, 1);
    // Rows in tree order with their indent, columns under their titles.
    QStringList rows;
    // The walk ends at Eof, so later checks on a row's values must locate it first. RowNo and name
    // are joined by one space; the two further spaces before 办公费 are the indent of a child item,
    // held in the field itself.
    for (form->datasetStruct.First(); !form->datasetStruct.Eof(); form->datasetStruct.Next())
        rows << form->datasetStruct.FieldByName(QStringLiteral("RowNo")).AsString() + u' ' + form->datasetStruct.FieldByName(QStringLiteral("ReportProjName")).AsString();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1 合计"), QStringLiteral("2   办公费")}));
    EXPECT_EQ(form->datasetStruct.FieldByName(QStringLiteral("COL2")).DisplayLabel(), QStringLiteral("预算|累计"));
    EXPECT_EQ(shown(*form, "RN2", "COL1"), QStringLiteral("录入数据"));
    // Reads the row the shown() call above located, RN2. The same field thus has two faces:
    // DisplayText gives the formula's kind, AsString the stored formula.
    EXPECT_EQ(form->datasetStruct.FieldByName(QStringLiteral("COL1")).AsString(), QStringLiteral("DNP16")) << "the value is the cell's own formula";

    const int before = form->StructureLoads;
    // Both moves run without returning to the event loop, so the timer cannot fire between them.
    // The list passes over the report in the middle and rests on N3, and the load count rises by
    // one, not two.
    form->DataSetReportNavigation.Next();
    form->DataSetReportNavigation.Next();
    EXPECT_EQ(form->StructureLoads, before) << "nothing loads while the list moves";
    settle(*form);
    EXPECT_EQ(form->StructureLoads, before + 1);
    EXPECT_EQ(form->CurrentReport(), QStringLiteral("N3"));
    EXPECT_EQ(shown(*form, "RN9", "COL9"), QStringLiteral("录入数据"));
}

TEST_P(SetUpWindowTest, ARowFormulaSetAndClearedShowsInTheGridAndBelowIt)
{
    auto form = make<TTAF221_1Form>();
    settle(*form);
    // The lambdas hold asked and answer by reference: asked shows what the window sent to the
    // editor, and answer can be changed later without a new lambda.
    FormulaEditRequest asked;
    QString answer = QStringLiteral("RN2*2");
    // Stands in for the editor dialog, which would otherwise wait for a user. The four flags after
    // the text are the editor's choices in this order: own formula, row formula, column formula,
    // entered data.
    form->editFormula = [&](QWidget*, TvqDM&, const FormulaEditRequest& r) -> std::optional<FormulaEditResult> {
        asked = r;
        return FormulaEditResult{answer, false, true, false, false};
    };
    // The actions take their target from two places: the row from the dataset's position and the
    // column from the last clicked cell. Both must be set before Execute.
    ASSERT_TRUE(form->datasetStruct.Locate(QStringLiteral("ReportProjNo"), Variant(QStringLiteral("RN1"))));
    form->ClickCell(QStringLiteral("COL2"));
    // Calculation levels are put in first so that the zero count further down proves the action
    // removed them.
    seedLevels("N1");
    ASSERT_TRUE(form->Action(QStringLiteral("actSetRowExpr"))->Execute());
    EXPECT_EQ(asked.kind, FormulaKind::Row);
    EXPECT_EQ(asked.key, QStringLiteral("RN1"));
    EXPECT_EQ(asked.information, QStringLiteral("行：合计"));
    EXPECT_EQ(shown(*form, "RN1", "COL1"), QStringLiteral("行公式"));
    EXPECT_EQ(shown(*form, "RN1", "COL2"), QStringLiteral("行公式"));
    EXPECT_EQ(levels("N1"), 0);
    ASSERT_TRUE(form->datasetStruct.Locate(QStringLiteral("ReportProjNo"), Variant(QStringLiteral("RN1"))));
    form->ClickCell(QStringLiteral("COL1"));
    EXPECT_TRUE(form->Memo->toPlainText().startsWith(QStringLiteral("行公式："))) << form->Memo->toPlainText().toStdString();

    // A column formula over the row's: the row's cells keep their row formula.
    answer = QStringLiteral("COL1*2");
    form->ClickCell(QStringLiteral("COL2"));
    form->editFormula = [&](QWidget*, TvqDM&, const FormulaEditRequest& r) -> std::optional<FormulaEditResult> {
        asked = r;
        return FormulaEditResult{answer, false, false, true, false};
    };
    ASSERT_TRUE(form->Action(QStringLiteral("actSetColExpr"))->Execute());
    EXPECT_EQ(asked.kind, FormulaKind::Column);
    // Without a mark the column formula would go before the row's. RN1 still shows its row formula
    // because storing the column formula pinned that cell to the row.
    EXPECT_EQ(shown(*form, "RN1", "COL2"), QStringLiteral("行公式"));
    EXPECT_EQ(shown(*form, "RN2", "COL2"), QStringLiteral("列公式"));

    // Cleared: the row's cells that took it have none.
    answer.clear();
    // The last shown() call left the dataset on RN2, so the row action would otherwise clear the
    // wrong item.
    ASSERT_TRUE(form->datasetStruct.Locate(QStringLiteral("ReportProjNo"), Variant(QStringLiteral("RN1"))));
    form->editFormula = [&](QWidget*, TvqDM&, const FormulaEditRequest&) -> std::optional<FormulaEditResult> {
        return FormulaEditResult{QString(), false, true, false, false};
    };
    ASSERT_TRUE(form->Action(QStringLiteral("actSetRowExpr"))->Execute());
    EXPECT_EQ(shown(*form, "RN1", "COL1"), QString());
    // COL2 still has its column formula COL1*2, yet this cell shows nothing: a cell that had taken
    // the row's formula is marked as having none when that formula is cleared, and does not fall
    // back to the column.
    EXPECT_EQ(shown(*form, "RN1", "COL2"), QString());

    // A column must be chosen for a column formula.
    boxes.requests.clear();
    // The name column is no report column, so the action has no target. Execute still returns
    // true; the refusal shows only as a message box.
    form->ClickCell(QStringLiteral("ReportProjName"));
    ASSERT_TRUE(form->Action(QStringLiteral("actSetColExpr"))->Execute());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请选择报表列！"));
}

TEST_P(SetUpWindowTest, ACopiedCellFormulaIsPastedAsTheTargetsOwn)
{
    // Mark 0 makes this text the cell's own formula. It is written before the form is made, so the
    // first load already reads it.
    direct(QStringLiteral("UPDATE TAF222 SET Expressions = 'DNP01[DateType=1]', ExpressionsMark = 0 WHERE ReportProjNo = 'RN2' AND ReportColumnNo = 'COL1'"));
    auto form = make<TTAF221_1Form>();
    settle(*form);
    ASSERT_TRUE(form->datasetStruct.Locate(QStringLiteral("ReportProjNo"), Variant(QStringLiteral("RN2"))));
    form->ClickCell(QStringLiteral("COL1"));
    ASSERT_TRUE(form->Action(QStringLiteral("ActCopyExp"))->Execute());
    // The enabled state is worked out when the actions are updated, so it must be refreshed before
    // it is read, here and after the paste.
    form->UpdateActions();
    EXPECT_TRUE(form->Action(QStringLiteral("ActPastExp"))->isEnabled());
    QString started;
    form->editFormula = [&](QWidget*, TvqDM&, const FormulaEditRequest& r) -> std::optional<FormulaEditResult> {
        started = r.formula;
        return FormulaEditResult{r.formula, true, false, false, false};
    };
    ASSERT_TRUE(form->datasetStruct.Locate(QStringLiteral("ReportProjNo"), Variant(QStringLiteral("RN1"))));
    form->ClickCell(QStringLiteral("COL2"));
    seedLevels("N1");
    ASSERT_TRUE(form->Action(QStringLiteral("ActPastExp"))->Execute());
    EXPECT_EQ(started, QStringLiteral("DNP01[DateType=1]"));
    EXPECT_EQ(text(QStringLiteral("SELECT Expressions FROM TAF222 WHERE ReportProjNo = 'RN1' AND ReportColumnNo = 'COL2'")), QStringLiteral("DNP01[DateType=1]"));
    EXPECT_EQ(levels("N1"), 0);
    form->UpdateActions();
    EXPECT_FALSE(form->Action(QStringLiteral("ActPastExp"))->isEnabled()) << "a paste uses the copy up";
}

TEST_P(SetUpWindowTest, AnItemSavedFromTheDialogKeepsItsFormulas)
{
    // The item dialog saves the same TAF221 row that holds the row formula. A save that wrote back
    // the whole record without it would blank ProjExpressions.
    direct(QStringLiteral("UPDATE TAF221 SET ProjExpressions = 'RN2*3' WHERE ReportProjNo = 'RN1'"));
    auto form = make<TTAF221_1Form>();
    settle(*form);
    seedLevels("N1");
    ASSERT_TRUE(form->datasetStruct.Locate(QStringLiteral("ReportProjNo"), Variant(QStringLiteral("RN1"))));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    type(*form, "ReportProjName", Variant(QStringLiteral("总计")));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT ProjExpressions FROM TAF221 WHERE ReportProjNo = 'RN1'")), QStringLiteral("RN2*3"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF222 WHERE ReportProjNo = 'RN1'")), 0) << "no budget layout cell";
    // The levels go even though only the name changed: saving an item is enough to drop them.
    EXPECT_EQ(levels("N1"), 0);
    EXPECT_EQ(shown(*form, "RN1", "ReportProjName"), QStringLiteral("总计"));

    // A new item under "全部" has no parent.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("-1")));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ReportProjName", Variant(QStringLiteral("差旅费")));
    EXPECT_EQ(post(*form), QString());
    // COALESCE tells a null parent from an empty one: null reads as none, while an empty string
    // would come back empty and fail.
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(ParentNo, 'none') FROM TAF221 WHERE ReportProjName = '差旅费'")), QStringLiteral("none"));
    // The new item is looked up by the number it is expected to get, RN1001. Only the row's
    // presence in the grid is checked, not its text.
    EXPECT_NE(shown(*form, "RN1001", "ReportProjName"), QStringLiteral("(no row)"));
}

TEST_P(SetUpWindowTest, ItemsAndAGroupsColumnsTakeTheSortWindowsOrder)
{
    // The title 执行 has no part before a bar in common with COL1 and COL2, so COL3 falls outside
    // their group.
    direct(QStringLiteral("INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL3', '执行', 'N1', 3)"));
    auto form = make<TTAF221_1Form>();
    settle(*form);
    QStringList offered;
    // Stands in for the sort window. Entries come in by reference and the changed order is the
    // answer; true accepts it. Reversing two entries gives the second ListSn 1 and the first
    // ListSn 2.
    form->runOrderDialog = [&](QStringList& entries) {
        offered = entries;
        std::reverse(entries.begin(), entries.end());
        return true;
    };
    ASSERT_TRUE(form->Action(QStringLiteral("actTaxis"))->Execute());
    EXPECT_EQ(offered.size(), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT ListSn FROM TAF221 WHERE ReportProjNo = 'RN2'")), QStringLiteral("1"));
    EXPECT_EQ(text(QStringLiteral("SELECT ListSn FROM TAF221 WHERE ReportProjNo = 'RN1'")), QStringLiteral("2"));

    // The columns of the chosen column's group only: 预算|本月 and 预算|累计, not 执行.
    form->ClickTitle(QStringLiteral("COL2"));
    ASSERT_TRUE(form->Action(QStringLiteral("ActSortCol"))->Execute());
    // This must be an ASSERT, since the next line indexes both entries.
    ASSERT_EQ(offered.size(), 2);
    EXPECT_TRUE(offered[0].startsWith(QStringLiteral("预算|")) && offered[1].startsWith(QStringLiteral("预算|")));
    EXPECT_EQ(text(QStringLiteral("SELECT ListSn FROM TAF230 WHERE ReportColumnNo = 'COL2'")), QStringLiteral("1"));
    // COL3 keeps its 3, so renumbering the group leaves the columns outside it alone.
    EXPECT_EQ(text(QStringLiteral("SELECT ListSn FROM TAF230 WHERE ReportColumnNo = 'COL3'")), QStringLiteral("3"));
}

// The title buttons' menus come when the pointer moves over them, raised by 19 pixels an item and shifted.
TEST_P(SetUpWindowTest, TheTitleButtonsMenusComeOnHoverAboveTheirButtons)
{
    auto form = make<TTAF221_1Form>();
    settle(*form);
    // The form has to be on screen, as the menus are placed in global coordinates and checked for
    // being visible.
    form->show();
    const struct {
        const char *button, *menu;
        int items, shift;
    } cases[] = {{"SetViewManBitBtn", "ReportEditMenu", 3, 12}, {"RowBitBtn", "RowPopupMenu", 4, -6}, {"ColBitBtn", "COLPopupMenu", 4, -6},
                 {"CellBitBtn", "ExprPopupMenu", 4, -6},        {"BtnSetPermission", "PermissionPopupMenu", 4, -6}};
    for (const auto& c : cases) {
        auto* button = form->findChild<QPushButton*>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr) << c.button;
        QMenu* menu = button->menu();
        ASSERT_NE(menu, nullptr) << c.button;
        EXPECT_EQ(menu->objectName(), QString::fromLatin1(c.menu));
        EXPECT_EQ(menu->actions().size(), c.items) << c.button;
        auto* hover = button->findChild<TMenuOnHover*>();
        ASSERT_NE(hover, nullptr) << c.button;
        // The offset is counted from the button's top edge. For three items and shift 12 it is 12
        // - 57 = -45, for four items and shift -6 it is -6 - 76 = -82.
        EXPECT_EQ(hover->Place(), button->mapToGlobal(QPoint(0, c.shift - 19 * c.items))) << c.button;
        QMouseEvent move(QEvent::MouseMove, QPointF(4, 4), button->mapToGlobal(QPointF(4, 4)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers the move at once, so the menu can be checked on the next line without
        // waiting.
        QApplication::sendEvent(button, &move);
        EXPECT_TRUE(menu->isVisible()) << c.button;
        // An open popup would still be up when the next button gets its move.
        menu->hide();
    }
}

// A double click in the report list shows the structure's current item in the item dialog.
TEST_P(SetUpWindowTest, ADoubleClickInTheReportListShowsTheCurrentItem)
{
    auto form = make<TTAF221_1Form>();
    settle(*form);
    ASSERT_TRUE(form->datasetStruct.Locate(QStringLiteral("ReportProjNo"), Variant(QStringLiteral("RN2"))));
    // The signal carries the first row of the report list, but the item shown comes from the
    // structure's position, RN2. datasetMaster holds its name without the tree's indent.
    emit form->GridReportNavigation->doubleClicked(form->GridReportNavigation->model()->index(0, 0));
    ASSERT_NE(form->InputDialog(), nullptr);
    EXPECT_TRUE(form->InputDialog()->isVisible());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ReportProjName")).AsString(), QStringLiteral("办公费"));
    form->CloseInputDialog();
}

// The structure's columns are as wide as their widest text after a load.
TEST_P(SetUpWindowTest, TheStructuresColumnsFitTheirTexts)
{
    const QString name = QStringLiteral("一个名字很长很长很长很长很长很长的报表项目");
    direct(QStringLiteral("UPDATE TAF221 SET ReportProjName = '%1' WHERE ReportProjNo = 'RN2'").arg(name));
    auto form = make<TTAF221_1Form>();
    settle(*form);
    ASSERT_NE(form->ColumnFitter, nullptr);
    TColumn* column = form->gridStruct->Columns().FindColumnByField(QStringLiteral("ReportProjName"));
    ASSERT_NE(column, nullptr);
    // At least the text's width, not exactly it, because a cell may add margins.
    EXPECT_GE(column->Width(), QFontMetrics(form->gridStruct->font()).horizontalAdvance(name)) << "the long item's name fits";
    direct(QStringLiteral("UPDATE TAF221 SET ReportProjName = '短' WHERE ReportProjNo = 'RN2'"));
    // Showing the same report again loads it afresh. The column is looked up again below, so
    // nothing rests on the earlier pointer outliving the load.
    form->ShowReport(QStringLiteral("N1"));
    EXPECT_LT(form->gridStruct->Columns().FindColumnByField(QStringLiteral("ReportProjName"))->Width(),
              QFontMetrics(form->gridStruct->font()).horizontalAdvance(name))
        << "each load fits again";
}

// The imports and the formula set-up open the module's windows for the current report.
TEST_P(SetUpWindowTest, TheImportAndFormulaActionsOpenTheirWindows)
{
    auto form = make<TTAF221_1Form>();
    settle(*form);
    ASSERT_EQ(form->CurrentReport(), QStringLiteral("N1"));
    // Closes each modal window as it shows and names it (its class, or its caption for a plain dialog).
    const auto opened = [&form](const char* action) {
        QStringList seen;
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&seen] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            if (auto* own = qobject_cast<TForm*>(modal)) {
                // className() includes the namespaces; the part after the last :: is kept, so the
                // expected names stay short.
                seen << QString::fromLatin1(own->metaObject()->className()).section(QStringLiteral("::"), -1);
                own->setModalResult(mrCancel);
            } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                seen << dialog->windowTitle();
                dialog->reject();
            } else {
                modal->close();
            }
        });
        closer.start();
        TAction* a = form->Action(QString::fromLatin1(action));
        // Brings the action's enabled state up to date with the current report before it is run.
        a->actionList()->UpdateActions();
        EXPECT_TRUE(a->Execute()) << action;
        return seen;
    };
    EXPECT_EQ(opened("actImportProject"), QStringList{QStringLiteral("TTAF221ImportForm")});
    EXPECT_EQ(opened("ActImportFromExcel"), QStringList{QStringLiteral("选择文件")}) << "the structure import asks for its workbook first";
    EXPECT_EQ(opened("actSetReportExpr"), QStringList{QStringLiteral("TTAF220_SetExprForm")});
}

} // namespace

// TEST_P only defines the tests; they run once the fixture is instantiated with its parameters.
ORVIA_BOTH_BACKENDS(SetUpWindowTest);
