#pragma once
// The surface on which a flow diagram is shown and edited: it owns the
// diagram, its converter, the selection and the undo stack; it paints with
// scroll bars and zoom, and handles the mouse (select, rubber band, move,
// resize, reshape, connect, expand, caption editing) and the keyboard.

#include "framework/controls/flow/TphElement.h"
#include "framework/controls/flow/TphTempalateElement.h"

#include <QList>
#include <QPointer>
#include <QUndoStack>
#include <QWidget>
#include <functional>
#include <memory>

class QPlainTextEdit;

namespace orvia {
class TDataSet;
}
class QScrollBar;

namespace orvia::flow {

class TEditCommand;
class TNewCommand;
class TReLineElement;

// The line-drawing styles; a set of them.
enum TElementEidtStye : unsigned {
    esNewOperatLine = 1,
    esNewObjectLine = 2,
    esNewOtOLine = 4,
};
using TEidtStye = unsigned;

using TOnSelectElemnt = std::function<void(Qt::MouseButton button, TphElement* element, const QString& name)>;
using TOnElementChengeEvent = std::function<void(const QList<TphElement*>& elements)>;
using TOnAddObjectLineEvent = std::function<void(
    const QString& fromObjNo, const QString& fromObjName, const QString& fromHanNo, const QString& toObjNo,
    const QString& toObjName, const QString& toHanNo, QString& fromOprNo, QString& fromOprName, QString& toOprNo,
    QString& toOprName)>;

class TDesignControl : public QWidget {
public:
    explicit TDesignControl(QWidget* parent = nullptr);
    ~TDesignControl() override;

    TphTempalateElement& Root() { return *m_root; }
    TConvertObject& converter() const { return *m_root->converter(); }
    QUndoStack& history() { return m_history; }
    const QList<TphElement*>& selection() const { return m_selection; }
    TphElement* currentElement() const { return m_current; }
    QScrollBar* DHoriScrollBar() const { return m_horizontal; }
    QScrollBar* DVerScrollBar() const { return m_vertical; }
    QPlainTextEdit* captionEditor() const { return m_editor; }

    float ZoomScale() const { return converter().scale(); }
    void setZoomScale(float scale) { converter().setScale(scale); }
    TViewMode ViewMode() const { return m_viewMode; }
    void setViewMode(TViewMode mode);
    TEidtStye EidtStye() const { return m_style; }
    void setEidtStye(TEidtStye style);

    bool CanExpand = true;
    bool CanDelete = true;
    bool SigleSelect = false;
    bool CanMove = true;

    TOnSelectElemnt OnHintElemnt;
    TOnElementChengeEvent OnSelectElemnt;
    TOnSelectElemnt OnClickElemnt;
    TOnSelectElemnt OnDbClickElemnt;
    TOnElementChengeEvent OnNewElement;
    TOnElementChengeEvent OnDelElement;
    TOnElementChengeEvent OnEidtElement; // for owners; the surface does not raise it
    TOnAddObjectLineEvent OnAddObjectLine;
    TOnSelectElemnt OnChangeCaption;

    // The diagram.
    void Clear();
    QByteArray SaveToString();
    // Builds the diagram of a flow from its groups and nodes and lays the stored layout over it.
    void BuildFromData(TDataSet& groups, TDataSet& nodes, const QString& expressionCaption, const QByteArray& layout);
    void ImportTexts(const QByteArray& layout, const QString& expressionCaption);
    // Lays a stored layout over the diagram; the scroll positions go to their
    // start also when the text does not read (its error reaches the caller).
    void ApplyLayout(const QByteArray& layout);
    // Reads a stored diagram; a damaged text raises its error (with line and
    // column) and leaves the surface empty.
    void LoadFromString(const QByteArray& text);
    TphElement* FindElement(const QString& name) const { return m_root->findElement(name); }
    // Creates an element under the parent (a line from parent to target) by an
    // undoable command, pushed unless a creation command is open.
    TphElement* AddElement(TphElement& parent, TphElement* target, const QString& name,
                           std::unique_ptr<TphElement> element);
    template <class T>
    T* AddElement(TphElement& parent, TphElement* target, const QString& name)
    {
        return static_cast<T*>(AddElement(parent, target, name, std::make_unique<T>()));
    }
    // Gathers the elements created until endCreation into one command.
    void beginCreation();
    void endCreation();
    void DeleteSelection();
    void Undo();
    void Redo();
    void SetExpandAll(bool expanded);
    void ExpandElement(const QString& name);
    void SetObjectButtons(bool visible);
    void SetCentred(bool centred);
    QRect GetDiagramRect() const;
    void UpdateScrollBars();
    void PaintTo(QImage& bitmap);
    // The diagram drawn into the picture at the picture's own size (larger
    // than the surface for a chart reaching beyond it).
    void PaintInto(QImage& picture);

    void Select(TphElement* element);
    void Deselect(TphElement* element);
    void ClearSelection();

    // The undo stack's commands report here, and raise the owner's events.
    void commandFailed(const QString& message);
    void raiseNewElement(const QList<TphElement*>& elements);
    void raiseDelElement(const QList<TphElement*>& elements);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void paintDiagram(QPainter& painter, QSize size);
    void paintLinePreview(QPainter& painter);
    void runHistory(void (QUndoStack::*step)());
    void selectByClick(Qt::KeyboardModifiers modifiers, TphElement* element);
    void setCurrent(TphElement* element);
    void updateHint(TphElement* element);
    void setCursorFor(TphElement* element, int code);
    void updateMovingLines();
    void moveSelection(QPoint from, QPoint to, bool final);
    void pushNeighbours(TphElement& object);
    bool accepts(TphElement* element) const;
    void endLineGesture();
    void straightenLine(TReLineElement& line);
    void openCaptionEditor(TphElement& element);
    void placeCaptionEditor();
    void layoutBars();
    // Drops every reference to an element that is no longer in the tree.
    void forgetDetached();
    bool attached(const TphElement* element) const;

    std::unique_ptr<TphTempalateElement> m_root;
    QUndoStack m_history; // after the root: its commands free detached elements first
    QList<TphElement*> m_selection;
    QList<TReLineElement*> m_entering;
    QList<TReLineElement*> m_leaving;
    TphElement* m_current = nullptr;
    TphElement* m_hintElement = nullptr;
    TphElement* m_lineStart = nullptr;
    TphElement* m_editorElement = nullptr;
    std::unique_ptr<TNewCommand> m_creation;
    std::unique_ptr<TEditCommand> m_dragCommand;
    QString m_failure;

    TViewMode m_viewMode = TViewMode::osDesign;
    TEidtStye m_style = 0;
    quint64 m_downTime = 0;
    bool m_centred = false;
    bool m_rubberBand = false;
    bool m_dragging = false;
    bool m_updatingBars = false;
    bool m_leftDown = false;
    bool m_heldLong = false;
    int m_dragCode = 0;
    QPoint m_downPoint;
    QPoint m_currentPoint;
    QPoint m_lastPoint;

    QWidget* m_bottomPanel = nullptr;
    QWidget* m_rightPanel = nullptr;
    QWidget* m_corner = nullptr;
    QScrollBar* m_horizontal = nullptr;
    QScrollBar* m_vertical = nullptr;
    QPlainTextEdit* m_editor = nullptr;
};

} // namespace orvia::flow
