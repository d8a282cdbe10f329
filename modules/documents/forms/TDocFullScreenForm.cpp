/*
 * Shows a list of documents beside the body, attachments and remarks of the selected one, and
 * offers the commands that act on it. loadList fills m_rows and the grid in the same order, so the
 * grid's current row is the index into m_rows, and Current turns it into the row the commands
 * start from. A change of selection reaches ShowCurrent through a short timer; most commands go
 * through run to m_rule, after which Refresh reads the list anew and finds the document again by
 * its id. m_rule is made when the form is first shown, so nothing is loaded before that. Dialogs
 * are called through function members that the constructor fills with their defaults.
 */
#include "modules/documents/forms/TDocFullScreenForm.h"

#include "framework/common/AttachmentBatchOption.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TBillRemarkRefreshFrm.h"
#include "framework/print/TWebEditor.h"
#include "modules/documents/core/DocAttachments.h"
#include "modules/documents/forms/DocSideChoices.h"
#include "modules/documents/forms/TDocAttachEditForm.h"
#include "modules/documents/forms/TDocCancelPigeOnHoleForm.h"
#include "modules/documents/forms/TDocSelectPigeOnHoleForm.h"
#include "modules/documents/forms/TDocEditForm.h"
#include "modules/documents/forms/TDocQueryDialog.h"
#include "modules/documents/forms/TTAM013_FormatMessageForm.h"
#include "modules/documents/forms/TTAX062_DocForm.h"
#include "modules/documents/forms/TTAX062_EditForm.h"
#include "modules/projects/tasks/TTDF003Form.h"
#include "platform/core/Exceptions.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QDesktopServices>
#include <QScopeGuard>
#include <QDir>
#include <QTabBar>
#include <QStackedWidget>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QInputDialog>
#include <QListWidget>
#include <QUrl>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia::modules::documents {

namespace {

// NULL counts as not set, so a column without a value reads as false. StartUseState is the
// exception and is handled in loadList.
bool flag(const TField& f) { return !f.IsNull() && f.AsInteger() != 0; }

} // namespace

