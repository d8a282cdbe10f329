/*
 * Lists the configurable functions, starts and stops them and sets their control modes.
 * LoadFunctions needs a data module; it fetches the object lists and calls Reopen, which reads the
 * rows from the database, rebuilds the system tree unless the list is for one object, and refills
 * the in-memory list behind the grid. Tree node and option box then merely filter that list
 * through accepts. A change is written to the database first and shows up through another Reopen,
 * while m_changed keeps it for the question on closing. During a refill m_loading mutes the scroll
 * and tree signals.
 */
#include "modules/system/config/TObjectFunFrm.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/TSystemFoldingFrame.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/ado/TADOConnection.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/ProductObjectLists.h"
#include "framework/data/datamodules/TermRenaming.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/system/config/CloseDialog.h"
#include "modules/system/config/DescriptionBox.h"
#include "modules/system/config/MainWindowReLogin.h"
#include "modules/system/config/ProductSystemTree.h"
#include "modules/system/config/RowHint.h"
#include "modules/system/config/TControlTypeDlg.h"
#include "modules/system/config/TSetReportLevelDlg.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHash>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace orvia::modules::system {

namespace {

const QString SummaryLevels = QStringLiteral("报表汇总级次");
const QString AuditLevels = QStringLiteral("-1003");
// The pseudo functions that are started and stopped (the audit levels are set in their dialog).
const QStringList SwitchedPseudo = {QStringLiteral("-1000"), QStringLiteral("-1001"), QStringLiteral("-1002"), QStringLiteral("-1004")};
// Sort value for a level that does not exist. Being the smallest int, it puts a row before those
// that have a real value in that place.
constexpr int Missing = std::numeric_limits<int>::min();

QString text(TDataSet& ds, const char* field) { return ds.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

// Fields of the list in column order, with the shown titles.
const struct {
    // The order is also that of the values fillList hands to AppendRecord, so a new field goes
    // into the same place in both. A null title marks a field whose column stays hidden.
    const char* name;
    TFieldType type;
    const char* title;
    int width;
} ListFields[] = {{"SysName", ftString, nullptr, 0},          {"objectName", ftString, "对象名称", 140},
                  {"FunctionNo", ftString, nullptr, 0},       {"StopUseState", ftInteger, nullptr, 0},
                  {"FunctionName", ftString, "功能", 240},    {"FunctionDescr", ftString, nullptr, 0},
                  {"StopState", ftString, "启用状态", 80},    {"ObjectNo", ftString, nullptr, 0},
                  {"ControlType", ftString, "控制方式", 140}, {"ContlTypeProjList", ftString, nullptr, 0},
                  {"StartType", ftInteger, nullptr, 0},       {"NoPath", ftString, nullptr, 0},
                  {"FunctionType", ftString, nullptr, 0}};

// The numbers of a quoted object list ("'1','2'").
QSet<QString> objectNumbers(const QString& list)
{
    // Empty parts are skipped, so an empty list gives an empty set and not a set holding one empty
    // number. Numbers listed twice collapse into one.
    QSet<QString> out;
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts)) out.insert(sql::literalText(item.trimmed()).trimmed());
    return out;
}

} // namespace

