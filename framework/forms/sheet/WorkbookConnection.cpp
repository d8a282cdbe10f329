/*
 * Serves workbooks through an ordinary connection by putting an engine of this process in front of
 * the local one, and separately rewrites a spreadsheet file as .xlsx. OpenExcelConnection copies
 * the file, installs WorkbookEngine and opens the connection with a string that names the copy.
 * Requests carrying such a string are answered in run from the workbook, as a packed recordset;
 * others go on to the next engine. What fails while run reads a workbook comes back as an ERROR
 * pack instead of an exception.
 */
#include "framework/forms/sheet/WorkbookConnection.h"

#include "framework/common/TempFiles.h"
#include "framework/data/ado/TADOConnection.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"
#include "platform/db/RecordsetFile.h"
#include "platform/db/Recordset.h"
#include "platform/sheet/SheetError.h"
#include "platform/sheet/TWorkbook.h"
#include "platform/sheet/TXlsxWriter.h"
#include "protocol/LocalDataEngine.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <mutex>

namespace orvia {

namespace {

// This string also routes the requests: isWorkbookConnection looks for "Extended Properties=Excel"
// and dataSource takes the path between "Data Source=" and the next semicolon. A change here must
// keep both recognisable.
const QString Format = QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source= %1;  Extended Properties=Excel 8.0;"
                                      "Persist Security Info=False ");

// The file a workbook connection string names.
QString dataSource(const QString& connectionString)
{
    static const QRegularExpression source(QStringLiteral("Data Source\\s*=\\s*([^;]*)"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = source.match(connectionString);
    return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

bool isWorkbookConnection(const QString& connectionString)
{
    return connectionString.contains(QStringLiteral("Extended Properties=Excel"), Qt::CaseInsensitive);
}

// A sheet as a recordset: the first row names the columns (an empty heading
// gives "F" and the column's number), the other rows are the records.
QByteArray sheetRows(TWorkbook& book, int sheet)
{
    const std::vector<std::vector<SheetCell>> rows = book.ReadAll(sheet);
    size_t width = 0;
    for (const auto& r : rows) width = std::max(width, r.size());
    // Rows may differ in length, so a position beyond the end of its row gives null and is treated
    // like an empty cell.
    auto cell = [&](size_t row, size_t col) -> const SheetCell* {
        return row < rows.size() && col < rows[row].size() ? &rows[row][col] : nullptr;
    };
    TFieldDefs defs;
    // Both flags start true and the first filled cell of another kind clears them; the heading row
    // is not looked at. A column mixing numbers and dates loses both flags and becomes text.
    std::vector<bool> numeric(width, true), dates(width, true);
    for (size_t c = 0; c < width; ++c) {
        bool any = false;
        for (size_t r = 1; r < rows.size(); ++r)
            if (const SheetCell* v = cell(r, c); v && !v->isEmpty()) {
                any = true;
                if (v->kind != SheetCell::Number) numeric[c] = false;
                if (v->kind != SheetCell::Date) dates[c] = false;
            }
        // A column of dates only is a date column; an empty one stays a number column.
        dates[c] = dates[c] && any;
        const SheetCell* head = cell(0, c);
        QString name = head ? head->toString().trimmed() : QString();
        // A repeated heading gets a number name too: "A", "A" become "A" and "F2".
        if (name.isEmpty() || defs.IndexOf(name) >= 0) name = QStringLiteral("F%1").arg(c + 1);
        defs.Add(name, dates[c] ? ftDateTime : numeric[c] ? ftFloat : ftWideString, numeric[c] || dates[c] ? 0 : 255);
    }
    Recordset rs(std::move(defs));
    for (size_t r = 1; r < rows.size(); ++r) {
        std::vector<Variant> values;
        for (size_t c = 0; c < width; ++c) {
            const SheetCell* v = cell(r, c);
            // The kinds are tested in the same order as in the field definitions above, dates,
            // then numbers, then text, so that each value fits the type its column was given.
            if (!v || v->isEmpty()) values.push_back(Variant::null());
            else if (dates[c]) values.emplace_back(DateTime(v->number));
            else if (numeric[c]) values.emplace_back(v->number);
            else values.emplace_back(v->toString());
        }
        rs.appendRow(values);
    }
    return saveRecordset(rs);
}

QByteArray tableRows(TWorkbook& book)
{
    TFieldDefs defs;
    defs.Add(QStringLiteral("TABLE_NAME"), ftWideString, 128);
    defs.Add(QStringLiteral("TABLE_TYPE"), ftWideString, 32);
    Recordset rs(std::move(defs));
    // The "$" is added to the plain sheet name here, and sheetOf takes it off again when a
    // statement names the table.
    for (const QString& name : book.SheetNames()) rs.appendRow({Variant(name + u'$'), Variant(QStringLiteral("TABLE"))});
    return saveRecordset(rs);
}

// The sheet a statement reads: only "SELECT * FROM [name$]" (brackets and
// the "$" optional) is understood.
int sheetOf(TWorkbook& book, const QString& statement)
{
    // Group 2 holds a name in brackets, which may contain spaces, and group 3 a bare word: "select
    // * from [Sheet 1$];" leads to the sheet "Sheet 1". A column list or a WHERE clause does not
    // match and raises an error instead of being ignored.
    static const QRegularExpression whole(QStringLiteral("^\\s*SELECT\\s+\\*\\s+FROM\\s+(\\[([^\\]]+)\\]|(\\S+))\\s*;?\\s*$"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = whole.match(statement);
    if (!m.hasMatch()) throw EDatabaseError(QStringLiteral("工作簿只能整张读取工作表：%1").arg(statement.trimmed()));
    QString name = m.captured(2).isEmpty() ? m.captured(3) : m.captured(2);
    if (name.endsWith(u'$')) name.chop(1);
    for (int i = 0; i < book.SheetCount(); ++i)
        if (book.SheetNames().at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    throw EDatabaseError(QStringLiteral("工作簿中没有工作表“%1”。").arg(name));
}

// Answers the requests of workbook connections in this process and hands
// every other request to the engine it stands in front of.
class WorkbookEngine : public LocalDataEngine {
public:
    // The next engine may be null; requests of other connections are then answered with an error.
    explicit WorkbookEngine(std::shared_ptr<LocalDataEngine> next) : m_next(std::move(next)) {}

    TDataPack run(const QString& connectionName, const TDataPack& request) override
    {
        std::vector<QByteArrayView> parts;
        const QString command = request.Unpack(&parts);
        // Counted from 0, part 1 is the connection string and part 2 the schema name or the
        // statement, both in GBK. A request without part 1 gives an empty string and so is passed
        // on.
        const QString connectionString = parts.size() > 1 ? fromGbk(parts[1]) : QString();
        if (!isWorkbookConnection(connectionString)) {
            if (!m_next) return error(QStringLiteral("本地数据连接没有可用的数据引擎。"));
            return m_next->run(connectionName, request);
        }
        try {
            if (command == u"Conn.Open") {
                // Opening only proves that the file can be read. No workbook is kept between
                // requests: each one below opens the file again, so the copy must stay in place as
                // long as the connection is used.
                TWorkbook::Open(dataSource(connectionString));
                return BuildDataPack(QStringLiteral("RETURN"), {});
            }
            auto book = TWorkbook::Open(dataSource(connectionString));
            QByteArray rows;
            if (command == u"Conn.OpenSchema" && parts.size() > 2 && fromGbk(parts[2]).toUpper() == u"TABLES")
                rows = tableRows(*book);
            else if (command == u"DataSet.Open" || command == u"Query.Open")
                rows = sheetRows(*book, sheetOf(*book, parts.size() > 2 ? fromGbk(parts[2]) : QString()));
            else
                return error(QStringLiteral("工作簿是只读的数据源，不能执行“%1”。").arg(command));
            return BuildDataPack(QStringLiteral("RETURN"), {rows});
        } catch (const std::exception& e) {
            return error(QString::fromUtf8(e.what()));
        }
    }

    const std::shared_ptr<LocalDataEngine>& Next() const { return m_next; }

private:
    static TDataPack error(const QString& text)
    {
        // Characters GBK lacks are replaced, so a message with an unusual file name can still be
        // reported.
        const QByteArray bytes = toGbk(text, GbkUnencodable::Replace);
        return BuildDataPack(QStringLiteral("ERROR"), {bytes});
    }

    std::shared_ptr<LocalDataEngine> m_next;
};

WorkbookOpener& opener()
{
    static WorkbookOpener current;
    return current;
}

// The hourglass while a workbook is rewritten.
struct WaitCursor {
    // Qt stacks override cursors, so each one set needs its own restore; the destructor does it
    // when an exception leaves the function too.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

// Puts the workbook engine in front of the local engine in use, once.
void installWorkbookEngine()
{
    static std::mutex lock;
    std::lock_guard guard(lock);
    std::shared_ptr<LocalDataEngine> current = localDataEngine();
    // Runs at each workbook opening, and the cast keeps the engine from being put in front of
    // itself. The lock joins the test and the change into one step when two threads open workbooks
    // at once.
    if (dynamic_cast<WorkbookEngine*>(current.get())) return;
    setLocalDataEngine(std::make_shared<WorkbookEngine>(std::move(current)));
}

} // namespace

bool OpenExcelConnection(TADOConnection& connection, const QString& fileName, QString& copyName)
{
    try {
        // The name reaches the caller before the copying starts, so the caller can remove the copy
        // even when a later step throws.
        copyName = GetTempExcelFileName();
        // QFile::copy refuses to overwrite, so a file already under that name has to go first.
        QFile::remove(copyName);
        if (!QFile::copy(fileName, copyName)) {
            QFile source(fileName);
            throw ESheetError(source.exists() ? QStringLiteral("无法复制文件。") : QStringLiteral("文件不存在。"));
        }
        // A file that is no readable workbook fails here, while the connection still has its old
        // state; after this it is closed and pointed at the copy.
        TWorkbook::Open(copyName);
        installWorkbookEngine();
        connection.Close();
        connection.SetConnectionString(Format.arg(copyName));
        connection.Open();
    } catch (const std::exception& e) {
        throw EDatabaseError(QStringLiteral("打开文件 %1 出错！").arg(fileName) + QStringLiteral("\r\n") + QString::fromUtf8(e.what()));
    }
    return true;
}

void SetWorkbookOpener(WorkbookOpener opener) { orvia::opener() = std::move(opener); }

void ConvertToExcelWorkbook(const QString& fileName, bool deleteFirstColumn)
{
    WaitCursor wait;
    const std::vector<std::vector<SheetCell>> rows = TWorkbook::Open(fileName)->ReadAll(0);
    // Columns move left by this amount: with 1, the second cell of a row lands in column 0 and a
    // row of one cell writes nothing.
    const size_t skip = deleteFirstColumn ? 1 : 0;
    const QString made = GetTempExcelFileName();
    {
        // The new workbook is built beside the old file, so a failure during writing leaves the
        // old one as it was. The block ends the writer's life before the file is renamed.
        TXlsxWriter book(made);
        book.AddSheet();
        TCellFormat text;
        text.fontSize = 10;
        std::vector<double> widths;
        for (size_t r = 0; r < rows.size(); ++r)
            for (size_t c = skip; c < rows[r].size(); ++c) {
                const SheetCell& cell = rows[r][c];
                const int col = int(c - skip);
                if (widths.size() <= size_t(col)) widths.resize(size_t(col) + 1, 0);
                widths[size_t(col)] = std::max(widths[size_t(col)], TXlsxWriter::TextWidth(cell.toString()));
                if (cell.kind == SheetCell::Number || cell.kind == SheetCell::Date) {
                    TCellFormat number = text;
                    // Dates share one format, while a number takes its format from the cell's
                    // text.
                    number.numberFormat = cell.kind == SheetCell::Date ? QStringLiteral("yyyy-mm-dd") : cell.text;
                    book.WriteNumber(int(r), col, cell.number, number);
                } else if (!cell.isEmpty()) {
                    book.WriteText(int(r), col, cell.toString(), text);
                }
            }
        // 8.43 is the least width: a widest text of 20 gives 21, one of 3 gives 8.43.
        for (size_t c = 0; c < widths.size(); ++c) book.SetColumnWidth(int(c), std::max(8.43, widths[c] + 1));
        book.Close();
    }
    // The file gives way to the workbook under its own name.
    if (!QFile::remove(fileName) || !QFile::rename(made, fileName)) {
        QFile::remove(made);
        throw ESheetError(QStringLiteral("无法写入文件 %1").arg(fileName));
    }
    // Calling an empty std::function would throw, hence the test before the desktop's program is
    // used.
    if (opener())
        opener()(fileName);
    else
        QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
}

} // namespace orvia
