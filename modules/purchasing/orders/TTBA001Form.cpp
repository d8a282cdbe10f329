/*
 * Builds the entry and query form of purchase orders on top of TvqQueryInputForm. Describe tells
 * the base which tables, columns and lookups to use, and the constructor adds the order's own
 * actions, pages and query panel. InitNewRecord and LoadCurrentBill open the state, payment term
 * and rebate rows beside the order, and CreateRule hands those same datasets to the rule, so
 * grids, handlers and rule share one set of rows. DataSetOpened connects the field handlers that
 * fill a line, settle its tax and lead to RefreshTotals. CheckBeforePost makes the last tests
 * before a save and decides whether the order needs price approval. The flags m_splitting and
 * m_markingStates must be set while the form writes rows itself, or its own handlers would answer
 * those writes.
 */
#include "modules/purchasing/orders/TTBA001Form.h"

#include "framework/common/AmountRounding.h"
#include "framework/common/TextSearchConditions.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/BillReferences.h"
#include "framework/data/datamodules/BillKindSettings.h"
#include "framework/data/bills/StockBillRoutines.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TTxSumFieldCalc.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseLines.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/purchasing/common/TBillQueryPanel.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/db/sql/SqlLiteral.h"
#include "framework/forms/prices/TTBC001PriceForm.h"
#include "framework/forms/prices/TTBC001ViewPriceFrm.h"
#include "modules/purchasing/orders/TOrderStateDialog.h"
#include "modules/purchasing/picking/TTBA013ImportDialog.h"
#include "framework/forms/import/TTBC003ImportDlg.h"
#include "modules/purchasing/orders/TPaymentTermsPages.h"
#include "modules/purchasing/picking/TTBA014ImportDlg.h"
#include "framework/data/datamodules/ObjectAvailability.h"
#include "modules/purchasing/orders/TTBA001InputRule.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TDataTableElement.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

#include <map>

namespace orvia::modules::purchasing {

namespace {

// The SQL texts in this form repeat this code as a literal, so a change here alone would leave
// them reading the old kind.
const QString Kind = QStringLiteral("TBA001");

// The latest price of a product on an approved order line sits beside each line.
const QString LineSelect = QStringLiteral(
    "SELECT L.*, (SELECT TOP 1 R.Price FROM TBA002 R INNER JOIN TBA001 M ON M.BlNo = R.BlNo "
    "WHERE R.PrdWithinNo = L.PrdWithinNo AND M.BlKindNo = 'TBA001' AND M.BlProcStateNo = 'REA' ORDER BY R.ID DESC) "
    "AS RecentPrice, (SELECT SUM(P.Num) FROM TBA017 K INNER JOIN TBA014 P ON P.BlNo = K.PlanBN AND P.RowMark = K.PlanRowMark "
    "WHERE K.StockBN = L.BlNo AND K.StockRowMark = L.RowMark) AS PlanNum FROM TBA002 L");

// Captions of the order's own fields, which the data dictionary does not hold (the shared ones follow).
const FieldCaption Captions[] = {
    {"ShiftToBlNo", "来源单号"}, {"StrideComOrderMark", "跨公司订单"}, {"StrideComOrderMarkNm", "订单类型"},
    {"ExamineStateName", "审批状态"}, {"StockStateName", "进货状态"}, {"PlanNum", "计划数量"}, {"AddupTurnNum", "累计已转数量"},
    {"ShiftToBlRowMark", "来源行"}, {"OrderStateNo", "订单状态"}, {"OrderStateName", "订单状态"}, {"OrderStateDt", "日期"},
    {"NowStateMark", "当前状态"}, {"BrdClsNo", "品牌类别"}, {"BrdClsName", "品牌类别"}, {"RtnSum", "品类返款余额"}};

// The order's own captions are applied first and the shared purchase captions second, so a field
// named in both tables is offered the order's wording first.
void labelFields(TDataSet& ds)
{
    LabelUnnamedFields(ds, Captions);
    LabelUnnamedFields(ds, PurchaseBillCaptions());
}

// A null amount counts as zero, so sums and differences can run over rows whose amounts are not
// filled in yet.
Currency moneyOf(const TField& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }

// Null, empty text and text of spaces alone all count as blank, so a code padded with spaces is
// not mistaken for a value.
bool blank(const TField& f) { return f.IsNull() || f.AsString().trimmed().isEmpty(); }

// Edit is called only from the browse state. A row already being edited or inserted is left as it
// is, with its pending values, so callers can use this without knowing the state.
void editRow(TDataSet& ds)
{
    if (ds.State() == dsBrowse) ds.Edit();
}

} // namespace

// This runs in the constructor's initializer, before the form's own members exist, so it must
// build on constants and free functions and never on member data.
TBillFormDescriptor TTBA001Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.Master = {QStringLiteral("TBA001"), QStringLiteral("SELECT * FROM TBA001"),
                QStringLiteral("BlKindNo,BlNo,OperationDt,BlDt,ComNo,DeptNo,EmpNo,CAUnitNo,SquareManTypeNo,DepotNo,RecManNo,"
                               "BlProcStateNo,BlActStateNo,ContractNo,Batch,NetPNo,Memo,OperationTypeNo,ShiftToBlKindNo,"
                               "ShiftToBlNo,StrideComOrderMark"),
                QStringLiteral("BlNo")};
    // The carried quantity belongs to the bills made from the order: the order never writes it.
    d.Detail = {QStringLiteral("TBA002"), LineSelect,
                QStringLiteral("BlKindNo,BlNo,Memo,RowNo,RowMark,PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,"
                               "Price,TxSum,Taxrate,UnTxSum,Tax,ShiftToBlRowMark,ShiftToBlKindNo,ShiftToBlNo"),
                QStringLiteral("RowNo")};
    // The list reads the view VBA001 instead of the table, and its list of written fields is
    // empty. Changes to an order go through Master and Detail above.
    d.Result = {QStringLiteral("VBA001"), QStringLiteral("SELECT * FROM VBA001"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = PurchaseMasterEdits();
    d.MasterEdits.insert(d.MasterEdits.end(), {{QStringLiteral("ShiftToBlKindNo"), QStringLiteral("来源单据"), true},
                                               {QStringLiteral("ShiftToBlNo"), QStringLiteral("来源单号"), true},
                                               {QStringLiteral("BlDt"), QStringLiteral("制单日期"), true},
                                               {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                                               {QStringLiteral("Memo"), QStringLiteral("备注")}});
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},        {QStringLiteral("DeptNo"), QStringLiteral("TAF066_1")},
                 {QStringLiteral("EmpNo"), QStringLiteral("TAF074")},        {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("CAUnitNo"), QStringLiteral("TAF071_3")},   {QStringLiteral("OperationTypeNo"), QStringLiteral("TAF080")},
                 {QStringLiteral("DepotNo"), QStringLiteral("TAF062")},      {QStringLiteral("ShiftToBlKindNo"), QStringLiteral("TAS030")},
                 {QStringLiteral("PrdWithinNo"), QStringLiteral("TAF068")},  {QStringLiteral("MainMeasUnitNo"), QStringLiteral("TAF184")}};
    // RecentPrice and PlanNum exist only as subqueries of LineSelect. They are columns to look at
    // and have no place in the list of written fields of TBA002.
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true},
                       {QStringLiteral("PrdWithinNo"), 160},
                       {QStringLiteral("MainMeasUnitNo"), 60, TCellEditorKind::Auto, true},
                       {QStringLiteral("Num"), 70, TCellEditorKind::Number, false, true},
                       {QStringLiteral("Price"), 80, TCellEditorKind::Number},
                       {QStringLiteral("RecentPrice"), 80, TCellEditorKind::Auto, true},
                       {QStringLiteral("PlanNum"), 70, TCellEditorKind::Auto, true},
                       {QStringLiteral("TxSum"), 90, TCellEditorKind::Number, false, true},
                       {QStringLiteral("Taxrate"), 60, TCellEditorKind::Number},
                       {QStringLiteral("UnTxSum"), 90, TCellEditorKind::Auto, true, true},
                       {QStringLiteral("Tax"), 80, TCellEditorKind::Auto, true, true},
                       {QStringLiteral("AddupTurnNum"), 80, TCellEditorKind::Auto, true},
                       {QStringLiteral("ShiftToBlNo"), 110, TCellEditorKind::Auto, true},
                       {QStringLiteral("Memo"), 160}};
    d.MoneyFields = {QStringLiteral("Price"), QStringLiteral("RecentPrice"), QStringLiteral("TxSum"), QStringLiteral("UnTxSum"),
                     QStringLiteral("Tax")};
    d.QuantityFields = {QStringLiteral("Num"), QStringLiteral("AddupTurnNum")};
    // A referenced order keeps its quantities, dates, contract, memo and operation type open. An
    // order made from source bills stays open to changes: it locks the fields of its source itself.
    d.RelationCodes = {{QStringLiteral("REFERRED"),
                        {QStringLiteral("gridDetail.Num"), QStringLiteral("edtOperationDt"), QStringLiteral("edtContractNo"),
                         QStringLiteral("edtMemo"), QStringLiteral("cmbOperationTypeNo")}}};
    d.PrintTemplate = Kind;
    return d;
}

