// The user report window over the demo budget report, offscreen on each
// backend: the list of reports by viewer, the grouping keys, a run with its
// two title rows and figures, the program's report lock, the title swap and
// filters, the formula of a cell, the trend and the drill into a sub-report.

#include "tests/forms/FormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/declarations/ReportsDeclaration.h"
#include "framework/controls/TSelectItems.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/forms/formula/TMyNaviTree.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "framework/forms/reports/TReportThread.h"
#include "framework/forms/reports/TvqTrendDialog.h"
#include "modules/reports/manual/TReportUnitsDialog.h"
#include "modules/reports/user/TUserDefinedReport.h"
#include "modules/reports/user/UserReportColumns.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "platform/ui/Form.h"
#include "platform/ui/Screenshot.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLayout>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Each case lists the chosen items and the key string they must give. An item without periods adds
// its name field. A period item adds the range of its checked levels, so X with levels 0, 1 and 2
// gives X_0_2 and with none checked gives X_-1_-1. QJ is written as JQ_ plus its level plus one:
// level 1 gives JQ_2, and level 2 gives JQ_3. With QJ chosen but unchecked the key is JQ_1, with
// QJ absent it is JQ_4, and that part comes first in each case.
TEST(UserReportColumnsTest, GroupingKeysFollowTheChosenItems)
{
    struct Item {
        const char* field;
        const char* name;
        // -1 marks an item without period levels. Levels count from zero, and the last case checks
        // level 2 at depth 2.
        int depth;
        std::vector<int> checked;
    };
    const struct {
        std::vector<Item> chosen;
        const char* keys;
    } cases[] = {
        {{}, "JQ_4"},
        {{{"P", "PNm", -1, {}}}, "JQ_4;PNm"},
        {{{"QJ", "QJName", 2, {1}}, {"X", "XNm", 3, {0, 1, 2}}}, "JQ_2;X_0_2"},
        {{{"X", "XNm", 3, {1}}}, "JQ_4;X_1_1"},
        {{{"QJ", "QJName", 2, {}}, {"X", "XNm", 3, {}}}, "JQ_1;X_-1_-1"},
        {{{"QJ", "QJName", 2, {2}}}, "JQ_3"},
    };
    for (const auto& c : cases) {
        TSelectItems items;
        // This item is added first and never selected, so a key builder that ignored the selection
        // would put Other into each expected string and fail all the cases.
        TSelectItem& unchosen = items.Add();
        unchosen.FieldName = unchosen.NameField = QStringLiteral("Other");
        for (const Item& i : c.chosen) {
            TSelectItem& item = items.Add();
            item.FieldName = QString::fromLatin1(i.field);
            item.NameField = QString::fromLatin1(i.name);
            item.SetPeriodCount(i.depth);
            item.SetSelected(true);
            for (int level : i.checked) item.SetPeriodChecked(level, true);
        }
        EXPECT_EQ(UserReportGroupingKeys(items), QString::fromLatin1(c.keys));
    }
}

// Both functions work on titles joined by bars, with the condition in front. The order key must
// rank the condition before the column number and compare that number by value, because as plain
// text 10 would sort ahead of 9. The period range is read from the condition's title and cut to
// the dates of the run.
TEST(UserReportColumnsTest, ColumnsOrderByConditionAndColumnAndConditionsGiveTheirPeriods)
{
    // Column 10 follows column 9 inside its condition.
    EXPECT_LT(ColumnOrderKey(QStringLiteral("2026年01月|九"), QStringLiteral("九"), 9),
              ColumnOrderKey(QStringLiteral("2026年01月|十"), QStringLiteral("十"), 10));
    // The condition outweighs the column number: column 9 of February still comes after column 10
    // of January.
    EXPECT_LT(ColumnOrderKey(QStringLiteral("2026年01月|十"), QStringLiteral("十"), 10),
              ColumnOrderKey(QStringLiteral("2026年02月|九"), QStringLiteral("九"), 9));
    // The run starts and ends in the middle of a month so that the cut shows. January begins on
    // the 10th, the third quarter ends on 20 August instead of 30 September, and the year shrinks
    // to the run itself. February lies wholly inside and keeps its own first and last day, also
    // when a company follows it after the bar.
    const QDate begin(2026, 1, 10), end(2026, 8, 20);
    const struct {
        const char* condition;
        QDate from, to;
    } periods[] = {
        {"2026年02月", QDate(2026, 2, 1), QDate(2026, 2, 28)},
        {"2026年01月", QDate(2026, 1, 10), QDate(2026, 1, 31)},
        {"2026年3季", QDate(2026, 7, 1), QDate(2026, 8, 20)},
        {"2026年", begin, end},
        {"2026年02月|总公司", QDate(2026, 2, 1), QDate(2026, 2, 28)},
    };
    for (const auto& p : periods) {
        const auto range = ConditionPeriodRange(QString::fromUtf8(p.condition), begin, end);
        ASSERT_TRUE(range) << p.condition;
        EXPECT_EQ(range->first, p.from) << p.condition;
        EXPECT_EQ(range->second, p.to) << p.condition;
    }
    // A title that names no period gives an empty optional rather than the whole run, so a caller
    // has to test the result before using it.
    EXPECT_FALSE(ConditionPeriodRange(QStringLiteral("全部"), begin, end));
    EXPECT_FALSE(ConditionPeriodRange(QStringLiteral("总公司"), begin, end));
}

