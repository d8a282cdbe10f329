// The sales order window and its rule over the demo orders: what deliveries
// did to an order's lines is the data server's to guard, inside the save's
// batch, and the order's save never writes it back as it was loaded.
#include "tests/modules/sales/SalesFixture.h"

#include "framework/dialogs/THistbusiDialog.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/sales/dialogs/TTBB001Dialog.h"
#include "modules/sales/orders/PeriodicIncome.h"
#include "modules/sales/orders/TTBB001FormEx.h"
#include "modules/sales/services/TTBB001_1Form.h"

#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>
#include <QTabWidget>
#include <QFocusEvent>
#include <QTest>

using namespace orvia;
using namespace orvia::modules::sales;
using namespace orvia::testing;

namespace {

// Drives the sales order windows as a user would and checks the outcome in the database. The usual
// path is listed to open a window over all orders, edit or newOrder to enter one, type to change
// its data sets and post to save, with an empty text from post meaning success. Results are then
// read back with SQL, so the window's own copy is not what proves a save. Message boxes take their
// answers from boxes, which also records what was asked. Dialogs that would wait for a user are
// replaced by the form's run hooks, set before the action runs.
const QString Partly = QStringLiteral("XD2601120001");  // line 1: 10 ordered, 4 delivered
// The list also shows this order as not approved, on which the tests of the stop action rely.
const QString Waiting = QStringLiteral("XD2601050001"); // nothing delivered

// Bundles the steps most tests start with. The rows are installed anew by SetUp, so a test may
// change or delete the demo orders freely.
class SalesOrdersTest : public SalesTest {
protected:
    // The condition 1=1 lists all orders without going through the query panel, so edit can locate
    // any order that exists when the list is read.
    std::unique_ptr<TTBB001FormEx> listed()
    {
        auto form = make<TTBB001FormEx>();
        form->RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
        return form;
    }
    // False when the bill is not in the list or the window did not reach the Edit state. The state
    // is checked besides Execute because an action that ran need not have opened the order.
    bool edit(TTBB001FormEx& form, const QString& billNo)
    {
        if (!form.datasetResult.Locate(QStringLiteral("BlNo"), Variant(billNo))) return false;
        return form.Action(QStringLiteral("actEdit"))->Execute() && form.GetFormState() == FormStates::Edit;
    }
    // RowMark identifies a line within its order and is what deliveries refer to in
    // ShiftToBlRowMark, so lines are found by it and not by their position.
    static bool onLine(TDataSet& lines, int rowMark) { return lines.Locate(QStringLiteral("RowMark"), Variant(rowMark)); }
    // Reads the stored line, not the window's. The cast lets one helper serve numbers and codes on
    // both backends; callers convert the text back where they compare numbers. The column name
    // goes into the statement as it stands.
    QString lineValue(const QString& billNo, int rowMark, const char* column)
    {
        return text(QStringLiteral("SELECT CAST(%1 AS VARCHAR(30)) FROM TBB002 WHERE BlNo = '%2' AND RowMark = %3")
                        .arg(QLatin1String(column), billNo)
                        .arg(rowMark));
    }
};

// Two things are tied together: the bill code must lead to this very window class, and the list
// must carry the state numbers that its choices filter by.
TEST_P(SalesOrdersTest, TheOrderCodeOpensTheOrderWindowListingTheOrdersWithTheirStates)
{
    // The entry is looked up first so that an unregistered code yields null and a failed
    // comparison. Comparing meta objects asks for exactly this class; a derived one would not do.
    const QMetaObject* cls = FindBillClassEntry(QStringLiteral("TBB001")) ? GetBillClass(QStringLiteral("TBB001")) : nullptr;
    ASSERT_EQ(cls, &TTBB001FormEx::staticMetaObject);
    EXPECT_EQ(GetBillClass(QStringLiteral("TBB001_1")), &TTBB001_1Form::staticMetaObject);
    // The account set's phrase names the window.
    direct(QStringLiteral("UPDATE TAS001 SET PhraseName = '销售订单' WHERE PhraseNo = 5001"));
    auto form = listed();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("销售订单"));
    ASSERT_EQ(form->datasetResult.RecordCount(), 7);
    // Goods and services each: 2 nothing executed, 1 in part, 0 whole or none to execute.
    for (const auto& [no, stock, examine] : {std::tuple{"XD2601050001", 2, 1}, {"XD2601120001", 1, 0}, {"XD2601200001", 0, 0},
                                            {"XD2602250001", 0, 0}, {"XD2602270001", 2, 0}}) {
        SCOPED_TRACE(no);
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QString::fromLatin1(no))));
        // These numbers are one below the index of the choice above the list: state 2 is index 3,
        // nothing delivered, and state 0 is index 1. Index 0 is taken by no choice.
        EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("StockStateNo")).AsInteger(), stock);
        // Here 1 means not approved and 0 approved, while the approval choice above the list has
        // them at index 2 and 1.
        EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("ExamineStateNo")).AsInteger(), examine);
    }
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(Partly)));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("TxSum")).AsCurrency(), Currency::fromInt(2260));
}

// As a user enters goods: "新增", a product chosen in the picker, its price
// and amount typed. The line brings its unit, second unit and the company's
// tax rate for the product and takes the next row number and mark.
TEST_P(SalesOrdersTest, AGoodsLineAddedWithNewAndAProductChosenSavesWithTheProductsUnitAndTax)
{
    auto form = listed();
    ASSERT_TRUE(newOrder(*form));
    TDataSet& lines = form->datasetDetail;
    // An ASSERT that fails in here leaves only this lambda, and the test goes on with the next
    // call.
    const auto add = [&](const char* product, int txSum) {
        TAction* append = form->Action(QStringLiteral("actAppendDetail"));
        // The action's enabled state is brought up to date by hand, since no event loop has run to
        // do it since the order was opened.
        form->AppendDetailUpdate(append);
        ASSERT_TRUE(append->isEnabled());
        ASSERT_TRUE(append->Execute());
        ASSERT_EQ(lines.State(), dsInsert);
        // Set directly on the field, as a picker would, and not typed. The form reacts to the
        // change and posts the line later, so the test has to let events run before it goes on.
        lines.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(Variant(QString::fromLatin1(product)));
        // The chosen product posts its line once the change is through.
        ASSERT_TRUE(QTest::qWaitFor([&] { return lines.State() == dsBrowse; }, 5000));
        // The line has been posted by now, so typing the price and the amount opens it again and
        // it needs a second Post.
        type(lines, "Price", Variant(Currency::fromInt(txSum)));
        type(lines, "TxSum", Variant(Currency::fromInt(txSum)));
        lines.Post();
    };
    add("1", 113);
    add("2", 226);
    // The shared tail of the statements below, with %1 left open for the product. It reads the row
    // of company 01, because unit and tax rate are kept per company.
    const QString product = QStringLiteral(" FROM VAF068_2 WHERE ComNo = '01' AND PrdWithinNo = '%1'");
    // Without this check an empty unit in the view and an empty one on the line would pass as
    // equal.
    ASSERT_FALSE(text(QStringLiteral("SELECT MainMeasUnitNo") + product.arg(QLatin1String("1"))).isEmpty());
    ASSERT_EQ(post(*form), QString());
    // The number is given during the save, so it is fetched as the highest one. That works only
    // while new numbers sort after the demo orders' numbers.
    const QString no = text(QStringLiteral("SELECT MAX(BlNo) FROM TBB001 WHERE BlNo LIKE 'XD%'"));
    for (const auto& [mark, prd] : {std::pair{1, "1"}, {2, "2"}}) {
        SCOPED_TRACE(prd);
        EXPECT_EQ(lineValue(no, mark, "RowNo").toInt(), mark);
        EXPECT_EQ(lineValue(no, mark, "PrdWithinNo"), QString::fromLatin1(prd));
        EXPECT_EQ(lineValue(no, mark, "MainMeasUnitNo"), text(QStringLiteral("SELECT MainMeasUnitNo") + product.arg(QLatin1String(prd))));
        EXPECT_EQ(lineValue(no, mark, "AssistMeasUnitNo"), text(QStringLiteral("SELECT AssistMeasUnitNo") + product.arg(QLatin1String(prd))));
        const double rate = number(QStringLiteral("SELECT Taxrate") + product.arg(QLatin1String(prd)));
        EXPECT_DOUBLE_EQ(lineValue(no, mark, "Taxrate").toDouble(), rate);
        const double txSum = lineValue(no, mark, "TxSum").toDouble();
        // The amount includes tax, so the tax is what remains after dividing by 1 + rate: at 0.13
        // an amount of 113 would carry 13. The tolerance of a cent allows for the stored tax being
        // rounded while this sum is done in doubles.
        EXPECT_NEAR(lineValue(no, mark, "Tax").toDouble(), txSum - txSum / (1 + rate), 0.01);
    }
}

