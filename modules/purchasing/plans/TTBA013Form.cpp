/*
 * Runs the purchase plan form: describes its tables and fields, builds the query panel and extra
 * actions, and keeps the plan lines consistent while they are edited. A new plan can start from
 * requisitions, stock or a supplier, all through appendPicked. DataSetOpened hooks the line
 * handlers anew each time the detail set opens; they fill price, reference price, stock and
 * amount, with m_lineWrites keeping them from answering their own writes. m_linesLocked, set for
 * plans made from requisitions or used by later bills, stops lines from being added or deleted
 * until SetFormState leaves Append and Edit.
 */
#include "modules/purchasing/plans/TTBA013Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/db/sql/SqlLiteral.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TTxSumFieldCalc.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/purchasing/common/TBillQueryPanel.h"
#include "modules/purchasing/plans/TTBA013InputRule.h"
#include "modules/purchasing/plans/TTBA013_KForm.h"
#include "modules/purchasing/plans/TPlanQuickFilter.h"
#include "modules/purchasing/picking/TTBA013ImportDialog.h"
#include "modules/purchasing/picking/TTBA013_DepotImportForm.h"
#include "modules/purchasing/picking/TTBA013_SplQueryForm.h"
#include "framework/data/checks/BillReferences.h"
#include "framework/data/checks/BillStateChecks.h"
#include "framework/forms/input/TControlCellEditor.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "platform/ui/grid/GridColumns.h"

#include <QFormLayout>
#include <QBoxLayout>
#include <QSignalBlocker>
#include <QLabel>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QLineEdit>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>

