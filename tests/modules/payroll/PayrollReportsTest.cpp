// "员工收入统计表" over bills of a month: a gross-pay column per income kind in
// the kinds' order, and totals of income, tax, granted, ungranted and paid
// equal to what the rows hold; "工资费用统计表" over the cost rows of approved bills;
// "查看个人收入" keeping an operator to his own income.
#include "tests/modules/payroll/PayrollFixture.h"

#include "database/schema/declarations/PayrollDeclaration.h"
#include "framework/reports/Aggregates.h"
#include "framework/reports/RecordNode.h"
#include "modules/payroll/common/PayrollRoutines.h"
#include "modules/payroll/registration/TTCE001Form.h"
#include "modules/payroll/reports/TTCE001ReportForm.h"
#include "modules/payroll/reports/TTCE001_1ReportForm.h"
#include "modules/payroll/reports/TTCE004ReportForm.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "modules/payroll/personal/TTCE003_1_QueryDetailForm.h"
#include "modules/payroll/personal/TTCE003_2Frm.h"
#include "framework/data/ado/TCustomADODataSet.h"

#include <QComboBox>
#include <QDateEdit>
#include "platform/ui/Edits.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTableWidget>

using namespace orvia;
using namespace orvia::modules;
using namespace orvia::modules::payroll;
using namespace orvia::testing;

