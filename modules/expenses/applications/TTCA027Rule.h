#pragma once
// The rule of an expense application (one TCA027 row and, applied for by
// receipts, its lines TCA028 by bill type). A save asks for a positive
// amount and the application's subject, employee, department and date; with
// the receipt check in use (function 78) an application by receipts also
// needs a bill type and an amount on each line.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::expenses {

class TTCA027Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    static const QString& Kind();

    // Set by the form before each save: the application is made by receipts.
    bool CheckLines = false;

    // The bill types linked to the subject for its payout type (true:
    // accounting subjects, false: expense subjects), in use, in their order.
    static std::vector<std::pair<QString, QString>> BillTypesOf(TADOConnection& connection, const QString& subject, bool accounting);

protected:
    void BeforeSave() override;
};

} // namespace orvia::modules::expenses
