/*
 * Drives adding and deleting rows of a line grid, and the keys and focus that start or hold a row.
 * Refresh derives both enabled states from the dataset and the two callbacks; it runs on
 * construction, on data changes, when the menu opens and again before each action. The object is a
 * child of the grid and goes with it, while the two actions are held by reference and must live as
 * long.
 */
#include "modules/sales/common/TLineGridActions.h"

#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

namespace orvia::modules::sales {

namespace {

bool editing(const TDataSet& ds) { return ds.State() == dsEdit || ds.State() == dsInsert; }

} // namespace

TLineGridActions::TLineGridActions(TDBGrid& grid, TAction& append, TAction& remove, std::function<bool()> entering,
                                   std::function<bool()> locked)
    : QObject(&grid), m_grid(grid), m_append(append), m_remove(remove), m_entering(std::move(entering)), m_locked(std::move(locked)),
      m_menu(new QMenu(&grid))
{
    m_menu->setObjectName(grid.objectName() + QStringLiteral("Menu"));
    m_menu->addAction(&m_append);
    m_menu->addAction(&m_remove);
    connect(m_menu, &QMenu::aboutToShow, this, [this] { Refresh(); });
    m_append.OnExecute = [this](TAction*) { appendRow(); };
    m_remove.OnExecute = [this](TAction*) { deleteRow(); };
    grid.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_menu->popup(m_grid.viewport()->mapToGlobal(at)); });
    grid.installEventFilter(this);
    // Hooks the dataset the grid has at this moment, so the grid needs its data source before this
    // object is built.
    if (TDataSet* ds = dataSet()) m_changes = ds->OnDataChange.connect([this](TDataSet&, const DataChange&) { Refresh(); });
    Refresh();
}

void TLineGridActions::KeepRowsWithout(const QString& field)
{
    m_keyField = field;
    // The viewport is watched as well, since eventFilter takes the down key from either of the
    // two.
    m_grid.viewport()->installEventFilter(this);
}

TDataSet* TLineGridActions::dataSet() const { return m_grid.DataSet(); }

void TLineGridActions::Refresh()
{
    TDataSet* ds = dataSet();
    const bool open = ds && ds->Active() && m_entering();
    m_append.setEnabled(open);
    m_remove.setEnabled(open && !ds->IsEmpty() && !(m_locked && m_locked()));
}

void TLineGridActions::appendRow()
{
    // The order may have changed since the last refresh, so the state is worked out anew before it
    // is relied on.
    Refresh();
    TDataSet* ds = dataSet();
    if (!m_append.isEnabled() || !ds) return;
    // The row being typed is posted first; if that throws, no new row is appended.
    if (editing(*ds)) ds->Post();
    ds->Append();
    m_grid.syncToCursor();
    m_grid.setFocus();
}

void TLineGridActions::deleteRow()
{
    Refresh();
    TDataSet* ds = dataSet();
    if (!m_remove.isEnabled() || !ds) return;
    // A row still being inserted is not in the dataset yet, so it is cancelled and not deleted.
    if (ds->State() == dsInsert) ds->Cancel();
    else ds->Delete();
    Refresh();
}

bool TLineGridActions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && !m_keyField.isEmpty() && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Down &&
        (watched == &m_grid || watched == m_grid.viewport()) && m_entering()) {
        // What the cell's editor holds counts before the row is judged.
        m_grid.commitOpenEditor();
        TDataSet* ds = dataSet();
        const TField* key = ds && ds->Active() && (editing(*ds) || !ds->IsEmpty()) ? ds->FindField(m_keyField) : nullptr;
        // Returning true swallows the key, so the grid does not leave the row.
        if (key && key->AsString().trimmed().isEmpty()) return true;
    }
    if (watched == &m_grid && event->type() == QEvent::FocusIn) {
        // The first entry into an empty page starts its first row.
        TDataSet* ds = dataSet();
        // A first row already being inserted must not be followed by another when the focus comes
        // back to the grid.
        if (ds && ds->Active() && ds->IsEmpty() && !editing(*ds) && m_entering()) ds->Append();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace orvia::modules::sales
