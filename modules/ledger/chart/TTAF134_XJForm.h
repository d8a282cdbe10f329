#pragma once
// "现金科目": the subjects marked as cash subjects. "设置现金科目" marks a leaf
// subject in use as one, "取消现金科目" takes the mark off the current one;
// each is one statement of its own transaction on the stored subject.

#include "modules/ledger/settings/LedgerCodeTableForm.h"

namespace orvia::modules::ledger {

class TTAF134_XJForm : public LedgerCodeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF134_XJForm(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // Marks the subject (by its code) as a cash subject, or takes the mark off.
    void SetCashSubject(const QString& subjectCode, bool on);
};

} // namespace orvia::modules::ledger
