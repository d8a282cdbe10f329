/*
 * Copies a summary dataset into memory and draws it as a ruled table for preview and print alike.
 * SetSummary has to run first, since drawing works from the copied rows and never goes back to the
 * dataset. Layout turns the number of rows into a page and a top for each line, and both PageCount
 * and DrawPreview take their places from it, so the count and the drawn pages agree. DrawPreview
 * works in the paper's units and leaves the conversion to device dots to the painter's scale.
 */
#include "modules/ledger/closing/TTCC004_3PForm.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace orvia::modules::ledger {

namespace {

// Hundredths of a millimetre.
constexpr int PaperWidth = 21000, PaperHeight = 29700;
// RowsTop is HeadTop plus one RowHeight (4300 + 700 = 5000), because the column heads fill a band
// one row high; change the three together.
constexpr int HeadTop = 4300, RowsTop = 5000, RowHeight = 700, BottomMargin = 1500;
constexpr int TextDown = 200, MakerDown = 300;
// A point is 2540 / 72 hundredths of a millimetre.
int pointsToUnits(int points) { return points * 2540 / 72; }

QString amountText(const Currency& c) { return QString::number(c.rounded(2).toDouble(), 'f', 2); }

} // namespace

TTCC004_3PForm::TTCC004_3PForm(QWidget* parent) : TVQPrintPreview(parent)
{
    setObjectName(QStringLiteral("TTCC004_3PForm"));
    setWindowTitle(QStringLiteral("月结转数据打印预览"));
    Printer().setPageSize(QPageSize(QPageSize::A4));
    Printer().setDocName(QStringLiteral("月结转数据打印"));
    PagePainter = [this](QPainter& painter, QPrinter& printer) { DrawPreview(painter, printer); };
    PrintHandler = [](TVQPrintPreview& preview) {
        preview.Printer().setDocName(QStringLiteral("月结转数据打印"));
        preview.PrintPages(preview.Printer(), 1, 1 << 30);
    };
}

void TTCC004_3PForm::SetSummary(TDataSet& summary)
{
    m_rows.clear();
    // An inactive summary leaves no rows, and the form then prints the heads and a total row of
    // zeros.
    if (!summary.Active()) return;
    summary.DisableControls();
    try {
        for (summary.First(); !summary.Eof(); summary.Next()) {
            Row row;
            row.type = summary.FieldByName(QStringLiteral("BankrollTypeName")).AsString().trimmed();
            int i = 0;
            // The order of these fields is the order of the amount columns, so it has to match the
            // heads in DrawPreview.
            for (const char* field : {"PrimalValue", "AddupDepreciSum", "DepreciSum", "CleanValue"})
                row.amounts[size_t(i++)] = summary.FieldByName(QString::fromLatin1(field)).AsCurrency();
            m_rows.push_back(std::move(row));
        }
    } catch (...) {
        summary.EnableControls();
        throw;
    }
    summary.EnableControls();
}

std::array<Currency, 4> TTCC004_3PForm::Totals() const
{
    std::array<Currency, 4> totals{};
    for (const Row& row : m_rows)
        for (size_t i = 0; i < totals.size(); ++i) totals[i] += row.amounts[i];
    return totals;
}

std::vector<TTCC004_3PForm::Place> TTCC004_3PForm::Layout() const
{
    std::vector<Place> out;
    Place at{0, RowsTop};
    // The rows and the total row each take a line; one that would cross the bottom margin starts a new page.
    for (size_t i = 0; i <= m_rows.size(); ++i) {
        // A page holds 33 lines: the 33rd starts at 5000 + 32 * 700 = 27400 and ends at 28100,
        // within 29700 - 1500 = 28200, while a 34th would end at 28800 and so moves to the next
        // page.
        if (at.top + RowHeight > PaperHeight - BottomMargin) at = {at.page + 1, RowsTop};
        out.push_back(at);
        at.top += RowHeight;
    }
    // The maker line stays on the total row's page without a check of its own; at the lowest it
    // starts at 28100 + 300 = 28400, inside the bottom margin.
    out.push_back({at.page, at.top + MakerDown});
    return out;
}

int TTCC004_3PForm::PageCount() const { return Layout().back().page + 1; }

void TTCC004_3PForm::DrawPreview(QPainter& painter, QPrinter& printer)
{
    // At 600 dots per inch the scale is 600 / 2540, so a row of 700 units comes out about 165 dots
    // high.
    const double scale = printer.resolution() / 2540.0;
    const int mid = PaperWidth / 2;
    const int edges[] = {mid - 7600, mid - 4800, mid - 2000, mid + 1000, mid + 3800, mid + 7600};
    const int columns[] = {mid - 7400, mid - 4600, mid - 1800, mid + 1200, mid + 4000};
    QFont font = painter.font();
    const auto setFont = [&](int points, bool bold) {
        // The size is set in pixels because the scaled painter counts a pixel as one unit: 12
        // points become 12 * 2540 / 72 = 423.
        font.setPixelSize(pointsToUnits(points));
        font.setBold(bold);
        painter.setFont(font);
    };
    const auto text = [&](int x, int y, const QString& s) { painter.drawText(QRect(x, y, 20000, 2000), Qt::AlignLeft | Qt::AlignTop, s); };
    const auto across = [&](int y) { painter.drawLine(edges[0], y, edges[5], y); };
    const auto line = [&](int top, const QString& first, const std::array<Currency, 4>& amounts) {
        for (int x : edges) painter.drawLine(x, top, x, top + RowHeight);
        text(columns[0], top + TextDown, first);
        for (size_t i = 0; i < amounts.size(); ++i) text(columns[i + 1], top + TextDown, amountText(amounts[i]));
        across(top + RowHeight);
    };
    const auto pageHead = [&] {
        // Without the reset the scale would multiply with that of the page before.
        painter.resetTransform();
        painter.scale(scale, scale);
        setFont(16, true);
        const QString title = QStringLiteral("折旧汇总表");
        text((PaperWidth - QFontMetrics(font).horizontalAdvance(title)) / 2, 2000, title);
        setFont(12, false);
        text(mid - 7200, 3500, QStringLiteral("编制单位：") + CompanyName);
        text(mid + 3800, 3500, QStringLiteral("日期：") + Year + u'.' + Month + u'.');
        across(HeadTop);
        for (int x : edges) painter.drawLine(x, HeadTop, x, RowsTop);
        const QString heads[] = {QStringLiteral("资产类型"), QStringLiteral("原值合计"), QStringLiteral("累计折旧合计"), QStringLiteral("折旧额合计"),
                                 QStringLiteral("净值合计")};
        for (int i = 0; i < 5; ++i) text(columns[i], HeadTop + TextDown, heads[i]);
        across(RowsTop);
    };
    const std::vector<Place> places = Layout();
    int page = 0;
    pageHead();
    const auto onPage = [&](int wanted) {
        while (page < wanted) {
            printer.newPage();
            ++page;
            pageHead();
        }
    };
    for (size_t i = 0; i < m_rows.size(); ++i) {
        onPage(places[i].page);
        line(places[i].top, m_rows[i].type, m_rows[i].amounts);
    }
    // The total row may open a page of its own, and its place follows those of the rows.
    onPage(places[m_rows.size()].page);
    line(places[m_rows.size()].top, QStringLiteral("合计："), Totals());
    text(mid + 4000, places.back().top, QStringLiteral("制表人：") + MakerName);
}

} // namespace orvia::modules::ledger
