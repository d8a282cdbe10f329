/*
 * Computes money and decimals exactly inside SQLite, turns dates into ISO text and compares texts
 * by pinyin. A scalar call reads its arguments into ExactDecimal, calculates there, and give()
 * hands back an integer or a double; values the decimals cannot hold are calculated in doubles
 * instead. The aggregates keep one Total per group in memory lent by SQLite: sumStep adds to it
 * row by row, and a final function turns it into the result. registerSqliteFunctions ties these to
 * their SQL names and has to run on a connection before translated SQL calls them there.
 */
#include "platform/db/drivers/SqliteFunctions.h"

#include "platform/core/DateTime.h"
#include "platform/db/drivers/DriverSupport.h"
#include "platform/db/drivers/ExactDecimal.h"
#include "platform/db/drivers/PinyinOrder.h"

#include <sqlite3.h>

#include <cmath>

namespace orvia::db {

namespace {

void give(sqlite3_context* ctx, const ExactDecimal& value)
{
    const ExactDecimal v = value.trimmed();
    // The digits are 128 bits wide, so a whole value still has to fit 64 bits to go back as an
    // integer.
    if (v.places == 0 && v.digits <= INT64_MAX && v.digits >= INT64_MIN)
        sqlite3_result_int64(ctx, int64_t(v.digits));
    else
        sqlite3_result_double(ctx, v.toDouble());
}

// The arguments as decimals; false (and NULL given) when one is NULL.
bool read(sqlite3_context* ctx, sqlite3_value** argv, int count, ExactDecimal* out, bool& inexact)
{
    inexact = false;
    for (int i = 0; i < count; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            sqlite3_result_null(ctx);
            return false;
        }
        const auto d = ExactDecimal::fromValue(argv[i]);
        // An argument that does not convert only sets the flag and the loop goes on, so that a
        // NULL in a later argument still makes the whole result NULL.
        if (d) out[i] = *d;
        else inexact = true;
    }
    return true;
}

// NULL places count as -1, which arithmetic() takes as "do not round".
int placesArgument(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL ? -1 : sqlite3_value_int(v); }

// Beyond what the decimals hold (infinities, values past 1e20): in floating point.
void inFloatingPoint(sqlite3_context* ctx, char op, sqlite3_value* a, sqlite3_value* b)
{
    const double x = sqlite3_value_double(a), y = sqlite3_value_double(b);
    switch (op) {
    case '+': sqlite3_result_double(ctx, x + y); break;
    case '-': sqlite3_result_double(ctx, x - y); break;
    case '*': sqlite3_result_double(ctx, x * y); break;
    default:
        // NULL for a zero divisor, the same answer as on the exact path.
        if (y == 0) sqlite3_result_null(ctx);
        else sqlite3_result_double(ctx, x / y);
    }
}

// One body for the four operators, chosen at compile time. r stays empty when an argument was
// inexact or the exact operation gave no result, and both cases end in inFloatingPoint.
template <char Op>
void arithmetic(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    ExactDecimal v[2];
    bool inexact = false;
    if (!read(ctx, argv, 2, v, inexact)) return;
    std::optional<ExactDecimal> r;
    const int places = argc > 2 ? placesArgument(argv[2]) : -1;
    if (!inexact) {
        switch (Op) {
        case '+': r = v[0].plus(v[1]); break;
        case '-': r = v[0].minus(v[1]); break;
        case '*':
            r = v[0].times(v[1]);
            if (r && places >= 0) r = r->rounded(places);
            break;
        default:
            // Tested before the places are looked at, so a zero divisor gives NULL in both forms
            // of the division.
            if (v[1].digits == 0) return sqlite3_result_null(ctx);
            if (places < 0) // as near as a double holds it
                return sqlite3_result_double(ctx, double(static_cast<long double>(v[0].toDouble())
                                                         / static_cast<long double>(v[1].toDouble())));
            r = v[0].dividedBy(v[1], places);
        }
    }
    if (r) give(ctx, *r);
    else inFloatingPoint(ctx, Op, argv[0], argv[1]);
}

void roundTo(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return sqlite3_result_null(ctx);
    const int places = sqlite3_value_int(argv[1]);
    if (const auto d = ExactDecimal::fromValue(argv[0])) return give(ctx, d->rounded(places));
    // Past the decimals' range the rounding is done by scaling: with places 2, x is multiplied by
    // 100, rounded half away from zero and divided by 100 again.
    const double x = sqlite3_value_double(argv[0]), scale = std::pow(10.0, places);
    sqlite3_result_double(ctx, std::round(x * scale) / scale);
}

// The running total of an exact sum or average; four places until a value needs more.
struct Total {
    // The sum is digits / 10^places: 12.34 at four places is held as 123400.
    ExactDecimal sum{0, 4};
    int64_t count = 0;
    bool inexact = false;
    double floating = 0; // once a value is past what the decimals hold
};

// Adds one value, by the cheapest way that keeps it exact. NULLs are not counted, so they do not
// weigh on an average either.
void addTo(Total& t, sqlite3_value* v)
{
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL) return;
    ++t.count;
    if (!t.inexact) {
        // The usual value, an amount of at most four places, added as it is.
        if (type == SQLITE_FLOAT && t.sum.places == 4) {
            const double d = sqlite3_value_double(v), x = d * 10000.0;
            // Below 9e15, which is under 2^53, a double holds every whole number exactly and the
            // cast to 64 bits cannot overflow.
            if (std::fabs(x) < 9e15) {
                const double r = std::nearbyint(x);
                // Dividing back proves that the value has no more than four places: 12.34 gives
                // 123400 and returns to 12.34, while 0.00001 gives 0, fails the test and takes the
                // general way below.
                if (r / 10000.0 == d && !__builtin_add_overflow(t.sum.digits, __int128(int64_t(r)), &t.sum.digits))
                    return;
            }
        }
        if (const auto d = ExactDecimal::fromValue(v)) {
            // Both sides are brought to the larger number of places before adding: 1.5 held as
            // 15000 plus 0.12345 becomes 150000 + 12345 at five places.
            const int places = std::max(t.sum.places, std::min(d->places, ExactDecimal::MaxPlaces));
            const auto s = t.sum.withPlaces(places), x = d->withPlaces(places);
            if (s && x && !__builtin_add_overflow(s->digits, x->digits, &t.sum.digits)) {
                t.sum.places = places;
                return;
            }
        }
        t.inexact = true;
        // The change to floating point happens once per group: the exact sum so far is the start,
        // and this value and the later ones are added to it below.
        t.floating = t.sum.toDouble();
    }
    t.floating += sqlite3_value_double(v);
}

