#pragma once
// Publishing one document to the outside web sites of its kind, away from
// the GUI thread: the data server runs the uploads (it alone holds the
// sites' passwords) for a request sent on a connection of the thread's own;
// each site that refuses or fails is handed to the GUI thread, which shows
// it while the thread waits. The thread frees itself when done.

#include "platform/core/DateTime.h"

#include <QThread>
#include <functional>
#include <optional>
#include <vector>

namespace orvia {
class TADOConnection;
}

namespace orvia::modules::documents {

struct WebPublishRequest {
    QString siteRuleNo;  // one rule only; empty: every rule of the document's kind
    QString authorEmpNo;
    std::optional<DateTime> validUntil;
};

struct WebSiteAnswer {
    QString siteName;
    bool accepted = false;
    QString message; // why not
};

// The sites' answers, in the rules' order; raises with the reason when the
// server refuses the request itself (not the document's manager, no document).
std::vector<WebSiteAnswer> PublishDocumentToSites(TADOConnection& connection, const QString& docId, const WebPublishRequest& request);

class TDocThread : public QThread {
    Q_OBJECT
public:
    // The thread's connection is made like `connection` (same server and login).
    TDocThread(TADOConnection& connection, QString docId, WebPublishRequest request);

    // Shown on the GUI thread for each refusal; the default is the program's message box ("提示").
    static std::function<void(const QString&)>& ShowRefusal();
    const std::vector<WebSiteAnswer>& Answers() const { return m_answers; }

protected:
    void run() override;

private:
    void tellGui(const QString& text);
    QString m_connectionString;
    bool m_forceLocal = false;
    QString m_docId;
    WebPublishRequest m_request;
    std::vector<WebSiteAnswer> m_answers;
};

} // namespace orvia::modules::documents