TEST_P(SalesOrdersTest, ADeliveryCommittedWhileTheOrderIsOpenSurvivesItsSave)
{
    auto form = listed();
    ASSERT_TRUE(edit(*form, Partly));
    // Another session delivers 2 more of line 1 and stops line 2 meanwhile.
    direct(QStringLiteral("UPDATE TBB002 SET AddupTurnNum = 6, AddupTurnTxSum = 678 WHERE BlNo = '%1' AND RowMark = 1").arg(Partly));
    direct(QStringLiteral("UPDATE TBB002 SET StopUseMark = 1 WHERE BlNo = '%1' AND RowMark = 2").arg(Partly));
    type(form->datasetMaster, "Memo", Variant(QStringLiteral("改过备注")));
    ASSERT_TRUE(onLine(form->datasetDetail, 1));
    type(form->datasetDetail, "MainNum", Variant(12));
    form->datasetDetail.Post();
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(lineValue(Partly, 1, "MainNum").toDouble(), 12);
    EXPECT_EQ(lineValue(Partly, 1, "AddupTurnNum").toDouble(), 6);
    EXPECT_EQ(lineValue(Partly, 1, "AddupTurnTxSum").toDouble(), 678);
    EXPECT_EQ(lineValue(Partly, 2, "StopUseMark").toInt(), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT Memo FROM TBB001 WHERE BlNo = '%1'").arg(Partly)), QStringLiteral("改过备注"));
}

// First the links between the head's fields on a new order, then what may still be changed on
// orders with and without deliveries. The windows are left by cancel, so nothing of this is
// stored.
TEST_P(SalesOrdersTest, TheHeadFollowsItsDepartmentAndCustomerAndADeliveredOrderKeepsItsPartiesAndDeliveredLines)
{
    auto form = listed();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("OperationTypeNo")).AsString(), QStringLiteral("XS01"));
    // Cancelling an order in entry asks back; the answers have to be in place before the action
    // runs.
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
    ASSERT_TRUE(newOrder(*form));
    TDataSet& head = form->datasetMaster;
    // newOrder never sets DirectCustNo, so the value can only have followed the customer typed
    // there.
    EXPECT_EQ(head.FieldByName(QStringLiteral("DirectCustNo")).AsString(), QStringLiteral("0001")) << "the customer is the end user";
    type(head, "DeptNo", Variant(QStringLiteral("030102")));
    EXPECT_TRUE(head.FieldByName(QStringLiteral("EmpNo")).IsNull()) << "another department, another salesman";
    type(head, "DirectCustNo", Variant(QStringLiteral("0002")));
    // The order of these two steps matters: the end user is named as 0002 first, and the later
    // change of customer to 0003 must not overwrite it.
    type(head, "CAUnitNo", Variant(QStringLiteral("0003")));
    EXPECT_EQ(head.FieldByName(QStringLiteral("DirectCustNo")).AsString(), QStringLiteral("0002")) << "a named end user stays";

    EXPECT_TRUE(form->CrossCompanyBox()->isEnabled()) << "a new order may be made cross-company";
    // Only the order's operation types are offered, the first of them taken.
    auto* types = qobject_cast<TvqDBLookUpComboBox2*>(form->MasterControl(QStringLiteral("OperationTypeNo")));
    ASSERT_TRUE(types);
    // The items are loaded on demand, so they are requested before being counted; otherwise the
    // second check could pass on an empty list.
    types->EnsureItems();
    EXPECT_EQ(types->Items().filter(QStringLiteral("普通销售")).size(), 1);
    EXPECT_TRUE(types->Items().filter(QStringLiteral("计划调价")).isEmpty());
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
    EXPECT_FALSE(form->CrossCompanyBox()->isEnabled());

    // A delivered order keeps its parties; one nothing was made from may change them.
    const auto open = [](TTBB001FormEx& f, const char* name) { return f.MasterControl(QString::fromLatin1(name))->isEnabled(); };
    // A second window, so that the locks are judged on orders opened for editing and not on what
    // the new order left behind.
    auto changed = listed();
    ASSERT_TRUE(edit(*changed, Waiting));
    for (const char* name : {"ComNo", "DeptNo", "EmpNo", "CAUnitNo", "OperationDt", "ContractNo", "Memo"}) EXPECT_TRUE(open(*changed, name)) << name;
    boxes.answers = {IDOK, IDYES};
    changed->Action(QStringLiteral("actCancel"))->Execute();
    ASSERT_TRUE(edit(*changed, Partly));
    for (const char* name : {"ComNo", "DeptNo", "EmpNo", "CAUnitNo"}) EXPECT_FALSE(open(*changed, name)) << name;
    // The lock covers the parties only. Date, contract, memo and operation type remain open on a
    // delivered order.
    for (const char* name : {"OperationDt", "ContractNo", "Memo", "OperationTypeNo"}) EXPECT_TRUE(open(*changed, name)) << name;
    TAction* remove = changed->Action(QStringLiteral("actDeleteDetail"));
    ASSERT_TRUE(onLine(changed->datasetDetail, 1)); // 4 of 10 delivered
    EXPECT_FALSE(remove->isEnabled());
    // Executing the disabled action must do nothing, so both lines are still there.
    remove->Execute();
    EXPECT_EQ(changed->datasetDetail.RecordCount(), 2);
    ASSERT_TRUE(onLine(changed->datasetDetail, 2)); // nothing delivered
    // The same action object is enabled again merely because the cursor moved to another line.
    EXPECT_TRUE(remove->isEnabled());
    remove->Execute();
    EXPECT_EQ(changed->datasetDetail.RecordCount(), 1);
}

// Follows a line through three situations: a product chosen on a new line, a product changed on a
// line already entered, and a line with no product at all.
TEST_P(SalesOrdersTest, ANewLineHasNoEmptyAmountAndAChosenProductSellsOnce)
{
    auto form = listed();
    ASSERT_TRUE(newOrder(*form));
    TDataSet& lines = form->datasetDetail;
    lines.Append();
    // Choosing the product alone gives the line a quantity of 1 and fills price, amount and rate,
    // so the later automatic post finds no nulls.
    type(lines, "PrdWithinNo", Variant(QStringLiteral("3")));
    EXPECT_EQ(lines.FieldByName(QStringLiteral("MainNum")).AsFloat(), 1);
    for (const char* name : {"Price", "TxSum", "Taxrate"}) EXPECT_FALSE(lines.FieldByName(QString::fromLatin1(name)).IsNull()) << name;
    // The chosen product's line goes in by itself once its change is through.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines.State() == dsBrowse; }, 5000));
    EXPECT_EQ(lines.RecordCount(), 1);
    type(lines, "TxSum", Variant(QStringLiteral("12.5")));
    lines.Post();
    // A product chosen again on a line with its quantity leaves the line open.
    type(lines, "MainNum", Variant(2));
    type(lines, "PrdWithinNo", Variant(QStringLiteral("4")));
    // Gives a delayed post the chance to happen. On a new line the same pause would have posted
    // it; here the line must still be in edit with its quantity of 2.
    QCoreApplication::processEvents();
    EXPECT_EQ(lines.State(), dsEdit);
    EXPECT_EQ(lines.FieldByName(QStringLiteral("MainNum")).AsFloat(), 2);
    // Drops both changes, the quantity and the product, so the line goes back to its 12.5 and the
    // total further down can be checked.
    lines.Cancel();
    // A line left without product or amounts goes in with zeros, never empty.
    lines.Append();
    type(lines, "Memo", Variant(QStringLiteral("待定")));
    lines.Post();
    for (const char* name : {"MainNum", "Price", "Taxrate", "TxSum", "UnTxSum", "Tax", "PrdWithinNo", "MainMeasUnitNo"})
        EXPECT_FALSE(lines.FieldByName(QString::fromLatin1(name)).IsNull()) << name;
    // The line without product counts as zero, so the total is 12.5 + 0. The value 12.5 is exact
    // in binary, hence fromDouble adds no rounding error.
    EXPECT_EQ(form->TotalTxSum(), Currency::fromDouble(12.5));
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
}

