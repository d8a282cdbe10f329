#include "modules/system/config/TSetObjUseDlgEx.h"

#include "modules/system/config/CloseDialog.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/system/config/TControlTypeDlg.h"
#include "modules/system/config/PictureMenuPage.h"
#include "framework/forms/TSetVersionDlg.h"
#include "modules/system/config/TObjectStartStopPage.h"
#include "modules/system/config/TSetSysStartStopDlgEx.h"
#include "framework/data/datamodules/SystemSwitches.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "modules/system/config/MainWindowReLogin.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia::modules::system {

namespace {

const QString GlobalNode = QStringLiteral("20000");
const QString SummaryLevels = QStringLiteral("报表汇总级次");

// Fields of the list, in column order; only the first four are shown.
const struct {
    const char* name;
    TFieldType type;
    const char* label;
    int width;
} ListFields[] = {{"Name", ftString, "系统与功能", 300},      {"StopStateNm", ftString, "启用状态", 90},
                  {"ControlType", ftString, "控制方式", 120}, {"TypeMark", ftString, nullptr, 0},
                  {"Sys_Fun", ftString, nullptr, 0},          {"SysNo", ftString, nullptr, 0},
                  {"FunctionNo", ftString, nullptr, 0},       {"ParentSysNo", ftString, nullptr, 0},
                  {"StopUseState", ftInteger, nullptr, 0},    {"ContlTypeProjList", ftString, nullptr, 0},
                  {"StartType", ftInteger, nullptr, 0},       {"DescrList", ftString, nullptr, 0}};

QString text(TDataSet& ds, const char* field) { return ds.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

// The mode in force of a started row: item StartType of the "|" list.
QString controlTypeText(const QString& modes, int startType, bool started)
{
    const QStringList items = modes.split(u'|');
    if (!started || modes.trimmed().isEmpty() || startType < 0 || startType >= items.size()) return {};
    return items.at(startType);
}

} // namespace

TSetObjUseDlgEx::TSetObjUseDlgEx(QWidget* parent) : TvqDialog(parent)
{
    OnReLogin = [this] { RunMainWindowReLogin(*this); };
    setObjectName(QStringLiteral("SetObjUseDlgEx"));
    setCaption(QStringLiteral("图象菜单管理"));
    resize(820, 560);
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(4, 4, 4, 4);
    m_pages = new QTabWidget(ClientArea());
    m_pages->setObjectName(QStringLiteral("PageControl2"));
    layout->addWidget(m_pages);
    // "系统配置": the module choice of single-system mode.
    ChangeVersionSheet = new QWidget(m_pages);
    ChangeVersionSheet->setObjectName(QStringLiteral("ChangeVersionSheet"));
    m_pages->addTab(ChangeVersionSheet, QStringLiteral("系统配置"));
    auto* versionLayout = new QVBoxLayout(ChangeVersionSheet);
    SysStartStop = new TSetSysStartStopDlgEx(ChangeVersionSheet);
    SysStartStop->setWindowFlags(Qt::Widget);
    SysStartStop->PanelTitle()->hide();
    SysStartStop->panButton()->hide();
    versionLayout->addWidget(SysStartStop, 1);
    auto* versionButtons = new QHBoxLayout;
    versionButtons->addStretch(1);
    BitBtnSelSing = new QPushButton(QStringLiteral("选择系统"), ChangeVersionSheet);
    BitBtnSelSing->setObjectName(QStringLiteral("BitBtnSelSing"));
    BitCancel = new QPushButton(QStringLiteral("取消"), ChangeVersionSheet);
    BitCancel->setObjectName(QStringLiteral("BitCancel"));
    BitCancel->setToolTip(QStringLiteral("取消选择系统"));
    BitBtnOk = new QPushButton(QStringLiteral("确定"), ChangeVersionSheet);
    BitBtnOk->setObjectName(QStringLiteral("BitBtnOk"));
    BitBtnSetSing = new QPushButton(QStringLiteral("选择产品"), ChangeVersionSheet);
    BitBtnSetSing->setObjectName(QStringLiteral("BitBtnSetSing"));
    auto* BitBtn8 = new QPushButton(QStringLiteral("退出"), ChangeVersionSheet);
    BitBtn8->setObjectName(QStringLiteral("BitBtn8"));
    for (QPushButton* b : {BitBtnSetSing, BitBtnSelSing, BitCancel, BitBtnOk, BitBtn8}) versionButtons->addWidget(b);
    connect(BitBtnSetSing, &QPushButton::clicked, this, [this] { ChangeVersion(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { CloseDialog(*this); });
    versionLayout->addLayout(versionButtons);
    connect(BitBtnSelSing, &QPushButton::clicked, this, [this] { SetModuleEditing(true); });
    connect(BitCancel, &QPushButton::clicked, this, [this] { SetModuleEditing(false); });
    connect(BitBtnOk, &QPushButton::clicked, this, [this] { SetModuleEditing(false, true); });

    auto* page = m_systemPage = new QWidget(m_pages);
    page->setObjectName(QStringLiteral("TabSheet1"));
    m_pages->addTab(page, QStringLiteral("系统启用停用"));
    auto* pageLayout = new QVBoxLayout(page);
    auto* options = new QHBoxLayout;
    ShowAll = new QRadioButton(QStringLiteral("显示全部"), page);
    ShowAll->setObjectName(QStringLiteral("VQ_2_ShowOption_0"));
    ShowStarted = new QRadioButton(QStringLiteral("只显示启用"), page);
    ShowStarted->setObjectName(QStringLiteral("VQ_2_ShowOption_1"));
    ShowAll->setChecked(true);
    options->addWidget(ShowAll);
    options->addWidget(ShowStarted);
    options->addStretch(1);
    IfCheckAll = new QCheckBox(QStringLiteral("全选"), page);
    IfCheckAll->setObjectName(QStringLiteral("IfCheckAll"));
    options->addWidget(IfCheckAll);
    pageLayout->addLayout(options);
    auto* splitter = new QSplitter(page);
    TreeView = new QTreeWidget(splitter);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    SystemGridEh = new TDBGrid(right);
    SystemGridEh->setObjectName(QStringLiteral("SystemGridEh"));
    SystemGridEh->setSelectionBehavior(QAbstractItemView::SelectRows);
    SystemRichEdit = new QTextEdit(right);
    SystemRichEdit->setObjectName(QStringLiteral("SystemRichEdit"));
    SystemRichEdit->setReadOnly(true);
    SystemRichEdit->setFixedHeight(80);
    rightLayout->addWidget(SystemGridEh, 1);
    rightLayout->addWidget(SystemRichEdit);
    splitter->setSizes({200, 600});
    pageLayout->addWidget(splitter, 1);

    ObjectPage = new TObjectStartStopPage(*this, m_pages);
    m_pages->addTab(ObjectPage, QStringLiteral("对象配置"));
    ObjectPage->OnSaved = [this] {
        RefreshAll();
        UpdatePages();
    };
    ObjectPage->OnEditModeChanged = [this](bool on) { setPagesLocked(on); };
    // "图形菜单调整": the picture menu, centred, with its layout dialog.
    TabSheet5 = new QWidget(m_pages);
    TabSheet5->setObjectName(QStringLiteral("TabSheet5"));
    m_pages->addTab(TabSheet5, QStringLiteral("图形菜单调整"));
    auto* pictureLayout = new QVBoxLayout(TabSheet5);
    auto* pnlPicture = new QWidget(TabSheet5);
    pnlPicture->setObjectName(QStringLiteral("pnlPicture"));
    pictureLayout->addWidget(pnlPicture, 1);
    auto* pictureButtons = new QHBoxLayout;
    pictureButtons->addStretch(1);
    BtnPicAdj = new QPushButton(QStringLiteral("调整"), TabSheet5);
    BtnPicAdj->setObjectName(QStringLiteral("BtnPicAdj"));
    BtnPicAdj->setToolTip(QStringLiteral("图形调整"));
    auto* BitBtn5 = new QPushButton(QStringLiteral("退出"), TabSheet5);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    pictureButtons->addWidget(BtnPicAdj);
    pictureButtons->addWidget(BitBtn5);
    pictureLayout->addLayout(pictureButtons);
    connect(BtnPicAdj, &QPushButton::clicked, this, [this] { AdjustPictureMenu(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { CloseDialog(*this); });
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { pageChanged(); });

    btnCancel()->hide();
    BtnClose = AddButton(QStringLiteral("BtnClose"), QStringLiteral("退出"));
    BtnControlType = AddButton(QStringLiteral("BtnControlType"), QStringLiteral("控制方式"));
    BtnSystemStop = AddButton(QStringLiteral("BtnSystemStop"), QStringLiteral("停用"));
    BtnSystemStartEx = AddButton(QStringLiteral("BtnSystemStartEx"), QStringLiteral("启用"));
    BtnSystemStart = AddButton(QStringLiteral("BtnSystemStart"), QStringLiteral("启用"));
    connect(BtnSystemStartEx, &QPushButton::clicked, this, [this] { StartStop(true); });
    connect(BtnSystemStart, &QPushButton::clicked, this, [this] { StartStop(true); });
    connect(BtnSystemStop, &QPushButton::clicked, this, [this] { StartStop(false); });
    connect(BtnControlType, &QPushButton::clicked, this, [this] { SetControlType(); });
    connect(BtnClose, &QPushButton::clicked, this, [this] { CloseDialog(*this); });
    connect(ShowAll, &QRadioButton::toggled, this, [this] { applyFilter(); });
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (!item) return;
        m_node = item->data(0, Qt::UserRole).toString();
        applyFilter();
    });

    for (const auto& f : ListFields) m_list.FieldDefs().Add(QString::fromLatin1(f.name), f.type, f.type == ftString ? 500 : 0);
    m_list.CreateDataSet();
    m_list.CreateField(QStringLiteral("SelectMark"), ftBoolean, 0, fkCalculated);
    SystemGridEh->SetDataSet(&m_list);
    for (int i = 0; i < SystemGridEh->Columns().Count(); ++i) {
        TColumn& c = SystemGridEh->Columns()[i];
        c.SetVisible(false);
        for (const auto& f : ListFields)
            if (f.label && c.FieldName() == QString::fromLatin1(f.name)) {
                c.SetVisible(true);
                c.SetTitle(QString::fromUtf8(f.label));
                c.SetWidth(f.width);
            }
    }
    if (TColumn* c = SystemGridEh->Columns().FindColumnByField(QStringLiteral("SelectMark"))) {
        c->SetVisible(true);
        c->SetTitle(QString());
        c->SetWidth(24);
        c->SetIndex(0);
    }
    m_select = std::make_unique<TGridSelect>(SystemGridEh, QStringLiteral("SelectMark"), QStringLiteral("Sys_Fun"));
    m_select->Checkable = true;
    m_select->OnChange = [this](const QStringList& keys) {
        if (keys.isEmpty()) {
            QSignalBlocker block(IfCheckAll);
            IfCheckAll->setChecked(false);
        }
        UpdateButtons();
    };
    connect(IfCheckAll, &QCheckBox::toggled, this, [this](bool on) { on ? m_select->SelectAll() : m_select->UnselectAll(); });
    m_filter = m_list.OnFilterRecord.connect([this](TDataSet& ds, bool& accept) {
        if (ShowStarted->isChecked() && ds.FieldByName(QStringLiteral("StopUseState")).AsInteger() != 1) {
            accept = false;
            return;
        }
        accept = text(ds, "ParentSysNo") == (m_node == u"-1" ? QString() : m_node);
    });
    m_scroll = m_list.AfterScroll.connect([this](TDataSet&) {
        UpdateButtons();
        showDescription();
    });
    Initialize();
}

TSetObjUseDlgEx::~TSetObjUseDlgEx()
{
    // The row choice reads the list when it goes: before the list does.
    m_select.reset();
}

bool TSetObjUseDlgEx::superUser() const { return DataModule() && DataModule()->LoginInfo.LoginID == 1; }

QString TSetObjUseDlgEx::product() const { return DataModule() ? DataModule()->ProductNoList : QString(); }

void TSetObjUseDlgEx::PrepareView()
{
    TvqDM* dm = DataModule();
    if (dm) setCaption(QStringLiteral("配置管理(") + dm->MenuProductName + u')');
    m_singleSystem = dm && GetSysSwitchValue(QStringLiteral("SingleSys"), &dm->DBConn) == u"1";
    loadList();
    loadTree();
    ObjectPage->Load();
    if (m_singleSystem) {
        SysStartStop->setDataModule(dm);
        SysStartStop->LoadSystems();
        if (!VersionDlg) {
            // The product switch above the modules, without its own exit.
            VersionDlg = new TSetVersionDlg(*dm, ChangeVersionSheet);
            VersionDlg->setWindowFlags(Qt::Widget);
            VersionDlg->PanelTitle()->hide();
            VersionDlg->BitBtn1->hide();
            if (VersionDlg->datasetTAS081.Active() && VersionDlg->datasetTAS081.IsEmpty()) VersionDlg->Panel4->hide();
            VersionDlg->OnSwitched = [this](TSetVersionDlg&) { productSwitched(); };
            static_cast<QVBoxLayout*>(ChangeVersionSheet->layout())->insertWidget(0, VersionDlg);
        }
    }
    SetModuleEditing(false);
    m_pictureSwitch = dm && GetSysSwitchValue(QStringLiteral("GraphiMenu"), &dm->DBConn) == u"1";
    if (dm && m_pictureSwitch && !m_picture) {
        QWidget* panel = TabSheet5->findChild<QWidget*>(QStringLiteral("pnlPicture"));
        m_picture = CreatePictureMenuPage(panel, *dm);
        if (m_picture) {
            auto* centre = new QHBoxLayout(panel);
            centre->addStretch(1);
            centre->addWidget(m_picture->Widget());
            centre->addStretch(1);
            // The page the menu shows chooses the same system in the tree.
            m_picture->OnNodeChange = [this](const QString& nodeNo) {
                if (m_pages->currentWidget() == TabSheet5) SelectNode(nodeNo);
            };
        }
    } else if (m_picture) {
        m_picture->Reload();
    }
    m_pictureStale = false;
    UpdatePages(true);
}

void TSetObjUseDlgEx::ChangeVersion()
{
    TvqDM* dm = DataModule();
    if (!VersionDlg || !dm || !superUser()) return;
    VersionDlg->BtnactSetMenuClick();
    if (!VersionDlg->SwitchDone) return;
    m_singleSystem = GetSysSwitchValue(QStringLiteral("SingleSys"), &dm->DBConn) == u"1";
    RefreshAll();
    UpdatePages(true);
    setCaption(QStringLiteral("配置管理(") + dm->MenuProductName + u')');
    if (m_singleSystem) SetModuleEditing(true);
}

void TSetObjUseDlgEx::productSwitched()
{
    TvqDM* dm = DataModule();
    m_singleSystem = dm && GetSysSwitchValue(QStringLiteral("SingleSys"), &dm->DBConn) == u"1";
    UpdatePages();
    if (m_singleSystem) {
        m_pages->setCurrentWidget(ChangeVersionSheet);
        SysStartStop->LoadSystems();
    }
}

void TSetObjUseDlgEx::pageChanged()
{
    UpdateButtons();
    if (m_pages->currentWidget() != TabSheet5 || !m_picture) return;
    // Picture mode: the menu at the system chosen on the page of systems.
    if (m_pictureStale) {
        m_picture->Reload();
        m_pictureStale = false;
    }
    m_picture->ShowNode(m_node == u"-1" ? QStringLiteral("0") : m_node);
}

void TSetObjUseDlgEx::AdjustPictureMenu()
{
    if (!m_picture || !superUser()) return;
    m_picture->Adjust(this);
}

void TSetObjUseDlgEx::RefreshAll()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    dm->InitAfterLogin();
    if (m_singleSystem) SysStartStop->LoadSystems();
    const QString key = m_list.IsEmpty() ? QString() : text(m_list, "Sys_Fun");
    loadList();
    loadTree();
    if (!key.isEmpty()) m_list.Locate(QStringLiteral("Sys_Fun"), Variant(key));
    ObjectPage->Load();
}

void TSetObjUseDlgEx::UpdatePages(bool force)
{
    const int systemPage = m_pages->indexOf(m_systemPage);
    const int objectPage = m_pages->indexOf(ObjectPage);
    const int versionPage = m_pages->indexOf(ChangeVersionSheet);
    TClientDataSet& list = m_list;
    const bool filtered = list.Filtered();
    list.SetFiltered(false);
    const bool listed = !list.IsEmpty();
    list.SetFiltered(filtered);
    m_pages->setTabVisible(versionPage, m_singleSystem && !m_systemPageOnly);
    m_pages->setTabVisible(systemPage, listed || m_systemPageOnly);
    m_pages->setTabVisible(objectPage, ObjectPage->HasObjects() && !m_systemPageOnly);
    m_pages->setTabVisible(m_pages->indexOf(TabSheet5), m_picture && m_pictureSwitch && m_picture->HasNodes() && !m_systemPageOnly);
    if (force || !m_pages->isTabVisible(m_pages->currentIndex()))
        for (int i : {versionPage, systemPage, objectPage})
            if (m_pages->isTabVisible(i)) {
                m_pages->setCurrentIndex(i);
                break;
            }
}

void TSetObjUseDlgEx::ShowSystemPageOnly()
{
    m_systemPageOnly = true;
    UpdatePages(true);
}

void TSetObjUseDlgEx::setPagesLocked(bool locked)
{
    // While a page edits, the window neither changes pages nor closes.
    m_pages->tabBar()->setEnabled(!locked);
    if (BtnClose) BtnClose->setEnabled(!locked);
}

void TSetObjUseDlgEx::SetModuleEditing(bool on, bool save)
{
    const bool superUser = this->superUser();
    for (QPushButton* b : {BitBtnSelSing, BitCancel, BitBtnOk, BitBtnSetSing}) b->setVisible(superUser);
    BitBtnOk->setEnabled(on);
    BitCancel->setEnabled(on);
    BitBtnSelSing->setEnabled(!on);
    BitBtnSetSing->setEnabled(!on && VersionDlg);
    SysStartStop->gridSystems->setEnabled(on);
    setPagesLocked(on);
    if (on) return;
    if (save && SysStartStop->SaveSingleSystem()) {
        SysChanged = true;
        RefreshAll();
        UpdatePages();
    } else if (m_singleSystem) {
        SysStartStop->LoadSystems();
    }
}

void TSetObjUseDlgEx::loadList()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    const QString prd = sql::quotedLiteral(PlainProductNo(product()));
    m_list.DisableControls();
    m_list.SetFiltered(false);
    m_list.EmptyDataSet();
    auto add = [this](const QString& mark, const QString& key, const QString& sysNo, const QString& functionNo,
                      const QString& parent, const QString& name, int state, const QString& stateText,
                      const QString& modes, int startType, const QString& descr) {
        m_list.AppendRecord({Variant(name), Variant(stateText), Variant(controlTypeText(modes, startType, state == 1)),
                             Variant(mark), Variant(key), Variant(sysNo), Variant(functionNo), Variant(parent),
                             Variant(int64_t(state)), Variant(modes), Variant(int64_t(startType)), Variant(descr)});
    };
    TADODataSet ds;
    ds.SetConnection(&dm->DBConn);
    ds.SetCommandText(QStringLiteral("SELECT SysNo, ParentSysNo, SysName, ISNULL(StopUseState, 0) AS StopUseState FROM TAF201 "
                                     "WHERE IfDisplayInMenu = 1 AND ISNULL(IfUnStopUse, 0) = 0 AND PrdNo = %1 "
                                     "ORDER BY NoPath, ListSn")
                          .arg(prd));
    ds.Open();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const int state = ds.FieldByName(QStringLiteral("StopUseState")).AsInteger() ? 1 : 0;
        add(QStringLiteral("X"), text(ds, "SysNo"), text(ds, "SysNo"), QString(), text(ds, "ParentSysNo"), text(ds, "SysName"),
            state, state ? QStringLiteral("启用") : QStringLiteral("停用"), QString(), 0, QString());
    }
    ds.Close();
    // System functions sit under the system of their object; those of no
    // system of the product with the global switches.
    ds.SetCommandText(QStringLiteral("SELECT F.FunctionNo, F.FunctionName, ISNULL(F.UserIfStart, 0) AS UserIfStart, "
                                     "F.ContlTypeProjList, ISNULL(F.StartType, 0) AS StartType, F.FunctionDescr, "
                                     "(SELECT MIN(V.SysNo) FROM VAS030_01 V WHERE V.ObjectNo = F.ObjectNo AND V.PrdNo = %1) "
                                     "AS SysNo FROM TAS115 F WHERE F.OutStartState = 1 AND ISNULL(F.IfUserCfg, 0) = 1 "
                                     "AND ISNULL(F.FunctionType, '0') = '0' AND ISNULL(F.AdmissCfgFunctionMark, 1) > 0 "
                                     "ORDER BY F.ListSn, F.FunctionNo")
                          .arg(prd));
    ds.Open();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const int state = ds.FieldByName(QStringLiteral("UserIfStart")).AsInteger() ? 1 : 0;
        const QString sys = text(ds, "SysNo");
        add(QStringLiteral("G"), sys + text(ds, "FunctionNo"), sys, text(ds, "FunctionNo"), sys.isEmpty() ? GlobalNode : sys,
            text(ds, "FunctionName"), state, state ? QStringLiteral("启用") : QStringLiteral("停用"),
            text(ds, "ContlTypeProjList"), ds.FieldByName(QStringLiteral("StartType")).AsInteger(), text(ds, "FunctionDescr"));
    }
    ds.Close();
    ds.SetCommandText(QStringLiteral("SELECT CfgNo, CfgName, CfgValue, ISNULL(StopUseState, 0) AS StopUseState, [Exp] FROM TAS114 "
                                     "WHERE ISNULL(AdmissCfgFunctionMark, 1) > 0 AND IfUserCfg = 1 AND (CfgNo = %1 OR "
                                     "(OutStartState = 1 AND (CfgType = 1 OR CfgNo IN ('TAS069', 'MainMenu', 'CommMenu', "
                                     "'GraphiMenu')))) ORDER BY CfgNo")
                          .arg(sql::quotedLiteral(SummaryLevels)));
    ds.Open();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString no = text(ds, "CfgNo");
        const int state = ds.FieldByName(QStringLiteral("StopUseState")).AsInteger() ? 1 : 0;
        QString stateText = state ? QStringLiteral("启用") : QStringLiteral("停用");
        if (no == SummaryLevels)
            stateText = text(ds, "CfgValue");
        else if (no == u"TAS069")
            stateText = state ? QStringLiteral("不可重复") : QStringLiteral("可重复");
        else if (no == u"MainMenu" || no == u"CommMenu" || no == u"GraphiMenu")
            stateText = state ? QStringLiteral("启用") : QStringLiteral("关闭");
        add(QStringLiteral("Q"), no, no, no, GlobalNode, text(ds, "CfgName").isEmpty() ? no : text(ds, "CfgName"), state,
            stateText, QString(), 0, text(ds, "Exp"));
    }
    m_list.SetFiltered(true);
    m_list.EnableControls();
    m_list.First();
}

