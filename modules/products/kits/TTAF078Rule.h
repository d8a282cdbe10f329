#pragma once
// The save of a kit: name and code filled, every line with a product and a
// quantity, the kit's number "T" followed by its counter value (the lines carry
// it too), and the kit price computed from the lines in the save (each line
// Num × PrdConsultPrc to four places, summed exactly).

#include "framework/forms/TBillFormDescriptor.h"
#include "platform/core/Currency.h"

namespace orvia::modules::products {

class TTAF078Rule : public TDescribedRule {
public:
    TTAF078Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* lines,
                TADODataSet* list);
    QString GetBillNoField() override { return QStringLiteral("WholePrdNo"); }

    // The price of the lines: Σ round4(Num × PrdConsultPrc).
    static Currency KitPrice(TDataSet& lines);

protected:
    void BeforeSave() override;
    void BeforeAppendPost() override;
};

} // namespace orvia::modules::products
