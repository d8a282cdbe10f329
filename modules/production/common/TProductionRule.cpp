#include "modules/production/common/TProductionRule.h"

#include "framework/forms/TCheckFields.h"
#include "platform/db/Field.h"

namespace orvia::modules::production {

Currency QuantityOf(const TField& field) { return field.IsNull() ? Currency() : field.Value().toCurrency(); }

TProductionRule::TProductionRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                                 TADODataSet* detail, TADODataSet* list, const QString& kind)
    : TDescribedRule(connection, descriptor, master, detail, list)
{
    SetBlKindNo(kind);
}

TADODataSet& TProductionRule::Master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }

TADODataSet& TProductionRule::Lines() const { return *GetDatasetInfo(DatasetKind::Detail)->DataSet; }

void TProductionRule::CheckBillFields(const QString& masterFields, const QString& lineFields, const QString& quantityField)
{
    if (SaveMode == SaveModes::Delete) return;
    if (Master().State() == dsBrowse && !Master().IsEmpty()) Master().Edit();
    TCheckFields check(&Master(), QString(), &Lines(), Connection());
    check.RequiredMasterFields = masterFields;
    check.RequiredDetailFields = lineFields;
    check.QuantityField = quantityField;
    check.TaxRateField.clear();
    check.WriteMode = SaveMode;
    check.Check();
}

void TProductionRule::Queue(const QString& procedure, const bills::SqlArgs& args) { bills::callProcedure(*Connection(), procedure, args); }

} // namespace orvia::modules::production
