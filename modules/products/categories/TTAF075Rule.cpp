/*
 * Refuses to save a category under a name that another row of TAF075 already has, once the base
 * rule's own checks have passed.
 */
#include "modules/products/categories/TTAF075Rule.h"

#include "framework/data/bills/BillSql.h"
#include "modules/products/common/GoodsRoutines.h"
#include "platform/core/Exceptions.h"

namespace orvia::modules::products {

TTAF075Rule::TTAF075Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                         TADODataSet* list)
    : TGoodsCodeRule(connection, descriptor, master, list, QStringLiteral("BrdClsName,BrdClsCode,BrdNo,ClsNo"), QStringLiteral("TAF075"))
{
}

void TTAF075Rule::BeforeSave()
{
    TGoodsCodeRule::BeforeSave();
    if (SaveMode == SaveModes::Delete) return;
    // The record's own number is excluded, so category 15 can be saved again under its unchanged
    // name, while the same name on category 16 throws and stops the save.
    auto same = bills::openRows(*Connection(),
                                QStringLiteral("SELECT TOP 1 BrdClsNo FROM TAF075 WHERE BrdClsName = :Name AND BrdClsNo <> :No"),
                                {{QStringLiteral("Name"), Variant(fieldText(master(), QStringLiteral("BrdClsName")))},
                                 {QStringLiteral("No"), Variant(Key())}});
    if (!same->IsEmpty()) throw EDatabaseError(DuplicateNameMessage);
}

} // namespace orvia::modules::products
