/*
 * Turns an opportunity, or a plain text, into a minimal .docx file. Text is split into lines, each
 * line becomes an escaped paragraph, and writeDocx, in which both public writers end, wraps the
 * joined paragraphs and zips them. OpportunityDescriptionsText builds the notes as plain text
 * first, so they go through the same paragraph step as the rest.
 */
#include "modules/projects/opportunities/OpportunityDocument.h"

#include "framework/data/bills/BillSql.h"
#include "platform/db/Field.h"
#include "platform/sheet/ZipPackage.h"

#include <QStringList>

namespace orvia::modules::projects {

namespace {

// A raw ampersand or angle bracket in a value would make the document part malformed XML.
QByteArray escaped(const QString& text) { return text.toHtmlEscaped().toUtf8(); }

// One paragraph per line of the text; bold for a heading.
QByteArray paragraphs(const QString& text, bool bold = false)
{
    // The split keeps empty lines: "a", a blank line and "b" give three paragraphs, and an empty
    // text gives one empty paragraph.
    QByteArray out;
    for (const QString& line : text.split(u'\n')) {
        out += "<w:p><w:r>";
        if (bold) out += "<w:rPr><w:b/></w:rPr>";
        // Without the preserve attribute, blanks at the ends of a run may be dropped, and with
        // them the two-blank indent of the descriptions.
        out += "<w:t xml:space=\"preserve\">" + escaped(line) + "</w:t></w:r></w:p>";
    }
    return out;
}

// Expects body as finished markup and does not escape it.
void writeDocx(const QByteArray& body, const QString& fileName)
{
    const QByteArray document = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                                "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>" +
                                body + "</w:body></w:document>";
    // The override is needed because the default for .xml says only plain XML. Its part name must
    // match the zip entry and the relationship target below.
    const QByteArray types = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                             "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
                             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
                             "<Override PartName=\"/word/document.xml\" "
                             "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>";
    const QByteArray rels = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
                            "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                            "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                            "Target=\"word/document.xml\"/></Relationships>";
    ZipPackage::Write(fileName, {{QStringLiteral("[Content_Types].xml"), types}, {QStringLiteral("_rels/.rels"), rels},
                                 {QStringLiteral("word/document.xml"), document}});
}

} // namespace

void WriteOpportunityDocument(TADOConnection& connection, const QString& projNo, const QString& fileName)
{
    const bills::SqlArgs record{{QStringLiteral("No"), Variant(projNo.trimmed())}};
    auto head = bills::openRows(connection, QStringLiteral("SELECT ProjNo, CAUnitNm, DirectUserNm, ProjDescr FROM VDF005_1 WHERE ProjNo = :No"), record);
    QByteArray body;
    // If no such opportunity is found, the heading part is left out, but the document is still
    // written with its notes section.
    if (!head->IsEmpty()) {
        body += paragraphs(QStringLiteral("商机号：") + head->FieldByName(QStringLiteral("ProjNo")).AsString().trimmed(), true);
        body += paragraphs(QStringLiteral("客户：") + head->FieldByName(QStringLiteral("CAUnitNm")).AsString().trimmed());
        body += paragraphs(QStringLiteral("直接用户：") + head->FieldByName(QStringLiteral("DirectUserNm")).AsString().trimmed());
        body += paragraphs(QStringLiteral("商机描述："), true);
        body += paragraphs(head->FieldByName(QStringLiteral("ProjDescr")).AsString());
    }
    body += paragraphs(QStringLiteral("说明："), true);
    const QString notes = OpportunityDescriptionsText(connection, projNo);
    // Trimming takes off the blank lines that end the last entry, which would otherwise become
    // empty paragraphs.
    body += paragraphs(notes.isEmpty() ? QStringLiteral("  没有说明信息！") : notes.trimmed());
    writeDocx(body, fileName);
}

void WriteTextDocument(const QString& text, const QString& fileName) { writeDocx(paragraphs(text), fileName); }

QString OpportunityDescriptionsText(TADOConnection& connection, const QString& projNo)
{
    auto rows = bills::openRows(connection, QStringLiteral("SELECT RegManName, RegDt, DescrText FROM VBB014 WHERE SaleProjNo = :No ORDER BY ID"),
                                {{QStringLiteral("No"), Variant(projNo.trimmed())}});
    QString out;
    for (rows->First(); !rows->Eof(); rows->Next()) {
        // A null day leaves just the writer and a blank in the brackets.
        const TField& day = rows->FieldByName(QStringLiteral("RegDt"));
        // The time only when the day has one.
        out += u'[' + rows->FieldByName(QStringLiteral("RegManName")).AsString().trimmed() + u' ' + (day.IsNull() ? QString() : day.AsDateTime().toString()) +
               QStringLiteral("]\n");
        // Only the first line of a text gets the indent; its further lines start as they were
        // stored.
        out += QStringLiteral("  ") + rows->FieldByName(QStringLiteral("DescrText")).AsString() + QStringLiteral("\n\n");
    }
    return out;
}

} // namespace orvia::modules::projects
