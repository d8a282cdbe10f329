// The profit transfers: the transfer-in side's amount follows the two
// bookings, a party's company is its employee's latest, the list's conditions
// (either party, whole months, a bill number alone) and the account set's
// closed months, which keep a bill as it is.
#include "tests/modules/sales/SalesFixture.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/query/TRegisteredConditions.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "framework/forms/query/TCondGroupItem.h"
#include "framework/forms/query/TQueryTemplate.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "modules/sales/settlement/TTBB017Form.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

using namespace orvia;
using namespace orvia::modules::sales;
using namespace orvia::testing;

namespace {

// The cases share one pattern: rows the fixture needs are written straight to the database, the
// form is driven through its fields and actions, and the outcome is read back from the dataset or
// the tables. The bills LR2602100001, LR2603150001 and LR2604020001 are expected to exist before a
// case starts, so counts and lists below depend on exactly these three.
class ProfitTransfersTest : public SalesTest {
protected:
    // Types a complete bill into a form that is already appending. The departments come before
    // their employees because a changed department empties the employee and company beside it;
    // typed the other way round, the employee would be lost. ExType and ImType are not touched, so
    // a filled bill keeps the bookings it started with.
    void fill(TTBB017Form& form, const char* date)
    {
        for (const auto& [f, v] : {std::pair{"SquareKindNo", "01"}, {"MovOutDeptNo", "030101"}, {"MovOutEmpNo", "0003"},
                                   {"MovInDeptNo", "030102"}, {"MovInEmpNo", "0006"}})
            type(form, f, Variant(QString::fromLatin1(v)));
        // The date is an ISO day, but the bill is filed by its month: "2026-05-06" is found again
        // as YMonth 202605.
        type(form, "AscrpYearMonth", Variant(DateTime::fromQDate(QDate::fromString(QString::fromLatin1(date), Qt::ISODate))));
        type(form, "ProfitMovSum", Variant(Currency::fromInt(1000)));
    }
    QString value(TTBB017Form& form, const char* name) { return form.datasetMaster.FieldByName(QString::fromLatin1(name)).AsString().trimmed(); }
    // Opened from the menu, the form is a page of the main window, as there.
    std::unique_ptr<TTBB017Form> tabbed()
    {
        // Created on the first call and kept by the fixture. A test holds its form in a local
        // variable, so the form goes first and takes itself out of its parent; a form outliving
        // this window would be deleted twice, once by Qt and once by its unique_ptr.
        if (!mainWindow) mainWindow = std::make_unique<QWidget>();
        auto form = std::make_unique<TTBB017Form>();
        form->setDataModule(dm.get());
        form->setParent(mainWindow.get());
        // As a plain child widget the form counts as a page, for which ShownOnItsOwn() is false.
        // Parent and flags are set before Initialize, and changing them hides a widget, so show()
        // has to come after both.
        form->setWindowFlags(Qt::Widget);
        form->Initialize();
        mainWindow->resize(900, 600);
        // A child is visible only while its parent is, so the window is shown too; the isVisible
        // checks on the list depend on it.
        mainWindow->show();
        form->resize(900, 600);
        form->show();
        return form;
    }
    std::unique_ptr<QWidget> mainWindow;
};

TEST_P(ProfitTransfersTest, TheTransferInAmountFollowsTheBookingsAndAPartysCompanyIsItsEmployeesLatest)
{
    // Employee 0006 moved to company 01 last.
    direct(QStringLiteral("INSERT INTO TAF182 (EmpNo, ComNo, Start1State) VALUES ('0006', '01', 1)"));
    auto form = tabbed();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(value(*form, "BlProcStateNo"), QStringLiteral("STA"));
    EXPECT_EQ(value(*form, "RecManNo"), dm->LoginInfo.HandlerNo.trimmed());
    type(*form, "ProfitMovSum", Variant(Currency::fromInt(1000)));
    // The parties stand in a table of two rows under their headings; each books in a list of "费用" and "利润".
    auto* parties = form->panSingleTable()->findChild<QGridLayout*>(QStringLiteral("gridParties"));
    ASSERT_TRUE(parties);
    // Row 0 holds the headings, row 1 the transfer-out party and row 2 the transfer-in party,
    // whose computed amount stands in column 5.
    EXPECT_EQ(parties->rowCount(), 3);
    EXPECT_EQ(parties->itemAtPosition(1, 1)->widget(), form->MasterControl(QStringLiteral("MovOutDeptNo")));
    EXPECT_EQ(parties->itemAtPosition(2, 5)->widget(), form->MasterControl(QStringLiteral("ProfitMovSum2")));
    auto* outBooking = qobject_cast<TDBComboBox*>(form->MasterControl(QStringLiteral("ExType")));
    ASSERT_TRUE(outBooking);
    // The amount keeps its sign when the two bookings differ and is negated when they are equal: 1
    // and 2 give 1000, 1 and 1 give -1000. The check waits until both fields are typed, since
    // after the first one the amount still rests on the previous pair.
    for (const auto& [out, in, expected] : {std::tuple{1, 2, 1000}, {1, 1, -1000}, {2, 2, -1000}, {2, 1, 1000}}) {
        type(*form, "ExType", Variant(out));
        type(*form, "ImType", Variant(in));
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ProfitMovSum2")).AsCurrency(), Currency::fromInt(expected)) << out << in;
        EXPECT_EQ(outBooking->text(), out == 1 ? QStringLiteral("费用") : QStringLiteral("利润"));
    }
    saveScreenshot(form->panSingleTable()->window(), QStringLiteral("sales-profit-transfer-bill"));
    // A company entered by hand is there to be lost: typing the department empties it, and typing
    // the employee then fills it with 01 from the employee's row rather than the 02 entered here.
    type(*form, "ImComNo", Variant(QStringLiteral("02")));
    type(*form, "MovInDeptNo", Variant(QStringLiteral("030102")));
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("ImComNo")).IsNull()) << "another department: the party is chosen again";
    type(*form, "MovInEmpNo", Variant(QStringLiteral("0006")));
    EXPECT_EQ(value(*form, "ImComNo"), QStringLiteral("01"));
    // Going to a different department empties both the employee and the company derived from that
    // employee, so no party is left with an employee of its former department.
    type(*form, "MovInDeptNo", Variant(QStringLiteral("030101")));
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("MovInEmpNo")).IsNull());
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("ImComNo")).IsNull());

    // Saved whole; without its settlement kind refused.
    fill(*form, "2026-05-06");
    // Emptied after fill, so that the settlement kind is the one value taken away from an
    // otherwise complete bill. post returns the message shown, or an empty string when the bill
    // was saved.
    type(*form, "SquareKindNo", Variant(QString()));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("没有填写")));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    fill(*form, "2026-05-06");
    ASSERT_EQ(post(*form), QString());
    // The view is read rather than the table because it supplies the month and the name of the
    // settlement kind. Since fill types no bookings, the stored -1000 also shows that a new bill
    // starts with two equal ones.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VBB017 WHERE BlNo LIKE 'LR%' AND YMonth = '202605' AND ExComNo = '01' "
                                   "AND ImComNo = '01' AND ProfitMovSum2 = -1000 AND SquareKindName = '管理费'")),
              1);
}

