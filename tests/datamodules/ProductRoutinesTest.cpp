// Deleting product classifications and the layer numbers of bills of materials
// and production lots, over a real account set on both backends.

#include "tests/support/AdoFixture.h"

#include "database/schema/SchemaInstaller.h"
#include "framework/data/datamodules/BomLayerNumbers.h"
#include "framework/data/datamodules/ProductCodeDeletion.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "platform/db/Field.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

class ProductRoutinesTest : public AdoTest {
protected:
    void SetUp() override
    {
        AdoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        schema::installAccountSet(*db);
        conn = connect(Path::Remote);
    }

    QString column(const QString& sqlText)
    {
        auto rows = dataSet(*conn, sqlText);
        rows->Open();
        QStringList out;
        for (rows->First(); !rows->Eof(); rows->Next()) out << rows->Fields(0).AsString() + u'=' + rows->Fields(1).AsString();
        return out.join(u' ');
    }

    std::unique_ptr<TADOConnection> conn;
};

TEST_P(ProductRoutinesTest, DeletingACodeClearsWhatRefersToIt)
{
    // Brand B1 is used by brand-class BC1, which series S1 and product P1 use;
    // P2 belongs to series S1; P3 and class C9 stand apart; brand O'B has a quote.
    direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdNo, ClsNo) VALUES ('BC1', 'B1', 'C1'), ('BC2', 'B2', 'C2'), "
                          "('BC3', 'O''B', 'C3')"));
    direct(QStringLiteral("INSERT INTO TAF065 (PrdCatenaNo, BrdClsNo) VALUES ('S1', 'BC1'), ('S2', 'BC2')"));
    direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, BrdClsNo, PrdCatenaNo) VALUES ('P1', 'BC1', NULL), "
                          "('P2', 'BC2', 'S1'), ('P3', 'BC2', 'S2'), ('P4', 'BC3', NULL)"));

    std::vector<SqlStatement> statements;
    EXPECT_TRUE(BuildProductCodeDeleteSQL(QStringLiteral("TAF067"), QStringLiteral("C9"), statements, conn.get()));
    EXPECT_TRUE(statements.empty());
    EXPECT_TRUE(BuildProductCodeDeleteSQL(QStringLiteral("taf064"), QStringLiteral("B'1"), statements, conn.get()));
    EXPECT_THROW(BuildProductCodeDeleteSQL(QStringLiteral("TAF999"), QStringLiteral("B1"), statements, conn.get()),
                 std::exception);

    EXPECT_FALSE(BuildProductCodeDeleteSQL(QStringLiteral("TAF064"), QStringLiteral("B1"), statements, conn.get()));
    QStringList texts;
    for (const SqlStatement& s : statements) texts << s.text;
    ASSERT_EQ(statements.size(), 4u) << texts.join(u'\n').toStdString();
    RunProductCodeDeleteSQL(statements, conn.get());
    EXPECT_EQ(column(QStringLiteral("SELECT PrdWithinNo, COALESCE(BrdClsNo, 'null') || '/' || COALESCE(PrdCatenaNo, "
                                    "'null') FROM TAF068 ORDER BY PrdWithinNo")),
              QStringLiteral("P1=/null P2=BC2/null P3=BC2/S2 P4=BC3/null"));
    EXPECT_EQ(column(QStringLiteral("SELECT PrdCatenaNo, BrdClsNo FROM TAF065")), QStringLiteral("S2=BC2"));
    EXPECT_EQ(column(QStringLiteral("SELECT BrdClsNo, BrdNo FROM TAF075 ORDER BY BrdClsNo")),
              QStringLiteral("BC2=B2 BC3=O'B"));

    // A quote in a code is a value like any other; a series only frees its products.
    EXPECT_FALSE(BuildProductCodeDeleteSQL(QStringLiteral("TAF064"), QStringLiteral("O'B"), statements, conn.get()));
    EXPECT_FALSE(BuildProductCodeDeleteSQL(QStringLiteral("TAF065"), QStringLiteral("S2"), statements, conn.get()));
    ASSERT_EQ(statements.size(), 1u);
    RunProductCodeDeleteSQL(statements, conn.get());
    EXPECT_TRUE(scalar(QStringLiteral("SELECT PrdCatenaNo FROM TAF068 WHERE PrdWithinNo = 'P3'")).isNull());
    EXPECT_FALSE(BuildProductCodeDeleteSQL(QStringLiteral("TAF075"), QStringLiteral("BC2,BC3"), statements, conn.get()));

    // One failing statement leaves every change undone.
    statements.push_back({QStringLiteral("UPDATE NoSuchTable SET A = 1"), {}});
    EXPECT_THROW(RunProductCodeDeleteSQL(statements, conn.get()), std::exception);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF075")).toInt(), 2);
}

