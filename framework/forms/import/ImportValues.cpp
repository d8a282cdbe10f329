/*
 * Turns the text of a sheet cell into a typed value by the kind of the column it fills, and holds
 * the schema catalogue shared by the imports. The result tells whether the text fits; callers must
 * test it before using the value, which may have been set even when the text was refused.
 */
#include "framework/forms/import/ImportValues.h"

#include "platform/core/Currency.h"
#include "platform/core/DateTime.h"

#include <QDateTime>
#include <QStringList>

namespace orvia {

const schema::SchemaCatalogue& importCatalogue()
{
    // Built on the first call and kept, so later calls return the same catalogue.
    static const schema::SchemaCatalogue c(schema::Schema::accountSet());
    return c;
}

bool importValue(const QString& text, schema::ValueKind kind, Variant& out)
{
    using K = schema::ValueKind;
    // Text is taken as it stands; only the other kinds read a trimmed copy.
    if (kind != K::Integer && kind != K::Numeric && kind != K::Money && kind != K::Bit && kind != K::DateTime) {
        out = Variant(text);
        return true;
    }
    const QStringView t = QStringView(text).trimmed();
    bool ok = true;
    switch (kind) {
    case K::Integer: {
        // A plain whole number is read as one; "1,000" and "3.0" go the long way.
        if (const qint64 whole = t.toLongLong(&ok); ok) {
            out = Variant(int64_t(whole));
            return true;
        }
        // With the commas gone "1,000" gives 1000, and "3.0" equals its whole part 3. "1.5"
        // differs from 1 and is refused, though `out` then holds 1.
        const double d = t.toString().remove(u',').toDouble(&ok);
        ok = ok && d == double(qint64(d));
        out = Variant(int64_t(d));
        return ok;
    }
    case K::Numeric: {
        const double d = t.toString().remove(u',').toDouble(&ok);
        out = Variant(d);
        return ok;
    }
    case K::Money: {
        // Money is parsed from the text itself, not by way of a double; on failure `out` stays as
        // it was.
        const auto c = Currency::parse(t.toString().remove(u','));
        if (c) out = Variant(*c);
        return bool(c);
    }
    case K::Bit: {
        static const QStringList yes{QStringLiteral("1"), QStringLiteral("true"), QStringLiteral("是"), QStringLiteral("√"), QStringLiteral("y")};
        static const QStringList no{QStringLiteral("0"), QStringLiteral("false"), QStringLiteral("否"), QStringLiteral("n")};
        if (yes.contains(t, Qt::CaseInsensitive)) out = Variant(true);
        else if (no.contains(t, Qt::CaseInsensitive)) out = Variant(false);
        else return false;
        return true;
    }
    case K::DateTime: {
        // The whole text must match a format, and the first match wins: "2024/3/5" fails the first
        // two and is read by "yyyy/M/d". A time is not cut off to make a date fit.
        for (const char* f : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd", "yyyy/M/d", "yyyy-M-d", "yyyy/M/d H:mm", "yyyy.M.d"}) {
            const QDateTime d = QDateTime::fromString(t.toString(), QString::fromLatin1(f));
            if (d.isValid()) {
                out = Variant(DateTime::fromQDateTime(d));
                return true;
            }
        }
        return false;
    }
    default:
        out = Variant(text);
        return true;
    }
}

} // namespace orvia
