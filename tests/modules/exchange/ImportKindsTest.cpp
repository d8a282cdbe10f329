// The importable kinds and their field rows as the compiled-in list gives
// them, rebuilt alike on every read with a caller's filter kept; the formula
// rows' arithmetic; the key columns of the base kinds; the DB2 rewrite.
#include "database/procedures/exchange/OutsideOrigins.h"
#include "modules/exchange/check/TwoFieldFormula.h"
#include "modules/exchange/origins/OutsideRows.h"
#include "modules/exchange/registry/TImportInfo.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::modules::exchange;

namespace {

// Compares the kinds and field rows that TImportInfo hands out with fixed counts and texts, and
// calls the formula, key, rewrite and password functions with literal input. GetTables fills in
// pointers to two datasets, and filters narrow the field rows to one kind. rowsOf() switches its
// filter off after counting, so the next count starts from the whole table. The password test
// names its key file through an environment variable, which has to be set before the first
// sealing.
int rowsOf(TClientDataSet& ds, const QString& filter)
{
    ds.SetFilter(filter);
    ds.SetFiltered(true);
    const int n = ds.RecordCount();
    ds.SetFiltered(false);
    return n;
}

TEST(ImportKinds, EveryReadRebuildsSixteenKindsAndTheirRowsNumberedFromOne)
{
    TImportInfo info;
    TClientDataSet *kinds = nullptr, *fields = nullptr;
    // The second round shows that a read replaces the rows: if it appended them, the counts would
    // be 32 and 708.
    for (int read = 1; read <= 2; ++read) {
        SCOPED_TRACE(read);
        info.GetTables(kinds, fields);
        EXPECT_EQ(kinds->RecordCount(), 16);
        ASSERT_EQ(fields->RecordCount(), 354);
        fields->First();
        EXPECT_EQ(fields->FieldByName(QStringLiteral("RowNo")).AsInteger(), 1);
        fields->Last();
        // The numbering runs on through all kinds; it does not start again at 1 for each.
        EXPECT_EQ(fields->FieldByName(QStringLiteral("RowNo")).AsInteger(), 354);
        EXPECT_EQ(fields->FieldByName(QStringLiteral("FieldNm")).AsString(), QStringLiteral("Memo"));
        EXPECT_EQ(fields->FieldByName(QStringLiteral("BlKindNo")).AsString(), QStringLiteral("TCB002_1"));
    }
    // The rows of a kind, its detail's under the detail table's name.
    const struct {
        const char* kind;
        int rows;
    } cases[] = {{"TAF022", 5},  {"TAF066", 7},   {"TAF071", 8},  {"TDF005", 13},   {"TBC003", 28},   {"TBC004", 19},
                 {"TBC003_2", 19}, {"TBC004_2", 18}, {"TBC001", 28}, {"TBC002", 28}, {"TBC002_2", 28}, {"TCB001_2", 23},
                 {"TCB002_1", 27}};
    // These counts add up to 251 of the 354 rows, so a change in a kind not listed shows only in
    // the total above.
    for (const auto& c : cases)
        EXPECT_EQ(rowsOf(*fields, TImportInfo::KindFilter(QString::fromLatin1(c.kind))), c.rows) << c.kind;
}

TEST(ImportKinds, ACallersFilterStaysAcrossARebuild)
{
    TImportInfo info;
    TClientDataSet *kinds = nullptr, *fields = nullptr;
    info.GetTables(kinds, fields);
    // The field is spelled BlKindNo elsewhere; the filter finds it regardless of case.
    fields->SetFilter(QStringLiteral("BlKindNO='TBC004' "));
    fields->SetFiltered(true);
    info.GetTables(kinds, fields);
    EXPECT_TRUE(fields->Filtered());
    // 19 rather than 354 shows that the filter is still applied to the rebuilt rows, not merely
    // remembered.
    EXPECT_EQ(fields->RecordCount(), 19);
    // The tax rate of an imported line is the tax over the untaxed sum.
    ASSERT_TRUE(fields->Locate(QStringLiteral("FieldNm"), Variant(QStringLiteral("Taxrate"))));
    // The text packs the formula, the fields for A and B, and the field that takes the result: a
    // TAX of 13 over an UnTxSum of 100 gives a Taxrate of 0.13.
    EXPECT_EQ(fields->FieldByName(QStringLiteral("ViewFieldNm")).AsString(), QStringLiteral("A/B,TAX,UnTxSum,Taxrate"));
    ASSERT_TRUE(kinds->Locate(QStringLiteral("BlKindNo"), Variant(QStringLiteral("TBC001"))));
    EXPECT_EQ(kinds->FieldByName(QStringLiteral("DetailTable")).AsString(), QStringLiteral("TBC002"));
    EXPECT_TRUE(kinds->FieldByName(QStringLiteral("DetailSQL")).AsString().endsWith(QStringLiteral(") AS TCB002_1 ")));
}

TEST(ImportKinds, FormulasOfTwoValues)
{
    const struct {
        const char* formula;
        double a, b;
        std::optional<double> result;
    } cases[] = {{"A/B", 13, 100, 0.13}, {"A/B", 17, 100, 0.17}, {"A+B", 13, 87, 100}, {"A/(A+B)", 13, 87, 0.13},
                 {"A/B", 13, 0, std::nullopt}, {"(A - B) * 2", 5, 1, 8}};
    for (const auto& c : cases) {
        const std::optional<double> got = TwoFieldFormula(QString::fromLatin1(c.formula)).Evaluate(c.a, c.b);
        // A division by zero yields no value instead of an error. Both sides must agree on that
        // before either is dereferenced.
        ASSERT_EQ(got.has_value(), c.result.has_value()) << c.formula;
        if (got) EXPECT_NEAR(*got, *c.result, 1e-9) << c.formula;
    }
    // Only A and B are known operands. The test accepts the exception from the constructor or from
    // Evaluate.
    EXPECT_THROW(TwoFieldFormula(QStringLiteral("A/C")).Evaluate(1, 2), EDatabaseError);
}

TEST(ImportKinds, BaseKindKeysAndTheDb2Rewrite)
{
    EXPECT_EQ(GetBaseKindKeyField(QStringLiteral("taf066")), QStringLiteral("DeptNo"));
    EXPECT_EQ(GetBaseKindKeyField(QStringLiteral("TCB016")), QStringLiteral("TypeNo"));
    // A table without a key field gives an empty string and does not throw.
    EXPECT_EQ(GetBaseKindKeyField(QStringLiteral("TAF068")), QString());
    // The column compared with a date literal is wrapped in date(), and the listed view is found
    // regardless of case and written in capitals; BlNo stays as it is.
    EXPECT_EQ(procedures::Db2Condition(QStringLiteral("OperationDt >= '2026-01-01' and BlNo in (select BlNo from vbc001_import)"),
                                       {QStringLiteral("VBC001_Import")}),
              QStringLiteral("date(OperationDt) >= '2026-01-01' and BlNo in (select BlNo from VBC001_IMPORT)"));
}

TEST(ImportKinds, SealedPasswordsComeBackAndPlainOnesStayAsTheyAre)
{
    QTemporaryDir dir;
    qputenv("ORVIA_ORIGIN_KEY_FILE", dir.filePath(QStringLiteral("origin.key")).toUtf8());
    const QString sealed = procedures::SealOriginPassword(QStringLiteral("s3cret'"));
    EXPECT_FALSE(sealed.contains(QStringLiteral("s3cret")));
    // Sealed texts of one password differ, so passwords can be compared only after unsealing.
    EXPECT_NE(sealed, procedures::SealOriginPassword(QStringLiteral("s3cret'"))) << "a fresh nonce each time";
    EXPECT_EQ(procedures::UnsealOriginPassword(sealed), QStringLiteral("s3cret'"));
    EXPECT_EQ(procedures::UnsealOriginPassword(QStringLiteral("plain")), QStringLiteral("plain"));
    // The mask leaves just the read rights of group and others, and neither may be set.
    EXPECT_EQ(QFile(dir.filePath(QStringLiteral("origin.key"))).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

} // namespace
