#pragma once
// The save of a category: name, code, brand and class filled, the name used
// by no other category ("品类名称重复！"; the unique index keeps two clients
// apart, and so does the one on the brand and class pair); a delete is refused
// while products or series name it.

#include "modules/products/common/TGoodsCodeRule.h"

namespace orvia::modules::products {

class TTAF075Rule : public TGoodsCodeRule {
public:
    TTAF075Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list);
    static inline const QString DuplicateNameMessage = QStringLiteral("品类名称重复！");

protected:
    void BeforeSave() override;
};

} // namespace orvia::modules::products
