// The figures window of the budget reports offscreen: the grid's layouts by
// companies and months with their figures, the list opening the report it
// rests on (and a host's open winning), the deletion of a column's figures
// dropping only the bills it empties, and the calculation stored under the
// chosen companies with the operator's employee number.
#include "tests/modules/budget/BudgetFixture.h"

#include "modules/reports/budget/entry/InputConditionPanel.h"
#include "modules/reports/budget/entry/TTAF220_InputForm.h"
#include "modules/reports/budget/entry/TTAF231Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/reports/budget/workarea/TBudgetIntegrationForm.h"
#include "modules/reports/budget/workarea/TUserDefinedReportMain.h"

#include "platform/core/BusinessClock.h"
#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "platform/ui/Screenshot.h"

#include <QDateEdit>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

using namespace orvia;
using namespace orvia::modules::budget;
using namespace orvia::testing;

namespace {

// The seeded figures all stand at item RN2 of report N1: 11 and 12 for company 3525 in February,
// 21 for 3526 in February, 31 for 3525 in March. No two are equal, so a value read from the wrong
// company, month or column shows at once.
class ReportInputTest : public BudgetTest {
protected:
    void SetUp() override
    {
        BudgetTest::SetUp();
        // The inserts need the database the base class opens, and a skip or failure there does not
        // by itself end this method.
        if (IsSkipped() || HasFatalFailure()) return;
        // A bill in TAF231 carries the company and the month, and its figures in TAF232 refer to
        // it by BlNo. January has no bill, which the tests use for blank cells and for the
        // calculation.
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
    // Lists the grid's figure columns as name=label, for example COL2Single=实际, so one comparison
    // covers their order, their names and their headings.
    static QStringList fields(TDataSet& grid)
    {
        QStringList out;
        // The first five fields are the same in every layout and are skipped; the figure columns
        // start at index 5.
        for (int i = 5; i < grid.FieldCount(); ++i) out << grid.Fields(i).FieldName() + u'=' + grid.Fields(i).DisplayLabel();
        return out;
    }
    static QPushButton* entryButton(TTAF220_InputForm& form) { return form.findChild<QPushButton*>(QStringLiteral("BtnInput")); }
    // The title bar on 3525 in February 2026, then "录入数据" ten times: the bill shown each time, "取消",
    // then "退出" or (`closeBox`, every other time) the window's close box, which frees the entry window.
    static void openEntryTenTimes(TTAF220_InputForm& form, RecordingMessagePresenter& answers, bool closeBox)
    {
        ChooseCompanies(*form.FComComboBox, {"3525"});
        // The signal is emitted by hand, so that the title bar reacts to the companies as it does
        // after a user's change.
        Q_EMIT form.FComComboBox->VQOnChange();
        SetMonth(form.BeginDateTime, QDate(2026, 2, 1));
        SetMonth(form.EndDateTime, QDate(2026, 2, 1));
        QPushButton* input = entryButton(form);
        // ASSERT_ leaves only this helper, not the test that called it, which is why the callers
        // look at HasFatalFailure afterwards.
        ASSERT_TRUE(input);
        for (int round = 0; round < 10; ++round) {
            SCOPED_TRACE(round);
            QTest::mouseClick(input, Qt::LeftButton);
            // A QPointer becomes null when its object is deleted, so the last check of the round
            // can ask whether the window is gone; a plain pointer would dangle.
            QPointer<TTAF231Form> entry = form.EntryForm();
            ASSERT_TRUE(entry);
            EXPECT_TRUE(entry->isVisible());
            ASSERT_EQ(entry->GetFormState(), FormStates::Edit);
            EXPECT_EQ(entry->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), QStringLiteral("B3525"));
            // Queued before the cancel and the close, so that questions on the way are answered
            // without a user.
            answers.answers = {IDOK, IDOK};
            entry->Action(QStringLiteral("actCancel"))->Execute();
            ASSERT_EQ(entry->GetFormState(), FormStates::Browse);
            // With closeBox set, rounds 1, 3, 5, 7 and 9 use the window's close box and the others
            // the close action; both ways must free the window.
            if (closeBox && round % 2 == 1) entry->close();
            else entry->Action(QStringLiteral("actClose"))->Execute();
            // A deletion asked for with deleteLater waits for the event loop, which does not run
            // here, so the pending ones are delivered by hand.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(entry) << "a closed entry window is freed";
        }
    }
    // Returns the item's figure as text. A missing item gives "?", which keeps it apart from the
    // empty string of an item that is there without a figure.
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
    // The view holds the mode, the companies, the first and the last month, and a flag. Mode 2
    // lays out one company over a range of months, mode 1 several companies in one month, and mode
    // 0 a single company and month.
    form->SetView({2, {"3525"}, QDate(2026, 1, 1), QDate(2026, 3, 1), false});
    form->Refresh();
    // Three months with two columns each give six fields, the month leading both name and label.
    // January has its columns although no bill exists for it.
    EXPECT_EQ(fields(form->datasetResult),
              (QStringList{"2026年01月_COL1=2026年01月|预算|本月", "2026年01月_COL2=2026年01月|实际", "2026年02月_COL1=2026年02月|预算|本月",
                           "2026年02月_COL2=2026年02月|实际", "2026年03月_COL1=2026年03月|预算|本月", "2026年03月_COL2=2026年03月|实际"}));
    EXPECT_EQ(value(form->datasetResult, "RN2", QStringLiteral("2026年02月_COL2")), QStringLiteral("12"));
    EXPECT_EQ(value(form->datasetResult, "RN2", QStringLiteral("2026年03月_COL1")), QStringLiteral("31"));
    // Empty and not "?": the item is in the grid, there is just no bill for January to take a
    // figure from.
    EXPECT_EQ(value(form->datasetResult, "RN2", QStringLiteral("2026年01月_COL1")), QString());