void TSetObjUseDlgEx::loadTree()
{
    const QString keep = m_node;
    QSignalBlocker block(TreeView);
    TreeView->clear();
    auto* root = new QTreeWidgetItem(TreeView, {QStringLiteral("系统配置")});
    root->setData(0, Qt::UserRole, QStringLiteral("-1"));
    QHash<QString, QTreeWidgetItem*> nodes;
    TDataSet rows;
    rows.Clone(m_list);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        if (text(rows, "TypeMark") != u"X") continue;
        const QString sys = text(rows, "SysNo");
        QTreeWidgetItem* parent = nodes.value(text(rows, "ParentSysNo"), root);
        const bool stopped = rows.FieldByName(QStringLiteral("StopUseState")).AsInteger() != 1;
        auto* item = new QTreeWidgetItem(parent, {text(rows, "Name") + (stopped ? QStringLiteral("功能配置(停用)")
                                                                                : QStringLiteral("功能配置"))});
        item->setData(0, Qt::UserRole, sys);
        nodes.insert(sys, item);
    }
    auto* global = new QTreeWidgetItem(TreeView, {QStringLiteral("全局功能配置")});
    global->setData(0, Qt::UserRole, GlobalNode);
    TreeView->expandAll();
    block.unblock();
    SelectNode(keep);
}

