#pragma once
// "随工单": the job tickets in a list with their operations below; a ticket
// is made from its scheduling bill, here its start, operators and times are
// entered, and "确认完工" / "取消完工" close and reopen it.

#include "framework/forms/queryinput/TvqQueryInputForm.h"

namespace orvia::modules::production {

class TTEB004Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEB004Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // "确认完工" of the listed ticket at that time, and "取消完工"; false, with the reason shown, when refused.
    bool CompleteTicket(const DateTime& at);
    bool ReopenTicket();

private:
    bool runCompletion(const QString& mode, const Variant& at);
};

} // namespace orvia::modules::production
