/*
 * Runs the configuration window, where systems, functions and global switches are started and
 * stopped, with further pages for modules, objects and the picture menu. loadList reads the rows
 * from the database into m_rows and m_treeRows, loadTree builds and prunes the tree from them and
 * fills m_list, and the chosen node then filters the grid. Every reload needs that order, since
 * pruning may move rows to another parent. Writes are open to the super user only; they set
 * SysChanged, which makes FormCloseQuery deal with a new login.
 */
#include "modules/system/config/TSetObjUseDlgEx.h"

#include "modules/system/config/CloseDialog.h"
#include "modules/system/config/DescriptionBox.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/ConfigTexts.h"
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
#include "platform/ui/grid/DataSetGridModel.h"

#include <algorithm>
#include <limits>
#include <optional>

#include <QCheckBox>
#include <QColor>
#include <QResizeEvent>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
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

// Id of the tree node that holds the global switches. GlobalPath begins with it, so the rows of
// that node are found by path in the same way as those of a system.
const QString GlobalNode = QStringLiteral("20000");
const QString GlobalPath = QStringLiteral("/20000/20001/");
// Key of the one global row that shows a value instead of a state. UpdateButtons offers no buttons
// for it, and StartStop passes over it when it is ticked along with others.
const QString SummaryLevels = QStringLiteral("报表汇总级次");

// Fields of the list, in column order; only the first four are shown.
const struct {
    // A null label keeps a column hidden. fillList appends its values by position, so a change to
    // the order of these entries needs the same change there.
    const char* name;
    TFieldType type;
    const char* label;
    int width;
} ListFields[] = {{"Name", ftString, "系统与功能", 300},      {"StopStateNm", ftString, "启用状态", 90},
                  {"ControlType", ftString, "控制方式", 120}, {"TypeMark", ftString, nullptr, 0},
                  {"Sys_Fun", ftString, nullptr, 0},          {"SysNo", ftString, nullptr, 0},
                  {"FunctionNo", ftString, nullptr, 0},       {"ParentSysNo", ftString, nullptr, 0},
                  {"StopUseState", ftInteger, nullptr, 0},    {"ContlTypeProjList", ftString, nullptr, 0},
                  {"StartType", ftInteger, nullptr, 0},       {"DescrList", ftString, nullptr, 0},
                  {"NoPath", ftString, nullptr, 0}};

// Values are trimmed on reading, so that keys padded with blanks still compare equal to node ids
// and path parts.
QString text(TDataSet& ds, const char* field) { return ds.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

// The mode in force of a started row: item StartType of the "|" list.
QString controlTypeText(const QString& modes, int startType, bool started)
{
    // The index counts from zero: with modes "A|B|C" and startType 1 the text is "B". A stopped
    // row, an empty list or an index outside it gives an empty text, and applyFilter hides the
    // column when no row has one.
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
    // The embedded dialog becomes an ordinary child widget of the page. Its title and button panel
    // are hidden because the page has its own buttons, which drive it through SetModuleEditing.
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
    // Checked before the toggled signal is connected further down, so applyFilter does not run
    // while the list has no fields yet.
    ShowAll->setChecked(true);
    options->addWidget(ShowAll);
    options->addWidget(ShowStarted);
    options->addStretch(1);
    IfCheckAll = new QCheckBox(QStringLiteral("全选"), page);
    IfCheckAll->setObjectName(QStringLiteral("IfCheckAll"));
    options->addWidget(IfCheckAll);
    pageLayout->addLayout(options);
    auto* splitter = m_splitter = new QSplitter(page);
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
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 600});
    pageLayout->addWidget(splitter, 1);

    ObjectPage = new TObjectStartStopPage(*this, m_pages);
    m_pages->addTab(ObjectPage, QStringLiteral("对象配置"));
    // A save on the object page can change what the login may use, so the other pages are read
    // again before their visibility is worked out.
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
    // Connected after the last addTab. Adding the first tab already emits currentChanged, and
    // pageChanged would then reach buttons that are created only below.
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { pageChanged(); });

    btnCancel()->hide();
    BtnClose = AddButton(QStringLiteral("BtnClose"), QStringLiteral("退出"));
    BtnControlType = AddButton(QStringLiteral("BtnControlType"), QStringLiteral("控制方式"));
    BtnSystemStop = AddButton(QStringLiteral("BtnSystemStop"), QStringLiteral("停用"));
    BtnSystemStartEx = AddButton(QStringLiteral("BtnSystemStartEx"), QStringLiteral("启用"));
    BtnSystemStart = AddButton(QStringLiteral("BtnSystemStart"), QStringLiteral("启用"));
    // Both start buttons do the same. UpdateButtons shows this one only next to the stop button,
    // when started and stopped rows are ticked together.
    connect(BtnSystemStartEx, &QPushButton::clicked, this, [this] { StartStop(true); });
    connect(BtnSystemStart, &QPushButton::clicked, this, [this] { StartStop(true); });
    connect(BtnSystemStop, &QPushButton::clicked, this, [this] { StartStop(false); });
    connect(BtnControlType, &QPushButton::clicked, this, [this] { SetControlType(); });
    connect(BtnClose, &QPushButton::clicked, this, [this] { CloseDialog(*this); });
    // One connection covers both radio buttons: they exclude each other, so choosing either
    // toggles ShowAll exactly once.
    connect(ShowAll, &QRadioButton::toggled, this, [this] { applyFilter(); });
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) nodeChosen(item);
    });

    for (const auto& f : ListFields) m_list.FieldDefs().Add(QString::fromLatin1(f.name), f.type, f.type == ftString ? 500 : 0);
    m_list.CreateDataSet();
    // The tick column is a calculated field added after the stored ones, so fillList passes no
    // value for it.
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
        c->SetTitle(QStringLiteral(" "));
        c->SetWidth(24);
        c->SetIndex(0);
    }
    // Ticks are looked up by the value of Sys_Fun and not by row position, so the key of a row
    // must tell it apart from the others in the list.
    m_select = std::make_unique<TGridSelect>(SystemGridEh, QStringLiteral("SelectMark"), QStringLiteral("Sys_Fun"));
    m_select->Checkable = true;
    m_select->OnChange = [this](const QStringList& keys) {
        if (keys.isEmpty()) {
            // Signals are blocked because unchecking the box would otherwise call UnselectAll from
            // within the change of selection.
            QSignalBlocker block(IfCheckAll);
            IfCheckAll->setChecked(false);
        }
        UpdateButtons();
    };
    connect(IfCheckAll, &QCheckBox::toggled, this, [this](bool on) { on ? m_select->SelectAll() : m_select->UnselectAll(); });
    // Decides which rows the chosen node shows. The root shows top-level systems, a node with
    // children the rows directly under it, and a node without children everything below it at any
    // depth except its own row. For the childless node 30, a row with path "/10/30/31/" passes,
    // while the row of system 30 itself does not.
    m_filter = m_list.OnFilterRecord.connect([this](TDataSet& ds, bool& accept) {
        if (ShowStarted->isChecked() && ds.FieldByName(QStringLiteral("StopUseState")).AsInteger() != 1) {
            accept = false;
            return;
        }
        if (m_node == u"-1")
            accept = text(ds, "FunctionNo").isEmpty() && text(ds, "ParentSysNo").isEmpty();
        else if (m_nodeHasChildren)
            accept = text(ds, "ParentSysNo") == m_node;
        else
            accept = text(ds, "Sys_Fun") != m_node && text(ds, "NoPath").contains(u'/' + m_node + u'/');
    });
    // Stopped states stand out.
    SystemGridEh->OnGetCellParams = [](TCellParams& p) {
        if (p.column && p.column->FieldName() == u"StopStateNm" && (p.text == u"停用" || p.text == u"可重复"))
            p.textColor = QColor(255, 0, 0);
    };
    // Lets eventFilter notice when the description box gets a new width.
    SystemRichEdit->installEventFilter(this);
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