TTBA001Form::TTBA001Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBA001Form"));
    setWindowTitle(QStringLiteral("采购订单"));
    // The buyer is one of the staff of the order's department.
    OfferDepartmentStaff(MasterControl(QStringLiteral("EmpNo")), *this, datasetMaster, QStringLiteral("DeptNo"));
    // With batch optimistic locking, posted rows stay in memory until a batch update sends them,
    // so states, terms and rebates can wait for the save of the order. The lock type has to be set
    // before a dataset is opened, which is why it is done here.
    for (TADODataSet* ds : {&ADOTBA008, &ADOVBA008, &TBC008Dt, &TBA019DataSet, &TBA021DataSet, &VBA021DataSet}) {
        ds->SetLockType(ltBatchOptimistic);
        RegisterDataSet(ds);
    }
    // After the framework's own limits of a referenced order, the fields its source gives are locked.
    if (TAction* edit = Action(QStringLiteral("actEdit"))) {
        // The framework's handler is copied into the lambda before the assignment replaces it, so
        // its edit still runs first. The state test skips the locking when that edit did not lead
        // to the Edit state. SetFormState locks the source controls for new orders only, so this
        // is where a changed order gets its locks.
        edit->OnExecute = [this, framework = edit->OnExecute](TAction* a) {
            if (framework) framework(a);
            if (GetFormState() == FormStates::Edit) LockSourceControls();
        };
    }
    ActionList()->addAction(QStringLiteral("ActOrderState"), QStringLiteral("订单状态设置"))->OnExecute = [this](TAction*) {
        SetOrderStates();
    };
    ActionList()->addAction(QStringLiteral("ActLimitPrice"), QStringLiteral("限价审批"))->OnExecute = [this](TAction*) {
        LimitPrice(true);
    };
    ActionList()->addAction(QStringLiteral("ActUnLimitPrice"), QStringLiteral("取消限价审批"))->OnExecute = [this](TAction*) {
        LimitPrice(false);
    };
    ActionList()->addAction(QStringLiteral("ActViewPrice"), QStringLiteral("查看限价审批"))->OnExecute = [this](TAction*) { ViewPrice(); };
    // The button needs a box layout around the list to sit in. Without one it is not made, and
    // refreshPriceButton returns at once for that case.
    if (QWidget* list = ResultGrid(); list && list->parentWidget())
        if (auto* box = qobject_cast<QBoxLayout*>(list->parentWidget()->layout())) {
            m_priceButton = new QPushButton(QStringLiteral("限价审批"), list->parentWidget());
            m_priceButton->setObjectName(QStringLiteral("BtnPrice"));
            m_priceButton->setEnabled(false);
            auto* row = new QHBoxLayout;
            row->addWidget(m_priceButton);
            row->addStretch();
            box->insertLayout(0, row);
            // One button serves both directions: m_priceButtonApproves is set by
            // refreshPriceButton together with the caption, so a click does what the caption says
            // at that moment.
            connect(m_priceButton, &QPushButton::clicked, this, [this] { LimitPrice(m_priceButtonApproves); });
        }
    TAction* crossCompany = NewMenuActionList()->addAction(QStringLiteral("ActNewOther"), QStringLiteral("新增跨公司订单"));
    crossCompany->OnExecute = [this](TAction*) { AppendCrossCompany(); };
    TAction* fromSalesOrders = NewMenuActionList()->addAction(QStringLiteral("ActFromTBB001"), QStringLiteral("销售订单转入"));
    fromSalesOrders->OnExecute = [this](TAction*) { AppendFromSalesOrder(); };
    TAction* fromPlans = NewMenuActionList()->addAction(QStringLiteral("ActFromTBA014"), QStringLiteral("从采购计划转入"));
    fromPlans->OnExecute = [this](TAction*) { AppendFromPlans(); };
    TAction* fromRequisitions = NewMenuActionList()->addAction(QStringLiteral("ActFromTBA013"), QStringLiteral("从请购单转入"));
    fromRequisitions->OnExecute = [this](TAction*) { AppendFromRequisitions(); };
    if (QMenu* menu = NewMenu()) {
        menu->addAction(crossCompany);
        menu->addAction(fromSalesOrders);
        menu->addAction(fromPlans);
        menu->addAction(fromRequisitions);
    }
    // "采购实施": the states of the order being entered, and of the listed order.
    m_srcStates = new TDataSource(this);
    m_srcStates->setDataSet(&ADOTBA008);
    m_stateGrid = AddGridPage(PgCtlDetail(), m_srcStates, QStringLiteral("TabSheetOrderState"), QStringLiteral("Grid1"),
                              QStringLiteral("采购实施"), false);
    m_srcStateView = new TDataSource(this);
    m_srcStateView->setDataSet(&ADOVBA008);
    m_stateViewGrid = AddGridPage(PageControl1(), m_srcStateView, QStringLiteral("TabSheetOrderStateView"),
                                  QStringLiteral("GridOrderStateView"), QStringLiteral("采购实施"), true);
    m_operateBtn = new QToolButton(m_stateViewGrid->parentWidget());
    m_operateBtn->setObjectName(QStringLiteral("OperateBtn"));
    m_operateBtn->setText(QStringLiteral("设置"));
    m_operateBtn->setPopupMode(QToolButton::InstantPopup);
    auto* operateMenu = new QMenu(m_operateBtn);
    QAction* setStates = operateMenu->addAction(QStringLiteral("设置订单状态"));
    setStates->setObjectName(QStringLiteral("N11"));
    connect(setStates, &QAction::triggered, this, [this] { EditOrderStates(); });
    m_operateBtn->setMenu(operateMenu);
    m_stateViewGrid->parentWidget()->layout()->addWidget(m_operateBtn);

    // "返款信息": the rebates of the order being entered with the supplier's balance, and the listed order's.
    auto* srcRebates = new TDataSource(this);
    srcRebates->setDataSet(&TBA021DataSet);
    m_rebateGrid = AddGridPage(PgCtlDetail(), srcRebates, QStringLiteral("TabSheetRtn"), QStringLiteral("TBA021Grid"),
                               QStringLiteral("返款信息"), false);
    auto* balanceRow = new QHBoxLayout;
    balanceRow->addWidget(new QLabel(QStringLiteral("返款余额:"), m_rebateGrid->parentWidget()));
    m_rebateBalance = new QLineEdit(m_rebateGrid->parentWidget());
    m_rebateBalance->setObjectName(QStringLiteral("RtnSum"));
    m_rebateBalance->setReadOnly(true);
    balanceRow->addWidget(m_rebateBalance);
    balanceRow->addStretch();
    // The cast relies on AddGridPage laying out its page with a QVBoxLayout. If that helper ever
    // used another kind of layout, this line would have to change with it.
    static_cast<QVBoxLayout*>(m_rebateGrid->parentWidget()->layout())->insertLayout(0, balanceRow);
    auto* srcRebateView = new TDataSource(this);
    srcRebateView->setDataSet(&VBA021DataSet);
    m_rebateViewGrid = AddGridPage(PageControl1(), srcRebateView, QStringLiteral("TabSheetRtnView"), QStringLiteral("VBA021Grid"),
                                   QStringLiteral("返款信息"), true);
    // Enter walks the rebate row's columns and past the last one starts a new row, as on the lines.
    m_rebateGrid->installEventFilter(this);
    // Key events may arrive at the grid or at its viewport, and eventFilter accepts either as the
    // source, so the filter is installed on both.
    m_rebateGrid->viewport()->installEventFilter(this);
    ActionList()->addAction(QStringLiteral("ActApendTBA021"), QStringLiteral("新增"))->OnExecute = [this](TAction*) {
        if (!TBA021DataSet.Active()) return;
        // The test looks at the last row, hence the move to it. A new row is appended only if
        // there is none yet or the last one has a brand class, so repeated clicks do not pile up
        // empty rows.
        TBA021DataSet.Last();
        if (TBA021DataSet.IsEmpty() || !TBA021DataSet.FieldByName(QStringLiteral("BrdClsNo")).IsNull()) TBA021DataSet.Append();
    };
    ActionList()->addAction(QStringLiteral("ActDeleteTBA021"), QStringLiteral("删除"))->OnExecute = [this](TAction*) {
        if (TBA021DataSet.Active() && !TBA021DataSet.IsEmpty()) TBA021DataSet.Delete();
    };

    // The two lambdas read the master each time they are called, so the pages work with the day
    // and supplier as they stand then and not as they were at construction. A missing business day
    // is passed as an invalid QDate. CreateRule and DataSetOpened use m_payments without a null
    // test, so it must be made here.
    m_payments = new TPaymentTermsPages(
        *this, TBC008Dt, Kind, [this] {
            const TField& day = datasetMaster.FieldByName(QStringLiteral("OperationDt"));
            return day.IsNull() ? QDate() : day.AsDateTime().toQDateTime().date();
        },
        [this] { return datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed(); });

    // The order's totals at its foot.
    m_lineDelete = std::make_unique<TLineDeleteGuard>(*this, [this] {
        // The answer is whether the current line may be deleted. Outside the Edit state nothing
        // stands against it. In Edit, a line of 10 with 3 already carried into other bills gives
        // false, while one with null or 0 carried gives true.
        if (GetFormState() != FormStates::Edit || !datasetDetail.Active() || datasetDetail.IsEmpty()) return true;
        const TField& carried = datasetDetail.FieldByName(QStringLiteral("AddupTurnNum"));
        return carried.IsNull() || carried.AsFloat() == 0;
    });
    m_totals = std::make_unique<TPurchaseTotalsBar>(*panSingleTable2(),
                                                    std::array{"labTxSumTotal", "labUnTxSumTotal", "labTaxTotal"});

    // The query panel: the purchasing bills' own, with the parties, sources and kinds of orders.
    TBillQueryPanelLayout layout;
    // The layout is filled completely before it is moved into the panel further down; a field set
    // after that move would have no effect on the panel.
    layout.kind = Kind;
    layout.numberCaption = QStringLiteral("单据号码:");
    layout.numberName = QStringLiteral("edtQueryBlNo");
    layout.dayCaption = QStringLiteral("业务日期:");
    layout.dayFromName = QStringLiteral("QOperationDtFrom");
    layout.dayToName = QStringLiteral("QOperationDtTo");
    layout.madeField = QStringLiteral("BlDt");
    layout.madeFromName = QStringLiteral("QBlDtFrom");
    layout.madeToName = QStringLiteral("QBlDtTo");
    layout.deptCaption = QStringLiteral("部门:");
    layout.staffCaption = QStringLiteral("业务员:");
    layout.staffName = QStringLiteral("vqLookUpComboBox23");
    layout.staffField = QStringLiteral("EmpNo");
    layout.typeCaption = QStringLiteral("业务类型:");
    layout.typeName = QStringLiteral("FQOperationTypeNo");
    layout.typeCode = QStringLiteral("TAF080");
    layout.stateCaption = QStringLiteral("进货状态:");
    layout.stateName = QStringLiteral("QStockState");
    layout.listStateName = QStringLiteral("QDepotState");
    layout.stateField = QStringLiteral("StockStateNo");
    layout.stateItems = {QStringLiteral("全部进货"), QStringLiteral("部分进货"), QStringLiteral("未进货")};
    layout.examineItems = {QStringLiteral("已审"), QStringLiteral("未审")};
    layout.memoName = QStringLiteral("edtQueryMemo");
    layout.productLines = QStringLiteral("TBA002");
    // The controls made here are kept in members because moreTerms reads them to build the
    // condition, and the company handler below needs m_qDepot. The panel must therefore have run
    // this before either is used.
    layout.moreRows = [this](QFormLayout& rows) {
        m_qSupplier = AddLookupRow(rows, QStringLiteral("供应商:"), QStringLiteral("QCAUnitNo"), QStringLiteral("TAF071_3"));
        m_qContract = AddTextRow(rows, QStringLiteral("合同号:"), QStringLiteral("QContractNo"));
        m_qProject = AddLookupRow(rows, QStringLiteral("项目号:"), QStringLiteral("QBatch"), QStringLiteral("TDF005"));
        m_qSourceKind = AddLookupRow(rows, QStringLiteral("来源单据:"), QStringLiteral("QShiftToBlKindNo"), QStringLiteral("TAS030"));
        // The kinds orders are made from by the picking of this form.
        m_qSourceKind->setFilter(QStringLiteral("ID = 'TBB001' OR ID = 'TBA013' OR ID = 'TBA010' OR ID = 'TBA010_1'"));
        m_qSourceKind->setFiltered(true);
        m_qSourceNo = AddTextRow(rows, QStringLiteral("来源单号:"), QStringLiteral("edtQueryShiftToBlNo"));
        m_qDepot = AddLookupRow(rows, QStringLiteral("仓库:"), QStringLiteral("QDepotNo"), QStringLiteral("TAF062"));
        m_qOrderType = new QComboBox(rows.parentWidget());
        m_qOrderType->setObjectName(QStringLiteral("QOrderType"));
        m_qOrderType->addItems({QStringLiteral("全部"), QStringLiteral("普通订单"), QStringLiteral("跨公司订单")});
        rows.addRow(QStringLiteral("订单类型:"), m_qOrderType);
    };
    layout.moreTerms = [this](TSqlCondition& c) {
        AddChoiceTerm(c, QStringLiteral("CAUnitNo"), m_qSupplier);
        AddContainsTerm(c, QStringLiteral("ContractNo"), m_qContract->text());
        AddChoiceTerm(c, QStringLiteral("Batch"), m_qProject);
        AddChoiceTerm(c, QStringLiteral("ShiftToBlKindNo"), m_qSourceKind);
        // Both matches stand in one pair of parentheses, opened by the first piece and closed by
        // the last. Without it the OR would let rows through that fail the terms before and after
        // it.
        if (const QString source = m_qSourceNo->text().trimmed(); !source.isEmpty()) {
            // A plan number finds the orders made from its lines.
            c.sql(QStringLiteral(" AND (ShiftToBlNo LIKE ")).value(LikeContainsPattern(source));
            c.sql(QStringLiteral(" ESCAPE '\\' OR BlNo IN (SELECT StockBN FROM TBA017 WHERE PlanBN LIKE ")).value(LikeContainsPattern(source));
            c.sql(QStringLiteral(" ESCAPE '\\'))"));
        }
        AddChoiceTerm(c, QStringLiteral("DepotNo"), m_qDepot);
        // Entry 0 means no restriction. The others are one above the stored mark: entry 1,
        // ordinary orders, becomes StrideComOrderMark = 0, and entry 2, cross-company orders,
        // becomes 1. The entries must keep this order.
        if (m_qOrderType->currentIndex() > 0)
            c.sql(QStringLiteral(" AND StrideComOrderMark = ")).value(Variant(m_qOrderType->currentIndex() - 1));
    };
    m_panel = new TBillQueryPanel(*this, *panQuery(), ResultGrid(), [this] { RefreshFilterState(); }, std::move(layout));
    // The depots offered are those of the chosen companies.
    connect(m_panel->Company(), &TvqLookUpComboBox2::VQOnChange, this, [this] {
        const QStringList companies = ChosenLookupKeys(m_panel->Company());
        QStringList terms;
        for (const QString& company : companies) terms << QStringLiteral("AscrpComNo=") + sql::quotedLiteral(company);
        // The companies become one comparison each, joined by "or", so a depot of any chosen
        // company passes. With no company chosen the text is empty and the filter is switched off,
        // which offers every depot again.
        m_qDepot->setFilter(terms.join(QStringLiteral(" or ")));
        m_qDepot->setFiltered(!terms.isEmpty());
    });
}

