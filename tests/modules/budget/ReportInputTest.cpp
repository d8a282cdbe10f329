// The figures window of the budget reports offscreen: the grid's layouts by
// companies and months with their figures, the list opening the report it
// rests on (and a host's open winning), the deletion of a column's figures
// dropping only the bills it empties, and the calculation stored under the
// chosen companies with the operator's employee number.
#include "tests/modules/budget/BudgetFixture.h"

#include "modules/reports/budget/entry/TTAF220_InputForm.h"

#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "platform/ui/Screenshot.h"

#include <QListWidget>
#include <QTest>
#include <QTimer>

using namespace orvia;
using namespace orvia::modules::budget;
using namespace orvia::testing;

namespace {

class ReportInputTest : public BudgetTest {
protected:
    void SetUp() override
    {
        BudgetTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* statement : {
                 "INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('3525', 'C3525', '甲公司', 1)",
                 "INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('3526', 'C3526', '乙公司', 1)",
                 "INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES ('COL2', '实际', 'N1', 2)",
                 "INSERT INTO TAF231 (BlKindNo, BlNo, ReportNo, ComNo, YearMonth) VALUES ('TAF231', 'B3525', 'N1', '3525', '2026-02-01 00:00:00.000')",
                 "INSERT INTO TAF231 (BlKindNo, BlNo, ReportNo, ComNo, YearMonth) VALUES ('TAF231', 'B3526', 'N1', '3526', '2026-02-01 00:00:00.000')",
                 "INSERT INTO TAF231 (BlKindNo, BlNo, ReportNo, ComNo, YearMonth) VALUES ('TAF231', 'B3527', 'N1', '3525', '2026-03-01 00:00:00.000')",
                 "INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B3525', 'RN2', 'COL1', 11)",
                 "INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B3525', 'RN2', 'COL2', 12)",
                 "INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B3526', 'RN2', 'COL1', 21)",
                 "INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES ('B3527', 'RN2', 'COL1', 31)",
             })
            direct(QString::fromUtf8(statement));
    }
    static QStringList fields(TDataSet& grid)
    {
        QStringList out;
        for (int i = 5; i < grid.FieldCount(); ++i) out << grid.Fields(i).FieldName() + u'=' + grid.Fields(i).DisplayLabel();
        return out;
    }
    static QString value(TDataSet& grid, const char* item, const QString& field)
    {
        for (grid.First(); !grid.Eof(); grid.Next())
            if (grid.FieldByName(QStringLiteral("ReportProjNo")).AsString().trimmed() == QLatin1String(item)) return grid.FieldByName(field).AsString();
        return QStringLiteral("?");
    }
};

TEST_P(ReportInputTest, TheLayoutFollowsTheCompaniesAndMonths)
{
    auto form = make<TTAF220_InputForm>();
    form->OpenReport(QStringLiteral("N1"));
    form->SetView({2, {"3525"}, QDate(2026, 1, 1), QDate(2026, 3, 1), false});
    form->Refresh();
    EXPECT_EQ(fields(form->datasetResult),
              (QStringList{"2026年01月_COL1=2026年01月|预算|本月", "2026年01月_COL2=2026年01月|实际", "2026年02月_COL1=2026年02月|预算|本月",
                           "2026年02月_COL2=2026年02月|实际", "2026年03月_COL1=2026年03月|预算|本月", "2026年03月_COL2=2026年03月|实际"}));
    EXPECT_EQ(value(form->datasetResult, "RN2", QStringLiteral("2026年02月_COL2")), QStringLiteral("12"));
    EXPECT_EQ(value(form->datasetResult, "RN2", QStringLiteral("2026年03月_COL1")), QStringLiteral("31"));
    EXPECT_EQ(value(form->datasetResult, "RN2", QStringLiteral("2026年01月_COL1")), QString());

    form->SetView({1, {"3525", "3526"}, QDate(2026, 2, 1), QDate(2026, 2, 1), false});
    form->Refresh();
    EXPECT_EQ(fields(form->datasetResult),
              (QStringList{"3525_COL1=甲公司|预算|本月", "3525_COL2=甲公司|实际", "3526_COL1=乙公司|预算|本月", "3526_COL2=乙公司|实际"}));
    EXPECT_EQ(value(form->datasetResult, "RN2", QStringLiteral("3526_COL1")), QStringLiteral("21"));
    EXPECT_EQ(form->GetTitle(), QStringLiteral("2026年02月"));

    form->SetView({0, {"3525"}, QDate(2026, 2, 1), QDate(2026, 2, 1), false});
    form->Refresh();
    EXPECT_EQ(fields(form->datasetResult), (QStringList{"COL1Single=预算|本月", "COL2Single=实际"}));
    EXPECT_EQ(form->GetTitle(), QStringLiteral("甲公司 2026年02月"));
    EXPECT_TRUE(form->IsEntryCell(QStringLiteral("RN2"), QStringLiteral("COL1")));
    EXPECT_FALSE(form->IsEntryCell(QStringLiteral("RN1"), QStringLiteral("COL1")));
    // The mode's conditions.
    EXPECT_EQ(TTAF220_InputForm::CheckView({0, {}, QDate(2026, 2, 1), {}, false}), QStringLiteral("请选择编制单位！"));
    EXPECT_EQ(TTAF220_InputForm::CheckView({2, {"3525"}, QDate(2026, 2, 1), {}, false}), QStringLiteral("请选择年月范围！"));
}