// Without a data module this is false, so the write actions guarded by it do nothing.
bool TSetObjUseDlgEx::superUser() const { return DataModule() && DataModule()->LoginInfo.LoginID == 1; }

QString TSetObjUseDlgEx::product() const { return DataModule() ? DataModule()->ProductNoList : QString(); }

void TSetObjUseDlgEx::PrepareView()
{
    TvqDM* dm = DataModule();
    if (dm) setCaption(QStringLiteral("配置管理(") + dm->MenuProductName + u')');
    // Must be known before loadList, which in single-system mode keeps only one subtree. The tree
    // is then built from the rows that loadList collected.
    m_singleSystem = dm && GetSysSwitchValue(QStringLiteral("SingleSys"), &dm->DBConn) == u"1";
    loadList();
    loadTree();
    ObjectPage->Load();
    if (m_singleSystem) {
        SysStartStop->setDataModule(dm);
        SysStartStop->LoadSystems();
        // The product dialog is created once and kept, so later calls only reload the systems. It
        // has to exist before SetModuleEditing below, which enables the product button only when
        // it does.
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
    // The picture page is built on the first call that finds the switch on; later calls just
    // reload it. If creation gives null, the page stays hidden and the next call tries again.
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
                // Node changes reported while another page is in front leave the choice in the
                // tree alone.
                if (m_pages->currentWidget() == TabSheet5) SelectNode(nodeNo);
            };
        }
    } else if (m_picture) {
        m_picture->Reload();
    }
    m_pictureStale = false;
    // Forced, so the window opens on the first visible page and not on whichever was current
    // before.
    UpdatePages(true);
}

void TSetObjUseDlgEx::ChangeVersion()
{
    TvqDM* dm = DataModule();
    if (!VersionDlg || !dm || !superUser()) return;
    // Runs the switch as if the user had pressed the button in the embedded dialog. SwitchDone
    // tells whether a switch took place; if not, nothing here is reloaded.
    VersionDlg->BtnactSetMenuClick();
    if (!VersionDlg->SwitchDone) return;
    // The new product may differ in its mode, which loadList uses, so the switch is read again
    // before RefreshAll. In single-system mode the user goes straight on to choosing the system.
    m_singleSystem = GetSysSwitchValue(QStringLiteral("SingleSys"), &dm->DBConn) == u"1";
    RefreshAll();
    UpdatePages(true);
    setCaption(QStringLiteral("配置管理(") + dm->MenuProductName + u')');
    if (m_singleSystem) SetModuleEditing(true);
}

