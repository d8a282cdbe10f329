/*
 * Turns stored page rights into an in-memory table of ticks, lets an administrator change it and
 * sends the outcome as one string. Load fills m_pages, then m_operations, then ResultDataSet,
 * since later steps need the earlier results. The order of m_operations is also that of the tick
 * columns, so rows can be copied by position. StartEditing takes a snapshot, which CancelEditing
 * puts back and SelectEmployees consults for returning operators; Save hands the ticks to
 * SetPageRights. setMode and showColumns keep buttons and columns in line with m_mode and
 * m_currentPage.
 */
#include "framework/forms/rights/TDetailPagePepoFrm.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/ObjectAvailability.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/RightsRoutines.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumnAutoFit.h"

#include <QHBoxLayout>
#include <QTabBar>
#include <QVBoxLayout>
#include <memory>

namespace orvia {

namespace {

constexpr char16_t AllPages[] = u"AllPage";
// Bank receipts, payments and transfers: without them their page operations are not offered.
constexpr char16_t BankBillObject[] = u"2225";

QString text(TDataSet& ds, const char* field) { return ds.FieldByName(QString::fromLatin1(field)).AsString().trimmed(); }

void open(TADODataSet& rows, TADOConnection& connection, const TSqlCondition& q) { OpenSqlCondition(rows, connection, q); }

} // namespace

// The tab bar, grid, column fitter and actions must exist before the setMode call near the end,
// which sets the actions' visibility and runs showColumns on the grid.
TDetailPagePepoFrm::TDetailPagePepoFrm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("DetailPagePepoFrm"));
    setCaption(QStringLiteral("分页权限设置"));
    resize(720, 460);
    auto* layout = new QVBoxLayout(this);
    TabControl1 = new QTabBar(this);
    TabControl1->setObjectName(QStringLiteral("TabControl1"));
    TabControl1->setExpanding(false);
    layout->addWidget(TabControl1);
    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->AutoSortMarking = false;
    layout->addWidget(DBGridEh1, 1);
    m_fit = new TGridColumnAutoFit(DBGridEh1, TvqDM::Instance());

    m_actions = new TActionList(this, QStringLiteral("ActionList1"));
    auto add = [this](const char* name, const char* caption, std::function<void()> run) {
        TAction* a = m_actions->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        // Running inside guard turns a standard exception from a query or save into a message box.
        a->OnExecute = [this, run](TAction*) { guard(run); };
        return a;
    };
    ActSelectEmp = add("ActSelectEmp", "人员选择", [this] { SelectEmployees(); });
    ActOK = add("ActOK", "保存", [this] { Save(); });
    ActSetDetailPope = add("ActSetDetailPope", "设置", [this] { StartEditing(); });
    ActSelectAll = add("ActSelectAll", "全选", [this] { SetAllTicks(true); });
    ActUnSelectAll = add("ActUnSelectAll", "取消全选", [this] { SetAllTicks(false); });
    ActCancel = add("ActCancel", "取消", [this] { CancelEditing(); });
    ActClose = add("ActClose", "退出", [this] { close(); });
    auto* bar = new QHBoxLayout;
    bar->addStretch(1);
    for (TAction* a : {ActSelectEmp, ActOK, ActSetDetailPope, ActSelectAll, ActUnSelectAll, ActCancel, ActClose}) {
        auto* b = new TToolButton(this);
        // Replaces the leading "Act": ActSelectEmp gives BtnSelectEmp.
        b->setObjectName(QStringLiteral("Btn") + a->objectName().mid(3));
        b->setAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        bar->addWidget(b);
    }
    layout->addLayout(bar);

    DBGridEh1->SetDataSet(&ResultDataSet);
    connect(TabControl1, &QTabBar::currentChanged, this, [this](int index) {
        // Qt reports index -1 when the last tab is removed, and also reports tabs that buildTabs
        // is still adding; neither is a user's choice.
        if (m_buildingTabs || index < 0) return;
        const QString page = TabControl1->tabData(index).toString();
        if (m_mode == Editing) {
            // The tab stays while the ticks are being edited.
            m_buildingTabs = true;
            // Setting the index back raises currentChanged again; with m_buildingTabs on, that
            // inner call returns at once and m_currentPage keeps its value.
            for (int i = 0; i < TabControl1->count(); ++i)
                if (TabControl1->tabData(i).toString() == m_currentPage) TabControl1->setCurrentIndex(i);
            m_buildingTabs = false;
            return;
        }
        m_currentPage = page;
        showColumns();
    });
    setMode(Viewing);
    Initialize();
}

