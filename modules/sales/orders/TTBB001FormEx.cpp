/*
 * Builds and runs the entry form of a sales order whose goods may be sold as kits, with service
 * lines, periodic income and related records beside them. Opening a dataset leads to
 * DataSetOpened, which hooks the field handlers of the goods, service and master rows; from then
 * on a typed value passes through those handlers to defaults, totals and checks. Moving to another
 * order reloads the bill and its purchase, summary and expense pages. Before a save, pending kit
 * and line edits are posted, checked against what was delivered, and the order's key values are
 * handed to the rule. Flags such as m_initializing, m_restoringQuantity and m_settingPeriod mark
 * writes by the code itself, so that the handlers don't take them for typing.
 */
#include "modules/sales/orders/TTBB001FormEx.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/ObjectAvailability.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/dialogs/THistbusiDialog.h"
#include "framework/forms/input/TInputGridList.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TDataTableElement.h"
#include "modules/sales/common/SalesAmounts.h"
#include "modules/sales/common/SalesBillParts.h"
#include "modules/sales/common/SalesGridParts.h"
#include "modules/sales/common/TLineGridActions.h"
#include "modules/sales/kits/TKitPages.h"
#include "modules/sales/orders/PeriodicIncome.h"
#include "modules/sales/dialogs/TTBB001Dialog.h"
#include "modules/sales/dialogs/TTBB001RelationForm.h"
#include "modules/sales/orders/TTBB001InputRuleEx.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QCheckBox>
#include <QDoubleValidator>
#include <QLineEdit>
#include <QFormLayout>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <tuple>

namespace orvia::modules::sales {

namespace {

// The two literals join into one comma list, so the comma that ends the first piece is needed:
// without it Taxrate and UnTxSum would run together into one unknown name.
const QString GoodsFields = QStringLiteral(
    "BlKindNo,Memo,BlNo,RowNo,RowMark,PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,MainNum,AssistNum,Price,TxSum,Taxrate,"
    "UnTxSum,Tax,WholeRowMark");

// Reads the name as Latin-1, which fits table, field and control names; Chinese captions must go
// through QStringLiteral or fromUtf8 instead.
QString field(const char* name) { return QString::fromLatin1(name); }

// Tells whether the dataset's current record is open for change. This differs from entering(),
// which asks about the form: during entry a line dataset goes back to browse whenever its line is
// posted.
bool editing(const TDataSet& ds) { return ds.State() == dsEdit || ds.State() == dsInsert; }

} // namespace

// Runs as an argument of the base constructor, before any member of this form exists, so it may
// build only from constants and free functions and not from datasets or controls.
TBillFormDescriptor TTBB001FormEx::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTBB001InputRuleEx::Kind;
    d.Master = {field("TBB001"), QStringLiteral("SELECT * FROM TBB001"),
                QStringLiteral("BlKindNo,BlNo,OperationDt,BlDt,ComNo,DeptNo,EmpNo,CAUnitNo,RecManNo,BlProcStateNo,BlActStateNo,"
                               "ContractNo,OperationTypeNo,Batch,NetPNo,SquareManTypeNo,Memo,PayoutBudgetBlNo,DirectCustNo,"
                               "StrideComOrderMark"),
                field("BlNo")};
    // What deliveries executed of a line and its stop (AddupTurnNum,
    // AddupTurnTxSum, StopUseMark) belong to the bills that write them: the
    // order's save leaves them as they are in the database.
    d.Detail = {field("TBB002"), QStringLiteral("SELECT * FROM TBB002"), GoodsFields, field("RowNo")};
    d.Result = {field("VBB001"), QStringLiteral("SELECT * FROM VBB001"), {}, field("BlNo")};
    d.Lookups = OrderLookups({{"PrdWithinNo", "TAF068"}, {"MainMeasUnitNo", "TAF184"}});
    d.FooterFields = {field("MainNum"), field("TxSum"), field("UnTxSum"), field("Tax")};
    d.MoneyFields = {field("Price"), field("TxSum"), field("UnTxSum"), field("Tax")};
    d.QuantityFields = {field("MainNum")};
    d.PrintTemplate = d.BillKind;
    return d;
}

// The order of the steps matters: the kit pages and the service grid are made first, because the
// later lines take the kit check box and hang line actions on the grid. Methods such as FormCreate
// and SetFormState use m_kits without a null test and count on it being made here.
TTBB001FormEx::TTBB001FormEx(QWidget* parent) : TSalesOrderForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBB001FormEx"));
    setWindowTitle(QStringLiteral("销售订单(成套销售)"));
    // In batch mode changed rows stay in the client's cache until they are written together, so
    // kit totals, service lines and periodic income can be edited along with the order without
    // each post reaching the database.
    for (TADODataSet* ds : {&DataSetTotal, &TBB025Dt, &PeriIncomeDataSet}) {
        ds->SetLockType(ltBatchOptimistic);
        RegisterDataSet(ds);
    }
    AddHeadEdits("客户:", {{"Batch", "项目号:"}, {"PayoutBudgetBlNo", "支出预算单号:"}});
    if (QTabWidget* pages = PgCtlDetail()) pages->setTabText(0, QStringLiteral("商品记录"));
    makeQueryPanel();
    m_kits = std::make_unique<TKitPages>(*this);
    m_serviceGrid = AddGridPage("TabService", "服务收入", TBB025Dt);
    makeBrowsePages();
    // These two columns are calculated and not stored: showExecution fills them from figures read
    // apart from the lines. They have to be created before the lines are opened, and are read-only
    // because a typed value would be overwritten at the next calculation.
    for (const char* name : {"XHNum", "JCNum"}) datasetDetail.CreateField(field(name), ftFloat, 0, fkCalculated).SetReadOnly(true);
    datasetDetail.OnCalcFields.add([this](TDataSet& lines) { showExecution(lines); });
    // A line service income bills billed of stays; a line is left only once its item is chosen.
    AddLineActions(*m_serviceGrid, "TBB025", [this] { return serviceLineBilled(); })->KeepRowsWithout(field("ServiceChargeNo"));
    // An instalment is left only once its receipt kind is chosen.
    PlanActions()->KeepRowsWithout(field("ReturnFundTypeNo"));
    // A billed line is shown as it is.
    m_serviceScroll = TBB025Dt.AfterScroll.connect([this](TDataSet&) { lockBilledServiceLine(); });
    TAction* stop = ActionList()->addAction(QStringLiteral("ActStopOutGoods"), QStringLiteral("停止执行"));
    stop->setToolTip(QStringLiteral("停止执行销售业务"));
    stop->OnExecute = [this](TAction*) { StopExecution(); };
    TAction* link = ActionList()->addAction(QStringLiteral("ActBuildRelation"), QStringLiteral("归集销货单"));
    link->setToolTip(QStringLiteral("将销售订单与销货单关联"));
    link->OnExecute = [this](TAction*) { BuildRelation(TTBB001RelationForm::Deliveries()); };
    TAction* linkServices = ActionList()->addAction(QStringLiteral("ActBuildRelation_2"), QStringLiteral("关联服务收入单"));
    linkServices->OnExecute = [this](TAction*) { BuildRelation(TTBB001RelationForm::ServiceIncome()); };
    ActionList()->addAction(QStringLiteral("ActBuildRelationButton"), QStringLiteral("归集"));
    TAction* crossCompany = ActionList()->addAction(QStringLiteral("ActNewOther"), QStringLiteral("新增跨公司订单"));
    crossCompany->OnExecute = [this](TAction*) { NewCrossCompanyOrder(); };
    if (QMenu* menu = NewMenu()) {
        menu->addAction(crossCompany);
        menu->addAction(linkServices);
    }
    ActionList()->addAction(QStringLiteral("ActSetPeriodIncome"), QStringLiteral("设置周期收入"))->OnExecute = [this](TAction*) {
        EditPeriodicIncome();
    };
    // Collects quick price changes into one run. Each start() begins the 300 ms again, so changes
    // at 0, 100 and 200 ms lead to one servicePriceChanged at about 500 ms. The delay also keeps
    // that method, which posts the line, from running inside the Price field's own change event.
    m_priceTimer = new QTimer(this);
    m_priceTimer->setSingleShot(true);
    m_priceTimer->setInterval(300);
    connect(m_priceTimer, &QTimer::timeout, this, [this] { servicePriceChanged(); });
    TAction* history = ActionList()->addAction(QStringLiteral("ActQueHistBusi"), QStringLiteral("查看历史销货"), TagNoRightNeeded,
                                               QKeySequence(Qt::Key_F6));
    history->setToolTip(QStringLiteral("查看商品历史销货信息"));
    history->OnExecute = [this](TAction*) { ShowSalesHistory(); };
    // The cast gives null when the panel has no form layout. Then neither the history button nor
    // the cross-company box is made, which is why SetFormState tests m_crossCompany and
    // showBilledColumn looks for the button before using it.
    if (auto* form = panSingleTable() ? qobject_cast<QFormLayout*>(panSingleTable()->layout()) : nullptr) {
        auto* button = new QToolButton(panSingleTable());
        // showBilledColumn finds the button by this object name, so the two strings must change
        // together.
        button->setObjectName(QStringLiteral("btnQueHistBusi"));
        button->setDefaultAction(history);
        form->addRow(QString(), button);
        m_kits->CheckBoxWholeIn()->setParent(panSingleTable());
        form->addRow(QString(), m_kits->CheckBoxWholeIn());
        m_crossCompany = new TDBCheckBox(QStringLiteral("跨公司订单"), panSingleTable());
        m_crossCompany->setObjectName(QStringLiteral("StrideComOrderMark"));
        m_crossCompany->setDataSource(DataSourceMaster());
        m_crossCompany->setDataField(field("StrideComOrderMark"));
        form->addRow(QString(), m_crossCompany);
    }
    // Goods lines of a kit order are the kits', a delivered line the delivery's: neither is deleted by hand.
    if (TAction* remove = Action(QStringLiteral("actDeleteDetail"))) {
        // The handler in place is copied before it is replaced, so the new one can call it without
        // calling itself. After a delete another line is current, and refreshLineDelete judges the
        // action again for that one.
        auto base = remove->OnExecute;
        remove->OnExecute = [this, base](TAction* a) {
            if (goodsLineDeletable() && base) base(a);
            refreshLineDelete();
        };
    }
}

