/*
 * Wraps the function list of one object in a window of its own. CreateForObject builds the frame,
 * embeds the list in AllPanel and loads it; the list then keeps track of whether a change needs a
 * new login. Closing asks the list for that and, on consent, runs OnReLogin.
 */
#include "modules/system/config/TBillFunConfigFrm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/system/config/CloseDialog.h"
#include "modules/system/config/MainWindowReLogin.h"
#include "modules/system/config/TObjectFun_TotalDlg.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::system {

TBillFunConfigFrm::TBillFunConfigFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("BillFunConfigFrm"));
    setCaption(QStringLiteral("单据功能配置"));
    resize(760, 500);
    auto* box = new QVBoxLayout(ClientArea());
    box->setContentsMargins(0, 0, 0, 0);
    AllPanel = new QWidget(ClientArea());
    AllPanel->setObjectName(QStringLiteral("AllPanel"));
    auto* all = new QVBoxLayout(AllPanel);
    all->setContentsMargins(0, 0, 0, 0);
    box->addWidget(AllPanel);
    // A public callback, so the way of logging in again can be replaced without touching the close
    // logic.
    OnReLogin = [this] { RunMainWindowReLogin(*this); };
    btnCancel()->hide();
    btnExit = AddButton(QStringLiteral("btnExit"), QStringLiteral("退出"));
    connect(btnExit, &QPushButton::clicked, this, [this] { CloseDialog(*this); });
    Initialize();
}

std::unique_ptr<TBillFunConfigFrm> TBillFunConfigFrm::CreateForObject(QWidget* owner, TvqDM* dm, int objectNo, const QString& billKind)
{
    auto window = std::make_unique<TBillFunConfigFrm>(owner);
    window->setWindowFlags(Qt::Dialog);
    window->setDataModule(dm);
    const QString kind = dm ? dm->GetBillKindName(dm->GetBillKindOfObject(objectNo)) : QString();
    window->setCaption(kind + QStringLiteral("功能配置窗"));
    window->setWindowTitle(kind + QStringLiteral("功能配置窗"));
    window->m_list = new TObjectFun_TotalDlg(window->AllPanel);
    // The list is a dialog by class; the plain widget flag lets it lie inside the panel instead of
    // opening as a separate window.
    window->m_list->setWindowFlags(Qt::Widget);
    window->m_list->PanelTitle()->hide();
    window->m_list->setDataModule(dm);
    window->AllPanel->layout()->addWidget(window->m_list);
    // The window's exit stands for the list's: the question is asked once, here.
    window->m_list->btnExit->hide();
    window->m_list->LoadForBillKind(billKind, objectNo);
    window->m_list->show();
    return window;
}

void TBillFunConfigFrm::FormCloseQuery(bool& canClose)
{
    // The question comes only after a change that needs a login. canClose is only ever set to
    // false, so a refusal made earlier stands.
    if (m_list && m_list->NeedsNewLogin() && !ConfirmLeavingForNewLogin(*this, OnReLogin)) canClose = false;
}

} // namespace orvia::modules::system
