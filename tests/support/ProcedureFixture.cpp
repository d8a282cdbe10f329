/*
 * Runs registered procedures in process against a copy of a seeded account set. SetUp registers
 * the procedures, copies the template and opens the suite connection, in that order. callProcedure
 * then finds a procedure by name, fills in its parameters and runs its body in one transaction. A
 * global environment points the settings at a temporary file beforehand.
 */
#include "tests/support/ProcedureFixture.h"
#include "tests/support/AccountSetTemplate.h"
#include "tests/support/SeededAccountSet.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Settings.h"

#include <QTemporaryDir>

namespace orvia::testing {

namespace {

// Every test runs against a settings file of its own, with a quick key
// derivation so that logins cost little.
class TempSettings : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        Settings::useFile(m_dir.filePath(QStringLiteral("Orvia.ini")));
        Settings::instance().setValue(u"\\Software\\Karvo\\DataServer\\", u"PasswordIterations", 2000);
    }

private:
    QTemporaryDir m_dir;
};

// gtest owns the environment and deletes it at the end.
[[maybe_unused]] ::testing::Environment* const g_env = ::testing::AddGlobalTestEnvironment(new TempSettings);

} // namespace

QStringList CallResult::firstColumn()
{
    QStringList out;
    while (rows && rows->next()) out << rows->getString(0);
    return out;
}

CallResult callProcedure(db::Connection& connection, const QString& name, const QHash<QString, Variant>& inputs,
                         procedures::ClientLogin* client)
{
    const procedures::ProcedureDefinition* def = procedures::ProcedureRegistry::instance().find(name);
    if (!def) throw EDatabaseError(QStringLiteral("no procedure ") + name);
    // A copy, so that values the body writes stay out of the shared definition.
    std::vector<procedures::ProcedureParameter> params = def->parameters;
    for (auto& p : params) {
        // A parameter without an input goes in as null; an input matching no parameter is ignored.
        p.value = Variant::null();
        for (auto it = inputs.begin(); it != inputs.end(); ++it)
            if (it.key().compare(p.name, Qt::CaseInsensitive) == 0) p.value = it.value();
    }
    CallResult r;
    db::Transaction tx(connection);
    r.rows = def->body(procedures::ProcedureCall(connection, params, client));
    tx.commit();
    // Collected after the body, so output values are included; CallResult looks names up in lower
    // case.
    for (const auto& p : params) r.out.insert(p.name.toLower(), p.value);
    return r;
}

std::unique_ptr<db::Connection> ProcedureTest::openSuite() { return openCopiedAccountSet(settings()); }

void ProcedureTest::SetUp()
{
    BackendTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    procedures::registerAccountSetProcedures();
    becomeCopyOf(seededAccountSetKey(), seededAccountSetInto);
    if (HasFatalFailure()) return;
    suite = openSuite();
}

Variant ProcedureTest::scalar(const QString& sql)
{
    const auto v = procedures::ProcSql(*suite).scalar(sql);
    return v ? *v : Variant();
}

} // namespace orvia::testing
