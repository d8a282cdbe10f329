/*
 * Maintains return bills for requisitioned goods: a query panel, a filterable list, and the entry
 * of one bill with its product lines. Describe supplies the tables, columns and rule, and the
 * constructor adds the query controls and hooks the dataset events. While a bill is entered,
 * changes of product, quantity, cost, tax rate or depot run handlers that end in recalcRow, which
 * settles the line's cost and tax. Two flags steer these handlers: m_busy silences them during the
 * form's own writes, and m_imported marks lines taken from a requisition. An import must raise
 * m_imported before the dialog runs and fill m_importPrices afterwards, because numChanged prices
 * from that map.
 */
#include "modules/stock-receipts/requisition-returns/TTBC028_1Form.h"
#include "framework/forms/TProductFunctionConfig.h"
#include "platform/ui/grid/GridColumns.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/checks/DetailStock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/stock-receipts/common/ListColumns.h"
#include "modules/stock-receipts/common/StockInQueryTerms.h"
#include "modules/stock-receipts/requisition-returns/TTBC028_1ImportForm.h"
#include "modules/stock-receipts/requisition-returns/TTBC028_1Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QVBoxLayout>
#include <QLocale>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

namespace orvia::modules::stock_receipts {

namespace {

// A missing field, a null and a blank value all come back as an empty string, so callers need a
// single isEmpty test. It reads the row the dataset stands on.
QString text(const TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// Entry 0 stands for no restriction, and the given items follow from entry 1. The query condition
// and the list filter both rely on this shift: the state number is the index minus 1.
QComboBox* stateBox(QWidget* parent, const QString& name, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItem(QStringLiteral("全部"));
    box->addItems(items);
    return box;
}

// Captions of the list, the lines and what the stock-ins made of each line found of them.
const purchasing::FieldCaption Captions[] = {
    {"BlNo", "单据号码"}, {"OperationDt", "业务日期"}, {"DeptNm", "部门"}, {"EmpNm", "业务员"}, {"OperationTypeName", "业务类型"},
    {"ProjNo", "项目号"}, {"DepotName", "仓库"}, {"ShiftToBlNo", "领用单号"}, {"RecManName", "制单人"}, {"RecDt", "制单日期"},
    {"ContractNo", "合同号"}, {"Memo", "备注"}, {"ComNm", "公司"}, {"BlProcStateName", "单据状态"}, {"BlActStateName", "单据关闭状态"},
    {"InDepotStateNm", "入库状态"}, {"ExteriorUnitName", "外部单位"}, {"RowNo", "行号"}, {"PrdCode", "商品编码"},
    {"PrdNm", "商品名称"}, {"MeasUnitName", "单位"}, {"CostSum", "成本金额"}, {"Num", "数量"}, {"Taxrate", "税率"}, {"Tax", "税额"},
    {"TaxSum", "金额"}, {"SUMEligibleNum", "合格数"}, {"SUMUnEligibleNum", "不合格数"}, {"SUMRejectNum", "报废数"},
    {"FactNo", "厂商编码"}, {"RKNum", "已入库数量"}, {"UnTxSum", "无税金额"}};

// The order of both lists is part of the query, because the position gives the state number. With
// the leading entry at 0, 已审批 has index 1 and asks for state 0, and 部分入库 has index 2 and asks for
// state 1. Reordering or inserting an item changes which bills are found.
const QStringList ExamineItems = {QStringLiteral("已审批"), QStringLiteral("未审批")};
const QStringList InDepotItems = {QStringLiteral("全部入库"), QStringLiteral("部分入库"), QStringLiteral("未入库")};

} // namespace

// The constructor passes the result to the base class before any member of this form exists, so
// nothing here may depend on the form's own state.
TBillFormDescriptor TTBC028_1Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTBC028_1Rule::Kind();
    d.Master = {QStringLiteral("TBC028"), QStringLiteral("SELECT * FROM TBC028"),
                QStringLiteral("BlNo,OperationTypeNo,OperationDt,RecDt,ComNo,DeptNo,ExteriorUnitNo,EmpNo,RecManNo,BlProcStateNo,BlActStateNo,"
                               "DepotNo,ProjNo,Memo,BlKindNo,ShiftToBlKindNo,ShiftToBlNo,ContractNo"),
                QStringLiteral("BlNo")};
    d.Detail = {QStringLiteral("TBC029"), QStringLiteral("SELECT * FROM TBC029"),
                QStringLiteral("BlNo,BlKindNo,RowNo,RowMark,PrdWithinNo,Memo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Taxrate,UnTxSum,"
                               "CostSum,Tax,AddupOutInNum,AddupUntreadNum,ShiftToBlRowMark"),
                QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VBC028_1"), QStringLiteral("SELECT * FROM VBC028_1"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = {{QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("DeptNo"), QStringLiteral("部门")},
                     {QStringLiteral("EmpNo"), QStringLiteral("员工")},
                     {QStringLiteral("OperationDt"), QStringLiteral("业务日期")},
                     {QStringLiteral("OperationTypeNo"), QStringLiteral("业务类型")},
                     {QStringLiteral("ProjNo"), QStringLiteral("项目号")},
                     {QStringLiteral("DepotNo"), QStringLiteral("仓库")},
                     {QStringLiteral("ShiftToBlKindNo"), QStringLiteral("来源单据"), true},
                     {QStringLiteral("ShiftToBlNo"), QStringLiteral("来源单号"), true},
                     {QStringLiteral("ExteriorUnitNo"), QStringLiteral("外部单位")},
                     {QStringLiteral("ContractNo"), QStringLiteral("合同号")},
                     {QStringLiteral("BlNo"), QStringLiteral("单据号码"), true},
                     {QStringLiteral("RecDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                     {QStringLiteral("BlProcStateNo"), QStringLiteral("单据状态"), true},
                     {QStringLiteral("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},     {QStringLiteral("DeptNo"), QStringLiteral("TAF066_1")},
                 {QStringLiteral("EmpNo"), QStringLiteral("TAF074")},     {QStringLiteral("OperationTypeNo"), QStringLiteral("TAF080")},
                 {QStringLiteral("ProjNo"), QStringLiteral("TAF081")},    {QStringLiteral("DepotNo"), QStringLiteral("TAF062")},
                 {QStringLiteral("ShiftToBlKindNo"), QStringLiteral("TAS030")}, {QStringLiteral("ExteriorUnitNo"), QStringLiteral("TAF071")},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},  {QStringLiteral("BlProcStateNo"), QStringLiteral("TAS032")},
                 {QStringLiteral("PrdWithinNo"), QStringLiteral("TAF068")}, {QStringLiteral("MainMeasUnitNo"), QStringLiteral("TAF184")}};
    // The read-only setting the grid derives from these columns holds while no bill is entered.
    // During entry applyLineColumns replaces it line by line.
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("PrdWithinNo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("商品")},
                       {QStringLiteral("MainMeasUnitNo"), 60, TCellEditorKind::Auto, true, false, QStringLiteral("单位")},
                       {QStringLiteral("Num"), 80, TCellEditorKind::Number, false, true, QStringLiteral("数量")},
                       {QStringLiteral("UnTxSum"), 100, TCellEditorKind::Number, false, true, QStringLiteral("成本金额")},
                       {QStringLiteral("Taxrate"), 60, TCellEditorKind::Number, false, false, QStringLiteral("税率")},
                       {QStringLiteral("Tax"), 90, TCellEditorKind::Number, true, true, QStringLiteral("税额")},
                       {QStringLiteral("CostSum"), 100, TCellEditorKind::Number, true, true, QStringLiteral("成本")},
                       {QStringLiteral("AddupOutInNum"), 70, TCellEditorKind::Number, true, false, QStringLiteral("已入数量")},
                       {QStringLiteral("Memo"), 200, TCellEditorKind::Auto, false, false, QStringLiteral("备注")}};
    d.QuantityFields = {QStringLiteral("Num"), QStringLiteral("AddupOutInNum")};
    d.CostFields = {QStringLiteral("CostSum"), QStringLiteral("UnTxSum"), QStringLiteral("Tax")};
    // The IMPORT list is read by ActFromTBC028Execute, which closes the inputs and then reopens
    // the controls named here. The names must therefore match the object names of the controls,
    // and gridDetail.Num names a column of the grid rather than an edit.
    d.RelationCodes = {{QStringLiteral("SETTLEACCOUNT"), {QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtMemo")}},
                       {QStringLiteral("REFERRED"), {QStringLiteral("edtOperationDt"), QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtMemo")}},
                       {QStringLiteral("IMPORT"),
                        {QStringLiteral("edtOperationDt"), QStringLiteral("cmbOperationTypeNo"), QStringLiteral("cmbDepotNo"),
                         QStringLiteral("edtMemo"), QStringLiteral("gridDetail.Num")}}};
    // The import needs this rule: ActFromTBC028Execute gives up when GetRule returns nothing, and
    // otherwise hands the rule to the picker.
    d.Rule = RuleOf<TTBC028_1Rule>();
    d.PrintTemplate = TTBC028_1Rule::Kind();
    return d;
}

// The object names given to the controls matter beyond this constructor. RegisterQueryConditions
// refers to the query controls by name, and SetPope finds the approval label by name.
TTBC028_1Form::TTBC028_1Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBC028_1Form"));
    setWindowTitle(QStringLiteral("领用退回单"));
    // Without a data module the connection is null, and the query panel is still built.
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    auto* query = new QFormLayout(panQuery());
    using purchasing::AddLookupRow;
    using purchasing::AddTextRow;
    m_qCom = AddLookupRow(*query, QStringLiteral("公司:"), QStringLiteral("QComNo"), QStringLiteral("TAF022"));
    m_qDept = AddLookupRow(*query, QStringLiteral("部门:"), QStringLiteral("QDeptNo"), QStringLiteral("TAF066"));
    m_qEmp = AddLookupRow(*query, QStringLiteral("业务员:"), QStringLiteral("cbbemp"), QStringLiteral("TAF074"));
    m_qDepot = AddLookupRow(*query, QStringLiteral("仓库:"), QStringLiteral("QDepotNo"), QStringLiteral("TAF062"));
    // The salesmen offered serve in the chosen departments, the depots offered are the chosen companies'.
    OfferDepartmentTreeStaff(*m_qEmp, *this, *m_qDept);
    OfferDepotsOfCompanies(*this, *m_qCom, *m_qDepot, false);
    // Gives two day ranges, each with its own check: first is the business date and second the
    // date the bill was made. GetStartCondition uses a range only when its check is set.
    m_days = purchasing::AddDayPairChoice(*query, *this, QStringLiteral("业务日期:"), QStringLiteral("QDtFrom"), QStringLiteral("QDtTo"),
                                          QStringLiteral("制单日期:"), QStringLiteral("FQRecDtFrom"), QStringLiteral("FQRecDtTo"), conn);
    m_qType = AddLookupRow(*query, QStringLiteral("业务类型:"), QStringLiteral("QOperationTypeNo"), QStringLiteral("TAF080"));
    // Keeps the offered operation types to those of this bill kind. The filter text is set before
    // filtering is switched on, so the lookup is not filtered by an earlier text.
    m_qType->setFilter(QStringLiteral("BlKindNo = 'TBC028_1'"));
    m_qType->setFiltered(true);
    m_qBatch = AddLookupRow(*query, QStringLiteral("项目号:"), QStringLiteral("QBatch"), QStringLiteral("TAF081"));
    m_qRecMan = AddLookupRow(*query, QStringLiteral("制单人:"), QStringLiteral("QRecManNo"), QStringLiteral("TAF074"));
    m_qMemo = AddTextRow(*query, QStringLiteral("备注:"), QStringLiteral("QMemo"));
    m_qBlNo = AddTextRow(*query, QStringLiteral("单据号码:"), QStringLiteral("QBlNo"));
    m_qExamine = stateBox(panQuery(), QStringLiteral("QExamineState"), ExamineItems);
    query->addRow(QStringLiteral("审批状态:"), m_qExamine);
    m_qInDepot = stateBox(panQuery(), QStringLiteral("QInDepotState"), InDepotItems);
    query->addRow(QStringLiteral("入库状态:"), m_qInDepot);
    m_qPrd = AddLookupRow(*query, QStringLiteral("商品:"), QStringLiteral("qPrd"), QStringLiteral("TAF068"));
    m_qShiftToBlNo = AddTextRow(*query, QStringLiteral("领用单号:"), QStringLiteral("QShiftToBlNo"));
    m_qUnit = AddLookupRow(*query, QStringLiteral("外部单位:"), QStringLiteral("QExteriorUnit"), QStringLiteral("TAF071"));
    m_qContract = AddTextRow(*query, QStringLiteral("合同号:"), QStringLiteral("QContractNo"));

    // These boxes narrow the list already loaded, while their counterparts in the query panel
    // become part of the SQL. They exist only when the result grid has a parent to hold them,
    // which is why other methods test the pointers first.
    if (ResultGrid() && ResultGrid()->parentWidget()) {
        auto* strip = new QFrame(ResultGrid()->parentWidget());
        strip->setObjectName(QStringLiteral("panListStates"));
        strip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto* row = new QHBoxLayout(strip);
        m_fExamine = stateBox(strip, QStringLiteral("FQExamineState"), ExamineItems);
        m_fInDepot = stateBox(strip, QStringLiteral("FQInDepotState"), InDepotItems);
        auto* examineLabel = new QLabel(QStringLiteral("审批状态:"), strip);
        examineLabel->setObjectName(QStringLiteral("LFQExamineState"));
        row->addWidget(examineLabel);
        row->addWidget(m_fExamine);
        row->addWidget(new QLabel(QStringLiteral("入库状态:"), strip));
        row->addWidget(m_fInDepot);
        row->addStretch();
        // Position 0 places the strip ahead of whatever the layout already holds, including the
        // grid.
        if (auto* column = qobject_cast<QBoxLayout*>(ResultGrid()->parentWidget()->layout())) column->insertWidget(0, strip);
        // Each change has the filter state refreshed. AfterPost blocks this signal when it sets
        // both boxes itself, so that the refresh happens once.
        for (QComboBox* box : {m_fExamine, m_fInDepot}) connect(box, &QComboBox::currentIndexChanged, this, [this] { RefreshFilterState(); });
    }
    // The bill's totals and the current line's stock, beside the maker's fields.
    {
        auto* totals = new QWidget(panSingleTable2());
        totals->setObjectName(QStringLiteral("panTotals"));
        auto* rows = new QFormLayout(totals);
        rows->setContentsMargins(0, 0, 0, 0);
        // Captions go through fromUtf8 because they hold Chinese text, while the names are plain
        // ASCII. The boxes are read-only because ShowTotals and lookStock write them.
        const auto box = [&](const char* caption, const char* name) {
            QLineEdit* edit = AddTextRow(*rows, QString::fromUtf8(caption), QString::fromLatin1(name));
            edit->setReadOnly(true);
            edit->setAlignment(Qt::AlignRight);
            return edit;
        };
        m_costTotal = box("成本金额合计:", "UnTxSum");
        m_taxTotal = box("税额合计:", "Tax");
        m_sumTotal = box("金额合计:", "TxSum");
        m_stock = box("结存数量:", "edtDepotStNum");
        if (QLayout* panel = panSingleTable2()->layout()) panel->addWidget(totals);
        else (new QVBoxLayout(panSingleTable2()))->addWidget(totals);
    }
    // Which columns may be typed in depends on the current line, since a line from a requisition
    // is more restricted than one entered by hand. The grid must therefore be adjusted on each
    // move between lines.
    datasetDetail.AfterScroll.add([this](TDataSet&) { applyLineColumns(); });
    datasetDetail.AfterPost.add([this](TDataSet&) { ShowTotals(); });
    datasetDetail.AfterDelete.add([this](TDataSet&) { ShowTotals(); });
    // The names in the list are key and bookkeeping fields, given apart from the captioned ones.
    // The totals follow at once because outside entry they are summed from these rows.
    dataSetResultDetail.AfterOpen.add([this](TDataSet& rows) {
        ShowNamedColumns(rows, GridDetail(), Captions,
                         {"ID", "AddupUntreadNum", "AddupOutInNum", "PrdWithinNo", "BlKindNo", "ShiftToBlRowMark", "CostPrice",
                          "MainMeasUnitNo", "RowMark", "BlNo"});
        ShowTotals();
    });
    datasetResult.AfterOpen.add([this](TDataSet& list) {
        ShowNamedColumns(list, ResultGrid(), Captions,
                         {"ShiftToBlKindName", "ID", "OperationTypeNo", "ComNo", "DeptNo", "EmpNo", "RecManNo", "BlProcStateNo",
                          "BlActStateNo", "DepotNo", "MemoPage", "BlKindNo", "BlKindName", "Tax", "CostSum", "ShiftToBlKindNo", "TxSum",
                          "InDepotStateNo", "OutDepotStateNo", "OutDepotStateNm", "ExamineStateNo", "ExamineStateNm", "ExteriorUnitNo"});
    });
    // The controls the product's functions switch off stay so once the bill of a requisition opened for a change.
    if (TAction* edit = Action(QStringLiteral("actEdit"))) {
        // The existing handler is kept and runs first. Only after it has put the form into the
        // edit state, and SetFormState has worked out m_imported from the listed bill, can the
        // test below give the right answer.
        auto inherited = edit->OnExecute;
        edit->OnExecute = [this, inherited](TAction* a) {
            if (inherited) inherited(a);
            if (GetFormState() == FormStates::Edit && m_imported && DataModule()) ApplyProductComponentSwitches(*this, DataModule()->DBConn);
        };
    }
    TAction* fromRequisition = NewMenuActionList()->addAction(QStringLiteral("ActFromTBC028"), QStringLiteral("从领用单导入"));
    fromRequisition->OnExecute = [this](TAction*) { ActFromTBC028Execute(); };
    if (QMenu* menu = NewMenu()) menu->addAction(fromRequisition);
}

TTBC028_1Form::~TTBC028_1Form() = default;

// Append and Edit are the two states in which lines may be changed. The line handlers, the choice
// of dataset for the totals and the opening of grid columns all depend on this test.
bool TTBC028_1Form::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

// Prices kept from an earlier import are dropped, so a new bill takes its costs from stock.
// m_imported is left alone: ActFromTBC028Execute raises it before its dialog runs, and the flag
// has to last through the append.
void TTBC028_1Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    purchasing::FillNewOperatorBill(*this, datasetMaster, TTBC028_1Rule::Kind());
    m_importPricing = false;
    m_importPrices.clear();
}

// Attaches the field handlers anew whenever the master or the detail dataset opens. The old links
// are cleared first, since otherwise one change would run its handler several times after a
// reopening. Other datasets get only the base class's treatment.
void TTBC028_1Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetMaster) {
        m_links.clear();
        m_links.push_back(purchasing::ClearStaffOnDepartmentChange(*this, datasetMaster, QStringLiteral("DeptNo"), QStringLiteral("EmpNo")));
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("DepotNo")).OnChange.connect([this](TField&) { depotChanged(); }));
        return;
    }
    if (&dataSet != &datasetDetail) return;
    m_lineLinks.clear();
    m_lineHelpers.clear();
    // The helpers work on the detail dataset for row numbers, row marks and the product's units
    // and tax rate. They are held in m_lineHelpers because they must outlive this method, and are
    // replaced at the next opening.
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QString()));
    m_lineHelpers.push_back(std::make_unique<TDataSetBringFieldsValue>(
        &datasetDetail, QStringLiteral("TAF068"), QStringLiteral("PrdWithinNo"), QStringLiteral("PrdWithinNo"),
        QStringLiteral("MainMeasUnitNo,AssistMeasUnitNo,Taxrate"), QStringLiteral("MainMeasUnitNo,AssistMeasUnitNo,Taxrate"),
        DataModule() ? &DataModule()->DBConn : nullptr));
    // Four fields have handlers here. UnTxSum and Tax have none, as recalcRow derives them from
    // CostSum and Taxrate.
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).OnChange.connect([this](TField&) { productChanged(); }));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("Num")).OnChange.connect([this](TField&) { numChanged(); }));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("CostSum")).OnChange.connect([this](TField&) { costChanged(); }));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("Taxrate")).OnChange.connect([this](TField&) { recalcRow(); }));
}

