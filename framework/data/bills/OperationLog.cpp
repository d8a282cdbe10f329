/*
 * Writes operation-log entries through a stored procedure and ends the program when the procedure
 * answers 1. Write stamps the entry with the server time and login instance, WriteToDB sends it,
 * and actOnAnswer reads the return value, at once outside a transaction or through
 * TakeQueuedAnswer after the commit. The login instance and the end handler are process-wide state
 * behind one mutex, shared by all log objects.
 */
#include "framework/data/bills/OperationLog.h"
#include "framework/data/datamodules/TServerClock.h"
#include "platform/core/Exceptions.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutex>
#include <QtDebug>

namespace orvia {

namespace {

constexpr int EndPhrase = 6052;

struct ProcessState {
    QMutex lock;
    QString loginInstance;
    ProgramEndHandler endHandler;
};

ProcessState& state()
{
    static ProcessState s;
    return s;
}

void endProgram(const QString& message)
{
    // The handler is copied under the lock and called after its release: the mutex is not
    // recursive, so a handler that called LoginInstanceId or SetProgramEndHandler would otherwise
    // deadlock.
    ProgramEndHandler handler;
    {
        QMutexLocker l(&state().lock);
        handler = state().endHandler;
    }
    if (handler) {
        handler(message);
        return;
    }
    qWarning().noquote() << message;
    // Queued, so the exit runs from the application's event loop and not in the middle of the
    // current write. Without an application object only the log line is left.
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

Variant firstValue(TADOConnection* connection, const QString& sql)
{
    TADOQuery q;
    q.SetConnection(connection);
    q.SetSQL(sql);
    q.Open();
    const Variant v = q.IsEmpty() ? Variant::null() : q.Fields(0).Value();
    q.Close();
    return v;
}

} // namespace

QString LoginInstanceId()
{
    QMutexLocker l(&state().lock);
    return state().loginInstance;
}

void SetLoginInstanceId(const QString& id)
{
    QMutexLocker l(&state().lock);
    state().loginInstance = id;
}

void SetProgramEndHandler(ProgramEndHandler handler)
{
    QMutexLocker l(&state().lock);
    state().endHandler = std::move(handler);
}

TOperationLogByDB::TOperationLogByDB(TADOConnection* connection)
    : Proc(std::make_unique<TADOStoredProc>()), Connection(connection)
{
    Proc->SetConnection(connection);
    Proc->SetProcedureName(QStringLiteral("RAS060;1"));
}

TOperationLogByDB::~TOperationLogByDB() = default;

void TOperationLogByDB::Write()
{
    try {
        OperTime = Variant(GetServerDateTime(Connection));
        LoginId = LoginInstanceId();
        WriteToDB();
    } catch (const std::exception&) {
        throw EDatabaseError(QStringLiteral("无法记录操作日志，请通知系统管理员。"));
    }
}

void TOperationLogByDB::WriteToDB()
{
    if (BlNo.isNull()) return;
    // Declared here, so no request asks the server for them.
    TParameters& p = Proc->Parameters();
    // The procedure object is reused, so the previous entry's parameters go before the same names
    // are created again.
    p.Clear();
    p.CreateParameter(QStringLiteral("@RETURN_VALUE"), ftInteger, pdReturnValue, 0, Variant::null());
    const std::pair<const char*, const Variant*> inputs[] = {{"@LoginInstanceId", &LoginId}, {"@BlKindNo", &BlKindNo},
                                                             {"@BlNo", &BlNo},       {"@Operation", &Operation},
                                                             {"@OperTime", &OperTime}, {"@Note", &Note}};
    for (const auto& [name, value] : inputs)
        p.CreateParameter(QString::fromLatin1(name), value == &OperTime ? ftDateTime : ftString, pdInput, 0, *value);
    // Set again below when the call is queued, because the return value cannot be read before the
    // commit.
    m_answerQueued = false;
    Proc->ExecProc();
    if (Connection && Connection->InTransaction()) {
        m_answerQueued = true;
        return;
    }
    actOnAnswer();
}

void TOperationLogByDB::TakeQueuedAnswer()
{
    if (!m_answerQueued || (Connection && Connection->InTransaction())) return;
    m_answerQueued = false;
    actOnAnswer();
}

void TOperationLogByDB::actOnAnswer()
{
    const TParameter* returned = Proc->Parameters().FindParam(QStringLiteral("@RETURN_VALUE"));
    const Variant answer = returned ? returned->Value : Variant();
    // A null, a text that is no number or a value other than 1 lets the program run on.
    if (answer.isEmpty() || !answer.isNumeric() || answer.toInt() != 1) return;
    QString message = QString::number(EndPhrase);
    // A failed or empty lookup does not stop the ending: the message is then the phrase number
    // itself, "6052".
    try {
        const Variant text = firstValue(Connection, QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = %1").arg(EndPhrase));
        if (!text.isEmpty()) message = text.toString();
    } catch (const std::exception&) {
    }
    endProgram(message);
}

} // namespace orvia
