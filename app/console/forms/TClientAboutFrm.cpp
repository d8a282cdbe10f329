#include "app/console/forms/TClientAboutFrm.h"

#include "app/accountsets/TDBLoginSetupFrm.h"
#include "app/accountsets/TOperateSuiteFrm.h"
#include "app/console/ConsoleInterface.h"
#include "app/console/TTCPClientConnect.h"
#include "app/console/forms/ConsoleList.h"
#include "app/console/forms/TBackupFileManageForm.h"
#include "app/console/forms/TChangePrdFrm.h"
#include "app/console/forms/TClientBackupSetFrm.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace orvia {

SuiteInfo SuiteInfoOf(const QList<QStringList>& editions)
{
    SuiteInfo info;
    QStringList versions, names;
    for (const QStringList& row : editions) {
        const QString editionNo = row.value(0), cfgText = row.value(1), editionSn = row.value(2), menuNo = row.value(3);
        if (!editionSn.isEmpty()) versions << editionSn;
        if (!cfgText.isEmpty()) names << cfgText;
        if (editionNo.toUpper().contains(u"A.B.C.E")) {
            info.PrdNo = editionNo;
            info.MenuNo = menuNo;
        }
    }
    if (info.MenuNo.isEmpty())
        for (const QStringList& row : editions)
            if (!row.value(3).isEmpty()) {
                info.PrdNo = row.value(0);
                info.MenuNo = row.value(3);
                break;
            }
    if (editions.size() < 2) info.VersionInfo = versions.value(0);
    else {
        for (QString& v : versions) v = u'[' + v + u']';
        info.VersionInfo = versions.join(u"；");
    }
    info.PrdName = names.join(u"；");
    return info;
}

TClientAboutFrm::TClientAboutFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("ClientAboutFrm"));
    setWindowTitle(QStringLiteral("账套管理"));
    resize(764, 507);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    PageControl1 = new QTabWidget(ClientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    layout->addWidget(PageControl1, 1);
    const auto page = [&](const char* name, const char* caption) {
        auto* w = new QWidget(PageControl1);
        w->setObjectName(QString::fromLatin1(name));
        new QVBoxLayout(w);
        PageControl1->addTab(w, QString::fromUtf8(caption));
        return w;
    };
    TabSheet1 = page("TabSheet1", "账套管理");
    TabSheet2 = page("TabSheet2", "备份计划");
    TabSheet10 = page("TabSheet10", "备份管理");
    TabSheet6 = page("TabSheet6", "数据库连接");
    grdSuiteList = new TDBGrid(TabSheet1);
    grdSuiteList->setObjectName(QStringLiteral("grdSuiteList"));
    TabSheet1->layout()->addWidget(grdSuiteList);
    pnlButton = new QWidget(ClientArea());
    pnlButton->setObjectName(QStringLiteral("pnlButton"));
    auto* bar = new QHBoxLayout(pnlButton);
    bar->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlButton);
    Panel7 = new QWidget(TabSheet1);
    Panel7->setObjectName(QStringLiteral("Panel7"));
    auto* tools = new QHBoxLayout(Panel7);
    tools->setContentsMargins(0, 0, 0, 0);
    const auto button = [&](const char* name, const char* caption, void (TClientAboutFrm::*run)()) {
        auto* b = new QPushButton(QString::fromUtf8(caption), Panel7);
        b->setObjectName(QString::fromLatin1(name));
        tools->addWidget(b);
        connect(b, &QPushButton::clicked, this, run);
        return b;
    };
    Button7 = button("Button7", "新增", &TClientAboutFrm::ActNewSuiteExecute);
    Button8 = button("Button8", "删除", &TClientAboutFrm::ActDeleteSuiteExecute);
    Button9 = button("Button9", "备份", &TClientAboutFrm::ActBackupSuiteExecute);
    Button10 = button("Button10", "恢复", &TClientAboutFrm::ActRestoreSuiteExecute);
    Button15 = button("Button15", "刷新", &TClientAboutFrm::ActRefreshSuiteExecute);
    BitBtn10 = button("BitBtn10", "切换产品", &TClientAboutFrm::ActChangePrdExecute);
    tools->addStretch();
    Panel7->hide();
    m_pageTools[0] = Panel7;
    btnCancel()->setText(QStringLiteral("关闭"));
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
}