void TSetObjUseDlgEx::SelectNode(const QString& id)
{
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == id) {
            if (TreeView->currentItem() == *it) {
                m_node = id;
                applyFilter();
            } else {
                TreeView->setCurrentItem(*it);
            }
            return;
        }
    if (TreeView->topLevelItemCount() > 0) TreeView->setCurrentItem(TreeView->topLevelItem(0));
}

void TSetObjUseDlgEx::applyFilter()
{
    m_list.SetFiltered(false);
    m_list.SetFiltered(true);
    if (m_select) {
        QSignalBlocker block(IfCheckAll);
        IfCheckAll->setChecked(false);
        m_select->UnselectAll();
    }
    bool anyMode = false;
    TDataSet rows;
    rows.Clone(m_list);
    for (rows.First(); !rows.Eof(); rows.Next()) anyMode = anyMode || !text(rows, "ControlType").isEmpty();
    if (TColumn* c = SystemGridEh->Columns().FindColumnByField(QStringLiteral("ControlType"))) c->SetVisible(anyMode);
    m_list.First();
    UpdateButtons();
    showDescription();
}

void TSetObjUseDlgEx::showDescription()
{
    if (m_list.IsEmpty()) {
        SystemRichEdit->clear();
        return;
    }
    SystemRichEdit->setPlainText(text(m_list, "Name") + QStringLiteral("配置说明:\n    ") + text(m_list, "DescrList"));
}

