/*
 * Runs the entry and list form shared by assembly and split bills, which differ in the field names
 * and captions passed in as TAssemblyFormFields. During input, change handlers pass a change
 * along: a new bill quantity recomputes the lines from their ratios, a changed line quantity,
 * product or depot costs lines from stock, and a new depot or date renews the plan prices. The
 * m_busy flag keeps the costing's own writes from starting the chain again. The handlers are
 * connected anew whenever the master or the lines open. The list is narrowed first by the SQL of
 * GetStartCondition and then, row by row, by FilterRecord.
 */
#include "modules/stock-receipts/assembly/TAssemblyBillForm.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/bills/StockBillRoutines.h"
#include "framework/data/checks/ClosedPeriods.h"
#include "framework/data/checks/DetailStock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "modules/purchasing/common/PurchaseQueryTerms.h"
#include "modules/stock-receipts/common/ListColumns.h"
#include "modules/stock-receipts/common/StockInQueryTerms.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>

namespace orvia::modules::stock_receipts {

namespace {

// A missing field, a null and a blank value all come back as an empty string, so callers have a
// single case to test.
QString text(const TDataSet& rows, const QString& field)
{
    const TField* f = rows.FindField(field);
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// Reads the mark through its text, so both 1 and True in any case count as set. A missing field or
// a null counts as not set.
bool isTrue(const TDataSet& rows, const char* field)
{
    const TField* f = rows.FindField(QString::fromLatin1(field));
    if (!f || f->IsNull()) return false;
    const QString v = f->AsString().trimmed();
    return v == u"1" || v.compare(u"true", Qt::CaseInsensitive) == 0;
}

// The entry for all comes first, so index 0 means no narrowing and the given items start at 1. The
// filter in passes and the SQL in GetStartCondition both rely on these positions.
QComboBox* stateBox(QWidget* parent, const QString& name, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItem(QStringLiteral("全部"));
    box->addItems(items);
    return box;
}

// Serves both kinds of bill, and bills as well as lines, so assembly and split names stand side by
// side. DataSetOpened uses it to label fields, the list handlers to show columns.
const purchasing::FieldCaption Captions[] = {
    {"BlKindName", "单据种类"},     {"AssembleBN", "组装单号"},   {"SplitBN", "拆分单号"},       {"ComNm", "公司"},
    {"DeptNm", "部门"},            {"EmpNm", "业务员"},          {"PrdNm", "商品名称"},         {"PrdCode", "商品编码"},
    {"MeasUnitName", "单位"},      {"Num", "数量"},              {"OperationTypeName", "业务类型"}, {"DepotName", "仓库"},
    {"OperationDt", "业务日期"},    {"RecManNm", "制单人"},        {"RecDt", "制单日期"},          {"AssembleCost", "组装成本"},
    {"PrdCost", "成本"},           {"BlActStateName", "单据关闭状态"}, {"BlProcStateName", "单据过程状态"}, {"Memo", "备注"},
    {"OutInStMarkName", "出入库状态"}, {"AuditManNm", "审核人"},    {"AuditDt", "审核日期"},        {"RowNo", "行号"},
    {"InclusivePrdNo", "组装材料"},  {"SplitIncomePrdNo", "拆分所得商品"}, {"PrdRation", "配比"},  {"ActualNum", "实际数量"},
    {"SplitNum", "拆分数量"},       {"TxSplitPrice", "含税单价"},   {"Taxrate", "税率"},            {"UnTxSplitPrice", "无税单价"},
    {"SplitCost", "成本"},          {"PrdWithinNo", "商品"},       {"SplitPrdNo", "拆分商品"}};
// The boxes on the query panel and those above the list are filled from these same lists, which is
// what lets AfterPost copy a choice by its index.
const QStringList AuditItems = {QStringLiteral("已审批"), QStringLiteral("未审批")};
const QStringList OutInItems = {QStringLiteral("已出库"), QStringLiteral("未出库")};

// Whether a list row passes an approval choice (1 released, 2 not yet) and an out/in choice (1 done, 2 not).
bool passes(const TDataSet& row, int audit, int outIn)
{
    const QString state = text(row, QStringLiteral("BlProcStateNo")).toUpper();
    // Only STA and INS count as waiting; a bill in any other state, such as END, passes as
    // approved. GetStartCondition names the same two codes, so a change here belongs there too.
    const bool waiting = state == u"STA" || state == u"INS";
    if ((audit == 1 && waiting) || (audit == 2 && !waiting)) return false;
    const bool converted = isTrue(row, "OutInStMark");
    // A null mark counts as not converted. A row in state REA with mark 0 passes the choice (1, 2)
    // and fails (1, 1).
    return !((outIn == 1 && !converted) || (outIn == 2 && converted));
}

} // namespace

// Fills the part of the descriptor that both kinds share, taking the names that differ from fields
// and captions. The table names are not set here, although CheckBeforePost reads Master.TableName,
// so the caller has to supply them.
void TAssemblyBillForm::DescribeHead(TBillFormDescriptor& d, const TAssemblyFormFields& fields, const QString& costField,
                                     const TAssemblyHeadCaptions& captions)
{
    d.BillKind = fields.kind;
    d.BillNoField = fields.billNo;
    d.MasterEdits = {{QStringLiteral("ComNo"), QStringLiteral("公司")},
                     {QStringLiteral("DeptNo"), QStringLiteral("部门")},
                     {QStringLiteral("OperationEmpNo"), QStringLiteral("业务员")},
                     {QStringLiteral("DepotNo"), QStringLiteral("仓库")},
                     {QStringLiteral("OperationDt"), QStringLiteral("业务日期")},
                     {QStringLiteral("OperationTypeNo"), QStringLiteral("业务类型")},
                     {fields.product, captions.product},
                     {QStringLiteral("Num"), captions.num},
                     {fields.billNo, captions.billNo, true},
                     {QStringLiteral("RecDt"), QStringLiteral("制单日期"), true},
                     {QStringLiteral("RecManNo"), QStringLiteral("制单人"), true},
                     {QStringLiteral("BlProcStateNo"), QStringLiteral("单据过程状态"), true},
                     {QStringLiteral("BlActStateNo"), QStringLiteral("单据关闭状态"), true},
                     {costField, captions.cost, true},
                     {QStringLiteral("Memo"), QStringLiteral("备注")}};
    // The bill's product is chosen from the lookup the kind passes in, the line's product from
    // TAF068 for both kinds.
    d.Lookups = {{QStringLiteral("ComNo"), QStringLiteral("TAF022")},
                 {QStringLiteral("DeptNo"), QStringLiteral("TAF066_1")},
                 {QStringLiteral("OperationEmpNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("DepotNo"), QStringLiteral("TAF062")},
                 {QStringLiteral("OperationTypeNo"), QStringLiteral("TAF080")},
                 {fields.product, fields.productChoice},
                 {QStringLiteral("RecManNo"), QStringLiteral("TAF074")},
                 {QStringLiteral("BlProcStateNo"), QStringLiteral("TAS032")},
                 {fields.lineProduct, QStringLiteral("TAF068")}};
    d.QuantityFields = {QStringLiteral("Num"), fields.lineNum};
    d.CostFields = {costField, fields.lineCost};
    d.RelationCodes = {{QStringLiteral("SETTLEACCOUNT"), {QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtMemo")}},
                       {QStringLiteral("REFERRED"),
                        {QStringLiteral("cmbOperationTypeNo"), QStringLiteral("edtMemo"), QStringLiteral("edtOperationDt")}}};
    d.PrintTemplate = fields.kind;
}

TAssemblyBillForm::TAssemblyBillForm(const TBillFormDescriptor& descriptor, const TAssemblyFormFields& fields, QWidget* parent)
    : TvqQueryInputForm(descriptor, parent), m_fields(fields)
{
    TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
    auto* query = new QFormLayout(panQuery());
    // Anything other than TBC034 is treated as a split. RegisterQueryConditions reads the object
    // name of the number box back from the control, so the two names given here are not repeated
    // there.
    const bool assembly = fields.kind == u"TBC034";
    m_qBillNo = purchasing::AddTextRow(*query, assembly ? QStringLiteral("组装单号:") : QStringLiteral("拆分单号:"),
                                       assembly ? QStringLiteral("FQAssembleBN") : QStringLiteral("FQSplitBN"));
    m_qCom = purchasing::AddLookupRow(*query, QStringLiteral("公司:"), QStringLiteral("FQComNo"), QStringLiteral("TAF022"));
    m_qDept = purchasing::AddLookupRow(*query, QStringLiteral("部门:"), QStringLiteral("FQDeptNo"), QStringLiteral("TAF066"));
    m_qEmp = purchasing::AddLookupRow(*query, QStringLiteral("业务员:"), QStringLiteral("FQOperationEmpNo"), QStringLiteral("TAF074"));
    m_qDepot = purchasing::AddLookupRow(*query, QStringLiteral("仓库:"), QStringLiteral("FQDepotNo"), QStringLiteral("TAF062"));
    // The salesmen offered serve in the chosen departments, the depots offered are the chosen companies'.
    OfferDepartmentTreeStaff(*m_qEmp, *this, *m_qDept);
    OfferDepotsOfCompanies(*this, *m_qCom, *m_qDepot, false);
    m_qType = purchasing::AddLookupRow(*query, QStringLiteral("业务类型:"), QStringLiteral("FQOperationTypeNo"), QStringLiteral("TAF080"));
    // Keeps the choice to the business types of this kind of bill; the same filter is put on the
    // entry control further down.
    m_qType->setFilter(QStringLiteral("BlKindNo='%1'").arg(fields.kind));
    m_qType->setFiltered(true);
    m_qProduct = purchasing::AddLookupRow(*query, fields.productCaption, QStringLiteral("FQPrdNo"), fields.productChoice);
    m_days = purchasing::AddDayPairChoice(*query, *this, QStringLiteral("业务日期:"), QStringLiteral("FQDtFrom"), QStringLiteral("FQDtTo"),
                                          QStringLiteral("制单日期:"), QStringLiteral("FQRecDtFrom"), QStringLiteral("FQRecDtTo"), conn);
    m_qRecMan = purchasing::AddLookupRow(*query, QStringLiteral("制单人:"), QStringLiteral("QRecManNo"), QStringLiteral("TAF074"));
    m_qAuditState = stateBox(panQuery(), QStringLiteral("FQAuditState"), AuditItems);
    query->addRow(QStringLiteral("审批状态:"), m_qAuditState);
    m_qOutInState = stateBox(panQuery(), QStringLiteral("FqOutInDepotState"), OutInItems);
    query->addRow(QStringLiteral("出入库状态:"), m_qOutInState);

    // The list's own narrowing, in a strip above it.
    if (ResultGrid() && ResultGrid()->parentWidget()) {
        // Made only when there is a result grid to stand above. AfterPost and FilterRecord test
        // m_auditState before they use either box, so the two boxes must be created together.
        auto* strip = new QFrame(ResultGrid()->parentWidget());
        strip->setObjectName(QStringLiteral("panListStates"));
        strip->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        auto* row = new QHBoxLayout(strip);
        m_auditState = stateBox(strip, QStringLiteral("AuditState"), AuditItems);
        m_outInState = stateBox(strip, QStringLiteral("OutInDepotState"), OutInItems);
        row->addWidget(new QLabel(QStringLiteral("审批状态："), strip));
        row->addWidget(m_auditState);
        row->addWidget(new QLabel(QStringLiteral("出入库状态:"), strip));
        row->addWidget(m_outInState);
        row->addStretch();
        if (auto* column = qobject_cast<QBoxLayout*>(ResultGrid()->parentWidget()->layout())) column->insertWidget(0, strip);
        for (QComboBox* box : {m_auditState, m_outInState})
            connect(box, &QComboBox::currentIndexChanged, this, [this] { RefreshFilterState(); });
    }
    // The bill's salesman serves in its department, its depot is its company's, its business types the kind's.
    purchasing::OfferDepartmentStaff(MasterControl(QStringLiteral("OperationEmpNo")), *this, datasetMaster, QStringLiteral("DeptNo"));
    if (auto* types = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(QStringLiteral("OperationTypeNo")))) {
        types->SetFilter(QStringLiteral("BlKindNo = ") + sql::quotedLiteral(fields.kind));
        types->SetFiltered(true);
    }
    // The plan prices are looked up for the lines shown, never stored.
    m_planPriceTimer = new QTimer(this);
    // LineProductChanged starts this timer while its line is still being edited. The lookup then
    // runs once control is back in the event loop, and several starts in quick succession end in
    // one run, because starting a running timer sets it back.
    m_planPriceTimer->setSingleShot(true);
    m_planPriceTimer->setInterval(1);
    connect(m_planPriceTimer, &QTimer::timeout, this, [this] { RefreshPlanPrices(false); });
    // The lines being entered and the lines of the listed bill each get the calculated column and
    // a price table of their own, 0 and 1, so refreshing one leaves the other as it was.
    for (TADODataSet* lines : {&datasetDetail, &dataSetResultDetail}) {
        TField& price = lines->CreateField(QStringLiteral("TxPlanPrice"), ftCurrency, 0, fkCalculated);
        price.SetDisplayLabel(QStringLiteral("核算成本单价"));
        price.SetDisplayFormat(QStringLiteral("#,##0.00"));
        price.SetReadOnly(true);
        // The handler below holds a reference to this table, not a copy. RefreshPlanPrices must
        // therefore fill the same element in place for new prices to show.
        const QHash<QString, double>& prices = m_planPrices[lines == &datasetDetail ? 0 : 1];
        const QString product = fields.lineProduct;
        lines->OnCalcFields.add([&prices, product](TDataSet& rows) {
            TField* shown = rows.FindField(QStringLiteral("TxPlanPrice"));
            const TField* key = rows.FindField(product);
            if (!shown || !key) return;
            const auto found = prices.constFind(key->AsString().trimmed());
            // A product without a plan price shows an empty cell; a zero would read as a price of
            // nothing.
            shown->SetValue(found == prices.constEnd() ? Variant::null() : Variant(Currency::fromDouble(*found)));
        });
    }
    // The listed lines have no change handlers, so their plan prices are looked up each time they
    // open.
    dataSetResultDetail.AfterOpen.add([this](TDataSet& rows) {
        ShowNamedColumns(rows, GridDetail(), Captions, {"ID", "BlKindNo", "AssembleBN", "SplitBN", "RowMark", "InclusivePrdNo", "SplitIncomePrdNo"});
        RefreshPlanPrices(true);
    });
    datasetResult.AfterOpen.add([this](TDataSet& list) {
        ShowNamedColumns(list, ResultGrid(), Captions,
                         {"AuditDt", "AuditManNm", "AuditManNo", "BlProcStateNo", "BlActStateNo", "BlKindNo", "OperationTypeNo", "DepotNo",
                          "RecManNo", "OperationEmpNo", "DeptNo", "ComNo", "ID", "OutInStMark", "InDepotStateNo", "OutDepotStateNo"});
    });
    // The query's own out/in choice narrows the list at once too.
    if (!assembly) connect(m_qOutInState, &QComboBox::currentIndexChanged, this, [this] { RefreshFilterState(); });
}

TAssemblyBillForm::~TAssemblyBillForm() = default;

// The company handler, CalcLineNum and CostLines ask this before they write to the bill, so that
// stored values stay as they are outside Append and Edit.
bool TAssemblyBillForm::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

void TAssemblyBillForm::FormCreate()
{
    // The rule is asked for after the base has run, and without a rule or a result detail no
    // totals are set. With the text below, quantities 2 and 3 of one product on two ticked bills
    // show as one line of 5.
    TvqQueryInputForm::FormCreate();
    // The lines of several ticked bills add up per product.
    if (TDatasetInfo* lines = GetRule() ? GetRule()->GetDatasetInfo(DatasetKind::ResultDetail) : nullptr)
        lines->AggregateText = QStringLiteral("SUM(%1);SUM(%2);GROUP BY (%3)").arg(m_fields.lineNum, m_fields.lineCost, m_fields.lineProduct);
}

void TAssemblyBillForm::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    purchasing::FillNewOperatorBill(*this, datasetMaster, m_fields.kind);
}

void TAssemblyBillForm::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    purchasing::LabelUnnamedFields(dataSet, Captions);
    if (&dataSet == &datasetMaster) {
        // The former connections are let go before new ones are made, so that one change runs each
        // handler once however often the master is opened.
        m_links.clear();
        // The depot chosen belonged to the former company, so input clears it. The filter on the
        // depots offered follows the company outside input as well.
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("ComNo")).OnChange.connect([this](TField&) {
            if (entering()) datasetMaster.FieldByName(QStringLiteral("DepotNo")).Clear();
            offerCompanyDepots();
        }));
        // Needed at opening too, since no change event has come for the company the bill already
        // holds.
        offerCompanyDepots();
        m_links.push_back(purchasing::ClearStaffOnDepartmentChange(*this, datasetMaster, QStringLiteral("DeptNo"),
                                                                   QStringLiteral("OperationEmpNo")));
        // Setting a line's quantity fires that line's own handler, so a change of the bill's
        // quantity also costs the lines it recomputes.
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("Num")).OnChange.connect([this](TField&) { CalcLineNum(true); }));
        // Stock, cost and plan price all depend on the depot, so every line is looked at again and
        // not just the current one.
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("DepotNo")).OnChange.connect([this](TField&) {
            CostLines(true);
            RefreshPlanPrices(false);
        }));
        m_links.push_back(datasetMaster.FieldByName(QStringLiteral("OperationDt")).OnChange.connect([this](TField&) { RefreshPlanPrices(false); }));
        return;
    }
    if (&dataSet != &datasetDetail) return;
    m_lineLinks.clear();
    // Destroys the helpers of the previous opening before new ones are made, so that two helpers
    // do not number the same lines.
    m_lineHelpers.clear();
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
    m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, QStringLiteral("RowMark"), QString()));
    m_lineLinks.push_back(datasetDetail.FieldByName(m_fields.lineProduct).OnChange.connect([this](TField&) { LineProductChanged(); }));
    m_lineLinks.push_back(datasetDetail.FieldByName(QStringLiteral("PrdRation")).OnChange.connect([this](TField&) { CalcLineNum(false); }));
    m_lineLinks.push_back(datasetDetail.FieldByName(m_fields.lineNum).OnChange.connect([this](TField&) { LineNumChanged(); }));
    RefreshPlanPrices(false);
}

