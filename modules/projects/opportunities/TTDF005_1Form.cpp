/*
 * Runs the opportunity list and its entry dialog on top of the generic query-and-input form.
 * Describe gives the base form its tables, lookups and columns; the constructor builds the
 * actions, query panel, detail pages and first-progress fields; the first FormShow fills the
 * toolbar and starts the query. After that most work hangs on the current row of datasetResult,
 * whose number ListedProjNo returns for loading pages, exporting, viewing and closing. On saving,
 * BeforePost hands the typed first progress to the rule and AfterPost keeps the saved number.
 * SavedProjNo, m_editing and EditOnly together decide when a form opened for a single edit closes,
 * and with which result.
 */
#include "modules/projects/opportunities/TTDF005_1Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/FormRoutines.h"
#include "framework/forms/TvqBaseCustomizeTableForm.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/products/marks/TSetBatchMarkForms.h"
#include "modules/projects/opportunities/OpportunityClosing.h"
#include "modules/projects/opportunities/OpportunityDocument.h"
#include "modules/projects/opportunities/TTDF005_1_KForm.h"
#include "modules/projects/opportunities/TTDF005_1_TaskViewForm.h"
#include "modules/projects/opportunities/TOpportunityViewer.h"
#include "modules/projects/opportunities/TOpportunityPages.h"
#include "modules/projects/opportunities/TOpportunityQuery.h"
#include "modules/projects/opportunities/TOpportunityExtension.h"
#include "modules/projects/opportunities/TTDF005_1_AllSetForm.h"
#include "modules/projects/opportunities/TTDF005_1Rule.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

