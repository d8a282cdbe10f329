// The quick-filter record rule over an in-memory list: which controls a field
// gets, and which rows each kind of group lets through, empty cells included.
#include "framework/data/query/TQuickFilter.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <gtest/gtest.h>

using namespace orvia;
using K = TQuickFilter::Kind;

namespace {

// Neighbouring entries differ in one input so that each condition shows by itself. At size 100
// REMARKMEMO gets a text edit and REMARK a list; at size 200 NOPATH gets a text edit and PATHNO,
// with the same letters at the front, a list. MEMO at size 50 is still a list. The last two
// entries are types that get no control.
TEST(QuickFilterTest, FieldsGetControlsByTypeSizeAndName)
{
    const struct {
        TFieldType type;
        int size;
        const char* name;
        K kind;
    } cases[] = {
        {ftString, 100, "REMARKMEMO", K::Text}, {ftString, 100, "REMARK", K::List},  {ftString, 50, "MEMO", K::List},
        {ftString, 200, "NOPATH", K::Text},     {ftString, 200, "PATHNO", K::List},  {ftString, 80, "GoodsList", K::Text},
        {ftString, 80, "BillExp", K::Text},     {ftCurrency, 0, "Amount", K::Number}, {ftAutoInc, 0, "ID", K::Number},
        {ftBoolean, 0, "Flag", K::Boolean},     {ftDateTime, 0, "pDt", K::Date},     {ftMemo, 0, "Note", K::None},
        {ftWideString, 20, "W", K::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TQuickFilter::KindOf(c.type, c.size, QString::fromLatin1(c.name)), c.kind) << c.name;
}

// Holds four rows and one filter that the test drives repeatedly with different groups. Rows are
// known by their BlNo, so an expected result reads as a string such as "A,D".
class QuickFilterRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        ds.FieldDefs().Add("BlNo", ftString, 20);
        ds.FieldDefs().Add("Memo", ftString, 100);
        ds.FieldDefs().Add("Amount", ftCurrency);
        ds.FieldDefs().Add("Flag", ftBoolean);
        ds.FieldDefs().Add("pDt", ftDateTime);
        ds.FieldDefs().Add("BlProcStateName", ftString, 20);
        ds.CreateDataSet();
        const Variant none = Variant::null();
        // The values sit on the edges the cases ask about: 10.0 and 9.99 lie on either side of a
        // bound of 10, and 18:00 on 31 March falls after the midnight that a plain end date stands
        // for.
        ds.AppendRecord({"A", "Red apple", 10.0, true, DateTime::fromParts(2024, 3, 31, 18, 0, 0), "1"});
        ds.AppendRecord({"B", "green", 9.99, false, DateTime::fromDate(2024, 4, 1), "2"});
        // Everything but the key is null, so this row shows what each kind of group does with an
        // empty cell.
        ds.AppendRecord({"C", none, none, none, none, none});
        ds.AppendRecord({"D", "50%", 100.0, true, DateTime::fromDate(2024, 3, 1), "1"});
        // The state column shows names for its codes.
        ds.FieldByName("BlProcStateName").OnGetText.add([](TField& f, QString& text, bool) {
            // Rows A and D store "1" and are shown as 已审核, row B stores "2" and is shown as 未审核,
            // and the null of row C is shown as empty text. A list group that names 已审核 can match
            // only if the filter compares shown text instead of stored codes.
            text = f.AsString() == u"1" ? QStringLiteral("已审核") : f.IsNull() ? QString() : QStringLiteral("未审核");
        });
    }

    // Runs the groups through the data set's own record filter and returns the keys of the
    // surviving rows, joined with commas in row order.
    QString passing(std::vector<TQuickFilter::Group> groups)
    {
        filter.SetGroups(std::move(groups));
        // Prepare follows SetGroups in every call, since the filter has to be made ready for the
        // new groups and this data set before Accepts is asked about a row.
        filter.Prepare(ds);
        // The data set outlives the call, so the handler of the previous case is dropped before a
        // new one is added.
        ds.OnFilterRecord.clear();
        ds.OnFilterRecord.add([this](TDataSet&, bool& accept) { accept = filter.Accepts(); });
        // From the second call on filtering is still switched on. Going through false makes the
        // next line a real change, with the new groups in place.
        ds.SetFiltered(false);
        ds.SetFiltered(true);
        QStringList keys;
        for (ds.First(); !ds.Eof(); ds.Next()) keys << ds.FieldByName("BlNo").AsString();
        return keys.join(u',');
    }

    // Fills in only the field and the kind. The lambdas in the test add the members their kind
    // reads, and the rest keep their defaults.
    static TQuickFilter::Group group(const char* field, K kind)
    {
        TQuickFilter::Group g;
        g.FieldName = QString::fromLatin1(field);
        g.kind = kind;
        return g;
    }

    TDataSet ds;
    TQuickFilter filter;
};