TDetailPagePepoFrm::~TDetailPagePepoFrm() = default;

// Page "P1 " and operation "208" give "P1_F208". loadOperations names the columns this way and
// loadRights looks stored rights up by the same name, so both must go through here.
QString TDetailPagePepoFrm::RightField(const QString& page, const QString& handleNo)
{
    return page.trimmed() + QStringLiteral("_F") + handleNo.trimmed();
}

// EAbort ends the work without a message; other standard exceptions are shown with their text.
void TDetailPagePepoFrm::guard(const std::function<void()>& work)
{
    try {
        work();
    } catch (const EAbort&) {
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
}

TADOConnection& TDetailPagePepoFrm::connection() const
{
    if (TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance()) return dm->DBConn;
    throw EDatabaseError(QStringLiteral("没有可用的数据库连接。"));
}

QStringList TDetailPagePepoFrm::Pages() const
{
    QStringList out;
    for (const auto& [code, name] : m_pages) out << code;
    return out;
}

int TDetailPagePepoFrm::Execute(int objectNo, const QString& pages)
{
    Load(objectNo, pages);
    return ShowModal();
}

// Order matters: operations are read for the pages found, the grid's fields come from the
// operations, and the rights are written into those fields. The chosen list and snapshot of an
// earlier object are emptied first.
void TDetailPagePepoFrm::Load(int objectNo, const QString& pages)
{
    m_objectNo = objectNo;
    m_chosen.clear();
    m_snapshot.clear();
    m_snapshotChosen.clear();
    loadPages(pages);
    loadOperations();
    buildGrid();
    loadOperators();
    loadRights();
    m_currentPage = QString::fromUtf16(AllPages);
    buildTabs();
    showColumns();

    TvqDM* dm = DataModule() ? DataModule() : TvqDM::Instance();
    if (dm) {
        const QString kindName = dm->GetBillKindName(dm->GetBillKindOfObject(objectNo));
        setCaption(kindName + QStringLiteral("细表权限"));
        // The account set's procedure decides again when the rights are saved.
        const int login = dm->LoginInfo.LoginID;
        m_canAdminister = login == 1 || IsObjectInLoginSystems(login, objectNo, &dm->DBConn);
    } else {
        m_canAdminister = false;
    }
    // Needs m_canAdminister, on which the visibility of "设置" depends.
    setMode(Viewing);
}

// Reduces the list to trimmed, distinct codes: "P1, P2,,P1" becomes P1 and P2. When no code is
// left the IN clause is omitted, so the object's pages are read without that limit.
void TDetailPagePepoFrm::loadPages(const QString& filter)
{
    QStringList codes;
    for (const QString& c : filter.split(u',', Qt::SkipEmptyParts))
        if (const QString t = c.trimmed(); !t.isEmpty() && !codes.contains(t)) codes << t;
    TSqlCondition q(QStringLiteral("P"));
    q.sql(QStringLiteral("SELECT SepPagesNo, SepPagesName FROM TAQ020 WHERE ObjectNo = ")).value(m_objectNo);
    if (!codes.isEmpty()) q.sql(QStringLiteral(" AND SepPagesNo IN ")).valueList(codes);
    q.sql(QStringLiteral(" ORDER BY ListNo"));
    TADODataSet rows;
    open(rows, connection(), q);
    m_pages.clear();
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString code = text(rows, "SepPagesNo");
        bool seen = false;
        // Field names are matched without regard to case, so codes differing in case alone would
        // claim the same tick column. The first in ListNo order is kept.
        for (const auto& p : m_pages) seen = seen || p.first.compare(code, Qt::CaseInsensitive) == 0;
        if (!seen && !code.isEmpty()) m_pages.emplace_back(code, text(rows, "SepPagesName"));
    }
}

