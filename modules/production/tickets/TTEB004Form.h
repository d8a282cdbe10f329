#pragma once
// "随工单": the job tickets in a list with their operations below; a ticket
// is made from its scheduling bill, here its start, operators and times are
// entered, "序列号指定" ties serial numbers to it, and "确认完工" / "取消完工"
// close and reopen it. While a ticket is edited, "批量设置开始时间" and
// "批量设置人员" fill the operations that have no start time or operator of
// their own (and those the batch filled before).

#include "framework/forms/queryinput/TvqQueryInputForm.h"

#include <QSet>
#include <functional>

class QCheckBox;
class QDateTimeEdit;

namespace orvia {
class TvqLookUpComboBox2;
}

namespace orvia::modules::production {

class TTEB004Form : public TvqQueryInputForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTEB004Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // "确认完工" of the listed ticket at that time, and "取消完工"; false, with the reason shown, when refused.
    bool CompleteTicket(const DateTime& at);
    bool ReopenTicket();
    // "确认完工" as the user does it: the selected tickets (the current one when none is selected) completed at the
    // time asked in the completion dialog (through the seam when set), all or none; false when nothing was completed.
    bool ActCompleteExecute();
    std::function<int(class TTEB004SetForm&)> runCompletionDialog;
    // "序列号指定" of the listed ticket of a product managed by serial number; the dialog runs through the seam when set.
    void ActSelectSerialExecute();
    std::function<int(class TTEB004SelectDialog&)> runSerials;
    // "在制比例确认": the month's share of every open ticket; the dialog runs through the seam when set.
    void ActSetRateExecute();
    std::function<int(class TTEB004SetRateForm&)> runRates;
    // "设置生产人": the operators of the operations of the listed ticket's product's open tickets; the dialog runs through the seam when set.
    void ActSetOperatorsExecute();
    std::function<int(class TTEB004_KForm&)> runOperators;

    // The batch start time and operator of the edited ticket's operations.
    QCheckBox *checkStartTime = nullptr, *checkPrdMan = nullptr;
    QDateTimeEdit* BatchStartTime = nullptr;
    TvqLookUpComboBox2* QProduceManNo = nullptr;

protected:
    void SetFormState(uint8_t state) override;

private:
    void applyBatch(const QString& column, const Variant& value, QSet<int>& filled);
    QSet<int> m_startFilled, m_operatorFilled;
    bool m_entering = false;
    bool runCompletion(const QString& mode, const Variant& at);
    class TTEB004SelectDialog* m_serials = nullptr;
    class TTEB004SetRateForm* m_rates = nullptr;
    class TTEB004_KForm* m_operators = nullptr;
    class TTEB004SetForm* m_completion = nullptr;
};

} // namespace orvia::modules::production
