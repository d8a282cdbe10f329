/*
 * Sends a stored document to outside web sites through their document service and answers with a
 * row for every site tried. publishDocumentToSites first gathers the document, its pictures and
 * its attachments into memory, then finds the sites by the document's kind and hands them one by
 * one to uploadToSite. The description XML is built anew for each site, as the document class
 * comes from the site's rule, while the bytes are shared by the uploads.
 */
#include "database/procedures/documents/WebPublishing.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/documents/DocumentProcedures.h"
#include "database/procedures/exchange/OutsideOrigins.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "protocol/soap/WebShopDocService.h"

#include <QFileInfo>
#include <QLocale>
#include <QXmlStreamWriter>

namespace orvia::procedures {

namespace {

// Commas open and close the list as well as part it, so that the first and the last extension can
// be found as whole items too.
const QString ImageExtensions =
    QStringLiteral(",.tif,.tiff,.bw,.rgb,.rgba,.sgi,.pcx,.pcc,.pcd,.gif,.psd,.pdd,.psp,.png,.bmp,.rle,.dib,.ppm,.pgm,.pbm,.jpg,.jpeg,");
const QString WsdlSuffix = QStringLiteral("/WEBSHOPDOCSERVICE.ASMX?WSDL");

// The lower-case extension of a mark, dot included; empty for none.
QString extensionOf(const QString& mark)
{
    const QString suffix = QFileInfo(mark).suffix();
    return suffix.isEmpty() ? QString() : u'.' + suffix.toLower();
}

// The length is held at zero because left() with a negative count returns the whole text: cutting
// 4 from "ab" must give an empty text.
QString withoutTail(const QString& text, qsizetype n) { return text.left(std::max<qsizetype>(0, text.size() - n)); }

QString cellText(db::Cursor& rows, int i) { return rows.isNull(i) ? QString() : rows.getString(i); }

struct Site {
    QString name, address, user, password, webDocKind;
};

// mediaBytes runs parallel to doc.media and attachmentBytes to doc.attachments: the same index is
// the same item, so both must be filled together.
struct Uploads {
    WebDoc doc;
    std::vector<QByteArray> mediaBytes, attachmentBytes;
};

// Every upload of the document to one site; the first refusal is named.
QString uploadToSite(const Site& site, const QString& docId, const Uploads& u)
{
    auto client = GetWebShopDocServiceSoap(true, WebServiceWsdlAddress(site.address));
    // The description goes first, then the pictures, then the attachments. The first refusal ends
    // the site's turn; nothing here takes back what the site accepted before it.
    if (!client->UpLoadDocument(docId, BuildWebDocXml(u.doc, site.webDocKind), site.user, site.password))
        return QStringLiteral("网站“%1”没有接受文档。").arg(site.name);
    for (size_t i = 0; i < u.doc.media.size(); ++i)
        if (!client->UpLoadMedia(u.doc.media[i].mark, u.mediaBytes[i], site.user, site.password))
            return QStringLiteral("网站“%1”没有接受图片“%2”。").arg(site.name, u.doc.media[i].name);
    for (size_t i = 0; i < u.doc.attachments.size(); ++i)
        if (!client->UpLoadAccessory(u.doc.attachments[i].mark, u.attachmentBytes[i], site.user, site.password))
            return QStringLiteral("网站“%1”没有接受附件“%2”。").arg(site.name, u.doc.attachments[i].name);
    return {};
}

std::unique_ptr<db::Cursor> publishDocumentToSites(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    const QString docId = textParam(call, "@DocID").trimmed();
    // The row is read before the right is checked, since the check needs the kind stored with the
    // document.
    auto doc = sql.open(QStringLiteral("SELECT KindNo, Title, PublishTime, Text FROM TAM007 WHERE DocID = ?"), {Variant(docId)});
    if (!doc->next()) throw EDatabaseError(QStringLiteral("文档“%1”已不存在。").arg(docId));
    const QString kindNo = cellText(*doc, 0).trimmed();
    if (login && !isDocManager(call.connection(), *login, kindNo))
        throw EDatabaseError(QStringLiteral("你不是该文档的管理人，不能进行该操作！"));
    Uploads u;
    u.doc.title = cellText(*doc, 1);
    if (!doc->isNull(2)) u.doc.publishTime = doc->getDateTime(2);
    u.doc.text = cellText(*doc, 3);
    const Variant& valid = call.param(QStringLiteral("@ValidUntil")).value;
    if (!valid.isEmpty()) u.doc.validUntil = valid.toDateTime();
    const QString author = textParam(call, "@AuthorEmpNo").trimmed();
    if (!author.isEmpty())
        if (auto name = sql.scalar(QStringLiteral("SELECT EmpNm FROM TAF074 WHERE EmpNo = ?"), {Variant(author)}); name && !name->isEmpty())
            u.doc.author = name->toString();
    for (auto rows = sql.open(QStringLiteral("SELECT MediaMark, MediaName, MediaText FROM TAM003 WHERE DocID = ? ORDER BY ID"), {Variant(docId)}); rows->next();) {
        u.doc.media.push_back({cellText(*rows, 0), cellText(*rows, 1)});
        u.mediaBytes.push_back(rows->isNull(2) ? QByteArray() : rows->getBytes(2));
    }
    for (auto rows = sql.open(QStringLiteral("SELECT AttachMark, AttachName, FileSize, AttachText FROM TAM002 WHERE DocID = ? ORDER BY ListSn, ID"),
                              {Variant(docId)});
         rows->next();) {
        u.doc.attachments.push_back({cellText(*rows, 0), cellText(*rows, 1), rows->isNull(2) ? 0 : rows->getInt64(2)});
        u.attachmentBytes.push_back(rows->isNull(3) ? QByteArray() : rows->getBytes(3));
    }
    const QString ruleNo = textParam(call, "@SiteRuleNo").trimmed();
    std::vector<Site> sites;
    // The outer join keeps a site without a stored credential, whose password is then empty.
    // Without @SiteRuleNo every rule of the kind counts.
    QString siteSql = QStringLiteral("SELECT N.NetName, N.NetURLAddress, N.NetUser, C.Sealed, R.WebDocKind FROM TAM005 R "
                                     "INNER JOIN TAM004 N ON N.NetNo = R.PublishNetNo LEFT OUTER JOIN TAM004_Credential C ON C.NetNo = N.NetNo "
                                     "WHERE R.DocKindNo = ?");
    std::vector<Variant> args{Variant(kindNo)};
    if (!ruleNo.isEmpty()) {
        siteSql += QStringLiteral(" AND R.RuleNo = ?");
        args.push_back(Variant(ruleNo));
    }
    siteSql += QStringLiteral(" ORDER BY R.RuleNo, N.NetNo");
    // Passwords are unsealed while the sites are collected, so one that cannot be unsealed raises
    // before anything has been sent.
    for (auto rows = sql.open(siteSql, args); rows->next();)
        sites.push_back({cellText(*rows, 0), cellText(*rows, 1).trimmed(), cellText(*rows, 2),
                         rows->isNull(3) ? QString() : UnsealOriginPassword(rows->getString(3)), cellText(*rows, 4)});

    auto answer = std::make_unique<RowsCursor>(
        std::vector<db::ColumnInfo>{column("NetName", ftString, 100), column("Accepted", ftInteger), column("Message", ftString, 1000)});
    bool accepted = false;
    for (const Site& site : sites) {
        QString refusal;
        // A site that fails with an exception gets a refusal row of its own and the loop goes on;
        // otherwise one unreachable site would keep the rest from being tried.
        try {
            refusal = uploadToSite(site, docId, u);
        } catch (const std::exception& e) {
            refusal = QStringLiteral("网站“%1”：%2").arg(site.name, QString::fromUtf8(e.what()));
        }
        answer->addRow({Variant(site.name), Variant(refusal.isEmpty() ? 1 : 0), Variant(refusal)});
        // The first site that took everything marks the document and writes the operation record
        // under that site's name; the flag keeps later sites from repeating both. When no site
        // accepts, neither statement runs.
        if (refusal.isEmpty() && !accepted) {
            accepted = true;
            sql.execute(QStringLiteral("UPDATE TAM007 SET VolidCourse = ?, PublishState = 1 WHERE DocID = ?"),
                        {u.doc.validUntil ? Variant(u.doc.validUntil->toString(QStringLiteral("yyyy-MM-dd"))) : Variant::null(), Variant(docId)});
            sql.execute(QStringLiteral("INSERT INTO TAS060 (LoginID, BlKindNo, BlNo, Operation, OperTime, Note) VALUES (?, 'TAM007', ?, ?, ?, ?)"),
                        {login ? Variant(login->loginId) : Variant::null(), Variant(docId), Variant(QStringLiteral("网站发布")), Variant(BusinessClock::now()),
                         Variant(site.name)});
        }
    }
    call.setReturnValue(0);
    return answer;
}

} // namespace

QString FormatFileSize(qint64 bytes)
{
    const QLocale c = QLocale::c();
    const auto grouped = [&](double v, const char* unit) -> QString {
        QLocale l = c;
        // The C locale leaves out group separators by default; these options bring them back, so
        // 1047552 bytes read "1,023.00 KB".
        l.setNumberOptions(QLocale::DefaultNumberOptions);
        return l.toString(v, 'f', 2) + QLatin1String(unit);
    };
    // The unit is chosen before rounding: 1023 stays in bytes, 1024 is "1.00 KB", and 1048575 is
    // still below the MB limit and reads "1,024.00 KB".
    if (bytes < 1024) return QString::number(bytes) + QStringLiteral(" 字节");
    if (bytes < 1048576) return grouped(double(bytes) / 1024.0, " KB");
    if (bytes < 1073741824) return grouped(double(bytes) / 1048576.0, " MB");
    return grouped(double(bytes) / 1073741824.0, " GB");
}

QString WebMediaType(const QString& extension)
{
    // An extension that is neither .swf nor in the picture list, an empty one included, counts as
    // Video. The comparison minds letter case, hence the lower case from extensionOf.
    if (extension == u".swf") return QStringLiteral("Flash");
    // A whole item of the list: ".pn" is no picture for being part of ".png".
    if (!extension.isEmpty() && ImageExtensions.contains(u',' + extension + u',')) return QStringLiteral("Image");
    return QStringLiteral("Video");
}

QString WebServiceWsdlAddress(const QString& siteAddress)
{
    const QString address = siteAddress.trimmed();
    // The suffix has 28 characters, so the size test below asks for something in front of it. The
    // upper-case copy serves the search alone: an address that is already complete comes back in
    // its own letter case.
    const qsizetype at = address.toUpper().indexOf(WsdlSuffix);
    if (address.size() > 28 && at >= 0 && at + WsdlSuffix.size() == address.size()) return address;
    return address + WsdlSuffix;
}

QString BuildWebDocXml(const WebDoc& doc, const QString& webDocKind)
{
    QString body;
    QXmlStreamWriter w(&body);
    w.setAutoFormatting(true);
    const QString issued = doc.publishTime ? doc.publishTime->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
    w.writeStartElement(QStringLiteral("Doc"));
    w.writeTextElement(QStringLiteral("Title"), doc.title);
    w.writeTextElement(QStringLiteral("IssueDate"), issued);
    w.writeTextElement(QStringLiteral("CreateDate"), issued);
    w.writeTextElement(QStringLiteral("ExpireDate"), doc.validUntil ? doc.validUntil->toString(QStringLiteral("yyyy-MM-dd")) : QString());
    w.writeTextElement(QStringLiteral("Author"), doc.author);
    w.writeStartElement(QStringLiteral("Content"));
    w.writeTextElement(QStringLiteral("Text"), doc.text);
    for (const WebDocMedium& m : doc.media) {
        // The length of the mark's extension is also what is cut from the name: mark "a1.jpg" and
        // name "plan.jpg" give "plan". The name is thus expected to end in an extension as long as
        // the mark's.
        const QString ext = extensionOf(m.mark);
        w.writeEmptyElement(QStringLiteral("Media"));
        w.writeAttribute(QStringLiteral("MediaType"), WebMediaType(ext));
        w.writeAttribute(QStringLiteral("MediaURL"), QStringLiteral("Media/") + m.mark);
        w.writeAttribute(QStringLiteral("MediaExplain"), withoutTail(m.name, ext.size()));
    }
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("Accessories"));
    for (const WebDocAttachment& a : doc.attachments) {
        const QString ext = extensionOf(a.mark);
        w.writeEmptyElement(QStringLiteral("Accessory"));
        // The mark is split over two attributes: "f7.pdf" gives the id "f7" and the name ".pdf".
        w.writeAttribute(QStringLiteral("AccessoryUniqueId"), withoutTail(a.mark, ext.size()));
        w.writeAttribute(QStringLiteral("AccessoryName"), ext);
        w.writeAttribute(QStringLiteral("AccessorySize"), FormatFileSize(a.size));
        w.writeAttribute(QStringLiteral("AccessoryExplain"), withoutTail(a.name, ext.size()));
    }
    w.writeEndElement();
    w.writeTextElement(QStringLiteral("DocClassNo"), webDocKind);
    w.writeEndElement();
    // The declaration is put in front by hand, because the writer was used without
    // writeStartDocument.
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>\n") + body.trimmed() + u'\n';
}

std::vector<ProcedureDefinition> webPublishingProcedures()
{
    return {{QStringLiteral("PublishDocumentToSites;1"),
             {returnValue(), input("@DocID", ftString, 20), input("@SiteRuleNo", ftString, 20), input("@AuthorEmpNo", ftString, 30),
              input("@ValidUntil", ftDateTime)},
             publishDocumentToSites}};
}

} // namespace orvia::procedures
