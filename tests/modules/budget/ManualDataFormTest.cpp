// The manual figures of a report offscreen: a company and month opened for
// entry (a new bill locked to them, or the existing one), the entry cells
// the only ones that take typing, a posted row recalculating the formula
// cells, and the save's figures and notice.
#include "tests/modules/budget/BudgetFixture.h"

#include "modules/reports/budget/entry/TTAF231Form.h"
#include "modules/reports/manual/TTAF231Rule.h"

#include "framework/forms/TvqInputUIControl.h"
#include "platform/core/DateTime.h"
#include "platform/db/Field.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QToolBar>

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"

using namespace orvia;
using namespace orvia::modules::budget;
using namespace orvia::testing;

namespace {

// Drives the entry form through its own calls and datasets, then compares the grid with what the
// tables hold. A figure takes a fixed path: cell() puts the cursor on the item's row, Edit() opens
// it, the field is set, and Post() on dsDetail makes the form recalculate the formula cells. Only
// the save by post() brings the figures into TAF232; until then they live in the grid. The cursor
// and filter of dsDetail are shared by every helper, so a lookup also moves what the next step
// acts on.
class ManualDataFormTest : public BudgetTest {
protected:
    void SetUp() override
    {
        BudgetTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The report becomes a sum row RN1 over two entry rows, RN2 and the added RN3. The company
        // needs both its own row and the one tying it to N1. The texts hold Chinese names, hence
        // fromUtf8 below.
        for (const char* statement : {
                 "INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('3525', 'C3525', '分公司', 1)",
                 "INSERT INTO TAF233 (ReportNo, ComNo) VALUES ('N1', '3525')",
                 "UPDATE TAF221 SET ProjExpressions = 'SUM[RN1]' WHERE ReportProjNo = 'RN1'",
                 "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, NamePath, Level, ListSn) VALUES ('N1', 'RN3', '差旅费', 'RN1', '/RN1/RN3/', '/合计/差旅费/', 2, 2)",
                 "INSERT INTO TAF222 (ReportProjNo, ReportColumnNo, Expressions, ExpressionsMark) VALUES ('RN3', 'COL1', 'DNP16', 3)",
             })
            direct(QString::fromUtf8(statement));
        numberAbove({"TAF231"});
    }
    // Looks the item up from the first row and leaves the cursor there; several callers want only
    // that move. If no visible row matches, the loop runs to the end and a field is returned all
    // the same, so the row must be known to exist and not be filtered out.
    static TField& cell(TDataSet& grid, const char* item, const char* column)
    {
        for (grid.First(); !grid.Eof(); grid.Next())
            if (grid.FieldByName(QStringLiteral("ProjectNo")).AsString().trimmed() == QLatin1String(item)) break;
        return grid.FieldByName(TTAF231Rule::ValueField(QString::fromLatin1(column)));
    }
};

TEST_P(ManualDataFormTest, ACompanyAndMonthOpenANewBillOrTheirOwnAndOnlyEntryCellsTakeTyping)
{
    auto form = make<TTAF231Form>();
    QStringList saved;
    // Each report of a save is collected, so the test can check both how often it came and with
    // which month.
    form->OnSaved = [&saved](const QString& com, const QDate& month) { saved << com + u' ' + month.toString(Qt::ISODate); };
    bool asked = false;
    // Stands in for the question to the user; the empty optional is the answer of someone who
    // cancels.
    form->askCompanyMonth = [&asked](const QString&, const QDate&) {
        asked = true;
        return std::optional<std::pair<QString, QDate>>();
    };
    form->OpenForEntry(QStringLiteral("N1"), QString(), QDate());
    EXPECT_TRUE(asked) << "no company: asked first";
    EXPECT_NE(form->GetFormState(), FormStates::Append) << "a cancelled question opens nothing";

    // The company arrives in quotes and the date lies in mid-month on purpose: the bill must hold
    // plain 3525, and the month is reported later as 2026-03-01.
    form->OpenForEntry(QStringLiteral("N1"), QStringLiteral("'3525'"), QDate(2026, 3, 15));
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_EQ(form->datasetResult.RecordCount(), 1) << "the list holds the report's bills only";
    // Company and month were settled by the opening call, so the bill must not let the company be
    // changed.
    EXPECT_FALSE(form->MasterControl(QStringLiteral("ComNo"))->isEnabled());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString(), QStringLiteral("3525"));

