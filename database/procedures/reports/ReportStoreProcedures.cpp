// The report store for the calling operator: the stored reports he may see
// (his own, those whose viewer list names him or names nobody, and all of
// them for the super user), reading, saving, overwriting and deleting them by
// that one rule, and his "my reports" with their common-menu rows.

#include "database/procedures/reports/ReportProcedures.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/OperatorRights.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"

#include <QStringList>

namespace orvia::procedures {

namespace {

// The caller; the server's own calls act as the super user.
OperatorLogin caller(const ProcedureCall& call)
{
    // The server's own calls carry no handler number. The ownership tests below therefore check
    // for an empty number before they compare it with a maker.
    const std::optional<OperatorLogin> login = requireClientLogin(call);
    return login ? *login : OperatorLogin{1, QString()};
}

// The whole entries of a viewer list ('E01','E07'), their quotes gone.
QStringList viewerEntries(const QString& list)
{
    QStringList out;
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
        QString entry = part.trimmed();
        // Only a matching pair of quotes is taken off, so 'E01', E07 gives E01 and E07, while a
        // single stray quote stays part of its entry.
        if (entry.size() >= 2 && entry.startsWith(u'\'') && entry.endsWith(u'\''))
            entry = entry.mid(1, entry.size() - 2);
        // Blank entries are dropped, so a list holding just '' names nobody, and visibleTo then
        // treats the report as open to everyone.
        if (!entry.trimmed().isEmpty())
            out << entry.trimmed();
    }
    return out;
}

// One row of TAF215 without its report data, enough to decide who may see or overwrite it. `maker`
// is compared with an operator's handler number, not his login ID, and `viewers` is the list text
// as stored. The rows are built by position, so the order of the fields matters.
struct StoredRow {
    int number = 0;
    QString name, kind, maker, viewers;
};

// The rule for listing, reading and deleting. The super user and the maker pass whatever the
// viewer list says; for others an empty list admits everyone, and a filled one must hold their
// handler number as a whole entry, so E1 does not match E10.
bool visibleTo(const StoredRow& row, const OperatorLogin& login)
{
    if (login.isSuperUser())
        return true;
    const QString me = login.handlerNo.trimmed();
    // Without the test for an empty number, an operator who has none would count as the maker of
    // any report whose maker is blank.
    if (!me.isEmpty() && row.maker.trimmed() == me)
        return true;
    const QStringList viewers = viewerEntries(row.viewers);
    return viewers.isEmpty() || (!me.isEmpty() && viewers.contains(me));
}

// Narrower than visibleTo: being named as a viewer, or an empty viewer list, lets an operator read
// a report but not replace it.
bool mayOverwrite(const StoredRow& row, const OperatorLogin& login)
{
    return login.isSuperUser() || (!login.handlerNo.trimmed().isEmpty() && row.maker.trimmed() == login.handlerNo.trimmed());
}

// Gives nothing when the number is not stored, which callers must check before using the row. The
// selected columns follow the field order of StoredRow.
std::optional<StoredRow> storedRow(ProcSql& sql, int number)
{
    auto rows = sql.open(QStringLiteral("SELECT ReportStorageNo, ReportStorageName, ReportKindNo, RecReportManNo, ExamineManNo "
                                        "FROM TAF215 WHERE ReportStorageNo = ?"),
                         {Variant(number)});
    if (!rows->next())
        return std::nullopt;
    return StoredRow{int(rows->getInt64(0)), rows->getString(1), rows->getString(2), rows->getString(3), rows->getString(4)};
}

// Whether the operator holds the action of the object whose handle carries
// the mark (any handle of the object when the mark is empty).
bool holdsObjectAction(const ProcedureCall& call, const OperatorLogin& login, int object, const QString& mark)
{
    if (login.isSuperUser())
        return true;
    const auto rights = readRights(call.connection(), login.loginId);
    // The outer join keeps handles that have no mark; they can count only when the caller asks
    // with an empty mark.
    auto handles = ProcSql(call.connection())
                       .open(QStringLiteral("SELECT H.HandleNo, N.ButtonMark FROM TAS053 H LEFT OUTER JOIN TAQ003 N "
                                            "ON N.HandleNo = H.HandleNo WHERE H.ObjectNo = ?"),
                             {Variant(object)});
    while (handles->next()) {
        const QStringList marks = handles->isNull(1) ? QStringList() : handles->getString(1).split(u',');
        // A handle may carry several marks separated by commas. Each is compared whole and without
        // regard to case, so a mark that merely contains the wanted one does not count.
        const bool marked = mark.isEmpty() || std::any_of(marks.begin(), marks.end(), [&mark](const QString& m) {
                                return m.trimmed().compare(mark, Qt::CaseInsensitive) == 0;
                            });
        // A matching mark is not enough: the operator must hold that very handle. The first one he
        // holds decides, and if none is found the answer is no.
        if (marked && rights->holds(object, handles->getString(0).trimmed().toInt()))
            return true;
    }
    return false;
}

// Lists reports without their data. Visibility is decided row by row in code, because the viewer
// list is one text that has to be split into entries first.
std::unique_ptr<db::Cursor> listStored(const ProcedureCall& call)
{
    const OperatorLogin login = caller(call);
    const QString kind = textParam(call, "@ReportKindNo").trimmed();
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{
        column("ReportStorageNo", ftInteger), column("ReportStorageName", ftString, 100), column("ReportKindNo", ftString, 30),
        column("RecReportManNo", ftString, 20), column("RecReportManNm", ftString, 50), column("RecReportDt", ftDateTime),
        column("ExamineManNo", ftMemo)});
    ProcSql sql(call.connection());
    const QString select = QStringLiteral(
        "SELECT S.ReportStorageNo, S.ReportStorageName, S.ReportKindNo, S.RecReportManNo, E.EmpNm, S.RecReportDt, S.ExamineManNo "
        "FROM TAF215 S LEFT OUTER JOIN TAF074 E ON E.EmpNo = S.RecReportManNo ");
    // Without a kind the reports are grouped by kind and ordered by date within it; with a kind
    // they come in number order.
    auto rows = kind.isEmpty() ? sql.open(select + QStringLiteral("ORDER BY S.ReportKindNo, S.RecReportDt, S.ReportStorageNo"))
                               : sql.open(select + QStringLiteral("WHERE S.ReportKindNo = ? ORDER BY S.ReportStorageNo"), {Variant(kind)});
    while (rows->next()) {
        // The viewers are column 6 here, not 4 as in storedRow, because the maker's name and the
        // date stand between.
        const StoredRow row{int(rows->getInt64(0)), rows->getString(1), rows->getString(2), rows->getString(3), rows->getString(6)};
        if (!visibleTo(row, login))
            continue;
        out->addRow({Variant(row.number), rows->value(1), rows->value(2), rows->value(3), rows->value(4), rows->value(5), rows->value(6)});
    }
    call.setReturnValue(0);
    return out;
}

