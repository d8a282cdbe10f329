/*
 * Helpers that search a form's widget tree, size and paint controls, and export a grid's current
 * record as XML. The searches walk up the parents or depth first through direct children, and give
 * null when nothing matches. A folding panel is fitted to the grid that such a search finds inside
 * it. The hit tests come in pairs: one works on a viewport point, the other maps the mouse
 * position into the viewport and calls the first. No state is kept here between calls.
 */
#include "framework/controls/ControlRoutines.h"

#include "framework/controls/TvqFoldingPanel.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Form.h"
#include "platform/ui/grid/DBGrid.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>
#include <QFrame>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace orvia {

QWidget* FindParentByClass(const QWidget* control, const QMetaObject& cls)
{
    if (!control)
        return nullptr;
    // The search starts at the parent, so the control itself is never the result, even when it is
    // of the class.
    for (QWidget* p = control->parentWidget(); p; p = p->parentWidget())
        if (p->metaObject()->inherits(&cls))
            return p;
    return nullptr;
}

void PlaceControlOver(const QWidget* control, QWidget* other)
{
    if (!control || !other)
        return;
    other->setVisible(true);
    // The geometry is relative to the parent, so the two controls line up only when they share a
    // parent or their parents share an origin.
    other->setGeometry(control->geometry());
}

void HideButtonIfMenuEmpty(QWidget* control)
{
    QMenu* menu = nullptr;
    if (auto* tool = qobject_cast<QToolButton*>(control))
        menu = tool->menu();
    else if (auto* push = qobject_cast<QPushButton*>(control))
        menu = push->menu();
    // A control of another class, or a button without a menu, is left as it is; only a menu with
    // no visible entry hides its button.
    if (!menu)
        return;
    for (const QAction* a : menu->actions())
        if (!a->isSeparator() && a->isVisible())
            return;
    control->hide();
}

// Prefixes the grid name with the name of the form around it, so that equally named grids on
// differently named forms get different marks. A grid outside a form keeps its bare name.
QString columnClassTableMark(const QWidget& grid, const QString& gridName)
{
    const QWidget* form = FindParentByClass<TForm>(&grid);
    return form ? form->objectName() + gridName : gridName;
}

TDBGrid* FindGridEh(const QWidget* container)
{
    if (!container) return nullptr;
    // Each child is searched to its full depth before its next sibling, so a grid nested in the
    // first child wins over one that is itself the second child.
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* grid = qobject_cast<TDBGrid*>(child)) return grid;
        if (TDBGrid* inner = FindGridEh(child)) return inner;
    }
    return nullptr;
}

QWidget* FindControlByDataField(const QWidget* container, const QString& fieldName)
{
    if (!container) return nullptr;
    for (QWidget* child : container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* edit = qobject_cast<TDBEdit*>(child); edit && edit->DataField() == fieldName) return edit;
        if (auto* date = qobject_cast<TDBDateEdit*>(child); date && date->DataField() == fieldName) return date;
        // Panels hold the edits of a form's sections.
        if (qobject_cast<QFrame*>(child) || child->metaObject() == &QWidget::staticMetaObject)
            if (QWidget* inner = FindControlByDataField(child, fieldName)) return inner;
    }
    return nullptr;
}

QSize GetPanelContentExtent(const QWidget* panel)
{
    QSize extent(0, 0);
    if (!panel) return extent;
    for (const QWidget* child : panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Tests the child's own hidden flag rather than its visibility, so the extent is also
        // right while the panel is not yet shown.
        if (child->isHidden()) continue;
        const QRect r = child->geometry();
        extent = extent.expandedTo(QSize(r.x() + r.width(), r.y() + r.height()));
    }
    return extent;
}

void SetLookupFilter(const QString& fieldName, const QString& value, TvqDBLookUpComboBox2& box)
{
    // The value goes into the filter without quotes, so it has to be a number or an already quoted
    // literal. An empty one is replaced by -1, which keeps the expression complete.
    box.SetFilter(value.isEmpty() ? QString(fieldName + QStringLiteral(" = -1 "))
                                  : QString(fieldName + QStringLiteral(" = ") + value));
    // Switching off first makes the next call a real change even when the box was already
    // filtered.
    box.SetFiltered(false);
    box.SetFiltered(true);
}

