/*
 * Registers small marked definitions and looks them up under other spellings; the marker read back
 * tells which registration answered. Each test builds its own registry, so no database and no
 * shared state is involved.
 */
#include "database/procedures/ProcedureRegistry.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::procedures;

namespace {

// The marker travels as the value of the single parameter. The body returns no cursor, since these
// tests look definitions up and never run them.
ProcedureDefinition named(const char* name, int marker)
{
    ProcedureDefinition d;
    d.name = QString::fromLatin1(name);
    d.parameters = {{QStringLiteral("@Marker"), ftInteger, pdInput, 0, Variant(marker)}};
    d.body = [](const ProcedureCall&) { return std::unique_ptr<db::Cursor>(); };
    return d;
}

TEST(ProcedureRegistry, FindsNamesAsTheBackendKnowsThemIgnoringCase)
{
    ProcedureRegistry registry;
    ASSERT_TRUE(registry.registerProcedure(named("LoginVerify;1", 1)));
    ASSERT_TRUE(registry.registerProcedure(named("GetBillNoForNew", 2)));
    struct Case {
        const char* asked;
        int marker; // 0: not found
    } cases[] = {
        {"LoginVerify;1", 1}, {"loginverify", 1}, {"LOGINVERIFY;1", 1}, {" LoginVerify;1 ", 1},
        {"GetBillNoForNew;1", 2}, {"getbillnofornew", 2},
        {"dbo.LoginVerify;1", 1}, {"[LoginVerify]", 1},
        {"Login", 0}, {"LoginVerify2", 0}, {"", 0},
    };
    // find returns null for an unknown name, so marker 0 must be handled before d is dereferenced.
    for (const Case& c : cases) {
        const ProcedureDefinition* d = registry.find(QString::fromLatin1(c.asked));
        if (c.marker == 0) {
            EXPECT_EQ(d, nullptr) << c.asked;
        } else {
            ASSERT_NE(d, nullptr) << c.asked;
            EXPECT_EQ(d->parameters.at(0).value.toInt64(), c.marker) << c.asked;
        }
    }
}

TEST(ProcedureRegistry, FirstRegistrationStaysInForce)
{
    ProcedureRegistry registry;
    EXPECT_TRUE(registry.registerProcedure(named("RAS060;1", 1)));
    // A name that differs only in case and suffix counts as taken: the call returns false and
    // marker 1 stays. An empty name is refused too.
    EXPECT_FALSE(registry.registerProcedure(named("ras060", 2)));
    EXPECT_FALSE(registry.registerProcedure(named("", 3)));
    EXPECT_EQ(registry.find(QStringLiteral("RAS060"))->parameters.at(0).value.toInt64(), 1);
}

} // namespace
