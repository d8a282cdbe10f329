/*
 * Keeps the goods lines of a contract: it checks them before saving, works out their tax amounts
 * while they are edited, and turns them into deliveries, receipts or receipt plan rows. IsSales,
 * read from the bill's kind, decides which of these bills the tab offers and makes. The
 * constructor hooks the datasets, so labels and calculators are set up after each open.
 * RefreshActions enables actions from the contract's state and its editions, while NewLines
 * repeats such tests itself and tells the user why adding is refused.
 */
#include "modules/contracts/lines/TTBC048DetailForm.h"

#include "modules/contracts/lines/ContractTabActions.h"
#include "modules/contracts/lines/ContractPayments.h"

#include "framework/data/bills/BillEditions.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TTxSumFieldCalc.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/contracts/lines/TContractTabRule.h"
#include "modules/contracts/lines/TTBC046_BGDialog.h"
#include "modules/contracts/rules/TTBC046_BaseRule.h"
#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QLayout>
#include <QMenu>
#include <QTabBar>

#include <map>
#include <set>

namespace orvia::modules::contracts {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

const QString Table = QStringLiteral("TBC048");
// GetDetailRule gives this list to the rows dataset. MaterialMark is in it so that the 0 set on a
// new line belongs to the line's saved fields; names and shipped quantities shown from VBC048 are
// not.
const QString Written = QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PrdWithinNo,PrdName,MainMeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax,MaterialMark");

// The goods lines' rule: each line names a product or a temporary name, has its amounts, a quantity above 0 and no negative price.
class TTBC048DetailRule : public TContractTabRule {
public:
    using TContractTabRule::TContractTabRule;

protected:
    // The walk stops at the first bad line by throwing, so later lines go unchecked until that one
    // is corrected.
    void BeforeSave() override
    {
        TDataSet& rows = *CurrentDataSet;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const auto text = [&](const char* name) { return rows.FieldByName(field(name)).AsString().trimmed(); };
            if (text("PrdWithinNo").isEmpty() && text("PrdName").isEmpty()) throw EDatabaseError(QStringLiteral("商品编码和商品临时名称不能同时为空！"));
            // An empty tax rate means 0 here. It has to be filled before CheckRequiredFields,
            // which lists Taxrate among the required fields.
            if (rows.FieldByName(field("Taxrate")).IsNull()) {
                rows.Edit();
                rows.FieldByName(field("Taxrate")).SetValue(Variant(0.0));
                rows.Post();
            }
            // Num and Price are known to be filled after this call, so the comparisons below work
            // on real values.
            checks::CheckRequiredFields(rows, QStringLiteral("MainMeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax"));
            if (!(rows.FieldByName(field("Num")).AsCurrency() > Currency())) throw EDatabaseError(QStringLiteral("商品数量必须大于0！"));
            if (rows.FieldByName(field("Price")).AsCurrency() < Currency()) throw EDatabaseError(QStringLiteral("商品单价不能小于0！"));
        }
    }
};

// What the user still fills in a delivery or receipt made from the lines: its department, staff, depot, dates and
// memo, and the lines' quantities, brands, amounts and tax rates.
QString deliveryOpenControls(TvqBaseInputForm& form)
{
    QStringList open;
    // A control the form doesn't have is skipped, so one list serves both the delivery and the
    // receipt form.
    for (const char* name : {"DeptNo", "EmpNo", "DepotNo", "OperationDt", "OperationTypeNo", "Batch", "SquareStartDt", "Memo"})
        if (QWidget* control = form.MasterControl(field(name))) open << control->objectName();
    // Grid columns are written as grid name, dot, column: a grid named G yields G.Num.
    if (TDBGrid* grid = form.DetailGrid())
        for (const char* column : {"Num", "BrdClsNo", "TxSum", "Taxrate"}) open << grid->objectName() + u'.' + field(column);
    return open.join(u',');
}

} // namespace

