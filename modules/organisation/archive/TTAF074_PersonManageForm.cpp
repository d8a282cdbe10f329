#include "modules/organisation/archive/TTAF074_PersonManageForm.h"

#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/FormRoutines.h"
#include "modules/organisation/archive/TPersonManageForm.h"
#include "modules/organisation/archive/TTAX017_4Form.h"
#include "modules/organisation/hrcodes/TTAX008Form.h"
#include "modules/organisation/hrcodes/TTAX009Form.h"
#include "modules/organisation/hrcodes/TTAX011Form.h"
#include "modules/organisation/hrcodes/TTAX012Form.h"
#include "modules/organisation/hrcodes/TTAX013Form.h"
#include "modules/organisation/hrcodes/TTAX014Form.h"
#include "modules/organisation/hrcodes/TTAX015Form.h"
#include "modules/organisation/hrcodes/TTAX016Form.h"
#include "modules/organisation/hrcodes/TTAX032Form.h"
#include "modules/organisation/hrcodes/TTAX033Form.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"
#include "modules/organisation/CodeTableWindow.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSplitter>
#include <QTabBar>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace orvia::modules::organisation {

namespace {

constexpr int PathRole = Qt::UserRole + 1;
const QString AllPath = QStringLiteral("/A1/");

const char* const TabCaptions[9] = {"全部内容", "级别", "工作履历", "教育履历", "职称", "职务", "家庭地址", "社会关系", "奖惩情况"};
const char* const TabNames[9] = {"tsAll", "tsTax001", "tsTax002", "tsTax003", "tsTax004", "tsTax005", "tsTax018", "tsTdb003", "tsTdb005"};

struct TCodeEntry {
    const char* action;
    const char* caption;
    const QMetaObject* form;
};

const std::vector<TCodeEntry>& codeEntries()
{
    static const std::vector<TCodeEntry> entries = {
        {"ActSetNationNo", "民族编码设置", &TTAX011Form::staticMetaObject},
        {"ActSetReligionNo", "宗教编码设置", &TTAX013Form::staticMetaObject},
        {"ActSetDegreeNo", "学历编码设置", &TTAX014Form::staticMetaObject},
        {"ActSetPoliticNo", "政治面貌编码设置", &TTAX012Form::staticMetaObject},
        {"ActSetLevelNo", "员工级别编码设置", &TTAX015Form::staticMetaObject},
        {"ActSetEduTypeNo", "教育类型编码设置", &TTAX016Form::staticMetaObject},
        {"ActSetDutyLevel", "职称种类编码设置", &TTAX008Form::staticMetaObject},
        {"ActSetDutyType", "职务类型编码设置", &TTAX009Form::staticMetaObject},
        {"ActSetSocialReNo", "社会关系编码设置", &TTAX032Form::staticMetaObject},
        {"ActSetPunishType", "奖惩类别编码设置", &TTAX033Form::staticMetaObject},
    };
    return entries;
}

QString stripped(const TDataSet& rows, const char* field) { return rows.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

// A click on the tab already active pops up the page's menu there.
class TActiveTabClick : public QObject {
public:
    TActiveTabClick(QTabWidget* tabs, std::function<QMenu*()> menu) : QObject(tabs), m_tabs(tabs), m_menu(std::move(menu)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress) return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (m_tabs->tabBar()->tabAt(mouse->position().toPoint()) != m_tabs->currentIndex()) return false;
        if (QMenu* menu = m_menu()) menu->popup(mouse->globalPosition().toPoint());
        return false;
    }

private:
    QTabWidget* m_tabs;
    std::function<QMenu*()> m_menu;
};

} // namespace

const std::array<const char*, 9>& TTAF074_PersonManageForm::SlotCodes()
{
    static const std::array<const char*, 9> codes = {"TAX017", "TAX001", "TAX002", "TAX003", "TAX004", "TAX005", "TAX018", "TDB003", "TDB005"};
    return codes;
}

TTAF074_PersonManageForm::TTAF074_PersonManageForm(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TAF074_PersonManageForm"));
    setCaption(QStringLiteral("员工档案"));
    buildLayout();
}