TEST_P(SalesOrdersTest, TheWindowUndoesAQuantityBelowTheDeliveredOne)
{
    auto form = listed();
    ASSERT_TRUE(edit(*form, Partly));
    ASSERT_TRUE(onLine(form->datasetDetail, 1));
    // A value that differs from the loaded 10 and has decimals shows that the window goes back to
    // the last accepted quantity, not to the one first read and not to a whole number.
    type(form->datasetDetail, "MainNum", Variant(9.5));
    form->datasetDetail.Post();
    // Emptied so that the last request can only come from the change that follows.
    boxes.requests.clear();
    type(form->datasetDetail, "MainNum", Variant(3));
    EXPECT_EQ(form->datasetDetail.FieldByName(QStringLiteral("MainNum")).AsFloat(), 9.5) << "back to the quantity before, decimals kept";
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("订货数量不能小于已出货数量！"));
}

// Each goods line shows what went out of it sold and what is lent out on it,
// as the list's lines have them; a line just added shows nothing yet.
TEST_P(SalesOrdersTest, EachGoodsLineShowsWhatWentOutOfItSoldAndLent)
{
    // A lend-out of 4 was made from the partly delivered order's second line, and executed it by as much.
    direct(QStringLiteral("UPDATE TBC010 SET ShiftToBlKindNo = 'TBB001', ShiftToBN = '%1', ShiftToBlRowMark = 2 WHERE BlNo = 'JC2612150001'")
               .arg(Partly));
    direct(QStringLiteral("UPDATE TBB002 SET AddupTurnNum = 4 WHERE BlNo = '%1' AND RowMark = 2").arg(Partly));
    auto form = listed();
    ASSERT_TRUE(showListed(*form, Partly));
    TDataSet& lines = form->datasetDetail;
    // Reads from the line the cursor stands on, so onLine has to come first.
    const auto shown = [&](const char* name) { return lines.FieldByName(QString::fromLatin1(name)).AsFloat(); };
    for (const auto& [mark, sold, lent] : {std::tuple{1, 4.0, 0.0}, {2, 0.0, 4.0}}) {
        SCOPED_TRACE(mark);
        ASSERT_TRUE(onLine(lines, mark));
        EXPECT_DOUBLE_EQ(shown("XHNum"), sold);
        EXPECT_DOUBLE_EQ(shown("JCNum"), lent);
        // The list's view is asked for the same line, which keeps the two places from drifting
        // apart even if the fixed numbers above were changed.
        for (const char* name : {"XHNum", "JCNum"})
            EXPECT_DOUBLE_EQ(shown(name), number(QStringLiteral("SELECT %1 FROM VBB002 WHERE BlNo = '%2' AND RowMark = %3")
                                                     .arg(QLatin1String(name), Partly)
                                                     .arg(mark)))
                << name << " as the list's line has it";
    }
    EXPECT_EQ(lines.FieldByName(QStringLiteral("XHNum")).DisplayLabel(), QStringLiteral("已销数量"));
    EXPECT_EQ(lines.FieldByName(QStringLiteral("JCNum")).DisplayLabel(), QStringLiteral("借出数量"));
    ASSERT_TRUE(edit(*form, Partly));
    TAction* append = form->Action(QStringLiteral("actAppendDetail"));
    form->AppendDetailUpdate(append);
    ASSERT_TRUE(append->Execute());
    // The line before the append had a quantity, so a value carried over from it would show here.
    EXPECT_DOUBLE_EQ(shown("XHNum"), 0);
    EXPECT_DOUBLE_EQ(shown("JCNum"), 0);
}

// What the window would stop is refused by the data server all the same: the
// window's copy of the delivered quantity is made to lie, as a crafted batch would.
TEST_P(SalesOrdersTest, TheServerRefusesInsideTheBatchWhatDeliveriesForbidAndWritesNothing)
{
    // change tampers with the open order and refusal is the text the save must end with. An ASSERT
    // failing inside change leaves only the lambda, and the save is still tried.
    struct Case {
        const char* name;
        std::function<void(TTBB001FormEx&)> change;
        QString refusal;
    };
    const Case cases[] = {
        {"a line below its delivered quantity",
         [](TTBB001FormEx& f) {
             // Setting AddupTurnNum to 0 first makes the window believe nothing was delivered, so
             // its own check lets 3 pass. The data server compares with the stored 4 and refuses.
             ASSERT_TRUE(onLine(f.datasetDetail, 1));
             f.datasetDetail.Edit();
             f.datasetDetail.FieldByName(QStringLiteral("AddupTurnNum")).SetValue(Variant(0));
             f.datasetDetail.FieldByName(QStringLiteral("MainNum")).SetValue(Variant(3));
             f.datasetDetail.Post();
         },
         QStringLiteral("第1行商品的订货数量小于已出货数量，请重新输入！")},
        {"a delivered line removed",
         [](TTBB001FormEx& f) {
             ASSERT_TRUE(onLine(f.datasetDetail, 1));
             // Deletes on the data set itself; the window's delete action is disabled for a
             // delivered line and would not get this far.
             f.datasetDetail.Delete();
         },
         QStringLiteral("订单中已执行的明细不能删除！")},
        {"another product on a delivered line",
         [](TTBB001FormEx& f) {
             ASSERT_TRUE(onLine(f.datasetDetail, 1));
             type(f.datasetDetail, "PrdWithinNo", Variant(QStringLiteral("3")));
             f.datasetDetail.Post();
         },
         QStringLiteral("订单中已执行的明细不能更换商品或服务项目！")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case, since a refused save leaves the tampered rows in the old
        // one.
        auto form = listed();
        ASSERT_TRUE(edit(*form, Partly));
        // The head is changed as well in each case. If the batch were written in part before the
        // refusal, this memo would be found in TBB001 afterwards.
        type(form->datasetMaster, "Memo", Variant(QStringLiteral("不应写入")));
        c.change(*form);
        const QString shown = post(*form);
        // Only the end is compared, because other text may stand before the server's reason.
        EXPECT_TRUE(shown.endsWith(c.refusal)) << shown.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB002 WHERE BlNo = '%1'").arg(Partly)), 2);
        EXPECT_EQ(lineValue(Partly, 1, "MainNum").toDouble(), 10);
        EXPECT_EQ(lineValue(Partly, 1, "PrdWithinNo"), QStringLiteral("2"));
        EXPECT_EQ(text(QStringLiteral("SELECT Memo FROM TBB001 WHERE BlNo = '%1'").arg(Partly)), QString());
    }
}

// The two orders are refused for different reasons: one has executed quantities of its own, the
// other has none and is merely named by a sales bill.
TEST_P(SalesOrdersTest, AnExecutedOrReferencedOrderIsNotDeleted)
{
    auto form = listed();
    // The waiting order is named by a delivery that executed none of it.
    direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, ComNo, ShiftToBlKindNo, ShiftToBN, BlProcStateNo) "
                          "VALUES ('TBC003', 'XH2601300001', '01', 'TBB001', '%1', 'STA')")
               .arg(Waiting));
    for (const auto& [order, refusal] :
         {std::pair{Partly, QStringLiteral("该销售订单已有执行记录，不能删除！")},
          {Waiting, QStringLiteral("该销售订单已被销售单据“XH2601300001”引用，不能删除！")}}) {
        SCOPED_TRACE(order.toStdString());
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(order)));
        boxes.requests.clear();
        // The answers agree to the deletion, so the refusal comes from the rule and not from a
        // user who said no.
        boxes.answers = {IDOK, IDYES, IDOK};
        form->Action(QStringLiteral("actDelete"))->Execute();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_TRUE(boxes.requests.last().text.endsWith(refusal)) << boxes.requests.last().text.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB001 WHERE BlNo = '%1'").arg(order)), 1);
        // The lines are counted too: a deletion that removed them and then stopped at the head
        // would leave an order without lines.
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM TBB002 WHERE BlNo = '%1'").arg(order)), 0);
    }
}