// Builds the widgets first, then the menu and its actions, then the default dialogs. The order
// matters: addAction puts entries into PopupMenuFullScreen, and SetShowMode at the end needs the
// editor, the menu and m_close. No document is read here, because m_rule does not exist until
// FormShow.
TDocFullScreenForm::TDocFullScreenForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("DocFullScreenForm"));
    resize(1100, 720);
    auto* layout = new QVBoxLayout(this);
    auto* split = new QSplitter(this);
    auto* listPanel = new QWidget(split);
    m_listPanel = listPanel;
    auto* listLayout = new QVBoxLayout(listPanel);
    LabelTitle = new QLabel(QStringLiteral("文档列表"), listPanel);
    GridResult = new QTableWidget(0, 1, listPanel);
    GridResult->setObjectName(QStringLiteral("GridResult"));
    GridResult->setHorizontalHeaderLabels({QStringLiteral("标题")});
    GridResult->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    GridResult->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridResult->setSelectionMode(QAbstractItemView::SingleSelection);
    GridResult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without this policy customContextMenuRequested is not sent, and the popup connected further
    // down would not open on the list.
    GridResult->setContextMenuPolicy(Qt::CustomContextMenu);
    LabelDocCount = new QLabel(listPanel);
    listLayout->addWidget(LabelTitle);
    listLayout->addWidget(GridResult);
    listLayout->addWidget(LabelDocCount);

    auto* shown = new QWidget(split);
    auto* shownLayout = new QVBoxLayout(shown);
    shownLayout->setContentsMargins(0, 0, 0, 0);
    TabControlShowType = new QTabBar(shown);
    TabControlShowType->setObjectName(QStringLiteral("TabControlShowType"));
    // Page 0 holds the body with the attachments below it. Page 1 is an empty panel until showType
    // puts the information form into it. showType picks the pages by these numbers, so the order
    // of the two addWidget calls must stay.
    m_pages = new QStackedWidget(shown);
    shownLayout->addWidget(TabControlShowType);
    shownLayout->addWidget(m_pages, 1);
    auto* pane = new QSplitter(Qt::Vertical, m_pages);
    m_pane = pane;
    m_pages->addWidget(pane);
    auto* message = new QWidget(m_pages);
    message->setObjectName(QStringLiteral("PanelDocMessage"));
    new QVBoxLayout(message);
    message->layout()->setContentsMargins(0, 0, 0, 0);
    m_pages->addWidget(message);
    WebEditor = new TWebEditor(pane);
    WebEditor->setObjectName(QStringLiteral("WebEditor"));
    WebEditor->SetEditabled(false);
    auto* detail = new QWidget(pane);
    PanelDetail = detail;
    detail->setObjectName(QStringLiteral("PanelDetail"));
    auto* detailLayout = new QVBoxLayout(detail);
    CheckBoxGrid = new QCheckBox(QStringLiteral("全选"), detail);
    CheckBoxGrid->setObjectName(QStringLiteral("CheckBoxGrid"));
    // Tied to clicked, which a user's click sends, and not to toggled: ShowCurrent clears the box
    // with setChecked(false), and that must not run through the rows.
    connect(CheckBoxGrid, &QCheckBox::clicked, this, [this](bool on) {
        for (int r = 0; r < Grid->rowCount(); ++r)
            if (QTableWidgetItem* item = Grid->item(r, 0)) item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
    // Column 0 carries more than the name: the attachment's id in Qt::UserRole, the tick and the
    // icon. Columns 3 to 8 are filled in one loop in ShowCurrent, so the order of the titles here
    // must match the order of the values there.
    Grid = new QTableWidget(0, 9, detail);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("附件名称"), QStringLiteral("大小"), QStringLiteral("版本"), QStringLiteral("附件编号"),
                                     QStringLiteral("页数"), QStringLiteral("成文日期"), QStringLiteral("上传人"), QStringLiteral("上传时间"),
                                     QStringLiteral("经手人")});
    Grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A ticked attachment's row is greyed, so that the ones to download stand out.
    connect(Grid, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // The tick sits in column 0; changes in other cells have no say in the colour.
        if (item->column() != 0) return;
        // An empty brush gives the cell back its normal background when the tick is taken away.
        const QBrush back = item->checkState() == Qt::Checked ? QBrush(QColor(220, 220, 220)) : QBrush();
        // Setting a background changes the item and would send itemChanged again from inside its
        // own handler. Blocking the table's signals stops that, while the model underneath still
        // tells the view to repaint.
        const QSignalBlocker quiet(Grid);
        for (int c = 0; c < Grid->columnCount(); ++c)
            if (QTableWidgetItem* cell = Grid->item(item->row(), c)) cell->setBackground(back);
    });
    SBtnGridClose = new QToolButton(detail);
    SBtnGridClose->setObjectName(QStringLiteral("SBtnGridClose"));
    SBtnGridClose->setText(QStringLiteral("关闭导航目录"));
    connect(SBtnGridClose, &QToolButton::clicked, this, [this] { ShowAttachmentPanel(false); });
    auto* detailHead = new QHBoxLayout;
    detailHead->addStretch(1);
    detailHead->addWidget(CheckBoxGrid);
    detailHead->addWidget(SBtnGridClose);
    detailLayout->addLayout(detailHead);
    detailLayout->addWidget(Grid);
    Grid->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* detailMenu = new QMenu(this);
    // The two entries differ in name, caption and member function, so one loop makes both. The
    // pointer to the member is copied into the slot, which outlives the loop variable.
    for (const auto& [name, caption, work] : {std::tuple{"ActionOpen", "打开", &TDocFullScreenForm::openAttachment},
                                              std::tuple{"ActionSave", "下载到本地", &TDocFullScreenForm::saveAttachment}}) {
        auto* a = detailMenu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QLatin1String(name));
        m_actions.insert(QLatin1String(name), a);
        connect(a, &QAction::triggered, this, [this, work = work] {
            // An exception must not pass through Qt's signal dispatch, so it ends here as a
            // message with its reason.
            try {
                (this->*work)();
            } catch (const std::exception& e) {
                messageBox(this, QString::fromUtf8(e.what()), captionHint(), MB_OK | MB_ICONINFORMATION);
            }
        });
    }
    // The order of the attachments of a document that may be changed.
    detailMenu->addAction(AddDocAction(this, m_actions, "ActionSort", QStringLiteral("排序"), [this] { sortAttachments(); }));
    // The states are worked out each time the menu opens, since the current row, the document and
    // the number of attachments may all have changed. Sorting needs a document neither published
    // nor filed and at least two attachments.
    connect(detailMenu, &QMenu::aboutToShow, this, [this] {
        const DocRow* row = Current();
        Action(QStringLiteral("ActionSort"))->setEnabled(row && !row->published && !row->filed && Grid->rowCount() > 1);
        for (const char* name : {"ActionOpen", "ActionSave"}) Action(QLatin1String(name))->setEnabled(currentAttachment() != 0);
    });
    // The position arrives in the viewport's coordinates, so it is mapped from the viewport and
    // not from the table, whose header would shift the menu.
    connect(Grid, &QWidget::customContextMenuRequested, this, [=, this](const QPoint& at) { detailMenu->popup(Grid->viewport()->mapToGlobal(at)); });
    auto* remarkPanel = new QWidget(split);
    m_remarkPanel = remarkPanel;
    remarkPanel->setMinimumWidth(180);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);
    split->setStretchFactor(2, 0);
    split->setSizes({200, 640, 240});
    pane->setSizes({480, 160});
    layout->addWidget(split, 1);

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);

    // Must exist before the first addAction call. The order of the calls below is the order of the
    // entries in the menu.
    PopupMenuFullScreen = new QMenu(this);
    addAction("ActDocNew", QStringLiteral("新增"), [this] { newDocument(); });
    addAction("ActDocEdit", QStringLiteral("修改"), [this] { editDocument(); });
    addAction("ActDocDelete", QStringLiteral("删除"), [this] { command(DocCommand::Delete, 1002, QStringLiteral("确实要删除当前记录吗？")); });
    addAction("ActDocSetStop", QStringLiteral("停用"), [this] { command(DocCommand::Stop, 1055, QStringLiteral("确实要停用当前记录吗？")); });
    addAction("ActDocSetStart", QStringLiteral("启用"), [this] { command(DocCommand::Start, 1054, QStringLiteral("确实要启用当前记录吗？")); });
    addAction("ActDocSetShare", QStringLiteral("共享"), [this] { share(true); });
    addAction("ActDocUnSetShare", QStringLiteral("取消共享"), [this] { share(false); });
    addAction("ActDocPublish", QStringLiteral("发布"), [this] { publish(true); });
    addAction("ActDocUnPublish", QStringLiteral("取消发布"), [this] { publish(false); });
    addAction("ActSetReadMan", QStringLiteral("设置查看人"), [this] { setReaders(); });
    // m_handlerNo and RunReminderForm are read when the entry is clicked, not when it is built;
    // here the first is not filled yet and the second gets its default further down. The list is
    // given this form's RunReminderForm, so an edit window opened from it runs the same way.
    addAction("ActSetDocRemind", QStringLiteral("文档提醒"), [this] {
        const DocRow* row = Current();
        if (!row) return;
        TTAX062_DocForm list(connection(), m_handlerNo, this);
        list.setDataModule(DataModule());
        list.RunEditForm = RunReminderForm;
        list.Open(row->docId);
        RunReminderList(list);
    });
    addAction("ActAdjunctMaintenance", QStringLiteral("附件维护"), [this] {
        const DocRow* row = Current();
        if (!row) return;
        TDocAttachEditForm form(connection(), row->docId, this);
        form.setDataModule(DataModule());
        // ShowCurrent is enough after this dialog, as it reads the attachments from the database
        // again; the list of documents is not loaded anew.
        if (RunAttachForm(form) == mrOk) {
            m_changed = true;
            ShowCurrent();
        }
    });
    // The name lets UpdateMenuStates find this separator among the menu's actions. It is not
    // entered in m_actions, so Action does not find it.
    PopupMenuFullScreen->addSeparator()->setObjectName(QStringLiteral("N24"));
    addAction("ActRead", QStringLiteral("已阅"), [this] { markRead(); });
    ArchiveMenu = PopupMenuFullScreen->addMenu(QStringLiteral("归档"));
    ArchiveMenu->menuAction()->setObjectName(QStringLiteral("NPigeOnHole"));
    // The submenu's own action is registered like the others, so that UpdateMenuStates can hide
    // and show the whole submenu by name.
    m_actions.insert(QStringLiteral("NPigeOnHole"), ArchiveMenu->menuAction());
    connect(ArchiveMenu, &QMenu::aboutToShow, this, [this] { rebuildArchiveMenu(); });
    addAction("ActCancelDocPigeOnHole", QStringLiteral("取消归档"), [this] {
        const DocRow* row = Current();
        if (!row) return;
        TDocCancelPigeOnHoleForm form(connection(), row->docId, this);
        form.setDataModule(DataModule());
        form.SetDocTitle(row->title);
        // The row's filed mark decides what the menu offers, so the whole list is read again and
        // not just the shown document.
        if (RunCancelArchiveForm(form) == mrOk) {
            m_changed = true;
            Refresh();
        }
    });
    addAction("ActStowDoc", QStringLiteral("设为常用文档"), [this] { stow(); });
    addAction("ActChangeDocNopath", QStringLiteral("改变文档路径"), [this] { changeKind(); });
    addAction("ActMakeTask", QStringLiteral("查看任务"), [this] { showTasks(); });
    addAction("ActPoint", QStringLiteral("归类"), [this] { classify(); });
    addAction("ActLookDocFormat", QStringLiteral("浏览文档信息"), [this] { browseInformation(); });
    PopupMenuFullScreen->addSeparator();
    // When the dialog is cancelled SetQuery is not called, and the query in force stays as it is.
    addAction("ActDocQuery", QStringLiteral("查询"), [this] {
        DocQuery q;
        if (AskQuery(q)) SetQuery(q);
    });
    addAction("ActDocRefresh", QStringLiteral("刷新"), [this] { Refresh(); });
    PopupMenuFullScreen->addSeparator();
    // The remarks and the list shown or put away, the caption saying what a click does.
    const auto toggle = [this](const char* name, QWidget* panel, const QString& show, const QString& hide) {
        // Both panels start out shown, so the first caption is the one for closing. These entries
        // do not go through addAction, because the slot needs the action itself to change its
        // caption.
        QAction* a = PopupMenuFullScreen->addAction(hide);
        a->setObjectName(QLatin1String(name));
        m_actions.insert(QLatin1String(name), a);
        connect(a, &QAction::triggered, this, [a, panel, show, hide] {
            // isHidden tells whether the panel itself was put away, whatever its parents are
            // doing, so its answer can be passed straight to setVisible as the new state. A hidden
            // panel gives true and is shown; the next line then reads false and sets the closing
            // caption.
            panel->setVisible(panel->isHidden());
            a->setText(panel->isHidden() ? show : hide);
            a->setToolTip(a->text());
        });
    };
    toggle("ActLookBillRemark", m_remarkPanel, QStringLiteral("显示文档批注"), QStringLiteral("关闭文档批注"));
    toggle("ActLookDocList", m_listPanel, QStringLiteral("显示文档列表"), QStringLiteral("关闭文档列表"));
    m_close = new QAction(QStringLiteral("取消全屏"), this);
    connect(m_close, &QAction::triggered, this, [this] { close(); });
    for (const auto& [name, caption, step] : {std::tuple{"ActFirst", "首页", 0}, std::tuple{"ActP", "上一篇", 1}, std::tuple{"ActN", "下一篇", 2},
                                              std::tuple{"ActLast", "末页", 3}}) {
        auto* a = new QAction(QString::fromUtf8(caption), this);
        a->setObjectName(QLatin1String(name));
        m_actions.insert(QLatin1String(name), a);
        connect(a, &QAction::triggered, this, [this, step = step] {
            // With an empty list last would be -1 and every step would lead to a row that does not
            // exist.
            if (m_rows.empty()) return;
            const int last = int(m_rows.size()) - 1, at = GridResult->currentRow();
            // Steps are held inside the list. With five rows last is 4: next from row 4 gives
            // min(4, 5) = 4 and stays there. With no current row at is -1: previous gives max(0,
            // -2) = 0 and next gives min(4, 0) = 0, so both land on the first document.
            const int to = step == 0 ? 0 : step == 1 ? std::max(0, at - 1) : step == 2 ? std::min(last, at + 1) : last;
            // Nothing is shown directly; moving the current cell starts the timer, as a click in
            // the list does.
            GridResult->setCurrentCell(to, 0);
        });
        auto* b = new QToolButton(this);
        b->setDefaultAction(a);
        buttons->addWidget(b);
    }
    SBtnUp = new QToolButton(this);
    SBtnUp->setObjectName(QStringLiteral("SBtnUp"));
    SBtnUp->setText(QStringLiteral("显示附件"));
    // An empty panel would tell nothing, so without attachments a message takes its place.
    connect(SBtnUp, &QToolButton::clicked, this, [this] {
        if (Grid->rowCount() > 0)
            ShowAttachmentPanel(true);
        else
            messageBox(this, QStringLiteral("没有附件！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    });
    SBtnAdown = new QToolButton(this);
    SBtnAdown->setObjectName(QStringLiteral("SBtnAdown"));
    SBtnAdown->setText(QStringLiteral("关闭附件"));
    connect(SBtnAdown, &QToolButton::clicked, this, [this] { ShowAttachmentPanel(false); });
    LabelFujian = new QLabel(this);
    buttons->addWidget(SBtnUp);
    buttons->addWidget(SBtnAdown);
    buttons->addWidget(LabelFujian);
    buttons->addStretch();
    auto* closeButton = new QToolButton(this);
    closeButton->setDefaultAction(m_close);
    buttons->addWidget(closeButton);

    connect(PopupMenuFullScreen, &QMenu::aboutToShow, this, [this] { UpdateMenuStates(); });
    // The caller passes the widget in whose coordinates the point is given; for the list that is
    // the viewport.
    const auto popup = [this](QWidget* w, const QPoint& at) { PopupMenuFullScreen->popup(w->mapToGlobal(at)); };
    connect(GridResult, &QWidget::customContextMenuRequested, this, [=, this](const QPoint& at) { popup(GridResult->viewport(), at); });
    // Loading a document costs several queries, so a change of row is held back a moment. Each
    // change starts the 100 ms again: three rows passed 40 ms apart load one document, 100 ms
    // after the third change.
    TimerResult.setSingleShot(true);
    TimerResult.setInterval(100);
    connect(&TimerResult, &QTimer::timeout, this, [this] { ShowCurrent(); });
    connect(GridResult, &QTableWidget::currentCellChanged, this, [this] { TimerResult.start(); });
    Remarks = new TBillRemarkRefreshFrm(connection(), remarkPanel);
    // From here on each member gets the real dialog as its default. The methods call the member
    // and not the dialog, so another answer can be put in its place.
    RunEditForm = [](TDocEditForm& form) { return form.ShowModal(); };
    AskReaders = [this](const DocRow& row, ReadListChoice& choice) {
        return ChooseDocReaders(this, DataModule(), connection(), row.docId, row.mustRead, choice);
    };
    // ShowModal does not return until the window closes, so the new task has to be queued
    // beforehand. The timer of 0 ms fires once the window's event loop runs; with the form as its
    // context, the call is dropped if the form is gone by then.
    RunTaskForm = [](projects::TTDF003Form& form, bool arranging) {
        // Without a task yet, a new one is started at once.
        if (arranging) QTimer::singleShot(0, &form, [&form] { form.Action(QStringLiteral("actAppend"))->Execute(); });
        form.ShowModal();
    };
    AskNodes = [this](const DocRow&, QStringList& nodes) { return ChooseDocNodes(this, connection(), nodes); };
    // Offers the kinds in use that the user may manage; an administrator gets all of those in use.
    // names and numbers grow together, so one index serves both lists.
    AskKind = [this](const DocRow& row, QString& kindNo) {
        QStringList names, numbers;
        auto rows = bills::openRows(connection(), QStringLiteral("SELECT KindNo, KindName FROM TAM001 WHERE StartUseState = 1 ORDER BY KindNo"));
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QString no = rows->Fields(0).AsString().trimmed();
            if (!m_rights.administrator && !m_rights.managedKinds.contains(no)) continue;
            numbers << no;
            names << rows->Fields(1).AsString();
        }
        bool ok = false;
        // The document's present kind is selected at the start. When it is not among those offered
        // indexOf gives -1, which max raises to 0, the first entry.
        const QString chosen = QInputDialog::getItem(this, QStringLiteral("改变文档路径"), QStringLiteral("文档种类"), names,
                                                     std::max<qsizetype>(0, numbers.indexOf(row.kindNo)), false, &ok);
        // An empty list of kinds also ends here, because the chosen text is then found nowhere.
        // kindNo is left untouched on false.
        if (!ok || names.indexOf(chosen) < 0) return false;
        kindNo = numbers[names.indexOf(chosen)];
        return true;
    };
    // The name is offered inside the stored download folder when there is one, and otherwise by
    // itself, which leaves the folder to the file dialog.
    AskSavePath = [this](const QString& name) {
        const QString folder = ReadAttachFolderOption();
        return QFileDialog::getSaveFileName(this, QStringLiteral("下载到本地"), folder.isEmpty() ? name : QDir(folder).filePath(name));
    };
    AskSaveFolder = [this](const QString& start) { return QFileDialog::getExistingDirectory(this, QStringLiteral("下载到本地"), start); };
    OpenFile = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    RunInformationForm = [](TTAM013_FormatMessageForm& form) { form.ShowModal(); };
    RunReminderForm = [](TTAX062_EditForm& form) { return form.ShowModal(); };
    RunReminderList = [](TTAX062_DocForm& form) { form.ShowModal(); };
    RunAttachForm = [](TDocAttachEditForm& form) { return form.ShowModal(); };
    AskAttachmentOrder = [this](QStringList& names, QStringList& keys) {
        return ChooseAttachmentOrder(this, DataModule(), PhraseOr(1098, QStringLiteral("排序")), names, keys);
    };
    RunArchiveForm = [](TDocSelectPigeOnHoleForm& form) { return form.ShowModal(); };
    RunCancelArchiveForm = [](TDocCancelPigeOnHoleForm& form) { return form.ShowModal(); };
    // The query dialog is built at its first use and then kept, so the same object serves every
    // later query of this window.
    AskQuery = [this](DocQuery& query) {
        if (!m_queryDialog) {
            m_queryDialog = std::make_unique<TDocQueryDialog>(connection(), this);
            m_queryDialog->setDataModule(DataModule());
        }
        // This dialog reports success with mrYes, unlike the ones that are compared with mrOk. Any
        // other answer leaves the caller's query untouched.
        if (m_queryDialog->ShowModal() != mrYes) return false;
        query = m_queryDialog->Query();
        return true;
    };
    // The dialog lives on the stack and owns its children, so they go with it on every way out. An
    // empty remark is accepted; it is Cancel that gives false and leaves memo as it was.
    AskReadMemo = [this](QString& memo) {
        QDialog d(this);
        d.setWindowTitle(QStringLiteral("已阅窗"));
        d.resize(300, 150);
        auto* l = new QVBoxLayout(&d);
        auto* edit = new QPlainTextEdit(&d);
        auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
        box->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
        l->addWidget(edit);
        l->addWidget(box);
        connect(box, &QDialogButtonBox::accepted, &d, &QDialog::accept);
        connect(box, &QDialogButtonBox::rejected, &d, &QDialog::reject);
        if (d.exec() != QDialog::Accepted) return false;
        memo = edit->toPlainText();
        return true;
    };
    SetShowMode(0);
    connect(TabControlShowType, &QTabBar::currentChanged, this, [this] { showType(); });
    // Ends in showType with the body tab current, which returns before it needs a row or the
    // information form. It can therefore run before anything is loaded.
    rebuildTabs();
}

TDocFullScreenForm::~TDocFullScreenForm() = default;

// The form's own data module comes first, the program's common one second. One of them has to
// exist before the form is built, because the constructor already hands this connection to the
// remarks panel.
TADOConnection& TDocFullScreenForm::connection() const
{
    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    return dm->DBConn;
}

// Makes a menu entry, files it in m_actions under its name and wraps its work, so that an
// exception ends in a message and does not leave the slot. The message is the general failure
// phrase, a line break and the reason. Because of this the command methods can let exceptions
// pass.
QAction* TDocFullScreenForm::addAction(const char* name, const QString& caption, std::function<void()> work)
{
    auto* a = PopupMenuFullScreen->addAction(caption);
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, [this, work = std::move(work)] {
        try {
            work();
        } catch (const std::exception& e) {
            messageBox(this, PhraseOr(1001, QStringLiteral("操作失败！")) + u'\n' + QString::fromUtf8(e.what()), PhraseOr(1009, captionHint()),
                       MB_OK | MB_ICONINFORMATION);
        }
    });
    m_actions.insert(QLatin1String(name), a);
    return a;
}

// An unknown name gives a null pointer. Callers that use the result at once rely on the name
// having been registered in the constructor.
QAction* TDocFullScreenForm::Action(const QString& name) const { return m_actions.value(name); }

// An empty title gives the label its general text, while the window caption takes the title as it
// comes.
void TDocFullScreenForm::SetListTitle(const QString& title)
{
    m_listTitle = title;
    setCaption(title);
    LabelTitle->setText(title.isEmpty() ? QStringLiteral("文档列表") : title);
}

// The constructor calls this with 0 and ShowDocumentsOfKind again with 1. The mode changes the
// caption of the close action and nothing else.
void TDocFullScreenForm::SetShowMode(int mode)
{
    // The viewer's menu opens on the body too, with the editor's copy and select-all.
    WebEditor->SetExtraPopupMenu(PopupMenuFullScreen);
    m_close->setText(mode == 1 ? QStringLiteral("关  闭") : QStringLiteral("取消全屏"));
}

// The rule and the user's number are fetched at the first showing and not in the constructor,
// because the data module is set on a form after it is built. A later showing keeps both but reads
// the list again.
void TDocFullScreenForm::FormShow()
{
    TvqRootForm::FormShow();
    if (!m_rule) {
        m_rule = std::make_unique<TDocumentRule>(connection());
        TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
        m_handlerNo = dm->LoginInfo.HandlerNo.trimmed();
    }
    Refresh();
    // Cleared after loading, so that m_changed tells of changes made since the window was last
    // shown.
    m_changed = false;
}

// Gives the selected row, or null when none is selected. The pointer leads into m_rows and dies at
// the next loadList, so a method that needs the id after a Refresh has to copy it first.
const DocRow* TDocFullScreenForm::Current() const
{
    const int at = GridResult->currentRow();
    return at >= 0 && at < int(m_rows.size()) ? &m_rows[size_t(at)] : nullptr;
}

// Selects the first row with this id, upper and lower case being equal. When there is none the
// selection stays where it was and the answer is false.
bool TDocFullScreenForm::Locate(const QString& docId)
{
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].docId.compare(docId, Qt::CaseInsensitive) == 0) {
            GridResult->setCurrentCell(int(i), 0);
            return true;
        }
    return false;
}