void TSetObjUseDlgEx::productSwitched()
{
    TvqDM* dm = DataModule();
    // Called back by the product dialog. It renews the mode and the visible pages and, in
    // single-system mode, brings the module page to the front; the lists themselves are reloaded
    // in RefreshAll.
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
    // The tree calls its root "-1", whereas the picture menu is given "0" for it.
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
    // The login data is read anew first, because the lists loaded below depend on it.
    dm->InitAfterLogin();
    if (m_singleSystem) SysStartStop->LoadSystems();
    // The key is taken before the reload, since fillList empties the dataset and ends on the first
    // row. Locate then returns to the same row if it is still listed.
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
    // The filter is lifted for the test, so that a node or the started-only choice with no
    // matching rows does not hide the whole page. The earlier filter state is put back right
    // after.
    list.SetFiltered(false);
    const bool listed = !list.IsEmpty();
    list.SetFiltered(filtered);
    m_pages->setTabVisible(versionPage, m_singleSystem && !m_systemPageOnly);
    m_pages->setTabVisible(systemPage, listed || m_systemPageOnly);
    m_pages->setTabVisible(objectPage, ObjectPage->HasObjects() && !m_systemPageOnly);
    m_pages->setTabVisible(m_pages->indexOf(TabSheet5), m_picture && m_pictureSwitch && m_picture->HasNodes() && !m_systemPageOnly);
    // Without force the page changes only when the current one has just been hidden. The first
    // visible page in the order modules, systems, objects wins; the picture menu is not chosen
    // here.
    if (force || !m_pages->isTabVisible(m_pages->currentIndex()))
        for (int i : {versionPage, systemPage, objectPage})
            if (m_pages->isTabVisible(i)) {
                m_pages->setCurrentIndex(i);
                break;
            }
}

void TSetObjUseDlgEx::ShowSystemPageOnly()
{
    // The flag stays set, so later calls of UpdatePages keep the other pages hidden too. The
    // systems page then remains visible even with an empty list.
    m_systemPageOnly = true;
    UpdatePages(true);
}

void TSetObjUseDlgEx::setPagesLocked(bool locked)
{
    // While a page edits, the window neither changes pages nor closes.
    m_pages->tabBar()->setEnabled(!locked);
    if (BtnClose) BtnClose->setEnabled(!locked);
}

// Switches the module page between viewing and editing. Starting to edit locks the tabs and the
// exit button; ending it unlocks them and then either saves or discards the choice.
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
    // A save that succeeds reloads everything, because the single system decides which rows exist.
    // A cancelled or failed save reads the stored systems again in single-system mode, which drops
    // the user's unsaved choice.
    if (save && SysStartStop->SaveSingleSystem()) {
        SysChanged = true;
        RefreshAll();
        UpdatePages();
    } else if (m_singleSystem) {
        SysStartStop->LoadSystems();
    }
}

