#pragma once
// "产品帮助页", the help centre's first page: the product's introduction, its
// main flow chart, and its top-level systems as links to their pages; a
// product of one system (besides its base system) shows that system's
// objects instead.

#include "framework/forms/TvqRootForm.h"
#include "modules/help/TVqHelpObjectPage.h"

class QLabel;
class QPushButton;

namespace orvia {
class TObjectFlowViewForm;
namespace flow {
class TphElement;
}
}

namespace orvia::help {

class THelpLabel;
class THelpTextBox;
class TSubSysLabel;

class TVQHelpPrdForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TVQHelpPrdForm(QWidget* parent = nullptr);

    void SetNavigateEvent(TNavigateEvent event) { m_navigate = std::move(event); }
    void Rebuild();
    // The product's one system, when it has only one; else empty.
    QString CurrentSysNo() const { return m_currentSysNo; }

    QLabel* PanelPrdName = nullptr;
    THelpTextBox* RichEditDecr = nullptr;
    QWidget* PanelFlow = nullptr;
    QWidget* PanelObject = nullptr;
    QWidget* PanelSubSys = nullptr;
    QWidget* PanelBtn = nullptr;
    // The chosen system's detail: its name, description and switch.
    QWidget* PanelDetail = nullptr;
    QLabel* LabelSubSys = nullptr;
    THelpTextBox* RichEditDetail = nullptr;
    class TSystemSwitchLine* PanelStop = nullptr;
    QWidget* PanelSS = nullptr;
    QPushButton* BtnBase = nullptr;  // 进入基础设置
    QPushButton* BtnEnter = nullptr; // 进入实施向导
    QWidget* PanAssistFlow = nullptr; // 流程说明：
    QWidget* PanelFun = nullptr;      // 可配系统与功能：
    QWidget* PanelYZYH = nullptr;     // 应知应会：
    QPushButton* SpeedButton2 = nullptr; // 了解系统与功能配置
    THelpLabel* LabelEnterSys = nullptr; // 进入系统: the current system in the main window's menu
    THelpLabel* BtnSpCenter = nullptr;   // 视频中心 of the current system
    // Shows the system's detail (a box clicked once).
    void ShowSystemDetail(const QString& sysNo);
    // An element of the flow chart clicked once: a top-level system's shows its detail, any other hides it.
    void FlowElementClick(flow::TphElement* element);
    QList<THelpLabel*> Links(QWidget* panel) const;
    // The systems' boxes of PanelSubSys, in order.
    QList<TSubSysLabel*> Boxes() const;
    TObjectFlowViewForm* FlowForm() const { return m_flow; }

private:
    struct SystemBox {
        QString sysNo, name, description;
        bool inUse = true;
        bool mayStop = false;
    };
    void fillBoxes(const QList<SystemBox>& systems);
    QList<SystemBox> m_systems; // the top-level systems
    void fillLinks(QWidget* panel, const QString& heading, const QList<QPair<QString, QString>>& links, int kind);

    QString m_currentSysNo, m_currentSysName;
    QString m_baseSysNo, m_baseSysName;
    QString m_detailSysNo;
    QWidget* addSection(const QString& name, const QString& heading);
    void fillSections();
    TNavigateEvent m_navigate;
    TObjectFlowViewForm* m_flow = nullptr;
};

} // namespace orvia::help
