// The information browse form's list over 20,000 documents of one format
// with ten fields each (200,000 value rows): read through the data server and
// pivoted into the grid, one column a field, as "ratio" to the same value
// query read raw and pivoted by a plain loop into a table of texts.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/Interleaved.h"
#include "bench/support/WidgetBenchMain.h"

#include "modules/documents/DocumentsModule.h"
#include "modules/documents/forms/TTAM013_FormatMessageForm.h"

#include <QHash>
#include <QTableWidget>

using namespace orvia;
using namespace orvia::modules::documents;

namespace {

constexpr int Documents = 20000, Fields = 10;

// Used both to store the values and to find their columns in rawPivot(), so the two always agree.
QString fieldNo(int f) { return QStringLiteral("FB%1").arg(f); }

void fillValues(bench::AccountSetWorld& world)
{
    world.run(QStringLiteral("INSERT INTO TAM001 (KindNo, KindName, StartUseState) VALUES ('KB', '统计报告', 1)"));
    world.run(QStringLiteral("INSERT INTO TAM013 (DocFormatKindNo, DocFormatName, StopUseState) VALUES ('FB', '报告信息', 1)"));
    world.run(QStringLiteral("INSERT INTO TAM012 (DocKindNo, DocFormatNo, RelevancyType) VALUES ('KB', 'FB', 1)"));
    world.fill(QStringLiteral("INSERT INTO TAM014 (FieldNo, DocFormatKindNo, FieldName, FieldType, Sn) VALUES (?, 'FB', ?, 'C', ?)"), Fields,
               [](int f) { return std::vector<Variant>{Variant(fieldNo(f)), Variant(QStringLiteral("字段%1").arg(f)), Variant(f)}; });
    world.fill(QStringLiteral("INSERT INTO TAM007 (DocID, DocNo, KindNo, StartUseState, Title) VALUES (?, ?, 'KB', 1, ?)"), Documents, [](int i) {
        return std::vector<Variant>{Variant(QString::number(i + 1)), Variant(QStringLiteral("BG%1").arg(i)), Variant(QStringLiteral("报告%1").arg(i))};
    });
    // Each document gets all ten fields in turn: i = 25 gives DocID 3, field FB5 and the text 值25.
    world.fill(QStringLiteral("INSERT INTO TAM015 (DocID, FieldNo, FieldValue) VALUES (?, ?, ?)"), Documents * Fields, [](int i) {
        return std::vector<Variant>{Variant(QString::number(i / Fields + 1)), Variant(fieldNo(i % Fields)), Variant(QStringLiteral("值%1").arg(i))};
    });
}

// The same value query raw, pivoted by a plain loop.
int rawPivot(bench::AccountSetWorld& world, const QStringList& docIds)
{
    QStringList marks;
    // The format comes first because its mark stands in the join, ahead of the document list. The
    // ids follow in the order of their marks, 20,001 parameters for 20,000 documents.
    std::vector<Variant> params{Variant(QStringLiteral("FB"))};
    for (const QString& id : docIds) {
        marks << QStringLiteral("?");
        params.emplace_back(id);
    }
    const QString text = QStringLiteral("SELECT V.DocID, V.FieldNo, V.FieldValue FROM TAM015 V INNER JOIN TAM014 F ON F.FieldNo = V.FieldNo "
                                        "AND F.DocFormatKindNo = ? WHERE V.DocID IN (%1) ORDER BY V.DocID")
                             .arg(marks.join(u','));
    // PostgreSQL takes numbered parameters, so the marks are rewritten for it; other backends get
    // the text as it is.
    auto rows = world.direct->query(world.direct->backend() == db::Backend::PostgreSQL ? bench::AccountSetWorld::numberedMarks(text) : text, params);
    // Two lookups turn a document and a field into a row and a column. The query orders by
    // document only, so fields may arrive in any order within one.
    QHash<QString, int> rowOf, columnOf;
    for (int r = 0; r < int(docIds.size()); ++r) rowOf.insert(docIds[r], r);
    for (int f = 0; f < Fields; ++f) columnOf.insert(fieldNo(f), f);
    // Every cell starts as an empty text, so a document or field without a value still has its
    // place in the table.
    std::vector<QStringList> table(docIds.size(), QStringList(Fields));
    int n = 0;
    while (rows->next()) {
        // Keys are trimmed so that padding from the database does not defeat the lookup. An
        // unknown key gives -1 and its value is skipped, though n still counts the row.
        const int r = rowOf.value(rows->value(0).toString().trimmed(), -1), c = columnOf.value(rows->value(1).toString().trimmed(), -1);
        if (r >= 0 && c >= 0) table[size_t(r)][c] = rows->value(2).toString();
        ++n;
    }
    benchmark::DoNotOptimize(table);
    return n;
}

void BM_InformationPivot(benchmark::State& state)
{
    bench::AccountSetWorld world([] { registerDocumentsModule(); });
    fillValues(world);
    world.logIn(seed::seeded::SuperUserLoginId);
    QStringList docIds;
    for (int i = 0; i < Documents; ++i) docIds << QString::number(i + 1);
    // One form serves all iterations, so creating it is not timed and each load after the first
    // refills a grid that already has rows.
    TTAM013_FormatMessageForm form(world.dm->DBConn);
    form.setDataModule(world.dm.get());
    bench::Interleaved timing;
    int cells = 0, read = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] {
            form.LoadFormatValues(QStringLiteral("FB"), docIds);
            // Despite its name, cells holds the number of grid rows, one per document if all are
            // shown. values_read counts value rows, ten times as many here.
            cells = form.GridFormat->rowCount();
        });
        timing.yardstick([&] { read = rawPivot(world, docIds); });
        state.SetIterationTime(t);
    }
    timing.report(state);
    state.counters["rows_shown"] = double(cells);
    state.counters["values_read"] = double(read);
}

} // namespace

BENCHMARK(BM_InformationPivot)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

ORVIA_WIDGET_BENCH_MAIN()
