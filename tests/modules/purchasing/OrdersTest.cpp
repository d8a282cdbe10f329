// The purchase order form and rule: a new order's defaults, state rows and
// line amounts stored to the cent; the price limit that holds an order above
// the latest approved purchase price; the refusals of the rule; the list's
// month and its typed conditions taken as text; the delete of an order.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "modules/purchasing/orders/TTBA001Form.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/purchasing/common/TBillQueryPanel.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TCellElement.h"
#include "framework/print/TDataTableElement.h"

#include "platform/core/Exceptions.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QLabel>
#include <QTabWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

// Keeps no form as a member: each test holds its forms in local variables, so they are destroyed
// before the fixture's TearDown. Rows for a test go straight into the tables before the form that
// is to read them queries.
class OrdersTest : public PurchasingTest {
protected:
    // Returns a form already in the Append state, with its default rows in place; the caller owns
    // it. The checks are EXPECT and not ASSERT because gtest's fatal assertions return without a
    // value and so do not compile in a function that returns one.
    std::unique_ptr<TTBA001Form> appendOrder()
    {
        auto form = make<TTBA001Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_EQ(form->GetFormState(), FormStates::Append);
        return form;
    }
    // Reads a money field of the current row as exact decimal text, without trailing zeros, so
    // 12.50 compares as "12.5" and no float rounding enters the comparison.
    static QString money(TDataSet& rows, const char* field) { return rows.FieldByName(QString::fromLatin1(field)).AsCurrency().toString(); }
    // Function 7 (the recent price and its limit) on or off for forms made from now on.
    void useRecentPrice(bool on)
    {
        // Despite the column's name, 1 switches the function on and 0 switches it off, as with the
        // states in use elsewhere in these tests.
        direct(QStringLiteral("UPDATE TAS115 SET StopUseState = %1 WHERE FunctionNo = '7'").arg(on ? 1 : 0));
        // The update goes past the data module, so its open data set would still hold the old row;
        // closed, it has to be read again. A form that already exists is not told of the change.
        dm->DataSetTAS115.Close();
    }
};

