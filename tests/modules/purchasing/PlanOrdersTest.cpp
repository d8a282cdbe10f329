// Purchase plans and the orders made from their lines: a plan saved with its
// lines' supplier kinds; an order's lines from plan lines stored one per
// product while the link rows keep what each plan line gave, the plan lines'
// ordered quantity moved by the change on save and given back on delete, and
// no plan line ever ordered beyond its quantity.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "modules/purchasing/orders/TTBA001Form.h"
#include "modules/purchasing/plans/TTBA013Form.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/purchasing/common/TBillQueryPanel.h"
#include "modules/purchasing/plans/TPlanQuickFilter.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

class PlanOrdersTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        // A skip or a fatal failure in the base leaves only that function, not this one. Without
        // the check the plans would be stored on top of a setup that did not finish.
        if (IsSkipped() || HasFatalFailure()) return;
        storedPlans();
    }
    // JH3: another company, department D8 below D9 with its planner E8, its own type and maker, made on 5 November,
    // one line of 9002 bought up whose memo is "O'Brien"; JH4 has no line.
    void anotherCompanysPlans()
    {
        departmentStaff();
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C8', 'C8', '华东八公司', 1)"));
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) VALUES "
                              "('TBA013_8', 'JJ', '紧急计划', 'TBA013', 1)"));
        // JH4 gets the same header as JH3 and no line, so it meets the header conditions that JH3
        // meets. If it turns up in a list, the query has stopped asking for lines.
        for (const char* plan : {"JH3", "JH4"})
            direct(QStringLiteral("INSERT INTO TBA013 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, OperationEmpNo, RecManNo, RecDt, "
                                  "OperationTypeNo, BlProcStateNo, BlActStateNo) VALUES ('TBA013', '%1', '2026-12-02T00:00:00', 'C8', 'D8', "
                                  "'E8', 'E8', '2026-11-05T10:00:00', 'TBA013_8', 'REA', 'Active')")
                       .arg(QString::fromLatin1(plan)));
        // AddupTurnNum equals Num, 3 of 3, which is what makes JH3 bought up. The doubled quote is
        // SQL's way of writing one, so the stored memo holds a single quote.
        direct(QStringLiteral("INSERT INTO TBA014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, AddupTurnNum, Memo) "
                              "VALUES ('TBA013', 'JH3', 1, 1, '9002', '71', 3, 3, 'O''Brien')"));
        // Moves the making day of JH1 and JH2 away from JH3's 5 November; otherwise the making-day
        // case could not rely on finding JH3 alone.
        direct(QStringLiteral("UPDATE TBA013 SET RecDt = '2026-12-01T00:00:00' WHERE BlNo IN ('JH1', 'JH2')"));
    }
    // A new order of S1 made from plan lines: (plan, plan line, product, quantity) at 12 a piece.
    std::unique_ptr<TTBA001Form> orderFromPlans(std::initializer_list<std::tuple<const char*, int, const char*, double>> taken)
    {
        auto form = make<TTBA001Form>(1000, 700);
        // EXPECT and not ASSERT, because a fatal assertion can only stand in a function that
        // returns void. The form is handed back unsaved, so a test can hold two entered orders at
        // once and choose which is saved first.
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        typeOrder(*form);
        type(form->datasetMaster, "ShiftToBlKindNo", QStringLiteral("TBA013"));
        // Plan number and plan line together name the source of an order line, so a product may
        // come twice from different plans. The sum is worked out here from the quantity: 3 at 12
        // gives 36.
        for (const auto& [plan, planRow, product, num] : taken)
            line(*form, product,
                 {{"Num", Variant(num)}, {"Price", Variant(Currency::fromInt(12))}, {"TxSum", Variant(Currency::fromDouble(12 * num))},
                  {"ShiftToBlKindNo", Variant(QStringLiteral("TBA013"))}, {"ShiftToBlNo", Variant(QString::fromLatin1(plan))},
                  {"ShiftToBlRowMark", Variant(planRow)}});
        return form;
    }
    // "plan/line=ordered" of every plan line.
    QString ordered()
    {
        auto c = db->query(QStringLiteral("SELECT BlNo, RowMark, AddupTurnNum FROM TBA014 ORDER BY BlNo, RowMark"));
        QStringList out;
        while (c->next()) out << QStringLiteral("%1/%2=%3").arg(c->getString(0)).arg(c->getInt64(1)).arg(c->getDouble(2));
        return out.join(u' ');
    }
    // "plan/line>order line:quantity" of every link.
    QString links()
    {
        // StockRowMark is the order line holding the goods, so two plan lines of one product may
        // name the same one. The sort does not reach the order itself: with two orders on one plan
        // line the sequence of their links is open, and a test should count them instead.
        auto c = db->query(QStringLiteral("SELECT PlanBN, PlanRowMark, StockRowMark, StockNum FROM TBA017 ORDER BY PlanBN, PlanRowMark"));
        QStringList out;
        while (c->next())
            out << QStringLiteral("%1/%2>%3:%4").arg(c->getString(0)).arg(c->getInt64(1)).arg(c->getInt64(2)).arg(c->getDouble(3));
        return out.join(u' ');
    }
    // "product:quantity@price=sum" of the stored order lines, whichever order they belong to.
    // Price and sum are read as text and turned into numbers, so trailing zeros in a backend's
    // decimals do not change the string: 12.0000 reads as 12.
    QString storedLines()
    {
        auto c = db->query(QStringLiteral("SELECT PrdWithinNo, Num, CAST(Price AS VARCHAR(30)), CAST(TxSum AS VARCHAR(30)) FROM TBA002 "
                                          "ORDER BY PrdWithinNo"));
        QStringList out;
        while (c->next())
            out << QStringLiteral("%1:%2@%3=%4")
                       .arg(c->getString(0))
                       .arg(c->getDouble(1))
                       .arg(c->getString(2).toDouble())
                       .arg(c->getString(3).toDouble());
        return out.join(u' ');
    }
};

