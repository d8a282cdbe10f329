/*
 * Enters, lists and refers stock adjustment bills, whose lines share one table and differ by
 * AdjTypeNo: TJ lines take stock out, TZ lines bring it in. The base class looks after the master
 * and the decrease lines; this form adds the increase lines, as datasetDetail2 for the bill being
 * entered and dataSetResultDetail2 for the listed one. Field handlers hooked up by linkLines keep
 * quantity, unit cost and amount in step, and m_busy stops one handler's write from setting off
 * the next. On saving, CheckBeforePost posts open rows, evens out the increase cost if the box is
 * ticked and then hands over to the base class.
 */
#include "modules/lending/adjustments/TTBC011Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/data/bills/StockBillRoutines.h"
#include "framework/data/datamodules/BillKindSettings.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/lending/adjustments/CostEqualisation.h"
#include "modules/lending/adjustments/TTBC011ImportDlg.h"
#include "modules/lending/adjustments/TTBC011InputRule.h"
#include "modules/lending/common/LendingChecks.h"
#include "modules/lending/common/TListStateFilters.h"
#include "modules/lending/common/TPlanPriceColumn.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/stock-out/common/StockOutFormParts.h"
#include "modules/stock-out/stockout/TTBC015Form.h"
#include "modules/stock-receipts/common/StockRefer.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>

#include <cstring>