TEST_P(ProfitTransfersTest, TheListMatchesEitherPartyWholeMonthsAndABillNumberAlone)
{
    auto form = tabbed();
    TTBB017Form& q = *form;
    // Brings the panel back to the whole of 2026 with nothing else chosen. Without it a choice
    // would leak into the next case, above all a bill number, which makes the other conditions
    // irrelevant. Item 0 of both radio groups sets no restriction.
    const auto reset = [&q] {
        q.QBlNo->clear();
        q.QDtFrom->setDate(QDate(2026, 1, 1));
        q.QDtTo->setDate(QDate(2026, 12, 31));
        for (TvqLookUpComboBox2* combo : {q.QSquareKind, q.QComNo, q.QDeptNo, q.QEmpNo, q.QRecManNo}) combo->SetValue(QString());
        for (TRadioGroup* group : {q.QSPRGroup, q.QSquareType}) group->setItemIndex(0);
        q.QSquareSum->clear();
        q.QSquareSum2->clear();
    };
    // Numbers in ascending order with one space between them, the shape in which the listed rows
    // are joined for the comparison.
    const QString all = QStringLiteral("LR2602100001 LR2603150001 LR2604020001");
    const struct {
        const char* name;
        std::function<void()> choose;
        QString listed;
    } cases[] = {
        {"the year", [] {}, all},
        {"15 March to 2 April: both months whole", [&] { q.QDtFrom->setDate(QDate(2026, 3, 20)); q.QDtTo->setDate(QDate(2026, 4, 1)); },
         QStringLiteral("LR2603150001 LR2604020001")},
        {"a bill number, whatever else", [&] { q.QBlNo->setText(QStringLiteral(" 0315 ")); q.QDtFrom->setDate(QDate(2027, 1, 1)); },
         QStringLiteral("LR2603150001")},
        {"a company of either party", [&] { q.QComNo->SetValue(QStringLiteral("02")); }, all},
        {"an employee of either party", [&] { q.QEmpNo->SetValue(QStringLiteral("0004")); }, QStringLiteral("LR2603150001")},
        {"booked as profit by the transfer-out side", [&] { q.QSquareType->setItemIndex(2); }, QStringLiteral("LR2604020001")},
        {"an amount range", [&] { q.QSquareSum->setText(QStringLiteral("900")); q.QSquareSum2->setText(QStringLiteral("3,000")); },
         QStringLiteral("LR2602100001 LR2603150001")},
        {"a settlement kind", [&] { q.QSquareKind->SetValue(QStringLiteral("02")); }, QStringLiteral("LR2603150001")},
        {"approved", [&] { q.QSPRGroup->setItemIndex(1); }, QString()},
        {"not approved", [&] { q.QSPRGroup->setItemIndex(2); }, all},
    };
    // Some cases combine several rules. The bill number is typed as " 0315 ", so blanks are
    // dropped and a part of the number is enough, and its start date of 2027 lies after the end
    // date without being refused. The amount "3,000" is read with its thousands separator. From 20
    // March to 1 April the period widens to 1 March to 30 April, which leaves out only the
    // February bill.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        c.choose();
        form->Query(form->GetQueryCondition().LiteralText());
        QStringList listed;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            listed << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        // The order of the rows in the list is not what is tested, so they are sorted first. When
        // nothing is listed the join is empty, which equals the QString() expected for approved
        // bills.
        listed.sort();
        EXPECT_EQ(listed.join(u' '), c.listed);
    }
    // Another department chosen: the employee goes.
    q.QEmpNo->SetValue(QStringLiteral("0004"));
    // The change signal is raised by hand, so the form's handler runs whether or not setting a
    // value in code would have raised it. The employee is then read the way the condition builder
    // reads it.
    Q_EMIT q.QDeptNo->VQOnChange();
    EXPECT_TRUE(TQueryConditionBuilder::ControlValue(*q.QEmpNo).isEmpty());
    // The bill number must be empty here, because with one the period is not looked at. May to
    // April is then a reversed period, and building the condition throws instead of returning an
    // empty list.
    reset();
    q.QDtFrom->setDate(QDate(2026, 5, 1));
    q.QDtTo->setDate(QDate(2026, 4, 1));
    EXPECT_THROW(form->GetQueryCondition(), std::exception);
}

