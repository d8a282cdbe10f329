/*
 * Checks the tables that map a text key to a routine or a class. The generic NameRegistry is
 * tested first on a local instance, then the global lookups for methods, forms, rules and bill
 * forms. They share two rules: keys match without regard to ASCII case, and the first registration
 * of a key stays when another follows. Most global tests therefore register a key, register it
 * again in another case with a different target, and look up which target is held. What they
 * register remains for later tests in the same process.
 */
#include "framework/registry/BillClassRegistry.h"
#include "framework/registry/TVQFormRegist.h"
#include "platform/core/Exceptions.h"
#include "framework/registry/TVQMethodRegist.h"
#include "framework/registry/TVQRuleRegistClass.h"

#include <QObject>
#include <QTimer>
#include <QThread>
#include <gtest/gtest.h>

using namespace orvia;

// The registries are process-wide: each test uses keys of its own.

TEST(NameRegistry, KeysIgnoreOnlyAsciiCase)
{
    // Folding touches only the letters A to Z, even inside mixed text: 单据A equals 单据a, yet Ä and ä
    // differ. Nothing is trimmed or matched by prefix, so a trailing blank makes another key.
    struct Case { const char* a; const char* b; bool same; };
    const Case cases[] = {
        {"TAF074", "taf074", true},
        {"TvqLookUpComboBox2$VQFilterStype", "TVQLOOKUPCOMBOBOX2$vqfilterstype", true},
        {"TAF074", "TAF074 ", false},
        {"TAF074", "TAF07", false},
        {"单据A", "单据a", true},
        {"Ａ", "ａ", false},  // full-width letters compare exactly
        {"Ä", "ä", false},
        {"", "", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SameTextIgnoringAsciiCase(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.same) << c.a << " / " << c.b;
}

TEST(NameRegistry, FirstRegistrationWinsAndOrderIsKept)
{
    // The registry takes its key from the entry's own member named key, so an entry type has to
    // have one.
    struct E { QString key; int item; };
    NameRegistry<E> r;
    EXPECT_EQ(r.find(u"x"), nullptr) << "an empty registry finds nothing";
    EXPECT_TRUE(r.add({QStringLiteral("Alpha"), 1}));
    EXPECT_TRUE(r.add({QStringLiteral("beta"), 2}));
    // The refused entry leaves no trace: the lookup still gives item 1, and the stored key keeps
    // the spelling of the first registration, "Alpha" and not "ALPHA".
    EXPECT_FALSE(r.add({QStringLiteral("ALPHA"), 3}));
    ASSERT_NE(r.find(u"alpha"), nullptr);
    EXPECT_EQ(r.find(u"alpha")->item, 1);
    EXPECT_EQ(r.find(u"alpha")->key, QStringLiteral("Alpha"));
    // An ASSERT, because the next line indexes the second entry and would read past the end of a
    // shorter list.
    ASSERT_EQ(r.entries().size(), 2u);
    EXPECT_EQ(r.entries()[1].key, QStringLiteral("beta"));
}

// The signature is part of the request: a routine is found only when both its name and the
// function type asked for agree with the registration.
TEST(TVQMethodRegist, RoutinesByNameWithTheirSignature)
{
    using Loader = QString(const QString&, const QString&, bool);
    // Asked before anything is registered, which also shows that the key is still free in this
    // process.
    EXPECT_EQ(TVQMethodRegist::GetMethod<Loader>(u"Test_GetBaseTableData"), nullptr);

    TVQMethodRegist::RegisterMethod<Loader>(QStringLiteral("Test_GetBaseTableData"),
        [](const QString& code, const QString& ids, bool reload) {
            return QStringLiteral("local:%1:%2:%3").arg(code, ids).arg(reload);
        });
    // A second library registering the same key, in another case, changes nothing.
    TVQMethodRegist::RegisterMethod<Loader>(QStringLiteral("TEST_getbasetabledata"),
        [](const QString&, const QString&, bool) { return QStringLiteral("remote"); });

    const auto* loader = TVQMethodRegist::GetMethod<Loader>(u"test_getBaseTableData");
    ASSERT_NE(loader, nullptr);
    // The text tells which of the two routines was kept. The first one gives its arguments back,
    // with true printed as 1; the second would answer "remote".
    EXPECT_EQ((*loader)(QStringLiteral("TAF068"), QStringLiteral("1,2"), true), QStringLiteral("local:TAF068:1,2:1"));
    // Asked with another signature the routine is not handed out.
    EXPECT_EQ(TVQMethodRegist::GetMethod<QString(const QString&)>(u"Test_GetBaseTableData"), nullptr);
    // Nor does a registration with another signature replace it.
    TVQMethodRegist::RegisterMethod<int()>(QStringLiteral("Test_GetBaseTableData"), [] { return 1; });
    // The name was already taken, so the int() routine was dropped and cannot be found under its
    // own signature either.
    EXPECT_EQ(TVQMethodRegist::GetMethod<int()>(u"Test_GetBaseTableData"), nullptr);
    EXPECT_NE(TVQMethodRegist::GetMethod<Loader>(u"Test_GetBaseTableData"), nullptr);
}

TEST(TVQFormRegist, FormClassesByDispatchCode)
{
    EXPECT_EQ(TVQFormRegist::GetFormClass(u"TEST074"), nullptr);
    // Two different Qt meta-objects are used, so that comparing pointers shows which registration
    // is held.
    for (const char* code : {"TEST074", "TEST074_Handler", "TEST074_Info"})
        TVQFormRegist::RegisterForm(QString::fromLatin1(code), &QTimer::staticMetaObject);
    TVQFormRegist::RegisterForm(QStringLiteral("test074"), &QThread::staticMetaObject);
    TVQFormRegist::RegisterForm(QStringLiteral("TEST_NONE"), nullptr);

    EXPECT_EQ(TVQFormRegist::GetFormClass(u"test074"), &QTimer::staticMetaObject);
    EXPECT_EQ(TVQFormRegist::GetFormClass(u"TEST074_HANDLER"), &QTimer::staticMetaObject);
    // A longer code does not fall back to a registered beginning: TEST074_Handler is known,
    // TEST074_Handler_ALL is not.
    EXPECT_EQ(TVQFormRegist::GetFormClass(u"TEST074_Handler_ALL"), nullptr);
    EXPECT_EQ(TVQFormRegist::GetFormClass(u"TEST_NONE"), nullptr);
    // A null class registers nothing, so a real one can still take the key.
    TVQFormRegist::RegisterForm(QStringLiteral("TEST_NONE"), &QThread::staticMetaObject);
    EXPECT_EQ(TVQFormRegist::GetFormClass(u"TEST_NONE"), &QThread::staticMetaObject);
}

TEST(TVQRuleRegistClass, RuleClassesByModuleCode)
{
    EXPECT_EQ(GetRuleRegistClass(u"TESTCA004"), nullptr);
    RegisterRuleClass(QStringLiteral("TESTCA004"), &QObject::staticMetaObject);
    RegisterRuleClass(QStringLiteral("testca004"), &QTimer::staticMetaObject);
    // This lookup returns the whole entry and not just the class, so the test can also see that
    // the key keeps its first spelling.
    const TVQRuleRegistClass* entry = GetRuleRegistClass(u"TestCa004");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->ruleClass, &QObject::staticMetaObject);
    EXPECT_EQ(entry->key, QStringLiteral("TESTCA004"));
    // Non-ASCII letters are matched only when equal.
    RegisterRuleClass(QStringLiteral("规则Ｘ"), &QTimer::staticMetaObject);
    // Full-width Ｘ and ｘ lie outside ASCII and are therefore two different keys.
    EXPECT_EQ(GetRuleRegistClass(u"规则ｘ"), nullptr);
    EXPECT_NE(GetRuleRegistClass(u"规则Ｘ"), nullptr);
}

// GetBillClass raises an exception for an unknown code, where GetFormClass and GetRuleRegistClass
// answer null. Callers need a handler instead of a null check.
TEST(BillClassRegistry, ModuleFormsByCodeAndTheErrorOfAnUnknownCode)
{
    RegisterBillClass(QStringLiteral("TESTAF066"), &QTimer::staticMetaObject);
    RegisterBillClass(QStringLiteral("testaf066"), &QThread::staticMetaObject);
    EXPECT_EQ(GetBillClass(QStringLiteral("TestAf066")), &QTimer::staticMetaObject);
    ASSERT_NE(FindBillClassEntry(u"TESTAF066"), nullptr);
    EXPECT_EQ(FindBillClassEntry(u"TESTAF066")->key, QStringLiteral("TESTAF066"));
    try {
        GetBillClass(QStringLiteral("TESTAF999"));
        // Reached only if nothing was thrown. Without it the test would pass silently when the
        // call returns normally.
        ADD_FAILURE() << "an unknown code raises";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("单据种类TESTAF999没有找到指定的单据对象。"));
    }
}