    // A sum row takes no typing; an entry row does, and its post recalculates the sum.
    const QString value = TTAF231Rule::ValueField(QStringLiteral("COL1"));
    // Finds the grid column bound to COL1 and asks the model whether its cell in the current row
    // is editable. The answer depends on where cell() last left the cursor; a column missing from
    // the grid counts as not editable.
    const auto typable = [&form, &value] {
        TDataSetGridModel* model = form->Grid->gridModel();
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->column(c)->FieldName() == value) return bool(model->flags(model->index(model->currentModelRow(), c)) & Qt::ItemIsEditable);
        return false;
    };
    cell(form->dsDetail, "RN1", "COL1");
    EXPECT_FALSE(typable()) << "a sum row's cell";
    // The row is looked up before Edit(), because the lookup walks through the grid and must not
    // happen while a row is being edited.
    TField& office = cell(form->dsDetail, "RN2", "COL1");
    EXPECT_TRUE(typable()) << "an entry cell";
    form->dsDetail.Edit();
    office.SetValue(Variant(7.0));
    form->dsDetail.Post();
    TField& travel = cell(form->dsDetail, "RN3", "COL1");
    form->dsDetail.Edit();
    travel.SetValue(Variant(5.0));
    form->dsDetail.Post();
    // RN1 holds SUM[RN1], the sum of its sub-items: 7 + 5 = 12, without anyone typing in that row.
    EXPECT_EQ(cell(form->dsDetail, "RN1", "COL1").AsFloat(), 12.0);

    // "隐藏非录入项": only the rows with entry cells.
    form->UnVisibleCheckBox->setChecked(true);
    form->ApplyUnVisible();
    // RN2 and RN3 remain; the sum row RN1 is hidden.
    EXPECT_EQ(form->dsDetail.RecordCount(), 2);
    form->UnVisibleCheckBox->setChecked(false);
    form->ApplyUnVisible();
    EXPECT_EQ(form->dsDetail.RecordCount(), 3);

    EXPECT_EQ(post(*form), QString());
    const QString bill = text(QStringLiteral("SELECT BlNo FROM TAF231 WHERE ReportNo = 'N1' AND ComNo = '3525'"));
    ASSERT_FALSE(bill.isEmpty());
    // The calculated figure is stored like a typed one, so the sum can be read from the table
    // without calculating again.
    EXPECT_EQ(count(QStringLiteral("SELECT Sum FROM TAF232 WHERE BlNo = '%1' AND ReportProjNo = 'RN1' AND ReportColumnNo = 'COL1'").arg(bill)), 12);
    // Exactly one entry: the cancelled opening reported nothing, and the 15th was turned into the
    // first of the month.
    EXPECT_EQ(saved, (QStringList{"3525 2026-03-01"}));

    // The same company and month again open that bill.
    auto again = make<TTAF231Form>();
    again->OpenForEntry(QStringLiteral("N1"), QStringLiteral("3525"), QDate(2026, 3, 1));
    // Edit instead of Append is the point: a second opening must not create another bill for the
    // same company and month.
    ASSERT_EQ(again->GetFormState(), FormStates::Edit);
    EXPECT_EQ(again->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), bill);
    EXPECT_EQ(cell(again->dsDetail, "RN2", "COL1").AsFloat(), 7.0);
}