// The same foreign delivery is met twice. It blocks the save while the order is an ordinary one
// and stops mattering once StrideComOrderMark is set.
TEST_P(SalesOrdersTest, AnotherCompanysDeliveryLocksAnOrdinaryOrderButNotACrossCompanyOne)
{
    direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, ComNo, ShiftToBlKindNo, ShiftToBN, BlProcStateNo) "
                          "VALUES ('TBC003', 'XH2601300002', '02', 'TBB001', '%1', 'REA')")
               .arg(Waiting));
    auto form = listed();
    ASSERT_TRUE(edit(*form, Waiting));
    type(form->datasetMaster, "Memo", Variant(QStringLiteral("普通")));
    const QString shown = post(*form);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("已存在跨公司销货或服务！"))) << shown.toStdString();
    ASSERT_TRUE(edit(*form, Waiting));
    // The mark is set in the same save that would otherwise be refused, so the rule has to judge
    // the order as it is being saved, not as it is stored.
    type(form->datasetMaster, "StrideComOrderMark", Variant(1));
    EXPECT_EQ(post(*form), QString());
    // Here count returns the value selected, the mark itself, and not a number of rows.
    EXPECT_EQ(count(QStringLiteral("SELECT StrideComOrderMark FROM TBB001 WHERE BlNo = '%1'").arg(Waiting)), 1);
}

// A new order, the head filled; each case adds its rows and is saved or refused.
TEST_P(SalesOrdersTest, TheRuleChecksTheLinesAndThePlanOfANewOrder)
{
    // One row to enter, going to the goods or the service lines depending on whether product is
    // null. The amount is kept as text so that it is parsed exactly.
    struct Line {
        const char* product; // null: a service line
        double num;
        const char* txSum;
        double rate;
    };
    struct Case {
        const char* name;
        std::vector<Line> lines;
        std::vector<const char*> plan; // instalment amounts, 30 days apart
        QString refusal;
    };
    // The limits are met from both sides: a rate of 1.0 is accepted and 1.01 refused; lines of 100
    // and 50 make 150, for which 100 + 49.99 = 149.99 is a cent short and 100 + 50 fits. Quantity
    // 0 and an order without any plan are both allowed.
    const Case cases[] = {
        {"no lines", {}, {}, failed(QStringLiteral("明细记录不能为空。"))},
        {"a goods line of quantity 0 and rate 1.0", {{"1", 0, "100", 1.0}}, {}, QString()},
        {"a rate above 1.0", {{"1", 1, "100", 1.01}}, {}, failed(QStringLiteral("存在税率超过1.0的从表记录，请重新输入 ！"))},
        {"service lines only", {{nullptr, 2, "300", 0.06}}, {}, QString()},
        {"a plan short of the order by a cent", {{"1", 1, "100", 0.13}, {nullptr, 1, "50", 0.06}}, {"100", "49.99"},
         failed(QStringLiteral("分期收款计划回款金额合计必须与订单含税金额合计相等！"))},
        {"a plan adding up", {{"1", 1, "100", 0.13}, {nullptr, 1, "50", 0.06}}, {"100", "50"}, QString()},
    };
    auto form = listed();
    // The cases share one window, so each new order also shows that actAppend starts clean after a
    // save or a refusal.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = count(QStringLiteral("SELECT COUNT(*) FROM TBB001"));
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        for (const auto& [f, v] : {std::pair{"ComNo", "01"}, {"DeptNo", "030101"}, {"EmpNo", "0003"}, {"CAUnitNo", "0001"},
                                   {"RecManNo", "0003"}, {"OperationTypeNo", "XS01"}})
            type(form->datasetMaster, f, Variant(QString::fromLatin1(v)));
        type(form->datasetMaster, "OperationDt", Variant(DateTime::fromQDate(QDate(2026, 2, 1))));
        for (const Line& l : c.lines) {
            // The cast makes both branches a TDataSet, so that ds refers to the form's own data
            // set and the rows are entered there.
            TDataSet& ds = l.product ? static_cast<TDataSet&>(form->datasetDetail) : form->TBB025Dt;
            ds.Append();
            if (l.product) {
                type(ds, "PrdWithinNo", Variant(QString::fromLatin1(l.product)));
                // Choosing a product can post the line by itself. It is then opened again, since
                // the remaining fields need a line in edit or insert.
                if (ds.State() == dsBrowse) ds.Edit();
                type(ds, "MainNum", Variant(l.num));
            } else {
                type(ds, "ServiceChargeNo", Variant(QStringLiteral("01")));
                type(ds, "Num", Variant(l.num));
            }
            // Rate, amount and price are typed after the product or service item, because choosing
            // one fills in values of its own that would replace them.
            type(ds, "Taxrate", Variant(l.rate));
            type(ds, "TxSum", Variant(*Currency::parse(QString::fromLatin1(l.txSum))));
            type(ds, "Price", Variant(*Currency::parse(QString::fromLatin1(l.txSum))));
            ds.Post();
        }
        int sn = 0;
        for (const char* amount : c.plan) {
            form->TBB026Dt.Append();
            type(form->TBB026Dt, "Sn", Variant(++sn));
            type(form->TBB026Dt, "ReturnFundTypeNo", Variant(QStringLiteral("01")));
            type(form->TBB026Dt, "ReturnFundCalcDt", Variant(DateTime::fromQDate(QDate(2026, 2, 1))));
            // Credit days counted from 1 February in both rows, so the instalments run 30 and 60
            // days.
            type(form->TBB026Dt, "AccountDt", Variant(30 * sn));
            type(form->TBB026Dt, "FutureReturnFundSum", Variant(*Currency::parse(QString::fromLatin1(amount))));
            form->TBB026Dt.Post();
        }
        // An empty refusal stands for a save that succeeds, so one comparison serves both
        // outcomes.
        EXPECT_EQ(post(*form), c.refusal);
        // A refused order must not leave a head behind; an accepted one adds exactly one.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB001")), before + (c.refusal.isEmpty() ? 1 : 0));
        if (!c.refusal.isEmpty()) continue;
        // Every row went under the order's saved number, the clauses without text dropped.
        const QString no = text(QStringLiteral("SELECT MAX(BlNo) FROM TBB001"));
        // The highest number is read over all orders here, without a filter on the prefix, so the
        // prefix is checked separately.
        EXPECT_TRUE(no.startsWith(QStringLiteral("XD"))) << no.toStdString();
        // Goods and service lines lie in two tables; their counts together must match the rows
        // entered in this case.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB002 WHERE BlNo = '%1'").arg(no)) +
                      count(QStringLiteral("SELECT COUNT(*) FROM TBB025 WHERE BlNo = '%1'").arg(no)),
                  int(c.lines.size()));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB026 WHERE BlNo = '%1' AND BlKindNo = 'TBB001'").arg(no)),
                  int(c.plan.size()));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB024 WHERE BlNo = '%1'").arg(no)), 0);
    }
}

