#pragma once
// The one selection dialog of the pickers. It builds itself from a PickDefinition: a
// grid of candidates, a tree, or candidates and a chosen list, with the typed
// filter, the narrowers and the stop-use box the definition names. Candidates are the
// rows of the row set that the filter lets through; chosen rows are an ID set
// the filter excludes, so a chosen row is never a candidate. The lookup
// controls drive it through TLookupSelectDialog (request, Prepare, results).

#include "framework/controls/lookup/TLookupSelectDialog.h"
#include "framework/dialogs/pick/PickFilter.h"
#include "framework/dialogs/pick/PickDefinition.h"
#include "framework/dialogs/pick/PickGridLayout.h"

#include <QSet>
#include <QVariantMap>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;
class QTimer;
class QToolButton;
class QTreeView;
class QButtonGroup;
class QDialog;
class QStandardItem;
class QVBoxLayout;
class QHBoxLayout;

namespace orvia {

class IGridLayoutStore;
class TADOConnection;
class TCodeTableDispatch;
class TDataSet;
class TForm;

class TPickDialog : public TLookupSelectDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TPickDialog(QWidget* parent = nullptr);
    ~TPickDialog() override;

    // The definition registered under the name; else the definition of the request's
    // dispatch code, else the standard one for a tree, a multiple or a single choice.
    void SetDefinitionName(const QString& name) { m_definitionName = name; }
    // The code tables and connection the dialog reads; none: the data module's.
    void SetCodeTableDispatch(TCodeTableDispatch* dispatch) { m_dispatch = dispatch; }
    // Where the grids' layouts are kept and for which operator; none: the data module's, for its operator.
    void SetLayoutStore(IGridLayoutStore* store, const QString& userName)
    {
        m_layoutStore = store;
        m_layoutUser = userName;
    }
    void Prepare() override;
    // Shows the dialog, unless the definition refuses the request: then its reason
    // is shown and the result is Rejected.
    int exec() override;
    TDataSet* ResultDataSet() override { return m_data; }

    // Values a caller hands to the hooks of its picker ("CatalogNo" and the like).
    QVariantMap Context;

    const pick::PickDefinition& Definition() const { return *m_definition; }
    // The definition's mode, or one list when the definition allows it and one row is wanted.
    pick::PickMode Mode() const { return m_mode; }
    const pick::PickRowSet& Rows() const { return m_rows; }
    pick::PickFilter& Filter() { return m_filter; }
    // The connection the rows came from (narrowers and server searches use it); may be null.
    TADOConnection* Connection() const { return m_connection; }

    // IDs of the candidates and of the chosen rows, in their lists' order.
    QStringList CandidateIds() const;
    QStringList ChosenIds() const { return m_chosen; }
    // The ID of the current candidate (grid) or node (tree); empty when none.
    QString CurrentId() const;
    bool SetCurrentId(const QString& id);

    // The filter edit's text, applied at once (typing applies it after the pause).
    void SetFilterText(const QString& text);
    void FlushFilter();
    // Builds the candidates again from the row set, the filter and the narrowers.
    void Refilter();
    void SetShowStopped(bool on);
    // The chosen list's own filter edit, applied at once.
    void SetChosenFilterText(const QString& text);

    // A tree the caller hands over in place of the definition's (its rows are
    // read at every Prepare; the caller keeps it open). Rows: NodeNo or ID,
    // NodeName or Name, ParentNo or PID, and the definition's node path column.
    void SetTreeSource(TDataSet* rows) { m_treeSource = rows; }