namespace orvia::modules::lending {

namespace {

const QString Kind = QStringLiteral("TBC011");
const QString LineFields = QStringLiteral(
    "BlKindNo,BlNo,RowNo,RowMark,AdjNum,CostPrice,CostSum,PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,AdjTypeNo,AssistAdjNum,UnTxSum");

// A missing column and a null both come back as an empty string, so callers may ask for columns
// that a particular result does not have, but cannot tell the two cases apart.
QString text(const TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

bool editing(const TDataSet& rows) { return rows.State() == dsEdit || rows.State() == dsInsert; }

// The C locale keeps the point as decimal sign whatever the workstation is set to: 7.5 gives
// "7.50".
QString figure(double value) { return QLocale(QLocale::C).toString(value, 'f', 2); }

Currency moneyOf(const TField& f) { return f.IsNull() ? Currency() : f.AsCurrency(); }

// The form's own figures go into columns the user cannot type into.
void writeFigure(TField& field, const Variant& value)
{
    // The flag goes back to what it was rather than to true, so a column open for typing stays
    // open. The write can run the field's own OnChange handler, which is why callers set m_busy
    // before coming here.
    const bool readOnly = field.ReadOnly();
    field.SetReadOnly(false);
    field.SetValue(value);
    field.SetReadOnly(readOnly);
}

// Walks a clone, so the row the operator stands on does not move while the totals are refreshed.
// Null amounts count as zero, and a closed dataset sums to zero.
Currency sumOf(TDataSet& rows, const char* field)
{
    Currency total;
    if (!rows.Active()) return total;
    TDataSet copy;
    copy.Clone(rows);
    for (copy.First(); !copy.Eof(); copy.Next()) total += moneyOf(copy.FieldByName(QString::fromLatin1(field)));
    return total;
}

} // namespace

// Called in the constructor's initialiser list to feed the base class, before the members of this
// class are built. It must therefore go on working from constants alone and touch no member of the
// form.
TBillFormDescriptor TTBC011Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.Master = {Kind, QStringLiteral("SELECT * FROM TBC011"),
                QStringLiteral("BlKindNo,BlNo,OperationDt,BlDt,RecManNo,DepotNo,OperationTypeNo,Memo,ComNo,DeptNo,EmpNo,BlTypeNo,BlProcStateNo,"
                               "BlActStateNo,Batch,NetPNo,CostEqualMark,PutInMark,PutInManNo,PutInDt"),
                QStringLiteral("BlNo")};
    // The decrease lines; the increase lines are the form's second page over the same table.
    d.Detail = {QStringLiteral("TBC012"), QStringLiteral("SELECT * FROM TBC012 WHERE AdjTypeNo = 'TJ'"), LineFields, QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VBC011"), QStringLiteral("SELECT * FROM VBC011"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = {{QStringLiteral("Batch"), QStringLiteral("项目号")},
                     {QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("OperationDt"), QStringLiteral("业务日期")},
                     {QStringLiteral("DepotNo"), QStringLiteral("仓库")},
                     {QStringLiteral("OperationTypeNo"), QStringLiteral("业务类型")},
                     {QStringLiteral("DeptNo"), QStringLiteral("部门")},
                     {QStringLiteral("EmpNo"), QStringLiteral("员工")},
                     {QStringLiteral("BlNo"), QStringLiteral("单据号码"), true},
                     {QStringLiteral("BlDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                     {QStringLiteral("BlProcStateNo"), QStringLiteral("单据状态"), true},
                     {QStringLiteral("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},          {QStringLiteral("DeptNo"), QStringLiteral("TAF066_1")},
                 {QStringLiteral("EmpNo"), QStringLiteral("TAF074")},          {QStringLiteral("Batch"), QStringLiteral("TAF081")},
                 {QStringLiteral("DepotNo"), QStringLiteral("TAF062")},        {QStringLiteral("OperationTypeNo"), QStringLiteral("TAF080")},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},       {QStringLiteral("BlProcStateNo"), QStringLiteral("TAS032")},
                 {QStringLiteral("PrdWithinNo"), QStringLiteral("TAF068")},    {QStringLiteral("MainMeasUnitNo"), QStringLiteral("TAF184")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("PrdWithinNo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("商品")},
                       {QStringLiteral("MainMeasUnitNo"), 60, TCellEditorKind::Auto, true, false, QStringLiteral("单位")},
                       {QStringLiteral("AdjNum"), 80, TCellEditorKind::Number, false, true, QStringLiteral("调整数量")},
                       {QStringLiteral("CostPrice"), 80, TCellEditorKind::Number, true, false, QStringLiteral("成本单价")},
                       {QStringLiteral("CostSum"), 90, TCellEditorKind::Number, false, true, QStringLiteral("成本金额")},
                       {QStringLiteral("AddupOutInNum"), 80, TCellEditorKind::Number, true, false, QStringLiteral("已出入库数量")},
                       {QStringLiteral("TxPlanPrice"), 90, TCellEditorKind::Auto, true, false, QStringLiteral("核算成本单价")}};
    d.QuantityFields = {QStringLiteral("AdjNum")};
    d.CostFields = {QStringLiteral("CostPrice"), QStringLiteral("CostSum")};
    const QStringList kept = {QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtMemo"), QStringLiteral("cmbBatch")};
    d.RelationCodes = {{QStringLiteral("SETTLEACCOUNT"), kept},
                       {QStringLiteral("OUTACCOUNT"), kept + QStringList{QStringLiteral("edtOperationDt")}},
                       {QStringLiteral("REFERRED"), kept + QStringList{QStringLiteral("edtOperationDt")}}};
    d.PrintTemplate = Kind;
    return d;
}

TTBC011Form::TTBC011Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBC011Form"));
    setWindowTitle(GetPhrase(5361).isEmpty() ? QStringLiteral("库存调整单") : GetPhrase(5361));
    // Without a data module the connection is null. The constructor still builds all its controls
    // then, and the helpers below receive that null.
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    auto* query = new QFormLayout(panQuery());
    m_qBlNo = purchasing::AddTextRow(*query, QStringLiteral("单据号码:"), QStringLiteral("edtBillNO"));
    const purchasing::TDayRangeEdits days = purchasing::AddDayRangeRow(*query, QStringLiteral("业务日期:"), QStringLiteral("dtFrom"),
                                                                       QStringLiteral("dtTo"), conn);
    m_qFrom = days.from;
    m_qTo = days.to;
    m_qCom = purchasing::AddLookupRow(*query, QStringLiteral("公司:"), QStringLiteral("QComNo"), QStringLiteral("TAF022"));
    m_qDepot = purchasing::AddLookupRow(*query, QStringLiteral("仓库:"), QStringLiteral("QDepotNo"), QStringLiteral("TAF062"));
    purchasing::OfferChosenCompaniesDepots(*m_qDepot, *m_qCom);
    m_qType = purchasing::AddLookupRow(*query, QStringLiteral("业务类型:"), QStringLiteral("QOperationTypeNo"), QStringLiteral("TAF080"));
    // TAF080 is also read by the master's own lookup; here the list is narrowed to the operation
    // types of this bill kind.
    m_qType->setFilter(QStringLiteral("BlKindNo = 'TBC011'"));
    m_qType->setFiltered(true);
    m_qProduct = purchasing::AddLookupRow(*query, QStringLiteral("商品:"), QStringLiteral("QPrdwithinNo"), QStringLiteral("TAF068"));
    m_qDept = purchasing::AddDepartmentTreeRow(*query, QStringLiteral("部门:"), QStringLiteral("cbbdpt"));
    m_qEmp = purchasing::AddLookupRow(*query, QStringLiteral("业务员:"), QStringLiteral("cbbemp"), QStringLiteral("TAF074"));
    purchasing::OfferTickedDepartmentsStaff(*m_qEmp, *this, *m_qDept);
    m_qProject = purchasing::AddLookupRow(*query, QStringLiteral("项目号:"), QStringLiteral("QBatch"), QStringLiteral("TAF081"));
    m_qMaker = purchasing::AddLookupRow(*query, QStringLiteral("制单人:"), QStringLiteral("QRecManNo"), QStringLiteral("TAF074"));
    const QString all = QStringLiteral("全部");
    m_qExamine = stock_out::AddChoiceRow(*query, QStringLiteral("审批状态:"), QStringLiteral("SPRGroup"),
                                         {all, QStringLiteral("已审批"), QStringLiteral("未审批")});
    m_qInState = stock_out::AddChoiceRow(*query, QStringLiteral("入库状态:"), QStringLiteral("QInDepotState"),
                                         {all, QStringLiteral("全部入库"), QStringLiteral("部分入库"), QStringLiteral("未入库")});
    m_qOutState = stock_out::AddChoiceRow(*query, QStringLiteral("出库状态:"), QStringLiteral("QOutDepotState"),
                                          {all, QStringLiteral("全部出库"), QStringLiteral("部分出库"), QStringLiteral("未出库")});

    // The check box and the four figures are made only when the panel is laid out as a form. That
    // is why recost, refreshTotals and EqualizeIncreaseCost test their pointers for null before
    // using them.
    if (auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout())) {
        m_equal = new QCheckBox(QStringLiteral("调增成本等于调减核算成本"), panSingleTable());
        m_equal->setObjectName(QStringLiteral("CheckStandPrice"));
        rows->addRow(m_equal);
        // Each tuple carries a caption, an object name and the address of the member that is to
        // hold the label, so the loop both builds the labels and stores them. Figure reads them
        // back by number in this same order.
        for (const auto& [label, name, slot] : {std::tuple{"调增成本合计:", "TzCostSum", &m_tzTotal}, std::tuple{"调减成本合计:", "TjCostSum", &m_tjTotal},
                                                std::tuple{"成本金额合计:", "CostSum", &m_netTotal}, std::tuple{"结存数量:", "DepotStNum", &m_stock}}) {
            *slot = new QLabel(panSingleTable());
            (*slot)->setObjectName(QString::fromLatin1(name));
            rows->addRow(QString::fromUtf8(label), *slot);
        }
    }
    // Only the operator's own click during entry counts; LoadCurrentBill and InitNewRecord set the
    // box with m_busy on. Ticking puts the master into edit, stores the mark and evens out the
    // cost at once. Unticking stores the mark but leaves the line costs as they are.
    connect(m_equal, &QCheckBox::toggled, this, [this](bool on) {
        if (m_busy || !entering()) return;
        if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
        datasetMaster.FieldByName(QStringLiteral("CostEqualMark")).SetValue(Variant(on));
        if (on) EqualizeIncreaseCost();
        refreshTotals();
    });

    if (QTabWidget* pages = PgCtlDetail(); pages && pages->count() > 0) pages->setTabText(0, QStringLiteral("调减明细"));
    datasetDetail2.SetName(QStringLiteral("datasetDetail2"));
    // The lines wait for the save, which writes them with the bill.
    datasetDetail2.SetLockType(ltBatchOptimistic);
    RegisterDataSet(&datasetDetail2);
    auto* source = new TDataSource(this);
    source->setDataSet(&datasetDetail2);
    m_increaseGrid = purchasing::AddGridPage(PgCtlDetail(), source, QStringLiteral("TabIncrease"), QStringLiteral("GridDec"),
                                             QStringLiteral("调增明细"), false);
    // The increase lines show their product's factory code and short code beside it.
    for (const auto& [name, caption] : {std::pair{"FactNoA", "厂商编码"}, std::pair{"PrdCodeB", "商品简称"}}) {
        // Calculated fields have no column behind them in TBC012. They are created here, ahead of
        // the first opening, and are filled row by row by the OnCalcFields handler below.
        TField& code = datasetDetail2.CreateField(QString::fromLatin1(name), ftString, 50, fkCalculated);
        code.SetDisplayLabel(QString::fromUtf8(caption));
        code.SetReadOnly(true);
    }
    // Reads m_productCodes and nothing else, so calculating a row costs no query. A product that
    // knowProductCodes has not looked up yet shows null in both columns until that method has run
    // and had the row calculated again.
    m_codesCalc = datasetDetail2.OnCalcFields.connect([this](TDataSet& rows) {
        const auto found = m_productCodes.constFind(text(rows, "PrdWithinNo"));
        rows.FieldByName(QStringLiteral("FactNoA")).SetValue(found == m_productCodes.constEnd() ? Variant::null() : Variant(found->first));
        rows.FieldByName(QStringLiteral("PrdCodeB")).SetValue(found == m_productCodes.constEnd() ? Variant::null() : Variant(found->second));
    });

    // The listed bill: its decrease lines on the first result page, its increase lines with their totals on the second.
    if (QTabWidget* pages = PageControl1(); pages && pages->count() > 0) pages->setTabText(0, QStringLiteral("调减明细"));
    dataSetResultDetail2.SetName(QStringLiteral("dataSetResultDetail2"));
    dataSetResultDetail2.SetLockType(ltBatchOptimistic);
    RegisterDataSet(&dataSetResultDetail2);
    auto* resultSource = new TDataSource(this);
    resultSource->setDataSet(&dataSetResultDetail2);
    m_increaseResultGrid = purchasing::AddGridPage(PageControl1(), resultSource, QStringLiteral("TabResultIncrease"), QStringLiteral("DetailDesGrid"),
                                                   QStringLiteral("调增明细"), true);
    int page = 0;
    // The order fixes the indexes refreshPlanPrices relies on: 0 and 1 are the decrease and
    // increase lines being entered, 2 and 3 those of the listed bill. A dataset moved in this list
    // would have its plan prices worked out from the wrong bill.
    for (TADODataSet* rows : {&datasetDetail, &datasetDetail2, &dataSetResultDetail, &dataSetResultDetail2})
        m_planPrices[page++] = std::make_unique<TPlanPriceColumn>(*rows);
    dataSetResultDetail.AfterOpen.add([this](TDataSet&) { refreshPlanPrices(true); });
    dataSetResultDetail2.AfterOpen.add([this](TDataSet&) { increaseResultOpened(); });

    const QString any = QStringLiteral("全部");
    m_listExamine = std::make_unique<TListStateFilters>(
        ResultGrid(), std::vector<TListStateFilters::Filter>{{"QSPRGroup", "审批状态:", "ExamineStateNo", {any, QStringLiteral("已审批"), QStringLiteral("未审批")}}},
        [this] { RefreshFilterState(); });

    TAction* refer = ActionList()->addAction(QStringLiteral("ActRefer"), QStringLiteral("提交出货"));
    refer->OnExecute = [this](TAction*) { ReferListedBill(true); };
    TAction* cancel = ActionList()->addAction(QStringLiteral("ActCancelRefer"), QStringLiteral("取消提交出货"));
    cancel->OnExecute = [this](TAction*) { ReferListedBill(false); };
    // The increase page's own "新增" and "删除" (its grid's menu).
    TAction* addLine = ActionList()->addAction(QStringLiteral("ActASCAppend"), QStringLiteral("新增"));
    addLine->OnExecute = [this](TAction*) { AppendIncreaseLine(); };
    addLine->OnUpdate = [this](TAction* a) { a->setEnabled(entering() && datasetDetail2.Active()); };
    TAction* dropLine = ActionList()->addAction(QStringLiteral("ActASCDelete"), QStringLiteral("删除"));
    // A line still being inserted is not stored in the dataset yet, so it is cancelled; Delete
    // would be meant for a stored row. With no line at all the action does nothing.
    dropLine->OnExecute = [this](TAction*) {
        if (!entering() || !datasetDetail2.Active()) return;
        if (datasetDetail2.State() == dsInsert) datasetDetail2.Cancel();
        else if (!datasetDetail2.IsEmpty()) datasetDetail2.Delete();
    };
    dropLine->OnUpdate = [this](TAction* a) {
        a->setEnabled(entering() && datasetDetail2.Active() && (!datasetDetail2.IsEmpty() || datasetDetail2.State() == dsInsert));
    };
    // Enter and Down walk the increase lines as they walk the decrease lines, appending one past the last.
    m_increaseGrid->installEventFilter(this);
    // The viewport is a widget of its own inside the grid, so it gets the filter too; eventFilter
    // accepts either of them as the source.
    m_increaseGrid->viewport()->installEventFilter(this);
    m_increaseGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_increaseGrid->addAction(addLine);
    m_increaseGrid->addAction(dropLine);
    // The entry for bills made from a stock count: offered, with nothing behind it yet.
    TAction* fromCount = NewMenuActionList()->addAction(QStringLiteral("Action1"), QStringLiteral("盘点表单转入"));
    fromCount->setEnabled(false);
    fromCount->OnUpdate = [](TAction* a) { a->setEnabled(false); };
    if (QMenu* menu = NewMenu()) menu->addAction(fromCount);
}

TTBC011Form::~TTBC011Form() = default;

// The base class owns the returned rule; m_rule is a plain pointer to it and must not be deleted
// here. The increase lines are handed over separately because the constructor takes one detail
// dataset only. A data module has to exist by now, as its connection is used without a test.
std::unique_ptr<TRule> TTBC011Form::CreateRule()
{
    auto rule = std::make_unique<TTBC011InputRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
    rule->SetIncreaseLines(&datasetDetail2);
    m_rule = rule.get();
    return rule;
}

// The base class goes first, since the rule asked for on the next line must already exist. Without
// a rule or a data module the listed increase lines stay unregistered.
void TTBC011Form::FormCreate()
{
    TvqQueryInputForm::FormCreate();
    if (!GetRule() || !DataModule()) return;
    // Kept hidden: showing the form would show it with its other children.
    purchasing::KeepDialog(m_importDlg, *this).hide();
    // The listed bill's increase lines are read with its decrease lines.
    TDatasetInfo listed;
    listed.DataSet = &dataSetResultDetail2;
    listed.Kind = DatasetKind::ResultDetail;
    listed.TableName = QStringLiteral("TBC012");
    listed.KeyField = QStringLiteral("ID");
    listed.NumberField = QStringLiteral("BlNo");
    listed.FieldList = QStringLiteral("*");
    listed.SelectSQL = QStringLiteral("SELECT * FROM VBC012 WHERE AdjTypeNo = 'TZ'");
    listed.OrderField = QStringLiteral("RowNo");
    listed.AggregateText = QStringLiteral("NULL");
    // The rule knows this dataset under a name of its own, beside the decrease lines that come
    // from the descriptor. When it opens, the AfterOpen hook set in the constructor runs
    // increaseResultOpened.
    GetRule()->AddDataSet(QStringLiteral("ResultDetail2"), listed);
    dataSetResultDetail2.SetConnection(&DataModule()->DBConn);
}

bool TTBC011Form::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

// Replaces the increase lines by those of one bill. A new bill runs the query as well, because
// linkLines needs an open dataset to find the fields it hooks. The product codes, plan prices and
// totals follow once the rows are there; the totals also read the decrease lines, so those have to
// be loaded before this call.
void TTBC011Form::openIncrease(const Variant& billNo)
{
    datasetDetail2.Close();
    if (!DataModule()) return;
    datasetDetail2.SetConnection(&DataModule()->DBConn);
    // The bill's number travels as a parameter; a new bill has none yet.
    datasetDetail2.SetCommandText(QStringLiteral("SELECT * FROM TBC012 WHERE AdjTypeNo = 'TZ' AND BlKindNo = :Kind AND BlNo = :BlNo ORDER BY RowNo"));
    datasetDetail2.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(Kind);
    datasetDetail2.Parameters().ParamByName(QStringLiteral("BlNo")).SetValue(billNo.isEmpty() ? Variant(QString()) : billNo);
    datasetDetail2.Open();
    purchasing::KeepLoadedKeys(datasetDetail2);
    for (const char* hidden : {"ID", "BlKindNo", "BlNo", "RowMark", "AdjTypeNo", "AssistMeasUnitNo", "AssistAdjNum", "UnTxSum"})
        if (TField* f = datasetDetail2.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    // The quantity takes its caption from the decrease page, so the two pages name the same column
    // alike.
    if (datasetDetail.FindField(QStringLiteral("AdjNum")))
        datasetDetail2.FieldByName(QStringLiteral("AdjNum")).SetDisplayLabel(datasetDetail.FieldByName(QStringLiteral("AdjNum")).DisplayLabel());
    linkLines(datasetDetail2, false);
    knowProductCodes(datasetDetail2);
    refreshPlanPrices(false);
    refreshTotals();
}

// The base class loads the master first, as the number for the increase lines is read from it;
// without a master row they open with no number. Setting the box under m_busy shows the stored
// mark without being taken for a click, which would write the mark and recost the lines.
void TTBC011Form::LoadCurrentBill()
{
    TvqQueryInputForm::LoadCurrentBill();
    openIncrease(datasetMaster.Active() && !datasetMaster.IsEmpty() ? datasetMaster.FieldByName(QStringLiteral("BlNo")).Value() : Variant());
    m_busy = true;
    if (m_equal) m_equal->setChecked(datasetMaster.Active() && !datasetMaster.IsEmpty() &&
                                     datasetMaster.FieldByName(QStringLiteral("CostEqualMark")).AsBoolean());
    m_busy = false;
}

// The state fields are written after the operator's defaults, so the values given here are the
// ones that remain. OperationDt gets only the day of the server's time, while BlDt keeps the time
// of day. The last step clears away the increase lines of the bill shown before.
void TTBC011Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    const DateTime now = GetServerDateTime(conn);
    datasetMaster.FieldByName(QStringLiteral("BlDt")).SetValue(Variant(now));
    datasetMaster.FieldByName(QStringLiteral("OperationDt")).SetValue(Variant(DateTime::fromQDate(now.toQDateTime().date())));
    purchasing::FillOperatorBillDefaults(datasetMaster, Kind, DataModule() ? DataModule()->LoginInfo.HandlerNo : QString(), conn);
    datasetMaster.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(Variant(QStringLiteral("STA")));
    datasetMaster.FieldByName(QStringLiteral("BlActStateNo")).SetValue(Variant(QStringLiteral("Active")));
    datasetMaster.FieldByName(QStringLiteral("PutInMark")).SetValue(Variant(0));
    datasetMaster.FieldByName(QStringLiteral("CostEqualMark")).SetValue(Variant(false));
    m_busy = true;
    if (m_equal) m_equal->setChecked(false);
    m_busy = false;
    openIncrease(Variant());
}

// Hooks the field handlers anew each time the master opens. m_links is emptied first, otherwise
// the hooks would pile up and a single change would run a handler several times. The decrease
// lines are hooked here too; the increase lines get theirs in openIncrease.
void TTBC011Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetMaster) {
        m_links.clear();
        // The depot chosen before may not belong to the new company, so it is cleared. Clearing it
        // is itself a change of DepotNo and leads on to depotChanged.
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("ComNo")).OnChange.connect([this](TField&) {
            if (entering() && !m_busy && editing(datasetMaster)) datasetMaster.FieldByName(QStringLiteral("DepotNo")).Clear();
        }));
        m_links.push_back(purchasing::ClearStaffOnDepartmentChange(*this, datasetMaster, QStringLiteral("DeptNo"), QStringLiteral("EmpNo")));
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("DepotNo")).OnChange.connect([this](TField&) { depotChanged(); }));
        // Plan prices hold for a day, so the plan price columns follow the operation date. The
        // line costs do not change here; a ticked box has its target worked out again from the new
        // day when the bill is saved.
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("OperationDt")).OnChange.connect([this](TField&) {
            if (entering()) refreshPlanPrices(false);
        }));
    }
    if (&dataSet == &datasetDetail) linkLines(datasetDetail, true);
}

