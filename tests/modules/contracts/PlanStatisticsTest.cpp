// The plan statistics over the demo account set, opened by their codes as
// the menu does and run through the data server: the plan rows of the
// report's kind due up to the cut-off day (the start day and the days after
// it), confirmed rows only unless asked otherwise, with their planned,
// settled and open sums totalled; the receipt plans narrowed by plan state.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "framework/forms/reports/TReportPage.h"
#include "framework/reports/RecordNode.h"
#include "framework/reports/ReportRecordNode.h"
#include "modules/cash/CashModule.h"
#include "modules/contracts/ContractsModule.h"
#include "modules/contracts/reports/TTBC046PlanReportForms.h"
#include "platform/ui/Edits.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>

#include <tuple>

using namespace orvia;
using namespace orvia::modules;
using namespace orvia::testing;

namespace {

// Opens two plan reports by their form codes, runs them on the demo rows and compares listed rows
// and totals with fixed expectations. A test opens the report, sets its filter controls and calls
// run(); listed() and total() then read what that run left in ResultDataset and in the active
// page, so they belong after a finished run. A control keeps its value from one run to the next
// unless the test sets it again. The amounts expected come from the rows SetUp() installs and from
// the receipts one test adds by SQL.
class PlanStatisticsTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        // A skip or a fatal failure in the base SetUp() does not stop this function by itself, so
        // it returns here before touching db.
        if (IsSkipped() || HasFatalFailure()) return;
        cash::registerCashModule();
        contracts::registerContractsModule();
        // Comes after both registrations because moduleDeclarations() is evaluated at this call
        // and the tests need the rows of both modules.
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
    // The caller's unique_ptr owns the form and the returned pointer merely borrows it, so opened
    // has to outlive the use of the report. A form of another class gives nullptr, which the tests
    // assert on first.
    template <class Form>
    Form* openReport(std::unique_ptr<QWidget>& opened, const char* code)
    {
        opened.reset(OpenObjectFormByCode(*dm, QString::fromLatin1(code), -1));
        auto* report = qobject_cast<Form*>(opened.get());
        if (!report) return nullptr;
        report->resize(1000, 700);
        report->show();
        return report;
    }
    // True when the report signals its end within 20 seconds. QSignalSpy::wait() counts an
    // emission that arrives while it waits, so the end has to come through the event loop after
    // actQueryExecute() has returned.
    static bool run(TvqReportFormExtend& report)
    {
        QSignalSpy finished(&report, &TvqReportFormExtend::reportFinished);
        report.actQueryExecute();
        return finished.wait(20000);
    }
    // Gives one string per row, the trimmed field texts joined by slashes, as in
    // ZC-2026-001/10000. Rows keep the dataset's order, so the expected lists check the order too.
    // The walk leaves the dataset at its end.
    static QStringList listed(TDataSet& rows, std::initializer_list<const char*> fields)
    {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            QStringList values;
            for (const char* f : fields) values << rows.FieldByName(QString::fromLatin1(f)).AsString().trimmed();
            out << values.join(u'/');
        }
        return out;
    }
    // The root node of the active page holds the grand totals, and a field's position in
    // TotalItems is the index of its value there, so the field has to be one of the total items.
    static double total(TvqReportFormExtend& report, const char* field)
    {
        auto* root = static_cast<TGroupNode*>(report.Pages->GetActiveNode()->Root());
        return root->GetValue(report.TotalItems.IndexOf(QString::fromLatin1(field))).toDouble();
    }
};

TEST_P(PlanStatisticsTest, PaymentPlansDueUpToTheCutOffDay)
{
    std::unique_ptr<QWidget> opened;
    auto* report = openReport<contracts::TTBC046_ZC2ReportForm>(opened, "TBC046Report_ZC2");
    ASSERT_NE(report, nullptr);
    QStringList groups;
    for (int i = 0; i < report->GroupItems.Count(); ++i) groups << report->GroupItems.Item(i).Caption;
    EXPECT_EQ(groups, (QStringList{QStringLiteral("公司"), QStringLiteral("外部单位"), QStringLiteral("业务部门"), QStringLiteral("业务人员"),
                                   QStringLiteral("应付日期"), QStringLiteral("合同类别"), QStringLiteral("合同号"), QStringLiteral("项目")}));
    // The office lease's two rows (10,000.00 on 2027-01-20 and 20,000.00 on 2027-07-20) are not confirmed.
    struct Case {
        const char* from;
        int between;
        bool unconfirmed;
        const char* contract;
        QStringList rows;
    };
    // The cut-off is the start day plus the days after it. 1 January + 30 is 31 January and
    // reaches the row of 20 January; + 18 is 19 January, one day short; 20 January + 0 shows that
    // the cut-off day itself counts. 1 July + 19 is 20 July and lists the January row as well, so
    // the start day is no lower limit. The last case puts an apostrophe into the contract number:
    // the query must still finish and match nothing.
    const Case cases[] = {
        {"2027-01-01", 30, false, "", {}},
        {"2027-01-01", 30, true, "", {QStringLiteral("ZC-2026-001/10000")}},
        {"2027-01-01", 18, true, "", {}},
        {"2027-01-20", 0, true, "", {QStringLiteral("ZC-2026-001/10000")}},
        {"2027-07-01", 19, true, "", {QStringLiteral("ZC-2026-001/10000"), QStringLiteral("ZC-2026-001/20000")}},
        {"2027-07-01", 19, true, "ZC-2026'", {}},
    };
    for (const Case& c : cases) {
        report->FromDate->setDate(QDate::fromString(QString::fromLatin1(c.from), Qt::ISODate));
        report->Between->setValue(c.between);
        report->ContendUnAudit->setChecked(c.unconfirmed);
        report->QContratNo->setText(QString::fromUtf8(c.contract));
        EXPECT_EQ(report->CutOff(), QDate::fromString(QString::fromLatin1(c.from), Qt::ISODate).addDays(c.between));
        ASSERT_TRUE(run(*report)) << c.from << " +" << c.between;
        EXPECT_EQ(listed(report->ResultDataset, {"ContractNo", "Sum"}), c.rows) << c.from << " +" << c.between << " " << c.contract;
        // With nothing settled on the two rows, the open total is their full sum, 10000 + 20000 =
        // 30000.
        if (c.rows.size() == 2) EXPECT_DOUBLE_EQ(total(*report, "UnPaySum"), 30000.0);
    }
}

