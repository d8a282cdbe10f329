// Item reports without widgets: the item tree with its signed sums and
// running totals, the balance layout, and the formatted page's report data
// over period columns with a calculator standing in for the formula engine.

#include "framework/reports/ActiveReport.h"
#include "platform/db/Field.h"

#include <gtest/gtest.h>

#include <map>

using namespace orvia;

namespace {

// Items: number, name, parent, direction, indentation.
std::unique_ptr<TClientDataSet> itemRows(const std::vector<std::vector<Variant>>& rows)
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs().Add(QStringLiteral("ItemNo"), ftString, 20);
    ds->FieldDefs().Add(QStringLiteral("ItemName"), ftString, 40);
    ds->FieldDefs().Add(QStringLiteral("ParentNo"), ftString, 20);
    ds->FieldDefs().Add(QStringLiteral("Direction"), ftInteger);
    ds->FieldDefs().Add(QStringLiteral("SpaceLevel"), ftInteger);
    ds->CreateDataSet();
    for (const auto& r : rows)
        ds->AppendRecord(r);
    return ds;
}

// Origins: item number, origin number, kind, text.
std::unique_ptr<TClientDataSet> originRows(const std::vector<std::vector<Variant>>& rows)
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs().Add(QStringLiteral("ItemNo"), ftString, 20);
    ds->FieldDefs().Add(QStringLiteral("OriginNo"), ftInteger);
    ds->FieldDefs().Add(QStringLiteral("OriginKind"), ftString, 20);
    ds->FieldDefs().Add(QStringLiteral("OriginText"), ftString, 40);
    ds->CreateDataSet();
    for (const auto& r : rows)
        ds->AppendRecord(r);
    return ds;
}

// A row dataset of the plain layout with `values` value columns after the five fixed ones.
std::unique_ptr<TClientDataSet> valueRows(int values)
{
    auto ds = std::make_unique<TClientDataSet>();
    ds->FieldDefs().Add(QStringLiteral("Mark"), ftBoolean);
    ds->FieldDefs().Add(QStringLiteral("ID"), ftString, 20);
    ds->FieldDefs().Add(QStringLiteral("PID"), ftString, 20);
    ds->FieldDefs().Add(QStringLiteral("RcdFlg"), ftInteger);
    ds->FieldDefs().Add(QStringLiteral("ReportItemName"), ftString, 200);
    for (int i = 0; i < values; ++i)
        ds->FieldDefs().Add(QStringLiteral("V%1").arg(i), ftBCD);
    ds->CreateDataSet();
    return ds;
}

// The rows as "ID|caption|level|v0 v1 ...", an empty cell as "-".
QStringList written(TDataSet& rows)
{
    QStringList out;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        QStringList values;
        for (int c = rows.FieldByName("ReportItemName").Index() + 1; c < rows.FieldCount(); ++c)
            if (!rows.Fields(c).Calculated())
                values << (rows.Fields(c).IsNull() ? QStringLiteral("-") : QString::number(rows.Fields(c).Value().toCurrency().toDouble()));
        out << QStringLiteral("%1|%2|%3|%4")
                   .arg(rows.FieldByName("ID").AsString(), rows.FieldByName("ReportItemName").AsString())
                   .arg(rows.FieldByName("RcdFlg").AsInteger())
                   .arg(values.join(u' '));
    }
    return out;
}

struct ItemTree {
    TDataOrigins origins;
    TReportItem root;
    ItemTree(const std::vector<std::vector<Variant>>& items, const std::vector<std::vector<Variant>>& links,
             const std::map<int, std::vector<Variant>>& values)
    {
        root.Origins = &origins;
        auto o = originRows(links);
        origins.LoadFromDataSet(*o);
        for (int i = 0; i < origins.Count(); ++i)
            if (const auto it = values.find(origins.Item(i).OriginNo); it != values.end())
                origins.Item(i).Values = it->second;
        auto rows = itemRows(items);
        root.LoadChildren(*rows);
        root.MatchOrigins(*o);
    }
};

