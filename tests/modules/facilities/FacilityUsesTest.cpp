// Facilities lent to staff as their keepers register it: a use bill takes
// its numbers, an edit moves them and a removed row frees its own, a return
// frees only what the bill lent, and the counts of every facility stay those
// of its numbers and uses after each step. Of two clients lending one
// number one succeeds and the other is told, with nothing written. The kinds
// keep their short names and names apart and their use numbers while a
// facility has several; classes keep their place in the tree.
#include "tests/modules/ModuleFormsFixture.h"

#include "modules/facilities/FacilitiesModule.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/facilities/import/TTDG003ImportFrm.h"
#include "modules/facilities/kinds/TKindClsFrm.h"
#include "modules/facilities/kinds/TTDG001Form.h"
#include "modules/facilities/registration/TTDG008Form.h"
#include "modules/facilities/registration/TTDG008_1Form.h"
#include "modules/facilities/desk/TTDG003Form.h"
#include "modules/facilities/uses/TTDG003_10Form.h"
#include "modules/facilities/uses/TTDG007Form.h"
#include "modules/facilities/uses/TUsePickers.h"
#include "modules/facilities/uses/TUsedNoInfoForm.h"

#include "framework/forms/sheet/GridExport.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/ui/Edits.h"
#include "platform/sheet/TXlsxWriter.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <QApplication>
#include <QStyleOptionViewItem>
#include <QStyle>
#include <QTest>

#include <functional>
#include <tuple>

using namespace orvia;
using namespace orvia::modules::facilities;
using namespace orvia::testing;

namespace {

// Works the facility forms over a small data set and reads the tables back after each save, so a
// form's answer and its stored effect are both checked. The set holds two kinds: K1 with use
// numbers, whose facility F1 has three, and K2 without, whose facility F2 still has one row behind
// it. A typical case fills a bill with lend, saves it with post and compares lent(), which also
// rechecks the stored counts on each call. Dialogs, pickers and child forms are driven through
// callbacks that must be set before the action that opens them. Two further fixtures reuse this
// data for registration bills and for sheet imports.
class FacilityUsesTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        // GoogleTest does not leave this function when the base SetUp skips or fails fatally, so
        // the inserts below have to be held back explicitly.
        if (IsSkipped() || HasFatalFailure()) return;
        registerFacilitiesModule();
        // Keys that the forms hand out for these tables then start at 1001, clear of the literal
        // K1, F1 and U11 below. Several cases name 1001, 1002 and 1004 outright and depend on this
        // start.
        numberAbove({"TDG001", "TDG003", "TDG005"});
        // Each employee has two identifiers: EmpNo (E1), which the use rows store, and GH (G01),
        // which lists, histories and import sheets show. Expectations switch between the two
        // according to whether they read a table or a form.
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, GH, StopUseState) VALUES ('E1', 'ZY', '张一', 'G01', 1), "
                              "('E2', 'LE', '李二', 'G02', 1)"));
        direct(QStringLiteral("INSERT INTO TDG001 (EstablishmentKindNo, EstablishmentKindCode, EstablishmentKindName, StartState, ListSn, "
                              "IfStartUsedNo) VALUES ('K1', 'HYS', '会议室', 1, 1, 1), ('K2', 'SB', '设备', 1, 2, 0)"));
        // Both paths begin and end with a slash and include the class itself. A sub-class appends
        // its own part, so a child of C1 has a number path that starts with /C1/.
        direct(QStringLiteral("INSERT INTO TDG002 (EstablishmentKindNo, EstablishmentClsNo, EstablishmentClsCode, EstablishmentClsName, ParentClsNo, "
                              "NoPath, NamePath, StartState, ListSn) VALUES ('K1', 'C1', 'DHY', '大会议室', NULL, '/C1/', '/大会议室/', 1, 1)"));
        // TotalNum matches the use numbers inserted next, 3 and 1, because the counts are stored
        // and not computed on reading. Neither facility is linked to a class in TDG004: they stand
        // directly at their kinds, and cases that need F1 under C1 insert the link themselves.
        direct(QStringLiteral("INSERT INTO TDG003 (BlKindNo, BlNo, EstablishmentKindNo, EstablishmentNo, EstablishmentName, StartState, TotalNum, "
                              "UsedNum, StopUseNum, ListSn) VALUES ('TDG008', 'SS1', 'K1', 'F1', '一号会议室', 1, 3, 0, 0, 1), "
                              "('TDG008', 'SS1', 'K2', 'F2', '投影仪', 1, 1, 0, 0, 2)"));
        // U21 has no name of its own, as F2's kind uses no numbers. Messages and lists then show
        // the facility alone, "投影仪", where a seat shows as "一号会议室/1号位".
        direct(QStringLiteral("INSERT INTO TDG005 (EstablishmentNo, UsedNoNo, UsedNoName, StartState, ListSn, UsedStateNo) VALUES "
                              "('F1', 'U11', '1号位', 1, 1, 0), ('F1', 'U12', '2号位', 1, 2, 0), ('F1', 'U13', '3号位', 1, 3, 0), "
                              "('F2', 'U21', '', 1, 1, 0)"));
    }
    std::unique_ptr<TTDG007Form> open()
    {
        auto form = make<TTDG007Form>(1000, 600);
        // The condition holds for every row, so the list is opened without a filter and bills
        // saved later can be located in it.
        form->RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
        return form;
    }
    static void lend(TTDG007Form& form, std::initializer_list<std::pair<const char*, const char*>> rows)
    {
        // Leaves the bill typed but unsaved, so that the caller decides when to post and what
        // answer to expect. If the form cannot append, the assertion ends only this helper and the
        // caller goes on.
        ASSERT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        for (const auto& [who, number] : rows) {
            form.datasetDetail.Append();
            type(form.datasetDetail, "UsedManNo", QString::fromLatin1(who));
            type(form.datasetDetail, "UsedNoNo", QString::fromLatin1(number));
            form.datasetDetail.Post();
        }
    }
    // Each facility's lent count, checked against its numbers and the uses in use; and the lent numbers.
    QStringList lent()
    {
        // Lists the facilities whose stored count differs from either of two live counts: numbers
        // in state 1, and uses in state 1. With one seat of F1 lent all three are 1 and nothing is
        // listed; a return that freed the number but left UsedNum at 1 would list F1.
        EXPECT_EQ(rows(QStringLiteral("SELECT F.EstablishmentNo FROM TDG003 F WHERE F.UsedNum <> (SELECT COUNT(*) FROM TDG005 U WHERE "
                                      "U.EstablishmentNo = F.EstablishmentNo AND U.UsedStateNo = 1) OR F.UsedNum <> (SELECT COUNT(*) FROM TDG006 R "
                                      "INNER JOIN TDG005 U ON U.UsedNoNo = R.UsedNoNo WHERE U.EstablishmentNo = F.EstablishmentNo AND R.UsedState = 1)")),
                  QStringList())
            << "the counts follow the numbers and the uses";
        // The use's state is tested in the join and not in the WHERE clause. A number marked as
        // lent without a running use therefore still appears, with no user, and closed uses of a
        // number lent again add no second line.
        return rows(QStringLiteral("SELECT U.UsedNoNo, R.UsedManNo FROM TDG005 U LEFT OUTER JOIN TDG006 R ON R.UsedNoNo = U.UsedNoNo AND "
                                   "R.UsedState = 1 WHERE U.UsedStateNo = 1 ORDER BY U.UsedNoNo"));
    }
    // The highest number stands for the bill saved last, which holds as long as new bill numbers
    // sort after older ones.
    QString lastBill() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TDG007")); }
    // The current bill's row of the number, made current in its lines.
    static bool row(TTDG007Form& form, const char* number)
    {
        // Locate moves the cursor as well as answering, and the typing or deleting that follows
        // acts on that row. Callers assert the result, since a failed search would leave the
        // change to whichever row is current.
        return form.datasetDetail.Locate(QStringLiteral("UsedNoNo"), Variant(QString::fromLatin1(number)));
    }
};

TEST_P(FacilityUsesTest, ABillTakesItsNumbersAndItsEditsMoveAndFreeThem)
{
    auto form = open();
    lend(*form, {{"E1", "U11"}, {"E1", "U12"}, {"E1", "U13"}});
    EXPECT_EQ(post(*form), QString());
    const QString bill = lastBill();
    EXPECT_EQ(lent(), (QStringList{"U11 | E1", "U12 | E1", "U13 | E1"}));
    // The registrar was not typed anywhere in the bill: the save takes it from the login.
    EXPECT_EQ(text(QStringLiteral("SELECT RegManNo FROM TDG007 WHERE BlNo = '%1'").arg(bill)), dm->LoginInfo.HandlerNo.trimmed());

    // 3 → 2: the third number is free again; another row takes the projector in place of its seat.
    ASSERT_TRUE(editRow(*form, "BlNo", bill.toUtf8().constData()));
    ASSERT_TRUE(row(*form, "U13"));
    // Two ways of giving up a number meet in one save: U13's row is removed, while U12's row stays
    // and is pointed at U21. The save has to free both old numbers and take the new one, which
    // brings F1 from 3 lent seats to 1 and F2 from 0 to 1.
    form->datasetDetail.Delete();
    ASSERT_TRUE(row(*form, "U12"));
    type(form->datasetDetail, "UsedNoNo", QStringLiteral("U21"));
    type(form->datasetDetail, "UsedManNo", QStringLiteral("E2"));
    form->datasetDetail.Post();
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(lent(), (QStringList{"U11 | E1", "U21 | E2"}));
    EXPECT_EQ(text(QStringLiteral("SELECT UsedNum FROM TDG003 WHERE EstablishmentNo = 'F1'")), QStringLiteral("1"));

    // Deleted, the bill frees all it lent.
    EXPECT_EQ(deleteRow(*form, "BlNo", bill.toUtf8().constData()), QString());
    EXPECT_EQ(lent(), QStringList());
    // The use rows go with the bill. This differs from a return, which keeps the row and closes
    // it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDG006")), 0);
}

