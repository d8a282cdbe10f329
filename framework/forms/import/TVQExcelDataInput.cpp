/*
 * Loads the sheets of a workbook into database tables, led by two tables: TAS073 says which table
 * and column each sheet title fills, and TAS072 pairs outside codes with the numbers used here.
 * ImportData checks all sheets first, loads the codes into m_codes and then takes the sheets in
 * the order given, which matters because a row can only refer to codes already in m_codes. For
 * each row buildRow decides what it is and writeRow stores it; a row that throws is listed in
 * Failures and the next one goes on. When WriteVoucher is set and both voucher sheets are listed,
 * vouchers are gathered with their lines and handed to that callback instead.
 */
#include "framework/forms/import/TVQExcelDataInput.h"

#include "framework/data/ado/TADOTransaction.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/forms/import/DefinitionImport.h"
#include "framework/forms/import/ImportValues.h"
#include "platform/db/Field.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ProgressWindow.h"

#include <QFileInfo>
#include <optional>

namespace orvia {

namespace {

// The separator keeps table and code apart, so "A1" with "2" and "A" with "12" give different
// keys. The table is matched without regard to case, the code exactly as written.
QString codeKey(const QString& table, const QString& code) { return table.toUpper() + u'\x1f' + code; }

// The cell as a value of the column it fills; false when it is none.
bool cellValue(const SheetCell& cell, schema::ValueKind kind, Variant& out)
{
    using K = schema::ValueKind;
    // A number in an integer column must be whole: 3.0 becomes 3, while 3.5 is refused here and
    // never tried as text.
    if ((cell.kind == SheetCell::Number || cell.kind == SheetCell::Boolean) && (kind == K::Numeric || kind == K::Integer)) {
        if (kind == K::Integer && cell.number != double(int64_t(cell.number))) return false;
        out = kind == K::Integer ? Variant(int64_t(cell.number)) : Variant(cell.number);
        return true;
    }
    // The cell's raw number is what makes the date, so a plain number cell can fill a date column
    // too.
    if ((cell.kind == SheetCell::Date || cell.kind == SheetCell::Number) && kind == K::DateTime) {
        out = Variant(DateTime(cell.number));
        return true;
    }
    return importValue(cell.toString(), kind, out);
}

// The subjects' own numbers, and the tables whose outside code is kept as our number.
bool keepsOutsideCode(const QString& table)
{
    return table.compare(u"TAS021", Qt::CaseInsensitive) == 0 || table.compare(u"TAS020", Qt::CaseInsensitive) == 0 ||
           table.compare(u"TAF133", Qt::CaseInsensitive) == 0;
}

bool same(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

const QString VoucherSheet = QStringLiteral("凭证");
const QString LineSheet = QStringLiteral("凭证分录");

} // namespace

// One mapped column of a sheet. The column index stays -1 until placeColumns finds the title, and
// buildRow passes over a column that still has -1.
struct TVQExcelDataInput::ColumnMap {
    QString title;  // the column title in the sheet
    QString field;  // the column it fills ("JDSum" fills Sum)
    QString refers; // the table whose codes a converted cell holds
    bool key = false, unique = false, convert = false;
    int column = -1; // in the sheet
};

// What TAS073 says about one sheet. keyField is empty when no column is marked as key, and columns
// is empty when the sheet has no mapping at all, in which case the sheet is passed over.
struct TVQExcelDataInput::SheetMap {
    QString table;
    QString keyField;
    std::vector<ColumnMap> columns;
};

struct TVQExcelDataInput::SheetRows {
    QStringList titles;
    std::vector<std::vector<SheetCell>> rows; // without the title row
};

// One sheet row on its way into the table.
struct TVQExcelDataInput::Row {
    std::vector<std::pair<QString, Variant>> values;
    QString keyCode;         // the outside code of a key not mapped yet
    QString newNo;           // the number it gets here
    bool numbered = false;   // the key takes a new number
    bool save = false;       // a key or unique column asks for the row
    bool imported = false;   // its key was mapped by an earlier run
    bool matched = false;    // its unique value names a row already here
    QString matchedKey;      // that row's key
    // Replaces a value already set under the same name, so a field appears once in the INSERT that
    // writeRow builds from this list, even if two sheet columns map to it.
    void set(const QString& field, const Variant& v)
    {
        for (auto& [f, old] : values)
            if (f.compare(field, Qt::CaseInsensitive) == 0) {
                old = v;
                return;
            }
        values.emplace_back(field, v);
    }
    Variant get(const QString& field) const
    {
        for (const auto& [f, v] : values)
            if (f.compare(field, Qt::CaseInsensitive) == 0) return v;
        return Variant::null();
    }
};

TVQDataInput::~TVQDataInput() = default;

TVQExcelDataInput::TVQExcelDataInput(TADOConnection& connection) : m_connection(connection) {}

TVQExcelDataInput::~TVQExcelDataInput() = default;

// The order of the list is the order of import. Blank entries are dropped: "a, ,b" gives two
// sheets.
void TVQExcelDataInput::SetSheetNames(const QString& commaList)
{
    m_sheets.clear();
    for (const QString& s : commaList.split(u',', Qt::SkipEmptyParts))
        if (!s.trimmed().isEmpty()) m_sheets << s.trimmed();
}

// The base data stand before the vouchers so that the codes they bring in are already in m_codes
// when voucher rows refer to them; keep that order when adding a sheet.
QString TVQExcelDataInput::VoucherWorkbookSheets(bool withBaseData)
{
    return withBaseData ? QStringLiteral("公司,部门,员工,结算人类型,往来单位类型,凭证类型表,外部单位,科目类型表,货币种类表,科目编码,凭证,凭证分录")
                        : QStringLiteral("凭证,凭证分录");
}

QString TVQExcelDataInput::ClosingText() const
{
    if (Failures.isEmpty())
        return QStringLiteral("数据成功导入!\r\n写入%1行，已导入过的%2行未再写入。").arg(Written).arg(Skipped);
    return QStringLiteral("数据导入完成：写入%1行，已导入过的%2行未再写入，%3行未能导入：\r\n").arg(Written).arg(Skipped).arg(Failures.size()) +
           Failures.join(QStringLiteral("\r\n"));
}

void TVQExcelDataInput::OpenSource()
{
    try {
        m_book = TWorkbook::Open(m_fileName);
    } catch (const std::exception& e) {
        throw EImportError(QStringLiteral("打开文件 %1 出错！").arg(m_fileName) + QStringLiteral("\r\n") + QString::fromUtf8(e.what()));
    }
}

// Goes through every sheet before the first write, so a missing sheet, a missing title or a bad
// mapping stops the import with the tables untouched.
void TVQExcelDataInput::CheckData()
{
    for (int n = 0; n < m_sheets.size(); ++n) {
        const QString& sheet = m_sheets[n];
        const int index = m_book->SheetIndex(sheet);
        if (index < 0)
            throw EImportError(QStringLiteral("数据文件未按格式要求提供数据,第%1工作表未发现\"%2\"数据").arg(n + 1).arg(sheet));
        QStringList titles;
        m_book->ReadSheet(index, [&](int, const std::vector<SheetCell>& cells) {
            for (const SheetCell& c : cells) titles << c.toString().trimmed();
            // Only the titles are wanted here, so reading stops after the first row.
            return false;
        });
        QStringList missing;
        for (const ColumnMap& c : sheetMap(sheet).columns)
            if (!titles.contains(c.title, Qt::CaseInsensitive)) missing << c.title;
        if (!missing.isEmpty()) throw EImportError(sheet + QStringLiteral("页未按格式要求提供以下数据:") + missing.join(u','));
    }
}

// Reads the pairs once for the whole run; writeRow and importVouchers add the new ones to m_codes
// as they are committed, so later rows find them without another query.
void TVQExcelDataInput::loadCodeMaps()
{
    m_codes.clear();
    auto rows = bills::openRows(m_connection, QStringLiteral("SELECT ObjectNo, ExteriorNo, WithinNo FROM TAS072"));
    for (rows->First(); !rows->Eof(); rows->Next())
        m_codes.insert(codeKey(rows->Fields(0).AsString().trimmed(), rows->Fields(1).AsString().trimmed()),
                       rows->Fields(2).AsString().trimmed());
    m_objectTypes.clear();
    auto kinds = bills::openRows(m_connection, QStringLiteral("SELECT BlKindNo, ObjectTypeNo FROM VAS030_01"));
    // Stored in upper case because objectType looks the table up that way.
    for (kinds->First(); !kinds->Eof(); kinds->Next())
        m_objectTypes.insert(kinds->Fields(0).AsString().trimmed().toUpper(), kinds->Fields(1).AsString().trimmed());
}

// Turns the mapping rows into a SheetMap, in the order of their ID. buildRow relies on that order,
// since the kind of party must be met before the party's code. Table and column names end up in
// SQL text, where they cannot be bound as parameters, so a name the catalogue does not know
// throws.
TVQExcelDataInput::SheetMap TVQExcelDataInput::sheetMap(const QString& sheet) const
{
    SheetMap out;
    auto rows = bills::openRows(m_connection, QStringLiteral("SELECT ObjectNo, FieldName, FieldNo, PrimMark, OnlyMark, ConvMark, "
                                                             "RelevancyObjectNo FROM TAS073 WHERE ObjectName = :Sheet ORDER BY ID"),
                                {{QStringLiteral("Sheet"), Variant(sheet)}});
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString table = rows->Fields(0).AsString().trimmed();
        ColumnMap m;
        m.title = rows->Fields(1).AsString().trimmed();
        m.field = rows->Fields(2).AsString().trimmed();
        if (same(m.field, "JDSum")) m.field = QStringLiteral("Sum");
        m.key = rows->Fields(3).AsBoolean();
        m.unique = rows->Fields(4).AsBoolean();
        m.convert = rows->Fields(5).AsBoolean();
        m.refers = rows->Fields(6).AsString().trimmed();
        // The names come from data: each must be the account set's own.
        if (!importCatalogue().hasTable(table)) throw EImportError(QStringLiteral("导入映射中的表 %1 不存在。").arg(table));
        if (!out.table.isEmpty() && out.table.compare(table, Qt::CaseInsensitive) != 0)
            throw EImportError(QStringLiteral("工作表%1映射到了两个表：%2、%3。").arg(sheet, out.table, table));
        // Takes the catalogue's spelling of the name, which is also what keepCode stores in
        // TAS072.
        out.table = importCatalogue().table(table)->name;
        if (!importCatalogue().columnKind(table, m.field))
            throw EImportError(QStringLiteral("导入映射中的字段 %1.%2 不存在。").arg(table, m.field));
        if (m.convert && !importCatalogue().hasTable(m.refers))
            throw EImportError(QStringLiteral("导入映射中的表 %1 不存在。").arg(m.refers));
        if (m.convert) m.refers = importCatalogue().table(m.refers)->name;
        // Should several columns be marked as key, the last one counts.
        if (m.key) out.keyField = m.field;
        out.columns.push_back(m);
    }
    return out;
}

TVQExcelDataInput::SheetRows TVQExcelDataInput::readSheet(const QString& sheet)
{
    SheetRows out;
    try {
        m_book->ReadSheet(m_book->SheetIndex(sheet), [&](int row, const std::vector<SheetCell>& cells) {
            if (row == 0) {
                for (const SheetCell& c : cells) out.titles << c.toString().trimmed();
            } else {
                // Keeps the index tied to the sheet: rows[0] is sheet row 2. If row index 5
                // follows 2, the vector grows from 2 to 5 entries and the two between stay empty,
                // so messages can always name the row as index + 2.
                out.rows.resize(size_t(row)); // empty rows between filled ones come empty
                out.rows[size_t(row) - 1] = cells;
            }
            return true;
        });
    } catch (const std::exception& e) {
        throw EImportError(QStringLiteral("读取数据文件出错！\r\n") + QString::fromUtf8(e.what()));
    }
    return out;
}

// The type stored beside a code in TAS072. Three tables have a fixed type and TAF071 is looked up
// under another name; a table without an entry gives an empty string.
QString TVQExcelDataInput::objectType(const QString& table) const
{
    if (same(table, "TAS021") || same(table, "TAS020") || same(table, "TAF135")) return QStringLiteral("3");
    return m_objectTypes.value(same(table, "TAF071") ? QStringLiteral("TAF071_6") : table.toUpper());
}

QString TVQExcelDataInput::newNumber(const QString& table)
{
    // The table's counter; a number the table holds already (rows made
    // before the counter was used) is passed over, so the row can be written.
    const QString key = bills::identifier(table);
    // Finds the key column in the catalogue. Without one there is nothing to compare with, and the
    // first number drawn is returned unchecked.
    const auto keyField = [&]() -> QString {
        const schema::Table* t = importCatalogue().table(table);
        for (const schema::Column& c : t->columns)
            if (c.key) return c.name;
        return {};
    }();
    TBillNumber counter(&m_connection, key, 2);
    for (int tries = 0; tries < 1000; ++tries) {
        QString no = counter.DrawSequence(1).front().toString();
        // The prefix goes on before the lookup, so the number is compared in the form in which it
        // is stored: 17 is looked up as "SB17".
        if (same(table, "TAF134")) no.prepend(QStringLiteral("SB"));
        if (keyField.isEmpty()) return no;
        auto taken = bills::openRows(m_connection, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :No").arg(key, keyField),
                                     {{QStringLiteral("No"), Variant(no)}});
        if (taken->IsEmpty()) return no;
    }
    // After 1000 numbers in use the row fails, rather than the loop running on without end.
    throw EImportError(QStringLiteral("表%1取不到未用的编号。").arg(table));
}

void TVQExcelDataInput::ImportData()
{
    if (!QFileInfo::exists(m_fileName)) return;
    Written = Skipped = 0;
    Failures.clear();
    // Closes the workbook however the function is left, also when OpenSource or CheckData throws.
    struct CloseBook {
        std::unique_ptr<TWorkbook>& book;
        ~CloseBook() { book.reset(); }
    } closing{m_book};
    WaitBoxScope wait(QStringLiteral("正在检测数据,请稍侯......"));
    OpenSource();
    CheckData();
    loadCodeMaps();
    // Vouchers are taken whole only with a writer and both sheets present; otherwise the two
    // sheets go through importSheet row by row like the others.
    const bool whole = WriteVoucher && m_sheets.contains(VoucherSheet) && m_sheets.contains(LineSheet);
    for (const QString& sheet : m_sheets) {
        if (whole && sheet == LineSheet) continue; // read with the vouchers
        if (TWaitBox* box = wait.box()) box->setText(QStringLiteral("正在导入") + sheet + QStringLiteral("数据,请稍侯......"));
        if (whole && sheet == VoucherSheet) importVouchers();
        else importSheet(sheet);
    }
}

// Titles are matched without regard to case; if a title occurs twice in the sheet, the last column
// is used.
void TVQExcelDataInput::placeColumns(SheetMap& map, const SheetRows& rows)
{
    for (ColumnMap& c : map.columns)
        for (int i = 0; i < rows.titles.size(); ++i)
            if (rows.titles[i].compare(c.title, Qt::CaseInsensitive) == 0) c.column = i;
}

// Works in three passes: head rows become pending vouchers found by their outside code, line rows
// are attached to them, and then each voucher goes to WriteVoucher. Nothing is written before all
// lines are read, because one unreadable line must hold back its whole voucher.
void TVQExcelDataInput::importVouchers()
{
    SheetMap heads = sheetMap(VoucherSheet), lines = sheetMap(LineSheet);
    if (heads.columns.empty()) return;
    const SheetRows headRows = readSheet(VoucherSheet), lineRows = readSheet(LineSheet);
    placeColumns(heads, headRows);
    placeColumns(lines, lineRows);
    // A line names its voucher by the outside code: the lines are gathered by it.
    int voucherColumn = -1;
    // VoucherID is taken out of the line map after its position is noted. The voucher has no
    // number yet, and buildRow would refuse the line for naming a voucher that is not in m_codes.
    for (auto it = lines.columns.begin(); it != lines.columns.end();) {
        if (same(it->field, "VoucherID")) {
            voucherColumn = it->column;
            it = lines.columns.erase(it);
        } else {
            ++it;
        }
    }
    struct Pending {
        ImportedVoucher voucher;
        QString code, refused;
    };
    std::vector<Pending> vouchers;
    // Holds positions and not pointers, since the vector may move its elements as it grows.
    QHash<QString, size_t> byCode;
    const auto failed = [this](const QString& sheet, size_t row, const QString& cause) {
        Failures << QStringLiteral("%1 第%2行：%3").arg(sheet).arg(row + 2).arg(cause);
    };
    // While this is set, buildRow draws no number for TCC001. Reset clears it on every way out, so
    // a later importSheet numbers its rows again.
    m_wholeVouchers = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_wholeVouchers};
    for (size_t i = 0; i < headRows.rows.size(); ++i) {
        try {
            Row row;
            // False for an empty row and for a voucher that came in before, which buildRow has
            // already counted as skipped.
            if (!buildRow(heads, headRows.rows[i], row)) continue;
            if (row.keyCode.isEmpty()) throw EImportError(QStringLiteral("凭证没有编号"));
            // The first row with a code stays; a second one is refused and listed.
            if (byCode.contains(row.keyCode)) throw EImportError(QStringLiteral("凭证%1重复").arg(row.keyCode));
            Pending p;
            p.code = row.keyCode;
            p.voucher.sheetRow = int(i) + 2;
            // The voucher's ID and serial number are left out of the master values. The writer
            // reports the ID back through keepCode.
            for (auto& [field, value] : row.values)
                if (!same(field, "VoucherID") && !same(field, "VoucherSn")) p.voucher.master.emplace_back(field, value);
            byCode.insert(p.code, vouchers.size());
            vouchers.push_back(std::move(p));
        } catch (const std::exception& e) {
            failed(VoucherSheet, i, QString::fromUtf8(e.what()));
        }
    }
    for (size_t i = 0; i < lineRows.rows.size(); ++i) {
        const std::vector<SheetCell>& cells = lineRows.rows[i];
        const QString code = voucherColumn >= 0 && size_t(voucherColumn) < cells.size() ? cells[size_t(voucherColumn)].toString().trimmed() : QString();
        // Tested before buildRow, so lines of a voucher already in are counted as skipped without
        // being checked. Codes of this run's vouchers join m_codes only in the last pass and
        // cannot match here.
        if (m_codes.contains(codeKey(heads.table, code))) {
            ++Skipped; // its voucher came in before
            continue;
        }
        Row row;
        try {
            if (!buildRow(lines, cells, row)) continue;
        } catch (const std::exception& e) {
            // A line that cannot be read keeps its voucher out too.
            if (const auto it = byCode.constFind(code); it != byCode.constEnd() && vouchers[*it].refused.isEmpty())
                vouchers[*it].refused = QStringLiteral("%1 第%2行：%3").arg(LineSheet).arg(i + 2).arg(QString::fromUtf8(e.what()));
            failed(LineSheet, i, QString::fromUtf8(e.what()));
            continue;
        }
        const auto it = byCode.constFind(code);
        // No pending voucher has this code: its head row is absent or was itself refused.
        if (it == byCode.constEnd()) {
            failed(LineSheet, i, QStringLiteral("凭证%1没有导入").arg(code));
            continue;
        }
        vouchers[*it].voucher.lines.push_back(std::move(row.values));
    }
    for (Pending& p : vouchers) {
        if (!p.refused.isEmpty()) {
            // failed adds 2 to an index, so the sheet row is turned back first: row 5 goes in as 3
            // and is reported as 5.
            failed(VoucherSheet, size_t(p.voucher.sheetRow - 2), p.refused);
            continue;
        }
        QString written;
        // Lets the writer store the code pair as part of its own work. The lambda refers to locals
        // of this turn of the loop, so it may only be called while WriteVoucher runs.
        p.voucher.keepCode = [&](const QString& voucherId) {
            keepCode(heads.table, p.code, voucherId);
            written = voucherId;
        };
        try {
            WriteVoucher(p.voucher);
        } catch (const std::exception& e) {
            failed(VoucherSheet, size_t(p.voucher.sheetRow - 2), QString::fromUtf8(e.what()));
            continue;
        }
        // Remembered only once WriteVoucher has returned; if it throws, the code stays unknown in
        // m_codes.
        if (!written.isEmpty()) m_codes.insert(codeKey(heads.table, p.code), written);
        ++Written;
    }
}