// Sets up one side's lines after its dataset has opened: page 0 is the decrease side, page 1 the
// increase side. What an earlier opening hooked is dropped before the test for Active, so a closed
// dataset is left without handlers. The lambdas hold a reference to rows, which therefore has to
// be one of the form's own datasets and not a temporary.
void TTBC011Form::linkLines(TADODataSet& rows, bool decrease)
{
    const int page = decrease ? 0 : 1;
    m_lineLinks[page].clear();
    m_rowLinks[page].clear();
    m_helpers[page].clear();
    if (!rows.Active()) return;
    m_helpers[page].push_back(std::make_unique<TDatasetRowNum>(&rows, QStringLiteral("RowNo")));
    m_helpers[page].push_back(std::make_unique<TDataSetBringFieldsValue>(
        &rows, QStringLiteral("TAF068"), QStringLiteral("PrdWithinNo"), QStringLiteral("PrdWithinNo"), QStringLiteral("MainMeasUnitNo,AssistMeasUnitNo"),
        QStringLiteral("MainMeasUnitNo,AssistMeasUnitNo"), DataModule() ? &DataModule()->DBConn : nullptr));
    m_lineLinks[page].push_back(rows.FieldByName(QStringLiteral("PrdWithinNo")).OnChange.connect([this, &rows, decrease](TField&) {
        productChanged(rows, decrease);
    }));
    m_lineLinks[page].push_back(rows.FieldByName(QStringLiteral("AdjNum")).OnChange.connect([this, &rows, decrease](TField&) {
        quantityChanged(rows, decrease);
    }));
    m_lineLinks[page].push_back(rows.FieldByName(QStringLiteral("CostSum")).OnChange.connect([this, &rows](TField&) { costChanged(rows); }));
    if (!decrease)
        // An increase line's cost is typed as a unit cost too.
        m_lineLinks[page].push_back(rows.FieldByName(QStringLiteral("CostPrice")).OnChange.connect([this, &rows](TField&) {
            if (m_busy || !entering() || !editing(rows)) return;
            // Keeps the write to CostSum from coming back through costChanged. With quantity 3 and
            // a typed unit cost of 0.333 the amount is 0.999, rounded to 1.00; costChanged would
            // then divide 1.00 by 3 and replace the typed 0.333 by 0.3333….
            m_busy = true;
            writeFigure(rows.FieldByName(QStringLiteral("CostSum")),
                        Variant(Currency::fromDouble(rows.FieldByName(QStringLiteral("CostPrice")).AsFloat() *
                                                     rows.FieldByName(QStringLiteral("AdjNum")).AsFloat())
                                    .rounded(2)));
            m_busy = false;
        }));
    // A new decrease line is one at once.
    if (decrease)
        m_rowLinks[page].push_back(rows.AfterInsert.connect([](TDataSet& r) { r.FieldByName(QStringLiteral("AdjTypeNo")).SetValue(QStringLiteral("TJ")); }));
    // Skipped while m_busy is on: depotChanged posts line after line and refreshes once at its end
    // instead. For an increase line the product codes are looked up first, so that the factory
    // code and short code can show beside it.
    m_rowLinks[page].push_back(rows.AfterPost.connect([this, &rows, decrease](TDataSet&) {
        if (m_busy) return;
        if (!decrease) knowProductCodes(rows);
        refreshPlanPrices(false);
        refreshTotals();
    }));
    m_rowLinks[page].push_back(rows.AfterDelete.connect([this](TDataSet&) { refreshTotals(); }));
}

