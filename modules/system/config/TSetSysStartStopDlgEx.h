#pragma once
// "管理模块启用停用": the top-level management modules of the product. In
// single-system mode one module is chosen (the ticks act as one choice) and
// "确定" puts it in use with its subtree and stops every other system of the
// product, through the super user's procedure.

#include "framework/forms/TvqDialog.h"

class QPushButton;
class QTreeWidget;

namespace orvia::modules::system {

class TSetSysStartStopDlgEx : public TvqDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TSetSysStartStopDlgEx(QWidget* parent = nullptr);

    // For the super user only: the modules, those in use ticked.
    void LoadSystems();
    // "确定": the choice written in single-system mode; true when written.
    bool SaveSingleSystem();
    // The ticked module, empty when none.
    QString Chosen() const;

    QTreeWidget* gridSystems = nullptr;
    QPushButton* BitBtn1 = nullptr;

private:
    bool m_choosing = false;
};

} // namespace orvia::modules::system