// Walks through three orders: one executed whole, where a message replaces the dialog, one not yet
// approved, where the action is disabled, and one partly delivered, where the dialog opens and its
// marks are stored.
TEST_P(SalesOrdersTest, StoppingOffersTheOpenLinesAndRefusesAnOrderExecutedWhole)
{
    auto form = listed();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("XD2601200001"))));
    form->RefreshActionStates();
    TAction* stop = form->Action(QStringLiteral("ActStopOutGoods"));
    ASSERT_TRUE(stop);
    EXPECT_TRUE(stop->isEnabled());
    EXPECT_TRUE(stop->isVisible());
    int shown = 0;
    // The hook only counts and answers mrCancel. The count has to stay 0, which shows that the
    // message came instead of the dialog and not before it.
    form->runStopDialog = [&](TTBB001Dialog&) { return ++shown, mrCancel; };
    boxes.requests.clear();
    ASSERT_TRUE(form->Action(QStringLiteral("ActStopOutGoods"))->Execute());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该订单已全部执行，不需要停止执行！"));
    EXPECT_EQ(shown, 0);

    // The cursor has moved to another order, so the action states are refreshed before they are
    // read.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(Waiting)));
    form->RefreshActionStates();
    EXPECT_FALSE(form->Action(QStringLiteral("ActStopOutGoods"))->isEnabled()) << "an order still being made";

    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(Partly)));
    form->RefreshActionStates();
    direct(QStringLiteral("UPDATE TBB002 SET StopUseMark = NULL WHERE BlNo = '%1'").arg(Partly));
    form->runStopDialog = [&](TTBB001Dialog& dialog) {
        ++shown;
        // The delivered line and the line never delivered are both offered, marks cleared.
        EXPECT_EQ(dialog.dataSetResultDetail.RecordCount(), 2);
        EXPECT_TRUE(dialog.Pages()->isTabVisible(0));
        EXPECT_FALSE(dialog.Pages()->isTabVisible(1)) << "no service lines";
        EXPECT_TRUE(dialog.BitBtnOK()->isEnabled());
        EXPECT_TRUE(dialog.dataSetResultDetail.Locate(QStringLiteral("RowMark"), Variant(2)));
        // The mark is posted to the dialog's own data set before OK is pressed, because an edit
        // still open might not be among the rows it saves.
        dialog.dataSetResultDetail.Edit();
        dialog.dataSetResultDetail.FieldByName(QStringLiteral("StopUseMark")).SetValue(Variant(1));
        dialog.dataSetResultDetail.Post();
        EXPECT_FALSE(saveScreenshot(&dialog, QStringLiteral("sales-order-stop-dialog")).isEmpty());
        dialog.BitBtnOK()->click();
        return dialog.ModalResult();
    };
    ASSERT_TRUE(form->Action(QStringLiteral("ActStopOutGoods"))->Execute());
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(lineValue(Partly, 1, "StopUseMark").toInt(), 0) << "written as cleared";
    EXPECT_EQ(lineValue(Partly, 2, "StopUseMark").toInt(), 1);
}

// Three follow-up actions in one window: the stop and link actions with their conditions, a new
// cross-company order, and the history of sales, which is opened from that new order while it is
// still in entry.
TEST_P(SalesOrdersTest, TheFollowUpActionsStartACrossCompanyOrderAndShowWhatTheCustomerPaidForAProductBefore)
{
    auto form = listed();
    // Stopping asks for an approved order with lines; linking for an order shown.
    for (const auto& [no, stoppable] : {std::pair{Waiting, false}, {Partly, true}}) {
        SCOPED_TRACE(no.toStdString());
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        // The head below follows the list with a delay, and the actions look at the order shown
        // there. Refreshing them earlier would judge the previous order.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return form->datasetMaster.Active() && !form->datasetMaster.IsEmpty() &&
                   form->datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString().trimmed() == no;
        }, 30000));
        form->RefreshActionStates();
        EXPECT_EQ(form->Action(QStringLiteral("ActStopOutGoods"))->isEnabled(), stoppable);
        EXPECT_TRUE(form->Action(QStringLiteral("ActBuildRelation"))->isEnabled());
        EXPECT_TRUE(form->Action(QStringLiteral("ActBuildRelation_2"))->isEnabled());
    }
    // Whether the link actions are visible is not fixed here, only that the two agree.
    EXPECT_EQ(form->Action(QStringLiteral("ActBuildRelation_2"))->isVisible(), form->Action(QStringLiteral("ActBuildRelation"))->isVisible());
    EXPECT_TRUE(form->NewMenu()->actions().contains(form->Action(QStringLiteral("ActNewOther"))));
    EXPECT_EQ(form->Action(QStringLiteral("ActQueHistBusi"))->shortcut(), QKeySequence(Qt::Key_F6));

    // Six earlier lines of product 1 to customer 0001 in company 01, one after the day, one of another company.
    const struct {
        const char *no, *date, *com, *price;
    } earlier[] = {{"XD2701010091", "2027-01-01", "01", "101"}, {"XD2702010091", "2027-02-01", "01", "102"},
                   {"XD2703010091", "2027-03-01", "01", "103"}, {"XD2704010091", "2027-04-01", "01", "104"},
                   {"XD2705010091", "2027-05-01", "01", "105"}, {"XD2706010091", "2027-06-01", "01", "106"},
                   {"XD2801010091", "2028-01-01", "01", "107"}, {"XD2707010091", "2027-07-01", "02", "108"}};
    // Each order gets a line of product 1 with quantity 2 and its own price, so a price in the
    // dialog identifies the order it came from.
    for (const auto& e : earlier) {
        direct(QStringLiteral("INSERT INTO TBB001 (BlKindNo, BlNo, OperationDt, ComNo, CAUnitNo, BlProcStateNo, BlActStateNo, "
                              "StrideComOrderMark) VALUES ('TBB001', '%1', '%2', '%3', '0001', 'REA', 'Active', 0)")
                   .arg(QLatin1String(e.no), QLatin1String(e.date), QLatin1String(e.com)));
        direct(QStringLiteral("INSERT INTO TBB002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainNum, Price, TxSum) "
                              "VALUES ('TBB001', '%1', 1, 1, '1', 2, %2, 2 * %2)")
                   .arg(QLatin1String(e.no), QLatin1String(e.price)));
    }

    ASSERT_TRUE(form->Action(QStringLiteral("ActNewOther"))->Execute());
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("StrideComOrderMark")).AsInteger(), 1);
    type(*form, "ComNo", Variant(QStringLiteral("01")));
    type(*form, "CAUnitNo", Variant(QStringLiteral("0001")));
    // The last day counted. The order of 1 January 2028, price 107, falls after it and must be
    // left out.
    type(*form, "OperationDt", Variant(DateTime::fromDate(2027, 12, 31)));
    form->datasetDetail.Append();
    type(form->datasetDetail, "PrdWithinNo", Variant(QStringLiteral("1")));
    form->datasetDetail.Post();

    int shown = 0;
    // Replaces the modal run. The rows are read inside the hook, while the dialog still exists,
    // and it is shown only for the moment of the screenshot.
    form->runHistoryDialog = [&](THistbusiDialog& dialog) {
        ++shown;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("历史销货"));
        EXPECT_EQ(dialog.PartyBox()->currentData().toString(), QStringLiteral("0001"));
        EXPECT_FALSE(dialog.CompanyEdit()->text().isEmpty());
        QStringList prices;
        for (dialog.Rows.First(); !dialog.Rows.Eof(); dialog.Rows.Next())
            prices << QString::number(dialog.Rows.FieldByName(QStringLiteral("Price")).AsFloat());
        // Of the eight orders, 107 is too late and 108 belongs to company 02. Six remain, 101 to
        // 106, and the limit of five drops the oldest, 101.
        EXPECT_EQ(prices.join(u','), QStringLiteral("106,105,104,103,102")) << "the five latest up to the day, newest first";
        dialog.show();
        EXPECT_FALSE(saveScreenshot(&dialog, QStringLiteral("sales-order-history")).isEmpty());
        dialog.hide();
    };
    ASSERT_TRUE(form->Action(QStringLiteral("ActQueHistBusi"))->Execute());
    EXPECT_EQ(shown, 1);

    // The first of company, customer, date and product missing is named instead.
    const struct {
        const char* cleared;
        int phrase;
    } missing[] = {{"PrdWithinNo", 8023}, {"OperationDt", 8022}, {"CAUnitNo", 8021}, {"ComNo", 8020}};
    // The fields are cleared in the reverse of the order in which they are checked, and stay
    // cleared. In the second round product and date are both missing and the date is named, so the
    // rounds prove the precedence as well as the messages.
    for (const auto& m : missing) {
        SCOPED_TRACE(m.cleared);
        // The product belongs to the line and the other three to the head, so the data set depends
        // on the field.
        type(QLatin1String(m.cleared) == u"PrdWithinNo" ? form->datasetDetail : form->datasetMaster, m.cleared, Variant::null());
        boxes.requests.clear();
        ASSERT_TRUE(form->Action(QStringLiteral("ActQueHistBusi"))->Execute());
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, form->GetPhrase(m.phrase));
        // Two empty texts would be equal, so the phrase is also required to exist.
        EXPECT_FALSE(boxes.requests.last().text.isEmpty());
    }
    // Still 1 from before: a missing field must not open the dialog.
    EXPECT_EQ(shown, 1);
}

