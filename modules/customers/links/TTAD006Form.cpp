/*
 * Keeps the links between employees and customers, entered by hand or generated from sales
 * deliveries. The descriptor defines tables, lookups, edits and query conditions, and the
 * constructor adds condition controls under the names the descriptor uses, which is how
 * GetQueryCondition() pairs them. The import asks for a range of days, leaves the work to
 * TTAD006Rule and reads the list again only when records were made.
 */
#include "modules/customers/links/TTAD006Form.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "modules/customers/common/CustomerFormParts.h"
#include "modules/customers/links/TTAD006Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace orvia::modules::customers {

// Records are edited in TAD006, while the list comes from the view VAD006, sorted by employee
// number.
TBillFormDescriptor TTAD006Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAD006");
    d.KeyField = d.BillNoField = QStringLiteral("BlNo");
    d.Master = {QStringLiteral("TAD006"), QStringLiteral("SELECT * FROM TAD006"),
                QStringLiteral("BlNo,EmpNo,CustNo,DeptNo,Start1Dt,StopUseDt,HandleManNo,AutoMark"), QStringLiteral("BlNo")};
    d.Result = {QStringLiteral("VAD006"), QStringLiteral("SELECT * FROM VAD006"), {}, QStringLiteral("EmpNo")};
    d.Lookups = {{QStringLiteral("EmpNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("CustNo"), QStringLiteral("TAF071")},
                 {QStringLiteral("DeptNo"), QStringLiteral("TAF066")}};
    d.MasterEdits = {{QStringLiteral("EmpNo"), QStringLiteral("员工名称:")},
                     {QStringLiteral("CustNo"), QStringLiteral("往来单位名称:")},
                     {QStringLiteral("DeptNo"), QStringLiteral("部门名称:")}};
    // Each entry holds a column, an operator and the object name of its control. The names must
    // equal those set in the constructor, and the columns must exist in the view. Both names are
    // searched with like, the department by equality.
    d.QueryConditions = {{QStringLiteral("EmpNm"), QStringLiteral("like"), QStringLiteral("QEmpNm")},
                         {QStringLiteral("CustName"), QStringLiteral("like"), QStringLiteral("QCustName")},
                         {QStringLiteral("DeptNo"), QStringLiteral("="), QStringLiteral("vqLookUpComboBox23")}};
    d.Rule = RuleOf<TTAD006Rule>();
    return d;
}

TTAD006Form::TTAD006Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAD006Form"));
    setWindowTitle(QStringLiteral("员工客户表"));
    QFormLayout* form = AddConditionEdits(*this, {{"QEmpNm", "员工名称:"}, {"QCustName", "往来单位名称:"}});
    // Both edits were created by AddConditionEdits() under these names; the members only give
    // direct access to them.
    QEmpNm = form->parentWidget()->findChild<QLineEdit*>(QStringLiteral("QEmpNm"));
    QCustName = form->parentWidget()->findChild<QLineEdit*>(QStringLiteral("QCustName"));
    QDeptNo = new TvqLookUpComboBox2(form->parentWidget());
    // Must stay equal to the name in the descriptor's conditions, otherwise the department would
    // no longer be paired with its control.
    QDeptNo->setObjectName(QStringLiteral("vqLookUpComboBox23"));
    QDeptNo->setDispatchCode(QStringLiteral("TAF066"));
    QDeptNo->setDisplayNullText(QStringLiteral("  <全  部>"));
    form->addRow(QStringLiteral("部门名称:"), QDeptNo);
    TAction* catchLinks = ActionList()->addAction(QStringLiteral("actCatchFromTBC003"), QStringLiteral("从销货单中自动生成"));
    catchLinks->OnExecute = [this](TAction*) { actCatchFromTBC003Execute(); };
}

// Returns the chosen days, or nothing when the dialog is closed without 确定.
std::optional<TTAD006Form::DateRange> TTAD006Form::rangeDialog()
{
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("TAD006DTRangeDlg"));
    dialog.setWindowTitle(QStringLiteral("请输入在销货单中搜索的时间范围"));
    auto* form = new QFormLayout(&dialog);
    auto* range = new QHBoxLayout;
    // The day comes from the server, so a wrong workstation clock does not shift the proposal. On
    // 31 March the range starts at 1 March, 30 days earlier.
    const QDate today = GetServerDateTime(&DataModule()->DBConn).date();
    auto* from = new QDateEdit(today.addDays(-30), &dialog);
    from->setObjectName(QStringLiteral("DtFrom"));
    auto* to = new QDateEdit(today, &dialog);
    to->setObjectName(QStringLiteral("DtTo"));
    range->addWidget(from);
    range->addWidget(new QLabel(QStringLiteral("到"), &dialog));
    range->addWidget(to);
    form->addRow(QStringLiteral("时间范围:"), range);
    // There is no cancel button: Escape or the window button rejects the dialog, and exec() then
    // does not return Accepted.
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return DateRange{DateTime::fromQDate(from->date()), DateTime::fromQDate(to->date())};
}

void TTAD006Form::actCatchFromTBC003Execute()
{
    // A ChooseRange that is set replaces the dialog, so the import can run without one. An empty
    // range ends the action before anything is generated.
    const std::optional<DateRange> range = ChooseRange ? ChooseRange() : rangeDialog();
    if (!range) return;
    const int made = TTAD006Rule::ImportFromSalesDeliveries(DataModule()->DBConn, range->first, range->second);
    if (made > 0) {
        // The list is read again before the message, so the new links are already there when the
        // count is shown. The key is an empty Variant, as no single record is to be found.
        RequeryAndLocate(Variant());
        MessageBox(this, QStringLiteral("生成%1条记录。").arg(made), QStringLiteral("信息"), MB_OK);
    } else {
        MessageBox(this, QStringLiteral("无记录生成。"), QStringLiteral("信息"), MB_OK);
    }
}

TSqlCondition TTAD006Form::GetQueryCondition() const
{
    // Embedded, the form's panels sit in its host: the controls are found on the condition panel.
    return TQueryConditionBuilder::Build(*panCondition(), Descriptor().QueryConditions);
}

// The base prepares the record first, then the defaults are filled in: the server's current day
// without its time, the handler of the login, and 0 for AutoMark.
void TTAD006Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    const DateTime now = GetServerDateTime(&DataModule()->DBConn);
    datasetMaster.FieldByName(QStringLiteral("Start1Dt")).SetValue(Variant(DateTime::fromQDate(now.date())));
    datasetMaster.FieldByName(QStringLiteral("HandleManNo")).SetValue(Variant(DataModule()->LoginInfo.HandlerNo));
    datasetMaster.FieldByName(QStringLiteral("AutoMark")).SetValue(Variant(0));
}

void TTAD006Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    // The captions of the edited record are looked up under the table and those of the list under
    // the view, as the two have different columns.
    if (&dataSet == &datasetMaster) SetDisplayLabels(dataSet, QStringLiteral("TAD006"));
    if (&dataSet != &datasetResult) return;
    SetDisplayLabels(dataSet, QStringLiteral("VAD006"));
    // The numbers and dates stay in the dataset and are only not shown; a column missing from the
    // view is skipped.
    for (const char* hidden : {"ID", "BlNo", "EmpNo", "CustNo", "DeptNo", "Start1Dt", "StopUseDt", "HandleManNo", "AutoMark"})
        if (TField* f = datasetResult.FindField(QLatin1String(hidden))) f->SetVisible(false);
}

void TTAD006Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // Lists all links at the first showing; a list that is already open is left with its
    // condition.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

} // namespace orvia::modules::customers