// A typed figure reaches the formula cells that read it, one formula through
// another, also in rows "隐藏非录入项" hides; the bill saved with the rows
// hidden keeps every row's figure.
TEST_P(ManualDataFormTest, ATypedFigureReachesEveryCellThatReadsItAndHiddenRowsAreSavedToo)
{
    // Builds a chain across rows: RN2 and RN3 feed the sum RN1, RN3526 doubles that, and RN3527
    // adds one to the result. A change at the bottom has to pass through three formulas.
    for (const char* statement : {
             "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, NamePath, Level, ListSn) VALUES ('N1', 'RN3526', '加倍', '', '/RN3526/', '/加倍/', 1, 3)",
             "INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, NamePath, Level, ListSn) VALUES ('N1', 'RN3527', '加一', '', '/RN3527/', '/加一/', 1, 4)",
             "INSERT INTO TAF222 (ReportProjNo, ReportColumnNo, Expressions, ExpressionsMark) VALUES ('RN3526', 'COL1', 'CELL[RN1|COL1]*2', 0)",
             "INSERT INTO TAF222 (ReportProjNo, ReportColumnNo, Expressions, ExpressionsMark) VALUES ('RN3527', 'COL1', 'CELL[RN3526|COL1]+1', 0)",
             "DELETE FROM TAF350 WHERE ReportNo = 'N1'",
         })
        direct(QString::fromUtf8(statement));
    auto form = make<TTAF231Form>();
    form->OpenForEntry(QStringLiteral("N1"), QStringLiteral("3525"), QDate(2026, 4, 1));
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    // With no figures typed the chain gives 0 * 2 + 1 = 1, so a 1 shows that the formulas ran
    // before any post.
    EXPECT_EQ(cell(form->dsDetail, "RN3527", "COL1").AsFloat(), 1.0) << "a new bill's grid is calculated at once";
    form->UnVisibleCheckBox->setChecked(true);
    form->ApplyUnVisible();
    ASSERT_EQ(form->dsDetail.RecordCount(), 2) << "the formula rows are hidden";
    // One typed figure with the results expected after it: the sum in RN1, its double in RN3526
    // and that plus one in RN3527. The steps build on each other: 4 gives 4, 8, 9; adding 6 in RN3
    // gives 10, 20, 21; emptying RN2 leaves 6, 12, 13; and 1.5 there gives 7.5, 15, 16.
    struct Typed {
        const char* item;
        double value;
        double sum, doubled, plusOne;
    };
    // Typed in turn, a figure changed back, and one emptied.
    for (const Typed& t : {Typed{"RN2", 4, 4, 8, 9}, Typed{"RN3", 6, 10, 20, 21}, Typed{"RN2", 0, 6, 12, 13}, Typed{"RN2", 1.5, 7.5, 15, 16}}) {
        SCOPED_TRACE(QStringLiteral("%1 = %2").arg(QLatin1String(t.item)).arg(t.value).toStdString());
        TField& typed = cell(form->dsDetail, t.item, "COL1");
        form->dsDetail.Edit();
        // A 0 in the table of steps stands for emptying the cell, so Null is written and must
        // count as nothing in the sum.
        typed.SetValue(t.value == 0 ? Variant::null() : Variant(t.value));
        form->dsDetail.Post();
        // Recalculating visits other rows, hidden ones included, so the cursor has to be brought
        // back; otherwise the next figure would land in the wrong row.
        EXPECT_EQ(form->dsDetail.FieldByName(QStringLiteral("ProjectNo")).AsString().trimmed(), QLatin1String(t.item)) << "the grid stays on the row typed";
        // The formula rows are filtered out, and cell() finds only rows that pass the filter, so
        // it is lifted for the checks.
        form->dsDetail.SetFiltered(false);
        EXPECT_EQ(cell(form->dsDetail, "RN1", "COL1").AsFloat(), t.sum);
        EXPECT_EQ(cell(form->dsDetail, "RN3526", "COL1").AsFloat(), t.doubled);
        EXPECT_EQ(cell(form->dsDetail, "RN3527", "COL1").AsFloat(), t.plusOne);
        form->dsDetail.SetFiltered(true);
        ASSERT_EQ(form->dsDetail.RecordCount(), 2);
        // The checks left the cursor away from the row typed; this puts it back with the filter on
        // again.
        cell(form->dsDetail, t.item, "COL1");
    }
    // "清空" empties the entry cells and recalculates.
    form->ClearEntryCells();
    form->dsDetail.SetFiltered(false);
    // With both entry cells empty the chain falls back to 0 * 2 + 1 = 1.
    EXPECT_EQ(cell(form->dsDetail, "RN3527", "COL1").AsFloat(), 1.0);
    form->dsDetail.SetFiltered(true);
    TField& office = cell(form->dsDetail, "RN2", "COL1");
    form->dsDetail.Edit();
    office.SetValue(Variant(2.0));
    form->dsDetail.Post();

    // The filter is still on at this point, so a save that walked only the visible rows would lose
    // the formula rows.
    EXPECT_EQ(post(*form), QString());
    const QString bill = text(QStringLiteral("SELECT BlNo FROM TAF231 WHERE ReportNo = 'N1' AND ComNo = '3525'"));
    // Only RN2 has a figure, 2, so the sum is 2, its double 4 and the last row 5.
    for (const auto& [item, sum] : {std::pair{"RN1", 2}, {"RN2", 2}, {"RN3526", 4}, {"RN3527", 5}})
        EXPECT_EQ(count(QStringLiteral("SELECT Sum FROM TAF232 WHERE BlNo = '%1' AND ReportProjNo = '%2' AND ReportColumnNo = 'COL1'").arg(bill, QLatin1String(item))), sum)
            << item;
}

