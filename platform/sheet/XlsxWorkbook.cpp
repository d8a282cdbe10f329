/*
 * Reads .xlsx workbooks straight from the XML parts of the zip package. The constructor follows
 * the relations from the package root to the workbook part and loads sheet names, sheet parts,
 * shared texts and cell styles; readSheet() then streams one sheet and resolves its cells against
 * those tables, so they must be complete first. Parts are opened through PartReader, which applies
 * the size limits and whose finish() must be called after the reading loop, since errors of the
 * stream surface there.
 */
#include "platform/sheet/XlsxWorkbook.h"

#include "platform/sheet/SheetError.h"

#include <QFileInfo>
#include <QIODevice>
#include <QXmlStreamReader>
#include "platform/sheet/ZipPackage.h"

namespace orvia {

namespace {

// Built-in number formats that matter for showing values: the plain and
// money ones, and the date ones (the East Asian date ids among them).
QString builtInFormat(int id)
{
    switch (id) {
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 14: return QStringLiteral("yyyy-mm-dd");
    case 22: return QStringLiteral("yyyy-mm-dd hh:mm");
    default: return {};
    }
}

bool isBuiltInDate(int id)
{
    return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
}

// "B12" gives row 11, column 1; false when the reference is not a cell name.
bool parseCellRef(QStringView ref, int& row, int& col, int maxColumns)
{
    // The letters are read as a number in base 26 with A as 1: AB12 gives 1, then 1 * 26 + 2 = 28,
    // so column 27 and row 11. The limit is tested at each letter, which keeps a long run of
    // letters from overflowing.
    int i = 0;
    int64_t c = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        c = c * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (c > maxColumns)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    const long r = ref.mid(i).toLong(&ok);
    if (!ok || r < 1 || r > 0x7fffffff)
        return false;
    row = int(r - 1);
    col = int(c - 1);
    return true;
}

// Resolves a relation's target against the folder of base: with xl/ the target
// worksheets/sheet1.xml gives xl/worksheets/sheet1.xml and ../docProps/app.xml gives
// docProps/app.xml. A leading slash means the package root. A .. above the root is dropped.
QString joinPart(const QString& base, const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return target.mid(1);
    QString dir = base.contains(QLatin1Char('/')) ? base.left(base.lastIndexOf(QLatin1Char('/')) + 1) : QString();
    QStringList parts = QString(dir + target).split(QLatin1Char('/'));
    QStringList out;
    for (const QString& p : parts) {
        if (p == QLatin1String(".."))
            out.isEmpty() ? void() : out.removeLast();
        else if (p != QLatin1String(".") && !p.isEmpty())
            out << p;
    }
    return out.join(QLatin1Char('/'));
}

QString relsOf(const QString& part)
{
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1) + QStringLiteral(".rels");
}

} // namespace

// Scans for a date or time letter outside the parts that hold no format letters. yyyy-mm-dd is a
// date at its first letter, #,##0.00 runs to the end without one, and 0.00;yyyy stops at the
// semicolon with false.
bool isDateFormatCode(const QString& code)
{
    // Only the first section decides; quoted texts, escaped characters and
    // bracketed parts ([Red], [$-804]) are not format letters, but the
    // elapsed-time brackets ([h], [mm], [ss]) are.
    bool quoted = false;
    for (int i = 0; i < code.size(); ++i) {
        const QChar ch = code[i];
        if (quoted) {
            quoted = ch != u'"';
            continue;
        }
        if (ch == u'"') {
            quoted = true;
        } else if (ch == u'\\' || ch == u'_' || ch == u'*') {
            ++i;
        } else if (ch == u';') {
            return false;
        } else if (ch == u'[') {
            const int end = code.indexOf(u']', i);
            if (end < 0)
                return false;
            const QString inner = code.mid(i + 1, end - i - 1).toLower();
            // True for a bracket made of one letter repeated, as in [hh]; [Red] mixes letters and
            // [$-804] starts with another sign, so the scan goes on after them.
            if (!inner.isEmpty() && inner.count(inner[0]) == inner.size()
                && (inner[0] == u'h' || inner[0] == u'm' || inner[0] == u's'))
                return true;
            i = end;
        } else {
            const char16_t c = QChar::toLower(ch.unicode());
            if (c == u'y' || c == u'm' || c == u'd' || c == u'h' || c == u's')
                return true;
        }
    }
    return false;
}