QStringList TTBA001Form::ChosenOrders() { return ChosenBillNumbers(*this); }

// The common end of the three ways to make an order from picked rows. `prepare` sets up the
// dialog, and a false result leaves without touching anything. LockSourceControls reads the source
// kind from the master, so it has to come after the dialog has filled it; the totals likewise need
// the picked lines.
void TTBA001Form::appendPicked(TvqDialog& dialog, const std::function<void()>& prepare)
{
    if (!AppendThroughDialog(*this, dialog, prepare, runPickDialog)) return;
    LockSourceControls();
    datasetDetail.First();
    RefreshTotals();
    RefreshActionStates();
}

void TTBA001Form::AppendFromPlans()
{
    if (!DataModule()) return;
    TTBA014ImportDlg& dialog = KeepDialog(m_planPicker, *this);
    // The dialog is kept between uses, so datasets and rule are handed to it again each time
    // instead of once at creation.
    appendPicked(dialog, [this, &dialog] {
        dialog.SetTarget(datasetMaster, datasetDetail, GetRule());
        dialog.PrepareImport();
    });
}

void TTBA001Form::AppendCrossCompany()
{
    TAction* append = Action(QStringLiteral("actAppend"));
    // The mark is set only when the framework really began a new order. It has to follow the
    // append, because InitNewRecord writes 0 into the same field.
    if (!append || !append->Execute() || GetFormState() != FormStates::Append) return;
    datasetMaster.FieldByName(QStringLiteral("StrideComOrderMark")).SetValue(Variant(1));
    RefreshActionStates();
}

void TTBA001Form::AppendFromSalesOrder()
{
    if (!DataModule()) return;
    TTBC003ImportDlg& dialog = KeepDialog(m_salesOrderPicker, *this);
    appendPicked(dialog, [this, &dialog] {
        dialog.setObjectName(QStringLiteral("ImportTBA001FromTBB001Dlg"));
        // Approved, active sales orders with what no purchase order took yet of their goods.
        dialog.MasterSQL = QStringLiteral(
            "SELECT M.*, COALESCE((SELECT SUM(L.MainNum) FROM TBB002 L WHERE L.BlKindNo = M.BlKindNo AND L.BlNo = M.BlNo), 0) - "
            "COALESCE((SELECT SUM(A.Num) FROM TBA002 A INNER JOIN TBA001 O ON O.BlKindNo = A.BlKindNo AND O.BlNo = A.BlNo WHERE "
            "O.ShiftToBlKindNo = 'TBB001' AND A.ShiftToBlNo = M.BlNo), 0) AS MAINSum FROM VBB001 M WHERE M.BlKindNo = 'TBB001' AND "
            "M.BlActStateNo = 'Active' AND M.BlProcStateNo = 'REA' AND M.DepotNo IS NULL");
        dialog.MasterFields = QStringLiteral("BlNo,OperationDt,DeptNm,EmpNm,CAUnitNm,ContractNo,Batch,RecManName");
        // Source and target fields are paired by position: the sales order's BlNo goes to
        // ShiftToBlNo and its BlKindNo to ShiftToBlKindNo. A field added to one list needs its
        // partner at the same place in the other. The kind written this way is what
        // LockSourceControls later acts on.
        dialog.MasterSourceFields = QStringLiteral("ComNo,BlNo,DeptNo,EmpNo,BlKindNo,Memo,Batch");
        dialog.MasterTargetFields = QStringLiteral("ComNo,ShiftToBlNo,DeptNo,EmpNo,ShiftToBlKindNo,Memo,Batch");
        // Each line with what is left of its product (never below 0) and the amounts of that.
        dialog.DetailSQL = QStringLiteral(
            "SELECT Q.*, Q.AddupNum * Q.Price AS TxSum, CASE WHEN COALESCE(Q.Taxrate, 0) <> 0 THEN Q.AddupNum * Q.Price / (1 + "
            "Q.Taxrate) ELSE Q.AddupNum * Q.Price END AS UnTxSum, CASE WHEN COALESCE(Q.Taxrate, 0) <> 0 THEN Q.AddupNum * Q.Price - "
            "Q.AddupNum * Q.Price / (1 + Q.Taxrate) ELSE 0 END AS Tax FROM (SELECT L.ID, L.BlKindNo, L.BlNo, L.RowNo, L.RowMark, "
            "L.PrdWithinNo, L.PrdNm, L.MainMeasUnitNo, L.MainMeasUnitName, L.AssistMeasUnitNo, L.AssistNum, L.Price, L.Taxrate, "
            "L.AddupTurnNum, L.AddupTurnTxSum, L.WholePrdNo, L.MainNum AS MainNum1, CASE WHEN L.MainNum - COALESCE(T.Num, 0) > 0 "
            "THEN L.MainNum - COALESCE(T.Num, 0) ELSE 0 END AS AddupNum FROM VBB002 L LEFT OUTER JOIN (SELECT A.ShiftToBlNo, "
            "A.PrdWithinNo, SUM(A.Num) AS Num FROM TBA002 A INNER JOIN TBA001 O ON O.BlKindNo = A.BlKindNo AND O.BlNo = A.BlNo "
            "WHERE O.ShiftToBlKindNo = 'TBB001' GROUP BY A.ShiftToBlNo, A.PrdWithinNo) T ON T.ShiftToBlNo = L.BlNo AND "
            "T.PrdWithinNo = L.PrdWithinNo WHERE L.BlKindNo = 'TBB001') Q");
        // AddupNum is the quantity still open. For a line of 10 with 4 already ordered it is 6. At
        // a price of 11.30 and a rate of 0.13, TxSum is 67.80, UnTxSum 67.80 / 1.13 = 60.00 and
        // Tax 7.80. With a null or zero rate the net amount equals TxSum and the tax is 0.
        dialog.DetailFields =
            QStringLiteral("RowNo,PrdNm,MainMeasUnitName,MainNum1,AddupNum,Price,TxSum,Taxrate,UnTxSum,Tax,AddupTurnNum,AddupTurnTxSum");
        // Again paired by position with the targets below. AddupNum, the open quantity, goes to
        // Num, so the order takes what is left and not the full MainNum1. RowMark, BlNo and
        // BlKindNo go to the ShiftTo fields, which tie the new line to its sales order line.
        dialog.DetailSourceFields =
            QStringLiteral("PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,AddupNum,AssistNum,Price,TxSum,Taxrate,UnTxSum,Tax,RowMark,BlNo,BlKindNo");
        dialog.DetailTargetFields = QStringLiteral(
            "PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Price,TxSum,Taxrate,UnTxSum,Tax,ShiftToBlRowMark,ShiftToBlNo,ShiftToBlKindNo");
        dialog.LinkFields = QStringLiteral("BlNo");
        dialog.MasterKeyField = QStringLiteral("BlNo");
        dialog.MasterLabelTable = QStringLiteral("VBA001");
        dialog.DetailLabelTable = QStringLiteral("VBA002");
        dialog.ConditionFields = QStringLiteral("BlNo,OperationDt,ComNo,DeptNo,EmpNo,CAUnitNo,ContractNo");
        dialog.ResultPageControl->setTabText(0, GetPhrase(5519));
        dialog.GridPageControl->setTabText(0, GetPhrase(5520));
        dialog.TargetMaster = &datasetMaster;
        dialog.TargetDetail = &datasetDetail;
        dialog.SetRule(GetRule());
        dialog.PrepareImport();
        dialog.SetSourceBlKindNo(QStringLiteral("TBB001"));
    });
    // The rule holds the order to the sales order as the dialog chose.
    if (GetFormState() == FormStates::Append && m_rule && m_salesOrderPicker &&
        datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() == u"TBB001")
        m_rule->SetSalesOrderControl(m_salesOrderPicker->ControlQuantity);
}

void TTBA001Form::AppendFromRequisitions()
{
    if (!DataModule()) return;
    TTBA013ImportDialog& dialog = KeepDialog(m_requisitionPicker, *this);
    appendPicked(dialog, [this, &dialog] {
        // TBA019DataSet is the set that CreateRule gives the rule as requisition links and that
        // InitNewRecord opens empty, so dialog and rule work on the same link rows.
        dialog.SetTarget(TTBA013ImportDialog::ForOrder, datasetMaster, datasetDetail, TBA019DataSet, GetRule());
        dialog.PrepareImport();
    });
}

