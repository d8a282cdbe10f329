/*
 * Runs the payment form for several bill kinds, cash and bank among them: entry, query,
 * confirmation, splitting, merging, adjustment and voucher printing. The descriptor's BillKind
 * decides in build() which actions and rule a form gets. datasetResult is the list and
 * datasetMaster the payment being shown or entered, with OnChange links on the master keeping
 * company, account, currency, amounts and budget consistent. Posting and cancelling pass through
 * m_confirm first, because a confirmation in progress uses the same commands as ordinary entry.
 * The ...ByNumber methods let other code drive the form, loading the payment and then executing
 * its actions.
 */
#include "modules/cash/payments/TTCB002Form.h"

#include "platform/ui/ProgressWindow.h"

#include "modules/cash/applications/TTCB020ImportDialog.h"
#include "modules/cash/pickers/TTCC010_SelectForm.h"
#include "modules/cash/pickers/TPaymentBudgetDialog.h"
#include "framework/forms/BillOpening.h"
#include "framework/forms/queryinput/TOutsideBillActions.h"
#include "modules/cash/routines/FundBillActions.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/datamodules/AccountBalances.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "modules/cash/routines/FundRoutines.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "framework/forms/queryinput/TBillSavedEvent.h"
#include "platform/ui/DBControls.h"
#include "modules/cash/payments/TPaymentListFilter.h"
#include "modules/cash/payments/TPaymentMergeDialog.h"
#include "modules/cash/payments/TPaymentSplitDialog.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/print/TBillPrintTemplate.h"
#include "modules/cash/payments/TTCB002Rule.h"
#include "modules/cash/adjustments/FundBillAdjustments.h"
#include "modules/cash/apportion/ApportRows.h"
#include "modules/cash/apportion/TSumApportForm.h"
#include "modules/cash/dutycentre/TDutyCenterGJForm.h"
#include "modules/cash/stockgoods/TStockGoodsFund.h"
#include "framework/forms/TvqDialog.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QScopedValueRollback>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QHBoxLayout>
#include <QFormLayout>
#include <tuple>
#include <QToolBar>
#include <QToolButton>

namespace orvia::modules::cash {

namespace {

// Field, table and action names in this file are plain ASCII, so Latin-1 conversion is enough;
// captions in Chinese go through fromUtf8 or QStringLiteral instead.
QString field(const char* name) { return QString::fromLatin1(name); }

const char* const MasterFields =
    "PayBN,BlKindNo,GathPayTypeNo,OtherGathPayClsNo,ComNo,AccountNo,DeptNo,EmpNo,RecManNo,AffirmManNo,AffirmDt,RecDt,SquareDt,CashBankMark,"
    "SquareTypeNo,BankSquareNo,SquareManTypeNo,SquareManNo,SquareManAccountNo,SquareManTempName,SquareSum,ExteriorMoneySum,MoneyKindNo,Memo,"
    "BlProcStateNo,BlActStateNo,MoneyGathPayTypeNo,ProjNo,ContractNo,OriginBlKindNo,OriginBlNo,DutyCenterNo,BudgetBlNo,Rate,ShiftToMark";

} // namespace

// Both datasets read TCB002, but only the result query is limited to the bill kind. The kind goes
// in as a quoted literal because the descriptor holds finished SQL text, not parameters.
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
    // PaymentRule() casts the form's rule to TTCB002Rule without a check, so a rule named here
    // must be that class or derive from it.
    d.Rule = kind == u"TCB002_2" ? RuleOf<TTCB002Rule_1>() : RuleOf<TTCB002Rule>();
    return d;
}

TTCB002Form::TTCB002Form(QWidget* parent) : TTCB002Form(Describe(QStringLiteral("TCB002_1")), parent)
{
    setObjectName(QStringLiteral("TCB002Form"));
    setWindowTitle(QStringLiteral("现金付款单"));
}

// The other constructors delegate here, so build() runs before they set the object name and title.
// During it the object is still a TTCB002Form and overrides in a derived form are not reached;
// differences between kinds therefore come from Descriptor().
TTCB002Form::TTCB002Form(const TBillFormDescriptor& descriptor, QWidget* parent) : TvqBaseCustomizeTableForm(descriptor, parent) { build(); }

// m_outside owns a TOutsideBillActions, and destroying it needs the complete type, which this
// source file includes.
TTCB002Form::~TTCB002Form() = default;

TTCB002Form_1::TTCB002Form_1(QWidget* parent) : TTCB002Form(Describe(QStringLiteral("TCB002_2")), parent)
{
    setObjectName(QStringLiteral("TCB002Form_1"));
    setWindowTitle(QStringLiteral("银行付款单"));
}