void TSetObjUseDlgEx::UpdateButtons()
{
    for (QPushButton* b : {BtnSystemStart, BtnSystemStop, BtnSystemStartEx, BtnControlType}) b->hide();
    // The start, stop and control-mode buttons act on the page of systems and functions only.
    const bool systemPage = m_pages->currentWidget() == m_systemPage;
    if (!superUser() || m_list.IsEmpty() || !systemPage) return;
    auto started = [](const QString& state) { return state == u"启用" || state == u"不可重复"; };
    if (m_select && m_select->SelectedCount() >= 2) {
        int on = 0, off = 0;
        TDataSet view;
        view.Clone(m_list);
        for (view.First(); !view.Eof(); view.Next())
            if (m_select->IsSelected(view.FieldByName(QStringLiteral("Sys_Fun")).Value()))
                ++(started(text(view, "StopStateNm")) ? on : off);
        (off == 0 ? BtnSystemStop : BtnSystemStart)->show();
        if (on > 0 && off > 0) {
            BtnSystemStart->hide();
            BtnSystemStop->show();
            BtnSystemStartEx->show();
        }
        return;
    }
    if (text(m_list, "FunctionNo") == SummaryLevels) return;
    const bool isStarted = started(text(m_list, "StopStateNm"));
    (isStarted ? BtnSystemStop : BtnSystemStart)->show();
    BtnControlType->setVisible(isStarted && !text(m_list, "ContlTypeProjList").isEmpty());
}