namespace {

// Drives real report windows: report() opens one on a period, run() starts the query and waits for
// it, and total() reads a sum from the finished report, so it has a meaning only after run() has
// returned true.
class PayrollReportsTest : public PayrollTest {
protected:
    // The report window of the object over the days given.
    template <class Form>
    std::unique_ptr<Form> report(int objectNo, const QDate& from, const QDate& to)
    {
        // The data module and the object number are in place before Initialize runs. The dates are
        // set after it, so whatever period it may put into the pickers does not stand.
        auto form = std::make_unique<Form>();
        form->setDataModule(dm.get());
        form->ObjectNo = objectNo;
        form->resize(1000, 700);
        form->Initialize();
        form->show();
        form->DateTimePickerFrom->setDate(from);
        form->DateTimePickerTo->setDate(to);
        return form;
    }
    // "制表", waited for.
    static bool run(TvqReportFormExtend& form)
    {
        // The spy must exist before the query starts. wait() counts a signal that arrives while it
        // runs the event loop and gives up after 20 seconds, so the false it returns covers a
        // report that does not end in that time.
        QSignalSpy finished(&form, &TvqReportFormExtend::reportFinished);
        form.actQueryExecute();
        return finished.wait(20000);
    }
    static QString total(TvqReportFormExtend& form, const QString& field)
    {
        const int at = form.TotalItems.IndexOf(field);
        EXPECT_GE(at, 0) << field.toStdString();
        // The root node holds the sums of the whole report by position, in the order of
        // TotalItems, which is why the field name is first turned into an index.
        return static_cast<TGroupNode*>(form.Pages->GetActiveNode()->Root())->GetValue(at).toString();
    }
};

TEST_P(PayrollReportsTest, TheEmployeeIncomeReportHasAColumnPerKindAndTotalsAsTheRowsHold)
{
    // Four approved rows come from B1 to B3, and the fifth row, in B4, must stay out. B3 is a
    // minus bill: its 100 is to count against income.
    bill("B1", "1", "REA", {"E1=3000@2027-03", "E2=1800@2027-03"});
    bill("B2", "2", "REA", {"E1=500@2027-03"});
    bill("B3", "6", "REA", {"E2=100@2027-03"}, true);
    bill("B4", "1", "STA", {"E3=900@2027-03"}); // not approved: not reported
    // B3 is left ungranted on purpose, so the granted and ungranted totals both have something to
    // hold.
    ASSERT_EQ(grant(idsOf({"B1", "B2"})), QString());
    // One row alone is paid, B1-2. Its 1670 is what 1800 leaves after a tax of 130, the same split
    // the personal income test shows for 1800.
    ASSERT_EQ(PayIncomeDirectly(dm->DBConn, {{QStringLiteral("B1-2"), Currency::fromInt(1670)}}, QStringLiteral("P1"), QStringLiteral("1"),
                                QStringLiteral("E1"), QDate(2027, 4, 5)),
              QString());

    auto form = report<TTCE001ReportForm>(schema::declarations::IncomeReportObject, QDate(2027, 3, 1), QDate(2027, 3, 31));
    // Expected sums are read from the view under the same rule of approval, so the test does not
    // carry tax figures that a change of the tax table would upset.
    const auto raw = [&](const char* expression, const char* where = "1=1") {
        return text(QStringLiteral("SELECT %1 FROM VCE002_1 WHERE BlProcStateNo = 'REA' AND %2").arg(QLatin1String(expression), QLatin1String(where)));
    };
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(form->ResultDataset.RecordCount(), 4);
    // A column is wanted for kinds without income in the period too: the bills use three kinds,
    // yet eight names are expected.
    QStringList kinds;
    for (const auto& [field, name] : form->KindColumns) kinds << name;
    EXPECT_EQ(kinds, (QStringList{QStringLiteral("基本工资"), QStringLiteral("岗位津贴"), QStringLiteral("全勤奖"), QStringLiteral("绩效奖金"),
                                  QStringLiteral("餐费补贴"), QStringLiteral("考勤扣款"), QStringLiteral("加班费"), QStringLiteral("培训费分摊")}));
    ASSERT_NE(form->GridConnect.FindField(QStringLiteral("ActiveField1")), nullptr);
    EXPECT_EQ(form->GridConnect.FindField(QStringLiteral("ActiveField1"))->DisplayLabel(), QStringLiteral("应发|基本工资"));
    for (const char* sum : {"IncomeSum", "IncomeTaxSum", "HaveGrantSum", "UnGrantSum", "PaySum"})
        EXPECT_EQ(total(*form, QString::fromLatin1(sum)), raw(QStringLiteral("SUM(%1)").arg(QLatin1String(sum)).toLatin1().constData())) << sum;
    // ActiveField numbers follow the order of KindColumns, counted from 1. Column 1 is 3000 + 1800
    // = 4800, column 2 is B2's 500, and column 6 is the 100 of the minus bill with its sign
    // turned.
    EXPECT_EQ(total(*form, QStringLiteral("ActiveField1")), QStringLiteral("4800"));
    EXPECT_EQ(total(*form, QStringLiteral("ActiveField2")), QStringLiteral("500"));
    EXPECT_EQ(total(*form, QStringLiteral("ActiveField6")), QStringLiteral("-100"));
    EXPECT_EQ(total(*form, QStringLiteral("PaySum")), QStringLiteral("1670"));

    // Granted only, then paid only.
    form->GrantCheck->setChecked(true);
    ASSERT_TRUE(run(*form));
    // The granted rows are those of B1 and B2, so this sum is 3000 + 1800 + 500 = 5300.
    EXPECT_EQ(total(*form, QStringLiteral("IncomeSum")), raw("SUM(IncomeSum)", "GrantState = 1"));
    form->PayCheck->setChecked(true);
    // The two boxes exclude each other: ticking the second has to untick the first, or the next
    // run would ask for both.
    EXPECT_FALSE(form->GrantCheck->isChecked());
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(form->ResultDataset.RecordCount(), 1);
    EXPECT_EQ(total(*form, QStringLiteral("IncomeSum")), QStringLiteral("1800"));
}

TEST_P(PayrollReportsTest, TheWageCostReportSumsTheApportionedCostOfApprovedBills)
{
    // The bills go in through their window and not through bill(), because the cost rows this
    // report reads are written by the save of an income bill, which a direct insert passes by.
    auto bills = make<TTCE001Form>(1000, 700);
    const auto enter = [&](const char* name, const char* kind, std::initializer_list<std::pair<const char*, int>> rows) {
        // A fatal assertion inside this lambda leaves the lambda only. The test body runs on, and
        // the counts below would then fail as well.
        ASSERT_TRUE(bills->Action(QStringLiteral("actAppend"))->Execute());
        type(*bills, "IncomeName", QString::fromUtf8(name));
        type(*bills, "IncomeKindNo", QString::fromLatin1(kind));
        type(*bills, "OperationDt", Variant(DateTime::fromDate(2027, 3, 15)));
        type(*bills, "OperationDeptNo", QStringLiteral("PD1"));
        type(*bills, "OperationEmpNo", QStringLiteral("E1"));
        for (const auto& [employee, amount] : rows) {
            bills->datasetDetail.Append();
            type(bills->datasetDetail, "IncomeManNo", QString::fromLatin1(employee));
            type(bills->datasetDetail, "IncomeDeptNo", QStringLiteral("PD1"));
            type(bills->datasetDetail, "GrantComNo", QStringLiteral("P1"));
            type(bills->datasetDetail, "IncomeSum", Variant(Currency::fromInt(amount)));
            bills->datasetDetail.Post();
        }
        ASSERT_EQ(post(*bills), QString());
    };
    enter("三月工资", "1", {{"E1", 3000}, {"E2", 1800}});
    enter("三月扣款", "6", {{"E1", 200}});
    auto form = report<TTCE001_1ReportForm>(schema::declarations::WageCostReportObject, QDate(2027, 3, 1), QDate(2027, 3, 31));
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(form->ResultDataset.RecordCount(), 3);
    // The deduction is typed as a positive 200 and subtracted by its kind: 3000 + 1800 - 200 =
    // 4600.
    EXPECT_EQ(total(*form, QStringLiteral("ApportSum")), QStringLiteral("4600"));
    // Both bills are dated the 15th, so an end date one day earlier must empty the report.
    form->DateTimePickerTo->setDate(QDate(2027, 3, 14));
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(form->ResultDataset.RecordCount(), 0);
}

TEST_P(PayrollReportsTest, ThePayrollSheetHasTheKindsOfThePaymentKindWithTotalsTaxAndPayable)
{
    // For March the sheet should hold E1 with 3000 less 200 and E2 with 1800 and 100. B4 and B5
    // are there to be left out, one ungranted and one granted for April.
    bill("B1", "1", "REA", {"E1=3000@2027-03", "E2=1800@2027-03"});
    bill("B2", "6", "REA", {"E1=200@2027-03"}, true);
    bill("B3", "5", "REA", {"E2=100@2027-03"});
    bill("B4", "1", "REA", {"E3=900@2027-03"}); // not granted: not on the sheet
    bill("B5", "1", "REA", {"E1=700@2027-04"}); // another month
    ASSERT_EQ(grant(idsOf({"B1", "B2", "B3", "B5"})), QString());
    // SetUp does not copy TAC050 rows from the demo, so the payment kind of the second case below
    // is added here.
    direct(QStringLiteral("INSERT INTO TAC050 (PaymentKindNo, PaymentKindCode, PaymentKindName, StopUseState, Sn, SysMark) VALUES ('3', 'FLF', '福利费', 1, 3, 0)"));

    // Both ends are 1 March, the day on which bill() stores a grant month of 2027-03.
    auto form = report<TTCE004ReportForm>(schema::declarations::PayrollSheetObject, QDate(2027, 3, 1), QDate(2027, 3, 1));
    // The tax sum comes back with its sign, negative where tax is taken off, so the cases below
    // get the payable amount by adding it. The bound before April keeps B5's tax out.
    const auto raw = [&](const char* where) {
        return text(QStringLiteral("SELECT SUM(IncomeTaxSum) FROM VCE002_1 WHERE GrantState = 1 AND GrantDt < '2027-04-01 00:00:00.000' AND %1")
                        .arg(QLatin1String(where)));
    };
    const auto columns = [&] {
        QStringList titles;
        for (const auto& column : form->KindColumns) titles << column.title;
        return titles;
    };
    // A kind's field name depends on which columns a run has built, so sums are looked up by
    // title. A title not found is reported as a failure and yields an empty string.
    const auto column = [&](const char* title) {
        for (const auto& c : form->KindColumns)
            if (c.title == QString::fromUtf8(title)) return total(*form, c.field);
        ADD_FAILURE() << title;
        return QString();
    };
    // An empty title list means the columns are not compared in that case, and an empty totals
    // list that just the number of rows counts.
    struct Case {
        const char* payment;
        const char* kind;
        const char* gh;
        int rows;
        std::vector<const char*> titles;
        std::vector<std::pair<const char*, QString>> totals;
    };
    const QString tax1 = raw("PaymentKindNo = '1'"), taxBase = raw("IncomeKindNo = '1'");
    // In the first case 4800 of basic wage less 200 gives 4600, and the tax is then added with its
    // minus sign. Payment kind 3 has no tax column, so its payable is the plain 100. "G0" fits
    // both granted employees' job numbers; "G01,G03" leaves E1 alone, since E3 has nothing
    // granted.
    const Case cases[] = {
        {"1", "", "", 2,
         {"收入|基本工资", "收入|岗位津贴", "收入|全勤奖", "收入|绩效奖金", "收入|考勤扣款", "收入|加班费", "收入|合计", "扣除|合计", "个税", "应付收入"},
         {{"收入|基本工资", "4800"}, {"收入|考勤扣款", "-200"}, {"收入|合计", "4600"}, {"个税", tax1},
          {"应付收入", (Currency::fromInt(4600) + Currency::parse(tax1).value_or(Currency())).toString()}}},
        {"3", "", "", 1, {"收入|餐费补贴", "收入|培训费分摊", "收入|合计", "扣除|合计", "应付收入"}, {{"收入|餐费补贴", "100"}, {"应付收入", "100"}}},
        {"1", "1", "", 2, {"收入|基本工资", "收入|合计", "扣除|合计", "个税", "应付收入"},
         {{"收入|合计", "4800"}, {"个税", taxBase}, {"应付收入", (Currency::fromInt(4800) + Currency::parse(taxBase).value_or(Currency())).toString()}}},
        {"1", "", "G0", 2, {}, {}},          // a job number is matched in part
        {"1", "", "G01,G03", 1, {}, {{"收入|基本工资", "3000"}}}, // several are an exact list
    };
    // The three filters are set anew in each pass, so no case inherits from the one before. The
    // values of the last case stay in the window for the steps after the loop: payment kind 1, no
    // income kind, and the job numbers G01 and G03.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.payment) + "/" + c.kind + "/" + c.gh);
        form->qPaymentKindNo->SetValue(QString::fromLatin1(c.payment));
        form->qIncomeKindNo->SetValue(QString::fromLatin1(c.kind));
        form->qGH->setText(QString::fromLatin1(c.gh));
        ASSERT_TRUE(run(*form));
        EXPECT_EQ(form->ResultDataset.RecordCount(), c.rows);
        if (!c.titles.empty()) {
            QStringList titles;
            for (const char* t : c.titles) titles << QString::fromUtf8(t);
            EXPECT_EQ(columns(), titles);
        }
        for (const auto& [title, sum] : c.totals) EXPECT_EQ(column(title), sum) << title;
    }
    ASSERT_NE(form->GridConnect.FindField(QStringLiteral("ActiveField1")), nullptr);
    EXPECT_EQ(form->GridConnect.FindField(QStringLiteral("ActiveField1"))->DisplayLabel(), QStringLiteral("收入|基本工资"));

