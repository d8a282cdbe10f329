// "收入模板设置" as a user keeps templates through the data server: the rule's
// refusals as one table, a saved template with its employees, and a template
// an income bill was made from (through "选择模版") kept from deletion; the
// income grant bill kinds with their employees.
#include "tests/modules/payroll/PayrollFixture.h"

#include "modules/payroll/registration/TTCE001Form.h"
#include "modules/payroll/registration/TTCE001SelectFrom.h"
#include "modules/payroll/templates/TTAC052Form.h"
#include "modules/payroll/templates/TTAC054Form.h"

#include "platform/ui/Edits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>

using namespace orvia;
using namespace orvia::modules::payroll;
using namespace orvia::testing;

namespace {

// Fixture for the template tests. Its helper covers what a user types before saving; the saving
// itself is left to the test, which can then check the answer.
class IncomeTemplatesTest : public PayrollTest {
protected:
    // One employee line of a template: the employee code, read as Latin-1, and a whole amount that
    // Currency::fromInt turns into money.
    struct Row {
        const char* employee;
        int amount;
    };
    // Fills a new template through the form's datasets but does not save it, so the caller must
    // follow with post(form). A failed append ends only this helper, not the calling test, because
    // ASSERT_TRUE returns from the function it stands in.
    void enter(TTAC052Form& form, const char* name, std::initializer_list<Row> rows)
    {
        ASSERT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "IncomeBillKindName", QString::fromUtf8(name));
        type(form, "IncomeKindNo", QStringLiteral("1"));
        type(form, "OperationDeptNo", QStringLiteral("PD1"));
        type(form, "OperationEmpNo", QStringLiteral("E1"));
        for (const Row& r : rows) {
            form.datasetDetail.Append();
            type(form.datasetDetail, "EmpNo", QString::fromLatin1(r.employee));
            type(form.datasetDetail, "GrantComNo", QStringLiteral("P1"));
            type(form.datasetDetail, "IncomeSum", Variant(Currency::fromInt(r.amount)));
            // Closes this row before the next Append. Every row gets company P1, which matters
            // later, when one row is moved to P2.
            form.datasetDetail.Post();
        }
    }
};