// A report that is missing and one the operator may not see both give an empty result rather than
// an error, so the caller has to check for a row.
std::unique_ptr<db::Cursor> readStored(const ProcedureCall& call)
{
    const OperatorLogin login = caller(call);
    auto out = std::make_unique<RowsCursor>(std::vector<db::ColumnInfo>{column("ReportStorageNo", ftInteger),
                                                                         column("ReportStorageName", ftString, 100),
                                                                         column("ReportKindNo", ftString, 30), column("ReportData", ftBlob)});
    ProcSql sql(call.connection());
    const int number = intParam(call, "@ReportStorageNo");
    if (const auto row = storedRow(sql, number); row && visibleTo(*row, login)) {
        auto data = sql.open(QStringLiteral("SELECT ReportData FROM TAF215 WHERE ReportStorageNo = ?"), {Variant(number)});
        // A report stored without data still gives its row, with empty bytes.
        const QByteArray bytes = data->next() && !data->isNull(0) ? data->getBytes(0) : QByteArray();
        out->addRow({Variant(row->number), Variant(row->name), Variant(row->kind), Variant(bytes)});
    }
    call.setReturnValue(0);
    return out;
}

// Saves under a new number or over an existing report, and returns the number used. The name
// lookup, the checks and the write share one transaction.
std::unique_ptr<db::Cursor> saveStored(const ProcedureCall& call)
{
    const OperatorLogin login = caller(call);
    const QString kind = textParam(call, "@ReportKindNo").trimmed();
    const QString name = textParam(call, "@ReportStorageName").trimmed();
    const QString viewers = textParam(call, "@ExamineManNo").trimmed();
    const QByteArray data = fileContentsParam(call, "@ReportData");
    if (kind.isEmpty() || name.isEmpty())
        throw EDatabaseError(QStringLiteral("保存报表数据时没有给出报表种类或名称。"));
    int number = intParam(call, "@ReportStorageNo");
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    // A typed name of the kind is the stored report of that name.
    auto same = sql.open(QStringLiteral("SELECT ReportStorageNo FROM TAF215 WHERE ReportKindNo = ? AND ReportStorageName = ?"),
                         {Variant(kind), Variant(name)});
    // Names are unique within a kind. With number 0 and a name already stored as 12, the save goes
    // over 12; with number 12 and a name held by 15 it is refused; with number 12 and a free name,
    // report 12 is renamed.
    const int named = same->next() ? int(same->getInt64(0)) : 0;
    same.reset();
    if (number == 0)
        number = named;
    else if (named != 0 && named != number)
        throw EDatabaseError(QStringLiteral("报表数据“%1”已存在，不能重名。").arg(name));
    if (number != 0) {
        const auto row = storedRow(sql, number);
        // The kind has to match as well, so a save cannot move a stored report to another kind.
        if (!row || row->kind.trimmed() != kind)
            throw EDatabaseError(QStringLiteral("要覆盖的报表数据已不存在。"));
        // Checked also when the number was found by name, so typing the name of someone else's
        // report does not replace it.
        if (!mayOverwrite(*row, login))
            throw EDatabaseError(QStringLiteral("报表数据“%1”由他人保存，不能覆盖。").arg(row->name));
        // The maker and the first date stay those of the first save.
        sql.execute(QStringLiteral("UPDATE TAF215 SET ReportStorageName = ?, ExamineManNo = ?, ReportData = ? WHERE ReportStorageNo = ?"),
                    {Variant(name), Variant(viewers), Variant(data), Variant(number)});
    } else {
        // The counter catches up with rows numbered before it (a copied or restored account set).
        const QString key = QStringLiteral("inc|taf215");
        int64_t drawn = drawCounter(call.connection(), key);
        const auto highest = sql.scalar(QStringLiteral("SELECT MAX(ReportStorageNo) FROM TAF215"));
        // If 3 is drawn while 10 is the highest number stored, the counter moves on by 10 - 3 + 1
        // = 8, and 3 + 8 = 11 is the first number past the stored ones. In an empty table the
        // highest is null and the drawn number stands.
        if (highest && !highest->isEmpty() && drawn <= highest->toInt64())
            drawn = drawCounter(call.connection(), key, highest->toInt64() - drawn + 1);
        number = int(drawn);
        sql.execute(QStringLiteral("INSERT INTO TAF215 (ReportStorageNo, ReportStorageName, ReportKindNo, ReportData, RecReportManNo, "
                                   "RecReportDt, ExamineManNo) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {Variant(number), Variant(name), Variant(kind), Variant(data), Variant(login.handlerNo), Variant(BusinessClock::now()),
                     Variant(viewers)});
    }
    tx.commit();
    call.setReturnValue(number);
    return nullptr;
}