    // The grid's column of a kind's title: visible, and the title it shows.
    const auto gridColumn = [&](const char* title) -> orvia::TColumn* {
        for (const auto& c : form->KindColumns)
            if (c.title == QString::fromUtf8(title)) {
                TDBGridColumns& columns = form->ReportList->Columns();
                for (int i = 0; i < columns.Count(); ++i)
                    if (columns[i].FieldName().compare(c.field, Qt::CaseInsensitive) == 0) return &columns[i];
            }
        ADD_FAILURE() << title;
        return nullptr;
    };
    const auto visible = [&](const char* title) {
        const orvia::TColumn* c = gridColumn(title);
        return c && c->Visible();
    };
    const auto shownTitle = [&](const char* title) {
        const orvia::TColumn* c = gridColumn(title);
        return c ? c->Title() : QString();
    };
    // No deduction kind: the lone deduction total goes, with both switches, and the income titles lose their group.
    ASSERT_TRUE(run(*form));
    // A hidden column still belongs to KindColumns, as the title lists above show; what is judged
    // here is the grid's column alone.
    EXPECT_FALSE(visible("扣除|合计"));
    EXPECT_TRUE(visible("收入|基本工资"));
    EXPECT_EQ(shownTitle("收入|基本工资"), QStringLiteral("基本工资"));
    EXPECT_TRUE(form->IncomeDetailCheck->isHidden());
    EXPECT_TRUE(form->MinusDetailCheck->isHidden());
    EXPECT_TRUE(visible("个税"));
    EXPECT_TRUE(visible("应付收入"));

