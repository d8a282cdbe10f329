// The currency routines over a real account set, on both paths and both backends.
#include "framework/data/datamodules/Currencies.h"
#include "tests/support/AdoFixture.h"
#include "database/procedures/AccountSetProcedures.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// Checks the currency routines on a small account set: whether two accounts share a currency,
// which rate applies on a day and whether foreign currency is in use. SetUp stores RMB as the base
// currency, three accounts and three dated rates. The single test then repeats the same checks for
// each path on a connection of its own.
class CurrenciesTest : public AdoTest {
protected:
    void SetUp() override
    {
        procedures::registerAccountSetProcedures();
        AdoTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // asked for here before any row is inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('BWB', 'RMB')"));
        direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountName, MoneyKindNo) VALUES "
                              "('A1', 'cash', NULL), ('A2', 'bank', 'RMB'), ('A3', 'dollars', 'USD')"));
        direct(QStringLiteral("INSERT INTO TAC063 (MoneyKindNo, ExchangeRateDt, ExchangeRate) VALUES "
                              "('USD', '2026-03-01 10:00:00', 7.1), ('USD', '2026-03-05 09:00:00', 7.2), "
                              "('JPY', '2026-03-01 00:00:00', 0)"));
    }
};

// The hour matters: 08:00 on 5 March lies before the 09:00 stamp of the 7.2 rate, and on 1 March
// before the 10:00 stamp of 7.1.
DateTime day(int d) { return DateTime::fromParts(2026, 3, d, 8, 0, 0); }

} // namespace

TEST_P(CurrenciesTest, AccountsRatesAndTheForeignCurrencySwitch)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        reset();
        // The first pass inserts function 60 below; the second must start without it, or the check
        // that it is off fails.
        direct(QStringLiteral("DELETE FROM TAS115"));
        auto conn = connect(path);
        TADOConnection* c = conn.get();
        EXPECT_TRUE(IsSameCurrency(QStringLiteral("A1"), QStringLiteral("A2"), c)); // empty is the base currency
        EXPECT_FALSE(IsSameCurrency(QStringLiteral("A2"), QStringLiteral("A3"), c));
        // An account that is not stored counts as one in the base currency.
        EXPECT_TRUE(IsSameCurrency(QStringLiteral("A1"), QStringLiteral("nowhere"), c));

        struct Case { const char* from; const char* to; int day; double rate; };
        // From the base currency the rate is inverted, 1 / 7.2. A pair without the base, or a
        // currency without a rate, gives 1.
        const Case cases[] = {
            {"USD", "RMB", 3, 7.1},       {"USD", "RMB", 5, 7.2}, // the rate of 5 March counts all that day
            {"RMB", "USD", 5, 1 / 7.2},   {"", "USD", 3, 1 / 7.1},
            {"USD", "EUR", 5, 1},         {"USD", "RMB", 1, 7.1},
            {"EUR", "RMB", 5, 1},         {"RMB", "JPY", 5, 0}, // a stored 0 stays 0
            {"USD", "USD", 5, 1},
        };
        for (const Case& k : cases)
            EXPECT_DOUBLE_EQ(GetExchangeRate(QString::fromLatin1(k.from), QString::fromLatin1(k.to), day(k.day), c), k.rate)
                << k.from << "->" << k.to << " on " << k.day;

        EXPECT_FALSE(IsForeignCurrencyUsed(c)); // function 60 is off
        direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, StopUseState) VALUES ('60', 'foreign currency', 1)"));
        EXPECT_TRUE(IsForeignCurrencyUsed(c));
        EXPECT_TRUE(allTookPath(path));
    }
}

ORVIA_BOTH_BACKENDS(CurrenciesTest);