// Makes the pages under the list, and the expense page beside the input lines, with the purchase
// and expense pages hidden until a load finds something to show. Without a data module the
// datasets get a null connection, and the load methods return before opening them.
void TTBB001FormEx::makeBrowsePages()
{
    for (TADODataSet* ds : {&DataSetStock, &DataSetVBB002_01}) ds->SetConnection(DataModule() ? &DataModule()->DBConn : nullptr);
    m_browseServiceGrid = AddBrowsePage("QFWFSheet", "订单服务收入", TBB025Dt, BrowseClauseGrid());
    m_purchaseGrid = AddBrowsePage("QSheetCg", "采购记录", DataSetStock);
    m_summaryGrid = AddBrowsePage("SPFWFSheet", "商品及服务收入", DataSetVBB002_01);
    ShowPageOf(PageControl1(), m_purchaseGrid, false);
    DataSetPayBudget.SetConnection(DataModule() ? &DataModule()->DBConn : nullptr);
    m_expenseGrid = AddBrowsePage("QSheetFy", "费用记录", DataSetPayBudget, m_purchaseGrid);
    m_expenseGrid->setObjectName(QStringLiteral("DBGridEhFy"));
    // Both expense grids show DataSetPayBudget, one under the list and one among the input pages,
    // so a single load in LoadExpenseRecords serves both.
    m_expenseInputGrid = AddViewPage("TabSheet3", "费用记录", DataSetPayBudget);
    m_expenseInputGrid->setObjectName(QStringLiteral("DBGridEh1"));
    ShowPageOf(PageControl1(), m_expenseGrid, false);
    ShowPageOf(PgCtlDetail(), m_expenseInputGrid, false);
}

// Serves two callers: loadRecordsOfListed passes the budget of the listed order, and the master's
// change handler passes the number just typed. With a blank number the query still runs, but both
// pages are hidden and no list information is sent.
void TTBB001FormEx::LoadExpenseRecords(const QString& budgetNo)
{
    if (!DataModule()) return;
    const QString number = budgetNo.trimmed();
    // The dataset is closed before its connection and command text change, since these can't be
    // set freely on an open one; the parameter can be filled only after the text that names it is
    // in place.
    DataSetPayBudget.Close();
    DataSetPayBudget.SetConnection(&DataModule()->DBConn);
    // Per subject of the budget: its amount and what the expense claims booked on it.
    DataSetPayBudget.SetCommandText(QStringLiteral(
        "SELECT A.BlNo, A.ComNm, A.DeptNm, A.BudgetStartDt, A.BudgetCloseDt, S.ChargeSubjectName AS chargesubjectname, "
        "C.BudgetSum AS budgetsum, COALESCE((SELECT SUM(E.ExpenseSum) FROM TCA004 E WHERE E.BudgetBlNo = A.BlNo "
        "AND E.BudgetSubjectNo = B.BudgetSubjectNo), 0) AS ExpenseSum, '费用' AS Payouttype "
        "FROM VCA002 A LEFT OUTER JOIN VCA003 B ON B.BlNo = A.BlNo "
        "LEFT OUTER JOIN TCA003 C ON C.BlNo = B.BlNo AND C.BudgetSubjectNo = B.BudgetSubjectNo AND C.RowMark = B.RowMark "
        "LEFT OUTER JOIN TAC001 S ON S.ChargeSubjectNo = B.BudgetSubjectNo "
        "WHERE A.BlNo = :BlNo ORDER BY B.RowNo"));
    // The claims are summed in a subquery per budget and subject, with COALESCE turning no claims
    // into 0. A subject budgeted at 1000 with claims of 300 and 200 shows 1000 and 500, and one
    // without claims shows 1000 and 0. The outer joins keep a budget in view even when it has no
    // subject lines.
    DataSetPayBudget.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(Variant(number));
    DataSetPayBudget.Open();
    for (TDBGrid* grid : {m_expenseGrid, m_expenseInputGrid}) {
        LayOutColumns(*grid, {{"Payouttype", "类型", 50}, {"chargesubjectname", "费用科目", 150}, {"budgetsum", "预算金额", 100},
                              {"ExpenseSum", "已报销金额", 100}, {"ComNm", "公司", 120}, {"DeptNm", "部门", 120},
                              {"BudgetStartDt", "预算开始日期", 90}, {"BudgetCloseDt", "预算结束日期", 90}});
        // The budget's company, department and days are the list information, not columns to read.
        for (const char* hidden : {"ComNm", "DeptNm", "BudgetStartDt", "BudgetCloseDt"})
            if (TColumn* c = grid->Columns().FindColumnByField(QString::fromLatin1(hidden))) c->SetVisible(false);
        SumUnder(*grid, {"budgetsum", "ExpenseSum"});
        // The caption goes under the first column, the text column Payouttype, so it takes the
        // place of no sum. The count test avoids indexing a grid that has no columns.
        if (grid->Columns().Count() > 0) grid->Columns()[0].SetFooter({fvtStaticText, QStringLiteral("小计"), {}});
    }
    // The pages are switched before the list information is sent, so what SendListInfo passes on
    // belongs to the budget now on show.
    const bool shown = !number.isEmpty();
    ShowPageOf(PageControl1(), m_expenseGrid, shown);
    ShowPageOf(PgCtlDetail(), m_expenseInputGrid, shown);
    if (shown) SendListInfo(2);
}

// Adds to the base behaviour for kind 2 alone, and only while the form is visible. The grid
// follows the form's state: during entry the XML is taken from the expense page among the input
// pages, otherwise from the one under the list.
void TTBB001FormEx::SendListInfo(int kind)
{
    TSalesOrderForm::SendListInfo(kind);
    if (kind != 2 || !isVisible() || !DataModule() || !m_expenseGrid) return;
    DataModule()->LoadParamXML(TInputGridList::ListXml(objectName(), entering() ? *m_expenseInputGrid : *m_expenseGrid));
}

