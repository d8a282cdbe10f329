// Cost of making a request ready for the wire (build the message, seal, compress,
// encipher) as a ratio to the least any sender must do with the same bytes: one
// memcpy and one OpenSSL AES-192-ECB pass. The yardstick runs in the same process
// right after each measurement, as many times; the counter "x_memcpy_aes" is the ratio.

#include "protocol/DataPack.h"
#include "protocol/PackSeal.h"
#include "platform/core/Settings.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <chrono>
#include <cstring>
#include <random>

using namespace orvia;

namespace {

// Text like a persisted recordset: field names, codes, names and amounts that repeat with variation.
QByteArray samplePayload(qsizetype size)
{
    static const char* words[] = {"BlNo", "TBC001", "ComNo", "0001", "ProductNo", "P-1024", "账套", "仓库",
                                  "12.5000", "Qty", "2024-03-05", "Memo", "客户", "ADMIN", ";", "\t"};
    std::mt19937 rng(42);
    QByteArray out;
    out.reserve(size);
    while (out.size() < size) {
        out.append(words[rng() % 16]);
        out.append(char('0' + rng() % 10));
    }
    out.truncate(size);
    return out;
}

double yardstickSeconds(const QByteArray& payload, int64_t iterations)
{
    const unsigned char key[24] = "KRTUVZQ-PLMHYAJ-CDGNXUB";
    QByteArray copy(payload.size(), Qt::Uninitialized);
    QByteArray cipher(payload.size() + 16, Qt::Uninitialized);
    EVP_CIPHER* aes = EVP_CIPHER_fetch(nullptr, "AES-192-ECB", nullptr);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    const int whole = int(payload.size() / 16 * 16);
    const auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < iterations; ++i) {
        std::memcpy(copy.data(), payload.constData(), size_t(payload.size()));
        EVP_EncryptInit_ex2(ctx, aes, key, nullptr, nullptr);
        EVP_CIPHER_CTX_set_padding(ctx, 0);
        int n = 0;
        EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(cipher.data()), &n,
                          reinterpret_cast<const unsigned char*>(copy.constData()), whole);
        benchmark::DoNotOptimize(cipher.data());
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    EVP_CIPHER_CTX_free(ctx);
    EVP_CIPHER_free(aes);
    return spent.count();
}

void BM_PackSealCompressEncipher(benchmark::State& state)
{
    const qsizetype size = state.range(0);
    const QByteArray key("{0F8FAD5B-D9CB-469F-A165-70867728950E}*DBConn*1");
    const QString command = QStringLiteral("DataSet.UpDataPatch");
    // The whole message is `size` bytes.
    const QByteArray payload = samplePayload(size - 20 - command.size() - key.size());
    int64_t iterations = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const TDataPack pack = BuildDataPack(command, {key, payload});
        QByteArray wire = SealDataPack(pack);
        benchmark::DoNotOptimize(wire.data());
        ++iterations;
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const QByteArray whole = samplePayload(size);
    state.counters["x_memcpy_aes"] = spent.count() / yardstickSeconds(whole, iterations);
    state.SetBytesProcessed(iterations * size);
}

BENCHMARK(BM_PackSealCompressEncipher)->Arg(1024)->Arg(64 * 1024)->Arg(1024 * 1024);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir; // the built-in keys, never the settings of whoever runs this
    Settings::useFile(dir.filePath(QStringLiteral("Orvia.ini")));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
