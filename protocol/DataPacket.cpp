#include "protocol/DataPacket.h"

#include "platform/db/Recordset.h"
#include "platform/db/RecordsetFile.h"

namespace orvia {

void DataPacket::addField(const QString& name, const QString& type, int width) { fields.push_back({name, type, width}); }

void DataPacket::appendRow(const QStringList& values)
{
    QStringList row = values.mid(0, qsizetype(fields.size()));
    while (row.size() < qsizetype(fields.size())) row.append(QString());
    rows.push_back(std::move(row));
}

int DataPacket::fieldIndex(const QString& name) const
{
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

QString DataPacket::value(int row, const QString& field) const
{
    const int i = fieldIndex(field);
    if (i < 0 || row < 0 || row >= int(rows.size())) return {};
    return rows[size_t(row)].value(i);
}

QByteArray DataPacket::toBytes() const
{
    TFieldDefs defs;
    for (const DataPacketField& f : fields) {
        if (f.type == u"i4") defs.Add(f.name, ftInteger);
        else defs.Add(f.name, ftString, f.width);
    }
    Recordset rs(std::move(defs));
    for (const QStringList& row : rows) {
        std::vector<Variant> values;
        for (size_t i = 0; i < fields.size(); ++i) {
            const QString& text = row.at(qsizetype(i));
            if (text.isEmpty()) values.push_back(Variant::null());
            else if (fields[i].type == u"i4") values.push_back(Variant(text.toInt()));
            else values.push_back(Variant(text));
        }
        rs.appendRow(values);
    }
    return saveRecordset(rs);
}

DataPacket DataPacket::fromBytes(const QByteArray& bytes)
{
    const std::shared_ptr<Recordset> rs = loadRecordset(bytes);
    DataPacket packet;
    for (const TFieldDef& def : rs->FieldDefs())
        packet.addField(def.Name, def.DataType == ftInteger ? QStringLiteral("i4") : QStringLiteral("string"), def.Size);
    for (const uint32_t row : rs->order()) {
        QStringList values;
        for (int c = 0; c < rs->columnCount(); ++c) values.append(rs->column(c).get(row).toString());
        packet.rows.push_back(std::move(values));
    }
    return packet;
}

} // namespace orvia
