/*
 * Serves the calls that set operators' rights on objects and pages, restrict them, copy them from
 * one operator to another, and register or remove operators. Each handler starts with the caller's
 * login, then asks requireAdministrator for rights on an object or requireSuperUser for the
 * operators themselves. The text lists of a call are taken apart by commaList, integerOf and
 * parseHandleList, and a malformed number or entry ends the call with EDatabaseError. A right is a
 * TAQ001 row and its restriction in TAQ004 points at that row's ID, so the two have to be removed
 * and copied together. The last function ties the handlers to the names and parameters they are
 * called by.
 */
#include "database/procedures/RightsAdministration.h"

#include "database/procedures/AccountSetProcedures.h"
#include "database/procedures/ActingOperator.h"
#include "database/procedures/PasswordVerifier.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

namespace orvia::procedures {

namespace {

// The LoginID that the rights procedures refuse as a target and that removals and page rights
// leave alone.
constexpr int SuperUser = 1;

} // namespace

// For messages: the first name the view gives for the object, or its number as text when no row
// has a name, so a refusal can still say which object it means.
QString objectName(db::Connection& connection, int objectNo)
{
    const auto name = ProcSql(connection).scalar(
        QStringLiteral("SELECT TOP 1 ObjectName FROM VAS030_01 WHERE ObjectNo = ? AND ObjectName IS NOT NULL"), {objectNo});
    return name ? name->toString().trimmed() : QString::number(objectNo);
}

// Nobody edits the super user's rights: he holds every right already.
void refuseSuperUserTarget(int loginId)
{
    if (loginId == SuperUser) throw EDatabaseError(QStringLiteral("超级用户的权限不能修改。"));
}

// Raises unless TAQ005 has the login, so that no right or restriction row is written for an
// operator who does not exist.
void requireOperator(ProcSql& sql, int loginId)
{
    if (!sql.scalar(QStringLiteral("SELECT LoginID FROM TAQ005 WHERE LoginID = ?"), {loginId}))
        throw EDatabaseError(QStringLiteral("操作员%1不存在。").arg(loginId));
}

// Raises at the first listed operation that TAS053 does not offer for the object. An empty list
// passes, which is what lets a caller take away all rights on an object.
void requireOffered(ProcSql& sql, int objectNo, const QStringList& handles)
{
    // Read once into a set, trimmed like the entries of commaList; with padding left on, equal
    // numbers would not match.
    QSet<QString> offered;
    auto rows = sql.open(QStringLiteral("SELECT HandleNo FROM TAS053 WHERE ObjectNo = ?"), {objectNo});
    while (rows->next()) offered.insert(rows->getString(0).trimmed());
    for (const QString& h : handles)
        if (!offered.contains(h)) throw EDatabaseError(QStringLiteral("对象%1没有操作%2。").arg(objectNo).arg(h));
}

// Removes one right by its TAQ001 ID, the restriction rows that point at it first. Deleting the
// TAQ001 row alone would leave TAQ004 rows whose PopeNo leads nowhere.
void dropRight(ProcSql& sql, int64_t popeNo)
{
    sql.execute(QStringLiteral("DELETE FROM TAQ004 WHERE PopeNo = ?"), {popeNo});
    sql.execute(QStringLiteral("DELETE FROM TAQ001 WHERE ID = ?"), {popeNo});
}

// A date that may be left out: an empty value or blank text gives null, a DateTime passes as it
// is, and other values are read as text. Text that is no date raises instead of turning into "no
// limit".
Variant optionalDateParam(const ProcedureCall& call, const char* name)
{
    const Variant& v = call.param(QString::fromLatin1(name)).value;
    if (v.isEmpty()) return Variant::null();
    if (v.type() == VarType::DateTime) return v;
    const QString text = v.toString().trimmed();
    if (text.isEmpty()) return Variant::null();
    DateTime d;
    if (!DateTime::tryParse(text, d)) throw EDatabaseError(QStringLiteral("“%1”不是有效的日期。").arg(text));
    return d;
}

namespace {

// The operator holds, on the object, exactly the listed operations. Rights he
// keeps stay the rows they were (with their restrictions); an object-only
// row or a repeated one goes.
void writeRights(ProcSql& sql, int loginId, int objectNo, const QStringList& handles)
{
    // Checked before the first change, so a refused list leaves this operator's rows on the object
    // as they were.
    requireOffered(sql, objectNo, handles);
    // Example: rows 5, 6 and 7 hold operations 1, 2 and 1, and the list is "1,3". Row 5 stays, row
    // 6 goes as unlisted, row 7 goes as a repeat, and a row for 3 is inserted.
    QSet<QString> held;
    std::vector<int64_t> dropped;
    // The order by ID decides which of several equal rows survives: the one with the lowest ID,
    // together with its restrictions.
    auto rows = sql.open(QStringLiteral("SELECT ID, HandleNo FROM TAQ001 WHERE LoginID = ? AND ObjectNo = ? ORDER BY ID"),
                         {loginId, objectNo});
    while (rows->next()) {
        const QString h = rows->isNull(1) ? QString() : rows->getString(1).trimmed();
        if (h.isEmpty() || !handles.contains(h) || held.contains(h))
            dropped.push_back(rows->getInt64(0));
        else
            held.insert(h);
    }
    // The cursor is released before the deletes touch the table it was reading; that is why the
    // IDs were gathered first.
    rows.reset();
    for (int64_t id : dropped) dropRight(sql, id);
    for (const QString& h : handles)
        if (!held.contains(h))
            sql.execute(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (?, ?, ?)"),
                        {loginId, objectNo, h});
}

// The common end of the handlers that give no rows: return value 0 and no cursor.
std::unique_ptr<db::Cursor> done(const ProcedureCall& call)
{
    call.setReturnValue(0);
    return nullptr;
}

// Sets one operator's rights on several objects; the list's keys are object numbers. With
// "12:1,2;15:" he ends with operations 1 and 2 on object 12 and none on 15, while objects not
// listed keep their rights. If an object is listed twice, the later entry replaces the earlier.
std::unique_ptr<db::Cursor> setPopeByOperator(const ProcedureCall& call)
{
    requireClientLogin(call);
    const int target = intParam(call, "@ObjectLoginID");
    refuseSuperUserTarget(target);
    ProcSql sql(call.connection());
    requireOperator(sql, target);
    for (const auto& [objectNo, handles] : parseHandleList(textParam(call, "@HandleList"))) {
        // Asked for each object, since the caller may administer one and not the next. An entry is
        // written before the following one is checked, so a refusal can come after earlier writes
        // of the same call.
        requireAdministrator(call, objectNo);
        writeRights(sql, target, objectNo, handles);
    }
    return done(call);
}

// The mirror of setPopeByOperator: one object, with operators as the list's keys. The caller's
// right is asked once because the object is fixed, while each target operator is checked in the
// loop. Operators not listed keep what they hold.
std::unique_ptr<db::Cursor> setPopeByObject(const ProcedureCall& call)
{
    requireClientLogin(call);
    const int objectNo = intParam(call, "@ObjectNo");
    requireAdministrator(call, objectNo);
    ProcSql sql(call.connection());
    for (const auto& [loginId, handles] : parseHandleList(textParam(call, "@HandleList"))) {
        refuseSuperUserTarget(loginId);
        requireOperator(sql, loginId);
        writeRights(sql, loginId, objectNo, handles);
    }
    return done(call);
}

// A visibility switch: only "0", with blanks around it ignored, turns it off. Any other text, the
// empty one included, gives 1.
Variant flagParam(const ProcedureCall& call, const char* name)
{
    return textParam(call, name).trimmed() == u"0" ? 0 : 1;
}

// One restriction row per operator and object, replacing the one before.
std::unique_ptr<db::Cursor> setLeash(const ProcedureCall& call)
{
    requireClientLogin(call);
    const Variant start = optionalDateParam(call, "@StartDt");
    const Variant end = optionalDateParam(call, "@EndDt");
    // Compared only when both ends are given, so a period may be open on either side; equal dates
    // are accepted.
    if (!start.isEmpty() && !end.isEmpty() && end.toDateTime().serial() < start.toDateTime().serial())
        throw EDatabaseError(QStringLiteral("结束日期不能小于起始日期。"));
    const QString months = textParam(call, "@LeashMonth").trimmed();
    // Both an empty text and the word "NULL" in any case mean no month limit; anything else must
    // be an integer.
    const Variant leashMonth = months.isEmpty() || months.compare(u"NULL", Qt::CaseInsensitive) == 0
                                   ? Variant::null()
                                   : Variant(integerOf(months, QStringLiteral("月数")));
    // Taken apart once, then applied to every object: two objects and three operators give six
    // rows. If either list is empty, nothing is written and the call still returns 0.
    const QStringList logins = commaList(textParam(call, "@LoginIDList"));
    ProcSql sql(call.connection());
    for (const QString& o : commaList(textParam(call, "@ObjectList"))) {
        const int objectNo = integerOf(o, QStringLiteral("对象"));
        requireAdministrator(call, objectNo);
        for (const QString& l : logins) {
            const int loginId = integerOf(l, QStringLiteral("操作员"));
            refuseSuperUserTarget(loginId);
            requireOperator(sql, loginId);
            // Delete and insert rather than update, so the result is the same whether or not the
            // pair had a row. All values come from this call; none of the old row's carry over.
            sql.execute(QStringLiteral("DELETE FROM TAQ010 WHERE LoginID = ? AND ObjectNo = ?"), {loginId, objectNo});
            sql.execute(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, LeashMonth, StartDt, EndDt, CompanyList, "
                                       "DeptList, EmployeeList, OperationType, Money, Num, Cost) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {loginId, objectNo, leashMonth, start, end, textParam(call, "@ComNoList").trimmed(),
                         textParam(call, "@DeptNoList").trimmed(), textParam(call, "@EmpNoList").trimmed(),
                         textParam(call, "@OperationType").trimmed(), flagParam(call, "@SumVisible"),
                         flagParam(call, "@NumVisible"), flagParam(call, "@CostVisible")});
        }
    }
    return done(call);
}

// The target gets the source's rights on the object with their restrictions.
std::unique_ptr<db::Cursor> copyObjectRights(const ProcedureCall& call)
{
    requireClientLogin(call);
    const int source = intParam(call, "@SrcLoginID");
    const int target = intParam(call, "@DstLoginID");
    const int objectNo = intParam(call, "@ObjectNo");
    requireAdministrator(call, objectNo);
    refuseSuperUserTarget(target);
    ProcSql sql(call.connection());
    requireOperator(sql, target);
    copyRights(sql, source, target, objectNo);
    return done(call);
}

// Page rights of one object: every row of the listed pages, for every
// operator but the super user (who holds every page already), is replaced by
// the list "LoginID:PAGE=HandleNo,...;" in the call's one transaction. The
// pages must be the object's and each operation one its page offers.
std::unique_ptr<db::Cursor> setPageRights(const ProcedureCall& call)
{
    requireClientLogin(call);
    const int objectNo = intParam(call, "@ObjectNo");
    requireAdministrator(call, objectNo);
    ProcSql sql(call.connection());
    QHash<QString, QSet<QString>> offered; // page (upper case) -> operations
    QHash<QString, QString> filed;         // page (upper case) -> as the object files it
    // The outer join keeps pages without any operation: they get an entry with an empty set, so
    // they can be listed and cleared, but no right can be given on them.
    auto pages = sql.open(QStringLiteral("SELECT TAQ020.SepPagesNo, TAQ015.HandleNo FROM TAQ020 LEFT OUTER JOIN TAQ015 ON "
                                         "TAQ015.ObjectNo = TAQ020.ObjectNo AND TAQ015.SepPagesNo = TAQ020.SepPagesNo "
                                         "WHERE TAQ020.ObjectNo = ?"),
                          {objectNo});
    while (pages->next()) {
        const QString page = pages->getString(0).trimmed();
        filed.insert(page.toUpper(), page);
        QSet<QString>& handles = offered[page.toUpper()];
        if (!pages->isNull(1)) handles.insert(pages->getString(1).trimmed());
    }
    // Pages are matched in upper case but written as TAQ020 has them, so a client's "page1"
    // reaches the rows filed under "Page1".
    QHash<QString, QString> listed;
    for (const QString& page : commaList(textParam(call, "@PageList"))) {
        if (!offered.contains(page.toUpper())) throw EDatabaseError(QStringLiteral("对象%1没有分页“%2”。").arg(objectNo).arg(page));
        listed.insert(page.toUpper(), filed.value(page.toUpper()));
    }
    // A checked entry of the list, kept until the whole list has passed; the deletes and inserts
    // start after that.
    struct Right {
        int loginId;
        QString page, handle;
    };
    std::vector<Right> rights;
    // Entries look like "7:PAGE1=1,PAGE2=3": operator 7 gets operation 1 on the first page and 3
    // on the second. An entry without a colon raises; one with nothing after the colon adds no
    // rights, and he loses those he had on the listed pages.
    for (const QString& entry : textParam(call, "@RightList").split(u';', Qt::SkipEmptyParts)) {
        if (entry.trimmed().isEmpty()) continue;
        const qsizetype colon = entry.indexOf(u':');
        if (colon < 0) throw EDatabaseError(QStringLiteral("权限列表“%1”无效。").arg(entry));
        const int loginId = integerOf(entry.left(colon), QStringLiteral("操作员"));
        refuseSuperUserTarget(loginId);
        requireOperator(sql, loginId);
        for (const QString& item : commaList(entry.mid(colon + 1))) {
            const qsizetype eq = item.indexOf(u'=');
            // An item without "=" gets an empty page name. commaList yields no empty item, so that
            // name is not among the listed pages and the check below refuses it.
            const QString page = eq < 0 ? QString() : item.left(eq).trimmed().toUpper();
            const QString handle = eq < 0 ? QString() : item.mid(eq + 1).trimmed();
            // The page must be in this call's page list, not merely belong to the object. Only
            // listed pages are cleared, so a right on another page would be added on top of its
            // old rows.
            if (!listed.contains(page) || !offered.value(page).contains(handle))
                throw EDatabaseError(QStringLiteral("分页权限“%1”无效。").arg(item));
            rights.push_back({loginId, listed.value(page), handle});
        }
    }
    // Clears the listed pages for all operators but the super user, also those the rights list
    // does not name; a caller must therefore send everyone who is to keep a right on these pages.
    for (const QString& page : listed)
        sql.execute(QStringLiteral("DELETE FROM TAQ016 WHERE ObjectNo = ? AND SepPagesNo = ? AND LoginID <> ?"),
                    {objectNo, page, SuperUser});
    for (const Right& r : rights)
        sql.execute(QStringLiteral("INSERT INTO TAQ016 (LoginID, ObjectNo, SepPagesNo, HandleNo) VALUES (?, ?, ?, ?)"),
                    {r.loginId, objectNo, r.page, r.handle});
    return done(call);
}

// Lets a call pass when requireClientLogin gives no login; a login that is given must be the super
// user's.
void requireSuperUser(const ProcedureCall& call)
{
    const auto login = requireClientLogin(call);
    if (login && !login->isSuperUser()) throw EDatabaseError(QStringLiteral("只有超级用户才能登记或删除操作员。"));
}

// New operators for employees that have none, each with the given password
// (its digest) stored as a salted verifier; they hold no rights and
// administer nothing. Rows: the new LoginID and employee of each.
std::unique_ptr<db::Cursor> addOperators(const ProcedureCall& call)
{
    requireSuperUser(call);
    static const QRegularExpression digest(QStringLiteral("^[0-9a-f]{32}$"));
    // The client sends the digest, not the password: 32 hexadecimal digits, in either case because
    // they are lowered here. An empty or plain password fails the pattern before any operator is
    // added.
    const QString password = textParam(call, "@Password").trimmed().toLower();
    if (!digest.match(password).hasMatch()) throw EDatabaseError(QStringLiteral("新增操作者失败！请给出新操作员的密码。"));
    ProcSql sql(call.connection());
    db::ColumnInfo id{QStringLiteral("LoginID"), ftInteger};
    db::ColumnInfo emp{QStringLiteral("HandlerNo"), ftString, 20};
    auto rows = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{id, emp});
    // A new operator works in every top-level system.
    const QStringList topSystems = topLevelSystems(call.connection());
    for (const QString& empNo : commaList(textParam(call, "@EmpList"))) {
        // An unknown employee ends the call, while one who already has an operator is passed over
        // and does not appear in the returned rows.
        if (!sql.scalar(QStringLiteral("SELECT EmpNo FROM TAF074 WHERE EmpNo = ?"), {empNo}))
            throw EDatabaseError(QStringLiteral("新增操作者失败！员工“%1”不存在。").arg(empNo));
        if (sql.scalar(QStringLiteral("SELECT LoginID FROM TAQ005 WHERE HandlerNo = ?"), {empNo})) continue;
        // Read anew for each employee, so the row just inserted counts: with 7 as the highest
        // number, two new operators get 8 and 9.
        const auto top = sql.scalar(QStringLiteral("SELECT MAX(LoginID) FROM TAQ005"));
        const int loginId = (top && !top->isEmpty() ? top->toInt() : 0) + 1;
        sql.execute(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo, HandleStart1SysAggre) "
                                   "VALUES (?, ?, 3, ?)"),
                    {loginId, empNo, topSystems.join(u',')});
        setOperatorPassword(call.connection(), loginId, password);
        rows->addRow({loginId, empNo});
    }
    call.setReturnValue(0);
    return rows;
}

