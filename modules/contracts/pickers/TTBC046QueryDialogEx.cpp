/*
 * Lists the contracts that still have something to pay above the plan rows of the current one, and
 * hands the chosen pair back to a payment bill. Execute stores the excluded bill and the fixed
 * company and unit first, because SourceSql and AddFixedTerms read them while the list opens.
 * Moving through the contracts reloads the plan rows, and moving through the plan rows switches
 * the plan actions on or off. A successful plan change ends in reopenStages, which reads both
 * lists again, since the contract sums depend on the rows. CheckChoice decides whether Confirm may
 * close the window.
 */
#include "modules/contracts/pickers/TTBC046QueryDialogEx.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/input/TPageRights.h"
#include "modules/cash/receipts/TTBC046QueryDialog_SK.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::contracts {

namespace {

// Latin-1 is enough for the plain ASCII column, parameter and action names passed here. Chinese
// captions must go through fromUtf8 or QStringLiteral instead, or they would come out garbled.
QString field(const char* name) { return QString::fromLatin1(name); }

// Purchase and expense contracts with their plan total, what was applied for (and not yet paid), paid and invoiced
// (the invoices verified against the contract where there are any, else the goods received from it),
// and whether they are being paid through applications (1) or directly (2); the excluded bill's own payments and
// applications counted nowhere.
const char* const Contracts =
    "SELECT B.ID, B.BlNo, B.ContractNo, B.ContractName, B.ContractClsName, B.ComNm, B.OperationDeptNm, B.OperationEmpNm, B.CAUnitNm, "
    "B.ContractSum, COALESCE(F.TBF001Sum, 0) AS TBF001Sum, COALESCE(K.PayPlan, 0) AS PayPlan, "
    "CASE WHEN COALESCE(A.ApplyPaySum, 0) > 0 THEN COALESCE(A.ApplyPaySum, 0) - COALESCE(P.PaySum, 0) ELSE 0 END AS ApplyPaySum, "
    "COALESCE(B.ContractSum, 0) - COALESCE(A.ApplyPaySum, 0) AS UnApplyPaySum, COALESCE(P.PaySum, 0) AS PaySum, "
    "COALESCE(B.ContractSum, 0) - COALESCE(P.PaySum, 0) AS UnPaySum, "
    "CASE WHEN COALESCE(I.InvSum, 0) <> 0 THEN I.InvSum ELSE COALESCE(R.RecinvoiceSum, 0) END AS RecinvoiceSum, "
    "COALESCE(B.ContractSum, 0) - CASE WHEN COALESCE(I.InvSum, 0) <> 0 THEN I.InvSum ELSE COALESCE(R.RecinvoiceSum, 0) END AS UnRecinvoiceSum, "
    "CASE WHEN COALESCE(A.ApplyPaySum, 0) <> 0 THEN 1 WHEN COALESCE(P.PaySum, 0) <> 0 THEN 2 ELSE 0 END AS PayStyle, "
    "CASE WHEN COALESCE(A.ApplyPaySum, 0) <> 0 THEN '申请付款' WHEN COALESCE(P.PaySum, 0) <> 0 THEN '直接付款' ELSE '' END AS PayStyleName, "
    "B.EndorseAddress, B.EndorseDt, B.InureDt, B.EndDt, B.ContractTypeName, B.ExteriorUnitNo, B.ComNo, B.BlKindNo, B.OperationEmpNo, "
    "B.OperationDeptNo, B.BlProcStateNo, B.BlActStateNo, B.ContractClsNo, B.ContractTypeNo FROM VBC046_Base B "
    "LEFT OUTER JOIN TBC044 K ON K.ContractClsNo = B.ContractClsNo "
    "LEFT OUTER JOIN TBC046 H ON H.BlKindNo = B.BlKindNo AND H.BlNo = B.BlNo "
    "LEFT OUTER JOIN (SELECT InvVerifyNo, SUM(COALESCE(InvSum, 0)) AS InvSum FROM TBA004 WHERE InvVerifyNo IS NOT NULL GROUP BY InvVerifyNo) I "
    "ON I.InvVerifyNo = H.InvVerifyNo "
    "LEFT OUTER JOIN (SELECT BlKindNo, BlNo, SUM(Sum) AS TBF001Sum FROM TBF001 WHERE 1 = 1%4 GROUP BY BlKindNo, BlNo) F "
    "ON F.BlKindNo = B.BlKindNo AND F.BlNo = B.BlNo "
    "LEFT OUTER JOIN (SELECT ContractNo, SUM(COALESCE(SquareSum, 0)) AS PaySum FROM TCB002 WHERE COALESCE(ContractNo, '') <> '' "
    "AND PayBN <> :Paid%1 GROUP BY ContractNo) P ON P.ContractNo = B.ContractNo "
    "LEFT OUTER JOIN (SELECT D.ContractNo, SUM(COALESCE(T.ApplyPaySum, 0)) AS ApplyPaySum FROM (SELECT DISTINCT ContractNo, RowMark, PayApplyNo "
    "FROM TCB019 WHERE PayApplyNo IS NOT NULL AND PayApplyNo <> :Applied%1) D INNER JOIN TCB020 T ON T.BlNo = D.PayApplyNo "
    "GROUP BY D.ContractNo) A ON A.ContractNo = B.ContractNo "
    "LEFT OUTER JOIN (SELECT M.ShiftToBN, SUM(COALESCE(R.TxSum, 0)) AS RecinvoiceSum FROM TBC001 M INNER JOIN TBC002 R "
    "ON R.BlKindNo = M.BlKindNo AND R.BlNo = M.BlNo WHERE M.ShiftToBlKindNo = 'TBC046_1'%2 GROUP BY M.ShiftToBN) R ON R.ShiftToBN = B.BlNo "
    "WHERE B.BlKindNo IN ('TBC046_1', 'TBC046_2')%3";

// A contract's plan rows with what was paid (payments) and applied for (distinct applications) of each, the excluded
// bill left out.
const char* const Stages =
    "SELECT C.ContractNo, P.ID, P.BlKindNo, P.BlNo, P.RowNo, P.RowMark, P.GathPayFundType, P.GathPayFundDt, P.Sum AS FutureReturnFundSum, "
    "CASE WHEN COALESCE(A.ApplyPaySum, 0) > 0 THEN COALESCE(A.ApplyPaySum, 0) - COALESCE(D.PaySum, 0) ELSE 0 END AS ApplyPaySum, "
    "COALESCE(P.Sum, 0) - COALESCE(A.ApplyPaySum, 0) AS UnApplyPaySum, COALESCE(D.PaySum, 0) AS PaySum, "
    "COALESCE(P.Sum, 0) - COALESCE(D.PaySum, 0) AS UnPaySum, P.AuditState, "
    "CASE WHEN COALESCE(P.AuditState, 0) = 1 THEN '已审定' ELSE '未审定' END AS AuditStateNm FROM TBF001 P "
    "INNER JOIN TBC046 C ON C.BlKindNo = P.BlKindNo AND C.BlNo = P.BlNo "
    "LEFT OUTER JOIN (SELECT L.ContractNo, L.RowMark, SUM(COALESCE(M.SquareSum, 0)) AS PaySum FROM TCB019 L INNER JOIN TCB002 M "
    "ON M.PayBN = L.PayBN WHERE COALESCE(L.RowTableName, 'TBF001') = 'TBF001' AND L.PayBN <> :Paid AND L.ContractNo = :Contract1 GROUP BY L.ContractNo, L.RowMark) D ON D.ContractNo = C.ContractNo AND D.RowMark = P.RowMark "
    "LEFT OUTER JOIN (SELECT Q.ContractNo, Q.RowMark, SUM(COALESCE(T.ApplyPaySum, 0)) AS ApplyPaySum FROM (SELECT DISTINCT ContractNo, RowMark, "
    "PayApplyNo FROM TCB019 WHERE COALESCE(RowTableName, 'TBF001') = 'TBF001' AND PayApplyNo IS NOT NULL AND PayApplyNo <> :Applied AND ContractNo = :Contract2) Q INNER JOIN TCB020 T ON T.BlNo = Q.PayApplyNo "
    "GROUP BY Q.ContractNo, Q.RowMark) A ON A.ContractNo = C.ContractNo AND A.RowMark = P.RowMark "
    "WHERE C.BlKindNo IN ('TBC046_1', 'TBC046_2') AND C.ContractNo = :Contract ORDER BY P.RowMark";

// Reads a NULL sum as zero, so the comparisons in RefreshPlanActions and CheckChoice need no NULL
// case of their own.
Currency money(const TDataSet& rows, const char* name)
{
    const TField& f = rows.FieldByName(field(name));
    return f.IsNull() ? Currency() : f.AsCurrency();
}

} // namespace

