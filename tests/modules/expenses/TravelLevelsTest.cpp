// The travel levels as the claims clerk keeps them: a city or expense level
// needs a name no other level has and is numbered when saved; a deleted city
// level takes its areas and standards along, and an expense level that
// employees hold goes only after the question, with its employees, standards
// and barred bill types, in one transaction.
#include "tests/modules/DemoOperatorFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "modules/expenses/ExpensesModule.h"
#include "modules/expenses/travel/TLevelMembersDlg.h"
#include "modules/expenses/travel/TLevelOverview.h"
#include "modules/expenses/travel/TTAC021ExpressionsDlg.h"
#include "modules/expenses/travel/TTCA021Form.h"
#include "modules/expenses/travel/TravelFormula.h"
#include "modules/expenses/travel/TravelLevelForms.h"
#include "framework/controls/content/TVQNumEdit.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/Action.h"
#include "platform/core/Currency.h"
#include "platform/ui/grid/DBGrid.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QPushButton>
#include <QTest>
#include <QTabWidget>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::expenses;
using namespace orvia::testing;

namespace {

// Plays the claims clerk against the seeded demo data: a test opens a form or builds a dialog on
// the module's connection, works its datasets and actions, then checks both what the form shows
// and what the tables hold. Where an action would open a dialog, the test first puts a lambda into
// RunDialog, which receives that dialog, fills it in and returns the modal result. Message boxes
// are answered from boxes.answers and recorded in boxes.requests. The expected numbers and sums
// come from the seed, so a change there moves them. The SQL helpers read the tables past the
// forms, so a stale grid cannot hide a failed save.
class TravelLevelsTest : public DemoOperatorTest {
protected:
    // The order matters: the base prepares the database, the seed fills it, and the login uses an
    // id that comes from the seed.
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        // A skip or fatal failure inside the base SetUp returns only from the base, so it is asked
        // for again here before db is used.
        if (IsSkipped() || HasFatalFailure()) return;
        registerExpensesModule();
        seed::seedDemo(*db);
        logInAs(seed::seeded::ClaimsOperatorLoginId);
    }
    // The members of a level as "a,b" in their order.
    QString members(const char* table, const char* member, const char* levelField, const char* level)
    {
        // The four arguments are replaced in one pass, so %2 fills both the selected and the
        // ordering column. The level goes into the text as it is and must not contain a quote.
        return rows(QStringLiteral("SELECT %2 FROM %1 WHERE %3 = '%4' ORDER BY %2")
                        .arg(QString::fromLatin1(table), QString::fromLatin1(member), QString::fromLatin1(levelField), QString::fromLatin1(level)))
            .join(u',');
    }
    // Walks the whole dataset and leaves it at its end, so a caller that needs a certain row must
    // Locate it afterwards. Values are trimmed so that padding does not affect a comparison. An
    // empty dataset gives an empty list.
    static QStringList keys(TDataSet& rows, const char* field)
    {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QString::fromLatin1(field)).AsString().trimmed();
        return out;
    }
    // Counts the rows of a table that carry a level's number, so 0 after a delete means nothing
    // there refers to the level any more.
    int of(const char* table, const char* field, const char* level)
    {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '%3'").arg(QString::fromLatin1(table), QString::fromLatin1(field), QString::fromLatin1(level)));
    }
};

TEST_P(TravelLevelsTest, ALevelNeedsAFreeNameIsNumberedWhenSavedAndADeletedCityLevelTakesItsAreasAndStandards)
{
    auto form = opened<TTCA017Form>("TCA017");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("城市级别设置"));
    EXPECT_EQ(form->datasetResult.RecordCount(), 2) << "the demo's levels";

    // The three cases run in turn on the same open form: a name of two blanks counts as not filled
    // in, a name the seed already uses is a duplicate, and a free one is saved.
    const struct {
        const char* name;
        const char* refusal; // the end of the message, "" saved
    } cases[] = {{"  ", "没有填写！"}, {"一类城市", "字段值不允许重复！"}, {"三类城市", ""}};
    for (const auto& c : cases) {
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        // Read before anything is typed, so the value comes from the append itself.
        EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("StartState")).AsBoolean()) << "a new level is in use";
        type(*form, "CityLeveledName", Variant(QString::fromUtf8(c.name)));
        const QString message = post(*form);
        // Only the end of the message is compared, which leaves its beginning free.
        if (*c.refusal) EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.refusal))) << c.name << ": " << message.toStdString();
        else EXPECT_EQ(message, QString()) << c.name;
    }
    EXPECT_FALSE(text(QStringLiteral("SELECT CityLeveledNo FROM TCA017 WHERE CityLeveledName = '三类城市'")).isEmpty()) << "numbered by the program";
    // A level keeps its own name through an edit.
    ASSERT_TRUE(editRow(*form, "CityLeveledNo", "CS02"));
    // Typing the name CS02 already has makes the duplicate check run against the level's own row;
    // it must leave that row out or no level could be saved again unchanged.
    type(*form, "CityLeveledName", Variant(QStringLiteral("二类城市")));
    EXPECT_EQ(post(*form), QString());

    // Makes the zero counts after the delete mean something: without any area or standard at CS01
    // they would hold even if the delete left dependent rows behind.
    ASSERT_GT(of("TCA018", "CityLeveledNo", "CS01") + of("TCA021", "CityLeveledNo", "CS01"), 0);
    EXPECT_EQ(deleteRow(*form, "CityLeveledNo", "CS01"), QString());
    for (const char* table : {"TCA017", "TCA018", "TCA021"}) EXPECT_EQ(of(table, "CityLeveledNo", "CS01"), 0) << table;
    EXPECT_EQ(of("TCA018", "CityLeveledNo", "CS02"), 1) << "another level keeps its areas";
}

