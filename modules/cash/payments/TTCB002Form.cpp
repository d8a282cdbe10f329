#include "modules/cash/payments/TTCB002Form.h"
#include "modules/cash/routines/FundBillActions.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/datamodules/AccountBalances.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "platform/ui/DBControls.h"
#include "modules/cash/payments/TTCB002Rule.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QLabel>

namespace orvia::modules::cash {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

const char* const MasterFields =
    "PayBN,BlKindNo,GathPayTypeNo,OtherGathPayClsNo,ComNo,AccountNo,DeptNo,EmpNo,RecManNo,AffirmManNo,AffirmDt,RecDt,SquareDt,CashBankMark,"
    "SquareTypeNo,BankSquareNo,SquareManTypeNo,SquareManNo,SquareManAccountNo,SquareManTempName,SquareSum,ExteriorMoneySum,MoneyKindNo,Memo,"
    "BlProcStateNo,BlActStateNo,MoneyGathPayTypeNo,ProjNo,ContractNo,OriginBlKindNo,OriginBlNo,DutyCenterNo,BudgetBlNo";

} // namespace

TBillFormDescriptor TTCB002Form::Describe(const QString& kind)
{
    TBillFormDescriptor d;
    d.BillKind = kind;
    d.BillNoField = field("PayBN");
    d.Master = {field("TCB002"), QStringLiteral("SELECT * FROM TCB002"), QString::fromLatin1(MasterFields), field("ID")};
    d.Result = {field("TCB002"), QStringLiteral("SELECT * FROM TCB002 WHERE BlKindNo = %1").arg(sql::quotedLiteral(kind)), {}, field("PayBN")};
    d.Lookups = {{field("ComNo"), field("TAF022")},           {field("AccountNo"), field("TAC009")},   {field("SquareManTypeNo"), field("TAS021")},
                 {field("SquareManNo"), field("VAF120")},     {field("DeptNo"), field("TAF066_1")},    {field("EmpNo"), field("TAF074")},
                 {field("MoneyGathPayTypeNo"), field("TCB016")}};
    d.MoneyFields = {field("SquareSum"), field("ExteriorMoneySum")};
    d.Rule = kind == u"TCB002_2" ? RuleOf<TTCB002Rule_1>() : RuleOf<TTCB002Rule>();
    return d;
}

TTCB002Form::TTCB002Form(QWidget* parent) : TTCB002Form(Describe(QStringLiteral("TCB002_1")), parent)
{
    setObjectName(QStringLiteral("TCB002Form"));
    setWindowTitle(QStringLiteral("现金付款单"));
}

TTCB002Form::TTCB002Form(const TBillFormDescriptor& descriptor, QWidget* parent) : TvqBaseCustomizeTableForm(descriptor, parent) { build(); }

TTCB002Form_1::TTCB002Form_1(QWidget* parent) : TTCB002Form(Describe(QStringLiteral("TCB002_2")), parent)
{
    setObjectName(QStringLiteral("TCB002Form_1"));
    setWindowTitle(QStringLiteral("银行付款单"));
}

void TTCB002Form::build()
{
    MasterEdit(field("PayBN"), QStringLiteral("单据编号:"))->setEnabled(false);
    MasterLookup(field("ComNo"), field("TAF022"), QStringLiteral("付款公司:"));
    MasterLookup(field("AccountNo"), field("TAC009"), QStringLiteral("付款账户:"));
    MasterLookup(field("SquareManTypeNo"), field("TAS021"), QStringLiteral("收款人类型:"));
    MasterLookup(field("SquareManNo"), field("VAF120"), QStringLiteral("收款单位:"));
    MasterEdit(field("SquareManTempName"), QStringLiteral("临时名称:"));
    MasterEdit(field("SquareManAccountNo"), QStringLiteral("收款账号:"));
    MasterEdit(field("GathPayTypeNo"), QStringLiteral("往来类型:"));
    MasterLookup(field("MoneyGathPayTypeNo"), field("TCB016"), QStringLiteral("收付类型:"));
    MasterEdit(field("ExteriorMoneySum"), QStringLiteral("付款金额:"));
    MasterEdit(field("MoneyKindNo"), QStringLiteral("币种:"))->setEnabled(false);
    MasterEdit(field("SquareSum"), QStringLiteral("本币金额:"));
    MasterEdit(field("SquareDt"), QStringLiteral("付款日期:"));
    MasterEdit(field("SquareTypeNo"), QStringLiteral("结算方式:"));
    MasterEdit(field("BankSquareNo"), QStringLiteral("结算编号:"));
    MasterLookup(field("DeptNo"), field("TAF066_1"), QStringLiteral("业务部门:"));
    MasterLookup(field("EmpNo"), field("TAF074"), QStringLiteral("业务人员:"));
    MasterEdit(field("Memo"), QStringLiteral("备注:"));
    MasterEdit(field("RecManNo"), QStringLiteral("制单人:"))->setEnabled(false);
    MasterEdit(field("RecDt"), QStringLiteral("制单日期:"))->setEnabled(false);

    Action(QStringLiteral("ActCheck"))->OnExecute = [this](TAction*) { startConfirm(); };
    Action(QStringLiteral("ActCancelCheck"))->OnExecute = [this](TAction*) { cancelConfirm(); };
}