// Returns the quantity held in the bill's company and depot and, if asked, its cost price. A
// product without a stock row there counts as 0 held at price 0, and a null price is 0 as well.
// Without a data module or a product it returns before writing to price, so the caller's own
// starting value stands.
double TTBC011Form::stockOf(const QString& product, Currency* price) const
{
    if (!DataModule() || product.isEmpty()) return 0;
    auto row = bills::openRows(DataModule()->DBConn,
                               QStringLiteral("SELECT SepDepotStNum, StCostPrice FROM TBC017 WHERE ComNo = :Com AND DepotNo = :Depot AND PrdWithinNo = :Prd"),
                               {{QStringLiteral("Com"), text(datasetMaster, "ComNo")}, {QStringLiteral("Depot"), text(datasetMaster, "DepotNo")},
                                {QStringLiteral("Prd"), product}});
    if (price) *price = row->IsEmpty() || row->Fields(1).IsNull() ? Currency() : row->Fields(1).AsCurrency();
    return row->IsEmpty() ? 0.0 : row->Fields(0).AsFloat();
}

// The line costs its quantity at the depot's cost price, to the cent.
void TTBC011Form::recost(TADODataSet& rows)
{
    // Starts at zero in case stockOf returns without filling it in; the line then costs nothing.
    Currency price;
    const double held = stockOf(text(rows, "PrdWithinNo"), &price);
    if (m_stock) m_stock->setText(figure(held));
    const double num = rows.FieldByName(QStringLiteral("AdjNum")).AsFloat();
    // Only the amount is rounded to the cent, the unit cost is kept as read: a price of 1.2345 and
    // a quantity of 3 make 3.7035, stored as 3.70 beside 1.2345. The caller must have the row in
    // edit and m_busy set, or these two writes would start the handlers that derive one figure
    // from the other.
    writeFigure(rows.FieldByName(QStringLiteral("CostSum")), Variant(Currency::fromDouble(price.toDouble() * num).rounded(2)));
    writeFigure(rows.FieldByName(QStringLiteral("CostPrice")), Variant(price.toDouble()));
}