TEST_P(ReportInputTest, TheListOpensTheReportItRestsOnUnlessAHostOpenedOne)
{
    auto form = make<TTAF220_InputForm>();
    QTest::qWait(300);
    ASSERT_GE(form->DataSetReportNavigation->count(), 2);
    EXPECT_FALSE(form->ReportNo().isEmpty()) << "the first report opens after the pause";
    form->DataSetReportNavigation->setCurrentRow(1);
    form->OpenReport(QStringLiteral("N3"));
    QTest::qWait(300);
    EXPECT_EQ(form->ReportNo(), QStringLiteral("N3")) << "a host's open cancels the list's";
}

TEST_P(ReportInputTest, DeletingAColumnsFiguresDropsTheBillsItEmpties)
{
    RecordingMessagePresenter answers;
    ScopedMessagePresenter presenter(&answers);
    auto form = make<TTAF220_InputForm>();
    form->OpenReport(QStringLiteral("N1"));
    form->SetView({1, {"3525", "3526"}, QDate(2026, 2, 1), QDate(2026, 2, 1), false});
    answers.answers = {IDCANCEL};
    form->actDelBudgetDataExecute(QStringLiteral("COL1"), QStringLiteral("预算|本月"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF232 WHERE BlNo LIKE 'B352%'")), 4);
    EXPECT_EQ(answers.requests.last().text, QStringLiteral("你确定要删除 甲公司,乙公司 2026年02月 的预算|本月录入数据吗？"));
    answers.answers = {IDOK};
    form->actDelBudgetDataExecute(QStringLiteral("COL1"), QStringLiteral("预算|本月"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF232 WHERE BlNo LIKE 'B352%'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF231 WHERE BlNo = 'B3525'")), 1) << "a bill with another column's figures stays";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF231 WHERE BlNo = 'B3526'")), 0) << "an emptied bill goes";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF231 WHERE BlNo = 'B3527'")), 1) << "another month stays";
}

TEST_P(ReportInputTest, TheCalculationStoresUnderTheChosenCompaniesWithTheEmployeeNumber)
{
    numberAbove({"TAF231"});
    auto form = make<TTAF220_InputForm>();
    dm->LoginInfo.HandlerNo = QStringLiteral("E3525");
    form->OpenReport(QStringLiteral("N3"));
    form->askCalculation = [] { return TTAF220_InputForm::Calculation{{"3526"}, QDate(2026, 5, 1), QDate(2026, 5, 31)}; };
    form->actRepCalExecute();
    EXPECT_EQ(text(QStringLiteral("SELECT RecManNo FROM TAF231 WHERE ReportNo = 'N3' AND ComNo = '3526'")), QStringLiteral("E3525"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF231 WHERE ReportNo = 'N3' AND ComNo = '3525'")), 0);
}

TEST_P(ReportInputTest, Screenshots)
{
    auto form = make<TTAF220_InputForm>(1100, 600);
    form->OpenReport(QStringLiteral("N1"));
    form->SetView({1, {"3525", "3526"}, QDate(2026, 2, 1), QDate(2026, 2, 1), false});
    form->Refresh();
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("budget-figures-window")).isEmpty());
}

} // namespace

ORVIA_BOTH_BACKENDS(ReportInputTest);