TEST_P(IncomeTemplatesTest, ATemplateKeepsItsEmployeesAndStaysWhileABillUsesIt)
{
    auto form = make<TTAC052Form>(1000, 700);
    enter(*form, "行政部月薪", {{"E1", 3000}, {"E2", 1800}});
    ASSERT_EQ(post(*form), QString());
    // The number is never typed, so it is read back from the table. The query needs no WHERE
    // because only one template exists at this point.
    const QString number = text(QStringLiteral("SELECT IncomeBillKindNo FROM TAC052"));
    EXPECT_FALSE(number.isEmpty());
    // The view's total must be the sum of the employee rows: 3000 + 1800 = 4800.
    EXPECT_EQ(text(QStringLiteral("SELECT IncomeTotal FROM VAC052")), QStringLiteral("4800"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC053 WHERE IncomeBillKindNo = '%1'").arg(number)), 2);
    // Each case breaks a single rule and is otherwise complete, so the expected message can come
    // only from that rule. The first case repeats the saved name but uses a different employee,
    // and the second has no detail rows.
    const struct {
        const char* name;
        std::vector<Row> rows;
        const char* message;
    } refusals[] = {
        {"行政部月薪", {{"E3", 100}}, "登记单种类名称不能重复！"},
        {"空模板", {}, "明细记录不能为空。"},
        {"重复员工", {{"E1", 100}, {"E1", 200}}, "不能存在重复的员工！"},
        {"负数", {{"E1", -1}}, "收入金额不能小于0"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.message);
        // A new record has to be possible straight after a refused one, since each round starts
        // here on the same form.
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "IncomeBillKindName", QString::fromUtf8(r.name));
        type(*form, "IncomeKindNo", QStringLiteral("1"));
        type(*form, "OperationDeptNo", QStringLiteral("PD1"));
        type(*form, "OperationEmpNo", QStringLiteral("E1"));
        for (const Row& row : r.rows) {
            form->datasetDetail.Append();
            type(form->datasetDetail, "EmpNo", QString::fromLatin1(row.employee));
            type(form->datasetDetail, "GrantComNo", QStringLiteral("P1"));
            type(form->datasetDetail, "IncomeSum", Variant(Currency::fromInt(row.amount)));
            form->datasetDetail.Post();
        }
        // post gives an empty string on success, so a template saved by mistake fails here too.
        // Contains is used because the answer may carry more text than the message.
        EXPECT_TRUE(post(*form).contains(QString::fromUtf8(r.message)));
    }
    // Still the single template saved at the start: none of the four refused ones left a master
    // row behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC052")), 1);

    // A bill made from it: its kind, employees, companies and amounts; the template stays while the bill does.
    direct(QStringLiteral("UPDATE TAC053 SET GrantComNo = 'P2' WHERE EmpNo = 'E1'"));
    // E1's row was just moved to P2 in the table while E2 stays at P1, so the bill rows can show
    // that the company is taken from each template row.
    auto bills = make<TTCE001Form>(1000, 700);
    ASSERT_TRUE(bills->Action(QStringLiteral("actAppend"))->Execute());
    type(*bills, "IncomeName", QStringLiteral("三月月薪"));
    // Answers the template choice with the saved number, so no selection window has to be driven
    // here. The lambda holds number by reference and must run while it is in scope.
    bills->ChooseTemplate = [&] { return std::optional<QString>(number); };
    bills->ActSelectModule->Execute();
    // The income kind was never typed on the bill, so 1 can only have come from the template.
    // Trimming keeps padding in the stored code out of the comparison.
    EXPECT_EQ(bills->datasetMaster.FieldByName(QStringLiteral("IncomeKindNo")).AsString().trimmed(), QStringLiteral("1"));
    // Each row is flattened to employee:company:amount, so one comparison checks the values, the
    // number of rows and their order.
    QStringList rows;
    for (bills->datasetDetail.First(); !bills->datasetDetail.Eof(); bills->datasetDetail.Next())
        rows << bills->datasetDetail.FieldByName(QStringLiteral("IncomeManNo")).AsString().trimmed() + u':' +
                    bills->datasetDetail.FieldByName(QStringLiteral("GrantComNo")).AsString().trimmed() + u':' +
                    bills->datasetDetail.FieldByName(QStringLiteral("IncomeSum")).AsCurrency().toString();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("E1:P2:3000"), QStringLiteral("E2:P1:1800")}));
    // The template rows were given no department, so every bill row gets one before the bill is
    // saved. Post closes the change to a row before Next leaves it.
    for (bills->datasetDetail.First(); !bills->datasetDetail.Eof(); bills->datasetDetail.Next()) {
        type(bills->datasetDetail, "IncomeDeptNo", QStringLiteral("PD1"));
        bills->datasetDetail.Post();
    }
    ASSERT_EQ(post(*bills), QString());
    // The bill stores the template's number; this reference is what the refused deletion below
    // depends on.
    EXPECT_EQ(text(QStringLiteral("SELECT IncomeBillKindNo FROM TCE001")), number);
    // The condition 1=1 holds for every row, so the result contains the template that deleteRow
    // has to find.
    form->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*form, "IncomeBillKindNo", number.toLatin1().constData()).contains(QStringLiteral("该收入登记单种类已被收入登记单引用，不能删除")));
    bills->Query(QStringLiteral("1=1"));
    // The order matters: the bill goes first, and only then can deleting the same template
    // succeed.
    ASSERT_EQ(deleteRow(*bills, "BlNo", text(QStringLiteral("SELECT BlNo FROM TCE001")).toLatin1().constData()), QString());
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "IncomeBillKindNo", number.toLatin1().constData()), QString());
    // Counts cannot be negative, so a sum of 0 means both tables are empty: the employee rows went
    // together with their template.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC052")) + count(QStringLiteral("SELECT COUNT(*) FROM TAC053")), 0);
}