void TTBA001Form::SetOrderStates()
{
    const QStringList orders = ChosenOrders();
    if (orders.isEmpty()) {
        MessageBox(this, QStringLiteral("请选择记录！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The dialog is made once and kept, but its states are loaded on every call, so a change to
    // the list of states shows the next time it opens.
    if (!m_stateDialog) m_stateDialog = new TOrderStateDialog(DataModule()->DBConn, this);
    m_stateDialog->LoadStates();
    // If runOrderStateDialog is set, it stands in for ShowModal and its result is treated as the
    // user's answer. The price dialogs below have the same kind of hook.
    const int answer = runOrderStateDialog ? runOrderStateDialog(*m_stateDialog) : m_stateDialog->ShowModal();
    if (answer != mrOk) return;
    try {
        // The server sets every order or none, numbering new rows after its own highest.
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("SetOrderStates;1"),
                             {{QStringLiteral("@BlNos"), orders.join(u',')},
                              {QStringLiteral("@OrderStateNo"), m_stateDialog->ChosenState()},
                              {QStringLiteral("@OrderStateDt"), Variant(DateTime::fromQDate(m_stateDialog->ChosenDate()))}});
    } catch (const std::exception& e) {
        // The procedure's own message is shown with the failure, and the refresh below is skipped.
        MessageBox(this, QStringLiteral("采购订单状态设置失败！\n") + QString::fromUtf8(e.what()), QStringLiteral("错误"),
                   MB_OK | MB_ICONERROR);
        return;
    }
    MessageBox(this, QStringLiteral("采购订单状态设置成功！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    // The states of the listed order are read again, since it may be among the orders just
    // changed.
    DoRefreshTimer();
}

// Opens the dialog that approves the listed order's price, or takes the approval back.
// RefreshActionStates enables the actions from the state in the list, which may be out of date, so
// the conditions are tested here once more before the dialog opens.
void TTBA001Form::LimitPrice(bool approve)
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString billNo = datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    // The state as the server holds it now, not as the list read it.
    auto read = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT BlProcStateNo FROM TBA001 WHERE BlKindNo = 'TBA001' AND BlNo = :BlNo"),
                                {{QStringLiteral("BlNo"), billNo}});
    // An order no longer in the table gives an empty state. That is neither MAK, STA nor REA, so
    // both tests below turn it away.
    const QString state = read->IsEmpty() ? QString() : read->Fields(0).AsString().trimmed();
    if (approve && state != u"MAK") {
        MessageBox(this, QStringLiteral("单据过程状态不是待提交，无法进行限价审批！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Taking back is possible from STA, and from REA only when the settings of this bill kind have
    // `check` off. An order in REA with `check` on is refused, and so is one still in MAK.
    if (!approve && state != u"STA" && !(state == u"REA" && !ReadBillKindMarks(Kind, &DataModule()->DBConn).check)) {
        MessageBox(this, QStringLiteral("不符合条件，无法进行取消限价审批！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!m_priceDialog) m_priceDialog = new TTBC001PriceForm(DataModule()->DBConn, this);
    m_priceDialog->setWindowTitle(approve ? QStringLiteral("限价审批") : QStringLiteral("取消限价审批"));
    m_priceDialog->SetBill(Kind, billNo, approve);
    const int answer = runPriceDialog ? runPriceDialog(*m_priceDialog) : m_priceDialog->ShowModal();
    // Only after a confirmed dialog are the order's rows in the list read again, so its new state
    // also reaches the buttons and actions.
    if (answer == mrOk) RefreshResultRows(billNo, QStringLiteral("BlNo"));
}

void TTBA001Form::ViewPrice()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    if (!m_priceView) m_priceView = new TTBC001ViewPriceFrm(DataModule()->DBConn, this);
    m_priceView->SetBill(Kind, datasetResult.FieldByName(QStringLiteral("BlNo")).AsString());
    if (runPriceView) runPriceView(*m_priceView);
    else m_priceView->ShowModal();
}

void TTBA001Form::RefreshActionStates()
{
    // The base sets the actions first and the order's own conditions follow, so what is decided
    // here has the last word.
    TvqQueryInputForm::RefreshActionStates();
    const bool listed = datasetResult.Active() && !datasetResult.IsEmpty();
    const QString state = listed ? datasetResult.FieldByName(QStringLiteral("BlProcStateNo")).AsString().trimmed() : QString();
    // The price limit is there only with the recent price (function 7).
    for (const char* name : {"ActLimitPrice", "ActUnLimitPrice", "ActViewPrice"})
        if (TAction* a = Action(QString::fromLatin1(name)); a && !m_recentPriceOn) a->setVisible(false);
    if (TAction* a = Action(QStringLiteral("ActLimitPrice"))) a->setEnabled(state == u"MAK");
    // This is a coarse test by the listed state. Whether an order in REA may really lose its
    // approval also depends on the bill kind settings, which LimitPrice reads when the action
    // runs.
    if (TAction* a = Action(QStringLiteral("ActUnLimitPrice"))) a->setEnabled(state == u"STA" || state == u"REA");
    refreshPriceButton();
    for (const char* name : {"ActViewPrice", "ActOrderState"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(listed);
}

// Decides caption, direction and availability of the button together. MAK offers approval. An
// approved order in STA offers the cancel. An approved order in REA offers it only if `check` is
// off for this kind and the reference test allows it. In other cases the button shows the approval
// caption and stays disabled.
void TTBA001Form::refreshPriceButton()
{
    if (!m_priceButton) return;
    m_priceButton->setVisible(m_recentPriceOn);
    bool approves = true, enabled = false;
    const bool listed = DataModule() && datasetResult.Active() && !datasetResult.IsEmpty();
    const QString state = listed ? datasetResult.FieldByName(QStringLiteral("BlProcStateNo")).AsString().trimmed() : QString();
    if (state == u"MAK") {
        enabled = true;
    } else if (listed) {
        TADOConnection& conn = DataModule()->DBConn;
        const QString billNo = datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        // The latest record decides: a cancel since the approval leaves nothing to cancel.
        auto latest = bills::openRows(conn,
                                      QStringLiteral("SELECT TiptopPrcExamineState FROM TBA020 WHERE BlKindNo = 'TBA001' AND BlNo = :BlNo "
                                                     "ORDER BY ID DESC"),
                                      {{QStringLiteral("BlNo"), billNo}});
        // Only the first row is looked at, and the query sorts by ID downwards, so this is the
        // newest record. An order without any record counts as not approved.
        const bool approved = !latest->IsEmpty() && latest->Fields(0).AsBoolean();
        if (approved && state == u"STA") {
            approves = false;
            enabled = true;
        } else if (approved && state == u"REA" && !ReadBillKindMarks(Kind, &conn).check) {
            QString message;
            // A true result means the order counts as referenced: the button keeps the approval
            // caption and is disabled. A false result turns it to the cancel and enables it. The
            // message text is not shown, since this is only a refresh.
            approves = checks::CheckBillReferenced(Kind, billNo, message, &conn);
            enabled = !approves;
        }
    }
    m_priceButtonApproves = approves;
    m_priceButton->setText(approves ? QStringLiteral("限价审批") : QStringLiteral("取消限价审批"));
    m_priceButton->setEnabled(enabled);
}

// The connections dropped here hold lambdas that use this form and its datasets. Members are
// destroyed after this body in reverse order of declaration, so releasing the connections first
// keeps a handler from running on a form that is half gone.
TTBA001Form::~TTBA001Form()
{
    m_lineDelete.reset();
    m_linePosted = {};
    m_lineDeleted = {};
    m_masterLinks.clear();
    m_rebateLinks.clear();
    m_rebateRowLinks.clear();
    m_lineLinks.clear();
    m_stateLinks.clear();
    m_calc.reset();
}

std::unique_ptr<TRule> TTBA001Form::CreateRule()
{
    auto rule = std::make_unique<TTBA001InputRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail,
                                                   &datasetResult);
    rule->SetStateRows(&ADOTBA008);
    rule->SetPaymentTerms(&TBC008Dt);
    rule->SetRebateRows(&TBA021DataSet);
    rule->SetRequisitionLinks(&TBA019DataSet);
    // The caller gets ownership of the rule and m_rule is a plain pointer to the same object. It
    // may be used only as long as the owner keeps the rule, and it is set anew each time a rule is
    // created.
    m_rule = rule.get();
    // Read once per rule and then used in many places: the RecentPrice field, the price of a new
    // line, the price test before saving, and the visibility of the price actions and button.
    m_recentPriceOn = IsFunctionInUse(QStringLiteral("7"), &DataModule()->DBConn);
    // Payment terms where their object is in use, built from the pay types with function 134.
    m_payments->SetShown(IsObjectEnabled(QStringLiteral("3006")));
    m_payments->Building = IsFunctionInUse(QStringLiteral("134"), &DataModule()->DBConn);
    // The rebate pages only where rebates are kept.
    m_rebatesShown = RebateKindsExist(DataModule()->DBConn) && IsRebateFunctionOn();
    // "采购实施" where object 1517 is in use.
    const bool statesShown = IsObjectEnabled(QStringLiteral("1517"));
    // The four names are looked up in both tab widgets, though a page sits in only one. A page not
    // found there gives null, and the indexOf test passes over a child that is not itself a tab,
    // so each name acts once.
    for (QTabWidget* pages : {PgCtlDetail(), PageControl1()})
        for (const auto& [name, shown] : {std::pair{"TabSheetRtn", m_rebatesShown}, {"TabSheetRtnView", m_rebatesShown},
                                          {"TabSheetOrderState", statesShown}, {"TabSheetOrderStateView", statesShown}})
            if (QWidget* page = pages->findChild<QWidget*>(QString::fromLatin1(name)); page && pages->indexOf(page) >= 0)
                pages->setTabVisible(pages->indexOf(page), shown);
    return rule;
}

// ---------------------------------------------------------------- new orders

void TTBA001Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    // The server clock is read once and serves both dates. OperationDt gets the day alone, while
    // BlDt keeps the time of day as well.
    const DateTime now = GetServerDateTime(conn);
    const QDateTime at = now.toQDateTime();
    datasetMaster.FieldByName(QStringLiteral("OperationDt")).SetValue(Variant(DateTime::fromQDate(at.date())));
    datasetMaster.FieldByName(QStringLiteral("BlDt")).SetValue(Variant(now));
    if (DataModule() && !DataModule()->LoginInfo.HandlerNo.isEmpty())
        datasetMaster.FieldByName(QStringLiteral("RecManNo")).SetValue(DataModule()->LoginInfo.HandlerNo);
    // A new order starts in STA. CheckBeforePost moves it to MAK if a price is above the latest
    // one.
    datasetMaster.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(QStringLiteral("STA"));
    datasetMaster.FieldByName(QStringLiteral("BlActStateNo")).SetValue(QStringLiteral("Active"));
    datasetMaster.FieldByName(QStringLiteral("StrideComOrderMark")).SetValue(Variant(0));
    datasetMaster.FieldByName(QStringLiteral("BlKindNo")).SetValue(Kind);
    // The first operation type is only a default. One already in the field, for instance from the
    // base's own initialisation, is kept.
    if (conn && datasetMaster.FieldByName(QStringLiteral("OperationTypeNo")).IsNull())
        datasetMaster.FieldByName(QStringLiteral("OperationTypeNo")).SetValue(FirstOperationType(*conn, Kind));
    // The latest prices are read again for every new order, because recentPrice otherwise goes on
    // answering from the rows it opened before.
    openRecentPrices();
    newStateRows();
    openPaymentTerms(QString());
    openRebateRows(QString());
    // From here the rate is 0 until a change of ComNo runs companyChanged, which reads the rate of
    // the company. A rate from the order entered before is thus not carried over.
    m_companyTaxRate = 0.0;
    if (conn) {
        TBA019DataSet.Close();
        TBA019DataSet.SetConnection(conn);
        // The condition 1 = 0 returns the columns without any row, which gives an open, empty set
        // to which links can be appended.
        TBA019DataSet.SetCommandText(QStringLiteral("SELECT * FROM TBA019 WHERE 1 = 0"));
        TBA019DataSet.Open();
    }
}

void TTBA001Form::SetTransferControl(bool on)
{
    if (m_rule) m_rule->SetSalesOrderControl(on);
}

void TTBA001Form::newStateRows()
{
    // One row per state in use, in its order; the first reached today.
    openStateRows(QString());
    if (!DataModule()) return;
    auto states = bills::openRows(DataModule()->DBConn,
                                  QStringLiteral("SELECT OrderStateNo FROM TAF110 WHERE StopUseState = 1 ORDER BY OrderNo"));
    const Variant billNo = datasetMaster.FieldByName(QStringLiteral("BlNo")).Value();
    const QDate today = GetServerDateTime(&DataModule()->DBConn).toQDateTime().date();
    // Every Post below raises AfterPost, and with it markCurrentState. The flag makes that return
    // at once, so the marks stay as set in this loop.
    const QScopedValueRollback<bool> creating(m_markingStates, true);
    bool first = true;
    // With three states in use, the first row gets mark 1 and today's date, while the second and
    // third get mark 0 and no date. Row numbers and marks are not written here; the helpers
    // attached by openStateRows are there for them.
    for (states->First(); !states->Eof(); states->Next()) {
        ADOTBA008.Append();
        ADOTBA008.FieldByName(QStringLiteral("BlNo")).SetValue(billNo);
        ADOTBA008.FieldByName(QStringLiteral("OrderStateNo")).SetValue(states->Fields(0).Value());
        ADOTBA008.FieldByName(QStringLiteral("NowStateMark")).SetValue(Variant(first ? 1 : 0));
        if (first) ADOTBA008.FieldByName(QStringLiteral("OrderStateDt")).SetValue(Variant(DateTime::fromQDate(today)));
        ADOTBA008.Post();
        first = false;
    }
    ADOTBA008.First();
}

// ---------------------------------------------------------------- loading

void TTBA001Form::openStateRows(const QString& billNo)
{
    // Old connections go before the reopening. New ones are added at the end, so any left over
    // would run markCurrentState twice for one change.
    m_stateLinks.clear();
    ADOTBA008.Close();
    if (!DataModule()) return;
    ADOTBA008.SetConnection(&DataModule()->DBConn);
    ADOTBA008.SetCommandText(QStringLiteral("SELECT * FROM TBA008 WHERE BlNo = :BlNo ORDER BY RowNo"));
    ADOTBA008.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(billNo.isEmpty() ? Variant(QString()) : Variant(billNo));
    ADOTBA008.Open();
    KeepLoadedKeys(ADOTBA008);
    labelFields(ADOTBA008);
    // The helpers work on the dataset just opened, so those of the previous opening are released
    // before new ones are attached.
    m_stateHelpers.clear();
    m_stateHelpers.push_back(std::make_unique<TDatasetRowNum>(&ADOTBA008, QStringLiteral("RowNo")));
    m_stateHelpers.push_back(std::make_unique<TDatasetRowMark>(&ADOTBA008, QStringLiteral("RowMark"), QString()));
    // A row changed or gone may change which state is current.
    for (Event<TDataSet&>* event : {&ADOTBA008.AfterPost, &ADOTBA008.AfterDelete})
        m_stateLinks.push_back(event->connect([this](TDataSet&) { markCurrentState(); }));
}

// Opens rows that belong to an order and gives them numbering and row marks. If they cannot be
// opened the helpers are left alone, and the false result tells the caller to skip whatever needs
// the fields. `extraColumns` is added to the selected columns, which openRebateRows uses.
bool TTBA001Form::openOrderRows(TADODataSet& rows, const QString& table, const QString& billNo,
                                std::vector<std::unique_ptr<TDatasetX>>& helpers, const QString& extraColumns)
{
    if (!OpenBillRows(*this, rows, table, Kind, billNo, extraColumns)) return false;
    helpers.clear();
    helpers.push_back(std::make_unique<TDatasetRowNum>(&rows, QStringLiteral("RowNo")));
    helpers.push_back(std::make_unique<TDatasetRowMark>(&rows, QStringLiteral("RowMark"), QString()));
    return true;
}

void TTBA001Form::openPaymentTerms(const QString& billNo)
{
    if (!openOrderRows(TBC008Dt, QStringLiteral("TCB008"), billNo, m_paymentHelpers)) return;
    // The share is typed and shown as a percentage; the rule stores the fraction.
    ShowSharesAsPercent(TBC008Dt);
}

void TTBA001Form::markCurrentState()
{
    if (m_markingStates) return;
    // The current state is the last row, in row order, that has a date and a state.
    TDataSet rows;
    // The clone has its own cursor, so walking and editing it does not move the row the user
    // stands on in the grid.
    rows.Clone(ADOTBA008);
    QString current;
    for (rows.First(); !rows.Eof(); rows.Next())
        if (!rows.FieldByName(QStringLiteral("OrderStateDt")).IsNull() && !blank(rows.FieldByName(QStringLiteral("OrderStateNo"))))
            current = rows.FieldByName(QStringLiteral("OrderStateNo")).AsString();
    // While no row has both a date and a state there is nothing to call current, and the marks
    // stay as they are.
    if (current.isEmpty()) return;
    const QScopedValueRollback<bool> marking(m_markingStates, true);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        TField& mark = rows.FieldByName(QStringLiteral("NowStateMark"));
        // With states A, B and C, of which A and B are dated, B gets 1 and the others 0. The
        // comparison is by state code and not by row.
        const int now = rows.FieldByName(QStringLiteral("OrderStateNo")).AsString() == current ? 1 : 0;
        // Rows that already hold the right mark are passed over, so they are not turned into
        // changed rows for the next save.
        if (!mark.IsNull() && mark.AsInteger() == now) continue;
        rows.Edit();
        mark.SetValue(Variant(now));
        rows.Post();
    }
}

// Drops rows without date and without state before a save. A row with a state but no date stays,
// since it stands for a state not reached yet.
void TTBA001Form::removeEmptyStateRows()
{
    if (!ADOTBA008.Active()) return;
    if (ADOTBA008.State() == dsEdit || ADOTBA008.State() == dsInsert) ADOTBA008.Post();
    // Delete puts the cursor on the following row, so Next is called only for rows that are kept.
    // Moving on after a delete as well would skip a row unchecked.
    for (ADOTBA008.First(); !ADOTBA008.Eof();) {
        if (ADOTBA008.FieldByName(QStringLiteral("OrderStateDt")).IsNull() && blank(ADOTBA008.FieldByName(QStringLiteral("OrderStateNo"))))
            ADOTBA008.Delete();
        else
            ADOTBA008.Next();
    }
    ADOTBA008.First();
}

void TTBA001Form::LoadCurrentBill()
{
    TvqQueryInputForm::LoadCurrentBill();
    const QString billNo =
        datasetMaster.Active() && !datasetMaster.IsEmpty() ? datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString() : QString();
    // The order number comes from the master that the base has just loaded, and it is empty when
    // there is none. The rebates have to be open before RefreshTotals, which takes them off the
    // totals.
    openStateRows(billNo);
    openPaymentTerms(billNo);
    openRebateRows(billNo);
    RefreshTotals();
}

void TTBA001Form::OpenEmptyDetail()
{
    TvqQueryInputForm::OpenEmptyDetail();
    RefreshTotals();
}

// SetOrderStates and EditOrderStates also call this directly, to read the rows of the listed order
// again at once.
void TTBA001Form::DoRefreshTimer() { ShowListedOrderRows(); }

void TTBA001Form::ShowListedOrderRows()
{
    // The states of the listed order, below the list.
    ADOVBA008.Close();
    const bool listed = datasetResult.Active() && !datasetResult.IsEmpty();
    // This is called even when no order is listed, with an empty number and supplier, and
    // therefore stands before the return below. The page then does not go on with the order shown
    // before.
    m_payments->ShowListed(listed ? datasetResult.FieldByName(QStringLiteral("BlNo")).AsString() : QString(),
                           listed ? datasetResult.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed() : QString());
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    ADOVBA008.SetConnection(&DataModule()->DBConn);
    ADOVBA008.SetCommandText(QStringLiteral("SELECT * FROM VBA008 WHERE BlNo = :BlNo ORDER BY RowNo"));
    ADOVBA008.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(datasetResult.FieldByName(QStringLiteral("BlNo")).AsString());
    ADOVBA008.Open();
    labelFields(ADOVBA008);
    VBA021DataSet.Close();
    // Where rebates are not in use their pages are hidden, and the query is saved as well.
    if (!m_rebatesShown) return;
    VBA021DataSet.SetConnection(&DataModule()->DBConn);
    // Each row with its brand class's balance for the order's company and supplier.
    VBA021DataSet.SetCommandText(QStringLiteral(
        "SELECT V.*, (SELECT B.RtnSum FROM VBA006_Balance B INNER JOIN TBA001 M ON M.BlKindNo = V.BlKindNo AND M.BlNo = V.BlNo "
        "WHERE B.ComNo = M.ComNo AND B.CAUnitNo = M.CAUnitNo AND B.BrdClsNo = V.BrdClsNo) AS RtnSum FROM VBA021 V "
        "WHERE V.BlKindNo = :BlKindNo AND V.BlNo = :BlNo ORDER BY V.RowNo"));
    VBA021DataSet.Parameters().ParamByName(QStringLiteral("BlKindNo")).SetValue(Kind);
    VBA021DataSet.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(datasetResult.FieldByName(QStringLiteral("BlNo")).AsString());
    VBA021DataSet.Open();
    labelFields(VBA021DataSet);
    // Sums of the rows at the foot, shown only with rows.
    for (const char* money : {"TxSum", "UnTxSum", "Tax", "RtnSum"})
        if (TField* f = VBA021DataSet.FindField(QString::fromLatin1(money))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    TDBGridColumns& columns = m_rebateViewGrid->Columns();
    if (TColumn* rowNo = columns.FindColumnByField(QStringLiteral("RowNo"))) rowNo->SetFooter({fvtStaticText, QStringLiteral("合计"), {}});
    for (const char* summed : {"TxSum", "UnTxSum", "Tax"})
        if (TColumn* c = columns.FindColumnByField(QString::fromLatin1(summed))) c->SetFooter({fvtSum, {}, QStringLiteral("#,##0.00")});
    m_rebateViewGrid->SetFooterRowCount(VBA021DataSet.IsEmpty() ? 0 : 1);
}

void TTBA001Form::openRebateRows(const QString& billNo)
{
    // The field connections belong to the previous opening and the row connections would double
    // with those made below, so both lists are emptied first.
    m_rebateLinks.clear();
    m_rebateRowLinks.clear();
    // What each row held when read, and its brand class's balance as it stands with the row.
    if (!openOrderRows(TBA021DataSet, QStringLiteral("TBA021"), billNo, m_rebateHelpers,
                       QStringLiteral(", TxSum AS StoredTxSum, TxSum AS RtnSum")))
        return;
    labelFields(TBA021DataSet);
    for (const char* money : {"TxSum", "UnTxSum", "Tax", "RtnSum"})
        TBA021DataSet.FieldByName(QString::fromLatin1(money)).SetDisplayFormat(QStringLiteral("#,##0.00"));
    // The row's identity and owner are the order's; its number and the computed amounts are not typed.
    for (const char* hidden : {"StoredTxSum", "ID", "BlKindNo", "BlNo", "RowMark"}) {
        // These fields stay in the dataset because the save and the balance need them:
        // brandBalanceOf reads StoredTxSum, for example. They are only kept out of sight and out
        // of the user's reach.
        TBA021DataSet.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
        if (TColumn* c = m_rebateGrid->Columns().FindColumnByField(QString::fromLatin1(hidden))) c->SetReadOnly(true);
    }
    for (const char* computed : {"RowNo", "UnTxSum", "Tax", "RtnSum"})
        if (TColumn* c = m_rebateGrid->Columns().FindColumnByField(QString::fromLatin1(computed))) c->SetReadOnly(true);
    {
        TDataSet rows;
        // The select fills RtnSum with TxSum just to have the column, and here it gets the real
        // balance of each row's brand class. This happens before the change handlers are
        // connected, and through a clone, so neither handlers nor grid position are disturbed.
        rows.Clone(TBA021DataSet);
        for (rows.First(); !rows.Eof(); rows.Next())
            rows.SettleFieldValue(QStringLiteral("RtnSum"), Variant(brandBalanceOf(rows)));
    }
    // A brand class's rebate is taxed at the company's rate until told otherwise.
    m_rebateLinks.push_back(TBA021DataSet.FieldByName(QStringLiteral("BrdClsNo")).OnChange.connect([this](TField& brand) {
        // Setting Taxrate raises its own change handler, which settles net amount and tax. The
        // balance is settled in any case, also when the brand class was cleared, and is then zero.
        if (!brand.IsNull() && (TBA021DataSet.State() == dsEdit || TBA021DataSet.State() == dsInsert))
            TBA021DataSet.FieldByName(QStringLiteral("Taxrate")).SetValue(Variant(m_companyTaxRate));
        settleBrandBalance();
    }));
    for (const char* name : {"TxSum", "Taxrate"})
        m_rebateLinks.push_back(TBA021DataSet.FieldByName(QString::fromLatin1(name)).OnChange.connect([this](TField&) {
            rebateAmountsChanged();
        }));
    for (Event<TDataSet&>* event : {&TBA021DataSet.AfterPost, &TBA021DataSet.AfterDelete})
        m_rebateRowLinks.push_back(event->connect([this](TDataSet&) {
            RefreshTotals();
            refreshRebateBalance();
        }));
    refreshRebateBalance();
}

// The computed fields can be written only while the row is being edited or inserted, so a change
// arriving in another state is ignored. Writing RtnSum does not lead back here, because only TxSum
// and Taxrate are connected.
void TTBA001Form::rebateAmountsChanged()
{
    if (TBA021DataSet.State() != dsEdit && TBA021DataSet.State() != dsInsert) return;
    SettleNetAndTax(TBA021DataSet);
    settleBrandBalance();
}

// What the brand class has left, counted with this row. With a balance of 100 from the database,
// 30 in the row when read and 50 typed now, the result is 100 + 30 - 50 = 80. A new row holds no
// stored amount, so 50 typed gives 50. A row without a brand class gives zero.
Currency TTBA001Form::brandBalanceOf(TDataSet& row)
{
    const QString brand = row.FieldByName(QStringLiteral("BrdClsNo")).AsString().trimmed();
    if (!DataModule() || brand.isEmpty()) return {};
    const Currency balance = GetRebateBalance(DataModule()->DBConn, datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString(),
                                              datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString(), brand);
    // An order's rebates are not in the balance: the row's own amount is, as far as it differs from what it held.
    return balance + moneyOf(row.FieldByName(QStringLiteral("StoredTxSum"))) - moneyOf(row.FieldByName(QStringLiteral("TxSum")));
}

void TTBA001Form::settleBrandBalance()
{
    if (TBA021DataSet.State() != dsEdit && TBA021DataSet.State() != dsInsert) return;
    TBA021DataSet.FieldByName(QStringLiteral("RtnSum")).SetValue(Variant(brandBalanceOf(TBA021DataSet)));
}

void TTBA001Form::companyChanged()
{
    // The field also changes while an order is loaded or the form is only being looked at.
    // Rewriting the rebate rows then would alter data nobody is editing.
    if (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit) return;
    // The company's rate is every rebate row's.
    m_companyTaxRate = DataModule() ? GetCompanyTaxRate(DataModule()->DBConn, datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString())
                                    : 0.0;
    if (TBA021DataSet.Active()) {
        TDataSet rows;
        rows.Clone(TBA021DataSet);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            rows.Edit();
            rows.FieldByName(QStringLiteral("Taxrate")).SetValue(Variant(m_companyTaxRate));
            // Net amount and tax are settled explicitly, because the edit takes place on the
            // clone, while rebateAmountsChanged acts only when TBA021DataSet itself is being
            // edited.
            SettleNetAndTax(rows);
            rows.Post();
        }
    }
    refreshRebateBalance();
}

// What the supplier has left at this company over all brand classes. For a new order its own rows
// are taken off: 500 from the database with rows of 120 and 80 gives 300. In other states the
// figure is used as read. A master without rows is accepted only while one is being inserted.
Currency TTBA001Form::SupplierRebateBalance()
{
    if (!DataModule() || !datasetMaster.Active() || (datasetMaster.IsEmpty() && datasetMaster.State() != dsInsert)) return {};
    Currency balance = GetRebateBalance(DataModule()->DBConn, datasetMaster.FieldByName(QStringLiteral("ComNo")).AsString(),
                                        datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString());
    // A new order's rebates are not in the database yet.
    if (GetFormState() == FormStates::Append && TBA021DataSet.Active()) {
        TDataSet rows;
        rows.Clone(TBA021DataSet);
        for (rows.First(); !rows.Eof(); rows.Next()) balance -= moneyOf(rows.FieldByName(QStringLiteral("TxSum")));
    }
    return balance;
}

void TTBA001Form::refreshRebateBalance()
{
    // The English locale is fixed, so 1234.5 appears as 1,234.50 whatever the language of the
    // machine, in line with the money format of the grids.
    if (m_rebateBalance) m_rebateBalance->setText(QLocale(QLocale::English).toString(SupplierRebateBalance().toDouble(), 'f', 2));
}

// Runs for every dataset the base opens, so captions and formats are applied to any of them, and
// the handlers are connected according to which one it is. Field connections have to be made anew
// at each opening, with the old ones cleared first.
void TTBA001Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    labelFields(dataSet);
    for (const char* money : {"Price", "RecentPrice", "TxSum", "UnTxSum", "Tax"})
        if (TField* f = dataSet.FindField(QString::fromLatin1(money))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    if (&dataSet == &datasetMaster) {
        // Another company or supplier has another rebate balance.
        m_masterLinks.clear();
        m_masterLinks.push_back(datasetMaster.FieldByName(QStringLiteral("ComNo")).OnChange.connect([this](TField&) { companyChanged(); }));
        m_masterLinks.push_back(ClearStaffOnDepartmentChange(*this, datasetMaster, QStringLiteral("DeptNo"), QStringLiteral("EmpNo")));
        m_masterLinks.push_back(datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).OnChange.connect([this](TField&) {
            refreshRebateBalance();
            m_payments->SupplierChanged();
        }));
        // A new business day moves the terms of the supplier's pay type with it, when the user agrees.
        m_masterLinks.push_back(datasetMaster.FieldByName(QStringLiteral("OperationDt")).OnChange.connect([this](TField& day) {
            // Terms are rebuilt only while an order is being entered or changed, and only with a
            // day and a supplier, since they are reckoned from the supplier's pay type and that
            // day.
            if (m_payments->Building && (GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit) && !day.IsNull() &&
                !datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed().isEmpty())
                m_payments->Build(true);
        }));
    }
    if (&dataSet != &datasetDetail) return;
    // Connections, amount calculator and helpers of the previous opening are released before new
    // ones are attached; otherwise a product change would be handled twice.
    m_lineLinks.clear();
    m_calc.reset();
    m_lineHelpers.clear();
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QString()));
    // Unit, auxiliary unit and tax rate come with the product.
    m_lineHelpers.push_back(std::make_unique<TDataSetBringFieldsValue>(
        &datasetDetail, QStringLiteral("VAF068_3"), QStringLiteral("PrdWithinNo"), QStringLiteral("PrdWithinNo"),
        QStringLiteral("MainMeasUnitNo,AssistMeasUnitNo,Taxrate"), QStringLiteral("MainMeasUnitNo,AssistMeasUnitNo,Taxrate"),
        DataModule() ? &DataModule()->DBConn : nullptr));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).OnChange.connect([this](TField& f) {
        productChanged(f);
    }));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("Num")).OnChange.connect([this](TField& f) {
        quantityChanged(f);
    }));
    for (const char* name : {"TxSum", "Taxrate"})
        m_lineLinks.push_back(datasetDetail.FieldByName(QString::fromLatin1(name)).OnChange.connect([this](TField&) {
            amountsChanged();
        }));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("Price")).OnChange.connect([this](TField&) { fillLineDefaults(); }));
    // A line posted or deleted counts in the totals at once.
    m_linePosted = datasetDetail.AfterPost.connect([this](TDataSet&) { RefreshTotals(); });
    m_lineDeleted = datasetDetail.AfterDelete.connect([this](TDataSet&) { RefreshTotals(); });
    // Keeps the quantity the line had before editing, for quantityChanged to put back when the
    // typed one is refused.
    m_lineEditLink = datasetDetail.BeforeEdit.connect([this](TDataSet& ds) {
        m_oldNum = ds.FieldByName(QStringLiteral("Num")).Value();
    });
    // No handler above works out TxSum from Num and Price; the calculator on the grid is given
    // these fields. When TxSum changes, amountsChanged settles net amount and tax from it.
    if (DetailGrid()) m_calc = std::make_unique<TTxSumFieldCalc>(DetailGrid(), QStringLiteral("Num,Price,TxSum,PrdWithinNo"));
    if (TField* recent = datasetDetail.FindField(QStringLiteral("RecentPrice"))) recent->SetVisible(m_recentPriceOn);
}

