#include "platform/db/drivers/DriverSupport.h"

#include <QRegularExpression>
#include <cmath>

namespace orvia::db {

QString isoDateTimeText(const DateTime& value)
{
    // The fields as they are: a stored time is a wall-clock time, never one of the local zone.
    return value.toQDateTime(Qt::UTC).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

namespace {

int digits(const char* p, int n)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') return -1;
        v = v * 10 + (p[i] - '0');
    }
    return v;
}

// Serials of date-times read a moment ago on this thread, by their fields: a
// column of dates repeats its days (and mostly their times), and working a
// serial out of a calendar date costs more than finding it again.
class SerialCache {
public:
    static uint64_t key(int y, int mo, int d, int h, int mi, int s, int ms)
    {
        return (((((uint64_t(y) * 13 + uint64_t(mo)) * 32 + uint64_t(d)) * 24 + uint64_t(h)) * 60 + uint64_t(mi)) * 62
                + uint64_t(s)) * 1000 + uint64_t(ms) + 1; // 0 marks an empty slot
    }
    const double* find(uint64_t k) const
    {
        const Slot& slot = m_slots[k % SlotCount];
        return slot.key == k ? &slot.serial : nullptr;
    }
    void keep(uint64_t k, double serial) { m_slots[k % SlotCount] = Slot{k, serial}; }

private:
    static constexpr size_t SlotCount = 1021; // a prime, so that days and times spread
    struct Slot {
        uint64_t key = 0;
        double serial = 0;
    };
    Slot m_slots[SlotCount];
};

} // namespace

bool parseIsoDateTime(const char* p, int n, DateTime& out)
{
    // Fast path for the fixed layout; anything else goes through the general parser.
    if (n >= 10 && p[4] == '-' && p[7] == '-') {
        int y = digits(p, 4), mo = digits(p + 5, 2), d = digits(p + 8, 2);
        int h = 0, mi = 0, s = 0, ms = 0;
        bool ok = y >= 0 && mo >= 1 && d >= 1;
        if (ok && n > 10) {
            ok = n >= 19 && (p[10] == ' ' || p[10] == 'T') && p[13] == ':' && p[16] == ':';
            if (ok) {
                h = digits(p + 11, 2); mi = digits(p + 14, 2); s = digits(p + 17, 2);
                ok = h >= 0 && mi >= 0 && s >= 0;
            }
            if (ok && n > 19) {
                ok = p[19] == '.' && n > 20;
                int scale = 100;
                for (int i = 20; ok && i < n; ++i) {
                    if (p[i] < '0' || p[i] > '9') { ok = false; break; }
                    if (scale >= 1) { ms += (p[i] - '0') * scale; scale /= 10; }
                }
            }
        }
        if (ok && y <= 9999 && mo <= 12 && d <= 31 && h < 24 && mi < 60 && s < 62) {
            thread_local SerialCache cache;
            const uint64_t k = SerialCache::key(y, mo, d, h, mi, s, ms);
            if (const double* serial = cache.find(k)) {
                out = DateTime(*serial);
                return true;
            }
            if (QDate::isValid(y, mo, d)) {
                out = DateTime::fromParts(y, mo, d, h, mi, s > 59 ? 59 : s, ms);
                cache.keep(k, out.serial());
                return true;
            }
        }
    }
    return DateTime::tryParse(QString::fromUtf8(p, n), out);
}

bool parseIsoDateTime(const QString& text, DateTime& out)
{
    QByteArray utf8 = text.toUtf8();
    return parseIsoDateTime(utf8.constData(), int(utf8.size()), out);
}

TFieldType fieldTypeOfDeclaration(const QString& declaration, int* size)
{
    *size = 0;
    const QString d = declaration.trimmed().toUpper();
    if (d.isEmpty()) return ftUnknown;
    static const QRegularExpression args(QStringLiteral("\\(\\s*(\\d+)\\s*(?:,\\s*(\\d+)\\s*)?\\)"));
    const auto m = args.match(d);
    const int first = m.hasMatch() ? m.captured(1).toInt() : 0;
    const int second = m.hasMatch() && m.lastCapturedIndex() >= 2 ? m.captured(2).toInt() : 0;
    if (d.contains(QLatin1String("DATE")) || d.contains(QLatin1String("TIME"))) return ftDateTime;
    if (d.startsWith(QLatin1String("SMALLINT")) || d.startsWith(QLatin1String("TINYINT")) || d.startsWith(QLatin1String("BIT")))
        return ftSmallint;
    if (d.startsWith(QLatin1String("BIGINT"))) return ftLargeint;
    if (d.contains(QLatin1String("INT"))) return ftInteger;
    if (d.startsWith(QLatin1String("MONEY"))) return ftCurrency;
    if (d.startsWith(QLatin1String("DECIMAL")) || d.startsWith(QLatin1String("NUMERIC")))
        return m.hasMatch() && second <= 4 ? ftBCD : ftFMTBcd;
    if (d.contains(QLatin1String("FLOA")) || d.contains(QLatin1String("REAL")) || d.contains(QLatin1String("DOUB")))
        return ftFloat;
    if (d.contains(QLatin1String("BLOB")) || d.contains(QLatin1String("BINARY")) || d.contains(QLatin1String("IMAGE"))
        || d.contains(QLatin1String("BYTEA")))
        return ftBlob;
    if (d.contains(QLatin1String("CHAR"))) {
        *size = first;
        return first > 0 ? ftString : ftMemo;
    }
    if (d.contains(QLatin1String("TEXT")) || d.contains(QLatin1String("CLOB"))) return ftMemo;
    return ftString;
}

} // namespace orvia::db