void TSetObjUseDlgEx::StartStop(bool start)
{
    TvqDM* dm = DataModule();
    if (!dm || m_list.IsEmpty() || !superUser()) return;
    const QString question = start ? QStringLiteral("您确定启用选择的系统吗?") : QStringLiteral("您确定停用所选择的系统吗?");
    if (MessageBox(this, question, GetPhrase(7008), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK) return;
    // The ticked rows in list order, or else the current row.
    struct Row {
        QString mark, key, sysNo, functionNo;
    };
    std::vector<Row> rows;
    const QString current = text(m_list, "Sys_Fun");
    if (m_select->SelectedCount() > 0) {
        TDataSet view;
        view.Clone(m_list);
        for (view.First(); !view.Eof(); view.Next())
            if (m_select->IsSelected(view.FieldByName(QStringLiteral("Sys_Fun")).Value()))
                rows.push_back({text(view, "TypeMark"), text(view, "Sys_Fun"), text(view, "SysNo"), text(view, "FunctionNo")});
    } else {
        rows.push_back({text(m_list, "TypeMark"), current, text(m_list, "SysNo"), text(m_list, "FunctionNo")});
    }
    bool refused = false;
    bool failed = false;
    for (const Row& r : rows) {
        try {
            if (r.mark == u"X") {
                SetSysStartStop(dm->DBConn, r.sysNo, start, product());
            } else if (r.mark == u"G") {
                // A refused start is shown; the run goes on with the next row.
                const QString refusal = SetFunctionUserStart(dm->DBConn, r.functionNo, start);
                if (!refusal.isEmpty()) {
                    refused = true;
                    MessageBox(this, refusal, GetPhrase(7008), MB_OK);
                }
            } else if (r.mark == u"Q" && r.key != SummaryLevels) {
                SetSysSwitchState(dm->DBConn, r.key, start);
            }
        } catch (const std::exception& e) {
            MessageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
            failed = true;
            break;
        }
    }
    SaveControlData(QStringLiteral("1"), product());
    if (failed || (rows.size() == 1 && refused)) {
        UpdateButtons();
        return;
    }
    SysChanged = true;
    m_pictureStale = true;
    loadList();
    loadTree();
    m_list.Locate(QStringLiteral("Sys_Fun"), Variant(current));
    UpdateButtons();
    UpdatePages();
}

void TSetObjUseDlgEx::SetControlType()
{
    TvqDM* dm = DataModule();
    if (!dm || m_list.IsEmpty() || !superUser()) return;
    const QString function = text(m_list, "FunctionNo");
    TControlTypeDlg dlg(this);
    dlg.setDataModule(dm);
    if (!dlg.ShowForFunction(function)) return;
    SaveControlData(QStringLiteral("1"), product());
    SysChanged = true;
    const QString key = text(m_list, "Sys_Fun");
    loadList();
    applyFilter();
    m_list.Locate(QStringLiteral("Sys_Fun"), Variant(key));
}

void TSetObjUseDlgEx::FormCloseQuery(bool& canClose)
{
    if (!superUser() || !SysChanged) return;
    if (m_pages->isTabVisible(m_pages->indexOf(TabSheet5))) {
        // After a change the picture menu may need its buttons placed anew.
        if (MessageBox(this, QStringLiteral("已有系统启用或停用，是否调整图形菜单？"), captionHint(), MB_YESNO | MB_ICONINFORMATION,
                       0, QStringLiteral("图形菜单调整,退出")) == IDYES) {
            m_pages->setCurrentWidget(TabSheet5);
            SysChanged = false;
            AdjustPictureMenu();
        }
        if (OnReLogin) OnReLogin();
        return;
    }
    if (MessageBox(this, QStringLiteral("退出将重新登录系统。\n\r是否退出？"), captionHint(), MB_YESNO | MB_ICONINFORMATION) != IDYES) {
        canClose = false;
        return;
    }
    if (OnReLogin) OnReLogin();
}

} // namespace orvia::modules::system
