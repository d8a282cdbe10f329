#pragma once
// "任务列表": the tasks of one duty. The duty form's embedded task list
// stands in PanTask; the buttons run its actions.

#include "framework/forms/TvqDialog.h"

class QLineEdit;

namespace orvia {
class TToolButton;
}

namespace orvia::modules::organisation {

class TTDF003Form;

class TTAX040_TaskForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAX040_TaskForm(QWidget* parent = nullptr);
    // Binds the buttons to the task list's actions.
    void BindTasks(TTDF003Form& tasks);

    QLineEdit* FQDutyNm = nullptr;
    QWidget* PanTask = nullptr;
    TToolButton *TBtnAppend = nullptr, *TBtnEdit = nullptr, *TBtnDelete = nullptr, *TBtnOk = nullptr, *TBtnCancel = nullptr,
                *btViewCol = nullptr, *BtClose = nullptr;
};

} // namespace orvia::modules::organisation