namespace {

QString recordValue(const TField& field)
{
    if (field.DataType() != ftBoolean) return field.DisplayText();
    // A null boolean stays empty instead of reading as "no" or "disabled".
    if (field.IsNull()) return QString();
    const bool on = field.AsBoolean();
    if (QStringLiteral("StopUseState,Start1State,StartUseState").contains(field.FieldName()))
        return on ? QStringLiteral("启用") : QStringLiteral("停用");
    return on ? QStringLiteral("是") : QStringLiteral("否");
}

} // namespace

QString BuildRecordXML(const TDBGrid& grid, const QString& sign)
{
    struct Entry {
        QString name, caption, value;
    };
    // Entries are collected before writing because the count attribute comes ahead of the
    // elements.
    std::vector<Entry> entries;
    TDataSet* data = grid.DataSet();
    if (data && data->Active()) {
        const TDBGridColumns& columns = grid.Columns();
        // Two passes put the visible columns first and the hidden ones after them, each group in
        // grid order.
        for (bool visible : {true, false})
            for (int i = 0; i < columns.Count(); ++i) {
                const TColumn& column = columns[i];
                if (column.Visible() != visible) continue;
                TField* field = column.Field();
                // A tag of -1 keeps a hidden column out of the record; a visible column is written
                // whatever its tag. A column without a field is written with an empty value.
                if (!visible && field && field->Tag() == -1) continue;
                entries.push_back({column.FieldName(), column.Title(), field ? recordValue(*field) : QString()});
            }
    }
    // The writer works on a string, so the encoding named here holds only if the caller converts
    // the text to it when making bytes.
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n");
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartElement(QStringLiteral("FieldList"));
    xml.writeAttribute(QStringLiteral("count"), QString::number(entries.size()));
    xml.writeAttribute(QStringLiteral("Sign"), sign);
    for (const Entry& e : entries) {
        xml.writeEmptyElement(QStringLiteral("Field"));
        xml.writeAttribute(QStringLiteral("name"), e.name);
        xml.writeAttribute(QStringLiteral("caption"), e.caption);
        xml.writeAttribute(QStringLiteral("value"), e.value);
    }
    xml.writeEndElement();
    return text;
}

void FitFoldingPanelToGrid(TvqFoldingPanel& panel, int maxHeight)
{
    TDBGrid* grid = FindGridEh(&panel);
    if (!grid) return;
    // The panel's own title, whatever an earlier fit added to it.
    QString caption = panel.TitleText();
    const QString suffix = QString::fromUtf16(NoRelatedRowsSuffix);
    // Without this, repeated fits of an empty grid would add the suffix again each time.
    if (caption.endsWith(suffix)) caption.chop(suffix.size());
    TDataSet* data = grid->DataSet();
    const int rows = data && data->Active() ? data->RecordCount() : 0;
    // A missing or closed dataset counts as zero rows and gets the same fixed height and suffix as
    // an empty one.
    if (rows <= 0) {
        panel.SetPanelHeight(panel.TitleHeight() + 68);
        panel.SetTitleText(caption + suffix);
        return;
    }
    // One spare row is added for each full nine rows. With 20 rows of height 20 and a header of 24
    // this gives (20 + 2) * 20 + 24 + 32 = 496; below nine rows the division adds nothing.
    int height = (rows + rows / 9) * grid->RowHeight() + grid->horizontalHeader()->sizeHint().height() + 32;
    if (grid->horizontalScrollBar()->isVisible()) height += 16;
    panel.SetPanelHeight(std::min(height, maxHeight));
    if (panel.TitleText() != caption) panel.SetTitleText(caption);
}

void DrawGradient(QPainter& painter, const QRect& rect, const QColor& colour1, bool vertical, const QColor& colour2)
{
    const int steps = vertical ? rect.height() : rect.width();
    // One step of the way from colour1 towards colour2, rounded half away from zero.
    auto part = [steps](int from, int to, int n) {
        // From 0 to 255 in 100 steps, n = 50 gives 127.5, rounded to 128. The test for 0 avoids a
        // division by zero on an empty rectangle.
        return steps == 0 ? from : from + int(std::lround(double(n) * (to - from) / steps));
    };
    painter.save();
    painter.setClipRect(rect);
    // The loop runs one line past the rectangle, where n = steps reaches colour2 exactly; the clip
    // set above cuts that line off.
    for (int n = 0; n <= steps; ++n) {
        painter.setPen(QPen(QColor(part(colour1.red(), colour2.red(), n), part(colour1.green(), colour2.green(), n),
                                   part(colour1.blue(), colour2.blue(), n)),
                            1));
        if (vertical)
            painter.drawLine(rect.left(), rect.top() + n, rect.right(), rect.top() + n);
        else
            painter.drawLine(rect.left() + n, rect.top(), rect.left() + n, rect.bottom());
    }
    painter.restore();
}