// Without pages the IN list would be empty, so no query is run and the grid gets just its two
// employee columns. The outer join keeps an operation that has no row in TAQ003, with an empty
// name.
void TDetailPagePepoFrm::loadOperations()
{
    m_operations.clear();
    if (m_pages.empty()) return;
    TSqlCondition q(QStringLiteral("H"));
    q.sql(QStringLiteral("SELECT TAQ015.SepPagesNo, TAQ015.HandleNo, TAQ003.HandleName FROM TAQ015 LEFT OUTER JOIN TAQ003 "
                         "ON TAQ003.HandleNo = TAQ015.HandleNo WHERE TAQ015.ObjectNo = "))
        .value(m_objectNo)
        .sql(QStringLiteral(" AND TAQ015.SepPagesNo IN "))
        .valueList(Pages());
    if (!IsObjectEnabled(QString::fromUtf16(BankBillObject)))
        q.sql(QStringLiteral(" AND TAQ015.HandleNo NOT IN ")).valueList({QStringLiteral("208"), QStringLiteral("210")});
    q.sql(QStringLiteral(" ORDER BY TAQ015.ListNo"));
    TADODataSet rows;
    open(rows, connection(), q);
    // Columns go page by page in the pages' order, each page's operations in theirs.
    for (const auto& [code, name] : m_pages)
        for (rows.First(); !rows.Eof(); rows.Next()) {
            // Rows of different pages may be mixed, so they are walked once per page. Pages B, A
            // with rows A/1, B/1, A/2 give the columns B_F1, A_F1, A_F2.
            if (text(rows, "SepPagesNo").compare(code, Qt::CaseInsensitive) != 0) continue;
            const QString handle = text(rows, "HandleNo");
            const QString field = RightField(code, handle);
            bool seen = false;
            for (const auto& o : m_operations) seen = seen || o.field.compare(field, Qt::CaseInsensitive) == 0;
            if (!seen && !handle.isEmpty()) m_operations.push_back({code, name, handle, text(rows, "HandleName"), field});
        }
}

// EmpNo is field 0 and EmpNm field 1, so the tick of m_operations[i] is field i + 2, which
// appendRow counts on. Rebuilding replaces the grid's columns, so showColumns has to run
// afterwards.
void TDetailPagePepoFrm::buildGrid()
{
    ResultDataSet.Close();
    ResultDataSet.FieldDefs().Clear();
    ResultDataSet.FieldDefs().Add(QStringLiteral("EmpNo"), ftString, 20);
    ResultDataSet.FieldDefs().Add(QStringLiteral("EmpNm"), ftString, 50);
    for (const PageOperation& o : m_operations) ResultDataSet.FieldDefs().Add(o.field, ftBoolean);
    ResultDataSet.CreateDataSet();
    DBGridEh1->Columns().RebuildFromFields(ResultDataSet);
}

// Save takes login numbers from this map and SelectEmployees takes names. The hash holds one entry
// per employee number, so of several logins the row read last stays.
void TDetailPagePepoFrm::loadOperators()
{
    m_operators.clear();
    TADODataSet rows;
    rows.SetConnection(&connection());
    rows.SetCommandText(QStringLiteral("SELECT TAQ005.LoginID, TAF074.EmpNm, TAQ005.HandlerNo FROM TAF074 "
                                       "LEFT OUTER JOIN TAQ005 ON TAQ005.HandlerNo = TAF074.EmpNo WHERE TAQ005.LoginID IS NOT NULL"));
    rows.Open();
    for (rows.First(); !rows.Eof(); rows.Next())
        m_operators.insert(text(rows, "HandlerNo"),
                           {rows.FieldByName(QStringLiteral("LoginID")).AsInteger(), text(rows, "EmpNm")});
}

