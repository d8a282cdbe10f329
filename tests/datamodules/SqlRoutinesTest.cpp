// The shared one-statement routines, configuration texts, phrases, the change
// log and the row routines, over a real account set on both backends.

#include "tests/datamodules/RoutineTest.h"

#include "framework/data/datamodules/ChangeLog.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/FormRoutines.h"
#include "framework/data/datamodules/RowRoutines.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/TPhrase.h"
#include "framework/data/datamodules/TServerClock.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// Runs the shared data routines against a small seeded account set and checks the results through
// the fixture's own queries. SetUp adds four systems and two phrases, and the tests' expected
// counts and lists start from those rows. Tests that call database routines without a connection
// first keep a TDM alive in dm, while others pass a connection of their own. The row routines and
// the form lookups work on in-memory data sets or plain names and need no module.
class SqlRoutinesTest : public RoutineTest {
protected:
    void SetUp() override
    {
        RoutineTest::SetUp();
        // A fatal failure or skip in the base SetUp only leaves that function, so it has to be
        // checked again here before any SQL is sent.
        if (IsSkipped() || HasFatalFailure()) return;
        // The product O'K is there to prove quoting: the doubled quote in the SQL stores a single
        // one.
        direct(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, PrdNo) VALUES ('S1', 'a', 'R1'), ('S2', 'b', 'R2'), "
                              "('S3', 'c', 'R3'), ('S4', 'd', 'O''K')"));
        direct(QStringLiteral("INSERT INTO TAS001 (PhraseNo, PhraseName) VALUES (6001, '保存成功'), (6002, 'it''s')"));
    }

    // Hides the base overload, hence the qualified call. The change log test expects this handler
    // number E07 in its row.
    std::unique_ptr<TDM> module() { return RoutineTest::module(0, QStringLiteral("E07")); }
};

