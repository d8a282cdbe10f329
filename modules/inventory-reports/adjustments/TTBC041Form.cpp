/*
 * Enters and lists stock cost adjustments: a bill in TBC041 whose lines in TBC042 give products a
 * new unit cost. Describe tells the base form the tables and controls, and the constructor adds
 * the query panel and the adjustment type. A line's six figures are not stored: calcFigures works
 * them out during entry, showListedFigures fills them into the listed lines, and both draw on the
 * balances cached in m_costs. While m_busy is set, the form's own writes are not taken for the
 * user's.
 */
#include "modules/inventory-reports/adjustments/TTBC041Form.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "modules/inventory-reports/adjustments/TTBC041InputRule.h"
#include "modules/purchasing/common/PurchaseFormParts.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace orvia::modules::inventory_reports {

namespace {

// Some filters and the product condition below spell this value out, so a change here has to be
// made there too.
const QString Kind = QStringLiteral("TBC041");

// A missing field, a null and a blank text all come back empty, so callers need a single test.
QString text(const TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// Asks the dataset's state, whereas entering() asks the form's; a form in edit state can still
// have its master in browse.
bool editing(const TDataSet& rows) { return rows.State() == dsEdit || rows.State() == dsInsert; }

// One table feeds the grid columns, the calculated fields and the list's SELECT. The field names
// are repeated where the values are written, in calcFigures and showListedFigures, so a new figure
// has to be added there as well.
struct FigureColumn {
    const char* field;
    const char* label;
    const char* format;
    bool summed; // a total under the grid
};
// The figures of a line, in the order they stand after its new cost.
constexpr FigureColumn Figures[] = {{"KCNum", "库存数量", "##,##0.####", true},          {"FinCost", "当前成本单价", "##,##0.00####", false},
                                    {"AdjPrice", "单价差额", "##,##0.00####", false},     {"KCCostSum", "当前库存成本", "##,##0.00", true},
                                    {"AdjCostSum", "调整后库存成本", "##,##0.00", true}, {"AdjustCostLose", "调整损益", "##,##0.00", true}};

} // namespace

// Called to build the argument of the base constructor, when no part of the form exists yet, so it
// must not rely on the form's state.
TBillFormDescriptor TTBC041Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.Master = {Kind, QStringLiteral("SELECT * FROM TBC041"),
                QStringLiteral("BlKindNo,BlNo,OperationDt,RecDt,ComNo,DeptNo,EmpNo,RecManNo,BlProcStateNo,BlActStateNo,Memo,OperationTypeNo,DepotNo,"
                               "CloseDt,AdjPlanCostMark"),
                QStringLiteral("BlNo")};
    // The figures are missing from this field list because they are worked out from the balances
    // and not kept with the line.
    d.Detail = {QStringLiteral("TBC042"), QStringLiteral("SELECT * FROM TBC042"),
                QStringLiteral("BlKindNo,BlNo,RowNo,RowMark,PrdWithinNo,MainMeasUnitNo,AssistMeasUnitNo,AdjCostPrice"), QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VBC041"), QStringLiteral("SELECT * FROM VBC041"), {}, QStringLiteral("BlNo")};
    d.MasterEdits = {{QStringLiteral("BlNo"), QStringLiteral("单据号码"), true},
                     {QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("DepotNo"), QStringLiteral("仓库")},
                     {QStringLiteral("OperationDt"), QStringLiteral("开始日期")},
                     {QStringLiteral("CloseDt"), QStringLiteral("截止日期")},
                     {QStringLiteral("DeptNo"), QStringLiteral("部门")},
                     {QStringLiteral("EmpNo"), QStringLiteral("业务员")},
                     {QStringLiteral("OperationTypeNo"), QStringLiteral("业务类型")},
                     {QStringLiteral("RecDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                     {QStringLiteral("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},       {QStringLiteral("DeptNo"), QStringLiteral("TAF066_1")},
                 {QStringLiteral("EmpNo"), QStringLiteral("TAF074")},       {QStringLiteral("DepotNo"), QStringLiteral("TAF062")},
                 {QStringLiteral("OperationTypeNo"), QStringLiteral("TAF080")}, {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("PrdWithinNo"), QStringLiteral("TAF068")}, {QStringLiteral("MainMeasUnitNo"), QStringLiteral("TAF184")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {QStringLiteral("PrdWithinNo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("商品")},
                       {QStringLiteral("MainMeasUnitNo"), 60, TCellEditorKind::Auto, true, false, QStringLiteral("单位")},
                       {QStringLiteral("AdjCostPrice"), 90, TCellEditorKind::Number, false, false, QStringLiteral("调整后成本单价")}};
    // Quantity and cost sums get a total; the two unit price figures don't, as adding prices of
    // different products gives nothing useful.
    for (const FigureColumn& f : Figures)
        d.DetailColumns.push_back({QString::fromLatin1(f.field), 90, TCellEditorKind::Number, true, f.summed,
                                   QString::fromUtf8(f.label)});
    d.QuantityFields = {QStringLiteral("KCNum")};
    // Besides five of the figures this names AdjCostPrice, the one cost the user types in. A new
    // figure needs its place here or among the quantities.
    d.CostFields = {QStringLiteral("FinCost"), QStringLiteral("AdjCostPrice"), QStringLiteral("AdjPrice"), QStringLiteral("KCCostSum"),
                    QStringLiteral("AdjCostSum"), QStringLiteral("AdjustCostLose")};
    d.RelationCodes = {{QStringLiteral("SETTLEACCOUNT"), {QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtMemo")}}};
    d.PrintTemplate = Kind;
    return d;
}

// The cost cache starts without a connection, since the form may get its data module later;
// costs() hands it over at each use.
TTBC041Form::TTBC041Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent), m_costs(nullptr)
{
    setObjectName(QStringLiteral("TBC041Form"));
    setWindowTitle(QStringLiteral("库存成本调整单"));
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    auto* query = new QFormLayout(panQuery());
    m_qBlNo = purchasing::AddTextRow(*query, QStringLiteral("单据号码:"), QStringLiteral("edtBillNO"));
    // One pair of days applies: the bills' start or the day they were made.
    const purchasing::TDayPairChoice days = purchasing::AddDayPairChoice(*query, *this, QStringLiteral("开始日期:"), QStringLiteral("dtFrom"),
                                                                         QStringLiteral("dtTo"), QStringLiteral("制单日期:"),
                                                                         QStringLiteral("dtRecFrom"), QStringLiteral("dtRecTo"), conn);
    m_qFrom = days.firstDays.from;
    m_qTo = days.firstDays.to;
    m_qRecFrom = days.secondDays.from;
    m_qRecTo = days.secondDays.to;
    // ... or their end, for the planned-cost bills: choosing one pair clears and disables the other two.
    auto* closeChoice = new QRadioButton(QStringLiteral("截止日期:"), panQuery());
    closeChoice->setObjectName(QStringLiteral("RadioButton3"));
    const purchasing::TDayRangeEdits closeDays =
        purchasing::AddDayRangeRow(*query, closeChoice, QStringLiteral("dtCloseFrom"), QStringLiteral("dtCloseTo"), conn);
    m_qCloseFrom = closeDays.from;
    m_qCloseTo = closeDays.to;
    // Clearing matters as much as disabling: GetStartCondition passes on all three pairs of days
    // whichever is chosen, so days left in a disabled pair would still narrow the query. The edits
    // are captured by value because closeDays ends with the constructor.
    const auto enableClose = [closeDays](bool on) {
        for (TDateEdit* edit : {closeDays.from, closeDays.to}) {
            if (!on) edit->clearDate();
            edit->setEnabled(on);
        }
    };
    enableClose(false);
    // The first two choices need only the closing days switched off here; their own pairs are left
    // to AddDayPairChoice.
    for (QRadioButton* other : {days.first, days.second})
        connect(other, &QRadioButton::clicked, this, [enableClose] { enableClose(false); });
    // That helper knows nothing of the third choice, so both of its pairs are cleared and disabled
    // here by hand.
    connect(closeChoice, &QRadioButton::clicked, this, [days, enableClose] {
        for (const purchasing::TDayRangeEdits& pair : {days.firstDays, days.secondDays})
            for (TDateEdit* edit : {pair.from, pair.to}) {
                edit->clearDate();
                edit->setEnabled(false);
            }
        enableClose(true);
    });
    // The departments asked for are ticked in their tree, parents with what is under them.
    m_qDeptTree = purchasing::AddDepartmentTreeRow(*query, QStringLiteral("部门:"), QStringLiteral("QDeptNoLU"));
    m_qCom = purchasing::AddLookupRow(*query, QStringLiteral("公司:"), QStringLiteral("QComNo"), QStringLiteral("TAF022"));
    m_qDepot = purchasing::AddLookupRow(*query, QStringLiteral("仓库:"), QStringLiteral("QDepotNo"), QStringLiteral("TAF062"));
    // Ties the depots on offer to the companies chosen in the row above, which is why that row has
    // to be made first.
    purchasing::OfferChosenCompaniesDepots(*m_qDepot, *m_qCom);
    m_qEmp = purchasing::AddLookupRow(*query, QStringLiteral("业务员:"), QStringLiteral("QEmpNo"), QStringLiteral("TAF074"));
    m_qType = purchasing::AddLookupRow(*query, QStringLiteral("业务类型:"), QStringLiteral("QOperationTypeNo"), QStringLiteral("TAF080"));
    m_qType->setFilter(QStringLiteral("BlKindNo = 'TBC041'"));
    m_qType->setFiltered(true);
    purchasing::OfferTickedDepartmentsStaff(*m_qEmp, *this, *m_qDeptTree);
    m_qMaker = purchasing::AddLookupRow(*query, QStringLiteral("制单人:"), QStringLiteral("QRecManNo"), QStringLiteral("TAF074"));
    m_qProduct = purchasing::AddLookupRow(*query, QStringLiteral("商品:"), QStringLiteral("QPrdwithinNo"), QStringLiteral("TAF068"));
    m_qMemo = purchasing::AddTextRow(*query, QStringLiteral("备注:"), QStringLiteral("edtMemo"));
    // Both groups are read by position in GetStartCondition: index 0 sets no condition, 1 and 2
    // pick a value. Changing the order of the captions would change what the query asks.
    for (auto [slot, name, caption, items] :
         {std::tuple{&m_qPlan, "rgAdjPlanCostMarkQuery", "调整类型:", QStringList{QStringLiteral("全部"), QStringLiteral("调整结存成本"), QStringLiteral("调整财务计划成本")}},
          std::tuple{&m_qExamine, "rgExamineState", "审批状态:", QStringList{QStringLiteral("全部"), QStringLiteral("已审批"), QStringLiteral("未审批")}}}) {
        *slot = new TRadioGroup(QString(), panQuery());
        (*slot)->setObjectName(QString::fromLatin1(name));
        (*slot)->setItems(items);
        (*slot)->setColumns(3);
        (*slot)->setItemIndex(0);
        query->addRow(QString::fromUtf8(caption), *slot);
    }

    if (auto* rows = qobject_cast<QFormLayout*>(panSingleTable()->layout())) {
        m_type = new TRadioGroup(QString(), panSingleTable());
        m_type->setObjectName(QStringLiteral("rgAdjPlanCostMark"));
        m_type->setItems({QStringLiteral("调整结存成本"), QStringLiteral("调整财务计划成本")});
        // The positions match AdjPlanCostMark: index 0 is False, index 1 is True. The handler
        // below and LoadCurrentBill rely on this order.
        m_type->setValues({QStringLiteral("False"), QStringLiteral("True")});
        m_type->setColumns(2);
        m_type->setItemIndex(0);
        rows->addRow(QStringLiteral("调整类型:"), m_type);
    }
    // The staff of the bill's department; the business types of this kind.
    purchasing::OfferDepartmentStaff(MasterControl(QStringLiteral("EmpNo")), *this, datasetMaster, QStringLiteral("DeptNo"));
    if (auto* types = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(QStringLiteral("OperationTypeNo")))) {
        types->SetFilter(QStringLiteral("BlKindNo='TBC041'"));
        types->SetFiltered(true);
    }
    connect(m_type, &TRadioGroup::itemIndexChanged, this, [this](int index) {
        // Loading a bill or starting a new one also sets the index; without this test that would
        // put the master into edit and write the mark back.
        if (m_busy || !entering()) return;
        // A field can be written only while its dataset is in edit or insert.
        if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
        datasetMaster.FieldByName(QStringLiteral("AdjPlanCostMark")).SetValue(Variant(index == 1));
        // The closing date belongs to planned-cost bills and is hidden for the others; left in
        // place, it would stay in the bill unseen.
        if (index != 1) datasetMaster.FieldByName(QStringLiteral("CloseDt")).Clear();
        showCloseDate();
    });
}

// The links and helpers refer to the form and its datasets, so they are let go first, while
// everything they refer to is still whole.
TTBC041Form::~TTBC041Form()
{
    m_links.clear();
    m_helpers.clear();
}

std::unique_ptr<TRule> TTBC041Form::CreateRule()
{
    // Needs the data module to be set, as the rule is bound to its connection.
    return std::make_unique<TTBC041InputRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
}

// Other methods reach the cache through here and not through m_costs when they read, so that it
// follows a change of the data module. The same connection leaves its contents alone.
TReplacedCosts& TTBC041Form::costs()
{
    m_costs.setConnection(DataModule() ? &DataModule()->DBConn : nullptr);
    return m_costs;
}

bool TTBC041Form::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

void TTBC041Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    // A costing may have run since: marks and balances are read again for the new bill.
    m_costs.forget();
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    const DateTime now = GetServerDateTime(conn);
    // The writes below would otherwise reach companyChanged and the type handler as if the user
    // had made them.
    m_busy = true;
    datasetMaster.FieldByName(QStringLiteral("BlKindNo")).SetValue(Kind);
    // The start is a bare day while RecDt keeps the time; both come from one reading of the
    // server's clock, so they can't fall on different days around midnight.
    datasetMaster.FieldByName(QStringLiteral("OperationDt")).SetValue(Variant(DateTime::fromQDate(now.toQDateTime().date())));
    datasetMaster.FieldByName(QStringLiteral("RecDt")).SetValue(Variant(now));
    datasetMaster.FieldByName(QStringLiteral("AdjPlanCostMark")).SetValue(Variant(false));
    datasetMaster.FieldByName(QStringLiteral("BlProcStateNo")).SetValue(QStringLiteral("STA"));
    datasetMaster.FieldByName(QStringLiteral("BlActStateNo")).SetValue(QStringLiteral("Active"));
    if (DataModule()) {
        datasetMaster.FieldByName(QStringLiteral("RecManNo")).SetValue(DataModule()->LoginInfo.HandlerNo);
        const Variant type = purchasing::FirstOperationType(DataModule()->DBConn, Kind);
        // Without a business type for this kind the field stays as the base form left it.
        if (!type.isEmpty()) datasetMaster.FieldByName(QStringLiteral("OperationTypeNo")).SetValue(type);
    }
    // Keeps the radio group in step with the mark set to false above.
    if (m_type) m_type->setItemIndex(0);
    m_busy = false;
}

void TTBC041Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetMaster) {
        // The handlers hang on field objects and are connected again at each opening; clearing the
        // old links first keeps a change from being handled twice.
        m_links.clear();
        // A new company does more than recalculate: it also empties the depot and decides whether
        // one is asked for.
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("ComNo")).OnChange.connect([this](TField&) { companyChanged(); }));
        // Depot and day are part of what a balance is looked up by, so a change to either can lead
        // to another balance.
        for (const char* field : {"DepotNo", "OperationDt"})
            m_links.push_back(datasetMaster.FieldByName(QString::fromLatin1(field)).OnChange.connect([this](TField&) { refreshFigures(); }));
        m_links.push_back(purchasing::ClearStaffOnDepartmentChange(*this, datasetMaster, QStringLiteral("DeptNo"), QStringLiteral("EmpNo")));
    }
    // The listed lines have their zero columns filled as soon as they are opened.
    if (&dataSet == &dataSetResultDetail) showListedFigures();
    if (&dataSet == &datasetDetail) {
        m_helpers.clear();
        m_helpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
        // Choosing a product copies its main and assistant units into the line; the user doesn't
        // enter them.
        m_helpers.push_back(std::make_unique<TDataSetBringFieldsValue>(
            &datasetDetail, QStringLiteral("TAF068"), QStringLiteral("PrdWithinNo"), QStringLiteral("PrdWithinNo"),
            QStringLiteral("MainMeasUnitNo,AssistMeasUnitNo"), QStringLiteral("MainMeasUnitNo,AssistMeasUnitNo"),
            DataModule() ? &DataModule()->DBConn : nullptr));
    }
}

// The figures are calculated columns of the lines, added once the lines have their fields.
bool TTBC041Form::addFigureColumns()
{
    // Answers true when it added the columns, and the dataset is then closed: the caller has to
    // open it again.
    TADODataSet& ds = datasetDetail;
    // Before the first opening there are no fields to add to, and with KCNum present the work is
    // done. The second test also keeps OnCalcFields from getting a second handler.
    if (ds.FieldCount() == 0 || ds.FindField(QStringLiteral("KCNum"))) return false;
    // Fields can't be created on an open dataset.
    ds.Close();
    for (const FigureColumn& column : Figures) {
        TField& f = ds.CreateField(QString::fromLatin1(column.field), ftFloat, 0, fkCalculated);
        f.SetDisplayLabel(QString::fromUtf8(column.label));
        f.SetDisplayFormat(QString::fromLatin1(column.format));
        f.SetReadOnly(true);
    }
    ds.OnCalcFields.add([this](TDataSet& row) { calcFigures(row); });
    return true;
}

void TTBC041Form::OpenEmptyDetail()
{
    TvqQueryInputForm::OpenEmptyDetail();
    // The first time, the lines are opened twice: once to get their own fields, then again with
    // the figures beside them. Later openings find KCNum and stop at the first.
    if (addFigureColumns()) TvqQueryInputForm::OpenEmptyDetail();
}

void TTBC041Form::LoadCurrentBill()
{
    TvqQueryInputForm::LoadCurrentBill();
    // Same two steps as for the empty lines; the second load brings back the rows closed by adding
    // the columns.
    if (addFigureColumns()) TvqQueryInputForm::LoadCurrentBill();
    // Showing the bill's type must not count as a change of it.
    m_busy = true;
    if (m_type && datasetMaster.Active() && !datasetMaster.IsEmpty())
        m_type->setItemIndex(datasetMaster.FieldByName(QStringLiteral("AdjPlanCostMark")).AsBoolean() ? 1 : 0);
    m_busy = false;
    showDepot();
    showCloseDate();
}

QString TTBC041Form::GetDetailSelectSQL() const
{
    // The listed bills' lines with their bill's company, depot and day, and room for the figures they show.
    QString figures;
    // Gives ", CAST(0 AS FLOAT) AS KCNum" and so on for each figure. The cast matters: a plain 0
    // would make an integer column, with no room for a price such as 5.25.
    for (const FigureColumn& f : Figures) figures += QStringLiteral(", CAST(0 AS FLOAT) AS ") + QLatin1String(f.field);
    return QStringLiteral("SELECT V.*%1 FROM VBC042 V").arg(figures);
}

// The listed lines show the stock and cost they replace as the bill shows them.
void TTBC041Form::showListedFigures()
{
    TDataSet& listed = dataSetResultDetail;
    // Without KCNum the list was opened with other columns, and there is nothing to fill.
    if (!listed.Active() || listed.IsEmpty() || !listed.FindField(QStringLiteral("KCNum"))) return;
    for (const FigureColumn& column : Figures) {
        TField& f = listed.FieldByName(QString::fromLatin1(column.field));
        f.SetDisplayLabel(QString::fromUtf8(column.label));
        f.SetDisplayFormat(QString::fromLatin1(column.format));
    }
    // A costing may have run since the last query, so each listing starts from fresh balances;
    // lines alike in company, depot, day and product then share one read.
    m_costs.forget();
    // The clone shares the rows but has its own position, so the walk doesn't move the user's
    // place in the list.
    TDataSet rows;
    rows.Clone(listed);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString company = text(rows, "ComNo"), product = text(rows, "PrdWithinNo");
        const TField& day = rows.FieldByName(QStringLiteral("OperationDt"));
        // A line lacking one of these can't be looked up and keeps the zeros from the SELECT.
        if (company.isEmpty() || product.isEmpty() || day.IsNull()) continue;
        const TField& adjusted = rows.FieldByName(QStringLiteral("AdjCostPrice"));
        const TReplacedCost held = costs().of(company, text(rows, "DepotNo"), day.AsDateTime(), product);
        // A held quantity of 0 counts as no balance. The line then shows its new price as AdjPrice
        // and zeros for the other figures.
        const TAdjustmentFigures f = FiguresOf(held, adjusted.IsNull() ? 0 : adjusted.AsFloat(), held.num != 0);
        const std::pair<const char*, double> values[] = {{"KCNum", f.KCNum},         {"FinCost", f.FinCost},       {"AdjPrice", f.AdjPrice},
                                                         {"KCCostSum", f.KCCostSum}, {"AdjCostSum", f.AdjCostSum}, {"AdjustCostLose", f.AdjustCostLose}};
        for (const auto& [name, value] : values) rows.SettleFieldValue(QString::fromLatin1(name), Variant(value));
    }
}

