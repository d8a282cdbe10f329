/*
 * Runs the entry form of a bill that sets planned sales prices for one company and depot from a
 * start date, and the rule that checks the bill when it is saved. Changing company, depot or start
 * date in the master reloads stock, cost and previous price for the rows, while a row's product
 * loads them for that row alone. Taxed and untaxed price follow each other through the tax rate,
 * and each conversion recalculates the stock's profit or loss. Two flags, m_converting and
 * m_refreshing, stop the change handlers from answering writes made by the form itself, so they
 * must be reset on every way out.
 */
#include "modules/sales/prices/TTBB018Form.h"

#include "modules/sales/common/SalesBillParts.h"

#include "framework/controls/TNavigateTreeView.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/DetailStock.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/DepartmentStaff.h"
#include "framework/forms/TCheckFields.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "platform/core/Currency.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace orvia::modules::sales {

namespace {

// One string serves as bill kind, master table name, print template and filter value for the
// operation types, so changing it affects all of these together.
const QString Kind = QStringLiteral("TBB018");

QString field(const char* name) { return QString::fromLatin1(name); }

// A missing field, a null and a blank text all come back as an empty string. Keys are trimmed, so
// padded and unpadded forms of the same key compare equal.
QString textOf(const TDataSet& ds, const char* name)
{
    const TField* f = ds.FindField(field(name));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// Null and missing count as 0. The save check relies on this: a row whose taxed price was never
// entered is treated like one priced at zero.
double numberOf(const TDataSet& ds, const char* name)
{
    const TField* f = ds.FindField(field(name));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// Written whatever the field's read-only mark, which stays.
void writeValue(TDataSet& ds, const char* name, const Variant& value)
{
    // A field the dataset does not have is skipped without an error. The stock, cost, old price
    // and profit columns are read-only in the grid, so the form's own results have to go through
    // here.
    TField* f = ds.FindField(field(name));
    if (!f) return;
    const bool ro = f->ReadOnly();
    f->SetReadOnly(false);
    f->SetValue(value);
    f->SetReadOnly(ro);
}

// Rounds to the nearest ten-thousandth, for example 100 / 1.13 = 88.49557... becomes 88.4956.
double fourDecimals(double value) { return std::nearbyint(value * 10000.0) / 10000.0; }

// One table for every dataset of the form: DataSetOpened looks up each name and passes over those
// the opened dataset lacks. Codes and their name columns, such as ComNo and ComNm, therefore share
// a caption.
const struct {
    const char* name;
    const char* caption;
} Captions[] = {{"BlNo", "单据号码"},          {"ComNo", "公司"},           {"DepotNo", "调价仓库"},       {"ChangePriceDt", "调价开始日期"},
                {"AdjCloseDt", "调价截止日期"}, {"OperationTypeNo", "业务类型"}, {"PALDeptNo", "损益部门"},     {"PALEmpNo", "损益人员"},
                {"RecManNo", "制单人"},        {"RecDt", "制单日期"},        {"Memo", "备注"},             {"RowNo", "行号"},
                {"PrdWithinNo", "商品"},       {"PrdNm", "商品名称"},        {"PrdCode", "商品编码"},      {"OldTxPlanPrice", "原含税计划单价"},
                {"TxPlanPrice", "含税计划单价"}, {"UnTxPlanPrice", "未税计划单价"}, {"MainMeasUnitNo", "单位"}, {"CostPrice", "成本单价"},
                {"StockNum", "库存数量"},       {"StockPAL", "库存损益"},      {"Taxrate", "税率"},          {"ComNm", "公司"},
                {"DepotName", "调价仓库"},     {"PALDeptNm", "损益部门"},     {"PALEmpNm", "损益人员"},     {"OperationTypeName", "业务类型"},
                {"RecManName", "制单人"},      {"BlKindName", "单据类型"},    {"BlProcStateName", "单据状态"}, {"BlActStateName", "活动状态"}};

// Validation that can refuse the bill happens before the save, while checks that need other bills
// are queued after the rows are posted. Exceptions thrown in the first part carry the text for the
// user.
class TTBB018Rule : public TSalesDatedRule {
public:
    using TSalesDatedRule::TSalesDatedRule;

protected:
    void BeforeSave() override
    {
        // A bill being deleted needs no valid dates or prices, so its content is not checked. For
        // the other modes the check comes before the inherited step, which is not reached if the
        // check throws.
        if (SaveMode != SaveModes::Delete) checkBill();
        TSalesDatedRule::BeforeSave();
    }
    // Inside the batch, after the rows: the data server decides on other bills' dates and intervals and on closed months.
    void AfterAppendPost() override { queueChecks(QStringLiteral("APPEND")); }
    void AfterEditPost() override { queueChecks(QStringLiteral("MODIFY")); }

private:
    TADODataSet& master() const { return *GetDatasetInfo(DatasetKind::Master)->DataSet; }
    TADODataSet& rows() const { return *GetDatasetInfo(DatasetKind::Detail)->DataSet; }

    void checkBill()
    {
        TADODataSet& m = master();
        TADODataSet& r = rows();
        if (m.State() == dsBrowse && !m.IsEmpty()) m.Edit();
        TCheckFields check(&m, QString(), &r, Connection());
        check.RequiredMasterFields = QStringLiteral("ChangePriceDt,ComNo,DepotNo,PALEmpNo,PALDeptNo");
        check.RequiredDetailFields = QStringLiteral("PrdWithinNo");
        check.WriteMode = SaveMode;
        check.Check();
        // The start date is among the required fields checked just above, so only the closing date
        // is tested for null here. An empty closing date is accepted, and so is one equal to the
        // start date.
        const TField& start = m.FieldByName(field("ChangePriceDt"));
        const TField& end = m.FieldByName(field("AdjCloseDt"));
        if (!end.IsNull() && end.AsDateTime() < start.AsDateTime()) throw Exception(QStringLiteral("调价截止日期不能小于调价开始日期！"));
        bool priced = false;
        {
            // The scan uses a clone with its own cursor, so the rows' current position stays put.
            // It ends at the first price that is not zero.
            TDataSet all;
            all.Clone(r);
            for (all.First(); !all.Eof() && !priced; all.Next()) priced = numberOf(all, "TxPlanPrice") != 0;
        }
        // This has to come before the clean-up loop below, which would otherwise delete every row
        // of an unpriced bill and leave it empty.
        if (!priced) throw Exception(QStringLiteral("必须至少存在一条含税计划单价不为零的记录！"));
        // Rows without a taxed planned price are no prices; every other row is of the bill's kind.
        const Variant kind = m.FieldByName(field("BlKindNo")).Value();
        // Delete puts the cursor on the following row, so the loop goes on without Next; calling
        // it there would skip a row. With prices 10, 0, 0, 12 the two middle rows go and the first
        // and last remain.
        for (r.First(); !r.Eof();) {
            if (numberOf(r, "TxPlanPrice") == 0) {
                r.Delete();
                continue;
            }
            // Only an empty kind is filled in; a row that already carries one keeps it.
            if (r.FieldByName(field("BlKindNo")).IsNull()) {
                r.Edit();
                r.FieldByName(field("BlKindNo")).SetValue(kind);
                r.Post();
            }
            r.Next();
        }
    }
    void queueChecks(const QString& mode)
    {
        // Without a saved number there is no bill to check, so neither the procedure nor the
        // closed-month check is queued.
        if (SavedBillNo().isEmpty()) return;
        bills::callProcedure(*Connection(), QStringLiteral("CheckPlannedPriceBill;1"),
                             {{QStringLiteral("@BlNo"), Variant(SavedBillNo())}, {QStringLiteral("@Mode"), Variant(mode)}});
        QueueClosedMonth();
    }
};

} // namespace

TBillFormDescriptor TTBB018Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.Master = {Kind, QStringLiteral("SELECT * FROM TBB018"),
                QStringLiteral("BlNo,RecDt,RecManNo,ChangePriceDt,AdjCloseDt,BlKindNo,BlProcStateNo,BlActStateNo,OperationTypeNo,PALDeptNo,"
                               "PALEmpNo,DepotNo,ComNo,Memo"),
                field("BlNo")};
    // Rows are read from the view, but the column list names only what belongs to TBB019. Old
    // price, profit or loss, unit and tax rate are not in it: they come from the view or are
    // filled in by the form during entry.
    d.Detail = {QStringLiteral("TBB019"), QStringLiteral("SELECT * FROM VBB019"),
                QStringLiteral("BlNo,RowNo,RowMark,PrdWithinNo,TxPlanPrice,UnTxPlanPrice,BlKindNo,CostPrice,StockNum"), field("RowNo")};
    d.Result = {QStringLiteral("VBB018"), QStringLiteral("SELECT * FROM VBB018"), {}, field("BlNo")};
    d.MasterEdits = {{field("BlNo"), QStringLiteral("单据号码"), true},
                     {field("ComNo"), QStringLiteral("公司")},
                     {field("DepotNo"), QStringLiteral("调价仓库")},
                     {field("ChangePriceDt"), QStringLiteral("调价开始日期")},
                     {field("AdjCloseDt"), QStringLiteral("调价截止日期")},
                     {field("OperationTypeNo"), QStringLiteral("业务类型")},
                     {field("PALDeptNo"), QStringLiteral("损益部门")},
                     {field("PALEmpNo"), QStringLiteral("损益人员")},
                     {field("RecManNo"), QStringLiteral("制单人"), true},
                     {field("RecDt"), QStringLiteral("制单日期"), true},
                     {field("Memo"), QStringLiteral("备注")}};
    d.Lookups = {{field("ComNo"), QStringLiteral("TAF022")},
                 {field("DepotNo"), QStringLiteral("TAF062")},
                 {field("OperationTypeNo"), QStringLiteral("TAF080")},
                 {field("PALDeptNo"), QStringLiteral("TAF066_1")},
                 {field("PALEmpNo"), QStringLiteral("TAF074")},
                 {field("RecManNo"), QStringLiteral("TAF074")},
                 {field("PrdWithinNo"), QStringLiteral("TAF068_P")},
                 {field("MainMeasUnitNo"), QStringLiteral("TAF184")}};
    d.DetailColumns = {{field("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {field("PrdWithinNo"), 160, TCellEditorKind::Auto, false, false, QStringLiteral("商品")},
                       {field("OldTxPlanPrice"), 100, TCellEditorKind::Number, true, false, QStringLiteral("原含税计划单价")},
                       {field("TxPlanPrice"), 100, TCellEditorKind::Number, false, false, QStringLiteral("含税计划单价")},
                       {field("UnTxPlanPrice"), 100, TCellEditorKind::Number, false, false, QStringLiteral("未税计划单价")},
                       {field("MainMeasUnitNo"), 60, TCellEditorKind::Auto, true, false, QStringLiteral("单位")},
                       {field("CostPrice"), 90, TCellEditorKind::Number, true, false, QStringLiteral("成本单价")},
                       {field("StockNum"), 90, TCellEditorKind::Number, true, true, QStringLiteral("库存数量")},
                       {field("StockPAL"), 100, TCellEditorKind::Number, true, true, QStringLiteral("库存损益")}};
    // The profit or loss is listed with the cost because it gives the cost away: with untaxed
    // price 100, stock 10 and profit 200, the cost must be 80.
    d.CostFields = {field("CostPrice"), field("StockPAL")};
    d.Rule = RuleOf<TTBB018Rule>();
    d.PrintTemplate = Kind;
    return d;
}

TTBB018Form::TTBB018Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TBB018Form"));
    setWindowTitle(QStringLiteral("计划价"));
    auto* query = new QFormLayout(panQuery());
    const auto edit = [&](const char* name, const char* caption) {
        auto* e = new QLineEdit(panQuery());
        e->setObjectName(QLatin1String(name));
        query->addRow(QString::fromUtf8(caption), e);
        return e;
    };
    const auto lookup = [&](const char* name, const char* code, const char* caption) {
        auto* combo = new TvqLookUpComboBox2(panQuery());
        combo->setObjectName(QLatin1String(name));
        combo->setDispatchCode(QLatin1String(code));
        query->addRow(QString::fromUtf8(caption), combo);
        return combo;
    };
    qBlNo = edit("qBlNo", "单据号码:");
    qComNo = lookup("qComNo", "TAF022", "公司:");
    qPALDeptNo = AddDepartmentTree(*query, panQuery(), "qPALDeptNo", "损益部门:");
    qPALEmpNo = lookup("qPALEmpNo", "TAF074", "损益人员:");
    qOperationTypeNo = lookup("qOperationTypeNo", "TAF080", "业务类型:");
    // Operation types are shared between bill kinds, so the query offers just those of this kind.
    // The entry control gets the same filter at the end of the constructor.
    qOperationTypeNo->setFilter(QStringLiteral("BlKindNo = ") + sql::quotedLiteral(Kind));
    qOperationTypeNo->setFiltered(true);
    qPrdWithinNo = lookup("qPrdWithinNo", "TAF068", "商品名称:");
    qDepotNo = lookup("qDepotNo", "TAF062", "调价仓库:");
    qRecManNo = lookup("qRecManNo", "TAF074", "制单人:");
    ChangePriceDtFrom = new TDateEdit(panQuery());
    ChangePriceDtFrom->setObjectName(QStringLiteral("ChangePriceDtFrom"));
    ChangePriceDtTo = new TDateEdit(panQuery());
    ChangePriceDtTo->setObjectName(QStringLiteral("ChangePriceDtTo"));
    auto* days = new QHBoxLayout;
    days->addWidget(ChangePriceDtFrom);
    days->addWidget(new QLabel(QStringLiteral("至"), panQuery()));
    days->addWidget(ChangePriceDtTo);
    query->addRow(QStringLiteral("调价日期:"), days);
    qMemo = edit("qMemo", "备注:");
    // The default range runs from the first of the current month to today by the server's clock,
    // so on 17 March it is 1 to 17 March.
    const QDate today = GetServerDateTime(DataModule() ? &DataModule()->DBConn : nullptr).date();
    ChangePriceDtFrom->setDate(QDate(today.year(), today.month(), 1));
    ChangePriceDtTo->setDate(today);
    // The depots offered in the query are those of the chosen companies.
    connect(qComNo, &TvqLookUpComboBox2::VQOnChange, this, [this] {
        // The control can hold several companies separated by commas. The value "A, B" becomes
        // AscrpComNo IN ('A','B'), and with nothing chosen the filter is switched off and depots
        // of all companies are offered.
        const QString companies = TQueryConditionBuilder::ControlValue(*qComNo);
        QStringList quoted;
        for (const QString& c : companies.split(u',', Qt::SkipEmptyParts)) quoted << sql::quotedLiteral(c.trimmed());
        qDepotNo->setFilter(quoted.isEmpty() ? QString() : QStringLiteral("AscrpComNo IN (%1)").arg(quoted.join(u',')));
        qDepotNo->setFiltered(!quoted.isEmpty());
    });
    // The profit-and-loss person is one of the department's staff.
    if (auto* staff = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field("PALEmpNo")))) {
        staff->DepNoCompent = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field("PALDeptNo")));
        // Outside append and edit the answer is no value at all, which differs from the empty text
        // given while a bill being entered has no department yet.
        new TDepartmentStaffOffer(*staff, *this, [this]() -> std::optional<QString> {
            if (!entering()) return std::nullopt;
            return textOf(datasetMaster, "PALDeptNo");
        });
    }
    if (auto* types = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field("OperationTypeNo")))) {
        types->SetFilter(QStringLiteral("BlKindNo = ") + sql::quotedLiteral(Kind));
        types->SetFiltered(true);
    }
}

