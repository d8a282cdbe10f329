#include "framework/forms/THelpCapture.h"

#include "framework/registry/TVQMethodRegist.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "framework/forms/TvqStandardForm.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QMenu>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>

namespace orvia {

namespace {

QList<QPointer<QWidget>>& openedForms()
{
    static QList<QPointer<QWidget>> forms;
    return forms;
}

const QStringList Skipped{QStringLiteral("退出"),     QStringLiteral("确定"),     QStringLiteral("删除"),
                          QStringLiteral("取消"),     QStringLiteral("自定义查询"), QStringLiteral("提交"),
                          QStringLiteral("取消提交"), QStringLiteral("打印"),     QStringLiteral("打印预览")};

} // namespace

bool IsDemoAccountSet(TADOConnection& connection)
{
    TADODataSet row;
    row.SetConnection(&connection);
    row.SetCommandText(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'DemoAccountSet'"));
    row.Open();
    return !row.IsEmpty() && row.FieldByName(QStringLiteral("CfgText")).AsString().trimmed() == u"1";
}

bool HelpCaptureRequested()
{
    const QStringList args = QCoreApplication::arguments();
    return args.size() > 1 && args[1].toUpper() == u"H";
}

void THelpCapture::NoteOpenedForm(QWidget* form) { openedForms() << form; }

namespace {

QString bareClassName(const QWidget& w) { return QString::fromLatin1(w.metaObject()->className()).section(QStringLiteral("::"), -1); }

// Where the common dialogs' help pages go, by class (an attachment window by its caption).
QString commonFormPath(const QWidget& form)
{
    const QString cls = bareClassName(form);
    if (cls == u"TTAF310Form") {
        const QString caption = form.windowTitle();
        if (caption == u"种类附件") return QStringLiteral("报表通用操作\\种类附件");
        if (caption == u"记录附件") return QStringLiteral("单据通用操作\\记录附件");
        return QStringLiteral("单据通用操作\\单据附件");
    }
    static const QList<QPair<QStringList, QString>> table = {
        {{"TTViewbackForm"}, "单据通用操作\\关联"},
        {{"TBillRemarkFrm", "TBillRemarkDialog"}, "单据通用操作\\批注"},
        {{"TDialogFilterDataSet"}, "单据通用操作\\过滤"},
        {{"TFunctionCfgFrm"}, "单据通用操作\\功能配置"},
        {{"TReportEditForm"}, "报表通用操作\\自定义"},
        {{"TvqTrendDialog"}, "报表通用操作\\图表"},
        {{"TSetRowHeightDlg"}, "其它通用操作\\行高"},
        {{"TDialogFilterColumnEx", "TDialogFilterColumn"}, "其它通用操作\\字段"},
        {{"TPopeExamineForm", "TVQDyOperateViewDialog", "TAffirmNotion"}, "其它通用操作\\审批"},
        {{"TvqPrintDesignForm"}, "其它通用操作\\打印"},
        {{"TSaveForm"}, "其它通用操作\\导出"},
    };
    for (const auto& [classes, path] : table)
        if (classes.contains(cls)) return path;
    return {};
}

QList<TOftenFormClass>& commonForms()
{
    static QList<TOftenFormClass> forms;
    return forms;
}

} // namespace

void RegisterCommonForm(const QWidget& form)
{
    const QString path = commonFormPath(form);
    if (path.isEmpty()) return;
    // The attachment windows share a class but not a place: both make the entry.
    const QString cls = bareClassName(form);
    for (const TOftenFormClass& f : std::as_const(commonForms()))
        if (f.className == cls && f.helpPath == path) return;
    commonForms().append({cls, path});
}

const QList<TOftenFormClass>& CommonForms() { return commonForms(); }

QString FindCommonFormPath(const QWidget& form)
{
    const QString cls = bareClassName(form);
    const QString path = commonFormPath(form);
    for (const TOftenFormClass& f : std::as_const(commonForms()))
        if (f.className == cls && f.helpPath == path) return path;
    return {};
}

namespace {
// Each written page with whether a step has already taken it.
QList<std::pair<QString, bool>>& helpFiles()
{
    static QList<std::pair<QString, bool>> files;
    return files;
}

// The help site's page of a window (written by the help library where present); its file or empty.
QString writeHelpPages(QWidget* window, const QList<QPair<QString, QString>>& pairs)
{
    const auto* capture = TVQMethodRegist::GetMethod<QString(QWidget*, const QList<QPair<QString, QString>>&)>(QStringLiteral("CaptureHelpPages"));
    return capture && window ? (*capture)(window, pairs) : QString();
}
} // namespace

void THelpCapture::AddHelpFile(const QString& file)
{
    if (!file.isEmpty()) helpFiles().append({file, false});
}

QStringList THelpCapture::NewHelpFiles()
{
    QStringList out;
    for (const auto& [file, taken] : std::as_const(helpFiles()))
        if (!taken) out << file;
    return out;
}

void THelpCapture::ResetHelpFileList()
{
    for (auto& entry : helpFiles()) entry.second = true;
}

QString THelpCapture::DefaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("HelpCapture"));
}