// Collects systems, functions and global switches into m_rows, and the systems also into
// m_treeRows. The grid is not touched here: loadTree must follow, as it may still move rows and
// then calls fillList.
void TSetObjUseDlgEx::loadList()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    const QString plain = PlainProductNo(product());
    const QString prd = sql::quotedLiteral(plain);
    m_rows.clear();
    m_treeRows.clear();

    // The product's systems, all of them: the tree walks parents through them.
    struct System {
        QString sysNo, parent, name, path, descr;
        int listSn = 0;
        int state = 0;
        bool displayed = false;
        bool unStoppable = false;
    };
    std::vector<System> all;
    QHash<QString, int> bySysNo;
    TADODataSet ds;
    ds.SetConnection(&dm->DBConn);
    ds.SetCommandText(QStringLiteral("SELECT SysNo, ParentSysNo, SysName, NoPath, ListSn, ISNULL(StopUseState, 0) AS StopUseState, "
                                     "ISNULL(IfDisplayInMenu, 0) AS IfDisplayInMenu, ISNULL(IfUnStopUse, 0) AS IfUnStopUse, SysDescr "
                                     "FROM TAF201 WHERE PrdNo = %1 ORDER BY NoPath, ListSn")
                          .arg(prd));
    ds.Open();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        System r{text(ds, "SysNo"), text(ds, "ParentSysNo"), text(ds, "SysName"), text(ds, "NoPath"), text(ds, "SysDescr"),
                 ds.FieldByName(QStringLiteral("ListSn")).AsInteger(), ds.FieldByName(QStringLiteral("StopUseState")).AsInteger() ? 1 : 0,
                 ds.FieldByName(QStringLiteral("IfDisplayInMenu")).AsInteger() == 1,
                 ds.FieldByName(QStringLiteral("IfUnStopUse")).AsInteger() == 1};
        // Indexes are stored because the vector is still growing and may move its elements.
        // Pointers into it are taken only after this loop.
        bySysNo.insert(r.sysNo, int(all.size()));
        all.push_back(r);
    }
    ds.Close();
    // A system named as parent by another one is not a leaf. The set is used below to drop groups
    // that have no displayed leaf.
    QSet<QString> parents;
    for (const System& r : all)
        if (!r.parent.isEmpty()) parents.insert(r.parent);
    // Single-system mode: only the subtree of the first started top-level system.
    QString only;
    if (m_singleSystem) {
        // Among started top-level systems the one with the lowest ListSn wins. If there is none,
        // the placeholder matches no system path, so no system is shown; an empty string would
        // lift the restriction instead.
        const System* first = nullptr;
        for (const System& r : all)
            if (r.parent.isEmpty() && r.state == 1 && (!first || r.listSn < first->listSn)) first = &r;
        only = first ? first->sysNo : QStringLiteral("\x01");
    }
    // The slashes on both sides make whole numbers match: system 1 is not found in "/10/30/", but
    // 10 and 30 are.
    auto inPath = [](const QString& path, const QString& sysNo) { return path.contains(u'/' + sysNo + u'/'); };
    std::vector<const System*> shown; // displayed systems with a displayed leaf at or below them
    for (const System& r : all) {
        if (!r.displayed || (!only.isEmpty() && !inPath(r.path, only))) continue;
        // A displayed leaf counts for every system in its path, itself included. A group whose
        // leaves are all hidden is therefore left out, even if it is marked as displayed itself.
        const bool hasLeaf = std::any_of(all.begin(), all.end(), [&](const System& leaf) {
            return leaf.displayed && !parents.contains(leaf.sysNo) && inPath(leaf.path, r.sysNo);
        });
        if (hasLeaf) shown.push_back(&r);
    }
    // The ListSn of the system at a level of a path (the first element is level 1).
    auto listSnAt = [&](const QString& path, int level) -> std::optional<int> {
        const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
        // For the path "/10/30/", level 2 gives the ListSn of system 30, while level 3 gives
        // nothing. The caller decides what stands in for a missing level.
        if (level > parts.size()) return std::nullopt;
        const auto it = bySysNo.constFind(parts.at(level - 1));
        if (it == bySysNo.constEnd()) return std::nullopt;
        return all[*it].listSn;
    };
    // The lowest possible integer makes a shorter path sort ahead of longer ones with the same
    // beginning, so a system comes before its subsystems.
    constexpr int Missing = std::numeric_limits<int>::min();

    for (const System* r : shown) {
        // Added before the test below, so a system that cannot be stopped may still serve as a
        // tree node although it has no row of its own.
        m_treeRows.push_back({r->sysNo, r->parent, r->name, r->path, r->listSn, r->state});
        if (r->unStoppable) continue; // started with its parent, never offered
        ListRow row;
        // The mark tells the kinds of row apart: X for a system, G for a function, Q for a global
        // switch. StartStop picks the matching write by it.
        row.mark = QStringLiteral("X");
        row.key = row.sysNo = r->sysNo;
        row.parent = r->parent;
        row.path = r->path;
        row.name = r->name;
        row.state = r->state;
        row.stateText = r->state ? QStringLiteral("启用") : QStringLiteral("停用");
        row.descr = r->descr;
        // Five levels of ListSn and then the system's own. With ListSn 5 for system 10 and 2 for
        // system 30 below it, 30 gets 5, 2, three missing values and 2, and so follows 10 with its
        // 5 and four missing values.
        for (int level = 1; level <= 5; ++level) row.sortKey[level - 1] = listSnAt(r->path, level).value_or(Missing);
        row.sortKey[5] = r->listSn;
        m_rows.push_back(row);
    }

    // The user-configurable functions, each under the system the menu group
    // places it in, or else at the place of its object in the product.
    const QString menuGroup = GetSysCfgText(plain + QStringLiteral("菜单"), &dm->DBConn);
    // The joins can return one function several times. The order by system numbers makes the first
    // of those rows well defined, and the loop keeps only that one.
    ds.SetCommandText(QStringLiteral("SELECT F.FunctionNo, F.FunctionName, ISNULL(F.UserIfStart, 0) AS UserIfStart, "
                                     "F.ContlTypeProjList, ISNULL(F.StartType, 0) AS StartType, F.FunctionDescr, "
                                     "V.SysNo, V.NoPath, V.ListSn, P.SysNo AS PlacedSysNo, PS.NoPath AS PlacedPath "
                                     "FROM TAS115 F INNER JOIN VAS030_01 V ON V.ObjectNo = F.ObjectNo AND V.PrdNo = %1 "
                                     "LEFT OUTER JOIN TAS177 P ON P.SysFunctionNo = F.FunctionNo AND P.PrdNo = %2 "
                                     "LEFT OUTER JOIN TAF201 PS ON PS.SysNo = P.SysNo "
                                     "WHERE F.OutStartState = 1 AND ISNULL(F.IfUserCfg, 0) = 1 "
                                     "AND ISNULL(F.FunctionType, '0') = '0' AND ISNULL(F.AdmissCfgFunctionMark, 1) > 0 "
                                     "ORDER BY F.ListSn, F.FunctionNo, V.SysNo, P.SysNo")
                          .arg(prd, sql::quotedLiteral(menuGroup)));
    ds.Open();
    QSet<QString> functions;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString no = text(ds, "FunctionNo");
        if (functions.contains(no)) continue; // an object placed twice lists its function once
        functions.insert(no);
        const QString placed = text(ds, "PlacedSysNo");
        const QString objectSys = placed.isEmpty() ? text(ds, "SysNo") : placed;
        const QString path = placed.isEmpty() ? text(ds, "NoPath") : text(ds, "PlacedPath");
        ListRow row;
        row.mark = QStringLiteral("G");
        // The key joins system and function number to keep it apart from the system's own key.
        // Function 205 placed in system 30 gets "30205"; when not placed, it repeats its own
        // number and gets "205205".
        row.sysNo = placed.isEmpty() ? no : placed;
        row.functionNo = no;
        row.key = row.sysNo + no;
        // Placed: right under that system. Else beside the system of its object,
        // under that system's parent; under the system itself when that one is
        // top-level, where no node would show it.
        const auto sys = bySysNo.constFind(objectSys);
        if (!placed.isEmpty())
            row.parent = placed;
        else
            row.parent = sys != bySysNo.constEnd() && !all[*sys].parent.isEmpty() ? all[*sys].parent : objectSys;
        row.path = path;
        row.name = text(ds, "FunctionName");
        row.state = ds.FieldByName(QStringLiteral("UserIfStart")).AsInteger() ? 1 : 0;
        row.stateText = row.state ? QStringLiteral("启用") : QStringLiteral("停用");
        row.modes = text(ds, "ContlTypeProjList");
        row.startType = ds.FieldByName(QStringLiteral("StartType")).AsInteger();
        row.descr = text(ds, "FunctionDescr");
        // Levels from the third on fall back to the ListSn of the object's system. For path
        // "/10/30/" with ListSn 5 and 2 and a function ListSn of 7 the key is 5, 2, 2, 2, 2, 7,
        // which puts the function behind system 30, whose third value is missing.
        const int own = sys != bySysNo.constEnd() ? all[*sys].listSn : Missing;
        for (int level = 1; level <= 5; ++level)
            row.sortKey[level - 1] = listSnAt(path, level).value_or(level >= 3 ? own : Missing);
        row.sortKey[5] = ds.FieldByName(QStringLiteral("ListSn")).AsInteger();
        m_rows.push_back(row);
    }
    ds.Close();

    // The global switches, first in the list.
    ds.SetCommandText(QStringLiteral("SELECT CfgNo, CfgName, CfgValue, ISNULL(StopUseState, 0) AS StopUseState, [Exp] FROM TAS114 "
                                     "WHERE ISNULL(AdmissCfgFunctionMark, 1) > 0 AND IfUserCfg = 1 AND (CfgNo = %1 OR "
                                     "(OutStartState = 1 AND (CfgType = 1 OR CfgNo IN ('TAS069', 'MainMenu', 'CommMenu', "
                                     "'GraphiMenu')))) ORDER BY CfgNo")
                          .arg(sql::quotedLiteral(SummaryLevels)));
    ds.Open();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString no = text(ds, "CfgNo");
        ListRow row;
        row.mark = QStringLiteral("Q");
        // The function number is filled as well, because an empty one marks a system in the node
        // filter, in the pruning and in GetContentKind.
        row.key = row.sysNo = row.functionNo = no;
        row.parent = GlobalNode;
        row.path = GlobalPath;
        row.name = text(ds, "CfgName").isEmpty() ? no : text(ds, "CfgName");
        row.state = ds.FieldByName(QStringLiteral("StopUseState")).AsInteger() ? 1 : 0;
        row.stateText = row.state ? QStringLiteral("启用") : QStringLiteral("停用");
        // UpdateButtons reads the state back from these words and takes only "启用" and "不可重复" as
        // started. A new wording here has to be added there too.
        if (no == SummaryLevels)
            row.stateText = text(ds, "CfgValue");
        else if (no == u"TAS069")
            row.stateText = row.state ? QStringLiteral("不可重复") : QStringLiteral("可重复");
        else if (no == u"MainMenu" || no == u"CommMenu" || no == u"GraphiMenu")
            row.stateText = row.state ? QStringLiteral("启用") : QStringLiteral("关闭");
        row.descr = text(ds, "Exp");
        // All switches share one key, so the stable sort keeps them in CfgNo order. Rows whose
        // first level has a positive ListSn come after them.
        row.sortKey.fill(0);
        m_rows.push_back(row);
    }
    std::stable_sort(m_rows.begin(), m_rows.end(), [](const ListRow& a, const ListRow& b) { return a.sortKey < b.sortKey; });
}

