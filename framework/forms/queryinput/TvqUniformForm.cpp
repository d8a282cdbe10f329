/*
 * Switches a bill form between showing a bill and entering query conditions. QueryExecute puts the
 * form into the QueryInput state and starts a short timer, whose handler builds the pop-up window
 * on first use and shows it. The window is wired to the same actPost and actCancel actions as the
 * form, so onPost and onCancel look at FormState to tell a query from an ordinary save or cancel.
 * m_savedState links the steps: it holds the state to return to when the query is cancelled or
 * fails.
 */
#include "framework/forms/queryinput/TvqUniformForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace orvia {

TvqUniformForm::TvqUniformForm(const TBillFormDescriptor& descriptor, QWidget* parent) : TvqInputForm(descriptor, parent)
{
    panSingleTable()->setToolTip(QStringLiteral("录入表头"));
    // The lookup relies on the base constructor having already built the splitter under this name.
    auto* split = findChild<QSplitter*>(QStringLiteral("splitMain"));
    m_pageMaster = new QTabWidget(split);
    m_pageMaster->setObjectName(QStringLiteral("PageControlMaster"));
    auto* sheet = new QWidget(m_pageMaster);
    sheet->setObjectName(QStringLiteral("TabSheetMaster"));
    auto* l = new QVBoxLayout(sheet);
    l->setContentsMargins(0, 0, 0, 0);
    ResultGrid()->setParent(sheet);
    l->addWidget(ResultGrid());
    m_pageMaster->addTab(sheet, QStringLiteral("单据记录"));
    m_pageMaster->tabBar()->hide();
    m_pageMaster->setFixedHeight(151);
    split->insertWidget(0, m_pageMaster);
    ResultGrid()->SetRowSelect(true);

    m_panQuery = new QFrame(this);
    m_panQuery->setObjectName(QStringLiteral("panQuery"));
    m_panQuery->setToolTip(QStringLiteral("查询条件"));
    m_panQuery->setAutoFillBackground(true);
    m_panQuery->hide();

    m_queryTimer = new QTimer(this);
    m_queryTimer->setObjectName(QStringLiteral("QueryTimer"));
    m_queryTimer->setSingleShot(true);
    m_queryTimer->setInterval(10);
    connect(m_queryTimer, &QTimer::timeout, this, &TvqUniformForm::queryTimer);

    Action(QStringLiteral("actQuery"))->OnExecute = [this](TAction*) { QueryExecute(); };
    Action(QStringLiteral("actPost"))->OnExecute = [this](TAction*) { onPost(); };
    Action(QStringLiteral("actCancel"))->OnExecute = [this](TAction*) { onCancel(); };
}

void TvqUniformForm::QueryExecute()
{
    // A repeated call while conditions are being entered must not save QueryInput itself, or
    // cancelling would lead straight back into it.
    if (FormState != FormStates::QueryInput) m_savedState = FormState;
    SetState(FormStates::QueryInput);
    // The window opens from the event loop about 10 ms later, so the action that called this can
    // return before a modal loop starts.
    m_queryTimer->start();
    BeforePost();
}

void TvqUniformForm::queryTimer()
{
    m_queryTimer->stop();
    createQueryWindow();
    // One window at a time.
    if (m_window->isVisible()) return;
    if (runQueryWindow) runQueryWindow(*m_window);
    else m_window->ShowModal();
}

void TvqUniformForm::createQueryWindow()
{
    if (m_window) return;
    m_window = new TvqBaseCustDialog(this);
    m_window->setWindowFlags(Qt::Dialog);
    m_window->setDataModule(DataModule());
    m_window->setWindowTitle(windowTitle() + QStringLiteral(" 查询窗"));
    m_window->ContinueBox->setChecked(false);
    m_window->ContinueBox->hide();
    m_window->YesAction = Action(QStringLiteral("actPost"));
    m_window->CancelAction = Action(QStringLiteral("actCancel"));
    // The window fits the panel's controls: 50 beside them, 100 below, at least 485 high.
    QRect content;
    // Measured before the panel gets its new parent and layout. The panel is still hidden here, so
    // isVisible would be false for each child; isHidden tells which ones were hidden themselves.
    for (QWidget* w : m_panQuery->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->isHidden()) content = content.united(w->geometry());
    m_panQuery->setParent(m_window->pnlMain);
    if (!m_window->pnlMain->layout()) new QVBoxLayout(m_window->pnlMain);
    m_window->pnlMain->layout()->setContentsMargins(0, 0, 0, 0);
    m_window->pnlMain->layout()->addWidget(m_panQuery);
    m_window->pnlMain->show();
    m_panQuery->show();
    // right() and bottom() name the last pixel inside a QRect, hence the + 1. Controls ending at
    // 399 and 449 give 450 by 550; with no controls the empty rectangle gives 50 by 485.
    m_window->resize(content.right() + 1 + 50, std::max(content.bottom() + 1 + 100, 485));
}

void TvqUniformForm::closeWindow()
{
    if (!m_window) return;
    m_window->CloseConfirmed = true;
    // Ends the loop started by ShowModal; a window shown through runQueryWindow may have none.
    if (m_window->isModalRunning()) m_window->setModalResult(mrOk);
    m_window->close();
}

void TvqUniformForm::onPost()
{
    if (FormState != FormStates::QueryInput) {
        Post();
        return;
    }
    BeforePost();
    closeWindow();
    // Lets the closed window vanish from the screen before the query holds up the event loop.
    QApplication::processEvents();
    TRule* rule = GetRule();
    if (!rule || !DataModule()) return;
    try {
        datasetResult.SetConnection(&DataModule()->DBConn);
        // Row changes during the load must not fire the scroll handlers; the bill is loaded once,
        // by the explicit LoadCurrentBill below.
        auto quiet = datasetResult.AfterScroll.suspend();
        // The operator's data rights hold here as in every query.
        rule->Query(GetStartCondition(), false, true);
        LoadCurrentBill();
        rule->QueryResultDetail();
    } catch (const std::exception& e) {
        SetState(m_savedState);
        ShowOperateError(e);
        return;
    }
    // Active is tested first, so IsEmpty is asked only of an open dataset.
    SetState(!datasetMaster.Active() || datasetMaster.IsEmpty() ? FormStates::NoBill : FormStates::Browse);
    RefreshActionStates();
}

void TvqUniformForm::onCancel()
{
    if (FormState != FormStates::QueryInput) {
        Cancel();
        return;
    }
    // Closed as by Yes, so the window's close does not run 取消 again.
    closeWindow();
    panSingleTable()->setFocus();
    SetState(m_savedState);
    RefreshActionStates();
}

void TvqUniformForm::SetFormState(uint8_t state)
{
    // The base is not called in this state: the result grid and SetQueryPanelState are left alone,
    // and post and cancel are enabled because the query window works through them.
    if (state == FormStates::QueryInput) {
        for (const char* name : {"actAppend", "actQuery", "actDelete", "actEdit"})
            if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(false);
        for (const char* name : {"actPost", "actCancel"})
            if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(true);
        return;
    }
    const bool browsing = state == FormStates::Browse || state == FormStates::ViewOnly;
    ResultGrid()->setEnabled(browsing);
    TvqInputForm::SetFormState(state);
    SetQueryPanelState(browsing);
}

} // namespace orvia
