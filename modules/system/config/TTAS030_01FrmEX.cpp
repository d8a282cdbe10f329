/*
 * Shows the bill kinds that need a number, narrowed by a system tree on the left, with the
 * operation types of the current kind on the right. Prepare loads types, kinds and tree into
 * memory once; after that, choosing a node or a row only changes filters. SelectSystem sets m_path
 * for the kind filter, and rowChanged sets m_kind for the type filter. The two buttons open the
 * numbering dialog and the operation type window, and the data they may have changed is read again
 * afterwards.
 */
#include "modules/system/config/TTAS030_01FrmEX.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/TSystemFoldingFrame.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/system/config/ProductSystemTree.h"
#include "modules/system/config/TBillKindSettingsDlg.h"
#include "modules/system/config/TTAS030_02Form.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSplitter>
#include <QItemSelectionModel>
#include <QVBoxLayout>

namespace orvia::modules::system {

namespace {

// Trimmed because the results are compared as exact strings, for instance the kind number of a
// type with m_kind; padding from the database would break the match.
QString text(TDataSet& ds, const char* field) { return ds.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

QWidget* titledPanel(QWidget* parent, const char* name, const char* title, QWidget*& body)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(QString::fromLatin1(name));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QString::fromUtf8(title), panel));
    body = panel;
    return panel;
}

// Shows only the named fields, with their titles.
void showColumns(TDBGrid* grid, std::initializer_list<std::pair<const char*, const char*>> shown)
{
    // Columns are hidden first and the named ones shown again, so fields such as NoPath stay in
    // the data set for filtering without appearing in the grid.
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        TColumn& c = grid->Columns()[i];
        c.SetVisible(false);
        c.SetReadOnly(true);
        for (const auto& [field, title] : shown)
            if (c.FieldName() == QString::fromLatin1(field)) {
                c.SetVisible(true);
                c.SetTitle(QString::fromUtf8(title));
            }
    }
}

} // namespace

TTAS030_01FrmEX::TTAS030_01FrmEX(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TAS030_01FrmEX"));
    setCaption(QStringLiteral("单据号设置"));
    resize(860, 520);
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(this);
    QWidget* body = nullptr;
    pnlSystem = titledPanel(splitter, "pnlSystem", " 系统", body);
    SystemFrame = new TSystemFoldingFrame(pnlSystem);
    SystemFrame->setObjectName(QStringLiteral("SystemFrame"));
    pnlSystem->layout()->addWidget(SystemFrame);
    QWidget* list = titledPanel(splitter, "pnlList", " 列表", body);
    gridKinds = new TDBGrid(list);
    gridKinds->setObjectName(QStringLiteral("gridKinds"));
    list->layout()->addWidget(gridKinds);
    pnlOperationType = titledPanel(splitter, "pnlOperationType", " 业务类型", body);
    gridTypes = new TDBGrid(pnlOperationType);
    gridTypes->setObjectName(QStringLiteral("gridTypes"));
    pnlOperationType->layout()->addWidget(gridTypes);
    splitter->setSizes({180, 440, 240});
    layout->addWidget(splitter, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnBillNo = new QPushButton(QStringLiteral("单据号设置"), this);
    btnBillNo->setObjectName(QStringLiteral("btnBillNo"));
    btnOperationType = new QPushButton(QStringLiteral("业务类型设置"), this);
    btnOperationType->setObjectName(QStringLiteral("btnOperationType"));
    buttons->addWidget(btnBillNo);
    buttons->addWidget(btnOperationType);
    layout->addLayout(buttons);

    // The order of these fields is the order of the values in loadKinds' AppendRecord; change both
    // together. The same holds for m_types and loadTypes.
    for (const char* f : {"BlKindNo", "BlKindName", "NowBNPTypeName", "UserIdntNo", "NoPath"})
        m_kinds.FieldDefs().Add(QString::fromLatin1(f), ftString, 500);
    m_kinds.FieldDefs().Add(QStringLiteral("IfNeedOperationType"), ftBoolean);
    m_kinds.CreateDataSet();
    m_kinds.CreateField(QStringLiteral("SelectMark"), ftBoolean, 0, fkCalculated);
    gridKinds->SetDataSet(&m_kinds);
    showColumns(gridKinds, {{"SelectMark", ""}, {"BlKindName", "单据种类"}, {"NowBNPTypeName", "单据号生成方式"}, {"UserIdntNo", "前缀"}});
    // The mark field is created after the others, so its column has to be moved to the front.
    if (TColumn* c = gridKinds->Columns().FindColumnByField(QStringLiteral("SelectMark"))) c->SetIndex(0);
    m_select = std::make_unique<TGridSelect>(gridKinds, QStringLiteral("SelectMark"), QStringLiteral("BlKindNo"));
    m_select->Checkable = true;

    for (const char* f : {"OperationTypeNo", "OperationTypeName", "OperationTypeCode", "BlKindNo", "BlKindName"})
        m_types.FieldDefs().Add(QString::fromLatin1(f), ftString, 100);
    m_types.FieldDefs().Add(QStringLiteral("StopUseState"), ftBoolean);
    m_types.CreateDataSet();
    gridTypes->SetDataSet(&m_types);
    showColumns(gridTypes, {{"OperationTypeName", "名称"}, {"OperationTypeCode", "助记码"}, {"StopUseState", "启用"}});

    // An empty m_path lets every kind through. Otherwise the kind's path must contain the chosen
    // system, so a node also shows the kinds of the systems below it.
    m_kindFilter = m_kinds.OnFilterRecord.connect(
        [this](TDataSet& ds, bool& accept) { accept = m_path.isEmpty() || text(ds, "NoPath").contains(m_path); });
    m_typeFilter = m_types.OnFilterRecord.connect([this](TDataSet& ds, bool& accept) { accept = text(ds, "BlKindNo") == m_kind; });
    m_types.SetFiltered(true);
    m_scroll = m_kinds.AfterScroll.connect([this](TDataSet&) { rowChanged(); });
    // While loadTree rebuilds the tree the current node changes by itself; m_loading keeps those
    // changes from selecting a system.
    connect(SystemFrame->TreeView_System->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (!m_loading && SystemFrame->TreeView_System->SelectedNode() >= 0)
            SelectSystem(SystemFrame->TreeView_System->GetNodeValue(SystemFrame->TreeView_System->SelectedNode()));
    });
    connect(btnBillNo, &QPushButton::clicked, this, [this] { SetBillNumbers(); });
    connect(btnOperationType, &QPushButton::clicked, this, [this] { SetOperationTypes(); });
    // Held as a function object, so the dialog can be replaced; SetBillNumbers checks that it is
    // set before calling it.
    ShowIdentityDlg = [this](const QString& kinds, bool editable) { return ShowBlKindIdentityDlg(this, kinds, editable); };
    Initialize();
}