TTAF074_PersonManageForm::~TTAF074_PersonManageForm()
{
    m_events.clear();
    m_filter = {};
    delete m_summary;
    for (TPersonManageForm*& page : m_pages) {
        delete page;
        page = nullptr;
    }
}

void TTAF074_PersonManageForm::buildLayout()
{
    CoolBar()->hide();
    auto* layout = new QHBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* left = new QWidget(ClientArea());
    left->setObjectName(QStringLiteral("panLeft"));
    left->setFixedWidth(170);
    left->setStyleSheet(QStringLiteral("#panLeft { background-color: #e7f0f8; }"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    // The departments and the employees share what the companies leave, at the splitter between them.
    auto* split = new QSplitter(Qt::Vertical, left);
    split->setObjectName(QStringLiteral("Splitter2"));
    split->setChildrenCollapsible(false);
    const auto titled = [&](const char* name, const char* title, QTreeWidget*& tree) {
        auto* panel = new QWidget(left);
        panel->setObjectName(QString::fromLatin1(name));
        panel->setFixedHeight(190);
        auto* v = new QVBoxLayout(panel);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(new QLabel(QString::fromUtf8(title), panel));
        tree = new QTreeWidget(panel);
        tree->setHeaderHidden(true);
        v->addWidget(tree, 1);
        leftLayout->addWidget(panel);
    };
    titled("panCom", "公司", ComTreeView);
    ComTreeView->setObjectName(QStringLiteral("ComTreeView"));
    titled("panDept", "部门", DeptTreeView);
    DeptTreeView->setObjectName(QStringLiteral("DeptTreeView"));
    QWidget* deptPanel = DeptTreeView->parentWidget();
    deptPanel->setMinimumHeight(60);
    deptPanel->setMaximumHeight(QWIDGETSIZE_MAX);
    split->addWidget(deptPanel);
    auto* empPanel = new QWidget(left);
    empPanel->setObjectName(QStringLiteral("Panel4"));
    auto* empLayout = new QVBoxLayout(empPanel);
    empLayout->setContentsMargins(0, 0, 0, 0);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("员工:"), empPanel));
    EmpNmEdit = new QLineEdit(empPanel);
    EmpNmEdit->setObjectName(QStringLiteral("EmpNmEdit"));
    nameRow->addWidget(EmpNmEdit, 1);
    empLayout->addLayout(nameRow);
    gridResult = new TDBGrid(empPanel);
    gridResult->setObjectName(QStringLiteral("gridResult"));
    gridResult->SetReadOnly(true);
    gridResult->SetRowSelect(true);
    gridResult->SetDataSet(&datasetEmp);
    empLayout->addWidget(gridResult, 1);
    split->addWidget(empPanel);
    split->setStretchFactor(1, 1);
    split->setSizes({190, 400});
    leftLayout->addWidget(split, 1);
    SpeedButton1 = new QToolButton(left);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("编码基础设置"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    SpeedButton1->setAttribute(Qt::WA_Hover);
    SpeedButton1->installEventFilter(this);
    leftLayout->addWidget(SpeedButton1);
    layout->addWidget(left);

    TabControl1 = new QTabWidget(ClientArea());
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->setDocumentMode(true);
    for (int i = 0; i < 9; ++i) {
        auto* sheet = new QWidget(TabControl1);
        sheet->setObjectName(QString::fromLatin1(TabNames[i]));
        auto* sheetLayout = new QVBoxLayout(sheet);
        sheetLayout->setContentsMargins(0, 0, 0, 0);
        TabControl1->addTab(sheet, QString::fromUtf8(TabCaptions[i]));
    }
    TabControl1->tabBar()->installEventFilter(new TActiveTabClick(TabControl1, [this] { return m_tabPopup; }));
    connect(TabControl1, &QTabWidget::currentChanged, this, &TTAF074_PersonManageForm::tabChanged);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, &TTAF074_PersonManageForm::Timer1Timer);
    layout->addWidget(TabControl1, 1);

    PopupBasicSet = new QMenu(this);
    PopupBasicSet->setObjectName(QStringLiteral("PopupBasicSet"));
    CodeActions = new TActionList(this, QStringLiteral("ActionList2"));
    for (const TCodeEntry& e : codeEntries()) {
        TAction* a = CodeActions->addAction(QString::fromLatin1(e.action), QString::fromUtf8(e.caption));
        const QMetaObject* form = e.form;
        a->OnExecute = [this, form](TAction*) { openCodeTable(form); };
        PopupBasicSet->addAction(a);
    }

    connect(EmpNmEdit, &QLineEdit::textChanged, this, [this] { FilterArchiveEmployees(); });
    connect(ComTreeView, &QTreeWidget::currentItemChanged, this, [this] { FilterArchiveEmployees(); });
    connect(DeptTreeView, &QTreeWidget::currentItemChanged, this, [this] { FilterArchiveEmployees(); });
    m_filter = datasetEmp.OnFilterRecord.connect([this](TDataSet& rows, bool& accept) { accept = acceptsRow(rows); });
    m_events.push_back(datasetEmp.AfterScroll.connect([this](TDataSet&) { employeeRowChanged(); }));
}

