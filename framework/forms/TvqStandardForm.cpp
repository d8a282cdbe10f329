/*
 * Puts a module form together in stages: the constructor stacks the bars over the client area,
 * FormCreate makes the public actions, LoadOperateBar turns configured rows or the host's actions
 * into buttons, and FormShow hides what the rules forbid and finishes the bar. The action lists
 * are the link between the stages, since buttons are built from them and rules hide actions in
 * them. The bar is to be loaded after FormCreate, which resets the built flag, and before
 * FormShow, which hides a bar without buttons.
 */
#include "framework/forms/TvqStandardForm.h"
#include "framework/forms/ObjectFormRoutines.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/ObjectAvailability.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/IndividuationNames.h"
#include "framework/forms/THelpCapture.h"
#include "framework/forms/TBarMenuHover.h"
#include "framework/forms/TPublicActionClass.h"
#include "framework/forms/TVQOperateObjectBar.h"
#include "platform/ui/Action.h"

#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia {

// Closes `rows` before setting it up, so one procedure object can serve several reads. The rows
// stay open for the caller, who builds the buttons and then the menus from them.
void ReadButtonLayout(TADOConnection& connection, int objectNo, TADOStoredProc& rows)
{
    rows.Close();
    rows.SetProcedureName(QStringLiteral("GetButtonLayoutData"));
    rows.SetConnection(&connection);
    // A new procedure object has no parameters yet, and the lookup of @ObjectNo below needs them.
    // One that has its list already is spared the refresh.
    if (rows.Parameters().Count() == 0) rows.Parameters().Refresh();
    rows.Parameters().ParamByName(QStringLiteral("@ObjectNo")).SetValue(QString::number(objectNo));
    rows.Open();
}

TvqStandardForm::TvqStandardForm(QWidget* parent) : TvqRootForm(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_coolBar = new QWidget(this);
    m_coolBar->setObjectName(QStringLiteral("CoolBar"));
    // A layout constructed with a widget installs itself there, which is why layout() can be used
    // on the next line.
    new QVBoxLayout(m_coolBar);
    m_coolBar->layout()->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_coolBar);
    m_bar = new TVQOperateObjectBar(this);
    layout->addWidget(m_bar);
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("panClient"));
    // Stretch 1 gives the client area the height the two bars leave over.
    layout->addWidget(m_client, 1);
    m_publicActions = new TActionList(this, QStringLiteral("VQPublicActionList"));
    m_actionLists << m_publicActions;
}

TvqStandardForm::~TvqStandardForm() = default;

void TvqStandardForm::FormCreate()
{
    TvqRootForm::FormCreate();
    m_barBuilt = false;
    // A second FormCreate keeps the existing object, so the public actions are not made twice.
    // Without a data module it gets no connection.
    if (!m_publicActionClass)
        m_publicActionClass = std::make_unique<TPublicActionClass>(*m_publicActions, DataModule() ? &DataModule()->DBConn : nullptr);
    m_menuHover = new TBarMenuHover(this, [this] { return QList<QToolBar*>{m_bar->LeftBar(), m_bar->RightBar()}; });
    InitPublicActions();
    // The employee lookups that follow a department lookup of this form (TAS183).
    if (DataModule()) LoadDeptEmpComponents(*DataModule(), this);
}

// Searches the whole child tree, so lists of nested frames count too. Lists already in `list` are
// not added again.
void TvqStandardForm::GetActionLists(QList<TActionList*>& list)
{
    for (TActionList* l : findChildren<TActionList*>())
        if (!list.contains(l)) list << l;
}

void TvqStandardForm::LoadOperateBar()
{
    if (!m_barBuilt) {
        // Set before the building starts, so a call from inside the SetOperateBarMenus hook does
        // not start a second build. A form with neither object nor host tool bar also counts as
        // built from here on.
        m_barBuilt = true;
        if (HasObjectNo() && DataModule()) {
            QList<TActionList*> lists;
            GetActionLists(lists);
            // Lists added through AddActionList need not be children of the form, so they join
            // here behind the ones found, each once.
            for (TActionList* l : m_actionLists)
                if (!lists.contains(l)) lists << l;
            m_bar->ClearButtons();
            TADOStoredProc rows;
            ReadButtonLayout(DataModule()->DBConn, ObjectNo, rows);
            m_bar->BuildButtons(rows, lists);
            // The hook runs while the rows are still open and the buttons exist; the other menus
            // are updated after it.
            SetOperateBarMenus(rows);
            m_bar->UpdateOtherMenus();
        } else if (HostToolBar) {
            m_bar->ClearButtons();
            AddBarButtons(HostToolBar->actions());
        }
    }
    m_coolBar->hide();
}

void TvqStandardForm::ShowInPlaceOfBars(QWidget* bar)
{
    auto* column = static_cast<QVBoxLayout*>(layout());
    // indexOf answers -1 for a widget not yet in the column, so a repeated call shows `bar` again
    // without inserting it twice.
    if (column->indexOf(bar) < 0) column->insertWidget(column->indexOf(m_bar) + 1, bar);
    m_coolBar->hide();
    m_bar->hide();
    bar->show();
}

void TvqStandardForm::AddBarButtons(const QList<QAction*>& actions)
{
    for (QAction* a : actions) {
        if (!a->isVisible() || a->isSeparator()) continue;
        auto* b = new TToolButton(m_bar->LeftBar());
        b->setObjectName(QStringLiteral("BN_") + a->objectName());
        b->setAction(a);
        m_bar->LeftBar()->addWidget(b);
    }
}

// The failing names arrive as one quoted list: "'actA', 'actB'" is split at the comma, then
// stripped of quotes and blanks, giving actA and actB. The same name is hidden in each child list
// that has it.
void TvqStandardForm::SetOperateDependState(const QString& objectNo)
{
    if (!DataModule()) return;
    QString holding, failing;
    GetHandleRuleLists(objectNo, holding, failing, DataModule()->ProductNoList, &DataModule()->DBConn);
    for (QString name : failing.split(u',', Qt::SkipEmptyParts)) {
        name = name.remove(u'\'').trimmed();
        for (TActionList* list : findChildren<TActionList*>())
            if (TAction* a = list->findAction(name)) a->setVisible(false);
    }
}

// Operations are switched off first, so collapsing the menus and sizing the right bar meet actions
// that are hidden already. The names are applied after the AfterStandardShow hook, when what it
// puts on the bar is there.
void TvqStandardForm::FormShow()
{
    TvqRootForm::FormShow();
    if (ObjectNo != 0) SetOperateDependState(QString::number(ObjectNo));
    if (!m_bar->HasButtons()) m_bar->hide();
    for (QToolBar* side : {m_bar->LeftBar(), m_bar->RightBar()}) m_bar->CollapseSingleItemMenus(side);
    if (m_menuHover) m_menuHover->WatchButtons();
    m_bar->AutoSizeRightBar();
    AfterStandardShow();
    ApplyIndividuationNamesToControl(m_bar);
    if (FirstShow() && DataModule()) THelpCapture::StartForShownForm(*this, DataModule()->DBConn);
}

void TvqStandardForm::FormClose(TCloseAction& action)
{
    TvqRootForm::FormClose(action);
    // Set after the base has run, so it overrides whatever close action the base chose.
    action = TCloseAction::caFree;
}

} // namespace orvia