// Reads the list again and keeps the place in it. Before the first showing there is no rule and
// nothing happens; a query set that early takes effect when FormShow calls this.
void TDocFullScreenForm::Refresh()
{
    if (!m_rule) return;
    const DocRow* row = Current();
    // A wish left in m_returnTo goes before the present row and is good for one time. With D3
    // selected and D9 just saved, back is D9. It is copied as text because loadList destroys the
    // row it came from.
    const QString back = m_returnTo.isEmpty() && row ? row->docId : m_returnTo;
    m_returnTo.clear();
    loadList();
    // Built again whenever it opens; never while one of its entries runs.
    if (ArchiveMenu->isEmpty()) rebuildArchiveMenu();
    // A document that is no longer in the list gives way to the first one; an empty list gets row
    // -1, which means no selection.
    if (m_rows.empty() || !Locate(back)) GridResult->setCurrentCell(m_rows.empty() ? -1 : 0, 0);
    // Called directly because the grid reports no change when the row number stays the same,
    // although another document, or the same one with new contents, may now stand there.
    ShowCurrent();
}

// Once set, the query stays in force for every later Refresh. The two information tabs are offered
// when it has a condition on format fields.
void TDocFullScreenForm::SetQuery(const DocQuery& query)
{
    m_query = query;
    m_queried = true;
    m_infoTabs = query.hasFormatCondition();
    Refresh();
    rebuildTabs();
}