std::unique_ptr<db::Cursor> deleteStored(const ProcedureCall& call)
{
    const OperatorLogin login = caller(call);
    const int number = intParam(call, "@ReportStorageNo");
    ProcSql sql(call.connection());
    const auto row = storedRow(sql, number);
    // Missing and not visible are refused with the same message. This test also guards the use of
    // `row` below.
    if (!row || !visibleTo(*row, login))
        throw EDatabaseError(QStringLiteral("报表数据不存在，或当前操作员无权查看。"));
    if (intParam(call, "@CheckRight") != 0 &&
        !holdsObjectAction(call, login, textParam(call, "@ObjectNo").trimmed().toInt(), QStringLiteral("VQ_2_actSaveReportToTable")))
        throw EDatabaseError(QStringLiteral("当前操作员没有删除报表数据“%1”的权限。").arg(row->name));
    sql.execute(QStringLiteral("DELETE FROM TAF215 WHERE ReportStorageNo = ?"), {Variant(number)});
    call.setReturnValue(0);
    return nullptr;
}

// The login a my-report change is for: the caller's own, or another's
// through the hand-over window of the object given, under its rights.
int myReportLogin(const ProcedureCall& call, const OperatorLogin& login)
{
    // Login 0 stands for the caller himself, so operator 5 asking for 0 or 5 gets 5. The super
    // user may name any login without giving an object.
    const int asked = intParam(call, "@LoginID");
    if (asked == 0 || asked == login.loginId)
        return login.loginId;
    if (login.isSuperUser())
        return asked;
    const QString object = textParam(call, "@HandOverObjectNo").trimmed();
    // The empty mark makes any handle the caller holds on that object sufficient; a blank object
    // number is refused at once.
    if (object.isEmpty() || !holdsObjectAction(call, login, object.toInt(), QString()))
        throw EDatabaseError(QStringLiteral("当前操作员不能为其他操作员设置我的报表。"));
    return asked;
}

// "@Items": "objectNo,kind" lines (5 a report object, 6 a custom layout).
std::vector<std::pair<int, int>> myReportItems(const ProcedureCall& call)
{
    std::vector<std::pair<int, int>> out;
    for (const QString& line : textParam(call, "@Items").split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u',');
        bool okNo = false, okKind = false;
        // A missing part reads as an empty text and fails the conversion. So "1204,5" gives the
        // pair 1204 and 5, while "1204" and "1204,7" are skipped without an error.
        const int no = parts.value(0).trimmed().toInt(&okNo);
        const int kind = parts.value(1).trimmed().toInt(&okKind);
        if (okNo && okKind && (kind == 5 || kind == 6))
            out.emplace_back(no, kind);
    }
    return out;
}

