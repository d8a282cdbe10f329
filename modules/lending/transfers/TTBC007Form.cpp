/*
 * Enters, lists and confirms stock transfers from one depot to another of the same company.
 * Describe hands the framework the tables, columns and locks, and the constructor builds the query
 * panel, the commands and the stock labels around it. DataSetOpened ties field changes to the
 * costing: product, quantity or out-depot leads to recostLine, and posted lines lead to
 * refreshTotal. m_busy marks changes the form makes itself, so that its handlers do not answer
 * each other. m_confirmRequired, read from a function switch, decides whether an arrival is
 * confirmed by hand through ConfirmListedBill or at once after a referral or an approval. Commands
 * on a listed bill reload it first and refresh its row afterwards.
 */
#include "modules/lending/transfers/TTBC007Form.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/BillKindSettings.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/forms/input/TControlCellEditor.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "modules/lending/common/LendingChecks.h"
#include "modules/lending/common/TListStateFilters.h"
#include "modules/lending/common/TPlanPriceColumn.h"
#include "modules/lending/transfers/TTBC007ImportDlg.h"
#include "modules/lending/transfers/TTBC007InputRule.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/stock-out/common/StockOutFormParts.h"
#include "modules/stock-out/stockout/TTBC015Form.h"
#include "modules/stock-receipts/common/StockRefer.h"
#include "modules/stock-receipts/common/TBillSerialPage.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QComboBox>
#include <QKeyEvent>
#include <QMenu>

namespace orvia::modules::lending {

namespace {

// Bound as a parameter and passed to the shared helpers as the bill kind. Several SQL texts and
// the type filter below spell the same code out, so a change here has to be made there too.
const QString Kind = QStringLiteral("TBC007");
// Operation number of the scope in which ReferListedBill confirms a bill right after referring it.
constexpr int ReferHandle = 290;

const purchasing::FieldCaption Captions[] = {
    {"PrdNm", "商品名称"}, {"PrdCode", "商品编码"}, {"FactNo", "规格型号"}, {"MainMeasUnitName", "单位"}, {"StandPriceX", "标准单价"}};

// A missing column and a null both read as an empty string, and blanks around a stored code are
// cut. Comparisons such as text(...) == u"END" are therefore simply false when the column is not
// there, and need no null test of their own.
QString text(const TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// Fixed to the C locale, so the labels show the same decimal point on any system: 12.5 becomes
// 12.50.
QString figure(double value) { return QLocale(QLocale::C).toString(value, 'f', 2); }

// The form's own figures go into columns the user cannot type into.
void writeFigure(TField& field, const Currency& value)
{
    // The former flag is remembered and put back, not just set to true, so a column that was open
    // to typing before the call is open again after it.
    const bool readOnly = field.ReadOnly();
    field.SetReadOnly(false);
    field.SetAsCurrency(value);
    field.SetReadOnly(readOnly);
}

// "设置调入确认日期": the day the goods came in.
bool pickConfirmDate(QWidget* parent, QDate& day)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("设置调入确认日期"));
    auto* rows = new QFormLayout(&dialog);
    auto* date = new TDateEdit(&dialog);
    date->setObjectName(QStringLiteral("ConfrimTime"));
    // The day passed in is the one offered first and also carries the answer back. On Cancel it is
    // left as it came and the false tells the caller to stop.
    date->setDate(day);
    rows->addRow(QStringLiteral("确认时间:"), date);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    rows->addRow(buttons);
    if (dialog.exec() != QDialog::Accepted) return false;
    day = date->date();
    return true;
}

// The product cell's combo: F12 reads the code table again, offering only the
// products the out-depot holds (all of them while no out-depot is chosen). Its
// selection dialog is handed the out-depot as the cell is entered.
class StockedProductsEditor : public TControlCellEditor {
public:
    // Takes two callbacks instead of values: the editor is attached to the column when the lines
    // are opened, while the out-depot can change at any time after that. Both are asked at the
    // moment they are needed.
    StockedProductsEditor(std::function<std::optional<QStringList>()> stocked, std::function<QString()> outDepot)
        : TControlCellEditor(TCellEditorKind::Lookup, QStringLiteral("TAF068")), m_stocked(std::move(stocked)), m_outDepot(std::move(outDepot))
    {
    }
    QWidget* Create(QWidget* parent, TDataSource* source, const QString& fieldName) override
    {
        // The base class builds the control. Anything other than the expected combo is returned as
        // it is, without depot or F12 handling.
        QWidget* editor = TControlCellEditor::Create(parent, source, fieldName);
        if (auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(editor)) {
            combo->HandsDepot = true;
            combo->DepotNo = m_outDepot();
            // The out-depot as it is when the dialog opens.
            combo->OnBeforeQueryClick = [combo, before = combo->OnBeforeQueryClick, outDepot = m_outDepot] {
                combo->DepotNo = outDepot();
                // The handler that was there before is captured and still runs, after the depot
                // has been set, so it already finds the current one.
                if (before) before();
            };
            // The combo is the hook's QObject parent and deletes it, so nothing is freed here and
            // the reference the hook keeps to the combo does not outlive it.
            new Hook(*combo, m_stocked);
        }
        return editor;
    }

private:
    class Hook : public QObject {
    public:
        Hook(TvqDBLookUpComboBox2& combo, std::function<std::optional<QStringList>()> stocked)
            : QObject(&combo), m_combo(combo), m_stocked(std::move(stocked))
        {
            combo.installEventFilter(this);
        }
        // Sets the limit before the combo sees the key. Returning false lets F12 travel on to the
        // combo; returning true would swallow it and the list would not be read again.
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F12) {
                // Three answers are told apart. No value, when no depot is chosen or there is no
                // connection, lifts the limit with an empty text; an empty list becomes "-1";
                // products 12 and 15 become "12,15".
                const std::optional<QStringList> products = m_stocked();
                // A depot without stock offers nothing; the combo's own F12 then reloads the list.
                m_combo.SetLimitIDs(!products ? QString() : products->isEmpty() ? QStringLiteral("-1") : products->join(u','));
            }
            return false;
        }

    private:
        TvqDBLookUpComboBox2& m_combo;
        std::function<std::optional<QStringList>()> m_stocked;
    };
    std::function<std::optional<QStringList>()> m_stocked;
    std::function<QString()> m_outDepot;
};

} // namespace