    // A deduction of the taxable wage makes two groups: the switches show and the titles keep their group.
    direct(QStringLiteral("INSERT INTO TAC051 (IncomeKindNo, IncomeKindCode, IncomeKindName, PaymentKindNo, MinusPaymentKindNo, IfRatepaying, "
                          "EmpCostMark, StopUseState, Sn, SysMark) VALUES ('9', 'JKK', '借款扣回', '3', '1', 1, 1, 1, 9, 0)"));
    // Columns are built when the report runs, so the new kind shows only after another run. It
    // belongs to payment kind 3 but names 1 as the kind it is deducted from, which puts it on this
    // sheet as a deduction.
    ASSERT_TRUE(run(*form));
    EXPECT_FALSE(form->IncomeDetailCheck->isHidden());
    EXPECT_FALSE(form->MinusDetailCheck->isHidden());
    EXPECT_EQ(shownTitle("收入|基本工资"), QStringLiteral("收入|基本工资"));
    EXPECT_TRUE(visible("扣除|借款扣回"));

    // The income details switched off leave their total, titled "收入"; switched on again they show.
    EXPECT_TRUE(visible("收入|基本工资"));
    // Ticking the box hides the details, the reverse of what its name suggests. It works on the
    // finished grid without another run, and the deduction columns stay as they are.
    form->IncomeDetailCheck->setChecked(true);
    EXPECT_FALSE(visible("收入|基本工资"));
    EXPECT_TRUE(visible("收入|合计"));
    EXPECT_EQ(shownTitle("收入|合计"), QStringLiteral("收入"));
    EXPECT_TRUE(visible("扣除|借款扣回"));
    EXPECT_TRUE(visible("应付收入"));
    form->IncomeDetailCheck->setChecked(false);
    EXPECT_TRUE(visible("收入|基本工资"));
    EXPECT_EQ(shownTitle("收入|合计"), QStringLiteral("收入|合计"));