TTCB002Rule* TTCB002Form::PaymentRule() const { return static_cast<TTCB002Rule*>(GetRule()); }

QString TTCB002Form::current(const char* name) const
{
    const TField* f = datasetMaster.Active() ? datasetMaster.FindField(field(name)) : nullptr;
    return f ? f->AsString().trimmed() : QString();
}

bool TTCB002Form::confirmed() const { return current("BlProcStateNo").compare(QLatin1String("END"), Qt::CaseInsensitive) == 0; }

void TTCB002Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    TADOConnection& conn = DataModule()->DBConn;
    const Variant today(GetServerDateTime(&conn).datePart());
    const auto set = [this](const char* name, const Variant& v) { datasetMaster.FieldByName(field(name)).SetValue(v); };
    set("CashBankMark", Variant(CashBankMark()));
    set("RecDt", today);
    set("SquareDt", today);
    set("RecManNo", DataModule()->LoginInfo.HandlerNo.isEmpty() ? Variant::null() : Variant(DataModule()->LoginInfo.HandlerNo));
    set("SquareManTypeNo", QStringLiteral("WLDW"));
    set("BlActStateNo", QStringLiteral("Active"));
    set("BlProcStateNo", QStringLiteral("REA"));
    set("PayBN", GetRule()->GetNewBillNo());
}

bool TTCB002Form::FormEditBefore()
{
    if (!TvqBaseCustomizeTableForm::FormEditBefore()) return false;
    if (!confirmed()) return true;
    MessageBox(this, QStringLiteral("该付款单已确认，不能修改！"), captionHint(), MB_OK | MB_ICONINFORMATION);
    return false;
}

bool TTCB002Form::FormDeleteBefore()
{
    if (!TvqBaseCustomizeTableForm::FormDeleteBefore()) return false;
    if (!confirmed()) return true;
    MessageBox(this, QStringLiteral("该付款单已确认，不能删除！"), captionHint(), MB_OK | MB_ICONINFORMATION);
    return false;
}

void TTCB002Form::RefreshActionStates()
{
    TvqBaseCustomizeTableForm::RefreshActionStates();
    const bool browsing = GetFormState() == FormStates::Browse && !m_confirm.Active() && datasetResult.Active() && !datasetResult.IsEmpty();
    if (TAction* a = Action(QStringLiteral("ActCheck"))) a->setEnabled(browsing && current("BlProcStateNo") == u"REA");
    if (TAction* a = Action(QStringLiteral("ActCancelCheck"))) a->setEnabled(browsing && confirmed());
}

