/*
 * Paints a caption strip over the path grid, with one section per kind of column. Rebuild sums the
 * grid's column widths into sections, and painting places them by the grid's scroll offset. A
 * width change rebuilds the sections, whereas scrolling only repaints. The constructor makes no
 * sections, so the strip stays blank until the first Rebuild.
 */
#include "modules/system/approval/PathHeaderStrip.h"
#include "modules/system/approval/ApprovalGridLook.h"

#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QHeaderView>
#include <algorithm>
#include <QPainter>
#include <QScrollBar>

namespace orvia::modules::system {

namespace {

QString captionOf(ApprovalColumnClass kind)
{
    switch (kind) {
    case ApprovalColumnClass::Condition: return QStringLiteral("路径条件");
    case ApprovalColumnClass::Node: return QStringLiteral("审批人");
    default: return {};
    }
}

} // namespace

TPathHeaderStrip::TPathHeaderStrip(TDBGrid* grid, QWidget* parent) : QWidget(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("GridHeaderCtrl"));
    setFixedHeight(fontMetrics().height() + 8);
    QHeaderView* titles = grid->horizontalHeader();
    connect(titles, &QHeaderView::sectionResized, this, [this] { Rebuild(); });
    connect(grid->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

void TPathHeaderStrip::Rebuild()
{
    m_sections.clear();
    std::vector<ApprovalColumnClass> kinds;
    const TDBGridColumns& columns = m_grid->Columns();
    const QHeaderView* titles = m_grid->horizontalHeader();
    // Goes by visual order, so that moved columns count where they are seen.
    for (int visual = 0; visual < titles->count(); ++visual) {
        const int logical = titles->logicalIndex(visual);
        if (logical < 0 || logical >= columns.Count() || titles->isSectionHidden(logical)) continue;
        const TColumn& c = columns[logical];
        if (!c.Visible()) continue;
        ApprovalColumnClass kind = ApprovalColumnClassOf(c.FieldName());
        // The flow column joins the plain ones, so both fall into one section without a caption.
        if (kind != ApprovalColumnClass::Condition && kind != ApprovalColumnClass::Node) kind = ApprovalColumnClass::Plain;
        const auto at = std::find(kinds.begin(), kinds.end(), kind);
        // One pixel is added for the column's border.
        const int width = titles->sectionSize(logical) + 1;
        if (at == kinds.end()) {
            kinds.push_back(kind);
            m_sections.push_back({captionOf(kind), width});
        } else {
            // `kinds` and `m_sections` run in parallel. Columns N_A (100), FN_1 (80), N_B (50)
            // give a condition section of 101 + 51 = 152 and a node section of 81.
            m_sections[size_t(at - kinds.begin())].width += width;
        }
    }
    update();
}

void TPathHeaderStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Sections start where the grid's cells start and scroll with them.
    int x = m_grid->viewport()->geometry().left() - m_grid->horizontalHeader()->offset();
    painter.setPen(Qt::gray);
    for (const Section& s : m_sections) {
        // drawRect paints one pixel beyond the given size, so the box fills exactly s.width
        // pixels.
        const QRect cell(x, 0, s.width - 1, height() - 1);
        painter.drawRect(cell);
        painter.setPen(Qt::black);
        painter.drawText(cell, Qt::AlignCenter, s.caption);
        painter.setPen(Qt::gray);
        x += s.width;
    }
}

} // namespace orvia::modules::system
