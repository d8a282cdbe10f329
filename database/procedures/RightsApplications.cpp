/*
 * Stores, deletes and confirms applications for rights, which are kept as XML text in TAS074. The
 * three procedure bodies first ask requireClientLogin who is calling, then test the stored
 * applicant or the objects named in the text, and write only once those tests have passed.
 * applicationObjects is the shared reader: saving uses it to reject unusable text, confirming uses
 * it to find the objects the caller must administer. A save sets ApplyState to '0' and a
 * confirmation sets it to '1', so a rewritten application has to be confirmed again.
 */
#include "database/procedures/RightsApplications.h"

#include "database/procedures/ActingOperator.h"
#include "database/procedures/Numbering.h"
#include "database/procedures/ProcedureSupport.h"
#include "database/procedures/RightsAdministration.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace orvia::procedures {

namespace {

// Part of the lookups by ApplyNo, so a TAS074 row of another bill kind is reported as a missing
// application.
const QString RightsKind = QStringLiteral("TAQ001");

QString notAnApplication() { return QStringLiteral("权限申请的内容无效。"); }

// The applicant of an application; raises when there is none.
QString applicantOf(ProcSql& sql, int applyNo)
{
    const auto man =
        sql.scalar(QStringLiteral("SELECT ApplyManNo FROM TAS074 WHERE ApplyNo = ? AND BlKindNo = ?"), {applyNo, RightsKind});
    if (!man) throw EDatabaseError(QStringLiteral("权限申请%1不存在。").arg(applyNo));
    // A row without an applicant gives an empty string, which is different from no row at all;
    // only the missing row raises.
    return man->isNull() ? QString() : man->toString().trimmed();
}

bool isApplicant(const std::optional<OperatorLogin>& login, const QString& applicant)
{
    // A call without a client login passes, as does the super user. The applicant must already be
    // trimmed, as applicantOf returns it, because only the login's side is trimmed here.
    return !login || login->isSuperUser() || login->handlerNo.trimmed() == applicant;
}

// A new application, or the applicant's own rewritten; either way not set yet.
std::unique_ptr<db::Cursor> saveApply(const ProcedureCall& call)
{
    const auto login = requireClientLogin(call);
    const QString text = textParam(call, "@ApplyText");
    // Called for its exceptions alone: text that confirmApply could not read later is refused
    // before anything is stored.
    applicationObjects(text);
    const QString name = textParam(call, "@ApplyName").trimmed();
    if (name.isEmpty()) throw EDatabaseError(QStringLiteral("申请名称不能为空！"));
    ProcSql sql(call.connection());
    // A logged-in client cannot file in another's name: @ApplyManNo counts only when the call
    // carries no login.
    const QString applicant = login ? login->handlerNo.trimmed() : textParam(call, "@ApplyManNo").trimmed();
    const QString given = textParam(call, "@ApplyNo").trimmed();
    // A blank number or "0" files a new application; any other value must be the number of an
    // existing one.
    if (given.isEmpty() || given == u"0") {
        const int applyNo = int(drawCounter(call.connection(), QStringLiteral("inc|tas074")));
        sql.execute(QStringLiteral("INSERT INTO TAS074 (ApplyNo, ApplyManNo, ApplyDt, BlKindNo, ApplyText, ApplyName, ApplyState) "
                                   "VALUES (?, ?, ?, ?, ?, ?, '0')"),
                    {applyNo, applicant, BusinessClock::now(), RightsKind, text, name});
        call.param(QStringLiteral("@ApplyNo")).value = applyNo;
    } else {
        const int applyNo = integerOf(given, QStringLiteral("申请号"));
        if (!isApplicant(login, applicantOf(sql, applyNo)))
            throw EDatabaseError(QStringLiteral("您不是申请人，不能修改该申请！"));
        // ApplyManNo is not in the SET list, so an application rewritten by the super user still
        // belongs to its applicant. The row's bill kind was already tested by applicantOf.
        sql.execute(QStringLiteral("UPDATE TAS074 SET ApplyDt = ?, ApplyText = ?, ApplyName = ?, ApplyState = '0' "
                                   "WHERE ApplyNo = ?"),
                    {BusinessClock::now(), text, name, applyNo});
        call.param(QStringLiteral("@ApplyNo")).value = applyNo;
    }
    call.setReturnValue(0);
    return nullptr;
}

// Applications leave only at their applicant's (or the super user's) hand.
std::unique_ptr<db::Cursor> deleteApplies(const ProcedureCall& call)
{
    const auto login = requireClientLogin(call);
    ProcSql sql(call.connection());
    QList<int> numbers;
    for (QString item : commaList(textParam(call, "@ApplyList"))) {
        // Items may come quoted: "'12','13'" gives 12 and 13. The length test keeps a lone quote
        // from being taken for a pair.
        if (item.size() >= 2 && item.startsWith(u'\'') && item.endsWith(u'\'')) item = item.mid(1, item.size() - 2);
        numbers << integerOf(item, QStringLiteral("申请号"));
    }
    // All applicants are checked before the first delete, so one foreign application in the list
    // leaves every row in place.
    for (int applyNo : numbers)
        if (!isApplicant(login, applicantOf(sql, applyNo)))
            throw EDatabaseError(numbers.size() == 1 ? QStringLiteral("您不是申请人，不能删除！")
                                                     : QStringLiteral("您不是所有勾选记录的申请人，不能删除勾选的记录！"));
    for (int applyNo : numbers) sql.execute(QStringLiteral("DELETE FROM TAS074 WHERE ApplyNo = ?"), {applyNo});
    call.setReturnValue(0);
    return nullptr;
}

// Set by whoever administers every object the application names.
std::unique_ptr<db::Cursor> confirmApply(const ProcedureCall& call)
{
    requireClientLogin(call);
    ProcSql sql(call.connection());
    const int applyNo = intParam(call, "@ApplyNo");
    // The objects come from the stored text and not from the caller, who therefore cannot name
    // easier ones to get the confirmation through.
    const auto text =
        sql.scalar(QStringLiteral("SELECT ApplyText FROM TAS074 WHERE ApplyNo = ? AND BlKindNo = ?"), {applyNo, RightsKind});
    if (!text) throw EDatabaseError(QStringLiteral("权限申请%1不存在。").arg(applyNo));
    for (int objectNo : applicationObjects(text->isNull() ? QString() : text->toString()))
        requireAdministrator(call, objectNo);
    sql.execute(QStringLiteral("UPDATE TAS074 SET ApplyState = '1' WHERE ApplyNo = ?"), {applyNo});
    call.setReturnValue(0);
    return nullptr;
}

} // namespace

