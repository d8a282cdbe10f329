// The apportioned and accrued expenses as the claims clerk reports them over
// the demo: the claims' shares by the day of the expense or of its hand-in
// and by expense or accounting subject, the shared-cost bills' and the
// accrual bills' lines by whole months, each report listing its own kind of
// bill only, its sum the shares' stored sum; and the expense applications
// with what their claims used, their rate that of the sums; and the period
// quotas in force in each period with the claims that took from them.
#include "tests/modules/DemoOperatorFixture.h"
#include "tests/modules/inventory-reports/StatisticsReports.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/forms/reports/TFrameSelectBox.h"
#include "modules/expenses/ExpensesModule.h"
#include "modules/expenses/reports/TApportionedReports.h"
#include "modules/expenses/reports/TReportTCA027From.h"
#include "modules/expenses/reports/TTReportTCA029From.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"

#include <QCheckBox>
#include <QSpinBox>

using namespace orvia;
using namespace orvia::modules::expenses;
using namespace orvia::testing;

namespace {

class ExpenseLineReportsTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerExpensesModule();
        seed::seedDemo(*db);
        logInAs(seed::seeded::ClaimsOperatorLoginId);
    }
    template <class Form>
    std::unique_ptr<Form> report(const char* code, const QDate& from, const QDate& to)
    {
        auto form = opened<Form>(code);
        if (!form) return form;
        form->DateTimePickerFrom->setDate(from);
        form->DateTimePickerTo->setDate(to);
        return form;
    }
    // "number:amount" of the rows the report lists, sorted, as stored() gives a query's.
    QStringList listed(TvqReportFormExtend& form, const char* sumField = "ApportionSum")
    {
        EXPECT_TRUE(runStatistics(form)) << lastBox().toStdString();
        QStringList out;
        TDataSet& r = form.ResultDataset;
        for (r.First(); !r.Eof(); r.Next())
            out << r.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() + u':' +
                       QString::number(r.FieldByName(QString::fromLatin1(sumField)).AsFloat(), 'f', 2);
        out.sort();
        return out;
    }
    QStringList stored(const QString& sqlText)
    {
        QStringList out;
        for (const QString& row : rows(sqlText)) {
            const QStringList values = row.split(QStringLiteral(" | "));
            out << values.value(0) + u':' + QString::number(values.value(1).toDouble(), 'f', 2);
        }
        out.sort();
        return out;
    }
    // The claims' shares of claims in force under a condition on the claim (M).
    QStringList claimShares(const char* where)
    {
        return stored(QStringLiteral("SELECT M.ChargeExpenseNo, A.ApportSum FROM TCA006 A INNER JOIN TCA004 M ON M.ChargeExpenseNo = A.ChargeExpenseNo "
                                     "WHERE M.BlProcStateNo = 'REA' AND %1")
                          .arg(QString::fromLatin1(where)));
    }
    QStringList lines(const char* bill)
    {
        return stored(QStringLiteral("SELECT BlNo, ApportSum FROM TCA008 WHERE BlNo = '%1'").arg(QString::fromLatin1(bill)));
    }
    QString day(const QDate& d, const QTime& t = QTime(0, 0))
    {
        return db::isoDateTimeText(DateTime::fromQDateTime(QDateTime(d, t, Qt::UTC)));
    }
};

