/*
 * Lists an approver's bills from a stored procedure, with a system tree to narrow them and the
 * answers of the current bill below. LoadList is the centre: it opens the list, rebuilds the
 * columns, drops the branch chosen in the tree, then calls buildTree and ShowAnswers. Tab,
 * approver and kind choices all end in LoadList, while a tree choice only filters the rows already
 * read. Moving through the rows reaches ShowAnswers through a short timer. Code that moves through
 * the list for its own purposes suspends AfterScroll, so that the timer does not start.
 */
#include "framework/dialogs/approval/ExamineViewForm.h"
#include "framework/dialogs/approval/ExamineViewDialog.h"
#include "domain/approval/ApprovalProcedureNames.h"
#include "platform/db/sql/SqlLiteral.h"

#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "platform/ui/grid/GridEhLink.h"
#include "platform/ui/WaitCursor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace orvia {


TExamineViewForm::TExamineViewForm(TADOConnection& connection, QWidget* parent) : TForm(parent), m_connection(connection)
{
    setObjectName(QStringLiteral("ExamineViewForm"));
    setCaption(QStringLiteral("单据审批"));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    resize(640, 460);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    PageControl1 = new QTabBar(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(QStringLiteral("待处理"));
    PageControl1->addTab(QStringLiteral("已处理"));
    auto* choice = new QHBoxLayout;
    QManNo = new QComboBox(this);
    QManNo->setObjectName(QStringLiteral("QManNo"));
    QBlKindNo = new QComboBox(this);
    QBlKindNo->setObjectName(QStringLiteral("QBlKindNo"));
    choice->addWidget(new QLabel(QStringLiteral("审批人:"), this));
    choice->addWidget(QManNo, 1);
    choice->addWidget(new QLabel(QStringLiteral("单据种类:"), this));
    choice->addWidget(QBlKindNo, 1);
    layout->addLayout(choice);
    layout->addWidget(PageControl1);

    auto* body = new QHBoxLayout;
    TreeViewSystem = new QTreeWidget(this);
    TreeViewSystem->setObjectName(QStringLiteral("TreeViewSystem"));
    TreeViewSystem->setHeaderHidden(true);
    TreeViewSystem->setFixedWidth(160);
    body->addWidget(TreeViewSystem);
    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->SetReadOnly(true);
    DBGridEh1->SetDataSource(&m_source);
    body->addWidget(DBGridEh1, 1);
    layout->addLayout(body, 3);
    connect(TreeViewSystem, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item) { ChooseSystem(item->data(0, Qt::UserRole).toString()); });
    // Stays connected for the life of the form and reads m_branch on each call. With branch
    // "/12/", a kind whose path is "/1/12/" passes; a kind without a known path fails, since an
    // empty path contains no branch.
    m_branchFilter = ListDataSet.OnFilterRecord.connect([this](TDataSet& ds, bool& accept) {
        accept = m_branch.isEmpty() ||
                 m_kindPaths.value(ds.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed()).contains(m_branch);
    });
    auto* links = new TGridEhLink(DBGridEh1);
    links->SetLinkFields(QStringLiteral("BlNo"));
    links->Mode = 2;
    links->OnLinkClick = [this](int, int, TColumn&) { OpenBill(); };

    layout->addWidget(new QLabel(QStringLiteral("批复意见:"), this));
    MemoAnswers = new QPlainTextEdit(this);
    MemoAnswers->setObjectName(QStringLiteral("MemoAnswers"));
    MemoAnswers->setReadOnly(true);
    layout->addWidget(MemoAnswers, 1);

    ListDataSet.SetName(QStringLiteral("ListDataSet"));
    ListDataSet.SetLockType(ltReadOnly);
    ListDataSet.SetConnection(&m_connection);
    m_answerTimer = new QTimer(this);
    // Each scroll restarts the single shot, so running quickly over many rows queries the answers
    // once, after the last move.
    m_answerTimer->setSingleShot(true);
    m_answerTimer->setInterval(AnswerDelayMs);
    connect(m_answerTimer, &QTimer::timeout, this, [this] { ShowAnswers(); });
    ListDataSet.AfterScroll.add([this](TDataSet&) { m_answerTimer->start(); });
    m_source.setDataSet(&ListDataSet);

    // Connected after the tabs are added: the first addTab already changes the current index and
    // would load the list before the data set is set up.
    connect(PageControl1, &QTabBar::currentChanged, this,
            [this](int index) { SetMode(index == 0 ? Waiting : Answered); });

    // The approvers: every employee; another than himself only for the super user.
    TADODataSet emps;
    emps.SetConnection(&m_connection);
    emps.SetCommandText(QStringLiteral("SELECT EmpNo AS ID, EmpCode AS Code, EmpNm AS Name FROM EmpView ORDER BY EmpCode"));
    emps.Open();
    // Code and name form the visible text, the trimmed employee number the item data by which
    // SetApprover finds the entry.
    for (emps.First(); !emps.Eof(); emps.Next())
        QManNo->addItem(emps.FieldByName(QStringLiteral("Code")).AsString().trimmed() + u' ' +
                            emps.FieldByName(QStringLiteral("Name")).AsString().trimmed(),
                        emps.FieldByName(QStringLiteral("ID")).AsString().trimmed());
    // Locked until SetLoginId admits the super user.
    QManNo->setEnabled(false);
    // The activated signal comes from the user's choice only, so the setCurrentIndex calls in this
    // form do not run these handlers again.
    connect(QManNo, qOverload<int>(&QComboBox::activated), this, [this](int) {
        SetApprover(QManNo->currentData().toString());
        fillKinds();
        LoadList();
    });
    connect(QBlKindNo, qOverload<int>(&QComboBox::activated), this, [this](int) { ChooseKind(QBlKindNo->currentData().toString()); });
}

