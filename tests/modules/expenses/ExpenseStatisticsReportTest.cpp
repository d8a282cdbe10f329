// "支出统计报表" as the claims clerk runs it over the demo's claims: its
// lines and their sum against the claims table, the claims without a budget
// ("无预算"), a budget-number prefix taken literally, and a range that ends
// with the last day at any hour, by the day of the expense or of its hand-in.
#include "tests/modules/DemoOperatorFixture.h"
#include "tests/modules/inventory-reports/StatisticsReports.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/ui/Edits.h"
#include "platform/ui/tree/VQLookUpTreeView.h"
#include "modules/expenses/ExpensesModule.h"
#include "modules/expenses/reports/TReportTCA004Ex.h"
#include "platform/core/Currency.h"

#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::expenses;
using namespace orvia::testing;

namespace {

class ExpenseStatisticsReportTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerExpensesModule();
        seed::seedDemo(*db);
        logInAs(seed::seeded::ClaimsOperatorLoginId);
        // Made as the menu makes it: on its object, with his rights there.
        const int object = count(QStringLiteral("SELECT ObjectNo FROM TAS051 WHERE ReportKindNo = 'TCA004Report'"));
        opened.reset(qobject_cast<QWidget*>(GetBillClass(QStringLiteral("TCA004Report"))->newInstance(Q_ARG(QWidget*, nullptr))));
        form = qobject_cast<TReportTCA004Ex*>(opened.get());
        ASSERT_TRUE(form);
        form->setDataModule(dm.get());
        form->Initialize();
        form->Permission = dm->Permission;
        form->TakeRights(dm->Permission->RightsOn(object));
        form->ObjectNo = object;
        form->SetPope();
        form->resize(1100, 700);
        form->show();
        form->DateTimePickerFrom->setDate(QDate(2000, 1, 1));
        form->DateTimePickerTo->setDate(QDate(2099, 12, 31));
    }
    void TearDown() override
    {
        opened.reset();
        DemoOperatorTest::TearDown();
    }
    // The claim numbers the report lists, sorted.
    QStringList listed()
    {
        EXPECT_TRUE(runStatistics(*form)) << lastBox().toStdString();
        QStringList out;
        for (form->ResultDataset.First(); !form->ResultDataset.Eof(); form->ResultDataset.Next())
            out << form->ResultDataset.FieldByName(QStringLiteral("ChargeExpenseNo")).AsString().trimmed();
        out.sort();
        return out;
    }
    // The claims of the condition that the report counts: those in force (the states it is configured for).
    QStringList claims(const char* where)
    {
        return rows(QStringLiteral("SELECT ChargeExpenseNo FROM TCA004 WHERE BlProcStateNo = 'REA' AND %1 ORDER BY ChargeExpenseNo")
                        .arg(QString::fromLatin1(where)));
    }
    std::unique_ptr<QWidget> opened;
    TReportTCA004Ex* form = nullptr;
};

TEST_P(ExpenseStatisticsReportTest, TheClerkListsTheClaimsAndTheirSumIsTheClaimsTables)
{
    const QStringList all = listed();
    ASSERT_FALSE(all.isEmpty());
    EXPECT_EQ(all, claims("1 = 1"));
    EXPECT_LT(all.size(), count(QStringLiteral("SELECT COUNT(*) FROM TCA004"))) << "claims not in force stay out";
    const double sum = scalar(QStringLiteral("SELECT SUM(ExpenseSum) FROM TCA004 WHERE BlProcStateNo = 'REA'")).toDouble();
    EXPECT_NEAR(statisticsTotal(*form, "ExpenseSum"), sum, 0.001);
    // Only current expenses are claimed in the demo: the payout-type choice is not offered.
    EXPECT_TRUE(form->qPayoutType->isHidden());
}

TEST_P(ExpenseStatisticsReportTest, NoBudgetListsTheClaimsWithoutBudgetAndAPrefixMatchesLiterally)
{
    form->qBudgetKind->SetValue(TReportTCA004Ex::NoBudgetKind);
    EXPECT_EQ(listed(), claims("BudgetBlNo IS NULL"));
    form->qBudgetKind->SetValue(QString());
    // One of the budget's claims in force.
    direct(QStringLiteral("UPDATE TCA004 SET BlProcStateNo = 'REA' WHERE ChargeExpenseNo = 'BX2612100001'"));

    const struct {
        const char* prefix;
        const char* where;
    } prefixes[] = {
        {"YS2612", "BudgetBlNo LIKE 'YS2612%'"},
        {"YS%", "1 = 2"},       // no budget number holds a percent sign
        {"YS_612", "1 = 2"},    // nor an underscore
        {"O'Brien", "1 = 2"},   // a quote is a character like any other
    };
    for (const auto& p : prefixes) {
        form->qBudgetNo->setText(QString::fromLatin1(p.prefix));
        EXPECT_EQ(listed(), claims(p.where)) << p.prefix;
    }
    form->qBudgetNo->clear();

    // A subject checked in the current expenses' tree takes the claims of its subtree.
    ASSERT_FALSE(form->ReportSubjectNo1->isHidden());
    EXPECT_TRUE(form->ReportSubjectNo2->isHidden());
    form->ReportSubjectNo1->SetCheckedIDs(QStringLiteral("FY0103"));
    EXPECT_EQ(listed(), claims("BudgetSubjectNo = 'FY0103'"));
}

TEST_P(ExpenseStatisticsReportTest, TheRangeEndsWithItsLastDayAtAnyHourOfTheDayChosen)
{
    const QString lateInTheDay = db::isoDateTimeText(DateTime::fromQDateTime(QDateTime(QDate(2026, 11, 30), QTime(23, 30), Qt::UTC)));
    direct(QStringLiteral("UPDATE TCA004 SET pDt = '%1', RenderAccountDt = '%2' WHERE ChargeExpenseNo = 'BX2612100003'")
               .arg(lateInTheDay, storedDay(DateTime::fromQDate(QDate(2026, 12, 2)))));
    form->DateTimePickerFrom->setDate(QDate(2026, 11, 1));
    form->DateTimePickerTo->setDate(QDate(2026, 11, 30));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("BX2612100003")});
    EXPECT_EQ(form->ResultDataset.FieldByName(QStringLiteral("YearMonth")).AsString().left(4), QStringLiteral("2026"));

    // By the day of the hand-in the claim falls in December.
    form->DateGroup->setItemIndex(1);
    EXPECT_EQ(listed(), QStringList{});
    form->DateTimePickerFrom->setDate(QDate(2026, 12, 2));
    form->DateTimePickerTo->setDate(QDate(2026, 12, 2));
    EXPECT_EQ(listed(), QStringList{QStringLiteral("BX2612100003")});
}

} // namespace

ORVIA_BOTH_BACKENDS(ExpenseStatisticsReportTest);
