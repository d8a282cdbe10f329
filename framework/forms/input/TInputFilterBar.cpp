#include "framework/forms/input/TInputFilterBar.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "framework/forms/query/TFilterBuilder.h"
#include "platform/db/DataSet.h"
#include "platform/ui/grid/DBGrid.h"

#include <QScopeGuard>

namespace orvia {

TInputFilterBar::TInputFilterBar(TvqBaseInputForm& form, QWidget* panel, TDBGrid* grid) : m_form(form), m_panel(panel)
{
    TvqDM* dm = form.DataModule();
    m_builder = new TFilterBuilder(QString::number(dm ? dm->LoginInfo.LoginID : 0), dm ? &dm->DBConn : nullptr, grid,
                                   QString::fromLatin1(form.metaObject()->className()), &form);
    m_builder->PreFilter = [this](TDataSet& ds, bool& accept) { m_form.FilterRecord(ds, accept); };
    m_builder->OnFiltered = [this] { m_form.FilterChanged(); };
    form.InitFilterBuilder(*m_builder);
    // No fixed column count: the bar starts collapsed until fields are chosen.
    m_builder->BuildOnPanel(panel, 0);
    form.LoadContainerUI(panel);
    m_afterPost = form.datasetResult.AfterPost.connect([this](TDataSet& list) { rowsChanged(list); });
}

// The bar goes with the form's lists still alive.
TInputFilterBar::~TInputFilterBar() { delete m_builder.data(); }

TFilterBuilder* TInputFilterBar::Builder() const { return m_builder.data(); }

void TInputFilterBar::ChooseFields()
{
    if (!m_builder || !m_panel) return;
    // The controls of the panel are rebuilt: their look is forgotten before they go.
    m_form.ForgetContainerUI(m_panel);
    m_builder->ShowFilterSetDialog();
    m_form.LoadContainerUI(m_panel);
}

void TInputFilterBar::rowsChanged(TDataSet& list)
{
    if (!m_builder) return;
    list.DisableControls();
    const auto enable = qScopeGuard([&list] { list.EnableControls(); });
    const TBookmark mark = list.GetBookmark();
    m_builder->RefreshFilter();
    // A row the filter hides now cannot be returned to: the list stays where it is.
    if (list.BookmarkValid(mark)) list.GotoBookmark(mark);
}

} // namespace orvia