// Operators leave with everything that names them.
// Everything of an operator goes with him: the rights with their
// restrictions, the restriction and page rows, the lock and the login.
void removeOperator(const ProcedureCall& call, ProcSql& sql, int loginId)
{
    if (loginId == SuperUser) throw EDatabaseError(QStringLiteral("超级用户不能删除。"));
    // Goes first because the subquery finds the restrictions through the operator's TAQ001 rows,
    // which the loop below deletes. TAQ004 is reached by PopeNo and so cannot join that loop.
    sql.execute(QStringLiteral("DELETE FROM TAQ004 WHERE PopeNo IN (SELECT ID FROM TAQ001 WHERE LoginID = ?)"), {loginId});
    for (const char* table : {"TAQ001", "TAQ010", "TAQ011", "TAQ016", "TAQ005_Lock", "TAQ005"})
        sql.execute(QStringLiteral("DELETE FROM %1 WHERE LoginID = ?").arg(QLatin1String(table)), {loginId});
    // The verifiers are out of the server's reach but through their
    // setter: the old password stops working with a digest nobody knows.
    setOperatorPassword(call.connection(), loginId, passwordDigest(QUuid::createUuid().toString()));
}

// Removes the listed operators one by one through removeOperator, which raises if the super user
// is among them. A repeated number counts once, as commaList drops repeats.
std::unique_ptr<db::Cursor> deleteOperators(const ProcedureCall& call)
{
    requireSuperUser(call);
    ProcSql sql(call.connection());
    for (const QString& l : commaList(textParam(call, "@LoginIDList")))
        removeOperator(call, sql, integerOf(l, QStringLiteral("操作员")));
    return done(call);
}