    // The node of the narrowing tree, empty for none or its "all" node; "-3"
    // for an "未分类" node, whose class is UnassignedParent().
    QString NarrowerNode() const;
    QString UnassignedParent() const;
    // Adds the node "未分类" ("-3") as the last child of a node of the narrowing
    // tree: the rows of that node itself rather than of those below it.
    void AddUnassignedNode(const QString& parentNode);
    // Narrowing-tree nodes: whether one has children, and whether it is at the top.
    bool NarrowerNodeHasChildren(const QString& node) const;
    bool NarrowerNodeIsTop(const QString& node) const;
    QStringList NarrowerNodes() const;
    bool SetNarrowerNode(const QString& node, const QString& unassignedParent = {});
    // Whether the narrowing tree's node may be moved below the target (the "all"
    // node or empty for the top): not the all node itself, not onto its own
    // parent, itself or a node below it.
    bool CanMoveNarrowerNode(const QString& dragged, const QString& target) const;
    // Moves it through the definition's hook, then reads rows and tree again and
    // selects the moved node; an error of the move is shown. True when moved.
    bool MoveNarrowerNode(const QString& dragged, const QString& target);
    void RestartFilterTimer();
    // The values of the narrower box i: its ticked values, or its one value; empty for "<全  部>".
    QStringList ValueBoxValues(size_t i) const;

    // For the definition's build hook: a further test of candidate rows, and a step
    // run at every Prepare once the rows are loaded. Both live until the
    // dialog builds itself again.
    void AddRowTest(std::function<bool(const pick::PickRowSet&, int)> test);
    // A test of the chosen rows shown: a row it refuses is hidden from the
    // chosen list but stays chosen (OK takes it too).
    void AddChosenViewTest(std::function<bool(const pick::PickRowSet&, int)> test);
    void AddPrepareStep(std::function<void()> step);

    // The search mode: -1 none, 0 by code, 1 by name (kept for the user at close).
    int SearchMode() const;
    void SetSearchMode(int item);
    // Whether typed text of the filter edit is taken (the digit-only rule).
    bool FilterAccepts(const QString& text) const;

    // Moves the chosen row at view row `from` to view row `to`, the rows between
    // shifting by one; outside the list nothing happens.
    void MoveChosen(int from, int to);
    // "排序": the sort window over the chosen rows; on its OK they take its order.
    void OrderChosen();
    // The grid the user was last in (the candidates' at first).
    QTableView* CurrentGrid() const;
    // "字段" and "行高" on the current grid, run by `run` (the modal loop when
    // empty); after "确定" the grid's layout is kept.
    bool ChooseColumns(const std::function<int(QDialog&)>& run = {});
    bool ChooseRowHeight(const std::function<int(TForm&)>& run = {});

    void AddCurrent();
    // The chosen list becomes these IDs (those the rows lack are left out).
    void SetChosenIds(const QStringList& ids);
    // Takes the ID out of the chosen list (it becomes a candidate again).
    void RemoveChosenId(const QString& id);
    void AddAll();
    void RemoveCurrent();
    void RemoveAll();
    // Reads the code table again; the choice stays.
    void RefreshData();
    // Reads the narrowing tree again (its node is then the first or the "all" node).
    void RefreshNarrowerTree() { fillNarrowerTree(); }
    // Reads the narrowing lists' items again (a ticked or chosen value they still hold stays).
    void RefreshValueLists() { fillValueCombos(); }
    // Opens the code table's maintenance form to add a row, then reads the table again.
    void AppendRecord();
    // The code table's maintenance form from the code-table dispatcher; null without one.
    std::unique_ptr<QWidget> CreateMaintenanceForm();
    // The maintenance form of another code table, run as the append button runs
    // the code table's own; false without a dispatcher or form.
    bool RunMaintenanceForm(const QString& code);
    // OK: takes the choice by the definition's OK rule; false when the dialog stays.
    bool AcceptSelection();

    // Space beside the list and above it for a picker's own controls.
    QVBoxLayout* SidePanel() const { return m_side; }
    QHBoxLayout* ConditionRow() const { return m_condition; }
    // Above the chosen list (null without one), and in the bottom bar before its buttons.
    QVBoxLayout* ChosenPanel() const { return m_chosenPanel; }
    void AddToButtonBar(QWidget* widget);
    // The ID of the chosen list's current row; empty when none.
    QString CurrentChosenId() const;

