// A document published to the outside web sites of its kind, against a
// stand-in of the sites' document service on loopback: the description, the
// pictures and the attachments arrive with the site's account; a site that
// refuses is named and alone leaves the document unpublished; a kind without
// a rule uploads nothing; the sites' passwords never reach a client.
#include "tests/modules/documents/DocumentsFixture.h"

#include "database/procedures/documents/WebPublishing.h"
#include "database/procedures/exchange/OutsideOrigins.h"
#include "framework/data/bills/BillSql.h"
#include "modules/documents/core/TDocThread.h"
#include "platform/net/ServiceThread.h"
#include "protocol/soap/SoapMessage.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QMutex>
#include <QTest>
#include <QXmlStreamReader>

using namespace orvia;
using namespace orvia::modules::documents;
using namespace orvia::testing;

namespace {

struct Upload {
    QString site, action;
    QMap<QString, QString> values; // the operation's parameters by name
};

// Written on the service's side for each post and read by the test, so both go through the mutex.
// Nothing clears it, so a test that wants to show that nothing was sent compares counts taken
// before and after.
struct ServiceLog {
    QMutex mutex;
    std::vector<Upload> uploads;
    // Returns a copy made under the lock, so the test can index and loop over it while the service
    // may still be adding.
    std::vector<Upload> taken()
    {
        QMutexLocker lock(&mutex);
        return uploads;
    }
};

// Sites live under "/<site>/"; the site "no" answers false to the document.
class DocServiceStandIn : public QTcpServer {
public:
    // Keeps a reference only: the log has to outlive the server.
    explicit DocServiceStandIn(ServiceLog& log) : m_log(log) {}

protected:
    // One request per connection, which is why the answers carry "Connection: close".
    void incomingConnection(qintptr descriptor) override
    {
        serveOneHttpRequest(*this, descriptor, [this](const HttpMessage& request) { return answer(request); },
                            "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }

private:
    // The length is taken from the encoded bytes, not from characters, so callers convert to UTF-8
    // before they come here.
    static QByteArray http(const QByteArray& body)
    {
        return "HTTP/1.1 200 OK\r\nContent-Type: text/xml; charset=utf-8\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n\r\n" + body;
    }
    // Plays both halves of the service. A GET gets a WSDL whose address leads back to the same
    // site's "/post"; any other method is read as a SOAP upload, logged and then answered true or
    // false. Logging comes before the verdict, so refused uploads show in the log too.
    QByteArray answer(const HttpMessage& request)
    {
        const QList<QByteArray> start = request.startLine.split(' ');
        const QString path = QString::fromLatin1(start.value(1));
        // Section 0 is the empty text before the leading slash, so section 1 is the site:
        // "/yes/webshopdocservice.asmx?wsdl" and the later "/yes/post" both give "yes".
        const QString site = path.section(u'/', 1, 1);
        if (start.value(0) == "GET")
            return http(QStringLiteral("<definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\">"
                                       "<service name=\"WebShopDocService\"><port name=\"WebShopDocServiceSoap\">"
                                       "<soap:address location=\"http://127.0.0.1:%1/%2/post\"/></port></service></definitions>")
                            .arg(serverPort())
                            .arg(site)
                            .toUtf8());
        Upload u{site, {}, {}};
        QXmlStreamReader r(request.body);
        // Depth counts open elements: Envelope is 1, Body 2, the operation 3 and its parameters 4.
        int depth = 0;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isEndElement()) --depth;
            if (!r.isStartElement()) continue;
            ++depth;
            if (depth == 3) u.action = r.name().toString();
            else if (depth == 4) {
                u.values.insert(r.name().toString(), r.readElementText());
                // readElementText has already consumed the parameter's end tag, so the loop will
                // not see it and the count is taken back here. Without this the second parameter
                // would count as depth 5 and be lost.
                --depth;
            }
        }
        {
            QMutexLocker lock(&m_log.mutex);
            m_log.uploads.push_back(u);
        }
        // Only the document itself is refused at "no". A picture or attachment sent there would be
        // accepted and logged, so their absence from the log shows that the publisher stopped by
        // itself.
        const bool yes = !(site == u"no" && u.action == u"UpLoadDocument");
        // The reply's element names are built from the action, so UpLoadMedia is answered with
        // UpLoadMediaResponse holding UpLoadMediaResult.
        return http(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                   "<soap:Body><%1Response xmlns=\"http://tempuri.org/\"><%1Result>%2</%1Result></%1Response></soap:Body></soap:Envelope>")
                        .arg(u.action, yes ? QStringLiteral("true") : QStringLiteral("false"))
                        .toUtf8());
    }
    ServiceLog& m_log;
};

