/*
 * Enters, lists and hands over requisitions, with masters in TBC028 and lines in TBC029. A change
 * of product, quantity or depot runs through refreshStock, which prices the line from TBC017, then
 * costChanged, which works out the tax, then refreshTotals. These handlers and the two charge
 * boxes share m_busy: code that writes fields or boxes raises it so that the change events do not
 * start the chain again. Bills can also be filled from a contract or from lend-outs; lent lines
 * keep their own cost and are split per lend-out when a saved bill is opened for editing.
 */
#include "modules/stock-out/requisitions/TTBC028Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/data/bills/ApprovalClient.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/LentGoodsSale.h"
#include "framework/data/datamodules/BillKindSettings.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/purchasing/picking/TTBC046_4ImportDialog.h"
#include "modules/stock-out/common/StockOutFormParts.h"
#include "modules/stock-out/common/TListStateFilters.h"
#include "modules/stock-out/requisitions/TTBC028InputRule.h"
#include "modules/stock-out/stockout/TTBC015Form.h"
#include "modules/sales-deliveries/deliveries/TTBC003_TBC009ImportDlg.h"
#include "modules/stock-receipts/common/StockRefer.h"
#include "platform/core/Currency.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScopedValueRollback>

#include <map>

namespace orvia::modules::stock_out {

namespace {

// One text names the bill kind, the master and the print template. The literal 'TBC028' in the
// type filter and in the product subquery of GetStartCondition has to stay equal to it.
const QString Kind = QStringLiteral("TBC028");

// A code and its name field share a caption (DeptNo and DeptNm are both "部门"), so a caption does
// not identify a field. DataSetOpened hands this table over for each dataset that opens.
const purchasing::FieldCaption Captions[] = {
    {"BlNo", "单据号码"},        {"RecDt", "制单日期"},          {"RecManNo", "制单人"},         {"RecManName", "制单人"},
    {"BlProcStateNo", "单据状态"}, {"BlProcStateName", "单据状态"}, {"BlActStateName", "激活状态"}, {"Memo", "备注"},
    {"ComNo", "公司"},           {"ComNm", "公司"},              {"DeptNo", "部门"},             {"DeptNm", "部门"},
    {"EmpNo", "员工"},           {"EmpNm", "员工"},              {"DepotNo", "仓库"},            {"DepotName", "仓库"},
    {"OperationDt", "业务日期"}, {"OperationTypeNo", "业务类型"}, {"OperationTypeName", "业务类型"}, {"ProjNo", "项目号"},
    {"ChargeMark", "费用"},      {"ChargeMarkNm", "费用"},       {"ExteriorUnitNo", "外部单位"}, {"ExteriorUnitName", "外部单位"},
    {"ContractNo", "合同号"},    {"OutDepotStateNm", "出库状态"}, {"PutInMarkNm", "提交状态"},    {"ExamineStateNm", "审批状态"},
    {"RowNo", "行号"},           {"PrdWithinNo", "商品"},        {"PrdNm", "商品名称"},          {"PrdCode", "商品编码"},
    {"Num", "数量"},             {"Taxrate", "税率"},            {"Tax", "税额"},                {"CostSum", "成本金额"},
    {"TxSum", "含税金额"},       {"AddupOutInNum", "累计出库数量"}, {"AddupUntreadNum", "累计退回数量"}, {"CKNum", "未出库数量"},
    {"MainMeasUnitNo", "单位"},  {"MeasUnitName", "单位"},       {"FactNo", "规格型号"}};

// A missing field, a null and a blank value all come back as an empty string, so callers need only
// test isEmpty(). Where the three must be told apart, read the field itself.
QString text(const TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// The C locale keeps the decimal mark a dot whatever language the system runs in: 1.5 shows as
// 1.50.
QString money(const Currency& c) { return QLocale(QLocale::C).toString(c.toDouble(), 'f', 2); }

// The form's own figures go into columns the user cannot type into.
void writeFigure(TField& field, const Currency& value)
{
    // The flag found is put back, not simply set to true, so a column that was open before the
    // write is still open after it. Callers see to it that the line is in edit or insert first.
    const bool readOnly = field.ReadOnly();
    field.SetReadOnly(false);
    field.SetAsCurrency(value);
    field.SetReadOnly(readOnly);
}

} // namespace

// Called while the base class is being constructed, before this class's own members exist, so
// nothing in here may use them.
TBillFormDescriptor TTBC028Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.Master = {Kind, QStringLiteral("SELECT * FROM TBC028"),
                QStringLiteral("BlNo,OperationTypeNo,OperationDt,RecDt,ComNo,DeptNo,EmpNo,ExteriorUnitNo,RecManNo,BlProcStateNo,BlActStateNo,"
                               "DepotNo,ProjNo,Memo,BlKindNo,ShiftToBlKindNo,ShiftToBlNo,ChargeMark,PutInMark,PutInManNo,PutInDt,ContractNo"),
                QStringLiteral("BlNo")};
    // A line of lent goods names its lend-out while it is entered; the links keep it once saved.
    d.Detail = {QStringLiteral("TBC029"), QStringLiteral("SELECT TBC029.*, CAST(NULL AS VARCHAR(30)) AS ShiftToBlNo FROM TBC029"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,Memo,PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Taxrate,Tax,CostSum,"
                               "AddupOutInNum,ShiftToBlRowMark"),
                QStringLiteral("RowNo")};
    // The list source has to supply more than the visible columns: OutDepotStateNo and
    // ExamineStateNo feed the list filters and the query, PutInMark and BlProcStateNo decide which
    // hand-over button shows.
    d.Result = {QStringLiteral("VBC028"), QStringLiteral("SELECT * FROM VBC028"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = {{QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("DeptNo"), QStringLiteral("部门")},
                     {QStringLiteral("EmpNo"), QStringLiteral("员工")},
                     {QStringLiteral("DepotNo"), QStringLiteral("仓库")},
                     {QStringLiteral("OperationDt"), QStringLiteral("业务日期")},
                     {QStringLiteral("OperationTypeNo"), QStringLiteral("业务类型")},
                     {QStringLiteral("ProjNo"), QStringLiteral("项目号")},
                     {QStringLiteral("ExteriorUnitNo"), QStringLiteral("外部单位")},
                     {QStringLiteral("ContractNo"), QStringLiteral("合同号")},
                     {QStringLiteral("BlNo"), QStringLiteral("单据号码"), true},
                     {QStringLiteral("RecDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                     {QStringLiteral("BlProcStateNo"), QStringLiteral("单据状态"), true},
                     {QStringLiteral("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},
                 {QStringLiteral("DeptNo"), QStringLiteral("TAF066_1")},
                 {QStringLiteral("EmpNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("DepotNo"), QStringLiteral("TAF062")},
                 {QStringLiteral("OperationTypeNo"), QStringLiteral("TAF080")},
                 {QStringLiteral("ProjNo"), QStringLiteral("TAF081")},
                 {QStringLiteral("ExteriorUnitNo"), QStringLiteral("TAF071")},
                 {QStringLiteral("BlProcStateNo"), QStringLiteral("TAS032")},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("PrdWithinNo"), QStringLiteral("TAF068")},
                 {QStringLiteral("MainMeasUnitNo"), QStringLiteral("TAF184")}};
    // Tax and CostSum are not typed in: refreshStock and costChanged fill them through
    // writeFigure, which lifts the read-only flag for the length of the write.
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("PrdWithinNo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("商品")},
                       {QStringLiteral("Num"), 80, TCellEditorKind::Number, false, true, QStringLiteral("数量")},
                       {QStringLiteral("Taxrate"), 60, TCellEditorKind::Number, false, false, QStringLiteral("税率")},
                       {QStringLiteral("Tax"), 80, TCellEditorKind::Number, true, true, QStringLiteral("税额")},
                       {QStringLiteral("CostSum"), 90, TCellEditorKind::Number, true, true, QStringLiteral("成本金额")},
                       {QStringLiteral("AddupOutInNum"), 80, TCellEditorKind::Number, true, false, QStringLiteral("累计出库数量")},
                       {QStringLiteral("MainMeasUnitNo"), 60, TCellEditorKind::Auto, true, false, QStringLiteral("单位")},
                       {QStringLiteral("Memo"), 160, TCellEditorKind::Auto, true, false, QStringLiteral("备注")}};
    d.QuantityFields = {QStringLiteral("Num")};
    const QStringList kept = {QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtContractNo"), QStringLiteral("edtMemo"),
                              QStringLiteral("cmbProjNo")};
    // Each code maps to names of controls; a grid column is written as "gridDetail." plus its
    // field. AppendFromLendOuts looks up the IMPORT entry, shuts all inputs and opens just the
    // names in it, so a control renamed elsewhere has to be renamed here too.
    d.RelationCodes = {{QStringLiteral("SETTLEACCOUNT"), kept},
                       {QStringLiteral("OUTACCOUNT"), kept + QStringList{QStringLiteral("edtOperationDt"), QStringLiteral("gridDetail.PrdWithinNo")}},
                       {QStringLiteral("REFERRED"), kept + QStringList{QStringLiteral("edtOperationDt")}},
                       {QStringLiteral("IMPORT"), {QStringLiteral("edtOperationDt"), QStringLiteral("cmbOperationTypeNo"), QStringLiteral("cmbProjNo"),
                                                   QStringLiteral("cmbDepotNo"), QStringLiteral("edtMemo"), QStringLiteral("gridDetail.Num")}}};
    // CheckBeforePost casts the rule to this same type to hang its shortage message on it. With
    // another rule class the cast gives null and the message is skipped without a word.
    d.Rule = RuleOf<TTBC028InputRule>();
    d.PrintTemplate = Kind;
    return d;
}

TTBC028Form::TTBC028Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBC028Form"));
    setWindowTitle(QStringLiteral("领用单"));
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    auto* query = new QFormLayout(panQuery());
    m_qBlNo = purchasing::AddTextRow(*query, QStringLiteral("单据号码:"), QStringLiteral("QBlNo"));
    // Business days or making days, one pair chosen at a time.
    const purchasing::TDayPairChoice days =
        purchasing::AddDayPairChoice(*query, *this, QStringLiteral("业务日期:"), QStringLiteral("dtFrom"), QStringLiteral("dtTo"),
                                     QStringLiteral("制单日期:"), QStringLiteral("QRecDtFrom"), QStringLiteral("QRecDtTo"), conn);
    m_qFrom = days.firstDays.from;
    m_qTo = days.firstDays.to;
    m_qMadeFrom = days.secondDays.from;
    m_qMadeTo = days.secondDays.to;
    m_qCom = purchasing::AddLookupRow(*query, QStringLiteral("公司:"), QStringLiteral("QComNo"), QStringLiteral("TAF022"));
    m_qDept = purchasing::AddDepartmentTreeRow(*query, QStringLiteral("部门:"), QStringLiteral("QDeptNo"));
    m_qEmp = purchasing::AddLookupRow(*query, QStringLiteral("员工:"), QStringLiteral("QEmpNo"), QStringLiteral("TAF074"));
    purchasing::OfferTickedDepartmentsStaff(*m_qEmp, *this, *m_qDept);
    m_qDepot = purchasing::AddLookupRow(*query, QStringLiteral("仓库:"), QStringLiteral("vqLookUpComboBox21"), QStringLiteral("TAF062"));
    m_qType = purchasing::AddLookupRow(*query, QStringLiteral("业务类型:"), QStringLiteral("QOperationTypeNo"), QStringLiteral("TAF080"));
    // Keeps the operation types of other bill kinds in TAF080 out of the choice.
    m_qType->setFilter(QStringLiteral("BlKindNo = 'TBC028'"));
    m_qType->setFiltered(true);
    m_qProject = purchasing::AddLookupRow(*query, QStringLiteral("项目号:"), QStringLiteral("QProjNo"), QStringLiteral("TAF081"));
    m_qContract = purchasing::AddTextRow(*query, QStringLiteral("合同号:"), QStringLiteral("QContractNo"));
    m_qMaker = purchasing::AddLookupRow(*query, QStringLiteral("制单人:"), QStringLiteral("vqLookUpComboBox23"), QStringLiteral("TAF074"));
    m_qMemo = purchasing::AddTextRow(*query, QStringLiteral("备注:"), QStringLiteral("QMemo"));
    m_qProduct = purchasing::AddLookupRow(*query, QStringLiteral("商品:"), QStringLiteral("QPrdWithinNo"), QStringLiteral("TAF068"));
    m_qUnit = purchasing::AddLookupRow(*query, QStringLiteral("外部单位:"), QStringLiteral("QExteriorUnitNo"), QStringLiteral("TAF071"));
    m_qOutState = AddChoiceRow(*query, QStringLiteral("出库状态:"), QStringLiteral("QOutDepotState"),
                               {QStringLiteral("全部"), QStringLiteral("全部出库"), QStringLiteral("部分出库"), QStringLiteral("未出库")});
    m_qExamine = AddChoiceRow(*query, QStringLiteral("审批状态:"), QStringLiteral("QExamineState"),
                              {QStringLiteral("全部"), QStringLiteral("已审批"), QStringLiteral("未审批")});
    // The same states above the list narrow the loaded bills.
    m_listFilters = new TListStateFilters(*this, [this] { RefreshFilterState(); });
    // The order of the states carries meaning: ByState takes the first for state number 0, the
    // second for 1 and so on, so "部分出库" at index 2 passes OutDepotStateNo 1. DoAtBeforeQueryPost
    // copies the index of the query panel's box to this one, so both must list the same states in
    // the same order.
    m_listOutState = m_listFilters->Add(QStringLiteral("出库状态:"), QStringLiteral("OutDepotStateGroup"),
                                        {QStringLiteral("全部出库"), QStringLiteral("部分出库"), QStringLiteral("未出库")},
                                        TListStateFilters::ByState(QStringLiteral("OutDepotStateNo")));
    m_listExamine = m_listFilters->Add(QStringLiteral("审批状态:"), QStringLiteral("ExamineStateGroup"),
                                       {QStringLiteral("已审批"), QStringLiteral("未审批")},
                                       TListStateFilters::ByState(QStringLiteral("ExamineStateNo")));

    // The charge boxes and the total labels are made only when the panel has a form layout; that
    // is why the other methods test these pointers before using them.
    if (auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout())) {
        // Expense or not: two boxes that always say the opposite.
        m_charge = new QCheckBox(QStringLiteral("费用"), panSingleTable());
        m_charge->setObjectName(QStringLiteral("ChargeMark"));
        m_noCharge = new QCheckBox(QStringLiteral("非费用"), panSingleTable());
        m_noCharge->setObjectName(QStringLiteral("UnChargeMark"));
        rows->addRow(m_charge, m_noCharge);
        // Each entry carries the address of the member that keeps its label, so the loop both
        // builds the row and fills the member. A further figure needs a caption, an object name
        // and a member.
        for (const auto& [label, name, slot] : {std::tuple{"成本金额合计", "CostSumTotal", &m_costTotal}, std::tuple{"税额合计", "TaxTotal", &m_taxTotal},
                                                std::tuple{"金额合计", "TxSumTotal", &m_sumTotal}, std::tuple{"结存数量", "DepotStNum", &m_stockBox}}) {
            *slot = new QLabel(panSingleTable());
            (*slot)->setObjectName(QString::fromLatin1(name));
            rows->addRow(QString::fromUtf8(label), *slot);
        }
    }
    // Takes the state of "费用", so the second box passes its own value negated. Ticking "非费用" calls
    // this with false: ChargeMark becomes false and "费用" is unticked. Setting the boxes fires
    // toggled again, and m_busy ends those nested calls at once. Outside entry nothing is written,
    // so showing a stored bill does not put its master into edit.
    const auto setCharge = [this](bool charged) {
        if (m_busy || !entering()) return;
        m_busy = true;
        if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
        datasetMaster.FieldByName(QStringLiteral("ChargeMark")).SetValue(Variant(charged));
        m_charge->setChecked(charged);
        m_noCharge->setChecked(!charged);
        m_busy = false;
    };
    connect(m_charge, &QCheckBox::toggled, this, [setCharge](bool on) { setCharge(on); });
    connect(m_noCharge, &QCheckBox::toggled, this, [setCharge](bool on) { setCharge(!on); });

    // One button that reads "提交出货" for a bill waiting for stock and "取消提交出货" once referred.
    TAction* refer = ActionList()->addAction(QStringLiteral("ActRefer"), QStringLiteral("提交出货"));
    // Both actions end in ReferListedBill and differ only in direction; RefreshActionStates
    // decides which of the two is visible, so that they look like one button.
    refer->OnExecute = [this](TAction*) { ReferListedBill(true); };
    TAction* cancel = ActionList()->addAction(QStringLiteral("ActCancelRefer"), QStringLiteral("取消提交出货"));
    cancel->OnExecute = [this](TAction*) { ReferListedBill(false); };
    // Lent goods the borrower keeps, picked from lend-outs; also the new-bill menu's "借出单转入".
    TAction* fromLendOuts = NewMenuActionList()->addAction(QStringLiteral("ActFromTBC009"), QStringLiteral("借出单转入"));
    fromLendOuts->OnExecute = [this](TAction*) { AppendFromLendOuts(); };
    if (QMenu* menu = NewMenu()) menu->addAction(fromLendOuts);
    // The goods and material lines of a contract still to take.
    TAction* contract = NewMenuActionList()->addAction(QStringLiteral("ActFromTBC046"), QStringLiteral("从合同转入"));
    contract->OnExecute = [this](TAction*) { AppendFromContract(); };
    if (QMenu* menu = NewMenu()) menu->addAction(contract);
}

TTBC028Form::~TTBC028Form() = default;

// Asks for the state of the form, not of a dataset: during entry the master or a line may well be
// in browse. Handlers that write fields therefore check the dataset's state as well.
bool TTBC028Form::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

void TTBC028Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    const DateTime now = GetServerDateTime(conn);
    datasetMaster.FieldByName(QStringLiteral("RecDt")).SetValue(Variant(now));
    // The business date takes the day alone while RecDt keeps the time of day; both come from one
    // reading of the server's clock, so they cannot fall on different days around midnight.
    datasetMaster.FieldByName(QStringLiteral("OperationDt")).SetValue(Variant(DateTime::fromQDate(now.toQDateTime().date())));
    purchasing::FillOperatorBillDefaults(datasetMaster, Kind, DataModule() ? DataModule()->LoginInfo.HandlerNo : QString(), conn);
    datasetMaster.FieldByName(QStringLiteral("PutInMark")).SetValue(Variant(0));
    datasetMaster.FieldByName(QStringLiteral("ChargeMark")).SetValue(Variant(true));
    // The field was set just above, so the boxes only have to follow it. Without m_busy their
    // toggled signals would run setCharge and write the field a second time.
    m_busy = true;
    if (m_charge) m_charge->setChecked(true);
    if (m_noCharge) m_noCharge->setChecked(false);
    m_busy = false;
    // The stock figure belongs to the line last looked at; a new bill has none yet, so the number
    // and its label start empty.
    m_stock = 0;
    if (m_stockBox) m_stockBox->clear();
    if (m_sumTotal) m_sumTotal->clear();
}

void TTBC028Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    purchasing::LabelUnnamedFields(dataSet, Captions);
    if (&dataSet == &datasetMaster) {
        // Earlier connections are let go before new ones are made. Otherwise a dataset opened
        // again would carry each handler twice, and one change of company would run it twice.
        m_links.clear();
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("ComNo")).OnChange.connect([this](TField&) { companyChanged(); }));
        m_links.push_back(purchasing::ClearStaffOnDepartmentChange(*this, datasetMaster, QStringLiteral("DeptNo"), QStringLiteral("EmpNo")));
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("DepotNo")).OnChange.connect([this](TField&) {
            // Leaves early while another handler is writing, and when there are no lines to price.
            // A change of depot outside entry, as when a stored bill is shown, must not
            // recalculate its costs.
            if (!entering() || m_busy || !datasetDetail.Active() || datasetDetail.IsEmpty() || !DataModule()) return;
            // Every line costs what the new depot's stock says.
            m_busy = true;
            // A line still being typed is posted first, so that its values are kept and the walk
            // below starts from a dataset at rest.
            if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
            for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
                if (text(datasetDetail, "PrdWithinNo").isEmpty()) continue;
                datasetDetail.Edit();
                // The walk makes each line current in turn, since refreshStock and costChanged
                // work on the current line only. With m_busy up the posts do not add up the totals
                // line by line; that is done once after the loop.
                refreshStock(true);
                costChanged();
                datasetDetail.Post();
            }
            m_busy = false;
            refreshTotals();
        }));
    }
    if (&dataSet != &datasetDetail) return;
    m_lineLinks.clear();
    m_lineHelpers.clear();
    // The helpers are tied to the dataset just opened and are made anew with it. They look after
    // RowNo and RowMark, which is why splitLinesByLendOuts leaves these two fields out when it
    // copies a line.
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QString()));
    m_lineHelpers.push_back(std::make_unique<TDataSetBringFieldsValue>(
        &datasetDetail, QStringLiteral("TAF068"), QStringLiteral("PrdWithinNo"), QStringLiteral("PrdWithinNo"),
        QStringLiteral("MainMeasUnitNo,AssistMeasUnitNo,Taxrate"), QStringLiteral("MainMeasUnitNo,AssistMeasUnitNo,Taxrate"),
        DataModule() ? &DataModule()->DBConn : nullptr));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).OnChange.connect([this](TField& f) { productChanged(f); }));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("Num")).OnChange.connect([this](TField&) { quantityChanged(); }));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("CostSum")).OnChange.connect([this](TField&) { costChanged(); }));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("Taxrate")).OnChange.connect([this](TField&) { costChanged(); }));
    // Quiet while m_busy is up: the loops over the lines post many times and the sums would be
    // worked out for each post.
    m_linePosted = datasetDetail.AfterPost.connect([this](TDataSet&) {
        if (!m_busy) refreshTotals();
    });
    m_lineDeleted = datasetDetail.AfterDelete.connect([this](TDataSet&) { refreshTotals(); });
}