// The dialog starts from the ticks in Chosen and writes the new ticks back into the same
// structure, which therefore has to outlive the window. It returns company numbers, the first of
// the three values of a unit, and not the codes A, B and C.
TEST(ReportUnitsDialogTest, TheTickedCompaniesAreTheChoiceAndATypedTextNarrowsTheList)
{
    TReportUnitsChoice choice{QStringLiteral("设置“费用表”的关联编制单位"),
                              {{"01", "A", "总公司"}, {"02", "B", "分公司"}, {"03", "C", "工厂"}},
                              {QStringLiteral("02")}};
    TReportUnitsDialog window(choice);
    EXPECT_EQ(window.windowTitle(), choice.Caption);
    ASSERT_EQ(window.UnitList->count(), 3);
    EXPECT_EQ(window.UnitList->item(1)->checkState(), Qt::Checked);
    // The search hides rows and removes none, so the item indexes stay valid. 公司 occurs in 总公司 and
    // 分公司 but not in 工厂, which leaves item 2 in the list but hidden.
    window.EditSearch->setText(QStringLiteral("公司"));
    EXPECT_FALSE(window.UnitList->item(0)->isHidden());
    EXPECT_TRUE(window.UnitList->item(2)->isHidden());
    window.UnitList->item(0)->setCheckState(Qt::Checked);
    window.UnitList->item(1)->setCheckState(Qt::Unchecked);
    // The ticks moved from 02 to 01 while the search was still active, so the result shows that
    // the choice follows the check states at this moment and not the list it was opened with.
    window.TakeChoice();
    EXPECT_EQ(choice.Chosen, QStringList{"01"});
}