    form->SetView({1, {"3525", "3526"}, QDate(2026, 2, 1), QDate(2026, 2, 1), false});
    form->Refresh();
    // In mode 1 the field name begins with the company's number, while the heading shows its name.
    EXPECT_EQ(fields(form->datasetResult),
              (QStringList{"3525_COL1=甲公司|预算|本月", "3525_COL2=甲公司|实际", "3526_COL1=乙公司|预算|本月", "3526_COL2=乙公司|实际"}));
    EXPECT_EQ(value(form->datasetResult, "RN2", QStringLiteral("3526_COL1")), QStringLiteral("21"));
    EXPECT_EQ(form->GetTitle(), QStringLiteral("2026年02月"));

    form->SetView({0, {"3525"}, QDate(2026, 2, 1), QDate(2026, 2, 1), false});
    form->Refresh();
    // With one company and one month there is nothing to tell apart, so the fields have no prefix,
    // only the ending Single.
    EXPECT_EQ(fields(form->datasetResult), (QStringList{"COL1Single=预算|本月", "COL2Single=实际"}));
    EXPECT_EQ(form->GetTitle(), QStringLiteral("甲公司 2026年02月"));
    // Same column, two items: whether a cell takes entries depends on the item too, not on the
    // column alone.
    EXPECT_TRUE(form->IsEntryCell(QStringLiteral("RN2"), QStringLiteral("COL1")));
    EXPECT_FALSE(form->IsEntryCell(QStringLiteral("RN1"), QStringLiteral("COL1")));
    // The mode's conditions.
    EXPECT_EQ(TTAF220_InputForm::CheckView({0, {}, QDate(2026, 2, 1), {}, false}), QStringLiteral("请选择编制单位！"));
    // An empty QDate stands for a blank month box. Mode 2 needs both ends of its range, so a start
    // without an end is refused.
    EXPECT_EQ(TTAF220_InputForm::CheckView({2, {"3525"}, QDate(2026, 2, 1), {}, false}), QStringLiteral("请选择年月范围！"));
}

// The title bar: its companies and months give the title mode, several
// companies keep one month, "制表" lays out what the bar holds, and "录入数据"
// opens the bar's company and month.
TEST_P(ReportInputTest, TheTitleBarsCompaniesAndMonthsMakeTheTable)
{
    auto form = make<TTAF220_InputForm>();
    form->OpenReport(QStringLiteral("N1"));
    ChooseCompanies(*form->FComComboBox, {"3525"});
    SetMonth(form->BeginDateTime, QDate(2026, 2, 1));
    SetMonth(form->EndDateTime, QDate(2026, 3, 1));
    // The mode follows from the boxes: one company with two different months makes a range over
    // months, mode 2.
    EXPECT_EQ(form->TitleMode(), 2);
    form->BitBtn4Click();
    EXPECT_EQ(fields(form->datasetResult),
              (QStringList{"2026年02月_COL1=2026年02月|预算|本月", "2026年02月_COL2=2026年02月|实际", "2026年03月_COL1=2026年03月|预算|本月",
                           "2026年03月_COL2=2026年03月|实际"}));
    EXPECT_EQ(value(form->datasetResult, "RN2", QStringLiteral("2026年03月_COL1")), QStringLiteral("31"));

    // Several companies: one month, the end month hidden and kept equal.
    ChooseCompanies(*form->FComComboBox, {"3525", "3526"});
    Q_EMIT form->FComComboBox->VQOnChange();
    EXPECT_EQ(form->TitleMode(), 1);
    EXPECT_TRUE(form->EndDateTime->isHidden());
    EXPECT_TRUE(form->LabelTo->isHidden());
    // The end box still stood on March from the range above. With several companies it falls back
    // to the start month, and the next lines show that it goes on following it.
    EXPECT_EQ(MonthOf(form->EndDateTime), QDate(2026, 2, 1));
    SetMonth(form->BeginDateTime, QDate(2026, 3, 1));
    EXPECT_EQ(MonthOf(form->EndDateTime), QDate(2026, 3, 1));
    SetMonth(form->BeginDateTime, QDate(2026, 2, 1));
    form->BitBtn4Click();
    EXPECT_EQ(fields(form->datasetResult),
              (QStringList{"3525_COL1=甲公司|预算|本月", "3525_COL2=甲公司|实际", "3526_COL1=乙公司|预算|本月", "3526_COL2=乙公司|实际"}));
    EXPECT_EQ(value(form->datasetResult, "RN2", QStringLiteral("3526_COL1")), QStringLiteral("21"));

    // Several companies: the entry form asks for the company.
    TTAF231Form* entry = form->EntryForm();
    std::optional<std::pair<QString, QDate>> asked;
    // Notes what the entry form would have asked with and answers with an empty optional, as if
    // the user had cancelled.
    entry->askCompanyMonth = [&asked](const QString& com, const QDate& month) {
        asked = std::pair{com, month};
        return std::optional<std::pair<QString, QDate>>();
    };
    form->actModifyOperantExecute();
    ASSERT_TRUE(asked);
    // The company is handed over empty because two are chosen, while the month is known and passed
    // on.
    EXPECT_EQ(*asked, (std::pair{QString(), QDate(2026, 2, 1)}));

    // One company of one month: mode 0; "录入数据" opens its bill.
    ChooseCompanies(*form->FComComboBox, {"3525"});
    Q_EMIT form->FComComboBox->VQOnChange();
    EXPECT_EQ(form->TitleMode(), 0);
    // Back on one company the end box shows again, still on February like the start, which is why
    // the mode is 0 and not 2.
    EXPECT_FALSE(form->EndDateTime->isHidden());
    form->BitBtn4Click();
    EXPECT_EQ(fields(form->datasetResult), (QStringList{"COL1Single=预算|本月", "COL2Single=实际"}));
    // Cleared so that the check below proves no new question was asked.
    asked.reset();
    form->actModifyOperantExecute();
    EXPECT_FALSE(asked);
    EXPECT_EQ(entry->GetFormState(), FormStates::Edit);
    EXPECT_EQ(entry->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), QStringLiteral("B3525"));
    entry->Cancel(false);
}

