/*
 * Leads the user through two steps in one window: first the restriction form, then the operation
 * form, both embedded in PanSet and shown one at a time. Init stores the request, creates the
 * forms on first use, prepares both and opens on the restriction step. Saving the restriction
 * moves on to the operation step, and the result of that form closes the window. In "Apply" mode
 * the entered restriction is handed from form to form in memory instead. Until Init has succeeded
 * once, the step actions do nothing.
 */
#include "modules/system/rights/TTAQ001_AllForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/RightsRoutines.h"
#include "modules/system/rights/ActionButton.h"
#include "modules/system/rights/TTAQ001_SetLeashForm.h"
#include "modules/system/rights/TTAQ001_SetPopeForm.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace orvia::modules::system {

// Builds only the frame: the top bar, the name row and an empty PanSet. The two step forms wait
// for Init, which has the data module they need.
TTAQ001_AllForm::TTAQ001_AllForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TAQ001_AllForm"));
    setCaption(QStringLiteral("操作设置"));
    resize(931, 519);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("PanTop"));
    auto* bar = new QHBoxLayout(top);
    bar->setContentsMargins(0, 0, 0, 0);
    auto* actions = new TActionList(this, QStringLiteral("ActionList1"));
    ActSetLeash = actions->addAction(QStringLiteral("ActSetLeash"), QStringLiteral("约束设置"));
    ActSetLeash->OnExecute = [this](TAction*) { ShowLeashStep(); };
    ActSetOper = actions->addAction(QStringLiteral("ActSetOper"), QStringLiteral("操作设置"));
    ActSetOper->OnExecute = [this](TAction*) { ShowOperStep(); };
    bar->addWidget(ActionButton(top, ActSetLeash, QStringLiteral("BtnSetLeash")));
    bar->addWidget(ActionButton(top, ActSetOper, QStringLiteral("BtnSetOper")));
    m_applyRow = new QWidget(top);
    auto* apply = new QHBoxLayout(m_applyRow);
    apply->setContentsMargins(0, 0, 0, 0);
    apply->addWidget(new QLabel(QStringLiteral("申请名称:"), m_applyRow));
    EditApplyName = new QLineEdit(m_applyRow);
    EditApplyName->setObjectName(QStringLiteral("EditApplyName"));
    apply->addWidget(EditApplyName);
    bar->addWidget(m_applyRow);
    bar->addStretch(1);
    layout->addWidget(top);
    PanSet = new QWidget(this);
    PanSet->setObjectName(QStringLiteral("PanSet"));
    auto* set = new QVBoxLayout(PanSet);
    set->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(PanSet, 1);
    Initialize();
}

bool TTAQ001_AllForm::Init(int viewKind, const QString& productNo, const QString& mode, const QString& operators,
                           const QString& objectNames, const QString& objects, const QString& restrictableObjects,
                           const QString& excluded)
{
    TADOConnection* connection = DataModule() ? &DataModule()->DBConn : nullptr;
    // In "Apply" mode both strings stay empty, which also suppresses the question below.
    QString lacking, lackingObjects;
    // An applicant reads no restriction; he enters the one he asks for.
    if (mode != u"Apply") GetUnLeash(operators, restrictableObjects, lacking, lackingObjects, connection);
    QString kindNames, kindObjects;
    if (!lackingObjects.isEmpty()) GetLeashableObjects(lackingObjects, kindNames, kindObjects, connection);
    // The question needs both a lacking entry and at least one object left in kindObjects; if
    // either is empty, Init goes on without asking. No is the default button. Declining returns
    // before any member is assigned, so the state of an earlier Init survives.
    if (!lacking.isEmpty() && !kindObjects.isEmpty() &&
        MessageBox(this, QStringLiteral("设置操作前必须先设置约束，是否继续？"), QStringLiteral("提示"),
                   MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return false;
    m_viewKind = viewKind;
    m_productNo = productNo;
    m_mode = mode;
    m_operators = operators;
    m_objectNames = objectNames;
    m_objects = objects;
    m_restrictable = restrictableObjects;
    m_excluded = excluded;
    // Qt::Widget makes the form a pane inside PanSet rather than a window of its own. The data
    // module is handed over here, before the form's Init is called.
    auto embed = [this](TvqRootForm* form) {
        form->setWindowFlags(Qt::Widget);
        form->setParent(PanSet);
        form->setDataModule(DataModule());
        PanSet->layout()->addWidget(form);
    };
    // The form is created once and reused by later Init calls. Its callbacks read m_mode when they
    // fire, not when they are set, so they follow the current request.
    if (!m_leash) {
        m_leash = new TTAQ001_SetLeashForm(PanSet);
        embed(m_leash);
        m_leash->OnLeashSaved = [this](const QString& saved) {
            // The operation step is prepared again for the operators just saved, which may differ
            // from those given to Init. In "ExamApply" it keeps what Init prepared.
            if (m_mode != u"ExamApply") prepareOperStep(saved);
            showStep(false);
        };
        m_leash->OnCancelled = [this] { setModalResult(mrCancel); };
    }
    if (mode == u"Apply")
        m_leash->InitApply(operators, restrictableObjects, objectNames);
    else
        m_leash->Init(operators, restrictableObjects, objectNames);
    if (!m_pope) {
        m_pope = new TTAQ001_SetPopeForm(PanSet);
        embed(m_pope);
        m_pope->OnFinished = [this](int result) { setModalResult(result); };
    }
    // Closed before the form is prepared, so that restriction rows left open by an earlier request
    // do not carry over into this one.
    m_pope->FDataSetLash.Close();
    prepareOperStep(operators);
    EditApplyName->clear();
    m_applyRow->setVisible(mode == u"Apply");
    m_leash->ActSaveLeash->setVisible(mode != u"Apply");
    // Needs both step forms to exist, since it searches them for the buttons to sit beside.
    placeStepButtons(mode == u"Apply");
    m_pope->ActPost->setText(QStringLiteral("保存"));
    showStep(true);
    return true;
}

namespace {

// The box layout that holds the widget, searched from `layout` down.
QBoxLayout* layoutHolding(QLayout* layout, QWidget* widget, int& index)
{
    // Ends the recursion: an item that holds a widget or a spacer has no layout, so the nested
    // call arrives here with null.
    if (!layout) return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget) {
            index = i;
            return qobject_cast<QBoxLayout*>(layout);
        }
        if (QBoxLayout* inner = layoutHolding(item->layout(), widget, index)) return inner;
    }
    return nullptr;
}

// Takes the button out of the row it sits in.
void takeOut(QWidget* button)
{
    int at = -1;
    if (QWidget* old = button->parentWidget())
        if (QBoxLayout* row = layoutHolding(old->layout(), button, at)) row->removeWidget(button);
}

// Moves the button into the row of `beside`, just before it.
void placeBefore(QWidget* button, QWidget* beside)
{
    if (!button || !beside || !beside->parentWidget()) return;
    // The button leaves its old row before the position of its neighbour is looked up. If both
    // share a row, with the button at 0 and the neighbour at 2, removal shifts the neighbour to 1,
    // and that is the index to insert at.
    takeOut(button);
    QWidget* host = beside->parentWidget();
    int at = -1;
    QBoxLayout* row = layoutHolding(host->layout(), beside, at);
    if (!row) return;
    button->setParent(host);
    row->insertWidget(at, button);
    // Qt hides a widget when its parent changes, so it has to be shown again explicitly.
    button->show();
}

} // namespace