// A setting made on a service line travels with the order: it shows in the line's memo, follows a
// new price, is stored under the final number and is replaced, not added to, when changed later.
TEST_P(SalesOrdersTest, AServiceLinesPeriodicIncomeIsWrittenWithTheOrderUnderItsNumberAndFollowsTheLinesPrice)
{
    auto form = listed();
    ASSERT_TRUE(newOrder(*form));
    TDataSet& lines = form->TBB025Dt;
    // The line is complete before the setting is made: 4 at 300 makes the 1200, and 300 is also
    // the amount given in the dialog.
    lines.Append();
    for (const auto& [f, v] : {std::pair{"ServiceChargeNo", Variant(QStringLiteral("01"))}, {"Num", Variant(4)}, {"Taxrate", Variant(0.06)}, {"Price", Variant(Currency::fromInt(300))},
                               {"TxSum", Variant(Currency::fromInt(1200))}})
        type(lines, f, v);
    lines.Post();

    // The dialog refuses a missing amount and missing days, then takes a quarter, 300, five days ahead.
    QStringList refusals;
    form->runPeriodicIncomeDialog = [&](TPeriodicIncomeDialog& dialog) {
        EXPECT_TRUE(dialog.Advance()->isChecked()) << "a line without setting starts paid in advance";
        EXPECT_EQ(dialog.PayCyc()->currentText(), QStringLiteral("月"));
        // Selected by its data, 3, and not by position; the label of the amount must change with
        // it.
        dialog.PayCyc()->setCurrentIndex(dialog.PayCyc()->findData(3));
        EXPECT_EQ(dialog.AmountLabel()->text(), QStringLiteral("每季"));
        // Three tries in one dialog: no amount, no days, then both. The first two leave it open
        // with a message each and the third is accepted, so exactly two refusals are collected.
        for (const auto& [amount, days] : {std::pair{"", "5"}, {"300", ""}, {"300", "5"}}) {
            dialog.Amount()->setText(QString::fromLatin1(amount));
            dialog.Days()->setText(QString::fromLatin1(days));
            boxes.requests.clear();
            dialog.BitBtn4()->click();
            if (!boxes.requests.isEmpty()) refusals << boxes.requests.last().text;
        }
        EXPECT_FALSE(saveScreenshot(&dialog, QStringLiteral("sales-order-periodic-income")).isEmpty());
        return dialog.ModalResult();
    };
    ASSERT_TRUE(form->Action(QStringLiteral("ActSetPeriodIncome"))->Execute());
    EXPECT_EQ(refusals, (QStringList{QStringLiteral("每季支付金额不能为空！"), QStringLiteral("请填入提前/延后支付的天数！")}));
    EXPECT_EQ(lines.FieldByName(QStringLiteral("Memo")).AsString(), QStringLiteral("1、付款方式：按季支付。2、计价方式：每季人民币300元,提前5天支付。"));

    // A new price reaches the setting and the memo a moment later.
    type(lines, "Price", Variant(Currency::fromInt(320)));
    lines.Post();
    // The memo is rewritten from the event loop after the post, so it is awaited. Saving at once
    // could store the line with the old 300.
    ASSERT_TRUE(QTest::qWaitFor([&] { return lines.FieldByName(QStringLiteral("Memo")).AsString().contains(u"320"); }, 5000));
    EXPECT_EQ(lines.FieldByName(QStringLiteral("Memo")).AsString(), QStringLiteral("1、付款方式：按季支付。2、计价方式：每季人民币320元,提前5天支付。"));
    ASSERT_EQ(post(*form), QString());
    const QString no = text(QStringLiteral("SELECT MAX(BlNo) FROM TBB001 WHERE BlNo LIKE 'XD%'"));
    // Joins all rows stored for the order, so a second row left beside the right one would make
    // the text differ.
    const auto setting = [&] {
        QStringList rows;
        auto c = db->query(QStringLiteral("SELECT BlKindNo, RowMark, ParameNo, TimeUnit, PayCyc, Price, PayDayNum FROM TBF005 WHERE BlNo = '%1'").arg(no));
        while (c->next())
            rows << QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
                        .arg(c->getString(0).trimmed())
                        .arg(c->getInt64(1))
                        .arg(c->getString(2).trimmed(), c->getString(3).trimmed())
                        .arg(c->getInt64(4))
                        .arg(c->getDouble(5))
                        .arg(c->getInt64(6));
        return rows.join(u' ');
    };
    // Kind, row mark, parameter, time unit, cycle, price and days. The last is -5 because days in
    // advance are stored as a negative number; the price is the later 320, not the 300 entered in
    // the dialog.
    EXPECT_EQ(setting(), QStringLiteral("TBB001,1,01,2,3,320,-5")) << no.toStdString();
    // The setting is made before the order has its number. A row stored under any other number
    // than an existing order's would be counted here.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBF005 WHERE BlNo NOT IN (SELECT BlNo FROM TBB001)")), 0);

    // Changed later: the stored setting shows, and a delay of three days replaces it.
    ASSERT_TRUE(edit(*form, no));
    ASSERT_TRUE(form->TBB025Dt.Locate(QStringLiteral("RowMark"), Variant(1)));
    form->runPeriodicIncomeDialog = [&](TPeriodicIncomeDialog& dialog) {
        EXPECT_EQ(dialog.PayCyc()->currentText(), QStringLiteral("季"));
        EXPECT_EQ(dialog.Amount()->text(), QStringLiteral("320"));
        // The dialog shows the stored -5 as 5 with the advance button checked, so sign and button
        // have to be turned into each other both ways.
        EXPECT_EQ(dialog.Days()->text(), QStringLiteral("5"));
        EXPECT_TRUE(dialog.Advance()->isChecked());
        dialog.Delay()->setChecked(true);
        dialog.Days()->setText(QStringLiteral("3"));
        dialog.BitBtn4()->click();
        return dialog.ModalResult();
    };
    ASSERT_TRUE(form->Action(QStringLiteral("ActSetPeriodIncome"))->Execute());
    ASSERT_EQ(post(*form), QString());
    // The delay turns the days positive, and there is still a single row.
    EXPECT_EQ(setting(), QStringLiteral("TBB001,1,01,2,3,320,3"));
}