// Fills one condition at a time on a cleared panel, so that a wrong list points at that condition.
// Only the last case fills two, to show that one of them is ignored.
TEST_P(PlanOrdersTest, EveryFilledConditionOfThePlanQueryNarrowsTheListAndPlansWithoutLinesNeverShow)
{
    anotherCompanysPlans();
    auto form = make<TTBA013Form>(1000, 700);
    TBillQueryPanel& q = form->QueryPanel();
    // Clicking the bill-day choice comes first because the making-day case leaves the other one
    // chosen. MadeFrom and MadeTo are not emptied here: the three rows expected at the end of the
    // test also require that a making day left filled no longer counts once bill days are chosen.
    const auto cleared = [&] {
        q.ByBillDay()->click();
        q.DateFrom()->clearDate();
        q.DateTo()->clearDate();
        q.Number()->clear();
        q.Memo()->clear();
        q.State()->setCurrentIndex(0);
        for (TvqLookUpComboBox2* choice : {q.Company(), q.Staff(), q.OperationType(), q.Maker(), q.Product()}) choice->SetValue(QString());
        q.Departments()->ClearChecks();
    };
    // The fill functions only run in the loop, after the clearing. D9 also finds JH3, whose
    // department D8 lies below it, while D8 does not reach up to JH1 and JH2. The memo case needs
    // the quote to arrive as a plain character; pasted raw into the statement it would end the
    // string early.
    const struct {
        const char* name;
        std::function<void()> fill;
        const char* expected;
    } cases[] = {
        {"nothing filled", [] {}, "JH1,JH2,JH3"},
        {"company", [&] { q.Company()->SetValue(QStringLiteral("C8")); }, "JH3"},
        {"a department with the ones below it", [&] { q.Departments()->SetValues(QStringLiteral("D9")); }, "JH1,JH2,JH3"},
        {"the department below", [&] { q.Departments()->SetValues(QStringLiteral("D8")); }, "JH3"},
        {"planner", [&] { q.Staff()->SetValue(QStringLiteral("E9")); }, "JH1,JH2"},
        {"business type", [&] { q.OperationType()->SetValue(QStringLiteral("TBA013_8")); }, "JH3"},
        {"maker", [&] { q.Maker()->SetValue(QStringLiteral("E8")); }, "JH3"},
        {"product of a line", [&] { q.Product()->SetValue(QStringLiteral("9002")); }, "JH3"},
        {"memo of a line, as itself", [&] { q.Memo()->setText(QStringLiteral("O'Brien")); }, "JH3"},
        {"bought up", [&] { q.State()->setCurrentIndex(1); }, "JH3"},
        {"not bought up", [&] { q.State()->setCurrentIndex(2); }, "JH1,JH2"},
        {"plan days", [&] {
             // First and last day are the same, so both ends of the range must count as inside it.
             q.DateFrom()->setDate(QDate(2026, 12, 2));
             q.DateTo()->setDate(QDate(2026, 12, 2));
         }, "JH3"},
        {"making days", [&] {
             // JH3 was made at 10:00 on 5 November. A last day compared as midnight would miss it,
             // so this case holds only if the whole of that day is taken in.
             q.ByMakingDay()->click();
             q.MadeFrom()->setDate(QDate(2026, 11, 5));
             q.MadeTo()->setDate(QDate(2026, 11, 5));
         }, "JH3"},
        // A number is the whole condition; a plan without lines is not found even so.
        {"a number with another company", [&] {
             // "JH" is only the beginning of the numbers, so part of a number is enough. JH3
             // belongs to C8 and would drop out if company C9 were still applied.
             q.Number()->setText(QStringLiteral("JH"));
             q.Company()->SetValue(QStringLiteral("C9"));
         }, "JH1,JH2,JH3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cleared();
        c.fill();
        EXPECT_EQ(queriedBills(*form), QString::fromLatin1(c.expected));
        // The list's own state takes the panel's.
        EXPECT_EQ(q.ListState()->currentIndex(), q.State()->currentIndex());
    }
    // Above the list the state narrows it without a new query.
    cleared();
    // Called for its effect only: it fills the list with the three plans that have lines, which
    // the list's state then narrows on the rows already there.
    queriedBills(*form);
    q.ListState()->setCurrentIndex(1);
    // One row is JH3, the only plan with its line ordered in full. Going back to the first choice
    // has to bring the other two back without reading again.
    EXPECT_EQ(form->datasetResult.RecordCount(), 1);
    q.ListState()->setCurrentIndex(0);
    EXPECT_EQ(form->datasetResult.RecordCount(), 3);
}

// The filter's panel is not shown, but its controls can still be filled and Run() works. Each run
// replaces the rows of datasetResult, so the state chosen above the list has to be applied to the
// new rows too.
TEST_P(PlanOrdersTest, TheHiddenQuickFilterQueriesTheListAnewKeepingThePurchaseStateAboveIt)
{
    anotherCompanysPlans();
    auto form = make<TTBA013Form>(1000, 700);
    TPlanQuickFilter* quick = form->QuickFilter();
    ASSERT_TRUE(quick);
    EXPECT_FALSE(quick->Panel()->isVisible());
    QComboBox* listState = form->QueryPanel().ListState();
    // Walks the list to its end and so leaves the cursor there. The numbers are sorted because the
    // order of the rows is not what is tested.
    const auto listed = [&] {
        QStringList bills;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            bills << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString();
        bills.sort();
        return bills.join(u',');
    };
    // The last case sets two conditions that each find plans alone: C9 has JH1 and JH2, and
    // TBA013_8 has JH3. Nothing is found only if both must hold.
    const struct {
        const char* name;
        std::function<void()> fill;
        const char* expected;
    } cases[] = {
        {"nothing chosen: only plans with lines", [] {}, "JH1,JH2,JH3"},
        {"company", [&] { quick->Company()->SetValue(QStringLiteral("C8")); }, "JH3"},
        {"business type", [&] { quick->OperationType()->SetValue(QStringLiteral("TBA013_9")); }, "JH1,JH2"},
        {"plan days, the last one whole", [&] {
             quick->DateFrom()->setDate(QDate(2026, 12, 2));
             quick->DateTo()->setDate(QDate(2026, 12, 2));
         }, "JH3"},
        {"bought up above the list", [&] { listState->setCurrentIndex(1); }, "JH3"},
        {"not bought up above the list", [&] { listState->setCurrentIndex(2); }, "JH1,JH2"},
        {"nothing found", [&] {
             quick->Company()->SetValue(QStringLiteral("C9"));
             quick->OperationType()->SetValue(QStringLiteral("TBA013_8"));
         }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        quick->DateFrom()->clearDate();
        quick->DateTo()->clearDate();
        quick->Company()->SetValue(QString());
        quick->OperationType()->SetValue(QString());
        // Set back before the case fills anything, since two of the cases choose a state here and
        // expect it to survive the run that follows.
        listState->setCurrentIndex(0);
        c.fill();
        quick->Run();
        EXPECT_EQ(listed(), QString::fromLatin1(c.expected));
        // Browsing with rows, nothing to browse without.
        EXPECT_EQ(form->GetFormState(), *c.expected ? FormStates::Browse : FormStates::NoBill);
    }
    // Days that end before they start are refused and the list stays.
    listState->setCurrentIndex(0);
    // The last case left its company and type chosen and the list empty. This run brings the three
    // plans back first, so that a list left alone can be told from one emptied by the refused
    // days.
    quick->Company()->SetValue(QString());
    quick->OperationType()->SetValue(QString());
    quick->Run();
    quick->DateFrom()->setDate(QDate(2026, 12, 3));
    quick->DateTo()->setDate(QDate(2026, 12, 2));
    quick->Run();
    EXPECT_EQ(listed(), QStringLiteral("JH1,JH2,JH3"));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("结束日期不能小于起始日期")));
}

