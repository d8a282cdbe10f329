#pragma once
// The document viewer: the titles of the documents the operator may see
// beside a reading pane (a header with title, number, department, publisher
// and time over the body with its pictures), the attachments below it and
// the document's remarks on the right. Its menu creates, edits, deletes,
// stops and starts, publishes and shares documents, marks them read, files
// them, keeps them among his frequently used ones; which commands it offers
// follows the current document, and the data server decides whether one
// runs.

#include "framework/forms/TvqRootForm.h"
#include "modules/documents/core/DocAttachments.h"
#include "modules/documents/core/DocumentList.h"
#include "modules/documents/forms/TReadManNoFrm.h"

#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QMenu;
class QStackedWidget;
class QTabBar;
class QTableWidget;
class QToolButton;
class QSplitter;

namespace orvia {
class TBillRemarkRefreshFrm;
class TWebEditor;
} // namespace orvia

namespace orvia::modules::projects {
class TTDF003Form;
}

namespace orvia::modules::documents {

class TDocEditForm;
class TTAM013_FormatMessageForm;

struct DocRow {
    QString docId, title, docNo, kindNo, kindName, publishManNo, publishManName, publishDeptName, volidCourse;
    std::optional<DateTime> publishTime;
    bool shared = false, published = false, common = false, mustRead = false, inUse = true, filed = false;
    int attachments = 0;
    int tasks = 0; // the tasks given for it
    QString importantKindNo, readKindNo;
};

class TDocFullScreenForm : public TvqRootForm {
    Q_OBJECT
public:
    explicit TDocFullScreenForm(QWidget* parent = nullptr);
    ~TDocFullScreenForm() override;

    void SetKindFilter(const QString& kindNo) { m_kindNo = kindNo; }
    void SetListTitle(const QString& title);
    // 0 full screen ("取消全屏"), 1 opened from the picture menu ("关  闭").
    void SetShowMode(int mode);
    void SetStartDocID(const QString& docId) { m_returnTo = docId; }

    void Refresh();
    // The list narrowed by the query, kept through refreshes (an empty query: none).
    void SetQuery(const DocQuery& query);
    void ShowCurrent();
    // The menu's states for the current document, as when it opens.
    void UpdateMenuStates();
    int Count() const { return int(m_rows.size()); }
    const DocRow* Current() const;
    bool Locate(const QString& docId);
    bool Changed() const { return m_changed; }

    // How the edit form is run (modally; a test may answer it).
    std::function<int(TDocEditForm&)> RunEditForm;
    // The readers the read-list dialog gives (a test may answer it). False: cancelled.
    std::function<bool(const DocRow& row, ReadListChoice& choice)> AskReaders;
    // The nodes chosen for the document, the current ones given (a dialog; a test may answer it).
    std::function<bool(const DocRow& row, QStringList& nodes)> AskNodes;
    // The kind chosen for the document (a dialog over the kinds he manages; a test may answer it).
    std::function<bool(const DocRow& row, QString& kindNo)> AskKind;
    // Where the current attachment is saved (a file dialog; a test may answer it). Empty: cancelled.
    std::function<QString(const QString& name)> AskSavePath;
    // The folder the ticked attachments are downloaded into (empty: cancelled).
    std::function<QString(const QString& start)> AskSaveFolder;
    // Opens a file written for it (the desktop's program for its type).
    std::function<void(const QString& path)> OpenFile;
    // The query dialog's answer (a test may answer it). False: cancelled.
    std::function<bool(DocQuery& query)> AskQuery;
    // How the information browse form is run (modally; a test may look at it).
    std::function<void(class TTAM013_FormatMessageForm& form)> RunInformationForm;
    // How the reminder dialog is run (modally; a test may answer it).
    std::function<int(class TTAX062_EditForm& form)> RunReminderForm;
    // How the current document's reminder management window is run, its list
    // loaded (modally; a test may look at it).
    std::function<void(class TTAX062_DocForm& form)> RunReminderList;
    // How the attachment maintenance window of the current document is run (modally; a test may answer it).
    std::function<int(class TDocAttachEditForm& form)> RunAttachForm;
    // How the archive number dialog of a type and the cancel dialog are run for the current document
    // (modally; a test may answer them).
    std::function<int(class TDocSelectPigeOnHoleForm& form)> RunArchiveForm;
    std::function<int(class TDocCancelPigeOnHoleForm& form)> RunCancelArchiveForm;
    // The attachments' names in a new order (the sort dialog; a test may answer it). False: cancelled.
    std::function<bool(QStringList& names, QStringList& keys)> AskAttachmentOrder;
    // The note of "已阅" (a dialog; a test may answer it). False: cancelled.
    std::function<bool(QString& memo)> AskReadMemo;
    // How the task list of the current document is run (modally; a test may
    // answer it); arranging: it has none yet and a new one is started.
    std::function<void(projects::TTDF003Form& form, bool arranging)> RunTaskForm;