// Looks up stock for the current line or, with allRows, for the lines together, and shows the
// figure in the stock box. With cost set, CostSum is named as the field to fill. Callers raise
// m_busy around the call so that a cost written during it does not start costChanged. Without a
// data module or open lines it returns 0 and leaves the box as it was.
double TTBC028_1Form::lookStock(bool allRows, bool cost)
{
    if (!DataModule() || !datasetDetail.Active()) return 0;
    const double stock = checks::FillDetailStock(datasetMaster, datasetDetail, QStringLiteral("DepotNo"), cost ? QStringLiteral("CostSum") : QString(),
                                                 QStringLiteral("Num"), !allRows, QStringLiteral("PrdWithinNo"), QStringLiteral("OperationDt"),
                                                 &DataModule()->DBConn);
    m_stock->setText(QLocale::system().toString(stock, 'f', 2));
    return stock;
}

// Serves as the fallback rate for lines that have none. A company that is not found, a company
// with a null rate and a missing data module all give zero, so the caller never has to deal with a
// null.
Currency TTBC028_1Form::companyTaxRate() const
{
    if (!DataModule()) return {};
    auto rate = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ComNo, COALESCE(Taxrate, 0) AS Taxrate FROM TAF022 WHERE ComNo = :Com"),
                                {{QStringLiteral("Com"), text(datasetMaster, "ComNo")}});
    return rate->IsEmpty() ? Currency() : Currency::fromDouble(rate->FieldByName(QStringLiteral("Taxrate")).AsFloat());
}