TTBB018Form::~TTBB018Form()
{
    // The handlers capture this form, so they are disconnected before its members are destroyed; a
    // late field change must not reach a form that is half gone.
    m_lineLinks.clear();
    m_links.clear();
}

bool TTBB018Form::entering() const { return GetFormState() == FormStates::Append || GetFormState() == FormStates::Edit; }

// The row handlers write into the current row, which is possible only while it is being edited or
// inserted.
bool TTBB018Form::rowEditing() const { return datasetDetail.State() == dsEdit || datasetDetail.State() == dsInsert; }

void TTBB018Form::FormShow()
{
    TvqQueryInputForm::FormShow();
    FillDepartmentTree(*qPALDeptNo, *this);
}

// The inherited defaults are set first, so the values here win. The closing date is left empty,
// which the save check accepts.
void TTBB018Form::InitNewRecord()
{
    TvqQueryInputForm::InitNewRecord();
    TvqDM* dm = DataModule();
    // The time of day is dropped, so dates are compared as whole days, both with the closing date
    // and with earlier bills.
    const DateTime today = DateTime::fromQDate(GetServerDateTime(dm ? &dm->DBConn : nullptr).date());
    for (const auto& [name, value] :
         {std::pair{"RecManNo", Variant(dm ? dm->LoginInfo.HandlerNo.trimmed() : QString())}, {"RecDt", Variant(today)},
          {"ChangePriceDt", Variant(today)}, {"BlKindNo", Variant(Kind)}, {"BlProcStateNo", Variant(QStringLiteral("STA"))},
          {"BlActStateNo", Variant(QStringLiteral("Active"))}})
        datasetMaster.FieldByName(field(name)).SetValue(value);
}

