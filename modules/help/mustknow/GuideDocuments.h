#pragma once
// The must-know documents (TAS164) as the usage wizard lists them for one
// operator: by category, those he has not marked as known, or those he has.
// A document of RelevancyKind 3 and the document "-1" are never listed.

#include <QList>
#include <QString>

namespace orvia {
class TADOConnection;
}

namespace orvia::help {

struct TGuideDocument {
    QString docNo;
    QString name;
    QString description;
    bool hasText = false; // a detailed document to open
};

// The wizard's categories in order: "1、系统向导" (KindNo "4"), "2、单据向导" ("1"), "3、报表向导" ("2").
inline constexpr int GuideCategoryCount = 3;
QString GuideCategoryCaption(int category);
QString GuideCategoryKind(int category);

// Unread documents of the category (1 to 3) for the login, in their order.
QList<TGuideDocument> UnreadGuideDocuments(TADOConnection& connection, int loginId, int category);
// The documents the login has marked as known, of every category.
QList<TGuideDocument> KnownGuideDocuments(TADOConnection& connection, int loginId);
// The first category from `from` on (upwards) with unread documents; GuideCategoryCount + 1 when none has.
int FirstUnreadCategory(TADOConnection& connection, int loginId, int from = 1);
// The detailed document's bytes (an MHT web archive); empty when it has none.
QByteArray GuideDocumentText(TADOConnection& connection, const QString& docNo);

} // namespace orvia::help
