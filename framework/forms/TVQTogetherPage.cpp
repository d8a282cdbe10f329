/*
 * Shows one dataset in a read-only grid and lets the user tick its rows. SetSelection tries to
 * build the tick selection at once and afterOpen tries again while there is none, so the field
 * names may be given before or after the dataset. The checking switch is kept in the page and
 * copied into a new selection.
 */
#include "framework/forms/TVQTogetherPage.h"

#include "framework/forms/FrameGridLayout.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridEx.h"
#include "platform/ui/grid/GridSelect.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia {

TVQTogetherPage::TVQTogetherPage(QWidget* parent) : QFrame(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* totals = new QWidget(this);
    totals->setObjectName(QStringLiteral("Panel1"));
    auto* line = new QHBoxLayout(totals);
    line->setContentsMargins(4, 0, 4, 0);
    line->addStretch(1);
    for (int i = 0; i < 4; ++i) {
        m_labels[i] = new QLabel(totals);
        m_labels[i]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        line->addWidget(m_labels[i]);
    }
    layout->addWidget(totals);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControlTable1"));
    m_sheet = new QWidget(m_pages);
    m_sheet->setObjectName(QStringLiteral("TabSheetTable1"));
    auto* sheet = new QVBoxLayout(m_sheet);
    sheet->setContentsMargins(0, 0, 0, 0);
    m_source = new TDataSource(this);
    m_grid = new TDBGrid(m_sheet);
    m_grid->setObjectName(QStringLiteral("grid"));
    m_grid->SetDataSource(m_source);
    m_grid->SetReadOnly(true);
    sheet->addWidget(m_grid);
    m_pages->addTab(m_sheet, QStringLiteral("表"));
    layout->addWidget(m_pages, 1);
    // The check column's title ticks every row, the next click none; other titles sort as the grid does.
    m_grid->OnTitleClick = [this](TColumn& column) {
        // Other columns, a page without a selection and switched-off checking return here and
        // leave m_allNext as it is.
        if (!m_select || !m_checking || column.FieldName().compare(m_checkField, Qt::CaseInsensitive) != 0) return;
        if (m_allNext) m_select->SelectAll();
        else m_select->UnselectAll();
        m_allNext = !m_allNext;
    };
}

// Defined here and not in the header, where TGridSelect is only declared and unique_ptr could not
// delete it.
TVQTogetherPage::~TVQTogetherPage() = default;

void TVQTogetherPage::SetDataSet(TDataSet* dataSet)
{
    // The selection and the hook belong to the former dataset.
    m_select.reset();
    m_afterOpen = {};
    m_source->setDataSet(dataSet);
    if (!dataSet) return;
    m_afterOpen = dataSet->AfterOpen.connect([this](TDataSet& ds) { afterOpen(ds); });
    // A dataset that is open already sends no AfterOpen now, so its step is run by hand.
    if (dataSet->Active()) afterOpen(*dataSet);
}

void TVQTogetherPage::SetCountCaption(const QString& format)
{
    m_countCaption = format;
    // Runs the whole opening step, so the columns are fitted anew and the next title click ticks
    // again.
    if (TDataSet* ds = m_source->DataSet(); ds && ds->Active()) afterOpen(*ds);
}

void TVQTogetherPage::afterOpen(TDataSet& dataSet)
{
    if (!m_select) makeSelection();
    m_allNext = true;
    TGridColumnAutoFit(m_grid).AutoFit();
    // A format "Rows (%1)" with 12 records gives "Rows (12)".
    m_pages->setTabText(0, m_countCaption.isEmpty() ? QStringLiteral("表") : m_countCaption.arg(dataSet.RecordCount()));
}

void TVQTogetherPage::SetSelection(const QString& checkField, const QString& keyField, const QString& initField)
{
    m_checkField = checkField;
    m_keyField = keyField;
    m_initField = initField;
    // Dropped first, because makeSelection may return without making a new one and the old one
    // knows the former fields.
    m_select.reset();
    makeSelection();
}

void TVQTogetherPage::makeSelection()
{
    TDataSet* ds = m_source->DataSet();
    if (m_checkField.isEmpty() || m_keyField.isEmpty() || !ds || !ds->FindField(m_keyField) || !ds->FindField(m_checkField)) return;
    m_select = std::make_unique<TGridSelect>(m_grid, m_checkField, m_keyField, m_initField);
    // SetChecking may have been called before the selection existed.
    m_select->Checkable = m_checking;
    m_select->OnChange = [this](const QStringList&) { Q_EMIT SelectionChanged(m_grid); };
}

void TVQTogetherPage::SetChecking(bool on)
{
    m_checking = on;
    if (m_select) m_select->Checkable = on;
}

void TVQTogetherPage::ClearSelection()
{
    // Clicking in the check column is switched back on as well, undoing an earlier
    // SetChecking(false).
    if (m_select) m_select->RefreshChecks();
    SetChecking(true);
}

void TVQTogetherPage::CreateGridLayout() { LoadFrameGridLayout(*this, m_grid); }

void TVQTogetherPage::GetGridLayout()
{
    // A grid without a TGridEx has no layout to load, and the call does nothing.
    if (TGridEx* ex = FindGridEx(m_grid)) ex->LoadLayout();
}

void TVQTogetherPage::SaveGridLayout()
{
    if (TGridEx* ex = FindGridEx(m_grid)) ex->SaveLayout();
}

} // namespace orvia
