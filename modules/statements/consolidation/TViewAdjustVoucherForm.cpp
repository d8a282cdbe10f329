/*
 * Fetches the adjustment voucher rows of one statement item and shows them in a read-only grid.
 * The constructor ties the grid to the dataset through a data source once, so whatever
 * OpenVouchers later loads appears without further wiring. OpenVouchers reports whether rows were
 * found, which lets a caller decide about showing the window after the query has run.
 */
#include "modules/statements/consolidation/TViewAdjustVoucherForm.h"

#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::statements {

TViewAdjustVoucherForm::TViewAdjustVoucherForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("ViewAdjustVoucherForm"));
    setWindowTitle(QStringLiteral("查看调整凭证窗"));
    resize(760, 360);
    auto* layout = new QVBoxLayout(ClientArea());
    auto* source = new TDataSource(ClientArea());
    source->setDataSet(&AdjustVoucherDataSet);
    gridResult = new TDBGrid(ClientArea());
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetDataSource(source);
    gridResult->SetReadOnly(true);
    layout->addWidget(gridResult);
    QPushButton* close = AddButton(QStringLiteral("btnClose"), QStringLiteral("关闭"));
    connect(close, &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
}

bool TViewAdjustVoucherForm::OpenVouchers(const QString& itemNo, const QStringList& companies, TADOConnection& connection, const QDate& end,
                                          const QDate& begin)
{
    QString where = QStringLiteral(" WHERE 1=1");
    // Each clause added to the text has a parameter set further down under the same test. Change
    // the two together, or a parameter is left unset or looked up in vain.
    if (!itemNo.trimmed().isEmpty()) where += QStringLiteral(" AND R.ReportProjNo = :Item");
    QStringList marks;
    // Two companies give ":C0,:C1"; with none the clause is left out, because an empty IN list is
    // not valid SQL.
    for (int i = 0; i < companies.size(); ++i) marks << QStringLiteral(":C%1").arg(i);
    // A condition on V also drops rows whose voucher head is absent, since the outer join leaves
    // its columns null there.
    if (!marks.isEmpty()) where += QStringLiteral(" AND V.ComNo IN (%1)").arg(marks.join(u','));
    if (begin.isValid()) where += QStringLiteral(" AND V.AdjDt >= :Begin");
    // The bound is exclusive: an end of 31 March is passed as 1 April, so a row adjusted at 15:00
    // on the 31st still counts.
    if (end.isValid()) where += QStringLiteral(" AND V.AdjDt < :After");
    AdjustVoucherDataSet.Close();
    AdjustVoucherDataSet.SetConnection(&connection);
    AdjustVoucherDataSet.SetCommandText(QStringLiteral("SELECT V.ComNm, R.TemplateName, R.ReportProjName, R.JIESum, R.DAISum, V.AdjDt, R.Brief, V.RecDt, "
                                                       "V.RecManName, V.ComNo, V.AdjVoucherBN, R.ReportProjNo FROM VCC031 R "
                                                       "LEFT OUTER JOIN VCC030 V ON V.AdjVoucherBN = R.AdjVoucherBN") +
                                        where + QStringLiteral(" ORDER BY V.AdjDt, V.AdjVoucherBN, R.RowNo"));
    if (!itemNo.trimmed().isEmpty()) AdjustVoucherDataSet.Parameters().ParamByName(QStringLiteral("Item")).SetValue(itemNo.trimmed());
    for (int i = 0; i < companies.size(); ++i) AdjustVoucherDataSet.Parameters().ParamByName(QStringLiteral("C%1").arg(i)).SetValue(companies[i]);
    if (begin.isValid()) AdjustVoucherDataSet.Parameters().ParamByName(QStringLiteral("Begin")).SetValue(Variant(DateTime::fromQDate(begin)));
    // The end day is whole.
    if (end.isValid()) AdjustVoucherDataSet.Parameters().ParamByName(QStringLiteral("After")).SetValue(Variant(DateTime::fromQDate(end.addDays(1))));
    AdjustVoucherDataSet.Open();
    if (AdjustVoucherDataSet.IsEmpty()) return false;
    SetDisplayLabels(AdjustVoucherDataSet, QStringLiteral("VCC030"));
    SetDisplayLabels(AdjustVoucherDataSet, QStringLiteral("VCC031"));
    // These keys stay in the dataset for code that reads the current row; only their columns
    // disappear.
    for (const char* hidden : {"ComNo", "AdjVoucherBN", "ReportProjNo"})
        if (TField* f = AdjustVoucherDataSet.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    return true;
}

} // namespace orvia::modules::statements
