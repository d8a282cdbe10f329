/*
 * Shows the products in a list with tick marks, with the material lines and routing steps of the
 * current row in tabs below. The record position of m_list is the shared state: CurrentProduct
 * reads the key from it, and the row commands, detail queries and printing start from that key.
 * The constructor builds only widgets and actions; RefreshList, first run by FormShow, creates and
 * opens the data. Commands that change data run a dialog, an editor or a stored procedure and then
 * call RefreshList, which reads the rows again, returns to the same product and reloads the
 * details.
 */
#include "modules/production/settings/TTAF068_1Form.h"

#include "modules/production/settings/TProductPrint.h"
#include "modules/production/settings/ProductEditors.h"
#include "modules/production/settings/TTAF068_EditDialog.h"
#include "modules/production/settings/TTAF068_StuffForm.h"
#include "modules/products/products/TTAF068SetMarkDialog.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/query/TFilterBuilder.h"
#include "framework/forms/sheet/GridExport.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

namespace orvia::modules::production {

namespace {

// Latin-1 is enough because the names passed in are plain ASCII column, parameter and action
// names; Chinese text has to go through fromUtf8 or QStringLiteral.
QString field(const char* name) { return QString::fromLatin1(name); }

// One production flag and the texts its dialog needs. For "actPartsMark" the dialog edits column
// PartsMark, offers "部件" and "非部件", and is titled "设置" + "部件标识".
struct MarkAction {
    // Object name of the QAction and also the key SetProductMark searches by, so it must be unique
    // in the table.
    const char* action;
    const char* caption;
    const char* column;
    const char* name;
    const char* set;
    const char* cleared;
};

// The constructor makes one action per row and SetProductMark finds the row again by name, so a
// further flag needs only a row here. Its column shows in the list unless RefreshList hides it
// too.
const MarkAction MarkActions[] = {
    {"actConsignMachiningMark", "可否委外", "ConsignMachiningMark", "委外加工标识", "委外", "非委外"},
    {"actHomemadeMark", "可否自制", "HomemadeMark", "自制标识", "自制", "非自制"},
    {"actPartsMark", "是否部件", "PartsMark", "部件标识", "部件", "非部件"},
    {"actSetCheckMark", "可否外购", "OutsourcingMark", "外购标识", "外购", "非外购"},
    {"actPrdCompleteCheckMark", "完工检验", "PrdCompleteCheckMark", "完工检验标识", "需完工检验", "不需完工检验"},
};

} // namespace

// No data is read here: m_list and m_ticks stay null until RefreshList runs with a data module,
// which is why the handlers connected below test them first.
TTAF068_1Form::TTAF068_1Form(QWidget* parent) : TvqStandardForm(parent)
{
    setObjectName(QStringLiteral("TAF068_1Form"));
    setWindowTitle(QStringLiteral("产成品设置"));
    auto* box = new QVBoxLayout(ClientArea());
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(QStringLiteral("产成品过滤:"), ClientArea()));
    PrdFilter = new QLineEdit(ClientArea());
    PrdFilter->setObjectName(QStringLiteral("PrdFilter"));
    filterRow->addWidget(PrdFilter);
    CheckAll = new QCheckBox(QStringLiteral("全选"), ClientArea());
    CheckAll->setObjectName(QStringLiteral("CheckAll"));
    filterRow->addWidget(CheckAll);
    box->addLayout(filterRow);
    // The quick-filter bar, shown once it has fields.
    m_filterPanel = new QWidget(ClientArea());
    m_filterPanel->setObjectName(QStringLiteral("panFilter"));
    m_filterPanel->setVisible(false);
    box->addWidget(m_filterPanel);
    // Has no dataset yet; RefreshList attaches m_list after its first opening.
    m_source = new TDataSource(this);
    GridPrd = new TDBGrid(ClientArea());
    GridPrd->setObjectName(QStringLiteral("GridPrd"));
    GridPrd->SetDataSource(m_source);
    box->addWidget(GridPrd, 1);
    DetailTabs = new QTabWidget(ClientArea());
    // The tabs keep this height and the list above has stretch 1, so the list takes up height
    // changes of the window.
    DetailTabs->setFixedHeight(199);
    // Takes the source by reference to the pointer, so the member itself is filled in while the
    // new grid is returned.
    const auto detailGrid = [this](const char* name, const char* caption, TDataSource*& source) {
        source = new TDataSource(this);
        auto* grid = new TDBGrid(DetailTabs);
        grid->setObjectName(QString::fromLatin1(name));
        grid->SetDataSource(source);
        DetailTabs->addTab(grid, QString::fromUtf8(caption));
        return grid;
    };
    // The order of these two calls fixes the tab indexes showParts relies on: 0 for materials, 1
    // for routing.
    GridStuff = detailGrid("GridStuff", "材料清单", m_stuffSource);
    GridTechnics = detailGrid("GridTechnics", "工艺流程", m_stepsSource);
    box->addWidget(DetailTabs);
    PrdCaption = new QLabel(ClientArea());
    auto* parts = new QHBoxLayout;
    m_detailBar = parts;
    parts->addWidget(PrdCaption, 1);
    // shown refers to a member of the form, not to a local, so the click handler can still flip it
    // after the constructor has returned.
    const auto toggle = [this, parts](const char* name, bool& shown) {
        auto* button = new QPushButton(ClientArea());
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this, [this, &shown] {
            shown = !shown;
            showParts();
        });
        parts->addWidget(button);
        return button;
    };
    btnStuff = toggle("btnStuff", m_stuffShown);
    btnTechnics = toggle("btnTechnics", m_technicsShown);
    btnList = toggle("btnList", m_listShown);
    btnMaximise = toggle("btnMaximise", m_maximised);
    box->addLayout(parts);
    // Must follow the four toggle calls, because showParts sets the text of each of those buttons.
    showParts();
    // Grid rows count from 0 and records from 1, so a click on row 0 goes to record 1. The record
    // has to move before ShowDetails, which reads its keys from the current row.
    connect(GridPrd, &TDBGrid::clicked, this, [this](const QModelIndex& index) {
        if (m_list && index.isValid()) m_list->SetRecNo(index.row() + 1);
        ShowDetails();
    });
    // The dataset can't see that the text changed, so the filter is switched off and on to test
    // the rows again. The product is noted beforehand and looked up afterwards; if the new text
    // excludes it, the details follow whichever row is current then.
    connect(PrdFilter, &QLineEdit::textChanged, this, [this] {
        if (!m_list || !m_list->Active()) return;
        const QString keep = CurrentProduct();
        m_list->SetFiltered(false);
        m_list->SetFiltered(true);
        listReopened();
        if (!keep.isEmpty()) LocateProduct(keep);
        ShowDetails();
    });
    connect(CheckAll, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_ticks) return;
        if (on) m_ticks->SelectAll();
        else m_ticks->UnselectAll();
    });
    // A null run marks the actions whose method returns bool: such a method doesn't fit this void
    // member pointer, so it is connected by name further down.
    const struct {
        const char* name;
        const char* caption;
        const char* hint;
        void (TTAF068_1Form::*run)();
    } actions[] = {{"ActAppend", "新增", "新增产成品", &TTAF068_1Form::ActAppendExecute},
                   {"ActEdit", "修改", "修改产成品属性", &TTAF068_1Form::ActEditExecute},
                   {"ActDelete", "删除", "删除", &TTAF068_1Form::ActDeleteExecute},
                   {"ActBOM", "设置材料清单", "设置材料清单", &TTAF068_1Form::ActBOMExecute},
                   {"ActTechnics", "设置工艺流程", "设置工艺流程", &TTAF068_1Form::ActTechnicsExecute},
                   {"ActPrdList", "序列号", "设置序列号产生规则", &TTAF068_1Form::ActPrdListExecute},
                   {"actScanStuff", "查看", "查看产成品", &TTAF068_1Form::actScanStuffExecute},
                   {"actScanTecnc", "查看工艺流程", "查看工艺流程", &TTAF068_1Form::actScanTecncExecute},
                   {"actUpdateBOMLeave", "批量更新BOM层次", "批量更新BOM层次", &TTAF068_1Form::actUpdateBOMLeaveExecute},
                   {"actRefresh", "刷新", "刷新", &TTAF068_1Form::RefreshList},
                   {"ActExcel", "导出", "导出", nullptr},
                   {"ActFilterSet", "过滤", "过滤", &TTAF068_1Form::ActFilterSetExecute},
                   {"ActViewCol", "字段", "字段", &TTAF068_1Form::ActViewColExecute},
                   {"actPrinter", "打印", "打印", nullptr},
                   {"actPreview", "打印预览", "打印预览", nullptr},
                   {"ActPrintDesign", "打印设计", "打印设计", nullptr}};
    QList<QAction*> bar;
    for (const auto& a : actions) {
        auto* action = new QAction(QString::fromUtf8(a.caption), this);
        action->setObjectName(QString::fromLatin1(a.name));
        action->setToolTip(QString::fromUtf8(a.hint));
        // run is copied into the lambda because a refers to an entry of a local array that is gone
        // once the constructor returns.
        if (a.run) connect(action, &QAction::triggered, this, [this, run = a.run] { (this->*run)(); });
        bar << action;
    }
    // "导出" answers whether a file was written, so it is bound apart.
    // Those that answer whether they did their work are bound apart.
    const std::pair<const char*, bool (TTAF068_1Form::*)()> answering[] = {{"ActExcel", &TTAF068_1Form::ActExcelExecute},
                                                                           {"actPrinter", &TTAF068_1Form::actPrinterExecute},
                                                                           {"actPreview", &TTAF068_1Form::actPreviewExecute},
                                                                           {"ActPrintDesign", &TTAF068_1Form::ActPrintDesignExecute}};
    // The bool results serve direct callers; a triggered action drops them. The capture is written
    // run = run because a structured binding can't be captured by its plain name in C++17.
    for (QAction* action : bar)
        for (const auto& [name, run] : answering)
            if (action->objectName() == QLatin1String(name)) connect(action, &QAction::triggered, this, [this, run = run] { (this->*run)(); });
    for (const MarkAction& m : MarkActions) {
        auto* action = new QAction(QString::fromUtf8(m.caption), this);
        const QString name = QString::fromLatin1(m.action);
        action->setObjectName(name);
        // Only the name is captured, by value; SetProductMark looks up the table row when the
        // action fires.
        connect(action, &QAction::triggered, this, [this, name] { SetProductMark(name); });
        bar << action;
    }
    AddBarButtons(bar);
    // Under the tabs: the viewer, and "设置" with the two editors.
    const auto actionNamed = [&bar](const char* name) -> QAction* {
        for (QAction* a : bar)
            if (a->objectName() == QLatin1String(name)) return a;
        // Null is an expected answer: the group menus then use the entry as plain text, and the
        // "设置" menu leaves it out.
        return nullptr;
    };
    // "材料", "工艺" and "其他" only drop down their menus.
    const struct {
        const char* name;
        const char* caption;
        // Shorter lists are filled up with null pointers: "材料" names two entries, so its slots 2
        // and 3 are null and the loop below skips them.
        std::array<const char*, 4> entries;
    } groups[] = {{"actStuffGroup", "材料", {"ActBOM", "actScanStuff"}},
                  {"actTecncGroup", "工艺", {"ActTechnics", "actScanTecnc"}},
                  {"actOther", "其他", {"actUpdateBOMLeave", "ActExcel", "actRefresh", "权限"}}};
    QList<QAction*> grouped;
    for (const auto& g : groups) {
        auto* holder = new QAction(QString::fromUtf8(g.caption), this);
        holder->setObjectName(QString::fromLatin1(g.name));
        auto* menu = new QMenu(this);
        for (const char* entry : g.entries) {
            if (!entry) continue;
            // The menu shares the QAction with the bar list, so enabling or disabling it in
            // RefreshList also changes the menu entry. A text that names no action, such as "权限",
            // becomes the caption itself.
            if (QAction* a = actionNamed(entry)) menu->addAction(a);
            else menu->addAction(QString::fromUtf8(entry));
        }
        holder->setMenu(menu);
        grouped << holder;
    }
    AddBarButtons(grouped);
    auto* view = new QPushButton(QStringLiteral("查看产成品设置"), ClientArea());
    view->setObjectName(QStringLiteral("btnScanStuff"));
    connect(view, &QPushButton::clicked, this, [this] { actScanStuffExecute(); });
    auto* setUp = new QPushButton(QStringLiteral("设置"), ClientArea());
    setUp->setObjectName(QStringLiteral("btnSetUp"));
    auto* editors = new QMenu(setUp);
    for (const char* name : {"ActBOM", "ActTechnics"})
        if (QAction* a = actionNamed(name)) editors->addAction(a);
    setUp->setMenu(editors);
    // The caption sits at index 0 and the four toggles follow it. Inserting at 1 and then 2 gives
    // caption, "查看产成品设置", "设置", toggles.
    m_detailBar->insertWidget(1, view);
    m_detailBar->insertWidget(2, setUp);
    // The first click of a double click has already moved the list through the clicked handler, so
    // the editor opens on the row under the mouse.
    connect(GridPrd, &TDBGrid::doubleClicked, this, [this] { ActEditExecute(); });
}

