// Performance pay as a payroll user works it through the data server: measure
// units kept in their window, assessment registrations entered in theirs,
// and the income bills they bring, each employee's values summed and priced
// by his type's standard; a registration priced into income stays as it is
// on the server, whatever path changes it, and a value is paid only once.
#include "tests/modules/payroll/PayrollFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/declarations/PayrollDeclaration.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/data/bills/BillSql.h"
#include "modules/payroll/performance/TTCE012_SCForm.h"
#include "modules/payroll/performance/TTCE014_SCForm.h"
#include "modules/payroll/performance/TTCE015_SCForm.h"
#include "framework/controls/content/TTreeChartGrid.h"
#include "modules/payroll/performance/TReportTCE012From.h"
#include "modules/payroll/performance/TTCE016_SCForm.h"
#include "modules/payroll/performance/TTCE016_EditForm.h"
#include "modules/payroll/performance/TTCE016ImportForm.h"
#include "modules/payroll/performance/TTCE016_ClsFrm.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include "database/seed/AccountSetSeed.h"
#include "tests/modules/DemoOperatorFixture.h"
#include "modules/payroll/performance/IncomeStandards.h"
#include "modules/payroll/performance/TTCE013_IncomeRegFrm.h"
#include "modules/payroll/performance/TTce015_SetExpressForm.h"
#include <QLineEdit>
#include <QRadioButton>
#include <QComboBox>
#include <QTemporaryDir>
#include "platform/sheet/TXlsxWriter.h"
#include "platform/sheet/TWorkbook.h"
#include "database/procedures/ProcedureSupport.h"
#include "framework/reports/RecordNode.h"
#include "framework/reports/ReportColumnCache.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/tree/VQLookUpTreeView.h"
#include <QCoreApplication>
#include <QTableWidget>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QStandardPaths>
#include "framework/forms/ObjectFormRoutines.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/payroll/PayrollModule.h"
#include "modules/payroll/registration/TTCE001Form.h"

using namespace orvia;
using namespace orvia::modules::payroll;
using namespace orvia::testing;

namespace {

// Adds the pricing settings and the steps the performance tests repeat: enter() types a
// registration, the caller posts it, generate() opens and saves its income bills, and income()
// reads what was paid. Employees E1, E2 and E3 differ in class, unit price and company, so the
// same value typed for them gives different pay or none.
class PerformancePayTest : public PayrollTest {
protected:
    void SetUp() override
    {
        PayrollTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // E1 and E2 belong to company P1 and E3 to P2, all in department PD1. The filters of the
        // unit price window are tested on this split.
        direct(QStringLiteral("INSERT INTO TAF182 (ComNo, EmpNo, Start1State) VALUES ('P1', 'E1', 1), ('P1', 'E2', 1), ('P2', 'E3', 1)"));
        direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState) VALUES ('E1', 'PD1', 1), ('E2', 'PD1', 1), ('E3', 'PD1', 1)"));
        // The standards a user keeps in the standards window: a piece rate for everybody, two classes
        // priced progressively and cumulatively, and unit prices per employee.
        direct(QStringLiteral("INSERT INTO TCE014 (MeasUnitNo, MeasUnitName, StopUseState) VALUES ('1', '件', 1), ('2', '小时', 1)"));
        // Types 1, 4 and 5 carry their own formula, type 2 is priced by class and type 3 by
        // employee. "1,1,2.5" pays 2.5 for a unit, so 30 pieces bring 75. Type 4 leads to the
        // deduction kind 6, and type 5 has no income kind, which makes it the one that cannot be
        // generated.
        direct(QStringLiteral("INSERT INTO TCE015 (AssessTypeNo, AssessTypeName, MeasUnitNo, IncomeKindNo, StopUseState, PriceTypeNo, ExpressionsNo, "
                              "ExpressionsText, IncomeOrientation, NoPath) VALUES "
                              "('1', '计件', '1', '4', 1, '1', '1', '1,1,2.5', 0, '/1/'), "
                              "('2', '工时', '2', '4', 1, '2', '', '', 0, '/2/'), "
                              "('3', '销售提成', '1', '4', 1, '3', '', '', 0, '/3/'), "
                              "('4', '返工', '1', '6', 1, '1', '1', '1,1,1', 1, '/4/'), "
                              "('5', '未定价', '1', '', 1, '1', '1', '1,1,1', 0, '/5/')"));
        // The two classes read their ranges differently. Under formula 4 a range has a rate for
        // the units that fall in it: 150 hours are 100 x 10 + 50 x 20 = 2000. Under formula 5 a
        // range reached adds its fixed amount: 60 hours are 100 + 200 = 300.
        direct(QStringLiteral("INSERT INTO TCE019 (AssessTypeNo, ClsNo, ClsName, ExpressionsNo, ExpressionsText) VALUES "
                              "('2', '1', '熟练工', '4', '4,1,[1,0 - 100,10],[2,大于100,20]'), ('2', '2', '学徒', '5', '5,[1,0 - 50,100],[2,大于50,200]')"));
        // For type 2, E1 is in the first class and E2 in the second. For type 3 they have unit
        // prices of 3 and 4. E3 has neither, and the tests use him as the employee without a
        // price.
        direct(QStringLiteral("INSERT INTO TCE018 (AssessTypeNo, ClsNo, EmpNo, ExpressionsNo, ExpressionsText) VALUES "
                              "('2', '1', 'E1', '', ''), ('2', '2', 'E2', '', ''), ('3', '9', 'E1', '1', '1,1,3'), ('3', '9', 'E2', '1', '1,1,4')"));
    }

    // An empty employee or type and a negative number mean that the field is not typed at all,
    // which is how the refusal cases leave a value out. A real negative value therefore has to be
    // typed past enter().
    struct Value {
        const char* employee;
        const char* type;
        double num;
    };
    // A registration typed in its window: by type when every row has the same type.
    static void enter(TTCE012_SCForm& form, std::initializer_list<Value> values, bool byType = false)
    {
        ASSERT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "OperationDeptNo", QStringLiteral("PD1"));
        type(form, "OperationEmpNo", QStringLiteral("E1"));
        // The form of entry is set while the bill has no rows. Changed later it would raise the
        // question about clearing the rows already typed.
        type(form, "RegType", Variant(byType));
        for (const Value& v : values) {
            form.datasetDetail.Append();
            if (*v.employee) type(form.datasetDetail, "EmpNo", QString::fromLatin1(v.employee));
            if (*v.type) type(form.datasetDetail, "AssessTypeNo", QString::fromLatin1(v.type));
            if (v.num >= 0) type(form.datasetDetail, "Num", Variant(v.num));
            form.datasetDetail.Post();
        }
    }
    // The income bills "生成收入单" opens for the list's current registration, saved as the user saves them.
    QStringList generate(TTCE012_SCForm& form, const QString& bill, bool save = true)
    {
        // The list is read again because the registration was saved after it was last filled.
        // Locate then makes the bill the current row, which the action works on.
        form.Query(QStringLiteral("1=1"));
        EXPECT_TRUE(form.datasetResult.Locate(QStringLiteral("BlNo"), Variant(bill)));
        boxes.requests.clear();
        form.ActIncomeReg->Execute();
        // Messages of the generation are copied before the saves, which may raise boxes of their
        // own. The result is those messages followed by one entry for each income bill saved,
        // empty where the save went through; three bills without trouble give three empty strings.
        QStringList messages;
        for (const auto& request : boxes.requests) messages << request.text;
        if (save)
            for (const auto& income : form.IncomeForms) messages << post(*income);
        return messages;
    }
    // "employee:amount" of the income rows of the type's bills, by employee.
    QStringList income(const char* kind)
    {
        // Ordering by person and then by amount makes the list independent of the order in which
        // the bills were saved.
        auto c = db->query(QStringLiteral("SELECT R.IncomeManNo, R.IncomeSum FROM TCE002 R INNER JOIN TCE001 B ON B.BlNo = R.BlNo "
                                          "WHERE B.IncomeKindNo = '%1' ORDER BY R.IncomeManNo, R.IncomeSum").arg(QLatin1String(kind)));
        QStringList out;
        while (c->next()) out << c->getString(0).trimmed() + u':' + c->getCurrency(1).toString();
        return out;
    }
};

TEST_P(PerformancePayTest, EveryValueNeedsItsEmployeeTypeAndNumber)
{
    auto form = make<TTCE012_SCForm>(1000, 700);
    // The message is looked for inside the text shown, so short ones such as the name of a missing
    // field match a longer sentence. The same rows can be right in one form of entry and wrong in
    // the other: E1 twice with type 1 repeats a type by employee and an employee by type.
    struct Refusal {
        std::vector<Value> values;
        bool byType;
        const char* message;
    } const refusals[] = {
        {{}, false, "细表记录不能为空！"},
        {{{"E1", "1", 10}, {"E1", "", 5}}, false, "考核类型"},
        {{{"E1", "1", 10}, {"", "2", 5}}, false, "考核员工"},
        {{{"E1", "1", 10}, {"E1", "2", -1}}, false, "考核值"},
        {{{"E1", "1", 10}, {"E1", "1", 5}}, false, "不能存在重复的考核类型！"},
        {{{"E1", "1", 10}, {"E2", "2", 5}}, false, "按考核员工录入的单据只能有一个考核员工！"},
        {{{"E1", "1", 10}, {"E1", "1", 5}}, true, "不能存在重复的考核员工！"},
        {{{"E1", "1", 10}, {"E2", "2", 5}}, true, "按考核类型录入的单据只能有一个考核类型！"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.message);
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "OperationDeptNo", QStringLiteral("PD1"));
        type(*form, "OperationEmpNo", QStringLiteral("E1"));
        type(*form, "RegType", Variant(r.byType));
        for (const Value& v : r.values) {
            form->datasetDetail.Append();
            if (*v.employee) type(form->datasetDetail, "EmpNo", QString::fromLatin1(v.employee));
            if (*v.type) type(form->datasetDetail, "AssessTypeNo", QString::fromLatin1(v.type));
            if (v.num >= 0) type(form->datasetDetail, "Num", Variant(v.num));
            form->datasetDetail.Post();
        }
        const QString shown = post(*form);
        EXPECT_TRUE(shown.contains(QString::fromUtf8(r.message))) << shown.toStdString();
    }
    // A refusal has to leave nothing behind, not even the head of the bill.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE012")), 0);
    enter(*form, {{"E1", "1", 10}, {"E1", "2", 5}});
    ASSERT_EQ(post(*form), QString());
    // Row numbers are expected to run from 1 without a gap, so two rows give the count 2, the
    // lowest 1 and the highest 2.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) || '/' || MIN(RowNo) || '/' || MAX(RowNo) FROM TCE013")), QStringLiteral("2/1/2"));
    // 新增明细: the employees chosen that no row holds get rows of the bill's type; one left out keeps his row.
    enter(*form, {{"E1", "2", 7}}, true);
    QStringList held;
    // Stands in for the picker. It is handed the employees the rows already hold and returns the
    // ones ticked; E1 is left out of the answer to show that his row is not taken away.
    form->ChooseValues = [&](const QStringList& rows) {
        held = rows;
        return std::optional(QStringList{QStringLiteral("E2"), QStringLiteral("E3")});
    };
    form->actDetailAppend->Execute();
    EXPECT_EQ(held, (QStringList{QStringLiteral("E1")}));
    ASSERT_EQ(post(*form), QString());
    const QString chosenBill = form->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    QStringList rows;
    for (auto c = db->query(QStringLiteral("SELECT EmpNo, AssessTypeNo, Num FROM TCE013 WHERE BlNo = '%1' ORDER BY EmpNo").arg(chosenBill)); c->next();)
        rows << QStringLiteral("%1:%2:%3").arg(c->getString(0).trimmed(), c->getString(1).trimmed()).arg(c->getDouble(2));
    // E1 keeps the 7 he was given, while the two rows added carry the bill's type 2 and start with
    // a value of 1.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("E1:2:7"), QStringLiteral("E2:2:1"), QStringLiteral("E3:2:1")}));
    form->Query(QStringLiteral("1=1"));
    ASSERT_EQ(deleteRow(*form, "BlNo", chosenBill.toLatin1().constData()), QString());

    // Another form of entry over typed rows is asked first: refused, the rows stay; agreed, they go.
    enter(*form, {{"E2", "1", 3}, {"E3", "1", 4}}, true);
    // The refusal has to come first, since agreeing empties the rows. After IDNO the field is back
    // at entry by type with two rows; after IDYES it is entry by employee with none.
    for (const auto& [answer, rows, byType] : {std::tuple{IDNO, 2, true}, {IDYES, 0, false}}) {
        boxes.requests.clear();
        boxes.answers = {answer};
        type(*form, "RegType", Variant(false));
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("是否继续，继续则清空已填数据？"));
        EXPECT_EQ(form->datasetDetail.RecordCount(), rows);
        EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("RegType")).AsBoolean(), byType);
    }
    // The answers are laid in before the action runs, because the boxes it raises are answered
    // while it is still executing.
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();

    // With 连续录入 the next bill starts with the department, operator, day and form of entry of the one saved.
    enter(*form, {{"E2", "1", 3}}, true);
    type(*form, "OperationDt", Variant(DateTime::fromQDate(QDate(2026, 12, 3))));
    // The box of the input dialog, or of the form where it enters in place.
    QCheckBox* continuing = form->InputDialog() ? form->InputDialog()->ContinueBox : form->ContAppendBox();
    continuing->setChecked(true);
    boxes.requests.clear();
    // Continued entry ends the save in a new bill, so the state expected afterwards is Append. The
    // count taken first tells a saved bill from one that is still the old, refused one.
    ASSERT_TRUE(form->Action(QStringLiteral("actPost"))->Execute());
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE013 WHERE EmpNo = 'E2'")), 1) << (boxes.requests.isEmpty() ? "" : boxes.requests.last().text.toStdString());
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    const auto master = [&](const char* name) { return form->datasetMaster.FieldByName(QString::fromLatin1(name)).AsString().trimmed(); };
    EXPECT_EQ(master("OperationDeptNo"), QStringLiteral("PD1"));
    EXPECT_EQ(master("OperationEmpNo"), QStringLiteral("E1"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("OperationDt")).AsDateTime().date(), QDate(2026, 12, 3));
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("RegType")).AsBoolean());
    EXPECT_TRUE(form->datasetDetail.IsEmpty());
    continuing->setChecked(false);
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
    form->Query(QStringLiteral("1=1"));
    // This bill is deleted so that one registration remains; the edit below picks its number with
    // a query that has no condition.
    ASSERT_EQ(deleteRow(*form, "BlNo", text(QStringLiteral("SELECT BlNo FROM TCE013 WHERE EmpNo = 'E2'")).toLatin1().constData()), QString());

    // 下填数据: the first row's value into the rows after it.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "BlNo", text(QStringLiteral("SELECT BlNo FROM TCE012")).toLatin1().constData()));
    // Filling down starts from the current row. The first row holds 10 and the second 5, so
    // afterwards both hold 10.
    form->datasetDetail.First();
    form->actDownFill->Execute();
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE013 WHERE Num = 10")), 2);
}

