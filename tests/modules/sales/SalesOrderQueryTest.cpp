// The goods order window's list over the demo orders: its query panel (a
// typed bill number stands for the order whatever its dates and parties, but
// not whatever its goods, amount and states; every typed or chosen value
// reaches the database as a value), the choices above it and the pages below
// it that show the listed order.
#include "tests/modules/sales/SalesFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/query/TRegisteredConditions.h"
#include "framework/forms/query/TCondGroupItem.h"
#include "framework/forms/query/TQueryTemplate.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "modules/sales/orders/TTBB001FormEx.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <functional>

using namespace orvia;
using namespace orvia::modules::sales;
using namespace orvia::testing;

namespace {

// The window with its query condition in reach.
class OrderQuery : public TTBB001FormEx {
public:
    using TTBB001FormEx::GetStartCondition;
};

// Runs on the demo rows that SalesTest installs in SetUp, so the bill numbers and counts expected
// below hold for those rows plus the changes a test makes itself through direct.
class SalesOrderQueryTest : public SalesTest {};

// One window serves all cases: reset empties the panel, the case sets its controls,
// GetStartCondition turns the panel into a condition and RunQuery fills the list that is compared.
TEST_P(SalesOrderQueryTest, TheQueryPanelListsTheOrdersOfItsChoicesWithTheValuesAsParameters)
{
    direct(QStringLiteral("UPDATE TBB001 SET BlActStateNo = 'Close' WHERE BlNo = 'XD2601200001'"));
    // The memo holds both LIKE wildcards side by side. If the panel passed them on unescaped, a
    // search for them would match any memo of at least one character instead of this order alone.
    direct(QStringLiteral("UPDATE TBB001 SET Memo = '50%_off' WHERE BlNo = 'XD2601120001'"));
    auto form = make<OrderQuery>();
    OrderQuery& q = *form;
    // Clears what clearOrderQuery does not know about, the controls this window adds to the common
    // panel. A new control on the panel has to be cleared here too, or one case's choice would
    // narrow the next.
    const auto reset = [&q] {
        clearOrderQuery(q, QDate(2026, 1, 1), QDate(2026, 2, 28));
        for (TvqLookUpComboBox2* combo : {q.QBatch, q.QPrdwithinNo}) combo->SetValue(QString());
        for (QLineEdit* edit : {q.FrTxSum, q.ToTxSum}) edit->clear();
        for (TRadioGroup* group : {q.QTaoJTypeNo, q.QOrderStyle, q.DepotState, q.GathState}) group->setItemIndex(0);
    };
    // Bill numbers stand in ascending order with one blank between them, because listedBills sorts
    // and joins them that way. The expected lists below need the same form, and an empty text
    // stands for no order listed.
    const QString all = QStringLiteral("XD2601050001 XD2601120001 XD2601200001 XD2602200001 XD2602210001 XD2602250001 XD2602270001");
    const struct {
        const char* name;
        std::function<void()> choose;
        QString listed;
    } cases[] = {
        {"the two months of the orders", [] {}, all},
        {"a typed bill number, whatever the company", [&] { q.QedtBillNo->setText(QStringLiteral(" 0112 ")); q.QComNo->SetValue(QStringLiteral("02")); },
         QStringLiteral("XD2601120001")},
        {"a typed bill number, whatever the dates, even reversed", [&] {
             // The range runs from 1 March back to 1 January, so no day lies in it. The order can
             // be listed only if the bill number takes the dates out of the condition.
             q.QedtBillNo->setText(QStringLiteral("0105"));
             q.QdtFrom->setDate(QDate(2026, 3, 1));
             q.QdtTo->setDate(QDate(2026, 1, 1));
         }, QStringLiteral("XD2601050001")},
        {"a typed bill number and the kits among them", [&] { q.QedtBillNo->setText(QStringLiteral("2602")); q.QTaoJTypeNo->setItemIndex(1); },
         QStringLiteral("XD2602270001")},
        {"a typed bill number and a product", [&] { q.QedtBillNo->setText(QStringLiteral("XD26")); q.QPrdwithinNo->SetValue(QStringLiteral("3")); },
         QStringLiteral("XD2601050001")},
        {"a contract", [&] { q.QContractNo->setText(QStringLiteral("2026-00")); }, QStringLiteral("XD2601050001 XD2601120001")},
        {"a company", [&] { q.QComNo->SetValue(QStringLiteral("02")); }, QStringLiteral("XD2601200001 XD2602210001")},
        {"a department", [&] { checkDepartment(*q.QDeptTree, "030102"); }, QStringLiteral("XD2601200001 XD2602210001")},
        {"a customer", [&] { q.Qcbbcust->SetValue(QStringLiteral("0002")); }, QStringLiteral("XD2601120001 XD2602250001")},
        {"a product", [&] { q.QPrdwithinNo->SetValue(QStringLiteral("2")); }, QStringLiteral("XD2601120001 XD2602270001")},
        {"a service item", [&] { q.QServiceChargeNo->SetValue(QStringLiteral("3")); }, QStringLiteral("XD2602210001")},
        {"an amount range, both ends in", [&] { q.FrTxSum->setText(QStringLiteral("1000")); q.ToTxSum->setText(QStringLiteral("2260")); },
         QStringLiteral("XD2601120001 XD2602270001")},
        {"orders of kits", [&] { q.QTaoJTypeNo->setItemIndex(1); }, QStringLiteral("XD2602270001")},
        {"orders without kits", [&] { q.QTaoJTypeNo->setItemIndex(2); },
         QStringLiteral("XD2601050001 XD2601120001 XD2601200001 XD2602200001 XD2602210001 XD2602250001")},
        {"cross-company orders", [&] { q.QOrderStyle->setItemIndex(2); }, QStringLiteral("XD2602250001")},
        {"nothing delivered", [&] { q.DepotState->setItemIndex(3); }, QStringLiteral("XD2601050001 XD2602270001")},
        {"partly delivered", [&] { q.DepotState->setItemIndex(2); }, QStringLiteral("XD2601120001")},
        {"not approved", [&] { q.SPRGroup->setItemIndex(2); }, QStringLiteral("XD2601050001")},
        {"received", [&] { q.GathState->setItemIndex(1); }, QString()},
        {"closed", [&] { q.QOrderState->setItemIndex(1); }, QStringLiteral("XD2601200001")},
        {"a memo with the wildcards matched as themselves", [&] { q.QMemo->setText(QStringLiteral("%_")); }, QStringLiteral("XD2601120001")},
        {"a memo with a quote", [&] { q.QMemo->setText(QStringLiteral("x' OR '1'='1")); }, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        c.choose();
        // The condition is built from the panel afresh for each case and handed over directly, so
        // the query dialog is not part of this test.
        form->RunQuery(form->GetStartCondition(), false, true);
        EXPECT_EQ(listedBills(form->datasetResult), c.listed);
        EXPECT_EQ(q.ListStockGroup->ItemIndex(), q.DepotState->ItemIndex()) << "the list's delivery choice follows the panel's";
        EXPECT_EQ(q.ListExamineGroup->ItemIndex(), q.SPRGroup->ItemIndex()) << "the list's approval choice follows the panel's";
    }
    // An amount range whose lower end is above its upper one is refused.
    reset();
    // 2300 to 1000 is refused while the condition is being built, before any query runs.
    // ADD_FAILURE is reached only if nothing was thrown.
    q.FrTxSum->setText(QStringLiteral("2300"));
    q.ToTxSum->setText(QStringLiteral("1000"));
    try {
        form->GetStartCondition();
        ADD_FAILURE() << "a range of amounts ending below its start";
    } catch (const std::exception& e) {
        // what() gives bytes, so the text is decoded as UTF-8 before it is compared in full.
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("请输入正确的时间范围，起始金额不能大于结束金额！"));
    }
}

// The list is read once and then only the two radio groups change. RunQuery is not called again,
// so what is listed must come from filtering the rows already read.
TEST_P(SalesOrderQueryTest, TheChoicesAboveTheListFilterTheListedOrdersWithoutANewQuery)
{
    auto form = make<TTBB001FormEx>();
    form->RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
    ASSERT_TRUE(form->ListStockGroup && form->ListExamineGroup);
    // Another session delivers the waiting order whole meanwhile: the list shows what it read.
    direct(QStringLiteral("UPDATE TBB002 SET AddupTurnNum = MainNum WHERE BlNo = 'XD2601050001'"));
    // Index 0 leaves a choice open, and the two choices narrow together: 3 alone lists two orders,
    // 3 with approval 2 leaves the one not approved. The first order stays under 3 although its
    // lines are now fully delivered in the database. The last case goes back to 0 and 0 and must
    // show all seven again, so filtering may not drop rows for good.
    const struct {
        int stock, examine;
        const char* listed;
    } cases[] = {
        {3, 0, "XD2601050001 XD2602270001"},
        {2, 0, "XD2601120001"},
        {3, 2, "XD2601050001"},
        {1, 1, "XD2601200001 XD2602200001 XD2602210001 XD2602250001"},
        {0, 2, "XD2601050001"},
        {0, 0, "XD2601050001 XD2601120001 XD2601200001 XD2602200001 XD2602210001 XD2602250001 XD2602270001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.listed);
        form->ListStockGroup->setItemIndex(c.stock);
        // Between the two settings the list is filtered by the new delivery choice and the
        // approval choice of the case before. It is therefore compared only after both are set.
        form->ListExamineGroup->setItemIndex(c.examine);
        EXPECT_EQ(listedBills(form->datasetResult), QLatin1String(c.listed));
    }
}

// Moves the list from a goods order with a purchase to a service order in one window, so pages and
// footers must be both filled and hidden again as the listed order changes.
TEST_P(SalesOrderQueryTest, ThePagesUnderTheListShowTheListedOrdersTermsAndThePurchasesMadeForIt)
{
    // The highest and the lowest state number serve as two different states. Were they equal, the
    // check of the state name could not tell the current state from the former one.
    const QString current = text(QStringLiteral("SELECT MAX(OrderStateNo) FROM TAF110"));
    const QString former = text(QStringLiteral("SELECT MIN(OrderStateNo) FROM TAF110"));
    ASSERT_NE(current, former);
    // The purchase points to the order through ShiftToBlKindNo and ShiftToBlNo; nothing is changed
    // in the order itself. Its single line is 6 at 80, which makes the 480 expected in the
    // purchase grid.
    direct(QStringLiteral("INSERT INTO TBA001 (BlKindNo, BlNo, OperationDt, ComNo, EmpNo, CAUnitNo, BlProcStateNo, BlActStateNo, "
                          "ShiftToBlKindNo, ShiftToBlNo) VALUES ('TBA001', 'CG2601130001', '2026-01-13', '01', '0004', '0003', 'STA', "
                          "'Active', 'TBB001', 'XD2601120001')"));
    direct(QStringLiteral("INSERT INTO TBA002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, Price, TxSum) VALUES "
                          "('TBA001', 'CG2601130001', 1, 1, '2', 6, 80, 480)"));
    // Row 0 holds the former state with NowStateMark 0, row 1 the current one with NowStateMark 1;
    // the same number fills all three places of %2. A join that ignored the mark would list the
    // purchase twice.
    for (const auto& [state, now] : {std::pair{former, 0}, {current, 1}})
        direct(QStringLiteral("INSERT INTO TBA008 (BlNo, RowNo, RowMark, OrderStateNo, OrderStateDt, NowStateMark) VALUES "
                              "('CG2601130001', %2, %2, '%1', '2026-01-13', %2)")
                   .arg(state)
                   .arg(now));
    auto form = make<TTBB001FormEx>();
    form->RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
    // A plain order made for by a purchase order: its lines' summary and the purchase.
    ASSERT_TRUE(showListed(*form, QStringLiteral("XD2601120001")));
    EXPECT_TRUE(shows(form->PageControl1(), form->PurchaseGrid()));
    ASSERT_EQ(form->DataSetStock.RecordCount(), 1) << "one row for its current state";
    EXPECT_EQ(form->DataSetStock.FieldByName(QStringLiteral("OrderStateName")).AsString(),
              text(QStringLiteral("SELECT OrderStateName FROM TAF110 WHERE OrderStateNo = '%1'").arg(current)));
    EXPECT_EQ(form->DataSetStock.FieldByName(QStringLiteral("TxSum")).AsCurrency(), Currency::fromInt(480));
    EXPECT_EQ(form->DataSetVBB002_01.RecordCount(), 2);
    // Looks the column up and reads its footer on every call, so the same helper gives the sum of
    // whichever order is listed at that moment.
    const auto summed = [&form] {
        TDBGrid& grid = *form->SummaryGrid();
        return grid.FooterText(*grid.Columns().FindColumnByField(QStringLiteral("TxSum")));
    };
    EXPECT_EQ(summed(), QStringLiteral("2,260.00"));
    // A service order: its services, clauses and instalments, and no purchases.
    ASSERT_TRUE(showListed(*form, QStringLiteral("XD2602200001")));
    // The window is the one that just showed the purchase, so a page left visible from the order
    // before would be noticed here.
    EXPECT_FALSE(shows(form->PageControl1(), form->PurchaseGrid()));
    EXPECT_TRUE(shows(form->PageControl1(), form->BrowseServiceGrid()));
    EXPECT_EQ(form->TBB025Dt.RecordCount(), 2);
    EXPECT_EQ(form->DataSetBargain.RecordCount(), 2);
    EXPECT_EQ(form->TBB026Dt.RecordCount(), 3);
    EXPECT_EQ(form->DataSetVBB002_01.RecordCount(), 2) << "its two services";
    EXPECT_EQ(summed(), QStringLiteral("2,544.00"));
    for (TDBGrid* grid : {form->BrowseServiceGrid(), form->BrowseClauseGrid(), form->BrowsePlanGrid(), form->SummaryGrid()})
        EXPECT_TRUE(grid->ReadOnly()) << grid->objectName().toStdString();
}

// Follows a budget from the order that names it to the expense page under the list, then to the
// same page in the entry dialog, where it appears and goes as the budget number is typed and
// cleared.
TEST_P(SalesOrderQueryTest, AnOrderWithAnExpenseBudgetShowsItsLinesWithWhatWasClaimedAndTheirListInformation)
{
    // Budget YS91 of department 030101: travel 1000 (claimed 100 + 200), entertainment 500 (nothing claimed).
    direct(QStringLiteral("INSERT INTO TAC001 (ChargeSubjectNo, ChargeSubjectCode, ChargeSubjectName, Nopath) VALUES "
                          "('T91', 'T91', '差旅费', '/T91/'), ('T92', 'T92', '业务招待费', '/T92/')"));
    direct(QStringLiteral("INSERT INTO TCA002 (BlNo, BlKindNo, ComNo, DeptNo, BudgetStartDt, BudgetCloseDt, BlProcStateNo, BlActStateNo) "
                          "VALUES ('YS91', 'TCA002', '01', '030101', '2026-01-01', '2026-12-31', 'REA', 'Active')"));
    direct(QStringLiteral("INSERT INTO TCA003 (BlNo, RowNo, RowMark, BudgetSubjectNo, BudgetSum) VALUES "
                          "('YS91', 1, 1, 'T91', 1000), ('YS91', 2, 2, 'T92', 500)"));
    // BX1 and BX2 add up to the 300 expected for T91. BX3 claims 50 on T92 but belongs to budget
    // YS92, so it must not count for YS91, whose T92 stays at 0.
    direct(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, BlNo, BudgetBlNo, BudgetSubjectNo, ExpenseSum) VALUES "
                          "('BX1', 'BX1', 'YS91', 'T91', 100), ('BX2', 'BX2', 'YS91', 'T91', 200), ('BX3', 'BX3', 'YS92', 'T92', 50)"));
    direct(QStringLiteral("UPDATE TBB001 SET PayoutBudgetBlNo = 'YS91' WHERE BlNo = 'XD2601120001'"));
    // Declared before the form and so destroyed after it: the data module keeps a viewer to fill
    // for as long as the window lives, and the destructor then takes the pointer out again.
    ShownFieldList rows(*dm);
    auto form = make<TTBB001FormEx>();
    form->RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
    ASSERT_TRUE(showListed(*form, QStringLiteral("XD2601120001")));
    EXPECT_TRUE(shows(form->PageControl1(), form->ExpenseGrid()));
    // The reference is used again after the dialog is opened, because the list's page and the
    // dialog's page are filled from this same data set.
    TADODataSet& budget = form->DataSetPayBudget;
    QStringList lines;
    for (budget.First(); !budget.Eof(); budget.Next())
        lines << budget.FieldByName(QStringLiteral("chargesubjectname")).AsString() + u'/' +
                     budget.FieldByName(QStringLiteral("budgetsum")).AsCurrency().toString() + u'/' +
                     budget.FieldByName(QStringLiteral("ExpenseSum")).AsCurrency().toString();
    EXPECT_EQ(lines, QStringList({"差旅费/1000/300", "业务招待费/500/0"}));
    TDBGrid& grid = *form->ExpenseGrid();
    // 1000 and 500 make the total; the first column's footer carries its caption instead of a sum.
    EXPECT_EQ(grid.FooterText(*grid.Columns().FindColumnByField(QStringLiteral("budgetsum"))), QStringLiteral("1,500.00"));
    EXPECT_EQ(grid.FooterText(grid.Columns()[0]), QStringLiteral("小计"));
    // The budget's company, department and days are the window's list information.
    EXPECT_EQ(dm->GetFieldListSource(), form->objectName());
    for (const char* name : {"ComNm", "DeptNm", "BudgetStartDt", "BudgetCloseDt"}) EXPECT_TRUE(dm->FieldNames.contains(QLatin1String(name))) << name;
    // An order without a budget shows no expense page.
    ASSERT_TRUE(showListed(*form, QStringLiteral("XD2602200001")));
    EXPECT_FALSE(shows(form->PageControl1(), form->ExpenseGrid()));
    // Typed in the dialog, the budget shows its records there; cleared, the page goes.
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    // The order being edited is the last one listed, which had no budget, so the page in the
    // dialog can only come from the number typed here.
    type(form->datasetMaster, "PayoutBudgetBlNo", Variant(QStringLiteral("YS91")));
    EXPECT_TRUE(shows(form->PgCtlDetail(), form->ExpenseInputGrid()));
    EXPECT_EQ(budget.RecordCount(), 2);
    // A single blank is typed, not an empty text, and has to count as no budget.
    type(form->datasetMaster, "PayoutBudgetBlNo", Variant(QStringLiteral(" ")));
    EXPECT_FALSE(shows(form->PgCtlDetail(), form->ExpenseInputGrid()));
    // The answers are laid out before the cancel, so that what it asks is answered without a user.
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
}

