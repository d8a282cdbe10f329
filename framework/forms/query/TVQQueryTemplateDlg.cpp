/*
 * Runs the query window, whose tabs offer stored templates, the caller's special queries and the
 * general query, all shown in one scroll area. The caller sets the object number and panel, then
 * calls Init, which creates the m_template that the other methods work on. CurrentTemplateNo is
 * the wanted key and ShownTemplateNo the one laid out last; equal keys skip the layout, so code
 * that may have disturbed the panel clears ShownTemplateNo first. Tab changes run through
 * tabChanged, and changes to the template list end in RefreshTabs.
 */
#include "framework/forms/query/TVQQueryTemplateDlg.h"

#include <QFormLayout>
#include <QLabel>

#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/query/TCondEditDialog.h"
#include "framework/forms/query/TCondEditDialogEx.h"
#include "framework/forms/query/TQueryCondSelFrm.h"
#include "framework/forms/query/TQueryTemplate.h"
#include "framework/forms/query/TRegCondDialog.h"
#include "framework/forms/query/TSetQueryCondDlg.h"
#include "framework/forms/query/TVQCondViewForm.h"
#include "framework/forms/query/TVQQueryMutiSelect.h"
#include "framework/forms/query/TVQTaxiDialog.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>

namespace orvia {

namespace {

// Key of the general query. It is numeric like a template number but negative, so tests for
// "number > 0" leave it out.
const QString General = QStringLiteral("-1");
const QString NoRightSort = QStringLiteral("您没有\"自定义查询\"的权限，不能排序！");
const QString NoRightPlace = QStringLiteral("您没有\"自定义查询\"的权限，不能调整位置！");

// The form's own data module wins; the shared instance is the fallback.
TvqDM* module(const TvqRootForm* form) { return form->DataModule() ? form->DataModule() : TvqDM::Instance(); }

QAction* newAction(QWidget* owner, const char* name, const QString& caption, const QString& hint = {})
{
    auto* a = new QAction(caption, owner);
    a->setObjectName(QString::fromLatin1(name));
    if (!hint.isEmpty()) a->setToolTip(hint);
    owner->addAction(a);
    return a;
}

// Ties a button to an action: a click triggers the action, and later changes of the action's
// visibility or enabled state are copied to the button. The state at the time of the call is not
// copied, and neither are later caption changes, which is why btnAdd can keep its own "+" text.
QPushButton* buttonFor(QWidget* parent, const char* name, QAction* action)
{
    auto* b = new QPushButton(action->text(), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(action->toolTip());
    QObject::connect(b, &QPushButton::clicked, action, &QAction::trigger);
    QObject::connect(action, &QAction::changed, b, [b, action] {
        b->setVisible(action->isVisible());
        b->setEnabled(action->isEnabled());
    });
    return b;
}

} // namespace

TVQQueryTemplateDlg::TVQQueryTemplateDlg(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("VQQueryTemplateDlg"));
    setWindowTitle(QStringLiteral("查询窗"));
    resize(620, 360);

    ActCondEidt = newAction(this, "ActCondEidt", QStringLiteral("修改"), QStringLiteral("变更查询条件"));
    ActCondNew = newAction(this, "ActCondNew", QStringLiteral("新增"), QStringLiteral("新增查询模板"));
    ActCondDel = newAction(this, "ActCondDel", QStringLiteral("删除"), QStringLiteral("删除模板"));
    VQ_3_ActCondNewCopy = newAction(this, "VQ_3_ActCondNewCopy", QStringLiteral("复制"));
    actSetConditionEx = newAction(this, "actSetConditionEx", QStringLiteral("调整查询条件位置"));
    actSetCondition = newAction(this, "actSetCondition", QStringLiteral("配置查询条件"));
    ActSort = newAction(this, "ActSort", QStringLiteral("排序"));
    ActSetConditionEx_1 = newAction(this, "ActSetConditionEx_1", QStringLiteral("调整位置"));
    ActCondAdd = newAction(this, "ActCondAdd", QStringLiteral("添加查询模板"), QStringLiteral("选择自定义查询"));
    ActSetEnterShow = newAction(this, "ActSetEnterShow", QStringLiteral("设为进入默认显示的查询"));
    ActUnEnterShow = newAction(this, "ActUnEnterShow", QStringLiteral("取消进入显示"));
    ActcondReg = newAction(this, "ActcondReg", QStringLiteral("条件字段注册"));
    // Stays hidden until FormShow finds the data module in HelpEditMode.
    ActcondReg->setVisible(false);
    ActQueryDeclared = newAction(this, "ActQueryDeclared", QStringLiteral("定义查询"));
    ActQueryDeclared->setVisible(false);

    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel1 = new QFrame(ClientArea());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(27);
    auto* tabs = new QHBoxLayout(Panel1);
    tabs->setContentsMargins(4, 2, 4, 0);
    TabControlGroup = new QTabBar(Panel1);
    TabControlGroup->setObjectName(QStringLiteral("TabControlGroup"));
    TabControlGroup->setExpanding(false);
    tabs->addWidget(TabControlGroup, 1);
    btnAdd = buttonFor(Panel1, "btnAdd", ActCondAdd);
    btnAdd->setText(QStringLiteral("+"));
    btnAdd->setFixedSize(22, 22);
    tabs->addWidget(btnAdd);
    layout->addWidget(Panel1);