TEST_P(PerformancePayTest, EachTypeOfARegistrationBringsItsIncomeBillOnce)
{
    auto form = make<TTCE012_SCForm>(1000, 700);
    // By type: E1 twice is refused, so two registrations of the piece rate, one by employee with three types.
    enter(*form, {{"E1", "1", 30}, {"E1", "2", 150}, {"E1", "3", 10}});
    ASSERT_EQ(post(*form), QString());
    const QString first = text(QStringLiteral("SELECT BlNo FROM TCE012"));
    enter(*form, {{"E1", "2", 20}, {"E2", "2", 60}, {"E3", "2", 40}}, true);
    ASSERT_EQ(post(*form), QString());
    // With the first number shut out, the highest one left is the bill just saved.
    const QString second = text(QStringLiteral("SELECT MAX(BlNo) FROM TCE012 WHERE BlNo <> '%1'").arg(first));

    // Three empty entries stand for three income bills, one for each type of the registration,
    // saved without a message.
    EXPECT_EQ(generate(*form, first), (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE001")), 3);
    // 30 pieces at 2.5; 150 hours progressive 100 x 10 + 50 x 20; 10 at E1's own price 3.
    EXPECT_EQ(income("4"), (QStringList{QStringLiteral("E1:30"), QStringLiteral("E1:75"), QStringLiteral("E1:2000")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE013 WHERE BlNo = '%1' AND RelevancyEmpIncomeBN IS NOT NULL").arg(first)), 3);
    // 30 x 2.5 = 75, 2000 for the hours and 10 x 3 = 30 come to 2105. The cost rows below have to
    // add up to the same sum.
    EXPECT_EQ(text(QStringLiteral("SELECT SUM(Sum) FROM TCE013 WHERE BlNo = '%1'").arg(first)).toDouble(), 2105);
    // The kind's cost is apportioned by income person in each income bill's own save.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE009 A INNER JOIN TCE001 B ON B.BlNo = A.BlNo WHERE A.EmpNo = 'E1' AND B.IncomeKindNo = '4'")), 3);
    EXPECT_EQ(text(QStringLiteral("SELECT SUM(ApportSum) FROM TCE009")).toDouble(), 2105);
    EXPECT_FALSE(text(QStringLiteral("SELECT RelevancyEmpIncomeBN FROM TCE012 WHERE BlNo = '%1'").arg(first)).isEmpty());

    // A second generation of the same registration is refused before any window opens.
    EXPECT_EQ(generate(*form, first), (QStringList{QStringLiteral("所选单据已生成收入登记单。 ")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE001")), 3);

    // Class prices: E1 in the progressive class, E2 in the cumulative one (60 > 50: 100 + 200), E3 in none gets nothing.
    EXPECT_EQ(generate(*form, second), (QStringList{QString()}));
    // RelevancyIncomeBN leads from a value to its own income row. Two of the three values have
    // one, since E3 earned nothing and gets no row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE002 R INNER JOIN TCE013 V ON V.RelevancyIncomeBN = R.IncomeID WHERE V.BlNo = '%1'").arg(second)), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT Sum FROM TCE013 WHERE BlNo = '%1' AND EmpNo = 'E2'").arg(second)).toDouble(), 300);
    // E1's 20 hours stay inside the first range of his class, so they are 20 x 10 = 200.
    EXPECT_EQ(text(QStringLiteral("SELECT Sum FROM TCE013 WHERE BlNo = '%1' AND EmpNo = 'E1'").arg(second)).toDouble(), 200);
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(Sum, 0) FROM TCE013 WHERE BlNo = '%1' AND EmpNo = 'E3'").arg(second)).toDouble(), 0);
    // RelevancyEmpIncomeBN marks a value as dealt with. E3's value carries it although it brought
    // no income, so it will not be offered for pricing again.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE013 WHERE BlNo = '%1' AND RelevancyEmpIncomeBN IS NULL").arg(second)), 0);

    // A pay below 0 is told of and not registered; the priced amounts are not typed over.
    enter(*form, {{"E1", "1", 4}, {"E2", "1", 10}}, true);
    // The first value is typed over here because enter() takes a negative number to mean that none
    // is given.
    form->datasetDetail.First();
    type(form->datasetDetail, "Num", Variant(-4.0));
    form->datasetDetail.Post();
    ASSERT_EQ(post(*form), QString());
    const QString third = text(QStringLiteral("SELECT MAX(BlNo) FROM TCE012"));
    // At 2.5 a piece E1 would get -10 and is dropped with the message, while E2's 25 stays. The
    // bill is not saved by generate(), so its one row can be looked at first.
    EXPECT_EQ(generate(*form, third, false), (QStringList{QStringLiteral("收入金额不能小于0")}));
    ASSERT_EQ(form->IncomeForms.size(), 1);
    TTCE001Form& income = *form->IncomeForms[0];
    EXPECT_EQ(income.datasetDetail.RecordCount(), 1);
    EXPECT_TRUE(income.datasetDetail.FieldByName(QStringLiteral("IncomeSum")).ReadOnly());
    ASSERT_EQ(post(income), QString());
    // Cutting after five characters compares "E2:25" and ignores decimals that a backend may print
    // behind the amount.
    EXPECT_EQ(text(QStringLiteral("SELECT R.IncomeManNo || ':' || R.IncomeSum FROM TCE002 R INNER JOIN TCE013 V ON V.RelevancyIncomeBN = R.IncomeID "
                                  "WHERE V.BlNo = '%1'").arg(third)).left(5), QStringLiteral("E2:25"));
}

TEST_P(PerformancePayTest, APricedRegistrationStaysAndTwoOpenIncomeBillsPayItOnce)
{
    auto form = make<TTCE012_SCForm>(1000, 700);
    enter(*form, {{"E1", "1", 30}});
    ASSERT_EQ(post(*form), QString());
    const QString bill = text(QStringLiteral("SELECT BlNo FROM TCE012"));
    // A second registration window still lists the bill as it was before its income.
    auto stale = make<TTCE012_SCForm>(1000, 700);
    // The query has to run before the income exists. This window is not refreshed later, and its
    // outdated list is what lets the user get past the locks of the window.
    stale->Query(QStringLiteral("1=1"));
    // Two windows of the same income opened before either is saved: the second save is refused whole.
    ASSERT_EQ(generate(*form, bill, false), QStringList());
    // The list is copied because the next generation puts its own forms in its place. The first
    // window stays open through this copy.
    const auto early = form->IncomeForms;
    ASSERT_EQ(generate(*form, bill, false), QStringList());
    ASSERT_EQ(early.size(), 1);
    ASSERT_EQ(post(*early[0]), QString());
    // Renaming gives the second bill a name of its own, so the refusal can be put down to the
    // values it wants to pay a second time.
    type(*form->IncomeForms[0], "IncomeName", QStringLiteral("计件绩效补录"));
    EXPECT_TRUE(post(*form->IncomeForms[0]).contains(QStringLiteral("所选考核记录已生成收入登记单，不能重复生成！")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE001")), 1);
    // Head, income row and cost row are counted one by one, since a refusal halfway through a save
    // could leave one table ahead of the others.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE002")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE009")), 1) << "the refused bill leaves no cost rows";

    // The window that lists it priced opens it with its values locked: typing a value says why, its head
    // still changes, and the values stay priced.
    form->Query(QStringLiteral("1=1"));
    // The bill still opens for editing. Its rows are locked, and not the whole bill, which is why
    // the memo can be changed further down.
    ASSERT_TRUE(editRow(*form, "BlNo", bill.toLatin1().constData()));
    ASSERT_EQ(form->GetFormState(), FormStates::Edit);
    TDBGrid* lines = form->DetailGrid();
    ASSERT_NE(lines, nullptr);
    EXPECT_TRUE(lines->ReadOnly());
    EXPECT_FALSE(form->actDetailAppend->isEnabled());
    EXPECT_FALSE(form->ActInputData->isEnabled());
    // The message is tied to the column of the values, so Num is made the current column before
    // the key goes to the grid.
    lines->SetSelectedColumn(lines->Columns().FindColumnByField(QStringLiteral("Num")));
    boxes.requests.clear();
    QTest::keyClick(lines, Qt::Key_5);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("已生成收入单的明细记录不能修改考核值！"));
    type(*form, "Memo", QStringLiteral("已核对"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT Memo FROM TCE012")), QStringLiteral("已核对"));
    // Shown, not entered, the bill's values are not typed either.
    ASSERT_EQ(form->GetFormState(), FormStates::Browse);
    lines->SetSelectedColumn(lines->Columns().FindColumnByField(QStringLiteral("Num")));
    boxes.requests.clear();
    QTest::keyClick(lines, Qt::Key_7);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("浏览明细记录时不能修改考核值！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE013 WHERE RelevancyEmpIncomeBN IS NOT NULL AND Num = 30")), 1);
    boxes.requests.clear();
    // Here the window itself refuses, knowing from its list that the bill is priced. The outdated
    // window does not know, and its deletion comes back from the server with another text.
    form->Action(QStringLiteral("actDelete"))->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该单据已被关联不能删除！"));
    // The window that lists it unpriced lets the user type, and the server refuses a changed value, an added
    // row and the delete; a change of the head alone stands.
    ASSERT_TRUE(editRow(*stale, "BlNo", bill.toLatin1().constData()));
    type(stale->datasetDetail, "Num", Variant(40.0));
    stale->datasetDetail.Post();
    EXPECT_TRUE(post(*stale).contains(QStringLiteral("已生成收入单的明细记录不能修改考核值！"))) << boxes.requests.last().text.toStdString();
    ASSERT_TRUE(editRow(*stale, "BlNo", bill.toLatin1().constData()));
    // The added row has a type the bill does not hold yet, so it breaks no rule about repeated
    // types and must be refused because the bill is priced.
    stale->datasetDetail.Append();
    type(stale->datasetDetail, "EmpNo", Variant(QStringLiteral("E1")));
    type(stale->datasetDetail, "AssessTypeNo", Variant(QStringLiteral("4")));
    type(stale->datasetDetail, "Num", Variant(5.0));
    stale->datasetDetail.Post();
    EXPECT_TRUE(post(*stale).contains(QStringLiteral("已生成收入单的明细记录不能修改考核值！"))) << boxes.requests.last().text.toStdString();
    EXPECT_TRUE(deleteRow(*stale, "BlNo", bill.toLatin1().constData()).contains(QStringLiteral("已生成收入登记单，不能修改或删除！")));
    // With the rows untouched the save has to pass. The server therefore has to tell changed rows
    // from unchanged ones and cannot refuse whatever is saved on a priced bill.
    ASSERT_TRUE(editRow(*stale, "BlNo", bill.toLatin1().constData()));
    type(*stale, "Memo", QStringLiteral("复核"));
    EXPECT_EQ(post(*stale), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE012")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE013")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT Num FROM TCE013")).toDouble(), 30);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE013 WHERE RelevancyEmpIncomeBN IS NOT NULL")), 1);

    // The income bill deleted, the values are free again: priced anew and the registration may go.
    const QString incomeBill = text(QStringLiteral("SELECT BlNo FROM TCE001"));
    // Deleting the income bill is the way back: it clears link and amount on the values and the
    // link on the registration's head, after which the registration itself can be deleted.
    auto incomes = make<TTCE001Form>(1000, 700);
    incomes->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*incomes, "BlNo", incomeBill.toLatin1().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE013 WHERE RelevancyEmpIncomeBN IS NOT NULL OR Sum IS NOT NULL")), 0);
    // An empty link may be stored as null or as an empty text, and both are read as free.
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(RelevancyEmpIncomeBN, '') FROM TCE012")), QString());
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", bill.toLatin1().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE013")), 0);
}

TEST_P(PerformancePayTest, GenerationStopsAtWhatThePayCannotBeMadeOf)
{
    auto form = make<TTCE012_SCForm>(1000, 700);
    // The type's formula is emptied to bring about the second stop below; the other three follow
    // from the settings of SetUp.
    direct(QStringLiteral("UPDATE TCE015 SET ExpressionsText = '' WHERE AssessTypeNo = '4'"));
    // A null message stands for a stop without a box. E3 has no unit price for type 3, so the
    // price dialog opens and its cancelling ends the work in silence. For type 2 he is in no
    // class, and as he is the bill's sole employee the whole pay is 0, which is refused; beside
    // paid colleagues such a value passes.
    struct Stop {
        Value value;
        const char* message;
    } const stops[] = {
        {{"E1", "5", 10}, "未定价没有设置收入种类，不能生成收入登记单"},
        {{"E1", "4", 10}, "考核类型“返工”没有设置公式，请先设置公式！"},
        {{"E3", "3", 10}, nullptr}, // the price dialog lists him, and is cancelled
        {{"E3", "2", 10}, "考核类型“工时”的考核值算出的收入都为0，不能生成收入登记单。"},
    };
    QStringList unpriced;
    // The hook notes whom the dialog lists and then cancels it, so no price is stored and no
    // income bill follows.
    form->ShowPriceDialog = [&](TTCE016_EditForm& dialog) {
        unpriced = dialog.ListedEmployees;
        return mrCancel;
    };
    for (const Stop& s : stops) {
        SCOPED_TRACE(s.message ? s.message : "price");
        enter(*form, {s.value});
        ASSERT_EQ(post(*form), QString());
        // The registrations of earlier cases stay in the table, so the one just saved is found by
        // its highest number.
        EXPECT_EQ(generate(*form, text(QStringLiteral("SELECT MAX(BlNo) FROM TCE012"))), s.message ? QStringList{QString::fromUtf8(s.message)} : QStringList{});
    }
    EXPECT_EQ(unpriced, (QStringList{QStringLiteral("E3")}));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE001")), 0);
}

TEST_P(PerformancePayTest, MeasureUnitsKeepTheirNamesAndAUsedUnitStays)
{
    // The units of SetUp have fixed numbers 1 and 2, and a number given by the form must not meet
    // them.
    numberAbove({"TCE014"});
    auto form = make<TTCE014_SCForm>();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "MeasUnitName", QStringLiteral("米"));
    ASSERT_EQ(post(*form).toStdString(), "");
    EXPECT_FALSE(text(QStringLiteral("SELECT MeasUnitNo FROM TCE014 WHERE MeasUnitName = '米'")).isEmpty());
    // The first name is already taken by unit 1 and the second is missing. Both saves must come
    // back with a message.
    for (const char* name : {"件", ""}) {
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "MeasUnitName", QString::fromUtf8(name));
        EXPECT_FALSE(post(*form).isEmpty()) << name;
    }
    form->Query(QStringLiteral("1=1"));
    // Unit 1 is used by four of the five types. It stays, so the count below is the two units of
    // SetUp and the one added.
    EXPECT_TRUE(deleteRow(*form, "MeasUnitNo", "1").contains(QStringLiteral("当前计量单位已被考核类型使用，不允许删除！")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE014")), 3);
}

TEST_P(PerformancePayTest, TypesFormATreeWhosePathsMoveTogetherAndAUsedTypeStays)
{
    numberAbove({"TCE015"});
    auto form = make<TTCE015_SCForm>(1000, 700);
    // The node selected decides where a new type goes, so the parent is selected before the
    // append. The function returns the message of the save, empty when the type was stored.
    const auto add = [&](const QString& under, const char* name, const char* formula = "1,1,2") {
        EXPECT_TRUE(form->SelectNode(under));
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "AssessTypeName", QString::fromUtf8(name));
        type(*form, "MeasUnitNo", QStringLiteral("1"));
        type(*form, "IncomeKindNo", QStringLiteral("4"));
        type(*form, "Proportion", Variant(60.0));
        // The formula kind is the first character of the formula text, so "4,2,[...]" is entered
        // under kind 4 and the two fields cannot disagree.
        type(*form, "ExpressionsNo", QString::fromLatin1(formula).left(1));
        type(*form, "ExpressionsText", QString::fromUtf8(formula));
        return post(*form);
    };
    const auto numberOf = [&](const char* name) {
        return text(QStringLiteral("SELECT AssessTypeNo FROM TCE015 WHERE AssessTypeName = '%1'").arg(QString::fromUtf8(name)));
    };
    ASSERT_EQ(add(TvqBaseCustomizeTreeForm::TopKey, "生产"), QString());
    const QString top = numberOf("生产");
    ASSERT_EQ(add(top, "装配"), QString());
    const QString mid = numberOf("装配");
    ASSERT_EQ(add(mid, "总装", "4,2,[1,0 - 100,5%],[2,大于100,8%]"), QString());
    const QString leaf = numberOf("总装");
    // Number path and name path are read as one text. Both begin and end with a slash, hence the
    // double slash in the middle of the expected value.
    EXPECT_EQ(text(QStringLiteral("SELECT NoPath || NamePath FROM TCE015 WHERE AssessTypeNo = '%1'").arg(leaf)),
              QStringLiteral("/%1/%2/%3//生产/装配/总装/").arg(top, mid, leaf));
    // The name belongs to a type of SetUp at the top of the tree, while the new one would sit a
    // level lower, so names have to be unique across levels.
    EXPECT_TRUE(add(top, "计件").contains(QStringLiteral("考核类型名称不能重复！")));
    // The first range starts at 10 and would leave values below it without a price.
    EXPECT_TRUE(add(top, "包装", "2,2,[1,10 - 100,5%]").contains(QStringLiteral("公式内容有误：第1个区间的下限应为0！")));

    // The chart reads type, weight, sub-type, weight, ..., and the state under each leaf, under the levels' titles.
    form->Query(QStringLiteral("1=1"));
    const auto column = [](TDataSet& rows, const char* field) {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QString::fromLatin1(field)).AsString().trimmed();
        return out;
    };
    // Three levels of types give six titles: a weight follows the first two levels, and the state
    // closes the row after the third.
    EXPECT_EQ(column(form->ChartTitles, "Title"), (QStringList{QStringLiteral("考核参数"), QStringLiteral("权重"), QStringLiteral("考核参数"),
                                                               QStringLiteral("权重"), QStringLiteral("考核参数"), QStringLiteral("启用状态")}));
    QStringList branch;
    // The walk starts at the state box of the leaf, whose key is the type number with _S, and
    // climbs by ParentNo until no row has that key. Prepending turns the climb into an order from
    // top to bottom.
    for (QString node = leaf + QStringLiteral("_S"); form->ChartRows.Locate(QStringLiteral("AssessTypeNo"), Variant(node));
         node = form->ChartRows.FieldByName(QStringLiteral("ParentNo")).AsString().trimmed())
        branch.prepend(form->ChartRows.FieldByName(QStringLiteral("AssessTypeName")).AsString().trimmed());
    EXPECT_EQ(branch, (QStringList{QStringLiteral("生产"), QStringLiteral("60%"), QStringLiteral("装配"), QStringLiteral("60%"), QStringLiteral("总装"),
                                   QStringLiteral("已启用")}));
    EXPECT_GE(form->Chart->CellCount(), branch.size());
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("assessment-types-chart")).isEmpty());
    // A double click on a weight box shows its type.
    const auto cells = form->Chart->Cells();
    // A weight has a box of its own under the type number with _Q. Clicking it must lead to the
    // type it weighs, here the middle one.
    const auto weight = std::find_if(cells.begin(), cells.end(), [&](TChartCell* c) { return c->GetKey().toStringOr(QString()) == mid + QStringLiteral("_Q"); });
    ASSERT_NE(weight, cells.end());
    form->Chart->CellDblClick(*weight);
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("AssessTypeNo")).AsString().trimmed(), mid);
    ASSERT_NE(form->InputDialog(), nullptr);
    EXPECT_TRUE(form->InputDialog()->isVisible());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("AssessTypeName")).AsString(), QStringLiteral("装配"));
    form->CloseInputDialog();

    // A type made keeps its price type and formula kind: they change in the standards window, which asks first.
    ASSERT_TRUE(form->SelectNode(leaf));
    // Editing and appending are compared on the same two fields, which are locked for a stored
    // type and open for a new one.
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    EXPECT_FALSE(form->PriceTypeNo->isEnabled());
    EXPECT_FALSE(form->ExpressionsNo->isEnabled());
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_TRUE(form->PriceTypeNo->isEnabled());
    // Priced per employee, a new type takes the single rate and its formula kind is not chosen.
    type(*form, "PriceTypeNo", QStringLiteral("3"));
    EXPECT_FALSE(form->ExpressionsNo->isEnabled());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ExpressionsNo")).AsString(), QStringLiteral("1"));
    type(*form, "PriceTypeNo", QStringLiteral("1"));
    EXPECT_TRUE(form->ExpressionsNo->isEnabled());
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
    ASSERT_EQ(form->GetFormState(), FormStates::Browse);

    // Moved to the top, the middle type takes its subtree along.
    ASSERT_TRUE(form->SelectNode(mid));
    // Paths are stored in full on the types, so a move has to rewrite those of the whole subtree:
    // the leaf's path loses its first step although the leaf itself was not dragged.
    form->DropOn(TvqBaseCustomizeTreeForm::TopKey);
    EXPECT_EQ(text(QStringLiteral("SELECT NoPath || NamePath FROM TCE015 WHERE AssessTypeNo = '%1'").arg(leaf)),
              QStringLiteral("/%1/%2//装配/总装/").arg(mid, leaf));
    EXPECT_EQ(text(QStringLiteral("SELECT NoPath FROM TCE015 WHERE AssessTypeNo = '%1'").arg(top)), QStringLiteral("/%1/").arg(top));

    // A type with sub-types or values stays; one without goes with its classes and employee standards.
    auto registrations = make<TTCE012_SCForm>(1000, 700);
    // One value of type 1 is saved to make that type a used one for the deletions below.
    enter(*registrations, {{"E1", "1", 5}});
    ASSERT_EQ(post(*registrations), QString());
    form->Query(QStringLiteral("1=1"));
    form->ShowAll();
    // The box shown last is returned. An empty string means that nothing was asked or told.
    const auto remove = [&](const QString& key) {
        EXPECT_TRUE(form->SelectNode(key));
        boxes.requests.clear();
        boxes.answers = {IDOK, IDYES, IDOK};
        form->Action(QStringLiteral("actDelete"))->Execute();
        return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
    };
    // The expected text is fetched by its phrase number from the form, so it follows the wording
    // in use.
    EXPECT_EQ(remove(mid), form->GetPhrase(1096));
    EXPECT_TRUE(remove(QStringLiteral("1")).contains(QStringLiteral("当前考核类型已被绩效考核登记单使用，不允许删除！")));
    remove(QStringLiteral("2"));
    // Of the two types tried here the used one is left, and the other is gone.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE015 WHERE AssessTypeNo IN ('1', '2')")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE019 WHERE AssessTypeNo = '2'")) +
                  count(QStringLiteral("SELECT COUNT(*) FROM TCE018 WHERE AssessTypeNo = '2'")),
              0);
    // SetUp wrote four employee standards. Two went with type 2, and the two of type 3 must be
    // untouched.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE018")), 2);
}

