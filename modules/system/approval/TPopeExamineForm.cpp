#include "modules/system/approval/TPopeExamineForm.h"
#include "modules/system/approval/ApprovalGridLook.h"
#include "modules/system/approval/TPopeExamineRule.h"

#include "framework/data/bills/ApprovalClient.h"
#include "framework/data/datamodules/BillKindSettings.h"
#include "framework/data/datamodules/ObjectAvailability.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/input/TBillRunReport.h"
#include "modules/system/config/TBillKindSettingsDlg.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::system {

namespace {

const char* const ClosingQuestion = "已暂停单据审批，是否要开启审批？\r\n\r\n选择是，开启审批，单据才能进行审批\r\n\r\n"
                                    "选择否，继续暂停审批，单据不能进行审批";

QPushButton* actionButton(TAction* action, QWidget* parent, const QString& name, const QString& caption = {})
{
    auto* button = new QPushButton(caption.isEmpty() ? action->text() : caption, parent);
    button->setObjectName(name);
    QObject::connect(button, &QPushButton::clicked, action, [action] { action->Execute(); });
    return button;
}

} // namespace

TPopeExamineForm::TPopeExamineForm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("PopeExamineForm"));
    setCaption(QStringLiteral("审批流设置"));
    resize(1036, 602);
    m_actions = new TActionList(this, QStringLiteral("ActionList"));
    const auto add = [this](const char* name, const char* caption, void (TPopeExamineForm::*work)()) {
        TAction* action = m_actions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        action->OnExecute = [this, work](TAction*) { guarded([this, work] { (this->*work)(); }); };
        return action;
    };
    add("actExamineSetup", "审批设置", &TPopeExamineForm::ExamineSetupExecute);
    add("ActEnableExamine", "开启审批", &TPopeExamineForm::EnableExamineExecute);
    TAction* checkAudit = add("actModifyBill", "审核设置", &TPopeExamineForm::CheckAuditExecute);
    checkAudit->setToolTip(QStringLiteral("单据复核审核功能设置"));
    TAction* close = add("ActClose", "退出", &TPopeExamineForm::CloseExecute);
    close->setToolTip(QStringLiteral("退出窗口"));

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(2, 2, 2, 2);
    m_srcGrouping = new TDataSource(this);
    m_srcGrouping->setDataSet(&DataSetGrouping);
    GridGrouping = new TDBGrid(ClientArea());
    GridGrouping->setObjectName(QStringLiteral("GridGrouping"));
    GridGrouping->SetDataSource(m_srcGrouping);
    m_srcTree = new TDataSource(this);
    m_srcTree->setDataSet(&StoredProcTreeModal);
    GridTreeModal = new TDBGrid(ClientArea());
    GridTreeModal->setObjectName(QStringLiteral("GridTreeModal"));
    GridTreeModal->SetDataSource(m_srcTree);
    UseApprovalCellColors(*GridTreeModal);
    auto* work = new QHBoxLayout;
    work->addWidget(GridGrouping, 1);
    work->addWidget(GridTreeModal, 4);
    layout->addLayout(work, 1);
    auto* bar = new QWidget(ClientArea());
    bar->setObjectName(QStringLiteral("PanelButton"));
    auto* buttons = new QHBoxLayout(bar);
    buttons->setContentsMargins(4, 3, 4, 3);
    BtnCheckAudit = actionButton(checkAudit, bar, QStringLiteral("BtnCheckAudit"), QStringLiteral("复核审核启用设置"));
    BtnExamineSetup = actionButton(Action(QStringLiteral("actExamineSetup")), bar, QStringLiteral("BtnExamineSetup"));
    buttons->addWidget(BtnCheckAudit);
    buttons->addWidget(BtnExamineSetup);
    buttons->addStretch(1);
    EnableSPBtn = actionButton(Action(QStringLiteral("ActEnableExamine")), bar, QStringLiteral("EnableSPBtn"));
    BtnClose = actionButton(close, bar, QStringLiteral("BtnClose"));
    buttons->addWidget(EnableSPBtn);
    buttons->addWidget(BtnClose);
    layout->addWidget(bar);
    EnableSPBtn->hide();
}

TPopeExamineForm::~TPopeExamineForm() = default;