// "录入": the view's company and month in mode 0, else asked with what the
// view knows; the bill is edited or started, its fields left open.
TEST_P(ReportInputTest, EntryTakesTheViewsCompanyAndMonthOrAsksForThem)
{
    auto form = make<TTAF220_InputForm>();
    form->OpenReport(QStringLiteral("N1"));
    TTAF231Form* entry = form->EntryForm();
    QStringList asked;
    std::optional<std::pair<QString, QDate>> answer;
    entry->askCompanyMonth = [&](const QString& com, const QDate& month) {
        // An invalid month turns into an empty string, so a question that knows only the company
        // is noted as its caption, "3525" and a trailing blank.
        asked << entry->CompanyMonthCaption + u' ' + com + u' ' + month.toString(Qt::ISODate);
        return answer;
    };
    struct Case {
        InputView view;
        std::optional<std::pair<QString, QDate>> answer;
        QString asked, bill;
    };
    const QDate feb(2026, 2, 1), mar(2026, 3, 1);
    // Mode 0 knows company and month and asks nothing: 3525 in March opens B3527. Mode 1 hands
    // over only the month and mode 2 only the company; the answers then lead to B3526 and B3525.
    // Mode 3 hands over neither, and its question is cancelled.
    for (const Case& c : {Case{{0, {"3525"}, mar, mar, false}, std::nullopt, QString(), QStringLiteral("B3527")},
                          Case{{1, {"3525", "3526"}, feb, feb, false}, std::pair{QStringLiteral("3526"), feb}, QStringLiteral("设置编制单位、年月  2026-02-01"), QStringLiteral("B3526")},
                          Case{{2, {"3525"}, feb, mar, false}, std::pair{QStringLiteral("3525"), feb}, QStringLiteral("设置编制单位、年月 3525 "), QStringLiteral("B3525")},
                          Case{{3, {"3525"}, feb, feb, false}, std::nullopt, QStringLiteral("设置编制单位、年月  "), QString()}}) {
        SCOPED_TRACE(c.view.mode);
        asked.clear();
        answer = c.answer;
        // Leaves the bill the previous case opened, so that an Edit state found below is this
        // case's doing.
        if (entry->GetFormState() == FormStates::Edit) entry->Cancel(false);
        form->SetView(c.view);
        form->actInputSumExecute();
        // value(0) gives an empty string when nothing was asked, which is what the mode 0 case
        // expects.
        EXPECT_EQ(asked.value(0), c.asked);
        if (c.bill.isEmpty()) {
            EXPECT_NE(entry->GetFormState(), FormStates::Edit) << "a cancelled question opens nothing";
            continue;
        }
        ASSERT_EQ(entry->GetFormState(), FormStates::Edit);
        EXPECT_EQ(entry->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), c.bill);
        // The company stays open to change in the bill even though it was already given by the
        // view or the answer.
        EXPECT_TRUE(entry->MasterControl(QStringLiteral("ComNo"))->isEnabled());
    }
    // The caption seen during the questions was a different one; it is set for the question only
    // and is back afterwards.
    EXPECT_EQ(entry->CompanyMonthCaption, QStringLiteral("选择编制单位、年月"));
    if (entry->GetFormState() == FormStates::Edit) entry->Cancel(false);
}

