/*
 * Sets up and takes down everything a login test needs: remote mode, a message presenter, clean
 * remembered settings and a new account set. newDialog() then builds a data module and a dialog on
 * it, and logIn() fills and submits that dialog. The dialog borrows the data module, so it is the
 * first to be freed everywhere.
 */
#include "LoginFixture.h"
#include "app/console/TTCPClientConnect.h"
#include "app/login/LoginGlobals.h"
#include "framework/data/transport/DataServerClient.h"
#include "framework/data/transport/RemoteOps.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "platform/core/Settings.h"

#include <QSet>

namespace orvia::testing {

namespace {

// The shell's suites lay out their own systems, objects and menus over the
// system module's: the rows the business modules declare are taken out.
void keepSystemModuleRows(db::Connection& connection)
{
    // A row's identity is its table and key values, joined by a control character that does not
    // occur in ordinary values, so that "a","bc" and "ab","c" stay different.
    const auto keyOf = [](const schema::TableRow& row) {
        QStringList parts{row.table};
        for (const QString& column : row.key) parts << row.value(column).toString();
        return parts.join(u'\x1f');
    };
    QSet<QString> systemRows;
    for (const schema::ModuleDeclaration* d : schema::moduleDeclarations())
        if (QByteArray(d->module) == "system")
            for (const schema::TableRow& row : schema::declaredRows({d}, false)) systemRows.insert(keyOf(row));
    procedures::ProcSql sql(connection);
    for (const schema::TableRow& row : schema::declaredRows(schema::moduleDeclarations(), false)) {
        // Rows without a key cannot be addressed by a WHERE clause, and rows the system module
        // declares as well must stay.
        if (row.key.isEmpty() || systemRows.contains(keyOf(row))) continue;
        QStringList where;
        std::vector<Variant> args;
        for (const QString& column : row.key) {
            where << column + QStringLiteral(" = ?");
            args.push_back(row.value(column));
        }
        sql.execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(row.table, where.join(QStringLiteral(" AND "))), args);
    }
}

} // namespace

void LoginTest::SetUp()
{
    ServiceTest::SetUp();
    // A fatal failure in the base SetUp() returns only from that function, so it has to be asked
    // for here before service is used.
    if (IsSkipped() || HasFatalFailure()) return;
    loginGlobals() = LoginGlobals{};
    loginGlobals().ServicePort = service->port();
    SetRemoteMode();
    presenting = std::make_unique<ScopedMessagePresenter>(&boxes);
    // What an earlier test's login remembered.
    for (const char* name : {"ServerName", "SuiteName", "UserName"})
        Settings::instance().remove(u"\\Software\\Karvo\\TARNO\\", QString::fromLatin1(name));
    acc = createAccountSet(QStringLiteral("ACC"));
    keepSystemModuleRows(*db::Connection::open(store->settingsOf(acc)));
}

void LoginTest::TearDown()
{
    dialog.reset();
    dm.reset();
    presenting.reset();
    GetServiceClient().RelayThroughDataServer = false;
    ServiceProgramReady = false;
    ServiceTest::TearDown();
}

TLoginForm& LoginTest::newDialog()
{
    // Freed in this order before the new data module exists, because the old dialog still points
    // at the old one.
    dialog.reset();
    dm.reset();
    dm = std::make_unique<TDM>();
    dialog = std::make_unique<TLoginForm>();
    dialog->SetDataModule(dm.get());
    dialog->Initialize();
    dialog->cbxServerName->setEditText(QStringLiteral("127.0.0.1：%1").arg(server->port()));
    dialog->cbxSuiteName->setEditText(acc);
    dialog->show();
    return *dialog;
}

void LoginTest::logIn(const QString& user, const QString& password)
{
    dialog->cbxUserName->setEditText(user);
    dialog->cbxPassword->setText(password);
    dialog->btnOK->click();
}

QStringList LoginTest::shownTexts() const
{
    QStringList out;
    for (const MessageRequest& r : boxes.requests) out << r.text;
    return out;
}

} // namespace orvia::testing