TEST_P(PerformancePayTest, ATypesSubTypesAreChosenAndWeighedInItsSave)
{
    auto form = make<TTCE015_SCForm>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    QStringList offered;
    QStringList choice;
    // Stands in for the picker: it records the sub-types handed to it and answers with the current
    // content of choice, which is captured by reference and can be changed before each call.
    form->ChooseChildTypes = [&](const QStringList& held) {
        offered = held;
        return std::optional<QStringList>(choice);
    };
    const auto edit = [&](const char* typeNo) {
        EXPECT_TRUE(form->SelectNode(QString::fromLatin1(typeNo)));
        EXPECT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
        EXPECT_TRUE(form->actChildTypes->isEnabled());
    };
    // A weight typed into its cell as the user types it.
    const auto weigh = [&](int row, const QString& typed) {
        // The weight is typed through the cell's editor and not set on the item, so that the
        // reading of the text, such as "60%", is tried as well.
        QTableWidget& grid = *form->ChildTypes;
        grid.setCurrentCell(row, 1);
        grid.editItem(grid.item(row, 1));
        auto* editor = qobject_cast<QLineEdit*>(grid.indexWidget(grid.currentIndex()));
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the cell takes what was typed once Return is handled
    };
    const auto cells = [&] {
        QStringList out;
        for (int row = 0; row < form->ChildTypes->rowCount(); ++row)
            out << form->ChildTypes->item(row, 0)->text() + u'=' + form->ChildTypes->item(row, 1)->text();
        return out;
    };
    const auto stored = [&](const char* typeNo) {
        // The result reads parent, weight and path, for example "1 60 /1/4/". A type at the top
        // shows "-" as its parent, and the cast to a whole number keeps a backend's decimals out
        // of the comparison.
        return text(QStringLiteral("SELECT COALESCE(ParentNo, '-') || ' ' || CAST(COALESCE(Proportion, 0) AS INTEGER) || ' ' || NoPath FROM TCE015 "
                                   "WHERE AssessTypeNo = '%1'").arg(QLatin1String(typeNo)));
    };

    // Two sub-types chosen at once and weighed 60 and 40; text that is no number leaves the weight.
    edit("1");
    choice = {QStringLiteral("4"), QStringLiteral("5")};
    form->actChildTypes->Execute();
    EXPECT_TRUE(offered.isEmpty());
    // Three entries in a row: text without a number is dropped, and a number is taken with the
    // percent sign or without it.
    weigh(0, QStringLiteral("abc"));
    weigh(0, QStringLiteral("60%"));
    weigh(1, QStringLiteral("40"));
    EXPECT_EQ(cells(), (QStringList{QStringLiteral("返工=60%"), QStringLiteral("未定价=40%")}));
    EXPECT_EQ(form->ChildWeightSum->text(), QStringLiteral("合计：100%"));
    ASSERT_NE(form->InputDialog(), nullptr);
    EXPECT_TRUE(form->ChildTypes->isVisibleTo(form->InputDialog()));
    EXPECT_FALSE(saveScreenshot(form->InputDialog(), QStringLiteral("assessment-type-subtypes")).isEmpty());
    ASSERT_EQ(post(*form), QString());
    EXPECT_FALSE(form->actChildTypes->isEnabled());
    // Parent, weight and path of the sub-types change in the save of their parent, though neither
    // sub-type was opened.
    EXPECT_EQ(stored("4"), QStringLiteral("1 60 /1/4/"));
    EXPECT_EQ(stored("5"), QStringLiteral("1 40 /1/5/"));

    // Shown again with their weights; one removed goes to the top keeping its weight.
    edit("1");
    EXPECT_EQ(cells(), (QStringList{QStringLiteral("返工=60%"), QStringLiteral("未定价=40%")}));
    // Row 1 is type 5. Taking it off the list does not delete the type; it goes back to the top
    // with the path /5/.
    form->ChildTypes->setCurrentCell(1, 0);
    form->actDeleteChild->Execute();
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(stored("4"), QStringLiteral("1 60 /1/4/"));
    EXPECT_EQ(stored("5"), QStringLiteral("- 40 /5/"));

    // A type above the one saved cannot come under it: the picker does not offer it, and the save refuses it.
    edit("4");
    QStringList offeredByPicker;
    for (auto rows = db->query(form->ChildTypeChoices()); rows->next();) offeredByPicker << rows->getString(0).trimmed();
    offeredByPicker.sort();
    EXPECT_EQ(offeredByPicker, (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5")}));
    // The hook replaces the picker, so a choice the picker would not offer still reaches the save,
    // which has to refuse it by its own check.
    choice = {QStringLiteral("1")};
    form->actChildTypes->Execute();
    // The name is changed in the same edit to see that the refusal undoes the whole save. The old
    // name is looked up below.
    type(*form, "AssessTypeName", QStringLiteral("返工扣款"));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("下级类型不能是本类型或它的上级类型！")));
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
    EXPECT_EQ(stored("1"), QStringLiteral("- 0 /1/"));
    EXPECT_EQ(text(QStringLiteral("SELECT AssessTypeName FROM TCE015 WHERE AssessTypeNo = '4'")), QStringLiteral("返工"));

    // Starting or stopping a type leaves its sub-types as they are.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("1")));
    boxes.answers = {IDOK, IDYES, IDOK};
    // The state is saved without a list of sub-types being edited, and that must not be taken for
    // an empty list that sends type 4 to the top.
    form->SetStopUse();
    EXPECT_EQ(stored("4"), QStringLiteral("1 60 /1/4/"));
}