const QStringList& TTBC048DetailForm::EditionFields()
{
    // The list is split once, on the first call, and the returned reference stays valid
    // afterwards.
    static const QStringList fields = QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PrdWithinNo,PrdName,PrdNm,PrdCode,PrdTempNm,MainMeasUnitNo,"
                                                     "MainMeasUnitNm,Num,Price,TxSum,Taxrate,UnTxSum,Tax,AddupTurnNum,UnShiftNum")
                                          .split(u',');
    return fields;
}

TTBC048DetailForm::TTBC048DetailForm(QWidget* parent)
    : TContractEditionTab({Table, QStringLiteral("商品"), EditionFields(),
                           QStringLiteral("RowNo,RowMark,PrdWithinNo,PrdName,MainMeasUnitNo,Num,Price,TxSum,Taxrate,UnTxSum,Tax").split(u','),
                           QStringLiteral("Num,Price,TxSum,Taxrate,UnTxSum,Tax,AddupTurnNum,UnShiftNum").split(u','),
                           QStringLiteral("BlKindNo,BlNo,RowMark,PrdWithinNo,PrdName,MainMeasUnitNo").split(u','), TTBC046_BGDialog::GoodsLines()},
                          parent)
{
    setObjectName(QStringLiteral("TBC048DetailForm"));
    // A line belongs to the goods when MaterialMark is 0 or NULL. GetDetailRule and
    // appendFromLines repeat this condition, and the three must agree, or the tab would show lines
    // it doesn't edit or ship.
    datasetDetail.SetCommandText(QStringLiteral("SELECT * FROM TBC048 WHERE COALESCE(TBC048.MaterialMark, 0) = 0"));
    // The server numbers new lines over the contract's goods and material lines together; ticks go by ID.
    RowMarkFieldName.clear();
    NameContractTabActions(*this, QStringLiteral("商品"));
    // The new action goes through NewLines, whose tests come before ActNewExecute.
    Action(field("ActNew"))->OnExecute = [this](TAction*) { NewLines(); };
    // The list is dereferenced at once, so the base constructor must already have created a child
    // of this name.
    TActionList& actions = *findChild<TActionList*>(QStringLiteral("ActionListLines"));
    ActAppendTBF001 = AddLineAction(actions, "ActAppendTBF001", "生成收款计划", [this] { AppendReceiptPlan(); });
    ActAppendTBC003 = AddLineAction(actions, "ActAppendTBC003", "销货", [this] { AppendDelivery(); });
    ActAppendTBC001 = AddLineAction(actions, "ActAppendTBC001", "进货", [this] { AppendReceipt(); });

    // Hidden fields are still needed: ID picks the lines for a receipt plan, and an empty
    // PrdWithinNo stops a delivery.
    datasetResult.AfterOpen.add([this](TDataSet& ds) {
        SetDisplayLabels(ds, QStringLiteral("VBC048"));
        for (const char* hidden : {"ID", "BlKindNo", "BlNo", "RowMark", "PrdWithinNo", "PrdName", "MainMeasUnitNo", "MaterialMark", "ShiftState"})
            if (TField* f = ds.FindField(field(hidden))) f->SetVisible(false);
    });
    datasetDetail.AfterOpen.add([this](TDataSet&) { bindLineHelpers(); });
    // Without this mark a new line would depend on the column's default to count as goods.
    datasetDetail.AfterInsert.add([](TDataSet& ds) {
        if (TField* mark = ds.FindField(field("MaterialMark"))) mark->SetValue(Variant(0));
    });
}

QString TTBC048DetailForm::ChangeCaption() const { return IsSales() ? QStringLiteral("销货明细变更窗") : QStringLiteral("进货明细变更窗"); }

// EditionFields doesn't keep MaterialMark, so a line restored from an edition has to be marked as
// goods again.
void TTBC048DetailForm::PrepareRestoredLine(TDataSet& line) { line.FieldByName(field("MaterialMark")).SetValue(Variant(0)); }

