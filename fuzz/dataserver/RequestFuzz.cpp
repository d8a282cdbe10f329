// The data server's reading of a request: framing, decipherment, seal and
// command checks over arbitrary bytes. Any outcome but an exception of ours,
// a crash, a hang or a large allocation is a fault.
#include "platform/core/Settings.h"
#include "services/dataserver/RequestFrame.h"

#include <QTemporaryDir>
#include <cstring>

using namespace orvia;
using namespace orvia::dataserver;

namespace {

class MemorySource : public FrameSource {
public:
    MemorySource(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
    void readExact(char* into, qsizetype size) override
    {
        if (size < 0 || size_t(size) > m_size - m_at) throw EReadError(QStringLiteral("end of input"));
        std::memcpy(into, m_data + m_at, size_t(size));
        m_at += size_t(size);
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_at = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The built-in keys; never the settings of whoever runs the fuzzer.
    static QTemporaryDir dir;
    Settings::useFile(dir.filePath(QStringLiteral("Orvia.ini")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemorySource source(data, size);
    try {
        // Several requests may follow one another on a connection.
        for (int i = 0; i < 4; ++i) {
            const Frame f = readFrame(source, 1 << 20, [](int64_t n) { return n <= (1 << 20); });
            if (f.kind == FrameKind::Sealed) {
                try {
                    const ParsedRequest r = parseRequest(f.bytes);
                    (void)r.sessionKey();
                    (void)isWriteCommand(r.command);
                } catch (const Exception&) {
                }
            }
        }
    } catch (const Exception&) {
    }
    return 0;
}