TEST_P(PlanOrdersTest, APartlyOrderedLineIsNotPlannedBelowWhatWasOrdered)
{
    // 4 of the line's 10 are now ordered, which makes 4 the lowest quantity that may still be
    // planned.
    direct(QStringLiteral("UPDATE TBA014 SET AddupTurnNum = 4 WHERE BlNo = 'JH1' AND RowMark = 1"));
    auto form = make<TTBA013Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    editBill(*form, QStringLiteral("JH1"));
    ASSERT_EQ(form->GetFormState(), FormStates::Edit);
    // Reads the columns anew at each call, because the lock belongs to the line the cursor stands
    // on: locate the line first, then ask. "1/1" means that both price and supplier are read-only.
    const auto locked = [&] {
        TDBGridColumns& columns = form->DetailGrid()->Columns();
        return QStringLiteral("%1/%2").arg(columns.FindColumnByField(QStringLiteral("Price"))->ReadOnly())
            .arg(columns.FindColumnByField(QStringLiteral("SquareManNo"))->ReadOnly());
    };
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("RowMark"), Variant(1)));
    // Its price and supplier are what the orders bought at.
    EXPECT_EQ(locked(), QStringLiteral("1/1"));
    // The cases run on one line and build on each other. 3 is below the 4 ordered, so the stored
    // 10 comes back with the message; 4 is exactly the limit and passes; 12 shows that raising the
    // plan is free. The requests are cleared first, or the refusal of 3 would still be the last
    // message when 4 is typed.
    for (const auto& [typed, kept, refused] : {std::tuple{3, 10, true}, {4, 4, false}, {12, 12, false}}) {
        SCOPED_TRACE(typed);
        boxes.requests.clear();
        type(form->datasetDetail, "Num", Variant(typed));
        EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("Num")).AsInteger(), kept);
        EXPECT_EQ(!boxes.requests.isEmpty() && boxes.requests.last().text == QStringLiteral("计划数量应大于或等于已购数量！"), refused);
    }
    // A line nothing was ordered of goes as low as typed.
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("RowMark"), Variant(2)));
    // The same columns are free again as soon as the cursor moves to a line without orders.
    EXPECT_EQ(locked(), QStringLiteral("0/0"));
    type(form->datasetDetail, "Num", Variant(1));
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("Num")).AsInteger(), 1);
}

