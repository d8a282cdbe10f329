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

class TSysFlowShow : public TvqRootForm {
    Q_OBJECT
public:
    // What a chart element asks for, as the chart window raises it: kind 2 an
    // object of the flow (data: its number), 3 a function object, 4 a flow
    // chart (data: its key); state is how (2 entered, 3 help; 1 asks for
    // nothing); name is the element's caption.
    using ElementHandler = std::function<void(int kind, const QString& data, int state, const QString& name)>;

    explicit TSysFlowShow(QWidget* parent = nullptr);

    // Loads the flow and shows it under the path of numbers and names
    // ("/0/2/", "/首页/采购管理/").
    void ShowFlow(const QString& flowKey, const QString& noPath, const QString& namePath);
    // The chart window raises it from its elements' menus and double clicks.
    void SetElementHandler(ElementHandler handler);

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
    TObjectFlowViewForm* m_flow;
    TTitlePath* m_path;
    QString m_flowKey;
};

} // namespace orvia
