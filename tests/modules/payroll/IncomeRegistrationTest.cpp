// The income registration bill as a user enters it in its form through the data
// server: the rule's refusals, the IncomeIDs it gives, and a granted bill that
// no path changes or deletes; the grant of the saved bill taxes it.
#include "tests/modules/payroll/PayrollFixture.h"

#include "modules/payroll/registration/TTCE001Form.h"
#include "modules/payroll/registration/TTCE001Rule.h"
#include "modules/payroll/registration/TTCE002_SplitForm.h"
#include "modules/payroll/registration/TTCE001ImportFrom.h"
#include "platform/sheet/TXlsxWriter.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTemporaryDir>
#include "modules/payroll/common/PayrollRoutines.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QLabel>
#include <QTest>

using namespace orvia;
using namespace orvia::modules::payroll;
using namespace orvia::testing;

namespace {

// The tests type bills into the registration form's head and detail datasets, save them with post,
// which returns the refusal or an empty string, and check the tables by SQL. A saved bill is
// changed by Query, then editRow, then typing, then post. Direct SQL sets up what the form does
// not offer here, such as closed months or the approved state. Dialogs are worked through hooks
// set before the action that opens them, and message boxes are answered from boxes.answers and
// recorded in boxes.requests.
class IncomeRegistrationTest : public PayrollTest {
protected:
    // A row without a month given belongs to March 2027. An empty string for amount or month
    // leaves that field unset, which differs from typing 0.
    struct Row {
        const char* employee;
        const char* amount;
        const char* month = "2027-03-01";
    };
    // A row typed below the bill.
    static void addRow(TTCE001Form& form, const char* employee, const char* company, int amount)
    {
        // No GrantDt is typed, so the row has no grant month. The form must already be editing a
        // bill, and the row is not saved until the caller posts the form.
        form.datasetDetail.Append();
        type(form.datasetDetail, "IncomeManNo", QString::fromLatin1(employee));
        type(form.datasetDetail, "IncomeDeptNo", QStringLiteral("PD1"));
        type(form.datasetDetail, "GrantComNo", QString::fromLatin1(company));
        type(form.datasetDetail, "IncomeSum", Variant(Currency::fromInt(amount)));
        form.datasetDetail.Post();
    }
    // A new bill typed in the form: its head and its rows.
    static void enter(TTCE001Form& form, const char* name, std::initializer_list<Row> rows, const char* kind = "1")
    {
        // A failed ASSERT leaves this helper, not the test. The bill is typed but not saved; the
        // caller does that with post, so it can check the message.
        ASSERT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "IncomeName", QString::fromUtf8(name));
        type(form, "IncomeKindNo", QString::fromLatin1(kind));
        type(form, "OperationDeptNo", QStringLiteral("PD1"));
        type(form, "OperationEmpNo", QStringLiteral("E1"));
        for (const Row& r : rows) {
            form.datasetDetail.Append();
            type(form.datasetDetail, "IncomeManNo", QString::fromLatin1(r.employee));
            type(form.datasetDetail, "IncomeDeptNo", QStringLiteral("PD1"));
            type(form.datasetDetail, "GrantComNo", QStringLiteral("P1"));
            if (*r.amount) type(form.datasetDetail, "IncomeSum", Variant(Currency::parse(QString::fromLatin1(r.amount)).value()));
            // Left out for an empty month, so that a grant has to ask for the month or be given
            // one.
            if (*r.month) {
                DateTime month;
                DateTime::tryParse(QString::fromLatin1(r.month), month);
                type(form.datasetDetail, "GrantDt", Variant(month));
            }
            form.datasetDetail.Post();
        }
    }
};

// One good bill is saved first, then a series of bad ones is tried on the same form. The counts at
// the end show that no bad one left a head or a row behind.
TEST_P(IncomeRegistrationTest, TheRuleRefusesWhatCannotBeRegistered)
{
    auto form = make<TTCE001Form>(1000, 700);
    // This bill also takes the name "三月工资", which the case of the repeated name relies on.
    enter(*form, "三月工资", {{"E1", "3000"}, {"E2", "2500"}});
    ASSERT_EQ(post(*form), QString());
    // Closes February 2027. The March rows stay allowed, and the case dated 2027-02-01 falls into
    // the closed time.
    direct(QStringLiteral("INSERT INTO TCC004 (YearFen, MonthFen, PayCheckoutState) VALUES (2027, 2, 1)"));
    // Each case is meant to break one rule, with the rest of the bill valid; otherwise another
    // message could come first. For the empty name just the field's caption is expected, hence the
    // search with contains below.
    struct Refusal {
        const char* name;
        std::vector<Row> rows;
        const char* message;
    } const refusals[] = {
        {"无明细", {}, "明细记录不能为空。"},
        {"零金额", {{"E1", "0"}}, "金额为 0 的细表数据不能进行收入登记"},
        {"重复员工", {{"E1", "100"}, {"E1", "200"}}, "不能存在重复的员工！"},
        {"三月工资", {{"E3", "100"}}, "收入名称不能重复！"},
        {"二月补发", {{"E3", "100", "2027-02-01"}}, "当前最后结账日期为[2027年02月]，收入明细中发放日期不能小于最后结账日期！"},
        {"", {{"E3", "100"}}, "收入名称"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.message);
        // A new bill is begun straight after the refused one, with no cancel in between.
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "IncomeName", QString::fromUtf8(r.name));
        type(*form, "IncomeKindNo", QStringLiteral("1"));
        type(*form, "OperationDeptNo", QStringLiteral("PD1"));
        type(*form, "OperationEmpNo", QStringLiteral("E1"));
        for (const Row& row : r.rows) {
            form->datasetDetail.Append();
            type(form->datasetDetail, "IncomeManNo", QString::fromLatin1(row.employee));
            type(form->datasetDetail, "IncomeDeptNo", QStringLiteral("PD1"));
            type(form->datasetDetail, "GrantComNo", QStringLiteral("P1"));
            type(form->datasetDetail, "IncomeSum", Variant(Currency::parse(QString::fromLatin1(row.amount)).value()));
            DateTime month;
            DateTime::tryParse(QString::fromLatin1(row.month), month);
            type(form->datasetDetail, "GrantDt", Variant(month));
            form->datasetDetail.Post();
        }
        EXPECT_TRUE(post(*form).contains(QString::fromUtf8(r.message)));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE001")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE002")), 2);
}