// A line that has a product but no quantity begins with 1. Because m_busy is on, that write does
// not run quantityChanged, and recost is called here once for both changes. Whatever cost the line
// had before is replaced by the depot's.
void TTBC011Form::productChanged(TADODataSet& rows, bool decrease)
{
    if (!entering() || m_busy || !editing(rows) || text(rows, "PrdWithinNo").isEmpty()) return;
    m_busy = true;
    TField& num = rows.FieldByName(QStringLiteral("AdjNum"));
    if (num.IsNull() || num.AsFloat() == 0) num.SetValue(Variant(1));
    recost(rows);
    m_busy = false;
    // A decrease line taking more than the depot holds is pointed out (unless the operator turned stock prompts off); the save decides.
    if (decrease) PromptRowStock(this, DataModule(), datasetMaster, rows, 1, QStringLiteral("AdjNum"), Kind);
}

// The two sides treat a new quantity differently. A decrease line is costed afresh at the depot's
// price, which also replaces an amount typed by hand. An increase line keeps its own unit cost and
// only the amount follows: at 2.50 a change from 4 to 6 takes it from 10.00 to 15.00.
void TTBC011Form::quantityChanged(TADODataSet& rows, bool decrease)
{
    if (!entering() || m_busy || !editing(rows) || text(rows, "PrdWithinNo").isEmpty()) return;
    m_busy = true;
    if (decrease) {
        recost(rows);
        // Typed above the depot's stock: pointed out at once, as on choosing the product.
        PromptRowStock(this, DataModule(), datasetMaster, rows, 2, QStringLiteral("AdjNum"), Kind);
    } else {
        writeFigure(rows.FieldByName(QStringLiteral("CostSum")),
                    Variant(Currency::fromDouble(rows.FieldByName(QStringLiteral("CostPrice")).AsFloat() * rows.FieldByName(QStringLiteral("AdjNum")).AsFloat())
                                .rounded(2)));
    }
    m_busy = false;
}

// A typed cost gives the unit cost of the line.
void TTBC011Form::costChanged(TADODataSet& rows)
{
    if (!entering() || m_busy || !editing(rows)) return;
    const double num = rows.FieldByName(QStringLiteral("AdjNum")).AsFloat();
    // Without a quantity there is no unit cost to derive. The typed amount stays, and the division
    // below is kept from dividing by zero.
    if (num == 0) return;
    m_busy = true;
    // The quotient is not rounded here: 10.00 over 3 gives 3.3333…. With m_busy on, the increase
    // side's CostPrice handler does not multiply it back and overwrite the amount just typed.
    writeFigure(rows.FieldByName(QStringLiteral("CostPrice")), Variant(moneyOf(rows.FieldByName(QStringLiteral("CostSum"))).toDouble() / num));
    m_busy = false;
}

void TTBC011Form::depotChanged()
{
    if (!entering() || m_busy) return;
    // Another depot has another stock and cost price: the lines of both pages are costed again there.
    m_busy = true;
    for (TADODataSet* rows : {&datasetDetail2, &datasetDetail}) {
        if (!rows->Active()) continue;
        // An open edit is posted first, so that what was typed last is kept and the walk below
        // starts from stored rows.
        if (editing(*rows)) rows->Post();
        for (rows->First(); !rows->Eof(); rows->Next()) {
            if (text(*rows, "PrdWithinNo").isEmpty()) continue;
            rows->Edit();
            // Increase lines are costed at the new depot's price too, so a unit cost typed on them
            // is replaced here.
            recost(*rows);
            rows->Post();
        }
        rows->First();
    }
    m_busy = false;
    // Has to follow the loop, which has just given the last increase line the depot's price again.
    // With the box unticked the call returns at once and the new costs stand.
    EqualizeIncreaseCost();
    refreshPlanPrices(false);
    refreshTotals();
}

bool TTBC011Form::eventFilter(QObject* watched, QEvent* event)
{
    if (m_increaseGrid && (watched == m_increaseGrid || watched == m_increaseGrid->viewport()) && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keys held with Shift, Ctrl or Alt go on to the base class. KeypadModifier is let through
        // because Qt sets it for Enter on the numeric keypad. When GridKeyDown reports the key as
        // handled, the event stops here and the grid does not act on it a second time.
        if ((key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) && GridKeyDown(*m_increaseGrid, key->key())) {
            refreshTotals();
            return true;
        }
    }
    return TvqQueryInputForm::eventFilter(watched, event);
}

// Keeps to one unfinished line at a time. An open line without a product ends the call; one with a
// product is posted. The last stored line is then looked at in the same way, and only if it has
// its product is a new one appended.
void TTBC011Form::AppendIncreaseLine()
{
    if (!entering() || !datasetDetail2.Active()) return;
    if (editing(datasetDetail2)) {
        // A line still without its product is the one to fill in.
        if (text(datasetDetail2, "PrdWithinNo").isEmpty()) return;
        datasetDetail2.Post();
    }
    if (!datasetDetail2.IsEmpty()) {
        datasetDetail2.Last();
        if (text(datasetDetail2, "PrdWithinNo").isEmpty()) return;
    }
    datasetDetail2.Append();
}