TTAS030_01FrmEX::~TTAS030_01FrmEX() = default;

void TTAS030_01FrmEX::FormShow()
{
    TvqRootForm::FormShow();
    // Later shows keep the loaded data and the user's selection.
    if (FirstShow()) Prepare();
}

void TTAS030_01FrmEX::Prepare()
{
    // Types come first because loadKinds ends in rowChanged, which filters them for the first
    // kind. The tree comes last because it counts the kinds under each system.
    loadTypes();
    loadKinds();
    loadTree();
}

void TTAS030_01FrmEX::loadKinds()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    m_kinds.DisableControls();
    // The filter is off while the rows are filled and on again at the end with m_path unchanged,
    // so a reload stays on the chosen system.
    m_kinds.SetFiltered(false);
    m_kinds.EmptyDataSet();
    TADODataSet ds;
    ds.SetConnection(&dm->DBConn);
    // A kind can belong to several systems through its objects. The grouping gives it one row, and
    // MIN files it under the lowest path: with /1/3/ and /1/5/ it appears under /1/3/ only.
    ds.SetCommandText(QStringLiteral(
                          "SELECT K.BlKindNo, K.BlKindName, ISNULL(K.NowBNPType, 3) AS NowBNPType, K.UserIdntNo, "
                          "ISNULL(K.IfNeedOperationType, 0) AS IfNeedOperationType, MIN(F.NoPath) AS NoPath FROM TAS030 K "
                          "JOIN TAS067 O ON O.ObjectNo = K.ObjectNo JOIN TAF201 F ON F.SysNo = O.SysNo WHERE K.IfNeedIdntNo = 1 "
                          "AND K.IfDisplayInMenu = 1 AND K.StopUseState = 1 AND F.NoPath IS NOT NULL AND F.PrdNo = %1 "
                          "GROUP BY K.BlKindNo, K.BlKindName, K.NowBNPType, K.UserIdntNo, K.IfNeedOperationType "
                          "ORDER BY MIN(F.NoPath), K.BlKindNo")
                          .arg(sql::quotedLiteral(PlainProductNo(dm->ProductNoList))));
    ds.Open();
    static const QString modes[] = {QStringLiteral("连续序号"), QStringLiteral("前缀+连续序号"), QStringLiteral("前缀+日期+日连续序号")};
    for (ds.First(); !ds.Eof(); ds.Next()) {
        // NULL already became 3 in the query. The clamp keeps the index inside the three texts: 0
        // gives the first, 7 the last.
        const int mode = std::clamp(int(ds.FieldByName(QStringLiteral("NowBNPType")).AsInteger()), 1, 3);
        // Mode 1 is a plain running number, so a prefix left in the table is not shown for it.
        m_kinds.AppendRecord({Variant(text(ds, "BlKindNo")), Variant(text(ds, "BlKindName")), Variant(modes[mode - 1]),
                              Variant(mode == 1 ? QString() : text(ds, "UserIdntNo")), Variant(text(ds, "NoPath")),
                              Variant(ds.FieldByName(QStringLiteral("IfNeedOperationType")).AsInteger() != 0)});
    }
    m_kinds.SetFiltered(true);
    m_kinds.EnableControls();
    m_kinds.First();
    // Called outright so that the right side is also settled when the list came back empty.
    rowChanged();
}