// Fixture for the window tests, run once per backend. SetUp puts the declared report rows and one
// company into the database, make() opens a window on it, and the static helpers translate column
// titles and item numbers into the field names and rows that the grid uses.
class UserDefinedReportTest : public ProgramPath<FormsTest> {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // A skip or a fatal failure in the base SetUp returns from that function alone. Without
        // this check the lines below would go on with a database that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_GT(schema::installDeclaredRows(*db, {&schema::declarations::reportsDeclaration()}, true), 0);
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm) VALUES ('01', 'A', '总公司')"));
    }
    void TearDown() override
    {
        // The running text is shared by all windows of the process. It is cleared here so that a
        // test that stops early cannot leave the lock set and have the next test's run refused.
        ReportRunningText().clear();
        FormsTest::TearDown();
    }
    // The data module is handed over before Initialize, and the list of reports is filled by the
    // time this returns. The window is really shown because Qt reports a child as not visible
    // while its parents are hidden, and several tests check isVisible. The caller owns the window.
    std::unique_ptr<TUserDefinedReport> make()
    {
        auto form = std::make_unique<TUserDefinedReport>();
        form->setDataModule(dm.get());
        form->resize(1000, 700);
        form->Initialize();
        form->show();
        return form;
    }
    // The demo report over January and February, by month.
    static void runDemo(TUserDefinedReport& form)
    {
        form.OpenReport(QStringLiteral("YS001"));
        form.DateTimePickerFrom->setDate(QDate(2026, 1, 1));
        // The first of February stands for the whole month: the run has February columns, and a
        // drill from one of them reaches to 28 February.
        form.DateTimePickerTo->setDate(QDate(2026, 2, 1));
        form.Action(QStringLiteral("actQuery"))->Execute();
    }
    // Finds the field name behind a column title, since the tests know the columns by their
    // titles. The title swap rewrites these labels, so a field has to be looked up before a swap
    // and kept. An unknown title gives an empty string, which callers check where a clear failure
    // matters.
    static QString fieldOf(TUserDefinedReport& form, const QString& label)
    {
        for (int i = 0; i < form.GridConnect.FieldCount(); ++i)
            if (form.GridConnect.Fields(i).DisplayLabel() == label) return form.GridConnect.Fields(i).FieldName();
        return {};
    }
    // The row of an item among the grid's rows.
    static int rowOf(TUserDefinedReport& form, const QString& item)
    {
        TClientDataSet& grid = form.GridConnect;
        for (int r = 0; r < grid.RecordCount(); ++r) {
            // Record numbers start at 1 while the returned row starts at 0, so callers add one
            // when they go back to the record. The search moves the grid's own cursor and leaves
            // it on the match, or on the last record when nothing matches and -1 is returned.
            grid.SetRecNo(r + 1);
            if (grid.FieldByName(QStringLiteral("ReportItemNo")).AsString() == item) return r;
        }
        return -1;
    }
    QStringList navigationKeys(TUserDefinedReport& form)
    {
        QStringList keys;
        for (QString key = form.LeftNaviTree->NextKey(QString()); !key.isEmpty(); key = form.LeftNaviTree->NextKey(key)) keys << key;
        return keys;
    }
};

TEST_P(UserDefinedReportTest, TheListOfReportsShowsThoseTheOperatorMayView)
{
    // The doubled quotes are SQL escapes: the stored list is '5','12' with its quotes. Because
    // each ID is quoted, looking for '2' does not match inside '12', as a bare search for 2 would.
    direct(QStringLiteral("INSERT INTO TAF220 (ReportNo, ReportName, ReportListKind, ExamineManList) VALUES ('YS3230', '限看', '1', '''5'',''12''')"));
    // List kind 0 keeps this report out of the navigation, so the count below stays at 3 although
    // two reports were added.
    direct(QStringLiteral("INSERT INTO TAF220 (ReportNo, ReportName, ReportListKind) VALUES ('BS3231', '报表模板', '0')"));
    {
        // The block closes this window before the login changes, so the second list comes from a
        // window opened under the new operator.
        auto form = make();
        EXPECT_EQ(form->DataSetReportNavigation.RecordCount(), 3); // the home entry, YS001, YS3230
        EXPECT_EQ(form->DataSetReportNavigation.FieldByName(QStringLiteral("ReportNo")).AsString(), QStringLiteral("YS001"));
    }
    // Login ID 2 is not '12': the report is not listed, and a crafted run of it is refused by the server.
    ASSERT_EQ(dm->Permission->Login(2, seededPassword(2)), LoginAccepted);
    auto form = make();
    QStringList listed;
    for (form->DataSetReportNavigation.First(); !form->DataSetReportNavigation.Eof(); form->DataSetReportNavigation.Next())
        listed << form->DataSetReportNavigation.FieldByName(QStringLiteral("ReportNo")).AsString();
    EXPECT_EQ(listed, (QStringList{"First"}));
    // Opening an unlisted report is not refused by itself; the refusal comes with the run and is
    // left in LastRunError.
    form->OpenReport(QStringLiteral("YS3230"));
    form->Action(QStringLiteral("actQuery"))->Execute();
    EXPECT_TRUE(form->LastRunError.contains(QStringLiteral("没有查看报表YS3230的权限"))) << form->LastRunError.toStdString();
    EXPECT_TRUE(ReportRunningText().isEmpty());
    // After the refusal the next run starts.
    direct(QStringLiteral("UPDATE TAF220 SET ExamineManList = '''2''' WHERE ReportNo = 'YS3230'"));
    // The same window and login run again after the row has changed, so the permission is read at
    // each run and not kept from the opening.
    form->Action(QStringLiteral("actQuery"))->Execute();
    EXPECT_TRUE(form->LastRunError.isEmpty()) << form->LastRunError.toStdString();
    EXPECT_TRUE(form->ReportMade);
}

