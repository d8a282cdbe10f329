/*
 * Keeps the use numbers and class links of a registration bill's facilities in step with the bill,
 * and checks whether a new class may be added. The mode chooses the work: "remove" and "delete"
 * ask whether a facility was lent and then drop its numbers and links, while "save" compares the
 * stored counts with the numbers that exist. A refusal is thrown as an exception and may come
 * after some rows were changed, so the calls belong inside the caller's transaction. The facility
 * rows themselves are not deleted here.
 */
#include "database/procedures/facilities/FacilityRegistrationProcedures.h"

#include "database/procedures/BillKindRight.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/facilities/BatchedInsert.h"
#include "platform/core/Exceptions.h"

#include <QHash>

namespace orvia::procedures {

namespace {

const QString RegistrationKind = QStringLiteral("TDG008");

// Does not return, so code after a refusal can rely on the condition it tested.
[[noreturn]] void refuse(const QString& text) { throw EDatabaseError(text); }

// Ever lent: a use row names one of its numbers, in use or returned.
bool everLent(ProcSql& sql, const QString& facility)
{
    // The use rows are found through TDG005, so this must be asked before dropNumbersAndLinks:
    // once the numbers are gone it would find nothing.
    return sql.scalar(QStringLiteral("SELECT 1 FROM TDG006 R INNER JOIN TDG005 U ON U.UsedNoNo = R.UsedNoNo WHERE U.EstablishmentNo = ?"),
                      {Variant(facility)})
        .has_value();
}

// Falls back to the facility's number when there is no row or the name is NULL, so that a refusal
// can still point to it.
QString nameOf(ProcSql& sql, const QString& facility)
{
    const std::optional<Variant> name = sql.scalar(QStringLiteral("SELECT EstablishmentName FROM TDG003 WHERE EstablishmentNo = ?"), {Variant(facility)});
    return name && !name->isNull() ? name->toString().trimmed() : facility;
}

// Does not check for uses itself; callers ask everLent first.
void dropNumbersAndLinks(ProcSql& sql, const QString& facility)
{
    sql.execute(QStringLiteral("DELETE FROM TDG005 WHERE EstablishmentNo = ?"), {Variant(facility)});
    sql.execute(QStringLiteral("DELETE FROM TDG004 WHERE EstablishmentNo = ?"), {Variant(facility)});
}

// The order decides which facility gets the lower numbers when save draws for several. The list is
// complete before a caller starts to change rows.
QStringList billFacilities(ProcSql& sql, const QString& bill)
{
    QStringList out;
    auto rows = sql.open(QStringLiteral("SELECT EstablishmentNo FROM TDG003 WHERE BlNo = ? ORDER BY ListSn, EstablishmentNo"), {Variant(bill)});
    while (rows->next()) out << rows->getString(0).trimmed();
    return out;
}

// Reads the counts from TDG003, so the bill's rows must be stored already. Surplus numbers go
// facility by facility, while missing ones are gathered and added together after the loop.
void save(const ProcedureCall& call, ProcSql& sql, const QString& bill)
{
    QHash<QString, QString> links;
    for (const QString& line : textParam(call, "@Links").split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList cells = line.split(u'\t');
        // A line without exactly two cells is passed over, and a facility listed twice keeps its
        // last node.
        if (cells.size() == 2) links.insert(cells[0].trimmed(), cells[1].trimmed());
    }
    // With 3 numbers present and 5 wanted, `from` is 3 and `to` is 5, which adds the names 4 and
    // 5.
    struct Short {
        QString facility;
        int from, to; // names from+1 … to are missing
    };
    std::vector<Short> missing;
    int wanted = 0;
    for (const QString& facility : billFacilities(sql, bill)) {
        // Its class link as the bill gives it.
        const QString node = links.value(facility);
        // The old link goes in any case, so a facility without a line in @Links ends up in no
        // class.
        sql.execute(QStringLiteral("DELETE FROM TDG004 WHERE EstablishmentNo = ?"), {Variant(facility)});
        if (!node.isEmpty() && !node.startsWith(QStringLiteral("Kind")))
            sql.execute(QStringLiteral("INSERT INTO TDG004 (EstablishmentClsNo, EstablishmentNo) VALUES (?, ?)"), {Variant(node), Variant(facility)});
        auto counts = sql.open(QStringLiteral("SELECT F.TotalNum, (SELECT COUNT(*) FROM TDG005 U WHERE U.EstablishmentNo = F.EstablishmentNo) "
                                              "FROM TDG003 F WHERE F.EstablishmentNo = ?"),
                               {Variant(facility)});
        if (!counts->next()) continue;
        // TotalNum is still the count entered on the bill at this point; the update at the end
        // replaces it with the real one.
        const int count = int(counts->getInt64(0));
        const int have = int(counts->getInt64(1));
        counts.reset();
        if (count > have) {
            missing.push_back({facility, have, count});
            wanted += count - have;
        } else if (count < have) {
            // The idle numbers of the highest names go, down to name 1 at most.
            int surplus = have - count;
            // The DELETE answers how many rows went, 0 for a lent number, so the surplus falls
            // only when one was really removed. Going from 5 to 3 with number 5 lent removes 4 and
            // 3 and leaves 1, 2 and 5.
            for (int name = have; name >= 1 && surplus > 0; --name)
                surplus -= int(sql.execute(QStringLiteral("DELETE FROM TDG005 WHERE EstablishmentNo = ? AND UsedNoName = ? AND "
                                                          "COALESCE(UsedStateNo, 0) = 0"),
                                           {Variant(facility), Variant(QString::number(name))}));
            // What is left of the surplus could not be removed because too few numbers were idle.
            if (surplus > 0)
                refuse(QStringLiteral("设施%1的使用号正在使用，不能减少为%2个！").arg(nameOf(sql, facility)).arg(count));
        }
    }
    if (wanted > 0) {
        // One draw covers the whole bill: facilities short of 2 and 1 numbers draw 3 together.
        int64_t next = drawCounter(call.connection(), QStringLiteral("inc|tdg005"), wanted) - wanted + 1;
        BatchedInsert numbers(sql, QStringLiteral("TDG005"), QStringLiteral("EstablishmentNo, UsedNoNo, UsedNoName, StartState, ListSn, UsedStateNo"),
                              QStringLiteral("(?, ?, ?, 1, ?, 0)"));
        // `next` runs on across the facilities while the names start afresh for each. ListSn takes
        // the name as a number, so 10 sorts after 9 and not after 1.
        for (const Short& s : missing)
            for (int name = s.from + 1; name <= s.to; ++name, ++next)
                numbers.add({Variant(s.facility), Variant(QString::number(next)), Variant(QString::number(name)), Variant(name)});
        // The recount below reads TDG005, and the destructor writes nothing, so rows still waiting
        // here would be lost without this.
        numbers.flush();
    }
    // The counts from the numbers themselves.
    sql.execute(QStringLiteral("UPDATE TDG003 SET TotalNum = (SELECT COUNT(*) FROM TDG005 U WHERE U.EstablishmentNo = TDG003.EstablishmentNo), "
                               "UsedNum = (SELECT COUNT(*) FROM TDG005 U WHERE U.EstablishmentNo = TDG003.EstablishmentNo AND U.UsedStateNo = 1), "
                               "StopUseNum = (SELECT COUNT(*) FROM TDG005 U WHERE U.EstablishmentNo = TDG003.EstablishmentNo AND U.StartState <> 1) "
                               "WHERE BlNo = ?"),
                {Variant(bill)});
}

// Answers no rows: success is the return value 0, and a refusal leaves by exception.
std::unique_ptr<db::Cursor> facilityRegistration(const ProcedureCall& call)
{
    const QString mode = textParam(call, "@Mode").trimmed().toLower();
    const QString bill = textParam(call, "@BlNo").trimmed();
    // Deleting a bill asks for a specific handling right, the other modes for a right on the bill
    // kind. An unknown mode passes through the second check before it is refused below.
    if (mode == u"delete")
        requireHandleOnKind(call, RegistrationKind, 204);
    else
        requireRightOnKind(call, RegistrationKind);
    ProcSql sql(call.connection());
    if (mode == u"remove") {
        // This mode works from the list given and not from the bill; an empty list does nothing.
        for (const QString& raw : textParam(call, "@Facilities").split(u',', Qt::SkipEmptyParts)) {
            const QString facility = raw.trimmed();
            if (everLent(sql, facility)) refuse(QStringLiteral("设施%1已登记使用过，不能删除！").arg(nameOf(sql, facility)));
            dropNumbersAndLinks(sql, facility);
        }
    } else if (mode == u"save") {
        save(call, sql, bill);
    } else if (mode == u"delete") {
        const QStringList facilities = billFacilities(sql, bill);
        // Tests the whole bill before the first delete, so one facility with a use keeps all of
        // them untouched.
        for (const QString& facility : facilities)
            if (everLent(sql, facility)) refuse(QStringLiteral("该单据登记的设施已登记使用过，不能删除！"));
        for (const QString& facility : facilities) dropNumbersAndLinks(sql, facility);
    } else {
        refuse(QStringLiteral("无效的设施登记方式：“%1”").arg(mode));
    }
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

std::vector<ProcedureDefinition> facilityRegistrationProcedures()
{
    std::vector<ProcedureDefinition> out;
    // A new class under a class that holds facilities, or under a kind whose facilities stand in no class yet.
    out.push_back(refusalCheck(QStringLiteral("FacilityClassCheck"), {returnValue(), input("@Parent", ftString, 30)},
                               [](ProcSql& sql, const ProcedureCall& call) -> QString {
                                   const QString parent = textParam(call, "@Parent").trimmed();
                                   // Without the prefix "Kind" the parent is a class, and a single
                                   // facility linked to it is enough to refuse. An empty text
                                   // means there is no objection.
                                   if (!parent.startsWith(QStringLiteral("Kind")))
                                       return sql.scalar(QStringLiteral("SELECT 1 FROM TDG004 WHERE EstablishmentClsNo = ?"), {Variant(parent)})
                                                  ? QStringLiteral("该分类下已分配了设施，不能新增子分类！")
                                                  : QString();
                                   // Cuts off the prefix: "Kind12" gives the kind 12.
                                   const QString kind = parent.mid(4);
                                   const bool facilities = sql.scalar(QStringLiteral("SELECT 1 FROM TDG003 WHERE EstablishmentKindNo = ?"), {Variant(kind)}).has_value();
                                   const bool classes = sql.scalar(QStringLiteral("SELECT 1 FROM TDG002 WHERE EstablishmentKindNo = ?"), {Variant(kind)}).has_value();
                                   // Refuses only the first class of a kind that already has
                                   // facilities; once the kind has a class, more may be added
                                   // beside it.
                                   return facilities && !classes ? QStringLiteral("该种类下已分配了设施，不能新增分类！") : QString();
                               }));
    // @Facilities is read by "remove" alone and @Links by "save" alone.
    out.push_back({QStringLiteral("FacilityRegistration"),
                   {returnValue(), input("@BlNo", ftString, 30), input("@Mode", ftString, 10), input("@Facilities", ftMemo), input("@Links", ftMemo)},
                   facilityRegistration});
    return out;
}

} // namespace orvia::procedures