// One part of the package opened as an XML stream.
class XlsxWorkbook::PartReader {
public:
    PartReader(XlsxWorkbook& book, const QString& part, int64_t limit) : m_book(book), m_part(part)
    {
        const ZipPackage::Entry* entry = book.m_zip->Find(part);
        if (!entry)
            throw ESheetError(QStringLiteral("工作簿 %1 已损坏：缺少 %2").arg(book.m_fileName, part));
        // A packed size of 0 would divide by zero. The ratio counts only above 1 MB, as small
        // parts of repetitive XML can pack very well: 2,000,000 bytes packed into 2,000 give 1000
        // and are refused at the default limit of 500.
        const int64_t packed = std::max<int64_t>(entry->packedSize, 1);
        if (entry->size > limit || (entry->size > (1 << 20) && entry->size / packed > book.m_limits.maxPackRatio))
            throw ESheetError(QStringLiteral("工作簿 %1 的 %2 解压后过大（%3 字节），不是正常的工作簿")
                                  .arg(book.m_fileName, part)
                                  .arg(entry->size));
        // The sizes tested above are the package's own claim, so the limit is handed to the device
        // as well, and finish() asks it whether the limit was passed.
        m_device = book.m_zip->Open(*entry, limit);
        xml.setDevice(m_device.get());
    }

    // Throws when the stream ended in an error; call after reading.
    void finish()
    {
        // The device is asked before the parser, because a part that breaks off also shows up as
        // an XML error, which would hide the real cause. A CustomError comes from stop() and
        // counts as a normal end. The cast relies on ZipPackage::Open() returning a ZipPartDevice.
        auto* part = static_cast<ZipPartDevice*>(m_device.get());
        if (part->overflowed())
            throw ESheetError(QStringLiteral("工作簿 %1 的 %2 %3，不是正常的工作簿").arg(m_book.m_fileName, m_part, part->failed()));
        if (!part->failed().isEmpty())
            throw ESheetError(QStringLiteral("工作簿 %1 已损坏：%2 %3").arg(m_book.m_fileName, m_part, part->failed()));
        if (xml.hasError() && xml.error() != QXmlStreamReader::CustomError)
            throw ESheetError(QStringLiteral("工作簿 %1 已损坏：%2 第 %3 行：%4")
                                  .arg(m_book.m_fileName, m_part)
                                  .arg(xml.lineNumber())
                                  .arg(xml.errorString()));
    }

    // Stops early (the rest of the part is not read).
    void stop() { xml.raiseError(QStringLiteral("stopped")); }

    QXmlStreamReader xml;

private:
    XlsxWorkbook& m_book;
    QString m_part;
    std::unique_ptr<QIODevice> m_device;
};

XlsxWorkbook::XlsxWorkbook(const QString& fileName, const TWorkbookLimits& limits)
    : TWorkbook(fileName, limits), m_zip(std::make_unique<ZipPackage>(fileName))
{
    QHash<QString, QString> byId, byType;
    readRelations(QStringLiteral("_rels/.rels"), byId, &byType);
    QString workbook = byType.value(QStringLiteral("officeDocument"));
    if (workbook.isEmpty())
        workbook = QStringLiteral("xl/workbook.xml");
    readWorkbook(workbook);
}

XlsxWorkbook::~XlsxWorkbook() = default;