TEST_P(ManualDataFormTest, WithoutAReportNothingIsAppended)
{
    RecordingMessagePresenter answers;
    // The recorder is declared first and so outlives the scope that refers to it. It takes the
    // message the form would otherwise show to a user.
    ScopedMessagePresenter presenter(&answers);
    auto form = make<TTAF231Form>();
    // No report was set and no opening call made, so the append has nothing to work on.
    form->Action(QStringLiteral("actAppend"))->Execute();
    EXPECT_NE(form->GetFormState(), FormStates::Append);
    // Stops here when no message came, because last() must not be called on an empty list.
    ASSERT_FALSE(answers.requests.isEmpty());
    EXPECT_EQ(answers.requests.last().text, QStringLiteral("请先设置全面预算统计表的结构。"));
}

// The entry grid shows the bill the list rests on; "修改" and "取消" leave it
// as stored, and the next bill chosen shows its own figures.
TEST_P(ManualDataFormTest, TheGridFollowsTheChosenBillAndCancelRestoresIt)
{
    auto form = make<TTAF231Form>();
    // Two bills of one company with different figures, 7 for March and 3 for April, so that a grid
    // left on the wrong bill shows at once.
    for (const auto& [month, figure] : {std::pair{3, 7.0}, std::pair{4, 3.0}}) {
        form->OpenForEntry(QStringLiteral("N1"), QStringLiteral("3525"), QDate(2026, month, 1));
        ASSERT_EQ(form->GetFormState(), FormStates::Append);
        TField& office = cell(form->dsDetail, "RN2", "COL1");
        form->dsDetail.Edit();
        office.SetValue(Variant(figure));
        form->dsDetail.Post();
        ASSERT_EQ(post(*form), QString());
    }
    TDBGrid* list = form->ResultGrid();
    ASSERT_TRUE(list);
    // Goes through the list until the master record shows the wanted month, so the test does not
    // depend on the order of the bills. It returns false when no row fits.
    const auto choose = [&](int month) {
        for (int row = 0; row < form->datasetResult.RecordCount(); ++row) {
            list->selectRow(row);
            list->setCurrentIndex(list->model()->index(row, 1));
            // Lets queued events run before the master record is read, in case the form reacts to
            // the selection through them.
            QCoreApplication::processEvents();
            if (form->datasetMaster.FieldByName(QStringLiteral("YearMonth")).AsDateTime().toQDateTime().date().month() == month) return true;
        }
        return false;
    };
    // A closed grid gives -1, which is none of the figures typed here, so it cannot pass for a
    // bill's figure.
    const auto shown = [&] { return form->dsDetail.Active() ? cell(form->dsDetail, "RN2", "COL1").AsFloat() : -1.0; };
    ASSERT_TRUE(choose(3));
    EXPECT_EQ(shown(), 7.0);
    ASSERT_TRUE(choose(4));
    EXPECT_EQ(shown(), 3.0);
    // March is chosen again after April, so the edit starts on a bill that was loaded by a change
    // of selection.
    ASSERT_TRUE(choose(3));
    form->Action(QStringLiteral("actEdit"))->Execute();
    ASSERT_EQ(form->GetFormState(), FormStates::Edit);
    TField& office = cell(form->dsDetail, "RN2", "COL1");
    form->dsDetail.Edit();
    office.SetValue(Variant(99.0));
    // This post ends the edit of the grid row only; the bill itself is not saved, so the cancel
    // can still drop the 99.
    form->dsDetail.Post();
    form->Cancel(false);
    EXPECT_EQ(shown(), 7.0) << "取消 shows the bill as stored";
    ASSERT_TRUE(choose(4));
    EXPECT_EQ(shown(), 3.0) << "the next bill shows its own figures";
    // The grid showing 7 again is not enough, so the table is searched as well for a 99 that might
    // have slipped through.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF232 WHERE Sum = 99")), 0);
}

