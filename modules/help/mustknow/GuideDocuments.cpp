/*
 * Reads the must-know documents for one login straight from the database, keeping nothing between
 * calls. The list functions share one SELECT and one reader: each adds its own condition, and the
 * reader adds the order and turns the rows into records. Read state comes from a subquery on
 * TAF339, so it is looked up afresh each time. A list carries just a flag that a text exists; the
 * bytes are fetched separately, one document at a time.
 */
#include "modules/help/mustknow/GuideDocuments.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "modules/help/HelpItems.h"
#include "platform/db/Field.h"

namespace orvia::help {

namespace {

// Ends inside the WHERE clause, so a condition added to it must begin with AND. A NULL
// RelevancyKind counts as 0 and stays listed.
const QString Documents = QStringLiteral(
    "SELECT DocNo, DocName, DocDescr, CASE WHEN DocText IS NULL THEN 0 ELSE 1 END AS IfShowText, ISNULL(ListSn, 0) AS ListSn, KindNo "
    "FROM TAS164 WHERE ISNULL(RelevancyKind, 0) <> 3 AND DocNo <> '-1' ");
// Carries the :Login parameter with it, so a query built on it must bind Login.
const QString Known = QStringLiteral("(SELECT ProceedingNo FROM TAF339 WHERE LoginID = :Login AND ProceedingType = 1)");

QList<TGuideDocument> read(TADOConnection& connection, const QString& where, const bills::SqlArgs& args)
{
    auto rows = bills::openRows(connection, Documents + where + QStringLiteral(" ORDER BY ListSn, DocNo"), args);
    QList<TGuideDocument> out;
    for (rows->First(); !rows->Eof(); rows->Next())
        out.append({FieldText(*rows, "DocNo").trimmed(), FieldText(*rows, "DocName"), FieldText(*rows, "DocDescr"),
                    rows->FieldByName(QStringLiteral("IfShowText")).AsInteger() == 1});
    return out;
}

} // namespace

QString GuideCategoryCaption(int category)
{
    switch (category) {
    case 1: return QStringLiteral("1、系统向导");
    case 2: return QStringLiteral("2、单据向导");
    case 3: return QStringLiteral("3、报表向导");
    default: return {};
    }
}

QString GuideCategoryKind(int category)
{
    switch (category) {
    case 1: return QStringLiteral("4");
    case 2: return QStringLiteral("1");
    case 3: return QStringLiteral("2");
    default: return {};
    }
}

QList<TGuideDocument> UnreadGuideDocuments(TADOConnection& connection, int loginId, int category)
{
    return read(connection, QStringLiteral("AND DocNo NOT IN ") + Known + QStringLiteral(" AND KindNo = :Kind"),
                {{QStringLiteral("Login"), Variant(loginId)}, {QStringLiteral("Kind"), Variant(GuideCategoryKind(category))}});
}

QList<TGuideDocument> KnownGuideDocuments(TADOConnection& connection, int loginId)
{
    return read(connection, QStringLiteral("AND DocNo IN ") + Known, {{QStringLiteral("Login"), Variant(loginId)}});
}

// Starts below 1 are raised to 1, and the search stops at the first category with a row. From 2,
// with only category 3 unread, it queries 2 and 3 and answers 3; from 4 it runs no query and
// answers 4.
int FirstUnreadCategory(TADOConnection& connection, int loginId, int from)
{
    for (int category = qMax(1, from); category <= GuideCategoryCount; ++category)
        if (!UnreadGuideDocuments(connection, loginId, category).isEmpty()) return category;
    return GuideCategoryCount + 1;
}

QByteArray GuideDocumentText(TADOConnection& connection, const QString& docNo)
{
    auto rows = bills::openRows(connection, QStringLiteral("SELECT DocText FROM TAS164 WHERE DocNo = :No"), {{QStringLiteral("No"), Variant(docNo)}});
    // An unknown number and a NULL text give the same empty answer.
    if (rows->IsEmpty() || rows->Fields(0).IsNull()) return {};
    return rows->Fields(0).Value().toBytes();
}

} // namespace orvia::help
