#pragma once
// The small table that the bank and download services exchange: named text or
// integer fields and rows of values, written as an XML data packet
//   <DATAPACKET Version="2.0"><METADATA><FIELDS><FIELD attrname=".." fieldtype="string" WIDTH="100"/>..
//   </FIELDS><PARAMS/></METADATA><ROWDATA><ROW name="value" .../></ROWDATA></DATAPACKET>
// A missing attribute in a row is a null (empty) value.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace orvia {

struct DataPacketField {
    QString name;
    QString type = QStringLiteral("string"); // "string" or "i4"
    int width = 100;
};

class DataPacket {
public:
    std::vector<DataPacketField> fields;
    std::vector<QStringList> rows; // one value per field

    void addField(const QString& name, const QString& type = QStringLiteral("string"), int width = 100);
    // Appends a row; missing trailing values are empty.
    void appendRow(const QStringList& values);
    int fieldIndex(const QString& name) const; // ignoring case; -1 when absent
    QString value(int row, const QString& field) const;

    QByteArray toXml() const;
    // Raises EFormatError for a document that is no data packet.
    static DataPacket fromXml(const QByteArray& xml);
};

} // namespace orvia