// Saves four conditions for the window's object, opens the query and inspects the template from
// inside the dialog hook, where each offered condition must be tied to controls already on the
// panel.
TEST_P(SalesOrderQueryTest, TheObjectsSavedQueryConditionsTakeThePanelsControlsAndCaptions)
{
    auto form = make<TTBB001FormEx>();
    // The conditions must be saved under the number the window looks them up by, with 0 standing
    // in when it has none above zero.
    const QString object = form->ObjectNo > 0 ? QString::number(form->ObjectNo) : QStringLiteral("0");
    // Names are Chinese and decoded as UTF-8, while field names are plain Latin letters.
    const auto condition = [](const char* name, const char* field, CondBuildKind kind) {
        RegisteredCondition c;
        c.CondName = QString::fromUtf8(name);
        c.CondField = QString::fromLatin1(field);
        c.CondBuildType = int(kind);
        return c;
    };
    TRegisteredConditions(dm->DBConn, object)
        .Save({condition("公司", "ComNo", CondBuildKind::ValueList), condition("订单金额", "TxSum", CondBuildKind::Range),
               condition("业务日期", "OperationDt", CondBuildKind::Range), condition("外部字段", "Outside", CondBuildKind::ValueList)});
    int asked = 0;
    // Stands in for running the dialog. The checks are EXPECT and not ASSERT, since ASSERT returns
    // without a value and this lambda returns int; the null template is therefore handled by hand.
    // Answering mrCancel ends the query without a search.
    form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg& dialog) {
        ++asked;
        TQueryTemplate* conditions = dialog.Template();
        EXPECT_TRUE(conditions);
        if (!conditions) return int(mrCancel);
        const TCondGroupItem* company = conditions->GroupOfName(QStringLiteral("公司"));
        const TCondGroupItem* amount = conditions->GroupOfName(QStringLiteral("订单金额"));
        const TCondGroupItem* day = conditions->GroupOfName(QStringLiteral("业务日期"));
        EXPECT_TRUE(company && company->ValueControl1() == form->QComNo);
        EXPECT_TRUE(amount && amount->ValueControl1() == form->FrTxSum && amount->ValueControl2() == form->ToTxSum);
        EXPECT_TRUE(day && day->ValueControl1() == form->QdtFrom && day->ValueControl2() == form->QdtTo);
        EXPECT_FALSE(conditions->GroupOfName(QStringLiteral("外部字段"))) << "no control of the panel: not offered";
        // Captions and buttons belong to a group without being its value controls, so they are
        // searched by object name among all its controls. A missing group answers false rather
        // than being dereferenced.
        const auto bound = [](const TCondGroupItem* g, const char* name) {
            if (!g) return false;
            for (const auto& c : g->Controls())
                if (c && c->objectName() == QLatin1String(name)) return true;
            return false;
        };
        EXPECT_TRUE(bound(company, "LQComNo")) << "with its caption";
        EXPECT_TRUE(bound(day, "RadioButton1"));
        return int(mrCancel);
    };
    ASSERT_TRUE(form->Action(QStringLiteral("actQuery"))->Execute());
    // The dialog may run after Execute has returned. Waiting for both the count and the end of the
    // QueryInput state keeps the form from being destroyed in the middle of the query.
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked == 1 && form->GetFormState() != FormStates::QueryInput; }, 30000));
}

} // namespace

// TEST_P only defines the tests; without this line for the class they would not be run on the
// backends.
ORVIA_BOTH_BACKENDS(SalesOrderQueryTest);
