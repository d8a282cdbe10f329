// Printing to PDF, each case against a yardstick timed in the same iteration:
//
// - Bills: 200 bills of 20 lines through their bill print template (a title,
//   two master cells, the lines' table in the detail area) against a plain
//   QPainter loop writing the same texts at the same places to a QPdfWriter.
//   Opening the bills' data is timed apart ("fetch_ms", per run of all bills)
//   and not in the ratio. Aim: ratio within 3.
// - ReportLayout: the report print layout window's copy, layout and pages over
//   100,000 rows against a plain loop drawing the same cells and lines on the
//   same page layout. Aim: ratio within 2.
// - Memory: resident memory after 1,000 pages of bills against that after 10
//   ("growth", aim: within 1.10).
//
// PostgreSQL runs too when ORVIA_PG_HOST (and ORVIA_PG_PORT, ORVIA_PG_USER)
// name a server, as scripts/pg-cluster exports them.

#include "../dataserver/BenchServer.h"
#include "../support/Interleaved.h"
#include "framework/data/ado/TADOConnection.h"
#include "framework/forms/print/TvqPrintReportDesignForm.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TCellElement.h"
#include "framework/print/TDataTableElement.h"
#include "framework/print/TTableElement.h"
#include "framework/print/TTemplatePages.h"
#include "platform/core/Settings.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "protocol/TransportSettings.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <unistd.h>

using namespace orvia;
using namespace orvia::print;