// The picture's exact bytes matter: the test decodes the upload and compares it with this array.
const QByteArray Png = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c4890000000d4944415478"
                                           "9c63f8cfc0f01f00050001ff89993d1d0000000049454e44ae426082");

// Adds two sites and two rules to the documents fixture, both rules for kind K1, so a notice goes
// to an accepting and a refusing site in one run.
class WebPublishingTest : public DocumentsTest {
protected:
    void SetUp() override
    {
        DocumentsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The port is known only at run time, so the site addresses are put together here and not
        // in fixed seed data.
        const QString base = QStringLiteral("http://127.0.0.1:%1/").arg(service.port());
        // One site's address already ends in the service's WSDL suffix (another case), the other's not.
        for (const auto& [no, name, address, user, password] :
             {std::tuple{"W1", "门户网站", QString(base + QStringLiteral("yes/webshopdocservice.asmx?wsdl")), "portal", "pw'1"},
              std::tuple{"W2", "拒收网站", QString(base + QStringLiteral("no")), "other", "pw2"}}) {
            // Netpassword stays NULL: the password goes only into the credential table below, and
            // a later test checks that this column is empty.
            direct(QStringLiteral("INSERT INTO TAM004 (NetNo, NetName, NetURLAddress, NetUser, Netpassword) VALUES ('%1', '%2', '%3', '%4', NULL)")
                       .arg(QLatin1String(no), QString::fromUtf8(name), address, QLatin1String(user)));
            // The password is sealed before it is put into the statement. One of them contains a
            // quote, which has to come back unchanged at the site.
            direct(QStringLiteral("INSERT INTO TAM004_Credential (NetNo, Sealed) VALUES ('%1', '%2')")
                       .arg(QLatin1String(no), procedures::SealOriginPassword(QLatin1String(password))));
        }
        // K2 and K3 have no rule at first; the tests rely on that for the case where nothing is
        // uploaded.
        direct(QStringLiteral("INSERT INTO TAM005 (RuleNo, RuleName, DocKindNo, PublishNetNo, WebDocKind) VALUES "
                              "('R1', '公告上网', 'K1', 'W1', 'notice'), ('R2', '公告外发', 'K1', 'W2', 'news')"));
    }
    // A notice of the operator's with a picture and an attachment of 1048576 bytes.
    QString notice()
    {
        // The picture is written to the temporary folder first and its local path becomes the img
        // source, so saving has a real file to take in.
        auto d = document("K1", QStringLiteral("外发公告"), QStringLiteral("<p>正文<img src=\"%1\"/></p>").arg(file(QStringLiteral("图.png"), Png)));
        const QFileInfo info(file(QStringLiteral("细则.doc"), QByteArray(1048576, 'x')));
        DocAttachment a;
        a.name = info.fileName();
        // absolutePath gives no trailing slash here, so one is added to make the folder and name
        // join into a path.
        a.folder = info.absolutePath() + u'/';
        a.newEdition = true;
        d.attachments.push_back(a);
        rule().Save(0, d);
        return d.docId;
    }
    // An empty ruleNo publishes by all the rules of the document's kind, a given one by that rule
    // alone. The author is 0031 while the operator 0002 is the one publishing, so the two cannot
    // be mixed up in the description.
    std::vector<WebSiteAnswer> publish(const QString& docId, const QString& ruleNo = QString())
    {
        WebPublishRequest request;
        request.siteRuleNo = ruleNo;
        request.authorEmpNo = QStringLiteral("0031");
        request.validUntil = DateTime::fromParts(2027, 6, 30, 0, 0, 0);
        return PublishDocumentToSites(dm->DBConn, docId, request);
    }
    int publishState(const QString& docId) { return count(QStringLiteral("SELECT PublishState FROM TAM007 WHERE DocID = '%1'").arg(docId)); }

