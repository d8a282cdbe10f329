#pragma once
// The save of a duty: its number drawn from "TAX040", a name and a class
// required on append and modify; a delete is refused by the server while
// tasks were issued against the duty, and takes the duty's holder with it in
// its own transaction.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::organisation {

class TTAX040Rule : public TDescribedRule {
public:
    TTAX040Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                TADODataSet* list);
    QString GetBillNoField() override { return QStringLiteral("DutyNo"); }

protected:
    void BeforeSave() override;
    void BeforeDeleteBill() override;
};

// The save of a holder registration: its number drawn from "TAX042", a duty
// and an employee required; a duty that already has another holder is
// refused ("一项职责只能有一个负责人！"), on a change as on an append.
class TTAX042Rule : public TDescribedRule {
public:
    TTAX042Rule(TADOConnection& connection, const TBillFormDescriptor& descriptor, TADODataSet* master, TADODataSet* detail,
                TADODataSet* list);
    QString GetBillNoField() override { return QStringLiteral("RegNo"); }

protected:
    void BeforeSave() override;
};

} // namespace orvia::modules::organisation
