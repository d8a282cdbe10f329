// Serial numbers recorded against a purchase contract are tied to the lines of
// the contract's stock-ins, one per unit, in product, bill and line order,
// each with the in-stock time of its bill; a contract whose counts differ, or
// whose serial product no stock-in holds, is reported and left unmatched, and
// a contract is matched whole or not at all.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/data/bills/BillSql.h"
#include "modules/stock-receipts/serials/TAutoHookForm.h"

#include <QPlainTextEdit>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::stock_receipts;
using namespace orvia::testing;

namespace {

// Stores stock-ins and serial numbers directly, runs the matching through the dialog's button
// handler and reads the result back from TBC025. Message boxes are answered from a prepared list,
// and their texts are part of what is tested.
class SerialMatchingTest : public PurchasingTest {
protected:
    // Stores a confirmed stock-in of a contract, its lines marked 1, 2 and so on in the order
    // given. The day becomes the bill's OperationDt and turns up again as the in-stock time of
    // each serial number matched to it.
    void stockIn(const char* no, const char* contract, const char* day, std::initializer_list<std::pair<const char*, double>> lines)
    {
        direct(QStringLiteral("INSERT INTO TBC013 (BlKindNo, BlNo, OperationDt, ComNo, DepotNo, BlProcStateNo, BlActStateNo, ContractNo) "
                              "VALUES ('TBC013', '%1', '%3', 'C9', 'K9', 'END', 'Active', '%2')")
                   .arg(QLatin1String(no), QLatin1String(contract), QLatin1String(day)));
        int row = 0;
        for (const auto& [product, num] : lines) {
            ++row;
            direct(QStringLiteral("INSERT INTO TBC014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, Num) VALUES ('TBC013', '%1', %2, %2, '%3', %4)")
                       .arg(QLatin1String(no))
                       .arg(row)
                       .arg(QLatin1String(product))
                       .arg(num));
        }
    }
    // Stores the serial numbers prefix1, prefix2 and so on with no bill and a null OutInMark,
    // which is how they look before they are matched.
    void serials(const char* contract, const char* product, int count, const char* prefix)
    {
        for (int i = 1; i <= count; ++i)
            direct(QStringLiteral("INSERT INTO TBC025 (PrdWithinNo, ListNo, StockContractNo, OutInMark) VALUES ('%1', '%2%3', '%4', NULL)")
                       .arg(QLatin1String(product), QLatin1String(prefix))
                       .arg(i)
                       .arg(QLatin1String(contract)));
    }
    // Puts a contract's serial numbers into one string, ordered by ID, each as
    // number@bill/row/month and day. Null fields come out empty, so an unmatched B1 reads "B1@//"
    // and a matched A1 reads "A1@S1/1/1203".
    QString where(const char* contract)
    {
        QStringList out;
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT ListNo, BlNo, RowMark, OutInDepotTime FROM TBC025 WHERE StockContractNo = :C "
                                                               "ORDER BY ID"),
                                    {{QStringLiteral("C"), QString::fromLatin1(contract)}});
        for (rows->First(); !rows->Eof(); rows->Next())
            out << QStringLiteral("%1@%2/%3/%4")
                       .arg(rows->Fields(0).AsString(), rows->Fields(1).AsString(), rows->Fields(2).AsString(),
                            rows->Fields(3).IsNull() ? QString() : rows->Fields(3).AsDateTime().toQDateTime().date().toString(QStringLiteral("MMdd")));
        return out.join(u' ');
    }
    std::unique_ptr<TAutoHookForm> dialog()
    {
        // The dialog is not shown; it only needs the data module before its handler is called.
        auto d = std::make_unique<TAutoHookForm>();
        d->setDataModule(dm.get());
        return d;
    }
};