TTBC048DetailForm::~TTBC048DetailForm() = default;

// The rule is built on the data module's connection, so DataModule must be set before this is
// called. Rows are edited in TBC048, while the list is read from the view VBC048.
std::unique_ptr<TDetailRule> TTBC048DetailForm::GetDetailRule()
{
    auto rule = std::make_unique<TTBC048DetailRule>(&DataModule()->DBConn);
    rule->AddRowsAndList(datasetDetail, Table, datasetResult, QStringLiteral("VBC048"), field("BlNo"), field("BlKindNo"));
    rule->GetDatasetInfo(DetailRuleKind::Rows)->FieldList = Written;
    rule->GetDatasetInfo(DetailRuleKind::List)->SelectSQL = QStringLiteral("SELECT * FROM VBC048 WHERE COALESCE(MaterialMark, 0) = 0");
    // The list follows the line numbers, the same order in which appendFromLines copies lines into
    // a new bill.
    rule->GetDatasetInfo(DetailRuleKind::List)->OrderField = field("RowNo");
    return rule;
}

// Each kind other than TBC046_3 is treated as a purchase.
bool TTBC048DetailForm::IsSales() const { return BillKind() == u"TBC046_3"; }

void TTBC048DetailForm::BeforeApplyTabPope()
{
    const struct {
        const char* handle;
        TAction* action;
    } handles[] = {{"2405", Action(field("ActNew"))}, {"2406", Action(field("ActEdit"))}, {"2407", Action(field("ActDelete"))},
                   {"2408", ActChange},           {"2409", ActAudit},                {"2338", ActAppendTBC003},
                   {"2335", ActAppendTBC001}};
    // ActCancelChange and ActCancelAudit are not registered here; RefreshActions gives them the
    // visibility of ActChange and ActAudit.
    for (const auto& h : handles) RegisterTabAction(PageCode(), field(h.handle), h.action);
}

// Runs after each open of datasetDetail.
void TTBC048DetailForm::bindLineHelpers()
{
    // The helpers of the previous open are dropped first; otherwise each reopening would add
    // another set working on the same fields.
    m_lineHelpers.clear();
    m_calc.reset();
    if (!datasetDetail.FindField(field("TxSum"))) return;
    TADOConnection* connection = DataModule() ? &DataModule()->DBConn : nullptr;
    // The net amount is taken out of the tax-inclusive one, with the rate as a fraction: TxSum 113
    // at Taxrate 0.13 gives 113 / 1.13 = 100.
    m_lineHelpers.push_back(std::make_unique<TDatasetCalcFieldValue>(&datasetDetail, QStringLiteral("A/(1+B)"), field("TxSum"), field("Taxrate"),
                                                                     field("UnTxSum"), true));
    // The tax is the remainder, 113 - 100 = 13, not a product of its own, so net and tax add up to
    // TxSum even when the net amount was rounded.
    m_lineHelpers.push_back(std::make_unique<TDatasetCalcFieldValue>(&datasetDetail, QStringLiteral("A-B"), field("TxSum"), field("UnTxSum"),
                                                                     field("Tax"), false));
    // Choosing a product brings its unit and tax rate from VAF068_3 into the line.
    m_lineHelpers.push_back(std::make_unique<TDataSetBringFieldsValue>(&datasetDetail, QStringLiteral("VAF068_3"), field("PrdWithinNo"),
                                                                       field("PrdWithinNo"), QStringLiteral("MainMeasUnitNo,Taxrate"),
                                                                       QStringLiteral("MainMeasUnitNo,Taxrate"), connection));
    m_calc = std::make_unique<TTxSumFieldCalc>(GridDetail(), QStringLiteral("Num,Price,TxSum,PrdWithinNo"));
}

// ------------------------------------------------------------------ actions

