// The opening-date forms of the companies: a date is set, changed and
// cancelled by a save of that column alone, refused on the form and again by
// the server inside the save while the area is closed or holds business
// data; cancelling the business date takes the cost settings along; the tax
// rate stays below 1.
#include "tests/modules/organisation/OrganisationFixture.h"

#include "modules/organisation/companies/TTAF022Rule.h"
#include "modules/organisation/companies/TTAF022_1Form.h"
#include "modules/organisation/companies/TTAF022_2Form.h"
#include "modules/organisation/companies/TTAF022_8Form.h"
#include "modules/organisation/companies/TTAF022_AllForm.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "platform/ui/Edits.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"

using namespace orvia;
using namespace orvia::modules::organisation;
using namespace orvia::testing;

namespace {

// Fixture for the opening-date forms over companies 01 and 02, inserted without dates. open()
// drives a form as a user would, while date() reads the table itself, so an assertion sees what
// was stored and not what the form's dataset still holds.
class OpeningDatesTest : public OrganisationTest {
protected:
    void SetUp() override
    {
        OrganisationTest::SetUp();
        // The base SetUp can skip or fail, which ends only that function; without this check the
        // inserts would run on a fixture that was not set up.
        if (IsSkipped() || HasFatalFailure()) return;
        addTwoCompanies();
    }
    // Tries to set the date of one company through the form. An empty result means saved, anything
    // else is the refusal: a box shown on the way into editing, or what post() reports. The form
    // must have a single date column, which Member() names, so the business and the funds form
    // share this helper.
    QString open(TOpeningDateForm& form, const char* comNo, const DateTime& date)
    {
        boxes.requests.clear();
        // EXPECT and not ASSERT, because a fatal assertion can stand only in a function that
        // returns void.
        EXPECT_TRUE(form.datasetResult.Locate(QStringLiteral("ComNo"), Variant(QString::fromLatin1(comNo))));
        form.Action(QStringLiteral("actEdit"))->Execute();
        // The edit itself can be refused. A refusal without a box still gives "(not opened)", so
        // it cannot be mistaken for the empty text of a success.
        if (form.GetFormState() != FormStates::Edit)
            return boxes.requests.isEmpty() ? QStringLiteral("(not opened)") : boxes.requests.first().text;
        type(form, form.Member().column, Variant(date));
        return post(form);
    }
    QString date(const char* column, const char* comNo)
    {
        // Ten characters keep the day and cut the time, so "2026-01-01 00:00:00" compares as
        // "2026-01-01". An unset date comes back empty, which the tests compare with QString().
        return text(QStringLiteral("SELECT %1 FROM TAF022 WHERE ComNo = '%2'").arg(QLatin1String(column), QLatin1String(comNo))).left(10);
    }
};

TEST_P(OpeningDatesTest, TheBusinessDateIsSetAndCancelledUnlessTheAreaIsClosedOrHoldsBusinessData)
{
    auto form = make<TTAF022_1Form>();
    // The base case, with neither a closed month nor business data. The date stored here is the
    // one the refused changes further down must leave in place.
    EXPECT_EQ(open(*form, "01", DateTime::fromDate(2026, 1, 1)), QString());
    EXPECT_EQ(date("StartAccountDt", "01"), QStringLiteral("2026-01-01"));

    // Closed for a month: refused on the form.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState, OperationCheckoutDt, "
                          "OperationCheckoutEmpNo) VALUES ('02', 2026, 1, 1, '2026-02-01', '0001')"));
    // The same date was just accepted for 01, so the closed month is what makes the difference.
    EXPECT_EQ(open(*form, "02", DateTime::fromDate(2026, 1, 1)), QStringLiteral("该公司已经结账，不能修改开账日期。"));
    EXPECT_EQ(date("StartAccountDt", "02"), QString());

    // Business data: the form refuses, and the server refuses inside the save even when the form is passed by.
    direct(QStringLiteral("INSERT INTO TBC013 (BlNo, ComNo) VALUES ('R1', '01')"));
    EXPECT_EQ(open(*form, "01", DateTime::fromDate(2026, 2, 1)), QStringLiteral("该公司已存在业务数据，不能修改开账日期。"));
    TADODataSet row;
    row.SetConnection(&dm->DBConn);
    // With the batch lock Post leaves the new date pending in this dataset; it is the rule's save
    // that has to bring it to the server, and there it is refused.
    row.SetLockType(ltBatchOptimistic);
    row.SetCommandText(QStringLiteral("SELECT * FROM TAF022 WHERE ComNo = '01'"));
    row.Open();
    row.Edit();
    row.FieldByName(QStringLiteral("StartAccountDt")).SetValue(Variant(DateTime::fromDate(2026, 3, 1)));
    row.Post();
    // Built from the same member description as the TAF022_1 form but on the test's own row, so
    // the form's check has no part in the result.
    TTAF022Rule forced(dm->DBConn, TOpeningDateForm::Describe(*FindOpeningDateMember(u"TAF022_1")), &row, nullptr);
    EXPECT_THROW(forced.SaveColumns(QStringLiteral("StartAccountDt")), std::exception);
    EXPECT_EQ(date("StartAccountDt", "01"), QStringLiteral("2026-01-01"));

    // Without the business data the cancel clears the date and the cost settings in one save.
    direct(QStringLiteral("DELETE FROM TBC013"));
    direct(QStringLiteral("INSERT INTO TBC047 (ID, ComNo, CostCalcMeans) VALUES (1, '01', 'YJQ')"));
    // The rows were changed behind the form, so it loads again before the company is looked up.
    form->Refresh();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ComNo"), Variant(QStringLiteral("01"))));
    // The same cancel runs twice, first declined and then confirmed. The first run shows that the
    // date stays until the question is answered with IDOK.
    boxes.answers = {IDCANCEL};
    form->CancelOpening();
    EXPECT_EQ(date("StartAccountDt", "01"), QStringLiteral("2026-01-01")) << "declined";
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ComNo"), Variant(QStringLiteral("01"))));
    boxes.answers = {IDOK};
    boxes.requests.clear();
    form->CancelOpening();
    EXPECT_EQ(date("StartAccountDt", "01"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC047 WHERE ComNo = '01'")), 0);
    // The name is read back because a save of the whole row could have overwritten other columns.
    EXPECT_EQ(text(QStringLiteral("SELECT ComNm FROM TAF022 WHERE ComNo = '01'")), QStringLiteral("总公司")) << "only the date was written";
}

TEST_P(OpeningDatesTest, AFundsDateIsSetOverBusinessDataButNotCancelledAndTheTaxRateStaysBelowOne)
{
    // Stored before the date is set: the funds date can be entered over existing business data,
    // while the business date in the test above could not be changed over it.
    direct(QStringLiteral("INSERT INTO TCB001 (GathBN, ComNo) VALUES ('S1', '02')"));
    auto funds = make<TTAF022_2Form>();
    EXPECT_EQ(open(*funds, "02", DateTime::fromDate(2026, 1, 1)), QString());
    // Puts 02 back as the current row, whatever row the save left current, because CancelOpening()
    // takes no company.
    ASSERT_TRUE(funds->datasetResult.Locate(QStringLiteral("ComNo"), Variant(QStringLiteral("02"))));
    boxes.requests.clear();
    boxes.answers = {IDOK};
    funds->CancelOpening();
    ASSERT_FALSE(boxes.requests.isEmpty());
    // The refusal is the first box, so the check comes before any confirmation; the IDOK prepared
    // above does not get the cancel through.
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("该公司已存在业务数据，不能取消开账。"));
    EXPECT_EQ(date("MoneyStartAccountDt", "02"), QStringLiteral("2026-01-01"));

    auto rates = make<TTAF022_8Form>();
    // One full edit of company 01's tax rate, returning the text of the refusal or an empty text.
    // The limit is exclusive: 1.0 is refused, 0.99 is saved.
    const auto rate = [&](double value) {
        boxes.requests.clear();
        EXPECT_TRUE(rates->datasetResult.Locate(QStringLiteral("ComNo"), Variant(QStringLiteral("01"))));
        rates->Action(QStringLiteral("actEdit"))->Execute();
        type(*rates, "Taxrate", Variant(value));
        return post(*rates);
    };
    EXPECT_EQ(rate(1.0), QStringLiteral("公司税率必须小于 1.00 ！"));
    EXPECT_EQ(rate(0.99), QString());
    // Four characters are compared, so a backend that returns trailing decimals, such as 0.9900,
    // passes as well.
    EXPECT_EQ(text(QStringLiteral("SELECT Taxrate FROM TAF022 WHERE ComNo = '01'")).left(4), QStringLiteral("0.99"));
}


