#pragma once
// Where per-operator column layouts of grids are kept, as the data layer sees
// it: the data module implements the store over the account set's layout
// table (TAF001) and per-operator settings (TAS068: row heights, column
// schemes), the grid library applies and saves layouts through it.

#include <QString>
#include <cstdint>
#include <vector>

namespace orvia {

// One field of one grid of one form, for one operator.
struct TGridLayoutEntry {
    QString FieldName;   // compared case-sensitively
    int FieldOrder = 0;  // the column's position
    bool ListIf = true;  // column shown
    intptr_t ColWidth = 0; // the field's Tag when saved, given back unchanged
    int Width = 0;       // the column's width in pixels; 0 leaves the width alone
    bool operator==(const TGridLayoutEntry&) const = default;
};

class IGridLayoutStore {
public:
    virtual ~IGridLayoutStore() = default;
    // The rows of one operator, form and grid, in any order.
    virtual std::vector<TGridLayoutEntry> load(const QString& userName, const QString& frmName,
                                               const QString& gridName) = 0;
    // Replaces the rows of one operator, form and grid.
    virtual void save(const QString& userName, const QString& frmName, const QString& gridName,
                      const std::vector<TGridLayoutEntry>& entries) = 0;

    // The row height of one operator, form and grid, in lines; 0 without a row.
    virtual int loadRowHeight(const QString& userName, const QString& frmName, const QString& gridName) = 0;
    virtual void saveRowHeight(const QString& userName, const QString& frmName, const QString& gridName,
                               int lines) = 0;
    // The column-scheme text (ColumnSchemeText.h) of one operator, form mark
    // and table mark (the form's name followed by the grid's); empty without a
    // row. Saving writes it at once, not with the other layout changes.
    virtual QString loadColumnSchemes(const QString& userName, const QString& formsMark,
                                      const QString& tableMark) = 0;
    virtual void saveColumnSchemes(const QString& userName, const QString& formsMark, const QString& tableMark,
                                   const QString& text) = 0;
};

// The operator whose rows are the default layout.
inline QString defaultLayoutUser() { return QStringLiteral("0"); }

} // namespace orvia
