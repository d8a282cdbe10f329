// The two backends' spellings of what the shared walk emits.

#include "platform/core/DateTime.h"
#include "platform/db/sql/SqlEmitter.h"

#include <QRegularExpression>

namespace orvia::sql {

namespace {

// Tells a count known at translation time from an SQL expression: the emitters write the first
// straight into the text and let the database work out the second.
bool isIntegerText(const QString& s)
{
    static const QRegularExpression re(QStringLiteral("^-?\\d+$"));
    return re.match(s).hasMatch();
}

// Expects the name in lower case, as TypeName holds it.
bool isCharType(const QString& t)
{
    return t == u"varchar" || t == u"nvarchar" || t == u"char" || t == u"nchar" || t == u"text" || t == u"ntext"
           || t == u"sysname";
}

// The text length a character conversion keeps: -1 for unbounded.
int textLength(const TypeName& type)
{
    // A length of -2 is "max", as in varchar(max).
    if (type.name == u"text" || type.name == u"ntext" || type.length == -2)
        return -1;
    if (type.name == u"sysname")
        return 128;
    // Without a length a conversion keeps 30 characters, the server's default for CONVERT and
    // CAST.
    return type.length == -1 ? 30 : type.length;
}

// The types whose values castTo fills with blanks.
bool isFixedChar(const TypeName& type)
{
    return type.name == u"char" || type.name == u"nchar";
}

// One CONVERT style with its strftime format for SQLite and its to_char format for PostgreSQL.
// Both must write the same text, or the two databases would answer differently.
struct DateStyle {
    int style;
    const char* sqlite;
    const char* postgres;
};

// The CONVERT styles for dates that the system writes.
const DateStyle* dateStyle(int style)
{
    static const DateStyle styles[] = {
        {120, "%Y-%m-%d %H:%M:%S", "YYYY-MM-DD HH24:MI:SS"}, {20, "%Y-%m-%d %H:%M:%S", "YYYY-MM-DD HH24:MI:SS"},
        {121, "%Y-%m-%d %H:%M:%f", "YYYY-MM-DD HH24:MI:SS.MS"}, {21, "%Y-%m-%d %H:%M:%f", "YYYY-MM-DD HH24:MI:SS.MS"},
        {23, "%Y-%m-%d", "YYYY-MM-DD"},   {112, "%Y%m%d", "YYYYMMDD"},     {111, "%Y/%m/%d", "YYYY/MM/DD"},
        {102, "%Y.%m.%d", "YYYY.MM.DD"},  {108, "%H:%M:%S", "HH24:MI:SS"}, {8, "%H:%M:%S", "HH24:MI:SS"},
        {24, "%H:%M:%S", "HH24:MI:SS"},   {101, "%m/%d/%Y", "MM/DD/YYYY"}, {103, "%d/%m/%Y", "DD/MM/YYYY"},
        {110, "%m-%d-%Y", "MM-DD-YYYY"},
    };
    for (const DateStyle& s : styles)
        if (s.style == style)
            return &s;
    // Callers treat null as a style that cannot be translated and fail.
    return nullptr;
}

// Brings a date literal to one fixed form while translating: '2024-3-1 8:05' becomes '2024-03-01
// 08:05:00.000'. Text that is no date throws here, before any SQL runs.
QString canonicalDate(const QString& text)
{
    if (text.trimmed().isEmpty()) // the server reads '' as its first day
        return QStringLiteral("1900-01-01 00:00:00.000");
    DateTime d;
    if (!DateTime::tryParse(text.trimmed(), d))
        throw ESqlTranslateError(QStringLiteral("无法识别的日期文字 '%1'").arg(text), QString());
    // Fixed width and milliseconds match what the SQLite expressions below produce, so dates held
    // as text compare and sort in time order.
    return d.toQDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

// Writes SQL for SQLite, where dates are text of the form "YYYY-MM-DD HH:MM:SS.SSS" and exact
// numbers go through the orvia_ functions. The SQL therefore needs a connection on which
// registerSqliteFunctions has run. Each override returns a fragment built from fragments that are
// already SQL.
class SqliteEmitter final : public Emitter {
public:
    using Emitter::Emitter;

protected:
    bool isPostgres() const override { return false; }
    // Numbered, so that a fragment written several times, as the date in dateAdd, refers to the
    // same value each time.
    QString parameter(int slot) const override { return u'?' + QString::number(slot); }
    // Local time with milliseconds, in the form of the stored dates.
    QString now() const override { return QStringLiteral("strftime('%Y-%m-%d %H:%M:%f', 'now', 'localtime')"); }
    QString createTempAs(const QString& name) const override
    {
        return QStringLiteral("CREATE TEMP TABLE ") + name + QStringLiteral(" AS ");
    }
    // The temp. prefix keeps the statement from dropping a table of the same name in the main
    // database.
    QString dropTemp(const QString& name) const override { return QStringLiteral("DROP TABLE temp.") + name; }
    // Names the columns' types outright, since a SQLite table made AS a query would not keep their
    // NOCASE collation.
    QString declareTemp(const QString& name, const QStringList& columns, const std::vector<ValueKind>& kinds) const override
    {
        QStringList defs;
        for (int i = 0; i < columns.size(); ++i) {
            // The kinds may be fewer than the columns; a column without one is declared without a
            // type.
            const ValueKind k = size_t(i) < kinds.size() ? kinds[size_t(i)] : ValueKind::Unknown;
            // SQLite derives the affinity from the spelling: DATETEXT contains TEXT and keeps its
            // values as text, while MONEY matches none of its patterns and becomes numeric.
            const char* type = k == ValueKind::Text       ? " TEXT COLLATE NOCASE"
                               : k == ValueKind::Integer  ? " INTEGER"
                               : k == ValueKind::Money    ? " MONEY"
                               : k == ValueKind::Decimal  ? " NUMERIC"
                               : k == ValueKind::Float    ? " REAL"
                               : k == ValueKind::DateTime ? " DATETEXT"
                               : k == ValueKind::Binary   ? " BLOB"
                                                          : "";
            defs << identifier(columns[i]) + QLatin1String(type);
        }
        return QStringLiteral("CREATE TEMP TABLE ") + name + QStringLiteral(" (") + defs.join(u", ") + u')';
    }

    QString columnType(const TypeName& type) const override
    {
        const QString& t = type.name;
        // NOCASE makes comparisons on the column ignore the case of ASCII letters.
        if (isCharType(t))
            return QStringLiteral("TEXT COLLATE NOCASE");
        if (t == u"int" || t == u"integer" || t == u"bigint" || t == u"smallint" || t == u"tinyint" || t == u"bit")
            return QStringLiteral("INTEGER");
        if (t == u"float" || t == u"real")
            return QStringLiteral("REAL");
        if (t == u"decimal" || t == u"numeric" || t == u"money" || t == u"smallmoney")
            return QStringLiteral("NUMERIC");
        // Catches date, datetime, smalldatetime and the like by the part they share.
        if (t.contains(u"date"))
            return QStringLiteral("TEXT");
        fail(QStringLiteral("临时表列类型 %1").arg(t));
    }

    // A date has the type TEXT here because it is stored so; money and the kinds without a case of
    // their own are NUMERIC.
    QString sqlTypeFor(ValueKind kind) const override
    {
        switch (kind) {
        case ValueKind::Text:
        case ValueKind::DateTime: return QStringLiteral("TEXT");
        case ValueKind::Integer: return QStringLiteral("INTEGER");
        case ValueKind::Float: return QStringLiteral("REAL");
        case ValueKind::Binary: return QStringLiteral("BLOB");
        default: return QStringLiteral("NUMERIC");
        }
    }

    // CONVERT and CAST. The target type picks the branch; the style counts only for character
    // targets, where a positive one formats a date.
    QString castTo(const Emitted& v, const TypeName& type, int style) const override
    {
        const QString& t = type.name;
        if (isCharType(t)) {
            QString x;
            if (style > 0) {
                const DateStyle* s = dateStyle(style);
                if (!s)
                    fail(QStringLiteral("CONVERT 样式 %1").arg(style));
                // CONVERT(varchar(10), d, 120) becomes substr(strftime('%Y-%m-%d %H:%M:%S', d), 1,
                // 10), which cuts the result to the date.
                x = QStringLiteral("strftime('%1', %2)").arg(QLatin1String(s->sqlite), v.sql);
            } else if (v.kind == ValueKind::Money) {
                // Money as text has two decimals: 12.5 gives '12.50', and 1000, held as an
                // integer, gives '1000.00'.
                x = QStringLiteral("printf('%.2f', ") + v.sql + u')';
            } else {
                x = QStringLiteral("CAST(") + v.sql + QStringLiteral(" AS TEXT)");
            }
            const int n = textLength(type);
            // The blanks are added first and the cut comes after: 'ab' as char(5) gets five blanks
            // and is cut to 'ab' with three.
            if (isFixedChar(type)) // filled with blanks to the length
                return QStringLiteral("substr(%1 || '%3', 1, %2)").arg(x).arg(n).arg(QString(n, u' '));
            return n < 0 ? x : QStringLiteral("substr(%1, 1, %2)").arg(x).arg(n);
        }
        // SQLite's cast cuts towards zero, as the server does: 2.7 gives 2 and -2.7 gives -2.
        if (t == u"int" || t == u"integer" || t == u"bigint" || t == u"smallint" || t == u"tinyint")
            return QStringLiteral("CAST(") + v.sql + QStringLiteral(" AS INTEGER)");
        if (t == u"float" || t == u"real")
            return QStringLiteral("CAST(") + v.sql + QStringLiteral(" AS REAL)");
        // A missing scale is 0, so decimal(10) rounds 2.5 to 3. The precision puts no limit on the
        // value here.
        if (t == u"decimal" || t == u"numeric")
            return QStringLiteral("orvia_round(%1, %2)").arg(v.sql).arg(type.scale < 0 ? 0 : type.scale);
        if (t == u"money" || t == u"smallmoney")
            return QStringLiteral("orvia_round(%1, 4)").arg(v.sql);
        // A date as text may be written in any of the server's forms ("2024-3-1").
        const QString d = v.kind == ValueKind::DateTime ? v.sql : QStringLiteral("orvia_datetime(") + v.sql + u')';
        // A date keeps the full form with midnight as its time, so that it equals a stored
        // date-time of that midnight.
        if (t == u"date")
            return QStringLiteral("strftime('%Y-%m-%d 00:00:00.000', ") + d + u')';
        return QStringLiteral("strftime('%Y-%m-%d %H:%M:%f', ") + d + u')';
    }

    // SQLite's LIKE already ignores the case of ASCII letters.
    QString like(const Emitted& v, const QString& pattern, bool negated) const override
    {
        return v.sql + (negated ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ")) + pattern;
    }
    QString left(const QString& s, const QString& n) const override
    {
        return QStringLiteral("substr(") + s + QStringLiteral(", 1, ") + n + u')';
    }
    QString right(const QString& s, const QString& n) const override
    {
        // A negative start counts from the end: the last three characters are substr(s, -3).
        if (isIntegerText(n) && n.toInt() > 0)
            return QStringLiteral("substr(") + s + QStringLiteral(", -") + n + u')';
        // A computed count may be 0, and substr(s, 0) would return the whole text, so counts that
        // are not positive give ''. The brackets in -(%2) keep an expression such as a - 1
        // together under the minus.
        return QStringLiteral("(CASE WHEN %2 > 0 THEN substr(%1, -(%2)) ELSE '' END)").arg(s, n);
    }
    QString textOf(const Emitted& v) const override { return v.inner(); }

    // strftime returns digits as text, '03' for March; the cast makes the number 3 of it.
    QString datePart(const QString& part, const QString& d) const override
    {
        auto field = [&](const char* f) { return QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)").arg(QLatin1String(f), d); };
        if (part == u"year") return field("%Y");
        if (part == u"month") return field("%m");
        if (part == u"day") return field("%d");
        if (part == u"hour") return field("%H");
        if (part == u"minute") return field("%M");
        if (part == u"second") return field("%S");
        if (part == u"dayofyear") return field("%j");
        // %w counts from Sunday as 0, and the server's default counts from Sunday as 1.
        if (part == u"weekday") return u'(' + field("%w") + QStringLiteral(" + 1)");
        // Whole-number division: March gives (3 + 2) / 3 = 1 and April (4 + 2) / 3 = 2.
        if (part == u"quarter") return QStringLiteral("((") + field("%m") + QStringLiteral(" + 2) / 3)");
        fail(QStringLiteral("日期部分 %1").arg(part));
    }

    QString dateAdd(const QString& part, const QString& n, const QString& d) const override
    {
        const QString count = isIntegerText(n) ? n : QStringLiteral("CAST(") + n + QStringLiteral(" AS INTEGER)");
        // The amount as a strftime modifier: 3 gives '3 days' as one literal, an expression is
        // joined to ' days' when the statement runs.
        auto modifier = [&](const char* unit) {
            return isIntegerText(n) ? literal(n + u' ' + QLatin1String(unit))
                                    : count + QStringLiteral(" || ' ") + QLatin1String(unit) + u'\'';
        };
        if (part == u"day" || part == u"hour" || part == u"minute" || part == u"second") {
            const char* unit = part == u"day" ? "days" : part == u"hour" ? "hours" : part == u"minute" ? "minutes" : "seconds";
            return QStringLiteral("strftime('%Y-%m-%d %H:%M:%f', ") + d + QStringLiteral(", ") + modifier(unit) + u')';
        }
        if (part == u"month" || part == u"year") {
            // Months are added to the first of the month, then the day is kept but cut
            // to the last day of the target month, as the server does (31 Jan + 1 month
            // is the last day of February); the time of day is kept.
            const QString months = part == u"year"
                                       ? (isIntegerText(n) ? QString::number(n.toInt() * 12) : u'(' + count + QStringLiteral(") * 12"))
                                       : count;
            const QString m = isIntegerText(months) ? literal(months + QStringLiteral(" months"))
                                                    : months + QStringLiteral(" || ' months'");
            // For 2024-01-31 08:00 plus one month: the first of the month moves to 2024-02-01,
            // min(31, 29) - 1 adds 28 days, which gives 2024-02-29, and the text from position 11
            // on brings back ' 08:00:00.000'. The date expression is written four times and must
            // give the same value each time.
            return QStringLiteral("(date(%1, 'start of month', %2, (min(CAST(strftime('%d', %1) AS INTEGER), "
                                  "CAST(strftime('%d', %1, 'start of month', %2, '+1 months', '-1 days') AS INTEGER)) - 1)"
                                  " || ' days') || substr(strftime('%Y-%m-%d %H:%M:%f', %1), 11))")
                .arg(d, m);
        }
        fail(QStringLiteral("DATEADD(%1, ...)").arg(part));
    }

    // A modifier may hold a fraction: 1.5 days moves the time by 36 hours.
    QString addFractionalDays(const QString& n, const QString& d) const override
    {
        return QStringLiteral("strftime('%Y-%m-%d %H:%M:%f', ") + d + QStringLiteral(", (") + n + QStringLiteral(") || ' days')");
    }
    // The quotient is NULL for a zero divisor. Money 10 / 3 becomes orvia_div(10, 3, 4), which is
    // 3.3333; without the cast in the inexact case, 7 / 2 of two integers would be 3.
    QString decimalDivision(const Emitted& a, const Emitted& b, ValueKind result) const override
    {
        // Money divides to four places, a decimal as near as a double holds it.
        if (isExactKind(result))
            return QStringLiteral("orvia_div(%1, %2, %3)").arg(a.sql, b.sql, result == ValueKind::Money ? u"4" : u"-1");
        // A whole amount of money is stored as an integer: divided as a real number.
        return QStringLiteral("CAST(") + a.sql + QStringLiteral(" AS REAL) / ") + b.sql;
    }
    // Money and decimals are computed exactly by the connection's functions
    // (SqliteFunctions.h): SQLite would add and multiply their doubles.
    QString arithmetic(QChar op, const Emitted& a, const Emitted& b, ValueKind result) const override
    {
        // Results that are not exact kinds take the plain operator of the base class.
        if (!isExactKind(result))
            return Emitter::arithmetic(op, a, b, result);
        // 1.11 * 0.333 is 0.36963; it is rounded to 0.3696 when both sides are money and kept
        // whole when one is another kind.
        if (op == u'*') // money times money is money, of four places
            return QStringLiteral("orvia_mul(%1, %2, %3)")
                .arg(a.sql, b.sql, a.kind == ValueKind::Money && b.kind == ValueKind::Money ? u"4" : u"-1");
        // Whatever is neither * nor + is written as a subtraction, so division must not come this
        // way; decimalDivision handles it.
        return QStringLiteral("orvia_%1(%2, %3)").arg(op == u'+' ? u"add" : u"sub", a.sql, b.sql);
    }
    // The exact sum avoids the error that grows when SQLite adds doubles row by row.
    QString sum(const QString& inner, ValueKind kind) const override
    {
        return isExactKind(kind) ? QStringLiteral("orvia_sum(") + inner + u')' : Emitter::sum(inner, kind);
    }
    QString average(const QString& inner, ValueKind kind) const override
    {
        // Money averages to four places, a decimal to six or more.
        if (kind == ValueKind::Money)
            return QStringLiteral("orvia_avg_money(") + inner + u')';
        return kind == ValueKind::Decimal ? QStringLiteral("orvia_avg(") + inner + u')' : Emitter::average(inner, kind);
    }
    // 1900-01-02 12:00 is 1.5; as a whole number it is rounded to 2, not cut, as the server does
    // when it converts a date-time to an integer.
    QString dayNumber(const QString& d, bool whole) const override
    {
        // 2415020.5 is the Julian day of 1900-01-01 00:00.
        return whole ? QStringLiteral("CAST(round(julianday(%1) - 2415020.5) AS INTEGER)").arg(d)
                     : QStringLiteral("(julianday(%1) - 2415020.5)").arg(d);
    }
    // PINYIN is the collation that registerSqliteFunctions adds; SQLite does not know it
    // otherwise.
    QString namesOrder(const QString& sql) const override { return sql + QStringLiteral(" COLLATE PINYIN"); }

    // Counts the boundaries crossed from a to b, not the time that passed, and is negative when b
    // is earlier.
    QString dateDiff(const QString& part, const QString& a, const QString& b) const override
    {
        // date() drops the time first, so 23:59 to 00:01 of the next day is 1.
        if (part == u"day")
            return QStringLiteral("CAST(julianday(date(%2)) - julianday(date(%1)) AS INTEGER)").arg(a, b);
        if (part == u"year")
            return u'(' + datePart(QStringLiteral("year"), b) + QStringLiteral(" - ") + datePart(QStringLiteral("year"), a) + u')';
        // December 2023 to January 2024: (2024 - 2023) * 12 + 1 - 12 = 1.
        if (part == u"month")
            return QStringLiteral("((%1 - %2) * 12 + %3 - %4)")
                .arg(datePart(QStringLiteral("year"), b), datePart(QStringLiteral("year"), a),
                     datePart(QStringLiteral("month"), b), datePart(QStringLiteral("month"), a));
        // Both times are cut to the start of their unit before subtracting, so 08:59 to 09:01 is
        // one hour.
        const char* fmt = part == u"hour" ? "%Y-%m-%d %H:00:00" : part == u"minute" ? "%Y-%m-%d %H:%M:00" : "%Y-%m-%d %H:%M:%S";
        // Units in a day, as julianday differences are in days. The round() in the result takes
        // away the small error of those fractions, which a bare cast could turn into one unit too
        // few.
        const int factor = part == u"hour" ? 24 : part == u"minute" ? 1440 : 86400;
        return QStringLiteral("CAST(round((julianday(strftime('%1', %3)) - julianday(strftime('%1', %2))) * %4) AS INTEGER)")
            .arg(QLatin1String(fmt), a, b)
            .arg(factor);
    }

    // A float is inexact anyway and keeps SQLite's own round().
    QString round(const QString& x, const QString& n, ValueKind kind) const override
    {
        // Half away from zero on the exact value (SQLite rounds the double's digits).
        if (kind != ValueKind::Float)
            return QStringLiteral("orvia_round(") + x + QStringLiteral(", ") + n + u')';
        return QStringLiteral("round(") + x + QStringLiteral(", ") + n + u')';
    }
    // The average of integers is an integer cut towards zero: 1 and 2 give 1.
    QString truncatedAverage(const QString& x) const override
    {
        return QStringLiteral("CAST(avg(") + x + QStringLiteral(") AS INTEGER)");
    }
    QString dateLiteral(const QString& text) const override { return literal(canonicalDate(text)); }
    QString caseless(const QString& sql) const override { return u'(' + sql + QStringLiteral(" COLLATE NOCASE)"); }
    // SQLite's built-in row number, by which a statement can name a single row.
    QString rowIdentity() const override { return QStringLiteral("rowid"); }
    // Lists the session's temporary tables under the column names of the server's sysobjects; each
    // row is a user table, 'U'.
    QString temporaryObjects() const override
    {
        return QStringLiteral("SELECT name COLLATE NOCASE AS name, rowid AS id, 'U' AS xtype, 'U' AS type "
                              "FROM temp.sqlite_master WHERE type = 'table'");
    }
    // A subquery as a value: NULL when no such table exists, so a test for NULL tells whether the
    // table is there.
    QString temporaryObjectId(const QString& tableName) const override
    {
        return QStringLiteral("(SELECT rowid FROM temp.sqlite_master WHERE type = 'table' AND name = %1 COLLATE NOCASE)")
            .arg(literal(tableName));
    }
    // For n = 3, quote(zeroblob(3)) is X'000000'; three characters from the third on are '000',
    // and replacing each zero by 'ab' gives 'ababab'. A negative n gives NULL.
    QString repeat(const QString& text, const QString& n) const override
    {
        // n zeros from the hex text of an n-byte blob, each replaced by the text.
        return QStringLiteral("(CASE WHEN %2 < 0 THEN NULL ELSE replace(substr(quote(zeroblob(CAST(%2 AS INTEGER))), 3, "
                              "CAST(%2 AS INTEGER)), '0', %1) END)")
            .arg(text, n);
    }
    QString numericList(const QString& query) const override
    {
        // SQLite gives the lookup the number's affinity by itself.
        return query;
    }
};

// Writes SQL for PostgreSQL, which does not mix types as freely as SQLite. Character columns are
// citext and dates timestamp(3), so many fragments carry a cast that SQLite does without.
class PgEmitter final : public Emitter {
public:
    using Emitter::Emitter;

protected:
    bool isPostgres() const override { return true; }
    // NULL sorts as the lowest value, as on the server; PostgreSQL by itself puts NULLs last in
    // ascending order. SQLite already sorts them first and needs no override.
    QString orderDirection(bool descending) const override
    {
        return descending ? QStringLiteral(" DESC NULLS LAST") : QStringLiteral(" NULLS FIRST");
    }
    QString parameter(int slot) const override { return u'$' + QString::number(slot); }
    // The time of the running statement; now() would stand still at the start of the transaction.
    QString now() const override { return QStringLiteral("CAST(statement_timestamp() AS timestamp(3))"); }
    QString createTempAs(const QString& name) const override
    {
        return QStringLiteral("CREATE TEMP TABLE ") + name + QStringLiteral(" AS ");
    }
    // pg_temp. limits the drop to the session's own table, even if a permanent one has the same
    // name.
    QString dropTemp(const QString& name) const override { return QStringLiteral("DROP TABLE pg_temp.") + name; }
    // A table made from a query keeps citext and the other types of its columns.
    QString declareTemp(const QString&, const QStringList&, const std::vector<ValueKind>&) const override { return {}; }

    QString columnType(const TypeName& type) const override
    {
        const QString& t = type.name;
        // citext compares without regard to case. The length given for the column is not enforced.
        if (isCharType(t))
            return QStringLiteral("citext");
        if (t == u"int" || t == u"integer")
            return QStringLiteral("integer");
        if (t == u"bigint")
            return QStringLiteral("bigint");
        // PostgreSQL has no one-byte integer, so smallint serves for tinyint; bit is kept as a
        // number too.
        if (t == u"smallint" || t == u"tinyint" || t == u"bit")
            return QStringLiteral("smallint");
        if (t == u"float")
            return QStringLiteral("double precision");
        if (t == u"real")
            return QStringLiteral("real");
        if (t == u"money" || t == u"smallmoney")
            return QStringLiteral("numeric(19,4)");
        // Without precision or scale a decimal is (18, 0), the server's default.
        if (t == u"decimal" || t == u"numeric")
            return QStringLiteral("numeric(%1,%2)").arg(type.length < 0 ? 18 : type.length).arg(type.scale < 0 ? 0 : type.scale);
        if (t.contains(u"date"))
            return QStringLiteral("timestamp(3)");
        fail(QStringLiteral("临时表列类型 %1").arg(t));
    }

    QString sqlTypeFor(ValueKind kind) const override
    {
        switch (kind) {
        case ValueKind::Text: return QStringLiteral("text");
        // Every integer is taken as bigint, wide enough for the narrower ones.
        case ValueKind::Integer: return QStringLiteral("bigint");
        case ValueKind::Money: return QStringLiteral("numeric(19,4)");
        case ValueKind::DateTime: return QStringLiteral("timestamp(3)");
        case ValueKind::Float: return QStringLiteral("double precision");
        case ValueKind::Binary: return QStringLiteral("bytea");
        default: return QStringLiteral("numeric");
        }
    }

    // The branches follow those of the SQLite emitter and must give the same values; what differs
    // is how PostgreSQL rounds, fills and types them.
    QString castTo(const Emitted& v, const TypeName& type, int style) const override
    {
        const QString& t = type.name;
        // citext converts to other types through text.
        const QString x = v.kind == ValueKind::Text ? QStringLiteral("CAST(") + v.sql + QStringLiteral(" AS text)") : v.sql;
        if (isCharType(t)) {
            QString s;
            if (style > 0) {
                const DateStyle* ds = dateStyle(style);
                if (!ds)
                    fail(QStringLiteral("CONVERT 样式 %1").arg(style));
                // The cast lets a date given as text or as a parameter be formatted like a column.
                s = QStringLiteral("to_char(CAST(%1 AS timestamp(3)), '%2')").arg(v.sql, QLatin1String(ds->postgres));
            } else if (v.kind == ValueKind::Money) {
                // Two decimals, as in SQLite's printf: 12.5 gives '12.50'.
                s = QStringLiteral("CAST(round(%1, 2) AS text)").arg(v.sql);
            } else {
                s = v.sql;
            }
            const int n = textLength(type);
            // rpad also cuts a text that is longer than the length. A cast to char(n) would not
            // do: PostgreSQL drops its blanks again when it becomes text.
            if (isFixedChar(type)) // filled with blanks to the length, kept when concatenated
                return QStringLiteral("rpad(CAST(%1 AS text), %2)").arg(s).arg(n);
            // An explicit cast to varchar(n) cuts a longer text without an error.
            return n < 0 ? QStringLiteral("CAST(") + s + QStringLiteral(" AS text)")
                         : QStringLiteral("CAST(%1 AS varchar(%2))").arg(s).arg(n);
        }
        // Only these kinds get trunc(): 2.7 must become 2, where a bare cast gives 3.
        const bool fractional = v.kind == ValueKind::Decimal || v.kind == ValueKind::Money || v.kind == ValueKind::Float;
        if (t == u"int" || t == u"integer" || t == u"bigint" || t == u"smallint" || t == u"tinyint") {
            const QString target = t == u"bigint" ? QStringLiteral("bigint") : t == u"int" || t == u"integer" ? QStringLiteral("integer") : QStringLiteral("smallint");
            // The server cuts fractions towards zero; PostgreSQL would round.
            return QStringLiteral("CAST(") + (fractional ? QStringLiteral("trunc(") + x + u')' : x) + QStringLiteral(" AS ")
                   + target + u')';
        }
        if (t == u"float")
            return QStringLiteral("CAST(") + x + QStringLiteral(" AS double precision)");
        if (t == u"real")
            return QStringLiteral("CAST(") + x + QStringLiteral(" AS real)");
        // Unlike the SQLite form, this one enforces the precision: a value too large for it is an
        // error.
        if (t == u"decimal" || t == u"numeric")
            return QStringLiteral("CAST(%1 AS numeric(%2,%3))").arg(x).arg(type.length < 0 ? 18 : type.length).arg(type.scale < 0 ? 0 : type.scale);
        if (t == u"money" || t == u"smallmoney")
            return QStringLiteral("CAST(") + x + QStringLiteral(" AS numeric(19,4))");
        // Through date to lose the time, then back to timestamp(3), so that the result has the
        // type of the other dates.
        if (t == u"date")
            return QStringLiteral("CAST(CAST(") + x + QStringLiteral(" AS date) AS timestamp(3))");
        return QStringLiteral("CAST(") + x + QStringLiteral(" AS timestamp(3))");
    }

    QString like(const Emitted& v, const QString& pattern, bool negated) const override
    {
        // The server's LIKE ignores case.
        return textOf(v) + (negated ? QStringLiteral(" NOT ILIKE ") : QStringLiteral(" ILIKE ")) + pattern;
    }
    QString left(const QString& s, const QString& n) const override
    {
        return QStringLiteral("left(") + s + QStringLiteral(", ") + n + u')';
    }
    QString right(const QString& s, const QString& n) const override
    {
        return QStringLiteral("right(") + s + QStringLiteral(", ") + n + u')';
    }
    // PostgreSQL does not turn a number or date into text by itself as a text function's argument,
    // so other kinds are cast; text, NULL and values of unknown kind go as they are.
    QString textOf(const Emitted& v) const override
    {
        if (v.kind == ValueKind::Text || v.kind == ValueKind::Unknown || v.kind == ValueKind::Null)
            return v.inner();
        // Bytes read as the characters they hold, as the server reads a binary value as text.
        if (v.kind == ValueKind::Binary)
            return QStringLiteral("encode(") + v.sql + QStringLiteral(", 'escape')");
        return QStringLiteral("CAST(") + v.sql + QStringLiteral(" AS text)");
    }

    QString datePart(const QString& part, const QString& d) const override
    {
        auto field = [&](const char* f) {
            // The cast gives EXTRACT a type to work on when d is text or a parameter.
            return QStringLiteral("CAST(EXTRACT(%1 FROM CAST(%2 AS timestamp(3))) AS integer)").arg(QLatin1String(f), d);
        };
        if (part == u"year") return field("YEAR");
        if (part == u"month") return field("MONTH");
        if (part == u"day") return field("DAY");
        if (part == u"hour") return field("HOUR");
        if (part == u"minute") return field("MINUTE");
        // EXTRACT(SECOND) includes the fraction, and a bare cast would round 59.7 to 60, a second
        // that does not exist.
        if (part == u"second") return QStringLiteral("CAST(trunc(EXTRACT(SECOND FROM CAST(%1 AS timestamp(3)))) AS integer)").arg(d);
        if (part == u"dayofyear") return field("DOY");
        // DOW is 0 for Sunday, so Sunday becomes 1 as in the SQLite form.
        if (part == u"weekday") return u'(' + field("DOW") + QStringLiteral(" + 1)");
        if (part == u"quarter") return field("QUARTER");
        fail(QStringLiteral("日期部分 %1").arg(part));
    }

    QString dateAdd(const QString& part, const QString& n, const QString& d) const override
    {
        // A computed count loses its fraction towards zero, as the cast to INTEGER does on SQLite.
        const QString count = isIntegerText(n) ? n : QStringLiteral("CAST(trunc(CAST(") + n + QStringLiteral(" AS numeric)) AS integer)");
        const char* unit = part == u"day" ? "1 day" : part == u"hour" ? "1 hour" : part == u"minute" ? "1 minute"
                           : part == u"second" ? "1 second" : part == u"month" ? "1 month" : part == u"year" ? "1 year" : nullptr;
        if (!unit)
            fail(QStringLiteral("DATEADD(%1, ...)").arg(part));
        // Adding '1 month' already stops at the last day of a shorter month (31 January plus one
        // is the end of February), so the SQLite emitter's construction is not needed here.
        return QStringLiteral("(CAST(%1 AS timestamp(3)) + %2 * INTERVAL '%3')").arg(d, count, QLatin1String(unit));
    }

    // An interval may be multiplied by a fraction: 1.5 times a day is 36 hours.
    QString addFractionalDays(const QString& n, const QString& d) const override
    {
        return QStringLiteral("(CAST(%1 AS timestamp(3)) + (%2) * INTERVAL '1 day')").arg(d, n);
    }
    QString dayNumber(const QString& d, bool whole) const override
    {
        // Seconds since 1900-01-01 over 86400: 1900-01-02 12:00 is 129600 seconds, or 1.5 days.
        const QString days = QStringLiteral("(EXTRACT(EPOCH FROM (CAST(%1 AS timestamp(3)) - TIMESTAMP '1900-01-01')) / 86400)").arg(d);
        return whole ? QStringLiteral("CAST(round(%1) AS integer)").arg(days)
                     : QStringLiteral("CAST(%1 AS double precision)").arg(days);
    }
    // The schema's ICU collation (Chinese, letters first; see SchemaInstaller).
    QString namesOrder(const QString& sql) const override { return sql + QStringLiteral(" COLLATE orvia_pinyin"); }
    QString decimalDivision(const Emitted& a, const Emitted& b, ValueKind) const override
    {
        // A value of unknown type (a parameter) would be taken for an integer.
        auto side = [](const Emitted& v) {
            return isNumberKind(v.kind) && v.kind != ValueKind::Integer ? v.sql
                                                                        : QStringLiteral("CAST(") + v.sql + QStringLiteral(" AS numeric)");
        };
        // True when one side is known to have a fractional type; with both sides known as numbers,
        // PostgreSQL then divides without cutting.
        const bool exact = (isNumberKind(a.kind) && a.kind != ValueKind::Integer) || (isNumberKind(b.kind) && b.kind != ValueKind::Integer);
        // Otherwise casting the left side is enough, since numeric divided by an integer is
        // numeric: a parameter over 3 becomes CAST($1 AS numeric) / 3.
        return exact && isNumberKind(a.kind) && isNumberKind(b.kind) ? a.sql + QStringLiteral(" / ") + b.sql
                                                                      : side(a) + QStringLiteral(" / ") + b.sql;
    }

    QString dateDiff(const QString& part, const QString& a, const QString& b) const override
    {
        // Subtracting two dates gives whole days as an integer.
        if (part == u"day")
            return QStringLiteral("(CAST(CAST(%2 AS timestamp(3)) AS date) - CAST(CAST(%1 AS timestamp(3)) AS date))").arg(a, b);
        if (part == u"year")
            return u'(' + datePart(QStringLiteral("year"), b) + QStringLiteral(" - ") + datePart(QStringLiteral("year"), a) + u')';
        if (part == u"month")
            return QStringLiteral("((%1 - %2) * 12 + %3 - %4)")
                .arg(datePart(QStringLiteral("year"), b), datePart(QStringLiteral("year"), a),
                     datePart(QStringLiteral("month"), b), datePart(QStringLiteral("month"), a));
        // The length of the unit in seconds, as EPOCH counts in seconds.
        const int seconds = part == u"hour" ? 3600 : part == u"minute" ? 60 : 1;
        // date_trunc cuts both times to the unit first: 08:59 to 09:01 is 3600 / 3600 = 1 hour.
        // The part goes in as date_trunc's own field name, so it must be one that PostgreSQL
        // knows.
        return QStringLiteral("CAST(EXTRACT(EPOCH FROM (date_trunc('%1', CAST(%3 AS timestamp(3))) - date_trunc('%1', CAST(%2 AS timestamp(3))))) / %4 AS integer)")
            .arg(part, a, b)
            .arg(seconds);
    }

    // PostgreSQL rounds to a number of places only for numeric, hence the cast, floats included;
    // numeric rounds half away from zero.
    QString round(const QString& x, const QString& n, ValueKind) const override
    {
        return QStringLiteral("round(CAST(") + x + QStringLiteral(" AS numeric), ") + n + u')';
    }
    // The trunc() is needed because the cast alone would round an average of 1.5 to 2.
    QString truncatedAverage(const QString& x) const override
    {
        return QStringLiteral("CAST(trunc(avg(") + x + QStringLiteral(")) AS integer)");
    }
    // Typed as a timestamp, so that the comparison is made between times and not between texts.
    QString dateLiteral(const QString& text) const override
    {
        return QStringLiteral("CAST(") + literal(canonicalDate(text)) + QStringLiteral(" AS timestamp(3))");
    }
    QString caseless(const QString& sql) const override { return QStringLiteral("CAST(") + sql + QStringLiteral(" AS citext)"); }
    QString comparableText(const Expr& source, const Emitted& v) const override
    {
        // A stored code carries no trailing blanks (the schema's trigger trims them), so
        // a column is compared as it is and its index serves; the other side is trimmed.
        // A column that keeps what was written (a name) is trimmed as any text.
        if (source.kind == ExprKind::Column && !v.untrimmed)
            return v.sql;
        // A literal is trimmed while translating: 'A01  ' is sent as 'A01', and no function call
        // is left for the database to run.
        if (source.kind == ExprKind::String) {
            QString text = source.text;
            while (text.endsWith(u' '))
                text.chop(1);
            return literal(text);
        }
        // rtrim gives plain text, which would compare by case; the cast to citext undoes that.
        return caseless(QStringLiteral("rtrim(") + v.inner() + u')');
    }
    // The row's physical place. It changes when the row is updated, so it may be used within one
    // statement but not kept for a later one.
    QString rowIdentity() const override { return QStringLiteral("ctid"); }
    // The same four columns as on SQLite, from the session's temporary schema; relkind 'r' leaves
    // out indexes and other objects.
    QString temporaryObjects() const override
    {
        return QStringLiteral("SELECT CAST(c.relname AS citext) AS name, CAST(c.oid AS bigint) AS id, "
                              "CAST('U' AS citext) AS xtype, CAST('U' AS citext) AS type FROM pg_class c "
                              "WHERE c.relnamespace = pg_my_temp_schema() AND c.relkind = 'r'");
    }
    // to_regclass gives NULL for a missing table where a cast to regclass would raise an error.
    // The name is in lower case, as PostgreSQL stores names written without quotes.
    QString temporaryObjectId(const QString& tableName) const override
    {
        return QStringLiteral("CAST(CAST(to_regclass(%1) AS oid) AS bigint)")
            .arg(literal(QStringLiteral("pg_temp.") + tableName.toLower()));
    }
    // The CASE is needed for a negative count, for which PostgreSQL's repeat gives '' and not
    // NULL.
    QString repeat(const QString& text, const QString& n) const override
    {
        return QStringLiteral("(CASE WHEN %2 < 0 THEN NULL ELSE repeat(%1, CAST(%2 AS integer)) END)").arg(text, n);
    }
    // For a number looked up in a query of texts: PostgreSQL does not compare the two types, so
    // each value is cast, through text because it may be citext. The alias names one column, so
    // the query must return just one.
    QString numericList(const QString& query) const override
    {
        return QStringLiteral("SELECT CAST(CAST(tmp_in.v AS text) AS numeric) FROM (") + query
               + QStringLiteral(") AS tmp_in(v)");
    }
};

} // namespace

// Any dialect other than PostgreSQL gets the SQLite emitter, so a further dialect needs its own
// branch here.
std::unique_ptr<Emitter> Emitter::create(SqlDialect dialect, const SqlCatalogue* catalogue, const QString& systemDatabase)
{
    if (dialect == SqlDialect::PostgreSQL)
        return std::make_unique<PgEmitter>(catalogue, systemDatabase);
    return std::make_unique<SqliteEmitter>(catalogue, systemDatabase);
}

} // namespace orvia::sql