namespace orvia::modules::projects {

namespace {

QString field(const char* name) { return QString::fromLatin1(name); }

// The columns the list shows, in order.
const char* const ListColumns[] = {"ProjNo",      "BlProcStateName", "CAUnitNm",  "DirectUserNm", "ProjDescr", "ProjRateName", "SaleRateName",
                                   "RateName",    "Num",             "Sum",       "PutInManNm",   "PutInDeptNm", "PutInDt",     "ExpecCompDt",
                                   "EndDt",       "EndManNm",        "RegManNm",  "RegTime"};

// Text of nothing but blanks becomes null instead of an empty string, and other text is stored
// trimmed: " E01 " gives "E01".
Variant textOrNull(const QString& s) { return s.trimmed().isEmpty() ? Variant::null() : Variant(s.trimmed()); }

} // namespace

// The constructor calls this while its base class is still being initialized, so nothing here may
// rely on members of the form. The field names must match the columns the SELECTs return, since
// the later code finds fields by these same names.
TBillFormDescriptor TTDF005_1Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = TTDF005_1Rule::Kind();
    d.KeyField = field("ID");
    d.BillNoField = field("ProjNo");
    // CustDeptNo has a lookup and an edit below but is not in this column list, because the
    // customer's department is chosen in the dialog without being stored.
    d.Master = {field("TDF005"), QStringLiteral("SELECT * FROM TDF005"),
                QStringLiteral("PutInManNo,PutInDeptNo,PutInDt,ExpecCompDt,EndDt,ProjNo,ProjTypeNo,ProjName,FinishState,EndManNo,RegManNo,"
                               "RegTime,BlProcStateNo,BlActStateNo,ProjDescr,ExteriorUnitNo,DirectUserNo"),
                field("ProjNo")};
    // The products of the opportunity's newest cycle, tied to it by their SaleProjNo.
    d.Detail = {field("TBB012"),
                QStringLiteral("SELECT B.*, B.SaleProjNo AS ProjNo FROM VBB012 B WHERE B.CycNo = "
                               "(SELECT MAX(C.CycNo) FROM TBB012 C WHERE C.SaleProjNo = B.SaleProjNo)"),
                QStringLiteral("SaleProjNo,ListSn,RowMark,PrdType,PrdBrdNo,PrdCatenaNo,EquipmentNo,MeasUnitNo,Num,Price,RegTime,CfgDescr,Memo,"
                               "CycNo,BrdClsNo,RegManNo,SUM"),
                field("ListSn")};
    d.Result = {field("VDF005_1"), QStringLiteral("SELECT * FROM VDF005_1"), {}, field("ProjNo")};
    d.Lookups = {{field("ExteriorUnitNo"), field("TAF071_2")}, {field("DirectUserNo"), field("TAF071_2")},
                 {field("PutInManNo"), field("TAF074")},       {field("PutInDeptNo"), field("TAF066_1")},
                 {field("RegManNo"), field("TAF074")},         {field("EquipmentNo"), field("TAF067_TBB012")},
                 {field("CustDeptNo"), field("TAD003")},
                 {field("PrdBrdNo"), field("TAF064")},         {field("MeasUnitNo"), field("TAF184")}};
    d.MasterEdits = {{field("ProjNo"), QStringLiteral("商机号"), true},       {field("ExteriorUnitNo"), QStringLiteral("客户")},
                     {field("CustDeptNo"), QStringLiteral("客户部门")},       {field("DirectUserNo"), QStringLiteral("直接用户")},     {field("ExpecCompDt"), QStringLiteral("预计成交日期")},
                     {field("PutInDt"), QStringLiteral("提交日期")},          {field("PutInManNo"), QStringLiteral("提交人")},
                     {field("PutInDeptNo"), QStringLiteral("提交部门")},      {field("ProjDescr"), QStringLiteral("商机描述")},
                     {field("RegManNo"), QStringLiteral("登记人"), true},     {field("RegTime"), QStringLiteral("登记时间"), true}};
    d.DetailColumns = {{field("ListSn"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("序号")},
                       {field("EquipmentNo"), 140, TCellEditorKind::Auto, false, false, QStringLiteral("产品类别")},
                       {field("PrdBrdNo"), 100, TCellEditorKind::Auto, false, false, QStringLiteral("品牌")},
                       {field("MeasUnitNo"), 80, TCellEditorKind::Auto, false, false, QStringLiteral("单位")},
                       {field("Num"), 80, TCellEditorKind::Number, false, true, QStringLiteral("数量")},
                       {field("Price"), 100, TCellEditorKind::Number, false, false, QStringLiteral("单价")},
                       {field("SUM"), 110, TCellEditorKind::Number, true, true, QStringLiteral("金额")},
                       {field("CfgDescr"), 200, TCellEditorKind::Auto, false, false, QStringLiteral("产品说明")},
                       {field("Memo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("备注")}};
    d.FooterFields = {field("Num"), field("SUM")};
    d.Rule = RuleOf<TTDF005_1Rule>();
    return d;
}

// Builds everything that does not need the toolbar or a query result. Several actions are created
// before m_pages and m_extendedList exist, so their handlers test those pointers when they run.
// The Run... callbacks used below, when set, receive the prepared dialog in place of ShowModal or
// show, which lets a caller drive it without a modal loop.
TTDF005_1Form::TTDF005_1Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TDF005_1Form"));
    setWindowTitle(QStringLiteral("商机管理"));
    ActClose = ActionList()->addAction(QStringLiteral("ActClose"), QStringLiteral("结案"));
    ActClose->OnExecute = [this](TAction*) { CloseListed(); };
    ActChart = ActionList()->addAction(QStringLiteral("ActChart"), QStringLiteral("图表分析"));
    ActChart->OnExecute = [this](TAction*) {
        if (!DataModule() || !datasetResult.Active()) return;
        QStringList chosen = TickedProjNos();
        // With no row ticked the chart takes the whole list. ListedProjNo reads the row the cursor
        // stands on, so walking the dataset collects the numbers one by one.
        if (chosen.isEmpty())
            for (datasetResult.First(); !datasetResult.Eof(); datasetResult.Next()) chosen << ListedProjNo();
        TTDF005_1_KForm chart(*DataModule(), this);
        chart.Initialize();
        chart.SetOpportunities(chosen);
        if (RunChart) RunChart(chart);
        else chart.ShowModal();
    };
    ActViewTask = ActionList()->addAction(QStringLiteral("ActViewTask"), QStringLiteral("未安排任务"));
    ActViewTask->OnUpdate = [this](TAction* a) { a->setEnabled(datasetResult.Active() && !datasetResult.IsEmpty()); };
    ActViewTask->OnExecute = [this](TAction*) {
        if (!DataModule()) return;
        TTDF005_1_TaskViewForm view(DataModule()->DBConn, this);
        view.Initialize();
        // Unlike the chart, nothing is substituted when no row is ticked: the view then gets an
        // empty list of numbers.
        view.ProjNos = TickedProjNos();
        if (RunTaskView) RunTaskView(view);
        else view.ShowModal();
    };
    ActLookBusiness = ActionList()->addAction(QStringLiteral("ActLookBusiness"), QStringLiteral("查看商机"));
    ActLookBusiness->OnUpdate = [this](TAction* a) { a->setEnabled(!ListedProjNo().isEmpty()); };
    ActLookBusiness->OnExecute = [this](TAction*) {
        if (!ListedProjNo().isEmpty()) showViewer(QStringLiteral("查看商机"), OpportunityText(), QPoint(600, 450));
    };
    ActDescrLook = ActionList()->addAction(QStringLiteral("ActDescrLook"), QStringLiteral("查看"));
    // The button belongs to the descriptions page: it is enabled only while that page is in front
    // and has rows. The text itself is read from the database again when the action runs, not
    // taken from the page.
    ActDescrLook->OnUpdate = [this](TAction* a) {
        a->setEnabled(m_pages && m_pages->CurrentPage() == TOpportunityPage::Descriptions && m_pages->Descriptions.Active() &&
                      !m_pages->Descriptions.IsEmpty());
    };
    ActDescrLook->OnExecute = [this](TAction*) {
        if (const QString no = ListedProjNo(); !no.isEmpty() && DataModule())
            showViewer(QStringLiteral("报告描述查看窗口"), OpportunityDescriptionsText(DataModule()->DBConn, no), QPoint(400, 450));
    };
    m_baseSettings = new QMenu(QStringLiteral("基础设置"), this);
    m_baseSettings->setObjectName(QStringLiteral("menuBaseSettings"));
    m_baseSettings->addAction(QStringLiteral("商机类别标识设置"), this, [this] {
        // The unique_ptr owns the form, so it is destroyed when this handler ends, also when the
        // cast fails and nothing is shown. That suits a modal run, which is over by then.
        std::unique_ptr<QWidget> made(CreateObjectForm(&products::TTAF067SetBusinessClsMarkFrom::staticMetaObject, QStringLiteral("TAF067"), ShowHidden));
        auto* marks = qobject_cast<products::TTAF067SetBusinessClsMarkFrom*>(made.get());
        if (!marks) return;
        marks->ShowToolBar = 1;
        marks->setWindowTitle(QStringLiteral("商机类别标识设置"));
        if (RunCodeForm) RunCodeForm(*marks);
        else marks->ShowModal();
    });
    for (const auto& [caption, code] : {std::pair{"项目进度编码设置", "TAF034"}, std::pair{"销售进度编码设置", "TAF035"}, std::pair{"成交把握度编码设置", "TAF036"}}) {
        // Made into a QString before the lambda so that the handler holds its own copy of the code
        // after the loop has ended.
        const QString objectCode = QString::fromLatin1(code);
        m_baseSettings->addAction(QString::fromUtf8(caption), this, [this, objectCode] {
            QWidget* made = CreateObjectForm(GetBillClass(objectCode), objectCode, ShowHidden);
            if (!made) return;
            // This form is shown without blocking and so has to outlive the handler; it deletes
            // itself when closed. A unique_ptr as in the class-mark handler above would destroy it
            // straight after show().
            made->setAttribute(Qt::WA_DeleteOnClose);
            if (RunCodeForm) RunCodeForm(*made);
            else made->show();
        });
    }
    // The shortcuts to the progress, work-record and task pages.
    for (const auto& [name, caption, page] : {std::tuple{"ActPrograss", "进度", TOpportunityPage::Progress},
                                              {"ActCalendar", "日程", TOpportunityPage::WorkRecords}, {"ActTask", "任务", TOpportunityPage::Tasks}}) {
        TAction* shortcut = ActionList()->addAction(QString::fromLatin1(name), QString::fromUtf8(caption));
        // The page is copied into the lambda, since the structured binding it comes from is gone
        // after this pass of the loop.
        shortcut->OnExecute = [this, page = page](TAction*) {
            if (m_pages) m_pages->ShowPage(page);
        };
    }
    ActSet = ActionList()->addAction(QStringLiteral("ActSet"), QStringLiteral("设置"));
    ActSet->OnExecute = [this](TAction*) {
        // m_extendedList is made during the first FormShow, and only with a toolbar, a data module
        // and a result grid, so without those the action does nothing.
        if (!m_extendedList || !ResultGrid()) return;
        QStringList extended;
        for (const auto& c : m_extendedList->Extension.Columns()) extended << c.name;
        TTDF005_1_AllSetForm chooser(m_extendedList->Extension, extended, ResultGrid()->RowHeight(), this);
        // Both ways of running the chooser give a modal result, and any other than mrOk leaves the
        // display mode and row height as they were.
        if ((RunFieldChooser ? RunFieldChooser(chooser) : chooser.ShowModal()) != mrOk) return;
        m_extendedList->SetExtended(true);
        // The row height is a multiple of 16: a factor of 1 gives 16, a factor of 3 gives 48.
        ResultGrid()->SetRowHeight(16 * chooser.RowFactor());
    };
    ActWord = ActionList()->addAction(QStringLiteral("ActWord"), QStringLiteral("导出到Word"));
    ActWord->OnExecute = [this](TAction*) {
        const QString no = ListedProjNo();
        if (no.isEmpty()) return;
        const QString file = chooseWordFile(no + QStringLiteral(".docx"));
        if (file.isEmpty()) return;
        try {
            WriteOpportunityDocument(DataModule()->DBConn, no, file);
        } catch (const std::exception& e) {
            ShowOperateError(e);
        }
    };

    // The query panel accepts a null connection, for a form created without a data module;
    // FormShow passes the connection again when it fills the trees.
    m_query = std::make_unique<TOpportunityQuery>(*panQuery(), DataModule() ? &DataModule()->DBConn : nullptr);

    // The first progress and description typed with a new opportunity, at the foot of the dialog.
    auto* firstRows = new QWidget(panSingleTable2());
    firstRows->setObjectName(QStringLiteral("panFirstProgress"));
    auto* foot = new QFormLayout(firstRows);
    // A widget can hold only one layout, so an existing one is extended and a new one is made only
    // if the panel has none.
    if (QLayout* panel = panSingleTable2()->layout()) panel->addWidget(firstRows);
    else (new QVBoxLayout(panSingleTable2()))->addWidget(firstRows);
    m_projRate = purchasing::AddLookupRow(*foot, QStringLiteral("项目进度:"), QStringLiteral("ProjRateNo"), QStringLiteral("TAF034"));
    m_saleRate = purchasing::AddLookupRow(*foot, QStringLiteral("销售进度:"), QStringLiteral("SaleRateNo"), QStringLiteral("TAF035"));
    m_holdRate = purchasing::AddLookupRow(*foot, QStringLiteral("成交把握度:"), QStringLiteral("HoldRateNo"), QStringLiteral("TAF036"));
    m_dialogPages = new QTabWidget(firstRows);
    m_dialogPages->setObjectName(QStringLiteral("PgCtlDetail"));
    m_dialogPages->setMaximumHeight(140);
    m_firstDescr = new QPlainTextEdit(m_dialogPages);
    m_firstDescr->setObjectName(QStringLiteral("FirstDescrText"));
    m_dialogPages->addTab(m_firstDescr, QStringLiteral("说明"));
    m_workText = new QPlainTextEdit(m_dialogPages);
    m_workText->setObjectName(QStringLiteral("WorkText"));
    // The work records are for reading only. The description beside them changes between editable
    // and read-only in SetFormState.
    m_workText->setReadOnly(true);
    m_dialogPages->addTab(m_workText, QStringLiteral("工作登记"));
    foot->addRow(m_dialogPages);

    m_rowNumbers = std::make_unique<TDatasetRowNum>(&datasetDetail, field("ListSn"));
    m_rowMarks = std::make_unique<TDatasetRowMark>(&datasetDetail, field("RowMark"), QString());
    // A change of class brings its price; a change of quantity or price the amount.
    datasetDetail.AfterOpen.add([this](TDataSet& rows) {
        for (const char* name : {"EquipmentNo", "Num", "Price"})
            if (TField* f = rows.FindField(field(name)))
                f->OnChange.add([this, name](TField& changed) {
                    TDataSet& rows = datasetDetail;
                    // A new class only sets Price and returns; the amount is left to the handler
                    // attached to Price. If the class is not found or has no price, the price
                    // already in the row stays.
                    if (QLatin1String(name) == u"EquipmentNo" && DataModule()) {
                        auto cls = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT Price FROM TAF067 WHERE ClsNo = :No"),
                                                   {{QStringLiteral("No"), Variant(changed.AsString().trimmed())}});
                        if (!cls->IsEmpty() && !cls->FieldByName(QStringLiteral("Price")).IsNull())
                            rows.FieldByName(QStringLiteral("Price")).SetValue(Variant(Currency::fromDouble(cls->FieldByName(QStringLiteral("Price")).AsFloat())));
                        return;
                    }
                    const TField& num = rows.FieldByName(QStringLiteral("Num"));
                    const TField& price = rows.FieldByName(QStringLiteral("Price"));
                    // The amount is the quantity times the price, so 3 at 12.50 gives 37.50. If
                    // either is missing the amount becomes null rather than zero.
                    rows.FieldByName(QStringLiteral("SUM")).SetValue(num.IsNull() || price.IsNull() ? Variant::null()
                                                                                                  : Variant(Currency::fromDouble(num.AsFloat()) * price.AsCurrency()));
                });
    });
    m_pages = std::make_unique<TOpportunityPages>(*this);

    // The customer's department is only chosen here (it is not stored); one added from its
    // lookup belongs to the chosen customer.
    if (auto* depts = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field("CustDeptNo"))))
        depts->OnBeforeNewForm = [this](QWidget* made) {
            // The customer is read at the moment the lookup makes its new-entry form, so the one
            // chosen last counts. With none chosen, the form opens without being tied to a
            // customer.
            const TField* unit = datasetMaster.Active() ? datasetMaster.FindField(field("ExteriorUnitNo")) : nullptr;
            const QString customer = unit && !unit->IsNull() ? unit->AsString().trimmed() : QString();
            if (auto* rows = qobject_cast<TvqBaseCustomizeTableForm*>(made); rows && !customer.isEmpty()) rows->WMOpenForUnit(customer);
        };
    // The change handlers sit on field objects, so they are attached when the master dataset has
    // opened and its fields can be found.
    datasetMaster.AfterOpen.add([this](TDataSet& master) { followMaster(master); });

