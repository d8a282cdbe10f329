// Lookup fields from selection sources, on in-memory datasets.
#include "framework/data/ado/LookupFields.h"
#include "platform/db/DataSet.h"

#include <gtest/gtest.h>

using namespace orvia;

namespace {

// Serves one fixed key and two comma-separated field lists over a dataset it holds by reference,
// so that dataset must outlive the source.
class Source : public ISelectSource {
public:
    Source(TDataSet& ds, QString second, QString third) : m_ds(ds), m_second(std::move(second)), m_third(std::move(third)) {}
    TDataSet* GetSelectDataSet() override { return &m_ds; }
    QString GetSelectKeyField() override { return QStringLiteral("ID"); }
    QString GetSelectField2() override { return m_second; }
    QString GetSelectField3() override { return m_third; }

private:
    TDataSet& m_ds;
    QString m_second, m_third;
};

TEST(LookupFields, AnOpenDatasetKeepsItsRowsAndGainsTheListedFields)
{
    TDataSet products;
    products.FieldDefs().Add(QStringLiteral("ID"), ftString, 10);
    products.FieldDefs().Add(QStringLiteral("Name"), ftString, 30);
    products.FieldDefs().Add(QStringLiteral("Norm"), ftMemo);
    products.FieldDefs().Add(QStringLiteral("Price"), ftCurrency);
    products.CreateDataSet();
    products.AppendRecord({Variant(QStringLiteral("P1")), Variant(QStringLiteral("螺丝")), Variant(QStringLiteral("M3")),
                           Variant(Currency::fromScaled(25000))});

    TDataSet bill;
    bill.FieldDefs().Add(QStringLiteral("RowNo"), ftInteger);
    bill.FieldDefs().Add(QStringLiteral("ProdNo"), ftString, 10);
    bill.CreateDataSet();
    bill.AppendRecord({Variant(1), Variant(QStringLiteral("P1"))});
    // No product has the ID P9, so this row shows what a lookup yields when its key finds nothing:
    // a null Name, not an error.
    bill.AppendRecord({Variant(2), Variant(QStringLiteral("P9"))});
    // One counter serves all three signals: gaining fields while open must not look like a close,
    // a reopen or a scroll to the handlers.
    int events = 0;
    auto c1 = bill.AfterOpen.connect([&](TDataSet&) { ++events; });
    auto c2 = bill.AfterScroll.connect([&](TDataSet&) { ++events; });
    auto c3 = bill.AfterClose.connect([&](TDataSet&) { ++events; });

    // Three items on one dataset; one names a key field the dataset lacks.
    Source names(products, QStringLiteral("Name,Missing,ProdNo"), QString());
    // The blank after the comma is not part of the name, since Price is expected to be found
    // below.
    Source more(products, QStringLiteral("Norm, Price"), QStringLiteral("Price"));
    // ID does exist in products, so the key field that bill lacks is the one reason why no ID
    // field may appear.
    Source wrongKey(products, QStringLiteral("ID"), QString());
    CreateLookupFields({{&names, &bill, 0, QStringLiteral("ProdNo")},
                        {&more, &bill, 0, QStringLiteral("ProdNo")},
                        {&wrongKey, &bill, 0, QStringLiteral("NoSuchField")}});

    EXPECT_EQ(events, 0);
    EXPECT_EQ(bill.RecordCount(), 2);
    ASSERT_NE(bill.FindField(QStringLiteral("Name")), nullptr);
    EXPECT_EQ(bill.FindField(QStringLiteral("Missing")), nullptr);
    EXPECT_EQ(bill.FindField(QStringLiteral("ID")), nullptr);
    const TField& norm = bill.FieldByName(QStringLiteral("Norm"));
    // The memo of the source becomes a text field of size 500, while Price keeps its currency
    // type.
    EXPECT_EQ(norm.DataType(), ftString);
    EXPECT_EQ(norm.Size(), 500);
    EXPECT_TRUE(norm.Lookup());
    EXPECT_TRUE(norm.ReadOnly());
    EXPECT_EQ(bill.FieldByName(QStringLiteral("Price")).DataType(), ftCurrency);
    bill.First();
    EXPECT_EQ(bill.FieldByName(QStringLiteral("Name")).AsString(), QStringLiteral("螺丝"));
    EXPECT_EQ(bill.FieldByName(QStringLiteral("RowNo")).AsInteger(), 1);
    bill.Next();
    EXPECT_TRUE(bill.FieldByName(QStringLiteral("Name")).IsNull());

    // Each item keeps its place, one without fields too.
    EXPECT_EQ(JoinField3Lists({{&names, &bill, 1, QStringLiteral("ProdNo")}, {&more, &bill, 1, QStringLiteral("ProdNo")}}),
              QStringLiteral(",Price"));
    // An item with an empty third list still gives its empty place: Price, nothing, Price makes
    // two commas in a row, so places can be matched to items by position.
    EXPECT_EQ(JoinField3Lists({{&more, &bill, 1, QStringLiteral("ProdNo")}, {&names, &bill, 1, QStringLiteral("ProdNo")},
                               {&more, &bill, 1, QStringLiteral("ProdNo")}}),
              QStringLiteral("Price,,Price"));
    // No items and one item with an empty list both join to an empty text.
    EXPECT_EQ(JoinField3Lists({}), QString());
}

} // namespace