void TDocFullScreenForm::rebuildTabs()
{
    // Removing and adding tabs moves the current index, and each move would run showType. The
    // signals are held back and showType is called once at the end.
    const QSignalBlocker quiet(TabControlShowType);
    while (TabControlShowType->count() > 0) TabControlShowType->removeTab(0);
    TabControlShowType->addTab(QStringLiteral("文档内容"));
    if (m_infoTabs) {
        TabControlShowType->addTab(QStringLiteral("文档信息内容"));
        TabControlShowType->addTab(QStringLiteral("文档信息列表"));
    }
    // A single tab offers no choice, so the bar is then hidden.
    TabControlShowType->setVisible(TabControlShowType->count() > 1);
    TabControlShowType->setCurrentIndex(0);
    showType();
}

// Tab 0 shows the body. Tabs 1 and 2 share page 1 and the same information form, which is switched
// between its own two pages. The index is -1 when the bar has no tabs, and that counts as the body
// too.
void TDocFullScreenForm::showType()
{
    const int type = TabControlShowType->currentIndex();
    m_pages->setCurrentIndex(type <= 0 ? 0 : 1);
    if (type <= 0) return;
    // The form is built when an information tab is first opened, so a window that stays on the
    // body does not pay for it.
    if (!m_information) {
        QWidget* panel = m_pages->widget(1);
        m_information = new TTAM013_FormatMessageForm(connection(), panel);
        // The form would otherwise open as a window of its own; this makes it a plain child that
        // the panel's layout can hold. Changing window flags hides a widget, which is why show has
        // to follow.
        m_information->setWindowFlags(Qt::Widget);
        m_information->setDataModule(DataModule());
        // The viewer's own query serves: the form's is not offered here.
        m_information->Action(QStringLiteral("ActFormatQuery"))->setVisible(false);
        m_information->Action(QStringLiteral("ActFormatQuery"))->setEnabled(false);
        panel->layout()->addWidget(m_information);
        m_information->show();
    }
    const DocRow* row = Current();
    QString formatNo;
    QStringList ids;
    // With no row, or a kind without a format, the form is emptied, so that the values of the
    // document before do not stay on view.
    if (!row || !informationOf(*row, formatNo, ids)) {
        m_information->LoadFormatValues(QString(), {});
        return;
    }
    // All documents of the list with this format are loaded, and only then is the current one
    // looked up among them.
    m_information->LoadFormatValues(formatNo, ids);
    m_information->Locate(row->docId);
    // "文档信息内容": the document laid out as its kind's form; "文档信息列表": the list.
    m_information->Pages->setCurrentIndex(type == 1 ? 1 : 0);
    if (type == 1) m_information->ShowSingleDocument(row->docId);
}

