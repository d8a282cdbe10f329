/*
 * Turns a form's descriptor into a working rule. The constructor chooses the bill number source
 * and registers the master, detail and list datasets under the numbers 1, 2 and 3, with info
 * filling in what a declaration leaves out. The two descriptor methods answer questions about
 * single fields, ignoring case.
 */
#include "framework/forms/TBillFormDescriptor.h"

#include "framework/data/bills/TBillNumber.h"

namespace orvia {

namespace {

TDatasetInfo info(const TDataSetDecl& decl, const TBillFormDescriptor& d, TADODataSet* ds, uint8_t kind)
{
    TDatasetInfo i;
    i.DataSet = ds;
    i.Kind = kind;
    i.TableName = decl.TableName;
    i.KeyField = d.KeyField;
    i.NumberField = d.BillNoField;
    i.FieldList = decl.FieldList.isEmpty() ? QStringLiteral("*") : decl.FieldList;
    // A declaration without its own SQL reads its whole table, so the table name must be set in
    // that case.
    i.SelectSQL = decl.SelectSQL.isEmpty() ? QStringLiteral("SELECT * FROM ") + decl.TableName : decl.SelectSQL;
    i.OrderField = decl.OrderBy;
    return i;
}

} // namespace

QString TBillFormDescriptor::LookupOf(const QString& field) const
{
    // The first matching entry wins; a field without one gives an empty string.
    for (const auto& [f, code] : Lookups)
        if (f.compare(field, Qt::CaseInsensitive) == 0) return code;
    return {};
}

bool TBillFormDescriptor::IsRestricted(const QString& field) const
{
    return MoneyFields.contains(field, Qt::CaseInsensitive) || QuantityFields.contains(field, Qt::CaseInsensitive) ||
           CostFields.contains(field, Qt::CaseInsensitive);
}

// A sequence key takes precedence over the bill kind as the number source; with neither the rule
// gets no number source.
TDescribedRule::TDescribedRule(TADOConnection& connection, const TBillFormDescriptor& d, TADODataSet* master,
                               TADODataSet* detail, TADODataSet* list)
    : TRule(&connection, !d.SequenceKey.isEmpty() ? std::make_unique<TBillNumber>(&connection, d.SequenceKey, d.SequenceKind)
                         : d.BillKind.isEmpty()      ? nullptr
                                                     : std::make_unique<TBillNumber>(&connection, d.BillKind, 0))
{
    SetBlKindNo(d.BillKind);
    AddDataSet(1, info(d.Master, d, master, DatasetKind::Master));
    // Without a detail the number 2 stays unused; the list is still 3.
    if (d.Detail.declared()) AddDataSet(2, info(d.Detail, d, detail, DatasetKind::Detail));
    // A form without a result declaration lists its master table.
    TDatasetInfo l = info(d.Result.declared() ? d.Result : d.Master, d, list, DatasetKind::List);
    l.FieldList = QStringLiteral("*");
    AddDataSet(3, l);
}

} // namespace orvia