TObjectFunFrm::TObjectFunFrm(QWidget* parent) : TvqDialog(parent)
{
    OnReLogin = [this] { RunMainWindowReLogin(*this); };
    // Default for the hook that openSummaryLevels calls. It reports true only when the dialog was
    // confirmed, and that result decides whether the list is read again.
    OnSummaryLevels = [this](int level) {
        TSetReportLevelDlg dlg(this);
        dlg.setDataModule(DataModule());
        dlg.Level = level;
        return dlg.ShowModal() == mrOk;
    };
    setObjectName(QStringLiteral("ObjectFunFrm"));
    setCaption(QStringLiteral("功能启用"));
    resize(760, 460);
    auto* layout = new QVBoxLayout(ClientArea());
    auto* top = new QHBoxLayout;
    btnTree = new QPushButton(QStringLiteral("隐藏导航树"), ClientArea());
    btnTree->setObjectName(QStringLiteral("btnTree"));
    cbShowOption = new QComboBox(ClientArea());
    cbShowOption->setObjectName(QStringLiteral("cbShowOption"));
    cbShowOption->addItems({QStringLiteral("显示全部功能"), QStringLiteral("只显示启用功能"), QStringLiteral("只显示停用功能")});
    cbCheckAll = new QCheckBox(QStringLiteral("全选"), ClientArea());
    cbCheckAll->setObjectName(QStringLiteral("cbCheckAll"));
    top->addWidget(btnTree);
    top->addWidget(cbShowOption);
    top->addWidget(cbCheckAll);
    top->addStretch(1);
    layout->addLayout(top);
    auto* split = new QSplitter(ClientArea());
    panTree = new QWidget(split);
    panTree->setObjectName(QStringLiteral("panTree"));
    auto* treeBox = new QVBoxLayout(panTree);
    treeBox->setContentsMargins(0, 0, 0, 0);
    SystemFrame = new TSystemFoldingFrame(panTree);
    SystemFrame->setObjectName(QStringLiteral("SystemFrame"));
    treeBox->addWidget(SystemFrame);
    gridFunction = new TDBGrid(split);
    gridFunction->setObjectName(QStringLiteral("gridFunction"));
    gridFunction->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridFunction->SetReadOnly(true);
    split->addWidget(panTree);
    split->addWidget(gridFunction);
    split->setStretchFactor(1, 1);
    split->setSizes({178, 560});
    layout->addWidget(split, 1);
    memDescr = new QTextEdit(ClientArea());
    memDescr->setObjectName(QStringLiteral("memDescr"));
    memDescr->setReadOnly(true);
    memDescr->setFixedHeight(80);
    layout->addWidget(memDescr);
    btnCancel()->hide();
    btnExit = AddButton(QStringLiteral("btnExit"), QStringLiteral("退出"));
    btnControlType = AddButton(QStringLiteral("btnControlType"), QStringLiteral("控制方式"));
    btnSet = AddButton(QStringLiteral("btnSet"), QStringLiteral("设置"));
    btnStop = AddButton(QStringLiteral("btnStop"), QStringLiteral("停用"));
    btnStart = AddButton(QStringLiteral("btnStart"), QStringLiteral("启用"));
    connect(btnStart, &QPushButton::clicked, this, [this] { StartStopSelected(true); });
    connect(btnStop, &QPushButton::clicked, this, [this] { StartStopSelected(false); });
    connect(btnControlType, &QPushButton::clicked, this, [this] { SetControlType(); });
    connect(btnSet, &QPushButton::clicked, this, [this] { SetCurrentRow(); });
    connect(btnExit, &QPushButton::clicked, this, [this] { CloseDialog(*this); });
    // isHidden tells whether the panel itself was hidden, regardless of whether the window is on
    // screen, so the click reliably turns the last setting round.
    connect(btnTree, &QPushButton::clicked, this, [this] { ShowTree(panTree->isHidden()); });
    connect(cbShowOption, &QComboBox::currentIndexChanged, this, [this] { refilter(); });

    // String fields get room for 500 characters, the integer ones take no size. The definitions
    // must be complete before CreateDataSet builds the list from them.
    for (const auto& f : ListFields) m_functions.FieldDefs().Add(QString::fromLatin1(f.name), f.type, f.type == ftString ? 500 : 0);
    m_functions.CreateDataSet();
    // The tick column is a calculated field added after the stored ones, so it is not among the
    // values that fillList appends.
    m_functions.CreateField(QStringLiteral("SysMark"), ftBoolean, 0, fkCalculated);
    gridFunction->SetDataSet(&m_functions);
    for (int i = 0; i < gridFunction->Columns().Count(); ++i) {
        TColumn& c = gridFunction->Columns()[i];
        c.SetVisible(false);
        for (const auto& f : ListFields)
            if (f.title && c.FieldName() == QString::fromLatin1(f.name)) {
                c.SetVisible(true);
                c.SetTitle(QString::fromUtf8(f.title));
                c.SetWidth(f.width);
            }
    }
    if (TColumn* c = gridFunction->Columns().FindColumnByField(QStringLiteral("SysMark"))) {
        c->SetVisible(true);
        c->SetTitle(QStringLiteral(" "));
        c->SetWidth(24);
        c->SetIndex(0);
    }
    // Ticks are kept by FunctionNo, not by row position. That is why a function number may stand
    // in the list just once; readRows drops repeated ones.
    m_ticks = std::make_unique<TGridSelect>(gridFunction, QStringLiteral("SysMark"), QStringLiteral("FunctionNo"));
    m_ticks->Checkable = true;
    m_ticks->OnChange = [this](const QStringList& keys) { SelectionChanged(keys); };
    connect(cbCheckAll, &QCheckBox::toggled, this, [this](bool on) {
        // While the flag is set SelectionChanged returns at once. Otherwise ticking everything
        // could bring up its message about the summary levels before they are unticked below; the
        // buttons are updated once at the end instead.
        m_checkingAll = true;
        if (on) {
            m_ticks->SelectAll();
            // The summary levels are never set together with other rows.
            m_ticks->Unselect(Variant(SummaryLevels));
        } else {
            m_ticks->UnselectAll();
        }
        m_checkingAll = false;
        m_afterCheckAll = true;
        UpdateButtons();
    });
    // The filter asks accepts for each record. Its answer also depends on the option box and the
    // tree node, which the data set does not watch, so a change of either has to go through
    // refilter.
    m_filter = m_functions.OnFilterRecord.connect([this](TDataSet& ds, bool& accept) { accept = accepts(ds); });
    m_scroll = m_functions.AfterScroll.connect([this](TDataSet&) {
        // A refill moves the current row many times. Reopen updates the buttons and the
        // description itself once the list is complete.
        if (m_loading) return;
        UpdateButtons();
        showDescription();
    });
    // A function with a control mode tells what it does when the mouse rests on its row.
    m_hint = new TRowHint(*gridFunction, [this] {
        // ControlType holds the mode text that fillList made, which is empty for a stopped
        // function, so a stopped function gives no hint even if it has modes to choose from.
        return m_functions.IsEmpty() || text(m_functions, "ControlType").isEmpty() ? QString() : text(m_functions, "FunctionDescr");
    });
    // Stopped functions stand out.
    gridFunction->OnGetCellParams = [](TCellParams& p) {
        // The test is on the shown text. A TAS069 row that is not started reads 不可重复 and therefore
        // keeps the normal colour.
        if (p.text == u"停用") p.textColor = QColor(255, 0, 0);
    };
    Initialize();
}

TObjectFunFrm::~TObjectFunFrm()
{
    // The row choice reads the list when it goes: before the list does.
    m_ticks.reset();
}

// Builds a window of its own for one object, without the tree and its button. The data module is
// set before LoadFunctions, which would return early without one; with a null dm the caption is
// just the fixed ending and the list stays empty. The caller owns the returned window.
std::unique_ptr<TObjectFunFrm> TObjectFunFrm::CreateForObject(QWidget* owner, TvqDM* dm, int objectNo)
{
    auto window = std::make_unique<TObjectFunFrm>(owner);
    window->setWindowFlags(Qt::Dialog);
    window->setDataModule(dm);
    const QString caption = (dm ? dm->GetBillKindName(dm->GetBillKindOfObject(objectNo)) : QString()) + QStringLiteral("功能配置窗");
    window->setCaption(caption);
    window->setWindowTitle(caption);
    window->resize(700, 500);
    // Moving by the centre of the window's own rectangle puts its middle on the middle of the free
    // screen area, so the final size has to be set before this.
    if (const QScreen* screen = window->screen()) window->move(screen->availableGeometry().center() - window->rect().center());
    window->LoadFunctions(objectNo);
    window->ShowTree(false);
    window->btnTree->hide();
    return window;
}

