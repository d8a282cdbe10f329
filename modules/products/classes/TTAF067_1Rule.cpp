/*
 * Adds the class-specific steps to the common save: a question before a delete, a queued check
 * within it, and the renaming of categories after an edit.
 */
#include "modules/products/classes/TTAF067_1Rule.h"

#include "modules/products/common/GoodsRoutines.h"
#include "platform/core/Exceptions.h"

namespace orvia::modules::products {

TTAF067_1Rule::TTAF067_1Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master,
                             TADODataSet* list)
    : TGoodsCodeRule(connection, descriptor, master, list, QStringLiteral("ClsName,ClsCd"), QStringLiteral("TAF067"))
{
}

void TTAF067_1Rule::BeforeSave()
{
    TGoodsCodeRule::BeforeSave();
    // Appends and modifications end here; the question below concerns deletes alone.
    if (SaveMode != SaveModes::Delete) return;
    // A non-empty answer is the refusal text itself, and throwing it stops the save before
    // anything is deleted.
    if (const QString refusal = askGoodsRecord(*Connection(), QStringLiteral("TAF067"), Key(), QStringLiteral("LEAF")); !refusal.isEmpty())
        throw EDatabaseError(refusal);
}

void TTAF067_1Rule::BeforeDeleteBill()
{
    TGoodsCodeRule::BeforeDeleteBill();
    queueGoodsCheck(*Connection(), QStringLiteral("TAF067"), Key(), QStringLiteral("LEAF"));
}

void TTAF067_1Rule::AfterEditPost()
{
    TGoodsCodeRule::AfterEditPost();
    // Follows the base step and passes on name and code as they now stand in the master record.
    RenameClassCategories(*Connection(), Key(), fieldText(master(), QStringLiteral("ClsName")), fieldText(master(), QStringLiteral("ClsCd")));
}

} // namespace orvia::modules::products