TEST_P(FacilityUsesTest, OfTwoClientsLendingOneNumberTheSecondIsToldAndWritesNothing)
{
    auto first = open();
    auto second = open();
    // Typed before the first client saves, while U11 is still free, so the clash can only show at
    // the save. The contested number is deliberately second: U12 comes before it and would stay
    // lent if the refused save were not undone as a whole.
    lend(*second, {{"E2", "U12"}, {"E2", "U11"}});
    lend(*first, {{"E1", "U11"}});
    ASSERT_EQ(post(*first), QString());
    EXPECT_TRUE(post(*second).contains(QStringLiteral("设施“一号会议室/1号位”已被使用或已停用，不能借出！")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDG007")), 1);
    EXPECT_EQ(lent(), QStringList{"U11 | E1"}) << "nor the second's other number";
    // A stopped number, or one of a stopped facility, is not lent either.
    direct(QStringLiteral("UPDATE TDG003 SET StartState = 0 WHERE EstablishmentNo = 'F2'"));
    // U21 itself is still active here and only its facility F2 was stopped, so the refusal shows
    // that the save looks at both states.
    lend(*second, {{"E2", "U21"}});
    EXPECT_TRUE(post(*second).contains(QStringLiteral("设施“投影仪”已被使用或已停用，不能借出！")));
}

TEST_P(FacilityUsesTest, AReturnFreesOnlyWhatTheBillLentAndKeepsTheBillFromChange)
{
    auto form = open();
    // A separate bill lends another seat of the same room. The later return names the whole
    // facility F1, and this seat must survive it.
    lend(*form, {{"E2", "U12"}});
    ASSERT_EQ(post(*form), QString());
    lend(*form, {{"E1", "U11"}, {"E1", "U21"}});
    ASSERT_EQ(post(*form), QString());
    const QString bill = lastBill();
    // The return works on the list's current bill, so the bill is located first. Its lines follow,
    // which the next statement uses to read the start date.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(bill)));
    // Taken from the saved row and not from the local clock, so the day before is certain to lie
    // before the start and the test does not depend on the two clocks agreeing.
    const QDate lentOn = form->datasetDetail.FieldByName(QStringLiteral("StartDtTime")).AsDateTime().date();
    EXPECT_EQ(form->ReturnFacilities({QStringLiteral("F1")}, lentOn.addDays(-1)), QStringLiteral("结束日期不能小于开始日期！"));
    // A number stopped while lent comes back too.
    direct(QStringLiteral("UPDATE TDG005 SET StartState = 0 WHERE UsedNoNo = 'U11'"));
    // By facility: the meeting room's seats, of which this bill lent only the first.
    EXPECT_EQ(form->ReturnFacilities({QStringLiteral("F1")}, lentOn.addDays(3)), QString());
    // U11 is free again. U12 belongs to the other bill, and U21, though lent by this bill, belongs
    // to F2, which was not named in the return.
    EXPECT_EQ(lent(), (QStringList{"U12 | E2", "U21 | E1"}));
    // Under the list, after "刷新": the bill's uses where and whose, the seat given back.
    ASSERT_TRUE(form->Action(QStringLiteral("ActRefresh"))->Execute());
    ASSERT_EQ(form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString(), bill);
    QStringList uses;
    TDataSet& under = form->dataSetResultDetail;
    for (under.First(); !under.Eof(); under.Next()) {
        QStringList cells;
        // Collects only what a user would see, as caption and displayed text, and leaves out the
        // row number. An invisible key or a changed caption thus shows up in the comparison.
        for (int i = 0; i < under.FieldCount(); ++i)
            if (under.Fields(i).Visible() && under.Fields(i).FieldName() != QStringLiteral("RowNo"))
                cells << under.Fields(i).DisplayLabel() + u'=' + under.Fields(i).DisplayText();
        uses << cells.join(u' ');
    }
    const QString from = lentOn.toString(QStringLiteral("yyyy-MM-dd")), to = lentOn.addDays(3).toString(QStringLiteral("yyyy-MM-dd"));
    // Sorted so that the comparison does not depend on the order of the lines.
    uses.sort();
    EXPECT_EQ(uses, (QStringList{QStringLiteral("类别路径=/会议室/ 设施/使用号=一号会议室/1号位 工号=G01 使用人=张一 借出日期=%1 还入日期=%2 使用状态=使用完").arg(from, to),
                                 QStringLiteral("类别路径=/设备/ 设施/使用号=投影仪 工号=G01 使用人=张一 借出日期=%1 还入日期= 使用状态=使用中").arg(from)}));
    // Only the first character, the state, is compared. The date behind it is cut off; the list
    // above has already checked it as three days after the start.
    EXPECT_EQ(text(QStringLiteral("SELECT UsedState || ' ' || CAST(EndDtTime AS DATE) FROM TDG006 WHERE BlNo = '%1' AND UsedNoNo = 'U11'").arg(bill))
                  .left(1),
              QStringLiteral("0"));
    // Returned once, the row stays as it is: no other number, no removal, no delete of its bill.
    ASSERT_TRUE(editRow(*form, "BlNo", bill.toUtf8().constData()));
    // The row of U11 is closed by now. Pointing it at the free seat U13 would rewrite history, so
    // the save refuses it, and the deletion of the bill is refused for the same closed row
    // although its other use is still running.
    ASSERT_TRUE(row(*form, "U11"));
    type(form->datasetDetail, "UsedNoNo", QStringLiteral("U13"));
    form->datasetDetail.Post();
    EXPECT_TRUE(post(*form).contains(QStringLiteral("你要修改的设施已使用完，不能修改！")));
    EXPECT_TRUE(deleteRow(*form, "BlNo", bill.toUtf8().constData()).contains(QStringLiteral("该单据登记有已使用完的设施，不能删除！")));
    EXPECT_EQ(lent(), (QStringList{"U12 | E2", "U21 | E1"}));
    // The seat is lent again under a new bill; its history shows both uses, by bill.
    direct(QStringLiteral("UPDATE TDG005 SET StartState = 1 WHERE UsedNoNo = 'U11'"));
    lend(*form, {{"E2", "U11"}});
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(lent(), (QStringList{"U11 | E2", "U12 | E2", "U21 | E1"}));
    TUsedNoInfoForm details;
    details.setDataModule(dm.get());
    details.Initialize();
    // U11 was used under two bills, so both employees appear, oldest bill first. U13 was only
    // asked for in the refused edit and has an empty history, which shows that the refusal left no
    // trace.
    for (const auto& [number, users] : {std::pair{"U11", "G01,G02"}, {"U13", ""}}) {
        // The number has to be set before ReadHistory, which takes it from this field.
        details.DetailUsedNoNo = QString::fromLatin1(number);
        details.ReadHistory();
        QStringList seen;
        for (details.History.First(); !details.History.Eof(); details.History.Next())
            seen << details.History.FieldByName(QStringLiteral("GH")).AsString().trimmed();
        EXPECT_EQ(seen.join(u','), QLatin1String(users)) << number;
    }
}

// Moves the rows of the picker's candidates shown with these names (column 1) to its chosen list, in that order.
void pick(TTwoListPicker& picker, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        // Clearing first keeps the selection at one row, so each move carries exactly one name.
        // Moving them singly is what fixes the order of the chosen list, and the dialog pairs
        // employees with facilities by that order.
        picker.Candidates()->clearSelection();
        const auto found = picker.Candidates()->findItems(QString::fromUtf8(name), Qt::MatchExactly, 1);
        ASSERT_FALSE(found.isEmpty()) << name;
        found.first()->setSelected(true);
        picker.MoveToChosen();
    }
}

TEST_P(FacilityUsesTest, TheRegistrationDialogPairsItsPicksAndItsEditsFollowThem)
{
    auto form = open();
    // 多人多设施: three seats picked, two employees: refused; a third pick pairs them in their order.
    std::function<void(TvqDialog&)> inPicker;
    // The callbacks are nested: this one handles the dialog, and the one inside it handles
    // whichever picker the dialog opens. inPicker is captured by reference, so assigning it before
    // each Select call changes what happens in the next picker without replacing runPicker.
    form->runDialog = [&](TvqDialog& d) {
        auto& lend = dynamic_cast<TTDG003_10Form&>(d);
        lend.runPicker = [&](TvqDialog& p) {
            inPicker(p);
            return dynamic_cast<TTwoListPicker&>(p).Confirm() ? mrOk : mrCancel;
        };
        inPicker = [](TvqDialog& p) {
            auto& seats = dynamic_cast<TTDG003_8Form&>(p);
            EXPECT_EQ(seats.CandidateCaption()->text(), QStringLiteral("待选设施列表:3个"));
            EXPECT_EQ(seats.NavigationCaption()->text(), QStringLiteral("设施导航树"));
            EXPECT_TRUE(seats.ClassTree()->isVisibleTo(&seats)) << "the navigation tree in the plain tree's place";
            // With true the whole candidate list moves and no selection is needed, so all three
            // seats are chosen in list order.
            seats.MoveToChosen(true);
        };
        lend.SelectFacilities();
        inPicker = [](TvqDialog& p) { pick(dynamic_cast<TTwoListPicker&>(p), {"张一", "李二"}); };
        lend.SelectEmployees();
        // Pairs are made by position: seat 1 with the first employee, seat 2 with the second. The
        // third seat has no partner yet, and the dialog refuses it without writing anything.
        EXPECT_EQ(lend.Post(), QStringLiteral("部分设施没有分配使用人，不能保存！"));
        inPicker = [](TvqDialog& p) {
            auto& staff = dynamic_cast<TTDG003_9Form&>(p);
            EXPECT_EQ(staff.ChosenCaption()->text(), QStringLiteral("已选员工列表:2人")) << "the grid's employees come chosen";
            EXPECT_EQ(staff.NavigationCaption()->text(), QStringLiteral("部门导航树"));
            // The same employee is chosen a second time, so he must still be offered among the
            // candidates. The chosen list becomes 张一, 李二, 张一, and its third entry takes the third
            // seat.
            pick(staff, {"张一"});
        };
        lend.SelectEmployees();
        // The grid shows the pairs as picked, under the use rows' captions.
        QStringList labels, pairs;
        TDataSet& grid = lend.GridRows;
        // Labels come from the visible fields in their order, so the expectation fixes the columns
        // of the grid as well as the pairs in it.
        for (int i = 0; i < grid.FieldCount(); ++i)
            if (grid.Fields(i).Visible()) labels << grid.Fields(i).DisplayLabel();
        for (grid.First(); !grid.Eof(); grid.Next()) {
            QStringList cells;
            for (int i = 0; i < grid.FieldCount(); ++i)
                if (grid.Fields(i).Visible()) cells << grid.Fields(i).DisplayText();
            pairs << cells.join(u' ');
        }
        EXPECT_EQ(labels, (QStringList{"工号", "使用人", "类别路径", "设施/使用号"}));
        EXPECT_EQ(pairs, (QStringList{"G01 张一 /会议室/ 一号会议室/1号位", "G02 李二 /会议室/ 一号会议室/2号位", "G01 张一 /会议室/ 一号会议室/3号位"}));
        return lend.Post().isEmpty() ? mrOk : mrCancel;
    };
    form->Register(TTDG003_10Form::MulToMul);
    EXPECT_EQ(lent(), (QStringList{"U11 | E1", "U12 | E2", "U13 | E1"}));
    const QString bill = lastBill();
    // Registering leaves the list on the new bill. EditInDialog below names no bill and relies on
    // that current row.
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString(), bill);

    // Edited, 3 → 2: the third seat given back leaves its employee without one (refused) until he is dropped too.
    form->runDialog = [&](TvqDialog& d) {
        auto& edit = dynamic_cast<TTDG003_10Form&>(d);
        // The mode is worked out again from the stored bill, as the edit call passes none: this
        // bill of three rows opens as many to many, and the bill of one row further down opens one
        // to one.
        EXPECT_EQ(edit.RegMode(), TTDG003_10Form::MulToMul);
        EXPECT_EQ(edit.Lines().size(), 3u);
        edit.runPicker = [&](TvqDialog& p) {
            inPicker(p);
            return mrOk;
        };
        inPicker = [](TvqDialog& p) {
            auto& seats = dynamic_cast<TTwoListPicker&>(p);
            // Index 2 is the third row, counted from zero. Removing the last seat keeps the first
            // two pairs aligned, and the same index removes its employee afterwards; taking out an
            // earlier row on one side only would shift the pairs behind it.
            seats.Chosen()->setCurrentItem(seats.Chosen()->topLevelItem(2));
            seats.MoveToCandidates();
        };
        edit.SelectFacilities();
        EXPECT_EQ(edit.Post(), QStringLiteral("部分员工没有分配设施，不能保存！"));
        inPicker = [](TvqDialog& p) {
            auto& staff = dynamic_cast<TTwoListPicker&>(p);
            staff.Chosen()->setCurrentItem(staff.Chosen()->topLevelItem(2));
            staff.MoveToCandidates();
        };
        edit.SelectEmployees();
        // Once both lists are down to two entries the lines follow, and the save can go through.
        // U13 is freed because its line is gone.
        EXPECT_EQ(edit.Lines().size(), 2u);
        return edit.Post().isEmpty() ? mrOk : mrCancel;
    };
    // Emptied so that the failure message below can quote only a box raised by this edit.
    boxes.requests.clear();
    form->EditInDialog();
    EXPECT_EQ(lent(), (QStringList{"U11 | E1", "U12 | E2"})) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());

    // 一人一设施, then reopened: a bill of one row is edited one to one.
    int mode = 0;
    form->runDialog = [&](TvqDialog& d) {
        auto& lend = dynamic_cast<TTDG003_10Form&>(d);
        // One to one needs no picker: both values go straight into the dialog's own boxes.
        lend.UsedManNo()->SetValue(QStringLiteral("E2"));
        lend.UsedNoNo()->SetValue(QStringLiteral("U21"));
        return lend.Post().isEmpty() ? mrOk : mrCancel;
    };
    form->Register(TTDG003_10Form::OneToOne);
    EXPECT_EQ(lent(), (QStringList{"U11 | E1", "U12 | E2", "U21 | E2"}));
    form->runDialog = [&](TvqDialog& d) {
        auto& edit = dynamic_cast<TTDG003_10Form&>(d);
        mode = edit.RegMode();
        EXPECT_EQ(edit.UsedNoNo()->Value(), QStringLiteral("U21"));
        // Only the user changes while U21 stays. The number already counts as lent, but by this
        // very bill, so the save must not refuse it as taken.
        edit.UsedManNo()->SetValue(QStringLiteral("E1"));
        return edit.Post().isEmpty() ? mrOk : mrCancel;
    };
    form->EditInDialog();
    EXPECT_EQ(mode, TTDG003_10Form::OneToOne);
    EXPECT_EQ(lent(), (QStringList{"U11 | E1", "U12 | E2", "U21 | E1"}));
}