// The central form over companies 01 and 02: an area's date set alone, a
// batch that names the areas ticked, refused where closed, and checked again
// by the server inside the save.
TEST_P(OpeningDatesTest, TheCentralFormSetsOneAreaOrABatchOfAreasThroughTheCompanysSave)
{
    // The current accounts in use beside the business; no bank bills: no funds.
    direct(QStringLiteral("DELETE FROM TAS030 WHERE BlKindNo = 'TCC010_1'"));
    // The row is deleted first, so the insert works whether or not the seed already has that kind.
    // Object 9901 ties it to the system row added next.
    direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo, StopUseState) VALUES ('TCC010_1', '往来期初', 9901, 1)"));
    // MIN picks a single SysNo even if the view lists TAF068 under several, so exactly one row is
    // added for the object.
    direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) SELECT 9901, MIN(SysNo), 99 FROM VAS030_01 WHERE BlKindNo = 'TAF068'"));
    // Made after the inserts, since the areas it offers depend on them.
    auto form = make<TTAF022_AllForm>();
    QStringList offered;
    // The indexes used from here on: 3 is the business date (StartAccountDt), 4 the current
    // accounts (CAStartAccountDt), 1 the funds and 7 the payroll.
    for (const TOpeningArea* a : form->AvailableAreas()) offered << QString::number(a->index);
    EXPECT_TRUE(offered.contains(QStringLiteral("3")) && offered.contains(QStringLiteral("4"))) << offered.join(u',').toStdString();
    EXPECT_FALSE(offered.contains(QStringLiteral("1"))) << "no bank bills";
    EXPECT_FALSE(offered.contains(QStringLiteral("7"))) << "payroll is never offered";
    EXPECT_FALSE(form->Action(QStringLiteral("ActStart1"))->isVisible());
    const TColumn* funds = form->ResultGrid()->Columns().FindColumnByField(QStringLiteral("MoneyStartAccountDt"));
    // A missing column and a hidden one both count as not shown.
    EXPECT_TRUE(!funds || !funds->Visible()) << "no funds column";
    EXPECT_TRUE(form->ResultGrid()->Columns().FindColumnByField(QStringLiteral("StartAccountDt"))->Visible());

    // SetOpening(), PrepareBatch() and the other calls below name no company and act on the
    // current row, so at() comes before them.
    const auto at = [&](const char* com) { return form->datasetResult.Locate(QStringLiteral("ComNo"), Variant(QString::fromLatin1(com))); };
    // Takes the last box, because earlier messages may still be in the list.
    const auto shown = [&] { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; };
    ASSERT_TRUE(at("01"));
    EXPECT_TRUE(form->SetOpening(3, Variant(DateTime::fromDate(2026, 1, 1))));
    EXPECT_EQ(date("StartAccountDt", "01"), QStringLiteral("2026-01-01"));
    EXPECT_EQ(text(QStringLiteral("SELECT ComNm FROM TAF022 WHERE ComNo = '01'")), QStringLiteral("总公司"));

    // Company 02 closed: no business date, alone or in the batch; its current accounts take one.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, OperationCheckoutState, OperationCheckoutDt, "
                          "OperationCheckoutEmpNo) VALUES ('02', 2026, 1, 1, '2026-02-01', '0001')"));
    ASSERT_TRUE(at("02"));
    boxes.requests.clear();
    EXPECT_FALSE(form->SetOpening(3, Variant(DateTime::fromDate(2026, 1, 1))));
    EXPECT_EQ(shown(), QStringLiteral("该公司已经结账，不能修改开账日期。"));
    // The argument chooses the batch: false prepares setting dates, true cancelling them.
    // Preparing also decides which boxes can be ticked for the current company.
    ASSERT_TRUE(form->PrepareBatch(false));
    EXPECT_FALSE(form->BatchBoxes[3]->isEnabled());
    ASSERT_TRUE(form->BatchBoxes[4]->isEnabled());
    boxes.requests.clear();
    // BatchWrite() returns its refusal as text and an empty text when saved. The ticks are checked
    // before the date.
    EXPECT_EQ(form->BatchWrite(), QStringLiteral("请勾选开账系统。"));
    form->BatchBoxes[4]->setChecked(true);
    // Emptied by hand, so the check for a missing date does not depend on what the preparation
    // left in the picker.
    form->AllDBDateTimePicker->setValue(Variant());
    EXPECT_EQ(form->BatchWrite(), QStringLiteral("请录入开账日期。"));
    form->AllDBDateTimePicker->setValue(Variant(DateTime::fromDate(2026, 2, 1)));
    EXPECT_EQ(form->BatchWrite(), QString());
    EXPECT_EQ(date("CAStartAccountDt", "02"), QStringLiteral("2026-02-01"));
    EXPECT_EQ(date("StartAccountDt", "02"), QString());

    // Business data of 01: the batch offers the box, the server refuses the save and nothing changes.
    direct(QStringLiteral("INSERT INTO TBC013 (BlNo, ComNo) VALUES ('R1', '01')"));
    ASSERT_TRUE(at("01"));
    ASSERT_TRUE(form->PrepareBatch(false));
    // Company 01 has 2026-01-01 for the business and nothing for the current accounts, so there is
    // no common date to propose.
    EXPECT_TRUE(form->AllDBDateTimePicker->value().isEmpty()) << "the areas' dates differ";
    form->BatchBoxes[3]->setChecked(true);
    form->BatchBoxes[4]->setChecked(true);
    form->AllDBDateTimePicker->setValue(Variant(DateTime::fromDate(2026, 3, 1)));
    boxes.requests.clear();
    // Bill R1 stands against the business area alone, yet both areas are ticked. They share one
    // save, so the current-account date is not written either.
    EXPECT_FALSE(form->BatchWrite().isEmpty());
    EXPECT_EQ(date("StartAccountDt", "01"), QStringLiteral("2026-01-01"));
    EXPECT_EQ(date("CAStartAccountDt", "01"), QString()) << "refused whole";

    // Without them a batch cancel clears the dated areas; an area without a date is not offered.
    direct(QStringLiteral("DELETE FROM TBC013"));
    ASSERT_TRUE(at("01"));
    ASSERT_TRUE(form->PrepareBatch(true));
    EXPECT_TRUE(form->BatchBoxes[3]->isEnabled());
    EXPECT_FALSE(form->BatchBoxes[4]->isEnabled()) << "no current-account date to cancel";
    // Nothing is ticked here, unlike the setting batch, which asks for a tick: a prepared cancel
    // already covers the areas it offers.
    EXPECT_EQ(form->BatchWrite(), QString());
    EXPECT_EQ(date("StartAccountDt", "01"), QString());
    ASSERT_TRUE(at("01"));
    boxes.requests.clear();
    // The batch cancel removed the one date 01 had, so there is nothing left to prepare and the
    // call reports it.
    EXPECT_FALSE(form->PrepareBatch(true));
    EXPECT_EQ(shown(), QStringLiteral("“总公司”所有系统未开账或不允许取消开账！"));
    boxes.requests.clear();
    EXPECT_FALSE(form->CancelOpening(4));
    EXPECT_TRUE(shown().contains(QStringLiteral("总公司 往来系统"))) << shown().toStdString();
    // The tax rate stays below 1; the cost method goes with the company's save.
    ASSERT_TRUE(at("01"));
    boxes.requests.clear();
    EXPECT_FALSE(form->SetTaxRate(Variant(1.0)));
    EXPECT_EQ(shown(), QStringLiteral("公司税率必须小于 1.00 ！"));
    EXPECT_TRUE(form->SetTaxRate(Variant(0.13)));
    EXPECT_EQ(text(QStringLiteral("SELECT Taxrate FROM TAF022 WHERE ComNo = '01'")).left(4), QStringLiteral("0.13"));
    ASSERT_TRUE(at("01"));
    EXPECT_FALSE(form->SetCostMethod(QString(), false, false));
    EXPECT_EQ(shown(), QStringLiteral("请选择成本计算方法！"));
    // Passing true and then false writes the settings row with DepotCalcMark 1, counted below.
    EXPECT_TRUE(form->SetCostMethod(QStringLiteral("YDJQ"), true, false));
    EXPECT_EQ(text(QStringLiteral("SELECT CostCalcMeans FROM TBC047 WHERE ComNo = '01'")), QStringLiteral("YDJQ"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC047 WHERE ComNo = '01' AND DepotCalcMark = 1")), 1);
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("central-opening-form")).isEmpty());
}

