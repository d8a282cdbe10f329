#pragma once
// The save of a class group (an upper level of the product-class tree): name
// and code filled on append and modify, the paths of the group and of what
// lies below it rebuilt inside the save. Groups carry no products and no
// categories, and the last-level marks are never touched here: a group
// stays a group whether or not something hangs under it. A delete is checked
// again on the server (nothing may name the class any more).

#include "modules/products/common/TGoodsTreeRule.h"

namespace orvia::modules::products {

class TTAF067Rule : public TGoodsTreeRule {
public:
    TTAF067Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list);

    // Inside an open transaction: the classes put under the group (empty:
    // taken out of their group), each with its paths, checked on the server.
    void RegroupClasses(const QStringList& classes, const QString& group);

protected:
    void BeforeDeleteBill() override;
};

} // namespace orvia::modules::products
