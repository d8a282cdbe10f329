/*
 * Procedure bodies that maintain user-defined reports and read their figures. TAF220 holds a
 * report, TAF221 its items and TAF222 the items' formulas, while TAC070 and TAC071 hold the
 * statements and figures entered against them. The bodies that change an existing report pass
 * requireMaintainer before writing, mostly through maintained, and commit last, so a refusal
 * thrown on the way leaves before the commit. Changes that would detach stored figures from their
 * items or header leaves are refused once statements exist. Item lists arrive as text, one item
 * per line with tab-separated fields, and the field order differs between procedures. Two bodies
 * stand apart: one rechecks and re-expands user function formulas, the other pivots figures into
 * month and leaf columns.
 */
#include "database/procedures/reports/DynamicReportProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/reports/FormulaProcedures.h"
#include "domain/reports/UserFunctionFormulas.h"
#include "platform/core/Exceptions.h"
#include "platform/db/drivers/Driver.h"

#include <QDate>
#include <functional>

namespace orvia::procedures {

namespace {

// A call for which requireClientLogin gives no login goes on under a substitute with an empty
// handler number. Code comparing handler numbers must therefore expect a blank one, as
// requireMaintainer does.
OperatorLogin actingOperator(const ProcedureCall& call)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    return login ? *login : OperatorLogin{1, {}};
}

// Puts each value in single quotes with commas between, so A01 and B02 become 'A01','B02'; no
// values give an empty string. This is the stored form of the viewer and maintainer lists, and
// CodesOfList reads it back.
QString quotedList(const QStringList& values)
{
    QStringList out;
    for (const QString& v : values)
        out << u'\'' + v + u'\'';
    return out.join(u',');
}

// The maker, a listed maintainer or anyone when no maintainer is listed; budget reports are not dynamic reports.
void requireMaintainer(ProcSql& sql, const ProcedureCall& call, const QString& reportNo)
{
    auto row = sql.open(QStringLiteral("SELECT RecManNo, MaintenanceManList, ReportListKind FROM TAF220 WHERE ReportNo = ?"), {reportNo});
    if (!row->next())
        throw EDatabaseError(QStringLiteral("报表%1不存在。").arg(reportNo));
    // saveReport stores '0100' in this column, so the reports it creates pass.
    if (row->getString(2).trimmed() == QLatin1String("1"))
        throw EDatabaseError(QStringLiteral("报表%1不是自定义动态报表。").arg(reportNo));
    const OperatorLogin who = actingOperator(call);
    if (who.isSuperUser())
        return;
    const QString me = who.handlerNo.trimmed();
    const QStringList maintainers = CodesOfList(row->getString(1));
    // The test for a blank own number matters: without it, an operator with no handler number
    // would match a report whose RecManNo is blank.
    if (maintainers.isEmpty() || (!me.isEmpty() && (row->getString(0).trimmed() == me || maintainers.contains(me))))
        return;
    throw EDatabaseError(QStringLiteral("您没有权限维护此报表！"));
}

// One line of the @Items text given to saveReport, its fields in the order number, name, level,
// indent, text, fold, noPrint, expressions. An empty number marks a new item.
struct ItemLine {
    QString no, name;
    int level = 1, indent = 0;
    bool text = false, fold = false, noPrint = false;
    QString expressions;
};

// A missing field arrives here as an empty string and so reads as false.
bool flag(const QString& text) { return text.trimmed() == QLatin1String("1") || text.trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0; }

// Short lines are accepted: value() gives an empty string past the end and toInt gives 0 for
// anything not a number, which the lower bounds then correct. An empty number followed by Sales,
// 0, -2 and 1 becomes a new item at level 1, indent 0, with text set and the other marks off. A
// formula ends at the next tab or line break, so it can contain neither.
std::vector<ItemLine> itemLines(const QString& text)
{
    std::vector<ItemLine> items;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList f = line.split(u'\t');
        ItemLine item;
        item.no = f.value(0).trimmed();
        item.name = f.value(1).trimmed();
        item.level = std::max(1, f.value(2).toInt());
        item.indent = std::max(0, f.value(3).toInt());
        item.text = flag(f.value(4));
        item.fold = flag(f.value(5));
        item.noPrint = flag(f.value(6));
        item.expressions = f.value(7).trimmed();
        items.push_back(std::move(item));
    }
    return items;
}