// Only login number 1 may change anything. UpdateButtons hides the action buttons for the others,
// and the methods behind those buttons test it again. Without a data module nobody counts as this
// login.
bool TObjectFunFrm::admin() const { return DataModule() && DataModule()->LoginInfo.LoginID == 1; }

QString TObjectFunFrm::product() const { return DataModule() ? DataModule()->ProductNoList : QString(); }

// Reads the product's object lists once and keeps them for later Reopen calls. Both must be filled
// before the first Reopen: readRows puts m_stopped into its statement and accepts looks objects up
// in m_enabled.
void TObjectFunFrm::LoadFunctions(int objectNo)
{
    m_object = objectNo;
    TvqDM* dm = DataModule();
    if (!dm) return;
    QString enabled, stopped;
    GetProductObjectLists(product(), enabled, stopped, dm->DBConn);
    m_enabled = objectNumbers(enabled);
    // Whole numbers only go back into a statement.
    QStringList numbers;
    for (const QString& no : objectNumbers(stopped))
        if (bool ok = false; no.toInt(&ok), ok) numbers << no;
    m_stopped = numbers.join(u',');
    Reopen();
}

// Reads everything again and tries to return to the row that was current. Every method that has
// changed something comes back here, so what the list shows is what the database holds and not
// what was asked for.
void TObjectFunFrm::Reopen()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // Taken before the refill, which empties the list. The row may be missing afterwards, for
    // example when the option box shows started functions and this one was just stopped; locate
    // then goes to the first row.
    const QString key = m_functions.IsEmpty() ? QString() : text(m_functions, "FunctionNo");
    const std::vector<Row> rows = readRows();
    // The flag has to cover both the tree and the list. Choosing a node in loadTree would
    // otherwise call SelectSystem, which filters a list that still holds the old rows.
    m_loading = true;
    if (!ObjectMode()) loadTree(rows);
    fillList(rows);
    m_loading = false;
    // The tree is offered for more than nine rows and more than two nodes.
    const bool offered = !ObjectMode() && rows.size() > 9;
    panTree->setVisible(offered);
    btnTree->setVisible(offered && ProductSystemNodes(*SystemFrame).size() > 2);
    btnTree->setText(panTree->isVisible() ? QStringLiteral("隐藏导航树") : QStringLiteral("展开导航树"));
    if (!key.isEmpty()) locate(key);
    UpdateButtons();
    showDescription();
}

// Collects the rows in display order without touching the list. It uses the data module unchecked,
// so callers test it first, as Reopen does. System names and object places are read beforehand
// into hashes, and each function then looks up its object there.
std::vector<TObjectFunFrm::Row> TObjectFunFrm::readRows()
{
    TvqDM* dm = DataModule();
    const QString prd = sql::quotedLiteral(PlainProductNo(product()));
    // The product's systems, for names and the order by system levels.
    QHash<QString, std::pair<QString, int>> systems; // SysNo -> name, ListSn
    TADODataSet ds;
    ds.SetConnection(&dm->DBConn);
    ds.SetCommandText(QStringLiteral("SELECT SysNo, SysName, ListSn FROM TAF201 WHERE PrdNo = %1").arg(prd));
    ds.Open();
    for (ds.First(); !ds.Eof(); ds.Next())
        systems.insert(text(ds, "SysNo"), {text(ds, "SysName"), int(ds.FieldByName(QStringLiteral("ListSn")).AsInteger())});
    ds.Close();
    // Each object at its deepest system of the product, in use.
    struct Place {
        QString name, path, sysNo;
        int listSn = 0;
    };
    QHash<QString, Place> objects;
    ds.SetCommandText(QStringLiteral("SELECT ObjectNo, ObjectName, NoPath, SysNo, ListSn FROM VAS030_01 WHERE PrdNo = %1 "
                                     "AND TAF201StopUseState = 1")
                          .arg(prd));
    ds.Open();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString no = text(ds, "ObjectNo");
        const QString path = text(ds, "NoPath");
        auto it = objects.find(no);
        // Depth is judged by the length of the path text: "/1/12/" with six characters replaces
        // "/1/" with three. Of two paths of equal length the one read first stays.
        if (it != objects.end() && it->path.size() >= path.size()) continue;
        objects.insert(no, {text(ds, "ObjectName"), path, text(ds, "SysNo"), int(ds.FieldByName(QStringLiteral("ListSn")).AsInteger())});
    }
    ds.Close();

    // The configurable functions other than system functions: of one object
    // its own ones and those offered on it; the menu systems' function only
    // when the product has menu systems.
    QString objectCondition;
    // The object number fills both places of %1. The first part takes type 1 functions that belong
    // to the object, the second whatever TAS149 links to it.
    if (ObjectMode())
        objectCondition = QStringLiteral(" AND ((F.FunctionType = '1' AND F.ObjectNo = %1) OR F.FunctionNo IN "
                                         "(SELECT L.FunctionNo FROM TAS149 L WHERE L.ObjectNo = %1))")
                              .arg(m_object);
    // The null defaults decide who gets in: a missing AdmissCfgFunctionMark counts as 1 and admits
    // the function, a missing IfUserCfg or FunctionType counts as 0 and keeps it out. The three
    // texts go into one arg call, so a percent sign inside one of them is not taken for the next
    // placeholder.
    ds.SetCommandText(
        QStringLiteral("SELECT F.FunctionNo, F.FunctionName, F.FunctionDescr, ISNULL(F.UserIfStart, 0) AS UserIfStart, "
                       "F.ContlTypeProjList, ISNULL(F.StartType, 0) AS StartType, ISNULL(F.FunctionType, '0') AS FunctionType, "
                       "F.ObjectNo, ISNULL(F.ListSn, 0) AS ListSn FROM TAS115 F WHERE F.OutStartState = 1 "
                       "AND ISNULL(F.IfUserCfg, 0) = 1 AND ISNULL(F.AdmissCfgFunctionMark, 1) > 0 "
                       "AND ISNULL(F.FunctionType, '0') <> '0'%1 AND (F.FunctionNo <> 'TAS083' OR EXISTS (SELECT 1 FROM TAS083 M "
                       "JOIN TAS084 P ON P.SysNo = M.SysNo WHERE M.PrdNo = %2%3)) ORDER BY F.ListSn, F.FunctionNo")
            .arg(objectCondition, prd,
                 m_stopped.isEmpty() ? QString() : QStringLiteral(" AND P.ObjectNo NOT IN (%1)").arg(m_stopped)));
    ds.Open();
    std::vector<Row> rows;
    QSet<QString> listed;
    auto levels = [&](const QString& path, Row& row) {
        const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
        // The first five sort values are the ListSn of the systems along the path. With ListSn 3
        // for system 1 and 5 for system 12, the path "/1/12/" gives 3, 5 and three times Missing.
        // An object directly under system 1 has Missing in second place and so comes before those
        // of its sub-systems.
        for (int level = 0; level < 5; ++level)
            row.sortKey[level] = level < parts.size() && systems.contains(parts.at(level)) ? systems.value(parts.at(level)).second : Missing;
    };
    for (ds.First(); !ds.Eof(); ds.Next()) {
        Row r;
        r.functionNo = text(ds, "FunctionNo");
        // The function number is the key for ticks and for locate, so the first row with a number
        // wins and later ones are dropped.
        if (listed.contains(r.functionNo)) continue;
        listed.insert(r.functionNo);
        r.functionName = text(ds, "FunctionName");
        r.descr = text(ds, "FunctionDescr");
        r.state = ds.FieldByName(QStringLiteral("UserIfStart")).AsInteger() ? 1 : 0;
        r.stateText = r.state ? QStringLiteral("启用") : QStringLiteral("停用");
        r.modes = text(ds, "ContlTypeProjList");
        r.startType = int(ds.FieldByName(QStringLiteral("StartType")).AsInteger());
        r.type = text(ds, "FunctionType");
        const QString object = text(ds, "ObjectNo");
        const auto place = objects.constFind(object);
        // ",0," a global function, ",," one without an object (the 全局功能 node's).
        r.objectNo = u',' + object + u',';
        if (place != objects.constEnd()) {
            r.objectName = ReplaceIndividuationNames(place->name);
            r.path = place->path;
            r.sysName = systems.value(place->sysNo).first;
            levels(r.path, r);
            r.sortKey[5] = place->listSn;
        } else {
            // Global functions come first, those of objects outside the product last.
            r.sortKey.fill(object.isEmpty() || object == u"0" ? Missing : std::numeric_limits<int>::max());
        }
        // These two are set after the fill above, so global functions and those of outside objects
        // are still ordered among themselves by type and then by ListSn.
        r.sortKey[6] = r.type.toInt();
        r.sortKey[7] = int(ds.FieldByName(QStringLiteral("ListSn")).AsInteger());
        rows.push_back(r);
    }
    ds.Close();

    // System switches (function type 3) take their state from TAS114; of one
    // object also the switches linked to it.
    applySwitchStates(rows, listed);
    if (ObjectMode()) addPseudoRows(rows);
    // Keys are compared from the first value on. The stable sort leaves rows with equal keys as
    // they were read, which for the functions of the main statement means by FunctionNo.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.sortKey < b.sortKey; });
    return rows;
}

