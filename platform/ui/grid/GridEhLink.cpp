/*
 * Draws chosen cells of a grid as links, underlined and coloured, and reports double clicks in
 * link columns. It hooks into the grid twice: as the cell parameter handler, which styles the
 * cells, and as an event filter on the viewport, which tracks the cell under the mouse. The two
 * meet in m_hot: the filter sets it and asks for a repaint, and the handler then gives that cell
 * the hot colour.
 */
#include "platform/ui/grid/GridEhLink.h"

#include "platform/db/DataSet.h"
#include "platform/ui/grid/DBGrid.h"

#include <QMouseEvent>

namespace orvia {

TGridEhLink::TGridEhLink(TDBGrid* grid) : QObject(grid), m_grid(grid)
{
    m_savedCellParams = grid->OnGetCellParams;
    grid->OnGetCellParams = [this](TCellParams& p) { cellParams(p); };
    // Without tracking, Qt sends moves only while a button is down, and the filter ignores exactly
    // those.
    grid->viewport()->setMouseTracking(true);
    grid->viewport()->installEventFilter(this);
}

TGridEhLink::~TGridEhLink()
{
    m_grid->OnGetCellParams = m_savedCellParams;
    m_grid->viewport()->unsetCursor();
}

void TGridEhLink::SetLinkFields(const QString& fields)
{
    // Commas around the list or not: every listed name counts.
    QStringList names;
    for (const QString& f : fields.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!f.trimmed().isEmpty()) names << f.trimmed().toUpper();
    // The commas at both ends let IsLinkField() match whole names: "id, Name" is stored as
    // ",ID,NAME,", where ",NAME," is found and ",AME," is not. A list without names is stored
    // empty and matches nothing.
    m_fields = names.isEmpty() ? QString() : QLatin1Char(',') + names.join(QLatin1Char(',')) + QLatin1Char(',');
    m_grid->viewport()->update();
}

bool TGridEhLink::IsLinkField(const QString& fieldName) const
{
    return !fieldName.isEmpty() && m_fields.contains(QLatin1Char(',') + fieldName.toUpper() + QLatin1Char(','));
}

// A field, a listed name and a text that is not blank are required before IsLink is asked; when
// IsLink is set, its answer stands and Mode is not looked at. Mode 2 takes every remaining cell,
// Mode 1 asks for the value 100 only if the dataset has an rcdflg field, and other modes need both
// the field and the value.
bool TGridEhLink::IsLinkCell(const TColumn& column, int row, const QString& cellText) const
{
    const QString text = cellText.trimmed();
    if (!column.Field() || !IsLinkField(column.FieldName()) || text.isEmpty()) return false;
    if (IsLink) return IsLink(column, row, text);
    if (Mode == 2) return true;
    TDataSet* ds = m_grid->DataSet();
    TField* flag = ds ? ds->FindField(QStringLiteral("rcdflg")) : nullptr;
    auto flagIs100 = [&] {
        // A negative row has no position to read at, so the field's own value is taken.
        const Variant v = row >= 0 ? ds->ValueAt(row, flag->Index()) : flag->Value();
        return !v.isEmpty() && v.toString().trimmed() == QLatin1String("100");
    };
    if (Mode == 1) {
        const int subtotal = text.indexOf(QStringLiteral("小计"));
        // A text that ends with the word is ruled out: "A小计" has it at 1, and 1 + 2 is its length
        // of 3, while "小计A" goes on to the next test.
        if (subtotal >= 0 && subtotal + 2 == text.size()) return false;
        if (text == QStringLiteral("期初")) return false;
        return !flag || flagIs100();
    }
    return flag && flagIs100();
}

bool TGridEhLink::isLinkIndex(const QModelIndex& index) const
{
    if (!index.isValid()) return false;
    const TDataSetGridModel* model = m_grid->gridModel();
    const TColumn* column = model->column(index.column());
    return column && IsLinkCell(*column, model->dataSetRow(index.row()), model->cellText(index.row(), index.column()));
}

void TGridEhLink::cellParams(TCellParams& p)
{
    // Runs first, so that the underline and the link colour are laid over what it set.
    if (m_savedCellParams) m_savedCellParams(p);
    if (!p.column || !IsLinkCell(*p.column, p.row, p.text)) return;
    p.font.setUnderline(true);
    const TDataSetGridModel* model = m_grid->gridModel();
    const bool hot = m_hot.isValid() && model->column(m_hot.column()) == p.column &&
                     model->dataSetRow(m_hot.row()) == p.row;
    p.textColor = hot ? hotColor() : LinkColor;
}

bool TGridEhLink::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_grid->viewport()) return false;
    switch (event->type()) {
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // While a button is held the hot cell and the cursor stay as they were.
        if (mouse->buttons() != Qt::NoButton) break;
        const QModelIndex at = m_grid->indexAt(mouse->position().toPoint());
        const QModelIndex hot = isLinkIndex(at) ? at : QModelIndex();
        if (hot != m_hot) {
            m_hot = hot;
            m_grid->viewport()->update();
        }
        if (m_hot.isValid())
            m_grid->viewport()->setCursor(Qt::PointingHandCursor);
        else
            m_grid->viewport()->unsetCursor();
        break;
    }
    case QEvent::Leave:
        if (m_hot.isValid()) {
            m_hot = QModelIndex();
            m_grid->viewport()->update();
        }
        break;
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QModelIndex at = m_grid->indexAt(mouse->position().toPoint());
        TColumn* column = at.isValid() ? m_grid->gridModel()->column(at.column()) : nullptr;
        // The column's field name is tested, not the cell, so the handler is also called for rows
        // whose text is not drawn as a link.
        if (OnLinkClick && column && IsLinkField(column->FieldName()))
            OnLinkClick(at.column(), m_grid->gridModel()->dataSetRow(at.row()), *column);
        break;
    }
    default:
        break;
    }
    // The event is not consumed, so the grid's own mouse handling goes on.
    return false;
}

} // namespace orvia