TEST_P(SqlRoutinesTest, StatementsTakeTheirValuesAsParameters)
{
    auto dm = module();
    // Pasted into the statement text, this value would close the literal and empty the table. Sent
    // as a parameter it is stored unchanged, and the count is 5: the four seeded rows plus S9.
    const QString quoted = QStringLiteral("x'); DELETE FROM TAF201; --");
    EXPECT_TRUE(ExecuteSQL(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName) VALUES (:No, :Name)"),
                           {{QStringLiteral("No"), Variant(QStringLiteral("S9"))}, {QStringLiteral("Name"), Variant(quoted)}}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SysName FROM TAF201 WHERE SysNo = 'S9'")).toString(), quoted);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF201")).toInt(), 5);

    // A failing statement reaches the caller; the next one runs as usual.
    EXPECT_THROW(ExecuteSQL(QStringLiteral("UPDATE NoSuchTable SET A = 1")), std::exception);
    // The same routine also works over a connection handed to it; removing S9 brings the count
    // back to 4.
    auto own = connect(Path::Local);
    EXPECT_TRUE(ExecuteSQL(QStringLiteral("DELETE FROM TAF201 WHERE SysNo = :No"),
                           {{QStringLiteral("No"), Variant(QStringLiteral("S9"))}}, own.get()));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF201")).toInt(), 4);

    struct Case {
        const char* source;
        const char* condition;
        const char* value;
        bool exists;
    };
    // The source is either a table name or a whole select, recognised in upper or lower case. The
    // condition applies to the select's result, so R2 is not found once S2 is filtered out,
    // although the table holds it. R% finds nothing because the value is compared for equality,
    // not as a pattern.
    const Case cases[] = {
        {"TAF201", "PrdNo = :V", "R2", true},
        {"TAF201", "PrdNo = :V", "O'K", true},
        {"TAF201", "PrdNo = :V", "R%", false},
        {"select SysNo, PrdNo from TAF201 where SysNo <> 'S2'", "PrdNo = :V", "R2", false},
        {"SELECT SysNo, PrdNo FROM TAF201", "PrdNo = :V", "R3", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExistsRecord(QString::fromLatin1(c.source), QString::fromLatin1(c.condition),
                               {{QStringLiteral("V"), Variant(QString::fromLatin1(c.value))}}),
                  c.exists)
            << c.source << " " << c.value;
    // Names are names: anything else is refused before it reaches SQL.
    EXPECT_THROW(ExistsRecord(QStringLiteral("TAF201; DROP TABLE TAF201"), QStringLiteral("1=1")), std::exception);
    // The table name is valid here, so the refusal comes from the last argument, which is checked
    // as well.
    EXPECT_THROW(ExistsRecord(QStringLiteral("TAF201"), QStringLiteral("1=1"), {}, QStringLiteral("1;--")), std::exception);

    // A blank condition is refused rather than read as a wish to delete every row.
    EXPECT_THROW(DeleteWhere(QStringLiteral("TAF201"), QStringLiteral("  ")), std::exception);
    EXPECT_TRUE(DeleteWhere(QStringLiteral("TAF201"), QStringLiteral("PrdNo = :P"), {{QStringLiteral("P"), Variant(QStringLiteral("R1"))}}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF201")).toInt(), 3);
}

TEST_P(SqlRoutinesTest, ProductListsAndTheirSystems)
{
    auto dm = module();
    EXPECT_EQ(GetProductNoList(QStringLiteral("R1,R2")), QStringLiteral("'R1','R2'"));
    // A blank list still gives one quoted element, so the result stays usable inside an IN clause.
    // It matches no product, and the system list made from it is empty.
    EXPECT_EQ(GetProductNoList(QStringLiteral("  ")), QStringLiteral("' '"));
    EXPECT_EQ(GetProductNoList(QStringLiteral("O'K")), QStringLiteral("'O''K'"));
    EXPECT_EQ(GetProductSysNoList(QStringLiteral("'R1','R3'")), QStringLiteral("S1,S3"));
    // The round trip: O'K becomes 'O''K', which as an SQL literal is O'K again and finds S4.
    EXPECT_EQ(GetProductSysNoList(GetProductNoList(QStringLiteral("O'K"))), QStringLiteral("S4"));
    EXPECT_EQ(GetProductSysNoList(QStringLiteral("' '")), QString());
    EXPECT_EQ(GetProductSysNoList(QString()), QString());
}

TEST_P(SqlRoutinesTest, ConfigurationTextsAndPhrases)
{
    auto dm = module();
    // A key that was not saved yet reads as an empty string, not as an error.
    EXPECT_EQ(GetSysCfgText(QStringLiteral("BWB")), QString());
    EXPECT_TRUE(SaveSysCfgText(QStringLiteral("BWB"), QStringLiteral("RMB'1"), QString(), 0));
    EXPECT_EQ(GetSysCfgText(QStringLiteral("BWB")), QStringLiteral("RMB'1"));
    // An empty explanation on the first save is stored as null.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Exp FROM TAS007 WHERE CfgNo = 'BWB'")).isNull());
    EXPECT_TRUE(SaveSysCfgText(QStringLiteral("BWB"), QStringLiteral("USD"), QStringLiteral("本位币"), 2));
    // The value changes to EUR, but the empty explanation leaves the earlier one in place, as the
    // check on Exp below shows.
    EXPECT_TRUE(SaveSysCfgText(QStringLiteral("BWB"), QStringLiteral("EUR"), QString(), 0));
    EXPECT_EQ(GetSysCfgText(QStringLiteral("BWB")), QStringLiteral("EUR"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Exp FROM TAS007 WHERE CfgNo = 'BWB'")).toString(), QString::fromUtf8("本位币"));
    // GetAllMainCfg reads the value stored under this key, so the key has to keep exactly this
    // spelling.
    SaveSysCfgText(QStringLiteral("ALLMIAN"), QStringLiteral("1"), QString(), 0);
    EXPECT_EQ(GetAllMainCfg(), QStringLiteral("1"));
    auto own = connect(Path::Local);
    EXPECT_EQ(GetSysCfgText(QStringLiteral("BWB"), own.get()), QStringLiteral("EUR"));

    struct Case {
        Variant number;
        const char* text;
    };
    // A phrase number may come as an integer or as text. A number without a phrase comes back as
    // its own text (7000 gives "7000"), null gives an empty string, and text that is no number is
    // returned unchanged instead of reaching the SQL.
    const Case cases[] = {
        {Variant(6001), "保存成功"}, {Variant(QStringLiteral("6002")), "it's"}, {Variant(7000), "7000"},
        {Variant(), ""},             {Variant(QStringLiteral("1 or 1=1")), "1 or 1=1"},
    };
    for (const Case& c : cases) EXPECT_EQ(GetPhraseText(c.number, own.get()), QString::fromUtf8(c.text)) << c.text;
    // With a phrase object set on the module the results stay the same, including the fallback to
    // the number itself.
    dm->Phrases = std::make_shared<TPhrase>(dm->DBConn);
    EXPECT_EQ(GetPhraseText(Variant(6001)), QString::fromUtf8("保存成功"));
    EXPECT_EQ(GetPhraseText(Variant(7000)), QStringLiteral("7000"));
}

TEST_P(SqlRoutinesTest, TheChangeLogKeepsTheOldValueWithTheServersDate)
{
    auto dm = module();
    WriteChangeLog(QStringLiteral("A01"), QStringLiteral("O'Neil Bank"), ChangeLogBankOrUnit);
    auto rows = dataSet(dm->DBConn, QStringLiteral("SELECT NoType, [No], PrimaryName, HandlerNo, HandleTime FROM TAS061"));
    rows->Open();
    // Fatal on purpose: the field checks below need a current row.
    ASSERT_EQ(rows->RecordCount(), 1);
    EXPECT_EQ(rows->FieldByName(QStringLiteral("NoType")).AsString(), QStringLiteral("5"));
    EXPECT_EQ(rows->FieldByName(QStringLiteral("No")).AsString(), QStringLiteral("A01"));
    EXPECT_EQ(rows->FieldByName(QStringLiteral("PrimaryName")).AsString(), QStringLiteral("O'Neil Bank"));
    EXPECT_EQ(rows->FieldByName(QStringLiteral("HandlerNo")).AsString(), QStringLiteral("E07"));
    // HandleTime is kept as text holding the date alone, so the server's time is cut to the same
    // format before comparing.
    EXPECT_EQ(rows->FieldByName(QStringLiteral("HandleTime")).AsString(),
              GetServerDateTime(&dm->DBConn).toString(QStringLiteral("yyyy-MM-dd")));

    const QString guid = NewGuidValue().toString();
    // 32 hexadecimal digits, four hyphens and the two braces make 38 characters.
    EXPECT_EQ(guid.size(), 38);
    EXPECT_NE(guid, NewGuidValue().toString());
}

TEST_P(SqlRoutinesTest, RowRoutines)
{
    TClientDataSet rows;
    rows.FieldDefs().Add(QStringLiteral("Code"), ftString, 10);
    rows.FieldDefs().Add(QStringLiteral("Amount"), ftCurrency);
    rows.CreateDataSet();
    rows.AppendRecord({Variant(QStringLiteral("A")), Variant(Currency::fromDouble(1))});
    rows.AppendRecord({Variant(QStringLiteral("B")), Variant::null()});
    rows.AppendRecord({Variant(QStringLiteral("C")), Variant(Currency::fromDouble(2))});
    rows.AppendRecord({Variant(QStringLiteral("D")), Variant::null()});
    // Starting in the middle shows that the sum covers all rows, not just those from the current
    // one on (1 + 2 = 3, nulls skipped), and that the cursor returns to row 2.
    rows.SetRecNo(2);
    EXPECT_EQ(GetFieldSum(rows, QStringLiteral("Amount")).toCurrency(), Currency::fromDouble(3));
    EXPECT_EQ(rows.RecNo(), 2);

    TClientDataSet target;
    target.FieldDefs().Add(QStringLiteral("Code"), ftString, 10);
    target.FieldDefs().Add(QStringLiteral("Amount"), ftCurrency);
    target.FieldDefs().Add(QStringLiteral("Note"), ftString, 10);
    target.CreateDataSet();
    // The copy must fill a field even when it is read-only.
    target.FieldByName(QStringLiteral("Code")).SetReadOnly(true);
    rows.First();
    // The list may have blanks after its commas. Note exists only in the target and stays null;
    // Missing exists in neither data set and is passed over. The new row is left in insert state,
    // so posting it is up to the caller.
    AppendRecordFrom(target, rows, QStringLiteral("Code, Amount,Note,Missing"));
    EXPECT_EQ(target.State(), dsInsert);
    EXPECT_EQ(target.FieldByName(QStringLiteral("Code")).AsString(), QStringLiteral("A"));
    EXPECT_EQ(target.FieldByName(QStringLiteral("Amount")).AsCurrency(), Currency::fromDouble(1));
    EXPECT_TRUE(target.FieldByName(QStringLiteral("Note")).IsNull());
}

TEST(RowRoutines, FillColumnValueWritesTheCurrentValueDownFromTheCurrentRow)
{
    struct Case {
        int from;
        bool onlyEmpty;
        bool keepEvents;
        QStringList codes;
        int changes;
    };
    // The rows hold A, B, (null), C, (null); "" below is null.
    const Case cases[] = {
        {2, false, false, {"A", "B", "B", "B", "B"}, 0},
        {2, true, false, {"A", "B", "B", "C", "B"}, 0},
        {1, true, true, {"A", "B", "A", "C", "A"}, 2},
        {4, false, true, {"A", "B", "", "C", "C"}, 2},
        {3, false, false, {"A", "B", "", "", ""}, 0},
    };
    for (const Case& c : cases) {
        TClientDataSet rows;
        rows.FieldDefs().Add(QStringLiteral("Code"), ftString, 10);
        rows.CreateDataSet();
        for (const char* code : {"A", "B", "", "C", ""})
            rows.AppendRecord({*code ? Variant(QString::fromLatin1(code)) : Variant::null()});
        int changes = 0;
        // Added after the rows are appended, so that only the writes of FillColumnValue are
        // counted.
        rows.FieldByName(QStringLiteral("Code")).OnChange.add([&](TField&) { ++changes; });
        rows.SetRecNo(c.from);
        FillColumnValue(rows, QStringLiteral("Code"), c.onlyEmpty, c.keepEvents);
        EXPECT_EQ(rows.RecNo(), c.from) << "the current row stays";
        QStringList got;
        for (rows.First(); !rows.Eof(); rows.Next()) got << rows.FieldByName(QStringLiteral("Code")).AsString();
        EXPECT_EQ(got, c.codes) << c.from << c.onlyEmpty;
        EXPECT_EQ(changes, c.changes) << c.from << c.onlyEmpty;
    }
    // A data set that was never opened is left alone without an exception.
    TClientDataSet closed;
    EXPECT_NO_THROW(FillColumnValue(closed, QStringLiteral("Code"), false, false));
}

TEST_P(SqlRoutinesTest, AppendRecordsWhereInTakesTheRowsOfTheKeysInTheirSortedPlaces)
{
    auto dm = module();
    // Each pass starts from the same four seeded rows, because nothing the loop appends is written
    // to the table.
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        // A form's working copy: the appended rows wait for its own save.
        auto rows = dataSet(*conn, QStringLiteral("SELECT SysNo, SysName, PrdNo FROM TAF201 WHERE SysNo = 'S2'"), ltBatchOptimistic);
        rows->Open();
        rows->SetSort(QStringLiteral("SysNo DESC"));
        rows->FieldByName(QStringLiteral("SysName")).SetReadOnly(true);
        // S1 and S4 join the S2 already loaded and S9 matches no row. The descending sort is in
        // force during the append, so S4 lands before S2 and S1 after it. SysName is filled
        // although it is read-only.
        AppendRecordsWhereIn({QStringLiteral("S1"), QStringLiteral("S4"), QStringLiteral("S9")}, QStringLiteral("TAF201"), *rows,
                             QStringLiteral("SysNo"));
        QStringList got;
        for (rows->First(); !rows->Eof(); rows->Next())
            got << rows->FieldByName(QStringLiteral("SysNo")).AsString() + u':' + rows->FieldByName(QStringLiteral("SysName")).AsString();
        EXPECT_EQ(got, (QStringList{"S4:d", "S2:b", "S1:a"}));
        EXPECT_TRUE(rows->FieldByName(QStringLiteral("SysName")).ReadOnly()) << "the read-only field is so again";

        // A key is a value, never SQL; no keys read nothing; names must be names.
        AppendRecordsWhereIn({QStringLiteral("S3') OR ('1'='1")}, QStringLiteral("TAF201"), *rows, QStringLiteral("SysNo"));
        // The table does not exist, so this call can only succeed if no query is sent for an empty
        // key list.
        AppendRecordsWhereIn({}, QStringLiteral("NoSuchTable"), *rows, QStringLiteral("SysNo"));
        EXPECT_EQ(rows->RecordCount(), 3);
        EXPECT_THROW(AppendRecordsWhereIn({QStringLiteral("S3")}, QStringLiteral("TAF201 --"), *rows, QStringLiteral("SysNo")),
                     std::exception);
        EXPECT_EQ(rows->RecordCount(), 3);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF201")).toInt(), 4) << "nothing written";
    }
}

TEST(FormRoutines, InputStyleByClassNameIgnoringCase)
{
    struct Case {
        const char* name;
        int style;
    };
    // The whole name has to match, whatever its case: one extra letter at the end gives 3, the
    // same result as for an empty name.
    for (const Case& c : {Case{"TTBD002Form", 0}, Case{"ttea013form", 0}, Case{"TTAC043Form", 0}, Case{"TTBF001Form", 1},
                          Case{"ttbf001form", 1}, Case{"TTBF001FormX", 3}, Case{"", 3}})
        EXPECT_EQ(GetFormInputStyle(QString::fromLatin1(c.name)), c.style) << c.name;
    EXPECT_TRUE(HasBillQueryList(QStringLiteral("TBC001")));
}

// A computed amount whose first row is whole keeps its fractions on both paths, and
// sums to what the rows hold.
TEST_P(SqlRoutinesTest, FieldSumOfAComputedAmount)
{
    // 0.1, 0.2 and 0.3 have no exact binary form, so adding them as doubles could miss 10.6. The
    // expected value is parsed from text for the same reason.
    direct(QStringLiteral("INSERT INTO TCB007 (ConvAccountBlNo, SquareSum) VALUES ('C1', 10), ('C2', 0.1), ('C3', 0.2), "
                          "('C4', 0.3), ('C5', NULL)"));
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = connect(path);
        // ISNULL turns the column into a computed one and C5 into 0. The ordering puts the whole
        // number 10 first.
        auto rows = dataSet(*conn, QStringLiteral("SELECT ConvAccountBlNo, ISNULL(SquareSum, 0) AS SquareSum FROM TCB007 "
                                                  "ORDER BY ConvAccountBlNo"));
        rows->Open();
        EXPECT_EQ(rows->FieldByName(QStringLiteral("SquareSum")).DataType(), ftCurrency);
        EXPECT_EQ(GetFieldSum(*rows, QStringLiteral("SquareSum")).toCurrency(), *Currency::parse(QStringLiteral("10.6")));
    }
}

// The TEST_P cases run through this instantiation, while the plain TEST cases above need no
// backend.
ORVIA_BOTH_BACKENDS(SqlRoutinesTest);

} // namespace
