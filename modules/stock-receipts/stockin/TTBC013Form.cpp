/*
 * Runs the stock-in form: the query panel and its condition, entry and import of bills, the
 * keeper's confirmation, and the quality inspection in a depot that checks arrivals. Describe
 * gives the base form its tables and fields, and the constructor adds query rows and actions.
 * While a bill is entered, m_inputMode decides which cells are open: 1 after an import, 2 for a
 * new bill, 3 for an edit, 4 for an inspection. The field handlers connected in DataSetOpened keep
 * places, quantities and check figures in step and share m_placing as the guard against reacting
 * to the form's own writes. Confirmation and completion are done by server procedures, after which
 * the listed rows are read again.
 */
#include "modules/stock-receipts/stockin/TTBC013Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/input/TControlCellEditor.h"
#include "modules/stock-receipts/common/ListColumns.h"
#include "modules/stock-receipts/common/QualityQuantities.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/StockRoutines.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/stock-receipts/common/StockInQueryTerms.h"
#include "modules/stock-receipts/common/TBillSerialPage.h"
#include "modules/stock-receipts/serials/TAutoHookForm.h"
#include "modules/stock-receipts/stockin/TTBC013FromEx.h"
#include "modules/stock-receipts/stockin/TTBC013ImportDlg.h"
#include "modules/stock-receipts/stockin/TTBC013InputRule.h"
#include "framework/registry/TVQMethodRegist.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridCellEditor.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QRadioButton>
#include <QComboBox>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QCoreApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace orvia::modules::stock_receipts {