// Rewrites the dataset from m_rows with the filter off and the controls detached, so the grid does
// not follow each appended row. The filter returns at the end, still for the previously chosen
// node, until loadTree selects one again.
void TSetObjUseDlgEx::fillList()
{
    m_list.DisableControls();
    m_list.SetFiltered(false);
    m_list.EmptyDataSet();
    for (const ListRow& r : m_rows)
        m_list.AppendRecord({Variant(r.name), Variant(r.stateText), Variant(controlTypeText(r.modes, r.startType, r.state == 1)),
                             Variant(r.mark), Variant(r.key), Variant(r.sysNo), Variant(r.functionNo), Variant(r.parent),
                             Variant(int64_t(r.state)), Variant(r.modes), Variant(int64_t(r.startType)), Variant(r.descr),
                             Variant(r.path)});
    m_list.SetFiltered(true);
    m_list.EnableControls();
    m_list.First();
}

// Rebuilds the tree from m_treeRows in steps: remember the choice and the open nodes, place and
// sort the systems, prune, fold a single system, fill the grid's dataset, then restore the choice.
// Pruning counts entries of m_rows, so loadList must have run before.
void TSetObjUseDlgEx::loadTree()
{
    const QString keep = m_node;
    QSet<QString> expanded;
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
        if ((*it)->isExpanded()) expanded.insert((*it)->data(0, Qt::UserRole).toString());
    const bool first = TreeView->topLevelItemCount() == 0;
    // Clearing the tree and deleting nodes would otherwise announce current items while the tree
    // is half built, and nodeChosen would filter by them.
    QSignalBlocker block(TreeView);
    TreeView->clear();

    // A parent that is no tree row gives way to its nearest ancestor that is one.
    QHash<QString, const TreeRow*> rows;
    for (const TreeRow& r : m_treeRows) rows.insert(r.sysNo, &r);
    QHash<QString, QString> parentOf;
    for (const TreeRow& r : m_treeRows) parentOf.insert(r.sysNo, r.parent);
    auto treeParent = [&](const TreeRow& r) {
        QStringList up = r.path.split(u'/', Qt::SkipEmptyParts);
        if (!up.isEmpty()) up.removeLast();
        if (rows.contains(r.parent) || r.parent.isEmpty()) return r.parent;
        // With path "/10/20/30/" and no tree row for 20, system 30 goes under 10. If no ancestor
        // has a row, the empty result makes it a top-level node.
        for (qsizetype i = up.size() - 1; i >= 0; --i)
            if (rows.contains(up.at(i))) return up.at(i);
        return QString();
    };
    // Sort paths: the parent's, then the ListSn to eleven digits and the SysNo.
    QHash<QString, QString> sortPath;
    std::function<QString(const TreeRow&)> pathOf = [&](const TreeRow& r) -> QString {
        if (const auto it = sortPath.constFind(r.sysNo); it != sortPath.constEnd()) return *it;
        const QString parent = treeParent(r);
        // A system that names itself as parent starts at the top, which keeps the recursion from
        // running on. Results are cached per system.
        const QString base = rows.contains(parent) && parent != r.sysNo ? pathOf(*rows.value(parent)) : QStringLiteral("/");
        // System 10 with ListSn 5 gets "/0000000000510/", and system 30 with ListSn 2 below it
        // gets "/0000000000510/0000000000230/". Padding makes text order equal number order for
        // values that are not negative, and a parent's path, being the beginning of its child's,
        // sorts first.
        const QString own = base + QStringLiteral("%1").arg(r.listSn, 11, 10, QLatin1Char('0')) + r.sysNo + u'/';
        sortPath.insert(r.sysNo, own);
        return own;
    };
    struct Placed {
        const TreeRow* row;
        QString parent, path;
    };
    std::vector<Placed> order;
    for (const TreeRow& r : m_treeRows) order.push_back({&r, treeParent(r), pathOf(r)});
    const TreeRow global{GlobalNode, QString(), QStringLiteral("全局功能配置"), QStringLiteral("/20000/"), 20000, 1};
    // Written in the same form as pathOf would give for ListSn 20000, so the global node stands
    // behind top-level systems with smaller numbers.
    order.push_back({&global, QString(), QStringLiteral("/00000020000") + GlobalNode + u'/'});
    std::stable_sort(order.begin(), order.end(), [](const Placed& a, const Placed& b) { return a.path < b.path; });

    auto* root = new QTreeWidgetItem(TreeView, {QStringLiteral("系统配置")});
    // The root is a top-level item beside the systems and not above them. Its id "-1" makes the
    // filter list the top-level systems.
    root->setData(0, Qt::UserRole, QStringLiteral("-1"));
    QHash<QString, QTreeWidgetItem*> nodes;
    for (const Placed& p : order) {
        // The sort has put parents ahead of their children, so the parent node already exists
        // here. An empty or unknown parent yields null and the item goes to the top level.
        QTreeWidgetItem* parent = nodes.value(p.parent);
        const QString caption = p.row == &global ? p.row->name
                                                 : p.row->name + (p.row->state ? QStringLiteral("功能配置") : QStringLiteral("功能配置(停用)"));
        auto* item = parent ? new QTreeWidgetItem(parent, {caption}) : new QTreeWidgetItem(TreeView, {caption});
        item->setData(0, Qt::UserRole, p.row->sysNo);
        if (!nodes.contains(p.row->sysNo)) nodes.insert(p.row->sysNo, item);
    }

    auto idOf = [](QTreeWidgetItem* n) { return n->data(0, Qt::UserRole).toString(); };
    auto allNodes = [this] {
        std::vector<QTreeWidgetItem*> out;
        for (QTreeWidgetItemIterator it(TreeView); *it; ++it) out.push_back(*it);
        return out;
    };
    auto rowsUnder = [this](const QString& id) {
        // Only paths that begin with this id count, so an id further down a path yields zero.
        const QString head = u'/' + id + u'/';
        return std::count_if(m_rows.begin(), m_rows.end(), [&](const ListRow& r) { return r.path.startsWith(head); });
    };
    // A sub-node only when its top system holds at least 15 rows; a top node only with rows below it.
    {
        auto list = allNodes();
        // Walked backwards, children come before their parents. Deleting an item also deletes its
        // children, and going forwards would leave pointers to freed items still to be visited.
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            QTreeWidgetItem* n = *it;
            if (QTreeWidgetItem* parent = n->parent()) {
                const QString pid = idOf(parent);
                // With 14 rows under top system 10 its sub-nodes go and node 10 lists those rows
                // itself; with 15 they stay.
                if (pid != u"-1" && pid != u"0" && rowsUnder(pid) < 15) delete n;
            } else if (idOf(n) != u"-1" && rowsUnder(idOf(n)) == 0) {
                delete n;
            }
        }
    }
    // A node only when rows sit right under it; the root only with top-level systems.
    {
        // Collected anew, because the first pass has freed some of the items in the earlier list.
        // The global node is exempt from this pass, having already been removed above if it had no
        // rows.
        auto list = allNodes();
        for (auto it = list.rbegin(); it != list.rend(); ++it) {
            const QString id = idOf(*it);
            if (id == u"-1") {
                if (std::none_of(m_rows.begin(), m_rows.end(),
                                 [](const ListRow& r) { return r.functionNo.isEmpty() && r.parent.isEmpty(); }))
                    delete *it;
            } else if (id != GlobalNode &&
                       std::none_of(m_rows.begin(), m_rows.end(), [&](const ListRow& r) { return r.parent == id; })) {
                delete *it;
            }
        }
    }
    // A single system folds into "功能配置", beside the global switches when they are there.
    {
        std::vector<QTreeWidgetItem*> systems;
        QTreeWidgetItem* globalNode = nullptr;
        for (QTreeWidgetItem* n : allNodes()) {
            if (idOf(n) == GlobalNode) globalNode = n;
            else if (idOf(n) != u"-1") systems.push_back(n);
        }
        if (systems.size() <= 1) {
            if (globalNode) {
                globalNode->setText(0, QStringLiteral("功能配置"));
                if (!systems.empty()) {
                    // The id is copied before the node is deleted, as the loop below still needs
                    // it.
                    const QString single = idOf(systems.front());
                    delete systems.front();
                    // The rows below the deleted system move to the global node, or no remaining
                    // node would show them. The system's own row keeps its place and stays
                    // reachable through the root when it is a top-level one.
                    for (ListRow& r : m_rows)
                        if (r.key != single && r.path.contains(u'/' + single + u'/')) {
                            r.parent = GlobalNode;
                            r.path = GlobalPath;
                        }
                }
            } else if (!systems.empty()) {
                systems.front()->setText(0, QStringLiteral("功能配置"));
            }
        }
    }
    // Filled only now, because the folding above may have changed the parent and path of rows.
    fillList();

    // The tree as wide as its longest caption (a Chinese character counting two).
    int widest = 0;
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it) {
        int bytes = 0;
        for (QChar c : (*it)->text(0)) bytes += c.unicode() < 0x80 ? 1 : 2;
        widest = std::max(widest, bytes);
    }
    TreeView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A caption of four Chinese characters and two Latin letters counts 10, which gives 10 * 5 +
    // 50 = 100 pixels. The splitter leaves the grid the remaining width, but asks for at least
    // 400.
    m_treeWidth = widest * 5 + 50;
    int count = 0;
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it) ++count;
    // A single node offers no choice, so the tree is hidden; its node is still selected below and
    // filters the list.
    TreeView->setVisible(count > 1);
    if (m_splitter) m_splitter->setSizes({m_treeWidth, std::max(m_splitter->width() - m_treeWidth, 400)});

    // The first build opens only the top item. Later builds reopen the nodes that were open
    // before, found by id because the items themselves are new.
    if (first) {
        if (TreeView->topLevelItemCount() > 0) TreeView->topLevelItem(0)->setExpanded(true);
    } else {
        for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
            if (expanded.contains(idOf(*it))) (*it)->setExpanded(true);
    }
    // Signals must be back on before SelectNode, whose change of the current item reaches
    // nodeChosen through them.
    block.unblock();
    SelectNode(keep);
}

