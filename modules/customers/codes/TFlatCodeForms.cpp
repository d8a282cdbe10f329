/*
 * Provides three editing forms for small code tables on a common base. A form's static Describe
 * names its tables, key and query conditions; the constructor passes this on with a set of
 * settings and then creates the edits. The base applies the settings later: CreateRule takes the
 * required fields and numbering, InitNewRecord the initial state, FormShow the hidden actions and
 * the first query. The condition edits bear the object names that the query conditions refer to,
 * so both places must be changed together.
 */
#include "modules/customers/codes/TFlatCodeForms.h"

#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/customers/common/CustomerFormParts.h"
#include "modules/customers/common/TRequiredFieldsRule.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"

namespace orvia::modules::customers {

namespace {

// The table serves as sequence key, bill kind and write target, with `written` as the columns to
// save. The list is read from `list`, which may be a view, and has no written columns of its own.
TBillFormDescriptor describe(const char* table, const char* key, const char* written, const char* list, const char* order)
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QLatin1String(table);
    d.KeyField = d.BillNoField = QLatin1String(key);
    d.Master = {QLatin1String(table), QStringLiteral("SELECT * FROM ") + QLatin1String(table), QLatin1String(written), QLatin1String(key)};
    d.Result = {QLatin1String(list), QStringLiteral("SELECT * FROM ") + QLatin1String(list), {}, QLatin1String(order)};
    return d;
}

} // namespace

TFlatCodeForm::TFlatCodeForm(const TBillFormDescriptor& descriptor, Settings settings, QWidget* parent)
    : TvqBaseCustomizeTableForm(descriptor, parent), m_settings(std::move(settings))
{
    // Read from the member, since the parameter has already been moved from.
    setWindowTitle(m_settings.caption);
}

std::unique_ptr<TRule> TFlatCodeForm::CreateRule()
{
    // The rule gets pointers to the form's own datasets, so it works on the same rows the form
    // shows.
    auto rule = std::make_unique<TRequiredFieldsRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult, m_settings.required);
    // The rule may have no number object, so that is tested first. Among the three forms TAD012
    // alone asks for this numbering.
    if (m_settings.numbered && rule->BillNumber()) rule->BillNumber()->Kind = 1;
    return rule;
}

void TFlatCodeForm::InitNewRecord()
{
    // The base prepares the row first; the state is then set on top of it.
    TvqBaseCustomizeTableForm::InitNewRecord();
    // In spite of the field's name, true means in use. TAD012 leaves the setting off and does not
    // list this column among those it writes.
    if (m_settings.newInUse) datasetMaster.FieldByName(QStringLiteral("StopUseState")).SetValue(Variant(true));
}

void TFlatCodeForm::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // Names for which the form has no action are passed over.
    for (const QString& name : m_settings.hiddenActions)
        if (TAction* a = Action(name)) a->setVisible(false);
    // The condition 1=1 lists all rows. A list that is already open is kept, so an earlier query
    // is not replaced.
    if (!datasetResult.Active()) Query(QStringLiteral("1=1"));
}

TBillFormDescriptor TTAD005Form::Describe()
{
    TBillFormDescriptor d = describe("TAD005", "AreaLevelNo", "AreaLevelNo,AreaLevelName,AreaLevelCode,StopUseState", "TAD005", "ID");
    // The number must match exactly, name and short name are searched with like. The last entry of
    // each line is the object name of the edit created in the constructor.
    d.QueryConditions = {{QStringLiteral("AreaLevelNo"), QStringLiteral("="), QStringLiteral("QAreaLevelNo")},
                         {QStringLiteral("AreaLevelName"), QStringLiteral("like"), QStringLiteral("QAreaLevelName")},
                         {QStringLiteral("AreaLevelCode"), QStringLiteral("like"), QStringLiteral("QAreaLevelCode")}};
    return d;
}

// The settings are positional: caption, required fields, numbered, new row in use, hidden actions.
// Swapping the two flags would compile without complaint.
TTAD005Form::TTAD005Form(QWidget* parent)
    : TFlatCodeForm(Describe(),
                    {QStringLiteral("区域级别编码设置"), QStringLiteral("AreaLevelName"), false, true,
                     {QStringLiteral("actSX"), QStringLiteral("actNX"), QStringLiteral("actAll"), QStringLiteral("actSetStart"),
                      QStringLiteral("actSetStop"), QStringLiteral("VQ_2_actViewAuditPop")}},
                    parent)
{
    setObjectName(QStringLiteral("TAD005Form"));
    // The key can be seen here but not typed.
    MasterEdit(QStringLiteral("AreaLevelNo"), QStringLiteral("区域级别编码:"))->setEnabled(false);
    MasterEdit(QStringLiteral("AreaLevelName"), QStringLiteral("区域级别名称:"));
    MasterEdit(QStringLiteral("AreaLevelCode"), QStringLiteral("区域级别简称:"));
    AddConditionEdits(*this, {{"QAreaLevelNo", "区域级别编码:"}, {"QAreaLevelName", "区域级别名称:"}, {"QAreaLevelCode", "区域级别简称:"}});
}