TClientAboutFrm::~TClientAboutFrm() = default;

void TClientAboutFrm::FormCreate()
{
    TvqDialog::FormCreate();
    DefineSuiteList();
    SuiteListStale = true;
    PageControl1->setCurrentIndex(0);
}

void TClientAboutFrm::DefineSuiteList()
{
    DefineConsoleList(dsSuiteResult, {{"suiteName", ftString, 50, "账套名称", 20},
                                      {"PrdName", ftString, 200, "产品信息", 20},
                                      {"VersionInfo", ftString, 200, "版本信息", 40},
                                      {"MenuNo", ftString, 200, "", 0, false},
                                      {"PrdNo", ftString, 50, "", 0, false}});
    LinkConsoleGrid(*grdSuiteList, dsSuiteResult);
}

void TClientAboutFrm::ArrangeAsSuiteManager()
{
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet2), false);
    PageControl1->setTabVisible(PageControl1->indexOf(TabSheet6), false);
    BitBtn10->hide();
    BitBtn10->setProperty("suiteManager", true);
}

void TClientAboutFrm::FormShow()
{
    TvqDialog::FormShow();
    setWindowTitle(QStringLiteral("账套管理"));
    ServiceProgramReady = true;
    if (SuiteListStale) {
        SuiteListStale = false;
        ArrangeButtons();
        RefreshSuites();
        SetHints();
    }
}

QString TClientAboutFrm::CurrentSuite() const
{
    return dsSuiteResult.IsEmpty() ? QString() : dsSuiteResult.FieldByName(QStringLiteral("suiteName")).AsString();
}

void TClientAboutFrm::RefreshSuites()
{
    const QString current = CurrentSuite();
    GetSuiteNameList(SuiteNames);
    dsSuiteResult.DisableControls();
    dsSuiteResult.EmptyDataSet();
    for (const QString& name : SuiteNames) {
        SuiteInfo info;
        try {
            info = SuiteInfoOf(ClientSuiteInfo(name));
        } catch (const Exception&) {
            continue; // a set whose database cannot be read is not listed
        }
        if (!MenuFilter.isEmpty() && MenuFilter != info.MenuNo) continue;
        dsSuiteResult.AppendRecord({Variant(name), Variant(info.PrdName), Variant(info.VersionInfo), Variant(info.MenuNo), Variant(info.PrdNo)});
    }
    dsSuiteResult.EnableControls();
    if (!dsSuiteResult.Locate(QStringLiteral("suiteName"), Variant(current))) dsSuiteResult.First();
    if (PlanList) PlanList->SetSuiteList(SuiteNames);
}

void TClientAboutFrm::place(QWidget* page, QWidget* form)
{
    form->setParent(page);
    form->setWindowFlags(Qt::Widget);
    page->layout()->setContentsMargins(0, 0, 0, 0);
    page->layout()->addWidget(form);
    form->show();
}