TEST_P(IncomeRegistrationTest, SavedRowsGetTheirOwnIncomeIDsAndAGrantedBillStaysAsItIs)
{
    // Sets where the numbering of TCE002 starts, so that the IDs below can be written out as 1001,
    // 1002 and 1003.
    numberAbove({"TCE002"});
    auto form = make<TTCE001Form>(1000, 700);
    enter(*form, "三月工资", {{"E1", "3000"}, {"E2", "1800"}});
    ASSERT_EQ(post(*form), QString());
    // There is a single bill at this point, so no condition is needed to find it.
    const QString bill = text(QStringLiteral("SELECT BlNo FROM TCE001"));
    EXPECT_FALSE(bill.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT MIN(IncomeID) || '/' || MAX(IncomeID) || '/' || MAX(BlKindNo) FROM TCE002")), QStringLiteral("1001/1002/TCE001"));

    // Edited, the rows keep their IDs and a new row gets the next.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "BlNo", bill.toLatin1().constData()));
    // Paid by P2 and without a grant month, which the grant below has to supply.
    addRow(*form, "E3", "P2", 400);
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT IncomeID FROM TCE002 WHERE IncomeManNo = 'E3'")), QStringLiteral("1003"));
    // Were the rows deleted and written anew with fresh IDs on saving, 1001 and 1002 would be
    // gone.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE002 WHERE IncomeID IN ('1001', '1002')")), 2);

    // In force (a kind without approval is at once) and granted (the grant month given for the row without one), the bill is taxed and stays.
    direct(QStringLiteral("UPDATE TCE001 SET BlProcStateNo = 'REA'"));
    // The month is passed for E3's row; the other two rows already carry March.
    ASSERT_EQ(grant(idsOf({bill.toLatin1().constData()}), QStringLiteral("2027-03")), QString());
    // Tax is kept as a negative amount: -300 on 3000, -130 on 1800, and 0 on 400.
    EXPECT_EQ(taxes("2027-03"), (QStringList{QStringLiteral("E1:-300"), QStringLiteral("E2:-130"), QStringLiteral("E3:0")}));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "BlNo", bill.toLatin1().constData()));
    // Opening and typing are still possible on a granted bill; the refusal comes when it is
    // posted.
    type(form->datasetDetail, "IncomeSum", Variant(Currency::fromInt(9000)));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("已发放，不能修改或删除！")));
    form->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*form, "BlNo", bill.toLatin1().constData()).contains(QStringLiteral("已发放，不能修改或删除！")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE002 WHERE GrantState = 1")), 3);
    // 3000 + 1800 + 400 = 5200, so the 9000 typed above was not written.
    EXPECT_EQ(text(QStringLiteral("SELECT SUM(IncomeSum) FROM TCE002")).toDouble(), 5200.0);

    // Its grant cancelled, it is deleted with every row of its number.
    ASSERT_EQ(cancel(QStringLiteral("'%1'").arg(bill)), QString());
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", bill.toLatin1().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE002")), 0);
}

TEST_P(IncomeRegistrationTest, FillingInGivesEveryRowTheCurrentRowsAmount)
{
    auto form = make<TTCE001Form>(1000, 700);
    enter(*form, "三月工资", {{"E1", "3000"}, {"E2", "1800"}, {"E3", "500"}});
    // Makes E2's row the current one. The action takes its amount from the current row, so 1800
    // and not E1's or E3's amount must spread.
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("IncomeManNo"), Variant(QStringLiteral("E2"))));
    form->ActFillIn->Execute();
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE002 WHERE IncomeSum = 1800")), 3);
}

