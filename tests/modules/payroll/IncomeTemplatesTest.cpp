// "收入模板设置" as a user keeps templates through the data server: the rule's
// refusals as one table, a saved template with its employees, and a template
// an income bill was made from (through "选择模版") kept from deletion; the
// income grant bill kinds with their employees.
#include "tests/modules/payroll/PayrollFixture.h"

#include "modules/payroll/registration/TTCE001Form.h"
#include "modules/payroll/templates/TTAC052Form.h"
#include "modules/payroll/templates/TTAC054Form.h"

using namespace orvia;
using namespace orvia::modules::payroll;
using namespace orvia::testing;

namespace {

class IncomeTemplatesTest : public PayrollTest {
protected:
    struct Row {
        const char* employee;
        int amount;
    };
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
            form.datasetDetail.Post();
        }
    }
};

TEST_P(IncomeTemplatesTest, ATemplateKeepsItsEmployeesAndStaysWhileABillUsesIt)
{
    auto form = make<TTAC052Form>(1000, 700);
    enter(*form, "行政部月薪", {{"E1", 3000}, {"E2", 1800}});
    ASSERT_EQ(post(*form), QString());
    const QString number = text(QStringLiteral("SELECT IncomeBillKindNo FROM TAC052"));
    EXPECT_FALSE(number.isEmpty());
    EXPECT_EQ(text(QStringLiteral("SELECT IncomeTotal FROM VAC052")), QStringLiteral("4800"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC053 WHERE IncomeBillKindNo = '%1'").arg(number)), 2);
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
        EXPECT_TRUE(post(*form).contains(QString::fromUtf8(r.message)));
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC052")), 1);

    // A bill made from it: its kind, employees, companies and amounts; the template stays while the bill does.
    direct(QStringLiteral("UPDATE TAC053 SET GrantComNo = 'P2' WHERE EmpNo = 'E1'"));
    auto bills = make<TTCE001Form>(1000, 700);
    ASSERT_TRUE(bills->Action(QStringLiteral("actAppend"))->Execute());
    type(*bills, "IncomeName", QStringLiteral("三月月薪"));
    bills->ChooseTemplate = [&] { return std::optional<QString>(number); };
    bills->ActSelectModule->Execute();
    EXPECT_EQ(bills->datasetMaster.FieldByName(QStringLiteral("IncomeKindNo")).AsString().trimmed(), QStringLiteral("1"));
    QStringList rows;
    for (bills->datasetDetail.First(); !bills->datasetDetail.Eof(); bills->datasetDetail.Next())
        rows << bills->datasetDetail.FieldByName(QStringLiteral("IncomeManNo")).AsString().trimmed() + u':' +
                    bills->datasetDetail.FieldByName(QStringLiteral("GrantComNo")).AsString().trimmed() + u':' +
                    bills->datasetDetail.FieldByName(QStringLiteral("IncomeSum")).AsCurrency().toString();
    EXPECT_EQ(rows, (QStringList{QStringLiteral("E1:P2:3000"), QStringLiteral("E2:P1:1800")}));
    for (bills->datasetDetail.First(); !bills->datasetDetail.Eof(); bills->datasetDetail.Next()) {
        type(bills->datasetDetail, "IncomeDeptNo", QStringLiteral("PD1"));
        bills->datasetDetail.Post();
    }
    ASSERT_EQ(post(*bills), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT IncomeBillKindNo FROM TCE001")), number);
    form->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*form, "IncomeBillKindNo", number.toLatin1().constData()).contains(QStringLiteral("该收入登记单种类已被收入登记单引用，不能删除")));
    bills->Query(QStringLiteral("1=1"));
    ASSERT_EQ(deleteRow(*bills, "BlNo", text(QStringLiteral("SELECT BlNo FROM TCE001")).toLatin1().constData()), QString());
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "IncomeBillKindNo", number.toLatin1().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC052")) + count(QStringLiteral("SELECT COUNT(*) FROM TAC053")), 0);
}

TEST_P(IncomeTemplatesTest, AGrantBillKindHasAUniqueNameAndEveryRowItsEmployee)
{
    auto form = make<TTAC054Form>(1000, 700);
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
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC055 R INNER JOIN TAC054 K ON K.GrantBillKindNo = R.GrantBillKindNo")), 2);
    const struct {
        const char* name;
        const char* payment;
        const char* employee;
        const char* message;
    } refusals[] = {{"代扣社保", "1", "E3", "发放单种类名称不能重复"}, {"无支付种类", "", "E3", "没有填写"}, {"无员工", "1", "", "没有填写"}};
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.message);
        enter(r.name, r.payment, {{r.employee, 100}});
        EXPECT_TRUE(post(*form).contains(QString::fromUtf8(r.message)));
    }
    // Saved again under its own name, it stays one kind.
    form->Query(QStringLiteral("1=1"));
    const QString number = text(QStringLiteral("SELECT GrantBillKindNo FROM TAC054"));
    ASSERT_TRUE(editRow(*form, "GrantBillKindNo", number.toLatin1().constData()));
    type(*form, "Memo", QStringLiteral("每月"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAC054")), 1);
}

} // namespace

ORVIA_BOTH_BACKENDS(IncomeTemplatesTest);
