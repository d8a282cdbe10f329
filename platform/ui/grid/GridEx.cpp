/*
 * Keeps one grid in step with its form, its dataset and the layout store by way of wrapped
 * handlers, signals and event filters. The form's Show, an opening of the dataset and a model
 * reset that brings another dataset lead to LoadLayout; a column move and the form's Close lead to
 * SaveLayout. Columns are applied only once m_shown is set, since a dataset may open before the
 * form is visible, while the row height is loaded either way. The extensions made by one
 * CreateGridExtensions call share a holder, so a grid that takes the focus replaces the one before
 * as the current grid.
 */
#include "platform/ui/grid/GridEx.h"

#include "platform/ui/Components.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridLayout.h"

#include <QDebug>
#include <QEvent>

namespace orvia {

TDBGrid* TInterCurGrid::GetCurrentGrid() const { return static_cast<TDBGrid*>(m_grid.data()); }

TInterCurGrid& TInterCurGrid::SetCurrentGrid(TDBGrid* grid)
{
    m_grid = grid;
    return *this;
}

TGridEx::TGridEx(QWidget* form, TDBGrid* grid, TInterCurGrid& holder, IGridLayoutStore& store, const QString& userName)
    : QObject(grid), m_form(form), m_grid(grid), m_holder(holder), m_store(store), m_userName(userName),
      m_keepsLayout(tagOf(grid) != -3)
{
    setObjectName(QStringLiteral("GridEx"));
    m_savedColumnMoved = grid->OnColumnMoved;
    // The earlier handler runs first, and GridMove comes after SaveLayout, so its listener finds
    // the new order already stored unless the save failed.
    grid->OnColumnMoved = [this](int from, int to) {
        if (m_savedColumnMoved) m_savedColumnMoved(from, to);
        SaveLayout();
        if (GridMove) GridMove(*m_grid);
    };
    grid->installEventFilter(this);
    if (form) form->installEventFilter(this);
    // A grid given another dataset (directly or through its data source) resets its model.
    connect(grid->gridModel(), &QAbstractItemModel::modelReset, this, [this] {
        HookGrid();
        ApplyScrollBarRule();
    });
    connect(grid->gridModel(), &QAbstractItemModel::rowsInserted, this, &TGridEx::ApplyScrollBarRule);
    connect(grid->gridModel(), &QAbstractItemModel::rowsRemoved, this, &TGridEx::ApplyScrollBarRule);
    if (m_keepsLayout) hookDataSet(grid->DataSet());
}

TGridEx::~TGridEx()
{
    if (m_grid) m_grid->OnColumnMoved = m_savedColumnMoved;
}

TGridEx* FindGridEx(const TDBGrid* grid) { return grid ? grid->findChild<TGridEx*>(QStringLiteral("GridEx"), Qt::FindDirectChildrenOnly) : nullptr; }

void CreateGridExtensions(QWidget* form, TInterCurGrid& holder, IGridLayoutStore& store, const QString& userName)
{
    // Grids that already have an extension are passed over, so a second call equips just the grids
    // added since.
    for (TDBGrid* grid : form->findChildren<TDBGrid*>())
        if (!FindGridEx(grid)) new TGridEx(form, grid, holder, store, userName);
}

QString TGridEx::FormName() const { return m_form ? m_form->objectName() : QString(); }

QString TGridEx::LayoutName() const
{
    if (!LayoutKey.isEmpty()) return LayoutKey;
    TDataSet* ds = m_grid->DataSet();
    return ds && !ds->Name().isEmpty() ? ds->Name() : m_grid->objectName();
}

void TGridEx::hookDataSet(TDataSet* dataSet)
{
    // The old dataset is let go first; otherwise its next opening would still load a layout into
    // this grid.
    m_afterOpen.disconnect();
    m_dataSet = dataSet;
    if (!dataSet) return;
    m_afterOpen = dataSet->AfterOpen.connect([this](TDataSet&) {
        LoadLayout();
        if (m_holder.GetCurrentGrid() == m_grid) MarkCurrentGrid();
    });
}

void TGridEx::HookGrid()
{
    if (!m_keepsLayout) return;
    TDataSet* ds = m_grid->DataSet();
    if (!ds || ds == m_dataSet) return;
    hookDataSet(ds);
    LoadLayout();
}

void TGridEx::MarkCurrentGrid() { m_holder.SetCurrentGrid(m_grid); }

void TGridEx::LoadLayout()
{
    // An extension made on a form already on screen has missed the Show event, so the visibility
    // is asked for here.
    if (!m_shown) m_shown = m_form && m_form->isVisible();
    if (m_shown && m_keepsLayout) {
        try {
            if (SchemeName.isEmpty())
                loadGridLayout(*m_grid, m_store, m_userName, FormName(), LayoutName());
            else
                applyGridColumnScheme(*m_grid, m_store, m_userName, SchemeName, FormName(),
                                      FormName() + m_grid->objectName());
        } catch (const std::exception& e) {
            qWarning().noquote() << "表格布局读取失败：" << QString::fromUtf8(e.what());
        }
    }
    // This has a try of its own, so a failed column layout does not keep the row height from
    // loading.
    try {
        loadGridRowHeight(*m_grid, m_store, m_userName, FormName(), LayoutKey.isEmpty() ? m_grid->objectName() : LayoutKey);
    } catch (const std::exception& e) {
        qWarning().noquote() << "表格行高读取失败：" << QString::fromUtf8(e.what());
    }
}

void TGridEx::SaveLayout()
{
    try {
        if (m_keepsLayout && m_grid->DataSet()) {
            if (SchemeName.isEmpty())
                saveGridLayout(*m_grid, m_store, m_userName, FormName(), LayoutName());
            else
                saveGridColumnScheme(*m_grid, m_store, m_userName, SchemeName, FormName(),
                                     FormName() + m_grid->objectName());
        }
        saveGridRowHeight(*m_grid, m_store, m_userName, FormName(), LayoutKey.isEmpty() ? m_grid->objectName() : LayoutKey);
    } catch (const std::exception& e) {
        qWarning().noquote() << "表格布局保存失败：" << QString::fromUtf8(e.what());
    }
}

bool TGridEx::NeedsVerticalScrollBar() const
{
    TDataSet* ds = m_grid->DataSet();
    if (!ds || !ds->Active()) return false;
    const int step = m_grid->RowHeight() > 0 ? m_grid->RowHeight() : 18;
    const int title = m_grid->titleHeader()->isHidden() ? 0 : m_grid->titleHeader()->sizeHint().height();
    // With rows of 20 pixels, 10 records, one footer row and a title of 24, the limit is 20 * 12 +
    // 24 = 264: a height of 263 needs the bar, 264 does not.
    return m_grid->height() < step * (ds->RecordCount() + m_grid->FooterRowCount() + 1) + title;
}

void TGridEx::ApplyScrollBarRule()
{
    const Qt::ScrollBarPolicy wanted = NeedsVerticalScrollBar() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (m_grid->verticalScrollBarPolicy() != wanted) m_grid->setVerticalScrollBarPolicy(wanted);
}

bool TGridEx::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid) {
        if (event->type() == QEvent::FocusIn) MarkCurrentGrid();
        else if (event->type() == QEvent::Resize) ApplyScrollBarRule();
    } else if (watched == m_form) {
        if (event->type() == QEvent::Show) {
            // Once the form is visible the layout applies.
            m_shown = true;
            LoadLayout();
        } else if (event->type() == QEvent::Close) {
            // The filter sees Close before the form does, so the layout is saved even if the form
            // then refuses to close.
            SaveLayout();
        }
    }
    return false;
}

} // namespace orvia