void TSetObjUseDlgEx::SelectNode(const QString& id)
{
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == id) {
            // Setting an item that is already current emits no signal, so the filter would not be
            // renewed after a reload. nodeChosen is then called directly.
            if (TreeView->currentItem() == *it) {
                nodeChosen(*it);
            } else {
                TreeView->setCurrentItem(*it);
            }
            return;
        }
    // Reached when no node has the id, for instance after it was pruned. The first top item is
    // chosen instead, and an empty tree is treated as the root.
    if (TreeView->topLevelItemCount() == 0) {
        nodeChosen(nullptr);
        return;
    }
    QTreeWidgetItem* top = TreeView->topLevelItem(0);
    top->setExpanded(true);
    if (TreeView->currentItem() == top) nodeChosen(top);
    else TreeView->setCurrentItem(top);
}

void TSetObjUseDlgEx::nodeChosen(QTreeWidgetItem* item)
{
    m_node = item ? item->data(0, Qt::UserRole).toString() : QStringLiteral("-1");
    // Decides between direct rows and all rows below in the filter, so it has to reflect the tree
    // after pruning.
    m_nodeHasChildren = item && item->childCount() > 0;
    applyFilter();
}

int TSetObjUseDlgEx::GetContentKind() const
{
    int systems = 0, functions = 0;
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it) {
        const QString id = (*it)->data(0, Qt::UserRole).toString();
        const QString parent = id == u"-1" ? QString() : id;
        bool hasSystem = false, hasFunction = false;
        for (const ListRow& r : m_rows)
            if (r.parent == parent) (r.functionNo.isEmpty() ? hasSystem : hasFunction) = true;
        systems += hasSystem;
        functions += hasFunction;
    }
    // The result is a sum: 0 for neither, 1 for systems only, 2 for functions only and 3 for both.
    // Global switches count as functions, since their function number is filled, and rows under no
    // remaining node do not count.
    return (systems > 0 ? 1 : 0) + (functions > 0 ? 2 : 0);
}