void TTBC041Form::calcFigures(TDataSet& row)
{
    // Company, depot and day come from the bill, product and price from the line, so a change in
    // the bill's head can alter the figures of a line nobody touched.
    const QString company = text(datasetMaster, "ComNo"), product = text(row, "PrdWithinNo");
    const TField& day = datasetMaster.FieldByName(QStringLiteral("OperationDt"));
    const double adjusted = row.FieldByName(QStringLiteral("AdjCostPrice")).IsNull() ? 0 : row.FieldByName(QStringLiteral("AdjCostPrice")).AsFloat();
    // Stays all zero while company, product or day is missing, AdjPrice included. That differs
    // from a product without a balance, for which AdjPrice is the new price.
    TAdjustmentFigures f;
    if (!company.isEmpty() && !product.isEmpty() && !day.IsNull()) {
        // Runs at each recalculation of a line; the cache keeps this from being a server call each
        // time. With 20 held at a cost of 100 and a new price of 4.5, the line shows FinCost 5,
        // AdjPrice -0.5, AdjCostSum 90 and AdjustCostLose -10.
        const TReplacedCost held = costs().of(company, text(datasetMaster, "DepotNo"), day.AsDateTime(), product);
        f = FiguresOf(held, adjusted, held.num != 0);
    }
    const std::pair<const char*, double> values[] = {{"KCNum", f.KCNum},         {"FinCost", f.FinCost},       {"AdjPrice", f.AdjPrice},
                                                     {"KCCostSum", f.KCCostSum}, {"AdjCostSum", f.AdjCostSum}, {"AdjustCostLose", f.AdjustCostLose}};
    // All six are written on each pass, so no value of an earlier product is left standing.
    for (const auto& [name, value] : values) row.FieldByName(QString::fromLatin1(name)).SetValue(Variant(value));
}

