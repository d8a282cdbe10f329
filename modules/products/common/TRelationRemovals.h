#pragma once
// What a delete of a brand, series, category or product class removes first
// when other rows name the item: the relation window shows them, and once it
// is confirmed the removals go in the delete's own transaction, before the
// item; declined, the delete does not happen.

#include "framework/data/datamodules/SqlStatement.h"

#include <functional>
#include <vector>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::products {

class TRelationRemovals {
public:
    // The item's kind ("TAF067", "TAF064", "TAF075", "TAF065") and the field of its name.
    void SetKind(const QString& kind, const QString& nameField);
    const QString& NameField() const { return m_nameField; }
    // Asked while something names the item; true to remove those relations with it.
    std::function<bool(const QString& kind, const QString& key, const QString& name)> Confirm;

    // The rule's delete (`deleteSave`), asked first and raising EAbort when
    // the window is declined; the removals are forgotten after it, whatever happens.
    void Delete(TADOConnection& connection, const QString& key, const QString& name, const std::function<void()>& deleteSave);
    // Inside the delete's transaction, before the item's own delete.
    void Queue(TADOConnection& connection) const;

private:
    QString m_kind, m_nameField;
    std::vector<SqlStatement> m_removals;
};

} // namespace orvia::modules::products