// Enters three lines that each reach their amounts another way (supplier's price, typed amount,
// rounded price), then saves and compares the stored totals with the sum of the three. The line
// order matters, since the checks after each entry read the current row.
TEST_P(OrdersTest, ANewOrderTakesItsDefaultsStateRowsAndLineAmountsAndIsStoredToTheCent)
{
    auto form = appendOrder();
    // One state row per state in use, in order; only the first is reached, today, and current.
    TDataSet& states = form->ADOTBA008;
    // Needs exactly three states in use in the fixture's code table; a state added there changes
    // this count and the stored one further down.
    ASSERT_EQ(states.RecordCount(), 3);
    states.First();
    EXPECT_EQ(states.FieldByName(QStringLiteral("OrderStateNo")).AsString(), QStringLiteral("91"));
    EXPECT_FALSE(states.FieldByName(QStringLiteral("OrderStateDt")).IsNull());
    EXPECT_EQ(states.FieldByName(QStringLiteral("NowStateMark")).AsInteger(), 1);
    states.Next();
    EXPECT_TRUE(states.FieldByName(QStringLiteral("OrderStateDt")).IsNull());
    EXPECT_EQ(states.FieldByName(QStringLiteral("NowStateMark")).AsInteger(), 0);
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("BlProcStateNo")).AsString(), QStringLiteral("STA"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("OperationTypeNo")).AsString(), QStringLiteral("TBA001_9"));

    // The header is filled before the first line, because the price a line proposes depends on the
    // supplier chosen there.
    typeOrder(*form);
    TDataSet& lines = form->datasetDetail;
    // The supplier's price, one piece, the product's unit and tax rate.
    line(*form, "9001");
    EXPECT_EQ(lines.FieldByName(QStringLiteral("Num")).AsFloat(), 1.0);
    EXPECT_EQ(money(lines, "Price"), QStringLiteral("12.5"));
    EXPECT_EQ(money(lines, "TxSum"), QStringLiteral("12.5"));
    EXPECT_EQ(lines.FieldByName(QStringLiteral("MainMeasUnitNo")).AsString(), QStringLiteral("71"));
    // The amount includes tax, so at 13% the net is 12.50 / 1.13 = 11.0619, kept as 11.06. The tax
    // is the remainder, 12.50 - 11.06 = 1.44, so net and tax add up to the amount again.
    EXPECT_EQ(money(lines, "UnTxSum"), QStringLiteral("11.06"));
    EXPECT_EQ(money(lines, "Tax"), QStringLiteral("1.44"));
    // No price of this supplier: 0; an amount typed gives price, amount without tax and tax.
    line(*form, "9002");
    EXPECT_EQ(money(lines, "Price"), QStringLiteral("0"));
    // The null check comes separately because an empty field could also read as 0; the amount has
    // to be a real zero.
    EXPECT_FALSE(lines.FieldByName(QStringLiteral("TxSum")).IsNull());
    EXPECT_EQ(money(lines, "TxSum"), QStringLiteral("0"));
    // The rate is set before the amount so that the amount is split at 13%: 113 / 1.13 = 100 net
    // and 13 tax. With a quantity of 1 the price becomes the whole amount.
    type(lines, "Taxrate", Variant(0.13));
    type(lines, "TxSum", Variant(Currency::fromInt(113)));
    lines.Post();
    EXPECT_EQ(money(lines, "Price"), QStringLiteral("113"));
    EXPECT_EQ(money(lines, "UnTxSum"), QStringLiteral("100"));
    EXPECT_EQ(money(lines, "Tax"), QStringLiteral("13"));
    // A price of fractions of a cent is taken at the cent before it multiplies.
    line(*form, "9003", {{"Num", Variant(3)}, {"Price", Variant(Currency::fromScaled(100060))}});
    // The scaled value 100060 is 10.006 at four decimals. Rounded first it is 10.01, and 3 x 10.01
    // = 30.03; multiplying first would give 30.018, so 30.02, an amount that the displayed price
    // could not explain.
    EXPECT_EQ(money(lines, "TxSum"), QStringLiteral("30.03"));
    EXPECT_EQ(money(lines, "Price"), QStringLiteral("10.01"));
    // Posted lines count in the totals at once.
    EXPECT_EQ(form->TotalLabel(0)->text(), QStringLiteral("金额合计:155.53"));

    // The save helper returns the text of a refusal, so an empty string means that the order was
    // stored.
    EXPECT_EQ(save(*form), QString());
    const QString no = text(QStringLiteral("SELECT BlNo FROM TBA001"));
    EXPECT_TRUE(no.startsWith(QStringLiteral("DD"))) << no.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT BlKindNo || '/' || SquareManTypeNo || '/' || BlProcStateNo FROM TBA001")),
              QStringLiteral("TBA001/WLDW/STA"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA002 WHERE BlNo = '%1' AND BlKindNo = 'TBA001'").arg(no)), 3);
    // The total is 12.50 + 113 + 30.03 = 155.53. It is cast to text and then parsed, so a backend
    // that prints more decimals, such as 155.5300, still compares equal.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(TxSum AS VARCHAR(30)) FROM VBA001 WHERE BlNo = '%1'").arg(no)).toDouble(), 155.53);
    // The tax is 1.44 + 13 + 3.45 = 17.89. The third line's share comes from 30.03 / 1.13 = 26.58
    // net, which leaves 3.45; rounding happens on each line, before the sum.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(Tax AS VARCHAR(30)) FROM VBA001 WHERE BlNo = '%1'").arg(no)).toDouble(), 17.89);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA008 WHERE BlNo = '%1'").arg(no)), 3);
    EXPECT_EQ(text(QStringLiteral("SELECT OrderStateNo FROM TBA008 WHERE BlNo = '%1' AND NowStateMark = 1").arg(no)), QStringLiteral("91"));
    // Not approved and nothing received yet.
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(ExamineStateNo AS VARCHAR(5)) || '/' || CAST(StockStateNo AS VARCHAR(5)) FROM VBA001")),
              QStringLiteral("1/2"));
}

