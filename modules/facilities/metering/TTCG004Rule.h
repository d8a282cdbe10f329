#pragma once
// The rule of the metering bills: a company and a business day, at least one
// line, and on every line its meter, unit, both readings, consumption, price
// and income. In the save's batch the data server refuses a meter read twice
// in one bill and, for a new bill, a line that does not start from its
// meter's latest reading or a day before that meter's latest bill; a bill a
// line of which was carried into a service income bill is neither changed
// nor deleted.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::facilities {

class TTCG004Rule : public TDescribedRule {
public:
    TTCG004Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                TADODataSet* list);
    static const QString& Kind();

protected:
    void BeforeSave() override;
    void BeforeEditPost() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    TADODataSet& master() const;
    TADODataSet& lines() const;
    void queueNotTaken(const char* mode);
    void queueLineChecks(bool fresh);
};

} // namespace orvia::modules::facilities