// Turns one stored row per operator, page and operation into ticks. Two rows for employee 17 with
// operations 208 and 209 of page P1 become one grid row with P1_F208 and P1_F209 set.
void TDetailPagePepoFrm::loadRights()
{
    if (!m_pages.empty()) {
        TSqlCondition q(QStringLiteral("R"));
        q.sql(QStringLiteral("SELECT TAF074.EmpNm, TAQ005.HandlerNo, TAQ016.HandleNo, TAQ016.SepPagesNo FROM TAQ016 "
                             "LEFT OUTER JOIN TAQ005 ON TAQ005.LoginID = TAQ016.LoginID "
                             "LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = TAQ005.HandlerNo WHERE TAQ016.ObjectNo = "))
            .value(m_objectNo)
            .sql(QStringLiteral(" AND TAQ016.SepPagesNo IN "))
            .valueList(Pages())
            .sql(QStringLiteral(" ORDER BY TAQ016.ID"));
        TADODataSet rows;
        open(rows, connection(), q);
        ResultDataSet.DisableControls();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            const QString empNo = text(rows, "HandlerNo");
            // Rows of operations the page no longer offers, and of removed operators, are not shown.
            TField* tick = ResultDataSet.FindField(RightField(text(rows, "SepPagesNo"), text(rows, "HandleNo")));
            if (!tick || empNo.isEmpty()) continue;
            if (!ResultDataSet.Locate(QStringLiteral("EmpNo"), empNo)) {
                appendRow(empNo, text(rows, "EmpNm"), nullptr);
                // Makes the new row current by its key, so the tick below goes into it wherever
                // the append left the cursor.
                ResultDataSet.Locate(QStringLiteral("EmpNo"), empNo);
            }
            ResultDataSet.Edit();
            tick->SetAsBoolean(true);
            ResultDataSet.Post();
        }
        ResultDataSet.First();
        ResultDataSet.EnableControls();
    }
    ResultDataSet.First();
}

// A new row: its ticks copied, or every operation not held.
void TDetailPagePepoFrm::appendRow(const QString& empNo, const QString& name, const Row* ticks)
{
    // A given row is read from index 2 on; a null pointer, or an operation past the row's end,
    // gives false. With 3 operations, a row of 4 values yields its 2 ticks and one false.
    Row values{Variant(empNo), Variant(name)};
    for (size_t i = 0; i < m_operations.size(); ++i)
        values.push_back(ticks && i + 2 < ticks->size() ? (*ticks)[i + 2] : Variant(false));
    ResultDataSet.AppendRecord(values);
    if (!m_chosen.contains(empNo)) m_chosen << empNo;
}

// Qt selects the first tab as soon as it is added, before its data is set, so the change handler
// is held off until the end. Three pages give four tabs, one page gives just its own, and no page
// hides the bar.
void TDetailPagePepoFrm::buildTabs()
{
    m_buildingTabs = true;
    while (TabControl1->count() > 0) TabControl1->removeTab(0);
    if (m_pages.size() > 1) TabControl1->setTabData(TabControl1->addTab(QStringLiteral("全部")), QString::fromUtf16(AllPages));
    for (const auto& [code, name] : m_pages) TabControl1->setTabData(TabControl1->addTab(name), code);
    if (m_pages.size() == 1) m_currentPage = m_pages.front().first;
    TabControl1->setCurrentIndex(TabControl1->count() > 0 ? 0 : -1);
    TabControl1->setVisible(!m_pages.empty());
    m_buildingTabs = false;
}

