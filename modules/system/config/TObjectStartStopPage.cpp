#include "modules/system/config/TObjectStartStopPage.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/TSystemFoldingFrame.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqRootForm.h"
#include "modules/system/config/ProductSystemTree.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QGridLayout>
#include <QItemSelectionModel>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>

#include <algorithm>
#include <QSplitter>
#include <QVBoxLayout>

namespace orvia::modules::system {

namespace {

const char* const Fields[] = {"ObjectName", "objectNo", "ObjectTypeNo", "PrdNo", "StopUseState", "NoPath", "sysNo"};

// The numbers of a quoted object list ("'1','2'"; "-1" or empty: none).
QSet<int> objectNumbers(const QString& list)
{
    QSet<int> out;
    for (const QString& item : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int n = sql::literalText(item.trimmed()).toInt(&ok);
        if (ok && n != -1) out.insert(n);
    }
    return out;
}

// One row per object of the product (its first system when it has several).
const char* const ObjectQuery =
    "SELECT MIN(ObjectName) AS ObjectName, ObjectNo, MIN(ObjectTypeNo) AS ObjectTypeNo, MIN(PrdNo) AS PrdNo, "
    "MIN(StopUseState) AS StopUseState, MIN(NoPath) AS NoPath, MIN(SysNo) AS SysNo FROM VAS030_04 WHERE %1 "
    "GROUP BY ObjectNo ORDER BY MIN(NoPath), MIN(ListSn), ObjectNo";

} // namespace

TObjectStartStopPage::TObjectStartStopPage(TvqRootForm& owner, QWidget* parent) : QWidget(parent), m_owner(owner)
{
    setObjectName(QStringLiteral("TabSheet2"));
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(this);
    SystemFrame = new TSystemFoldingFrame(splitter);
    SystemFrame->setObjectName(QStringLiteral("SystemFrame"));
    auto* lists = new QWidget(splitter);
    auto* grid = new QGridLayout(lists);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("启用对象列表"), lists), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("停用对象列表"), lists), 0, 2);
    GridObject = new TDBGrid(lists);
    GridObject->setObjectName(QStringLiteral("GridObject"));
    GridSelObj = new TDBGrid(lists);
    GridSelObj->setObjectName(QStringLiteral("GridSelObj"));
    grid->addWidget(GridObject, 1, 0);
    grid->addWidget(GridSelObj, 1, 2);
    auto* moves = new QVBoxLayout;
    auto button = [this](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    moves->addStretch(1);
    for (QPushButton* b : {BtnSelOne = button("BtnSelOne", ">"), BtnSelAll = button("BtnSelAll", ">>"),
                           BtnDelOne = button("BtnDelOne", "<"), BtnDelAll = button("BtnDelAll", "<<")}) {
        b->setFixedWidth(40);
        moves->addWidget(b);
    }
    moves->addStretch(1);
    grid->addLayout(moves, 1, 1);
    splitter->setSizes({180, 600});
    layout->addWidget(splitter, 1);
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    for (QPushButton* b : {BtnSet = button("BtnSet", "设置"), BtnPost = button("BtnPost", "确 定"),
                           BtnCancelPost = button("BtnCancelPost", "取 消")})
        bar->addWidget(b);
    layout->addLayout(bar);

    for (TClientDataSet* ds : {&m_inUse, &m_stopped}) {
        for (const char* f : Fields)
            ds->FieldDefs().Add(QString::fromLatin1(f), qstrcmp(f, "ObjectName") == 0 || qstrcmp(f, "NoPath") == 0 ||
                                                                 qstrcmp(f, "PrdNo") == 0 || qstrcmp(f, "sysNo") == 0
                                                             ? ftString
                                                             : ftInteger,
                                500);
        ds->CreateDataSet();
    }
    for (TDBGrid* g : {GridObject, GridSelObj}) {
        g->SetDataSet(g == GridObject ? &m_inUse : &m_stopped);
        g->SetReadOnly(true);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        for (int i = 0; i < g->Columns().Count(); ++i) {
            TColumn& c = g->Columns()[i];
            c.SetVisible(c.FieldName() == u"ObjectName");
            if (c.FieldName() == u"ObjectName") {
                c.SetTitle(QStringLiteral("对象名称"));
                c.SetWidth(220);
            }
        }
    }
    auto shown = [this](TDataSet& ds, bool& accept) {
        accept = m_node.isEmpty() || m_node == u"0" || ds.FieldByName(QStringLiteral("NoPath")).AsString().contains(u'/' + m_node + u'/');
    };
    m_inUseFilter = m_inUse.OnFilterRecord.connect(shown);
    m_stoppedFilter = m_stopped.OnFilterRecord.connect(shown);

    connect(SystemFrame->TreeView_System->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!m_loading && SystemFrame->TreeView_System->SelectedNode() >= 0)
            SelectSystem(SystemFrame->TreeView_System->GetNodeValue(SystemFrame->TreeView_System->SelectedNode()));
    });
    connect(BtnSet, &QPushButton::clicked, this, [this] { SetEditMode(true); });
    connect(BtnPost, &QPushButton::clicked, this, [this] { Save(); });
    connect(BtnCancelPost, &QPushButton::clicked, this, [this] { Cancel(); });
    connect(BtnSelOne, &QPushButton::clicked, this, [this] { StopObjects(false); });
    connect(BtnSelAll, &QPushButton::clicked, this, [this] { StopObjects(true); });
    connect(BtnDelOne, &QPushButton::clicked, this, [this] { StartObjects(false); });
    connect(BtnDelAll, &QPushButton::clicked, this, [this] { StartObjects(true); });
    connect(GridObject, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_editing) StopObjects(false);
    });
    connect(GridSelObj, &QAbstractItemView::doubleClicked, this, [this] {
        if (m_editing) StartObjects(false);
    });
    SetEditMode(false);
}