// The same delete is tried twice on JB03, first with the question cancelled and then without a
// scripted answer, where it must go through and return no message.
TEST_P(TravelLevelsTest, AnExpenseLevelHeldByEmployeesGoesOnlyAfterTheQuestionWithItsEmployeesStandardsAndBarredTypes)
{
    auto form = opened<TTCA019Form>("TCA019");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->datasetResult.RecordCount(), 3);
    // Cancelled: everything stays.
    deleteRow(*form, "ExpenseLeveledNo", "JB03", {IDCANCEL});
    // Has to be fatal, since first() on an empty list is not allowed.
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("该记录已被其他单据使用，是否删除？"));
    EXPECT_EQ(of("TCA019", "ExpenseLeveledNo", "JB03"), 1);
    // The employee's row is checked besides the level's own, because a cancel that came after the
    // dependent rows were deleted would leave the level without its employee.
    EXPECT_EQ(of("TCA020", "ExpenseLeveledNo", "JB03"), 1);

    EXPECT_EQ(deleteRow(*form, "ExpenseLeveledNo", "JB03"), QString());
    // JB03 has rows in all four tables in the seed, among them one employee and the barred type
    // 01, so each count really falls to 0.
    for (const char* table : {"TCA019", "TCA020", "TCA021", "TCA022"}) EXPECT_EQ(of(table, "ExpenseLeveledNo", "JB03"), 0) << table;
    EXPECT_EQ(of("TCA021", "ExpenseLeveledNo", "JB02"), 2) << "another level keeps its standards";
}

