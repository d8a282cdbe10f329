#pragma once
// The system flow view of the plane menus: the main flow chart of a system
// (the flow-chart window, embedded) under the clickable path of the system's
// ancestors. The plane menu hears of a click on the path and on the chart's
// elements through the events it sets, and binds the back button.

#include "framework/forms/TvqRootForm.h"

#include <functional>

class QAction;
class QToolButton;

namespace orvia {

class TObjectFlowViewForm;
class TTitlePath;

namespace flow {
class TphElement;
}

class TSysFlowShow : public TvqRootForm {
    Q_OBJECT
public:
    // What a chart element asks for: kind 2 an object of the flow (data: its
    // number), 4 the flow chart of its own (data: the flow); name is the
    // element's caption. State 1 is an element that asks for nothing.
    using ElementHandler = std::function<void(int kind, const QString& data, int state, const QString& name)>;

    explicit TSysFlowShow(QWidget* parent = nullptr);

    // Loads the flow and shows it under the path of numbers and names
    // ("/0/2/", "/首页/采购管理/").
    void ShowFlow(const QString& flowKey, const QString& noPath, const QString& namePath);
    void SetElementHandler(ElementHandler handler) { m_handler = std::move(handler); }
    // The kind of what the element asks for (see ElementHandler); 0 nothing.
    static int ElementKind(const flow::TphElement& element);

    std::function<void(const QString& name)> OnTitleClick;
    QString ShownFlow() const { return m_flowKey; }
    TObjectFlowViewForm* FlowWindow() const { return m_flow; }
    TTitlePath* TitlePath() const { return m_path; }
    QWidget* PanelLabel;
    QToolButton* SpeedButtonBack;
    QToolButton* SpeedButton2;
    // Hidden: runs the chart window's picture export.
    QAction* ActExportBmp;

protected:
    void DoFunControl() override {}

private:
    void elementClicked(flow::TphElement* element);

    TObjectFlowViewForm* m_flow;
    TTitlePath* m_path;
    ElementHandler m_handler;
    QString m_flowKey;
};

} // namespace orvia