TEST_P(ManualDataFormTest, Screenshots)
{
    auto form = make<TTAF231Form>(1000, 640);
    form->OpenForEntry(QStringLiteral("N1"), QStringLiteral("3525"), QDate(2026, 3, 1));
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    form->dsDetail.First();
    // The row is taken by position, one past the first, not looked up by item.
    form->dsDetail.Next();
    form->dsDetail.Edit();
    form->dsDetail.FieldByName(TTAF231Rule::ValueField(QStringLiteral("COL1"))).SetValue(Variant(7.0));
    form->dsDetail.Post();
    // Entry may take place in a dialog of its own. The visible one is captured, and the form
    // itself when there is none.
    QWidget* shown = form->InputDialog() && form->InputDialog()->isVisible() ? static_cast<QWidget*>(form->InputDialog()) : form.get();
    EXPECT_FALSE(saveScreenshot(shown, QStringLiteral("budget-manual-figures-entry")).isEmpty());
    // Leaves the append state without saving before the form is destroyed.
    form->Cancel(false);
}

TEST_P(ManualDataFormTest, TheReportsCompaniesAreChosenAndOffered)
{
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('3526', 'C3526', '子公司', 1)"));
    direct(QStringLiteral("INSERT INTO TAF233 (ReportNo, ComNo) VALUES ('N1', '3526')"));
    auto form = make<TTAF231Form>();
    // The bill's company offers the report's companies only, none for a report without any.
    const auto offered = [&form] {
        QStringList keys;
        form->ComNo->EnsureItems();
        for (const QString& item : form->ComNo->Items()) keys << item.section(u'\t', 1).trimmed();
        keys.sort();
        return keys;
    };
    // N3 has no companies, so its empty list followed by the two of N1 shows that the offer is
    // built anew for each report.
    form->SetReport(QStringLiteral("N3"));
    EXPECT_EQ(offered(), QStringList());
    form->SetReport(QStringLiteral("N1"));
    // The query field has one entry ahead of the companies, hence the 1. The join counts only
    // companies that have their own row in TAF022.
    EXPECT_EQ(form->QQComNo->count(), 1 + count(QStringLiteral("SELECT COUNT(*) FROM TAF233 R INNER JOIN TAF022 C ON C.ComNo = R.ComNo WHERE R.ReportNo = 'N1'")));
    EXPECT_EQ(offered(), (QStringList{"3525", "3526"}));
    // The chooser is reached by reference and shared beyond this test, so a copy is kept to put
    // back afterwards.
    auto& chooser = TTAF231Rule::UnitChooser();
    const auto kept = chooser;
    chooser = [](TReportUnitsChoice& choice) {
        choice.Chosen = {QStringLiteral("3525")};
        // EXPECT, not ASSERT: a failing ASSERT does a plain return, which does not compile in a
        // lambda that returns a bool.
        EXPECT_TRUE(choice.Caption.contains(QStringLiteral("费用预算")));
        return true;
    };
    // The company field's new-item button chooses the report's companies.
    ASSERT_TRUE(form->ComNo->OnNewButtonClick);
    form->ComNo->OnNewButtonClick();
    chooser = kept;
    // The choice replaces the report's companies and does not add to them: of 3525 and 3526 only
    // the chosen one keeps its row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF233 WHERE ReportNo = 'N1'")), 1);
    // The leading entry and 3525. The count is asserted because the next line reads index 1.
    ASSERT_EQ(form->QQComNo->count(), 2);
    EXPECT_EQ(form->QQComNo->itemData(1).toString(), QStringLiteral("3525"));
    // The bill's own field has to follow the new choice as well as the query field, without the
    // report being set again.
    EXPECT_EQ(offered(), QStringList{"3525"});

    // Shown embedded, the form has no tool bar.
    form->ShowEmbedded();
    EXPECT_TRUE(form->ToolBar()->isHidden());
}

} // namespace

ORVIA_BOTH_BACKENDS(ManualDataFormTest);