TEST_P(FacilityUsesTest, TheBillListFindsBillsByNumberRegistrarDayAndFacility)
{
    auto form = open();
    lend(*form, {{"E1", "U11"}});
    ASSERT_EQ(post(*form), QString());
    const QString first = lastBill();
    lend(*form, {{"E2", "U21"}});
    ASSERT_EQ(post(*form), QString());
    const QString second = lastBill();
    // The day the server registered them.
    const QDate today = QDate::fromString(text(QStringLiteral("SELECT RegDt FROM TDG007 WHERE BlNo = '%1'").arg(first)).left(10), QStringLiteral("yyyy-MM-dd"));
    // An unreadable day would be an invalid date, and the loop below treats an invalid date as
    // "clear the field". The day cases would then run without their filter, so the test stops here
    // instead.
    ASSERT_TRUE(today.isValid());
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    struct Case {
        QString bill, registrar;
        QDate from, to;
        QString facility;
        QStringList found;
    };
    // Empty values mean no filter. The first case shows that the last four characters of a number
    // are enough. The second gives a bill number together with a registrar, a period and a
    // facility that all exclude the bill, and the bill is still found because the number overrides
    // the rest.
    const Case cases[] = {
        {second.right(4), {}, {}, {}, {}, {second}},
        {second, QStringLiteral("E1"), today.addDays(-9), today.addDays(-9), QStringLiteral("无此设施"), {second}}, // a number alone
        {{}, me, {}, {}, {}, {first, second}},
        {{}, QStringLiteral("E1"), {}, {}, {}, {}},
        {{}, {}, today, today, {}, {first, second}},
        {{}, {}, today.addDays(1), {}, {}, {}},
        {{}, {}, {}, {}, QStringLiteral("投影"), {second}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.bill + u'/' + c.registrar + u'/' + c.from.toString() + u'/' + c.facility).toStdString());
        // Each case sets or clears all five fields, so nothing is carried over from the case
        // before.
        form->QBlNo()->setText(c.bill);
        form->QRegManNo()->SetValue(c.registrar);
        for (auto [edit, day] : {std::pair{form->QRegDtFrom(), c.from}, {form->QRegDtTo(), c.to}})
            if (day.isValid()) edit->setDate(day);
            else edit->clearDate();
        form->QEstablishmentName()->setText(c.facility);
        EXPECT_EQ(form->QueryByPanel(), QString());
        QStringList found;
        // Active is asked together with Eof, so a result set that is closed counts as no bills
        // found.
        for (form->datasetResult.First(); form->datasetResult.Active() && !form->datasetResult.Eof(); form->datasetResult.Next())
            found << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        EXPECT_EQ(found, c.found);
    }
    // The period runs from today back to yesterday. The panel reports the reversed order in its
    // answer and asks nothing of the other fields.
    form->QRegDtFrom()->setDate(today);
    form->QRegDtTo()->setDate(today.addDays(-1));
    EXPECT_EQ(form->QueryByPanel(), QStringLiteral("开始时间不能大于结束时间！"));
}

