/*
 * Turns parsed report terms into a WHERE clause with bound values and streams the matching rows of
 * a source table behind five leading columns. TempTableReportRows checks the table name and parses
 * the text, then hands over to ReportRowsOf. That probes the table for its columns, lets
 * BindReportTerms build the condition, opens the query and wraps it in a ReportRowsCursor. Column
 * names reach the SQL only after columnOf has found them in the source, whereas the source name is
 * inserted as given, so callers of ReportRowsOf must pass a valid one.
 */
#include "database/procedures/reports/ReportTermsSql.h"

#include "database/procedures/ProcedureSupport.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/drivers/DriverSupport.h"

#include <QDate>
#include <algorithm>
#include <QRegularExpression>

namespace orvia::procedures {

namespace {

// Returns the source's own spelling, not the caller's: " blno " gives "BlNo" if that is the
// column. What ends up in the SQL text is thus a real column name, and an unknown one throws
// instead of reaching the database.
QString columnOf(const QStringList& columns, const QString& name)
{
    for (const QString& c : columns)
        if (c.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return c;
    throw EDatabaseError(QStringLiteral("查询条件中的列%1不在报表的数据中").arg(name));
}

// Accepts ISO dates such as 2024-03-31 and throws on anything else. addDays lets an upper limit be
// moved to the start of the following day.
Variant dayOf(const QString& text, int addDays = 0)
{
    const QDate day = QDate::fromString(text.trimmed(), Qt::ISODate);
    if (!day.isValid()) throw EDatabaseError(QStringLiteral("查询条件中的日期不对：%1").arg(text));
    return Variant(DateTime::fromQDate(day.addDays(addDays)));
}

// The rows of a report as they are read: the columns every result starts with
// made row by row in front of the source's own, which pass straight through
// (a report of many rows is never held twice).
class ReportRowsCursor final : public db::Cursor {
public:
    // The columns describe the whole result, leading ones first. kept holds, for each later result
    // column, its position in the source row, and date is a source position too, or -1 when the
    // report has no date column.
    ReportRowsCursor(std::unique_ptr<db::Cursor> rows, std::vector<db::ColumnInfo> columns, std::vector<int> kept, int date)
        : m_rows(std::move(rows)), m_columns(std::move(columns)), m_kept(std::move(kept)), m_date(date)
    {
    }

    int columnCount() const override { return int(m_columns.size()); }
    const db::ColumnInfo& column(int index) const override { return m_columns.at(size_t(index)); }
    bool next() override
    {
        if (!m_rows->next()) return false;
        // Counts from 1 in the order the rows are read, so the ID is a row number of this result
        // and not a stored key.
        m_lead.at(0) = Variant(++m_id);
        // Cleared for each row; otherwise a row without a date would show the month of the row
        // before it.
        m_lead.at(3) = m_lead.at(4) = Variant::null();
        if (m_date >= 0 && !m_rows->isNull(m_date)) {
            // 2024-03-15 gives the text "202403" in one column and the number 202403 in the next.
            const QString ym = m_rows->getDateTime(m_date).toString(QStringLiteral("yyyyMM"));
            m_lead.at(3) = Variant(ym);
            m_lead.at(4) = Variant(ym.toInt());
        }
        return true;
    }

    bool isNull(int index) const override { return index < Lead ? m_lead.at(size_t(index)).isEmpty() : m_rows->isNull(source(index)); }
    int64_t getInt64(int index) const override { return index < Lead ? m_lead.at(size_t(index)).toInt64() : m_rows->getInt64(source(index)); }
    double getDouble(int index) const override { return index < Lead ? m_lead.at(size_t(index)).toDouble() : m_rows->getDouble(source(index)); }
    QString getString(int index) const override { return index < Lead ? m_lead.at(size_t(index)).toString() : m_rows->getString(source(index)); }
    std::optional<QByteArrayView> getUtf8(int index) const override
    {
        // The leading columns are built here as Variants, so there is no UTF-8 buffer to give a
        // view of.
        return index < Lead ? std::nullopt : m_rows->getUtf8(source(index));
    }
    QByteArray getBytes(int index) const override { return index < Lead ? m_lead.at(size_t(index)).toBytes() : m_rows->getBytes(source(index)); }
    Currency getCurrency(int index) const override
    {
        return index < Lead ? m_lead.at(size_t(index)).toCurrency() : m_rows->getCurrency(source(index));
    }
    DateTime getDateTime(int index) const override
    {
        return index < Lead ? m_lead.at(size_t(index)).toDateTime() : m_rows->getDateTime(source(index));
    }
    Variant value(int index) const override
    {
        if (index >= Lead) return m_rows->value(source(index));
        return m_lead.at(size_t(index)).isEmpty() ? Variant::null() : m_lead.at(size_t(index));
    }
    void readRow(std::span<const db::ValueRead> reads, std::span<db::RowValue> out) const override
    {
        // The caller may ask for fewer columns than there are, even fewer than the leading ones;
        // in that case the source is not read at all.
        const size_t lead = std::min(reads.size(), size_t(Lead));
        db::readRowThrough(*this, reads.first(lead), out.first(lead));
        if (reads.size() <= lead) return;
        // The source's row in one read; the columns it has of the leading
        // names are read as text and left out.
        if (m_reads.size() != size_t(m_rows->columnCount())) {
            // Sized for the full source row on the first read and reused afterwards, so reading
            // many rows does not allocate these buffers again.
            m_reads.assign(size_t(m_rows->columnCount()), db::ValueRead::Text);
            m_values.assign(m_reads.size(), db::RowValue());
        }
        // Translates result positions into source positions. With source columns ID, BlNo, Amt and
        // the source's ID left out, kept is {1, 2}: result column 5 is read from source column 1
        // and column 6 from 2.
        for (size_t k = lead; k < reads.size(); ++k) m_reads[size_t(m_kept.at(k - Lead))] = reads[k];
        m_rows->readRow(m_reads, m_values);
        // Swapping avoids copying each value; the caller's old contents stay in m_values until the
        // next read fills them. The positions were already range-checked by at() in the loop
        // above.
        for (size_t k = lead; k < reads.size(); ++k) std::swap(out[k], m_values[size_t(m_kept[k - Lead])]);
    }

private:
    // Must equal the number of entries in m_lead and the number of fixed columns ReportRowsOf puts
    // in front. If one changes, all three have to.
    static constexpr int Lead = 5;
    // Valid only for an index of at least Lead, which the getters test before calling it.
    int source(int index) const { return m_kept.at(size_t(index - Lead)); }

    std::unique_ptr<db::Cursor> m_rows;
    std::vector<db::ColumnInfo> m_columns;
    std::vector<int> m_kept;
    int m_date;
    int m_id = 0;
    // In the order of the fixed columns in ReportRowsOf. next() changes entries 0, 3 and 4; the
    // other two keep these values in every row.
    std::vector<Variant> m_lead{Variant(0), Variant(QString()), Variant(100), Variant::null(), Variant::null()};
    // Scratch space for readRow, mutable because that method is const.
    mutable std::vector<db::ValueRead> m_reads;
    mutable std::vector<db::RowValue> m_values;
};

} // namespace

// Builds the condition and its arguments side by side. The marks are positional, so each case must
// append its values in the order its question marks appear in the text.
BoundWhere BindReportTerms(const ReportTerms& terms, const QStringList& columns, const QString& source)
{
    BoundWhere out;
    QStringList parts;
    const auto listed = [&out](const QString& column, const QStringList& values) {
        for (const QString& v : values) out.args.emplace_back(v);
        return QStringLiteral("%1 IN (%2)").arg(column, parameterMarks(values.size()));
    };
    for (const ReportTerm& term : terms.Terms()) {
        // In, Parties and BillHas turn an empty list into 1=2, so choosing nothing finds nothing.
        // Kinds that read values.front() need at least one value.
        const bool empty = term.values.isEmpty();
        switch (term.kind) {
        case ReportTerm::Nothing:
            parts << QStringLiteral("1=2");
            break;
        case ReportTerm::Equals:
            parts << QStringLiteral("%1 = ?").arg(columnOf(columns, term.field));
            out.args.emplace_back(term.values.front());
            break;
        case ReportTerm::In:
            parts << (empty ? QStringLiteral("1=2") : listed(columnOf(columns, term.field), term.values));
            break;
        case ReportTerm::FromDay:
            parts << QStringLiteral("%1 >= ?").arg(columnOf(columns, term.field));
            out.args.push_back(dayOf(term.values.front()));
            break;
        case ReportTerm::ToDay:
            parts << QStringLiteral("%1 < ?").arg(columnOf(columns, term.field));
            // Compares with the start of the next day: a limit of 2024-03-31 becomes < 2024-04-01,
            // so rows with a time of day on the 31st are still included.
            out.args.push_back(dayOf(term.values.front(), 1));
            break;
        // The field names two columns, type and number. "1_C001" asks for type 1 and number C001,
        // split at the first underscore, so later ones stay in the number. A value without an
        // underscore, or with one at the very start, is compared whole with the number column.
        case ReportTerm::Parties: {
            const QStringList pair = term.field.split(u',');
            if (pair.size() != 2) throw EDatabaseError(QStringLiteral("结算人条件的列不对：%1").arg(term.field));
            const QString type = columnOf(columns, pair[0]), number = columnOf(columns, pair[1]);
            QStringList any;
            for (const QString& v : term.values) {
                const qsizetype cut = v.indexOf(u'_');
                if (cut > 0) {
                    any << QStringLiteral("(%1 = ? AND %2 = ?)").arg(type, number);
                    out.args.emplace_back(v.left(cut));
                    out.args.emplace_back(v.mid(cut + 1));
                } else {
                    any << QStringLiteral("%1 = ?").arg(number);
                    out.args.emplace_back(v);
                }
            }
            parts << (empty ? QStringLiteral("1=2") : QLatin1Char('(') + any.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
            break;
        }
        case ReportTerm::Filled: {
            const QString column = columnOf(columns, term.field);
            parts << QStringLiteral("(%1 IS NOT NULL AND %1 <> '')").arg(column);
            break;
        }
        // Limits the state only for the kinds that are named. A:1, A:2 and B:1 let kind A pass in
        // states 1 and 2, kind B in state 1, and other kinds in any state.
        case ReportTerm::KindStates: {
            const QStringList pair = term.field.split(u',');
            if (pair.size() != 2) throw EDatabaseError(QStringLiteral("单据状态条件的列不对：%1").arg(term.field));
            const QString kind = columnOf(columns, pair[0]), state = columnOf(columns, pair[1]);
            QStringList kinds, any;
            for (const QString& v : term.values) {
                const qsizetype cut = v.indexOf(u':');
                if (cut <= 0) throw EDatabaseError(QStringLiteral("单据状态条件的值不对：%1").arg(v));
                any << QStringLiteral("(%1 = ? AND %2 = ?)").arg(kind, state);
                out.args.emplace_back(v.left(cut));
                out.args.emplace_back(v.mid(cut + 1));
                if (!kinds.contains(v.left(cut))) kinds << v.left(cut);
            }
            // Unlike an empty In list, no pairs means no restriction, so the term is dropped.
            if (kinds.isEmpty()) break;
            // The kinds are bound after all the pairs because NOT IN stands last in the text. For
            // A:1, A:2, B:1 the arguments are A, 1, A, 2, B, 1, A, B.
            for (const QString& k : kinds) out.args.emplace_back(k);
            parts << QStringLiteral("(%1 OR %2 NOT IN (%3))").arg(any.join(QStringLiteral(" OR ")), kind, parameterMarks(kinds.size()));
            break;
        }
        case ReportTerm::Contains:
        case ReportTerm::StartsWith: {
            QString pattern = term.values.front();
            // The escape character itself is doubled first; done later, it would also double the
            // marks just put before % and _. Searching for "50%_a" with Contains gives
            // "%50!%!_a%", which finds those characters literally.
            pattern.replace(u'!', QStringLiteral("!!")).replace(u'%', QStringLiteral("!%")).replace(u'_', QStringLiteral("!_"));
            parts << QStringLiteral("%1 LIKE ? ESCAPE '!'").arg(columnOf(columns, term.field));
            out.args.emplace_back((term.kind == ReportTerm::Contains ? QStringLiteral("%") : QString()) + pattern + u'%');
            break;
        }
        case ReportTerm::Below:
        case ReportTerm::AtLeast: {
            bool number = false;
            // Bound as a number rather than as text, so that 9 counts as less than 10. Below
            // leaves the bound out and AtLeast includes it.
            const double bound = term.values.front().toDouble(&number);
            if (!number) throw EDatabaseError(QStringLiteral("查询条件中的数值不对：%1").arg(term.values.front()));
            parts << QString::fromLatin1(term.kind == ReportTerm::Below ? "%1 < ?" : "%1 >= ?").arg(columnOf(columns, term.field));
            out.args.emplace_back(bound);
            break;
        }
        // Selects whole bills: if one line of a bill matches, all lines with that BlNo are
        // returned. The subquery reads the same source, so its column must exist there too.
        case ReportTerm::BillHas: {
            const QString bill = columnOf(columns, QStringLiteral("BlNo"));
            parts << (empty ? QStringLiteral("1=2")
                            : QStringLiteral("%1 IN (SELECT %1 FROM %2 WHERE %3)")
                                  .arg(bill, source, listed(columnOf(columns, term.field), term.values)));
            break;
        }
        }
    }
    // Without terms the text is 1=1, so callers can always put it after WHERE.
    out.text = parts.isEmpty() ? QStringLiteral("1=1") : parts.join(QStringLiteral(" AND "));
    return out;
}

// A table name cannot be bound as a parameter and goes into the SQL text, so its form is checked:
// #Z_ followed by 32 hexadecimal digits.
bool IsReportTempTable(const QString& name)
{
    static const QRegularExpression shape(QStringLiteral("^#Z_[0-9A-Fa-f]{32}$"));
    return shape.match(name).hasMatch();
}

std::unique_ptr<db::Cursor> TempTableReportRows(ProcSql& sql, const QString& tempTable, const QString& whereText,
                                                const QString& dateColumn, const QStringList& orderBy)
{
    // Checked before anything is parsed or opened, since ReportRowsOf uses the name without
    // testing it.
    if (!IsReportTempTable(tempTable)) throw EDatabaseError(QStringLiteral("报表的临时表名不对：%1").arg(tempTable));
    return ReportRowsOf(sql, tempTable, ReportTerms::Parse(whereText), dateColumn, orderBy);
}

std::unique_ptr<db::Cursor> ReportRowsOf(ProcSql& sql, const QString& source, const ReportTerms& terms, const QString& dateColumn,
                                         const QStringList& orderBy)
{
    QStringList columns;
    // These five must match the order of m_lead in ReportRowsCursor and their number must match
    // its Lead.
    std::vector<db::ColumnInfo> out{column("ID", ftInteger), column("TotalSum", ftString, 20), column("RcdFlg", ftInteger),
                                    column("YearMonth", ftString, 6), column("YearMonthNo", ftInteger)};
    // Remembered now because out grows in the loop below, and the source's columns are compared
    // only with these five.
    const size_t fixed = out.size();
    // The table's own columns of those names (a line's ID) give way to the result's.
    std::vector<int> kept;
    {
        // Selects no rows; only the column list is wanted. The block ends the probe's cursor
        // before the real query is opened on the same connection.
        auto shape = sql.open(QStringLiteral("SELECT * FROM %1 WHERE 1=2").arg(source));
        for (int i = 0; i < shape->columnCount(); ++i) {
            // Records hidden columns too, so a term, the sort order or the date can still use the
            // source's own ID although the result shows the row number under that name.
            columns << shape->column(i).name;
            const bool taken = std::any_of(out.begin(), out.begin() + fixed, [&shape, i](const db::ColumnInfo& c) {
                return c.name.compare(shape->column(i).name, Qt::CaseInsensitive) == 0;
            });
            if (taken) continue;
            kept.push_back(i);
            out.push_back(shape->column(i));
        }
    }
    const BoundWhere where = BindReportTerms(terms, columns, source);
    QStringList order;
    for (const QString& c : orderBy) order << columnOf(columns, c);
    // Selects the same columns as the probe, in the same order, because kept and date hold
    // positions found there.
    auto rows = sql.open(QStringLiteral("SELECT * FROM %1 WHERE %2%3")
                             .arg(source, where.text, order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order.join(u',')),
                         where.args);
    // A position in the source row, not in the result, since next() asks the source cursor
    // directly.
    const int date = dateColumn.isEmpty() ? -1 : int(columns.indexOf(columnOf(columns, dateColumn)));
    return std::make_unique<ReportRowsCursor>(std::move(rows), std::move(out), std::move(kept), date);
}

} // namespace orvia::procedures
