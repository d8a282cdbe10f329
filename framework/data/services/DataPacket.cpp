/*
 * Holds a small table in memory and turns it into an XML data packet and back. Fields come first:
 * appendRow fits each row to the fields present at that moment, and value looks a cell up through
 * fieldIndex. toXml leaves empty cells out, and fromXml restores them as empty strings.
 */
#include "framework/data/services/DataPacket.h"

#include "platform/core/Exceptions.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace orvia {

void DataPacket::addField(const QString& name, const QString& type, int width) { fields.push_back({name, type, width}); }

void DataPacket::appendRow(const QStringList& values)
{
    // With three fields, one value is padded with two empty strings, and five values lose the last
    // two.
    QStringList row = values.mid(0, qsizetype(fields.size()));
    while (row.size() < qsizetype(fields.size())) row.append(QString());
    rows.push_back(std::move(row));
}

int DataPacket::fieldIndex(const QString& name) const
{
    // When names repeat, the first match wins.
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

QString DataPacket::value(int row, const QString& field) const
{
    const int i = fieldIndex(field);
    // An unknown field or a row out of range gives the same empty string as an empty cell.
    if (i < 0 || row < 0 || row >= int(rows.size())) return {};
    return rows[size_t(row)].value(i);
}

QByteArray DataPacket::toXml() const
{
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    w.writeStartElement(QStringLiteral("DATAPACKET"));
    w.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    w.writeStartElement(QStringLiteral("METADATA"));
    w.writeStartElement(QStringLiteral("FIELDS"));
    for (const DataPacketField& f : fields) {
        w.writeEmptyElement(QStringLiteral("FIELD"));
        w.writeAttribute(QStringLiteral("attrname"), f.name);
        w.writeAttribute(QStringLiteral("fieldtype"), f.type);
        // Only strings carry a width, so an i4 field comes back from fromXml with width 0.
        if (f.type == u"string") w.writeAttribute(QStringLiteral("WIDTH"), QString::number(f.width));
    }
    w.writeEndElement();
    w.writeEmptyElement(QStringLiteral("PARAMS"));
    w.writeEndElement();
    w.writeStartElement(QStringLiteral("ROWDATA"));
    for (const QStringList& row : rows) {
        w.writeEmptyElement(QStringLiteral("ROW"));
        for (size_t i = 0; i < fields.size(); ++i)
            if (!row.value(qsizetype(i)).isEmpty()) w.writeAttribute(fields[i].name, row.value(qsizetype(i)));
    }
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

DataPacket DataPacket::fromXml(const QByteArray& xml)
{
    DataPacket packet;
    QXmlStreamReader r(xml);
    if (!r.readNextStartElement() || r.name() != u"DATAPACKET")
        throw EFormatError(QStringLiteral("Not a data packet"));
    while (!r.atEnd()) {
        r.readNext();
        if (!r.isStartElement()) continue;
        const auto a = r.attributes();
        if (r.name() == u"FIELD") {
            packet.addField(a.value(QStringLiteral("attrname")).toString(), a.value(QStringLiteral("fieldtype")).toString(),
                            a.value(QStringLiteral("WIDTH")).toInt());
        } else if (r.name() == u"ROW") {
            QStringList row;
            // Cells are picked by the fields read so far, so the FIELD elements must stand before
            // the first ROW, as toXml writes them.
            for (const DataPacketField& f : packet.fields) row.append(a.value(f.name).toString());
            packet.rows.push_back(std::move(row));
        }
    }
    // atEnd() is also true after a parse error, so the loop ends the same way for broken XML and
    // only this test tells them apart.
    if (r.hasError()) throw EFormatError(QStringLiteral("Damaged data packet: ") + r.errorString());
    return packet;
}

} // namespace orvia
