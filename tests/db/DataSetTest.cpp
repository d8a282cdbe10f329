#include "DbTestSupport.h"

#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::test;

namespace {

class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override { ds.OpenOnRecordset(itemRecordset(fiveItems())); }
    int id() { return ds.FieldByName("id").AsInteger(); }
    // Records the order in which the dataset's events fire.
    void trace()
    {
        auto add = [this](Event<TDataSet&>& e, const char* name) {
            conns.push_back(e.connect([this, name](TDataSet&) { log << QString::fromLatin1(name); }));
        };
        add(ds.BeforeInsert, "BeforeInsert"); add(ds.AfterInsert, "AfterInsert");
        add(ds.BeforeEdit, "BeforeEdit"); add(ds.AfterEdit, "AfterEdit");
        add(ds.BeforePost, "BeforePost"); add(ds.AfterPost, "AfterPost");
        add(ds.BeforeCancel, "BeforeCancel"); add(ds.AfterCancel, "AfterCancel");
        add(ds.BeforeDelete, "BeforeDelete"); add(ds.AfterDelete, "AfterDelete");
        add(ds.BeforeScroll, "BeforeScroll"); add(ds.AfterScroll, "AfterScroll");
        add(ds.OnNewRecord, "OnNewRecord");
        add(ds.BeforeOpen, "BeforeOpen"); add(ds.AfterOpen, "AfterOpen");
        add(ds.BeforeClose, "BeforeClose"); add(ds.AfterClose, "AfterClose");
    }
    TDataSet ds;
    QStringList log;
    std::vector<Event<TDataSet&>::Connection> conns;
};

TEST_F(DataSetTest, NavigationMovesAndSetsBofEof)
{
    struct Step {
        const char* op;
        int arg;
        int recNo;
        bool bof, eof;
        int moved;
    };
    const Step steps[] = {
        {"first", 0, 1, true, false, 0},   {"next", 0, 2, false, false, 1},
        {"moveby", 2, 4, false, false, 2}, {"moveby", 5, 5, false, true, 1},
        {"next", 0, 5, false, true, 0},    {"prior", 0, 4, false, false, -1},
        {"moveby", -9, 1, true, false, -3}, {"prior", 0, 1, true, false, 0},
        {"last", 0, 5, false, true, 0},    {"recno", 3, 3, false, false, 0},
    };
    for (const auto& s : steps) {
        QString op = QString::fromLatin1(s.op);
        int moved = 0;
        if (op == "first") ds.First();
        else if (op == "next") { int before = ds.RecNo(); ds.Next(); moved = ds.RecNo() - before; }
        else if (op == "prior") { int before = ds.RecNo(); ds.Prior(); moved = ds.RecNo() - before; }
        else if (op == "last") ds.Last();
        else if (op == "recno") ds.SetRecNo(s.arg);
        else moved = ds.MoveBy(s.arg);
        SCOPED_TRACE(QString(op + " " + QString::number(s.arg)).toStdString());
        EXPECT_EQ(ds.RecNo(), s.recNo);
        EXPECT_EQ(id(), s.recNo);
        EXPECT_EQ(ds.Bof(), s.bof);
        EXPECT_EQ(ds.Eof(), s.eof);
        EXPECT_EQ(moved, s.moved);
    }
    EXPECT_EQ(ds.RecordCount(), 5);
}

TEST_F(DataSetTest, EmptyDatasetIsBofAndEofAndEditInserts)
{
    TDataSet empty;
    empty.OpenOnRecordset(itemRecordset({}));
    EXPECT_TRUE(empty.Bof());
    EXPECT_TRUE(empty.Eof());
    EXPECT_EQ(empty.RecNo(), 0);
    EXPECT_TRUE(empty.FieldByName("Code").IsNull());
    EXPECT_THROW(empty.Delete(), EDatabaseError);
    empty.Edit(); // nothing to edit: a new row instead
    EXPECT_EQ(empty.State(), dsInsert);
}