// Follows one run through the grid: values, column order, title swap, month filter and a dragged
// column. The steps build on each other, and the two field names found at the start stay valid
// throughout because only the labels change.
TEST_P(UserDefinedReportTest, ARunFillsTheItemsUnderTwoTitleRowsWithTheirFigures)
{
    auto form = make();
    runDemo(*form);
    ASSERT_TRUE(form->ReportMade) << form->LastRunError.toStdString();
    EXPECT_TRUE(form->LastCellErrors.empty());
    EXPECT_TRUE(form->pnlClient->isVisible());
    const QString budget = fieldOf(*form, QStringLiteral("2026年01月|预算|本月"));
    const QString actual = fieldOf(*form, QStringLiteral("2026年02月|实际|累计"));
    ASSERT_FALSE(budget.isEmpty());
    ASSERT_FALSE(actual.isEmpty());
    TClientDataSet& grid = form->GridConnect;
    grid.SetRecNo(rowOf(*form, QStringLiteral("RN3112")) + 1);
    // The field holds the plain number 3000; the thousands separator and the two decimals are
    // added for display alone.
    EXPECT_EQ(grid.FieldByName(budget).AsCurrency().toString(), QStringLiteral("3000"));
    EXPECT_EQ(grid.FieldByName(actual).AsCurrency().toString(), QStringLiteral("5900"));
    EXPECT_EQ(grid.FieldByName(budget).DisplayText(), QStringLiteral("3,000.00"));
    // The marks and the names in front and frozen, the keys hidden; the months keep the column order.
    TDBGridColumns& columns = form->ReportList->Columns();
    EXPECT_EQ(columns[0].FieldName(), QStringLiteral("Mark"));
    EXPECT_EQ(columns[1].FieldName(), QStringLiteral("ReportItemName"));
    EXPECT_EQ(form->ReportList->FrozenCols(), 2);
    EXPECT_FALSE(columns.FindColumnByField(QStringLiteral("ReportItemNo"))->Visible());
    QStringList order;
    for (int i = 2; i < 6; ++i) order << columns[i].Field()->DisplayLabel();
    EXPECT_EQ(order, (QStringList{"2026年01月|预算|本月", "2026年01月|实际|本月", "2026年01月|实际|累计", "2026年01月|差额"}));

    // Two swaps give the titles back; the filter lists hold after a swap.
    form->Action(QStringLiteral("ActChangeTiTle"))->Execute();
    EXPECT_EQ(grid.FieldByName(budget).DisplayLabel(), QStringLiteral("预算|本月|2026年01月"));
    EXPECT_EQ(form->YearMonthList, (QStringList{"2026年01月", "2026年02月"}));
    // The second month is unchecked while the titles are swapped and the month stands last in the
    // label. The February column must disappear and the January one stay, so the filter has to
    // find the month at either end of the title.
    form->QYM->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(columns.FindColumnByField(budget)->Visible());
    EXPECT_FALSE(columns.FindColumnByField(actual)->Visible());
    form->Action(QStringLiteral("ActChangeTiTle"))->Execute();
    EXPECT_EQ(grid.FieldByName(budget).DisplayLabel(), QStringLiteral("2026年01月|预算|本月"));

    // A dragged value column goes back when it leaves its upper title's group.
    const int from = columns.FindColumnByField(budget)->Index();
    columns.Move(from, 7);
    // Move only changes the position here, so the handler is called by hand with the old and the
    // new place, as after a drag by the user.
    form->ReportList->OnColumnMoved(from, 7);
    EXPECT_EQ(columns.FindColumnByField(budget)->Index(), from);
}