void TPopeExamineForm::guarded(const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
    }
}

TAction* TPopeExamineForm::Action(const QString& name) const { return m_actions->findAction(name); }

void TPopeExamineForm::GetActionLists(QList<TActionList*>& list)
{
    TvqStandardForm::GetActionLists(list);
    list << m_actions;
}

void TPopeExamineForm::ShowObject(const QString& name, const Variant& key, const QString&)
{
    TvqDM* dm = DataModule();
    const QString kind = key.isNull() || key.toString().trimmed().isEmpty() ? name.trimmed() : key.toString().trimmed();
    if (!dm || kind.isEmpty()) return;
    const int objectNo = dm->GetObjectNoOfBillKind(kind);
    if (objectNo <= 0) return;
    ObjectNo = objectNo;
    m_blKindNo = kind;
    m_readOnly = true;
    Action(QStringLiteral("ActClose"))->setText(QStringLiteral("关闭"));
    BtnClose->setText(QStringLiteral("关闭"));
    TADODataSet named;
    named.SetConnection(&dm->DBConn);
    named.SetCommandText(QStringLiteral("SELECT ObjectName FROM VAS030_01 WHERE ObjectNo = %1").arg(objectNo));
    named.Open();
    setCaption((named.IsEmpty() ? kind : named.FieldByName(QStringLiteral("ObjectName")).AsString().trimmed()) +
               QStringLiteral("__审批设置"));
    loadEditRight();
    loadFlows();
    loadPaths();
    updateActionVisibility();
    if (m_flowOnly)
        for (QPushButton* b : {BtnCheckAudit, BtnExamineSetup, EnableSPBtn}) b->hide();
    QApplication::processEvents();
    ShowModal();
}

void TPopeExamineForm::loadEditRight()
{
    TvqDM* dm = DataModule();
    m_setUpRight = dm && (dm->LoginInfo.LoginID == 1 || IsObjectInLoginSystems(dm->LoginInfo.LoginID, ObjectNo, &dm->DBConn));
}

void TPopeExamineForm::loadFlows()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    DataSetGrouping.Close();
    DataSetGrouping.SetConnection(&dm->DBConn);
    DataSetGrouping.SetCommandText(
        QStringLiteral("SELECT CAST(ObjectNo AS VARCHAR(20)) AS ObjectNo, GroupingNo, GroupingName FROM TAW026 "
                       "WHERE ObjectNo = %1 ORDER BY GroupingNo")
            .arg(ObjectNo));
    DataSetGrouping.Open();
    if (TField* f = DataSetGrouping.FindField(QStringLiteral("GroupingName"))) f->SetDisplayLabel(QStringLiteral("流程名称"));
    for (int i = 0; i < GridGrouping->Columns().Count(); ++i) {
        TColumn& c = GridGrouping->Columns()[i];
        c.SetReadOnly(true);
        c.SetVisible(c.FieldName() == u"GroupingName");
        if (c.Visible()) c.SetTitle(QStringLiteral("流程名称"));
    }
}

void TPopeExamineForm::loadPaths()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    m_groupingNo = QStringLiteral("-1");
    if (!m_chosenFlow.isEmpty() && DataSetGrouping.Locate(QStringLiteral("GroupingNo"), Variant(m_chosenFlow)))
        m_groupingNo = m_chosenFlow;
    else if (!DataSetGrouping.IsEmpty())
        m_groupingNo = DataSetGrouping.FieldByName(QStringLiteral("GroupingNo")).AsString().trimmed();
    TPopeExamineRule rule(dm->DBConn);
    rule.OpenPathGrid(StoredProcTreeModal, dm->ProductNoList, ObjectNo, 0, QString(), m_groupingNo);
    rule.FormatPathGridColumns(StoredProcTreeModal, ObjectNo, false);
    for (int i = 0; i < GridTreeModal->Columns().Count(); ++i) GridTreeModal->Columns()[i].SetReadOnly(true);
    FitApprovalGridColumns(*GridTreeModal, GridTreeModal->width());
}

void TPopeExamineForm::ShowFlowReadOnly(const QString& blKindNo)
{
    m_flowOnly = true;
    GridGrouping->hide();
    ShowObject(blKindNo, Variant(blKindNo), QString());
}

