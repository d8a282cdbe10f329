/*
 * Shows the register of operators, with a company tree and a department tree beside the list, and
 * edits an operator together with his password. A click in a tree runs Query, and
 * GetDefaultCondition turns the chosen nodes into conditions on the operator's employee. The other
 * actions open a dialog or run a procedure for the current row, and most of them reload the list
 * afterwards. Saving goes through the rule made in CreateRule, which fetches the typed password
 * from the form. FormShow decides which actions the logged-in operator sees, and FormClose tells
 * the listener when something was saved.
 */
#include "modules/system/operators/TTAQ005Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "modules/system/operators/TTAQ005Rule.h"
#include "modules/system/operators/TTAQ005_CForm.h"
#include "modules/system/operators/TTAQ005_IPLoginFrm.h"
#include "modules/system/rights/TAssignPermitForm.h"
#include "modules/system/rights/TTAQ001_PopeForm.h"
#include "framework/data/rights/RightsRoutines.h"
#include "platform/ui/MessageBox.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Edits.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/forms/FormRoutines.h"
#include "framework/registry/BillClassRegistry.h"
#include "framework/forms/queryinput/TBillSavedEvent.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QCoreApplication>

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia::modules::system {

TBillFormDescriptor TTAQ005Form::Describe()
{
    TBillFormDescriptor d;
    d.KeyField = QStringLiteral("LoginID");
    d.BillNoField = QStringLiteral("LoginID");
    // The master select has no StopUseState test, unlike the list's below. CreateRule later
    // replaces the list's select in a copy of this descriptor, so a column added to the list has
    // to be added there as well.
    d.Master = {QStringLiteral("TAQ005"),
                QStringLiteral("SELECT LoginID, HandlerNo, HandlerCode, HandlerNm, Purview, ipaddress FROM VAQ005"),
                QStringLiteral("HandlerNo"), QStringLiteral("LoginID")};
    // The register lists the operators in use, the super user and the administrators first.
    d.Result = {QStringLiteral("VAQ005"),
                QStringLiteral("SELECT LoginID, HandlerNo, HandlerCode, HandlerNm, Purview, ipaddress FROM VAQ005 WHERE StopUseState = 1"),
                QString(), QStringLiteral("Purview DESC, LoginID")};
    return d;
}

TTAQ005Form::TTAQ005Form(QWidget* parent) : TvqBaseInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAQ005Form"));
    setWindowTitle(QStringLiteral("操作者注册"));
    MasterEdit(QStringLiteral("LoginID"), QStringLiteral("操作者ID:"))->setReadOnly(true);
    MasterEdit(QStringLiteral("HandlerNo"), QStringLiteral("操作者名称:"));
    m_password = new TPasswordEdit(panSingleTable());
    m_password->setObjectName(QStringLiteral("Password"));
    auto* label = new QLabel(QStringLiteral("密码:"), panSingleTable());
    label->setObjectName(QStringLiteral("labPassword"));
    // The cast is not checked at run time: the panel's layout has to be a QFormLayout, or the
    // addRow calls below would work on the wrong type.
    auto* form = static_cast<QFormLayout*>(panSingleTable()->layout());
    form->addRow(label, m_password);
    CapsLockLabel = new QLabel(QStringLiteral("大写锁定已打开"), panSingleTable());
    CapsLockLabel->setObjectName(QStringLiteral("labCapsLock"));
    CapsLockLabel->setStyleSheet(QStringLiteral("color: red;"));
    form->addRow(QString(), CapsLockLabel);
    CapsLockLabel->hide();
    // Caps Lock is polled twice a second, so the warning can appear or vanish up to half a second
    // after the key or the focus has changed.
    CapitalTimer.setInterval(500);
    connect(&CapitalTimer, &QTimer::timeout, this, [this] { CapitalTimerTimer(); });
    CapitalTimer.start();
    if (TAction* a = Action(QStringLiteral("actAppendButton"))) a->setText(QStringLiteral("新增操作者"));
    if (TAction* a = Action(QStringLiteral("actEdit"))) a->setToolTip(QStringLiteral("修改密码"));
    TAction* systems = ActionList()->addAction(QStringLiteral("ActHandleStart1SysAggre"), QStringLiteral("系统启用"));
    systems->OnExecute = [this](TAction*) { SetStartSystems(); };
    TAction* assign = ActionList()->addAction(QStringLiteral("actAssignPermission"), QStringLiteral("权限分配"));
    assign->OnExecute = [this](TAction*) { AssignPermission(); };
    TAction* addresses = ActionList()->addAction(QStringLiteral("ActIPLogin"), QStringLiteral("IP注册"));
    addresses->OnExecute = [this](TAction*) { SetLoginAddresses(); };
    addresses->setToolTip(QStringLiteral("设置可登陆系统的IP地址"));
    TAction* rights = ActionList()->addAction(QStringLiteral("ActPopedom"), QStringLiteral("权限设置"));
    rights->setToolTip(QStringLiteral("设置操作者权限"));
    rights->OnExecute = [this](TAction*) { SetRights(); };
    systems->setToolTip(QStringLiteral("设置可操作的系统模块"));
    TAction* clear = ActionList()->addAction(QStringLiteral("actDelStop"), QStringLiteral("清除"));
    clear->setToolTip(QStringLiteral("清除无用数据"));
    clear->OnExecute = [this](TAction*) { ClearStopped(); };
    TAction* employee = ActionList()->addAction(QStringLiteral("ActNewEmp"), QStringLiteral("新增员工"));
    employee->OnExecute = [this](TAction*) { NewEmployee(); };
    makeNavigation();
    // The super user's row is neither edited nor deleted here.
    for (auto [name, phrase] : {std::pair{"actEdit", 7047}, {"actDelete", 7046}})
        if (TAction* a = Action(QString::fromLatin1(name)))
            a->OnExecute = [this, refusal = phrase, base = a->OnExecute](TAction* self) {
                // The capture copies the handler found so far before the new one is assigned, so
                // the wrapper calls the former handler and not itself. With an empty list there is
                // no row to protect and the former handler decides.
                if (!datasetResult.IsEmpty() && datasetResult.FieldByName(QStringLiteral("LoginID")).AsInteger() == 1)
                    MessageBox(this, GetPhrase(refusal), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
                else if (base)
                    base(self);
            };
}

namespace {

// The height of a tree pane folded to its title strip.
int titleHeight(const QSplitter* splitter, int pane)
{
    // Relies on the title strip being the first item of the pane's layout, as the tree lambda in
    // makeNavigation adds it.
    const QWidget* strip = splitter->widget(pane)->layout()->itemAt(0)->widget();
    return strip->sizeHint().height();
}

} // namespace

// Builds the navigation panel in code and puts it and the existing list into a new horizontal
// splitter. Without "splitMain" or a vertical box layout it returns before creating a tree;
// FormCreate and GetDefaultCondition test the tree pointers for that case.
void TTAQ005Form::makeNavigation()
{
    // The list moves to the right of the navigation panel.
    auto* split = findChild<QSplitter*>(QStringLiteral("splitMain"));
    auto* outer = split ? qobject_cast<QVBoxLayout*>(ClientArea()->layout()) : nullptr;
    if (!outer) return;
    auto* sides = new QSplitter(Qt::Horizontal, ClientArea());
    sides->setObjectName(QStringLiteral("splitNavigation"));
    // replaceWidget hands back the layout item of the replaced widget, which the caller must
    // delete. The list splitter itself lives on and is added to the new splitter further down.
    delete outer->replaceWidget(split, sides);
    PanNavigation = new QFrame(sides);
    PanNavigation->setObjectName(QStringLiteral("PanNavigation"));
    auto* column = new QVBoxLayout(PanNavigation);
    column->setContentsMargins(0, 0, 0, 0);
    // "隐藏导航" above the trees, "显示导航" in the title strip while they are hidden.
    BtnClose = new QToolButton(PanNavigation);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setText(QStringLiteral("隐藏导航"));
    column->addWidget(BtnClose, 0, Qt::AlignRight);
    BtnOpen = new QToolButton(ClientArea());
    BtnOpen->setObjectName(QStringLiteral("BtnOpen"));
    BtnOpen->setText(QStringLiteral("显示导航"));
    BtnOpen->hide();
    // Adding the button to the title's layout also moves it from the client area to the title
    // strip as its parent.
    if (auto* title = findChild<QFrame*>(QStringLiteral("panTitle")); title && title->layout()) title->layout()->addWidget(BtnOpen);
    connect(BtnClose, &QToolButton::clicked, this, [this] { ShowNavigation(false); });
    connect(BtnOpen, &QToolButton::clicked, this, [this] { ShowNavigation(true); });
    // The company tree above, the department tree below, each under a title
    // strip whose button folds it.
    TreeSplitter = new QSplitter(Qt::Vertical, PanNavigation);
    TreeSplitter->setObjectName(QStringLiteral("TreeSplitter"));
    // Keeps a drag from collapsing a pane to nothing; together with the minimum heights set below,
    // the strip with its fold button stays within reach.
    TreeSplitter->setChildrenCollapsible(false);
    column->addWidget(TreeSplitter, 1);
    // Makes one pane, the strip above and the tree below, and returns the tree; the label and fold
    // button come back through the reference parameters. The strip must be added first, since
    // titleHeight looks for it at position 0.
    auto tree = [&](const char* name, const char* title, QLabel*& label, QToolButton*& fold) {
        auto* pane = new QFrame(TreeSplitter);
        pane->setObjectName(QString::fromLatin1(name) + QStringLiteral("Pane"));
        auto* box = new QVBoxLayout(pane);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
        auto* strip = new QFrame(pane);
        strip->setObjectName(QString::fromLatin1(name) + QStringLiteral("Strip"));
        auto* line = new QHBoxLayout(strip);
        line->setContentsMargins(2, 1, 2, 1);
        label = new QLabel(QString::fromUtf8(title), strip);
        label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Title"));
        line->addWidget(label, 1);
        fold = new QToolButton(strip);
        fold->setObjectName(QString::fromLatin1(name) + QStringLiteral("Fold"));
        fold->setAutoRaise(true);
        line->addWidget(fold);
        box->addWidget(strip);
        auto* t = new TSigleNaviTreeView(pane);
        t->setObjectName(QString::fromLatin1(name));
        // The root node stands for no restriction: GetDefaultCondition skips a record marked Root,
        // so a click on it lifts that tree's filter.
        t->AddRootNode = true;
        box->addWidget(t, 1);
        TreeSplitter->addWidget(pane);
        return t;
    };
    // The order of these two calls fixes the pane numbers, company 0 and department 1, on which
    // TreeFolded, FoldTree and treeSplitterMoved depend.
    TreeView2 = tree("TreeView2", "公司", ComTitle, ComFoldButton);
    TreeView = tree("TreeView", "部门", DeptTitle, DeptFoldButton);
    // A folded pane keeps its title strip, however small its tree may be drawn.
    for (int i = 0; i < 2; ++i) TreeSplitter->widget(i)->setMinimumHeight(titleHeight(TreeSplitter, i));
    connect(ComFoldButton, &QToolButton::clicked, this, [this] { FoldTree(TreeView2); });
    connect(DeptFoldButton, &QToolButton::clicked, this, [this] { FoldTree(TreeView); });
    // splitterMoved comes from dragging the handle and not from setSizes, so the handler may set
    // sizes without calling itself again.
    connect(TreeSplitter, &QSplitter::splitterMoved, this, [this] { treeSplitterMoved(); });
    showFoldGlyphs();
    // The order matters: the panel becomes index 0 and the list index 1, and the stretch factor
    // below gives the extra width to index 1.
    sides->addWidget(PanNavigation);
    sides->addWidget(split);
    sides->setStretchFactor(1, 1);
    for (TSigleNaviTreeView* t : {TreeView2, TreeView})
        connect(t, &QTreeView::clicked, this, [this, t] { TreeNodeChosen(t); });
}

bool TTAQ005Form::TreeFolded(TSigleNaviTreeView* tree) const
{
    // Folded is not stored anywhere; it is read from the present height. A pane no taller than its
    // title strip counts as folded.
    const int pane = tree == TreeView2 ? 0 : 1;
    return TreeSplitter->sizes().value(pane) <= titleHeight(TreeSplitter, pane);
}

// Folds a pane to its strip and gives the rest to the other, or opens it again to half the height
// rather than to its former size. With 400 in all and a strip of 22, folding the company tree
// gives 22 and 378, and a second click gives 200 and 200. Folding the department tree at 22 and
// 378 gives 378 and 22, which opens the company tree.
void TTAQ005Form::FoldTree(TSigleNaviTreeView* tree)
{
    const QList<int> sizes = TreeSplitter->sizes();
    const int total = sizes.value(0) + sizes.value(1);
    const int pane = tree == TreeView2 ? 0 : 1;
    if (TreeFolded(tree)) {
        TreeSplitter->setSizes({total / 2, total - total / 2});
    } else {
        const int folded = titleHeight(TreeSplitter, pane);
        TreeSplitter->setSizes(pane == 0 ? QList<int>{folded, total - folded} : QList<int>{total - folded, folded});
    }
    // Recorded so that a drag refused later returns to this arrangement.
    m_treeSizes = TreeSplitter->sizes();
    showFoldGlyphs();
}

void TTAQ005Form::showFoldGlyphs()
{
    for (auto [button, tree] : {std::pair{ComFoldButton, TreeView2}, {DeptFoldButton, TreeView}}) {
        const QList<int> sizes = TreeSplitter->sizes();
        // Before the splitter is laid out its sizes may all be zero, and both panes would count as
        // folded; the test of the sum shows them as open until then.
        const bool folded = sizes.value(0) + sizes.value(1) > 0 && TreeFolded(tree);
        button->setArrowType(folded ? Qt::RightArrow : Qt::DownArrow);
        button->setToolTip(folded ? QStringLiteral("展开") : QStringLiteral("折叠"));
    }
}

bool TTAQ005Form::AcceptsTreeHeight(int height) const
{
    // With a panel 600 high and a strip of 22, the company pane may be dragged to heights from 90
    // to 538 (600 - 22 - 40).
    return height >= 90 && height <= PanNavigation->height() - titleHeight(TreeSplitter, 0) - 40;
}

void TTAQ005Form::treeSplitterMoved()
{
    // A height out of range puts back the last recorded sizes, provided there are two of them;
    // before the first record there is nothing to return to. FoldTree sets its sizes directly, so
    // the small height of a folded pane does not pass this test. From a folded 22, a drag to 60
    // springs back to 22, while one to 120 is kept if the panel is high enough.
    if (!AcceptsTreeHeight(TreeSplitter->sizes().value(0)) && m_treeSizes.size() == 2)
        TreeSplitter->setSizes(m_treeSizes);
    m_treeSizes = TreeSplitter->sizes();
    showFoldGlyphs();
}

void TTAQ005Form::CapitalTimerTimer()
{
    // The warning needs both: with the focus elsewhere, Caps Lock does not concern the password.
    CapsLockLabel->setVisible(m_password->CapsLockOn() && m_password->hasFocus());
}

void TTAQ005Form::AfterBillSaved()
{
    TvqBaseInputForm::AfterBillSaved();
    // Remembered until the form closes, so several saves lead to a single event for the listener.
    m_saved = true;
}

void TTAQ005Form::FormClose(TCloseAction& action)
{
    TvqBaseInputForm::FormClose(action);
    // The listener reloads what depends on the operators.
    if (m_saved && m_listener) {
        TBillSavedEvent saved(this);
        // sendEvent delivers before it returns, which is why the event can live on the stack. The
        // flag is cleared afterwards, so closing again without a new save sends nothing.
        QCoreApplication::sendEvent(m_listener, &saved);
    }
    m_saved = false;
}

void TTAQ005Form::ShowNavigation(bool on)
{
    PanNavigation->setVisible(on);
    BtnOpen->setVisible(!on);
    // A child of a hidden widget stays unseen, so the strip that holds the button is shown as
    // well.
    if (BtnOpen->parentWidget()) BtnOpen->parentWidget()->show();
}

void TTAQ005Form::FormCreate()
{
    TvqBaseInputForm::FormCreate();
    if (!DataModule() || !TreeView2) return;
    TreeView2->SetConnection(&DataModule()->DBConn);
    // Companies have no parent here and form a flat list. Their path is built from the number,
    // "01" giving "/01/", in the same form as the company links in GetDefaultCondition, so that
    // the two can be compared.
    TreeView2->SetSQL(QStringLiteral("SELECT ComNo AS ID, NULL AS PID, ComNm AS Name, '/' + ComNo + '/' AS NoPath, ListSn "
                                     "FROM TAF022 WHERE StopUseState = 1"));
    TreeView->SetConnection(&DataModule()->DBConn);
    // An empty Up is turned into NULL, so departments stored either way come out as nodes without
    // a parent.
    TreeView->SetSQL(QStringLiteral("SELECT DeptNo AS ID, CASE WHEN Up IS NULL OR Up = '' THEN NULL ELSE Up END AS PID, "
                                    "DeptNm AS Name, NoPath, ListSn FROM TAF066 WHERE StopUseState = 1 ORDER BY NoPath"));
    for (TSigleNaviTreeView* t : {TreeView2, TreeView}) {
        // Connection and SQL have to be set before the tree is filled, and the nodes must exist
        // before the first level can be expanded.
        t->FillTree();
        t->expandToDepth(0);
    }
}

void TTAQ005Form::TreeNodeChosen(TSigleNaviTreeView* tree)
{
    QLabel* title = tree == TreeView2 ? ComTitle : DeptTitle;
    const QString kind = tree == TreeView2 ? QStringLiteral("公司") : QStringLiteral("部门");
    const QModelIndex current = tree->currentIndex();
    // With a current node the title reads like "公司：" followed by the node's text; without one it
    // falls back to the bare kind.
    title->setText(current.isValid() ? kind + QStringLiteral("：") + current.data().toString() : kind);
    if (DataModule()) Query();
}

// Joins the restrictions of both trees with AND, so an operator has to match the chosen company
// and the chosen department. A tree with no current node, or with its root chosen, adds nothing;
// if that holds for both, the result is the plain "1=1", which is there so that each part can
// begin with " AND ".
QString TTAQ005Form::GetDefaultCondition() const
{
    // An operator belongs to the companies of his employee's company rows in
    // use and to the departments of his department rows in use.
    QString condition = QStringLiteral("1=1");
    const struct {
        TSigleNaviTreeView* tree;
        // Each text is a derived table with its alias, giving pairs of employee number and path;
        // GetCondition below is told these column names, EmpNo and NoPath, and ties them to
        // HandlerNo.
        const char* links;
    } trees[] = {
        {TreeView2, "(SELECT EmpNo, '/' + ComNo + '/' AS NoPath FROM TAF182 WHERE Start1State = 1) AS TEMPTAF182"},
        {TreeView, "(SELECT TAF183.EmpNo, TAF066.NoPath FROM TAF183 JOIN TAF066 ON TAF066.DeptNo = TAF183.DeptNo "
                   "WHERE TAF183.StopUseState = 1) AS TEMPTAF183"},
    };
    for (const auto& t : trees) {
        if (!t.tree) continue;
        const QModelIndex current = t.tree->currentIndex();
        const TNaTreeNodeEx* record = current.isValid() ? t.tree->Record(t.tree->SelectedNode()) : nullptr;
        if (!record || record->Root) continue;
        condition += QStringLiteral(" AND ") +
                     t.tree->GetCondition(QStringLiteral("HandlerNo"), QStringLiteral("EmpNo"), QStringLiteral("NoPath"),
                                          QString::fromLatin1(t.links))
                         .LiteralText();
    }
    return condition;
}

void TTAQ005Form::NewEmployee()
{
    // The employee form as its quick entry: only its input window shows.
    const TBillClassEntry* entry = FindBillClassEntry(u"TAF074");
    if (!entry || !entry->formClass) return;
    // Held by a unique_ptr so that the widget is also freed on the early return when it turns out
    // not to be a TvqRootForm.
    std::unique_ptr<QWidget> made(CreateObjectForm(entry->formClass, QStringLiteral("TAF074"), ShowHidden));
    auto* form = qobject_cast<TvqRootForm*>(made.get());
    if (!form) return;
    if (auto* input = qobject_cast<TvqBaseInputForm*>(form)) input->UseInputDialogOnly();
    // The hook gets the dialog after it is set up and before it blocks in ShowModal; the other
    // dialogs of this form do the same.
    if (BeforeDialog) BeforeDialog(form);
    form->ShowModal();
    // The employee form is destroyed before the list is read again.
    made.reset();
    Query();
}

void TTAQ005Form::ClearStopped()
{
    // Asked first because the procedure also removes the constraints and rights of the stopped
    // operators, as the message says.
    if (MessageBox(this,
                   QStringLiteral("将清除所有停用的操作者记录！\r\n注意：此操作将取消所有停用操作者对应的所有的约束和操作权限，是否继续？"),
                   GetPhrase(7008), MB_OKCANCEL | MB_ICONINFORMATION) == IDCANCEL)
        return;
    TADOStoredProc proc;
    proc.SetConnection(&DataModule()->DBConn);
    proc.SetProcedureName(QStringLiteral("RAQ005_ClearStoppedOperators;1"));
    proc.Parameters().Refresh();
    proc.ExecProc();
    Query();
}

void TTAQ005Form::SetRights()
{
    TTAQ001_PopeForm form(this);
    form.setWindowFlags(Qt::Dialog);
    form.setDataModule(DataModule());
    // With an empty list the rights form still opens, but without an operator chosen for it.
    if (!datasetResult.IsEmpty()) form.OpenForOperator(datasetResult.FieldByName(QStringLiteral("LoginID")).AsInteger());
    if (BeforeDialog) BeforeDialog(&form);
    form.ShowModal();
    Query();
}

void TTAQ005Form::FormShow()
{
    TvqBaseInputForm::FormShow();
    // Saves are counted from this showing on, so an earlier one does not cause an event at the
    // next close.
    m_saved = false;
    // The base's related-object menu has nothing to offer on operators.
    if (TAction* a = Action(QStringLiteral("VQ_2_ActMenuByBase"))) a->setVisible(false);
    // The super user is the operator with LoginID 1, the same test that SetLoginAddresses repeats
    // before it opens its dialog. Without a data module nobody counts as super and the list of
    // held objects is empty, so the four actions below are hidden.
    const bool super = DataModule() && DataModule()->LoginInfo.LoginID == 1;
    if (TAction* a = Action(QStringLiteral("ActIPLogin"))) a->setVisible(super);
    // Other operators get the doors of the objects they hold: rights setting and system start.
    const QStringList held = super || !DataModule() ? QStringList()
                                                    : GetOperatorObjectList(DataModule()->LoginInfo.LoginID, &DataModule()->DBConn).split(u',');
    // The list was split at the commas, so whole numbers are compared: an entry "15240" does not
    // open the door of "1524".
    if (TAction* a = Action(QStringLiteral("ActPopedom"))) a->setVisible(super || held.contains(QStringLiteral("1524")));
    if (TAction* a = Action(QStringLiteral("ActHandleStart1SysAggre"))) a->setVisible(super || held.contains(QStringLiteral("8004")));
    if (TAction* a = Action(QStringLiteral("ActNewEmp"))) a->setVisible(super || held.contains(QStringLiteral("1503")));
}

// Lets the user choose the systems an operator may start and writes the new list, keeping the
// stored systems that the dialog did not show. The LoginID is copied at the start because Query
// reloads the list, and the row is found again by it at the end.
void TTAQ005Form::SetStartSystems()
{
    if (datasetResult.IsEmpty()) return;
    const int loginId = datasetResult.FieldByName(QStringLiteral("LoginID")).AsInteger();
    TTAQ005_CForm dialog(this);
    dialog.setWindowFlags(Qt::Dialog);
    dialog.setDataModule(DataModule());
    dialog.LoadOperator(loginId);
    if (BeforeDialog) BeforeDialog(&dialog);
    if (dialog.ShowModal() != mrOk) return;
    try {
        // The stored list is read after the dialog has closed, so the kept part reflects what is
        // in the table now and not when the dialog was opened.
        TADODataSet row;
        row.SetConnection(&DataModule()->DBConn);
        row.SetCommandText(QStringLiteral("SELECT HandleStart1SysAggre FROM TAQ005 WHERE LoginID = :LoginID"));
        row.Parameters().ParamByName(QStringLiteral("LoginID")).SetValue(loginId);
        row.Open();
        const QStringList shown = dialog.ShownSystems();
        // Stored "1,2,9" with 1, 2 and 3 shown keeps 9; if 2 and 3 are chosen, "9,2,3" is sent.
        // Sending the chosen ones alone would drop 9 without the user having seen it.
        QStringList kept;
        if (!row.IsEmpty())
            for (const QString& s : row.FieldByName(QStringLiteral("HandleStart1SysAggre")).AsString().split(u',', Qt::SkipEmptyParts))
                if (!shown.contains(s.trimmed())) kept << s.trimmed();
        TADOStoredProc proc;
        proc.SetConnection(&DataModule()->DBConn);
        proc.SetProcedureName(QStringLiteral("RAQ005_SetStartSystems;1"));
        proc.Parameters().Refresh();
        proc.Parameters().ParamByName(QStringLiteral("@LoginID")).SetValue(loginId);
        proc.Parameters().ParamByName(QStringLiteral("@SysList")).SetValue((kept + dialog.ChosenSystems()).join(u','));
        proc.ExecProc();
    } catch (const std::exception& e) {
        AppMessageBox(QStringLiteral("数据保存出错，请刷新后重新执行!\n") + QString::fromUtf8(e.what()), QStringLiteral("错误"),
                      MB_OK | MB_ICONINFORMATION);
    }
    // Runs after a failed save too, so the list shows what the database really holds.
    Query();
    datasetResult.Locate(QStringLiteral("LoginID"), loginId);
}

void TTAQ005Form::AssignPermission()
{
    // The rights are assigned by employee number, so a row without one has nothing to open.
    if (datasetResult.IsEmpty() || datasetResult.FieldByName(QStringLiteral("HandlerNo")).IsNull()) return;
    TAssignPermitForm form(this);
    form.setWindowFlags(Qt::Dialog);
    form.setDataModule(DataModule());
    form.Prepare();
    form.SetOperator(datasetResult.FieldByName(QStringLiteral("HandlerNo")).AsString());
    if (BeforeDialog) BeforeDialog(&form);
    form.ShowModal();
}

void TTAQ005Form::SetLoginAddresses()
{
    if (datasetResult.IsEmpty() || !DataModule() || DataModule()->LoginInfo.LoginID != 1) return;
    // Number, address and name are taken from the row before the dialog runs; the number is needed
    // again after Query to return to the same operator.
    const int loginId = datasetResult.FieldByName(QStringLiteral("LoginID")).AsInteger();
    TTAQ005_IPLoginFrm dialog(this);
    dialog.setWindowFlags(Qt::Dialog);
    dialog.setDataModule(DataModule());
    dialog.SetOperator(QString::number(loginId), datasetResult.FieldByName(QStringLiteral("ipaddress")).AsString());
    dialog.setCaption(datasetResult.FieldByName(QStringLiteral("HandlerNm")).AsString().trimmed() + QStringLiteral("----员工IP地址"));
    dialog.resize(800, 600);
    if (BeforeDialog) BeforeDialog(&dialog);
    dialog.ShowModal();
    Query();
    datasetResult.Locate(QStringLiteral("LoginID"), loginId);
}

std::unique_ptr<TRule> TTAQ005Form::CreateRule()
{
    TvqDM* dm = DataModule();
    // The rule takes a reference to the connection, so it cannot be made without a data module.
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    // The list names the stopped systems among each operator's enabled ones, for the product.
    TBillFormDescriptor d = Descriptor();
    // Changes the local copy, not the form's own descriptor. The product number becomes part of
    // the SQL text and is therefore quoted as a literal first.
    d.Result.SelectSQL = QStringLiteral("SELECT LoginID, HandlerNo, HandlerCode, HandlerNm, Purview, ipaddress, "
                                        "dbo.FAQ005(%1, HandleStart1SysAggre, 0) AS StopSysName FROM VAQ005 WHERE StopUseState = 1")
                             .arg(sql::quotedLiteral(PlainProductNo(dm->ProductNoList)));
    auto rule = std::make_unique<TTAQ005Rule>(dm->DBConn, d, &datasetMaster, &datasetResult);
    // A callback instead of a copied text: the rule gets what stands in the edit at the moment it
    // asks. It captures the form, so it must not be called after the form is gone.
    rule->Password = [this] { return m_password->text(); };
    return rule;
}

// Runs the base first, so that the settings here have the last word on the password and the
// employee. A change of state empties the password, so the rule has to fetch it before that.
void TTAQ005Form::SetFormState(uint8_t state)
{
    TvqBaseInputForm::SetFormState(state);
    // A password is typed anew for every save; the employee of an operator stays his.
    m_password->clear();
    m_password->setEnabled(state == FormStates::Append || state == FormStates::Edit);
    if (QWidget* employee = findChild<QWidget*>(QStringLiteral("edtHandlerNo")))
        employee->setEnabled(state == FormStates::Append);
}

} // namespace orvia::modules::system