// Reloads the related records for the current row of the list, not for the master being entered.
// With nothing listed the same queries run with an empty number and LoadExpenseRecords gets an
// empty budget, so the records of the order shown before don't stay behind.
void TTBB001FormEx::loadRecordsOfListed()
{
    if (!DataModule()) return;
    const bool listed = datasetResult.Active() && !datasetResult.IsEmpty();
    const Variant number = listed ? Variant(datasetResult.FieldByName(field("BlNo")).AsString().trimmed()) : Variant(QString());
    // Each text passed in must contain a :BlNo parameter, because the number is bound by that name
    // after the text is set.
    const auto read = [&](TADODataSet& ds, const QString& text) {
        ds.Close();
        ds.SetConnection(&DataModule()->DBConn);
        ds.SetCommandText(text);
        ds.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(number);
        ds.Open();
    };
    // Purchase orders made for the order, with their current state.
    read(DataSetStock, QStringLiteral("SELECT M.BlNo, M.OperationDt, P.PrdNm, L.Num, L.Price, L.TxSum, T.OrderStateName, "
                                      "S.OrderStateDt, E.EmpNm, U.CAUnitNm "
                                      "FROM TBA001 M JOIN TBA002 L ON L.BlNo = M.BlNo "
                                      "LEFT OUTER JOIN TAF068 P ON P.PrdWithinNo = L.PrdWithinNo "
                                      "LEFT OUTER JOIN TBA008 S ON S.BlNo = M.BlNo AND S.NowStateMark = 1 "
                                      "LEFT OUTER JOIN TAF110 T ON T.OrderStateNo = S.OrderStateNo "
                                      "LEFT OUTER JOIN TAF074 E ON E.EmpNo = M.EmpNo "
                                      "LEFT OUTER JOIN TAF071 U ON U.CAUnitNo = M.CAUnitNo "
                                      "WHERE M.ShiftToBlNo = :BlNo ORDER BY M.BlNo, L.RowNo"));
    // Product, state, salesman and supplier come from outer joins, so a purchase line without one
    // of them still appears with that cell blank. The condition NowStateMark = 1 stands in the
    // join and not in WHERE; moved to WHERE, it would drop purchase orders that have no current
    // state row.
    LayOutColumns(*m_purchaseGrid, {{"BlNo", "采购订单号", 110}, {"OperationDt", "业务日期", 90}, {"PrdNm", "商品", 150},
                                    {"Num", "数量", 70}, {"Price", "单价", 80}, {"TxSum", "金额", 90},
                                    {"OrderStateName", "订单状态", 80}, {"OrderStateDt", "状态日期", 90},
                                    {"EmpNm", "业务员", 70}, {"CAUnitNm", "供应商", 150}});
    // The page is offered only when purchase rows were found, so it comes and goes as the user
    // moves through the list.
    ShowPageOf(PageControl1(), m_purchaseGrid, !DataSetStock.IsEmpty());
    read(DataSetVBB002_01, QStringLiteral("SELECT * FROM VBB002_01 WHERE BlNo = :BlNo ORDER BY RowNo"));
    LayOutColumns(*m_summaryGrid, {{"PrdNm1", "商品/服务", 180}, {"MainNum", "数量", 70}, {"MainMeasUnitName", "单位", 50},
                                   {"Price", "单价", 80}, {"TxSum", "金额", 90}, {"UnTxSum", "未税金额", 90},
                                   {"Tax", "税额", 80}, {"Taxrate", "税率", 50}});
    SumUnder(*m_summaryGrid, {"MainNum", "TxSum", "UnTxSum", "Tax"});
    LoadExpenseRecords(listed ? datasetResult.FieldByName(field("PayoutBudgetBlNo")).AsString() : QString());
}

// Adds three grids to what the base puts in the template. Each table element is given the name of
// a view and the key column that ties its rows to the bill, so a new entry needs both besides its
// grid.
void TTBB001FormEx::FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate)
{
    TSalesOrderForm::FillPrintTemplateDetail(printTemplate);
    const QPoint at = GetPrintDetailOrigin();
    // Only the first entry spells out std::tuple; the others are converted to the type deduced
    // from it. A further entry must therefore have the same shape: grid, caption, view and key.
    for (const auto& [grid, caption, view, key] : {std::tuple{m_kits->DBGridTotal(), "产品总页", "VBB009", "BlNo"},
                                                   {BrowseClauseGrid(), "合同条款", "VBB024", "BlNo"},
                                                   {m_summaryGrid, "商品及服务费", "VBB002_01", "BLNO"}}) {
        // The caption is Chinese and is read as UTF-8, while the view and key names are plain
        // Latin-1. All the tables are added at the same origin.
        print::TDataTableElement* table = printTemplate.AddGridTable(grid, at.x(), at.y(), QString::fromUtf8(caption));
        table->SetTableName(QString::fromLatin1(view));
        table->FKName = QString::fromLatin1(key);
    }
}

// The control names given here are repeated in RegisterQueryConditions, where saved query
// templates find their controls by name, so a rename has to be made in both places. The order of
// the captions in each choice counts too, because GetStartCondition turns the chosen position into
// the stored state number.
void TTBB001FormEx::makeQueryPanel()
{
    Qcbbcust = AddQueryLookup("Qcbbcust", "TAF071_2", "客户:");
    QBatch = AddQueryLookup("QBatch", "TAF081", "项目号:");
    QPrdwithinNo = AddQueryLookup("QPrdwithinNo", "TAF068", "商品:");
    FrTxSum = AddQueryEdit("FrTxSum", "订单金额:");
    ToTxSum = AddQueryEdit("ToTxSum", "至");
    // A validator accepts unfinished input such as a lone minus sign, so GetStartCondition still
    // tests whether the text converts to a number. Each validator is owned by its edit.
    for (QLineEdit* amount : {FrTxSum, ToTxSum}) amount->setValidator(new QDoubleValidator(amount));
    QTaoJTypeNo = AddQueryChoice("QTaoJTypeNo", "订单种类:", {QStringLiteral("成套件"), QStringLiteral("非套件")});
    QOrderStyle = AddQueryChoice("QOrderStyle", "订单类型:", {QStringLiteral("普通订单"), QStringLiteral("跨公司订单")});
    // One list of captions serves both DepotState and ListStockGroup, so a position means the same
    // delivery state in the query panel and in the filter of the list.
    const QStringList delivered{QStringLiteral("全部出货"), QStringLiteral("部分出货"), QStringLiteral("未出货")};
    DepotState = AddQueryChoice("DepotState", "出货状态:", delivered);
    GathState = AddQueryChoice("GathState", "收款状态:", {QStringLiteral("已收"), QStringLiteral("未收完"), QStringLiteral("未收")});
    QOrderState = AddQueryChoice("QOrderState", "订单状态:", {QStringLiteral("已关闭"), QStringLiteral("未关闭")});
    ListStockGroup = AddListFilter("ListStockGroup", "出货状态:", delivered, "StockStateNo");
}

// Extends the base conditions and leaves early when the form has no template dialog to register
// them with.
void TTBB001FormEx::RegisterQueryConditions()
{
    TSalesOrderForm::RegisterQueryConditions();
    TVQQueryTemplateDlg* dialog = QueryTemplateDialog();
    if (!dialog) return;
    // Field, control, captions and the second control of a range.
    const struct {
        const char *field, *control, *labels, *second;
    } conditions[] = {
        {"BlNo", "QedtBillNo", "LQedtBillNo", ""},
        {"Comno", "QComNo", "LQComNo", ""},
        {"DeptNo", "QDeptTree", "LQDeptTree", ""},
        {"EmpNo", "Qcbbemp", "LQcbbemp", ""},
        {"OperationTypeNo", "QOperationTypeNo", "LQOperationTypeNo", ""},
        {"OperationDt", "QdtFrom", "RadioButton1,LQdtTo", "QdtTo"},
        {"BlDt", "FQRecDtFrom", "RadioButton2,LFQRecDtTo", "FQRecDtTo"},
        {"ContractNo", "QContractNo", "LQContractNo", ""},
        {"RecManNo", "QRecManNo", "LQRecManNo", ""},
        {"Batch", "QBatch", "LQBatch", ""},
        {"Memo", "QMemo", "LQMemo", ""},
        {"ExamineStateNo", "SPRGroup", "LSPRGroup", ""},
        {"CAUnitNo", "Qcbbcust", "LQcbbcust", ""},
        {"DirectCustNo", "QDirectCustNo", "LQDirectCustNo", ""},
        {"PrdwithinNo", "QPrdwithinNo", "LQPrdwithinNo", ""},
        {"ServiceChargeNo", "QServiceChargeNo", "LQServiceChargeNo", ""},
        {"TxSum", "FrTxSum", "LFrTxSum,LToTxSum", "ToTxSum"},
        {"wholemark", "QTaoJTypeNo", "LQTaoJTypeNo", ""},
        {"StrideComOrderMark", "QOrderStyle", "LQOrderStyle", ""},
        {"StockStateNo", "DepotState", "LDepotState", ""},
        {"GathStateNo", "GathState", "LGathState", ""},
    };
    // A range passes both of its controls: TxSum goes in with FrTxSum as the first, ToTxSum as the
    // second, and the captions of both joined by a comma. A single condition passes an empty
    // second name.
    for (const auto& c : conditions)
        dialog->AddTemplateCondition(QString::fromLatin1(c.field), QString::fromLatin1(c.control), QString::fromLatin1(c.labels),
                                     QString::fromLatin1(c.second));
}

