#pragma once
// The report thread: makes one report of a report form. Only the database
// work runs here (the temporary table and the result, on the data module's
// report connection); every step that touches controls, the grid's rows or
// the pages runs on the GUI thread through a blocking call, in order:
// begin (busy state), before the query, [temporary table, result], build
// the pages, after the query, and always the finish (errors shown, busy
// state cleared, the running text emptied).

#include <QString>
#include <QThread>
#include <atomic>

namespace orvia {

class TvqReportFormExtend;

class TReportThread : public QThread {
    Q_OBJECT
public:
    explicit TReportThread(TvqReportFormExtend& form);
    // A form going away stops the GUI steps that are still to come.
    void Cancel() { m_cancelled = true; }
    bool Cancelled() const { return m_cancelled; }
    // Set by a GUI step that failed; the thread then goes to the finish.
    QString StepError;

protected:
    void run() override;

private:
    bool gui(const char* step);
    TvqReportFormExtend& m_form;
    std::atomic<bool> m_cancelled{false};
};

// The program's report-running text: "系统同一时间只能查询一个报表。%s 正在制表，
// 请等待。" with the caption of the form whose report runs, empty while none
// runs. Read and written on the GUI thread only.
QString& ReportRunningText();

// Holds the program's report lock for one synchronous run, whatever ends it:
// taken only while no report runs anywhere (Held() false: Holder() says who
// has it), given back when the guard goes.
class TReportRunGuard {
public:
    explicit TReportRunGuard(const QString& caption);
    ~TReportRunGuard();
    TReportRunGuard(const TReportRunGuard&) = delete;
    TReportRunGuard& operator=(const TReportRunGuard&) = delete;
    bool Held() const { return m_held; }
    QString Holder() const { return m_holder; }

private:
    bool m_held = false;
    QString m_holder;
};

// The lock's notice for a report being made in the window of that caption.
QString ReportRunningNotice(const QString& caption);

} // namespace orvia
