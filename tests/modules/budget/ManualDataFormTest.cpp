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
#include <QComboBox>

using namespace orvia;
using namespace orvia::modules::budget;
using namespace orvia::testing;

namespace {

class ManualDataFormTest : public BudgetTest {
protected:
    void SetUp() override
    {
        BudgetTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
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
    form->OnSaved = [&saved](const QString& com, const QDate& month) { saved << com + u' ' + month.toString(Qt::ISODate); };
    bool asked = false;
    form->askCompanyMonth = [&asked](const QString&, const QDate&) {
        asked = true;
        return std::optional<std::pair<QString, QDate>>();
    };
    form->OpenForEntry(QStringLiteral("N1"), QString(), QDate());
    EXPECT_TRUE(asked) << "no company: asked first";
    EXPECT_NE(form->GetFormState(), FormStates::Append) << "a cancelled question opens nothing";

    form->OpenForEntry(QStringLiteral("N1"), QStringLiteral("'3525'"), QDate(2026, 3, 15));
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_EQ(form->datasetResult.RecordCount(), 1) << "the list holds the report's bills only";
    EXPECT_FALSE(form->MasterControl(QStringLiteral("ComNo"))->isEnabled());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString(), QStringLiteral("3525"));

    // A sum row takes no typing; an entry row does, and its post recalculates the sum.
    const QString value = TTAF231Rule::ValueField(QStringLiteral("COL1"));
    const auto typable = [&form, &value] {
        TDataSetGridModel* model = form->Grid->gridModel();
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->column(c)->FieldName() == value) return bool(model->flags(model->index(model->currentModelRow(), c)) & Qt::ItemIsEditable);
        return false;
    };
    cell(form->dsDetail, "RN1", "COL1");
    EXPECT_FALSE(typable()) << "a sum row's cell";
    TField& office = cell(form->dsDetail, "RN2", "COL1");
    EXPECT_TRUE(typable()) << "an entry cell";
    form->dsDetail.Edit();
    office.SetValue(Variant(7.0));
    form->dsDetail.Post();
    TField& travel = cell(form->dsDetail, "RN3", "COL1");
    form->dsDetail.Edit();
    travel.SetValue(Variant(5.0));
    form->dsDetail.Post();
    EXPECT_EQ(cell(form->dsDetail, "RN1", "COL1").AsFloat(), 12.0);

    // "隐藏非录入项": only the rows with entry cells.
    form->UnVisibleCheckBox->setChecked(true);
    form->ApplyUnVisible();
    EXPECT_EQ(form->dsDetail.RecordCount(), 2);
    form->UnVisibleCheckBox->setChecked(false);
    form->ApplyUnVisible();
    EXPECT_EQ(form->dsDetail.RecordCount(), 3);

    EXPECT_EQ(post(*form), QString());
    const QString bill = text(QStringLiteral("SELECT BlNo FROM TAF231 WHERE ReportNo = 'N1' AND ComNo = '3525'"));
    ASSERT_FALSE(bill.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT Sum FROM TAF232 WHERE BlNo = '%1' AND ReportProjNo = 'RN1' AND ReportColumnNo = 'COL1'").arg(bill)), 12);
    EXPECT_EQ(saved, (QStringList{"3525 2026-03-01"}));

    // The same company and month again open that bill.
    auto again = make<TTAF231Form>();
    again->OpenForEntry(QStringLiteral("N1"), QStringLiteral("3525"), QDate(2026, 3, 1));
    ASSERT_EQ(again->GetFormState(), FormStates::Edit);
    EXPECT_EQ(again->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed(), bill);
    EXPECT_EQ(cell(again->dsDetail, "RN2", "COL1").AsFloat(), 7.0);
}

TEST_P(ManualDataFormTest, WithoutAReportNothingIsAppended)
{
    RecordingMessagePresenter answers;
    ScopedMessagePresenter presenter(&answers);
    auto form = make<TTAF231Form>();
    form->Action(QStringLiteral("actAppend"))->Execute();
    EXPECT_NE(form->GetFormState(), FormStates::Append);
    ASSERT_FALSE(answers.requests.isEmpty());
    EXPECT_EQ(answers.requests.last().text, QStringLiteral("请先设置全面预算统计表的结构。"));
}

TEST_P(ManualDataFormTest, Screenshots)
{
    auto form = make<TTAF231Form>(1000, 640);
    form->OpenForEntry(QStringLiteral("N1"), QStringLiteral("3525"), QDate(2026, 3, 1));
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    form->dsDetail.First();
    form->dsDetail.Next();
    form->dsDetail.Edit();
    form->dsDetail.FieldByName(TTAF231Rule::ValueField(QStringLiteral("COL1"))).SetValue(Variant(7.0));
    form->dsDetail.Post();
    QWidget* shown = form->InputDialog() && form->InputDialog()->isVisible() ? static_cast<QWidget*>(form->InputDialog()) : form.get();
    EXPECT_FALSE(saveScreenshot(shown, QStringLiteral("budget-manual-figures-entry")).isEmpty());
    form->Cancel(false);
}

TEST_P(ManualDataFormTest, TheReportsCompaniesAreChosenAndOffered)
{
    auto form = make<TTAF231Form>();
    form->SetReport(QStringLiteral("N1"));
    EXPECT_EQ(form->QQComNo->count(), 1 + count(QStringLiteral("SELECT COUNT(*) FROM TAF233 R INNER JOIN TAF022 C ON C.ComNo = R.ComNo WHERE R.ReportNo = 'N1'")));
    auto& chooser = TTAF231Rule::UnitChooser();
    const auto kept = chooser;
    chooser = [](TReportUnitsChoice& choice) {
        choice.Chosen = {QStringLiteral("3525")};
        EXPECT_TRUE(choice.Caption.contains(QStringLiteral("费用预算")));
        return true;
    };
    form->SetReportDeptExecute();
    chooser = kept;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF233 WHERE ReportNo = 'N1'")), 1);
    ASSERT_EQ(form->QQComNo->count(), 2);
    EXPECT_EQ(form->QQComNo->itemData(1).toString(), QStringLiteral("3525"));
}

} // namespace

ORVIA_BOTH_BACKENDS(ManualDataFormTest);
