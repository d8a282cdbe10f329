#pragma once
// The rule of the material return (kind TEC001_1): lines taken from an issue
// bill's lines give back at most what of each was issued and neither returned
// nor scrapped (the issue lines' counts moved by increments inside the save
// and checked there); the materials come back into the depot at their share
// of the cost.

#include "modules/production/materials/TMaterialBillRule.h"

namespace orvia::modules::production {

class TTEC001_1InputRule : public TMaterialBillRule {
public:
    TTEC001_1InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                       TADODataSet* list);
    static const QString& Kind();

protected:
    void BeforeSave() override;
    void WriteBackSource() override;
};

} // namespace orvia::modules::production