// Runs as the argument of the base constructor, before the form's own members exist, so it must
// not use any of them. Control names further down are built from the fields, as in cmbBatch for
// Batch and edtMemo for Memo.
TBillFormDescriptor TTBC007Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.Master = {Kind, QStringLiteral("SELECT * FROM TBC007"),
                QStringLiteral("BlKindNo,BlNo,OperationDt,BlDt,ComNo,DeptNo,EmpNo,RecManNo,BlTypeNo,InAffirmDt,InAffirmManNo,BlProcStateNo,"
                               "BlActStateNo,OutDepotNo,InDepotNo,Batch,NetPNo,Memo,OperationTypeNo,ShiftToBlKindNo,ShiftToBlNo,PutInMark,"
                               "PutInManNo,PutInDt"),
                QStringLiteral("BlNo")};
    // What stock-ins and stock-outs made of the lines moved belongs to those bills: the transfer never writes it.
    d.Detail = {QStringLiteral("TBC008"),
                QStringLiteral("SELECT TBC008.*, TBC008.ShiftToBlNo AS ShiftToBN, COALESCE(R.RKNum, 0) AS RKNum, COALESCE(C.CKNum, 0) AS CKNum FROM TBC008 "
                               "LEFT OUTER JOIN VBC014_03 R ON R.ShiftToBlKindNo = TBC008.BlKindNo AND R.ShiftToBN = TBC008.BlNo AND "
                               "R.ShiftToBlRowMark = TBC008.RowMark "
                               "LEFT OUTER JOIN VBC016_03 C ON C.ShiftToBlKindNo = TBC008.BlKindNo AND C.ShiftToBN = TBC008.BlNo AND "
                               "C.ShiftToBlRowMark = TBC008.RowMark"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,Num,AssistNum,MovCost,ShiftToBlKindNo,"
                               "ShiftToBlNo,ShiftToBlRowMark,Memo"),
                QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VBC007"), QStringLiteral("SELECT * FROM VBC007"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = {{QStringLiteral("OperationDt"), QStringLiteral("业务日期")},
                     {QStringLiteral("EmpNo"), QStringLiteral("业务员")},
                     {QStringLiteral("DeptNo"), QStringLiteral("部门")},
                     {QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("Batch"), QStringLiteral("项目号")},
                     {QStringLiteral("OutDepotNo"), QStringLiteral("调出仓库")},
                     {QStringLiteral("InDepotNo"), QStringLiteral("调入仓库")},
                     {QStringLiteral("OperationTypeNo"), QStringLiteral("业务类型")},
                     {QStringLiteral("ShiftToBlKindNo"), QStringLiteral("转入种类"), true},
                     {QStringLiteral("ShiftToBlNo"), QStringLiteral("转入单号"), true},
                     {QStringLiteral("BlNo"), QStringLiteral("单据号码"), true},
                     {QStringLiteral("BlDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                     {QStringLiteral("BlProcStateNo"), QStringLiteral("单据状态"), true},
                     {QStringLiteral("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},          {QStringLiteral("DeptNo"), QStringLiteral("TAF066_1")},
                 {QStringLiteral("EmpNo"), QStringLiteral("TAF074")},          {QStringLiteral("Batch"), QStringLiteral("TAF081")},
                 {QStringLiteral("OutDepotNo"), QStringLiteral("TAF062")},     {QStringLiteral("InDepotNo"), QStringLiteral("TAF062")},
                 {QStringLiteral("OperationTypeNo"), QStringLiteral("TAF080")}, {QStringLiteral("ShiftToBlKindNo"), QStringLiteral("TAS030")},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},       {QStringLiteral("BlProcStateNo"), QStringLiteral("TAS032")},
                 {QStringLiteral("PrdWithinNo"), QStringLiteral("TAF068")},    {QStringLiteral("MainMeasUnitNo"), QStringLiteral("TAF184")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("PrdWithinNo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("商品")},
                       {QStringLiteral("MainMeasUnitNo"), 60, TCellEditorKind::Auto, true, false, QStringLiteral("单位")},
                       {QStringLiteral("Num"), 80, TCellEditorKind::Number, false, true, QStringLiteral("数量")},
                       {QStringLiteral("MovCost"), 90, TCellEditorKind::Number, true, true, QStringLiteral("调拨成本")},
                       {QStringLiteral("TxPlanPrice"), 90, TCellEditorKind::Auto, true, false, QStringLiteral("核算成本单价")},
                       {QStringLiteral("AddupInStNum"), 80, TCellEditorKind::Number, true, false, QStringLiteral("已入库数量")},
                       {QStringLiteral("AddupOutNum"), 80, TCellEditorKind::Number, true, false, QStringLiteral("已出库数量")},
                       {QStringLiteral("RKNum"), 80, TCellEditorKind::Number, true, false, QStringLiteral("入库单数量")},
                       {QStringLiteral("CKNum"), 80, TCellEditorKind::Number, true, false, QStringLiteral("出库单数量")},
                       {QStringLiteral("Memo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("备注")}};
    d.QuantityFields = {QStringLiteral("Num")};
    d.CostFields = {QStringLiteral("MovCost")};
    // Each code names the controls that stay open when that relation locks the bill. "IMPORT" is
    // read directly by AppendFromStockIn, and whether "ISEND" applies is decided in
    // CheckRelationKind. A control renamed in the descriptor but not here would stay locked.
    d.RelationCodes = {{QStringLiteral("SETTLEACCOUNT"), {QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtMemo"), QStringLiteral("cmbBatch")}},
                       {QStringLiteral("REFERRED"),
                        {QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtMemo"), QStringLiteral("edtOperationDt"), QStringLiteral("cmbBatch")}},
                       {QStringLiteral("IMPORT"),
                        {QStringLiteral("cmbInDepotNo"), QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtOperationDt"), QStringLiteral("cmbBatch"),
                         QStringLiteral("edtMemo"), QStringLiteral("gridDetail.Num")}},
                       // A transfer that has arrived keeps only its project open to change.
                       {QStringLiteral("ISEND"), {QStringLiteral("cmbBatch")}}};
    d.Rule = RuleOf<TTBC007InputRule>();
    d.PrintTemplate = Kind;
    return d;
}

TTBC007Form::TTBC007Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBC007Form"));
    setWindowTitle(GetPhrase(5331).isEmpty() ? QStringLiteral("调拨单") : GetPhrase(5331));
    // Null when there is no data module; the form can still be built, and the methods that read
    // the database test for it.
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    auto* query = new QFormLayout(panQuery());
    m_qBlNo = purchasing::AddTextRow(*query, QStringLiteral("单据号码:"), QStringLiteral("QBlNo"));
    const purchasing::TDayPairChoice days =
        purchasing::AddDayPairChoice(*query, *this, QStringLiteral("业务日期:"), QStringLiteral("QDtFrom"), QStringLiteral("QDtTo"),
                                     QStringLiteral("制单日期:"), QStringLiteral("FQRecDtFrom"), QStringLiteral("FQRecDtTo"), conn);
    m_qFrom = days.firstDays.from;
    m_qTo = days.firstDays.to;
    m_qMadeFrom = days.secondDays.from;
    m_qMadeTo = days.secondDays.to;
    m_qCom = purchasing::AddLookupRow(*query, QStringLiteral("公司:"), QStringLiteral("QComNo"), QStringLiteral("TAF022"));
    m_qDept = purchasing::AddDepartmentTreeRow(*query, QStringLiteral("部门:"), QStringLiteral("QDeptNo"));
    m_qEmp = purchasing::AddLookupRow(*query, QStringLiteral("业务员:"), QStringLiteral("QEmpNo"), QStringLiteral("TAF074"));
    // Needs both query rows, so it follows them. The same order holds for the depots below, which
    // are tied to the company row.
    purchasing::OfferTickedDepartmentsStaff(*m_qEmp, *this, *m_qDept);
    m_qType = purchasing::AddLookupRow(*query, QStringLiteral("业务类型:"), QStringLiteral("QOperationTypeNo"), QStringLiteral("TAF080"));
    // The business types of the other bill kinds share TAF080, so the choice is narrowed to those
    // of transfers.
    m_qType->setFilter(QStringLiteral("BlKindNo = 'TBC007'"));
    m_qType->setFiltered(true);
    m_qOutDepot = purchasing::AddLookupRow(*query, QStringLiteral("调出仓库:"), QStringLiteral("QOutDepotNo"), QStringLiteral("TAF062"));
    m_qInDepot = purchasing::AddLookupRow(*query, QStringLiteral("调入仓库:"), QStringLiteral("QInDepotNo"), QStringLiteral("TAF062"));
    purchasing::OfferChosenCompaniesDepots(*m_qOutDepot, *m_qCom);
    purchasing::OfferChosenCompaniesDepots(*m_qInDepot, *m_qCom);
    m_qProject = purchasing::AddLookupRow(*query, QStringLiteral("项目号:"), QStringLiteral("QBatch"), QStringLiteral("TAF081"));
    m_qMaker = purchasing::AddLookupRow(*query, QStringLiteral("制单人:"), QStringLiteral("QRecManNo"), QStringLiteral("TAF074"));
    m_qMemo = purchasing::AddTextRow(*query, QStringLiteral("备注:"), QStringLiteral("Qmemo"));
    m_qProduct = purchasing::AddLookupRow(*query, QStringLiteral("商品:"), QStringLiteral("qPrd"), QStringLiteral("TAF068"));
    const QString all = QStringLiteral("全部");
    // The order of the entries is part of the query. Index 0 adds no condition and
    // GetStartCondition takes one off the others, so the first entry after "全部" asks for state 0,
    // the next for 1 and the third for 2. A new entry in the middle would shift the states behind
    // it.
    m_qExamine = stock_out::AddChoiceRow(*query, QStringLiteral("审批状态:"), QStringLiteral("QExamineState"),
                                         {all, QStringLiteral("已审批"), QStringLiteral("未审批")});
    m_qOutState = stock_out::AddChoiceRow(*query, QStringLiteral("出库状态:"), QStringLiteral("QOutDepotState"),
                                          {all, QStringLiteral("全部出库"), QStringLiteral("部分出库"), QStringLiteral("未出库")});
    m_qInState = stock_out::AddChoiceRow(*query, QStringLiteral("入库状态:"), QStringLiteral("QInDepotState"),
                                         {all, QStringLiteral("全部入库"), QStringLiteral("部分入库"), QStringLiteral("未入库")});
    // Filters over the rows already fetched. Their entries stand in the same order as those of the
    // three query choices above, because DoAtBeforeQueryPost copies the index from one to the
    // other; a change to one list has to be made in both.
    m_listStates = std::make_unique<TListStateFilters>(
        ResultGrid(),
        std::vector<TListStateFilters::Filter>{
            {"FQInDepotState", "入库状态:", "InDepotStateNo", {all, QStringLiteral("全部入库"), QStringLiteral("部分入库"), QStringLiteral("未入库")}},
            {"FQOutDepotState", "出库状态:", "OutDepotStateNo", {all, QStringLiteral("全部出库"), QStringLiteral("部分出库"), QStringLiteral("未出库")}},
            {"FQExamineState", "审批状态:", "ExamineStateNo", {all, QStringLiteral("已审批"), QStringLiteral("未审批")}}},
        [this] { RefreshFilterState(); });
    // Unlike the state choices above, this one and the next are translated entry by entry in
    // GetStartCondition, not by index minus one.
    m_qConfirm = stock_out::AddChoiceRow(*query, QStringLiteral("调入确认:"), QStringLiteral("QConfirmState"),
                                         {all, QStringLiteral("已确认调入"), QStringLiteral("未确认调入")});
    m_qPutIn = stock_out::AddChoiceRow(*query, QStringLiteral("提交状态:"), QStringLiteral("QPutInState"),
                                       {all, QStringLiteral("已提交"), QStringLiteral("未提交")});

    // With another kind of layout the three labels are not made here. The code that fills, clears
    // or reads them therefore tests the pointer first.
    if (auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout())) {
        // The third value is the address of the member to fill, so one loop creates the label,
        // gives it its object name and keeps it in the right member.
        for (const auto& [label, name, slot] : {std::tuple{"调出库存量:", "OutDepotStNum", &m_outStock},
                                                std::tuple{"调入库存量:", "InDepotStNum", &m_inStock},
                                                std::tuple{"调拨成本合计:", "MovCostSum", &m_costTotal}}) {
            *slot = new QLabel(panSingleTable());
            (*slot)->setObjectName(QString::fromLatin1(name));
            rows->addRow(QString::fromUtf8(label), *slot);
        }
    }

    // One button that reads "提交出货" for a bill waiting for stock and "取消提交出货" once referred.
    TAction* refer = ActionList()->addAction(QStringLiteral("ActRefer"), QStringLiteral("提交出货"));
    refer->OnExecute = [this](TAction*) { ReferListedBill(true); };
    TAction* cancel = ActionList()->addAction(QStringLiteral("ActCancelRefer"), QStringLiteral("取消提交出货"));
    cancel->OnExecute = [this](TAction*) { ReferListedBill(false); };
    TAction* confirm = ActionList()->addAction(QStringLiteral("ActConfirmInDepot"), QStringLiteral("调入确认"));
    confirm->OnExecute = [this](TAction*) { ConfirmListedBill(); };
    // The serial numbers of the listed transfer, in the serial-number window.
    for (const auto& [name, caption, viewOnly] : {std::tuple{"ActListNumScan", "序列号", false}, std::tuple{"ActViewListNo", "查看序列号", true}}) {
        TAction* action = ActionList()->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        action->setVisible(stock_receipts::HasSerialWindow());
        // A structured binding cannot be captured by a lambda in C++17, so the flag is copied into
        // a plain variable first. Captured by value, it still holds when the loop is long over.
        const bool readOnly = viewOnly;
        action->OnExecute = [this, readOnly](TAction*) { OpenSerialNumbers(readOnly); };
        action->OnUpdate = [this](TAction* a) { a->setEnabled(listed()); };
    }
    // Index 0 serves the lines being entered and index 1 the lines of the listed bill;
    // refreshPlanPrices picks between them with its flag.
    m_planPrices[0] = std::make_unique<TPlanPriceColumn>(datasetDetail);
    m_planPrices[1] = std::make_unique<TPlanPriceColumn>(dataSetResultDetail);
    dataSetResultDetail.AfterOpen.add([this](TDataSet&) { refreshPlanPrices(true); });
    // The framework's handler is copied into the lambda before it is replaced, so ordinary bills
    // are still deleted from in the framework's way. The test is made at each click, since the
    // answer changes with the bill and the form state.
    if (TAction* drop = Action(QStringLiteral("actDeleteDetail")))
        drop->OnExecute = [this, framework = drop->OnExecute](TAction* a) {
            // The limits of an edited transfer taken from a stock-in lock its lines, all but their deletion.
            if (!importedLinesDeletable()) {
                if (framework) framework(a);
            } else if (datasetDetail.Active() && !datasetDetail.IsEmpty()) {
                // Deletes the line directly, past the framework's handler. The AfterDelete link
                // made in DataSetOpened then brings the total up to date.
                datasetDetail.Delete();
            }
        };
    TAction* fromStockIn = NewMenuActionList()->addAction(QStringLiteral("ActFromTBC013"), QStringLiteral("质检调拨"));
    fromStockIn->OnExecute = [this](TAction*) { AppendFromStockIn(); };
    if (QMenu* menu = NewMenu()) menu->addAction(fromStockIn);
}

bool TTBC007Form::OpenSerialNumbers(bool viewOnly)
{
    if (!listed()) return false;
    // The bill is taken from the list row, not from the entry datasets. The alias ShiftToBN is the
    // same one the form's own detail select gives the line's source number.
    const bool opened = stock_receipts::OpenSerialWindow(this, Kind, text(datasetResult, "BlNo"),
                                                         QStringLiteral("SELECT TBC008.*, TBC008.ShiftToBlNo AS ShiftToBN FROM TBC008"),
                                                         text(datasetResult, "ComNo"), text(datasetResult, "OutDepotNo"), viewOnly);
    // Storing serial numbers may have changed the bill, so its row is read again. A window that
    // did not open or was opened for viewing changes nothing in the list.
    if (opened && !viewOnly) RefreshResultRow(1, QStringLiteral("BlNo"));
    return opened;
}

bool TTBC007Form::AppendFromStockIn()
{
    // Both are dereferenced further down: the picker is given the rule, and the costing reads the
    // stock through the connection.
    if (!DataModule() || !GetRule()) return false;
    TTBC007ImportDlg& picker = purchasing::KeepDialog(m_picker, *this);
    if (!purchasing::AppendThroughDialog(
            *this, picker,
            [this, &picker] {
                picker.SetTarget(datasetMaster, datasetDetail, *GetRule());
                picker.PrepareImport();
            },
            runPickDialog))
        return false;
    // Each line costs what the out-depot's stock says; only the in-depot, the day, the type, the project,
    // the memo and the quantities stay open.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        // recostLine does nothing unless the row is in edit or insert state, so each line is
        // opened before it and posted after it. Without the Edit the lines would keep the cost
        // they were imported with.
        datasetDetail.Edit();
        recostLine();
        datasetDetail.Post();
    }
    datasetDetail.First();
    refreshPlanPrices(false);
    // Lock first, then open the few: the other way round, the lock would close the controls just
    // enabled. The names come from the descriptor's "IMPORT" entry, so what stays open is changed
    // there and not here.
    DisableInputControls();
    for (const auto& [code, fields] : Descriptor().RelationCodes)
        if (code == u"IMPORT")
            for (const QString& name : fields) EnableControlByName(name);
    refreshTotal();
    return true;
}

// Defined here because the types held by the form's unique_ptr members are complete at this point,
// which their deletion needs.
TTBC007Form::~TTBC007Form() = default;

bool TTBC007Form::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

// Null when there is no rule or it is of another class, so callers test the result before using
// it.
TTBC007InputRule* TTBC007Form::rule() const { return dynamic_cast<TTBC007InputRule*>(GetRule()); }

// False during entry even though the list is still open behind it: the list row need not be the
// bill on screen then, so commands on a listed bill count as having none.
bool TTBC007Form::listed() const { return !entering() && datasetResult.Active() && !datasetResult.IsEmpty(); }

void TTBC007Form::SetPope()
{
    TvqQueryInputForm::SetPope();
    // When on, ConfirmListedBill books the arrival on a day the operator picks; when off,
    // ReferListedBill and DoDyOperate confirm without asking. FormShow reads the switch again.
    m_confirmRequired = IsFunctionInUse(QStringLiteral("25"), DataModule() ? &DataModule()->DBConn : nullptr);
}

void TTBC007Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    // The server's clock is read once for both fields, so they cannot fall on different days
    // around midnight. BlDt keeps the time, OperationDt the day alone.
    const DateTime now = GetServerDateTime(conn);
    datasetMaster.FieldByName(QStringLiteral("BlDt")).SetValue(Variant(now));
    datasetMaster.FieldByName(QStringLiteral("OperationDt")).SetValue(Variant(DateTime::fromQDate(now.toQDateTime().date())));
    purchasing::FillOperatorBillDefaults(datasetMaster, Kind, DataModule() ? DataModule()->LoginInfo.HandlerNo : QString(), conn);
    datasetMaster.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(Variant(QStringLiteral("STA")));
    datasetMaster.FieldByName(QStringLiteral("BlActStateNo")).SetValue(Variant(QStringLiteral("Active")));
    // 0 belongs to neither of the two submit choices of the query, which ask for 1 and 2.
    datasetMaster.FieldByName(QStringLiteral("PutInMark")).SetValue(Variant(0));
    // A new bill has no line yet, so the figures of the bill shown before are wiped.
    for (QLabel* box : {m_outStock, m_inStock, m_costTotal})
        if (box) box->clear();
}

void TTBC007Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    purchasing::LabelUnnamedFields(dataSet, Captions);
    if (&dataSet == &datasetMaster) {
        // The links are made anew at each opening, so the former ones go first and a field keeps
        // one handler, not one per opening.
        m_links.clear();
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("ComNo")).OnChange.connect([this](TField&) { companyChanged(); }));
        m_links.push_back(purchasing::ClearStaffOnDepartmentChange(*this, datasetMaster, QStringLiteral("DeptNo"), QStringLiteral("EmpNo")));
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("OutDepotNo")).OnChange.connect([this](TField&) { outDepotChanged(); }));
        // The in-depot changes the displayed stock but no cost, since lines are costed at the
        // out-depot. That is why it does not lead to outDepotChanged.
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("InDepotNo")).OnChange.connect([this](TField&) { refreshStock(); }));
        // The plan price is looked up with the bill's business date, so another day can mean
        // another price.
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("OperationDt")).OnChange.connect([this](TField&) { refreshPlanPrices(false); }));
    }
    if (&dataSet != &datasetDetail) return;
    // Both callbacks read the bill when called. Outside entry the second returns an empty depot,
    // so a dialog opened from the cell is then handed none.
    if (TColumn* product = DetailGrid() ? DetailGrid()->Columns().FindColumnByField(QStringLiteral("PrdWithinNo")) : nullptr)
        product->SetEditor(std::make_shared<StockedProductsEditor>([this] { return stockedProducts(); },
                                                                     [this] { return entering() ? text(datasetMaster, "OutDepotNo") : QString(); }));
    m_lineLinks.clear();
    // The row helpers work on the lines' dataset and are rebuilt with each opening. Dropping the
    // old set first keeps two helpers from numbering or marking the same row.
    m_lineHelpers.clear();
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QString()));
    m_lineHelpers.push_back(std::make_unique<TDataSetBringFieldsValue>(
        &datasetDetail, QStringLiteral("TAF068"), QStringLiteral("PrdWithinNo"), QStringLiteral("PrdWithinNo"),
        QStringLiteral("MainMeasUnitNo,AssistMeasUnitNo"), QStringLiteral("MainMeasUnitNo,AssistMeasUnitNo"),
        DataModule() ? &DataModule()->DBConn : nullptr));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).OnChange.connect([this](TField& f) { productChanged(f); }));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("Num")).OnChange.connect([this](TField&) { quantityChanged(); }));
    // The total follows each post. The plan prices are skipped while m_busy is set, because
    // outDepotChanged posts line after line and refreshes them once at its end.
    m_linePosted = datasetDetail.AfterPost.connect([this](TDataSet&) {
        refreshTotal();
        if (!m_busy) refreshPlanPrices(false);
    });
    m_lineDeleted = datasetDetail.AfterDelete.connect([this](TDataSet&) { refreshTotal(); });
    refreshTotal();
    refreshPlanPrices(false);
}