// Looks up prices by the depot and date of the bill the lines belong to: datasetResult for listed
// lines, datasetMaster for lines being entered. The result is kept by product for the OnCalcFields
// handler and is never written to a stored field.
void TAssemblyBillForm::RefreshPlanPrices(bool listed)
{
    TDataSet& lines = listed ? static_cast<TDataSet&>(dataSetResultDetail) : static_cast<TDataSet&>(datasetDetail);
    const TDataSet& bill = listed ? static_cast<const TDataSet&>(datasetResult) : static_cast<const TDataSet&>(datasetMaster);
    // A new bill's master is in the data set before it counts as a row of it.
    if (!DataModule() || !lines.Active() || !bill.Active() || (listed && bill.IsEmpty())) return;
    const QString depot = text(bill, QStringLiteral("DepotNo"));
    const TField* day = bill.FindField(QStringLiteral("OperationDt"));
    QHash<QString, double>& kept = m_planPrices[listed ? 1 : 0];
    if (depot.isEmpty() || !day || day->IsNull()) {
        // Without a depot or a date there is nothing to price by. Emptying the table keeps prices
        // of the former depot from staying on screen.
        kept.clear();
    } else {
        const auto prices = CalcTxPlanPrices(DataModule()->DBConn, depot, lines, m_fields.lineProduct, day->AsDateTime());
        // A column out of sight asks nothing and keeps what it had.
        if (!prices) return;
        kept = *prices;
    }
    // Filling the table changes no field by itself, so the current row is recalculated and the
    // grid repainted to bring the new prices into view.
    lines.RecalcCurrentRow();
    if (TDBGrid* grid = listed ? GridDetail() : DetailGrid()) grid->viewport()->update();
}

