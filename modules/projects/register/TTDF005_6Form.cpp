/*
 * Edits the projects as a tree, on top of the register's own descriptor and rule. Describe swaps
 * in queries that add a use state, and GetTreeSQL reads the same set of projects for the tree.
 * Moving a node and closing or reopening a project go straight to the data server, apart from the
 * save; errors from them are caught and shown. After a successful close or reopen the tree is
 * reloaded and the same node selected again.
 */
#include "modules/projects/register/TTDF005_6Form.h"

#include "framework/data/bills/ProjectMove.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/projects/register/TTDF005_3Form.h"
#include "modules/projects/register/TTDF005_3Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"

namespace orvia::modules::projects {

namespace {
// A bare condition without WHERE, shared by the result list and the tree so that both hold the
// same projects.
const QString Projects = QStringLiteral("ProjTypeNo = 'C' AND ProjNo LIKE 'XD%'");
// A closed project counts as stopped: nothing is dropped on it and the tree's use view shows it apart.
const QString WithUse = QStringLiteral("SELECT P.*, CASE WHEN P.FinishState = 1 THEN 0 ELSE 1 END AS StopUseState FROM TDF005 P");
} // namespace

TBillFormDescriptor TTDF005_6Form::Describe()
{
    TBillFormDescriptor d = TTDF005_3Form::Describe();
    // FinishState 1 gives StopUseState 0; 0 and NULL both fall to ELSE and give 1.
    d.Master.SelectSQL = WithUse;
    d.Result = {QStringLiteral("TDF005"), WithUse + QStringLiteral(" WHERE ") + Projects, {}, QStringLiteral("NoPath")};
    d.TreeFields = {QStringLiteral("ParentProjNo"), QStringLiteral("NoPath"), QStringLiteral("ProjName"), QString(), QString(), QString()};
    return d;
}

TTDF005_6Form::TTDF005_6Form(QWidget* parent) : TvqBaseCustomizeTreeForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TDF005_6Form"));
    setWindowTitle(QStringLiteral("项目树"));
    MasterEdit(QStringLiteral("ProjNo"), QStringLiteral("项目号:"))->setEnabled(false);
    MasterEdit(QStringLiteral("ProjName"), QStringLiteral("项目名称:"));
    MasterEdit(QStringLiteral("ProjDescr"), QStringLiteral("项目说明:"));
    MasterEdit(QStringLiteral("Memo"), QStringLiteral("备注:"));
    ActFinish = ActionList()->addAction(QStringLiteral("ActFinish"), QStringLiteral("完结"));
    ActFinish->OnExecute = [this](TAction*) { FinishSelected(true); };
    ActCancelFinish = ActionList()->addAction(QStringLiteral("ActCancelFinish"), QStringLiteral("取消完结"));
    ActCancelFinish->OnExecute = [this](TAction*) { FinishSelected(false); };
}

QString TTDF005_6Form::GetTreeSQL() const { return WithUse + QStringLiteral(" WHERE ") + Projects; }

std::unique_ptr<TRule> TTDF005_6Form::CreateRule()
{
    // The register's rule works on this form's datasets, so its name, parent and date checks and
    // its path rewriting apply to saves made here too.
    return std::make_unique<TTDF005_3Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTDF005_6Form::FormShow()
{
    TvqBaseCustomizeTreeForm::FormShow();
    // "1=1" is true for every row, so it adds no restriction; a result that is already open is
    // left as it is.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

void TTDF005_6Form::InitNewRecord()
{
    TvqBaseCustomizeTreeForm::InitNewRecord();
    TvqDM* dm = DataModule();
    const auto set = [this](const char* field, const Variant& value) { datasetMaster.FieldByName(QLatin1String(field)).SetValue(value); };
    set("ProjTypeNo", Variant(QStringLiteral("C")));
    set("BlProcStateNo", Variant(QStringLiteral("STA")));
    set("BlActStateNo", Variant(QStringLiteral("Active")));
    // A login without a handler number stores NULL as the registrar, not an empty string.
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    set("RegManNo", me.isEmpty() ? Variant::null() : Variant(me));
    set("RegTime", Variant(GetServerDateTime(&dm->DBConn)));
    set("FinishState", Variant(false));
}

// The register's move: reported when the data server refuses it, nothing moved then.
void TTDF005_6Form::AfterMoveNode(const QString& movedKey, const QString& newParentKey, int)
{
    try {
        // TopKey stands for the top of the tree and is no project number, so a drop there is
        // passed on as an empty parent.
        MoveProject(DataModule()->DBConn, movedKey, newParentKey == TopKey ? QString() : newParentKey);
    } catch (const std::exception& e) {
        ShowOperateError(e);
    }
}

void TTDF005_6Form::FinishSelected(bool finish)
{
    const QString key = SelectedKey();
    // Without a selection, or on the top node, there is no project to close or reopen.
    if (key.isEmpty() || key == TopKey) return;
    try {
        TTDF005_3Rule::Finish(DataModule()->DBConn, key, finish);
    } catch (const std::exception& e) {
        // The project stays as stored; the form stays where it was.
        ShowOperateError(e);
        return;
    }
    // Reached only when the data server accepted the change. The key was read before the reload,
    // so the same project can be found again in the new tree.
    ReloadTree();
    SelectNode(key);
}

} // namespace orvia::modules::projects
