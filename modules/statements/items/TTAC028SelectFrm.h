#pragma once
// "报表项目查询": the items of one report object's template as a tree, to
// pick an item's parent from. It is the selection window of the item
// window's parent lookups (their query button): it opens on the items of the
// window's object and chosen template, on the current parent, and a double
// click takes the item.

#include "framework/controls/lookup/TLookupSelectDialog.h"

class QTreeWidget;

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::statements {

class TTAC028SelectFrm : public TLookupSelectDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC028SelectFrm(QWidget* parent = nullptr);

    // The items of the object and template, as a tree ordered by name.
    void Open(TADOConnection& connection, int reportObjectNo, const QString& templateNo);
    bool LocateItem(const QString& itemNo);
    QString GetSelectedItemNo() const;
    QTreeWidget* Tree() const { return m_tree; }

    // The item window the lookup belongs to gives the object and template.
    void Prepare() override;
    void accept() override;

private:
    QTreeWidget* m_tree = nullptr;
};

// The window for the item windows' parent lookups.
void RegisterItemPicker();

} // namespace orvia::modules::statements