    QLabel *LabelTitle = nullptr, *LabelDocCount = nullptr, *LabelFujian = nullptr;
    QTableWidget *GridResult = nullptr, *Grid = nullptr;
    TWebEditor* WebEditor = nullptr;
    // "文档内容", and after a query by an information format "文档信息内容"
    // and "文档信息列表" (the current document's values, the queried list's);
    // hidden while only the first is offered.
    QTabBar* TabControlShowType = nullptr;
    // The information form shown by those two tabs (made on first use).
    TTAM013_FormatMessageForm* InformationForm() const { return m_information; }
    // Ticks or clears every attachment for the download.
    QCheckBox* CheckBoxGrid = nullptr;
    // The attachments under the page: shown with the document's files (at
    // most half the pane high), put away by "关闭附件" or "关闭导航目录" and
    // brought back by "显示附件", whose hint then counts them.
    QWidget* PanelDetail = nullptr;
    QToolButton *SBtnUp = nullptr, *SBtnAdown = nullptr, *SBtnGridClose = nullptr;
    void ShowAttachmentPanel(bool shown);
    QMenu* PopupMenuFullScreen = nullptr;
    QMenu* ArchiveMenu = nullptr;
    TBillRemarkRefreshFrm* Remarks = nullptr;
    QAction* Action(const QString& name) const;

protected:
    void FormShow() override;

private:
    TADOConnection& connection() const;
    QAction* addAction(const char* name, const QString& caption, std::function<void()> work);
    void run(const std::function<void()>& work, bool refresh = true);
    bool confirm(const QString& text, bool yesNo = false);
    void loadList();
    void rebuildArchiveMenu();
    void newDocument();
    void editDocument();
    void command(DocCommand c, int phrase, const QString& fallback);
    void publish(bool on);
    void share(bool on);
    void markRead();
    void setReaders();
    void classify();
    void browseInformation();
    // The format of the row's kind and the listed documents of the kinds of that format; false without one.
    bool informationOf(const DocRow& row, QString& formatNo, QStringList& ids) const;
    void rebuildTabs();
    void showType();
    void changeKind();
    void showTasks();
    void openAttachment();
    void saveAttachment();
    void sortAttachments();
    qint64 currentAttachment() const;
    void stow();
    QString header(const DocRow& row) const;

    QString m_kindNo, m_listTitle, m_returnTo;
    bool m_changed = false;
    std::vector<DocRow> m_rows;
    std::unique_ptr<TDocumentRule> m_rule;
    DocRights m_rights;
    DocQuery m_query;
    bool m_queried = false;
    std::unique_ptr<class TDocQueryDialog> m_queryDialog;
    QString m_handlerNo;
    QTimer TimerResult;
    QHash<QString, QAction*> m_actions;
    QAction* m_close = nullptr;
    QWidget *m_listPanel = nullptr, *m_remarkPanel = nullptr;
    AttachmentCopies m_copies; // this run's copies of opened attachments
    bool m_infoTabs = false;
    QStackedWidget* m_pages = nullptr;
    QSplitter* m_pane = nullptr; // the page over the attachments
    TTAM013_FormatMessageForm* m_information = nullptr;
};

// Opens the viewer modally for the kind, titled with the kind's name, as the
// picture menu's document buttons do.
void ShowDocumentsOfKind(QWidget* parent, const QString& kindNo);

} // namespace orvia::modules::documents
