/*
 * Runs a workbook import and holds the steps its subclasses build their rows from. Import fixes
 * the operator, the day and the department, opens the operation's scope, calls BeginImport, then
 * tests and writes row by row and commits once at the end. WriteRow of a subclass reaches the
 * database through Draw, InsertPerson and InsertRow, which use the state Import has set.
 * InfoReasons and InfoValue are a pair: the first must have passed a cell before the second
 * converts it.
 */
#include "modules/customers/imports/TSheetImport.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/TBillNumber.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/rights/TOperationScope.h"
#include "modules/customers/common/CustomerRoutines.h"
#include "platform/core/Exceptions.h"

#include <algorithm>

namespace orvia::modules::customers {

// Counting stops at the first gap: with “人员名称”, “人员名称1” and “人员名称3” the result is "" and "1".
// Without the plain heading the list is empty, whatever numbered ones exist.
QStringList TSheetImport::Suffixes(const QString& keyHeading) const
{
    QStringList out;
    if (!m_sheet.Has(keyHeading)) return out;
    out << QString();
    for (int n = 1; m_sheet.Has(keyHeading + QString::number(n)); ++n) out << QString::number(n);
    return out;
}

QStringList TSheetImport::InfoReasons(int row, const QString& table) const
{
    QStringList reasons;
    for (const TImportColumn& c : m_columns) {
        // An empty cell has no reason against it, and a kind not named below accepts whatever text
        // it finds.
        if (c.table != table || !m_sheet.Filled(row, c.heading)) continue;
        const SheetCell& cell = m_sheet.Cell(row, c.heading);
        const QString text = m_sheet.Text(row, c.heading);
        const char* fault = nullptr;
        if (c.kind == u"D" && !TImportSheet::DateOf(cell, false)) fault = "”字段内容不是日期格式 ，";
        else if (c.kind == u"DT" && !TImportSheet::DateOf(cell, true)) fault = "”字段内容不是时间格式 ，";
        else if (c.kind == u"B" && text != u"1" && text != u"0") fault = "”填写有误，只能填写1或0 ，";
        else if (c.kind == u"N" && !TImportSheet::WholeOf(cell)) fault = "”字段内容不是整数格式 ，";
        else if (c.kind == u"NF" && !TImportSheet::NumberOf(cell)) fault = "”字段内容不是小数格式 ，";
        // The fault texts begin with the closing quote, so a heading 身高 of kind N reads
        // “身高”字段内容不是整数格式 ，.
        if (fault) reasons << u'“' + c.heading + QString::fromUtf8(fault);
    }
    return reasons;
}

QString TSheetImport::CloseReasons(const QStringList& reasons, const QString& separator)
{
    // Nothing in, nothing out: the callers take an empty text as a row that can be imported, so no
    // lone “。” may appear.
    if (reasons.isEmpty()) return {};
    QString text = reasons.join(separator);
    if (text.endsWith(u'，')) text.chop(1);
    return text + u'。';
}

// The parsed values are used without a test, so the cell must be filled and passed by InfoReasons.
// The withTime flags for D and DT have to be the same in both methods.
QString TSheetImport::InfoValue(int row, const TImportColumn& column) const
{
    const SheetCell& cell = m_sheet.Cell(row, column.heading);
    if (column.kind == u"D") return TImportSheet::DateOf(cell, false)->date().toString(QStringLiteral("yyyy-MM-dd"));
    if (column.kind == u"DT") return TImportSheet::DateOf(cell, true)->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (column.kind == u"N") return QString::number(*TImportSheet::WholeOf(cell));
    // Up to 15 significant digits are kept; the default of 6 would turn 1234567.5 into
    // 1.23457e+06.
    if (column.kind == u"NF") return QString::number(*TImportSheet::NumberOf(cell), 'g', 15);
    return m_sheet.Text(row, column.heading);
}

void TSheetImport::AddInfoColumns(const QString& sql, const QString& table)
{
    auto fields = bills::openRows(m_connection, sql);
    // Fields are taken by position, so the SQL must select number, name and kind in this order.
    for (fields->First(); !fields->Eof(); fields->Next())
        m_columns.push_back({fields->Fields(1).AsString().trimmed(), table, fields->Fields(0).AsString().trimmed(), {},
                             fields->Fields(2).AsString().trimmed()});
}

Variant TSheetImport::Draw(const QString& key, uint8_t kind, int perRow)
{
    Drawn& d = m_drawn[key];
    if (d.values.empty()) {
        // Each block twice the last, so that few numbers are left unused when only some rows need one.
        constexpr int MaxBlock = 1000;
        // The row being written counts as left, hence m_row has to be current when a number is
        // drawn.
        const int rowsLeft = std::max(1, m_sheet.RowCount() - m_row);
        d.block = std::min(MaxBlock, std::max(1, d.block * 2));
        // Five rows taking one number each draw 1, then 2, then 2: at the fourth row the block is
        // 4 but just two rows are left. The product is formed in 64 bits so a large sheet cannot
        // overflow it. The limit is no quota; a row needing more draws again.
        const int count = int(std::min<qint64>(d.block, qint64(rowsLeft) * std::max(1, perRow)));
        for (Variant& v : TBillNumber(&m_connection, key, kind).DrawSequence(count)) d.values.push_back(std::move(v));
    }
    std::deque<Variant>& drawn = d.values;
    const Variant v = std::move(drawn.front());
    drawn.pop_front();
    return Variant(v.toString().trimmed());
}

Variant TSheetImport::InsertPerson(std::vector<std::pair<QString, Variant>> values, const Variant& unit)
{
    const Variant number = Draw(QStringLiteral("TAD007"), 2);
    // The caller's values must not hold these fields, or the INSERT would name a column twice. A
    // null unit gives a person without one.
    for (auto& extra : std::vector<std::pair<QString, Variant>>{{QStringLiteral("CustManNo"), number},
                                                                 {QStringLiteral("CustNo"), unit},
                                                                 {QStringLiteral("RegManNo"), nullIfEmpty(m_handlerNo)},
                                                                 {QStringLiteral("ManageManNo"), nullIfEmpty(m_handlerNo)},
                                                                 {QStringLiteral("RegDt"), Variant(m_today)},
                                                                 {QStringLiteral("IfReceiveGoodsMan"), Variant(false)},
                                                                 {QStringLiteral("IfReceiveInvMan"), Variant(false)},
                                                                 {QStringLiteral("StopUseState"), Variant(true)},
                                                                 {QStringLiteral("DeptNo"), m_dept}})
        values.push_back(std::move(extra));
    InsertRow(QStringLiteral("TAD007"), values);
    return number;
}

// Table and column names go into the SQL text as they are, while values are bound to parameters
// named after their columns. The list must therefore have at least one entry and no column twice.
void TSheetImport::InsertRow(const QString& table, const std::vector<std::pair<QString, Variant>>& values)
{
    QStringList columns, marks;
    bills::SqlArgs args;
    for (const auto& entry : values) {
        columns << entry.first;
        marks << u':' + entry.first;
        args.push_back(entry);
    }
    bills::execute(m_connection, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u','), marks.join(u',')), args);
}