TEST_P(FacilityUsesTest, TheDeskKeepsAStateBoxCheckedAndItsUseFilterOpensTheRightEntries)
{
    direct(QStringLiteral("INSERT INTO TDG004 (EstablishmentClsNo, EstablishmentNo) VALUES ('C1', 'F1')"));
    direct(QStringLiteral("UPDATE TDG003 SET StartState = 0 WHERE EstablishmentNo = 'F2'"));
    auto desk = make<TTDG003Form>(1100, 700);
    // The first tab is the employees' view and the kinds follow in their list order, so index 1 is
    // K1 and index 2 is K2 in the steps below.
    ASSERT_EQ(desk->KindTabs()->count(), 3);
    EXPECT_TRUE(desk->EmployeeView());
    desk->KindTabs()->setCurrentIndex(1);
    ASSERT_FALSE(desk->ClassTree()->Nodes().Roots().empty());
    EXPECT_EQ(desk->ClassTree()->Nodes()[desk->ClassTree()->Nodes().Roots().front()].Text, QStringLiteral("会议室"));
    // The use filter's entries.
    const std::tuple<TTDG003Form::UseFilter, bool, bool, int> filters[] = {
        {TTDG003Form::All, false, false, 1}, {TTDG003Form::Free, true, false, 1}, {TTDG003Form::InUse, false, true, 0}};
    // Nothing is lent in this case. F1 is therefore listed under all and under free, once and not
    // once per seat, and the in-use filter lists no facility. Lending is open only under free and
    // returning only under in use; under all, both are closed.
    for (const auto& [filter, lend, back, facilities] : filters) {
        desk->UsedGroup(filter)->click();
        EXPECT_EQ(desk->DeskAction("actRegister")->isEnabled(), lend);
        EXPECT_EQ(desk->DeskAction("actReturn")->isEnabled(), back);
        EXPECT_TRUE(desk->PairShown());
        EXPECT_EQ(desk->dsTDG003.RecordCount(), facilities);
    }
    // The loop ended on the in-use filter with an empty list, so the filter is set back before
    // seats can be counted and ticked.
    desk->UsedGroup(TTDG003Form::All)->click();
    EXPECT_EQ(desk->dsTDG005.RecordCount(), 3) << "the facility's numbers";
    // The same box ticks all three seats on the first click and clears them on the second.
    desk->CheckAll(1)->click();
    EXPECT_EQ(desk->UseNumberChoice()->SelectedCount(), 3);
    desk->CheckAll(1)->click();
    EXPECT_EQ(desk->UseNumberChoice()->SelectedCount(), 0);
    EXPECT_FALSE(desk->DeskAction("actEditCls")->isEnabled()) << "a kind node";
    // "新增种类": the kind form appending; the new kind's tab comes last and is chosen.
    desk->runForm = [&](TvqRootForm& f) {
        auto& kinds = dynamic_cast<TTDG001Form&>(f);
        ASSERT_EQ(kinds.GetFormState(), FormStates::Append);
        type(kinds, "EstablishmentKindCode", QStringLiteral("CL"));
        type(kinds, "EstablishmentKindName", QStringLiteral("车辆"));
        EXPECT_EQ(post(kinds), QString());
    };
    desk->AppendKind();
    ASSERT_EQ(desk->KindTabs()->count(), 4);
    EXPECT_EQ(desk->KindTabs()->tabText(desk->KindTabs()->currentIndex()), QStringLiteral("车辆"));
    // "修改种类": the kind edited with its use numbers preset.
    desk->KindTabs()->setCurrentIndex(1);
    // Renaming changes the tab's text but not its place. The desk has to find the kind again after
    // rebuilding its tabs, and index 1 stays current.
    desk->runForm = [&](TvqRootForm& f) {
        auto& kinds = dynamic_cast<TTDG001Form&>(f);
        ASSERT_EQ(kinds.GetFormState(), FormStates::Edit);
        EXPECT_EQ(kinds.UseUsedNoGroup()->currentIndex(), 0) << "包含使用号";
        type(kinds, "EstablishmentKindName", QStringLiteral("会议厅"));
        EXPECT_EQ(post(kinds), QString());
    };
    desk->EditKind();
    EXPECT_EQ(desk->KindTabs()->tabText(1), QStringLiteral("会议厅"));
    EXPECT_EQ(desk->KindTabs()->currentIndex(), 1) << "the kind edited stays chosen";
    // The kind without use numbers: its stopped projector appears only with "含停用设施"; one box stays checked.
    desk->KindTabs()->setCurrentIndex(2);
    EXPECT_FALSE(desk->PairShown());
    EXPECT_FALSE(desk->ClassTree()->isVisible()) << "a kind without classes";
    // F2 was stopped at the start of this case and the desk first lists active facilities only, so
    // its single number is missing until the boxes are switched.
    EXPECT_EQ(desk->UnUsedNoDataSet.RecordCount(), 0);
    // Clicking the checked box does not leave both empty: the check passes to the other box, and a
    // click there passes it back. The list therefore has one of the two states to show at any
    // time.
    desk->StartEment()->click();
    EXPECT_TRUE(desk->StopEMent()->isChecked());
    EXPECT_FALSE(desk->StartEment()->isChecked());
    EXPECT_FALSE(desk->UsedGroup(TTDG003Form::All)->isVisible()) << "stopped facilities have no use to filter";
    EXPECT_EQ(desk->UnUsedNoDataSet.RecordCount(), 1);
    desk->StopEMent()->click();
    EXPECT_TRUE(desk->StartEment()->isChecked());
}

TEST_P(FacilityUsesTest, TheDeskListsTheFacilitiesUnderTheTickedClassesOrElseUnderTheChosenNode)
{
    // A second class with a facility of its own is needed here, since with C1 alone the ticked
    // class and the whole kind could list the same facility.
    direct(QStringLiteral("INSERT INTO TDG002 (EstablishmentKindNo, EstablishmentClsNo, EstablishmentClsCode, EstablishmentClsName, ParentClsNo, "
                          "NoPath, NamePath, StartState, ListSn) VALUES ('K1', 'C2', 'XHY', '小会议室', NULL, '/C2/', '/小会议室/', 1, 2)"));
    direct(QStringLiteral("INSERT INTO TDG003 (BlKindNo, BlNo, EstablishmentKindNo, EstablishmentNo, EstablishmentName, StartState, TotalNum, "
                          "UsedNum, StopUseNum, ListSn) VALUES ('TDG008', 'SS1', 'K1', 'F3', '三号厅', 1, 1, 0, 0, 3)"));
    direct(QStringLiteral("INSERT INTO TDG005 (EstablishmentNo, UsedNoNo, UsedNoName, StartState, ListSn, UsedStateNo) VALUES ('F3', 'U31', '1', 1, 1, 0)"));
    direct(QStringLiteral("INSERT INTO TDG004 (EstablishmentClsNo, EstablishmentNo) VALUES ('C1', 'F1'), ('C2', 'F3')"));
    auto desk = make<TTDG003Form>(1100, 700);
    desk->KindTabs()->setCurrentIndex(1);
    desk->UsedGroup(TTDG003Form::All)->click();
    TSigleNaviTreeView& tree = *desk->ClassTree();
    // Walks the desk's own data set, which moves its current row, and sorts the names, so the
    // steps compare which facilities are listed and not their order.
    const auto listed = [&] {
        QStringList names;
        for (desk->dsTDG003.First(); !desk->dsTDG003.Eof(); desk->dsTDG003.Next())
            names << desk->dsTDG003.FieldByName(QStringLiteral("EstablishmentName")).AsString();
        names.sort();
        return names;
    };
    const auto tick = [&](const char* id) {
        int node = -1;
        // Searches by the node's stored value and not by its caption. If no node carries the id,
        // the index stays at -1 and the assertion on the model index reports the id.
        for (int n = 0; n < tree.Nodes().Count(); ++n)
            if (tree.GetNodeValue(n) == QLatin1String(id)) node = n;
        const QModelIndex index = tree.treeModel()->indexOf(node);
        ASSERT_TRUE(index.isValid()) << id;
        // Rebuilds the option with which the view would draw this row, so that the style can say
        // where the check box lies. The click has to land on that box: a click elsewhere in the
        // row would choose the node without ticking it, and the two have different effects on the
        // list.
        QStyleOptionViewItem opt;
        opt.initFrom(&tree);
        opt.rect = tree.visualRect(index);
        opt.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        opt.text = index.data().toString();
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, &tree).center());
        // Lets queued events run before the list is read, so that work the click may have posted
        // is done by then.
        QApplication::processEvents();
    };
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("一号会议室"), QStringLiteral("三号厅")})) << "the kind's node: all its facilities";
    tick("C2");
    EXPECT_EQ(listed(), QStringList{QStringLiteral("三号厅")}) << "under the ticked class";
    // Ticks add up: with C1 and C2 both ticked the list is the union of their facilities, and
    // unticking C2 leaves only those of C1.
    tick("C1");
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("一号会议室"), QStringLiteral("三号厅")}));
    tick("C2");
    EXPECT_EQ(listed(), QStringList{QStringLiteral("一号会议室")});
    tick("C1");
    // With the last tick gone the chosen node decides again. While a tick is set, the node has no
    // say in the list.
    desk->SelectTreeNode(1, QStringLiteral("C2"));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("三号厅")}) << "nothing ticked: the chosen node";
    EXPECT_TRUE(desk->DeskAction("actEditCls")->isEnabled()) << "a class node";
}

TEST_P(FacilityUsesTest, TheDeskRegistersFacilitiesAtALeafAndExportsEachWithItsFreeNumbers)
{
    direct(QStringLiteral("INSERT INTO TDG004 (EstablishmentClsNo, EstablishmentNo) VALUES ('C1', 'F1')"));
    auto desk = make<TTDG003Form>(1100, 700);
    desk->KindTabs()->setCurrentIndex(1);
    desk->UsedGroup(TTDG003Form::All)->click();
    // The kind's node has a class below it: no facility is registered there.
    boxes.requests.clear();
    // The rule holds for any node with something below it. K1 has the class C1, so registering and
    // importing are both refused here, and both work on a leaf only.
    EXPECT_EQ(desk->RegisterFacilities(), QStringLiteral("只能在末级节点新增设施！"));
    EXPECT_EQ(desk->ImportFacilities(), QStringLiteral("只能在末级节点导入！"));
    desk->SelectTreeNode(1, QStringLiteral("C1"));
    EXPECT_TRUE(desk->DeskAction("actEditCls")->isEnabled());
    // No class is typed in the new row. The desk passes on its chosen node C1, and the saved link
    // "C1/2" below shows that it arrived together with the two seats.
    desk->runForm = [&](TvqRootForm& f) {
        auto& bill = dynamic_cast<TTDG008Form&>(f);
        ASSERT_EQ(bill.GetFormState(), FormStates::Append);
        bill.datasetDetail.Append();
        type(bill.datasetDetail, "EstablishmentName", QStringLiteral("二号会议室"));
        type(bill.datasetDetail, "TotalNum", Variant(2));
        bill.datasetDetail.Post();
        EXPECT_EQ(post(bill), QString());
    };
    EXPECT_EQ(desk->RegisterFacilities(), QString());
    EXPECT_EQ(desk->dsTDG003.RecordCount(), 2) << "the new facility is listed under its class";
    EXPECT_EQ(text(QStringLiteral("SELECT L.EstablishmentClsNo || '/' || F.TotalNum FROM TDG003 F INNER JOIN TDG004 L ON L.EstablishmentNo = "
                                  "F.EstablishmentNo WHERE F.EstablishmentName = '二号会议室'")),
              QStringLiteral("C1/2"));

    // 导 出: a row per facility with the names of its free numbers, one lent.
    auto uses = open();
    // With the middle seat lent, the free ones are no longer neighbours, so the export has to join
    // "1号位" and "3号位" and leave out "2号位".
    lend(*uses, {{"E1", "U12"}});
    ASSERT_EQ(post(*uses), QString());
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("desk.slk"));
    QString named;
    // Takes the place of the save dialog: it keeps the proposed name, writes the grid to the
    // temporary file and returns true as for a completed export.
    desk->exportGrid = [&](TDBGrid& grid, const QString& name) {
        named = name;
        WriteGridToSylk(grid, file, -1);
        return true;
    };
    desk->ExportFacilities();
    EXPECT_TRUE(named.startsWith(QStringLiteral("设施使用信息")));
    // Read back as the program reads a sheet: the texts of each row.
    QStringList written;
    for (const auto& row : TWorkbook::Open(file)->ReadAll(0)) {
        QStringList cells;
        for (const SheetCell& cell : row) cells << cell.text;
        written << cells.join(u'|');
    }
    ASSERT_GE(written.size(), 2);
    EXPECT_TRUE(written[0].contains(QStringLiteral("空闲设施对应的使用号"))) << written[0].toStdString();
    // The bars on both sides belong to the expectation, so the cell must hold these two names and
    // nothing more. Searching for the names alone would also accept a list that still held the
    // lent seat.
    EXPECT_TRUE(written.join(u'\n').contains(QStringLiteral("|1号位,3号位|"))) << written.join(u'\n').toStdString();
    EXPECT_EQ(desk->dsTDG003.RecordCount(), 2) << "the desk lists its facilities again";
}

