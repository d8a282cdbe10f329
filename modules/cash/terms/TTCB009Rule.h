#pragma once
// The save of a supplier's payment term with its steps: the supplier is
// required, and a term saved as the default takes the mark from the unit's
// other terms in the same transaction, before its own row is written, so
// that the unique index of the defaults holds for two clients saving at once.
// The two lists of the terms form: the units that have terms and the steps
// of one unit's terms.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::cash {

class TTCB009Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("PayTypeNo"); }
    bool UseBillFlow() override { return false; }

    // The steps of the unit's terms, in the order of the terms.
    void OpenUnitPayTerms(const QString& unitNo, TADODataSet& rows);
    // The units with terms whose name or code holds the text; all of them, by code, for an empty text.
    void FindPayTermUnits(const QString& text, TADODataSet& rows);

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override { takeDefaultFromOthers(); }
    void BeforeEditPost() override { takeDefaultFromOthers(); }

private:
    void takeDefaultFromOthers();
};

} // namespace orvia::modules::cash