    // A payment kind without kinds of its own: only totals, hidden with their switches.
    form->qPaymentKindNo->SetValue(QStringLiteral("2"));
    ASSERT_TRUE(run(*form));
    EXPECT_FALSE(visible("收入|合计"));
    EXPECT_FALSE(visible("扣除|合计"));
    EXPECT_TRUE(form->IncomeDetailCheck->isHidden());
    form->qPaymentKindNo->SetValue(QStringLiteral("1"));
    // The added kind is removed again because the title lists compared further down expect no
    // deduction column beside the total.
    direct(QStringLiteral("DELETE FROM TAC051 WHERE IncomeKindNo = '9'"));

    // Taxable only clears and locks the kinds; untaxed only of the taxable wage leaves its totals alone.
    form->qIncomeKindNo->SetValue(QStringLiteral("1"));
    form->qGH->clear();
    form->TaxCheck->setChecked(true);
    EXPECT_FALSE(form->qIncomeKindNo->isEnabled());
    EXPECT_TRUE(sales::TSalesReportForm::Keys(*form->qIncomeKindNo).isEmpty());
    ASSERT_TRUE(run(*form));
    EXPECT_EQ(column("收入|合计"), QStringLiteral("4600"));
    // Ticking this box has to release the other, since a kind cannot be both taxed and untaxed.
    form->UnTaxCheck->setChecked(true);
    EXPECT_FALSE(form->TaxCheck->isChecked());
    ASSERT_TRUE(run(*form));
    // Payment kind 1 has no untaxed kind here, so the total columns remain without a kind beside
    // them and without rows.
    EXPECT_EQ(columns(), (QStringList{QStringLiteral("收入|合计"), QStringLiteral("扣除|合计"), QStringLiteral("个税"), QStringLiteral("应付收入")}));
    EXPECT_EQ(form->ResultDataset.RecordCount(), 0);
    form->UnTaxCheck->setChecked(false);
    EXPECT_TRUE(form->qIncomeKindNo->isEnabled());
}

