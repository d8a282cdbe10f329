/*
 * Converts between a tree of TReportListEntry and its XML text. Writing recurses through Children,
 * nesting one element in another; reading is a single forward pass with a stack of the child lists
 * still open, so the nesting of the elements becomes the nesting of the vectors. Both sides have
 * to agree on the attribute names and on the mark that tells a report from a folder.
 */
#include "framework/reports/ReportList.h"

#include "platform/core/Exceptions.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>

namespace orvia {

QString WriteReportList(const std::vector<TReportListEntry>& entries)
{
    QString out;
    QXmlStreamWriter xml(&out);
    xml.setAutoFormatting(true);
    xml.writeStartDocument(QStringLiteral("1.0"));
    xml.writeStartElement(QStringLiteral("ReportList"));
    std::function<void(const std::vector<TReportListEntry>&)> write = [&](const std::vector<TReportListEntry>& list) {
        for (const TReportListEntry& e : list) {
            xml.writeStartElement(QStringLiteral("ReportNode"));
            xml.writeAttribute(QStringLiteral("Caption"), e.Caption);
            // A folder gets neither ID nor NodeType; the reader knows it by the missing mark and
            // gives it ID 0.
            if (!e.Folder) {
                xml.writeAttribute(QStringLiteral("ID"), QString::number(e.ID));
                xml.writeAttribute(QStringLiteral("NodeType"), QStringLiteral("1"));
            }
            write(e.Children);
            xml.writeEndElement();
        }
    };
    write(entries);
    xml.writeEndElement();
    xml.writeEndDocument();
    // The declaration names the encoding the document is kept in.
    out.replace(QStringLiteral("<?xml version=\"1.0\"?>"), QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    return out;
}

std::vector<TReportListEntry> ReadReportList(const QString& text)
{
    QXmlStreamReader xml(text);
    std::vector<TReportListEntry> root;
    // These point into vectors that grow. Only the innermost list is appended to, and no pointer
    // into its elements is on the stack at that moment, so a reallocation leaves none dangling.
    std::vector<std::vector<TReportListEntry>*> open;
    bool inRoot = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (!inRoot) {
                if (xml.name() != QStringLiteral("ReportList"))
                    throw Exception(QStringLiteral("报表列表的格式不正确"));
                inRoot = true;
                open.push_back(&root);
                continue;
            }
            TReportListEntry e;
            const auto a = xml.attributes();
            e.Caption = a.value(QStringLiteral("Caption")).toString();
            e.Folder = a.value(QStringLiteral("NodeType")) != QStringLiteral("1");
            e.ID = e.Folder ? 0 : a.value(QStringLiteral("ID")).toInt();
            open.back()->push_back(std::move(e));
            open.push_back(&open.back()->back().Children);
        } else if (xml.isEndElement() && !open.empty()) {
            open.pop_back();
        }
    }
    // Malformed text also ends the loop through atEnd, so the error has to be tested here.
    if (xml.hasError() || !inRoot)
        throw Exception(QStringLiteral("报表列表的格式不正确"));
    return root;
}

} // namespace orvia