// The parameter hides the method listed() inside this body: true means the bill in the list and
// its lines, false the bill being entered. An empty list has no bill to value and ends the call.
void TTBC007Form::refreshPlanPrices(bool listed)
{
    if (!DataModule()) return;
    const TDataSet& bill = listed ? static_cast<const TDataSet&>(datasetResult) : static_cast<const TDataSet&>(datasetMaster);
    if (!bill.Active() || (listed && bill.IsEmpty())) return;
    // A transfer's lines are valued where they leave.
    m_planPrices[listed ? 1 : 0]->Refresh(DataModule()->DBConn, text(bill, "OutDepotNo"), bill.FindField(QStringLiteral("OperationDt")),
                                          listed ? GridDetail() : DetailGrid());
}

// No value and an empty list mean different things to the F12 hook: no value is "no depot to ask
// about" and lifts the limit, an empty list is "this depot holds nothing" and offers nothing.
std::optional<QStringList> TTBC007Form::stockedProducts() const
{
    const QString depot = text(datasetMaster, "OutDepotNo");
    if (!DataModule() || !datasetMaster.Active() || depot.isEmpty()) return std::nullopt;
    // The test is for any quantity other than zero, so a product with negative stock is offered as
    // well.
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT PrdWithinNo FROM TBC017 WHERE ComNo = :Com AND DepotNo = :Depot AND SepDepotStNum <> 0"),
                                {{QStringLiteral("Com"), text(datasetMaster, "ComNo")}, {QStringLiteral("Depot"), depot}});
    QStringList products;
    for (rows->First(); !rows->Eof(); rows->Next()) products << rows->Fields(0).AsString().trimmed();
    return products;
}

