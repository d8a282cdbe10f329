#pragma once
// The rule tests' account set on each backend, logged in on the data
// module's connection, with the user's settings in a temporary file and
// message boxes answered by a recording presenter.

#include "tests/rules/RuleFixture.h"

#include "framework/data/datamodules/TPhrase.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Settings.h"
#include "platform/db/drivers/DriverSupport.h"
#include "platform/ui/MessageBox.h"

#include <QTemporaryDir>

namespace orvia::testing {

// A business day of December 2026: a test whose bills are dated in that month and whose list
// opens on the current period holds the clock there (ScopedTestClock), so that it reads alike
// on whatever day it runs.
inline DateTime billsMonthDay() { return DateTime::fromParts(2026, 12, 28, 10, 0, 0); }

// A day as the drivers store one ("2027-01-01 00:00:00.000"): a bare "2027-01-01" written
// straight into SQLite sorts before its own midnight, so a list from the first of the month
// would miss a bill of that day.
inline QString storedDay(const DateTime& day) { return db::isoDateTimeText(DateTime::fromQDate(day.toQDateTime().date())); }

// The box of an operation that failed: phrase 1001 above the reason.
inline QString failed(const QString& reason) { return QStringLiteral("操作失败：\r\n") + reason; }

class FormsTest : public RuleTest {
protected:
    void SetUp() override
    {
        RuleTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Settings::useFile(m_settingsDir.filePath(QStringLiteral("Orvia.ini")));
        ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
        dm->Phrases = std::make_shared<TPhrase>(dm->DBConn);
        LoadIndividuationNames(dm->DBConn);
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
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter boxScope{&boxes};
};

} // namespace orvia::testing