    // The loop goes over the addresses of the two members, because it creates the boxes and stores
    // them there. Both must exist before the filter handler below runs, since it reads them
    // without a null check.
    for (QComboBox** box : {&m_filterDept, &m_filterMan}) {
        *box = new QComboBox(this);
        (*box)->setObjectName(box == &m_filterDept ? QStringLiteral("cbbFilterDept") : QStringLiteral("cbbFilterMan"));
        (*box)->setMinimumContentsLength(12);
        connect(*box, &QComboBox::currentIndexChanged, this, [this] { applyListFilters(); });
    }
    // A row stays in the list only if it passes both boxes. The handler sets accept to false and
    // never back to true, so it does not overrule a rejection made elsewhere.
    datasetResult.OnFilterRecord.add([this](TDataSet& rows, bool& accept) {
        for (const auto& [box, name] : {std::pair{m_filterDept, "PutInDeptNo"}, std::pair{m_filterMan, "PutInManNo"}}) {
            const QString chosen = box->currentData().toString();
            // "-1" is the entry for all rows, and an empty value means the box has no current
            // entry; neither restricts the list.
            if (chosen.isEmpty() || chosen == u"-1") continue;
            const TField* f = rows.FindField(QLatin1String(name));
            const QString value = f && !f->IsNull() ? f->AsString().trimmed() : QString();
            // "-2" asks for rows without a value, so with it a row holding "D01" is rejected and a
            // blank one kept. Any other choice is compared with the trimmed number: "D01" keeps
            // "D01" and rejects both "D02" and blank.
            if (chosen == u"-2" ? !value.isEmpty() : value != chosen) {
                accept = false;
                return;
            }
        }
    });
    datasetResult.AfterOpen.add([this](TDataSet&) { RefillListFilters(); });
    // Gives both boxes their entry for all rows before the list is first opened; the next opening
    // adds the departments and submitters.
    RefillListFilters();
}