void TTBB018Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    for (const auto& c : Captions)
        if (TField* f = dataSet.FindField(field(c.name))) f->SetDisplayLabel(QString::fromUtf8(c.caption));
    // Two decimals are shown although the conversions keep four: 88.4956 appears as 88.50.
    for (const char* price : {"TxPlanPrice", "UnTxPlanPrice", "OldTxPlanPrice", "CostPrice", "StockPAL"})
        if (TField* f = dataSet.FindField(field(price))) f->SetDisplayFormat(QStringLiteral("##,##0.00"));
    if (&dataSet == &datasetMaster) {
        // The dataset can be opened again, so old links are dropped first; otherwise each change
        // would be handled once more per opening.
        m_links.clear();
        m_links.push_back(datasetMaster.FieldByName(field("ComNo")).OnChange.connect([this](TField&) {
            // Another company has other depots.
            if (entering() && !datasetMaster.FieldByName(field("DepotNo")).IsNull()) datasetMaster.FieldByName(field("DepotNo")).Clear();
            offerCompanyDepots();
            // Clearing the depot above already refreshes through the depot's own link. This call
            // covers a bill whose depot was empty before the company changed.
            if (entering()) RefreshStock();
        }));
        for (const char* name : {"DepotNo", "ChangePriceDt"})
            m_links.push_back(datasetMaster.FieldByName(field(name)).OnChange.connect([this](TField&) {
                if (entering()) RefreshStock();
            }));
        // The person is chosen from the department's staff, so a new department makes the old
        // choice invalid during entry.
        m_links.push_back(datasetMaster.FieldByName(field("PALDeptNo")).OnChange.connect([this](TField&) {
            if (entering() && !datasetMaster.FieldByName(field("PALEmpNo")).IsNull()) datasetMaster.FieldByName(field("PALEmpNo")).Clear();
        }));
        // Sets the depot filter for the company the bill already has, without waiting for the user
        // to change it.
        offerCompanyDepots();
    }
    if (&dataSet != &datasetDetail) return;
    // Links and helpers belong to the previous opening and are rebuilt together for the current
    // fields.
    m_lineLinks.clear();
    m_lineHelpers.clear();
    m_lineHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, field("RowNo")));
    m_lineHelpers.push_back(std::make_unique<TDatasetRowMark>(&datasetDetail, field("RowMark"), QString()));
    // The product brings its unit and tax rate into the row. The rate has its own change link
    // below, so a new product converts the price again: a taxed 113 is 100 untaxed at 0.13 but
    // 103.6697 at 0.09.
    m_lineHelpers.push_back(std::make_unique<TDataSetBringFieldsValue>(
        &datasetDetail, QStringLiteral("VAF068_3"), field("PrdWithinNo"), field("PrdWithinNo"), QStringLiteral("MainMeasUnitNo,Taxrate"),
        QStringLiteral("MainMeasUnitNo,Taxrate"), DataModule() ? &DataModule()->DBConn : nullptr));
    m_lineLinks.push_back(datasetDetail.FieldByName(field("PrdWithinNo")).OnChange.connect([this](TField&) { productChanged(); }));
    // The argument says which price leads. An edit of the taxed price or the rate keeps the taxed
    // price and derives the untaxed one; only an edit of the untaxed price works the other way.
    m_lineLinks.push_back(datasetDetail.FieldByName(field("TxPlanPrice")).OnChange.connect([this](TField&) { pricesChanged(true); }));
    m_lineLinks.push_back(datasetDetail.FieldByName(field("Taxrate")).OnChange.connect([this](TField&) { pricesChanged(true); }));
    m_lineLinks.push_back(datasetDetail.FieldByName(field("UnTxPlanPrice")).OnChange.connect([this](TField&) { pricesChanged(false); }));
}

