// The stock check of bill rows: the balance rule of each bill kind, the
// shortage messages and their workstation switch, the walk over a bill.

#include "framework/data/datamodules/TDM.h"
#include "platform/core/Settings.h"
#include "platform/db/Field.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

struct StockBill {
    TDataSet master, detail;
    explicit StockBill(bool shiftFields)
    {
        master.FieldDefs().Add("DepotNo", ftString, 20);
        master.FieldDefs().Add("outDepotNo", ftString, 20);
        if (shiftFields) {
            master.FieldDefs().Add("ShiftToBN", ftString, 20);
            master.FieldDefs().Add("ShiftToBlKindNo", ftString, 20);
        }
        master.CreateDataSet();
        master.Append();
        master.FieldByName("DepotNo").SetValue(Variant("K1"));
        master.Post();
        detail.FieldDefs().Add("PrdWithinNo", ftString, 20);
        detail.FieldDefs().Add("Num", ftFloat);
        detail.FieldDefs().Add("AdjTypeNo", ftString, 4);
        detail.FieldDefs().Add("AdjNum", ftFloat);
        detail.CreateDataSet();
    }
    void row(const char* product, double num, const char* adj = "", double adjNum = 0)
    {
        detail.AppendRecord({Variant(product), Variant(num), Variant(adj), Variant(adjNum)});
    }
};

class StockCheckTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Settings::useFile(dir.filePath(QStringLiteral("Orvia.ini")));
        TDM::LoadStockMessageModes();
        dm.ShowMsg = [this](const QString& m) { messages << m; };
        dm.FillDetailStock = [this](TDataSet&, TDataSet& detail, const QString& depotField) {
            depots << depotField;
            return stock.value(detail.FieldByName("PrdWithinNo").AsString());
        };
    }
    QTemporaryDir dir;
    TDM dm;
    QStringList messages, depots;
    QHash<QString, double> stock{{"P1", 5}, {"P2", 0}, {"P3", -5}};
};

TEST_F(StockCheckTest, EachBillKindHasItsBalanceRule)
{
    struct Case {
        const char* kind;
        bool shiftFields;
        const char* shiftToKind;
        const char* product;
        double num;
        const char* adj;
        double adjNum;
        bool shortRow;
        const char* message;
    };
    const Case cases[] = {
        {"TEC001", false, "", "P1", 6, "", 0, true, "商品\"P1\"存量比开单量少1，请检查！"},
        {"TEC001", false, "", "P1", 5, "", 0, false, nullptr},
        // A quantity of 0 takes one piece.
        {"TEC001", false, "", "P2", 0, "", 0, true, "商品\"P2\"存量比开单量少1，请检查！"},
        {"TBC007", false, "", "P1", 7.5, "", 0, true, "调出仓库中商品\"P1\"存量比开单量少2.5，请检查！"},
        {"TBC011", false, "", "P1", 0, "TJ", 6, true, "商品\"P1\"存量比开单量少1，请检查！"},
        {"TBC011", false, "", "P3", 0, "TZ", 6, false, nullptr},
        {"TBC028", false, "", "P1", 6, "", 0, true, nullptr}, // short without a message
        {"TBC003", true, "TBC009", "P1", 60, "", 0, false, nullptr},
        {"TBC003", true, "TBC001", "P1", 60, "", 0, true, "商品\"P1\"存量比开单量少55，请检查！"},
        {"TBC001", true, "", "P3", 3, "", 0, true, "商品\"P3\"存量比开单量少2，请检查！"}, // stock + taken
        {"TBC001", true, "", "P3", 6, "", 0, false, nullptr},
        {"TBC999", false, "", "P3", 6, "", 0, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.product);
        StockBill b(c.shiftFields);
        if (c.shiftFields) {
            b.master.Edit();
            b.master.FieldByName("ShiftToBlKindNo").SetValue(Variant(c.shiftToKind));
            b.master.Post();
        }
        b.row(c.product, c.num, c.adj, c.adjNum);
        messages.clear();
        depots.clear();
        EXPECT_EQ(dm.CheckRowStock(b.master, b.detail, 1, "Num", c.kind), c.shortRow);
        EXPECT_EQ(messages, c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList());
        if (QLatin1String(c.kind) == QLatin1String("TBC007")) {
            EXPECT_EQ(depots, QStringList{"outDepotNo"});
        }
    }
}

TEST_F(StockCheckTest, TheSwitchSilencesMessagesButNotTheCheck)
{
    Settings::instance().setValue(u"\\Software\\Karvo\\StorMesBoxType\\", u"IfMesBox", 0);
    TDM::LoadStockMessageModes();
    EXPECT_EQ(TDM::StockMessageModes(), 1u);
    StockBill b(false);
    b.row("P1", 1);
    b.row("P2", 3);
    b.row("P1", 9);
    dm.CheckBillStock(b.master, b.detail, "Num", "TEC001");
    EXPECT_TRUE(messages.isEmpty());
    // The walk ends at the first short row (the second) and leaves the detail on its last row.
    EXPECT_EQ(depots.size(), 2);
    EXPECT_EQ(b.detail.RecNo(), 3);

    Settings::instance().setValue(u"\\Software\\Karvo\\StorMesBoxType\\", u"IfMesBox", 1);
    TDM::LoadStockMessageModes();
    dm.CheckBillStock(b.master, b.detail, "Num", "TEC001");
    EXPECT_EQ(messages.size(), 1);
}

// A module without a stock routine has no stock to compare with: no row is
// judged short and nothing is shown.
TEST_F(StockCheckTest, WithoutAStockRoutineNoRowIsJudged)
{
    TDM plain;
    plain.FillDetailStock = nullptr; // the data module reads the depot's stock by default
    plain.ShowMsg = [this](const QString& m) { messages << m; };
    StockBill bill(false);
    bill.row("P1", 6);
    bill.detail.First();
    EXPECT_FALSE(plain.CheckRowStock(bill.master, bill.detail, 3, "Num", "TEC001"));
    plain.CheckBillStock(bill.master, bill.detail, "Num", "TEC001");
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