TEST_P(PayrollReportsTest, AnOperatorSeesOnlyHisOwnIncomeWhateverHeAsksFor)
{
    // 0002 is the employee behind login 2, used below; E1 stands for somebody else's income.
    bill("B1", "1", "REA", {"E1=3000@2027-03", "0002=1800@2027-03"});
    ASSERT_EQ(grant(idsOf({"B1"})), QString());
    const auto view = [&](const char* employee) {
        auto form = make<TTCE003_2Frm>(1000, 700);
        // With a null employee the box is left at whatever the window itself has chosen, which is
        // the operator's own case.
        if (employee) form->QEmpNo->setCurrentIndex(form->QEmpNo->findData(QString::fromLatin1(employee)));
        form->OperationDtFrom->setDate(QDate(2027, 3, 1));
        form->OperationDtTo->setDate(QDate(2027, 3, 1));
        form->Query();
        return form;
    };
    // What the window asks for one employee, whoever asks.
    const auto asked = [&](const char* employee) {
        // Calls the procedure with no window between, so a disabled employee box cannot be what
        // keeps the income apart.
        TADOStoredProc proc;
        proc.SetConnection(&dm->DBConn);
        proc.SetProcedureName(QStringLiteral("RCE003"));
        proc.Parameters().ParamByName(QStringLiteral("@EmpNo")).SetValue(QString::fromLatin1(employee));
        proc.Parameters().ParamByName(QStringLiteral("@PaymentKindNo")).SetValue(QStringLiteral("1"));
        proc.Parameters().ParamByName(QStringLiteral("@FromMonth")).SetValue(QStringLiteral("202703"));
        proc.Parameters().ParamByName(QStringLiteral("@ToMonth")).SetValue(QStringLiteral("202703"));
        proc.Open();
        QStringList sums;
        for (proc.First(); !proc.Eof(); proc.Next()) sums << proc.FieldByName(QStringLiteral("IncomeSum")).AsCurrency().toString();
        return sums;
    };
    // 3000 less 300 of tax gives 2700, and with nothing paid yet the unpaid sum is the same 2700.
    EXPECT_EQ(view("E1")->Shown(), QStringList{QStringLiteral("202703:收入|基本工资=3000,个税=-300,应付收入=2700,已付金额=0,未付金额=2700")})
        << "the super user chooses the employee";

    // A result of 0 is a successful login. From here on the data module works as operator 2, so
    // checks that need the super user have to come before it.
    ASSERT_EQ(dm->Permission->Login(2, seededPassword(2)), 0);
    auto own = view(nullptr);
    EXPECT_FALSE(own->QEmpNo->isEnabled());
    EXPECT_EQ(own->Shown(), QStringList{QStringLiteral("202703:收入|基本工资=1800,个税=-130,应付收入=1670,已付金额=0,未付金额=1670")});
    // The request names E1, yet the one sum returned is 0002's 1800 and not 3000.
    EXPECT_EQ(asked("E1"), QStringList{QStringLiteral("1800")}) << "another's income is not given whatever is asked";

}