// With no company the filter is switched off and the depots of all companies are offered. This
// narrows the choice only; a depot already in the bill is left alone.
void TAssemblyBillForm::offerCompanyDepots()
{
    auto* depot = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(QStringLiteral("DepotNo")));
    if (!depot) return;
    const QString company = text(datasetMaster, QStringLiteral("ComNo"));
    depot->SetFilter(company.isEmpty() ? QString() : QStringLiteral("AscrpComNo = ") + sql::quotedLiteral(company));
    depot->SetFiltered(!company.isEmpty());
}

// Sets the line quantity to the ratio times the bill's quantity, for all lines or just the current
// one. A bill quantity of 5 with ratios 2 and 0.5 gives 10 and 2.5.
void TAssemblyBillForm::CalcLineNum(bool all)
{
    // A line being entered is not in the dataset's count yet.
    const bool editing = datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert;
    if (!entering() || m_busy || !datasetDetail.Active() || (all ? datasetDetail.IsEmpty() && !editing : !editing && datasetDetail.IsEmpty())) return;
    const double num = datasetMaster.FieldByName(QStringLiteral("Num")).AsFloat();
    const auto one = [&] {
        const TField& ratio = datasetDetail.FieldByName(QStringLiteral("PrdRation"));
        // A line without a ratio keeps the quantity it has, for instance one typed by hand.
        if (ratio.IsNull()) return;
        if (datasetDetail.State() == dsBrowse) datasetDetail.Edit();
        datasetDetail.FieldByName(m_fields.lineNum).SetValue(Variant(ratio.AsFloat() * num));
    };
    if (!all) {
        one();
        return;
    }
    // A line still open is posted before the loop moves the cursor. The bookmark is taken after
    // that, so that a line just inserted is already a row to come back to.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    const TBookmark at = datasetDetail.GetBookmark();
    for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
        one();
        // A line skipped for want of a ratio was never put into edit, so there is nothing to post
        // for it.
        if (datasetDetail.State() == dsEdit) datasetDetail.Post();
    }
    datasetDetail.GotoBookmark(at);
}

