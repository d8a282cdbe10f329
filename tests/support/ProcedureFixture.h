#pragma once
// An installed, seeded account set on each backend, and calls of its
// procedures by name on a connection, as the data server makes them.

#include "tests/drivers/BackendFixture.h"
#include "database/procedures/AccountSetProcedures.h"
#include "database/seed/AccountSetSeed.h"

#include <QHash>

namespace orvia::testing {

struct CallResult {
    QHash<QString, Variant> out; // every parameter after the call, by lower-case name
    std::unique_ptr<db::Cursor> rows;
    Variant operator[](const char* name) const { return out.value(QString::fromLatin1(name).toLower()); }
    // The first column of every row.
    QStringList firstColumn();
};

// A client process logged in as one operator (nullopt: not logged in), for
// procedures that check who calls them.
class FixedClientLogin final : public procedures::ClientLogin {
public:
    explicit FixedClientLogin(std::optional<procedures::OperatorLogin> login) : m_login(std::move(login)) {}
    explicit FixedClientLogin(int loginId) : m_login(procedures::OperatorLogin{loginId, QString()}) {}
    std::optional<procedures::OperatorLogin> current() const override { return m_login; }
    void record(std::optional<procedures::OperatorLogin> login) override { m_login = login; }

private:
    std::optional<procedures::OperatorLogin> m_login;
};

// Runs a registered procedure with the given inputs in its own transaction,
// for the client's login when one is given (else as the server's own call).
CallResult callProcedure(db::Connection& connection, const QString& name, const QHash<QString, Variant>& inputs = {},
                         procedures::ClientLogin* client = nullptr);

class ProcedureTest : public db::testing::BackendTest {
protected:
    void SetUp() override;
    CallResult call(const QString& name, const QHash<QString, Variant>& inputs = {})
    {
        return callProcedure(*suite, name, inputs);
    }
    // An account-set connection with the schema installed (and its catalogue).
    std::unique_ptr<db::Connection> openSuite();
    Variant scalar(const QString& sql);

    std::unique_ptr<db::Connection> suite;
};

} // namespace orvia::testing