TEST_P(FacilityUsesTest, KindsKeepTheirNamesApartAndTheirUseNumbersWhileAFacilityHasSeveral)
{
    auto form = make<TTDG001Form>(900, 600);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // The form proposes the next place in the order: the kinds stand at 1 and 2, so the new one
    // gets 3.
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ListSn")).AsInteger(), 3) << "after the two kinds";
    EXPECT_EQ(form->UseUsedNoGroup()->currentIndex(), 0) << "with use numbers";
    // The spaces around "HYS" and behind "会议室" are intended: names and short names are compared
    // without them, so padding does not get round the duplicate check. The third row leaves the
    // short name empty, which is refused before any comparison.
    const struct {
        const char *code, *name, *refusal;
    } table[] = {{" HYS ", "办公室", "设施种类简称不能重复！"}, {"BGS", "会议室 ", "设施种类不能重复！"}, {"", "办公室", "没有填写！"}};
    for (const auto& row : table) {
        SCOPED_TRACE(row.refusal);
        // A refused save can leave the form appending, and then the next row simply overwrites the
        // typed values. A new append is started only if the form has left that state.
        if (form->GetFormState() != FormStates::Append) ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "EstablishmentKindCode", QString::fromUtf8(row.code));
        type(*form, "EstablishmentKindName", QString::fromUtf8(row.name));
        EXPECT_TRUE(post(*form).contains(QString::fromUtf8(row.refusal)));
    }
    if (form->GetFormState() != FormStates::Append) ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "EstablishmentKindCode", QStringLiteral("BGS"));
    type(*form, "EstablishmentKindName", QStringLiteral("办公室"));
    // Index 1 is the choice without use numbers and is stored as IfStartUsedNo = 0; index 0, the
    // preset, stands for 1.
    form->UseUsedNoGroup()->setCurrentIndex(1);
    EXPECT_EQ(post(*form), QString());
    // The new kind gets the first key, 1001, and the place 3, so the three refused attempts before
    // it used up neither.
    EXPECT_EQ(text(QStringLiteral("SELECT EstablishmentKindNo || '/' || ListSn FROM TDG001 WHERE EstablishmentKindCode = 'BGS'")), QStringLiteral("1001/3"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDG001 WHERE EstablishmentKindCode = 'BGS' AND IfStartUsedNo = 0")), 1);

    // The meeting rooms have three seats: their kind keeps its use numbers; the projectors' may take some.
    ASSERT_TRUE(editRow(*form, "EstablishmentKindNo", "K1"));
    // Without use numbers a facility has a single place, and F1's three seats could not be kept.
    // The save therefore refuses the change and names the facility.
    form->UseUsedNoGroup()->setCurrentIndex(1);
    EXPECT_TRUE(post(*form).contains(QStringLiteral("当前设施种类下的设施:\r一号会议室的使用号个数大于1,不能修改！")));
    ASSERT_TRUE(editRow(*form, "EstablishmentKindNo", "K2"));
    // The opposite direction is allowed although K2 holds a facility: F2 has one number, which
    // fits both settings.
    form->UseUsedNoGroup()->setCurrentIndex(0);
    EXPECT_EQ(post(*form), QString());
    // A kind holding facilities stays.
    EXPECT_TRUE(deleteRow(*form, "EstablishmentKindNo", "K2").contains(QStringLiteral("设施")));
    // The new kind holds no facility and can go, in contrast to K2 just before.
    EXPECT_EQ(deleteRow(*form, "EstablishmentKindNo", "1001"), QString());
}

// Adds the steps of a registration bill to the shared data: typing its rows, finding them again
// and summing up a stored facility in one line. facilityOf writes total, lent and stopped counts,
// then the class or "-", then the names of the use numbers, so "2/1/0 C1 1,2" is a facility of two
// seats in C1 with one of them lent. A single comparison thus covers three tables.
class FacilityRegistrationTest : public FacilityUsesTest {
protected:
    std::unique_ptr<TTDG008Form> registration()
    {
        auto form = make<TTDG008Form>(1000, 600);
        form->RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
        return form;
    }
    static void facility(TTDG008Form& form, const char* node, const char* name, int count)
    {
        form.datasetDetail.Append();
        // The node takes two forms: a class number such as C1, or "Kind" followed by a kind
        // number, as in KindK2, for a facility that stands at the kind itself and gets no class
        // link.
        type(form.datasetDetail, "ClsNo", QString::fromLatin1(node));
        type(form.datasetDetail, "EstablishmentName", QString::fromUtf8(name));
        type(form.datasetDetail, "TotalNum", Variant(count));
        form.datasetDetail.Post();
    }
    static QStringList listOfLines(TTDG008Form& form)
    {
        QStringList out;
        // Reads the bill's rows as class, name, short name and count, whether or not the bill has
        // been saved, and leaves the cursor at the end.
        for (form.datasetDetail.First(); !form.datasetDetail.Eof(); form.datasetDetail.Next())
            out << QStringLiteral("%1/%2/%3/%4").arg(form.datasetDetail.FieldByName(QStringLiteral("ClsNo")).AsString(),
                                                     form.datasetDetail.FieldByName(QStringLiteral("EstablishmentName")).AsString(),
                                                     form.datasetDetail.FieldByName(QStringLiteral("EstablishmentCode")).AsString(),
                                                     form.datasetDetail.FieldByName(QStringLiteral("TotalNum")).AsString());
        return out;
    }
    static bool line(TTDG008Form& form, const char* name)
    {
        // Makes the named row current as a side effect, and the edits that follow depend on it.
        return form.datasetDetail.Locate(QStringLiteral("EstablishmentName"), Variant(QString::fromUtf8(name)));
    }
    // The facility's counts, class and use numbers by name.
    QString facilityOf(const char* name)
    {
        // The name leads to the facility number, and everything else is read by that number. An
        // unknown name gives an empty number, the queries behind it find nothing, and the
        // comparison in the caller fails.
        const QString no = text(QStringLiteral("SELECT EstablishmentNo FROM TDG003 WHERE EstablishmentName = '%1'").arg(QString::fromUtf8(name)));
        const QString counts = text(QStringLiteral("SELECT TotalNum || '/' || UsedNum || '/' || StopUseNum FROM TDG003 WHERE EstablishmentNo = '%1'").arg(no));
        // MIN turns a missing link into an empty text instead of no row, which is then written as
        // "-".
        const QString cls = text(QStringLiteral("SELECT MIN(EstablishmentClsNo) FROM TDG004 WHERE EstablishmentNo = '%1'").arg(no));
        const QStringList names = rows(QStringLiteral("SELECT UsedNoName FROM TDG005 WHERE EstablishmentNo = '%1' ORDER BY ListSn").arg(no));
        return counts + u' ' + (cls.isEmpty() ? QStringLiteral("-") : cls) + u' ' + names.join(u',');
    }
};

TEST_P(FacilityRegistrationTest, NewFacilitiesGetTheirNumbersAndClassesAndFollowTheirCount)
{
    auto form = registration();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    facility(*form, "C1", "二号会议室", 3);
    // Five places are typed on purpose for a kind without use numbers. The save reduces them to
    // one, as the second summary below shows.
    facility(*form, "KindK2", "投影仪二", 5);
    EXPECT_EQ(post(*form), QString());
    const QString bill = text(QStringLiteral("SELECT MAX(BlNo) FROM TDG008"));
    // The count of three was typed, and the three names 1, 2 and 3 were made from it in the save,
    // along with the link to C1.
    EXPECT_EQ(facilityOf("二号会议室"), QStringLiteral("3/0/0 C1 1,2,3"));
    EXPECT_EQ(facilityOf("投影仪二"), QStringLiteral("1/0/0 - 1")) << "a kind without use numbers: one place";
    // Keys follow the order of the rows in the bill, so the meeting room is 1001 and the projector
    // 1002.
    EXPECT_EQ(rows(QStringLiteral("SELECT EstablishmentNo FROM TDG003 WHERE BlNo = '%1' ORDER BY ListSn").arg(bill)), (QStringList{"1001", "1002"}));

    // 3 → 5 adds "4" and "5"; back to 3 takes them away; in no class, no class link.
    for (const auto& [count, node, expected] : {std::tuple{5, "C1", "5/0/0 C1 1,2,3,4,5"}, {3, "KindK1", "3/0/0 - 1,2,3"}}) {
        // The same bill is edited twice in a row. The first round only raises the count; the
        // second lowers it and also moves the facility from C1 to the kind's node, so removing
        // numbers and removing the class link are checked in one save.
        ASSERT_TRUE(editRow(*form, "BlNo", bill.toUtf8().constData()));
        ASSERT_TRUE(line(*form, "二号会议室"));
        type(form->datasetDetail, "TotalNum", Variant(count));
        type(form->datasetDetail, "ClsNo", QString::fromLatin1(node));
        form->datasetDetail.Post();
        EXPECT_EQ(post(*form), QString());
        EXPECT_EQ(facilityOf("二号会议室"), QLatin1String(expected));
    }

    // One name twice in a bill, or a name its kind holds already (also from another bill): refused.
    for (const char* name : {"投影仪三", "一号会议室"}) {
        // Two kinds of clash run through one body. The first name is new and is entered twice; the
        // second is entered once but belongs to F1, which stands at the kind and not in C1, so
        // names are compared across the whole kind.
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        facility(*form, "C1", name, 1);
        if (QLatin1String(name) == QLatin1String("投影仪三")) facility(*form, "C1", name, 1);
        EXPECT_FALSE(post(*form).isEmpty()) << name;
        // Still the one bill saved above: a refused bill leaves no header behind.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDG008")), 1);
    }
}

TEST_P(FacilityRegistrationTest, AFacilityOnceLentIsFrozenAndStaysInItsBill)
{
    auto form = registration();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // Two facilities in one bill, of which only the first is lent. The second shows at the end
    // that the freeze applies to a facility and not to its bill.
    facility(*form, "C1", "二号会议室", 2);
    facility(*form, "C1", "三号会议室", 2);
    ASSERT_EQ(post(*form), QString());
    const QString bill = text(QStringLiteral("SELECT MAX(BlNo) FROM TDG008"));
    // The seat keys are given out by the save, so the lowest one is looked up before it can be
    // lent.
    const QString seat = text(QStringLiteral("SELECT MIN(U.UsedNoNo) FROM TDG005 U INNER JOIN TDG003 F ON F.EstablishmentNo = U.EstablishmentNo "
                                             "WHERE F.EstablishmentName = '二号会议室'"));
    auto uses = open();
    lend(*uses, {{"E1", seat.toUtf8().constData()}});
    ASSERT_EQ(post(*uses), QString());
    EXPECT_EQ(facilityOf("二号会议室"), QStringLiteral("2/1/0 C1 1,2"));

    // Each entry makes one change to the lent facility and names the refusal it must meet.
    // Renaming and recounting share a message because a facility that has been used is frozen;
    // stopping it is refused for another reason, the use still running; removing it has a text of
    // its own.
    const struct {
        const char* what;
        std::function<void(TTDG008Form&)> change;
        const char* refusal;
    } table[] = {
        {"renamed", [](TTDG008Form& f) { type(f.datasetDetail, "EstablishmentName", QStringLiteral("四号会议室")); }, "设施二号会议室已登记使用过，不能操作！"},
        {"recounted", [](TTDG008Form& f) { type(f.datasetDetail, "TotalNum", Variant(3)); }, "设施二号会议室已登记使用过，不能操作！"},
        {"stopped", [](TTDG008Form& f) { type(f.datasetDetail, "StartState", Variant(false)); }, "设施二号会议室正在被使用，不能更改启用状态！"},
        {"removed", [](TTDG008Form& f) { f.datasetDetail.Delete(); }, "设施二号会议室已登记使用过，不能删除！"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.what);
        // The bill is opened for editing again for each change and the row located again, so the
        // entries can stand in any order.
        ASSERT_TRUE(editRow(*form, "BlNo", bill.toUtf8().constData()));
        ASSERT_TRUE(line(*form, "二号会议室"));
        row.change(*form);
        // Typing leaves the row in an editing state that must be posted before the bill is saved.
        // Deleting has already returned the data set to browsing, where there is nothing left to
        // post.
        if (form->datasetDetail.State() != dsBrowse) form->datasetDetail.Post();
        EXPECT_TRUE(post(*form).contains(QString::fromUtf8(row.refusal)));
        // Besides the message, the stored facility must be untouched: counts, class and seats read
        // the same after each refusal.
        EXPECT_EQ(facilityOf("二号会议室"), QStringLiteral("2/1/0 C1 1,2"));
    }
    EXPECT_TRUE(deleteRow(*form, "BlNo", bill.toUtf8().constData()).contains(QStringLiteral("该单据登记的设施已登记使用过，不能删除！")));
    // The other facility of the bill, never lent, goes from it with its numbers.
    ASSERT_TRUE(editRow(*form, "BlNo", bill.toUtf8().constData()));
    ASSERT_TRUE(line(*form, "三号会议室"));
    form->datasetDetail.Delete();
    EXPECT_EQ(post(*form), QString());
    // Looks for use numbers whose facility no longer exists. Removing the facility has to take its
    // two seats along, or they would be found here.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDG005 U WHERE NOT EXISTS (SELECT 1 FROM TDG003 F WHERE F.EstablishmentNo = U.EstablishmentNo)")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDG003 WHERE BlNo = '%1'").arg(bill)), 1);
}

TEST_P(FacilityRegistrationTest, TheListedBillShowsItsFacilitiesWithTheUseNumbersOfAKindThatHasThem)
{
    auto form = registration();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    facility(*form, "C1", "二号会议室", 3);
    facility(*form, "KindK2", "投影仪二", 1);
    ASSERT_EQ(post(*form), QString());
    const QString bill = text(QStringLiteral("SELECT MAX(BlNo) FROM TDG008"));
    // Stops the third seat directly in the table. The stored stop count is raised in the next
    // statement to match, because an update outside the forms changes only what it names.
    direct(QStringLiteral("UPDATE TDG005 SET StartState = 0 WHERE UsedNoNo IN (SELECT U.UsedNoNo FROM TDG005 U INNER JOIN TDG003 F ON "
                          "F.EstablishmentNo = U.EstablishmentNo WHERE F.EstablishmentName = '二号会议室' AND U.UsedNoName = '3')"));
    direct(QStringLiteral("UPDATE TDG003 SET StopUseNum = 1 WHERE EstablishmentName = '二号会议室'"));
    const QString seat = text(QStringLiteral("SELECT MIN(U.UsedNoNo) FROM TDG005 U INNER JOIN TDG003 F ON F.EstablishmentNo = U.EstablishmentNo "
                                             "WHERE F.EstablishmentName = '二号会议室'"));
    auto uses = open();
    lend(*uses, {{"E1", seat.toUtf8().constData()}});
    ASSERT_EQ(post(*uses), QString());

    // The seat was stopped and lent after this form had read its list, so it is refreshed before
    // the bill is located and its facilities are shown.
    ASSERT_TRUE(form->Action(QStringLiteral("ActRefresh"))->Execute());
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(bill)));
    if (TRule* rule = form->GetRule()) rule->QueryResultDetail();
    TDataSet& under = form->dataSetResultDetail;
    // One helper serves both grids, the facilities and the seats: visible fields only, as caption
    // and text, without the row number.
    const auto shown = [](TDataSet& rows) {
        QStringList cells;
        for (int i = 0; i < rows.FieldCount(); ++i)
            if (rows.Fields(i).Visible() && rows.Fields(i).FieldName() != QStringLiteral("RowNo"))
                cells << rows.Fields(i).DisplayLabel() + u'=' + rows.Fields(i).DisplayText();
        return cells.join(u' ');
    };
    QStringList facilities;
    for (under.First(); !under.Eof(); under.Next()) facilities << shown(under);
    // The available count is the total less the stopped and the lent seats: 3 - 1 - 1 = 1 for the
    // room and 1 - 0 - 0 = 1 for the projector.
    EXPECT_EQ(facilities, (QStringList{QStringLiteral("类别路径=/会议室/大会议室/ 设施名称=二号会议室 简称= 使用号总数=3 停用数=1 已使用数=1 可用数=1 启用=1"),
                                       QStringLiteral("类别路径=/设备/ 设施名称=投影仪二 简称= 使用号总数=1 停用数=0 已使用数=0 可用数=1 启用=1")}))
        << "one row per facility of the bill, in its order";
    // The meeting room's seats beside it; the projector has no use numbers to show.
    ASSERT_TRUE(under.Locate(QStringLiteral("EstablishmentName"), Variant(QStringLiteral("二号会议室"))));
    // The seats follow the current facility row, so the row is located before the grid is looked
    // at. isVisibleTo asks whether the grid would show within the form, whatever the state of the
    // form's own window.
    EXPECT_TRUE(form->UseNumberGrid()->isVisibleTo(form.get()));
    QStringList seats;
    for (form->UseNumbers.First(); !form->UseNumbers.Eof(); form->UseNumbers.Next()) seats << shown(form->UseNumbers);
    // The third seat reads as idle but not enabled. Use and stop are separate states, which is why
    // it is missing from the available count although nobody has it.
    EXPECT_EQ(seats, (QStringList{QStringLiteral("使用号=1 使用状态=使用中 启用=1"), QStringLiteral("使用号=2 使用状态=空闲 启用=1"),
                                  QStringLiteral("使用号=3 使用状态=空闲 启用=0")}));
    ASSERT_TRUE(under.Locate(QStringLiteral("EstablishmentName"), Variant(QStringLiteral("投影仪二"))));
    EXPECT_FALSE(form->UseNumberGrid()->isVisibleTo(form.get()));
}

