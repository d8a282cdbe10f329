#pragma once
// "查看流程图": one business flow drawn on a flow-diagram surface, read-only:
// the objects it shows with their operations, laid out as its stored drawing
// says. Shown modally with its title and a close button, or embedded
// borderless in a host's panel (then without either).

#include "framework/forms/TvqRootForm.h"

#include <QImage>

#include <functional>

class QAction;
class QLabel;
class QPushButton;

namespace orvia::flow {
class TDesignControl;
}

namespace orvia {

class TObjectFlowViewForm : public TvqRootForm {
    Q_OBJECT
public:
    enum FlowType { ObjectFlow = 1, BillFlow = 2 };

    explicit TObjectFlowViewForm(QWidget* parent = nullptr);

    // Loads and draws the flow: an object flow (TAS094) or a bill flow
    // (TAS096), whose own object is shown expanded. `viewKind` (1 to 4) says
    // who shows it. A flow that is not there leaves the surface empty.
    void LoadFlow(const QString& flowNo, int flowType, int viewKind);
    // On: elements may be moved, deleted and selected together; off (the
    // start): view only, one element at a time.
    virtual void SetDesignMode(bool on);
    bool DesignMode() const { return m_designMode; }

    flow::TDesignControl* Surface() const { return m_surface; }
    QString FlowName() const { return m_flowName; }
    int ViewKind() const { return m_viewKind; }

    QLabel* labTitle = nullptr;
    QPushButton* btnClose = nullptr;

    // "导出图片" of the surface's pop-up menu: the chart under its flow's name
    // as a .bmp file the user names (the flow name proposed).
    QAction* ActExportBmp = nullptr;
    void ActExportBmpExecute();
    // Asks where the picture goes; empty: the user let it be. A save dialog
    // unless a caller gives its own.
    std::function<QString(const QString& proposed)> AskExportFileName;
    // The picture the export writes: the whole chart from its origin on white,
    // at least the surface's size, below a 50-pixel band with the flow name.
    QImage ExportPicture();

private:
    flow::TDesignControl* m_surface = nullptr;
    QWidget* m_titlePanel = nullptr;
    QWidget* m_buttonPanel = nullptr;
    QString m_flowNo;
    QString m_flowName;
    int m_flowType = BillFlow;
    int m_viewKind = 1;
    bool m_designMode = false;
};

// Registers the window's launcher for the shared routines (an object's flow chart).
void RegisterObjectFlowViewForm();

} // namespace orvia