// Runs when either box changes its current entry. Clearing and refilling the boxes also changes
// it, and m_refilling keeps those changes from filtering the list against half-filled boxes.
void TTDF005_1Form::applyListFilters()
{
    if (m_refilling || !datasetResult.Active()) return;
    RefreshFilterState();
}

// Rebuilds both boxes from the rows of the list and puts them back on the entry for all rows, so a
// choice made earlier is dropped. Runs after the list opens and after a save. m_refilling blocks a
// nested call and mutes applyListFilters, and it has to be reset at the end or both would stay
// silent from then on.
void TTDF005_1Form::RefillListFilters()
{
    if (m_refilling) return;
    m_refilling = true;
    // Switching the filter off and on may move the cursor, so the current number is kept and
    // looked up again at the end.
    const QString at = ListedProjNo();
    // Read over every listed row: the lists stand on "全部" first, which passes them all.
    for (QComboBox* box : {m_filterDept, m_filterMan}) {
        box->clear();
        box->addItem(QStringLiteral("All 全部"), QStringLiteral("-1"));
    }
    // Switching the filter off and on makes it run again with both boxes on the entry for all
    // rows. Otherwise rows hidden by the previous choice would be missing from the new entries.
    // This is done only in the browse state, so a row being edited is not disturbed.
    if (datasetResult.Active() && datasetResult.Filtered() && datasetResult.State() == dsBrowse) {
        datasetResult.SetFiltered(false);
        datasetResult.SetFiltered(true);
    }
    struct Entry {
        QComboBox* box;
        const char *value, *code, *name;
    };
    for (const Entry& e : {Entry{m_filterDept, "PutInDeptNo", "DeptCode", "PutInDeptNm"}, Entry{m_filterMan, "PutInManNo", "EmpCode", "PutInManNm"}}) {
        const TField* value = datasetResult.Active() ? datasetResult.FindField(QLatin1String(e.value)) : nullptr;
        const TField* code = value ? datasetResult.FindField(QLatin1String(e.code)) : nullptr;
        const TField* name = value ? datasetResult.FindField(QLatin1String(e.name)) : nullptr;
        // A list without the number column leaves the box with its single entry for all rows. A
        // missing code or name column only leaves its part of the caption blank.
        if (!value) continue;
        QStringList seen;
        bool none = false;
        for (int row = 0; row < datasetResult.RowsInView(); ++row) {
            const Variant v = datasetResult.ValueAt(row, value->Index());
            const QString key = v.isNull() ? QString() : v.toString().trimmed();
            // Null and blank values count as the same case and get one shared entry, added after
            // the loop.
            if (key.isEmpty()) {
                none = true;
                continue;
            }
            // Each number is offered once, with the code and name of the first row that has it.
            // The trimmed number is the entry's data, the same form the filter handler compares.
            if (seen.contains(key)) continue;
            seen << key;
            const auto textAt = [&](const TField* f) {
                if (!f) return QString();
                const Variant t = datasetResult.ValueAt(row, f->Index());
                return t.isNull() ? QString() : t.toString().trimmed();
            };
            e.box->addItem(textAt(code) + u' ' + textAt(name), key);
        }
        // Placed second, right after the entry for all rows. Rows with D01, blank, D02 and D01
        // give the data values -1, -2, D01, D02.
        if (none) e.box->insertItem(1, QStringLiteral("-2 无"), QStringLiteral("-2"));
        e.box->setCurrentIndex(0);
    }
    m_refilling = false;
    if (!at.isEmpty() && ListedProjNo() != at) datasetResult.Locate(QStringLiteral("ProjNo"), Variant(at));
}

