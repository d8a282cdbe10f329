// The record reader's statement and the keyed lists of the business rules.
#include "framework/data/ado/TDBReader.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

using namespace orvia;

namespace {

// The inner SQL is wrapped exactly as given, trailing blank included, and an empty order leaves
// out the whole order clause.
TEST(DBReader, WrapsTheInnerSqlWithConditionFieldsAndOrder)
{
    TDBReader reader(QStringLiteral("SELECT * FROM VBB001 "));
    EXPECT_EQ(reader.StatementFor(QStringLiteral("1=2"), QStringLiteral("*"), QString()),
              QStringLiteral("SELECT * FROM (SELECT * FROM VBB001 ) AS VI WHERE 1=2"));
    EXPECT_EQ(reader.StatementFor(QStringLiteral("BlNo='B'"), QStringLiteral("BlNo,Qty"), QStringLiteral("RowNo")),
              QStringLiteral("SELECT BlNo,Qty FROM (SELECT * FROM VBB001 ) AS VI WHERE BlNo='B' order by RowNo"));
}

// The list hands back the very pointers it was given, so the infos must outlive its use.
TEST(DatasetArray, KeysCompareAsVariantsAndReplaceInPlace)
{
    TDatasetInfo master, detail, other;
    master.TableName = QStringLiteral("TBB001");
    TDatasetArray list;
    list.Add(Variant(1), &master);
    list.Add(Variant(3), &detail);
    // Three calls leave two entries, and place 1 now holds other instead of detail.
    list.Add(Variant(3), &other); // same key: replaces, keeps the place
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetItem(1), &other);
    // Keys are compared by value across types: the text 1, the integer 1 and the float 1.0 all
    // find master.
    EXPECT_EQ(list.GetInfo(Variant(QStringLiteral("1"))), &master);
    EXPECT_EQ(list.GetInfo(Variant(1.0)), &master);
    // An unknown key gives a null, while an index outside 0 to 1 throws.
    EXPECT_EQ(list.GetInfo(Variant(2)), nullptr);
    EXPECT_EQ(list.GetDataSet(Variant(7)), nullptr);
    EXPECT_THROW(list.GetItem(2), EListError);
    EXPECT_THROW(list.GetItem(-1), EListError);
}

} // namespace