// ---------------------------------------------------------------- lines

void TTBA001Form::openRecentPrices()
{
    // One query fetches the price of the newest line, by highest ID, for each product on an
    // approved order. Looking up further products then needs no trip to the server, but orders
    // approved in the meantime show only after the next call.
    m_recentPrices.Close();
    if (!DataModule()) return;
    m_recentPrices.SetConnection(&DataModule()->DBConn);
    m_recentPrices.SetCommandText(QStringLiteral(
        "SELECT L.PrdWithinNo, L.Price FROM TBA002 L WHERE L.ID IN (SELECT MAX(R.ID) FROM TBA002 R INNER JOIN TBA001 M "
        "ON M.BlNo = R.BlNo WHERE M.BlKindNo = 'TBA001' AND M.BlProcStateNo = 'REA' GROUP BY R.PrdWithinNo)"));
    m_recentPrices.Open();
}

// Returns zero when the product is on no approved order or the prices cannot be read. Callers take
// zero as "no recent price", so they neither use it as a price nor compare against it.
Currency TTBA001Form::recentPrice(const QString& product)
{
    if (!m_recentPrices.Active()) openRecentPrices();
    if (!m_recentPrices.Active() || !m_recentPrices.Locate(QStringLiteral("PrdWithinNo"), Variant(product))) return {};
    return moneyOf(m_recentPrices.FieldByName(QStringLiteral("Price")));
}