// Builds the WHERE terms on top of the base's. The two amounts are read and compared first, so a
// wrong range stops the query before any condition is put together. Typed values go in through
// value() and valueList(), and not as part of the SQL text.
TSqlCondition TTBB001FormEx::GetStartCondition() const
{
    // An empty edit, or one whose text isn't a number, gives no bound at all rather than a bound
    // of 0, so a single filled edit makes a range open at the other end.
    const auto amount = [](const QLineEdit* edit) {
        bool ok = false;
        const double typed = edit->text().trimmed().toDouble(&ok);
        return ok ? std::optional(Currency::fromDouble(typed)) : std::nullopt;
    };
    const std::optional<Currency> from = amount(FrTxSum), to = amount(ToTxSum);
    // Equal amounts are allowed: 500 to 500 finds the orders of exactly 500, since both
    // comparisons below include their bound.
    if (from && to && *from > *to) throw Exception(QStringLiteral("请输入正确的时间范围，起始金额不能大于结束金额！"));
    TSqlCondition c = TSalesOrderForm::GetStartCondition();
    // Customer and project are left out when a bill number was typed, so that a choice still
    // standing in those two lookups doesn't hide the order asked for. The terms added below this
    // block apply in both cases.
    if (!BillNumberTyped()) {
        AddChosen(c, "CAUnitNo", Qcbbcust);
        AddChosen(c, "Batch", QBatch);
    }
    AddOrderTerms(c);
    // An order matches when at least one of its goods lines has one of the chosen products. The
    // single bracket appended at the end closes the subquery; the brackets of the inner list have
    // to come from valueList.
    if (const QStringList products = ChosenKeys(QPrdwithinNo); !products.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBB002 WHERE PrdWithinNo IN ")).valueList(products).sql(QStringLiteral(")"));
    if (from) c.sql(QStringLiteral(" AND TxSum >= ")).value(Variant(*from));
    if (to) c.sql(QStringLiteral(" AND TxSum <= ")).value(Variant(*to));
    // An order of kits has product total rows.
    if (const int kind = QTaoJTypeNo->ItemIndex(); kind > 0)
        c.sql(QStringLiteral(" AND BlNo %1 (SELECT DISTINCT BlNo FROM TBB009 WHERE BlKindNo = 'TBB001')")
                  .arg(kind == 1 ? QStringLiteral("IN") : QStringLiteral("NOT IN")));
    // Position 0 or below means no restriction, and the listed captions count from 1 while the
    // stored states count from 0. Choosing the third delivery caption gives position 3 and the
    // term StockStateNo = 2. The column names are constants of this loop, so placing them in the
    // text with arg() brings in no typed input.
    for (auto [group, column] : {std::pair{QOrderStyle, "StrideComOrderMark"}, {DepotState, "StockStateNo"}, {GathState, "GathStateNo"}})
        if (const int chosen = group->ItemIndex(); chosen > 0)
            c.sql(QStringLiteral(" AND %1 = ").arg(QLatin1String(column))).value(Variant(chosen - 1));
    FollowInList(ListStockGroup, DepotState);
    return c;
}

// The switch is read from the database on the first call and kept in m_kitSwitch, so a change to
// the switch shows only in a form opened afterwards.
bool TTBB001FormEx::KitEntryOffered()
{
    if (!m_kitSwitch)
        m_kitSwitch = DataModule() && IsFunctionInUse(QStringLiteral("45"), &DataModule()->DBConn);
    return *m_kitSwitch;
}

// Runs the base creation first, then decides which pages the installation uses and switches the
// input and browse pages alike. The kit entry mode is applied last, when the other pages are
// already settled.
void TTBB001FormEx::FormCreate()
{
    TSalesOrderForm::FormCreate();
    // The account set names the window.
    setWindowTitle(PhraseOr(5001, windowTitle()));
    // The four answers fill the members of m_pagesInUse by position, so their order here must
    // match the order in which the members are declared.
    m_pagesInUse = {IsObjectEnabled(QStringLiteral("1603")), IsObjectEnabled(QStringLiteral("1522")),
                    IsObjectEnabled(QStringLiteral("1538")), IsObjectEnabled(QStringLiteral("1610"))};
    ShowPageOf(PgCtlDetail(), PlanGrid(), m_pagesInUse.plan);
    // The pages under the list follow the objects in use as their input pages do.
    for (const auto& [grid, inUse] : {std::pair{BrowsePlanGrid(), m_pagesInUse.plan}, {BrowseClauseGrid(), m_pagesInUse.clauses},
                                      {m_browseServiceGrid, m_pagesInUse.services}})
        ShowPageOf(PageControl1(), grid, inUse);
    m_kits->SetEntryMode(!m_kits->PlainMode());
}

// The base decides first whether the action is enabled. Outside plain mode this method can only
// switch it off, because the goods lines then come from the kits.
void TTBB001FormEx::AppendDetailUpdate(TAction* action)
{
    TSalesOrderForm::AppendDetailUpdate(action);
    if (!m_kits->PlainMode()) action->setEnabled(false);
}

// The base goes first so that entering() already answers for the new state when the kit pages, the
// delete action and the party fields are adjusted.
void TTBB001FormEx::SetFormState(uint8_t state)
{
    TSalesOrderForm::SetFormState(state);
    m_kits->StateChanged();
    refreshLineDelete();
    if (m_crossCompany) m_crossCompany->setEnabled(entering());
    if (entering()) lockPartiesOfReferencedOrder();
}

// The check applies only to an existing order being edited. For a new order referenced stays
// false, and the loop at the end enables the four fields again, which also lifts a lock left from
// the order edited before.
void TTBB001FormEx::lockPartiesOfReferencedOrder()
{
    bool referenced = false;
    if (FormState == FormStates::Edit && DataModule() && datasetMaster.Active() && !datasetMaster.IsEmpty()) {
        // The data server's own rule of an order taken by later bills: what
        // refuses its delete (an answer it cannot give counts as taken).
        try {
            bills::callProcedure(DataModule()->DBConn, QStringLiteral("CheckSalesOrderLines;1"),
                                 {{QStringLiteral("@BlNo"), Variant(datasetMaster.FieldByName(field("BlNo")).AsString().trimmed())},
                                  {QStringLiteral("@Mode"), Variant(QStringLiteral("DELETE"))}});
        } catch (const std::exception&) {
            referenced = true;
        }
    }
    // Fields that have no control on the form are passed over. The others are set in both
    // directions, not merely locked.
    for (const char* name : {"ComNo", "DeptNo", "EmpNo", "CAUnitNo"})
        if (QWidget* control = MasterControl(field(name))) control->setEnabled(!referenced);
}

// A kit order's line is refused first, whatever its state. Otherwise a line can go when the order
// is new or nothing was delivered: an empty AddupTurnNum counts as nothing, while 3 keeps the line
// in place.
bool TTBB001FormEx::goodsLineDeletable() const
{
    if (!m_kits->PlainMode()) return false;
    if (FormState != FormStates::Edit || !datasetDetail.Active() || datasetDetail.IsEmpty()) return true;
    const TField* delivered = datasetDetail.FindField(field("AddupTurnNum"));
    return !delivered || delivered->IsNull() || delivered->AsFloat() == 0;
}

// This only switches the action off and never on. Enabling it is left to the base's action refresh
// and to the scroll handler in goodsOpened, so it must run after them to have the last word.
void TTBB001FormEx::refreshLineDelete()
{
    if (TAction* remove = Action(QStringLiteral("actDeleteDetail")); remove && entering() && !goodsLineDeletable())
        remove->setEnabled(false);
}

// The executed quantities are copied before the base opens the lines, because opening them
// calculates fields and showExecution then looks into that copy. The kit pages need the loaded
// lines and follow, and the related records come last.
void TTBB001FormEx::LoadCurrentBill()
{
    copyListedExecution();
    TSalesOrderForm::LoadCurrentBill();
    m_kits->BillLoaded();
    loadRecordsOfListed();
}

// Reads the sold and lent quantities of the listed order once into a map keyed by order number and
// RowMark, so the calculated fields need no query per line. The map is emptied first, so with
// nothing listed each line shows 0 and not the figures of an earlier order.
void TTBB001FormEx::copyListedExecution()
{
    m_listedExecution.clear();
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    TADODataSet listed;
    listed.SetConnection(&DataModule()->DBConn);
    listed.SetCommandText(QStringLiteral("SELECT RowMark, XHNum, JCNum FROM VBB002 WHERE BlNo = :BlNo"));
    const QString no = datasetResult.FieldByName(field("BlNo")).AsString().trimmed();
    listed.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(Variant(no));
    listed.Open();
    // A row without a RowMark can't be matched to a line and is skipped.
    for (listed.First(); !listed.Eof(); listed.Next())
        if (const TField& mark = listed.FieldByName(field("RowMark")); !mark.IsNull())
            m_listedExecution[{no, mark.AsInteger()}] = {listed.FieldByName(field("XHNum")).AsFloat(),
                                                         listed.FieldByName(field("JCNum")).AsFloat()};
}

