#include "modules/customers/credit/TTAF217Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/credit/CreditRoutines.h"
#include "modules/customers/credit/TSetCustCredFrom.h"
#include "modules/customers/credit/TTAF217_1Form.h"
#include "modules/customers/rows/TUnitRowsRule.h"
#include "platform/db/Field.h"
#include "modules/customers/credit/TCreditDepartments.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QLabel>
#include <QHash>
#include <QPushButton>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QFormLayout>
#include <QSplitter>
#include <QVBoxLayout>

namespace orvia::modules::customers {

namespace {

// One row per customer under control and state of its lines, with their totals.
const QString CustomerListSql = QStringLiteral(
    "SELECT U.IfCredStandingContl, U.CAUnitNo, U.CAUnitCode, U.CAUnitNm, L.StopUseState AS CustUseState, "
    "CAST(SUM(COALESCE(L.CredStandingSum, 0)) AS MONEY) AS CredStandingSum, CAST(SUM(COALESCE(L.AlUseSum, 0)) AS MONEY) AS AlUseSum, "
    "CAST(SUM(COALESCE(L.UnUseSum, 0)) AS MONEY) AS UnUseSum FROM TAF071 U LEFT OUTER JOIN VAF217 L ON L.CustNo = U.CAUnitNo "
    "WHERE U.CAUnitTypeNo <> 2 AND U.IfCredStandingContl = 1 AND U.StopUseState = 1 "
    "GROUP BY U.IfCredStandingContl, U.CAUnitNo, U.CAUnitCode, U.CAUnitNm, L.StopUseState ORDER BY U.CAUnitNm");

} // namespace

TBillFormDescriptor TTAF217Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = d.SequenceKey = CreditLineKind;
    d.KeyField = d.BillNoField = QStringLiteral("CredStandingNo");
    d.Master = {QStringLiteral("TAF217"), QStringLiteral("SELECT * FROM TAF217"),
                QStringLiteral("CredStandingNo,CredStandingTypeMark,CustNo,CredStandingSum,CredStandingPeriodLimit,VolidPeriod,"
                               "OperationDeptList,StopUseState,OperationCom"),
                QStringLiteral("CredStandingNo")};
    // The columns by name: the amounts the view computes keep their money type on every backend.
    d.Result = {QStringLiteral("VAF217"),
                QStringLiteral("SELECT ID, CredStandingNo, CredStandingTypeMark, CustNo, CredStandingSum, CredStandingPeriodLimit, VolidPeriod, "
                               "OperationDeptList, StopUseState, OperationCom, WorkoutManNo, AuditState, AuditMan, CredStandingType, "
                               "CredStandingPeriodLimitDay, Ifoverdue, IfoverdueState, AlUseSum, UnUseSum, CAUnitNm, ComNm, EmpNm, "
                               "AuditStateNm, StopUseStateNm, CAST(OperationDeptList AS VARCHAR(500)) AS DeptList FROM VAF217"),
                {},
                QStringLiteral("CredStandingNo")};
    d.Lookups = {{QStringLiteral("CustNo"), QStringLiteral("TAF071_2_Cred")}, {QStringLiteral("OperationCom"), QStringLiteral("TAF022_NAll")}};
    return d;
}