// Lays out the entry panel, then the list, then the actions. SetFormState later finds the editors
// as direct children of the panel and tells them apart by how their object names end.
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
    MasterEdit(field("Rate"), QStringLiteral("汇率:"));
    MasterEdit(field("SquareSum"), QStringLiteral("本币金额:"));
    MasterEdit(field("SquareDt"), QStringLiteral("付款日期:"));
    MasterEdit(field("SquareTypeNo"), QStringLiteral("结算方式:"));
    MasterEdit(field("BankSquareNo"), QStringLiteral("结算编号:"));
    MasterLookup(field("DeptNo"), field("TAF066_1"), QStringLiteral("业务部门:"));
    MasterLookup(field("EmpNo"), field("TAF074"), QStringLiteral("业务人员:"));
    buildBudget();
    MasterEdit(field("Memo"), QStringLiteral("备注:"));
    MasterEdit(field("RecManNo"), QStringLiteral("制单人:"))->setEnabled(false);
    MasterEdit(field("RecDt"), QStringLiteral("制单日期:"))->setEnabled(false);

    // The internal bank's payments are bank payments too.
    m_filter = new TPaymentListFilter(*this, Descriptor().BillKind == u"TCB002_2" || Descriptor().BillKind == u"TCB002_4");
    // The list shows a merged payment as "(合)" and a split one as "(拆)" after its number.
    datasetResult.AfterOpen.add([](TDataSet& rows) {
        // This runs at each opening of the list. A result without the number or the mark column is
        // left with its plain display.
        TField* number = rows.FindField(field("PayBN"));
        if (!number || !rows.FindField(field("UniteSplitMark"))) return;
        // Cleared before adding, so that reopening the list does not stack handlers on the same
        // field.
        number->OnGetText.clear();
        number->OnGetText.add([](TField& f, QString& text, bool displayText) {
            text = f.AsString().trimmed();
            // The suffix belongs to the display. When the text is asked for other than for
            // display, the bare number is returned, so "(合)" or "(拆)" does not get into an edited
            // value.
            if (!displayText || !f.DataSet()) return;
            const QString mark = f.DataSet()->FieldByName(field("UniteSplitMark")).AsString().trimmed();
            if (mark == u"T") text += QStringLiteral("(合)");
            else if (mark == u"F") text += QStringLiteral("(拆)");
        });
    });

    if (Descriptor().BillKind == u"TCB002_2") {
        ActionList()->addAction(QStringLiteral("actsplit"), QStringLiteral("拆分"))->OnExecute = [this](TAction*) { SplitCurrent(); };
        ActionList()->addAction(QStringLiteral("actCancelsplit"), QStringLiteral("取消拆分"))->OnExecute = [this](TAction*) { CancelSplitCurrent(); };
        ActionList()->addAction(QStringLiteral("ActPayUnite"), QStringLiteral("付款合并"))->OnExecute = [this](TAction*) { MergePayments(); };
        ActionList()->addAction(QStringLiteral("ActCancelPayUnite"), QStringLiteral("取消合并"))->OnExecute = [this](TAction*) { CancelMerge(); };
        ActionList()->addAction(QStringLiteral("ActBillPrint"), QStringLiteral("票据打印"))->OnExecute = [this](TAction*) { PrintVoucher(); };
        ActionList()->addAction(QStringLiteral("ActBillPrintAdmiss"), QStringLiteral("增加票据打印许可"))->OnExecute = [this](TAction*) {
            GrantVoucherPermit();
        };
    }
    if (Descriptor().BillKind == u"TCB002_1" || Descriptor().BillKind == u"TCB002_2") {
        // The open payables of units, companies or employees, paid from the list's company.
        for (const auto& [name, caption, partyType] : {std::tuple{"ActFromCAUn", "付外部单位应付账款", "WLDW"}, {"ActFromComCA", "付公司应付账款", "GS"},
                                                       {"ActFromEmpCA", "付员工报销款", "YG"}}) {
            // The lambda outlives the loop, so it captures its own QString copy of the party type.
            const QString type = QString::fromLatin1(partyType);
            ActionList()->addAction(field(name), QString::fromUtf8(caption))->OnExecute = [this, type](TAction*) { AppendFromPayables(type); };
        }
        ActionList()->addAction(QStringLiteral("ActFromTCB020"), QStringLiteral("从付款申请转入"))->OnExecute = [this](TAction*) {
            AppendFromApplication();
        };
        m_outside = std::make_unique<TOutsideBillActions>(*this, Descriptor().BillKind, Descriptor().Result.TableName, field("PayBN"));
        // A payment of chosen payables is edited by choosing them again.
        if (TAction* edit = Action(QStringLiteral("actEdit"))) {
            // The inherited handler is kept by value and called first. If it does not bring the
            // form into Edit, for instance because FormEditBefore refused, the state test fails
            // and no picker opens.
            auto inherited = edit->OnExecute;
            edit->OnExecute = [this, inherited](TAction* a) {
                if (inherited) inherited(a);
                if (GetFormState() == FormStates::Edit && current("ShiftToMark") == u"1") RepickPayables();
            };
        }
    }
    // These two replace the handlers of actions that already exist at this point; startConfirm and
    // cancelConfirm load the list's current payment themselves.
    Action(QStringLiteral("ActCheck"))->OnExecute = [this](TAction*) { startConfirm(); };
    Action(QStringLiteral("ActCancelCheck"))->OnExecute = [this](TAction*) { cancelConfirm(); };
    // Has to follow the action setup above: its menu looks up the merge and split actions by name
    // and leaves out those it does not find.
    buildAdjustments();
}

// ---- the budget a payment of other payables is charged to

void TTCB002Form::buildBudget()
{
    // Read-only, because a budget is set through ChooseBudget, which checks the conditions and
    // writes the project along with it.
    MasterEdit(field("BudgetBlNo"), QStringLiteral("预算单号:"))->setReadOnly(true);
    auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout());
    // Without a form layout the button and the info line are not made, which is why
    // RefreshBudgetInfo tests m_budgetInfo.
    if (!rows) return;
    auto* choose = new QPushButton(QStringLiteral("选择预算..."), panSingleTable());
    choose->setObjectName(QStringLiteral("btnBudgetBlNo"));
    connect(choose, &QPushButton::clicked, this, [this] { ChooseBudget(); });
    rows->addRow(QString(), choose);
    // The budget's name and what it has spent, a link that opens it.
    auto* info = new QWidget(panSingleTable());
    info->setObjectName(QStringLiteral("VQ_2_PanelInfo"));
    auto* line = new QHBoxLayout(info);
    line->setContentsMargins(15, 6, 0, 0);
    m_budgetInfo = new QLabel(info);
    m_budgetInfo->setObjectName(QStringLiteral("LbBlInfo"));
    m_budgetInfo->setCursor(Qt::PointingHandCursor);
    line->addWidget(m_budgetInfo);
    connect(m_budgetInfo, &QLabel::linkActivated, this, [this] {
        const QString no = current("BudgetBlNo");
        // OpenBill needs the bill kind as well as the number, so the kind is looked up first; a
        // budget number not found in VCA002 opens nothing.
        auto kind = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT BlKindNo FROM VCA002 WHERE BlNo = :No"), {{QStringLiteral("No"), Variant(no)}});
        if (!kind->IsEmpty()) OpenBill(kind->FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed(), no, field("BlNo"));
    });
    info->hide();
    rows->addRow(info);
}

// Lets the operator charge the payment to a budget. It works during entry, for GathPayTypeNo 3,
// without linked entries and with a department filled in; the first condition that fails is the
// one reported.
void TTCB002Form::ChooseBudget()
{
    const auto refuse = [this](const QString& text) {
        MessageBox(this, text, GetPhrase(2008), MB_OK | MB_ICONINFORMATION);
    };
    if (!entering()) return;
    if (current("GathPayTypeNo") != u"3") return refuse(QStringLiteral("往来类型为“其它应收应付”时，才能选择预算单！"));
    if (!PaymentRule()->LinkedEntries().isEmpty()) return refuse(QStringLiteral("转入的单据预算单号不能修改！"));
    if (current("DeptNo").isEmpty()) return refuse(QStringLiteral("请录入部门"));
    // A payment being edited does not stand against its own budget.
    Currency own;
    // For a stored payment of 500, own is 500 and goes to the dialog with the department and
    // current budget; for a new payment it stays zero. The stored amount is read, not the one on
    // screen, since the operator may have changed that already.
    if (GetFormState() == FormStates::Edit) {
        auto stored = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT SquareSum FROM TCB002 WHERE PayBN = :No"),
                                      {{QStringLiteral("No"), Variant(current("PayBN"))}});
        if (!stored->IsEmpty()) own = stored->Fields(0).AsCurrency();
    }
    TPaymentBudgetDialog dialog(DataModule()->DBConn, this);
    dialog.OpenBudgets(current("DeptNo"), current("BudgetBlNo"), own);
    // When runBudgetDialog is set it takes the place of ShowModal, and its result is judged the
    // same way. The other run... members in this form work on this pattern. An OK without a chosen
    // budget changes nothing.
    if ((runBudgetDialog ? runBudgetDialog(dialog) : dialog.ShowModal()) != mrOk || dialog.ChosenBudget().isEmpty()) return;
    datasetMaster.FieldByName(field("BudgetBlNo")).SetValue(Variant(dialog.ChosenBudget()));
    const QString project = dialog.ChosenProject();
    // The project follows the budget even when it has none: an empty one is stored as null, so the
    // project of an earlier choice does not linger.
    datasetMaster.FieldByName(field("ProjNo")).SetValue(project.isEmpty() ? Variant::null() : Variant(project));
    RefreshBudgetInfo();
}

