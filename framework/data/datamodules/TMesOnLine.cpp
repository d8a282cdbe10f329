/*
 * Registers this run on the server under a fresh GUID and keeps reporting it as present. Start
 * registers and then starts the timer, whose ticks call Notify; Notify does nothing until a
 * registration has succeeded. The four mark setters go through setMark, which changes the local
 * field only after the server has accepted the value. Registration and mark errors reach the
 * caller, while those of the report-in are swallowed. GetSendNoteList needs no registration, only
 * a connection.
 */
#include "framework/data/datamodules/TMesOnLine.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QUuid>

namespace orvia {

namespace {
// The client's system mark among the messaging's clients.
constexpr int ClientSysMark = 4;
} // namespace

TMesOnLine::TMesOnLine(TADOConnection& connection, const QString& empNo, QObject* parent)
    : QObject(parent), EmpNo(empNo), m_connection(connection)
{
    // The interval is in milliseconds. The timer is only set up here and stays idle until Start.
    Timer.setInterval(60000);
    connect(&Timer, &QTimer::timeout, this, [this] { Notify(); });
}

void TMesOnLine::Start()
{
    // When registration throws, the timer is not started, and a later Start tries again. After a
    // success, another Start only restarts the interval.
    if (!m_registered) RegOnLine();
    Timer.start();
}

void TMesOnLine::RegOnLine()
{
    try {
        // Each attempt gets its own GUID. The upper-case text with braces is what later calls send
        // to name this run's row.
        ApplicationMark = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
        // The data server records the address it sees the client at.
        auto proc = bills::callProcedure(m_connection, QStringLiteral("RDA013_RegOnLine;1"),
                                         {{QStringLiteral("@ApplicationGUID"), ApplicationMark},
                                          {QStringLiteral("@CurrEmpNo"), EmpNo},
                                          {QStringLiteral("@IPAddress"), QString()},
                                          {QStringLiteral("@SysMark"), ClientSysMark},
                                          {QStringLiteral("@OnLineTrMark"), 0},
                                          {QStringLiteral("@OffLineTrMark"), 0}});
        TParameters& p = proc->Parameters();
        if (p.ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toIntOr(0) != 0) throw Exception(QStringLiteral("在线注册操作出错！"));
        OnlineTransmitMark = p.ParamByName(QStringLiteral("@OnLineTrMark")).Value.toIntOr(0);
        OfflineTransmitMark = p.ParamByName(QStringLiteral("@OffLineTrMark")).Value.toIntOr(0);
        // Set before the send marks are read: if that query fails, the row is already registered,
        // and another Start must not create a second one.
        m_registered = true;
        auto row = bills::openRows(m_connection,
                                   QStringLiteral("SELECT OnlineSendInfoMark, OfflineSendInfoMark FROM TDA013 WHERE ApplicationMark = :m"),
                                   {{QStringLiteral("m"), ApplicationMark}});
        // The procedure returns only the transmit marks, so the send marks come from the row
        // itself; without a row both count as off.
        OnlineSendMark = row->IsEmpty() ? 0 : row->Fields(0).AsInteger();
        OfflineSendMark = row->IsEmpty() ? 0 : row->Fields(1).AsInteger();
    } catch (const std::exception& e) {
        // The project's own Exception carries its text as a QString; the text of other exceptions
        // is taken as UTF-8.
        const auto* own = dynamic_cast<const Exception*>(&e);
        throw Exception(QStringLiteral("在线注册操作出错：\r\n") + (own ? own->message() : QString::fromUtf8(e.what())));
    }
}

void TMesOnLine::Notify()
{
    if (!m_registered) return;
    try {
        bills::callProcedure(m_connection, QStringLiteral("RDA013_NotifyOnLine;1"),
                             {{QStringLiteral("@ApplicationGUID"), ApplicationMark}, {QStringLiteral("@IfReLogin"), 0}});
    } catch (const std::exception&) {
        // Reported again at the next minute.
    }
}

void TMesOnLine::SetOffline()
{
    // OnlineMark has no field in this class, so the accepted value goes into a local that is
    // thrown away. Unlike Notify, this call raises when the server refuses.
    int offline = 0;
    setMark("OnlineMark", ApplicationMark, 0, offline);
}

// Through the server, which lets an operator change only his own runs.
void TMesOnLine::setMark(const char* column, const QString& applicationMark, int value, int& kept)
{
    // The column name travels as a parameter value, not as SQL text. Any nonzero value is sent and
    // kept as 1, so 5 becomes 1.
    auto proc = bills::callProcedure(m_connection, QStringLiteral("RDA013_SetMark;1"),
                                     {{QStringLiteral("@ApplicationGUID"), applicationMark},
                                      {QStringLiteral("@MarkName"), QString::fromLatin1(column)},
                                      {QStringLiteral("@Value"), value ? 1 : 0}});
    // Raised before the assignment below, so a refused change leaves the field at its old value.
    if (proc->Parameters().ParamByName(QStringLiteral("@RETURN_VALUE")).Value.toIntOr(0) != 0)
        throw Exception(QStringLiteral("没有这个在线记录，短信转发设置没有保存。"));
    kept = value ? 1 : 0;
}

void TMesOnLine::SetOnlineTransmitMark(const QString& mark, int value)
{
    setMark("OnlineTransmitInfoMark", mark, value, OnlineTransmitMark);
}
void TMesOnLine::SetOfflineTransmitMark(const QString& mark, int value)
{
    setMark("OfflineTransmitInfoMark", mark, value, OfflineTransmitMark);
}
void TMesOnLine::SetOnlineSendMark(const QString& mark, int value) { setMark("OnlineSendInfoMark", mark, value, OnlineSendMark); }
void TMesOnLine::SetOfflineSendMark(const QString& mark, int value) { setMark("OfflineSendInfoMark", mark, value, OfflineSendMark); }

QString TMesOnLine::GetSendNoteList(TADOConnection& connection, bool copy, const QString& receiverNos)
{
    TADOStoredProc proc;
    try {
        proc.SetConnection(&connection);
        proc.SetProcedureName(QStringLiteral("RDA013_GetSendNoteList;1"));
        // Refresh fetches the parameter list of the named procedure, so the connection and name
        // must be set before it, and the parameters can be looked up only after it.
        proc.Parameters().Refresh();
        proc.Parameters().ParamByName(QStringLiteral("@IfSendNote")).SetValue(copy ? 1 : 0);
        proc.Parameters().ParamByName(QStringLiteral("@ReManNos")).SetValue(receiverNos);
        proc.Parameters().ParamByName(QStringLiteral("@SetNoteList")).SetValue(QString());
        proc.ExecProc();
    } catch (const std::exception& e) {
        throw Exception(GetPhraseText(11109) + QStringLiteral("\r\n") + QString::fromUtf8(e.what()));
    }
    const TParameter* rv = proc.Parameters().FindParam(QStringLiteral("@RETURN_VALUE"));
    // Checked outside the try block, so this message is not wrapped in the one for failed calls. A
    // missing or empty return value counts as success.
    if (rv && !rv->Value.isEmpty() && rv->Value.toInt() != 0) throw Exception(GetPhraseText(11108));
    const Variant out = proc.Parameters().ParamByName(QStringLiteral("@SetNoteList")).Value;
    // An empty output means that no receiver was returned, and the caller gets an empty list
    // instead of an error.
    return out.isEmpty() ? QString() : out.toString();
}

} // namespace orvia
