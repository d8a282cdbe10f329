/*
 * Shows one dataset in a read-only grid and carries the user's layout and sort order across
 * closing and reopening. SetDataSet binds the source and hooks the dataset's AfterOpen and
 * BeforeClose; the first loads the layout and applies the kept order, the second saves the layout
 * through the owning form. Without an owning form the layout steps of these two handlers are
 * skipped, while the sort order still applies.
 */
#include "framework/forms/TRevyDataFrame.h"

#include "framework/forms/FrameGridLayout.h"
#include "framework/forms/TvqRootForm.h"
#include "platform/ui/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QVBoxLayout>

namespace orvia {

TRevyDataFrame::TRevyDataFrame(QWidget* parent) : QFrame(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_source = new TDataSource(this);
    m_grid = new TDBGrid(this);
    m_grid->setObjectName(QStringLiteral("RevyGridResult"));
    m_grid->SetDataSource(m_source);
    m_grid->SetReadOnly(true);
    m_grid->SetRowSelect(true);
    layout->addWidget(m_grid);
    // The order a title click gives is kept for the next opening.
    m_grid->OnTitleClick = [this](TColumn&) {
        if (TDataSet* ds = m_source->DataSet()) m_sort = ds->Sort();
    };
}

TRevyDataFrame::~TRevyDataFrame() = default;

TvqRootForm* TRevyDataFrame::ownerForm() const { return OwnerFormOf(*this); }

void TRevyDataFrame::SetDataSet(TDataSet* dataSet)
{
    m_source->setDataSet(dataSet);
    if (!dataSet) return;
    // The fit comes first, so a stored layout loaded after it has the last word.
    TGridColumnAutoFit(m_grid).AutoFit();
    LoadFrameGridLayout(*this, m_grid);
    m_afterOpen = dataSet->AfterOpen.connect([this](TDataSet& ds) { DataSetAfterOpen(ds); });
    m_beforeClose = dataSet->BeforeClose.connect([this](TDataSet& ds) { DataSetBeforeClose(ds); });
}

void TRevyDataFrame::DataSetAfterOpen(TDataSet& dataSet)
{
    if (TvqRootForm* form = ownerForm()) {
        try {
            // A layout that cannot be read must not stop the data from opening, so the error ends
            // here and the sort below still runs.
            form->LoadGridIndividuation(m_grid);
        } catch (const std::exception&) {
        }
    }
    if (!m_sort.isEmpty()) dataSet.SetSort(m_sort);
}

void TRevyDataFrame::DataSetBeforeClose(TDataSet&)
{
    if (TvqRootForm* form = ownerForm()) {
        try {
            // Saved before the close, while the columns still stand as the user left them; a
            // failed save does not hold up the close.
            form->SaveGridIndividuation(m_grid);
        } catch (const std::exception&) {
        }
    }
}

void TRevyDataFrame::HideFields(std::initializer_list<const char*> fieldNames)
{
    TDataSet* dataSet = m_grid->DataSet();
    for (const char* name : fieldNames) {
        const QString field = QString::fromLatin1(name);
        // The field and its column are hidden separately, and either may be missing: a name found
        // in neither place is passed over.
        if (dataSet)
            if (TField* f = dataSet->FindField(field)) f->SetVisible(false);
        if (TColumn* c = m_grid->Columns().FindColumnByField(field)) c->SetVisible(false);
    }
}

} // namespace orvia
