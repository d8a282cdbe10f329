// "收款统计报表" and "付款统计报表" run from their codes over the demo's
// receipts and payments: every receipt or payment of the days once, by its
// confirmation, its amount split into inside and outside the group as the
// bill tables hold them; the internal bank's payments are not among the
// payments.
#include "tests/modules/DemoOperatorFixture.h"
#include "tests/modules/inventory-reports/StatisticsReports.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/FormRoutines.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/cash/CashModule.h"
#include "modules/cash/internal/TTCB017_ReportForm.h"
#include "modules/cash/reports/TReportTypeStatisticsForms.h"
#include "modules/cash/reports/TTCB020ReportFormEx.h"
#include "platform/core/BusinessClock.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

class FundTypeStatisticsTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerCashModule();
        seed::seedDemo(*db);
    }
    template <class Form>
    std::unique_ptr<Form> report(const char* code)
    {
        auto form = opened<Form>(code);
        if (!form) return form;
        form->DateTimePickerFrom->setDate(from);
        form->DateTimePickerTo->setDate(BusinessClock::currentDate());
        return form;
    }
    QStringList numbers(TvqReportFormExtend& form, const char* field)
    {
        QStringList out;
        TDataSet& r = form.ResultDataset;
        for (r.First(); !r.Eof(); r.Next()) out << r.FieldByName(QString::fromLatin1(field)).AsString().trimmed();
        out.sort();
        return out;
    }
    QStringList stored(const QString& sqlText)
    {
        QStringList out;
        auto rows = bills::openRows(dm->DBConn, sqlText);
        for (; !rows->Eof(); rows->Next()) out << rows->Fields(0).AsString().trimmed();
        out.sort();
        return out;
    }
    QString day(const QDate& d) { return storedDay(DateTime::fromQDate(d)); }
    const QDate from = BusinessClock::currentDate().addMonths(-3);
};

TEST_P(FundTypeStatisticsTest, EachSideListsItsBillsOfTheDaysOnceByTheirConfirmation)
{
    const QString after = day(BusinessClock::currentDate().addDays(1)), start = day(from);
    struct Side {
        const char* code;
        const char* number;
        const char* source;
    };
    for (const Side& side : {Side{"TCB001_3Report", "GathBN", "SELECT GathBN FROM TCB001 WHERE COALESCE(SquareDt, RecDt) >= '%1' AND COALESCE(SquareDt, RecDt) < '%2'"},
                             {"TCB002_3Report", "PayBN",
                              "SELECT PayBN FROM TCB002 WHERE COALESCE(SquareDt, RecDt) >= '%1' AND COALESCE(SquareDt, RecDt) < '%2' AND BlKindNo <> 'TCB002_4' "
                              "AND (COALESCE(UniteSplitMark, '') = '' OR (UniteSplitMark = 'T' AND COALESCE(UniteSplitBlNo, '') <> '') "
                              "OR (UniteSplitMark = 'F' AND COALESCE(UniteSplitBlNo, '') = ''))"}}) {
        SCOPED_TRACE(side.code);
        const bool payments = QLatin1String(side.number) == QLatin1String("PayBN");
        std::unique_ptr<TFundSideStatisticsForm> form;
        if (payments) form = report<TReportTCB002_3Form>(side.code);
        else form = report<TReportTCB001_3Form>(side.code);
        ASSERT_TRUE(form);
        EXPECT_EQ(form->windowTitle(), payments ? QStringLiteral("付款统计报表") : QStringLiteral("收款统计报表"));
        const QString source = QString::fromLatin1(side.source).arg(start, after);
        for (const auto& [state, term] : {std::pair{0, ""}, {1, " AND BlProcStateNo = 'END'"}, {2, " AND BlProcStateNo <> 'END'"}}) {
            SCOPED_TRACE(state);
            form->SureState->setItemIndex(state);
            boxes.requests.clear();
            ASSERT_TRUE(runStatistics(*form)) << lastBox().toStdString();
            ASSERT_TRUE(form->ResultDataset.Active()) << lastBox().toStdString();
            const QStringList expected = stored(source + QString::fromLatin1(term));
            EXPECT_FALSE(expected.isEmpty() && state == 0);
            EXPECT_EQ(numbers(*form, side.number), expected);
            EXPECT_DOUBLE_EQ(statisticsTotal(*form, "SquareSum"), statisticsTotal(*form, "NBGLSum") + statisticsTotal(*form, "WBSum"));
        }
        if (payments) EXPECT_FALSE(numbers(*form, "PayBN").contains(QStringLiteral("NBFK2612020001"))) << "the internal bank's payment is not listed";
        // A contract number's text finds the bills that hold it anywhere; none holds this one.
        form->SureState->setItemIndex(0);
        form->QContratNo->setText(QStringLiteral("不存在的合同"));
        ASSERT_TRUE(runStatistics(*form));
        EXPECT_EQ(form->ResultDataset.RecordCount(), 0);
    }
}

