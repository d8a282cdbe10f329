#pragma once
// The save of a depot: name, mnemonic code and company filled and trimmed, the
// code used by no other depot of any company; the server checks the depot as
// written inside the save (MinusStockMark off while a balance is negative, a
// stopped depot with places or a balance) and keeps one virtual depot per
// company by its index. A delete takes the keepers and is refused while places,
// balances or bills name the depot.

#include "modules/products/common/TGoodsCodeRule.h"

#include <QStringList>

namespace orvia::modules::products {

class TTAF062Rule : public TGoodsCodeRule {
public:
    TTAF062Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list);

    static inline const QString VirtualDepotMessage = QStringLiteral("该公司已有一个虚拟库，该仓库不能设置为虚拟库！");
    // Whether another depot of the company is its virtual one.
    static bool HasOtherDummyDepot(TADOConnection& connection, const QString& comNo, const QString& depotNo);
    // The depot's keepers replaced by the employees (none: no keeper), in one transaction.
    static void SaveDepotKeepers(TADOConnection& connection, const QString& depotNo, const QStringList& employees);

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;
};

} // namespace orvia::modules::products