// While an opportunity is entered or changed: the customer limits the departments offered,
// takes the first of them and is the direct user; the submitter brings his department, and
// the department limits the submitters.
void TTDF005_1Form::followMaster(TDataSet& master)
{
    // The handlers below act only while a record is being entered or changed; at other times a
    // changed field must not set off further changes.
    const auto entering = [this] { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; };
    const auto textOf = [](const TField& f) { return f.IsNull() ? QString() : f.AsString().trimmed(); };
    // Returns the first column of the first row as trimmed text, or null when there is no row, so
    // the ORDER BY of the query passed in decides which one is taken.
    const auto first = [this](const QString& sqlText, const QString& key) {
        auto rows = bills::openRows(DataModule()->DBConn, sqlText, {{QStringLiteral("No"), Variant(key)}});
        return rows->IsEmpty() ? Variant::null() : Variant(rows->Fields(0).AsString().trimmed());
    };
    // The handlers outlive this call, so they capture the helper lambdas above by value;
    // references to them would dangle once followMaster returns.
    if (TField* unit = master.FindField(field("ExteriorUnitNo")))
        unit->OnChange.add([=, this](TField& changed) {
            if (!entering() || !DataModule()) return;
            const QString customer = textOf(changed);
            if (auto* depts = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field("CustDeptNo")))) {
                // For customer K01 the lookup is limited to CustNo='K01'. The number passes
                // through quotedLiteral, so an apostrophe in it cannot break the filter.
                depts->SetFilter(QStringLiteral("CustNo=%1").arg(sql::quotedLiteral(customer)));
                depts->SetFiltered(true);
            }
            // Takes the customer's department with the lowest ID, or null if there is none. A
            // cleared customer clears the direct user as well as the department.
            datasetMaster.FieldByName(field("CustDeptNo"))
                .SetValue(customer.isEmpty() ? Variant::null()
                                             : first(QStringLiteral("SELECT CustDeptNo FROM TAD003 WHERE CustNo = :No ORDER BY ID"), customer));
            datasetMaster.FieldByName(field("DirectUserNo")).SetValue(customer.isEmpty() ? Variant::null() : Variant(customer));
        });
    if (TField* man = master.FindField(field("PutInManNo")))
        man->OnChange.add([=, this](TField& changed) {
            if (!entering() || textOf(changed).isEmpty()) return;
            const Variant dept = GetEmpDeptNo(textOf(changed));
            // Writing the department only when it differs keeps this handler and the department's
            // from calling each other on and on. With D01 set, choosing a submitter from D02
            // writes D02; the department handler then finds the submitter already in D02 and
            // stops.
            if (!dept.isNull() && !dept.toString().trimmed().isEmpty() && dept.toString().trimmed() != textOf(datasetMaster.FieldByName(field("PutInDeptNo"))))
                datasetMaster.FieldByName(field("PutInDeptNo")).SetValue(Variant(dept.toString().trimmed()));
        });
    if (TField* dept = master.FindField(field("PutInDeptNo")))
        dept->OnChange.add([=, this](TField& changed) {
            if (!entering() || !DataModule()) return;
            const QString no = textOf(changed);
            if (auto* men = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field("PutInManNo")))) {
                // An empty department lifts the restriction, so submitters of all departments are
                // offered again.
                men->SetFilter(no.isEmpty() ? QString() : QStringLiteral("DeptNo=%1").arg(sql::quotedLiteral(no)));
                men->SetFiltered(!no.isEmpty());
            }
            if (no.isEmpty()) return;
            // A submitter of another department gives way to the first of this one.
            TField& submitter = datasetMaster.FieldByName(field("PutInManNo"));
            // The submitter stays if he already belongs to the department. Otherwise the employee
            // with the lowest number replaces him, and the submitter's handler then finds the
            // department equal and writes nothing.
            if (GetEmpDeptNo(textOf(submitter)).toString().trimmed() == no) return;
            const Variant firstMan = first(QStringLiteral("SELECT EmpNo FROM VAF074 WHERE DeptNo = :No ORDER BY EmpNo"), no);
            // A department without employees leaves the submitter unchanged.
            if (!firstMan.isNull()) submitter.SetValue(firstMan);
        });
}

// Defined here because the includes above make the types held by the form's unique_ptr members
// complete, which their deletion requires.
TTDF005_1Form::~TTDF005_1Form() = default;

std::unique_ptr<TRule> TTDF005_1Form::CreateRule() { return TvqQueryInputForm::CreateRule(); }

// The base part runs at each showing, the rest only the first time, so the toolbar is not filled
// twice and the query is not repeated. The toolbar and the extended list come before the query, so
// they are in place when the first rows arrive.
void TTDF005_1Form::FormShow()
{
    TvqQueryInputForm::FormShow();
    if (m_shown) return;
    m_shown = true;
    m_query->FillTrees(DataModule() ? &DataModule()->DBConn : nullptr);
    if (QToolBar* bar = ToolBar(); bar && ActClose) {
        bar->addAction(ActClose);
        for (TAction* a : {ActChart, ActLookBusiness, ActWord, ActViewTask, ActDescrLook, ActSet}) bar->addAction(a);
        for (const char* shortcut : {"ActPrograss", "ActCalendar", "ActTask"})
            if (TAction* a = Action(QString::fromLatin1(shortcut))) bar->addAction(a);
        if (m_pages) bar->addAction(m_pages->ActHideDetail);
        auto* settings = new QToolButton(bar);
        settings->setObjectName(QStringLiteral("btnBaseSettings"));
        settings->setText(m_baseSettings->title());
        settings->setMenu(m_baseSettings);
        settings->setPopupMode(QToolButton::InstantPopup);
        bar->addWidget(settings);
        bar->addSeparator();
        bar->addWidget(new QLabel(QStringLiteral("提交部门:"), bar));
        // The two filter boxes were created as children of the form; adding them to the toolbar
        // makes the toolbar their parent.
        bar->addWidget(m_filterDept);
        bar->addWidget(new QLabel(QStringLiteral("提交人员:"), bar));
        bar->addWidget(m_filterMan);
        // The extended list needs both a connection and the result grid. Without them its
        // display-mode controls are left out and the settings action has nothing to work on.
        if (DataModule() && ResultGrid()) {
            m_extendedList = std::make_unique<TOpportunityExtendedList>(datasetResult, *ResultGrid(), DataModule()->DBConn,
                                                                        DataModule()->LoginInfo.HandlerNo.trimmed(), bar);
            m_extendedList->Tell = [this](const QString& text) { MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); };
            bar->addSeparator();
            bar->addWidget(new QLabel(QStringLiteral("显示模式:"), bar));
            bar->addWidget(m_extendedList->Mode);
            m_extendedList->ShownLabel->setParent(bar);
            bar->addWidget(m_extendedList->ShownLabel);
            bar->addWidget(m_extendedList->Shown);
        }
    }
    // A form opened for a single edit runs no query here; the step below works on whatever list is
    // already open.
    if (!EditOnly) RunQuery(GetStartCondition(), false, true);
    // Opened to change one opportunity: its edit starts at once.
    if (EditOnly && datasetResult.Active() && !datasetResult.IsEmpty())
        QTimer::singleShot(0, this, [this] {
            // Deferred to the event loop so that showing the form finishes first. If the edit is
            // refused, for instance because the opportunity is closed, the form is still in the
            // browse state and closes at once.
            if (TAction* edit = Action(QStringLiteral("actEdit")); edit && !edit->Execute() && GetFormState() == FormStates::Browse) close();
        });
}