// Rounds the cost to cents, copies it to UnTxSum and derives the tax from the rounded figure. The
// rate is a fraction: a cost of 100.456 becomes 100.46, and at a rate of 0.13 the tax is 13.0598,
// stored as 13.06. The line must already be in edit or insert state and have a product, otherwise
// nothing happens.
void TTBC028_1Form::recalcRow()
{
    if (m_busy || !entering() || (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert) || text(datasetDetail, "PrdWithinNo").isEmpty())
        return;
    // Writing Taxrate and CostSum below fires their change handlers, which lead back here. The
    // flag stops that recursion.
    m_busy = true;
    TField& rate = datasetDetail.FieldByName(QStringLiteral("Taxrate"));
    // Only a null rate is replaced by the company's. A rate of 0 counts as entered and stays.
    if (rate.IsNull()) rate.SetValue(Variant(companyTaxRate().toDouble()));
    const Currency cost = datasetDetail.FieldByName(QStringLiteral("CostSum")).AsCurrency().rounded(2);
    datasetDetail.FieldByName(QStringLiteral("CostSum")).SetValue(Variant(cost));
    datasetDetail.FieldByName(QStringLiteral("UnTxSum")).SetValue(Variant(cost));
    datasetDetail.FieldByName(QStringLiteral("Tax")).SetValue(Variant((cost * Currency::fromDouble(rate.AsFloat())).rounded(2)));
    m_busy = false;
}