// Opens reports by three ways in turn, OpenReport, a click in the list and ShowReport. Each must
// replace the number, the name and the condition panel together.
TEST_P(UserDefinedReportTest, AReportChosenInTheListOrShownGetsItsOwnConditionPanelAndName)
{
    direct(QStringLiteral("INSERT INTO TAF220 (ReportNo, ReportName, ReportListKind, ParalExpressionsList, ReportParameList) "
                          "VALUES ('YS3233', '部门费用', '1', 'DNP02', 'SubjectNo,JDOrientation')"));
    auto form = make();
    form->OpenReport(QStringLiteral("YS001"));
    EXPECT_TRUE(form->ConditionGroups.empty()); // ComNo is one every run sets itself
    form->LeftNaviTree->ItemClicked(QStringLiteral("YS3233"));
    EXPECT_EQ(form->ReportNo, QStringLiteral("YS3233"));
    EXPECT_EQ(form->GetCurrentReportName(), QStringLiteral("部门费用"));
    QStringList fields;
    for (const auto& g : form->ConditionGroups) fields << g->FieldName;
    // The groups keep the order of ReportParameList, which is why index 1 is JDOrientation in the
    // checks that follow.
    EXPECT_EQ(fields, (QStringList{"SubjectNo", "JDOrientation"}));
    ASSERT_TRUE(form->ConditionGroups[1]->LabelControl);
    EXPECT_EQ(form->ConditionGroups[1]->LabelControl->geometry(), QRect(300, 2, 80, 23));
    // Going back to a report without parameters of its own must empty the groups; if the old ones
    // stayed, the next run would be offered conditions of another report.
    form->ShowReport(QStringLiteral("YS001"));
    EXPECT_TRUE(form->ConditionGroups.empty());
    EXPECT_EQ(form->GetCurrentReportName(), QStringLiteral("费用预算执行表"));
}

TEST_P(UserDefinedReportTest, TheQueryStripTheNavigationButtonAndTheChooserKeepTheirPlaces)
{
    direct(QStringLiteral("INSERT INTO TAF220 (ReportNo, ReportName, ReportListKind, ParalExpressionsList, ReportParameList) "
                          "VALUES ('YS3233', '部门费用', '1', 'DNP02', 'SubjectNo,JDOrientation')"));
    auto form = make();
    form->OpenReport(QStringLiteral("YS001"));
    // Layout changes are applied through posted events in Qt, so the heights are read after the
    // queue has run.
    QCoreApplication::processEvents();
    // A report without parameters of its own: the strip alone, no tabs, no record marker.
    EXPECT_EQ(form->pcTop->height(), 32);
    EXPECT_FALSE(form->PanelControl->isVisible());
    EXPECT_FALSE(form->pcTop->tabBar()->isVisible());
    EXPECT_FALSE(form->ReportList->verticalHeader()->isVisible());
    // One line of parameters below it; the labels keep their places.
    form->OpenReport(QStringLiteral("YS3233"));
    QCoreApplication::processEvents();
    // One line of parameters adds 30 pixels to the bare strip of 32.
    EXPECT_EQ(form->pcTop->height(), 62);
    EXPECT_TRUE(form->PanelControl->isVisible());
    EXPECT_EQ(form->ConditionGroups[1]->LabelControl->geometry(), QRect(300, 2, 80, 23));

    // Hiding the list moves its button to the report area's lower left corner, and back.
    EXPECT_EQ(form->BtnSetNaviVisible->parentWidget(), form->PanelNaviTitle);
    EXPECT_FALSE(form->RightBtnPnl->isVisible());
    // The button has one instance that changes its parent. Left in the navigation panel it would
    // be hidden along with it, and nothing would remain to bring the list back.
    form->BtnSetNaviVisible->click();
    EXPECT_FALSE(form->PanelReportNavigation->isVisible());
    ASSERT_TRUE(form->RightBtnPnl->isVisible());
    EXPECT_EQ(form->BtnSetNaviVisible->parentWidget(), form->RightBtnPnl);
    EXPECT_EQ(form->BtnSetNaviVisible->text(), QStringLiteral("显示导航"));
    EXPECT_EQ(form->RightBtnPnl->pos(), QPoint(3, form->VQ_2_BaseClientPanel->height() - 43));
    // The place is measured from the lower edge, 43 pixels up, so it has to be worked out again
    // when the window changes its height.
    form->resize(900, 560);
    QCoreApplication::processEvents();
    EXPECT_EQ(form->RightBtnPnl->pos(), QPoint(3, form->VQ_2_BaseClientPanel->height() - 43));
    form->BtnSetNaviVisible->click();
    EXPECT_TRUE(form->PanelReportNavigation->isVisible());
    EXPECT_FALSE(form->RightBtnPnl->isVisible());
    EXPECT_EQ(form->BtnSetNaviVisible->parentWidget(), form->PanelNaviTitle);
    EXPECT_EQ(form->BtnSetNaviVisible->text(), QStringLiteral("隐藏导航"));

    // The chooser's page: its first chosen entry (the date item) is current with its levels.
    TFrameSelectBox& chooser = *form->frmSelectBox;
    for (QListWidget* list : {chooser.lbUnselect, chooser.lbSelected, chooser.clbLevel}) EXPECT_GE(list->minimumHeight(), 65);
    form->pcTop->setCurrentWidget(form->TabSheet2);
    QCoreApplication::processEvents();
    EXPECT_EQ(chooser.lbSelected->currentRow(), 0);
    ASSERT_EQ(chooser.clbLevel->count(), 3);
    EXPECT_EQ(chooser.clbLevel->item(0)->text(), QStringLiteral("月"));
    EXPECT_EQ(chooser.layout()->contentsMargins().top() + chooser.layout()->contentsMargins().bottom(), 10);
}

