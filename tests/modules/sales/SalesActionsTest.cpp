// Stopping an order's lines and linking deliveries to an order, each one
// transaction on the data server, for operators who hold the operation.
#include "tests/modules/sales/SalesFixture.h"

#include "framework/data/bills/BillSql.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// The one order that the line helpers write to and linkRefusal links to. A test needing a second
// order has to insert that order's rows itself.
const QString Order = QStringLiteral("XD2602010001");

// The helpers insert orders and bills as bare rows, without the forms, and call the stored
// procedures over a given connection. Nothing keeps the totals in step on insertion, so a test
// states itself what was already delivered or billed.
class SalesActionsTest : public SalesTest {
protected:
    void SetUp() override
    {
        SalesTest::SetUp();
        // A skip or a fatal failure in the base class only ends the base class's own SetUp, so it
        // has to be asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // Company 01 and customer 0001 are repeated in the deliveries and service income bills
        // below, so a refused link is due to the lines and not to the heads.
        direct(QStringLiteral("INSERT INTO TBB001 (BlKindNo, BlNo, OperationDt, ComNo, CAUnitNo, BlProcStateNo, BlActStateNo, "
                              "StrideComOrderMark) VALUES ('TBB001', '%1', '2026-02-01', '01', '0001', 'REA', 'Active', 0)")
                   .arg(Order));
    }
    // An order line: its row mark, product, quantity, price and what was delivered of it.
    void orderLine(int rowMark, const char* product, const char* num, const char* price, const char* executed = "0")
    {
        direct(QStringLiteral("INSERT INTO TBB002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainNum, Price, TxSum, UnTxSum, Tax, "
                              "Taxrate, AddupTurnNum, AddupTurnTxSum, StopUseMark) VALUES ('TBB001', '%1', %2, %2, '%3', %4, %5, "
                              "%4 * %5, %4 * %5, 0, 0, %6, %6 * %5, 0)")
                   .arg(Order)
                   .arg(rowMark)
                   .arg(QString::fromLatin1(product), QString::fromLatin1(num), QString::fromLatin1(price),
                        QString::fromLatin1(executed)));
    }
    struct Line {
        const char* product;
        const char* num;
        const char* price;
    };
    // An unlinked, approved delivery of the order's customer and company.
    void delivery(const QString& no, std::initializer_list<Line> lines, const char* kind = "TBC003", const char* shiftToBN = "")
    {
        direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, ComNo, CAUnitNo, BlProcStateNo, ShiftToBN) "
                              "VALUES ('%1', '%2', '2026-02-02', '01', '0001', 'REA', '%3')")
                   .arg(QString::fromLatin1(kind), no, QString::fromLatin1(shiftToBN)));
        int row = 0;
        for (const Line& l : lines) {
            ++row;
            direct(QStringLiteral("INSERT INTO TBC004 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num, Price, TxSum, UnTxSum, Tax) "
                                  "VALUES ('%1', '%2', %3, %3, '%4', %5, %6, %5 * %6, %5 * %6, 0)")
                       .arg(QString::fromLatin1(kind), no)
                       .arg(row)
                       .arg(QString::fromLatin1(l.product), QString::fromLatin1(l.num), QString::fromLatin1(l.price)));
        }
    }
    // Static and given its connection, so that a test can link from two sessions.
    static void link(TADOConnection& c, const QString& order, const QString& bill, const char* kind = "TBC003")
    {
        bills::callProcedure(c, QStringLiteral("LinkBillToSalesOrder;1"),
                             {{QStringLiteral("@OrderNo"), Variant(order)}, {QStringLiteral("@BlKindNo"), Variant(QString::fromLatin1(kind))},
                              {QStringLiteral("@BlNo"), Variant(bill)}});
    }
    // The refusal of the link, empty when linked.
    QString linkRefusal(const QString& bill, const char* kind = "TBC003")
    {
        try {
            link(dm->DBConn, Order, bill, kind);
            return {};
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    }
    double executed(int rowMark)
    {
        return number(QStringLiteral("SELECT AddupTurnNum FROM TBB002 WHERE BlNo = '%1' AND RowMark = %2").arg(Order).arg(rowMark));
    }
    // An order service line: its row mark, item, quantity, price and what was billed of it.
    void serviceLine(int rowMark, const char* item, const char* num, const char* price, const char* billed = "0")
    {
        direct(QStringLiteral("INSERT INTO TBB025 (BlKindNo, BlNo, RowNo, RowMark, ServiceChargeNo, Num, Price, TxSum, UnTxSum, Tax, "
                              "TaxRate, AddupTurnInNum, StopUseMark) VALUES ('TBB001', '%1', %2, %2, '%3', %4, %5, %4 * %5, %4 * %5, 0, 0, "
                              "%6, 0)")
                   .arg(Order)
                   .arg(rowMark)
                   .arg(QString::fromLatin1(item), QString::fromLatin1(num), QString::fromLatin1(price), QString::fromLatin1(billed)));
    }
    // An unlinked, approved service income bill of the order's customer and company.
    void serviceIncome(const QString& no, std::initializer_list<Line> lines)
    {
        direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt, ComNo, CAUnitNo, BlProcStateNo, ShiftToBN) "
                              "VALUES ('TBC003_4', '%1', '2026-02-02', '01', '0001', 'REA', '')")
                   .arg(no));
        int row = 0;
        for (const Line& l : lines) {
            ++row;
            direct(QStringLiteral("INSERT INTO TBC027 (BlKindNo, BlNo, RowNo, RowMark, ServiceChargeNo, Num, Price, TxSum, UnTxSum, Tax) "
                                  "VALUES ('TBC003_4', '%1', %2, %2, '%3', %4, %5, %4 * %5, %4 * %5, 0)")
                       .arg(no)
                       .arg(row)
                       .arg(QString::fromLatin1(l.product), QString::fromLatin1(l.num), QString::fromLatin1(l.price)));
        }
    }
    double billed(int rowMark)
    {
        return number(QStringLiteral("SELECT AddupTurnInNum FROM TBB025 WHERE BlNo = '%1' AND RowMark = %2").arg(Order).arg(rowMark));
    }
    QString itemName(const char* no)
    {
        return text(QStringLiteral("SELECT ServiceChargeName FROM TAF070 WHERE ServiceChargeNo = '%1'").arg(QLatin1String(no)));
    }
    QString productName(const char* no) { return text(QStringLiteral("SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = '%1'").arg(QLatin1String(no))); }
    // The four lists are row marks joined by commas. The tests start each with -1, a mark no line
    // here has, so a list without real marks is still not empty.
    static void stops(TADOConnection& c, const char* goodsStops, const char* goodsReleases, const char* serviceStops,
                      const char* serviceReleases)
    {
        bills::callProcedure(c, QStringLiteral("SetSalesOrderStops;1"),
                             {{QStringLiteral("@BlNo"), Variant(Order)},
                              {QStringLiteral("@GoodsStops"), Variant(QString::fromLatin1(goodsStops))},
                              {QStringLiteral("@GoodsReleases"), Variant(QString::fromLatin1(goodsReleases))},
                              {QStringLiteral("@ServiceStops"), Variant(QString::fromLatin1(serviceStops))},
                              {QStringLiteral("@ServiceReleases"), Variant(QString::fromLatin1(serviceReleases))}});
    }
    QString marks(const char* table)
    {
        QStringList out;
        auto c = db->query(QStringLiteral("SELECT RowMark, StopUseMark FROM %1 WHERE BlNo = '%2' ORDER BY RowMark")
                               .arg(QLatin1String(table), Order));
        while (c->next()) out << QStringLiteral("%1:%2").arg(c->getInt64(0)).arg(c->isNull(1) ? 0 : c->getInt64(1));
        return out.join(u',');
    }
};