// Has FillDetailStock fill in the stock and, during input, the cost. An empty name for the cost
// field is how the call is told to leave the cost alone. The choice between all lines and the
// current one is passed on inverted, as !all.
void TAssemblyBillForm::CostLines(bool all)
{
    const bool editing = datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert;
    if (m_busy || !datasetDetail.Active() || (datasetDetail.IsEmpty() && !editing) || !DataModule()) return;
    // Outside input the stock is only looked at.
    const QString cost = entering() ? m_fields.lineCost : QString();
    // The writes FillDetailStock makes fire the same change handlers, which would lead back here
    // without this flag. It is cleared on an exception too, since a flag left set would silently
    // stop all later costing.
    m_busy = true;
    try {
        checks::FillDetailStock(datasetMaster, datasetDetail, QStringLiteral("DepotNo"), cost, m_fields.lineNum, !all,
                                m_fields.lineProduct, QStringLiteral("OperationDt"), &DataModule()->DBConn);
        // Posted while m_busy is still set, so that the post starts no further costing. After
        // costing a single line the line stays open, and the user can go on typing in it.
        if (all && datasetDetail.State() == dsEdit) datasetDetail.Post();
    } catch (...) {
        m_busy = false;
        throw;
    }
    m_busy = false;
}

// A line with a product needs a ratio, so a missing or zero one becomes 1. During input that
// change runs CalcLineNum, which sets the quantity to the bill's own, such as 5 for a bill of 5,
// and the new quantity in turn costs the line. The explicit CostLines covers a line that already
// had a ratio, where none of this happens.
void TAssemblyBillForm::LineProductChanged()
{
    if (m_busy || (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert)) return;
    if (!text(datasetDetail, m_fields.lineProduct).isEmpty()) {
        TField& ratio = datasetDetail.FieldByName(QStringLiteral("PrdRation"));
        if (ratio.IsNull() || ratio.AsFloat() == 0) ratio.SetValue(Variant(1));
    }
    CostLines(false);
    // The new product's plan price once the line is in the bill.
    m_planPriceTimer->start();
}