TEST_P(ProductRoutinesTest, BomLayerNumbersCountTheLevelsBelowAProduct)
{
    // A -> B (part) -> C (finished) -> R (raw); A -> R; K has raw components only.
    direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PartsMark, FinishedProductMark) VALUES ('A', 0, 1), "
                          "('B', 1, 0), ('C', 0, 1), ('R', 0, 0), ('K', 0, 1)"));
    direct(QStringLiteral("INSERT INTO TEA011 (BOMNo, PrdWithinNo, BOMLayerNum) VALUES ('MA', 'A', 0), ('MB', 'B', 2), "
                          "('MC', 'C', 0), ('MK', 'K', 0)"));
    direct(QStringLiteral("INSERT INTO TEA012 (BOMNo, InclusivePrdNo) VALUES ('MA', 'B'), ('MA', 'R'), ('MB', 'C'), "
                          "('MC', 'R'), ('MK', 'R')"));
    struct Case {
        const char* product;
        int layers;
    };
    for (const Case& c : {Case{"A", 3}, Case{"B", 2}, Case{"C", 1}, Case{"K", 1}, Case{"R", 0}, Case{"none", 0}})
        EXPECT_EQ(CalcBOMLayerNum(QString::fromLatin1(c.product), false, conn.get()), c.layers) << c.product;
    EXPECT_EQ(column(QStringLiteral("SELECT BOMNo, BOMLayerNum FROM TEA011 ORDER BY BOMNo")),
              QStringLiteral("MA=0 MB=2 MC=0 MK=0"));
    EXPECT_EQ(CalcBOMLayerNum(QStringLiteral("A"), true, conn.get()), 3);
    EXPECT_EQ(column(QStringLiteral("SELECT BOMNo, BOMLayerNum FROM TEA011 ORDER BY BOMNo")),
              QStringLiteral("MA=3 MB=2 MC=1 MK=0"));

    // C now needs A: the cycle is reported with its path and nothing is written.
    direct(QStringLiteral("UPDATE TEA011 SET BOMLayerNum = 0"));
    direct(QStringLiteral("INSERT INTO TEA012 (BOMNo, InclusivePrdNo) VALUES ('MC', 'A')"));
    try {
        CalcBOMLayerNum(QStringLiteral("B"), true, conn.get());
        ADD_FAILURE() << "no cycle reported";
    } catch (const EBomCycle& e) {
        EXPECT_EQ(e.path.join(u'>'), QStringLiteral("B>C>A>B"));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(BOMLayerNum) FROM TEA011")).toInt(), 0);
    EXPECT_EQ(CalcBOMLayerNum(QStringLiteral("K"), true, conn.get()), 1);
}

TEST_P(ProductRoutinesTest, LotLayerNumbersAreRefreshedInOneTransaction)
{
    // Arrangement N1: lot product X (TEC005) made of Y (TEC007); arrangement N2: Y made of Z.
    // Assembly bill AS1 (kind TBC034) assembles W from X. Thirty more parents Q00..Q29
    // each made of a plain component.
    direct(QStringLiteral("INSERT INTO TBC030 (BlKindNo, BlNo, PrdWithinNo, ArrangeProBN, PrdBOMLayerNum) VALUES "
                          "('TEC005', 'L1', 'X', 'N1', 9), ('TEC007', 'L2', 'Y', 'N1', 9), ('TEC005', 'L3', 'Y', 'N2', 9), "
                          "('TEC007', 'L4', 'Z', 'N2', 9), ('TBC034', 'AS1', 'W', NULL, 9), "
                          "('TEC001', 'L5', 'Y', 'N1', 9), ('TEC001_1', 'L6', 'Q', 'N9', 4)"));
    direct(QStringLiteral("INSERT INTO TBC034 (BlKindNo, PrdWithinNo, AssembleBN) VALUES ('TBC034', 'W', 'AS1')"));
    direct(QStringLiteral("INSERT INTO TBC035 (AssembleBN, InclusivePrdNo) VALUES ('AS1', 'X')"));
    for (int i = 0; i < 30; ++i)
        direct(QStringLiteral("INSERT INTO TBC030 (BlKindNo, BlNo, PrdWithinNo, ArrangeProBN, PrdBOMLayerNum) VALUES "
                              "('TEC005', 'M%1', 'Q%1', 'A%1', 0), ('TEC007', 'C%1', 'Z', 'A%1', 5)")
                   .arg(i, 2, 10, QLatin1Char('0')));

    RefreshLotBOMLayerNums(conn.get());
    EXPECT_EQ(column(QStringLiteral("SELECT BlNo, PrdBOMLayerNum FROM TBC030 WHERE BlNo LIKE 'L%' OR BlNo = 'AS1' "
                                    "ORDER BY BlNo")),
              QStringLiteral("AS1=3 L1=2 L2=1 L3=1 L4=0 L5=1 L6=4"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TBC030 WHERE BlNo LIKE 'M%' AND PrdBOMLayerNum = 1")).toInt(), 30);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(PrdBOMLayerNum) FROM TBC030 WHERE BlNo LIKE 'C%'")).toInt(), 0);

    // Z now makes X again through a new arrangement: a cycle, reported; nothing changes.
    direct(QStringLiteral("INSERT INTO TBC030 (BlKindNo, BlNo, PrdWithinNo, ArrangeProBN, PrdBOMLayerNum) VALUES "
                          "('TEC005', 'L7', 'Z', 'N3', 7), ('TEC007', 'L8', 'X', 'N3', 7)"));
    EXPECT_THROW(RefreshLotBOMLayerNums(conn.get()), EBomCycle);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SUM(PrdBOMLayerNum) FROM TBC030 WHERE BlNo IN ('L7', 'L8')")).toInt(), 14);
    EXPECT_EQ(scalar(QStringLiteral("SELECT PrdBOMLayerNum FROM TBC030 WHERE BlNo = 'L1'")).toInt(), 2);
}

ORVIA_BOTH_BACKENDS(ProductRoutinesTest);

} // namespace