// Works the grant and its cancelling from the window: granted, granted again, held by a closed
// month, and at last cancelled.
TEST_P(IncomeRegistrationTest, TheWindowGrantsAndCancelsTheChosenBills)
{
    auto form = make<TTCE001Form>(1000, 700);
    // E2's row has no month, which is what makes the window ask for one.
    enter(*form, "三月工资", {{"E1", "3000"}, {"E2", "1800", ""}});
    ASSERT_EQ(post(*form), QString());
    form->Query(QStringLiteral("1=1"));
    int asked = 0;
    // Takes the place of the month dialog and counts how often it is called; an empty optional
    // would be the way to give no month.
    form->AskGrantMonth = [&]() -> std::optional<QDate> {
        ++asked;
        return QDate(2027, 3, 1);
    };
    boxes.requests.clear();
    // IDYES is for the question before the grant and IDOK for the message after it. The answers
    // are set again before each action that asks.
    boxes.answers = {IDYES, IDOK};
    form->ActGrant->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("发放成功！"));
    // E1's row has its month, so the single question is due to E2's row.
    EXPECT_EQ(asked, 1) << "a row has no grant month";
    EXPECT_EQ(taxes("2027-03"), (QStringList{QStringLiteral("E1:-300"), QStringLiteral("E2:-130")}));
    // The state is read without a new Query, so the window must have refreshed its list after the
    // grant.
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("GrantStateName")).AsString().trimmed(), QStringLiteral("已发放"));

    boxes.requests.clear();
    form->ActGrant->Execute();
    // Exactly one box: with nothing left to grant, the window says so and asks nothing first.
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("所选单据的收入已全部发放！"));

    // A closed month keeps the grant: the window names the month and nothing changes.
    direct(QStringLiteral("INSERT INTO TCC004 (YearFen, MonthFen, PayCheckoutState) VALUES (2027, 3, 1)"));
    boxes.requests.clear();
    boxes.answers = {IDYES, IDOK};
    form->ActCancelGrant->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("所选单据中有发放日期在2027年03月或之前的收入，该月已结账，不能取消发放！"));
    // Grant and tax must both still be there, since a cancel stopped halfway could have cleared
    // one of them.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE002 WHERE GrantState = 1 AND IncomeTaxSum < 0")), 2);

    // Opens the month again, so that the same cancel now goes through.
    direct(QStringLiteral("DELETE FROM TCC004"));
    boxes.requests.clear();
    boxes.answers = {IDYES, IDOK};
    form->ActCancelGrant->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("取消发放成功！"));
    // Cancelling empties the tax to NULL instead of setting it to 0, so an untaxed row differs
    // from one taxed at nothing, such as the 400 granted in the test before.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE002 WHERE GrantState = 0 AND IncomeTaxSum IS NULL")), 2);
}

TEST_P(IncomeRegistrationTest, ChosenEmployeesGetTheirAmountsFromTheKindsFormulaAndFailuresAreListed)
{
    // These March rows of kind 1 are the base wages the formula reads: 3000 for E1, 2500 for E2
    // and none for E3.
    bill("B1", "1", "REA", {"E1=3000@2027-03", "E2=2500@2027-03"});
    // Gives E1 a department; E2 and E3 have no such row and so get an empty one.
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState) VALUES ('E1', 'PD1', 1)"));
    auto form = make<TTCE001Form>(1000, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "IncomeName", QStringLiteral("三月加班费"));
    // Kind and date are typed before the employees are chosen, because the formula comes from the
    // kind and its month from the date.
    type(*form, "IncomeKindNo", QStringLiteral("7"));
    type(*form, "OperationDt", Variant(DateTime::fromDate(2027, 3, 15)));
    // 加班费 = (基本工资 x 0.1) / 23 working days of March 2027 x 2; E3 has no base wage that month.
    form->SetEmployees({QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3")});
    QStringList rows;
    for (form->datasetDetail.First(); !form->datasetDetail.Eof(); form->datasetDetail.Next())
        rows << form->datasetDetail.FieldByName(QStringLiteral("IncomeManNo")).AsString().trimmed() + u'=' +
                    form->datasetDetail.FieldByName(QStringLiteral("IncomeSum")).AsCurrency().toString() + u'/' +
                    form->datasetDetail.FieldByName(QStringLiteral("IncomeDeptNo")).AsString().trimmed();
    // E1: 300 / 23 x 2 = 26.087, rounded to 26.09. E2: 250 / 23 x 2 = 21.739, rounded to 21.74. E3
    // gets a row with 0 instead of being left out.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("E1=26.09/PD1"), QStringLiteral("E2=21.74/"), QStringLiteral("E3=0/")}));
    // Chosen again without E2: its row goes, the others stay as they are.
    form->datasetDetail.First();
    // Typed by hand, so that a row computed again would show: it would go back to 26.09.
    type(form->datasetDetail, "IncomeSum", Variant(Currency::fromInt(30)));
    form->datasetDetail.Post();
    form->SetEmployees({QStringLiteral("E1"), QStringLiteral("E3")});
    EXPECT_EQ(form->datasetDetail.RecordCount(), 2);
    form->datasetDetail.First();
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("IncomeSum")).AsCurrency(), Currency::fromInt(30));
    // Drops the unsaved bill before the kind's formula is changed and a new bill begun.
    form->Action(QStringLiteral("actCancel"))->Execute();

    // A formula that fails for an employee lists him; the others are computed.
    direct(QStringLiteral("UPDATE TAC051 SET CalcExpressions = 'GZ1S/GZ6S', PrimalExpressions = 'GZ1S/GZ6S' WHERE IncomeKindNo = '4'"));
    // Gives E1 the divisor 100, so that 3000 / 100 = 30. E2 has no row of kind 6 and so divides by
    // zero.
    bill("B2", "6", "REA", {"E1=100@2027-03"});
    boxes.answers = {IDOK, IDYES, IDOK};
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "IncomeKindNo", QStringLiteral("4"));
    type(*form, "OperationDt", Variant(DateTime::fromDate(2027, 3, 15)));
    boxes.requests.clear();
    form->SetEmployees({QStringLiteral("E1"), QStringLiteral("E2")});
    // One box lists the failures together; it must name E2 and leave out E1, whose amount was
    // computed.
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("员工“E2”：公式中的除数为零"))) << boxes.requests.last().text.toStdString();
    EXPECT_FALSE(boxes.requests.last().text.contains(QStringLiteral("E1")));
    form->datasetDetail.First();
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("IncomeSum")).AsCurrency(), Currency::fromInt(30));
}

