#pragma once
// The save of a contract category: name and short name filled and unique
// within the category's major kind, no sub-category under a category that
// contract classes hang on, the fixed roots neither changed nor deleted, and
// the paths of the category, its subtree and the classes on them rewritten in
// the save's transaction.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::contracts {

class TTBF004Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("ContractMostTypeNo"); }

    // The major kind the form shows; empty: the kind is taken from the parent's path.
    void SetMajorKind(const QString& kind);
    const QString& MajorKind() const { return m_majorKind; }

    // Whether contract classes hang on the category (never for a fixed root).
    static bool IsCategoryUsedByClasses(TADOConnection& connection, const QString& key);
    // Moves the category with its subtree under the parent in one transaction;
    // raises when the parent carries classes or the category is a fixed root.
    void MoveCategoryNode(const QString& key, const QString& parentKey, int listNo);
    // The paths of the classes on the category and its subtree rebuilt from their categories.
    static void RebuildClassPaths(TADOConnection& connection, const QString& categoryKey);

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    QString masterText(const char* field) const;
    void rebuildPaths(const QString& key);
    QString m_majorKind;
};

} // namespace orvia::modules::contracts
