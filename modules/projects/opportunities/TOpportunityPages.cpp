/*
 * Adds seven tabs behind the products tab of an opportunity form and lets the user read, add,
 * change, delete and approve their rows. Load() keeps the opportunity's number in m_projNo and
 * opens one dataset per page from the constant page table; the actions do nothing while that
 * number is empty. The selected tab decides which page an action works on. Progress, descriptions
 * and competitors are edited in a small dialog and stored through write(), while the other four
 * pages borrow the form of their own module. After a change the pages are read again by refresh().
 * Product cycles are added and deleted here too, but shown by the form's own detail dataset.
 */
#include "modules/projects/opportunities/TOpportunityPages.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "framework/forms/FormRoutines.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/projects/common/HoverMenu.h"
#include "modules/projects/opportunities/TTDF005_1Form.h"
#include "modules/projects/opportunities/TTDF005_1Rule.h"
#include "modules/projects/tasks/TTDF003Form.h"
#include "modules/projects/work/TTDF006Form.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFormLayout>
#include <QCheckBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QTabBar>
#include <QToolButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <iterator>

namespace orvia::modules::projects {

namespace {

// The maintenance and approval operations of the opportunity object.
constexpr int MaintenanceHandle = 271;

// Read by the constructor, Load() and the writing methods, so a page's tab, table, view and query
// stay together in one entry. All strings are literals, so the pointers stay valid for the whole
// run.
struct PageInfo {
    // Holds Chinese text and is therefore read as UTF-8; the other members are plain Latin-1.
    const char* caption;
    // Also the suffix of the object names of the page's holder, grid and memo. The destructor
    // finds the grid by that name, so no two pages may share a table here.
    const char* table;
    // Load() selects from it, and the form looks up the column labels under the same name.
    const char* view;
    const char* shown; // the grid's columns, in order
    // Put behind WHERE as it stands. It has to contain :No, because Load() sets that parameter for
    // all pages alike.
    const char* rows;  // which rows of the view the page shows, for the opportunity :No
};
// In page order (the enumeration's).
const PageInfo Pages[] = {
    {"进度", "TBB013", "VBB013", "ListSn,ProjRateName,SaleRateName,RateName,AuditStateName,OperationDt,Memo", "SaleProjNo = :No ORDER BY ID"},
    {"说明", "TBB014", "VBB014", "ListSn,RegDt,RegManName,AuditStateName,DescrText", "SaleProjNo = :No ORDER BY ID"},
    {"工作登记", "TDF006", "VDF006", "PerformManNm,WorkTypeName,WorkDescr,Dt,StartTime,EndTime,FinishStateStr,AuditStateStr",
     "ProjNo = :No ORDER BY Dt, StartTime, EndTime, ID"},
    {"任务", "TDF003", "VDF003", "TaskNo,OrderTime,DemandCompTime,TaskExp,PlanStartTime,PlanEndTime,OrderManNm,TakeOnManNm", "ProjNo = :No ORDER BY ID"},
    // The customer's own rows: none while the opportunity has no customer.
    {"客户部门", "TAD003", "VAD003", "CustDeptName,TELNo,RegDt,RegManNum,DeptDescr",
     "CustNo = (SELECT O.ExteriorUnitNo FROM TDF005 O WHERE O.ProjNo = :No) ORDER BY ID"},
    {"客户人员", "TAD007", "VAD007",
     "Name,SexMarkNm,Nickname,CustDeptName,CustManDuty,CustManPartName,OfficeTELNo,FamilyTELNo,MobileNo,ElectMailBox,ManDescr",
     "CustNo = (SELECT O.ExteriorUnitNo FROM TDF005 O WHERE O.ProjNo = :No) ORDER BY ID"},
    {"竞争者", "TDF007", "VDF007", "ListSn,ExteriorUnitNm,Compositor,HoldMark,RegManNm,Memo", "SaleProjNo = :No ORDER BY ID"},
};
// Must keep the enumeration's order too: CurrentPage() goes from a tab's position to this array,
// ShowPage() from the enumeration value to the tab. A new page needs an entry here, one in Pages
// and a case in Rows().
constexpr TOpportunityPage AllPages[] = {TOpportunityPage::Progress,    TOpportunityPage::Descriptions,        TOpportunityPage::WorkRecords,
                                         TOpportunityPage::Tasks,       TOpportunityPage::CustomerDepartments, TOpportunityPage::CustomerPersons,
                                         TOpportunityPage::Competitors};

// The enumeration value is the index, without a range check, so Pages must have an entry for each
// value passed in.
const PageInfo& info(TOpportunityPage page) { return Pages[int(page)]; }
// Keeps blank text out of the columns: "  " is stored as NULL and " a " as "a".
Variant textOrNull(const QString& s) { return s.trimmed().isEmpty() ? Variant::null() : Variant(s.trimmed()); }
// A column the dataset lacks and a NULL both give an empty string. The edit dialog relies on this
// when it asks the competitors for ProjRateName, which belongs to the progress page.
QString text(const TDataSet& rows, const char* name)
{
    const TField* f = rows.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// A module's form as the main window would open it for the object code (the caller owns it).
std::unique_ptr<TvqBaseInputForm> openForm(const QMetaObject* formClass, const QString& objectCode)
{
    // An unknown class gives a null form; callers test the result before using it.
    if (!formClass) return {};
    // The widget is held as a plain QWidget until its type is known, so one that is not an input
    // form is destroyed on return.
    std::unique_ptr<QWidget> made(CreateObjectForm(formClass, objectCode, ShowHidden));
    std::unique_ptr<TvqBaseInputForm> form(qobject_cast<TvqBaseInputForm*>(made.get()));
    // Both pointers own the same object at this point; letting go of the first prevents a double
    // delete.
    if (form) made.release();
    return form;
}

} // namespace

// Creates just the editors of the given page, so code using the dialog has to branch on the page
// before touching them. The last branch takes whatever is neither progress nor descriptions, which
// in openDialog() means the competitors.
TOpportunityDetailDialog::TOpportunityDetailDialog(TOpportunityPage page, QWidget* parent) : TvqDialog(parent), Page(page)
{
    setObjectName(QStringLiteral("OpportunityDetailDialog"));
    setWindowTitle(QString::fromUtf8(info(page).caption) + QStringLiteral(" 编辑窗"));
    auto* rows = new QFormLayout(ClientArea());
    const auto lookup = [&](const char* caption, const char* name, const char* code) {
        auto* combo = new TvqLookUpComboBox2(ClientArea());
        combo->setObjectName(QString::fromLatin1(name));
        combo->setDispatchCode(QString::fromLatin1(code));
        rows->addRow(QString::fromUtf8(caption), combo);
        return combo;
    };
    if (page == TOpportunityPage::Progress) {
        ProjRate = lookup("项目进度:", "ProjRateNo", "TAF034");
        SaleRate = lookup("销售进度:", "SaleRateNo", "TAF035");
        HoldRate = lookup("成交把握度:", "HoldRateNo", "TAF036");
        OperationDt = new TDateEdit(ClientArea());
        OperationDt->setObjectName(QStringLiteral("OperationDt"));
        OperationDt->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        rows->addRow(QStringLiteral("业务日期:"), OperationDt);
        // The tuples carry the addresses of the label members, so the one loop body creates the
        // label and stores it in the dialog. The first tuple is spelled out to fix the type for
        // the other two.
        for (auto [label, caption, name] : {std::tuple{&PrevProjRate, "原项目进度:", "lblPrevProjRate"}, {&PrevSaleRate, "原销售进度:", "lblPrevSaleRate"},
                                            {&PrevHoldRate, "原成交把握度:", "lblPrevHoldRate"}}) {
            *label = new QLabel(ClientArea());
            (*label)->setObjectName(QString::fromLatin1(name));
            rows->addRow(QString::fromUtf8(caption), *label);
        }
    } else if (page == TOpportunityPage::Descriptions) {
        PrevDescr = new QPlainTextEdit(ClientArea());
        PrevDescr->setObjectName(QStringLiteral("PrevDescrText"));
        PrevDescr->setReadOnly(true);
        rows->addRow(QStringLiteral("  原说明描述:"), PrevDescr);
        DescrText = new QPlainTextEdit(ClientArea());
        DescrText->setObjectName(QStringLiteral("DescrText"));
        rows->addRow(QStringLiteral("  说明描述:"), DescrText);
    } else {
        Enterprise = lookup("参与企业:", "ExteriorUnitNo", "TAF071");
        Compositor = new QSpinBox(ClientArea());
        Compositor->setObjectName(QStringLiteral("Compositor"));
        // 0 shows as empty: a competitor need not have a ranking.
        Compositor->setRange(0, 999999999);
        // Qt shows the special text at the minimum value only if it is not empty, hence a single
        // space.
        Compositor->setSpecialValueText(QStringLiteral(" "));
        rows->addRow(QStringLiteral("排位:"), Compositor);
    }
    // The descriptions have no memo line, which is why openDialog() tests Memo before filling it.
    if (page != TOpportunityPage::Descriptions) {
        Memo = new QLineEdit(ClientArea());
        Memo->setObjectName(QStringLiteral("Memo"));
        rows->addRow(QStringLiteral("备注:"), Memo);
    }
    Continue = new QCheckBox(QStringLiteral("连续新增"), ClientArea());
    Continue->setObjectName(QStringLiteral("cbContinue"));
    rows->addRow(Continue);
    connect(AddButton(QStringLiteral("btnOk"), QStringLiteral("确定")), &QPushButton::clicked, this, [this] { Confirm(); });
    // Drops the connections this button already has to the dialog, so that a click runs Cancel()
    // with its question and nothing else on the dialog.
    QObject::disconnect(btnCancel(), &QPushButton::clicked, this, nullptr);
    connect(btnCancel(), &QPushButton::clicked, this, [this] { Cancel(); });
    SetModalSize(QPoint(420, page == TOpportunityPage::Descriptions ? 420 : 320));
}

// OnConfirm checks and stores, and reports a refusal by throwing. The dialog then stays open with
// everything typed still in place, and the user can correct it and confirm again.
void TOpportunityDetailDialog::Confirm()
{
    try {
        if (OnConfirm) OnConfirm();
    } catch (const std::exception& e) {
        // The program's own exceptions carry their text as a QString; from others the bytes of
        // what() are read as UTF-8.
        const auto* own = dynamic_cast<const Exception*>(&e);
        ShowMessage(QStringLiteral("不能保存数据：\n\r") + (own ? own->message() : QString::fromUtf8(e.what())));
        return;
    }
    // isHidden() tells whether the box itself was hidden, even when the dialog is not on screen.
    // openDialog() hides it for a change, so only adding can go on to a next row.
    if (!Continue->isHidden() && Continue->isChecked() && OnContinue) {
        // No modal result is set here, so the dialog stays open. If it is cancelled later, the
        // rows saved so far remain stored and are already listed.
        OnContinue();
        return;
    }
    setModalResult(mrOk);
}

void TOpportunityDetailDialog::Cancel()
{
    // The second button is the default, so pressing Enter by habit keeps the dialog and the typed
    // text.
    if (MessageBox(this, GetPhrase(1003), GetPhrase(7008), MB_OKCANCEL | MB_ICONINFORMATION | MB_DEFBUTTON2) != IDOK) return;
    setModalResult(mrCancel);
}

// Builds the pages behind the form's own first tab, which makes a page's tab index its enumeration
// value plus 1. The grids belong to the tab control while the datasets are members of this object;
// the destructor has to separate them. No rows are read here, that is left to Load().
TOpportunityPages::TOpportunityPages(TTDF005_1Form& form) : m_form(form)
{
    m_tabs = form.PageControl1();
    // The products of the newest cycle are the form's own detail page.
    if (m_tabs && m_tabs->count() > 0) m_tabs->setTabText(0, QStringLiteral("需求"));
    for (TOpportunityPage page : AllPages) {
        TADODataSet& rows = Rows(page);
        auto* holder = new QWidget(m_tabs);
        holder->setObjectName(QStringLiteral("Page") + QLatin1String(info(page).table));
        auto* grid = new TDBGrid(holder);
        grid->setObjectName(QStringLiteral("Grid") + QLatin1String(info(page).table));
        grid->SetReadOnly(true);
        grid->SetDataSet(&rows);
        auto* line = new QHBoxLayout(holder);
        line->addWidget(grid, 3);
        // Beside the descriptions and competitors their whole text, of the row in front.
        if (page == TOpportunityPage::Descriptions || page == TOpportunityPage::Competitors) {
            auto* memo = new QPlainTextEdit(holder);
            memo->setObjectName(QStringLiteral("Memo") + QLatin1String(info(page).table));
            memo->setReadOnly(true);
            line->addWidget(memo, 2);
            const char* shown = page == TOpportunityPage::Descriptions ? "DescrText" : "Memo";
            // One handler serves three events: a move to another row, the first row after opening,
            // and closing, after which the text must go.
            for (auto* event : {&rows.AfterScroll, &rows.AfterOpen, &rows.AfterClose})
                event->add([memo, shown](TDataSet& at) {
                    // After closing there is no row to read, and an empty page has none either;
                    // both leave the memo blank instead of showing the last row's text.
                    const TField* f = at.Active() && !at.IsEmpty() ? at.FindField(QLatin1String(shown)) : nullptr;
                    memo->setPlainText(f && !f->IsNull() ? f->AsString() : QString());
                });
        }
        if (m_tabs) m_tabs->addTab(holder, QString::fromUtf8(info(page).caption));
        // Load() closes and reopens the dataset each time, so labels, visibility and order are set
        // again after each opening.
        rows.AfterOpen.add([this, page](TDataSet& opened) {
            m_form.SetDisplayLabels(opened, QLatin1String(info(page).view));
            const QStringList shown = QString::fromLatin1(info(page).shown).split(u',');
            // Everything is hidden first and the listed columns are then brought back. Hidden
            // fields can still be read, which ID, AuditState and the number columns need for
            // editing, deleting and approving.
            for (int i = 0; i < opened.FieldCount(); ++i) opened.Fields(i).SetVisible(false);
            // Advances only when a name is found, so a column missing from the view leaves no gap.
            // For "ListSn,RegDt,RegManName" without RegDt, ListSn gets 0 and RegManName 1.
            int at = 0;
            for (const QString& name : shown)
                if (TField* f = opened.FindField(name)) {
                    f->SetVisible(true);
                    f->SetIndex(at++);
                }
        });
    }
    // The actions live in the form's list, but their handlers call back into this object, so it
    // has to exist as long as they can be run.
    TActionList* actions = form.ActionList();
    ActDetailAppend = actions->addAction(QStringLiteral("ActDetailAppend"), QStringLiteral("新增"));
    ActDetailAppend->OnExecute = [this](TAction*) { Append(); };
    ActDetailEdit = actions->addAction(QStringLiteral("ActDetailEdit"), QStringLiteral("修改"));
    ActDetailEdit->OnExecute = [this](TAction*) { EditCurrent(); };
    ActDetailDelete = actions->addAction(QStringLiteral("ActDetailDelete"), QStringLiteral("删除"));
    ActDetailDelete->OnExecute = [this](TAction*) { DeleteCurrent(); };
    ActAudit = actions->addAction(QStringLiteral("ActAudit"), QStringLiteral("审定"));
    ActAudit->OnExecute = [this](TAction*) { SwitchAudit(); };
    ActNewCycle = actions->addAction(QStringLiteral("ActNewCycle"), QStringLiteral("新增周期"));
    ActNewCycle->OnExecute = [this](TAction*) { NewCycle(); };
    ActDeleteCycle = actions->addAction(QStringLiteral("ActDeleteCycle"), QStringLiteral("删除周期"));
    // The action removes the newest cycle. Without any cycle the count is 0, and DeleteCycle()
    // returns for numbers below 1.
    ActDeleteCycle->OnExecute = [this](TAction*) { DeleteCycle(CycleCount()); };
    ActHideDetail = actions->addAction(QStringLiteral("ActHideDetail"), QStringLiteral("隐藏明细列表"));
    ActHideDetail->OnExecute = [this](TAction*) { SetDetailShown(!m_detailShown); };
    if (m_tabs) {
        // The pages' tabs show: the base hid the bar while the products were the only page.
        m_tabs->tabBar()->setVisible(m_tabs->count() > 1);
        // One menu serves both the right click and the button in the corner; PageMenu() fills it
        // anew for each request.
        m_pageMenu = new QMenu(m_tabs);
        m_pageMenu->setObjectName(QStringLiteral("PageMenu"));
        m_tabs->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(m_tabs, &QWidget::customContextMenuRequested, m_tabs, [this](const QPoint& at) { PageMenu()->popup(m_tabs->mapToGlobal(at)); });
        // Clear of the pane's maximize button in the same corner.
        auto* corner = new QWidget(m_tabs);
        auto* cornerRow = new QHBoxLayout(corner);
        cornerRow->setContentsMargins(0, 0, 28, 0);
        OperateButton = new QToolButton(corner);
        cornerRow->addWidget(OperateButton);
        OperateButton->setObjectName(QStringLiteral("btnOperate"));
        OperateButton->setText(QStringLiteral("操作"));
        OperateButton->setAutoRaise(true);
        DropMenuOnHover(*OperateButton, [this] { return PageMenu(); });
        m_tabs->setCornerWidget(corner, Qt::TopRightCorner);
    }
    // Comes after the actions and the corner button, because it writes the text of ActHideDetail
    // and hides OperateButton.
    SetDetailShown(false);
    // The rows of a new cycle are written by the dialog's confirmation, never on their own.
    NewCycleRows.SetLockType(ltBatchOptimistic);
    // The labels and change handlers are attached when the empty rows of a new cycle are opened.
    // Choosing the equipment brings a price; changing the number or the price brings the sum.
    NewCycleRows.AfterOpen.add([this](TDataSet& rows) {
        m_form.SetDisplayLabels(rows, QStringLiteral("VBB012"));
        // The loop variable is captured by value below; it points to a literal and so stays valid
        // for as long as the handlers do.
        for (const char* name : {"EquipmentNo", "Num", "Price"})
            if (TField* f = rows.FindField(QLatin1String(name)))
                f->OnChange.add([this, name](TField& changed) {
                    TDataSet& r = NewCycleRows;
                    if (QLatin1String(name) == u"EquipmentNo") {
                        auto cls = bills::openRows(m_form.DataModule()->DBConn, QStringLiteral("SELECT Price FROM TAF067 WHERE ClsNo = :No"),
                                                   {{QStringLiteral("No"), Variant(changed.AsString().trimmed())}});
                        // A class without a stored price leaves whatever price the row already
                        // has.
                        if (!cls->IsEmpty() && !cls->FieldByName(QStringLiteral("Price")).IsNull())
                            r.FieldByName(QStringLiteral("Price")).SetValue(Variant(Currency::fromDouble(cls->FieldByName(QStringLiteral("Price")).AsFloat())));
                        // No sum is worked out on this path; that is left to the branch for Num
                        // and Price.
                        return;
                    }
                    const TField& num = r.FieldByName(QStringLiteral("Num"));
                    const TField& price = r.FieldByName(QStringLiteral("Price"));
                    // The sum stays NULL until both factors are there. Num 3 and Price 12.50 give
                    // 37.50.
                    r.FieldByName(QStringLiteral("SUM")).SetValue(num.IsNull() || price.IsNull() ? Variant::null()
                                                                                               : Variant(Currency::fromDouble(num.AsFloat()) * price.AsCurrency()));
                });
    });
}

// Returns the highest cycle number, not a count of rows. It equals the number of cycles because
// DeleteCycle() closes gaps.
int TOpportunityPages::CycleCount() const
{
    if (m_projNo.isEmpty() || !m_form.DataModule()) return 0;
    auto top = bills::openRows(m_form.DataModule()->DBConn, QStringLiteral("SELECT MAX(CycNo) AS N FROM TBB012 WHERE SaleProjNo = :No"),
                               {{QStringLiteral("No"), Variant(m_projNo)}});
    // MAX over no rows still returns one row holding NULL, so the null test is what yields 0 for
    // an opportunity without cycles.
    return top->IsEmpty() || top->Fields(0).IsNull() ? 0 : top->Fields(0).AsInteger();
}

// Lets the user type the products of the next cycle into an empty grid and stores them all in one
// transaction. The rows live in NewCycleRows while the dialog runs and reach the table only
// through the INSERT below.
void TOpportunityPages::NewCycle()
{
    if (m_projNo.isEmpty()) return;
    TvqDM& dm = *m_form.DataModule();
    // Read once, before the dialog: the same number serves the check and gives the new cycle its
    // own.
    const int top = CycleCount();
    try {
        refuseClosed();
        // A new cycle needs rows in the newest one. With no cycle yet, top is 0, the check is
        // skipped and the first cycle gets number 1.
        if (top > 0 && bills::openRows(dm.DBConn, QStringLiteral("SELECT 1 FROM TBB012 WHERE SaleProjNo = :No AND CycNo = :Cyc"),
                                       {{QStringLiteral("No"), Variant(m_projNo)}, {QStringLiteral("Cyc"), Variant(top)}})
                           ->IsEmpty())
            throw Exception(QStringLiteral("当前最大周期的数据为空，不能新增周期！"));
    } catch (const Exception& e) {
        m_form.ShowMessage(e.message());
        return;
    }
    NewCycleRows.Close();
    NewCycleRows.SetConnection(&dm.DBConn);
    // The condition matches nothing, so the dataset opens empty but with all the view's columns
    // ready for typing.
    NewCycleRows.SetCommandText(QStringLiteral("SELECT * FROM VBB012 WHERE 1 = 0"));
    NewCycleRows.Open();
    TvqDialog dialog(&m_form);
    dialog.setObjectName(QStringLiteral("CycleDialog"));
    dialog.setWindowTitle(QStringLiteral("需求 编辑窗"));
    dialog.Initialize();
    auto* grid = new TDBGrid(dialog.ClientArea());
    grid->setObjectName(QStringLiteral("GridCycle"));
    grid->SetDataSet(&NewCycleRows);
    (new QVBoxLayout(dialog.ClientArea()))->addWidget(grid);
    dialog.SetModalSize(QPoint(800, 500));
    // With cycles 1 to 3 stored this is 4. A cycle exists only through its rows, so confirming an
    // empty grid creates none.
    const int cycle = top + 1;
    // The handler holds references to locals of this method. That works because the dialog runs
    // and ends before the method returns.
    QObject::connect(dialog.AddButton(QStringLiteral("btnOk"), QStringLiteral("确定")), &QPushButton::clicked, &dialog, [&, this] {
        try {
            // The row still being typed is not yet among the posted ones; without this step the
            // last line entered could be missing from the walks below.
            if (NewCycleRows.State() == dsEdit || NewCycleRows.State() == dsInsert) NewCycleRows.Post();
            // A walk of its own, so that all rows are checked before the transaction of write()
            // begins.
            for (NewCycleRows.First(); !NewCycleRows.Eof(); NewCycleRows.Next())
                checks::CheckRequiredFields(NewCycleRows, QStringLiteral("MeasUnitNo,Num,Price"));
            const QString me = dm.LoginInfo.HandlerNo.trimmed();
            const Variant today(DateTime::fromQDate(GetServerDateTime(&dm.DBConn).date()));
            // All rows go into one transaction: an exception at the third row leaves before the
            // commit, so the first two are not kept as half a cycle.
            write([&] {
                // Declared inside the statements, so a second attempt after an error numbers from
                // 1 again. The number goes into both ListSn and RowMark.
                int sn = 0;
                for (NewCycleRows.First(); !NewCycleRows.Eof(); NewCycleRows.Next()) {
                    ++sn;
                    const auto value = [&](const char* name) {
                        const TField& f = NewCycleRows.FieldByName(QLatin1String(name));
                        return f.IsNull() ? Variant::null() : f.Value();
                    };
                    // Worked out again from the factors rather than taken from the SUM column.
                    // Both are required above, so neither is NULL here: Num 2 at Price 150 stores
                    // 300.
                    const Currency sum = Currency::fromDouble(NewCycleRows.FieldByName(QStringLiteral("Num")).AsFloat()) *
                                         NewCycleRows.FieldByName(QStringLiteral("Price")).AsCurrency();
                    bills::execute(dm.DBConn,
                                   QStringLiteral("INSERT INTO TBB012 (SaleProjNo, ListSn, RowMark, CycNo, EquipmentNo, PrdBrdNo, CfgDescr, MeasUnitNo, Num, "
                                                  "Price, SUM, Memo, RegTime, RegManNo, AuditState) VALUES (:No, :Sn, :Mark, :Cyc, :Cls, :Brd, :Cfg, :Unit, "
                                                  ":Num, :Price, :Sum, :Memo, :Day, :Me, 0)"),
                                   {{QStringLiteral("No"), Variant(m_projNo)}, {QStringLiteral("Sn"), Variant(sn)}, {QStringLiteral("Mark"), Variant(sn)},
                                    {QStringLiteral("Cyc"), Variant(cycle)}, {QStringLiteral("Cls"), value("EquipmentNo")},
                                    {QStringLiteral("Brd"), value("PrdBrdNo")}, {QStringLiteral("Cfg"), value("CfgDescr")},
                                    {QStringLiteral("Unit"), value("MeasUnitNo")}, {QStringLiteral("Num"), value("Num")},
                                    {QStringLiteral("Price"), value("Price")}, {QStringLiteral("Sum"), Variant(sum)}, {QStringLiteral("Memo"), value("Memo")},
                                    {QStringLiteral("Day"), today}, {QStringLiteral("Me"), textOrNull(me)}});
                }
            });
        } catch (const std::exception& e) {
            const auto* own = dynamic_cast<const Exception*>(&e);
            m_form.ShowMessage(QStringLiteral("不能保存数据：\n\r") + (own ? own->message() : QString::fromUtf8(e.what())));
            // Leaves the dialog open with the typed rows still in NewCycleRows, ready to be
            // corrected.
            return;
        }
        dialog.setModalResult(mrOk);
    });
    // A caller may set RunCycleDialog to drive the dialog itself in place of the modal run.
    if (RunCycleDialog) RunCycleDialog(dialog);
    else dialog.ShowModal();
    // The grid lets go of the dataset before it is closed. Closing drops the typed rows; the
    // confirmed ones are in the table by then.
    grid->SetDataSet(nullptr);
    NewCycleRows.Close();
    // Done after a cancelled dialog as well, which merely reads the same rows again.
    m_form.dataSetResultDetail.Requery();
}

// Accepts any cycle number, not just the newest. With three cycles, deleting the second turns the
// third into the second, so the next NewCycle() again gets 3. It calls the procedure directly
// instead of going through write().
void TOpportunityPages::DeleteCycle(int cycle)
{
    if (m_projNo.isEmpty() || cycle < 1) return;
    try {
        refuseClosed();
        // Asked only after the closed check, so the user is not questioned about something that
        // will be refused. Declining leaves without reading anything again.
        if (m_form.MessageBox(&m_form, QStringLiteral("你确实想删除该周期的数据吗？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        // The cycle's rows go and the later ones move down in one transaction of the server: no gap is left.
        bills::callProcedure(m_form.DataModule()->DBConn, QStringLiteral("OpportunityCycles;1"),
                             {{QStringLiteral("@ProjNo"), Variant(m_projNo)}, {QStringLiteral("@CycNo"), Variant(cycle)}});
    } catch (const std::exception& e) {
        m_form.ShowOperateError(e);
        return;
    }
    m_form.dataSetResultDetail.Requery();
}

TOpportunityPages::~TOpportunityPages()
{
    // The grids belong to the tab control and may outlive this object, whose datasets are about to
    // go. The tab control must still exist here, since the grids are searched for by name below
    // it.
    for (TOpportunityPage page : AllPages)
        if (auto* grid = m_tabs ? m_tabs->findChild<TDBGrid*>(QStringLiteral("Grid") + QLatin1String(info(page).table)) : nullptr)
            grid->SetDataSet(nullptr);
}

// The default branch is the competitors' page and also gives the function a result on all paths. A
// new page without its own case would share the competitors' dataset.
TADODataSet& TOpportunityPages::Rows(TOpportunityPage page)
{
    switch (page) {
    case TOpportunityPage::Progress: return Progress;
    case TOpportunityPage::Descriptions: return Descriptions;
    case TOpportunityPage::WorkRecords: return WorkRecords;
    case TOpportunityPage::Tasks: return Tasks;
    case TOpportunityPage::CustomerDepartments: return CustomerDepartments;
    case TOpportunityPage::CustomerPersons: return CustomerPersons;
    default: return Competitors;
    }
}

QString TOpportunityPages::Caption(TOpportunityPage page) { return QString::fromUtf8(info(page).caption); }

// Tells the pages edited in the dialog of this class from those handed to another module's form.
// openDialog() and DeleteCurrent() branch on it.
bool TOpportunityPages::OwnPage(TOpportunityPage page)
{
    return page == TOpportunityPage::Progress || page == TOpportunityPage::Descriptions || page == TOpportunityPage::Competitors;
}

TOpportunityPage TOpportunityPages::CurrentPage() const
{
    // Page 0 holds the products, the form's own detail.
    const int at = m_tabs ? m_tabs->currentIndex() - 1 : 0;
    return at >= 0 && at < int(std::size(AllPages)) ? AllPages[at] : TOpportunityPage::Progress;
}

QMenu* TOpportunityPages::PageMenu()
{
    // Rebuilt on each request, because the entries depend on the selected tab and on which actions
    // are visible at that moment. The menu exists only when the form has a tab control.
    m_pageMenu->clear();
    for (TAction* a : {ActDetailAppend, ActDetailEdit, ActDetailDelete, ActAudit})
        if (a->isVisible()) m_pageMenu->addAction(a);
    // The products (the first tab), progress and descriptions also show their descriptions.
    if (m_tabs->currentIndex() <= int(TOpportunityPage::Descriptions) + 1 && m_form.ActDescrLook) m_pageMenu->addAction(m_form.ActDescrLook);
    return m_pageMenu;
}

// Folds the pane around the tabs down to one pixel and opens it again, instead of hiding the
// widget. A call that changes nothing returns early, so the kept heights are not overwritten by
// those of the folded pane.
void TOpportunityPages::SetDetailShown(bool shown)
{
    QWidget* pane = m_tabs ? m_tabs->parentWidget() : nullptr;
    if (!pane || shown == m_detailShown) return;
    auto* split = qobject_cast<QSplitter*>(pane->parentWidget());
    if (!shown) {
        // The heights only once the form is laid out: hidden at its start the pane later gets a third.
        if (split && pane->isVisible()) m_paneSizes = split->sizes();
        // A minimum height wins over a smaller maximum, so it is set aside and cleared; otherwise
        // the pane would not shrink to 1.
        m_keptMinimum = pane->minimumHeight();
        pane->setMinimumHeight(0);
        pane->setMaximumHeight(1);
    } else {
        // The limit must go before the sizes are handed out, or the splitter could not give the
        // pane more than one pixel.
        pane->setMaximumHeight(QWIDGETSIZE_MAX);
        pane->setMinimumHeight(m_keptMinimum);
        // Nothing was kept if the pane was folded before the form was laid out. The pane then gets
        // a third and the other visible parts share the rest: of 900 with two others, 300 for the
        // pane and (900 - 300) / 2 = 300 for each of them.
        if (split && m_paneSizes.isEmpty()) {
            QList<int> sizes = split->sizes();
            int total = 0, others = 0;
            for (int i = 0; i < sizes.size(); ++i) {
                total += sizes[i];
                // Adds 1 for a visible neighbour of the pane and 0 otherwise. With no neighbour
                // the count stays 0, and the division below is not reached.
                others += split->widget(i) != pane && !split->widget(i)->isHidden();
            }
            for (int i = 0; i < sizes.size(); ++i)
                sizes[i] = split->widget(i) == pane ? total / 3 : split->widget(i)->isHidden() || !others ? 0 : (total - total / 3) / others;
            m_paneSizes = sizes;
        }
        // Restores the heights the user had before folding, or the shares just worked out.
        if (split) split->setSizes(m_paneSizes);
    }
    m_detailShown = shown;
    if (OperateButton) OperateButton->setVisible(shown);
    // The text names what the next click will do, so it is the opposite of the present state.
    ActHideDetail->setText(shown ? QStringLiteral("隐藏明细列表") : QStringLiteral("显示明细列表"));
}

// Unfolds the pane first, so that the chosen page can be seen. The products occupy tab 0, hence
// the plus 1.
void TOpportunityPages::ShowPage(TOpportunityPage page)
{
    SetDetailShown(true);
    if (m_tabs) m_tabs->setCurrentIndex(int(page) + 1);
}

// Opens all pages for one opportunity, not just the one in front. The number is kept even when
// there is no data module, and an empty one switches the editing actions off.
void TOpportunityPages::Load(const QString& projNo)
{
    m_projNo = projNo.trimmed();
    TvqDM* dm = m_form.DataModule();
    if (!dm) return;
    for (TOpportunityPage page : AllPages) {
        TADODataSet& rows = Rows(page);
        // Closed before connection and text are changed, and opened last, when the parameter has
        // its value.
        rows.Close();
        rows.SetConnection(&dm->DBConn);
        // Only constants from Pages go into the text; the opportunity's number is passed as a
        // parameter. The parameter is set after the text that names it.
        rows.SetCommandText(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(QLatin1String(info(page).view), QLatin1String(info(page).rows)));
        rows.Parameters().ParamByName(QStringLiteral("No")).SetValue(Variant(m_projNo));
        rows.Open();
    }
}

// Reads all pages again and returns to the row that was in front. After an addition that is still
// the earlier row, not the new one.
void TOpportunityPages::refresh()
{
    const TOpportunityPage page = CurrentPage();
    // The ID is taken before Load() closes the dataset. An empty value means there was no row to
    // return to.
    const Variant at = Rows(page).Active() && !Rows(page).IsEmpty() ? Rows(page).FieldByName(QStringLiteral("ID")).Value() : Variant();
    Load(m_projNo);
    // A deleted row is not found again, and the last row comes to the front instead.
    if (!at.isEmpty() && !Rows(page).Locate(QStringLiteral("ID"), at)) Rows(page).Last();
}

// Throws rather than returning a flag, so callers run it inside their try block, ahead of
// questions and dialogs. It goes by what the form lists; the guard procedure in write() asks the
// database.
void TOpportunityPages::refuseClosed()
{
    if (m_form.ListedClosed()) throw Exception(QStringLiteral("当前单据已结案，不能执行操作！"));
}

// One transaction of the maintenance operation on the opportunity, its stored state checked first.
void TOpportunityPages::write(const std::function<void()>& statements)
{
    // The callers pass their SQL as a function, so it cannot run without the scope and the guard
    // around it. An exception from either the guard or the statements skips the commit.
    TADOConnection& connection = m_form.DataModule()->DBConn;
    TOperationScope scope(connection, TOperation::OfBill(TTDF005_1Rule::Kind(), MaintenanceHandle, {m_projNo}, QStringLiteral("ProjNo")));
    // Runs inside the scope and before the statements, so a refusal comes when nothing has been
    // written.
    bills::callProcedure(connection, QStringLiteral("OpportunityGuard;1"),
                         {{QStringLiteral("@ProjNo"), Variant(m_projNo)}, {QStringLiteral("@Action"), Variant(2)}});
    statements();
    scope.commit();
}

void TOpportunityPages::Append() { openDialog(true); }
void TOpportunityPages::EditCurrent() { openDialog(false); }

// Adds or changes a row of one of the three own pages. The checks come first, then preset() fills
// the editors, and the two handlers given to the dialog store the row and prepare the next one.
void TOpportunityPages::openDialog(bool appending)
{
    const TOpportunityPage page = CurrentPage();
    TADODataSet& rows = Rows(page);
    if (!OwnPage(page)) return openModuleForm(appending ? 0 : 1);
    // Adding works on an empty page; changing needs a row in front.
    if (m_projNo.isEmpty() || (!appending && (!rows.Active() || rows.IsEmpty()))) return;
    try {
        refuseClosed();
        // The field is looked for first, so a page without an approval state passes. The UPDATE
        // repeats the condition for a row approved in the meantime.
        if (!appending && rows.FindField(QStringLiteral("AuditState")) && rows.FieldByName(QStringLiteral("AuditState")).AsBoolean())
            throw Exception(QStringLiteral("该行已审定，不能修改！"));
    } catch (const Exception& e) {
        m_form.ShowMessage(e.message());
        return;
    }
    TvqDM& dm = *m_form.DataModule();
    TOpportunityDetailDialog dialog(page, &m_form);
    dialog.Initialize();
    // Fixed before the dialog opens, so the change goes to this row wherever the cursor stands
    // later. It stays empty for a new row.
    Variant id = appending ? Variant() : rows.FieldByName(QStringLiteral("ID")).Value();
    // One reading of the server's clock serves the whole dialog: rows added one after another get
    // the same registration day.
    const DateTime now = GetServerDateTime(&dm.DBConn);
    dialog.Continue->setVisible(appending);
    dialog.Continue->setChecked(false);
    // Fills the editors and the "previous" values. It runs once before the dialog is shown and
    // again after each row saved with the box ticked.
    const auto preset = [&] {
        // The row before: the opportunity's last one for a new row, the one in front of the row changed.
        QString prevProj, prevSale, prevHold, prevDescr;
        if (rows.Active() && !rows.IsEmpty()) {
            // The walk below moves the dataset's cursor, so the place is remembered.
            const TBookmark at = rows.GetBookmark();
            // Overwrites the previous values row by row until it meets the row being changed. With
            // IDs 5, 8 and 9, changing 9 shows the values of 8, changing 5 shows blanks, and
            // adding runs to the end and shows those of 9. This relies on the page's order by ID.
            for (rows.First(); !rows.Eof(); rows.Next()) {
                if (!appending && rows.FieldByName(QStringLiteral("ID")).Value() == id) break;
                prevProj = text(rows, "ProjRateName");
                prevSale = text(rows, "SaleRateName");
                const QString rate = text(rows, "RateName");
                // A scale of 60 and the name High give "(60%) High"; without a name nothing is
                // shown, not even the brackets.
                prevHold = rate.isEmpty() ? QString() : QStringLiteral("(") + text(rows, "RateScale") + QStringLiteral("%) ") + rate;
                prevDescr = rows.FindField(QStringLiteral("DescrText")) ? rows.FieldByName(QStringLiteral("DescrText")).AsString() : QString();
            }
            // The editors below are filled from the current row, so without this step a change
            // would start from the wrong row's values.
            rows.GotoBookmark(at);
        }
        if (page == TOpportunityPage::Progress) {
            dialog.PrevProjRate->setText(prevProj);
            dialog.PrevSaleRate->setText(prevSale);
            dialog.PrevHoldRate->setText(prevHold);
            dialog.ProjRate->SetValue(appending ? QString() : text(rows, "ProjRateNo"));
            dialog.SaleRate->SetValue(appending ? QString() : text(rows, "SaleRateNo"));
            dialog.HoldRate->SetValue(appending ? QString() : text(rows, "HoldRateNo"));
            // A new row, or one without a date, is offered the server's day.
            dialog.OperationDt->setDate(appending || rows.FieldByName(QStringLiteral("OperationDt")).IsNull()
                                            ? now.date()
                                            : rows.FieldByName(QStringLiteral("OperationDt")).AsDateTime().date());
        } else if (page == TOpportunityPage::Descriptions) {
            dialog.PrevDescr->setPlainText(prevDescr);
            dialog.DescrText->setPlainText(appending ? QString() : rows.FieldByName(QStringLiteral("DescrText")).AsString());
        } else {
            dialog.Enterprise->SetValue(appending ? QString() : text(rows, "ExteriorUnitNo"));
            dialog.Compositor->setValue(appending ? 0 : rows.FieldByName(QStringLiteral("Compositor")).AsInteger());
        }
        if (dialog.Memo) dialog.Memo->setText(appending ? QString() : text(rows, "Memo"));
    };
    preset();
    // Saved with "连续新增": the page shows the row and the next one is typed.
    dialog.OnContinue = [&, this] {
        // Must come before preset(), which takes the previous values from the list: the row just
        // saved is now the last one.
        refresh();
        preset();
    };

    // Checks what was typed and stores it. Whatever it throws is shown by the dialog's Confirm(),
    // which then stays open, so this may run several times for one dialog.
    dialog.OnConfirm = [&, this] {
        const QString me = dm.LoginInfo.HandlerNo.trimmed();
        TADOConnection& c = dm.DBConn;
        // Arguments shared by the three pages and matched by name: :No is used twice in an INSERT,
        // while the UPDATE statements do not mention Day and Me.
        const bills::SqlArgs who{{QStringLiteral("No"), Variant(m_projNo)}, {QStringLiteral("Day"), Variant(DateTime::fromQDate(now.date()))},
                                 {QStringLiteral("Me"), textOrNull(me)}};
        if (page == TOpportunityPage::Progress) {
            const QString proj = dialog.ProjRate->Value(), sale = dialog.SaleRate->Value(), hold = dialog.HoldRate->Value();
            if (dialog.OperationDt->isEmpty()) throw Exception(QStringLiteral("\"业务日期\" 没有填写！"));
            // A fresh copy for each attempt; otherwise a second confirmation after an error would
            // append the same names again.
            bills::SqlArgs args = who;
            args.insert(args.end(), {{QStringLiteral("Proj"), textOrNull(proj)}, {QStringLiteral("Sale"), textOrNull(sale)},
                                     {QStringLiteral("Hold"), textOrNull(hold)},
                                     {QStringLiteral("Dt"), Variant(DateTime::fromQDate(dialog.OperationDt->date()))},
                                     {QStringLiteral("Memo"), textOrNull(dialog.Memo->text())}});
            // The INSERT finds its own numbers: the highest ListSn plus 1, so 1, 2 and 4 are
            // followed by 5. With no rows yet the aggregate still returns one row, and COALESCE
            // makes the first number 1.
            write([&] {
                if (appending)
                    bills::execute(c,
                                   QStringLiteral("INSERT INTO TBB013 (SaleProjNo, ListSn, RowMark, RegDt, ProjRateNo, SaleRateNo, HoldRateNo, RegManNo, "
                                                  "OperationDt, Memo, AuditState) SELECT :No, COALESCE(MAX(ListSn), 0) + 1, COALESCE(MAX(RowMark), 0) + 1, "
                                                  ":Day, :Proj, :Sale, :Hold, :Me, :Dt, :Memo, 0 FROM TBB013 WHERE SaleProjNo = :No"),
                                   args);
                else {
                    // The ID is needed for the change only. Number and AuditState = 0 stand beside
                    // it, so a row approved since the dialog opened is not matched and stays as it
                    // is.
                    args.push_back({QStringLiteral("ID"), id});
                    bills::execute(c,
                                   QStringLiteral("UPDATE TBB013 SET ProjRateNo = :Proj, SaleRateNo = :Sale, HoldRateNo = :Hold, OperationDt = :Dt, "
                                                  "Memo = :Memo WHERE ID = :ID AND SaleProjNo = :No AND AuditState = 0"),
                                   args);
                }
            });
        } else if (page == TOpportunityPage::Descriptions) {
            // Trimmed for the test only; the text is stored as typed, with its indentation and
            // line breaks.
            const QString typed = dialog.DescrText->toPlainText();
            if (typed.trimmed().isEmpty()) throw Exception(QStringLiteral("\"说明\" 没有填写！"));
            bills::SqlArgs args = who;
            args.push_back({QStringLiteral("Text"), Variant(typed)});
            write([&] {
                if (appending)
                    bills::execute(c,
                                   QStringLiteral("INSERT INTO TBB014 (SaleProjNo, ListSn, RowMark, RegDt, RegManNo, DescrText, AuditState) "
                                                  "SELECT :No, COALESCE(MAX(ListSn), 0) + 1, COALESCE(MAX(RowMark), 0) + 1, :Day, :Me, :Text, 0 "
                                                  "FROM TBB014 WHERE SaleProjNo = :No"),
                                   args);
                else {
                    args.push_back({QStringLiteral("ID"), id});
                    bills::execute(c, QStringLiteral("UPDATE TBB014 SET DescrText = :Text WHERE ID = :ID AND SaleProjNo = :No AND AuditState = 0"),
                                   args);
                }
            });
        } else {
            const QString unit = dialog.Enterprise->Value().trimmed();
            if (unit.isEmpty()) throw Exception(QStringLiteral("\"参与企业\" 没有填写！"));
            const int rank = dialog.Compositor->value();
            bills::SqlArgs args = who;
            // A ranking of 0 is the empty one of the spin box and is stored as NULL.
            args.insert(args.end(), {{QStringLiteral("Unit"), Variant(unit)}, {QStringLiteral("Rank"), rank > 0 ? Variant(rank) : Variant::null()},
                                     {QStringLiteral("Memo"), textOrNull(dialog.Memo->text())}});
            // Wraps the whole of write(), so the transaction has been left by the time the query
            // in the handler runs.
            try {
                write([&] {
                    if (appending)
                        bills::execute(c,
                                       QStringLiteral("INSERT INTO TDF007 (SaleProjNo, ExteriorUnitNo, Compositor, RegTime, RegManNo, Memo, HoldMark, ListSn) "
                                                      "SELECT :No, :Unit, :Rank, :Day, :Me, :Memo, 0, COALESCE(MAX(ListSn), 0) + 1 FROM TDF007 "
                                                      "WHERE SaleProjNo = :No"),
                                       args);
                    else {
                        args.push_back({QStringLiteral("ID"), id});
                        bills::execute(c, QStringLiteral("UPDATE TDF007 SET ExteriorUnitNo = :Unit, Compositor = :Rank, Memo = :Memo "
                                                         "WHERE ID = :ID AND SaleProjNo = :No"),
                                       args);
                    }
                });
            } catch (const std::exception& e) {
                // Other errors go on unchanged to the dialog, which shows them.
                if (!checks::IsUniqueViolation(e)) throw;
                // The index refused it: say which of the two the row repeats.
                auto same = bills::openRows(c,
                                            QStringLiteral("SELECT ID FROM TDF007 WHERE SaleProjNo = :No AND ExteriorUnitNo = :Unit AND ID <> :ID"),
                                            {{QStringLiteral("No"), Variant(m_projNo)}, {QStringLiteral("Unit"), Variant(unit)},
                                             {QStringLiteral("ID"), id.isEmpty() ? Variant(-1) : id}});
                // A new row has no ID yet, and -1 is sent so that the comparison excludes no
                // stored row. If another row with this enterprise is found, phrase 10031 is shown;
                // if none, the repeated value is the other one and phrase 10032 is shown.
                throw Exception(m_form.GetPhrase(same->IsEmpty() ? 10032 : 10031));
            }
        }
    };
    // RunDetailDialog, when set, takes the place of the modal run and has to return its result.
    const int answer = RunDetailDialog ? RunDetailDialog(dialog) : dialog.ShowModal();
    // A cancelled dialog needs no reading: rows saved with the box ticked were listed by
    // OnContinue.
    if (answer == mrOk) refresh();
}

// Deletes the row in front on an own page after a question, or hands the work to the module's
// form. Refusals and database errors end in the same handler, and the page is then left as it was.
void TOpportunityPages::DeleteCurrent()
{
    const TOpportunityPage page = CurrentPage();
    TADODataSet& rows = Rows(page);
    if (!OwnPage(page)) return openModuleForm(2);
    if (m_projNo.isEmpty() || !rows.Active() || rows.IsEmpty()) return;
    try {
        refuseClosed();
        if (rows.FindField(QStringLiteral("AuditState")) && rows.FieldByName(QStringLiteral("AuditState")).AsBoolean())
            throw Exception(QStringLiteral("该行已审定，不能删除！"));
        if (m_form.MessageBox(&m_form, QStringLiteral("你确实想删除此行数据吗？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
        const Variant id = rows.FieldByName(QStringLiteral("ID")).Value();
        // The table name is taken from Pages, the values are parameters. For progress this gives
        // DELETE FROM TBB013 with AND AuditState = 0 at its end, so a row approved meanwhile is
        // kept; for the competitors that condition is left out.
        write([&] {
            bills::execute(m_form.DataModule()->DBConn,
                           QStringLiteral("DELETE FROM %1 WHERE ID = :ID AND SaleProjNo = :No%2")
                               .arg(QLatin1String(info(page).table), page == TOpportunityPage::Competitors ? QString() : QStringLiteral(" AND AuditState = 0")),
                           {{QStringLiteral("ID"), id}, {QStringLiteral("No"), Variant(m_projNo)}});
        });
    } catch (const std::exception& e) {
        m_form.ShowOperateError(e);
        return;
    }
    refresh();
}

// Approves the row in front or takes its approval back. It serves progress, descriptions and also
// the work records, whose other changes go through their module's form.
void TOpportunityPages::SwitchAudit()
{
    const TOpportunityPage page = CurrentPage();
    TADODataSet& rows = Rows(page);
    if (m_projNo.isEmpty() || (page != TOpportunityPage::Progress && page != TOpportunityPage::Descriptions && page != TOpportunityPage::WorkRecords) ||
        !rows.Active() || rows.IsEmpty())
        return;
    try {
        refuseClosed();
        // The direction follows from the row as it was last read: state 1 sends 0, and state 0
        // sends 1.
        const bool approved = rows.FieldByName(QStringLiteral("AuditState")).AsBoolean();
        bills::callProcedure(m_form.DataModule()->DBConn, QStringLiteral("SwitchAuditState;1"),
                             {{QStringLiteral("@Table"), Variant(QString::fromLatin1(info(page).table))},
                              {QStringLiteral("@ID"), rows.FieldByName(QStringLiteral("ID")).Value()},
                              {QStringLiteral("@State"), Variant(approved ? 0 : 1)}});
    } catch (const std::exception& e) {
        m_form.ShowOperateError(e);
        return;
    }
    refresh();
}

// mode 0 a new row, 1 the current row changed, 2 the current row deleted (the form stays hidden
// and asks its own question). The page is read again afterwards.
void TOpportunityPages::openModuleForm(int mode)
{
    // Runs another module's form on the row in front, limited to this opportunity or its customer.
    // The form is created for one action and destroyed at the end of its block.
    const TOpportunityPage page = CurrentPage();
    TADODataSet& rows = Rows(page);
    TvqDM* dm = m_form.DataModule();
    const bool appending = mode == 0, deleting = mode == 2;
    if (m_projNo.isEmpty() || !dm || (!appending && (!rows.Active() || rows.IsEmpty()))) return;
    // Reads one column of the opportunity from its table, with an empty result for a missing row
    // or a NULL. The name becomes part of the statement, so pass column names written in the code
    // and no typed text.
    const auto listed = [&](const char* name) {
        auto own = bills::openRows(dm->DBConn, QStringLiteral("SELECT %1 FROM TDF005 WHERE ProjNo = :No").arg(QLatin1String(name)),
                                   {{QStringLiteral("No"), Variant(m_projNo)}});
        return own->IsEmpty() ? QString() : text(*own, name);
    };
    // The steps shared by all four modules. The key names a column that both the page's rows and
    // the form's own dataset must have.
    const auto run = [&](TvqBaseInputForm& form, const char* key) {
        // The form has its own rows, so the one in front here must be found there first. If it is
        // not, nothing is done; otherwise the action could hit a different row.
        if (!appending && !form.datasetResult.Locate(QLatin1String(key), rows.FieldByName(QLatin1String(key)).Value())) return;
        TAction* action = form.Action(QLatin1String(appending ? "actAppend" : deleting ? "actDelete" : "actEdit"));
        // Stops when the action is missing or reports failure. A deletion is finished once the
        // action has run, so the form is not shown for it.
        if (!action || !action->Execute() || deleting) return;
        if (RunModuleForm) RunModuleForm(form);
        else form.ShowModal();
    };
    try {
        // Has its own handler because it must leave the method: nothing was changed, so the
        // reading at the end is skipped.
        refuseClosed();
    } catch (const Exception& e) {
        m_form.ShowMessage(e.message());
        return;
    }
    // Written by the opportunity object's maintenance, as the form's own pages are.
    const int opportunityObject = dm->GetObjectNoOfBillKind(TTDF005_1Rule::Kind());
    try {
        const QString ownCode = TTDF005_1Rule::Kind();
        if (page == TOpportunityPage::Tasks) {
            // A task is deleted by the tasks' own right; given and changed by the opportunity's maintenance.
            auto made = openForm(&TTDF003Form::staticMetaObject, deleting ? QStringLiteral("TDF003") : ownCode);
            // The pointer only gives access to the special members; made still owns the form and
            // destroys it at the end of the block.
            auto* form = qobject_cast<TTDF003Form*>(made.get());
            if (!form) return;
            if (!deleting) form->WriteByOperation(opportunityObject, MaintenanceHandle);
            // The project is fixed ahead of the query, and the query comes ahead of run(), which
            // searches for the task among the form's rows.
            form->FixedProjNo = m_projNo;
            form->FixedProjTypeNo = QStringLiteral("A");
            form->QueryFixed();
            run(*form, "TaskNo");
        } else if (page == TOpportunityPage::WorkRecords) {
            auto made = openForm(&TTDF006Form::staticMetaObject, deleting ? QStringLiteral("TDF006") : ownCode);
            auto* form = qobject_cast<TTDF006Form*>(made.get());
            if (!form) return;
            if (!deleting) form->WriteByOperation(opportunityObject, MaintenanceHandle);
            if (!appending) form->CurrentId = rows.FieldByName(QStringLiteral("ID")).Value();
            form->SetProject(m_projNo);
            // Customer and performer are proposals for a new record, taken from the opportunity; a
            // stored record keeps its own.
            if (appending) {
                form->PresetCustomer(listed("ExteriorUnitNo"));
                form->SetPerformer(listed("PutInManNo"));
            }
            run(*form, "ID");
        } else {
            const QString customer = listed("ExteriorUnitNo");
            // Without a customer there is nobody to add departments or persons to, and the pages
            // stay as they are.
            if (customer.isEmpty()) return;
            const bool departments = page == TOpportunityPage::CustomerDepartments;
            const QString code = departments ? QStringLiteral("TAD003") : QStringLiteral("TAD007");
            auto form = openForm(GetBillClass(code), code);
            if (!form) return;
            // Whatever defaults the form brings along are removed first, so that just the ones
            // given here apply to its query and its new rows.
            form->ClearDefaultValues();
            form->AddDefaultValue(QStringLiteral("CustNo"), Variant(customer));
            // A new person is offered the customer's first listed department. This is for adding
            // only: the same defaults go into QueryByDefaults(), and a person to be changed must
            // be found in whatever department he belongs to.
            if (!departments && appending && CustomerDepartments.Active() && !CustomerDepartments.IsEmpty()) {
                CustomerDepartments.First();
                form->AddDefaultValue(QStringLiteral("CustDeptNo"), Variant(text(CustomerDepartments, "CustDeptNo")));
            }
            form->QueryByDefaults();
            run(*form, departments ? "CustDeptNo" : "CustManNo");
        }
    } catch (const std::exception& e) {
        m_form.ShowOperateError(e);
    }
    // Also reached after an error or a cancelled form, since something may have been stored before
    // that.
    refresh();
}

} // namespace orvia::modules::projects