// Fills m_rows and the grid from the database. It needs m_rule and leaves the choice of a row to
// Refresh, its caller.
void TDocFullScreenForm::loadList()
{
    // Read on every load, so a change in the user's rights counts from the next refresh. The menu
    // and changeKind use this same copy.
    m_rights = m_rule->Rights();
    DocViewer viewer{m_handlerNo, EmployeeDeptPath(connection(), m_handlerNo), m_rights};
    const DocListQuery q = BuildDocListQuery(viewer, m_kindNo, m_queried ? BuildDocQueryCondition(connection(), m_query) : DocCondition{});
    auto rows = bills::openRows(connection(), q.text, q.args);
    // From here on every pointer obtained from Current is invalid.
    m_rows.clear();
    // Fewer rows can move the grid's current cell. With the signals blocked this does not start
    // the timer while the list is half filled.
    const QSignalBlocker quiet(GridResult);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        const auto f = [&](const char* name) -> const TField& { return rows->FieldByName(QLatin1String(name)); };
        DocRow r;
        r.docId = f("DocID").AsString().trimmed();
        r.title = f("Title").AsString();
        r.docNo = f("DocNo").AsString();
        r.kindNo = f("KindNo").AsString().trimmed();
        r.kindName = f("KindName").AsString();
        r.publishManNo = f("PublishManNo").AsString().trimmed();
        r.publishManName = f("PublishManName").AsString();
        r.publishDeptName = f("PublishDeptName").AsString();
        r.volidCourse = f("VolidCourse").AsString();
        // publishTime stays empty for a document without a time; header then leaves the time out.
        if (!f("PublishTime").IsNull()) r.publishTime = f("PublishTime").AsDateTime();
        r.shared = flag(f("IfShare"));
        r.published = flag(f("IfPublish"));
        r.common = flag(f("IfCommon"));
        r.mustRead = flag(f("IfMustRead"));
        // A document without a state counts as in use: NULL gives true, 1 gives true, 0 gives
        // false. flag alone would turn NULL into false.
        r.inUse = f("StartUseState").IsNull() || flag(f("StartUseState"));
        r.filed = flag(f("IFPigeOnHole"));
        r.attachments = f("AttSUM").AsInteger();
        r.tasks = f("TaskNoSum").AsInteger();
        r.importantKindNo = f("ImportantKindNo").AsString().trimmed();
        r.readKindNo = f("ReadKindNo").AsString().trimmed();
        m_rows.push_back(r);
    }
    GridResult->setRowCount(int(m_rows.size()));
    // Grid row i shows m_rows[i]; Current and Locate depend on this, so the grid must not be
    // sorted by itself.
    for (int i = 0; i < int(m_rows.size()); ++i) GridResult->setItem(i, 0, new QTableWidgetItem(m_rows[size_t(i)].title));
    LabelDocCount->setText(QStringLiteral("共 %1 篇文档").arg(m_rows.size()));
}

// clear destroys the entries, so this must not run from inside the slot of one of them. Refresh,
// which such a slot calls, therefore leaves a filled menu alone.
void TDocFullScreenForm::rebuildArchiveMenu()
{
    ArchiveMenu->clear();
    // One entry a type in use: its number is chosen in the dialog.
    auto types = bills::openRows(connection(), QStringLiteral("SELECT PigeOnHoleTypeNo, PigeOnHoleTypeName FROM TAM018 WHERE StartState = 1 ORDER BY ListSn"));
    for (types->First(); !types->Eof(); types->Next()) {
        auto* a = ArchiveMenu->addAction(types->Fields(1).AsString());
        const QString type = types->Fields(0).AsString().trimmed();
        a->setData(type);
        // The type is captured by value, since the row set it was read from is gone by the time
        // the entry is clicked. The row is asked for at the click, so the entry files whatever
        // document is selected then.
        connect(a, &QAction::triggered, this, [this, type] {
            const DocRow* row = Current();
            if (!row) return;
            TDocSelectPigeOnHoleForm form(connection(), type, row->docId, this);
            form.setDataModule(DataModule());
            if (RunArchiveForm(form) == mrOk) {
                m_changed = true;
                Refresh();
            }
        });
    }
    // The greyed entry tells why nothing is offered. It also keeps the menu from being empty, so
    // Refresh does not run the query again each time.
    if (ArchiveMenu->isEmpty()) {
        auto* none = ArchiveMenu->addAction(QStringLiteral("请先设置归档号！"));
        none->setEnabled(false);
    }
}

// Builds the HTML block that ShowCurrent puts in front of the body: the title, the number when it
// is not blank, and a line about the publishing. Values from the database are escaped, so a title
// such as "a < b" is shown as text and does not break the markup.
QString TDocFullScreenForm::header(const DocRow& row) const
{
    QString h = QStringLiteral("<div align=\"center\"><table border=\"0\"><tr><td align=\"center\" valign=\"middle\"><strong><font size=\"4\">") +
                row.title.toHtmlEscaped() + QStringLiteral("</font></strong></td></tr>");
    if (!row.docNo.trimmed().isEmpty())
        h += QStringLiteral("<tr><td align=\"center\" valign=\"middle\"><font size=\"2\">（编号：") + row.docNo.toHtmlEscaped() +
             QStringLiteral("）</font></td></tr>");
    // The four parts are joined by single spaces even when one is empty. The extra spaces do no
    // harm, since HTML draws a run of them as one.
    const QString time = !row.publishTime ? QString() : row.publishTime->toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    h += QStringLiteral("<tr><td align=\"center\" valign=\"middle\"><font size=\"2\">") +
         QStringList{row.publishDeptName, row.publishManName, time, row.volidCourse}.join(u' ').toHtmlEscaped() +
         QStringLiteral("</font></td></tr></table><hr /></div>");
    return h;
}

namespace {

// The icon of the file's type, by its name alone (the file need not exist).
QIcon AttachmentIcon(const QString& name)
{
    // Both are made at the first call, when the application object already exists, and then kept
    // for all windows.
    static QFileIconProvider icons;
    static QHash<QString, QIcon> byExtension;
    // Lower case makes "A.PDF" and "b.pdf" share the entry "pdf". A name without a suffix is kept
    // under the empty key.
    const QString extension = QFileInfo(name).suffix().toLower();
    auto it = byExtension.find(extension);
    if (it == byExtension.end()) {
        // The provider is asked about a made-up name such as "file.pdf", because the attachment
        // itself lies in the database and not on the disk.
        QIcon icon = icons.icon(QFileInfo(QStringLiteral("file.") + extension));
        // The general file icon stands in for a type without one and is stored under that type, so
        // the search is not repeated.
        it = byExtension.insert(extension, icon.isNull() ? icons.icon(QFileIconProvider::File) : icon);
    }
    return it.value();
}

} // namespace

// Fills the right side from the current row: information tab, body, attachments and remarks, each
// read from the database anew. It is called by the timer after a change of row, and directly where
// the contents may have changed while the row did not.
void TDocFullScreenForm::ShowCurrent()
{
    // A direct call makes a waiting timer pointless; left running, it would load the same document
    // a second time.
    TimerResult.stop();
    const DocRow* row = Current();
    Grid->setRowCount(0);
    CheckBoxGrid->setChecked(false);
    // While the body tab is open the information form is left alone; showType brings it up to date
    // when its tab is chosen.
    if (TabControlShowType->currentIndex() > 0) showType();
    // Without a selection every part is emptied, so nothing of the document shown before stays
    // behind.
    if (!row) {
        WebEditor->SetDocumentHtml(QString());
        LabelFujian->setText(QStringLiteral("没有附件"));
        ShowAttachmentPanel(false);
        Remarks->ShowRemarks(QString(), QStringLiteral("TAM007"), false, QStringLiteral("批注"));
        Remarks->ShowRemarkCount();
        return;
    }
    QString body;
    ReadDocumentHtml(connection(), row->docId, body);
    // The heading is added for showing; the stored body is read and not changed.
    WebEditor->LoadDocumentText(QString(), row->docId, connection(), header(*row) + body);
    // The list reads no file's contents: they are read when one is opened or saved.
    auto files = bills::openRows(connection(),
                                 QStringLiteral("SELECT A.AttachName, A.FileSize, A.EditionNo, A.ID, A.AttachNo, A.PagesNum, A.EstabDt, P.EmpNm AS PutInManNm, A.PutInTime, H.EmpNm AS HandleManNm "
                                                "FROM TAM002 A LEFT OUTER JOIN TAF074 P ON P.EmpNo = A.PutInManNo "
                                                "LEFT OUTER JOIN TAF074 H ON H.EmpNo = A.HandleManNo WHERE A.DocID = :Id ORDER BY A.ListSn, A.ID"),
                                 {{QStringLiteral("Id"), Variant(row->docId)}});
    const auto time = [](const TField& f, const QString& format) { return f.IsNull() ? QString() : f.AsDateTime().toString(format); };
    // A 64-bit sum, because several large files pass the 32-bit limit: three of 1 GB make
    // 3,221,225,472 bytes, and the limit is 2,147,483,647.
    qint64 total = 0;
    // The fields are read by their place in the SELECT: 0 name, 1 size, 2 edition, 3 id, then 4 to
    // 9 for the remaining columns. A change to the column list has to be followed here. The outer
    // joins keep an attachment whose uploader or handler is not found; the name is then empty.
    for (files->First(); !files->Eof(); files->Next()) {
        const int r = Grid->rowCount();
        Grid->insertRow(r);
        auto* name = new QTableWidgetItem(files->Fields(0).AsString());
        // The id travels with the name cell; currentAttachment and saveAttachment read it from
        // there.
        name->setData(Qt::UserRole, files->Fields(3).AsInteger());
        name->setIcon(AttachmentIcon(name->text()));
        name->setFlags(name->flags() | Qt::ItemIsUserCheckable); // ticked ones are downloaded together
        name->setCheckState(Qt::Unchecked);
        Grid->setItem(r, 0, name);
        auto* size = new QTableWidgetItem(AttachmentSizeText(files->Fields(1).AsInteger()));
        size->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Grid->setItem(r, 1, size);
        Grid->setItem(r, 2, new QTableWidgetItem(QString::number(files->Fields(2).AsInteger())));
        const QStringList rest{files->Fields(4).AsString(),
                               files->Fields(5).IsNull() ? QString() : QString::number(files->Fields(5).AsInteger()),
                               time(files->Fields(6), QStringLiteral("yyyy-MM-dd")),
                               files->Fields(7).AsString(),
                               time(files->Fields(8), QStringLiteral("yyyy-MM-dd HH:mm")),
                               files->Fields(9).AsString()};
        // rest[0] goes to column 3 and rest[5] to column 8, the last one.
        for (int c = 0; c < int(rest.size()); ++c) Grid->setItem(r, 3 + c, new QTableWidgetItem(rest[c]));
        total += files->Fields(1).AsInteger();
    }
    // Set before ShowAttachmentPanel, which copies this text into the tooltip of the button that
    // opens the panel.
    LabelFujian->setText(Grid->rowCount() == 0 ? QStringLiteral("没有附件")
                                                : QStringLiteral("附件数：%1  附件大小：%2").arg(Grid->rowCount()).arg(AttachmentSizeText(total)));
    ShowAttachmentPanel(Grid->rowCount() > 0);
    Remarks->ShowRemarks(row->docId, QStringLiteral("TAM007"), false, QStringLiteral("批注"));
    Remarks->ShowRemarkCount();
}