// Also called by LoadCurrentBill, where nothing has changed and only the rate is wanted. The depot
// is therefore cleared only during entry, with the master in edit or insert and no other handler
// at work.
void TTBC028Form::companyChanged()
{
    if (entering() && !m_busy && (datasetMaster.State() == dsEdit || datasetMaster.State() == dsInsert))
        datasetMaster.FieldByName(QStringLiteral("DepotNo")).Clear();
    // Reset before the query, so a company that is not found, or none chosen, leaves 0 and not the
    // rate of the company before. productChanged uses it for lines that have no rate.
    m_companyTax = 0;
    if (!DataModule()) return;
    auto rate = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT COALESCE(Taxrate, 0) FROM TAF022 WHERE ComNo = :Com"),
                                {{QStringLiteral("Com"), text(datasetMaster, "ComNo")}});
    if (!rate->IsEmpty()) m_companyTax = rate->Fields(0).AsFloat();
}

// The stock on hand of the current line's product (and, asked, its cost at the depot's price).
void TTBC028Form::refreshStock(bool withCost)
{
    // Without a product there is nothing to look up, and the stock figure and its label stay as
    // they are.
    if (!DataModule() || !datasetDetail.Active() || text(datasetDetail, "PrdWithinNo").isEmpty()) return;
    auto row = bills::openRows(DataModule()->DBConn,
                               QStringLiteral("SELECT SepDepotStNum, StCostPrice FROM TBC017 WHERE ComNo = :Com AND DepotNo = :Depot AND PrdWithinNo = :Prd"),
                               {{QStringLiteral("Com"), text(datasetMaster, "ComNo")}, {QStringLiteral("Depot"), text(datasetMaster, "DepotNo")},
                                {QStringLiteral("Prd"), text(datasetDetail, "PrdWithinNo")}});
    // No stock row for this company, depot and product counts as a stock of 0, and further down as
    // a cost price of 0, so such a line costs 0.00.
    m_stock = row->IsEmpty() ? 0.0 : row->Fields(0).AsFloat();
    if (m_stockBox) m_stockBox->setText(QLocale(QLocale::C).toString(m_stock, 'f', 2));
    // Lent goods carry the cost they were lent at.
    if (!withCost || fromLendOuts() || (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert)) return;
    // The line costs its quantity at the depot's cost price (the stock's moving average), to the cent.
    const Currency price = row->IsEmpty() ? Currency() : row->Fields(1).AsCurrency();
    // Example: a price of 1.2345 and a quantity of 3 give 3.7035, stored as 3.70. The whole
    // product is rounded, not the price; rounding the price first would give 1.23 times 3, or
    // 3.69.
    writeFigure(datasetDetail.FieldByName(QStringLiteral("CostSum")),
                Currency::fromDouble(price.toDouble() * datasetDetail.FieldByName(QStringLiteral("Num")).AsFloat()).rounded(2));
}

