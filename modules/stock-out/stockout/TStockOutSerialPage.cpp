/*
 * Puts a page with a line chooser and a grid into the host form's page control and fills both for
 * one stock-out at a time. ShowBill refills the chooser from the bill's lines and reads the serial
 * numbers once; applyChoice then narrows the loaded rows with a filter, so choosing another line
 * costs no query. The number of the bill last shown is kept, which lets repeated calls for it
 * return early.
 */
#include "modules/stock-out/stockout/TStockOutSerialPage.h"

#include "framework/data/datamodules/ObjectAvailability.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/grid/DBGrid.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QTabWidget>

namespace orvia::modules::stock_out {

namespace {

// Must differ from the RowMark of a line, since applyChoice compares with it before it reads the
// choice as a row number.
const QString AllLines = QStringLiteral("-1");

} // namespace

TStockOutSerialPage::TStockOutSerialPage(TvqQueryInputForm& form, const QString& kind) : QObject(&form), m_form(form), m_kind(kind)
{
    Serials.SetName(QStringLiteral("ADOTBC025"));
    auto* source = new TDataSource(this);
    source->setDataSet(&Serials);
    m_grid = purchasing::AddGridPage(form.PageControl1(), source, QStringLiteral("TabListNo"), QStringLiteral("GridListNo"),
                                     QStringLiteral("序列号"), true);
    QWidget* page = m_page = m_grid->parentWidget();
    m_chooser = new QComboBox(page);
    m_chooser->setObjectName(QStringLiteral("PrdWithinNum"));
    if (auto* column = qobject_cast<QBoxLayout*>(page->layout())) column->insertWidget(0, m_chooser);
    connect(m_chooser, &QComboBox::currentIndexChanged, this, [this] { applyChoice(); });
    // The chooser serves this page only.
    QTabWidget* pages = form.PageControl1();
    connect(pages, &QTabWidget::currentChanged, this, [this, pages, page] { m_chooser->setEnabled(pages->currentWidget() == page); });
    // currentChanged tells only of later changes, so the starting state is set by hand.
    m_chooser->setEnabled(false);
}

void TStockOutSerialPage::ShowWhereInUse()
{
    QTabWidget* pages = m_form.PageControl1();
    if (const int at = pages->indexOf(m_page); at >= 0) pages->setTabVisible(at, IsObjectEnabled(QStringLiteral("3222")));
}

void TStockOutSerialPage::ShowBill(const QString& billNo, TDataSet& lines, bool again)
{
    // For an empty number nothing is opened, so the number alone shows that nothing changed. For a
    // real bill the set must be open too, which lets a read that failed be tried again.
    if (!again && billNo == m_billNo && (Serials.Active() || billNo.isEmpty())) return;
    m_billNo = billNo;
    {
        // Clearing and filling change the index and would run applyChoice on the former bill's
        // rows; it is called once at the end instead.
        const QSignalBlocker quiet(m_chooser);
        m_chooser->clear();
        m_chooser->addItem(QStringLiteral("<全  部>"), AllLines);
        if (lines.Active()) {
            TDataSet rows;
            // The walk moves the clone's cursor and leaves the current line of the caller's set
            // alone.
            rows.Clone(lines);
            for (rows.First(); !rows.Eof(); rows.Next()) {
                const TField* count = rows.FindField(QStringLiteral("ListNum"));
                if (!count || count->IsNull() || count->AsInteger() <= 0) continue;
                m_chooser->addItem(rows.FieldByName(QStringLiteral("PrdNm")).AsString(), rows.FieldByName(QStringLiteral("RowMark")).AsString());
            }
        }
        m_chooser->setCurrentIndex(0);
    }
    Serials.Close();
    if (!m_form.DataModule() || billNo.isEmpty()) return;
    Serials.SetConnection(&m_form.DataModule()->DBConn);
    Serials.SetCommandText(QStringLiteral("SELECT ID, BlKindNo, BlNo, RowMark, PrdWithinNo, PrdNm, ListNo FROM VBC025 WHERE BlKindNo = :Kind AND "
                                          "BlNo = :No AND OutInMark = -1 AND COALESCE(ListNo, '') <> '' ORDER BY RowMark, ListNo"));
    Serials.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(m_kind);
    Serials.Parameters().ParamByName(QStringLiteral("No")).SetValue(billNo);
    Serials.Open();
    for (const auto& [name, label] : {std::pair{"PrdNm", "商品名称"}, std::pair{"ListNo", "序列号"}})
        if (TField* f = Serials.FindField(QString::fromLatin1(name))) f->SetDisplayLabel(QString::fromUtf8(label));
    for (const char* hidden : {"ID", "BlKindNo", "BlNo", "RowMark", "PrdWithinNo"})
        if (TField* f = Serials.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    applyChoice();
}

void TStockOutSerialPage::applyChoice()
{
    if (!Serials.Active()) return;
    const QString mark = m_chooser->currentData().toString();
    bool number = false;
    const int row = mark.toInt(&number);
    // Choosing the line with RowMark 3 gives "RowMark = 3"; AllLines, or data that is no number,
    // gives an empty filter that is also switched off.
    Serials.SetFilter(mark == AllLines || !number ? QString() : QStringLiteral("RowMark = %1").arg(row));
    Serials.SetFiltered(mark != AllLines && number);
}

} // namespace orvia::modules::stock_out