// Adds the pair with a plain INSERT on the current connection, so it belongs to whatever
// transaction the caller has open. Callers come here only with codes that m_codes did not hold.
void TVQExcelDataInput::keepCode(const QString& table, const QString& code, const QString& number)
{
    bills::execute(m_connection, QStringLiteral("INSERT INTO TAS072 (ObjectTypeNo, ObjectNo, WithinNo, ExteriorNo) VALUES (:Type, :Table, :No, :Code)"),
                   {{QStringLiteral("Type"), Variant(objectType(table))}, {QStringLiteral("Table"), Variant(table)},
                    {QStringLiteral("No"), Variant(number)}, {QStringLiteral("Code"), Variant(code)}});
}

// Each row stands alone: what it throws is noted with its sheet row, and the rows before and after
// it are not affected.
void TVQExcelDataInput::importSheet(const QString& sheet)
{
    SheetMap map = sheetMap(sheet);
    if (map.columns.empty()) return;
    const SheetRows rows = readSheet(sheet);
    placeColumns(map, rows);
    for (size_t i = 0; i < rows.rows.size(); ++i) {
        try {
            Row row; // every row starts unmarked
            if (buildRow(map, rows.rows[i], row)) writeRow(map, row);
        } catch (const std::exception& e) {
            Failures << QStringLiteral("%1 第%2行：%3").arg(sheet).arg(i + 2).arg(QString::fromUtf8(e.what()));
        }
    }
}