// A quantity typed by hand renews the cost but does not alter the ratio. A later change of the
// ratio or of the bill's quantity therefore overwrites what was typed.
void TAssemblyBillForm::LineNumChanged()
{
    if (datasetDetail.State() != dsEdit && datasetDetail.State() != dsInsert) return;
    CostLines(false);
}

bool TAssemblyBillForm::CheckBeforePost()
{
    // A line still open is posted first, so that its last changes belong to what is saved.
    if (datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert) datasetDetail.Post();
    if (DataModule()) {
        TADOConnection& conn = DataModule()->DBConn;
        const QString company = text(datasetMaster, QStringLiteral("ComNo"));
        const DateTime date = datasetMaster.FieldByName(QStringLiteral("OperationDt")).AsDateTime();
        const QString closing = QStringLiteral("SETTLEACCOUNT");
        bool refused = false;
        if (GetFormState() == FormStates::Append) {
            // A new bill has no earlier date to compare with, so its date alone is tested against
            // the company's closed months.
            refused = !checks::IsAfterCheckoutMonth(closing, company, date, &conn);
        } else if (GetFormState() == FormStates::Edit) {
            // Only a move out of an open month into a closed one: a bill already in a closed month keeps its date.
            auto stored = bills::openRows(conn, QStringLiteral("SELECT OperationDt FROM %1 WHERE %2 = :No")
                                                    .arg(Descriptor().Master.TableName, m_fields.billNo),
                                          {{QStringLiteral("No"), text(datasetMaster, m_fields.billNo)}});
            // The earlier date comes from the table because datasetMaster already holds the new
            // one. Only the result 3 refuses the save, and a bill not found in the table is not
            // refused here.
            if (!stored->IsEmpty())
                refused = checks::GetCheckoutCompareState(closing, company, stored->Fields(0).AsDateTime(), date, &conn) == 3;
        }
        if (refused) {
            MessageBox(this, QStringLiteral("业务日期不能小于结账日期！！！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            return false;
        }
    }
    return TvqQueryInputForm::CheckBeforePost();
}

// Names the current bill of the list for the depot actions, and leaves both values empty when
// there is none. The kind is the form's own and is not read from the row.
void TAssemblyBillForm::GetDepotBill(int, QString& blKindNo, QString& blNo)
{
    blKindNo.clear();
    blNo.clear();
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return;
    blKindNo = m_fields.kind;
    blNo = text(datasetResult, m_fields.billNo);
}

// Gives the ticked bills, or the current one when nothing is ticked. Ticks are used only if the
// list is keyed by the bill number, since they would otherwise hold values of another field.
QString TAssemblyBillForm::GetCheckedKeyList()
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) return {};
    if (Marks().Ticked() > 0 && ResultKeyField().compare(m_fields.billNo, Qt::CaseInsensitive) == 0) return Marks().KeyList(true);
    return sql::quotedLiteral(text(datasetResult, m_fields.billNo));
}

