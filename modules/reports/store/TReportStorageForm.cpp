/*
 * Lets a user browse report objects and their layouts by system and mark or unmark them as
 * personal reports. FormShow loads systems, objects and rights, BuildTree turns the systems into
 * the tree, and ShowNodeReports collects the rows below a node into m_listed. ReloadMyReports and
 * applyFilter then narrow m_listed to m_shown, whose indexes are the grid's row numbers and keys;
 * handlers for ticked, current and double-clicked rows therefore read m_shown. The two view check
 * boxes act as one switch that must be set before BuildTree and applyFilter read it.
 */
#include "modules/reports/store/TReportStorageForm.h"

#include "framework/data/query/ReportLayoutOffer.h"

#include "framework/data/ado/TADOConnection.h"
#include "framework/data/ado/TReportStore.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/RightsRoutines.h"
#include "framework/forms/MessageRoutines.h"
#include "framework/forms/reports/TReportEditForm.h"
#include "framework/forms/reports/TvqReportFormExtend.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/reports/CheckGrid.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/WaitCursor.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace orvia {

namespace {

const QString HintCaption = QStringLiteral("提示");
// The item role under which addSystem stores the system number and ShowNodeReports reads it back.
constexpr int SystemRole = Qt::UserRole;
// The login with this ID skips the rights list in loadCatalogue and passes the permission filter
// for each row.
constexpr int SuperUserLogin = 1;

} // namespace