// Prepares a line whose product was just chosen: a starting quantity, then stock and cost, then
// the amounts. Imported lines are skipped, because their quantity and cost come from the
// requisition and must not be replaced by stock figures.
void TTBC028_1Form::productChanged()
{
    if (m_busy || m_imported || !entering() || (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert)) return;
    m_busy = true;
    const bool hasProduct = !text(datasetDetail, "PrdWithinNo").isEmpty();
    if (hasProduct) {
        TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
        // The test is on the rounded quantity: a null, 0 or 0.4 becomes 1, while 0.6 stays. m_busy
        // is set, so this write does not run numChanged and the stock is looked up once.
        if (num.IsNull() || qRound(num.AsFloat()) == 0) num.SetValue(Variant(1));
        const double stock = lookStock(false, true);
        // With no stock there is no cost to take over, so the user is asked to type one. A bill
        // that names a source kind gets no message.
        if (stock == 0 && text(datasetMaster, "ShiftToBlKindNo").isEmpty())
            MessageBox(this, QStringLiteral("存在库存为0商品，无法取得成本，请录入成本"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    } else {
        // With the product removed the amounts go to 0. The recalcRow call below then returns at
        // once, since it needs a product.
        for (const char* f : {"Num", "Taxrate", "Tax", "CostSum", "UnTxSum"}) datasetDetail.FieldByName(QString::fromLatin1(f)).SetValue(Variant(0));
    }
    // The flag must be down before recalcRow is called, which does nothing while it is up.
    m_busy = false;
    recalcRow();
}

// The cost follows the quantity in one of two ways. After an import it is the kept unit cost times
// the quantity, so 12.5 at a quantity of 3 gives 37.50. Otherwise the stock lookup supplies it.
// Both run under m_busy, and the closing recalcRow then derives the tax once.
void TTBC028_1Form::numChanged()
{
    if (m_busy || !entering() || (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert)) return;
    if (m_importPricing) {
        // The unit cost the requisition line came with.
        const auto price = m_importPrices.constFind(datasetDetail.FieldByName(QStringLiteral("ShiftToBlRowMark")).AsInteger());
        // A line imported with quantity 0 has no kept price. Its cost stays as it is, and no stock
        // lookup takes its place.
        if (price != m_importPrices.cend()) {
            m_busy = true;
            datasetDetail.FieldByName(QStringLiteral("CostSum"))
                .SetValue(Variant((*price * Currency::fromDouble(datasetDetail.FieldByName(QStringLiteral("Num")).AsFloat())).rounded(2)));
            m_busy = false;
        }
    } else {
        m_busy = true;
        lookStock(false, true);
        m_busy = false;
    }
    recalcRow();
}

// Handles a cost typed into the line. Costs written by the other handlers arrive with m_busy set
// and are passed over, as those handlers call recalcRow themselves.
void TTBC028_1Form::costChanged()
{
    if (m_busy) return;
    recalcRow();
}

// Costs depend on the depot, so a change of depot looks up every line again and then recalculates
// each one. Right after an import this is skipped, because the unit costs came with the
// requisition and do not depend on the depot chosen here.
void TTBC028_1Form::depotChanged()
{
    if (!entering() || m_importPricing || !datasetDetail.Active() || datasetDetail.IsEmpty()) return;
    // A line still being edited is posted first, so that the lookup over all lines includes its
    // latest values.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    m_busy = true;
    lookStock(true, true);
    if (datasetDetail.State() == dsEdit) datasetDetail.Post();
    m_busy = false;
    // The walk below moves the current row, so the position is kept and restored at the end.
    // m_busy is already down, since recalcRow would otherwise leave the lines unchanged.
    const TBookmark at = datasetDetail.GetBookmark();
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        // recalcRow works only on a line in edit or insert state, so each line is opened before
        // the call and posted after it.
        datasetDetail.Edit();
        recalcRow();
        datasetDetail.Post();
    }
    datasetDetail.GotoBookmark(at);
}

// Fills a new return from a requisition chosen in the picker, then limits what may still be
// changed. It returns false when the data module or rule is missing or the dialog does not go
// through, and true once the lines are in and priced.
bool TTBC028_1Form::ActFromTBC028Execute()
{
    if (!DataModule() || !GetRule()) return false;
    TTBC028_1ImportForm& picker = purchasing::KeepDialog(m_picker, *this);
    // Raised before the dialog so that productChanged ignores the products being filled in and
    // SetFormState keeps the line actions disabled. If the dialog does not go through, it is
    // lowered again below.
    m_imported = true;
    if (!purchasing::AppendThroughDialog(
            *this, picker,
            [this, &picker] {
                // The picker is kept between uses, so it is given the current datasets and rule on
                // each run before it prepares its data.
                picker.SetTarget(datasetMaster, datasetDetail, *GetRule());
                picker.PrepareImport();
            },
            runPicker)) {
        m_imported = false;
        return false;
    }
    // Each line's cost follows its quantity at the unit cost it came with.
    m_importPricing = true;
    m_importPrices.clear();
    // The walk leaves the current line, so a line still open from the import is posted before it
    // starts.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        const double num = datasetDetail.FieldByName(QStringLiteral("Num")).AsFloat();
        // A line without quantity has no unit cost, and dividing by it must be avoided. The loop
        // still advances, because Next is in the loop header.
        if (num == 0) continue;
        // The unit cost is the line's cost over its quantity, kept under the mark of the
        // requisition line. A cost of 250 for 20 pieces gives 12.5, so lowering the quantity to 8
        // later makes numChanged set a cost of 100. A second line with the same mark would replace
        // the first one's price.
        m_importPrices.insert(datasetDetail.FieldByName(QStringLiteral("ShiftToBlRowMark")).AsInteger(),
                              datasetDetail.FieldByName(QStringLiteral("CostSum")).AsCurrency() / Currency::fromDouble(num));
        datasetDetail.Edit();
        recalcRow();
        datasetDetail.Post();
    }
    datasetDetail.First();
    // Everything is closed first and the few allowed controls are then reopened by name. In the
    // reverse order the closing would undo the reopening.
    DisableInputControls();
    for (const auto& [code, fields] : Descriptor().RelationCodes)
        if (code == u"IMPORT")
            for (const QString& name : fields) EnableControlByName(name);
    return true;
}