// Builds the plan grid, its actions and the scroll links on top of the base dialog. No plan rows
// are read here: Execute creates m_rule and sets the values the queries bind, so it has to run
// before the plan actions can do anything.
TTBC046QueryDialogEx::TTBC046QueryDialogEx(QWidget* parent) : TTBC046QueryDialog(parent)
{
    setObjectName(QStringLiteral("TBC046QueryDialogEx"));
    m_blNo = purchasing::AddTextRow(*Conditions.left, QStringLiteral("合同编号:"), QStringLiteral("QBlNo"));
    // In batch mode a Post stays in the local row set. That lets editRow post a row and still
    // offer it for correction when the rule refuses to save it.
    DataSetDetail.SetLockType(ltBatchOptimistic);
    DSTBF001.SetLockType(ltBatchOptimistic);
    auto* pages = new QTabWidget(ClientArea());
    GridDetail = new TDBGrid(pages);
    GridDetail->setObjectName(QStringLiteral("GridDetail"));
    GridDetail->SetReadOnly(true);
    m_detailSource = new TDataSource(this);
    m_detailSource->setDataSet(&DataSetDetail);
    // Together with the read-only grid this keeps typing from starting an edit. The joined plan
    // rows are for display, and changes go through DSTBF001 and the rule.
    m_detailSource->AutoEdit = false;
    GridDetail->SetDataSource(m_detailSource);
    new TGridColumnAutoFit(GridDetail);
    // A title click sorts the plan rows on its column, a second one the other way.
    GridDetail->AutoSortMarking = true;
    pages->addTab(GridDetail, QStringLiteral("分期记录"));
    // The plan actions pop up beside their button at the plan tabs' right edge.
    auto* operate = new QPushButton(QStringLiteral("设置"), pages);
    operate->setObjectName(QStringLiteral("OperateBtn"));
    pages->setCornerWidget(operate, Qt::TopRightCorner);
    // The company and unit the caller fixed, shown and not changed.
    QWidget* strip = cash::FixedPartyStrip(ClientArea(), FixedComNo, FixedUnitNo);
    // The strip goes in at index 0, ahead of what the base dialog laid out. The plan tabs go last
    // with stretch 2, so they take a share of the spare room.
    if (auto* box = qobject_cast<QBoxLayout*>(PanMain->layout())) {
        box->insertWidget(0, strip);
        box->addWidget(pages, 2);
    }
    connect(GridDetail, &QAbstractItemView::doubleClicked, this, [this] { Confirm(); });
    // Every move in the contract list runs the stage query for the contract now current, which
    // keeps the lower grid in step with the upper one.
    m_scrollLink = DataSetResult.AfterScroll.connect([this](TDataSet&) { OpenStages(currentContract()); });
    // Whether a row may be edited, confirmed or withdrawn depends on its own state, so the actions
    // are worked out again on each move between plan rows.
    m_detailScrollLink = DataSetDetail.AfterScroll.connect([this](TDataSet&) { RefreshPlanActions(); });
    // The query runs once, on the caller's company and unit: they cannot be changed here.
    ActionQuery->setVisible(false);
    // Hiding alone could leave the action open to a shortcut, so it is disabled as well.
    ActionQuery->setEnabled(false);

    m_planActions = new TActionList(this, QStringLiteral("PopupEditDetali"));
    // The action is taken by reference so that the member pointer itself is set. The menu loop
    // below and RefreshPlanActions use these pointers, so all five calls must come first. The work
    // is copied into OnExecute, because it has to outlive this constructor.
    const auto add = [this](TAction*& action, const char* name, const char* caption, std::function<void()> work) {
        action = m_planActions->addAction(field(name), QString::fromUtf8(caption));
        action->OnExecute = [work](TAction*) { work(); };
    };
    add(ActNewPay, "ActNewPay", "新增", [this] { editRow(true); });
    add(ActEditPay, "ActEditPay", "修改", [this] { editRow(false); });
    add(ActDelPay, "ActDelPay", "删除", [this] { deleteRow(); });
    add(ActAudit, "ActAudit", "审定", [this] { confirmRow(true); });
    add(ActCancelAudit, "ActCancelAudit", "取消审定", [this] { confirmRow(false); });
    auto* menu = new QMenu(operate);
    menu->setObjectName(QStringLiteral("PopupEditDetali"));
    for (TAction* action : {ActNewPay, ActEditPay, ActDelPay, ActAudit, ActCancelAudit}) menu->addAction(action);
    operate->setMenu(menu);
    resize(900, 600);
}