TEST(ItemTree, ChildrenInReverseRowOrderSignedSumsAndRunningTotals)
{
    // Values: opening, period 1, period 2.
    ItemTree tree({{"1", "资产", Variant::null(), 1, 0},
                   {"11", "现金", "1", 1, 1},
                   {"12", "借款", "1", -1, 1},
                   {"13", "空项", "1", 1, 1},
                   {"A01", "说明", "", 1, 0}},
                  {{"11", 1, "proc", "x"}, {"12", 2, "proc", "y"}, {"13", 3, "proc", "z"}, {"A01", 4, "proc", "w"}},
                  {{1, {Variant(Currency::fromInt(10)), Variant(Currency::fromInt(3)), Variant(Currency::fromInt(2))}},
                   {2, {Variant(Currency::fromInt(4)), Variant(Currency()), Variant(Currency::fromInt(1))}},
                   {3, {Variant::null(), Variant::null(), Variant::null()}},
                   {4, {Variant(Currency::fromInt(5)), Variant(Currency::fromInt(3)), Variant(Currency::fromInt(2))}}});
    ASSERT_EQ(tree.root.ChildCount(), 2);
    EXPECT_EQ(tree.root.ChildItem(0)->ReportItemNo, QStringLiteral("A01")); // rows 1, A01 become A01, 1
    const TReportItem& assets = *tree.root.ChildItem(1);
    QStringList order;
    for (int i = 0; i < assets.ChildCount(); ++i)
        order << assets.ChildItem(i)->ReportItemNo;
    EXPECT_EQ(order, (QStringList{"13", "12", "11"}));
    EXPECT_EQ(assets.GetLevel(), 1);
    EXPECT_EQ(assets.ChildItem(0)->GetLevel(), TRecordNode::DetailLevel);
    EXPECT_EQ(assets.GetValue(0).toCurrency(), Currency::fromInt(6)); // 10 - 4, the null child skipped

    auto rows = valueRows(5); // opening, period 1, its running total, period 2, its running total
    tree.root.CalcItem(*rows);
    EXPECT_EQ(written(*rows), (QStringList{
                                  "A01|说明|100|5 3 2 - -", // not numbered by an integer: the origin's values as they are
                                  "1|资产|1|6 3 9 1 10",
                                  "13|  空项|100|- - - - -",
                                  "12|  借款|100|4 - 4 1 5", // a zero period stays empty
                                  "11|  现金|100|10 3 13 2 15",
                              }));
    EXPECT_EQ(rows->FieldByName("PID").AsString(), QStringLiteral("1"));
}

TEST(ItemTree, PartsTakeTheSignAtTheOriginsAndTheBalanceLayoutShowsTheNegativePositive)
{
    const auto value = [](int v) { return Variant(Currency::fromInt(v)); };
    ItemTree tree({{"1", "往来", Variant::null(), 1, 0}, {"11", "甲", "1", 1, 1}, {"12", "乙", "1", 1, 1}},
                  {{"11", 1, "proc", "x"}, {"12", 2, "proc", "y"}},
                  {{1, {value(7), value(20), value(1), value(4)}}, {2, {value(-2), value(5), value(-3), value(-1)}}});
    const TReportItem& parent = *tree.root.ChildItem(0);
    EXPECT_EQ(parent.GetPartValue(0, 1).toCurrency(), Currency::fromInt(7));
    EXPECT_EQ(parent.GetPartValue(0, 2).toCurrency(), Currency::fromInt(-2));
    EXPECT_EQ(parent.GetPartValue(0, 0).toCurrency(), Currency::fromInt(5));

    tree.root.Mode = 1;
    for (int i = 0; i < tree.root.ChildCount(); ++i)
        tree.root.ChildItem(i)->Mode = 1;
    parent.ChildItem(0)->Mode = parent.ChildItem(1)->Mode = 1;
    auto rows = valueRows(8); // the opening block and one period block
    tree.root.CalcItem(*rows);
    rows->First();
    // Opening block: 25 - 7 + 2, the positive part 7, the negative part shown as 2, value 1 (20 + 5).
    // Period block: value 2 (1 - 3) - 4 + 1, value 3's positive part 4 and negative part 1, value 2.
    EXPECT_EQ(written(*rows).first(), QStringLiteral("1|往来|1|20 7 2 25 -5 4 1 -2"));
}

// Values by origin text and column: the period's start month (0 for the opening column).
class FakeCalculator : public TCalculate {
public:
    QStringList asked;
    int cancelAfter = -1;
    Variant Calculate(const TDataOrigin& origin, const DateTime& start, const DateTime&, int) override
    {
        asked << origin.OriginText + u'@' + (start.serial() == 0 ? QStringLiteral("0") : start.toString(QStringLiteral("MM")));
        const int month = start.serial() == 0 ? 0 : start.date().month();
        return Variant(Currency::fromInt(origin.OriginText.toInt() * 10 + month));
    }
    std::unique_ptr<TDataSet> OpenSource(const TDataOrigin& origin, const DateTime&, const DateTime&) override
    {
        auto rows = originRows({{origin.ItemNo, origin.OriginNo, origin.OriginKind, origin.OriginText}});
        return rows;
    }
};

struct Report {
    FakeCalculator calculator;
    TReportRecordNodeActive node;
    QStringList queries;
    TClientDataSet grid;

