/*
 * These routines put single questions to the data server for the message windows: the state of the
 * short-message server, facts about one stored message, rows of a read procedure, and the
 * departments an operator may send to. The procedures opened here are set up through one helper
 * that binds the connection, names the procedure and loads its parameters. IsUnaffirmed,
 * MessageExists and GetPublishDeptText share one server call and pick their field from its answer.
 * The routines keep no state, so each question asks anew.
 */
#include "modules/messages/core/MessageRoutines.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TMesOnLine.h"
#include "framework/data/datamodules/TvqDM.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

namespace orvia::modules::messages {

namespace {
// The order matters: Refresh loads the parameter list of the procedure named just before over this
// connection, and ParamByName in the callers depends on that list.
TADOStoredProc& call(TADOStoredProc& proc, TADOConnection& connection, const QString& name)
{
    proc.SetConnection(&connection);
    proc.SetProcedureName(name);
    proc.Parameters().Refresh();
    return proc;
}
} // namespace

std::unique_ptr<TADOStoredProc> OpenMessageRows(TADOConnection& connection, const QString& procedure, const bills::SqlArgs& args)
{
    auto proc = std::make_unique<TADOStoredProc>();
    // The ";1" is added here, so callers pass the bare procedure name. The argument names must
    // match the parameters that Refresh loaded.
    call(*proc, connection, procedure + QStringLiteral(";1"));
    for (const auto& [param, value] : args) proc->Parameters().ParamByName(param).SetValue(value);
    proc->Open();
    return proc;
}

QString GetSendNoteList(TADOConnection& connection, bool copy, const QString& receiverNos)
{
    return TMesOnLine::GetSendNoteList(connection, copy, receiverNos);
}

SmsServerState GetSmsServerState(TADOConnection& connection)
{
    TADOStoredProc proc;
    SmsServerState s;
    try {
        call(proc, connection, QStringLiteral("RDA004_GetServerState;1"));
        // These three parameters are given a 0 before the call and read back after it, so the same
        // names appear in both places.
        for (const char* name : {"@ServerState", "@WaitNum", "@WaitTime"}) proc.Parameters().ParamByName(QString::fromLatin1(name)).SetValue(0);
        proc.ExecProc();
        auto value = [&](const char* name) {
            const Variant v = proc.Parameters().ParamByName(QString::fromLatin1(name)).Value;
            // An output left empty by the server counts as 0.
            return v.isEmpty() ? 0 : v.toInt();
        };
        s.state = value("@ServerState");
        s.waiting = value("@WaitNum");
        s.waitSeconds = value("@WaitTime");
    } catch (const std::exception& e) {
        // A failure anywhere in the try block, from loading the parameters to reading the outputs,
        // leaves as one exception: the phrase text first, the reason on the next line.
        throw Exception(GetPhraseText(11107) + QStringLiteral("\r\n") + QString::fromUtf8(e.what()));
    }
    return s;
}

namespace {
// What the server tells of a stored message the operator may read.
struct MessageFacts {
    bool exists = false, unaffirmed = false;
    QString depts, names;
};
// Asks for all the facts of one message in a single call. Missing outputs become false or an empty
// text, and the values are listed in the order of the MessageFacts fields, so both must change
// together.
MessageFacts factsOf(TADOConnection& connection, const QString& infoNo)
{
    TADOStoredProc proc;
    call(proc, connection, QStringLiteral("RDA002_MessageFacts;1"));
    proc.Parameters().ParamByName(QStringLiteral("@InfoNo")).SetValue(Variant(infoNo.trimmed()));
    proc.ExecProc();
    const auto out = [&](const char* name) { return proc.Parameters().ParamByName(QString::fromLatin1(name)).Value; };
    return {out("@Exists").toIntOr(0) != 0, out("@Unaffirmed").toIntOr(0) != 0, out("@ExamineDept").toStringOr(QString()).trimmed(),
            out("@DeptNames").toStringOr(QString()).trimmed()};
}
} // namespace

bool IsUnaffirmed(TADOConnection& connection, const QString& infoNo)
{
    // A blank number is answered as false without asking the server.
    if (infoNo.trimmed().isEmpty()) return false;
    return factsOf(connection, infoNo).unaffirmed;
}

bool MessageExists(TADOConnection& connection, const QString& infoNo) { return factsOf(connection, infoNo).exists; }

QString GetPublishDeptText(TADOConnection& connection, const QString& infoNo, bool names)
{
    if (infoNo.trimmed().isEmpty()) return {};
    const MessageFacts facts = factsOf(connection, infoNo);
    return names ? facts.names : facts.depts;
}

std::optional<QStringList> GetMessageDeptLimit(TADOConnection& connection, int handle)
{
    // The limit applies only while the setting reads exactly "启用" after trimming; with another
    // value the rights are not asked for at all.
    if (ReadSysCfgText(QStringLiteral("发送消息权限")).trimmed() != u"启用") return std::nullopt;
    TvqDM* dm = TvqDM::Instance();
    if (!dm || !dm->Permission) return std::nullopt;
    (void)connection;
    // The text call raises when it fails: an empty answer is "no limit", never a failure.
    const QString text = dm->Permission->GetDeptListText(dm->GetObjectNoOfBillKind(QStringLiteral("COLOOK")), handle);
    // A blank text means no limit, while a text that holds only commas gets past this test and
    // gives an empty list, which is a limit without departments.
    if (text.trimmed().isEmpty()) return std::nullopt;
    QStringList out;
    // Takes off blanks and quotes: "'D01', 'D02'" becomes D01 and D02.
    for (const QString& d : text.split(u',', Qt::SkipEmptyParts)) out << d.trimmed().remove(u'\'');
    return out;
}

} // namespace orvia::modules::messages