// Relies on the tab's change handler to set m_currentPage and the columns; while editing, that
// handler puts the old tab back. An unknown code changes nothing.
void TDetailPagePepoFrm::SelectPage(const QString& page)
{
    for (int i = 0; i < TabControl1->count(); ++i)
        if (TabControl1->tabData(i).toString() == page) TabControl1->setCurrentIndex(i);
}

// Must run after the page, the mode or the columns change. Columns start read-only, and just those
// belonging to an operation open up in editing mode.
void TDetailPagePepoFrm::showColumns()
{
    TDBGridColumns& columns = DBGridEh1->Columns();
    const bool all = m_currentPage == QString::fromUtf16(AllPages);
    columns.BeginUpdate();
    int shown = 0;
    for (int i = 0; i < columns.Count(); ++i) {
        TColumn& c = columns[i];
        const QString field = c.FieldName();
        c.SetReadOnly(true);
        if (field.compare(u"EmpNo", Qt::CaseInsensitive) == 0) {
            c.SetVisible(false);
        } else if (field.compare(u"EmpNm", Qt::CaseInsensitive) == 0) {
            c.SetVisible(true);
            c.SetTitle(QStringLiteral("姓名"));
        } else {
            for (const PageOperation& o : m_operations) {
                if (o.field.compare(field, Qt::CaseInsensitive) != 0) continue;
                c.SetVisible(all || o.page == m_currentPage);
                // Pages may have operations of the same name, so "全部" puts the page first: page
                // "A" with operation "B" is titled "A|B" there and "B" on its own tab.
                c.SetTitle(all ? o.pageName + u'|' + o.handleName : o.handleName);
                c.SetReadOnly(m_mode != Editing);
            }
        }
        shown += c.Visible() ? 1 : 0;
    }
    columns.EndUpdate();
    DBGridEh1->SetFrozenCols(shown > 1 ? 1 : 0);
    m_fit->AutoFit();
}

// "取消全选" starts hidden in both modes; SetAllTicks later swaps it with "全选". The closing
// showColumns is needed because tick columns take their read-only state from m_mode.
void TDetailPagePepoFrm::setMode(int mode)
{
    m_mode = mode;
    const bool editing = mode == Editing;
    ActClose->setVisible(!editing);
    ActSetDetailPope->setVisible(!editing && m_canAdminister);
    ActCancel->setVisible(editing);
    ActSelectEmp->setVisible(editing);
    ActSelectAll->setVisible(editing);
    ActUnSelectAll->setVisible(false);
    ActOK->setVisible(editing);
    DBGridEh1->SetReadOnly(!editing);
    showColumns();
}

TDetailPagePepoFrm::Row TDetailPagePepoFrm::currentRow() const
{
    Row out;
    for (int i = 0; i < ResultDataSet.FieldCount(); ++i) out.push_back(ResultDataSet.Fields(i).Value());
    return out;
}

// A row still in edit is settled first, so the snapshot holds what the grid shows. The bookmark
// returns the cursor to its row after the walk.
void TDetailPagePepoFrm::StartEditing()
{
    if (!m_canAdminister) return;
    ResultDataSet.CheckBrowseMode();
    m_snapshot.clear();
    const TBookmark at = ResultDataSet.GetBookmark();
    ResultDataSet.DisableControls();
    for (ResultDataSet.First(); !ResultDataSet.Eof(); ResultDataSet.Next()) m_snapshot.push_back(currentRow());
    if (ResultDataSet.BookmarkValid(at)) ResultDataSet.GotoBookmark(at);
    ResultDataSet.EnableControls();
    m_snapshotChosen = m_chosen;
    setMode(Editing);
}

