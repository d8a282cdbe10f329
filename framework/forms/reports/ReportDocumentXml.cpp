/*
 * Builds a tree of TXmlNode from the text of a stored report. ParseReportDocument() finds the root
 * and readElement() descends from there.
 */
#include "framework/forms/reports/ReportDocumentXml.h"

#include "platform/core/Exceptions.h"

#include <QXmlStreamReader>

namespace orvia {

namespace {

std::unique_ptr<TXmlNode> readElement(QXmlStreamReader& reader)
{
    auto node = std::make_unique<TXmlNode>();
    node->Name = reader.name().toString();
    node->Attributes = reader.attributes();
    // Expects the reader on a start tag. The recursive call consumes the child's end tag, so an
    // end tag seen here is the element's own. Text around children is joined: "x", a child and "y"
    // give "xy".
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement)
            node->Children.push_back(readElement(reader));
        else if (token == QXmlStreamReader::Characters && !reader.isWhitespace())
            node->Text += reader.text();
        else if (token == QXmlStreamReader::EndElement)
            break;
    }
    return node;
}

} // namespace

std::unique_ptr<TXmlNode> ParseReportDocument(const QString& text)
{
    QXmlStreamReader reader(text);
    std::unique_ptr<TXmlNode> root;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement) {
            root = readElement(reader);
            break;
        }
    }
    // A syntax error also ends the loops, so a partly built tree is discarded here.
    if (reader.hasError() || !root)
        throw Exception(QStringLiteral("报表文件格式错误：") + reader.errorString());
    return root;
}

bool ReadDocumentBool(const QString& text) { return text.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 || text == u"1"; }

} // namespace orvia