// The plan and the clauses of one new order: instalments take their start and amount from the rows
// before them, and clauses are stored only if they have text.
TEST_P(SalesOrdersTest, InstalmentsChainFromDueDateToDueDateAndStandardClausesComeBackOnEachChange)
{
    const int standard = count(QStringLiteral("SELECT COUNT(*) FROM TAF083 WHERE StopUseState = 1"));
    // Two are needed because the first gets text and the last is deleted; with one they would be
    // the same row.
    ASSERT_GE(standard, 2);
    auto form = listed();
    ASSERT_TRUE(newOrder(*form));
    EXPECT_EQ(form->DataSetBargain.RecordCount(), standard) << "a new order shows every standard clause item";
    TDataSet& goods = form->datasetDetail;
    goods.Append();
    for (const auto& [f, v] : {std::pair{"PrdWithinNo", Variant(QStringLiteral("1"))}, {"MainNum", Variant(1)}, {"Taxrate", Variant(0.13)},
                               {"Price", Variant(Currency::fromInt(1000))}, {"TxSum", Variant(Currency::fromInt(1000))}})
        type(goods, f, v);
    goods.Post();

    TDataSet& plan = form->TBB026Dt;
    const auto day = [](const TDataSet& ds, const char* name) { return ds.FieldByName(QString::fromLatin1(name)).AsDateTime().date(); };
    // The first instalment takes its number, the whole amount and a receipt kind by itself; the
    // test then overwrites date, days and amount.
    plan.Append();
    EXPECT_EQ(plan.FieldByName(QStringLiteral("Sn")).AsInteger(), 1);
    EXPECT_EQ(plan.FieldByName(QStringLiteral("FutureReturnFundSum")).AsCurrency(), Currency::fromInt(1000)) << "the whole order";
    EXPECT_FALSE(plan.FieldByName(QStringLiteral("ReturnFundTypeNo")).IsNull()) << "the first receipt kind";
    type(plan, "ReturnFundCalcDt", Variant(DateTime::fromQDate(QDate(2026, 1, 1))));
    type(plan, "AccountDt", Variant(30));
    type(plan, "FutureReturnFundSum", Variant(Currency::fromInt(600)));
    plan.Post();
    // 1 January plus 30 days. The due date is derived from the start and the credit days and is
    // never typed.
    EXPECT_EQ(day(plan, "ReturnEndDt"), QDate(2026, 1, 31));
    plan.Append();
    EXPECT_EQ(plan.FieldByName(QStringLiteral("Sn")).AsInteger(), 2);
    EXPECT_EQ(day(plan, "ReturnFundCalcDt"), QDate(2026, 2, 1)) << "the day after the first falls due";
    EXPECT_EQ(plan.FieldByName(QStringLiteral("AccountDt")).AsInteger(), 1);
    // 1000 for the order less the 600 of the first instalment.
    EXPECT_EQ(plan.FieldByName(QStringLiteral("FutureReturnFundSum")).AsCurrency(), Currency::fromInt(400)) << "what is left";
    EXPECT_TRUE(plan.FieldByName(QStringLiteral("ReturnFundTypeNo")).IsNull());
    // A later instalment starts without a receipt kind, unlike the first, so it is given one
    // before the row is posted.
    type(plan, "ReturnFundTypeNo", Variant(QStringLiteral("02")));
    plan.Post();

    // Ten more credit days on the first move the second's start.
    ASSERT_TRUE(plan.Locate(QStringLiteral("Sn"), Variant(1)));
    type(plan, "AccountDt", Variant(40));
    // The change may already have posted the row, and posting again needs a row that is open.
    if (plan.State() != dsBrowse) plan.Post();
    ASSERT_TRUE(plan.Locate(QStringLiteral("Sn"), Variant(2)));
    // 1 January plus 40 days is 10 February, so the second starts on the 11th and with its one day
    // falls due on the 12th.
    EXPECT_EQ(day(plan, "ReturnFundCalcDt"), QDate(2026, 2, 11));
    EXPECT_EQ(day(plan, "ReturnEndDt"), QDate(2026, 2, 12));

    // One clause gets text, one is deleted; only the one with text is stored.
    TDataSet& clauses = form->DataSetBargain;
    clauses.First();
    type(clauses, "ItemText", Variant(QStringLiteral("送货上门")));
    clauses.Post();
    clauses.Last();
    clauses.Delete();
    ASSERT_EQ(post(*form), QString());
    const QString no = text(QStringLiteral("SELECT MAX(BlNo) FROM TBB001 WHERE BlNo LIKE 'XD%'"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB024 WHERE BlNo = '%1'").arg(no)), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB026 WHERE BlNo = '%1' AND AccountDt = 40").arg(no)), 1);

    ASSERT_TRUE(edit(*form, no));
    // Editing brings back the full set, including the clause deleted before the save, because only
    // the one with text was stored and the rest come from the standard items.
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->DataSetBargain.RecordCount() == standard; }, 30000))
        << "every standard clause item again, the stored one with its text";
}

// Goes through the menu actions of both pages: disabled on a listed order, enabled in entry but
// held back on a billed line, with the footers following each deletion.
TEST_P(SalesOrdersTest, TheServiceAndPlanPagesTakeRowsFromTheirMenusWhileAnOrderIsEnteredAndTheServiceLinesAreSummedBelow)
{
    const QString services = QStringLiteral("XD2602200001");
    // Service income bills billed 2 of its first line.
    direct(QStringLiteral("UPDATE TBB025 SET AddupTurnInNum = 2 WHERE BlNo = '%1' AND RowMark = 1").arg(services));
    auto form = listed();
    const auto action = [&](const char* name) { return form->Action(QString::fromLatin1(name)); };
    for (const char* name : {"actAppendTBB025", "actDeleteTBB025", "actAppendTBB026", "actDeleteTBB026"})
        EXPECT_FALSE(action(name)->isEnabled()) << name << " while the order is only shown";
    ASSERT_TRUE(edit(*form, services));
    TDBGrid& grid = *form->ServiceGrid();
    // Collects the columns whose footer is a sum, so the expected text fixes both which columns
    // are summed and their values.
    const auto footers = [&] {
        QStringList out;
        for (int i = 0; i < grid.Columns().Count(); ++i)
            if (grid.Columns()[i].Footer().ValueType == fvtSum)
                out << grid.Columns()[i].FieldName() + u'=' + grid.FooterText(grid.Columns()[i]);
        return out.join(u' ');
    };
    // 2,400 without tax and 144 tax make the 2,544, a rate of 0.06.
    EXPECT_EQ(footers(), QStringLiteral("Num=36.00 TxSum=2,544.00 UnTxSum=2,400.00 Tax=144.00"));
    TDataSet& lines = form->TBB025Dt;
    // Whether the column can be typed in depends on the line the cursor stands on, so it is looked
    // up on each call.
    const auto quantityTyped = [&] { return !grid.Columns().FindColumnByField(QStringLiteral("Num"))->ReadOnly(); };
    ASSERT_TRUE(onLine(lines, 1));
    EXPECT_TRUE(action("actAppendTBB025")->isEnabled());
    EXPECT_FALSE(action("actDeleteTBB025")->isEnabled()) << "a billed line stays";
    EXPECT_FALSE(quantityTyped()) << "and is not changed";
    ASSERT_TRUE(onLine(lines, 2));
    EXPECT_TRUE(quantityTyped());
    ASSERT_TRUE(action("actDeleteTBB025")->Execute());
    EXPECT_EQ(lines.RecordCount(), 1);
    // The deleted line took 24 of the 36 and half of each amount with it.
    EXPECT_EQ(footers(), QStringLiteral("Num=12.00 TxSum=1,272.00 UnTxSum=1,200.00 Tax=72.00"));
    ASSERT_TRUE(action("actAppendTBB025")->Execute());
    EXPECT_EQ(lines.State(), dsInsert);
    // The item chosen brings its unit and tax rate.
    direct(QStringLiteral("UPDATE TAF070 SET Taxrate = 0.09 WHERE ServiceChargeNo = '2'"));
    // The rate was changed in the database after the window was opened, so 0.09 on the line shows
    // that the item is read when it is chosen.
    lines.FieldByName(QStringLiteral("ServiceChargeNo")).SetValue(Variant(QStringLiteral("2")));
    const QString item = QStringLiteral(" FROM VAF070_01 WHERE ServiceChargeNo = '2'");
    ASSERT_FALSE(text(QStringLiteral("SELECT MainMeasUnitNo") + item).isEmpty());
    EXPECT_EQ(lines.FieldByName(QStringLiteral("MainMeasUnitNo")).AsString().trimmed(), text(QStringLiteral("SELECT MainMeasUnitNo") + item));
    EXPECT_DOUBLE_EQ(lines.FieldByName(QStringLiteral("Taxrate")).AsFloat(), 0.09);

    // The plan's menu deletes and appends its rows; the next is chained from the last.
    TDataSet& plan = form->TBB026Dt;
    ASSERT_EQ(plan.RecordCount(), 3);
    plan.Last();
    ASSERT_TRUE(action("actDeleteTBB026")->Execute());
    EXPECT_EQ(plan.RecordCount(), 2);
    ASSERT_TRUE(action("actAppendTBB026")->Execute());
    EXPECT_EQ(plan.FieldByName(QStringLiteral("Sn")).AsInteger(), 3);
    // The deleted third row must not count: the new one takes number 3 again and starts the day
    // after the second falls due, which was 3 March.
    EXPECT_EQ(plan.FieldByName(QStringLiteral("ReturnFundCalcDt")).AsDateTime().date(), QDate(2026, 3, 4));

    // A new order's empty pages start their first row when entered.
    auto fresh = listed();
    ASSERT_TRUE(newOrder(*fresh));
    for (auto [page, rows] : {std::pair<QWidget*, TDataSet*>{fresh->ServiceGrid(), &fresh->TBB025Dt}, {fresh->PlanGrid(), &fresh->TBB026Dt}}) {
        ASSERT_TRUE(rows->IsEmpty());
        // The event is sent straight to the grid and handled at once, so the test does not depend
        // on the window having the real keyboard focus.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(page, &in);
        // Entering an empty page opens its first row in insert, with its defaults filled in; the
        // plan's number 1 below is one of them.
        EXPECT_EQ(rows->State(), dsInsert) << page->objectName().toStdString();
    }
    EXPECT_EQ(fresh->TBB026Dt.FieldByName(QStringLiteral("Sn")).AsInteger(), 1);
}