// Overwrites the state of the type 3 rows that came from TAS115 and, for one object, adds the
// switches TAS149 links to it. The shared set of listed numbers keeps a switch that is already a
// row from being added again.
void TObjectFunFrm::applySwitchStates(std::vector<Row>& rows, QSet<QString>& listed)
{
    TvqDM* dm = DataModule();
    struct Switch {
        QString name, value, descr;
        bool on = false;
    };
    QHash<QString, Switch> switches;
    TADODataSet ds;
    ds.SetConnection(&dm->DBConn);
    ds.SetCommandText(QStringLiteral("SELECT CfgNo, CfgName, CfgValue, ISNULL(StopUseState, 0) AS StopUseState, [Exp] FROM TAS114 "
                                     "WHERE ISNULL(AdmissCfgFunctionMark, 1) > 0 AND IfUserCfg = 1"));
    ds.Open();
    // The values are in the order of the struct's members. Despite its name, a StopUseState other
    // than 0 means the switch is on.
    for (ds.First(); !ds.Eof(); ds.Next())
        switches.insert(text(ds, "CfgNo"), {text(ds, "CfgName"), text(ds, "CfgValue"), text(ds, "Exp"),
                                            ds.FieldByName(QStringLiteral("StopUseState")).AsInteger() != 0});
    ds.Close();
    auto apply = [](Row& r, const Switch& sw) {
        r.type = QStringLiteral("3");
        r.state = sw.on ? 1 : 0;
        r.stateText = sw.on ? QStringLiteral("启用") : QStringLiteral("停用");
        if (r.functionNo == SummaryLevels) {
            // For the summary levels the state column carries the stored value itself, and
            // openSummaryLevels reads it back from there as a number.
            r.stateText = sw.value;
        } else if (r.functionNo == u"TAS069") {
            // On, the switch forbids a second login: the row is "started" while it is off.
            r.state = sw.on ? 0 : 1;
            r.stateText = sw.on ? QStringLiteral("不可重复") : QStringLiteral("可重复");
        }
    };
    // A type 3 row without a usable switch in TAS114 keeps the state that readRows took from
    // UserIfStart.
    for (Row& r : rows)
        if (r.type == u"3" && switches.contains(r.functionNo)) apply(r, switches.value(r.functionNo));
    if (!ObjectMode()) return;
    ds.SetCommandText(QStringLiteral("SELECT FunctionNo FROM TAS149 WHERE ObjectNo = %1 ORDER BY FunctionNo").arg(m_object));
    ds.Open();
    int at = 0;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const QString no = text(ds, "FunctionNo");
        // A number that TAS149 links but that is neither listed nor a switch is passed over, as
        // there would be no name or state to show for it.
        if (listed.contains(no) || !switches.contains(no)) continue;
        listed.insert(no);
        const Switch sw = switches.value(no);
        Row r;
        r.functionNo = no;
        r.functionName = sw.name.isEmpty() ? no : sw.name;
        r.descr = sw.descr;
        r.objectNo = u',' + QString::number(m_object) + u',';
        apply(r, sw);
        // All values at the maximum put these rows behind everything else, even behind objects
        // outside the product, which still have their type in the seventh value. The counter keeps
        // them in FunctionNo order.
        r.sortKey.fill(std::numeric_limits<int>::max());
        r.sortKey[7] = ++at;
        rows.push_back(r);
    }
}

