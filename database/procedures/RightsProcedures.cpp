/*
 * Answers what an operator may see and do: the objects and operations he holds rights on (TAQ001),
 * and the limits of his restriction row (TAQ010) on companies, departments, employees, business
 * types, time and money. restrictionOf loads the row, allowed turns a stored list into codes or
 * into no limit, and listProcedure and timeProcedure wrap the results as procedure bodies.
 * restrictionOfOperator runs the same conversions for direct callers, so both routes follow one
 * set of rules. The super user passes before any restriction is read.
 */
#include "database/procedures/AccountSetProcedures.h"
#include "platform/core/BusinessClock.h"
#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/OperatorRestriction.h"

#include <QDate>

namespace orvia::procedures {

namespace {

constexpr int SuperUser = 1;
// A stored list of this text restricts nothing.
const QString AllAllowed = QStringLiteral("-1");
// A list that lets nothing through: no identifier equals it.
const QString NothingAllowed = QStringLiteral("-1");

// The operator's restriction row for an object (TAQ010); none when he has none.
struct Restriction {
    // Tells a missing row from a row with empty fields: without a row nothing is limited, while
    // the lists of a present row are still judged by allowed.
    bool present = false;
    Variant leashMonth, startDt, endDt, companies, departments, employees, operationTypes, moneyLimit;
};

// The super user returns before the query, so a TAQ010 row stored for him has no effect. When
// several rows match, the one with the lowest ID decides and the rest are ignored.
Restriction restrictionOf(db::Connection& connection, int loginId, int objectNo)
{
    Restriction r;
    if (loginId == SuperUser) return r;
    ProcSql sql(connection);
    auto row = sql.open(QStringLiteral("SELECT LeashMonth, StartDt, EndDt, CompanyList, DeptList, EmployeeList, "
                                       "OperationType, MoneyLimit FROM TAQ010 WHERE LoginID = ? AND ObjectNo = ? ORDER BY ID"),
                        {loginId, objectNo});
    if (!row->next()) return r;
    r.present = true;
    r.leashMonth = row->value(0);
    r.startDt = row->value(1);
    r.endDt = row->value(2);
    r.companies = row->value(3);
    r.departments = row->value(4);
    r.employees = row->value(5);
    r.operationTypes = row->value(6);
    r.moneyLimit = row->value(7);
    return r;
}

Restriction restrictionOf(const ProcedureCall& call)
{
    const int loginId = intParam(call, "@LoginID");
    // Tested before @ObjectNo is read, so the super user's answer does not depend on that
    // parameter.
    if (loginId == SuperUser) return {};
    return restrictionOf(call.connection(), loginId, intParam(call, "@ObjectNo"));
}

// Maps a login to its employee number, the key of the company and department assignments. A login
// without a TAQ005 row gives an empty string instead of raising.
QString handlerOf(db::Connection& connection, int loginId)
{
    ProcSql sql(connection);
    const auto v = sql.scalar(QStringLiteral("SELECT HandlerNo FROM TAQ005 WHERE LoginID = ?"), {loginId});
    return v ? v->toString() : QString();
}

// Takes over the cursor and releases it on return. Only the first column is read, in the order of
// the query.
QStringList column(std::unique_ptr<db::Cursor> rows)
{
    QStringList out;
    while (rows->next()) out << rows->getString(0);
    return out;
}

// Example: "01, 02,,01" gives {01, 02}. Empty items and repeats go, and the order of first
// appearance stays.
QStringList splitList(const QString& text)
{
    QStringList out;
    for (const QString& item : text.split(u',')) {
        const QString t = item.trimmed();
        if (!t.isEmpty() && !out.contains(t)) out << t;
    }
    return out;
}

// The restriction's list of a kind. nullopt: no restriction. An empty list
// given means "the operator's own" (`own`); a list that names nothing lets
// nothing through.
using OwnList = std::function<QStringList()>;
std::optional<QStringList> allowed(const Variant& stored, const OwnList& own)
{
    const QString text = stored.toString().trimmed();
    // Three cases end without a limit: no stored value, the text -1, and blank text for a kind
    // that passes no own function.
    if (stored.isEmpty() || text == AllAllowed || (text.isEmpty() && !own)) return std::nullopt;
    // The own function is called here and not by the callers, so its query runs only for blank
    // text. A stored "01,02" gives {01, 02} without touching the assignment tables.
    QStringList items = text.isEmpty() ? own() : splitList(text);
    // An operator whose own lookup finds no row, or a stored list of bare commas, gets {-1}
    // instead of an empty list that a reader could take for no limit.
    if (items.isEmpty()) items << NothingAllowed;
    return items;
}

// The permitted codes of each kind for an operator (nullopt: not restricted).
std::optional<QStringList> companiesOf(db::Connection& c, int loginId, const Restriction& r)
{
    // His own companies are the TAF182 rows of his employee number with Start1State = 1; other
    // assignments do not count.
    return allowed(r.companies, [&] {
        return column(ProcSql(c).open(QStringLiteral("SELECT DISTINCT ComNo FROM TAF182 WHERE EmpNo = ? AND "
                                                     "Start1State = 1 ORDER BY ComNo"),
                                      {handlerOf(c, loginId)}));
    });
}
std::optional<QStringList> departmentsOf(db::Connection& c, int loginId, const Restriction& r)
{
    // Here StopUseState = 1 keeps a department in the list, so the condition must not be turned
    // round on the strength of the column's name.
    return allowed(r.departments, [&] {
        return column(ProcSql(c).open(QStringLiteral("SELECT DISTINCT DeptNo FROM TAF183 WHERE EmpNo = ? AND "
                                                     "StopUseState = 1 ORDER BY DeptNo"),
                                      {handlerOf(c, loginId)}));
    });
}
std::optional<QStringList> employeesOf(db::Connection& c, int loginId, const Restriction& r)
{
    // The own list is just the operator himself, so a blank employee list limits him to his own
    // employee number.
    return allowed(r.employees, [&] { return QStringList{handlerOf(c, loginId)}; });
}
// An empty business-type list is no restriction.
std::optional<QStringList> operationTypesOf(db::Connection&, int, const Restriction& r)
{
    // The empty function tests false in allowed, which sends blank text down the unrestricted
    // path. Passing a lambda here would turn blank into an own list.
    return allowed(r.operationTypes, OwnList());
}

using ListOf = std::function<std::optional<QStringList>(const ProcedureCall&, const Restriction&)>;

ListOf forCaller(std::optional<QStringList> (*of)(db::Connection&, int, const Restriction&))
{
    // Adapts the functions above, which take a connection and a login, to the form listProcedure
    // expects. @LoginID is read when the procedure runs, not when it is registered.
    return [of](const ProcedureCall& call, const Restriction& r) { return of(call.connection(), intParam(call, "@LoginID"), r); };
}

// "@Success" 1 with no rows: no restriction; 0 with the allowed identifiers.
ProcedureBody listProcedure(const char* columnName, ListOf list)
{
    const QString name = QString::fromLatin1(columnName);
    // The name and the list function are captured by value because the body is kept in the
    // definition and runs long after this call has returned.
    return [name, list](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
        const Restriction r = restrictionOf(call);
        // Without a restriction row the list function is not called at all, so no assignment is
        // looked up.
        const std::optional<QStringList> items = r.present ? list(call, r) : std::nullopt;
        db::ColumnInfo info;
        info.name = name;
        info.type = ftString;
        info.size = 20;
        auto rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{info});
        if (items)
            for (const QString& item : *items) rows->addRow({item});
        // The flag is what separates "everything" from "these": a reader must test it before the
        // rows, since no limit also comes back as zero rows.
        call.param(QStringLiteral("@Success")).value = !items.has_value();
        call.setReturnValue(0);
        return rows;
    };
}

std::vector<ProcedureParameter> listParameters(bool withDate = false)
{
    std::vector<ProcedureParameter> p{returnValue(), input("@LoginID", ftInteger), input("@ObjectNo", ftInteger),
                                      input("@handleNo", ftInteger)};
    if (withDate) p.push_back(input("@BillDatetime", ftDateTime));
    p.push_back(output("@Success", ftBoolean));
    return p;
}

QString dateText(const Variant& v) { return v.isEmpty() ? QString() : v.toDateTime().date().toString(Qt::ISODate); }

// A moving range of n months ends today and starts n months back. Empty: open.
QString rangeEnd(const Restriction& r, bool start)
{
    if (!r.present) return QString();
    // A month count takes precedence over the fixed dates. A stored 0 is still a count and gives a
    // range of today alone.
    if (!r.leashMonth.isEmpty()) {
        const QDate today = BusinessClock::currentDate();
        // Example: with today 2024-05-31 and 3 months the start is 2024-02-29, because addMonths
        // falls back to the last day of a shorter month.
        return (start ? today.addMonths(-r.leashMonth.toInt()) : today).toString(Qt::ISODate);
    }
    // Either date may be missing by itself, which leaves the range open on that side.
    return dateText(start ? r.startDt : r.endDt);
}

ProcedureBody timeProcedure(bool start)
{
    return [start](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
        const Restriction r = restrictionOf(call);
        const QString text = rangeEnd(r, start);
        call.param(start ? QStringLiteral("@StartTime") : QStringLiteral("@EndTime")).value = text;
        // Stays true even when no limit applies; an open end is told by the empty text and not by
        // this flag.
        call.param(QStringLiteral("@Success")).value = true;
        call.setReturnValue(0);
        return nullptr;
    };
}

// The output's name must be the one timeProcedure writes for the same end, @StartTime or @EndTime,
// so the two are registered as a pair.
std::vector<ProcedureParameter> timeParameters(const char* output_)
{
    return {returnValue(),           input("@LoginID", ftInteger), input("@ObjectNo", ftInteger),
            input("@handleNo", ftInteger), output(output_, ftString, 30),   output("@Success", ftBoolean)};
}

std::unique_ptr<db::Cursor> objectList(const ProcedureCall& call)
{
    const int loginId = intParam(call, "@LoginID");
    ProcSql sql(call.connection());
    // Set before the query because both branches hand the open cursor straight back.
    call.setReturnValue(0);
    if (loginId == SuperUser)
        return sql.open(QStringLiteral("SELECT DISTINCT ObjectNo, ObjectName, BlKindNo, ObjectTypeNo FROM VAS030_01 "
                                       "WHERE ObjectNo IS NOT NULL ORDER BY ObjectNo"));
    // The view is reduced to distinct rows before the join so that repeats in it do not multiply
    // the rights. The outer join keeps a right whose object the view lacks, with an empty name.
    return sql.open(QStringLiteral("SELECT DISTINCT TAQ001.ObjectNo, V.ObjectName, V.BlKindNo, V.ObjectTypeNo FROM TAQ001 "
                                   "LEFT OUTER JOIN (SELECT DISTINCT ObjectNo, ObjectName, BlKindNo, ObjectTypeNo FROM VAS030_01) V "
                                   "ON V.ObjectNo = TAQ001.ObjectNo WHERE TAQ001.LoginID = ? ORDER BY TAQ001.ObjectNo"),
                    {loginId});
}

std::unique_ptr<db::Cursor> operateList(const ProcedureCall& call)
{
    const int loginId = intParam(call, "@LoginID");
    const int objectNo = intParam(call, "@ObjectNo");
    ProcSql sql(call.connection());
    call.setReturnValue(0);
    // The super user has no need of TAQ001 rows: he gets the operations the object offers in
    // TAS053, where another operator gets those he holds.
    if (loginId == SuperUser)
        return sql.open(QStringLiteral("SELECT DISTINCT TAS053.HandleNo, TAQ003.HandleName FROM TAS053 LEFT OUTER JOIN TAQ003 "
                                       "ON TAQ003.HandleNo = TAS053.HandleNo WHERE TAS053.ObjectNo = ? ORDER BY TAS053.HandleNo"),
                        {objectNo});
    return sql.open(QStringLiteral("SELECT DISTINCT TAQ001.HandleNo, TAQ003.HandleName FROM TAQ001 LEFT OUTER JOIN TAQ003 "
                                   "ON TAQ003.HandleNo = TAQ001.HandleNo WHERE TAQ001.LoginID = ? AND TAQ001.ObjectNo = ? "
                                   "ORDER BY TAQ001.HandleNo"),
                    {loginId, objectNo});
}

} // namespace