// Defined here because the header only forward-declares the types held by unique_ptr, and deleting
// them needs their full definitions.
TTAF068_1Form::~TTAF068_1Form() = default;

// The tables of the default template follow the functions in use, as the tabs do.
TProductPrint TTAF068_1Form::printOfCurrent()
{
    // Without a data module conn is null, the && below skips the switch queries, and both grids
    // are passed as null.
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    const bool bom = conn && IsFunctionInUse(QStringLiteral("98"), conn), routing = conn && IsFunctionInUse(QStringLiteral("99"), conn);
    TProductPrint p(*this, CurrentProduct(), bom ? GridStuff : nullptr, routing ? GridTechnics : nullptr);
    // Found by the object name given in the constructor; renaming the action there would leave
    // DesignAction null.
    p.DesignAction = findChild<QAction*>(QStringLiteral("ActPrintDesign"));
    return p;
}

// Each of the three print commands builds its own TProductPrint, so it works on the row and the
// function switches as they are at that moment.
bool TTAF068_1Form::actPrinterExecute() { return printOfCurrent().Print(); }

bool TTAF068_1Form::actPreviewExecute() { return printOfCurrent().Preview(); }

bool TTAF068_1Form::ActPrintDesignExecute() { return printOfCurrent().Design(); }

void TTAF068_1Form::FormShow()
{
    TvqStandardForm::FormShow();
    // Without the bill-of-materials function the list is not maximised.
    btnMaximise->setVisible(DataModule() && IsFunctionInUse(QStringLiteral("98"), &DataModule()->DBConn));
    // Must come before the filter builder, which is created only once m_list exists. The builder
    // is made on the first showing and kept; on later showings RefreshList refreshes it instead.
    RefreshList();
    if (!m_filter && DataModule() && m_list) {
        m_filter = new TFilterBuilder(QString::number(DataModule()->LoginInfo.LoginID), &DataModule()->DBConn, GridPrd,
                                      QStringLiteral("TTAF068_1Form"), this);
        m_filter->BuildOnPanel(m_filterPanel, 0);
        m_filterPanel->setVisible(!m_filter->FieldList().isEmpty());
    }
}