// Adds the settings of the bill kind itself as rows with negative numbers. Without a bill kind, or
// when TAS030 has no row for it, nothing is added. The outer join to TAS033 lets a kind without
// audit settings through, with 0 for each of them.
void TObjectFunFrm::addPseudoRows(std::vector<Row>& rows)
{
    const QString kind = PseudoKind();
    TvqDM* dm = DataModule();
    if (kind.isEmpty() || !dm) return;
    TADODataSet ds;
    ds.SetConnection(&dm->DBConn);
    ds.SetCommandText(QStringLiteral("SELECT K.BlKindName, ISNULL(K.ExamineFlowIfStart, 0) AS ExamineFlowIfStart, "
                                     "ISNULL(K.AttachIfStart, 0) AS AttachIfStart, ISNULL(A.IfNeedClose, 0) AS IfNeedClose, "
                                     "ISNULL(A.IfNeedCheck, 0) AS IfNeedCheck, ISNULL(A.IfNeedAudit, 0) AS IfNeedAudit, "
                                     "ISNULL(A.IfNeedAudit2, 0) AS IfNeedAudit2, ISNULL(A.IfNeedAudit3, 0) AS IfNeedAudit3, "
                                     "CASE WHEN EXISTS (SELECT 1 FROM TAS085 P WHERE P.ObjectNo = K.ObjectNo AND P.HandleNo = '207') "
                                     "THEN 0 ELSE 1 END AS PrintPermit FROM TAS030 K LEFT OUTER JOIN TAS033 A ON A.BlKindNo = "
                                     "K.BlKindNo WHERE K.BlKindNo = %1")
                          .arg(sql::quotedLiteral(kind)));
    ds.Open();
    if (ds.IsEmpty()) return;
    // A kind's setting is offered while the system switch that governs it is
    // not stopped.
    TADODataSet switches;
    switches.SetConnection(&dm->DBConn);
    switches.SetCommandText(QStringLiteral("SELECT CfgNo, ISNULL(StopUseState, 0) AS StopUseState FROM TAS114 WHERE CfgNo IN "
                                           "('IFSTARTCLOSE', 'IFSTARTATTACH', 'IFSTARTExamine', 'IFSTARTAudit')"));
    switches.Open();
    QSet<QString> off;
    // Collects the governing switches that are off. One that has no row in TAS114 is not
    // collected, so its setting is still offered. The numbers are put in capitals because the
    // statement spells them in mixed case and the table below does not.
    for (switches.First(); !switches.Eof(); switches.Next())
        if (switches.FieldByName(QStringLiteral("StopUseState")).AsInteger() == 0) off.insert(text(switches, "CfgNo").toUpper());
    const QString objectNo = u',' + QString::number(m_object) + u',';
    QStringList levels;
    const struct {
        const char* field;
        const char* name;
    } steps[] = {{"IfNeedCheck", "复核"}, {"IfNeedAudit", "审核1"}, {"IfNeedAudit2", "审核2"}, {"IfNeedAudit3", "审核3"}};
    for (const auto& s : steps)
        if (ds.FieldByName(QString::fromLatin1(s.field)).AsInteger() != 0) levels << QString::fromUtf8(s.name);
    // Each entry names the column its state comes from and the switch that governs it. The empty
    // name of the last entry is not among the switches read above, so print control is offered
    // regardless of them. Its column is 1 as long as TAS085 has no 207 entry for the object.
    const struct {
        const char* no;
        const char* name;
        const char* field;
        const char* governedBy;
    } pseudo[] = {{"-1000", "单据关闭", "IfNeedClose", "IFSTARTCLOSE"},
                  {"-1001", "单据附件", "AttachIfStart", "IFSTARTATTACH"},
                  {"-1002", "审批流程", "ExamineFlowIfStart", "IFSTARTEXAMINE"},
                  {"-1003", "审核级次", "IfNeedCheck", "IFSTARTAUDIT"},
                  {"-1004", "打印控制", "PrintPermit", ""}};
    int at = 0;
    for (const auto& p : pseudo) {
        if (off.contains(QString::fromLatin1(p.governedBy))) continue;
        Row r;
        r.functionNo = QString::fromLatin1(p.no);
        r.functionName = QString::fromUtf8(p.name);
        r.objectName = text(ds, "BlKindName");
        r.objectNo = objectNo + r.functionNo + u',';
        r.state = ds.FieldByName(QString::fromLatin1(p.field)).AsInteger() != 0 ? 1 : 0;
        r.stateText = r.state ? QStringLiteral("启用") : QStringLiteral("停用");
        // The levels in force stand in for the list of modes. With IfNeedCheck and IfNeedAudit set
        // this is "复核,审核1", which fillList shows behind "审核：".
        if (r.functionNo == AuditLevels) r.modes = levels.join(u',');
        r.type = QStringLiteral("1");
        // Missing in every place but the counter's puts these rows at the top, before the global
        // functions, whose type in the seventh value is larger than Missing.
        r.sortKey.fill(Missing);
        r.sortKey[7] = ++at;
        rows.push_back(r);
    }
}

