/*
 * Carries out the procedure calls that insert, change, reorder, copy, import and delete rows of
 * TAF225, and registers them at the end. A call resolves its operator, loads the row's maker,
 * viewers and kind through layoutRow, and passes requireWriter before an existing row is altered;
 * copying needs only LayoutVisibleTo. Layouts and query templates share the table, and ObjectKind
 * 2 marks a query template. Results go back through output parameters and the return value, so the
 * handlers return a null cursor. Output numbers are set after the commit, so a call that fails
 * does not hand out a number.
 */
#include "database/procedures/reports/ReportTemplateProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/reports/FormulaProcedures.h"
#include "platform/core/Exceptions.h"
#include "platform/db/drivers/Driver.h"

#include <QStringList>

namespace orvia::procedures {

namespace {

// One counter serves layouts and query templates alike, because both keep their number in
// ReportTemplateNo and both draw it through newNumber.
const QString CounterKey = QStringLiteral("inc|taf225");

// The caller; the server's own calls act as the super user.
OperatorLogin caller(const ProcedureCall& call)
{
    // The login built for a server call has no handlerNo. A row it inserts therefore gets an empty
    // maker, while makerAfterWrite and copyLayout fall back to the maker already on the row.
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    return login ? *login : OperatorLogin{1, QString()};
}

// What the permission checks need to know of a row. The handler is already trimmed, the viewers
// are still the raw list that LayoutVisibleTo splits, and queryTemplate is true only for
// ObjectKind 2.
struct LayoutRow {
    QString handler, viewers;
    bool queryTemplate = false;
};

// Returns nothing when the number is not in the table, which callers must tell apart from a row
// whose columns are NULL.
std::optional<LayoutRow> layoutRow(ProcSql& sql, int number)
{
    auto rows = sql.open(QStringLiteral("SELECT ReportHandlerNo, ReportAccessingManList, ObjectKind FROM TAF225 WHERE ReportTemplateNo = ?"),
                         {Variant(number)});
    if (!rows->next())
        return std::nullopt;
    // A NULL maker becomes an empty string, which mayWrite never matches to an operator, so only
    // the super user can change such a row. A NULL ObjectKind counts as an ordinary layout.
    return LayoutRow{rows->isNull(0) ? QString() : rows->getString(0).trimmed(), rows->isNull(1) ? QString() : rows->getString(1),
                     !rows->isNull(2) && rows->getInt64(2) == 2};
}

// The empty test comes first because an operator without an employee number would otherwise equal
// a row without a maker. The comparison is exact: "E01" does not own a row of "e01". Both sides
// are trimmed, the row's side in layoutRow.
bool mayWrite(const LayoutRow& row, const OperatorLogin& who)
{
    return who.isSuperUser() || (!who.handlerNo.trimmed().isEmpty() && row.handler == who.handlerNo.trimmed());
}

// Throws instead of returning a result, so the handler is left at once. Callers run it before
// their first write, which means a refused call has changed nothing.
void requireWriter(const LayoutRow& row, const OperatorLogin& who, int number)
{
    if (!mayWrite(row, who))
        throw EDatabaseError(QStringLiteral("自定义报表%1不是您设置的，只有它的设置人才能修改、排序或删除它！").arg(number));
}

// The maker a write leaves on the row: the writer, except that the super user keeps the maker.
QString makerAfterWrite(const LayoutRow& row, const OperatorLogin& who)
{
    // When the super user saves a row of E01, E01 stays its maker. A row without a maker takes the
    // super user's own number, which may be empty too. For anyone else requireWriter has already
    // shown that the writer is the maker, so the value written is the one already there.
    if (who.isSuperUser() && !row.handler.isEmpty())
        return row.handler;
    return who.handlerNo.trimmed();
}

// A number nobody holds: the counter runs past numbers an import brought in.
int newNumber(ProcSql& sql)
{
    // Each pass draws a fresh number, and a number found in the table is dropped. If the counter
    // gives 120 and an imported row holds 120, the loop draws again until a number is free.
    // Callers have opened their transaction before this, so the test and the INSERT that uses the
    // number belong to the same transaction.
    for (;;) {
        const int64_t number = drawCounter(sql.connection(), CounterKey);
        // Tested while the value is still 64 bits wide, since the column is handled as an int and
        // the casts below would otherwise change the number.
        if (number > INT32_MAX)
            throw EDatabaseError(QStringLiteral("自定义报表的编号已用完。"));
        if (!sql.scalar(QStringLiteral("SELECT ReportTemplateNo FROM TAF225 WHERE ReportTemplateNo = ?"), {Variant(int(number))}))
            return int(number);
    }
}

// Places are counted separately for each report. With places 1, 2 and 5 taken the next is 6: gaps
// are not filled.
int nextListNo(ProcSql& sql, const QString& objectNo)
{
    const auto last = sql.scalar(QStringLiteral("SELECT MAX(ListNo) FROM TAF225 WHERE ReportObjectNo = ?"), {Variant(objectNo)});
    // MAX over no rows still returns one row holding NULL, so the value must be tested for empty
    // as well as the result for being there. Both cases start the list at 1.
    return last && !last->isEmpty() ? last->toInt() + 1 : 1;
}

Variant paramValue(const ProcedureCall& call, const char* name) { return call.param(QString::fromLatin1(name)).value; }

// Adds a layout with the caller as its maker, at the end of its report's list. The filter, total
// and list settings are not part of this INSERT; saveSettings writes them later under the number
// returned here.
std::unique_ptr<db::Cursor> insertLayout(const ProcedureCall& call)
{
    const OperatorLogin who = caller(call);
    const QString objectNo = textParam(call, "@ObjectNo").trimmed();
    // The report number is what nextListNo counts by, so a layout without one is refused before a
    // number is drawn.
    if (objectNo.isEmpty())
        throw EDatabaseError(QStringLiteral("没有给出自定义报表所属的报表。"));
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    const int number = newNumber(sql);
    sql.execute(QStringLiteral("INSERT INTO TAF225 (ReportTemplateNo, ReportTemplateName, ReportObjectNo, ReportTemplateExp, ReportHandlerNo, "
                               "ReportAccessingManList, ListNo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                {Variant(number), Variant(textParam(call, "@Name")), Variant(objectNo), Variant(textParam(call, "@Note")),
                 Variant(who.handlerNo.trimmed()), Variant(textParam(call, "@Viewers")), Variant(nextListNo(sql, objectNo))});
    tx.commit();
    // Set only after the commit, so the client never receives the number of a row that was not
    // stored.
    call.param(QStringLiteral("@TemplateNo")).value = Variant(number);
    call.setReturnValue(0);
    return nullptr;
}

// Runs `write` on the row of @TemplateNo for its writer; nothing when the number is not there.
std::unique_ptr<db::Cursor> onOwnRow(const ProcedureCall& call, const std::function<void(ProcSql&, const LayoutRow&, const OperatorLogin&, int)>& write)
{
    const OperatorLogin who = caller(call);
    const int number = intParam(call, "@TemplateNo");
    ProcSql sql(call.connection());
    // A missing number skips the whole block and still returns 0, so the return value does not
    // tell the client whether a row was changed.
    if (const auto row = layoutRow(sql, number)) {
        requireWriter(*row, who, number);
        db::Transaction tx(call.connection());
        // An exception from the callback leaves before commit is reached. Callbacks may therefore
        // still refuse the write, as deleteLayout does.
        write(sql, *row, who, number);
        tx.commit();
    }
    call.setReturnValue(0);
    return nullptr;
}

// Writes name, note, viewer list and maker, and leaves the settings columns as they are. The
// lambda can capture the call by reference because onOwnRow runs it before returning.
std::unique_ptr<db::Cursor> saveHeader(const ProcedureCall& call)
{
    return onOwnRow(call, [&call](ProcSql& sql, const LayoutRow& row, const OperatorLogin& who, int number) {
        sql.execute(QStringLiteral("UPDATE TAF225 SET ReportTemplateName = ?, ReportTemplateExp = ?, ReportHandlerNo = ?, ReportAccessingManList = ? "
                                   "WHERE ReportTemplateNo = ?"),
                    {Variant(textParam(call, "@Name")), Variant(textParam(call, "@Note")), Variant(makerAfterWrite(row, who)),
                     Variant(textParam(call, "@Viewers")), Variant(number)});
    });
}

// Counterpart of saveHeader for the filter, total and list columns. Name, note and viewers stay,
// so the two can be saved in either order without undoing each other.
std::unique_ptr<db::Cursor> saveSettings(const ProcedureCall& call)
{
    return onOwnRow(call, [&call](ProcSql& sql, const LayoutRow& row, const OperatorLogin& who, int number) {
        sql.execute(QStringLiteral("UPDATE TAF225 SET ReportFilterComponentMessage = ?, ReportTotalField = ?, ReportListField = ?, ReportHandlerNo = ? "
                                   "WHERE ReportTemplateNo = ?"),
                    {Variant(textParam(call, "@Filter")), Variant(textParam(call, "@Total")), Variant(textParam(call, "@List")),
                     Variant(makerAfterWrite(row, who)), Variant(number)});
    });
}

// The writer check has already passed in onOwnRow when the callback runs, so what remains is the
// kind of the row.
std::unique_ptr<db::Cursor> deleteLayout(const ProcedureCall& call)
{
    return onOwnRow(call, [](ProcSql& sql, const LayoutRow& row, const OperatorLogin&, int number) {
        // A query template also has entries in TAF344, which only deleteQueryTemplate clears;
        // deleting it here would leave them behind.
        if (row.queryTemplate)
            throw EDatabaseError(QStringLiteral("%1是查询模板，不是自定义报表。").arg(number));
        sql.execute(QStringLiteral("DELETE FROM TAF225 WHERE ReportTemplateNo = ?"), {Variant(number)});
    });
}

// Changes only ListNo and leaves the maker alone. It does not go through onOwnRow because there
// the writer check would come first, even for a place that stays the same.
std::unique_ptr<db::Cursor> orderLayout(const ProcedureCall& call)
{
    const OperatorLogin who = caller(call);
    const int number = intParam(call, "@TemplateNo");
    const int listNo = intParam(call, "@ListNo");
    ProcSql sql(call.connection());
    // A place that does not change needs no right: the window renumbers the whole list.
    const auto place = sql.scalar(QStringLiteral("SELECT ListNo FROM TAF225 WHERE ReportTemplateNo = ?"), {Variant(number)});
    // If the window sends 1, 2, 3 for rows stored as 1, 2, 4, only the third row is checked and
    // written. A NULL place counts as different, so giving such a row its first place needs the
    // writer's right. An unknown number yields no place and changes nothing.
    if (place && (place->isEmpty() || place->toInt() != listNo)) {
        requireWriter(*layoutRow(sql, number), who, number);
        sql.execute(QStringLiteral("UPDATE TAF225 SET ListNo = ? WHERE ReportTemplateNo = ?"), {Variant(listNo), Variant(number)});
    }
    call.setReturnValue(0);
    return nullptr;
}

// Asks for the right to see the source, not to change it, because the source row is only read and
// the new row belongs to the copier.
std::unique_ptr<db::Cursor> copyLayout(const ProcedureCall& call)
{
    const OperatorLogin who = caller(call);
    const int source = intParam(call, "@TemplateNo");
    const QString name = textParam(call, "@Name");
    // Set before the early returns below, so a blank name or an unknown source reports 0 as the
    // new number without raising an error.
    call.param(QStringLiteral("@TemplateNo2")).value = Variant(0);
    call.setReturnValue(0);
    if (name.trimmed().isEmpty())
        return nullptr;
    ProcSql sql(call.connection());
    const auto row = layoutRow(sql, source);
    if (!row)
        return nullptr;
    if (!who.isSuperUser() && !LayoutVisibleTo(row->handler, row->viewers, who.handlerNo))
        throw EDatabaseError(QStringLiteral("您不能查看自定义报表%1，不能复制它！").arg(source));
    db::Transaction tx(call.connection());
    const int number = newNumber(sql);
    // The database copies the settings itself, so they need not be fetched first. Only number,
    // name, note and maker are replaced. ObjectKind comes along, so a copied query template stays
    // one, and ListNo too, so the copy starts at the place of its source. The arguments must
    // follow the order of the marks: the four new values, then the source number.
    sql.execute(QStringLiteral("INSERT INTO TAF225 (ReportTemplateNo, ReportTemplateName, ReportTemplateExp, ReportObjectNo, ReportFilterComponentMessage, "
                               "ReportTotalField, ReportListField, ReportAccessingManList, ReportHandlerNo, ObjectKind, ListNo, IfService, "
                               "ServiceSQLSentence, ChsNo) SELECT ?, ?, ?, ReportObjectNo, ReportFilterComponentMessage, ReportTotalField, "
                               "ReportListField, ReportAccessingManList, ?, ObjectKind, ListNo, IfService, ServiceSQLSentence, ChsNo "
                               "FROM TAF225 WHERE ReportTemplateNo = ?"),
                {Variant(number), Variant(name), Variant(textParam(call, "@Note")),
                 Variant(who.handlerNo.trimmed().isEmpty() ? row->handler : who.handlerNo.trimmed()), Variant(source)});
    tx.commit();
    call.param(QStringLiteral("@TemplateNo2")).value = Variant(number);
    return nullptr;
}

// The columns of an exported row, as its parameters are named.
const QStringList& importColumns()
{
    // The order matters: ReportTemplateNo must stay first, because importLayout skips index 0 when
    // it builds the UPDATE. The same list also names the INSERT columns and the registered
    // parameters, so a column added here reaches all three.
    static const QStringList columns{QStringLiteral("ReportTemplateNo"),   QStringLiteral("ReportTemplateName"),
                                     QStringLiteral("ReportTemplateExp"),  QStringLiteral("ReportObjectNo"),
                                     QStringLiteral("ReportFilterComponentMessage"), QStringLiteral("ReportTotalField"),
                                     QStringLiteral("ReportListField"),    QStringLiteral("ReportAccessingManList"),
                                     QStringLiteral("ReportHandlerNo"),    QStringLiteral("ObjectKind"),
                                     QStringLiteral("ListNo"),             QStringLiteral("IfService"),
                                     QStringLiteral("ServiceSQLSentence"), QStringLiteral("ChsNo")};
    return columns;
}

// Stores an exported row under its own number instead of drawing one, which is why newNumber has
// to test for numbers in use.
std::unique_ptr<db::Cursor> importLayout(const ProcedureCall& call)
{
    const OperatorLogin who = caller(call);
    const int number = intParam(call, "@ReportTemplateNo");
    if (number <= 0)
        throw EDatabaseError(QStringLiteral("自定义报表的编号%1无效。").arg(number));
    std::vector<Variant> values;
    // Keeps values parallel to importColumns(), index for index; both statements below rely on
    // that. The number is taken from the checked integer, the other values as they arrived.
    for (const QString& column : importColumns())
        values.push_back(column == u"ReportTemplateNo" ? Variant(number) : call.param(u'@' + column).value);
    ProcSql sql(call.connection());
    const auto row = layoutRow(sql, number);
    // A number not yet in the table has no maker to protect, so only the replacement of an
    // existing row is checked.
    if (row)
        requireWriter(*row, who, number);
    db::Transaction tx(call.connection());
    if (row) {
        QStringList assignments;
        std::vector<Variant> args;
        // Starts at 1 because index 0 is the key, which goes into the WHERE clause instead. The
        // maker is among the replaced columns, so it comes from the exported row and not from
        // makerAfterWrite.
        for (size_t i = 1; i < values.size(); ++i) {
            // Column names can be joined into the text because they come from the fixed list; the
            // values are bound.
            assignments << importColumns()[qsizetype(i)] + QStringLiteral(" = ?");
            args.push_back(values[i]);
        }
        args.push_back(Variant(number));
        sql.execute(QStringLiteral("UPDATE TAF225 SET ") + assignments.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ReportTemplateNo = ?"), args);
    } else {
        QStringList marks;
        for (size_t i = 0; i < values.size(); ++i) marks << QStringLiteral("?");
        sql.execute(QStringLiteral("INSERT INTO TAF225 (") + importColumns().join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                        marks.join(QStringLiteral(", ")) + u')',
                    values);
    }
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

// Creates a query template when @TemplateNo is "-1" and otherwise rewrites an existing one.
// @Written tells the client which happened: a number when a row was stored, empty when nothing
// was.
std::unique_ptr<db::Cursor> saveQueryTemplate(const ProcedureCall& call)
{
    const OperatorLogin who = caller(call);
    const QString given = textParam(call, "@TemplateNo").trimmed();
    const QString objectNo = textParam(call, "@ObjectNo").trimmed();
    const bool directRun = intParam(call, "@Service") != 0;
    ProcSql sql(call.connection());
    call.param(QStringLiteral("@Written")).value = Variant(QString());
    call.setReturnValue(0);
    int number = 0;
    QString maker = who.handlerNo.trimmed();
    if (given != u"-1") {
        bool ok = false;
        number = given.toInt(&ok);
        // Text that is not a number is treated like an unknown number. Both, and a number that
        // belongs to an ordinary layout, return quietly with @Written still empty.
        const auto row = ok ? layoutRow(sql, number) : std::nullopt;
        if (!row || !row->queryTemplate)
            return nullptr;
        requireWriter(*row, who, number);
        maker = makerAfterWrite(*row, who);
    }
    db::Transaction tx(call.connection());
    if (given == u"-1")
        number = newNumber(sql);
    // Computed for an update as well, and the row's own place is part of the maximum. A template
    // at place 3 in a list that ends at 5 moves to 6 when it is saved again under the same report.
    const int listNo = nextListNo(sql, objectNo);
    // The statement is kept only when @Service is not zero. Otherwise an empty Variant is written,
    // so switching the service off also clears a statement stored earlier.
    const Variant serviceSql = directRun ? Variant(textParam(call, "@Sql")) : Variant();
    if (given == u"-1") {
        sql.execute(QStringLiteral("INSERT INTO TAF225 (ReportTemplateNo, ReportTemplateName, ReportObjectNo, ReportTemplateExp, ReportHandlerNo, "
                                   "ReportFilterComponentMessage, ObjectKind, ReportTotalField, IfService, ServiceSQLSentence, ChsNo, ListNo) "
                                   "VALUES (?, ?, ?, ?, ?, ?, 2, '', ?, ?, ?, ?)"),
                    {Variant(number), Variant(textParam(call, "@Name")), Variant(objectNo), Variant(textParam(call, "@Exp")), Variant(maker),
                     Variant(textParam(call, "@Doc")), Variant(directRun ? 1 : 0), serviceSql, Variant(textParam(call, "@ChsNo")), Variant(listNo)});
        // Only a new template gets this entry, under its maker and at the same place as in TAF225.
        // An update leaves the TAF344 rows as they are.
        sql.execute(QStringLiteral("INSERT INTO TAF344 (UserNo, ReportObjectNo, ReportTemplateNo, IfEnterListMark, ListSn) VALUES (?, ?, ?, 0, ?)"),
                    {Variant(maker), Variant(objectNo), Variant(number), Variant(listNo)});
    } else {
        sql.execute(QStringLiteral("UPDATE TAF225 SET ReportTemplateName = ?, ReportObjectNo = ?, ReportTemplateExp = ?, ReportHandlerNo = ?, "
                                   "ReportFilterComponentMessage = ?, ObjectKind = 2, ReportTotalField = '', IfService = ?, ServiceSQLSentence = ?, "
                                   "ChsNo = ?, ListNo = ? WHERE ReportTemplateNo = ?"),
                    {Variant(textParam(call, "@Name")), Variant(objectNo), Variant(textParam(call, "@Exp")), Variant(maker),
                     Variant(textParam(call, "@Doc")), Variant(directRun ? 1 : 0), serviceSql, Variant(textParam(call, "@ChsNo")), Variant(listNo),
                     Variant(number)});
    }
    tx.commit();
    call.param(QStringLiteral("@Written")).value = Variant(QString::number(number));
    return nullptr;
}

std::unique_ptr<db::Cursor> deleteQueryTemplate(const ProcedureCall& call)
{
    const OperatorLogin who = caller(call);
    const int number = intParam(call, "@TemplateNo");
    ProcSql sql(call.connection());
    const auto row = layoutRow(sql, number);
    // The check covers query templates only. An ordinary layout with this number is neither
    // checked nor deleted, since the DELETE below is bound to the same condition.
    if (row && row->queryTemplate)
        requireWriter(*row, who, number);
    db::Transaction tx(call.connection());
    if (row && row->queryTemplate) {
        sql.execute(QStringLiteral("DELETE FROM TAF225 WHERE ReportTemplateNo = ? AND ObjectKind = 2"), {Variant(number)});
    }
    // Must follow the DELETE above, or NOT EXISTS would still find the template and keep its
    // entries. It runs even when no template was found, which clears entries left over from one
    // already gone, while those of a number still held by an ordinary layout stay.
    sql.execute(QStringLiteral("DELETE FROM TAF344 WHERE ReportTemplateNo = ? AND NOT EXISTS (SELECT 1 FROM TAF225 WHERE ReportTemplateNo = ?)"),
                {Variant(number), Variant(number)});
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

bool LayoutVisibleTo(const QString& handlerNo, const QString& viewers, const QString& employeeNo)
{
    const QString me = employeeNo.trimmed();
    // The maker sees the layout even when the viewer list leaves him out. The empty test keeps an
    // employee without a number from matching a row without a maker.
    if (!me.isEmpty() && handlerNo.trimmed() == me)
        return true;
    const QStringList listed = CodesOfList(viewers);
    // With the list 'E01','E07', E07 may see the layout and E0 may not, as whole entries are
    // compared. An employee without a number sees only layouts whose list is empty.
    return listed.isEmpty() || (!me.isEmpty() && listed.contains(me));
}

std::vector<ProcedureDefinition> reportTemplateProcedures()
{
    std::vector<ProcedureParameter> importParameters{returnValue(), input("@ReportTemplateNo", ftInteger)};
    // Builds one parameter per exported column, named with the same '@' prefix that importLayout
    // looks up. The number is skipped because it already stands in front as an integer.
    for (const QString& column : importColumns()) {
        if (column == u"ReportTemplateNo")
            continue;
        const QByteArray name = '@' + column.toLatin1();
        // These three are declared as integers; the remaining columns go as memo, whatever their
        // length.
        const bool number = column == u"ObjectKind" || column == u"ListNo" || column == u"IfService";
        importParameters.push_back({QString::fromLatin1(name), number ? ftInteger : ftMemo, pdInput, 0, {}});
    }
    // Each entry ties a procedure name to its parameters and its handler. The names must match the
    // strings the handlers read, and @TemplateNo is text for QueryTemplateSave because
    // saveQueryTemplate compares it with "-1".
    return {{QStringLiteral("ReportLayoutInsert;1"),
             {returnValue(), input("@ObjectNo", ftString, 20), input("@Name", ftString, 100), input("@Viewers", ftMemo), input("@Note", ftString, 200),
              output("@TemplateNo", ftInteger)},
             insertLayout},
            {QStringLiteral("ReportLayoutHeader;1"),
             {returnValue(), input("@TemplateNo", ftInteger), input("@Name", ftString, 100), input("@Viewers", ftMemo), input("@Note", ftString, 200)},
             saveHeader},
            {QStringLiteral("ReportLayoutSettings;1"),
             {returnValue(), input("@TemplateNo", ftInteger), input("@Filter", ftMemo), input("@Total", ftMemo), input("@List", ftMemo)},
             saveSettings},
            {QStringLiteral("ReportLayoutDelete;1"), {returnValue(), input("@TemplateNo", ftInteger)}, deleteLayout},
            {QStringLiteral("ReportLayoutOrder;1"), {returnValue(), input("@TemplateNo", ftInteger), input("@ListNo", ftInteger)}, orderLayout},
            {QStringLiteral("ReportLayoutCopy;1"),
             {returnValue(), input("@TemplateNo", ftInteger), input("@Name", ftString, 100), input("@Note", ftString, 200),
              output("@TemplateNo2", ftInteger)},
             copyLayout},
            {QStringLiteral("ReportLayoutImport;1"), importParameters, importLayout},
            {QStringLiteral("QueryTemplateSave;1"),
             {returnValue(), input("@TemplateNo", ftString, 20), input("@ObjectNo", ftString, 20), input("@Name", ftString, 100),
              input("@Exp", ftString, 200), input("@Doc", ftMemo), input("@Service", ftInteger), input("@Sql", ftMemo), input("@ChsNo", ftString, 50),
              output("@Written", ftString, 20)},
             saveQueryTemplate},
            {QStringLiteral("QueryTemplateDelete;1"), {returnValue(), input("@TemplateNo", ftInteger)}, deleteQueryTemplate}};
}

} // namespace orvia::procedures