// "清除": every operator whose employee is stopped, the super user never.
std::unique_ptr<db::Cursor> clearStoppedOperators(const ProcedureCall& call)
{
    requireSuperUser(call);
    ProcSql sql(call.connection());
    // The numbers are gathered first, and the inner block ends the cursor before removeOperator
    // starts deleting operators.
    std::vector<int> stopped;
    {
        auto rows = sql.open(QStringLiteral("SELECT LoginID FROM VAQ005 WHERE StopUseState = 0 AND LoginID <> ?"), {SuperUser});
        while (rows->next()) stopped.push_back(int(rows->getInt64(0)));
    }
    for (int loginId : stopped) removeOperator(call, sql, loginId);
    return done(call);
}

} // namespace

// Makes the target's rights and restrictions equal to the source's, on one object or, without
// objectNo, on all. The target's own rows in that scope are deleted first, so this replaces and
// does not merge. Page rights in TAQ016 are not part of it.
void copyRights(ProcSql& sql, int source, int target, std::optional<int> objectNo)
{
    // The scope text and args belong together: the condition adds one placeholder exactly when
    // args adds the object number. Changing one without the other makes the count of values wrong.
    const QString scope = objectNo ? QStringLiteral(" AND ObjectNo = ?") : QString();
    auto args = [&](int loginId) {
        std::vector<Variant> out{loginId};
        if (objectNo) out.push_back(*objectNo);
        return out;
    };
    // The restrictions must go before the rights, as the subquery needs the TAQ001 rows to find
    // them.
    sql.execute(QStringLiteral("DELETE FROM TAQ004 WHERE PopeNo IN (SELECT ID FROM TAQ001 WHERE LoginID = ?%1)").arg(scope),
                args(target));
    for (const char* table : {"TAQ001", "TAQ010", "TAQ011"})
        sql.execute(QStringLiteral("DELETE FROM %1 WHERE LoginID = ?%2").arg(QLatin1String(table), scope), args(target));

    // Rights row by row, so that each restriction of a right hangs on its copy.
    struct Right {
        Variant objectNo, handleNo;
        bool leashed = false;
        std::vector<Variant> leash;
    };
    std::vector<Right> rights;
    QSet<QString> seen;
    auto rows = sql.open(QStringLiteral("SELECT TAQ001.ObjectNo, TAQ001.HandleNo, TAQ004.PopeNo, TAQ004.Company, TAQ004.Dept, "
                                        "TAQ004.Employee, TAQ004.StartTime, TAQ004.EndTime, TAQ004.Money, TAQ004.Customer "
                                        "FROM TAQ001 LEFT OUTER JOIN TAQ004 ON TAQ004.PopeNo = TAQ001.ID WHERE "
                                        "TAQ001.LoginID = ?%1 ORDER BY TAQ001.ID")
                             .arg(objectNo ? QStringLiteral(" AND TAQ001.ObjectNo = ?") : QString()),
                         args(source));
    while (rows->next()) {
        // One copy per object and operation: the join repeats a right that has several restriction
        // rows, and TAQ001 may hold repeats itself. The first row read wins, with the restriction
        // it carries. A right without an operation has the key "12|".
        const QString key = rows->getString(0).trimmed() + u'|' + (rows->isNull(1) ? QString() : rows->getString(1).trimmed());
        if (seen.contains(key)) continue;
        seen.insert(key);
        Right r{rows->getInt64(0), rows->isNull(1) ? Variant::null() : Variant(rows->getString(1).trimmed())};
        // A null PopeNo means the join found no restriction. A right without an operation is
        // copied unrestricted, because its new row is looked up below by HandleNo = ?, which a
        // null does not match.
        r.leashed = !rows->isNull(2) && !rows->isNull(1);
        // Columns 3 to 9 are the seven from Company to Customer, in the order of the insert into
        // TAQ004; with PopeNo in front they fill its eight placeholders. A column added to one
        // statement has to be added to the other and to this range.
        if (r.leashed)
            for (int c = 3; c <= 9; ++c)
                r.leash.push_back(rows->isNull(c) ? Variant::null() : rows->value(c));
        rights.push_back(std::move(r));
    }
    // Frees the cursor on TAQ001 before rows are inserted into that same table.
    rows.reset();
    for (const Right& r : rights) {
        sql.execute(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo, IfLeash) VALUES (?, ?, ?, ?)"),
                    {target, r.objectNo, r.handleNo, r.leashed ? 1 : 0});
        if (!r.leashed) continue;
        // Finds the ID of the row just inserted. The target's old rows in the scope are gone and
        // each key occurs once, so operator, object and operation single it out.
        const auto id = sql.scalar(QStringLiteral("SELECT MAX(ID) FROM TAQ001 WHERE LoginID = ? AND ObjectNo = ? AND HandleNo = ?"),
                                   {target, r.objectNo, r.handleNo});
        std::vector<Variant> values{id->toInt64()};
        values.insert(values.end(), r.leash.begin(), r.leash.end());
        sql.execute(QStringLiteral("INSERT INTO TAQ004 (PopeNo, Company, Dept, Employee, StartTime, EndTime, Money, Customer) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    values);
    }
    // The select's first placeholder is the new LoginID, so the target goes ahead of the source's
    // arguments: copying from 5 to 9 on object 12 binds 9, 5, 12. The TAQ011 statement below binds
    // in the same way.
    sql.execute(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, LeashMonth, StartDt, EndDt, CompanyList, DeptList, "
                               "EmployeeList, OperationType, Money, Num, Cost, MoneyLimit) SELECT ?, ObjectNo, LeashMonth, "
                               "StartDt, EndDt, CompanyList, DeptList, EmployeeList, OperationType, Money, Num, Cost, "
                               "MoneyLimit FROM TAQ010 WHERE LoginID = ?%1").arg(scope),
                [&] { auto a = args(source); a.insert(a.begin(), target); return a; }());
    sql.execute(QStringLiteral("INSERT INTO TAQ011 (LoginID, ObjectNo, BlLeashFieldNo, LogicCollateNo, CondAreaValue) "
                               "SELECT ?, ObjectNo, BlLeashFieldNo, LogicCollateNo, CondAreaValue FROM TAQ011 "
                               "WHERE LoginID = ?%1").arg(scope),
                [&] { auto a = args(source); a.insert(a.begin(), target); return a; }());
}