// The listed bill supplies depot and day for columns 2 and 3, the bill being entered for 0 and 1.
// An empty list has no row to take them from, so the method returns; the master only has to be
// open. Both sides are refreshed together, as they share depot and day.
void TTBC011Form::refreshPlanPrices(bool listed)
{
    if (!DataModule()) return;
    const TDataSet& bill = listed ? static_cast<const TDataSet&>(datasetResult) : static_cast<const TDataSet&>(datasetMaster);
    if (!bill.Active() || (listed && bill.IsEmpty())) return;
    const QString depot = text(bill, "DepotNo");
    const TField* day = bill.FindField(QStringLiteral("OperationDt"));
    m_planPrices[listed ? 2 : 0]->Refresh(DataModule()->DBConn, depot, day, listed ? GridDetail() : DetailGrid());
    m_planPrices[listed ? 3 : 1]->Refresh(DataModule()->DBConn, depot, day, listed ? m_increaseResultGrid : m_increaseGrid);
}

void TTBC011Form::increaseResultOpened()
{
    if (DataModule()) SetDisplayLabels(dataSetResultDetail2, QStringLiteral("VBC012"));
    for (const char* hidden : {"ID", "BlKindNo", "BlNo", "RowMark", "AdjTypeNo", "MainMeasUnitNo", "AssistMeasUnitNo", "AssistAdjNum", "AddupOutInNum"})
        if (TField* f = dataSetResultDetail2.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    // The names cover more than one form of the result; FindField returns null for a column that
    // is absent, and it is passed over.
    for (const char* money : {"CostPrice", "CostSum", "UnTxSum", "StandPriceX"})
        if (TField* f = dataSetResultDetail2.FindField(QString::fromLatin1(money))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    refreshPlanPrices(true);
    if (!m_increaseResultGrid) return;
    // The footer counts the lines and sums what came in; it shows only under lines.
    TDBGridColumns& columns = m_increaseResultGrid->Columns();
    if (TColumn* rowNo = columns.FindColumnByField(QStringLiteral("RowNo"))) rowNo->SetFooter({fvtCount, {}, {}});
    for (const char* summed : {"AdjNum", "CostSum", "UnTxSum"})
        if (TColumn* c = columns.FindColumnByField(QString::fromLatin1(summed)))
            c->SetFooter({fvtSum, {}, QString::fromLatin1(std::strcmp(summed, "AdjNum") == 0 ? "#,##0.##" : "#,##0.00")});
    m_increaseResultGrid->SetFooterRowCount(dataSetResultDetail2.IsEmpty() ? 0 : 1);
    // Whether the listed bill has increase lines is known only once this dataset has opened, so
    // the stock-in actions are judged again here.
    applyDepotActions();
}

// Looks up the codes of products not met before, all in one query, and leaves at once if there are
// none. Duplicates are dropped while collecting, so a product on five lines is asked for once. The
// rows are read through a clone, which keeps the operator's position.
void TTBC011Form::knowProductCodes(TDataSet& rows)
{
    if (!DataModule() || !rows.Active()) return;
    QStringList missing;
    TDataSet copy;
    copy.Clone(rows);
    for (copy.First(); !copy.Eof(); copy.Next())
        if (const QString p = text(copy, "PrdWithinNo"); !p.isEmpty() && !m_productCodes.contains(p) && !missing.contains(p)) missing << p;
    if (missing.isEmpty()) return;
    TSqlCondition q;
    q.sql(QStringLiteral("SELECT PrdWithinNo, FactNo, PrdCode FROM TAF068 WHERE ")).inList(QStringLiteral("PrdWithinNo"), missing);
    auto found = bills::openRows(DataModule()->DBConn, q.Text(), q.Params());
    // Each product asked for is entered with empty codes first, and rows that are found then
    // overwrite it. One that TAF068 does not hold is thereby known as well and does not cause the
    // same query after every post.
    for (const QString& p : missing) m_productCodes.insert(p, {});
    for (found->First(); !found->Eof(); found->Next())
        m_productCodes.insert(found->Fields(0).AsString().trimmed(), {found->Fields(1).AsString().trimmed(), found->Fields(2).AsString().trimmed()});
    // The calculated columns were worked out before the codes were known, so the current row is
    // calculated again and the grid repainted.
    rows.RecalcCurrentRow();
    if (m_increaseGrid) m_increaseGrid->viewport()->update();
}

// Gives the last increase line what the others leave of the decrease side's plan cost. Decrease
// lines of 10 at 1.25 and 3 at 2.333 make 19.499, so the target is 19.50; with 8.00 on the other
// increase lines the last one gets 11.50, and at quantity 4 a unit cost of 2.875. Should the
// others come to more than the target, the last amount turns negative. If either side has no
// lines, nothing changes.
void TTBC011Form::EqualizeIncreaseCost()
{
    if (!entering() || !m_equal || !m_equal->isChecked() || !DataModule()) return;
    // Rows still being typed are posted first, so that their quantities and amounts are in the
    // figures read below.
    for (TADODataSet* rows : {&datasetDetail, &datasetDetail2})
        if (editing(*rows)) rows->Post();
    if (datasetDetail.IsEmpty() || datasetDetail2.IsEmpty()) return;
    // The accounting cost of what goes out: each decrease line at the plan price of its product in the depot on the day.
    const Currency target = decreasePlanCost();
    std::vector<Currency> others;
    // RecNo counts from 1, so the test leaves out the last row: of three lines, the first two are
    // collected. With a single line the list is empty and that line takes the whole target.
    for (datasetDetail2.First(); !datasetDetail2.Eof(); datasetDetail2.Next())
        if (datasetDetail2.RecNo() < datasetDetail2.RecordCount()) others.push_back(moneyOf(datasetDetail2.FieldByName(QStringLiteral("CostSum"))));
    datasetDetail2.Last();
    m_busy = true;
    datasetDetail2.Edit();
    TField& num = datasetDetail2.FieldByName(QStringLiteral("AdjNum"));
    // The quantity is the divisor for the unit cost below, so a line without one is given 1.
    if (num.IsNull() || num.AsFloat() == 0) num.SetValue(Variant(1));
    const Currency last = LastIncreaseCost(target, others);
    writeFigure(datasetDetail2.FieldByName(QStringLiteral("CostSum")), Variant(last));
    writeFigure(datasetDetail2.FieldByName(QStringLiteral("CostPrice")), Variant(last.toDouble() / num.AsFloat()));
    datasetDetail2.Post();
    m_busy = false;
    datasetDetail.First();
}

// Walks the lines twice: first to gather the products, so that their plan prices come from a
// single call, then to pair each quantity with its price. The result is rounded once over the
// whole side by CostOf. It moves datasetDetail and leaves it on the first row, so callers post
// open edits beforehand and make sure there is a data module.
Currency TTBC011Form::decreasePlanCost()
{
    QStringList products;
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) products << text(datasetDetail, "PrdWithinNo");
    const QString depot = text(datasetMaster, "DepotNo");
    const QHash<QString, double> plan = OpenPlanPrices(DataModule()->DBConn, {depot}, products,
                                                       datasetMaster.FieldByName(QStringLiteral("OperationDt")).AsDateTime());
    std::vector<TPricedQuantity> out;
    // The prices are keyed by product, a tab and the depot. A product without a plan price is not
    // in the hash; value() then gives 0, and the line adds nothing to the cost.
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next())
        out.push_back({datasetDetail.FieldByName(QStringLiteral("AdjNum")).AsFloat(),
                       Currency::fromDouble(plan.value(text(datasetDetail, "PrdWithinNo") + u'\t' + depot))});
    datasetDetail.First();
    return CostOf(out);
}