TEST_P(ExpenseLineReportsTest, TheClaimSharesFollowTheDateAndTheSubjectChosen)
{
    auto form = report<TReportTCA004_BXFYForm>("TCA004_BXFYReport", QDate(2000, 1, 1), QDate(2099, 12, 31));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("部门分摊费用统计表"));
    const QStringList all = listed(*form);
    ASSERT_FALSE(all.isEmpty());
    EXPECT_EQ(all, claimShares("1 = 1")) << "the claims' shares only, not the shared-cost bills'";
    const double sum = scalar(QStringLiteral("SELECT SUM(A.ApportSum) FROM TCA006 A INNER JOIN TCA004 M ON M.ChargeExpenseNo = A.ChargeExpenseNo "
                                             "WHERE M.BlProcStateNo = 'REA'"))
                           .toDouble();
    EXPECT_NEAR(statisticsTotal(*form, "ApportionSum"), sum, 0.001);
    // Eight levels summed at once are the most the chooser lets add to.
    int levels = 0;
    for (int i = 0; i < form->GroupItems.Count(); ++i) {
        TSelectItem& item = form->GroupItems.Item(i);
        item.SetSelected(false);
        if (item.Depth == -1 && levels < 8) {
            item.SetSelected(true);
            ++levels;
        } else if (item.IsDateGroup) {
            for (int p = 0; p <= item.Depth - item.OffIndex && levels < 7; ++p, ++levels) item.SetPeriodChecked(p, true);
            item.SetSelected(true);
        }
    }
    ASSERT_EQ(form->GroupItems.SelectedColumnCount(), 8);
    boxes.requests.clear();
    EXPECT_FALSE(form->frmSelectBox->CanAddLevel(form->frmSelectBox->MaxLevels - 1));
    EXPECT_EQ(lastBox(), QStringLiteral("只允许同时汇总8级"));
    for (int i = 0; i < form->GroupItems.Count(); ++i) form->GroupItems.Item(i).SetSelected(false);

    // One claim arose late on 30 November and was handed in on 2 December: the end day counts whole,
    // and with "报销日期" the range applies to the hand-in.
    const QString claim = rows(QStringLiteral("SELECT ChargeExpenseNo FROM TCA004 WHERE BlProcStateNo = 'REA' ORDER BY ChargeExpenseNo")).value(0);
    direct(QStringLiteral("UPDATE TCA004 SET pDt = '%1', RenderAccountDt = '%2' WHERE ChargeExpenseNo = '%3'")
               .arg(day(QDate(2026, 11, 30), QTime(23, 30)), day(QDate(2026, 12, 2)), claim));
    const struct {
        int dateKind;
        QDate from, to;
        bool listed;
    } ranges[] = {
        {0, QDate(2026, 11, 1), QDate(2026, 11, 30), true},
        {1, QDate(2026, 11, 1), QDate(2026, 11, 30), false},
        {1, QDate(2026, 12, 2), QDate(2026, 12, 2), true},
    };
    for (const auto& r : ranges) {
        form->DateGroup->setItemIndex(r.dateKind);
        form->DateTimePickerFrom->setDate(r.from);
        form->DateTimePickerTo->setDate(r.to);
        const QStringList shown = listed(*form);
        EXPECT_EQ(!shown.filter(claim).isEmpty(), r.listed) << r.dateKind << ' ' << r.from.toString(Qt::ISODate).toStdString();
        for (const QString& row : shown) EXPECT_TRUE(row.startsWith(claim)) << row.toStdString();
    }

    // By accounting subject: the ticked subject is looked for in the claims' accounting subject,
    // and the subject group is named after it.
    form->DateGroup->setItemIndex(0);
    form->DateTimePickerFrom->setDate(QDate(2000, 1, 1));
    form->DateTimePickerTo->setDate(QDate(2099, 12, 31));
    direct(QStringLiteral("UPDATE TCA004 SET CalcSubjectNo = 'FY0103' WHERE ChargeExpenseNo = '%1'").arg(claim));
    form->SubjectTree->SetCheckedIDs(QStringLiteral("FY0103"));
    EXPECT_EQ(listed(*form), claimShares("M.BudgetSubjectNo = 'FY0103'"));
    form->SubjectGroup->setItemIndex(1);
    EXPECT_EQ(listed(*form), claimShares("M.CalcSubjectNo = 'FY0103'"));
    bool named = false;
    for (int i = 0; i < form->GroupItems.Count(); ++i)
        if (form->GroupItems.Item(i).TagName == u"TAC001") named = form->GroupItems.Item(i).Caption == u"核算科目";
    EXPECT_TRUE(named);

    // By the top level of the expense subjects: each share under the top of its subject's chart.
    form->SubjectGroup->setItemIndex(0);
    form->SubjectTree->SetCheckedIDs(QString());
    TSelectItem* subjects = nullptr;
    for (int i = 0; i < form->GroupItems.Count(); ++i) {
        form->GroupItems.Item(i).SetSelected(false);
        if (form->GroupItems.Item(i).TagName == u"TAC001") subjects = &form->GroupItems.Item(i);
    }
    ASSERT_TRUE(subjects);
    subjects->SetPeriodChecked(0, true);
    subjects->SetSelected(true);
    ASSERT_TRUE(runStatistics(*form)) << lastBox().toStdString();
    const QString top = subjects->NameField + u'0';
    EXPECT_TRUE(form->Pages->GroupFieldList.contains(top)) << form->Pages->GroupFieldList.toStdString();
    int placed = 0;
    TDataSet& r = form->ResultDataset;
    for (r.First(); !r.Eof(); r.Next()) {
        const QString subject = r.FieldByName(QStringLiteral("BudgetSubjectNo")).AsString().trimmed();
        const QString head = text(QStringLiteral("SELECT Nopath FROM TAC001 WHERE ChargeSubjectNo = '%1'").arg(subject)).split(u'/', Qt::SkipEmptyParts).value(0);
        EXPECT_EQ(r.FieldByName(top).AsString().trimmed(), text(QStringLiteral("SELECT ChargeSubjectName FROM TAC001 WHERE ChargeSubjectNo = '%1'").arg(head)))
            << subject.toStdString();
        ++placed;
    }
    EXPECT_GT(placed, 0);
    EXPECT_NEAR(statisticsTotal(*form, "ApportionSum"), sum, 0.001);
}