// Rebuilds the info line from BudgetBlNo. It runs when the master opens, when the field changes
// and after a save, so the text follows both the choice and the amounts spent.
void TTCB002Form::RefreshBudgetInfo()
{
    if (!m_budgetInfo) return;
    m_budgetText = BudgetInfoText(DataModule()->DBConn, current("BudgetBlNo"));
    // The label renders rich text, so the budget's text is escaped to keep characters such as < or
    // & from being read as markup, and white-space:pre preserves its spacing.
    m_budgetInfo->setText(m_budgetText.isEmpty() ? QString()
                                                 : QStringLiteral("<a href=\"budget\" style=\"white-space:pre\">%1</a>").arg(m_budgetText.toHtmlEscaped()));
    m_budgetInfo->parentWidget()->setVisible(!m_budgetText.isEmpty());
}

// Tests isHidden() rather than isVisible(), because a child of a form not yet shown is not visible
// even though its line has been switched on.
QString TTCB002Form::BudgetInfo() const
{
    return m_budgetInfo && !m_budgetInfo->parentWidget()->isHidden() ? m_budgetText : QString();
}

// ---- "其它": adjustments of saved payments

void TTCB002Form::buildAdjustments()
{
    const auto action = [this](const char* name, const char* caption) { return ActionList()->addAction(field(name), QString::fromUtf8(caption)); };
    ActCheckMoneyPayTypeNo = action("ActCheckMoneyPayTypeNo", "调整收付类型");
    // It waits for its handle from the object's operations.
    ActCheckMoneyPayTypeNo->setTag(0);
    ActProjectEnd = action("ActProjectEnd", "项目归集");
    ActDeptEmpEnd = action("ActDeptEmpEnd", "部门员工归集");
    ActDutyCenterGJ = action("ActDutyCenterGJ", "责任中心归集");
    ActSetApportSum = action("ActSetApportSum", "设置分摊");
    ActCancelSetApportSum = action("ActCancelSetApportSum", "取消分摊");
    ActViewApportSum = action("ActViewApportSum", "查看分摊");
    ActCheckMoneyPayTypeNo->OnExecute = [this](TAction*) {
        // Checked before asking, so the dialog does not open when there is nothing to change.
        // adjust() collects the payment numbers afresh afterwards.
        if (AdjustedPayments().isEmpty()) return;
        const QStringList type = AskAdjustedCodes(this, QStringLiteral("调整收付类型"),
                                                  {{field("MoneyGathPayType"), field("TCB016"), QStringLiteral("收付类型:"), QStringLiteral("请填选资金收付类型！")}},
                                                  {current("MoneyGathPayTypeNo")}, captionHint(), runAdjustDialog);
        // The assignment text names its values by position: :V0 is the first entry of the list,
        // :V1 the second. The last argument tells adjust() whether the owner changes, here false.
        if (!type.isEmpty()) adjust(QStringLiteral("MoneyGathPayTypeNo = :V0"), {Variant(type[0])}, false);
    };
    ActProjectEnd->OnExecute = [this](TAction*) {
        if (AdjustedPayments().isEmpty()) return;
        const QStringList project = AskAdjustedCodes(this, QStringLiteral("调整项目号"),
                                                     {{field("ProjNoEdit"), field("TAF081"), QStringLiteral("项目:"), QStringLiteral("请填选项目号！")}},
                                                     {current("ProjNo")}, captionHint(), runAdjustDialog);
        if (!project.isEmpty()) adjust(QStringLiteral("ProjNo = :V0"), {Variant(project[0])}, false);
    };
    ActDeptEmpEnd->OnExecute = [this](TAction*) {
        const QStringList payments = AdjustedPayments();
        if (payments.isEmpty()) return;
        QStringList ticked;
        // With nothing ticked or one row ticked the shares are shown for the first payment; from
        // two ticked rows on, the department and employee are asked for and written to the
        // payments together.
        if (RowSelect()) RowSelect()->GetSelectedList(ticked);
        // One payment shows its shares; several take one owner together.
        if (ticked.size() < 2) {
            showApport(payments.first(), ApportModes::View);
            return;
        }
        const QStringList owner = AskAdjustedCodes(this, QStringLiteral("调整部门员工"),
                                                   {{field("DeptNo"), field("TAF066_1"), QStringLiteral("业务部门:"), QStringLiteral("请填选业务部门！")},
                                                    {field("EmpNo"), field("TAF074"), QStringLiteral("业务员工:"), QStringLiteral("请填选业务员工！")}},
                                                   {current("DeptNo"), current("EmpNo")}, captionHint(), runAdjustDialog);
        if (!owner.isEmpty()) adjust(QStringLiteral("DeptNo = :V0, EmpNo = :V1"), {Variant(owner[0]), Variant(owner[1])}, true);
    };
    ActDutyCenterGJ->OnExecute = [this](TAction*) {
        const QStringList payments = AdjustedPayments();
        // Locate moves the list to the first chosen payment, so that the company read below comes
        // from that row and not from wherever the cursor stood.
        if (payments.isEmpty() || !datasetResult.Locate(field("PayBN"), Variant(payments.first()))) return;
        // The bar's company, or with all of them the first payment's: a centre serves given companies.
        QString company = m_filter && m_filter->BarCompany() ? m_filter->BarCompany()->Value().trimmed() : QString();
        // The bar gives "-1" or an empty value when it does not name one company, and neither may
        // be passed on as a company number.
        if (company.isEmpty() || company == u"-1") company = datasetResult.FieldByName(field("ComNo")).AsString().trimmed();
        // The ticks are removed only when the gathering reports success; otherwise the selection
        // stays for another try.
        if (ShowDutyCenterGathering(*DataModule(), this, DutyCenterModes::Payments, datasetResult, payments, field("PayBN"), company, field("ComNo"),
                                    field("BlKindNo"), runDutyCenterDialog, TOperation::OfBill(Descriptor().BillKind, AdjustHandle, {}, field("PayBN")))
            && RowSelect())
            RowSelect()->UnselectAll();
    };
    ActSetApportSum->OnExecute = [this](TAction*) {
        // The three apportion actions work on the list's current row and ignore ticked rows.
        if (!datasetResult.IsEmpty()) showApport(datasetResult.FieldByName(field("PayBN")).AsString(), ApportModes::Set);
    };
    ActViewApportSum->OnExecute = [this](TAction*) {
        if (!datasetResult.IsEmpty()) showApport(datasetResult.FieldByName(field("PayBN")).AsString(), ApportModes::View);
    };
    ActCancelSetApportSum->OnExecute = [this](TAction*) {
        if (!datasetResult.IsEmpty()) DeleteApportRows(DataModule()->DBConn, Descriptor().BillKind, datasetResult.FieldByName(field("PayBN")).AsString().trimmed());
    };
    ActStockGoodsSet = action("actStockGoodsSet", "存贷设置");
    // Stays hidden until SetFormState has asked whether the function is switched on.
    ActStockGoodsSet->setVisible(false);
    ActStockGoodsSet->OnExecute = [this](TAction*) {
        TTCB002Rule* rule = PaymentRule();
        if (!rule || !entering()) return;
        // The dialog works on a copy, and the rule receives it only on success, so a cancelled
        // dialog leaves the earlier setting unchanged.
        TStockGoodsFund fund = rule->StockGoodsFund;
        if (AskStockGoodsFund(*DataModule(), this, Descriptor().BillKind, current("PayBN"), fund,
                              GetServerDateTime(&DataModule()->DBConn).toQDateTime(Qt::UTC).date(), runStockGoodsDialog))
            rule->StockGoodsFund = fund;
    };
    AddStockGoodsButton(panSingleTable(), ActStockGoodsSet);
    auto* other = new QToolButton(this);
    other->setObjectName(QStringLiteral("ToolQther"));
    other->setText(QStringLiteral("其它"));
    other->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(other);
    menu->setObjectName(QStringLiteral("PopupMenuOther"));
    menu->addAction(ActCheckMoneyPayTypeNo);
    QMenu* gather = menu->addMenu(QStringLiteral("归集"));
    for (TAction* a : {ActProjectEnd, ActDeptEmpEnd, ActDutyCenterGJ}) gather->addAction(a);
    // For kinds where build() did not create these actions, Action() yields null and the entry is
    // left out.
    for (const char* name : {"ActPayUnite", "ActCancelPayUnite", "actsplit"})
        if (TAction* a = Action(field(name))) menu->addAction(a);
    QMenu* apportion = menu->addMenu(QStringLiteral("分摊调整"));
    for (TAction* a : {ActSetApportSum, ActCancelSetApportSum, ActViewApportSum}) apportion->addAction(a);
    other->setMenu(menu);
    if (ToolBar()) ToolBar()->addWidget(other);
}