void TClientAboutFrm::PageControl1Change()
{
    QWidget* page = PageControl1->currentWidget();
    if (LoginSetup && !LoginSetup->Locked() && page != TabSheet6) {
        const QSignalBlocker hold(PageControl1);
        PageControl1->setCurrentWidget(TabSheet6);
        ShowMessage(QStringLiteral("正在设置数据库连接，请先保存设置！"), 0);
        return;
    }
    if (page != TabSheet6) {
        QString server, login, password, type, answer;
        ReadLoginInfo(server, login, password, type);
        CheckDBConn(password, login, server, type, QStringLiteral("2"), answer);
        if (answer.toUpper() != u"OK") {
            PageControl1->setCurrentWidget(TabSheet6); // runs this again for that page
            ShowMessage(QStringLiteral("不能连接服务器，请从新设置数据库连接。"), 0);
            return;
        }
    }
    if (page == TabSheet1) {
        if (SuiteListStale) {
            RefreshSuites();
            SuiteListStale = false;
        }
    } else if (page == TabSheet2) {
        if (!PlanList) {
            PlanList = new TClientBackupSetFrm(TabSheet2);
            PlanList->Initialize();
            PlanList->SetSuiteList(SuiteNames);
            PlanList->ActNew->setToolTip(QStringLiteral("新增账套备份计划"));
            PlanList->ActEdit->setToolTip(QStringLiteral("修改当前选择的账套备份计划"));
            PlanList->ActDelete->setToolTip(QStringLiteral("删除当前选择的备份计划"));
            PlanList->ActViewLog->setToolTip(QStringLiteral("查看账套备份历史信息"));
            place(TabSheet2, PlanList);
            m_pageTools[1] = PlanList->pnlTools;
        }
    } else if (page == TabSheet10) {
        if (!FileManager) {
            FileManager = new TBackupFileManageForm(TabSheet10);
            FileManager->Initialize();
            place(TabSheet10, FileManager);
            m_pageTools[2] = FileManager->pnlTools;
        } else {
            FileManager->RefreshFiles();
        }
    } else if (page == TabSheet6) {
        if (!LoginSetup) {
            LoginSetup = new TDBLoginSetupFrm(TabSheet6);
            LoginSetup->Initialize();
            LoginSetup->btnLoginTest->setToolTip(QStringLiteral("测试数据库连接情况"));
            LoginSetup->btnSetup->setToolTip(QStringLiteral("设置数据库连接参数"));
            LoginSetup->btnOk->setToolTip(QStringLiteral("确定"));
            LoginSetup->btnCancel2->setToolTip(QStringLiteral("取消"));
            place(TabSheet6, LoginSetup);
        }
    }
    ArrangeButtons();
}

void TClientAboutFrm::ArrangeButtons()
{
    const int active = PageControl1->currentIndex();
    QWidget* pages[] = {TabSheet1, TabSheet2, TabSheet10, TabSheet6};
    for (int i = 0; i < 4; ++i) {
        QWidget* tools = m_pageTools[i];
        if (!tools) continue;
        if (PageControl1->indexOf(pages[i]) == active) {
            tools->setParent(pnlButton);
            pnlButton->layout()->addWidget(tools);
            tools->show();
        } else if (tools->parent() == pnlButton) {
            pnlButton->layout()->removeWidget(tools);
            tools->setParent(pages[i]);
            if (pages[i]->layout()) pages[i]->layout()->addWidget(tools);
            tools->hide();
        }
    }
}

void TClientAboutFrm::SetHints()
{
    Button7->setToolTip(QStringLiteral("新增账套"));
    Button8->setToolTip(QStringLiteral("删除当前选择的账套"));
    Button10->setToolTip(QStringLiteral("将指定的备份文件恢复到指定的账套中"));
    Button9->setToolTip(QStringLiteral("备份当前选择的账套数据到指定备份文件"));
    Button15->setToolTip(QStringLiteral("刷新账套列表"));
    BitBtn10->setToolTip(QStringLiteral("切换当前账套的产品"));
}

bool TClientAboutFrm::refusedInUse(const QString& name, const QString& work)
{
    if (!IfUsedSuit(name)) return false;
    ShowMessage(QStringLiteral("有用户正在使用该账套，不能%1。\r\n请等待所有用户退出程序，再执行。").arg(work), 0);
    return true;
}