// Limits the bill's depot control to the depots of its company. Without a company the filter is
// turned off, so all depots can be chosen.
void TTBB018Form::offerCompanyDepots()
{
    auto* depot = qobject_cast<TvqDBLookUpComboBox2*>(MasterControl(field("DepotNo")));
    if (!depot) return;
    const QString company = textOf(datasetMaster, "ComNo");
    depot->SetFilter(company.isEmpty() ? QString() : QStringLiteral("AscrpComNo = ") + sql::quotedLiteral(company));
    depot->SetFiltered(!company.isEmpty());
}

// Derives the other price from the one that changed, then the profit or loss of the stock. A taxed
// 113 at rate 0.13 gives 113 / 1.13 = 100; with cost 80 and stock 10 the profit is (100 - 80) * 10
// = 200. A missing rate counts as 0, which makes both prices equal.
void TTBB018Form::pricesChanged(bool fromTaxed)
{
    // Writing one price fires the change handler of the other. Without the flag the second call
    // would convert back from the rounded result and could alter the value just typed.
    if (m_converting || !entering() || !rowEditing()) return;
    m_converting = true;
    const double rate = numberOf(datasetDetail, "Taxrate");
    TField& taxed = datasetDetail.FieldByName(field("TxPlanPrice"));
    TField& untaxed = datasetDetail.FieldByName(field("UnTxPlanPrice"));
    try {
        if (fromTaxed) {
            if (taxed.IsNull()) taxed.SetValue(Variant(0.0));
            untaxed.SetValue(Variant(Currency::fromDouble(fourDecimals(taxed.AsFloat() / (1.0 + rate)))));
        } else {
            taxed.SetValue(Variant(Currency::fromDouble(fourDecimals(untaxed.AsFloat() * (1.0 + rate)))));
        }
        // The stock's profit or loss at the new untaxed price.
        writeValue(datasetDetail, "StockPAL",
                   Variant(Currency::fromDouble(
                       fourDecimals((numberOf(datasetDetail, "UnTxPlanPrice") - numberOf(datasetDetail, "CostPrice")) *
                                    numberOf(datasetDetail, "StockNum")))));
    } catch (...) {
        // The flag must fall on failure too, or no later price edit in this form would be
        // converted.
        m_converting = false;
        throw;
    }
    m_converting = false;
}

