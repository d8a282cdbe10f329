// The dataset helpers on in-memory datasets: formulas, row numbers, row marks
// with carried values, sums and dictionary captions.

#include "framework/data/datamodules/DatasetX.h"

#include <gtest/gtest.h>

using namespace orvia;

namespace {

// AppendRecord fills fields by position, so the order of these seven definitions is part of what
// the tests rely on.
struct Bill {
    TDataSet ds;
    Bill()
    {
        ds.FieldDefs().Add("RowNo", ftInteger);
        ds.FieldDefs().Add("RowMark", ftInteger);
        ds.FieldDefs().Add("DepotNo", ftString, 20);
        ds.FieldDefs().Add("TxSum", ftFloat);
        ds.FieldDefs().Add("Taxrate", ftFloat);
        ds.FieldDefs().Add("UnTxSum", ftFloat);
        ds.FieldDefs().Add("Tax", ftFloat);
        ds.CreateDataSet();
    }
    // Reads by moving the cursor and leaves it at the end, so callers must reposition before they
    // edit or delete.
    std::vector<int> column(const char* name)
    {
        std::vector<int> out;
        for (ds.First(); !ds.Eof(); ds.Next()) out.push_back(ds.FieldByName(name).AsInteger());
        return out;
    }
};

TEST(Formula, EvaluatesInOrderOfOperatorsAndEndsWithoutResultOnFaults)
{
    struct Case {
        const char* formula;
        double a, b;
        std::optional<double> result;
    };
    // A fault gives an empty result, not an exception. A lone "A" counts as a fault because
    // nothing is computed, while "-A" has an operation and gives -5.
    const Case cases[] = {
        {"A/(1+B)", 113, 0.13, 100.0},
        {"A-B", 113, 100, 13},
        {"A*B+1", 3, 4, 13},
        {"1+A*B", 3, 4, 13},
        {"(A+B)*2", 3, 4, 14},
        {"A-B-1", 10, 3, 6},
        {"-A", 5, 0, -5},
        {"A*(-B)", 2, 3, -6},
        {"A/(1+B)", 113, -1, std::nullopt}, // division by 0
        {"A+", 1, 2, std::nullopt},
        {"A+X", 1, 2, std::nullopt},
        {"A", 1, 2, std::nullopt}, // no operation
        {"A*1.5", 2, 0, 3},
    };
    for (const Case& c : cases) {
        const auto r = evaluateFormula(QString::fromLatin1(c.formula), c.a, c.b);
        // Has to stop on a mismatch, since the comparison below reads the expected value whenever
        // there is a result.
        ASSERT_EQ(r.has_value(), c.result.has_value()) << c.formula;
        if (r) {
            EXPECT_NEAR(*r, *c.result, 1e-9) << c.formula;
        }
    }
}

TEST(CalcFieldValue, ChainedFormulasFillTheResultFieldsRoundedToCents)
{
    Bill b;
    TDatasetCalcFieldValue untaxed(&b.ds, "A/(1+B)", "TxSum", "Taxrate", "UnTxSum", false);
    // The first formula's result field is this one's B, so writing UnTxSum sets off the tax: 113 /
    // 1.13 = 100, then 113 - 100 = 13.
    TDatasetCalcFieldValue tax(&b.ds, "A-B", "TxSum", "UnTxSum", "Tax", false);
    int vetoed = 0;
    b.ds.Append();
    b.ds.FieldByName("TxSum").SetValue(Variant(113.0));
    EXPECT_TRUE(b.ds.FieldByName("UnTxSum").IsNull()); // B still NULL: nothing computed
    b.ds.FieldByName("Taxrate").SetValue(Variant(0.13));
    EXPECT_EQ(b.ds.FieldByName("UnTxSum").AsFloat(), 100.00);
    EXPECT_EQ(b.ds.FieldByName("Tax").AsFloat(), 13.00);

    // B = -1 divides by 0: the result stays as it was.
    b.ds.FieldByName("Taxrate").SetValue(Variant(-1.0));
    EXPECT_EQ(b.ds.FieldByName("UnTxSum").AsFloat(), 100.00);

    // A form may skip the computation.
    untaxed.OnBeforeCalc = [&](TField&, bool& allow) { allow = false; ++vetoed; };
    b.ds.FieldByName("Taxrate").SetValue(Variant(0.17));
    // One veto only: with UnTxSum not written, the chain ends there. The new rate of 0.17 stays in
    // its field and is used by the next computation.
    EXPECT_EQ(vetoed, 1);
    EXPECT_EQ(b.ds.FieldByName("UnTxSum").AsFloat(), 100.00);
    untaxed.OnBeforeCalc = nullptr;
    b.ds.FieldByName("TxSum").SetValue(Variant(100.0));
    EXPECT_EQ(b.ds.FieldByName("UnTxSum").AsFloat(), 85.47); // 85.4700854...
    // The tax is taken from the rounded amount, 100 - 85.47 = 14.53, so both parts add up to the
    // total again.
    EXPECT_EQ(b.ds.FieldByName("Tax").AsFloat(), 14.53);
}

TEST(RowNum, NewRowsAreNumberedAndADeleteRenumbersOnlyTheRowsAfterIt)
{
    Bill b;
    TDatasetRowNum rows(&b.ds, "RowNo");
    for (int i = 0; i < 5; ++i) {
        b.ds.Append();
        b.ds.Post();
    }
    EXPECT_EQ(b.column("RowNo"), (std::vector<int>{1, 2, 3, 4, 5}));
    // Row 1 carries a number of its own, so that a rewrite of it would show.
    b.ds.First();
    b.ds.Edit();
    b.ds.FieldByName("RowNo").SetValue(Variant(42));
    b.ds.Post();
    b.ds.SetRecNo(3);
    b.ds.Delete();
    // Rows 4 and 5 move up to 3 and 4, while the 42 and the 2 before the deleted row are not
    // touched.
    EXPECT_EQ(b.column("RowNo"), (std::vector<int>{42, 2, 3, 4}));
    b.ds.First();
    b.ds.Delete();
    // Deleting the first row puts all the others after it, so they are numbered from 1 by
    // position.
    EXPECT_EQ(b.column("RowNo"), (std::vector<int>{1, 2, 3}));
}

TEST(RowMark, MarksGrowPastDeletedRowsAndDefaultsComeFromThePostedRow)
{
    Bill b;
    // Appended before the marks are attached, so that the mark 7 has to be found in existing data.
    b.ds.AppendRecord({Variant(), 7, "D0", Variant(), Variant(), Variant(), Variant()});
    TDatasetRowMark marks(&b.ds, "RowMark", "DepotNo");
    EXPECT_EQ(marks.HighestMark(), 7);
    b.ds.Append();
    b.ds.FieldByName("DepotNo").SetValue(Variant("D1"));
    b.ds.Post();
    b.ds.Append();
    // The first new row took 8 and this one takes 9. Its depot is D1 from the row just posted, not
    // D0 from the first.
    EXPECT_EQ(b.ds.FieldByName("RowMark").AsInteger(), 9);
    EXPECT_EQ(b.ds.FieldByName("DepotNo").AsString(), QStringLiteral("D1"));
    // A cleared number reads 0 while editing.
    b.ds.FieldByName("TxSum").SetValue(Variant::null());
    EXPECT_EQ(b.ds.FieldByName("TxSum").AsFloat(), 0.0);
    b.ds.Post();
    b.ds.Last();
    b.ds.Delete();
    b.ds.Append();
    // The row marked 9 is gone and 8 is the highest left, yet the next mark is 10: a mark once
    // given out is not used again.
    EXPECT_EQ(b.ds.FieldByName("RowMark").AsInteger(), 10);
    b.ds.Post();
}

TEST(FieldSum, SkipsNullsAndKeepsTheCurrentRow)
{
    Bill b;
    TDatasetCalculate calc(&b.ds);
    // An empty dataset sums to 0.
    EXPECT_EQ(calc.GetFieldSum("TxSum").toDouble(), 0.0);
    for (Variant v : {Variant(1.5), Variant::null(), Variant(2.25)})
        b.ds.AppendRecord({Variant(), Variant(), Variant(), v, Variant(), Variant(), Variant()});
    b.ds.SetRecNo(2);
    int scrolls = 0;
    // Connected after the move to row 2, so only scroll events raised by the summing itself would
    // count.
    auto c = b.ds.AfterScroll.connect([&](TDataSet&) { ++scrolls; });
    EXPECT_EQ(calc.GetFieldSum("TxSum").toDouble(), 3.75);
    EXPECT_EQ(b.ds.RecNo(), 2);
    EXPECT_EQ(scrolls, 0);
    EXPECT_THROW(calc.GetFieldSum("NoSuchField"), std::exception);
    // A failed sum must leave the current row in place as well.
    EXPECT_EQ(b.ds.RecNo(), 2);
}

TEST(FieldSum, MoneyAddsUpExactly)
{
    for (TFieldType type : {ftCurrency, ftBCD}) {
        SCOPED_TRACE(int(type));
        TDataSet ds;
        ds.FieldDefs().Add("TxSum", type);
        ds.CreateDataSet();
        for (int i = 0; i < 3; ++i) ds.AppendRecord({Variant(0.1)});
        ds.AppendRecord({Variant::null()});
        TDatasetCalculate calc(&ds);
        const Variant sum = calc.GetFieldSum("TxSum");
        // Currency is scaled by 10000, so 3000 stands for 0.3. Adding 0.1 three times as doubles
        // gives slightly more than 0.3 and would fail the exact comparison that follows.
        EXPECT_EQ(sum.toCurrency(), Currency::fromScaled(3000));
        EXPECT_EQ(sum.toDouble(), 0.3);
    }
}

TEST(Translation, CaptionsComeFromTheFirstNameGiven)
{
    TDataSet dict;
    dict.FieldDefs().Add("TableName", ftString, 50);
    dict.FieldDefs().Add("FieldName", ftString, 50);
    dict.FieldDefs().Add("FieldDisplayName", ftString, 100);
    dict.CreateDataSet();
    dict.AppendRecord({"TBC001", "TXSUM", "含税金额"});
    dict.AppendRecord({"TBC002", "TXSUM", "别的表"});
    Bill b;
    QStringList asked, refitted;
    // The lookup returns a pointer to the test's own dictionary and records each name it is asked
    // for.
    TDatasetTranslation tr(&b.ds, 0, [&](const QString& name) {
        asked << name;
        return &dict;
    });
    tr.OnRefit = [&](TDataSet&, const QString& name) { refitted << name; };
    // The name is trimmed and put in upper case before the lookup, and TXSUM in the dictionary
    // matches the field TxSum regardless of case.
    tr.TranslateFields(" tbc001 ");
    EXPECT_EQ(b.ds.FieldByName("TxSum").DisplayLabel(), QStringLiteral("含税金额"));
    tr.TranslateFields("TBC002");
    // The second name is never looked up, so the different caption stored for TBC002 cannot
    // appear.
    EXPECT_EQ(asked, QStringList{"TBC001"});
    EXPECT_EQ(b.ds.FieldByName("TxSum").DisplayLabel(), QStringLiteral("含税金额"));
    // The first call already gives the captions.
    EXPECT_EQ(refitted, QStringList({" tbc001 ", "TBC002"}));
}

} // namespace
