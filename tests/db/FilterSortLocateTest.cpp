/*
 * Checks how a dataset narrows, orders and searches its rows. Most tests start from the five-item
 * recordset, change the view through a filter, a sort or bookmarks, and compare the IDs met from
 * first to last with an expected list. The searches are checked for what they find and for where
 * they leave the cursor. The last test repeats lookups between edits, sorts, deletions and
 * filters, so its steps build on each other and their order matters.
 */
#include "DbTestSupport.h"

#include "platform/core/Exceptions.h"
#include "platform/db/FilterExpression.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::test;

namespace {

// The dataset is opened anew for each test, so filters, sorts and edits do not carry over from one
// to the next.
class FilterSortLocateTest : public ::testing::Test {
protected:
    void SetUp() override { ds.OpenOnRecordset(itemRecordset(fiveItems())); }
    TDataSet ds;
};

TEST_F(FilterSortLocateTest, FiltersSelectTheRightRows)
{
    struct Case {
        const char* filter;
        std::vector<int> ids;
    };
    // The case about binding would tell the groupings apart: rows 2 and 5 pass by their b, row 4
    // by its a and 10.25, while grouping from the left would apply Amount > 2 to them all and
    // leave only row 4. Numbers may be written in quotes and are compared as numbers.
    const Case cases[] = {
        {"ID='1' or ID='2'", {1, 2}},
        {"ID = 3", {3}},
        {"ID <> 3 and ID >= 2", {2, 4, 5}},
        {"ID<2 or ID>4", {1, 5}},
        {"ID <= 2", {1, 2}},
        {"Code like 'a%'", {1, 4}},           // texts ignore case
        {"Code LIKE '*0_'", {}},              // no single-character wildcard
        {"Name like '%err%'", {3, 5}},
        {"Name like '*an*'", {2}},
        {"Name like 'B%y'", {5}},
        {"Name not like 'b%'", {1, 3, 4}},
        {"(Code like 'a%' or Code like 'b%') and Amount > 1", {1, 2, 4}},
        {"Code like 'b%' or Code like 'a%' and Amount > 2", {2, 4, 5}}, // and binds tighter
        {"Amount = null", {3}},
        {"Amount is null or ID = 1", {1, 3}},
        {"Amount <> NULL and Amount < 1.6", {1, 5}},
        {"Amount is not null and Amount >= '2'", {2, 4}},
        {"Amount = 0.005", {5}},
        {"ID in (2, '4', 9)", {2, 4}},
        {"Code not in ('A01','b02')", {3, 4, 5}},
        {"[Name] = 'CHERRY'", {3}},
        {"ID = ''", {}}, // '' is no number: matches nothing
        {"Name = 'it''s'", {}},
    };
    // Switched on before any filter text is set, so each SetFilter below takes effect at once.
    ds.SetFiltered(true);
    for (const auto& c : cases) {
        ds.SetFilter(QString::fromUtf8(c.filter));
        EXPECT_EQ(ids(ds), c.ids) << c.filter;
        // The count must follow the filter too, and not only the walk with the cursor.
        EXPECT_EQ(ds.RecordCount(), int(c.ids.size())) << c.filter;
    }
    ds.SetFiltered(false);
    EXPECT_EQ(ds.RecordCount(), 5);
}

TEST_F(FilterSortLocateTest, BadFiltersAreRefusedAndKeepTheOldOne)
{
    // Leaves rows 3, 4 and 5. The count of 3 after each refused text shows that this filter is
    // still in force.
    ds.SetFilter("ID > 2");
    ds.SetFiltered(true);
    // Besides broken syntax the list holds an unknown field, a text that is no number for ID, and
    // an ordering comparison with null, which are refused when the filter is set and not when rows
    // are tested.
    for (const char* bad : {"ID =", "Nope = 1", "ID = 'x'", "(ID = 1", "ID = 1 ID", "Code like", "ID ! 1",
                            "Name = 'open", "ID in (1,2", "Amount > null"}) {
        EXPECT_THROW(ds.SetFilter(QString::fromLatin1(bad)), EDatabaseError) << bad;
        EXPECT_EQ(ds.RecordCount(), 3) << bad;
    }
}

TEST_F(FilterSortLocateTest, FilterRecordEventAndBookmarksNarrowTheView)
{
    // Lets odd IDs through. The connection lives to the end of the test, so the handler is still
    // there when the bookmarks are used.
    auto c = ds.OnFilterRecord.connect(
        [](TDataSet& d, bool& accept) { accept = d.FieldByName("ID").AsInteger() % 2 == 1; });
    ds.SetFiltered(true);
    EXPECT_EQ(ids(ds), (std::vector<int>{1, 3, 5}));
    // A row now has to pass both the text and the event: 1 is odd but fails the text.
    ds.SetFilter("ID > 1");
    EXPECT_EQ(ids(ds), (std::vector<int>{3, 5}));
    // The bookmarks have to be taken from the full list, as the filter would hide row 2.
    ds.SetFiltered(false);
    std::vector<TBookmark> marks;
    for (ds.First(); !ds.Eof(); ds.Next())
        if (ds.FieldByName("Code").AsString().startsWith("b", Qt::CaseInsensitive))
            marks.push_back(ds.GetBookmark());
    // Works although Filtered was just switched off, and takes the place of the other filters: row
    // 2 is shown even though the event would refuse it.
    ds.FilterOnBookmarks(marks);
    EXPECT_EQ(ids(ds), (std::vector<int>{2, 5}));
    // The rows come in the order given, each once.
    ds.FilterOnBookmarks({marks[1], marks[0], marks[1]});
    EXPECT_EQ(ids(ds), (std::vector<int>{5, 2}));
    // Setting Filtered to false also ends the view by bookmarks.
    ds.SetFiltered(false);
    EXPECT_EQ(ds.RecordCount(), 5);
}

TEST_F(FilterSortLocateTest, SortTextsSortAsWritten)
{
    // The codes B and b, and a and A, differ only in case, and x and y each occur twice as names,
    // so ties and second sort keys come into play.
    auto rs = itemRecordset({{1, "B", "x", "1"}, {2, "a", "y", "2"}, {3, "b", "x", "3"}, {4, "A", "z", nullptr},
                             {5, "c", "y", "5"}});
    ds.OpenOnRecordset(rs);
    struct Case {
        const char* sort;
        std::vector<int> ids;
    };
    // In Name,Code DESC the x rows 1 and 3 have equal codes and keep their loaded order, the y
    // rows come as 5 and 2 because c is above a, and z comes last. Ties keep the loaded order
    // under DESC as well, as the rows 1 and 3 show.
    const Case cases[] = {
        {"Code", {2, 4, 1, 3, 5}}, // case-insensitive, stable among equals
        {"Code DESC", {5, 1, 3, 2, 4}},
        {"Name,Code DESC", {1, 3, 5, 2, 4}},
        {"Name DESC,,Code", {4, 2, 5, 1, 3}},       // empty items between commas are skipped
        {",Name , ,ID desc,", {3, 1, 5, 2, 4}},
        {"[Amount] ASC", {4, 1, 2, 3, 5}},          // nulls first
        {"Amount DESC", {5, 3, 2, 1, 4}},
        {"", {1, 2, 3, 4, 5}},                      // no sort: loaded order
    };
    for (const auto& c : cases) {
        ds.SetSort(QString::fromUtf8(c.sort));
        EXPECT_EQ(ids(ds), c.ids) << c.sort;
    }
    EXPECT_THROW(ds.SetSort("Missing"), EDatabaseError);
    // A sorted and filtered view keeps a posted row where it was inserted, and
    // places rows by the sort again when asked.
    ds.SetSort("ID DESC");
    ds.SetFilter("ID > 1");
    ds.SetFiltered(true);
    ds.Last();
    // The view is 5, 4, 3, 2 with the cursor on 2. Insert puts the new row in front of the current
    // one, so 9 lands between 3 and 2.
    ds.Insert();
    ds.FieldByName("ID").SetAsInteger(9);
    ds.Post();
    EXPECT_EQ(ids(ds), (std::vector<int>{5, 4, 3, 9, 2}));
    // Giving the same sort text again is not a no-op: it is what moves 9 to the top.
    ds.SetSort("ID DESC");
    EXPECT_EQ(ids(ds), (std::vector<int>{9, 5, 4, 3, 2}));
}

TEST_F(FilterSortLocateTest, LocateOnSeveralFieldsWithOptions)
{
    struct Case {
        const char* fields;
        std::vector<Variant> values;
        TLocateOptions options;
        int id; // 0: not found
    };
    // Without options a text must match in full and in exact case, so Bl alone does not find
    // Blueberry. All the keys have to match in one row: ID 4 with a null Amount finds nothing,
    // since that row holds 10.25.
    const Case cases[] = {
        {"Code;Name", {"A04", "APRICOT"}, loCaseInsensitive, 4},
        {"Code;Name", {"A04", "APRICOT"}, 0, 0},
        {"Code;Name", {"a04", "apricot"}, 0, 4},
        {"Name", {"Bl"}, loPartialKey, 5},
        {"Name", {"b"}, loPartialKey | loCaseInsensitive, 2},
        {"Name", {"b"}, loPartialKey, 2},
        {"Name", {"Bl"}, 0, 0},
        {"ID;Amount", {"4", "10.25"}, 0, 4},     // values convert to the field types
        {"ID;Amount", {4, Variant::null()}, 0, 0},
        {"Amount", {Variant::null()}, 0, 3},      // a null key finds a null value
        {"ID", {"x"}, 0, 0},                      // a value that cannot be an ID finds nothing
    };
    for (const auto& c : cases) {
        // Each search starts from row 2, so a hit in another row shows as a move and a miss as
        // staying on ID 2. The case that finds banana shows that the current row is searched too.
        ds.SetRecNo(2);
        bool found = ds.Locate(QString::fromLatin1(c.fields), c.values, c.options);
        SCOPED_TRACE(QString::fromLatin1(c.fields).toStdString() + " " + c.values[0].toString().toStdString());
        EXPECT_EQ(found, c.id != 0);
        EXPECT_EQ(ds.FieldByName("ID").AsInteger(), c.id ? c.id : 2); // not found: the cursor stays
    }
    // A wrong number of values and an unknown field are mistakes of the caller and throw, unlike a
    // key that simply matches no row.
    EXPECT_THROW(ds.Locate("Code;Name", std::vector<Variant>{"A01"}), EDatabaseError);
    EXPECT_THROW(ds.Locate("Nope", Variant(1)), EDatabaseError);
}

TEST_F(FilterSortLocateTest, LookupDoesNotMove)
{
    ds.SetRecNo(3);
    int scrolls = 0;
    // Counting the scroll events would also reveal a lookup that moves the cursor and then puts it
    // back.
    auto c = ds.AfterScroll.connect([&](TDataSet&) { ++scrolls; });
    EXPECT_EQ(ds.Lookup("Code", "a04", "Name").toString(), "apricot");
    EXPECT_TRUE(ds.Lookup("Code", "zzz", "Name").isNull());
    // The results come in the order in which the fields are asked for.
    auto both = ds.LookupValues("ID", {5}, "Code;Name");
    EXPECT_EQ(both.at(0).toString(), "B05");
    EXPECT_EQ(both.at(1).toString(), "Blueberry");
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_EQ(scrolls, 0);
}

TEST(LikeTest, Wildcards)
{
    struct Case {
        const char* text;
        const char* pattern;
        bool match;
    };
    // Both % and * stand for a run of characters of any length, also none. In abcb the pattern %b
    // must not settle for the first b, as text would then be left over. The slashes around 12 keep
    // it from matching 123.
    const Case cases[] = {
        {"/1/12/", "%/12/%", true}, {"/1/123/", "%/12/%", false}, {"abc", "a*c", true},
        {"abc", "%", true},         {"", "%", true},              {"", "a", false},
        {"aXbXc", "a%b%c", true},   {"abcb", "%b", true},         {"ab", "a%b%c", false},
        {"中文编码", "中%码", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(likeMatch(QString::fromUtf8(c.text), QString::fromUtf8(c.pattern)), c.match)
            << c.text << " " << c.pattern;
}

} // namespace

// A list searched again and again by one column (a code table asked for every
// line) answers from a hash of it: after every kind of change the answer is the
// one a scan of the list as it is now gives.
TEST(RepeatedLookupTest, AnswersWhatTheListNowHoldsAfterEveryChange)
{
    std::vector<ItemRow> rows;
    // The codes run from K001 to K200, padded to three digits, so the number in a code is also its
    // ID.
    for (int i = 1; i <= 200; ++i) rows.push_back({i, QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("n"), "1"});
    TDataSet ds;
    ds.OpenOnRecordset(itemRecordset(rows));
    // Gives 0 when nothing is found, which cannot be confused with a row because no ID here is 0.
    const auto idOf = [&](const char* code) {
        // Twice: the second search is the one answered from the hash.
        const Variant first = ds.Lookup(QStringLiteral("Code"), Variant(QString::fromLatin1(code)), QStringLiteral("ID"));
        const Variant again = ds.Lookup(QStringLiteral("Code"), Variant(QString::fromLatin1(code)), QStringLiteral("ID"));
        EXPECT_EQ(first.toString(), again.toString()) << code;
        return again.isNull() ? 0 : again.toInt();
    };
    const auto codeOf = [&](int id) {
        // Its result is dropped: as in idOf, it is the repeated search that is meant to be tested.
        ds.Lookup(QStringLiteral("ID"), Variant(id), QStringLiteral("Code"));
        return ds.Lookup(QStringLiteral("ID"), Variant(id), QStringLiteral("Code")).toString();
    };
    EXPECT_EQ(idOf("K150"), 150);
    EXPECT_EQ(codeOf(150), QStringLiteral("K150"));
    EXPECT_EQ(idOf("k150"), 0) << "exact case";

    // An edit has to do two things to the answers: make the new code known and stop the old one
    // from being found.
    ASSERT_TRUE(ds.Locate(QStringLiteral("ID"), Variant(50)));
    ds.Edit();
    ds.FieldByName(QStringLiteral("Code")).SetValue(QStringLiteral("NEW"));
    ds.Post();
    EXPECT_EQ(idOf("NEW"), 50);
    EXPECT_EQ(idOf("K050"), 0);

    // K010 is now held by two rows, 10 and 500. Which of them answers depends on the order of the
    // view, so the descending sort below turns the result from 10 to 500.
    ds.AppendRecord({Variant(500), Variant(QStringLiteral("K010")), Variant(QStringLiteral("n")), Variant()});
    EXPECT_EQ(idOf("K010"), 10) << "the first row holding it";
    EXPECT_EQ(codeOf(500), QStringLiteral("K010"));
    ds.SetSort(QStringLiteral("ID DESC"));
    EXPECT_EQ(idOf("K010"), 500);
    // Back in loaded order, row 10 is the first holder again, so the deletion that follows really
    // removes the row that would answer.
    ds.SetSort(QString());

    ASSERT_TRUE(ds.Locate(QStringLiteral("ID"), Variant(10)));
    ds.Delete();
    // The second holder must take over once the first is gone, so the duplicate may not have been
    // forgotten.
    EXPECT_EQ(idOf("K010"), 500);
    EXPECT_EQ(codeOf(10), QString());

    // Hides 150 and 500. K010 then has no row left, because 10 was deleted and 500 is filtered
    // out.
    ds.SetFilter(QStringLiteral("ID < 100"));
    ds.SetFiltered(true);
    EXPECT_EQ(idOf("K150"), 0);
    EXPECT_EQ(idOf("K010"), 0);
    EXPECT_EQ(idOf("K099"), 99);
    ds.SetFiltered(false);
    EXPECT_EQ(idOf("K150"), 150);
    // The list holds this code only as K020, so an answer based on exact case would miss it.
    EXPECT_TRUE(ds.Locate(QStringLiteral("Code"), Variant(QStringLiteral("k020")), loCaseInsensitive));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID")).AsInteger(), 20);
}
