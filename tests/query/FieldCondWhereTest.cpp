// The WHERE condition of field conditions over a small set of bills on both
// backends and both paths: the rows each condition selects (in the statement
// form with parameters and in the text form with literals), hostile values
// matched as themselves, whole days and whole path segments, and names from
// configuration checked against the schema.
#include "tests/support/ConditionRows.h"
#include "framework/data/query/FieldCondWhere.h"
#include "platform/core/Exceptions.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// Put into a statement unescaped, this text would close its literal and make the condition true
// for each row. Bill B3 has exactly this memo, so a correct condition finds that one bill and no
// other.
const char* Hostile = "x' OR '1'='1";

Variant day(int y, int m, int d) { return Variant(DateTime::fromDate(y, m, d)); }
Variant text(const char* t) { return Variant(QString::fromUtf8(t)); }

// The defaults describe a plain condition: no second value, a field of the main table and no
// parameter. The parameter holds the three names of a tree condition, or "1" to turn a boolean
// round.
TFieldCond cond(const char* field, CondBuildKind kind, Variant v1, Variant v2 = Variant::null(), const char* tables = "",
                const char* parameter = "", bool exclusive = false)
{
    TFieldCond c;
    c.FieldName = QString::fromLatin1(field);
    c.Kind = int(kind);
    c.Value1 = std::move(v1);
    c.Value2 = std::move(v2);
    c.Tables = QString::fromLatin1(tables);
    c.Parameter = QString::fromLatin1(parameter);
    c.Exclusive = exclusive;
    return c;
}

class FieldCondWhereTest : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        // A skip or a fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        // The rows stand on the edges of the conditions: B2 in the last second of March, B3 in the
        // first moment of April, B4 on the leap day, and B5 without date and memo.
        direct(QStringLiteral(
            "INSERT INTO TCA004 (BlNo, ComNo, DeptNo, pDt, Memo, ExpenseSum, BudgetSubjectNo) VALUES "
            "('B1', '01', '1', '2024-03-01 00:00:00.000', 'O''Brien', 10, NULL), "
            "('B2', '02', '7', '2024-03-31 23:59:59.000', '50%_off', 9.99, NULL), "
            "('B3', '03', '8', '2024-04-01 00:00:00.000', 'x'' OR ''1''=''1', NULL, NULL), "
            "('B4', '01', '12', '2024-02-29 23:00:00.000', '50x-off', 100, NULL), "
            "('B5', '02', '5', NULL, NULL, 20, 'S1')"));
        // B2 has two detail rows, so a plain join to this table could list it twice; the expected
        // results name it once.
        direct(QStringLiteral("INSERT INTO TCA003 (BlNo, BudgetSubjectNo) VALUES ('B1', 'S1'), ('B2', 'S2'), "
                              "('B2', 'S1'), ('B4', 'S3')"));
        // The table is emptied first because the boolean test compares its whole contents with the
        // five departments below.
        direct(QStringLiteral("DELETE FROM TAF066"));
        // Departments 7 and 8 lie below 5. The paths /1/ and /12/ begin with the same digit, so
        // matching without the closing slash would mix them up.
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, StopUseState) VALUES "
                              "('1', '1', 'A', '/1/', 1), ('12', '12', 'B', '/12/', 0), ('5', '5', 'C', '/5/', 1), "
                              "('7', '7', 'D', '/5/7/', 1), ('8', '8', 'E', '/5/8/', 0)"));
    }

    std::unique_ptr<TDM> module(Path path) { return loggedInModule(connectionString(), path); }

    QStringList selected(TDM& dm, const QString& table, const QString& key, const TSqlCondition& c)
    {
        return selectedKeys(dm.DBConn, QStringLiteral("SELECT %1 FROM %2").arg(key, table), c, key);
    }
};

