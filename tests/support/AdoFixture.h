#pragma once
// The ADO components against a real data server over loopback (the remote
// path) and against the same executor in this process (the local path), each
// over a fresh database of each backend. Every test runs its body once per path.

#include "tests/support/ServerFixture.h"
#include "framework/data/ado/DataRoute.h"
#include "framework/data/ado/TADOCommand.h"
#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TCustomADODataSet.h"

#include <QStringList>
#include <memory>

namespace orvia::testing {

enum class Path { Remote, Local };

class AdoTest : public ServerTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A connection named "DBConn" over the test's account set on that path.
    std::unique_ptr<TADOConnection> connect(Path path, const QString& name = QStringLiteral("DBConn"));
    // Empties the test tables and forgets the requests seen so far.
    void reset();
    // The commands sent since the last reset, in order.
    QStringList sent() const;
    int sentCount(const QString& command) const { return int(sent().count(command)); }
    bool allTookPath(Path path) const;
    // Runs SQL straight on the database, outside the components.
    void direct(const QString& sqlText);
    Variant scalar(const QString& sqlText);

    std::unique_ptr<TADODataSet> dataSet(TADOConnection& conn, const QString& text, TLockType lock = ltOptimistic);

    struct Seen {
        QString command;
        bool remote;
    };
    std::shared_ptr<std::vector<Seen>> m_seen = std::make_shared<std::vector<Seen>>();
};

inline const char* pathName(Path p) { return p == Path::Remote ? "remote path" : "local path"; }
inline constexpr Path BothPaths[] = {Path::Remote, Path::Local};

} // namespace orvia::testing