// The column dialog may rearrange value columns but not the item names. The test moves the names
// out of place, confirms the dialog without changing anything, and expects the visible columns to
// be exactly as they were after the run.
TEST_P(UserDefinedReportTest, TheColumnDialogLeavesTheItemNamesSecondAndTheValueColumnsInOrder)
{
    auto form = make();
    runDemo(*form);
    ASSERT_TRUE(form->ReportMade);
    TDBGridColumns& columns = form->ReportList->Columns();
    QStringList before;
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i].Visible()) before << columns[i].FieldName();
    // Starts as true so that the later check cannot pass unless the dialog code really ran and
    // found the names missing from its list.
    bool offered = true;
    int shown = 0;
    // Stands in for the modal dialog, which would otherwise wait for a user offscreen. It looks at
    // the offered items and answers as if OK had been pressed.
    form->RunColumnDialog = [&](TDialogFilterColumn& dialog) {
        ++shown;
        offered = dialog.SelectItems().Find(QStringLiteral("ReportItemName")) != nullptr;
        return mrOk;
    };
    // The names moved away before the dialog: they come back second.
    columns.Move(columns.FindColumnByField(QStringLiteral("ReportItemName"))->Index(), 5);
    form->Action(QStringLiteral("actViewCol"))->Execute();
    ASSERT_EQ(shown, 1);
    EXPECT_FALSE(offered);
    QStringList after;
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i].Visible()) after << columns[i].FieldName();
    EXPECT_EQ(after, before);
    EXPECT_EQ(columns[1].FieldName(), QStringLiteral("ReportItemName"));
    EXPECT_EQ(form->ReportList->FrozenCols(), 2);
}

TEST_P(UserDefinedReportTest, TheDateItemOffersMonthQuarterAndYearOneAtATime)
{
    auto form = make();
    form->OpenReport(QStringLiteral("YS001"));
    TFrameSelectBox& chooser = *form->frmSelectBox;
    // A newly opened report groups by month: level 0 of the date item gives JQ_1.
    EXPECT_EQ(form->GroupingKeys(), QStringLiteral("JQ_1"));
    ASSERT_GT(chooser.lbSelected->count(), 0);
    chooser.lbSelected->setCurrentRow(0);
    // Selecting the row in code is not a click, so the click handler is called to fill the level
    // list for the date item.
    chooser.lbSelectedClick();
    QCoreApplication::processEvents();
    ASSERT_EQ(chooser.clbLevel->count(), 3);
    EXPECT_EQ(chooser.clbLevel->item(2)->text(), QStringLiteral("年"));
    // A click on 年 while 月 is checked gives up 月, and the chooser takes 年 alone.
    QListWidgetItem* year = chooser.clbLevel->item(2);
    // The press tells the chooser which row the user is on. Qt toggles a check box on release and
    // not on press, so the new state is set separately on the next line.
    QTest::mousePress(chooser.clbLevel->viewport(), Qt::LeftButton, {}, chooser.clbLevel->visualItemRect(year).center());
    year->setCheckState(Qt::Checked);
    // The switch has to happen silently: no message box asks about or refuses the second level. 年
    // is level 2 and so gives JQ_3.
    EXPECT_TRUE(boxes.requests.isEmpty());
    EXPECT_EQ(chooser.clbLevel->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form->GroupingKeys(), QStringLiteral("JQ_3"));
}

