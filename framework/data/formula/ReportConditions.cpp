/*
 * Turns a date range and a grouping text into the list of conditions a report is calculated for.
 * BuildConditions takes the grouping's items in order, has BuildPeriodList or BuildDimensionList
 * make the entries of an item, and lets MergeDimension cross them with the conditions so far.
 * Names and order both matter afterwards: a condition points to that of the period before by its
 * joined names, and the calculation uses the figures found there if they come earlier in the run.
 */
#include "framework/data/formula/ReportConditions.h"

#include "database/schema/Schema.h"
#include "framework/data/bills/BillSql.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::formula {

namespace {

QString day(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// A column of a code table the account set has; the names come from TAF320,
// so they are checked before they reach a statement.
QString checkedColumn(const schema::Table& table, const QString& name)
{
    const schema::Column* c = table.column(name.trimmed());
    if (!c) throw EDatabaseError(QStringLiteral("代码表%1中没有列%2").arg(table.name, name.trimmed()));
    return c->name;
}

} // namespace

QDate DateOfText(const QString& text)
{
    QString t = text.trimmed();
    // Takes what follows the first quote: "BeginDate='2008-01-01'" becomes "2008-01-01" once the
    // closing quote is cut too. Text after the tenth character, such as a time, is ignored.
    if (const qsizetype q = t.indexOf(u'\''); q >= 0) t = t.mid(q + 1);
    if (t.endsWith(u'\'')) t.chop(1);
    const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
    if (!d.isValid() || t.size() < 10) throw EConvertError(QStringLiteral("“%1”不是有效的日期").arg(text));
    return d;
}

std::vector<ConditionEntry> BuildPeriodList(const QDate& begin, const QDate& end, GroupingItem::Kind period)
{
    std::vector<ConditionEntry> out;
    QDate start = begin;
    // Periods are cut at calendar months, so the cursor starts on the 1st while start keeps the
    // true begin date. Months from 2008-01-15 to 2008-03-10 give 01-15 to 01-31, 02-01 to 02-29
    // and 03-01 to 03-10.
    QDate cursor(begin.year(), begin.month(), 1);
    while (cursor <= end) {
        const int m = cursor.month();
        int step;
        switch (period) {
        case GroupingItem::Month: step = 1; break;
        // Months until the next quarter starts: 3 from January, 2 from February, 1 from March.
        case GroupingItem::Quarter: step = (3 - m % 3) % 3 + 1; break;
        case GroupingItem::Year: step = 13 - m; break;
        // Steps past the end at once, so the whole range is one entry: for all of 2008, 365 /
        // 30.4375 is cut to 11, and 2 more make 13 months.
        default: step = int(double(cursor.daysTo(end)) / 30.4375) + 2;
        }
        if (cursor > start) start = cursor;
        const QDate next = cursor.addMonths(step);
        const QDate last = std::min(next.addDays(-1), end);
        // ReportEngine.cpp builds the same labels to match figures entered by hand, so the formats
        // have to change together.
        QString name;
        switch (period) {
        case GroupingItem::Month: name = start.toString(QStringLiteral("yyyy年MM月")); break;
        case GroupingItem::Quarter: name = QStringLiteral("%1年%2季").arg(cursor.year()).arg((m - 1) / 3 + 1); break;
        case GroupingItem::Year: name = start.toString(QStringLiteral("yyyy年")); break;
        default: name = QStringLiteral("全部");
        }
        out.push_back({QStringLiteral("BeginDate='%1';EndDate='%2' ").arg(day(start), day(last)), name, start, last});
        cursor = next;
    }
    return out;
}

std::vector<ConditionEntry> BuildDimensionList(TADOConnection& connection, const GroupingItem& item, const ParameterList& parameters)
{
    std::vector<ConditionEntry> out;
    const auto codeTable = [&connection](const QString& field) {
        return bills::openRows(connection, QStringLiteral("SELECT NoTableName, NoField, NameField, NoPathField FROM TAF320 WHERE NoField = :N"),
                               {{QStringLiteral("N"), field}});
    };
    // A code table item without levels is keyed by its name field (its code field and "Nm"): the codes of that code field.
    QString field = item.name;
    auto t = codeTable(field);
    if (t->Eof() && field.size() > 2 && field.endsWith(QLatin1String("Nm"))) {
        field.chop(2);
        t = codeTable(field);
    }
    // An item without a code table gives an empty list, which leaves the whole run without
    // conditions.
    if (t->Eof()) return out;
    const schema::Table* table = schema::Schema::accountSet().table(t->Fields(0).AsString().trimmed());
    if (!table || table->isView()) throw EDatabaseError(QStringLiteral("账套中没有代码表%1").arg(t->Fields(0).AsString().trimmed()));
    const QString no = checkedColumn(*table, t->Fields(1).AsString());
    const QString name = checkedColumn(*table, t->Fields(2).AsString());
    const QString pathField = t->Fields(3).AsString();
    t.reset();

    const QStringList codes = parameters.Codes(field);
    bills::SqlArgs args;
    QStringList marks;
    for (int i = 0; i < codes.size(); ++i) {
        // The codes are bound as :C0, :C1 and so on; the statement's text gets these marks, not
        // the values.
        marks << QStringLiteral(":C%1").arg(i);
        args.emplace_back(QStringLiteral("C%1").arg(i), codes[i]);
    }
    QString text;
    if (item.from == 0 && item.to == 0) {
        text = QStringLiteral("SELECT %1, %2 FROM %3%4 ORDER BY %1")
                   .arg(no, name, table->name,
                        codes.isEmpty() ? QString() : QStringLiteral(" WHERE %1 IN (%2)").arg(no, marks.join(u',')));
    } else {
        // The codes at those levels of the tree below the given codes (whole paths: "/1/" is not in "/12/").
        const QString path = checkedColumn(*table, pathField);
        const QString names = checkedColumn(*table, QStringLiteral("NamePath"));
        args.emplace_back(QStringLiteral("L"), item.to + 1);
        args.emplace_back(QStringLiteral("F"), item.from);
        args.emplace_back(QStringLiteral("T"), item.to);
        // A path that contains the whole of P's path lies at or below P. Without codes a row with
        // a path matches at least itself, so it stays in. DISTINCT folds rows that share a
        // shortened path.
        text = QStringLiteral("SELECT DISTINCT dbo.GetSubPathEx_2(A.%1, :L) AS Code, dbo.GetSubNamePathEx(A.%2, :F, :T) AS Name "
                              "FROM %3 A WHERE EXISTS (SELECT 1 FROM %3 P WHERE CHARINDEX(P.%1, A.%1) > 0%4) ORDER BY 1")
                   .arg(path, names, table->name,
                        codes.isEmpty() ? QString() : QStringLiteral(" AND P.%1 IN (%2)").arg(no, marks.join(u',')));
    }
    auto rows = bills::openRows(connection, text, args);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const QString code = rows->Fields(0).AsString().trimmed();
        if (!code.isEmpty()) out.push_back({code, rows->Fields(1).AsString().trimmed(), {}, {}});
    }
    return out;
}