// Builds the controls and then connects them. No data is read here, since connection() throws
// without a data module; FormShow does the loading.
TReportStorageForm::TReportStorageForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("ReportStorageForm"));
    setCaption(QStringLiteral("报表仓库"));
    auto* layout = new QHBoxLayout(ClientArea());
    auto* splitter = new QSplitter(ClientArea());
    layout->addWidget(splitter);
    auto* navigation = new QWidget(splitter);
    auto* navigationLayout = new QVBoxLayout(navigation);
    navigationLayout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QLabel(QStringLiteral("系统"), navigation);
    caption->setObjectName(QStringLiteral("PanelNaviCaption"));
    navigationLayout->addWidget(caption);
    ReportTreeView = new QTreeWidget(navigation);
    ReportTreeView->setObjectName(QStringLiteral("ReportTreeView"));
    ReportTreeView->setHeaderHidden(true);
    ReportTreeView->setIndentation(20);
    ReportTreeView->setRootIsDecorated(false);
    ReportTreeView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ReportTreeView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The current system on white, the others on a pale blue, a white line between them.
    ReportTreeView->setStyleSheet(QStringLiteral("QTreeWidget::item { background: rgb(231,238,248); color: palette(window-text); "
                                                 "border-bottom: 1px solid white; }"
                                                 "QTreeWidget::item:selected { background: white; color: palette(window-text); }"));
    navigationLayout->addWidget(ReportTreeView);

    auto* right = new QWidget(splitter);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto* views = new QHBoxLayout;
    chkUnSelect = new QCheckBox(QStringLiteral("未选择"), right);
    chkUnSelect->setObjectName(QStringLiteral("chkUnSelect"));
    // The dialog starts in the view of unselected reports, which agrees with SetBtn being visible
    // and UnSetBtn hidden below.
    chkUnSelect->setChecked(true);
    chkSelect = new QCheckBox(QStringLiteral("已选择"), right);
    chkSelect->setObjectName(QStringLiteral("chkSelect"));
    chkPope = new QCheckBox(QStringLiteral("只显示有权限报表"), right);
    chkPope->setObjectName(QStringLiteral("chkPope"));
    for (QCheckBox* box : {chkUnSelect, chkSelect, chkPope})
        views->addWidget(box);
    views->addStretch();
    rightLayout->addLayout(views);
    gridResult = checkGrid(right, "gridResult", {QStringLiteral("报表名称"), QStringLiteral("报表描述")});
    gridResult->verticalHeader()->setDefaultSectionSize(16 + 4);
    rightLayout->addWidget(gridResult);
    // The check box is a child of the header and lies over its first section, where no layout
    // manages it; the two header signals and the call below keep it in place.
    IfCheckAll = new QCheckBox(gridResult->horizontalHeader());
    IfCheckAll->setObjectName(QStringLiteral("IfCheckAll"));
    IfCheckAll->setToolTip(QStringLiteral("全选"));
    IfCheckAll->adjustSize();
    connect(gridResult->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { placeCheckAll(); });
    connect(gridResult->horizontalHeader(), &QHeaderView::geometriesChanged, this, [this] { placeCheckAll(); });
    placeCheckAll();
    // ShowNodeReports starts this timer, and 20 ms later the tree is painted once more. Starting
    // it while it runs begins the wait anew, so quick clicks end in one repaint.
    Timer.setObjectName(QStringLiteral("Timer"));
    Timer.setSingleShot(true);
    Timer.setInterval(20);
    connect(&Timer, &QTimer::timeout, this, [this] { ReportTreeView->viewport()->update(); });
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 560});

    SetBtn = AddButton(QStringLiteral("SetBtn"), QStringLiteral("设置为我的报表"));
    UnSetBtn = AddButton(QStringLiteral("UnSetBtn"), QStringLiteral("取消设置我的报表"));
    UnSetBtn->hide();
    // The width follows the caption in the button's own font, with 24 pixels to spare.
    for (QPushButton* button : {SetBtn, UnSetBtn})
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(button->text()) + 24);
    btnCancel()->setText(QStringLiteral("关闭"));
    resize(820, 520);

    // The boxes are connected by clicked, which setChecked does not emit, so SetMyReportsView can
    // set both without coming back here. Clearing the first box has the same effect as ticking the
    // second.
    connect(chkUnSelect, &QCheckBox::clicked, this, [this](bool on) { SetMyReportsView(!on); });
    connect(chkSelect, &QCheckBox::clicked, this, [this](bool on) { SetMyReportsView(on); });
    connect(chkPope, &QCheckBox::clicked, this, [this] { applyFilter(); });
    // Ticks or clears the rows now in the grid; rows the filter left out have no mark to set.
    connect(IfCheckAll, &QCheckBox::clicked, this, [this](bool on) {
        for (int r = 0; r < gridResult->rowCount(); ++r)
            SetMark(r, on);
    });
    connect(ReportTreeView, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* item) { ShowNodeReports(item); });
    connect(gridResult, &QTableWidget::cellDoubleClicked, this, [this](int row) {
        // Qt does not support exceptions that leave a slot, so they end here as a message.
        try {
            OpenLayoutMaintenance(row);
        } catch (const std::exception& e) {
            ShowMsgBox(this, QString::fromUtf8(e.what()), HintCaption, MB_OK | MB_ICONERROR, 0);
        }
    });
    // Runs a step that answers false when no row is ticked. The grid is disabled meanwhile, and as
    // a caught exception goes on to the last line like a normal result does, it is enabled again
    // either way.
    const auto guarded = [this](bool (TReportStorageForm::*step)()) {
        gridResult->setEnabled(false);
        try {
            if (!(this->*step)())
                ShowMsgBox(this, QStringLiteral("没有勾选界面记录，无法设置！"), HintCaption, MB_OK | MB_ICONINFORMATION, 0);
        } catch (const std::exception& e) {
            ShowMsgBox(this, QString::fromUtf8(e.what()), HintCaption, MB_OK | MB_ICONERROR, 0);
        }
        gridResult->setEnabled(true);
    };
    // The lambda is local to the constructor, so each connection keeps a copy of it.
    connect(SetBtn, &QPushButton::clicked, this, [guarded] { guarded(&TReportStorageForm::SetMarked); });
    connect(UnSetBtn, &QPushButton::clicked, this, [guarded] { guarded(&TReportStorageForm::UnsetMarked); });
}

TReportStorageForm::~TReportStorageForm() = default;

void TReportStorageForm::placeCheckAll()
{
    const QHeaderView* header = gridResult->horizontalHeader();
    const int width = header->sectionSize(0);
    // Centres the box in the first section, one pixel to the right: a section at 0 that is 40 wide
    // and a box 16 wide give 0 + 20 - 8 + 1 = 13. The viewport position follows horizontal
    // scrolling, and a header lower than the box gives a top of 0 instead of a negative one.
    IfCheckAll->move(header->sectionViewportPosition(0) + width / 2 - IfCheckAll->width() / 2 + 1,
                     std::max(0, (header->height() - IfCheckAll->height()) / 2));
}

// Without a data module this throws, since a reference cannot stand for a missing connection.
TADOConnection& TReportStorageForm::connection() const
{
    TvqDM* dm = DataModule();
    if (!dm)
        throw Exception(QStringLiteral("报表仓库没有数据连接"));
    return dm->DBConn;
}