TEST_P(ProfitTransfersTest, ABillOfAClosedMonthIsNeitherSavedChangedNorDeleted)
{
    // The account set closed February 2026.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState) VALUES (NULL, 2026, 2, 1)"));
    auto form = tabbed();
    form->QDtFrom->setDate(QDate(2026, 1, 1));
    form->Query(form->GetQueryCondition().LiteralText());
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("LR2602100001"))));
    // Messages from opening and querying are dropped, so the check after the edit can only be met
    // by a box the edit itself raised.
    boxes.requests.clear();
    form->Action(QStringLiteral("actEdit"))->Execute();
    EXPECT_NE(form->GetFormState(), FormStates::Edit);
    EXPECT_FALSE(boxes.requests.isEmpty());
    deleteRow(*form, "BlNo", "LR2602100001");
    // The row is counted in the table because the refusal has to hold there, whatever the list
    // shows after the attempt.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB017 WHERE BlNo = 'LR2602100001'")), 1);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    fill(*form, "2026-02-20");
    EXPECT_FALSE(post(*form).isEmpty());
    // Still the three bills from the start: the one dated 20 February was not written.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB017")), 3);
    // A month after the closing is open.
    ASSERT_TRUE(editRow(*form, "BlNo", "LR2603150001"));
    type(*form, "MovCause", Variant(QStringLiteral("三月结算")));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT MovCause FROM TBB017 WHERE BlNo = 'LR2603150001'")), QStringLiteral("三月结算"));
}

