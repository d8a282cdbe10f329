// Requests as the data server receives them: the bytes as they come, and the bytes
// taken as the deciphered form (so that inflating and the seal checks are reached).
#include "protocol/PackSeal.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Settings.h"

#include <QTemporaryDir>
#include <cstdint>

using namespace orvia;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The built-in keys; never the settings of whoever runs the fuzzer.
    static QTemporaryDir dir;
    Settings::useFile(dir.filePath(QStringLiteral("Orvia.ini")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    volatile int64_t sink = 0;
    try {
        sink = sink + OpenSealedPack(bytes).message.Size();
    } catch (const Exception&) {
    }
    if (bytes.isEmpty()) return 0;
    try {
        sink = sink + OpenSealedPack(EncryptPack(bytes)).message.Size();
    } catch (const Exception&) {
    }
    return 0;
}