// The list is replaced on acceptance alone. The picker holds a pointer to the candidates, so that
// dataset must outlive exec.
bool TDetailPagePepoFrm::chooseWithPicker(TDataSet& candidates, QStringList& chosen)
{
    std::unique_ptr<TPickDialog> dialog(CreatePicker(QStringLiteral("TVQEmpMutiSelect"), this));
    dialog->request.source = &candidates;
    dialog->request.keyField = QStringLiteral("ID");
    dialog->request.codeField = QStringLiteral("Code");
    dialog->request.nameField = QStringLiteral("Name");
    dialog->request.selectedIds = chosen;
    dialog->request.multiple = true;
    dialog->request.canAppend = false;
    dialog->Prepare();
    if (dialog->exec() != QDialog::Accepted) return false;
    chosen = dialog->SelectedIds;
    return true;
}

void TDetailPagePepoFrm::SelectEmployees()
{
    if (m_mode != Editing) return;
    ResultDataSet.CheckBrowseMode();
    // The operators holding at least one right on the object.
    TSqlCondition q(QStringLiteral("E"));
    // The outer join keeps employees without a department in state 1. DISTINCT compares whole
    // rows, so an employee with two such departments on different paths appears twice under one
    // ID.
    q.sql(QStringLiteral("SELECT DISTINCT TAQ005.HandlerNo AS ID, TAF074.EmpCode AS Code, TAF074.EmpNm AS Name, "
                         "TAF074.StopUseState, TX.NoPath, TAF074.GH FROM TAQ001 "
                         "LEFT OUTER JOIN TAQ005 ON TAQ001.LoginID = TAQ005.LoginID "
                         "LEFT OUTER JOIN TAF074 ON TAF074.EmpNo = TAQ005.HandlerNo "
                         "LEFT OUTER JOIN (SELECT TAF183.EmpNo, TAF183.DeptNo, TAF066.DeptNm, TAF066.NoPath FROM TAF183 "
                         "LEFT OUTER JOIN TAF066 ON TAF183.DeptNo = TAF066.DeptNo "
                         "WHERE TAF183.StopUseState = 1 AND TAF066.StopUseState = 1) TX ON TAF074.EmpNo = TX.EmpNo "
                         "WHERE TAQ005.HandlerNo <> '' AND TAQ001.ObjectNo = "))
        .value(m_objectNo);
    TADODataSet candidates;
    open(candidates, connection(), q);
    QStringList chosen = m_chosen;
    const bool ok = ChooseEmployees ? ChooseEmployees(candidates, chosen) : chooseWithPicker(candidates, chosen);
    if (!ok) return;
    QStringList unique;
    for (const QString& c : chosen)
        if (const QString t = c.trimmed(); !t.isEmpty() && !unique.contains(t)) unique << t;
    ResultDataSet.DisableControls();
    // Delete moves the cursor to the following row, so Next is called just for rows that stay.
    // With rows A, B, C and A, C chosen, deleting B already leaves the cursor on C.
    for (ResultDataSet.First(); !ResultDataSet.Eof();)
        if (!unique.contains(text(ResultDataSet, "EmpNo"))) ResultDataSet.Delete();
        else ResultDataSet.Next();
    m_chosen.clear();
    for (ResultDataSet.First(); !ResultDataSet.Eof(); ResultDataSet.Next()) m_chosen << text(ResultDataSet, "EmpNo");
    for (const QString& empNo : unique) {
        if (m_chosen.contains(empNo)) continue;
        // An operator taken out and chosen again within one edit gets back the ticks he had when
        // editing began, not later changes. One absent from the snapshot starts with none.
        const Row* before = nullptr;
        for (const Row& r : m_snapshot)
            if (!r.empty() && r[0].toString().trimmed() == empNo) before = &r;
        appendRow(empNo, m_operators.value(empNo).name, before);
    }
    ResultDataSet.First();
    ResultDataSet.EnableControls();
    showColumns();
}

