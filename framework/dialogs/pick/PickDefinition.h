#pragma once
// What one picker is: where its rows come from, how it shows them (a grid, a
// tree, or candidates and a chosen list), what typed text is matched against,
// which narrowers sit beside the list, and what OK requires. One dialog,
// TPickDialog, builds itself from a definition; a picker with more to it adds hooks.

#include "framework/dialogs/pick/PickRowsModel.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QTableView;

namespace orvia {

class TPickDialog;
struct TLookupSelectRequest;

namespace pick {

enum class PickMode {
    Grid,    // one list; OK takes the current row
    Tree,    // the rows as a tree; OK takes the selected node
    TwoList, // candidates and a chosen list; OK takes the chosen rows
};

enum class PickOkRule {
    RowRequired,    // nothing to take: "请选择数据记录！", the dialog stays
    EmptyAllowed,   // OK closes also with nothing chosen
    ChosenRequired, // OK with nothing chosen does nothing
};

// The refresh speed button of the lookup edit's selection forms.
enum class PickRefreshButton {
    WhenAsked, // shown when the caller offers refreshing
    Always,
    Never,
};

// A tree beside the list whose node narrows the candidates. Its rows are
// NodeNo, NodeName and ParentNo (null or empty at the top), in display order.
struct PickTreeNarrower {
    QString title;
    QString sql;
    // The node "-1" at the top that means no narrowing; empty: none.
    QString allText;
    QString pathField = QStringLiteral("NoPath");
    // The field holds the node's ID itself instead of a "/1/12/" path.
    bool pathIsKey = false;
    // With no path field the node narrows through a test of the picker's own.
    // The tree rows' own path column: a node then narrows to the rows whose path
    // begins with the node's path, and a top path "/A1/" or "/-1/" narrows nothing.
    QString nodePathField;
    // Nodes may be dragged onto another node (or the "all" node, for the top):
    // the hook moves the dragged node's row below the target's ("" for the
    // top) and tells whether it did; the dialog then reads rows and tree again.
    std::function<bool(TPickDialog&, const QString& dragged, const QString& target)> moveNode;
    // The tree's rows by the dialog's state, read at every fill; empty: `sql`.
    std::function<QString(const TPickDialog&)> sqlFor;
};

// A drop-down list of values of one field ("<全  部>" first, or its null text
// when several are ticked); its rows are ID, Name.
struct PickValueNarrower {
    QString objectName;
    QString caption;
    QString field;
    QString sql;
    // The box follows the box of that object name: it offers only the rows
    // whose `followField` holds that box's value, and without a value there it
    // is cleared and disabled.
    QString follows;
    QString followField;
    // Several values are ticked at once; a row passes with any of them.
    bool several = false;
    // The first item, which narrows nothing.
    QString allText = QStringLiteral("<全  部>");
    // Each item reads "code name" (the rows then carry a column Code).
    bool codeInText = false;
    // Only the values the offered rows hold (those of the caller's only IDs) are items.
    bool onlyOfferedValues = false;
    // The box stands on the panel but hidden, with nothing ticked, so it narrows nothing.
    bool hidden = false;
};

// Radio items over one field; item 0 lets every row through.
struct PickChoiceNarrower {
    QString objectName;
    QString field;
    QStringList items;
    // Whether a row's value passes the item (1 and up).
    std::function<bool(int item, const QString& value)> passes;
};

// An item of the search-mode choice. Choosing it gives the (hidden)
// condition label its caption, when it has one; an item with a field is offered
// only while the rows hold that field.
struct PickSearchItem {
    PickSearchItem(QString caption, QString conditionCaption = {}, QString field = {})
        : caption(std::move(caption)), conditionCaption(std::move(conditionCaption)), field(std::move(field))
    {
    }
    QString caption;
    QString conditionCaption;
    QString field;
};

// Rows read again from the server at every change of the typed text: the text
// goes as one bound LIKE parameter (with ESCAPE) over the fields, never as SQL.
struct PickServerSearch {
    // A SELECT without ORDER BY; " WHERE " (or " AND " after a WHERE) and the
    // condition are appended.
    QString sql;
    QStringList fields;
    QString orderBy;
};

struct PickDefinition {
    QString name;             // the class name callers create it by
    QStringList codes;        // dispatch codes it is registered under
    QString caption;
    PickMode mode = PickMode::Grid;
    // OK's rule in the definition's own mode (a two-list picker run as one list needs a row).
    PickOkRule okRule = PickOkRule::RowRequired;
    // Rows when the caller hands over none: a SELECT with ID, Code and Name,
    // else the code table of the first dispatch code.
    QString sql;
    // Fields typed text is matched against, in this order.
    QStringList searchFields{QStringLiteral("Name"), QStringLiteral("Code")};
    // The pause after the last keystroke before the list follows (ms).
    int filterDelay = 600;
    std::vector<PickColumn> columns{{QStringLiteral("Name"), QStringLiteral("名称")},
                                    {QStringLiteral("Code"), QStringLiteral("助记码")}};
    // Columns of the chosen list; empty: the candidates' columns.
    std::vector<PickColumn> chosenColumns;
    QString duplicateMessage = QStringLiteral("该编码已被选择！");
    QString filterCaption = QStringLiteral("过滤：");
    QString chosenCaption = QStringLiteral("已选:");
    // The chosen list's title while nothing is chosen; empty: the caption and 0.
    QString noneChosenCaption;
    QString candidateCaption = QStringLiteral("待选");
    QString stopCheckCaption = QStringLiteral("包含停用记录");
    bool showStopCheck = false;
    // The stop-use box shows only when the caller offers stopped rows, and
    // starts unticked: stopped rows appear once the user ticks it.
    bool stopCheckWhenOffered = false;
    // The items of the search-mode choice, "按编码" / "按名称" unless a picker names its own.
    std::vector<PickSearchItem> searchModeItems{{QStringLiteral("按编码")}, {QStringLiteral("按名称")}};
    // The search-mode choice is shown in the condition row.
    // Every picker keeps the user's last choice; with a whole-number key (by
    // code) or code or name (by name) the filter edit takes digits only.
    bool showSearchMode = false;
    // The search mode the filter edit sets when the user enters it (-1: none).
    int searchModeOnEntry = -1;
    // Rows of the chosen list may be dragged to another place in it.
    bool reorderChosen = false;
    // Non-empty: the button "排序" under the chosen list opens the sort window
    // (PickOrderWindow) with this caption over the chosen rows.
    QString orderCaption;
    // Enter in the filter edit applies the typed text at once and adds the
    // current candidate to the chosen list (not OK).
    bool enterAdds = false;
    // The chosen list has a filter edit of its own, which hides chosen rows from view only.
    bool chosenFilter = false;
    // The candidates' caption counts them ("待选：n").
    bool countCandidates = false;
    // Runs as one list without the chosen list when the caller wants one row.
    bool singleWhenNotMultiple = false;
    // The rows are the distinct values of the caller's one display field (ID,
    // code and name all the value), with "空值" once for rows without one.
    bool distinctValues = false;
    // With distinct values: a blank value counts as none, values that differ
    // in letter case only are one (the first met), and typed text matches a
    // value in its own case. The caller's "UseDisplayText" takes the field's
    // display texts as the values.
    bool foldValueCase = false;
    // Chosen IDs the rows lack stay chosen (with empty texts) instead of being dropped.
    bool keepUnknownChosen = false;
    // Without the caller's sort field the rows stand in code order (the query
    // dialog and its heirs, the single-choice form); otherwise, as the
    // employee and two-list forms do, in the code table's own order.
    bool sortByCode = false;
    // Without the caller's sort field a heir that orders its list itself (the
    // project query dialog by its list number) gives the field here.
    QString ownSortField;
    std::optional<PickTreeNarrower> tree;
    std::vector<PickValueNarrower> values;
    std::optional<PickChoiceNarrower> choice;
    std::optional<PickServerSearch> serverSearch;
    // A further test of a candidate row.
    std::function<bool(const TPickDialog&, const PickRowSet&, int row)> acceptRow;
    // Whether the current candidate may join the chosen list (a refusal shows its message).
    std::function<bool(TPickDialog&, const QString& id)> beforeAdd;
    // Whether every shown candidate may join the chosen list at once (the ids
    // are those not chosen yet); a refusal moves none.
    std::function<bool(TPickDialog&, const QStringList& ids)> beforeAddAll;
    // Runs after rows joined the chosen list, to take out rows they stand for.
    std::function<void(TPickDialog&)> afterAdd;
    // Whether the current row of a single choice may be taken: OK is disabled
    // for a row it refuses.
    std::function<bool(const TPickDialog&, const QString& id)> mayTake;
    // A reason OK is refused before anything is taken (shown as a hint; the
    // dialog stays); empty: none.
    std::function<QString(const TPickDialog&)> okRefusal;
    // Runs at OK with the chosen IDs before the dialog closes; an error it
    // raises is shown and the dialog stays open.
    std::function<void(TPickDialog&, const QStringList& ids)> onAccept;
    // The grids' column chooser ("字段") and row height ("行高"), and their
    // layouts kept per operator.
    bool gridSettings = false;
    // A view of the picker's own that the column chooser serves while it is
    // shown: the grid (hidden or not) whose columns are offered, null for the
    // current grid; after "确定" `afterFieldChoice` applies the choice to the view.
    std::function<QTableView*(TPickDialog&)> fieldGrid;
    std::function<void(TPickDialog&, const QTableView& grid)> afterFieldChoice;
    // The group fields the column chooser offers for the grid (none: no group box).
    std::function<QStringList(const QTableView& grid)> chooserGroupFields;
    // The lookup edit's selection forms: refresh and append are the speed
    // buttons at the left of the bar ("SpeedButton1", "Vq_2_SetCataButton");
    // the push buttons stay hidden. Append shows when the caller offers it.
    bool offersRefresh = false;
    PickRefreshButton refreshButton = PickRefreshButton::WhenAsked;
    // The names are shown in the installation's own terms.
    bool renameTerms = false;
    // A reason not to show the dialog at all for the caller's request (shown
    // as a hint; the dialog then closes without OK); empty: none.
    std::function<QString(const TLookupSelectRequest&)> refusal;
    // Runs once the dialog has built its widgets, for pickers with more to them.
    std::function<void(TPickDialog&)> build;
};

} // namespace pick
} // namespace orvia
