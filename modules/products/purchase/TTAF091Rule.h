#pragma once
// The save of a purchase kit: a product, one kit per product, and every line
// with a product and a quantity (a kit without lines is refused the same way).

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::products {

class TTAF091Rule : public TDescribedRule {
public:
    TTAF091Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* lines,
                TADODataSet* list);
    QString GetBillNoField() override { return QStringLiteral("StockMatchNo"); }

protected:
    void BeforeSave() override;
};

} // namespace orvia::modules::products