QString TSetObjUseDlgEx::NodeCaption(const QString& id) const
{
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == id) return (*it)->text(0);
    return {};
}

void TSetObjUseDlgEx::applyFilter()
{
    // Switching the filter off and on makes it run again; its conditions are the node and the
    // radio buttons, whose changes the dataset does not notice.
    m_list.SetFiltered(false);
    m_list.SetFiltered(true);
    if (m_select) {
        // Ticks are dropped with each change of view, so a later start or stop cannot act on rows
        // chosen under another node. The box is cleared with signals blocked because UnselectAll
        // follows anyway.
        QSignalBlocker block(IfCheckAll);
        IfCheckAll->setChecked(false);
        m_select->UnselectAll();
    }
    bool anyMode = false;
    TDataSet rows;
    // Scanned through a clone, which leaves the current row of the list where it is.
    rows.Clone(m_list);
    for (rows.First(); !rows.Eof(); rows.Next()) anyMode = anyMode || !text(rows, "ControlType").isEmpty();
    if (TColumn* c = SystemGridEh->Columns().FindColumnByField(QStringLiteral("ControlType"))) c->SetVisible(anyMode);
    m_list.First();
    UpdateButtons();
    showDescription();
}

void TSetObjUseDlgEx::showDescription()
{
    if (m_list.IsEmpty())
        SystemRichEdit->clear();
    else
        SystemRichEdit->setPlainText(text(m_list, "Name") + QStringLiteral("配置说明:\n    ") + text(m_list, "DescrList"));
    fitDescription();
}