// The pages are tested on both sides of the switch, each time with a new form, as the list of
// enabled objects is set before the form is made. The state rows must not depend on whether their
// page can be seen.
TEST_P(OrdersTest, TheOrderStatePagesShowOnlyWhereTheirObjectIsInUse)
{
    const QString enabled = dm->EnabledObjects;
    for (const bool inUse : {true, false}) {
        SCOPED_TRACE(inUse);
        QStringList objects = enabled.split(u',', Qt::SkipEmptyParts);
        // Entries are kept with their SQL quotes, so the quotes are part of the text to remove.
        // Removing first makes the off case certain and keeps the on case from listing the object
        // twice.
        objects.removeAll(QStringLiteral("'1517'"));
        if (inUse) objects << QStringLiteral("'1517'");
        dm->EnabledObjects = objects.join(u',');
        auto form = make<TTBA001Form>(1000, 700);
        // The form shows the states in two places, the detail pages and the view below the list;
        // both must follow the same switch.
        for (const auto& [pages, name] : {std::pair{form->PgCtlDetail(), "TabSheetOrderState"}, {form->PageControl1(), "TabSheetOrderStateView"}}) {
            QWidget* page = pages->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_TRUE(page) << name;
            EXPECT_EQ(pages->isTabVisible(pages->indexOf(page)), inUse) << name;
        }
        // Hidden, a new order still gets its state rows.
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_EQ(form->ADOTBA008.RecordCount(), 3);
        // The answer is queued before the action runs, because a question is answered while
        // Execute is still under way.
        boxes.answers = {IDOK};
        form->Action(QStringLiteral("actCancel"))->Execute();
    }
    // The list belongs to the data module, which outlives the forms made here, so it is put back
    // to what it was.
    dm->EnabledObjects = enabled;
}

// Two approved orders set the limits, 10 for 9001 and 20 for 9002, while 9003 has none. The same
// order is saved above its limits and then at them, and last comes an order with the comparison
// switched off.
TEST_P(OrdersTest, ALinePricedAboveTheLatestApprovedPriceHoldsTheOrderForAPriceLimitApproval)
{
    storedOrder(QStringLiteral("CDX1"), QStringLiteral("REA"), "9001", 1000);
    storedOrder(QStringLiteral("CDX2"), QStringLiteral("REA"), "9002", 2000);
    // A later order not yet approved sets no price.
    storedOrder(QStringLiteral("CDX3"), QStringLiteral("STA"), "9001", 500);
    {
        // This form lives in its own block, so it is gone before function 7 is switched off and
        // cannot carry the old setting on.
        auto form = appendOrder();
        typeOrder(*form);
        // A new order takes the latest approved price before the supplier's.
        line(*form, "9001");
        // The stored 1000 counts cents, so the proposal is 10. It is neither the 5 of the later
        // unapproved order nor the supplier's 12.5.
        EXPECT_EQ(money(form->datasetDetail, "Price"), QStringLiteral("10"));
        type(form->datasetDetail, "Price", Variant(Currency::fromInt(12)));
        form->datasetDetail.Post();
        line(*form, "9003", {{"Price", Variant(Currency::fromInt(5))}});
        line(*form, "9002", {{"Price", Variant(Currency::fromInt(25))}});
        EXPECT_EQ(save(*form), QString());
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.first().text, QStringLiteral("以下商品价格高于最近进价，需要进行限价审批：\r\n第1,3行商品。"));
        // New orders are numbered from DD and the stored ones begin with CDX, so the prefix picks
        // out the order just saved.
        const QString no = text(QStringLiteral("SELECT BlNo FROM TBA001 WHERE BlNo LIKE 'DD%'"));
        // The save succeeds even with prices too high: the order is stored, but as MAK instead of
        // the STA of a submitted one.
        EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TBA001 WHERE BlNo = '%1'").arg(no)), QStringLiteral("MAK"));

        // Prices back at the limit: submitted again.
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
        // Each line is posted before Next moves on. The prices become 10, 5 and 20, exactly the
        // limits where there are any, so the state check below also proves that a price equal to
        // its limit is not held.
        for (form->datasetDetail.First(); !form->datasetDetail.Eof(); form->datasetDetail.Next()) {
            const QString product = form->datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).AsString();
            type(form->datasetDetail, "Price", Variant(Currency::fromInt(product == u"9001" ? 10 : product == u"9002" ? 20 : 5)));
            form->datasetDetail.Post();
        }
        EXPECT_EQ(save(*form), QString());
        EXPECT_EQ(text(QStringLiteral("SELECT BlProcStateNo FROM TBA001 WHERE BlNo = '%1'").arg(no)), QStringLiteral("STA"));
    }
    // With function 7 off nothing is compared and the recent price is not shown.
    useRecentPrice(false);
    auto form = appendOrder();
    EXPECT_FALSE(form->RecentPriceOn());
    typeOrder(*form);
    line(*form, "9001");
    EXPECT_EQ(money(form->datasetDetail, "Price"), QStringLiteral("12.5")) << "the supplier's price";
    EXPECT_FALSE(form->datasetDetail.FieldByName(QStringLiteral("RecentPrice")).Visible());
    EXPECT_EQ(save(*form), QString());
    EXPECT_TRUE(boxes.requests.isEmpty());
    // The two are the order resubmitted at its limits and the one just saved. CDX3 is in state STA
    // as well, hence the exclusion by number.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA001 WHERE BlProcStateNo = 'STA' AND BlNo NOT LIKE 'CDX%'")), 2);
}