// Replaces the whole content of the list. The filter is off while records are removed and appended
// and comes back on at the end, so accepts judges complete rows. Ticks are dropped, since they
// belong to the rows that were there before.
void TObjectFunFrm::fillList(const std::vector<Row>& rows)
{
    m_functions.DisableControls();
    m_functions.SetFiltered(false);
    m_functions.EmptyDataSet();
    bool anyMode = false;
    for (const Row& r : rows) {
        // The chosen control mode of a started function ("审核：" and the levels for the audit row).
        QString mode;
        if (r.state == 1) {
            if (r.functionNo == AuditLevels) {
                mode = QStringLiteral("审核：") + r.modes;
            } else {
                // StartType is the zero-based position in the list separated by bars: with "A|B|C"
                // and 1 the mode is "B". A position outside the list, such as 3 here, leaves the
                // mode empty.
                const QStringList modes = r.modes.split(u'|');
                if (!r.modes.isEmpty() && r.startType >= 0 && r.startType < modes.size())
                    mode = (ObjectMode() ? QStringLiteral("控制方式：") : QString()) + modes.at(r.startType);
            }
        }
        anyMode = anyMode || !mode.isEmpty();
        m_functions.AppendRecord({Variant(r.sysName), Variant(r.objectName), Variant(r.functionNo), Variant(int64_t(r.state)),
                                  Variant(r.functionName), Variant(r.descr), Variant(r.stateText), Variant(r.objectNo),
                                  Variant(mode), Variant(r.modes), Variant(int64_t(r.startType)), Variant(r.path), Variant(r.type)});
    }
    // The column would be blank throughout if no started function has a mode, so it is then
    // hidden.
    if (TColumn* c = gridFunction->Columns().FindColumnByField(QStringLiteral("ControlType"))) c->SetVisible(anyMode);
    m_ticks->UnselectAll();
    m_functions.SetFiltered(true);
    m_functions.EnableControls();
    m_functions.First();
}

// Loads the product's systems, thins them out by how many functions they hold and chooses a node
// again. Counting uses the rows just read, so it must get the same rows as fillList. It runs with
// m_loading set, otherwise choosing the node would start SelectSystem.
void TObjectFunFrm::loadTree(const std::vector<Row>& rows)
{
    TvqDM* dm = DataModule();
    // Reopen comes here each time, yet the signal may be connected once only, or a click on a node
    // would run SelectSystem several times.
    if (!m_treeConnected) {
        SystemFrame->SetConnection(&dm->DBConn);
        m_treeConnected = true;
        connect(SystemFrame->TreeView_System->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
            TSigleNaviTreeView* tree = SystemFrame->TreeView_System;
            if (!m_loading && tree->SelectedNode() >= 0) SelectSystem(tree->GetNodeValue(tree->SelectedNode()));
        });
    }
    LoadProductSystems(*SystemFrame, product(), TSystemFoldingFrame::AllProductSystems);
    // Only systems on the way to an object with configurable functions; a
    // sub-system with fewer than 15 of them gives them to its parent, a
    // top-level system without any goes, and so does a sub-system that is its
    // parent's only child.
    QHash<QString, int> counts;
    // A function counts for every system on its path: "/1/12/" adds one to system 1 and one to
    // system 12. The number of a parent thus includes its sub-systems.
    for (const Row& r : rows)
        for (const QString& id : r.path.split(u'/', Qt::SkipEmptyParts)) ++counts[id];
    QHash<QString, QString> parents;
    for (const QString& id : ProductSystemNodes(*SystemFrame))
        if (id != u"0") parents.insert(id, ProductSystemParent(*SystemFrame, id));
    QSet<QString> keep;
    for (auto it = parents.constBegin(); it != parents.constEnd(); ++it) {
        const bool top = it.value().isEmpty() || it.value() == u"0";
        const int n = counts.value(it.key());
        if ((top && n > 0) || (!top && n >= 15)) keep.insert(it.key());
    }
    for (auto it = parents.constBegin(); it != parents.constEnd(); ++it) {
        if (!keep.contains(it.key()) || it.value().isEmpty() || it.value() == u"0") continue;
        // Say system 1 has sub-systems 11 with 20 functions and 12 with 3. 12 was not kept above,
        // 11 is left alone and goes too, and system 1 stands for both. With 16 functions in 12
        // both would stay. Since a group of two or more is never reduced here, the order of the
        // hash does not matter.
        int siblings = 0;
        for (auto other = parents.constBegin(); other != parents.constEnd(); ++other)
            if (other.value() == it.value() && keep.contains(other.key())) ++siblings;
        if (siblings == 1) keep.remove(it.key());
    }
    // A kept system needs its parent to show.
    for (bool grew = true; grew;) {
        grew = false;
        // Goes over a copy because keep grows inside the loop. One pass may add a parent whose own
        // parent is missing as well, hence the repetition until nothing is added.
        for (const QString& id : QSet<QString>(keep))
            if (const QString p = parents.value(id); !p.isEmpty() && p != u"0" && !keep.contains(p)) {
                keep.insert(p);
                grew = true;
            }
    }
    KeepProductSystems(*SystemFrame, keep);
    AddUnsystemNode(*SystemFrame, QStringLiteral("全局功能"));
    // The node chosen before, else the first ("全部"); with few rows no tree
    // is offered and every row shows.
    if (rows.size() <= 9 || !SelectProductSystem(*SystemFrame, m_node)) {
        // The limit of nine must agree with the one in Reopen. Otherwise a node chosen earlier
        // would go on filtering a list whose tree is no longer there to change it.
        m_node = QStringLiteral("0");
        SelectProductSystem(*SystemFrame, m_node);
    }
    m_nodeObjects = QSet<QString>();
    for (const QString& no : SystemFrame->GetChosenObjectNos().split(u',', Qt::SkipEmptyParts)) m_nodeObjects.insert(no.trimmed());
}

// Makes a node the current one, whether it was clicked or asked for by code; an empty id means
// "0", all systems. The node's objects are fetched after the tree has moved, because the frame
// reports those of its chosen node.
void TObjectFunFrm::SelectSystem(const QString& id)
{
    m_node = id.isEmpty() ? QStringLiteral("0") : id;
    if (!ObjectMode()) {
        // Moving the tree fires the same signal that leads here on a click, so it is muted to keep
        // this method from calling itself.
        m_loading = true;
        SelectProductSystem(*SystemFrame, m_node);
        m_loading = false;
    }
    m_nodeObjects = QSet<QString>();
    for (const QString& no : SystemFrame->GetChosenObjectNos().split(u',', Qt::SkipEmptyParts)) m_nodeObjects.insert(no.trimmed());
    {
        // Clearing the box must not run its toggled handler, which would handle it as a click by
        // the user. The ticks are removed separately below.
        QSignalBlocker block(cbCheckAll);
        cbCheckAll->setChecked(false);
    }
    m_ticks->UnselectAll();
    refilter();
}

