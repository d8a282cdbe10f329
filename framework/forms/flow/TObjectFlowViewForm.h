#pragma once
// "查看流程图": one business flow drawn on a flow-diagram surface, read-only:
// the objects it shows with their operations, laid out as its stored drawing
// says, and made live: an element's click opens its menu (enter, help,
// related objects and flows, explanations, the bill kind's approval flow), a
// double click hands it to the host, hovering shows its explanation.
// Functions switched off for the product are dimmed (and, for bill forms,
// unavailable). Shown modally with its title and a close button, or embedded
// borderless in a host's panel (then without either).

#include "framework/forms/TvqRootForm.h"

#include <QHash>
#include <QImage>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;

namespace orvia::flow {
class TDesignControl;
class TphElement;
class TObjectElement;
class TOperateElement;
class TTextElement;
}

namespace orvia {

class TADOConnection;
class TVQLoadDataFrm;
class TvqExpDialog;

class TObjectFlowViewForm : public TvqRootForm {
    Q_OBJECT
public:
    enum FlowType { ObjectFlow = 1, BillFlow = 2 };
    // Who shows the chart: bill forms and the system picture (1), help pages
    // (2), both ways (3), the flow centre (4).
    enum ViewKind { BillView = 1, HelpView = 2, FullView = 3, CentreView = 4 };
    // What the host is handed: an operation (0) or a function operation (1)
    // by operation number, an object (2) or a function object (3) by object
    // number, a flow (4) by its key ("1_" or "2_" and its number).
    enum ElementKind { OperationElement = 0, FunctionOperation = 1, ObjectBox = 2, FunctionObject = 3, FlowLink = 4 };
    // How: entered (2) or asked for help (3).
    enum ElementMode { EnterMode = 2, HelpMode = 3 };

    explicit TObjectFlowViewForm(QWidget* parent = nullptr);
    ~TObjectFlowViewForm() override;

    // Loads and draws the flow: an object flow (TAS094) or a bill flow
    // (TAS096), whose own object is shown expanded. `viewKind` (1 to 4) says
    // who shows it. A flow that is not there leaves the surface empty; a
    // database error reaches the caller.
    void LoadFlow(const QString& flowNo, int flowType, int viewKind);
    // On: elements may be moved, deleted and selected together; off (the
    // start): view only, one element at a time, element menus on a click.
    virtual void SetDesignMode(bool on);
    bool DesignMode() const { return m_designMode; }
    // The stay-on-top loading window and the wait cursor while a flow loads.
    virtual void ShowLoading();
    virtual void HideLoading();
    TVQLoadDataFrm* LoadingWindow() const { return m_loading.get(); }
    // Where the chart lies on the surface; embedding hosts size their panel by it.
    QRect GetChartRect() const;
    // Centres a chart narrower than the surface (on from the start).
    void SetCenterChart(bool on);

    // The host's handler of an element (kind, key, mode, caption); none: nothing happens.
    std::function<void(int kind, const QString& key, int mode, const QString& caption)> OnElementAction;

    flow::TDesignControl* Surface() const { return m_surface; }
    QString FlowName() const { return m_flowName; }
    QString FlowNo() const { return m_flowNo; }
    int FlowType() const { return m_flowType; }
    int ViewKind() const { return m_viewKind; }
    QString EnabledObjectList() const { return m_enabledObjects; }
    QString StoppedObjectList() const { return m_stoppedObjects; }
    // The element last clicked.
    QString CurrentElementName() const { return m_currentName; }
    QString CurrentElementCaption() const { return m_currentCaption; }

    // A click on an element in view mode: its menu filled and popped up at
    // the element (an empty menu stays closed), or the notice of an
    // unavailable element.
    void ClickElement(flow::TphElement* element);
    void DoubleClickElement(flow::TphElement* element);
    // The menu of the element last clicked.
    QMenu* PopupMenu() const { return m_menu; }
    // What hovering over the element shows; empty: no hint.
    QString ElementHint(flow::TphElement* element);
    // The hint window shown while the mouse is over an element with a hint.
    QLabel* HintWindow() const { return m_hint; }
    // The explanation dialog (modal), made on first use.
    void ShowExplanation(const QString& caption, const QString& text);
    TvqExpDialog* ExplanationDialog() const { return m_expDialog.get(); }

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

protected:
    // The chart is not one of the product's configurable forms.
    void DoFunControl() override {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Relation {
        QStringList objects;
        QStringList flows;
        QString explanation;
    };

    TADOConnection* connection() const;
    void readFlow(TADOConnection& c, const QByteArray& editing);
    void applyMarks(TADOConnection& c);
    void dim(flow::TphElement& element, bool unavailable);
    void fillObjectMenu(flow::TObjectElement& object);
    void fillOperationMenu(flow::TOperateElement& operation);
    void fillTextMenu(flow::TTextElement& text);
    // The related items shared by function objects and explanation texts;
    // whether any was added.
    bool addRelatedObjects(const QStringList& objects);
    bool addRelatedFlows(const QStringList& flowKeys);
    void addOperationItems(QMenu& menu, const QString& objectNo, const QString& operationNo, bool approval,
                           const QString& caption);
    void runOperationItem(const QString& itemName, int mode, const QString& caption);
    void showApprovalFlow(const QString& objectNo);
    void showNotice(const flow::TphElement& element);
    void raise(int kind, const QString& key, int mode, const QString& caption);
    void showHint(flow::TphElement* element);
    const QHash<QString, QString>& lineExplanations();

    flow::TDesignControl* m_surface = nullptr;
    QWidget* m_titlePanel = nullptr;
    QWidget* m_buttonPanel = nullptr;
    QMenu* m_menu = nullptr;
    QLabel* m_hint = nullptr;
    std::unique_ptr<TvqExpDialog> m_expDialog;
    std::unique_ptr<TVQLoadDataFrm> m_loading;
    bool m_waitCursor = false;
    QString m_flowNo;
    QString m_flowName;
    QString m_flowFormatNo;
    QString m_flowObject;
    int m_flowType = BillFlow;
    int m_viewKind = BillView;
    bool m_designMode = false;
    QString m_enabledObjects;
    QString m_stoppedObjects;
    QString m_currentName;
    QString m_currentCaption;
    // Per object number of the flow: its TAS148 row.
    QHash<QString, Relation> m_relations;
    // Bill flows: operation number -> the explanation shown instead of entering it.
    QHash<QString, QString> m_points;
    // "<object>_<operation>-<object>_<operation>" -> the explanation of that line, read on first need.
    std::optional<QHash<QString, QString>> m_lineExplanations;
};

// The bill flow keyed by the object's number as bill forms show it, modal
// (the window of the public action "查看流程图").
void ShowBillFlowWindow(QWidget* owner, const QString& objectNo);

// Registers the window's launchers for the shared routines (an object's flow chart).
void RegisterObjectFlowViewForm();

} // namespace orvia