// Sorts one sheet row and fills its values; true means writeRow has something to do. Converted
// cells are exchanged for our numbers through m_codes, unique cells are looked up in the table,
// and the flags gathered on the way are judged after the loop. It may draw a number from the
// counter, so call it once for a row.
bool TVQExcelDataInput::buildRow(const SheetMap& map, const std::vector<SheetCell>& cells, Row& row)
{
    const QString& table = map.table;
    bool any = false;
    QString partyTable; // what SquareManNo refers to, by the party kind met before it
    for (const ColumnMap& c : map.columns) {
        // An empty cell leaves its field out of the row altogether, so the INSERT does not name
        // it.
        if (c.column < 0 || size_t(c.column) >= cells.size() || cells[size_t(c.column)].isEmpty()) continue;
        const SheetCell& cell = cells[size_t(c.column)];
        const QString text = cell.toString().trimmed();
        if (text.isEmpty()) continue;
        any = true;
        const schema::ValueKind kind = *importCatalogue().columnKind(table, c.field);
        const auto typed = [&](const SheetCell& from) {
            Variant v;
            if (!cellValue(from, kind, v)) throw EImportError(QStringLiteral("“%1”不是%2的有效值").arg(from.toString(), c.title));
            return v;
        };
        QString refers = c.refers;
        if (c.convert) {
            // The party's code has no fixed table. With "YG" in an earlier converted column, the
            // code in SquareManNo is looked up under TAF074, whatever the mapping says.
            if (same(c.field, "SquareManNo") && !partyTable.isEmpty()) refers = partyTable;
            if (text == u"GS") partyTable = QStringLiteral("TAF022");
            else if (text == u"YG") partyTable = QStringLiteral("TAF074");
            else if (text == u"WLDW") partyTable = QStringLiteral("TAF071");
            const auto it = m_codes.constFind(codeKey(refers, text));
            if (it != m_codes.constEnd()) {
                // The number found still goes through typed, because it is held as text and the
                // column may be numeric.
                row.set(c.field, typed(SheetCell{SheetCell::Text, 0, *it, {}}));
                // A known code in the key column means the whole row came in before; the loop goes
                // on, but the row is dropped below.
                if (c.key) row.imported = true;
                continue;
            }
            // Only a key that refers to its own table is an outside code of this row. A key that
            // refers to another table leaves keyCode empty.
            if (c.key && table.compare(refers, Qt::CaseInsensitive) == 0) row.keyCode = text;
        }
        if (c.unique) {
            const Variant value = typed(cell);
            // Asks for the key of the row found, or for the unique column itself when the table
            // has no mapped key.
            const QString returned = map.keyField.isEmpty() ? c.field : map.keyField;
            auto found = bills::openRows(m_connection, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :V")
                                                           .arg(bills::identifier(returned), bills::identifier(table), bills::identifier(c.field)),
                                         {{QStringLiteral("V"), value}});
            if (!found->IsEmpty()) {
                // The loop continues after a match, since the key column may still come and supply
                // the outside code that has to be joined to this row.
                row.matched = true;
                row.matchedKey = found->Fields(0).AsString().trimmed();
                continue;
            }
            // A value not in the table yet is reason enough to write the row. If the column is
            // also a converted one, it falls through to the conversion below.
            row.save = true;
            if (!c.convert) {
                row.set(c.field, value);
                continue;
            }
        }
        if (c.convert) {
            if (c.key) {
                row.save = true;
                // The real number is drawn after the loop, when it is certain that the row will be
                // written; drawing it here would use up numbers for rows that turn out to be
                // matched.
                if (row.keyCode.isEmpty()) row.set(c.field, Variant(QString()));
                else row.numbered = true;
            } else if (same(table, "TCC002") && same(c.field, "VoucherID")) {
                // A line whose voucher did not come in belongs to nothing.
                throw EImportError(QStringLiteral("凭证%1没有导入").arg(text));
            }
            // An unknown code in any other converted column leaves that field unset, and the rest
            // of the row goes on without it.
            continue;
        }
        row.set(c.field, typed(cell));
    }
    if (!any) return false;
    if (row.imported) {
        ++Skipped;
        return false;
    }
    if (row.matched) {
        // The row is here already: its outside code now names it.
        ++Skipped;
        // Worth passing on only when there is both a code and a key to join; writeRow then stores
        // the pair and no new row.
        return !row.keyCode.isEmpty() && !row.matchedKey.isEmpty();
    }
    // A row with neither a new key nor a new unique value has nothing that asks for it. Lines in
    // TCC002 are let through, as writeRow tells them apart by voucher and RowMark.
    if (!row.save && !same(table, "TCC002")) return false;
    // A voucher taken whole gets its number from its writer.
    if (row.numbered && !(m_wholeVouchers && same(table, "TCC001"))) {
        // For the tables that keep it, an outside code "1001" becomes the number "1001"; elsewhere
        // newNumber supplies one.
        row.newNo = keepsOutsideCode(table) ? row.keyCode : newNumber(table);
        SheetCell ours{SheetCell::Text, 0, row.newNo, {}};
        Variant v;
        // The number must fit the kind of the key column, so a code with letters fails here for a
        // numeric key and not in the INSERT.
        if (!cellValue(ours, *importCatalogue().columnKind(table, map.keyField), v))
            throw EImportError(QStringLiteral("“%1”不是%2的有效值").arg(row.newNo, map.keyField));
        row.set(map.keyField, v);
    }
    return true;
}