TEST_F(DataSetTest, EventsFireInOrderForEachOperation)
{
    trace();
    struct Case {
        const char* name;
        std::function<void(TDataSet&)> op;
        QStringList expected;
    };
    const Case cases[] = {
        {"insert+post",
         [](TDataSet& d) { d.Insert(); d.FieldByName("ID").SetAsInteger(9); d.Post(); },
         {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll", "BeforePost", "AfterPost"}},
        {"edit+cancel",
         [](TDataSet& d) { d.Edit(); d.FieldByName("Code").SetAsString("X"); d.Cancel(); },
         {"BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel"}},
        {"edit+next posts", [](TDataSet& d) { d.Edit(); d.FieldByName("Code").SetAsString("X"); d.Next(); },
         {"BeforeEdit", "AfterEdit", "BeforePost", "AfterPost", "BeforeScroll", "AfterScroll"}},
        {"untouched edit is cancelled", [](TDataSet& d) { d.Edit(); d.Next(); },
         {"BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel", "BeforeScroll", "AfterScroll"}},
        {"delete", [](TDataSet& d) { d.Delete(); },
         {"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}},
        {"next at eof fires nothing", [](TDataSet& d) { d.Last(); d.Next(); }, {"BeforeScroll", "AfterScroll"}},
        {"close+open", [](TDataSet& d) { auto rs = d.RecordsetPtr(); d.Close(); d.OpenOnRecordset(rs); },
         {"BeforeClose", "AfterClose", "BeforeOpen", "AfterOpen", "AfterScroll"}},
    };
    for (const auto& c : cases) {
        log.clear();
        c.op(ds);
        EXPECT_EQ(log, c.expected) << c.name;
    }
}

TEST_F(DataSetTest, InsertGoesBeforeCurrentAndAppendAtEnd)
{
    ds.SetRecNo(3);
    ds.Insert();
    EXPECT_EQ(ds.RecNo(), 3);
    ds.FieldByName("ID").SetAsInteger(30);
    ds.Post();
    EXPECT_EQ(id(), 30);
    EXPECT_EQ(ds.RecNo(), 3);
    ds.Append();
    ds.FieldByName("ID").SetAsInteger(60);
    ds.Post();
    EXPECT_EQ(ids(ds), (std::vector<int>{1, 2, 30, 3, 4, 5, 60}));
}

TEST_F(DataSetTest, CancelOfInsertLeavesRowsAndPositionAlone)
{
    ds.SetRecNo(2);
    ds.Insert();
    ds.FieldByName("ID").SetAsInteger(77);
    ds.Cancel();
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_EQ(id(), 2);
    EXPECT_EQ(ds.RecordCount(), 5);
}

TEST_F(DataSetTest, DeleteMovesToNextRowOrToLast)
{
    ds.SetRecNo(2);
    ds.Delete();
    EXPECT_EQ(id(), 3);
    ds.Last();
    ds.Delete();
    EXPECT_EQ(id(), 4);
    EXPECT_EQ(ids(ds), (std::vector<int>{1, 3, 4}));
}

TEST_F(DataSetTest, WritesOutsideEditAndToReadOnlyFieldsAreRefused)
{
    EXPECT_THROW(ds.FieldByName("Code").SetAsString("x"), EDatabaseError);
    EXPECT_THROW(ds.Post(), EDatabaseError);
    ds.FieldByName("Name").SetReadOnly(true);
    ds.Edit();
    EXPECT_THROW(ds.FieldByName("Name").SetAsString("x"), EDatabaseError);
    ds.Cancel();
    ds.SetReadOnly(true);
    EXPECT_THROW(ds.Edit(), EDatabaseError);
    EXPECT_THROW(ds.Append(), EDatabaseError);
}

TEST_F(DataSetTest, RequiredFieldMustHaveValueAtPost)
{
    ds.Append();
    ds.FieldByName("Code").SetAsString("new");
    EXPECT_TRUE(ds.FieldByName("ID").Required());
    EXPECT_THROW(ds.Post(), EDatabaseError);
    EXPECT_EQ(ds.State(), dsInsert);
    ds.FieldByName("ID").SetAsInteger(6);
    ds.Post();
    EXPECT_EQ(ds.RecordCount(), 6);
}

TEST_F(DataSetTest, ValueThatDoesNotConvertLeavesFieldUnchanged)
{
    ds.Edit();
    EXPECT_THROW(ds.FieldByName("ID").SetAsString("abc"), EConvertError);
    EXPECT_EQ(ds.FieldByName("ID").AsInteger(), 1);
    ds.FieldByName("ID").SetAsString("12");
    EXPECT_EQ(ds.FieldByName("ID").Value().type(), VarType::Integer);
    ds.Post();
    EXPECT_EQ(id(), 12);
}

TEST_F(DataSetTest, BookmarksSurviveSortAndFailForDeletedRows)
{
    ds.SetRecNo(4);
    TBookmark bm = ds.GetBookmark();
    ds.SetSort("Name DESC");
    EXPECT_EQ(id(), 4); // the sort keeps the current row
    ds.First();
    ds.GotoBookmark(bm);
    EXPECT_EQ(id(), 4);
    ds.Delete();
    EXPECT_FALSE(ds.BookmarkValid(bm));
    EXPECT_THROW(ds.GotoBookmark(bm), EDatabaseError);
    EXPECT_FALSE(ds.BookmarkValid(TBookmark{}));
}

TEST_F(DataSetTest, DisabledControlsHearOneResetInsteadOfEachChange)
{
    std::vector<DataChange::Kind> kinds;
    auto c = ds.OnDataChange.connect([&](TDataSet&, const DataChange& ch) { kinds.push_back(ch.kind); });
    ds.DisableControls();
    ds.DisableControls();
    ds.Next();
    ds.Edit();
    ds.FieldByName("Code").SetAsString("Q");
    ds.Post();
    ds.EnableControls();
    EXPECT_TRUE(kinds.empty()); // still disabled once
    ds.EnableControls();
    EXPECT_EQ(kinds, (std::vector<DataChange::Kind>{DataChange::Reset}));
    // A change made through another view while controls are disabled is not lost either.
    TDataSet clone;
    clone.Clone(ds);
    kinds.clear();
    ds.DisableControls();
    clone.Edit();
    clone.FieldByName("Code").SetAsString("other");
    clone.Post();
    ds.EnableControls();
    EXPECT_EQ(kinds, (std::vector<DataChange::Kind>{DataChange::Reset}));
    kinds.clear();
    ds.Edit();
    ds.FieldByName("Code").SetAsString("R");
    ds.Post();
    EXPECT_EQ(kinds, (std::vector<DataChange::Kind>{DataChange::StateChanged, DataChange::FieldChanged,
                                                    DataChange::RowChanged}));
}

TEST_F(DataSetTest, ViewsOfASharedRecordsetHearEachOthersChanges)
{
    TDataSet clone;
    clone.Clone(ds);
    std::vector<std::pair<DataChange::Kind, int>> heard;
    auto c = ds.OnDataChange.connect([&](TDataSet&, const DataChange& ch) { heard.emplace_back(ch.kind, ch.row); });
    clone.AppendRecord({6, "F", "Fig", Variant::null()});
    clone.First();
    clone.Delete();
    clone.Edit();
    clone.FieldByName("Name").SetAsString("changed");
    clone.Post();
    using K = DataChange;
    EXPECT_EQ(heard, (std::vector<std::pair<DataChange::Kind, int>>{{K::RowInserted, 5}, {K::RowRemoved, 0},
                                                                   {K::RowChanged, 0}}));
    EXPECT_EQ(ds.FieldByName("Name").AsString(), "changed"); // the source was on row 1, now on the next one
    // Bookmarks keep naming their rows while the other view inserts and deletes around them.
    ds.Last();
    TBookmark last = ds.GetBookmark();
    TBookmark first = (ds.First(), ds.GetBookmark());
    EXPECT_EQ(ds.CompareBookmarks(first, last), -1);
    clone.First();
    clone.Insert();
    clone.FieldByName("ID").SetAsInteger(0);
    clone.Post();
    clone.Last();
    clone.Prior();
    clone.Delete();
    ds.GotoBookmark(last);
    EXPECT_EQ(ds.FieldByName("ID").AsInteger(), 6);
    EXPECT_EQ(ds.RecNo(), 5);
    EXPECT_EQ(ds.CompareBookmarks(last, first), 1);
    EXPECT_EQ(ids(ds), (std::vector<int>{0, 2, 3, 4, 6}));
}

TEST_F(DataSetTest, CalculatedAndLookupFieldsFollowTheRow)
{
    TDataSet names;
    {
        TFieldDefs defs;
        defs.Add("Code", ftString, 20);
        defs.Add("Title", ftWideString, 40);
        auto rs = std::make_shared<Recordset>(defs);
        rs->appendRow({"A01", "first"});
        rs->appendRow({"C03", "third"});
        names.OpenOnRecordset(rs);
    }
    auto rs = ds.RecordsetPtr();
    ds.Close();
    // Persistent data fields plus a calculated and a lookup field.
    for (const char* n : {"ID", "Code", "Name"})
        ds.CreateField(n, QString(n) == "ID" ? ftInteger : ftString, 20);
    ds.CreateField("Twice", ftInteger, 0, fkCalculated);
    TField& title = ds.CreateField("Title", ftWideString, 40, fkLookup);
    title.KeyFields = "Code";
    title.LookupDataSet = &names;
    title.LookupKeyFields = "Code";
    title.LookupResultField = "Title";
    auto calc = ds.OnCalcFields.connect(
        [](TDataSet& d) { d.FieldByName("Twice").SetAsInteger(d.FieldByName("ID").AsInteger() * 2); });
    ds.OpenOnRecordset(rs);
    EXPECT_EQ(ds.FieldCount(), 5);
    EXPECT_EQ(ds.FindField("Amount"), nullptr); // persistent fields only
    EXPECT_EQ(ds.FieldByName("twice").AsInteger(), 2);
    EXPECT_EQ(ds.FieldByName("Title").AsString(), "first");
    ds.SetRecNo(3);
    EXPECT_EQ(ds.FieldByName("Twice").AsInteger(), 6);
    EXPECT_EQ(ds.FieldByName("Title").AsString(), "third");
    EXPECT_EQ(ds.ValueAt(1, ds.FieldByName("Twice").Index()).toInt(), 4); // another row, computed there
    EXPECT_EQ(ds.FieldByName("Twice").AsInteger(), 6);                     // current row untouched
    ds.Edit();
    ds.FieldByName("ID").SetAsInteger(50);
    EXPECT_EQ(ds.FieldByName("Twice").AsInteger(), 100); // recalculated while editing
    EXPECT_THROW(ds.FieldByName("Twice").SetAsInteger(1), EDatabaseError);
    ds.Cancel();
    EXPECT_EQ(ds.FieldByName("Twice").AsInteger(), 6);
    // A filter handler reads each row's own calculated values.
    auto filter = ds.OnFilterRecord.connect(
        [](TDataSet& d, bool& accept) { accept = d.FieldByName("Twice").AsInteger() > 4; });
    ds.SetFiltered(true);
    EXPECT_EQ(ids(ds), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(ds.FieldByName("Twice").AsInteger(), 10); // the current row (the last) keeps its own
}

TEST_F(DataSetTest, ACalculatedRowNumberIsEachShownRowsOwn)
{
    auto rs = ds.RecordsetPtr();
    ds.Close();
    ds.CreateField("Pos", ftInteger, 0, fkCalculated);
    auto calc = ds.OnCalcFields.connect([](TDataSet& d) { d.FieldByName("Pos").SetAsInteger(d.RecNo()); });
    ds.OpenOnRecordset(rs);
    const int pos = ds.FieldByName("Pos").Index();
    ds.SetRecNo(2);
    // A view reads every row while the cursor stays on the second.
    for (int row = 0; row < ds.RecordCount(); ++row) {
        EXPECT_EQ(ds.ValueAt(row, pos).toInt(), row + 1);
        EXPECT_EQ(ds.DisplayTextAt(row, pos), QString::number(row + 1));
    }
    EXPECT_EQ(ds.FieldByName("Pos").AsInteger(), 2);
    EXPECT_EQ(ds.RecNo(), 2);
    // A filter renumbers the rows left in the order.
    auto filter = ds.OnFilterRecord.connect([](TDataSet& d, bool& accept) { accept = d.FieldByName("ID").AsInteger() > 2; });
    ds.SetFiltered(true);
    for (int row = 0; row < ds.RecordCount(); ++row) EXPECT_EQ(ds.ValueAt(row, pos).toInt(), row + 1);
}

TEST_F(DataSetTest, CreateDataSetFromDefinitions)
{
    TDataSet mem;
    mem.FieldDefs().Add("Note", ftMemo);
    mem.FieldDefs().Add("Pic", ftBlob);
    mem.FieldDefs().Add("Qty", ftFloat, 0, true);
    mem.CreateDataSet();
    EXPECT_EQ(mem.FieldByName("Note").Size(), 2147483647);
    EXPECT_EQ(mem.FieldByName("Pic").Size(), 2147483647);
    EXPECT_TRUE(mem.IsEmpty());
    EXPECT_THROW(mem.CreateDataSet(), EDatabaseError); // already open
    mem.AppendRecord({"n", QByteArray("\x01\x02", 2), 1.25});
    EXPECT_EQ(mem.FieldByName("Qty").AsFloat(), 1.25);
    EXPECT_THROW(mem.AppendRecord({"n", Variant(), Variant::null()}), EDatabaseError); // Qty is required
    EXPECT_EQ(mem.RecordCount(), 1);
    TDataSet none;
    EXPECT_THROW(none.CreateDataSet(), EDatabaseError);
    EXPECT_FALSE(none.Active());
}

// A dataset that fetches its rows from elsewhere, as a database-backed one does.
class FetchingDataSet : public TDataSet {
public:
    int fetches = 0;

protected:
    std::shared_ptr<Recordset> OpenCursor() override
    {
        if (hasPendingOpen())
            return TDataSet::OpenCursor(); // rows that already exist: no fetch
        ++fetches;
        return itemRecordset(fiveItems());
    }
};

TEST_F(DataSetTest, OnlyAPlainOpenFetchesRows)
{
    FetchingDataSet f;
    f.Open();
    EXPECT_EQ(f.fetches, 1);
    EXPECT_EQ(f.RecordCount(), 5);
    QByteArray saved = f.SaveToBytes();
    f.Clone(ds);
    f.LoadFromBytes(saved);
    f.Close();
    f.FieldDefs().Add("X", ftInteger);
    f.CreateDataSet();
    EXPECT_EQ(f.fetches, 1); // clone, load and CreateDataSet open on rows they bring
    f.Close();
    f.Open();
    EXPECT_EQ(f.fetches, 2);
}

TEST_F(DataSetTest, CopyToDataSetCopiesRowsWithoutMovingTheSource)
{
    ds.SetRecNo(4);
    ds.FieldByName("Code").SetReadOnly(true);
    TDataSet target;
    ds.CopyToDataSet(target);
    EXPECT_EQ(ds.RecNo(), 4);
    EXPECT_EQ(target.RecNo(), 1);
    EXPECT_EQ(ids(target), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(target.FieldByName("Code").ReadOnly());
    target.Last();
    EXPECT_EQ(target.FieldByName("Amount").AsCurrency(), Currency::fromScaled(50));
    EXPECT_EQ(target.RecordStatus(), RowStatus::New);
}

} // namespace