TEST_P(IncomeRegistrationTest, AChoiceOfMoreEmployeesThanAStatementTakesParametersIsFilledWhole)
{
    // 2,500 employees, the last with a base wage and a department: beyond the 2,100 parameters of one statement.
    constexpr int Many = 2500;
    // Pads to four digits, M0000 to M2499, so that the numbers sort as text in the order they are
    // chosen.
    const auto number = [](int i) { return QStringLiteral("M%1").arg(i, 4, 10, QLatin1Char('0')); };
    QStringList chosen, values;
    for (int i = 0; i < Many; ++i) {
        chosen << number(i);
        // The one arg fills every %1, so number, code and name all come from the same value.
        values << QStringLiteral("('%1', '%1', '员工%1', 1)").arg(number(i));
    }
    // The values are written into the statement as literals, so this insert itself uses no
    // parameters.
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES %1").arg(values.join(u',')));
    // Department and wage go to the last employee, the one lost first if the choice were cut off
    // at the limit.
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState) VALUES ('%1', 'PD1', 1)").arg(number(Many - 1)));
    bill("B1", "1", "REA", {"M2499=2300@2027-03"});
    auto form = make<TTCE001Form>(1000, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "IncomeKindNo", QStringLiteral("7"));
    type(*form, "OperationDt", Variant(DateTime::fromDate(2027, 3, 15)));
    boxes.requests.clear();
    form->SetEmployees(chosen);
    EXPECT_EQ(form->datasetDetail.RecordCount(), Many);
    form->datasetDetail.Last();
    // 2300 x 0.1 = 230, / 23 = 10, x 2 = 20. Wage and department both have to reach the last row.
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("IncomeManNo")).AsString().trimmed() + u'=' +
                  form->datasetDetail.FieldByName(QStringLiteral("IncomeSum")).AsCurrency().toString() + u'/' +
                  form->datasetDetail.FieldByName(QStringLiteral("IncomeDeptNo")).AsString().trimmed(),
              QStringLiteral("M2499=20/PD1"));
    form->Action(QStringLiteral("actCancel"))->Execute();
}

// Puts the pieces into the table by SQL and then saves the bill again, so it is the rule and not
// the split window that is tested.
TEST_P(IncomeRegistrationTest, SplitPiecesMustAddUpToTheirRowAndGoWithIt)
{
    numberAbove({"TCE002"});
    auto form = make<TTCE001Form>(1000, 700);
    enter(*form, "三月工资", {{"E1", "1000"}});
    ASSERT_EQ(post(*form), QString());
    const QString bill = text(QStringLiteral("SELECT BlNo FROM TCE001"));
    // Pieces of row 1001 over two companies, as the split window writes them.
    const auto pieces = [&](const char* first, const char* second) {
        // The pieces of the previous call are removed first, so that each call leaves exactly two.
        direct(QStringLiteral("DELETE FROM TCE002 WHERE SplitMark = 'F'"));
        direct(QStringLiteral("INSERT INTO TCE002 (BlKindNo, BlNo, RowNo, RowMark, IncomeManNo, IncomeDeptNo, IncomeSum, GrantComNo, GrantDt, IncomeID, "
                              "GrantState, DecreaseMark, SplitMark, SplitIncomeID) VALUES "
                              "('TCE001', '%1', 1, 1, 'E1', 'PD1', %2, 'P1', '2027-03-01 00:00:00', 'S1', 0, 0, 'F', '1001'), "
                              "('TCE001', '%1', 2, 2, 'E1', 'PD1', %3, 'P2', '2027-03-01 00:00:00', 'S2', 0, 0, 'F', '1001')")
                   .arg(bill, QLatin1String(first), QLatin1String(second)));
    };
    // Changes nothing but the memo, enough to have the rule check the whole bill. Should the bill
    // not open, the text returned fits neither of the results expected below.
    const auto resave = [&] {
        form->Query(QStringLiteral("1=1"));
        if (!editRow(*form, "BlNo", bill.toLatin1().constData())) return QStringLiteral("(no edit)");
        type(*form, "Memo", QStringLiteral("改"));
        return post(*form);
    };
    pieces("600", "300");
    EXPECT_TRUE(resave().contains(QStringLiteral("收入记录“1001”拆分后的金额合计（900）与原金额（1000）不符！")));
    // The original row must still be unmarked: a refused save may not leave the mark behind.
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(SplitMark, '-') FROM TCE002 WHERE IncomeID = '1001'")), QStringLiteral("-")) << "rolled back";
    pieces("600", "400");
    EXPECT_EQ(resave(), QString());
    // The mark T was not written by the insert above; saving the bill sets it once 600 + 400 gives
    // the 1000.
    EXPECT_EQ(text(QStringLiteral("SELECT SplitMark FROM TCE002 WHERE IncomeID = '1001'")), QStringLiteral("T"));
    // The form shows the row, not its pieces; the row gone, its pieces go with it.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "BlNo", bill.toLatin1().constData()));
    // The table holds three rows of this bill by now, the original and two pieces.
    EXPECT_EQ(form->datasetDetail.RecordCount(), 1);
    // Added before E1's row is deleted, because a bill without detail rows is refused.
    addRow(*form, "E2", "P1", 500);
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("IncomeManNo"), Variant(QStringLiteral("E1"))));
    form->datasetDetail.Delete();
    EXPECT_EQ(post(*form), QString());
    // E2's row is the one left: E1's row took S1 and S2 with it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE002")), 1);
}

