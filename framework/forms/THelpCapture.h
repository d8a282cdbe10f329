#pragma once
// Help-capture mode: to fill the help centre, every form that opens runs its
// operation bar's operations by itself, one after the other, waits for the
// forms they open to finish their own pass, closes them, and records a
// picture per operation. Everything runs on the GUI thread as a state
// machine driven by timers (no worker touches a widget), and only on a demo
// account set: live operations on a real account set would change its data.
// The pictures go to a folder of the user's data directory ("HelpCapture")
// until the help centre keeps them.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

class QAction;
class QWidget;

namespace orvia {

class TADOConnection;
class TvqStandardForm;

// Whether the account set is a demo: its configuration text "DemoAccountSet" is "1".
bool IsDemoAccountSet(TADOConnection& connection);
// Whether the program was started in capture mode (first argument "H").
bool HelpCaptureRequested();

// A common dialog met in capture mode: its class and the place of its help
// page among the common operations ("单据通用操作\批注", ...).
struct TOftenFormClass {
    QString className;
    QString helpPath;
};
// Registers the window when it is one of the common dialogs (an attachment
// window by its caption too); the root form does so for every window it
// creates or shows in capture mode.
void RegisterCommonForm(const QWidget& form);
const QList<TOftenFormClass>& CommonForms();
// The help path of a registered common dialog; empty for any other window.
QString FindCommonFormPath(const QWidget& form);

struct CaptureTimings {
    int startMs = 3000;
    int beforeFirstMs = 2000;
    int afterActionMs = 5000;
    int afterEditMs = 5000; // more after "actEdit"
    int beforeEndMs = 3000;
    int pollMs = 200;
};

class THelpCapture : public QObject {
    Q_OBJECT
public:
    // Raises when the form's account set is not a demo.
    THelpCapture(TvqStandardForm& form, TADOConnection& connection, QString folder, CaptureTimings timings = {});

    // The operations of the bar in order, without those that would end or
    // confirm the work ("退出", "确定", "删除", "取消", "自定义查询", "提交",
    // "取消提交", "打印", "打印预览"); of a "查询" menu only "高级查询".
    static QList<QAction*> CollectToolbarActions(TvqStandardForm& form);

    void Start();
    bool Busy() const { return m_busy; }
    // (operation caption, picture path) recorded so far.
    const QList<QPair<QString, QString>>& Records() const { return m_records; }
    // (operation caption, help page file) of the pages the operations' windows wrote.
    const QList<QPair<QString, QString>>& Pages() const { return m_pages; }

    // The help-file list: the help site's pages written in this run; those
    // added since the last reset are the new ones, which the step that opened
    // their windows links to.
    static void AddHelpFile(const QString& file);
    static QStringList NewHelpFiles();
    static void ResetHelpFileList();
    // Forms shown since the last step, offered by the root form.
    static void NoteOpenedForm(QWidget* form);
    // "HelpCapture" in the user's data directory.
    static QString DefaultFolder();
    // The folder the next shown form's pictures go to: DefaultFolder() until
    // a pass over objects prepares one per object ("<object number> <caption>").
    static QString CaptureFolder();
    static void PrepareHelpCapture(int objectNo, const QString& caption);
    // In capture mode, on a demo account set: starts the pass of a form shown
    // for the first time. Elsewhere nothing starts.
    static void StartForShownForm(TvqStandardForm& form, TADOConnection& connection);

Q_SIGNALS:
    void finished();

private:
    enum class Step { Idle, Starting, Running, WaitingAfter, ClosingOpened, Ending };
    void next();
    void runAction();
    void settle();
    void finish();

    QPointer<TvqStandardForm> m_form;
    QString m_folder;
    CaptureTimings m_timings;
    QTimer m_timer;
    Step m_step = Step::Idle;
    QList<QPointer<QAction>> m_actions;
    int m_index = -1;
    bool m_busy = false;
    QList<QPointer<QWidget>> m_opened;
    QList<QPair<QString, QString>> m_records;
    QList<QPair<QString, QString>> m_pages;
};

} // namespace orvia
