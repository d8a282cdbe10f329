// The modules' declarations: they name what the schema has, no two declare
// the same row, and their rows reach a new account set and an existing one
// whose schema is brought up to date, without touching rows already there.
#include "tests/drivers/BackendFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "database/schema/SchemaInstaller.h"
#include "database/schema/SchemaText.h"
#include "platform/core/Exceptions.h"

#include <QSet>

using namespace orvia;
using namespace orvia::schema;
using orvia::db::testing::BackendTest;

namespace {

// Builds the identity used to spot duplicates: the table name in upper case, then the key values,
// as in TAS001|1007. It relies on r.key being filled in; with an empty key, every row of a table
// would collapse to the bare table name and look like a repeat.
QString keyOf(const TableRow& r)
{
    QStringList parts{r.table.toUpper()};
    for (const QString& k : r.key) parts << r.value(k).toString();
    return parts.join(u'|');
}

TEST(ModuleDeclarations, NameOnlyWhatTheSchemaHasAndDeclareEachTableAndRowOnce)
{
    // Part codes are compared exactly, case included, so a declaration must spell a table's code
    // as its schema part does.
    QSet<QString> parts;
    for (const SchemaPart& p : accountSetParts()) parts.insert(p.code);
    QSet<QString> tables;
    for (const ModuleDeclaration* d : moduleDeclarations()) {
        for (const char* code : d->tables) {
            EXPECT_TRUE(parts.contains(QString::fromLatin1(code))) << d->module << " declares " << code << ", no schema text";
            EXPECT_FALSE(tables.contains(QString::fromLatin1(code))) << code << " is declared twice";
            tables.insert(QString::fromLatin1(code));
        }
    }
    // Every row names tables, columns, operations and pictures that exist.
    std::vector<TableRow> rows;
    // Passing true takes in the demo rows too, so they are checked against the schema and, below,
    // for clashes with the ordinary rows. A throw here ends the test, since the loop after it
    // needs the rows.
    ASSERT_NO_THROW(rows = declaredRows(moduleDeclarations(), true));
    QSet<QString> keys;
    for (const TableRow& r : rows) {
        EXPECT_FALSE(keys.contains(keyOf(r))) << "declared twice: " << keyOf(r).toStdString();
        keys.insert(keyOf(r));
    }
    // Code table keys are gathered across all modules, so two modules declaring the same key also
    // fail.
    QSet<QString> catalogueKeys;
    for (const ModuleDeclaration* d : moduleDeclarations())
        for (const DeclaredCatalogueText& t : d->catalogueTexts) {
            EXPECT_FALSE(catalogueKeys.contains(QString::fromUtf8(t.key))) << "code table " << t.key << " is declared twice";
            catalogueKeys.insert(QString::fromUtf8(t.key));
        }
}

TEST(ModuleDeclarations, ARowNamingWhatTheSchemaLacksIsRefusedBeforeAnythingIsWritten)
{
    // PhraseNo is a valid key with a value, leaving the unknown column as the only fault. Each
    // declaration here breaks one rule, so a throw points to that rule.
    const ModuleDeclaration badColumn{.module = "t", .rows = {{"TAS001", {{"PhraseNo", 1}, {"NoSuchColumn", "x"}}}}};
    const ModuleDeclaration badTable{.module = "t", .rows = {{"NoSuchTable", {{"ID", 1}}, "ID"}}};
    // TAS067 needs its key named in the declaration, as the trial module further down does with
    // ObjectNo,SysNo; without that, its rows could not be recognised again.
    const ModuleDeclaration noKey{.module = "t", .rows = {{"TAS067", {{"ObjectNo", 1}}}}};
    // The row gives a name but no PhraseNo, so there is no key value to look it up by.
    const ModuleDeclaration keyWithoutValue{.module = "t", .rows = {{"TAS001", {{"PhraseName", "x"}}}}};
    const ModuleDeclaration undeclaredHandle{.module = "t", .operations = {{9001, "999"}}};
    // Each declaration is passed alone, so one refusal cannot hide another that is missing. No
    // database is involved, which shows the check comes before any write.
    for (const ModuleDeclaration* d : {&badColumn, &badTable, &noKey, &keyWithoutValue, &undeclaredHandle})
        EXPECT_THROW(declaredRows({d}, false), Exception);
}

class DeclaredRowsOnBackend : public BackendTest {
protected:
    // Returns -1 when there is no row, which keeps a missing row apart from a stored 0. It also
    // reads plain flags, as with IfRightList below.
    int count(const QString& sql)
    {
        auto c = db->query(sql);
        return c->next() ? int(c->getInt64(0)) : -1;
    }
    QString text(const QString& sql)
    {
        auto c = db->query(sql);
        return c->next() ? c->getString(0) : QString();
    }
};

TEST_P(DeclaredRowsOnBackend, RowsAreWrittenOnceAndRowsAlreadyThereStayAsTheAccountSetHasThem)
{
    db = openAccountSet(settings());
    // Schema alone writes nothing: a new account set gets its rows from the seed.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS001")), 0);
    // Takes the key of a declared row before the install, with another text, to show that an
    // existing key is skipped and not overwritten.
    db->execute(QStringLiteral("INSERT INTO TAS001 (PhraseNo, PhraseName) VALUES (1007, 'edited')"));
    const int written = installDeclaredRows(*db, moduleDeclarations(), false);
    // A lower bound, so modules can declare more rows without breaking the test.
    EXPECT_GT(written, 100);
    EXPECT_EQ(text(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = 1007")), QStringLiteral("edited"));
    EXPECT_EQ(text(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = 1008")), QStringLiteral("确定要退出系统吗？"));
    EXPECT_EQ(text(QStringLiteral("SELECT ButtonMark FROM TAQ003 WHERE HandleNo = '207'")),
              QStringLiteral("actPrinter,ActMenuPrint,actPreview"));
    EXPECT_EQ(count(QStringLiteral("SELECT IfRightList FROM TAS053 WHERE ObjectNo = 2201 AND HandleNo = '207'")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT NoPath FROM TAF201 WHERE SysNo = '2'")), QStringLiteral("/2/"));
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM TAS079 WHERE ButtonPicture IS NOT NULL")), 0);
    EXPECT_EQ(installDeclaredRows(*db, moduleDeclarations(), false), 0);
}

TEST_P(DeclaredRowsOnBackend, AnExistingAccountSetGetsTheRowsItLacksWhenItsSchemaIsBroughtUpToDate)
{
    db = openAccountSet(settings());
    installDeclaredRows(*db, moduleDeclarations(), false);
    // The upgrade adds declared rows only to a set that has an operator; without this row the
    // deleted ones would not return, as the next test shows.
    db->execute(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (1, '0001', 1)"));
    db->execute(QStringLiteral("DELETE FROM TAS001 WHERE PhraseNo = 1008"));
    db->execute(QStringLiteral("DELETE FROM TAS066 WHERE SysObjectMark = 'ActImprint'"));
    db->execute(QStringLiteral("UPDATE TAS001 SET PhraseName = 'edited' WHERE PhraseNo = 1007"));

    // At the program's version nothing is looked at again.
    db = openAccountSet(settings());
    // Row 1008 stays deleted, which shows that a plain opening does not compare the rows again;
    // only an older version number sets that off.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS001 WHERE PhraseNo = 1008")), 0);

    // An older release's account set.
    db->execute(QStringLiteral("DELETE FROM SchemaVersion"));
    // One below the program's version is enough to make the next opening bring the set up to date.
    const Variant older[] = {AccountSetSchemaVersion - 1, DateTime::fromDate(2026, 1, 1)};
    db->execute(isPg() ? QStringLiteral("INSERT INTO SchemaVersion (Version, AppliedAt) VALUES ($1, $2)")
                       : QStringLiteral("INSERT INTO SchemaVersion (Version, AppliedAt) VALUES (?, ?)"),
                older);
    db = openAccountSet(settings());
    EXPECT_EQ(text(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = 1008")), QStringLiteral("确定要退出系统吗？"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS066 WHERE SysObjectMark = 'ActImprint'")), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = 1007")), QStringLiteral("edited"));
}

TEST_P(DeclaredRowsOnBackend, AnAccountSetWithoutOperatorsGetsNoRowsOnUpgrade)
{
    db = openAccountSet(settings());
    // With no version recorded, the next opening cannot take the set as current. TAQ005 is still
    // empty, so the declared rows are held back even so.
    db->execute(QStringLiteral("DELETE FROM SchemaVersion"));
    db = openAccountSet(settings());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS001")), 0);
}

TEST_P(DeclaredRowsOnBackend, DemoRowsGoOnlyIntoADemoAccountSetAndRowsOfIdentityTablesAreKnownByTheirNamedKey)
{
    db = openAccountSet(settings());
    // The third member of the TAS067 row names the columns that identify it, while the TAF066 row
    // names none and relies on the table's own key.
    const ModuleDeclaration module{
        .module = "trial",
        .rows = {{"TAS067", {{"ObjectNo", 9001}, {"SysNo", "1"}, {"sn", 1}}, "ObjectNo,SysNo"}},
        .demoRows = {{"TAF066", {{"DeptNo", "D9"}, {"DeptCode", "D9"}, {"DeptNm", "演示部门"}, {"StopUseState", 1}}}},
    };
    EXPECT_EQ(installDeclaredRows(*db, {&module}, false), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF066")), 0);
    // The result is 1 and not 2: the demo department is new, but the TAS067 row from the first run
    // is recognised by ObjectNo and SysNo and not written again.
    EXPECT_EQ(installDeclaredRows(*db, {&module}, true), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT DeptNm FROM TAF066 WHERE DeptNo = 'D9'")), QStringLiteral("演示部门"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS067 WHERE ObjectNo = 9001")), 1);
}

} // namespace

ORVIA_BOTH_BACKENDS(DeclaredRowsOnBackend);