// Stores what buildRow approved. A matched row only gets its code pair, a line already in TCC002
// is skipped, and any other row is inserted. m_codes is updated after the commit in each case, so
// it does not name a row whose writing failed.
void TVQExcelDataInput::writeRow(const SheetMap& map, Row& row)
{
    const QString& table = map.table;
    const auto mapCode = [&](const QString& number) { keepCode(table, row.keyCode, number); };
    if (row.matched) {
        TADOTransaction tx(m_connection);
        mapCode(row.matchedKey);
        tx.commit();
        m_codes.insert(codeKey(table, row.keyCode), row.matchedKey);
        return;
    }
    // Lines carry no outside code of their own, so a repeated import recognises them by their
    // voucher and RowMark.
    if (same(table, "TCC002")) {
        const Variant voucher = row.get(QStringLiteral("VoucherID")), mark = row.get(QStringLiteral("RowMark"));
        auto there = bills::openRows(m_connection, QStringLiteral("SELECT 1 FROM TCC002 WHERE VoucherID = :V AND RowMark = :R"),
                                     {{QStringLiteral("V"), voucher}, {QStringLiteral("R"), mark}});
        if (!there->IsEmpty()) {
            ++Skipped;
            return;
        }
    }
    // From here the code pair, the row and, for TAF134, the tree paths are committed together, so
    // a code is not stored without its row.
    TADOTransaction tx(m_connection);
    if (row.numbered && !row.keyCode.isEmpty() && !row.newNo.isEmpty()) mapCode(row.newNo);
    if (same(table, "TCC001")) {
        const Variant day = row.get(QStringLiteral("VoucherDt"));
        // The serial number depends on company, voucher type and day, and comes back as the
        // procedure's return value. A missing day is passed as an empty string.
        auto proc = bills::callProcedure(m_connection, QStringLiteral("GetVoucherSn;1"),
                                         {{QStringLiteral("@ComNo"), Variant(row.get(QStringLiteral("ComNo")).toStringOr(QString()))},
                                          {QStringLiteral("@VoucherTypeNo"), Variant(row.get(QStringLiteral("VoucherTypeNo")).toStringOr(QString()))},
                                          {QStringLiteral("@VoucherDt"), Variant(day.isEmpty() ? QString() : day.toDateTime().toString(QStringLiteral("yyyy-MM-dd")))}});
        const TParameter* sn = proc->Parameters().FindParam(QStringLiteral("@RETURN_VALUE"));
        row.set(QStringLiteral("VoucherSn"), sn ? sn->Value : Variant::null());
    }
    QStringList names, marks;
    bills::SqlArgs args;
    for (const auto& [field, value] : row.values) {
        names << bills::identifier(field);
        // The size is read before the push below, so marker and argument share a number: the first
        // field is :P0, the second :P1.
        marks << QStringLiteral(":P%1").arg(args.size());
        args.push_back({QStringLiteral("P%1").arg(args.size()), value});
    }
    bills::execute(m_connection, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(bills::identifier(table), names.join(u','), marks.join(u',')), args);
    // Must follow the INSERT, because the paths and the level are worked out for a subject that is
    // already in the table.
    if (same(table, "TAF134"))
        ExecUpdateTreePath(QStringLiteral("TAF134"), QStringLiteral("SubjectNo"), row.get(QStringLiteral("SubjectNo")), QStringLiteral("SubjectName"),
                           QStringLiteral("ParentSubjectNo"), QStringLiteral("NoPath"), QStringLiteral("NamePath"), QStringLiteral("SubjectLevel"),
                           &m_connection);
    tx.commit();
    if (row.numbered && !row.keyCode.isEmpty()) m_codes.insert(codeKey(table, row.keyCode), row.newNo);
    ++Written;
}

