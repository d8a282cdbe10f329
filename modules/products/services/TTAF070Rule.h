#pragma once
// The save of a service-income item: name, code and unit filled, the tax rate
// at most 1.0, a fixed price given when the price is fixed, and the item's
// class links written in the same save (a failure fails the save). A delete
// takes the links and is refused while bills name the item.

#include "modules/products/common/TGoodsCodeRule.h"

#include <QStringList>

namespace orvia::modules::products {

class TTAF070Rule : public TGoodsCodeRule {
public:
    TTAF070Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list);

    // The classes of the item being saved; the form sets them when an item is loaded, begun or classed.
    QStringList ClsNoList;
    // The classes the item is linked to now, in link order.
    QStringList LoadItemClasses(const QString& serviceChargeNo) const;
    // The items' links replaced by the classes (待分类 "-3" links none), in
    // one transaction on the server's check of the items' object.
    static void AssignClasses(TADOConnection& connection, const QStringList& items, const QStringList& classes);

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    void saveItemClasses();
};

} // namespace orvia::modules::products