void TTBC041Form::companyChanged()
{
    if (m_busy || !entering()) return;
    // The depot belonged to the former company and would not fit the new one's list.
    if (editing(datasetMaster)) datasetMaster.FieldByName(QStringLiteral("DepotNo")).Clear();
    showDepot();
    refreshFigures();
}

// The lines show the balances of the bill's company, depot and date as they now are.
void TTBC041Form::refreshFigures()
{
    if (datasetDetail.Active() && !datasetDetail.IsEmpty()) datasetDetail.RecalcCurrentRow();
}

void TTBC041Form::showDepot()
{
    const QString company = text(datasetMaster, "ComNo");
    // The depot is shown only when the company's mark1 is set; with no company it is hidden, and
    // the marks are not asked for.
    const bool byDepot = !company.isEmpty() && costs().marksOf(company).mark1;
    if (QWidget* depot = MasterControl(QStringLiteral("DepotNo"))) {
        depot->setVisible(byDepot);
        if (auto* combo = qobject_cast<TvqDBLookUpComboBox2*>(depot)) {
            // The depots of the bill's company.
            combo->SetFilter(QStringLiteral("AscrpComNo = ") + sql::quotedLiteral(company));
            // The filter is switched off without a company, as it would otherwise look for depots
            // of an empty one.
            combo->SetFiltered(!company.isEmpty());
        }
    }
    if (QLabel* label = MasterLabel(QStringLiteral("DepotNo"))) label->setVisible(byDepot);
}

