#pragma once
// The save of a progress stage of one owner (data type, owner kind, owner
// key): name, weight and days filled, a weight above zero that keeps the
// owner's weights within 100 percent, days kept without their time, the end
// not before the start, a name and a period no other stage of the owner has;
// a deleted stage's later stages move up one place in the delete's
// transaction.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::contracts {

struct TStageOwner {
    int DataType = 0;
    QString ObjectKindNo, RegNo;
};

class TTAF315Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("ID"); }

    // 100 less the weights of the owner's stages other than `id`.
    static double GetRemainingScale(TADOConnection& connection, const TStageOwner& owner, const Variant& id);

protected:
    void BeforeSave() override;
    void BeforeDeleteBill() override;

private:
    TStageOwner owner() const;
};

} // namespace orvia::modules::contracts