// Bypasses the procedure parameters and the login check around them, so the caller decides whose
// restriction is read. With no row the result keeps its defaults.
OperatorRestriction restrictionOfOperator(db::Connection& connection, int loginId, int objectNo)
{
    OperatorRestriction out;
    const Restriction r = restrictionOf(connection, loginId, objectNo);
    if (!r.present) return out;
    out.companies = companiesOf(connection, loginId, r);
    out.departments = departmentsOf(connection, loginId, r);
    out.employees = employeesOf(connection, loginId, r);
    out.operationTypes = operationTypesOf(connection, loginId, r);
    out.startDate = rangeEnd(r, true);
    out.endDate = rangeEnd(r, false);
    return out;
}

// The definitions are built with plain bodies and wrapped together at the end, so a new one has to
// be added before that loop to get the login check.
std::vector<ProcedureDefinition> rightsProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("GetObjectList;1"), {returnValue(), input("@LoginID", ftInteger)}, objectList});
    out.push_back({QStringLiteral("GetOperateList;1"),
                   {returnValue(), input("@LoginID", ftInteger), input("@ObjectNo", ftInteger)},
                   operateList});

    out.push_back({QStringLiteral("GetComList;1"), listParameters(), listProcedure("ComNo", forCaller(companiesOf))});
    out.push_back({QStringLiteral("GetDeptList;1"), listParameters(true), listProcedure("DeptNo", forCaller(departmentsOf))});
    out.push_back({QStringLiteral("GetEmptList;1"), listParameters(), listProcedure("EmpNo", forCaller(employeesOf))});
    // Customers are not among the kinds a restriction row holds.
    out.push_back({QStringLiteral("GetCustList;1"), listParameters(),
                   listProcedure("CustNo", [](const ProcedureCall&, const Restriction&) {
                       // No value makes listProcedure answer @Success 1 without rows, whatever the
                       // restriction row says.
                       return std::optional<QStringList>();
                   })});
    out.push_back({QStringLiteral("GetOperTypeList;1"), listParameters(),
                   listProcedure("OperationTypeNo", forCaller(operationTypesOf))});
    out.push_back({QStringLiteral("GetMoneyList;1"),
                   {returnValue(), input("@LoginID", ftInteger), input("@ObjectNo", ftInteger),
                    input("@handleNo", ftInteger), output("@Money", ftCurrency)},
                   [](const ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
                       const Restriction r = restrictionOf(call);
                       // Null stands for no limit when there is no row; a stored limit is passed
                       // on unchanged, including an empty one.
                       call.param(QStringLiteral("@Money")).value = r.present ? r.moneyLimit : Variant::null();
                       call.setReturnValue(0);
                       return nullptr;
                   }});
    out.push_back({QStringLiteral("GetEndTimeList;1"), timeParameters("@EndTime"), timeProcedure(false)});
    out.push_back({QStringLiteral("GetStartTimeList;1"), timeParameters("@StartTime"), timeProcedure(true)});
    // A client asks for the rights of its logged-in operator; the super user
    // may ask for anyone's (the rights administration, restrictions of others).
    for (ProcedureDefinition& def : out) def.body = forLoggedInOperator(OperatorParam::LoginId, "@LoginID", std::move(def.body));
    return out;
}

} // namespace orvia::procedures
