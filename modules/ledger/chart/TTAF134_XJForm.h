#pragma once
// "现金科目": the subjects marked as cash subjects. "设置现金科目" offers the
// leaf subjects in use that carry no cash-flow item in a picker, the cash
// subjects chosen, and makes the chosen ones the cash subjects at once;
// "取消现金科目" takes the mark off the current one.

#include "modules/ledger/settings/LedgerCodeTableForm.h"

#include <functional>
#include <memory>

namespace orvia {
class TSelectDialog;
}

namespace orvia::modules::ledger {

class TTAF134_XJForm : public LedgerCodeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF134_XJForm(QWidget* parent = nullptr);
    ~TTAF134_XJForm() override;
    static TBillFormDescriptor Describe();

    // "设置现金科目": false when nothing changed.
    bool PickCashSubjects();
    // How the picker is answered (tests); empty: modally.
    std::function<int(TSelectDialog&)> runPicker;
    // Marks the subject (by its code) as a cash subject, or takes the mark off.
    void SetCashSubject(const QString& subjectCode, bool on);

private:
    std::unique_ptr<TSelectDialog> m_picker;
};

} // namespace orvia::modules::ledger
