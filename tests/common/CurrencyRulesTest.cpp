#include "framework/common/CurrencyRules.h"

#include <gtest/gtest.h>

#include <map>

using namespace orvia;

namespace {

// Stored rates as the rate table keeps them: currency → (date of the rate → rate).
struct RateTable {
    std::map<QString, std::map<QDate, double>> rates;
    int asked = 0;

    ExchangeRateLookup lookup()
    {
        return [this](const QString& currency, const QDate& day) -> std::optional<double> {
            ++asked;
            auto c = rates.find(currency);
            if (c == rates.end())
                return std::nullopt;
            auto it = c->second.upper_bound(day); // first rate after that day
            if (it == c->second.begin())
                return std::nullopt;
            return std::prev(it)->second;
        };
    }
};

DateTime day(int y, int m, int d, int h = 0) { return DateTime::fromParts(y, m, d, h, 0, 0); }

} // namespace

TEST(CurrencyRules, ExchangeRates)
{
    RateTable t;
    t.rates[QStringLiteral("USD")] = {{QDate(2024, 3, 1), 7.1}, {QDate(2024, 3, 5), 7.2}};
    t.rates[QStringLiteral("EUR")] = {{QDate(2024, 3, 1), 7.8}};
    t.rates[QStringLiteral("JPY")] = {{QDate(2024, 3, 1), 0.0}};
    const QString rmb = QStringLiteral("RMB");
    struct Case { const char* from; const char* to; DateTime date; QString base; double expected; };
    const Case cases[] = {
        {"USD", "RMB", day(2024, 3, 3), rmb, 7.1},
        {"USD", "RMB", day(2024, 3, 5, 23), rmb, 7.2},
        {"RMB", "USD", day(2024, 3, 5), rmb, 1 / 7.2},
        {"", "USD", day(2024, 3, 5), rmb, 1 / 7.2},
        {"USD", "", day(2024, 3, 4), rmb, 7.1},
        {"USD", "EUR", day(2024, 3, 5), rmb, 1},
        {"USD", "USD", day(2024, 3, 5), rmb, 1},
        {"", "RMB", day(2024, 3, 5), rmb, 1},
        {"USD", "RMB", day(2024, 2, 29), rmb, 1},   // no rate yet
        {"GBP", "RMB", day(2024, 3, 5), rmb, 1},    // never a rate
        {"RMB", "JPY", day(2024, 3, 5), rmb, 0},    // a stored 0 is no division error
        {"JPY", "RMB", day(2024, 3, 5), rmb, 0},
        {"USD", "RMB", day(2024, 3, 5), QString(), 1}, // no base currency set
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(GetExchangeRate(QString::fromLatin1(c.from), QString::fromLatin1(c.to), c.date, c.base,
                                         t.lookup()),
                         c.expected)
            << c.from << "→" << c.to << " " << c.date.toString().toStdString();

    t.asked = 0;
    GetExchangeRate(QStringLiteral("USD"), QStringLiteral("EUR"), day(2024, 3, 5), rmb, t.lookup());
    GetExchangeRate(QStringLiteral("RMB"), QString(), day(2024, 3, 5), rmb, t.lookup());
    EXPECT_EQ(t.asked, 0) << "no stored rate is read when none is needed";
}

TEST(CurrencyRules, SameCurrencyAndForeignUse)
{
    const QString rmb = QStringLiteral("RMB");
    EXPECT_TRUE(IsSameCurrency(QString(), rmb, rmb));
    EXPECT_TRUE(IsSameCurrency(QString(), QString(), rmb));
    EXPECT_TRUE(IsSameCurrency(QStringLiteral("USD"), QStringLiteral("USD"), rmb));
    EXPECT_FALSE(IsSameCurrency(QString(), QStringLiteral("USD"), rmb));
    EXPECT_FALSE(IsSameCurrency(QStringLiteral("EUR"), QStringLiteral("USD"), rmb));

    struct Case { bool inUse; QStringList currencies; QString base; bool expected; };
    const Case cases[] = {
        {false, {QStringLiteral("USD"), QStringLiteral("RMB")}, rmb, false},
        {true, {QStringLiteral("USD"), QStringLiteral("RMB")}, rmb, true},
        {true, {QStringLiteral("RMB")}, rmb, false},
        {true, {QStringLiteral("USD")}, rmb, true},
        {true, {QStringLiteral("USD")}, QString(), false},
        {true, {QStringLiteral("USD"), QStringLiteral("EUR")}, QString(), true},
        {true, {}, rmb, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsForeignCurrencyUsed(c.inUse, c.currencies, c.base), c.expected) << c.currencies.join(u',').toStdString();
}
