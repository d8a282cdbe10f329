// The working-capital structure as the chief runs it: the items of the
// structure with their figure at the start of the year and at the end of
// each month of the range, for the companies chosen, and a range that ends
// before it starts refused before anything runs.
#include "tests/modules/ModuleFormsFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/ledger/LedgerModule.h"
#include "modules/ledger/workingcapital/TReportAccountManageForm.h"

#include <QDateEdit>
#include <QSignalSpy>

using namespace orvia;
using namespace orvia::modules::ledger;
using namespace orvia::testing;

namespace {

class WorkingCapitalTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerLedgerModule();
        // C3 keeps no general ledger: the report does not offer it.
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState, StartAccountDt, TotalStartAccountDt) VALUES "
                              "('C1', 'C1', '一公司', 1, '2024-01-01 00:00:00.000', '2024-01-01 00:00:00.000'), "
                              "('C2', 'C2', '二公司', 1, '2024-01-01 00:00:00.000', '2024-01-01 00:00:00.000'), "
                              "('C3', 'C3', '三公司', 1, '2024-01-01 00:00:00.000', NULL)"));
        direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, StopUseState, AccountStartBalance) VALUES "
                              "('K1', 'K1', '一公司现金', 'C1', 1, 1000), ('K2', 'K2', '二公司现金', 'C2', 1, 50), ('K3', 'K3', '三公司现金', 'C3', 1, 7)"));
    }
    // Runs the report; the rows as "item|年初数|month…", or the message shown.
    QString run(TReportAccountManageForm& form, QDate from, QDate to, const char* company)
    {
        form.DateTimePickerFrom->setDate(from);
        form.DateTimePickerTo->setDate(to);
        form.qCom->SetValue(QString::fromLatin1(company));
        boxes.requests.clear();
        QSignalSpy finished(&form, &TvqReportFormExtend::reportFinished);
        form.Action(QStringLiteral("actQuery"))->Execute();
        if (!boxes.requests.isEmpty()) return boxes.requests.last().text;
        EXPECT_TRUE(finished.wait(20000));
        if (!boxes.requests.isEmpty()) return boxes.requests.last().text;
        QStringList out;
        TDataSet& result = form.ResultDataset;
        for (result.First(); !result.Eof(); result.Next()) {
            QStringList line{result.FieldByName(QStringLiteral("ReportItemName")).AsString().trimmed()};
            for (const QString& f : QStringList{QStringLiteral("Beginning")} + form.Months())
                line << QString::number(result.FieldByName(f).AsCurrency().toDouble(), 'f', 2);
            out << line.join(u'|');
        }
        return out.join(u',');
    }
};

TEST_P(WorkingCapitalTest, AMonthRangeGivesTheOpeningAndAColumnPerMonthAndAnEndBeforeTheStartIsRefused)
{
    auto form = make<TReportAccountManageForm>(1000, 700);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("营运资金结构表"));
    EXPECT_EQ(run(*form, QDate(2024, 11, 1), QDate(2025, 2, 1), "C1"),
              QStringLiteral("营运资金|1000.00|1000.00|1000.00|1000.00|1000.00,货币资金|1000.00|1000.00|1000.00|1000.00|1000.00,"
                             "往来款项|0.00|0.00|0.00|0.00|0.00,存货|0.00|0.00|0.00|0.00|0.00"));
    EXPECT_EQ(form->Months(), (QStringList{"202411", "202412", "202501", "202502"}));
    QStringList labels;
    for (const QString& f : QStringList{QStringLiteral("Beginning")} + form->Months()) labels << form->GridConnect.FieldByName(f).DisplayLabel();
    EXPECT_EQ(labels, (QStringList{"年初数", "24年11月", "24年12月", "25年01月", "25年02月"}));
    // No company: every company the report offers.
    EXPECT_TRUE(run(*form, QDate(2024, 11, 1), QDate(2024, 11, 1), "").startsWith(QStringLiteral("营运资金|1050.00|1050.00,")));
    EXPECT_EQ(run(*form, QDate(2025, 2, 1), QDate(2025, 1, 1), "C1"), QStringLiteral("结束月份不能早于起始月份！"));
}

ORVIA_BOTH_BACKENDS(WorkingCapitalTest);

} // namespace