// Row 1001 is divided, partly granted and changed; row 1002 is divided and made whole again. The
// server routine is also called directly, to see that it checks the sum without the window.
TEST_P(IncomeRegistrationTest, TheSplitWindowDividesARowAcrossCompaniesAndKeepsItsGrantedPieces)
{
    numberAbove({"TCE002"});
    auto form = make<TTCE001Form>(1000, 700);
    enter(*form, "三月工资", {{"E1", "1000"}, {"E2", "500"}});
    ASSERT_EQ(post(*form), QString());
    const QDate march(2027, 3, 1);
    // "收入拆分" on a row of the list detail, the dialog worked as `work` says; whether it was saved.
    const auto splitRow = [&](const char* employee, const std::function<void(TTCE002_SplitForm&)>& work) {
        form->Query(QStringLiteral("1=1"));
        EXPECT_TRUE(form->dataSetResultDetail.Locate(QStringLiteral("IncomeManNo"), Variant(QString::fromLatin1(employee))));
        bool saved = false;
        form->OnSplit = [&](TTCE002_SplitForm& dialog) {
            work(dialog);
            saved = dialog.result() == QDialog::Accepted;
        };
        form->ActSplit->Execute();
        return saved;
    };
    // Clicks save and gives the message; empty means that the dialog raised no objection.
    const auto saying = [&](TTCE002_SplitForm& dialog) {
        boxes.requests.clear();
        dialog.btnSave->click();
        return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
    };
    EXPECT_TRUE(splitRow("E1", [&](TTCE002_SplitForm& dialog) {
        EXPECT_EQ(dialog.PieceCount(), 1);
        // A piece reads company|month|amount.
        EXPECT_EQ(dialog.Piece(0), QStringLiteral("P1|2027-03|1000")) << "one piece of the whole row";
        dialog.SetPiece(0, QStringLiteral("P1"), march, QStringLiteral("600"));
        dialog.AppendPiece();
        // 1000 - 600 = 400, with company and month taken over from the first piece.
        EXPECT_EQ(dialog.Piece(1), QStringLiteral("P1|2027-03|400")) << "the new piece proposes the rest";
        const struct {
            const char* company;
            const char* amount;
            const char* message;
        } refusals[] = {{"P2", "300", "当前拆分合计不等于收入金额！"}, {"P1", "400", "存在发放公司、发放日期重复的记录！"}, {"P2", "0", "金额不能为零！"}};
        // P2 with 300 makes 900 and not 1000. P1 with 400 has the right sum but repeats the first
        // piece's company and month. P2 with 0 misses the sum too, yet the zero is what is
        // reported, so that check comes before the sum.
        for (const auto& r : refusals) {
            dialog.SetPiece(1, QString::fromLatin1(r.company), march, QString::fromLatin1(r.amount));
            EXPECT_EQ(saying(dialog), QString::fromUtf8(r.message));
        }
        dialog.SetPiece(1, QStringLiteral("P2"), march, QStringLiteral("400"));
        EXPECT_EQ(saying(dialog), QString());
    }));
    EXPECT_EQ(text(QStringLiteral("SELECT SplitMark FROM TCE002 WHERE IncomeID = '1001'")), QStringLiteral("T"));
    // The condition pairs company and amount, so two pieces with their amounts exchanged would not
    // be counted.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE002 WHERE SplitIncomeID = '1001' AND SplitMark = 'F' AND "
                                   "((GrantComNo = 'P1' AND IncomeSum = 600) OR (GrantComNo = 'P2' AND IncomeSum = 400))")),
              2);
    // The server keeps the sum whatever calls it.
    EXPECT_EQ(SaveIncomeSplit(dm->DBConn, QStringLiteral("1001"), {{{}, QStringLiteral("P1"), march, Currency::fromInt(600)},
                                                                    {{}, QStringLiteral("P2"), march, Currency::fromInt(300)}}),
              QStringLiteral("当前拆分合计不等于收入金额！"));

    // The pieces are granted, not the row they divide; a granted piece stays.
    direct(QStringLiteral("UPDATE TCE001 SET BlProcStateNo = 'REA'"));
    EXPECT_EQ(grant(QStringLiteral("'1001'")), QStringLiteral("收入记录“1001”已拆分，请发放拆分后的记录！"));
    // The piece got its ID when it was saved, so it has to be looked up.
    const QString p1 = text(QStringLiteral("SELECT IncomeID FROM TCE002 WHERE SplitIncomeID = '1001' AND GrantComNo = 'P1'"));
    ASSERT_EQ(grant(QStringLiteral("'%1'").arg(p1)), QString());
    EXPECT_TRUE(splitRow("E1", [&](TTCE002_SplitForm& dialog) {
        ASSERT_EQ(dialog.PieceCount(), 2);
        // DeletePiece works on the current table row; row 0 is the P1 piece just granted.
        dialog.Rows->setCurrentCell(0, 3);
        boxes.requests.clear();
        dialog.DeletePiece();
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("当前记录已发放,不能删除！"));
        // The piece not yet granted may still move to April, and saving must accept the granted
        // one unchanged beside it.
        dialog.SetPiece(1, QStringLiteral("P2"), march.addMonths(1), QStringLiteral("400"));
        EXPECT_EQ(saying(dialog), QString());
    }));
    // The half-open range matches the whole day, whatever time the stored value carries.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE002 WHERE SplitIncomeID = '1001' AND GrantComNo = 'P2' AND GrantDt >= '2027-04-01' AND GrantDt < '2027-04-02'")), 1);

    // All pieces of a row deleted, the row is whole again.
    EXPECT_TRUE(splitRow("E2", [&](TTCE002_SplitForm& dialog) {
        // A single piece with the full 500 but another company is valid as well, and the row
        // counts as split.
        dialog.SetPiece(0, QStringLiteral("P2"), march, QStringLiteral("500"));
        EXPECT_EQ(saying(dialog), QString());
    }));
    EXPECT_EQ(text(QStringLiteral("SELECT SplitMark FROM TCE002 WHERE IncomeID = '1002'")), QStringLiteral("T"));
    // Saving with no piece left is accepted: the sum rule must not refuse 0 against 500 here, as
    // it means that the split is undone.
    EXPECT_TRUE(splitRow("E2", [&](TTCE002_SplitForm& dialog) {
        dialog.Rows->setCurrentCell(0, 3);
        dialog.DeletePiece();
        EXPECT_EQ(saying(dialog), QString());
    }));
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(SplitMark, '-') FROM TCE002 WHERE IncomeID = '1002'")), QStringLiteral("-"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE002 WHERE SplitIncomeID = '1002'")), 0);
}