TEST_P(ProfitTransfersTest, EachPartysColumnsStayTogetherAndACopiedBillShowsItsTransferInAmount)
{
    auto form = tabbed();
    form->QDtFrom->setDate(QDate(2026, 1, 1));
    form->Query(form->GetQueryCondition().LiteralText());
    TDBGridColumns& cols = form->ResultGrid()->Columns();
    // Finds a column's present position by its field name, ignoring case, or -1 when the grid has
    // none. Positions shift with each move, so they are looked up again instead of being
    // remembered.
    const auto at = [&](const char* name) {
        for (int i = 0; i < cols.Count(); ++i)
            if (cols[i].FieldName().compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return i;
        return -1;
    };
    // As the grid does after a drag: the column moved, then the form told.
    const auto drag = [&](const char* name, int to) {
        const int from = at(name);
        cols[from].SetIndex(to);
        form->keepPartyColumns(from, to);
        return at(name) == from;
    };
    ASSERT_GE(at("MovCause"), 0);
    ASSERT_EQ(at("MovOutDeptName"), at("ExComName") + 1);
    // Read once and still right for the second drag, because the first one is undone and leaves
    // the order unchanged.
    const int outDept = at("MovOutDeptName");
    EXPECT_TRUE(drag("ExComName", 0)) << "a party's column goes back";
    EXPECT_TRUE(drag("MovCause", outDept)) << "between two columns of one party";
    EXPECT_FALSE(drag("MovCause", 0)) << "elsewhere it stays";
    // The accepted move to the front may shift the party's columns, but they shift together, so
    // the department still follows the company directly.
    EXPECT_EQ(at("MovOutDeptName"), at("ExComName") + 1);

    // "复制新增" sits in the new-bill menu; the copy computes the transfer-in amount again.
    ASSERT_TRUE(form->NewMenu()->actions().contains(form->Action(QStringLiteral("ActCopyAppend"))));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("LR2603150001"))));
    ASSERT_TRUE(form->Action(QStringLiteral("ActCopyAppend"))->Execute());
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    // The amount is read before anything is typed into the copy, so it comes from the copying
    // itself. It is parsed from text because fromInt could not give the half.
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ProfitMovSum2")).AsCurrency(), *Currency::parse(QStringLiteral("-2500.5")));
    // The replies are laid ready before the cancel, which asks about the unsaved bill; the form is
    // then not destroyed in the middle of an entry.
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
}