void TTAF074_PersonManageForm::FormCreate()
{
    TvqStandardForm::FormCreate();
    openDataSets();
}

void TTAF074_PersonManageForm::openDataSets()
{
    if (!DataModule()) return;
    TADOConnection& c = DataModule()->DBConn;
    const QString all = QStringLiteral("SELECT '-1' AS NodeNo, ' 全部' AS NodeName, NULL AS ParentNo, '/A1/' AS NodePath, NULL AS ListSn UNION ALL ");
    const auto open = [&](TADODataSet& ds, const QString& text) {
        ds.SetConnection(&c);
        ds.SetCommandText(text);
        if (!ds.Active()) ds.Open();
    };
    open(datasetCom, all + QStringLiteral("SELECT ComNo AS NodeNo, ComNm AS NodeName, NULL AS ParentNo, '-1' AS NodePath, ListSn FROM TAF022 "
                                          "WHERE StopUseState = 1 ORDER BY ListSn, NodeName"));
    open(datasetDept, all + QStringLiteral("SELECT DeptNo AS NodeNo, DeptNm AS NodeName, Up AS ParentNo, NoPath AS NodePath, ListSn FROM TAF066 "
                                           "WHERE StopUseState = 1 ORDER BY ListSn, NodeName"));
    fillTrees();
    // The employees with a department link in use, once per department.
    datasetEmp.SetConnection(&c);
    datasetEmp.SetCommandText(QStringLiteral(
        "SELECT DISTINCT TAF074.EmpNo, TAF183.DeptNo, TAF066.NoPath, TAF074.EmpNm, TAF074.EmpCode, TAF182.ComNo "
        "FROM TAF066 RIGHT OUTER JOIN TAF183 ON TAF066.DeptNo = TAF183.DeptNo "
        "LEFT OUTER JOIN TAF074 ON TAF183.EmpNo = TAF074.EmpNo "
        "LEFT OUTER JOIN TAX007 ON TAF183.PostNo = TAX007.PostNo "
        "LEFT OUTER JOIN TAF182 ON TAF074.EmpNo = TAF182.EmpNo "
        "WHERE TAF183.StopUseState = 1 AND TAF074.StopUseState = 1 AND TAF066.StopUseState = 1 AND TAF182.Start1State = 1 "
        // The super user's own employee is never listed.
        "AND TAF074.EmpNo NOT IN (SELECT HandlerNo FROM TAQ005 WHERE LoginID = 1 AND HandlerNo IS NOT NULL) "
        "ORDER BY TAF183.DeptNo"));
    if (!datasetEmp.Active()) datasetEmp.Open();
    TDBGridColumns& cols = gridResult->Columns();
    cols.BeginUpdate();
    cols.Clear();
    cols.Add(QStringLiteral("EmpCode")).SetTitle(QStringLiteral("简称"));
    cols.Add(QStringLiteral("EmpNm")).SetTitle(QStringLiteral("员工姓名"));
    cols.EndUpdate();
    if (!m_fitter) m_fitter = new TGridColumnAutoFit(gridResult);
    m_fitter->AutoFit();
    employeeRowChanged();
}