// The three gathering actions take their visibility from ActCheckMoneyPayTypeNo. The base call
// comes first, so that the visibility copied is the one it leaves behind.
void TTCB002Form::AfterApplyRights()
{
    TvqBaseCustomizeTableForm::AfterApplyRights();
    const bool shown = ActCheckMoneyPayTypeNo->isVisible();
    for (TAction* a : {ActProjectEnd, ActDeptEmpEnd, ActDutyCenterGJ}) a->setVisible(shown);
}

QStringList TTCB002Form::AdjustedPayments() const
{
    // ChosenBillNumbers takes a non-const dataset, so this const method casts the constness away.
    return ChosenBillNumbers(const_cast<TADODataSet&>(datasetResult), RowSelect(), GetKeyFieldName(), field("PayBN"));
}

// Opens the shares of one payment. The list is moved to that payment first, because amount,
// employee and department are read from its row; if the number is blank or not in the list,
// nothing opens. A null amount is passed as zero.
void TTCB002Form::showApport(const QString& paymentNo, int mode)
{
    const QString no = paymentNo.trimmed();
    if (no.isEmpty() || !datasetResult.Locate(field("PayBN"), Variant(no))) return;
    const auto of = [this](const char* name) { return datasetResult.FieldByName(field(name)).AsString().trimmed(); };
    const TField& amount = datasetResult.FieldByName(field("SquareSum"));
    ShowSumApport(*DataModule(), this, Descriptor().BillKind, no, mode, amount.IsNull() ? Currency() : amount.AsCurrency(), of("EmpNo"), of("DeptNo"),
                  runApportWindow);
    // Reloaded after either mode, since the window may have changed what the payment shows.
    m_confirm.ReloadCurrent();
}

// Writes one assignment to the chosen payments, with values matched to the :V placeholders. On
// failure the message is shown and the reload is skipped.
void TTCB002Form::adjust(const QString& assignments, const std::vector<Variant>& values, bool owner)
{
    // The payments and their entries and shares change together or not at all.
    try {
        // AdjustHandle names the operation the change runs under, and the owner flag is passed for
        // both of the last two switches.
        AdjustFundBills(DataModule()->DBConn, {field("TCB002"), field("PayBN"), Descriptor().BillKind, AdjustHandle, PaymentModes::Adjust},
                        AdjustedPayments(), assignments, values, owner, owner);
    } catch (const std::exception& e) {
        MessageBox(this, FailedOperationText(e), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_confirm.ReloadCurrent();
}

// An unchecked cast, valid because Describe() chooses the rule class. It can be null when there is
// no rule yet, which some callers test.
TTCB002Rule* TTCB002Form::PaymentRule() const { return static_cast<TTCB002Rule*>(GetRule()); }

// Returns the trimmed text of a master field. A closed dataset and a missing field both come back
// as an empty string, so callers cannot tell these from an empty value.
QString TTCB002Form::current(const char* name) const
{
    const TField* f = datasetMaster.Active() ? datasetMaster.FindField(field(name)) : nullptr;
    return f ? f->AsString().trimmed() : QString();
}

bool TTCB002Form::confirmed() const { return current("BlProcStateNo").compare(QLatin1String("END"), Qt::CaseInsensitive) == 0; }

// Links the master's fields to the methods that keep the payment consistent. Other datasets get
// the base treatment alone.
void TTCB002Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster) return;
    // The links of the previous opening are dropped first; otherwise a change after reopening
    // would run its handler more than once.
    m_links.clear();
    // While a payment is entered: another company's accounts are not its own; the account names the currency;
    // the base amount is the amount paid at the rate.
    const std::pair<const char*, void (TTCB002Form::*)()> follow[] = {{"ComNo", &TTCB002Form::companyChanged},
                                                                      {"AccountNo", &TTCB002Form::accountChosen},
                                                                      {"ExteriorMoneySum", &TTCB002Form::amountChanged},
                                                                      {"Rate", &TTCB002Form::amountChanged}};
    if (TField* f = datasetMaster.FindField(field("BudgetBlNo"))) m_links.push_back(f->OnChange.connect([this](TField&) { RefreshBudgetInfo(); }));
    // Paying a supplier's or a customer's account is not spending a budget.
    if (TField* f = datasetMaster.FindField(field("GathPayTypeNo")))
        m_links.push_back(f->OnChange.connect([this](TField& type) {
            const QString kind = type.AsString().trimmed();
            // Kinds 1 and 2 drop the budget, and other values leave it. Without the entering()
            // test, loading a stored payment could alter it.
            if (!entering() || (kind != u"1" && kind != u"2")) return;
            if (TField* budget = datasetMaster.FindField(field("BudgetBlNo")); budget && !budget->IsNull()) budget->SetValue(Variant::null());
        }));
    RefreshBudgetInfo();
    for (const auto& [name, method] : follow) {
        // A structured binding cannot portably be captured by a lambda before C++20.
        const auto handler = method; // a copy the lambda can hold
        if (TField* f = datasetMaster.FindField(field(name))) m_links.push_back(f->OnChange.connect([this, handler](TField&) { (this->*handler)(); }));
    }
}

