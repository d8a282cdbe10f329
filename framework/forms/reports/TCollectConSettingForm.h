#pragma once
// "配置报表汇总条件": which group fields a report's chooser offers, and in
// which order. An operator who may configure the report moves fields between
// "备选" and "已选"; on OK the chooser shows the chosen fields in that order
// and the list is stored for the report object (TAF337, through the data
// server, which checks the configure right again).

#include "framework/forms/reports/TConditionSettingForm.h"

namespace orvia {

class TFrameSelectBox;

class TCollectConSettingForm : public TConditionSettingForm {
    Q_OBJECT
public:
    explicit TCollectConSettingForm(QWidget* parent = nullptr);

    // Set by the opener.
    TFrameSelectBox* GroupChooser = nullptr; // not owned
    TSelectItems* GroupItems = nullptr;      // not owned: every group item of the report
    // Comma list of the fields the report's design keeps out of the chooser.
    QString HiddenGroupFields;
    // The list being edited; after OK the saved list.
    QString TotalCondIndividuation;

    void SetConditions(const QString& list);
    void BuildItems();
    // Applies the choice to the chooser, stores it and orders the chooser; false (nothing done) without the right.
    bool BtnOKClick();

private:
    void applyToChooser();
};

} // namespace orvia