// The aggregate's memory, which SQLite aligns for 8 bytes only: the total sits at
// the first address in it that suits its 128-bit digits.
Total* totalIn(sqlite3_context* ctx, bool create)
{
    // The extra alignof(Total) bytes leave room for the shift. The total starts 1 to 16 bytes in
    // when the alignment is 16, so it never covers the marker in byte 0.
    constexpr int bytes = int(sizeof(Total) + alignof(Total));
    // Asking for 0 bytes allocates nothing: a group without a single step gives null here.
    void* memory = sqlite3_aggregate_context(ctx, create ? bytes : 0);
    if (!memory) return nullptr;
    auto* bytesAt = static_cast<unsigned char*>(memory);
    // The first byte, zero as SQLite gives the memory, tells whether the total is made.
    auto* t = reinterpret_cast<Total*>(bytesAt + alignof(Total) - reinterpret_cast<uintptr_t>(bytesAt) % alignof(Total));
    if (bytesAt[0] == 0 && create) {
        bytesAt[0] = 1;
        new (t) Total();
    }
    return bytesAt[0] ? t : nullptr;
}

void sumStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (Total* t = totalIn(ctx, true)) addTo(*t, argv[0]);
}

Total* finished(sqlite3_context* ctx)
{
    Total* t = totalIn(ctx, false);
    // No rows, or NULLs alone, make the result NULL and not 0.
    if (!t || t->count == 0) {
        sqlite3_result_null(ctx);
        return nullptr;
    }
    return t;
}

