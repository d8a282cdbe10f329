#pragma once
// Copy and paste of cells of a grid. Dragging with the left button over more
// than 10 pixels marks the cells the drag rectangle touches (tinted, with a
// frame); "复制" puts their texts on the clipboard as tab-separated lines;
// "粘贴" writes tab-separated lines from the clipboard into the grid from the
// current cell on, one record per line, appending records when the text has
// more lines than the dataset has rows left.
//
//     auto* copyPaste = new TCopyPastGrid(form, &grid);   // or AddGridCopyPaste(form)
//     FindGridCopyPaste(&grid)->AllowAppend = false;       // grids that must not grow
//
// Pasted texts go into the fields as values (the dataset converts them), never
// into SQL. Numbers and dates lose their "," and "￥"; an empty cell and
// "<NULL>" mean no value.

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>

class QMenu;
class QWidget;

namespace orvia {

class TDBGrid;
struct TCellParams;

class TCopyPastGrid : public QObject {
public:
    // Owned by the form; registers the grid.
    TCopyPastGrid(QObject* form, TDBGrid* grid);
    ~TCopyPastGrid() override;

    TDBGrid* Grid() const { return m_grid; }
    // Paste may append records (true at creation).
    bool AllowAppend = true;
    // Switched off, the grid keeps its own mouse, menu and painting (a grid
    // whose rows are not the user's to copy, such as a report's).
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    // The text "复制" puts on the clipboard: the marked cells, or the cell
    // last right-clicked outside the mark.
    const QString& CopyText() const { return m_copyText; }
    bool SelectionMade() const { return m_selectionMade; }
    // The marked cells in viewport pixels (empty when nothing is marked).
    QRect MarkedArea() const;

    bool CanCopy() const;
    bool CanPaste() const;
    void CopyClick();
    void PasteClick();
    // Writes tab-separated lines into the grid from its current cell on;
    // raises the dataset's error for a value a field refuses (the lines
    // before stay posted, the failing one is given up).
    void PasteText(const QString& text);
    // Clears the mark.
    void ClearMark();
    // The menu a right click at a viewport point shows ("复制", "-", "粘贴").
    QMenu* MenuAt(const QPoint& point);

    static QColor tintColor();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Frame;
    void updateMark();
    void collectText();
    void cellParams(TCellParams& params);
    QRect dragRect() const;

    TDBGrid* m_grid;
    QWidget* m_viewport;
    Frame* m_frame;
    QMenu* m_menu;
    bool m_enabled = true;
    bool m_dragging = false;
    bool m_selectionMade = false;
    QPoint m_start, m_current;
    QRect m_marked;
    QString m_copyText;
    std::function<void(TCellParams&)> m_savedCellParams;
};

// Gives every grid of the form a copy-paste object.
void AddGridCopyPaste(QWidget* form);
// The copy-paste object of a grid, or null.
TCopyPastGrid* FindGridCopyPaste(const TDBGrid* grid);

} // namespace orvia