void TTAF074_PersonManageForm::fillTrees()
{
    const auto fill = [](QTreeWidget* tree, TADODataSet& rows) {
        tree->clear();
        std::map<QString, QTreeWidgetItem*> items;
        std::vector<std::pair<QTreeWidgetItem*, QString>> pending;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            auto* item = new QTreeWidgetItem(QStringList{stripped(rows, "NodeName")});
            const QString key = stripped(rows, "NodeNo");
            item->setData(0, Qt::UserRole, key);
            item->setData(0, PathRole, stripped(rows, "NodePath"));
            item->setToolTip(0, item->text(0));
            items[key] = item;
            pending.emplace_back(item, stripped(rows, "ParentNo"));
        }
        for (const auto& [item, parent] : pending) {
            const auto up = items.find(parent);
            if (up != items.end() && up->second != item)
                up->second->addChild(item);
            else
                tree->addTopLevelItem(item);
        }
        tree->collapseAll();
    };
    fill(ComTreeView, datasetCom);
    fill(DeptTreeView, datasetDept);
}

bool TTAF074_PersonManageForm::acceptsRow(TDataSet& rows)
{
    if (!m_deptPath.isEmpty() && !rows.FieldByName(QStringLiteral("NoPath")).AsString().trimmed().startsWith(m_deptPath)) return false;
    if (!m_comNo.isEmpty() && rows.FieldByName(QStringLiteral("ComNo")).AsString().trimmed() != m_comNo) return false;
    if (!m_name.isEmpty() && !rows.FieldByName(QStringLiteral("EmpNm")).AsString().contains(m_name)
        && !rows.FieldByName(QStringLiteral("EmpCode")).AsString().contains(m_name.toUpper()))
        return false;
    return true;
}

void TTAF074_PersonManageForm::FilterArchiveEmployees()
{
    if (!datasetCom.Active() || !datasetDept.Active() || !datasetEmp.Active()) return;
    const QTreeWidgetItem* dept = DeptTreeView->currentItem();
    const QString path = dept ? dept->data(0, PathRole).toString() : QString();
    m_deptPath = path == AllPath ? QString() : path;
    const QTreeWidgetItem* com = ComTreeView->currentItem();
    const QString comNo = com ? com->data(0, Qt::UserRole).toString() : QString();
    m_comNo = comNo == u"-1" ? QString() : comNo;
    m_name = EmpNmEdit->text().trimmed();
    // The rows are filtered where they are: no query.
    datasetEmp.SetFiltered(false);
    datasetEmp.SetFiltered(!m_deptPath.isEmpty() || !m_comNo.isEmpty() || !m_name.isEmpty());
    if (m_fitter) m_fitter->AutoFit();
}

void TTAF074_PersonManageForm::SetArchiveEmployee(const QString& empNo) { m_empNo = empNo; }

TPersonManageForm* TTAF074_PersonManageForm::CurrentPage() const { return RecordPage(TabControl1->currentIndex()); }

void TTAF074_PersonManageForm::ShowRecordPage(int slot)
{
    QWidget* sheet = TabControl1->widget(slot);
    if (slot == 0) {
        if (!m_summary) {
            m_summary = new TTAX017_4Form(sheet);
            m_summary->setDataModule(DataModule());
            m_summary->Initialize();
            sheet->layout()->addWidget(m_summary);
        }
        m_summary->EmpNo = m_empNo;
        m_summary->show();
        return;
    }
    TPersonManageForm*& page = m_pages[slot - 1];
    if (!page) {
        page = MakeRecordPage(QString::fromLatin1(SlotCodes()[slot]), sheet);
        page->setDataModule(DataModule());
        page->Permission = Permission;
        page->Initialize();
        sheet->layout()->addWidget(page);
    }
    page->SetPageEmployee(m_empNo);
    page->show();
}

