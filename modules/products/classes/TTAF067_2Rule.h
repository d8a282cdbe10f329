#pragma once
// The save of a class in the self-maintaining class tree: a new class is
// last-level, a class that gets a child (added, moved in, or by an edit that
// changes the parent) stops being one, a parent left without children becomes
// one again; the marks are one statement in the save's batch, counted by the
// database. A leaf that categories, business opportunities or equipment
// registrations name takes no first child: asked before the save and checked
// again on the server inside it. A delete is refused while products,
// categories or child classes name the class, unless the relation window
// confirmed removing the categories, series and product references first.

#include "modules/products/common/TGoodsTreeRule.h"
#include "modules/products/common/TRelationRemovals.h"

namespace orvia::modules::products {

class TTAF067_2Rule : public TGoodsTreeRule {
public:
    TTAF067_2Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list);

    // Raises when the class may get no first child (the leaf is in use).
    void CheckLeafInUse(const QString& clsNo);
    // After a move of the class: the server's check and both parents' marks, in the open transaction.
    void AfterClassMoved(const QString& clsNo, const QString& oldParent, const QString& newParent);
    // The categories, series and products that name the class, removed with it once confirmed.
    TRelationRemovals Relations;

protected:
    void DeleteSave() override;
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;
    void AfterDeleteSave() override;

private:
    QString m_deletedParent;
};

} // namespace orvia::modules::products
