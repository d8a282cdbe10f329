#pragma once
// The change records of the employees as a list: a change is added for the
// employee of the current row (refused while he is stopped, to the same
// place, or before his current record began) and the last change cancelled.
// The company and the department forms are its two heirs.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "modules/organisation/employees/TChangeRecordRule.h"

class QLineEdit;

namespace orvia {
class TvqDBLookUpComboBox2;
}

namespace orvia::modules::organisation {

struct TChangeRecordTexts {
    const char* caption;
    const char* targetField; // ComNo / DeptNo
    const char* targetName;  // ComNm / DeptNm, in the view
    const char* view;        // VAF182 / VAF183
    int stoppedPhrase, samePhrase, earlierPhrase;
    const char* fewRecords, *cancelQuestion;
};

class TChangeRecordForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    TChangeRecordForm(const TChangeRecordKind& kind, const TChangeRecordTexts& texts, const TBillFormDescriptor& descriptor,
                      QWidget* parent);

    // The records of one employee (a host that opens the form for him).
    void SetEmployee(const QString& empNo);
    // "取消变动": the employee's newest record goes, the one before is in use again.
    void CancelChange();
    TAction* ActCancelChange = nullptr;
    // Set after every saved or cancelled change, for a host to refresh its employee.
    bool Changed = false;

    QLineEdit* edtOldPlace = nullptr; // 调出公司 / 调出部门
    QLineEdit* edtOldDate = nullptr;  // 原进入日期
    TvqDBLookUpComboBox2* AddLookup(const QString& field, const QString& code, const QString& caption);

protected:
    std::unique_ptr<TRule> CreateRule() override;
    void InitNewRecord() override;
    bool CheckBeforePost() override;
    void DoAppend() override;
    void DoPost() override;
    void FormShow() override;
    void SetPope() override;
    TSqlCondition GetQueryCondition() const override;
    // The current record of the employee: its ID, place name, post name and start date.
    struct Current {
        Variant id;
        QString place, post;
        Variant start;
    };
    Current ReadCurrent(const QString& empNo) const;
    virtual bool SamePlace(const Current& current) const;
    QString m_empNo;
    const TChangeRecordKind& m_kind;
    const TChangeRecordTexts& m_texts;

private:
    TChangeRecordRule* rule() const;
    void showCurrent();
    QString currentEmployee() const;
    bool employeeStopped(const QString& empNo) const;
};

} // namespace orvia::modules::organisation