TEST_P(FieldCondWhereTest, EachKindSelectsTheRightBills)
{
    using K = CondBuildKind;
    // A date range is built with an open upper bound one day later: up to 2024-03-31 becomes pDt <
    // '2024-04-01', which takes in B2 at 23:59:59 and leaves out B3 at midnight. The tree
    // condition for 5 reaches departments 5, 7 and 8 by their paths and so the bills B5, B2 and
    // B3.
    const struct {
        const char* name;
        // Conditions are joined with and, but an exclusive one that has a value replaces the rest:
        // memo containing 50 together with an exclusive company 03 gives B3, whose memo has no 50.
        // Without a value the exclusive one drops out and the memo condition counts again.
        TFieldConds conds;
        // An empty string here means that no bill is found. A condition without a value is the
        // opposite case and lists all five bills.
        const char* bills;
        const char* literal = nullptr; // the text form, where it matters
    } cases[] = {
        {"nothing filled", {cond("ComNo", K::ValueList, Variant::null())}, "B1,B2,B3,B4,B5", "(1=1)"},
        {"a list", {cond("ComNo", K::ValueList, text("01,02"))}, "B1,B2,B4,B5", "(1=1) and (ComNo in ('01','02'))"},
        {"a list with the quotes of a list text", {cond("ComNo", K::ValueList, text("'01','03'"))}, "B1,B3,B4"},
        {"a hostile list value matches nothing", {cond("ComNo", K::ValueList, text(Hostile))}, ""},
        {"a blank list value is not given", {cond("ComNo", K::ValueList, text("  "))}, "B1,B2,B3,B4,B5"},
        {"a tree node and the nodes below it", {cond("DeptNo", K::TreePath, text("5"), {}, "", "TAF066,DeptNo,NoPath")},
         "B2,B3,B5"},
        {"tree paths by whole segments", {cond("DeptNo", K::TreePath, text("'1'"), {}, "", "TAF066,DeptNo,NoPath")}, "B1"},
        {"two tree nodes", {cond("DeptNo", K::TreePath, text("7, 12"), {}, "", "TAF066,DeptNo,NoPath")}, "B2,B4"},
        {"a tree condition without its three names gives nothing",
         {cond("DeptNo", K::TreePath, text("5"), {}, "", "TAF066,DeptNo")}, "B1,B2,B3,B4,B5", "(1=1)"},
        {"a text with a quote equals itself", {cond("Memo", K::Equals, text("O'Brien"))}, "B1",
         "(1=1) and (Memo = 'O''Brien')"},
        {"a hostile text equals only itself", {cond("Memo", K::Equals, text(Hostile))}, "B3"},
        {"a number equals", {cond("ExpenseSum", K::Equals, Variant(10))}, "B1"},
        {"a date range counts its whole last day",
         {cond("pDt", K::Range, day(2024, 3, 1), day(2024, 3, 31))}, "B1,B2",
         "(1=1) and (pDt >= '2024-03-01' and pDt < '2024-04-01')"},
        {"only an upper date", {cond("pDt", K::Range, Variant::null(), day(2024, 2, 29))}, "B4",
         "(1=1) and (1=1  and pDt < '2024-03-01')"},
        {"only a lower date", {cond("pDt", K::Range, day(2024, 4, 1))}, "B3"},
        {"a number range", {cond("ExpenseSum", K::Range, Variant(9.99), Variant(20))}, "B1,B2,B5"},
        {"only a lower number", {cond("ExpenseSum", K::Range, Variant(20))}, "B4,B5"},
        {"a text range with a hostile bound", {cond("Memo", K::Range, text(Hostile), text("z"))}, "B3"},
        {"wildcards in a contained text match themselves", {cond("Memo", K::Contains, text("50%_"))}, "B2",
         "(1=1) and (Memo like '%50\\%\\_%' ESCAPE '\\')"},
        {"a contained quote", {cond("Memo", K::Contains, text("'"))}, "B1,B3"},
        {"a unique condition with a value stands alone",
         {cond("Memo", K::Contains, text("50")), cond("ComNo", K::ValueList, text("03"), {}, "", "", true)}, "B3"},
        {"a unique condition without a value is left out",
         {cond("Memo", K::Contains, text("50")), cond("ComNo", K::ValueList, text(""), {}, "", "", true)}, "B2,B4"},
        {"conditions join with and",
         {cond("ComNo", K::ValueList, text("01,02")), cond("pDt", K::Range, day(2024, 3, 1), day(2024, 3, 31))}, "B1,B2"},
        {"a field of a detail table by the bill key", {cond("BudgetSubjectNo", K::ValueList, text("S1"), {}, "TCA003")},
         "B1,B2"},
        {"a field of the main table or a detail table",
         {cond("BudgetSubjectNo", K::ValueList, text("S1"), {}, "TCA004,TCA003")}, "B1,B2,B5"},
    };
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        // One logged-in module serves all the cases of a path; the cases only read, so they do not
        // affect each other.
        auto dm = module(path);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // The key column links the main table with a detail table when the field lies there,
            // as in the TCA003 cases.
            const TSqlCondition where = BuildFieldCondWhere(QStringLiteral("TCA004"), QStringLiteral("BlNo"), c.conds);
            if (c.literal) {
                EXPECT_EQ(where.LiteralText(), QString::fromUtf8(c.literal));
            }
            // No value stands in the statement text.
            EXPECT_FALSE(QString(where.Text()).remove(QStringLiteral("ESCAPE '\\'")).contains(u'\''))
                << where.Text().toStdString();
            // The rows come from the statement form with its parameters, so the literal text above
            // and the actual selection are checked separately.
            EXPECT_EQ(selected(*dm, QStringLiteral("TCA004"), QStringLiteral("BlNo"), where).join(u','),
                      QString::fromLatin1(c.bills));
        }
    }
}