bool TPopeExamineForm::IsApprovalSuspended()
{
    TvqDM* dm = DataModule();
    if (!dm || m_blKindNo.isEmpty()) return false;
    TADODataSet row;
    row.SetConnection(&dm->DBConn);
    row.SetCommandText(QStringLiteral("SELECT BlKindNo FROM TAS030 WHERE BlKindNo = %1 AND ExamineFlowIfInure = 0")
                           .arg(sql::quotedLiteral(m_blKindNo)));
    row.Open();
    return !row.IsEmpty();
}

void TPopeExamineForm::updateActionVisibility()
{
    const bool suspended = IsApprovalSuspended();
    for (auto [name, button, shown] : {std::tuple{"actExamineSetup", BtnExamineSetup, m_setUpRight},
                                       std::tuple{"actModifyBill", BtnCheckAudit, m_setUpRight},
                                       std::tuple{"ActEnableExamine", EnableSPBtn, suspended}}) {
        Action(QString::fromLatin1(name))->setVisible(shown);
        button->setVisible(shown);
    }
}

void TPopeExamineForm::setInForce(bool inForce)
{
    TvqDM* dm = DataModule();
    if (!dm || m_blKindNo.isEmpty()) return;
    SetExamineFlowInForce(m_blKindNo, inForce, dm->DBConn);
}

void TPopeExamineForm::ExamineSetupExecute()
{
    if (!m_setUpRight) return;
    const bool on = !m_setUpMode;
    // Changing the set-up suspends the kind's approval until it is opened again.
    if (on) setInForce(false);
    m_setUpMode = on;
    updateActionVisibility();
}

void TPopeExamineForm::reopenApproval()
{
    TvqDM* dm = DataModule();
    {
        // The bills saved while approval was suspended get their steps in any case.
        WaitBoxScope wait(QStringLiteral("正在刷新数据,请稍侯......"));
        approval::StartExamineForHeldBills(m_blKindNo, dm->MenuProductNo, dm->DBConn);
    }
    if (MessageBox(this, GetPhrase(2136), captionHint(), MB_YESNO) != IDYES) return;
    WaitBoxScope wait(QStringLiteral("正在刷新数据,请稍侯......"));
    approval::StartExamineForPendingBills(m_blKindNo, dm->MenuProductNo, dm->DBConn);
}

void TPopeExamineForm::EnableExamineExecute()
{
    // Putting approval in force again needs no set-up right.
    setInForce(true);
    MessageBox(this, QStringLiteral("单据审批已开启！"), captionHint(), MB_OK);
    updateActionVisibility();
    reopenApproval();
}

void TPopeExamineForm::CheckAuditExecute()
{
    const QString kinds = sql::quotedLiteral(m_blKindNo);
    {
        // Only a kind with steps of its own has a row to switch.
        TBillKindSettingsDlg probe(TBillKindSetting::Audit, this);
        probe.setDataModule(DataModule());
        probe.Prepare(kinds, m_setUpRight);
        if (probe.Table().IsEmpty()) {
            MessageBox(this, FormatPhrase(GetPhrase(2153), {QStringLiteral("审核")}), GetPhrase(7008), MB_OK);
            return;
        }
    }
    ShowBlKindAuditDlg(this, kinds, m_setUpRight);
}

void TPopeExamineForm::CloseExecute()
{
    m_closingByAction = true;
    setModalResult(mrCancel);
    if (!isModalRunning()) close();
}

void TPopeExamineForm::FormCloseQuery(bool& canClose)
{
    TvqStandardForm::FormCloseQuery(canClose);
    // Only an operator who may set the kind up is offered to put its approval in force.
    if (!canClose || !m_closingByAction || !m_setUpRight || !IsApprovalSuspended()) return;
    switch (MessageBox(this, QString::fromUtf8(ClosingQuestion), captionHint(), MB_YESNOCANCEL)) {
    case IDYES:
        setInForce(true);
        reopenApproval();
        break;
    case IDNO:
        MessageBox(this, QStringLiteral("只有重新开启审批，单据才能进行审批"), captionHint(), MB_OK);
        break;
    default:
        canClose = false;
        m_closingByAction = false;
    }
}

} // namespace orvia::modules::system