void TExamineViewForm::SetLoginId(int loginId) { QManNo->setEnabled(loginId == 1); }

// Refills the kind box from the same procedure as the list, in its KindsOfBills mode, and tries to
// keep the choice. On the first call the box is empty, so the kind the caller put in BlKindNo is
// looked up instead. A kind the approver has no bills of falls back to entry 0, all kinds.
void TExamineViewForm::fillKinds()
{
    // The kinds the approver has bills of.
    const QString kept = QBlKindNo->currentData().toString();
    QBlKindNo->clear();
    QBlKindNo->addItem(QStringLiteral(" < 全部 >"), AllKinds);
    TADOStoredProc kinds;
    prepareList(kinds, KindsOfBills, QString());
    kinds.Open();
    for (kinds.First(); !kinds.Eof(); kinds.Next())
        QBlKindNo->addItem(kinds.FieldByName(QStringLiteral("BlKindName")).AsString().trimmed(),
                           kinds.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed());
    const int at = QBlKindNo->findData(kept.isEmpty() ? BlKindNo : kept);
    QBlKindNo->setCurrentIndex(at >= 0 ? at : 0);
}

// Shared by the list and the kind box, so both ask for the same approver. The caller opens the
// data set afterwards; an empty kind stands for no restriction.
void TExamineViewForm::prepareList(TADOStoredProc& rows, int mode, const QString& kind)
{
    rows.Prepare(m_connection, approval::procs::ExamineViewList);
    rows.Parameters().ParamByName(QStringLiteral("@ExamineManNo")).SetValue(Variant(m_approver));
    rows.Parameters().ParamByName(QStringLiteral("@BlKindNo")).SetValue(Variant(kind));
    rows.Parameters().ParamByName(QStringLiteral("@Mode")).SetValue(Variant(mode));
}

void TExamineViewForm::ChooseKind(const QString& kind)
{
    BlKindNo = kind;
    LoadList();
}

// The grid outlives the members, as it is deleted with the child widgets in the base class; the
// source is emptied before the data set goes.
TExamineViewForm::~TExamineViewForm() { m_source.setDataSet(nullptr); }

void TExamineViewForm::SetApprover(const QString& empNo)
{
    // An empty number becomes "-111", the same value m_approver starts with. If the box has no
    // such employee, findData gives -1 and nothing is selected.
    m_approver = empNo.isEmpty() ? QStringLiteral("-111") : empNo;
    QManNo->setCurrentIndex(QManNo->findData(m_approver));
    fillKinds();
}

void TExamineViewForm::SetMode(int mode)
{
    m_mode = mode;
    LoadList();
}

