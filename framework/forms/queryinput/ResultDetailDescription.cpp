/*
 * Turns the form's descriptor into one dataset description and adds it to the rule under
 * "ResultDetail"; the check by kind comes first, so a repeated call changes nothing.
 */
#include "framework/forms/queryinput/ResultDetailDescription.h"

namespace orvia {

void AddResultDetailDescription(TRule& rule, const TBillFormDescriptor& descriptor, TADODataSet& shown,
                                const QString& selectSql)
{
    if (!descriptor.Detail.declared() || rule.GetDatasetInfo(DatasetKind::ResultDetail)) return;
    TDatasetInfo d;
    // Only the address is stored, so the dataset must outlive its use through the rule.
    d.DataSet = &shown;
    d.Kind = DatasetKind::ResultDetail;
    d.TableName = descriptor.Detail.TableName;
    d.KeyField = descriptor.KeyField;
    d.NumberField = descriptor.BillNoField;
    d.FieldList = QStringLiteral("*");
    d.SelectSQL = selectSql;
    d.OrderField = descriptor.Detail.OrderBy;
    d.AggregateText = QStringLiteral("NULL");
    rule.AddDataSet(QStringLiteral("ResultDetail"), d);
}

} // namespace orvia
