#pragma once
// The save of a row of one of the code trees of products, units, storage
// places and service classes: the required fields filled on append and
// modify, the paths of the row (and its subtree) rebuilt inside the save, and
// the parent the row had before an edit known to heirs (an edit that changes
// the parent is a move).

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::products {

struct TreeFields {
    QString table, key, name, parent;
};

class TGoodsTreeRule : public TDescribedRule {
public:
    TGoodsTreeRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* list,
                   TreeFields fields, QString requiredFields);

    QString GetBillNoField() override { return m_fields.key; }
    const TreeFields& Fields() const { return m_fields; }

    // The record's key and parent (empty at the top) as the master holds them now.
    QString Key() const;
    QString Parent() const;
    // The parent the row had in the database before this save (edit and delete).
    const QString& FormerParent() const { return m_formerParent; }
    // The paths of the row and of its subtree, in the open transaction.
    void RebuildPaths(const QString& key);

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    TADODataSet& master() const;

private:
    TreeFields m_fields;
    QString m_required;
    QString m_formerParent;
};

} // namespace orvia::modules::products
