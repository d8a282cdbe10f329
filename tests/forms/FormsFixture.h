#pragma once
// A seeded account set on SQLite behind the in-process data engine and a data
// module connected to it, for the tests of forms: what a form shows does not
// depend on the backend (the rules' tests run on both).

#include "tests/support/AdoFixture.h"

#include "database/schema/SchemaInstaller.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "framework/data/datamodules/TPhrase.h"
#include "platform/core/Settings.h"
#include "platform/ui/MessageBox.h"

#include <QTemporaryDir>

namespace orvia::testing {

class FormsTest : public AdoTest {
protected:
    void SetUp() override
    {
        AdoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        schema::installAccountSet(*db);
        seed::seedAccountSet(*db);
        Settings::useFile(m_settingsDir.filePath(QStringLiteral("Orvia.ini")));
        dm = std::make_unique<TDM>();
        dm->DBConn.SetConnectionString(connectionString());
        dm->DBConn.Open();
        dm->LoginInfo.LoginID = 1;
        dm->LoginInfo.HandlerNo = QStringLiteral("0001");
        dm->Phrases = std::make_shared<TPhrase>(dm->DBConn);
        LoadIndividuationNames(dm->DBConn);
    }
    void TearDown() override
    {
        dm.reset();
        AdoTest::TearDown();
    }
    // Replaces the term pairs and reads them again.
    void useTerms(std::initializer_list<std::pair<const char*, const char*>> pairs)
    {
        direct(QStringLiteral("DELETE FROM TAS186"));
        for (const auto& [standard, own] : pairs)
            direct(QStringLiteral("INSERT INTO TAS186 (PrepareName, IndividuationName) VALUES ('%1', '%2')")
                       .arg(QString::fromUtf8(standard), QString::fromUtf8(own)));
        LoadIndividuationNames(dm->DBConn);
    }

    QTemporaryDir m_settingsDir;
    std::unique_ptr<TDM> dm;
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter boxScope{&boxes};
};

#define ORVIA_SQLITE_ONLY(Suite)                                                                 \
    INSTANTIATE_TEST_SUITE_P(SQLite, Suite, ::testing::Values(::orvia::db::Backend::SQLite),     \
                             ::orvia::db::testing::backendParamName)

} // namespace orvia::testing