// The three dialogs share one pattern: Candidates holds what may be chosen, Selected what the
// level has, AddMarked and DeleteAll move rows between them, and only SaveAssignments writes to
// the table.
TEST_P(TravelLevelsTest, AChosenAreaOrEmployeeEndsInOneLevelAndTheBarredBillsAreTheChosenTravelTypes)
{
    // T9 is an area in use, directly below 01 and with no area below itself, so it meets the
    // conditions for a candidate and no level holds it yet.
    direct(QStringLiteral("INSERT INTO TAD004 (AdminAreaNo, AdminAreaName, AdminAreaCode, ParentAreaNo, NoPath, StopUseState) VALUES "
                          "('T9', '测试市', 'CSS', '01', '/01/T9/', 1)"));
    TTCA018Dlg areas(dm->DBConn);
    areas.setDataModule(dm.get());
    areas.SetLevel(QStringLiteral("CS02"));
    EXPECT_TRUE(keys(areas.Candidates, "AdminAreaNo").contains(QStringLiteral("T9")));
    EXPECT_FALSE(keys(areas.Candidates, "AdminAreaNo").contains(QStringLiteral("010101"))) << "held by a level";
    EXPECT_FALSE(keys(areas.Candidates, "AdminAreaNo").contains(QStringLiteral("01"))) << "no leaf";
    // The level's present areas are loaded at SetLevel, so the dialog starts from what is stored
    // and a save keeps them unless they are taken out.
    EXPECT_EQ(keys(areas.Selected, "AdminAreaNo"), QStringList{QStringLiteral("010102")});
    // Another level takes the area while the dialog is open: the save still leaves it in one level only.
    direct(QStringLiteral("INSERT INTO TCA018 (AdminAreaNo, CityLeveledNo) VALUES ('T9', 'CS01')"));
    // The area tree narrows the candidates to the areas below the chosen one.
    areas.SelectNode(QStringLiteral("0101"));
    // The path of T9 is /01/T9/, which does not pass through 0101, so that node hides it.
    EXPECT_FALSE(keys(areas.Candidates, "AdminAreaNo").contains(QStringLiteral("T9")));
    // Going back up to 01 brings T9 into the candidates again; under 0101 the Locate that follows
    // would not find it.
    areas.SelectNode(QStringLiteral("01"));
    ASSERT_TRUE(areas.Candidates.Locate(QStringLiteral("AdminAreaNo"), Variant(QStringLiteral("T9"))));
    // No row is marked explicitly, so the row on which Locate stopped is the one moved.
    areas.AddMarked();
    // The one area the level had, 010102, plus T9.
    EXPECT_EQ(areas.LabelSel->text(), QStringLiteral("2"));
    ASSERT_TRUE(areas.SaveAssignments()) << areas.LastMessage.toStdString();
    // The save must take away the row written for CS01 in the meantime; otherwise T9 would come
    // back twice, as CS01 and CS02.
    EXPECT_EQ(rows(QStringLiteral("SELECT CityLeveledNo FROM TCA018 WHERE AdminAreaNo = 'T9'")).join(u','), QStringLiteral("CS02"));
    EXPECT_EQ(members("TCA018", "AdminAreaNo", "CityLeveledNo", "CS02"), QStringLiteral("010102,T9"));
    // None chosen: the level keeps no area.
    areas.DeleteAll();
    // The same dialog saves a second time, so its lists must still be usable after the first save.
    ASSERT_TRUE(areas.SaveAssignments());
    EXPECT_EQ(members("TCA018", "AdminAreaNo", "CityLeveledNo", "CS02"), QString());
    // T9 is not handed back to CS01 when CS02 gives it up: it ends in no level.
    EXPECT_EQ(members("TCA018", "AdminAreaNo", "CityLeveledNo", "CS01"), QStringLiteral("010101")) << "the other level keeps its own";

    // 关联员工 of the middle level: the employees no level holds are offered, never the super user's.
    auto levels = opened<TTCA019Form>("TCA019");
    ASSERT_TRUE(levels);
    ASSERT_TRUE(levels->datasetResult.Locate(QStringLiteral("ExpenseLeveledNo"), Variant(QStringLiteral("JB02"))));
    // Empty when login 1 has no employee; the check in the dialog is then passed over, as there is
    // no number to look for.
    const QString superUser = text(QStringLiteral("SELECT HandlerNo FROM TAQ005 WHERE LoginID = 1"));
    // Runs inside Execute, while the locals it captures are alive. It uses EXPECT and an explicit
    // return because a fatal ASSERT returns void and cannot be used in a lambda that returns int.
    levels->RunDialog = [&](TvqRootForm& dialog) {
        auto* d = qobject_cast<TTCA020Dlg*>(&dialog);
        EXPECT_TRUE(d);
        if (!d) return int(mrCancel);
        const QStringList offered = keys(d->Candidates, "EmpNo");
        EXPECT_FALSE(offered.contains(QStringLiteral("0022"))) << "held by a level";
        if (!superUser.isEmpty()) EXPECT_FALSE(offered.contains(superUser));
        EXPECT_TRUE(offered.contains(QStringLiteral("0015")));
        // Needed although 0015 was just found in the list: keys() left the dataset at its end, and
        // AddMarked works from the current row.
        EXPECT_TRUE(d->Candidates.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("0015"))));
        d->AddMarked();
        return d->SaveAssignments() ? int(mrOk) : int(mrCancel);
    };
    ASSERT_TRUE(levels->Action(QStringLiteral("actRelation"))->Execute());
    // 0003 was already at the level and stays beside the employee just added.
    EXPECT_EQ(members("TCA020", "EmpNo", "ExpenseLeveledNo", "JB02"), QStringLiteral("0003,0015"));

    // The barred bill types: only the travel subject's types, those chosen and no others.
    TTAC001UnExpenseBillForm barred(dm->DBConn);
    barred.setDataModule(dm.get());
    barred.SetLevel(QStringLiteral("JB02"));
    // These are the bill types of subject FY0102, the travel subject of the seed. Type 01, which
    // JB03 bars, is not offered here and yet stays stored for JB03.
    EXPECT_EQ(keys(barred.Candidates, "BillTypeNo"), (QStringList{"03", "04", "05"}));
    ASSERT_TRUE(barred.Candidates.Locate(QStringLiteral("BillTypeNo"), Variant(QStringLiteral("04"))));
    barred.AddMarked();
    ASSERT_TRUE(barred.SaveAssignments());
    EXPECT_EQ(members("TCA022", "BillNo", "ExpenseLeveledNo", "JB02"), QStringLiteral("04"));
    EXPECT_EQ(members("TCA022", "BillNo", "ExpenseLeveledNo", "JB03"), QStringLiteral("01")) << "another level's stay";
}

