/*
 * Shows the result of a stored procedure in a read-only grid. The constructor only wires the
 * dataset, the grid and the click handler; the query runs in FormShow with the values the caller
 * has put into the public members. A click on a bill number goes through OpenCurrentBill, which
 * works on the dataset's current row.
 */
#include "modules/inventory-reports/statistics/TViewDepotNoDayForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/BillOpening.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

#include <QVBoxLayout>

namespace orvia::modules::inventory_reports {

TViewDepotNoDayForm::TViewDepotNoDayForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TViewDepotNoDayForm"));
    setWindowTitle(QStringLiteral("显示库龄明细"));
    resize(550, 350);
    auto* box = new QVBoxLayout(this);
    auto* source = new TDataSource(this);
    source->setDataSet(&ResultProc);
    Grid = new TDBGrid(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->SetDataSource(source);
    Grid->SetReadOnly(true);
    box->addWidget(Grid);
    const auto isBillNumber = [this](const TColumn* column) {
        return column && column->FieldName().compare(u"BlNo", Qt::CaseInsensitive) == 0;
    };
    // Only cells with a number look like links; a blank one keeps its normal look.
    Grid->OnGetCellParams = [isBillNumber](TCellParams& cell) {
        if (!isBillNumber(cell.column) || cell.text.trimmed().isEmpty()) return;
        cell.textColor = Qt::blue;
        cell.font.setUnderline(true);
    };
    // The clicked cell's text is not looked at. OpenCurrentBill reads the current row and ignores
    // it if the number or kind is blank.
    Grid->OnCellClick = [this, isBillNumber](TColumn& column) {
        if (isBillNumber(&column)) OpenCurrentBill();
    };
}

void TViewDepotNoDayForm::FormShow()
{
    TvqRootForm::FormShow();
    TvqDM* dm = DataModule();
    if (!dm) return;
    // A window shown again starts from a closed dataset and takes the members' present values.
    ResultProc.Close();
    ResultProc.SetConnection(&dm->DBConn);
    ResultProc.SetProcedureName(QStringLiteral("RFinanceStock_3;1"));
    // The parameters are looked up by name below, so the connection and the procedure name have to
    // be set before this refresh.
    ResultProc.Parameters().Refresh();
    const std::pair<const char*, Variant> values[] = {{"@ComNo", Variant(ComNo)},           {"@DepotNo", Variant(DepotNo)},
                                                      {"@PrdWithinNo", Variant(PrdWithinNo)}, {"@UpperDate", Variant(UpperDate)},
                                                      {"@SepDepotStNum", Variant(SepDepotStNum)}};
    for (const auto& [name, value] : values) ResultProc.Parameters().ParamByName(QString::fromLatin1(name)).SetValue(value);
    ResultProc.Open();
    SetDisplayLabels(ResultProc, QStringLiteral("VBC001"));
    // Hidden but still needed: OpenCurrentBill reads the bill kind from it.
    ResultProc.FieldByName(QStringLiteral("BlKindNo")).SetVisible(false);
    const std::pair<const char*, const char16_t*> labels[] = {{"InDepotDate", u"在库天数"}, {"InDepotNum", u"数量"}, {"AverageDate", u"库龄积数"}};
    // Done after SetDisplayLabels, so these three captions are the ones that stay.
    for (const auto& [field, label] : labels) ResultProc.FieldByName(QString::fromLatin1(field)).SetDisplayLabel(QString::fromUtf16(label));
    Grid->SetFrozenCols(1);
    Grid->resizeColumnsToContents();
}

void TViewDepotNoDayForm::OpenCurrentBill()
{
    if (!ResultProc.Active() || ResultProc.IsEmpty()) return;
    const QString no = ResultProc.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
    const QString kind = ResultProc.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed();
    if (no.isEmpty() || kind.isEmpty()) return;
    if (OnOpenBill) return OnOpenBill(kind, no);
    OpenBill(kind, no, QStringLiteral("BlNo"));
}

} // namespace orvia::modules::inventory_reports