TEST_P(ExpenseLineReportsTest, TheSharedCostAndTheAccrualReportsTakeWholeMonthsOfTheirOwnBills)
{
    direct(QStringLiteral("UPDATE TCA007 SET BlProcStateNo = 'REA'"));
    // The accrual of December dated on its last evening.
    direct(QStringLiteral("UPDATE TCA007 SET OperationDt = '%1' WHERE BlNo = 'JF2612310001'").arg(day(QDate(2026, 12, 31), QTime(23, 30))));
    auto shared = report<TReportTCA004_FTFYForm>("TCA004_FTFYReport", QDate(2026, 12, 15), QDate(2026, 12, 3));
    ASSERT_TRUE(shared);
    // Any day of a month stands for the month.
    EXPECT_EQ(listed(*shared), lines("FT2612310001"));
    EXPECT_NEAR(statisticsTotal(*shared, "ApportionSum"), 10000, 0.001);
    auto accrued = report<TTCA004_JTFYReport>("TCA004_JTFYReport", QDate(2026, 12, 20), QDate(2026, 12, 1));
    ASSERT_TRUE(accrued);
    EXPECT_EQ(accrued->windowTitle(), QStringLiteral("计提费用统计表"));
    EXPECT_EQ(listed(*accrued), lines("JF2612310001"));
    EXPECT_NEAR(statisticsTotal(*accrued, "ApportionSum"), 8000, 0.001);

    const struct {
        QDate from, to;
        bool listed;
    } months[] = {{QDate(2026, 11, 1), QDate(2026, 11, 30), false}, {QDate(2027, 1, 1), QDate(2027, 1, 31), false}};
    for (const auto& m : months)
        for (TSubjectLevelsReportForm* form : {static_cast<TSubjectLevelsReportForm*>(shared.get()), static_cast<TSubjectLevelsReportForm*>(accrued.get())}) {
            form->DateTimePickerFrom->setDate(m.from);
            form->DateTimePickerTo->setDate(m.to);
            EXPECT_EQ(!listed(*form).isEmpty(), m.listed) << form->windowTitle().toStdString() << ' ' << m.from.toString(Qt::ISODate).toStdString();
        }

    // A bill not yet in force is left out; an end month before the start month is refused.
    direct(QStringLiteral("UPDATE TCA007 SET BlProcStateNo = 'STA' WHERE BlNo = 'JF2612310001'"));
    accrued->DateTimePickerFrom->setDate(QDate(2026, 12, 1));
    accrued->DateTimePickerTo->setDate(QDate(2026, 12, 31));
    EXPECT_EQ(listed(*accrued), QStringList{});
    shared->DateTimePickerFrom->setDate(QDate(2026, 12, 1));
    shared->DateTimePickerTo->setDate(QDate(2026, 11, 1));
    boxes.requests.clear();
    shared->actQueryExecute();
    EXPECT_EQ(lastBox(), QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
}

TEST_P(ExpenseLineReportsTest, TheApplicationsShowWhatTheirClaimsUsedAndTheGroupsRateIsThatOfTheirSums)
{
    // A claim in force of half the entertainment application, one in approval of a tenth.
    const QString applied = QStringLiteral("SQ2612050001");
    const QStringList claims = rows(QStringLiteral("SELECT ChargeExpenseNo FROM TCA004 ORDER BY ChargeExpenseNo"));
    ASSERT_GE(claims.size(), 2);
    direct(QStringLiteral("UPDATE TCA004 SET BudgetBlNo = '%1', ShiftToBlKindNo = 'TCA027', ExpenseSum = 500, BlProcStateNo = 'REA' WHERE ChargeExpenseNo = '%2'")
               .arg(applied, claims[0]));
    direct(QStringLiteral("UPDATE TCA004 SET BudgetBlNo = '%1', ShiftToBlKindNo = 'TCA027', ExpenseSum = 100, BlProcStateNo = 'INS' WHERE ChargeExpenseNo = '%2'")
               .arg(applied, claims[1]));
    auto form = report<TReportTCA027From>("TCA027Report", QDate(2026, 12, 1), QDate(2026, 12, 31));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("支出申请统计表"));
    EXPECT_EQ(listed(*form, "ApplySum"), stored(QStringLiteral("SELECT BlNo, ApplySum FROM TCA027")));
    EXPECT_EQ(listed(*form, "ExpensedSum"), (QStringList{applied + QStringLiteral(":600.00"), QStringLiteral("SQ2612060001:0.00")}));
    const double apply = scalar(QStringLiteral("SELECT SUM(ApplySum) FROM TCA027")).toDouble();
    EXPECT_NEAR(statisticsTotal(*form, "ApplySum"), apply, 0.001);
    EXPECT_NEAR(statisticsTotal(*form, "RemainBudgetSum"), apply - 600, 0.001);
    EXPECT_NEAR(statisticsTotal(*form, "DoRate"), 600 / apply, 0.0001);

    // Without "包含未报销申请" the applications nothing was claimed on are left out; a day range ends with its last day.
    form->UnExpensedBox->setChecked(false);
    EXPECT_EQ(listed(*form, "ApplySum"), stored(QStringLiteral("SELECT BlNo, ApplySum FROM TCA027 WHERE BlNo = '%1'").arg(applied)));
    form->UnExpensedBox->setChecked(true);
    direct(QStringLiteral("UPDATE TCA027 SET ApplyDt = '%1' WHERE BlNo = 'SQ2612060001'").arg(day(QDate(2026, 12, 6), QTime(23, 30))));
    form->DateTimePickerFrom->setDate(QDate(2026, 12, 6));
    form->DateTimePickerTo->setDate(QDate(2026, 12, 6));
    EXPECT_EQ(listed(*form, "ApplySum"), stored(QStringLiteral("SELECT BlNo, ApplySum FROM TCA027 WHERE BlNo = 'SQ2612060001'")));
}