// Amounts are edited in datasetResult1 and shown in datasetResult0, with a column per city level
// in use named F plus its number, such as FCS01. Saving must write just the columns shown and
// reload the display.
TEST_P(TravelLevelsTest, TheStandardsGridWritesTheLevelsInUseAndTheStoppedLevelsStandardsStay)
{
    // The second city level is stopped: its column is not shown, its standard is kept.
    direct(QStringLiteral("UPDATE TCA017 SET StartState = 0 WHERE CityLeveledNo = 'CS02'"));
    // Opened after CS02 was stopped, so the columns are built without it. A later change to the
    // levels needs ReloadLevels before the form shows it.
    auto form = opened<TTCA021Form>("TCA021");
    ASSERT_TRUE(form);
    ASSERT_EQ(form->TreeView->topLevelItemCount(), 2) << "the travel subject's fares and lodging";
    form->SelectBillType(QStringLiteral("04"));
    // Marked unfinished although the three amounts in the visible column are all there. Of the
    // pairs with the stopped CS02, only the one with JB03 has a standard.
    EXPECT_EQ(form->TreeView->currentItem()->text(0), QStringLiteral("住宿票(未完成)"));
    // Gives one entry per expense level, its number followed by the amounts from column 2 on, one
    // for each city level shown. An amount without decimals and a null as a dash make entries such
    // as "JB01 600" or "JB01 -".
    const auto grid = [](TDataSet& rows) {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            QString line = rows.FieldByName(QStringLiteral("ExpenseLeveledNo")).AsString();
            for (int i = 2; i < rows.FieldCount(); ++i)
                line += u' ' + (rows.Fields(i).IsNull() ? QStringLiteral("-") : QString::number(rows.Fields(i).AsCurrency().toDouble(), 'f', 0));
            out << line;
        }
        return out.join(u',');
    };
    EXPECT_EQ(grid(form->datasetResult0), QStringLiteral("JB01 600,JB02 450,JB03 300"));
    form->RunDialog = [&](TvqRootForm&) {
        TDataSet& rows = form->datasetResult1;
        // A zero takes the standard away, while 480 replaces the stored 450. JB03 is left alone to
        // show that an untouched row keeps its 300.
        for (const auto& [level, sum] : {std::pair{"JB01", "0"}, {"JB02", "480"}}) {
            EXPECT_TRUE(rows.Locate(QStringLiteral("ExpenseLeveledNo"), Variant(QString::fromLatin1(level))));
            type(rows, "FCS01", Variant(*Currency::parse(QString::fromLatin1(sum))));
            rows.Post();
        }
        return int(mrOk);
    };
    ASSERT_TRUE(form->Actions->findAction(QStringLiteral("ActStandardSum"))->Execute());
    EXPECT_EQ(form->LastMessage, QString());
    // The cast drops the decimals so that the text is the same on both backends. JB01 is gone
    // because of its zero, and the 220 of JB03 for the stopped CS02 is still there although the
    // dialog had no column for it.
    EXPECT_EQ(rows(QStringLiteral("SELECT ExpenseLeveledNo, CityLeveledNo, CAST(StandardSum AS INTEGER) FROM TCA021 WHERE BillNo = '04' "
                                  "ORDER BY ExpenseLeveledNo, CityLeveledNo"))
                  .join(u','),
              QStringLiteral("JB02 | CS01 | 480,JB03 | CS01 | 300,JB03 | CS02 | 220"));
    EXPECT_EQ(form->GetSelectedBillType(), QStringLiteral("04")) << "the bill type stays chosen";
    // The display is reloaded after the save: the zero typed for JB01 reads as no amount rather
    // than as 0.
    EXPECT_EQ(grid(form->datasetResult0), QStringLiteral("JB01 -,JB02 480,JB03 300"));

    // Every pair of levels with its standard: the bill type is complete.
    direct(QStringLiteral("UPDATE TCA017 SET StartState = 1 WHERE CityLeveledNo = 'CS02'"));
    // The level was switched on by SQL behind the form's back, so the form has to be told to build
    // its columns again before FCS02 can be typed into.
    form->ReloadLevels();
    form->RunDialog = [&](TvqRootForm&) {
        TDataSet& rows = form->datasetResult1;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            for (const char* city : {"FCS01", "FCS02"}) type(rows, city, Variant(Currency::fromInt(100)));
            rows.Post();
        }
        return int(mrOk);
    };
    ASSERT_TRUE(form->Actions->findAction(QStringLiteral("ActStandardSum"))->Execute());
    EXPECT_EQ(form->TreeView->currentItem()->text(0), QStringLiteral("住宿票"));
    // Three expense levels times two city levels make 6 pairs, each with a sum of 100.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCA021 WHERE BillNo = '04' AND StandardSum = 100")), 6);
}