TEST_P(PerformancePayTest, TypesAreQueriedByAPartOfTheirNameAndByUnits)
{
    auto form = make<TTCE015_SCForm>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    // The dialog hook is set once and calls this function, which the loop below replaces for each
    // case. Posting then ends the dialog as its confirm button would.
    std::function<void()> answer;
    form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg&) {
        answer();
        form->Action(QStringLiteral("actPost"))->Execute();
        return int(mrOk);
    };
    // A part of a name may stand anywhere in it: one character finds type 2 and type 4. Name and
    // units have to hold together, so the name of type 4 asked for with unit 2 gives nothing, as
    // that type is counted in unit 1.
    struct Case {
        const char* name;
        const char* units;
        QStringList listed;
    } const cases[] = {
        {"工", "", {QStringLiteral("2"), QStringLiteral("4")}},
        {"", "1,2", {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")}},
        {"", "2", {QStringLiteral("2")}},
        {"返", "2", {}},
        {"100%_", "", {}},
    };
    for (const Case& c : cases) {
        answer = [&] {
            form->QTypeName->setText(QString::fromUtf8(c.name));
            form->QMeasUnitNo->SetValues(QString::fromLatin1(c.units));
        };
        form->QueryExecute(form->Action(QStringLiteral("actQuery")));
        // The result arrives after QueryExecute has returned. The list is read once the form has
        // left the query state, for which it has 30 seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->GetFormState() != FormStates::QueryInput; }, 30000));
        QStringList listed;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            listed << form->datasetResult.FieldByName(QStringLiteral("AssessTypeNo")).AsString().trimmed();
        listed.sort();
        EXPECT_EQ(listed, c.listed) << c.name << " " << c.units;
    }
}

TEST_P(PerformancePayTest, AChangeOfPriceTypeSaysWhatGoesAndAnEmployeeIsInOneClassOfAType)
{
    numberAbove({"TCE019"});
    auto form = make<TTCE016_SCForm>(1200, 700);
    // Returns the first box of the change, which is the question, and not a message that might
    // follow it.
    const auto change = [&](const char* type, const char* price, int answer) {
        EXPECT_TRUE(form->SelectType(QString::fromLatin1(type)));
        boxes.requests.clear();
        boxes.answers = {answer};
        form->ChangePriceType(QString::fromLatin1(price));
        return boxes.requests.isEmpty() ? QString() : boxes.requests.first().text;
    };
    // Packs two counts into one number, classes times 100 plus employees: three classes with two
    // employees read 302. Type 3 starts at 2, as it has two employees and no class row.
    const auto standards = [&](const char* type) {
        return count(QStringLiteral("SELECT COUNT(*) FROM TCE019 WHERE AssessTypeNo = '%1'").arg(QLatin1String(type))) * 100 +
               count(QStringLiteral("SELECT COUNT(*) FROM TCE018 WHERE AssessTypeNo = '%1'").arg(QLatin1String(type)));
    };
    // Asked and refused, nothing changes; agreed, the own formula goes and the class "待分类" comes.
    EXPECT_EQ(change("1", "3", IDNO), QStringLiteral("改变计价方式将删除本类型的公式，是否继续？\n（将建立分类“待分类”。）"));
    // The text is the price type 1 followed directly by the formula "1,1,2.5". After the change it
    // becomes "3-", where the dash stands for a missing formula.
    EXPECT_EQ(text(QStringLiteral("SELECT PriceTypeNo || ExpressionsText FROM TCE015 WHERE AssessTypeNo = '1'")), QStringLiteral("11,1,2.5"));
    change("1", "3", IDYES);
    EXPECT_EQ(text(QStringLiteral("SELECT PriceTypeNo || COALESCE(ExpressionsText, '-') FROM TCE015 WHERE AssessTypeNo = '1'")), QStringLiteral("3-"));
    EXPECT_EQ(text(QStringLiteral("SELECT ClsName FROM TCE019 WHERE AssessTypeNo = '1'")), QStringLiteral("待分类"));
    // The classes and their employees go, exactly those of the type.
    EXPECT_EQ(change("2", "1", IDYES), QStringLiteral("改变计价方式将删除2个分类、2个员工的收入标准，是否继续？"));
    EXPECT_EQ(standards("2"), 0);
    // Type 3 keeps its two employee standards, so the deletion went by the type and did not empty
    // the table.
    EXPECT_EQ(standards("3"), 2);

    // Classes have names of their own; an employee in a class of the type is not offered again.
    change("2", "2", IDYES);
    // The class dialog as the user fills it: the names typed one after the other, "连续录入" ticked but for the last.
    QStringList titles;
    // The lambda returned keeps its own copy of the names and takes one off at each opening, so it
    // has to be mutable. The box for continued entry stays ticked while names are left, and that
    // is what makes AddClass open the dialog again. An opening more than there are names would
    // take from an empty list.
    const auto typing = [&](QStringList names) {
        return [&titles, names](TTCE016_ClsFrm& dialog) mutable {
            titles << dialog.windowTitle();
            dialog.ClsName->setText(names.takeFirst());
            dialog.CheckContinue->setChecked(!names.isEmpty());
            dialog.actPost()->Execute();
            return dialog.ModalResult();
        };
    };
    // The cases build on each other: the first name is stored, which makes the second a
    // repetition. A blank name counts as none.
    for (const auto& [name, message] : {std::pair{"熟练工", ""}, {"熟练工", "分类名称“熟练工”已存在！"}, {"待分类", "分类名称“待分类”已存在！"}, {" ", "请输入分类名称！"}}) {
        boxes.requests.clear();
        form->ShowClassDialog = typing({QString::fromUtf8(name)});
        form->AddClass();
        EXPECT_EQ(boxes.requests.isEmpty() ? QString() : boxes.requests.last().text, QString::fromUtf8(message));
    }
    EXPECT_EQ(titles.first(), QStringLiteral("新增“工时”的分类"));
    // One class and no employee: of the four names typed, the first alone was stored.
    EXPECT_EQ(standards("2"), 100);
    QStringList offered;
    // Notes who is offered and answers with E1 and E2 whatever the offer was. The tests look at
    // numbers containing E, since the account set may hold further employees.
    form->ChooseEmployees = [&](const QStringList& list) {
        offered = list;
        return std::optional<QStringList>(QStringList{QStringLiteral("E1"), QStringLiteral("E2")});
    };
    form->AddEmployees();
    EXPECT_EQ(offered.filter(QStringLiteral("E")), (QStringList{QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3")}));
    EXPECT_EQ(standards("2"), 102);
    titles.clear();
    // Two names are typed in one go, so the dialog has to appear twice and the count of classes
    // rises from one to three.
    form->ShowClassDialog = typing({QStringLiteral("学徒"), QStringLiteral("帮工")});
    form->AddClass();
    EXPECT_EQ(titles.size(), 2) << "continued entry opens the dialog again";
    EXPECT_EQ(standards("2"), 302);
    // A name changed in the same dialog, keeping the class's formula and employees.
    form->Classes->setCurrentCell(2, 1);
    form->ShowClassDialog = typing({QStringLiteral("帮手")});
    form->RenameClass();
    EXPECT_EQ(titles.last(), QStringLiteral("修改“工时”的分类"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE019 WHERE AssessTypeNo = '2' AND ClsName = '帮手'")), 1);
    form->Classes->setCurrentCell(1, 1);
    boxes.requests.clear();
    // The hook answers with E1 and E2 again although E3 alone is offered now, so the refusal comes
    // from the check on adding and not from the offer.
    form->AddEmployees();
    EXPECT_EQ(offered.filter(QStringLiteral("E")), (QStringList{QStringLiteral("E3")}));
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("员工“E1”已在本考核类型的分类中，不能重复选择！"));
    form->AskFormula = [](const QString&, const QString&) { return std::optional(std::pair{QStringLiteral("2"), QStringLiteral("2,1,[1,0 - 10,5],[2,大于10,8]")}); };
    // The formula goes to the class that is current in the grid, the second row selected above.
    form->SetFormula();
    EXPECT_EQ(text(QStringLiteral("SELECT ExpressionsText FROM TCE019 WHERE ClsName = '学徒'")), QStringLiteral("2,1,[1,0 - 10,5],[2,大于10,8]"));
}

TEST_P(PerformancePayTest, UnitPricesChangeThePayOfTheirEmployees)
{
    auto form = make<TTCE016_SCForm>(1200, 700);
    // Type 3 is the one priced per employee. Its prices start at 3 for E1 and 4 for E2, and E3 has
    // none.
    ASSERT_TRUE(form->SelectType(QStringLiteral("3")));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("prices.xlsx"));
    {
        TXlsxWriter book(file);
        book.AddSheet();
        // Below the heading stand two rows that can be imported, one with an unknown name and one
        // without a name. Prices are written as numbers and the rest as text.
        const char* const rows[][3] = {{"部门", "员工", "单价"}, {"行政部", "赵一", "5"}, {"行政部", "无名", "3"}, {"行政部", "", "2"}, {"行政部", "孙三", "1.25"}};
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 3; ++c)
                if (r > 0 && c == 2) book.WriteNumber(r, c, QString::fromUtf8(rows[r][c]).toDouble());
                else book.WriteText(r, c, QString::fromUtf8(rows[r][c]));
        book.Close();
    }
    // The import window: the sheet chosen, imported, and its report read as the user reads it.
    const auto import = [&](const QString& workbook) {
        // The hook works the import window through to its report. If the workbook has no usable
        // sheet the hook leaves early, and the empty result tells that apart from a report.
        QString report;
        bool offered = false;
        form->RunImportForm = [&](TTCE016ImportForm& dialog) {
            offered = dialog.OpenWorkbook(workbook) && !dialog.Sheets().isEmpty();
            if (!offered) return;
            dialog.ChooseSheet(0);
            dialog.actImportExecute();
            report = dialog.ReportText();
        };
        boxes.requests.clear();
        form->ImportPrices();
        return offered ? report : QString();
    };
    {
        const QString noPrice = dir.filePath(QStringLiteral("noprice.xlsx"));
        TXlsxWriter book(noPrice);
        book.AddSheet();
        book.WriteText(0, 0, QStringLiteral("部门"));
        book.WriteText(0, 1, QStringLiteral("员工"));
        book.WriteText(1, 0, QStringLiteral("行政部"));
        book.WriteText(1, 1, QStringLiteral("赵一"));
        book.Close();
        // The workbook lacks the price column, so no sheet is offered and a box gives the reason.
        EXPECT_EQ(import(noPrice), QString());
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("EXCEL表中没有符合导入条件的数据表格！"));
    }
    // Good rows go in although others fail, two of four here. The row without a name is the third
    // one under the heading, which is the number the report gives.
    EXPECT_EQ(import(file), QStringLiteral("共有4条记录，成功导入2条记录，有2条记录无法导入\r\n\r\n第3行导入失败，员工为空!\r\n\r\n"
                                           "部门：行政部，不存在员工：无名，无法导入其数据!\r\n"));
    // E3 had no price before, so the import has to add a standard for him; for E1 it has to change
    // the one he has.
    EXPECT_EQ(text(QStringLiteral("SELECT ExpressionsNo || ':' || ExpressionsText FROM TCE018 WHERE AssessTypeNo = '3' AND EmpNo = 'E3'")), QStringLiteral("1:1,1,1.25"));
    auto registrations = make<TTCE012_SCForm>(1000, 700);
    enter(*registrations, {{"E1", "3", 10}, {"E2", "3", 10}, {"E3", "3", 10}}, true);
    ASSERT_EQ(post(*registrations), QString());
    EXPECT_EQ(generate(*registrations, text(QStringLiteral("SELECT BlNo FROM TCE012"))), (QStringList{QString()}));
    // The pay shows the import at work: 10 x 5 for E1 and 10 x 1.25 for E3, while E2 was not in
    // the workbook and keeps 10 x 4.
    EXPECT_EQ(income("4"), (QStringList{QStringLiteral("E1:50"), QStringLiteral("E2:40"), QStringLiteral("E3:12.5")}));

    // The employees listed by company and department; a price deleted after the question.
    const auto listed = [&] {
        QStringList out;
        for (int r = 0; r < form->Employees->rowCount(); ++r) out << form->Employees->item(r, 0)->text();
        return out;
    };
    form->Refresh();
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3")}));
    // Sets one filter and reads the list again. The filters add up, so the company is cleared
    // below before the department is tried.
    const auto chosen = [&](TvqLookUpComboBox2* combo, const QString& value) {
        combo->SetValue(value);
        form->Refresh();
        return listed();
    };
    EXPECT_EQ(chosen(form->QComNo, QStringLiteral("P2")), (QStringList{QStringLiteral("E3")}));
    EXPECT_EQ(chosen(form->QComNo, QStringLiteral("P1")), (QStringList{QStringLiteral("E1"), QStringLiteral("E2")}));
    form->QComNo->SetValue(QString());
    EXPECT_EQ(chosen(form->QDeptNo, QStringLiteral("PD1")), (QStringList{QStringLiteral("E1"), QStringLiteral("E2"), QStringLiteral("E3")}));
    form->QDeptNo->SetValue(QString());
    form->Refresh();
    form->CheckAll->setChecked(true);
    EXPECT_EQ(form->SelectedEmployees().size(), 3);
    form->CheckAll->setChecked(false);
    boxes.requests.clear();
    form->RemoveEmployees();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请勾选需要删除的员工单价！"));
    // No box is ticked here; the selected row alone names the employee to delete, which is E3.
    form->Employees->selectRow(2);
    boxes.answers = {IDYES};
    form->RemoveEmployees();
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("确定要删除该员工单价吗？"));
    EXPECT_EQ(listed(), (QStringList{QStringLiteral("E1"), QStringLiteral("E2")}));

    // The prices exported are in the columns the import reads: imported again, nothing changes.
    const QString exported = dir.filePath(QStringLiteral("exported.xlsx"));
    form->ChooseExportFile = [&] { return std::optional<QString>(exported); };
    form->ExportPrices();
    const auto sheet = TWorkbook::Open(exported)->ReadAll(0);
    // A heading and the two employees left make three rows.
    ASSERT_EQ(sheet.size(), 3u);
    EXPECT_EQ(sheet[0][2].toString(), QStringLiteral("单价"));
    // Two prices are left, so the lowest and the highest together cover them both.
    const QString before = text(QStringLiteral("SELECT MIN(ExpressionsText) || MAX(ExpressionsText) FROM TCE018 WHERE AssessTypeNo = '3'"));
    // Nothing is reported as failed, so the exported names and headings are in the form in which
    // the import looks them up.
    EXPECT_EQ(import(exported), QStringLiteral("共有2条记录，成功导入2条记录，有0条记录无法导入\r\n\r\n\r\n"));
    EXPECT_EQ(text(QStringLiteral("SELECT MIN(ExpressionsText) || MAX(ExpressionsText) FROM TCE018 WHERE AssessTypeNo = '3'")), before);
}

TEST_P(PerformancePayTest, ValuesComeFromAWorkbookOfEmployeesAndTheirValues)
{
    auto form = make<TTCE012_SCForm>(1000, 700);
    enter(*form, {{"E1", "1", 10}}, true);
    ASSERT_EQ(post(*form), QString());
    QTemporaryDir dir;
    // Both columns are written as text, numbers included, so the import also has to read a value
    // such as "7.5" from a text cell.
    const auto workbook = [&](const char* name, std::vector<std::pair<const char*, const char*>> rows) {
        const QString file = dir.filePath(QString::fromLatin1(name));
        TXlsxWriter book(file);
        book.AddSheet();
        for (int r = 0; r < int(rows.size()); ++r) {
            book.WriteText(r, 0, QString::fromUtf8(rows[size_t(r)].first));
            book.WriteText(r, 1, QString::fromUtf8(rows[size_t(r)].second));
        }
        book.Close();
        return file;
    };
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "BlNo", text(QStringLiteral("SELECT BlNo FROM TCE012")).toLatin1().constData()));
    // "导入" on the dialog's bottom bar: the pointer over it pops the import menu up above it.
    for (int i = 0; i < 100 && !(form->InputDialog() && form->InputDialog()->isVisible()); ++i) QTest::qWait(20);
    ASSERT_NE(form->BtnImport, nullptr);
    EXPECT_TRUE(form->BtnImport->isVisibleTo(form->InputDialog()));
    // From here on this event hides the helper of the same name, so a further registration could
    // not be entered in this test without another name.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(form->BtnImport, &enter);
    EXPECT_TRUE(form->ImportMenu->isVisible());
    EXPECT_EQ(form->ImportMenu->pos(), form->BtnImport->mapToGlobal(QPoint(-5, -40))) << "two entries, 20 pixels each, above the button";
    form->ImportMenu->close();
    // The first file has a wrong heading, the second an unknown employee, and the third does not
    // exist. Messages are compared by their beginning because the last one goes on after these
    // words.
    struct Refusal {
        QString file;
        const char* message;
    } const refusals[] = {
        {workbook("a.xlsx", {{"员工", "考核值"}, {"赵一", "3"}}), "不能导入数据，“考核员工”列不存在！\n导入文件必须包含列标题为“考核员工”、“考核值”的两列数据。"},
        {workbook("b.xlsx", {{"考核员工", "考核值"}, {"赵一", "3"}, {"无名", "4"}}), "不能导入数据，考核员工“无名”不存在！"},
        {dir.filePath(QStringLiteral("none.xlsx")), "打开文件"},
    };
    for (const Refusal& r : refusals) {
        boxes.requests.clear();
        form->ImportValues(r.file);
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_TRUE(boxes.requests.last().text.startsWith(QString::fromUtf8(r.message))) << boxes.requests.last().text.toStdString();
    }
    // The second file also held a good row. That it did not arrive shows that one unknown name
    // stops the whole import.
    EXPECT_EQ(form->datasetDetail.RecordCount(), 1);
    // The format the program writes is the one it reads; an employee with a row takes the value into it.
    const QString format = dir.filePath(QStringLiteral("format.xlsx"));
    form->ExportValuesFormat(format);
    EXPECT_EQ(TWorkbook::Open(format)->ReadAll(0).at(0).at(1).toString(), QStringLiteral("考核值"));
    boxes.answers = {IDYES};
    // E1's row exists and has its 10 replaced by 25. E3 gets a new row, which takes the bill's
    // type 1, as the file names no type.
    form->ImportValues(workbook("c.xlsx", {{"考核员工", "考核值"}, {"赵一", "25"}, {"孙三", "7.5"}}));
    ASSERT_EQ(post(*form), QString());
    QStringList values;
    for (auto c = db->query(QStringLiteral("SELECT EmpNo, AssessTypeNo, Num FROM TCE013 ORDER BY EmpNo")); c->next();)
        values << QStringLiteral("%1:%2:%3").arg(c->getString(0).trimmed(), c->getString(1).trimmed()).arg(c->getDouble(2));
    EXPECT_EQ(values, (QStringList{QStringLiteral("E1:1:25"), QStringLiteral("E3:1:7.5")}));
}

