/*
 * Shows a report's structure as a grid and turns the cells marked in it into formula references.
 * Execute() fills the report list first, then ShowReport() selects the report there and builds the
 * Structure dataset and the grid columns from it; choosing another report in the list runs
 * ShowReport() again. GetResult() maps the grid's selection back to Structure's records and field
 * names, so it depends on the grid and the dataset still showing the same report. OK and a double
 * click only close the dialog; the caller asks for the result afterwards.
 */
#include "modules/reports/budget/pickers/TTAF220_ReportItemSelFrm.h"

#include "modules/reports/budget/pickers/TTAF221_1SelectExpFrm.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/formula/ReportLookups.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/DataSetGridModel.h"
#include "platform/ui/grid/GridColumns.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>

namespace orvia::modules::budget {

TTAF220_ReportItemSelFrm::TTAF220_ReportItemSelFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("TAF220_ReportItemSelFrm"));
    setWindowTitle(QStringLiteral("报表项选择窗"));
    resize(720, 460);
    auto* area = new QVBoxLayout(ClientArea());
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("报表:"), ClientArea()));
    QReportNo = new QComboBox(ClientArea());
    QReportNo->setObjectName(QStringLiteral("QReportNo"));
    // The list stays disabled until Execute() has filled it.
    QReportNo->setEnabled(false);
    top->addWidget(QReportNo, 1);
    area->addLayout(top);
    auto* source = new TDataSource(this);
    source->setDataSet(&Structure);
    gridStruct = new TDBGrid(ClientArea());
    gridStruct->setObjectName(QStringLiteral("gridStruct"));
    gridStruct->SetDataSource(source);
    gridStruct->SetReadOnly(true);
    gridStruct->SetRowSelect(false);
    area->addWidget(gridStruct, 1);
    connect(QReportNo, &QComboBox::activated, this, [this] { ShowReport(QReportNo->currentData().toString()); });
    connect(gridStruct, &QAbstractItemView::doubleClicked, this, [this] { setModalResult(mrOk); });
    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    btnCancel()->setText(QStringLiteral("取消"));
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

void TTAF220_ReportItemSelFrm::fillReports()
{
    // Clearing and refilling change the current index, and the blocker keeps those signals from
    // listeners.
    const QSignalBlocker quiet(QReportNo);
    QReportNo->clear();
    if (!DataModule()) return;
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ReportNo, ReportName FROM TAF220 ORDER BY ReportNo"));
    // The name is what the user sees and the trimmed number is the item's data, which ShowReport()
    // looks up and the activated handler passes on.
    for (rows->First(); !rows->Eof(); rows->Next()) QReportNo->addItem(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
}

int TTAF220_ReportItemSelFrm::Execute(const QString& reportNo)
{
    fillReports();
    QReportNo->setEnabled(true);
    ShowReport(reportNo);
    // When runModal is set it replaces the modal loop and its return value becomes the dialog's
    // result.
    if (runModal) return runModal(*this);
    return ShowModal();
}

void TTAF220_ReportItemSelFrm::ShowReport(const QString& reportNo)
{
    if (!DataModule()) return;
    // A report that isn't in the list leaves the combo as it was, but its structure is still built
    // below.
    if (const int at = QReportNo->findData(reportNo.trimmed()); at >= 0) {
        const QSignalBlocker quiet(QReportNo);
        QReportNo->setCurrentIndex(at);
    }
    formula::BuildStructureDataset(DataModule()->DBConn, Structure, reportNo.trimmed());
    // The columns are made anew from the fields for each report, so the hiding below has to be
    // repeated every time.
    gridStruct->Columns().RebuildFromFields(Structure);
    for (int i = 0; i < gridStruct->Columns().Count(); ++i) {
        TColumn& c = gridStruct->Columns()[i];
        const QString f = c.FieldName();
        // ReportProjNo is hidden, not removed: GetResult() still reads it from the record to name
        // the row.
        c.SetVisible(!(f == u"Level" || f == u"ReportProjNo" || f == u"ListSn" || f == u"NoPath"));
    }
    gridStruct->SetFrozenCols(2);
    gridStruct->resizeColumnsToContents();
}

QString TTAF220_ReportItemSelFrm::GetResult() const
{
    if (!Structure.Active() || !gridStruct->selectionModel()) return {};
    const auto rowOf = [this](int recordRow) {
        auto& data = const_cast<TClientDataSet&>(Structure);
        // Grid rows count from 0 and record numbers from 1, so grid row 4 is record 5. This moves
        // the dataset's cursor, which is why the method saves the position and puts it back.
        data.SetRecNo(recordRow + 1);
        return data.FieldByName(QStringLiteral("ReportProjNo")).AsString().trimmed();
    };
    const auto columnOf = [this](int modelColumn) -> QString {
        const TColumn* c = gridStruct->gridModel()->column(modelColumn);
        return c ? c->FieldName() : QString();
    };
    // The block the user marked, row by row, each row's cells left to right.
    std::map<int, std::map<int, bool>> block;
    // The selection comes in no fixed order; the nested maps sort it by row and then by column.
    for (const QModelIndex& i : gridStruct->selectionModel()->selectedIndexes()) block[i.row()][i.column()] = true;
    // These fields describe the row and are not report columns, so a marked cell in one of them
    // gives no reference.
    static const QStringList fixed{QStringLiteral("RowNo"), QStringLiteral("Level"), QStringLiteral("ReportProjNo"), QStringLiteral("ReportProjName"),
                                   QStringLiteral("ListSn"), QStringLiteral("NoPath")};
    QStringList refs;
    const int keep = Structure.RecNo();
    for (const auto& [row, columns] : block)
        for (const auto& [column, on] : columns) {
            const QString c = columnOf(column);
            if (c.isEmpty() || fixed.contains(c)) continue;
            refs << CellReferences({rowOf(row)}, {c});
        }
    // With no report cell in the selection, the current cell is used, under the same rule about
    // descriptive fields.
    if (refs.isEmpty()) {
        const QModelIndex current = gridStruct->currentIndex();
        if (current.isValid()) {
            const QString c = columnOf(current.column());
            if (!c.isEmpty() && !fixed.contains(c)) refs << CellReferences({rowOf(current.row())}, {c});
        }
    }
    if (keep > 0) const_cast<TClientDataSet&>(Structure).SetRecNo(keep);
    // A row with a blank item number yields an empty reference, which would otherwise leave a
    // stray comma in the result.
    refs.removeAll(QString());
    return refs.join(u',');
}

} // namespace orvia::modules::budget
