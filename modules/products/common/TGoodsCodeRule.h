#pragma once
// The save of a flat code table of this area: its required fields filled on
// append and modify, typed texts stored trimmed, and a delete refused inside
// its batch while other records name the row.

#include "framework/data/datamodules/SqlStatement.h"
#include "framework/forms/TBillFormDescriptor.h"

#include <functional>
#include <vector>

namespace orvia::modules::products {

class TGoodsCodeRule : public TDescribedRule {
public:
    // `usageKind`: the kind whose uses refuse a delete; empty: none.
    TGoodsCodeRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list,
                   QString requiredFields, QString usageKind);

    QString GetBillNoField() override { return m_key; }
    QString Key() const;

    // An item the products, series or categories may name ("TAF064" a brand,
    // "TAF065" a series; its name in `nameField`): while something names it,
    // the delete asks ConfirmRelations and, confirmed, removes those relations
    // in its own transaction before the item goes; declined, nothing changes.
    void SetRelationKind(const QString& kind, const QString& nameField);
    std::function<bool(const QString& kind, const QString& key, const QString& name)> ConfirmRelations;

protected:
    void DeleteSave() override;
    void BeforeSave() override;
    void BeforeDeleteBill() override;
    TADODataSet& master() const;

private:
    QString m_key, m_required, m_usageKind;
    QString m_relationKind, m_relationName;
    std::vector<SqlStatement> m_removals;
};

} // namespace orvia::modules::products