// DataSetDetail is a member and is destroyed before the QWidget base deletes its child widgets.
// The grid is therefore detached here, while the row set it shows still exists.
TTBC046QueryDialogEx::~TTBC046QueryDialogEx() { GridDetail->SetDataSource(nullptr); }

// Fills the four slots of the contract query and binds its parameters. It reads m_excluded,
// m_fixedCom and m_fixedUnit, so these must be set before the list is opened. A blank company or
// unit adds no term, and with both blank every slot stays empty.
TSqlCondition TTBC046QueryDialogEx::SourceSql() const
{
    // The company and unit narrow the sums' reads too, not only the contracts listed.
    QStringList party;
    // The terms carry parameter names and not the values, so the codes never become part of the
    // SQL text.
    if (!m_fixedCom.isEmpty()) party << QStringLiteral("ComNo = :Com");
    if (!m_fixedUnit.isEmpty()) party << QStringLiteral("ExteriorUnitNo = :Unit");
    const QString of = party.join(QStringLiteral(" AND "));
    // Slot 1 narrows payments and applications by contract number, slot 2 receipts by bill number,
    // slot 3 the outer contracts and slot 4 the plan sums. With both parts fixed, slot 3 becomes "
    // AND B.ComNo = :Com AND B.ExteriorUnitNo = :Unit": the prefix covers the first term and the
    // join repeats it for the second, as the joined tables make a table alias necessary. The inner
    // %1 of each piece is filled first, and the outer arg call then replaces all its slots in one
    // pass.
    const QString sql =
        party.isEmpty() ? QString::fromUtf8(Contracts).arg(QString(), QString(), QString(), QString())
                        : QString::fromUtf8(Contracts).arg(QStringLiteral(" AND ContractNo IN (SELECT ContractNo FROM TBC046 WHERE %1)").arg(of),
                                                           QStringLiteral(" AND M.ShiftToBN IN (SELECT BlNo FROM TBC046 WHERE %1)").arg(of),
                                                           QStringLiteral(" AND B.%1").arg(party.join(QStringLiteral(" AND B."))),
                                                           QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBC046 WHERE %1)").arg(of));
    // Paid and Applied both carry the excluded bill, one for the payment sums and one for the
    // application sums. If a contract of 1000 has only the bill being edited against it, for 300,
    // it shows 1000 left and not 700, so that bill can be opened again without blocking itself.
    return TSqlCondition(QStringLiteral("HtS")).statement(sql, {{field("Paid"), Variant(m_excluded)},
                                                               {field("Applied"), Variant(m_excluded)},
                                                               {field("Com"), Variant(m_fixedCom)},
                                                               {field("Unit"), Variant(m_fixedUnit)}});
}

