/*
 * Turns bytes from a connection into a checked request in two stages. readFrame takes the header,
 * bounds the length it announces and only then reads the rest; parseRequest opens the sealed
 * bytes, copies the parts out and compares their number with the Commands table. parseRequest does
 * not look at the stamp's age, so its caller has to pass the result to checkStamp. isWriteCommand
 * reads the same table.
 */
#include "services/dataserver/RequestFrame.h"
#include "platform/core/Gbk.h"
#include "protocol/SealStamp.h"

#include <cstring>

namespace orvia::dataserver {

namespace {

// Sixteen characters before the terminating zero, so readFrame compares 16 bytes; sizeof would
// give 17.
constexpr char TimeQuestion[] = "GetDataServerTim";
constexpr int TimeQuestionSize = PackHeaderSize + 16;

struct CommandShape {
    const char16_t* name;
    int minParts;
    bool batched; // 2 + 4·n parts
    bool writes;
};

constexpr CommandShape Commands[] = {
    {u"Conn.Open", 2, false, false},
    {u"Conn.OpenSchema", 4, false, false},
    {u"DataSet.Open", 3, false, false},
    {u"DataSet.GetParams", 3, false, false},
    {u"DataSet.UpDataPatch", 3, false, true},
    {u"Command.GetParams", 3, false, false},
    {u"Command.Excute", 3, false, true},
    {u"Query.Open", 3, false, false},
    {u"Query.Excute", 3, false, true},
    {u"Store.SetName", 3, false, false},
    {u"Store.Excute", 4, false, true},
    {u"BatchDataSet.Open", 2, true, false},
    {u"BatchDataSet.UpData", 2, true, true},
    {u"GetDataServerName", 0, false, false},
    {u"TransmitDataPack", 4, false, true},
};

const CommandShape* shapeOf(const QString& command)
{
    for (const CommandShape& c : Commands)
        if (command == QStringView(c.name)) return &c;
    return nullptr;
}

} // namespace

Frame readFrame(FrameSource& source, int64_t maxBytes, const std::function<bool(int64_t)>& reserve)
{
    char header[PackHeaderSize];
    source.readExact(header, PackHeaderSize);
    const uint32_t total = CheckPackHeader(QByteArrayView(header, PackHeaderSize));
    // With the 7-byte header this is 23, which is also the length of a single-block sealed
    // request, so that length is decided by content here and never reaches the check below.
    if (total == TimeQuestionSize) {
        char question[16];
        source.readExact(question, 16);
        if (std::memcmp(question, TimeQuestion, 16) == 0) return Frame{FrameKind::TimeQuestion, {}};
        throw EFrameError(QStringLiteral("请求的长度与内容不符"));
    }
    // The smallest sealed request is one AES block behind the header.
    if (total < uint32_t(PackHeaderSize + 16) || int64_t(total) > maxBytes || (total - PackHeaderSize) % 16 != 0)
        throw EFrameError(QStringLiteral("请求头无效或请求过大（%1字节）").arg(total));
    // A total of 39 (7 + 2 · 16) can get this far, while 40 leaves a remainder of 1 and has
    // already been refused.
    if (!reserve(total)) throw EFrameError(QStringLiteral("服务器繁忙：请求缓冲已满"));
    Frame f;
    f.bytes.resize(qsizetype(total));
    // The source has already given up the header, so it is copied back in front of the rest.
    std::memcpy(f.bytes.data(), header, PackHeaderSize);
    source.readExact(f.bytes.data() + PackHeaderSize, qsizetype(total) - PackHeaderSize);
    return f;
}

QString ParsedRequest::sessionKey() const
{
    if (command == u"GetDataServerName" || command == u"TransmitDataPack" || parts.empty()) return {};
    return text(0);
}

QString ParsedRequest::text(size_t part) const
{
    if (part >= parts.size()) return {};
    return fromGbk(parts[part], GbkInvalid::Replace);
}

ParsedRequest parseRequest(QByteArrayView enciphered, int64_t maxInflated, const PackReserve& reserve)
{
    OpenedPack opened = OpenSealedPack(enciphered, maxInflated, reserve);
    ParsedRequest r;
    std::vector<QByteArrayView> views;
    try {
        r.command = opened.message.Unpack(&views);
    } catch (const Exception&) {
        // Whatever way unpacking fails, the client sees the same refusal code.
        throw ESealError(9, sealRefusalText(9));
    }
    r.guid = opened.requestGuid;
    r.stampClock = opened.stampClock;
    // The views own no bytes, so the parts are copied to outlive `opened`, and the sum of their
    // sizes is reserved before the first copy.
    int64_t partBytes = 0;
    for (QByteArrayView v : views) partBytes += v.size();
    if (reserve && !reserve(partBytes)) throw ESealError(2, sealRefusalText(2));
    r.parts.reserve(views.size());
    for (QByteArrayView v : views) r.parts.push_back(v.toByteArray());

    const CommandShape* shape = shapeOf(r.command);
    if (!shape) throw ERequestError(QStringLiteral("数据服务器不支持命令“%1”。").arg(r.command));
    const int n = int(r.parts.size());
    // A batched command passes with 2, 6 or 10 parts, while 7 leaves (7 - 2) % 4 = 1. For the
    // others minParts is only a lower bound.
    if (n < shape->minParts || (shape->batched && (n - 2) % 4 != 0))
        throw ERequestError(QStringLiteral("命令“%1”的数据部分个数不对（%2）。").arg(r.command).arg(n));
    // A non-empty key also proves that parts[0] exists. The limit counts bytes, and commands
    // without a key may have a longer first part.
    if (!r.sessionKey().isEmpty() && r.parts[0].size() > 512)
        throw ERequestError(QStringLiteral("会话标识过长。"));
    return r;
}

void checkStamp(const ParsedRequest& request, int64_t now, int toleranceMinutes)
{
    const int64_t apart = std::abs(request.stampClock - now);
    // The bound itself is refused: with 5 minutes, 299999 ms passes and 300000 does not.
    if (apart >= qint64(toleranceMinutes) * 60000) throw ESealError(5, sealRefusalText(5));
}

bool isWriteCommand(const QString& command)
{
    const CommandShape* shape = shapeOf(command);
    return shape && shape->writes;
}

} // namespace orvia::dataserver
