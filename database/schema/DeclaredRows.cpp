/*
 * Flattens what the modules declare (handles, bill kinds, objects, operations, phrases, menus and
 * free rows) into one list of table rows, then inserts those whose key the database does not hold
 * yet. Every row carries the names of its key columns, and these drive the existence check. The
 * whole list is built and its names checked against the account set's schema before the
 * transaction opens, so a wrong declaration throws with nothing written. The overload without
 * declarations reads from TAS007 whether demo rows are wanted and how their calendar is set.
 */
#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "database/schema/Schema.h"
#include "database/schema/TranslatorCatalogue.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "platform/db/drivers/SqlRunner.h"

#include "DeclaredPictures.h"

#include <QDate>
#include <QDateTime>
#include <QHash>

namespace orvia::schema {

namespace {

Variant text(const char* s) { return Variant(QString::fromUtf8(s)); }
// A missing and an empty text both become NULL, so a column such as ParentSysNo never holds an
// empty string.
Variant textOrNull(const char* s) { return s && *s ? text(s) : Variant::null(); }

// The last argument names the columns that identify the row; each must also appear among the
// values, or checkNames refuses the row.
TableRow row(const char* table, std::vector<std::pair<QString, Variant>> values, QStringList key)
{
    return TableRow{QString::fromLatin1(table), std::move(values), std::move(key)};
}

// The path of a system from the top down, each system number between slashes.
QString systemPath(const QHash<QString, QString>& parents, const QString& sysNo)
{
    // Built from the bottom up: with 0101 under 01, the path starts as "0101/", becomes "01/0101/"
    // and is returned as "/01/0101/".
    QString path = sysNo + u'/';
    QString parent = parents.value(sysNo);
    // The limit of 32 steps ends the walk if the declared parents form a circle.
    for (int guard = 0; !parent.isEmpty() && guard < 32; ++guard) {
        path = parent + u'/' + path;
        parent = parents.value(parent);
    }
    return u'/' + path;
}

// The parents come from all modules together, since a system may hang under one that another
// module declares.
void addMenuRows(const DeclaredMenu& m, const QHash<QString, QString>& parents, std::vector<TableRow>& out)
{
    for (const DeclaredSystem& s : m.systems)
        out.push_back(row("TAF201",
                          {{"SysNo", text(s.sysNo)}, {"SysCode", text(s.code)}, {"SysName", text(s.name)},
                           {"ParentSysNo", textOrNull(s.parent)}, {"NoPath", systemPath(parents, QString::fromUtf8(s.sysNo))},
                           {"ListSn", s.listSn}, {"StopUseState", 1}, {"IfDisplayInMenu", 1},
                           {"SysMark", textOrNull(s.sysMark)}},
                          {"SysNo"}));
    for (const DeclaredMenuObject& o : m.objects)
        out.push_back(row("TAS067", {{"ObjectNo", o.objectNo}, {"SysNo", text(o.sysNo)}, {"sn", o.sn}}, {"ObjectNo", "SysNo"}));
    for (const DeclaredFunction& f : m.functions)
        out.push_back(row("TAS066",
                          {{"SysObjectMark", text(f.action)}, {"SysObjectName", text(f.caption)},
                           {"SuperUserPopeMark", f.superUserOnly ? 1 : 0}, {"SysObjectCode", text(f.code)},
                           {"StopUseState", 1}, {"IfDisplayInMenu", 1}},
                          {"SysObjectMark"}));
    for (const DeclaredCatalogue& c : m.catalogues)
        out.push_back(row("TAF226",
                          {{"CatalogNo", text(c.catalogNo)}, {"CatalogCode", text(c.catalogNo)}, {"CatalogName", text(c.name)},
                           {"CatalogParentNo", textOrNull(c.parent)}, {"StopUseState", 1}, {"IfDisplay", 1}, {"ListSn", c.listSn}},
                          {"CatalogNo"}));
    for (const DeclaredCatalogueEntry& e : m.entries)
        out.push_back(row("TAF227", {{"CatalogNo", text(e.catalogNo)}, {"SysObjectMark", text(e.entry)}, {"ListSn", e.listSn}},
                          {"CatalogNo", "SysObjectMark"}));
    for (const DeclaredMenuButton& b : m.buttons) {
        const QString name = QString::fromUtf8(b.picture);
        const QByteArray picture = declaredPicture(name);
        // A button that names no picture is stored with NULL; one that names a picture which is
        // not built in is an error in the declaration and stops the whole installation.
        if (!name.isEmpty() && picture.isEmpty()) throw Exception(QStringLiteral("图形菜单的图片不存在：%1").arg(name));
        out.push_back(row("TAS079",
                          {{"SysNo", text(b.sysNo)}, {"PositionNo", text(b.position)}, {"ButtonType", 1}, {"IfListLable", 1},
                           {"ButtonPicture", picture.isEmpty() ? Variant::null() : Variant(picture)}},
                          {"SysNo", "PositionNo"}));
    }
}

// A day written as text in a date column is stored as the program stores the days
// it writes: on SQLite a bare "2026-01-05" sorts before that day bound as a date and
// time, so a period starting on it would miss the row.
Variant storedDay(const Table* table, const char* column, const Variant& value)
{
    const Column* c = table ? table->column(QString::fromLatin1(column)) : nullptr;
    // Only text bound for a DateTime column is converted. Other values, and columns the schema
    // does not know, pass unchanged; checkNames reports unknown columns later.
    if (!c || c->type != ColumnType::DateTime || !value.isText()) return value;
    const QString text = value.toString().trimmed();
    if (const QDate day = QDate::fromString(text, QStringLiteral("yyyy-MM-dd")); day.isValid()) return Variant(DateTime::fromQDate(day));
    // Each format must match the whole text, so the form without seconds needs its own try. Text
    // that fits no format is returned as it was.
    for (const char* format : {"yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm"})
        if (const QDateTime at = QDateTime::fromString(text, QString::fromLatin1(format)); at.isValid())
            return Variant(DateTime::fromQDateTime(at));
    return value;
}

// Converts a free row in three steps: the calendar moves each value, storedDay gives days their
// stored form, and the key is settled. Without a calendar argument a default one is used.
TableRow genericRow(const DeclaredRow& r, const DemoCalendar& calendar = DemoCalendar())
{
    TableRow out{QString::fromLatin1(r.table), {}, {}};
    const Table* table = Schema::accountSet().table(out.table);
    for (const auto& [column, value] : r.values)
        out.values.emplace_back(QString::fromLatin1(column), storedDay(table, column, calendar.moved(value)));
    // A year and a month kept in separate columns can only move together, as a shift may carry
    // into another year, so they wait until all values are in place. The pointers lead into
    // out.values, which must not grow while they are used.
    Variant *year = nullptr, *month = nullptr;
    for (auto& [column, value] : out.values) {
        if (column == u"YearFen") year = &value;
        else if (column == u"MonthFen") month = &value;
    }
    if (year && month) calendar.moveYearMonth(*year, *month);
    // A key written in the declaration, as column names separated by commas, takes precedence over
    // the table's own key columns.
    if (r.key) {
        for (const QString& k : QString::fromLatin1(r.key).split(u',', Qt::SkipEmptyParts)) out.key << k.trimmed();
    } else if (const Table* t = Schema::accountSet().table(out.table)) {
        out.key = t->keyColumns();
    }
    // Without a key the row could not be recognised on the next run and would have no condition
    // for the existence check.
    if (out.key.isEmpty())
        throw Exception(QStringLiteral("声明的%1行没有主键，请写出它按哪些列识别").arg(out.table));
    return out;
}

// Every named table and column is one of the account set's: the statements
// below are made from these names.
void checkNames(const TableRow& r)
{
    // Views are refused as well, because the rows are going to be inserted.
    const Table* t = Schema::accountSet().table(r.table);
    if (!t || t->isView()) throw Exception(QStringLiteral("声明的行所在的表%1不存在").arg(r.table));
    for (const auto& [column, value] : r.values)
        if (!t->column(column)) throw Exception(QStringLiteral("声明的行所在的表%1没有列%2").arg(r.table, column));
    for (const QString& k : r.key) {
        if (!t->column(k)) throw Exception(QStringLiteral("声明的行所在的表%1没有列%2").arg(r.table, k));
        // Each key column becomes a bound value in the existence check, so the row itself has to
        // supply it.
        if (r.value(k).isUnassigned()) throw Exception(QStringLiteral("声明的%1行没有键列%2的值").arg(r.table, k));
    }
}

std::shared_ptr<const sql::SqlTranslator> translator()
{
    // Built from the schema on first use and then shared by all later calls.
    static const auto shared = std::make_shared<const sql::SqlTranslator>(std::make_shared<TranslatorCatalogue>(Schema::accountSet()));
    return shared;
}

} // namespace

// Ignores letter case, so a key may be spelt differently from the column in the values. A column
// the row does not carry gives an unassigned value.
Variant TableRow::value(const QString& column) const
{
    for (const auto& [name, v] : values)
        if (name.compare(column, Qt::CaseInsensitive) == 0) return v;
    return {};
}

// An unknown or empty name gives an empty array, which addMenuRows tells apart by looking at the
// name.
QByteArray declaredPicture(const QString& name)
{
    for (const pictures::DeclaredPicture& p : pictures::all)
        if (name == QLatin1String(p.name)) return QByteArray(reinterpret_cast<const char*>(p.bytes), qsizetype(p.size));
    return {};
}

std::vector<TableRow> declaredRows(const std::vector<const ModuleDeclaration*>& declarations, bool demo,
                                   const DemoCalendar& calendar)
{
    // Collected from every module before any row is made, so that an operation or a system may
    // refer to one declared in a later module. If a number is declared twice, the later name wins
    // here.
    QHash<QString, QString> handleNames;
    QHash<QString, QString> parents;
    for (const ModuleDeclaration* d : declarations) {
        for (const DeclaredHandle& h : d->handles) handleNames.insert(QString::fromUtf8(h.handleNo), QString::fromUtf8(h.name));
        for (const DeclaredSystem& s : d->menu.systems) parents.insert(QString::fromUtf8(s.sysNo), QString::fromUtf8(s.parent));
    }

    std::vector<TableRow> out;
    for (const ModuleDeclaration* d : declarations) {
        for (const DeclaredHandle& h : d->handles)
            out.push_back(row("TAQ003", {{"HandleNo", text(h.handleNo)}, {"HandleName", text(h.name)}, {"ButtonMark", textOrNull(h.actions)}},
                              {"HandleNo"}));
        for (const DeclaredBillKind& k : d->billKinds) {
            // A bill kind without a main table of its own gets its kind as TableName, and no row
            // in TAS003.
            out.push_back(row("TAS030",
                              {{"BlKindNo", text(k.kind)}, {"BlKindCode", text(k.kind)}, {"BlKindName", text(k.name)},
                               {"ObjectNo", k.objectNo}, {"StopUseState", 1}, {"IfDisplayInMenu", k.inMenu ? 1 : 0},
                               {"IfNeedIdntNo", k.needsNumber ? 1 : 0}, {"UserIdntNo", text(k.numberPrefix)},
                               {"NowBNPType", k.numbering}, {"TableName", text(k.mainTable ? k.mainTable : k.kind)}},
                              {"BlKindNo"}));
            if (k.mainTable)
                out.push_back(row("TAS003", {{"BlKindNo", text(k.kind)}, {"TableName", text(k.mainTable)}}, {"BlKindNo"}));
        }
        for (const DeclaredObject& o : d->objects) {
            // Reports and basic data have tables of the same shape under different names, so one
            // flag picks the table, its columns and its key.
            const bool report = o.type == DeclaredObject::Report;
            out.push_back(row(report ? "TAS051" : "TAS050",
                              {{report ? "ReportKindNo" : "BasedDataKindNo", text(o.no)},
                               {report ? "ReportKindName" : "BasedDataKindName", text(o.name)},
                               {"ObjectNo", o.objectNo}, {"StopUseState", 1}},
                              {report ? "ReportKindNo" : "BasedDataKindNo"}));
        }
        for (const DeclaredOperation& o : d->operations) {
            const QString handle = QString::fromUtf8(o.handleNo);
            // The name of an operation is copied from its handle, so an undeclared handle would
            // leave it blank; it is refused instead.
            if (!handleNames.contains(handle))
                throw Exception(QStringLiteral("对象%1的操作%2没有声明").arg(o.objectNo).arg(handle));
            out.push_back(row("TAS053",
                              {{"ObjectNo", o.objectNo}, {"HandleNo", handle}, {"HandleName", handleNames.value(handle)},
                               {"ButtonMark", 1}, {"ListSn", o.listSn}, {"IfRightList", o.onRight ? 1 : 0},
                               {"IfListHandleColumnbreak", 0}},
                              {"ObjectNo", "HandleNo"}));
        }
        for (const DeclaredPhrase& p : d->phrases)
            out.push_back(row("TAS001", {{"PhraseNo", p.no}, {"PhraseName", text(p.text)}}, {"PhraseNo"}));
        addMenuRows(d->menu, parents, out);
        // Ordinary rows do not receive the caller's calendar; only the demo rows below are moved
        // by it.
        for (const DeclaredRow& r : d->rows) out.push_back(genericRow(r));
        if (demo)
            for (const DeclaredRow& r : d->demoRows) out.push_back(genericRow(r, calendar));
    }
    // Runs once over the finished list, so rows made from typed declarations are checked just like
    // the free ones.
    for (const TableRow& r : out) checkNames(r);
    return out;
}

// Adds missing rows and never updates: a row whose key is present stays as it is, even if its
// other values differ from the declaration. Running it again therefore writes only what is still
// lacking, and the result counts the rows inserted.
int installDeclaredRows(db::Connection& connection, const std::vector<const ModuleDeclaration*>& declarations, bool demo,
                        const DemoCalendar& calendar)
{
    const std::vector<TableRow> rows = declaredRows(declarations, demo, calendar);
    db::Transaction tx(connection);
    db::SqlRunner run(connection, translator());
    int written = 0;
    for (const TableRow& r : rows) {
        // Names stand in the SQL as text, which checkNames has limited to the schema's own; values
        // are always bound. A key of ObjectNo and HandleNo gives "ObjectNo = ? AND HandleNo = ?",
        // with keyValues in the same order.
        QStringList where;
        std::vector<Variant> keyValues;
        for (const QString& k : r.key) {
            where << k + QStringLiteral(" = ?");
            keyValues.push_back(r.value(k));
        }
        // The query also sees rows inserted earlier in this loop, so when two declarations share a
        // key the first one is written and the second skipped.
        if (run.open(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(r.table, where.join(QStringLiteral(" AND "))), keyValues)->next())
            continue;
        QStringList columns, marks;
        std::vector<Variant> values;
        for (const auto& [column, value] : r.values) {
            columns << column;
            marks << QStringLiteral("?");
            values.push_back(value);
        }
        run.execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(r.table, columns.join(u','), marks.join(u',')), values);
        ++written;
    }
    tx.commit();
    return written;
}

// Installs the declarations of all modules with the settings the account set itself holds, which
// must therefore be in TAS007 beforehand for demo rows to be written.
int installDeclaredRows(db::Connection& connection)
{
    db::SqlRunner run(connection, translator());
    const bool demo = run.open(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'DemoAccountSet' AND CfgText = '1'"))->next();
    auto months = run.open(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'DemoMonths'"));
    // A missing row, a NULL or a text that is no whole number all give 0; " 3 " gives 3.
    const DemoCalendar calendar(months->next() && !months->isNull(0) ? months->getString(0).trimmed().toInt() : 0);
    return installDeclaredRows(connection, moduleDeclarations(), demo, calendar);
}

} // namespace orvia::schema