// Adds the terms that hold whatever the user asks for. Each piece starts with AND, so it has to
// follow a condition already in the text.
void TTBC046QueryDialogEx::AddFixedTerms(TSqlCondition& c)
{
    // UnPaySum is the contract sum less the payments, so a fully paid contract drops out of the
    // list. With a sum of 1000 and 1000 paid it is 0 and fails the test.
    c.sql(QStringLiteral(" AND BlProcStateNo = 'REA' AND BlActStateNo = 'Active' AND UnPaySum > 0"));
    // The brackets keep an OR inside the rights text from loosening the terms around it. A blank
    // text adds nothing, since empty brackets would not be valid SQL.
    if (const QString& rights = rightsCondition(); !rights.trimmed().isEmpty()) c.sql(QStringLiteral(" AND (") + rights + u')');
    if (!m_fixedCom.isEmpty()) c.sql(QStringLiteral(" AND ComNo = ")).value(Variant(m_fixedCom));
    if (!m_fixedUnit.isEmpty()) c.sql(QStringLiteral(" AND ExteriorUnitNo = ")).value(Variant(m_fixedUnit));
}

// Gives an empty string when there is no current contract, which OpenStages turns into a query
// without a match.
QString TTBC046QueryDialogEx::currentContract() const
{
    if (!DataSetResult.Active() || DataSetResult.IsEmpty()) return {};
    return DataSetResult.FieldByName(field("ContractNo")).AsString().trimmed();
}