// "设置": a new mode starts from what the old one held; "确定" checks the
// mode's conditions and refreshes; "切换标题" shows in mode 3 with pages.
TEST_P(ReportInputTest, TheConditionsCarryOverToANewModeAndAreCheckedBeforeTheyHold)
{
    RecordingMessagePresenter answers;
    // The presenter takes the message boxes over for this scope. It keeps the address of answers,
    // which is declared first and therefore outlives it.
    ScopedMessagePresenter presenter(&answers);
    auto form = make<TTAF220_InputForm>();
    form->OpenReport(QStringLiteral("N1"));
    // Each mode has its own company and month boxes on the panel, so the steps below fill
    // differently named controls depending on the mode in force.
    InputConditionPanel& panel = *form->panCond;
    ChooseCompanies(*panel.vqDBLookUpComboBox21, {"3525"});
    SetMonth(panel.qYearMonth, QDate(2026, 2, 1));
    struct Step {
        int mode;
        QStringList companies;
        QDate from, to;
    };
    // 0 → 2: the month is both ends; 2 → 3: the company and range; a range
    // of two months → 1: no month; 1 → 3 keeps both companies.
    const QDate feb(2026, 2, 1), mar(2026, 3, 1);
    // The steps run on one panel without refilling it, so each mode can only show what the switch
    // before carried over.
    for (const Step& s : {Step{2, {"3525"}, feb, feb}, Step{3, {"3525"}, feb, feb}, Step{0, {"3525"}, feb, feb}}) {
        SCOPED_TRACE(s.mode);
        panel.SetMode(s.mode);
        EXPECT_EQ(panel.View().companies, s.companies);
        EXPECT_EQ(panel.View().from, s.from);
        EXPECT_EQ(panel.View().to, s.to);
    }
    panel.SetMode(2);
    // Only the end moves; the start stays on February, which makes a range of two months.
    SetMonth(panel.qDtTo, mar);
    panel.SetMode(1);
    EXPECT_EQ(panel.View().companies, QStringList{"3525"});
    EXPECT_FALSE(panel.View().from.isValid()) << "a range of two months is no one month";
    ChooseCompanies(*panel.qcomNos, {"3525", "3526"});
    SetMonth(panel.wwDBDateTimePicker1, feb);
    panel.SetMode(3);
    EXPECT_EQ(panel.View().companies, (QStringList{"3525", "3526"}));
    // Fills the single company box of mode 0 while mode 3 is in force. Mode 3 holds two companies,
    // so the switch has no single one to carry over and the box keeps its own 3526; taking the
    // first of the two would give 3525.
    ChooseCompanies(*panel.vqDBLookUpComboBox21, {"3526"});
    panel.SetMode(0);
    EXPECT_EQ(panel.View().companies, QStringList{"3526"}) << "several companies are no single company";

    // "确定" refuses what the mode lacks, and takes what holds.
    panel.SetMode(1);
    // Without any company the confirmation returns false and shows the same text that CheckView
    // gives for the mode.
    ChooseCompanies(*panel.qcomNos, {});
    EXPECT_FALSE(form->ConfirmConditions());
    EXPECT_EQ(answers.requests.last().text, QStringLiteral("请选择编制单位！"));
    panel.SetMode(2);
    // An empty date blanks the end month, so the range is incomplete.
    SetMonth(panel.qDtTo, {});
    EXPECT_FALSE(form->ConfirmConditions());
    EXPECT_EQ(answers.requests.last().text, QStringLiteral("请选择年月范围！"));
    panel.SetMode(3);
    ChooseCompanies(*panel.vqLookUpComboBox21, {"3525", "3526"});
    SetMonth(panel.wwDBDateTimePicker2, feb);
    SetMonth(panel.wwDBDateTimePicker3, feb);
    ASSERT_TRUE(form->ConfirmConditions());
    EXPECT_EQ(form->View().mode, 3);
    EXPECT_FALSE(form->btnChangeGridTitle->isHidden());
    ASSERT_EQ(form->tbcNavigation->count(), 1) << "one month: one page by month";
    // Switches the pages from months to companies: one month made one page, two companies make
    // two.
    form->actChangeGridTitleExecute();
    ASSERT_EQ(form->tbcNavigation->count(), 2);
    EXPECT_EQ(form->tbcNavigation->tabText(1), QStringLiteral("乙公司"));
    EXPECT_TRUE(panel.rbPageByCompany->isChecked());
    // One company of one month in mode 3: no pages to switch.
    ChooseCompanies(*panel.vqLookUpComboBox21, {"3525"});
    // With one company and one month, paging either way would give a single page.
    ASSERT_TRUE(form->ConfirmConditions());
    EXPECT_TRUE(form->btnChangeGridTitle->isHidden());

    // Asked in its own window, whose "确定" takes the conditions; the panel
    // stays the window's with them.
    panel.SetMode(0);
    QString caption;
    // actSetCondExecute blocks while its window is open, so the click has to come from a timer
    // that fires inside the window's own event loop.
    QTimer::singleShot(50, [&caption] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            caption = modal->windowTitle();
            if (auto* ok = modal->findChild<QPushButton*>(QStringLiteral("BitBtn7"))) ok->click();
            else modal->close();
        }
    });
    form->actSetCondExecute();
    EXPECT_EQ(caption, QStringLiteral("设置条件"));
    EXPECT_EQ(form->View().mode, 0);
    // The title shows that company and month came over from mode 3, since only the mode was set
    // before the window opened.
    EXPECT_EQ(form->GetTitle(), QStringLiteral("甲公司 2026年02月"));
    // Qt deletes children together with their parent, so the panel has to belong to the form again
    // once the window is done.
    EXPECT_EQ(panel.parentWidget(), form.get());
}

