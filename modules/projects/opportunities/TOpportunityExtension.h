#pragma once
// The extended display of the opportunity list: next to each opportunity, text
// columns made of its child rows (products, progress, descriptions, work
// records, tasks, competitors), the fields of each child view an operator chose
// (settings type 18), one column per field or one merged column per view. The
// chosen names are checked against the views' columns before they reach a
// query (an unknown one is dropped and told once); the opportunities are read
// by number as parameters; products, progress and descriptions show each
// opportunity's newest row, the others all its rows.

#include "platform/db/DataSet.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

#include <vector>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::projects {

// A child grid whose fields may join the list.
struct TExtensionGrid {
    QString mark;    // the grid's settings mark ("GridDetail2", ...)
    QString caption; // the caption its columns carry ("需求", ...)
    QString view;    // the view its fields come from
    QString table;   // the table under it
    QString key;     // the view's column naming the opportunity
    bool newestOnly; // only each opportunity's newest row
    QString choice;  // the entry of "扩展字段:" that shows it
};
// In the order of the chooser's pages (after the list's own "gridResult").
const std::vector<TExtensionGrid>& ExtensionGrids();

// One operator's choice for one grid.
struct TExtensionChoice {
    QString mark;
    QStringList fields;
    bool merged = false;
};

class TOpportunityExtension {
public:
    TOpportunityExtension(TADOConnection& connection, QString handlerNo);

    // The operator's stored choices of every grid ("gridResult" too); names a
    // grid's view lacks are dropped and listed in Dropped.
    std::vector<TExtensionChoice> ReadChoices();
    QStringList Dropped;
    // Stores the choices, each grid's row changed or made, in one transaction.
    void WriteChoices(const std::vector<TExtensionChoice>& choices);

    // The columns made of the stored choices and their values for the numbers given.
    struct Column {
        QString name, label, mark;
    };
    void Build(const QStringList& projNos);
    const std::vector<Column>& Columns() const { return m_columns; }
    // The chosen list columns ("gridResult"); empty: all of them.
    const QStringList& ListFields() const { return m_listFields; }
    // The rows keyed by ProjNo, one text field per column.
    TDataSet Rows;

private:
    // Each opportunity's text of each column.
    using Texts = QHash<QString, QHash<QString, QString>>;
    void fill(const TExtensionGrid& grid, const TExtensionChoice& choice, const QStringList& projNos, Texts& texts);
    TADOConnection& m_connection;
    QString m_handlerNo;
    std::vector<Column> m_columns;
    QStringList m_listFields;
};

} // namespace orvia::modules::projects

class QComboBox;
class QLabel;
class QWidget;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::projects {

// The list's two display modes: "正常显示" its own columns, "扩展显示" the
// extended columns too, as lookups on the list's ProjNo, "扩展字段:" choosing
// which grids' columns show.
class TOpportunityExtendedList {
public:
    TOpportunityExtendedList(TDataSet& list, TDBGrid& grid, TADOConnection& connection, const QString& handlerNo, QWidget* parent);

    QComboBox *Mode = nullptr, *Shown = nullptr;
    QLabel* ShownLabel = nullptr;
    // Tells the operator of stored fields that are no more (once per build).
    std::function<void(const QString&)> Tell;
    TOpportunityExtension Extension;

    // Builds the columns anew and shows them, or hides them again.
    void SetExtended(bool on);
    bool Extended() const { return m_extended; }
    // 0 every grid's columns, otherwise those of the grid whose "扩展字段:" entry is the index.
    void ShowFields(int choice);

private:
    void build();
    void attach();
    TDataSet& m_list;
    TDBGrid& m_grid;
    bool m_extended = false;
    QStringList m_attached;
};

} // namespace orvia::modules::projects
