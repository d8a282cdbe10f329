/*
 * Shows the past uses of one use number in a read-only grid. The caller sets the data module and
 * DetailUsedNoNo, then shows the dialog; the show runs ReadHistory, which reopens the query and
 * rebuilds the grid's columns from its fields.
 */
#include "modules/facilities/uses/TUsedNoInfoForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::facilities {

TUsedNoInfoForm::TUsedNoInfoForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TUsedNoInfoForm"));
    setWindowTitle(QStringLiteral("详细信息"));
    LabelCaption()->setText(windowTitle());
    auto* column = new QVBoxLayout(ClientArea());
    column->addWidget(new QLabel(QStringLiteral("使用历史："), ClientArea()));
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("GridUsedHistory"));
    m_source = new TDataSource(this);
    m_source->setDataSet(&History);
    m_source->AutoEdit = false;
    m_grid->SetDataSource(m_source);
    m_grid->SetReadOnly(true);
    column->addWidget(m_grid, 1);
    // There is nothing to cancel here, so the cancel button serves as the OK button.
    btnCancel()->setText(QStringLiteral("确定"));
    resize(664, 418);
}

// History is a member and goes before the grid, which the base class deletes as a child widget;
// the grid must let go of it first.
TUsedNoInfoForm::~TUsedNoInfoForm() { m_grid->SetDataSource(nullptr); }

void TUsedNoInfoForm::FormShow()
{
    TvqDialog::FormShow();
    ReadHistory();
}

void TUsedNoInfoForm::ReadHistory()
{
    // Without a data module there is no connection to read through.
    if (!DataModule()) return;
    History.Close();
    History.SetConnection(&DataModule()->DBConn);
    History.SetCommandText(QStringLiteral("SELECT * FROM VDG006 WHERE UsedNoNo = :No ORDER BY BlNo"));
    History.Parameters().ParamByName(QStringLiteral("No")).SetValue(Variant(DetailUsedNoNo.trimmed()));
    History.Open();
    SetDisplayLabels(History, QStringLiteral("VDG006"));
    // Hides everything, then shows the five columns wanted; a name the view lacks is passed over.
    // Visibility and date format must be set before the columns are rebuilt from the fields.
    for (int i = 0; i < History.FieldCount(); ++i) History.Fields(i).SetVisible(false);
    for (const char* shown : {"GH", "EmpNm", "StartDtTime", "EndDtTime", "Memo"})
        if (TField* f = History.FindField(QString::fromLatin1(shown))) f->SetVisible(true);
    for (const char* day : {"StartDtTime", "EndDtTime"})
        if (TField* f = History.FindField(QString::fromLatin1(day))) f->SetDisplayFormat(QStringLiteral("yyyy-mm-dd"));
    m_grid->Columns().RebuildFromFields(History);
}

} // namespace orvia::modules::facilities