TEST_P(PlanOrdersTest, TheListedLinesOfferOnlyTheirSuppliersAndASupplierShowsOnlyHisLines)
{
    direct(QStringLiteral("UPDATE TBA014 SET SquareManNo = 'S2' WHERE BlNo = 'JH1' AND RowMark = 2"));
    auto form = make<TTBA013Form>(1000, 700);
    TADODataSet& lines = form->dataSetResultDetail;
    // Opening the dataset again is what makes the form rebuild the supplier filter from the lines
    // just read. Setting the command text alone would not read anything.
    const auto read = [&](const QString& where) {
        lines.Close();
        lines.SetCommandText(QStringLiteral("SELECT * FROM VBA014 WHERE ") + where);
        lines.Open();
    };
    TvqLookUpComboBox2& supplier = *form->LineSupplier();
    read(QStringLiteral("BlNo = 'JH1'"));
    EXPECT_EQ(supplier.Filter(), QStringLiteral("ID='S1' or ID='S2'"));
    EXPECT_TRUE(supplier.Value().isEmpty());
    EXPECT_EQ(lines.RecordCount(), 2);
    supplier.SetValue(QStringLiteral("S2"));
    // The test raises the change signal itself after setting the value, and the narrowing to S2's
    // line, product 9003, is checked only after both.
    Q_EMIT supplier.VQOnChange();
    EXPECT_EQ(listOf(lines, {"PrdWithinNo"}), QStringList{"9003"});
    // Read again: every supplier once more, and all the lines.
    read(QStringLiteral("BlNo = 'JH2'"));
    // JH2 has only a line of S1. Were the choice of S2 kept over the new read, that line would be
    // hidden and the count would be 0.
    EXPECT_EQ(supplier.Filter(), QStringLiteral("ID='S1'"));
    EXPECT_TRUE(supplier.Value().isEmpty());
    EXPECT_EQ(lines.RecordCount(), 1);
    read(QStringLiteral("1=2"));
    // With no lines the filter is still a condition on one ID. It is neither left empty nor left
    // on the S1 of the read before.
    EXPECT_EQ(supplier.Filter(), QStringLiteral("ID='-9999'"));
}