    // Declared before the service on purpose: members are destroyed in reverse order, so the log
    // is still there while the service shuts down.
    ServiceLog log;
    ServiceThread service{[this] { return std::make_unique<DocServiceStandIn>(log); }};
};

TEST_P(WebPublishingTest, TheDocumentArrivesAtEverySiteOfItsKindAndARefusalIsNamed)
{
    const QString id = notice();
    const auto answers = publish(id);
    ASSERT_EQ(answers.size(), 2u);
    // The answers follow the rules' order: index 0 is R1 with the accepting site, index 1 is R2
    // with the refusing one.
    EXPECT_TRUE(answers[0].accepted) << answers[0].message.toStdString();
    EXPECT_FALSE(answers[1].accepted);
    EXPECT_TRUE(answers[1].message.contains(QStringLiteral("拒收网站"))) << answers[1].message.toStdString();
    // One accepting site is enough to mark the document published, even though the other refused.
    EXPECT_EQ(publishState(id), 1);
    EXPECT_EQ(text(QStringLiteral("SELECT VolidCourse FROM TAM007 WHERE DocID = '%1'").arg(id)), u"2027-06-30");

    const auto uploads = log.taken();
    QStringList seen;
    for (const Upload& u : uploads) seen << u.site + u'/' + u.action;
    // The order counts as well: the document goes first, then its picture, then its attachment,
    // and the second site comes after the first is finished.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("yes/UpLoadDocument"), QStringLiteral("yes/UpLoadMedia"), QStringLiteral("yes/UpLoadAccessory"),
                                 QStringLiteral("no/UpLoadDocument")}))
        << "a refused document sends nothing more to that site";
    // The site's own account, unsealed by the server.
    EXPECT_EQ(uploads[0].values.value(QStringLiteral("userNo")), u"portal");
    EXPECT_EQ(uploads[0].values.value(QStringLiteral("passWord")), u"pw'1");
    // Index 3 is the refusing site's single upload; it gets its own password and not the first
    // site's.
    EXPECT_EQ(uploads[3].values.value(QStringLiteral("passWord")), u"pw2");
    // The description: title, author, validity, the picture and the attachment described, the site's class.
    const QString xml = uploads[0].values.value(QStringLiteral("docXml"));
    EXPECT_EQ(uploads[0].values.value(QStringLiteral("docNo")), id);
    // This declaration belongs to the description carried as text inside the docXml parameter,
    // separate from that of the SOAP envelope around it.
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>"))) << xml.left(60).toStdString();
    // The marks are given when the document is saved, so they are read back from the tables and
    // not written down as constants.
    const QString mark = text(QStringLiteral("SELECT MediaMark FROM TAM003 WHERE DocID = '%1'").arg(id));
    const QString attachMark = text(QStringLiteral("SELECT AttachMark FROM TAM002 WHERE DocID = '%1'").arg(id));
    ASSERT_TRUE(attachMark.endsWith(QStringLiteral(".doc"))) << "a new attachment is stored under a mark of its own";
    // The attachment's name is split up: for a mark ending in ".doc" the unique id is the mark
    // without its last four characters, AccessoryName holds only the extension and
    // AccessoryExplain the name without it.
    for (const QString& part : QStringList{QStringLiteral("<Title>外发公告</Title>"), QStringLiteral("<Author>张三</Author>"),
                                QStringLiteral("<ExpireDate>2027-06-30</ExpireDate>"), QStringLiteral("<DocClassNo>notice</DocClassNo>"),
                                QStringLiteral("MediaType=\"Image\""), QStringLiteral("MediaURL=\"Media/") + mark + u'"',
                                QStringLiteral("AccessoryUniqueId=\"") + attachMark.chopped(4) + u'"', QStringLiteral("AccessoryName=\".doc\""),
                                QStringLiteral("AccessorySize=\"1.00 MB\""), QStringLiteral("AccessoryExplain=\"细则\"")})
        EXPECT_TRUE(xml.contains(part)) << part.toStdString() << "\n" << xml.toStdString();
    EXPECT_EQ(uploads[1].values.value(QStringLiteral("fileName")), mark);
    EXPECT_EQ(QByteArray::fromBase64(uploads[1].values.value(QStringLiteral("content")).toLatin1()), Png);
    EXPECT_EQ(uploads[2].values.value(QStringLiteral("fileName")), attachMark);
    EXPECT_EQ(QByteArray::fromBase64(uploads[2].values.value(QStringLiteral("content")).toLatin1()), QByteArray(1048576, 'x'));
}