// A transfer never leaves its company: both depot combos offer the bill's company's depots only.
void TTBC007Form::offerCompanyDepots()
{
    const QString company = datasetMaster.Active() ? text(datasetMaster, "ComNo") : QString();
    for (const char* field : {"OutDepotNo", "InDepotNo"})
        if (auto* depot = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(QString::fromLatin1(field)))) {
            // The company code goes through quotedLiteral, so an apostrophe in it cannot break the
            // filter text. Without a company the filter is emptied and switched off, and both
            // combos offer the depots of all companies. A control that is missing or of another
            // class is skipped.
            depot->SetFilter(company.isEmpty() ? QString() : QStringLiteral("AscrpComNo = ") + sql::quotedLiteral(company));
            depot->SetFiltered(!company.isEmpty());
        }
}

// Both depots belong to the bill's company: another company empties them.
void TTBC007Form::companyChanged()
{
    offerCompanyDepots();
    // The offer above follows the company at any time, but the depots are emptied only for a
    // change made during entry with the master row open. Loading an existing bill or a change made
    // under m_busy leaves them as they are.
    if (!entering() || m_busy || (datasetMaster.State() != dsEdit && datasetMaster.State() != dsInsert)) return;
    datasetMaster.FieldByName(QStringLiteral("OutDepotNo")).Clear();
    datasetMaster.FieldByName(QStringLiteral("InDepotNo")).Clear();
}