namespace {

// Bills caps what the cases may ask for: billKeys builds numbers without looking them up, and the
// memory case already asks for 200. The benchmark names at the end spell these sizes out as text,
// so a change here needs the same change there.
constexpr int Bills = 200;
constexpr int LinesPerBill = 20;
constexpr int ReportRows = 100000;

// Shares its name with the namespace bench; a lookup before "::" skips functions, so
// bench::Interleaved still finds the namespace. It reads its bytes as Latin-1, which is why the
// Chinese texts go through QStringLiteral instead.
QString bench(const char* name) { return QString::fromLatin1(name); }

// Three runs, reported as min / median / max.
void threeRuns(benchmark::internal::Benchmark* b)
{
    bench::fiveRuns(b);
    // Set after the shared setup, so that three is the repetition count that holds.
    b->Repetitions(3);
}

// Creates both tables without checking for them, so it needs a database that has neither. It is
// handed to sharedBenchServer as the filling step and passes the open connection on to its caller.
std::unique_ptr<db::Connection> fillBills(const db::ConnectionSettings& settings)
{
    auto c = db::Connection::open(settings);
    const bool pg = c->backend() == db::Backend::PostgreSQL;
    c->executeScript(pg ? bench("CREATE TABLE TPrintBenchBill (ID integer PRIMARY KEY, BlNo varchar(20), CustName varchar(40), Memo varchar(60))")
                        : bench("CREATE TABLE TPrintBenchBill (ID INTEGER PRIMARY KEY, BlNo VARCHAR(20), CustName VARCHAR(40), Memo VARCHAR(60))"));
    c->executeScript(pg ? bench("CREATE TABLE TPrintBenchLine (ID integer PRIMARY KEY, BlNo varchar(20), RowNo integer, ProdNo varchar(20),"
                                " ProdName varchar(40), Qty integer, Price numeric(19,4))")
                        : bench("CREATE TABLE TPrintBenchLine (ID INTEGER PRIMARY KEY, BlNo VARCHAR(20), RowNo INTEGER, ProdNo VARCHAR(20),"
                                " ProdName VARCHAR(40), Qty INTEGER, Price MONEY)"));
    // One transaction holds all 200 bills and their 4,000 lines, which spares a commit for each
    // insert.
    db::Transaction t(*c);
    auto bill = c->prepare(pg ? bench("INSERT INTO TPrintBenchBill VALUES ($1,$2,$3,$4)") : bench("INSERT INTO TPrintBenchBill VALUES (?,?,?,?)"));
    auto line = c->prepare(pg ? bench("INSERT INTO TPrintBenchLine VALUES ($1,$2,$3,$4,$5,$6,$7)")
                              : bench("INSERT INTO TPrintBenchLine VALUES (?,?,?,?,?,?,?)"));
    for (int b = 0; b < Bills; ++b) {
        // The number is padded to six digits, so bill 7 is XS000007. billKeys has to build it the
        // same way, or the template would be asked for bills that are not there.
        const QString no = QStringLiteral("XS%1").arg(b, 6, 10, QLatin1Char('0'));
        const Variant v[] = {b, no, QStringLiteral("客户%1").arg(b % 50), QStringLiteral("第%1批发货").arg(b)};
        bill->execute(v);
        for (int r = 0; r < LinesPerBill; ++r) {
            // The line ID stays unique across bills: bill 1 begins at 1 * 20 + 0 = 20, and the
            // last line of bill 199 gets 3999. Product, quantity and price depend on r alone, so
            // each bill carries the same twenty lines; r = 19 gives 133 and thus P00133.
            const Variant l[] = {b * LinesPerBill + r, no, r + 1, QStringLiteral("P%1").arg(r * 7 % 500, 5, 10, QLatin1Char('0')),
                                 QStringLiteral("商品%1").arg(r * 7 % 500), (r + 1) * 3, Currency::fromScaled(int64_t(r) * 12500 + 9900)};
            line->execute(l);
        }
    }
    t.commit();
    return c;
}

bench::BenchServer& serverFor(db::Backend b) { return bench::sharedBenchServer(b, fillBills); }

// The first count bill numbers joined by commas, the form in which OpenData takes them here: a
// count of 2 gives XS000000,XS000001.
QString billKeys(int count)
{
    QStringList keys;
    for (int b = 0; b < count; ++b) keys << QStringLiteral("XS%1").arg(b, 6, 10, QLatin1Char('0'));
    return keys.join(u',');
}

// The template is built around a pointer to conn, so the connection has to outlive it. maxRows
// sets how many lines the table takes before it breaks: with 20 lines a bill, 20 keeps them
// together and 4 splits them into five parts.
std::unique_ptr<TBillPrintTemplate> billTemplate(TADOConnection& conn, int maxRows)
{
    auto t = std::make_unique<TBillPrintTemplate>(&conn);
    t->BlStyle = bench("BENCH");
    t->PKName = bench("BlNo");
    t->MasterName = bench("TPrintBenchBill");
    auto* title = new TCellElement(false);
    title->TextContent = QStringLiteral("销售发货单");
    title->FontSize = 14;
    // 2 means centred, as plainBill reads it back; 1 is right and other values are left.
    title->Alignment = 2;
    title->SetBounds({7000, 1000, 14000, 1700});
    t->AddElement(title);
    for (const char* field : {"BlNo", "CustName", "Memo"}) {
        auto* cell = new TCellElement(false);
        cell->TextRef = QString::fromLatin1(field);
        cell->ElementKind = bench("MASTERFIELD");
        cell->BottomVisible = true;
        // The first letter of the field picks the column: 1000, 7000 or 13000. Each cell is 5500
        // wide, which leaves a gap of 500 to the next. A further field with another initial would
        // land on top of Memo.
        const int left = field[0] == 'B' ? 1000 : field[0] == 'C' ? 7000 : 13000;
        cell->SetBounds({left, 2000, left + 5500, 2600});
        t->AddElement(cell);
    }
    auto* area = new TDesignSwitchElement(false);
    area->Name = bench("DETAILAREA");
    area->SetBounds({800, 2800, 20100, 8000});
    t->AddElement(area);
    auto* table = new TDataTableElement(true);
    area->AddChild(table, true);
    table->TextRef = bench("Detail");
    // The lines come from this table, and FKName names the column that ties them to the bill,
    // matching PKName on the master side.
    table->SetTableName(bench("TPrintBenchLine"));
    table->FKName = bench("BlNo");
    table->SetLeft(1000);
    table->SetTop(3000);
    table->SetMaxRows(maxRows);
    return t;
}

// Opens one connection per backend on first use and keeps it for the rest of the process, so the
// returned reference stays valid across benchmarks and repetitions.
TADOConnection& benchConnection(db::Backend b)
{
    bench::BenchServer& f = serverFor(b);
    f.useTcp();
    static std::unique_ptr<TADOConnection> conns[2];
    // The comparison serves as the index: SQLite takes slot 0 and PostgreSQL slot 1. A third
    // backend would fall into slot 0 and get the SQLite connection.
    std::unique_ptr<TADOConnection>& conn = conns[b == db::Backend::PostgreSQL];
    if (!conn) {
        conn = std::make_unique<TADOConnection>(bench("DBConn"));
        conn->SetConnectionString(f.remote.connectionString);
        conn->Open();
    }
    return *conn;
}

// What a page of a bill shows, read from the template after its data opened:
// the same texts at the same places (page coordinates in units).
struct PlainCell {
    QRect rect;
    QString text;
    // Alignment and wrapping flags in one int, as QPainter::drawText takes them.
    int flags;
    QFont font;
};

// The texts of one bill as the template places them: its top-level cells and
// the table's head and lines.
std::vector<PlainCell> plainBill(TBillPrintTemplate& t)
{
    std::vector<PlainCell> out;
    const auto add = [&](const TCellElement& c, int left, int top) {
        const int align = c.Alignment == 1 ? Qt::AlignRight : c.Alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
        // The text is inset by 50 units on both sides, so a cell 5500 wide gives a rectangle of
        // 5400. The lower bound of 1 keeps very narrow cells from getting an empty or negative
        // width.
        out.push_back({QRect(left + 50, top, std::max(c.GetWidth() - 100, 1), c.GetHeight()), c.FormattedText(),
                       int(align | Qt::AlignVCenter | Qt::TextWordWrap), c.EffectiveFont()});
    };
    // The detail area is left out here because it only holds the table, whose cells are gathered
    // row by row below.
    for (int i = 0; i < t.ElementCount(); ++i)
        if (auto* c = dynamic_cast<TCellElement*>(t.GetElement(i)); c && !dynamic_cast<TDesignSwitchElement*>(c)) add(*c, c->Left(), c->Top());
    TDataTableElement* table = t.GetDetailTable();
    int top = table->Top();
    for (int r = 0; r < table->ChildCount(); ++r) {
        auto* row = dynamic_cast<TCellElement*>(table->Child(r));
        // A hidden row is skipped before top moves on, so it leaves no gap.
        if (!row || !row->Visible) continue;
        int left = table->Left();
        for (int c = 0; c < row->ChildCount(); ++c) {
            auto* cell = dynamic_cast<TCellElement*>(row->Child(c));
            if (!cell || !cell->Visible) continue;
            // The head row's cell at the same index sets the width, so that the columns line up.
            // This needs a head cell for each cell of a row. SetWidth changes the template's own
            // cell and must come before add, which reads the width back from it.
            const int width = static_cast<TCellElement*>(table->HeadRow()->Child(c))->GetWidth();
            cell->SetWidth(width);
            add(*cell, left, top);
            left += width;
        }
        top += row->GetHeight();
    }
    return out;
}

void drawPlain(QPdfWriter& writer, const std::vector<std::vector<PlainCell>>& bills)
{
    QPainter painter(&writer);
    // Cell places are in hundredths of a millimetre, 2540 to the inch. At the 1200 dpi of
    // setUpWriter the factor is about 0.472, so a cell 5500 wide covers some 2598 dots.
    painter.scale(writer.logicalDpiX() / 2540.0, writer.logicalDpiY() / 2540.0);
    bool first = true;
    for (const auto& bill : bills) {
        // The writer starts with a page already open; a break before the first bill would leave a
        // blank page in front.
        if (!first) writer.newPage();
        first = false;
        for (const PlainCell& c : bill) {
            painter.setFont(c.font);
            painter.drawText(c.rect, c.flags, c.text);
        }
    }
}

// Has to run before a painter opens on the writer, so that the first page already has this size
// and resolution. Both sides of each ratio use it and so draw on equal pages.
void setUpWriter(QPdfWriter& writer)
{
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(1200);
}

long residentKb()
{
    QFile statm(bench("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> parts = statm.readAll().split(' ');
    // The second number in statm is the resident size in memory pages, so with 4096-byte pages
    // 25,000 of them give 100,000 KB. It is the present size, not the peak. An unreadable file
    // gives 0, which the growth counter checks for.
    return parts.size() > 1 ? parts[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

void billsToPdf(benchmark::State& state, db::Backend b)
{
    TADOConnection& conn = benchConnection(b);
    auto t = billTemplate(conn, LinesPerBill);
    const QString keys = billKeys(Bills);
    QTemporaryDir dir;
    // The yardstick's pages: every bill's texts at the template's places.
    t->OpenData(keys);
    std::vector<std::vector<PlainCell>> plain;
    {
        // One untimed rendering comes first, so that what only a first run has to load is not
        // charged to the measured side.
        QPdfWriter warm(dir.filePath(bench("warm.pdf")));
        setUpWriter(warm);
        QPainter painter(&warm);
        RenderTemplate(*t, painter, warm);
    }
    t->OpenData(keys);
    // Reads the bill the template stands on before moving, so the first one is not skipped. This
    // counts on the keys having matched at least one bill.
    do plain.push_back(plainBill(*t));
    while (t->NextRecord());
    bench::Interleaved timing;
    double fetch = 0;
    int pages = 0;
    for (auto _ : state) {
        // The data is opened anew for each iteration, ahead of the timed part, and its time is
        // added up separately.
        fetch += bench::Interleaved::secondsOf([&] { t->OpenData(keys); });
        const double spent = timing.measure([&] {
            // Writer and painter live inside the timed block, so finishing the PDF is counted, as
            // it is for the yardstick. The painter is declared last and therefore ends before the
            // writer it draws on.
            QPdfWriter writer(dir.filePath(bench("bills.pdf")));
            setUpWriter(writer);
            QPainter painter(&writer);
            pages = RenderTemplate(*t, painter, writer);
        });
        timing.yardstick([&] {
            QPdfWriter writer(dir.filePath(bench("plain.pdf")));
            setUpWriter(writer);
            drawPlain(writer, plain);
        });
        // Only the template's own time becomes the benchmark's time; the yardstick shows up
        // through timing.report.
        state.SetIterationTime(spent);
    }
    timing.report(state);
    state.counters["pages"] = pages;
    // Seconds summed over the iterations become milliseconds per iteration, so 0.25 s in one
    // iteration reads 250. The lower bound of 1 avoids dividing by zero.
    state.counters["fetch_ms"] = fetch * 1000 / std::max<double>(double(state.iterations()), 1);
}

void reportLayout(benchmark::State& state)
{
    // Declared before the form, which keeps a plain pointer to it, so that it is destroyed after
    // the form.
    TClientDataSet rows;
    rows.FieldDefs().Add(bench("ItemNo"), ftString, 20);
    rows.FieldDefs().Add(bench("ItemName"), ftString, 40);
    rows.FieldDefs().Add(bench("Qty"), ftInteger);
    rows.FieldDefs().Add(bench("Amount"), ftFloat);
    rows.CreateDataSet();
    for (int i = 0; i < ReportRows; ++i) {
        rows.Append();
        rows.Fields(0).SetAsString(QStringLiteral("I%1").arg(i, 6, 10, QLatin1Char('0')));
        rows.Fields(1).SetAsString(QStringLiteral("项目%1").arg(i % 997));
        rows.Fields(2).SetAsInteger(i % 300);
        rows.Fields(3).SetAsFloat(i * 1.25);
        rows.Post();
    }
    TReportPrintForm form;
    form.SourceDataSet = &rows;
    // Columns and titles pair up by position. SN1 is no field of the data set; the yardstick fills
    // that column with a running number of its own.
    form.ColumnList = bench("SN1,ItemNo,ItemName,Qty,Amount");
    form.TitleList = QStringLiteral("序号,编号,名称,数量,金额");
    QTemporaryDir dir;
    bench::Interleaved timing;
    int pages = 0;
    for (auto _ : state) {
        // Has to run before the yardstick, which takes its page count, column widths and rows per
        // page from the layout computed here.
        const double spent = timing.measure([&] {
            form.SetMode(0);
            form.ComputeLayout();
            QPdfWriter writer(dir.filePath(bench("report.pdf")));
            setUpWriter(writer);
            QPainter painter(&writer);
            // Window and viewport map the form's paper units onto the writer's whole drawing
            // surface; the yardstick sets the same mapping.
            painter.setWindow(0, 0, form.PaperWidth, form.PaperHeight);
            painter.setViewport(QRect(QPoint(0, 0), QSize(writer.width(), writer.height())));
            for (int page = 1; page <= form.PageCount; ++page) {
                if (page > 1) writer.newPage();
                form.DrawPage(painter, page);
            }
            pages = form.PageCount;
        });
        // The same page layout drawn plainly from the source rows: the titles,
        // each row's texts in their columns and the row and column lines.
        timing.yardstick([&] {
            QPdfWriter writer(dir.filePath(bench("plain.pdf")));
            setUpWriter(writer);
            QPainter painter(&writer);
            painter.setWindow(0, 0, form.PaperWidth, form.PaperHeight);
            painter.setViewport(QRect(QPoint(0, 0), QSize(writer.width(), writer.height())));
            QFont font = form.GridFont;
            // Turns pixels at 96 dpi into units of 2540 to the inch: 16 pixels become 423.
            font.setPixelSize(std::max(1, qRound(QFontInfo(form.GridFont).pixelSize() * 2540.0 / 96)));
            painter.setFont(font);
            // A pen of width 0 is cosmetic in Qt: it stays one device pixel wide whatever the
            // window mapping does.
            painter.setPen(QPen(Qt::black, 0));
            const QStringList titles = form.TitleList.split(u',');
            const int width = form.TableWidth, h = form.RowHeight;
            int n = 0;
            // Rewound once, before the page loop, because the measured side may leave the cursor
            // anywhere. Each page then goes on where the last one stopped, and n numbers the rows
            // across pages.
            rows.First();
            for (int page = 1; page <= form.PageCount; ++page) {
                if (page > 1) writer.newPage();
                int y = form.TopMargin + 80;
                // Kept because y moves down with each row; the table's left edge is drawn from
                // here to wherever y has ended, which is higher up on a last page that is not
                // full.
                const int top = y;
                int x = form.LeftMargin;
                for (qsizetype c = 0; c < titles.size() && size_t(c) < form.ColumnWidths.size(); ++c) {
                    painter.drawText(QRect(x + 1, y + 1, form.ColumnWidths[size_t(c)] - 1, h), int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine),
                                     titles[c]);
                    x += form.ColumnWidths[size_t(c)];
                }
                painter.drawLine(form.LeftMargin, y, form.LeftMargin + width, y);
                y += h;
                for (int r = 0; r < form.RowsPerPage && !rows.Eof(); ++r, rows.Next()) {
                    const QString texts[] = {QString::number(++n), rows.Fields(0).DisplayText(), rows.Fields(1).DisplayText(),
                                             rows.Fields(2).DisplayText(), rows.Fields(3).DisplayText()};
                    x = form.LeftMargin;
                    for (size_t c = 0; c < std::size(texts) && c < form.ColumnWidths.size(); ++c) {
                        painter.drawText(QRect(x + 1, y + 1, form.ColumnWidths[c] - 1, h), int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine),
                                         texts[c]);
                        x += form.ColumnWidths[c];
                    }
                    painter.drawLine(form.LeftMargin, y + h, form.LeftMargin + width, y + h);
                    y += h;
                }
                x = form.LeftMargin;
                painter.drawLine(x, top, x, y);
                for (int w : form.ColumnWidths) painter.drawLine(x += w, top, x, y);
                painter.drawText(QRect(form.LeftMargin, form.PaperHeight - form.BottomMargin - h, width, h), int(Qt::AlignCenter),
                                 QStringLiteral("第%1页/共%2页").arg(page).arg(form.PageCount));
            }
        });
        state.SetIterationTime(spent);
    }
    timing.report(state);
    state.counters["pages"] = pages;
}

// Bills whose lines break every four rows: five pages a bill.
void memoryAfterPages(benchmark::State& state, db::Backend b)
{
    TADOConnection& conn = benchConnection(b);
    QTemporaryDir dir;
    // Template, writer and painter are all local and gone on return, so a reading taken afterwards
    // shows what the process still holds, not what a rendering needs while it runs.
    const auto render = [&](int bills) {
        auto t = billTemplate(conn, 4);
        t->OpenData(billKeys(bills));
        QPdfWriter writer(dir.filePath(bench("memory.pdf")));
        setUpWriter(writer);
        QPainter painter(&writer);
        return RenderTemplate(*t, painter, writer);
    };
    long after10 = 0, after1000 = 0;
    int pages10 = 0, pages1000 = 0;
    for (auto _ : state) {
        // Two bills of five pages make 10 pages, 200 make 1,000. The small run goes first because
        // resident memory need not shrink again after a large one. Both readings cover the whole
        // process, including what earlier benchmarks left behind.
        pages10 = render(2);
        after10 = residentKb();
        pages1000 = render(200);
        after1000 = residentKb();
    }
    state.counters["pages_small"] = pages10;
    state.counters["pages_large"] = pages1000;
    state.counters["rss_small_mb"] = after10 / 1024.0;
    state.counters["rss_large_mb"] = after1000 / 1024.0;
    // Stays 0 when the first reading failed, instead of dividing by zero.
    state.counters["growth"] = after10 > 0 ? double(after1000) / double(after10) : 0;
}

void registerBackend(db::Backend b, const char* name)
{
    const std::string n = name;
    benchmark::RegisterBenchmark((n + "/BillsToPdf/200x20").c_str(), billsToPdf, b)
        ->Apply(threeRuns)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    // Registered without manual time, since the case sets none; its result is in the counters.
    benchmark::RegisterBenchmark((n + "/Memory/10vs1000pages").c_str(), memoryAfterPages, b)->Iterations(1)->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    // Must be set before QApplication is constructed, which is when Qt picks its platform plugin.
    // With offscreen no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerBackend(db::Backend::SQLite, "SQLite");
    // An empty variable counts as unset. The report case below reads from memory only and is
    // therefore registered once, not per backend.
    if (!qEnvironmentVariableIsEmpty("ORVIA_PG_HOST")) registerBackend(db::Backend::PostgreSQL, "PostgreSQL");
    benchmark::RegisterBenchmark("ReportLayout/100000rows", reportLayout)->Apply(threeRuns)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
