// An attachment saved with its document and read back through the data
// server, in MB/s, against a raw read of the stored blob; the peak memory of
// the process is printed with it. The data server takes a value of at most
// 6 MB in a call (ServerLimits::maxParameterBytes), so the file is 5 MB: a
// 100 MB one is refused whole, with the server's message.

#include "bench/support/AccountSetWorld.h"
#include "bench/support/Interleaved.h"
#include "bench/support/WidgetBenchMain.h"

#include "modules/documents/DocumentsModule.h"
#include "modules/documents/core/TDocumentRule.h"

#include <QFile>
#include <QTemporaryDir>

#include <sys/resource.h>

using namespace orvia;
using namespace orvia::modules::documents;

namespace {

constexpr qint64 Size = 5LL * 1024 * 1024;

double peakRssMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void BM_AttachmentThroughTheDataServer(benchmark::State& state)
{
    bench::AccountSetWorld world([] { registerDocumentsModule(); });
    world.run(QStringLiteral("INSERT INTO TAM001 (KindNo, KindName, StartUseState) VALUES ('KA', '图纸', 1)"));
    world.logIn(seed::seeded::SuperUserLoginId);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("图纸.bin"));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly)) throw std::runtime_error("no file");
        QByteArray block(1024 * 1024, '\0');
        for (int i = 0; i < block.size(); ++i) block[i] = char(i * 31 + 7);
        for (qint64 written = 0; written < Size; written += block.size()) f.write(block);
    }
    TDocumentRule rule(world.dm->DBConn);
    double saved = 0, read = 0, raw = 0;
    qint64 got = 0;
    for (auto _ : state) {
        DocumentInput doc;
        doc.kindNo = QStringLiteral("KA");
        doc.title = QStringLiteral("大图纸");
        doc.html = QStringLiteral("<p>图</p>");
        DocAttachment a;
        a.name = QStringLiteral("图纸.bin");
        a.folder = dir.path() + u'/';
        doc.attachments.push_back(a);
        saved += bench::Interleaved::secondsOf([&] { rule.Save(0, doc); });
        const qint64 id = rule.Attachments(doc.docId).front().id;
        read += bench::Interleaved::secondsOf([&] { got = rule.AttachmentContents(id).size(); });
        raw += bench::Interleaved::secondsOf([&] { world.rawRead(QStringLiteral("SELECT AttachText FROM TAM002 WHERE ID = %1").arg(id)); });
        state.SetIterationTime(read);
    }
    const double mb = double(Size) / (1024.0 * 1024.0) * double(state.iterations());
    state.counters["save_MBps"] = mb / saved;
    state.counters["read_MBps"] = mb / read;
    state.counters["raw_MBps"] = mb / raw;
    state.counters["read_to_raw"] = raw / read; // the goal: at least 0.5
    state.counters["bytes_read"] = double(got);
    state.counters["peak_MB"] = peakRssMb();
}

} // namespace

BENCHMARK(BM_AttachmentThroughTheDataServer)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

ORVIA_WIDGET_BENCH_MAIN()