TTAF217Form::TTAF217Form(QWidget* parent)
    : TUnitRowsForm(Describe(), QStringLiteral("CustNo"), QStringLiteral("VAF217"),
                    {{"CredStandingType", "信誉类型"}, {"VolidPeriod", "有效期"}, {"CredStandingPeriodLimitDay", "信誉期限"},
                     {"AlUseSum", "已用金额"}, {"CredStandingSum", "信誉金额"}, {"UnUseSum", "未用金额"}, {"ComNm", "业务公司"},
                     {"DeptList", "业务部门"}, {"AuditStateNm", "审核状态"}, {"StopUseStateNm", "状态"}},
                    parent)
{
    setObjectName(QStringLiteral("TAF217Form"));
    setWindowTitle(QStringLiteral("信誉设置"));
    MasterLookup(QStringLiteral("CustNo"), QStringLiteral("TAF071_2_Cred"), QStringLiteral("客户"));
    MasterEdit(QStringLiteral("CredStandingSum"), QStringLiteral("信誉金额"));
    MasterEdit(QStringLiteral("VolidPeriod"), QStringLiteral("有效期"));
    MasterEdit(QStringLiteral("CredStandingPeriodLimit"), QStringLiteral("信誉期限"));
    // The departments are chosen, shown by their names.
    auto* depts = new QWidget(panSingleTable());
    auto* row = new QHBoxLayout(depts);
    row->setContentsMargins(0, 0, 0, 0);
    DeptListText = new QLineEdit(depts);
    DeptListText->setObjectName(QStringLiteral("DeptListText"));
    DeptListText->setReadOnly(true);
    row->addWidget(DeptListText, 1);
    auto* choose = new QPushButton(QStringLiteral("..."), depts);
    choose->setObjectName(QStringLiteral("DeptListButton"));
    row->addWidget(choose);
    static_cast<QFormLayout*>(panSingleTable()->layout())->addRow(QStringLiteral("业务部门"), depts);
    connect(choose, &QPushButton::clicked, this, [this] { DeptListCustomDlg(); });
    MasterLookup(QStringLiteral("OperationCom"), QStringLiteral("TAF022_NAll"), QStringLiteral("业务公司"));

    // The customers left of the lines.
    if (auto* split = ClientArea()->findChild<QSplitter*>(QStringLiteral("splitMain"))) {
        auto* sides = new QSplitter(Qt::Horizontal, ClientArea());
        sides->setObjectName(QStringLiteral("Splitter1"));
        auto* left = new QWidget(sides);
        left->setObjectName(QStringLiteral("Panel2"));
        auto* layout = new QVBoxLayout(left);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new QLabel(QStringLiteral("授信客户"), left));
        m_custSource.setDataSet(&CustDataSet);
        CustGrid = new TDBGrid(left);
        CustGrid->setObjectName(QStringLiteral("CustGrid"));
        CustGrid->SetDataSource(&m_custSource);
        layout->addWidget(CustGrid, 1);
        auto* outer = static_cast<QVBoxLayout*>(ClientArea()->layout());
        outer->replaceWidget(split, sides);
        outer->setStretchFactor(sides, 1);
        sides->addWidget(left);
        sides->addWidget(split);
        sides->setSizes({300, 500});
    }
    // Each line shows the names of its departments.
    datasetResult.AfterOpen.add([this](TDataSet& lines) {
        if (!DataModule()) return;
        FillFromColumn(lines, QStringLiteral("DeptList"), QStringLiteral("OperationDeptList"),
                       [this](const QString& numbers) { return DepartmentNames(DataModule()->DBConn, numbers); });
    });
    CustDataSet.AfterScroll.add([this](TDataSet& rows) {
        const QString unit = rows.Active() && !rows.IsEmpty() ? fieldText(rows, QStringLiteral("CAUnitNo")) : QStringLiteral("-1");
        if (unit != UnitNo) SetUnitNo(unit);
    });
    ActionList()->addAction(QStringLiteral("actPLAppend"), QStringLiteral("批量新增信誉金"), 201)->OnExecute =
        [this](TAction*) { actPLAppendExecute(); };
    ActionList()->addAction(QStringLiteral("ActSetCont"), QStringLiteral("添加授信客户"), 201)->OnExecute = [this](TAction*) { ActSetContExecute(); };
    ActionList()->addAction(QStringLiteral("actReSetCont"), QStringLiteral("取消授信客户"), 204)->OnExecute =
        [this](TAction*) { actReSetContExecute(); };
    ActionList()->addAction(QStringLiteral("ActionDyAudit"), QStringLiteral("审核"), 223)->OnExecute = [this](TAction*) { AuditCurrentLine(true); };
    ActionList()->addAction(QStringLiteral("ActCancelAudit"), QStringLiteral("取消审核"), 223)->OnExecute =
        [this](TAction*) { AuditCurrentLine(false); };
}

std::unique_ptr<TRule> TTAF217Form::CreateRule()
{
    return std::make_unique<TUnitRowsRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult,
                                           TUnitRowsColumns{QStringLiteral("TAF217"), QStringLiteral("CustNo"),
                                                         QStringLiteral("CredStandingTypeMark,CustNo,CredStandingSum,CredStandingPeriodLimit,VolidPeriod"),
                                                         CreditLineKind, {}, {}});
}

void TTAF217Form::RefreshCustomers()
{
    const QString current = CustDataSet.Active() && !CustDataSet.IsEmpty() ? fieldText(CustDataSet, QStringLiteral("CAUnitNo")) : QString();
    CustDataSet.Close();
    CustDataSet.SetConnection(&DataModule()->DBConn);
    CustDataSet.SetCommandText(CustomerListSql);
    CustDataSet.Open();
    if (!current.isEmpty()) CustDataSet.Locate(QStringLiteral("CAUnitNo"), Variant(current));
    SetUnitNo(CustDataSet.IsEmpty() ? QStringLiteral("-1") : fieldText(CustDataSet, QStringLiteral("CAUnitNo")));
}

void TTAF217Form::FormShow()
{
    TUnitRowsForm::FormShow();
    if (m_shown) return;
    m_shown = true;
    // A customer's lines are listed in use and stopped alike.
    ShowAll();
    RefreshCustomers();
    if (HiddenAppendMode) {
        // Never seen: the batch dialog for the preset customers, then the form closes.
        setGeometry(-3000, 0, 0, 0);
        actPLAppendExecute();
        close();
    }
}

