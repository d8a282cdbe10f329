/*
 * Builds sample reports over fixed in-memory rows. RegisterSampleReportProcedures puts three
 * procedures into the procedure registry, and the sales and balance forms pick theirs by name in
 * their constructors. Each of these forms then supplies its grouping fields and totals through
 * overrides, whose field names must match the columns that salesRows and balanceRows build. The
 * item report takes another path: its page node carries SQL for items and origins plus a
 * calculator that turns an origin and a period into a value.
 */
#include "tests/forms/reports/SampleReports.h"

#include "database/procedures/ProcedureSupport.h"
#include "platform/core/DateTime.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "protocol/TParameters.h"

#include <QRegularExpression>

namespace orvia::samples {

using namespace orvia::procedures;

namespace {

// Leading columns shared by both row builders. addRow receives plain value lists, so every row
// must start with these five values in this order; a column added here needs a value in both
// builders.
std::vector<db::ColumnInfo> fixedColumns()
{
    return {column("ID", ftInteger), column("TotalSum", ftString, 20), column("RcdFlg", ftInteger),
            column("YearMonth", ftString, 6), column("YearMonthNo", ftInteger)};
}

// With `discount` a column "Discount" that is 0 on every row follows.
std::unique_ptr<db::Cursor> salesRows(const ProcedureCall& call, bool discount)
{
    auto columns = fixedColumns();
    for (auto c : {column("CustNo", ftString, 20), column("CustName", ftString, 40), column("BillDt", ftDateTime),
                   column("Qty", ftInteger), column("Amount", ftCurrency), column("Profit", ftCurrency),
                   column("ProfitRate", ftFloat), column("OverState", ftString, 10)})
        columns.push_back(c);
    if (discount)
        columns.push_back(column("Discount", ftCurrency));
    auto rows = std::make_unique<RowsCursor>(columns);
    // The columns are already in place here, so an empty run still returns a cursor that describes
    // its fields, just without rows.
    if (call.param(QStringLiteral("@EmptyRun")).value.toInt() == 1)
        return rows;
    struct Sale {
        const char* cust;
        const char* name;
        int y, m, d;
        int qty;
        int64_t amount, profit; // in hundredths
        const char* state;
    };
    // Customer 0001 is deliberately spread out in the list: its sales are neither adjacent nor in
    // date order. Its January sales are the first and fourth entries, so that group should total 2
    // + 4 = 6 for Qty and 100.10 + 400.40 = 500.50 for Amount.
    const Sale sales[] = {
        {"0001", "华东商贸", 2024, 1, 5, 2, 10010, 2010, "未逾期"}, {"0001", "华东商贸", 2024, 2, 9, 1, 5000, 1000, "逾期"},
        {"0002", "新华百货", 2024, 1, 20, 3, 30030, 3000, "未逾期"}, {"0001", "华东商贸", 2024, 1, 28, 4, 40040, 4000, "未逾期"},
        {"0003", "东方家电", 2024, 3, 1, 1, 1000, 100, "未逾期"},
    };
    int id = 0;
    for (const Sale& s : sales) {
        const DateTime dt = DateTime::fromDate(s.y, s.m, s.d);
        // The month is padded to two digits so that the text is six characters long and sorts by
        // date: January 2024 gives "202401", and 202401 as the number.
        const QString ym = QStringLiteral("%1%2").arg(s.y).arg(s.m, 2, 10, QLatin1Char('0'));
        // Values follow the column order exactly. Amounts go from hundredths to ten-thousandths,
        // so 10010 becomes 1001000, which stands for 100.10. The rate divides by the amount, so an
        // added sale needs a nonzero one. Names and states hold Chinese text and need fromUtf8;
        // fromLatin1 would garble them.
        std::vector<Variant> row{++id, QString(), 100, ym, ym.toInt(), QString::fromLatin1(s.cust), QString::fromUtf8(s.name), dt,
                                 s.qty, Currency::fromScaled(s.amount * 100), Currency::fromScaled(s.profit * 100),
                                 double(s.profit) / double(s.amount), QString::fromUtf8(s.state)};
        // Discount is the last column, so its value has to be appended after all the others, and
        // only when the column exists.
        if (discount)
            row.push_back(Currency::fromInt(0));
        rows->addRow(std::move(row));
    }
    return rows;
}

// Ignores its call, so the same four rows come back on each run.
std::unique_ptr<db::Cursor> balanceRows(const ProcedureCall&)
{
    auto columns = fixedColumns();
    for (auto c : {column("CustName", ftString, 40), column("BlProcStateNo", ftString, 10), column("Balance", ftCurrency)})
        columns.push_back(c);
    auto rows = std::make_unique<RowsCursor>(columns);
    struct Balance {
        const char* ym;
        const char* cust;
        const char* state;
        int balance;
    };
    // February precedes January for the first customer, and the second customer has two states in
    // the same month, so code reading these rows can't assume month order or one row per customer
    // and month.
    const Balance balances[] = {{"202302", "华东商贸", "REA", 7}, {"202301", "华东商贸", "REA", 4},
                                {"202302", "新华百货", "REA", 2}, {"202302", "新华百货", "END", 5}};
    int id = 0;
    for (const Balance& b : balances)
        rows->addRow({++id, QString(), 100, QString::fromLatin1(b.ym), QString::fromLatin1(b.ym).toInt(),
                      QString::fromUtf8(b.cust), QString::fromLatin1(b.state), Currency::fromInt(b.balance)});
    return rows;
}

} // namespace

// Can be called repeatedly: the local static runs the lambda on the first call only, so no
// procedure is registered twice.
void RegisterSampleReportProcedures()
{
    static const bool done = [] {
        ProcedureRegistry::instance().registerProcedure({QStringLiteral("RptSampleSales"),
                                                         {returnValue(), input("@EmptyRun", ftInteger)},
                                                         [](const ProcedureCall& call) { return salesRows(call, false); }});
        // Declares @EmptyRun as well, because TDiscountSalesReport inherits the SetQueryParams
        // that sets it.
        ProcedureRegistry::instance().registerProcedure({QStringLiteral("RptSampleSalesDiscount"),
                                                         {returnValue(), input("@EmptyRun", ftInteger)},
                                                         [](const ProcedureCall& call) { return salesRows(call, true); }});
        ProcedureRegistry::instance().registerProcedure({QStringLiteral("RptSampleBalance"), {returnValue()}, balanceRows});
        return true;
    }();
    (void)done;
}

TSampleSalesReport::TSampleSalesReport(QWidget* parent) : TvqReportFormExtend(parent)
{
    setObjectName(QStringLiteral("TSampleSalesReport"));
    setWindowTitle(QStringLiteral("销售汇总表"));
    ResultDataset.SetProcedureName(QStringLiteral("RptSampleSales;1"));
}

void TSampleSalesReport::InitGroupItems(TSelectItems& items)
{
    TSelectItem& cust = items.Add();
    cust.FieldName = QStringLiteral("CustNo");
    cust.NameField = QStringLiteral("CustName");
    cust.Caption = QStringLiteral("客户");
    cust.SetSelected(true);
    TSelectItem& month = items.Add();
    SetDateGroupItem(month, QStringLiteral("BillDt"), QStringLiteral("日期"));
    month.SetSelected(true);
    month.SetPeriodChecked(2, true);
    // The optional hook runs last, so its items follow customer and date; an unset hook is
    // skipped.
    if (MoreGroupItems)
        MoreGroupItems(items);
}

void TSampleSalesReport::InitTotalVariants(TAggregateList& list)
{
    list.Add<TSumVariant>(QStringLiteral("Qty"));
    list.Add<TSumVariant>(QStringLiteral("Amount"));
    list.Add<TSumVariant>(QStringLiteral("Profit"));
    // A group's rate can't be had by adding row rates. For customer 0001 in January the rows give
    // about 0.201 + 0.100 = 0.301, while 60.10 / 500.50 is about 0.120.
    list.Add<TDivisionVariant>(QStringLiteral("ProfitRate"), QStringLiteral("Amount"), QStringLiteral("Profit"));
    list.Add<TAccountDtOverVariant>(QStringLiteral("OverState"));
}

void TSampleSalesReport::SetQueryParams(TParameters& params, bool emptyRun)
{
    params.ParamByName(QStringLiteral("@EmptyRun")).SetValue(emptyRun ? 1 : 0);
}

TSampleBalanceReport::TSampleBalanceReport(QWidget* parent) : TvqReportFormExtend(parent)
{
    setObjectName(QStringLiteral("TSampleBalanceReport"));
    setWindowTitle(QStringLiteral("往来余额表"));
    ResultDataset.SetProcedureName(QStringLiteral("RptSampleBalance;1"));
}

void TSampleBalanceReport::InitGroupItems(TSelectItems& items)
{
    // std::tuple deduces const char* for each literal, so both entries have the same type despite
    // their different lengths, which the braced list requires.
    for (const auto& [code, name, caption] : {std::tuple{"CustName", "CustName", "客户"}, std::tuple{"YEARMONTH", "YearMonth", "月份"}}) {
        TSelectItem& item = items.Add();
        item.FieldName = QString::fromLatin1(code);
        item.NameField = QString::fromLatin1(name);
        item.Caption = QString::fromUtf8(caption);
        item.SetSelected(true);
    }
}

void TSampleBalanceReport::InitTotalVariants(TAggregateList& list)
{
    list.Add<TDownVariant>(QStringLiteral("Balance"), QString(), true);
}

void TSampleBalanceReport::CreatePages()
{
    TvqReportFormExtend::CreatePages();
    // The conditions split the sample rows by state: three carry REA (7, 4 and 2) and one carries
    // END (5).
    Pages->AddPage(QStringLiteral("已审核"), QStringLiteral("BlProcStateNo = 'REA'"));
    Pages->AddPage(QStringLiteral("已完成"), QStringLiteral("BlProcStateNo = 'END'"));
}

} // namespace orvia::samples