void TTBC041Form::showCloseDate()
{
    // Goes by the radio group and not by the field, so callers have to set the group first, as
    // LoadCurrentBill and InitNewRecord do.
    const bool plan = m_type && m_type->ItemIndex() == 1;
    if (QWidget* close = MasterControl(QStringLiteral("CloseDt"))) close->setVisible(plan);
    if (QLabel* label = MasterLabel(QStringLiteral("CloseDt"))) label->setVisible(plan);
}

void TTBC041Form::FormShow()
{
    TvqQueryInputForm::FormShow();
    if (!DataModule()) return;
    // Filled at the first showing and not in the constructor, which can't count on a data module.
    // Later showings leave the tree as it is.
    if (!m_deptTreeFilled) {
        m_deptTreeFilled = true;
        m_qDeptTree->SetConnection(&DataModule()->DBConn);
        m_qDeptTree->FillTree();
    }
    // The approval state is asked only of a kind that is checked or audited.
    auto steps = bills::openRows(DataModule()->DBConn,
                                 QStringLiteral("SELECT COUNT(*) AS N FROM TAS033 WHERE BlKindNo = :Kind AND (COALESCE(IfNeedCheck, 0) <> 0 OR "
                                                "COALESCE(IfNeedAudit, 0) <> 0)"),
                                 {{QStringLiteral("Kind"), Kind}});
    // One step of this kind with a check or an audit is enough; null marks count as none.
    const bool approved = steps->FieldByName(QStringLiteral("N")).AsInteger() > 0;
    m_qExamine->setVisible(approved);
    if (QWidget* label = qobject_cast<QFormLayout*>(panQuery()->layout())->labelForField(m_qExamine)) label->setVisible(approved);
    // Puts the hidden choice back to "全部", or an earlier selection would go on filtering the list
    // unseen.
    if (!approved) m_qExamine->setItemIndex(0);
}