TEST_P(FacilityRegistrationTest, ItsLinesFollowTheirKindAndItsPanelFindsBillsByNumberNameAndNode)
{
    auto form = registration();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    TDBGrid* lines = form->DetailGrid();
    EXPECT_TRUE(form->Action(QStringLiteral("actAddFacility"))->isEnabled());
    EXPECT_FALSE(lines->Columns().FindColumnByField(QStringLiteral("StartState"))->Visible()) << "a new facility is in use";
    // A kind without use numbers: one, not to be typed; a kind with them: as many as typed.
    facility(*form, "C1", "二号会议室", 3);
    // No count is typed here, yet the row ends up with 1, as the kind allows no other.
    form->datasetDetail.Append();
    type(form->datasetDetail, "ClsNo", QStringLiteral("KindK2"));
    type(form->datasetDetail, "EstablishmentName", QStringLiteral("投影仪二"));
    form->datasetDetail.Post();
    // Moves away from the row and back to it. The count column takes its read-only state from the
    // current row's kind, and the move makes the form apply it to the last row.
    form->datasetDetail.First();
    form->datasetDetail.Last();
    EXPECT_TRUE(lines->Columns().FindColumnByField(QStringLiteral("TotalNum"))->ReadOnly());
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("TotalNum")).AsInteger(), 1);
    // The same column becomes writable again as soon as a row of a kind with use numbers is
    // current, so the state belongs to the row and not to the bill.
    ASSERT_TRUE(line(*form, "二号会议室"));
    EXPECT_FALSE(lines->Columns().FindColumnByField(QStringLiteral("TotalNum"))->ReadOnly());
    ASSERT_EQ(post(*form), QString());
    const QString first = text(QStringLiteral("SELECT MAX(BlNo) FROM TDG008"));
    EXPECT_FALSE(form->Action(QStringLiteral("actAddFacility"))->isEnabled());
    // The column passes through three states: hidden while appending, visible but locked when the
    // bill is only shown, and writable in an edit.
    EXPECT_TRUE(lines->Columns().FindColumnByField(QStringLiteral("StartState"))->ReadOnly()) << "shown, not changed, outside an edit";
    ASSERT_TRUE(editRow(*form, "BlNo", first.toUtf8().constData()));
    EXPECT_FALSE(lines->Columns().FindColumnByField(QStringLiteral("StartState"))->ReadOnly()) << "an edit stops or starts a facility";
    // Leaves the edit without saving, so the first bill stays as it was and the form is ready for
    // a new one.
    form->Action(QStringLiteral("actCancel"))->Execute();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // This facility stands at the kind's node. That gives the panel one bill inside class C1 and
    // one outside it to tell apart.
    facility(*form, "KindK1", "大厅", 2);
    ASSERT_EQ(post(*form), QString());
    const QString second = text(QStringLiteral("SELECT MAX(BlNo) FROM TDG008"));

    struct Case {
        QString bill, facility, node;
        QStringList found;
    };
    // A kind's node covers its classes: KindK1 finds the bill with the facility in C1 as well as
    // the one directly at the kind, while C1 finds only the first. Name and node apply together,
    // so "大厅" under C1 finds nothing although each of them matches a bill.
    const Case cases[] = {
        {second.right(4), {}, {}, {second}},
        {first, QStringLiteral("大厅"), QStringLiteral("KindK2"), {first}}, // a number alone
        {{}, QStringLiteral("会议室"), {}, {first}},
        {{}, {}, QStringLiteral("C1"), {first}},
        {{}, {}, QStringLiteral("KindK1"), {first, second}},
        {{}, QStringLiteral("大厅"), QStringLiteral("C1"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.bill + u'/' + c.facility + u'/' + c.node).toStdString());
        form->BillQuery().BlNo()->setText(c.bill);
        form->BillQuery().EstablishmentName()->setText(c.facility);
        form->BillQuery().ClsNo()->SetValue(c.node);
        EXPECT_EQ(form->QueryByPanel(), QString());
        QStringList found;
        for (form->datasetResult.First(); form->datasetResult.Active() && !form->datasetResult.Eof(); form->datasetResult.Next())
            found << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        // The order of the list is not part of this check, so the numbers are sorted to match the
        // expectation.
        found.sort();
        EXPECT_EQ(found, c.found);
    }
}

