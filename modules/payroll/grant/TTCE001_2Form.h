#pragma once
// "收入发放": the income registration bills with their grant and payment
// states, a tab per income kind of the list. "未发查询" opens the rows that may
// be granted, where the grant is made; "取消发放" takes back the grant of the
// chosen bills; "按公司查看" shows their income per granting company.

#include "modules/payroll/registration/TTCE001Form.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabBar;

namespace orvia {
class TDateEdit;
class TvqLookUpComboBox2;
} // namespace orvia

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
    // The query panel: a bill number alone, else the kinds, one range of days (business, made or granted
    // months), the people, the department with those below it, the memo and the four states.
    TSqlCondition GetStartCondition() const override;

public:
    // The query panel's controls.
    QLineEdit *QBlNo = nullptr, *QMemo = nullptr;
    TvqLookUpComboBox2 *QIncomeKindNo = nullptr, *QDeptNo = nullptr, *QOperationEmpNo = nullptr, *QIncomeManNo = nullptr,
                       *QRecManNo = nullptr;
    // "业务日期:", "制单日期:", "发放日期:": the one chosen has its days, the others none.
    QRadioButton* DayChoice[3] = {};
    TDateEdit *DaysFrom[3] = {}, *DaysTo[3] = {};
    QComboBox *QMinusMark = nullptr, *QExamineState = nullptr, *QGrantState = nullptr, *QPayState = nullptr;

private:
    void buildQueryPanel();
    void chooseDays(int pair);
    void openGrantQuery();
    void viewByCompany();
    void fillKindTabs();
    void hookKindFilter();

    bool kindsStale_ = false;
    bool kindFilterHooked_ = false;
    QString kind_; // the kind of the chosen tab; empty under "全部"
};

} // namespace orvia::modules::payroll
