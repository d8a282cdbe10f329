#pragma once
// "配置报表查询条件": which query conditions a report shows, and in which
// order, for every operator. On OK the report's condition groups are shown
// and hidden as chosen and the caption controls' names are stored for the
// report object; "排序" orders the chosen conditions in a window of its own.

#include "framework/forms/reports/TConditionSettingForm.h"

#include <functional>
#include <memory>

namespace orvia {

class TControlGroup;
class TVQSelectListBox;

class TQueryConSettingForm : public TConditionSettingForm {
    Q_OBJECT
public:
    explicit TQueryConSettingForm(QWidget* parent = nullptr);
    ~TQueryConSettingForm() override;

    // Set by the opener: the report's query-page groups (not owned).
    TControlGroup* ConditionGroups = nullptr;
    // The list being edited; after OK the saved list.
    QString QueryCondIndividuation;

    void SetConditions(const QString& list);
    void BuildItems();
    // Shows and hides the groups, stores the list; false (nothing done) without the right.
    bool BtnOKClick();
    void SortBtnClick();
    QPushButton* SortBtn = nullptr;
    // The order window ("查询条件排序窗") and its list; made on first use.
    std::unique_ptr<TvqDialog> OrderWindow;
    TVQSelectListBox* OrderListBox = nullptr;
    // Answers the order window in place of the user (tests).
    std::function<int(TvqDialog&)> RunOrderWindow;

protected:
    void FormShow() override;

private:
    QString captionName(int group) const;
};

} // namespace orvia