// Holds the business date against the closed accounting periods before the base class makes its
// own checks. A refusal shows a message and returns false. Without a data module only the base
// checks apply.
bool TTBC028_1Form::CheckBeforePost()
{
    // The line being typed must be posted first, or its last values would be missing from what is
    // checked and saved.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    if (DataModule()) {
        TADOConnection& conn = DataModule()->DBConn;
        const QString company = text(datasetMaster, "ComNo");
        const DateTime date = datasetMaster.FieldByName(QStringLiteral("OperationDt")).AsDateTime();
        const QString closing = QStringLiteral("SETTLEACCOUNT");
        bool refused = false;
        // A new bill has just its own date to test. A changed bill is judged by the stored date
        // together with the new one, so the old date is read back from the table, not from the
        // edited master.
        if (GetFormState() == FormStates::Append) {
            refused = !checks::IsAfterCheckoutMonth(closing, company, date, &conn);
        } else if (GetFormState() == FormStates::Edit) {
            auto stored = bills::openRows(conn, QStringLiteral("SELECT OperationDt FROM TBC028 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                          {{QStringLiteral("Kind"), TTBC028_1Rule::Kind()}, {QStringLiteral("No"), text(datasetMaster, "BlNo")}});
            // If the stored bill is not found there is no date to compare with, and this check
            // does not refuse. Of the comparison's results, only 3 does.
            if (!stored->IsEmpty())
                refused = checks::GetCheckoutCompareState(closing, company, stored->Fields(0).AsDateTime(), date, &conn) == 3;
        }
        if (refused) {
            MessageBox(this, QStringLiteral("业务日期不能小于结账日期！！！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return false;
        }
    }
    return TvqQueryInputForm::CheckBeforePost();
}

// The base class switches the state first, because the calls at the end ask entering() and have to
// see the new state.
void TTBC028_1Form::SetFormState(uint8_t state)
{
    TvqQueryInputForm::SetFormState(state);
    // A return from a requisition keeps its lines: none is added or taken away.
    if (state == FormStates::Edit && !datasetResult.IsEmpty()) m_imported = text(datasetResult, "ShiftToBlKindNo") == u"TBC028";
    for (const char* name : {"actAppendDetail", "actDeleteDetail", "actInsertDetail"})
        if (TAction* a = Action(QString::fromLatin1(name)); a && (state == FormStates::Append || state == FormStates::Edit))
            a->setEnabled(!m_imported);
    // Leaving entry ends the import, so the next bill starts with ordinary stock costs and free
    // line actions.
    if (state == FormStates::Browse || state == FormStates::NoBill) {
        m_imported = false;
        m_importPricing = false;
    }
    applyLineColumns();
    ShowTotals();
}

void TTBC028_1Form::RefreshActionStates()
{
    TvqQueryInputForm::RefreshActionStates();
    ShowTotals();
}

// Sums cost and tax over the lines and shows both with their total, so 100.46 and 13.06 give
// 113.52. Null amounts are skipped, and a closed dataset gives zeros. It returns early while the
// boxes have not been made.
void TTBC028_1Form::ShowTotals()
{
    if (!m_costTotal) return;
    // The lines entered, else those of the listed bill.
    TDataSet& lines = entering() ? static_cast<TDataSet&>(datasetDetail) : static_cast<TDataSet&>(dataSetResultDetail);
    Currency cost, tax;
    if (lines.Active()) {
        // Walking a clone leaves the current line of the grid where it is. Moving the dataset
        // itself would also fire AfterScroll, and this method runs from that dataset's own post
        // and delete events.
        TDataSet rows;
        rows.Clone(lines);
        for (rows.First(); !rows.Eof(); rows.Next()) {
            if (const TField* f = rows.FindField(QStringLiteral("CostSum")); f && !f->IsNull()) cost = cost + f->AsCurrency();
            if (const TField* f = rows.FindField(QStringLiteral("Tax")); f && !f->IsNull()) tax = tax + f->AsCurrency();
        }
    }
    // A fixed locale guarantees a point as decimal sign, which the trimming below looks for,
    // whatever the system's settings are.
    const QLocale grouped(QLocale::English);
    // Cents are shown in full during entry and shortened otherwise: 1234.50 reads 1,234.50 in
    // entry and 1,234.5 when browsing, and 1200.00 becomes 1,200 once its bare point is removed
    // too.
    const bool whole = entering();
    const auto shown = [&](const Currency& value) {
        QString t = grouped.toString(value.toDouble(), 'f', 2);
        // Shown, trailing zeros of the cents go.
        if (!whole && t.contains(u'.')) {
            while (t.endsWith(u'0')) t.chop(1);
            if (t.endsWith(u'.')) t.chop(1);
        }
        return t;
    };
    m_costTotal->setText(shown(cost));
    m_taxTotal->setText(shown(tax));
    m_sumTotal->setText(shown(cost + tax));
}

// Sets which grid columns can be typed in for the current line. Outside entry the declared
// settings come back. During entry Num is open on every line, while the product and cost columns
// are open only on lines that did not come from a requisition.
void TTBC028_1Form::applyLineColumns()
{
    TDBGrid* grid = DetailGrid();
    if (!grid) return;
    // The declared settings are recorded once, before the first change. Reading them again later
    // would record values this method had set itself.
    if (m_declaredColumns.empty())
        for (int i = 0; i < grid->Columns().Count(); ++i)
            m_declaredColumns.emplace_back(grid->Columns()[i].FieldName(), grid->Columns()[i].ReadOnly());
    const bool inputs = entering() && datasetDetail.Active();
    // ShiftToBlRowMark ties a line to the requisition line it returns, so a null mark means a line
    // entered by hand. An empty dataset has no line to ask and is treated like an entry by hand.
    const bool fromRequisition = inputs && !datasetDetail.IsEmpty() && !datasetDetail.FieldByName(QStringLiteral("ShiftToBlRowMark")).IsNull();
    for (const auto& [field, declared] : m_declaredColumns) {
        TColumn* c = grid->Columns().FindColumnByField(field);
        if (!c) continue;
        if (!inputs) {
            c->SetReadOnly(declared);
            continue;
        }
        const bool open = field.compare(u"Num", Qt::CaseInsensitive) == 0 ||
                          (!fromRequisition && (field.compare(u"PrdWithinNo", Qt::CaseInsensitive) == 0 ||
                                                field.compare(u"UnTxSum", Qt::CaseInsensitive) == 0 ||
                                                field.compare(u"CostSum", Qt::CaseInsensitive) == 0));
        // Columns outside the test above are closed during entry, even where their declaration
        // leaves them open.
        c->SetReadOnly(!open);
    }
}

// Ends any import and brings the list's state boxes in line with the query panel, so that the
// filter shows the same choice the query was made with.
void TTBC028_1Form::AfterPost()
{
    TvqQueryInputForm::AfterPost();
    m_imported = false;
    m_importPricing = false;
    if (m_fExamine && (GetFormState() == FormStates::Browse || GetFormState() == FormStates::QueryInput)) {
        // Both boxes change without sending their signal, and the filter is refreshed once
        // afterwards. Otherwise the first change would filter with the second box still at its old
        // value.
        const QSignalBlocker q1(m_fExamine), q2(m_fInDepot);
        m_fExamine->setCurrentIndex(m_qExamine->currentIndex());
        m_fInDepot->setCurrentIndex(m_qInDepot->currentIndex());
        RefreshFilterState();
    }
}

// Adds the two state boxes to the base class's filter. A record the base has rejected stays
// rejected, and datasets other than the list are left alone.
void TTBC028_1Form::FilterRecord(TDataSet& ds, bool& accept)
{
    TvqQueryInputForm::FilterRecord(ds, accept);
    if (!accept || &ds != &datasetResult || !m_fInDepot) return;
    const auto passes = [&](QComboBox* box, const char* field) {
        const TField* f = ds.FindField(QString::fromLatin1(field));
        // Entry 0 lets every record through. Otherwise the state number plus 1 must equal the
        // index: 部分入库 at index 2 passes state 1, and a null state fails. The approval box is
        // ignored when hidden; isHidden tells of the box itself, while isVisible would also be
        // false whenever the form is not on screen.
        return box->currentIndex() <= 0 || (box == m_fExamine && box->isHidden()) || (f && !f->IsNull() && f->AsInteger() + 1 == box->currentIndex());
    };
    accept = passes(m_fInDepot, "InDepotStateNo") && passes(m_fExamine, "ExamineStateNo");
}

// The left join keeps lines no stock-in has taken over, and COALESCE turns their missing
// quantities into 0. The restriction to this bill kind stands inside the subquery for the same
// reason, since in the outer WHERE it would drop those lines.
QString TTBC028_1Form::GetDetailSelectSQL() const
{
    // Each line with what the stock-ins that took it over found of its quantity.
    return QStringLiteral(
        "SELECT VBC029_1.*, COALESCE(SUMEligibleNum, 0.0) AS SUMEligibleNum, COALESCE(SUMUnEligibleNum, 0.0) AS SUMUnEligibleNum, "
        "COALESCE(SUMRejectNum, 0.0) AS SUMRejectNum FROM VBC029_1 LEFT OUTER JOIN (SELECT * FROM VBC014_01 WHERE RKShiftToBlKindNo = "
        "'TBC028_1') AS VBC014TEMP ON (VBC029_1.BlNo = VBC014TEMP.RKShiftToBN AND VBC029_1.RowMark = VBC014TEMP.RKShiftToRowMark) "
        "WHERE BlKindNo = 'TBC028_1'");
}

// Shows or hides the approval conditions in both the query panel and the list strip, depending on
// whether the bill kind has an approval level.
void TTBC028_1Form::SetPope()
{
    TvqQueryInputForm::SetPope();
    // The approval states are conditions only of a kind that is checked or audited.
    const bool approved = DyLevels().any();
    if (auto* rows = qobject_cast<QFormLayout*>(panQuery()->layout())) rows->setRowVisible(m_qExamine, approved);
    if (m_fExamine) {
        m_fExamine->setVisible(approved);
        // The label is looked up by the name the constructor gave it, as no member holds it.
        if (QWidget* label = m_fExamine->parentWidget()->findChild<QWidget*>(QStringLiteral("LFQExamineState"))) label->setVisible(approved);
    }
    // Hiding a box does not clear its choice, and GetStartCondition reads the index without asking
    // whether the box is shown. Going back to entry 0 keeps an invisible condition from narrowing
    // the query.
    if (!approved) {
        m_qExamine->setCurrentIndex(0);
        if (m_fExamine) m_fExamine->setCurrentIndex(0);
    }
}

// Pairs each field with the object name of its control in the query panel. The names must match
// those set in the constructor, including the irregular ones such as cbbemp, QBatch and qPrd. The
// two dates are added separately, because each consists of a pair of days and its check.
void TTBC028_1Form::RegisterQueryConditions()
{
    TvqQueryInputForm::RegisterQueryConditions();
    TVQQueryTemplateDlg* dialog = QueryTemplateDialog();
    if (!dialog) return;
    dialog->AddPanelConditions(*panQuery(), {{"BlNo", "QBlNo", ""},
                                             {"ComNo", "QComNo", ""},
                                             {"DeptNo", "QDeptNo", ""},
                                             {"EmpNo", "cbbemp", ""},
                                             {"OperationTypeNo", "QOperationTypeNo", ""},
                                             {"ExteriorUnitNo", "QExteriorUnit", ""}});
    AddDayCondition(*dialog, QStringLiteral("OperationDt"), m_days.firstDays, m_days.first);
    AddDayCondition(*dialog, QStringLiteral("RecDt"), m_days.secondDays, m_days.second);
    dialog->AddPanelConditions(*panQuery(), {{"RecManNo", "QRecManNo", ""},
                                             {"ContractNo", "QContractNo", ""},
                                             {"ProjNo", "QBatch", ""},
                                             {"Memo", "QMemo", ""},
                                             {"DepotNo", "QDepotNo", ""},
                                             {"ExamineStateNo", "QExamineState", ""},
                                             {"ShiftToBlNo", "QShiftToBlNo", ""},
                                             {"PrdwithinNo", "qPrd", ""},
                                             {"InDepotStateNo", "QInDepotState", ""}});
}

// Turns the query panel into the list's WHERE condition. A bill number is used alone, then a
// requisition number alone, and only when both are blank do the remaining choices combine.
TSqlCondition TTBC028_1Form::GetStartCondition() const
{
    TSqlCondition c;
    // A condition that holds for every row lets each later term begin with AND, and leaves valid
    // SQL when nothing is chosen.
    c.sql(QStringLiteral("1=1"));
    // Returning here means that dates or states left over in the panel cannot hide the bill being
    // searched for.
    if (const QString typed = m_qBlNo->text().trimmed(); !typed.isEmpty()) {
        purchasing::AddContainsTerm(c, QStringLiteral("BlNo"), typed);
        return c;
    }
    // A requisition's number lists every return of it, whatever else is chosen.
    if (const QString requisition = m_qShiftToBlNo->text().trimmed(); !requisition.isEmpty()) {
        purchasing::AddContainsTerm(c, QStringLiteral("ShiftToBlNo"), requisition);
        return c;
    }
    if (m_days.first && m_days.first->isChecked())
        purchasing::AddDayRangeTerm(c, QStringLiteral("OperationDt"), m_days.firstDays.from, m_days.firstDays.to);
    if (m_days.second && m_days.second->isChecked())
        purchasing::AddDayRangeTerm(c, QStringLiteral("RecDt"), m_days.secondDays.from, m_days.secondDays.to);
    purchasing::AddChoiceTerm(c, QStringLiteral("ComNo"), m_qCom);
    // Only the first chosen department is used. The term needs the connection, so without a data
    // module the department does not restrict the list.
    if (const QStringList depts = purchasing::ChosenLookupKeys(m_qDept); !depts.isEmpty() && DataModule())
        purchasing::AddDeptTreeTerm(c, QStringLiteral("DeptNo"), depts.first(), DataModule()->DBConn);
    purchasing::AddChoiceTerm(c, QStringLiteral("EmpNo"), m_qEmp);
    purchasing::AddChoiceTerm(c, QStringLiteral("DepotNo"), m_qDepot);
    purchasing::AddChoiceTerm(c, QStringLiteral("OperationTypeNo"), m_qType);
    purchasing::AddChoiceTerm(c, QStringLiteral("ProjNo"), m_qBatch);
    purchasing::AddContainsTerm(c, QStringLiteral("ContractNo"), m_qContract->text());
    purchasing::AddChoiceTerm(c, QStringLiteral("RecManNo"), m_qRecMan);
    purchasing::AddContainsTerm(c, QStringLiteral("Memo"), m_qMemo->text());
    purchasing::AddChoiceTerm(c, QStringLiteral("ExteriorUnitNo"), m_qUnit);
    // Products are on the lines, not in the list, so the bills are found through their lines.
    // BlKindNo is part of the subquery because it tells this kind's lines from others in the same
    // table.
    if (const QStringList products = purchasing::ChosenLookupKeys(m_qPrd); !products.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBC029 WHERE BlKindNo = 'TBC028_1' AND PrdWithinNo IN "))
            .valueList(products)
            .sql(QStringLiteral(")"));
    // Entry 0 adds no term, and the others ask for the index minus 1, so 未入库 at index 3 looks for
    // state 2. FilterRecord uses the same shift on the loaded list, and the two must stay in step.
    if (m_qInDepot->currentIndex() > 0) c.sql(QStringLiteral(" AND InDepotStateNo = ")).value(m_qInDepot->currentIndex() - 1);
    if (m_qExamine->currentIndex() > 0) c.sql(QStringLiteral(" AND ExamineStateNo = ")).value(m_qExamine->currentIndex() - 1);
    return c;
}

} // namespace orvia::modules::stock_receipts