TEST_P(IncomeRegistrationTest, AnImportedSheetBecomesOneBillOfItsGoodRowsAndReportsTheOthers)
{
    numberAbove({"TCE002"});
    QTemporaryDir dir;
    // Writes the cells as text, amounts included, so the import has to read numbers from text. The
    // book is closed before its path is handed on, since the dialog opens it next.
    const auto workbook = [&](const char* name, const std::vector<std::vector<const char*>>& rows) {
        const QString file = dir.filePath(QString::fromLatin1(name));
        TXlsxWriter book(file);
        book.AddSheet();
        for (int r = 0; r < int(rows.size()); ++r)
            for (int c = 0; c < int(rows[size_t(r)].size()); ++c) book.WriteText(r, c, QString::fromUtf8(rows[size_t(r)][size_t(c)]));
        book.Close();
        return file;
    };
    // Four data rows: G01 is complete, G99 is no employee, G03 has no department, and G02 has a
    // negative amount.
    const QString good = workbook("wages.xlsx", {{"工号", "金额", "部门", "发放公司"},
                                                 {"G01", "3000", "行政部", "甲公司"},
                                                 {"G99", "100", "行政部", "甲公司"},
                                                 {"G03", "500.5", "", "乙公司"},
                                                 {"G02", "-1", "行政部", "甲公司"}});
    // E3 is the employee behind G03; the import fills the blank department of that row from here.
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState) VALUES ('E3', 'PD1', 1)"));
    auto form = make<TTCE001Form>(1000, 700);
    QString report, second;
    // Starts as true, so that false below can come from nothing but the dialog's answer.
    bool offered = true;
    form->OnImport = [&](TTCE001ImportFrom& dialog) {
        // The heading "金额数" merely begins with "金额"; it must not be taken for the amount column.
        offered = dialog.OpenWorkbook(workbook("nosum.xlsx", {{"工号", "金额数"}, {"G01", "1"}}));
        TTCE001ImportFrom::Choose(*dialog.IncomeKindNo, QStringLiteral("1"));
        TTCE001ImportFrom::Choose(*dialog.OperationDeptNo, QStringLiteral("PD1"));
        TTCE001ImportFrom::Choose(*dialog.OperationEmpNo, QStringLiteral("E1"));
        dialog.OperationDt->setDate(QDate(2027, 3, 15));
        // The dialog proposes the name from what was chosen: department, kind and month, here 行政部,
        // 基本工资 and 202703. It is checked after the date is set, as the month depends on it.
        EXPECT_EQ(dialog.IncomeName->text(), QStringLiteral("行政部基本工资202703"));
        ASSERT_TRUE(dialog.OpenWorkbook(good));
        dialog.ChooseSheet(0);
        dialog.actImportExecute();
        report = dialog.ReportText();
        // The name is the bill's own: a second import of it is refused before the sheet is read.
        dialog.ChooseSheet(0);
        boxes.requests.clear();
        dialog.actImportExecute();
        second = boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
    };
    form->ActImportIncome->Execute();
    EXPECT_FALSE(offered) << "a sheet without 金额 is not offered";
    // The report counts data rows without the heading: G99 is row 2 and G02 row 4. Two imported
    // and two refused make up the four.
    EXPECT_EQ(report, QStringLiteral("共有4条记录，成功导入2条记录，有2条记录无法导入。\r\n\r\n第2行导入失败，工号'G99'对应的员工不存在!\r\n"
                                     "第4行导入失败，金额不能小于零!\r\n"));
    EXPECT_EQ(second, QStringLiteral("收入名称不能重复！"));
    // One bill, so the second import with the same name added none.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE001 WHERE IncomeName = '行政部基本工资202703' AND OperationEmpNo = 'E1'")), 1);
    QStringList rows;
    for (auto c = db->query(QStringLiteral("SELECT RowNo, IncomeManNo, IncomeDeptNo, GrantComNo, IncomeSum, IncomeID FROM TCE002 ORDER BY RowNo")); c->next();)
        rows << QStringLiteral("%1:%2:%3:%4:%5:%6").arg(c->getInt64(0)).arg(c->getString(1).trimmed(), c->getString(2).trimmed(), c->getString(3).trimmed(),
                                                              c->getCurrency(4).toString(), c->getString(5).trimmed());
    // The sheet's codes and names have become keys: G01 is E1, 行政部 PD1 and 甲公司 P1. RowNo keeps the
    // place in the sheet, 1 and 3, while the IncomeIDs follow without a gap because the refused
    // rows used none.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1:E1:PD1:P1:3000:1001"), QStringLiteral("3:E3:PD1:P2:500.5:1002")}));
    EXPECT_EQ(form->datasetResult.RecordCount(), 1) << "the window shows the bill made";
}

