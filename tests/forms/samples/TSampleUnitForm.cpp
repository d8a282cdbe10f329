/*
 * Sets up a form over a single table of unit codes, with no detail table. New records get a
 * starting state, and before a post the form's rule is asked to check that UnitCode is unique.
 */
#include "tests/forms/samples/TSampleUnitForm.h"

#include "platform/db/Field.h"

namespace orvia::samples {

TBillFormDescriptor TSampleUnitForm::Describe()
{
    TBillFormDescriptor d;
    // A code table has no bill number: its records go by their key.
    d.BillNoField = QStringLiteral("ID");
    d.Master = {QStringLiteral("TestUnit"), {}, QStringLiteral("UnitCode,UnitName,StopUseState"), QStringLiteral("UnitCode")};
    return d;
}

TSampleUnitForm::TSampleUnitForm(QWidget* parent) : TvqBaseInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TestUnitForm"));
    setWindowTitle(QStringLiteral("计量单位"));
    MasterEdit(QStringLiteral("UnitCode"), QStringLiteral("编码"));
    MasterEdit(QStringLiteral("UnitName"), QStringLiteral("名称"));
}

// The constructor adds no edit for StopUseState, so its value is set in code.
void TSampleUnitForm::InitNewRecord() { datasetMaster.FieldByName(QStringLiteral("StopUseState")).SetValue(1); }

void TSampleUnitForm::BeforePost() { GetRule()->CheckUniqueFields(QStringLiteral("UnitCode")); }

} // namespace orvia::samples
