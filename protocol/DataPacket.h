#pragma once
// The small tables that the bank and download services exchange as data
// packets: named text or integer fields and rows of values, travelling as saved
// recordsets (platform/db/RecordsetFile.h). An empty text is a null value.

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

    QByteArray toBytes() const;
    // Raises EFormatError for bytes that are no saved recordset.
    static DataPacket fromBytes(const QByteArray& bytes);
};

} // namespace orvia
