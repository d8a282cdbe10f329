#pragma once
// The companion of every data grid on a framework form. It loads the
// operator's column layout and row height when the form has been shown, when
// the grid's dataset opens or when the grid is given another dataset, saves
// them when a column is moved and when the form closes, keeps the form's
// current grid, and shows the vertical scroll bar only when the rows do not
// fit.
//
//     TInterCurGrid current;
//     CreateGridExtensions(form, current, dm.LayoutStore(), dm.LoginInfo.HandlerNo);
//
// A grid whose Tag is -3 keeps its designed columns: only its row height is
// kept. Errors while loading a layout leave the grid as it was; errors while
// saving are logged (the layout is a matter of looks, the form goes on).

#include "platform/db/DataSet.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

namespace orvia {

class TDBGrid;
class IGridLayoutStore;

// The form's current grid.
class TInterCurGrid {
public:
    TDBGrid* GetCurrentGrid() const;
    TInterCurGrid& SetCurrentGrid(TDBGrid* grid);

private:
    QPointer<QObject> m_grid; // forgets a grid that goes away
};

class TGridEx : public QObject {
public:
    // A child of the grid: it goes with it, and its hooks with it.
    TGridEx(QWidget* form, TDBGrid* grid, TInterCurGrid& holder, IGridLayoutStore& store, const QString& userName);
    ~TGridEx() override;

    TDBGrid* DBGrid() const { return m_grid; }
    // After a column was moved and its layout saved.
    std::function<void(TDBGrid& grid)> GridMove;
    // With a scheme name the grid keeps that named column scheme of the
    // operator (kept under the form's name followed by the grid's) instead
    // of the field layout.
    QString SchemeName;
    // When set, the layout and row height are kept under this name instead
    // (a frame that a form holds several times names each of its grids so).
    QString LayoutKey;

    // The operator's layout (once the form has been visible) and row height.
    void LoadLayout();
    void SaveLayout();
    // Follows a dataset the grid was given since, and loads its layout.
    void HookGrid();
    // Marks the grid as the form's current one (no visible effect).
    void MarkCurrentGrid();
    // Whether the rows need the vertical scroll bar: the grid is lower than
    // its title, the rows, the footer and one spare row.
    bool NeedsVerticalScrollBar() const;
    void ApplyScrollBarRule();

    // The layout keys: the form's name and the grid's dataset's name (the
    // grid's own name when the dataset has none); the row height is kept
    // under the grid's own name.
    QString FormName() const;
    QString LayoutName() const;
    bool KeepsLayout() const { return m_keepsLayout; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hookDataSet(TDataSet* dataSet);

    QPointer<QWidget> m_form;
    TDBGrid* m_grid;
    TInterCurGrid& m_holder;
    IGridLayoutStore& m_store;
    QString m_userName;
    bool m_keepsLayout;
    bool m_shown = false;
    TDataSet* m_dataSet = nullptr;
    Event<TDataSet&>::Connection m_afterOpen;
    std::function<void(int, int)> m_savedColumnMoved;
};

// Gives every grid of the form an extension, all with the form's holder.
void CreateGridExtensions(QWidget* form, TInterCurGrid& holder, IGridLayoutStore& store, const QString& userName);
// The extension of a grid, or null.
TGridEx* FindGridEx(const TDBGrid* grid);

} // namespace orvia