TEST_P(SalesActionsTest, StopsAreWrittenToBothTablesOrToNeither)
{
    orderLine(1, "1", "5", "10");
    orderLine(2, "2", "5", "10");
    // Inserted here rather than through serviceLine, which would write 0: the stop mark is to
    // start as NULL, and stopping must work from there too.
    direct(QStringLiteral("INSERT INTO TBB025 (BlKindNo, BlNo, RowNo, RowMark, ServiceChargeNo, Num, Price, TxSum, StopUseMark) "
                          "VALUES ('TBB001', '%1', 1, 1, '01', 1, 50, 50, NULL)")
               .arg(Order));
    // A failing service statement leaves the goods marks as they were.
    EXPECT_THROW(stops(dm->DBConn, "-1,2", "-1,1", "-1,x", "-1"), std::exception);
    EXPECT_EQ(marks("TBB002"), QStringLiteral("1:0,2:0"));
    stops(dm->DBConn, "-1,2", "-1,1", "-1,1", "-1");
    EXPECT_EQ(marks("TBB002"), QStringLiteral("1:0,2:1"));
    EXPECT_EQ(marks("TBB025"), QStringLiteral("1:1"));
    // A list of "-1" alone changes nothing.
    stops(dm->DBConn, "-1", "-1", "-1", "-1,1");
    EXPECT_EQ(marks("TBB002"), QStringLiteral("1:0,2:1"));
    EXPECT_EQ(marks("TBB025"), QStringLiteral("1:0"));

    // The operator without the operation is refused by the procedure itself.
    auto op = connect(Path::Remote);
    ASSERT_EQ(logIn(*op, seed::seeded::OperatorLoginId, seededPassword(2)), 0);
    stops(*op, "-1,1", "-1", "-1", "-1");
    EXPECT_EQ(marks("TBB002"), QStringLiteral("1:1,2:1"));
    direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND ObjectNo = 2301 AND HandleNo = '2310'"));
    auto without = connect(Path::Remote);
    ASSERT_EQ(logIn(*without, seed::seeded::OperatorLoginId, seededPassword(2)), 0);
    EXPECT_THROW(stops(*without, "-1", "-1,1,2", "-1", "-1"), std::exception);
    EXPECT_EQ(marks("TBB002"), QStringLiteral("1:1,2:1"));
}