void TTCB002Form::startConfirm()
{
    if (!m_confirm.LoadCurrent()) return;
    if (auto* dm = dynamic_cast<TDM*>(DataModule()); dm && !dm->HasAccountRight(current("AccountNo"), dm->LoginInfo.HandlerNo)) {
        MessageBox(this, GetPhrase(7069), GetPhrase(1009) + QStringLiteral("(7069)"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_confirm.Begin();
}

void TTCB002Form::finishConfirm()
{
    const QString account = current("AccountNo");
    m_confirm.Finish(PaymentModes::Confirm, QStringLiteral("付款账户不能为空！"), QStringLiteral("付款日期不能为空！"));
    // The server let the payment take an account that may go negative below nothing: the cashier is told, after the commit.
    if (ConfirmDone && GetAccountBalance(account, GetServerDateTime(&DataModule()->DBConn)) < Currency())
        MessageBox(this, GetPhrase(7061), GetPhrase(7008) + QStringLiteral("(7061)"), MB_OK | MB_ICONINFORMATION);
}

void TTCB002Form::cancelConfirm()
{
    if (!m_confirm.LoadCurrent()) return;
    if (!confirmed()) return;
    if (!CanCancelPayment()) return;
    m_confirm.Save(PaymentModes::CancelConfirm);
    m_confirm.ReloadCurrent();
    RefreshActionStates();
}

void TTCB002Form::DoPost()
{
    if (m_confirm.Active()) return finishConfirm();
    TvqBaseCustomizeTableForm::DoPost();
}

void TTCB002Form::DoCancel()
{
    if (m_confirm.Active()) return m_confirm.End();
    TvqBaseCustomizeTableForm::DoCancel();
}

bool TTCB002Form::LoadBillByNumber(const QString& billNo)
{
    Query(QStringLiteral(" PayBN = %1 ").arg(sql::quotedLiteral(billNo.trimmed())));
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    const auto quiet = datasetResult.AfterScroll.suspend();
    LoadCurrentBill();
    SetState(FormStates::Browse);
    SetFormState(FormStates::Browse);
    return true;
}

bool TTCB002Form::ConfirmBillByNumber(const QString& billNo, bool confirm)
{
    if (!LoadBillByNumber(billNo)) return false;
    RefreshActionStates();
    TAction* action = Action(confirm ? QStringLiteral("ActCheck") : QStringLiteral("ActCancelCheck"));
    if (!action->isEnabled() || !action->Execute()) return false;
    return ConfirmDone;
}

} // namespace orvia::modules::cash

namespace orvia::modules::cash {

void TTCB002Form::AppendForCompany(const QString& company)
{
    ShowContinueBox = false;
    DoAppend();
    if (GetFormState() != FormStates::Append) return;
    datasetMaster.FieldByName(QStringLiteral("ComNo")).SetValue(company);
}

void TTCB002Form::tellMissing(const char* text) { MessageBox(this, QString::fromUtf8(text), captionHint(), MB_OK | MB_ICONINFORMATION); }

void TTCB002Form::EditBillByNumber(const QString& billNo)
{
    if (!LoadBillByNumber(billNo)) return tellMissing("记录不存在，不能执行修改操作！");
    RefreshActionStates();
    Action(QStringLiteral("actEdit"))->Execute();
}

bool TTCB002Form::DeleteBillByNumber(const QString& billNo)
{
    if (!LoadBillByNumber(billNo)) {
        tellMissing("记录不存在，不能执行删除操作！");
        return false;
    }
    RefreshActionStates();
    DeleteDone = false;
    Action(QStringLiteral("actDelete"))->Execute();
    return DeleteDone;
}

void TTCB002Form::BrowseBillWithActions(const QString& billNo, const QString& actions)
{
    if (!LoadBillByNumber(billNo)) return tellMissing("记录不存在，不能浏览单据！");
    const auto named = [&actions](const char* name) { return actions.contains(u',' + QString::fromLatin1(name) + u','); };
    for (const auto& [name, on] : {std::pair{"actAppend", named("ActPay")}, {"actAppendButton", named("ActPay")}, {"actEdit", named("actEdit")},
                                   {"actDelete", named("actDelete")}, {"actPrinter", named("actPrinter")}, {"actPreview", named("actPrinter")},
                                   {"actPrintDesign", named("actPrintDesign")}})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setVisible(on);
    show();
}

void TTCB002Form::PrintBillByNumber(const QString& billNo, int mode)
{
    PrintFundBill(*this, LoadBillByNumber(billNo), mode, [this](const QString& message) { tellMissing(message.toUtf8().constData()); });
}

void TTCB002Form::AfterBillSaved()
{
    TvqBaseCustomizeTableForm::AfterBillSaved();
    if (OnJournalRefresh) OnJournalRefresh(this);
    // A form the journals made for one bill ends with its save.
    if (EndAfterSave) QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

} // namespace orvia::modules::cash