    explicit Report(std::vector<std::vector<Variant>> items, std::vector<std::vector<Variant>> links)
    {
        node.Calculator = &calculator;
        node.ItemSql = QStringLiteral("SELECT * FROM Items WHERE Report = %d");
        node.OriginSql = QStringLiteral("SELECT * FROM Origins WHERE Report = %d");
        node.QueryParam = 7;
        node.PeriodStart = DateTime::fromDate(2024, 1, 15);
        node.PeriodEnd = DateTime::fromDate(2024, 2, 20);
        node.OpenQuery = [this, items, links](const QString& sql) -> std::unique_ptr<TDataSet> {
            queries << sql;
            if (sql.contains(u"Items"))
                return itemRows(items);
            return originRows(links);
        };
        node.GridData = &grid;
        node.RowsPerPage = 20;
    }
    TActiveReport& data() { return *static_cast<TActiveReport*>(node.ReportData()); }
    void build()
    {
        node.Rebuild();
        data().PrepareDataSet(grid);
    }
    QStringList shown()
    {
        node.ShowPage();
        return written(grid);
    }
};

TEST(ActiveReport, ItemsOverPeriodColumnsWithZeroCellsEmptyAndSubItemsNeverComputed)
{
    Report report({{"1", "收入", Variant::null(), 1, 0}, {"11", "销售", "1", 1, 1}, {"12", "其他", "1", 1, 1}},
                  {{"11", 1, "proc", "3"}, {"12", 2, "subitem", "9"}});
    report.build();
    EXPECT_EQ(report.queries, (QStringList{"SELECT * FROM Items WHERE Report = 7", "SELECT * FROM Origins WHERE Report = 7"}));
    EXPECT_EQ(report.data().PeriodFieldNames(), (QStringList{"beginning", "202401", "202401_addup", "202402", "202402_addup"}));
    EXPECT_EQ(report.calculator.asked, (QStringList{"3@0", "3@01", "3@02"})); // per origin; "subitem" never asked
    EXPECT_EQ(report.data().GetLevelCount(), 1);
    EXPECT_EQ(report.data().Snapshot.RecordCount(), 3);
    // The item root is never a row: level button 0 shows the first item level, closed.
    report.node.PressLevel(0);
    EXPECT_EQ(report.shown(), QStringList{"1|收入|1|30 31 61 32 93"});
    report.node.PressLevel(report.node.LevelCount());
    EXPECT_EQ(report.shown(), (QStringList{"12|  其他|100|- - - - -", "11|  销售|100|30 31 61 32 93", "1|收入|1|30 31 61 32 93"}));
    ASSERT_TRUE(report.grid.FindField(QStringLiteral("Mark")));
    EXPECT_TRUE(report.grid.FieldByName("Mark").Calculated());

    // The rows behind a cell come from the calculator for the item's origin.
    TRecordNode* sales = report.node.VisibleAt(1);
    ASSERT_TRUE(sales);
    auto source = report.data().OpenCellSource(*sales, QStringLiteral("202402"));
    ASSERT_TRUE(source);
    EXPECT_EQ(source->FieldByName("OriginText").AsString(), QStringLiteral("3"));
    EXPECT_FALSE(report.data().OpenCellSource(*sales, QStringLiteral("199901")));
}

TEST(ActiveReport, ItemsNumberedByTextComputeTheirOwnPeriodsAndACancelLeavesTheRestZero)
{
    Report report({{"A", "甲", Variant::null(), 1, 0}, {"A1", "甲一", "A", 1, 1}, {"A2", "甲二", "A", 1, 1}},
                  {{"A1", 1, "proc", "1"}, {"A2", 2, "proc", "2"}});
    report.node.ComputeFlags = QStringLiteral("1101"); // no running totals but the last period's
    int calls = 0;
    report.calculator.OnProgress = [&calls](int, int) { return ++calls == 3; };
    report.build();
    report.node.PressLevel(report.node.LevelCount());
    // Per item, children first: the opening value, each period's, and the last period's running
    // total from the opening column's end (01-15); the third step cancels the rest.
    EXPECT_EQ(report.calculator.asked, (QStringList{"2@0", "2@01", "2@02", "2@01", "1@0", "1@01"}));
    EXPECT_EQ(report.shown(), (QStringList{"A2|  甲二|100|20 21 - 22 21", "A1|  甲一|100|10 11 - - -", "A|甲|1|- - - - -"}));
}

TEST(ActiveReport, APeriodWithoutBothDatesHasNoColumnsAndNoCalculation)
{
    Report report({{"1", "收入", Variant::null(), 1, 0}}, {{"1", 1, "proc", "3"}});
    report.node.PeriodStart = DateTime();
    report.build();
    EXPECT_TRUE(report.data().PeriodFieldNames().isEmpty());
    EXPECT_TRUE(report.calculator.asked.isEmpty());
    EXPECT_EQ(report.data().Rows->FieldCount(), 5);
}

} // namespace
