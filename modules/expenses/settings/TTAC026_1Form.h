#pragma once
// "可报科目设置": the employees who log in (but the super user) with the
// expense subjects each may claim below the list. "设置" sets the subjects of
// the ticked employees (else the current one) at once in the two-list dialog.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <functional>

namespace orvia {
class TSigleNaviTreeView;
}

namespace orvia::modules::expenses::settings {

class TTAC001_1RelateExForm;

class TTAC026_1Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC026_1Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The current employee's claimable subjects.
    TADODataSet DataSetTAC026;
    // "设置" (actModifyOperant).
    void ModifyOperant();
    std::function<int(TTAC001_1RelateExForm&)> runRelateDialog;
    // The departments in use under "全部部门": the list holds the chosen department's employees.
    TSigleNaviTreeView* DeptTree() const { return m_depts; }

protected:
    QString GetKeyFieldName() const override { return QStringLiteral("EmpNo"); }
    QString GetViewName() override { return QStringLiteral("VAF074"); }
    bool NeedResultMark() const override { return true; }
    void LoadCurrentBill() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;
    TSqlCondition GetQueryCondition() const override;

private:
    TSigleNaviTreeView* m_depts = nullptr;
};

} // namespace orvia::modules::expenses::settings