TEST_P(PlanOrdersTest, APlanIsSavedWithItsLinesSupplierKindsAndRefusedWithoutAQuantity)
{
    auto form = make<TTBA013Form>(1000, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(form->datasetMaster, "ComNo", QStringLiteral("C9"));
    type(form->datasetMaster, "DeptNo", QStringLiteral("D9"));
    type(form->datasetMaster, "OperationEmpNo", QStringLiteral("E9"));
    type(form->datasetMaster, "RecManNo", QStringLiteral("E9"));
    type(form->datasetMaster, "OperationTypeNo", QStringLiteral("TBA013_9"));
    // S1's offered price is the line's reference price and its first price.
    form->datasetDetail.Append();
    form->datasetDetail.FieldByName(QStringLiteral("SquareManNo")).SetValue(QStringLiteral("S1"));
    form->datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QStringLiteral("9001"));
    // A quantity of 0 can be posted in the line and is refused only when the bill is saved. The
    // line stays in the form after that, so the test corrects it and saves the same bill again.
    form->datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(0));
    form->datasetDetail.Post();
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("ConsultPrc")).AsCurrency().toString(), QStringLiteral("12.5"));
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("MainMeasUnitNo")).AsString(), QStringLiteral("71"));
    EXPECT_TRUE(save(*form).contains(QStringLiteral("必须大于零"))) << "a quantity of 0";
    type(form->datasetDetail, "Num", Variant(3));
    form->datasetDetail.Post();
    line(*form, "9002", {{"Num", Variant(2)}});
    EXPECT_EQ(save(*form), QString());
    // The underscore stands for exactly one character, so this leaves out JH1 and JH2 and finds
    // the new plan by the number it was given on saving.
    const QString no = text(QStringLiteral("SELECT BlNo FROM TBA013 WHERE BlNo NOT LIKE 'JH_'"));
    EXPECT_TRUE(no.startsWith(QStringLiteral("CJ"))) << no.toStdString();
    // A supplier is of its unit's kind; a line without one has none.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(SquareManTypeNo AS VARCHAR(5)) FROM TBA014 WHERE BlNo = '%1' AND PrdWithinNo = '9001'").arg(no)),
              QStringLiteral("2"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA014 WHERE BlNo = '%1' AND PrdWithinNo = '9002' AND SquareManTypeNo IS NULL "
                                   "AND BlKindNo = 'TBA013'").arg(no)),
              1);
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(StockStateNo AS VARCHAR(5)) FROM VBA013 WHERE BlNo = '%1'").arg(no)), QStringLiteral("1"));
}