TEST_P(PerformancePayTest, TheFormulaDialogBuildsRangesFromZeroUpToAnOpenTop)
{
    TTce015_SetExpressForm dialog(dm->DBConn);
    EXPECT_EQ(dialog.Kinds->count(), 5);
    dialog.Kinds->setCurrentIndex(dialog.Kinds->findData(QStringLiteral("4")));
    dialog.ByRatio->setChecked(true);
    // The steps run in order and build on each other; an empty refusal marks a step that is
    // accepted. After 0 - 100 a top of 50 lies below the new bottom and is refused, 200 makes 100
    // - 200, and the empty top closes the list so that 300 comes too late. An empty top is refused
    // at first, when there is no range below it.
    struct Step {
        const char* high;
        const char* value;
        const char* refusal;
    } const steps[] = {{"", "5", "数额上限不能为空!"}, {"100", "5", ""}, {"50", "8", "数额上限不能小于等于数额下限！"},
                       {"200", "", "系数不能为空！"},  {"200", "8", ""}, {"", "10", ""}, {"300", "1", "请删除最后一条公式再新增！"}};
    for (const Step& s : steps) EXPECT_EQ(dialog.AddRange(QString::fromLatin1(s.high), QString::fromLatin1(s.value)), QString::fromUtf8(s.refusal)) << s.high;
    QString refusal;
    auto formula = dialog.Formula(refusal);
    ASSERT_TRUE(formula) << refusal.toStdString();
    // The text begins with formula kind 4 and then 2 for values given as a ratio, which is also
    // why the values carry a percent sign.
    EXPECT_EQ(formula->text(), QStringLiteral("4,2,[1,0 - 100,5%],[2,100 - 200,8%],[3,大于200,10%]"));
    EXPECT_EQ(dialog.DeleteLastRange(), QString());
    // Without the open range values above 200 would have no price, so the formula is not given out
    // and the message names the gap.
    EXPECT_FALSE(dialog.Formula(refusal));
    EXPECT_EQ(refusal, QStringLiteral("请设置完整公式！\n缺少:大于200"));
    // 修改: a range's new top moves the start of the next one; the open top changes its value only.
    ASSERT_EQ(dialog.AddRange(QString(), QStringLiteral("10")), QString());
    // Again in order: a top of 0 equals the bottom of the first range and is refused, 150 is taken
    // and becomes the start of the second. Row 2 is the open range, where the 999 is ignored and
    // just the value changes.
    struct Change {
        int row;
        const char* high;
        const char* value;
        const char* refusal;
    } const changes[] = {{0, "", "5", "数额上限不能为空!"},   {0, "0", "5", "数额上限小于等于数额下限，不能修改！"}, {0, "150", "", "系数不能为空！"},
                         {0, "150", "6", ""},                 {2, "999", "12", ""}};
    for (const Change& c : changes)
        EXPECT_EQ(dialog.EditRange(c.row, QString::fromLatin1(c.high), QString::fromLatin1(c.value)), QString::fromUtf8(c.refusal)) << c.row << c.high;
    EXPECT_EQ(dialog.Formula(refusal)->text(), QStringLiteral("4,2,[1,0 - 150,6%],[2,150 - 200,8%],[3,大于200,12%]"));
    // 删除 takes the last range only, once the user agrees.
    EXPECT_EQ(dialog.DeleteRange(0), QStringLiteral("不能删除该公式，请从最后公式删除！"));
    boxes.answers = {IDNO};
    // Declining also returns an empty string, as there is nothing to complain about, so it takes
    // the number of rows to tell the two answers apart.
    EXPECT_EQ(dialog.DeleteRange(2), QString());
    EXPECT_EQ(dialog.Ranges->rowCount(), 3);
    boxes.answers = {IDYES};
    EXPECT_EQ(dialog.DeleteRange(2), QString());
    EXPECT_EQ(dialog.Ranges->rowCount(), 2);
    // A stored formula comes back as it was; a single rate needs its value.
    dialog.LoadFormula(QStringLiteral("5"), QStringLiteral("5,[1,0 - 100,10],[2,大于100,30]"));
    EXPECT_EQ(dialog.Formula(refusal)->text(), QStringLiteral("5,[1,0 - 100,10],[2,大于100,30]"));
    // Browsed, the formula is shown only; "修改" turns to editing it.
    dialog.SetBrowse(true);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("公式浏览窗"));
    EXPECT_FALSE(dialog.OkButton->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.CancelButton->text(), QStringLiteral("退出"));
    EXPECT_FALSE(dialog.Kinds->isEnabled());
    dialog.EditButton->click();
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("公式设置窗"));
    EXPECT_TRUE(dialog.OkButton->isVisibleTo(&dialog));
    EXPECT_TRUE(dialog.Kinds->isEnabled());
    // Kind 1 has one rate in place of ranges, so its formula is missing as long as the rate is
    // empty.
    dialog.LoadFormula(QStringLiteral("1"), QString());
    dialog.Rate->clear();
    EXPECT_FALSE(dialog.Formula(refusal));
    EXPECT_EQ(refusal, QStringLiteral("请输入单价"));
}

