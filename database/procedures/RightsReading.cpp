// The reads of rights and restrictions for the rights forms. They answer only
// about objects the caller administers (the same rule as the writes), so an
// operator learns nothing about rights he could not set.
#include "database/procedures/RightsAdministration.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"

#include <QDate>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <map>

namespace orvia::procedures {

namespace {

// LoginID that popeByObject leaves out of its rows and for which monNumCostState reads no
// restriction.
constexpr int SuperUser = 1;

// The size stays 0 for types without a length; the string columns below pass their own.
db::ColumnInfo col(const char* name, TFieldType type, int size = 0)
{
    db::ColumnInfo info;
    info.name = QString::fromLatin1(name);
    info.type = type;
    info.size = size;
    return info;
}

// One item that is no number fails the whole list, with `what` naming the kind of item in the
// message. A blank list gives an empty vector, which popeByObject takes as "no list given".
std::vector<int> integers(const QString& list, const QString& what)
{
    std::vector<int> out;
    for (const QString& item : commaList(list)) out.push_back(integerOf(item, what));
    return out;
}

// Who may read the rights of an object: its administrators, and the
// operators given the rights setting window (a right on its object), who see
// every system's rights there but change none.
void requireRightsReader(const ProcedureCall& call, int objectNo)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    // Calls without a client login pass, and administrators pass before the extra query on TAQ001
    // is made.
    if (!login || administersObject(call.connection(), *login, objectNo)) return;
    // Any operation held on the rights setting object is enough, as the query does not look at
    // HandleNo. This opens reading only; the writes do not go through this function.
    if (ProcSql(call.connection())
            .scalar(QStringLiteral("SELECT 1 FROM TAQ001 WHERE LoginID = ? AND ObjectNo = ?"), {login->loginId, RightsSettingObject}))
        return;
    // The caller is known not to administer the object by now, so this call is made for its
    // exception, which names the object.
    requireAdministrator(call, objectNo);
}

// Every object of the list must be the caller's to read; the rights setting
// object is never listed.
std::vector<int> readableObjects(const ProcedureCall& call, const QString& list)
{
    std::vector<int> out;
    // The list is converted in full before the first rights check, so a bad number is reported
    // ahead of a missing right.
    for (int objectNo : integers(list, QStringLiteral("对象"))) {
        // Skipped without an error, so a list that includes it still works for the other objects.
        if (objectNo == RightsSettingObject) continue;
        // Raises at the first object the caller may not read: the answer is never a silently
        // shortened list.
        requireRightsReader(call, objectNo);
        out.push_back(objectNo);
    }
    return out;
}

// The operations that become f-columns: every operation of TAQ003 and every
// one the objects offer, in number order. A handle that cannot name a column
// plainly is left out rather than pasted into a column name.
std::vector<QString> matrixHandles(ProcSql& sql, const std::vector<int>& objects)
{
    static const QRegularExpression plain(QStringLiteral("^[0-9A-Za-z_]+$"));
    // A set, because the operations of TAQ003 and those offered by the objects overlap, and two
    // columns of one name must not arise. Trimming first makes a padded handle equal to its plain
    // form.
    QSet<QString> handles;
    auto all = sql.open(QStringLiteral("SELECT HandleNo FROM TAQ003"));
    while (all->next()) handles.insert(all->getString(0).trimmed());
    // Adds handles that an object offers but TAQ003 does not list; without this pass such a right
    // would have no column.
    for (int objectNo : objects) {
        auto offered = sql.open(QStringLiteral("SELECT HandleNo FROM TAS053 WHERE ObjectNo = ?"), {objectNo});
        while (offered->next()) handles.insert(offered->getString(0).trimmed());
    }
    std::vector<QString> out;
    for (const QString& h : handles)
        if (plain.match(h).hasMatch()) out.push_back(h);
    // Shorter handles come first, then text order, which sorts plain numbers by value: 9, 101,
    // 1001. Text order alone would give 1001, 101, 9. The sort also makes the columns repeatable,
    // since a QSet has no fixed order.
    std::sort(out.begin(), out.end(), [](const QString& a, const QString& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return out;
}

// Trims as matrixHandles does; otherwise a padded handle would miss its column in addHandleCells.
QSet<QString> column(std::unique_ptr<db::Cursor> rows)
{
    QSet<QString> out;
    while (rows->next()) out.insert(rows->getString(0).trimmed());
    return out;
}

// The operations an object offers decide which cells of its row carry a value at all.
QSet<QString> offeredHandles(ProcSql& sql, int objectNo)
{
    return column(sql.open(QStringLiteral("SELECT HandleNo FROM TAS053 WHERE ObjectNo = ?"), {objectNo}));
}

// The operations the operator holds on this object; an empty set makes the offered cells false,
// not NULL.
QSet<QString> heldHandles(ProcSql& sql, int loginId, int objectNo)
{
    return column(sql.open(QStringLiteral("SELECT HandleNo FROM TAQ001 WHERE LoginID = ? AND ObjectNo = ?"),
                           {loginId, objectNo}));
}

// true held, false not held, NULL not offered by the object.
void addHandleCells(std::vector<Variant>& row, const std::vector<QString>& handles, const QSet<QString>& offered,
                    const QSet<QString>& held)
{
    // Example: for handles 101, 102, 103 with 101 and 102 offered and 101 held, the cells are
    // true, false, NULL. A right held on an operation no longer offered also shows as NULL. The
    // cells follow the order of handles, which must be the vector given to addHandleColumns.
    for (const QString& h : handles)
        row.push_back(offered.contains(h) ? Variant(held.contains(h)) : Variant::null());
}

void addHandleColumns(std::vector<db::ColumnInfo>& columns, const std::vector<QString>& handles)
{
    for (const QString& h : handles) {
        db::ColumnInfo info = col("", ftBoolean);
        // Handle 101 becomes column f101. The name is set here because col takes a fixed Latin-1
        // text.
        info.name = u'f' + h;
        columns.push_back(info);
    }
}

std::unique_ptr<db::Cursor> popeByOperator(const ProcedureCall& call)
{
    requireClientLogin(call);
    const int loginId = intParam(call, "@LoginID");
    // Runs before any rights are queried, so one unreadable object ends the call without a partial
    // matrix.
    const std::vector<int> objects = readableObjects(call, textParam(call, "@ObjectNoList"));
    ProcSql sql(call.connection());
    // Computed once over all objects, because the rows share one set of columns even where the
    // objects offer different operations.
    const std::vector<QString> handles = matrixHandles(sql, objects);
    std::vector<db::ColumnInfo> columns{col("ObjectNo", ftInteger), col("ObjectName", ftString, 100),
                                        col("ObjectTypeNo", ftInteger), col("SysNo", ftString, 20),
                                        col("StopUseState", ftBoolean), col("IfEdit", ftBoolean)};
    addHandleColumns(columns, handles);
    auto rows = std::make_unique<RowsCursor>(columns);
    for (int objectNo : objects) {
        // The view can hold an object under several systems; the row with the first SysNo supplies
        // the name and system, so an object appears once.
        auto object = sql.open(QStringLiteral("SELECT ObjectName, ObjectTypeNo, SysNo, StopUseState FROM VAS030_01 "
                                              "WHERE ObjectNo = ? ORDER BY SysNo"),
                               {objectNo});
        // An object the view does not know is left out, so the result can have fewer rows than the
        // list has objects.
        if (!object->next()) continue;
        // The six fixed values stand in the order of the columns above, and the handle cells are
        // appended after them. The last one, IfEdit, is false in each row.
        std::vector<Variant> row{objectNo, object->getString(0).trimmed(), object->value(1), object->value(2),
                                 object->value(3), false};
        addHandleCells(row, handles, offeredHandles(sql, objectNo), heldHandles(sql, loginId, objectNo));
        rows->addRow(std::move(row));
    }
    call.setReturnValue(0);
    return rows;
}

// Rows of operators; the super user holds every right and is nobody's to set,
// so he is not among them.
std::unique_ptr<db::Cursor> popeByObject(const ProcedureCall& call)
{
    requireClientLogin(call);
    const int objectNo = intParam(call, "@ObjectNo");
    // The rights setting object passes this point without a check because its rows are never
    // filled: the caller gets the columns and no operators.
    if (objectNo != RightsSettingObject) requireRightsReader(call, objectNo);
    ProcSql sql(call.connection());
    const std::vector<QString> handles = matrixHandles(sql, {objectNo});
    std::vector<db::ColumnInfo> columns{col("LoginID", ftInteger), col("HandleName", ftString, 50),
                                        col("StopUseState", ftBoolean), col("IfEdit", ftBoolean)};
    addHandleColumns(columns, handles);
    auto rows = std::make_unique<RowsCursor>(columns);
    if (objectNo != RightsSettingObject) {
        // Read once outside the loop, as it depends on the object alone; the rights held are read
        // per operator.
        const QSet<QString> offered = offeredHandles(sql, objectNo);
        std::vector<int> logins = integers(textParam(call, "@LoginIDList"), QStringLiteral("操作员"));
        // Without a list: the operators holding a right on the object.
        if (logins.empty()) {
            auto holders = sql.open(QStringLiteral("SELECT DISTINCT LoginID FROM TAQ001 WHERE ObjectNo = ? ORDER BY LoginID"),
                                    {objectNo});
            while (holders->next()) logins.push_back(holders->value(0).toInt());
        }
        for (int loginId : logins) {
            // Needed in both cases, since the super user may be named in the list or have TAQ001
            // rows of his own.
            if (loginId == SuperUser) continue;
            auto op = sql.open(QStringLiteral("SELECT TAF074.EmpNm, TAF074.StopUseState FROM TAQ005 LEFT OUTER JOIN TAF074 "
                                              "ON TAF074.EmpNo = TAQ005.HandlerNo WHERE TAQ005.LoginID = ?"),
                               {loginId});
            // A login without a TAQ005 row is dropped. One whose employee is missing from TAF074
            // stays, because the outer join still returns a row for it.
            if (!op->next()) continue;
            std::vector<Variant> row{loginId, op->getString(0).trimmed(), op->value(1), false};
            addHandleCells(row, handles, offered, heldHandles(sql, loginId, objectNo));
            rows->addRow(std::move(row));
        }
    }
    call.setReturnValue(0);
    return rows;
}

// An open end gives an empty text, so timeText shows a range such as " ～ 2024-12-31".
QString dateText(const Variant& v) { return v.isEmpty() ? QString() : v.toDateTime().date().toString(Qt::ISODate); }

// The time restriction as the restriction rows show it: a fixed range as
// "start ～ end", a moving one as the range it covers today.
QString timeText(const Variant& months, const Variant& start, const Variant& end)
{
    // One fixed date is enough to make this a fixed range; the months are looked at only when both
    // dates are empty.
    if (start.isEmpty() && end.isEmpty()) {
        if (months.isEmpty()) return QStringLiteral("无约束");
        const QDate today = BusinessClock::currentDate();
        // Example: 3 months seen on 2024-05-31 reads "2024-02-29 ～ 2024-05-31". The text is worked
        // out per call and moves on with the business date.
        return today.addMonths(-months.toInt()).toString(Qt::ISODate) + QStringLiteral(" ～ ") + today.toString(Qt::ISODate);
    }
    return dateText(start) + QStringLiteral(" ～ ") + dateText(end);
}

// A flag that was never stored counts as visible; only a stored false hides the columns.
Variant flag(const Variant& v) { return v.isEmpty() ? true : v.toBool(); }
// Goes through flag so that the text and the flag of a row cannot disagree: an empty value gives
// no text, a stored false gives the hidden mark.
QString hiddenText(const Variant& v) { return flag(v).toBool() ? QString() : QStringLiteral("不可见"); }

// The restriction rows of the listed operators on the listed objects. The
// names of the company, department, employee and business-type lists are the
// client's to fill (it looks them up as it shows them).
std::unique_ptr<db::Cursor> getLeash(const ProcedureCall& call)
{
    requireClientLogin(call);
    // Despite their singular names, @ObjectNo and @LoginID hold comma lists here.
    const std::vector<int> objects = readableObjects(call, textParam(call, "@ObjectNo"));
    const std::vector<int> logins = integers(textParam(call, "@LoginID"), QStringLiteral("操作员"));
    // addRow below fills these 26 columns by position, so a column added or moved here has to be
    // added or moved there too.
    std::vector<db::ColumnInfo> columns{
        col("ObjectNo", ftInteger),       col("ObjectTypeNo", ftInteger),      col("Loginid", ftInteger),
        col("LeashMonth", ftInteger),     col("StartDt", ftDateTime),          col("EndDt", ftDateTime),
        col("CompanyList", ftMemo),       col("DeptList", ftMemo),             col("EmployeeList", ftMemo),
        col("OperationType", ftMemo),     col("Money", ftBoolean),             col("Num", ftBoolean),
        col("Cost", ftBoolean),           col("LoginIDSn", ftInteger),         col("ObjectSn", ftInteger),
        col("IFEDIT", ftBoolean),         col("OBJECTNAME", ftString, 100),    col("HANDLENAME", ftString, 50),
        col("TimeNmList", ftString, 100), col("CompanynmList", ftMemo),        col("DeptnmList", ftMemo),
        col("EmployeenmList", ftMemo),    col("OperationTypeNm", ftMemo),      col("MoneyNm", ftString, 10),
        col("NumNm", ftString, 10),       col("CostNm", ftString, 10)};
    auto rows = std::make_unique<RowsCursor>(columns);
    ProcSql sql(call.connection());
    int loginSn = 0;
    for (int loginId : logins) {
        // Counted before anything is skipped: the number is the operator's place in the list, not
        // a count of rows. With logins 5 and 7 and objects 2201 and 2202, a sole restriction of 7
        // on 2202 gets LoginIDSn 2 and ObjectSn 2.
        ++loginSn;
        // Asked once per operator, outside the object loop. No login row and no employee row both
        // end as an empty name.
        const auto name = sql.scalar(QStringLiteral("SELECT TAF074.EmpNm FROM TAQ005 LEFT OUTER JOIN TAF074 "
                                                    "ON TAF074.EmpNo = TAQ005.HandlerNo WHERE TAQ005.LoginID = ?"),
                                     {loginId});
        int objectSn = 0;
        for (int objectNo : objects) {
            // Counts within the list that readableObjects returned, so the rights setting object
            // takes no number.
            ++objectSn;
            auto r = sql.open(QStringLiteral("SELECT LeashMonth, StartDt, EndDt, CompanyList, DeptList, EmployeeList, "
                                             "OperationType, Money, Num, Cost FROM TAQ010 WHERE LoginID = ? AND ObjectNo = ? "
                                             "ORDER BY ID"),
                              {loginId, objectNo});
            // A pair without a restriction gives no row here; getUnLeash is the call that reports
            // those. Of several rows the lowest ID is shown.
            if (!r->next()) continue;
            const auto type = sql.scalar(QStringLiteral("SELECT TOP 1 ObjectTypeNo FROM VAS030_01 WHERE ObjectNo = ?"),
                                         {objectNo});
            // LeashMonth and the two dates are passed on raw beside the readable timeText, so a
            // client can edit the values and show the text. The flags pass through flag, so an
            // empty one arrives as true and not as NULL.
            rows->addRow({objectNo, type ? *type : Variant::null(), loginId, r->value(0), r->value(1), r->value(2),
                          r->getString(3).trimmed(), r->getString(4).trimmed(), r->getString(5).trimmed(),
                          r->getString(6).trimmed(), flag(r->value(7)), flag(r->value(8)), flag(r->value(9)), loginSn,
                          objectSn, false, objectName(call.connection(), objectNo),
                          name ? name->toString().trimmed() : QString(), timeText(r->value(0), r->value(1), r->value(2)),
                          QString(), QString(), QString(), QString(), hiddenText(r->value(7)), hiddenText(r->value(8)),
                          hiddenText(r->value(9))});
        }
    }
    call.setReturnValue(0);
    return rows;
}

// The operators of the list that hold a right on one of the listed objects
// without a restriction row for it.
std::unique_ptr<db::Cursor> getUnLeash(const ProcedureCall& call)
{
    requireClientLogin(call);
    const std::vector<int> objects = readableObjects(call, textParam(call, "@ObjectList"));
    ProcSql sql(call.connection());
    QStringList unleashed;
    for (int loginId : integers(textParam(call, "@LoginIDList"), QStringLiteral("操作员"))) {
        for (int objectNo : objects) {
            // TAQ001 has a row per operation, so TOP 1 is enough to know that some right is held
            // on the object.
            const bool holds = sql.scalar(QStringLiteral("SELECT TOP 1 LoginID FROM TAQ001 WHERE LoginID = ? AND ObjectNo = ?"),
                                          {loginId, objectNo})
                                   .has_value();
            const bool leashed = sql.scalar(QStringLiteral("SELECT TOP 1 LoginID FROM TAQ010 WHERE LoginID = ? AND ObjectNo = ?"),
                                            {loginId, objectNo})
                                     .has_value();
            // Example: an operator with rights on 2201 and 2202 and a restriction on 2201 alone is
            // listed, because of 2202. The break keeps him from being listed once per object.
            if (holds && !leashed) {
                unleashed << QString::number(loginId);
                break;
            }
        }
    }
    QStringList objectTexts;
    for (int o : objects) objectTexts << QString::number(o);
    call.param(QStringLiteral("@OutLoginIDList")).value = unleashed.join(u',');
    // These are all the readable objects of the request and not just those lacking a restriction,
    // so the list does not tell which object put an operator in the other one.
    call.param(QStringLiteral("@OutObjectList")).value = objectTexts.join(u',');
    call.setReturnValue(0);
    return nullptr;
}

// The objects of the list the caller administers, in the list's order.
std::unique_ptr<db::Cursor> managedObjects(const ProcedureCall& call)
{
    // Unlike the reads above, an object the caller does not administer is left out here without an
    // error, so the call can serve as a filter. A right on the rights setting object does not
    // widen the answer, because administersObject is asked directly.
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    auto rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{col("ObjectNo", ftInteger)});
    for (int objectNo : integers(textParam(call, "@ObjectList"), QStringLiteral("对象")))
        if (!login || administersObject(call.connection(), *login, objectNo)) rows->addRow({objectNo});
    call.setReturnValue(0);
    return rows;
}

// "@Success" 1: every column kind is visible (no restriction row); 0 with one
// row of the flags SUM, Num and Cost.
std::unique_ptr<db::Cursor> monNumCostState(const ProcedureCall& call)
{
    const int loginId = intParam(call, "@LoginID");
    const int objectNo = intParam(call, "@ObjectNo");
    auto rows = std::make_unique<RowsCursor>(
        std::vector<db::ColumnInfo>{col("SUM", ftBoolean), col("Num", ftBoolean), col("Cost", ftBoolean)});
    bool restricted = false;
    // The super user keeps restricted at false without a query, so a stored row cannot hide
    // columns from him.
    if (loginId != SuperUser) {
        auto r = ProcSql(call.connection())
                     .open(QStringLiteral("SELECT Money, Num, Cost FROM TAQ010 WHERE LoginID = ? AND ObjectNo = ? ORDER BY ID"),
                           {loginId, objectNo});
        if (r->next()) {
            restricted = true;
            // Money fills the column named SUM. The row is added even when all three flags are
            // true, with @Success 0, so a reader has to look at the flags and not at @Success
            // alone.
            rows->addRow({flag(r->value(0)), flag(r->value(1)), flag(r->value(2))});
        }
    }
    call.param(QStringLiteral("@Success")).value = restricted ? 0 : 1;
    call.setReturnValue(0);
    return rows;
}

} // namespace

// The procedures for objects check the caller inside their bodies, against the objects asked for.
// GetMonNumCostState has no such check in its body and relies on the forLoggedInOperator wrapper,
// which ties @LoginID to the session.
std::vector<ProcedureDefinition> rightsReadingProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("RAQ001_GetPopeByOperator;1"),
                   {returnValue(), input("@LoginID", ftInteger), input("@ObjectNoList", ftMemo)},
                   popeByOperator});
    out.push_back({QStringLiteral("RAQ001_GetPopeByObject;1"),
                   {returnValue(), input("@ObjectNo", ftInteger), input("@LoginIDList", ftMemo), input("@Prdno", ftString, 20)},
                   popeByObject});
    out.push_back({QStringLiteral("RAQ010_GetLeash;1"),
                   {returnValue(), input("@LoginID", ftMemo), input("@ObjectNo", ftMemo)},
                   getLeash});
    out.push_back({QStringLiteral("RAQ010_GetUnLeash;1"),
                   {returnValue(), input("@LoginIDList", ftMemo), input("@ObjectList", ftMemo),
                    output("@OutLoginIDList", ftMemo), output("@OutObjectList", ftMemo)},
                   getUnLeash});
    out.push_back({QStringLiteral("RAQ001_GetManagedObjects;1"), {returnValue(), input("@ObjectList", ftMemo)},
                   managedObjects});
    out.push_back({QStringLiteral("GetMonNumCostState;1"),
                   {returnValue(), input("@LoginID", ftInteger), input("@ObjectNo", ftInteger), input("@handleNo", ftInteger),
                    output("@Success", ftInteger)},
                   forLoggedInOperator(OperatorParam::LoginId, "@LoginID", monNumCostState)});
    return out;
}

} // namespace orvia::procedures