void SetTreeScrollBars(QAbstractScrollArea& tree, int bar, bool show)
{
    // Showing means "as needed", so a bar still stays away while the content fits.
    const Qt::ScrollBarPolicy policy = show ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    if (bar == sbHorizontal || bar == sbBoth) tree.setHorizontalScrollBarPolicy(policy);
    if (bar == sbVertical || bar == sbBoth) tree.setVerticalScrollBarPolicy(policy);
}

unsigned TreeHitTestAt(const QTreeView& tree, const QPoint& p)
{
    auto bit = [](TreeHitKind kind) { return 1u << kind; };
    const QSize area = tree.viewport()->size();
    unsigned hits = 0;
    if (p.y() < 0) hits |= bit(htAbove);
    if (p.y() >= area.height()) hits |= bit(htBelow);
    if (p.x() < 0) hits |= bit(htToLeft);
    if (p.x() >= area.width()) hits |= bit(htToRight);
    // Outside the viewport two bits can be set at once, such as above and to the left at a corner.
    // No item is looked up in that case.
    if (hits) return hits;
    const QModelIndex index = tree.indexAt(p);
    if (!index.isValid()) return bit(htNowhere);
    const QRect cell = tree.visualRect(index);
    if (p.x() < cell.left()) {
        // The branch column of the item holds its button; further left is indentation.
        const bool button = p.x() >= cell.left() - tree.indentation() && tree.model()->hasChildren(index);
        return bit(button ? htOnButton : htOnIndent);
    }
    // From here `x` is the right edge of the zones passed so far. Check box, icon and label are
    // tested from left to right, and a part the item lacks adds no width, so the order of the
    // tests must follow the drawing order.
    int x = cell.left();
    if (index.data(Qt::CheckStateRole).isValid()) {
        x += tree.style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4;
        if (p.x() < x) return bit(htOnItem) | bit(htOnStateIcon);
    }
    if (!index.data(Qt::DecorationRole).isNull()) {
        x += tree.iconSize().isValid() ? tree.iconSize().width() + 4 : tree.style()->pixelMetric(QStyle::PM_SmallIconSize) + 4;
        if (p.x() < x) return bit(htOnItem) | bit(htOnIcon);
    }
    x += tree.fontMetrics().horizontalAdvance(index.data(Qt::DisplayRole).toString()) + 6;
    // A hit on a part of the item also carries the general item bit, while the space behind the
    // label counts as right of the item only.
    return p.x() < x ? bit(htOnItem) | bit(htOnLabel) : bit(htOnRight);
}

bool IsTreeHitAt(const QTreeView& tree, int part, const QPoint& viewportPoint)
{
    // The part is used as a shift count below, so it is bounded before the shift; a negative or
    // too large count would be undefined.
    if (part < 0 || part > 15) return false;
    // A tree with neither a current nor a selected item reports no hit at all, wherever the point
    // lies.
    if (!tree.currentIndex().isValid() && !(tree.selectionModel() && tree.selectionModel()->hasSelection())) return false;
    return (TreeHitTestAt(tree, viewportPoint) & (1u << part)) != 0;
}

bool IsTreeHitAtCursor(const QTreeView& tree, int part)
{
    return IsTreeHitAt(tree, part, tree.viewport()->mapFromGlobal(QCursor::pos()));
}

int GetScreenColorDepth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 0;
}

QString GetGridFieldAt(const TDBGrid& grid, const QPoint& viewportPoint)
{
    // The point is moved two pixels left, so the first two pixels of a column count towards its
    // left neighbour: with a column starting at 100, x = 101 is looked up as 99.
    const QPoint p = viewportPoint - QPoint(2, 0);
    // Frozen columns keep their place, which the grid's own hit test knows.
    const QModelIndex cell = grid.indexAt(p);
    // Below the last row there is no cell, so the column is then found from the horizontal
    // position alone.
    const int column = cell.isValid() ? cell.column() : grid.columnAt(p.x());
    if (column < 0 || !grid.gridModel()) return {};
    const TColumn* c = grid.gridModel()->column(column);
    return c ? c->FieldName() : QString();
}

QString GetGridFieldUnderMouse(const TDBGrid& grid)
{
    return GetGridFieldAt(grid, grid.viewport()->mapFromGlobal(QCursor::pos()));
}

} // namespace orvia