// Returns the depot's quantity of the product and, if asked, its cost price, both for the bill's
// company. No stock row gives quantity 0 and price 0, and so does a null price.
double TTBC007Form::stockOf(const QString& depot, const QString& product, Currency* price) const
{
    // Leaves *price untouched, so a caller has to start it at the value it wants for "no depot or
    // no product".
    if (!DataModule() || depot.isEmpty() || product.isEmpty()) return 0;
    auto row = bills::openRows(DataModule()->DBConn,
                               QStringLiteral("SELECT SepDepotStNum, StCostPrice FROM TBC017 WHERE ComNo = :Com AND DepotNo = :Depot AND PrdWithinNo = :Prd"),
                               {{QStringLiteral("Com"), text(datasetMaster, "ComNo")}, {QStringLiteral("Depot"), depot}, {QStringLiteral("Prd"), product}});
    if (price) *price = row->IsEmpty() || row->Fields(1).IsNull() ? Currency() : row->Fields(1).AsCurrency();
    return row->IsEmpty() ? 0.0 : row->Fields(0).AsFloat();
}

void TTBC007Form::refreshStock()
{
    if (!datasetDetail.Active() || !datasetMaster.Active()) return;
    const QString product = text(datasetDetail, "PrdWithinNo");
    // No product on the current line leaves the label blank, while a product without stock, or
    // without a depot chosen, shows 0.00.
    if (m_outStock) m_outStock->setText(product.isEmpty() ? QString() : figure(stockOf(text(datasetMaster, "OutDepotNo"), product)));
    if (m_inStock) m_inStock->setText(product.isEmpty() ? QString() : figure(stockOf(text(datasetMaster, "InDepotNo"), product)));
}

// The line costs its quantity at the out-depot's cost price, to the cent.
void TTBC007Form::recostLine()
{
    if (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert) return;
    // Starts at zero and stays there when the depot or product is still empty, so such a line
    // costs 0 instead of keeping the cost of the former choice.
    Currency price;
    stockOf(text(datasetMaster, "OutDepotNo"), text(datasetDetail, "PrdWithinNo"), &price);
    // Rounded once, after multiplying: 3 units at 12.3456 make 37.0368 and are stored as 37.04.
    // Rounding the price first would give 37.05. writeFigure is needed because the cost column is
    // closed to typing.
    writeFigure(datasetDetail.FieldByName(QStringLiteral("MovCost")),
                Currency::fromDouble(price.toDouble() * datasetDetail.FieldByName(QStringLiteral("Num")).AsFloat()).rounded(2));
}

void TTBC007Form::outDepotChanged()
{
    // Before the guard on purpose: the plan prices depend on the depot even when no line is
    // costed, for example while an existing bill is loaded.
    refreshPlanPrices(false);
    if (!entering() || m_busy || !datasetDetail.Active() || datasetDetail.IsEmpty()) return;
    // Another depot has another stock and cost price: every line is costed again.
    m_busy = true;
    // A line still being typed is posted before the cursor moves, so it is costed with its latest
    // values like the others.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        // Without a product there is no price to look up, so the line is left as it is.
        if (text(datasetDetail, "PrdWithinNo").isEmpty()) continue;
        datasetDetail.Edit();
        recostLine();
        datasetDetail.Post();
    }
    // The loop ends past the last line. Going back to the first gives refreshStock below a real
    // line to show.
    datasetDetail.First();
    m_busy = false;
    // The posts of the loop ran under m_busy and skipped this, so it is done once for the whole
    // bill now that the flag is down.
    refreshPlanPrices(false);
    refreshStock();
    refreshTotal();
}

void TTBC007Form::productChanged(TField& product)
{
    if (!entering() || m_busy || (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert)) return;
    if (product.AsString().trimmed().isEmpty()) return;
    // Setting the quantity below would fire quantityChanged, which would cost the line and prompt
    // a second time. The flag makes it return at once.
    m_busy = true;
    TField& num = datasetDetail.FieldByName(QStringLiteral("Num"));
    // A new line starts with one unit, so it has a cost and can be checked against the stock
    // straight away. A quantity already there survives a change of product.
    if (num.IsNull() || num.AsFloat() == 0) num.SetValue(Variant(1));
    recostLine();
    refreshStock();
    m_busy = false;
    // More than the out-depot holds is pointed out (unless the operator turned stock prompts off); the save decides.
    PromptRowStock(this, DataModule(), datasetMaster, datasetDetail, 1, QStringLiteral("Num"), Kind);
}

void TTBC007Form::quantityChanged()
{
    // A quantity typed before the product has nothing to be priced with; productChanged costs the
    // line once the product is chosen.
    if (!entering() || m_busy || text(datasetDetail, "PrdWithinNo").isEmpty()) return;
    m_busy = true;
    recostLine();
    refreshStock();
    m_busy = false;
    // Typed above the out-depot's stock (only the change counts for a saved line): pointed out at once.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert)
        PromptRowStock(this, DataModule(), datasetMaster, datasetDetail, 2, QStringLiteral("Num"), Kind);
}

