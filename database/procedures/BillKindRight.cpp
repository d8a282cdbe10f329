/*
 * Answers whether an operator may act on a bill, in two steps: a right on the object behind the
 * bill's kind, then the bill's own row lying inside the operator's restriction of that object. A
 * kind code is first turned into an object number, which is looked up in TAQ001 or in the rights
 * kept for the current request. requireSaveRight joins both steps for a save, while
 * withRightOnKind puts the first step in front of a procedure body. The require functions refuse
 * by raising EDatabaseError, and the super user and the server's own calls pass.
 */
#include "database/procedures/BillKindRight.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/OperatorRestriction.h"
#include "database/procedures/OperatorRights.h"
#include "database/procedures/PlainName.h"
#include "database/procedures/ProtectedTables.h"
#include "database/procedures/WriteRights.h"
#include "database/schema/ModuleDeclarations.h"
#include "domain/rights/BillKindFields.h"
#include "platform/core/DateTime.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/Exceptions.h"

#include <algorithm>

namespace orvia::procedures {

// Any operation on the object counts. A kind without an object is looked up as -1, so the refusal
// relies on TAQ001 having no row with that number.
bool holdsRightOnKind(db::Connection& connection, const OperatorLogin& login, const QString& blKindNo)
{
    if (login.isSuperUser()) return true;
    return ProcSql(connection)
        .scalar(QStringLiteral("SELECT TOP 1 ID FROM TAQ001 WHERE LoginID = ? AND ObjectNo = ?"),
                {login.loginId, objectOfKind(connection, blKindNo)})
        .has_value();
}

int objectOfKind(db::Connection& connection, const QString& blKindNo)
{
    // Rows without an object number are filtered out in the query, so a bill kind registered
    // without one still falls through to the code tables. The result is -1 when neither table
    // gives a number, and callers must test for it.
    ProcSql sql(connection);
    const QString kind = blKindNo.trimmed();
    // A bill kind's object, else the object of the code table of that base-data kind.
    auto object = sql.scalar(QStringLiteral("SELECT ObjectNo FROM TAS030 WHERE BlKindNo = ? AND ObjectNo IS NOT NULL"), {kind});
    if (!object) object = sql.scalar(QStringLiteral("SELECT ObjectNo FROM TAS050 WHERE BasedDataKindNo = ? AND ObjectNo IS NOT NULL"), {kind});
    return object && !object->isEmpty() ? object->toInt() : -1;
}

QString noRightOnKindMessage(const QString& blKindNo)
{
    return QStringLiteral("当前操作员没有单据种类“%1”的操作权限。").arg(blKindNo.trimmed());
}

void requireRightOnKind(const ProcedureCall& call, const QString& blKindNo)
{
    // Asked before the exemption for a paired bill, so a client without a login is refused in that
    // case too.
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    // The paired bill of a save goes with the save's right.
    if (const WriteRights* rights = WriteRights::current(); login && rights && rights->carries(blKindNo)) return;
    if (login && !holdsRightOnKind(call.connection(), *login, blKindNo))
        throw EDatabaseError(noRightOnKindMessage(blKindNo));
}

std::optional<OperatorLogin> requireHandleOnKind(const ProcedureCall& call, const QString& blKindNo, int handleNo)
{
    // None means that no further check is needed, not that the right is missing: a missing right
    // raises instead.
    std::optional<OperatorLogin> login = requireClientLogin(call);
    if (!login || login->isSuperUser()) return std::nullopt;
    const int object = objectOfKind(call.connection(), blKindNo);
    const auto rights = readRights(call.connection(), login->loginId);
    if (object < 0 || !rights->holds(object, handleNo)) {
        // The message falls back to the kind's code and the bare operation number when no names
        // are known, so a refusal is never blank.
        const QString objectName = rights->objectName(object).isEmpty() ? blKindNo : rights->objectName(object);
        const QString handleName = rights->handleName(handleNo).isEmpty() ? QString::number(handleNo) : rights->handleName(handleNo);
        throw EDatabaseError(QStringLiteral("当前操作员没有“%1”的“%2”权限。").arg(objectName, handleName));
    }
    return login;
}

namespace {

// Splits a comma-separated field of the kind's map, dropping blanks: "A, B,,C" gives A, B and C.
// An empty field gives no columns, so nothing is checked for it.
QStringList columnsOf(const char* list)
{
    QStringList out;
    for (const QString& c : QString::fromLatin1(list).split(u',', Qt::SkipEmptyParts)) out << c.trimmed();
    return out;
}

} // namespace

// The code lists count by being present, not by having entries: a list that is present but empty
// permits no code and is therefore a restriction.
bool restrictsAnything(const OperatorRestriction& r)
{
    return r.companies || r.departments || r.employees || r.operationTypes || !r.startDate.isEmpty() || !r.endDate.isEmpty();
}

QStringList restrictionColumnsOf(const QString& blKindNo)
{
    // Must name the same fields that requireRowInRestriction reads. A caller that fetches only
    // these columns would otherwise report a missing one as absent, and its check would be
    // skipped.
    const rights::BillKindFields& fields = rights::billKindFields(blKindNo.trimmed());
    QStringList out;
    for (const char* list : {fields.company, fields.dept, fields.emp, fields.operType, fields.date}) out << columnsOf(list);
    return out;
}

void requireRowInRestriction(const OperatorRestriction& r, const QString& blKindNo,
                             const std::function<std::optional<Variant>(const QString& column)>& valueOf)
{
    const rights::BillKindFields& fields = rights::billKindFields(blKindNo.trimmed());
    // Pairs each group of columns with the codes permitted for it. Where a field names several
    // columns, every one the row has must hold a permitted code.
    const std::pair<const char*, const std::optional<QStringList>*> lists[] = {
        {fields.company, &r.companies}, {fields.dept, &r.departments}, {fields.emp, &r.employees},
        {fields.operType, &r.operationTypes}};
    for (const auto& [columns, permitted] : lists) {
        // An absent list means the operator is not limited in this respect.
        if (!*permitted) continue;
        for (const QString& column : columnsOf(columns)) {
            const std::optional<Variant> v = valueOf(column);
            // A column the row does not have is skipped, but one that is there and empty is
            // checked as the empty code, and so is refused unless the list contains an empty
            // entry.
            if (!v) continue;
            const QString code = v->isEmpty() ? QString() : v->toString().trimmed();
            if (!(*permitted)->contains(code))
                throw EDatabaseError(QStringLiteral("单据的%1“%2”不在当前操作员的数据权限之内。").arg(column, code));
        }
    }
    for (const QString& column : columnsOf(fields.date)) {
        const std::optional<Variant> v = valueOf(column);
        // Unlike an empty code, an empty date passes.
        if (!v || v->isEmpty() || v->toString().trimmed().isEmpty()) continue;
        // Dates are compared as yyyy-MM-dd text, which sorts like the dates themselves as long as
        // the limits have the same form. The time is dropped, so 2024-03-31 17:00 still passes an
        // end date of 2024-03-31.
        const QString day = v->toDateTime().date().toString(Qt::ISODate);
        if ((!r.startDate.isEmpty() && day < r.startDate) || (!r.endDate.isEmpty() && day > r.endDate))
            throw EDatabaseError(QStringLiteral("单据日期%1不在当前操作员的操作日期范围（%2至%3）之内。")
                                     .arg(day, r.startDate.isEmpty() ? QStringLiteral("不限") : r.startDate,
                                          r.endDate.isEmpty() ? QStringLiteral("不限") : r.endDate));
    }
}

void requireBillInRestriction(db::Connection& connection, int loginId, const QString& blKindNo, int objectNo,
                              const QString& mainTable, const QString& keyField, const QString& billNo)
{
    // Read first, so for an operator without limits neither the main table nor the bill is looked
    // up.
    const OperatorRestriction r = restrictionOfOperator(connection, loginId, objectNo);
    if (!restrictsAnything(r)) return;
    const QString kind = blKindNo.trimmed();
    ProcSql sql(connection);
    QString table = mainTable.trimmed();
    // The caller may leave the table empty; it is then taken from the kind's registration. If that
    // gives nothing either, the bill is refused, because its row cannot be checked.
    if (table.isEmpty())
        if (const auto t = sql.scalar(QStringLiteral("SELECT TableName FROM TAS003 WHERE BlKindNo = ?"), {kind}))
            table = t->toString().trimmed();
    if (table.isEmpty())
        throw EDatabaseError(QStringLiteral("单据种类“%1”没有登记主表，无法检查数据权限。").arg(kind));
    auto row = sql.open(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?")
                            .arg(clientTableName(connection, table), plainIdentifier(keyField)),
                        {billNo});
    // A bill that cannot be found cannot be shown to lie inside the restriction.
    if (!row->next()) throw EDatabaseError(QStringLiteral("没有找到单据“%1”，无法检查数据权限。").arg(billNo));
    // Looks the column up in the bill's row by name, ignoring case. The cursor must stay on that
    // row until the check returns, since values are read from it on demand.
    requireRowInRestriction(r, kind, [&](const QString& column) -> std::optional<Variant> {
        for (int i = 0; i < row->columnCount(); ++i)
            if (row->column(i).name.compare(column, Qt::CaseInsensitive) == 0) return row->value(i);
        return std::nullopt;
    });
}

void requireSaveRight(const ProcedureCall& call, const QString& blKindNo, const QString& billNo, const QString& keyField,
                      int mode)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    if (!login || login->isSuperUser()) return;
    db::Connection& connection = call.connection();
    const QString kind = blKindNo.trimmed();
    // Mode 0 is an append and 1 a change; every other value is treated as a delete, so 2 asks for
    // 204.
    const int handle = mode == 0 ? 201 : mode == 1 ? 203 : 204;
    const char* operation = mode == 0 ? "新增" : mode == 1 ? "修改" : "删除";
    const auto refuse = [&] {
        throw EDatabaseError(QStringLiteral("当前操作员没有单据种类“%1”的%2权限。").arg(kind, QString::fromUtf8(operation)));
    };
    int objectNo = -1;
    QString mainTable;
    // Inside a client's request the rights the server keeps answer without a read.
    if (WriteRights* rights = WriteRights::current(); rights && rights->checks()) {
        // This branch works from the rights held for the request. It asks first for some right on
        // the object, then for the operation itself, which managesRecords may grant for this one
        // bill instead.
        const RightsSnapshot& r = rights->rightsNow();
        objectNo = r.objectOfKind(kind);
        if (objectNo <= 0 || !r.handles.contains(objectNo)) throw EDatabaseError(noRightOnKindMessage(kind));
        if (!r.holds(objectNo, handle) && !rights->managesRecords(kind, handle, {billNo})) refuse();
        // Ends here without touching the database when the operator has no restriction on this
        // object.
        if (!r.restricted.contains(objectNo)) return;
        mainTable = r.mainTableOfKind(kind);
    } else {
        // Outside such a request the tables are read: first any right on the kind, then the row
        // for this operation. The main table stays empty and is found by requireBillInRestriction.
        requireRightOnKind(call, blKindNo);
        ProcSql sql(connection);
        objectNo = objectOfKind(connection, kind);
        if (!sql.scalar(QStringLiteral("SELECT TOP 1 ID FROM TAQ001 WHERE LoginID = ? AND ObjectNo = ? AND HandleNo = ?"),
                        {login->loginId, objectNo, QString::number(handle)}))
            refuse();
    }
    // A save's closing entry comes after its rows, a delete's before them: the
    // row checked is the one saved, or the one about to be deleted.
    requireBillInRestriction(connection, login->loginId, kind, objectNo, mainTable, keyField, billNo);
}