// Tells a payment being typed from one merely loaded or being confirmed. The OnChange handlers
// depend on it, because fields also change when the form fills them for other reasons. The dataset
// itself must also have left browse state.
bool TTCB002Form::entering() const
{
    return !m_confirm.Active() && (GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit) && datasetMaster.State() != dsBrowse;
}

// Emptying the account is itself a change of AccountNo, so accountChosen follows and sets the
// currency back to the base one. Code that fills in both fields must therefore set the company
// before the account.
void TTCB002Form::companyChanged()
{
    if (!entering() || current("AccountNo").isEmpty()) return;
    datasetMaster.FieldByName(field("AccountNo")).SetValue(Variant::null());
}

// The currency comes from the account, or from the BWB setting when there is no account or it
// names no currency. For the base currency the rate becomes 1; for another currency the old rate
// is left for the operator to correct.
void TTCB002Form::accountChosen()
{
    if (!entering()) return;
    const QString base = GetSysCfgText(QStringLiteral("BWB"), &DataModule()->DBConn).trimmed();
    QString kind = current("AccountNo").isEmpty() ? QString() : GetAccountCurrency(DataModule()->DBConn, current("AccountNo"));
    if (kind.isEmpty()) kind = base;
    datasetMaster.FieldByName(field("MoneyKindNo")).SetValue(kind.isEmpty() ? Variant::null() : Variant(kind));
    if (kind.compare(base, Qt::CaseInsensitive) == 0) datasetMaster.FieldByName(field("Rate")).SetAsCurrency(Currency::fromInt(1));
}

// Computes the base amount: 100.00 at a rate of 7.1234 gives 712.34, rounded to two decimals. A
// missing or zero rate counts as 1, and an empty paid amount empties the base amount instead of
// making it zero.
void TTCB002Form::amountChanged()
{
    if (!entering() || m_settingAmounts) return;
    const TField& paid = datasetMaster.FieldByName(field("ExteriorMoneySum"));
    const TField& rate = datasetMaster.FieldByName(field("Rate"));
    // Blocks a second entry while SquareSum is being written; the rollback object restores the
    // flag even when SetValue throws.
    const QScopedValueRollback<bool> quiet(m_settingAmounts, true);
    TField& base = datasetMaster.FieldByName(field("SquareSum"));
    if (paid.IsNull()) base.SetValue(Variant::null());
    else base.SetAsCurrency((paid.AsCurrency() * (rate.IsNull() || rate.AsCurrency() == Currency() ? Currency::fromInt(1) : rate.AsCurrency())).rounded(2));
}

// Fills in the defaults after the base has prepared the record. The rate starts at 1 and the state
// at STA.
void TTCB002Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    TADOConnection& conn = DataModule()->DBConn;
    // The date comes from the server, so that a wrong workstation clock does not date payments;
    // the time of day is cut off.
    const Variant today(GetServerDateTime(&conn).datePart());
    const auto set = [this](const char* name, const Variant& v) { datasetMaster.FieldByName(field(name)).SetValue(v); };
    set("CashBankMark", Variant(CashBankMark()));
    set("RecDt", today);
    set("SquareDt", today);
    set("RecManNo", DataModule()->LoginInfo.HandlerNo.isEmpty() ? Variant::null() : Variant(DataModule()->LoginInfo.HandlerNo));
    set("SquareManTypeNo", QStringLiteral("WLDW"));
    set("Rate", Variant(Currency::fromInt(1)));
    set("BlActStateNo", QStringLiteral("Active"));
    set("BlProcStateNo", QStringLiteral("STA"));
    set("PayBN", GetRule()->GetNewBillNo());
}

// Adds two refusals to the base check: a payment of chosen payables whose picker action is hidden,
// and a confirmed payment. The first is skipped for confirmed payments, so these get the message
// that names the real reason.
bool TTCB002Form::FormEditBefore()
{
    if (!TvqBaseCustomizeTableForm::FormEditBefore()) return false;
    // A payment of chosen payables is edited through the choice its payee kind offers, when the operator has it.
    if (current("ShiftToMark") == u"1" && !confirmed()) {
        const QString type = current("SquareManTypeNo");
        // GS and YG have their own pickers, and other payee kinds fall to the one for outside
        // units. If the form has no such action, the pointer is null and editing is not held up
        // here.
        TAction* choice = Action(type == u"GS" ? QStringLiteral("ActFromComCA") : type == u"YG" ? QStringLiteral("ActFromEmpCA") : QStringLiteral("ActFromCAUn"));
        if (choice && !choice->isVisible()) {
            MessageBox(this, GetPhrase(7083), GetPhrase(7008) + QStringLiteral("(7083)"), MB_OK | MB_ICONINFORMATION);
            return false;
        }
    }
    if (!confirmed()) return true;
    MessageBox(this, QStringLiteral("该付款单已确认，不能修改！"), captionHint(), MB_OK | MB_ICONINFORMATION);
    return false;
}

