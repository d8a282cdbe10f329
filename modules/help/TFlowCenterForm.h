#pragma once
// "流程中心": the product's systems as a tree and, for the chosen one, its
// business flows as tiles in two groups, the system flows and the object
// flows; a tile opens the flow's chart. A system is shown as a branch only
// while it has more flows below it than fit one page of tiles.

#include "framework/forms/TvqStandardForm.h"

#include <QList>

class QLabel;
class QPushButton;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;

namespace orvia {
class TObjectFlowViewForm;
}

namespace orvia::help {

class TFlowLabel;

class TFlowCenterForm : public TvqStandardForm {
    Q_OBJECT
public:
    // The key kinds of ShowFlows.
    enum KeyKind { kkSystem = 1, kkObject = 2 };
    // A system keeps its sub-systems as branches only above this many flows.
    static constexpr int FlowsOfOneNode = 42;

    explicit TFlowCenterForm(QWidget* parent = nullptr);
    ~TFlowCenterForm() override;

    // Loads the product's systems and flows and chooses the node of the key:
    // a system number (kind 1) or an object number (kind 2); an empty key,
    // or system "0", chooses the first node.
    void ShowFlows(const QString& productNo, const QString& key, int keyKind);

    QTreeWidget* SysTreeView = nullptr;
    QWidget* TreePanel = nullptr;
    QWidget* SysFlowPanel = nullptr;
    QWidget* ObjectFlowPanel = nullptr;
    QPushButton* CloseBtn = nullptr;

    QList<TFlowLabel*> SysFlowTiles() const { return m_sysTiles; }
    QList<TFlowLabel*> ObjectFlowTiles() const { return m_objectTiles; }
    // The node number of the chosen node, or empty.
    QString CurrentNodeNo() const;
    // Opens the tile's flow in the flow chart window.
    void OpenFlow(TFlowLabel* tile);

protected:
    void FormShow() override;
    void resizeEvent(QResizeEvent* event) override;
    // Shows the loaded chart window; modal here.
    virtual void ShowFlowWindow(TObjectFlowViewForm& window);

public:
    struct FlowRow {
        QString flowNo;
        QString flowName;
        int flowType = 1;
        QString noPath;
        QString sysNo;
    };

private:
    void loadTree(const QString& productNo);
    void prune(QTreeWidgetItem* node);
    int flowsBelow(const QString& path) const;
    void chooseNode(const QString& key, int keyKind);
    void buildTiles();
    void buildGroup(QWidget* group, QList<TFlowLabel*>& tiles, const QList<FlowRow>& flows, QTreeWidgetItem* node);
    void layoutGroup(QWidget* group, const QList<TFlowLabel*>& tiles);

    QList<FlowRow> m_sysFlows;
    QList<FlowRow> m_objectFlows;
    QList<TFlowLabel*> m_sysTiles;
    QList<TFlowLabel*> m_objectTiles;
    QSplitter* m_splitter = nullptr;
};

} // namespace orvia::help
