/*
 * Runs one report as a chain of form methods, invoked by name and waited for, around a database
 * read done on the worker thread itself. A step that fails leaves text in StepError, which stops
 * the chain and goes to threadFinish. The guard claims one static string instead: non-empty means
 * taken.
 */
#include "framework/forms/reports/TReportThread.h"

#include "framework/forms/reports/TvqReportFormExtend.h"
#include "platform/core/Exceptions.h"
#include "framework/data/transport/DataServerClient.h"
#include "platform/db/drivers/DbError.h"

namespace orvia {

namespace {

const QString DatabaseFailure = QStringLiteral("数据库执行错误，请通知系统管理员。\r\n");
const QString BuildFailure = QStringLiteral("不能正确处理报表数据，请重新制表。\r\n如果仍然无法解决，请通知系统管理员。\r\n");

QString messageOf(const std::exception& e)
{
    if (auto* ours = dynamic_cast<const Exception*>(&e))
        return ours->message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

QString& ReportRunningText()
{
    static QString text;
    return text;
}

QString ReportRunningNotice(const QString& caption)
{
    return QStringLiteral("系统同一时间只能查询一个报表。%1 正在制表，请等待。").arg(caption);
}

TReportRunGuard::TReportRunGuard(const QString& caption)
{
    QString& text = ReportRunningText();
    // A second guard only copies the notice and leaves m_held false, so its destructor cannot
    // release the first one's lock.
    if (!text.isEmpty()) {
        m_holder = text;
        return;
    }
    text = ReportRunningNotice(caption);
    m_held = true;
}

TReportRunGuard::~TReportRunGuard()
{
    if (m_held) ReportRunningText().clear();
}

TReportThread::TReportThread(TvqReportFormExtend& form) : m_form(form) {}

bool TReportThread::gui(const char* step)
{
    if (m_cancelled)
        return false;
    // Emptied first so an old failure is not read again; the blocking call returns after the step
    // has run. Calling this from the form's own thread would deadlock.
    StepError.clear();
    QMetaObject::invokeMethod(&m_form, step, Qt::BlockingQueuedConnection);
    return StepError.isEmpty();
}

void TReportThread::run()
{
    QString error;
    if (gui("threadBegin") && gui("threadBeforeQuery")) {
        try {
            try {
                m_form.ReadReportRows(false);
            } catch (const db::EDbError& e) {
                // Thrown inside the inner try, so the outer handler receives it with the prefix
                // already added.
                throw Exception(DatabaseFailure + e.message());
            } catch (const EDataServerDbError& e) {
                throw Exception(DatabaseFailure + e.message());
            }
            if (!gui("threadBuildPages"))
                error = BuildFailure + StepError;
        } catch (const std::exception& e) {
            error = messageOf(e);
        }
        if (error.isEmpty())
            gui("threadAfterQuery");
    } else {
        error = StepError; // a failure before the query is shown too
    }
    // After a cancel, any collected error is dropped and the form is not called.
    if (m_cancelled)
        return;
    QMetaObject::invokeMethod(&m_form, "threadFinish", Qt::BlockingQueuedConnection, Q_ARG(QString, error));
}

} // namespace orvia