// Decides whether a record shows. The option box is asked first and applies to every row; for one
// object nothing else counts. Otherwise the ObjectNo text, always written between commas, tells
// which rule holds: ",0," for global functions, ",," for those without an object, or a number such
// as ",123,".
bool TObjectFunFrm::accepts(TDataSet& ds) const
{
    const int option = cbShowOption->currentIndex();
    const int state = int(ds.FieldByName(QStringLiteral("StopUseState")).AsInteger());
    if ((option == 1 && state != 1) || (option == 2 && state != 0)) return false;
    if (ObjectMode()) return true;
    const QString objectNo = ds.FieldByName(QStringLiteral("ObjectNo")).AsString();
    // Global functions show under every system; the 全局功能 node ("-1")
    // holds the functions without an object, which "全部" shows as well.
    const bool unsystem = m_node == QString::fromUtf16(UnsystemNode);
    if (objectNo.contains(u",0,")) return !unsystem;
    if (objectNo == u",," || objectNo.isEmpty()) return m_node == u"0" || unsystem;
    if (unsystem) return false;
    // The slashes on both sides make it a whole-number match: node 1 is found in "/1/12/" but not
    // in "/11/12/".
    if (m_node != u"0" && !ds.FieldByName(QStringLiteral("NoPath")).AsString().contains(u'/' + m_node + u'/')) return false;
    // An object in use under the node ("0": under any), or a kind's own setting.
    for (const QString& x : objectNo.split(u',', Qt::SkipEmptyParts)) {
        if (x == u"-1000" || x == u"-1001" || x == u"-1002") return true;
        if (m_enabled.contains(x) && (m_node == u"0" || m_nodeObjects.contains(x))) return true;
    }
    return false;
}

// Switching the filter off and on makes the data set ask accepts again for every record. The
// current row may be gone after that, so the list starts at the first one.
void TObjectFunFrm::refilter()
{
    m_functions.SetFiltered(false);
    m_functions.SetFiltered(true);
    m_functions.First();
    UpdateButtons();
    showDescription();
}

void TObjectFunFrm::ShowTree(bool on)
{
    panTree->setVisible(on);
    btnTree->setText(on ? QStringLiteral("隐藏导航树") : QStringLiteral("展开导航树"));
}

void TObjectFunFrm::showDescription()
{
    if (m_functions.IsEmpty()) {
        memDescr->clear();
    } else {
        memDescr->setPlainText(text(m_functions, "FunctionName") + QStringLiteral("配置说明:\n    ") + text(m_functions, "FunctionDescr"));
    }
    FitDescriptionHeight(*memDescr);
}

void TObjectFunFrm::locate(const QString& functionNo)
{
    if (!m_functions.Locate(QStringLiteral("FunctionNo"), Variant(functionNo))) m_functions.First();
}

// Called by the row choice with the ticked function numbers. It keeps the summary levels apart
// from other rows, because starting them opens a dialog instead of writing a state.
void TObjectFunFrm::SelectionChanged(const QStringList& keys)
{
    if (m_checkingAll) return;
    m_afterCheckAll = false;
    if (keys.size() > 1 && keys.contains(SummaryLevels)) {
        // The last key of the list is unticked, which need not be the summary levels themselves.
        m_ticks->Unselect(Variant(keys.last()));
        MessageBox(this, QStringLiteral("报表汇总级次不能与其它配置项一起勾选"), captionHint(), MB_OK | MB_ICONINFORMATION);
    }
    // With no tick left the "全选" box must not stay checked, or the next click would clear instead
    // of select. Its handler is muted meanwhile.
    if (m_ticks->SelectedCount() == 0) {
        QSignalBlocker block(cbCheckAll);
        cbCheckAll->setChecked(false);
    }
    UpdateButtons();
}

bool TObjectFunFrm::tickedStarted(const QString& stateText) const
{
    return stateText == u"启用" || stateText == (m_afterCheckAll ? u"可重复" : u"1");
}

// Starts from all buttons hidden and shows those that fit. Ticked rows take precedence over the
// current one, just as in StartStopSelected; without ticks the current row decides.
void TObjectFunFrm::UpdateButtons()
{
    for (QPushButton* b : {btnStart, btnStop, btnControlType, btnSet}) b->hide();
    if (!admin() || m_functions.IsEmpty()) return;
    if (m_ticks->SelectedCount() > 0) {
        int on = 0, off = 0;
        // The rows are walked on a clone so that the grid's own current row stays where it is and
        // no scroll handler runs.
        TDataSet view;
        view.Clone(m_functions);
        for (view.First(); !view.Eof(); view.Next())
            if (m_ticks->IsSelected(view.FieldByName(QStringLiteral("FunctionNo")).Value()))
                ++(tickedStarted(text(view, "StopState")) ? on : off);
        btnStart->setText(QStringLiteral("启用"));
        btnStop->setText(QStringLiteral("停用"));
        // A mixed choice shows both buttons: with two started and one stopped row ticked, either
        // action has something to do.
        btnStart->setVisible(off > 0);
        btnStop->setVisible(on > 0);
        return;
    }
    const QString no = text(m_functions, "FunctionNo");
    // These two rows have levels and no plain on or off, so they get the settings button, which
    // leads to SetCurrentRow.
    if (no == SummaryLevels || no == AuditLevels) {
        btnSet->show();
        return;
    }
    const bool started = m_functions.FieldByName(QStringLiteral("StopUseState")).AsInteger() == 1;
    const bool repeat = no == u"TAS069";
    btnStop->setText(repeat ? QStringLiteral("不可重复") : QStringLiteral("停用"));
    btnStart->setText(repeat ? QStringLiteral("可重复") : QStringLiteral("启用"));
    (started ? btnStop : btnStart)->show();
    // A mode can be chosen only while the function is started and has a list of modes, the same
    // condition under which fillList shows one.
    btnControlType->setVisible(started && !text(m_functions, "ContlTypeProjList").isEmpty());
}