TEST_P(PerformancePayTest, EveryEntryOfThePerformanceMenuOpensItsForm)
{
    // The forms are looked up by their codes below, which needs the module registered. SetUp of
    // this class does not do that.
    registerPayrollModule();
    auto entries = bills::openRows(dm->DBConn, QStringLiteral("SELECT E.SysObjectMark, V.BlKindNo FROM TAF227 E "
                                                              "INNER JOIN TAF226 C ON C.CatalogNo = E.CatalogNo "
                                                              "INNER JOIN VAS030_01 V ON CONVERT(VARCHAR(20), V.ObjectNo) = E.SysObjectMark "
                                                              "WHERE C.CatalogName = '绩效管理' ORDER BY E.ListSn"));
    QStringList opened;
    for (; !entries->Eof(); entries->Next()) {
        const QString code = entries->Fields(1).AsString().trimmed();
        SCOPED_TRACE(code.toStdString());
        std::unique_ptr<QWidget> widget(OpenObjectFormByCode(*dm, code, -1));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->metaObject(), GetBillClass(code));
        opened << code;
        auto* form = qobject_cast<TvqBaseInputForm*>(widget.get());
        // Reports and other windows without a bill list are checked by their kind and skipped. The
        // step to the next entry stands in the loop's head, so continue still moves on.
        if (!form) {
            EXPECT_TRUE(qobject_cast<TvqReportFormExtend*>(widget.get()) || qobject_cast<TvqRootForm*>(widget.get()));
            continue;
        }
        form->show();
        form->Query(QStringLiteral("1=1"));
        for (int i = 0; form->datasetResult.Active() && i < form->datasetResult.FieldCount(); ++i) {
            const TField& f = form->datasetResult.Fields(i);
            if (f.Visible() && !f.FieldName().startsWith(QLatin1String("VQ")) && f.FieldName() != u"ID" && f.FieldName() != u"RowNo")
                EXPECT_NE(f.DisplayLabel(), f.FieldName()) << f.FieldName().toStdString();
        }
        form->close();
    }
    // The comparison is case sensitive: the second code is expected in small letters, as the
    // menu's query returns it.
    EXPECT_EQ(opened, (QStringList{QStringLiteral("TCE014"), QStringLiteral("tce015"), QStringLiteral("TCE016"), QStringLiteral("TCE012"),
                                    QStringLiteral("TCE013_IncomeReg"), QStringLiteral("TCE012Report")}));
}

// The demo account set's registrations priced as a user generates them: class prices
// progressive and cumulative, a bill by employee of three types, one already priced.
class PerformanceDemoTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The rows of the module declarations are what these tests count, so a change to the
        // declared demo registrations changes the figures below. The class builds on
        // ModuleFormsTest directly, which keeps the employees and types of PayrollTest out.
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
};

