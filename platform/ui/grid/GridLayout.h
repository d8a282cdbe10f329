#pragma once
// Per-operator column layouts of grids: which columns show, in which order and
// how wide, kept per operator, form, grid and field. Operator "0" holds the
// default layout that an operator without rows of his own gets.
//
// The rows live in a layout store. The program's store keeps them in the
// account set's layout table; tests use the in-memory store below.

#include "platform/interfaces/ColumnSchemeText.h"
#include "platform/interfaces/GridLayoutStore.h"

#include <QString>
#include <map>
#include <tuple>
#include <vector>

class QTableView;
class QWidget;

namespace orvia {

class TDBGrid;

class TMemoryGridLayoutStore : public IGridLayoutStore {
public:
    std::vector<TGridLayoutEntry> load(const QString& userName, const QString& frmName,
                                       const QString& gridName) override;
    void save(const QString& userName, const QString& frmName, const QString& gridName,
              const std::vector<TGridLayoutEntry>& entries) override;
    int loadRowHeight(const QString& userName, const QString& frmName, const QString& gridName) override;
    void saveRowHeight(const QString& userName, const QString& frmName, const QString& gridName,
                       int lines) override;
    QString loadColumnSchemes(const QString& userName, const QString& formsMark, const QString& tableMark) override;
    void saveColumnSchemes(const QString& userName, const QString& formsMark, const QString& tableMark,
                           const QString& text) override;
    int saveCount = 0;

private:
    using Key = std::tuple<QString, QString, QString>;
    std::map<Key, std::vector<TGridLayoutEntry>> m_rows;
    std::map<Key, int> m_rowHeights;
    std::map<Key, QString> m_schemes;
};

// The rows that apply to an operator: his own, or else those of operator "0".
std::vector<TGridLayoutEntry> effectiveGridLayout(IGridLayoutStore& store, const QString& userName,
                                                  const QString& frmName, const QString& gridName);

// Applies the effective layout to the grid's columns: the fields found take
// the positions 0, 1, 2 ... in the saved order (a saved field the grid no
// longer has takes no position); columns without a saved row keep their
// place behind them. Visibility, widths and the fields' Tags follow the rows.
// Returns false when neither the operator nor the default has rows.
bool loadGridLayout(TDBGrid& grid, IGridLayoutStore& store, const QString& userName, const QString& frmName,
                    const QString& gridName);

// Saves the operator's layout: every earlier row of the grid is kept with
// ListIf false unless a column shows it again; columns without field or with
// a negative Tag write no row.
void saveGridLayout(const TDBGrid& grid, IGridLayoutStore& store, const QString& userName, const QString& frmName,
                    const QString& gridName);

// Writes the grid's current layout for the operator and the form (after
// columns were hidden by the function configuration); a failure is logged.
void SaveWwGridLayout(const QWidget& form, const TDBGrid& grid, IGridLayoutStore& store, const QString& userName);
// Hides every control beside the grid in its parent but other grids, so a
// page shows its grid alone.
void HideNonGridSiblings(TDBGrid& grid);

// Row heights are kept in lines of 16 pixels: a row of 40 pixels is kept as
// 2 lines and one of 56 as 4 (halves go to the even number), never below 1.
constexpr int GridRowLineUnit = 16;
int gridRowLines(int pixels);
// Gives the grid rows of `lines` × 16 pixels (at least one line of its font).
void setGridRowLines(QTableView& grid, int lines);

// The saved row height of the grid; false (and no change) without one.
bool loadGridRowHeight(TDBGrid& grid, IGridLayoutStore& store, const QString& userName, const QString& frmName,
                       const QString& gridName);
void saveGridRowHeight(const TDBGrid& grid, IGridLayoutStore& store, const QString& userName,
                       const QString& frmName, const QString& gridName);

// Applies the operator's column scheme of that name: every column whose Tag
// is below 1 is hidden (Tag -1); the scheme's hidden fields get Tag 0, the
// shown ones Tag 0 and show first in their listed order; the system columns
// (ROWNO, VQResultMark, MARK, Check, MasterMark) show at the very front.
// False and no change when the operator has no such scheme.
bool applyGridColumnScheme(TDBGrid& grid, IGridLayoutStore& store, const QString& userName,
                           const QString& schemeName, const QString& formsMark, const QString& tableMark);
// The grid's columns as a scheme of that name: columns with Tag 0 and a
// field whose Tag is not -1; hidden are those whose field is visible but the
// column is not.
TColumnScheme gridColumnScheme(const TDBGrid& grid, const QString& schemeName);
// Stores the grid's columns as the scheme (replacing one of the same name).
void saveGridColumnScheme(const TDBGrid& grid, IGridLayoutStore& store, const QString& userName,
                          const QString& schemeName, const QString& formsMark, const QString& tableMark);

} // namespace orvia