// Two dialogs are nested here: the edit dialog is open with an unposted amount when the level list
// is opened from it, and the new level changes the columns of the very dataset being edited.
TEST_P(TravelLevelsTest, AmountsTypedInTheEditDialogSurviveACityLevelAddedFromItAndAreSavedWithTheNewColumn)
{
    auto bench = opened<TTCA021Form>("TCA021");
    ASSERT_TRUE(bench);
    bench->SelectBillType(QStringLiteral("04"));
    QString added;
    bench->RunDialog = [&](TvqRootForm& dialog) {
        // The same lambda serves both dialogs, since the action run from inside the edit dialog
        // calls RunDialog again. The cast tells them apart, and without this early return the
        // inner call would open the level list once more.
        if (auto* levels = qobject_cast<TTCA017Form*>(&dialog)) {
            EXPECT_TRUE(levels->Action(QStringLiteral("actAppend"))->Execute());
            type(*levels, "CityLeveledName", Variant(QStringLiteral("三类城市")));
            EXPECT_EQ(post(*levels), QString());
            return int(mrOk);
        }
        TDataSet& rows = bench->datasetResult1;
        EXPECT_TRUE(rows.Locate(QStringLiteral("ExpenseLeveledNo"), Variant(QStringLiteral("JB01"))));
        type(rows, "FCS01", Variant(Currency::fromInt(777)));
        // Not posted: the level list is opened from the dialog's "设置" with the edit pending.
        EXPECT_TRUE(bench->Actions->findAction(QStringLiteral("ActSetCityLeveled_1"))->Execute());
        // The number is assigned by the program, so it is read back here, where the new column's
        // name depends on it.
        added = text(QStringLiteral("SELECT CityLeveledNo FROM TCA017 WHERE CityLeveledName = '三类城市'"));
        EXPECT_TRUE(rows.FindField(u'F' + added)) << "the new level's column";
        // The row is looked up again because adding the column may have moved the dataset from
        // JB01.
        EXPECT_TRUE(rows.Locate(QStringLiteral("ExpenseLeveledNo"), Variant(QStringLiteral("JB01"))));
        EXPECT_EQ(rows.FieldByName(QStringLiteral("FCS01")).AsCurrency(), Currency::fromInt(777)) << "the typed amount stays";
        EXPECT_TRUE(rows.Locate(QStringLiteral("ExpenseLeveledNo"), Variant(QStringLiteral("JB02"))));
        EXPECT_EQ(rows.FieldByName(QStringLiteral("FCS01")).AsCurrency(), Currency::fromInt(450)) << "the stored one too";
        type(rows, (u'F' + added).toLatin1().constData(), Variant(Currency::fromInt(90)));
        rows.Post();
        return int(mrOk);
    };
    ASSERT_TRUE(bench->Actions->findAction(QStringLiteral("ActStandardSum"))->Execute());
    // Still empty if the lambda never got as far as reading the number, in which case the query
    // that follows would prove nothing.
    ASSERT_FALSE(added.isEmpty());
    // Picks out the typed 777 and whatever is stored for the new level. JB03 got no amount there,
    // so no row of its own may appear.
    EXPECT_EQ(rows(QStringLiteral("SELECT ExpenseLeveledNo, CityLeveledNo, CAST(StandardSum AS INTEGER) FROM TCA021 WHERE BillNo = '04' "
                                  "AND (ExpenseLeveledNo = 'JB01' OR CityLeveledNo = '%1') ORDER BY ExpenseLeveledNo")
                       .arg(added))
                  .join(u','),
              QStringLiteral("JB01 | CS01 | 777,JB02 | %1 | 90").arg(added));
}

TEST_P(TravelLevelsTest, TheWorkbenchsToolStripDropsDownTheHelpAndClosesIt)
{
    auto bench = opened<TTCA021Form>("TCA021");
    ASSERT_TRUE(bench);
    ASSERT_TRUE(bench->HelpButton->isVisible());
    EXPECT_EQ(bench->HelpButton->popupMode(), QToolButton::InstantPopup);
    QStringList helps;
    // The entries are read from the menu without opening it, so their order and wording are
    // checked with no popup on the screen.
    for (QAction* a : bench->HelpButton->menu()->actions()) helps << a->text();
    EXPECT_EQ(helps, (QStringList{"帮助", "字段说明", "操作说明", "用途说明", "进入视频中心"}));
    // Clicks the real button by its object name, so the test covers the connection from the button
    // to the form's closing.
    bench->findChild<QPushButton*>(QStringLiteral("CloseButton"))->click();
    EXPECT_FALSE(bench->isVisible());
}