TEST_P(FundTypeStatisticsTest, ThePaymentApplicationsShowWhatWasAskedPaidAndLeftUpToTheWholeLastDay)
{
    auto form = report<TTCB020ReportFormEx>("TCB020Report");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("付款申请统计表"));
    ASSERT_TRUE(runStatistics(*form)) << lastBox().toStdString();
    EXPECT_EQ(numbers(*form, "BlNo"), stored(QStringLiteral("SELECT BlNo FROM TCB020")));
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "ApplyPaySum"), 1600);
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "PaySum"), 300) << "the payment made from the first one";
    EXPECT_DOUBLE_EQ(statisticsTotal(*form, "UnPaySum"), 1300);

    // The last day counts whole; the approval states split the applications.
    const QDate last = QDate::fromString(text(QStringLiteral("SELECT MAX(PayDt) FROM TCB020")).left(10), Qt::ISODate);
    ASSERT_TRUE(last.isValid());
    form->DateTimePickerFrom->setDate(last.addDays(-1));
    form->DateTimePickerTo->setDate(last);
    ASSERT_TRUE(runStatistics(*form));
    EXPECT_EQ(form->ResultDataset.RecordCount(), 1);
    form->DateTimePickerFrom->setDate(from);
    form->DateTimePickerTo->setDate(BusinessClock::currentDate());
    for (const auto& [state, rows] : {std::pair{1, 2}, {2, 0}}) {
        form->SPRGroup->setItemIndex(state);
        ASSERT_TRUE(runStatistics(*form));
        EXPECT_EQ(form->ResultDataset.RecordCount(), rows) << state;
    }
}

TEST_P(FundTypeStatisticsTest, TheCashierOpensTheGroupsMoneyWindowsFromTheFundMenuAndRunsItsReports)
{
    logInAs(seed::seeded::CashierLoginId);
    for (const char* code : {"TCB017", "TCB007_5", "TCB002_4", "TCB017Report", "TCB001_3Report", "TCB002_3Report", "TCB020Report"}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS067 M LEFT OUTER JOIN TAS030 K ON K.ObjectNo = M.ObjectNo LEFT OUTER JOIN TAS051 R "
                                       "ON R.ObjectNo = M.ObjectNo WHERE M.SysNo = '31' AND (K.BlKindNo = '%1' OR R.ReportKindNo = '%1')")
                            .arg(QString::fromLatin1(code))),
                  1)
            << "filed under 资金管理";
        ASSERT_TRUE(FindBillClassEntry(QString::fromLatin1(code)));
        std::unique_ptr<QWidget> made(CreateObjectForm(GetBillClass(QString::fromLatin1(code)), QString::fromLatin1(code), ShowHidden));
        ASSERT_TRUE(made);
        made->resize(1100, 700);
        made->show();
        if (auto* report = qobject_cast<modules::sales::TSalesReportForm*>(made.get())) {
            report->DateTimePickerFrom->setDate(from);
            boxes.requests.clear();
            EXPECT_TRUE(runStatistics(*report)) << lastBox().toStdString();
            EXPECT_GT(report->ResultDataset.RecordCount(), 0) << "the demo's rows";
        } else if (auto* bills = qobject_cast<TvqBaseInputForm*>(made.get())) {
            bills->Query(QStringLiteral("1=1"));
            EXPECT_GT(bills->datasetResult.RecordCount(), 0) << "the demo's bills";
        } else {
            ADD_FAILURE() << "neither a bill window nor a report";
        }
    }
}

} // namespace

ORVIA_BOTH_BACKENDS(FundTypeStatisticsTest);