// Runs for each line being calculated, so it only looks up the map and sets the two fields,
// without moving the dataset. If the map holds 5 and 1 for the line with mark 2, that line shows
// XHNum 5 and JCNum 1; a line just added isn't in the map and shows 0 for both.
void TTBB001FormEx::showExecution(TDataSet& lines) const
{
    TField *sold = lines.FindField(field("XHNum")), *lent = lines.FindField(field("JCNum"));
    const TField *no = lines.FindField(field("BlNo")), *mark = lines.FindField(field("RowMark"));
    // Values are set only when both fields are of the calculated kind; fields that come with the
    // data keep what was read.
    if (!sold || !lent || sold->FieldKind() != fkCalculated || lent->FieldKind() != fkCalculated) return;
    std::pair<double, double> executed{0, 0};
    if (no && mark && !mark->IsNull())
        if (const auto found = m_listedExecution.find({no->AsString().trimmed(), mark->AsInteger()}); found != m_listedExecution.end())
            executed = found->second;
    sold->SetValue(Variant(executed.first));
    lent->SetValue(Variant(executed.second));
}

// Loads the bill only when the list has moved to another number than the master shows. During
// entry it does nothing, since a reload would replace what the user has typed.
void TTBB001FormEx::DoRefreshTimer()
{
    TSalesOrderForm::DoRefreshTimer();
    if (entering() || !datasetResult.Active() || datasetResult.IsEmpty() || !datasetMaster.Active()) return;
    const TField* shown = datasetMaster.IsEmpty() ? nullptr : datasetMaster.FindField(field("BlNo"));
    const QString current = datasetResult.FieldByName(field("BlNo")).AsString();
    if (!shown || shown->AsString() != current) LoadCurrentBill();
}

// While m_initializing is set, the master's change handlers ignore the defaults written here.
// Otherwise a default department, set after the salesman, would clear that salesman again. The
// rollback object resets the flag on each way out, an exception included.
void TTBB001FormEx::InitNewRecord()
{
    const QScopedValueRollback<bool> initializing(m_initializing, true);
    TSalesOrderForm::InitNewRecord();
    // A new order takes the first of the order's operation types in use.
    TField* type = datasetMaster.FindField(field("OperationTypeNo"));
    // A type already set by the base is kept.
    if (!type || !type->IsNull() || !DataModule()) return;
    auto first = bills::openRows(DataModule()->DBConn,
                                 QStringLiteral("SELECT OperationTypeNo FROM TAF080 WHERE BlKindNo = :Kind AND StopUseState = 1 "
                                                "ORDER BY OperationTypeNo"),
                                 {{QStringLiteral("Kind"), Variant(TTBB001InputRuleEx::Kind)}});
    // When no type is in use for this kind of bill the field stays empty, to be chosen by hand.
    if (!first->IsEmpty()) type->SetValue(first->Fields(0).Value());
}

// Connects the handlers for department, budget and customer. It runs at each opening of the
// master, so the earlier connections are dropped first; without that a change would be handled
// once for each opening.
void TTBB001FormEx::masterOpened()
{
    m_masterLinks.clear();
    // All three tests are needed to tell typing from loading: the form must be in entry, the
    // record open for change, and the change not one of the defaults from InitNewRecord. It is
    // captured by value because the handlers outlive this method.
    const auto entered = [this] { return !m_initializing && entering() && editing(datasetMaster); };
    // Another department has other staff: the salesman is chosen anew.
    if (TField* dept = datasetMaster.FindField(field("DeptNo")))
        m_masterLinks.push_back(dept->OnChange.connect([this, entered](TField&) {
            if (entered()) datasetMaster.FieldByName(field("EmpNo")).SetValue(Variant());
        }));
    // The budget typed shows its expense records, none without one.
    if (TField* budget = datasetMaster.FindField(field("PayoutBudgetBlNo")))
        m_masterLinks.push_back(budget->OnChange.connect([this, entered](TField& f) {
            if (entered()) LoadExpenseRecords(f.AsString());
        }));
    // The customer is the end user until another is named.
    if (TField* customer = datasetMaster.FindField(field("CAUnitNo")))
        m_masterLinks.push_back(customer->OnChange.connect([this, entered](TField& f) {
            TField* endUser = datasetMaster.FindField(field("DirectCustNo"));
            // A blank customer is not passed on, so clearing the customer leaves the end user as
            // it is.
            if (!entered() || !endUser || f.AsString().trimmed().isEmpty()) return;
            if (endUser->IsNull() || endUser->AsString().trimmed().isEmpty()) endUser->SetValue(f.Value());
        }));
}