// The order matters: the loading needs the data module's connection, the tree needs the loaded
// lists, and the first top-level system is then opened so that the grid starts filled.
void TReportStorageForm::FormShow()
{
    TvqDialog::FormShow();
    if (!DataModule())
        setDataModule(TvqDM::Instance());
    loadCatalogue();
    BuildTree();
    if (ReportTreeView->topLevelItemCount() > 0)
        ShowNodeReports(ReportTreeView->topLevelItem(0));
}

// Keeps systems and report objects in memory, so a click in the tree has to query only the layouts
// and the user's entries. The containers are emptied first, so a second showing does not double
// them.
void TReportStorageForm::loadCatalogue()
{
    m_systems.clear();
    m_objectsOfSystem.clear();
    TvqDM* dm = DataModule();
    const int login = dm ? dm->LoginInfo.LoginID : 0;
    auto systems = bills::openRows(connection(), QStringLiteral("SELECT SysNo, SysName, ParentSysNo, NoPath FROM TAF201 WHERE StopUseState = 1 "
                                                                "ORDER BY ListSn, SysNo"));
    for (systems->First(); !systems->Eof(); systems->Next())
        m_systems.push_back({systems->FieldByName(QStringLiteral("SysNo")).AsString().trimmed(),
                             systems->FieldByName(QStringLiteral("SysName")).AsString().trimmed(),
                             systems->FieldByName(QStringLiteral("ParentSysNo")).AsString().trimmed(),
                             systems->FieldByName(QStringLiteral("NoPath")).AsString().trimmed()});
    auto objects = bills::openRows(connection(), QStringLiteral("SELECT ObjectNo, ObjectName, BlKindNo, SysNo FROM VAS030_01 "
                                                                "WHERE ObjectTypeNo = 2 AND SysNo IS NOT NULL ORDER BY ListSn, ObjectNo"));
    for (objects->First(); !objects->Eof(); objects->Next()) {
        TReportRow row;
        // A report object relates to itself, while appendReports gives a layout row the number of
        // its object. Rights and cached forms are looked up by RelateReport for both.
        row.ReportNo = row.RelateReport = objects->FieldByName(QStringLiteral("ObjectNo")).AsInteger();
        row.BlKindNo = objects->FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed();
        const QString name = objects->FieldByName(QStringLiteral("ObjectName")).AsString().trimmed();
        row.ReportName = row.BlKindNo.isEmpty() ? name + u'(' + GetPhrase(1036) + u')' : name;
        m_objectsOfSystem[objects->FieldByName(QStringLiteral("SysNo")).AsString().trimmed()].push_back(row);
    }
    // The rights are a text of object numbers separated by commas, so 12,15 becomes the set of 12
    // and 15. For the super user the text is not fetched, and m_allPermitted answers in its place.
    m_allPermitted = login == SuperUserLogin;
    m_permitted.clear();
    if (!m_allPermitted)
        for (const QString& no : GetOperatorObjectList(login, &connection()).split(QLatin1Char(','), Qt::SkipEmptyParts))
            m_permitted.insert(no.trimmed().toInt());
}

void TReportStorageForm::BuildTree()
{
    // The paths of the user's entries are fetched only for the my-reports view; in the other view
    // the set stays empty and addSystem does not look at it.
    QSet<QString> myPaths;
    if (chkSelect->isChecked()) {
        TvqDM* dm = DataModule();
        auto paths = bills::openRows(connection(), QStringLiteral("SELECT DISTINCT NoPath FROM VAF338 WHERE LoginID = :L"),
                                     {{QStringLiteral("L"), Variant(dm ? dm->LoginInfo.LoginID : 0)}});
        for (paths->First(); !paths->Eof(); paths->Next())
            myPaths.insert(paths->Fields(0).AsString().trimmed());
    }
    // clear() deletes the items, so the pointer to the current one is dropped before it can
    // dangle.
    m_currentNode = nullptr;
    ReportTreeView->clear();
    // Starts from the systems without a parent, and addSystem brings in their children. A system
    // whose parent was not loaded is reached from neither side and does not appear.
    for (const TSystem& system : m_systems)
        if (system.Parent.isEmpty())
            if (QTreeWidgetItem* node = addSystem(system, myPaths))
                ReportTreeView->addTopLevelItem(node);
    ReportTreeView->expandAll();
}