ProcedureBody withRightOnKind(const char* kindParam, ProcedureBody body, PairedSource paired)
{
    // The closure keeps the pointer kindParam, not a copy of its text, so the name passed in must
    // outlive the definition, as a string literal does.
    return [kindParam, paired, body = std::move(body)](const ProcedureCall& call) {
        const QString kind = textParam(call, kindParam);
        // Stays empty unless the caller lets a paired source count and the kind has one; the plain
        // check on the kind then applies.
        const QString source = paired == PairedSource::Counts ? schema::pairedSourceKind(kind) : QString();
        if (source.isEmpty()) {
            requireRightOnKind(call, kind);
        } else {
            const std::optional<OperatorLogin> login = requireClientLogin(call);
            // Either right is enough, but the refusal names the kind that was asked for, not its
            // source.
            if (login && !holdsRightOnKind(call.connection(), *login, kind) && !holdsRightOnKind(call.connection(), *login, source))
                throw EDatabaseError(noRightOnKindMessage(kind));
        }
        return body(call);
    };
}

void requireRightOnKindOfEach(std::vector<ProcedureDefinition>& definitions, PairedSource paired)
{
    // Wraps each body in place, so a second run over the same definitions would check twice. The
    // names are tried in the order listed and the first one found decides: a procedure with both
    // "@BlKindNo" and "@ExamineBlKindNo" is checked on "@BlKindNo". Definitions with none of them
    // keep their body unchanged.
    for (ProcedureDefinition& def : definitions)
        for (const char* name : {"@BlKindNo", "@ExamineBlKindNo", "@BlTypeNo", "@BLTYSN"}) {
            const bool takes = std::any_of(def.parameters.begin(), def.parameters.end(), [&](const ProcedureParameter& p) {
                return p.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
            });
            if (!takes) continue;
            def.body = withRightOnKind(name, std::move(def.body), paired);
            break;
        }
}

} // namespace orvia::procedures