void TClientAboutFrm::ActNewSuiteExecute()
{
    SuiteOperation = QStringLiteral("new");
    TOperateSuiteFrm dialog(this);
    dialog.AskSuperUserPassword = true;
    dialog.Initialize();
    if (!dsSuiteResult.IsEmpty()) {
        dialog.MenuName->setText(dsSuiteResult.FieldByName(QStringLiteral("PrdName")).AsString().trimmed());
        dialog.PresetGroupingNo = dsSuiteResult.FieldByName(QStringLiteral("MenuNo")).AsString().trimmed();
    }
    dialog.btnSelMenu->hide();
    if (dialog.ShowModal() == mrOk) {
        // The new super user's password was typed in the dialog: nothing more to tell.
        if (!dialog.ResultText.isEmpty()) ShowMessage(dialog.ResultText, 0);
        RefreshSuites();
    }
}

void TClientAboutFrm::ActDeleteSuiteExecute()
{
    const QString name = CurrentSuite();
    if (refusedInUse(name, QStringLiteral("删除"))) return;
    if (MessageBox(this, QStringLiteral("您确实要删除选中的账套？"), QStringLiteral("提示"), MB_YESNO | MB_ICONINFORMATION) == IDNO) return;
    TConsoleMessageBoxFrm wait;
    wait.LabelCaption->setText(QStringLiteral("删除账套前先备份，请稍等......"));
    wait.ShowWaitBox();
    QString file;
    GetBackupFileName(name, 1, file);
    if (ClientBackupSuite(name, file) != u"备份账套成功！") {
        wait.CloseWaitBox();
        ShowMessage(QStringLiteral("备份账套过程出错，不能删除账套。"), 0);
        return;
    }
    wait.LabelCaption->setText(QStringLiteral("正在删除账套，请稍等......"));
    wait.repaint();
    const QString answer = DeleteSuite(name);
    RefreshSuites();
    wait.CloseWaitBox();
    ShowMessage(answer, 0);
}

void TClientAboutFrm::ActBackupSuiteExecute()
{
    const QString name = CurrentSuite();
    TConsoleMessageBoxFrm wait;
    wait.LabelCaption->setText(QStringLiteral("正在备份账套，请稍等......"));
    wait.ShowWaitBox();
    QString file;
    GetBackupFileName(name, 4, file);
    const QString answer = ClientBackupSuite(name, file);
    wait.CloseWaitBox();
    ShowMessage(answer, 0);
    if (FileManager) FileManager->RefreshFiles();
}

void TClientAboutFrm::ActRestoreSuiteExecute()
{
    SuiteOperation = QStringLiteral("restore");
    TOperateSuiteFrm dialog(this);
    dialog.Initialize();
    dialog.SuiteName->setText(CurrentSuite());
    dialog.ChooseBackupFile = [&dialog] {
        TBackupFileManageForm chooser(&dialog);
        chooser.SelectBackupFile();
        return chooser.ChosenFile;
    };
    if (dialog.ShowModal() == mrOk) {
        if (!dialog.ResultText.isEmpty()) ShowMessage(dialog.ResultText, 0);
        RefreshSuites();
    }
}

void TClientAboutFrm::ActRefreshSuiteExecute()
{
    try {
        RefreshSuites();
        ShowMessage(QStringLiteral("刷新完成!"), 0);
    } catch (const Exception&) {
        ShowMessage(QStringLiteral("刷新失败!"), 0);
    }
}

void TClientAboutFrm::ActChangePrdExecute()
{
    const QString name = CurrentSuite();
    if (refusedInUse(name, QStringLiteral("切换产品"))) return;
    TChangePrdFrm choice(this);
    choice.OpenProducts();
    if (choice.ShowProducts(dsSuiteResult.IsEmpty() ? QString() : dsSuiteResult.FieldByName(QStringLiteral("MenuNo")).AsString()) != mrOk)
        return;
    choice.SetTargetSuites(name);
    if (choice.ApplyProduct(choice.SelectedGroupingNo, choice.SelectedProductName)) RefreshSuites();
}

} // namespace orvia