// Fills the defaults of a new opportunity after the base has prepared the record. SavedProjNo is
// cleared first, so a number from an earlier save cannot be taken for the result of this entry.
void TTDF005_1Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    SavedProjNo.clear();
    TvqDM* dm = DataModule();
    // Taken once from the server clock, so that the submission date and the registration time
    // agree: PutInDt gets only the date, RegTime the full time.
    const DateTime now = GetServerDateTime(dm ? &dm->DBConn : nullptr);
    const QString me = dm ? dm->LoginInfo.HandlerNo.trimmed() : QString();
    const auto set = [this](const char* name, const Variant& value) { datasetMaster.FieldByName(field(name)).SetValue(value); };
    set("ProjTypeNo", Variant(QStringLiteral("A")));
    set("BlProcStateNo", Variant(QStringLiteral("STA")));
    set("BlActStateNo", Variant(QStringLiteral("Active")));
    set("FinishState", Variant(false));
    set("PutInDt", Variant(DateTime::fromQDate(now.date())));
    set("RegTime", Variant(now));
    set("RegManNo", textOrNull(me));
    set("PutInManNo", textOrNull(me));
    // Set directly instead of relying on the submitter's change handler, which acts only when the
    // form state is already Append or Edit.
    if (!me.isEmpty()) set("PutInDeptNo", GetEmpDeptNo(me));
    m_firstDescr->clear();
    // An earlier edit may have left the grades filled and disabled by showLatestProgress, so they
    // are emptied and enabled for the new entry.
    for (TvqLookUpComboBox2* grade : {m_projRate, m_saleRate, m_holdRate}) {
        grade->SetValue(QString());
        grade->setEnabled(true);
    }
    m_firstDescr->setEnabled(true);
}

// Each dataset gets its captions when it opens. The result list also gets its visible columns and
// their order from ListColumns; a field not named there is hidden but can still be read by name,
// as the filters and lockClosed do.
void TTDF005_1Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetResult) {
        SetDisplayLabels(dataSet, QStringLiteral("VDF005_1"));
        for (int i = 0; i < dataSet.FieldCount(); ++i) {
            TField& f = dataSet.Fields(i);
            // The mark column is not in ListColumns and would be hidden below, so its visibility
            // is left as it is.
            if (f.FieldName() == GetResultMarkFieldName()) continue;
            bool shown = false;
            for (const char* c : ListColumns) shown = shown || f.FieldName().compare(QLatin1String(c), Qt::CaseInsensitive) == 0;
            f.SetVisible(shown);
        }
        // The mark column keeps the first position: with it ProjNo goes to 1 and BlProcStateName
        // to 2, without it they go to 0 and 1. A listed column that the dataset lacks uses up no
        // position.
        int at = dataSet.FindField(GetResultMarkFieldName()) ? 1 : 0;
        for (const char* c : ListColumns)
            if (TField* f = dataSet.FindField(QLatin1String(c))) f->SetIndex(at++);
    } else if (&dataSet == &datasetMaster) {
        SetDisplayLabels(dataSet, QStringLiteral("VDF005_1"));
    } else {
        SetDisplayLabels(dataSet, QStringLiteral("VBB012"));
    }
}

// A ChooseWordFile callback replaces the file dialog and is not given the proposed name. An empty
// result means no file was chosen, and the callers then write nothing.
QString TTDF005_1Form::chooseWordFile(const QString& proposed)
{
    return ChooseWordFile ? ChooseWordFile()
                          : QFileDialog::getSaveFileName(this, QStringLiteral("导出到Word"), proposed, QStringLiteral("Word 文档 (*.docx)"));
}

// The viewer lives on the stack, so it must be run to its end here. ChooseFile has to be set
// before it runs, because the export button relies on it; the name is proposed from the row that
// is current when the button is pressed.
void TTDF005_1Form::showViewer(const QString& caption, const QString& text, QPoint size)
{
    TOpportunityViewer viewer(caption, text, size, this);
    viewer.Initialize();
    viewer.ChooseFile = [this] { return chooseWordFile(ListedProjNo() + QStringLiteral(".docx")); };
    if (RunViewer) RunViewer(viewer);
    else viewer.ShowModal();
}

namespace {

// "[label]value  " for every shown field with a value, in the grid's order.
QString rowText(const TDataSet& rows)
{
    // Row numbers and mark columns serve the grid and say nothing about the opportunity. The names
    // are in capitals because the field name is raised to capitals before the comparison, so a new
    // entry must be too.
    static const QStringList Skipped = {QStringLiteral("ROWNO"),       QStringLiteral("LISTSN"),     QStringLiteral("VQRESULTMARK"),
                                        QStringLiteral("CHECK"),       QStringLiteral("MASTERMARK"), QStringLiteral("MARK")};
    std::vector<const TField*> shown;
    for (int i = 0; i < rows.FieldCount(); ++i)
        if (const TField& f = rows.Fields(i); f.Visible() && !Skipped.contains(f.FieldName().toUpper())) shown.push_back(&f);
    // Sorted by the field's Index, which DataSetOpened changes for the result list, so the text
    // follows the order of the columns on screen.
    std::stable_sort(shown.begin(), shown.end(), [](const TField* a, const TField* b) { return a->Index() < b->Index(); });
    QString out;
    // Empty values are dropped with their label: a quantity of 3 and an empty memo give only
    // "[数量]3  ".
    for (const TField* f : shown)
        if (const QString value = f->IsNull() ? QString() : f->DisplayText().trimmed(); !value.isEmpty())
            out += u'[' + f->DisplayLabel() + u']' + value + QStringLiteral("  ");
    return out;
}

} // namespace

// Puts the whole opportunity into one text: the listed row first, then the products, then the
// detail pages in the fixed order below. Sections without any text are left out together with
// their caption. Building a section walks its dataset from first row to last and so moves its
// cursor.
QString TTDF005_1Form::OpportunityText()
{
    const QString no = ListedProjNo();
    if (no.isEmpty()) return {};
    QString out = QStringLiteral(" 【商机】:\n\n") + rowText(datasetResult) + QStringLiteral("\n\n\n\n");
    const auto block = [&](const QString& caption, TDataSet& rows) {
        if (!rows.Active()) return;
        QString text;
        for (rows.First(); !rows.Eof(); rows.Next())
            if (const QString line = rowText(rows); !line.isEmpty()) text += line + QStringLiteral("\n\n");
        if (!text.isEmpty()) out += QStringLiteral("【") + caption + QStringLiteral("】:\n\n") + text + QStringLiteral("\n\n");
    };
    // Loaded before the sections are built, so that the pages hold the rows of this opportunity
    // and not of one shown earlier.
    if (m_pages) m_pages->Load(no);
    block(QStringLiteral("需求"), dataSetResultDetail);
    if (m_pages)
        for (TOpportunityPage page : {TOpportunityPage::Progress, TOpportunityPage::Descriptions, TOpportunityPage::WorkRecords, TOpportunityPage::Tasks,
                                      TOpportunityPage::CustomerDepartments, TOpportunityPage::CustomerPersons, TOpportunityPage::Competitors})
            block(TOpportunityPages::Caption(page), m_pages->Rows(page));
    return out;
}