TEST_P(FacilityRegistrationTest, TheAddWindowMakesANumberedSeriesAndSkipsTheNamesTaken)
{
    auto form = registration();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // A window's typing, and what it refuses or makes.
    const struct {
        const char *node, *from, *to, *count, *length, *names, *codes, *refusal, *made;
    } table[] = {
        {"C1", "8", "10", "2", "10", "A", "B", "编号长度不能大于9！", ""},
        {"C1", "", "10", "2", "2", "A", "B", "设施编号的开始或结束不能为空！", ""},
        {"C1", "11", "10", "2", "2", "A", "B", "设施编号的开始不能大于结束！", ""},
        {"C1", "8", "10", "", "2", "A", "B", "使用号数量不能为空！", ""},
        {"C1", "8", "10", "2", "2", "A", "B", "", "A08/B08/2,A09/B09/2,A10/B10/2"},
        {"C1", "123", "123", "1", "2", "", "", "", "123/123/1"},
        {"KindK2", "1", "2", "", "0", "投影仪", "TY", "", "投影仪1/TY1/1,投影仪2/TY2/1"},
    };
    for (const auto& row : table) {
        SCOPED_TRACE(row.made);
        // A new window for each entry, so no value or series is left over from the one before.
        TTDG008_1Form window;
        window.setDataModule(dm.get());
        window.Initialize();
        // The node is set before the series is generated, because its kind decides whether a count
        // is required.
        window.SetNode(QString::fromLatin1(row.node));
        for (const auto& [edit, value] : {std::pair{window.From, row.from}, {window.To, row.to}, {window.Count, row.count}, {window.Length, row.length},
                                          {window.NamePrefix, row.names}, {window.CodePrefix, row.codes}})
            edit->setText(QString::fromUtf8(value));
        EXPECT_EQ(window.Generate(), QString::fromUtf8(row.refusal));
        // Read after refusals too: the expected text is then empty, so a refused input must leave
        // no part of a series behind.
        QStringList made;
        for (const auto& line : window.Series()) made << QStringLiteral("%1/%2/%3").arg(line.name, line.code).arg(line.count);
        EXPECT_EQ(made.join(u','), QString::fromUtf8(row.made));
    }
    // Into the bill: a name a facility holds already is skipped and told.
    form->runAddWindow = [](TTDG008_1Form& window) {
        window.SetNode(QStringLiteral("C1"));
        window.From->setText(QStringLiteral("1"));
        window.To->setText(QStringLiteral("2"));
        window.Count->setText(QStringLiteral("3"));
        window.NamePrefix->setText(QStringLiteral("一号会议"));
        window.Length->setText(QStringLiteral("0"));
        window.CodePrefix->setText(QStringLiteral("HY"));
        return window.Generate().isEmpty() ? 1 : 0;
    };
    // Gives F1 the very name that the first item of the series will have, prefix "一号会议" and number
    // 1. One of the two items must then be skipped while the other still goes in.
    direct(QStringLiteral("UPDATE TDG003 SET EstablishmentName = '一号会议1' WHERE EstablishmentNo = 'F1'"));
    boxes.requests.clear();
    form->AddFacilities();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("系统已保存有名称为：一号会议1 的设施,不能重复添加。\n"));
    // The rest of the series is added in spite of the clash, with its number 2 and its own code.
    // Skipping does not renumber it.
    EXPECT_EQ(listOfLines(*form), QStringList{"C1/一号会议2/HY2/3"});
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(facilityOf("一号会议2"), QStringLiteral("3/0/0 C1 1,2,3"));
}

TEST_P(FacilityRegistrationTest, ClassesKeepTheirPlaceInTheTreeAndStayOutOfWhereFacilitiesStand)
{
    TKindClsFrm editor;
    editor.setDataModule(dm.get());
    editor.Initialize();
    // Takes the parent in the same two forms as a facility's node, a kind or a class. Save answers
    // with an empty text or the refusal, and after a success the editor holds the new class's
    // number, which the steps below read.
    const auto add = [&](const char* parent, const char* name, const char* code) {
        editor.PrepareNew(QString::fromLatin1(parent));
        editor.KindClstName()->setText(QString::fromUtf8(name));
        editor.KindClstCode()->setText(QString::fromLatin1(code));
        return editor.Save();
    };
    const auto paths = [&](const char* name) {
        // A top class has no parent and reads as "-". Both paths are stored text, so they have to
        // be compared after each change and not derived from the parent.
        return text(QStringLiteral("SELECT COALESCE(ParentClsNo, '-') || ' ' || NoPath || ' ' || NamePath FROM TDG002 WHERE EstablishmentClsName = '%1'")
                        .arg(QString::fromUtf8(name)));
    };
    // The projectors' kind has facilities and no class: none is added to it.
    EXPECT_TRUE(add("KindK2", "投影", "TY").endsWith(QStringLiteral("该种类下已分配了设施，不能新增分类！")));
    // K1 holds a facility as well, but it already has the class C1, so a further class is accepted
    // where K2 was refused its first.
    EXPECT_EQ(add("KindK1", "小会议室", "XHY"), QString());
    EXPECT_EQ(editor.ListSn()->text(), QStringLiteral("2")) << "after the large rooms";
    const QString small = editor.ClsNo();
    EXPECT_EQ(paths("小会议室"), QStringLiteral("- /%1/ /小会议室/").arg(small));
    EXPECT_EQ(add("C1", "分区A", "FQA"), QString());
    const QString part = editor.ClsNo();
    // The stored paths are the parent's with one more part: /C1/ becomes /C1/ and the new number,
    // /大会议室/ becomes /大会议室/分区A/.
    EXPECT_EQ(paths("分区A"), QStringLiteral("C1 /C1/%1/ /大会议室/分区A/").arg(part));
    EXPECT_EQ(add("C1", " 分区A ", "FQB"), QStringLiteral("同一设施种类下分类名称不能重复！"));
    // The name is new and the parent is another one, yet the code clashes with the sub-class of
    // C1. Codes are compared over the whole kind and without surrounding spaces.
    EXPECT_EQ(add("KindK1", "分区B", " FQA"), QStringLiteral("同一设施种类下分类简称不能重复！"));

    // A class holding a facility takes no sub-class.
    auto form = registration();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // The facility goes into the sub-class, not into C1, so the refusal that follows is about the
    // class directly above the new one.
    facility(*form, part.toUtf8().constData(), "分区A一号", 1);
    ASSERT_EQ(post(*form), QString());
    EXPECT_TRUE(add(part.toUtf8().constData(), "分区A1", "FQA1").endsWith(QStringLiteral("该分类下已分配了设施，不能新增子分类！")));

    // Renamed, the large rooms take their sub-class's paths along; moved below their own sub-class, they stay.
    editor.PrepareEdit(QStringLiteral("C1"));
    // Only the name part of the child's path changes with this. Its number path is built from keys
    // and stays the same, as the expectation after the save shows.
    editor.KindClstName()->setText(QStringLiteral("主会议室"));
    EXPECT_EQ(editor.Save(), QString());
    EXPECT_EQ(paths("分区A"), QStringLiteral("C1 /C1/%1/ /主会议室/分区A/").arg(part));
    editor.PrepareEdit(QStringLiteral("C1"));
    editor.ParentClsNo()->SetValue(part);
    // Confirms that the box really took the sub-class as parent. If it had ignored the value, the
    // class would have been saved unmoved and the refusal below would not be about the loop.
    ASSERT_EQ(editor.ParentClsNo()->Value(), part);
    EXPECT_TRUE(editor.Save().startsWith(QStringLiteral("保存失败！")));
    // A class below its own descendant would form a ring with no way up to the kind, so the move
    // is refused and C1 remains at the top with its paths unchanged.
    EXPECT_EQ(paths("主会议室"), QStringLiteral("- /C1/ /主会议室/"));
}

