#pragma once
// The surface a print template is edited on: its elements drawn in design
// mode over a one-centimetre grid (1000 units to 38 pixels). The mouse selects
// one element or several (a rubber band, Ctrl+click, Ctrl+A), moves them in
// whole millimetres into the area under them, resizes the single one by its
// handles, sets a table row's height and a column's width by their edges and
// drags a column by its head; texts are edited in place; elements go to and
// come from the clipboard; every change that can be taken back is a command
// in the undo history. The panel saves nothing itself.

#include "framework/forms/print/TCommandHistoryStack.h"

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QPlainTextEdit;

namespace orvia::print {
class TCellElement;
class TElement;
class TPrintTemplate;
class TRowColTableElement;
} // namespace orvia::print

namespace orvia {

class TNewCommand;
class TZoomBox;

class TDesignPanel : public QWidget {
    Q_OBJECT
public:
    // What the pointer is over (hover) or what a drag does.
    enum Mode { None = 0, RubberBand = 1, Move = 2, RowHeight = 4, ColumnWidth = 5, ColumnMove = 6 };

    explicit TDesignPanel(QWidget* parent = nullptr);
    ~TDesignPanel() override;

    void SetTemplate(print::TPrintTemplate* printTemplate);
    print::TPrintTemplate* Template() const { return m_template; }
    // The panel as large as the paper (units).
    void SetPageSize(int width, int height);

    // The one element the window's property panel shows (none while several are listed).
    print::TElement* SelectedElement() const { return m_selected; }
    void SelectElement(print::TElement* element);
    // The listed elements of a multiple selection (not owned).
    const std::vector<print::TElement*>& SelectionList() const { return m_list; }
    void SetSelectionList(std::vector<print::TElement*> list);
    // What a change applies to: the selected element, or the list while it
    // holds several (or nothing is selected).
    std::vector<print::TElement*> SelectedElements() const;
    void ClearSelection();
    // Whether the element is (still) part of the shown template.
    bool InTemplate(const print::TElement* element) const;

    // Takes the selected element out and frees it; no history.
    void DeleteElementNow();
    // A new element of the class, width x height units (a picture keeps its
    // own size), in the selected area or at the top level; no history.
    print::TElement* PlaceNewElement(const QString& className, int width, int height);
    // The listed (or selected) elements taken out of the template and handed
    // over; locked ones stay.
    std::vector<std::unique_ptr<print::TElement>> RemoveSelection();
    void InsertElementAt(int index, print::TElement* element);
    // Recorded: the selection taken out of the template.
    void DeleteSelection();
    // Recorded: a new element of the class in the area of the selection (or the first area).
    print::TElement* AddNewElement(const QString& className);
    // Records the selected element's (or every listed element's) state before a change.
    void RecordPropertyChange();
    // The same for the given elements (a change the selection stands for, such as a whole head row).
    void RecordPropertyChange(std::vector<print::TElement*> elements);
    // A command collecting the elements the caller then creates (one undo removes them all).
    TNewCommand* BeginNewCommand();
    void RecordColumnMove(print::TRowColTableElement* table);
    void RecordColumnWidths(print::TRowColTableElement* table);
    // Records a command of the caller's: executed, then onto the undo history
    // (the redo history cleared).
    void RecordCommand(std::unique_ptr<TDesignCommand> command);
    void Undo();
    void Redo();
    bool CanUndo() const { return !m_undo.IsEmpty(); }
    bool CanRedo() const { return !m_redo.IsEmpty(); }
    void ClearUndoHistory() { m_undo.Clear(); }
    void ClearRedoHistory() { m_redo.Clear(); }
    static constexpr int HistoryCapacity = TCommandHistoryStack::Capacity;

    void CopyToClipboard();
    void PasteFromClipboard();
    void NudgeSelection(int key);
    // Kinds: 0/8 lefts, 1/9 horizontal centres, 2 equal horizontal gaps,
    // 3/10 rights, 4 tops, 5 vertical centres, 6 equal vertical gaps, 7 bottoms.
    void AlignElements(const std::vector<print::TElement*>& elements, int kind);
    // Ends a drag without its release (before a pop-up menu opens on a press).
    void CancelDrag() { m_dragging = false; }

    void SetBackgroundPicture(const QPixmap& picture);
    void ClearBackgroundPicture() { SetBackgroundPicture(QPixmap()); }

    TZoomBox* ZoomBox() const { return m_zoom; }
    // The handles released: the selected element takes their rectangle (pixels), snapped.
    void ApplyZoomRect(const QRect& rect);
    // The handles around the single selected element (locked for a table head).
    void UpdateZoomBox();
    Mode HoverMode() const { return m_hoverMode; }

    std::function<void(print::TElement*)> OnSelectElement;
    std::function<void()> OnDeleteKey;
    // The press, after the panel's own handling.
    std::function<void(QMouseEvent*)> OnMouseDown;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void record(std::unique_ptr<TDesignCommand> command);
    void afterHistoryStep();
    void hoverTest(int x, int y, bool ctrl);
    void pressMove(int x, int y, bool ctrl);
    void dragTo(int x, int y);
    void listWhere(const std::function<bool(print::TElement*)>& take);
    void commitEditor();
    void dropIntoArea(print::TElement* element, int x, int y);
    void reachSelection();

    print::TPrintTemplate* m_template = nullptr;
    QPoint m_pressPoint;
    QRect m_band;
    std::vector<QPoint> m_grabs; // per listed element: press point - its left/top
    print::TRowColTableElement* m_editedTable = nullptr;
    QPixmap m_marker, m_background;
    QPlainTextEdit* m_editor;
    TZoomBox* m_zoom;
    print::TElement* m_selected = nullptr;
    std::vector<print::TElement*> m_list;
    int m_grabX = 0, m_grabY = 0;
    Mode m_hoverMode = None, m_dragMode = None;
    bool m_dragging = false, m_notMovedYet = true;
    print::TElement* m_hit = nullptr;
    print::TCellElement* m_dropTarget = nullptr;
    print::TCellElement* m_lastDropTarget = nullptr;
    TCommandHistoryStack m_undo, m_redo;
    std::unique_ptr<TNewCommand> m_unrecordedBatch;
};

} // namespace orvia
