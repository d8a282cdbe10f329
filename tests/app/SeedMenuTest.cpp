// The menus a new account set starts with: every entry opens a registered
// form or names one of the main window's own functions, every object filed in
// a system has its form, and every form the program registers is in the menus.
#include "tests/support/ProcedureFixture.h"
#include "app/Registration.h"
#include "app/mainwindow/TMainForm.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/registry/BillClassRegistry.h"
#include "platform/ui/Action.h"

#include <QSet>

using namespace orvia;
using namespace orvia::testing;

namespace {

class SeedMenuTest : public ProcedureTest {};

TEST_P(SeedMenuTest, EveryEntryOpensAFormOrAWindowFunctionAndEveryFormIsInTheMenus)
{
    app::registerAll();
    TDM dm;
    TMainForm main(dm);
    procedures::ProcSql sql(*suite);

    std::vector<schema::DeclaredFunction> declaredFunctions;
    std::vector<schema::DeclaredCatalogueEntry> entries;
    std::vector<schema::DeclaredSystem> systems;
    for (const schema::ModuleDeclaration* d : schema::moduleDeclarations()) {
        declaredFunctions.insert(declaredFunctions.end(), d->menu.functions.begin(), d->menu.functions.end());
        entries.insert(entries.end(), d->menu.entries.begin(), d->menu.entries.end());
        systems.insert(systems.end(), d->menu.systems.begin(), d->menu.systems.end());
    }
    QSet<QString> functions;
    for (const schema::DeclaredFunction& f : declaredFunctions) {
        const QString action = QString::fromUtf8(f.action);
        EXPECT_NE(main.WindowActions()->findAction(action), nullptr) << "function " << f.action;
        functions.insert(action);
    }
    QSet<QString> filed; // the codes of the objects filed in a system of the seed, and of the functions' forms
    for (const QString& f : functions)
        if (const TAction* a = main.WindowActions()->findAction(f); a && !a->property("Hint").toString().isEmpty())
            filed.insert(a->property("Hint").toString().toUpper());
    auto rows = sql.open(QStringLiteral("SELECT DISTINCT ObjectNo, BlKindNo FROM VAS030_01 WHERE SysNo IS NOT NULL"));
    while (rows->next()) {
        const QString code = rows->getString(1);
        filed.insert(code.toUpper());
        EXPECT_NE(FindBillClassEntry(code), nullptr) << "object " << code.toStdString() << " has no form";
    }
    for (const schema::DeclaredCatalogueEntry& e : entries) {
        const QString entry = QString::fromUtf8(e.entry);
        const bool isObject = bool(sql.scalar(QStringLiteral("SELECT ObjectNo FROM VAS030_01 WHERE CONVERT(VARCHAR(20),ObjectNo) = ? "
                                                             "AND SysNo IS NOT NULL"),
                                              {entry}));
        EXPECT_TRUE(functions.contains(entry) || isObject) << "entry " << e.entry;
        EXPECT_TRUE(sql.scalar(QStringLiteral("SELECT CatalogNo FROM TAF226 WHERE CatalogNo = ?"), {e.catalogNo})) << "catalogue " << e.catalogNo;
    }
    // Opened only by the add item of a lookup, under a code of its own.
    filed.insert(QStringLiteral("TAF080_ALL"));
    // Opened only by a bill form's "审批设置", for its own kind.
    filed.insert(QStringLiteral("TAQ001_2"));
    // Put under the employee codes by the main window when its configuration project is started.
    filed.insert(QStringLiteral("TAF074EX"));
    // Opened by the custom-report catalogue for each report kind.
    filed.insert(QStringLiteral("VQCUSTOMREPORT"));
    // Opened by a report window's "自定义报表管理".
    filed.insert(QStringLiteral("REPORTMANAGER"));
    // Opened by the dynamic reports' desk for the report it edits.
    filed.insert(QStringLiteral("TAF221_EDIT"));
    // The stock-in and stock-out forms are opened by upstream bills' stock actions and on the pages of the
    // menu's stock-in and stock-out; the import variants of receipts and returns by the import of outside bills.
    for (const char* code : {"TBC013EX", "TBC015_1", "TBC001_EX", "TBC001_2EX"}) filed.insert(QString::fromLatin1(code));
    // The views of one dynamic report are opened in the panels of the dynamic reports' desk.
    for (const char* code : {"-1", "-2"}) filed.insert(QString::fromLatin1(code));
    // A form's help list is opened from its help, the help editor by an unlocked help editing.
    for (const char* code : {"VQHELPLIST", "VQEDITHELPMAIN"}) filed.insert(QString::fromLatin1(code));
    // The supplier batches' file management is opened from the supplier batch form.
    filed.insert(QStringLiteral("TCB011_MANAGE"));
    // A code that opens the form of a code in the menus (the add item of a lookup
    // naming its own code) reaches a form that is in the menus.
    QSet<const QMetaObject*> filedForms;
    for (const QString& code : filed)
        if (const TBillClassEntry* e = FindBillClassEntry(code)) filedForms.insert(e->formClass);
    for (const QString& code : RegisteredBillClassCodes())
        EXPECT_TRUE(filed.contains(code.toUpper()) || filedForms.contains(FindBillClassEntry(code)->formClass))
            << "the form of " << code.toStdString() << " is in no menu";
    // Every system of the seed is in use and shown, with a whole-key path.
    for (const schema::DeclaredSystem& s : systems)
        EXPECT_EQ(sql.scalar(QStringLiteral("SELECT NoPath FROM TAF201 WHERE SysNo = ? AND StopUseState = 1"), {s.sysNo})->toString(),
                  QStringLiteral("/%1/").arg(QString::fromUtf8(s.sysNo)));
}

// A new account set holds, for every form the program registers, what opens
// it: the object of its kind filed in a system (and the kind's row), or a
// main-window function in a catalogue of the menu bar whose action opens it.
TEST_P(SeedMenuTest, EveryRegisteredFormHasItsKindObjectAndMenuRowInANewAccountSet)
{
    app::registerAll();
    TDM dm;
    TMainForm main(dm);
    procedures::ProcSql sql(*suite);
    // Opened only by the add item of a lookup, or by a bill form for its own kind; the simplified
    // employee form is put under the employee codes by the main window.
    // The custom report window is opened by the custom-report catalogue for each report kind, the
    // custom report management by a report window's "自定义报表管理".
    const QStringList openedByForms{QStringLiteral("TAF080_ALL"), QStringLiteral("TAQ001_2"), QStringLiteral("TAF074EX"),
                                    QStringLiteral("VQCUSTOMREPORT"), QStringLiteral("REPORTMANAGER"),
                                    // The dynamic reports' desk opens a report's definition editor.
                                    QStringLiteral("TAF221_EDIT"),
                                    // Opened by upstream bills and the menu's stock-in; by the import of outside bills.
                                    QStringLiteral("TBC013EX"), QStringLiteral("TBC015_1"), QStringLiteral("TBC001_EX"),
                                    QStringLiteral("TBC001_2EX"),
                                    // Opened in the panels of the dynamic reports' desk.
                                    QStringLiteral("-1"), QStringLiteral("-2"),
                                    // Opened from a form's help and by an unlocked help editing.
                                    QStringLiteral("VQHELPLIST"), QStringLiteral("VQEDITHELPMAIN"),
                                    // Opened from the supplier batch form.
                                    QStringLiteral("TCB011_MANAGE")};
    const auto objectOf = [&](const QString& code) {
        return sql.scalar(QStringLiteral("SELECT ObjectNo FROM VAS030_01 WHERE UPPER(BlKindNo) = ?"), {code.toUpper()});
    };
    // The codes of lookups whose add item opens the form of an object (the same form class).
    QSet<const QMetaObject*> objectForms;
    for (const QString& code : RegisteredBillClassCodes())
        if (objectOf(code))
            if (const TBillClassEntry* e = FindBillClassEntry(code)) objectForms.insert(e->formClass);
    for (const QString& code : RegisteredBillClassCodes()) {
        if (openedByForms.contains(code.toUpper())) continue;
        const auto object = objectOf(code);
        if (!object && objectForms.contains(FindBillClassEntry(code)->formClass)) continue;
        if (object) {
            EXPECT_TRUE(sql.scalar(QStringLiteral("SELECT SysNo FROM TAS067 WHERE ObjectNo = ?"), {*object}))
                << code.toStdString() << ": its object is filed in no system";
            EXPECT_TRUE(sql.scalar(QStringLiteral("SELECT ObjectNo FROM TAS053 WHERE ObjectNo = ?"), {*object}))
                << code.toStdString() << ": its object offers no operation";
            continue;
        }
        QString function;
        for (TAction* a : main.WindowActions()->actions())
            if (a->property("Hint").toString().compare(code, Qt::CaseInsensitive) == 0) function = a->objectName();
        ASSERT_FALSE(function.isEmpty()) << code.toStdString() << ": neither an object nor a window function opens it";
        EXPECT_TRUE(sql.scalar(QStringLiteral("SELECT SysObjectMark FROM TAS066 WHERE SysObjectMark = ? AND StopUseState = 1"),
                               {function}))
            << code.toStdString() << ": the function " << function.toStdString() << " has no row";
        EXPECT_TRUE(sql.scalar(QStringLiteral("SELECT TAF227.CatalogNo FROM TAF227 INNER JOIN TAF226 ON TAF226.CatalogNo = "
                                              "TAF227.CatalogNo WHERE TAF227.SysObjectMark = ?"),
                               {function}))
            << code.toStdString() << ": the function " << function.toStdString() << " is in no catalogue";
    }
    // A code names one object: a kind declared twice (say as a bill kind and as a base-data kind) would open
    // whichever object the database happens to read first.
    auto twice = sql.open(QStringLiteral("SELECT UPPER(BlKindNo) FROM VAS030_01 GROUP BY UPPER(BlKindNo) "
                                         "HAVING COUNT(DISTINCT ObjectNo) > 1"));
    while (twice->next()) ADD_FAILURE() << "the code " << twice->getString(1).toStdString() << " names more than one object";
    // The declared bill kinds are objects of the new account set.
    for (const schema::ModuleDeclaration* d : schema::moduleDeclarations())
        for (const schema::DeclaredBillKind& k : d->billKinds)
            EXPECT_EQ(sql.scalar(QStringLiteral("SELECT ObjectNo FROM VAS030_01 WHERE BlKindNo = ?"), {k.kind})->toInt(), k.objectNo)
                << k.kind;
}

} // namespace

ORVIA_BOTH_BACKENDS(SeedMenuTest);
