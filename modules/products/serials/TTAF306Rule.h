#pragma once
// The save of a serial-number kind: its name filled, trimmed and freed of
// the characters that separate the group text (, ; [ ] 、 become their full
// widths); an edit renames the kind in every group that holds it, and a
// delete is refused while a group holds it, both by the data server inside
// the save's batch.

#include "modules/products/common/TGoodsCodeRule.h"

namespace orvia::modules::products {

class TTAF306Rule : public TGoodsCodeRule {
public:
    TTAF306Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list);

    // The name as it is stored.
    static QString NormalisedName(const QString& typed);

protected:
    void BeforeSave() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;
};

// "SetSerialGroups;1": the data server's one writer of the group text (its
// action ADD, REPLACE, DELETE, RENAME or CHECKKIND); the group number ADD gave.
QString CallSerialGroups(TADOConnection& connection, const QString& action, const QString& groupNo, const QString& kinds = {},
                         const QString& listNo = {}, const QString& name = {});

} // namespace orvia::modules::products
