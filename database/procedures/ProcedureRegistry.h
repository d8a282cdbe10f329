#pragma once
// Stored procedures by name. A name is found with or without its ";1" suffix,
// "dbo." or brackets, and without regard to case ("dbo.LoginVerify;1" =
// "loginverify"); the first registration of a name stays in force.
//
// A procedure declares its parameters (what a parameter refresh answers) and
// runs on the caller's connection with the values of the call. It sets its
// output parameters and return value in the call and may hand back the rows of
// its result.

#include "platform/core/FieldType.h"
#include "platform/core/Variant.h"
#include "platform/db/drivers/Driver.h"

#include "platform/core/TextHash.h"

#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace orvia::procedures {

struct ProcedureParameter {
    QString name; // with its "@"
    TFieldType dataType = ftUnknown;
    TParameterDirection direction = pdInput;
    int32_t size = 0;
    Variant value;
};

// The operator a client process has logged in as ("LoginVerify;1" answered 0).
struct OperatorLogin {
    int loginId = 0;
    QString handlerNo; // his employee number
    bool isSuperUser() const { return loginId == 1; }
    bool operator==(const OperatorLogin&) const = default;
};

class PeerLoginThrottle;
struct RightsSnapshot;

// Where the data server keeps the login of the client process a call comes
// from; shared by all sessions of that process.
class ClientLogin {
public:
    virtual ~ClientLogin() = default;
    virtual std::optional<OperatorLogin> current() const = 0;
    // nullopt: no longer logged in.
    virtual void record(std::optional<OperatorLogin> login) = 0;
    // The address the server sees the client process at (dotted text; empty when unknown).
    virtual QString peerAddress() const { return {}; }
    // The failed logins by peer address the server keeps (null: none kept).
    virtual PeerLoginThrottle* peerThrottle() const { return nullptr; }

    // The operator's rights as the server last read them for this login
    // (OperatorRights.h); null until the first write asks for them.
    std::shared_ptr<const RightsSnapshot> keptRights() const;
    void keepRights(std::shared_ptr<const RightsSnapshot> rights) const;

private:
    mutable std::mutex m_rightsLock;
    mutable std::shared_ptr<const RightsSnapshot> m_rights;
};

// The account sets of the server a call runs on: only those it keeps open.
class AccountSetOpener {
public:
    virtual ~AccountSetOpener() = default;
    // Raises when the server keeps no account set of that name.
    virtual std::unique_ptr<db::Connection> openAccountSet(const QString& name) const = 0;
    // A connection for a read of the call: the server's pooled one where it keeps a pool, else a new one.
    virtual std::shared_ptr<db::Connection> lendAccountSet(const QString& name) const { return openAccountSet(name); }
    // The account set of the call.
    virtual QString currentAccountSet() const = 0;
};

class ProcedureCall {
public:
    // `client`: the login of the client process the call comes from; null for
    // the calls the server's own code makes, which act as their parameters say.
    // `accountSets`: the server's, for the few procedures that read another one.
    ProcedureCall(db::Connection& connection, std::vector<ProcedureParameter>& parameters, ClientLogin* client = nullptr,
                  const AccountSetOpener* accountSets = nullptr)
        : m_connection(connection), m_parameters(parameters), m_client(client), m_accountSets(accountSets) {}

    db::Connection& connection() const { return m_connection; }
    ClientLogin* client() const { return m_client; }
    const AccountSetOpener* accountSets() const { return m_accountSets; }
    std::vector<ProcedureParameter>& parameters() const { return m_parameters; }
    // The parameter of that name (ignoring case); raises EDatabaseError when missing.
    ProcedureParameter& param(const QString& name) const;
    // Sets the value of the return-value parameter, when the call has one.
    void setReturnValue(const Variant& value) const;

private:
    db::Connection& m_connection;
    std::vector<ProcedureParameter>& m_parameters;
    ClientLogin* m_client;
    const AccountSetOpener* m_accountSets;
};

// While a client's call runs on a thread, the procedures it calls in turn
// (an engine step, a procedure a bill kind names in a table) act for the same
// client and are held to the same checks as if it had called them itself.
class ClientCallScope {
public:
    explicit ClientCallScope(ClientLogin* client);
    ~ClientCallScope();
    ClientCallScope(const ClientCallScope&) = delete;
    ClientCallScope& operator=(const ClientCallScope&) = delete;
    // The client of the innermost call running on this thread; null for none.
    static ClientLogin* current();

private:
    ClientLogin* m_outer;
};

// Runs the procedure; returns its rows, or null when it has none.
using ProcedureBody = std::function<std::unique_ptr<db::Cursor>(const ProcedureCall&)>;

struct ProcedureDefinition {
    QString name;
    std::vector<ProcedureParameter> parameters; // in call order, values unassigned
    ProcedureBody body;
    // The body opens and commits its own transactions (one per bill of a list,
    // say), so the server does not wrap the call in one.
    bool ownTransactions = false;
    // What the body writes is of worth only through a later write that is
    // flushed to disk (a bill saved under the number drawn), so the server's
    // transaction around it commits db::CommitFlush::WithLaterCommit.
    bool flushedWithItsUse = false;
    // Everything the body does is in the transaction it runs in (it changes no
    // login, opens no other database, commits nothing itself): rolled back, it
    // has done nothing. The server may then run it before it looks whether the
    // request was done before, and take it back if so.
    bool confinedToItsTransaction = false;
};

// The name as the registry compares it: the name the backend knows, in lower case.
QString procedureKey(const QString& name);

class ProcedureRegistry {
public:
    // The registry of the process.
    static ProcedureRegistry& instance();

    // False (and nothing changes) when the name is taken.
    bool registerProcedure(ProcedureDefinition definition);
    // Null when there is none.
    const ProcedureDefinition* find(const QString& name) const;

private:
    mutable std::mutex m_lock;
    std::unordered_map<QString, std::shared_ptr<const ProcedureDefinition>, TextHash> m_items;
};

} // namespace orvia::procedures
