#pragma once
// "系统与功能介绍": the help centre's page of one system: what it is for,
// whether it may be stopped, its main flow chart, and what it contains: its
// sub-systems or else its objects (grouped by the system they lie in), each a
// link to its own page.

#include "framework/forms/TvqRootForm.h"
#include "modules/help/TVqHelpObjectPage.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace orvia {
class TObjectFlowViewForm;
}

namespace orvia::help {

class THelpLabel;
class THelpTextBox;

class TVQHelpSystemForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TVQHelpSystemForm(QWidget* parent = nullptr);

    void SetNavigateEvent(TNavigateEvent event) { m_navigate = std::move(event); }
    void ShowSystem(const QString& sysNo, const QString& sysName);

    QString SysNo() const { return m_sysNo; }
    QLabel* PanHead = nullptr;
    THelpTextBox* RichEditSysInstruction = nullptr;
    QLabel* Label4 = nullptr;         // whether the system may be stopped
    class TSystemSwitchLine* PanStartStop = nullptr; // with its switch
    QWidget* PanConfigure = nullptr;
    QWidget* PansysConfigureItem = nullptr;
    QPushButton* SpeedButton2 = nullptr; // 了解系统与功能配置
    QWidget* PanContainSys = nullptr; // sub-system links (TSysLabel: kind 1)
    QWidget* PanContainObj = nullptr; // object links (TObjLabel: kind 2)
    QWidget* FlowPanel = nullptr;
    QLabel* LabFlowname = nullptr;    // "(" the main flow's name ")"
    QLabel* PanMainFlow = nullptr;    // 流程说明:
    QWidget* PanAssistFlow = nullptr; // the auxiliary flows
    QWidget* PanelBtn = nullptr;
    THelpLabel* LabelEnterSys = nullptr; // 进入系统
    THelpLabel* SpeedButton1 = nullptr;  // 视频中心
    // The links of the contained sub-systems or objects.
    QList<THelpLabel*> ContainedLabels() const;
    TObjectFlowViewForm* FlowForm() const { return m_flow; }

private:
    void clearContained();
    void addLink(QWidget* panel, int& x, int& y, const QString& code, const QString& name, int kind);

    void showConfigurable();
    QString m_sysNo;
    QString m_sysName;
    TNavigateEvent m_navigate;
    TObjectFlowViewForm* m_flow = nullptr;
};

} // namespace orvia::help