TObjectStartStopPage::~TObjectStartStopPage() = default;

TvqDM* TObjectStartStopPage::dm() const { return m_owner.DataModule(); }

void TObjectStartStopPage::Load()
{
    m_toStop.clear();
    m_toStart.clear();
    loadTree();
    loadLists();
    SetEditMode(false);
}

void TObjectStartStopPage::loadTree()
{
    TvqDM* d = dm();
    if (!d) return;
    const QString keep = m_node;
    m_loading = true;
    if (!m_connected) {
        SystemFrame->SetConnection(&d->DBConn);
        m_connected = true;
    }
    const QString product = PlainProductNo(d->ProductNoList);
    LoadProductSystems(*SystemFrame, d->ProductNoList, TSystemFoldingFrame::AllProductSystems);
    // Only systems on the way to an object the login uses or a function stops.
    const QSet<int> known = objectNumbers(d->EnabledObjects) + objectNumbers(d->StoppedObjects);
    QSet<QString> onPaths;
    TADODataSet ds;
    ds.SetConnection(&d->DBConn);
    ds.SetCommandText(QStringLiteral("SELECT ObjectNo, NoPath FROM VAS030_04 WHERE ISNULL(AllowObjectStopUse, 1) = 1 AND PrdNo = %1")
                          .arg(sql::quotedLiteral(product)));
    ds.Open();
    for (ds.First(); !ds.Eof(); ds.Next()) {
        if (!known.contains(int(ds.FieldByName(QStringLiteral("ObjectNo")).AsInteger()))) continue;
        for (const QString& id : ds.FieldByName(QStringLiteral("NoPath")).AsString().split(u'/', Qt::SkipEmptyParts)) onPaths.insert(id);
    }
    KeepProductSystems(*SystemFrame, onPaths);
    // The page is offered while a system left holds such an object.
    m_hasObjects = false;
    const QStringList nodes = ProductSystemNodes(*SystemFrame);
    for (ds.First(); !ds.Eof() && !m_hasObjects; ds.Next())
        if (known.contains(int(ds.FieldByName(QStringLiteral("ObjectNo")).AsInteger())))
            for (const QString& n : nodes)
                if (n != u"0" && ds.FieldByName(QStringLiteral("NoPath")).AsString().contains(u'/' + n + u'/')) m_hasObjects = true;
    const QString chosen = ChooseSystemNode(*SystemFrame, keep);
    m_node = chosen.isEmpty() ? QStringLiteral("0") : chosen;
    m_loading = false;
}

void TObjectStartStopPage::loadLists()
{
    TvqDM* d = dm();
    for (TClientDataSet* ds : {&m_inUse, &m_stopped}) {
        ds->DisableControls();
        ds->SetFiltered(false);
        ds->EmptyDataSet();
    }
    const QStringList nodes = ProductSystemNodes(*SystemFrame);
    const bool anySystem = std::any_of(nodes.begin(), nodes.end(), [](const QString& n) { return n != u"0"; });
    if (d && anySystem) {
        const QString product = sql::quotedLiteral(PlainProductNo(d->ProductNoList));
        const QSet<int> stoppedByFunction = objectNumbers(d->StoppedObjects);
        auto fill = [&](TClientDataSet& target, const QString& condition) {
            TADODataSet ds;
            ds.SetConnection(&d->DBConn);
            ds.SetCommandText(QString::fromLatin1(ObjectQuery).arg(condition));
            ds.Open();
            for (ds.First(); !ds.Eof(); ds.Next()) {
                const int no = int(ds.FieldByName(QStringLiteral("ObjectNo")).AsInteger());
                if (&target == &m_inUse && stoppedByFunction.contains(no)) continue;
                target.AppendRecord({ds.FieldByName(QStringLiteral("ObjectName")).Value(), Variant(int64_t(no)),
                                     ds.FieldByName(QStringLiteral("ObjectTypeNo")).Value(), ds.FieldByName(QStringLiteral("PrdNo")).Value(),
                                     ds.FieldByName(QStringLiteral("StopUseState")).Value(), ds.FieldByName(QStringLiteral("NoPath")).Value(),
                                     ds.FieldByName(QStringLiteral("SysNo")).Value()});
            }
        };
        fill(m_inUse, QStringLiteral("StopUseState = 1 AND TAF201StopUseState = 1 AND ISNULL(AllowObjectStopUse, 1) = 1 AND "
                                     "IfDisplayInMenu = 1 AND PrdNo = %1").arg(product));
        fill(m_stopped, QStringLiteral("StopUseState = 0 AND TAF201StopUseState = 1 AND IfDisplayInMenu = 1 AND PrdNo = %1").arg(product));
    }
    for (TClientDataSet* ds : {&m_inUse, &m_stopped}) {
        ds->SetFiltered(true);
        ds->EnableControls();
        ds->First();
    }
    if (m_owner.DataModule()) m_owner.SetDisplayLabels(m_inUse, QStringLiteral("VAS030_01"));
    if (m_owner.DataModule()) m_owner.SetDisplayLabels(m_stopped, QStringLiteral("VAS030_01"));
}

