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
#include "framework/controls/TNavigateTreeView.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/forms/FormRoutines.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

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
    TAction* employee = ActionList()->addAction(QStringLiteral("ActNewEmp"), QStringLiteral("新增员工"));
    employee->OnExecute = [this](TAction*) { NewEmployee(); };
    makeNavigation();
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

void TTAQ005Form::makeNavigation()
{
    // The list moves to the right of the navigation panel.
    auto* split = findChild<QSplitter*>(QStringLiteral("splitMain"));
    auto* outer = split ? qobject_cast<QVBoxLayout*>(ClientArea()->layout()) : nullptr;
    if (!outer) return;
    auto* sides = new QSplitter(Qt::Horizontal, ClientArea());
    sides->setObjectName(QStringLiteral("splitNavigation"));
    outer->replaceWidget(split, sides);
    PanNavigation = new QFrame(sides);
    PanNavigation->setObjectName(QStringLiteral("PanNavigation"));
    auto* column = new QVBoxLayout(PanNavigation);
    column->setContentsMargins(0, 0, 0, 0);
    // "隐藏导航" above the trees, "显示导航" in the title strip while they are hidden.
    BtnClose = new QToolButton(PanNavigation);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setText(QStringLiteral("隐藏导航"));
    column->addWidget(BtnClose, 0, Qt::AlignRight);
    BtnOpen = new QToolButton(ClientArea());
    BtnOpen->setObjectName(QStringLiteral("BtnOpen"));
    BtnOpen->setText(QStringLiteral("显示导航"));
    BtnOpen->hide();
    if (auto* title = findChild<QFrame*>(QStringLiteral("panTitle")); title && title->layout()) title->layout()->addWidget(BtnOpen);
    connect(BtnClose, &QToolButton::clicked, this, [this] { ShowNavigation(false); });
    connect(BtnOpen, &QToolButton::clicked, this, [this] { ShowNavigation(true); });
    auto tree = [&](const char* name, const char* title, QLabel*& label) {
        label = new QLabel(QString::fromUtf8(title), PanNavigation);
        label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Title"));
        column->addWidget(label);
        auto* t = new TSigleNaviTreeView(PanNavigation);
        t->setObjectName(QString::fromLatin1(name));
        t->AddRootNode = true;
        column->addWidget(t, 1);
        return t;
    };
    TreeView2 = tree("TreeView2", "公司", ComTitle);
    TreeView = tree("TreeView", "部门", DeptTitle);
    sides->addWidget(PanNavigation);
    sides->addWidget(split);
    sides->setStretchFactor(1, 1);
    for (TSigleNaviTreeView* t : {TreeView2, TreeView})
        connect(t, &QTreeView::clicked, this, [this, t] { TreeNodeChosen(t); });
}

void TTAQ005Form::ShowNavigation(bool on)
{
    PanNavigation->setVisible(on);
    BtnOpen->setVisible(!on);
    if (BtnOpen->parentWidget()) BtnOpen->parentWidget()->show();
}

void TTAQ005Form::FormCreate()
{
    TvqBaseInputForm::FormCreate();
    if (!DataModule() || !TreeView2) return;
    TreeView2->SetConnection(&DataModule()->DBConn);
    TreeView2->SetSQL(QStringLiteral("SELECT ComNo AS ID, NULL AS PID, ComNm AS Name, '/' + ComNo + '/' AS NoPath, ListSn "
                                     "FROM TAF022 WHERE StopUseState = 1"));
    TreeView->SetConnection(&DataModule()->DBConn);
    TreeView->SetSQL(QStringLiteral("SELECT DeptNo AS ID, CASE WHEN Up IS NULL OR Up = '' THEN NULL ELSE Up END AS PID, "
                                    "DeptNm AS Name, NoPath, ListSn FROM TAF066 WHERE StopUseState = 1 ORDER BY NoPath"));
    for (TSigleNaviTreeView* t : {TreeView2, TreeView}) {
        t->FillTree();
        t->expandToDepth(0);
    }
}

void TTAQ005Form::TreeNodeChosen(TSigleNaviTreeView* tree)
{
    QLabel* title = tree == TreeView2 ? ComTitle : DeptTitle;
    const QString kind = tree == TreeView2 ? QStringLiteral("公司") : QStringLiteral("部门");
    const QModelIndex current = tree->currentIndex();
    title->setText(current.isValid() ? kind + QStringLiteral("：") + current.data().toString() : kind);
    if (DataModule()) Query();
}

QString TTAQ005Form::GetDefaultCondition() const
{
    // An operator belongs to the companies of his employee's company rows in
    // use and to the departments of his department rows in use.
    QString condition = QStringLiteral("1=1");
    const struct {
        TSigleNaviTreeView* tree;
        const char* links;
    } trees[] = {
        {TreeView2, "(SELECT EmpNo, '/' + ComNo + '/' AS NoPath FROM TAF182 WHERE Start1State = 1) AS TEMPTAF182"},
        {TreeView, "(SELECT TAF183.EmpNo, TAF066.NoPath FROM TAF183 JOIN TAF066 ON TAF066.DeptNo = TAF183.DeptNo "
                   "WHERE TAF183.StopUseState = 1) AS TEMPTAF183"},
    };
    for (const auto& t : trees) {
        if (!t.tree) continue;
        const QModelIndex current = t.tree->currentIndex();
        const TNaTreeNodeEx* record = current.isValid() ? t.tree->Record(t.tree->SelectedNode()) : nullptr;
        if (!record || record->Root) continue;
        condition += QStringLiteral(" AND ") +
                     t.tree->GetCondition(QStringLiteral("HandlerNo"), QStringLiteral("EmpNo"), QStringLiteral("NoPath"),
                                          QString::fromLatin1(t.links))
                         .LiteralText();
    }
    return condition;
}

void TTAQ005Form::NewEmployee()
{
    // The employee form as its quick entry: only its input window shows.
    const TBillClassEntry* entry = FindBillClassEntry(u"TAF074");
    if (!entry || !entry->formClass) return;
    std::unique_ptr<QWidget> made(CreateObjectForm(entry->formClass, QStringLiteral("TAF074"), ShowHidden));
    auto* form = qobject_cast<TvqRootForm*>(made.get());
    if (!form) return;
    if (auto* input = qobject_cast<TvqBaseInputForm*>(form)) input->UseInputDialogOnly();
    if (BeforeDialog) BeforeDialog(form);
    form->ShowModal();
    made.reset();
    Query();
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
    if (TAction* a = Action(QStringLiteral("ActNewEmp"))) a->setVisible(super || held.contains(QStringLiteral("1503")));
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
    // The list names the stopped systems among each operator's enabled ones, for the product.
    TBillFormDescriptor d = Descriptor();
    d.Result.SelectSQL = QStringLiteral("SELECT LoginID, HandlerNo, HandlerCode, HandlerNm, Purview, ipaddress, "
                                        "dbo.FAQ005(%1, HandleStart1SysAggre, 0) AS StopSysName FROM VAQ005 WHERE StopUseState = 1")
                             .arg(sql::quotedLiteral(PlainProductNo(dm->ProductNoList)));
    auto rule = std::make_unique<TTAQ005Rule>(dm->DBConn, d, &datasetMaster, &datasetResult);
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