// The workbench and each of its member tabs have a RunDialog of their own, so a lambda set on one
// does not answer the dialogs opened by another.
TEST_P(TravelLevelsTest, TheWorkbenchsTabsFollowALevelListSavedFromItAndTheCityTabSetsTheAreasOfTheChosenLevel)
{
    auto bench = opened<TTCA021Form>("TCA021");
    ASSERT_TRUE(bench);
    ASSERT_TRUE(bench->CityLevels);
    bench->PageControl1->setCurrentWidget(bench->CityLevels);
    EXPECT_EQ(bench->CityLevels->Tree->topLevelItemCount(), 2);
    // The city level list, opened from the workbench, saves a new level: the standards get its column, the tab its node.
    bench->PageControl1->setCurrentIndex(0);
    bench->RunDialog = [&](TvqRootForm& dialog) {
        auto* levels = qobject_cast<TTCA017Form*>(&dialog);
        EXPECT_TRUE(levels);
        if (!levels) return int(mrCancel);
        EXPECT_TRUE(levels->Action(QStringLiteral("actAppend"))->Execute());
        type(*levels, "CityLeveledName", Variant(QStringLiteral("三类城市")));
        EXPECT_EQ(post(*levels), QString());
        return int(mrOk);
    };
    ASSERT_TRUE(bench->Actions->findAction(QStringLiteral("ActSetCityLeveled_1"))->Execute());
    const QString added = text(QStringLiteral("SELECT CityLeveledNo FROM TCA017 WHERE CityLeveledName = '三类城市'"));
    ASSERT_FALSE(added.isEmpty());
    EXPECT_TRUE(bench->datasetResult0.FindField(u'F' + added)) << "the standards grid has the new level's column";
    // The tab is not on the screen when the level is saved, so its tree keeps the two old nodes
    // until the tab is shown; the standards grid is brought up to date at once.
    EXPECT_EQ(bench->CityLevels->Tree->topLevelItemCount(), 2) << "the hidden tab waits";
    bench->PageControl1->setCurrentWidget(bench->CityLevels);
    EXPECT_EQ(bench->CityLevels->Tree->topLevelItemCount(), 3);

    // No level chosen: the areas are not set; the chosen level's dialog saves its areas and the tab shows them.
    bench->CityLevels->EditMembers();
    // Without a chosen level no dialog opens, and the reason is left in LastMessage.
    EXPECT_EQ(bench->CityLevels->LastMessage, QStringLiteral("请先选择城市级别。"));
    bench->CityLevels->SelectLevel(added);
    EXPECT_EQ(bench->CityLevels->Members.RecordCount(), 0);
    bench->CityLevels->RunDialog = [&](TvqRootForm& dialog) {
        auto* d = qobject_cast<TTCA018Dlg*>(&dialog);
        EXPECT_TRUE(d);
        if (!d) return int(mrCancel);
        EXPECT_EQ(d->Level(), added);
        EXPECT_TRUE(d->Selected.IsEmpty());
        EXPECT_TRUE(d->Candidates.Locate(QStringLiteral("AdminAreaNo"), Variant(QStringLiteral("010101"))) == false) << "held by a level";
        d->AddAll();
        return d->SaveAssignments() ? int(mrOk) : int(mrCancel);
    };
    // Counts the free areas straight from the tables: in use, with no area below them and held by
    // no level. It must run before EditMembers, whose save gives those areas to the new level and
    // would bring the count to 0.
    const int free = count(QStringLiteral("SELECT COUNT(*) FROM TAD004 A WHERE A.StopUseState = 1 AND NOT EXISTS (SELECT 1 FROM TAD004 C "
                                           "WHERE C.ParentAreaNo = A.AdminAreaNo) AND NOT EXISTS (SELECT 1 FROM TCA018 L WHERE L.AdminAreaNo = A.AdminAreaNo)"));
    // With no free area, the checks after the save would hold even if AddAll had done nothing.
    ASSERT_GT(free, 0);
    bench->CityLevels->EditMembers();
    EXPECT_EQ(bench->CityLevels->Members.RecordCount(), free);
    EXPECT_EQ(of("TCA018", "CityLeveledNo", added.toLatin1().constData()), free);

    // 不受控人员: the list starts with those held to no standard; the choice replaces them.
    ASSERT_TRUE(bench->ExemptEmployees);
    bench->PageControl1->setCurrentWidget(bench->ExemptEmployees);
    EXPECT_EQ(bench->ExemptEmployees->Members.RecordCount(), 1);
    const QString superUser = text(QStringLiteral("SELECT HandlerNo FROM TAQ005 WHERE LoginID = 1"));
    bench->ExemptEmployees->RunDialog = [&](TvqRootForm& dialog) {
        auto* d = qobject_cast<TTCA023Dlg*>(&dialog);
        EXPECT_TRUE(d);
        if (!d) return int(mrCancel);
        // Opens with the stored list, here only 0005. DeleteAll then clears it, so the save has to
        // remove 0005 as well as add 0015.
        EXPECT_EQ(keys(d->Selected, "EmpNo"), QStringList{QStringLiteral("0005")});
        if (!superUser.isEmpty()) EXPECT_FALSE(keys(d->Candidates, "EmpNo").contains(superUser));
        d->DeleteAll();
        EXPECT_TRUE(d->Candidates.Locate(QStringLiteral("EmpNo"), Variant(QStringLiteral("0015"))));
        d->AddMarked();
        return d->SaveAssignments() ? int(mrOk) : int(mrCancel);
    };
    bench->ExemptEmployees->EditMembers();
    EXPECT_EQ(rows(QStringLiteral("SELECT EmpNo FROM TCA023")).join(u','), QStringLiteral("0015"));
    EXPECT_EQ(keys(bench->ExemptEmployees->Members, "EmpNo"), QStringList{QStringLiteral("0015")});
}