void TTBC048DetailForm::RefreshActions()
{
    TVQDetailForm::RefreshActions();
    // Guards a refresh that runs before the actions exist.
    if (!ActChange) return;
    // Everything starts disabled, and the branches below only switch actions on, so a state that
    // no branch covers leaves them all off.
    for (TAction* a : {Action(field("ActEdit")), Action(field("ActDelete")), ActChange, ActCancelChange, ActAppendTBC003, ActAudit, ActCancelAudit,
                       ActAppendTBF001, ActAppendTBC001})
        a->setEnabled(false);
    const bool open = datasetResult.Active();
    const bool last = onLatestEdition();
    const int tabs = editionCount();
    // A contract in force moves in a cycle. With one edition tab it can be changed; after a
    // change, with two tabs and the latest not audited, only cancelling or auditing that change is
    // offered; once audited, it can be changed again or the audit taken back.
    if (open && inForce() && last) {
        // A receipt plan doesn't wait for the audit of the latest change, unlike deliveries and
        // receipts below.
        ActAppendTBF001->setEnabled(IsSales() && !datasetResult.IsEmpty());
        if (tabs == 1 || m_latestAudited) {
            ActAppendTBC003->setEnabled(IsSales() && !datasetResult.IsEmpty());
            ActAppendTBC001->setEnabled(!IsSales() && !datasetResult.IsEmpty());
            ActChange->setEnabled(true);
            // With a single tab there is no change whose audit could be taken back.
            ActCancelAudit->setEnabled(tabs > 1);
        } else {
            ActCancelChange->setEnabled(true);
            ActAudit->setEnabled(true);
        }
    }
    const bool making = m_procState == u"MAK" || m_procState == u"STA";
    // Lines are edited directly only on the latest edition of a contract still being made. The
    // state is compared without regard to case, as NewLines does with toUpper.
    if (open && making && m_actState.compare(QLatin1String("Active"), Qt::CaseInsensitive) == 0 && last && !datasetResult.IsEmpty()) {
        Action(field("ActEdit"))->setEnabled(true);
        Action(field("ActDelete"))->setEnabled(true);
    }
    // The cancelling actions share the visibility of the actions they undo.
    ActCancelChange->setVisible(ActChange->isVisible());
    ActCancelAudit->setVisible(ActAudit->isVisible());
    ActAppendTBC003->setVisible(ActAppendTBC003->isVisible() && IsSales());
    ActAppendTBC001->setVisible(ActAppendTBC001->isVisible() && !IsSales());
    ActAppendTBF001->setVisible(IsSales());
    ActViewHistoryState->setVisible(m_editionIndex > 0);
}

// The tests run in order and the first that fails gives the message. A contract in "REA" without
// approval or earlier changes passes the first two and can still get lines if it is active and its
// latest edition is shown.
void TTBC048DetailForm::NewLines()
{
    // Lines are added while the contract is made, and to one in force that nobody approved and whose lines never changed;
    // otherwise only through a change.
    if (m_procState == u"REA" && (m_hasApproval || everChanged())) return say(QStringLiteral("合同已生效，不能新增商品！"));
    // "REA" is let through here because the test above has already dealt with it; what remains
    // besides "MAK" and "STA" counts as under approval.
    if (m_procState != u"REA" && m_procState != u"MAK" && m_procState != u"STA") return say(QStringLiteral("合同处于审批中，不能新增商品！"));
    if (m_actState.toUpper() != u"ACTIVE") return say(QStringLiteral("合同已关闭，不能新增商品！"));
    if (!onLatestEdition()) return say(QStringLiteral("选择历史分页时，不能新增商品！"));
    ActNewExecute();
}

// ------------------------------------------------------------------ bills made from the lines

void TTBC048DetailForm::AppendDelivery()
{
    // appendFromLines picks the bill from the contract's kind, so without this guard a call on a
    // purchase contract would make a receipt.
    if (IsSales()) appendFromLines();
}

void TTBC048DetailForm::AppendReceipt()
{
    if (!IsSales()) appendFromLines();
}