TEST_P(ProfitTransfersTest, TheDataServerKeepsABillOfItsCompanysClosedMonthAsItIs)
{
    // Company 01 closed March 2026; the account set as a whole closed nothing, so the window lets the change through.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState) VALUES ('01', 2026, 3, 1)"));
    auto form = tabbed();
    form->QDtFrom->setDate(QDate(2026, 1, 1));
    form->Query(form->GetQueryCondition().LiteralText());
    ASSERT_TRUE(editRow(*form, "BlNo", "LR2603150001"));
    type(*form, "MovCause", Variant(QStringLiteral("改")));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("已结账的2026年3月"))) << "March of company 01";
    EXPECT_TRUE(text(QStringLiteral("SELECT MovCause FROM TBB017 WHERE BlNo = 'LR2603150001'")).isEmpty());
    deleteRow(*form, "BlNo", "LR2603150001");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB017 WHERE BlNo = 'LR2603150001'")), 1);
    // A new bill of that month is refused, one of April saves; another company's March is open.
    for (const auto& [date, saved] : {std::pair{"2026-03-31", false}, {"2026-04-01", true}}) {
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        fill(*form, date);
        EXPECT_EQ(post(*form).isEmpty(), saved) << date;
    }
    ASSERT_TRUE(editRow(*form, "BlNo", "LR2604020001"));
    type(*form, "MovCause", Variant(QStringLiteral("四月")));
    EXPECT_EQ(post(*form), QString());
    // Asked directly, the server answers the same.
    EXPECT_THROW(bills::callProcedure(dm->DBConn, QStringLiteral("CheckClosedMonth;1"),
                                      {{QStringLiteral("@BlKindNo"), Variant(QStringLiteral("TBB017"))},
                                       {QStringLiteral("@BlNo"), Variant(QStringLiteral("LR2602100001"))}}),
                 std::exception);
}

TEST_P(ProfitTransfersTest, EnterWalksFromTheBookingToTheAmountToTheOtherPartyAndToTheRemark)
{
    auto form = tabbed();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    for (const auto& [from, to] : {std::pair{"ExType", "ProfitMovSum"}, {"ProfitMovSum", "MovInDeptNo"}, {"ImType", "MovCause"}}) {
        QWidget* source = form->MasterControl(QString::fromLatin1(from));
        QWidget* target = form->MasterControl(QString::fromLatin1(to));
        ASSERT_TRUE(source && target) << from;
        // A widget gets the focus only in the active window, and the source may stand in a dialog
        // of its own.
        source->window()->activateWindow();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Sent directly to the control, so it need not hold the focus first. sendEvent returns
        // after delivery and does not take the event over, which is why it can live on the stack.
        QCoreApplication::sendEvent(source, &enter);
        // The focus may move only once the event loop runs again, so the test waits up to two
        // seconds instead of checking at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return target->hasFocus(); }, 2000)) << from << " to " << to;
    }
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
}

TEST_P(ProfitTransfersTest, EachPartysEmployeeIsChosenAmongTheStaffOfItsDepartment)
{
    auto form = tabbed();
    form->QEmpNo->PerformEnter();
    // The full list is taken before a department is chosen. 0007 and 0013 are in none of the
    // narrowed lists for 030101 and 04, so a list that was not narrowed cannot pass for one that
    // was.
    const QString everyone = offeredStaff(*form->QEmpNo);
    ASSERT_TRUE(everyone.contains(QStringLiteral("0007")) && everyone.contains(QStringLiteral("0013"))) << everyone.toStdString();
    // The query's employee: the chosen department's staff, everyone without one.
    for (const auto& [dept, offered] : {std::pair{"030101", QStringLiteral("0003 0004 0011")}, {"04", QStringLiteral("0009 0010 0014")},
                                        {"", everyone}}) {
        SCOPED_TRACE(dept);
        form->QDeptNo->SetValue(QString::fromLatin1(dept));
        // The list is narrowed on entering the field and complete again after leaving it, so both
        // moments are checked for each department. An empty department narrows nothing.
        focus(*form->QEmpNo, QEvent::FocusIn);
        EXPECT_EQ(offeredStaff(*form->QEmpNo), offered);
        focus(*form->QEmpNo, QEvent::FocusOut);
        EXPECT_EQ(offeredStaff(*form->QEmpNo), everyone);
    }

    // The bill's two parties, each by its own department.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "MovOutDeptNo", Variant(QStringLiteral("030101")));
    type(*form, "MovInDeptNo", Variant(QStringLiteral("0302")));
    for (const auto& [emp, offered] : {std::pair{"MovOutEmpNo", "0003 0004 0011"}, {"MovInEmpNo", "0007 0008 0012"}}) {
        SCOPED_TRACE(emp);
        auto* staff = qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QString::fromLatin1(emp)));
        ASSERT_TRUE(staff);
        focus(*staff, QEvent::FocusIn);
        // The bill's combo boxes are told to load their items after each change of focus, before
        // the offered staff is read; otherwise the list from before the change could be compared.
        staff->EnsureItems();
        EXPECT_EQ(offeredStaff(*staff), QLatin1String(offered));
        focus(*staff, QEvent::FocusOut);
        staff->EnsureItems();
        EXPECT_EQ(offeredStaff(*staff), everyone);
    }
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
}