TEST_P(ReportInputTest, TheListOpensTheReportItRestsOnUnlessAHostOpenedOne)
{
    auto form = make<TTAF220_InputForm>();
    // The list opens its report only after a short pause; waiting runs the event loop long enough
    // for that.
    QTest::qWait(300);
    ASSERT_GE(form->DataSetReportNavigation->count(), 2);
    EXPECT_FALSE(form->ReportNo().isEmpty()) << "the first report opens after the pause";
    form->DataSetReportNavigation->setCurrentRow(1);
    // Comes before the pause started by the row change has run out. The second wait gives a
    // leftover opening the time to replace N3, which must not happen.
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
    // The view sets the reach of the deletion: both companies, February only. The grid need not be
    // refreshed first.
    form->SetView({1, {"3525", "3526"}, QDate(2026, 2, 1), QDate(2026, 2, 1), false});
    answers.answers = {IDCANCEL};
    form->actDelBudgetDataExecute(QStringLiteral("COL1"), QStringLiteral("预算|本月"));
    // The pattern covers the three seeded bills with their four figures; after the cancelled
    // question all of them are still there.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF232 WHERE BlNo LIKE 'B352%'")), 4);
    // The question names the companies, the month and the column's heading, so the user sees
    // exactly what would go.
    EXPECT_EQ(answers.requests.last().text, QStringLiteral("你确定要删除 甲公司,乙公司 2026年02月 的预算|本月录入数据吗？"));
    answers.answers = {IDOK};
    form->actDelBudgetDataExecute(QStringLiteral("COL1"), QStringLiteral("预算|本月"));
    // The figures 11 and 21 go. What stays is 12, in the other column of B3525, and 31 in March.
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
    // Replaces the window that asks for companies and dates: company 3526, the whole of May.
    form->askCalculation = [] { return TTAF220_InputForm::Calculation{{"3526"}, QDate(2026, 5, 1), QDate(2026, 5, 31)}; };
    form->actRepCalExecute();
    // The bill records the operator's HandlerNo, not the login number.
    EXPECT_EQ(text(QStringLiteral("SELECT RecManNo FROM TAF231 WHERE ReportNo = 'N3' AND ComNo = '3526'")), QStringLiteral("E3525"));
    // The other company was not chosen, so no bill may appear under it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF231 WHERE ReportNo = 'N3' AND ComNo = '3525'")), 0);
}