// The detail area shows while one of its tabs does; a maximised list hides it.
void TTAF068_1Form::showParts()
{
    DetailTabs->setTabVisible(0, m_stuffShown);
    DetailTabs->setTabVisible(1, m_technicsShown);
    DetailTabs->setVisible((m_stuffShown || m_technicsShown) && !m_maximised);
    // The list follows m_listShown alone. Maximising works by hiding the tabs, whose space then
    // goes to the list.
    GridPrd->setVisible(m_listShown);
    // Each caption names what the next click will do, not the present state: while the materials
    // show, the button reads "隐藏材料清单".
    btnStuff->setText(m_stuffShown ? QStringLiteral("隐藏材料清单") : QStringLiteral("显示材料清单"));
    btnTechnics->setText(m_technicsShown ? QStringLiteral("隐藏工艺流程") : QStringLiteral("显示工艺流程"));
    btnList->setText(m_listShown ? QStringLiteral("隐藏主表") : QStringLiteral("显示主表"));
    btnMaximise->setText(m_maximised ? QStringLiteral("还原主表") : QStringLiteral("最大化主表"));
}

// Does nothing until FormShow has made the builder. The bar is shown or hidden again only when the
// dialog reports true, since the set of fields may then have become empty or gained its first
// entry.
void TTAF068_1Form::ActFilterSetExecute()
{
    if (m_filter && m_filter->ShowFilterSetDialog()) m_filterPanel->setVisible(!m_filter->FieldList().isEmpty());
}