void TTAS030_01FrmEX::loadTypes()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    m_types.DisableControls();
    m_types.EmptyDataSet();
    TADODataSet ds;
    ds.SetConnection(&dm->DBConn);
    // The types of all kinds are read at once; moving through the kinds then needs only the
    // filter, not another query.
    ds.SetCommandText(QStringLiteral("SELECT OperationTypeNo, OperationTypeName, OperationTypeCode, BlKindNo, BlKindName, "
                                     "ISNULL(StopUseState, 0) AS StopUseState FROM VAF080 ORDER BY BlKindNo, OperationTypeNo"));
    ds.Open();
    for (ds.First(); !ds.Eof(); ds.Next())
        m_types.AppendRecord({Variant(text(ds, "OperationTypeNo")), Variant(text(ds, "OperationTypeName")),
                              Variant(text(ds, "OperationTypeCode")), Variant(text(ds, "BlKindNo")), Variant(text(ds, "BlKindName")),
                              Variant(ds.FieldByName(QStringLiteral("StopUseState")).AsInteger() != 0)});
    m_types.EnableControls();
    m_types.First();
}

void TTAS030_01FrmEX::loadTree()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    TSigleNaviTreeView& tree = *SystemFrame->TreeView_System;
    // Remembered before the tree is rebuilt, so the same node can be chosen again if it is still
    // there.
    const QString keep = tree.SelectedNode() >= 0 ? tree.GetNodeValue(tree.SelectedNode()) : QString();
    m_loading = true;
    if (!m_connected) {
        SystemFrame->SetConnection(&dm->DBConn);
        m_connected = true;
    }
    // The numbering kinds' system paths, for the pruning.
    QStringList paths;
    TDataSet rows;
    // The clone has a position of its own, so this walk leaves the current row of m_kinds where it
    // is.
    rows.Clone(m_kinds);
    for (rows.First(); !rows.Eof(); rows.Next()) paths << text(rows, "NoPath");
    auto holding = [&](const QString& id) {
        // The slashes on both sides make whole numbers match: /1/12/ counts for 1 and for 12, but
        // not for 2. A parent thus counts the kinds of its whole subtree.
        const QString part = u'/' + id + u'/';
        return int(std::count_if(paths.begin(), paths.end(), [&](const QString& p) { return p.contains(part); }));
    };
    // The product's systems holding bills in use.
    LoadProductSystems(*SystemFrame, dm->ProductNoList, TSystemFoldingFrame::BillObjects);
    // Small systems fold into their parents: a system below the top level
    // stays with 15 kinds or more, or while its parent holds 16 or more.
    // (What a smaller system holds is fewer still, so it goes with it.)
    const QStringList nodes = ProductSystemNodes(*SystemFrame);
    QSet<QString> kept;
    for (const QString& id : nodes) {
        const QString parent = ProductSystemParent(*SystemFrame, id);
        const int own = holding(id);
        const bool below = !parent.isEmpty() && parent != u"0" && parent != u"-1";
        // Under a parent with 20 kinds a system with 3 stays; under one with 15 a system with 14
        // is folded. A system without kinds is folded however large its parent is, and top-level
        // systems stay.
        if (!below || own >= 15 || (own > 0 && holding(parent) >= 16)) kept.insert(id);
    }
    int shown = int(kept.size());
    if (shown < nodes.size()) {
        kept.remove(QStringLiteral("0"));
        KeepProductSystems(*SystemFrame, kept);
        // Counted again from the pruned tree, since node 0 was taken out of kept just before.
        shown = int(ProductSystemNodes(*SystemFrame).size());
    }
    // The tree appears from three nodes and ten kinds on; a smaller list is shown whole.
    const bool treeShown = shown > 2 && m_kinds.RecordCount() > 9;
    pnlSystem->setVisible(treeShown);
    const QString chosen = ChooseSystemNode(*SystemFrame, keep);
    m_loading = false;
    // The handler was muted during the rebuild, so the selection is made here. With the tree
    // hidden, 0 selects all kinds; otherwise some would be filtered out with no node to bring them
    // back.
    SelectSystem(treeShown ? chosen : QStringLiteral("0"));
}