// Shows or hides the panel and keeps one of the two buttons on view: closing while it is open,
// opening while it is away. When shown, the panel also gets a height that fits its rows.
void TDocFullScreenForm::ShowAttachmentPanel(bool shown)
{
    PanelDetail->setVisible(shown);
    SBtnAdown->setVisible(shown);
    SBtnUp->setVisible(!shown);
    SBtnAdown->setToolTip(QStringLiteral("关闭附件"));
    // Put away, the button that brings them back tells what is there.
    SBtnUp->setToolTip(LabelFujian->text());
    if (!shown) return;
    // High enough for every row and the titles, but never more than half the pane.
    const int rowHeight = Grid->verticalHeader()->defaultSectionSize();
    const int titleHeight = Grid->horizontalHeader()->sizeHint().height();
    // The extra row leaves some room below the last one. With 3 rows of 30 and titles of 25 this
    // gives 4 * 30 + 25 = 145; a visible scroll bar adds 16.
    int height = (Grid->rowCount() + 1) * rowHeight + titleHeight + (Grid->horizontalScrollBar()->isVisible() ? 16 : 0);
    // In a pane of 600 the 145 stays and the body gets 455. Twenty rows would want 21 * 30 + 25 =
    // 655 and are held to 300. The half is applied last, so in a pane of 160 the panel gets 80
    // although the lower limit is 100.
    height = std::min(std::max(height, 100), m_pane->height() / 2);
    m_pane->setSizes({m_pane->height() - height, height});
}

// Runs each time the menu opens. It first hides all entries that depend on a document and then
// shows those that fit the current row, so a new entry of this sort must be added to the list of
// names below.
void TDocFullScreenForm::UpdateMenuStates()
{
    for (const char* name : {"N24", "ActDocEdit", "ActDocDelete", "ActDocSetStop", "ActDocSetStart", "ActDocPublish", "ActDocUnPublish", "ActDocSetShare",
                             "ActDocUnSetShare", "ActStowDoc", "ActRead", "NPigeOnHole", "ActCancelDocPigeOnHole", "ActSetReadMan", "ActChangeDocNopath", "ActMakeTask", "ActPoint", "ActLookDocFormat", "ActSetDocRemind", "ActAdjunctMaintenance"})
        if (QAction* a = Action(QLatin1String(name))) a->setVisible(false);
    // The separator has to be looked for in the menu itself, since Action does not know it.
    for (QAction* a : PopupMenuFullScreen->actions())
        if (a->isSeparator() && a->objectName() == u"N24") a->setVisible(false);
    Action(QStringLiteral("ActDocNew"))->setVisible(true);
    const DocRow* row = Current();
    // Without a document there remain the new entry and those not hidden above: query, refresh and
    // the two panel switches.
    if (!row) return;
    for (QAction* a : PopupMenuFullScreen->actions())
        if (a->isSeparator() && a->objectName() == u"N24") a->setVisible(true);
    Action(QStringLiteral("ActStowDoc"))->setVisible(true);
    Action(QStringLiteral("NPigeOnHole"))->setVisible(true);
    Action(QStringLiteral("ActSetReadMan"))->setVisible(true);
    Action(QStringLiteral("ActChangeDocNopath"))->setVisible(true);
    Action(QStringLiteral("ActPoint"))->setVisible(true);
    // The same entry serves both cases, and showTasks makes the same distinction by the number of
    // tasks.
    Action(QStringLiteral("ActMakeTask"))->setText(row->tasks > 0 ? QStringLiteral("查看任务") : QStringLiteral("安排任务"));
    Action(QStringLiteral("ActMakeTask"))->setVisible(true);
    Action(QStringLiteral("ActLookDocFormat"))->setVisible(true);
    Action(QStringLiteral("ActSetDocRemind"))->setVisible(true);
    Action(QStringLiteral("ActStowDoc"))->setText(row->importantKindNo == u"B0" ? QStringLiteral("从常用文档移除") : QStringLiteral("设为常用文档"));
    Action(QStringLiteral("ActRead"))->setVisible(row->readKindNo == u"A0");
    // Of stop and start, the one that changes the present state is offered.
    Action(row->inUse ? QStringLiteral("ActDocSetStop") : QStringLiteral("ActDocSetStart"))->setVisible(true);
    // Sharing is for the publisher alone. The test for an empty number keeps a user without one
    // from matching a document without a publisher.
    if (row->publishManNo == m_handlerNo && !m_handlerNo.isEmpty())
        Action(row->shared ? QStringLiteral("ActDocUnSetShare") : QStringLiteral("ActDocSetShare"))->setVisible(true);
    // A published or filed document is closed to editing, deleting and attachment upkeep.
    // Publishing or withdrawing is still offered for a filed one.
    const bool locked = row->published || row->filed;
    Action(QStringLiteral("ActDocEdit"))->setVisible(!locked);
    Action(QStringLiteral("ActDocDelete"))->setVisible(!locked);
    Action(QStringLiteral("ActAdjunctMaintenance"))->setVisible(!locked);
    Action(row->published ? QStringLiteral("ActDocUnPublish") : QStringLiteral("ActDocPublish"))->setVisible(true);
    Action(QStringLiteral("ActCancelDocPigeOnHole"))->setVisible(row->filed && m_rights.administrator);
}

// Does the work under a wait cursor, marks the window as changed and reads the list again. The
// mark is set after the work, so a failed command does not count as a change. Pass false for
// refresh when another step follows at once.
void TDocFullScreenForm::run(const std::function<void()>& work, bool refresh)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        work();
    } catch (...) {
        // Override cursors are stacked, so it is taken off before the exception goes on; otherwise
        // the message that reports the failure, and all after it, would keep the wait cursor.
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    m_changed = true;
    if (refresh) Refresh();
}