TEST_P(UserDefinedReportTest, TheLockRefusesASecondRunAndIsFreeAgainAfterAFailedOne)
{
    auto form = make();
    form->OpenReport(QStringLiteral("YS001"));
    // A non-empty text is the lock itself, and it is also what the refused run shows, after a
    // sentence saying that one report can be queried at a time.
    ReportRunningText() = ReportRunningNotice(QStringLiteral("销售报表"));
    form->Action(QStringLiteral("actQuery"))->Execute();
    EXPECT_FALSE(form->ReportMade);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("系统同一时间只能查询一个报表。销售报表 正在制表，请等待。"));
    ReportRunningText().clear();

    // An engine error (a cycle) is shown, the structure still fills the grid, the lock is free.
    direct(QStringLiteral("UPDATE TAF230 SET ColumnExpressions = 'COL3120+1' WHERE ReportColumnNo = 'COL3123'"));
    direct(QStringLiteral("UPDATE TAF230 SET ColumnExpressions = 'COL3123+1' WHERE ReportColumnNo = 'COL3120'"));
    runDemo(*form);
    EXPECT_FALSE(form->LastRunError.isEmpty());
    EXPECT_TRUE(ReportRunningText().isEmpty());
    EXPECT_GE(rowOf(*form, QStringLiteral("RN3112")), 0);
    // Emptying one of the two expressions is enough to break the cycle; COL3123 still refers to
    // COL3120, which is now free of a formula.
    direct(QStringLiteral("UPDATE TAF230 SET ColumnExpressions = '' WHERE ReportColumnNo = 'COL3120'"));
    runDemo(*form);
    EXPECT_TRUE(form->LastRunError.isEmpty()) << form->LastRunError.toStdString();
    EXPECT_TRUE(form->ReportMade);
}

TEST_P(UserDefinedReportTest, ACellShowsItsFormulaAndARowWithASubReportDrillsIntoIt)
{
    // ParentReport and ParentReportProj tie the new report to row RN3112 of YS001. RN3113 gets
    // none and serves as the counter-example for the drill.
    direct(QStringLiteral("INSERT INTO TAF220 (ReportNo, ReportName, ReportListKind, ParentReport, ParentReportProj) "
                          "VALUES ('YS3232', '办公费明细', '1', 'YS001', 'RN3112')"));
    auto form = make();
    runDemo(*form);
    ASSERT_TRUE(form->ReportMade);
    const QString difference = fieldOf(*form, QStringLiteral("2026年01月|差额"));
    // The difference is a calculated column, so its text begins with 公式: and names its operands by
    // their column titles.
    form->ShowCellFormula(rowOf(*form, QStringLiteral("RN3112")), difference);
    EXPECT_TRUE(form->FormulaText.startsWith(QStringLiteral("公式:"))) << form->FormulaText.toStdString();
    EXPECT_TRUE(form->FormulaText.contains(QStringLiteral("预算|本月"))) << form->FormulaText.toStdString();
    // A hand-entered cell of a row with a sub-report names the sub-report.
    form->ShowCellFormula(rowOf(*form, QStringLiteral("RN3112")), fieldOf(*form, QStringLiteral("2026年01月|预算|本月")));
    EXPECT_EQ(form->MemoExpr->toPlainText(), QStringLiteral("办公费明细"));
    // The name column has no formula, and the memo must be emptied there, or the text of the cell
    // shown before would seem to belong to it.
    form->ShowCellFormula(rowOf(*form, QStringLiteral("RN3112")), QStringLiteral("ReportItemName"));
    EXPECT_TRUE(form->MemoExpr->toPlainText().isEmpty());
    form->Action(QStringLiteral("ActShowExpres"))->Execute();
    EXPECT_TRUE(form->panExpr->isVisible());
    EXPECT_EQ(form->Action(QStringLiteral("ActShowExpres"))->text(), QStringLiteral("隐藏公式"));

    // The drill opens the sub-report's page and runs it over the column's month.
    std::unique_ptr<TUserDefinedReport> opened;
    QString asked;
    // The window asks this hook for a page and then works on the pointer it gets back. Ownership
    // stays with opened, which keeps the page alive for the checks after the drill.
    form->OnOpenReport = [&](const QString& report, int kind) {
        asked = report + u'/' + QString::number(kind);
        opened = make();
        return opened.get();
    };
    form->DrillSubReport(rowOf(*form, QStringLiteral("RN3113")), difference);
    EXPECT_TRUE(asked.isEmpty()); // no sub-report on that row
    // The parent ran over January and February, but the drill starts from a February column, so
    // the sub-report gets 1 to 28 February and not the parent's whole range.
    form->DrillSubReport(rowOf(*form, QStringLiteral("RN3112")), fieldOf(*form, QStringLiteral("2026年02月|差额")));
    EXPECT_EQ(asked, QStringLiteral("YS3232/5"));
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->ReportNo, QStringLiteral("YS3232"));
    EXPECT_EQ(opened->BeginDate, QDate(2026, 2, 1));
    EXPECT_EQ(opened->EndDate, QDate(2026, 2, 28));
}