TEST_P(SalesActionsTest, ADeliveryIsLinkedOnlyWhereItFitsTheOrder)
{
    orderLine(1, "1", "5", "10");
    orderLine(2, "1", "5", "10");
    orderLine(3, "2", "4", "20", "1.2");
    const QString head = QStringLiteral("无法执行归集操作\r原因:");
    struct Case {
        const char* bill;
        std::initializer_list<Line> lines;
        QString refusal;
    };
    const Case refused[] = {
        {"XH01", {{"3", "1", "10"}}, head + QStringLiteral("销售订单中未包含待归集的商品。\r明细:%1。").arg(productName("3"))},
        {"XH02", {{"2", "1", "25"}}, head + QStringLiteral("销货单与销售订单单价不相等。\r明细:%1。").arg(productName("2"))},
        // Two failures name only the first kind.
        {"XH03", {{"3", "1", "10"}, {"2", "1", "25"}}, head + QStringLiteral("销售订单中未包含待归集的商品。\r明细:%1。").arg(productName("3"))},
        {"XH04", {{"1", "11", "10"}}, head + QStringLiteral("销货单数量大于销售订单数量。\r明细:%1。").arg(productName("1"))},
        // 7 fits the product's 10 but no single line of 5.
        {"XH05", {{"1", "7", "10"}}, head + QStringLiteral("销货单数量大于销售订单数量。\r明细:%1。").arg(productName("1"))},
    };
    // Each refused bill is also checked for traces: its head names no order and none of its lines
    // names an order line. The order's delivered quantities are checked once after the loop, when
    // all five have been tried.
    for (const Case& c : refused) {
        SCOPED_TRACE(c.bill);
        delivery(QString::fromLatin1(c.bill), c.lines);
        EXPECT_EQ(linkRefusal(QString::fromLatin1(c.bill)), c.refusal);
        EXPECT_EQ(text(QStringLiteral("SELECT ShiftToBN FROM TBC003 WHERE BlNo = '%1'").arg(QLatin1String(c.bill))), QString());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC004 WHERE BlNo = '%1' AND ShiftToBlRowMark IS NOT NULL")
                            .arg(QLatin1String(c.bill))),
                  0);
    }
    EXPECT_EQ(executed(1) + executed(2), 0);
    EXPECT_EQ(executed(3), 1.2);

    // Lines of 5 and 2 go whole to the lines of 5 and 5; 2.6 joins the 1.2 delivered.
    delivery(QStringLiteral("XH06"), {{"1", "5", "10"}, {"1", "2", "10"}, {"2", "2.6", "20"}});
    EXPECT_EQ(linkRefusal(QStringLiteral("XH06")), QString());
    EXPECT_EQ(executed(1), 5);
    EXPECT_EQ(executed(2), 2);
    EXPECT_EQ(executed(3), 3.8);
    EXPECT_EQ(number(QStringLiteral("SELECT AddupTurnTxSum FROM TBB002 WHERE BlNo = '%1' AND RowMark = 3").arg(Order)), 76);
    EXPECT_EQ(text(QStringLiteral("SELECT ShiftToBN FROM TBC003 WHERE BlNo = 'XH06'")), Order);
    QStringList links;
    auto c = db->query(QStringLiteral("SELECT ShiftToBlRowMark FROM TBC004 WHERE BlNo = 'XH06' AND ShiftToBlKindNo = 'TBB001' "
                                      "AND ShiftToBN = '%1' ORDER BY RowNo")
                           .arg(Order));
    while (c->next()) links << c->getString(0);
    EXPECT_EQ(links.join(u','), QStringLiteral("1,2,3"));

    // Over what is left after the deliveries linked before and their returns.
    delivery(QStringLiteral("XH07"), {{"1", "3.5", "10"}});
    EXPECT_EQ(linkRefusal(QStringLiteral("XH07")), head + QStringLiteral("销货单数量大于销售订单数量。\r明细:%1。").arg(productName("1")));
    delivery(QStringLiteral("XT01"), {{"1", "0.5", "10"}}, "TBC003_2", "XH06");
    direct(QStringLiteral("UPDATE TBB002 SET AddupTurnNum = 1.5 WHERE BlNo = '%1' AND RowMark = 2").arg(Order));
    EXPECT_EQ(linkRefusal(QStringLiteral("XH07")), QString()) << "exactly the ordered 10 with the return";
    EXPECT_EQ(executed(2), 5);
}

