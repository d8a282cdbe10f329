#pragma once
// "系统导航": the systems of the installed product as a tree in a folding
// frame, for dialogs that pick or configure objects. Which systems the tree
// offers depends on the operator and on the embedding dialog's kind; the
// frame answers which objects lie under the chosen systems.

#include "framework/controls/TFoldingFrame.h"
#include "framework/data/ado/TCustomADODataSet.h"

#include <QSet>
#include <functional>

namespace orvia {

class TADOConnection;
class TSigleNaviTreeView;

class TSystemFoldingFrame : public TFoldingFrame {
    Q_OBJECT
public:
    explicit TSystemFoldingFrame(QWidget* parent = nullptr);

    // Kinds of LoadSystems and the objects a system must hold to be offered.
    enum Kind {
        AnyObject = 0,
        TopSystems = 2,         // only top systems
        TwoLevels = 3,          // only systems of the first two levels
        BaseDataObjects = 4,    // base-data objects
        BillObjects = 5,        // bills
        MenuObjects = 7,        // for an operator: objects he holds a right on
        AllProductSystems = 8,  // for the super user: every system of the product in use
        ReportObjects = 9,      // reports; for an operator: those he holds a right on
    };

    // The tree and the two object lists read over this connection; opens the lists.
    void SetConnection(TADOConnection* connection);
    // (Re)loads the tree for the operator (1: every system) and the quoted
    // product list; with a start system only its sub-systems. Returns the
    // filter over the systems the caller may apply elsewhere. The query is
    // built again only when the product list changed.
    QString LoadSystems(int loginId, const QString& productList, int kind, const QString& startSystem = QStringLiteral("-1"));

    // The tree's rows filtered by the text, and the tree refilled.
    void SetFrameData(const QString& filter) override;
    // The condition on the field for the chosen systems and their sub-systems;
    // " (1=1) " when everything is chosen.
    QString GetFrameText(const QString& field) override;
    // Codes before the names when set.
    void DoFrameAction(bool flag) override;

    // Comma lists of object numbers under the chosen systems ("0" for none):
    // every object, or the stopped ones shown in menus.
    QString GetChosenObjectNos() { return GetObjectNos(0); }
    QString GetStoppedObjectNos() { return GetObjectNos(4); }
    // Type 1, 2, 3: objects of that type; 0 every object; 4 the stopped objects.
    QString GetObjectNos(int type);
    void RefreshObjectData();

    // For the dialogs that pick objects by system:
    // The node they start on: the only one of a tree of fewer than two nodes;
    // else the second node's first child when it has children; else the
    // second node. Runs OnSystemChange once.
    void ChooseStartNode();
    // Keeps only the systems on the paths of the given objects' NoPaths
    // ("/3/17/" keeps /3/ and /3/17/).
    void FilterSystems(const QStringList& objectPaths);
    // The objects under the chosen system; empty when none is chosen.
    QSet<int> ChosenObjects();
    // After the user chose another system.
    std::function<void()> OnSystemChange;

    TSigleNaviTreeView* TreeView_System;
    TADODataSet& ObjectSystems() { return m_objectSystems; }
    TADODataSet& StoppedObjects() { return m_stoppedObjects; }

private:
    QString systemQuery(int loginId, const QString& productList, int kind, QString& systemFilter);

    TADODataSet m_objectSystems;
    TADODataSet m_stoppedObjects;
    QString m_productText;
    bool m_quiet = false;
};

} // namespace orvia