TBillFormDescriptor TTAD026Form::Describe()
{
    // Sorted by its own key, whereas the area levels are sorted by ID.
    TBillFormDescriptor d = describe("TAD026", "OperationSwitchNo", "OperationSwitchNo,OperationSwitchName,StopUseState", "TAD026", "OperationSwitchNo");
    d.QueryConditions = {{QStringLiteral("OperationSwitchNo"), QStringLiteral("="), QStringLiteral("QOperationSwitchNo")},
                         {QStringLiteral("OperationSwitchName"), QStringLiteral("like"), QStringLiteral("QOperationSwitchName")}};
    return d;
}

TTAD026Form::TTAD026Form(QWidget* parent)
    : TFlatCodeForm(Describe(), {QStringLiteral("业务工作种类编码设置"), QStringLiteral("OperationSwitchName"), false, true, {QStringLiteral("VQ_2_actViewAuditPop")}},
                    parent)
{
    setObjectName(QStringLiteral("TAD026Form"));
    // The list takes its titles from these captions.
    MasterEdit(QStringLiteral("OperationSwitchNo"), QStringLiteral("业务工作种类编码"))->setEnabled(false);
    MasterEdit(QStringLiteral("OperationSwitchName"), QStringLiteral("业务工作种类名称"));
    AddConditionEdits(*this, {{"QOperationSwitchNo", "业务工作种类编码:"}, {"QOperationSwitchName", "业务工作种类名称:"}});
    // This column has no edit whose caption could serve as its title, so the title is set each
    // time the list opens.
    datasetResult.AfterOpen.add([](TDataSet& list) {
        if (TField* f = list.FindField(QStringLiteral("StopUseState"))) f->SetDisplayLabel(QStringLiteral("启用状态"));
    });
}

TBillFormDescriptor TTAD012Form::Describe()
{
    // The list reads the view VAD012 while saving goes to the table TAD012.
    TBillFormDescriptor d = describe("TAD012", "ID", "ID,EmpNo,CAManNo", "VAD012", "EmpNo");
    // The same codes are given to the lookup boxes in the constructor, so a change here belongs
    // there too.
    d.Lookups = {{QStringLiteral("EmpNo"), QStringLiteral("TAF074")}, {QStringLiteral("CAManNo"), QStringLiteral("TAD007")}};
    // People are searched by name, although the saved record holds just their numbers.
    d.QueryConditions = {{QStringLiteral("EmpNm"), QStringLiteral("like"), QStringLiteral("QEmpNm")},
                         {QStringLiteral("CAManName"), QStringLiteral("like"), QStringLiteral("QCAManName")}};
    return d;
}

// Both fields are required, as a comma-separated list. Here the numbering flag is on and the
// in-use flag off, the reverse of the other two forms.
TTAD012Form::TTAD012Form(QWidget* parent)
    : TFlatCodeForm(Describe(),
                    {QStringLiteral("往来人员分配表"), QStringLiteral("EmpNo,CAManNo"), true, false,
                     {QStringLiteral("actSX"), QStringLiteral("actNX"), QStringLiteral("actAll")}},
                    parent)
{
    setObjectName(QStringLiteral("TAD012Form"));
    MasterLookup(QStringLiteral("EmpNo"), QStringLiteral("TAF074"), QStringLiteral("员工名称:"));
    MasterLookup(QStringLiteral("CAManNo"), QStringLiteral("TAD007"), QStringLiteral("往来人员名称:"));
    AddConditionEdits(*this, {{"QEmpNm", "员工名称:"}, {"QCAManName", "往来人员名称:"}});
}

void TTAD012Form::DataSetOpened(TDataSet& dataSet)
{
    // The base handles the opening first, so the labels and hidden columns set below are applied
    // after it.
    TFlatCodeForm::DataSetOpened(dataSet);
    // This is called for more than one dataset, and the address tells them apart: the list takes
    // the labels of the view, any other those of the table.
    SetDisplayLabels(dataSet, &dataSet == &datasetResult ? QStringLiteral("VAD012") : QStringLiteral("TAD012"));
    if (&dataSet != &datasetResult) return;
    // The list shows the employee and the person by code and name.
    for (const char* hidden : {"ID", "EmpNo"})
        if (TField* f = dataSet.FindField(QLatin1String(hidden))) f->SetVisible(false);
}

} // namespace orvia::modules::customers