// Asks whether base data come along, runs the import and reports. Errors that stop the whole
// import, such as a missing sheet, are shown by the catch; failures of single rows do not throw
// and appear in the closing text, with a warning icon. An empty writeVoucher makes the voucher
// sheets go in row by row.
void ImportVoucherWorkbook(TADOConnection& connection, const QString& fileName, const std::function<void(ImportedVoucher&)>& writeVoucher)
{
    if (fileName.isEmpty()) return;
    const bool withBaseData = messageBox(nullptr, QStringLiteral("是否同步基础数据？"), captionHint(), MB_YESNO | MB_ICONQUESTION) == IDYES;
    TVQExcelDataInput input(connection);
    input.SetFileName(fileName);
    input.SetSheetNames(TVQExcelDataInput::VoucherWorkbookSheets(withBaseData));
    input.WriteVoucher = writeVoucher;
    try {
        input.ImportData();
    } catch (const std::exception& e) {
        messageBox(nullptr, QStringLiteral("凭证导入失败\r\n") + QString::fromUtf8(e.what()), captionHint(), MB_OK | MB_ICONWARNING);
        return;
    }
    messageBox(nullptr, input.ClosingText(), captionHint(), MB_OK | (input.Failures.isEmpty() ? MB_ICONINFORMATION : MB_ICONWARNING));
}

} // namespace orvia
