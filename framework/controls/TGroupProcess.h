#pragma once
// Column groups of a grid: named sets of fields shown under a common upper
// title ("进货|单价"). A movable group stands together in the grid and moves
// as a block when one of its columns is dragged out of it; a fixed group is
// only a set of fields (totals, say) the user may show as a whole.

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace orvia {

class TDataSet;
class TDBGrid;

struct TRegiItem {
    QString Caption;
    QString Fields; // comma list without blanks
    int Fixed = 0;  // 1: fixed, 0: movable
    // Exact match of a whole name within the comma list.
    bool Contains(const QString& fieldName) const;
    // A dataset's field among them: whole names, in any case (PostgreSQL
    // reports its column names in lower case).
    bool ContainsField(const QString& fieldName) const;
};

using TRegiItems = std::vector<std::unique_ptr<TRegiItem>>;

// The groups built into the client, by form class and grid name.
class TRegisterGroupField {
public:
    // Appends the groups of that form class and grid (both exact); nothing for any other pair.
    static void RegisterGroupFields(const QString& formClass, const QString& gridName, TRegiItems& list);
};

class TGroupProcess {
public:
    // Takes the registered groups of the form class and the grid's object
    // name, and installs itself as the grid's column-moved handler.
    TGroupProcess(const QString& formClass, TDBGrid* grid);
    ~TGroupProcess();
    TGroupProcess(const TGroupProcess&) = delete;
    TGroupProcess& operator=(const TGroupProcess&) = delete;

    const TRegiItems& GetGroups() const { return m_groups; }
    const TRegiItems& GetFixedGroups() const { return m_fixedGroups; }
    const QString& GroupText() const { return m_groupText; }
    // Replaces the movable groups by those of "caption-field,field;..."
    // (entries without exactly two parts are ignored); fixed groups stay.
    void SetGroupText(const QString& text);
    // A movable group the form makes at run time (its fields known only then): replaces
    // the group of that caption, or adds it; an empty field list removes it.
    void SetGroup(const QString& caption, const QString& fields);
    // Prefixes the labels of grouped fields of the grid's open dataset with
    // their group captions, then arranges the columns.
    void ApplyToDataSet(TDataSet* data);
    // Puts the members of every movable group next to each other, in their
    // former relative order, from where the first of them stood.
    void ArrangeColumns();
    // The grid has moved a column from `from` to `to`: a column dragged out of
    // its group takes the whole group there.
    void ColumnMoved(int from, int to);

private:
    bool belongs(int index, const TRegiItem& group) const;
    TDBGrid* m_grid;
    TRegiItems m_groups;
    TRegiItems m_fixedGroups;
    QString m_groupText;
    std::function<void(int, int)> m_previousColumnMoved;
};

} // namespace orvia
