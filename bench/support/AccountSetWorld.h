#pragma once
// The account set a module's form benchmarks work on: a seeded SQLite
// account set (or a PostgreSQL one on the server that ORVIA_PG_HOST,
// ORVIA_PG_PORT and ORVIA_PG_USER name, as scripts/pg-cluster exports them)
// behind the in-process data server with the module's forms
// registered, a data module logged in as the super user or the ordinary
// operator, message boxes answered and never shown, and helpers that fill
// tables by prepared inserts in one transaction and read a query raw (every
// value of every row).

#include "tests/support/LogIn.h"

#include "bench/support/BackendBenchMain.h"

#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/approval/ApprovalEngineProcedures.h"
#include "database/schema/SchemaInstaller.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/data/datamodules/TPhrase.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "platform/core/Settings.h"
#include "platform/ui/MessageBox.h"
#include "protocol/LocalDataEngine.h"
#include "protocol/TransportSettings.h"
#include "services/dataserver/InProcessDataServer.h"

#include "framework/data/datamodules/Permission.h"

#include <QApplication>
#include <QSize>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace orvia::bench {

class AccountSetWorld {
    // First made, last gone: the account set's file lives in it.
    QTemporaryDir m_dir;
    dataserver::DataServerConfig m_config;

public:
    // `registerModules` registers the forms of the modules the benchmark opens.
    explicit AccountSetWorld(const std::function<void()>& registerModules, db::Backend backend = db::Backend::SQLite)
    {
        Settings::useFile(m_dir.filePath(QStringLiteral("Orvia.ini")));
        reloadTransportKeys();
        procedures::registerAccountSetProcedures();
        approval::registerApprovalEngineProcedures();
        registerModules();
        db::ConnectionSettings settings;
        if (backend == db::Backend::PostgreSQL) {
            // A database of its own on the server, named like the account sets the data server opens.
            settings = newPgBenchDatabase(QStringLiteral("bench_"), m_accountSet);
            m_admin = settings;
            m_admin->database = QStringLiteral("postgres");
            m_config.postgres = settings;
        } else {
            settings.file = m_dir.filePath(QStringLiteral("bench.db"));
            m_config.dataFolder = m_dir.path();
        }
        direct = db::Connection::open(settings);
        schema::installAccountSet(*direct);
        seed::seedAccountSet(*direct);
        setLocalDataEngine(std::make_shared<dataserver::InProcessDataServer>(m_config));
    }
    ~AccountSetWorld()
    {
        dm.reset();
        setLocalDataEngine({});
        direct.reset();
        // ORVIA_BENCH_KEEP leaves the server's database behind, to look into its plans.
        if (m_admin && !qEnvironmentVariableIsSet("ORVIA_BENCH_KEEP")) {
            try {
                db::Connection::open(*m_admin)->executeScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_accountSet));
            } catch (const std::exception&) {
                // Left for the cluster's removal.
            }
        }
    }
    AccountSetWorld(const AccountSetWorld&) = delete;
    AccountSetWorld& operator=(const AccountSetWorld&) = delete;

    // A data module logged in as the operator (LoginID 1 the super user, 2 the ordinary one).
    void logIn(int loginId)
    {
        dm.reset();
        dm = std::make_unique<TDM>();
        dm->DBConn.SetConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=False;User ID=sa;"
                                                      "Initial Catalog=%1;Data Source=(LOCAL)")
                                           .arg(m_accountSet));
        dm->DBConn.ForceLocal = true;
        dm->DBConn.Open();
        if (testing::logIn(dm->DBConn, loginId, testing::seededPassword(loginId)) != 0) throw std::runtime_error("login refused");
        dm->LoginInfo.LoginID = loginId;
        dm->LoginInfo.HandlerNo = QString::fromLatin1(loginId == seed::seeded::OperatorLoginId ? seed::seeded::OperatorEmpNo
                                                                                                : seed::seeded::SuperUserEmpNo);
        dm->Phrases = std::make_shared<TPhrase>(dm->DBConn);
        LoadIndividuationNames(dm->DBConn);
    }

    // Rows 0 … count - 1 of `sql` (with "?" marks), each row's values from `row`, in one transaction.
    void fill(const QString& sql, int count, const std::function<std::vector<Variant>(int)>& row)
    {
        db::Transaction tx(*direct);
        auto insert = direct->prepare(direct->backend() == db::Backend::PostgreSQL ? numberedMarks(sql) : sql);
        for (int i = 0; i < count; ++i) {
            const std::vector<Variant> values = row(i);
            insert->execute(values);
        }
        tx.commit();
    }
    void run(const QString& sql) { direct->executeScript(sql); }
    // The folder the account set's file (SQLite) and the settings file live in.
    QString folder() const { return m_dir.path(); }

    // Every value of every row of the query; the number of rows.
    int rawRead(const QString& sql, std::span<const Variant> params = {})
    {
        auto rows = direct->query(sql, params);
        const int columns = rows->columnCount();
        int count = 0;
        while (rows->next()) {
            for (int c = 0; c < columns; ++c) {
                const Variant v = rows->value(c);
                benchmark::DoNotOptimize(v);
            }
            ++count;
        }
        return count;
    }

    std::unique_ptr<db::Connection> direct;
    std::unique_ptr<TDM> dm;
    // Boxes are answered, never shown: a bench must not wait for a user.
    RecordingMessagePresenter boxes;

    // PostgreSQL's positional marks ("$1", "$2", …) for the "?" outside quoted texts.
    static QString numberedMarks(const QString& sql)
    {
        QString out;
        bool quoted = false;
        int mark = 0;
        for (const QChar c : sql) {
            if (c == u'\'') quoted = !quoted;
            if (c == u'?' && !quoted) out += u'$' + QString::number(++mark);
            else out += c;
        }
        return out;
    }

private:
    ScopedMessagePresenter m_boxScope{&boxes};
    QString m_accountSet = QStringLiteral("bench");
    std::optional<db::ConnectionSettings> m_admin;
};

// The form as the menu opens it: on its object with that object's rights, `prepare` run before it shows.
template <class Form>
std::unique_ptr<Form> openForm(TDM& dm, int object, QSize size, const std::function<void(Form&)>& prepare = {})
{
    auto form = std::make_unique<Form>();
    form->setDataModule(&dm);
    form->ObjectNo = object;
    form->Permission = dm.Permission;
    form->TakeRights(dm.Permission->RightsOn(object));
    form->resize(size);
    form->Initialize();
    form->HandOverToRule(dm.LoginInfo.HandlerNo);
    if (prepare) prepare(*form);
    form->show();
    QApplication::processEvents();
    return form;
}

} // namespace orvia::bench