// Handles one row and returns the server's refusal, or an empty text when there is none. The order
// of the tests matters: the summary levels are a type 3 switch too and would otherwise be turned
// on or off like one, and the pseudo numbers would end up in SetFunctionUserStart.
QString TObjectFunFrm::startStopOne(const QString& functionNo, const QString& type, bool start)
{
    TvqDM* dm = DataModule();
    if (functionNo == SummaryLevels) {
        openSummaryLevels();
        return {};
    }
    if (SwitchedPseudo.contains(functionNo)) {
        SaveSpecialSwitch(functionNo, start);
        return {};
    }
    if (type == u"3") {
        // TAS069 is stored the other way round. Starting it writes false; applySwitchStates then
        // finds the switch off and shows the row as started with 可重复.
        const bool value = functionNo == u"TAS069" ? !start : start;
        SetSysSwitchState(dm->DBConn, functionNo, value);
        clearBillKindSwitches(functionNo, value);
        // Noted at once, so the switch already written still leads to the question on closing if a
        // later row of the same run throws.
        m_changed = true;
        return {};
    }
    return SetFunctionUserStart(dm->DBConn, functionNo, start);
}

void TObjectFunFrm::clearBillKindSwitches(const QString& cfgNo, bool value)
{
    // Switched off, the switch takes the marks of every bill kind with it.
    if (value) return;
    TADOStoredProc proc;
    proc.SetConnection(&DataModule()->DBConn);
    proc.SetProcedureName(QStringLiteral("ClearBillKindSwitches"));
    // Refresh gets the parameters from the procedure on the server. It therefore needs connection
    // and name first, and ParamByName would not find @CfgNo without it.
    proc.Parameters().Refresh();
    proc.Parameters().ParamByName(QStringLiteral("@CfgNo")).SetValue(Variant(cfgNo));
    proc.ExecProc();
}

// Asks once, then handles the rows one after another. A refusal skips its row when several are
// ticked but ends the run for a single current row; an exception ends it in both cases. There is
// no transaction around the rows, so those done before stay changed.
void TObjectFunFrm::StartStopSelected(bool start)
{
    TvqDM* dm = DataModule();
    if (!dm || !admin() || m_functions.IsEmpty()) return;
    const QString question = start ? QStringLiteral("您确定要启用已选功能吗？") : QStringLiteral("您确定要停用已选功能吗？");
    if (MessageBox(this, question, captionHint(), MB_YESNO) != IDYES) return;
    // The ticked rows in list order, or else the current row.
    std::vector<std::pair<QString, QString>> rows; // function, type
    // The rows are copied out before the loop, because the summary levels can call Reopen from
    // inside it, which refills the list and drops the ticks.
    const bool ticked = m_ticks->SelectedCount() > 0;
    if (ticked) {
        TDataSet view;
        view.Clone(m_functions);
        for (view.First(); !view.Eof(); view.Next())
            if (m_ticks->IsSelected(view.FieldByName(QStringLiteral("FunctionNo")).Value()))
                rows.emplace_back(text(view, "FunctionNo"), text(view, "FunctionType"));
    } else {
        rows.emplace_back(text(m_functions, "FunctionNo"), text(m_functions, "FunctionType"));
    }
    // Read before the loop for the same reason: after a Reopen inside it another row may be
    // current.
    const QString current = text(m_functions, "FunctionNo");
    for (const auto& row : rows) {
        try {
            const QString refusal = startStopOne(row.first, row.second, start);
            if (refusal.isEmpty()) continue;
            MessageBox(this, refusal, GetPhrase(7008), MB_OK);
            if (!ticked) return;
        } catch (const std::exception& e) {
            MessageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
            return;
        }
    }
    m_changed = true;
    Reopen();
    locate(current);
    SaveControlData(QStringLiteral("1"), dm->ProductNoList);
}

void TObjectFunFrm::SaveSpecialSwitch(const QString&, bool) {}

void TObjectFunFrm::SetCurrentRow()
{
    if (!admin() || m_functions.IsEmpty()) return;
    const QString no = text(m_functions, "FunctionNo");
    if (no == SummaryLevels) openSummaryLevels();
    else if (no == AuditLevels) EditAuditLevels();
}

void TObjectFunFrm::openSummaryLevels()
{
    // The state column shows the levels in force.
    const QString no = text(m_functions, "FunctionNo");
    // The shown text is turned into the level the dialog starts with, "3" into 3 and a text that
    // is no number into 0. When the dialog is cancelled or no hook is set, the list stays as it
    // is.
    if (OnSummaryLevels && OnSummaryLevels(text(m_functions, "StopState").toInt())) {
        Reopen();
        locate(no);
    }
}

void TObjectFunFrm::SetControlType()
{
    TvqDM* dm = DataModule();
    if (!dm || !admin() || m_functions.IsEmpty()) return;
    // The one ticked row, or else the current one.
    QString function = text(m_functions, "FunctionNo");
    if (m_ticks->SelectedCount() == 1) {
        QStringList keys;
        m_ticks->GetSelectedList(keys);
        function = keys.value(0);
    }
    TControlTypeDlg dlg(this);
    dlg.setDataModule(dm);
    // A dialog left without a choice changes nothing, so there is no reload and no question on
    // closing because of it.
    if (!dlg.ShowForFunction(function)) return;
    m_changed = true;
    Reopen();
    locate(function);
}

void TObjectFunFrm::FormCloseQuery(bool& canClose)
{
    // Without a change the question is not asked at all. The flag is only ever set to false here,
    // so a refusal to close that was decided elsewhere is kept.
    if (m_changed && !ConfirmLeavingForNewLogin(*this, OnReLogin)) canClose = false;
}

} // namespace orvia::modules::system