void TSetObjUseDlgEx::fitDescription() { FitDescriptionHeight(*SystemRichEdit); }

bool TSetObjUseDlgEx::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SystemRichEdit && event->type() == QEvent::Resize) {
        auto* resize = static_cast<QResizeEvent*>(event);
        // Only a new width changes how the text wraps. Passing over changes of height also keeps a
        // height set by the fitting from starting another fit.
        if (resize->size().width() != resize->oldSize().width()) fitDescription();
    }
    return TvqDialog::eventFilter(watched, event);
}

void TSetObjUseDlgEx::UpdateButtons()
{
    // All four are hidden first, so each early return below leaves no button that does not suit
    // the current rows.
    for (QPushButton* b : {BtnSystemStart, BtnSystemStop, BtnSystemStartEx, BtnControlType}) b->hide();
    // The start, stop and control-mode buttons act on the page of systems and functions only.
    const bool systemPage = m_pages->currentWidget() == m_systemPage;
    if (!superUser() || m_list.IsEmpty() || !systemPage) return;
    auto started = [](const QString& state) { return state == u"启用" || state == u"不可重复"; };
    // With several rows ticked, all started gives stop and all stopped gives start. Two started
    // and one stopped give both, the stop button next to BtnSystemStartEx. The control-mode button
    // stays hidden, as it works on one function.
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
    // Control modes apply to a running function only, and only when it lists some to choose from.
    BtnControlType->setVisible(isStarted && !text(m_list, "ContlTypeProjList").isEmpty());
}

void TSetObjUseDlgEx::StartStop(bool start)
{
    TvqDM* dm = DataModule();
    if (!dm || m_list.IsEmpty() || !superUser()) return;
    const QString question = start ? QStringLiteral("您确定启用选择的系统吗?") : QStringLiteral("您确定停用所选择的系统吗?");
    // Cancel is the default button, so pressing Enter by habit changes nothing.
    if (MessageBox(this, question, GetPhrase(7008), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK) return;
    // The ticked rows in list order, or else the current row.
    struct Row {
        QString mark, key, sysNo, functionNo;
    };
    std::vector<Row> rows;
    // Remembered even when other rows are ticked, so the cursor can return to this row after the
    // reload.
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
        // A refusal is reported and the loop goes on, while an exception ends it. Nothing here
        // takes back the rows already handled, as no transaction in this method spans the loop.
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
    // A single refused row leaves nothing new to show, so the reload is skipped. When one of
    // several rows is refused, the others may have changed and the lists are read again.
    if (failed || (rows.size() == 1 && refused)) {
        UpdateButtons();
        return;
    }
    // Makes FormCloseQuery deal with the new login on leaving.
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
    // The one ticked row, or else the current one.
    QString function = text(m_list, "FunctionNo");
    // Exactly one tick overrides the current row. With none or several, the current row decides.
    if (m_select->SelectedCount() == 1) {
        TDataSet view;
        view.Clone(m_list);
        for (view.First(); !view.Eof(); view.Next())
            if (m_select->IsSelected(view.FieldByName(QStringLiteral("Sys_Fun")).Value())) function = text(view, "FunctionNo");
    }
    TControlTypeDlg dlg(this);
    dlg.setDataModule(dm);
    // False from the dialog ends the method before anything is recorded or reloaded.
    if (!dlg.ShowForFunction(function)) return;
    SaveControlData(QStringLiteral("1"), product());
    SysChanged = true;
    // Saved before the reload, which leaves the list on its first row.
    const QString key = text(m_list, "Sys_Fun");
    loadList();
    loadTree();
    m_list.Locate(QStringLiteral("Sys_Fun"), Variant(key));
}

void TSetObjUseDlgEx::FormCloseQuery(bool& canClose)
{
    // Closing needs no question for other logins or when nothing was changed.
    if (!superUser() || !SysChanged) return;
    // With the picture page visible the user is offered the adjustment first. Either answer then
    // runs the new login, and canClose keeps the value it came with.
    if (m_pages->isTabVisible(m_pages->indexOf(TabSheet5))) {
        // After a change the picture menu may need its buttons placed anew.
        if (MessageBox(this, QStringLiteral("已有系统启用或停用，是否调整图形菜单？"), captionHint(), MB_YESNO | MB_ICONINFORMATION,
                       0, QStringLiteral("图形菜单调整,退出")) == IDYES) {
            m_pages->setCurrentWidget(TabSheet5);
            // Cleared before the adjustment, so a further close query passes at once instead of
            // asking again.
            SysChanged = false;
            AdjustPictureMenu();
        }
        if (OnReLogin) OnReLogin();
        return;
    }
    // Without a picture page the shared question decides, and only here can closing be refused.
    if (!ConfirmLeavingForNewLogin(*this, OnReLogin)) canClose = false;
}

} // namespace orvia::modules::system