namespace {
QString& preparedFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString THelpCapture::CaptureFolder() { return preparedFolder().isEmpty() ? DefaultFolder() : preparedFolder(); }

void THelpCapture::PrepareHelpCapture(int objectNo, const QString& caption)
{
    // Characters a file name cannot hold go; the number keeps folders apart.
    QString name = QString::number(objectNo) + u' ' + caption;
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    preparedFolder() = QDir(DefaultFolder()).filePath(name);
    QDir().mkpath(preparedFolder());
    // The next object's steps link only to the pages its own windows write.
    ResetHelpFileList();
    // The help library writes the help site's folders of the object, where it is present.
    if (const auto* prepare = TVQMethodRegist::GetMethod<void(int, const QString&)>(QStringLiteral("PrepareHelpFolders")))
        (*prepare)(objectNo, caption);
}

void THelpCapture::StartForShownForm(TvqStandardForm& form, TADOConnection& connection)
{
    if (!HelpCaptureRequested() || !connection.Connected() || form.findChild<THelpCapture*>()) return;
    if (!IsDemoAccountSet(connection)) return;
    (new THelpCapture(form, connection, CaptureFolder()))->Start();
}

THelpCapture::THelpCapture(TvqStandardForm& form, TADOConnection& connection, QString folder, CaptureTimings timings)
    : QObject(&form), m_form(&form), m_folder(std::move(folder)), m_timings(timings)
{
    if (!IsDemoAccountSet(connection))
        throw Exception(QStringLiteral("帮助采集只能在演示账套上运行。"));
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { next(); });
}

QList<QAction*> THelpCapture::CollectToolbarActions(TvqStandardForm& form)
{
    QList<QAction*> out;
    for (QToolButton* b : form.OperateBar()->Buttons()) {
        if (b->isHidden()) continue;
        if (QMenu* menu = b->menu()) {
            for (QAction* a : menu->actions()) {
                if (!a->isVisible() || a->isSeparator() || a->menu()) continue;
                if (b->text() == u"查询" && a->text() != u"高级查询") continue;
                out << a;
            }
        } else if (QAction* a = b->defaultAction(); a && a->isVisible()) {
            out << a;
        }
    }
    out.removeIf([](QAction* a) { return Skipped.contains(a->text()); });
    return out;
}

void THelpCapture::Start()
{
    m_busy = true;
    m_step = Step::Starting;
    m_timer.start(m_timings.startMs);
}

void THelpCapture::next()
{
    if (!m_form) return finish();
    switch (m_step) {
    case Step::Starting:
        for (QAction* a : CollectToolbarActions(*m_form)) m_actions << a;
        openedForms().clear();
        ResetHelpFileList();
        m_step = Step::Running;
        m_timer.start(m_timings.beforeFirstMs);
        break;
    case Step::Running:
        runAction();
        break;
    case Step::WaitingAfter:
        for (const auto& f : openedForms())
            if (f && f != m_form) m_opened << f;
        openedForms().clear();
        m_step = Step::ClosingOpened;
        [[fallthrough]];
    case Step::ClosingOpened:
        settle();
        break;
    case Step::Ending:
        finish();
        break;
    case Step::Idle:
        break;
    }
}

void THelpCapture::runAction()
{
    ++m_index;
    if (m_index >= m_actions.size()) {
        m_step = Step::Ending;
        m_timer.start(m_timings.beforeEndMs);
        return;
    }
    QAction* action = m_actions[m_index];
    m_step = Step::WaitingAfter;
    const int wait = m_timings.afterActionMs + (action && action->objectName() == u"actEdit" ? m_timings.afterEditMs : 0);
    m_timer.start(wait);
    if (!action) return;
    // An operation that fails is passed over; a box it raises is confirmed.
    QTimer::singleShot(m_timings.pollMs, this, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<MessageBoxDialog*>(w); box && box->isVisible())
                if (QPushButton* ok = box->button("btnOK")) ok->click();
    });
    try {
        if (!action->isEnabled()) action->setEnabled(true);
        if (auto* own = qobject_cast<TAction*>(action)) own->Execute();
        else action->trigger();
    } catch (const std::exception&) {
    }
}

void THelpCapture::settle()
{
    // The forms an operation opened run their own pass first.
    for (const auto& f : m_opened)
        if (f && f->isVisible())
            if (auto* capture = f->findChild<THelpCapture*>(); capture && capture->Busy()) {
                m_timer.start(m_timings.pollMs);
                return;
            }
    // A window without a pass of its own gets its page now; the pages written
    // since the step began are those of the windows it opened.
    for (const auto& f : m_opened)
        if (f && !f->findChild<THelpCapture*>()) AddHelpFile(writeHelpPages(f, {}));
    const QString caption = m_actions[m_index] ? m_actions[m_index]->text() : QString();
    for (const QString& page : NewHelpFiles()) m_pages << qMakePair(caption, page);
    ResetHelpFileList();
    for (auto it = m_opened.rbegin(); it != m_opened.rend(); ++it)
        if (*it) (*it)->close();
    m_opened.clear();
    QDir().mkpath(m_folder);
    const QString name = QStringLiteral("%1-%2").arg(m_form->objectName()).arg(m_index + 1);
    QString path = QDir(m_folder).filePath(name + QStringLiteral(".png"));
    if (!m_form->grab().save(path, "PNG")) path.clear();
    m_records << qMakePair(m_actions[m_index] ? m_actions[m_index]->text() : QString(), path);
    m_step = Step::Running;
    runAction();
}

void THelpCapture::finish()
{
    // The window's own page of the help site, linking its operations to the pages they opened.
    if (m_form) AddHelpFile(writeHelpPages(m_form, m_pages));
    m_step = Step::Idle;
    m_busy = false;
    Q_EMIT finished();
}

} // namespace orvia