// "录入数据" opens the entry window, "退出" (or closing it) frees it, and the
// next "录入数据" opens a new one: ten times over, with the bill shown each time.
TEST_P(ReportInputTest, TheEntryWindowOpensAndClosesAgainAndAgain)
{
    RecordingMessagePresenter answers;
    ScopedMessagePresenter presenter(&answers);
    auto form = make<TTAF220_InputForm>();
    form->OpenReport(QStringLiteral("N1"));
    openEntryTenTimes(*form, answers, true);
    if (HasFatalFailure()) return;
    // The window left open goes with the figures window.
    QTest::mouseClick(entryButton(*form), Qt::LeftButton);
    // The window is held by a QPointer, so that its end can be seen after the form is gone.
    QPointer<TTAF231Form> open = form->EntryForm();
    ASSERT_TRUE(open);
    // Ends the editing but leaves the window open, so what follows tests an open window and not a
    // closed one.
    open->Cancel(false);
    // The entry window goes together with the form itself, so no pending deletions are delivered
    // before the check.
    form.reset();
    EXPECT_FALSE(open);
}

// The same along the user's way through the work area: the report's tab, its
// "数据" page, "录入数据", "退出" and again; closing the work area frees an
// entry window still open.
TEST_P(ReportInputTest, TheWorkAreasDataPageOpensItsEntryWindowAgainAndAgain)
{
    RecordingMessagePresenter answers;
    ScopedMessagePresenter presenter(&answers);
    auto main = make<TUserDefinedReportMain>();
    main->OpenReportPage(QStringLiteral("N1"), int(PageKind::Data));
    TBudgetIntegrationForm* host = main->Host(QStringLiteral("N1"));
    ASSERT_TRUE(host);
    ASSERT_EQ(host->Kind(), PageKind::Data);
    // The data page is fetched by its key LR; the cast gives null if another kind of page is
    // there, and the assertion stops the test.
    auto* page = qobject_cast<TTAF220_InputForm*>(host->Page(QStringLiteral("LR")));
    ASSERT_TRUE(page);
    openEntryTenTimes(*page, answers, false);
    if (HasFatalFailure()) return;
    QTest::mouseClick(entryButton(*page), Qt::LeftButton);
    QPointer<TTAF231Form> entry = page->EntryForm();
    entry->Cancel(false);
    main.reset();
    // The work area's windows may be waiting for a deferred deletion, so the pending ones are
    // delivered before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(entry) << "the open entry window goes with the work area";
}

