#include "protocol/TextCipher.h"
#include "protocol/Aes.h"
#include "protocol/Md5.h"
#include "protocol/SealStamp.h"
#include "protocol/TransportSettings.h"
#include "platform/core/ByteOrder.h"
#include "platform/core/Gbk.h"

#include <QFile>

#include <atomic>

namespace orvia {

namespace {

std::atomic<int64_t> g_soapClockOffset{0};

QByteArray keyBytes(QByteArrayView keyText, int keyType)
{
    qsizetype size = 0;
    switch (keyType) {
    case 0: size = 16; break;
    case 1: size = 24; break;
    case 2: size = 32; break;
    default: throw EAESError(QStringLiteral("Invalid key type %1").arg(keyType));
    }
    return aesKeyFromText(keyText, size);
}

QString encrypt(const QString& plain, QByteArrayView keyText, int keyType)
{
    const QByteArray bytes = toGbk(plain);
    QByteArray out;
    out.reserve(8 + aesEcbSize(bytes.size()));
    appendLe64(out, uint64_t(bytes.size()));
    out.append(EncryptAesEcb(bytes, keyBytes(keyText, keyType)));
    return StrToHex(out);
}

QString decrypt(const QString& hex, QByteArrayView keyText, int keyType)
{
    const QByteArray bytes = HexToStr(hex);
    readLe64(bytes, 0); // the length is not needed: the filling is trimmed instead
    const QByteArray plain = DecryptAesEcb(QByteArrayView(bytes).sliced(8), keyBytes(keyText, keyType));
    qsizetype begin = 0, end = plain.size();
    while (begin < end && static_cast<unsigned char>(plain[begin]) <= 32) ++begin;
    while (end > begin && static_cast<unsigned char>(plain[end - 1]) <= 32) --end;
    return fromGbk(QByteArrayView(plain).sliced(begin, end - begin), GbkInvalid::Replace);
}

int hexDigit(char16_t c)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    return -1;
}

} // namespace

QString EncryptString(const QString& plain, const QString& keyText, int keyType)
{
    return encrypt(plain, toGbk(keyText), keyType);
}

QString DecryptString(const QString& hex, const QString& keyText, int keyType)
{
    return decrypt(hex, toGbk(keyText), keyType);
}

QString EncryptSoapText(const QString& plain) { return encrypt(plain, transportKeys().soapKey, 0); }
QString DecryptSoapText(const QString& hex) { return decrypt(hex, transportKeys().soapKey, 0); }

int64_t SoapClockOffset() { return g_soapClockOffset.load(std::memory_order_relaxed); }
void setSoapClockOffset(int64_t minutes) { g_soapClockOffset.store(minutes, std::memory_order_relaxed); }

QString NewSealStamp() { return newStampText(SoapClockOffset()); }

QString SealText(const QString& text)
{
    const QString stamped = text + NewSealStamp();
    return EncryptSoapText(stamped + GetMD5String(stamped));
}

QString GetMD5String(const QString& text)
{
    if (text.isEmpty()) return {};
    return QString::fromLatin1(md5Hex(toGbk(text)));
}

QString GetFileMD5(const QString& fileName)
{
    Md5 md;
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly)) {
        QByteArray buffer(1 << 20, Qt::Uninitialized);
        for (;;) {
            const qint64 n = file.read(buffer.data(), buffer.size());
            if (n <= 0) break;
            md.update(QByteArrayView(buffer.constData(), qsizetype(n)));
        }
    }
    return QString::fromLatin1(md.hexDigest());
}

QString StrToHex(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.toByteArray().toHex().toUpper());
}

QByteArray HexToStr(QStringView hex)
{
    if (hex.size() % 2 != 0)
        throw EConvertError(QStringLiteral("十六进制文本长度%1不是偶数").arg(hex.size()));
    QByteArray out(hex.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < out.size(); ++i) {
        const int hi = hexDigit(hex[2 * i].unicode()), lo = hexDigit(hex[2 * i + 1].unicode());
        if (hi < 0 || lo < 0)
            throw EConvertError(QStringLiteral("“%1”不是有效的十六进制数").arg(hex.mid(2 * i, 2).toString()));
        out[i] = char(hi << 4 | lo);
    }
    return out;
}

} // namespace orvia
