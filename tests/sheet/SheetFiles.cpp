/*
 * Builds small xlsx packages for tests, reads packages back, and turns cells into short text for
 * comparison. writeOneSheetPackage wraps a sheet body in the XML parts a workbook needs and hands
 * them to writePackage, which deflates each part and writes the zip records itself; readPackage
 * goes the other way through ZipPackage. A failed ASSERT in the void helpers leaves only that
 * helper, so the calling test runs on.
 */
#include "SheetFiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "platform/sheet/ZipPackage.h"

#include <QFile>
#include <zlib.h>

namespace orvia::test {

namespace {

// Low byte first, as zip fields are stored: put32 of 0x04034b50 gives the bytes 50 4b 03 04.
void put16(QByteArray& b, uint32_t v) { b.append(char(v & 0xff)).append(char(v >> 8 & 0xff)); }
void put32(QByteArray& b, uint32_t v) { put16(b, v & 0xffff), put16(b, v >> 16); }

QByteArray deflateRaw(const QByteArray& bytes)
{
    z_stream z{};
    // Negative window bits give a raw deflate stream without zlib's header and checksum, which is
    // what zip entries hold. deflateBound is asked after this call and sizes the buffer so that
    // one Z_FINISH call can end the stream.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&z, uLong(bytes.size()))), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    z.avail_in = uInt(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(qsizetype(z.total_out));
    deflateEnd(&z);
    return out;
}

} // namespace

void writePackage(const QString& fileName, const std::vector<PackagePart>& parts)
{
    QByteArray zip, dir;
    for (const auto& [name, bytes] : parts) {
        const QByteArray n = name.toUtf8();
        const QByteArray packed = deflateRaw(bytes);
        const uint32_t crc = uint32_t(crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), uInt(bytes.size())));
        const uint32_t offset = uint32_t(zip.size());
        // Writes the 26 bytes that both headers share, from the version needed to the extra
        // field's length. A local header is thus 30 bytes before the name and a directory entry
        // 46, the same 46 that readPackage skips.
        auto common = [&](QByteArray& b) {
            put16(b, 20), put16(b, 0x800), put16(b, 8), put32(b, 0), put32(b, crc);
            put32(b, uint32_t(packed.size())), put32(b, uint32_t(bytes.size())), put16(b, uint32_t(n.size())), put16(b, 0);
        };
        put32(zip, 0x04034b50), common(zip), zip += n, zip += packed;
        put32(dir, 0x02014b50), put16(dir, 20), common(dir);
        put16(dir, 0), put16(dir, 0), put16(dir, 0), put32(dir, 0), put32(dir, offset), dir += n;
    }
    const uint32_t dirOffset = uint32_t(zip.size());
    zip += dir;
    put32(zip, 0x06054b50), put32(zip, 0), put16(zip, uint32_t(parts.size())), put16(zip, uint32_t(parts.size()));
    put32(zip, uint32_t(dir.size())), put32(zip, dirOffset), put16(zip, 0);
    QFile out(fileName);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    ASSERT_EQ(out.write(zip), zip.size());
}

std::vector<PackagePart> readPackage(const QString& fileName)
{
    // The central directory in order.
    std::vector<PackagePart> parts;
    QFile f(fileName);
    f.open(QIODevice::ReadOnly);
    const QByteArray all = f.readAll();
    ZipPackage zip(fileName);
    for (qsizetype at = all.indexOf("PK\x01\x02"); at >= 0; at = all.indexOf("PK\x01\x02", at + 4)) {
        // The name's length, low byte first; the casts keep a byte above 127 from turning
        // negative.
        const auto len = uint8_t(all[at + 28]) | uint8_t(all[at + 29]) << 8;
        const QString name = QString::fromUtf8(all.mid(at + 46, len));
        auto device = zip.Open(*zip.Find(name), 1ll << 30);
        parts.emplace_back(name, device->readAll());
    }
    return parts;
}

void writeOneSheetPackage(const QString& fileName, const QByteArray& sheetBody, const QByteArray& styles)
{
    const QByteArray ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                          "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
    const QByteArray rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    // Ids count only within their own .rels part, so rId1 can appear in both. Targets are relative
    // to the folder of the part they belong to: worksheets/sheet1.xml, seen from xl/workbook.xml,
    // is xl/worksheets/sheet1.xml.
    std::vector<PackagePart> parts{
        {QStringLiteral("_rels/.rels"),
         "<Relationships><Relationship Id=\"rId1\" Type=\"" + rel + "officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>"},
        {QStringLiteral("xl/workbook.xml"),
         "<workbook " + ns + "><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {QStringLiteral("xl/_rels/workbook.xml.rels"),
         "<Relationships><Relationship Id=\"rId1\" Type=\"" + rel + "worksheet\" Target=\"worksheets/sheet1.xml\"/>"
             + (styles.isEmpty() ? QByteArray() : "<Relationship Id=\"rId2\" Type=\"" + rel + "styles\" Target=\"styles.xml\"/>")
             + "</Relationships>"},
        {QStringLiteral("xl/worksheets/sheet1.xml"), "<worksheet " + ns + ">" + sheetBody + "</worksheet>"},
    };
    // The part is added under the same condition as its rId2 relationship above, so neither
    // appears without the other.
    if (!styles.isEmpty())
        parts.emplace_back(QStringLiteral("xl/styles.xml"), "<styleSheet " + ns + ">" + styles + "</styleSheet>");
    writePackage(fileName, parts);
}

SheetCell num(double v)
{
    SheetCell c;
    c.kind = SheetCell::Number;
    c.number = v;
    return c;
}
SheetCell text(const char* t)
{
    SheetCell c;
    c.kind = SheetCell::Text;
    c.text = QString::fromUtf8(t);
    return c;
}

QString cellText(const SheetCell& cell)
{
    // Indexed by the cell's kind, so the letters must keep the order of SheetCell's kinds.
    static const char* kinds = " nsbde";
    if (cell.isEmpty())
        return {};
    return QLatin1Char(kinds[cell.kind]) + QLatin1Char(':') + cell.toString();
}

QString rowText(const std::vector<SheetCell>& row)
{
    QStringList out;
    for (const SheetCell& c : row)
        out << cellText(c);
    return out.join(QStringLiteral(" | "));
}

void convertWithLibreOffice(const QStringList& files, const QString& format, const QString& outDir)
{
    // Declared before the process, so the profile folder is removed only after the process object
    // is gone.
    QTemporaryDir profile;
    ASSERT_TRUE(profile.isValid());
    QProcess soffice;
    soffice.setProcessChannelMode(QProcess::MergedChannels);
    QStringList args{QStringLiteral("-env:UserInstallation=file://") + profile.path(), QStringLiteral("--headless"),
                     QStringLiteral("--norestore"), QStringLiteral("--convert-to"), format,
                     QStringLiteral("--outdir"), outDir};
    soffice.start(QStringLiteral("soffice"), args + files);
    ASSERT_TRUE(soffice.waitForStarted()) << "soffice cannot be started (package libreoffice-calc-nogui)";
    // Three minutes for the whole run, however many files it converts.
    ASSERT_TRUE(soffice.waitForFinished(180000)) << soffice.readAll().constData();
    ASSERT_EQ(soffice.exitCode(), 0) << soffice.readAll().constData();
}

} // namespace orvia::test
