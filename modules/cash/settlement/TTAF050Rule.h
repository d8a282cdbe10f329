#pragma once
// The save of a settlement method: code and name stored without surrounding
// blanks, both required and each unique; the code of a method that payments
// use is not changed, which the server checks again inside the save
// ("CheckSettlementMethod;1"), whatever the form let through.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::cash {

class TTAF050Rule : public TDescribedRule {
public:
    // Codes are typed, never numbered: the rule has no number generator.
    TTAF050Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail, TADODataSet* list)
        : TDescribedRule(connection, descriptor, master, detail, list)
    {
        SetBlKindNo(QStringLiteral("TAF050"));
    }
    QString GetBillNoField() override { return QStringLiteral("SquareTypeNo"); }

protected:
    void BeforeSave() override;
    void BeforeEditPost() override;
};

} // namespace orvia::modules::cash