// Asks with Yes and No or with OK and Cancel. The second button is the default in both cases, so a
// hasty Enter declines. Closing the box in any other way counts as a refusal too.
bool TDocFullScreenForm::confirm(const QString& text, bool yesNo)
{
    const unsigned buttons = yesNo ? MB_YESNO : MB_OKCANCEL;
    const int answer = messageBox(this, text, PhraseOr(7008, captionHint()), buttons | MB_ICONINFORMATION | MB_DEFBUTTON2);
    return answer == (yesNo ? IDYES : IDOK);
}

void TDocFullScreenForm::newDocument()
{
    TDocEditForm form(this);
    form.setDataModule(DataModule());
    form.SetDefaultKind(m_kindNo);
    form.SetOpenMode(0);
    RunEditForm(form);
    // The saved id and not the dialog's result tells whether something was stored. Put into
    // m_returnTo, it makes Refresh select the new document in place of the one selected before.
    if (!form.SavedDocID().isEmpty()) {
        m_changed = true;
        m_returnTo = form.SavedDocID();
        Refresh();
    }
}

// Works like newDocument but opens the form in mode 1 on the stored document. A form closed
// without saving leaves the list as it is.
void TDocFullScreenForm::editDocument()
{
    const DocRow* row = Current();
    if (!row) return;
    TDocEditForm form(this);
    form.setDataModule(DataModule());
    form.SetDefaultKind(row->kindNo);
    form.SetOpenMode(1, row->docId);
    RunEditForm(form);
    if (!form.SavedDocID().isEmpty()) {
        m_changed = true;
        m_returnTo = form.SavedDocID();
        Refresh();
    }
}

// The shared path of delete, stop and start: ask, then send the command. The id is copied first
// because run ends in a Refresh, which discards the row.
void TDocFullScreenForm::command(DocCommand c, int phrase, const QString& fallback)
{
    const DocRow* row = Current();
    if (!row || !confirm(PhraseOr(phrase, fallback))) return;
    const QString id = row->docId;
    run([&] { m_rule->Command(id, c); });
}

// Publishes or withdraws the document. A document that is not for everyone and has no reader yet
// is given its readers first; withdrawing skips that step. A stored reader counts when exactly one
// of person and department is filled in.
void TDocFullScreenForm::publish(bool on)
{
    const DocRow* row = Current();
    if (!row || !confirm(on ? QStringLiteral("您确实要发布文档？") : QStringLiteral("您确实要取消发布文档？"), true)) return;
    const QString id = row->docId;
    // A document for somebody in particular has its readers first; without them nothing is published.
    if (on && !row->common &&
        bills::openRows(connection(), QStringLiteral("SELECT ID FROM TAM008 WHERE DocNo = :Id AND ((ReadManNo IS NOT NULL AND ReadDeptNo IS NULL) "
                                                     "OR (ReadManNo IS NULL AND ReadDeptNo IS NOT NULL))"),
                        {{QStringLiteral("Id"), Variant(id)}})
            ->IsEmpty()) {
        ReadListChoice choice;
        // Cancelling the choice of readers ends the whole command, and the document stays
        // unpublished.
        if (!AskReaders(*row, choice)) return;
        // No refresh yet, because the one after publishing covers both steps. If saving the
        // readers fails, the exception leaves here and the publishing below is not reached.
        run([&] { m_rule->SaveReadList(id, choice.range, choice.list.join(u','), choice.mustRead); }, false);
    }
    run([&] { m_rule->Command(id, on ? DocCommand::Publish : DocCommand::Withdraw); });
}

void TDocFullScreenForm::setReaders()
{
    const DocRow* row = Current();
    ReadListChoice choice;
    if (!row || !AskReaders(*row, choice)) return;
    const QString id = row->docId;
    // The chosen numbers go to the rule as one text with commas: E1 and E2 become "E1,E2".
    run([&] { m_rule->SaveReadList(id, choice.range, choice.list.join(u','), choice.mustRead); });
}

void TDocFullScreenForm::share(bool on)
{
    const DocRow* row = Current();
    if (!row || !confirm(on ? QStringLiteral("您确实要共享此文档？") : QStringLiteral("您确实要取消共享此文档？"), true)) return;
    const QString id = row->docId;
    run([&] { m_rule->Command(id, on ? DocCommand::Share : DocCommand::Unshare); });
}

// An empty remark still marks the document as read; cancelling the dialog does not.
void TDocFullScreenForm::markRead()
{
    const DocRow* row = Current();
    QString memo;
    if (!row || !AskReadMemo(memo)) return;
    const QString id = row->docId;
    run([&] { m_rule->MarkRead(id, memo); });
}

