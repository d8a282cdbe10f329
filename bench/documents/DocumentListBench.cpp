// The document viewer's list for an operator who manages no kind, over
// 50,000 documents, 500,000 reader rows and 2,000 departments, read through
// the dataset layer and the in-process data server as the viewer reads it, as
// "ratio" to the same SQL on the raw connection.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/Interleaved.h"
#include "bench/support/WidgetBenchMain.h"

#include "framework/data/bills/BillSql.h"
#include "modules/documents/DocumentsModule.h"
#include "modules/documents/core/DocumentList.h"
#include "platform/core/BusinessClock.h"

#include <QRegularExpression>

using namespace orvia;
using namespace orvia::modules::documents;

namespace {

constexpr int Departments = 2000, Documents = 50000, ReadersPerDocument = 10, Kinds = 20;

void fillDocuments(bench::AccountSetWorld& world)
{
    // Paths have at most two levels: department 150 gets /D0015/D0150/, its parent being 150 / 10,
    // while the first ten get only their own, such as /D0003/.
    world.fill(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, StopUseState) VALUES (?, ?, ?, ?, 1)"), Departments, [](int i) {
        const QString no = QStringLiteral("D%1").arg(i, 4, 10, QChar(u'0'));
        const QString parent = QStringLiteral("D%1").arg(i / 10, 4, 10, QChar(u'0'));
        return std::vector<Variant>{Variant(no), Variant(no), Variant(QStringLiteral("部门%1").arg(i)),
                                    Variant(i < 10 ? QStringLiteral("/%1/").arg(no) : QStringLiteral("/%1/%2/").arg(parent, no))};
    });
    // Puts the operator in one of the departments just made. It has to happen before
    // BM_DocumentList asks for the employee's department path.
    world.run(QStringLiteral("UPDATE TAF183 SET DeptNo = 'D0150' WHERE EmpNo = '0002'"));
    // The managers are E0 to E19, so employee 0002 is in none of the lists.
    world.fill(QStringLiteral("INSERT INTO TAM001 (KindNo, KindName, Managemanlist, StartUseState) VALUES (?, ?, ?, 1)"), Kinds, [](int i) {
        return std::vector<Variant>{Variant(QStringLiteral("K%1").arg(i)), Variant(QStringLiteral("种类%1").arg(i)), Variant(QStringLiteral("E%1").arg(i))};
    });
    // Read once, so all publishing times count back from the same moment, by 0 to 399 days.
    const DateTime now = BusinessClock::now();
    world.fill(QStringLiteral("INSERT INTO TAM007 (DocID, DocNo, KindNo, StartUseState, Title, PublishManNo, PublishTime, IfPublish, IfShare, IfCommon) "
                              "VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?)"),
               Documents, [&](int i) {
                   // The remainders mix the flags: two documents in three are published, one in
                   // seven shared, one in fifty common. Document 0 is shared and common but not
                   // published.
                   return std::vector<Variant>{Variant(QString::number(i + 1)), Variant(QStringLiteral("WD%1").arg(i)), Variant(QStringLiteral("K%1").arg(i % Kinds)),
                                               Variant(QStringLiteral("文档%1").arg(i)), Variant(QStringLiteral("E%1").arg(i % 97)),
                                               Variant(now.addDays(-double(i % 400))), Variant(i % 3 != 0 ? 1 : 0), Variant(i % 7 == 0 ? 1 : 0),
                                               Variant(i % 50 == 0 ? 1 : 0)};
               });
    // Readers: departments for most documents, an employee for the rest.
    world.fill(QStringLiteral("INSERT INTO TAM008 (DocNo, ReadManNo, ReadDeptNo, ReadItm) VALUES (?, ?, ?, 0)"), Documents * ReadersPerDocument, [](int i) {
        // Ten rows in a run belong to one document: i = 0 to 9 give DocID 1, i = 10 to 19 give
        // DocID 2.
        const int doc = i / ReadersPerDocument;
        const bool dept = i % 4 != 0;
        // Exactly one of the two reader columns is filled. Employee readers are all named E and a
        // number, so 0002 can match only through a department.
        return std::vector<Variant>{Variant(QString::number(doc + 1)),
                                    dept ? Variant::null() : Variant(QStringLiteral("E%1").arg((doc * 13 + i) % 3000)),
                                    dept ? Variant(QStringLiteral("D%1").arg((doc * 31 + i * 7) % Departments, 4, 10, QChar(u'0'))) : Variant::null()};
    });
}

// The viewer's SQL with its ":name" values as positional ones, for the raw connection.
int rawList(bench::AccountSetWorld& world, const DocListQuery& q)
{
    // Static, so the pattern is not built again in each timed run. A letter must follow the colon,
    // which leaves a time such as 12:30 alone.
    static const QRegularExpression mark(QStringLiteral(":([A-Za-z][A-Za-z0-9]*)"));
    QString text = q.text;
    std::vector<Variant> values;
    // Adds a value for each occurrence, in text order: a name used twice is added twice, since
    // positional marks cannot share one. A name absent from q.args would add nothing and shift the
    // later values, so each must be there once.
    for (auto it = mark.globalMatch(q.text); it.hasNext();) {
        const QString name = it.next().captured(1);
        for (const auto& [n, v] : q.args)
            if (n == name) values.push_back(v);
    }
    text.replace(mark, QStringLiteral("?"));
    return world.rawRead(text, values);
}

void BM_DocumentList(benchmark::State& state)
{
    bench::AccountSetWorld world([] { registerDocumentsModule(); });
    fillDocuments(world);
    world.logIn(seed::seeded::OperatorLoginId);
    // Viewer and query are built once, after the fill and the login, so the loop times only the
    // reading.
    DocViewer viewer{QStringLiteral("0002"), EmployeeDeptPath(world.dm->DBConn, QStringLiteral("0002")), TDocumentRule(world.dm->DBConn).Rights()};
    const DocListQuery q = BuildDocListQuery(viewer, QString());
    bench::Interleaved timing;
    int given = 0, read = 0;
    for (auto _ : state) {
        const double t = timing.measure([&] { given = bills::openRows(world.dm->DBConn, q.text, q.args)->RecordCount(); });
        timing.yardstick([&] { read = rawList(world, q); });
        state.SetIterationTime(t);
    }
    timing.report(state);
    // Both counts are reported so that a difference in the rows the two sides return can be seen
    // beside the ratio.
    state.counters["rows_given"] = double(given);
    state.counters["rows_read"] = double(read);
}

} // namespace

BENCHMARK(BM_DocumentList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);

ORVIA_WIDGET_BENCH_MAIN()
