/*
 * Turns a rights application into XML text and back. BuildApplyText walks the operators, finds the
 * matching rights row, and writes its handles and, on request, the restriction row of the pair;
 * ReadApplyText walks the same nesting and gathers it into an ApplyContent. The datasets are read
 * through their cursor: locate and locatePair leave it on the row found, and HeldHandles and
 * writeLeash read that current row, so the search must come directly before its use. Building
 * therefore moves the position of the datasets passed in.
 */
#include "framework/data/rights/ApplyText.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace orvia {

namespace {

// A missing column, a null and blank text all come back as empty; where null must be told from
// empty, isNull is asked first.
QString fieldText(TDataSet& ds, const char* name)
{
    TField* f = ds.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

bool isNull(TDataSet& ds, const char* name)
{
    TField* f = ds.FindField(QString::fromLatin1(name));
    return !f || f->IsNull();
}

// A date column as a date text; empty for none.
QString dateText(TDataSet& ds, const char* name)
{
    TField* f = ds.FindField(QString::fromLatin1(name));
    if (!f || f->IsNull()) return {};
    if (f->DataType() == ftDateTime || f->DataType() == ftDate) return f->AsDateTime().toString(QStringLiteral("yyyy-MM-dd"));
    return f->AsString().trimmed();
}

// Uses the field without a check of its own: the caller has to ask isNull first, as writeLeash
// does, which also covers a missing column.
QString flagText(TDataSet& ds, const char* name)
{
    TField* f = ds.FindField(QString::fromLatin1(name));
    return f->AsBoolean() ? QStringLiteral("True") : QStringLiteral("False");
}

// Scans from the first row for an exact match with the trimmed cell. On success the cursor stays
// on the match; on failure it stands at the end, so the row must not be read.
bool locate(TDataSet& ds, const char* field, const QString& value)
{
    for (ds.First(); !ds.Eof(); ds.Next())
        if (fieldText(ds, field) == value) return true;
    return false;
}

bool locatePair(TDataSet& ds, const QString& objectNo, const QString& loginId)
{
    for (ds.First(); !ds.Eof(); ds.Next())
        if (fieldText(ds, "ObjectNo") == objectNo && fieldText(ds, "Loginid") == loginId) return true;
    return false;
}

void writeId(QXmlStreamWriter& xml, const char* element, TDataSet& ds, const char* column)
{
    xml.writeStartElement(QString::fromLatin1(element));
    // Null leaves the attribute out while an empty string writes an empty ID, so the text keeps
    // the two apart, though readLeash takes both as empty.
    if (!isNull(ds, column)) xml.writeAttribute(QStringLiteral("ID"), fieldText(ds, column));
    xml.writeEndElement();
}

// Writes the current row, so locatePair must have found it. readLeash matches these element and
// attribute names literally; a name changed here has to change there too.
void writeLeash(QXmlStreamWriter& xml, TDataSet& leash)
{
    xml.writeStartElement(QStringLiteral("ConTrolText"));
    writeId(xml, "ComLeash", leash, "CompanyList");
    writeId(xml, "DeptLeash", leash, "DeptList");
    writeId(xml, "EmpLeash", leash, "EmployeeList");
    xml.writeStartElement(QStringLiteral("TimeLeash"));
    if (!isNull(leash, "LeashMonth")) xml.writeAttribute(QStringLiteral("LeashMonth"), fieldText(leash, "LeashMonth"));
    if (!isNull(leash, "StartDt")) xml.writeAttribute(QStringLiteral("From"), dateText(leash, "StartDt"));
    if (!isNull(leash, "EndDt")) xml.writeAttribute(QStringLiteral("To"), dateText(leash, "EndDt"));
    xml.writeEndElement();
    writeId(xml, "OperationType", leash, "OperationType");
    for (const auto& [element, column] : {std::pair{"Sum", "Money"}, std::pair{"Num", "Num"}, std::pair{"Cost", "Cost"}}) {
        xml.writeStartElement(QString::fromLatin1(element));
        if (!isNull(leash, column)) xml.writeAttribute(QStringLiteral("ID"), flagText(leash, column));
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

// Lists come back with line breaks or blanks where their commas were.
QString commaText(QStringView value)
{
    static const QRegularExpression breaks(QStringLiteral("[\\s,]+"));
    QString t = value.toString().trimmed();
    // A run of blanks and commas becomes one comma, so at most one is left at each end for the
    // checks below: ", 1  2 ," turns into ",1,2," and then "1,2". A blank inside an item splits it
    // as well.
    t.replace(breaks, QStringLiteral(","));
    if (t.startsWith(u',')) t.remove(0, 1);
    if (t.endsWith(u',')) t.chop(1);
    return t;
}

QString attribute(const QXmlStreamAttributes& a, const char* name) { return a.value(QString::fromLatin1(name)).toString().trimmed(); }

// Reads the ConTrolText element the reader stands on, up to its end.
ApplyLeash readLeash(QXmlStreamReader& xml, const QString& objectNo, const QString& loginId)
{
    ApplyLeash l;
    l.ObjectNo = objectNo;
    l.LoginID = loginId;
    while (xml.readNextStartElement()) {
        const auto a = xml.attributes();
        const QStringView name = xml.name();
        if (name == u"ComLeash") l.CompanyList = commaText(a.value(QStringLiteral("ID")));
        else if (name == u"DeptLeash") l.DeptList = commaText(a.value(QStringLiteral("ID")));
        else if (name == u"EmpLeash") l.EmployeeList = commaText(a.value(QStringLiteral("ID")));
        else if (name == u"OperationType") l.OperationType = commaText(a.value(QStringLiteral("ID")));
        else if (name == u"Sum") l.Money = attribute(a, "ID");
        else if (name == u"Num") l.Num = attribute(a, "ID");
        else if (name == u"Cost") l.Cost = attribute(a, "ID");
        else if (name == u"TimeLeash") {
            const QString months = attribute(a, "LeashMonth");
            bool ok = false;
            const int m = months.toInt(&ok);
            if (ok) l.LeashMonth = m;
            l.StartDt = attribute(a, "From");
            l.EndDt = attribute(a, "To");
        }
        // Consumes the child up to its end tag; without this the next readNextStartElement would
        // meet that end tag, return false and end the loop after one child.
        xml.skipCurrentElement();
    }
    return l;
}

} // namespace

QStringList HeldHandles(TDataSet& row)
{
    static const QRegularExpression handleColumn(QStringLiteral("^[fF]([0-9]+)$"));
    QStringList out;
    for (int i = 0; i < row.FieldCount(); ++i) {
        TField& f = row.Fields(i);
        const auto m = handleColumn.match(f.FieldName());
        // A true column F101 gives 101; names such as FLAG or F10A fail the anchored pattern.
        if (m.hasMatch() && !f.IsNull() && f.AsBoolean()) out << m.captured(1);
    }
    return out;
}

QString BuildApplyText(TDataSet& operators, TDataSet& rights, TDataSet* leash, int view, const QStringList& objects,
                       const QStringList& leashObjects, bool withLeash)
{
    QString text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("ApplyText"));
    xml.writeAttribute(QStringLiteral("count"), QStringLiteral("0"));
    xml.writeAttribute(QStringLiteral("IFGetLeash"), withLeash ? QStringLiteral("1") : QStringLiteral("0"));
    xml.writeStartElement(QStringLiteral("OperationView"));
    xml.writeAttribute(QStringLiteral("OperationView"), QString::number(view));
    xml.writeEndElement();
    const bool byObject = view == 1;
    for (operators.First(); !operators.Eof(); operators.Next()) {
        const QString loginId = fieldText(operators, "ID");
        xml.writeStartElement(QStringLiteral("LoginID"));
        xml.writeAttribute(QStringLiteral("ID"), loginId);
        // By object, one ObjectID carries all objects joined, such as 11,12, and the rights row is
        // sought by operator; otherwise each object gets its own element and is sought by its
        // number.
        const QStringList objectsOfOperator = byObject ? QStringList{objects.join(u',')} : objects;
        for (const QString& objectNo : objectsOfOperator) {
            xml.writeStartElement(QStringLiteral("ObjectID"));
            xml.writeAttribute(QStringLiteral("ID"), objectNo);
            const bool found = byObject ? locate(rights, "LoginID", loginId) : locate(rights, "ObjectNo", objectNo);
            xml.writeStartElement(QStringLiteral("HandleNo"));
            xml.writeAttribute(QStringLiteral("ID"), found ? HeldHandles(rights).join(u',') : QString());
            xml.writeEndElement();
            // locatePair is tested last because it needs a non-null leash and moves its cursor to
            // the row writeLeash reads.
            if (withLeash && leash && leashObjects.contains(objectNo) && locatePair(*leash, objectNo, loginId))
                writeLeash(xml, *leash);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return text;
}

ApplyContent ReadApplyText(const QString& text, const QSet<QString>& knownOperators)
{
    ApplyContent out;
    QXmlStreamReader xml(text);
    if (!xml.readNextStartElement() || xml.name() != u"ApplyText")
        throw EConvertError(QStringLiteral("权限申请的内容无效。"));
    while (xml.readNextStartElement()) {
        // View steers how the objects below are gathered, so this element has to precede the
        // LoginID elements; until it is read, View is 0.
        if (xml.name() == u"OperationView") {
            out.View = attribute(xml.attributes(), "OperationView").toInt();
            xml.skipCurrentElement();
            continue;
        }
        if (xml.name() != u"LoginID") {
            xml.skipCurrentElement();
            continue;
        }
        const QString loginId = attribute(xml.attributes(), "ID");
        if (!knownOperators.contains(loginId)) {
            xml.skipCurrentElement();
            continue;
        }
        if (out.FirstOperator.isEmpty()) out.FirstOperator = loginId;
        if (!out.Operators.contains(loginId)) out.Operators << loginId;
        while (xml.readNextStartElement()) {
            if (xml.name() != u"ObjectID") {
                xml.skipCurrentElement();
                continue;
            }
            PopeRecord record{loginId, commaText(xml.attributes().value(QStringLiteral("ID"))), {}};
            // With a view other than 0 the list is replaced by the latest ObjectID, which carries
            // the joined objects; with 0, an object shared by several operators is listed once.
            if (out.View != 0) out.Objects = QStringList{record.ObjectNo};
            else if (!out.Objects.contains(record.ObjectNo)) out.Objects << record.ObjectNo;
            while (xml.readNextStartElement()) {
                if (xml.name() == u"HandleNo") {
                    record.Handles = commaText(xml.attributes().value(QStringLiteral("ID")));
                    xml.skipCurrentElement();
                } else if (xml.name() == u"ConTrolText") {
                    ApplyLeash l = readLeash(xml, record.ObjectNo, loginId);
                    // Each restriction adds ten entries, so the third one starts at index 20. They
                    // are taken before l is moved away below.
                    out.Lines << l.StartDt << l.EndDt << (l.LeashMonth ? QString::number(*l.LeashMonth) : QString())
                              << l.CompanyList << l.DeptList << l.EmployeeList << l.OperationType << l.Money << l.Num << l.Cost;
                    out.Leashes.push_back(std::move(l));
                } else {
                    xml.skipCurrentElement();
                }
            }
            out.Rights.emplace_back(out.View != 0 ? loginId : record.ObjectNo, record);
        }
    }
    // readNextStartElement returns false for a parse error as well as for an end tag, so broken
    // text just ends the loops; this check is what rejects it.
    if (xml.hasError()) throw EConvertError(QStringLiteral("权限申请的内容无效。"));
    return out;
}

} // namespace orvia