// One run meets a contract that fits, one whose counts differ and one with a product missing, and
// must change the first only.
TEST_P(SerialMatchingTest, EachUnitOfAContractsStockInsTakesTheNextSerialAndAContractThatDiffersStaysAsItWas)
{
    // HT1: 3 units of 9001 in S1 and 2 in S2 for 5 serial numbers; HT2: 5 units for 4; HT3: a serial product no stock-in holds.
    stockIn("S1", "HT1", "2026-12-03", {{"9001", 3}});
    stockIn("S2", "HT1", "2026-12-04", {{"9001", 2}});
    stockIn("S3", "HT2", "2026-12-05", {{"9001", 5}});
    stockIn("S4", "HT3", "2026-12-06", {{"9001", 1}});
    serials("HT1", "9001", 5, "A");
    serials("HT2", "9001", 4, "B");
    serials("HT3", "9002", 1, "C");
    auto d = dialog();
    // The two yes answers go to the questions about HT2 and HT3 and let the run go on; the last
    // one closes the final message.
    boxes.answers = {IDYES, IDYES, IDOK};
    boxes.requests.clear();
    d->BitBtn2Click();
    // A1 to A3 fill the 3 units of S1 and A4 and A5 the 2 of S2, each with the day of its own
    // bill. HT2 has 5 units for 4 numbers, and not even those 4 are matched.
    EXPECT_EQ(where("HT1"), QStringLiteral("A1@S1/1/1203 A2@S1/1/1203 A3@S1/1/1203 A4@S2/1/1204 A5@S2/1/1204"));
    EXPECT_EQ(where("HT2"), QStringLiteral("B1@// B2@// B3@// B4@//"));
    EXPECT_EQ(where("HT3"), QStringLiteral("C1@//"));
    ASSERT_EQ(boxes.requests.size(), 3);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("合同号HT2 与入库单号S3 所对应的商品双门冰箱数量不一致，是否跳到下一合同号继续执行？"));
    EXPECT_EQ(boxes.requests[1].text, QStringLiteral("在与合同号HT3 所对应的入库单号S4 中找不到商品 挂式空调，是否跳到下一合同号继续执行？"));
    EXPECT_EQ(boxes.requests[2].text, QStringLiteral("记录已钩稽完毕！"));
    EXPECT_EQ(d->Memo()->toPlainText(),
              QStringLiteral("1、 合同号HT2 与入库单号S3 所对应的商品双门冰箱数量不一致\n2、 在与合同号HT3 所对应的入库单号S4 中找不到商品 挂式空调"));
    EXPECT_TRUE(d->RunButton()->isEnabled());
    EXPECT_FALSE(d->StopButton()->isEnabled());

    // Matched is matched: five more serial numbers and five more units of HT1 are 5 against 10.
    stockIn("S5", "HT1", "2026-12-07", {{"9001", 5}});
    serials("HT1", "9001", 5, "D");
    // Without their serial numbers HT2 and HT3 drop out, so the first question of the second run
    // is about HT1: 5 open numbers against 3 + 2 + 5 = 10 units, as the units already matched
    // still count.
    direct(QStringLiteral("DELETE FROM TBC025 WHERE StockContractNo IN ('HT2', 'HT3')"));
    boxes.answers = {IDYES, IDOK};
    boxes.requests.clear();
    d->BitBtn2Click();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests[0].text.contains(QStringLiteral("数量不一致"))) << boxes.requests[0].text.toStdString();
    // None of the new numbers is matched, although S5 alone would have room for all five.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC025 WHERE ListNo LIKE 'D%' AND BlNo IS NULL")), 5);
}

// HT1 fits, HT2 has 3 units for 2 numbers, and HT3 would fit with 1 for 1, so HT3 can stay
// unmatched only because the run ended before it.
TEST_P(SerialMatchingTest, NoStopsTheRunAtOnceAndTheContractsMatchedBeforeStayMatched)
{
    stockIn("S1", "HT1", "2026-12-03", {{"9001", 2}});
    stockIn("S2", "HT2", "2026-12-04", {{"9001", 3}});
    stockIn("S3", "HT3", "2026-12-05", {{"9001", 1}});
    serials("HT1", "9001", 2, "A");
    serials("HT2", "9001", 2, "B");
    serials("HT3", "9001", 1, "C");
    auto d = dialog();
    boxes.answers = {IDNO};
    boxes.requests.clear();
    d->BitBtn2Click();
    // HT1 was matched before the question about HT2 came up, and the no does not undo it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC025 WHERE StockContractNo = 'HT1' AND BlNo = 'S1'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC025 WHERE StockContractNo IN ('HT2', 'HT3') AND BlNo IS NOT NULL")), 0)
        << "HT3 is not reached";
    EXPECT_EQ(boxes.requests.size(), 1) << "no closing message after a stop";
    EXPECT_TRUE(d->RunButton()->isEnabled());
    // Nothing left to match for the first run's contract, nothing at all once all are matched.
    direct(QStringLiteral("DELETE FROM TBC025 WHERE StockContractNo IN ('HT2', 'HT3')"));
    boxes.requests.clear();
    d->BitBtn2Click();
    ASSERT_EQ(boxes.requests.size(), 1);
    // HT1 is matched in full and the other two have no numbers left, so the second run ends with
    // this one message and asks nothing.
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("没有可以钩稽的入库单记录！"));
}

} // namespace

ORVIA_BOTH_BACKENDS(SerialMatchingTest);
