#pragma once
// The query panel of the opportunities. Every set control narrows the list:
// the customer, its name, classes and target kinds, the submitting departments
// and submitters, one of two day ranges, whether the opportunity is closed or
// in force, who won the deal, the product classes asked for, the latest grades,
// the direct user, whether competitors take part, and the attention query:
// the opportunities whose products, progress, reports, work records or tasks
// were (or were not) touched within a day range. Typed text is matched as itself.

#include "framework/data/rights/TSqlCondition.h"
#include "modules/purchasing/common/PurchaseFormParts.h"

#include <QString>

#include <array>

class QCheckBox;
class QFormLayout;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace orvia {
class TADOConnection;
class TSigleNaviTreeView;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::projects {

class TOpportunityQuery {
public:
    TOpportunityQuery(QWidget& panel, TADOConnection* connection);

    // The condition on VDF005_1; raises when the attention range is incomplete or a range ends before it starts.
    TSqlCondition Condition() const;
    // The trees read their rows.
    void FillTrees(TADOConnection* connection);

    // "商机状态:" in the order shown: "未结案", "已结案", "全部".
    enum State { Open, Closed, Any };
    void ChooseState(State state);
    // The day kind: 0 submitted ("提出日期:"), 1 expected or, while closed ones are asked for, dealt.
    void ChooseDays(int kind);
    // "成交者:": 0 "全部", 1 "本公司", 2 "竞争者".
    void ChooseWinner(int winner);
    void SetAttention(bool on);

    QLineEdit *ProjNo = nullptr, *CustomerName = nullptr, *Descr = nullptr;
    std::array<QRadioButton*, 3> StateChoice{};
    // "全部" first, then the two choices.
    std::array<QRadioButton*, 3> Effect{}, Winner{}, Competitors{};
    TvqLookUpComboBox2 *Company = nullptr, *Rival = nullptr;
    std::array<QRadioButton*, 2> DayKind{};
    std::array<purchasing::TDayRangeEdits, 2> Days{};
    TSigleNaviTreeView *Departments = nullptr, *CustomerClasses = nullptr;
    TvqLookUpComboBox2 *Submitter = nullptr, *CustomerKinds = nullptr, *Customer = nullptr, *DirectUser = nullptr, *ProductClasses = nullptr;
    TvqLookUpComboBox2 *ProjRate = nullptr, *SaleRate = nullptr, *HoldRate = nullptr;
    QCheckBox* Attention = nullptr;
    purchasing::TDayRangeEdits AttentionDays;
    // "关注", "未关注".
    std::array<QRadioButton*, 2> AttentionState{};
    // "需求", "商机进度", "商机报告", "工作登记", "任务".
    std::array<QCheckBox*, 5> AttentionKinds{};

private:
    void addAttention(TSqlCondition& c) const;
    QWidget *m_effectRow = nullptr, *m_winnerRow = nullptr, *m_attentionRows = nullptr;
};

} // namespace orvia::modules::projects
