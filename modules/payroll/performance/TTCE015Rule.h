#pragma once
// The save of an assessment type: name and unit filled, the name unique, a
// formula of its own that reads as a formula, the paths of the type and its
// subtree rebuilt in the save's transaction. A type with sub-types, values or
// standard prices is not deleted (the server refuses); a deleted type takes
// its classes and employee standards with it in the same transaction.

#include "framework/forms/TBillFormDescriptor.h"

#include <optional>
#include <vector>

namespace orvia::modules::payroll {

class TTCE015Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("AssessTypeNo"); }

    // Moves the type with its subtree under the parent (empty: the top) in one transaction.
    void MoveType(const QString& typeNo, const QString& parentNo, int sn);

    // The sub-types of the saved type with their weights in it, when the save sets them: in its
    // transaction those listed come under it (each with its subtree), and those it held and no
    // longer lists go to the top keeping their weights. Unset: the sub-types stay as they are.
    struct ChildWeight {
        QString TypeNo;
        double Weight = 0;
    };
    std::optional<std::vector<ChildWeight>> Children;

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    QString masterText(const char* field) const;
    void rebuildPaths(const QString& typeNo);
    void setChildren(const QString& typeNo);
};

} // namespace orvia::modules::payroll