// Opens the list for one bill, places it on the earlier choice and returns the new one. `choice`
// is both input and output: its company, unit, contract and row steer the opening, and it is
// written only after OK, so it stays as it was on every false return. A given `run` takes the
// place of ShowModal and must return mrOk for the choice to be accepted.
bool TTBC046QueryDialogEx::Execute(int payKind, const QString& excludedBill, bool plansOptional, Choice& choice,
                                   const std::function<int(TTBC046QueryDialogEx&)>& run)
{
    if (!DataModule()) return false;
    // The rule object is made on the first call and kept for later ones. Until then editRow and
    // deleteRow do nothing.
    if (!m_rule) m_rule = std::make_unique<TTBC046Rule>(DataModule()->DBConn);
    m_kind = payKind;
    // These members have to be set before OpenResult below, because SourceSql and AddFixedTerms
    // take their values from them.
    m_excluded = excludedBill.trimmed();
    m_plansOptional = plansOptional;
    m_fixedCom = choice.comNo.trimmed();
    m_fixedUnit = choice.unitNo.trimmed();
    // The fixed company and unit stand in their controls, which stay shut.
    if (!m_fixedCom.isEmpty()) {
        Conditions.company->SetValue(m_fixedCom);
        Conditions.company->setEnabled(false);
    }
    if (!m_fixedUnit.isEmpty()) {
        QExteriorUnitNo->SetValue(m_fixedUnit);
        QExteriorUnitNo->setEnabled(false);
    }
    FixedComNo->SetValue(m_fixedCom);
    FixedUnitNo->SetValue(m_fixedUnit);
    // The condition 1=1 asks for nothing extra. The limits come from SourceSql and AddFixedTerms.
    OpenResult(TSqlCondition().sql(QStringLiteral("1=1")));
    // Opening and moving read the current contract's plan rows; an empty list reads none.
    if (!choice.contractNo.trimmed().isEmpty()) DataSetResult.Locate(field("ContractNo"), Variant(choice.contractNo.trimmed()));
    // With no contract to move to, the plan rows are opened explicitly for no contract, so that
    // rows from an earlier call do not stay on view.
    if (DataSetResult.IsEmpty()) OpenStages(QString());
    // A choice without a plan row carries -1, so only a positive mark is looked up. This must
    // follow the move to the contract, which is what loads its rows.
    if (choice.rowMark > 0 && DataSetDetail.Active()) DataSetDetail.Locate(field("RowMark"), Variant(choice.rowMark));
    RefreshPlanActions();
    ApplyStageRights();
    // The dialog result alone is not enough: an empty list has no row to read the choice from.
    if ((run ? run(*this) : ShowModal()) != mrOk || DataSetResult.IsEmpty()) return false;
    const auto value = [this](const char* f) { return DataSetResult.FieldByName(field(f)).AsString().trimmed(); };
    choice.comNo = value("ComNo");
    choice.unitNo = value("ExteriorUnitNo");
    choice.contractNo = value("ContractNo");
    choice.blNo = value("BlNo");
    // An application is measured against what was applied for, a direct payment against what was
    // paid. For a plan row of 1000 with 600 applied for and 200 of it paid, UnApplyPaySum is 400
    // and UnPaySum is 800, while the ApplyPaySum column shows the 400 applied for but not yet
    // paid.
    const char* open = m_kind == PayApplication ? "UnApplyPaySum" : "UnPaySum";
    // With plan rows the amount and mark come from the current row. Without them the whole
    // contract is taken, its own remainder is the amount, and -1 tells the caller that no row was
    // chosen.
    if (DataSetDetail.Active() && !DataSetDetail.IsEmpty()) {
        choice.open = money(DataSetDetail, open);
        choice.rowMark = DataSetDetail.FieldByName(field("RowMark")).AsInteger();
    } else {
        choice.open = money(DataSetResult, open);
        choice.rowMark = -1;
    }
    return true;
}

// Sets which plan actions are visible, while RefreshPlanActions sets which are enabled. The two
// are kept apart, and editRow, deleteRow and confirmRow test both, so moving to another row cannot
// bring back an action the user has no right to.
void TTBC046QueryDialogEx::ApplyStageRights()
{
    // The super user keeps every plan action; others those the plan page ("SFKJH") of its object gives them.
    const int login = DataModule()->LoginInfo.LoginID;
    if (login == 1) return;
    TPageRights rights;
    rights.Register(QStringLiteral("SFKJH"), 101, ActNewPay);
    rights.Register(QStringLiteral("SFKJH"), 102, ActDelPay);
    rights.Register(QStringLiteral("SFKJH"), 103, ActEditPay);
    rights.Register(QStringLiteral("SFKJH"), 263, ActAudit);
    rights.Show(*TPageRights::Open(DataModule()->DBConn, PlanPageObject, login));
    // Withdrawing has no right of its own and follows that of confirming. This must come after
    // Show, which settles whether ActAudit is visible.
    ActCancelAudit->setVisible(ActAudit->isVisible());
}

