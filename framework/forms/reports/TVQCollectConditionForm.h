#pragma once
// "汇总条件选择窗": the report's group-level chooser shown in a window of its
// own (the opener moves the chooser in and back out), with "配置汇总条件"
// opening the set-up of the fields the chooser offers.

#include "framework/forms/TvqDialog.h"

#include <functional>
#include <memory>

class QPushButton;
class QVBoxLayout;

namespace orvia {

class TCollectConSettingForm;
class TFrameSelectBox;
class TSelectItems;

class TVQCollectConditionForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TVQCollectConditionForm(QWidget* parent = nullptr);
    ~TVQCollectConditionForm() override;

    // Set once by the opener.
    QString ObjectNo;
    TSelectItems* GroupItems = nullptr;
    bool CanConfigure = false;
    QString HiddenGroupFields;
    // Set before each showing.
    QString LayoutGroupFields;
    bool UseLayoutFields = false;
    QString TotalCondIndividuation;
    // True once a set-up was confirmed during this showing.
    bool ChangedSetup = false;

    // Where the opener puts the chooser.
    QVBoxLayout* ChooserHost = nullptr;
    QPushButton* CfgConBtn = nullptr;
    QPushButton* OKBtn = nullptr;
    TFrameSelectBox* GroupChooser = nullptr;
    // Runs the set-up window; tests answer in its place.
    std::function<int(TCollectConSettingForm&)> RunSetup;

    void CfgConBtnClick();

protected:
    void FormShow() override;

private:
    std::unique_ptr<TCollectConSettingForm> m_setup;
};

} // namespace orvia
