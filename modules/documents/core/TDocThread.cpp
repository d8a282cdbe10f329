/*
 * Sends a publishing request to the server procedure and turns its rows into answers, either on a
 * caller's connection or inside a thread. The constructor copies the connection's settings and the
 * request, run opens a connection from those copies, and each answer not accepted passes through
 * tellGui to the GUI thread. An exception while opening or publishing arrives there as a single
 * message.
 */
#include "modules/documents/core/TDocThread.h"

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>

namespace orvia::modules::documents {

std::vector<WebSiteAnswer> PublishDocumentToSites(TADOConnection& connection, const QString& docId, const WebPublishRequest& request)
{
    TADOStoredProc publish;
    publish.Prepare(connection, QStringLiteral("PublishDocumentToSites;1"));
    publish.Parameters().ParamByName(QStringLiteral("@DocID")).SetValue(docId);
    publish.Parameters().ParamByName(QStringLiteral("@SiteRuleNo")).SetValue(request.siteRuleNo.trimmed());
    publish.Parameters().ParamByName(QStringLiteral("@AuthorEmpNo")).SetValue(request.authorEmpNo.trimmed());
    publish.Parameters().ParamByName(QStringLiteral("@ValidUntil")).SetValue(request.validUntil ? Variant(*request.validUntil) : Variant::null());
    publish.Open();
    std::vector<WebSiteAnswer> out;
    for (publish.First(); !publish.Eof(); publish.Next())
        out.push_back({publish.FieldByName(QStringLiteral("NetName")).AsString(), publish.FieldByName(QStringLiteral("Accepted")).AsInteger() != 0,
                       publish.FieldByName(QStringLiteral("Message")).AsString()});
    return out;
}

TDocThread::TDocThread(TADOConnection& connection, QString docId, WebPublishRequest request)
    : m_connectionString(connection.ConnectionString()), m_forceLocal(connection.ForceLocal), m_docId(std::move(docId)), m_request(std::move(request))
{
    // The object deletes itself after finishing, so a plain pointer to it dangles from then on and
    // Answers() must be read before that.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

std::function<void(const QString&)>& TDocThread::ShowRefusal()
{
    // One handler for the whole program: assigning through the returned reference changes what
    // later refusals show.
    static std::function<void(const QString&)> show = [](const QString& text) {
        messageBox(QApplication::activeWindow(), text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    };
    return show;
}

// Call it from the worker only, since a blocking queued call to one's own thread deadlocks. The
// GUI thread must not sit in wait() on this thread either, as the box could then never open.
void TDocThread::tellGui(const QString& text)
{
    // The worker goes on once the box is closed.
    QMetaObject::invokeMethod(qApp, [text] { ShowRefusal()(text); }, Qt::BlockingQueuedConnection);
}

void TDocThread::run()
{
    TADOConnection own(QStringLiteral("DocThreadConn"));
    own.SetConnectionString(m_connectionString);
    own.ForceLocal = m_forceLocal;
    try {
        own.Open();
        m_answers = PublishDocumentToSites(own, m_docId, m_request);
    } catch (const std::exception& e) {
        tellGui(QString::fromUtf8(e.what()));
        return;
    }
    for (const WebSiteAnswer& a : m_answers)
        if (!a.accepted) tellGui(a.message);
}

} // namespace orvia::modules::documents