// A system with its child systems, or with its report objects when it has no child system;
// none when nothing lies below it, or, in the my-reports view, when no entry of his lies on its path.
QTreeWidgetItem* TReportStorageForm::addSystem(const TSystem& system, const QSet<QString>& myPaths)
{
    // An entry matches when the system's path occurs within the entry's path, so a system is also
    // kept for entries further down. Without entries the test drops each system and the tree stays
    // empty.
    if (chkSelect->isChecked() && std::none_of(myPaths.begin(), myPaths.end(), [&system](const QString& p) { return p.contains(system.NoPath); }))
        return nullptr;
    // The pointer frees the node, with the children already added, when the method returns null;
    // release() hands it to the caller, who puts it into the tree.
    auto node = std::make_unique<QTreeWidgetItem>(QStringList{system.Name});
    node->setData(0, SystemRole, system.No);
    bool childSystems = false;
    for (const TSystem& child : m_systems)
        if (child.Parent == system.No) {
            // Set even when the child itself is dropped, so a system whose children all fall away
            // is removed and not treated as one that holds reports.
            childSystems = true;
            if (QTreeWidgetItem* sub = addSystem(child, myPaths))
                node->addChild(sub);
        }
    if (!childSystems && !m_objectsOfSystem.value(system.No).empty()) {
        // A system that holds reports itself is marked apart from those that only group systems.
        node->setIcon(0, style()->standardIcon(QStyle::SP_FileDialogContentsView));
        return node.release();
    }
    node->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    return node->childCount() > 0 ? node.release() : nullptr;
}

void TReportStorageForm::ShowNodeReports(QTreeWidgetItem* node)
{
    // A null node leaves tree, list and grid as they are, which is why UnsetMarked clears the list
    // itself when the tree is empty.
    if (!node)
        return;
    WaitCursor wait;
    {
        // The rows about to be listed start unticked, so the box for all rows is cleared too, with
        // its signals held back.
        const QSignalBlocker quiet(IfCheckAll);
        IfCheckAll->setChecked(false);
    }
    m_currentNode = node;
    ReportTreeView->setCurrentItem(node);
    m_listed.clear();
    // Depth first in child order: every report of the systems below.
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
        // Reports are taken from leaf items only, by the system number stored in the item; a group
        // shows what its leaves hold.
        if (item->childCount() == 0)
            for (const TReportRow& object : m_objectsOfSystem.value(item->data(0, SystemRole).toString()))
                appendReports(object.ReportNo);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i));
    };
    walk(node);
    // Reads the user's entries again and, through applyFilter, fills the grid from the new list.
    ReloadMyReports();
    Timer.start();
}

// Appends the object itself and then a row for each layout offered for it, so layouts directly
// follow their report. The return after the first match keeps an object that is listed under
// several systems from being added twice in one call.
void TReportStorageForm::appendReports(int objectNo)
{
    for (const auto& [system, objects] : m_objectsOfSystem.asKeyValueRange())
        for (const TReportRow& object : objects) {
            if (object.ReportNo != objectNo)
                continue;
            m_listed.push_back(object);
            TvqDM* dm = DataModule();
            for (const TOfferedLayout& layout : OfferedLayouts(connection(), dm ? dm->LoginInfo.HandlerNo : QString(), {objectNo})) {
                // A layout row carries two numbers: for layout 7 of report 120, ReportNo is 7 and
                // RelateReport is 120. Two leading spaces set it in below its report, and the bill
                // kind is the object's, which reportForm needs to find the form class.
                TReportRow row;
                row.ReportNo = layout.No;
                row.ReportName = QStringLiteral("  ") + layout.Name;
                row.BlKindNo = object.BlKindNo;
                row.IsCommonReport = false;
                row.RelateReport = objectNo;
                row.ReportExp = layout.Note;
                m_listed.push_back(row);
            }
            return;
        }
}

void TReportStorageForm::ReloadMyReports()
{
    TvqDM* dm = DataModule();
    auto mine = bills::openRows(connection(), QStringLiteral("SELECT RelevancyObjectTypeNo, RelevancyObjectNo FROM TAF338 WHERE LoginID = :L"),
                                {{QStringLiteral("L"), Variant(dm ? dm->LoginInfo.LoginID : 0)}});
    // Each entry is kept as type and number, the same pair applyFilter builds from Kind() and
    // ReportNo, so equal numbers of different types stay apart.
    m_mine.clear();
    for (mine->First(); !mine->Eof(); mine->Next())
        m_mine.insert({mine->Fields(0).AsInteger(), mine->Fields(1).AsInteger()});
    applyFilter();
}

