/*
 * Shows a list of bills in a read-only grid with a tick column and returns the ticked numbers. The
 * caller prepares the dataset's statement and connection, then calls OpenList, which reads the
 * rows, arranges the columns and makes a new TGridSelect. Confirm and TickedList both ask that
 * object, and before the first OpenList there is none. A click on a bill number goes through the
 * replaceable OpenBillOf.
 */
#include "framework/forms/input/TOutInDepotForm.h"

#include "framework/forms/BillOpening.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "platform/ui/grid/GridSelect.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace orvia {

TOutInDepotForm::TOutInDepotForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("OutInDepotForm"));
    auto* layout = new QVBoxLayout(ClientArea());
    m_source = new TDataSource(this);
    m_source->setDataSet(&datasetOutInDepot);
    m_grid = new TDBGrid(ClientArea());
    m_grid->setObjectName(QStringLiteral("gridResult"));
    m_grid->SetDataSource(m_source);
    m_grid->SetReadOnly(true);
    layout->addWidget(m_grid);
    QPushButton* ok = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    OpenBillOf = [](const QString& kind, const QString& no) { OpenBill(kind, no, QStringLiteral("BlNo")); };
    m_grid->OnCellClick = [this](TColumn& column) { CellClicked(column.FieldName()); };
}

// Defined here because the header only declares TGridSelect, and the unique_ptr needs the complete
// type to delete it.
TOutInDepotForm::~TOutInDepotForm() = default;

void TOutInDepotForm::OpenList()
{
    // The old choice is dropped before the list closes, so ticks from an earlier opening do not
    // carry over.
    m_choice.reset();
    datasetOutInDepot.Close();
    // The tick column is a calculated field, added while the dataset is closed. The test keeps a
    // second opening from creating it twice.
    if (!datasetOutInDepot.FindField(QStringLiteral("Mark")))
        datasetOutInDepot.CreateField(QStringLiteral("Mark"), ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
    datasetOutInDepot.Open();
    for (const auto& [field, label] : {std::pair{"BlKindName", "单据种类"}, std::pair{"BlNo", "单号"}})
        if (TField* f = datasetOutInDepot.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf8(label));
    for (const char* hidden : {"BlKindNo", "AffMark"})
        if (TField* f = datasetOutInDepot.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    // Labels and visibility are set on the fields before this point, because the columns are built
    // from them.
    m_grid->Columns().RebuildFromFields(datasetOutInDepot);
    // The tick column moves to the front; at position 0 there is nothing to do.
    if (TColumn* mark = m_grid->Columns().FindColumnByField(QStringLiteral("Mark")))
        if (const int at = m_grid->Columns().IndexOf(mark); at > 0) m_grid->Columns().Move(at, 0);
    m_choice = std::make_unique<TGridSelect>(m_grid, QStringLiteral("Mark"), QStringLiteral("BlNo"));
    m_choice->Checkable = true;
    TGridColumnAutoFit(m_grid).AutoFit();
}

QString TOutInDepotForm::TickedList() const
{
    return m_choice ? m_choice->GetSelectedText(QStringLiteral("'"), QStringLiteral("'")) : QString();
}

void TOutInDepotForm::Confirm()
{
    if (!m_choice || m_choice->SelectedCount() == 0) {
        MessageBox(this, QStringLiteral("请选择需要取消入库的单据！"), QStringLiteral("提示"), MB_OK);
        return;
    }
    setModalResult(mrOk);
}

void TOutInDepotForm::CellClicked(const QString& fieldName)
{
    TDataSet& ds = datasetOutInDepot;
    // Only the number column reacts, in any letter case. The kind is read from the current row
    // although its field is hidden.
    if (!ds.Active() || ds.IsEmpty() || fieldName.toUpper() != u"BLNO") return;
    WaitCursor wait;
    try {
        OpenBillOf(ds.FieldByName(QStringLiteral("BlKindNo")).AsString(), ds.FieldByName(QStringLiteral("BlNo")).AsString());
    } catch (const std::exception&) {
    }
}

} // namespace orvia