// Reads the list anew for the approver, mode and kind now set. The procedure counts the modes the
// other way round from the form: Waiting (1) is sent as 0 and Answered (0) as 1. Both an empty
// BlKindNo and "-1" mean all kinds, and are sent as an empty string.
void TExamineViewForm::LoadList()
{
    WaitCursor wait;
    {
        // Opening and rewinding would otherwise start the answer timer, though ShowAnswers is
        // called directly below.
        auto quiet = ListDataSet.AfterScroll.suspend();
        const bool all = BlKindNo.isEmpty() || BlKindNo == AllKinds;
        if (const int at = QBlKindNo->findData(all ? AllKinds : BlKindNo); at >= 0) QBlKindNo->setCurrentIndex(at);
        // The server lists the logged-in operator's bills, anyone's only for the super user.
        prepareList(ListDataSet, m_mode == Waiting ? 0 : 1, all ? QString() : BlKindNo);
        ListDataSet.Open();
        const struct {
            const char* field;
            const char* title;
        } shown[] = {{"BlKindName", "单据种类"}, {"BlNo", "单据号"}, {"BlProcStateName", "单据状态"}};
        for (const char* hidden : {"BlKindNo", "BlProcStateNo"})
            ListDataSet.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
        for (const auto& s : shown) ListDataSet.FieldByName(QString::fromLatin1(s.field)).SetDisplayLabel(QString::fromUtf8(s.title));
        ListDataSet.FieldByName(QStringLiteral("BlKindName")).SetDisplayWidth(20);
        DBGridEh1->Columns().RebuildFromFields(ListDataSet);
        // The branch belongs to the former list. It is dropped and the filter switched off before
        // buildTree, which must see the kinds of all rows, not just those of one system.
        m_branch.clear();
        ListDataSet.SetFiltered(false);
        ListDataSet.First();
    }
    buildTree();
    ShowAnswers();
}

// Works in three steps: collect the distinct kinds of the list, look up the system path of each,
// then add the systems lying on those paths. The paths stay in m_kindPaths, where the list's
// filter uses them.
void TExamineViewForm::buildTree()
{
    // The listed kinds' system paths.
    m_kindPaths.clear();
    {
        auto quiet = ListDataSet.AfterScroll.suspend();
        // The walk leaves the data set at its end, so the row is remembered and restored.
        const TBookmark here = ListDataSet.GetBookmark();
        for (ListDataSet.First(); !ListDataSet.Eof(); ListDataSet.Next())
            m_kindPaths.insert(ListDataSet.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed(), QString());
        if (ListDataSet.BookmarkValid(here)) ListDataSet.GotoBookmark(here);
    }
    TreeViewSystem->clear();
    auto* root = new QTreeWidgetItem(TreeViewSystem, {QStringLiteral("全部")});
    root->setData(0, Qt::UserRole, QStringLiteral("-1"));
    // Without kinds the IN list would be empty, which is no valid SQL; the tree then holds the
    // root alone.
    if (!m_kindPaths.isEmpty()) {
        TADODataSet paths;
        paths.SetConnection(&m_connection);
        QStringList marks;
        const QStringList kinds = m_kindPaths.keys();
        // One parameter per kind: three kinds give ":k0,:k1,:k2", and the loop below fills k0 to
        // k2 in the same order.
        for (int i = 0; i < kinds.size(); ++i) marks << QStringLiteral(":k%1").arg(i);
        paths.SetCommandText(QStringLiteral("SELECT K.BlKindNo, F.NoPath FROM TAS030 K INNER JOIN TAS067 O ON O.ObjectNo = K.ObjectNo "
                                            "INNER JOIN TAF201 F ON F.SysNo = O.SysNo WHERE K.BlKindNo IN (%1)")
                                 .arg(marks.join(u',')));
        for (int i = 0; i < kinds.size(); ++i) paths.Parameters().ParamByName(QStringLiteral("k%1").arg(i)).SetValue(Variant(kinds[i]));
        paths.Open();
        // A kind the query does not return keeps its empty path and is listed under the root only.
        for (paths.First(); !paths.Eof(); paths.Next())
            m_kindPaths[paths.Fields(0).AsString().trimmed()] = paths.Fields(1).AsString().trimmed();
        // The systems on the way to those paths, each under its parent.
        TADODataSet systems;
        systems.SetConnection(&m_connection);
        systems.SetCommandText(QStringLiteral("SELECT SysNo, SysName, ParentSysNo, NoPath FROM TAF201 WHERE NoPath IS NOT NULL "
                                              "ORDER BY NoPath, ListSn"));
        systems.Open();
        QHash<QString, QTreeWidgetItem*> items;
        // Ordering by NoPath puts a path before the longer ones that begin with it, so a parent's
        // item is there when its child looks it up. An item whose parent is not found hangs under
        // the root.
        for (systems.First(); !systems.Eof(); systems.Next()) {
            const QString path = systems.Fields(3).AsString().trimmed();
            // Keeps a system when some kind lies in or below it. For a kind at "/1/12/", the
            // systems "/1/" and "/1/12/" stay and "/1/13/" is left out. An empty path is refused
            // because every string starts with it.
            const bool holds = std::any_of(m_kindPaths.begin(), m_kindPaths.end(),
                                           [&](const QString& p) { return !path.isEmpty() && p.startsWith(path); });
            if (!holds) continue;
            const QString no = systems.Fields(0).AsString().trimmed();
            QTreeWidgetItem* parent = items.value(systems.Fields(2).AsString().trimmed(), root);
            auto* item = new QTreeWidgetItem(parent, {systems.Fields(1).AsString().trimmed()});
            item->setData(0, Qt::UserRole, no);
            items.insert(no, item);
        }
    }
    TreeViewSystem->expandAll();
    // Selecting in code emits no itemClicked, so ChooseSystem does not run here.
    TreeViewSystem->setCurrentItem(root);
}

