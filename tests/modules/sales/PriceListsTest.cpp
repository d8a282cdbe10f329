// The products and prices of a price-list kind change only through their
// procedures: whole or not at all, for the kind's managers, one kind per
// product among the kinds of a depot and among the general kinds.
#include "tests/modules/sales/SalesFixture.h"

#include "framework/data/bills/BillSql.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// The helpers take the connection as a parameter, so the same call can be made by the fixture's
// own session and by the demo operator, whose rights differ.
class PriceListsTest : public SalesTest {
protected:
    // One product to a line: its number, then item=price pairs, all parted by tabs, as in
    // "1\tPrc1=5.125\tPrc3=". A refusal comes out as an exception.
    static void prices(TADOConnection& c, const char* kind, const QString& rows)
    {
        bills::callProcedure(c, QStringLiteral("SaveKindPrices;1"),
                             {{QStringLiteral("@Kind"), Variant(QString::fromLatin1(kind))}, {QStringLiteral("@Rows"), Variant(rows)}});
    }
    // Both lists hold product numbers parted by commas and go to the server in one call; an empty
    // list changes nothing on its side.
    static void products(TADOConnection& c, const char* kind, const char* added, const char* removed = "")
    {
        bills::callProcedure(c, QStringLiteral("SetKindProducts;1"),
                             {{QStringLiteral("@Kind"), Variant(QString::fromLatin1(kind))},
                              {QStringLiteral("@Added"), Variant(QString::fromLatin1(added))},
                              {QStringLiteral("@Removed"), Variant(QString::fromLatin1(removed))}});
    }
    // Gives the text of the exception, or an empty string when the call went through, so one
    // comparison serves both outcomes.
    static QString refusal(const std::function<void()>& call)
    {
        try {
            call();
            return {};
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    }
    double price(const char* kind, const char* product, const char* column = "Prc1")
    {
        return number(QStringLiteral("SELECT %1 FROM TBB030 WHERE PrcProjKindNo = '%2' AND PrdNo = '%3'")
                          .arg(QLatin1String(column), QLatin1String(kind), QLatin1String(product)));
    }
    // Logs in on a connection of its own, so the procedures judge this login and not the
    // fixture's. A login result of 0 means success. The caller owns the session and must keep it
    // as long as it is used.
    std::unique_ptr<TADOConnection> demoOperator()
    {
        auto op = connect(Path::Remote);
        EXPECT_EQ(logIn(*op, seed::seeded::OperatorLoginId, seededPassword(2)), 0);
        return op;
    }
};

// The refused lists begin with a valid line that would set product 1 to 5. If the old 110 is still
// there afterwards, nothing ahead of the faulty line was kept.
TEST_P(PriceListsTest, PricesAreSavedWholeOrNotAtAll)
{
    // The messages count lines from 1. PrcProjKindNo is a real column of the price table, yet it
    // must be refused like an unknown item, or a price list could move a product to another kind.
    const struct {
        const char* name;
        QString rows;
        QString refusal;
    } refused[] = {
        {"a price that is no number on the third line", QStringLiteral("1\tPrc1=5\n2\tPrc1=6\n3\tPrc1=abc"), QStringLiteral("第3行：价格“abc”不是数字。")},
        {"an item the kind does not have", QStringLiteral("1\tPrc1=5\n2\tPrc4=6"), QStringLiteral("第2行：“Prc4”不是价目种类“零售价目表”的价格项。")},
        {"a column outside the price items", QStringLiteral("1\tPrc1=5\n2\tPrcProjKindNo=6"),
         QStringLiteral("第2行：“PrcProjKindNo”不是价目种类“零售价目表”的价格项。")},
        {"a product the kind does not hold", QStringLiteral("1\tPrc1=5\n11\tPrc1=6"), QStringLiteral("第2行：商品“11”不在价目种类“零售价目表”中。")},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const QString shown = refusal([&] { prices(dm->DBConn, "1", c.rows); });
        EXPECT_TRUE(shown.endsWith(c.refusal)) << shown.toStdString();
        EXPECT_EQ(price("1", "1"), 110);
        EXPECT_EQ(price("1", "2"), 120);
    }
    // One call with the looser forms: 5.125 is rounded to 5.13, the item name may be in small
    // letters, and \r\n as well as a line end after the last row are accepted.
    prices(dm->DBConn, "1", QStringLiteral("1\tPrc1=5.125\tPrc3=\r\n2\tprc2=7\n"));
    EXPECT_EQ(price("1", "1"), 5.13);
    EXPECT_EQ(price("1", "1", "Prc3"), 0) << "an empty price is 0";
    EXPECT_EQ(price("1", "2", "Prc2"), 7);
    // Prc1 of product 2 was not named in the call, so it keeps its 120.
    EXPECT_EQ(price("1", "2"), 120);
}

// Two conditions are taken away in turn: first the operator has the operation but does not manage
// kind 2, then he manages kind 1 but has lost the operation.
TEST_P(PriceListsTest, OnlyAManagerWithThePriceOperationSetsTheKind)
{
    auto op = demoOperator();
    EXPECT_EQ(refusal([&] { prices(*op, "1", QStringLiteral("1\tPrc1=9")); }), QString());
    EXPECT_EQ(price("1", "1"), 9);
    // Kind 2 is not his, whatever his window shows.
    EXPECT_FALSE(refusal([&] { prices(*op, "2", QStringLiteral("11\tPrc1=9")); }).isEmpty());
    EXPECT_FALSE(refusal([&] { products(*op, "2", "1"); }).isEmpty());
    EXPECT_EQ(price("2", "11"), 210);
    direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND ObjectNo = 2302 AND HandleNo = '2312'"));
    // A new login after the deletion, so that nothing read at the first one can still count.
    auto without = demoOperator();
    EXPECT_FALSE(refusal([&] { prices(*without, "1", QStringLiteral("1\tPrc1=8")); }).isEmpty());
    // Still the 9 of his first, allowed call; the 8 was refused.
    EXPECT_EQ(price("1", "1"), 9);
}

TEST_P(PriceListsTest, AProductBelongsToOneKindOfADepotAndToOneGeneralKind)
{
    // Kind 5 falls under the same depot as the kind that already holds product 3, which sets up
    // the clash.
    direct(QStringLiteral("INSERT INTO TBB029 (PrcProjKindNo, PrcProjKindName, PrcProjList, MinPrcProj, PrcdiffCondGroup, ManageManList) "
                          "VALUES ('5', '总库特价表', 'Prc1', 'Prc1', '1', '0002')"));
    const QString productThree = text(QStringLiteral("SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = '3'"));
    // Product 20 is free and product 3 is taken. The one clash refuses the whole call, so 20 must
    // not be added either.
    EXPECT_TRUE(refusal([&] { products(dm->DBConn, "5", "20,3"); })
                    .endsWith(QStringLiteral("商品“%1”已属于价目种类“总库价目表”，不能再加入价目种类“总库特价表”。").arg(productThree)));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB030 WHERE PrcProjKindNo = '5'")), 0) << "nothing of the call is kept";
    products(dm->DBConn, "5", "20,21");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB030 WHERE PrcProjKindNo = '5'")), 2);
    // Product 12 is in the general kind 2: not in the general kind 1 too; the depot's kind 3 may take it.
    EXPECT_FALSE(refusal([&] { products(dm->DBConn, "1", "12"); }).isEmpty());
    // Adds 12 and removes 1 in the same call; of the two, one record is left.
    products(dm->DBConn, "3", "12", "1");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB030 WHERE PrcProjKindNo = '3' AND PrdNo IN ('12', '1')")), 1);

    // Two sessions adding the same product leave one record.
    auto other = open(Path::Remote);
    products(dm->DBConn, "1", "25");
    // The second call must pass quietly: a refusal would throw and fail the test, a second record
    // would spoil the count.
    products(*other, "1", "25");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBB030 WHERE PrcProjKindNo = '1' AND PrdNo = '25'")), 1);
}

} // namespace

ORVIA_BOTH_BACKENDS(PriceListsTest);