// A boolean condition has an effect in one direction only. True keeps the rows with the flag set
// and false means not asked for; the parameter "1" swaps this, so that false keeps the rows
// without the flag.
TEST_P(FieldCondWhereTest, BooleansCountOneWayOrTheOther)
{
    const struct {
        const char* name;
        bool value;
        const char* parameter;
        // The numbers are in text order, which puts 12 before 5.
        const char* depts;
    } cases[] = {
        {"true", true, "", "1,5,7"},
        {"false adds nothing", false, "", "1,12,5,7,8"},
        {"false turned round", false, "1", "12,8"},
        {"true turned round adds nothing", true, "1", "1,12,5,7,8"},
    };
    auto dm = module(Path::Remote);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TSqlCondition where = BuildFieldCondWhere(
            QStringLiteral("TAF066"), QStringLiteral("DeptNo"),
            {cond("StopUseState", CondBuildKind::Equals, Variant(c.value), {}, "", c.parameter)});
        EXPECT_EQ(selected(*dm, QStringLiteral("TAF066"), QStringLiteral("DeptNo"), where).join(u','),
                  QString::fromLatin1(c.depts));
    }
}

TEST_P(FieldCondWhereTest, NamesFromConfigurationMustBeTheSchemasOwn)
{
    using K = CondBuildKind;
    // The tree rows differ from a working condition by a single name: TAF066,DeptNo,NoPath is
    // accepted in the test above, while Memo in place of NoPath is refused here.
    const struct {
        const char* name;
        TFieldCond cond;
        const char* key;
    } bad[] = {
        {"a field that is SQL", cond("Memo) OR (1=1", K::Contains, text("x")), "BlNo"},
        {"a field no table has", cond("NoSuchColumn", K::Contains, text("x")), "BlNo"},
        {"a table outside the account set", cond("DeptNo", K::ValueList, text("1"), {}, "pg_user"), "BlNo"},
        {"a tree table outside the account set", cond("DeptNo", K::TreePath, text("1"), {}, "", "sqlite_master,name,sql"),
         "BlNo"},
        {"a path column the tree table lacks", cond("DeptNo", K::TreePath, text("1"), {}, "", "TAF066,DeptNo,Memo"), "BlNo"},
        {"a key that is SQL", cond("BudgetSubjectNo", K::ValueList, text("S1"), {}, "TCA003"), "BlNo FROM TCA003 --"},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        // The refusal comes while the condition is built, so no statement with such a name is ever
        // run by this test.
        EXPECT_THROW(BuildFieldCondWhere(QStringLiteral("TCA004"), QString::fromLatin1(b.key), {b.cond}), EDatabaseError);
    }
}

} // namespace

// A TEST_P body runs only once its suite is instantiated with parameters, here the backends.
ORVIA_BOTH_BACKENDS(FieldCondWhereTest);