// The first list gives one condition per entry; a later one copies the conditions for each of its
// entries. January and February crossed with companies A and B give Jan|A, Feb|A, Jan|B, Feb|B,
// and Feb|A names Jan|A as its previous one. An empty list clears the conditions.
void MergeDimension(const std::vector<ConditionEntry>& list, int kind, std::vector<RunCondition>& conditions)
{
    std::vector<RunCondition> merged;
    QString previous;
    int i = 0;
    for (const ConditionEntry& l : list) {
        ++i;
        if (!conditions.empty()) {
            for (const RunCondition& r : conditions) {
                RunCondition n = r;
                n.id = i;
                n.names = r.names + u'|' + l.name;
                n.codes = r.codes + l.code + u';';
                if (kind == 1) {
                    n.periodName = l.name;
                    n.first = l.first;
                    n.last = l.last;
                }
                if (kind == 2) n.unit = l.code;
                // The first period has none before it and names itself; the calculation then looks
                // to the manual figures of the month before the run.
                if (previous.isEmpty()) previous = l.name;
                n.previousNames = r.previousNames + u'|' + previous;
                merged.push_back(std::move(n));
            }
        } else {
            RunCondition n;
            n.id = i;
            n.names = l.name;
            n.codes = l.code + u';';
            n.previousNames = previous.isEmpty() ? l.name : previous;
            if (kind == 1) {
                n.periodName = l.name;
                n.first = l.first;
                n.last = l.last;
            }
            if (kind == 2) n.unit = l.code;
            merged.push_back(std::move(n));
        }
        // Cleared for other kinds, so their entries name themselves and just the period part steps
        // back.
        previous = kind == 1 ? l.name : QString();
    }
    conditions = std::move(merged);
}

std::vector<RunCondition> BuildConditions(TADOConnection& connection, const QDate& begin, const QDate& end, const QString& grouping,
                                          const ParameterList& parameters, RunMode mode)
{
    std::vector<RunCondition> conditions;
    bool first = true;
    for (const GroupingItem& item : ParseGrouping(grouping)) {
        int kind = 0;
        std::vector<ConditionEntry> list;
        if (item.isPeriod()) {
            kind = 1;
            list = BuildPeriodList(begin, end, item.kind);
        } else {
            const QString breakdown = mode == RunMode::Companies ? QStringLiteral("ComNo")
                                      : mode == RunMode::Departments ? QStringLiteral("DeptNo")
                                                                     : QString();
            // Kind 2 puts the entry's code in unit, by which figures entered by hand are matched
            // to conditions.
            kind = !breakdown.isEmpty() && item.name.compare(breakdown, Qt::CaseInsensitive) == 0 ? 2 : 0;
            list = BuildDimensionList(connection, item, parameters);
        }
        const bool wasEmpty = conditions.empty();
        MergeDimension(list, kind, conditions);
        // Without a period item every condition covers the whole range.
        if (first && wasEmpty && kind != 1)
            for (RunCondition& c : conditions) {
                // A period list merged later overwrites these dates in its copies.
                c.first = begin;
                c.last = end;
            }
        // Stopping matters: MergeDimension treats empty conditions as a first merge, so the next
        // item would start the list afresh.
        if (conditions.empty()) break; // an empty list leaves no condition
        first = false;
    }
    return conditions;
}

} // namespace orvia::formula