namespace {

const QString Kind = QStringLiteral("TBC013");
// Operation numbers. The first two name the scope in AffirmBills and the last two the scope in
// runCheck. The last three are also looked up in TAQ001 by SetPope to decide whether the
// inspection actions are shown, so they must equal the HandleNo values stored there.
constexpr int AffirmHandle = 2440;
constexpr int CancelHandle = 2441;
constexpr int InspectHandle = 2442;
constexpr int CompleteHandle = 2443;
constexpr int RecheckHandle = 2444;
// What the inspector writes on a line.
const char* const QualityFields[] = {"ExaQualityEligibleNum", "ExaQualityManNo", "ExaQualityTime", "ExaQualityExp", "ExaQualityRejectNum"};

// Titles by field name, used both for the entry datasets and for the lists. A code and its name
// often carry the same title, such as ComNo and ComNm, so the column reads the same whichever of
// the two is shown.
const purchasing::FieldCaption Captions[] = {
    {"BlNo", "单据号码"},        {"OperationDt", "业务日期"},    {"BlDt", "制单日期"},          {"ComNo", "公司"},
    {"ComNm", "公司"},           {"DeptNo", "部门"},             {"DeptNm", "部门"},            {"EmpNo", "业务员"},
    {"EmpNm", "业务员"},         {"SquareManTypeNo", "结算对象"}, {"CAUnitNo", "供货单位"},       {"CAUnitNm", "供货单位"},
    {"RecManNo", "制单人"},      {"RecManName", "制单人"},       {"DepotNo", "仓库"},           {"DepotName", "仓库"},
    {"ContractNo", "合同号"},    {"Batch", "项目号"},            {"ShiftToBlKindNo", "转入种类"}, {"ShiftToBlKindName", "转入种类"},
    {"ShiftToBN", "转入单号"},   {"BlProcStateNo", "单据状态"},   {"BlProcStateName", "单据状态"}, {"Memo", "备注"},
    {"OperationTypeNo", "业务类型"}, {"OperationTypeName", "业务类型"}, {"CheckupCompMarkNm", "检验状态"},
    {"CheckupCompTime", "检验完成时间"}, {"AffirmManNo", "确认人"}, {"AffirmManName", "确认人"}, {"AffirmTime", "确认日期"},
    {"AffirmStateNm", "确认状态"}, {"RowNo", "行号"},             {"PrdWithinNo", "商品"},        {"PrdNm", "商品名称"},
    {"MainMeasUnitNo", "单位"},  {"DepositaryNo", "库位"},        {"Num", "数量"},               {"AssistNum", "辅助数量"},
    {"ExaQualityEligibleNum", "合格数"}, {"ExaQualityManNo", "质检人"}, {"ExaQualityTime", "质检时间"},
    {"ExaQualityExp", "质检说明"}, {"ExaQualityRejectNum", "报废数"}, {"ExaQualityUnEligibleNum", "不合格数"},
    {"AddupTurnEligibleNum", "累计已转合格数"}, {"BlKindName", "单据种类"}, {"SquareManTypeName", "结算对象"},
    {"InDepotCheckState", "仓库类型"}, {"BlActStateName", "单据关闭状态"}, {"CheckupManName", "检验人"},
    {"EligibileStateNm", "合格状态"}, {"PrdCode", "商品编码"}, {"FactNo", "厂商编码"}, {"UnCheck", "检验要求"},
    {"MainMeasUnitName", "单位"}, {"DepositaryName", "库位"}, {"ExaQualityManName", "质检人"},
    {"ListNoManage", "序列号管理"}, {"ListNum", "序列号数"}, {"CheckNum", "检验数量"}, {"ExaQualityDeptNm", "质检部门"}};
// The codes of the list and of its rows, whose names the list shows.
const std::initializer_list<const char*> ListCodes = {
    "ID", "BlKindNo", "ComNo", "DeptNo", "EmpNo", "SquareManTypeNo", "CAUnitNo", "RecManNo", "BlTypeNo", "DepotNo",
    "InDepotCheckMark", "NetPNo", "ShiftToBlKindNo", "BlProcStateNo", "BlProcState", "BlActStateNo", "OperationTypeNo",
    "CheckupCompMark", "CheckupManNo", "AffirmManNo", "AffirmState", "EligibileStateNo", "RegisterState", "MemoPage",
    "ShiftOperTypeNo"};
// The counterpart of ListCodes for the lines; ShowListNames picks one of the two by its last
// argument.
const std::initializer_list<const char*> RowCodes = {"ID", "BlKindNo", "BlNo", "RowMark", "PrdWithinNo", "CheckMark", "MainMeasUnitNo",
                                                     "AssistMeasUnitNo", "DepositaryNo", "ShiftToBlKindNo", "ShiftToBlRowMark",
                                                     "ExaQualityManNo", "ListNoManageMark", "ExaQualityDeptNo"};

// The place of a line is picked among the places its bill's depot uses.
class TDepotPlaceEditor : public TGridCellEditor {
public:
    // The filter is passed as a function and not as text, because the editor object outlives a
    // change of depot. It is asked again each time a cell editor is created.
    TDepotPlaceEditor(std::shared_ptr<TGridCellEditor> inner, std::function<QString()> filter)
        : m_inner(std::move(inner)), m_filter(std::move(filter))
    {
    }
    // Only a TvqDBLookUpComboBox2 is filtered. If the inner editor makes another widget, it is
    // handed on unchanged and offers what it offered before.
    QWidget* Create(QWidget* parent, TDataSource* source, const QString& fieldName) override
    {
        QWidget* editor = m_inner->Create(parent, source, fieldName);
        if (auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(editor)) {
            combo->SetFilter(m_filter());
            combo->SetFiltered(true);
        }
        return editor;
    }
    void Commit(QWidget* editor) override { m_inner->Commit(editor); }
    bool TakesKey(QWidget* editor, int key) const override { return m_inner->TakesKey(editor, key); }

private:
    // Shared, since this is usually the editor the column had before it was wrapped.
    std::shared_ptr<TGridCellEditor> m_inner;
    std::function<QString()> m_filter;
};

// The inspector's five fields plus the unqualified quantity. That sixth figure is calculated in
// qualityChanged, so it is locked together with the others but is not among the fields opened for
// the inspector.
const char* const QualityColumns[] = {"ExaQualityEligibleNum", "ExaQualityManNo", "ExaQualityTime",
                                      "ExaQualityExp", "ExaQualityRejectNum", "ExaQualityUnEligibleNum"};

// A missing field and a null both give an empty string, so callers can compare codes without
// testing for either. Values are trimmed, which matters for codes stored in padded columns.
QString text(const TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

} // namespace

// Its result is an argument of the base constructor, so it runs before the form exists and must
// not rely on any state of the form.
TBillFormDescriptor TTBC013Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.Master = {Kind, QStringLiteral("SELECT * FROM TBC013"),
                QStringLiteral("BlKindNo,BlNo,OperationDt,BlDt,ComNo,DeptNo,EmpNo,CAUnitNo,RecManNo,BlTypeNo,BlProcStateNo,BlActStateNo,"
                               "DepotNo,ContractNo,Batch,NetPNo,SquareManTypeNo,ShiftToBlKindNo,ShiftToBN,Memo,OperationTypeNo,"
                               "CheckupCompMark,AffirmManNo,AffirmTime"),
                QStringLiteral("BlNo")};
    d.Detail = {QStringLiteral("TBC014"), QStringLiteral("SELECT * FROM TBC014"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,DepositaryNo,Num,AssistNum,"
                               "ShiftToBlKindNo,ShiftToBN,ShiftToBlRowMark,ExaQualityEligibleNum,ExaQualityManNo,ExaQualityTime,"
                               "ExaQualityExp,ExaQualityRejectNum,ExaQualityUnEligibleNum"),
                QStringLiteral("RowNo")};
    // The list reads the view VBC013, not the table. Fields on which the list's actions depend,
    // such as InDepotCheckMark and AddupTurnEligibleNum, have to be supplied by this view.
    d.Result = {QStringLiteral("VBC013"), QStringLiteral("SELECT * FROM VBC013"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = {{QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("DeptNo"), QStringLiteral("部门")},
                     {QStringLiteral("EmpNo"), QStringLiteral("业务员")},
                     {QStringLiteral("DepotNo"), QStringLiteral("仓库")},
                     {QStringLiteral("CAUnitNo"), QStringLiteral("供货单位")},
                     {QStringLiteral("OperationDt"), QStringLiteral("业务日期")},
                     {QStringLiteral("OperationTypeNo"), QStringLiteral("业务类型")},
                     {QStringLiteral("ContractNo"), QStringLiteral("合同号")},
                     {QStringLiteral("Batch"), QStringLiteral("项目号")},
                     {QStringLiteral("BlNo"), QStringLiteral("单据号码"), true},
                     {QStringLiteral("ShiftToBlKindNo"), QStringLiteral("转入种类"), true},
                     {QStringLiteral("ShiftToBN"), QStringLiteral("转入单号"), true},
                     {QStringLiteral("BlProcStateNo"), QStringLiteral("单据状态"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                     {QStringLiteral("BlDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("AffirmManNo"), QStringLiteral("确认人"), true},
                     {QStringLiteral("AffirmTime"), QStringLiteral("确认日期"), true},
                     {QStringLiteral("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},
                 {QStringLiteral("DeptNo"), QStringLiteral("TAF066_1")},
                 {QStringLiteral("EmpNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("DepotNo"), QStringLiteral("TAF062")},
                 {QStringLiteral("CAUnitNo"), QStringLiteral("TAF071")},
                 {QStringLiteral("Batch"), QStringLiteral("TAF081")},
                 {QStringLiteral("ShiftToBlKindNo"), QStringLiteral("TAS030")},
                 {QStringLiteral("OperationTypeNo"), QStringLiteral("TAF080")},
                 {QStringLiteral("BlProcStateNo"), QStringLiteral("TAS032")},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("AffirmManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("PrdWithinNo"), QStringLiteral("TAF068")},
                 {QStringLiteral("MainMeasUnitNo"), QStringLiteral("TAF184")},
                 {QStringLiteral("DepositaryNo"), QStringLiteral("TAF063_1")},
                 {QStringLiteral("ExaQualityManNo"), QStringLiteral("TAF074")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("PrdWithinNo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("商品")},
                       {QStringLiteral("MainMeasUnitNo"), 60, TCellEditorKind::Auto, true, false, QStringLiteral("单位")},
                       {QStringLiteral("DepositaryNo"), 120, TCellEditorKind::Auto, false, false, QStringLiteral("库位")},
                       {QStringLiteral("Num"), 80, TCellEditorKind::Number, false, true, QStringLiteral("数量")},
                       {QStringLiteral("ShiftToBN"), 120, TCellEditorKind::Auto, true, false, QStringLiteral("转入单号")},
                       {QStringLiteral("ExaQualityEligibleNum"), 70, TCellEditorKind::Number, true, false, QStringLiteral("合格数")},
                       {QStringLiteral("ExaQualityRejectNum"), 70, TCellEditorKind::Number, true, false, QStringLiteral("报废数")},
                       {QStringLiteral("ExaQualityUnEligibleNum"), 70, TCellEditorKind::Number, true, false, QStringLiteral("不合格数")}};
    d.QuantityFields = {QStringLiteral("Num"), QStringLiteral("ExaQualityEligibleNum"), QStringLiteral("ExaQualityRejectNum"),
                        QStringLiteral("ExaQualityUnEligibleNum")};
    const QStringList kept = {QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtContractNo"), QStringLiteral("edtMemo")};
    const QStringList quality = {QStringLiteral("gridDetail.DepositaryNo"), QStringLiteral("gridDetail.ExaQualityEligibleNum"),
                                 QStringLiteral("gridDetail.ExaQualityManNo"), QStringLiteral("gridDetail.ExaQualityTime"),
                                 QStringLiteral("gridDetail.ExaQualityExp")};
    const QStringList referred = kept + QStringList{QStringLiteral("edtOperationDt"), QStringLiteral("gridDetail.Num")} + quality;
    // Each relation code names the controls that stay open while the relation holds. A settled
    // bill keeps type, contract number and memo; a confirmed one also keeps the date, the places
    // and the inspection cells, but not the quantity. EnableControlByName can still refuse the
    // quantity where a list here contains it.
    d.RelationCodes = {{QStringLiteral("SETTLEACCOUNT"), kept},
                       {QStringLiteral("REFERRED"), referred},
                       {QStringLiteral("IMPORT"), referred},
                       {QStringLiteral("ISINDEPOTCONFIRM"), kept + QStringList{QStringLiteral("edtOperationDt")} + quality}};
    d.Rule = RuleOf<TTBC013InputRule>();
    d.PrintTemplate = Kind;
    return d;
}

// Builds the query rows, links those that depend on each other, then adds the actions and the list
// handlers. The lambdas read the members when they are called, so they may name controls that are
// created further down; the depot handler therefore tests m_check.quality before using it.
TTBC013Form::TTBC013Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBC013Form"));
    setWindowTitle(GetPhrase(5241).isEmpty() ? QStringLiteral("入库单") : GetPhrase(5241));
    auto* query = new QFormLayout(panQuery());
    using purchasing::AddLookupRow;
    using purchasing::AddTextRow;
    // Without a data module this is null; the form is still built and the parts below receive the
    // null pointer.
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    m_qBlNo = AddTextRow(*query, QStringLiteral("单据号码:"), QStringLiteral("edtBillNO"));
    m_days = purchasing::AddDayPairChoice(*query, *this, QStringLiteral("业务日期:"), QStringLiteral("dtFrom"), QStringLiteral("dtTo"),
                                          QStringLiteral("制单日期:"), QStringLiteral("FQRecDtFrom"), QStringLiteral("FQRecDtTo"), conn);
    m_qCom = AddLookupRow(*query, QStringLiteral("公司:"), QStringLiteral("QComNo"), QStringLiteral("TAF022"));
    m_qDept = AddLookupRow(*query, QStringLiteral("部门:"), QStringLiteral("cbbdpt"), QStringLiteral("TAF066"));
    m_qEmp = AddLookupRow(*query, QStringLiteral("业务员:"), QStringLiteral("cbbemp"), QStringLiteral("TAF074"));
    OfferDepartmentTreeStaff(*m_qEmp, *this, *m_qDept);
    m_qPartyKind = AddRadioRow(*query, QStringLiteral("供货单位:"), QStringLiteral("QSquareManTypeNo"),
                               {QStringLiteral("全部"), QStringLiteral("客户"), QStringLiteral("供应商"), QStringLiteral("公司")});
    m_qParty = AddLookupRow(*query, QString(), QStringLiteral("cbbcust"), QStringLiteral("VAF120_7"));
    m_qParty->setEnabled(false);
    connect(m_qPartyKind, &QButtonGroup::idClicked, this, [this](int id) { OfferPartiesOfKind(*m_qParty, id); });
    m_qContract = AddTextRow(*query, QStringLiteral("合同号:"), QStringLiteral("QContractNo"));
    m_qKind = AddSourceKindRow(*query, QStringLiteral("ShiftToBlKindNo"));
    m_qSourceNo = AddTextRow(*query, QStringLiteral("转入单号:"), QStringLiteral("ShiftToBN"));
    m_qSourceType = AddLookupRow(*query, QStringLiteral("转入业务类型:"), QStringLiteral("QShiftOperTypeNo"), QStringLiteral("TAF080"));
    LinkSourceOperationTypes(*this, *m_qKind, *m_qSourceType);
    m_qDepot = AddLookupRow(*query, QStringLiteral("仓库:"), QStringLiteral("QDepotNo"), QStringLiteral("TAF062"));
    m_qPlace = AddLookupRow(*query, QStringLiteral("库位:"), QStringLiteral("QDepositaryNo"), QStringLiteral("TAF063"));
    // Another company chooses its depots again; the places offered are the chosen depot's.
    OfferDepotsOfCompanies(*this, *m_qCom, *m_qDepot, true);
    connect(m_qDepot, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        // The place chosen so far belonged to the former depot, so it is emptied before the filter
        // changes. Places are offered for exactly one depot: with none or several chosen, the
        // filter compares with '-1' and so matches no place, as long as no depot has that number.
        const QStringList depots = purchasing::ChosenLookupKeys(m_qDepot);
        m_qPlace->SetValue(QString());
        m_qPlace->setFilter(QStringLiteral("AscrpDepotNo = %1").arg(sql::quotedLiteral(depots.size() == 1 ? depots.first() : QStringLiteral("-1"))));
        m_qPlace->setFiltered(true);
        // Unqualified quantities are asked for in a depot that checks what arrives.
        if (m_check.quality) m_check.EnableQuality(depots.isEmpty() || depotChecks());
        refreshCheckConditions();
    });
    m_qType = AddLookupRow(*query, QStringLiteral("业务类型:"), QStringLiteral("QOperationTypeNo"), QStringLiteral("TAF080"));
    m_qType->setFilter(QStringLiteral("BlKindNo = 'TBC013'"));
    m_qType->setFiltered(true);
    m_qBatch = AddLookupRow(*query, QStringLiteral("项目号:"), QStringLiteral("QBatch"), QStringLiteral("TAF081"));
    m_qRecMan = AddLookupRow(*query, QStringLiteral("制单人:"), QStringLiteral("QRecManNo"), QStringLiteral("TAF074"));
    m_qMemo = AddTextRow(*query, QStringLiteral("备注:"), QStringLiteral("QMemo"));
    m_qProduct = AddLookupRow(*query, QStringLiteral("商品:"), QStringLiteral("QPrdWithinNo"), QStringLiteral("TAF068"));
    m_qAffirm = AddRadioRow(*query, QStringLiteral("确认状态:"), QStringLiteral("QRadioGroupState"),
                            {QStringLiteral("全部"), QStringLiteral("未 确 认"), QStringLiteral("已 确 认")});
    // The approval state shows only for a kind that is checked or audited (SetPope).
    m_qAudit = AddRadioRow(*query, QStringLiteral("审批状态:"), QStringLiteral("SPRGroup"),
                           {QStringLiteral("全部"), QStringLiteral("已审"), QStringLiteral("未审")});
    m_qRegister = AddRadioRow(*query, QStringLiteral("序列号登记状态:"), QStringLiteral("RegisterStateGroup"),
                              {QStringLiteral("全部"), QStringLiteral("已登记"), QStringLiteral("部分登记"), QStringLiteral("待登记")});
    // The in-depot check conditions stay hidden here (the inspection list shows them); they still follow the panel.
    m_check = AddCheckQueryRows(*query, conn);
    m_check.SetShown(false);
    connect(m_qAudit, &QButtonGroup::idClicked, this, [this, query](int id) {
        // A bill not yet approved has no confirmation to ask for.
        for (QAbstractButton* b : m_qAffirm->buttons()) b->setEnabled(id != 2);
        if (QWidget* label = query->labelForField(m_qAffirm->button(0)->parentWidget())) label->setEnabled(id != 2);
        refreshCheckConditions();
    });
    connect(m_qAffirm, &QButtonGroup::idClicked, this, [this] { refreshCheckConditions(); });

    // The keeper's confirmation and its cancel, each with its twin of the entry forms.
    for (const auto& [name, twin, caption, twinCaption, affirm] :
         {std::tuple{"ActOutInDepotAffirm", "actAffirm", "出入库确认", "确认", true},
          std::tuple{"ActCancelOutInDepotAffirm", "actCancelAffirm", "ActCancelOutInDepotAffirm", "取消确认", false}})
        for (const auto& [n, c] : {std::pair{name, caption}, std::pair{twin, twinCaption}}) {
            TAction* action = ActionList()->addAction(QString::fromLatin1(n), QString::fromUtf8(c));
            // A structured binding cannot be captured by a lambda before C++20, so the flag is
            // copied into a plain variable first.
            const bool a = affirm;
            action->OnExecute = [this, a](TAction*) { AffirmBills(a); };
        }
    // The in-depot quality check: shown only to operators given its operations.
    for (const auto& [name, caption] : {std::pair{"ActInDepotCheck", "入库检验"}, std::pair{"ActCompleteCheck", "检验完成"},
                                        std::pair{"ActUnCompleteCheck", "重检"}}) {
        // These three are created hidden and become visible in SetPope once the operator is found
        // to have the operation. What they do is bound further down.
        TAction* action = ActionList()->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        action->setVisible(false);
    }
    // The inspector's tools of the check, on the foot of the bill while it runs.
    auto* tools = new QWidget(panSingleTable2());
    tools->setObjectName(QStringLiteral("panCheckTools"));
    auto* foot = new QHBoxLayout(tools);
    foot->setContentsMargins(0, 0, 0, 0);
    m_allEligible = new QCheckBox(QStringLiteral("全部合格"), tools);
    m_allEligible->setObjectName(QStringLiteral("CheckBoxAllEligible"));
    m_inspectorLabel = new QLabel(QStringLiteral("质检人:"), tools);
    m_inspector = new TvqLookUpComboBox2(tools);
    m_inspector->setObjectName(QStringLiteral("vqExaQualityManNo"));
    m_inspector->setDispatchCode(QStringLiteral("TAF074"));
    foot->addWidget(m_allEligible);
    foot->addWidget(m_inspectorLabel);
    foot->addWidget(m_inspector);
    foot->addStretch(1);
    // The panel may not have a layout yet. One is made in that case, so that the tools are placed
    // and resized with the panel.
    if (QLayout* panel = panSingleTable2()->layout()) panel->addWidget(tools);
    else (new QVBoxLayout(panSingleTable2()))->addWidget(tools);
    showCheckControls(false);
    // Only ticking the box does something. Clearing it takes nothing back from the lines, which
    // also lets showCheckControls untick it without side effects.
    connect(m_allEligible, &QCheckBox::toggled, this, [this](bool on) {
        if (on) AllEligible();
    });
    // The serial-number window and the stock query are the programs' the account set has installed.
    Action(QStringLiteral("ActListNumScan"))->OnExecute = [this](TAction*) {
        // Serial numbers can be recorded only for a listed bill. Its row is read again when
        // OpenSerialWindow returns true; otherwise the list is left as it is.
        if (!datasetResult.Active() || datasetResult.IsEmpty() ||
            !OpenSerialWindow(this, Kind, text(datasetResult, "BlNo"), QStringLiteral("SELECT * FROM TBC014"), text(datasetResult, "ComNo"),
                              text(datasetResult, "DepotNo")))
            return;
        RefreshResultRows(sql::quotedLiteral(text(datasetResult, "BlNo")), QStringLiteral("BlNo"));
    };
    if (TVQMethodRegist::GetMethod<bool(QWidget*, const QString&, const QString&, const QString&, const QStringList&)>(
            QString::fromLatin1(StorageQueryRoutine)))
        ActionList()->addAction(QStringLiteral("ActStorageQuery"), QStringLiteral("实时库存查询"))->OnExecute = [this](TAction*) {
        // The routine is looked up again at each call, although its presence was tested when the
        // action was added, so one that has been unregistered since is not called.
        const auto* query = TVQMethodRegist::GetMethod<bool(QWidget*, const QString&, const QString&, const QString&, const QStringList&)>(
            QString::fromLatin1(StorageQueryRoutine));
        if (!query) return;
        // During entry the bill on screen is the one in the entry datasets, otherwise it is the
        // current row of the list. The lines are chosen by the same test, so bill and products
        // belong together.
        const TDataSet& bill = entering() || !datasetResult.Active() ? static_cast<const TDataSet&>(datasetMaster) : datasetResult;
        QStringList products;
        TDataSet rows;
        // A clone has its own cursor, so collecting the products does not move the row the
        // operator sees. A product on several lines is passed once.
        rows.Clone(entering() ? static_cast<TDataSet&>(datasetDetail) : static_cast<TDataSet&>(dataSetResultDetail));
        for (rows.First(); !rows.Eof(); rows.Next())
            if (const QString p = text(rows, "PrdWithinNo"); !p.isEmpty() && !products.contains(p)) products << p;
        (*query)(this, QStringLiteral("TBC014"), Kind, text(bill, "BlNo"), products);
    };
    Action(QStringLiteral("ActInDepotCheck"))->OnExecute = [this](TAction*) { InDepotCheck(); };
    ActionList()->addAction(QStringLiteral("ActFromAllBlKind"), QStringLiteral("待入库数据导入"))->OnExecute = [this](TAction*) {
        ImportFromPending(false);
    };
    ActionList()->addAction(QStringLiteral("FromTBA001"), QStringLiteral("从采购订单导入"))->OnExecute = [this](TAction*) {
        ImportFromPending(true);
    };
    ActionList()->addAction(QStringLiteral("ActGetListNo"), QStringLiteral("取成品序列号"))->OnExecute = [this](TAction*) { GetFinishedSerials(); };
    ActionList()->addAction(QStringLiteral("inDept"), QStringLiteral("入库"))->OnExecute = [this](TAction*) { ShowSerialMatching(); };
    // The "序列号" page beside the bill's rows: its serial numbers, of every line or of one.
    if (QTabWidget* pages = PageControl1()) {
        m_serials = std::make_unique<TBillSerialPage>(*pages, QStringLiteral("VBC025_01"));
        m_serialLine = new QComboBox(m_serials->Page());
        m_serialLine->setObjectName(QStringLiteral("cbbListNoPrd"));
        m_serials->Box()->insertWidget(0, m_serialLine);
        connect(m_serialLine, &QComboBox::currentIndexChanged, this, [this](int) { ShowSerialRows(); });
        // Runs each time the lines of another listed bill are opened and rebuilds the choice of
        // lines. The combo box's signals are blocked meanwhile, because clearing and filling it
        // would otherwise query the serial numbers repeatedly; one call at the end shows them.
        dataSetResultDetail.AfterOpen.add([this](TDataSet& listed) {
            ShowListNames(listed, GridDetail(), true);
            // The lines of the shown bill to choose from.
            const QSignalBlocker quiet(m_serialLine);
            m_serialLine->clear();
            // The value -1 stands for all lines. ShowSerialRows passes it on in place of a
            // RowMark.
            m_serialLine->addItem(QStringLiteral("全部"), -1);
            TDataSet rows;
            rows.Clone(dataSetResultDetail);
            for (rows.First(); !rows.Eof(); rows.Next())
                m_serialLine->addItem(text(rows, "RowNo") + u' ' + text(rows, "PrdNm"), rows.FieldByName(QStringLiteral("RowMark")).AsInteger());
            ShowSerialRows();
        });
    }
    // Hosted, the form is left by leaving its host.
    Action(QStringLiteral("actClose"))->OnExecute = [this](TAction*) {
        if (!EmbeddedInEntryForm) {
            close();
            return;
        }
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (qobject_cast<TvqRootForm*>(w)) {
                // Posted and not sent: Qt takes ownership of the event and delivers it after this
                // handler has returned, so the host does not close the form while the form's own
                // code is still running.
                QCoreApplication::postEvent(w, new TStockInEntryCloseEvent);
                return;
            }
    };
    // A newly opened list has to get its column names, its page filter and the state of the
    // serial-number action again, so all three are done here and not once at construction.
    datasetResult.AfterOpen.add([this](TDataSet& list) {
        ShowListNames(list, ResultGrid(), false);
        applyAffirmPage();
        finishedSerialsState();
    });
    datasetResult.AfterScroll.add([this](TDataSet&) { finishedSerialsState(); });
    // Whether the inspection cells are open depends on the product of the current line, so it is
    // worked out again on each move to another line.
    datasetDetail.AfterScroll.add([this](TDataSet&) { applyRowCheckAccess(); });
    Action(QStringLiteral("ActCompleteCheck"))->OnExecute = [this](TAction*) { CompleteCheck(); };
    Action(QStringLiteral("ActUnCompleteCheck"))->OnExecute = [this](TAction*) { UnCompleteCheck(); };
}

// Defaulted here, where the types held by the unique_ptr members are complete; destroying them
// needs the full type.
TTBC013Form::~TTBC013Form() = default;

// Tells which datasets count: while this is true, the bill on screen is in datasetMaster and
// datasetDetail, otherwise it is the current row of datasetResult.
bool TTBC013Form::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

// Limits the places to the bill's depot and to those with StopUseState 1, the same condition
// GetDefaultDepositary sets for a product's own place. The depot goes in as a quoted literal,
// since a filter is plain text without parameters.
QString TTBC013Form::DepositaryFilter() const
{
    return QStringLiteral("AscrpDepotNo = %1 AND StopUseState = 1").arg(sql::quotedLiteral(text(datasetMaster, "DepotNo")));
}

// Locks or opens a column in all input grids. A column is remembered only if it was open when it
// was locked, so unlockColumns gives back just what this method took and a column that was
// read-only before stays read-only.
void TTBC013Form::lockColumn(const QString& field, bool locked)
{
    for (TDBGrid* grid : InputGrids())
        if (TColumn* c = grid ? grid->Columns().FindColumnByField(field) : nullptr) {
            if (locked && !c->ReadOnly()) m_lockedColumns.push_back(field);
            c->SetReadOnly(locked);
        }
}

// The list is moved into a local variable before the columns are opened. A moved-from vector has
// no defined content, so the member is cleared explicitly and starts empty for the next state.
void TTBC013Form::unlockColumns()
{
    const std::vector<QString> locked = std::move(m_lockedColumns);
    m_lockedColumns.clear();
    for (const QString& field : locked) lockColumn(field, false);
}

// The order matters: the locks of the old state are lifted first, then the base class sets the
// access of the new state, and only then is the input mode laid over it. If the mode came earlier,
// the base class could undo it.
void TTBC013Form::SetFormState(uint8_t state)
{
    unlockColumns();
    TvqQueryInputForm::SetFormState(state);
    if (state != FormStates::Append && state != FormStates::Edit) {
        m_importedBill = false;
        m_inputMode = 3;
    }
    // A new bill starts in mode 2, and an import changes it to 1 once its lines are in. An edited
    // bill that has a source number counts as imported again, which keeps lines from being added.
    // During an inspection the mode is left to InDepotCheck, which sets 4 after this method has
    // run.
    if (state == FormStates::Append) applyInputMode(2);
    else if (state == FormStates::Edit && !m_checking) {
        if (!text(datasetMaster, "ShiftToBN").isEmpty()) m_importedBill = true;
        applyInputMode(3);
    }
}

// Lays this form's own access rules over what the base class has set. Mode 2 has no branch of its
// own: apart from the inspection columns, which modes other than 4 lock, a new bill keeps the
// access given by the base class.
void TTBC013Form::applyInputMode(int mode)
{
    m_inputMode = mode;
    const QString kind = text(datasetMaster, "ShiftToBlKindNo").toUpper();
    const bool related = bills::IsRelatedStockKind(kind);
    if (mode == 1) {
        m_importedBill = true;
        // The upstream bill decides who, where and what: the date, type, contract, memo and the lines' places
        // stay open, and the quantities unless a related bill made the stock-in with its stock-out.
        QStringList open = {QStringLiteral("edtOperationDt"), QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtMemo"),
                            QStringLiteral("gridDetail.DepositaryNo"), QStringLiteral("gridDetail.Num")};
        // A purchase order settles the contract as well, so the number stays closed for it. An
        // order may lack a depot, and without one the lines would have no places to choose from,
        // so the depot is opened in that case.
        if (kind != u"TBA001") open << QStringLiteral("edtContractNo");
        else if (text(datasetMaster, "DepotNo").isEmpty()) open << QStringLiteral("cmbDepotNo");
        EnableControlsByList(open.join(u','));
        // Lines may go, but not lines a related bill moved out with its stock-out.
        Action(QStringLiteral("actDeleteDetail"))->setEnabled(!related && !datasetDetail.IsEmpty());
    } else if (mode == 3) {
        // Reached on every ordinary edit; lockColumn records the lock, so the next change of state
        // lifts it again.
        if (quantityKept()) lockColumn(QStringLiteral("Num"), true);
    } else if (mode == 4) {
        // Only what the inspector writes is open, and only on lines of products that need checking.
        DisableInputControls();
        for (const char* f : QualityFields) EnableControlByName(QStringLiteral("gridDetail.") + QString::fromLatin1(f));
        applyRowCheckAccess();
    }
    // Outside the check the inspector's fields are written by the check alone.
    if (mode != 4)
        for (const char* f : QualityColumns) lockColumn(QString::fromLatin1(f), true);
    // Comes last because the answer depends on m_importedBill and m_inputMode, both set above.
    AppendDetailUpdate(Action(QStringLiteral("actAppendDetail")));
}

// Tells whether the quantity may not be typed. Related kinds fix it in every mode but the
// inspection, since the same goods were moved by the related bill. Goods from TEC005 can still be
// reduced while the bill is new, in mode 1, and are fixed once it is saved and edited again, in
// mode 3.
bool TTBC013Form::quantityKept() const
{
    const QString kind = text(datasetMaster, "ShiftToBlKindNo").toUpper();
    return entering() && m_inputMode != 4 && (bills::IsRelatedStockKind(kind) || (m_inputMode == 3 && kind == u"TEC005"));
}

void TTBC013Form::EnableControlByName(const QString& name)
{
    // Whatever a relation leaves open, the quantity rule holds.
    if (name.trimmed().compare(u"gridDetail.Num", Qt::CaseInsensitive) == 0 && quantityKept()) return;
    TvqQueryInputForm::EnableControlByName(name);
}

// Closes the inspection cells on a line whose product needs no check and opens them on one that
// does. It sets the columns directly and does not use lockColumn, because the access changes from
// line to line and must not be recorded as a lock to be lifted later.
void TTBC013Form::applyRowCheckAccess()
{
    if (!m_checking || m_inputMode != 4 || GetFormState() != FormStates::Edit || !datasetDetail.Active()) return;
    const bool checked = productChecked(text(datasetDetail, "PrdWithinNo"));
    for (TDBGrid* grid : InputGrids())
        for (const char* f : QualityFields)
            if (TColumn* c = grid ? grid->Columns().FindColumnByField(QString::fromLatin1(f)) : nullptr) c->SetReadOnly(!checked);
}

// The base class decides first. This override can only take the permission away, so a refusal by
// the base class stands.
void TTBC013Form::AppendDetailUpdate(TAction* action)
{
    TvqQueryInputForm::AppendDetailUpdate(action);
    // The lines of an upstream bill, or of the check, are what they are.
    if (action && (m_importedBill || m_inputMode == 4)) action->setEnabled(false);
}

void TTBC013Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    // Made by the operator now, dated today, of the kind's first type, supplied by an external unit.
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    // One reading of the server's clock serves both dates, so they cannot fall on different days
    // around midnight. For a bill made at 14:30, BlDt keeps the time and OperationDt holds only
    // the day.
    const DateTime now = GetServerDateTime(conn);
    datasetMaster.FieldByName(QStringLiteral("BlDt")).SetValue(Variant(now));
    datasetMaster.FieldByName(QStringLiteral("OperationDt")).SetValue(Variant(DateTime::fromQDate(now.toQDateTime().date())));
    purchasing::FillOperatorBillDefaults(datasetMaster, Kind, DataModule() ? DataModule()->LoginInfo.HandlerNo : QString(), conn);
    datasetMaster.FieldByName(QStringLiteral("SquareManTypeNo")).SetValue(QStringLiteral("WLDW"));
}

// Called for each dataset the form opens, also when one is opened again. The stored connections
// and helpers are dropped before new ones are made; otherwise a reopened dataset would run each
// handler twice.
void TTBC013Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    purchasing::LabelUnnamedFields(dataSet, Captions);
    if (&dataSet == &datasetMaster) {
        m_links.clear();
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("ComNo")).OnChange.connect([this](TField&) {
            // A depot belongs to a company, so a new company empties it. The test for entry keeps
            // the loading of an existing bill from wiping the depot it was saved with.
            if (entering()) datasetMaster.FieldByName(QStringLiteral("DepotNo")).Clear();
        }));
        m_links.push_back(purchasing::ClearStaffOnDepartmentChange(*this, datasetMaster, QStringLiteral("DeptNo"), QStringLiteral("EmpNo")));
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("DepotNo")).OnChange.connect([this](TField&) { depotChanged(); }));
    }
    if (&dataSet != &datasetDetail) return;
    m_lineLinks.clear();
    m_lineHelpers.clear();
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QString()));
    // Brings the product's main and assisting unit from TAF068 into the line, with PrdWithinNo as
    // the key on both sides.
    m_lineHelpers.push_back(std::make_unique<TDataSetBringFieldsValue>(
        &datasetDetail, QStringLiteral("TAF068"), QStringLiteral("PrdWithinNo"), QStringLiteral("PrdWithinNo"),
        QStringLiteral("MainMeasUnitNo,AssistMeasUnitNo"), QStringLiteral("MainMeasUnitNo,AssistMeasUnitNo"),
        DataModule() ? &DataModule()->DBConn : nullptr));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).OnChange.connect([this](TField& f) { productChanged(f); }));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("Num")).OnChange.connect([this](TField&) { quantityChanged(); }));
    m_lineLinks.push_back(
        datasetDetail.FieldByName(QStringLiteral("ExaQualityEligibleNum")).OnChange.connect([this](TField&) { qualityChanged(true); }));
    // Qualified and scrapped together stay within the line's quantity; qualified is checked only by the inspector.
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("ExaQualityEligibleNum")).OnValidate.connect([this](TField& f) {
        if (!m_checking || GetFormState() != FormStates::Edit) return;
        // Validation runs before the new figure is accepted, so f supplies the figure just entered
        // and the line supplies the other two. With a quantity of 10 and 3 scrapped, an entry of 8
        // is judged as 8 + 3 against 10 and does not fit.
        CheckQualityWithinQuantity(*this, this, datasetDetail.FieldByName(QStringLiteral("Num")).AsFloat(), f.AsFloat(),
                                   datasetDetail.FieldByName(QStringLiteral("ExaQualityRejectNum")).AsFloat());
    }));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("ExaQualityRejectNum")).OnValidate.connect([this](TField& f) {
        CheckQualityWithinQuantity(*this, this, datasetDetail.FieldByName(QStringLiteral("Num")).AsFloat(),
                                   datasetDetail.FieldByName(QStringLiteral("ExaQualityEligibleNum")).AsFloat(), f.AsFloat());
    }));
    // The cast recognises a column that is already wrapped. Without that test, each opening of the
    // lines would put another wrapper around the last one.
    for (TDBGrid* grid : InputGrids())
        if (TColumn* place = grid ? grid->Columns().FindColumnByField(QStringLiteral("DepositaryNo")) : nullptr)
            if (!std::dynamic_pointer_cast<TDepotPlaceEditor>(place->Editor()))
                place->SetEditor(std::make_shared<TDepotPlaceEditor>(
                    place->Editor() ? place->Editor() : TControlCellEditor::For(*place, TCellEditorKind::Auto, QStringLiteral("TAF063_1")),
                    [this] { return DepositaryFilter(); }));
    m_lineLinks.push_back(
        datasetDetail.FieldByName(QStringLiteral("ExaQualityRejectNum")).OnChange.connect([this](TField&) { qualityChanged(false); }));
}