// The systems without a parent, where null and an empty text both count as none, in their list
// order. addOperators joins them with commas into the new operator's row.
QStringList topLevelSystems(db::Connection& connection)
{
    ProcSql sql(connection);
    QStringList out;
    auto rows = sql.open(QStringLiteral("SELECT SysNo FROM TAF201 WHERE ParentSysNo IS NULL OR ParentSysNo = '' "
                                        "ORDER BY ListSn, SysNo"));
    while (rows->next()) out << rows->getString(0).trimmed();
    return out;
}

// Trims the items and drops empty and repeated ones, keeping the order of first appearance: " 3,
// 5,,3" gives "3" and "5". Repeats are compared with case, so "a" and "A" both stay.
QStringList commaList(const QString& text)
{
    QStringList out;
    for (const QString& item : text.split(u',', Qt::SkipEmptyParts)) {
        const QString t = item.trimmed();
        if (!t.isEmpty() && !out.contains(t)) out << t;
    }
    return out;
}

// Raises on text that is not a whole decimal number or does not fit an int, rather than going on
// with 0. `what` names the value in the message.
int integerOf(const QString& text, const QString& what)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok) throw EDatabaseError(QStringLiteral("%1“%2”不是有效的整数。").arg(what, text));
    return n;
}

// Whether the login may change rights on the object: the super user for every object, others for
// objects lying under a system in their PopeSysAggre list. An empty list administers nothing.
bool administersObject(db::Connection& connection, const OperatorLogin& login, int objectNo)
{
    if (login.isSuperUser()) return true;
    // Comes after the super user's test, so the object where rights are set is his alone to
    // administer, whatever systems another operator has.
    if (objectNo == RightsSettingObject) return false;
    ProcSql sql(connection);
    const auto systems = sql.scalar(QStringLiteral("SELECT PopeSysAggre FROM TAQ005 WHERE LoginID = ?"), {login.loginId});
    const QStringList administered = systems ? commaList(systems->toString()) : QStringList();
    if (administered.isEmpty()) return false;
    auto paths = sql.open(QStringLiteral("SELECT NoPath FROM VAS030_01 WHERE ObjectNo = ? AND NoPath IS NOT NULL"), {objectNo});
    while (paths->next()) {
        // Slashes are put around both the path and the system so that whole steps are compared:
        // system 2 is found in "1/2/35" but not in "12/35". An object may have several paths, and
        // one match is enough.
        const QString path = u'/' + paths->getString(0).trimmed() + u'/';
        for (const QString& s : administered)
            if (path.contains(u'/' + s + u'/')) return true;
    }
    return false;
}

