/*
 * Regroups product classes and queues checks around group changes: each class gets its new parent
 * first, then fresh paths, on the rule's own connection.
 */
#include "modules/products/classes/TTAF067Rule.h"

#include "framework/data/bills/BillSql.h"
#include "modules/products/common/GoodsRoutines.h"

namespace orvia::modules::products {

TTAF067Rule::TTAF067Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list)
    : TGoodsTreeRule(connection, descriptor, master, list,
                     {QStringLiteral("TAF067"), QStringLiteral("ClsNo"), QStringLiteral("ClsName"), QStringLiteral("ParentClsNo")},
                     QStringLiteral("ClsName,ClsCd"))
{
}

void TTAF067Rule::RegroupClasses(const QStringList& classes, const QString& group)
{
    for (const QString& cls : classes) {
        // An empty group is stored as NULL, not as an empty string, so a class taken out has no
        // parent at all.
        bills::execute(*Connection(), QStringLiteral("UPDATE TAF067 SET ParentClsNo = :Parent WHERE ClsNo = :Cls"),
                       {{QStringLiteral("Parent"), group.isEmpty() ? Variant::null() : Variant(group)}, {QStringLiteral("Cls"), Variant(cls)}});
        // RebuildPaths gets just the class key, so the new parent has to be in the row before this
        // call.
        RebuildPaths(cls);
        // A class taken out of its group queues no SAVE check.
        if (!group.isEmpty()) queueGoodsCheck(*Connection(), QStringLiteral("TAF067"), cls, QStringLiteral("SAVE"));
    }
}

void TTAF067Rule::BeforeDeleteBill()
{
    TGoodsTreeRule::BeforeDeleteBill();
    queueGoodsCheck(*Connection(), QStringLiteral("TAF067"), Key(), QStringLiteral("DELETE"));
}

} // namespace orvia::modules::products
