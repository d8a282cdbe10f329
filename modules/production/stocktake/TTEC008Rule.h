#pragma once
// The rule of the auxiliary-material stocktake (kind TEC008): company,
// department, counter and month given, the production month open, at least
// one counted line; the server gives the lines their book figures and keeps
// one count per company, department and month. No stock moves.

#include "modules/production/common/TProductionRule.h"

namespace orvia::modules::production {

class TTEC008Rule : public TProductionRule {
public:
    TTEC008Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail, TADODataSet* list);
    static const QString& Kind();

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;

private:
    void queueSaved();
};

} // namespace orvia::modules::production