void TDocFullScreenForm::stow()
{
    const DocRow* row = Current();
    if (!row) return;
    // Taken from the row before run, because the row is gone after the Refresh and the choice is
    // needed again for the messages. The menu caption follows the same test.
    const bool remove = row->importantKindNo == u"B0";
    const QString id = row->docId;
    // Caught here and not left to addAction, so that the message says which of the two actions
    // failed.
    try {
        run([&] { m_rule->SetFrequent(id, !remove); });
    } catch (const std::exception&) {
        messageBox(this, remove ? QStringLiteral("移除文档失败！") : QStringLiteral("设置失败！"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (!remove) messageBox(this, QStringLiteral("已设为常用文档！"), captionHint(), MB_OK | MB_ICONINFORMATION);
}

void TDocFullScreenForm::classify()
{
    const DocRow* row = Current();
    if (!row) return;
    const QString id = row->docId;
    // The dialog starts from the stored nodes; what it gives back is saved as the document's
    // nodes. On cancel nothing is written.
    QStringList nodes = StoredDocNodes(connection(), id);
    if (!AskNodes(*row, nodes)) return;
    run([&] { m_rule->SaveNodes(id, nodes); });
}

// Finds the information format of the row's kind and the listed documents that share it. False
// means the kind has no format, and then neither output is touched. With K1 and K3 tied to format
// F1 and the list D1 (K1), D2 (K2), D3 (K3), a call for D1 gives F1 with D1 and D3.
bool TDocFullScreenForm::informationOf(const DocRow& row, QString& formatNo, QStringList& ids) const
{
    auto format = bills::openRows(connection(), QStringLiteral("SELECT DocFormatNo FROM TAM012 WHERE DocKindNo = :Kind AND RelevancyType = 1"),
                                  {{QStringLiteral("Kind"), Variant(row.kindNo)}});
    if (format->IsEmpty()) return false;
    // The documents of the list whose kind has that format, in the list's order.
    formatNo = format->Fields(0).AsString().trimmed();
    QStringList kinds;
    auto linked = bills::openRows(connection(), QStringLiteral("SELECT DocKindNo FROM TAM012 WHERE DocFormatNo = :F AND RelevancyType = 1"),
                                  {{QStringLiteral("F"), Variant(formatNo)}});
    for (linked->First(); !linked->Eof(); linked->Next()) kinds << linked->Fields(0).AsString().trimmed();
    ids.clear();
    for (const DocRow& r : m_rows)
        if (kinds.contains(r.kindNo)) ids << r.docId;
    return true;
}

// Opens the same information as the tabs, but in a window of its own, so it is at hand without a
// format query.
void TDocFullScreenForm::browseInformation()
{
    const DocRow* row = Current();
    if (!row) return;
    QString formatNo;
    QStringList ids;
    if (!informationOf(*row, formatNo, ids)) {
        messageBox(this, QStringLiteral("该文档种类没有文档信息格式！"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TTAM013_FormatMessageForm form(connection(), this);
    form.setDataModule(DataModule());
    form.LoadFormatValues(formatNo, ids);
    form.Locate(row->docId);
    RunInformationForm(form);
}

// Opens the task window limited to this document's tasks. With no task yet, it starts a new one
// there at once.
void TDocFullScreenForm::showTasks()
{
    const DocRow* row = Current();
    if (!row) {
        messageBox(this, QStringLiteral("请选择文档记录!"), QStringLiteral("提醒"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const bool arranging = row->tasks <= 0;
    const QString id = row->docId;
    // The tasks' own object gives the rights: a document's task is a task like any other.
    std::unique_ptr<projects::TTDF003Form> form(
        qobject_cast<projects::TTDF003Form*>(CreateObjectForm(&projects::TTDF003Form::staticMetaObject, QStringLiteral("TDF003"), ShowHidden)));
    // No form comes back when it cannot be created or is of another type; nothing is opened then.
    if (!form) return;
    form->setWindowTitle(QStringLiteral("任务单"));
    // All of this is set while the form is still hidden, so that it is in place when RunTaskForm
    // shows it.
    form->DocumentMode = true;
    form->TaskDocID = id;
    form->DefaultTaskName = row->title;
    form->QueryMode = 1;
    // The condition is passed as text and cannot carry a parameter, so the id is written in as a
    // quoted literal.
    form->QueryCondition = QStringLiteral("TaskNo IN (SELECT TaskNo FROM TDF009 WHERE DocID = %1)").arg(sql::quotedLiteral(id));
    RunTaskForm(*form, arranging);
    // The window does not report what was done in it, so a change is assumed. The refresh brings
    // the new number of tasks, on which the menu caption depends.
    m_changed = true;
    m_returnTo = id;
    Refresh();
}

// Moves the document to another kind. An administrator may do it for any document, others for
// kinds they manage; the dialog limits the target kinds by the same rule.
void TDocFullScreenForm::changeKind()
{
    const DocRow* row = Current();
    if (!row) return;
    if (!m_rights.administrator && !m_rights.managedKinds.contains(row->kindNo)) {
        messageBox(this, QStringLiteral("你不是该文档的管理人，不能进行该操作！"), captionHint(), MB_OK | MB_ICONINFORMATION);
        return;
    }
    QString kind;
    // Choosing the present kind again changes nothing, so no command is sent.
    if (!AskKind(*row, kind) || kind == row->kindNo) return;
    // Another information format loses the document's values: he is asked first, when it has any.
    const auto format = [&](const QString& k) {
        auto f = bills::openRows(connection(), QStringLiteral("SELECT DocFormatNo FROM TAM012 WHERE DocKindNo = :Kind AND RelevancyType = 1"),
                                 {{QStringLiteral("Kind"), Variant(k)}});
        // A kind without a format gives an empty text, so moving from a kind with a format to one
        // without also counts as a change of format.
        return f->IsEmpty() ? QString() : f->Fields(0).AsString().trimmed();
    };
    const QString from = format(row->kindNo);
    const bool hasValues = !bills::openRows(connection(), QStringLiteral("SELECT ID FROM TAM015 WHERE DocID = :Id"), {{QStringLiteral("Id"), Variant(row->docId)}})
                                ->IsEmpty();
    // The question comes when three things hold: the old kind has a format, the document has
    // values, and the new format differs. From F1 to another kind with F1 nothing is asked; from
    // F1 to F2 or to no format it is. No is the default, and it leaves the kind as it is.
    if (!from.isEmpty() && hasValues && from != format(kind) &&
        messageBox(this, QStringLiteral("该文档对应的文档格式种类已改，\n将会清空该文档所关联的文档格式信息，\n是否继续保存？"), captionHint(),
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    const QString id = row->docId;
    run([&] { m_rule->Command(id, DocCommand::ChangeKind, kind); });
}

// Gives the id stored in the name cell of the current row. 0 stands for no attachment, and the
// callers and the menu test for it.
qint64 TDocFullScreenForm::currentAttachment() const
{
    const int r = Grid->currentRow();
    return r >= 0 && Grid->item(r, 0) ? Grid->item(r, 0)->data(Qt::UserRole).toLongLong() : 0;
}

void TDocFullScreenForm::openAttachment()
{
    const qint64 id = currentAttachment();
    // The attachment is written out as a file under its listed name, and that copy is opened with
    // the program the system has for it.
    if (id) OpenFile(m_copies.Write(*m_rule, id, Grid->item(Grid->currentRow(), 0)->text()));
}

// Lets the user arrange the attachments and saves the whole list in the new order.
void TDocFullScreenForm::sortAttachments()
{
    const DocRow* row = Current();
    if (!row) return;
    const QString id = row->docId;
    std::vector<DocAttachment> list = m_rule->Attachments(id);
    QStringList names, keys;
    for (size_t i = 0; i < list.size(); ++i) {
        names << list[i].name;
        // The key is the attachment's place in the list as read. Names would not do, as two
        // attachments may have the same one.
        keys << QString::number(i);
    }
    if (!AskAttachmentOrder(names, keys)) return;
    std::vector<size_t> order;
    // The keys come back in the new order. With A, B, C under the keys 0, 1, 2 and C moved to the
    // top they read 2, 0, 1, and order holds the old places in that sequence.
    for (const QString& k : keys) order.push_back(size_t(k.toULongLong()));
    ReorderAttachments(list, order);
    m_rule->SaveAttachments(id, list);
    m_changed = true;
    // The list of documents does not show the order of attachments, so showing the current
    // document again is enough.
    ShowCurrent();
}

// Downloads the ticked attachments into a folder. With none ticked, the current one is saved under
// a name the user chooses.
void TDocFullScreenForm::saveAttachment()
{
    // Another folder than the stored one is kept for the next time when he says so.
    const auto keepFolder = [this](const QString& folder) {
        const QString stored = ReadAttachFolderOption();
        // Comparing as QDir treats two spellings of one folder as equal. The test for an empty
        // option comes first because QDir of an empty path means the current directory, which
        // could match by accident.
        if (!stored.isEmpty() && QDir(stored) == QDir(folder)) return;
        if (messageBox(this, PhraseOr(11029, QStringLiteral("是否将此目录设为默认的下载目录？")), PhraseOr(7008, captionHint()),
                       MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES)
            WriteAttachmentBatchOption(folder);
    };
    const auto overwriteText = [this](const QString& name) {
        // The phrase holds the marker %s for the file name, so it is filled by replacing that
        // marker and not with arg, which looks for %1.
        return PhraseOr(11134, QStringLiteral("文件“%s”已存在，是否覆盖？")).replace(QStringLiteral("%s"), name);
    };
    std::vector<DocDownload> ticked;
    for (int r = 0; r < Grid->rowCount(); ++r)
        if (const QTableWidgetItem* item = Grid->item(r, 0); item && item->checkState() == Qt::Checked)
            ticked.push_back({item->data(Qt::UserRole).toLongLong(), item->text()});
    if (ticked.empty()) {
        const qint64 id = currentAttachment();
        if (!id) return;
        const QString path = AskSavePath(Grid->item(Grid->currentRow(), 0)->text());
        if (path.isEmpty()) return;
        keepFolder(QFileInfo(path).absolutePath());
        // Asked after the folder question, so declining to overwrite still leaves a newly kept
        // default folder in force.
        if (QFileInfo::exists(path) && messageBox(this, overwriteText(QFileInfo(path).fileName()), PhraseOr(7008, captionHint()),
                                                  MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
            return;
        SaveAttachmentCopy(*m_rule, id, path);
        return;
    }
    const QString folder = AskSaveFolder(ReadAttachFolderOption());
    if (folder.isEmpty()) return;
    // Comes before the wait cursor is set, since it may ask a question.
    keepFolder(folder);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The guard takes the wait cursor off on every way out, also when the download throws.
    const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    DownloadAttachments(*m_rule, ticked, folder, [&](const QString& name) {
        // Asked for each file name the download reports. The third button, Cancel, is the default.
        const int answer = messageBox(this, overwriteText(name), PhraseOr(7008, captionHint()), MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3);
        // Anything but Yes and No, such as closing the box, counts as Cancel.
        return answer == IDYES ? Overwrite::Yes : answer == IDNO ? Overwrite::No : Overwrite::Cancel;
    });
}

// Opens the window for a single kind and returns when it is closed. The title is the kind's name,
// or its number when the name cannot be found.
void ShowDocumentsOfKind(QWidget* parent, const QString& kindNo)
{
    TDocFullScreenForm form(parent);
    TvqDM* dm = TvqDM::Instance();
    QString name = kindNo;
    if (dm) {
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT KindName FROM TAM001 WHERE KindNo = :Kind"), {{QStringLiteral("Kind"), Variant(kindNo)}});
        if (!rows->IsEmpty()) name = rows->Fields(0).AsString();
    }
    // Mode, filter and title are set before ShowModal, because the list is loaded while the form
    // is being shown.
    form.SetShowMode(1);
    form.SetKindFilter(kindNo);
    form.SetListTitle(name);
    form.ShowModal();
}

} // namespace orvia::modules::documents