// Qualified entered: the inspector and the time of the check, if none; the rest of the line is unqualified.
void TTBC013Form::qualityChanged(bool eligible)
{
    // A change counts only while the line is being edited and does not come from the form itself.
    // AllEligible and depotChanged set m_placing for their whole walk and write the dependent
    // fields on their own.
    if (m_placing || (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert)) return;
    m_placing = true;
    // Inspector and time follow from the qualified quantity alone, not from the scrapped one.
    // Values already present are kept, so correcting a figure later does not change who checked
    // the line or when.
    if (eligible && m_checking && GetFormState() == FormStates::Edit) {
        if (text(datasetDetail, "ExaQualityManNo").isEmpty() && !inspector().isEmpty())
            datasetDetail.FieldByName(QStringLiteral("ExaQualityManNo")).SetValue(inspector());
        TField& time = datasetDetail.FieldByName(QStringLiteral("ExaQualityTime"));
        if (time.IsNull() || time.AsFloat() == 0)
            time.SetValue(Variant(GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr)));
    }
    // The unqualified quantity is what remains: 10 on the line, 7 qualified and 1 scrapped leave
    // 2.
    const double num = datasetDetail.FieldByName(QStringLiteral("Num")).AsFloat();
    const double good = datasetDetail.FieldByName(QStringLiteral("ExaQualityEligibleNum")).AsFloat();
    const double scrapped = datasetDetail.FieldByName(QStringLiteral("ExaQualityRejectNum")).AsFloat();
    datasetDetail.FieldByName(QStringLiteral("ExaQualityUnEligibleNum")).SetValue(Variant(num - good - scrapped));
    m_placing = false;
}

