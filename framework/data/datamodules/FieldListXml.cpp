/*
 * Turns a form's XML field list into a TFieldList in one streaming pass, tracking only how deep
 * the reader is; element names are not checked.
 */
#include "framework/data/datamodules/FieldListXml.h"

#include "platform/core/Exceptions.h"

#include <QXmlStreamReader>

namespace orvia {

TFieldList parseFieldList(const QString& xml)
{
    TFieldList list;
    QXmlStreamReader reader(xml);
    bool haveRoot = false;
    // Number of open elements around the current one: the root starts at 0 and its children at 1,
    // the only levels read; anything deeper is passed over.
    int depth = 0;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QXmlStreamAttributes attributes = reader.attributes();
            if (depth == 0) {
                haveRoot = true;
                list.from = attributes.value(QLatin1String("from")).toString();
                bool ok = false;
                list.count = attributes.value(QLatin1String("count")).toInt(&ok);
                if (!ok) list.count = 0;
            } else if (depth == 1) {
                list.fields.push_back({attributes.value(QLatin1String("name")).toString(), attributes.value(QLatin1String("caption")).toString(),
                                       attributes.value(QLatin1String("value")).toString()});
            }
            ++depth;
        } else if (token == QXmlStreamReader::EndElement) {
            --depth;
        }
    }
    // A parser error also ends the loop, so it is tested here; the partly filled list is dropped
    // by the throw.
    if (reader.hasError() || !haveRoot) {
        const QString reason = reader.hasError() ? reader.errorString() : QStringLiteral("没有根元素");
        throw EFormatError(QStringLiteral("字段列表不是正确的XML（第%1行第%2列）：%3")
                               .arg(reader.lineNumber())
                               .arg(reader.columnNumber())
                               .arg(reason));
    }
    return list;
}

} // namespace orvia