TEST_P(ProfitTransfersTest, ShownOnItsOwnTheFormIsTheRecordAloneAndTheDialogTakesItsSizes)
{
    // In the main window: the list, the dialog at 530 x 350 for a row, modally and for a new bill.
    {
        // The block ends the life of this form before the one standing on its own is made.
        auto form = tabbed();
        EXPECT_FALSE(form->ShownOnItsOwn());
        EXPECT_TRUE(form->ResultGrid()->isVisible());
        form->QDtFrom->setDate(QDate(2026, 1, 1));
        form->Query(form->GetQueryCondition().LiteralText());
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("LR2603150001"))));
        form->ShowInputDialog();
        TvqCodeInputDialog* dialog = form->InputDialog();
        ASSERT_TRUE(dialog && dialog->isVisible());
        EXPECT_EQ(dialog->size(), QSize(530, 350));
        EXPECT_EQ(dialog->NonModalSize(), QPoint(530, 350)) << "browsing: a size of its own";
        // A size the user might have dragged. The modal showing that follows has to return to 530
        // x 350 and not keep 700 x 500.
        dialog->resize(700, 500);
        QSize modal;
        // Set up beforehand because ShowBillModal does not return until the dialog closes. The
        // timer fires inside its event loop, notes the size and closes the dialog; without it the
        // test would wait forever.
        QTimer::singleShot(0, form.get(), [&] {
            modal = dialog->size();
            form->CloseInputDialog();
        });
        form->ShowBillModal();
        EXPECT_EQ(modal, QSize(530, 350));
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        // The dialog for a new bill may open only after the action has returned, hence the wait.
        EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->isVisible(); }, 2000));
        EXPECT_EQ(dialog->size(), QSize(530, 350));
        form->ShowInputDialog();
        EXPECT_EQ(dialog->NonModalSize(), QPoint(-1, -1)) << "entering: the dialog's own";
        boxes.answers = {IDOK, IDYES};
        form->Action(QStringLiteral("actCancel"))->Execute();
        // The title's copy-append panel stays hidden after the rights and after each update of the action.
        TvqRootForm& root = *form;
        // Shown on purpose before each of the two calls, so that a hidden panel afterwards is
        // their doing. isHidden looks at the panel's own state and not at that of its parents.
        form->CheckPanel1()->show();
        root.SetPope();
        EXPECT_TRUE(form->CheckPanel1()->isHidden());
        form->CheckPanel1()->show();
        TAction* copy = form->Action(QStringLiteral("ActCopyAppend"));
        ASSERT_TRUE(copy->OnUpdate);
        copy->OnUpdate(copy);
        EXPECT_TRUE(form->CheckPanel1()->isHidden());
    }
    // On its own: the record alone at 530 x 300, no list, query or title; the bill is entered there.
    auto form = make<TTBB017Form>();
    EXPECT_TRUE(form->ShownOnItsOwn());
    EXPECT_EQ(form->size(), QSize(530, 300));
    EXPECT_TRUE(form->panSingleTable()->isVisible());
    // The casts give the differently typed controls one common pointer type, without which the
    // braced list has no type to loop over.
    for (QWidget* hidden : {static_cast<QWidget*>(form->ResultGrid()), static_cast<QWidget*>(form->panTitle()), form->QueryBoxPanel(),
                            form->PanQueryClient()})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_EQ(form->ResultGrid()->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_TRUE(form->Action(QStringLiteral("actExport"))->isVisible());
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_FALSE(form->InputDialog()) << "no dialog: the form is the record";
    saveScreenshot(form.get(), QStringLiteral("sales-profit-transfer-on-its-own"));
    EXPECT_TRUE(form->MasterControl(QStringLiteral("ProfitMovSum"))->isVisible());
    fill(*form, "2026-05-06");
    EXPECT_EQ(post(*form), QString());
    EXPECT_TRUE(form->panSingleTable()->isVisible());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VBB017 WHERE YMonth = '202605'")), 1);
}