// Joins the prefix to the next number of the named counter: prefix N and number 12 give N12. An
// empty prefix gives the bare digits.
QString counted(db::Connection& c, const char* prefix, const char* key)
{
    return QString::fromLatin1(prefix) + QString::number(drawCounter(c, QString::fromLatin1(key)));
}

// Creates or updates a report with its items and formulas in one transaction. Removals come first,
// then the item lines in the order given, which becomes their stored order. An item of the report
// named in neither @Deleted nor @Items stays as it was.
std::unique_ptr<db::Cursor> saveReport(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    QString report = textParam(call, "@ReportNo").trimmed();
    const QString name = textParam(call, "@ReportName").trimmed();
    if (name.isEmpty())
        throw EDatabaseError(QStringLiteral("报表名称不能为空。"));
    const QString viewers = quotedList(CodesOfList(textParam(call, "@ExamineManList")));
    const QString maintainers = quotedList(CodesOfList(textParam(call, "@MaintenanceManList")));
    // The name must differ from that of every other report and every template in TAC061. Leaving
    // out the report's own number lets it be saved again under an unchanged name.
    if (sql.scalar(QStringLiteral("SELECT 1 FROM TAF220 WHERE ReportName = ? AND ReportNo <> ? UNION ALL SELECT 1 FROM TAC061 WHERE TemplateName = ?"),
                   {name, report, name}))
        throw EDatabaseError(QStringLiteral("此报表名称已存在，请重新输入。"));
    // No number means a new report. The acting operator is recorded as its maker, which later lets
    // him past requireMaintainer even when he is not on the maintainer list.
    if (report.isEmpty()) {
        report = counted(call.connection(), "N", "inc|taf220");
        sql.execute(QStringLiteral("INSERT INTO TAF220 (ReportNo, ReportName, ReportListKind, ExamineManList, MaintenanceManList, RecManNo) "
                                   "VALUES (?, ?, '0100', ?, ?, ?)"),
                    {report, name, viewers, maintainers, actingOperator(call).handlerNo});
    } else {
        requireMaintainer(sql, call, report);
        sql.execute(QStringLiteral("UPDATE TAF220 SET ReportName = ?, ExamineManList = ?, MaintenanceManList = ? WHERE ReportNo = ?"),
                    {name, viewers, maintainers, report});
    }
    // The formulas go first because their delete finds the item through TAF221; with the item row
    // already gone it would match nothing. The ReportNo condition in both statements keeps an item
    // of another report from being removed through this one.
    for (const QString& gone : CodesOfList(textParam(call, "@Deleted"))) {
        sql.execute(QStringLiteral("DELETE FROM TAF222 WHERE ReportProjNo IN (SELECT ReportProjNo FROM TAF221 WHERE ReportProjNo = ? AND ReportNo = ?)"),
                    {gone, report});
        sql.execute(QStringLiteral("DELETE FROM TAF221 WHERE ReportProjNo = ? AND ReportNo = ?"), {gone, report});
    }
    int listSn = 0;
    for (ItemLine& item : itemLines(textParam(call, "@Items"))) {
        // A nameless line without a formula counts as an empty row and is dropped before listSn
        // advances, so positions stay consecutive. With a formula it stops the save, since
        // dropping it would lose the formula silently.
        if (item.name.isEmpty()) {
            if (!item.expressions.isEmpty())
                throw EDatabaseError(QStringLiteral("存在项目名称为空的记录，不能保存！"));
            continue;
        }
        ++listSn;
        // Three cases follow for a line with a number: an item of this report is updated, an item
        // of another report is refused, and a number found nowhere is inserted as given. The last
        // also covers an item listed in @Deleted too, because its row was removed just above.
        const bool known = !item.no.isEmpty()
                           && sql.scalar(QStringLiteral("SELECT 1 FROM TAF221 WHERE ReportProjNo = ? AND ReportNo = ?"), {item.no, report});
        if (!item.no.isEmpty() && !known && sql.scalar(QStringLiteral("SELECT 1 FROM TAF221 WHERE ReportProjNo = ?"), {item.no}))
            throw EDatabaseError(QStringLiteral("报表项目%1属于其他报表。").arg(item.no));
        if (item.no.isEmpty())
            item.no = counted(call.connection(), "RN", "inc|taf221");
        // Both statements below share this array, so their placeholders must keep the same order.
        // The last two values are the key: the UPDATE uses them in its WHERE clause, the INSERT as
        // ordinary columns.
        const Variant values[] = {item.name, item.level, item.indent, item.text ? 1 : 0, item.fold ? 1 : 0, item.noPrint ? 1 : 0, listSn, item.no, report};
        if (known)
            sql.execute(QStringLiteral("UPDATE TAF221 SET ReportProjName = ?, Level = ?, ProjEnterQuan = ?, TextMark = ?, FoldRowMark = ?, "
                                       "NoPrintMark = ?, ListSn = ? WHERE ReportProjNo = ? AND ReportNo = ?"),
                        values);
        else
            sql.execute(QStringLiteral("INSERT INTO TAF221 (ReportProjName, Level, ProjEnterQuan, TextMark, FoldRowMark, NoPrintMark, ListSn, "
                                       "ReportProjNo, ReportNo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        values);
        // An emptied formula removes the TAF222 row instead of storing a blank. An existing row
        // keeps its DataOriginNo and gets the new text; a new number is drawn just for an item
        // that had no row.
        if (item.expressions.isEmpty()) {
            sql.execute(QStringLiteral("DELETE FROM TAF222 WHERE ReportProjNo = ?"), {item.no});
        } else if (sql.scalar(QStringLiteral("SELECT 1 FROM TAF222 WHERE ReportProjNo = ?"), {item.no})) {
            sql.execute(QStringLiteral("UPDATE TAF222 SET Expressions = ? WHERE ReportProjNo = ?"), {item.expressions, item.no});
        } else {
            sql.execute(QStringLiteral("INSERT INTO TAF222 (ReportProjNo, DataOriginNo, Expressions) VALUES (?, ?, ?)"),
                        {item.no, counted(call.connection(), "", "inc|taf222"), item.expressions});
        }
    }
    tx.commit();
    // Set after the commit, so the caller receives a new report's number once the report is really
    // stored.
    call.param(QStringLiteral("@NewReportNo")).value = Variant(report);
    return nullptr;
}

// Removes a report's items and their formulas but leaves the report row. The formulas must go
// first, as they are found through the item rows. The caller supplies the transaction and the
// permission check.
void deleteItems(ProcSql& sql, const QString& report)
{
    sql.execute(QStringLiteral("DELETE FROM TAF222 WHERE ReportProjNo IN (SELECT ReportProjNo FROM TAF221 WHERE ReportNo = ?)"), {report});
    sql.execute(QStringLiteral("DELETE FROM TAF221 WHERE ReportNo = ?"), {report});
}

// A write of the report @ReportNo by its maker or a maintainer, in one transaction.
std::unique_ptr<db::Cursor> maintained(const ProcedureCall& call, const std::function<void(ProcSql&, const QString&)>& write)
{
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    const QString report = textParam(call, "@ReportNo").trimmed();
    // The check precedes the callback, so a callback can rely on the report existing and on the
    // operator's right to change it. Callbacks should not commit themselves; an exception from one
    // skips the commit below.
    requireMaintainer(sql, call, report);
    write(sql, report);
    tx.commit();
    return nullptr;
}

std::unique_ptr<db::Cursor> deleteReport(const ProcedureCall& call)
{
    return maintained(call, [](ProcSql& sql, const QString& report) {
        deleteItems(sql, report);
        sql.execute(QStringLiteral("DELETE FROM TAF220 WHERE ReportNo = ?"), {report});
    });
}

// Replaces all items of a report with the lines given, under newly drawn numbers and without
// formulas. Stored figures refer to items by number, so after an import they would match no item;
// hence the refusal once a statement exists.
std::unique_ptr<db::Cursor> importItems(const ProcedureCall& call)
{
    return maintained(call, [&call](ProcSql& sql, const QString& report) {
        if (sql.scalar(QStringLiteral("SELECT 1 FROM TAC070 WHERE ReportTemplateNo = ?"), {report})) {
            const auto name = sql.scalar(QStringLiteral("SELECT ReportName FROM TAF220 WHERE ReportNo = ?"), {report});
            throw EDatabaseError((name ? name->toStringOr(report) : report) + QStringLiteral("已存在报表数据，不能再导入报表项目。"));
        }
        deleteItems(sql, report);
        int listSn = 1;
        for (const QString& line : textParam(call, "@Items").split(u'\n', Qt::SkipEmptyParts)) {
            // The fields here are name, level and indent, with no leading number as in itemLines.
            // Marks are not part of an import, so their columns are left out of the INSERT.
            const QStringList f = line.split(u'\t');
            ++listSn;
            sql.execute(QStringLiteral("INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, Level, ListSn, ProjEnterQuan) VALUES (?, ?, ?, ?, ?, ?)"),
                        {report, counted(call.connection(), "RN", "inc|taf221"), f.value(0).trimmed(), std::max(1, f.value(1).toInt()), listSn,
                         std::max(0, f.value(2).toInt())});
        }
    });
}

// Replaces one list of a report: 0 the viewers, 1 the maintainers. An empty maintainer list is
// accepted and opens the report's upkeep to everyone, because requireMaintainer then lets any
// operator through.
std::unique_ptr<db::Cursor> writeLists(const ProcedureCall& call)
{
    return maintained(call, [&call](ProcSql& sql, const QString& report) {
        const int which = intParam(call, "@Which");
        if (which != 0 && which != 1)
            throw EDatabaseError(QStringLiteral("名单%1无效。").arg(which));
        const QString list = quotedList(CodesOfList(textParam(call, "@List")));
        sql.execute(which == 0 ? QStringLiteral("UPDATE TAF220 SET ExamineManList = ? WHERE ReportNo = ?")
                               : QStringLiteral("UPDATE TAF220 SET MaintenanceManList = ? WHERE ReportNo = ?"),
                    {list, report});
    });
}

// The attributes dialog's rows: each item of the report gets its position,
// level, indent and marks; items no longer in the report are skipped; one
// split start at most, and no label item with a formula.
std::unique_ptr<db::Cursor> writeAttributes(const ProcedureCall& call)
{
    return maintained(call, [&call](ProcSql& sql, const QString& report) {
        int splits = 0;
        for (const QString& line : textParam(call, "@Items").split(u'\n', Qt::SkipEmptyParts)) {
            // The field order is number, position, level, indent, text, fold, noPrint: the
            // position stands where itemLines has the name.
            const QStringList f = line.split(u'\t');
            const QString item = f.value(0).trimmed();
            const bool text = flag(f.value(4)), fold = flag(f.value(5));
            splits += fold ? 1 : 0;
            // Counted over the rows sent, so the second split start throws. Rows updated earlier
            // in the loop are not committed then.
            if (splits > 1)
                throw EDatabaseError(QStringLiteral("分栏打印起始行只能有一个。"));
            // A TAF222 row with blank text does not count as a formula here.
            if (text && sql.scalar(QStringLiteral("SELECT 1 FROM TAF222 WHERE ReportProjNo = ? AND Expressions <> ''"), {item}))
                throw EDatabaseError(QStringLiteral("报表项目%1已经存在关联的数据源，不能设为标签项。").arg(item));
            sql.execute(QStringLiteral("UPDATE TAF221 SET ListSn = ?, Level = ?, ProjEnterQuan = ?, TextMark = ?, FoldRowMark = ?, NoPrintMark = ? "
                                       "WHERE ReportProjNo = ? AND ReportNo = ?"),
                        {f.value(1).toInt(), std::max(1, f.value(2).toInt()), std::max(0, f.value(3).toInt()), text ? 1 : 0, fold ? 1 : 0,
                         flag(f.value(6)) ? 1 : 0, item, report});
        }
    });
}

// The leaves of a header field list ("[A[B][C]][D]" has three); -1 when its
// brackets do not close or a name is blank (read back, "[]" would end a group).
int leafCount(const QString& list)
{
    // Traced on "[A[B][C]][D]": B and C each close with a name pending and count as leaves; the
    // bracket after C finds no pending name but a closed child, so it ends group A without
    // counting; D is the third leaf. An empty list gives 0, which is valid.
    int depth = 0, leaves = 0;
    QString name;
    bool named = false; // the innermost open bracket has a name
    for (const QChar c : list) {
        if (c == u'[') {
            // A bracket opened inside another needs the outer name before it, or an already closed
            // sibling. "[[B]]" has neither and gives -1.
            if (depth > 0 && !named && name.trimmed().isEmpty())
                return -1;
            ++depth;
            name.clear();
            named = false;
        } else if (c == u']') {
            if (!name.isEmpty() && name.trimmed().isEmpty())
                return -1;
            // Text directly before the closing bracket makes a leaf. Without text the bracket may
            // only end a group whose child has just closed; "[]" is neither.
            if (!name.isEmpty())
                ++leaves;
            else if (!named)
                return -1;
            --depth;
            // Checked at once, because a later opening bracket could bring the depth back to 0 and
            // hide the stray closing one, as in "[A]][B".
            if (depth < 0)
                return -1;
            name.clear();
            named = true;
        } else {
            name += c;
            named = false;
        }
    }
    // Rejects a bracket left open and any text after the last closing one.
    return depth == 0 && name.trimmed().isEmpty() ? leaves : -1;
}

// The header field list of a report; a change of its leaves is refused once statement figures exist.
std::unique_ptr<db::Cursor> writeHeader(const ProcedureCall& call)
{
    return maintained(call, [&call](ProcSql& sql, const QString& report) {
        const QString list = textParam(call, "@FieldNameList").trimmed();
        if (leafCount(list) < 0)
            throw EDatabaseError(QStringLiteral("自定义字段“%1”不完整或含有空的字段名称。").arg(list));
        const auto before = sql.scalar(QStringLiteral("SELECT FieldNameList FROM TAF220 WHERE ReportNo = ?"), {report});
        const QString old = before ? before->toStringOr(QString()).trimmed() : QString();
        // Figures are stored by leaf number, so only the count has to hold. Renaming or regrouping
        // passes: "[A][B]" and "[X[A][B]]" both have two leaves. A stored list that does not parse
        // counts as -1 and so differs from every list accepted above.
        if (leafCount(old) != leafCount(list) && sql.scalar(QStringLiteral("SELECT 1 FROM TAC070 WHERE ReportTemplateNo = ?"), {report}))
            throw EDatabaseError(QStringLiteral("该报表已存在报表数据，不能再进行此操作。"));
        sql.execute(QStringLiteral("UPDATE TAF220 SET FieldNameList = ? WHERE ReportNo = ?"), {list, report});
    });
}

// Checks all user functions for circular calls, then rewrites the stored expansions affected by
// the function in @FunctionNo. That function must already be stored, since its formula is read
// from the view with the others.
std::unique_ptr<db::Cursor> userFunctionUpkeep(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    // Every user function's row locked, so a concurrent save waits (or one of two fails) instead of reading old formulas.
    sql.execute(QStringLiteral("UPDATE TAF150 SET FormNo = FormNo"));
    std::vector<TUserFunctionRow> rows;
    auto cursor = sql.open(QStringLiteral("SELECT FormNo, FunctionNo, TypeNo, UserDefineName, PrimalExpressions, SysFunctionExpressions FROM VAF150_01"));
    while (cursor->next())
        rows.push_back({cursor->getString(0).trimmed(), cursor->getString(1).trimmed(), int(cursor->getInt64(2)), cursor->getString(3),
                        cursor->getString(4).trimmed(), cursor->getString(5).trimmed()});
    TUserFunctionGraph graph(std::move(rows));
    // This must come before any expansion: functions that call each other in a circle have no
    // finite expanded formula.
    if (const QStringList cycle = graph.FindCycle(); !cycle.isEmpty())
        throw EDatabaseError(QStringLiteral("不能隐式或显式的循环调用函数：") + cycle.join(QStringLiteral("→")));
    const QString saved = textParam(call, "@FunctionNo").trimmed();
    // The limit applies to the expanded text, so a short change in one function can be refused
    // because another function that gets refreshed grows past it. The message names the function
    // that is too long.
    const auto tooLong = [](const QString& no, const QString& expansion) {
        if (expansion.size() > TUserFunctionGraph::MaxExpansionLength)
            throw EDatabaseError(QStringLiteral("函数%1展开后的公式超过%2个字符，不能保存。").arg(no).arg(TUserFunctionGraph::MaxExpansionLength));
    };
    // With no number, or one not among the rows, the cycle check is all that happens and no
    // expansion is rewritten.
    if (const TUserFunctionRow* row = saved.isEmpty() ? nullptr : graph.Find(saved)) {
        tooLong(row->FunctionNo, row->SysFunctionExpressions);
        for (const auto& [no, expansion] : graph.RefreshedExpansions(saved)) {
            tooLong(no, expansion);
            sql.execute(QStringLiteral("UPDATE TAF150 SET SysFunctionExpressions = ? WHERE FunctionNo = ?"), {expansion, no});
        }
    }
    tx.commit();
    return nullptr;
}

// Lists the months touched by the range as yyyyMM. Counting from the first of the month includes
// both ends whatever their days: 2024-01-31 to 2024-03-01 gives 202401, 202402 and 202403. An end
// before the first month gives an empty list.
QStringList monthsOf(const QDate& from, const QDate& to)
{
    QStringList months;
    for (QDate m(from.year(), from.month(), 1); m.isValid() && m <= to; m = m.addMonths(1))
        months << m.toString(QStringLiteral("yyyyMM"));
    return months;
}

// Builds one row per report item, with a currency column for each month and leaf, named like
// 202401_2. Figures are added into one flat array of cells, which is cut into rows at the end, so
// items without figures still appear.
std::unique_ptr<db::Cursor> columnFigures(const ProcedureCall& call)
{
    ProcSql sql(call.connection());
    const QString report = textParam(call, "@ReportNo").trimmed();
    const QStringList companies = CodesOfList(textParam(call, "@ComList"));
    // The first ten characters drop a time part. If either date does not parse there are no
    // months, and the result holds just item numbers and names.
    const QDate from = QDate::fromString(textParam(call, "@BeginDate").left(10), QStringLiteral("yyyy-MM-dd"));
    const QDate to = QDate::fromString(textParam(call, "@EndDate").left(10), QStringLiteral("yyyy-MM-dd"));
    const int leaves = std::max(1, intParam(call, "@LeafCount"));
    const QStringList months = from.isValid() && to.isValid() ? monthsOf(from, to) : QStringList();

    std::vector<db::ColumnInfo> columns{column("ID", ftString, 30), column("ReportItemName", ftString, 200)};
    for (const QString& m : months)
        for (int k = 1; k <= leaves; ++k)
            columns.push_back(column(QStringLiteral("%1_%2").arg(m).arg(k).toLatin1().constData(), ftCurrency));
    auto out = std::make_unique<RowsCursor>(columns);

    // The items in their order; each gets a block of cells, month after month, leaf after leaf.
    std::vector<std::pair<QString, QString>> itemRows;
    QHash<QString, int> itemAt;
    auto items = sql.open(QStringLiteral("SELECT ReportProjNo, ReportProjName FROM TAF221 WHERE ReportNo = ? ORDER BY ListSn"), {report});
    while (items->next()) {
        const QString no = items->getString(0).trimmed();
        itemAt.insert(no, int(itemRows.size()));
        itemRows.emplace_back(no, items->getString(1));
    }
    // A cell lies at item * width + month * leaves + leaf - 1, with item and month counted from 0
    // and leaf from 1. For three months of two leaves the width is 6, so item 1, month 2, leaf 1
    // is cell 10. The column loop above runs in the same order and must stay in step.
    const int width = int(months.size()) * leaves;
    std::vector<Currency> cells(itemRows.size() * size_t(width));
    // Figures by item, month and leaf for the chosen companies (all of them when none is chosen): the
    // statements of the range with their months first, then their figures by statement.
    if (!months.isEmpty()) {
        // The range is widened to whole months with an open end: 2024-01-15 to 2024-03-10 selects
        // from 2024-01-01 up to but not including 2024-04-01. Both queries below share this
        // condition and its arguments, so both must call TAC070 A.
        QString where = QStringLiteral(" WHERE A.ReportTemplateNo = ? AND A.YearMonth >= ? AND A.YearMonth < ?");
        std::vector<Variant> args{report, Variant(DateTime::fromQDate(QDate(from.year(), from.month(), 1))),
                                  Variant(DateTime::fromQDate(QDate(to.year(), to.month(), 1).addMonths(1)))};
        if (!companies.isEmpty()) {
            where += QStringLiteral(" AND A.ComNo IN (") + QStringList(companies.size(), QStringLiteral("?")).join(u',') + u')';
            // One argument for each placeholder added above, after the three fixed ones.
            for (const QString& c : companies)
                args.emplace_back(c);
        }
        // Months are counted as year * 12 + month - 1, which makes the difference right across a
        // year end: from 2023-11 (24286) to 2024-01 (24288) is index 2.
        const int firstMonth = from.year() * 12 + from.month() - 1;
        QHash<int64_t, int> monthOf;
        auto statements = sql.open(QStringLiteral("SELECT A.FinanceDataID, A.YearMonth FROM TAC070 A") + where, std::span<const Variant>(args));
        while (statements->next()) {
            const QDate day = statements->getDateTime(1).toQDateTime().date();
            const int month = day.year() * 12 + day.month() - 1 - firstMonth;
            if (month >= 0 && month < int(months.size()))
                monthOf.insert(statements->getInt64(0), month);
        }
        auto rows = sql.open(QStringLiteral("SELECT F.FinanceDataID, F.ReportProjNo, F.Sum FROM TAC070 A INNER JOIN TAC071 F ON F.FinanceDataID = A.FinanceDataID") + where,
                             std::span<const Variant>(args));
        while (rows->next()) {
            const auto month = monthOf.constFind(rows->getInt64(0));
            // The two queries run separately, so a statement missing from the first result can
            // turn up here; it has no column and is passed over.
            if (month == monthOf.cend())
                continue;
            // "item|leaf", or the item alone for its first leaf.
            const QString stored = rows->getString(1);
            const QStringView whole = QStringView(stored).trimmed();
            const qsizetype bar = whole.indexOf(u'|');
            // A leaf that is not a number becomes 0 and is dropped by the range test below, along
            // with leaves beyond @LeafCount and items no longer in the report.
            const int leaf = bar < 0 ? 1 : whole.mid(bar + 1).toInt();
            const auto item = itemAt.constFind(bar < 0 ? whole.toString() : whole.left(bar).toString());
            if (item == itemAt.cend() || leaf < 1 || leaf > leaves)
                continue;
            // Adds instead of assigning, because several companies' statements can fall in one
            // month, and an item stored alone shares its cell with the same item stored as leaf 1.
            cells[size_t(*item) * size_t(width) + size_t(*month * leaves + leaf - 1)] += rows->getCurrency(2);
        }
    }
    for (size_t i = 0; i < itemRows.size(); ++i) {
        std::vector<Variant> row{Variant(itemRows[i].first), Variant(itemRows[i].second)};
        row.reserve(size_t(width) + 2);
        for (int c = 0; c < width; ++c)
            row.emplace_back(cells[i * size_t(width) + size_t(c)]);
        out->addRow(std::move(row));
    }
    return out;
}

} // namespace

// Ties each procedure name to its parameters and body. The bodies fetch parameters by name, so a
// name changed here must change there too. The date parameters of RAC070_4 are text, which
// columnFigures parses itself.
std::vector<ProcedureDefinition> dynamicReportProcedures()
{
    return {{QStringLiteral("DynamicReportSave;1"),
             {returnValue(), input("@ReportNo", ftString, 30), input("@ReportName", ftString, 50), input("@ExamineManList", ftMemo),
              input("@MaintenanceManList", ftMemo), input("@Items", ftMemo), input("@Deleted", ftMemo), output("@NewReportNo", ftString, 30)},
             saveReport},
            {QStringLiteral("DynamicReportDelete;1"), {returnValue(), input("@ReportNo", ftString, 30)}, deleteReport},
            {QStringLiteral("DynamicReportImport;1"), {returnValue(), input("@ReportNo", ftString, 30), input("@Items", ftMemo)}, importItems},
            {QStringLiteral("DynamicReportLists;1"),
             {returnValue(), input("@ReportNo", ftString, 30), input("@Which", ftInteger), input("@List", ftMemo)},
             writeLists},
            {QStringLiteral("DynamicReportAttributes;1"), {returnValue(), input("@ReportNo", ftString, 30), input("@Items", ftMemo)}, writeAttributes},
            {QStringLiteral("DynamicReportHeader;1"),
             {returnValue(), input("@ReportNo", ftString, 30), input("@FieldNameList", ftMemo)},
             writeHeader},
            {QStringLiteral("UserFunctionUpkeep;1"), {returnValue(), input("@FunctionNo", ftString, 20)}, userFunctionUpkeep},
            {QStringLiteral("RAC070_4;1"),
             {returnValue(), input("@ReportNo", ftString, 30), input("@ComList", ftMemo), input("@BeginDate", ftString, 20),
              input("@EndDate", ftString, 20), input("@LeafCount", ftInteger)},
             columnFigures}};
}

} // namespace orvia::procedures