// Four ways to publish nothing, one after the other: a refusing site, a kind without rules, an
// unreachable site and a user who does not manage the kind.
TEST_P(WebPublishingTest, ARefusingSiteOrNoRulePublishesNothing)
{
    const QString id = notice();
    // Only the refusing site's rule.
    auto answers = publish(id, QStringLiteral("R2"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].accepted);
    EXPECT_EQ(publishState(id), 0);
    // A kind without a rule: nothing goes anywhere. The super user writes in K2.
    asSuperUser();
    const QString other = saved(document("K2", QStringLiteral("内部制度")));
    // The refused notice has already left an entry in the log, so the check is for an unchanged
    // count and not for zero.
    const size_t before = log.taken().size();
    EXPECT_TRUE(publish(other).empty());
    EXPECT_EQ(log.taken().size(), before);
    EXPECT_EQ(publishState(other), 0);
    // A site that cannot be reached is named with the reason, not a success.
    direct(QStringLiteral("UPDATE TAM004 SET NetURLAddress = 'http://127.0.0.1:1/gone' WHERE NetNo = 'W1'"));
    asOperator();
    answers = publish(id, QStringLiteral("R1"));
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].accepted);
    EXPECT_TRUE(answers[0].message.contains(QStringLiteral("门户网站")));
    EXPECT_EQ(publishState(id), 0);
    // Someone who does not manage the kind is refused by the server: the operator and the articles.
    asSuperUser();
    // K3's managers are "00021,B0002". Both entries contain 0002 as part of a longer number, so a
    // plain text search would let the operator in; the numbers have to be compared whole.
    const QString article = saved(document("K3", QStringLiteral("技术文章")));
    // K3 gets a rule so that the refusal below must come from the managers' check and not from
    // having nowhere to publish.
    direct(QStringLiteral("INSERT INTO TAM005 (RuleNo, RuleName, DocKindNo, PublishNetNo, WebDocKind) VALUES ('R3', '文章上网', 'K3', 'W2', 'tech')"));
    asOperator();
    const size_t sent = log.taken().size();
    EXPECT_TRUE(refusal([&] { publish(article); }).contains(QStringLiteral("管理人")));
    // The refusal comes before any upload, not after the first one.
    EXPECT_EQ(log.taken().size(), sent);
}