    VQ_3_QueryMaker = new QFrame(ClientArea());
    VQ_3_QueryMaker->setObjectName(QStringLiteral("VQ_3_QueryMaker"));
    auto* maker = new QHBoxLayout(VQ_3_QueryMaker);
    maker->setContentsMargins(8, 0, 8, 0);
    maker->addStretch(1);
    auto* makerLabel = new QLabel(QStringLiteral("设置人:"), VQ_3_QueryMaker);
    makerLabel->setObjectName(QStringLiteral("VQ_3_LbMaker"));
    maker->addWidget(makerLabel);
    VQ_3_ConMaker = new QLineEdit(VQ_3_QueryMaker);
    VQ_3_ConMaker->setObjectName(QStringLiteral("VQ_3_ConMaker"));
    VQ_3_ConMaker->setReadOnly(true);
    VQ_3_ConMaker->setFixedWidth(120);
    maker->addWidget(VQ_3_ConMaker);
    VQ_3_QueryMaker->hide();
    layout->addWidget(VQ_3_QueryMaker);

    FQueryPanShow = new QScrollArea(ClientArea());
    FQueryPanShow->setObjectName(QStringLiteral("FQueryPanShow"));
    FQueryPanShow->setFrameShape(QFrame::NoFrame);
    FQueryPanShow->setWidgetResizable(true);
    layout->addWidget(FQueryPanShow, 1);

    panButton()->setFixedHeight(29);
    QueryPopupMenu = new QMenu(this);
    QueryPopupMenu->setObjectName(QStringLiteral("QueryPopupMenu"));
    QAction* title = QueryPopupMenu->addAction(QStringLiteral("自定义查询 "));
    title->setObjectName(QStringLiteral("NTitle"));
    title->setEnabled(false);
    QueryPopupMenu->addAction(ActCondNew);
    QueryPopupMenu->addAction(VQ_3_ActCondNewCopy);
    QueryPopupMenu->addAction(ActCondEidt);
    QueryPopupMenu->addAction(ActCondDel);
    // The cast is unchecked and relies on panButton being laid out by a QHBoxLayout. Inserting at
    // a running index from 0 puts these buttons, in this order, ahead of whatever the row already
    // holds.
    auto* row = static_cast<QHBoxLayout*>(panButton()->layout());
    int at = 0;
    auto put = [&](QPushButton* b) { row->insertWidget(at++, b); };
    BitBtn3 = new QPushButton(QStringLiteral("自定义查询"), panButton());
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setMenu(QueryPopupMenu);
    put(BitBtn3);
    btnPosition = new QPushButton(QStringLiteral("调整位置"), panButton());
    btnPosition->setObjectName(QStringLiteral("btnPosition"));
    put(btnPosition);
    btnSort = buttonFor(panButton(), "btnSort", ActSort);
    put(btnSort);
    btnSetCondition = buttonFor(panButton(), "btnSetCondition", actSetCondition);
    put(btnSetCondition);
    btnSet = buttonFor(panButton(), "btnSet", ActSetEnterShow);
    put(btnSet);
    btnUnSet = buttonFor(panButton(), "btnUnSet", ActUnEnterShow);
    put(btnUnSet);
    BitBtn2 = buttonFor(panButton(), "BitBtn2", ActcondReg);
    // The action was hidden before this button was tied to it, so the button has to be hidden by
    // hand.
    BitBtn2->hide();
    put(BitBtn2);
    for (QPushButton* b : {BitBtn3, btnPosition, btnSort, btnSetCondition, btnSet, btnUnSet, BitBtn2}) b->setFixedHeight(23);
    btnYes = AddButton(QStringLiteral("btnYes"), QStringLiteral("确定"));
    btnYes->setDefault(true);
    connect(btnYes, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });

    connect(TabControlGroup, &QTabBar::currentChanged, this, &TVQQueryTemplateDlg::tabChanged);
    // Both actions lead to adjustPositions, which makes the same test on btnSetCondition to tell
    // the general query from a template.
    connect(btnPosition, &QPushButton::clicked, this, [this] {
        (btnSetCondition->isVisible() ? actSetConditionEx : ActSetConditionEx_1)->trigger();
    });
    connect(ActCondNew, &QAction::triggered, this, [this] {
        if (noRight()) return ShowMessage(GetPhrase(1152));
        // The general key asks the editor for a new template instead of opening a stored one.
        OpenEditor(General, false);
    });
    connect(VQ_3_ActCondNewCopy, &QAction::triggered, this, [this] {
        if (noRight()) return ShowMessage(GetPhrase(1153));
        OpenEditor(CurrentTemplateNo, true);
    });
    connect(ActCondEidt, &QAction::triggered, this, [this] {
        if (noRight()) return ShowMessage(GetPhrase(1153));
        if (!IsMaker(CurrentTemplateNo)) return ShowMessage(QStringLiteral("您不是当前自定义查询的设置人，不能修改！"));
        OpenEditor(CurrentTemplateNo, false);
    });
    // Needs the right to custom queries, then that the operator is the template's maker, then a
    // confirmation; nothing is deleted before all three have passed.
    connect(ActCondDel, &QAction::triggered, this, [this] {
        if (noRight()) return ShowMessage(GetPhrase(1154));
        if (!IsMaker(CurrentTemplateNo)) return ShowMessage(QStringLiteral("您不是当前自定义查询的设置人，不能删除！"));
        if (MessageBox(this, GetPhrase(1155), GetPhrase(11129), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        const int index = TabControlGroup->currentIndex();
        m_template->DeleteTemplate(CurrentTemplateNo);
        // Keeps the tab position instead of the key, since the key has just been deleted. Deleting
        // at tab 2 with two templates left gives min(2, 2) = 2, the first tab after the templates.
        RefreshTabs(std::min(index, int(m_template->Templates().size())));
    });
    connect(ActCondAdd, &QAction::triggered, this, &TVQQueryTemplateDlg::chooseList);
    connect(ActSort, &QAction::triggered, this, &TVQQueryTemplateDlg::sortTemplates);
    connect(actSetCondition, &QAction::triggered, this, &TVQQueryTemplateDlg::configure);
    connect(actSetConditionEx, &QAction::triggered, this, &TVQQueryTemplateDlg::adjustPositions);
    connect(ActSetConditionEx_1, &QAction::triggered, this, &TVQQueryTemplateDlg::adjustPositions);
    connect(ActcondReg, &QAction::triggered, this, &TVQQueryTemplateDlg::registerConditions);
    connect(ActQueryDeclared, &QAction::triggered, this, [this] {
        if (CurrentTemplateNo == u"0") return;
        if (!m_groupView) {
            m_groupView = new TVQCondViewForm(this);
            // The view is created on first use and keeps this raw pointer, so m_template must not
            // be replaced once the view exists.
            m_groupView->Template = m_template.get();
            m_groupView->ConditionPanel = m_panel;
            m_groupView->Title = FormCaption;
            m_groupView->resize(560, height());
            m_groupView->setWindowTitle(FormCaption + QStringLiteral(" 条件组维护窗"));
        }
        m_groupView->SetCurrent(CurrentTemplateNo, m_objectNo);
        m_groupView->ShowModal();
        // Takes over the template chosen in the maintenance window, except that a user who came
        // from the general query stays there.
        if (CurrentTemplateNo != General) CurrentTemplateNo = m_groupView->CurrentTemplateNo();
        // The view drew on the same panel, so the remembered layout no longer holds and has to be
        // made again.
        ShownTemplateNo.clear();
        RefreshTabs(-1);
    });
    connect(ActSetEnterShow, &QAction::triggered, this, [this] {
        m_template->Store().SetEnterTemplate(CurrentTemplateNo);
        // The list is reread before UpdateButtons, which chooses between the set and cancel
        // buttons by the row's EnterMark.
        m_template->LoadTemplateList();
        ShowMessage(QStringLiteral("设置成功！"));
        UpdateButtons();
    });
    connect(ActUnEnterShow, &QAction::triggered, this, [this] {
        m_template->Store().SetEnterTemplate(QString());
        m_template->LoadTemplateList();
        ShowMessage(QStringLiteral("取消成功！"));
        UpdateButtons();
    });
}

// A QScrollArea deletes the widget it holds. takeWidget leaves the panel without a parent, so from
// here on its owner has to place or delete it.
TVQQueryTemplateDlg::~TVQQueryTemplateDlg()
{
    // The form's panel goes back to the form before the window goes.
    if (m_panel && FQueryPanShow->widget() == m_panel) FQueryPanShow->takeWidget();
}

// Brings the number into one plain form: " 0123 " becomes "123", while blank or non-numeric text
// becomes "0". Call it before Init, which passes the result to TQueryTemplate.
void TVQQueryTemplateDlg::SetObjectNo(const QString& text)
{
    m_objectNo = text.trimmed().isEmpty() ? QStringLiteral("0") : QString::number(text.trimmed().toInt());
    ObjectNo = m_objectNo.toInt();
}

// Call this before Init, which hands the panel to TQueryTemplate. setWidget makes the scroll area
// the panel's parent and deletes a widget it held before, so setting a second panel would destroy
// the first.
void TVQQueryTemplateDlg::SetPanel(QWidget* panel)
{
    m_panel = panel;
    FQueryPanShow->setWidget(panel);
}

// The operation to look for depends on the object's type: 2381 for type 1, 324 for type 2, 157 for
// the rest. The right is refused when there is no data module or permission object, or when the
// operation list can't be read.
bool TVQQueryTemplateDlg::checkRight() const
{
    TvqDM* dm = module(this);
    if (!dm || !dm->Permission) return false;
    const int type = dm->GetObjectTypeNo(m_objectNo.toInt());
    const QString handle = type == 1 ? QStringLiteral("2381") : type == 2 ? QStringLiteral("324") : QStringLiteral("157");
    TDataSet ops;
    if (!dm->Permission->GetOperateList(m_objectNo.toInt(), ops) || !ops.Active()) return false;
    for (ops.First(); !ops.Eof(); ops.Next())
        if (ops.FieldByName(QStringLiteral("HandleNo")).AsString().trimmed() == handle) return true;
    return false;
}

// The result tells whether the operator may customise queries; false does not mean that the setup
// failed. The object number, the panel and the window width are read here, so they have to be in
// place before the call.
bool TVQQueryTemplateDlg::Init(const std::vector<TSpecQueryItem>& special)
{
    TvqDM* dm = module(this);
    IsSuperUser = GetLoginID() == 1;
    m_template = std::make_unique<TQueryTemplate>(dm->DBConn, m_objectNo, GetLoginHandlerNo(), m_panel);
    m_template->MinFormWidth = width();
    // "0" means that nothing has been chosen yet; SelectTemplate turns it into the general query.
    CurrentTemplateNo = QStringLiteral("0");
    ShownTemplateNo.clear();
    m_special = special;
    // Conditions added before Init were queued because there was no m_template to bind them to.
    // They are bound in the order they came, and the snapshot follows once all of them are in.
    if (!m_pendingConditions.empty()) {
        for (const auto& c : m_pendingConditions) m_template->BindCondition(c[0], c[1], c[2], c[3]);
        m_pendingConditions.clear();
        m_template->TakeSnapshot();
    }
    HasCustomQueryRight = checkRight();
    return HasCustomQueryRight;
}

void TVQQueryTemplateDlg::SetExtraCondition(const QString& text) { m_template->ExtraCondition = text; }

// Queues the condition before Init and binds it at once afterwards. A late binding takes no
// snapshot here, so the caller has to call TakeSnapshot itself when one is needed.
void TVQQueryTemplateDlg::AddTemplateCondition(const QString& condField, const QString& value1Name,
                                               const QString& otherNames, const QString& value2Name)
{
    if (!m_template) m_pendingConditions.push_back({condField, value1Name, otherNames, value2Name});
    else m_template->BindCondition(condField, value1Name, otherNames, value2Name);
}

// Derives the label names of each condition from the panel's form layouts, so the caller names
// just the field and its controls. For the controls "EdFrom" and "EdTo" with unnamed labels in
// their own rows, the labels are named "LEdFrom" and "LEdTo" and passed on as "LEdFrom,LEdTo".
void TVQQueryTemplateDlg::AddPanelConditions(QWidget& panel, std::initializer_list<TPanelCondition> rows)
{
    const auto caption = [&panel](QWidget* control) -> QString {
        for (auto* form : panel.findChildren<QFormLayout*>()) {
            auto* label = form->labelForField(control);
            if (!label) continue;
            // Labels are passed on by object name, so an unnamed one needs a name first; an
            // existing name is kept.
            if (label->objectName().isEmpty()) label->setObjectName(QStringLiteral("L") + control->objectName());
            return label->objectName();
        }
        return {};
    };
    for (const TPanelCondition& row : rows) {
        const QString first = QString::fromLatin1(row.control), second = QString::fromLatin1(row.second);
        QStringList labels;
        // A control that is missing or has no label adds nothing to the list, but the condition
        // itself is still added.
        for (const QString& name : {first, second})
            if (!name.isEmpty())
                if (auto* control = panel.findChild<QWidget*>(name))
                    if (QString label = caption(control); !label.isEmpty()) labels << label;
        AddTemplateCondition(QString::fromLatin1(row.field), first, labels.join(u','), second);
    }
}

void TVQQueryTemplateDlg::TakeSnapshot() { m_template->TakeSnapshot(); }

// Keys of the queries marked to run directly, templates first and then special ones. A special
// query counts only while its action is visible, the same condition RefreshTabs sets for giving it
// a tab.
QStringList TVQQueryTemplateDlg::GetDirectRunList() const
{
    QStringList out;
    for (const QueryTemplateRow& r : m_template->Templates())
        if (r.DirectRun) out << r.TemplateNo;
    for (const TSpecQueryItem& s : m_special)
        if (s.DirectRun && s.Action && s.Action->isVisible()) out << s.Key;
    return out;
}

TSqlCondition TVQQueryTemplateDlg::BuildCondition() const { return m_template->BuildCondition(ListTable, KeyField); }

// An empty message from CheckConstraints means that the template may be used; otherwise the user
// sees the message and the caller gets false.
bool TVQQueryTemplateDlg::CheckTemplate(const QString& templateNo)
{
    const QString message = m_template->CheckConstraints(templateNo);
    if (message.isEmpty()) return true;
    ShowMessage(message);
    return false;
}

bool TVQQueryTemplateDlg::IsMaker(const QString& templateNo) const { return m_template->Store().IsMaker(templateNo); }

void TVQQueryTemplateDlg::showSpecial(const TSpecQueryItem& item)
{
    for (const TSpecQueryItem& s : m_special)
        if (s.Panel) s.Panel->hide();
    if (item.Panel) {
        // The old widget is taken out first because setWidget would delete it, and both the
        // condition panel and the special panels are needed again when the user switches back.
        FQueryPanShow->takeWidget();
        FQueryPanShow->setWidget(item.Panel);
        item.Panel->show();
    }
    ShownTemplateNo = item.Key;
}

// Tries the special queries first, then treats the key as a template number. For a key that is
// neither, or with UseTemplates off, CurrentTemplateNo is changed but the panel stays as it is.
// Constraints are not checked here; tabChanged does that before it calls.
void TVQQueryTemplateDlg::SelectTemplate(const QString& key)
{
    CurrentTemplateNo = key == u"0" ? General : key;
    for (const TSpecQueryItem& s : m_special)
        if (s.Key == CurrentTemplateNo) return showSpecial(s);
    bool isNumber = false;
    CurrentTemplateNo.toInt(&isNumber);
    if (!isNumber || !UseTemplates) return;
    if (FQueryPanShow->widget() != m_panel) {
        FQueryPanShow->takeWidget();
        FQueryPanShow->setWidget(m_panel);
    }
    m_panel->show();
    // Laying out the same template again is skipped. Callers that need a fresh layout, for example
    // after an editor or a new condition layout, clear ShownTemplateNo beforehand.
    if (CurrentTemplateNo != ShownTemplateNo) {
        m_template->ShowTemplate(CurrentTemplateNo);
        ShownTemplateNo = CurrentTemplateNo;
    }
}

void TVQQueryTemplateDlg::FormShow()
{
    TvqDialog::FormShow();
    TabControlGroup->hide();
    UpdateButtons();
    const bool offered = !m_special.empty() || (UseTemplates && !m_template->Groups().empty());
    // The tabs are built on the first showing only; later showings reuse them and just select the
    // tab of CurrentTemplateNo.
    if (offered && !m_tabsBuilt) {
        m_tabsBuilt = true;
        RefreshTabs(-1);
    }
    TvqDM* dm = module(this);
    if (dm && dm->HelpEditMode && !ActcondReg->isVisible()) {
        ActcondReg->setVisible(true);
        BitBtn2->show();
    }
    if (offered) {
        for (int i = 0; i < TabControlGroup->count(); ++i)
            if (TabControlGroup->tabData(i).toString() == CurrentTemplateNo) {
                TabControlGroup->setCurrentIndex(i);
                break;
            }
        // setCurrentIndex sends no signal when the index stays the same, so tabChanged is called
        // directly. If the signal did fire, a template laid out by the first run is not laid out
        // again.
        tabChanged(TabControlGroup->currentIndex());
    }
    UpdateMakerDisplay();
}

void TVQQueryTemplateDlg::FormClose(TCloseAction& action) { TvqDialog::FormClose(action); }

// Rebuilds the tabs in a fixed order: templates, visible special queries, general query. A valid
// index decides which tab opens; otherwise the tab of CurrentTemplateNo does, and failing that the
// first one. With -1 and the current key on tab 2, tab 2 opens.
void TVQQueryTemplateDlg::RefreshTabs(int index)
{
    // Removing tabs and adding the first one make QTabBar send currentChanged; the flag keeps
    // tabChanged from acting on a half-built bar.
    m_changing = true;
    while (TabControlGroup->count()) TabControlGroup->removeTab(0);
    QStringList captions;
    int remembered = -1;
    auto add = [&](const QString& caption, const QString& key) {
        // A caption already in use gets no second tab, so of two queries with the same name the
        // one added first is shown.
        if (captions.contains(caption)) return;
        captions << caption;
        const int i = TabControlGroup->addTab(caption);
        TabControlGroup->setTabData(i, key);
        if (key == CurrentTemplateNo) remembered = i;
    };
    for (const QueryTemplateRow& r : m_template->Templates()) add(r.Name, r.TemplateNo);
    for (const TSpecQueryItem& s : m_special)
        if (s.Action && s.Action->isVisible()) add(s.Action->text(), s.Key);
    add(QStringLiteral("通用查询"), General);
    m_changing = false;
    const int chosen = index >= 0 && index < TabControlGroup->count() ? index : std::max(0, remembered);
    // After the rebuild the bar may already stand on the chosen tab, and then no signal would
    // come; calling tabChanged directly makes sure the query is shown either way.
    if (TabControlGroup->currentIndex() == chosen) tabChanged(chosen);
    else TabControlGroup->setCurrentIndex(chosen);
    UpdateMakerDisplay();
}

// Switches to the query of a tab, or goes back if the template's constraints refuse it.
// m_previousTab moves on only after a successful switch, so it names the tab to return to. Special
// queries are shown without a constraint check.
void TVQQueryTemplateDlg::tabChanged(int index)
{
    if (m_changing || index < 0) return;
    const QString old = CurrentTemplateNo;
    CurrentTemplateNo = TabControlGroup->tabData(index).toString();
    if (CurrentTemplateNo != ShownTemplateNo) {
        const auto special = std::find_if(m_special.begin(), m_special.end(),
                                          [&](const TSpecQueryItem& s) { return s.Key == CurrentTemplateNo; });
        if (special != m_special.end()) {
            showSpecial(*special);
        } else {
            const QString message = m_template->CheckConstraints(CurrentTemplateNo);
            if (!message.isEmpty()) {
                // Moving the bar back must not run this method again, hence the flag. The key is
                // restored before the message appears, so tab and key already agree while the
                // message is open.
                m_changing = true;
                TabControlGroup->setCurrentIndex(m_previousTab);
                m_changing = false;
                CurrentTemplateNo = old;
                ShowMessage(message);
                return;
            }
            SelectTemplate(CurrentTemplateNo);
        }
    }
    m_previousTab = index;
    UpdateButtons();
    UpdateMakerDisplay();
}

// Derives the buttons from the kind of key. For -1 the configure button shows and copy, edit and
// delete are disabled; for 12 it is the other way round. A non-numeric special key hides the
// template buttons altogether, as does an object without condition groups.
void TVQQueryTemplateDlg::UpdateButtons()
{
    bool isNumber = false;
    const int number = CurrentTemplateNo.toInt(&isNumber);
    const bool templates = UseTemplates && isNumber && m_template && !m_template->Groups().empty();
    BitBtn3->setVisible(templates);
    btnSetCondition->setVisible(templates && CurrentTemplateNo == General);
    // adjustPositions and btnPosition read the visibility of btnSetCondition as the sign that the
    // general query is current.
    actSetCondition->setVisible(btnSetCondition->isVisible());
    btnPosition->setVisible(templates);
    btnSort->setVisible(templates && m_template->Templates().size() > 1);
    VQ_3_ActCondNewCopy->setEnabled(number > 0);
    ActCondEidt->setEnabled(number > 0);
    ActCondDel->setEnabled(number > 0);
    // The entry buttons.
    Panel1->setVisible(templates && m_template->Store().HasAnyTemplate());
    ActSetEnterShow->setVisible(false);
    ActUnEnterShow->setVisible(false);
    // Both entry buttons were hidden above, so at most one comes back: cancel for the template
    // that carries EnterMark, set for another one.
    if (templates && number > 0)
        if (const QueryTemplateRow* r = m_template->FindTemplate(CurrentTemplateNo))
            (r->EnterMark ? ActUnEnterShow : ActSetEnterShow)->setVisible(true);
    btnSet->setVisible(ActSetEnterShow->isVisible());
    btnUnSet->setVisible(ActUnEnterShow->isVisible());
}

// A single tab offers no choice, so the bar is hidden along with the maker. The general query and
// special queries have no template row and therefore no maker to show.
void TVQQueryTemplateDlg::UpdateMakerDisplay()
{
    if (TabControlGroup->count() < 2) {
        TabControlGroup->hide();
        VQ_3_QueryMaker->hide();
        return;
    }
    TabControlGroup->show();
    const QueryTemplateRow* r = m_template->FindTemplate(CurrentTemplateNo);
    if (!r) {
        VQ_3_QueryMaker->hide();
        VQ_3_ConMaker->clear();
        return;
    }
    auto ds = bills::openRows(module(this)->DBConn, QStringLiteral("SELECT EmpNm FROM TAF074 WHERE EmpNo = :No"),
                              {{QStringLiteral("No"), r->HandlerNo}});
    // Without an employee row the bare handler number is shown instead of the name.
    VQ_3_ConMaker->setText(ds->IsEmpty() ? r->HandlerNo : ds->Fields(0).AsString());
    VQ_3_QueryMaker->show();
}

// Opens the editor on a template, on a copy of it, or on a new one for -1. After OK the editor's
// template number becomes current; after a cancel the earlier query is selected again, because
// RefreshTabs may have moved to another tab.
void TVQQueryTemplateDlg::OpenEditor(const QString& templateNo, bool copy)
{
    const QString kept = CurrentTemplateNo;
    // The editor is created once; the panel, list settings and caption copied here are those of
    // the first call, and its raw pointer needs m_template to stay in place.
    if (!m_editor) {
        m_editor = new TCondEditDialog(this);
        m_editor->Template = m_template.get();
        m_editor->ConditionPanel = m_panel;
        m_editor->CanConfigure = CanConfigure;
        m_editor->ListSql = ListSql;
        m_editor->ListTable = ListTable;
        m_editor->KeyField = KeyField;
        m_editor->setWindowTitle(FormCaption + QStringLiteral(" 查询自定义"));
    }
    m_editor->Execute(templateNo.toInt(), m_objectNo, copy);
    const bool ok = m_editor->ShowModal() == mrOk;
    if (ok) CurrentTemplateNo = QString::number(m_editor->TemplateNo);
    ShownTemplateNo.clear();
    RefreshTabs(-1);
    if (!ok) SelectTemplate(kept);
}

// Ticks the templates already in the operator's list and stores the ticked ids as the new list, so
// unticking a template takes it off. The list is reread before the tabs are built from it.
void TVQQueryTemplateDlg::chooseList()
{
    auto& store = m_template->Store();
    std::vector<std::pair<QString, QString>> rows;
    for (const QueryTemplateRow& r : store.AllTemplates()) rows.emplace_back(r.TemplateNo, r.Name);
    TVQQueryMutiSelect chooser;
    chooser.SetSource(rows);
    QStringList mine;
    for (const QueryTemplateRow& r : m_template->Templates()) mine << r.TemplateNo;
    chooser.SetSelectedIds(mine);
    if (chooser.ShowModal() != mrOk) return;
    store.SetOperatorList(chooser.SelectedIds());
    m_template->LoadTemplateList();
    RefreshTabs(-1);
}

// Names and numbers are filled in step, so each name keeps its key while being moved; the keys in
// their new order are what gets stored.
void TVQQueryTemplateDlg::sortTemplates()
{
    if (noRight()) return ShowMessage(NoRightSort);
    QStringList names, numbers;
    for (const QueryTemplateRow& r : m_template->Templates()) {
        names << r.Name;
        numbers << r.TemplateNo;
    }
    TVQTaxiDialog sorter(QStringLiteral("排序"), 280);
    sorter.SetItems(names, numbers);
    if (sorter.ShowModal() != mrOk) return;
    m_template->Store().SetOperatorOrder(sorter.Keys());
    m_template->LoadTemplateList();
    RefreshTabs(-1);
}

void TVQQueryTemplateDlg::configure()
{
    TQueryCondSelFrm form(this);
    form.Init(m_template->Store(), m_template->Groups(), IsSuperUser || CanConfigure);
    if (form.ShowModal() != mrOk) return;
    // The stored layout has to be loaded before SelectTemplate draws, and ShownTemplateNo cleared,
    // because the key has not changed and the layout would otherwise be skipped.
    m_template->LoadLayout();
    ShownTemplateNo.clear();
    SelectTemplate(CurrentTemplateNo);
    UpdateButtons();
}

// For the general query this changes the object's default layout, for a template that template's
// own positions. A cancel in the first case needs no redraw, since that dialog gets the store and
// groups but not the panel.
void TVQQueryTemplateDlg::adjustPositions()
{
    if (noRight()) return ShowMessage(NoRightPlace);
    if (btnSetCondition->isVisible()) {
        TSetQueryCondDlg dialog(this);
        dialog.Execute(m_template->Store(), m_template->Groups(), true);
        if (dialog.ShowModal() != mrOk) return;
        m_template->LoadLayout();
    } else {
        TCondEditDialogEx editor(this);
        editor.Template = m_template.get();
        editor.ConditionPanel = m_panel;
        editor.ListSql = ListSql;
        editor.ListTable = ListTable;
        editor.KeyField = KeyField;
        editor.Execute(CurrentTemplateNo.toInt(), m_objectNo, false);
        if (editor.ShowModal() != mrOk) {
            // The editor was handed the panel itself, so even after a cancel the template is laid
            // out again.
            ShownTemplateNo.clear();
            SelectTemplate(CurrentTemplateNo);
            return;
        }
        CurrentTemplateNo = QString::number(editor.TemplateNo);
        RefreshTabs(-1);
    }
    ShownTemplateNo.clear();
    SelectTemplate(CurrentTemplateNo);
}

// Opens the registration of condition fields for this object, based on the list's data set and
// table. The modal result is not used, and the query window is not redrawn afterwards.
void TVQQueryTemplateDlg::registerConditions()
{
    TRegCondDialog dialog(this);
    dialog.Execute(m_objectNo, ListDataSet, ListTable);
    dialog.ShowModal();
}

} // namespace orvia