    void done(int result) override;

private:
    void build();
    void applySearchMode();
    void updateOk();
    QStandardItem* narrowerItem(const QString& node) const;
    void clearWidgets();
    void loadRows();
    void loadServerRows();
    void fillTree();
    void fillNarrowerTree();
    void fillValueCombos();
    // The items of value box i: all its rows, or those of the followed box's value.
    void fillValueBox(size_t i);
    void refillFollowers(size_t leader);
    void takePreselection();
    void resetModels();
    void updateCount();
    void updateStopCheck();
    QString codeTable() const;
    void moveTreeSelection(int step);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void loadDistinctValues(TDataSet& source);
    bool mayAdd(const QString& id);
    std::vector<int> treeLeaves() const;

    QString m_definitionName;
    TCodeTableDispatch* m_dispatch = nullptr;
    const pick::PickDefinition* m_definition = nullptr;
    const pick::PickDefinition* m_builtFor = nullptr;
    pick::PickRowSet m_rows;
    pick::PickFilter m_filter;
    // The rows a tree shows: the candidates, and with a list of the only IDs
    // offered also the rows outside it, greyed.
    std::vector<int> m_treeRows;
    QStringList m_chosen;
    // The ticked leaves of a tree of check boxes.
    QSet<QString> m_checked;
    bool m_fillingTree = false;
    TDataSet* m_data = nullptr;
    std::unique_ptr<TDataSet> m_ownData;
    std::unique_ptr<TDataSet> m_conditioned;
    pick::PickMode m_mode = pick::PickMode::Grid;
    pick::PickMode m_builtMode = pick::PickMode::Grid;
    std::vector<std::function<bool(const pick::PickRowSet&, int)>> m_rowTests;
    std::vector<std::function<bool(const pick::PickRowSet&, int)>> m_chosenViewTests;
    std::vector<std::function<void()>> m_prepareSteps;
    TADOConnection* m_connection = nullptr;
    bool m_multipleTree = false;
    bool m_canSelectParents = true;

    QWidget* m_body = nullptr;
    QVBoxLayout* m_side = nullptr;
    QHBoxLayout* m_condition = nullptr;
    QVBoxLayout* m_chosenPanel = nullptr;
    QHBoxLayout* m_bar = nullptr;
    QLineEdit* m_edit = nullptr;
    QTimer* m_timer = nullptr;
    QTableView* m_grid = nullptr;
    QTableView* m_chosenGrid = nullptr;
    QTreeView* m_tree = nullptr;
    QStandardItemModel* m_treeModel = nullptr;
    QTreeView* m_navTree = nullptr;
    QStandardItemModel* m_navModel = nullptr;
    std::vector<QComboBox*> m_valueBoxes;
    struct ValueItem {
        QString id;
        QString name;
        QString key; // the value of the followed box the row belongs to
    };
    std::vector<std::vector<ValueItem>> m_valueRows;
    QButtonGroup* m_choice = nullptr;
    QButtonGroup* m_searchMode = nullptr;
    QLabel* m_conditionLabel = nullptr;
    int m_rememberedSearchMode = -1;
    QCheckBox* m_stopCheck = nullptr;
    class TTitlePanel* m_titlePanel = nullptr;
    QLabel* m_count = nullptr;
    QLabel* m_candidateLabel = nullptr;
    QLineEdit* m_chosenEdit = nullptr;
    QTimer* m_chosenTimer = nullptr;
    TDataSet* m_treeSource = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_refresh = nullptr;
    QPushButton* m_append = nullptr;
    QToolButton* m_refreshSpeed = nullptr;
    QToolButton* m_appendSpeed = nullptr;
    IGridLayoutStore* m_layoutStore = nullptr;
    QString m_layoutUser;
    QTableView* m_lastGrid = nullptr;
    // The layouts of the grids, when the definition keeps them and a store is at hand.
    std::optional<pick::PickGridLayout> gridLayout() const;
    pick::PickRowsModel* m_candidates = nullptr;
    pick::PickRowsModel* m_chosenModel = nullptr;
};

} // namespace orvia
