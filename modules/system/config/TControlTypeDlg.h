#pragma once
// "控制方式选择窗": the control mode of one function, one choice per mode of its
// "|" list; "确定" stores the choice through the account set's procedure.

#include "framework/forms/TvqDialog.h"

class QButtonGroup;
class QPushButton;

namespace orvia::modules::system {

class TControlTypeDlg : public TvqDialog {
    Q_OBJECT
public:
    explicit TControlTypeDlg(QWidget* parent = nullptr);

    // Reads the function's modes; false when it has none (nothing to show).
    bool Load(const QString& functionNo);
    // Load, then modally; true when a mode was stored.
    bool ShowForFunction(const QString& functionNo);
    // Stores the chosen mode; a failure is shown and answers false.
    bool SaveControlType();

    QButtonGroup* ControlState = nullptr;
    QPushButton* BtnOk = nullptr;

private:
    QString m_function;
};

} // namespace orvia::modules::system