// Saves one bill per case and compares the TCE009 rows written with it; afterwards the first bill
// is changed and deleted to see its cost rows follow.
TEST_P(IncomeRegistrationTest, AnApportionedKindsBillCarriesItsCostRowsByPersonOrByOperator)
{
    direct(QStringLiteral("UPDATE TAC051 SET EmpCostMark = 0 WHERE IncomeKindNo = '5'"));
    // The names differ from case to case because a repeated one is refused, and because each bill
    // is found again by its name.
    const struct Case {
        const char* name;
        const char* kind; // 1 adds to cost, 6 takes off it, 5 is no cost
        // Typed as MinusMark. In the cases by person it turns the sign of kind 6: -3000 becomes
        // 3000.
        bool reducing;
        int basis; // 0 as the bill comes, 2 by operator
        // Written as row:department:employee:amount. By operator there is a single row for E1, the
        // bill's OperationEmpNo, over 3000 + 1800.
        QStringList rows;
    } cases[] = {
        {"加成本", "1", false, 0, {QStringLiteral("1:PD1:E1:3000"), QStringLiteral("2:PD1:E2:1800")}},
        {"减成本", "6", false, 0, {QStringLiteral("1:PD1:E1:-3000"), QStringLiteral("2:PD1:E2:-1800")}},
        {"减少的减成本", "6", true, 0, {QStringLiteral("1:PD1:E1:3000"), QStringLiteral("2:PD1:E2:1800")}},
        {"按业务员", "6", true, 2, {QStringLiteral("1:PD1:E1:-4800")}},
        {"非成本", "5", false, 2, {}},
    };
    auto form = make<TTCE001Form>(1000, 700);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter(*form, c.name, {{"E1", "3000"}, {"E2", "1800"}}, c.kind);
        type(*form, "MinusMark", Variant(c.reducing));
        // Left untyped for 0, so that the value the save puts in by itself can be checked.
        if (c.basis) type(*form, "ChargeApportType", Variant(c.basis));
        ASSERT_EQ(post(*form), QString());
        const QString bill = text(QStringLiteral("SELECT BlNo FROM TCE001 WHERE IncomeName = '%1'").arg(QString::fromUtf8(c.name)));
        QStringList rows;
        for (auto r = db->query(QStringLiteral("SELECT RowNo, DeptNo, EmpNo, ApportSum FROM TCE009 WHERE BlNo = '%1' ORDER BY RowNo").arg(bill)); r->next();)
            rows << QStringLiteral("%1:%2:%3:%4").arg(r->getInt64(0)).arg(r->getString(1).trimmed(), r->getString(2).trimmed(), r->getCurrency(3).toString());
        EXPECT_EQ(rows, c.rows);
        // A cost bill with no basis typed is stored with 1. The bill of the kind that is no cost
        // stores NULL, although 2 was typed for it, and has no rows.
        EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(CAST(ChargeApportType AS VARCHAR(2)), '-') FROM TCE001 WHERE BlNo = '%1'").arg(bill)),
                  c.rows.isEmpty() ? QStringLiteral("-") : QString::number(c.basis ? c.basis : 1));
    }
    // Changed, the rows follow; deleted, they go with the bill.
    form->Query(QStringLiteral("1=1"));
    const QString first = text(QStringLiteral("SELECT BlNo FROM TCE001 WHERE IncomeName = '加成本'"));
    ASSERT_TRUE(editRow(*form, "BlNo", first.toLatin1().constData()));
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("IncomeManNo"), Variant(QStringLiteral("E2"))));
    // E2 goes from 1800 to 2000, so the cost rows must add up to 3000 + 2000 = 5000.
    type(form->datasetDetail, "IncomeSum", Variant(Currency::fromInt(2000)));
    form->datasetDetail.Post();
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT SUM(ApportSum) FROM TCE009 WHERE BlNo = '%1'").arg(first)), QStringLiteral("5000"));
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", first.toLatin1().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE009 WHERE BlNo = '%1'").arg(first)), 0);
}

