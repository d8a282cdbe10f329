#pragma once
// "收入发放": the income registration bills with their grant and payment
// states. "未发查询" opens the rows that may be granted, where the grant is
// made; "取消发放" takes back the grant of the chosen bills.

#include "modules/payroll/registration/TTCE001Form.h"

namespace orvia::modules::payroll {

class TTCE001_GrantQueryForm;

class TTCE001_2Form : public TTCE001Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCE001_2Form(QWidget* parent = nullptr);

    // The operator may grant: the super user, or whoever holds the grant operation on this window.
    bool CanGrant() const;
    // Acts in the ungranted-income window instead of showing it modally (tests drive it so).
    std::function<void(TTCE001_GrantQueryForm&)> OnGrantQuery;

private:
    void openGrantQuery();
};

} // namespace orvia::modules::payroll