void XlsxWorkbook::readRelations(const QString& part, QHash<QString, QString>& targetById,
                                 QHash<QString, QString>* targetByType)
{
    PartReader r(*this, part, 1 << 20);
    while (!r.xml.atEnd()) {
        if (r.xml.readNext() != QXmlStreamReader::StartElement || r.xml.name() != u"Relationship")
            continue;
        const auto a = r.xml.attributes();
        const QString target = joinPart(part.left(part.indexOf(QStringLiteral("_rels/"))), a.value(QLatin1String("Target")).toString());
        targetById.insert(a.value(QLatin1String("Id")).toString(), target);
        if (targetByType) {
            const QString type = a.value(QLatin1String("Type")).toString();
            // Keeps the last segment of the type address, such as styles or sharedStrings. Where
            // several relations share a type, as worksheets do, the last one wins, so sheets are
            // looked up by id instead.
            targetByType->insert(type.mid(type.lastIndexOf(QLatin1Char('/')) + 1), target);
        }
    }
    r.finish();
}

void XlsxWorkbook::readWorkbook(const QString& part)
{
    QHash<QString, QString> byId, byType;
    // Must come before the sheet list, as a sheet element carries just a relation id and its part
    // is found through byId.
    readRelations(relsOf(part), byId, &byType);
    {
        PartReader r(*this, part, 16 << 20);
        while (!r.xml.atEnd()) {
            if (r.xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto a = r.xml.attributes();
            if (r.xml.name() == u"workbookPr") {
                const auto v = a.value(QLatin1String("date1904"));
                m_date1904 = v == u"1" || v == u"true";
            } else if (r.xml.name() == u"sheet") {
                QString target;
                // name() leaves out the prefix, so r:id is found whatever prefix the file binds,
                // and sheetId does not match.
                for (const auto& attr : a)
                    if (attr.name() == u"id")
                        target = byId.value(attr.value().toString());
                if (target.isEmpty())
                    throw ESheetError(QStringLiteral("工作簿 %1 已损坏：工作表 %2 没有内容").arg(m_fileName, a.value(QLatin1String("name")).toString()));
                m_sheetNames << a.value(QLatin1String("name")).toString();
                m_sheetParts << target;
            }
        }
        r.finish();
    }
    if (m_sheetNames.isEmpty())
        throw ESheetError(QStringLiteral("工作簿 %1 没有工作表").arg(m_fileName));
    if (const QString s = byType.value(QStringLiteral("sharedStrings")); !s.isEmpty())
        readSharedStrings(s);
    if (const QString s = byType.value(QStringLiteral("styles")); !s.isEmpty())
        readStyles(s);
}

void XlsxWorkbook::readSharedStrings(const QString& part)
{
    PartReader r(*this, part, m_limits.maxSharedTextBytes);
    QString current;
    // An rPh element holds the reading aid of East Asian text in t elements of its own, which must
    // not end up in the cell's text.
    int depthInPhonetic = 0;
    while (!r.xml.atEnd()) {
        switch (r.xml.readNext()) {
        case QXmlStreamReader::StartElement:
            if (r.xml.name() == u"si")
                current.clear();
            else if (r.xml.name() == u"rPh")
                ++depthInPhonetic;
            else if (r.xml.name() == u"t" && depthInPhonetic == 0)
                current += r.xml.readElementText();
            break;
        case QXmlStreamReader::EndElement:
            // An item is stored even when empty, because cells refer to it by position. The t
            // elements of several formatted runs have been joined in current by now.
            if (r.xml.name() == u"si")
                m_shared << current;
            else if (r.xml.name() == u"rPh")
                --depthInPhonetic;
            break;
        default:
            break;
        }
    }
    r.finish();
}

void XlsxWorkbook::readStyles(const QString& part)
{
    PartReader r(*this, part, 64 << 20);
    QHash<int, QString> custom;
    // cellStyleXfs holds xf elements as well; taking those in would shift the positions that a
    // cell's s attribute counts in.
    bool inCellXfs = false;
    while (!r.xml.atEnd()) {
        const auto token = r.xml.readNext();
        if (token == QXmlStreamReader::EndElement && r.xml.name() == u"cellXfs")
            inCellXfs = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const auto a = r.xml.attributes();
        if (r.xml.name() == u"numFmt") {
            custom.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
        } else if (r.xml.name() == u"cellXfs") {
            inCellXfs = true;
        } else if (inCellXfs && r.xml.name() == u"xf") {
            const int id = a.value(QLatin1String("numFmtId")).toInt();
            CellStyle style;
            // The schema puts the numFmt elements before cellXfs, so custom is filled by now. A
            // code defined in the file goes before a built-in one with the same id.
            if (custom.contains(id)) {
                style.format = custom.value(id);
                style.date = isDateFormatCode(style.format);
            } else {
                style.format = builtInFormat(id);
                style.date = isBuiltInDate(id);
            }
            m_styles.push_back(style);
        }
    }
    r.finish();
}

void XlsxWorkbook::readSheet(int index, const RowHandler& emitRow)
{
    PartReader r(*this, m_sheetParts[index], m_limits.maxPartBytes);
    const QString& sheet = m_sheetNames[index];
    auto fail = [&](const QString& what) {
        throw ESheetError(QStringLiteral("工作簿 %1 的工作表 %2 已损坏：%3").arg(m_fileName, sheet, what));
    };
    std::vector<SheetCell> cells;
    // Both start at -1, so that a row or cell without a reference follows the one before it: after
    // a row numbered 3 (index 2), a row without a number gets index 3.
    int row = -1;
    int col = -1;
    bool inRow = false;
    while (!r.xml.atEnd()) {
        const auto token = r.xml.readNext();
        if (token == QXmlStreamReader::EndElement && r.xml.name() == u"row") {
            inRow = false;
            if (!emitRow(row, cells)) {
                // stop() marks the end as wanted, so finish() does not take the unread rest for
                // damage. The mergeCell elements follow the rows in a sheet, so m_merged then
                // stays empty.
                r.stop();
                break;
            }
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = r.xml.name();
        if (name == u"row") {
            const auto a = r.xml.attributes();
            const QStringView rr = a.value(QLatin1String("r"));
            int next = row + 1;
            if (!rr.isEmpty()) {
                bool ok = false;
                const long n = rr.toLong(&ok);
                if (!ok || n < 1 || n > m_limits.maxRows)
                    fail(QStringLiteral("行号 %1 无效或超过 %2 行").arg(rr.toString()).arg(m_limits.maxRows));
                next = int(n - 1);
            }
            row = next;
            col = -1;
            cells.clear();
            inRow = true;
        } else if (name == u"c" && inRow) {
            const auto a = r.xml.attributes();
            const QStringView ref = a.value(QLatin1String("r"));
            int cellRow = row, cellCol = col + 1;
            if (!ref.isEmpty() && !parseCellRef(ref, cellRow, cellCol, m_limits.maxColumns))
                fail(QStringLiteral("单元格 %1 无效，或列数超过 %2 列").arg(ref.toString()).arg(m_limits.maxColumns));
            if (cellCol >= m_limits.maxColumns)
                fail(QStringLiteral("列数超过 %1 列").arg(m_limits.maxColumns));
            if (cellCol <= col)
                fail(QStringLiteral("单元格 %1 重复或顺序颠倒").arg(cellName(row, cellCol)));
            col = cellCol;
            const QStringView type = a.value(QLatin1String("t"));
            const QStringView s = a.value(QLatin1String("s"));
            const int styleIndex = s.isEmpty() ? 0 : s.toInt();
            const CellStyle* style = styleIndex >= 0 && size_t(styleIndex) < m_styles.size() ? &m_styles[size_t(styleIndex)] : nullptr;
            SheetCell cell;
            QString value;
            bool hasValue = false;
            // Takes in the children up to the end of the cell. Each branch must consume its
            // element whole, or the next call would go on inside it and end the loop too soon.
            while (r.xml.readNextStartElement()) {
                if (r.xml.name() == u"v") {
                    value = r.xml.readElementText();
                    hasValue = true;
                } else if (r.xml.name() == u"f") {
                    cell.formula = r.xml.readElementText();
                    // A cell that shares a formula may have an empty f element; the placeholder
                    // keeps formula filled, so a missing result is still noticed below.
                    if (cell.formula.isEmpty())
                        cell.formula = QStringLiteral("(共享公式)");
                } else if (r.xml.name() == u"is") {
                    while (r.xml.readNextStartElement()) {
                        if (r.xml.name() == u"t")
                            value += r.xml.readElementText();
                        else if (r.xml.name() == u"r")
                            while (r.xml.readNextStartElement())
                                r.xml.name() == u"t" ? void(value += r.xml.readElementText()) : r.xml.skipCurrentElement();
                        else
                            r.xml.skipCurrentElement();
                    }
                    hasValue = true;
                } else {
                    r.xml.skipCurrentElement();
                }
            }
            // Must come before the test for a value: a cell broken off in the middle could
            // otherwise be reported as a formula without a result instead of as the damage
            // finish() names.
            if (r.xml.hasError())
                break;
            if (!hasValue) {
                // A cell with neither value nor formula is just formatted and stays Empty. A
                // formula without a stored result is refused, as its cell would pass for an empty
                // one.
                if (!cell.formula.isEmpty())
                    fail(QStringLiteral("单元格 %1 是公式 %2，但没有计算结果（请在 Excel 中打开并保存后再试）")
                             .arg(cellName(row, col), cell.formula));
            } else if (type == u"s") {
                bool ok = false;
                const int k = value.toInt(&ok);
                if (!ok || k < 0 || k >= m_shared.size())
                    fail(QStringLiteral("单元格 %1 引用的共享文本 %2 不存在").arg(cellName(row, col), value));
                cell.kind = SheetCell::Text;
                cell.text = m_shared[k];
            } else if (type == u"inlineStr" || type == u"str") {
                cell.kind = SheetCell::Text;
                cell.text = value;
            } else if (type == u"b") {
                cell.kind = SheetCell::Boolean;
                cell.number = value.trimmed() == u"1" ? 1 : 0;
            } else if (type == u"e") {
                cell.kind = SheetCell::Error;
                cell.text = value;
            } else if (type == u"d") {
                QDateTime dt = QDateTime::fromString(value, Qt::ISODateWithMs);
                if (!dt.isValid())
                    fail(QStringLiteral("单元格 %1 的日期 %2 无效").arg(cellName(row, col), value));
                cell.kind = SheetCell::Date;
                // Marks the clock reading of a text without a zone as UTC without shifting it, so
                // the local time zone has no say. Serial 25569 is 1 January 1970:
                // 1970-01-02T12:00:00 gives 129600000 ms, 1.5 days, so 25570.5. The text is a
                // calendar date, so the 1904 base does not apply.
                dt.setTimeSpec(Qt::UTC);
                cell.number = 25569.0 + double(dt.toMSecsSinceEpoch()) / 86400000.0;
            } else if (!value.isEmpty()) {
                bool ok = false;
                const double d = value.toDouble(&ok);
                if (!ok)
                    fail(QStringLiteral("单元格 %1 的数值 %2 无效").arg(cellName(row, col), value));
                cell.number = d;
                cell.kind = SheetCell::Number;
                if (style) {
                    cell.text = style->format;
                    if (style->date) {
                        cell.kind = SheetCell::Date;
                        cell.number = sheetSerialToDateTime(d, m_date1904);
                    }
                }
            }
            // Columns skipped in the file are filled with Empty cells: after A1 a cell D1 grows
            // the list from 1 to 4.
            if (size_t(col) >= cells.size())
                cells.resize(size_t(col) + 1);
            cells[size_t(col)] = std::move(cell);
        } else if (name == u"mergeCell") {
            // A1:C3 gives rows 0 to 2 and columns 0 to 2. ReadSheet() has emptied m_merged before,
            // so the ranges of this sheet alone gather there.
            const QString ref = r.xml.attributes().value(QLatin1String("ref")).toString();
            const QStringList ends = ref.split(QLatin1Char(':'));
            SheetRange range;
            if (ends.size() != 2 || !parseCellRef(ends[0], range.firstRow, range.firstCol, m_limits.maxColumns)
                || !parseCellRef(ends[1], range.lastRow, range.lastCol, m_limits.maxColumns))
                fail(QStringLiteral("合并区域 %1 无效").arg(ref));
            m_merged.push_back(range);
        }
    }
    r.finish();
}

} // namespace orvia
