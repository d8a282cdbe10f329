#pragma once
// "图形菜单调整": the operator arranges the picture menu of one page on a copy
// of his own; "确定" stores the places (mode 1: as custom places), "原始位置"
// puts the page's buttons back, "隐藏红线" hides the relation lines while it
// is ticked. Nothing is written before "确定".

#include "framework/forms/TvqDialog.h"

#include <QTimer>

class QCheckBox;
class QIcon;
class QPushButton;
class QToolButton;

namespace orvia {

class TPictrueMenu;

class TPictrueMenuSetDialog : public TvqDialog {
    Q_OBJECT
public:
    // The caller's menu gives the source and the page shown.
    TPictrueMenuSetDialog(const TPictrueMenu& shown, TADOConnection* connection, const QString& systems, const QString& prdNo,
                          const QString& title, int mode = 1, QWidget* parent = nullptr);

    TPictrueMenu* Menu;
    QCheckBox* HideLineCheckBox;
    // The five shapes of the selected line and the button that hides it.
    QWidget* PanelLineStyle;
    QToolButton* SetLineVisBtn;
    // Every half second the hiding button says what a click would do.
    QTimer StateTimer;
    void StateTimerTimer();
    static QIcon LineStyleIcon(int style);
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    void BitBtn1Click();

private:
    int m_mode;
};

} // namespace orvia
