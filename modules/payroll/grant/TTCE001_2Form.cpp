#include "modules/payroll/grant/TTCE001_2Form.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/payroll/grant/TTCE001_1Form.h"
#include "modules/payroll/grant/TTCE001_GrantQueryForm.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QSet>
#include <QSignalBlocker>
#include <QTabBar>

namespace orvia::modules::payroll {

namespace {
const QString GrantOperation = QStringLiteral("2318");
const QString AllKinds = QStringLiteral("-1");
} // namespace

TTCE001_2Form::TTCE001_2Form(QWidget* parent) : TTCE001Form(parent)
{
    setObjectName(QStringLiteral("TCE001_2Form"));
    setWindowTitle(QStringLiteral("收入发放"));
    ActGrant->setText(QStringLiteral("未发查询"));
    ActGrant->OnExecute = [this](TAction*) { openGrantQuery(); };
    if (TAction* query = Action(QStringLiteral("actQuery"))) query->setText(QStringLiteral("已发查询"));
    ActViewByCom = ActionList()->addAction(QStringLiteral("ActViewByCom"), QStringLiteral("按公司查看"));
    ActViewByCom->OnExecute = [this](TAction*) { viewByCompany(); };
    for (const char* name : {"actViewBackForm", "actBillRemark", "actPrinter"})
        if (TAction* hidden = Action(QString::fromLatin1(name))) hidden->setVisible(false);

    QWidget* list = ResultGrid() ? ResultGrid()->parentWidget() : nullptr;
    TabIncomeKind = new QTabBar(list ? list : this);
    TabIncomeKind->setObjectName(QStringLiteral("TabIncomeKindNo"));
    TabIncomeKind->hide();
    if (auto* column = list ? qobject_cast<QBoxLayout*>(list->layout()) : nullptr) column->insertWidget(0, TabIncomeKind);
    connect(TabIncomeKind, &QTabBar::currentChanged, this, [this](int tab) {
        const QString kind = tab < 0 ? AllKinds : TabIncomeKind->tabData(tab).toString();
        kind_ = kind == AllKinds ? QString() : kind;
        hookKindFilter();
        RefreshFilterState();
    });
    datasetResult.AfterOpen.add([this](TDataSet&) { kindsStale_ = true; });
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

void TTCE001_2Form::viewByCompany()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) {
        ShowMessage(QStringLiteral("没有记录，不能按公司查看！"));
        return;
    }
    TTCE001_1Form dialog(DataModule()->DBConn, this);
    dialog.SetBillNos(ChosenBillNos());
    if (OnViewByCom) OnViewByCom(dialog);
    else dialog.exec();
}

void TTCE001_2Form::RefreshActionStates()
{
    TTCE001Form::RefreshActionStates();
    if (kindsStale_ && datasetResult.Active()) {
        kindsStale_ = false;
        fillKindTabs();
    }
    const uint8_t state = GetFormState();
    const bool entering = state == FormStates::Append || state == FormStates::Edit;
    const bool listed = datasetResult.Active() && !datasetResult.IsEmpty();
    if (ActCancelGrant) ActCancelGrant->setEnabled(!entering && listed);
    if (ActViewByCom) ActViewByCom->setEnabled(!entering && listed);
}

// The kinds of the bills listed, in the order of their sequence numbers; the tab chosen before stays
// chosen while its kind is listed, else the first.
void TTCE001_2Form::fillKindTabs()
{
    QSet<QString> listed;
    {
        TDataSet rows;
        rows.Clone(datasetResult);
        for (rows.First(); !rows.Eof(); rows.Next()) listed.insert(rows.FieldByName(QStringLiteral("IncomeKindNo")).AsString().trimmed());
    }
    const QString before = kind_.isEmpty() && TabIncomeKind->count() > 0 ? AllKinds : kind_;
    {
        const QSignalBlocker quiet(TabIncomeKind);
        while (TabIncomeKind->count() > 0) TabIncomeKind->removeTab(0);
        if (!listed.isEmpty()) {
            auto kinds = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT IncomeKindNo, IncomeKindName FROM TAC051 ORDER BY Sn, IncomeKindNo"));
            for (kinds->First(); !kinds->Eof(); kinds->Next())
                if (const QString kind = kinds->Fields(0).AsString().trimmed(); listed.contains(kind))
                    TabIncomeKind->setTabData(TabIncomeKind->addTab(kinds->Fields(1).AsString().trimmed()), kind);
            TabIncomeKind->setTabData(TabIncomeKind->addTab(QStringLiteral("全部")), AllKinds);
        }
    }
    TabIncomeKind->setVisible(TabIncomeKind->count() > 0);
    int at = 0;
    for (int i = 0; i < TabIncomeKind->count(); ++i)
        if (TabIncomeKind->tabData(i).toString() == before) at = i;
    const QString chosen = TabIncomeKind->count() > 0 ? TabIncomeKind->tabData(at).toString() : AllKinds;
    {
        const QSignalBlocker quiet(TabIncomeKind);
        if (TabIncomeKind->count() > 0) TabIncomeKind->setCurrentIndex(at);
    }
    const QString kind = chosen == AllKinds ? QString() : chosen;
    if (kind != kind_ || !kind.isEmpty()) {
        kind_ = kind;
        hookKindFilter();
        RefreshFilterState();
    }
}

void TTCE001_2Form::hookKindFilter()
{
    if (kindFilterHooked_) return;
    kindFilterHooked_ = true;
    datasetResult.OnFilterRecord.add([this](TDataSet& row, bool& accept) {
        if (accept && !kind_.isEmpty()) accept = row.FieldByName(QStringLiteral("IncomeKindNo")).AsString().trimmed() == kind_;
    });
}

} // namespace orvia::modules::payroll