void TTAS030_01FrmEX::SelectSystem(const QString& id)
{
    m_path.clear();
    // Node 0, or a number the tree doesn't hold, leaves m_path empty and so shows all kinds.
    if (id != u"0" && ProductSystemNodes(*SystemFrame).contains(id)) m_path = u'/' + id + u'/';
    // Switching the filter off and on makes the data set test its rows again with the new m_path;
    // changing the member alone would not.
    m_kinds.SetFiltered(false);
    m_kinds.SetFiltered(true);
    m_kinds.First();
    rowChanged();
}

void TTAS030_01FrmEX::rowChanged()
{
    const bool types = !m_kinds.IsEmpty() && m_kinds.FieldByName(QStringLiteral("IfNeedOperationType")).AsBoolean();
    // Must be set before the filter of m_types is switched on again below, because that filter
    // compares with m_kind.
    m_kind = m_kinds.IsEmpty() ? QString() : text(m_kinds, "BlKindNo");
    pnlOperationType->setVisible(types);
    btnOperationType->setVisible(types);
    m_types.SetFiltered(false);
    m_types.SetFiltered(true);
    m_types.First();
}

QString TTAS030_01FrmEX::ChosenKinds() const
{
    QStringList kinds;
    // Ticked rows win over the current one; without ticks the current row is used, and an empty
    // list gives an empty string. The numbers come back as SQL literals joined by commas, so ticks
    // on 101 and 205 give two literals.
    if (m_select->SelectedCount() > 0) {
        m_select->GetSelectedList(kinds);
    } else if (!m_kinds.IsEmpty()) {
        kinds << m_kinds.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed();
    }
    QStringList quoted;
    for (const QString& k : kinds) quoted << sql::quotedLiteral(k);
    return quoted.join(u',');
}

void TTAS030_01FrmEX::SetBillNumbers()
{
    // loadKinds ends on the first row, so the current kind is noted here and found again after the
    // reload. When the dialog returns false, nothing is read again.
    const QString current = m_kinds.IsEmpty() ? QString() : text(m_kinds, "BlKindNo");
    if (!ShowIdentityDlg || !ShowIdentityDlg(ChosenKinds(), true)) return;
    loadKinds();
    m_kinds.Locate(QStringLiteral("BlKindNo"), {Variant(current)});
}

void TTAS030_01FrmEX::SetOperationTypes()
{
    if (m_kinds.IsEmpty()) return;
    const QMetaObject* cls = GetBillClass(QStringLiteral("TAF080"));
    // Created through the registry and the meta-object, so the class must be registered and have
    // an invokable constructor taking a QWidget*. The pointer owns the window and deletes it on
    // return, also when the cast below fails; Qt then takes it off the parent's list, so it isn't
    // deleted twice.
    std::unique_ptr<QObject> made(cls ? cls->newInstance(Q_ARG(QWidget*, this)) : nullptr);
    auto* form = qobject_cast<TTAS030_02Form*>(made.get());
    if (!form) return;
    form->setWindowFlags(Qt::Dialog);
    form->setDataModule(DataModule());
    form->Permission = Permission;
    form->setCaption(text(m_kinds, "BlKindName") + form->windowTitle());
    // The kind is set before the window runs, because ShowModal returns only once it is closed.
    form->SetBillKind(text(m_kinds, "BlKindNo"));
    form->ShowModal();
    // The types as the window left them.
    loadTypes();
    // The current kind hasn't moved, so no scroll would filter the freshly read types; this call
    // does it.
    rowChanged();
}

} // namespace orvia::modules::system