void TTBC048DetailForm::appendFromLines()
{
    const bool sales = IsSales();
    // One argument is enough for the messages below, since QString::arg replaces each %1 in the
    // text: "不能%1货，%1货" would get the same verb twice.
    const QString verb = sales ? QStringLiteral("销") : QStringLiteral("进");
    TDataSet shown;
    // The clone is walked so that the grid's current line doesn't move.
    shown.Clone(datasetResult);
    if (shown.IsEmpty()) return say(QStringLiteral("当前合同没有%1货明细，不能%1货！").arg(verb));
    bool open = false;
    // One line without a product number refuses the whole bill, even if that line has nothing left
    // to ship. A single line with a remainder is enough to go on: remainders 0, 0 and 2 pass.
    for (shown.First(); !shown.Eof(); shown.Next()) {
        if (shown.FieldByName(field("PrdWithinNo")).AsString().trimmed().isEmpty())
            return say(QStringLiteral("当前合同存在商品名称为空的明细，不能%1货！").arg(verb));
        // The small tolerance keeps a rounding remnant of the double value from counting as goods
        // still open.
        if (shown.FieldByName(field("UnShiftNum")).Value().toDoubleOr(0.0) > 1e-9) open = true;
    }
    if (!open) return say(QStringLiteral("当前合同已全部%1货，不能再%1货！").arg(verb));
    const QString code = sales ? QStringLiteral("TBC003") : QStringLiteral("TBC001");
    const TBillClassEntry* billClass = FindBillClassEntry(code);
    if (!billClass) return say(QStringLiteral("%1货单模块未安装，不能%1货！").arg(verb));
    if (!OperatorMayAppend(DataModule(), code)) return say(QStringLiteral("您没有新增%1货单的权限！").arg(verb));
    // Each direction keeps its own form, created hidden on first use and reused afterwards.
    std::unique_ptr<TvqBaseInputForm>& form = sales ? m_delivery : m_receipt;
    if (!form) {
        form.reset(qobject_cast<TvqBaseInputForm*>(CreateObjectForm(billClass->formClass, code, ShowHidden)));
        if (!form) return;
        // The tab is registered as listener only when the form is created, so reuse doesn't
        // register it again.
        if (auto* owner = qobject_cast<TvqQueryInputForm*>(form.get())) owner->AddListenerForm(QStringLiteral("FTBC048DetailForm"), this);
    }
    // The hook sees the form before any rows are put into it.
    if (prepareDeliveryForm) prepareDeliveryForm(*form);
    auto contract = bills::openRows(DataModule()->DBConn,
                                    QStringLiteral("SELECT BlKindNo, BlNo, ComNo, OperationDeptNo, OperationEmpNo, ExteriorUnitNo, ContractNo FROM "
                                                   "TBC046 WHERE BlKindNo = :Kind AND BlNo = :No"),
                                    {{QStringLiteral("Kind"), Variant(BillKind())}, {QStringLiteral("No"), Variant(BillNo())}});
    // The lines are read again from the database, leaving out those with nothing open. Num is
    // filled from UnShiftNum: of 10 ordered with 4 already taken, the new bill gets 6.
    auto lines = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT * FROM VBC048 WHERE BlKindNo = :Kind AND BlNo = :No AND COALESCE(MaterialMark, 0) = 0 "
                                               "AND UnShiftNum > 0 ORDER BY RowNo"),
                                {{QStringLiteral("Kind"), Variant(BillKind())}, {QStringLiteral("No"), Variant(BillNo())}});
    // A delivery takes the lines' amounts; a receipt works its own out of the quantity and price.
    const QString lineMap = QStringLiteral("ShiftToBlKindNo=BlKindNo,ShiftToBN=BlNo,ShiftToBlRowMark=RowMark,PrdWithinNo=PrdWithinNo,"
                                           "MainMeasUnitNo=MainMeasUnitNo,Num=UnShiftNum,Price=Price,Taxrate=Taxrate") +
                            (sales ? QStringLiteral(",TxSum=TxSum,UnTxSum=UnTxSum,Tax=Tax") : QString());
    // Sources, targets and field maps are matched by position: contract to master, lines to
    // detail. In the maps the new bill's field stands left of the equals sign. ShiftToBlRowMark
    // ties each new row to the contract line it came from.
    form->AppendFromDataSets({contract.get(), lines.get()}, {&form->datasetMaster, &form->datasetDetail},
                             {QStringLiteral("ShiftToBlKindNo=BlKindNo,ShiftToBN=BlNo,ComNo=ComNo,DeptNo=OperationDeptNo,EmpNo=OperationEmpNo,"
                                             "CAUnitNo=ExteriorUnitNo,ContractNo=ContractNo"),
                              lineMap},
                             deliveryOpenControls(*form));
}