// Runs after the base in both SetFormState and RefreshActionStates. The other way round, the base
// could switch back on an action that is turned off here.
void TAssemblyBillForm::enableConversion()
{
    // Once, for a released and active bill of the list.
    const bool listed = !entering() && datasetResult.Active() && !datasetResult.IsEmpty() && datasetResult.FindField(QStringLiteral("OutInStMark"));
    // An active bill in state REA gets one of the two actions: with mark 0 it can be converted,
    // with mark 1 the conversion can be taken back. During input, in any other state, or if the
    // list lacks the mark column, both are off.
    const bool released = listed && text(datasetResult, QStringLiteral("BlActStateNo")).toUpper() == u"ACTIVE" &&
                          text(datasetResult, QStringLiteral("BlProcStateNo")).toUpper() == u"REA";
    const bool converted = released && isTrue(datasetResult, "OutInStMark");
    // The bill goes in and out at once, never one way alone.
    for (const char* name : {"ActInDepot", "ActCancelInDepot", "ActOutDepot", "ActCancelOutDepot"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(false);
    if (TAction* a = Action(QStringLiteral("ActOutInDepot"))) a->setEnabled(released && !converted);
    if (TAction* a = Action(QStringLiteral("ActCancelOutInDepot"))) a->setEnabled(converted);
}

void TAssemblyBillForm::SetFormState(uint8_t state)
{
    TvqQueryInputForm::SetFormState(state);
    enableConversion();
}

void TAssemblyBillForm::RefreshActionStates()
{
    TvqQueryInputForm::RefreshActionStates();
    enableConversion();
}

void TAssemblyBillForm::AfterPost()
{
    TvqQueryInputForm::AfterPost();
    // A query run from the panel shows the list as the panel chose it.
    if (GetFormState() != FormStates::Browse && GetFormState() != FormStates::QueryInput) return;
    if (m_auditState) {
        // Signals are held back while the two choices are copied, since each change would filter
        // the list by itself. The one refresh at the end covers both, and it also runs when the
        // strip does not exist.
        const QSignalBlocker quiet(m_auditState), quiet2(m_outInState);
        m_auditState->setCurrentIndex(m_qAuditState->currentIndex());
        m_outInState->setCurrentIndex(m_qOutInState->currentIndex());
    }
    RefreshFilterState();
}

// The base decides first, and a row it rejects stays rejected. Data sets other than the list keep
// the base's answer.
void TAssemblyBillForm::FilterRecord(TDataSet& ds, bool& accept)
{
    TvqQueryInputForm::FilterRecord(ds, accept);
    if (!accept || &ds != &datasetResult || !m_auditState) return;
    accept = passes(ds, m_auditState->currentIndex(), m_outInState->currentIndex());
}

void TAssemblyBillForm::RegisterQueryConditions()
{
    TvqQueryInputForm::RegisterQueryConditions();
    TVQQueryTemplateDlg* dialog = QueryTemplateDialog();
    if (!dialog) return;
    // The bill's number and its product are the kind's own fields.
    const QByteArray billNo = m_fields.billNo.toLatin1(), billNoBox = m_qBillNo->objectName().toLatin1(), product = m_fields.product.toLatin1();
    // The pointers reach into the byte arrays declared above, which end with this method, so they
    // are good for this call and must not be held beyond it.
    dialog->AddPanelConditions(*panQuery(), {{billNo.constData(), billNoBox.constData(), ""},
                                             {"ComNo", "FQComNo", ""},
                                             {"DeptNo", "FQDeptNo", ""},
                                             {"OperationEmpNo", "FQOperationEmpNo", ""},
                                             {product.constData(), "FQPrdNo", ""},
                                             {"DepotNo", "FQDepotNo", ""},
                                             {"OperationTypeNo", "FQOperationTypeNo", ""}});
    AddDayCondition(*dialog, QStringLiteral("OperationDt"), m_days.firstDays, m_days.first);
    AddDayCondition(*dialog, QStringLiteral("RecDt"), m_days.secondDays, m_days.second);
    dialog->AddPanelConditions(*panQuery(), {{"RecManNo", "QRecManNo", ""}, {"OutInStMark", "FqOutInDepotState", ""}, {"CheckState", "FQAuditState", ""}});
}

// A typed number is searched for across all dates and other choices, with only the kind added.
// Without a number, the choices on the panel are joined with AND.
TSqlCondition TAssemblyBillForm::GetStartCondition() const
{
    TSqlCondition c;
    if (const QString typed = m_qBillNo->text().trimmed(); !typed.isEmpty()) {
        purchasing::AddLikeTerm(c, m_fields.billNo, typed);
        c.sql(QStringLiteral(" AND BlKindNo = ")).value(m_fields.kind);
        return c;
    }
    // Gives the terms below something to follow, so the condition remains valid SQL when nothing
    // is chosen.
    c.sql(QStringLiteral(" 1=1 "));
    if (m_days.first && m_days.first->isChecked()) purchasing::AddDayRangeTerm(c, QStringLiteral("OperationDt"), m_days.firstDays.from, m_days.firstDays.to);
    purchasing::AddChoiceTerm(c, QStringLiteral("ComNo"), m_qCom);
    // The department term is the only one here that needs the connection, so without a data module
    // it is left out while the others still apply.
    if (const QStringList depts = purchasing::ChosenLookupKeys(m_qDept); !depts.isEmpty() && DataModule())
        purchasing::AddDeptTreeTerm(c, QStringLiteral("DeptNo"), depts.first(), DataModule()->DBConn);
    purchasing::AddChoiceTerm(c, QStringLiteral("OperationEmpNo"), m_qEmp);
    purchasing::AddChoiceTerm(c, QStringLiteral("DepotNo"), m_qDepot);
    purchasing::AddChoiceTerm(c, QStringLiteral("OperationTypeNo"), m_qType);
    purchasing::AddChoiceTerm(c, m_fields.product, m_qProduct);
    if (m_days.second && m_days.second->isChecked()) purchasing::AddDayRangeTerm(c, QStringLiteral("RecDt"), m_days.secondDays.from, m_days.secondDays.to);
    purchasing::AddChoiceTerm(c, QStringLiteral("RecManNo"), m_qRecMan);
    // Index 1 takes every state but STA and INS, index 2 just those two, the same split that
    // passes makes for the rows already loaded.
    if (m_qAuditState->currentIndex() == 1) c.sql(QStringLiteral(" AND NOT (BlProcStateNo IN ('STA','INS'))"));
    else if (m_qAuditState->currentIndex() == 2) c.sql(QStringLiteral(" AND BlProcStateNo IN ('STA','INS')"));
    // In SQL a null mark does not equal 0, so the second choice asks for null as well. Without
    // that, bills never marked would be missing from those not yet converted, although isTrue
    // counts them there.
    if (m_qOutInState->currentIndex() == 1) c.sql(QStringLiteral(" AND OutInStMark = 1"));
    else if (m_qOutInState->currentIndex() == 2) c.sql(QStringLiteral(" AND (OutInStMark = 0 OR OutInStMark IS NULL)"));
    return c;
}

} // namespace orvia::modules::stock_receipts