void TTBC007Form::refreshTotal()
{
    if (!m_costTotal || !datasetDetail.Active()) return;
    Currency cost;
    TDataSet rows;
    // The sum walks a clone with its own cursor, so the grid stays on its line and a row being
    // edited is not posted by the walk.
    rows.Clone(datasetDetail);
    for (rows.First(); !rows.Eof(); rows.Next())
        if (!rows.FieldByName(QStringLiteral("MovCost")).IsNull()) cost += rows.FieldByName(QStringLiteral("MovCost")).AsCurrency();
    m_costTotal->setText(figure(cost.toDouble()));
    // Whoever refreshes the total gets the stock of the current line too, which is why the line
    // links in DataSetOpened do not ask for it separately.
    refreshStock();
}

QString TTBC007Form::OutDepotStock() const { return m_outStock ? m_outStock->text() : QString(); }
QString TTBC007Form::InDepotStock() const { return m_inStock ? m_inStock->text() : QString(); }
QString TTBC007Form::MovCostTotal() const { return m_costTotal ? m_costTotal->text() : QString(); }

bool TTBC007Form::CheckBeforePost()
{
    // Closes the line still being typed, so the checks and the rule see its last values and not
    // those from before the edit.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    const QString out = text(datasetMaster, "OutDepotNo");
    // Two depots left empty are not reported as equal; the message is for the same depot chosen
    // twice.
    if (!out.isEmpty() && out == text(datasetMaster, "InDepotNo")) {
        MessageBox(this, QStringLiteral("调入仓库与调出仓库相同,不允许保存!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    try {
        // A refusal comes as an exception. It is turned into a message and a false, so the save
        // stops and the entry stays on screen.
        stock_out::CheckSettleDate(*this, Kind, Kind);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    if (TTBC007InputRule* r = rule()) {
        // The rule has no window of its own. It is given the message box and the operator at each
        // save, before the base check runs below.
        r->WarnShortage = [this](const QString& list) { MessageBox(this, list, GetPhrase(7008), MB_OK | MB_ICONINFORMATION); };
        r->OperatorNo = DataModule() ? DataModule()->LoginInfo.HandlerNo : QString();
    }
    return TvqQueryInputForm::CheckBeforePost();
}

void TTBC007Form::SetFormState(uint8_t state)
{
    // The base sets the controls for the new state first; the restrictions that follow only narrow
    // that, and would be undone if they came before it.
    TvqQueryInputForm::SetFormState(state);
    if (state == FormStates::Append || state == FormStates::Edit) offerCompanyDepots();
    // A confirmed transfer keeps what it moved: only its project stays open.
    if (state == FormStates::Edit && (text(datasetMaster, "BlProcStateNo") == u"END")) {
        DisableInputControls();
        EnableControlByName(QStringLiteral("cmbBatch"));
    }
    // For a transfer taken from another bill the delete action is set in both directions: open
    // while nothing has arrived, closed otherwise.
    if (state == FormStates::Edit && !text(datasetMaster, "ShiftToBlNo").isEmpty())
        if (TAction* drop = Action(QStringLiteral("actDeleteDetail"))) drop->setEnabled(importedLinesDeletable());
    applyDepotActions();
}

void TTBC007Form::DisableInputControls()
{
    TvqQueryInputForm::DisableInputControls();
    // After the base has locked the inputs, the delete action alone is opened again, and only for
    // a bill that qualifies. For others it stays as the base left it.
    if (importedLinesDeletable())
        if (TAction* drop = Action(QStringLiteral("actDeleteDetail"))) drop->setEnabled(true);
}

// State "2" is the third choice of "入库状态:", nothing received yet. It is read from the list row,
// since the arrival state is not among the master's fields, and the dataset is tested directly
// because listed() is false during an edit.
bool TTBC007Form::importedLinesDeletable() const
{
    // A transfer taken from a stock-in keeps its lines once anything of it has arrived, and when it has ended.
    return GetFormState() == FormStates::Edit && !text(datasetMaster, "ShiftToBlNo").isEmpty() &&
           text(datasetMaster, "BlProcStateNo") != u"END" && datasetResult.Active() && !datasetResult.IsEmpty() &&
           text(datasetResult, "InDepotStateNo") == u"2";
}

// Switches actions off and never on, so it has to run after the framework has set them;
// RefreshActionStates and SetFormState therefore call it last or nearly so.
void TTBC007Form::applyDepotActions()
{
    // What stock bills a transfer makes: with arrivals confirmed by the receiving side, the stock-in only
    // of a bill that has left and arrived, and never both at once; otherwise none by hand.
    const auto off = [this](const char* name, bool hide) {
        if (TAction* a = Action(QString::fromLatin1(name))) {
            a->setEnabled(false);
            if (hide) a->setVisible(false);
        }
    };
    if (!m_confirmRequired) {
        for (const char* name : {"ActOutDepot", "ActCancelOutDepot", "ActInDepot", "ActCancelInDepot"}) off(name, false);
        return;
    }
    for (const char* name : {"ActOutInDepot", "ActCancelOutInDepot"}) off(name, true);
    const QString listedState = listed() ? text(datasetResult, "BlProcStateNo").toUpper() : QString();
    const QString in = listed() ? text(datasetResult, "InDepotStateNo") : QString();
    // The stock-in needs a bill that has left completely, "0" being the first choice of "出库状态:",
    // and that has ended. Failing one of the two, or with no bill listed, it is off.
    if (!(listed() && text(datasetResult, "OutDepotStateNo") == u"0" && listedState == u"END")) off("ActInDepot", false);
    // Taking the stock-out back is off once everything has been received ("0") or the bill has
    // ended, whatever its arrival state.
    if (in == u"0" || (in != u"0" && listedState == u"END")) off("ActCancelOutDepot", false);
}

void TTBC007Form::RefreshActionStates()
{
    TvqQueryInputForm::RefreshActionStates();
    // Without a listed bill both values stay empty and match no state below, which leaves the
    // commands disabled without a test for each.
    const QString mark = listed() ? text(datasetResult, "PutInMark") : QString();
    const QString state = listed() ? text(datasetResult, "BlProcStateNo").toUpper() : QString();
    // The button follows the listed bill: waiting for its stock, or referred.
    if (TAction* refer = Action(QStringLiteral("ActRefer"))) {
        // Mark "2" means submitted, as in the query. Refer is visible for any other mark and
        // cancel for "2" alone, so exactly one of the two shows at a time.
        refer->setEnabled(mark == u"1" && state == u"MAK");
        refer->setVisible(mark != u"2");
    }
    if (TAction* cancel = Action(QStringLiteral("ActCancelRefer"))) {
        cancel->setEnabled(mark == u"2");
        cancel->setVisible(mark == u"2");
    }
    if (TAction* confirm = Action(QStringLiteral("ActConfirmInDepot"))) {
        // The save booked the out-leg itself: an approved bill is out of its depot.
        const bool confirmable = state == u"REA";
        // A confirmation can be taken back only while no stock-in has been made from the bill:
        // ended, yet still in arrival state "2".
        const bool confirmed = state == u"END" && text(datasetResult, "InDepotStateNo") == u"2";
        // One action serves both directions. The caption follows the state here, and
        // ConfirmListedBill chooses the direction from the state again when it is clicked.
        confirm->setText(confirmed ? QStringLiteral("取消调入确认") : QStringLiteral("调入确认"));
        confirm->setVisible(m_confirmRequired);
        confirm->setEnabled(m_confirmRequired && listed() && (confirmable || confirmed));
    }
    applyDepotActions();
    if (entering() && !m_busy) refreshTotal();
}

bool TTBC007Form::ReferListedBill(bool refer)
{
    if (!DataModule() || !listed() || GetFormState() != FormStates::Browse) return false;
    // The entry datasets may still hold another bill or older values. They are filled again from
    // the listed bill, because the number, the depot and the lines handed on below come from them.
    ReloadCurrentBill();
    const QString no = text(datasetMaster, "BlNo");
    QString message;
    TADOConnection& conn = DataModule()->DBConn;
    const bool ended = text(datasetMaster, "BlProcStateNo") == u"END" && m_confirmRequired;
    bool done = false;
    // Where arrivals are confirmed by hand, an ended bill has been received, so its referral is
    // not taken back and the reason is shown instead.
    if (!refer && ended) {
        message = GetPhrase(8175);
    } else {
        done = refer ? stock_receipts::ReferStockBill(conn, Kind, no, text(datasetMaster, "OutDepotNo"), DataModule()->LoginInfo.HandlerNo,
                                                      datasetMaster, datasetDetail, message)
                     : stock_receipts::CancelReferStockBill(conn, Kind, no, datasetMaster, message);
    }
    if (done && refer && !m_confirmRequired) {
        // Referred, the bill is confirmed as a save would have confirmed it.
        try {
            TOperationScope scope(conn, TOperation::OfBill(Kind, ReferHandle, {no}));
            // The null day stands for no picked date and false for confirming, not cancelling. An
            // exception here skips the commit.
            TTBC007InputRule::ConfirmIn(conn, no, Variant::null(), false);
            scope.commit();
        } catch (const std::exception& e) {
            // The referral itself has already gone through, so a failed confirmation is reported
            // while done stays true and the list is still refreshed.
            MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        }
    }
    if (done) {
        RefreshResultRow(1, QStringLiteral("BlNo"));
        ReloadCurrentBill();
        MessageBox(this, GetPhrase(refer ? 8172 : 8174), QStringLiteral("提示"), MB_OK);
    } else if (!message.isEmpty()) {
        // A refusal that brings no reason is not shown as an empty box.
        MessageBox(this, refer ? GetPhrase(8173) + QStringLiteral("\n\r") + message : message, QStringLiteral("提示"), MB_OK);
    }
    RefreshActionStates();
    return done;
}

bool TTBC007Form::ConfirmListedBill()
{
    if (!DataModule() || !listed() || GetFormState() != FormStates::Browse) return false;
    ReloadCurrentBill();
    const QString no = text(datasetMaster, "BlNo");
    const QString state = text(datasetMaster, "BlProcStateNo").toUpper();
    if (state != u"REA" && state != u"END") return false;
    // The direction comes from the state just reloaded, not from the caption, so a bill that
    // changed since the list was read is handled by what it is now. States other than "REA" and
    // "END" have left the method above.
    const bool cancel = state == u"END";
    TADOConnection& conn = DataModule()->DBConn;
    Variant day = Variant::null();
    if (!cancel) {
        // The server's day is offered first, not that of the workstation. Cancelling needs no day
        // and skips the question.
        QDate picked = GetServerDateTime(&conn).toQDateTime().date();
        // askConfirmDate, when set, answers in place of the dialog. A refusal returns before
        // anything is written.
        if (!(askConfirmDate ? askConfirmDate(picked) : pickConfirmDate(this, picked))) return false;
        day = Variant(DateTime::fromQDate(picked));
    }
    bool done = false;
    try {
        // One transaction on the server: the state, the day and the in-depot's stock together.
        TOperationScope scope(conn, TOperation::OfBill(Kind, cancel ? 250 : 249, {no}));
        TTBC007InputRule::ConfirmIn(conn, no, day, cancel);
        scope.commit();
        // Set only once the commit has returned, so an exception anywhere before leaves the result
        // false.
        done = true;
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
    // Done after a failure too, so the screen shows what is stored and not what was attempted.
    RefreshResultRow(1, QStringLiteral("BlNo"));
    ReloadCurrentBill();
    RefreshActionStates();
    return done;
}

void TTBC007Form::DoDyOperate(TAction* action, const QString& billNos)
{
    TvqQueryInputForm::DoDyOperate(action, billNos);
    // Where arrivals are confirmed by hand the approval stops here and the bill waits for
    // ConfirmListedBill.
    if (!DataModule() || m_confirmRequired) return;
    // An approval that brought a bill to "REA" confirms it, each on its own business date.
    TADOConnection& conn = DataModule()->DBConn;
    for (QString no : billNos.split(u',', Qt::SkipEmptyParts)) {
        no = no.trimmed();
        // The numbers may come bare or as SQL literals: "'A1', 'A2'" splits into 'A1' and 'A2'
        // with a blank, which after trimming and unquoting are A1 and A2. The length test keeps a
        // lone quote mark from counting as both the opening and the closing one.
        if (no.startsWith(u'\'') && no.endsWith(u'\'') && no.size() >= 2) no = no.mid(1, no.size() - 2);
        if (no.isEmpty()) continue;
        try {
            // Each bill gets a scope of its own, so one that fails is reported and the others are
            // still confirmed and committed.
            TOperationScope scope(conn, TOperation::OfBill(Kind, action ? action->Tag() : 0, {no}));
            TTBC007InputRule::ConfirmIn(conn, no, Variant::null(), false);
            scope.commit();
        } catch (const std::exception& e) {
            MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        }
    }
    RefreshResultRow(1, QStringLiteral("BlNo"));
}

TSqlCondition TTBC007Form::GetStartCondition() const
{
    TSqlCondition c;
    // Gives the terms something to follow, as each of them starts with AND and any of them may be
    // left out.
    c.sql(QStringLiteral("1=1"));
    // A typed number finds its bills whatever else is chosen.
    if (!m_qBlNo->text().trimmed().isEmpty()) {
        purchasing::AddContainsTerm(c, QStringLiteral("BlNo"), m_qBlNo->text());
        c.sql(QStringLiteral(" AND BlKindNo = ")).value(Kind);
        return c;
    }
    purchasing::AddDayRangeTerm(c, QStringLiteral("OperationDt"), m_qFrom, m_qTo);
    purchasing::AddDayRangeTerm(c, QStringLiteral("BlDt"), m_qMadeFrom, m_qMadeTo);
    purchasing::AddChoiceTerm(c, QStringLiteral("ComNo"), m_qCom);
    purchasing::AddTickedDepartmentsTerm(c, *m_qDept);
    purchasing::AddChoiceTerm(c, QStringLiteral("EmpNo"), m_qEmp);
    purchasing::AddChoiceTerm(c, QStringLiteral("OutDepotNo"), m_qOutDepot);
    purchasing::AddChoiceTerm(c, QStringLiteral("InDepotNo"), m_qInDepot);
    purchasing::AddChoiceTerm(c, QStringLiteral("OperationTypeNo"), m_qType);
    purchasing::AddChoiceTerm(c, QStringLiteral("Batch"), m_qProject);
    purchasing::AddChoiceTerm(c, QStringLiteral("RecManNo"), m_qMaker);
    purchasing::AddContainsTerm(c, QStringLiteral("Memo"), m_qMemo->text());
    // The product stands on the lines, not on the bill, so the lines are searched: a bill is found
    // when at least one of its lines has one of the chosen products.
    if (const QStringList products = purchasing::ChosenLookupKeys(m_qProduct); !products.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBC008 WHERE BlKindNo = 'TBC007' AND PrdWithinNo IN "))
            .valueList(products)
            .sql(QStringLiteral(")"));
    // The state is the index minus one: "部分入库" at index 2 asks for state 1. The same holds for the
    // out-state and the approval state below.
    if (m_qInState->currentIndex() > 0) c.sql(QStringLiteral(" AND InDepotStateNo = %1").arg(m_qInState->currentIndex() - 1));
    if (m_qOutState->currentIndex() > 0) c.sql(QStringLiteral(" AND OutDepotStateNo = %1").arg(m_qOutState->currentIndex() - 1));
    if (m_qConfirm->currentIndex() == 1) c.sql(QStringLiteral(" AND BlProcStateNo = 'END'"));
    // Not confirmed means any state but "END", so bills still being made or approved are found as
    // well.
    if (m_qConfirm->currentIndex() == 2) c.sql(QStringLiteral(" AND BlProcStateNo NOT IN ('END')"));
    if (m_qPutIn->currentIndex() == 1) c.sql(QStringLiteral(" AND PutInMark = 2"));
    if (m_qPutIn->currentIndex() == 2) c.sql(QStringLiteral(" AND PutInMark = 1"));
    if (m_qExamine->currentIndex() > 0) c.sql(QStringLiteral(" AND ExamineStateNo = %1").arg(m_qExamine->currentIndex() - 1));
    c.sql(QStringLiteral(" AND BlKindNo = ")).value(Kind);
    return c;
}

void TTBC007Form::DoAtBeforeQueryPost()
{
    TvqQueryInputForm::DoAtBeforeQueryPost();
    // The list's quick filters start from the states the query asks for.
    for (const auto& [quick, asked] : {std::pair{"FQInDepotState", m_qInState}, std::pair{"FQOutDepotState", m_qOutState},
                                       std::pair{"FQExamineState", m_qExamine}})
        if (QComboBox* box = m_listStates->Box(quick)) {
            // Setting the index would otherwise set off the filter's own refresh, over rows that
            // the coming query is about to replace.
            const QSignalBlocker quiet(box);
            box->setCurrentIndex(asked->currentIndex());
        }
    // Thrown, not returned, because the method has no result with which to stop the query. An open
    // end on either side is allowed and skips the comparison.
    if (!m_qFrom->isEmpty() && !m_qTo->isEmpty() && m_qTo->date() < m_qFrom->date())
        throw EDatabaseError(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
}

bool TTBC007Form::CheckRelationKind(const QString& code, const QString& blKindNo, int mode, QString& message, const QString& key)
{
    if (code != u"ISEND") return TvqQueryInputForm::CheckRelationKind(code, blKindNo, mode, message, key);
    // The state is taken from the list row. A false here means the relation does not hold and the
    // bill is not locked by it.
    if (!DataModule() || text(datasetResult, "BlProcStateNo").toUpper() != u"END") return false;
    // Ended by its arrival: confirmed by the in-depot, or through an approval flow.
    const BillKindMarks marks = ReadBillKindMarks(Kind, &DataModule()->DBConn);
    // Without a hand confirmation or an approval step, a bill reaches its end by itself, so having
    // ended does not lock it.
    if (!m_confirmRequired && !(marks.check || marks.audit || marks.audit2 || marks.audit3)) return false;
    message = QStringLiteral("当前单据已结案!");
    return true;
}

QComboBox* TTBC007Form::ListStateFilter(const char* name) const { return m_listStates->Box(name); }

void TTBC007Form::FilterRecord(TDataSet& ds, bool& accept)
{
    TvqQueryInputForm::FilterRecord(ds, accept);
    // The quick filters can only narrow the list: a row the base refused stays refused, and other
    // datasets pass through untouched.
    if (accept && &ds == &datasetResult && m_listStates) accept = m_listStates->Accepts(ds);
}

// A transfer with serial numbers says so before it goes (they go with it).
QString TTBC007Form::GetDeleteConfirmText() const
{
    const QString no = text(datasetResult, "BlNo");
    if (DataModule() && !no.isEmpty()) {
        // Asked for existence alone; the number of rows does not matter. A bill without serial
        // numbers gets the framework's usual question.
        auto serials = bills::openRows(DataModule()->DBConn,
                                       QStringLiteral("SELECT ID FROM TBC025 WHERE OriginBlKindNo = :Kind AND OriginBlNo = :No"),
                                       {{QStringLiteral("Kind"), Kind}, {QStringLiteral("No"), no}});
        if (!serials->IsEmpty())
            return GetPhrase(8147).isEmpty() ? QStringLiteral("本单商品已记录序列号，您确定想删除当前数据吗？") : GetPhrase(8147);
    }
    return TvqQueryInputForm::GetDeleteConfirmText();
}

void TTBC007Form::FormShow()
{
    TvqQueryInputForm::FormShow();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    if (!conn) return;
    m_confirmRequired = IsFunctionInUse(QStringLiteral("25"), conn);
    // The department tree needs the connection, so it is filled at the first show that has one.
    // Later shows keep the tree and what is ticked in it.
    if (!m_deptFilled) {
        m_deptFilled = true;
        m_qDept->SetConnection(conn);
        m_qDept->FillTree();
    }
    // The approval states mean something only where transfers are checked or audited.
    const BillKindMarks marks = ReadBillKindMarks(Kind, conn);
    const bool examined = marks.check || marks.audit || marks.audit2 || marks.audit3;
    m_qExamine->setVisible(examined);
    m_listStates->SetVisible("FQExamineState", examined);
    // Hiding the combo does not hide its caption, which the form layout keeps as a widget of its
    // own; without this a caption would stand next to nothing.
    if (auto* rows = qobject_cast<QFormLayout*>(panQuery()->layout()))
        if (QWidget* label = rows->labelForField(m_qExamine)) label->setVisible(examined);
    // A stock button whose every entry this transfer hides would open an empty menu.
    applyDepotActions();
    // Comes after applyDepotActions, which hides entries: asked earlier, the menus would still
    // look filled.
    for (const char* caption : {"出库", "出入库", "入库"}) OperateBar()->HideEmptyDropDown(QString::fromUtf8(caption));
}

void TTBC007Form::RegisterQueryConditions()
{
    TvqQueryInputForm::RegisterQueryConditions();
    TVQQueryTemplateDlg* dialog = QueryTemplateDialog();
    if (!dialog) return;
    // The second and third names are the object names given to the query controls in the
    // constructor, the third being the end of a range and empty elsewhere. Renaming a control
    // there has to be followed here, or its condition is no longer tied to it.
    dialog->AddPanelConditions(*panQuery(), {{"BlNo", "QBlNo", ""},
                                             {"ComNo", "QComNo", ""},
                                             {"DeptNo", "QDeptNo", ""},
                                             {"EmpNo", "QEmpNo", ""},
                                             {"OperationTypeNo", "QOperationTypeNo", ""},
                                             {"OperationDt", "QDtFrom", "QDtTo"},
                                             {"BlDt", "FQRecDtFrom", "FQRecDtTo"},
                                             {"RecManNo", "QRecManNo", ""},
                                             {"Batch", "QBatch", ""},
                                             {"Memo", "Qmemo", ""},
                                             {"ExamineStateNo", "QExamineState", ""},
                                             {"OutDepotNo", "QOutDepotNo", ""},
                                             {"InDepotNo", "QInDepotNo", ""},
                                             {"PrdWithinNo", "qPrd", ""},
                                             {"InDepotStateNo", "QInDepotState", ""},
                                             {"OutDepotStateNo", "QOutDepotState", ""},
                                             {"CheckState", "QConfirmState", ""},
                                             {"PutInMark", "QPutInState", ""}});
}

} // namespace orvia::modules::lending