void TTAF217Form::DataSetOpened(TDataSet& dataSet)
{
    TUnitRowsForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetResult) return;
    for (const char* hidden : {"ID", "CredStandingNo", "CredStandingTypeMark", "CustNo", "CredStandingPeriodLimit", "OperationDeptList",
                               "StopUseState", "OperationCom", "WorkoutManNo", "AuditState", "AuditMan", "Ifoverdue", "IfoverdueState",
                               "CAUnitNm", "EmpNm"})
        if (TField* f = datasetResult.FindField(QLatin1String(hidden))) f->SetVisible(false);
}

void TTAF217Form::DoAppend() { actPLAppendExecute(); }

void TTAF217Form::actPLAppendExecute()
{
    QStringList customers = PresetCustNos;
    if (customers.isEmpty()) customers = CheckedCustomers;
    if (customers.isEmpty() && CustDataSet.Active() && !CustDataSet.IsEmpty()) customers << fieldText(CustDataSet, QStringLiteral("CAUnitNo"));
    if (customers.isEmpty()) return;
    TTAF217_1Form dialog(*this);
    dialog.CustNoList = customers;
    dialog.LoadCustomers();
    if (RunBatchDialog)
        RunBatchDialog(dialog);
    else
        dialog.exec();
    RefreshCustomers();
    CustDataSet.Locate(QStringLiteral("CAUnitNo"), Variant(customers.first()));
}

bool TTAF217Form::refuseAudited(int phrase)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty() || fieldText(datasetResult, QStringLiteral("AuditState")) != u"1") return false;
    MessageBox(this, GetPhrase(phrase), GetPhrase(7008) + QStringLiteral("(8068)"), MB_OK | MB_ICONINFORMATION);
    return true;
}

void TTAF217Form::DoEdit()
{
    if (refuseAudited(8202)) return;
    TUnitRowsForm::DoEdit();
    DeptListText->setText(DepartmentNames(DataModule()->DBConn, fieldText(datasetMaster, QStringLiteral("OperationDeptList"))));
}

void TTAF217Form::DeptListCustomDlg()
{
    if (!datasetMaster.Active() || (FormState != FormStates::Append && FormState != FormStates::Edit)) return;
    QString chosen = fieldText(datasetMaster, QStringLiteral("OperationDeptList"));
    if (!ChooseDepartments(*this, ObjectNo > 0 ? ObjectNo : CreditObject, chosen, RunChooser)) return;
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    datasetMaster.FieldByName(QStringLiteral("OperationDeptList")).SetValue(chosen.isEmpty() ? Variant::null() : Variant(chosen));
    DeptListText->setText(DepartmentNames(DataModule()->DBConn, chosen));
}

bool TTAF217Form::FormDeleteBefore() { return !refuseAudited(8203) && TUnitRowsForm::FormDeleteBefore(); }

void TTAF217Form::setLineInUse(bool inUse)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString line = fieldText(datasetResult, QStringLiteral("CredStandingNo"));
    setCreditLineInUse(DataModule()->DBConn, line, inUse);
    RequeryAndLocate(Variant(line));
    RefreshCustomers();
}

void TTAF217Form::SetStopUse()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    if (MessageBox(this, GetStopUseConfirmText(), GetPhrase(7008), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK) return;
    setLineInUse(false);
}

void TTAF217Form::SetStartUse()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    if (MessageBox(this, GetPhrase(1054), GetPhrase(7008), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK) return;
    setLineInUse(true);
}

void TTAF217Form::runCreditCustomers(TSetCustCredFrom& window)
{
    window.setWindowFlags(Qt::Dialog);
    window.setDataModule(DataModule());
    window.Initialize();
    // The candidates start at the current customer (the cancel lists the credit customers).
    if (CustDataSet.Active() && !CustDataSet.IsEmpty())
        window.AllDataSet.Locate(QStringLiteral("CAUnitNo"), Variant(fieldText(CustDataSet, QStringLiteral("CAUnitNo"))));
    if (RunCreditCustomers) RunCreditCustomers(window);
    else window.ShowModal();
    RefreshCustomers();
}

void TTAF217Form::ActSetContExecute()
{
    TSetCustCredFrom window(this);
    runCreditCustomers(window);
    if (!window.SetCustNos.isEmpty()) CustDataSet.Locate(QStringLiteral("CAUnitNo"), Variant(window.SetCustNos.first()));
}

void TTAF217Form::actReSetContExecute()
{
    TReSetCustCredFrom window(this);
    runCreditCustomers(window);
}

void TTAF217Form::AuditCurrentLine(bool audit)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString line = fieldText(datasetResult, QStringLiteral("CredStandingNo"));
    auditCreditLine(DataModule()->DBConn, line, audit, DataModule()->LoginInfo.HandlerNo);
    MessageBox(this, audit ? QStringLiteral("审核成功!") : QStringLiteral("取消审核成功!"), QStringLiteral("提示"), MB_OK);
    RequeryAndLocate(Variant(line));
}

} // namespace orvia::modules::customers
