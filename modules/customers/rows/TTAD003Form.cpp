/*
 * Builds the form that lists and edits the departments of outside units, on top of the behaviour
 * shared through TUnitRowsForm. The constructor makes the input and condition controls and joins
 * the unit box to its handlers; DoFormCreate then opens an empty master and runs the first query.
 * A change of unit filters the address box and writes an address into the master record. The same
 * routine runs for a new record when UnitNo is already set.
 */
#include "modules/customers/rows/TTAD003Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/customers/common/CustomerFormParts.h"
#include "modules/customers/rows/TUnitRowsForms.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"

#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::customers {

TBillFormDescriptor TTAD003Form::Describe()
{
    TBillFormDescriptor d = TTAD003_ExForm::Describe();
    d.Master.FieldList = QStringLiteral("CustDeptNo,CustNo,CustDeptName,IfReceiveGoodsDept,IfReceiveInvDept,TELNo,StopUseState,RegManNum,RegDt,"
                                     "RegManNo,DeptDescr,DeptNo,ExteriorUnitAddressNo");
    // The third entry of each condition is the object name of an edit made in the constructor
    // through AddConditionEdits, so the two lists of names must be changed together.
    d.QueryConditions = {{QStringLiteral("CustNm"), QStringLiteral("like"), QStringLiteral("QCustNm")},
                         {QStringLiteral("CustDeptNo"), QStringLiteral("like"), QStringLiteral("QCustDeptNo")},
                         {QStringLiteral("CustDeptName"), QStringLiteral("like"), QStringLiteral("QCustDeptName")}};
    return d;
}

TTAD003Form::TTAD003Form(QWidget* parent)
    : TUnitRowsForm(Describe(), QStringLiteral("CustNo"), QStringLiteral("VAD003"),
                    {{"CustNm", "外部单位名称"}, {"CustDeptName", "外部部门名称"}, {"TELNo", "电话号码集"}, {"IfReceiveGoodsDeptStr", "收货部门否"},
                     {"IfReceiveInvDeptStr", "收票部门否"}, {"ExteriorUnitAddress", "地址"}, {"DeptDescr", "部门描述"}},
                    parent)
{
    // GetDefaultCondition then takes the base form's condition instead of comparing CustNo with
    // UnitNo, which is what lets the first query reach beyond one unit.
    OneUnitOnly = false;
    // The handler in TUnitRowsForm reads this list when the result opens, so filling it after the
    // base constructor is early enough. A column of the view missing here is hidden.
    ShownColumns = {QStringLiteral("CustNm"),     QStringLiteral("CustDeptName"), QStringLiteral("TELNo"),  QStringLiteral("IfReceiveGoodsDeptStr"),
                    QStringLiteral("IfReceiveInvDeptStr"), QStringLiteral("RegDt"), QStringLiteral("RegManName"), QStringLiteral("RegManNum"),
                    QStringLiteral("DeptNm"),     QStringLiteral("ExteriorUnitAddress"), QStringLiteral("DeptDescr")};
    setObjectName(QStringLiteral("TAD003Form"));
    setWindowTitle(QStringLiteral("外部单位部门表"));
    auto* number = MasterEdit(QStringLiteral("CustDeptNo"), QStringLiteral("外部部门编码:"));
    number->setReadOnly(true);
    number->setEnabled(false);
    vqDBLookUpComboBox21 = MasterLookup(QStringLiteral("CustNo"), QStringLiteral("TAF071"), QStringLiteral("外部单位名称:"));
    MasterEdit(QStringLiteral("CustDeptName"), QStringLiteral("外部部门名称:"));
    MasterEdit(QStringLiteral("TELNo"), QStringLiteral("电话号码集:"));
    MasterEdit(QStringLiteral("DeptDescr"), QStringLiteral("部门描述:"));
    // The cast is unchecked: the panel's layout must be a QFormLayout, as the rows added below
    // rely on it.
    auto* layout = static_cast<QFormLayout*>(panSingleTable()->layout());
    // The field name also makes the object name, so IfReceiveGoodsDept gives
    // chkIfReceiveGoodsDept. The boxes edit these fields, while the list shows the separate
    // columns ending in Str.
    for (const auto& [field, caption] : {std::pair{"IfReceiveGoodsDept", "收货部门否:"}, std::pair{"IfReceiveInvDept", "收票部门否:"}}) {
        auto* box = new TDBCheckBox(QString(), panSingleTable());
        box->setObjectName(QStringLiteral("chk") + QLatin1String(field));
        box->setDataSource(DataSourceMaster());
        box->setDataField(QLatin1String(field));
        layout->addRow(QString::fromUtf8(caption), box);
    }
    ExteriorUnitAddressNo = MasterLookup(QStringLiteral("ExteriorUnitAddressNo"), QStringLiteral("TBD030"), QStringLiteral("地址:"));
    QFormLayout* conditions = AddConditionEdits(*this, {{"QCustNm", "外部单位名称:"}, {"QCustDeptNo", "外部部门编码:"}, {"QCustDeptName", "外部部门名称:"}});
    QCustNm = conditions->parentWidget()->findChild<QLineEdit*>(QStringLiteral("QCustNm"));
    QCustDeptNo = conditions->parentWidget()->findChild<QLineEdit*>(QStringLiteral("QCustDeptNo"));
    QCustDeptName = conditions->parentWidget()->findChild<QLineEdit*>(QStringLiteral("QCustDeptName"));
    connect(vqDBLookUpComboBox21, &TvqDBLookUpComboBox2::keyChanged, this, [this] { vqDBLookUpComboBox21Change(); });
    ExteriorUnitAddressNo->OnBeforeNewForm = [this](QWidget* form) { SendUnitToAddressForm(form); };
}