// Reaches no further than the current tab: with 2 operations on P1 and 3 on P2, the P1 tab changes
// 2 fields per row and "全部" changes 5.
void TDetailPagePepoFrm::SetAllTicks(bool on)
{
    if (m_mode != Editing) return;
    ResultDataSet.CheckBrowseMode();
    // A single row without a name counts as nobody to set rights for. The refusal comes before the
    // buttons are swapped, so they stay as they were.
    if (ResultDataSet.RecordCount() == 1) {
        ResultDataSet.First();
        if (text(ResultDataSet, "EmpNm").isEmpty()) {
            MessageBox(this, QStringLiteral("没有可设置权限的员工！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return;
        }
    }
    ActSelectAll->setVisible(!on);
    ActUnSelectAll->setVisible(on);
    const bool all = m_currentPage == QString::fromUtf16(AllPages);
    const TBookmark at = ResultDataSet.GetBookmark();
    ResultDataSet.DisableControls();
    for (ResultDataSet.First(); !ResultDataSet.Eof(); ResultDataSet.Next()) {
        ResultDataSet.Edit();
        for (const PageOperation& o : m_operations)
            if (all || o.page == m_currentPage) ResultDataSet.FieldByName(o.field).SetAsBoolean(on);
        ResultDataSet.Post();
    }
    if (ResultDataSet.BookmarkValid(at)) ResultDataSet.GotoBookmark(at);
    ResultDataSet.EnableControls();
}

// Rebuilds the table from the snapshot instead of undoing steps: operators added since vanish and
// removed ones return with their old ticks. m_chosen is restored separately, because the rows
// bypass appendRow.
void TDetailPagePepoFrm::CancelEditing()
{
    if (m_mode != Editing) return;
    ResultDataSet.Cancel();
    const QString current = ResultDataSet.IsEmpty() ? QString() : text(ResultDataSet, "EmpNo");
    ResultDataSet.DisableControls();
    ResultDataSet.EmptyDataSet();
    for (const Row& r : m_snapshot) ResultDataSet.AppendRecord(r);
    m_chosen = m_snapshotChosen;
    if (current.isEmpty() || !ResultDataSet.Locate(QStringLiteral("EmpNo"), current)) ResultDataSet.First();
    ResultDataSet.EnableControls();
    m_snapshot.clear();
    setMode(Viewing);
}

// Collects the ticks of all shown pages, whatever tab is current, because SetPageRights receives
// all of Pages().
bool TDetailPagePepoFrm::Save()
{
    if (m_mode != Editing || !m_canAdminister) return false;
    ResultDataSet.CheckBrowseMode();
    // "LoginID:PAGE=HandleNo,...;" per operator; the procedure replaces every
    // operator's rows of the shown pages, so an operator taken out loses his.
    QString rights;
    const TBookmark at = ResultDataSet.GetBookmark();
    ResultDataSet.DisableControls();
    for (ResultDataSet.First(); !ResultDataSet.Eof(); ResultDataSet.Next()) {
        // An employee number missing from m_operators yields a default entry with login 0 and is
        // passed over.
        const OperatorEntry who = m_operators.value(text(ResultDataSet, "EmpNo"));
        if (who.loginId <= 0) continue;
        QStringList held;
        for (const PageOperation& o : m_operations) {
            const TField& f = ResultDataSet.FieldByName(o.field);
            if (!f.IsNull() && f.AsBoolean()) held << o.page + u'=' + o.handleNo;
        }
        // An operator without ticks is still sent. Login 7 with operations 208 and 210 of page P1,
        // then login 9 with none, give "7:P1=208,P1=210;9:;".
        rights += QString::number(who.loginId) + u':' + held.join(u',') + u';';
    }
    if (ResultDataSet.BookmarkValid(at)) ResultDataSet.GotoBookmark(at);
    ResultDataSet.EnableControls();
    // If this throws, the form is still in editing mode with ticks and snapshot intact, so the
    // user can try again or cancel.
    SetPageRights(m_objectNo, Pages(), rights, &connection());
    MessageBox(this, QStringLiteral("保存成功!"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    m_snapshot.clear();
    setMode(Viewing);
    return true;
}

} // namespace orvia