TEST_P(PlanOrdersTest, AnOrderFromPlanLinesKeepsALineAProductAndMovesThePlanLinesByItsChange)
{
    auto form = orderFromPlans({{"JH1", 1, "9001", 3}, {"JH2", 1, "9001", 2}, {"JH1", 2, "9003", 4}});
    ASSERT_EQ(save(*form), QString());
    const QString no = text(QStringLiteral("SELECT BlNo FROM TBA001"));
    // One stored line a product, priced by its sum; a link a plan line, each naming the line that holds it.
    EXPECT_EQ(storedLines(), QStringLiteral("9001:5@12=60 9003:4@12=48"));
    // The merged line keeps the mark of its first part, 1, and 9003 keeps its own mark 3. Mark 2
    // is gone, so both 9001 links must point at 1 or they would name a line that is not stored.
    EXPECT_EQ(links(), QStringLiteral("JH1/1>1:3 JH1/2>3:4 JH2/1>1:2"));
    EXPECT_EQ(ordered(), QStringLiteral("JH1/1=3 JH1/2=4 JH2/1=2"));
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(StockStateNo AS VARCHAR(5)) FROM VBA013 WHERE BlNo = 'JH1'")), QStringLiteral("1"));

    // Edited, the order shows a line a plan line again; saved unchanged, nothing moves.
    editBill(*form, no);
    // Two lines are stored but three are shown: the form splits them again by the links. JH2's
    // part gets back its own 2 pieces and 24 of the 60.
    EXPECT_EQ(form->datasetDetail.RecordCount(), 3);
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("ShiftToBlNo;ShiftToBlRowMark"), {Variant(QStringLiteral("JH2")), Variant(1)}));
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("Num")).AsFloat(), 2.0);
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("TxSum")).AsCurrency().toString(), QStringLiteral("24"));
    // Each part shows the quantity of its plan line.
    EXPECT_EQ(listOf(form->datasetDetail, {"ShiftToBlNo", "ShiftToBlRowMark", "PlanNum"}),
              (QStringList{"JH1/1/10", "JH1/2/4", "JH2/1/10"}));
    // An unchanged save must move the plan lines by nothing. Adding the quantities anew would give
    // 6, 8 and 4, and 8 would exceed the 4 planned on JH1's second line.
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(ordered(), QStringLiteral("JH1/1=3 JH1/2=4 JH2/1=2"));
    EXPECT_EQ(links(), QStringLiteral("JH1/1>1:3 JH1/2>3:4 JH2/1>1:2"));

    // Changed: JH1's first line to 7; only that plan line moves.
    editBill(*form, no);
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("ShiftToBlNo;ShiftToBlRowMark"), {Variant(QStringLiteral("JH1")), Variant(1)}));
    // From 3 to 7 moves JH1's first line by 4. JH2's part shares the stored order line with it,
    // yet has to stay at 2.
    type(form->datasetDetail, "Num", Variant(7));
    form->datasetDetail.Post();
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(ordered(), QStringLiteral("JH1/1=7 JH1/2=4 JH2/1=2"));
    // JH1 still counts as not bought up: its second line is ordered in full, 4 of 4, but the first
    // only 7 of 10.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(StockStateNo AS VARCHAR(5)) FROM VBA013 WHERE BlNo = 'JH1'")), QStringLiteral("1"));

    // Deleted: every plan line gets back what the order took.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    // The answers must be waiting before the action runs, one for each box the deletion is
    // expected to show, in that order.
    boxes.answers = {IDOK, IDYES, IDOK};
    form->Action(QStringLiteral("actDelete"))->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA001")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA002")), 0);
    EXPECT_EQ(links(), QString());
    EXPECT_EQ(ordered(), QStringLiteral("JH1/1=0 JH1/2=0 JH2/1=0"));
}

TEST_P(PlanOrdersTest, OfTwoOrdersForThePlanLinesLastFiveOneIsStoredAndTheOtherRefusedWithNothingWritten)
{
    // Takes 5 of JH2's 10 and leaves 5. The form is a temporary that lives until the end of this
    // statement, so it is gone before the next two are opened.
    ASSERT_EQ(save(*orderFromPlans({{"JH2", 1, "9001", 5}})), QString());
    // Both entered before either is saved; the second also takes 1 of JH1, which it gives up with the rest.
    auto first = orderFromPlans({{"JH2", 1, "9001", 5}});
    // When this order is entered, 5 pieces are still open and nothing is wrong with it. The limit
    // therefore has to be checked against the stored quantities at the moment of saving.
    auto second = orderFromPlans({{"JH1", 1, "9001", 1}, {"JH2", 1, "9001", 5}});
    EXPECT_EQ(save(*first), QString());
    // After the first save JH2 stands at 10 of 10, and 5 more would make 15. The refused form
    // stays in Append with its entries.
    EXPECT_TRUE(save(*second).contains(QStringLiteral("数量超出了。")));
    EXPECT_EQ(second->GetFormState(), FormStates::Append);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA001")), 2);
    // JH1's first line at 0 is the proof that the save is one whole: the piece taken from it was
    // within its plan, but must not stay written when the JH2 line is refused.
    EXPECT_EQ(ordered(), QStringLiteral("JH1/1=0 JH1/2=0 JH2/1=10"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA017")), 2);
}

} // namespace

// TEST_P only describes the tests; without this line, which instantiates them, none would run.
ORVIA_BOTH_BACKENDS(PlanOrdersTest);