TEST_P(WebPublishingTest, TheSitesPasswordsNeverReachAClient)
{
    // Both statements take the client's own connection: reading the sealed column and changing a
    // site's row must each throw. The helper returns an empty text when nothing is thrown, so a
    // size above zero means a refusal.
    EXPECT_TRUE(refusal([&] { bills::openRows(dm->DBConn, QStringLiteral("SELECT Sealed FROM TAM004_Credential")); }).size() > 0);
    EXPECT_TRUE(refusal([&] { bills::execute(dm->DBConn, QStringLiteral("UPDATE TAM004 SET NetUser = 'x'")); }).size() > 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAM004 WHERE Netpassword IS NOT NULL")), 0);
    EXPECT_FALSE(text(QStringLiteral("SELECT Sealed FROM TAM004_Credential WHERE NetNo = 'W1'")).contains(QStringLiteral("pw'1")));
}

// The rule's publishing mode runs on a thread of its own; each refusal is
// shown on the GUI thread while the thread waits.
TEST_P(WebPublishingTest, TheRulesPublishingModeRunsOnAThreadAndShowsEachRefusal)
{
    const QString id = notice();
    QStringList shown;
    // ShowRefusal gives a reference to a shared function. It is copied here and put back below,
    // because the replacement refers to a local list that is gone after this test.
    auto keep = TDocThread::ShowRefusal();
    TDocThread::ShowRefusal() = [&](const QString& text) { shown << text; };
    auto r = rule();
    r.WebPublish.authorEmpNo = QStringLiteral("0031");
    DocumentInput d;
    d.docId = id;
    // In this mode only the docId of the input is filled in; the author comes from the rule's
    // WebPublish request.
    r.Save(TDocumentRule::WebPublishMode, d);
    ASSERT_TRUE(r.PublishThread);
    // The wait keeps handling events. The publishing thread waits for the GUI thread to show a
    // refusal, so a plain blocking wait here would leave both stuck.
    QTRY_VERIFY_WITH_TIMEOUT(r.PublishThread.isNull(), 20000);
    TDocThread::ShowRefusal() = keep;
    // The accepting site is silent; only the refusal is shown.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(QStringLiteral("拒收网站")));
    EXPECT_EQ(publishState(id), 1);
}

// How a file's size and a medium's kind are described, and the service's address.
TEST(WebDocDescription, SizesKindsAndAddresses)
{
    using namespace orvia::procedures;
    // The unit changes exactly at 1024, 1048576 and 1073741824. One byte below a megabyte is still
    // given in KB: 1048575 / 1024 = 1023.999, which rounds to "1,024.00 KB".
    for (const auto& [bytes, shown] : {std::pair{qint64(0), "0 字节"}, std::pair{qint64(1023), "1023 字节"}, std::pair{qint64(1024), "1.00 KB"},
                                       std::pair{qint64(1048575), "1,024.00 KB"}, std::pair{qint64(1048576), "1.00 MB"},
                                       std::pair{qint64(1073741824), "1.00 GB"}})
        EXPECT_EQ(FormatFileSize(bytes), QString::fromUtf8(shown)) << bytes;
    // An extension has to match whole: ".pn" does not count as ".png". An empty or unknown one
    // falls back to "Video".
    for (const auto& [ext, kind] : {std::pair{".jpeg", "Image"}, std::pair{".png", "Image"}, std::pair{".swf", "Flash"}, std::pair{".avi", "Video"},
                                    std::pair{"", "Video"}, std::pair{".pn", "Video"}})
        EXPECT_EQ(WebMediaType(QLatin1String(ext)), QLatin1String(kind)) << ext;
    // Outer spaces are trimmed and an address that ends in the full suffix, in either case, is
    // kept as written. Any other gets the suffix appended, even one that already ends in ".asmx"
    // without "?WSDL".
    for (const auto& [address, wsdl] :
         {std::pair{"http://a.example/webshopdocservice.asmx?WSDL", "http://a.example/webshopdocservice.asmx?WSDL"},
          std::pair{" http://a.example/WebShopDocService.asmx?wsdl ", "http://a.example/WebShopDocService.asmx?wsdl"},
          std::pair{"http://a.example/webshopdocservice.asmx", "http://a.example/webshopdocservice.asmx/WEBSHOPDOCSERVICE.ASMX?WSDL"},
          std::pair{"http://a.example", "http://a.example/WEBSHOPDOCSERVICE.ASMX?WSDL"}})
        EXPECT_EQ(WebServiceWsdlAddress(QLatin1String(address)), QLatin1String(wsdl)) << address;
}

// Runs the TEST_P cases on both backends; the plain TEST above needs no database and runs once.
ORVIA_BOTH_BACKENDS(WebPublishingTest);

} // namespace