Currency TTBA001Form::SupplierPrice(const QString& supplier, const QString& product)
{
    return m_supplierPrices.Price(DataModule() ? &DataModule()->DBConn : nullptr, supplier, product);
}

// Fills a line from its product: first the quantity, then the recent price, and the price last.
// Setting the price raises its own handler, which fills whatever is still empty. While
// splitPlanLines is writing, the line keeps the values given to it.
void TTBA001Form::productChanged(TField& product)
{
    if (m_splitting || (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert)) return;
    const QString no = product.AsString().trimmed();
    if (no.isEmpty()) return;
    TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
    // An empty quantity becomes 1, and so does one that rounds to 0, such as 0.4. Other quantities
    // stay as typed.
    if (num.IsNull() || qRound(num.AsFloat()) == 0) num.SetValue(Variant(1));
    Currency price = SupplierPrice(datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed(), no);
    // A new order takes the latest purchase price; a changed one keeps the supplier's.
    const Currency recent = recentPrice(no);
    // With 12 from the supplier and 11.50 as the recent price, a new order gets 11.50 and a
    // changed one 12. Without function 7, or with no recent price, the supplier's price stands in
    // both cases.
    if (m_recentPriceOn && GetFormState() == FormStates::Append && recent != Currency()) price = recent;
    // Null is written instead of zero, so the column stays empty for a product that has no recent
    // price.
    if (TField* r = datasetDetail.FindField(QStringLiteral("RecentPrice")))
        r->SetValue(recent == Currency() ? Variant::null() : Variant(recent));
    datasetDetail.FieldByName(QStringLiteral("Price")).SetAsCurrency(price);
}

