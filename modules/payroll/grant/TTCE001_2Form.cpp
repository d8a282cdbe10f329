#include "modules/payroll/grant/TTCE001_2Form.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/payroll/grant/TTCE001_GrantQueryForm.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia::modules::payroll {

namespace {
const QString GrantOperation = QStringLiteral("2318");
} // namespace

TTCE001_2Form::TTCE001_2Form(QWidget* parent) : TTCE001Form(parent)
{
    setObjectName(QStringLiteral("TCE001_2Form"));
    setWindowTitle(QStringLiteral("收入发放"));
    ActGrant->setText(QStringLiteral("未发查询"));
    ActGrant->OnExecute = [this](TAction*) { openGrantQuery(); };
}

bool TTCE001_2Form::CanGrant() const
{
    TvqDM* dm = DataModule();
    if (!dm) return false;
    if (dm->LoginInfo.LoginID == 1) return true;
    if (!dm->Permission) return false;
    TADODataSet held;
    if (!dm->Permission->GetOperateList(dm->GetObjectNoOfBillKind(QStringLiteral("TCE001_2")), held)) return false;
    for (held.First(); !held.Eof(); held.Next())
        if (held.Fields(0).AsString().trimmed() == GrantOperation) return true;
    return false;
}

void TTCE001_2Form::openGrantQuery()
{
    TTCE001_GrantQueryForm dialog(DataModule()->DBConn, QStringLiteral("未发查询窗"), CanGrant(), this);
    dialog.AskGrantMonth = [this] { return askMonth(); };
    if (!dialog.Load()) {
        ShowMessage(QStringLiteral("无可发放的收入！"));
        return;
    }
    if (OnGrantQuery) OnGrantQuery(dialog);
    else dialog.exec();
}

} // namespace orvia::modules::payroll