// Finds the taxed price from the latest bill for the same company, depot and product that starts
// strictly before the given date. With bills of 1 March at 10 and 5 March at 12, a bill of 5 March
// gets 10 and one of 6 March gets 12. On equal dates the higher ID wins, and the bill being
// entered is left out. The result is 0 when a product or date is missing or nothing is found, so 0
// can also mean no earlier price.
double TTBB018Form::PreviousTxPlanPrice(const QString& company, const QString& depot, const QString& product, const Variant& before) const
{
    if (!DataModule() || product.isEmpty() || before.isEmpty() || before.isNull()) return 0;
    auto previous = bills::openRows(DataModule()->DBConn,
                                    QStringLiteral("SELECT TOP 1 R.TxPlanPrice FROM TBB019 R INNER JOIN TBB018 M ON M.BlNo = R.BlNo "
                                                   "WHERE R.PrdWithinNo = :Prd AND M.ComNo = :Com AND M.DepotNo = :Depot "
                                                   "AND M.ChangePriceDt < :Dt AND M.BlNo <> :Own ORDER BY M.ChangePriceDt DESC, M.ID DESC"),
                                    {{QStringLiteral("Prd"), Variant(product)}, {QStringLiteral("Com"), Variant(company)},
                                     {QStringLiteral("Depot"), Variant(depot)}, {QStringLiteral("Dt"), before},
                                     {QStringLiteral("Own"), Variant(textOf(datasetMaster, "BlNo"))}});
    return previous->IsEmpty() || previous->Fields(0).IsNull() ? 0.0 : previous->Fields(0).AsFloat();
}