// Beside the list detail the pieces of its current row; below it "费用分摊", the bill's apportionment,
// for a kind of labour cost only.
TEST_P(IncomeRegistrationTest, TheListShowsARowsSplitPiecesAndACostBillsApportionment)
{
    // Makes kind 2 no labour cost, so that B2 is the bill without the apportionment page.
    direct(QStringLiteral("UPDATE TAC051 SET EmpCostMark = 0 WHERE IncomeKindNo = '2'"));
    bill("B1", "1", "REA", {"E1=1000@2027-03", "E2=700@2027-03"});
    bill("B2", "2", "REA", {"E1=50@2027-03"});
    // Mark, pieces and cost rows are written by SQL, so what is tested is the display alone. The
    // pieces differ in month and company so that their columns can be told apart.
    direct(QStringLiteral("UPDATE TCE002 SET SplitMark = 'T' WHERE IncomeID = 'B1-1'"));
    direct(QStringLiteral("INSERT INTO TCE002 (BlKindNo, BlNo, RowNo, RowMark, IncomeManNo, IncomeDeptNo, IncomeSum, GrantComNo, GrantDt, IncomeID, "
                          "GrantState, DecreaseMark, SplitMark, SplitIncomeID) VALUES "
                          "('TCE001', 'B1', 3, 3, 'E1', 'PD1', 600, 'P1', '2027-03-01 00:00:00.000', 'B1-3', 0, 0, 'F', 'B1-1'), "
                          "('TCE001', 'B1', 4, 4, 'E1', 'PD1', 400, 'P2', '2027-04-01 00:00:00.000', 'B1-4', 0, 0, 'F', 'B1-1')"));
    direct(QStringLiteral("INSERT INTO TCE009 (BlKindNo, BlNo, RowNo, RowMark, DeptNo, EmpNo, ApportSum) VALUES "
                          "('TCE001', 'B1', 1, 1, 'PD1', 'E1', 1000), ('TCE001', 'B1', 2, 2, 'PD1', 'E2', 700)"));
    auto form = make<TTCE001Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    // Reads one column of a table from top to bottom. Each cell read must have an item, as its
    // text is taken without a check.
    const auto rowsOf = [](const QTableWidget& t, int column) {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r) out << t.item(r, column)->text();
        return out;
    };
    const auto showing = [&](const char* bill) {
        EXPECT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QString::fromLatin1(bill))));
        // The detail follows the head with a delay, so the event loop runs for up to 10 seconds.
        // The detail's own BlNo is compared because the previous bill's rows may still be shown.
        return QTest::qWaitFor([&] {
            return form->dataSetResultDetail.Active() && !form->dataSetResultDetail.IsEmpty() &&
                   form->dataSetResultDetail.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() == QLatin1String(bill);
        }, 10000);
    };
    // The table sits on a page of the tab control, so the page is found by the table's parent and
    // it is the tab's visibility that is asked.
    const auto apportionShown = [&] { return form->PageControl1()->isTabVisible(form->PageControl1()->indexOf(form->Apportionment->parentWidget())); };
    ASSERT_TRUE(showing("B1"));
    ASSERT_TRUE(form->dataSetResultDetail.Locate(QStringLiteral("IncomeID"), Variant(QStringLiteral("B1-1"))));
    // isHidden tells whether the widget itself was hidden; isVisible would also be false whenever
    // a window around it is not shown.
    EXPECT_FALSE(form->SplitPieces->isHidden());
    EXPECT_EQ(rowsOf(*form->SplitPieces, 3), (QStringList{QStringLiteral("600"), QStringLiteral("400")}));
    // The order is that of the pieces' row numbers, 3 and 4: the 600 of March, then the 400 of
    // April.
    EXPECT_EQ(rowsOf(*form->SplitPieces, 2), (QStringList{QStringLiteral("2027-03"), QStringLiteral("2027-04")}));
    EXPECT_TRUE(apportionShown());
    EXPECT_EQ(rowsOf(*form->Apportionment, 4), (QStringList{QStringLiteral("1000"), QStringLiteral("700")}));
    // 1000 + 700, the bill's two cost rows.
    EXPECT_EQ(form->ApportionmentTotal->text(), QStringLiteral(" 合计: 1700"));
    // Another row of the same bill, so the pieces must follow the current detail row and not just
    // the bill.
    ASSERT_TRUE(form->dataSetResultDetail.Locate(QStringLiteral("IncomeID"), Variant(QStringLiteral("B1-2"))));
    EXPECT_TRUE(form->SplitPieces->isHidden()) << "a row not split has no pieces";
    ASSERT_TRUE(showing("B2"));
    EXPECT_FALSE(apportionShown()) << "not a cost kind";
    EXPECT_TRUE(form->SplitPieces->isHidden());
}

} // namespace

// Without this instantiation the TEST_P cases of this fixture would have no parameter to run with.
ORVIA_BOTH_BACKENDS(IncomeRegistrationTest);