// While an order is edited, the down arrow leaves a line only if its key field is filled. The same
// check is made on two grids and then shown not to apply to an order that is only listed.
TEST_P(SalesOrdersTest, TheDownArrowStaysOnAServiceLineWithoutItemAndAnInstalmentWithoutReceiptKind)
{
    auto form = listed();
    ASSERT_TRUE(edit(*form, QStringLiteral("XD2602200001")));
    struct Case {
        TDBGrid* grid;
        TDataSet* rows;
        const char* key;
    };
    for (const Case& c : {Case{form->ServiceGrid(), &form->TBB025Dt, "ServiceChargeNo"}, Case{form->PlanGrid(), &form->TBB026Dt, "ReturnFundTypeNo"}}) {
        SCOPED_TRACE(c.key);
        // There must be a row below, or staying on the first would prove nothing.
        ASSERT_GE(c.rows->RecordCount(), 2);
        c.rows->First();
        // The cursor was moved through the data set, so the grid is brought to the same row before
        // it receives the key.
        c.grid->syncToCursor();
        TField& key = c.rows->FieldByName(QString::fromLatin1(c.key));
        // A copy taken before the field is emptied, so the value put back is one that was valid
        // for this row.
        const Variant kept = key.Value();
        c.rows->Edit();
        key.SetValue(Variant::null());
        QTest::keyClick(c.grid, Qt::Key_Down);
        EXPECT_EQ(c.rows->RecNo(), 1) << "a row without it is not left";
        // The row must also still be in edit: the key may neither move on nor post the incomplete
        // row.
        EXPECT_EQ(c.rows->State(), dsEdit);
        key.SetValue(kept);
        QTest::keyClick(c.grid, Qt::Key_Down);
        EXPECT_EQ(c.rows->RecNo(), 2) << "once it is chosen the key moves on";
    }
    // An order only shown: the key moves as on any list.
    auto shown = listed();
    ASSERT_TRUE(shown->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("XD2602200001"))));
    TDataSet& lines = shown->TBB025Dt;
    ASSERT_GE(lines.RecordCount(), 2);
    lines.First();
    // The data set is opened for editing although the window is not in entry, so the empty field
    // is the same as above and only the window's state differs.
    lines.Edit();
    lines.FieldByName(QStringLiteral("ServiceChargeNo")).SetValue(Variant::null());
    shown->ServiceGrid()->syncToCursor();
    QTest::keyClick(shown->ServiceGrid(), Qt::Key_Down);
    EXPECT_EQ(lines.RecNo(), 2);
}

// Reads the sales bill views directly, without a window, and follows one delivery back to the
// order line it came from.
TEST_P(SalesOrdersTest, TheSalesBillViewsShowADeliveryLineWithItsProductUnitAmountsAndOrderLine)
{
    // The delivery of 4 of the partly delivered order's first line, as each view the sales windows read shows it.
    const QString line = QStringLiteral("RowNo, RowMark, PrdWithinNo, PrdNm, FactNo, MainMeasUnitNo, MainMeasUnitName, AssistMeasUnitNo, "
                                        "Num, Price, SaleCost, SaleCostPrice, TxSum, UnTxSum, CalcCost, Taxrate, Tax, AddupTurnNum, "
                                        "AddupOutInNum, AddupTurnTxSum, QuitGoodsPAL, CostPAL, KeepGoodsPAL, ShiftToBlKindNo, ShiftToBN, "
                                        "ShiftToBlRowMark");
    const struct {
        const char* view;
        QString columns;
    } views[] = {
        {"VBC003", QStringLiteral("ID, BlKindName, ComNm, DeptNm, EmpNm, CAUnitNm, DepotName, RecManName, BlProcStateName, "
                                  "ShiftToBlKindName, ShiftToBN, SquareManTypeName, InvVerifyNo, ContractNo, TxSum, UnTxSum, Tax")},
        {"VBC004", line},
        {"VBC004_02", line + QStringLiteral(", OperationDt, ComNo, CAUnitNo")},
    };
    for (const auto& v : views) {
        SCOPED_TRACE(v.view);
        // Naming all columns makes the statement fail if a view lacks one. The count of 1 also
        // fails if a join inside the view drops the row or doubles it.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM (SELECT %1 FROM %2 WHERE BlKindNo = 'TBC003' AND BlNo = 'XH2601150001') T")
                            .arg(v.columns, QLatin1String(v.view))),
                  1);
    }
    const QString unit = text(QStringLiteral("SELECT MeasUnitName FROM TAF184 WHERE MeasUnitNo = '2'"));
    // Keeps the comparison below from passing with two empty names.
    ASSERT_FALSE(unit.isEmpty());
    for (const char* view : {"VBC004", "VBC004_02"}) {
        SCOPED_TRACE(view);
        EXPECT_EQ(text(QStringLiteral("SELECT MainMeasUnitName FROM %1 WHERE BlNo = 'XH2601150001'").arg(QLatin1String(view))), unit);
        // The amounts are tested in the WHERE clause, so one query checks them all: if any
        // differed, no row and hence no order number would come back.
        EXPECT_EQ(text(QStringLiteral("SELECT ShiftToBN FROM %1 WHERE BlNo = 'XH2601150001' AND ShiftToBlRowMark = 1 AND AddupTurnNum = 0 "
                                      "AND AddupTurnTxSum = 0 AND TxSum = 452")
                           .arg(QLatin1String(view))),
                  QStringLiteral("XD2601120001"));
    }
    // The head's total equals its single line, 4 at 113 with tax.
    EXPECT_EQ(number(QStringLiteral("SELECT TxSum FROM VBC003 WHERE BlKindNo = 'TBC003' AND BlNo = 'XH2601150001'")), 452.0);
}

} // namespace

// Without this line for the class, the TEST_P bodies above would be defined but not run.
ORVIA_BOTH_BACKENDS(SalesOrdersTest);
