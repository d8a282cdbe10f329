#pragma once
// The rule of the asset and equipment codes: a code's name, mnemonic code and
// number prefix are its own; the prefix and, for an asset code, the
// depreciation method stay once units are registered under the code.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::assets {

class TTAD040Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("EquipmentNo"); }

    // Set around starting and stopping a code: only its use state changes.
    bool SkipChecks = false;

    // Whether units of the code are registered (asset rows or equipment rows).
    static bool HasUnits(TADOConnection& connection, const QString& codeNo);
    // The method the code has stored; empty when there is no such code.
    QString GetStoredDepreciMeans(const QString& codeNo);

protected:
    void BeforeSave() override;

private:
    void refuseTaken(TDataSet& code, const char* column, const QString& refusal);
};

} // namespace orvia::modules::assets
