#pragma once
// "进度管理": the progress stages of one owner record, in their order.

#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "modules/contracts/progress/GanttChart.h"
#include "modules/contracts/progress/TTAF315Rule.h"

#include <functional>

namespace orvia {
class TGridResultSortForm;
}

namespace orvia::modules::contracts {

class TTAF315Form : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF315Form(QWidget* parent = nullptr);
    static TBillFormDescriptor Describe();

    // The owner whose stages the form keeps (set by the program, never typed).
    void SetOwner(const TStageOwner& owner);
    const TStageOwner& Owner() const { return m_owner; }
    // 排序: the owner's stages in the order dialog, written in one transaction (tests answer the dialog).
    void SortStages();
    std::function<bool(TGridResultSortForm&)> runSortDialog;
    // 查看图表: the owner's stages on the progress chart, and the items it is given.
    void ViewChart();
    std::vector<TGanttItem> ChartItems();

protected:
    TSqlCondition GetQueryCondition() const override;
    QString GetOrderFieldName() const override { return QStringLiteral("ListSn"); }
    void InitNewRecord() override;
    void FormShow() override;

private:
    TStageOwner m_owner;
};

} // namespace orvia::modules::contracts