// Reads the plan rows afresh for one contract and then updates the actions. It runs from the
// scroll link, from Execute for an empty list and from reopenStages, and does nothing without a
// data module.
void TTBC046QueryDialogEx::OpenStages(const QString& contractNo)
{
    if (!DataModule()) return;
    DataSetDetail.Close();
    // An empty number is replaced by a control character. Passed on as it is, it would match
    // contracts whose number is blank, and their plan rows would appear with no contract selected.
    const Variant contract(contractNo.isEmpty() ? QStringLiteral("\x01") : contractNo);
    TSqlCondition c(QStringLiteral("HtP"));
    // The contract number is bound under three names, one for the outer query and one for each of
    // the two sum subqueries, which limits the payments and applications read to this contract.
    c.statement(QString::fromUtf8(Stages), {{field("Paid"), Variant(m_excluded)},
                                              {field("Applied"), Variant(m_excluded)},
                                              {field("Contract"), contract},
                                              {field("Contract1"), contract},
                                              {field("Contract2"), contract}});
    OpenSqlCondition(DataSetDetail, DataModule()->DBConn, c);
    SetDisplayLabels(DataSetDetail, QStringLiteral("VBF001_1"));
    // These columns are hidden and not left out of the query, since the code still needs them:
    // RowMark to find a row, BlKindNo and BlNo to delete it, ID, AuditState and GathPayFundDt to
    // confirm it.
    for (const char* hidden : {"ContractNo", "ID", "BlKindNo", "BlNo", "RowMark", "AuditState", "GathPayFundDt"})
        if (TField* f = DataSetDetail.FindField(field(hidden))) f->SetVisible(false);
    RefreshPlanActions();
}

// Works out the enabled state from the current contract and plan row. A confirmed row is closed to
// editing, deleting and a second confirmation, and only withdrawing remains, as long as nothing
// was paid on it.
void TTBC046QueryDialogEx::RefreshPlanActions()
{
    const bool contract = DataSetResult.Active() && !DataSetResult.IsEmpty();
    const bool rows = DataSetDetail.Active() && !DataSetDetail.IsEmpty();
    const bool confirmed = rows && DataSetDetail.FieldByName(field("AuditState")).AsBoolean();
    // A first plan row is allowed only while the contract has no payments, but a plan that already
    // has rows can grow. A contract without rows and with 500 paid keeps this action off; one with
    // a row and 500 paid has it on.
    ActNewPay->setEnabled(contract && DataSetDetail.Active() && (rows || money(DataSetResult, "PaySum") == Currency()));
    for (TAction* a : {ActEditPay, ActDelPay, ActAudit}) a->setEnabled(rows && !confirmed);
    // `confirmed` already implies a current row, so the paid sum is read only when there is one.
    ActCancelAudit->setEnabled(confirmed && !(money(DataSetDetail, "PaySum") > Currency()));
}

// Returns the first reason that applies, so the order matters: a contract, then its way of paying,
// then the plan row, its confirmation and its remainder. The row's fields are read only after it
// is known that a row exists.
QString TTBC046QueryDialogEx::CheckChoice() const
{
    if (!DataSetResult.Active() || DataSetResult.IsEmpty()) return QStringLiteral("请选择合同！");
    // A contract is paid either through applications (1) or directly (2), and the two must not be
    // mixed. Style 0 has neither yet and suits both kinds. Where both sums exist the query gives
    // 1, as it tests applications first.
    const int style = DataSetResult.FieldByName(field("PayStyle")).AsInteger();
    if (m_kind == PayApplication && style == 2) return QStringLiteral("不能选择已直接付款的合同！");
    if (m_kind == DirectPayment && style == 1) return QStringLiteral("不能选择已申请付款的合同！");
    if (!DataSetDetail.Active() || DataSetDetail.IsEmpty()) {
        // A contract without rows passes only if the caller allows it and the contract's class
        // does not ask for a plan. Either condition alone is not enough.
        if (m_plansOptional && !DataSetResult.FieldByName(field("PayPlan")).AsBoolean()) return {};
        return QStringLiteral("不能选择无分期的合同！");
    }
    if (!DataSetDetail.FieldByName(field("AuditState")).AsBoolean()) return QStringLiteral("不能选择未审定的分期记录！");
    // The column depends on the kind of payment, as in Execute. A negative remainder is refused
    // like a zero one.
    if (!(money(DataSetDetail, m_kind == PayApplication ? "UnApplyPaySum" : "UnPaySum") > Currency()))
        return QStringLiteral("不能选择剩余金额为0的分期记录！");
    return {};
}

