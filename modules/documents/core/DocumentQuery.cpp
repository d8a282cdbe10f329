/*
 * Turns a filled-in document search into a WHERE condition with named parameters, written for a
 * statement that calls the document table D. DocConditionBuilder appends to the DocCondition it
 * was given: param, like and the list helpers bind values and return SQL text, and add joins the
 * finished pieces with AND. Most filters are plain SQL. Number, date and time fields are kept as
 * text, so their values are read and compared here through StoredDate and StoredTime, and the
 * matching DocIDs become the condition.
 */
#include "modules/documents/core/DocumentQuery.h"

#include "framework/common/TextSearchConditions.h"

#include <QRegularExpression>

namespace orvia::modules::documents {

std::optional<QDate> StoredDate(const QString& value)
{
    // The separators are optional, so "2024-3-5", "2024/03/05 10:20" and "20240305" all read as 5
    // March 2024. A day that does not exist, such as 2024-02-30, passes the pattern but is refused
    // by isValid.
    static const QRegularExpression date(QStringLiteral("^\\s*(\\d{4})[-/]?(\\d{1,2})[-/]?(\\d{1,2})(?:[ T].*)?$"));
    const QRegularExpressionMatch m = date.match(value);
    if (!m.hasMatch()) return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

std::optional<QTime> StoredTime(const QString& value)
{
    // Takes the time at the end of the value, alone or after a date: "2024-03-05 08:30" gives
    // 08:30:00, with missing seconds counted as 0.
    static const QRegularExpression time(QStringLiteral("(?:^|[ T])(\\d{1,2}):(\\d{1,2})(?::(\\d{1,2}))?\\s*$"));
    const QRegularExpressionMatch m = time.match(value.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const QTime t(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).isEmpty() ? 0 : m.captured(3).toInt());
    return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
}

QString DocConditionBuilder::param(const Variant& value)
{
    // The counter runs on for the life of the builder, so names do not repeat within one
    // condition; conditions from two builders would clash in one statement.
    const QString name = QStringLiteral("Q%1").arg(++m_n);
    m_out.args.emplace_back(name, value);
    return u':' + name;
}

// The ESCAPE clause makes the backslash the escape character, so the pattern has to escape its
// wildcards with it.
QString DocConditionBuilder::like(const QString& text) { return param(Variant(LikeContainsPattern(text))) + QStringLiteral(" ESCAPE '\\'"); }

// A condition containing OR needs its own parentheses, since it is joined to the others by AND;
// underPaths brings them.
void DocConditionBuilder::add(const QString& condition) { m_out.text += (m_out.text.isEmpty() ? QString() : QStringLiteral(" AND ")) + condition; }

QString DocConditionBuilder::inList(const QStringList& ids)
{
    // IN (NULL) is true for no row, so an empty list selects nothing and the SQL stays valid.
    if (ids.isEmpty()) return QStringLiteral("NULL");
    QStringList marks;
    for (const QString& id : ids) marks << param(Variant(id));
    return marks.join(QStringLiteral(", "));
}

QString DocConditionBuilder::among(const QString& column, const QStringList& values)
{
    constexpr qsizetype Listed = 500;
    // Up to 500 values get a parameter each; a longer list travels as one joined string, which
    // keeps the number of parameters down. The commas at both ends let 12 match in ",12,15," but
    // not 1 or 2.
    if (values.size() <= Listed) return QStringLiteral("%1 IN (%2)").arg(column, inList(values));
    // ",a,b,c," holds ",<value>,": the values are document numbers, no LIKE wildcards among them.
    return QStringLiteral("%1 LIKE '%,' || %2 || ',%'").arg(param(Variant(u',' + values.join(u',') + u',')), column);
}

QString DocConditionBuilder::underPaths(const QString& column, const QStringList& paths)
{
    QStringList terms;
    for (const QString& path : paths) terms << QStringLiteral("%1 LIKE %2 ESCAPE '\\'").arg(column, param(Variant(LikeStartsWithPattern(path))));
    // No path gives a condition that is never true; the callers below therefore add it only when
    // paths were chosen.
    return terms.isEmpty() ? QStringLiteral("1 = 0") : u'(' + terms.join(QStringLiteral(" OR ")) + u')';
}

namespace {

bool isNumberType(const QString& t) { return t == u"N" || t == u"NF"; }
bool isDateType(const QString& t) { return t == u"D" || t == u"DT"; }

} // namespace

DocCondition BuildDocQueryCondition(TADOConnection& connection, const DocQuery& q)
{
    DocCondition out;
    DocConditionBuilder b(out);
    if (!q.title.trimmed().isEmpty()) b.add(QStringLiteral("D.Title LIKE ") + b.like(q.title.trimmed()));
    if (!q.docNo.trimmed().isEmpty()) b.add(QStringLiteral("D.DocNo LIKE ") + b.like(q.docNo.trimmed()));
    if (!q.attachName.trimmed().isEmpty())
        b.add(QStringLiteral("D.DocID IN (SELECT DocID FROM TAM002 WHERE AttachName LIKE %1)").arg(b.like(q.attachName.trimmed())));
    // A document has no catalog of its own here: it is found through its kind, whose catalog's
    // path has to start with one of the chosen paths.
    if (!q.catalogPaths.isEmpty())
        b.add(QStringLiteral("D.KindNo IN (SELECT K.KindNo FROM TAM001 K JOIN TAM006 C ON C.CatalogNo = K.AscrpCatalogNo WHERE %1)")
                  .arg(b.underPaths(QStringLiteral("C.NoPath"), q.catalogPaths)));
    if (!q.kindNo.isEmpty()) b.add(QStringLiteral("D.KindNo = ") + b.param(Variant(q.kindNo)));
    if (!q.publishDeptPaths.isEmpty())
        b.add(QStringLiteral("D.PublishDeptNo IN (SELECT DeptNo FROM TAF066 WHERE %1)").arg(b.underPaths(QStringLiteral("NoPath"), q.publishDeptPaths)));
    if (!q.publishManNos.isEmpty()) b.add(QStringLiteral("D.PublishManNo IN (%1)").arg(b.inList(q.publishManNos)));
    if (!q.readManNos.isEmpty()) b.add(QStringLiteral("D.DocID IN (SELECT DocNo FROM TAM008 WHERE ReadManNo IN (%1))").arg(b.inList(q.readManNos)));
    if (!q.archiveTypes.isEmpty())
        b.add(QStringLiteral("D.DocID IN (SELECT F.DocID FROM TAM020 F JOIN TAM019 N ON N.PigeOnHoleNoNo = F.PigeOnHoleNoNo WHERE N.PigeOnHoleTypeNo IN (%1))")
                  .arg(b.inList(q.archiveTypes)));
    if (!q.archiveNos.isEmpty()) b.add(QStringLiteral("D.DocID IN (SELECT DocID FROM TAM020 WHERE PigeOnHoleNoNo IN (%1))").arg(b.inList(q.archiveNos)));
    if (!q.archiveMen.isEmpty()) b.add(QStringLiteral("D.DocID IN (SELECT DocID FROM TAM020 WHERE PigeOnHoleManNo IN (%1))").arg(b.inList(q.archiveMen)));
    if (!q.points.isEmpty()) b.add(QStringLiteral("D.DocID IN (SELECT DocID FROM TAM017 WHERE PointNo IN (%1))").arg(b.inList(q.points)));
    if (q.publishedFrom) b.add(QStringLiteral("D.PublishTime >= ") + b.param(Variant(DateTime::fromQDate(*q.publishedFrom))));
    // The bound is the start of the next day, so documents published at any hour of the last day
    // are included.
    if (q.publishedTo) b.add(QStringLiteral("D.PublishTime < ") + b.param(Variant(DateTime::fromQDate(q.publishedTo->addDays(1)))));
    // A negative value means the flag was not asked about. A NULL flag counts as 0 for published
    // and shared, but as 1 for in use.
    if (q.published >= 0) b.add(QStringLiteral("COALESCE(D.IfPublish, 0) = %1").arg(q.published));
    if (q.shared >= 0) b.add(QStringLiteral("COALESCE(D.IfShare, 0) = %1").arg(q.shared));
    if (q.inUse >= 0) b.add(QStringLiteral("COALESCE(D.StartUseState, 1) = %1").arg(q.inUse));
    if (!q.hasFormatCondition()) return out;
    // A format asked for: documents with values of its fields, each filled field a condition of its own.
    b.add(QStringLiteral("D.DocID IN (SELECT V.DocID FROM TAM015 V JOIN TAM014 F ON F.FieldNo = V.FieldNo WHERE F.DocFormatKindNo = %1)")
              .arg(b.param(Variant(q.formatNo))));
    for (const FieldCondition& f : q.fields) {
        const QString type = f.fieldType.trimmed().toUpper();
        // Chosen keys take precedence: they are compared exactly, and text or limits on the same
        // field are not looked at.
        if (!f.keys.isEmpty()) {
            b.add(QStringLiteral("D.DocID IN (SELECT DocID FROM TAM015 WHERE FieldNo = %1 AND FieldValue IN (%2))").arg(b.param(Variant(f.fieldNo)), b.inList(f.keys)));
            continue;
        }
        const bool timed = type == u"DT";
        // A field left blank adds no condition. "DT" looks only at the time limits, "D" only at
        // the date limits, and the other types at the text.
        if (timed ? !f.fromTime && !f.toTime : isDateType(type) ? !f.from && !f.to : f.text.trimmed().isEmpty()) continue;
        if (!isNumberType(type) && !isDateType(type)) {
            b.add(QStringLiteral("D.DocID IN (SELECT DocID FROM TAM015 WHERE FieldNo = %1 AND FieldValue LIKE %2)")
                      .arg(b.param(Variant(f.fieldNo)), b.like(f.text.trimmed())));
            continue;
        }
        // Only what reads as a number or a date can match: the values are read and tested here.
        bool typedOk = false;
        // Compared as numbers, so a typed "12.50" finds a stored "12.5". If the typed text is no
        // number, no row matches.
        const double typed = f.text.trimmed().toDouble(&typedOk);
        QStringList ids;
        auto rows = bills::openRows(connection, QStringLiteral("SELECT DocID, FieldValue FROM TAM015 WHERE FieldNo = :F"), {{QStringLiteral("F"), Variant(f.fieldNo)}});
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QString value = rows->Fields(1).AsString();
            bool match = false;
            if (isNumberType(type)) {
                bool ok = false;
                const double v = value.trimmed().toDouble(&ok);
                match = typedOk && ok && v == typed;
            } else if (timed) {
                // By whole minutes: the last one counts in full.
                const auto minute = [](const QTime& t) { return t.hour() * 60 + t.minute(); };
                if (const auto t = StoredTime(value))
                    match = (!f.fromTime || minute(*t) >= minute(*f.fromTime)) && (!f.toTime || minute(*t) <= minute(*f.toTime));
            } else if (const auto d = StoredDate(value)) {
                // Both days are included. A value that does not read as a date never gets here and
                // stays unmatched.
                match = (!f.from || *d >= *f.from) && (!f.to || *d <= *f.to);
            }
            if (match) ids << rows->Fields(0).AsString().trimmed();
        }
        // Added even when no row matched: the empty list then selects no document, whereas leaving
        // it out would drop the field's condition.
        b.add(b.among(QStringLiteral("D.DocID"), ids));
    }
    return out;
}

} // namespace orvia::modules::documents