int TSheetImport::Import(const QString& handlerNo, const AskSkip& ask)
{
    m_handlerNo = handlerNo.trimmed();
    // Read once, so rows written after midnight still carry the day the import began.
    m_today = DateTime::fromQDate(GetServerDateTime(&m_connection).date());
    m_dept = GetEmpDeptNo(m_handlerNo);
    if (!m_dept.isNull()) m_dept = Variant(m_dept.toString().trimmed());
    int written = 0;
    // Declared outside the try so that the handler can name the row; -1 stands for a failure tied
    // to none.
    int row = -1;
    // Numbers left over from an earlier run are dropped, and the block size starts small again.
    m_drawn.clear();
    try {
        TOperationScope scope(m_connection, Operation());
        BeginImport();
        for (row = 0; row < m_sheet.RowCount(); ++row) {
            m_row = row;
            // Each row is tested just before its own writing, not in a pass ahead, so the test can
            // take account of what earlier rows wrote, such as a unit name already used.
            if (const QString reasons = RowReasons(row); !reasons.isEmpty()) {
                // Without a callback the first row with reasons abandons the import. Returning
                // here skips the commit, so rows already written are given up too.
                if (!ask || !ask(row + 1, reasons)) return -1;
                continue;
            }
            WriteRow(row);
            ++written;
        }
        row = -1;
        // The rows go to the server together: a refusal there names no row.
        scope.commit();
    } catch (const std::exception& e) {
        // Other standard exceptions are also passed on as Exception, the type the import window
        // catches.
        const auto* own = dynamic_cast<const Exception*>(&e);
        const QString reason = own ? own->message() : QString::fromUtf8(e.what());
        throw Exception(QStringLiteral("Excel表导入失败！\n") + (row >= 0 ? QStringLiteral("第 %1 条记录：").arg(row + 1) : QString()) + reason);
    }
    return written;
}

} // namespace orvia::modules::customers