// The outside driver is asked last, so that it does not act on a deletion that the base or the
// confirmed state would refuse.
bool TTCB002Form::FormDeleteBefore()
{
    if (!TvqBaseCustomizeTableForm::FormDeleteBefore()) return false;
    if (confirmed()) {
        MessageBox(this, QStringLiteral("该付款单已确认，不能删除！"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // A payment that came from outside software goes with its mapping, through the outside driver.
    return !m_outside || m_outside->BeforeDelete();
}

// Sets which actions can be used from the list's current row and the loaded payment. Callers that
// have just loaded a payment must run this before testing isEnabled().
void TTCB002Form::RefreshActionStates()
{
    TvqBaseCustomizeTableForm::RefreshActionStates();
    if (m_outside) m_outside->Refresh();
    // The fields below are read only when this holds, since a closed or empty list has no row to
    // read from. A running confirmation counts as not browsing.
    const bool browsing = GetFormState() == FormStates::Browse && !m_confirm.Active() && datasetResult.Active() && !datasetResult.IsEmpty();
    if (TAction* a = Action(QStringLiteral("ActCheck"))) a->setEnabled(browsing && current("BlProcStateNo") == u"REA");
    if (TAction* a = Action(QStringLiteral("ActCancelCheck"))) a->setEnabled(browsing && confirmed());
    // A split payment (or a piece of one) can be split again or the split taken back; a merged one neither.
    const QString mark = browsing ? datasetResult.FieldByName(field("UniteSplitMark")).AsString().trimmed() : QString();
    const QString state = browsing ? datasetResult.FieldByName(field("BlProcStateNo")).AsString().trimmed().toUpper() : QString();
    // An unsplit payment needs state REA, while one marked F passes in whatever state; a merged
    // one, marked T, is refused first.
    if (TAction* a = Action(QStringLiteral("actsplit"))) a->setEnabled(browsing && mark != u"T" && (mark == u"F" || state == u"REA"));
    if (TAction* a = Action(QStringLiteral("actCancelsplit"))) a->setEnabled(browsing && mark == u"F");
    // Mark T appears on rows with and without a UniteSplitBlNo. Only a row without one is treated
    // as the merged payment itself, from which the merge can be cancelled.
    const bool mergedBill = mark == u"T" && browsing && datasetResult.FieldByName(field("UniteSplitBlNo")).AsString().trimmed().isEmpty();
    if (TAction* a = Action(QStringLiteral("ActPayUnite"))) a->setEnabled(GetFormState() == FormStates::Browse || GetFormState() == FormStates::NoBill);
    if (TAction* a = Action(QStringLiteral("ActCancelPayUnite"))) a->setEnabled(mergedBill);
}

// Starts a confirmation: loads the payment, checks the operator's right to its account, then opens
// the entry. From Begin() on, DoPost leads to finishConfirm and DoCancel to m_confirm.End().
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
    // Taken before Finish, because the master may show something else once the confirmation has
    // been saved.
    const QString account = current("AccountNo");
    m_confirm.Finish(PaymentModes::Confirm, QStringLiteral("付款账户不能为空！"), QStringLiteral("付款日期不能为空！"));
    // The server let the payment take an account that may go negative below nothing: the cashier is told, after the commit.
    if (ConfirmDone && GetAccountBalance(account, GetServerDateTime(&DataModule()->DBConn)) < Currency())
        MessageBox(this, GetPhrase(7061), GetPhrase(7008) + QStringLiteral("(7061)"), MB_OK | MB_ICONINFORMATION);
}

// Takes back a confirmation when the payment loads, is confirmed and CanCancelPayment agrees. It
// saves without an entry step, then reloads so that the actions are set from the new state.
void TTCB002Form::cancelConfirm()
{
    if (!m_confirm.LoadCurrent()) return;
    if (!confirmed()) return;
    if (!CanCancelPayment()) return;
    m_confirm.Save(PaymentModes::CancelConfirm);
    m_confirm.ReloadCurrent();
    RefreshActionStates();
}

// One command with three meanings: finishing a confirmation, saving a payment, or running the
// query panel. The confirmation is tested first because it does not depend on the form state.
void TTCB002Form::DoPost()
{
    if (m_confirm.Active()) return finishConfirm();
    if (GetFormState() != FormStates::QueryInput) return TvqBaseCustomizeTableForm::DoPost();
    // The bar takes the query's values; a payment found by its number shows its company, account and state there.
    const bool byNumber = m_filter->NumberTyped();
    // NumberTyped is read before the panel's values move to the bar and the query runs, as both
    // may change what the panel holds.
    m_filter->PanelToBar();
    TvqBaseCustomizeTableForm::DoPost();
    // If the form is still in QueryInput, the query did not go through and there is no found
    // payment to follow.
    if (byNumber && GetFormState() != FormStates::QueryInput) m_filter->FollowFound();
    ShowRecordCount();
}

// The filter is told whether approval applies before it is shown, so that it appears with the
// right contents.
void TTCB002Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    m_filter->SetApprovalShown(!AuditHandleList().isEmpty() || ExamineFlowStarted());
    m_filter->Show();
}

// Follows the base's state change with the form's own: the filter bar, the stock-goods action, the
// pending setting and the locks of a merged payment.
void TTCB002Form::SetFormState(uint8_t state)
{
    // Worked out before m_panelOpen is updated. Setting QueryInput again while the panel is open
    // must not overwrite what has been typed there with the bar's values.
    const bool opening = state == FormStates::QueryInput && !m_panelOpen;
    m_panelOpen = state == FormStates::QueryInput;
    TvqBaseCustomizeTableForm::SetFormState(state);
    // The query panel opens on the bar's values; the bar waits while a payment is entered.
    if (opening) m_filter->BarToPanel();
    if (QFrame* bar = m_filter->Bar()) bar->setEnabled(state != FormStates::Append && state != FormStates::Edit);
    const bool typing = state == FormStates::Append || state == FormStates::Edit;
    if (ActStockGoodsSet) {
        ActStockGoodsSet->setVisible(DataModule() && IsStockGoodsFundOn(DataModule()->DBConn));
        ActStockGoodsSet->setEnabled(typing);
    }
    // A setting asked for belongs to the payment being entered.
    if (typing && PaymentRule()) PaymentRule()->StockGoodsFund = {};
    // A merged payment is what its sources make it: only its department and employee change.
    const bool merged = state == FormStates::Edit && current("UniteSplitMark") == u"T" && current("UniteSplitBlNo").isEmpty();
    // Labels are skipped so the captions keep their look. Editors are recognised by the end of
    // their object name, so DeptNo and EmpNo stay open.
    for (QWidget* w : panSingleTable()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<QLabel*>(w)) continue;
        if (merged && !w->objectName().endsWith(u"DeptNo") && !w->objectName().endsWith(u"EmpNo") && w->isEnabled()) {
            w->setEnabled(false);
            // Marks what was disabled here. Editors that were disabled already, such as number and
            // currency, get no mark and so are not enabled by mistake when the lock is lifted.
            w->setProperty("mergeLocked", true);
        } else if (!merged && w->property("mergeLocked").toBool()) {
            w->setEnabled(true);
            w->setProperty("mergeLocked", QVariant());
        }
    }
}

TSqlCondition TTCB002Form::GetQueryCondition() const { return m_filter->PanelCondition(); }

// The phrase carries a %d placeholder, which is replaced as text. Without a label or an open list
// there is nothing to show.
void TTCB002Form::ShowRecordCount()
{
    if (!LabCount() || !datasetResult.Active()) return;
    QString text = GetPhrase(2037);
    LabCount()->setText(text.replace(QStringLiteral("%d"), QString::number(datasetResult.RecordCount())));
}

// During a confirmation, cancelling ends just that; the form's own cancel would treat it as
// ordinary entry.
void TTCB002Form::DoCancel()
{
    if (m_confirm.Active()) return m_confirm.End();
    TvqBaseCustomizeTableForm::DoCancel();
}

