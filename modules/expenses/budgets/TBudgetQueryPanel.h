#pragma once
// The query of the budget list: kind, number, name, department, preparer,
// the operator who entered it, project, contract and remark; the period type with its years, quarters or days (a
// budget is found when its period meets them), or the entry dates instead;
// and the executable, reusable, approval and close states. Typed texts go
// into the statement as values.

#include "framework/data/rights/TSqlCondition.h"

#include <QDate>

class QButtonGroup;
class QFormLayout;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace orvia {
class TADOConnection;
class TDateEdit;
class TSigleNaviTreeView;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::budgets {

class TBudgetQueryPanel {
public:
    // The period types of the radio "预算区间类型" in their order.
    enum Period { AllPeriods = 0, Years, Quarters, Months, OtherPeriods };
    enum State { Any = 0, Yes, No };

    void Build(QFormLayout& rows, QWidget& owner);
    // Defaults from the server's day and the department tree's rows.
    void Prepare(TADOConnection& connection, const QDate& today);
    // The condition, from "1=1"; a range that ends before it starts raises its message.
    TSqlCondition Condition() const;

    TvqLookUpComboBox2* Kind = nullptr;
    QLineEdit *Number = nullptr, *Name = nullptr, *Contract = nullptr, *Memo = nullptr;
    TSigleNaviTreeView* Departments = nullptr;
    TvqLookUpComboBox2 *Preparer = nullptr, *Maker = nullptr, *Project = nullptr;
    QButtonGroup *PeriodType = nullptr, *DateKind = nullptr, *Executable = nullptr, *Reusable = nullptr, *Approved = nullptr, *Closed = nullptr;
    QSpinBox *YearFrom = nullptr, *YearTo = nullptr, *QuarterFrom = nullptr, *QuarterTo = nullptr;
    TDateEdit *DayFrom = nullptr, *DayTo = nullptr, *RecFrom = nullptr, *RecTo = nullptr;
    // The period's first and last day as the controls give them (invalid where not given).
    std::pair<QDate, QDate> PeriodBounds() const;

private:
    bool m_prepared = false;
};

} // namespace orvia::modules::budgets
