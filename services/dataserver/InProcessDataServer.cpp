/*
 * Runs a request message directly in the calling process and packs the result as an answer
 * message. A request without a session key goes to runServerCommand, which can ask the session
 * table about logins and account sets in use; one with a key runs on its session through runOn.
 * The connection name plays no part.
 */
#include "services/dataserver/InProcessDataServer.h"

namespace orvia::dataserver {

InProcessDataServer::InProcessDataServer(DataServerConfig config)
    : m_config(std::move(config)), m_accountSets(m_config), m_sessions(m_config.limits, m_config.requireLogin)
{
}

TDataPack InProcessDataServer::run(const QString&, const TDataPack& request)
{
    QByteArray answer;
    try {
        std::vector<QByteArrayView> views;
        ParsedRequest r;
        r.command = request.Unpack(&views);
        for (QByteArrayView v : views) r.parts.emplace_back(v.data(), v.size());
        const QString key = r.sessionKey();
        if (key.isEmpty()) {
            const RelayContext context{
                [this](const QString& k, const QString& c) { return m_sessions.loginOf(k, c); },
                [this](const QString& suite, const QString& except) { return m_sessions.accountSetInUse(suite, except); }};
            answer = runServerCommand(m_config, context, r);
        } else {
            answer = m_sessions.runOn(key, r.text(1), QString(), [&](Session& session) {
                // Set on each request before the command runs, so that all local logins share one
                // throttle under the loopback address.
                session.login().setPeerAddress(QStringLiteral("127.0.0.1"), &m_loginThrottle);
                return runSessionCommand(m_config, m_accountSets, session, r);
            });
        }
    } catch (const Exception& e) {
        // Unpacking is inside the try as well, so a malformed message that raises also ends as an
        // error answer.
        answer = errorAnswerOf(e);
    } catch (const std::exception& e) {
        answer = errorAnswer(QString::fromUtf8(e.what()));
    }
    return CreateDataPack(std::move(answer));
}

} // namespace orvia::dataserver