TEST_P(ProfitTransfersTest, TheObjectsSavedQueryConditionsTakeTheQueryPanelsControls)
{
    auto form = tabbed();
    // The conditions must be saved under the key the form will read them by: its object number, or
    // "0" when it has none.
    const QString object = form->ObjectNo > 0 ? QString::number(form->ObjectNo) : QStringLiteral("0");
    const auto condition = [](const char* name, const char* field, CondBuildKind kind) {
        RegisteredCondition c;
        c.CondName = QString::fromUtf8(name);
        c.CondField = QString::fromLatin1(field);
        c.CondBuildType = int(kind);
        return c;
    };
    // Saved before the query action so that the form finds them. A value list takes one control
    // and a range takes two, for example QSquareSum and QSquareSum2 for "结算金额". No control of the
    // panel answers to the field Outside.
    TRegisteredConditions(dm->DBConn, object)
        .Save({condition("员工", "EmpNo", CondBuildKind::ValueList), condition("结算金额", "SquareSum", CondBuildKind::Range),
               condition("业务日期", "AscrpYearMonth", CondBuildKind::Range), condition("外部字段", "Outside", CondBuildKind::ValueList)});
    int asked = 0;
    form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg& dialog) {
        ++asked;
        TQueryTemplate* conditions = dialog.Template();
        EXPECT_TRUE(conditions);
        // A plain return instead of an ASSERT, because the ASSERT macros return nothing and this
        // function must give a dialog result.
        if (!conditions) return int(mrCancel);
        const TCondGroupItem* employee = conditions->GroupOfName(QStringLiteral("员工"));
        const TCondGroupItem* amount = conditions->GroupOfName(QStringLiteral("结算金额"));
        const TCondGroupItem* day = conditions->GroupOfName(QStringLiteral("业务日期"));
        EXPECT_TRUE(employee && employee->ValueControl1() == form->QEmpNo);
        EXPECT_TRUE(amount && amount->ValueControl1() == form->QSquareSum && amount->ValueControl2() == form->QSquareSum2);
        EXPECT_TRUE(day && day->ValueControl1() == form->QDtFrom && day->ValueControl2() == form->QDtTo);
        EXPECT_FALSE(conditions->GroupOfName(QStringLiteral("外部字段"))) << "no control of the panel: not offered";
        return int(mrCancel);
    };
    ASSERT_TRUE(form->Action(QStringLiteral("actQuery"))->Execute());
    // The dialog may come up after the action has returned. The wait ends once it was asked for
    // exactly once and the form has left its query input, which the cancelled dialog brings about.
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked == 1 && form->GetFormState() != FormStates::QueryInput; }, 30000));
}

} // namespace

ORVIA_BOTH_BACKENDS(ProfitTransfersTest);
