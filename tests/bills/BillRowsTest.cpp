// Rows merged by product, and the bill-kind form registry.

#include "framework/data/bills/BillKindFormRegistry.h"
#include "framework/data/bills/ShiftLinks.h"
#include "platform/core/Exceptions.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"

#include <QCoreApplication>
#include <QObject>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::bills;

namespace {

// Two rows of P1 are summed into one, P2 stands alone and passes through, and the two rows of P3
// add up to zero.
TEST(MergeRows, RowsOfOneProductBecomeOne)
{
    TClientDataSet rows;
    for (const char* f : {"PrdWithinNo", "ShiftToBN"}) rows.FieldDefs().Add(f, ftString, 30);
    for (const char* f : {"Num", "TxSum", "UnTxSum", "Tax", "Price"}) rows.FieldDefs().Add(f, ftFloat);
    rows.CreateDataSet();
    rows.AppendRecord({"P1", "B1", 2.0, 20.0, 18.0, 2.0, 10.0});
    rows.AppendRecord({"P2", "B1", 1.0, 7.0, 6.0, 1.0, 7.0});
    // The null UnTxSum tests that a missing amount counts as nothing: 18 plus null must stay 18.
    rows.AppendRecord({"P1", "B2", 3.0, 36.0, Variant::null(), 4.0, 12.0});
    // A product whose quantities cancel out keeps no row and divides by nothing.
    rows.AppendRecord({"P3", "B1", 4.0, 40.0, 36.0, 4.0, 10.0});
    rows.AppendRecord({"P3", "B2", -4.0, -40.0, -36.0, -4.0, 10.0});
    // The second list names the columns to merge, and the third names those that are cleared on a
    // merged row, since B1 and B2 cannot both stand in one ShiftToBN.
    MergeRowsByProduct(rows, {"PrdWithinNo", "ShiftToBN", "Num", "TxSum", "UnTxSum", "Tax", "Price"}, {"ShiftToBN"});

    ASSERT_EQ(rows.RecordCount(), 2);
    rows.First();
    EXPECT_EQ(rows.FieldByName("PrdWithinNo").AsString(), "P1");
    EXPECT_EQ(rows.FieldByName("Num").AsFloat(), 5.0);
    EXPECT_EQ(rows.FieldByName("TxSum").AsFloat(), 56.0);
    EXPECT_EQ(rows.FieldByName("UnTxSum").AsFloat(), 18.0); // a null adds nothing and wipes nothing
    EXPECT_EQ(rows.FieldByName("Tax").AsFloat(), 6.0);
    // The price is worked out again from the sums, (20 + 36) / (2 + 3) = 11.2, and not averaged
    // from 10 and 12, which would give 11.
    EXPECT_DOUBLE_EQ(rows.FieldByName("Price").AsFloat(), 56.0 / 5.0);
    EXPECT_TRUE(rows.FieldByName("ShiftToBN").IsNull());
    rows.Next();
    EXPECT_EQ(rows.FieldByName("PrdWithinNo").AsString(), "P2");
    EXPECT_EQ(rows.FieldByName("Num").AsFloat(), 1.0);
}

// P1 has a single row, and 10 / 3 would turn its entered 3.33 into 3.3333, so it must not be
// recalculated. P2 took in a second row and gets (4 + 5) / (1 + 1) = 4.5.
TEST(MergeRows, OnlyRowsThatTookOthersGetANewPrice)
{
    TClientDataSet rows;
    rows.FieldDefs().Add("PrdWithinNo", ftString, 30);
    for (const char* f : {"Num", "TxSum", "Price"}) rows.FieldDefs().Add(f, ftFloat);
    rows.CreateDataSet();
    // An entered price that the sum only approximates stays as entered.
    rows.AppendRecord({"P1", 3.0, 10.0, 3.33});
    rows.AppendRecord({"P2", 1.0, 4.0, 4.0});
    rows.AppendRecord({"P2", 1.0, 5.0, 5.0});
    MergeRowsByProduct(rows, {"PrdWithinNo", "Num", "TxSum", "Price"});
    ASSERT_EQ(rows.RecordCount(), 2);
    rows.First();
    EXPECT_EQ(rows.FieldByName("Price").AsFloat(), 3.33);
    rows.Next();
    EXPECT_EQ(rows.FieldByName("Price").AsFloat(), 4.5);
}

TEST(BillKindForms, FirstRegistrationStaysAndLookupsIgnoreCase)
{
    RegisterBillKindForm("TBC001_2", &QObject::staticMetaObject);
    // Differs from the first registration only in case, so it counts as the same kind and must not
    // replace the class already held.
    RegisterBillKindForm("tbc001_2", &QCoreApplication::staticMetaObject);
    EXPECT_EQ(GetBillKindFormClass("tbc001_2"), &QObject::staticMetaObject);
    ASSERT_NE(FindBillKindForm(u"Tbc001_2"), nullptr);
    // The entry keeps the spelling of the first registration, whatever case the lookup used.
    EXPECT_EQ(FindBillKindForm(u"Tbc001_2")->Name(), "TBC001_2");
    try {
        // An unknown kind raises an exception that names the kind asked for, rather than returning
        // null; reaching the next line means nothing was thrown.
        GetBillKindFormClass("TXX009");
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QStringLiteral("单据种类TXX009没有找到指定的单据对象。"));
    }
}

} // namespace
