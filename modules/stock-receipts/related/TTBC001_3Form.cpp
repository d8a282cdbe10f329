/*
 * Adapts the shared receipt form to related receipts and runs their confirmation and its
 * withdrawal. Describe narrows the fields and columns before the base form is built; the
 * constructor then renames query rows, hides entry and deletion and adds the two actions. Both
 * actions end in runOnChosen, which checks the listed receipt, calls one stored procedure per
 * chosen receipt in a single transaction, logs the outcome and reloads the rows.
 * RefreshActionStates reads the state of the listed row to decide which action is offered, so it
 * has to follow each reload.
 */
#include "modules/stock-receipts/related/TTBC001_3Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/BillReferences.h"
#include "framework/data/checks/BillStateChecks.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/stock-receipts/related/TTBC001_3InputRule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QToolButton>

namespace orvia::modules::stock_receipts {

namespace {

const QString Kind = QStringLiteral("TBC001_3");
constexpr int ConfirmHandle = 2318;
constexpr int CancelHandle = 2319;

// The rows of the shared query panel this bill names its own way, and those it has no use for.
void relabel(QFormLayout& rows, QWidget* field, const QString& caption)
{
    // The constructor passes findChild results, which are null when the panel has no such row;
    // that caption is then left alone.
    if (!field) return;
    if (auto* label = qobject_cast<QLabel*>(rows.labelForField(field))) label->setText(caption);
}

} // namespace

// Static because the constructor calls it for the base class argument, when this object does not
// exist yet.
TBillFormDescriptor TTBC001_3Form::Describe()
{
    TBillFormDescriptor d = DescribeReceiptBill(Kind, QStringLiteral("SELECT * FROM TBC002"));
    d.Master.FieldList = QStringLiteral("BlKindNo,BlNo,OperationDt,BlDt,ComNo,DeptNo,EmpNo,CAUnitNo,RecManNo,SquareManTypeNo,"
                                        "BlProcStateNo,BlActStateNo,DepotNo,ContractNo,Batch,NetPNo,ShiftToBlKindNo,ShiftToBN,"
                                        "SquareStartDt,Memo,OperationTypeNo");
    d.Result = {QStringLiteral("VBC001_4"), QStringLiteral("SELECT * FROM VBC001_4"), {}, QStringLiteral("BlNo")};
    // The sales bill decided the rest: only the business type, the business date and the memo stay open.
    d.MasterEdits = {{QStringLiteral("BlNo"), QStringLiteral("关联进货单号"), true},
                     {QStringLiteral("ShiftToBN"), QStringLiteral("关联销货单号"), true},
                     {QStringLiteral("OperationDt"), QStringLiteral("业务日期")},
                     {QStringLiteral("ComNo"), QStringLiteral("进货公司"), true},
                     {QStringLiteral("CAUnitNo"), QStringLiteral("销货公司"), true},
                     {QStringLiteral("DepotNo"), QStringLiteral("进货仓库"), true},
                     {QStringLiteral("DeptNo"), QStringLiteral("部门"), true},
                     {QStringLiteral("EmpNo"), QStringLiteral("业务员"), true},
                     {QStringLiteral("OperationTypeNo"), QStringLiteral("业务类型")},
                     {QStringLiteral("ContractNo"), QStringLiteral("合同号"), true},
                     {QStringLiteral("Batch"), QStringLiteral("项目号"), true},
                     {QStringLiteral("BlProcStateNo"), QStringLiteral("单据状态"), true},
                     {QStringLiteral("BlDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                     {QStringLiteral("Memo"), QStringLiteral("备注")}};
    // CAUnitNo holds the selling company here, so its lookup reads TAF022, the table the seller
    // row of the query panel uses too.
    for (auto& lookup : d.Lookups)
        if (lookup.first == u"CAUnitNo") lookup.second = QStringLiteral("TAF022");
    std::erase_if(d.DetailColumns, [](const auto& c) { return c.Field == u"ApplyStockNum" || c.Field == u"Memo"; });
    // The lines are the sales bill's: only their tax rate is the buyer's.
    for (auto& column : d.DetailColumns) column.ReadOnly = column.Field != u"Taxrate";
    return d;
}

TTBC001_3Form::TTBC001_3Form(QWidget* parent) : TReceiptBillForm(Describe(), QStringLiteral("关联进货单"), parent)
{
    setObjectName(QStringLiteral("TBC001_3Form"));
    AddStockFigure(QStringLiteral("结存数量:"));
    if (auto* rows = qobject_cast<QFormLayout*>(panQuery()->layout())) {
        relabel(*rows, QueryBlNo(), QStringLiteral("关联进货单号:"));
        relabel(*rows, QuerySourceNo(), QStringLiteral("关联销货单号:"));
        relabel(*rows, findChild<QWidget*>(QStringLiteral("QComNo")), QStringLiteral("进货公司:"));
        relabel(*rows, findChild<QWidget*>(QStringLiteral("QDepotNo")), QStringLiteral("进货仓库:"));
        // The cast gives the list's first element the type of the others; a braced list with mixed
        // pointer types would not compile. The rows are hidden and not removed, so the widgets
        // still exist for code that reads them.
        for (QWidget* unused : {static_cast<QWidget*>(QuerySupplier()), findChild<QWidget*>(QStringLiteral("QBatch")),
                                findChild<QWidget*>(QStringLiteral("QContractNo"))})
            if (unused) rows->setRowVisible(unused, false);
        m_qSeller = purchasing::AddLookupRow(*rows, QStringLiteral("销货公司:"), QStringLiteral("QXComNo"), QStringLiteral("TAF022"));
        m_qSellerDepot = purchasing::AddLookupRow(*rows, QStringLiteral("销货仓库:"), QStringLiteral("QXDepotNo"), QStringLiteral("TAF062"));
    }
    AddQueryStateBox(QStringLiteral("入库状态:"), QStringLiteral("DepotState"), QStringLiteral("InDepotStateNo"),
                     {QStringLiteral("全部入库"), QStringLiteral("部分入库"), QStringLiteral("未入库")});
    AddQueryStateBox(QStringLiteral("出账状态:"), QStringLiteral("AccountState"), QStringLiteral("AccountState"),
                     {QStringLiteral("未出账"), QStringLiteral("已出账")});
    m_qSubmitted = new QComboBox(panQuery());
    m_qSubmitted->setObjectName(QStringLiteral("TJRadioGroup"));
    // GetStartCondition goes by the position of these entries: 0 adds no term, 1 asks for REA and
    // 2 for anything else. A changed order needs a change there too.
    m_qSubmitted->addItems({QStringLiteral("全部"), QStringLiteral("已提交"), QStringLiteral("未提交")});
    if (auto* rows = qobject_cast<QFormLayout*>(panQuery()->layout())) rows->addRow(QStringLiteral("提交状态:"), m_qSubmitted);
    AddQueryStateBox(QStringLiteral("审批状态:"), QStringLiteral("SPRGroup"), QStringLiteral("ExamineStateNo"),
                     {QStringLiteral("已审批"), QStringLiteral("未审批")});
    AddQueryStateBox(QStringLiteral("付款状态:"), QStringLiteral("PayState"), QStringLiteral("PayStateNo"),
                     {QStringLiteral("已付"), QStringLiteral("未付完"), QStringLiteral("未付")});

    // The sales bills write and delete these receipts: nothing is entered or removed here.
    for (const char* name : {"actAppendButton", "actAppend", "actDelete", "actAppendDetail", "actDeleteDetail"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(false);
    DetailAppendAllowed = false;

    TAction* confirm = ActionList()->addAction(QStringLiteral("ActJHConfirm"), QStringLiteral("进货确认"));
    confirm->OnExecute = [this](TAction*) { ConfirmReceipts(); };
    TAction* cancel = ActionList()->addAction(QStringLiteral("ActCancelJHConfirm"), QStringLiteral("取消进货确认"));
    cancel->OnExecute = [this](TAction*) { CancelConfirmReceipts(); };
    m_confirmButton = new QToolButton(panTitle());
    m_confirmButton->setObjectName(QStringLiteral("JHConfirmBut"));
    m_confirmButton->setText(confirm->text());
    // Disabled until RefreshActionStates finds a listed receipt in state MAK or REA.
    m_confirmButton->setEnabled(false);
    connect(m_confirmButton, &QToolButton::clicked, this, [this] {
        if (QAction* a = m_confirmButton->defaultAction(); a && a->isEnabled()) a->trigger();
    });
    if (panTitle()->layout()) panTitle()->layout()->addWidget(m_confirmButton);
}

TTBC001_3Form::~TTBC001_3Form() = default;

// The rule works on the form's own data sets, so it checks and saves the very rows the user is
// editing.
std::unique_ptr<TRule> TTBC001_3Form::CreateRule()
{
    return std::make_unique<TTBC001_3InputRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
}

bool TTBC001_3Form::CheckBeforePost()
{
    if (!TReceiptBillForm::CheckBeforePost()) return false;
    settleEntry(false);
    return true;
}

// Disables the action at every update, so the line action stays off whatever state the form is in.
void TTBC001_3Form::AppendDetailUpdate(TAction* action) { action->setEnabled(false); }

void TTBC001_3Form::productChanged(TField&) { refreshStock(false); }

TSqlCondition TTBC001_3Form::GetStartCondition() const
{
    // A sales bill's number finds its receipts whatever else is chosen.
    if (const QString sales = QuerySourceNo()->text().trimmed(); !sales.isEmpty()) {
        // The early return skips the base condition and all the choices below. 1=1 is there so
        // that the following terms can each begin with AND, and the kind must be named here
        // because the base condition is not used.
        TSqlCondition c;
        c.sql(QStringLiteral("1=1"));
        purchasing::AddContainsTerm(c, QStringLiteral("ShiftToBN"), sales);
        return c.sql(QStringLiteral(" AND BlKindNo = ")).value(Kind);
    }
    TSqlCondition c = TReceiptBillForm::GetStartCondition();
    // With a receipt number typed in, the base condition stands alone: seller, seller's depot and
    // submit state are ignored.
    if (!QueryBlNo()->text().trimmed().isEmpty()) return c;
    purchasing::AddChoiceTerm(c, QStringLiteral("CAUnitNo"), m_qSeller);
    purchasing::AddChoiceTerm(c, QStringLiteral("OutDepotNo"), m_qSellerDepot);
    // In SQL a null state compared with <> is neither true nor false and its row would drop out.
    // COALESCE turns it into an empty text, so such a receipt counts as not submitted.
    if (m_qSubmitted->currentIndex() == 1) c.sql(QStringLiteral(" AND BlProcStateNo = 'REA'"));
    else if (m_qSubmitted->currentIndex() == 2) c.sql(QStringLiteral(" AND COALESCE(BlProcStateNo, '') <> 'REA'"));
    return c;
}

void TTBC001_3Form::RefreshActionStates()
{
    TReceiptBillForm::RefreshActionStates();
    TAction* confirm = Action(QStringLiteral("ActJHConfirm"));
    TAction* cancel = Action(QStringLiteral("ActCancelJHConfirm"));
    if (!confirm || !cancel) return;
    // During entry or with an empty list the state stays an empty text, which matches neither MAK
    // nor REA, so both actions are disabled.
    const bool listed = !entering() && datasetResult.Active() && !datasetResult.IsEmpty();
    const QString state = listed ? datasetResult.FieldByName(QStringLiteral("BlProcStateNo")).AsString().trimmed().toUpper() : QString();
    confirm->setEnabled(state == u"MAK");
    cancel->setEnabled(state == u"REA");
    // The title strip's button offers the one step the listed receipt can take.
    TAction* offered = state == u"REA" ? cancel : confirm;
    // Setting a null default action leaves the button's text and enabled state as they were, so
    // both are set explicitly afterwards. In state REA the button reads as the cancel action; in
    // any state other than MAK or REA it shows the confirm text, disabled.
    m_confirmButton->setDefaultAction(state == u"MAK" || state == u"REA" ? offered : nullptr);
    m_confirmButton->setText(offered->text());
    m_confirmButton->setEnabled(offered->isEnabled() && offered->isVisible());
}

bool TTBC001_3Form::ConfirmReceipts() { return runOnChosen(true); }

bool TTBC001_3Form::CancelConfirmReceipts() { return runOnChosen(false); }

// Returns false without a message when there is nothing to work on or an entry is open. Past that
// point each refusal or failure is shown to the user before false comes back.
bool TTBC001_3Form::runOnChosen(bool confirm)
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty() || entering()) return false;
    TADOConnection& conn = DataModule()->DBConn;
    // The checks and the closing log entry use this listed receipt; the procedures run over the
    // chosen list further down.
    const QString current = datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    const QString tip = QStringLiteral("提示");
    // Returns false itself, so a check can show its reason and leave the method in one statement.
    const auto refuse = [this, &tip](const QString& text) {
        MessageBox(this, text, tip, MB_OK | MB_ICONINFORMATION);
        return false;
    };
    QString reason;
    if (confirm) {
        // The sales bill is found by the number in ShiftToBN and must be in state REA. A missing
        // sales bill refuses just like one in another state.
        auto sale = bills::openRows(conn, QStringLiteral("SELECT BlProcStateNo FROM TBC003 WHERE BlKindNo = 'TBC003_3' AND BlNo = :No"),
                                    {{QStringLiteral("No"), datasetResult.FieldByName(QStringLiteral("ShiftToBN")).Value()}});
        if (sale->IsEmpty() || sale->Fields(0).AsString().trimmed().toUpper() != u"REA")
            return refuse(QStringLiteral("关联销货单单据未生效，不能进行进货确认"));
        if (checks::CheckBillSettled(Kind, current, reason, &conn)) return refuse(QStringLiteral("不能进行进货确认\n\r") + reason);
    } else {
        const QString head = QStringLiteral("不能取消进货确认\n\r");
        // These checks answer true when the receipt is blocked, the reverse of the usual sense of
        // a check. They run in order and the first that blocks ends the method, so the user sees
        // one reason at a time.
        if (checks::CheckBillSettled(Kind, current, reason, &conn)) return refuse(head + reason);
        if (checks::CheckBillOutAccounted(Kind, current, reason, &conn)) return refuse(head + reason);
        if (checks::CheckBillReferenced(Kind, current, reason, &conn))
            return refuse(QStringLiteral("该单据已被其它单据引用，不能取消进货确认\n\r") + reason);
        if (checks::CheckMoneyVerified(Kind, current, reason, &conn))
            return refuse(QStringLiteral("该单据已核销或未核完，不能取消进货确认"));
    }
    const QStringList chosen = purchasing::ChosenBillNumbers(*this);
    // Affects just the wording of the log: a single ticked receipt already counts as a batch,
    // while none ticked gives the single wording.
    const bool batch = Marks().Ticked() > 0;
    const QString remark = confirm ? QStringLiteral("进货确认2314") : QStringLiteral("取消进货确认2315");
    QString error;
    {
        // The inner block ends the wait window before a result message opens; without it the
        // window would still be up behind the message.
        WaitBoxScope wait(confirm ? QStringLiteral("正在进行进货确认,请稍侯......") : QStringLiteral("正在进行取消进货确认,请稍侯......"));
        try {
            // Every chosen receipt in one transaction: one refused leaves them all as they were.
            TOperationScope scope(conn, TOperation::OfBill(Kind, confirm ? ConfirmHandle : CancelHandle, chosen));
            for (const QString& no : chosen) {
                bills::callProcedure(conn, confirm ? QStringLiteral("ConfirmRelatedReceipt;1") : QStringLiteral("CancelRelatedReceipt;1"),
                                     {{QStringLiteral("@BlNo"), no}});
                WriteOperationLog(Kind, no, QStringLiteral("修改单据过程状态"), remark);
            }
            // Reached only when no receipt threw. An exception jumps to the handler and leaves the
            // scope uncommitted.
            scope.commit();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
            // Success is judged below by an empty error text, so an exception without a message
            // needs one here or the failure would be reported as a success.
            if (error.isEmpty()) error = QStringLiteral("未知错误");
        }
    }
    const bool ok = error.isEmpty();
    const QString outcome = ok ? QStringLiteral("成功") : QStringLiteral("失败");
    // Confirming ticked receipts A1 and A2 logs 批处理A1,A2成功; confirming the listed one alone logs
    // 进货确认成功. The QString wrappers give both branches of each choice the same type.
    const QString operation = batch ? QString((confirm ? QStringLiteral("批处理") : QStringLiteral("批处理:")) + chosen.join(u',') + outcome)
                                    : QString((confirm ? QStringLiteral("进货确认") : QStringLiteral("取消确认")) + outcome);
    // Written after the scope has closed and for both outcomes, so a failed run leaves an entry
    // too.
    WriteOperationLog(Kind, current, operation, remark);
    if (ok)
        MessageBox(this, confirm ? QStringLiteral("进货确认成功！") : QStringLiteral("取消进货确认成功！"), tip, MB_OK | MB_ICONINFORMATION);
    else
        MessageBox(this, (confirm ? QStringLiteral("进货确认失败！") : QStringLiteral("取消进货确认失败！")) + u'\n' + error, tip,
                   MB_OK | MB_ICONERROR);
    QStringList quoted;
    // The reload takes a quoted list: A1 and A2 become 'A1','A2'. It also runs after a failure, so
    // the list shows what is stored, and the action states are then taken from the fresh rows.
    for (const QString& no : chosen) quoted << QStringLiteral("'%1'").arg(no);
    RefreshResultRows(quoted.join(u','), QStringLiteral("BlNo"));
    RefreshActionStates();
    return ok;
}

} // namespace orvia::modules::stock_receipts