// Every case spoils one thing in an otherwise complete order, so the expected message can come
// from that alone. After a refusal the form must still be in Append, with the entry open for
// correction.
TEST_P(OrdersTest, AnIncompleteOrderOrAStateRowWithoutItsStateIsRefusedAndNothingIsStored)
{
    struct Case {
        const char* what;
        std::function<void(TTBA001Form&)> enter;
        const char* message;
    };
    const Case cases[] = {
        {"no supplier", [](TTBA001Form& f) { typeOrder(f); type(f.datasetMaster, "CAUnitNo", Variant::null()); line(f, "9001"); },
         "属性“供应商”，不能为空。"},
        {"no lines", [](TTBA001Form& f) { typeOrder(f); }, "明细记录不能为空。"},
        {"a quantity of 0", [](TTBA001Form& f) { typeOrder(f); line(f, "9001", {{"Num", Variant(0)}, {"TxSum", Variant(0)}}); },
         "属性“数量”，必须大于零。"},
        {"a dated state row without its state",
         [](TTBA001Form& f) {
             typeOrder(f);
             line(f, "9001");
             // First and Next lead to the second state row, which a new order leaves undated. It
             // is given a date but loses its state, the combination to be refused.
             f.ADOTBA008.First();
             f.ADOTBA008.Next();
             type(f.ADOTBA008, "OrderStateNo", Variant::null());
             type(f.ADOTBA008, "OrderStateDt", Variant(DateTime::fromDate(2026, 12, 1)));
             f.ADOTBA008.Post();
             // The cursor goes back to the valid first row, so the save has to find the bad row by
             // going through them and not because it happens to be current.
             f.ADOTBA008.First();
         },
         "属性“订单状态”，不能为空。"},
    };
    for (const Case& c : cases) {
        auto form = appendOrder();
        c.enter(*form);
        EXPECT_TRUE(save(*form).contains(QString::fromUtf8(c.message))) << c.what;
        EXPECT_EQ(form->GetFormState(), FormStates::Append) << c.what;
    }
    // Counted after all the cases: neither an order header nor a state row may be left behind by
    // any of the refused saves.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA001")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA008")), 0);
}