// A bill type's mark decides where it appears: types held to the standards are in the tree, while
// a formula can be set only for one computed automatically. The test changes formulas first and
// then the marks, since a changed mark clears the formula.
TEST_P(TravelLevelsTest, TheBillSettingsMarkWhichTypesHaveStandardsAndTheAutomaticTypeKeepsItsTravelDayFormula)
{
    auto bench = opened<TTCA021Form>("TCA021");
    ASSERT_TRUE(bench);
    EXPECT_EQ(bench->PageControl1->tabText(0), QStringLiteral("票据设置"));
    EXPECT_EQ(bench->PageControl1->tabText(bench->PageControl1->currentIndex()), QStringLiteral("差旅标准")) << "shown first";
    // The list: the travel subject's types with their marks, the formula as it reads.
    const auto listed = [&] {
        QStringList out;
        TDataSet& rows = bench->DataSetViewContlBill;
        for (rows.First(); !rows.Eof(); rows.Next())
            out << rows.FieldByName(QStringLiteral("BillTypeNo")).AsString().trimmed() + u' ' + rows.FieldByName(QStringLiteral("ContlMarkNm")).AsString() +
                       u' ' + rows.FieldByName(QStringLiteral("CalcExpressions")).DisplayText();
        return out.join(u',');
    };
    EXPECT_EQ(listed(), QStringLiteral("03 标准控制 ,04 标准控制 ,05 自动计算 (总天数+1天)*100.00"));
    // The bill type's number is kept in the user data of the node, apart from its caption, which
    // can change when the standards become complete.
    const auto tree = [&] {
        QStringList out;
        for (int i = 0; i < bench->TreeView->topLevelItemCount(); ++i) out << bench->TreeView->topLevelItem(i)->data(0, Qt::UserRole).toString();
        return out.join(u',');
    };
    EXPECT_EQ(tree(), QStringLiteral("03,04")) << "only the types held to the standards";

    // A formula only for a type computed automatically.
    TAction* formula = bench->Actions->findAction(QStringLiteral("ActCalcExpressions"));
    ASSERT_TRUE(bench->DataSetViewContlBill.Locate(QStringLiteral("BillTypeNo"), Variant(QStringLiteral("03"))));
    ASSERT_TRUE(formula->Execute());
    EXPECT_EQ(bench->LastMessage, QStringLiteral("非自动计算标识的票据不能设置公式！"));
    // COALESCE lets a null and an empty formula count alike, so the check says only that none was
    // stored.
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(CalcExpressions, '') FROM TAC007 WHERE BillTypeNo = '03'")), QString());

    // Typed into the dialog, stored, read back into its edits and shown.
    const struct {
        const char *days, *amount, *stored, *shown;
    } cases[] = {{"-1", "100", "(TOTALDAY+(-1))*100", "(总天数+(-1)天)*100.00"},
                 {"2", "1234.5", "(TOTALDAY+2)*1234.5", "(总天数+2天)*1,234.50"},
                 {"", "", "(TOTALDAY+0)*0", "(总天数+0天)*0.00"}};
    // The formula the dialog must show when it opens: first the seed's, then the one stored by the
    // previous case, so each case also checks that the last one is read back.
    QString before = QStringLiteral("(TOTALDAY+1)*100");
    for (const auto& c : cases) {
        ASSERT_TRUE(bench->DataSetViewContlBill.Locate(QStringLiteral("BillTypeNo"), Variant(QStringLiteral("05"))));
        bench->RunDialog = [&](TvqRootForm& dialog) {
            auto* d = qobject_cast<TTAC021ExpressionsDlg*>(&dialog);
            EXPECT_TRUE(d);
            if (!d) return int(mrCancel);
            const TravelFormulaParts kept = SplitTravelFormula(before);
            EXPECT_EQ(d->VQNumEdit2->text(), kept.correction) << c.stored;
            EXPECT_EQ(d->VQNumEdit3->text(), kept.amount) << c.stored;
            // The edits are cleared first, as they open with the old values, and then typed into
            // key by key so that their own input handling takes part.
            for (auto [edit, typed] : {std::pair{d->VQNumEdit2, c.days}, {d->VQNumEdit3, c.amount}}) {
                edit->clear();
                QTest::keyClicks(edit, QString::fromLatin1(typed));
            }
            d->BitBtn1->click();
            return d->ModalResult();
        };
        // The message from the attempt on type 03 is still there and would otherwise be taken for
        // a refusal of this case.
        bench->LastMessage.clear();
        ASSERT_TRUE(formula->Execute());
        EXPECT_EQ(bench->LastMessage, QString());
        EXPECT_EQ(text(QStringLiteral("SELECT CalcExpressions FROM TAC007 WHERE BillTypeNo = '05'")), QString::fromLatin1(c.stored));
        EXPECT_EQ(FormatTravelFormula(QString::fromLatin1(c.stored)), QString::fromUtf8(c.shown));
        EXPECT_EQ(bench->DataSetViewContlBill.FieldByName(QStringLiteral("BillTypeNo")).AsString().trimmed(), QStringLiteral("05")) << "the row stays";
        before = QString::fromLatin1(c.stored);
    }

    // The marks: lodging is no longer controlled, the receipts held to the standards lose their formula.
    bench->RunDialog = [&](TvqRootForm&) {
        TDataSet& rows = bench->DataSetContlBill;
        // Mark 1 makes lodging 不受控 and mark 2 makes 05 标准控制, as the list shows afterwards.
        for (const auto& [billType, mark] : {std::pair{"04", "1"}, {"05", "2"}}) {
            EXPECT_TRUE(rows.Locate(QStringLiteral("BillTypeNo"), Variant(QString::fromLatin1(billType))));
            ModuleFormsTest::type(rows, "ContlMark", Variant(QString::fromLatin1(mark)));
            rows.Post();
        }
        return int(mrOk);
    };
    // The count before the action lets the test see that no box was added, whatever was shown
    // earlier.
    const auto shown = boxes.requests.size();
    ASSERT_TRUE(bench->Actions->findAction(QStringLiteral("ActContlMark"))->Execute());
    EXPECT_EQ(boxes.requests.size(), shown) << "no refusal: " << lastBox().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT BillTypeNo, ContlMark, COALESCE(CalcExpressions, '-') FROM TAC007 WHERE ChargeSubjectNo = 'FY0102' "
                                  "ORDER BY BillTypeNo"))
                  .join(u','),
              QStringLiteral("03 | 2 | -,04 | 1 | -,05 | 2 | -"));
    EXPECT_EQ(tree(), QStringLiteral("03,05"));
    bench->SelectBillType(QStringLiteral("05"));
    // The type has just come under the standards, and its caption says that amounts are still to
    // be entered.
    EXPECT_EQ(bench->TreeView->currentItem()->text(0), QStringLiteral("收据(未完成)"));
    EXPECT_EQ(listed(), QStringLiteral("03 标准控制 ,04 不受控 ,05 标准控制 "));
}