void TTAF074_PersonManageForm::FormShow()
{
    TvqStandardForm::FormShow();
    resize(880, 620);
    for (int slot = 0; slot < 9; ++slot) ShowRecordPage(slot);
    if (datasetEmp.Active()) datasetEmp.Locate(QStringLiteral("EmpNo"), Variant(m_empNo));
    if (datasetEmp.Active() && !datasetEmp.IsEmpty())
        setCaption(stripped(datasetEmp, "EmpNm") + QStringLiteral("----员工档案"));
    tabChanged(TabControl1->currentIndex());
    setCursor(Qt::ArrowCursor);
    Timer1->start();
}

void TTAF074_PersonManageForm::Timer1Timer()
{
    Timer1->stop();
    // Only while the window still shows its first page.
    if (TabControl1->currentIndex() != 0) return;
    // The last page and the first again, so every page has been laid out once; neither
    // counts as leaving or showing a tab.
    const QScopedValueRollback<bool> quiet(m_revertingTab, true);
    TabControl1->setCurrentIndex(8);
    TabControl1->setCurrentIndex(0);
    m_shownTab = 0;
}

void TTAF074_PersonManageForm::employeeRowChanged()
{
    if (m_revertingRow || !datasetEmp.Active() || datasetEmp.IsEmpty()) return;
    const QString empNo = stripped(datasetEmp, "EmpNo");
    if (empNo.isEmpty()) return;
    // A page holding changes keeps its employee, as it keeps its tab: reloading would drop them.
    if (TPersonManageForm* page = CurrentPage(); page && !page->Browsing() && empNo != m_empNo) {
        m_revertingRow = true;
        datasetEmp.Locate(QStringLiteral("EmpNo"), Variant(m_empNo));
        m_revertingRow = false;
        MessageBox(this, QStringLiteral("当前在编辑状态，不允许切换！"), QStringLiteral("提示"), MB_OK);
        return;
    }
    setCaption(stripped(datasetEmp, "EmpNm") + QStringLiteral("----员工档案"));
    m_empNo = empNo;
    tabChanged(TabControl1->currentIndex());
}

void TTAF074_PersonManageForm::tabChanged(int index)
{
    if (m_revertingTab) return;
    // Leaving a page being edited is refused: its tab stays.
    if (index != m_shownTab) {
        if (TPersonManageForm* left = RecordPage(m_shownTab); left && !left->actEdit->isEnabled()) {
            m_revertingTab = true;
            TabControl1->setCurrentIndex(m_shownTab);
            m_revertingTab = false;
            MessageBox(this, QStringLiteral("当前在编辑状态，不允许切换！"), QStringLiteral("提示"), MB_OK);
            return;
        }
    }
    m_shownTab = index;
    if (!DataModule()) return;
    ShowRecordPage(index);
    if (index == 0) {
        m_summary->BuildArchive();
        m_tabPopup = nullptr;
    } else {
        m_tabPopup = RecordPage(index)->PopupMenu1;
    }
}

void TTAF074_PersonManageForm::openCodeTable(const QMetaObject* formClass)
{
    std::unique_ptr<QWidget> made(CreateObjectForm(formClass, QStringLiteral("EmpCodeRecord"), ShowHidden));
    auto* form = qobject_cast<TvqRootForm*>(made.get());
    if (!form) return;
    if (QAction* a = form->findChild<QAction*>(QStringLiteral("ActHideQueryPan"))) a->setVisible(false);
    HideEntryButtons(form);
    form->resize(600, 480);
    form->ShowModal();
}

bool TTAF074_PersonManageForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == SpeedButton1 && (event->type() == QEvent::HoverEnter || event->type() == QEvent::MouseMove)) {
        const QPoint at = SpeedButton1->parentWidget()->mapToGlobal(SpeedButton1->geometry().topLeft()) + QPoint(0, 20);
        if (!PopupBasicSet->isVisible()) PopupBasicSet->popup(at);
    }
    return TvqStandardForm::eventFilter(watched, event);
}

} // namespace orvia::modules::organisation