// "刷新数据": a month with figures entered by hand is asked about; declined,
// it keeps them and the other months are stored; the user is told how many
// bills were stored and what was kept.
TEST_P(ReportInputTest, TheCalculationAsksBeforeReplacingHandEnteredMonthsAndStoresTheOthers)
{
    numberAbove({"TAF231"});
    RecordingMessagePresenter answers;
    ScopedMessagePresenter presenter(&answers);
    auto form = make<TTAF220_InputForm>();
    form->OpenReport(QStringLiteral("N1"));
    // January to March for one company: January has no bill, February and March have the seeded
    // ones entered by hand.
    form->askCalculation = [] { return TTAF220_InputForm::Calculation{{"3525"}, QDate(2026, 1, 1), QDate(2026, 3, 31)}; };
    // The first answer declines to replace the hand-entered months, the second closes the message
    // with the result.
    answers.answers = {IDNO, IDOK};
    form->actRepCalExecute();
    ASSERT_EQ(answers.requests.size(), 2);
    // The months at stake are listed one to a line, each as year and month followed by the
    // company's name.
    EXPECT_TRUE(answers.requests[0].text.contains(QStringLiteral("2026-02 甲公司\r\n2026-03 甲公司"))) << answers.requests[0].text.toStdString();
    // One of the three months is stored, January; the other two were declined.
    EXPECT_TRUE(answers.requests[1].text.startsWith(QStringLiteral("计算完成，保存了 1 份报表数据。"))) << answers.requests[1].text.toStdString();
    EXPECT_TRUE(answers.requests[1].text.contains(QStringLiteral("保留了手工录入的：2026-02 甲公司、2026-03 甲公司")));
    // Three bills in all: the new one for January and the two that were kept.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF231 WHERE ReportNo = 'N1' AND ComNo = '3525'")), 3);
    // The bound before February picks January's bill alone. REA is the state a calculated bill
    // gets, as the count of three after the confirmed run shows.
    EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TAF231 WHERE ReportNo = 'N1' AND ComNo = '3525' AND YearMonth < '2026-02-01'")),
              QStringLiteral("REA"));
    // The query gives the figure itself, not a number of rows: B3527 has a single row, whose sum
    // is still 31.
    EXPECT_EQ(count(QStringLiteral("SELECT Sum FROM TAF232 WHERE BlNo = 'B3527'")), 31) << "a hand-entered month keeps its figures";

    // Confirmed: every month is the calculation's.
    answers.requests.clear();
    // The question comes again, because February and March still hold hand-entered bills; this
    // time it is confirmed.
    answers.answers = {IDYES, IDOK};
    form->actRepCalExecute();
    ASSERT_EQ(answers.requests.size(), 2);
    EXPECT_TRUE(answers.requests[1].text.startsWith(QStringLiteral("计算完成，保存了 3 份报表数据。")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF231 WHERE ReportNo = 'N1' AND ComNo = '3525' AND BlProcStateNo = 'REA'")), 3);
    // The old bills are not overwritten but gone, and the calculated ones stand under other
    // numbers.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF231 WHERE BlNo IN ('B3525', 'B3527')")), 0);
}

// A blank month box starts on the current month when stepped or typed into,
// and typed digits make the month.
TEST_P(ReportInputTest, MonthBoxesStartOnTheCurrentMonthAndTakeTypedDigits)
{
    auto form = make<TTAF220_InputForm>();
    QDateEdit* begin = form->BeginDateTime;
    ASSERT_FALSE(MonthOf(begin).isValid());
    // Taken from BusinessClock and not from QDate::currentDate(), so the box has to agree with the
    // program's own clock.
    const QDate today = BusinessClock::currentDate();
    // Stepping a blank box up gives the current month, not the one after it, and the date is set
    // to the first day.
    begin->stepBy(1);
    EXPECT_EQ(MonthOf(begin), QDate(today.year(), today.month(), 1));
    // Blanked again, so the typing starts from an empty box and not from the month just stepped
    // to.
    SetMonth(begin, QDate());
    begin->setFocus();
    // Six digits without a separator: the first four make the year 2026, the last two the month
    // 03.
    QTest::keyClicks(begin, QStringLiteral("202603"));
    EXPECT_EQ(MonthOf(begin), QDate(2026, 3, 1)) << begin->text().toStdString();
    // A month already shown takes typing too.
    begin->setSelectedSection(QDateTimeEdit::YearSection);
    QTest::keyClicks(begin, QStringLiteral("2025"));
    EXPECT_EQ(MonthOf(begin), QDate(2025, 3, 1)) << begin->text().toStdString();
}

TEST_P(ReportInputTest, Screenshots)
{
    auto form = make<TTAF220_InputForm>(1100, 600);
    form->OpenReport(QStringLiteral("N1"));
    form->SetView({1, {"3525", "3526"}, QDate(2026, 2, 1), QDate(2026, 2, 1), false});
    form->Refresh();
    // Only checks that a picture was saved; its content is not compared with anything.
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("budget-figures-window")).isEmpty());
}

} // namespace

ORVIA_BOTH_BACKENDS(ReportInputTest);
