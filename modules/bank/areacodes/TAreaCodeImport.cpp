/*
 * Turns an XML file of area codes into rows of code, province and city and passes them to
 * ReplaceAreaCodes as one JSON text. The file is read to its end first, so a faulty one raises
 * EFormatError before the database is called. Import returns the number the procedure gives back
 * in @Stored.
 */
#include "modules/bank/areacodes/TAreaCodeImport.h"

#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

namespace orvia::modules::bank {

std::vector<AreaCode> ReadAreaCodeFile(const QByteArray& xml)
{
    std::vector<AreaCode> out;
    QXmlStreamReader reader(xml);
    int depth = 0;
    QString province;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            --depth;
            continue;
        }
        if (token != QXmlStreamReader::StartElement) continue;
        ++depth;
        const QXmlStreamAttributes attributes = reader.attributes();
        const auto line = reader.lineNumber();
        // Elements are told apart by depth, not by name: 1 is the root, 2 a province, 3 a city,
        // and anything deeper is passed over. The province is remembered for the cities nested in
        // it.
        if (depth == 2) {
            if (attributes.isEmpty()) throw EFormatError(QStringLiteral("地区编码文件第%1行的省份没有名称！").arg(line));
            province = attributes.at(0).value().toString().trimmed();
        } else if (depth == 3) {
            if (attributes.size() < 2) throw EFormatError(QStringLiteral("地区编码文件第%1行的城市没有地区编码！").arg(line));
            // Attributes count by position: a city's first is its name, the second its code.
            const QString code = attributes.at(1).value().toString().trimmed();
            if (code.isEmpty()) throw EFormatError(QStringLiteral("地区编码文件第%1行的城市没有地区编码！").arg(line));
            out.push_back({code, province, attributes.at(0).value().toString().trimmed()});
        }
    }
    // The loop also ends on malformed XML, since atEnd is true after an error, so this check keeps
    // a half-read list from being returned.
    if (reader.hasError())
        throw EFormatError(QStringLiteral("地区编码文件第%1行有误：%2").arg(reader.lineNumber()).arg(reader.errorString()));
    return out;
}

int TAreaCodeImport::Import(const QByteArray& xml)
{
    QJsonArray rows;
    for (const AreaCode& c : ReadAreaCodeFile(xml))
        rows.append(QJsonObject{{QStringLiteral("AreaNo"), c.areaNo}, {QStringLiteral("ProvinceName"), c.province}, {QStringLiteral("CityName"), c.city}});
    auto call = bills::callProcedure(m_connection, QStringLiteral("ReplaceAreaCodes;1"),
                                     {{QStringLiteral("@Codes"), Variant(QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)))}});
    return call->Parameters().ParamByName(QStringLiteral("@Stored")).Value.toInt();
}

} // namespace orvia::modules::bank
