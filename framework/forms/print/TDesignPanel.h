#pragma once
// The surface a print template is edited on: its elements drawn in design
// mode over a one-centimetre grid (1000 units to 38 pixels), selected with
// the mouse, moved by dragging or with the arrow keys in whole millimetres,
// fields dropped into the area under them, texts edited in place, deleted,
// and every change undone and redone. The panel saves nothing itself.

#include <QByteArray>
#include <QWidget>
#include <functional>
#include <vector>

class QPlainTextEdit;
class QRect;

namespace orvia::print {
class TElement;
class TPrintTemplate;
} // namespace orvia::print

namespace orvia {

class TZoomBox;

class TDesignPanel : public QWidget {
    Q_OBJECT
public:
    explicit TDesignPanel(QWidget* parent = nullptr);

    void SetTemplate(print::TPrintTemplate* printTemplate);
    print::TPrintTemplate* Template() const { return m_template; }
    // The panel as large as the paper (units).
    void SetPageSize(int width, int height);
    print::TElement* SelectedElement() const { return m_selected; }
    void SelectElement(print::TElement* element);
    void ClearSelection() { SelectElement(nullptr); }

    // Records the template's state before a change, so that Undo returns to it.
    void RecordPropertyChange();
    // A new element of the class in the area of the selection (or the first
    // area), 2000 x 500 units, selected; recorded.
    print::TElement* AddNewElement(const QString& className);
    // The selected element taken out of the template; recorded.
    void DeleteSelection();
    void NudgeSelection(int key);
    void Undo();
    void Redo();
    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    void ClearUndoHistory() { m_undo.clear(); }
    void ClearRedoHistory() { m_redo.clear(); }

    // Told when the selection changes and after an undo or redo rebuilt the elements.
    std::function<void(print::TElement*)> OnSelectElement;
    std::function<void()> OnTemplateRestored;

    static constexpr int HistoryCapacity = 128;

    TZoomBox* ZoomBox() const { return m_zoom; }
    // The handles released: the selected element takes their rectangle (pixels), snapped.
    void ApplyZoomRect(const QRect& rect);
    // The handles around the single selected element (locked for a table head).
    void UpdateZoomBox();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void restore(std::vector<QByteArray>& from, std::vector<QByteArray>& to);
    void commitEditor();
    void dropIntoArea(int x, int y);

    print::TPrintTemplate* m_template = nullptr;
    print::TElement* m_selected = nullptr;
    QPlainTextEdit* m_editor;
    TZoomBox* m_zoom;
    std::vector<QByteArray> m_undo, m_redo;
    bool m_dragging = false, m_notMovedYet = true;
    int m_grabX = 0, m_grabY = 0;
};

} // namespace orvia