TEST_P(IncomeTemplatesTest, AGrantBillKindHasAUniqueNameAndEveryRowItsEmployee)
{
    auto form = make<TTAC054Form>(1000, 700);
    // Hides the fixture's helper of the same name, as this form has other fields. An empty payment
    // or employee leaves that field untouched, which is how the missing-value cases are made.
    // Saving is again left to the caller.
    const auto enter = [&](const char* name, const char* payment, std::initializer_list<std::pair<const char*, int>> rows) {
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "GrantBillKindName", QString::fromUtf8(name));
        if (*payment) type(*form, "PaymentKindNo", QString::fromLatin1(payment));
        type(*form, "OperationEmpNo", QStringLiteral("E1"));
        for (const auto& [employee, amount] : rows) {
            form->datasetDetail.Append();
            if (*employee) type(form->datasetDetail, "EmpNo", QString::fromLatin1(employee));
            type(form->datasetDetail, "GrantSum", Variant(Currency::fromInt(amount)));
            form->datasetDetail.Post();
        }
    };
    enter("代扣社保", "1", {{"E1", 300}, {"E2", 200}});
    ASSERT_EQ(post(*form), QString());
    // The inner join counts only rows whose kind number matches a saved kind, so 2 proves that
    // both employees are tied to it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC055 R INNER JOIN TAC054 K ON K.GrantBillKindNo = R.GrantBillKindNo")), 2);
    const struct {
        const char* name;
        const char* payment;
        const char* employee;
        const char* message;
    } refusals[] = {{"代扣社保", "1", "E3", "发放单种类名称不能重复"}, {"无支付种类", "", "E3", "没有填写"}, {"无员工", "1", "", "没有填写"}};
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.message);
        // One row of 100 is enough, since each case fails on its name, its payment kind or its
        // employee and not on the amount.
        enter(r.name, r.payment, {{r.employee, 100}});
        EXPECT_TRUE(post(*form).contains(QString::fromUtf8(r.message)));
    }
    // Saved again under its own name, it stays one kind.
    form->Query(QStringLiteral("1=1"));
    // Reading without a WHERE relies on the refused kinds not having been saved; the count at the
    // end confirms it.
    const QString number = text(QStringLiteral("SELECT GrantBillKindNo FROM TAC054"));
    // Only the memo changes, so the name check meets the record's own name in the table and must
    // not take it for a duplicate.
    ASSERT_TRUE(editRow(*form, "GrantBillKindNo", number.toLatin1().constData()));
    type(*form, "Memo", QStringLiteral("每月"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC054")), 1);
}

// "选择模版" lists the templates in use in "收入模版选择窗": a tab per kind, the current template's
// employees below, the conditions asked by "查询"; "确定" fills the bill from the template chosen.
TEST_P(IncomeTemplatesTest, TheTemplateChoiceListsTheTemplatesInUseByKindAndFillsTheBill)
{
    // The three templates differ in what the window filters on: T1 has kind 1, operator E1 and 1
    // March; T2 has kind 2, operator E2 and 10 March; T3 has StopUseState 0 and must not be
    // listed.
    direct(QStringLiteral("INSERT INTO TAC052 (IncomeBillKindNo, IncomeBillKindName, IncomeKindNo, OperationEmpNo, OperationDeptNo, RecManNo, RecDt, "
                          "StopUseState) VALUES ('T1', '月薪', '1', 'E1', 'PD1', 'E1', '2027-03-01 00:00:00.000', 1), "
                          "('T2', '岗位', '2', 'E2', 'PD1', 'E1', '2027-03-10 00:00:00.000', 1), "
                          "('T3', '停用', '1', 'E1', 'PD1', 'E1', '2027-03-01 00:00:00.000', 0)"));
    direct(QStringLiteral("INSERT INTO TAC053 (IncomeBillKindNo, EmpNo, IncomeSum, RowMark, RowNo, GrantComNo) VALUES "
                          "('T1', 'E1', 3000, 1, 1, 'P1'), ('T1', 'E2', 1800, 2, 2, 'P2'), ('T2', 'E3', 300, 1, 1, 'P1')"));
    auto bills = make<TTCE001Form>(1000, 700);
    ASSERT_TRUE(bills->Action(QStringLiteral("actAppend"))->Execute());
    // Collects the template names from the visible rows only, because a row hidden by the current
    // tab still counts in rowCount.
    const auto listed = [](const TTCE001SelectFrom& d) {
        QStringList out;
        for (int r = 0; r < d.Templates->rowCount(); ++r)
            if (!d.Templates->isRowHidden(r)) out << d.Templates->item(r, 1)->text();
        return out;
    };
    const auto employees = [](const TTCE001SelectFrom& d) {
        QStringList out;
        for (int r = 0; r < d.Rows->rowCount(); ++r) out << d.Rows->item(r, 1)->text() + u'=' + d.Rows->item(r, 3)->text();
        return out;
    };
    // The checks sit inside a callback, and would pass unnoticed if it never ran. This counter
    // proves it ran exactly once.
    int shown = 0;
    bills->OnSelectTemplate = [&](TTCE001SelectFrom& dialog) {
        ++shown;
        QStringList tabs;
        for (int i = 0; i < dialog.TabIncomeKind->count(); ++i) tabs << dialog.TabIncomeKind->tabText(i);
        EXPECT_EQ(tabs, (QStringList{QStringLiteral("基本工资"), QStringLiteral("岗位津贴"), QStringLiteral("全部")}));
        EXPECT_EQ(listed(dialog), QStringList{QStringLiteral("月薪")}) << "the first kind's tab; a stopped template never";
        EXPECT_EQ(employees(dialog), (QStringList{QStringLiteral("赵一=3000"), QStringLiteral("钱二=1800")}));
        // Index 2 is the last tab, 全部, where templates of both kinds appear together.
        dialog.TabIncomeKind->setCurrentIndex(2);
        EXPECT_EQ(listed(dialog), (QStringList{QStringLiteral("月薪"), QStringLiteral("岗位")}));
        // The conditions: an end day before the start is refused; the operator, the days made.
        const auto query = [&](int employee, QDate from, QDate to, int answer = QDialog::Accepted) {
            // Stands in for the user in the conditions window. It refers to the parameters of the
            // surrounding lambda, so btnQuery may be clicked only through query, while those are
            // alive.
            dialog.RunConditions = [&](QDialog&) {
                dialog.OperationEmpNo->setCurrentIndex(employee);
                // An invalid date, passed as {}, clears the field and leaves that side of the
                // period open.
                from.isValid() ? dialog.QRecDtFrom->setDate(from) : dialog.QRecDtFrom->clearDate();
                to.isValid() ? dialog.QRecDtTo->setDate(to) : dialog.QRecDtTo->clearDate();
                return answer;
            };
            // Emptied before the click so that a message found afterwards belongs to this query.
            boxes.requests.clear();
            dialog.btnQuery->click();
            return listed(dialog);
        };
        EXPECT_EQ(query(dialog.OperationEmpNo->findData(QStringLiteral("E2")), {}, {}), QStringList{QStringLiteral("岗位")});
        // Index 0 sets no operator condition: this call finds E2's template and the next one finds
        // E1's. From 2 March on, T1 of 1 March drops out and T2 remains.
        EXPECT_EQ(query(0, QDate(2027, 3, 2), {}), QStringList{QStringLiteral("岗位")});
        // The end day is included: T1 was recorded on 1 March itself and is still found.
        EXPECT_EQ(query(0, {}, QDate(2027, 3, 1)), QStringList{QStringLiteral("月薪")});
        // The period runs from 5 March back to 1 March. It is refused with a message, and the list
        // keeps the previous result.
        EXPECT_EQ(query(0, QDate(2027, 3, 5), QDate(2027, 3, 1)), QStringList{QStringLiteral("月薪")});
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
        EXPECT_EQ(query(0, QDate(2027, 4, 1), {}), QStringList{}) << "no template: no tabs";
        EXPECT_FALSE(dialog.TabIncomeKind->isVisible());
        boxes.requests.clear();
        // With nothing listed, OK only asks for a template. The window stays usable, as the next
        // query shows.
        dialog.btnOK->click();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请选择收入模板！"));
        // Dropping all conditions brings back the first kind's tab with T1 in it, so the OK that
        // follows fills the bill from T1 with its kind 1 and two employees.
        EXPECT_EQ(query(0, {}, {}), QStringList{QStringLiteral("月薪")});
        dialog.btnOK->click();
    };
    bills->ActSelectModule->Execute();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(bills->datasetMaster.FieldByName(QStringLiteral("IncomeKindNo")).AsString().trimmed(), QStringLiteral("1"));
    EXPECT_EQ(bills->datasetDetail.RecordCount(), 2);
}

// A template of a stopped employee: "只显示含停用员工模板" lists it alone, and while it is changed
// "删除停用员工" takes that employee's row out.
TEST_P(IncomeTemplatesTest, TheTemplatesOfStoppedEmployeesAreListedAndTheirRowsDeleted)
{
    direct(QStringLiteral("INSERT INTO TAC052 (IncomeBillKindNo, IncomeBillKindName, IncomeKindNo, OperationEmpNo, OperationDeptNo, RecManNo, RecDt, "
                          "StopUseState) VALUES ('T1', '月薪', '1', 'E1', 'PD1', 'E1', '2027-03-01 00:00:00.000', 1), "
                          "('T2', '岗位', '1', 'E1', 'PD1', 'E1', '2027-03-01 00:00:00.000', 1)"));
    direct(QStringLiteral("INSERT INTO TAC053 (IncomeBillKindNo, EmpNo, IncomeSum, RowMark, RowNo, GrantComNo) VALUES "
                          "('T1', 'E1', 3000, 1, 1, 'P1'), ('T1', 'E3', 1800, 2, 2, 'P1'), ('T2', 'E1', 300, 1, 1, 'P1')"));
    // E3 appears only in T1, so stopping E3 makes T1 the one template with a stopped employee.
    direct(QStringLiteral("UPDATE TAF074 SET StopUseState = 0 WHERE EmpNo = 'E3'"));
    auto form = make<TTAC052Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    // Walks the result to its end and so moves the current record; code that needs a certain
    // template afterwards must locate it again.
    const auto listed = [&] {
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << form->datasetResult.FieldByName(QStringLiteral("IncomeBillKindNo")).AsString().trimmed();
        return out.join(u',');
    };
    EXPECT_EQ(listed(), QStringLiteral("T1,T2"));
    // The box alone has to change the list in both directions; no new Query is made between the
    // checks.
    form->chkShowStop->setChecked(true);
    EXPECT_EQ(listed(), QStringLiteral("T1"));
    form->chkShowStop->setChecked(false);
    EXPECT_EQ(listed(), QStringLiteral("T1,T2"));

    // T2 has no stopped employee and T1 has one, so the loop checks the action both hidden and
    // shown. T2 is saved unchanged.
    for (const char* no : {"T2", "T1"}) {
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("IncomeBillKindNo"), Variant(QString::fromLatin1(no))));
        ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute()) << no;
        EXPECT_EQ(form->ActDelStopMan->isVisible(), QLatin1String(no) == u"T1") << no;
        if (QLatin1String(no) == u"T1") form->ActDelStopMan->Execute();
        ASSERT_EQ(post(*form), QString()) << no;
    }
    // T1 had E1 and E3; one row left here and none for E3 below mean that only the stopped
    // employee was taken out.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC053 WHERE IncomeBillKindNo = 'T1'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC053 WHERE EmpNo = 'E3'")), 0);
}

} // namespace

// TEST_P bodies run only for an instantiated suite. This must stay in the same source file,
// because the class lives in an unnamed namespace.
ORVIA_BOTH_BACKENDS(IncomeTemplatesTest);