void sumFinal(sqlite3_context* ctx)
{
    if (Total* t = finished(ctx)) {
        if (t->inexact) sqlite3_result_double(ctx, t->floating);
        else give(ctx, t->sum);
    }
}

template <int Places>
void averageFinal(sqlite3_context* ctx)
{
    Total* t = finished(ctx);
    if (!t) return;
    if (t->inexact) return sqlite3_result_double(ctx, t->floating / double(t->count));
    // With Places 4 the quotient has exactly four places; otherwise it has six, or as many as the
    // sum when that has more. 10 over 3 rows is 3.3333 or 3.333333.
    const int places = std::max(Places, Places == 4 ? 4 : t->sum.places);
    if (const auto q = t->sum.dividedBy(ExactDecimal{t->count, 0}, places)) return give(ctx, *q);
    sqlite3_result_double(ctx, t->sum.toDouble() / double(t->count));
}

// A day number of the server (days since 1900-01-01, a fraction for the time) as a date.
DateTime fromDayNumber(double days) { return DateTime(days + DateTime::fromDate(1900, 1, 1).serial()); }

void dateOf(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    DateTime d;
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: return sqlite3_result_null(ctx);
    // A number is a day count from 1900-01-01: 1.5 is noon on 1900-01-02.
    case SQLITE_INTEGER: case SQLITE_FLOAT: d = fromDayNumber(sqlite3_value_double(v)); break;
    default: {
        const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v))
                                 .trimmed();
        // Empty or blank text is the first day, not an error.
        if (text.isEmpty()) {
            d = DateTime::fromDate(1900, 1, 1);
        } else if (!DateTime::tryParse(text, d)) {
            const QByteArray message = QStringLiteral("无法把文本“%1”转换为日期").arg(text).toUtf8();
            return sqlite3_result_error(ctx, message.constData(), int(message.size()));
        }
    }
    }
    const QByteArray iso = isoDateTimeText(d).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the text, since iso is gone when this function returns.
    sqlite3_result_text(ctx, iso.constData(), int(iso.size()), SQLITE_TRANSIENT);
}

// SQLite passes lengths in bytes and the texts need not end in a zero, so both lengths go along.
int pinyin(void*, int lengthA, const void* a, int lengthB, const void* b)
{
    return comparePinyin(static_cast<const char*>(a), lengthA, static_cast<const char*>(b), lengthB);
}

} // namespace

void registerSqliteFunctions(sqlite3* db)
{
    // DETERMINISTIC promises the same result for the same arguments, which lets SQLite reuse a
    // result; a function that read the clock or a setting could not carry it.
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function_v2(db, "orvia_add", 2, flags, nullptr, &arithmetic<'+'>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "orvia_sub", 2, flags, nullptr, &arithmetic<'-'>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "orvia_mul", 3, flags, nullptr, &arithmetic<'*'>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "orvia_div", 3, flags, nullptr, &arithmetic<'/'>, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "orvia_round", 2, flags, nullptr, &roundTo, nullptr, nullptr, nullptr);
    sqlite3_create_function_v2(db, "orvia_sum", 1, flags, nullptr, nullptr, &sumStep, &sumFinal, nullptr);
    // Both averages share the sum's step and differ only in the places their final function keeps.
    sqlite3_create_function_v2(db, "orvia_avg", 1, flags, nullptr, nullptr, &sumStep, &averageFinal<6>, nullptr);
    sqlite3_create_function_v2(db, "orvia_avg_money", 1, flags, nullptr, nullptr, &sumStep, &averageFinal<4>, nullptr);
    sqlite3_create_function_v2(db, "orvia_datetime", 1, flags, nullptr, &dateOf, nullptr, nullptr, nullptr);
    sqlite3_create_collation_v2(db, "PINYIN", SQLITE_UTF8, nullptr, &pinyin, nullptr);
}

} // namespace orvia::db
