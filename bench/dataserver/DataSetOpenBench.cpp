// "DataSet.Open" through the data server over TCP and over the Unix socket (seal, send, run, save the
// recordset, compress, answer, load it on the client), as a ratio to the same
// query read into a recordset through the driver in the same process, for a
// 1-row and a 10,000-row answer of 10 columns; the in-process read runs right
// before the remote one in every iteration. Beside it, "ratio_rt" holds the
// remote open against the in-process read plus one bare round trip of the same
// transport and message sizes (BareRoundTrip.h): what the server's own work adds
// to what this machine needs to send a request and its answer at all.
//
// PostgreSQL runs too when ORVIA_PG_HOST (and ORVIA_PG_PORT, ORVIA_PG_USER)
// name a server, as scripts/pg-cluster exports them.

#include "../drivers/BenchBills.h"
#include "../support/BackendBenchMain.h"
#include "../support/Interleaved.h"
#include "BareRoundTrip.h"
#include "BenchServer.h"
#include "protocol/TParameters.h"
#include "framework/data/transport/DataServerClient.h"
#include "framework/data/transport/RemoteOps.h"
#include "protocol/SessionKey.h"
#include "platform/core/Settings.h"
#include "platform/db/RecordsetFile.h"
#include "platform/db/drivers/RecordsetLoader.h"
#include "services/dataserver/DataServer.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <QUuid>
#include <chrono>

using namespace orvia;

namespace {

constexpr int Rows = 10000;
const char* selectAll = "SELECT ID, BlNo, ComNo, Amount, Qty, Rate, IfStop, BlDate, Memo, Big FROM TBenchBill";
const char* selectOne = "SELECT ID, BlNo, ComNo, Amount, Qty, Rate, IfStop, BlDate, Memo, Big FROM TBenchBill WHERE ID = 17";

// One server per backend for the whole run.
bench::BenchServer& serverFor(db::Backend b)
{
    const auto prepare = [](const db::ConnectionSettings& settings) {
        auto local = db::Connection::open(settings);
        bench::fillBenchBills(*local, Rows);
        return local;
    };
    return bench::sharedBenchServer(b, prepare);
}

// Per iteration: the query read into a recordset in this process, then the
// same through the server; "ratio" is the second over the first.
enum class Path { Tcp, UnixSocket };

void BM_ThroughServer(benchmark::State& state, db::Backend b, Path path, const char* sql)
{
    bench::BenchServer& f = serverFor(b);
    if (path == Path::Tcp) f.useTcp();
    else f.useUnixSocket();
    auto stmt = f.local->prepare(QString::fromUtf8(sql));
    const TParameters none;
    const QString text = QString::fromUtf8(sql);
    // The bare exchange carries as many bytes as the open's: its statement and its recordset.
    const qsizetype answerBytes = RemoteDataSetOpen(f.remote, text, none).size();
    bench::BareRoundTrip bare(path == Path::UnixSocket, text.toUtf8().size() + 64, answerBytes);
    bench::Interleaved t, withTrip;
    for (auto _ : state) {
        const double read = t.yardstick([&] {
            auto cursor = stmt->query();
            benchmark::DoNotOptimize(db::loadRecordset(*cursor)->rowCount());
        });
        const double trip = bench::Interleaved::secondsOf([&] { bare.once(); });
        const double remote =
            t.measure([&] { benchmark::DoNotOptimize(loadRecordset(RemoteDataSetOpen(f.remote, text, none))->rowCount()); });
        withTrip.add(remote, read + trip);
        state.SetIterationTime(remote);
    }
    t.report(state);
    withTrip.report(state, "ratio_rt");
}

void registerBackend(db::Backend b, const char* name)
{
    // TCP is the path of a data server on the network; the Unix socket the path of the
    // embedded server a workstation starts for its own account sets.
    for (const auto& [path, pathName] : {std::pair{Path::Tcp, "Tcp"}, std::pair{Path::UnixSocket, "UnixSocket"}}) {
        const std::string n = std::string(name) + "/ThroughServer/" + pathName;
        benchmark::RegisterBenchmark((n + "/1row").c_str(), BM_ThroughServer, b, path, selectOne)
            ->Apply(bench::fiveRuns)->UseManualTime()->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((n + "/10000rows").c_str(), BM_ThroughServer, b, path, selectAll)
            ->Apply(bench::fiveRuns)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv) { return bench::runOnBackends(argc, argv, registerBackend); }