// Walks the start elements at any depth below the root. LoginID lists are checked to be integers
// but not returned; only ObjectID numbers reach the result.
QList<int> applicationObjects(const QString& applyText)
{
    QXmlStreamReader xml(applyText);
    QList<int> out;
    bool rooted = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (!rooted) {
            if (xml.name() != u"ApplyText") throw EDatabaseError(notAnApplication());
            rooted = true;
            continue;
        }
        const bool isObject = xml.name() == u"ObjectID";
        if (!isObject && xml.name() != u"LoginID") continue;
        // Values may arrive with line breaks (or blanks) for commas.
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        // Example: "2201, 2202 2201" becomes "2201,,2202,2201", and commaList then drops the empty
        // item and the repeat, leaving 2201 and 2202.
        const QString ids = xml.attributes().value(QStringLiteral("ID")).toString().replace(blanks, QStringLiteral(","));
        for (const QString& id : commaList(ids)) {
            const int n = integerOf(id, isObject ? QStringLiteral("对象") : QStringLiteral("操作员"));
            if (isObject && !out.contains(n)) out << n;
        }
    }
    // The reader also stops at malformed XML, so numbers collected before the break are discarded
    // here. Empty text never sets rooted and raises too.
    if (xml.hasError() || !rooted) throw EDatabaseError(notAnApplication());
    return out;
}

std::vector<ProcedureDefinition> rightsApplicationProcedures()
{
    std::vector<ProcedureDefinition> out;
    // saveApply reads @ApplyNo before it sets it: the value passed in chooses between a new row
    // and a rewrite.
    out.push_back({QStringLiteral("RAQ001_SaveApply;1"),
                   {returnValue(), input("@ApplyManNo", ftString, 20), input("@ApplyText", ftMemo),
                    input("@ApplyName", ftString, 100), output("@ApplyNo", ftInteger)},
                   saveApply});
    out.push_back({QStringLiteral("RAQ001_DeleteApplies;1"), {returnValue(), input("@ApplyList", ftMemo)}, deleteApplies});
    out.push_back({QStringLiteral("RAQ001_ConfirmApply;1"), {returnValue(), input("@ApplyNo", ftInteger)}, confirmApply});
    return out;
}

} // namespace orvia::procedures