// Double-clicking a plan row ends up here too, so that shortcut passes the same checks. A refusal
// leaves the window open for another choice.
void TTBC046QueryDialogEx::Confirm()
{
    const QString refusal = CheckChoice();
    if (refusal.isEmpty()) setModalResult(mrOk);
    else MessageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

// Reads contracts and plan rows again after a change and returns to where the user was.
void TTBC046QueryDialogEx::reopenStages()
{
    // The mark and the contract number are copied before OpenResult, because reopening the list
    // moves its cursor and the scroll link then replaces the plan rows.
    const Variant mark = DataSetDetail.Active() && !DataSetDetail.IsEmpty() ? DataSetDetail.FieldByName(field("RowMark")).Value() : Variant();
    // The contract's sums follow its plan rows.
    const Variant contract = Variant(currentContract());
    OpenResult(TSqlCondition().sql(QStringLiteral("1=1")));
    DataSetResult.Locate(field("ContractNo"), contract);
    OpenStages(currentContract());
    if (!mark.isNull()) DataSetDetail.Locate(field("RowMark"), mark);
    RefreshPlanActions();
}

// Adds or changes one plan row through DSTBF001, a separate row set on the plan table. The
// visibility test matters as much as the enabled one, since rights only hide actions.
void TTBC046QueryDialogEx::editRow(bool append)
{
    if (!m_rule || !(append ? ActNewPay : ActEditPay)->isEnabled() || !(append ? ActNewPay : ActEditPay)->isVisible()) return;
    const QString kind = DataSetResult.FieldByName(field("BlKindNo")).AsString().trimmed();
    const QString no = DataSetResult.FieldByName(field("BlNo")).AsString().trimmed();
    m_rule->OpenPlanRows(kind, no, DSTBF001);
    if (append) DSTBF001.Append();
    else if (!DSTBF001.Locate(field("RowMark"), DataSetDetail.FieldByName(field("RowMark")).Value())) return;
    else DSTBF001.Edit();
    // The window stays until the row is kept or the user gives up.
    while (editWindow(DSTBF001)) {
        // The window only fills in the fields. The row is posted here if it is still being edited,
        // so that the rule receives complete values.
        if (DSTBF001.State() == dsEdit || DSTBF001.State() == dsInsert) DSTBF001.Post();
        if (m_rule->SavePlanRow(DSTBF001, kind, no)) return reopenStages();
        MessageBox(this, m_rule->LastError(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        // After a refused save the row is already posted, so it is put back into edit mode with
        // the values just typed. A new row is not appended a second time on the next try.
        if (DSTBF001.State() == dsBrowse) DSTBF001.Edit();
    }
    // Reached only when the user gives up, and drops the edit still open on the row.
    DSTBF001.Cancel();
}

// Deletes the current plan row after a question. The keys come from the plan row itself, and a
// failure leaves both lists as they are.
void TTBC046QueryDialogEx::deleteRow()
{
    if (!m_rule || !ActDelPay->isEnabled() || !ActDelPay->isVisible()) return;
    if (MessageBox(this, QStringLiteral("您确实想删除此行数据吗？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    if (!m_rule->DeletePlanRow(DataSetDetail.FieldByName(field("BlKindNo")).AsString().trimmed(),
                               DataSetDetail.FieldByName(field("BlNo")).AsString().trimmed(), DataSetDetail.FieldByName(field("RowMark")).AsInteger())) {
        MessageBox(this, QStringLiteral("删除失败!"), QStringLiteral("错误"), MB_OK | MB_ICONERROR);
        return;
    }
    reopenStages();
}

// Confirms the current plan row with an amount and a day, or withdraws its confirmation. The row's
// values are copied first, so the window works on local copies and not on the row set.
void TTBC046QueryDialogEx::confirmRow(bool confirm)
{
    TAction* action = confirm ? ActAudit : ActCancelAudit;
    if (!DataModule() || !action->isEnabled() || !action->isVisible()) return;
    const Variant id = DataSetDetail.FieldByName(field("ID")).Value();
    Currency sum = money(DataSetDetail, "FutureReturnFundSum");
    const TField& due = DataSetDetail.FieldByName(field("GathPayFundDt"));
    // The day is taken in UTC, so the local time zone cannot shift it to the day before or after.
    // A missing due day stays an invalid QDate.
    QDate day = due.IsNull() ? QDate() : due.AsDateTime().toQDateTime(Qt::UTC).date();
    // A confirmation, and its withdrawal, is the server's: it checks the right, the contract's sum and the row's state.
    const auto call = [&]() -> bool {
        try {
            bills::callProcedure(DataModule()->DBConn, QStringLiteral("AuditPlanRow;1"),
                                 {{QStringLiteral("@ID"), id},
                                  {QStringLiteral("@Audit"), Variant(confirm ? 1 : 0)},
                                  {QStringLiteral("@Sum"), confirm ? Variant(sum) : Variant::null()},
                                  {QStringLiteral("@Dt"), confirm ? Variant(DateTime::fromQDate(day)) : Variant::null()}});
            return true;
        } catch (const std::exception& e) {
            MessageBox(this, QStringLiteral("不能保存数据：\n") + QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return false;
        }
    };
    // Withdrawing needs no window, and sum and day go as NULL. The lists are read again even if
    // the call failed, to show the row's state on the server.
    if (!confirm) {
        call();
        return reopenStages();
    }
    // `sum` and `day` keep what the user typed, so after a missing day or a server error the
    // window opens again with those values. Cancelling ends the loop with nothing saved.
    while (confirmWindow(sum, day)) {
        if (!day.isValid()) {
            MessageBox(this, QStringLiteral("付款日期不能为空!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            continue;
        }
        if (call()) return reopenStages();
    }
}

// Fills the row's fields from the window and leaves posting to editRow. The row must already be in
// edit or insert mode. Nothing is written unless OK was pressed.
bool TTBC046QueryDialogEx::editWindow(TADODataSet& row)
{
    if (runEditWindow) return runEditWindow(*this, row);
    TvqDialog window(this);
    window.setWindowTitle(QStringLiteral("付款计划编辑窗"));
    auto* rows = new QFormLayout(window.ClientArea());
    auto* type = new QLineEdit(row.FieldByName(field("GathPayFundType")).AsString(), window.ClientArea());
    auto* sum = new QLineEdit(row.FieldByName(field("Sum")).AsString(), window.ClientArea());
    auto* day = new TDateEdit(window.ClientArea());
    if (!row.FieldByName(field("GathPayFundDt")).IsNull()) day->setDate(row.FieldByName(field("GathPayFundDt")).AsDateTime().toQDateTime(Qt::UTC).date());
    rows->addRow(QStringLiteral("付款类型"), type);
    rows->addRow(QStringLiteral("付款金额"), sum);
    rows->addRow(QStringLiteral("付款日期"), day);
    connect(window.AddButton(QStringLiteral("ActEditPayPost"), QStringLiteral("确定")), &QPushButton::clicked, &window,
            [&window] { window.setModalResult(mrOk); });
    window.resize(315, 250);
    if (window.ShowModal() != mrOk) return false;
    row.FieldByName(field("GathPayFundType")).SetValue(type->text().trimmed());
    // An amount that cannot be parsed is stored as NULL and not as zero, so the row does not gain
    // a figure nobody typed.
    const std::optional<Currency> typed = Currency::parse(sum->text().trimmed());
    row.FieldByName(field("Sum")).SetValue(typed ? Variant(*typed) : Variant::null());
    row.FieldByName(field("GathPayFundDt")).SetValue(day->date().isValid() ? Variant(DateTime::fromQDate(day->date())) : Variant::null());
    return true;
}

// Lets the user change the amount and day, which are both input and output and stay untouched on
// cancel. The day may come back invalid: confirmRow checks it.
bool TTBC046QueryDialogEx::confirmWindow(Currency& sum, QDate& day)
{
    if (runConfirmWindow) return runConfirmWindow(*this, sum, day);
    TvqDialog window(this);
    window.setWindowTitle(QStringLiteral("审定窗"));
    auto* rows = new QFormLayout(window.ClientArea());
    auto* amount = new QLineEdit(sum.toString(), window.ClientArea());
    auto* date = new TDateEdit(window.ClientArea());
    if (day.isValid()) date->setDate(day);
    rows->addRow(QStringLiteral("金额:"), amount);
    rows->addRow(QStringLiteral("付款日期:"), date);
    connect(window.AddButton(QStringLiteral("BitBtnAuditOK"), QStringLiteral("确定")), &QPushButton::clicked, &window,
            [&window] { window.setModalResult(mrOk); });
    window.resize(310, 180);
    if (window.ShowModal() != mrOk) return false;
    // Unlike in editWindow, an unreadable amount becomes zero here, because `sum` cannot hold a
    // NULL. It is then up to the server procedure to accept or refuse it.
    sum = Currency::parse(amount->text().trimmed()).value_or(Currency());
    day = date->date();
    return true;
}

} // namespace orvia::modules::contracts