void TObjectStartStopPage::SelectSystem(const QString& id)
{
    m_node = id;
    applyFilter();
}

void TObjectStartStopPage::applyFilter()
{
    for (TClientDataSet* ds : {&m_inUse, &m_stopped}) {
        ds->SetFiltered(false);
        ds->SetFiltered(true);
        ds->First();
    }
}

void TObjectStartStopPage::SetEditMode(bool on)
{
    m_editing = on;
    const bool superUser = dm() && dm()->LoginInfo.LoginID == 1;
    for (QPushButton* b : {BtnSelOne, BtnSelAll, BtnDelOne, BtnDelAll}) {
        b->setEnabled(on);
        b->setVisible(superUser);
    }
    BtnSet->setVisible(superUser && !on);
    BtnPost->setVisible(superUser && on);
    BtnCancelPost->setVisible(superUser && on);
    if (OnEditModeChanged) OnEditModeChanged(on);
}

void TObjectStartStopPage::StopObjects(bool all) { move(m_inUse, m_stopped, all, true); }

void TObjectStartStopPage::StartObjects(bool all) { move(m_stopped, m_inUse, all, false); }

void TObjectStartStopPage::move(TClientDataSet& from, TClientDataSet& to, bool all, bool stopping)
{
    if (!m_editing || from.IsEmpty()) return;
    // The rows to move, by object number: the current one or every one shown.
    QSet<int64_t> chosen;
    if (all)
        for (from.First(); !from.Eof(); from.Next()) chosen.insert(from.FieldByName(QStringLiteral("objectNo")).AsInteger());
    else
        chosen.insert(from.FieldByName(QStringLiteral("objectNo")).AsInteger());
    from.DisableControls();
    to.DisableControls();
    from.SetFiltered(false);
    to.SetFiltered(false);
    for (from.First(); !from.Eof();) {
        const int64_t no = from.FieldByName(QStringLiteral("objectNo")).AsInteger();
        if (!chosen.contains(no)) {
            from.Next();
            continue;
        }
        std::vector<Variant> values;
        for (const char* f : Fields) values.push_back(from.FieldByName(QString::fromLatin1(f)).Value());
        to.AppendRecord(values);
        // A move undone before saving leaves nothing pending.
        QMap<int, QString>& pending = stopping ? m_toStop : m_toStart;
        QMap<int, QString>& undone = stopping ? m_toStart : m_toStop;
        if (!undone.remove(int(no))) pending.insert(int(no), from.FieldByName(QStringLiteral("NoPath")).AsString());
        from.Delete();
    }
    from.SetFiltered(true);
    to.SetFiltered(true);
    from.EnableControls();
    to.EnableControls();
    from.First();
    to.First();
}

bool TObjectStartStopPage::Save()
{
    TvqDM* d = dm();
    if (!d) return false;
    const bool nothingShown = m_inUse.IsEmpty() && m_stopped.IsEmpty();
    if (SystemFrame->TreeView_System->SelectedNode() < 0 || nothingShown) {
        SetEditMode(false);
        return true;
    }
    QStringList stopped;
    m_stopped.SetFiltered(false);
    for (m_stopped.First(); !m_stopped.Eof(); m_stopped.Next()) stopped << m_stopped.FieldByName(QStringLiteral("objectNo")).AsString();
    m_stopped.SetFiltered(true);
    try {
        TADOStoredProc proc;
        proc.SetConnection(&d->DBConn);
        proc.SetProcedureName(QStringLiteral("SetObjectsStopUse"));
        proc.Parameters().Refresh();
        proc.Parameters().ParamByName(QStringLiteral("@PrdNo")).SetValue(Variant(PlainProductNo(d->ProductNoList)));
        proc.Parameters().ParamByName(QStringLiteral("@ObjectNos")).SetValue(Variant(stopped.join(u',')));
        proc.ExecProc();
    } catch (const std::exception& e) {
        m_owner.MessageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        return false;
    }
    m_toStop.clear();
    m_toStart.clear();
    if (OnSaved) OnSaved();
    Load();
    return true;
}

void TObjectStartStopPage::Cancel()
{
    Load();
}

} // namespace orvia::modules::system