TEST_P(ExpenseLineReportsTest, EachPeriodShowsTheQuotasInForceWithTheClaimsThatTookFromThem)
{
    // A claim of 580.00 of employee 0003 on the communication subject, whose quota is 300.00 a month.
    direct(QStringLiteral("UPDATE TCA004 SET BudgetSubjectNo = 'FY0104' WHERE ChargeExpenseNo = 'BX2612100003'"));
    auto form = report<TTReportTCA029From>("TCA029Report", QDate(2026, 12, 1), QDate(2026, 12, 31));
    ASSERT_TRUE(form);
    // "quota period claim:taken:quota:left" of the rows, sorted.
    const auto quotaRows = [&] {
        EXPECT_TRUE(runStatistics(*form)) << lastBox().toStdString();
        QStringList out;
        TDataSet& r = form->ResultDataset;
        const auto money = [&](const char* f) { return QString::number(r.FieldByName(QString::fromLatin1(f)).AsFloat(), 'f', 2); };
        for (r.First(); !r.Eof(); r.Next())
            out << r.FieldByName(QStringLiteral("RationNo")).AsString().trimmed() + u' ' + r.FieldByName(QStringLiteral("YearMonth")).AsString().trimmed() +
                       u' ' + r.FieldByName(QStringLiteral("ChargeExpenseNo")).AsString().trimmed() + u':' + money("ExpenseSum") + u':' +
                       money("StandardSum") + u':' + money("EndSum");
        out.sort();
        return out;
    };
    const QStringList december{"DE0001 2026-12 BX2612100003:580.00:300.00:-280.00", "DE0002 2026-12 :0.00:200.00:200.00",
                               "DE0004 2026-12 :0.00:250.00:250.00"};
    EXPECT_EQ(quotaRows(), december) << "the changed quota's successor, not its stopped row";
    EXPECT_NEAR(statisticsTotal(*form, "ExpenseSum"), 580, 0.001);

    // Before the successor started, employee 0005 had no quota in use; months, quarters and years are whole.
    form->DateTimePickerFrom->setDate(QDate(2026, 6, 20));
    form->DateTimePickerTo->setDate(QDate(2026, 6, 1));
    EXPECT_EQ(quotaRows(), (QStringList{"DE0001 2026-06 :0.00:300.00:300.00", "DE0002 2026-06 :0.00:200.00:200.00"}));
    form->QAreaCourseType->setItemIndex(1);
    form->QSeasonYearFrom->setValue(2026);
    form->QSeasonFrom->setValue(4);
    form->QSeasonYearTo->setValue(2026);
    form->QSeasonTo->setValue(4);
    EXPECT_EQ(form->LastDay(), QDate(2026, 12, 31));
    QStringList quarter = december;
    quarter.replaceInStrings(QStringLiteral("2026-12"), QStringLiteral("2026年4季度"));
    EXPECT_EQ(quotaRows(), quarter);
    form->QAreaCourseType->setItemIndex(2);
    form->QYearFrom->setValue(2026);
    form->QYearTo->setValue(2027);
    EXPECT_EQ(quotaRows().size(), 6) << "three quotas in each of two years";
}

} // namespace

ORVIA_BOTH_BACKENDS(ExpenseLineReportsTest);