std::unique_ptr<TRule> TTAD003Form::CreateRule() { return TTAD003_ExForm::DepartmentRule(*this); }

// The list is queried after the master is open and empty. With no data module the form is built
// but nothing is read.
void TTAD003Form::DoFormCreate()
{
    TUnitRowsForm::DoFormCreate();
    if (!DataModule()) return;
    OpenEmptyMaster();
    Query(GetDefaultCondition());
}

void TTAD003Form::InitNewRecord()
{
    TUnitRowsForm::InitNewRecord();
    if (TField* f = datasetMaster.FindField(QStringLiteral("RegManNum"))) f->SetValue(Variant(0));
    // A form held to one unit gets that unit without a choice by the user, so the address filter
    // and the first address are set here.
    if (!UnitNo.isEmpty()) vqDBLookUpComboBox21Change();
}

// Reads the unit from the box, narrows the address box to it, then writes the first address into
// the master. For unit U1 the filter reads ExteriorUnitNo='U1'.
void TTAD003Form::vqDBLookUpComboBox21Change()
{
    const QString unit = vqDBLookUpComboBox21->CurrentValue().trimmed();
    ExteriorUnitAddressNo->SetFilter(QStringLiteral("ExteriorUnitNo=") + sql::quotedLiteral(unit));
    ExteriorUnitAddressNo->SetFiltered(true);
    // The first of the unit's addresses in the code table's order; a unit with no address leaves the address empty.
    auto first = bills::openRows(DataModule()->DBConn,
                                 QStringLiteral("SELECT ExteriorUnitAddressNo FROM TBD030 WHERE ExteriorUnitNo = :Unit ORDER BY ID"),
                                 {{QStringLiteral("Unit"), Variant(unit)}});
    // The address must be cleared here, or the record would keep an address of the unit chosen
    // before.
    if (first->IsEmpty()) TvqDBLookUpComboBox2::ClearField(datasetMaster.FindField(QStringLiteral("ExteriorUnitAddressNo")));
    else ExteriorUnitAddressNo->SetValueToField(first->Fields(0).AsString().trimmed());
}

// Hands the unit to the new form before it shows; with no unit chosen nothing is sent and the form
// opens as it is.
void TTAD003Form::SendUnitToAddressForm(QWidget* form)
{
    const QString unit = vqDBLookUpComboBox21->CurrentValue().trimmed();
    if (!unit.isEmpty()) TVQMDBLUToNewForm::Dispatch(form, unit);
}

void TTAD003Form::DataSetOpened(TDataSet& dataSet)
{
    TUnitRowsForm::DataSetOpened(dataSet);
    // The master passes through here too, but its labels stay as the base class left them.
    if (&dataSet != &datasetResult) return;
    // These three read as the list's columns, whatever the dictionary says.
    for (const auto& [field, label] : {std::pair{"IfReceiveGoodsDeptStr", "收货部门否"}, std::pair{"IfReceiveInvDeptStr", "收票部门否"},
                                       std::pair{"ExteriorUnitAddress", "地址"}})
        if (TField* f = dataSet.FindField(QLatin1String(field))) f->SetDisplayLabel(QString::fromUtf8(label));
}

} // namespace orvia::modules::customers