TEST_P(TravelLevelsTest, TravelManagementIsSwitchedOffAfterTheQuestionAndOnWithOneChosenSubject)
{
    auto bench = opened<TTCA021Form>("TCA021");
    ASSERT_TRUE(bench);
    // One button serves both directions by changing its action, so the action's name tells whether
    // travel management counts as on. With no action set the result is empty.
    const auto offered = [&] { return bench->BtnTravelSubject->action() ? bench->BtnTravelSubject->action()->objectName() : QString(); };
    const auto travel = [&] { return rows(QStringLiteral("SELECT ChargeSubjectNo FROM TAC001 WHERE TravelMark = 1 ORDER BY ChargeSubjectNo")).join(u','); };
    EXPECT_EQ(offered(), QStringLiteral("ActStopTravel"));
    // Cancelled: travel stays on; confirmed: no subject is the travel subject and no bill type has standards.
    boxes.answers = {IDCANCEL};
    ASSERT_TRUE(bench->Actions->findAction(QStringLiteral("ActStopTravel"))->Execute());
    EXPECT_EQ(lastBox(), QStringLiteral("你确定要停用差旅管理吗？"));
    EXPECT_EQ(travel(), QStringLiteral("FY0102"));
    // The answers are set anew for the second run, so that it does not depend on whatever the
    // first one left in the list.
    boxes.answers = {IDOK};
    ASSERT_TRUE(bench->Actions->findAction(QStringLiteral("ActStopTravel"))->Execute());
    EXPECT_EQ(travel(), QString());
    EXPECT_EQ(bench->TreeView->topLevelItemCount(), 0);
    EXPECT_EQ(offered(), QStringLiteral("ActTravelSubject"));
    // Two subjects marked from outside: switching on leaves the chosen one alone; none chosen is refused.
    direct(QStringLiteral("UPDATE TAC001 SET TravelMark = 1 WHERE ChargeSubjectNo IN ('FY0102', 'FY0103')"));
    // The marks were changed by SQL, so the button has to be refreshed by hand. With two subjects
    // marked, switching on is still what it offers.
    bench->UpdateTravelButton();
    EXPECT_EQ(offered(), QStringLiteral("ActTravelSubject"));
    bench->RunDialog = [&](TvqRootForm& dialog) {
        auto* subject = dialog.findChild<TvqLookUpComboBox2*>(QStringLiteral("CBoxTravelSubject"));
        EXPECT_TRUE(subject);
        if (!subject) return int(mrCancel);
        EXPECT_EQ(subject->Value(), QStringLiteral("FY0102")) << "the current one first";
        auto* yes = dialog.findChild<QPushButton*>(QStringLiteral("btnYes"));
        // The first click, with nothing chosen, must leave a message and keep the dialog usable.
        // The second, with FY0102 set, supplies the result the lambda returns.
        subject->SetValue(QString());
        yes->click();
        EXPECT_EQ(bench->LastMessage, QStringLiteral("请选择差旅科目。"));
        subject->SetValue(QStringLiteral("FY0102"));
        yes->click();
        return dialog.ModalResult();
    };
    ASSERT_TRUE(bench->Actions->findAction(QStringLiteral("ActTravelSubject"))->Execute());
    // The mark set on FY0103 from outside has to be gone: switching on clears the other subjects
    // as well as marking the chosen one.
    EXPECT_EQ(travel(), QStringLiteral("FY0102"));
    EXPECT_EQ(offered(), QStringLiteral("ActStopTravel"));
    EXPECT_EQ(bench->TreeView->topLevelItemCount(), 2);
}

} // namespace

// TEST_P bodies run only once the suite is given its parameters, so without this line none of the
// tests above would be run.
ORVIA_BOTH_BACKENDS(TravelLevelsTest);
