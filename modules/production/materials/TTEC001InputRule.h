#pragma once
// The rule of the material issue (kind TEC001): a free issue, or one drawn
// for a scheduling bill's operation within what the bill may still draw of
// each material (held by the server inside the save, over all lines of a
// material, whoever saves at the same time); stock goes out of the depot.

#include "modules/production/materials/TMaterialBillRule.h"

namespace orvia::modules::production {

class TTEC001InputRule : public TMaterialBillRule {
public:
    TTEC001InputRule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                     TADODataSet* list);
    static const QString& Kind();

    // "排产单(no)已完工确认!" when the scheduling bill, a direct one, is confirmed completed; empty otherwise.
    QString CheckSchedulingAffirmed(const QString& billNo);
};

} // namespace orvia::modules::production
