/*
 * Turns the schema compiled into the program into a template key, and opens an account set either
 * by installing that schema or over a database already filled from a template.
 */
#include "tests/support/AccountSetTemplate.h"
#include "database/schema/BankRecordGuard.h"
#include "database/schema/SchemaCatalogue.h"
#include "database/schema/SchemaInstaller.h"
#include "database/schema/SchemaText.h"

#include <QCryptographicHash>

namespace orvia::testing {

QString accountSetTemplateKey(const QString& stage)
{
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const schema::SchemaPart& part : schema::accountSetParts()) {
        hash.addData(part.code.toUtf8());
        hash.addData(QByteArrayView(part.text));
    }
    // Triggers installed beside the tables' text belong to the template too.
    for (const db::Backend b : {db::Backend::SQLite, db::Backend::PostgreSQL})
        for (const QString& ddl : schema::bankRecordGuardDdl(b)) hash.addData(ddl.toUtf8());
    hash.addData(QByteArray::number(schema::AccountSetSchemaVersion));
    hash.addData(stage.toUtf8());
    // The first 24 hex digits are 12 of SHA-1's 20 bytes, which keeps the key short while a change
    // of schema text, guard triggers, version or stage still changes it.
    return QString::fromLatin1(hash.result().toHex().left(24));
}

QString installedAccountSetKey() { return accountSetTemplateKey(QStringLiteral("installed")); }

void installAccountSetInto(const db::ConnectionSettings& settings) { schema::openAccountSet(settings); }

std::unique_ptr<db::Connection> openCopiedAccountSet(const db::ConnectionSettings& settings)
{
    auto c = db::Connection::open(settings);
    // The catalogue comes from the schema in the program, not from the opened database, so
    // settings must point to one that already holds it.
    c->setCatalogue(std::make_shared<schema::SchemaCatalogue>(schema::Schema::accountSet()));
    return c;
}

} // namespace orvia::testing