// The memos of CDA and CDB differ just where SQL text is delicate. If % acted as a wildcard, "50%"
// would find "50x" too, and an unescaped apostrophe in "O'Brien" would break the statement.
TEST_P(OrdersTest, TheListShowsTheMonthAndTypedTextMatchesAsItselfAPlanNumberFindingItsOrders)
{
    storedOrder(QStringLiteral("CDA"), QStringLiteral("STA"), "9001", 100, 0, QStringLiteral("O'Brien 50% 折扣"));
    storedOrder(QStringLiteral("CDB"), QStringLiteral("STA"), "9001", 100, 0, QStringLiteral("OxBrien 50x 折扣"));
    // The 40 puts the order that many days back, more than the longest month, so it is outside the
    // current month on whatever day the test runs.
    storedOrder(QStringLiteral("CDC"), QStringLiteral("STA"), "9001", 100, 40);
    storedOrder(QStringLiteral("CDD"), QStringLiteral("STA"), "9002", 100);
    // The plan is linked to CDD through this table and not through a column of the order, so the
    // source number condition has to look here as well.
    direct(QStringLiteral("INSERT INTO TBA017 (PlanBN, PlanRowMark, StockBN, StockRowMark, StockNum) VALUES ('JH0007', 1, 'CDD', 1, 1)"));
    auto form = make<TTBA001Form>(1000, 700);
    form->QueryWithRights();
    const auto listed = [&] {
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString();
        // Sorted, so that the comparison does not depend on the order in which the list shows its
        // rows.
        out.sort();
        return out.join(u',');
    };
    EXPECT_EQ(listed(), QStringLiteral("CDA,CDB,CDD")) << "this month's orders by business date";
    // Empties the three text boxes and both dates before each query, so that nothing left from the
    // previous one narrows the result.
    const auto query = [&](QLineEdit* box, const QString& typed) {
        for (QLineEdit* e : {form->QueryBlNo(), form->QueryMemo(), form->QuerySourceNo()}) e->clear();
        box->setText(typed);
        form->QueryDateFrom()->clearDate();
        form->QueryDateTo()->clearDate();
        form->RunQuery(form->GetStartCondition(), false, true);
        return listed();
    };
    EXPECT_EQ(query(form->QueryMemo(), QStringLiteral("O'Brien")), QStringLiteral("CDA"));
    EXPECT_EQ(query(form->QueryMemo(), QStringLiteral("50%")), QStringLiteral("CDA"));
    EXPECT_EQ(query(form->QuerySourceNo(), QStringLiteral("JH0007")), QStringLiteral("CDD"));
    EXPECT_EQ(query(form->QueryBlNo(), QStringLiteral("CDC")), QStringLiteral("CDC")) << "a number ignores the dates";
}

