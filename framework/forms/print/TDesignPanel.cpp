#include "framework/forms/print/TDesignPanel.h"

#include "framework/forms/print/TZoomBox.h"

#include "framework/print/TCellElement.h"
#include "framework/print/TDataTableElement.h"
#include "framework/print/TGraphElement.h"
#include "framework/print/TPrintTemplate.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>

namespace orvia {

using namespace print;

namespace {

int snap(int v) { return v - v % 100; }

bool isArea(const TElement* e) { return e && e->ElementKind == QStringLiteral("AREA"); }

// A cell inside a table stands for its table.
TElement* standIn(TElement* hit)
{
    if (!hit) return nullptr;
    TCellElement* parent = hit->Container();
    if (dynamic_cast<TTableElement*>(parent)) return parent;
    if (parent && dynamic_cast<TTableElement*>(parent->Container())) return parent->Container();
    return hit;
}

} // namespace

TDesignPanel::TDesignPanel(QWidget* parent) : QWidget(parent), m_editor(new QPlainTextEdit(this)), m_zoom(new TZoomBox(this))
{
    m_zoom->OnChange = [this](const QRect& r) { ApplyZoomRect(r); };
    setObjectName(QStringLiteral("DesignPanel"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    m_editor->setObjectName(QStringLiteral("InPlaceEditor"));
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->hide();
    setAutoFillBackground(false);
}

void TDesignPanel::SetTemplate(TPrintTemplate* printTemplate)
{
    if (printTemplate == m_template) return;
    m_template = printTemplate;
    m_selected = nullptr;
    update();
}

void TDesignPanel::SetPageSize(int width, int height) { resize(MM100ToPixels(width), MM100ToPixels(height)); }

void TDesignPanel::SelectElement(TElement* element)
{
    m_selected = element;
    update();
    UpdateZoomBox();
    if (OnSelectElement) OnSelectElement(element);
}

void TDesignPanel::RecordPropertyChange()
{
    if (!m_template) return;
    // A full history refuses the change: it stays applied but cannot be undone.
    if (int(m_undo.size()) < HistoryCapacity) m_undo.push_back(m_template->SaveToBytes());
    m_redo.clear();
}

void TDesignPanel::restore(std::vector<QByteArray>& from, std::vector<QByteArray>& to)
{
    if (!m_template || from.empty()) return;
    const QByteArray state = from.back();
    from.pop_back();
    try {
        to.push_back(m_template->SaveToBytes());
        m_template->LoadFromBytes(state);
    } catch (...) {
        // A state that cannot be restored leaves the history.
    }
    m_selected = nullptr;
    if (OnTemplateRestored) OnTemplateRestored();
    SelectElement(nullptr);
}

void TDesignPanel::Undo() { restore(m_undo, m_redo); }

void TDesignPanel::Redo() { restore(m_redo, m_undo); }

TElement* TDesignPanel::AddNewElement(const QString& className)
{
    if (!m_template) return nullptr;
    std::unique_ptr<TElement> e = CreateElementOfClass(className, false);
    if (!e) return nullptr;
    RecordPropertyChange();
    if (!dynamic_cast<TGraphElement*>(e.get())) {
        e->SetWidth(2000);
        e->SetHeight(500);
    }
    e->PerPage = true;
    TCellElement* area = nullptr;
    for (TElement* s = m_selected; s && !area; s = s->Container())
        if (isArea(s)) area = dynamic_cast<TCellElement*>(s);
    for (int i = 0; i < m_template->ElementCount() && !area; ++i)
        if (isArea(m_template->GetElement(i))) area = dynamic_cast<TCellElement*>(m_template->GetElement(i));
    TElement* raw = e.release();
    if (area) {
        area->AddChild(raw, false);
        raw->SetLeft(area->Left() + 760);
        raw->SetTop(area->Top());
    } else {
        m_template->AddElement(raw);
    }
    SelectElement(raw);
    return raw;
}

void TDesignPanel::DeleteSelection()
{
    if (!m_template || !m_selected || m_selected->ElementKind == QStringLiteral("TABLEHEAD") || m_selected->Locked) return;
    RecordPropertyChange();
    m_template->DeleteElement(m_selected);
    SelectElement(nullptr);
}

void TDesignPanel::NudgeSelection(int key)
{
    if (!m_selected) return;
    RecordPropertyChange();
    switch (key) {
    case Qt::Key_Left: m_selected->SetLeft(m_selected->Left() - 100); break;
    case Qt::Key_Right: m_selected->SetLeft(m_selected->Left() + 100); break;
    case Qt::Key_Up: m_selected->SetTop(m_selected->Top() - 100); break;
    case Qt::Key_Down: m_selected->SetTop(m_selected->Top() + 100); break;
    default: break;
    }
    update();
    UpdateZoomBox();
}

void TDesignPanel::UpdateZoomBox()
{
    m_zoom->HideHandles();
    if (!m_selected) return;
    m_zoom->Locked = m_selected->ElementKind == QStringLiteral("TABLEHEAD");
    const TUnitRect b = m_selected->GetBounds();
    m_zoom->SetRect(QRect(QPoint(MM100ToPixels(b.Left), MM100ToPixels(b.Top)),
                          QSize(MM100ToPixels(b.Right) - MM100ToPixels(b.Left), MM100ToPixels(b.Bottom) - MM100ToPixels(b.Top))));
    m_zoom->ShowHandles();
}

void TDesignPanel::ApplyZoomRect(const QRect& r)
{
    if (!m_selected) return;
    if (m_selected->ElementKind != QStringLiteral("TABLEHEAD")) RecordPropertyChange();
    TUnitRect b = m_selected->GetBounds();
    const int edges[] = {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    int* values[] = {&b.Left, &b.Top, &b.Right, &b.Bottom};
    bool changed = false;
    for (int i = 0; i < 4; ++i)
        if (MM100ToPixels(*values[i]) != edges[i]) {
            *values[i] = snap(PixelsToMM100(edges[i]));
            changed = true;
        }
    if (changed) m_selected->SetBounds(b);
    update();
    UpdateZoomBox();
}

void TDesignPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(240, 240, 240));
    p.save();
    p.scale(38.0 / 1000.0, 38.0 / 1000.0);
    const int w = PixelsToMM100(width()), h = PixelsToMM100(height());
    p.setPen(QPen(QColor(225, 225, 225), 0));
    for (int x = 0; x <= w; x += 1000) p.drawLine(x, 0, x, h);
    for (int y = 0; y <= h; y += 1000) p.drawLine(0, y, w, y);
    p.restore();
    if (!m_template) return;
    m_template->DrawToCanvas(p, dmDesign);
    if (m_selected && m_selected->Visible) {
        p.save();
        p.scale(38.0 / 1000.0, 38.0 / 1000.0);
        QPen frame(QColor(0, 0, 255), 0, Qt::DotLine);
        p.setPen(frame);
        p.setBrush(Qt::NoBrush);
        const TUnitRect b = m_selected->GetBounds();
        p.drawRect(QRect(b.Left - 60, b.Top - 60, b.Width() + 120, b.Height() + 120));
        p.restore();
    }
}

void TDesignPanel::commitEditor()
{
    if (!m_editor->isVisible()) return;
    if (auto* cell = dynamic_cast<TCellElement*>(m_selected); cell && m_editor->toPlainText() != cell->TextContent) {
        RecordPropertyChange();
        cell->TextContent = m_editor->toPlainText();
    }
    m_editor->hide();
    update();
}

void TDesignPanel::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    if (!m_template) return;
    const int x = PixelsToMM100(event->position().toPoint().x()), y = PixelsToMM100(event->position().toPoint().y());
    TElement* hit = standIn(m_template->ElementAt(x, y));
    if (hit != m_selected) commitEditor();
    SelectElement(hit);
    if (!hit) return;
    m_grabX = x - hit->Left();
    m_grabY = y - hit->Top();
    m_dragging = event->button() == Qt::LeftButton;
    m_notMovedYet = true;
}

void TDesignPanel::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragging || !m_selected) return;
    const int x = PixelsToMM100(event->position().toPoint().x()), y = PixelsToMM100(event->position().toPoint().y());
    const int left = snap(x - m_grabX), top = snap(y - m_grabY);
    // A press that moves less than a millimetre moves nothing.
    if (m_notMovedYet && std::abs(left - m_selected->Left()) < 100 && std::abs(top - m_selected->Top()) < 100) return;
    if (m_notMovedYet) RecordPropertyChange();
    m_notMovedYet = false;
    m_selected->SetLeft(left);
    m_selected->SetTop(top);
    update();
    UpdateZoomBox();
}