// Turns the base form's comma-separated key list into plain numbers by splitting, trimming and
// removing the quotes: "'P01', 'P02'" becomes P01 and P02. With nothing ticked the result is
// empty, and the caller decides what that means.
QStringList TTDF005_1Form::TickedProjNos()
{
    QStringList chosen = GetSelectedKeyList().split(u',', Qt::SkipEmptyParts);
    for (QString& no : chosen) no = no.trimmed().remove(u'\'');
    return chosen;
}

// An empty string stands for "no opportunity": the list is not open, has no rows or lacks the
// column. Callers test for that before they use the number.
QString TTDF005_1Form::ListedProjNo() const
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return {};
    const TField* no = datasetResult.FindField(QStringLiteral("ProjNo"));
    return no ? no->AsString().trimmed() : QString();
}

// Gives the answer that edits, deletions and closing rely on, while lockClosed looks only at the
// listed row. It is false when no row is listed, there is no data module or the opportunity is no
// longer stored.
bool TTDF005_1Form::ListedClosed() const
{
    const QString no = ListedProjNo();
    if (no.isEmpty() || !DataModule()) return false;
    // Read afresh: another client may have closed it since the list was read.
    auto state = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT BlProcStateNo FROM TDF005 WHERE ProjNo = :No"),
                                 {{QStringLiteral("No"), Variant(no)}});
    return !state->IsEmpty() && state->FieldByName(QStringLiteral("BlProcStateNo")).AsString().trimmed().toUpper() == u"END";
}

void TTDF005_1Form::SetFormState(uint8_t state)
{
    TvqQueryInputForm::SetFormState(state);
    // The first progress and description belong to a new opportunity only.
    const bool appending = state == FormStates::Append;
    // The state may change before the constructor has built the fields at the foot of the dialog,
    // and then there is nothing to switch.
    if (m_firstDescr) {
        m_firstDescr->setReadOnly(!appending);
        const bool browsing = state == FormStates::Browse || state == FormStates::BrowseOnly;
        // Index 1 is the work-record page, the second one added in the constructor. It is shown
        // while browsing and hidden during entry and editing.
        m_dialogPages->setTabVisible(1, browsing);
        // Skipped for a new opportunity, since filling would overwrite the description being
        // typed.
        if (!appending) fillTextPages();
        for (TvqLookUpComboBox2* grade : {m_projRate, m_saleRate, m_holdRate}) grade->setEnabled(appending);
    }
    if (state == FormStates::Browse || state == FormStates::BrowseOnly) lockClosed();
    // Opened to change one opportunity: the form ends with its edit.
    if (state == FormStates::Edit) m_editing = true;
    // m_editing makes sure that an edit has actually begun; otherwise the browse state the form
    // passes through while opening would close it at once.
    if (EditOnly && m_editing && (state == FormStates::Browse || state == FormStates::BrowseOnly || state == FormStates::NoBill)) {
        m_editing = false;
        QTimer::singleShot(0, this, [this] {
            // FormEditBefore clears SavedProjNo and AfterPost sets it, so an empty value here
            // means the edit was given up. Closing is deferred so that the state change which
            // leads to it can finish first.
            setModalResult(SavedProjNo.isEmpty() ? mrCancel : mrOk);
            close();
        });
    }
}

// Brings what depends on the current row up to date: the closing action, the two text pages and
// the detail pages. During entry the text pages are left alone, because the description box then
// holds the user's typing.
void TTDF005_1Form::DoRefreshTimer()
{
    TvqQueryInputForm::DoRefreshTimer();
    if (GetFormState() == FormStates::Browse) lockClosed();
    if (GetFormState() != FormStates::Append) fillTextPages();
    if (m_pages) m_pages->Load(ListedProjNo());
}

// Replaces the content of both boxes without asking, so callers must not use it while a new
// opportunity is being entered.
void TTDF005_1Form::fillTextPages()
{
    const QString no = ListedProjNo();
    m_firstDescr->setPlainText(DescriptionsText(no));
    m_workText->setPlainText(WorkRecordsText(no));
}

// The placeholder belongs to the text page of the dialog only; the separate viewer window takes
// the descriptions directly and does not show it.
QString TTDF005_1Form::DescriptionsText(const QString& projNo) const
{
    const QString out = DataModule() && !projNo.isEmpty() ? OpportunityDescriptionsText(DataModule()->DBConn, projNo) : QString();
    return out.trimmed().isEmpty() ? QStringLiteral("\n  没有说明信息！") : out;
}

// Writes two lines per record, a bracketed heading and the indented work text, with a blank line
// after them, in order of date and time. Without a number, a connection or any records, a short
// notice is returned instead, so the page is not left empty.
QString TTDF005_1Form::WorkRecordsText(const QString& projNo) const
{
    QString out;
    if (DataModule() && !projNo.isEmpty()) {
        auto rows = bills::openRows(DataModule()->DBConn,
                                    QStringLiteral("SELECT PerformManNm, Dt, StartTime, EndTime, WorkDescr FROM VDF006 WHERE ProjNo = :No "
                                                   "ORDER BY Dt, StartTime, EndTime, ID"),
                                    {{QStringLiteral("No"), Variant(projNo)}});
        const auto time = [&](const char* name, const char* caption) {
            const TField& f = rows->FieldByName(QLatin1String(name));
            // A missing time drops its caption too: a start of 9:05 gives " 开始时间:09:05", a null
            // one gives nothing.
            return f.IsNull() ? QString() : u' ' + QString::fromUtf8(caption) + f.AsDateTime().toString(QStringLiteral("HH:mm"));
        };
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const TField& day = rows->FieldByName(QStringLiteral("Dt"));
            out += QStringLiteral("[执行人:") + rows->FieldByName(QStringLiteral("PerformManNm")).AsString().trimmed() + QStringLiteral(" 日期:") +
                   (day.IsNull() ? QString() : day.AsDateTime().toString(QStringLiteral("yyyy-MM-dd"))) +
                   time("StartTime", "开始时间:") + time("EndTime", "结束时间:") + QStringLiteral("]\n");
            out += QStringLiteral("  ") + rows->FieldByName(QStringLiteral("WorkDescr")).AsString() + QStringLiteral("\n\n");
        }
    }
    return out.trimmed().isEmpty() ? QStringLiteral("\n  没有登记信息！") : out;
}