TDBGrid* TTAF068_1Form::focusedGrid() const
{
    // Focus often sits on a child of the grid, such as a cell editor, so the ancestor test is
    // needed beside hasFocus. With no focus widget at all the result is null.
    for (TDBGrid* grid : {GridPrd, GridStuff, GridTechnics})
        if (grid->hasFocus() || grid->isAncestorOf(QApplication::focusWidget())) return grid;
    return nullptr;
}

void TTAF068_1Form::ActViewColExecute()
{
    TDBGrid* grid = focusedGrid();
    if (!grid) grid = GridPrd;
    TDialogFilterColumn dialog(this);
    dialog.LoadFromGridEh(*grid);
    // The grid is changed only on mrOk; with any other answer the loaded columns are dropped with
    // the dialog.
    if ((runColumnDialog ? runColumnDialog(dialog) : dialog.ShowModal()) == mrOk) dialog.ApplyToGridEh(*grid);
}

bool TTAF068_1Form::ActExcelExecute()
{
    TDBGrid* focused = focusedGrid();
    if (!focused) {
        messageBox(this, QStringLiteral("请选择需要导出到Excel的表格！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The day comes from the server clock rather than the workstation's. The suggested name is the
    // window title followed directly by eight digits for year, month and day.
    const QString day = GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr).toQDateTime().toString(QStringLiteral("yyyyMMdd"));
    return ExportGridWithSaveDlg(*focused, windowTitle() + day);
}

// The name filter: the trimmed text, in any case, within the name or the code. It is matched in memory,
// so no character of it has a meaning of its own.
bool TTAF068_1Form::nameAccepts(TDataSet& row) const
{
    // Read from the edit box for each row, so no copy of the filter text has to be kept in step.
    // With "ab" typed, a product coded "XAB1" passes.
    const QString text = PrdFilter->text().trimmed();
    if (text.isEmpty()) return true;
    return row.FieldByName(field("PrdNm")).AsString().contains(text, Qt::CaseInsensitive) ||
           row.FieldByName(field("PrdCode")).AsString().contains(text, Qt::CaseInsensitive);
}

// After the list was read or filtered: the tick column first, the quick filter's values from the rows.
void TTAF068_1Form::listReopened()
{
    // A missing column, or one already at position 0, is left alone, so repeated calls do no harm.
    if (TColumn* mark = GridPrd->Columns().FindColumnByField(field("Mark")))
        if (const int at = GridPrd->Columns().IndexOf(mark); at > 0) GridPrd->Columns().Move(at, 0);
    if (m_ticks) m_ticks->RefreshChecks();
}

void TTAF068_1Form::RefreshList()
{
    if (!DataModule()) return;
    // Has to be read before Close, after which there is no current row to take the key from.
    const QString keep = CurrentProduct();
    // Fields and handlers belong to the dataset object and are set up once; adding them on each
    // refresh would stack up duplicates.
    if (!m_list) {
        m_list = std::make_unique<TADODataSet>();
        m_list->SetConnection(&DataModule()->DBConn);
        m_list->SetLockType(ltBatchOptimistic);
        // Calculated, so the query doesn't supply it; TGridSelect is given this field by name
        // below. The blank label leaves the tick column without a heading.
        m_list->CreateField(field("Mark"), ftBoolean, 0, fkCalculated).SetDisplayLabel(QStringLiteral(" "));
        // The current serial number: the prefix and the counter padded with "0" to the rule's digits (a longer counter whole).
        m_list->CreateField(field("PrdListNo"), ftWideString, 70, fkCalculated).SetDisplayLabel(QStringLiteral("当前序列号"));
        // With prefix "SN", counter "42" and 5 digits the result is "SN00042"; counter "123456"
        // gives "SN123456". An empty counter yields an empty value rather than the bare prefix.
        m_list->OnCalcFields.add([](TDataSet& d) {
            const QString counter = d.FieldByName(field("NowMostSn")).AsString().trimmed();
            d.FieldByName(field("PrdListNo"))
                .SetValue(counter.isEmpty() ? Variant()
                                            : Variant(d.FieldByName(field("ListPrefix")).AsString().trimmed() +
                                                      counter.rightJustified(d.FieldByName(field("PrdSnDigit")).AsInteger(), u'0')));
        });
        // Connected before the quick-filter bar's rule, which only looks at what this one keeps.
        m_list->OnFilterRecord.add([this](TDataSet& row, bool& accept) { accept = accept && nameAccepts(row); });
        // Switched on before the first Open, so the name filter already applies to the first rows
        // read.
        m_list->SetFiltered(true);
    }
    m_list->Close();
    m_list->SetCommandText(QStringLiteral("SELECT * FROM (SELECT * FROM VAF068_4) AS VI WHERE 1=1 ORDER BY PrdCode"));
    m_list->Open();
    // Hidden, yet still needed in the query: ShowDetails reads BOMNo and TechnicsNo,
    // CurrentProduct reads PrdWithinNo, and the serial number is built from ListPrefix, PrdSnDigit
    // and NowMostSn. A column the view lacks is skipped.
    for (const char* hidden : {"PrdWithinNo", "BOMNo", "TechnicsNo", "ListPrefix", "PrdSnDigit", "NowMostSn", "FinishedProductMark",
                               "PartsMark", "OutsourcingMark", "HomemadeMark", "ConsignMachiningMark", "SingleBatchMark",
                               "PrdCompleteCheckMark", "FinishedProductMarkNm"})
        if (TField* f = m_list->FindField(field(hidden))) f->SetVisible(false);
    // True only on the first run, as m_list is kept afterwards. m_ticks is therefore created once,
    // and its key PrdWithinNo is the same one CurrentProduct returns, so SetProductMark can use
    // either.
    if (m_source->DataSet() != m_list.get()) {
        m_source->setDataSet(m_list.get());
        m_ticks = std::make_unique<TGridSelect>(GridPrd, field("Mark"), field("PrdWithinNo"));
        m_ticks->Checkable = true;
    }
    // The order matters: filtering can move the current row, so the product is located after it,
    // and ShowDetails comes last because it follows the current row.
    if (m_filter) m_filter->RefreshFilter();
    listReopened();
    if (!keep.isEmpty()) LocateProduct(keep);
    ShowDetails();
    // These need a current product, while "新增" stays available on an empty list. The state is set
    // only here and not when the filter text changes, so the handlers also check for an empty
    // product themselves.
    const bool rows = RowCount() > 0;
    for (const char* name : {"ActEdit", "ActDelete", "ActBOM", "ActTechnics", "ActPrdList", "actScanStuff"})
        if (auto* a = findChild<QAction*>(field(name))) a->setEnabled(rows);
}

void TTAF068_1Form::ShowDetails()
{
    if (!DataModule()) return;
    // With no rows the keys are empty strings and both queries still run, so the lines of the
    // product shown before are replaced.
    const bool any = m_list && !m_list->IsEmpty();
    const auto keyOf = [this, any](const char* name) { return any ? m_list->FieldByName(field(name)).AsString().trimmed() : QString(); };
    m_stuff = bills::openRows(DataModule()->DBConn,
                              QStringLiteral("SELECT RowNo, PrdCode, PrdNm, RationNum, WorkingProName, HomemadeNm, AssistMaterialNm, Memo, "
                                             "InclusivePrdNo FROM VEA012 WHERE BOMNo = :B ORDER BY RowNo"),
                              {{field("B"), Variant(keyOf("BOMNo"))}});
    m_steps = bills::openRows(DataModule()->DBConn,
                              QStringLiteral("SELECT RowNo, WorkingProSn, WorkingProName, StandardWorkTime, WorkingProDemand FROM VEA003 "
                                             "WHERE TechnicsNo = :T ORDER BY RowNo"),
                              {{field("T"), Variant(keyOf("TechnicsNo"))}});
    // The column is still fetched and can be read through StuffLines; it is only kept out of the
    // grid.
    if (TField* f = m_stuff->FindField(field("InclusivePrdNo"))) f->SetVisible(false);
    m_stuffSource->setDataSet(m_stuff.get());
    m_stepsSource->setDataSet(m_steps.get());
    PrdCaption->setText(QStringLiteral("   产成品：") + keyOf("PrdNm"));
}

// Returns the trimmed PrdWithinNo, the key handed to the editors, the viewer and the delete
// procedure. Callers take an empty result as "no product".
QString TTAF068_1Form::CurrentProduct() const
{
    if (!m_list || m_list->IsEmpty()) return {};
    return m_list->FieldByName(field("PrdWithinNo")).AsString().trimmed();
}

// Moves the record only; the detail grids change when ShowDetails runs. False when the list isn't
// there yet or the product isn't found in it.
bool TTAF068_1Form::LocateProduct(const QString& product)
{
    return m_list && m_list->Locate(field("PrdWithinNo"), Variant(product));
}

int TTAF068_1Form::RowCount() const { return m_list ? m_list->RecordCount() : 0; }

// Needs a data module, whose connection is taken without a check when the dialog is first made.
TTAF068_EditDialog* TTAF068_1Form::EditDialog()
{
    if (!m_dialog) m_dialog = new TTAF068_EditDialog(DataModule()->DBConn, this);
    return m_dialog;
}

// An empty product means a new one. Unless the dialog is accepted, the list isn't read again.
void TTAF068_1Form::openEditor(const QString& product, const QString& caption)
{
    TTAF068_EditDialog* dialog = EditDialog();
    dialog->PrepareDialog(product, caption);
    if (dialog->exec() != QDialog::Accepted) return;
    // The number of a new product is known only from the dialog after saving; an edited one keeps
    // its key.
    const QString saved = product.isEmpty() ? dialog->SavedPrdNo : product;
    // A new row is in the list only after this read, so locating comes second. If the filter hides
    // the row, the failed search is ignored.
    RefreshList();
    if (!saved.isEmpty()) LocateProduct(saved);
}

void TTAF068_1Form::ActAppendExecute() { openEditor({}, QStringLiteral("产成品 录入")); }

void TTAF068_1Form::ActEditExecute()
{
    if (const QString product = CurrentProduct(); !product.isEmpty()) openEditor(product, QStringLiteral("产成品 录入"));
}

// The list is read again however the editor ended, since its result isn't looked at; RefreshList
// returns to the same product and reloads its material lines.
void TTAF068_1Form::ActBOMExecute()
{
    if (const QString product = CurrentProduct(); !product.isEmpty()) {
        RunProductEditor(*DataModule(), ProductEditor::BillOfMaterials, product, runEditor);
        RefreshList();
    }
}

void TTAF068_1Form::ActTechnicsExecute()
{
    if (const QString product = CurrentProduct(); !product.isEmpty()) {
        RunProductEditor(*DataModule(), ProductEditor::Routing, product, runEditor);
        RefreshList();
    }
}

// The refresh also recalculates "当前序列号", which is built from the rule's prefix, digits and
// counter.
void TTAF068_1Form::ActPrdListExecute()
{
    if (const QString product = CurrentProduct(); !product.isEmpty()) {
        RunProductEditor(*DataModule(), ProductEditor::SerialRules, product, runEditor);
        RefreshList();
    }
}

void TTAF068_1Form::actScanStuffExecute()
{
    const QString product = CurrentProduct();
    if (product.isEmpty()) return;
    // Without the structure in use the routing is shown, when it is in use; else nothing.
    if (!IsFunctionInUse(QStringLiteral("98"), &DataModule()->DBConn)) {
        if (IsFunctionInUse(QStringLiteral("99"), &DataModule()->DBConn)) actScanTecncExecute();
        return;
    }
    // Lives on the stack for this one call. The data module, product and runEditor are set before
    // Initialize, and passing runEditor on lets editors opened from the viewer run the same way as
    // those of the form.
    TTAF068_StuffForm viewer;
    viewer.setDataModule(DataModule());
    viewer.ObjectNo = ObjectNo;
    viewer.CurrentPrdNo = product;
    viewer.runEditor = runEditor;
    viewer.resize(900, 600);
    viewer.Initialize();
    if (runViewer) runViewer(viewer);
    else viewer.ShowModal();
    // The viewer was given runEditor, so data may have changed by the time it closes.
    RefreshList();
}

// The final true asks for showing only, so no RefreshList follows here, unlike in
// ActTechnicsExecute.
void TTAF068_1Form::actScanTecncExecute()
{
    if (const QString product = CurrentProduct(); !product.isEmpty() && DataModule())
        RunProductEditor(*DataModule(), ProductEditor::Routing, product, runEditor, true);
}

void TTAF068_1Form::SetProductMark(const QString& actionName)
{
    const MarkAction* mark = nullptr;
    for (const MarkAction& m : MarkActions)
        if (actionName == QLatin1String(m.action)) mark = &m;
    // An action name outside the table is ignored without a message.
    if (!mark) return;
    QStringList products;
    // Ticks win over the grid selection: with two rows ticked and a third selected, only the two
    // ticked ones are changed.
    if (m_ticks && m_ticks->SelectedCount() > 0) m_ticks->GetSelectedList(products);
    else if (m_list && GridPrd->selectionModel())
        for (const QModelIndex& row : GridPrd->selectionModel()->selectedRows())
        {
            // The key can be read only from the current record, so the list is moved to each
            // selected row in turn and stays on the last one.
            m_list->SetRecNo(row.row() + 1);
            products << CurrentProduct();
        }
    // Last resort when nothing is ticked or selected; the message below therefore appears only
    // when there is no current row either.
    if (products.isEmpty() && !CurrentProduct().isEmpty()) products << CurrentProduct();
    if (products.isEmpty()) {
        messageBox(this, QStringLiteral("请选择商品！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    products::TTAF068SetMarkDialog dialog(DataModule()->DBConn, this);
    const QString name = QString::fromUtf8(mark->name);
    dialog.Setup(products, QString::fromLatin1(mark->column), QString::fromUtf8(mark->set), QString::fromUtf8(mark->cleared),
                 QStringLiteral("设置") + name);
    if (dialog.exec() == QDialog::Accepted) RefreshList();
}

void TTAF068_1Form::actUpdateBOMLeaveExecute()
{
    if (messageBox(this, QStringLiteral("准备执行批量更新BOM工作，是否继续？"), QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    // A server error is shown with its own message and the method ends there, leaving the list as
    // it was.
    try {
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("RefreshBomLayers;1"), {});
    } catch (const Exception& e) {
        messageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONWARNING);
        return;
    }
    RefreshList();
}

void TTAF068_1Form::ActDeleteExecute()
{
    const QString product = CurrentProduct();
    if (product.isEmpty()) return;
    // The second button, Cancel, is the default, so pressing Enter by habit doesn't delete.
    if (messageBox(this, QStringLiteral("确定要删除当前记录吗？"), QStringLiteral("提示"), MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK)
        return;
    // A refusal by the server arrives as an Exception, and its message tells the user why the
    // product stays.
    try {
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("RemoveFinishedProduct;1"), {{field("@PrdWithinNo"), Variant(product)}});
    } catch (const Exception& e) {
        messageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONWARNING);
        return;
    }
    // The deleted product can no longer be located, so the details follow whichever row is current
    // after the read.
    RefreshList();
}

} // namespace orvia::modules::production