void TTBC041Form::SetFormState(uint8_t state)
{
    TvqQueryInputForm::SetFormState(state);
    // The type group was added by this form and is not among the descriptor's master edits, so it
    // is enabled and disabled here.
    if (m_type) m_type->setEnabled(state == FormStates::Append || state == FormStates::Edit);
    // Comes after the base form's own handling, so that the visibility of depot and closing date
    // is settled last.
    showDepot();
    showCloseDate();
}

void TTBC041Form::RegisterQueryConditions()
{
    TvqQueryInputForm::RegisterQueryConditions();
    TVQQueryTemplateDlg* dialog = QueryTemplateDialog();
    if (!dialog) return;
    // Pairs each field with the object names given to the query controls in the constructor; the
    // third name is the end of a range. A control renamed there has to be renamed here.
    dialog->AddPanelConditions(*panQuery(), {{"BlNo", "edtBillNO", ""},
                                             {"ComNo", "QComNo", ""},
                                             {"DeptNo", "QDeptNoLU", ""},
                                             {"EmpNo", "QEmpNo", ""},
                                             {"OperationTypeNo", "QOperationTypeNo", ""},
                                             {"OperationDt", "dtFrom", "dtTo"},
                                             {"CloseDt", "dtCloseFrom", "dtCloseTo"},
                                             {"RecDt", "dtRecFrom", "dtRecTo"},
                                             {"RecManNo", "QRecManNo", ""},
                                             {"DepotNo", "QDepotNo", ""},
                                             {"PrdwithinNo", "QPrdwithinNo", ""},
                                             {"Memo", "edtMemo", ""},
                                             {"ExamineStateNo", "rgExamineState", ""},
                                             {"AdjPlanCostMark", "rgAdjPlanCostMarkQuery", ""}});
}