TEST_P(PerformanceDemoTest, TheDemoRegistrationsBringTheirIncome)
{
    auto form = make<TTCE012_SCForm>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(form->datasetResult.RecordCount(), 4);
    // An empty list marks the registration that already has its income. The others list one entry
    // per value, such as "102:0003:2200" for type, employee and pay.
    struct Case {
        const char* bill;
        QStringList pays; // "type:employee:income" of the bills opened
    } const cases[] = {
        {"JXKH2611200001", {}},
        {"JXKH2612200001", {QStringLiteral("102:0003:2200"), QStringLiteral("102:0004:900"), QStringLiteral("102:0005:300"), QStringLiteral("102:0006:100")}},
        {"JXKH2612180001", {QStringLiteral("101:0008:275"), QStringLiteral("102:0008:2000"), QStringLiteral("201:0008:1000")}},
        {"JXKH2612220001", {QStringLiteral("3:0009:50"), QStringLiteral("3:0010:200")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bill);
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QString::fromLatin1(c.bill))));
        // The rows show the column the bill's head does not hold: employees of a bill by type, types of one by employee.
        const bool byType = form->datasetResult.FieldByName(QStringLiteral("RegType")).AsBoolean();
        const auto shown = [&](const char* column) { return form->GridDetail()->Columns().FindColumnByField(QString::fromLatin1(column))->Visible(); };
        // The rows follow the moved row on the list's timer: waited for, not timed.
        for (int i = 0; i < 200 && (shown("EmpNo") != byType || shown("AssessTypeNo") == byType); ++i) QTest::qWait(25);
        // The wait above gives up after 200 x 25 ms, that is 5 seconds. If the columns have not
        // changed by then, these two lines report it.
        EXPECT_EQ(shown("EmpNo"), byType);
        EXPECT_EQ(shown("AssessTypeNo"), !byType);
        boxes.requests.clear();
        form->ActIncomeReg->Execute();
        if (c.pays.isEmpty()) {
            ASSERT_FALSE(boxes.requests.isEmpty());
            EXPECT_EQ(boxes.requests.last().text, QStringLiteral("所选单据已生成收入登记单。 "));
            continue;
        }
        for (const auto& income : form->IncomeForms) ASSERT_EQ(post(*income), QString());
        // Joining through the income row of a value shows that the link is right and not just the
        // sum.
        auto c2 = db->query(QStringLiteral("SELECT V.AssessTypeNo, I.IncomeManNo, I.IncomeSum FROM TCE013 V INNER JOIN TCE002 I ON I.IncomeID = V.RelevancyIncomeBN "
                                           "WHERE V.BlNo = '%1' ORDER BY V.AssessTypeNo, I.IncomeManNo").arg(QLatin1String(c.bill)));
        QStringList pays;
        while (c2->next()) pays << c2->getString(0).trimmed() + u':' + c2->getString(1).trimmed() + u':' + c2->getCurrency(2).toString();
        EXPECT_EQ(pays, c.pays);
        // The saves changed the registrations, so the list is read again before the next bill is
        // looked for in it.
        form->Query(QStringLiteral("1=1"));
    }
    // The deduction's income bill reduces income.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCE001 WHERE IncomeKindNo = '6' AND MinusMark = 1")), 1);
}