// Writes small workbooks to a temporary folder and runs them through the import form. run answers
// with the text of the last message box, or with the form's report if no box came up, so refusals,
// failures and reports can all be compared as one text.
class FacilityImportTest : public FacilityUsesTest {
protected:
    // A workbook of one sheet: cells "n:5" are numbers, the others texts.
    QString book(const QStringList& titles, const std::vector<QStringList>& rows)
    {
        // The counter gives each workbook its own file name, so a case can import several sheets
        // without overwriting one that was used before.
        const QString path = dir.filePath(QStringLiteral("facilities%1.xlsx").arg(++books));
        TXlsxWriter w(path);
        w.AddSheet(QStringLiteral("设施"));
        for (int c = 0; c < titles.size(); ++c) w.WriteText(0, c, titles[c]);
        // Row 0 holds the titles, so the data start one row lower. A sheet's rows are counted from
        // 1 in the report, which makes the first data row number 2 there.
        for (size_t r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c) {
                // An empty text writes no cell at all, so the import meets a missing cell and not
                // an empty string. "n:1" becomes the number 1, which lets a case provide a column
                // of the wrong type.
                const QString v = rows[r][c];
                if (v.startsWith(u"n:"))
                    w.WriteNumber(int(r) + 1, c, v.mid(2).toDouble());
                else if (!v.isEmpty())
                    w.WriteText(int(r) + 1, c, v);
            }
        // The file has to be complete before its path is handed out, since the caller opens it at
        // once.
        w.Close();
        return path;
    }
    QString run(const char* node, const QString& file)
    {
        auto form = make<TTDG003ImportFrm>();
        // The node is chosen before the workbook is opened; its kind decides whether the sheet
        // needs a column of use-number names.
        form->SetImportTarget(QString::fromLatin1(node));
        // The target node's name path above the sheet.
        EXPECT_EQ(form->TargetPath()->text(), QLatin1String(node) == u"C1" ? QStringLiteral("/会议室/大会议室/") : QStringLiteral("/设备/"));
        // Cleared before the run, as a box from an earlier run in the same case would otherwise be
        // taken for this one's answer.
        boxes.requests.clear();
        if (!form->OpenWorkbook(file)) return QStringLiteral("(not offered)");
        form->ChooseSheet(0);
        form->actImportExecute();
        return boxes.requests.isEmpty() ? form->ReportText() : boxes.requests.last().text;
    }
    QTemporaryDir dir;
    int books = 0;
    const QStringList titles{QStringLiteral("工号"), QStringLiteral("姓名"), QStringLiteral("设施名称"), QStringLiteral("使用号名称")};
};

TEST_P(FacilityImportTest, TheRowsOfASheetAddFacilitiesAndLendThemAndEachRowIsReported)
{
    // Ten rows, each for one branch. Row 3 asks for the seat that row 2 has just taken, so rows
    // see the effect of those before them. Rows 4 and 8 add a number but lend nothing, for want of
    // an employee. Row 5 adds a second number to the facility made by row 4. Row 9 adds a seat to
    // F1 and lends it, row 10 only adds one, and row 11 lends a seat that was there already.
    const QString report = run("C1", book(titles, {{"G01", "张一", "一号会议室", "1号位"},
                                                   {"G02", "李二", "一号会议室", "1号位"},
                                                   {"", "", "四号会议室", "A"},
                                                   {"G02", "李二", "四号会议室", "B"},
                                                   {"", "", "", "X"},
                                                   {"G02", "李二", "四号会议室", ""},
                                                   {"999", "", "五号会议室", "A"},
                                                   {"G01", "张一", "一号会议室", "4号位"},
                                                   {"", "", "一号会议室", "5号位"},
                                                   {"G02", "李二", "一号会议室", "2号位"}}));
    EXPECT_TRUE(report.startsWith(QStringLiteral("共有10条记录，成功导入7条记录，有3条记录无法导入。\r\n\r\n"))) << report.toStdString();
    // A row whose facility was added but not lent counts as imported, with the missing half told
    // behind it. Only rows 3, 6 and 7 fail outright, which gives the 7 and 3 of the first line.
    for (const char* line : {"第3行导入失败!设施:一号会议室,使用号:1号位 处于'使用中' 状态。工号:G02 不能使用！",
                             "第4行导入成功！增加设施及其使用号成功；工号为空,增加使用情况失败。", "第6行导入失败!设施名称为空!",
                             "第7行导入失败!使用号名称为空!", "第8行导入成功！增加设施及其使用号成功；工号:999对应的员工不存在,增加使用情况失败。"})
        EXPECT_TRUE(report.contains(QString::fromUtf8(line))) << line;
    // New numbers run in row order: 1001 and 1002 for the fourth room, 1003 for the fifth, 1004
    // and 1005 for the seats added to F1. Of these only 1002 and 1004 came with a known employee.
    EXPECT_EQ(lent(), (QStringList{"1002 | E2", "1004 | E1", "U11 | E1", "U12 | E2"}));
    // F1 goes from 3 to 5 seats with three lent, U11, U12 and 1004. Its class stays empty: the
    // import links only the facilities it creates to the target class and does not move one that
    // exists.
    EXPECT_EQ(rows(QStringLiteral("SELECT EstablishmentName, TotalNum, UsedNum, (SELECT MIN(EstablishmentClsNo) FROM TDG004 L WHERE L.EstablishmentNo = "
                                  "F.EstablishmentNo) FROM TDG003 F WHERE EstablishmentKindNo = 'K1' ORDER BY ListSn")),
              (QStringList{"一号会议室 | 5 | 3 | NULL", "四号会议室 | 2 | 1 | C1", "五号会议室 | 1 | 0 | C1"}));
    // Folds two counts into one number, tens for use bills and units for registration bills, so 11
    // is one of each for the whole run and not one per row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDG007")) * 10 + count(QStringLiteral("SELECT COUNT(*) FROM TDG008")), 11) << "a bill of each";
}

TEST_P(FacilityImportTest, ASheetOfTheWrongFormOrAFailedWriteLeavesNothing)
{
    // Job numbers typed as numbers: refused before anything.
    EXPECT_EQ(run("C1", book(titles, {{"n:1", "张一", "六号会议室", "1"}})),
              QStringLiteral("导入文件格式不对！工号、设施名称和使用号名称字段类型必须为文本型！"));
    // A kind without use numbers needs no use-number column: one place each.
    EXPECT_TRUE(run("KindK2", book({QStringLiteral("工号"), QStringLiteral("设施名称")}, {{"G01", "新投影仪"}}))
                    .startsWith(QStringLiteral("共有1条记录，成功导入1条记录，有0条记录无法导入。")));
    // The single place is made and lent in one step, and its number has no name, like U21 of the
    // projector in the base data.
    EXPECT_EQ(rows(QStringLiteral("SELECT F.TotalNum, F.UsedNum, U.UsedNoName FROM TDG003 F INNER JOIN TDG005 U ON U.EstablishmentNo = F.EstablishmentNo "
                                  "WHERE F.EstablishmentName = '新投影仪'")),
              QStringList{"1 | 1 | "});
    // The number the next use number would take is held: the write fails, and the run leaves nothing.
    const int bills = count(QStringLiteral("SELECT COUNT(*) FROM TDG007"));
    // The import before this took 1001, so 1002 comes next and is occupied here by hand. The first
    // row of the coming sheet lends the existing seat U11 without trouble; the second needs a new
    // number and fails on the key, which must undo the first as well.
    direct(QStringLiteral("INSERT INTO TDG005 (EstablishmentNo, UsedNoNo, UsedNoName, StartState, ListSn, UsedStateNo) VALUES ('F2', '1002', 'X', 1, 9, 0)"));
    EXPECT_TRUE(run("C1", book(titles, {{"G01", "张一", "一号会议室", "1号位"}, {"G02", "李二", "七号会议室", "1"}})).startsWith(QStringLiteral("导入数据失败!")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDG003 WHERE EstablishmentName = '七号会议室'")), 0);
    // The use bill that would have carried the first row's lending is gone too, so the run is
    // undone as one unit.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDG007")), bills);
    EXPECT_EQ(lent(), QStringList{"1001 | E1"}) << "the projector's, not the seat the failed run lent";
}

} // namespace

// Parameterised cases belong to the class named in their TEST_P, so each of the three fixtures
// needs its own line. The base fixture's line does not cover the cases of the two derived from it.
ORVIA_BOTH_BACKENDS(FacilityUsesTest);
ORVIA_BOTH_BACKENDS(FacilityImportTest);
ORVIA_BOTH_BACKENDS(FacilityRegistrationTest);