// The trend needs a finished run and at least one marked row, and each missing condition has its
// own message. The checks go in that order, so the first message appears although no row is marked
// either.
TEST_P(UserDefinedReportTest, TheTrendTakesTheCheckedItemsOverThePeriods)
{
    auto form = make();
    form->OpenReport(QStringLiteral("YS001"));
    form->Action(QStringLiteral("actCheckDirection"))->Execute();
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请制表后再查看趋势！"));
    runDemo(*form);
    form->Action(QStringLiteral("actCheckDirection"))->Execute();
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请勾选需要查看项目后再查看趋势！"));
    ASSERT_TRUE(form->RowMarks);
    TClientDataSet& grid = form->GridConnect;
    grid.SetRecNo(rowOf(*form, QStringLiteral("RN3112")) + 1);
    // Rows are marked by the value of their ID field and not by position, so the grid has to stand
    // on the wanted record before the ID is read.
    form->RowMarks->AddKeyList({grid.FieldByName(QStringLiteral("ID")).AsString()});
    int shown = 0;
    form->RunTrendWindow = [&shown](TForm&) {
        ++shown;
        return 1;
    };
    form->Action(QStringLiteral("actCheckDirection"))->Execute();
    ASSERT_EQ(shown, 1);
    TvqTrendDialog& trend = *form->TrendDialog;
    // Column 0 holds the titles and each further column one period, so index 2 is February. A row
    // title is the item name followed directly by the column title without its month.
    ASSERT_EQ(trend.Matrix.size(), 5u); // the periods, then 办公费 by each of four columns
    EXPECT_EQ(trend.Matrix[0][2].toString(), QStringLiteral("2026年02月"));
    EXPECT_EQ(trend.Matrix[1][0].toString(), QStringLiteral("办公费预算|本月"));
    EXPECT_EQ(trend.Matrix[1][1].toCurrency().toString(), QStringLiteral("3000"));
    EXPECT_EQ(trend.Matrix[1][2].toCurrency().toString(), QStringLiteral("3200"));
}

TEST_P(UserDefinedReportTest, Screenshots)
{
    direct(QStringLiteral("INSERT INTO TAF220 (ReportNo, ReportName, ReportListKind) VALUES ('YS3230', '差旅费分析', '1')"));
    auto form = make();
    form->resize(1180, 640);
    form->OpenReport(QStringLiteral("YS001"));
    form->DateTimePickerFrom->setDate(QDate(2026, 1, 1));
    form->DateTimePickerTo->setDate(QDate(2026, 3, 1));
    form->Action(QStringLiteral("actQuery"))->Execute();
    ASSERT_TRUE(form->ReportMade) << form->LastRunError.toStdString();
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("user-report-run")).isEmpty());
    EXPECT_FALSE(saveScreenshot(form->PanelReportNavigation, QStringLiteral("user-report-navigation")).isEmpty());
    const int row = rowOf(*form, QStringLiteral("RN3113"));
    const QString column = fieldOf(*form, QStringLiteral("2026年02月|差额"));
    ASSERT_FALSE(column.isEmpty());
    // ShowCellFormula takes its cell as arguments, so the grid's current cell is set separately
    // for the picture to mark the cell whose formula is shown.
    form->ReportList->setCurrentIndex(form->ReportList->model()->index(row, form->ReportList->Columns().FindColumnByField(column)->Index()));
    form->ShowCellFormula(row, column);
    form->Action(QStringLiteral("ActShowExpres"))->Execute();
    ASSERT_TRUE(form->panExpr->isVisible());
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("user-report-formula")).isEmpty());
}

// Creates the parameterized tests for both backends; without an instantiation GoogleTest would not
// run any TEST_P above. The plain tests at the top do not depend on it.
ORVIA_BOTH_BACKENDS(UserDefinedReportTest);

} // namespace
