#include "database/procedures/reports/ReportTermsSql.h"

#include "database/procedures/ProcedureSupport.h"

#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

#include <QDate>
#include <algorithm>
#include <QRegularExpression>

namespace orvia::procedures {

namespace {

QString columnOf(const QStringList& columns, const QString& name)
{
    for (const QString& c : columns)
        if (c.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return c;
    throw EDatabaseError(QStringLiteral("查询条件中的列%1不在报表的数据中").arg(name));
}

Variant dayOf(const QString& text, int addDays = 0)
{
    const QDate day = QDate::fromString(text.trimmed(), Qt::ISODate);
    if (!day.isValid()) throw EDatabaseError(QStringLiteral("查询条件中的日期不对：%1").arg(text));
    return Variant(DateTime::fromQDate(day.addDays(addDays)));
}

} // namespace

BoundWhere BindReportTerms(const ReportTerms& terms, const QStringList& columns, const QString& source)
{
    BoundWhere out;
    QStringList parts;
    const auto listed = [&out](const QString& column, const QStringList& values) {
        for (const QString& v : values) out.args.emplace_back(v);
        return QStringLiteral("%1 IN (%2)").arg(column, parameterMarks(values.size()));
    };
    for (const ReportTerm& term : terms.Terms()) {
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
            out.args.push_back(dayOf(term.values.front(), 1));
            break;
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
            if (kinds.isEmpty()) break;
            for (const QString& k : kinds) out.args.emplace_back(k);
            parts << QStringLiteral("(%1 OR %2 NOT IN (%3))").arg(any.join(QStringLiteral(" OR ")), kind, parameterMarks(kinds.size()));
            break;
        }
        case ReportTerm::Contains:
        case ReportTerm::StartsWith: {
            QString pattern = term.values.front();
            pattern.replace(u'!', QStringLiteral("!!")).replace(u'%', QStringLiteral("!%")).replace(u'_', QStringLiteral("!_"));
            parts << QStringLiteral("%1 LIKE ? ESCAPE '!'").arg(columnOf(columns, term.field));
            out.args.emplace_back((term.kind == ReportTerm::Contains ? QStringLiteral("%") : QString()) + pattern + u'%');
            break;
        }
        case ReportTerm::Below: {
            bool number = false;
            const double bound = term.values.front().toDouble(&number);
            if (!number) throw EDatabaseError(QStringLiteral("查询条件中的数值不对：%1").arg(term.values.front()));
            parts << QStringLiteral("%1 < ?").arg(columnOf(columns, term.field));
            out.args.emplace_back(bound);
            break;
        }
        case ReportTerm::BillHas: {
            const QString bill = columnOf(columns, QStringLiteral("BlNo"));
            parts << (empty ? QStringLiteral("1=2")
                            : QStringLiteral("%1 IN (SELECT %1 FROM %2 WHERE %3)")
                                  .arg(bill, source, listed(columnOf(columns, term.field), term.values)));
            break;
        }
        }
    }
    out.text = parts.isEmpty() ? QStringLiteral("1=1") : parts.join(QStringLiteral(" AND "));
    return out;
}

bool IsReportTempTable(const QString& name)
{
    static const QRegularExpression shape(QStringLiteral("^#Z_[0-9A-Fa-f]{32}$"));
    return shape.match(name).hasMatch();
}

std::unique_ptr<db::Cursor> TempTableReportRows(ProcSql& sql, const QString& tempTable, const QString& whereText,
                                                const QString& dateColumn, const QStringList& orderBy)
{
    if (!IsReportTempTable(tempTable)) throw EDatabaseError(QStringLiteral("报表的临时表名不对：%1").arg(tempTable));
    return ReportRowsOf(sql, tempTable, ReportTerms::Parse(whereText), dateColumn, orderBy);
}

std::unique_ptr<db::Cursor> ReportRowsOf(ProcSql& sql, const QString& source, const ReportTerms& terms, const QString& dateColumn,
                                         const QStringList& orderBy)
{
    QStringList columns;
    std::vector<db::ColumnInfo> out{column("ID", ftInteger), column("TotalSum", ftString, 20), column("RcdFlg", ftInteger),
                                    column("YearMonth", ftString, 6), column("YearMonthNo", ftInteger)};
    const size_t fixed = out.size();
    // The table's own columns of those names (a line's ID) give way to the result's.
    std::vector<int> kept;
    {
        auto shape = sql.open(QStringLiteral("SELECT * FROM %1 WHERE 1=2").arg(source));
        for (int i = 0; i < shape->columnCount(); ++i) {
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
    auto rows = sql.open(QStringLiteral("SELECT * FROM %1 WHERE %2%3")
                             .arg(source, where.text, order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order.join(u',')),
                         where.args);
    auto result = std::make_unique<RowsCursor>(std::move(out));
    const int date = dateColumn.isEmpty() ? -1 : int(columns.indexOf(columnOf(columns, dateColumn)));
    int id = 0;
    while (rows->next()) {
        std::vector<Variant> row{++id, QString(), 100, Variant::null(), Variant::null()};
        if (date >= 0 && !rows->isNull(date)) {
            const QString ym = rows->getDateTime(date).toString(QStringLiteral("yyyyMM"));
            row[3] = Variant(ym);
            row[4] = Variant(ym.toInt());
        }
        for (int i : kept) row.push_back(rows->value(i));
        result->addRow(std::move(row));
    }
    return result;
}

} // namespace orvia::procedures