// Open rows are posted because the sum is taken over a clone. The sides can still differ after
// EqualizeIncreaseCost, which does nothing when one has no lines: a decrease cost of 19.50 with no
// increase line compares 19.50 with 0. Without a data module no plan price can be read, and the
// answer is true.
bool TTBC011Form::IsCostEqual()
{
    if (!DataModule()) return true;
    for (TADODataSet* rows : {&datasetDetail, &datasetDetail2})
        if (editing(*rows)) rows->Post();
    return decreasePlanCost() == sumOf(datasetDetail2, "CostSum");
}

void TTBC011Form::FormShow()
{
    TvqQueryInputForm::FormShow();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    if (!conn) return;
    // The department tree is filled at the first showing only, so departments ticked in it are not
    // lost when the form is shown again.
    if (!m_deptFilled) {
        m_deptFilled = true;
        m_qDept->SetConnection(conn);
        m_qDept->FillTree();
    }
    // The approval states mean something only where adjustments are checked or audited.
    const BillKindMarks marks = ReadBillKindMarks(Kind, conn);
    const bool examined = marks.check || marks.audit || marks.audit2 || marks.audit3;
    // Both approval boxes go back to "全部" before they are hidden. Otherwise a choice that can no
    // longer be seen would go on narrowing the list through FilterRecord. The caption in the form
    // layout is a separate widget and has to be hidden as well.
    if (!examined) m_qExamine->setCurrentIndex(0);
    m_qExamine->setVisible(examined);
    if (!examined) ListExamineFilter()->setCurrentIndex(0);
    m_listExamine->SetVisible("QSPRGroup", examined);
    if (auto* rows = qobject_cast<QFormLayout*>(panQuery()->layout()))
        if (QWidget* label = rows->labelForField(m_qExamine)) label->setVisible(examined);
}

void TTBC011Form::refreshTotals()
{
    // One test covers the three total labels, since the constructor makes them together.
    if (!m_tzTotal) return;
    const Currency tz = sumOf(datasetDetail2, "CostSum"), tj = sumOf(datasetDetail, "CostSum");
    m_tzTotal->setText(figure(tz.toDouble()));
    m_tjTotal->setText(figure(tj.toDouble()));
    // The net is increase less decrease: 120.00 in and 100.00 out show 20.00, and a bill that
    // takes out more than it brings in shows a negative figure.
    m_netTotal->setText(figure((tz - tj).toDouble()));
}

// Numbers 0, 1 and 2 give the increase, decrease and net totals; any other gives the stock label,
// which recost fills with the quantity held for the line it costed last. The text is returned as
// displayed, and is empty if the label was not made.
QString TTBC011Form::Figure(int which) const
{
    const QLabel* box = which == 0 ? m_tzTotal : which == 1 ? m_tjTotal : which == 2 ? m_netTotal : m_stock;
    return box ? box->text() : QString();
}

