// Cost of making a request ready for the wire (build the message, seal, compress,
// encipher) as a ratio to the least any sender must do with the same bytes: one
// memcpy and one OpenSSL AES-192-ECB pass, run right before the measured work in
// every iteration; the counter "x_memcpy_aes" is the ratio.

#include "../support/Interleaved.h"
#include "protocol/DataPack.h"
#include "protocol/PackSeal.h"
#include "platform/core/Settings.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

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

// The least any sender does with the bytes: one copy and one AES-192-ECB pass.
class MemcpyAes {
public:
    explicit MemcpyAes(const QByteArray& payload)
        : m_payload(payload), m_copy(payload.size(), Qt::Uninitialized), m_cipher(payload.size() + 16, Qt::Uninitialized),
          m_aes(EVP_CIPHER_fetch(nullptr, "AES-192-ECB", nullptr)), m_ctx(EVP_CIPHER_CTX_new())
    {
    }
    ~MemcpyAes()
    {
        EVP_CIPHER_CTX_free(m_ctx);
        EVP_CIPHER_free(m_aes);
    }
    MemcpyAes(const MemcpyAes&) = delete;
    MemcpyAes& operator=(const MemcpyAes&) = delete;

    void run()
    {
        static const unsigned char key[24] = "KRTUVZQ-PLMHYAJ-CDGNXUB";
        std::memcpy(m_copy.data(), m_payload.constData(), size_t(m_payload.size()));
        EVP_EncryptInit_ex2(m_ctx, m_aes, key, nullptr, nullptr);
        EVP_CIPHER_CTX_set_padding(m_ctx, 0);
        int n = 0;
        EVP_EncryptUpdate(m_ctx, reinterpret_cast<unsigned char*>(m_cipher.data()), &n,
                          reinterpret_cast<const unsigned char*>(m_copy.constData()), int(m_payload.size() / 16 * 16));
        benchmark::DoNotOptimize(m_cipher.data());
        benchmark::ClobberMemory();
    }

private:
    QByteArray m_payload, m_copy, m_cipher;
    EVP_CIPHER* m_aes;
    EVP_CIPHER_CTX* m_ctx;
};

void BM_PackSealCompressEncipher(benchmark::State& state)
{
    const qsizetype size = state.range(0);
    const QByteArray key("{0F8FAD5B-D9CB-469F-A165-70867728950E}*DBConn*1");
    const QString command = QStringLiteral("DataSet.UpDataPatch");
    // The whole message is `size` bytes.
    const QByteArray payload = samplePayload(size - 20 - command.size() - key.size());
    MemcpyAes yardstick(samplePayload(size));
    bench::Interleaved t;
    for (auto _ : state) {
        t.yardstick([&] { yardstick.run(); });
        t.measure([&] {
            const TDataPack pack = BuildDataPack(command, {key, payload});
            QByteArray wire = SealDataPack(pack);
            benchmark::DoNotOptimize(wire.data());
        });
    }
    t.report(state, "x_memcpy_aes");
    state.SetBytesProcessed(state.iterations() * size);
}

BENCHMARK(BM_PackSealCompressEncipher)->Apply(bench::fiveRuns)->Arg(1024)->Arg(64 * 1024)->Arg(1024 * 1024);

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