TSqlCondition TTBC041Form::GetStartCondition() const
{
    TSqlCondition c;
    // A condition that holds for each row, so the terms after it can begin with AND whichever of
    // them are present.
    c.sql(QStringLiteral("1=1"));
    // A bill number overrides the rest: days, company, type and the other choices are left out, so
    // the bill is found whatever else is still set on the panel.
    if (!m_qBlNo->text().trimmed().isEmpty()) {
        purchasing::AddContainsTerm(c, QStringLiteral("BlNo"), m_qBlNo->text());
        c.sql(QStringLiteral(" AND BlKindNo = ")).value(Kind);
        return c;
    }
    purchasing::AddDayRangeTerm(c, QStringLiteral("OperationDt"), m_qFrom, m_qTo);
    purchasing::AddDayRangeTerm(c, QStringLiteral("RecDt"), m_qRecFrom, m_qRecTo);
    purchasing::AddDayRangeTerm(c, QStringLiteral("CloseDt"), m_qCloseFrom, m_qCloseTo);
    purchasing::AddTickedDepartmentsTerm(c, *m_qDeptTree);
    const std::pair<const char*, const TvqLookUpComboBox2*> choices[] = {
        {"ComNo", m_qCom}, {"DepotNo", m_qDepot}, {"EmpNo", m_qEmp}, {"OperationTypeNo", m_qType}, {"RecManNo", m_qMaker}};
    for (const auto& [field, choice] : choices) purchasing::AddChoiceTerm(c, QString::fromLatin1(field), choice);
    // Finds the bills with at least one line of a chosen product; their other lines don't matter.
    // The term goes through TBC042 because the product stands in the lines, not in the bill.
    if (const QStringList products = purchasing::ChosenLookupKeys(m_qProduct); !products.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBC042 WHERE BlKindNo = 'TBC041' AND PrdWithinNo IN ")).valueList(products).sql(QStringLiteral(")"));
    purchasing::AddContainsTerm(c, QStringLiteral("Memo"), m_qMemo->text());
    // Index 1 asks for a mark of false and index 2 for true.
    if (m_qPlan->ItemIndex() > 0) c.sql(QStringLiteral(" AND AdjPlanCostMark = ")).value(Variant(m_qPlan->ItemIndex() == 2));
    // The list's approval state: 0 approved, 1 not yet.
    if (m_qExamine->ItemIndex() > 0) c.sql(QStringLiteral(" AND ExamineStateNo = ")).value(Variant(m_qExamine->ItemIndex() == 1 ? 0 : 1));
    c.sql(QStringLiteral(" AND BlKindNo = ")).value(Kind);
    return c;
}

} // namespace orvia::modules::inventory_reports
