#pragma once
// The save of a contract class: name, short name, progress switch and
// category filled, name and short name unique within the major kind of the
// category, and the class's path (its category's path and its key) written in
// the save's transaction. A class a contract names is not deleted.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::contracts {

class TTBC044Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("ContractClsNo"); }

    // The major kind the form shows; empty: the kind of the chosen category.
    void SetMajorKind(const QString& kind);
    static bool IsClassUsed(TADOConnection& connection, const QString& classNo);

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    QString masterText(const char* field) const;
    void writePath();
    QString m_majorKind;
};

} // namespace orvia::modules::contracts
