#include "DbTestSupport.h"

#include "framework/data/ado/VQClientDataSet.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::test;

namespace {

class VQClientDataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        source.OpenOnRecordset(itemRecordset({{1, "b", "x", "1"}, {2, "A", "y", "2"}, {3, "a", "x", "3"},
                                              {4, "B", "z", nullptr}, {5, "c", "y", "5"}}));
        provider.SetDataSet(&source);
        cds.SetProvider(&provider);
    }
    TDataSet source;
    TDataSetProvider provider{"dspList"};
    TVQClientDataSet cds;
};

TEST_F(VQClientDataSetTest, OpensOnTheProvidersRowsAsLoadedRows)
{
    source.Locate("ID", 2);
    source.Edit();
    source.FieldByName("Name").SetAsString("pending");
    source.Post();
    cds.Open();
    EXPECT_EQ(ids(cds), (std::vector<int>{1, 2, 3, 4, 5}));
    cds.Locate("ID", 2);
    EXPECT_EQ(cds.FieldByName("Name").AsString(), "y"); // as read, not the provider's pending edit
    EXPECT_EQ(cds.RecordStatus(), RowStatus::Unmodified);
    // While the provider's dataset is open its count stands for this dataset's.
    cds.AppendRecord({6, "d", "w", Variant::null()});
    EXPECT_EQ(cds.RecordCount(), 5);
    source.Close();
    EXPECT_EQ(cds.RecordCount(), 6);
}

TEST_F(VQClientDataSetTest, SortTextBuildsTheSortIndex)
{
    cds.Open();
    struct Case {
        const char* sort;
        const char* fields; // nullptr: no sort index
        const char* desc;
        const char* caseIns;
        std::vector<int> ids;
    };
    const Case cases[] = {
        {"Code,Name DESC", "Code;Name", "Name", "Code", {2, 3, 4, 1, 5}},
        {"Name DESC,Code", "Name;Code", "Name", "Code", {4, 2, 5, 3, 1}},
        {"Code DESC", "Code", "Code", "", {5, 1, 3, 4, 2}}, // descending compares with case
        {"[Amount]", "Amount", "", "Amount", {4, 1, 2, 3, 5}},
        {"", nullptr, "", "", {1, 2, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sort);
        cds.SetRecNo(3);
        int scrolls = 0;
        auto counter = cds.AfterScroll.connect([&](TDataSet&) { ++scrolls; });
        cds.SetSort(QString::fromLatin1(c.sort));
        EXPECT_EQ(scrolls, 0);
        EXPECT_EQ(cds.Sort(), QString::fromLatin1(c.sort));
        const TIndexDef* index = cds.FindIndex(TVQClientDataSet::SortIndexName);
        if (!c.fields) {
            EXPECT_EQ(index, nullptr);
        } else {
            ASSERT_NE(index, nullptr);
            EXPECT_EQ(index->Fields, c.fields);
            EXPECT_EQ(index->DescFields, c.desc);
            EXPECT_EQ(index->CaseInsFields, c.caseIns);
            EXPECT_EQ(cds.RecNo(), 1);
        }
        EXPECT_EQ(ids(cds), c.ids);
    }
}

TEST_F(VQClientDataSetTest, LowerCaseDescIsNoDirectionAndFails)
{
    cds.Open();
    cds.SetSort("Code");
    EXPECT_THROW(cds.SetSort("Name desc"), EDatabaseError);
    EXPECT_EQ(cds.FindIndex(TVQClientDataSet::SortIndexName), nullptr);
    EXPECT_EQ(ids(cds), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(VQClientDataSetTest, SortSetWhileClosedAppliesAtOpenAndCloseDropsTheIndex)
{
    cds.SetSort("ID DESC");
    cds.Open();
    EXPECT_EQ(ids(cds), (std::vector<int>{5, 4, 3, 2, 1}));
    cds.Close();
    EXPECT_EQ(cds.Sort(), "ID DESC");
    EXPECT_TRUE(cds.IndexDefs().empty());
    cds.Open();
    EXPECT_EQ(ids(cds), (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(VQClientDataSetTest, BookmarksOfGoneRowsAreIgnored)
{
    cds.Open();
    cds.SetRecNo(2);
    TBookmark gone = cds.GetBookmark();
    cds.Delete();
    cds.SetRecNo(4);
    int scrolls = 0;
    auto c = cds.BeforeScroll.connect([&](TDataSet&) { ++scrolls; });
    cds.GotoBookmark(gone);
    cds.GotoBookmark(TBookmark{});
    EXPECT_EQ(cds.RecNo(), 4);
    EXPECT_EQ(scrolls, 0);
    EXPECT_FALSE(cds.BookmarkValid(TBookmark{}));
}

TEST_F(VQClientDataSetTest, CopyToDataSetByTargetKind)
{
    cds.Open();
    cds.SetRecNo(3);
    // A plain dataset while the provider's dataset is open: a clone of it.
    TDataSet cloneTarget;
    cds.CopyToDataSet(cloneTarget);
    EXPECT_EQ(cloneTarget.GetRecordset(), source.GetRecordset());
    // With the provider's dataset closed: the same fields and rows, on the first row.
    source.Close();
    TDataSet copy;
    cds.CopyToDataSet(copy);
    EXPECT_NE(copy.GetRecordset(), cds.GetRecordset());
    EXPECT_EQ(copy.FieldCount(), cds.FieldCount());
    EXPECT_EQ(copy.RecNo(), 1);
    EXPECT_EQ(ids(copy), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(cds.RecNo(), 3);
    // A client dataset gets the data packet, pending changes included.
    cds.Edit();
    cds.FieldByName("Code").SetAsString("Q");
    cds.Post();
    TClientDataSet other;
    cds.CopyToDataSet(other);
    other.Locate("ID", 3);
    EXPECT_EQ(other.FieldByName("Code").AsString(), "Q");
    EXPECT_EQ(other.RecordStatus(), RowStatus::Modified);
}

TEST_F(VQClientDataSetTest, MakeWritableAndReopen)
{
    cds.Open();
    cds.FieldByName("Code").SetReadOnly(true);
    cds.MakeWritable();
    cds.Edit();
    cds.FieldByName("Code").SetAsString("w");
    cds.Post();
    TVQClientDataSet lonely; // no provider, no data: the open fails, quietly
    lonely.Reopen();
    EXPECT_FALSE(lonely.Active());
}

} // namespace
