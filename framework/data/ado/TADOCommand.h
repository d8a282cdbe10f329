#pragma once
// A statement that returns no rows (the modules' inserts, updates and
// deletes). Inside a transaction of its connection an execution waits in the
// connection's update queue; otherwise it is sent as "Command.Excute".

#include "framework/data/ado/TADOConnection.h"
#include "protocol/TParameters.h"

#include <QString>

namespace orvia {

enum TCommandType : uint8_t { cmdUnknown, cmdText, cmdTable, cmdStoredProc, cmdFile, cmdTableDirect };

class TADOCommand : public ConnectionClient {
public:
    TADOCommand();
    ~TADOCommand() override;
    TADOCommand(const TADOCommand&) = delete;
    TADOCommand& operator=(const TADOCommand&) = delete;

    const QString& Name() const { return m_name; }
    void SetName(const QString& name);
    TADOConnection* Connection() const { return m_connection; }
    void SetConnection(TADOConnection* connection);

    const QString& CommandText() const { return m_commandText; }
    // Empties the parameters (also for the same text); with ParamCheck each
    // ":name" outside quotes becomes a parameter and travels as "?".
    void SetCommandText(const QString& text);
    // The text as requests carry it.
    const QString& SentText() const { return m_sentText; }
    bool ParamCheck = true;
    // Kept for the provider of a local connection; no request carries them.
    TCommandType CommandType = cmdText;
    int CommandTimeout = 30;
    bool Prepared = false;

    // The connection, timeout, type, text (as SetCommandText takes it),
    // Prepared and a copy of the parameters of another command.
    void Assign(const TADOCommand& source);
    // Nothing runs in the background of an execution, so there is nothing to
    // stop; nothing reaches the data server either.
    void Cancel() {}

    // An empty collection refreshes itself from the executor ("Command.GetParams")
    // when the text holds ":" or "?".
    TParameters& Parameters() { return m_params; }

    // Only the values in Parameters travel.
    void Execute();

    void connectionDestroyed() override { m_connection = nullptr; }

private:
    bool refreshParameters(TParameters& params);

    QString m_name;
    TADOConnection* m_connection = nullptr;
    QString m_commandText;
    QString m_sentText;
    TParameters m_params;
};

} // namespace orvia