// The visibility is copied each time the form is shown, not in the constructor, where it might not
// be settled yet. If the delivery link's visibility changes while the form is open, the other two
// follow at the next show.
void TTBB001FormEx::showEvent(QShowEvent* event)
{
    TSalesOrderForm::showEvent(event);
    // The service link and the link button go with the delivery link's right.
    const bool linkShown = Action(QStringLiteral("ActBuildRelation"))->isVisible();
    for (const char* name : {"ActBuildRelation_2", "ActBuildRelationButton"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(linkShown);
}

// Creates an ordinary new order and then marks it as cross-company.
void TTBB001FormEx::NewCrossCompanyOrder()
{
    ExecuteAppend();
    // The append can end without entry having begun; the mark must not then be set on whatever
    // order is current.
    if (!entering() || !datasetMaster.Active()) return;
    // A field can be set only while the record is open for change, so a master standing in browse
    // is put into edit first.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(field("StrideComOrderMark")).SetValue(Variant(1));
    RefreshActionStates();
}

// Takes company, customer and date from the master and the product from the current goods line,
// and asks for the first one missing. The order of the list below decides which message the user
// sees when several are empty.
void TTBB001FormEx::ShowSalesHistory()
{
    // A record still being inserted can be read although the dataset holds no posted row, so
    // emptiness counts only in browse state. Null and blank text both come back as an empty
    // Variant, which the check below treats as missing.
    const auto value = [](TDataSet& ds, const char* name) -> Variant {
        const TField* f = ds.Active() && (ds.State() != dsBrowse || !ds.IsEmpty()) ? ds.FindField(field(name)) : nullptr;
        if (!f || f->IsNull() || f->AsString().trimmed().isEmpty()) return Variant();
        return f->Value();
    };
    const Variant company = value(datasetMaster, "ComNo"), customer = value(datasetMaster, "CAUnitNo"),
                  date = value(datasetMaster, "OperationDt"), product = value(datasetDetail, "PrdWithinNo");
    const std::pair<const Variant*, int> required[] = {{&company, 8020}, {&customer, 8021}, {&date, 8022}, {&product, 8023}};
    for (const auto& r : required)
        if (r.first->isEmpty()) {
            MessageBox(GetMessageParent(), GetPhrase(r.second), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
            return;
        }
    // The dialog is made on first use, owned by the form and used again; SetQuery gives it the
    // current values each time.
    if (!m_historyDialog) m_historyDialog = new THistbusiDialog(DataModule()->DBConn, this);
    // The query takes the five latest sales lines of the same company, customer and product up to
    // and including the order's own date. Sales dated after an older order are therefore not shown
    // with it.
    m_historyDialog->SetQuery(company.toString().trimmed(), QStringLiteral("WLDW"), customer.toString().trimmed(),
                              product.toString().trimmed(), date.toDateTime(),
                              QStringLiteral("Select top 5 TBB001.OperationDt,TBB002.MainNum, TBB002.Price from TBB001 Left Outer join "
                                             "TBB002 ON TBB001.BlNo = TBB002.BlNo Where TBB001.BlKindNo='TBB001' AND "
                                             "TBB001.ComNo=:FComNo and CAUnitNo=:FCAUnitNo and PrdWithinNo=:FPrdWithinNo and "
                                             "TBB001.OperationDt<=:FOperationDt order by OperationDt desc"));
    // When runHistoryDialog is set it is called in place of the modal loop, with the dialog
    // already filled. The link, stop and periodic income dialogs have the same kind of hook.
    if (runHistoryDialog) runHistoryDialog(*m_historyDialog);
    else m_historyDialog->exec();
}

// Links the listed order with deliveries or with service income bills, depending on the variant.
// The order must have lines of the matching sort: goods lines in TBB002 for deliveries, service
// lines in TBB025 otherwise.
void TTBB001FormEx::BuildRelation(const TRelationVariant& variant)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    const auto text = [this](const char* name) { return datasetResult.FieldByName(field(name)).AsString().trimmed(); };
    const QString billNo = text("BlNo");
    const bool goods = QLatin1String(variant.billKind) == u"TBC003";
    // The lines are counted in the database and not in the open datasets, so only lines already
    // saved count.
    auto lines = bills::openRows(DataModule()->DBConn,
                                 QStringLiteral("SELECT COUNT(*) FROM %1 WHERE BlNo = :BlNo").arg(goods ? u"TBB002" : u"TBB025"),
                                 {{QStringLiteral("BlNo"), Variant(billNo)}});
    if (lines->Fields(0).AsInteger() == 0) {
        MessageBox(GetMessageParent(),
                   goods ? QStringLiteral("商品分页无明细，不能执行归集销货单操作！") : QStringLiteral("服务收入分页无明细，不能执行归集服务收入单操作！"),
                   QStringLiteral("提示！"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TTBB001RelationForm dialog(variant, DataModule()->DBConn, this);
    dialog.SetOrder(billNo, text("CAUnitNo"), text("ComNo"));
    if (runRelationDialog) runRelationDialog(dialog);
    else dialog.ShowModal();
    // List row and bill are read again however the dialog was closed, since its result isn't
    // looked at here. The number was copied before the dialog opened and so doesn't depend on
    // where the list stands afterwards.
    RefreshResultRows(billNo, field("BlNo"));
    LoadCurrentBill();
}

// Resetting these members by hand fixes the order in which they go. Left to the automatic
// destruction, it would depend on the order of their declarations in the class.
TTBB001FormEx::~TTBB001FormEx()
{
    // The helpers hook the datasets: they go first.
    m_kits.reset();
    m_masterLinks.clear();
    m_goodsLinks.clear();
    m_serviceLinks.clear();
    m_goodsTax.reset();
    m_serviceTax.reset();
    m_serviceItemValues.reset();
    m_goodsHelpers.clear();
    m_serviceHelpers.clear();
}

// The rule is given the addresses of the form's own datasets and doesn't own them, so they must
// exist for as long as the rule uses them.
std::unique_ptr<TRule> TTBB001FormEx::CreateRule()
{
    auto rule = std::make_unique<TTBB001InputRuleEx>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail,
                                                     &datasetResult);
    rule->AttachOrderDataSets(&DataSetBargain, &DataSetTotal, &TBB025Dt, &TBB026Dt);
    rule->AttachPeriodicIncome(&PeriIncomeDataSet);
    return rule;
}

// Adds kit totals, service lines and periodic income to the rows the base already treats as part
// of the order. Periodic income names RowMark where the others name RowNo: that is the column by
// which locateSetting ties a setting to its service line.
std::vector<TSalesOrderForm::ExtraRows> TTBB001FormEx::OrderRows()
{
    std::vector<ExtraRows> rows = TSalesOrderForm::OrderRows();
    rows.push_back({&DataSetTotal, {field("TBB009"), {}, {}, field("RowNo")}});
    rows.push_back({&TBB025Dt, {field("TBB025"), {}, {}, field("RowNo")}});
    rows.push_back({&PeriIncomeDataSet, {field("TBF005"), {}, {}, field("RowMark")}});
    return rows;
}

// Runs after the base has set its states and narrows them for this order. Stopping needs a listed
// order out of entry, in process state REA, with at least one goods or service line; the two link
// actions need only a master on show.
void TTBB001FormEx::RefreshActionStates()
{
    TSalesOrderForm::RefreshActionStates();
    // Only an approved order with lines has anything to stop.
    const bool listed = !entering() && datasetResult.Active() && !datasetResult.IsEmpty();
    const bool hasLines = (datasetDetail.Active() && !datasetDetail.IsEmpty()) || (TBB025Dt.Active() && !TBB025Dt.IsEmpty());
    if (TAction* stop = Action(QStringLiteral("ActStopOutGoods")))
        stop->setEnabled(listed && hasLines && datasetResult.FieldByName(field("BlProcStateNo")).AsString().trimmed() == u"REA");
    const bool shown = datasetMaster.Active() && !datasetMaster.IsEmpty();
    for (const char* name : {"ActBuildRelation", "ActBuildRelation_2"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(shown);
    refreshLineDelete();
    if (m_serviceGrid) {
        showBilledColumn();
        lockBilledServiceLine();
    }
}

// Opens the stop dialog for the listed order, unless both goods and services stand at state 0, in
// which case a message is shown and nothing is opened.
void TTBB001FormEx::StopExecution()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    // A missing or empty state counts as 2 and so as not finished. With StockStateNo 0 and
    // ServiceStateNo empty the test sees 0 and 2, and the dialog still opens.
    const auto state = [this](const char* name) {
        const TField* f = datasetResult.FindField(field(name));
        return f && !f->IsNull() ? f->AsInteger() : 2;
    };
    if (state("StockStateNo") == 0 && state("ServiceStateNo") == 0) {
        MessageBox(GetMessageParent(), GetPhrase(8061), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!m_stopDialog) m_stopDialog = new TTBB001Dialog(DataModule()->DBConn, this);
    const QString billNo = datasetResult.FieldByName(field("BlNo")).AsString().trimmed();
    m_stopDialog->LoadBill(billNo);
    const int result = runStopDialog ? runStopDialog(*m_stopDialog) : m_stopDialog->ShowModal();
    // Anything but OK leaves the list and the bill as they are, without a reload.
    if (result != mrOk) return;
    RefreshResultRows(billNo, field("BlNo"));
    LoadCurrentBill();
}

// Sends each opened dataset to the method that hooks its fields. This happens at every opening, so
// those methods must drop their earlier connections before making new ones.
void TTBB001FormEx::DataSetOpened(TDataSet& dataSet)
{
    TSalesOrderForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetDetail) goodsOpened();
    else if (&dataSet == &TBB025Dt) servicesOpened();
    else if (&dataSet == &DataSetTotal) m_kits->TotalsOpened();
    else if (&dataSet == &datasetMaster) masterOpened();
}

// Sets up everything that reacts to a goods line: numbering, values brought in by the product,
// tax, defaults, totals, the delete action and the remembered quantity. The earlier links and
// helpers are released first, so that one change isn't handled twice after the lines are opened
// again.
void TTBB001FormEx::goodsOpened()
{
    // The table's captions, then the list's for what the list adds (what went out sold and lent).
    if (DataModule()) SetDisplayLabels(datasetDetail, field("VBB002"));
    m_goodsLinks.clear();
    m_goodsHelpers.clear();
    // A new line takes the next number and mark; the product chosen brings its
    // unit, second unit and the company's tax rate for it.
    m_goodsHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, field("RowNo")));
    m_goodsHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, field("RowMark"), QString()));
    m_goodsHelpers.push_back(std::make_unique<TBringFieldsValue>(&datasetMaster, &datasetDetail, field("VAF068_2"), field("ComNo"),
                                                                 field("ComNo"), field("PrdWithinNo"), field("PrdWithinNo"),
                                                                 field("MainMeasUnitNo,AssistMeasUnitNo,Taxrate"),
                                                                 field("MainMeasUnitNo,AssistMeasUnitNo,Taxrate"),
                                                                 DataModule() ? &DataModule()->DBConn : nullptr));
    m_goodsTax = std::make_unique<TTaxSplitFields>(datasetDetail);
    // Choosing a product on a line with quantity 0 or none sets 1 and asks for the line to be
    // posted; a line that already has quantity 3 keeps it and stays open. Setting the quantity
    // runs the MainNum handler below at once, before the deferred post.
    if (TField* product = datasetDetail.FindField(field("PrdWithinNo")))
        m_goodsLinks.push_back(product->OnChange.connect([this](TField& f) {
            // A product chosen on a line without quantity sells once, and the line goes in.
            if (!editing(datasetDetail) || f.IsNull() || f.AsString().trimmed().isEmpty()) return;
            TField& num = datasetDetail.FieldByName(field("MainNum"));
            // The quantity is compared after rounding, so one that RoundToCent brings to zero
            // counts as no quantity.
            if (!num.IsNull() && RoundToCent(num.AsCurrency()) != Currency()) return;
            num.SetValue(Variant(1));
            postChosenLine();
        }));
    // The check against deliveries goes first because it may put the old quantity back; the
    // defaults are then filled for the quantity that stands.
    if (TField* num = datasetDetail.FindField(field("MainNum")))
        m_goodsLinks.push_back(num->OnChange.connect([this](TField& f) {
            lineQuantityChanged(f);
            fillGoodsLineDefaults();
        }));
    for (const char* name : {"Price", "TxSum"})
        if (TField* f = datasetDetail.FindField(field(name)))
            m_goodsLinks.push_back(f->OnChange.connect([this](TField&) { fillGoodsLineDefaults(); }));
    for (const char* name : {"TxSum", "UnTxSum", "Tax"})
        if (TField* f = datasetDetail.FindField(field(name)))
            m_goodsLinks.push_back(f->OnChange.connect([this](TField&) { CalcOrderTotals(); }));
    // Unlike refreshLineDelete this sets the action both ways, so moving from a delivered line to
    // an undelivered one makes the delete available again. A locked grid keeps it off.
    m_goodsScroll = datasetDetail.AfterScroll.connect([this](TDataSet&) {
        if (TAction* remove = Action(QStringLiteral("actDeleteDetail")); remove && entering())
            remove->setEnabled(goodsLineDeletable() && !(DetailGrid() && IsGridLocked(*DetailGrid())));
    });
    // A line goes in with no empty amount: its sums and the order's totals count it as it shows.
    m_goodsBeforePost = datasetDetail.BeforePost.connect([](TDataSet& ds) {
        const Variant zero{Currency()};
        FillEmptyFields(ds, {{"PrdWithinNo", Variant(QString())}, {"MainNum", Variant(0)}, {"Price", zero}, {"Taxrate", zero},
                             {"MainMeasUnitNo", Variant(QString())}, {"TxSum", zero}, {"UnTxSum", zero}, {"Tax", zero}});
    });
    // Keeps the quantity the line had when its editing began, for lineQuantityChanged to restore.
    // It is taken here because by the time the field's change handler runs the new value has
    // already replaced it.
    m_goodsBeforeEdit = datasetDetail.BeforeEdit.connect([this](TDataSet& ds) {
        const TField* num = ds.FindField(field("MainNum"));
        m_quantityBeforeEdit = num && !num->IsNull() ? num->Value() : Variant();
    });
}

void TTBB001FormEx::postChosenLine()
{
    // After the rest of the product's change (its unit, price and tax brought in), on the same line only.
    const TField* mark = datasetDetail.FindField(field("RowMark"));
    // The line is remembered by its RowMark, since by the time the timer fires the user may have
    // moved on; a line with another mark is then left unposted.
    const Variant line = mark ? mark->Value() : Variant();
    // A zero timer runs once control returns to the event loop, after the handlers of the current
    // change. With this as its context it is dropped if the form is destroyed first.
    QTimer::singleShot(0, this, [this, line] {
        if (!entering() || !editing(datasetDetail)) return;
        if (const TField* now = datasetDetail.FindField(field("RowMark")); now && now->Value() != line) return;
        // The post runs straight from the event loop, where no caller could catch an exception, so
        // a failure is shown to the user here.
        try {
            datasetDetail.Post();
        } catch (const std::exception& e) {
            ShowOperateError(e);
        }
    });
}

// The counterpart of goodsOpened for service lines: drops the old hooks, sets up numbering, item
// values, tax and totals, and lays out the input grid and the browse grid with the same columns.
void TTBB001FormEx::servicesOpened()
{
    m_serviceLinks.clear();
    m_serviceHelpers.clear();
    m_serviceHelpers.push_back(std::make_unique<TDatasetRowNum>(&TBB025Dt, field("RowNo")));
    m_serviceHelpers.push_back(std::make_unique<TDatasetRowMark>(&TBB025Dt, field("RowMark"), QString()));
    // A service item brings its unit and tax rate.
    m_serviceItemValues = std::make_unique<TDataSetBringFieldsValue>(&TBB025Dt, field("VAF070_01"), field("ServiceChargeNo"),
                                                                     field("ServiceChargeNo"), field("MainMeasUnitNo,Taxrate"),
                                                                     field("MainMeasUnitNo,Taxrate"),
                                                                     DataModule() ? &DataModule()->DBConn : nullptr);
    m_serviceTax = std::make_unique<TTaxSplitFields>(TBB025Dt);
    for (const char* name : {"TxSum", "UnTxSum", "Tax"})
        if (TField* f = TBB025Dt.FindField(field(name)))
            m_serviceLinks.push_back(f->OnChange.connect([this](TField&) { CalcOrderTotals(); }));
    // A price written by the periodic income code itself must not start the timer, or the setting
    // just stored would be processed a second time.
    if (TField* price = TBB025Dt.FindField(field("Price")))
        m_serviceLinks.push_back(price->OnChange.connect([this](TField&) {
            if (!m_settingPeriod) m_priceTimer->start();
        }));
    std::vector<TGridColumnSpec> columns = ServiceLineColumns();
    // The billed quantity goes in just before the last column of the common layout, so that list
    // must not be empty.
    columns.insert(columns.end() - 1, {"AddupTurnInNum", "已执行数量", 80, nullptr, true});
    for (TDBGrid* grid : {m_serviceGrid, m_browseServiceGrid}) {
        LayOutColumns(*grid, columns);
        SumUnder(*grid, {"Num", "TxSum", "UnTxSum", "Tax"});
    }
    showBilledColumn();
}

// With no current line, or with an empty AddupTurnInNum, the line counts as not billed. The delete
// check of the line actions and the column lock both ask here.
bool TTBB001FormEx::serviceLineBilled() const
{
    const TField* billed = TBB025Dt.Active() && !TBB025Dt.IsEmpty() ? TBB025Dt.FindField(field("AddupTurnInNum")) : nullptr;
    return billed && !billed->IsNull() && billed->AsFloat() > 0;
}

// Runs on each scroll and each action refresh, because the lock belongs to the columns and not to
// the line. Each column gets its own read-only setting or'ed with the billed state, so moving to
// an unbilled line frees the normal columns while those that are read-only by layout stay so.
void TTBB001FormEx::lockBilledServiceLine()
{
    if (!m_serviceGrid || !entering() || IsGridLocked(*m_serviceGrid)) return;
    const bool billed = serviceLineBilled();
    TDBGridColumns& cols = m_serviceGrid->Columns();
    for (const TGridColumnSpec& column : ServiceLineColumns())
        for (int i = 0; i < cols.Count(); ++i)
            if (cols[i].FieldName() == QLatin1String(column.field)) cols[i].SetReadOnly(column.readOnly || billed);
}

// Expects m_serviceGrid to exist. isHidden() asks whether the button itself was hidden, so the
// answer is also right while the form isn't on screen yet; isVisible() would be false then.
void TTBB001FormEx::showBilledColumn()
{
    // A new order shows what was billed only beside the sales history.
    const auto* history = findChild<QToolButton*>(QStringLiteral("btnQueHistBusi"));
    const bool shown = FormState != FormStates::Append || (history && !history->isHidden());
    TDBGridColumns& cols = m_serviceGrid->Columns();
    for (int i = 0; i < cols.Count(); ++i)
        if (cols[i].FieldName() == u"AddupTurnInNum" && cols[i].Visible() != shown) cols[i].SetVisible(shown);
}

// Moves PeriIncomeDataSet to the setting of the current service line, matched by RowMark. Callers
// read and edit the current record right after a true result; after false they must not use the
// record it stands on.
bool TTBB001FormEx::locateSetting()
{
    if (!PeriIncomeDataSet.Active() || !TBB025Dt.Active() || TBB025Dt.IsEmpty()) return false;
    const TField& mark = TBB025Dt.FieldByName(field("RowMark"));
    return !mark.IsNull() && PeriIncomeDataSet.Locate(field("RowMark"), Variant(mark.AsInteger()));
}

// Lets the user enter the cycle, pay day and amount for the current service line, then stores them
// in the setting and copies the result to the line. Returns true only when the values were stored;
// a cancelled dialog or a form out of entry gives false.
bool TTBB001FormEx::EditPeriodicIncome()
{
    if (!entering() || !TBB025Dt.Active() || TBB025Dt.IsEmpty() || TBB025Dt.FieldByName(field("RowMark")).IsNull()) return false;
    // An open line is posted before the dialog, so its mark and item are settled when the setting
    // copies them, and the later Edit() starts from a posted record.
    if (editing(TBB025Dt)) TBB025Dt.Post();
    // Held until the method returns, so the price written to the line below doesn't start the
    // price timer.
    const QScopedValueRollback<bool> setting(m_settingPeriod, true);
    PeriodicIncome stored;
    const bool found = locateSetting();
    if (found) {
        const auto number = [this](const char* name) {
            const TField& f = PeriIncomeDataSet.FieldByName(field(name));
            return f.IsNull() ? 0 : int(f.AsInteger());
        };
        stored.cycle = number("PayCyc");
        stored.payDayNum = number("PayDayNum");
        const TField& price = PeriIncomeDataSet.FieldByName(field("Price"));
        stored.amount = price.IsNull() ? Currency() : price.AsCurrency();
    }
    if (!m_periodDialog) m_periodDialog = new TPeriodicIncomeDialog(this);
    m_periodDialog->Show(found ? &stored : nullptr);
    const int result = runPeriodicIncomeDialog ? runPeriodicIncomeDialog(*m_periodDialog) : m_periodDialog->ShowModal();
    if (result != mrOk) return false;
    const PeriodicIncome entered = m_periodDialog->Entered();
    if (found) PeriIncomeDataSet.Edit();
    else {
        // A new setting takes its keys from the order and the service line. RowMark is the one
        // that locateSetting needs to find it again; a setting that exists keeps its keys and gets
        // only the three entered values.
        PeriIncomeDataSet.Append();
        for (const auto& [target, value] :
             {std::pair{"BlKindNo", Variant(TTBB001InputRuleEx::Kind)}, {"BlNo", datasetMaster.FieldByName(field("BlNo")).Value()},
              {"TimeUnit", Variant(QStringLiteral("2"))}, {"RowMark", TBB025Dt.FieldByName(field("RowMark")).Value()},
              {"RowNo", TBB025Dt.FieldByName(field("RowNo")).Value()}, {"ParameNo", TBB025Dt.FieldByName(field("ServiceChargeNo")).Value()}})
            PeriIncomeDataSet.FieldByName(field(target)).SetValue(value);
    }
    PeriIncomeDataSet.FieldByName(field("PayDayNum")).SetValue(Variant(entered.payDayNum));
    PeriIncomeDataSet.FieldByName(field("Price")).SetValue(Variant(entered.amount));
    PeriIncomeDataSet.FieldByName(field("PayCyc")).SetValue(Variant(entered.cycle));
    PeriIncomeDataSet.Post();
    // The setting is stored first, then the line receives the matching memo and price. Keeping
    // both in step matters, because servicePriceChanged takes a line with a memo and a setting as
    // periodic income.
    TBB025Dt.Edit();
    TBB025Dt.FieldByName(field("Memo")).SetValue(Variant(PeriodicIncomeMemo(entered)));
    TBB025Dt.FieldByName(field("Price")).SetValue(Variant(entered.amount));
    TBB025Dt.Post();
    return true;
}

// The way back from EditPeriodicIncome: a price typed on the line goes into its setting. With a
// setting of 100 and a typed price of 120, the setting's Price becomes 120, the memo is written
// anew with 120 and the line is posted.
void TTBB001FormEx::servicePriceChanged()
{
    if (!entering() || !TBB025Dt.Active() || TBB025Dt.IsEmpty()) return;
    const TField& memo = TBB025Dt.FieldByName(field("Memo"));
    // Lines with a blank memo or without a setting are ordinary service lines, whose price
    // concerns nothing else.
    if (memo.IsNull() || memo.AsString().trimmed().isEmpty() || !locateSetting()) return;
    const bool guard = std::exchange(m_settingPeriod, true);
    const TField& price = TBB025Dt.FieldByName(field("Price"));
    PeriodicIncome setting;
    // Cycle and pay day are read back from the setting, so the new memo differs from the old one
    // only by the amount.
    setting.cycle = int(PeriIncomeDataSet.FieldByName(field("PayCyc")).AsInteger());
    setting.payDayNum = int(PeriIncomeDataSet.FieldByName(field("PayDayNum")).AsInteger());
    setting.amount = price.IsNull() ? Currency() : price.AsCurrency();
    PeriIncomeDataSet.Edit();
    PeriIncomeDataSet.FieldByName(field("Price")).SetValue(Variant(setting.amount));
    PeriIncomeDataSet.Post();
    // By the time the timer fires the line may already have been posted, and the memo can be
    // written only to an open record.
    if (!editing(TBB025Dt)) TBB025Dt.Edit();
    TBB025Dt.FieldByName(field("Memo")).SetValue(Variant(PeriodicIncomeMemo(setting)));
    TBB025Dt.Post();
    m_settingPeriod = guard;
}

// Refuses a quantity below what was already delivered. With 5 delivered and 8 on the line, typing
// 3 brings back 8 and shows a message, while typing 5 is accepted. An empty quantity, or a line
// with no delivered figure, is left alone.
void TTBB001FormEx::lineQuantityChanged(TField& quantity)
{
    if (m_restoringQuantity || quantity.IsNull()) return;
    const TField* executed = datasetDetail.FindField(field("AddupTurnNum"));
    if (!executed || executed->IsNull()) return;
    const double done = executed->AsFloat();
    if (done > 0 && done > quantity.AsFloat()) {
        // The typed quantity goes back to the one the line had, decimals and all.
        m_restoringQuantity = true;
        // Setting the field fires its change event again; the flag makes that nested call, and the
        // defaults that follow it, return at once.
        quantity.SetValue(m_quantityBeforeEdit);
        m_restoringQuantity = false;
        MessageBox(GetMessageParent(), GetPhrase(8058), GetPhrase(7000), MB_OK | MB_ICONINFORMATION);
    }
}

// Puts zeros into empty amounts while a line is being typed, and quantity 1 once it has a product.
// The fields written here have handlers that lead back to this method; the nested calls come to an
// end because a filled field is no longer empty.
void TTBB001FormEx::fillGoodsLineDefaults()
{
    if (m_restoringQuantity || !editing(datasetDetail)) return;
    const Variant zero{Currency()};
    FillEmptyFields(datasetDetail, {{"TxSum", zero}, {"Price", zero}, {"Taxrate", zero}});
    const TField* product = datasetDetail.FindField(field("PrdWithinNo"));
    if (product && !product->IsNull() && !product->AsString().trimmed().isEmpty()) FillEmptyFields(datasetDetail, {{"MainNum", Variant(1)}});
}

// Checks every goods line once more before the save and shows a message for each one that falls
// short, instead of stopping at the first. A line with quantity 3 and 5 delivered is reported; an
// empty quantity counts as 0.
bool TTBB001FormEx::linesBelowDelivered()
{
    bool below = false;
    TDataSet view;
    // The loop moves through a clone, so the user's current line stays where it is and the scroll
    // handler of datasetDetail doesn't run.
    view.Clone(datasetDetail);
    int line = 0;
    for (view.First(); !view.Eof(); view.Next()) {
        // The number in the message is the line's position in this walk, counted from 1, and not
        // its RowNo.
        ++line;
        const TField& executed = view.FieldByName(field("AddupTurnNum"));
        const TField& num = view.FieldByName(field("MainNum"));
        const double done = executed.IsNull() ? 0 : executed.AsFloat();
        if (done != 0 && (num.IsNull() ? 0 : num.AsFloat()) < done) {
            below = true;
            MessageBox(GetMessageParent(), GetPhrase(8057).replace(QStringLiteral("%d"), QString::number(line)),
                       QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        }
    }
    return below;
}

// The order of the steps is fixed: kits are written into the goods lines, open lines are posted,
// and only then are quantities compared and the base's checks run, so that they see what will be
// saved. A failed step returns false and the later ones don't run.
bool TTBB001FormEx::CheckBeforePost()
{
    // The kit page shown goes into the goods lines first.
    m_kits->WriteBackShownKit();
    if (!m_kits->CheckBeforePost()) return false;
    // Posting also runs the BeforePost handler of the goods lines, which fills their empty amounts
    // before they are summed.
    for (TADODataSet* ds : {&datasetDetail, &TBB025Dt})
        if (ds->Active() && editing(*ds)) ds->Post();
    if (linesBelowDelivered()) return false;
    if (!TSalesOrderForm::CheckBeforePost()) return false;
    // Comes last because the order's total may be summed from the goods lines, which must be
    // posted by then.
    handConstraintValues(datasetMaster);
    return true;
}

// A delete concerns the listed order, so the values for the rule come from the list row and not
// from the master.
bool TTBB001FormEx::FormDeleteBefore()
{
    if (!TSalesOrderForm::FormDeleteBefore()) return false;
    handConstraintValues(datasetResult);
    return true;
}

// Copies company, department, salesman, customer, date, type and total of the order into the rule.
// The bill passed in is the master on saving and the list row on deleting, so the fields are
// looked up by name and may be absent.
void TTBB001FormEx::handConstraintValues(const TDataSet& bill)
{
    // The operator's data range and dates are checked on the order as it is saved.
    TRule* rule = GetRule();
    if (!rule) return;
    // A missing field, an empty one and a bill without rows all give an empty Variant, which also
    // clears the value the rule had from an earlier order.
    const auto value = [&bill](const char* name) {
        const TField* f = bill.Active() && !bill.IsEmpty() ? bill.FindField(field(name)) : nullptr;
        return f && !f->IsNull() ? f->Value() : Variant();
    };
    rule->ComNo = value("ComNo");
    rule->DeptNo = value("DeptNo");
    rule->EmpNo = value("EmpNo");
    rule->CustNo = value("CAUnitNo");
    rule->BillDatetime = value("OperationDt");
    rule->OperationType = value("OperationTypeNo");
    // The list row carries the order's total; the order being entered sums its lines.
    rule->Money = bill.FindField(field("TxSum")) ? value("TxSum") : Variant(SumOf(datasetDetail, field("TxSum")));
    // Set after the values above, so the check is asked for only when the rule holds those of the
    // present order.
    rule->CheckConstrainFlag = true;
}

} // namespace orvia::modules::sales