void TTBC048DetailForm::AppendReceiptPlan()
{
    if (!IsSales()) return;
    QStringList ids = Marks()->Keys();
    for (QString& id : ids) id.remove(u'\'');
    // With nothing ticked, the current line is planned.
    if (ids.isEmpty() && datasetResult.Active() && !datasetResult.IsEmpty()) ids << datasetResult.FieldByName(field("ID")).AsString();
    TSqlCondition c;
    c.sql(QStringLiteral("SELECT * FROM VBC048 WHERE BlKindNo = ")).value(Variant(BillKind())).sql(QStringLiteral(" AND BlNo = ")).value(Variant(BillNo()));
    // Ticked lines whose ShiftState is not 0 drop out here. An IN list must not be empty, so 0
    // stands in when there is no line to plan.
    c.sql(QStringLiteral(" AND ShiftState = 0 AND ID IN ")).valueList(ids.isEmpty() ? QStringList{QStringLiteral("0")} : ids);
    TADODataSet lines;
    OpenSqlCondition(lines, DataModule()->DBConn, c);
    if (lines.IsEmpty()) return say(QStringLiteral("没有可生成收款计划的销货明细。"));
    // One plan row per line, of its amount, numbered by the server in the save's batch.
    TADOTransaction transaction(DataModule()->DBConn);
    // The operation on the contract is opened before the first insert and inside the same
    // transaction.
    OpenOperation(DataModule()->DBConn, TOperation::OfBill(BillKind(), 203, {BillNo()}));
    for (lines.First(); !lines.Eof(); lines.Next()) {
        // A line with only a temporary product has no PrdNm, so its PrdTempNm names the plan row
        // instead.
        const QString name = lines.FieldByName(field("PrdNm")).AsString().trimmed();
        bills::execute(DataModule()->DBConn,
                       QStringLiteral("INSERT INTO TBF001 (BlKindNo, BlNo, GathPayFundType, Sum, AuditState, PlanState, OriginTableName, OriginRowMark) "
                                      "VALUES (:Kind, :No, :Name, :Sum, 0, 1, 'TBC048', :Mark)"),
                       {{QStringLiteral("Kind"), Variant(BillKind())},
                        {QStringLiteral("No"), Variant(BillNo())},
                        {QStringLiteral("Name"), Variant(name.isEmpty() ? lines.FieldByName(field("PrdTempNm")).AsString().trimmed() : name)},
                        {QStringLiteral("Sum"), lines.FieldByName(field("TxSum")).Value()},
                        {QStringLiteral("Mark"), lines.FieldByName(field("RowMark")).Value()}});
    }
    // The sums are checked with the new plan rows already inserted but not yet committed; a throw
    // here means the commit is not reached.
    CheckContractSums(DataModule()->DBConn, BillKind(), BillNo());
    transaction.commit();
    reload();
    // The plan tab is optional; when linked, it is reloaded after the commit so that it shows the
    // new rows.
    if (ReceiptPlan) ReceiptPlan->ShowBillDetail(BillNo());
    if (OnSaved) OnSaved(*this);
}

} // namespace orvia::modules::contracts
