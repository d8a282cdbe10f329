#pragma once
// "配置报表汇总条件": which group fields a report's chooser offers, and in
// which order. An operator who may configure the report moves fields between
// "备选" and "已选"; on OK the chooser shows the chosen fields in that order
// and the list is stored for the report object (TAF337, through the data
// server, which checks the configure right again).

#include "framework/controls/TSelectItems.h"
#include "framework/forms/TvqDialog.h"

class QPushButton;

namespace orvia {

class TFrameSelectBox;
class TFrameSelectVisibleBox;

class TCollectConSettingForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TCollectConSettingForm(QWidget* parent = nullptr);

    // Set by the opener.
    QString ObjectNo;
    bool CanConfigure = false;
    TFrameSelectBox* GroupChooser = nullptr; // not owned
    TSelectItems* GroupItems = nullptr;      // not owned: every group item of the report
    // Comma list of the fields the report's design keeps out of the chooser.
    QString HiddenGroupFields;
    // The list being edited; after OK the saved list.
    QString TotalCondIndividuation;

    TFrameSelectVisibleBox* ConFrameBox = nullptr;
    QPushButton* BtnOK = nullptr;
    TSelectItems SetupItems;

    void SetConditions(const QString& list);
    void BuildItems();
    // Applies the choice to the chooser, stores it and orders the chooser; false (nothing done) without the right.
    bool BtnOKClick();

protected:
    void FormShow() override;

private:
    void applyToChooser();
    void saveSetup();
    bool mayChange();
};

} // namespace orvia