void TDesignPanel::dropIntoArea(int x, int y)
{
    TElement* e = m_selected;
    if (!e || isArea(e) || dynamic_cast<TDataTableElement*>(e) || e->Name == QStringLiteral("DETAILAREA")) return;
    TCellElement* target = nullptr;
    for (int i = 0; i < m_template->ElementCount() && !target; ++i) {
        auto* area = dynamic_cast<TCellElement*>(m_template->GetElement(i));
        if (isArea(area) && area != e && area->GetBounds().Contains(x, y)) target = area;
    }
    TCellElement* current = e->Container();
    while (current && !isArea(current)) current = current->Container();
    if (!target || target == current) return;
    std::unique_ptr<TElement> moved = m_template->DetachElement(e);
    if (!moved) return;
    TElement* raw = moved.release();
    const TUnitRect keep = raw->GetBounds();
    target->AddChild(raw, false);
    // Pulled inside the area.
    const TUnitRect a = target->GetBounds();
    int left = std::max(keep.Left, a.Left), top = std::max(keep.Top, a.Top);
    if (left + keep.Width() > a.Right) left = a.Right - keep.Width();
    if (top + keep.Height() > a.Bottom) top = a.Bottom - keep.Height();
    raw->SetLeft(left);
    raw->SetTop(top);
}

void TDesignPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_dragging && !m_notMovedYet && m_template)
        dropIntoArea(PixelsToMM100(event->position().toPoint().x()), PixelsToMM100(event->position().toPoint().y()));
    m_dragging = false;
    m_notMovedYet = true;
    update();
}

void TDesignPanel::mouseDoubleClickEvent(QMouseEvent*)
{
    auto* cell = dynamic_cast<TCellElement*>(m_selected);
    if (!cell || dynamic_cast<TRowElement*>(cell) || dynamic_cast<TRowColTableElement*>(cell)) return;
    const TUnitRect b = cell->GetBounds();
    m_editor->setGeometry(MM100ToPixels(b.Left), MM100ToPixels(b.Top), std::max(MM100ToPixels(b.Width()), 20), std::max(MM100ToPixels(b.Height()), 16));
    m_editor->setPlainText(cell->TextContent);
    m_editor->show();
    m_editor->setFocus();
}

void TDesignPanel::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down: NudgeSelection(event->key()); return;
    case Qt::Key_Delete: DeleteSelection(); return;
    case Qt::Key_Z:
        if (event->modifiers() == Qt::ControlModifier) {
            Undo();
            return;
        }
        break;
    default: break;
    }
    QWidget::keyPressEvent(event);
}

} // namespace orvia
