#pragma once
// "收入发放": the income registration bills with their grant and payment
// states, a tab per income kind of the list. "未发查询" opens the rows that may
// be granted, where the grant is made; "取消发放" takes back the grant of the
// chosen bills; "按公司查看" shows their income per granting company.

#include "modules/payroll/registration/TTCE001Form.h"

class QTabBar;

namespace orvia::modules::payroll {

class TTCE001_1Form;
class TTCE001_GrantQueryForm;

class TTCE001_2Form : public TTCE001Form {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCE001_2Form(QWidget* parent = nullptr);

    // The operator may grant: the super user, or whoever holds the grant operation on this window.
    bool CanGrant() const;
    // Acts in the ungranted-income window instead of showing it modally (tests drive it so).
    std::function<void(TTCE001_GrantQueryForm&)> OnGrantQuery;

    TAction* ActViewByCom = nullptr; // "按公司查看": the ticked bills, else the current one
    std::function<void(TTCE001_1Form&)> OnViewByCom;

    // A tab per income kind of the bills listed, in the kinds' order, then "全部"; hidden without bills.
    QTabBar* TabIncomeKind = nullptr;

protected:
    void RefreshActionStates() override;

private:
    void openGrantQuery();
    void viewByCompany();
    void fillKindTabs();
    void hookKindFilter();

    bool kindsStale_ = false;
    bool kindFilterHooked_ = false;
    QString kind_; // the kind of the chosen tab; empty under "全部"
};

} // namespace orvia::modules::payroll
