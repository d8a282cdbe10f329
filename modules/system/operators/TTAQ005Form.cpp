#include "modules/system/operators/TTAQ005Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "modules/system/operators/TTAQ005Rule.h"
#include "modules/system/operators/TTAQ005_CForm.h"
#include "modules/system/operators/TTAQ005_IPLoginFrm.h"
#include "modules/system/rights/TAssignPermitForm.h"
#include "modules/system/rights/TTAQ001_PopeForm.h"
#include "framework/data/rights/RightsRoutines.h"
#include "platform/ui/MessageBox.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Edits.h"

#include <QFormLayout>
#include <QFrame>
#include <QLabel>

namespace orvia::modules::system {

TBillFormDescriptor TTAQ005Form::Describe()
{
    TBillFormDescriptor d;
    d.KeyField = QStringLiteral("LoginID");
    d.BillNoField = QStringLiteral("LoginID");
    d.Master = {QStringLiteral("TAQ005"),
                QStringLiteral("SELECT LoginID, HandlerNo, HandlerCode, HandlerNm, Purview, ipaddress FROM VAQ005"),
                QStringLiteral("HandlerNo"), QStringLiteral("LoginID")};
    // The register lists the operators in use, the super user and the administrators first.
    d.Result = {QStringLiteral("VAQ005"),
                QStringLiteral("SELECT LoginID, HandlerNo, HandlerCode, HandlerNm, Purview, ipaddress FROM VAQ005 WHERE StopUseState = 1"),
                QString(), QStringLiteral("Purview DESC, LoginID")};
    return d;
}

TTAQ005Form::TTAQ005Form(QWidget* parent) : TvqBaseInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAQ005Form"));
    setWindowTitle(QStringLiteral("操作者注册"));
    MasterEdit(QStringLiteral("LoginID"), QStringLiteral("操作者ID:"))->setReadOnly(true);
    MasterEdit(QStringLiteral("HandlerNo"), QStringLiteral("操作者名称:"));
    m_password = new TEdit(panSingleTable());
    m_password->setObjectName(QStringLiteral("Password"));
    m_password->setEchoMode(QLineEdit::Password);
    auto* label = new QLabel(QStringLiteral("密码:"), panSingleTable());
    label->setObjectName(QStringLiteral("labPassword"));
    static_cast<QFormLayout*>(panSingleTable()->layout())->addRow(label, m_password);
    if (TAction* a = Action(QStringLiteral("actAppendButton"))) a->setText(QStringLiteral("新增操作者"));
    if (TAction* a = Action(QStringLiteral("actEdit"))) a->setToolTip(QStringLiteral("修改密码"));
    TAction* systems = ActionList()->addAction(QStringLiteral("ActHandleStart1SysAggre"), QStringLiteral("系统启用"));
    systems->OnExecute = [this](TAction*) { SetStartSystems(); };
    TAction* assign = ActionList()->addAction(QStringLiteral("actAssignPermission"), QStringLiteral("权限分配"));
    assign->OnExecute = [this](TAction*) { AssignPermission(); };
    TAction* addresses = ActionList()->addAction(QStringLiteral("ActIPLogin"), QStringLiteral("IP注册"));
    addresses->OnExecute = [this](TAction*) { SetLoginAddresses(); };
    addresses->setToolTip(QStringLiteral("设置可登陆系统的IP地址"));
    TAction* rights = ActionList()->addAction(QStringLiteral("ActPopedom"), QStringLiteral("权限设置"));
    rights->setToolTip(QStringLiteral("设置操作者权限"));
    rights->OnExecute = [this](TAction*) { SetRights(); };
    systems->setToolTip(QStringLiteral("设置可操作的系统模块"));
    TAction* clear = ActionList()->addAction(QStringLiteral("actDelStop"), QStringLiteral("清除"));
    clear->setToolTip(QStringLiteral("清除无用数据"));
    clear->OnExecute = [this](TAction*) { ClearStopped(); };
    // The super user's row is neither edited nor deleted here.
    for (auto [name, phrase] : {std::pair{"actEdit", 7047}, {"actDelete", 7046}})
        if (TAction* a = Action(QString::fromLatin1(name)))
            a->OnExecute = [this, refusal = phrase, base = a->OnExecute](TAction* self) {
                if (!datasetResult.IsEmpty() && datasetResult.FieldByName(QStringLiteral("LoginID")).AsInteger() == 1)
                    MessageBox(this, GetPhrase(refusal), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
                else if (base)
                    base(self);
            };
}

void TTAQ005Form::ClearStopped()
{
    if (MessageBox(this,
                   QStringLiteral("将清除所有停用的操作者记录！\r\n注意：此操作将取消所有停用操作者对应的所有的约束和操作权限，是否继续？"),
                   GetPhrase(7008), MB_OKCANCEL | MB_ICONINFORMATION) == IDCANCEL)
        return;
    TADOStoredProc proc;
    proc.SetConnection(&DataModule()->DBConn);
    proc.SetProcedureName(QStringLiteral("RAQ005_ClearStoppedOperators;1"));
    proc.Parameters().Refresh();
    proc.ExecProc();
    Query();
}

void TTAQ005Form::SetRights()
{
    TTAQ001_PopeForm form(this);
    form.setWindowFlags(Qt::Dialog);
    form.setDataModule(DataModule());
    if (!datasetResult.IsEmpty()) form.OpenForOperator(datasetResult.FieldByName(QStringLiteral("LoginID")).AsInteger());
    if (BeforeDialog) BeforeDialog(&form);
    form.ShowModal();
    Query();
}

void TTAQ005Form::FormShow()
{
    TvqBaseInputForm::FormShow();
    const bool super = DataModule() && DataModule()->LoginInfo.LoginID == 1;
    if (TAction* a = Action(QStringLiteral("ActIPLogin"))) a->setVisible(super);
    // Other operators get the doors of the objects they hold: rights setting and system start.
    const QStringList held = super || !DataModule() ? QStringList()
                                                    : GetOperatorObjectList(DataModule()->LoginInfo.LoginID, &DataModule()->DBConn).split(u',');
    if (TAction* a = Action(QStringLiteral("ActPopedom"))) a->setVisible(super || held.contains(QStringLiteral("1524")));
    if (TAction* a = Action(QStringLiteral("ActHandleStart1SysAggre"))) a->setVisible(super || held.contains(QStringLiteral("8004")));
}

void TTAQ005Form::SetStartSystems()
{
    if (datasetResult.IsEmpty()) return;
    const int loginId = datasetResult.FieldByName(QStringLiteral("LoginID")).AsInteger();
    TTAQ005_CForm dialog(this);
    dialog.setWindowFlags(Qt::Dialog);
    dialog.setDataModule(DataModule());
    dialog.LoadOperator(loginId);
    if (BeforeDialog) BeforeDialog(&dialog);
    if (dialog.ShowModal() != mrOk) return;
    try {
        TADODataSet row;
        row.SetConnection(&DataModule()->DBConn);
        row.SetCommandText(QStringLiteral("SELECT HandleStart1SysAggre FROM TAQ005 WHERE LoginID = :LoginID"));
        row.Parameters().ParamByName(QStringLiteral("LoginID")).SetValue(loginId);
        row.Open();
        const QStringList shown = dialog.ShownSystems();
        QStringList kept;
        if (!row.IsEmpty())
            for (const QString& s : row.FieldByName(QStringLiteral("HandleStart1SysAggre")).AsString().split(u',', Qt::SkipEmptyParts))
                if (!shown.contains(s.trimmed())) kept << s.trimmed();
        TADOStoredProc proc;
        proc.SetConnection(&DataModule()->DBConn);
        proc.SetProcedureName(QStringLiteral("RAQ005_SetStartSystems;1"));
        proc.Parameters().Refresh();
        proc.Parameters().ParamByName(QStringLiteral("@LoginID")).SetValue(loginId);
        proc.Parameters().ParamByName(QStringLiteral("@SysList")).SetValue((kept + dialog.ChosenSystems()).join(u','));
        proc.ExecProc();
    } catch (const std::exception& e) {
        AppMessageBox(QStringLiteral("数据保存出错，请刷新后重新执行!\n") + QString::fromUtf8(e.what()), QStringLiteral("错误"),
                      MB_OK | MB_ICONINFORMATION);
    }
    Query();
    datasetResult.Locate(QStringLiteral("LoginID"), loginId);
}

void TTAQ005Form::AssignPermission()
{
    if (datasetResult.IsEmpty() || datasetResult.FieldByName(QStringLiteral("HandlerNo")).IsNull()) return;
    TAssignPermitForm form(this);
    form.setWindowFlags(Qt::Dialog);
    form.setDataModule(DataModule());
    form.Prepare();
    form.SetOperator(datasetResult.FieldByName(QStringLiteral("HandlerNo")).AsString());
    if (BeforeDialog) BeforeDialog(&form);
    form.ShowModal();
}

void TTAQ005Form::SetLoginAddresses()
{
    if (datasetResult.IsEmpty() || !DataModule() || DataModule()->LoginInfo.LoginID != 1) return;
    const int loginId = datasetResult.FieldByName(QStringLiteral("LoginID")).AsInteger();
    TTAQ005_IPLoginFrm dialog(this);
    dialog.setWindowFlags(Qt::Dialog);
    dialog.setDataModule(DataModule());
    dialog.SetOperator(QString::number(loginId), datasetResult.FieldByName(QStringLiteral("ipaddress")).AsString());
    dialog.setCaption(datasetResult.FieldByName(QStringLiteral("HandlerNm")).AsString().trimmed() + QStringLiteral("----员工IP地址"));
    dialog.resize(800, 600);
    if (BeforeDialog) BeforeDialog(&dialog);
    dialog.ShowModal();
    Query();
    datasetResult.Locate(QStringLiteral("LoginID"), loginId);
}

std::unique_ptr<TRule> TTAQ005Form::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    auto rule = std::make_unique<TTAQ005Rule>(dm->DBConn, Descriptor(), &datasetMaster, &datasetResult);
    rule->Password = [this] { return m_password->text(); };
    return rule;
}

void TTAQ005Form::SetFormState(uint8_t state)
{
    TvqBaseInputForm::SetFormState(state);
    // A password is typed anew for every save; the employee of an operator stays his.
    m_password->clear();
    m_password->setEnabled(state == FormStates::Append || state == FormStates::Edit);
    if (QWidget* employee = findChild<QWidget*>(QStringLiteral("edtHandlerNo")))
        employee->setEnabled(state == FormStates::Append);
}

} // namespace orvia::modules::system
