/*
 * Builds the key and the content of the seeded template: the key names what the seed depends on,
 * so a change in any of it asks for another template, and the content is the seed run over a newly
 * opened account set.
 */
#include "tests/support/SeededAccountSet.h"
#include "tests/support/AccountSetTemplate.h"
#include "database/procedures/PasswordVerifier.h"
#include "database/schema/ModuleDeclarations.h"
#include "database/schema/SchemaInstaller.h"
#include "database/seed/AccountSetSeed.h"
#include "platform/core/BusinessClock.h"

#include <stdexcept>

namespace orvia::testing {

QString seededStage()
{
    QStringList modules;
    for (const schema::ModuleDeclaration* m : schema::moduleDeclarations()) modules << QString::fromLatin1(m->module);
    // Modules A and B with 2000 iterations give "seeded A,B on", the ISO date, then "at 2000".
    return QStringLiteral("seeded %1 on %2 at %3")
        .arg(modules.join(u','), BusinessClock::currentDate().toString(Qt::ISODate))
        .arg(procedures::passwordIterations());
}

void seedInto(db::Connection& connection)
{
    if (!seed::seedAccountSet(connection)) throw std::runtime_error("the template account set was seeded already");
}

QString seededAccountSetKey() { return accountSetTemplateKey(seededStage()); }

void seededAccountSetInto(const db::ConnectionSettings& settings) { seedInto(*schema::openAccountSet(settings)); }

} // namespace orvia::testing
