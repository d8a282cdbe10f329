#pragma once
// The rule of the user functions of forms (TAF150): a name, a form and a
// formula are required; the formula is normalised and checked against the
// functions the form offers (no unknown operand, no direct or indirect
// self-use) and stored with its expansion over system functions, which may
// not pass 500 characters. A new function is numbered "Y" + the "TAF150"
// sequence. Inside the save's transaction the server rewrites the
// expansions of the functions that use the saved one and checks again that
// no function uses itself, so two operators cannot close a cycle between
// them. A function that others use is not deleted.

#include "framework/data/formula/UserFunctionList.h"
#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::userfunctions {

class TTAF150Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("FunctionNo"); }

    // Every function offered on a form (view VAF150_01), as it is stored now.
    static TUserFunctionList ReadFunctions(TADOConnection& connection);
    // The refusal of a delete: the functions that use it, empty when none.
    static QString DeleteRefusal(const TUserFunctionList& functions, const QString& formNo, const QString& functionNo);

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
    void AfterAppendPost() override { queueUpkeep(); }
    void AfterEditPost() override { queueUpkeep(); }
    void BeforeDeleteBill() override;

private:
    TDataSet& master() const;
    void queueUpkeep();
};

} // namespace orvia::modules::userfunctions