// Sets the closing action from the state in the listed row, without asking the database. While
// browsing, REA enables it as 结案 and END enables it as 取消结案; any other state disables it.
// CloseListed reads the stored state again before it acts, so an outdated caption does not decide
// what happens.
void TTDF005_1Form::lockClosed()
{
    const bool rows = datasetResult.Active() && !datasetResult.IsEmpty();
    const TField* state = rows ? datasetResult.FindField(QStringLiteral("BlProcStateNo")) : nullptr;
    const QString listed = state ? state->AsString().trimmed().toUpper() : QString();
    if (ActClose) {
        ActClose->setEnabled(rows && GetFormState() == FormStates::Browse && (listed == u"REA" || listed == u"END"));
        ActClose->setText(listed == u"END" ? QStringLiteral("取消结案") : QStringLiteral("结案"));
    }
}

// The grades of the opportunity's latest progress, shown and not changed in an edit.
void TTDF005_1Form::showLatestProgress()
{
    // The codes stay empty if there is no connection or no progress yet, which blanks the boxes
    // instead of leaving the grades of another opportunity in them.
    QString codes[3];
    if (DataModule()) {
        auto latest = bills::openRows(DataModule()->DBConn,
                                      QStringLiteral("SELECT ProjRateNo, SaleRateNo, HoldRateNo FROM TBB013 WHERE SaleProjNo = :No ORDER BY ID DESC"),
                                      {{QStringLiteral("No"), Variant(ListedProjNo())}});
        if (!latest->IsEmpty())
            for (int i = 0; i < 3; ++i) codes[i] = latest->Fields(i).AsString().trimmed();
    }
    // The boxes are filled by position, so their order here must match the order of the columns in
    // the SELECT above.
    int i = 0;
    for (TvqLookUpComboBox2* grade : {m_projRate, m_saleRate, m_holdRate}) {
        grade->SetValue(codes[i++]);
        grade->setEnabled(false);
    }
}

// The closed state is tested first, so that the user gets the specific message before the base
// does anything. SavedProjNo is cleared and the grades are shown only after the base has agreed,
// so a refused edit changes neither.
bool TTDF005_1Form::FormEditBefore()
{
    if (ListedClosed()) {
        ShowMessage(QStringLiteral("当前单据已结案，不能执行修改操作！"));
        return false;
    }
    if (!TvqQueryInputForm::FormEditBefore()) return false;
    SavedProjNo.clear();
    showLatestProgress();
    return true;
}

// Uses the stored state like the edit does, so an opportunity closed by another client cannot be
// deleted from a list read earlier.
bool TTDF005_1Form::FormDeleteBefore()
{
    if (ListedClosed()) {
        ShowMessage(QStringLiteral("当前单据已结案，不能执行删除操作！"));
        return false;
    }
    return TvqQueryInputForm::FormDeleteBefore();
}

// Passes what was typed at the foot of the dialog to the rule, as these values are not fields of
// the master dataset. The work is skipped if the form has a rule of another type.
void TTDF005_1Form::BeforePost()
{
    TvqQueryInputForm::BeforePost();
    auto* rule = dynamic_cast<TTDF005_1Rule*>(GetRule());
    if (!rule) return;
    if (GetFormState() == FormStates::Append) {
        // A new opportunity begins with cycle 1; the detail query in Describe reads the highest
        // CycNo of an opportunity.
        rule->CycNo = 1;
        rule->FirstDescrText = m_firstDescr->toPlainText();
        rule->FirstProgress = {m_projRate->Value().trimmed(), m_saleRate->Value().trimmed(), m_holdRate->Value().trimmed()};
    } else {
        // The rule may still hold the texts of an earlier entry, and emptying them keeps those
        // from being taken as part of this edit. The grades shown during an edit are for display
        // and are not passed on.
        rule->FirstDescrText.clear();
        rule->FirstProgress = {};
    }
}

void TTDF005_1Form::AfterPost()
{
    TvqQueryInputForm::AfterPost();
    // Keeps the number for the deferred close in SetFormState, which reports mrOk only if one is
    // present.
    if (const TField* no = datasetMaster.FindField(QStringLiteral("ProjNo"))) SavedProjNo = no->AsString().trimmed();
    // The save may have brought a department or submitter into the list that the filter boxes do
    // not offer yet.
    RefillListFilters();
    if (m_pages) m_pages->Load(ListedProjNo());
}

// Works in both directions: a closed opportunity is reopened by the procedure call with @Close 0,
// any other goes through the closing wizard. An error is shown and leaves the list as it was.
// After success the list is read again.
void TTDF005_1Form::CloseListed()
{
    const QString no = ListedProjNo();
    TvqDM* dm = DataModule();
    if (no.isEmpty() || !dm) return;
    try {
        // The opportunity's state as stored decides, not the caption; the server moves it only from that state.
        if (ListedClosed()) {
            bills::callProcedure(dm->DBConn, QStringLiteral("OpportunityClose;1"),
                                 {{QStringLiteral("@ProjNo"), Variant(no)}, {QStringLiteral("@Close"), Variant(0)}});
        } else {
            TTDF005_1_EndGuideForm wizard(*dm, this);
            wizard.Initialize();
            wizard.LoadOpportunity(no);
            const int answer = RunEndGuide ? RunEndGuide(wizard) : wizard.ShowModal();
            // A cancelled wizard ends here, so the list is neither read again nor repositioned.
            if (answer != mrOk) return;
        }
    } catch (const std::exception& e) {
        ShowOperateError(e);
        return;
    }
    RunQuery(GetStartCondition(), false, true);
    // The new query may leave the cursor on another row, so the opportunity is looked up by its
    // number. If it no longer meets the query's conditions it will not be found.
    datasetResult.Locate(QStringLiteral("ProjNo"), Variant(no));
}


// These read m_query without a check, so they may be called only after the constructor has created
// it.
TSqlCondition TTDF005_1Form::GetStartCondition() const { return m_query->Condition(); }
QLineEdit* TTDF005_1Form::QueryProjNo() const { return m_query->ProjNo; }
QLineEdit* TTDF005_1Form::QueryDescr() const { return m_query->Descr; }
TvqLookUpComboBox2* TTDF005_1Form::QueryCustomer() const { return m_query->Customer; }

} // namespace orvia::modules::projects
