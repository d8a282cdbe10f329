/*
 * Shows a caller's data set in a read-only grid and opens a bill when its number is
 * double-clicked. SetDataSet binds the data through m_source, applies VisibleFields and listens
 * for cursor moves, so VisibleFields has to be filled before that call. Each move runs
 * showCurrent, which refreshes the kind above the grid. A double click goes through
 * CellDoubleClicked to OpenBillOf, which a caller may replace.
 */
#include "framework/forms/TVQBlNoListViewDialog.h"

#include "framework/forms/BillOpening.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "platform/ui/grid/GridEhLink.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

TVQBlNoListViewDialog::TVQBlNoListViewDialog(QWidget* parent) : TvqDialog(parent)
{
    setWindowTitle(QStringLiteral("单据列表模版"));
    btnCancel()->setText(QStringLiteral("关闭"));
    auto* layout = new QVBoxLayout(ClientArea());
    auto* top = new QWidget(ClientArea());
    top->setObjectName(QStringLiteral("Panel1"));
    auto* row = new QHBoxLayout(top);
    auto* kindLabel = new QLabel(QStringLiteral("单据种类："), top);
    kindLabel->setObjectName(QStringLiteral("BlKindNoLabel"));
    m_kindName = new QLineEdit(top);
    m_kindName->setObjectName(QStringLiteral("EditBlKindNm"));
    m_kindName->setReadOnly(true);
    auto* noLabel = new QLabel(QStringLiteral("单 据 号"), top);
    noLabel->setObjectName(QStringLiteral("BlNoLabel"));
    m_number = new QLineEdit(top);
    m_number->setObjectName(QStringLiteral("EditBlNo"));
    m_number->setReadOnly(true);
    for (QWidget* w : {static_cast<QWidget*>(kindLabel), static_cast<QWidget*>(m_kindName), static_cast<QWidget*>(noLabel),
                       static_cast<QWidget*>(m_number)})
        row->addWidget(w);
    layout->addWidget(top);
    m_source = new TDataSource(this);
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("BlNoGrid"));
    m_grid->SetDataSource(m_source);
    m_grid->SetReadOnly(true);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    layout->addWidget(m_grid);
    // Set here so that a caller can replace it at any time after construction.
    OpenBillOf = [](const QString& kind, const QString& no) { OpenBill(kind, no, QStringLiteral("BlNo")); };
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        // The column under the mouse decides.
        const TColumn* c = index.isValid() ? m_grid->gridModel()->column(index.column()) : nullptr;
        CellDoubleClicked(c ? c->FieldName() : QString());
    });
    m_popup = new QMenu(m_grid);
    m_popup->setObjectName(QStringLiteral("PopupMenu"));
    m_copy = m_popup->addAction(QStringLiteral("复制"), m_grid, [this] { m_grid->CopySelection(); });
    m_copy->setObjectName(QStringLiteral("EditCopy"));
    m_copy->setShortcut(QKeySequence::Copy);
    m_selectAll = m_popup->addAction(QStringLiteral("全选"), m_grid, [this] { m_grid->selectAll(); });
    m_selectAll->setObjectName(QStringLiteral("EditSelectAll"));
    m_selectAll->setShortcut(QKeySequence::SelectAll);
    for (QAction* a : {m_copy, m_selectAll}) {
        // With WidgetShortcut the keys act only while the grid itself has the focus, so Ctrl+C in
        // the edit fields keeps its own meaning. It also needs the action added to the grid, since
        // being in the popup menu alone would not bind the keys to it.
        a->setShortcutContext(Qt::WidgetShortcut);
        m_grid->addAction(a);
    }
    // For a scroll area the signal gives the point in viewport coordinates, hence the mapping
    // through viewport() and not through the grid.
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { m_popup->popup(m_grid->viewport()->mapToGlobal(at)); });
}

// The links give the grid back its cell hook: they go while the grid is whole.
TVQBlNoListViewDialog::~TVQBlNoListViewDialog() { delete m_links; }

void TVQBlNoListViewDialog::FormShow()
{
    TvqDialog::FormShow();
    // The window can be shown more than once; the links made the first time are kept.
    if (m_links) return;
    m_links = new TGridEhLink(m_grid);
    m_links->SetLinkFields(QStringLiteral(",BlNo,"));
    m_links->Mode = 2;
}

void TVQBlNoListViewDialog::SetDataSet(TDataSet* dataSet)
{
    m_source->setDataSet(dataSet);
    if (!dataSet) return;
    SetVisibleFields(*dataSet);
    // Setting the data set up does not count on a scroll event, so showCurrent is also called once
    // directly for the row that is current now.
    m_scroll = dataSet->AfterScroll.connect([this](TDataSet&) { showCurrent(); });
    showCurrent();
    // Comes after SetVisibleFields so that the widths are fitted to the final set of columns.
    TGridColumnAutoFit(m_grid).AutoFit();
}

void TVQBlNoListViewDialog::SetVisibleFields(TDataSet& dataSet)
{
    if (VisibleFields.trimmed().isEmpty()) return;
    QStringList shown;
    // Names are trimmed and compared in upper case: "BlNo, BlDate" becomes BLNO and BLDATE, and a
    // field named blno is shown.
    for (const QString& n : VisibleFields.split(u',', Qt::SkipEmptyParts)) shown << n.trimmed().toUpper();
    // Every field is set one way or the other, so a listed field that was hidden before becomes
    // visible.
    for (int i = 0; i < dataSet.FieldCount(); ++i)
        dataSet.Fields(i).SetVisible(shown.contains(dataSet.Fields(i).FieldName().toUpper()));
}

void TVQBlNoListViewDialog::showCurrent()
{
    TDataSet* ds = m_source->DataSet();
    // No data set, a closed one, an empty one or one without BlKindName all clear the text instead
    // of leaving the kind of an earlier row.
    const bool row = ds && ds->Active() && !ds->IsEmpty();
    const TField* kind = row ? ds->FindField(QStringLiteral("BlKindName")) : nullptr;
    m_kindName->setText(kind ? kind->AsString() : QString());
}

void TVQBlNoListViewDialog::CellDoubleClicked(const QString& fieldName)
{
    TDataSet* ds = m_source->DataSet();
    // A double click outside the cells arrives with an empty field name and ends here too.
    if (!ds || !ds->Active() || ds->IsEmpty() || fieldName.compare(u"BlNo", Qt::CaseInsensitive) != 0) return;
    const TField* no = ds->FindField(QStringLiteral("BlNo"));
    const TField* kind = ds->FindField(QStringLiteral("BlKindNo"));
    // The number is required, but the kind is not: without a BlKindNo field the bill is opened
    // with an empty kind.
    if (!no || no->AsString().isEmpty()) return;
    if (OpenBillOf) OpenBillOf(kind ? kind->AsString() : QString(), no->AsString());
}

} // namespace orvia
