#pragma once
// Publishing a document to the outside web sites its kind goes to (TAM005's
// rules, TAM004's sites): the data server builds the document's description
// for each site and uploads it with the body's pictures and the attachments
// through the site's document service. The sites' passwords are sealed in
// TAM004_Credential and never leave the server.
//
//   PublishDocumentToSites;1 (@DocID, @SiteRuleNo, @AuthorEmpNo, @ValidUntil)
//       rows NetName, Accepted (1 or 0), Message (the refusal or the error)
//
// The document counts as published to the web (PublishState 1, VolidCourse
// the validity date) only once a site has taken every upload.

#include "database/procedures/ProcedureRegistry.h"
#include "platform/core/DateTime.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace orvia::procedures {

std::vector<ProcedureDefinition> webPublishingProcedures();

// "123 字节", "1.00 KB", "1.00 MB", "1.00 GB" (grouped thousands).
QString FormatFileSize(qint64 bytes);
// "Flash", "Image" or "Video" by the lower-case extension with its dot.
QString WebMediaType(const QString& extension);
// The service's WSDL address of a site's address: the suffix
// "/WEBSHOPDOCSERVICE.ASMX?WSDL" appended unless it already ends the address (any letter case).
QString WebServiceWsdlAddress(const QString& siteAddress);

struct WebDocMedium {
    QString mark, name;
};
struct WebDocAttachment {
    QString mark, name;
    qint64 size = 0;
};
struct WebDoc {
    QString title, text, author;
    std::optional<DateTime> publishTime;
    std::optional<DateTime> validUntil;
    std::vector<WebDocMedium> media;
    std::vector<WebDocAttachment> attachments;
};
// The document's description for one site (its class there).
QString BuildWebDocXml(const WebDoc& doc, const QString& webDocKind);

} // namespace orvia::procedures
