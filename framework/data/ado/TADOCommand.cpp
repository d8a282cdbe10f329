/*
 * Keeps a statement in two forms, as given and as sent, together with its parameters.
 * SetCommandText derives the sent form, and Execute either passes the command to the connection's
 * queue or sends that form with the parameter values. The command registers with its connection,
 * so whichever is destroyed first lets the other drop its pointer.
 */
#include "framework/data/ado/TADOCommand.h"
#include "framework/data/ado/DataRoute.h"
#include "protocol/PackText.h"
#include "platform/core/Gbk.h"

namespace orvia {

TADOCommand::TADOCommand()
{
    m_params.SetOwner([this](TParameters& p) { return refreshParameters(p); }, QString());
}

TADOCommand::~TADOCommand()
{
    if (m_connection) m_connection->UnRegisterClient(this);
}

void TADOCommand::SetName(const QString& name)
{
    m_name = name;
    m_params.SetOwnerName(name);
}

void TADOCommand::SetConnection(TADOConnection* connection)
{
    if (connection == m_connection) return;
    if (m_connection) m_connection->UnRegisterClient(this);
    m_connection = connection;
    if (m_connection) m_connection->RegisterClient(this);
}

void TADOCommand::SetCommandText(const QString& text)
{
    // Parameters belong to one text, so they are emptied before ParseSQL fills them again. With
    // ParamCheck, "where id=:id" is sent as "where id=?" with a parameter id.
    m_params.Clear();
    m_commandText = text;
    m_sentText = ParamCheck ? m_params.ParseSQL(text, true) : text;
}

void TADOCommand::Assign(const TADOCommand& source)
{
    if (&source == this) return;
    SetConnection(source.m_connection);
    CommandTimeout = source.CommandTimeout;
    CommandType = source.CommandType;
    // Must come before the parameters are assigned, because it clears them. The text is parsed
    // under this command's own ParamCheck.
    SetCommandText(source.m_commandText);
    Prepared = source.Prepared;
    m_params.Assign(source.m_params);
}

bool TADOCommand::refreshParameters(TParameters& params)
{
    if (!m_connection) return true;
    // A text with neither mark can have no parameters, so the request is spared.
    if (!m_sentText.contains(u':') && !m_sentText.contains(u'?')) return true;
    const DataAnswer answer =
        sendComponentRequest(*m_connection, QStringLiteral("Command.GetParams"), {toGbk(m_sentText)});
    params.Clear();
    ParamsFromPackText(answer.text(0), params);
    return true;
}

void TADOCommand::Execute()
{
    if (m_connection && m_connection->InTransaction()) {
        m_connection->AddToUpdateQueue(*this);
        return;
    }
    if (!m_connection) raiseCommandWithoutConnection(m_name);
    sendComponentRequest(*m_connection, QStringLiteral("Command.Excute"),
                         {toGbk(m_sentText), toGbk(ParamsToPackText(m_params))});
}

} // namespace orvia