void TTBA001Form::quantityChanged(TField& num)
{
    const TField& carried = datasetDetail.FieldByName(QStringLiteral("AddupTurnNum"));
    // With 5 carried into later bills and 8 in the line, typing 3 puts the 8 back and tells the
    // user why. Typing exactly 5 is accepted. A line with nothing carried is not limited here.
    if (!num.IsNull() && !carried.IsNull() && num.AsFloat() < carried.AsFloat()) {
        num.SetValue(m_oldNum);
        MessageBox(this, QStringLiteral("该行已被引用，修改的数量必须大于等于已转数"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
    fillLineDefaults();
    RefreshTotals();
}

void TTBA001Form::fillLineDefaults()
{
    if (m_splitting || (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert)) return;
    if (datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed().isEmpty()) return;
    // A line of a product has a quantity, a price and an amount, if only 1, 0 and 0.
    for (const auto& [name, value] : {std::pair{"TxSum", 0}, std::pair{"Price", 0}, std::pair{"Num", 1}})
        if (TField& f = datasetDetail.FieldByName(QString::fromLatin1(name)); f.IsNull()) f.SetValue(Variant(value));
}

void TTBA001Form::AppendDetailUpdate(TAction* action)
{
    TvqQueryInputForm::AppendDetailUpdate(action);
    // An order of requisitions has their lines and no others.
    const TField* source = datasetMaster.Active() ? datasetMaster.FindField(QStringLiteral("ShiftToBlKindNo")) : nullptr;
    const QString kind = source ? source->AsString().trimmed() : QString();
    // The action is only ever switched off here. For other source kinds the base's decision
    // stands.
    if (kind == u"TBA010" || kind == u"TBA010_1") action->setEnabled(false);
}

// Defaults come first, so there is an amount to settle. For 100.00 at a rate of 0.13 the net
// amount is 88.50 and the tax the remaining 11.50, so the two always add up to the amount. During
// a split this is skipped, as each part brings its own amounts.
void TTBA001Form::amountsChanged()
{
    if (m_splitting || (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert)) return;
    fillLineDefaults();
    // Amount without tax and tax, each to the cent: the tax is what the rounded net amount leaves.
    SettleNetAndTax(datasetDetail);
    RefreshTotals();
}

void TTBA001Form::AfterSaveRan()
{
    TvqQueryInputForm::AfterSaveRan();
    // RefreshTotals does nothing while a save is running, so the figures are brought up to date
    // here.
    RefreshTotals();
}

QLabel* TTBA001Form::TotalLabel(int which) const { return m_totals ? m_totals->Label(which) : nullptr; }

// The rebates are added with the factor -1: lines of 1000.00 and rebates of 150.00 show 850.00.
// Calls that come before the totals bar exists are ignored.
void TTBA001Form::RefreshTotals()
{
    // The save merges and settles every line: the totals follow once, after it.
    if (!m_totals || SaveRunning()) return;
    TPurchaseTotals totals;
    totals.Add(datasetDetail);
    // The order's rebates come off its totals.
    totals.Add(TBA021DataSet, -1);
    m_totals->Show(totals);
}

bool TTBA001Form::FormEditBefore()
{
    // The split comes only after the base has agreed to the edit, so a refused edit leaves the
    // lines untouched. Only orders made from requisitions, kind TBA013, are split.
    if (!TvqQueryInputForm::FormEditBefore()) return false;
    if (datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() == u"TBA013") splitPlanLines();
    return true;
}

// Reads which plan lines the order took from and rewrites its lines so that each stands for one of
// them. The first part reuses the stored line; the rest become new lines after the existing ones.
void TTBA001Form::splitPlanLines()
{
    // An order keeps one line per product; it is edited with one line per plan
    // line it took from, amounts in proportion, and merged again on save.
    auto links = bills::openRows(DataModule()->DBConn,
                                 QStringLiteral("SELECT K.StockRowMark, K.PlanBN, K.PlanRowMark, K.StockNum, P.Num FROM TBA017 K LEFT OUTER JOIN "
                                                "TBA014 P ON P.BlNo = K.PlanBN AND P.RowMark = K.PlanRowMark WHERE K.StockBN = :BlNo "
                                                "ORDER BY K.StockRowMark, K.ID"),
                                 {{QStringLiteral("BlNo"), datasetMaster.FieldByName(QStringLiteral("BlNo")).AsString()}});
    if (links->IsEmpty()) return;
    struct Part {
        Variant plan, planRow;
        double num;
        Variant planned;
    };
    // The parts are grouped by StockRowMark, which equals the RowMark of the order line they
    // belong to, in the order of their link IDs.
    std::map<int, std::vector<Part>> byLine;
    for (links->First(); !links->Eof(); links->Next())
        byLine[links->Fields(0).AsInteger()].push_back(
            {links->Fields(1).Value(), links->Fields(2).Value(), links->Fields(3).AsFloat(), links->Fields(4).Value()});
    // RowNo and RowMark are left out on purpose: a new line must not repeat those of the line it
    // was split from, and the line helpers are there to supply its own.
    const QStringList copied{QStringLiteral("BlKindNo"), QStringLiteral("BlNo"), QStringLiteral("PrdWithinNo"),
                             QStringLiteral("MainMeasUnitNo"), QStringLiteral("AssistMeasUnitNo"), QStringLiteral("Price"),
                             QStringLiteral("Taxrate"), QStringLiteral("ShiftToBlKindNo"), QStringLiteral("Memo")};
    const QStringList scaled{QStringLiteral("TxSum"), QStringLiteral("UnTxSum"), QStringLiteral("Tax")};
    // New lines are collected here and appended after the loop. Appended inside it, they would be
    // visited by the same loop.
    std::vector<std::map<QString, Variant>> added;
    // The lines keep their prices and amounts as split, not as a product chosen anew would set them.
    const QScopedValueRollback<bool> splitting(m_splitting, true);
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        const auto parts = byLine.find(datasetDetail.FieldByName(QStringLiteral("RowMark")).AsInteger());
        const double stored = datasetDetail.FieldByName(QStringLiteral("Num")).AsFloat();
        // Lines without plan links stay whole. A line with quantity 0 does too, since the shares
        // below divide by that quantity.
        if (parts == byLine.end() || stored == 0) continue;
        std::map<QString, Variant> base;
        for (const QString& f : copied) base[f] = datasetDetail.FieldByName(f).Value();
        std::map<QString, double> sums;
        // The amounts are read before the first part overwrites the line, because every part's
        // share is reckoned from the full amount.
        for (const QString& f : scaled) sums[f] = datasetDetail.FieldByName(f).AsFloat();
        bool first = true;
        for (const Part& part : parts->second) {
            std::map<QString, Variant> values = base;
            values[QStringLiteral("Num")] = part.num;
            values[QStringLiteral("ShiftToBlNo")] = part.plan;
            values[QStringLiteral("ShiftToBlRowMark")] = part.planRow;
            values[QStringLiteral("PlanNum")] = part.planned;
            // Each amount is shared by quantity and rounded to the cent. A line of 10 for 100.00
            // with parts of 3 and 7 gives 30.00 and 70.00.
            for (const QString& f : scaled) values[f] = Variant(RoundCurrency2(Currency::fromDouble(sums[f] / stored * part.num)));
            if (!first) {
                added.push_back(std::move(values));
                continue;
            }
            first = false;
            datasetDetail.Edit();
            // The map hands over the fields in order of their names, not in the order a user would
            // type them. This works because m_splitting keeps productChanged and amountsChanged
            // from overwriting values already set.
            for (const auto& [f, v] : values) datasetDetail.FieldByName(f).SetValue(v);
            datasetDetail.Post();
        }
    }
    for (const auto& values : added) {
        datasetDetail.Append();
        for (const auto& [f, v] : values) datasetDetail.FieldByName(f).SetValue(v);
        datasetDetail.Post();
    }
    datasetDetail.First();
    RefreshTotals();
}

// ---------------------------------------------------------------- saving

bool TTBA001Form::CheckBeforePost()
{
    if (!TvqQueryInputForm::CheckBeforePost()) return false;
    removeEmptyStateRows();
    // A line still being typed is posted first, so that its values take part in the tests below.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    TDataSet lines;
    lines.Clone(datasetDetail);
    int at = 0;
    QStringList above;
    for (lines.First(); !lines.Eof(); lines.Next()) {
        ++at;
        const TField& num = lines.FieldByName(QStringLiteral("Num"));
        const TField& carried = lines.FieldByName(QStringLiteral("AddupTurnNum"));
        // quantityChanged refuses this while typing; the test here covers every line as it is
        // about to be saved. `at` counts from 1, so the message names the line as the user counts
        // it.
        if (!num.IsNull() && !carried.IsNull() && num.AsFloat() < carried.AsFloat()) {
            MessageBox(this, QStringLiteral("第%1行数量小于累计已转数量！").arg(at), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return false;
        }
        if (!m_recentPriceOn) continue;
        const Currency recent = recentPrice(lines.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed());
        // With a recent price of 10.00, a line at 10.50 is noted and one at 10.00 is not. A
        // product without a recent price gives zero and is never noted, so its first purchase
        // needs no approval.
        if (recent > Currency() && recent < moneyOf(lines.FieldByName(QStringLiteral("Price")))) above << QString::number(at);
    }
    // A changed order from a sales order is held to it only when the user wants that, each time.
    if (GetFormState() == FormStates::Edit && m_rule &&
        datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed() == u"TBB001")
        m_rule->SetSalesOrderControl(MessageBox(this, QStringLiteral("是否进行转入数量控制"), QStringLiteral("提示"),
                                                MB_YESNO | MB_ICONQUESTION) == IDYES);
    TField& state = datasetMaster.FieldByName(QStringLiteral("BlProcStateNo"));
    // Any noted line puts the order in MAK, the state LimitPrice requires for an approval. If no
    // line is noted, an order still in MAK goes back to STA, so correcting the prices is enough to
    // lift the need. Other states stay unchanged. The save goes on in each case.
    if (!above.isEmpty()) {
        MessageBox(this, QStringLiteral("以下商品价格高于最近进价，需要进行限价审批：\r\n第") + above.join(u',') + QStringLiteral("行商品。"),
                   QStringLiteral("提示"), MB_OK);
        editRow(datasetMaster);
        state.SetValue(QStringLiteral("MAK"));
    } else if (state.AsString().trimmed() == u"MAK") {
        editRow(datasetMaster);
        state.SetValue(QStringLiteral("STA"));
    }
    return true;
}

void TTBA001Form::EditOrderStates()
{
    // The listed order's states as they are now.
    DoRefreshTimer();
    if (!ADOVBA008.Active() || ADOVBA008.IsEmpty()) return;
    // The flag is up only while the edit action runs. SetFormState is reached from there and turns
    // it into m_statesOnly. It is lowered right after, so the next ordinary edit opens the whole
    // order.
    m_statesEditAsked = true;
    Action(QStringLiteral("actEdit"))->Execute();
    m_statesEditAsked = false;
    // If the edit was refused, the form never reached the Edit state with the flag up, and there
    // is no page to switch to.
    if (!m_statesOnly) return;
    if (QWidget* page = PgCtlDetail()->findChild<QWidget*>(QStringLiteral("TabSheetOrderState"))) PgCtlDetail()->setCurrentWidget(page);
}

void TTBA001Form::SetFormState(uint8_t state)
{
    // The base sets its controls first, and the limits below are laid over them. In the other
    // order the base could open again what is closed here.
    TvqQueryInputForm::SetFormState(state);
    if (m_lineDelete) m_lineDelete->Refresh();
    if (state == FormStates::Append) LockSourceControls();
    const bool entering = state == FormStates::Append || state == FormStates::Edit;
    if (m_stateGrid) m_stateGrid->SetReadOnly(!entering);
    // This is worked out at every change of state, so it falls back to false as soon as the form
    // leaves the edit of states.
    m_statesOnly = state == FormStates::Edit && m_statesEditAsked;
    // In an edit of states the rebates stay closed, while the state grid set above is writable.
    // The two grids differ only in that case.
    if (m_rebateGrid) m_rebateGrid->SetReadOnly(!entering || m_statesOnly);
    refreshRebateBalance();
    // Only the dates and memos of the order's states change: its master, lines and terms stay,
    // and so do which states it has and which is current.
    if (m_statesOnly) EnableControlsByList(QString());
    for (const char* field : {"OrderStateNo", "NowStateMark"})
        if (TColumn* c = m_stateGrid ? m_stateGrid->Columns().FindColumnByField(QString::fromLatin1(field)) : nullptr)
            c->SetReadOnly(m_statesOnly);
}

// Returning false hands the key to the grid itself without asking the base, whose filter would
// otherwise get it. Keys in the rebate grid go to GridKeyDown, and a key handled there goes no
// further. Everything else is left to the base.
bool TTBA001Form::eventFilter(QObject* watched, QEvent* event)
{
    // Lines filled from a source bill are walked as a plain grid: Enter and Down start no new line.
    if (event->type() == QEvent::KeyPress && DetailGrid() && (watched == DetailGrid() || watched == DetailGrid()->viewport()) &&
        GetFormState() == FormStates::Append && datasetMaster.Active() &&
        !datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString().trimmed().isEmpty())
        return false;
    if (m_rebateGrid && (watched == m_rebateGrid || watched == m_rebateGrid->viewport()) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the number pad carries KeypadModifier, so that is accepted beside no modifier.
        // Combinations with Shift, Ctrl or Alt are passed on. Moving on may have posted a row,
        // hence the refresh of balance and totals.
        if ((key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) && GridKeyDown(*m_rebateGrid, key->key())) {
            refreshRebateBalance();
            RefreshTotals();
            return true;
        }
    }
    return TvqQueryInputForm::eventFilter(watched, event);
}

// Works in layers, each overruling the one before: the common locks of an order with a source,
// what its kind leaves open, the limits of a referenced order, the price of sales orders, and last
// the edit of states. The order of these steps must be kept.
void TTBA001Form::LockSourceControls()
{
    const auto enable = [this](const char* field, bool on) {
        if (QWidget* control = MasterControl(QString::fromLatin1(field))) control->setEnabled(on);
    };
    const auto writable = [this](const char* field, bool on) {
        if (TColumn* column = DetailGrid() ? DetailGrid()->Columns().FindColumnByField(QString::fromLatin1(field)) : nullptr)
            column->SetReadOnly(!on);
    };
    const bool entering = GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit;
    // Outside Append and Edit the kind is not read, so `source` is empty and neither branch below
    // opens or closes anything.
    const TField* kind = entering && datasetMaster.Active() ? datasetMaster.FindField(QStringLiteral("ShiftToBlKindNo")) : nullptr;
    const QString source = kind ? kind->AsString().trimmed() : QString();
    if (!source.isEmpty()) {
        // What the source bill gave stays as it gave it ...
        for (const char* field : {"ComNo", "DeptNo", "EmpNo", "CAUnitNo", "ShiftToBlKindNo"}) enable(field, false);
        for (const char* field : {"PrdWithinNo", "Price", "TxSum", "Taxrate"}) writable(field, false);
        // ... but for what each kind of source leaves to the buyer.
        enable("EmpNo", true);
        // The kind picks what is opened again. From a sales order the department, supplier and
        // price are free, but project and contract are closed. From a requisition, TBA013, only
        // the quantity opens. For TBA010 and TBA010_1 the supplier, quantity and price do.
        if (source == u"TBB001") {
            enable("DeptNo", true);
            enable("CAUnitNo", true);
            enable("Batch", false);
            enable("ContractNo", false);
            writable("Price", true);
        } else if (source == u"TBA013") {
            writable("Num", true);
        } else if (source == u"TBA010" || source == u"TBA010_1") {
            enable("CAUnitNo", true);
            writable("Num", true);
            writable("Price", true);
        }
    } else if (entering) {
        // An order without a source is opened explicitly, because the same controls may still be
        // locked from an order shown before.
        for (const char* field : {"ComNo", "DeptNo", "EmpNo", "DepotNo", "OperationDt", "CAUnitNo", "Batch", "ContractNo", "OperationTypeNo"})
            enable(field, true);
        for (const char* field : {"PrdWithinNo", "Price", "TxSum", "Taxrate"}) writable(field, true);
    }
    if (GetFormState() == FormStates::Edit && IsEditLimited()) {
        // A bill made from the order keeps its parties and prices.
        for (const char* field : {"ComNo", "DeptNo", "EmpNo", "Batch", "CAUnitNo"}) enable(field, false);
        writable("Price", false);
    }
    // The sales order's price is the buyer's to agree.
    if (source == u"TBB001") writable("Price", true);
    // This stands last so that nothing opened above stays open when only the states are being
    // edited.
    if (m_statesOnly) EnableControlsByList(QString());
}

// ---------------------------------------------------------------- the list

QString TTBA001Form::GetDefaultQueryCondition() const
{
    // The orders of the server's month, by business date.
    return MonthToDateCondition(QStringLiteral("OperationDt"), DataModule() ? &DataModule()->DBConn : nullptr) +
           QStringLiteral(" AND BlKindNo = 'TBA001'");
}

TSqlCondition TTBA001Form::GetStartCondition() const { return m_panel->Condition(); }

void TTBA001Form::FillPrintTemplateDetail(print::TBillPrintTemplate& printTemplate)
{
    TvqQueryInputForm::FillPrintTemplateDetail(printTemplate);
    if (!m_stateViewGrid) return;
    const QPoint at = GetPrintDetailOrigin();
    // The rows are taken from the grid of the listed order, which reads the view VBA008, yet the
    // table is named TBA008 in the template. FKName is the column that ties its rows to the
    // printed order.
    print::TDataTableElement* states = printTemplate.AddGridTable(m_stateViewGrid, at.x(), at.y(), QStringLiteral("采购实施"));
    states->SetTableName(QStringLiteral("TBA008"));
    states->FKName = QStringLiteral("BLNO");
}

void TTBA001Form::FormShow()
{
    // The panel is prepared before the base shows the form, because GetStartCondition reads the
    // condition from it.
    m_panel->Show();
    TvqQueryInputForm::FormShow();
}

QLineEdit* TTBA001Form::QueryBlNo() const { return m_panel->Number(); }
QLineEdit* TTBA001Form::QueryMemo() const { return m_panel->Memo(); }
TDateEdit* TTBA001Form::QueryDateFrom() const { return m_panel->DateFrom(); }
TDateEdit* TTBA001Form::QueryDateTo() const { return m_panel->DateTo(); }
QComboBox* TTBA001Form::QueryReceiptState() const { return m_panel->State(); }

} // namespace orvia::modules::purchasing