// Fills the current row's stock, cost, old price and profit or loss from the keys passed in. It
// leaves the row in edit state: RefreshStock posts it, while productChanged leaves it open for
// further typing.
void TTBB018Form::fillRow(const QString& company, const QString& depot, const Variant& date)
{
    const QString product = textOf(datasetDetail, "PrdWithinNo");
    double stock = 0;
    Currency cost;
    // Stock and cost stay 0 until product, company and depot are all known, so clearing one of
    // them wipes figures that no longer apply. The cost also needs the start date.
    if (!product.isEmpty() && !company.isEmpty() && !depot.isEmpty()) {
        TADOConnection* conn = DataModule() ? &DataModule()->DBConn : nullptr;
        stock = checks::FillDetailStock(datasetMaster, datasetDetail, field("DepotNo"), QString(), QString(), true, field("PrdWithinNo"),
                                        QString(), conn);
        if (!date.isEmpty() && !date.isNull()) cost = checks::GetCostPriceBefore(company, product, depot, date.toDateTime(), conn);
    }
    // RefreshStock arrives on rows in browse state, which must be opened before values can be
    // written.
    if (!rowEditing()) datasetDetail.Edit();
    writeValue(datasetDetail, "StockNum", Variant(std::nearbyint(stock * 100.0) / 100.0));
    writeValue(datasetDetail, "CostPrice", Variant(cost));
    writeValue(datasetDetail, "OldTxPlanPrice", Variant(PreviousTxPlanPrice(company, depot, product, date)));
    writeValue(datasetDetail, "StockPAL",
               Variant(Currency::fromDouble(fourDecimals((numberOf(datasetDetail, "UnTxPlanPrice") - cost.toDouble()) * stock))));
}