// A saved bill's row keeps at least as many of its product as it has serial numbers.
void TTBC013Form::rememberSourceQuantities()
{
    // Has to run right after an import, while Num still holds what was brought. The quantities are
    // keyed by the row mark of the source line. For sources other than TEC005 the map stays empty
    // and sets no upper limit.
    m_sourceQuantities.clear();
    if (text(datasetMaster, "ShiftToBlKindNo").toUpper() != u"TEC005") return;
    TDataSet rows;
    rows.Clone(datasetDetail);
    for (rows.First(); !rows.Eof(); rows.Next())
        m_sourceQuantities[rows.FieldByName(QStringLiteral("ShiftToBlRowMark")).AsInteger()] = rows.FieldByName(QStringLiteral("Num")).AsFloat();
}

// Applies one limit by the state of the form: an upper one while goods from TEC005 are being
// entered, and a lower one, the number of recorded serial numbers, while a saved bill is edited. A
// figure outside the limit is replaced by the limit itself, under m_placing, so that this
// correction is not checked in turn.
void TTBC013Form::quantityChanged()
{
    // Finished goods come in up to what was qualified and brought.
    if (!m_placing && GetFormState() == FormStates::Append && text(datasetMaster, "ShiftToBlKindNo").toUpper() == u"TEC005" &&
        !m_sourceQuantities.empty()) {
        TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
        const auto brought = m_sourceQuantities.find(datasetDetail.FieldByName(QStringLiteral("ShiftToBlRowMark")).AsInteger());
        // A line whose source mark was not brought by the import has a limit of 0, so no quantity
        // can be entered on it.
        const double most = brought == m_sourceQuantities.end() ? 0.0 : brought->second;
        // The small tolerance keeps rounding in the floating-point values from refusing an equal
        // quantity. With 5 brought, 5 is accepted and 5.5 is set back to 5.
        if (num.AsFloat() > most + 1e-9) {
            MessageBox(this, QStringLiteral("入库商品的数量不能大于合格数！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            m_placing = true;
            num.SetValue(Variant(most));
            m_placing = false;
        }
        return;
    }
    if (m_placing || GetFormState() != FormStates::Edit || !DataModule()) return;
    if (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert) return;
    auto serials = bills::openRows(DataModule()->DBConn,
                                   QStringLiteral("SELECT COUNT(*) FROM TBC025 WHERE BlKindNo = :Kind AND BlNo = :No AND PrdWithinNo = :Prd"),
                                   {{QStringLiteral("Kind"), Kind}, {QStringLiteral("No"), text(datasetMaster, "BlNo")},
                                    {QStringLiteral("Prd"), text(datasetDetail, "PrdWithinNo")}});
    // COUNT gives one row even when nothing matches, so the field can be read without testing for
    // an empty result.
    const int listed = serials->Fields(0).AsInteger();
    TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
    // Without serial numbers there is no lower limit. With 5 recorded, a typed 3 goes back to 5,
    // while 5 or more is accepted.
    if (listed == 0 || num.AsFloat() >= listed) return;
    MessageBox(this, QStringLiteral("商品数量不能小于该商品序列号个数"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    m_placing = true;
    num.SetValue(Variant(listed));
    m_placing = false;
}

// The person chosen beside the grid goes before the logged-in operator. The result is empty if
// nobody is chosen and there is no data module, and qualityChanged then leaves the inspector's
// field alone.
QString TTBC013Form::inspector() const
{
    const QString chosen = m_inspector ? m_inspector->Value().trimmed() : QString();
    return chosen.isEmpty() && DataModule() ? DataModule()->LoginInfo.HandlerNo : chosen;
}

// Reads the product's check mark from TAF068 at each call. An unknown product, a null mark and a
// zero all mean that the product needs no check.
bool TTBC013Form::productChecked(const QString& product) const
{
    if (!DataModule() || product.isEmpty()) return false;
    auto mark = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT CheckMark FROM TAF068 WHERE PrdWithinNo = :Prd"),
                                {{QStringLiteral("Prd"), product}});
    return !mark->IsEmpty() && !mark->Fields(0).IsNull() && mark->Fields(0).AsInteger() != 0;
}

// Fills the lines the inspector has not dealt with yet. A line with a qualified quantity above
// zero keeps its figures, and a line whose product needs no check is passed over. Since m_placing
// silences qualityChanged during the walk, inspector, time and the unqualified quantity are
// written here. The bookmark brings the cursor back to the line it came from.
void TTBC013Form::AllEligible()
{
    if (!m_checking || GetFormState() != FormStates::Edit || !datasetDetail.Active()) return;
    // Read once, so all lines filled by one click carry the same time.
    const Variant now(GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr));
    const TBookmark at = datasetDetail.GetBookmark();
    m_placing = true;
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        const TField& good = datasetDetail.FieldByName(QStringLiteral("ExaQualityEligibleNum"));
        if ((!good.IsNull() && good.AsFloat() != 0) || !productChecked(text(datasetDetail, "PrdWithinNo"))) continue;
        datasetDetail.Edit();
        datasetDetail.FieldByName(QStringLiteral("ExaQualityManNo")).SetValue(inspector());
        datasetDetail.FieldByName(QStringLiteral("ExaQualityTime")).SetValue(now);
        // What was scrapped stays scrapped: the rest is qualified, so the row stays within its quantity.
        const double num = datasetDetail.FieldByName(QStringLiteral("Num")).AsFloat();
        const double scrapped = datasetDetail.FieldByName(QStringLiteral("ExaQualityRejectNum")).AsFloat();
        // With 10 on the line and 2 scrapped, 8 become qualified and none stay unqualified.
        datasetDetail.FieldByName(QStringLiteral("ExaQualityEligibleNum")).SetValue(Variant(num - scrapped));
        datasetDetail.FieldByName(QStringLiteral("ExaQualityUnEligibleNum")).SetValue(Variant(0.0));
        datasetDetail.Post();
    }
    m_placing = false;
    datasetDetail.GotoBookmark(at);
}

void TTBC013Form::showCheckControls(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(m_allEligible), static_cast<QWidget*>(m_inspectorLabel), static_cast<QWidget*>(m_inspector)})
        if (w) {
            w->setVisible(on);
            w->setEnabled(on);
        }
    // The box is unticked each time the tools appear. If it stayed ticked from the last bill,
    // clicking it would untick it and the lines would not be filled.
    if (on && m_allEligible) m_allEligible->setChecked(false);
}