TEST_P(SalesActionsTest, AWriteTheDatabaseFailsDuringALinkIsReportedAndUndoesTheWholeLink)
{
    orderLine(1, "1", "5", "10");
    delivery(QStringLiteral("XH09"), {{"1", "2", "10"}});
    // The order lines' executed amount cannot be written: the bill's lines are written first.
    direct(QStringLiteral("ALTER TABLE TBB002 RENAME COLUMN AddupTurnTxSum TO AddupTurnTxSumGone"));
    EXPECT_EQ(linkRefusal(QStringLiteral("XH09")), QStringLiteral("设置失败!"));
    EXPECT_EQ(text(QStringLiteral("SELECT ShiftToBN FROM TBC003 WHERE BlNo = 'XH09'")), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC004 WHERE BlNo = 'XH09' AND ShiftToBlRowMark IS NOT NULL")), 0);
    EXPECT_EQ(executed(1), 0);
}

TEST_P(SalesActionsTest, ADeliveryLinkedByOneSessionIsNotLinkedAgainByAnother)
{
    orderLine(1, "1", "5", "10");
    const QString other = QStringLiteral("XD2602010002");
    direct(QStringLiteral("INSERT INTO TBB001 (BlKindNo, BlNo, OperationDt, ComNo, CAUnitNo, BlProcStateNo, BlActStateNo, "
                          "StrideComOrderMark) VALUES ('TBB001', '%1', '2026-02-01', '01', '0001', 'REA', 'Active', 0)")
                   .arg(other));
    // The other order would take the delivery as well: the same product and price, and 5 open for
    // a quantity of 2. Only the existing link can be the reason for the second refusal.
    direct(QStringLiteral("INSERT INTO TBB002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainNum, Price, TxSum, AddupTurnNum) "
                          "VALUES ('TBB001', '%1', 1, 1, '1', 5, 10, 50, 0)")
                   .arg(other));
    delivery(QStringLiteral("XH08"), {{"1", "2", "10"}});
    // Opened before the first link is made, so this session was already there when the delivery
    // was taken. It must still see the link and refuse.
    auto second = open(Path::Remote);
    link(dm->DBConn, Order, QStringLiteral("XH08"));
    EXPECT_THROW(link(*second, other, QStringLiteral("XH08")), std::exception);
    EXPECT_EQ(text(QStringLiteral("SELECT ShiftToBN FROM TBC003 WHERE BlNo = 'XH08'")), Order);
    EXPECT_EQ(executed(1), 2);
    EXPECT_EQ(number(QStringLiteral("SELECT AddupTurnNum FROM TBB002 WHERE BlNo = '%1'").arg(other)), 0);
}

TEST_P(SalesActionsTest, AServiceIncomeBillIsLinkedOnlyWhereItFitsTheOrdersServiceLines)
{
    const QString head = QStringLiteral("无法执行归集操作\r原因:");
    // This must run before the service lines are added, since it is their absence that brings the
    // refusal. The message for it stands alone, without the common head or a detail.
    serviceIncome(QStringLiteral("FW00"), {{"1", "2", "100"}});
    EXPECT_EQ(linkRefusal(QStringLiteral("FW00"), "TBC003_4"), QStringLiteral("销售订单没有服务收入明细，不能归集服务收入单。"))
        << "an order without service lines takes none";
    serviceLine(1, "1", "6", "100", "1.5");
    serviceLine(2, "5", "2", "300");
    const struct {
        const char* bill;
        std::initializer_list<Line> lines;
        QString refusal;
    } cases[] = {
        {"FW01", {{"3", "1", "50"}}, head + QStringLiteral("订单中未包含待归集的服务收入。\r明细:%1。").arg(itemName("3"))},
        {"FW02", {{"5", "1", "280"}}, head + QStringLiteral("服务收入单与销售订单单价不相等。\r明细:%1。").arg(itemName("5"))},
        {"FW03", {{"5", "3", "300"}}, head + QStringLiteral("服务收入单数量大于销售订单数量。\r明细:%1。").arg(itemName("5"))},
    };
    // The bills fail in turn by item, price and quantity: item 3 is not ordered, 280 is not the
    // agreed 300, and 3 is more than the 2 ordered. A line counts as unlinked whether its order
    // number is NULL or empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bill);
        serviceIncome(QString::fromLatin1(c.bill), c.lines);
        EXPECT_EQ(linkRefusal(QString::fromLatin1(c.bill), "TBC003_4"), c.refusal);
        EXPECT_EQ(text(QStringLiteral("SELECT ShiftToBN FROM TBC003 WHERE BlNo = '%1'").arg(QLatin1String(c.bill))), QString());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC027 WHERE BlNo = '%1' AND ShiftToBlNo IS NOT NULL AND ShiftToBlNo <> ''")
                            .arg(QLatin1String(c.bill))),
                  0);
    }
    EXPECT_EQ(billed(1), 1.5);
    EXPECT_EQ(billed(2), 0);
    // A fitting bill: its lines name the order's lines, whose billed quantities grow by theirs.
    serviceIncome(QStringLiteral("FW04"), {{"1", "2.5", "100"}, {"5", "2", "300"}});
    EXPECT_EQ(linkRefusal(QStringLiteral("FW04"), "TBC003_4"), QString());
    EXPECT_EQ(billed(1), 4);
    EXPECT_EQ(billed(2), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT ShiftToBN FROM TBC003 WHERE BlKindNo = 'TBC003_4' AND BlNo = 'FW04'")), Order);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC027 WHERE BlNo = 'FW04' AND ShiftToBlKindNo = 'TBB001' AND ShiftToBlNo = '%1' "
                                   "AND ShiftToBlRowMark = RowMark")
                        .arg(Order)),
              2);
}

} // namespace

ORVIA_BOTH_BACKENDS(SalesActionsTest);