// Adds the entries for the chosen login and, when @Common is set, a common-menu row for each. What
// is already there is left alone, so repeating a call or a line adds nothing. With @Common at 0,
// existing menu rows stay as they are.
std::unique_ptr<db::Cursor> setMyReports(const ProcedureCall& call)
{
    const OperatorLogin login = caller(call);
    const int target = myReportLogin(call, login);
    const bool common = intParam(call, "@Common") != 0;
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    auto last = sql.scalar(QStringLiteral("SELECT MAX(ListSn) FROM TAF307 WHERE LoginID = ? AND ObjectType = 2"), {Variant(target)});
    // New menu rows go after the login's last one. The number rises only when a row is really
    // inserted: after 4, two new rows get 5 and 6, and one already present uses up none.
    int listSn = last && !last->isEmpty() ? last->toInt() : 0;
    for (const auto& [no, kind] : myReportItems(call)) {
        if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAF338 WHERE LoginID = ? AND RelevancyObjectTypeNo = ? AND RelevancyObjectNo = ?"),
                        {Variant(target), Variant(kind), Variant(no)}))
            sql.execute(QStringLiteral("INSERT INTO TAF338 (LoginID, RelevancyObjectTypeNo, RelevancyObjectNo) VALUES (?, ?, ?)"),
                        {Variant(target), Variant(kind), Variant(no)});
        // The menu row holds no kind, so a number entered both as 5 and as 6 shares a single row.
        // unsetMyReports depends on this.
        if (common && !sql.scalar(QStringLiteral("SELECT 1 FROM TAF307 WHERE LoginID = ? AND ObjectType = 2 AND ObjectNo = ?"),
                                  {Variant(target), Variant(no)}))
            sql.execute(QStringLiteral("INSERT INTO TAF307 (LoginID, ObjectNo, ListSn, ObjectType) VALUES (?, ?, ?, 2)"),
                        {Variant(target), Variant(no), Variant(++listSn)});
    }
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

// Takes entries away again under the same rule for whose login may be changed. An item that is not
// stored simply deletes nothing.
std::unique_ptr<db::Cursor> unsetMyReports(const ProcedureCall& call)
{
    const OperatorLogin login = caller(call);
    const int target = myReportLogin(call, login);
    ProcSql sql(call.connection());
    db::Transaction tx(call.connection());
    for (const auto& [no, kind] : myReportItems(call)) {
        // The entry has to go before the test below, which would otherwise find this same entry
        // and keep the menu row. With number 30 stored as kinds 5 and 6, removing 5 keeps the row
        // and removing 6 then deletes it.
        sql.execute(QStringLiteral("DELETE FROM TAF338 WHERE LoginID = ? AND RelevancyObjectTypeNo = ? AND RelevancyObjectNo = ?"),
                    {Variant(target), Variant(kind), Variant(no)});
        // The common-menu row of the number goes only when no entry of the other kind keeps it.
        if (!sql.scalar(QStringLiteral("SELECT 1 FROM TAF338 WHERE LoginID = ? AND RelevancyObjectNo = ?"), {Variant(target), Variant(no)}))
            sql.execute(QStringLiteral("DELETE FROM TAF307 WHERE LoginID = ? AND ObjectType = 2 AND ObjectNo = ?"),
                        {Variant(target), Variant(no)});
    }
    tx.commit();
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

// Both my-report procedures declare @LoginID, @Items and @HandOverObjectNo, because they share the
// helpers that read them; @Common is read only when setting.
std::vector<ProcedureDefinition> reportStoreProcedures()
{
    return {
        {QStringLiteral("ReportStoreList"), {returnValue(), input("@ReportKindNo", ftString, 30)}, listStored},
        {QStringLiteral("ReportStoreRead"), {returnValue(), input("@ReportStorageNo", ftInteger)}, readStored},
        {QStringLiteral("ReportStoreSave"),
         {returnValue(), input("@ReportStorageNo", ftInteger), input("@ReportKindNo", ftString, 30), input("@ReportStorageName", ftString, 100),
          input("@ExamineManNo", ftMemo), input("@ReportData", ftBlob)},
         saveStored},
        {QStringLiteral("ReportStoreDelete"),
         {returnValue(), input("@ReportStorageNo", ftInteger), input("@ObjectNo", ftString, 20), input("@CheckRight", ftInteger)},
         deleteStored},
        {QStringLiteral("MyReportSet"),
         {returnValue(), input("@LoginID", ftInteger), input("@Items", ftMemo), input("@Common", ftInteger), input("@HandOverObjectNo", ftString, 20)},
         setMyReports},
        {QStringLiteral("MyReportUnset"),
         {returnValue(), input("@LoginID", ftInteger), input("@Items", ftMemo), input("@HandOverObjectNo", ftString, 20)},
         unsetMyReports},
    };
}

} // namespace orvia::procedures