// In an application the step buttons sit in the steps' own button rows:
// "操作设置" where the restriction form's save would be, "约束设置" beside
// the operation form's save; otherwise both are in the top bar.
void TTAQ001_AllForm::placeStepButtons(bool apply)
{
    // The search covers all descendants, so the buttons are found whether they sit in the top bar
    // or in a step form after an earlier application.
    QWidget* toOper = findChild<QWidget*>(QStringLiteral("BtnSetOper"));
    QWidget* toLeash = findChild<QWidget*>(QStringLiteral("BtnSetLeash"));
    if (apply) {
        placeBefore(toOper, m_leash->findChild<QWidget*>(QStringLiteral("btnOK")));
        placeBefore(toLeash, m_pope->findChild<QWidget*>(QStringLiteral("BtnSelAll")));
        return;
    }
    QWidget* top = findChild<QWidget*>(QStringLiteral("PanTop"));
    for (QWidget* button : {toLeash, toOper}) {
        // A button already in the top bar stays put. Otherwise "约束设置" goes back first at 0 and
        // "操作设置" follows at 1, which restores the constructor's order.
        if (!button || button->parentWidget() == top) continue;
        takeOut(button);
        button->setParent(top);
        static_cast<QBoxLayout*>(top->layout())->insertWidget(button == toLeash ? 0 : 1, button);
        button->show();
    }
}

// Takes everything but the operators from the members, so Init must have assigned them before
// calling this.
void TTAQ001_AllForm::prepareOperStep(const QString& operators)
{
    m_pope->Init(m_viewKind, m_productNo, operators, m_objects, m_objectNames, m_mode, m_excluded);
}

// Exactly one form is visible, and only the action leading to the other step is enabled.
void TTAQ001_AllForm::showStep(bool leash)
{
    m_leash->setVisible(leash);
    m_pope->setVisible(!leash);
    ActSetOper->setEnabled(leash);
    ActSetLeash->setEnabled(!leash);
    setCaption(leash ? QStringLiteral("约束申请") : QStringLiteral("操作申请"));
}

// Asks isHidden rather than isVisible, because a child of a window not yet on screen is not
// visible even when it is the chosen step.
bool TTAQ001_AllForm::OnLeashStep() const { return m_leash && !m_leash->isHidden(); }

void TTAQ001_AllForm::ShowLeashStep()
{
    if (m_leash) showStep(true);
}

// Leaving the restriction step depends on the mode. "Apply" passes the entry along unsaved;
// "ExamApply" always refuses here, so only saving the restriction leads on; other modes query
// again and refuse while an operator of the restriction form is still reported as lacking.
void TTAQ001_AllForm::ShowOperStep()
{
    if (!m_leash || !m_pope) return;
    if (m_mode != u"Apply") {
        QString lacking, unused;
        if (m_mode != u"ExamApply")
            GetUnLeash(m_leash->Operators(), m_restrictable, lacking, unused, DataModule() ? &DataModule()->DBConn : nullptr);
        if (m_mode == u"ExamApply" || !lacking.isEmpty()) {
            MessageBox(this, QStringLiteral("请先保存约束！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return;
        }
    } else {
        // An application takes the restriction as entered with it.
        m_leash->KeepEntered();
        // Follows KeepEntered so that Rows is read after the current entry has been kept.
        m_pope->KeepLeashRows(m_leash->Rows);
    }
    showStep(false);
}

} // namespace orvia::modules::system