namespace orvia::samples {

TDiscountSalesReport::TDiscountSalesReport(QWidget* parent) : TSampleSalesReport(parent)
{
    setObjectName(QStringLiteral("TDiscountSalesReport"));
    // The base constructor has already set the plain sales procedure, so this call replaces it.
    // The Discount total below depends on this, since only this procedure returns that column.
    ResultDataset.SetProcedureName(QStringLiteral("RptSampleSalesDiscount;1"));
}

void TDiscountSalesReport::InitTotalVariants(TAggregateList& list)
{
    TSampleSalesReport::InitTotalVariants(list);
    list.Add<TSumVariant>(QStringLiteral("Discount"));
}

} // namespace orvia::samples

namespace orvia::samples {

namespace {

// Produces predictable values from the origin text and the starting month, so a cell shows which
// origin and period it came from.
class TMonthCalculator : public TCalculate {
public:
    Variant Calculate(const TDataOrigin& origin, const DateTime& start, const DateTime&, int) override
    {
        // A start with serial 0 counts as month 0 instead of being read as a date. Text "3" gives
        // 3 * 10 + 1 = 31 for January and 30 for a zero start; text that isn't a number counts as
        // 0 and leaves the month alone.
        const int month = start.serial() == 0 ? 0 : start.date().month();
        return Variant(Currency::fromInt(origin.OriginText.toInt() * 10 + month));
    }
    // The rows behind a value: one line naming the origin and the period's first day.
    std::unique_ptr<TDataSet> OpenSource(const TDataOrigin& origin, const DateTime& start, const DateTime&) override
    {
        auto rows = std::make_unique<TClientDataSet>();
        rows->FieldDefs().Add(QStringLiteral("OriginText"), ftString, 20);
        rows->FieldDefs().Add(QStringLiteral("FromDay"), ftString, 20);
        // The field definitions must exist before the dataset is created, and the record can be
        // appended only afterwards, with its values in definition order.
        rows->CreateDataSet();
        rows->AppendRecord({origin.OriginText, start.toString(QStringLiteral("yyyy-MM-dd"))});
        return rows;
    }
};

} // namespace

TSampleItemReport::TSampleItemReport(QWidget* parent) : TvqReportFormExtend(parent), m_calculator(std::make_unique<TMonthCalculator>())
{
    setObjectName(QStringLiteral("TSampleItemReport"));
    setWindowTitle(QStringLiteral("收入明细表"));
}

// Defined here, where the calculator's type is complete, as unique_ptr needs when it deletes the
// object.
TSampleItemReport::~TSampleItemReport() = default;

void TSampleItemReport::CreatePages()
{
    TvqReportFormExtend::CreatePages();
    TReportRecordNodeActive* node = Pages->AddPage(QStringLiteral("收入"), QString(), 1).ActiveNode();
    // The node gets a plain pointer while the form keeps ownership, so m_calculator must not be
    // reset while the node can still calculate.
    node->Calculator = m_calculator.get();
    node->QueryParam = 3;
    // The first SELECT names the columns and the others match by position. Item 1 is the parent of
    // 11, 12 and 13. With 3 in place of %d its Direction is 3 - 2 = 1, the same as its children's.
    node->ItemSql = QStringLiteral(
        "SELECT '1' AS ItemNo, '收入' AS ItemName, '' AS ParentNo, %d - 2 AS Direction, 0 AS SpaceLevel "
        "UNION ALL SELECT '11', '销售收入', '1', 1, 1 UNION ALL SELECT '12', '其他收入', '1', 1, 1 "
        "UNION ALL SELECT '13', '未用项目', '1', 1, 1");
    // Passed to the calculator, texts '3' and '5' give 31 and 51 for January. Item 13 has a
    // different OriginKind from the other two.
    node->OriginSql = QStringLiteral("SELECT '11' AS ItemNo, 1 AS OriginNo, 'proc' AS OriginKind, '3' AS OriginText "
                                     "UNION ALL SELECT '12', 2, 'proc', '5' UNION ALL SELECT '13', 3, 'subitem', '7'");
    node->PeriodStart = DateTime::fromDate(2024, 1, 1);
    node->PeriodEnd = LastDay;
}

void TSampleItemReport::SetupDataSetFields(TDataSet& dataSet)
{
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        TField& f = dataSet.Fields(i);
        const QString name = f.FieldName();
        if (name == u"ReportItemName")
            f.SetDisplayLabel(QStringLiteral("项目"));
        else if (name == u"beginning")
            f.SetDisplayLabel(QStringLiteral("年初数"));
        else if (name.endsWith(QStringLiteral("_addup")))
            f.SetDisplayLabel(QStringLiteral("本年累计"));
        else if (name.size() == 6 && name.front().isDigit())
            f.SetDisplayLabel(name.left(4) + QStringLiteral("年") + name.mid(4) + QStringLiteral("月"));
    }
}

// Appends the month columns in grid order, without clearing the list first. The pattern demands
// six digits, so "beginning" and names ending in "_addup" stay out.
void TSampleItemReport::GetTrendPeriods(QStringList& fields)
{
    static const QRegularExpression month(QStringLiteral("^\\d{6}$"));
    for (int i = 0; i < GridConnect.FieldCount(); ++i)
        if (month.match(GridConnect.Fields(i).FieldName()).hasMatch())
            fields << GridConnect.Fields(i).FieldName();
}

} // namespace orvia::samples