// The check the handlers make before they write rights on an object. Without a login from
// requireClientLogin it passes; otherwise it raises with the object's name unless
// administersObject agrees.
void requireAdministrator(const ProcedureCall& call, int objectNo)
{
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    if (login && !administersObject(call.connection(), *login, objectNo))
        throw EDatabaseError(QStringLiteral("您不是 %1 的权限管理员。").arg(objectName(call.connection(), objectNo)));
}

// Reads "key:operation,operation;..." into pairs in the order given; the caller decides whether a
// key is an object or an operator. "12:1,2;15:" gives 12 with 1 and 2, and 15 with an empty list,
// which means no rights. Blank entries are skipped, but a missing colon raises. Equal keys are not
// merged.
std::vector<std::pair<int, QStringList>> parseHandleList(const QString& text)
{
    static const QRegularExpression handle(QStringLiteral("^[0-9]+$"));
    std::vector<std::pair<int, QStringList>> out;
    for (const QString& entry : text.split(u';', Qt::SkipEmptyParts)) {
        if (entry.trimmed().isEmpty()) continue;
        const qsizetype colon = entry.indexOf(u':');
        if (colon < 0) throw EDatabaseError(QStringLiteral("权限列表“%1”无效。").arg(entry));
        const int key = integerOf(entry.left(colon), QStringLiteral("权限列表的键"));
        const QStringList handles = commaList(entry.mid(colon + 1));
        // Operations stay text, as they are compared and stored that way; they must still be
        // digits only, so "1a" or "-1" is refused here.
        for (const QString& h : handles)
            if (!handle.match(h).hasMatch()) throw EDatabaseError(QStringLiteral("操作号“%1”无效。").arg(h));
        out.emplace_back(key, handles);
    }
    return out;
}

