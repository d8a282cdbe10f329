/*
 * Checks a purchase kit before it is saved. Pending edits of the head and the lines are posted
 * first, so that the checks read what was typed; required fields come next, and a query for
 * another kit of the same product comes last, ending in an exception when it finds one.
 */
#include "modules/products/purchase/TTAF091Rule.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/rights/TSqlCondition.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::products {

TTAF091Rule::TTAF091Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                         TADODataSet* lines, TADODataSet* list)
    : TDescribedRule(connection, descriptor, master, lines, list)
{
}

void TTAF091Rule::BeforeSave()
{
    TDescribedRule::BeforeSave();
    if (SaveMode == SaveModes::Delete) return;
    TADODataSet& master = *GetDatasetInfo(DatasetKind::Master)->DataSet;
    TADODataSet& lines = *GetDatasetInfo(DatasetKind::Detail)->DataSet;
    if (master.State() != dsBrowse) master.Post();
    checks::CheckRequiredFields(master, QStringLiteral("PrdWithinNo"));
    if (lines.State() != dsBrowse) lines.Post();
    if (lines.IsEmpty()) checks::CheckRequiredFields(lines, QStringLiteral("PrdWithinNo,RationNum"));
    // The walk goes over a clone with a cursor of its own, so the current line of the dataset the
    // form shows stays where it was.
    TDataSet view;
    view.Clone(lines);
    for (view.First(); !view.Eof(); view.Next()) checks::CheckRequiredFields(view, QStringLiteral("PrdWithinNo,RationNum"));
    // The product lookup hides the products that have a kit; a product chosen otherwise is refused here.
    TADODataSet other;
    // The kit's own number is left out of the count. Saving kit K1 of product P again counts 0 and
    // passes; a second kit K2 for P counts K1, gets 1 and is refused.
    OpenSqlCondition(other, *Connection(),
                     TSqlCondition()
                         .sql(QStringLiteral("SELECT COUNT(*) AS N FROM TAF091 WHERE PrdWithinNo = "))
                         .value(master.FieldByName(QStringLiteral("PrdWithinNo")).Value())
                         .sql(QStringLiteral(" AND StockMatchNo <> "))
                         .value(Variant(master.FieldByName(QStringLiteral("StockMatchNo")).AsString())));
    if (other.FieldByName(QStringLiteral("N")).AsInteger() > 0)
        throw Exception(QStringLiteral("该商品已设置采购配套，不能重复设置！"));
}

} // namespace orvia::modules::products
