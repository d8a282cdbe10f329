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
    TParameters& p = Proc->Parameters();
    p.Refresh();
    const Variant values[] = {LoginId, BlKindNo, BlNo, Operation, OperTime, Note};
    for (int i = 0; i < 6; ++i) p.Items(i + 1).SetValue(values[i]);
    if (BlNo.isNull()) return;
    p.Items(0).SetValue(Variant::null());
    Proc->ExecProc();
    const Variant answer = p.Items(0).Value;
    if (answer.isEmpty() || !answer.isNumeric() || answer.toInt() != 1) return;
    QString message = QString::number(EndPhrase);
    try {
        const Variant text = firstValue(Connection, QStringLiteral("SELECT PhraseName FROM TAS001 WHERE PhraseNo = %1").arg(EndPhrase));
        if (!text.isEmpty()) message = text.toString();
    } catch (const std::exception&) {
    }
    endProgram(message);
}

} // namespace orvia