// The table of this group's procedures: name, parameters and handler. The handlers fetch
// parameters by these names, so a name has to be changed in both places.
std::vector<ProcedureDefinition> rightsAdministrationProcedures()
{
    std::vector<ProcedureDefinition> out;
    out.push_back({QStringLiteral("RAQ001_SetPopeByOperator;1"),
                   {returnValue(), input("@ObjectLoginID", ftInteger), input("@ObjectList", ftMemo),
                    input("@HandleList", ftMemo)},
                   setPopeByOperator});
    out.push_back({QStringLiteral("RAQ001_SetPopeByObject;1"),
                   {returnValue(), input("@ObjectNo", ftInteger), input("@HandleList", ftMemo)},
                   setPopeByObject});
    // The dates and the month count are declared as text, which is why setLeash reads them through
    // optionalDateParam and integerOf and can take an empty text for "no limit".
    out.push_back({QStringLiteral("RAQ010_SetLeash;1"),
                   {returnValue(), input("@ObjectList", ftMemo), input("@LoginIDList", ftMemo),
                    input("@StartDt", ftString, 30), input("@EndDt", ftString, 30), input("@LeashMonth", ftString, 10),
                    input("@ComNoList", ftMemo), input("@DeptNoList", ftMemo), input("@EmpNoList", ftMemo),
                    input("@OperationType", ftMemo), input("@SumVisible", ftString, 1), input("@NumVisible", ftString, 1),
                    input("@CostVisible", ftString, 1)},
                   setLeash});
    out.push_back({QStringLiteral("CopyObjectPermition;1"),
                   {returnValue(), input("@SrcLoginID", ftInteger), input("@DstLoginID", ftInteger),
                    input("@ObjectNo", ftInteger)},
                   copyObjectRights});
    out.push_back({QStringLiteral("RAQ016_SetPageRights;1"),
                   {returnValue(), input("@ObjectNo", ftInteger), input("@PageList", ftMemo), input("@RightList", ftMemo)},
                   setPageRights});
    out.push_back({QStringLiteral("RAQ005_AddOperators;1"),
                   {returnValue(), input("@EmpList", ftMemo), input("@Password", ftString, 70)},
                   addOperators});
    out.push_back({QStringLiteral("RAQ005_DeleteOperators;1"), {returnValue(), input("@LoginIDList", ftMemo)},
                   deleteOperators});
    out.push_back({QStringLiteral("RAQ005_ClearStoppedOperators;1"), {returnValue()}, clearStoppedOperators});
    return out;
}

} // namespace orvia::procedures