TEST_P(PerformanceDemoTest, TheQueryListsTheBillsWhoseRowsMatchEachTermAndRefusesReversedRanges)
{
    auto form = make<TTCE012_SCForm>(1000, 700);
    TTCE012_SCForm& q = *form;
    // Empties the query fields before each case, so a term left over from the one before cannot
    // narrow the result.
    const auto reset = [&q] {
        for (QLineEdit* e : {q.QBlNo, q.QNumFrom, q.QNumTo}) e->clear();
        for (TvqLookUpComboBox2* c : {q.QOperationDeptNo, q.QOperationEmpNo, q.QEmpNo, q.QAssessTypeNo}) c->SetValue(QString());
        q.QDtFrom->clearDate();
        q.QDtTo->clearDate();
    };
    // The second case also sets a department that fits no bill; the bills still come, so a bill
    // number makes the other terms void. A percent sign is taken as typed and finds nothing. In
    // the case of two days the bill of the 20th has to be included, the end day counting in full.
    const struct {
        const char* name;
        std::function<void()> choose;
        QStringList listed;
    } cases[] = {
        {"everything", [] {}, {"JXKH2611200001", "JXKH2612180001", "JXKH2612200001", "JXKH2612220001"}},
        {"a bill number alone", [&] { q.QBlNo->setText(QStringLiteral("26122")); q.QOperationDeptNo->SetValue(QStringLiteral("99")); },
         {"JXKH2612200001", "JXKH2612220001"}},
        {"a number as typed", [&] { q.QBlNo->setText(QStringLiteral("%")); }, {}},
        {"an employee of a row", [&] { q.QEmpNo->SetValue(QStringLiteral("0008")); }, {"JXKH2612180001"}},
        {"a type of a row", [&] { q.QAssessTypeNo->SetValue(QStringLiteral("102")); }, {"JXKH2612180001", "JXKH2612200001"}},
        {"values up to 5", [&] { q.QNumTo->setText(QStringLiteral("5")); }, {"JXKH2612220001"}},
        // Each bound on its own: a bill of 160 and 90 has a row above 100 and one below 130.
        {"values from 100 to 130", [&] { q.QNumFrom->setText(QStringLiteral("100")); q.QNumTo->setText(QStringLiteral("130")); },
         {"JXKH2611200001", "JXKH2612180001", "JXKH2612200001"}},
        {"two days, the last whole", [&] { q.QDtFrom->setDate(QDate(2026, 12, 19)); q.QDtTo->setDate(QDate(2026, 12, 20)); }, {"JXKH2612200001"}},
        {"a start only", [&] { q.QDtFrom->setDate(QDate(2026, 12, 20)); }, {"JXKH2612200001", "JXKH2612220001"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        c.choose();
        // The condition is built from the fields of the window and then run as the list's query,
        // so both halves are tried together.
        form->Query(form->GetStartCondition().LiteralText());
        QStringList listed;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            listed << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        listed.sort();
        EXPECT_EQ(listed, c.listed);
        // The label has to follow the list at once, down to a count of 0.
        EXPECT_EQ(form->LabCount->text(), QStringLiteral("记录数:%1").arg(c.listed.size()));
    }
    // A range whose end lies before its start is refused, and so is text that is no number. Equal
    // ends are not among these cases.
    const struct {
        std::function<void()> choose;
        const char* refusal;
    } refusals[] = {
        {[&] { q.QDtFrom->setDate(QDate(2026, 12, 21)); q.QDtTo->setDate(QDate(2026, 12, 20)); }, "结束日期不能小于起始日期，请您重选(输)日期。"},
        {[&] { q.QNumFrom->setText(QStringLiteral("10")); q.QNumTo->setText(QStringLiteral("9.5")); }, "数量截止数量不能小于起始数量，请您重选(输)数量。"},
        {[&] { q.QNumFrom->setText(QStringLiteral("1) OR (1=1")); }, "请输入数字"},
    };
    for (const auto& r : refusals) {
        reset();
        r.choose();
        try {
            // The refusal comes as an exception while the condition is built, before a query is
            // run. Reaching the next line means that it did not come.
            form->GetStartCondition();
            ADD_FAILURE() << r.refusal;
        } catch (const std::exception& e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(r.refusal));
        }
    }
}

TEST_P(PerformanceDemoTest, TheStatisticsSumTheValuesOfTheChosenTypesAndTheirSubTypes)
{
    // Test mode turns QStandardPaths away from the user's own folders, and the process number in
    // the application name keeps runs at the same time apart. Both are set before the cache file
    // is asked for, and a file left from an earlier run is removed so that it cannot decide the
    // columns.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("performance-report-%1").arg(QCoreApplication::applicationPid()));
    QFile::remove(ReportColumnCacheFile());
    auto form = std::make_unique<TReportTCE012From>();
    form->setDataModule(dm.get());
    form->ObjectNo = schema::declarations::AssessmentReportObject;
    form->resize(1000, 700);
    form->Initialize();
    form->show();
    form->DateTimePickerFrom->setDate(QDate(2026, 11, 1));
    form->DateTimePickerTo->setDate(QDate(2026, 12, 31));
    // The spy is made before the query starts and waits for up to 20 seconds, since the report
    // ends after the call has returned.
    const auto run = [&] {
        QSignalSpy finished(form.get(), &TvqReportFormExtend::reportFinished);
        form->actQueryExecute();
        return finished.wait(20000);
    };
    const auto total = [&](const char* field) {
        return static_cast<TGroupNode*>(form->Pages->GetActiveNode()->Root())->GetValue(form->TotalItems.IndexOf(QString::fromLatin1(field))).toDouble();
    };
    ASSERT_TRUE(run());
    EXPECT_EQ(form->ResultDataset.RecordCount(), 14);
    EXPECT_EQ(total("Num"), 21153);
    EXPECT_EQ(total("Sum"), 1335);

    // A parent type takes in its sub-types: 生产绩效 holds 计件 and 工时 (and 工时's 加班工时).
    form->qAssessTypeNo->SetCheckedIDs(QStringLiteral("1"));
    ASSERT_TRUE(run());
    EXPECT_EQ(form->ResultDataset.RecordCount(), 11);
    // Eleven addends for the eleven rows expected. They belong to the sub-types, as the parent has
    // no values of its own.
    EXPECT_EQ(total("Num"), 96 + 120 + 130 + 88 + 100 + 110 + 150 + 160 + 90 + 60 + 45);
    // The ticks are cleared first so that type 102 is chosen alone and not together with the
    // parent, which would take in the rest.
    form->qAssessTypeNo->ClearChecks();
    form->qAssessTypeNo->SetCheckedIDs(QStringLiteral("102"));
    ASSERT_TRUE(run());
    EXPECT_EQ(form->ResultDataset.RecordCount(), 5);
    form->qAssessTypeNo->ClearChecks();
    form->DateTimePickerFrom->setDate(QDate(2026, 12, 1));
    ASSERT_TRUE(run());
    // Starting in December drops the rows registered in November, which takes the 14 down to 9.
    EXPECT_EQ(form->ResultDataset.RecordCount(), 9);

    form->DateTimePickerFrom->setDate(QDate(2027, 1, 1));
    boxes.requests.clear();
    // The start now lies one day after the end, and the refusal comes before a report is begun.
    // The lambda run() would wait for a signal that does not come, so the action is called
    // directly.
    form->actQueryExecute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    QFile::remove(ReportColumnCacheFile());

    // The procedure runs no text of its caller's: neither a condition nor a table that is no report's own.
    for (const auto& [where, view] : {std::pair{"1=1) OR (1=1", "#Z_0123456789abcdef0123456789abcdef"}, {"", "TCE013"}}) {
        // The two calls are wrong in one respect each: the first has a table name of the right
        // form but a foreign condition, the second no condition but a table that is not a report's
        // own.
        TADOStoredProc proc;
        proc.Prepare(dm->DBConn, QStringLiteral("RCE013_01;1"));
        proc.Parameters().ParamByName(QStringLiteral("@Where")).SetValue(Variant(QString::fromLatin1(where)));
        proc.Parameters().ParamByName(QStringLiteral("@ViewName")).SetValue(Variant(QString::fromLatin1(view)));
        EXPECT_ANY_THROW(proc.Open()) << view;
    }
}

TEST_P(PerformanceDemoTest, TickedValuesOfATypeArePricedIntoOneIncomeBillOnce)
{
    auto form = make<TTCE013_IncomeRegFrm>(1000, 700);
    form->DtFrom->setDate(QDate(2026, 12, 1));
    form->DtTo->setDate(QDate(2026, 12, 31));
    // Runs one step and returns the last box it raised, or an empty string if there was none.
    const auto shown = [&](const std::function<void()>& work) {
        boxes.requests.clear();
        work();
        return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
    };
    const auto choose = [&](const char* type) { form->QAssessTypeNo->setCurrentIndex(form->QAssessTypeNo->findData(QString::fromLatin1(type))); };
    EXPECT_EQ(shown([&] { form->Query(true); }), QStringLiteral("请选择绩效考核类型"));
    choose("1");
    // The argument decides what is listed: with true just the values not yet priced, with false
    // the priced ones too. The counts of 5 and 3 further down come from this difference.
    ASSERT_TRUE(form->Query(true));
    EXPECT_EQ(form->Rows->rowCount(), 0) << "the parent type has no values of its own";
    choose("102");
    ASSERT_TRUE(form->Query(true));
    ASSERT_EQ(form->Rows->rowCount(), 5);
    EXPECT_EQ(shown([&] { form->IncomeReg(); }), QStringLiteral("请勾选要登记的条目"));
    // Rows are ticked by the ID of the value, so the test does not depend on their order in the
    // list.
    auto ids = db->query(QStringLiteral("SELECT ID FROM TCE013 WHERE AssessTypeNo = '102' AND EmpNo IN ('0003', '0008')"));
    while (ids->next()) form->Tick(QString::number(ids->getInt64(0)));
    EXPECT_EQ(shown([&] { form->IncomeReg(); }), QString());
    // Two employees are ticked, yet one bill is opened, because the values share a type.
    ASSERT_EQ(form->IncomeForms.size(), 1);
    ASSERT_EQ(post(*form->IncomeForms[0]), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT SUM(IncomeSum) FROM TCE002 R INNER JOIN TCE013 V ON V.RelevancyIncomeBN = R.IncomeID WHERE V.AssessTypeNo = '102'")).toDouble(),
              2200 + 2000);
    // Listed again with every value, a ticked value already priced refuses the registration.
    ASSERT_TRUE(form->Query(false));
    EXPECT_EQ(form->Rows->rowCount(), 5);
    // 0003 was paid above and 0004 was not. One priced value among the ticked ones is enough to
    // refuse them all.
    ids = db->query(QStringLiteral("SELECT ID FROM TCE013 WHERE AssessTypeNo = '102' AND EmpNo IN ('0003', '0004')"));
    while (ids->next()) form->Tick(QString::number(ids->getInt64(0)));
    EXPECT_EQ(shown([&] { form->IncomeReg(); }), QStringLiteral("勾选了已经进行收入登记的条目"));
    ASSERT_TRUE(form->Query(true));
    EXPECT_EQ(form->Rows->rowCount(), 3);
    // A type without a formula where its price type looks is not ready.
    direct(QStringLiteral("UPDATE TCE019 SET ExpressionsText = NULL WHERE AssessTypeNo = '102'"));
    // The first cell of a row carries the value's ID as user data, the same key that Tick takes.
    form->Tick(form->Rows->item(0, 0)->data(Qt::UserRole).toString());
    EXPECT_EQ(shown([&] { form->IncomeReg(); }), QStringLiteral("当前绩效考核类型未设置计量工资公式或收入种类，不能进行收入登记!"));
}

// The demo's payroll clerk, with his own rights on the data server's path, keeps the
// sales commission's unit prices, registers a month's values and pays them.
class PerformanceClerkTest : public ProgramPath<DemoOperatorTest> {
protected:
    void SetUp() override
    {
        ProgramPath<DemoOperatorTest>::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The demo is installed before the login. Everything after it runs with the rights of the
        // payroll clerk, so a step that fails here may fail for a missing right.
        seed::seedDemo(*db);
        logInAs(seed::seeded::PayrollOperatorLoginId);
    }
    // The price dialog as the clerk fills it: the price typed into the first row and filled down.
    std::function<int(TTCE016_EditForm&)> pricing(const char* price)
    {
        // Builds the answer to a price dialog. The employees listed are noted anew at each
        // opening, so priced tells who was in the last one. The price goes into column 3 of the
        // first row and is filled down to the others, which needs a dialog with at least one
        // employee.
        return [this, price](TTCE016_EditForm& dialog) {
            priced.clear();
            for (int r = 0; r < dialog.EmpPrice->rowCount(); ++r) priced << dialog.EmpPrice->item(r, 0)->text();
            dialog.EmpPrice->setCurrentCell(0, 3);
            dialog.EmpPrice->item(0, 3)->setText(QString::fromLatin1(price));
            dialog.actDownFill->Execute();
            dialog.actPost()->Execute();
            return dialog.ModalResult();
        };
    }
    QStringList priced; // the employees the last price dialog listed
};

TEST_P(PerformanceClerkTest, TheClerkPricesRegistersAndPaysTheSalesCommission)
{
    // Two new salesmen priced in the standards window; those with a price are not offered.
    auto standards = opened<TTCE016_SCForm>("TCE016");
    ASSERT_TRUE(standards);
    ASSERT_TRUE(standards->SelectType(QStringLiteral("201")));
    QStringList offered;
    // Records the offer and picks two employees who have no price for the type yet; 0003 has one
    // and must be missing from the offer.
    standards->ChooseEmployees = [&](const QStringList& choice) {
        offered = choice;
        return std::optional(QStringList{QStringLiteral("0007"), QStringLiteral("0010")});
    };
    standards->ShowPriceDialog = pricing("0.06");
    standards->NewUnitPrices();
    EXPECT_EQ(lastBox(), QString());
    EXPECT_FALSE(offered.contains(QStringLiteral("0003")));
    EXPECT_EQ(priced, (QStringList{QStringLiteral("0007"), QStringLiteral("0010")}));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TCE018 WHERE AssessTypeNo = '201' AND ExpressionsText = '1,1,0.06'")), QStringLiteral("2"));
    // A price changed needs its employees chosen; one of 0 is not saved.
    standards->SetUnitPrices();
    EXPECT_EQ(lastBox(), QStringLiteral("请勾选需要修改的员工单价！"));
    // Selecting the row is enough to name the employee. The price of 0 then gets as far as the
    // dialog's own check.
    standards->Employees->selectRow(0);
    standards->ShowPriceDialog = pricing("0");
    standards->SetUnitPrices();
    EXPECT_EQ(lastBox(), QStringLiteral("请输入单价！"));

    // The month's commission values, by type; 0009 has no price yet.
    auto registrations = opened<TTCE012_SCForm>("TCE012");
    ASSERT_TRUE(registrations);
    ASSERT_TRUE(registrations->Action(QStringLiteral("actAppend"))->Execute()) << lastBox().toStdString();
    // The department is typed before the operator, because changing it clears the operator.
    type(*registrations, "OperationDeptNo", QStringLiteral("01"));
    EXPECT_TRUE(registrations->datasetMaster.FieldByName(QStringLiteral("OperationEmpNo")).IsNull()) << "another department, another operator";
    type(*registrations, "OperationEmpNo", QStringLiteral("0020"));
    type(*registrations, "RegType", Variant(true));
    // 0003 has a price from the demo, 0007 got 0.06 above, and 0009 has none, so he is the one the
    // generation has to ask for.
    for (const auto& [employee, num] : {std::pair{"0003", 2000}, {"0007", 10000}, {"0009", 5000}}) {
        registrations->datasetDetail.Append();
        type(registrations->datasetDetail, "EmpNo", QString::fromLatin1(employee));
        type(registrations->datasetDetail, "AssessTypeNo", QStringLiteral("201"));
        type(registrations->datasetDetail, "Num", Variant(num));
        registrations->datasetDetail.Post();
    }
    ASSERT_EQ(post(*registrations), QString());
    const QString bill = registrations->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    ASSERT_FALSE(bill.isEmpty());

    // "生成收入单" asks the price of 0009 first, then opens the income bill he saves.
    const auto current = [&] {
        registrations->Query(QStringLiteral("1=1"));
        return registrations->datasetResult.Locate(QStringLiteral("BlNo"), Variant(bill));
    };
    ASSERT_TRUE(current());
    // Cancelled first and priced afterwards on the same bill: a cancelled dialog must leave it
    // free for another attempt.
    registrations->ShowPriceDialog = [](TTCE016_EditForm&) { return mrCancel; };
    registrations->ActIncomeReg->Execute();
    EXPECT_TRUE(registrations->IncomeForms.isEmpty()) << "a cancelled price stops the generation";
    registrations->ShowPriceDialog = pricing("0.08");
    boxes.requests.clear();
    registrations->ActIncomeReg->Execute();
    // Only the employee without a price is listed; the other two are not asked for again.
    EXPECT_EQ(priced, (QStringList{QStringLiteral("0009")}));
    ASSERT_EQ(registrations->IncomeForms.size(), 1) << lastBox().toStdString();
    ASSERT_EQ(post(*registrations->IncomeForms[0]), QString());

    // The registration shows its income bill and the pay of every value.
    ASSERT_TRUE(current());
    EXPECT_FALSE(registrations->datasetResult.FieldByName(QStringLiteral("RelevancyEmpIncomeBN")).AsString().trimmed().isEmpty());
    QStringList pays;
    // The detail rows are those of the row made current just before, read from the list's own data
    // set and not from the database.
    TADODataSet& rows = registrations->dataSetResultDetail;
    for (rows.First(); !rows.Eof(); rows.Next())
        pays << rows.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed() + u':' + rows.FieldByName(QStringLiteral("Sum")).AsCurrency().toString();
    // 10000 x 0.06 is 600 and 5000 x 0.08 is 400. The 100 for 0003 on 2000 comes from the price he
    // already had.
    EXPECT_EQ(pays, (QStringList{QStringLiteral("0003:100"), QStringLiteral("0007:600"), QStringLiteral("0009:400")}));
    boxes.requests.clear();
    registrations->ActIncomeReg->Execute();
    EXPECT_EQ(lastBox(), QStringLiteral("所选单据已生成收入登记单。 "));

    // The day's statistics, under his rights, hold the values with their pay.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setApplicationName(QStringLiteral("performance-clerk-%1").arg(QCoreApplication::applicationPid()));
    QFile::remove(ReportColumnCacheFile());
    auto report = opened<TReportTCE012From>("TCE012Report");
    ASSERT_TRUE(report);
    // The day is taken from the bill and not from the clock, so a run that passes midnight still
    // asks for the right one.
    const QDate today = registrations->datasetResult.FieldByName(QStringLiteral("OperationDt")).AsDateTime().date();
    report->DateTimePickerFrom->setDate(today);
    report->DateTimePickerTo->setDate(today);
    QSignalSpy finished(report.get(), &TvqReportFormExtend::reportFinished);
    report->actQueryExecute();
    ASSERT_TRUE(finished.wait(20000)) << lastBox().toStdString();
    QStringList reported;
    // Other registrations may fall on the same day, so the rows are narrowed to this bill before
    // they are compared.
    TDataSet& values = report->ResultDataset;
    for (values.First(); !values.Eof(); values.Next())
        if (values.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() == bill)
            reported << values.FieldByName(QStringLiteral("IncomeEmpNo")).AsString().trimmed() + u':' + values.FieldByName(QStringLiteral("Sum")).AsCurrency().toString();
    // The report's order is its own. Sorting by text puts the employees in the order in which the
    // list above has them.
    reported.sort();
    EXPECT_EQ(reported, pays);
    // The window is destroyed before its cache file is removed, so it cannot write the file again
    // afterwards.
    report.reset();
    QFile::remove(ReportColumnCacheFile());
}

} // namespace

// The three fixtures are separate suites to googletest, and a parameterised suite without an
// instantiation runs none of its cases.
ORVIA_BOTH_BACKENDS(PerformancePayTest);
ORVIA_BOTH_BACKENDS(PerformanceDemoTest);
ORVIA_BOTH_BACKENDS(PerformanceClerkTest);