// "查看明细" opens the rows behind a month (payment kind "1" only); "未发查询" the income not yet granted;
// the server keeps an operator to his own rows in both.
TEST_P(PayrollReportsTest, TheMonthsRowsAndTheIncomeNotGrantedAreShownForTheViewsEmployeeOnly)
{
    bill("B1", "1", "REA", {"E1=3000@2027-03", "0002=1800@2027-03"});
    bill("B2", "1", "REA", {"E1=500@2027-03", "0002=400@2027-03"});
    // B2 stays ungranted, which leaves 500 for E1 and 400 for 0002 as the income still open.
    ASSERT_EQ(grant(idsOf({"B1"})), QString());
    const auto view = [&](const char* employee) {
        auto form = make<TTCE003_2Frm>(1000, 700);
        if (employee) form->QEmpNo->setCurrentIndex(form->QEmpNo->findData(QString::fromLatin1(employee)));
        form->OperationDtFrom->setDate(QDate(2027, 3, 1));
        form->OperationDtTo->setDate(QDate(2027, 3, 1));
        form->Query();
        return form;
    };
    const auto rows = [](const TTCE003_1_QueryDetailForm& d) {
        QStringList out;
        for (int r = 0; r < d.Rows->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < d.Rows->columnCount(); ++c) cells << d.Rows->item(r, c)->text();
            out << cells.join(u'/');
        }
        return out;
    };
    // The order matters: E1 is viewed as super user first, and the null pass logs in as the
    // operator, which is not undone afterwards.
    for (const char* employee : {"E1", static_cast<const char*>(nullptr)}) {
        if (!employee) ASSERT_EQ(dm->Permission->Login(2, seededPassword(2)), 0);
        auto form = view(employee);
        const bool super = employee != nullptr;
        QStringList detail, unpaid;
        // One hook receives both windows, so the title decides which list is filled. The lists
        // belong to a single pass, and a window that did not open leaves its list empty.
        form->OnDetail = [&](TTCE003_1_QueryDetailForm& d) { (d.windowTitle() == QStringLiteral("未发放查询") ? unpaid : detail) = rows(d); };
        ASSERT_EQ(form->Rows->rowCount(), 1);
        form->Rows->setCurrentCell(0, 0);
        form->ShowMonthDetail();
        EXPECT_EQ(detail, QStringList{super ? QStringLiteral("B1/基本工资/3000/0/-300/2700/0/2700") : QStringLiteral("B1/基本工资/1800/0/-130/1670/0/1670")});
        // The row is kind, month and amount of the ungranted bill B2; the granted B1 must not turn
        // up here.
        form->ShowUnpaid();
        EXPECT_EQ(unpaid, QStringList{super ? QStringLiteral("基本工资/202703/500") : QStringLiteral("基本工资/202703/400")});
    }
    // The server answers the operator with his own rows whatever employee is asked for.
    TADOStoredProc asked;
    asked.SetConnection(&dm->DBConn);
    asked.SetProcedureName(QStringLiteral("RCE003_1"));
    // The first pair fixes the element type of the list, which lets the others be written as plain
    // braces. @EmpNo asks for E1 although the operator is 0002.
    for (const auto& [name, value] : {std::pair{"@Mode", "DETAIL"}, {"@EmpNo", "E1"}, {"@PaymentKindNo", "1"}, {"@YearMonth", "202703"}})
        asked.Parameters().ParamByName(QString::fromLatin1(name)).SetValue(QString::fromLatin1(value));
    asked.Open();
    ASSERT_FALSE(asked.IsEmpty());
    EXPECT_EQ(asked.FieldByName(QStringLiteral("IncomeSum1")).AsCurrency().toString(), QStringLiteral("1800"));
    // Payment kinds other than "1" have no month detail; no income left ungranted says so.
    direct(QStringLiteral("UPDATE TCE002 SET GrantState = 1 WHERE BlNo = 'B2'"));
    auto form = view(nullptr);
    // Counts windows opened from here on. Neither the query without open income nor the month
    // detail of another payment kind may open one, so it must end at 0.
    int shown = 0;
    form->OnDetail = [&](TTCE003_1_QueryDetailForm&) { ++shown; };
    boxes.requests.clear();
    form->ShowUnpaid();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("没有未发放工资！"));
    // The row is selected again after the change of payment kind, so that a missing selection
    // cannot be the reason why no window opens.
    form->PaymentKindNo->setCurrentIndex(form->PaymentKindNo->findData(QStringLiteral("3")));
    form->Rows->setCurrentCell(0, 0);
    form->ShowMonthDetail();
    EXPECT_EQ(shown, 0);
}

} // namespace

// A parameterised suite runs nothing until it is instantiated, so a new fixture class with TEST_P
// cases needs a line of its own here.
ORVIA_BOTH_BACKENDS(PayrollReportsTest);