// Finds one payment through the list query and brings the form to Browse on it. It returns false
// when the list is closed or empty afterwards. The action states are not refreshed here, so
// callers do that before executing an action.
bool TTCB002Form::LoadBillByNumber(const QString& billNo)
{
    Query(QStringLiteral(" PayBN = %1 ").arg(sql::quotedLiteral(billNo.trimmed())));
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return false;
    // AfterScroll is held back while the payment is loaded and the state set, so that its handlers
    // do not act halfway through.
    const auto quiet = datasetResult.AfterScroll.suspend();
    LoadCurrentBill();
    SetState(FormStates::Browse);
    SetFormState(FormStates::Browse);
    return true;
}

// Works through the same actions as the operator. Their enabled state is the precondition:
// confirming needs state REA, cancelling a confirmed payment.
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

// Opens a new payment for a given company. DoAppend can end without reaching Append, and callers
// should test the state as this method does before filling in more fields.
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
    // Reset first, because the action's return value is not used and a true left from an earlier
    // deletion would be reported as this one's result.
    DeleteDone = false;
    Action(QStringLiteral("actDelete"))->Execute();
    return DeleteDone;
}

// Shows a payment with only the named ones among the listed actions. The list must have commas at
// both ends: ",ActPay,actEdit," shows both append actions and edit, and hides delete, print,
// preview and design.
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
    // The outcome of loading is passed on instead of being tested here, so PrintFundBill reports a
    // missing payment through the callback.
    PrintFundBill(*this, LoadBillByNumber(billNo), mode, [this](const QString& message) { tellMissing(message.toUtf8().constData()); });
}

// Tells those interested after a save: the budget line, the Listener, then the journal callback,
// and closes the form last.
void TTCB002Form::AfterBillSaved()
{
    TvqBaseCustomizeTableForm::AfterBillSaved();
    // What the budget spent now counts this payment.
    RefreshBudgetInfo();
    if (Listener) {
        TBillSavedEvent saved(this);
        // sendEvent delivers before it returns, which is what allows the event to live on the
        // stack; a posted event would have to be on the heap.
        QApplication::sendEvent(Listener, &saved);
    }
    if (OnJournalRefresh) OnJournalRefresh(this);
    // A form the journals made for one bill ends with its save.
    if (EndAfterSave) QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

} // namespace orvia::modules::cash

namespace orvia::modules::cash {

// Opens the split dialog on the current row. Saved() is asked instead of the dialog's result, so
// the outcome is the same whether runSplitDialog or ShowModal ran it.
void TTCB002Form::SplitCurrent()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    TPaymentSplitDialog dialog(DataModule()->DBConn, this);
    if (!dialog.Load(datasetResult.FieldByName(field("PayBN")).AsString().trimmed())) return;
    if (runSplitDialog) runSplitDialog(dialog);
    else dialog.ShowModal();
    if (!dialog.Saved()) return;
    // Returns to the source payment, which may differ from the row the operator started on if that
    // was a piece.
    RequeryAndLocate(Variant(dialog.SourceNo()));
    RefreshActionStates();
}

void TTCB002Form::CancelSplitCurrent()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    // The second button is the default, so pressing Enter by reflex does not take the split back.
    if (MessageBox(this, QStringLiteral("您确定将取消拆分吗？"), QStringLiteral("提示"), MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONQUESTION) != IDOK) return;
    const QString no = datasetResult.FieldByName(field("PayBN")).AsString().trimmed();
    const QString into = datasetResult.FieldByName(field("UniteSplitBlNo")).AsString().trimmed();
    // The split is cancelled at its source: from a piece whose UniteSplitBlNo is A the call goes
    // out for A, and from A itself, where that field is empty, likewise for A.
    const QString source = into.isEmpty() ? no : into;
    try {
        // The server call and the commit share one scope under operation 203, the same one the
        // split dialog saves with. An exception skips the commit and the requery below.
        TOperationScope scope(DataModule()->DBConn, TOperation::OfBill(Descriptor().BillKind, 203, {source}, field("PayBN")));
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("CancelPaymentSplit;1"), {{QStringLiteral("@PayBN"), Variant(source)}});
        scope.commit();
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Exception*>(&e);
        MessageBox(this, own ? own->message() : QString::fromUtf8(e.what()), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    RequeryAndLocate(Variant(source));
    RefreshActionStates();
}

} // namespace orvia::modules::cash