// The order matters. Rows are posted so that their figures count, the cost is evened out next, and
// only then are the two sides compared, so the operator is asked just about a difference that
// could not be removed. The settlement date and the base class's checks follow. Returning false at
// any step stops the save, with the rows posted so far kept in their datasets.
bool TTBC011Form::CheckBeforePost()
{
    for (TADODataSet* rows : {&datasetDetail, &datasetDetail2})
        if (rows->Active() && editing(*rows)) rows->Post();
    // When only lines were changed the master is still in browse state; it is put into edit so
    // that the steps that follow find it open.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    EqualizeIncreaseCost();
    // With the box ticked the increase side should carry the decrease side's plan cost; one that does not is saved only when asked.
    if (entering() && m_equal && m_equal->isChecked() && !IsCostEqual() &&
        MessageBox(this, QStringLiteral("调增成本不等于调减的核算成本,是否保存?"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // CheckSettleDate reports a refusal by throwing. It is caught here and shown as a message, so
    // that it ends this save and nothing more.
    try {
        stock_out::CheckSettleDate(*this, Kind, Kind);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Set before the base class takes over, so that the rule, which has no window of its own here,
    // can have its shortage text shown by the form.
    if (m_rule) m_rule->WarnShortage = [this](const QString& list) { MessageBox(this, list, GetPhrase(7008), MB_OK | MB_ICONINFORMATION); };
    return TvqQueryInputForm::CheckBeforePost();
}

// The increase grid and the check box are this form's additions, so they are opened and locked
// here, in step with Append and Edit. The depot actions come last because the base class may have
// enabled them just before.
void TTBC011Form::SetFormState(uint8_t state)
{
    TvqQueryInputForm::SetFormState(state);
    const bool open = state == FormStates::Append || state == FormStates::Edit;
    if (m_increaseGrid) m_increaseGrid->SetReadOnly(!open);
    if (m_equal) m_equal->setEnabled(open);
    applyDepotActions();
}

// Stock-ins are made of the increase lines, stock-outs of the decrease lines: none for a side the listed bill has not.
void TTBC011Form::applyDepotActions()
{
    const bool listed = datasetResult.Active() && !datasetResult.IsEmpty();
    // A side counts as absent when no bill is listed, when its state reads -1, or when its line
    // dataset is closed or empty. The code below can only disable actions, so it has to run after
    // whatever enabled them; SetFormState and RefreshActionStates both call the base class first.
    const auto without = [&](const char* state, const TADODataSet& lines) {
        return !listed || text(datasetResult, state) == u"-1" || !lines.Active() || lines.IsEmpty();
    };
    const auto off = [this](std::initializer_list<const char*> names) {
        for (const char* name : names)
            if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(false);
    };
    if (without("InDepotStateNo", dataSetResultDetail2)) off({"ActInDepot", "ActCancelInDepot"});
    if (without("OutDepotStateNo", dataSetResultDetail)) off({"ActOutDepot", "ActCancelOutDepot"});
}

// The two actions take turns by the listed bill's PutInMark. At "2" referring is hidden and
// cancelling is offered; at "1" referring is enabled, provided the bill's state is MAK in upper or
// lower case. With nothing listed, or during entry, the mark is empty: referring stays visible but
// disabled, and cancelling is hidden.
void TTBC011Form::RefreshActionStates()
{
    TvqQueryInputForm::RefreshActionStates();
    applyDepotActions();
    const bool listed = !entering() && datasetResult.Active() && !datasetResult.IsEmpty();
    const QString mark = listed ? text(datasetResult, "PutInMark") : QString();
    if (TAction* refer = Action(QStringLiteral("ActRefer"))) {
        refer->setEnabled(mark == u"1" && text(datasetResult, "BlProcStateNo").toUpper() == u"MAK");
        refer->setVisible(mark != u"2");
    }
    if (TAction* cancel = Action(QStringLiteral("ActCancelRefer"))) {
        cancel->setEnabled(mark == u"2");
        cancel->setVisible(mark == u"2");
    }
}

// Refers the listed bill, or takes that back, and returns whether it worked. The bill is reloaded
// first, so number and depot come from the database as it is now and not from a list read earlier.
// After a success the list row and the bill are read again, since both show the changed state.
bool TTBC011Form::ReferListedBill(bool refer)
{
    if (!DataModule() || entering() || !datasetResult.Active() || datasetResult.IsEmpty()) return false;
    ReloadCurrentBill();
    const QString no = text(datasetMaster, "BlNo");
    QString message;
    TADOConnection& conn = DataModule()->DBConn;
    // Only the decrease lines go along, with AdjNum named as their quantity and OperationDt as the
    // date column. Taking it back needs no lines, just the master.
    const bool done = refer ? stock_receipts::ReferStockBill(conn, Kind, no, text(datasetMaster, "DepotNo"), DataModule()->LoginInfo.HandlerNo,
                                                             datasetMaster, datasetDetail, message, {}, QStringLiteral("OperationDt"),
                                                             QStringLiteral("AdjNum"))
                            : stock_receipts::CancelReferStockBill(conn, Kind, no, datasetMaster, message);
    if (done) {
        RefreshResultRow(1, QStringLiteral("BlNo"));
        ReloadCurrentBill();
        if (!refer) MessageBox(this, GetPhrase(8174), QStringLiteral("提示"), MB_OK);
    } else if (!message.isEmpty()) {
        MessageBox(this, refer ? message : GetPhrase(8175) + message, QStringLiteral("提示"), MB_OK);
    }
    // Runs after a failure as well, because the reload at the start may have brought in a state
    // that calls for other buttons.
    RefreshActionStates();
    return done;
}

// Builds the WHERE terms of the list query. It is const but can still change what the operator
// sees: empty day boxes are filled in, so that the range actually used is on display.
TSqlCondition TTBC011Form::GetStartCondition() const
{
    TSqlCondition c;
    // A condition that holds for each row, so that the terms after it can start with " AND "
    // without asking whether they are the first.
    c.sql(QStringLiteral("1=1"));
    // A typed bill number overrides all other choices. The bill is then found even when its day,
    // company or depot lies outside what the boxes say.
    if (!m_qBlNo->text().trimmed().isEmpty()) {
        purchasing::AddContainsTerm(c, QStringLiteral("BlNo"), m_qBlNo->text());
        c.sql(QStringLiteral(" AND BlKindNo = ")).value(Kind);
        return c;
    }
    if (!m_qFrom->isEmpty() && !m_qTo->isEmpty() && m_qTo->date() < m_qFrom->date())
        throw EDatabaseError(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    // No start day: from the chosen companies' first day of queries; no end day: up to the server's day.
    const QStringList companies = purchasing::ChosenLookupKeys(m_qCom);
    if (m_qFrom->isEmpty()) {
        QStringList literals;
        for (const QString& company : companies) literals << sql::quotedLiteral(company);
        // The first ten characters are the yyyy-MM-dd part, whatever time follows. If they are no
        // date, the start box stays empty.
        const QDate start = QDate::fromString(GetDefaultStartDate(literals.isEmpty() ? Variant() : Variant(literals.join(u','))).left(10),
                                              QStringLiteral("yyyy-MM-dd"));
        if (start.isValid()) m_qFrom->setDate(start);
    }
    if (m_qTo->isEmpty()) m_qTo->setDate(GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr).toQDateTime().date());
    purchasing::AddDayRangeTerm(c, QStringLiteral("OperationDt"), m_qFrom, m_qTo);
    purchasing::AddChoiceTerm(c, QStringLiteral("ComNo"), m_qCom);
    purchasing::AddChoiceTerm(c, QStringLiteral("DepotNo"), m_qDepot);
    purchasing::AddChoiceTerm(c, QStringLiteral("OperationTypeNo"), m_qType);
    purchasing::AddTickedDepartmentsTerm(c, *m_qDept);
    purchasing::AddChoiceTerm(c, QStringLiteral("EmpNo"), m_qEmp);
    purchasing::AddChoiceTerm(c, QStringLiteral("Batch"), m_qProject);
    purchasing::AddChoiceTerm(c, QStringLiteral("RecManNo"), m_qMaker);
    // A bill is listed if one of its lines, on either side, has a chosen product, as the subquery
    // does not ask for AdjTypeNo. The closing bracket added last ends the subquery and not the
    // list of values.
    if (const QStringList products = purchasing::ChosenLookupKeys(m_qProduct); !products.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBC012 WHERE BlKindNo = 'TBC011' AND PrdWithinNo IN "))
            .valueList(products)
            .sql(QStringLiteral(")"));
    // The box's index less one is the value asked for, so the order of captions in the constructor
    // is part of the query: "已审批" at index 1 asks for 0, "未审批" for 1. The same holds below, where
    // "全部入库", "部分入库" and "未入库" ask for 0, 1 and 2. Index 0 adds no term.
    if (m_qExamine->isVisible() && m_qExamine->currentIndex() > 0)
        c.sql(QStringLiteral(" AND ExamineStateNo = %1").arg(m_qExamine->currentIndex() - 1));
    if (m_qInState->currentIndex() > 0) c.sql(QStringLiteral(" AND InDepotStateNo = %1").arg(m_qInState->currentIndex() - 1));
    if (m_qOutState->currentIndex() > 0) c.sql(QStringLiteral(" AND OutDepotStateNo = %1").arg(m_qOutState->currentIndex() - 1));
    c.sql(QStringLiteral(" AND BlKindNo = ")).value(Kind);
    return c;
}

} // namespace orvia::modules::lending

namespace orvia::modules::lending {

QComboBox* TTBC011Form::ListExamineFilter() const { return m_listExamine->Box("QSPRGroup"); }

// The query's approval choice is the list's quick filter too.
void TTBC011Form::DoAtBeforeQueryPost()
{
    TvqQueryInputForm::DoAtBeforeQueryPost();
    QComboBox* quick = ListExamineFilter();
    // Blocks the box's signals, so that setting it does not filter the rows still listed from the
    // last query. The index can be copied as it stands because both boxes list the same three
    // choices in the same order.
    const QSignalBlocker quiet(quick);
    quick->setCurrentIndex(m_qExamine->currentIndex());
}

// The base class decides first, and the quick filter can only turn down a record it accepted.
// Datasets other than the result list pass untouched. The test for null covers calls that come
// before the constructor has made the filter.
void TTBC011Form::FilterRecord(TDataSet& ds, bool& accept)
{
    TvqQueryInputForm::FilterRecord(ds, accept);
    if (accept && &ds == &datasetResult && m_listExamine) accept = m_listExamine->Accepts(ds);
}

} // namespace orvia::modules::lending
