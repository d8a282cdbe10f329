#pragma once
// The save of an asset type: name and mnemonic code filled and unique, a
// parent that is no leaf holding codes (codes hang on leaf types only), the
// paths of the type and its subtree rebuilt in the save's transaction; a
// deleted type leaves its codes unclassified.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::assets {

class TTAC042Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("BankrollTypeNo"); }

    // Raises phrase 7658 when the parent is a leaf type that holds asset or equipment codes.
    void CheckParentType(const QString& parentNo);
    // Moves the type with its subtree under the parent (empty: the top) in one transaction.
    void MoveType(const QString& typeNo, const QString& parentNo, int sn);
    // Which codes the type holds itself: 0 none, 1 asset codes, 2 equipment codes, 3 both.
    static int GetCodeKinds(TADOConnection& connection, const QString& typeNo);

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    QString masterText(const char* field) const;
    void rebuildPaths(const QString& typeNo);
};

} // namespace orvia::modules::assets