TEST_P(PlanStatisticsTest, ReceiptPlansOfTheSalesKindByPlanState)
{
    std::unique_ptr<QWidget> opened;
    auto* report = openReport<contracts::TTBC046_XS3ReportForm>(opened, "TBF001Report_XS");
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->windowTitle(), QStringLiteral("销售合同收款计划统计表"));
    EXPECT_EQ(report->ContendUnAudit->text(), QStringLiteral("含未审定收款计划"));
    // Between keeps the value the form opened with; the start day alone is moved.
    report->FromDate->setDate(QDate(2027, 6, 15));
    ASSERT_TRUE(run(*report));
    EXPECT_EQ(listed(report->ResultDataset, {"ContractNo", "Sum", "PlanStateNm"}),
              (QStringList{QStringLiteral("XS-2026-002/3000/已计划"), QStringLiteral("XS-2026-002/3000/已计划")}))
        << "both rows of the planned contract are due by then";
    // Two rows of 3000 make 6000, and the open total equals it because no receipt is linked to
    // them in this test.
    EXPECT_DOUBLE_EQ(total(*report, "Sum"), 6000.0);
    EXPECT_DOUBLE_EQ(total(*report, "UnCheckOutSum"), 6000.0);
    // Item 2 narrows the report to unplanned rows. The dates stay as they were, so the empty
    // result comes from the plan state and not from the cut-off.
    report->PlanStateState->setItemIndex(2);
    ASSERT_TRUE(run(*report));
    EXPECT_EQ(report->ResultDataset.RecordCount(), 0) << "no row is left unplanned";
}

TEST_P(PlanStatisticsTest, ReceiptsToBeConfirmedCountOnlyWhereAskedAndRowsShowTheirDaysAndMonth)
{
    // On the first receipt-plan row (3,000.00 due 2027-01-15): 1,000.00 received and confirmed, 500.00 not yet confirmed.
    for (const auto& [no, sum, state] : {std::tuple{"SK-1", 1000, "END"}, {"SK-2", 500, "REA"}}) {
        direct(QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, BankCashMark, ComNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, "
                              "SquareSum, ContractNo, BlProcStateNo, BlActStateNo, RecDt, SquareDt) VALUES ('%1', 'TCB001_1', 0, '01', "
                              "'WLDW', '0001', '1', %2, 'XS-2026-002', '%3', 'Active', '2027-01-15', '2027-01-15')")
                   .arg(QLatin1String(no))
                   .arg(sum)
                   .arg(QLatin1String(state)));
        // Ties the receipt to the plan row by contract number and RowMark 1, with PayBN repeating
        // the receipt's GathBN; the report's settled sums below depend on this link.
        direct(QStringLiteral("INSERT INTO TCB019 (PayBN, ContractNo, RowMark, PayBlKind) VALUES ('%1', 'XS-2026-002', 1, 'TCB001')")
                   .arg(QLatin1String(no)));
    }
    std::unique_ptr<QWidget> opened;
    auto* report = openReport<contracts::TTBC046_XS3ReportForm>(opened, "TBF001Report_XS");
    ASSERT_NE(report, nullptr);
    ASSERT_NE(report->RecMonCheck, nullptr);
    EXPECT_EQ(report->RecMonCheck->text(), QStringLiteral("含未确认收款"));
    QStringList groups;
    for (int i = 0; i < report->GroupItems.Count(); ++i) groups << report->GroupItems.Item(i).Caption;
    // Compares the captions from this group to the end of the list, in their order.
    EXPECT_EQ(groups.mid(groups.indexOf(QStringLiteral("项目"))),
              (QStringList{QStringLiteral("项目"), QStringLiteral("应收年月"), QStringLiteral("应收日期"), QStringLiteral("计划状态")}));
    report->FromDate->setDate(QDate(2027, 6, 1));
    report->Between->setValue(14);
    struct Case {
        bool unconfirmed;
        double received;
        QStringList rows;
    };
    // The cut-off is 1 June + 14 = 15 June. From 15 January to that day are 151 days (16 + 28 + 31
    // + 30 + 31 + 15). Unticked, 1000 is settled and 3000 - 1000 = 2000 is open; ticked, 1000 +
    // 500 = 1500 is settled and 1500 is open. The second row has no receipt and stays at 0/3000
    // both times.
    const Case cases[] = {
        {false, 1000.0, {QStringLiteral("1000/2000/151/202701"), QStringLiteral("0/3000/0/202706")}},
        {true, 1500.0, {QStringLiteral("1500/1500/151/202701"), QStringLiteral("0/3000/0/202706")}},
    };
    for (const Case& c : cases) {
        report->RecMonCheck->setChecked(c.unconfirmed);
        ASSERT_TRUE(run(*report));
        EXPECT_EQ(listed(report->ResultDataset, {"CheckOutSum", "UnCheckOutSum", "ZQDay", "YearMonth"}), c.rows) << c.unconfirmed;
        EXPECT_DOUBLE_EQ(total(*report, "CheckOutSum"), c.received);
    }
}

} // namespace

ORVIA_BOTH_BACKENDS(PlanStatisticsTest);
