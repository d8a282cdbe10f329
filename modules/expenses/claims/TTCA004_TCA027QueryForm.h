#pragma once
// "支出申请查询选择窗": the expense applications in force of a claim's
// department and employee that still have something left (what the other
// submitted claims on each leave, the claim itself left out), each with its
// receipt lines. OK (or a double click) takes the current application.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/query/TvqMasterDetailQueryDialog.h"

namespace orvia::modules::expenses {

class TTCA004_TCA027QueryForm : public TvqMasterDetailQueryDialog {
    Q_OBJECT
public:
    explicit TTCA004_TCA027QueryForm(TADOConnection& connection, QWidget* parent = nullptr);
    // Reads the applications; false when there are none.
    bool OpenApplications(const QString& deptNo, const QString& empNo, const QString& claimNo);

    struct Chosen {
        QString kind, no, project, contract, unit, subject;
    };
    Chosen GetChosenApplication() const;

    TADODataSet Applications, Lines;

private:
    void fillLines();
    TADOConnection& m_connection;
};

} // namespace orvia::modules::expenses
