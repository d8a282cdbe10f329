// Related bills from the relations and properties texts, queried on both paths.

#include "tests/support/AdoFixture.h"

#include "framework/data/bills/VQSourceBill.h"
#include "platform/db/Field.h"

using namespace orvia;
using namespace orvia::bills;
using namespace orvia::testing;

namespace {

// Runs VQSourceBill on two small XML texts and checks which destination bills it builds and how
// many rows they find. Load takes the element of one bill kind from the relations text, then joins
// its R entries by VALUE to the elements of the properties text, which give caption, shown columns
// and SQL. The source's own number and its input bill are set before Load, and the destinations
// are queried after it. Both paths read the same three rows, inserted once up front.
const char* relations = R"(<BLKINDNO>
  <TBC001 NAME="与进货单相关联的单据">
    <R VALUE="TBA001" TYPE="INPUT"/>
    <R VALUE="NOSUCH" TYPE="OUTPUT"/>
    <R VALUE="TBC013SHIFT" TYPE="OUTPUT"/>
    <R VALUE="BADCOLUMNS" TYPE="OUTPUT"/>
  </TBC001>
</BLKINDNO>)";

const char* properties = R"(<BlkindNoProperty>
  <TBA001 Name="采购订单" Table="RelBill" View="VRel" DisPlayField="BlNo,Memo" BlKindName="BlKindNo" BlNoName="BlNo"
          SQL="select * from RelBill where BlKindNo=:Blkindno and BlNo=:blno"/>
  <TBC013SHIFT Name="入库单" Table="RelBill" View="VRel" DisPlayField="Memo,BlNo" BlKindName="BlKindNo" BlNoName="BlNo"
          SQL="select * from RelBill where SourceNo=:blno"/>
  <BADCOLUMNS Name="x" Table="RelBill" View="VRel" DisPlayField="NoSuchColumn" BlKindName="BlKindNo" BlNoName="BlNo"
          SQL="select * from RelBill where SourceKind=:Blkindno and SourceNo=:blno"/>
</BlkindNoProperty>)";

class RelatedBills : public AdoTest {};

TEST_P(RelatedBills, DestinationsFollowTheRelationsAndQueryTheirBills)
{
    direct(sql("CREATE TABLE RelBill (BlKindNo VARCHAR(30), BlNo VARCHAR(30), SourceKind VARCHAR(30), "
               "SourceNo VARCHAR(30), Memo VARCHAR(30))",
               "CREATE TABLE RelBill (BlKindNo varchar(30), BlNo varchar(30), SourceKind varchar(30), "
               "SourceNo varchar(30), Memo varchar(30))"));
    direct("INSERT INTO RelBill VALUES ('TBA001', 'PO1', NULL, NULL, 'order')");
    direct("INSERT INTO RelBill VALUES ('TBC013', 'IN1', 'TBC001', 'G1', 'stock-in 1')");
    direct("INSERT INTO RelBill VALUES ('TBC013', 'IN2', 'TBC001', 'G1', 'stock-in 2')");
    QDomDocument rel, prop;
    // Depending on the Qt version setContent returns a bool or a result object, and the explicit
    // conversion suits both.
    ASSERT_TRUE(bool(rel.setContent(QString::fromUtf8(relations))));
    ASSERT_TRUE(bool(prop.setContent(QString::fromUtf8(properties))));
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);

        // A kind without an element in the relations text is no error: it leaves an empty list and
        // an empty caption.
        VQSourceBill none(&rel, &prop, conn.get());
        none.Load("TBB001");
        EXPECT_TRUE(none.Destinations.empty());
        EXPECT_TRUE(none.Caption.isEmpty());

        VQSourceBill src(&rel, &prop, conn.get());
        src.BlNo = "G1";
        src.InputBlKindNo = "TBA001";
        src.InputBlNo = "PO1";
        src.Load("TBC001");
        EXPECT_EQ(src.Caption, QStringLiteral("与进货单相关联的单据"));
        // Four R entries less NOSUCH leave three in document order, so index 2 below is
        // BADCOLUMNS.
        ASSERT_EQ(src.Destinations.size(), 3u); // the relation without properties is skipped
        VQDestinationBill& order = *src.Destinations[0];
        VQDestinationBill& stockIn = *src.Destinations[1];
        EXPECT_EQ(order.Name, QStringLiteral("采购订单"));
        // The INPUT relation searches by the input bill's kind, the OUTPUT relation by the
        // source's own kind.
        EXPECT_EQ(order.GetValue1(), "TBA001");
        EXPECT_EQ(stockIn.GetValue1(), "TBC001");

        EXPECT_EQ(order.TryQuery(), 1);
        // One parameter takes the bill number.
        EXPECT_EQ(stockIn.TryQuery(), 2);
        TADODataSet& ds = stockIn.DataSet();
        // Columns outside DisPlayField are hidden, and the listed ones move to the front in list
        // order: Memo comes first here although the table has it last.
        EXPECT_FALSE(ds.FieldByName("SourceKind").Visible());
        EXPECT_TRUE(ds.FieldByName("Memo").Visible());
        EXPECT_EQ(ds.Fields(0).FieldName(), "Memo");
        EXPECT_EQ(ds.Fields(1).FieldName(), "BlNo");
        EXPECT_EQ(ds.FieldByName("Memo").DisplayWidth(), 20);
        // A shown column the result lacks fails the query's display: nothing related.
        EXPECT_EQ(src.Destinations[2]->TryQuery(), 0);
        // Value1 ("TBC001") is not in the statement text.
        EXPECT_EQ(stockIn.QueryIfNamed(), 0);
    }
}

ORVIA_BOTH_BACKENDS(RelatedBills);

} // namespace
