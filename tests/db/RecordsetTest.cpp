#include "DbTestSupport.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <random>

using namespace orvia;
using namespace orvia::test;

namespace {

// Makes one pending change of each kind: edit row 2, delete row 3, insert 6,
// insert 7 and delete it again.
void makeChanges(TDataSet& ds)
{
    ASSERT_TRUE(ds.Locate("ID", 2));
    ds.Edit();
    ds.FieldByName("Name").SetAsString("Banana!");
    ds.Post();
    ASSERT_TRUE(ds.Locate("ID", 3));
    ds.Delete();
    ds.AppendRecord({6, "F06", "Fig", Currency::fromInt(6)});
    ds.AppendRecord({7, "G07", "Grape", Variant::null()});
    ds.Delete();
}

TEST(RecordsetTest, EditsBecomePendingChangesWithOriginals)
{
    TDataSet ds;
    ds.OpenOnRecordset(itemRecordset(fiveItems()));
    EXPECT_FALSE(ds.GetRecordset()->hasPendingChanges());
    makeChanges(ds);
    auto changes = ds.GetRecordset()->PendingChanges();
    ASSERT_EQ(changes.size(), 3u);
    struct Expect {
        RowStatus status;
        const char* originalName; // nullptr: no originals
        const char* currentName;  // nullptr: no current values
    };
    const Expect expected[] = {
        {RowStatus::Modified, "banana", "Banana!"},
        {RowStatus::Deleted, "Cherry", nullptr},
        {RowStatus::New, nullptr, "Fig"},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(changes[i].status, expected[i].status);
        if (expected[i].originalName)
            EXPECT_EQ(changes[i].originalValues.at(2).toString(), expected[i].originalName);
        else
            EXPECT_TRUE(changes[i].originalValues.empty());
        if (expected[i].currentName)
            EXPECT_EQ(changes[i].currentValues.at(2).toString(), expected[i].currentName);
        else
            EXPECT_TRUE(changes[i].currentValues.empty());
    }
    // An edit that changes nothing is no change.
    ds.First();
    ds.Edit();
    ds.FieldByName("Code").SetAsString("A01");
    ds.Post();
    EXPECT_EQ(ds.RecordStatus(), RowStatus::Unmodified);
}

TEST(RecordsetTest, CancelBatchRestoresTheLoadedRows)
{
    TDataSet ds;
    ds.OpenOnRecordset(itemRecordset(fiveItems()));
    makeChanges(ds);
    ds.CancelBatch();
    EXPECT_EQ(ids(ds), (std::vector<int>{1, 2, 3, 4, 5}));
    ASSERT_TRUE(ds.Locate("ID", 2));
    EXPECT_EQ(ds.FieldByName("Name").AsString(), "banana");
    EXPECT_FALSE(ds.GetRecordset()->hasPendingChanges());
}

TEST(RecordsetTest, UpdateBatchMakesChangesTheLoadedState)
{
    TDataSet ds;
    ds.OpenOnRecordset(itemRecordset(fiveItems()));
    makeChanges(ds);
    ds.UpdateBatch();
    EXPECT_FALSE(ds.GetRecordset()->hasPendingChanges());
    EXPECT_EQ(ids(ds), (std::vector<int>{1, 2, 4, 5, 6}));
    for (int i = 0; i < ds.RecordCount(); ++i)
        EXPECT_EQ(ds.StatusAt(i), RowStatus::Unmodified);
    ds.Locate("ID", 2);
    EXPECT_EQ(ds.FieldByName("Name").OldValue().toString(), "Banana!");
    ds.CancelBatch(); // nothing left to undo
    EXPECT_EQ(ds.RecordCount(), 5);
}

// A recordset whose order is that of its rows keeps no list of them; read
// place by place, its order is the one the list would hold after every change.
TEST(RecordsetTest, TheOrderReadPlaceByPlaceFollowsEveryChange)
{
    TFieldDefs defs;
    defs.Add("N", ftInteger);
    Recordset rs(defs);
    const auto add = [&] { rs.appendRow({Variant(int(rs.physicalRowCount()))}); };
    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<uint32_t> order;
    };
    const Step steps[] = {
        {"four rows loaded", [&] { for (int i = 0; i < 4; ++i) add(); }, {0, 1, 2, 3}},
        {"a row half loaded and taken back", [&] { rs.beginRow(); rs.abandonRow(); }, {0, 1, 2, 3}},
        {"a row inserted at the end", [&] { rs.insertRow(9, {Variant(4)}, nullptr); }, {0, 1, 2, 3, 4}},
        {"a row inserted before others", [&] { rs.insertRow(1, {Variant(5)}, nullptr); }, {0, 5, 1, 2, 3, 4}},
        {"a row loaded after them", add, {0, 5, 1, 2, 3, 4, 6}},
        {"the batch cancelled", [&] { rs.CancelBatch(); }, {0, 1, 2, 3, 6}},
        {"the recordset cleared", [&] { rs.clear(); }, {}},
        {"three rows loaded again", [&] { for (int i = 0; i < 3; ++i) add(); }, {0, 1, 2}},
        {"a row deleted", [&] { rs.deleteRow(1, nullptr); }, {0, 2}},
        {"the deletion undone", [&] { rs.CancelBatch(); }, {0, 1, 2}},
        {"a row restored as deleted", [&] { rs.restoreStatus(0, RowStatus::Deleted, {}); rs.dropDeletedFromOrder(); }, {1, 2}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const uint64_t version = rs.orderVersion();
        step.change();
        EXPECT_NE(rs.orderVersion(), version);
        ASSERT_EQ(rs.rowCount(), step.order.size());
        std::vector<uint32_t> placeByPlace;
        for (size_t at = 0; at < rs.rowCount(); ++at) placeByPlace.push_back(rs.orderAt(at));
        EXPECT_EQ(placeByPlace, step.order);
        EXPECT_EQ(rs.copy()->order(), step.order);
        for (uint32_t row = 0; row < rs.physicalRowCount() + 1; ++row) {
            const auto at = std::find(step.order.begin(), step.order.end(), row);
            EXPECT_EQ(rs.positionInOrder(row), size_t(at - step.order.begin())) << row;
        }
    }
    EXPECT_EQ(rs.order(), (std::vector<uint32_t>{1, 2}));
}

TEST(RecordsetTest, BulkLoadRowsAreUnmodifiedAndTyped)
{
    TFieldDefs defs;
    defs.Add("N", ftInteger);
    defs.Add("When", ftDateTime);
    defs.Add("Money", ftCurrency);
    Recordset rs(defs);
    uint32_t r = rs.appendRow({"42", "2024-05-06 07:08:09", 1.005});
    EXPECT_EQ(rs.value(r, 0).type(), VarType::Integer);
    EXPECT_EQ(rs.value(r, 1).toDateTime(), DateTime::fromParts(2024, 5, 6, 7, 8, 9));
    EXPECT_EQ(rs.value(r, 2).toCurrency().scaled(), 10050);
    EXPECT_EQ(rs.status(r), RowStatus::Unmodified);
    EXPECT_THROW(rs.appendRow({"x"}), EConvertError);
}

// A copy and its original, each edited and added to after the copy was made,
// keep their own texts: the null text, the empty one, short texts loaded from
// UTF-8 and long ones, also a text changed into another.
TEST(RecordsetTest, ACopyAndItsOriginalKeepTheirOwnTextsAsEachChanges)
{
    TFieldDefs defs;
    defs.Add("Name", ftString, 0);
    Recordset original(defs);
    original.beginRow();
    original.appendNull(0);
    original.beginRow();
    original.appendUtf8(0, QByteArrayView(""));
    for (int i = 0; i < 50; ++i) {
        original.beginRow();
        original.appendUtf8(0, QByteArray("名").append(QByteArray::number(i)));
    }
    original.appendRow({QString(400, u'L')});
    const std::shared_ptr<Recordset> copy = original.copy();
    for (uint32_t row = 2; row < 52; ++row) {
        original.setText(row, 0, QStringLiteral("原%1").arg(row));
        copy->setText(row, 0, QStringLiteral("副%1").arg(row));
    }
    for (int i = 0; i < 300; ++i) {
        original.appendRow({QStringLiteral("o%1").arg(i)});
        copy->appendRow({QStringLiteral("c%1").arg(i)});
    }
    EXPECT_TRUE(original.value(0, 0).isNull());
    EXPECT_TRUE(copy->value(0, 0).isNull());
    EXPECT_EQ(original.value(1, 0).type(), VarType::String);
    EXPECT_TRUE(original.value(1, 0).toString().isEmpty());
    EXPECT_FALSE(original.column(0).textAt(1).isNull());
    EXPECT_EQ(copy->column(0).textView(52), QString(400, u'L'));
    for (uint32_t row = 2; row < 52; ++row) {
        ASSERT_EQ(original.column(0).textView(row), QStringLiteral("原%1").arg(row));
        ASSERT_EQ(copy->column(0).textView(row), QStringLiteral("副%1").arg(row));
    }
    for (uint32_t i = 0; i < 300; ++i) {
        ASSERT_EQ(original.value(53 + i, 0).toString(), QStringLiteral("o%1").arg(i));
        ASSERT_EQ(copy->column(0).textAt(53 + i), QStringLiteral("c%1").arg(i));
    }
}

TEST(RecordsetTest, CloneSharesRowsAndPendingChangesWithItsOwnCursor)
{
    TDataSet source;
    source.OpenOnRecordset(itemRecordset(fiveItems()));
    source.SetRecNo(4);
    TDataSet clone;
    clone.Clone(source);
    EXPECT_EQ(clone.RecNo(), 1);
    EXPECT_EQ(source.RecNo(), 4);
    // A row posted into the clone appears in the source, as a new row.
    clone.AppendRecord({8, "H08", "Hazel", Variant::null()});
    EXPECT_EQ(source.RecordCount(), 6);
    EXPECT_EQ(source.FieldByName("ID").AsInteger(), 4); // the source's cursor stays on its row
    source.Last();
    EXPECT_EQ(source.FieldByName("Name").AsString(), "Hazel");
    EXPECT_EQ(source.RecordStatus(), RowStatus::New);
    // Edits and deletes in one are seen, with their status, in the other.
    clone.First();
    clone.Edit();
    clone.FieldByName("Name").SetAsString("Apple!");
    clone.Post();
    source.First();
    EXPECT_EQ(source.FieldByName("Name").AsString(), "Apple!");
    EXPECT_EQ(source.RecordStatus(), RowStatus::Modified);
    source.SetRecNo(2);
    clone.SetRecNo(2);
    clone.Delete(); // the source's current row goes: it moves to the next one
    EXPECT_EQ(source.FieldByName("ID").AsInteger(), 3);
    EXPECT_EQ(source.RecordCount(), 5);
    // The clone's filter and sort are its own.
    clone.SetFilter("ID > 3");
    clone.SetFiltered(true);
    clone.SetSort("ID DESC");
    EXPECT_EQ(ids(clone), (std::vector<int>{8, 5, 4}));
    EXPECT_EQ(ids(source), (std::vector<int>{1, 3, 4, 5, 8}));
    EXPECT_EQ(source.GetRecordset()->PendingChanges().size(), 3u);
    // A row posted into the filtered source while the clone filters appears there when it passes.
    source.AppendRecord({9, "I09", "Ice", Variant::null()});
    source.AppendRecord({0, "Z00", "Zero", Variant::null()});
    EXPECT_EQ(clone.RecordCount(), 4);
    TDataSet closed;
    EXPECT_THROW(clone.Clone(closed), EDatabaseError);
}

TEST(RecordsetTest, InsertSurvivesAnotherViewUndoingTheBatch)
{
    TDataSet source;
    source.OpenOnRecordset(itemRecordset(fiveItems()));
    source.AppendRecord({6, "F06", "Fig", Variant::null()});
    TDataSet clone;
    clone.Clone(source);
    clone.Last();
    clone.Append(); // would go after row 6
    clone.FieldByName("ID").SetAsInteger(7);
    source.CancelBatch(); // row 6 goes away under the insert
    clone.Post();
    EXPECT_EQ(ids(clone), (std::vector<int>{1, 2, 3, 4, 5, 7}));
    EXPECT_EQ(ids(source), (std::vector<int>{1, 2, 3, 4, 5, 7}));
}

TEST(RecordsetTest, ReadOnlyCloneRefusesChanges)
{
    TDataSet source;
    source.OpenOnRecordset(itemRecordset(fiveItems()));
    TDataSet clone;
    clone.Clone(source, ltReadOnly);
    EXPECT_EQ(clone.LockType(), ltReadOnly);
    EXPECT_THROW(clone.Edit(), EDatabaseError);
    source.Edit(); // the source keeps its own lock type
    source.Cancel();
}



// Rows sorted through their first key's number come out as the columns'
// own compare puts them, stable among equals: texts that share their first
// characters, differ only by case or length, hold zeros or surrogates; whole
// numbers at both ends of their range; nulls; keys in both directions.
TEST(SortRows, FollowTheColumnsCompareForEveryKindOfKey)
{
    TFieldDefs defs;
    defs.Add("Text", ftWideString, 40);
    defs.Add("Number", ftLargeint);
    defs.Add("Amount", ftCurrency);
    Recordset rs(defs);
    const QString texts[] = {QString(), QStringLiteral(""), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("ab"),
                             QStringLiteral("aB"), QStringLiteral("abcdefgh"), QStringLiteral("ABCDEFGH"),
                             QStringLiteral("abcdefghi"), QStringLiteral("abcdefghI"), QStringView(u"abcdefgh\0", 9).toString(),
                             QStringView(u"a\0", 2).toString(), QStringLiteral("𝄞"), QStringLiteral("𝄞a"), QStringLiteral("𐐀x"), QStringLiteral("𐐨X"), QStringLiteral("\uFFFF"),
                             QStringLiteral("\uE000"), QStringLiteral("品名1"), QStringLiteral("品名12"),
                             QStringLiteral("品名123456789"), QStringLiteral("Straße"), QStringLiteral("STRASSE"),
                             QStringLiteral("é"), QStringLiteral("É")};
    const int64_t numbers[] = {std::numeric_limits<int64_t>::min(), -5, -1, 0, 1, 7, std::numeric_limits<int64_t>::max()};
    std::mt19937 rng(7);
    for (int i = 0; i < 3000; ++i) {
        const uint32_t row = rs.addRow();
        const QString& t = texts[rng() % std::size(texts)];
        if (t.isNull()) rs.setNull(row, 0); else rs.setText(row, 0, t);
        if (rng() % 9 == 0) rs.setNull(row, 1); else rs.setInt(row, 1, numbers[rng() % std::size(numbers)]);
        rs.setCurrency(row, 2, Currency::fromInt(int64_t(rng() % 5) - 2));
    }
    const std::vector<std::vector<SortKey>> sorts = {
        {{0, false, true}},
        {{0, true, true}, {1, false, true}},
        {{0, false, false}, {2, true, true}},
        {{1, true, true}, {0, false, true}},
        {{2, false, true}, {1, false, true}},
    };
    for (const std::vector<SortKey>& keys : sorts) {
        std::vector<uint32_t> expected(rs.rowCount());
        std::iota(expected.begin(), expected.end(), 0u);
        std::vector<uint32_t> sorted = expected;
        std::stable_sort(expected.begin(), expected.end(), [&](uint32_t a, uint32_t b) {
            for (const SortKey& k : keys)
                if (const int c = rs.column(k.column).compare(a, b, k.caseInsensitive)) return k.descending ? c > 0 : c < 0;
            return false;
        });
        sortRows(rs, keys, sorted);
        EXPECT_EQ(sorted, expected) << "first key " << keys.front().column << (keys.front().descending ? " desc" : "");
    }
}

} // namespace