TEST_F(QuickFilterRows, EachKindLetsTheRightRowsThrough)
{
    auto text = [](const char* t) { auto g = group("Memo", K::Text); g.Text = QString::fromUtf8(t); return g; };
    auto list = [](const char* field, const char* v) { auto g = group(field, K::List); g.Values = QString::fromUtf8(v); return g; };
    // Bounds are passed as text, as a user would type them. An empty string leaves that side open,
    // and so does a bound such as "ab" that is no number.
    auto range = [](const char* lo, const char* hi) { auto g = group("Amount", K::Number); g.Low = QString::fromLatin1(lo); g.High = QString::fromLatin1(hi); return g; };
    auto flag = [](const char* v) { auto g = group("Flag", K::Boolean); g.BoolValue = QString::fromLatin1(v); return g; };
    // A default DateTime leaves its side of the range open, as the case with only a from date
    // uses.
    auto dates = [](DateTime from, DateTime to) { auto g = group("pDt", K::Date); g.From = from; g.To = to; return g; };
    // Both number bounds are inclusive: from 10 takes A (10.0) and D (100.0), up to 10 takes A and
    // B (9.99). Row C drops out of both, as a null amount fails a real bound. For booleans "-1"
    // means no choice, and "0" takes the null flag together with false.
    const struct {
        const char* name;
        std::vector<TQuickFilter::Group> groups;
        const char* rows;
    } cases[] = {
        {"no group", {}, "A,B,C,D"},
        {"an empty edit", {text("  ")}, "A,B,C,D"},
        {"a text ignoring case, empty cells out", {text("RE")}, "A,B"},
        {"a text with a wildcard is itself", {text("%")}, "D"},
        {"all in a combo", {list("Memo", "")}, "A,B,C,D"},
        {"chosen values", {list("Memo", "'green','50%'")}, "B,D"},
        {"the null entry takes empty cells", {list("Memo", "'空值','green'")}, "B,C"},
        {"the state column by its names", {list("BlProcStateName", "'已审核'")}, "A,D"},
        {"a range from 10", {range("10", "")}, "A,D"},
        {"a range up to 10", {range("", "10")}, "A,B"},
        {"a bound of letters restricts nothing", {range("ab", "")}, "A,B,C,D"},
        {"all booleans", {flag("-1")}, "A,B,C,D"},
        {"false takes empty cells", {flag("0")}, "B,C"},
        {"true", {flag("1")}, "A,D"},
        {"a date range takes its whole last day", {dates(DateTime::fromDate(2024, 3, 1), DateTime::fromDate(2024, 3, 31))},
         "A,D"},
        {"only a from date", {dates(DateTime::fromDate(2024, 4, 1), DateTime())}, "B"},
        {"groups together", {text("e"), flag("1")}, "A"},
        {"a field the list lacks restricts nothing", {group("NoSuch", K::Text)}, "A,B,C,D"},
    };
    for (const auto& c : cases) EXPECT_EQ(passing(c.groups), QString::fromLatin1(c.rows)) << c.name;
}

// A chosen value may hold a comma: the list is matched as text, so such a
// value takes its own rows and never the rows of its pieces.
TEST(QuickFilterTest, AChosenValueWithACommaMatchesItsOwnRows)
{
    TDataSet ds;
    ds.FieldDefs().Add("Key", ftString, 10);
    ds.FieldDefs().Add("Spec", ftString, 30);
    ds.CreateDataSet();
    ds.AppendRecord({"1", "红,绿"});
    ds.AppendRecord({"2", "红"});
    ds.AppendRecord({"3", "绿"});
    ds.AppendRecord({"4", Variant::null()});
    // Only the quoted form keeps a comma inside a value. With '红,绿' and '绿' chosen, rows 1 and 3
    // pass, while row 2 stays out because 红 occurs only as a piece of the first value.
    const struct {
        const char* values;
        const char* rows;
    } cases[] = {
        {"'红,绿'", "1"},
        {"'红,绿','绿'", "1,3"},
        {"'红'", "2"},
        {"红,绿", "1,2,3"},    // unquoted: a comma list, which also holds the whole text
        {"'空值','红,绿'", "1,4"},
    };
    TQuickFilter filter;
    // Here the filter is asked directly, without OnFilterRecord. Accepts takes no row argument and
    // judges the record the data set stands on, so the call belongs inside the First/Next walk.
    for (const auto& c : cases) {
        TQuickFilter::Group g;
        g.FieldName = QStringLiteral("Spec");
        g.kind = TQuickFilter::Kind::List;
        g.Values = QString::fromUtf8(c.values);
        filter.SetGroups({g});
        filter.Prepare(ds);
        QStringList keys;
        for (ds.First(); !ds.Eof(); ds.Next())
            if (filter.Accepts()) keys << ds.FieldByName("Key").AsString();
        EXPECT_EQ(keys.join(u','), QString::fromLatin1(c.rows)) << c.values;
    }
}

} // namespace
