#pragma once
// "员工设置", the plain edition some installations use instead of the full
// employee settings: the department tree, the list and an entry of name,
// mnemonic code, job number, company, department and self-description. Its
// saves keep the employee's newest company and department records on what
// the entry shows, stop and start leave them in use, and a delete leaves his
// personal data and outside numbers.

#include "modules/organisation/employees/TTAF074_ERPForm.h"

class QCheckBox;
class QLineEdit;

namespace orvia::modules::organisation {

class TTAF074ExForm : public TTAF074_ERPForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF074ExForm(QWidget* parent = nullptr);

    // A mnemonic code another employee has is emptied, the similar codes shown.
    void CheckEmpCode();
    // "导入": the employee import from a workbook, modal; the department tree is read again after it.
    void ImportEmployees();

    QLineEdit *QEmpNo = nullptr, *QEmpName = nullptr, *QEmpCode = nullptr, *QGH = nullptr;
    QComboBox* QComNo = nullptr;
    QCheckBox* StateCheckBox = nullptr;

protected:
    TSqlCondition GetQueryCondition() const override;
    QString GetStopUseConfirmText() const override { return QStringLiteral("是否停用该员工？"); }
    QString GetDeleteConfirmText() const override { return QStringLiteral("是否删除该员工？"); }
    void FormShow() override;
};

} // namespace orvia::modules::organisation