// Runs when the product of the row being typed changes. An emptied product still goes through
// fillRow, which sets the figures back to zero, and then skips the search for duplicates.
void TTBB018Form::productChanged()
{
    if (m_refreshing || !entering() || !rowEditing()) return;
    const QString product = textOf(datasetDetail, "PrdWithinNo");
    fillRow(textOf(datasetMaster, "ComNo"), textOf(datasetMaster, "DepotNo"), datasetMaster.FieldByName(field("ChangePriceDt")).Value());
    if (product.isEmpty()) return;
    // Another row of the same product is allowed, but told.
    TDataSet others;
    // The search moves through a clone because moving the detail dataset itself would post the row
    // still being typed.
    others.Clone(datasetDetail);
    // The clone contains the current row as well, so the row number tells it from a real
    // duplicate. If rows 1 and 3 hold the same product, a change in row 3 finds row 1, and the
    // message appears once however many there are.
    const int own = datasetDetail.FieldByName(field("RowNo")).AsInteger();
    for (others.First(); !others.Eof(); others.Next())
        if (textOf(others, "PrdWithinNo") == product && others.FieldByName(field("RowNo")).AsInteger() != own) {
            MessageBox(GetMessageParent(), QStringLiteral("此商品已经存在"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
            break;
        }
}

// Reloads the figures of every row after a change in the master. Outside entry, without rows or
// during a running refresh it does nothing.
void TTBB018Form::RefreshStock()
{
    if (!entering() || m_refreshing || !datasetDetail.Active() || datasetDetail.IsEmpty()) return;
    // The row in progress is posted first, so that what was typed is kept and the walk starts from
    // browse state.
    if (rowEditing()) datasetDetail.Post();
    const QString company = textOf(datasetMaster, "ComNo"), depot = textOf(datasetMaster, "DepotNo");
    const Variant date = datasetMaster.FieldByName(field("ChangePriceDt")).Value();
    m_refreshing = true;
    // The walk ends behind the last row, so the user's row is remembered and restored afterwards.
    const TBookmark at = datasetDetail.GetBookmark();
    try {
        for (datasetDetail.First(); !datasetDetail.Eof(); datasetDetail.Next()) {
            fillRow(company, depot, date);
            datasetDetail.Post();
        }
    } catch (...) {
        // If the flag stayed set after a failure, product changes and later refreshes would be
        // ignored.
        m_refreshing = false;
        throw;
    }
    m_refreshing = false;
    datasetDetail.GotoBookmark(at);
}

// Saving, editing and deleting share this one test, so they agree on when a bill may be changed.
// Saving passes the record being entered; the other two pass the current row of the result list.
bool TTBB018Form::openToChange(const TDataSet& bill) { return OpenToChange(*this, bill, {"ChangePriceDt", "ComNo", "PALDeptNo", "PALEmpNo"}); }

bool TTBB018Form::CheckBeforePost()
{
    if (!TvqQueryInputForm::CheckBeforePost()) return false;
    return openToChange(datasetMaster);
}

bool TTBB018Form::FormEditBefore()
{
    if (!TvqQueryInputForm::FormEditBefore()) return false;
    // With no result list open or no row in it there is no bill to test, and the inherited answer
    // stands.
    return !datasetResult.Active() || datasetResult.IsEmpty() || openToChange(datasetResult);
}

bool TTBB018Form::FormDeleteBefore()
{
    if (!TvqQueryInputForm::FormDeleteBefore()) return false;
    return !datasetResult.Active() || datasetResult.IsEmpty() || openToChange(datasetResult);
}

TSqlCondition TTBB018Form::GetStartCondition() const
{
    TSqlCondition c;
    // A condition that is true for every row, so that each later term can start with AND whether
    // or not others precede it.
    c.sql(QStringLiteral("1=1"));
    // A typed bill number is the whole condition.
    if (!qBlNo->text().trimmed().isEmpty()) {
        // The default date range would otherwise hide a bill from an earlier month whose number
        // the user typed.
        AddContains(c, "BlNo", qBlNo->text());
        return c;
    }
    AddDayRange(c, "ChangePriceDt", ChangePriceDtFrom, ChangePriceDtTo);
    // Products are stored in the rows, not in the bill, so they are matched through a subquery. A
    // bill qualifies when at least one of its rows has one of the chosen products.
    if (const QStringList products = ChosenKeys(qPrdWithinNo); !products.isEmpty())
        c.sql(QStringLiteral(" AND BlNo IN (SELECT BlNo FROM TBB019 WHERE PrdWithinNo IN ")).valueList(products).sql(QStringLiteral(")"));
    for (const auto& [combo, column] : {std::pair{qRecManNo, "RecManNo"}, {qComNo, "ComNo"}, {qOperationTypeNo, "OperationTypeNo"},
                                        {qPALEmpNo, "PALEmpNo"}, {qDepotNo, "DepotNo"}})
        AddChosen(c, column, combo);
    AddDepartmentTerm(c, "PALDeptNo", *qPALDeptNo);
    AddContains(c, "Memo", qMemo->text());
    return c;
}

} // namespace orvia::modules::sales