// The iterator goes parent before children, so the root's "-1" comes first.
QStringList TExamineViewForm::SystemNodes() const
{
    QStringList out;
    for (QTreeWidgetItemIterator it(TreeViewSystem); *it; ++it) out << (*it)->data(0, Qt::UserRole).toString();
    return out;
}

void TExamineViewForm::ChooseSystem(const QString& sysNo)
{
    // A node lists its kinds together: the kind choice goes back to all.
    if (const int at = QBlKindNo->findData(AllKinds); at >= 0) QBlKindNo->setCurrentIndex(at);
    // The slashes make the number match as a whole path step: "/1/" is not found in "/12/", as a
    // bare "1" would be. The root's "-1" gives an empty branch, which means no filter.
    m_branch = sysNo.isEmpty() || sysNo == u"-1" ? QString() : u'/' + sysNo + u'/';
    // Switched off first so that the filter is put on afresh for the new branch.
    ListDataSet.SetFiltered(false);
    ListDataSet.SetFiltered(!m_branch.isEmpty());
    ListDataSet.First();
    ShowAnswers();
}

// Rebuilds the memo for the current row. It wraps HistorySql as a subquery and picks the bill by
// kind and number, since numbers are matched within a kind. An empty or closed list just leaves
// the memo blank.
void TExamineViewForm::ShowAnswers()
{
    MemoAnswers->clear();
    if (!ListDataSet.Active() || ListDataSet.IsEmpty()) return;
    TADODataSet rows;
    rows.SetConnection(&m_connection);
    // Answers in layer order; approvers who have not answered yet come last.
    rows.SetCommandText(QStringLiteral("SELECT EmpNm, ExamineTime, ExamineResultExp FROM (%1) H "
                                       "WHERE BlTypeNo = :kind AND BlNo = :no ORDER BY "
                                       "CASE WHEN ExamineTime IS NULL THEN 1 ELSE 0 END, ExamineLayNo, ExamineTime")
                            .arg(TVQExamineViewDialog::HistorySql()));
    rows.Parameters().ParamByName(QStringLiteral("kind")).SetValue(ListDataSet.FieldByName(QStringLiteral("BlKindNo")).Value());
    rows.Parameters().ParamByName(QStringLiteral("no")).SetValue(ListDataSet.FieldByName(QStringLiteral("BlNo")).Value());
    rows.Open();
    QStringList lines;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString answer = rows.FieldByName(QStringLiteral("ExamineResultExp")).AsString();
        // Each row makes three lines: name, time and result, then the result indented, then a
        // spacer. Without a result the first line ends in the bare "审批" and the second reads
        // "未审批".
        lines << QStringLiteral("%1   %2   %3")
                     .arg(rows.FieldByName(QStringLiteral("EmpNm")).AsString(),
                          rows.FieldByName(QStringLiteral("ExamineTime")).AsString(), QStringLiteral("审批") + answer)
              << QStringLiteral("  ") + (answer.isEmpty() ? QStringLiteral("未审批") : answer) << QStringLiteral("  ");
    }
    MemoAnswers->setPlainText(lines.join(u'\n'));
}

void TExamineViewForm::OpenBill()
{
    if (!OnOpenBill || !ListDataSet.Active() || ListDataSet.IsEmpty()) return;
    // Taken before the loop below, which moves the current row to the end.
    const QString kind = ListDataSet.FieldByName(QStringLiteral("BlKindNo")).AsString();
    const QString no = ListDataSet.FieldByName(QStringLiteral("BlNo")).AsString();
    QStringList listed;
    {
        auto quiet = ListDataSet.AfterScroll.suspend();
        // Goes over the filtered rows, so with a branch chosen only its bills are handed on.
        for (ListDataSet.First(); !ListDataSet.Eof(); ListDataSet.Next())
            listed << sql::quotedLiteral(ListDataSet.FieldByName(QStringLiteral("BlNo")).AsString());
    }
    OnOpenBill(kind, listed.join(u','), no);
    // An answer given in the bill's form can move the bill to the other tab, hence the reload once
    // the handler returns. LoadList goes to the first row, so the bill is looked up again by kind
    // and number; it may no longer be listed.
    LoadList();
    ListDataSet.Locate(QStringLiteral("BlKindNo;BlNo"), {Variant(kind), Variant(no)});
}

} // namespace orvia