// Works with two orders that differ in every tested condition, so each case can name the one order
// that must remain. A condition that is ignored would list both.
TEST_P(OrdersTest, EveryFilledConditionOfTheOrderQueryNarrowsTheListAndTheListStatesNarrowItWithoutAQuery)
{
    // CD1 as stored; CD2 of another company, department, buyer, supplier, depot, type and maker, made the day
    // before, with contract, project and a sales order as its source, a line of 9002, cross-company, received.
    departmentStaff();
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C8', 'C8', '华东八公司', 1)"));
    direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, StopUseState) VALUES ('K8', 'K8', '八号库', 'C8', 1), "
                          "('K9', 'K9', '九号库', 'C9', 1)"));
    direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) VALUES "
                          "('TBA001_8', 'JJ', '紧急采购', 'TBA001', 1)"));
    storedOrder(QStringLiteral("CD1"), QStringLiteral("STA"), "9001", 100);
    storedOrder(QStringLiteral("CD2"), QStringLiteral("STA"), "9002", 100);
    // Days as the bills store them, with their time.
    const QString yesterday = QDate::currentDate().addDays(-1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("T16:00:00");
    direct(QStringLiteral("UPDATE TBA001 SET BlDt = '%1T08:00:00' WHERE BlNo = 'CD1'").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))));
    direct(QStringLiteral("UPDATE TBA001 SET ComNo = 'C8', DeptNo = 'D8', EmpNo = 'E8', CAUnitNo = 'S2', DepotNo = 'K8', "
                          "OperationTypeNo = 'TBA001_8', RecManNo = 'E8', BlDt = '%1', ContractNo = 'HT-77', Batch = 'XM-5', "
                          "ShiftToBlKindNo = 'TBB001', ShiftToBlNo = 'XS1', StrideComOrderMark = 1 WHERE BlNo = 'CD2'").arg(yesterday));
    direct(QStringLiteral("UPDATE TBA001 SET DepotNo = 'K9' WHERE BlNo = 'CD1'"));
    direct(QStringLiteral("INSERT INTO TDF005 (ProjNo, WithinProjNo, ProjName, FinishState, ListNo) VALUES ('XM-5', 'XM-5', '华东九改造', 0, 1), "
                          "('XM-6', 'XM-6', '华东九扩建', 0, 2)"));
    // Carrying on the full quantity of each line makes CD2 fully received, while CD1 stays at
    // nothing received.
    direct(QStringLiteral("UPDATE TBA002 SET AddupTurnNum = Num WHERE BlNo = 'CD2'"));
    auto form = make<TTBA001Form>(1000, 700);
    TBillQueryPanel& q = form->QueryPanel();
    // Resets the panel between cases. The making dates are not emptied here; the click back to the
    // bill day is what takes them out of the query. Index 0 of a state or type box and an empty
    // key in a lookup mean no condition.
    const auto cleared = [&] {
        q.ByBillDay()->click();
        q.DateFrom()->clearDate();
        q.DateTo()->clearDate();
        for (QLineEdit* e : {q.Number(), q.Memo(), form->QuerySourceNo(), form->findChild<QLineEdit*>(QStringLiteral("QContractNo"))})
            e->clear();
        q.State()->setCurrentIndex(0);
        form->QueryOrderType()->setCurrentIndex(0);
        for (TvqLookUpComboBox2* choice : {q.Company(), q.Staff(), q.OperationType(), q.Maker(), q.Product()}) choice->SetValue(QString());
        for (const char* name : {"QCAUnitNo", "QShiftToBlKindNo", "QDepotNo", "QBatch"})
            form->findChild<TvqLookUpComboBox2*>(QString::fromLatin1(name))->SetValue(QString());
        q.Departments()->ClearChecks();
    };
    // These boxes are reached by object name. findChild returns null for a name that does not
    // exist, so renaming a box on the form crashes the test here instead of failing a check.
    const auto lookup = [&](const char* name, const char* key) {
        form->findChild<TvqLookUpComboBox2*>(QString::fromLatin1(name))->SetValue(QString::fromLatin1(key));
    };
    const auto typed = [&](const char* name, const char* text) { form->findChild<QLineEdit*>(QString::fromLatin1(name))->setText(QString::fromUtf8(text)); };
    // The first case proves that both orders are listed without conditions, which gives the others
    // their meaning. "T-7" lies inside "HT-77", so the contract matches by part of its text.
    // Project XM-6 exists but belongs to no order, so its list is empty.
    const struct {
        const char* name;
        std::function<void()> fill;
        const char* expected;
    } cases[] = {
        {"nothing filled", [] {}, "CD1,CD2"},
        {"company", [&] { q.Company()->SetValue(QStringLiteral("C8")); }, "CD2"},
        {"the department below", [&] { q.Departments()->SetValues(QStringLiteral("D8")); }, "CD2"},
        {"buyer", [&] { q.Staff()->SetValue(QStringLiteral("E9")); }, "CD1"},
        {"business type", [&] { q.OperationType()->SetValue(QStringLiteral("TBA001_8")); }, "CD2"},
        {"maker", [&] { q.Maker()->SetValue(QStringLiteral("E8")); }, "CD2"},
        {"product of a line", [&] { q.Product()->SetValue(QStringLiteral("9001")); }, "CD1"},
        {"supplier", [&] { lookup("QCAUnitNo", "S2"); }, "CD2"},
        {"contract, as itself", [&] { typed("QContractNo", "T-7"); }, "CD2"},
        {"project", [&] { lookup("QBatch", "XM-5"); }, "CD2"},
        {"another project", [&] { lookup("QBatch", "XM-6"); }, ""},
        {"source kind", [&] { lookup("QShiftToBlKindNo", "TBB001"); }, "CD2"},
        {"depot", [&] { lookup("QDepotNo", "K9"); }, "CD1"},
        {"cross-company", [&] { form->QueryOrderType()->setCurrentIndex(2); }, "CD2"},
        {"ordinary orders", [&] { form->QueryOrderType()->setCurrentIndex(1); }, "CD1"},
        {"fully received", [&] { q.State()->setCurrentIndex(1); }, "CD2"},
        {"not received", [&] { q.State()->setCurrentIndex(3); }, "CD1"},
        {"making days", [&] {
             q.ByMakingDay()->click();
             // Both ends are yesterday, so the range must cover that whole day: CD2 at 16:00 is
             // in, CD1 at 08:00 today is out.
             q.MadeFrom()->setDate(QDate::currentDate().addDays(-1));
             q.MadeTo()->setDate(QDate::currentDate().addDays(-1));
         }, "CD2"},
        {"a number alone", [&] {
             // The two conditions contradict each other, as company C8 is CD2's. CD1 is still
             // expected, so a filled number sets the other conditions aside.
             q.Number()->setText(QStringLiteral("CD1"));
             q.Company()->SetValue(QStringLiteral("C8"));
         }, "CD1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cleared();
        c.fill();
        EXPECT_EQ(queriedBills(*form), QString::fromLatin1(c.expected));
    }
    // The depots offered are the chosen company's.
    cleared();
    q.Company()->SetValue(QStringLiteral("C8"));
    // The signal is emitted by hand because the value was set from code; the depot box takes its
    // filter in answer to this signal.
    Q_EMIT q.Company()->VQOnChange();
    EXPECT_EQ(form->findChild<TvqLookUpComboBox2*>(QStringLiteral("QDepotNo"))->Filter(), QStringLiteral("AscrpComNo='C8'"));
    // Above the list the receipt state narrows it without a new query.
    cleared();
    // Loads both orders first. The counts then go from 2 to 1 and back to 2 without another query,
    // so the rows were hidden and not dropped.
    queriedBills(*form);
    q.ListState()->setCurrentIndex(3);
    EXPECT_EQ(form->datasetResult.RecordCount(), 1);
    q.ListState()->setCurrentIndex(0);
    EXPECT_EQ(form->datasetResult.RecordCount(), 2);
}