// Decides whether the inspection columns are visible, by the check mark of the bill's depot. It
// leaves the columns alone when the inspection action is hidden, that is, when the operator was
// not given that operation. An unknown depot or a null mark hides them.
void TTBC013Form::ApplyDepotCheckColumns()
{
    TAction* inspect = Action(QStringLiteral("ActInDepotCheck"));
    if (!inspect || !inspect->isVisible() || !DataModule()) return;
    const QString depot = text(entering() || !datasetResult.Active() ? static_cast<const TDataSet&>(datasetMaster) : datasetResult, "DepotNo");
    auto mark = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT InDepotCheckMark FROM TAF062 WHERE DepotNo = :Depot"),
                                {{QStringLiteral("Depot"), depot}});
    const bool checks = !mark->IsEmpty() && !mark->Fields(0).IsNull() && mark->Fields(0).AsInteger() != 0;
    for (TDBGrid* grid : {GridDetail(), DetailGrid()}) {
        if (!grid) continue;
        for (const char* f : {"ExaQualityEligibleNum", "ExaQualityRejectNum", "ExaQualityUnEligibleNum", "ExaQualityManNo", "ExaQualityTime",
                              "ExaQualityExp"})
            if (TColumn* column = grid->Columns().FindColumnByField(QString::fromLatin1(f))) column->SetVisible(checks);
    }
}

// Keeps two pickers, one for purchase orders and one for all pending kinds, so each retains its
// own state between uses. The variable kept is a reference to the array slot, which lets the
// dialog be stored there when it is first made.
bool TTBC013Form::ImportFromPending(bool orders)
{
    if (!DataModule() || entering()) return false;
    TTBC013ImportDlg*& kept = m_pickers[orders ? 1 : 0];
    TTBC013ImportDlg& dialog = purchasing::KeepDialog(kept, *this, orders);
    if (!purchasing::AppendThroughDialog(
            *this, dialog,
            [this, &dialog] {
                dialog.SetTarget(datasetMaster, datasetDetail, *GetRule());
                dialog.PrepareImport();
            },
            runPickDialog))
        return false;
    // The quantities are noted before the operator can touch the lines, because Num still equals
    // what was brought. The input mode is applied last, since it depends on the source kind that
    // the import has just written to the head.
    rememberSourceQuantities();
    datasetDetail.First();
    applyInputMode(1);
    return true;
}