// "设置" opens its menu above itself as the pointer comes (higher with both items), and a double click shows
// the company's dates of the areas in use, view only, as "开账设置".
TEST_P(OpeningDatesTest, TheSetMenuOpensAboveItsButtonAndADoubleClickViewsTheAreasDates)
{
    // Written before the form is made, so its result already holds the date the dialog shows at
    // the end.
    direct(QStringLiteral("UPDATE TAF022 SET StartAccountDt = '2026-01-01' WHERE ComNo = '01'"));
    auto form = make<TTAF022_AllForm>();
    ASSERT_TRUE(form->BtnSet->isVisible());
    QMenu* menu = form->BtnSet->menu();
    const int top = form->BtnSet->mapToGlobal(QPoint(0, 0)).y();
    for (const int shownItems : {2, 1}) {
        SCOPED_TRACE(shownItems);
        form->Action(QStringLiteral("ActSetCostCalc"))->setVisible(shownItems == 2);
        // The menu stands 22 pixels higher for each item shown. With the button's top at 500 it
        // opens at 456 for two items and at 478 for one.
        EXPECT_EQ(form->SetMenuPlace().y(), top - (shownItems == 2 ? 44 : 22));
        QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), form->BtnSet->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        // The event is sent straight to the button, so the test needs no real pointer and works
        // offscreen.
        QApplication::sendEvent(form->BtnSet, &move);
        EXPECT_TRUE(menu->isVisible());
        menu->close();
        QEvent leave(QEvent::Leave);
        // Closing the menu and leaving the button ends this pass, so the next move counts as a new
        // arrival.
        QApplication::sendEvent(form->BtnSet, &leave);
    }
    form->Action(QStringLiteral("ActSetPrdSaleRate"))->setVisible(false);
    form->Action(QStringLiteral("ActSetCostCalc"))->setVisible(false);
    // With both items hidden, entering Browse makes the form settle the button's visibility again.
    form->SetFormState(FormStates::Browse);
    EXPECT_FALSE(form->BtnSet->isVisible()) << "nothing to set";

    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ComNo"), Variant(QStringLiteral("01"))));
    form->ShowInputDialog();
    ASSERT_NE(form->InputDialog(), nullptr);
    EXPECT_EQ(form->InputDialog()->windowTitle(), QStringLiteral("开账设置"));
    EXPECT_FALSE(form->panSingleTable()->isEnabled());
    for (const TOpeningArea& a : TTAF022_AllForm::Areas()) {
        SCOPED_TRACE(a.column);
        // Compares addresses: the available areas are pointers into Areas(), so the loop variable
        // must stay a reference. A copy would match none of them.
        const bool available = std::find(form->AvailableAreas().begin(), form->AvailableAreas().end(), &a) != form->AvailableAreas().end();
        // isVisibleTo() asks about the control relative to the panel, so the result does not
        // depend on whether the windows above it are on screen.
        EXPECT_EQ(form->MasterControl(QLatin1String(a.column))->isVisibleTo(form->panSingleTable()), available);
    }
    EXPECT_TRUE(qobject_cast<QLineEdit*>(form->MasterControl(QStringLiteral("StartAccountDt")))->text().startsWith(QStringLiteral("2026")));
    form->CloseInputDialog();
}

} // namespace

// Parameterised tests run only when the suite is instantiated; this line does it for both
// backends.
ORVIA_BOTH_BACKENDS(OpeningDatesTest);