// For 3 pieces 100 gives a price of 33.33, and 3 x 33.33 = 99.99 misses the amount by a cent. The
// message therefore proposes two lines: 2 pieces for 66.66 and 1 piece for 33.34, together 100
// again.
TEST_P(OrdersTest, AnAmountTypedThatDoesNotDivideIntoCentsIsRefusedWithASplitAndTheLineStaysAsItWas)
{
    auto form = appendOrder();
    typeOrder(*form);
    line(*form, "9002", {{"Num", Variant(3)}, {"Price", Variant(Currency::fromInt(10))}});
    TDataSet& lines = form->datasetDetail;
    ASSERT_EQ(money(lines, "TxSum"), QStringLiteral("30"));
    TDBGrid* grid = form->DetailGrid();
    ASSERT_NE(grid, nullptr);
    // The column is selected first to put the grid in the state it has when an operator types the
    // amount there.
    grid->SetSelectedColumn(grid->Columns().FindColumnByField(QStringLiteral("TxSum")));
    boxes.requests.clear();
    lines.Edit();
    // The refusal shows its message and then leaves through EAbort, the silent exception, so the
    // value is not taken and no second box appears.
    EXPECT_THROW(lines.FieldByName(QStringLiteral("TxSum")).SetValue(Variant(Currency::fromInt(100))), EAbort);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_TRUE(boxes.requests[0].text.contains(QStringLiteral("数量(2.00)，含税金额(66.66)\r\n数量(1)，含税金额(33.34)")))
        << boxes.requests[0].text.toStdString();
    // Ends the edit opened above; the line must then read 3 x 10 = 30 as before, with no part of
    // the refused amount left in it.
    lines.Cancel();
    EXPECT_EQ(lines.FieldByName(QStringLiteral("Num")).AsFloat(), 3.0);
    EXPECT_EQ(money(lines, "TxSum"), QStringLiteral("30"));
    EXPECT_EQ(money(lines, "Price"), QStringLiteral("10"));
}