// Makes a new stock-in from one given upstream bill without a picker: it reads the lines still
// open, starts a new bill, copies head and lines, and then finishes in the same way as
// ImportFromPending.
void TTBC013Form::DoDepotAction(const QString& blKindNo, const QString& blNo)
{
    if (!DataModule()) return;
    Initialize();
    show();
    TADOConnection& conn = DataModule()->DBConn;
    const bills::SqlArgs bill{{QStringLiteral("Kind"), blKindNo}, {QStringLiteral("No"), blNo}};
    auto lines = bills::openRows(conn,
                                 QStringLiteral("SELECT * FROM VBC013_05 WHERE UnInNum > 0 AND BlKindNo = :Kind AND BlNo = :No ORDER BY RowNo"),
                                 bill);
    // Tested before a new bill is started, so nothing has to be taken back when the upstream bill
    // has no quantity left.
    if (lines->IsEmpty()) {
        MessageBox(this, QStringLiteral("数据已经全部导入到出库单，无法新增。"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The action may be refused, and running it does not prove that entry has begun, so the form
    // state is tested as well. Without this test the copying below could write into a bill that is
    // not new.
    if (!Action(QStringLiteral("actAppend"))->Execute() || GetFormState() != FormStates::Append) return;
    auto head = bills::openRows(conn, QStringLiteral("SELECT * FROM VBC013_04 WHERE UnInNum > 0 AND BlKindNo = :Kind AND BlNo = :No"), bill);
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    // The two lists are paired by position, so an entry must be added at the same place in both.
    // The order matters too: a new ComNo clears the depot and a new DeptNo clears the employee
    // through their change handlers, so DepotNo and EmpNo have to come after them.
    const QStringList from = {QStringLiteral("ComNo"), QStringLiteral("SquareManTypeNo"), QStringLiteral("CAUnitNo"), QStringLiteral("BlNo"),
                              QStringLiteral("DeptNo"), QStringLiteral("EmpNo"), QStringLiteral("ContractNo"), QStringLiteral("Batch"),
                              QStringLiteral("DepotNo"), QStringLiteral("BlKindNo"), QStringLiteral("Memo")};
    const QStringList to = {QStringLiteral("ComNo"), QStringLiteral("SquareManTypeNo"), QStringLiteral("CAUnitNo"), QStringLiteral("ShiftToBN"),
                            QStringLiteral("DeptNo"), QStringLiteral("EmpNo"), QStringLiteral("ContractNo"), QStringLiteral("Batch"),
                            QStringLiteral("DepotNo"), QStringLiteral("ShiftToBlKindNo"), QStringLiteral("Memo")};
    if (!head->IsEmpty())
        for (int i = 0; i < from.size(); ++i)
            if (const TField* f = head->FindField(from[i])) datasetMaster.FieldByName(to[i]).SetValue(f->Value());
    for (lines->First(); !lines->Eof(); lines->Next()) {
        datasetDetail.Append();
        // The product is set first because its handlers fill in the units and the default place;
        // the upstream bill's own units then replace those filled in. Num takes UnInNum, the part
        // not yet received, and the row mark, number and kind of the source line become the link
        // back to it.
        for (const auto& [source, target] : {std::pair{"PrdWithinNo", "PrdWithinNo"}, {"MainMeasUnitNo", "MainMeasUnitNo"},
                                             {"AssistMeasUnitNo", "AssistMeasUnitNo"}, {"AssistNum", "AssistNum"},
                                             {"UnInNum", "Num"}, {"RowMark", "ShiftToBlRowMark"}, {"BlNo", "ShiftToBN"},
                                             {"BlKindNo", "ShiftToBlKindNo"}})
            datasetDetail.FieldByName(QString::fromLatin1(target)).SetValue(lines->FieldByName(QString::fromLatin1(source)).Value());
        datasetDetail.Post();
    }
    rememberSourceQuantities();
    datasetDetail.First();
    applyInputMode(1);
}

// The dialog is created at the first call as a child of this form, which also destroys it, and is
// reused afterwards. If runMatchingDialog is set, it takes the place of the modal display.
TAutoHookForm* TTBC013Form::ShowSerialMatching()
{
    if (!DataModule()) return nullptr;
    if (!m_matching) {
        m_matching = new TAutoHookForm(this);
        m_matching->setDataModule(DataModule());
    }
    if (runMatchingDialog) runMatchingDialog(*m_matching);
    else m_matching->ShowModal();
    return m_matching;
}

// Without a listed bill the number passed on is empty, and without a chosen line the mark is -1,
// so the page follows the list even when there is nothing to show.
void TTBC013Form::ShowSerialRows()
{
    if (!DataModule() || !m_serials) return;
    const QString no = datasetResult.Active() && !datasetResult.IsEmpty() ? text(datasetResult, "BlNo") : QString();
    const int line = m_serialLine && m_serialLine->currentIndex() >= 0 ? m_serialLine->currentData().toInt() : -1;
    m_serials->Show(DataModule()->DBConn, Kind, no, line);
}

// Asks the rule for the serial numbers of finished goods and returns its answer, or an empty
// string if there was nothing to do. The source number has to contain CR, the same test by which
// finishedSerialsState enables the action.
QString TTBC013Form::GetFinishedSerials()
{
    if (entering() || !datasetResult.Active() || datasetResult.IsEmpty()) return {};
    if (!text(datasetResult, "ShiftToBN").contains(u"CR")) return {};
    // The list can stand on another bill than the entry datasets, so the listed one is loaded
    // before the rule is used.
    if (text(datasetMaster, "BlNo") != text(datasetResult, "BlNo")) LoadCurrentBill();
    auto* rule = dynamic_cast<TTBC013InputRule*>(GetRule());
    if (!rule) return {};
    // The rule has no window of its own, so its question is handed back through this callback.
    // Cancel is the default button, which means that pressing Enter declines.
    const QString answer = rule->FetchFinishedSerials([this](const QString& question) {
        return MessageBox(this, question, QStringLiteral("提示"), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) == IDOK;
    });
    if (!answer.isEmpty()) MessageBox(this, answer, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    ShowSerialRows();
    return answer;
}

// Filters the rows already read, without another query. An empty AffirmPage leaves the list whole,
// "Affirm" keeps the confirmed bills, and any other value keeps the unconfirmed ones.
void TTBC013Form::applyAffirmPage()
{
    if (AffirmPage.isEmpty()) return;
    const bool confirmed = AffirmPage == u"Affirm";
    datasetResult.SetFilter(confirmed ? QStringLiteral("AffirmState = 1") : QStringLiteral("AffirmState = 0"));
    datasetResult.SetFiltered(true);
}

// Gives the message for what GetStartCondition found out. That method only builds the condition,
// so it notes a missing depot in m_depotMissing; the flag is taken back here so that the message
// appears once per query.
void TTBC013Form::DoAtBeforeQueryPost()
{
    TvqQueryInputForm::DoAtBeforeQueryPost();
    if (!m_depotMissing) return;
    m_depotMissing = false;
    MessageBox(this, QStringLiteral("必须选择一个仓库作为查询条件!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

// Starts the inspection of the listed bill as a special kind of edit. Each refusal explains itself
// in a message, while the early return for a missing bill is silent. The result is true only if
// the bill is open for the inspector's entries.
bool TTBC013Form::InDepotCheck()
{
    if (entering() || !datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const auto refuse = [this](const QString& message) {
        MessageBox(this, message, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    };
    if (text(datasetResult, "BlProcStateNo").toUpper() != u"END") return refuse(QStringLiteral("入库单未入库确认，不能检验！"));
    // The mark can arrive as 1 or as the text true, so both are accepted.
    if (text(datasetResult, "InDepotCheckMark") != u"1" && text(datasetResult, "InDepotCheckMark").compare(u"true", Qt::CaseInsensitive) != 0)
        return refuse(QStringLiteral("当前仓库不是质检库，不能检验！"));
    // The bill is listed and its state is END, so an empty answer from listedState can only mean
    // that the completion mark is set.
    if (listedState().isEmpty()) return refuse(QStringLiteral("当前单据已检验完成！"));
    // The flags must be set before the edit action runs. CheckRelationKind reads m_checking and
    // would otherwise treat the confirmed bill as restricted, and SetFormState would apply the
    // mode of an ordinary edit.
    m_checking = true;
    if (auto* rule = dynamic_cast<TTBC013InputRule*>(GetRule())) rule->InDepotCheckMode = true;
    showCheckControls(true);
    if (!Action(QStringLiteral("actEdit"))->Execute() || GetFormState() != FormStates::Edit) {
        // The edit was refused, so the flags and the tools are taken back; otherwise the next
        // ordinary edit would be treated as an inspection.
        endCheck();
        return false;
    }
    applyInputMode(4);
    ApplyDepotCheckColumns();
    return true;
}

// Also called after an ordinary save, where no inspection was running; the columns are touched
// only if one was. They are locked through lockColumn, so the next change of state can open them
// again.
void TTBC013Form::endCheck()
{
    if (m_checking) {
        m_inputMode = 3;
        for (const char* f : QualityColumns) lockColumn(QString::fromLatin1(f), true);
    }
    m_checking = false;
    showCheckControls(false);
    if (auto* rule = dynamic_cast<TTBC013InputRule*>(GetRule())) rule->InDepotCheckMode = false;
}

void TTBC013Form::AfterPost()
{
    TvqQueryInputForm::AfterPost();
    endCheck();
}

// Carries out both ends of an inspection: mode 2 completes it and mode 3 opens it again. The
// procedure and the log entry share one scope and are committed together. An exception leaves both
// uncommitted, and its text is shown and returned. The rows are read again in either case, so the
// list shows what the server holds.
QString TTBC013Form::runCheck(const QStringList& bills, int mode, int handle)
{
    if (!DataModule()) return {};
    TADOConnection& conn = DataModule()->DBConn;
    QString answer;
    try {
        TOperationScope scope(conn, TOperation::OfBill(Kind, handle, bills));
        bills::callProcedure(conn, QStringLiteral("StockInCheck;1"), {{QStringLiteral("@BlNoList"), bills.join(u',')}, {QStringLiteral("@Mode"), mode}});
        WriteOperationLog(Kind, bills.join(u','), mode == 2 ? QStringLiteral("检验完成") : QStringLiteral("重检"), QString());
        scope.commit();
    } catch (const std::exception& e) {
        answer = QString::fromUtf8(e.what());
        MessageBox(this, answer, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
    QStringList quoted;
    for (const QString& no : bills) quoted << sql::quotedLiteral(no);
    RefreshResultRows(quoted.join(u','), QStringLiteral("BlNo"));
    RefreshActionStates();
    return answer;
}

// Needs ticked rows; the current row does not stand in for them, unlike in AffirmBills. The
// returned text is empty when all went well.
QString TTBC013Form::CompleteCheck()
{
    if (entering() || !datasetResult.Active() || datasetResult.IsEmpty()) return {};
    if (Marks().Ticked() == 0) {
        const QString message = QStringLiteral("请勾选需要检验完成的记录！");
        MessageBox(this, message, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return message;
    }
    return runCheck(purchasing::ChosenBillNumbers(*this), 2, CompleteHandle);
}

// Works on the current row alone, whatever is ticked.
QString TTBC013Form::UnCompleteCheck()
{
    if (entering() || !datasetResult.Active() || datasetResult.IsEmpty()) return {};
    return runCheck({text(datasetResult, "BlNo")}, 3, RecheckHandle);
}

// Proposes a place in two steps: the product's own place in TBC038 for this company and depot,
// then the first place of the depot by code. The result is empty if company, depot or product is
// missing or if neither step finds one.
QString TTBC013Form::GetDefaultDepositary(const QString& company, const QString& depot, const QString& product) const
{
    if (company.isEmpty() || depot.isEmpty() || product.isEmpty() || !DataModule()) return {};
    TADOConnection& conn = DataModule()->DBConn;
    // The product's own place is taken only if it is still in use, that is, if its StopUseState is
    // 1.
    auto own = bills::openRows(conn,
                               QStringLiteral("SELECT P.DepositaryNo FROM TBC038 P JOIN TAF063 D ON D.DepositaryNo = P.DepositaryNo "
                                              "WHERE D.StopUseState = 1 AND P.ComNo = :Com AND P.DepotNo = :Depot AND P.PrdWithinNo = :Prd"),
                               {{QStringLiteral("Com"), company}, {QStringLiteral("Depot"), depot}, {QStringLiteral("Prd"), product}});
    if (!own->IsEmpty()) return own->Fields(0).AsString().trimmed();
    // The join with TAF062 makes sure that the depot belongs to the company; otherwise no place is
    // proposed.
    auto first = bills::openRows(conn,
                                 QStringLiteral("SELECT D.DepositaryNo FROM TAF063 D JOIN TAF062 W ON W.DepotNo = D.AscrpDepotNo "
                                                "WHERE D.AscrpDepotNo = :Depot AND W.AscrpComNo = :Com ORDER BY D.DepositaryCode, D.DepositaryNo"),
                                 {{QStringLiteral("Depot"), depot}, {QStringLiteral("Com"), company}});
    return first->IsEmpty() ? QString() : first->Fields(0).AsString().trimmed();
}

// Reacts to a product entered by hand. The guards leave out loading, browsing and the walks that
// set m_placing.
void TTBC013Form::productChanged(TField& product)
{
    if (!entering() || m_placing || (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert)) return;
    const QString prd = product.AsString().trimmed();
    if (prd.isEmpty()) return;
    // If no place is proposed, the one on the line stays. depotChanged clears it in the same case,
    // because there the old place belongs to another depot.
    if (const QString place = GetDefaultDepositary(text(datasetMaster, "ComNo"), text(datasetMaster, "DepotNo"), prd); !place.isEmpty())
        datasetDetail.FieldByName(QStringLiteral("DepositaryNo")).SetValue(place);
    // A free line starts with one of the product; a line of an upstream bill keeps its quantity.
    TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
    // The quantity is rounded before it is compared with zero, so 0.4 counts as empty and becomes
    // 1, while 0.5 is kept. The head's source number tells whether the line is a free one.
    if (text(datasetMaster, "ShiftToBN").isEmpty() && (num.IsNull() || qRound(num.AsFloat()) == 0)) num.SetValue(Variant(1));
}

void TTBC013Form::depotChanged()
{
    if (!entering() || !datasetDetail.Active() || datasetDetail.IsEmpty()) return;
    // Every line goes to its product's place in the new depot, or to none.
    const QString company = text(datasetMaster, "ComNo"), depot = text(datasetMaster, "DepotNo");
    // The open line is posted first, so that what was typed is kept and the bookmark refers to a
    // stored row. The change of product or place made in the loop must not start further handlers,
    // hence m_placing.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    const TBookmark at = datasetDetail.GetBookmark();
    m_placing = true;
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        const QString product = text(datasetDetail, "PrdWithinNo");
        if (product.isEmpty()) continue;
        datasetDetail.Edit();
        const QString place = GetDefaultDepositary(company, depot, product);
        TField& f = datasetDetail.FieldByName(QStringLiteral("DepositaryNo"));
        if (place.isEmpty()) f.Clear();
        else f.SetValue(place);
        datasetDetail.Post();
    }
    m_placing = false;
    datasetDetail.GotoBookmark(at);
    // The new depot may check its arrivals where the old one did not, so the inspection columns
    // are decided again.
    ApplyDepotCheckColumns();
}

bool TTBC013Form::CheckBeforePost()
{
    // An open line is posted before the checks, so that the base class sees it with the others;
    // the head is put into edit because a value may have to be written to it below.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    // A type left empty is stored as NULL and not as an empty text.
    if (text(datasetMaster, "OperationTypeNo").isEmpty())
        datasetMaster.FieldByName(QStringLiteral("OperationTypeNo")).SetValue(Variant::null());
    // A company cannot supply itself.
    if (entering() && text(datasetMaster, "SquareManTypeNo") == u"GS" && !text(datasetMaster, "CAUnitNo").isEmpty() &&
        text(datasetMaster, "CAUnitNo") == text(datasetMaster, "ComNo")) {
        MessageBox(this, GetPhrase(6036), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    return TvqQueryInputForm::CheckBeforePost();
}

// Returns true when the bill may be edited or deleted. Only a stock-in from TBC001 is examined: as
// long as TBC039 holds rows for it, the operation is refused with a message. The argument deleting
// changes nothing but the phrase shown.
bool TTBC013Form::purchaseOrderLinksFree(bool deleting)
{
    if (text(datasetMaster, "ShiftToBlKindNo").toUpper() != u"TBC001" || !DataModule()) return true;
    auto links = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT BlNo FROM TBC039 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                 {{QStringLiteral("Kind"), Kind}, {QStringLiteral("No"), text(datasetMaster, "BlNo")}});
    if (links->IsEmpty()) return true;
    QString head = GetPhrase(deleting ? 1049 : 1057);
    // The phrase contains a placeholder for which there is no value here, so it becomes a line
    // break.
    head.replace(QStringLiteral("%s"), QStringLiteral("\r\n"));
    MessageBox(this, head + QStringLiteral("\r\n    【已被其它单据引用（单据号码：%1）】").arg(text(datasetMaster, "ShiftToBN")), GetPhrase(7008),
               MB_OK | MB_ICONINFORMATION);
    return false;
}

// Puts the source back on a bill that names none but still has links in TBC039. The head takes
// kind and number from the first link, sorted by order number and row mark; the lines are then
// linked one by one. A bill that has a source kind, or no links, is left unchanged.
void TTBC013Form::RestorePurchaseOrderLinks()
{
    if (!DataModule() || !text(datasetMaster, "ShiftToBlKindNo").isEmpty()) return;
    // The outer join keeps a link whose order line no longer exists. Its product is then empty, so
    // it finds no line that has a product.
    auto links = bills::openRows(DataModule()->DBConn,
                                 QStringLiteral("SELECT K.ShiftToBlKindNo, K.ShiftToBlNo, K.ShiftToBlRowMark, L.PrdWithinNo FROM TBC039 K "
                                                "LEFT OUTER JOIN TBA002 L ON L.BlKindNo = K.ShiftToBlKindNo AND L.BlNo = K.ShiftToBlNo "
                                                "AND L.RowMark = K.ShiftToBlRowMark WHERE K.BlKindNo = :Kind AND K.BlNo = :No "
                                                "ORDER BY K.ShiftToBlNo, K.ShiftToBlRowMark"),
                                 {{QStringLiteral("Kind"), Kind}, {QStringLiteral("No"), text(datasetMaster, "BlNo")}});
    if (links->IsEmpty()) return;
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).SetValue(links->Fields(0).Value());
    datasetMaster.FieldByName(QStringLiteral("ShiftToBN")).SetValue(links->Fields(1).Value());
    datasetMaster.Post();
    // Each link goes to the next line of its product that has none yet.
    for (links->First(); !links->Eof(); links->Next()) {
        const QString product = links->Fields(3).AsString().trimmed();
        // With two links and two lines of the same product, the first link takes the first line;
        // the second link finds that line's ShiftToBN filled and goes on to the next. The break
        // keeps one link from spreading over several lines.
        for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
            if (text(datasetDetail, "PrdWithinNo") != product || !text(datasetDetail, "ShiftToBN").isEmpty()) continue;
            datasetDetail.Edit();
            datasetDetail.FieldByName(QStringLiteral("ShiftToBlKindNo")).SetValue(links->Fields(0).Value());
            datasetDetail.FieldByName(QStringLiteral("ShiftToBN")).SetValue(links->Fields(1).Value());
            datasetDetail.FieldByName(QStringLiteral("ShiftToBlRowMark")).SetValue(links->Fields(2).Value());
            datasetDetail.Post();
            break;
        }
    }
    datasetDetail.First();
}

// The links are restored only after both checks have passed, because restoring writes to the
// loaded bill and a refused edit should leave it as it was.
bool TTBC013Form::FormEditBefore()
{
    if (!TvqQueryInputForm::FormEditBefore() || !purchaseOrderLinksFree(false)) return false;
    RestorePurchaseOrderLinks();
    return true;
}

// Related bills are refused before anything else, since their stock-in was made together with a
// stock-out. The links are restored here as well, so the loaded bill names its orders when it is
// deleted.
bool TTBC013Form::FormDeleteBefore()
{
    if (bills::IsRelatedStockKind(text(datasetMaster, "ShiftToBlKindNo"))) {
        MessageBox(this,
                   QStringLiteral("关联类单据（调拨单、组装单、拆分单、关联进货单、关联销货退回单\r\n、关联借入单、关联借出还入单）转入的入库单不能删除！"),
                   QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (!TvqQueryInputForm::FormDeleteBefore() || !purchaseOrderLinksFree(true)) return false;
    RestorePurchaseOrderLinks();
    return true;
}

// Recorded serial numbers do not prevent the deletion; they only change the question so that the
// operator knows about them.
QString TTBC013Form::GetDeleteConfirmText() const
{
    if (DataModule() && !text(datasetMaster, "BlNo").isEmpty()) {
        auto serials = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ID FROM TBC025 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                       {{QStringLiteral("Kind"), Kind}, {QStringLiteral("No"), text(datasetMaster, "BlNo")}});
        if (!serials->IsEmpty()) return QStringLiteral("本单商品已记录序列号，您确定想删除当前数据吗？");
    }
    return TvqQueryInputForm::GetDeleteConfirmText();
}

// Decides only the code ISINDEPOTCONFIRM and leaves the others to the base class. True means that
// the relation holds, and the entry of that name in RelationCodes then limits what can be edited;
// message tells the operator why.
bool TTBC013Form::CheckRelationKind(const QString& code, const QString& blKindNo, int mode, QString& message, const QString& key)
{
    if (code.trimmed().toUpper() != u"ISINDEPOTCONFIRM")
        return TvqQueryInputForm::CheckRelationKind(code, blKindNo, mode, message, key);
    // A confirmed stock-in keeps its quantities while confirmations are in use; its inspection may change them.
    if (m_checking || !DataModule() || checks::IsStockAffirmOff(Kind, &DataModule()->DBConn) || text(datasetMaster, "BlProcStateNo").toUpper() != u"END")
        return false;
    message = QStringLiteral("当前单据已入库确认");
    return true;
}

// Runs after the base class has worked out the operator's rights and adapts the form to them: the
// row for the approval state, the inspection actions, and the confirmation actions.
void TTBC013Form::SetPope()
{
    TvqQueryInputForm::SetPope();
    // The approval state is a condition only of a kind that is checked or audited.
    const bool approved = DyLevels().any();
    if (auto* rows = qobject_cast<QFormLayout*>(panQuery()->layout())) rows->setRowVisible(m_qAudit->button(0)->parentWidget(), approved);
    // A choice in a row that is now hidden would go on limiting the query unseen, so it is set
    // back to the first entry. It is done by click() because idClicked does not fire for
    // setChecked, and the handler that enables the confirmation row hangs on that signal.
    if (!approved && m_qAudit->checkedId() != 0) m_qAudit->button(0)->click();

    if (!DataModule()) return;
    // The inspection's actions show for one given their operations, the super user too.
    for (const auto& [name, handle] : {std::pair{"ActInDepotCheck", InspectHandle}, std::pair{"ActCompleteCheck", CompleteHandle},
                                       std::pair{"ActUnCompleteCheck", RecheckHandle}}) {
        // The right is looked up for the object under which the form was opened, or for the object
        // of the bill kind if the form has no number of its own. Counting the rows answers yes or
        // no without further tests.
        auto given = bills::openRows(DataModule()->DBConn,
                                     QStringLiteral("SELECT COUNT(*) FROM TAQ001 WHERE LoginID = :Login AND ObjectNo = :Object AND HandleNo = :Handle"),
                                     {{QStringLiteral("Login"), DataModule()->LoginInfo.LoginID},
                                      {QStringLiteral("Object"), ObjectNo > 0 ? ObjectNo : DataModule()->GetObjectNoOfBillKind(Kind)},
                                      {QStringLiteral("Handle"), handle}});
        Action(QString::fromLatin1(name))->setVisible(given->Fields(0).AsInteger() > 0);
    }
    // With the confirmation switched off for this kind, both actions and their twins disappear.
    if (!checks::IsStockAffirmOff(Kind, &DataModule()->DBConn)) return;
    for (const char* name : {"ActOutInDepotAffirm", "actAffirm", "ActCancelOutInDepotAffirm", "actCancelAffirm"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(false);
}

// The state of the listed bill in capitals. It is empty during entry, without a listed bill, and
// also once the inspection is completed, so comparing it with REA or END rules out all those cases
// at once.
QString TTBC013Form::listedState() const
{
    if (entering() || !datasetResult.Active() || datasetResult.IsEmpty()) return {};
    if (text(datasetResult, "CheckupCompMark") == u"1" || text(datasetResult, "CheckupCompMark").compare(u"true", Qt::CaseInsensitive) == 0)
        return {};
    return text(datasetResult, "BlProcStateNo").toUpper();
}

// The base class goes first and this method then overrides the actions it knows better. A bill in
// state REA can be confirmed and one in state END can have its confirmation cancelled. The
// inspection actions depend on the depot's check mark, on the state END, and on no qualified goods
// having been passed on.
void TTBC013Form::RefreshActionStates()
{
    TvqQueryInputForm::RefreshActionStates();
    const QString state = listedState();
    for (const char* name : {"ActOutInDepotAffirm", "actAffirm"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(state == u"REA");
    for (const char* name : {"ActCancelOutInDepotAffirm", "actCancelAffirm"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(state == u"END");
    // A checking depot's confirmed bill: inspected, completed, or checked again until qualified goods were passed on.
    const bool checking = (text(datasetResult, "InDepotCheckMark") == u"1" ||
                           text(datasetResult, "InDepotCheckMark").compare(u"true", Qt::CaseInsensitive) == 0) &&
                          !entering() && datasetResult.Active() && !datasetResult.IsEmpty() &&
                          datasetResult.FieldByName(QStringLiteral("AddupTurnEligibleNum")).AsFloat() == 0 &&
                          text(datasetResult, "BlProcStateNo").toUpper() == u"END";
    // At this point checking has already established a listed bill in state END, so an empty
    // listedState can only come from the completion mark.
    const bool complete = checking && listedState().isEmpty();
    if (checking && !complete)
        for (const char* name : {"ActCancelOutInDepotAffirm", "actCancelAffirm"}) Action(QString::fromLatin1(name))->setEnabled(true);
    Action(QStringLiteral("ActInDepotCheck"))->setEnabled(checking && !complete);
    Action(QStringLiteral("ActCompleteCheck"))->setEnabled(checking && !complete);
    Action(QStringLiteral("ActUnCompleteCheck"))->setEnabled(complete);
    // During entry the columns are settled by InDepotCheck and depotChanged, so the depot is not
    // queried again here.
    if (!entering()) ApplyDepotCheckColumns();
    finishedSerialsState();
}

// Finished goods bring their serial numbers: offered for a listed stock-in of one.
void TTBC013Form::finishedSerialsState()
{
    if (TAction* a = Action(QStringLiteral("ActGetListNo")))
        a->setEnabled(!entering() && datasetResult.Active() && !datasetResult.IsEmpty() && text(datasetResult, "ShiftToBN").contains(u"CR"));
}

// Confirms the chosen bills or cancels a confirmation. The result is the text shown to the
// operator: the error, or the list of bills the server left unchanged. It is empty if there was
// nothing to report, so a text does not mean that none of the bills was confirmed.
QString TTBC013Form::AffirmBills(bool affirm)
{
    if (!DataModule() || entering()) return {};
    // The ticked stock-ins, else the current one; the cancel only the current one.
    QStringList chosen = purchasing::ChosenBillNumbers(*this);
    if (!affirm && !chosen.isEmpty()) chosen = {text(datasetResult, "BlNo")};
    if (chosen.isEmpty()) return {};
    TADOConnection& conn = DataModule()->DBConn;
    QString answer;
    try {
        // The procedure and the log entry are committed together. The operation number differs by
        // direction, as confirming and cancelling are separate operations.
        TOperationScope scope(conn, TOperation::OfBill(Kind, affirm ? AffirmHandle : CancelHandle, chosen));
        bills::callProcedure(conn, QStringLiteral("AffirmStockBills;1"),
                             {{QStringLiteral("@BlNoList"), chosen.join(u',')}, {QStringLiteral("@Affirm"), affirm ? 1 : 0}});
        WriteOperationLog(Kind, chosen.join(u','), affirm ? QStringLiteral("出入库确认") : QStringLiteral("取消确认"), QString());
        scope.commit();
        // What stayed as it was, and why.
        TADOStoredProc left;
        // Read after the commit, so it reports on the stored state and no longer influences the
        // confirmation. It gets the same list and direction as the procedure above, and each row
        // it returns becomes one line with the bill number and the reason.
        left.SetConnection(&conn);
        left.SetProcedureName(QStringLiteral("StockBillsLeftOut;1"));
        left.Parameters().Refresh();
        left.Parameters().ParamByName(QStringLiteral("@BlNoList")).SetValue(chosen.join(u','));
        left.Parameters().ParamByName(QStringLiteral("@Affirm")).SetValue(affirm ? 1 : 0);
        left.Open();
        QStringList lines;
        for (left.First(); !left.Eof(); left.Next())
            lines << QStringLiteral("%1：%2").arg(left.Fields(0).AsString().trimmed(), left.Fields(1).AsString().trimmed());
        if (!lines.isEmpty())
            answer = (affirm ? QStringLiteral("以下单据没有确认：\r\n") : QStringLiteral("以下单据没有取消确认：\r\n")) + lines.join(QStringLiteral("\r\n"));
    } catch (const std::exception& e) {
        answer = QString::fromUtf8(e.what());
    }
    if (!answer.isEmpty()) MessageBox(this, answer, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    // The rows are read again even after an error, because the list may have been out of date when
    // the action was started. The numbers go into the SQL as text and are therefore quoted.
    QStringList quoted;
    for (const QString& no : chosen) quoted << sql::quotedLiteral(no);
    RefreshResultRows(quoted.join(u','), QStringLiteral("BlNo"));
    RefreshActionStates();
    return answer;
}

// Turns the query panel into the condition of the list. There are three ways through it: a typed
// number is used alone, a missing depot gives a condition that finds nothing, and otherwise each
// filled row adds a term. What the operator types is passed as a value and not pasted into the
// SQL.
TSqlCondition TTBC013Form::GetStartCondition() const
{
    TSqlCondition c;
    const QString typed = m_qBlNo->text().trimmed();
    // Only a range with both ends set can be reversed. An open end passes, and so does a range of
    // a single day.
    const auto reversed = [](const purchasing::TDayRangeEdits& days) {
        return !days.from->isEmpty() && !days.to->isEmpty() && days.to->date() < days.from->date();
    };
    // Left out when a number is typed, because the dates then play no part in the query.
    if (typed.isEmpty() && (reversed(m_days.firstDays) || reversed(m_days.secondDays)))
        throw EDatabaseError(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    // Gives the terms something to follow, so each of them can begin with AND whether or not
    // others come before it.
    c.sql(QStringLiteral("1=1"));
    // A number alone finds its stock-ins, whatever else is chosen.
    if (!typed.isEmpty()) {
        purchasing::AddContainsTerm(c, QStringLiteral("BlNo"), typed);
        return c.sql(QStringLiteral(" AND BlKindNo = ")).value(Kind);
    }
    m_depotMissing = purchasing::ChosenLookupKeys(m_qDepot).isEmpty();
    // A new condition is returned and the one begun is dropped, so the query still runs but finds
    // no rows. DoAtBeforeQueryPost then tells the operator that a depot is required.
    if (m_depotMissing) return TSqlCondition().sql(QStringLiteral("1 = 2"));
    if (m_days.first && m_days.first->isChecked())
        purchasing::AddDayRangeTerm(c, QStringLiteral("OperationDt"), m_days.firstDays.from, m_days.firstDays.to);
    if (m_days.second && m_days.second->isChecked())
        purchasing::AddDayRangeTerm(c, QStringLiteral("BlDt"), m_days.secondDays.from, m_days.secondDays.to);
    purchasing::AddChoiceTerm(c, QStringLiteral("ComNo"), m_qCom);
    if (const QStringList depts = purchasing::ChosenLookupKeys(m_qDept); !depts.isEmpty() && DataModule()) {
        // One department goes through AddDeptTreeTerm, which needs the connection; several are
        // taken exactly as chosen.
        if (depts.size() == 1) purchasing::AddDeptTreeTerm(c, QStringLiteral("DeptNo"), depts.first(), DataModule()->DBConn);
        else purchasing::AddChoiceTerm(c, QStringLiteral("DeptNo"), m_qDept);
    }
    purchasing::AddChoiceTerm(c, QStringLiteral("EmpNo"), m_qEmp);
    AddPartyTerms(c, m_qPartyKind->checkedId(), m_qParty);
    // The confirmation row is disabled while unapproved bills are asked for. Its last choice is
    // still set then, so the enabled state is tested and the choice is ignored.
    if (m_qAffirm->button(0)->isEnabled()) AddAffirmStateTerm(c, m_qAffirm->checkedId());
    if (const QString contract = m_qContract->text().trimmed(); !contract.isEmpty()) c.sql(QStringLiteral(" AND ContractNo = ")).value(contract);
    purchasing::AddChoiceTerm(c, QStringLiteral("ShiftToBlKindNo"), m_qKind);
    if (const QString source = m_qSourceNo->text().trimmed(); !source.isEmpty()) c.sql(QStringLiteral(" AND ShiftToBN = ")).value(source);
    purchasing::AddChoiceTerm(c, QStringLiteral("DepotNo"), m_qDepot);
    // The place is a property of the lines, not of the head, so a bill is found if at least one of
    // its lines lies in a chosen place. Products are handled in the same way further down.
    if (const QStringList places = purchasing::ChosenLookupKeys(m_qPlace); !places.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBC014 WHERE BlKindNo = ")).value(Kind).sql(QStringLiteral(" AND DepositaryNo IN ")).valueList(places).sql(QStringLiteral(")"));
    purchasing::AddChoiceTerm(c, QStringLiteral("OperationTypeNo"), m_qType);
    purchasing::AddChoiceTerm(c, QStringLiteral("Batch"), m_qBatch);
    purchasing::AddChoiceTerm(c, QStringLiteral("RecManNo"), m_qRecMan);
    purchasing::AddContainsTerm(c, QStringLiteral("Memo"), m_qMemo->text());
    m_check.AddTerms(c, false);
    // The states STA and INS count as not yet approved; every other state counts as approved.
    if (m_qAudit->checkedId() == 1) c.sql(QStringLiteral(" AND BlProcStateNo NOT IN ('STA','INS')"));
    else if (m_qAudit->checkedId() == 2) c.sql(QStringLiteral(" AND BlProcStateNo IN ('STA','INS')"));
    // Registered, partly registered, to be registered.
    if (const int registered = m_qRegister->checkedId(); registered > 0) c.sql(QStringLiteral(" AND RegisterState = ")).value(registered - 1);
    if (const QStringList products = purchasing::ChosenLookupKeys(m_qProduct); !products.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBC014 WHERE BlKindNo = "))
            .value(Kind)
            .sql(QStringLiteral(" AND PrdWithinNo IN "))
            .valueList(products)
            .sql(QStringLiteral(")"));
    AddSourceOperationTypeTerm(c, m_qKind, m_qSourceType);
    m_check.AddCompletionTerms(c);
    return c.sql(QStringLiteral(" AND BlKindNo = ")).value(Kind);
}

void TTBC013Form::ShowListNames(TDataSet& rows, TDBGrid* grid, bool lines)
{
    ShowNamedColumns(rows, grid, Captions, lines ? RowCodes : ListCodes);
}

// Answers for exactly one chosen depot. None or several give false, so callers that want to treat
// the empty choice differently test for it themselves.
bool TTBC013Form::depotChecks() const
{
    const QStringList depots = purchasing::ChosenLookupKeys(m_qDepot);
    return depots.size() == 1 && DataModule() && DepotChecksArrivals(DataModule()->DBConn, depots.first());
}

// Called from the depot, approval and confirmation rows. The first test is needed because m_check
// is filled late in the constructor and may have no state row.
void TTBC013Form::refreshCheckConditions()
{
    if (!m_check.state) return;
    // Waiting or checked is asked of any depot, or of a checking one while the approved bills are not asked for alone.
    const bool anyDepot = purchasing::ChosenLookupKeys(m_qDepot).isEmpty();
    m_check.EnableState(anyDepot || (m_qAudit->checkedId() != 1 && depotChecks()));
}

void TTBC013Form::RegisterQueryConditions()
{
    TvqQueryInputForm::RegisterQueryConditions();
    TVQQueryTemplateDlg* dialog = QueryTemplateDialog();
    // The template dialog is optional; without it there is nowhere to register the conditions.
    if (!dialog) return;
    AddStockInConditions(*dialog, *panQuery(), m_days);
    // Links fields of the list to controls of the panel by object name. The names SPRGroup,
    // QDepositaryNo and RegisterStateGroup are set in the constructor, so renaming a control there
    // means changing it here too.
    dialog->AddPanelConditions(*panQuery(), {{"BlProcStateNo", "SPRGroup", ""},
                                             {"DepositaryNo", "QDepositaryNo", ""},
                                             {"RegisterState", "RegisterStateGroup", ""}});
}

} // namespace orvia::modules::stock_receipts
