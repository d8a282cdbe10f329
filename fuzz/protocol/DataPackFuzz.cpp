// Received bytes taken as a message, as an answer block and as a parameter list text.
#include "protocol/TParameters.h"
#include "protocol/DataPack.h"
#include "protocol/PackSeal.h"
#include "protocol/PackText.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"

#include <cstdint>

using namespace orvia;

namespace {

// Reads every byte of every part, so that a view past the message shows up.
unsigned touch(const TDataPack& pack)
{
    std::vector<QByteArrayView> parts;
    QStringList lengths;
    pack.Unpack(&parts, &lengths);
    unsigned sum = 0;
    for (QByteArrayView p : parts)
        for (char c : p) sum += static_cast<unsigned char>(c);
    return sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    volatile unsigned sink = 0;
    try {
        sink = sink + touch(CreateDataPack(bytes));
    } catch (const Exception&) {
    }
    try {
        sink = sink + touch(CreateDataPack(DecompressPack(bytes, 16 << 20)));
    } catch (const Exception&) {
    }
    try {
        TParameters params;
        ParamsFromPackText(fromGbk(bytes, GbkInvalid::Replace), params);
        sink = sink + unsigned(ParamsToPackText(params).size());
    } catch (const Exception&) {
    }
    return 0;
}