namespace orvia::modules::purchasing {

namespace {

const QString Kind = QStringLiteral("TBA013");

} // namespace

// The constructor calls this for the base class's argument, before the form itself exists, so it
// can use no state of the form.
TBillFormDescriptor TTBA013Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.Master = {QStringLiteral("TBA013"), QStringLiteral("SELECT * FROM TBA013"),
                QStringLiteral("BlKindNo,BlNo,OperationDt,ComNo,DeptNo,OperationEmpNo,RecManNo,RecDt,OperationTypeNo,Memo,"
                               "BlProcStateNo,BlActStateNo"),
                QStringLiteral("BlNo")};
    // Read through the view for the names; what orders took (AddupTurnNum) is never written here.
    d.Detail = {QStringLiteral("TBA014"), QStringLiteral("SELECT * FROM VBA014"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PrdWithinNo,MainMeasUnitNo,ConsultPrc,TiptopStock,MinStock,DepotStock,"
                               "ApplyStockNum,Num,Price,TxSum,SquareManTypeNo,SquareManNo,Memo"),
                QStringLiteral("RowNo")};
    // The list is read from a view of its own and names no fields to write.
    d.Result = {QStringLiteral("VBA013"), QStringLiteral("SELECT * FROM VBA013"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = {{QStringLiteral("BlNo"), QStringLiteral("计划单号"), true},
                     {QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("OperationDt"), QStringLiteral("计划日期")},
                     {QStringLiteral("OperationEmpNo"), QStringLiteral("计划人")},
                     {QStringLiteral("OperationTypeNo"), QStringLiteral("业务类型")},
                     {QStringLiteral("DeptNo"), QStringLiteral("计划部门")},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                     {QStringLiteral("RecDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},
                 {QStringLiteral("DeptNo"), QStringLiteral("TAF066_1")},
                 {QStringLiteral("OperationEmpNo"), QStringLiteral("TAF074_2_QUERY")},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("OperationTypeNo"), QStringLiteral("TAF080")},
                 {QStringLiteral("PrdWithinNo"), QStringLiteral("TAF068")},
                 {QStringLiteral("MainMeasUnitNo"), QStringLiteral("TAF184")},
                 {QStringLiteral("SquareManNo"), QStringLiteral("TBA013_quareManNo")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("PrdWithinNo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("商品")},
                       {QStringLiteral("MainMeasUnitNo"), 60, TCellEditorKind::Auto, true, false, QStringLiteral("单位")},
                       {QStringLiteral("Num"), 70, TCellEditorKind::Number, false, true, QStringLiteral("数量")},
                       {QStringLiteral("Price"), 80, TCellEditorKind::Number, false, false, QStringLiteral("单价")},
                       {QStringLiteral("TxSum"), 90, TCellEditorKind::Number, false, true, QStringLiteral("金额")},
                       {QStringLiteral("SquareManNo"), 140, TCellEditorKind::Auto, false, false, QStringLiteral("供应商")},
                       {QStringLiteral("ConsultPrc"), 80, TCellEditorKind::Auto, true, false, QStringLiteral("参考价")},
                       {QStringLiteral("TiptopStock"), 70, TCellEditorKind::Auto, true, false, QStringLiteral("最高库存")},
                       {QStringLiteral("MinStock"), 70, TCellEditorKind::Auto, true, false, QStringLiteral("最低库存")},
                       {QStringLiteral("DepotStock"), 70, TCellEditorKind::Auto, true, false, QStringLiteral("库存数量")},
                       {QStringLiteral("ApplyStockNum"), 70, TCellEditorKind::Auto, true, false, QStringLiteral("请购数量")},
                       {QStringLiteral("AddupTurnNum"), 80, TCellEditorKind::Auto, true, false, QStringLiteral("已采购数量")},
                       {QStringLiteral("Memo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("备注")}};
    d.MoneyFields = {QStringLiteral("Price"), QStringLiteral("TxSum"), QStringLiteral("ConsultPrc")};
    d.QuantityFields = {QStringLiteral("Num"), QStringLiteral("AddupTurnNum")};
    // The two lists differ in the lines: IMPORT leaves quantity, price and memo open, REFERRED
    // only the memo. AppendFromRequisitions looks up IMPORT by its code, so the code text and the
    // control names must stay in step with the form.
    d.RelationCodes = {{QStringLiteral("IMPORT"),
                        {QStringLiteral("edtDeptNo"), QStringLiteral("edtOperationEmpNo"), QStringLiteral("edtOperationDt"),
                         QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtMemo"), QStringLiteral("gridDetail.Num"),
                         QStringLiteral("gridDetail.Price"), QStringLiteral("gridDetail.Memo")}},
                       {QStringLiteral("REFERRED"),
                        {QStringLiteral("edtDeptNo"), QStringLiteral("edtOperationEmpNo"), QStringLiteral("edtOperationDt"),
                         QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtMemo"), QStringLiteral("gridDetail.Memo")}}};
    d.Rule = RuleOf<TTBA013InputRule>();
    d.PrintTemplate = Kind;
    return d;
}

// The order matters in places: m_panel must exist before the quick filter, which takes its state
// combo, and the supplier row must exist before the confirm action looks for its button.
TTBA013Form::TTBA013Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBA013Form"));
    setWindowTitle(QStringLiteral("采购计划"));
    // The planner is one of the staff of the planning department.
    OfferDepartmentStaff(MasterControl(QStringLiteral("OperationEmpNo")), *this, datasetMaster, QStringLiteral("DeptNo"));
    // The picked requisition lines are written by the plan's save, never on their own.
    TBA019DataSet.SetLockType(ltBatchOptimistic);
    TBillQueryPanelLayout layout;
    layout.kind = Kind;
    layout.numberCaption = QStringLiteral("计划单号:");
    layout.numberName = QStringLiteral("FQPlanBlNo");
    layout.dayCaption = QStringLiteral("计划日期:");
    layout.dayFromName = QStringLiteral("FQPlanDtFrom");
    layout.dayToName = QStringLiteral("FQPlanDtTo");
    layout.deptCaption = QStringLiteral("计划部门:");
    layout.staffCaption = QStringLiteral("计划人:");
    layout.staffName = QStringLiteral("FQPlanManNo");
    layout.typeCaption = QStringLiteral("业务类型:");
    layout.typeName = QStringLiteral("FQOperationTypeNo");
    layout.typeCode = QStringLiteral("TAF080");
    layout.stateCaption = QStringLiteral("采购状态:");
    layout.stateName = QStringLiteral("FQState");
    layout.listStateName = QStringLiteral("QState");
    layout.stateField = QStringLiteral("StockStateNo");
    layout.stateItems = {QStringLiteral("已采购"), QStringLiteral("未采购")};
    layout.memoLines = layout.productLines = QStringLiteral("TBA014");
    // layout is moved into the panel and must not be read after this.
    m_panel = new TBillQueryPanel(*this, *panQuery(), ResultGrid(), [this] { RefreshFilterState(); }, std::move(layout));
    // Hidden in the standard layout: a quick query of the list beside its states.
    if (auto* strip = findChild<QWidget*>(QStringLiteral("panListStates")))
        m_quickFilter = new TPlanQuickFilter(*this, *strip, *m_panel->ListState());
    // "供应商：" above the listed plans' lines: one of their suppliers, or all of them.
    if (QWidget* lines = GridDetail(); lines && lines->parentWidget()) {
        auto* supplierRow = new QHBoxLayout;
        supplierRow->addWidget(new QLabel(QStringLiteral("供应商："), lines->parentWidget()));
        m_lineSupplier = new TvqLookUpComboBox2(lines->parentWidget());
        m_lineSupplier->setObjectName(QStringLiteral("FSquareManNo"));
        m_lineSupplier->setDispatchCode(QStringLiteral("TAF071_3"));
        supplierRow->addWidget(m_lineSupplier);
        auto* confirm = new QPushButton(QStringLiteral("确认供货"), lines->parentWidget());
        confirm->setObjectName(QStringLiteral("btnPriceSure"));
        supplierRow->addWidget(confirm);
        connect(confirm, &QPushButton::clicked, this, [this] {
            // The action is looked up at the click because it is only added further down.
            if (TAction* a = ActionList()->findAction(QStringLiteral("ActionPriceSure"))) a->Execute();
        });
        supplierRow->addStretch();
        if (auto* box = qobject_cast<QBoxLayout*>(lines->parentWidget()->layout())) box->insertLayout(0, supplierRow);
        // A chosen supplier filters the lines already loaded; no new query is run.
        connect(m_lineSupplier, &TvqLookUpComboBox2::VQOnChange, this, [this] { showSupplierLines(); });
    }
    // Each time the listed plan's lines are opened, the supplier choice is rebuilt from them.
    dataSetResultDetail.AfterOpen.add([this](TDataSet&) { offerLineSuppliers(); });
    TAction* sure = ActionList()->addAction(QStringLiteral("ActionPriceSure"), QStringLiteral("确认价格"));
    sure->OnExecute = [this](TAction*) { ConfirmPrices(); };
    sure->OnUpdate = [this](TAction* a) { a->setEnabled(datasetResult.Active() && !datasetResult.IsEmpty()); };
    // The button has no state of its own; it follows the action, whose OnUpdate enables it only
    // while the list holds a plan. It is missing when the form has no detail grid.
    if (auto* confirm = findChild<QPushButton*>(QStringLiteral("btnPriceSure")))
        connect(sure, &QAction::changed, confirm, [confirm, sure] { confirm->setEnabled(sure->isEnabled()); });
    // Hidden in the standard layout: the suppliers of the lines that name none, and the purchase classes.
    TAction* reset = ActionList()->addAction(QStringLiteral("ActResetquareMan"), QStringLiteral("刷新供应商"));
    reset->OnExecute = [this](TAction*) { RefreshSuppliers(); };
    if (QWidget* lines = GridDetail(); lines && lines->parentWidget()) {
        auto* refresh = new QPushButton(QStringLiteral("刷新供应商"), lines->parentWidget());
        refresh->setObjectName(QStringLiteral("btnResetquareMan"));
        refresh->hide();
        connect(refresh, &QPushButton::clicked, this, [reset] { reset->Execute(); });
    }
    makePurchaseClassCombos();
    // The lines' delete follows the locks of the plan.
    m_lineDelete = std::make_unique<TLineDeleteGuard>(*this, [this] { return !m_linesLocked; });
    // Names and functions are paired by index, so both arrays must keep the same order and length.
    const std::pair<const char*, const char*> picks[] = {
        {"ActFromTBA013", "从请购单转入"}, {"ActFromDepotImport", "按库存量新增"}, {"ActFromSplImport", "按供应商新增"}};
    const std::function<void()> runs[] = {[this] { AppendFromRequisitions(); }, [this] { AppendFromStock(); },
                                          [this] { AppendFromSupplier(); }};
    for (int i = 0; i < 3; ++i) {
        TAction* pick = NewMenuActionList()->addAction(QString::fromLatin1(picks[i].first), QString::fromUtf8(picks[i].second));
        // The function is copied into the handler because runs ends with the constructor.
        pick->OnExecute = [run = runs[i]](TAction*) { run(); };
        if (QMenu* menu = NewMenu()) menu->addAction(pick);
    }
}

// Shared path of the three ways to start a plan from picked lines: prepare readies the dialog,
// take brings its result into the plan, and then the amounts are worked out for all of them alike.
void TTBA013Form::appendPicked(TvqDialog& dialog, const std::function<void()>& prepare, const std::function<void()>& take)
{
    if (!AppendThroughDialog(*this, dialog, prepare, runPickDialog)) {
        // A pick that was not completed must not leave the grid's key handling in requisition
        // mode.
        m_fromRequisitions = false;
        return;
    }
    take();
    // The amounts of the quantities the dialog wrote.
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        const TField& price = datasetDetail.FieldByName(QStringLiteral("Price"));
        // A line without a price keeps its amount untouched. With a price of 12.50 and Num 4 the
        // amount becomes 50.00.
        if (price.IsNull()) continue;
        datasetDetail.Edit();
        datasetDetail.FieldByName(QStringLiteral("TxSum"))
            .SetAsCurrency(price.AsCurrency() * Currency::fromDouble(datasetDetail.FieldByName(QStringLiteral("Num")).AsFloat()));
        datasetDetail.Post();
    }
    // Any filter on the lines is dropped only after the amounts are written, and the plan then
    // opens on its first line.
    datasetDetail.SetFiltered(false);
    datasetDetail.SetFilter(QString());
    datasetDetail.First();
    RefreshActionStates();
}

// The dialog gets the plan's own data sets, including TBA019DataSet for the requisition links, so
// unlike the other two ways nothing is copied from dialog rows here.
void TTBA013Form::AppendFromRequisitions()
{
    if (!DataModule()) return;
    TTBA013ImportDialog& dialog = KeepDialog(m_requisitionPicker, *this);
    const auto prepare = [this, &dialog] {
        dialog.SetTarget(TTBA013ImportDialog::ForPlan, datasetMaster, datasetDetail, TBA019DataSet, GetRule());
        dialog.PrepareImport();
        // Set here and not before appendPicked, because InitNewRecord clears both flags when a new
        // record is started.
        m_fromRequisitions = m_linesLocked = true;
    };
    appendPicked(dialog, prepare, [this] {
        // The lines are the requisitions': only the plan's own fields and the lines' quantity, price and memo stay open.
        for (const auto& [code, names] : Descriptor().RelationCodes)
            if (code == u"IMPORT") EnableControlsByList(names.join(u','));
    });
}

// Starts a plan from the rows of the stock dialog. Product and DifferenNum become the line's
// product and Num; the two field lists are paired by position, the plan's fields first.
void TTBA013Form::AppendFromStock()
{
    if (!DataModule()) return;
    TTBA013_DepotImportForm& dialog = KeepDialog(m_stockPicker, *this, DataModule()->DBConn);
    appendPicked(dialog, {}, [this, &dialog] {
        // Without a chosen company the plan keeps the one it already has.
        if (const QString company = dialog.ChosenCompany(); !company.isEmpty())
            datasetMaster.FieldByName(QStringLiteral("ComNo")).SetValue(company);
        AppendPickedLines(dialog.Rows, datasetDetail, QStringLiteral("PrdWithinNo,Num"), QStringLiteral("PrdWithinNo,DifferenNum"));
    });
}

// Like the stock way, but the supplier comes with each row: SplNo goes to SquareManNo and PlanNum
// to Num.
void TTBA013Form::AppendFromSupplier()
{
    if (!DataModule()) return;
    TTBA013_SplQueryForm& dialog = KeepDialog(m_supplierPicker, *this, DataModule()->DBConn);
    appendPicked(dialog, {}, [this, &dialog] {
        AppendPickedLines(dialog.Rows, datasetDetail, QStringLiteral("PrdWithinNo,SquareManNo,Num"),
                          QStringLiteral("PrdWithinNo,SplNo,PlanNum"));
    });
}

// Opens the price dialog for the chosen plans, unless the current one already has approval
// records; then only a message is shown.
void TTBA013Form::ConfirmPrices()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    QString records;
    if (checks::HasApprovalRecords(Kind, datasetResult.FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("BlNo"),
                           QStringLiteral("BlProcStateNo"), records, &DataModule()->DBConn)) {
        MessageBox(this, GetPhrase(8188), GetPhrase(7008) + QStringLiteral("(8188)"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Made once and kept as the form's child, so the plans must be loaded into it again on each
    // call.
    if (!m_priceDialog) m_priceDialog = new TTBA013_KForm(DataModule()->DBConn, this);
    m_priceDialog->LoadPlans(ChosenBillNumbers(*this));
    // runPriceDialog, when set, answers in place of the modal dialog; appendPicked passes on
    // runPickDialog for the pickers in the same way.
    const int answer = runPriceDialog ? runPriceDialog(*m_priceDialog) : m_priceDialog->ShowModal();
    // The bill is loaded again only after OK; any other answer leaves the form as it was.
    if (answer == mrOk) LoadCurrentBill();
}

// The handlers hold this form and are attached to its data sets, so they are let go first, while
// the members and the base are still whole.
TTBA013Form::~TTBA013Form()
{
    m_lineLinks.clear();
    m_lineScroll = {};
    m_deptChange = {};
    m_lineDelete.reset();
    m_calc.reset();
}

// Fills the defaults of a new plan after the base has done its part, and empties the set of
// requisition links.
void TTBA013Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    // The day comes from the server's clock and is cut to the date, so both fields hold no time of
    // day.
    const Variant today(DateTime::fromQDate(GetServerDateTime(conn).toQDateTime().date()));
    datasetMaster.FieldByName(QStringLiteral("OperationDt")).SetValue(today);
    datasetMaster.FieldByName(QStringLiteral("RecDt")).SetValue(today);
    FillOperatorBillDefaults(datasetMaster, Kind, DataModule() ? DataModule()->LoginInfo.HandlerNo : QString(), conn);
    // No requisition line is taken until the picking dialog adds one.
    m_fromRequisitions = m_linesLocked = false;
    TBA019DataSet.Close();
    if (conn) {
        TBA019DataSet.SetConnection(conn);
        // The condition is never true: the set opens with its columns and no rows, ready for the
        // picking dialog to append to. Without a connection it stays closed.
        TBA019DataSet.SetCommandText(QStringLiteral("SELECT * FROM TBA019 WHERE 1=0"));
        TBA019DataSet.Open();
    }
}

bool TTBA013Form::CheckBeforePost()
{
    if (!TvqQueryInputForm::CheckBeforePost()) return false;
    auto* rule = dynamic_cast<TTBA013InputRule*>(GetRule());
    // The rule keeps this pointer, so it is set at every post: a changed plan gets null and cannot
    // write links left from an earlier new one.
    if (rule) rule->SetPendingLinks(GetFormState() == FormStates::Append ? &TBA019DataSet : nullptr);
    return true;
}

// Called for each data set as it opens; the part after the detail check rebuilds all helpers and
// handlers bound to the lines.
void TTBA013Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    for (const char* money : {"Price", "TxSum", "ConsultPrc"})
        if (TField* f = dataSet.FindField(QString::fromLatin1(money))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    if (&dataSet == &datasetMaster)
        m_deptChange = ClearStaffOnDepartmentChange(*this, datasetMaster, QStringLiteral("DeptNo"), QStringLiteral("OperationEmpNo"));
    if (&dataSet != &datasetDetail) return;
    // The old handlers are dropped before new ones are connected; otherwise each reopening would
    // make a change run its handler once more.
    m_lineLinks.clear();
    m_calc.reset();
    m_lineHelpers.clear();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QString()));
    m_lineHelpers.push_back(std::make_unique<TDataSetBringFieldsValue>(
        &datasetDetail, QStringLiteral("TAF068"), QStringLiteral("PrdWithinNo"), QStringLiteral("PrdWithinNo"),
        QStringLiteral("MainMeasUnitNo,MinStock,TiptopStock"), QStringLiteral("MainMeasUnitNo,MinStock,TiptopStock"), conn));
    // The three handlers live in m_lineLinks and are tied to the field objects of this opening,
    // which is why they are connected here and not in the constructor.
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).OnChange.connect([this](TField&) { productChanged(); }));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("SquareManNo")).OnChange.connect([this](TField&) { supplierChanged(); }));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("Num")).OnChange.connect([this](TField& num) { quantityChanged(num); }));
    // The lock depends on the line, so it is worked out again whenever the cursor moves.
    m_lineScroll = datasetDetail.AfterScroll.connect([this](TDataSet&) { lockOrderedLine(); });
    if (DetailGrid()) {
        m_calc = std::make_unique<TTxSumFieldCalc>(DetailGrid(), QStringLiteral("Num,Price,TxSum,PrdWithinNo"));
        // The supplier cell offers the line's product's suppliers first, with their prices.
        if (TColumn* supplier = DetailGrid()->Columns().FindColumnByField(QStringLiteral("SquareManNo")))
            supplier->SetEditor(m_supplierChoices.CellEditor(
                Descriptor().LookupOf(QStringLiteral("SquareManNo")), [this] { return DataModule() ? &DataModule()->DBConn : nullptr; },
                [this] { return datasetDetail.Active() ? datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed() : QString(); }));
    }
}

// Collects the distinct suppliers of the listed plan's lines and limits the combo to them, then
// shows all lines.
void TTBA013Form::offerLineSuppliers()
{
    if (!m_lineSupplier) return;
    QStringList suppliers;
    {
        TDataSet rows;
        // The loop walks a clone, so the cursor of the lines on screen does not move.
        rows.Clone(dataSetResultDetail);
        for (rows.First(); !rows.Eof(); rows.Next())
            if (const QString no = rows.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed(); !no.isEmpty() && !suppliers.contains(no))
                suppliers << no;
    }
    QStringList terms;
    for (const QString& no : suppliers) terms << QStringLiteral("ID=") + sql::quotedLiteral(no);
    // Clearing the value below would otherwise call showSupplierLines through the combo's signal;
    // it is called once at the end instead.
    const QSignalBlocker quiet(m_lineSupplier);
    // Suppliers 12 and 15 give ID='12' or ID='15'. With no supplier an ID of -9999 is asked for,
    // because an empty filter would offer the whole code table.
    m_lineSupplier->setFilter(terms.isEmpty() ? QStringLiteral("ID='-9999'") : terms.join(QStringLiteral(" or ")));
    m_lineSupplier->setFiltered(true);
    m_lineSupplier->SetValue(QString());
    showSupplierLines();
}

// An empty choice, or a form without the combo, switches the filter off and shows every line.
void TTBA013Form::showSupplierLines()
{
    const QString supplier = m_lineSupplier ? m_lineSupplier->Value().trimmed() : QString();
    dataSetResultDetail.SetFilter(supplier.isEmpty() ? QString() : QStringLiteral("SquareManNo = ") + sql::quotedLiteral(supplier));
    dataSetResultDetail.SetFiltered(!supplier.isEmpty());
}

void TTBA013Form::lockOrderedLine()
{
    if (!DetailGrid() || !datasetDetail.Active()) return;
    // What orders took of a line was bought at its price from its supplier.
    const bool ordered = GetFormState() == FormStates::Edit && datasetDetail.FieldByName(QStringLiteral("AddupTurnNum")).AsFloat() > 0;
    // Read-only is a property of the whole column, so it must also be switched off again: moving
    // from a line with 3 ordered to one with 0 opens both columns.
    for (const char* field : {"Price", "SquareManNo"})
        if (TColumn* column = DetailGrid()->Columns().FindColumnByField(QString::fromLatin1(field))) column->SetReadOnly(ordered);
}

// Refuses a quantity below what is already ordered. With 5 ordered, 5 is accepted, while 4 brings
// the message and the old value back.
void TTBA013Form::quantityChanged(TField& num)
{
    if (m_quantityRestored || m_lineWrites || (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit)) return;
    // A line is not planned below what orders already took of it.
    const TField& ordered = datasetDetail.FieldByName(QStringLiteral("AddupTurnNum"));
    if (ordered.IsNull() || ordered.AsFloat() == 0 || ordered.AsFloat() <= num.AsFloat()) return;
    MessageBox(this, QStringLiteral("计划数量应大于或等于已购数量！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    // Writing the old value fires this handler again; the flag makes that second call return at
    // once, and the rollback resets it on leaving.
    const QScopedValueRollback restoring(m_quantityRestored, true);
    num.SetValue(num.OldValue());
}

// Fills a line's defaults after its product changed: quantity, price, reference price, stock and
// amount. The order counts, since the amount at the end needs both the quantity and the price. An
// emptied product changes nothing else.
void TTBA013Form::productChanged()
{
    if (m_lineWrites || (GetFormState() != FormStates::Append && GetFormState() != FormStates::Edit)) return;
    if (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert) return;
    const QString product = datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
    if (product.isEmpty()) return;
    // The line's own handlers keep still while its defaults are written.
    const QScopedValueRollback quiet(m_lineWrites, true);
    TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
    // A quantity already entered is kept; none or 0 becomes 1, so a price of 12.50 then gives an
    // amount of 12.50.
    if (num.IsNull() || num.AsFloat() == 0) num.SetValue(Variant(1));
    const QString supplier = datasetDetail.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed();
    TField& price = datasetDetail.FieldByName(QStringLiteral("Price"));
    if (!supplier.isEmpty() && (price.IsNull() || price.AsCurrency() == Currency()))
        price.SetAsCurrency(m_supplierPrices.Price(DataModule() ? &DataModule()->DBConn : nullptr, supplier, product));
    setReferencePrice();
    // The product's stock over every company and depot; none without stock rows.
    TField& stock = datasetDetail.FieldByName(QStringLiteral("DepotStock"));
    // Cleared first so that the stock of the former product cannot remain when there is no data
    // module.
    stock.SetValue(Variant::null());
    if (DataModule()) {
        TADODataSet held;
        held.SetConnection(&DataModule()->DBConn);
        held.SetCommandText(QStringLiteral("SELECT SUM(SepDepotStNum) AS SepDepotStNum FROM TBC017 WHERE PrdWithinNo = :Prd"));
        held.Parameters().ParamByName(QStringLiteral("Prd")).SetValue(Variant(product));
        held.Open();
        // A SUM without GROUP BY answers one row even when nothing matches, holding null, so a
        // product without stock rows ends with an empty stock.
        if (!held.IsEmpty()) stock.SetValue(held.FieldByName(QStringLiteral("SepDepotStNum")).Value());
    }
    if (!price.IsNull())
        datasetDetail.FieldByName(QStringLiteral("TxSum")).SetAsCurrency(price.AsCurrency() * Currency::fromDouble(num.AsFloat()));
}

// Fills price and amount after the supplier changed. A typed 9.80 survives the change, but 0
// counts as no price and is replaced. The reference price follows the new supplier in either case.
void TTBA013Form::supplierChanged()
{
    if (m_lineWrites || (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert)) return;
    const QScopedValueRollback quiet(m_lineWrites, true);
    const QString product = datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
    const QString supplier = datasetDetail.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed();
    // A price already typed stays; a line without one starts with the supplier's.
    TField& price = datasetDetail.FieldByName(QStringLiteral("Price"));
    if (!product.isEmpty() && !supplier.isEmpty() && (price.IsNull() || price.AsCurrency() == Currency())) {
        price.SetAsCurrency(m_supplierPrices.Price(DataModule() ? &DataModule()->DBConn : nullptr, supplier, product));
        const TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
        datasetDetail.FieldByName(QStringLiteral("TxSum")).SetAsCurrency(price.AsCurrency() * Currency::fromDouble(num.AsFloat()));
    }
    setReferencePrice();
}

// Writes the supplier's offer for the product into ConsultPrc and nothing into Price. No offer
// gives null and not 0. The callers must have the line in edit or insert state and m_lineWrites
// set.
void TTBA013Form::setReferencePrice()
{
    const QString product = datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
    const QString supplier = datasetDetail.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed();
    TField& reference = datasetDetail.FieldByName(QStringLiteral("ConsultPrc"));
    const std::optional<Currency> offered =
        product.isEmpty() ? std::nullopt : m_supplierPrices.Offered(DataModule() ? &DataModule()->DBConn : nullptr, supplier, product);
    if (offered) reference.SetAsCurrency(*offered);
    else reference.SetValue(Variant::null());
}

// Gives a supplier to each line that has a product but none yet, where the choice is certain, and
// ends on the line it started from.
void TTBA013Form::RefreshSuppliers()
{
    if (!DataModule() || !datasetDetail.Active() || datasetDetail.IsEmpty()) return;
    const QScopedValueRollback quiet(m_lineWrites, true);
    // A line still being typed is posted first, because the loop leaves it and edits other rows.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    const TBookmark here = datasetDetail.GetBookmark();
    TADODataSet offers;
    offers.SetConnection(&DataModule()->DBConn);
    offers.SetCommandText(QStringLiteral("SELECT SplNo, Prc FROM TAF090 WHERE PrdWithinNo = :Prd"));
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        const QString product = datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).AsString().trimmed();
        // Lines that already name a supplier are left alone.
        if (product.isEmpty() || !datasetDetail.FieldByName(QStringLiteral("SquareManNo")).AsString().trimmed().isEmpty()) continue;
        // One query serves all lines: it is closed, given the next product and opened again.
        offers.Close();
        offers.Parameters().ParamByName(QStringLiteral("Prd")).SetValue(Variant(product));
        offers.Open();
        // Only a product one supplier offers is his.
        if (offers.RecordCount() != 1) continue;
        datasetDetail.Edit();
        datasetDetail.FieldByName(QStringLiteral("SquareManNo")).SetValue(offers.FieldByName(QStringLiteral("SplNo")).Value());
        // With the handlers quiet, supplierChanged does not run, so the reference price is written
        // here while Price and TxSum stay as they are.
        datasetDetail.FieldByName(QStringLiteral("ConsultPrc")).SetValue(offers.FieldByName(QStringLiteral("Prc")).Value());
        datasetDetail.Post();
    }
    datasetDetail.GotoBookmark(here);
    if (GridAutoFit()) GridAutoFit()->AutoFit();
}

// Works out the line lock anew for the plan about to be edited, before the base goes on.
bool TTBA013Form::FormEditBefore()
{
    // A plan made from requisitions, or one later bills took from, keeps its lines.
    m_linesLocked = false;
    if (DataModule() && datasetResult.Active() && !datasetResult.IsEmpty()) {
        const QString no = datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        QString message;
        // Either finding is enough, and the second check runs only when the first finds nothing.
        // The messages are not shown: here the result only locks the lines and does not stop the
        // edit.
        m_linesLocked = checks::CheckBillShifted(Kind, no, message, GetShiftToBlNoFieldName(), &DataModule()->DBConn) ||
                        checks::CheckBillReferenced(Kind, no, message, &DataModule()->DBConn);
    }
    return TvqQueryInputForm::FormEditBefore();
}

// Brings the locks in line with the new state after the base has switched to it. Going into Append
// or Edit keeps the flags, since FormEditBefore or the requisition pick sets them.
void TTBA013Form::SetFormState(uint8_t state)
{
    TvqQueryInputForm::SetFormState(state);
    if (state != FormStates::Append && state != FormStates::Edit) m_fromRequisitions = m_linesLocked = false;
    // The entry panel's purchase class is chosen only while a plan is changed.
    if (m_entryClass) {
        if (state != FormStates::Edit) m_entryClass->SetValue(QString());
        m_entryClass->setEnabled(state == FormStates::Edit);
    }
    // Comes last, because the guard reads m_linesLocked, which may just have been cleared.
    if (m_lineDelete) m_lineDelete->Refresh();
}

// Only narrows the base's decision: a locked plan disables the action, an unlocked one leaves it
// as the base set it.
void TTBA013Form::AppendDetailUpdate(TAction* action)
{
    TvqQueryInputForm::AppendDetailUpdate(action);
    if (m_linesLocked) action->setEnabled(false);
}

bool TTBA013Form::eventFilter(QObject* watched, QEvent* event)
{
    // The lines taken from requisitions are walked as a plain grid: Enter and Down start no new line.
    if (m_fromRequisitions && event->type() == QEvent::KeyPress && DetailGrid() &&
        (watched == DetailGrid() || watched == DetailGrid()->viewport()))
        return false;
    return TvqQueryInputForm::eventFilter(watched, event);
}

void TTBA013Form::makePurchaseClassCombos()
{
    const auto make = [this](QWidget* parent, const QString& name) {
        auto* combo = new TvqLookUpComboBox2(parent);
        combo->setObjectName(name);
        combo->hide();
        return combo;
    };
    // Either panel may be absent, and its combo is then not made; later uses test the pointers for
    // that.
    if (panSingleTable()) m_entryClass = make(panSingleTable(), QStringLiteral("StockClsNo"));
    if (panQuery()) m_queryClass = make(panQuery(), QStringLiteral("QStockClsNo"));
}

// Fills both purchase class combos, from the code table for login 1 or without a data module,
// otherwise from a query by the operator's number.
void TTBA013Form::offerPurchaseClasses()
{
    // An operator other than the super user sees only the classes he is responsible for.
    const TvqDM* dm = DataModule();
    const bool everyClass = !dm || dm->LoginInfo.LoginID == 1;
    if (!everyClass) {
        m_ownClasses.Close();
        m_ownClasses.SetConnection(&DataModule()->DBConn);
        // A TAF087 row of the operator with StockClsNo -1 makes the EXISTS part true for every
        // row, so all classes are offered; otherwise only those listed for him. The columns are
        // renamed to ID, Code and Name for the combo.
        m_ownClasses.SetCommandText(QStringLiteral("SELECT StockClsNo AS ID, StockClsCode AS Code, StockClsName AS Name FROM TAF086 "
                                                   "WHERE StockClsNo IN (SELECT StockClsNo FROM TAF087 WHERE DutyManNo = :Man) "
                                                   "OR EXISTS (SELECT 1 FROM TAF087 WHERE DutyManNo = :AllMan AND StockClsNo = '-1') "
                                                   "ORDER BY StockClsCode"));
        // A duty man of "-1" answers for every class.
        for (const char* param : {"Man", "AllMan"})
            m_ownClasses.Parameters().ParamByName(QString::fromLatin1(param)).SetValue(Variant(dm->LoginInfo.HandlerNo));
        m_ownClasses.Open();
    }
    // The combos are given the address of m_ownClasses, which is why it is a member and not a
    // local set.
    for (TvqLookUpComboBox2* combo : {m_entryClass, m_queryClass}) {
        if (!combo) continue;
        if (everyClass) combo->setDispatchCode(QStringLiteral("TAF086_1"));
        else combo->SetListDataSet(&m_ownClasses);
    }
}

// Limits the default query to the current month up to today, on the plan date, and to this bill
// kind.
QString TTBA013Form::GetDefaultQueryCondition() const
{
    return MonthToDateCondition(QStringLiteral("OperationDt"), DataModule() ? &DataModule()->DBConn : nullptr) +
           QStringLiteral(" AND BlKindNo = 'TBA013'");
}

TSqlCondition TTBA013Form::GetStartCondition() const
{
    // Only plans with a line.
    TSqlCondition c = m_panel->Condition();
    // Added to whatever the panel asks for, so a plan without lines stays out of the list whatever
    // is chosen there.
    return c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBA014 WHERE BlKindNo = ")).value(Kind).sql(QStringLiteral(")"));
}

// The panel and the class combos are made ready before the base shows the form, because
// GetStartCondition reads the panel.
void TTBA013Form::FormShow()
{
    m_panel->Show();
    offerPurchaseClasses();
    TvqQueryInputForm::FormShow();
}

} // namespace orvia::modules::purchasing
