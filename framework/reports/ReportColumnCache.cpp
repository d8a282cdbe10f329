/*
 * Keeps the field layouts of report forms in one checked XML file. Saving reads all layouts,
 * replaces those of one form class and writes the whole file anew; loading finds the class's
 * layout and recreates an empty dataset from it. Both go through readCache, which accepts a file
 * only if its digest matches, so documentText and readCache must agree on how the "Check"
 * attribute is written. Standard exceptions end here: a failed load returns false and a failed
 * save returns silently.
 */
#include "framework/reports/ReportColumnCache.h"

#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <map>
#include <optional>
#include <vector>

namespace orvia {

namespace {

// 4 MiB; a larger file is treated as absent and is not read into memory.
constexpr qint64 MaxCacheBytes = 4 << 20;
const QString RootName = QStringLiteral("TvqReportFormExtend");

struct CachedField {
    QString name;
    int type = 0;
    int size = 0;
};
using Layouts = std::map<QString, std::vector<CachedField>>;

// Field types whose cached size is passed on when the fields are rebuilt; the others get size 0,
// whatever the file says.
bool sizedType(int type)
{
    switch (type) {
    case 1: case 12: case 13: case 15: case 16: case 17: case 24: case 26: case 27: case 28: case 29: case 32: case 37:
        return true;
    default:
        return false;
    }
}

// Saving calls this twice with the same layouts, first with an empty check to compute the digest,
// then with the digest. The two texts must differ in nothing but that attribute.
QByteArray documentText(const Layouts& layouts, const QString& check)
{
    QByteArray text;
    QXmlStreamWriter w(&text);
    w.setAutoFormatting(true);
    w.writeStartDocument(QStringLiteral("1.0"));
    w.writeStartElement(RootName);
    w.writeAttribute(QStringLiteral("Check"), check);
    for (const auto& layout : layouts) {
        w.writeStartElement(layout.first);
        for (size_t i = 0; i < layout.second.size(); ++i) {
            const CachedField& f = layout.second[i];
            // The number in the element name is not read back; the order of the elements gives the
            // order of the fields.
            w.writeStartElement(QStringLiteral("Field%1").arg(i));
            w.writeAttribute(QStringLiteral("Name"), f.name);
            w.writeAttribute(QStringLiteral("Type"), QString::number(f.type));
            w.writeAttribute(QStringLiteral("Size"), QString::number(f.size));
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return text;
}

QString digest(const QByteArray& text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex());
}

// The layouts of a file that passes its check: the digest of its own text
// with an empty "Check"; nothing for a missing, oversized, damaged or
// foreign file.
std::optional<Layouts> readCache()
{
    QFile file(ReportColumnCacheFile());
    if (!file.exists() || file.size() > MaxCacheBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.readAll();
    static const QByteArray mark = "Check=\"";
    // The search runs on the raw bytes and takes the first match, which is the root's attribute in
    // a file written here.
    const qsizetype at = text.indexOf(mark);
    const qsizetype end = at < 0 ? -1 : text.indexOf('"', at + mark.size());
    if (end < 0)
        return std::nullopt;
    const QByteArray check = text.mid(at + mark.size(), end - at - mark.size());
    QByteArray unchecked = text;
    // Cutting out just the digest leaves Check="", the very text that was hashed on saving. Any
    // other changed byte, even in the indentation, alters the digest.
    unchecked.remove(at + mark.size(), check.size());
    if (check.isEmpty() || digest(unchecked).toLatin1() != check)
        return std::nullopt;
    QXmlStreamReader r(text);
    Layouts layouts;
    if (!r.readNextStartElement() || r.name() != RootName)
        return std::nullopt;
    while (r.readNextStartElement()) {
        std::vector<CachedField>& fields = layouts[r.name().toString()];
        while (r.readNextStartElement()) {
            const QXmlStreamAttributes a = r.attributes();
            fields.push_back({a.value(QStringLiteral("Name")).toString(), a.value(QStringLiteral("Type")).toInt(),
                              a.value(QStringLiteral("Size")).toInt()});
            // Moves to the end of the field element, so that the next read finds its sibling.
            r.skipCurrentElement();
        }
    }
    // A parse error also ends the loops above, so layouts read up to then may be incomplete and
    // are dropped.
    if (r.hasError())
        return std::nullopt;
    return layouts;
}

} // namespace

QString ReportColumnCacheFile()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("ReportCol.data"));
}

bool LoadCachedFieldDefs(const QString& formClassName, TDataSet& dataSet)
{
    try {
        const std::optional<Layouts> layouts = readCache();
        if (!layouts)
            return false;
        const auto it = layouts->find(formClassName);
        if (it == layouts->end() || it->second.empty())
            return false;
        // From here on a false result does not bring back the dataset's former fields.
        dataSet.Close();
        dataSet.FieldDefs().Clear();
        for (const CachedField& f : it->second) {
            // The number must lie within the field types before it is cast to the enumeration.
            if (f.type <= 0 || f.type >= FieldTypeCount || f.name.isEmpty())
                return false;
            dataSet.FieldDefs().Add(f.name, TFieldType(f.type), sizedType(f.type) ? f.size : 0);
        }
        dataSet.CreateDataSet();
        for (const char* name : {"ID", "totalsum", "YearMonth", "YearMonthNo", "RcdFlg"})
            if (!dataSet.FindField(QString::fromLatin1(name)))
                return false;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void SaveCachedFieldDefs(const QString& formClassName, const TDataSet& dataSet)
{
    try {
        // The whole file is rewritten, so the other classes' layouts have to be read first; if the
        // file is rejected, the new one starts with this class alone.
        Layouts layouts = readCache().value_or(Layouts{});
        std::vector<CachedField>& fields = layouts[formClassName];
        // The new fields replace the old layout instead of being added to it. A dataset without
        // fields leaves an empty layout, which loading treats as none.
        fields.clear();
        for (int i = 0; i < dataSet.FieldCount(); ++i) {
            const TField& f = dataSet.Fields(i);
            fields.push_back({f.FieldName(), int(f.DataType()), f.Size()});
        }
        const QString path = ReportColumnCacheFile();
        QDir().mkpath(QFileInfo(path).absolutePath());
        // QSaveFile writes to a temporary file and replaces the old cache on commit, so an
        // interrupted write leaves the former file in place.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(documentText(layouts, digest(documentText(layouts, QString()))));
        file.commit();
    } catch (const std::exception&) {
        // The cache only saves a first empty query; it keeps what it had.
    }
}

} // namespace orvia
