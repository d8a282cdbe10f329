#pragma once
// The save of a flat code table of this area: its required fields filled on
// append and modify, typed texts stored trimmed, and a delete refused inside
// its batch while other records name the row.

#include "framework/forms/TBillFormDescriptor.h"
#include "modules/products/common/TRelationRemovals.h"

namespace orvia::modules::products {

class TGoodsCodeRule : public TDescribedRule {
public:
    // `usageKind`: the kind whose uses refuse a delete; empty: none.
    TGoodsCodeRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list,
                   QString requiredFields, QString usageKind);

    QString GetBillNoField() override { return m_key; }
    QString Key() const;

    // For an item the products, series or categories may name (a brand, a series).
    TRelationRemovals Relations;

protected:
    void DeleteSave() override;
    void BeforeSave() override;
    void BeforeDeleteBill() override;
    TADODataSet& master() const;

private:
    QString m_key, m_required, m_usageKind;
};

} // namespace orvia::modules::products