namespace orvia::modules::cash {

// Makes a new payment from chosen payables. One paying company has to be selected in the bar,
// since the picker lists entries for that company; "-1" does not count as one.
void TTCB002Form::AppendFromPayables(const QString& partyType)
{
    const QString company = m_filter && m_filter->BarCompany() ? m_filter->BarCompany()->Value().trimmed() : QString();
    if (company.isEmpty() || company == u"-1") {
        MessageBox(this, QStringLiteral("请选择付款公司。"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TTCC010_SelectForm picker(DataModule()->DBConn, this);
    picker.OpenForPayment(partyType, company);
    if ((runPayablesPicker ? runPayablesPicker(picker) : picker.ShowModal()) != mrOk) return;
    if (const std::optional<TPaymentSource> source = picker.ReadChosenEntries()) FillPaymentFromSource(*this, *source);
}

// Lets the payables of the payment being edited be chosen again. The picker is also given the
// payment's own number and payee, unlike when a new payment is made.
void TTCB002Form::RepickPayables()
{
    TTCC010_SelectForm picker(DataModule()->DBConn, this);
    picker.OpenForPayment(current("SquareManTypeNo"), current("ComNo"), current("PayBN"), current("SquareManNo"));
    // Cancelled, the payment stays as it was.
    if ((runPayablesPicker ? runPayablesPicker(picker) : picker.ShowModal()) != mrOk) return;
    const std::optional<TPaymentSource> source = picker.ReadChosenEntries();
    if (!source) return;
    // The dataset may still be in browse although the form is in Edit, and writing a field needs
    // an edit state.
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    // Only what differs is written, so that nothing follows a value that stays.
    const auto set = [this](const char* name, const QString& value) {
        // A company or account written again with the same value could otherwise set off
        // companyChanged or similar handlers for nothing. Blank values are stored as null.
        if (current(name) != value.trimmed()) datasetMaster.FieldByName(field(name)).SetValue(value.trimmed().isEmpty() ? Variant::null() : Variant(value.trimmed()));
    };
    set("GathPayTypeNo", source->gathPayType);
    set("OtherGathPayClsNo", source->gathPayClass);
    set("OriginBlKindNo", source->sourceKind);
    set("OriginBlNo", source->sourceNo);
    // Department and employee are replaced only when the source names them, so an earlier entry is
    // kept otherwise.
    if (!source->deptNo.isEmpty()) set("DeptNo", source->deptNo);
    if (!source->empNo.isEmpty()) set("EmpNo", source->empNo);
    // The order matters: a change of ExteriorMoneySum makes amountChanged recompute SquareSum, and
    // the second pass then compares that result with the chosen sum.
    for (const char* name : {"ExteriorMoneySum", "SquareSum"})
        if (datasetMaster.FieldByName(field(name)).AsCurrency() != source->sum) datasetMaster.FieldByName(field(name)).SetAsCurrency(source->sum);
    // Handed to the rule last, when the fields agree with the entries.
    PaymentRule()->SetLinkedEntries(source->entries);
}

// Makes a payment from an application. The bar's company is passed as it stands, or empty without
// a company box. If Chosen() returns nothing, no payment is started.
void TTCB002Form::AppendFromApplication()
{
    TTCB020ImportDialog dialog(DataModule()->DBConn, m_filter->BarCompany() ? m_filter->BarCompany()->Value() : QString(), this);
    if ((runApplicationDialog ? runApplicationDialog(dialog) : dialog.ShowModal()) != mrOk) return;
    // Chosen again as it stands now: a payment made meanwhile leaves less.
    if (const std::optional<TPaymentSource> source = dialog.Chosen()) {
        WaitBoxScope wait(QStringLiteral("正在生成数据,请稍侯......"));
        FillPaymentFromSource(*this, *source);
    }
}

// Starts a new payment that combines the chosen ones. Check() supplies the common values or
// nothing, in which case the form is left as it was. The result is still an unsaved entry.
void TTCB002Form::MergePayments()
{
    TPaymentMergeDialog dialog(DataModule()->DBConn, Descriptor().BillKind, m_filter->BarCompany() ? m_filter->BarCompany()->Value() : QString(), this);
    if ((runMergeDialog ? runMergeDialog(dialog) : dialog.ShowModal()) != mrOk) return;
    const std::optional<TPaymentMergeDialog::Merged> merged = dialog.Check();
    if (!merged) return;
    // Sets the company first. Were it set after the account below, companyChanged would empty the
    // account again.
    AppendForCompany(merged->company);
    if (GetFormState() != FormStates::Append) return;
    const auto set = [this](const char* name, const QString& value) {
        datasetMaster.FieldByName(field(name)).SetValue(value.isEmpty() ? Variant::null() : Variant(value));
    };
    set("SquareManTypeNo", merged->payeeType);
    set("SquareManNo", merged->payee);
    set("AccountNo", merged->account);
    set("GathPayTypeNo", merged->gathPayType);
    set("OtherGathPayClsNo", merged->gathPayClass);
    // Writing the foreign amount makes amountChanged derive SquareSum from the rate. The merged
    // base sum is therefore written afterwards; in the reverse order the computed amount would
    // replace it.
    datasetMaster.FieldByName(field("ExteriorMoneySum")).SetAsCurrency(merged->foreign);
    datasetMaster.FieldByName(field("SquareSum")).SetAsCurrency(merged->sum);
    // The rule needs the source payments to go with the entry, in addition to the totals in the
    // fields.
    PaymentRule()->SetPaymentSources(dialog.Chosen());
}

// Dissolves the merged payment on the current row through the rule, and on failure shows the
// message and leaves the list alone.
void TTCB002Form::CancelMerge()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    {
        // The rule works on the loaded payment, so the current row is loaded first. The inner
        // block ends the AfterScroll suspension before the rule runs.
        const auto quiet = datasetResult.AfterScroll.suspend();
        LoadCurrentBill();
    }
    try {
        PaymentRule()->CancelMerge();
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Exception*>(&e);
        MessageBox(this, own ? own->message() : QString::fromUtf8(e.what()), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Passes an empty key, so no particular payment is named to return to after the list has been
    // read again.
    RequeryAndLocate(Variant());
    RefreshActionStates();
}

} // namespace orvia::modules::cash

namespace orvia::modules::cash {

// Prints the voucher against a permit. The order is check, choose a template, claim, print:
// whatever can stop the job without printing comes before the claim, so that a permit is not spent
// on it.
void TTCB002Form::PrintVoucher()
{
    const auto tell = [this](const QString& text, int phrase) {
        MessageBox(this, text, GetPhrase(7008) + QStringLiteral("(%1)").arg(phrase), MB_OK | MB_ICONINFORMATION);
    };
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return tell(GetPhrase(7072), 7072);
    const QString no = datasetResult.FieldByName(field("PayBN")).AsString().trimmed();
    // Read from the table and not from the list, which may be older than a permit granted or used
    // elsewhere.
    auto stored = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT AdmissPrintPages FROM TCB002 WHERE PayBN = :No"),
                                  {{QStringLiteral("No"), Variant(no)}});
    if (stored->IsEmpty()) return tell(GetPhrase(7072), 7072);
    // Null and values below 1 both mean there is no permit left.
    if (stored->Fields(0).IsNull() || stored->Fields(0).AsInteger() < 1) return tell(GetPhrase(7295) + u'\r' + GetPhrase(7296), 7295);
    std::unique_ptr<print::TBillPrintTemplate> voucher = CreatePrintTemplate();
    const QStringList names = voucher->GetTemplateNames(true);
    if (names.isEmpty()) {
        // Without a template, an operator who may design one is taken straight to the designer;
        // others get a message. Either way nothing is printed or claimed.
        if (TAction* design = Action(QStringLiteral("actPrintDesign")); design && design->isVisible() && design->isEnabled()) design->Execute();
        else tell(GetPhrase(1023), 1023);
        return;
    }
    // Without a chooser the first template is taken. An empty name from the chooser ends the job
    // like a template that does not load.
    const QString name = chooseVoucherTemplate ? chooseVoucherTemplate(names) : names.first();
    if (name.isEmpty() || !voucher->LoadFromTable(name)) return;
    // The permit is spent on the server before the job; another workstation that spent it first refuses this one.
    TADOConnection& conn = DataModule()->DBConn;
    try {
        bills::callProcedure(conn, QStringLiteral("ClaimVoucherPrint;1"), {{QStringLiteral("@PayBN"), Variant(no)}});
    } catch (const std::exception& e) {
        const auto* own = dynamic_cast<const Exception*>(&e);
        return tell(own ? own->message() : QString::fromUtf8(e.what()), 7295);
    }
    try {
        voucher->OpenData(no);
        if (printVoucher) printVoucher(*voucher);
        else voucher->Print();
    } catch (...) {
        // The claim has already been made at this point, so a failure in loading the data or
        // printing has to give it back. The exception then goes on to the caller.
        bills::callProcedure(conn, QStringLiteral("ReleaseVoucherPrint;1"), {{QStringLiteral("@PayBN"), Variant(no)}});
        throw;
    }
    RequeryAndLocate(Variant(no));
}

// Has the server grant a permit for the current row's payment, then reads the list again and
// returns to that row. PrintVoucher reads the permit from the table itself.
void TTCB002Form::GrantVoucherPermit()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString no = datasetResult.FieldByName(field("PayBN")).AsString().trimmed();
    bills::callProcedure(DataModule()->DBConn, QStringLiteral("GrantVoucherPrint;1"), {{QStringLiteral("@PayBN"), Variant(no)}});
    RequeryAndLocate(Variant(no));
}

} // namespace orvia::modules::cash