void TReportStorageForm::applyFilter()
{
    m_shown.clear();
    const bool myView = chkSelect->isChecked();
    for (const TReportRow& row : m_listed) {
        // One test serves both views: with myView set a row passes when it is in m_mine, otherwise
        // when it is not.
        if (m_mine.contains({row.Kind(), row.ReportNo}) != myView)
            continue;
        // A layout's right is its report object's.
        if (chkPope->isChecked() && !m_allPermitted && !m_permitted.contains(row.RelateReport))
            continue;
        m_shown.push_back(row);
    }
    m_filling = true;
    gridResult->setRowCount(int(m_shown.size()));
    // The row index is also handed over as the key that checkedKeys returns, and SetMarked and
    // UnsetMarked use it as an index into m_shown. The list must therefore change only together
    // with the grid.
    for (int r = 0; r < int(m_shown.size()); ++r)
        setRow(gridResult, r, r, false, {m_shown[size_t(r)].ReportName, m_shown[size_t(r)].ReportExp});
    m_filling = false;
    // Column 0 holds the check mark, so the cursor goes to the name in column 1.
    if (!m_shown.empty())
        gridResult->setCurrentCell(0, 1);
}

void TReportStorageForm::SetMark(int row, bool on)
{
    if (QTableWidgetItem* mark = gridResult->item(row, 0))
        mark->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

bool TReportStorageForm::SetMarked()
{
    // Each ticked row is sent as number and kind: report 45 of kind 2 becomes 45,2. With nothing
    // ticked the method answers false before anything is written, and the caller shows the
    // message.
    QStringList items;
    for (int r : checkedKeys(gridResult))
        items << QStringLiteral("%1,%2").arg(m_shown[size_t(r)].ReportNo).arg(m_shown[size_t(r)].Kind());
    if (items.isEmpty())
        return false;
    // Taken before the reload, because the newly marked rows leave this view and the row numbers
    // shift; goToReport finds the row again by its report number.
    const int next = nextReportNo();
    TReportStore::SetMyReports(connection(), 0, items, false);
    ShowMsgBox(this, QStringLiteral("我的报表设置成功！"), HintCaption, MB_OK | MB_ICONINFORMATION, 0);
    ShowNodeReports(m_currentNode);
    goToReport(next);
    return true;
}

bool TReportStorageForm::UnsetMarked()
{
    // Only ticked rows that are in m_mine are sent. Whether anything was ticked is tested
    // separately, so ticks on other rows do not bring up the message for an empty selection.
    QStringList items;
    for (int r : checkedKeys(gridResult))
        if (m_mine.contains({m_shown[size_t(r)].Kind(), m_shown[size_t(r)].ReportNo}))
            items << QStringLiteral("%1,%2").arg(m_shown[size_t(r)].ReportNo).arg(m_shown[size_t(r)].Kind());
    if (checkedKeys(gridResult).isEmpty())
        return false;
    const int next = nextReportNo();
    // The data server removes the common-menu rows that no entry keeps.
    if (!items.isEmpty())
        TReportStore::UnsetMyReports(connection(), 0, items);
    ShowMsgBox(this, QStringLiteral("我的报表取消设置成功！"), HintCaption, MB_OK | MB_ICONINFORMATION, 0);
    // The removal can leave systems without entries, so the tree is built again. That resets
    // m_currentNode, and the view goes on with the first top-level system.
    BuildTree();
    ShowNodeReports(ReportTreeView->topLevelItemCount() > 0 ? ReportTreeView->topLevelItem(0) : nullptr);
    // An empty tree has no node to show, so the rows of the former node are cleared here.
    if (ReportTreeView->topLevelItemCount() == 0) {
        m_listed.clear();
        applyFilter();
    }
    goToReport(next);
    return true;
}

int TReportStorageForm::nextReportNo() const
{
    // Without a current row currentRow() is -1 and next becomes 0; on the last row next equals the
    // number of rows. Both give 0, which goToReport takes as no report. With 5 rows and the cursor
    // on index 2, the answer is the report at index 3.
    const int next = gridResult->currentRow() + 1;
    return next > 0 && next < int(m_shown.size()) ? m_shown[size_t(next)].ReportNo : 0;
}

void TReportStorageForm::goToReport(int reportNo)
{
    // For 0, or for a number that is no longer shown, the cursor stays on the row applyFilter
    // chose.
    for (int r = 0; reportNo != 0 && r < int(m_shown.size()); ++r)
        if (m_shown[size_t(r)].ReportNo == reportNo) {
            gridResult->setCurrentCell(r, 1);
            return;
        }
}

void TReportStorageForm::SetMyReportsView(bool mine)
{
    chkSelect->setChecked(mine);
    chkUnSelect->setChecked(!mine);
    UnSetBtn->setVisible(mine);
    SetBtn->setVisible(!mine);
    BuildTree();
    // ShowNodeReports collects the list anew, but for an empty tree it is not called; the list
    // cleared here then lets ReloadMyReports empty the grid.
    m_listed.clear();
    if (ReportTreeView->topLevelItemCount() > 0)
        ShowNodeReports(ReportTreeView->topLevelItem(0));
    else
        ReloadMyReports();
}

// Keeps one hidden form per report object, made on first use and shared by the object's row and
// those of its layouts. The answer is null when the bill kind has no class or the class is no
// TvqReportFormExtend.
TvqReportFormExtend* TReportStorageForm::reportForm(const TReportRow& row)
{
    if (TvqReportFormExtend* cached = m_reportForms.value(row.RelateReport))
        return cached;
    const QMetaObject* cls = GetBillClass(row.BlKindNo);
    if (!cls)
        return nullptr;
    // newInstance gives null when the class has no invokable constructor for a QWidget pointer,
    // and qobject_cast passes the null on, so one check covers both cases. A form of another type
    // is deleted through made.
    std::unique_ptr<QObject> made(cls->newInstance(Q_ARG(QWidget*, nullptr)));
    auto* form = qobject_cast<TvqReportFormExtend*>(made.get());
    if (!form)
        return nullptr; // a registered form that is no report opens nothing
    // The dialog becomes the owner through the Qt parent, so the smart pointer has to let go or
    // the form would be deleted twice.
    made.release();
    form->setParent(this, Qt::Widget);
    // Data module and object number are in place before Initialize runs.
    form->setDataModule(DataModule());
    form->ObjectNo = row.RelateReport;
    form->Initialize();
    // Shown once, so that its show logic runs, and kept out of sight.
    form->setAttribute(Qt::WA_DontShowOnScreen);
    form->show();
    form->hide();
    // Stored only after the form has been initialised and shown, so one that threw on the way is
    // not handed out later.
    m_reportForms.insert(row.RelateReport, form);
    return form;
}

void TReportStorageForm::OpenLayoutMaintenance(int row)
{
    if (row < 0 || row >= int(m_shown.size()))
        return;
    const TReportRow& report = m_shown[size_t(row)];
    TvqReportFormExtend* form = nullptr;
    {
        // The inner block ends the wait cursor before the editing window opens.
        WaitCursor wait;
        form = reportForm(report);
        if (!form)
            return;
        // The standard report is layout 0.
        form->LayoutNo = report.IsCommonReport ? 0 : report.ReportNo;
        // The layout number has to be set before this call. Its outcome is read from LayoutEditor,
        // and null there means that no window is opened.
        form->EditLayouts(3);
    }
    if (!form->LayoutEditor)
        return;
    TReportEditForm& editor = *form->LayoutEditor;
    for (QPushButton* hidden : {editor.CopyNewBtn, editor.BitBtnDelete, editor.BitBtnTaxis})
        if (hidden)
            hidden->hide();
    // One button of the pair is offered: BitBtn1New for the standard report, BitBtn1 for a layout.
    // Either may be null and is tested before use.
    QPushButton* shown = report.IsCommonReport ? editor.BitBtn1New : editor.BitBtn1;
    QPushButton* other = report.IsCommonReport ? editor.BitBtn1 : editor.BitBtn1New;
    if (other)
        other->hide();
    if (shown)
        shown->show();
    if (editor.CloseFormBtn)
        editor.CloseFormBtn->show();
    // In a layout row ReportNo is the layout's own number, so the editor starts with that layout
    // selected.
    if (!report.IsCommonReport)
        editor.SelectTemplate(report.ReportNo);
    // When RunEditWindow is set it takes the place of the modal call.
    RunEditWindow ? RunEditWindow(editor) : editor.ShowModal();
}

} // namespace orvia
