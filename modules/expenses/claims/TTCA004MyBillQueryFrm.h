#pragma once
// "报销单我的单据查询窗": the operator's claims as every bill's my-bill window
// gives them, narrowed further by their submission ("提交状态:" "全部",
// "已提交", "待提交"), which the query key carries as its sixth item. The
// approval groups ("待审的", "已审的") are about approval only: there the
// submission does not narrow.

#include "framework/forms/queryinput/TVQMyBillQueryFrm.h"

class QComboBox;
class QLabel;

namespace orvia::modules::expenses {

class TTCA004MyBillQueryFrm : public TVQMyBillQueryFrm {
    Q_OBJECT
public:
    explicit TTCA004MyBillQueryFrm(QWidget* parent = nullptr);
    QString GetQueryKey() const override;
    QComboBox* QRefRadioGroup() const { return m_submission; }
    // The claim form's submit mode: off, the submission is not asked.
    void SetSubmitModeVisible(bool visible);

private:
    bool narrows() const;
    QLabel* m_label;
    QComboBox* m_submission;
};

} // namespace orvia::modules::expenses