// A line taking more than the depot holds is pointed out; the save decides (negative-stock control).
void TTBC028Form::warnShortage(double added)
{
    // Taking exactly what is there passes: a stock of 5 less 5 is 0 and brings no message, 5 less
    // 6 does. m_stock must be fresh, so callers run refreshStock first.
    if (m_stock - added < 0)
        MessageBox(this, QStringLiteral("商品存量不足，请检查！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

// Fills in a line once its product is chosen, or empties its figures when the product is cleared.
// m_busy stays up throughout, so setting Num here does not run quantityChanged, which would look
// up the stock and warn a second time; the totals follow at the end, after the flag is down.
void TTBC028Form::productChanged(TField& product)
{
    if (!entering() || m_busy || (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert)) return;
    m_busy = true;
    const bool chosen = !product.AsString().trimmed().isEmpty();
    if (chosen) {
        TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
        // Only a missing or zero quantity becomes 1; one typed before the product was chosen is
        // kept. It has to be set before refreshStock, which multiplies the price by it.
        if (num.IsNull() || num.AsFloat() == 0) num.SetValue(Variant(1));
        // The company's rate is a fallback: a rate already on the line wins, and so does a rate of
        // 0, since only null is replaced.
        if (datasetDetail.FieldByName(QStringLiteral("Taxrate")).IsNull())
            datasetDetail.FieldByName(QStringLiteral("Taxrate")).SetValue(Variant(m_companyTax));
        refreshStock(true);
        costChanged();
        // Lent goods were out of the depot already: no word about its stock.
        if (text(datasetMaster, "ShiftToBlKindNo").isEmpty()) {
            // An empty stock gets its own message, with a built-in text when phrase 7016 is empty.
            // The shortage check is the other branch, so the user sees one message at most.
            if (m_stock == 0) MessageBox(this, GetPhrase(7016).isEmpty() ? QStringLiteral("该商品在当前仓库没有库存！") : GetPhrase(7016),
                                         QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            else warnShortage(num.AsFloat());
        }
    } else {
        datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(0));
        datasetDetail.FieldByName(QStringLiteral("Taxrate")).SetValue(Variant(0));
        // Both go to zero, not null, through writeFigure because their columns are closed to
        // typing.
        for (const char* f : {"Tax", "CostSum"}) writeFigure(datasetDetail.FieldByName(QString::fromLatin1(f)), Currency());
    }
    m_busy = false;
    refreshTotals();
}

// Prices the line again and warns when the added quantity exceeds the stock. A line without a
// product is left alone: it has nothing to price, and productChanged does the work once one is
// chosen.
void TTBC028Form::quantityChanged()
{
    if (!entering() || m_busy || text(datasetDetail, "PrdWithinNo").isEmpty()) return;
    m_busy = true;
    TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
    const TField& stored = datasetDetail.FieldByName(QStringLiteral("Num"));
    // Only the increase over the field's old value is held against the stock; a null old value
    // counts as 0. With an old value of 5 and 8 typed in, 3 are added: a stock of 2 brings the
    // warning, a stock of 3 does not. Back at the old value the difference is 0 and the check
    // below is made for 1.
    const double added = num.AsFloat() - (stored.OldValue().isNull() ? 0.0 : stored.OldValue().toDoubleOr(0.0));
    refreshStock(true);
    costChanged();
    // One of a product was warned of when it was chosen.
    if (num.AsFloat() != 1 && text(datasetMaster, "ShiftToBlKindNo").isEmpty()) warnShortage(added == 0 ? 1 : added);
    m_busy = false;
    refreshTotals();
}

// The tax is the rate on the cost, to the cent.
void TTBC028Form::costChanged()
{
    // Does not stop for m_busy, unlike the handlers above: they call it with the flag up and need
    // the tax worked out. The flag only holds back the totals at the end.
    if (!entering() || (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert)) return;
    const Currency cost = Currency::fromDouble(datasetDetail.FieldByName(QStringLiteral("CostSum")).AsFloat()).rounded(2);
    const double rate = datasetDetail.FieldByName(QStringLiteral("Taxrate")).AsFloat();
    // The rate is a plain factor, not a percentage: a cost of 200.00 at 0.13 gives a tax of 26.00.
    // Since the cost is rounded before it is multiplied, the tax fits the amount shown.
    writeFigure(datasetDetail.FieldByName(QStringLiteral("Tax")), Currency::fromDouble(cost.toDouble() * rate).rounded(2));
    if (!m_busy) refreshTotals();
}

// Testing one label stands for all three, since the constructor makes them together.
void TTBC028Form::refreshTotals()
{
    if (!m_costTotal || !datasetDetail.Active()) return;
    Currency cost, tax;
    TDataSet rows;
    // The walk runs on a clone, which has its own position; going through datasetDetail itself
    // would move the user off the line being worked on.
    rows.Clone(datasetDetail);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (!rows.FieldByName(QStringLiteral("CostSum")).IsNull()) cost += rows.FieldByName(QStringLiteral("CostSum")).AsCurrency();
        if (!rows.FieldByName(QStringLiteral("Tax")).IsNull()) tax += rows.FieldByName(QStringLiteral("Tax")).AsCurrency();
    }
    m_costTotal->setText(money(cost));
    m_taxTotal->setText(money(tax));
    // The sum is built from lines already rounded: a cost of 100.00 and a tax of 13.00 show as
    // 113.00, so the three labels agree to the cent.
    m_sumTotal->setText(money(cost + tax));
}

QString TTBC028Form::TotalText(int which) const
{
    // 0 gives the cost, 1 the tax and any other number their sum. The text is what the label shows
    // at the moment, empty when there is no label.
    const QLabel* box = which == 0 ? m_costTotal : which == 1 ? m_taxTotal : m_sumTotal;
    return box ? box->text() : QString();
}

void TTBC028Form::LoadCurrentBill()
{
    TvqQueryInputForm::LoadCurrentBill();
    m_busy = true;
    // With no bill loaded the boxes fall back to "费用", the same start as InitNewRecord gives.
    // m_busy keeps them from writing ChargeMark while they are only being set to match it.
    const bool charged = !datasetMaster.Active() || datasetMaster.IsEmpty() || datasetMaster.FieldByName(QStringLiteral("ChargeMark")).AsBoolean();
    if (m_charge) m_charge->setChecked(charged);
    if (m_noCharge) m_noCharge->setChecked(!charged);
    m_busy = false;
    // No company has changed here: the call fetches the tax rate of the loaded bill's company,
    // which lines added later may need.
    companyChanged();
    refreshTotals();
}

// Makes the entry ready for the save and refuses it when the date check fails. The half-typed line
// is posted first, so that the checks further on see it like the others.
bool TTBC028Form::CheckBeforePost()
{
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    try {
        // A refusal arrives as an exception; its text is shown and the save ends here, with the
        // entry still open for correction.
        CheckSettleDate(*this, Kind, Kind);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // Set at each save, before the base class goes on. It only shows the list it is given and
    // returns nothing, so the message by itself does not stop the save.
    if (auto* rule = dynamic_cast<TTBC028InputRule*>(GetRule()))
        rule->WarnShortage = [this](const QString& list) { MessageBox(this, list, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); };
    return TvqQueryInputForm::CheckBeforePost();
}

// The former state is noted before it is overwritten, because the split below is due only on the
// step from browse to edit. A new bill, or a repeated call with the edit state, must not delete
// and rebuild lines that are being entered.
void TTBC028Form::SetFormState(uint8_t state)
{
    const uint8_t was = m_shownState;
    m_shownState = state;
    TvqQueryInputForm::SetFormState(state);
    // Comes after the base class has changed the state, so the lines are rewritten with the form
    // already in edit. m_splitting keeps the split from starting again should the state be set
    // while it runs.
    if (state == FormStates::Edit && was == FormStates::Browse && !m_splitting) splitLinesByLendOuts();
    const bool open = state == FormStates::Append || state == FormStates::Edit;
    if (m_charge) m_charge->setEnabled(open);
    if (m_noCharge) m_noCharge->setEnabled(open);
}

void TTBC028Form::RefreshActionStates()
{
    TvqQueryInputForm::RefreshActionStates();
    // The button follows the listed bill: waiting for its stock, or referred.
    const bool listed = !entering() && datasetResult.Active() && !datasetResult.IsEmpty();
    // During entry, or with an empty list, the mark is empty: the hand-over button then shows but
    // is disabled, and the cancel button is hidden.
    const QString mark = listed ? text(datasetResult, "PutInMark") : QString();
    const bool waiting = mark == u"1" && text(datasetResult, "BlProcStateNo").toUpper() == u"MAK";
    if (TAction* refer = Action(QStringLiteral("ActRefer"))) {
        refer->setEnabled(waiting);
        // Mark "2" swaps the buttons: exactly one of them is visible for any value. With "1" the
        // hand-over is enabled only while the bill's state is MAK, compared in upper case.
        refer->setVisible(mark != u"2");
    }
    if (TAction* cancel = Action(QStringLiteral("ActCancelRefer"))) {
        cancel->setEnabled(mark == u"2");
        cancel->setVisible(mark == u"2");
    }
    if (entering() && !m_busy) refreshTotals();
}

bool TTBC028Form::fromLendOuts() const
{
    // Goes by the source kind on the master, so it holds for the whole bill: its lines are all
    // lent goods or none is. A bill taken over from a contract is priced from the depot's stock
    // like one typed by hand.
    return bills::TLentGoodsSale::IsLendOutKind(text(datasetMaster, "ShiftToBlKindNo"));
}

// The pairs are written target first: "Num=UnShiftNum" fills the line's quantity from the
// contract's UnShiftNum. The helper returns the controls that stay open, or nothing when no lines
// were taken over, and then the form is left alone.
bool TTBC028Form::AppendFromContract()
{
    purchasing::TTBC046_4ImportDialog dialog(this);
    // The contract fixes the company, the party and the goods; the rest is the requisitioner's.
    const std::optional<QStringList> open = purchasing::AppendFromContract(
        *this, dialog, runPickDialog,
        QStringLiteral("ShiftToBlKindNo=BlKindNo,ShiftToBlNo=BlNo,ComNo=ComNo,DeptNo=OperationDeptNo,EmpNo=OperationEmpNo,"
                       "ExteriorUnitNo=ExteriorUnitNo,ContractNo=ContractNo"),
        QStringLiteral("ShiftToBlRowMark=RowMark,PrdWithinNo=PrdWithinNo,MainMeasUnitNo=MainMeasUnitNo,Num=UnShiftNum"),
        {"DeptNo", "EmpNo", "DepotNo", "OperationDt", "OperationTypeNo", "Batch", "SquareStartDt", "Memo"}, {"Num"},
        {"PrdWithinNo", "Price", "TxSum"});
    if (!open) return false;
    EnableControlsByList(open->join(u','));
    datasetDetail.First();
    refreshTotals();
    return true;
}

// Fills a new requisition from picked lend-outs. Source and target lists are matched by position:
// the fourth master field CAUnitNo lands in ExteriorUnitNo, the eighth line field BlnCost in
// CostSum. A field added to one list needs its partner at the same place in the other.
bool TTBC028Form::AppendFromLendOuts()
{
    if (!DataModule() || !GetRule()) return false;
    // The dialog is kept in m_lendOutPicker and used again, so its field lists are set on each
    // call before it is shown.
    sales_deliveries::TTBC003_TBC009ImportDlg& dialog = purchasing::KeepDialog(m_lendOutPicker, *this);
    // The lend-out's party becomes the requisition's outside unit, its project the requisition's; the lines keep
    // their lend-out and lent line, their quantity and the cost they were lent at.
    dialog.MasterSourceFields = QStringLiteral("ComNo,DeptNo,EmpNo,CAUnitNo,ContractNo,Batch,DepotNo,BlKindNo,Memo");
    dialog.MasterTargetFields = QStringLiteral("ComNo,DeptNo,EmpNo,ExteriorUnitNo,ContractNo,ProjNo,DepotNo,ShiftToBlKindNo,Memo");
    dialog.DetailSourceFields = QStringLiteral("PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Taxrate,Tax,BlnCost,RowMark,BlNo,Memo");
    dialog.DetailTargetFields =
        QStringLiteral("PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,Taxrate,Tax,CostSum,ShiftToBlRowMark,ShiftToBlNo,Memo");
    dialog.ShiftToBlNoField = QStringLiteral("ShiftToBlNo");
    dialog.SameMarkRefusal = QStringLiteral("必须选择相同的客户！");
    const bool done = purchasing::AppendThroughDialog(
        *this, dialog,
        [this, &dialog] {
            dialog.SetTarget(datasetMaster, datasetDetail, *GetRule());
            dialog.PrepareImport();
        },
        runPickDialog);
    if (!done) return false;
    // What came from the lend-outs stays as it came: the day, the type, the depot, the memo and the quantities change.
    for (const auto& [code, fields] : Descriptor().RelationCodes) {
        if (code != u"IMPORT") continue;
        // All inputs are shut first and the listed ones opened after; the other way round nothing
        // could be typed. The names come from the descriptor, so what may be changed is decided in
        // Describe.
        DisableInputControls();
        for (const QString& name : fields) EnableControlByName(name);
    }
    datasetDetail.First();
    refreshTotals();
    return true;
}

// Rebuilds the lines of a saved bill so that each names one lend-out line again. TBC018 holds the
// links: a stored line of 5 covering 2 from one lend-out and 3 from another comes back as two
// lines. Bills not made from lend-outs, and those without links, keep their lines as loaded.
void TTBC028Form::splitLinesByLendOuts()
{
    if (!DataModule() || !fromLendOuts()) return;
    const QScopedValueRollback<bool> splitting(m_splitting, true);
    auto split = bills::openRows(DataModule()->DBConn,
                                 QStringLiteral("SELECT O.*, K.BlnBN AS LendNo, K.BlnRowMark AS LendMark, K.SellNum FROM TBC018 K INNER JOIN "
                                                "TBC029 O ON O.BlKindNo = K.SellBlKindNo AND O.BlNo = K.SellBN AND O.RowMark = K.SellRowMark "
                                                "WHERE K.SellBlKindNo = :Kind AND K.SellBN = :No ORDER BY K.ID"),
                                 {{QStringLiteral("Kind"), Kind}, {QStringLiteral("No"), datasetMaster.FieldByName(QStringLiteral("BlNo")).Value()}});
    if (split->IsEmpty()) return;
    // From here to the return the posts and field changes run no pricing of their own; the
    // rollback object lowers the flag on every way out, also when a statement throws.
    const QScopedValueRollback<bool> quiet(m_busy, true);
    // The old lines go only after the query has found links; its result holds everything needed to
    // write them anew.
    while (!datasetDetail.IsEmpty()) {
        datasetDetail.First();
        datasetDetail.Delete();
    }
    // A stored line's cost and tax fall on its lent lines by quantity, the last taking what is left, so that
    // the lines add up to the line as stored.
    std::map<int, int> linksLeft;
    // A first pass counts the links of each stored line, so that the second can tell when it has
    // reached the last one.
    for (split->First(); !split->Eof(); split->Next()) ++linksLeft[split->FieldByName(QStringLiteral("RowMark")).AsInteger()];
    std::map<std::pair<int, QString>, Currency> given;
    const QStringList copied = Descriptor().Detail.FieldList.split(u',', Qt::SkipEmptyParts);
    for (split->First(); !split->Eof(); split->Next()) {
        const int mark = split->FieldByName(QStringLiteral("RowMark")).AsInteger();
        const bool last = --linksLeft[mark] == 0;
        const double num = split->FieldByName(QStringLiteral("SellNum")).AsFloat();
        const double lineNum = split->FieldByName(QStringLiteral("Num")).AsFloat();
        datasetDetail.Append();
        // RowMark and RowNo are left out: several new lines can come from one stored line, and
        // copying its mark would give them all the same. The other fields are copied whole, and
        // those that differ per link are overwritten below.
        for (const QString& name : copied)
            if (TField* from = split->FindField(name.trimmed()); from && name.trimmed() != u"RowMark" && name.trimmed() != u"RowNo")
                datasetDetail.FieldByName(name.trimmed()).SetValue(from->Value());
        datasetDetail.FieldByName(QStringLiteral("Num")).SetValue(Variant(num));
        for (const char* f : {"CostSum", "Tax"}) {
            const TField& wholeField = split->FieldByName(QString::fromLatin1(f));
            const Currency whole = wholeField.IsNull() ? Currency() : wholeField.AsCurrency();
            Currency& soFar = given[{mark, QString::fromLatin1(f)}];
            // Example: a cost of 100.00 on a quantity of 3, linked to three lent lines of 1 each,
            // gives 33.33, 33.33 and, for the last, 100.00 less 66.66, or 33.34. Rounding each
            // share by itself would lose a cent. A stored quantity of 0 gives 0 to all but the
            // last, which takes the whole.
            const Currency share = last ? whole - soFar : Currency::fromDouble(lineNum == 0 ? 0.0 : whole.toDouble() * num / lineNum).rounded(2);
            soFar += share;
            writeFigure(datasetDetail.FieldByName(QString::fromLatin1(f)), share);
        }
        // The lend-out and its line come from the link, replacing the values copied from the
        // stored line. ShiftToBlNo is not a stored column of TBC029 but an empty one added by the
        // detail's query.
        datasetDetail.FieldByName(QStringLiteral("ShiftToBlNo")).SetValue(split->FieldByName(QStringLiteral("LendNo")).Value());
        datasetDetail.FieldByName(QStringLiteral("ShiftToBlRowMark")).SetValue(split->FieldByName(QStringLiteral("LendMark")).Value());
        datasetDetail.Post();
    }
    datasetDetail.First();
}

// Runs the operation itself first and copies the resulting states afterwards; the other way round
// the lend-returns would receive the states from before.
void TTBC028Form::DoDyOperate(TAction* action, const QString& billNos)
{
    TvqQueryInputForm::DoDyOperate(action, billNos);
    // A lend-return follows its requisition through approval, pause and activation.
    if (!DataModule()) return;
    QStringList bills;
    for (QString no : billNos.split(u',', Qt::SkipEmptyParts)) {
        no = no.trimmed();
        // The numbers may come quoted for use in SQL: 'A1','A2' is cut into A1 and A2. Quotes are
        // taken off only as a pair, and empty pieces are dropped.
        if (no.startsWith(u'\'') && no.endsWith(u'\'') && no.size() >= 2) no = no.mid(1, no.size() - 2);
        if (!no.isEmpty()) bills << no;
    }
    try {
        // A failure is shown and not passed on, since the base class has already carried out the
        // operation on the requisitions by then.
        bills::TLentGoodsSale::CopyStatesToLendReturns(DataModule()->DBConn, Kind, QStringLiteral("TBC028"), bills);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
}

// Hands the listed bill over for stock-out, or takes that back, and returns whether it was done.
// It works only in browse state with a row in the list, so it cannot run into an entry that is
// still open.
bool TTBC028Form::ReferListedBill(bool refer)
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty() || GetFormState() != FormStates::Browse) return false;
    // The bill is read again first, so that the hand-over works on the listed bill as it is stored
    // now, not as it was when last shown.
    ReloadCurrentBill();
    const QString no = text(datasetMaster, "BlNo");
    QString message;
    TADOConnection& conn = DataModule()->DBConn;
    const bool done = refer ? stock_receipts::ReferStockBill(conn, Kind, no, text(datasetMaster, "DepotNo"), DataModule()->LoginInfo.HandlerNo,
                                                             datasetMaster, datasetDetail, message)
                            : stock_receipts::CancelReferStockBill(conn, Kind, no, datasetMaster, message);
    if (done) {
        // The approval's turn follows the hand-over, once: on to the next step, or back.
        approval::SetCurrentExamineStep(DataModule()->GetSysNoOfObject(ObjectNo), Kind, no, conn, refer);
        RefreshResultRow(1, QStringLiteral("BlNo"));
        // The list row and the bill are both read again, because RefreshActionStates below takes
        // the mark from the list.
        ReloadCurrentBill();
        if (!refer) MessageBox(this, GetPhrase(8174), QStringLiteral("提示"), MB_OK);
    } else if (!refer) {
        // A cancellation reports both success and failure; a hand-over speaks up only when it
        // failed and there is a reason to show.
        MessageBox(this, GetPhrase(8175) + message, QStringLiteral("提示"), MB_OK);
    } else if (!message.isEmpty()) {
        MessageBox(this, message, QStringLiteral("提示"), MB_OK);
    }
    RefreshActionStates();
    return done;
}

// Starts from "1=1" so that each further term can begin with AND, whichever of them are filled in.
// Where a number is typed, the kind is still added, but the dates and other choices are left out.
TSqlCondition TTBC028Form::GetStartCondition() const
{
    TSqlCondition c;
    c.sql(QStringLiteral("1=1"));
    // A typed number finds its bills whatever else is chosen.
    if (!m_qBlNo->text().trimmed().isEmpty()) {
        purchasing::AddContainsTerm(c, QStringLiteral("BlNo"), m_qBlNo->text());
        c.sql(QStringLiteral(" AND BlKindNo = ")).value(Kind);
        return c;
    }
    purchasing::AddDayRangeTerm(c, QStringLiteral("OperationDt"), m_qFrom, m_qTo);
    purchasing::AddDayRangeTerm(c, QStringLiteral("RecDt"), m_qMadeFrom, m_qMadeTo);
    purchasing::AddChoiceTerm(c, QStringLiteral("ComNo"), m_qCom);
    purchasing::AddTickedDepartmentsTerm(c, *m_qDept);
    purchasing::AddChoiceTerm(c, QStringLiteral("EmpNo"), m_qEmp);
    purchasing::AddChoiceTerm(c, QStringLiteral("DepotNo"), m_qDepot);
    purchasing::AddChoiceTerm(c, QStringLiteral("OperationTypeNo"), m_qType);
    purchasing::AddChoiceTerm(c, QStringLiteral("ProjNo"), m_qProject);
    purchasing::AddContainsTerm(c, QStringLiteral("ContractNo"), m_qContract->text());
    purchasing::AddChoiceTerm(c, QStringLiteral("RecManNo"), m_qMaker);
    purchasing::AddContainsTerm(c, QStringLiteral("Memo"), m_qMemo->text());
    // A bill matches as soon as one of its lines has one of the chosen products; the subquery
    // returns bill numbers, so a bill with several such lines is still listed once.
    if (const QStringList products = purchasing::ChosenLookupKeys(m_qProduct); !products.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBC029 WHERE BlKindNo = 'TBC028' AND PrdWithinNo IN "))
            .valueList(products)
            .sql(QStringLiteral(")"));
    purchasing::AddChoiceTerm(c, QStringLiteral("ExteriorUnitNo"), m_qUnit);
    // Index 0 is "全部" and adds no term. "部分出库" at index 2 asks for OutDepotStateNo = 1, the same
    // numbering as the choices above the list use.
    if (m_qOutState->currentIndex() > 0) c.sql(QStringLiteral(" AND OutDepotStateNo = %1").arg(m_qOutState->currentIndex() - 1));
    if (m_qExamine->currentIndex() > 0) c.sql(QStringLiteral(" AND ExamineStateNo = %1").arg(m_qExamine->currentIndex() - 1));
    c.sql(QStringLiteral(" AND BlKindNo = ")).value(Kind);
    return c;
}

void TTBC028Form::FormShow()
{
    TvqQueryInputForm::FormShow();
    // Comes after the base class's own FormShow because the filter has to be connected behind the
    // framework's quick filter. Showing the form again is harmless, as Hook connects once.
    m_listFilters->Hook();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    if (!conn) return;
    // The tree is filled on the first show that has a connection, not on later ones, so ticks set
    // by the user survive when the form is shown again.
    if (!m_deptFilled) {
        m_deptFilled = true;
        m_qDept->SetConnection(conn);
        m_qDept->FillTree();
    }
    // The approval states mean something only where requisitions are checked or audited.
    const BillKindMarks marks = ReadBillKindMarks(Kind, conn);
    const bool examined = marks.check || marks.audit || marks.audit2 || marks.audit3;
    m_listFilters->SetShown(m_listExamine, examined);
    // A hidden choice still filters, so it is put back to "全部"; otherwise bills would be missing
    // from the list with nothing on screen to explain it.
    if (!examined) m_listExamine->setCurrentIndex(0);
    m_qExamine->setVisible(examined);
    // Hiding the box does not hide its caption; the layout keeps that as a separate label, which
    // has to follow.
    if (auto* rows = qobject_cast<QFormLayout*>(panQuery()->layout()))
        if (QWidget* label = rows->labelForField(m_qExamine)) label->setVisible(examined);
}

// Carries the states chosen in the query panel over to the choices above the list. Without it an
// older choice there could hide the very bills just asked for: "未出库" left above the list would
// empty a query for "全部出库".
void TTBC028Form::DoAtBeforeQueryPost()
{
    TvqQueryInputForm::DoAtBeforeQueryPost();
    // The list keeps to what was asked for.
    m_listOutState->setCurrentIndex(m_qOutState->currentIndex());
    // isHidden() tells whether the box itself was hidden, as FormShow does where no approval
    // applies, and not whether its panel happens to be out of sight. In that case the list's
    // choice stays at the "全部" set there.
    if (!m_qExamine->isHidden()) m_listExamine->setCurrentIndex(m_qExamine->currentIndex());
}

// Each entry pairs a field with the object name of its query control, and a range of days names a
// second control. The names are those given in the constructor, including the two vqLookUpComboBox
// ones, so renaming a control there means renaming it here. Without a template dialog there is
// nothing to register.
void TTBC028Form::RegisterQueryConditions()
{
    TvqQueryInputForm::RegisterQueryConditions();
    TVQQueryTemplateDlg* dialog = QueryTemplateDialog();
    if (!dialog) return;
    dialog->AddPanelConditions(*panQuery(), {{"BlNo", "QBlNo", ""},
                                             {"ComNo", "QComNo", ""},
                                             {"DeptNo", "QDeptNo", ""},
                                             {"EmpNo", "QEmpNo", ""},
                                             {"OperationTypeNo", "QOperationTypeNo", ""},
                                             {"ExteriorUnitNo", "QExteriorUnitNo", ""},
                                             {"OperationDt", "dtFrom", "dtTo"},
                                             {"RecDt", "QRecDtFrom", "QRecDtTo"},
                                             {"RecManNo", "vqLookUpComboBox23", ""},
                                             {"ContractNo", "QContractNo", ""},
                                             {"ProjNo", "QProjNo", ""},
                                             {"Memo", "QMemo", ""},
                                             {"DepotNo", "vqLookUpComboBox21", ""},
                                             {"PrdwithinNo", "QPrdWithinNo", ""},
                                             {"OutDepotStateNo", "QOutDepotState", ""},
                                             {"ExamineStateNo", "QExamineState", ""}});
}

} // namespace orvia::modules::stock_out
