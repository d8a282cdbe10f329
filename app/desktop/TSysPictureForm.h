#pragma once
// The system picture of the plane menus: the sub-systems of a system as a grid
// of picture buttons (three to a row, all as wide as the widest), the clickable
// path of the system's ancestors, and the buttons "基础设置" (the sub-system
// whose name holds "基础"), "实施向导" and "系统配置". The owner hears of the
// clicks through the events it sets; a single click is reported after the
// button's own mouse handling has finished.

#include "framework/forms/TvqStandardForm.h"

#include <functional>
#include <vector>

class QAction;
class QLabel;
class QPushButton;
class QToolButton;

namespace orvia {

class TSubSysLabel;
class TTitlePath;

struct TSubSystemRow {
    QString NodeNo;
    QString NodeName;
};

class TSysPictureForm : public TvqStandardForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TSysPictureForm(QWidget* parent = nullptr);

    // SysNo "0" is the product itself (its name in PrdNm, no path); else the
    // system's name and its paths of numbers and names ("/0/1/", "/首页/采购管理/").
    void ShowSystem(const QString& sysNo, const std::vector<TSubSystemRow>& subSystems, const QString& sysName = {},
                    const QString& noPath = {}, const QString& namePath = {});

    std::function<void(const QString& no, const QString& name)> OnSubSystemClick;
    std::function<void(const QString& no, const QString& name)> OnSubSystemDblClick;
    std::function<void(const QString& no, const QString& name)> OnTitleClick;
    // Replaces the back button's own step to the parent system.
    std::function<void()> OnBack;
    // The main window's guide and configuration actions (none: hidden) and
    // whether its implementation is unfinished.
    QAction* GuideAction = nullptr;
    QAction* ConfigAction = nullptr;
    std::function<bool()> ImplementationUnfinished;

    const QList<TSubSysLabel*>& Buttons() const { return m_buttons; }
    TTitlePath* TitlePath() const { return m_path; }
    QString BaseSysNo() const { return m_baseNo; }
    QWidget* TopPanel;
    QWidget* TitlePnl;
    QWidget* PicturePnl;
    QLabel* PrdNm;
    QToolButton* SpeedButtonBack;
    QPushButton* SetBase;
    QPushButton* BtnShowBuildMnue;
    QPushButton* BtnSysDispose;

protected:
    void DoFunControl() override {}
    bool HasObjectNo() const override { return false; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrange();
    void subSystemClick(TSubSysLabel& button);

    QString m_sysNo;
    QString m_sysName;
    QString m_baseNo;
    QString m_clickedNo, m_clickedName;
    QList<TSubSysLabel*> m_buttons;
    TTitlePath* m_path;
};

} // namespace orvia
