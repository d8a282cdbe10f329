/*
 * Opens the serial number window through the method registry and shows a bill's serial numbers on
 * a read-only tab. The window is looked up by name at run time, so a caller can ask
 * HasSerialWindow first and go on without it. The page builds its controls once; Show then reruns
 * the query into Rows, which the grid reads through the data source.
 */
#include "modules/stock-receipts/common/TBillSerialPage.h"

#include "framework/data/ado/TADOConnection.h"
#include "framework/registry/TVQMethodRegist.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia::modules::stock_receipts {

bool HasSerialWindow()
{
    return TVQMethodRegist::GetMethod<SerialWindowSignature>(QString::fromLatin1(SerialWindowRoutine)) != nullptr;
}

bool OpenSerialWindow(QWidget* owner, const QString& kind, const QString& billNo, const QString& detailSql, const QString& company,
                      const QString& depot, bool viewOnly)
{
    const auto* open = TVQMethodRegist::GetMethod<SerialWindowSignature>(QString::fromLatin1(SerialWindowRoutine));
    if (!open) return false;
    (*open)(owner, kind, billNo, detailSql, company, depot, viewOnly);
    return true;
}

// The widgets belong to the tab pages through their parents, but Rows is a member, so this object
// has to live as long as the grid shows it.
TBillSerialPage::TBillSerialPage(QTabWidget& pages, const QString& view) : m_view(view)
{
    m_page = new QWidget(&pages);
    m_page->setObjectName(QStringLiteral("TabSheetListNo"));
    m_box = new QVBoxLayout(m_page);
    m_box->setContentsMargins(0, 0, 0, 0);
    m_source = new TDataSource(m_page);
    m_source->setDataSet(&Rows);
    m_grid = new TDBGrid(m_page);
    m_grid->setObjectName(QStringLiteral("gridListNo"));
    m_grid->SetDataSource(m_source);
    m_grid->SetReadOnly(true);
    m_box->addWidget(m_grid, 1);
    pages.addTab(m_page, QStringLiteral("序列号"));
}

int TBillSerialPage::Show(TADOConnection& connection, const QString& kind, const QString& billNo, int rowMark)
{
    Rows.Close();
    Rows.SetConnection(&connection);
    // A view name cannot be a bound parameter, so it goes into the text. A negative rowMark drops
    // the line condition and lists the whole bill; 0 is a real mark and still filters.
    Rows.SetCommandText(QStringLiteral("SELECT * FROM %1 WHERE BlKindNo = :Kind AND BlNo = :No%2 ORDER BY RowMark, ListNo")
                            .arg(m_view, rowMark >= 0 ? QStringLiteral(" AND RowMark = :Mark") : QString()));
    Rows.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(kind);
    Rows.Parameters().ParamByName(QStringLiteral("No")).SetValue(billNo);
    if (rowMark >= 0) Rows.Parameters().ParamByName(QStringLiteral("Mark")).SetValue(rowMark);
    Rows.Open();
    // Captions and visibility are set after Open, when the result's fields exist; a column the
    // view lacks is skipped.
    for (const auto& [name, caption] : {std::pair{"RowNo", "行号"}, {"PrdNm", "商品"}, {"ListNo", "序列号"}})
        if (TField* f = Rows.FindField(QString::fromLatin1(name))) f->SetDisplayLabel(QString::fromUtf8(caption));
    for (const char* hidden : {"ID", "BlKindNo", "BlNo", "RowMark", "PrdWithinNo", "OriginBlKindNo", "OriginBlNo", "OutInMark"})
        if (TField* f = Rows.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    return Rows.RecordCount();
}

} // namespace orvia::modules::stock_receipts