// Row 1 is free and row 2 has 5 of its 7.5 pieces carried on, so the same form shows that the
// delete action follows the current line.
TEST_P(OrdersTest, ALineLaterBillsCarriedOnIsKeptWhileTheOrderChangesAndAnOrderOfRequisitionsTakesNoNewLine)
{
    storedOrder(QStringLiteral("DD1"), QStringLiteral("STA"), "9001", 1200);
    direct(QStringLiteral("INSERT INTO TBA002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Price, TxSum, Taxrate, "
                          "UnTxSum, Tax, AddupTurnNum) VALUES ('TBA001', 'DD1', 2, 2, '9002', '71', 7.5, 1, 7.5, 0, 7.5, 0, 5)"));
    auto form = make<TTBA001Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    editBill(*form, QStringLiteral("DD1"));
    TAction* drop = form->Action(QStringLiteral("actDeleteDetail"));
    TDataSet& lines = form->datasetDetail;
    ASSERT_TRUE(lines.Locate(QStringLiteral("RowMark"), Variant(2)));
    EXPECT_FALSE(drop->isEnabled());
    // Executed in spite of being disabled: the action must do nothing when it is called from code,
    // too.
    drop->Execute();
    EXPECT_EQ(lines.RecordCount(), 2);
    // Lowered below what was carried on, the quantity comes back.
    boxes.requests.clear();
    type(lines, "Num", Variant(4));
    // 4 is below the 5 already carried on, so the field returns to 7.5, the value before the
    // entry, and not to the lowest quantity allowed.
    EXPECT_EQ(lines.FieldByName(QStringLiteral("Num")).AsFloat(), 7.5);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该行已被引用，修改的数量必须大于等于已转数"));
    lines.Cancel();
    ASSERT_TRUE(lines.Locate(QStringLiteral("RowMark"), Variant(1)));
    EXPECT_TRUE(drop->isEnabled());
    EXPECT_TRUE(form->Action(QStringLiteral("actAppendDetail"))->isEnabled());
    // The edit is left before the order's source is changed in the table, so the next opening
    // reads the new source.
    form->Cancel(false);

    // Made from a requisition, the order's lines are the requisition's.
    direct(QStringLiteral("UPDATE TBA001 SET ShiftToBlKindNo = 'TBA010'"));
    form->Query(QStringLiteral("1=1"));
    boxes.answers = {IDOK, IDOK};
    editBill(*form, QStringLiteral("DD1"));
    EXPECT_FALSE(form->Action(QStringLiteral("actAppendDetail"))->isEnabled());
}

// Looks at the template after filling it, not at a printout: the tables are direct children of the
// detail area, each with its view and the key that ties it to the order.
TEST_P(OrdersTest, ThePrintedOrderHasItsStatesAsATableBesideItsLines)
{
    storedOrder(QStringLiteral("DD1"), QStringLiteral("STA"), "9001", 1200);
    auto form = make<TTBA001Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    auto laidOut = form->CreatePrintTemplate();
    form->FillPrintTemplate(*laidOut);
    QStringList tables;
    print::TDesignSwitchElement* area = laidOut->GetDetailArea();
    ASSERT_NE(area, nullptr);
    // The area holds elements of several kinds, so the cast picks out the tables. The key is put
    // in upper case because its spelling may differ in case.
    for (int i = 0; i < area->ChildCount(); ++i)
        if (auto* table = dynamic_cast<print::TDataTableElement*>(area->Child(i)))
            tables << table->ViewName + u'/' + table->FKName.toUpper();
    tables.sort();
    EXPECT_TRUE(tables.contains(QStringLiteral("TBA008/BLNO"))) << tables.join(u' ').toStdString();
    // Exactly two, the lines and the states; a table added twice would fail here even though the
    // check above passes.
    EXPECT_EQ(tables.size(), 2) << tables.join(u' ').toStdString();
}

// Saves through the form first, so the order deleted has the three state rows that every new order
// gets, along with its line.
TEST_P(OrdersTest, DeletingAnOrderTakesItsLinesAndStates)
{
    auto form = appendOrder();
    typeOrder(*form);
    line(*form, "9001");
    ASSERT_EQ(save(*form), QString());
    const QString no = text(QStringLiteral("SELECT BlNo FROM TBA001"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    boxes.requests.clear();
    // Answers for the boxes of the delete, used in this order; the YES in the middle agrees to the
    // question itself.
    boxes.answers = {IDOK, IDYES, IDOK};
    form->Action(QStringLiteral("actDelete"))->Execute();
    // The counts have no condition because this order is the only one in the tables, so rows left
    // under any number would show up.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA001")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA002")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA008")), 0);
}

} // namespace

// Supplies the parameter for the TEST_P cases above, once for each database backend; without it
// gtest would have no instance of them to run.
ORVIA_BOTH_BACKENDS(OrdersTest);
