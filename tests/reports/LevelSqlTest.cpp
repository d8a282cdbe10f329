// The class-level SQL and column lists of the chooser's items, and the
// bill-state conditions.

#include "framework/controls/TSelectItems.h"
#include "framework/reports/levels/ClassLevelSql.h"
#include "framework/reports/levels/OrderGroupsByList.h"
#include "tests/reports/ReportRows.h"

#include <gtest/gtest.h>

using namespace orvia;

namespace {

// Adds one chosen item with class levels. The ticked levels are given as they appear in the column
// names, so each is turned into an index by subtracting offIndex: level 2 with offIndex 1 ticks
// index 1. Every item gets the tag Prd, the same name the expected joins use as their alias. The
// returned reference lets a caller set further properties, as the root value test does.
TSelectItem& levelItem(TSelectItems& items, const QString& code, const QString& name, int offIndex, int depth,
                       std::initializer_list<int> ticked, int groupIndex = 1)
{
    TSelectItem& item = items.Add();
    item.FieldName = code;
    item.NameField = name;
    item.TagName = QStringLiteral("Prd");
    item.GroupIndex = groupIndex;
    item.SetPeriodCount(depth);
    item.OffIndex = offIndex;
    for (int level : ticked)
        item.SetPeriodChecked(level - offIndex, true);
    item.SetSelected(true);
    return item;
}

// Each ticked level yields a number and a name column, cut from the path one step deeper than the
// level: level 1 gives GetSubPathEx(..., 2) and level 3 gives GetSubPathEx(..., 4). Level 2 is not
// ticked and gives no column.
TEST(ClassLevelSql, ProductClassLevelsCutFromThePaths)
{
    TSelectItems items;
    levelItem(items, QStringLiteral("PrdClsNo"), QStringLiteral("PrdClsNm"), 0, 3, {1, 3});
    levelItem(items, QStringLiteral("CustClsNo"), QStringLiteral("CustClsNm"), 0, 2, {}, 1); // joined, no columns
    TSelectItem& flat = items.Add();
    flat.FieldName = QStringLiteral("ComNo");
    flat.NameField = QStringLiteral("ComNm");
    flat.GroupIndex = 1;
    flat.SetSelected(true); // Depth -1: in no builder
    // The whole text is compared, line breaks and blanks included, so a change in the builder's
    // spacing fails here too.
    EXPECT_EQ(BuildProductClassSql(items, 1),
              QStringLiteral("select a.PrdWithinNo as PrdWithinNo_2,a.PrdNm as PrdNm_2\r\n"
                             ",dbo.GetSubPathEx(Prd.NoPath, 2) as PrdClsNo1\r\n"
                             ",dbo.GetSubPathEx(Prd.NamePath, 2) as PrdClsNm1\r\n"
                             ",dbo.GetSubPathEx(Prd.NoPath, 4) as PrdClsNo3\r\n"
                             ",dbo.GetSubPathEx(Prd.NamePath, 4) as PrdClsNm3\r\n"
                             "from TAF068 as a \r\n"
                             "LEFT JOIN\r\n TAF067 as Prd\r\n ON a.PrdClsNo = Prd.ClsNo\r\n"
                             "LEFT JOIN\r\n TAF067 as Prd\r\n ON a.PrdClsNo = Prd.ClsNo\r\n"));
    // No item has group index 2, so only the base select is left, without class columns or joins.
    // The suffix _2 is the same for both calls and therefore does not come from the group index.
    EXPECT_EQ(BuildProductClassSql(items, 2), QStringLiteral("select a.PrdWithinNo as PrdWithinNo_2,a.PrdNm as PrdNm_2\r\nfrom TAF068 as a \r\n"));
    // The lists are not limited to items with levels: the flat item adds its two fields under
    // their plain names, while the item without ticks adds nothing. The group list below keeps
    // just the name fields.
    EXPECT_EQ(GetLevelFieldList(items), QStringLiteral("PrdClsNo1,PrdClsNm1,PrdClsNo3,PrdClsNm3,ComNo,ComNm"));
    EXPECT_EQ(GetGroupFieldList(items), QStringLiteral("PrdClsNm1,PrdClsNm3,ComNm"));
    // The lookup splits a column name back into the item's position and the level. PrdClsNm2 is
    // not found although the depth is 3, because level 2 is not ticked.
    const LevelFieldMatch match = FindLevelField(QStringLiteral("PrdClsNm3"), items);
    EXPECT_TRUE(match.found);
    EXPECT_EQ(match.itemIndex, 0);
    EXPECT_EQ(match.level, 3);
    EXPECT_FALSE(FindLevelField(QStringLiteral("PrdClsNm2"), items).found);
}

// With offIndex 1 the ticked index 1 stands for level 2. Both the column name and the cut must use
// the level, not the index: DeptNo2 is cut at 3, that is 2 + 1. If list and SQL numbered
// differently, the list would name columns the query does not return.
TEST(ClassLevelSql, AFirstLevelAboveZeroNamesTheSameColumnsInListAndSql)
{
    TSelectItems items;
    levelItem(items, QStringLiteral("DeptNo"), QStringLiteral("DeptNm"), 1, 3, {2});
    EXPECT_EQ(GetLevelFieldList(items), QStringLiteral("DeptNo2,DeptNm2"));
    // The last argument, 7, becomes the suffix of the two base columns, DeptNo_7 and DeptNm_7; the
    // level columns do not carry it.
    EXPECT_EQ(BuildDeptLevelSql(items, 1, 7),
              QStringLiteral("select b.DeptNo as DeptNo_7,b.DeptNm as DeptNm_7\r\n"
                             ",dbo.GetSubPathEx(Prd.DeptNoPath, 3) as DeptNo2\r\n"
                             ",dbo.GetSubPathEx(Prd.DeptNamePath, 3) as DeptNm2\r\n"
                             "from TAF066 as b\r\nLEFT JOIN\r\n"
                             "(SELECT a.DeptNo,a.NoPath as DeptNoPath,a.NamePath as DeptNamePath FROM TAF066 as a) as Prd\r\n"
                             "ON b.DeptNo=Prd.DeptNo \r\n"));
}

TEST(ClassLevelSql, ARootValueIsWrittenAsALiteral)
{
    TSelectItems items;
    levelItem(items, QStringLiteral("CustClsNo"), QStringLiteral("CustClsNm"), 0, 1, {1}).RootValue = QStringLiteral("0'1");
    // The quote in 0'1 is doubled so that it does not end the SQL literal. The slash before the
    // percent sign keeps the pattern to that one code: a path starting with /0'12/ does not match.
    EXPECT_TRUE(BuildCustomerClassSql(items, 1).contains(QStringLiteral("WHERE ClsNoPath LIKE '/0''1/%') as Prd")));
}

TEST(BillStates, ConditionsByKindAndMode)
{
    // One shape serves all three tables below: the kinds as passed in, the mode, and the exact
    // text expected back.
    struct Case {
        QString kinds;
        int mode;
        QString expected;
    };
    // The mode changes the states for the same kind: TBC013 gives END, then REA and END, then REA
    // for modes 0, 1 and 2. Blanks around a kind are ignored. C001 is a part of TBC001, and
    // TBC001_9 begins with it, yet neither may match.
    const std::vector<Case> filters = {
        {QStringLiteral("TBC013"), 0, QStringLiteral(" BlProcStateNo IN('END')")},
        {QStringLiteral("TBC013"), 1, QStringLiteral(" BlProcStateNo IN('REA','END')")},
        {QStringLiteral("TBC013"), 2, QStringLiteral(" BlProcStateNo IN('REA')")},
        {QStringLiteral(" TBC007 "), 0, QStringLiteral(" BlProcStateNo IN('REA','END')")},
        {QStringLiteral("C001"), 0, QString()}, // only whole kinds are found
        {QStringLiteral("TBC001_9"), 0, QString()},
    };
    for (const Case& c : filters)
        EXPECT_EQ(GetBillStateFilter(c.kinds, c.mode), c.expected) << c.kinds.toStdString();
    // The closing "Not BlKindNo in" part lets bills of all other kinds through, so only the listed
    // kinds are restricted by state. The form follows the number of kinds passed in: "TBC001,
    // TXX001" keeps the bracketed form for several kinds even though one pair remains. Where no
    // listed kind is left, the result is a condition that holds for every row, not an empty text.
    const std::vector<Case> conditions = {
        {QStringLiteral("TBC001"), 0, QStringLiteral("( BlProcStateNo IN('REA') OR  Not BlKindNo in ('TBC001'))")},
        {QStringLiteral("TBC001,TBC007"), 0,
         QStringLiteral("(( (BlKindNo='TBC001' and  BlProcStateNo IN('REA'))or (BlKindNo='TBC007' and  BlProcStateNo "
                        "IN('REA','END'))) OR  Not BlKindNo in ('TBC001','TBC007'))")},
        // A kind the table does not list restricts nothing, alone or among others.
        {QStringLiteral("TXX001"), 0, QStringLiteral(" 1=1 ")},
        {QStringLiteral("TBC001, TXX001"), 0,
         QStringLiteral("(( (BlKindNo='TBC001' and  BlProcStateNo IN('REA'))) OR  Not BlKindNo in ('TBC001'))")},
        {QStringLiteral(" , "), 0, QStringLiteral(" 1=1 ")},
        {QString(), 0, QStringLiteral(" 1=1 ")},
    };
    for (const Case& c : conditions)
        EXPECT_EQ(BuildBillStateCondition(c.kinds, c.mode), c.expected) << c.kinds.toStdString();
    // The same states as data for a procedure to bind: the kinds the table lists, with their states.
    const std::vector<Case> lists = {
        {QStringLiteral("TBC001, TXX001,TBC007"), 0, QStringLiteral("TBC001\tREA\nTBC007\tREA,END")},
        {QStringLiteral("TBC013"), 1, QStringLiteral("TBC013\tREA,END")},
        {QStringLiteral("TXX001"), 0, QString()},
    };
    // A tab separates a kind from its states and a line feed separates the kinds. Unlisted kinds
    // are dropped, so TXX001 alone gives an empty text here, where the condition builder gives
    // 1=1.
    for (const Case& c : lists)
        EXPECT_EQ(BuildBillStateList(c.kinds, c.mode), c.expected) << c.kinds.toStdString();
}

TEST(OrderGroupsByList, ACodeListOrdersALevelWithMissingValuesFirstAndNullsLast)
{
    orvia::testing::BuiltReport r;
    // The tree puts later rows first, so before ordering the groups read 票据, 其它, the null group,
    // 银行, 现金.
    r.rows = orvia::testing::reportRows(QStringLiteral("Fund:s,Bank:s"),
                                 {{"现金", "a"}, {"银行", "b"}, {Variant::null(), "c"}, {"其它", "d"}, {"票据", "e"}});
    r.build(QStringLiteral("Fund"));
    TSelectItems items;
    // The reference is kept because the same item is deselected further down; no other item is
    // added in between.
    TSelectItem& fund = items.Add();
    fund.FieldName = fund.NameField = QStringLiteral("Fund");
    fund.SetSelected(true);
    auto order = orvia::testing::reportRows(QStringLiteral("Fund:s"), {{"银行"}, {"现金"}, {"票据"}});
    OrderGroupsByList(*r.data, r.root(), QStringLiteral("Fund"), *order, items);
    // 其它 is not in the code list and comes first, the three listed values follow in list order,
    // and the null group, read as an empty text, ends the level.
    EXPECT_EQ(orvia::testing::childTexts(r.root()), (QStringList{"其它", "银行", "现金", "票据", ""}));
    EXPECT_TRUE(r.root().OrderFixed);
    // OrderFixed is set by now, so the sort compares no values: the result is the previous order
    // read backwards, which also moves the null group to the front.
    SortGroupLevel(r.root(), false, 2); // a prescribed order is only turned round
    EXPECT_EQ(orvia::testing::childTexts(r.root()), (QStringList{"", "票据", "现金", "银行", "其它"}));
    // An item that is not chosen orders nothing.
    orvia::testing::BuiltReport again;
    again.rows = orvia::testing::reportRows(QStringLiteral("Fund:s"), {{"现金"}, {"银行"}});
    again.build(QStringLiteral("Fund"));
    fund.SetSelected(false);
    OrderGroupsByList(*again.data, again.root(), QStringLiteral("Fund"), *order, items);
    // The deselected item leaves the build order as it was, the later row first.
    EXPECT_EQ(orvia::testing::childTexts(again.root()), (QStringList{"银行", "现金"}));
}

} // namespace
