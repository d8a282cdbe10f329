// The tables of the formula reports and the procedures they call, on a fresh
// seeded account set of each backend: the keys that refuse a second column,
// cell or month, the tree order of a report's items with their levels, and
// the get-data functions with their code lists and conditions, none of which
// runs a text it is sent.
#include "tests/support/ProcedureFixture.h"

#include "database/procedures/ProcedureSupport.h"
#include "database/schema/DeclaredRows.h"
#include "database/schema/declarations/ReportsDeclaration.h"
#include "database/procedures/reports/FormulaProcedures.h"
#include "domain/reports/ReportTerms.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"

#include <QDate>

#include <QSet>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Gives a date as a date value; other calls below pass the same dates as plain text, and the
// procedures take both.
Variant day(const char* text) { return DateTime::fromQDate(QDate::fromString(QString::fromLatin1(text), Qt::ISODate)); }

// The tests write rows straight into the account set with run and ask the procedures through call,
// so that what is checked is the procedures' own answer. Being parameterised, each test needs the
// instantiation at the end of the file to run at all.
class FormulaTablesTest : public ProcedureTest {
protected:
    void run(const QString& text, std::initializer_list<Variant> args = {}) { procedures::ProcSql(*suite).execute(text, args); }

    // A report of three levels, its items written out of their order.
    void addTreeReport()
    {
        run(QStringLiteral("INSERT INTO TAF220 (ReportNo, ReportName, ReportListKind) VALUES ('R1', '树', '1')"));
        // The numbers at the end order siblings, not the whole report. RN12 is third under RN1,
        // although by the text of its path it would come before RN2, so an answer sorted by path
        // alone fails.
        const struct {
            const char* no; const char* parent; const char* path; int sn;
        } items[] = {{"RN3", "RN1", "/RN1/RN3/", 2},      {"RN1", "", "/RN1/", 1},          {"RN2", "RN1", "/RN1/RN2/", 1},
                     {"RN4", "RN2", "/RN1/RN2/RN4/", 1},  {"RN5", "", "/RN5/", 2},          {"RN12", "RN1", "/RN1/RN12/", 3}};
        // Every row is stored with level 99, a wrong one on purpose of the check: levels 1 to 3 in
        // an answer can only have been worked out from the tree and not read from the column.
        for (const auto& i : items)
            run(QStringLiteral("INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, NoPath, ListSn, Level) "
                               "VALUES ('R1', ?, ?, ?, ?, ?, 99)"),
                {i.no, QString(QStringLiteral("项目") + QString::fromLatin1(i.no)), i.parent, i.path, i.sn});
    }

    // Rows as "column=value" texts of the named columns.
    static QStringList rowsOf(db::Cursor& rows, const QStringList& columns)
    {
        // The positions follow the order of the names asked for, whatever order the cursor has. A
        // name without a column adds no position, so the row text gets shorter and the comparison
        // fails visibly. Null values become empty fields.
        QList<int> at;
        for (const QString& c : columns)
            for (int i = 0; i < rows.columnCount(); ++i)
                if (rows.column(i).name.compare(c, Qt::CaseInsensitive) == 0) at << i;
        QStringList out;
        while (rows.next()) {
            QStringList fields;
            for (int i : at) fields << rows.value(i).toStringOr(QString());
            out << fields.join(u'|');
        }
        return out;
    }

    // The figure a get-data function answers in row 1.
    QString figure(const QString& procedure, const QHash<QString, Variant>& inputs)
    {
        // The figure is the first column of the first row. A missing row gets a text of its own,
        // because a procedure that answers no row must not pass for one that answers 0.
        CallResult r = call(procedure, inputs);
        if (!r.rows || !r.rows->next()) return QStringLiteral("<no row>");
        return r.rows->value(0).toCurrency().toString();
    }
};

TEST_P(FormulaTablesTest, AFreshAccountSetHasTheTablesViewsAndFunctions)
{
    // The views answer typed columns even empty.
    for (const char* view : {"VAF220", "VAF221", "VAF221_1", "VAF230", "VAF231", "VAF232", "VAF134", "VAQ"}) {
        SCOPED_TRACE(view);
        auto rows = procedures::ProcSql(*suite).open(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(view));
        EXPECT_GT(rows->columnCount(), 3);
    }
    // The fallback 0 differs from the expected 2, so a missing row fails here as well as a wrong
    // type.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GetDataType FROM TAF224 WHERE GetDataProcNo = 'DNP16'")).toIntOr(0), 2);
    QSet<QString> types;
    auto rows = procedures::ProcSql(*suite).open(QStringLiteral("SELECT ParameType FROM TAF319"));
    while (rows->next()) types.insert(rows->getString(0));
    EXPECT_EQ(types, (QSet<QString>{"B", "C", "D", "DT", "N", "NF", "R"}));
    // Every parameter names a value type there is, and every code table one the engine can look up.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF318 P LEFT OUTER JOIN TAF319 C ON C.ParameNo = P.ObjectCommonParameName "
                                    "WHERE C.ParameNo IS NULL")).toIntOr(-1),
              0);
    // The outer join keeps the code tables' rows that have no partner, and the count of those must
    // be 0. The fallback is -1 so that an answer without a value does not look like success.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF319 C LEFT OUTER JOIN TAF320 T ON T.NoTableName = C.NoTableName "
                                    "WHERE C.ParameType = 'R' AND T.NoTableName IS NULL")).toIntOr(-1),
              0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAC030 WHERE CalcExpressions = 'GetLedgerAmount'")).toIntOr(0), 2);
}

TEST_P(FormulaTablesTest, KeysRefuseASecondColumnCellOrMonth)
{
    // The cases share one account set and their rows add up, so each must keep clear of the keys
    // used before it. The last case takes report S for that reason: company 01 already has a
    // January bill of report R from the third case, and its first insert would be refused.
    const struct {
        const char* what;
        const char* first;
        const char* second;
        bool refused;
    } cases[] = {
        {"a column number of another report", "INSERT INTO TAF230 (ReportColumnNo, AscrReportNo) VALUES ('COL1', 'A')",
         "INSERT INTO TAF230 (ReportColumnNo, AscrReportNo) VALUES ('COL1', 'B')", true},
        {"a second formula of a cell", "INSERT INTO TAF222 (ReportProjNo, ReportColumnNo, Expressions) VALUES ('RN1', 'COL1', '1')",
         "INSERT INTO TAF222 (ReportProjNo, ReportColumnNo, Expressions) VALUES ('RN1', 'COL1', '2')", true},
        {"a second bill of a report, company and month",
         "INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('B1', 'R', '01', '2008-01-01')",
         "INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('B2', 'R', '01', '2008-01-01')", true},
        {"two departments' bills of one month", "INSERT INTO TAF231 (BlNo, ReportNo, DeptNo, YearMonth) VALUES ('D1', 'R', '03', '2008-01-01')",
         "INSERT INTO TAF231 (BlNo, ReportNo, DeptNo, YearMonth) VALUES ('D2', 'R', '0301', '2008-01-01')", false},
        {"the next month", "INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('M1', 'S', '01', '2008-01-01')",
         "INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES ('M2', 'S', '01', '2008-02-01')", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Stands outside any expectation: an exception here fails the test, since a refusal of the
        // second row means something only when the first went in.
        run(QString::fromUtf8(c.first));
        if (c.refused) EXPECT_THROW(run(QString::fromUtf8(c.second)), Exception);
        else EXPECT_NO_THROW(run(QString::fromUtf8(c.second)));
    }
}

TEST_P(FormulaTablesTest, TreeItemOrderGivesParentsFirstSiblingsInOrderWithTheirLevels)
{
    addTreeReport();
    // Depth first: RN1, then its child RN2 with RN4 below it, then RN3 and RN12, and only then the
    // second root RN5. Both ways of asking below must give this same list.
    const QStringList expected = {"RN1|1", "RN2|2", "RN4|3", "RN3|2", "RN12|2", "RN5|1"};
    CallResult byReport = call(QStringLiteral("TreeItemOrder"), {{"@ReportNo", "R1"}, {"@ViewFields", "*"}});
    EXPECT_EQ(rowsOf(*byReport.rows, {"ReportProjNo", "Level"}), expected);

    // The same rows chosen by a structured condition over a table named with its own key, path and order columns.
    ReportTerms terms;
    terms.Add({ReportTerm::Equals, QStringLiteral("ReportNo"), {QStringLiteral("R1")}});
    CallResult byTerms = call(QStringLiteral("TreeItemOrder"), {{"@TableName", "TAF221"}, {"@NoFeild", "ReportProjNo"},
                                                                {"@NoPathField", "NoPath"}, {"@ListSnField", "ListSn"},
                                                                {"@WhereStr", terms.Text()}, {"@ViewFields", "ReportProjNo,ReportProjName"}});
    // Two columns were asked for and three come back, because the level is added to the fields the
    // caller names.
    ASSERT_EQ(byTerms.rows->columnCount(), 3);
    EXPECT_EQ(rowsOf(*byTerms.rows, {"ReportProjNo", "Level"}), expected);

    // What the caller may not choose: a table outside the trees, a column of
    // its own, a filter written as SQL.
    const std::vector<QHash<QString, Variant>> refused = {
        {{"@TableName", "TAQ005"}, {"@ReportNo", "R1"}},
        {{"@TableName", "TAF221; DROP TABLE TAF220"}},
        {{"@NoFeild", "ReportNo"}, {"@ReportNo", "R1"}},
        {{"@ViewFields", "ReportProjNo,(SELECT 1)"}, {"@ReportNo", "R1"}},
        {{"@ViewFields", "NoSuchColumn"}},
        {{"@WhereStr", "ReportNo='R1' OR 1=1"}},
        {{"@TableName", "TAF066"}, {"@ReportNo", "R1"}},
    };
    // Each of these must raise an exception; an empty answer would not do, since the caller could
    // take it for a report without items.
    for (const auto& inputs : refused) {
        SCOPED_TRACE(inputs.begin().value().toString().toStdString());
        EXPECT_THROW(call(QStringLiteral("TreeItemOrder"), inputs), Exception);
    }
    // The table that one of the refused names would have dropped is still there with its single
    // report.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAF220")).toIntOr(0), 1);
}

TEST_P(FormulaTablesTest, TheReportTreeListsOneReportOrTemplateOrAllOfThem)
{
    addTreeReport();
    run(QStringLiteral("INSERT INTO TAC061 (TemplateNo, TemplateName) VALUES ('T1', '资产负债表')"));
    // The child A2 is written before its parent A1 and both have the order number 1, so neither
    // the order of writing nor ListSn alone gives the expected A1, A2.
    run(QStringLiteral("INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName, ParentReportProjNo, NoPath, ListSn) "
                       "VALUES ('T1', 'A2', '货币资金', 'A1', '/A1/A2/', 1)"));
    run(QStringLiteral("INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName, NoPath, ListSn, TextMark) "
                       "VALUES ('T1', 'A1', '流动资产', '/A1/', 1, 1)"));
    run(QStringLiteral("INSERT INTO TAF222 (ReportProjNo, Expressions) VALUES ('A2', 'E001+E002')"));

    const QStringList columns = {"ReportProjNo", "Level", "ReportNo", "ReportName", "Expressions", "ParentReportProjNo"};
    // An empty report number counts as not given, and the second one may name a template, whose
    // number and name then fill the report columns. The procedure is called here with ;1 after its
    // name and below without it; both reach it.
    CallResult one = call(QStringLiteral("GetReportTreeEx;1"), {{"@ReportNo", ""}, {"@ReportNo2", "T1"}});
    EXPECT_EQ(rowsOf(*one.rows, columns), (QStringList{"A1|1|T1|资产负债表||", "A2|2|T1|资产负债表|E001+E002|A1"}));

    CallResult all = call(QStringLiteral("GetReportTreeEx"));
    // With no number given, the items of the reports come first and those of the templates after
    // them, each tree in its own order.
    EXPECT_EQ(rowsOf(*all.rows, {"ReportProjNo"}), (QStringList{"RN1", "RN2", "RN4", "RN3", "RN12", "RN5", "A1", "A2"}));

    // No items: the columns still typed.
    CallResult none = call(QStringLiteral("GetReportTreeEx"), {{"@ReportNo", "NONE"}});
    // A report that does not exist is not an error: the answer has no rows but still its twelve
    // columns, so a caller can bind to them by name or position.
    EXPECT_FALSE(none.rows->next());
    EXPECT_EQ(none.rows->columnCount(), 12);
    EXPECT_EQ(none.rows->column(9).name, QStringLiteral("Level"));
}

TEST_P(FormulaTablesTest, GetDataFunctionsBindTheirCodesAndRunNoTextTheyAreSent)
{
    const struct {
        // Each sum fills decimal places of its own, so a total shows which bills went into it:
        // 54120 is 50000, 4000, 100 and 20, and the missing 3 is February's bill.
        const char* bill; const char* com; const char* dept; const char* month; const char* row; int sum;
    } bills[] = {{"B1", "01", nullptr, "2008-01-01", "RN1", 100}, {"B2", "02", nullptr, "2008-01-01", "RN1", 20},
                 {"B3", "01", nullptr, "2008-02-01", "RN1", 3},   {"B4", "12", nullptr, "2008-01-01", "RN1", 4000},
                 {"B5", nullptr, "0301", "2008-01-01", "RN1", 50000}};
    for (const auto& b : bills) {
        // Company and department are written as real nulls where a bill has none, not as empty
        // texts.
        run(QStringLiteral("INSERT INTO TAF231 (BlNo, ReportNo, ComNo, DeptNo, YearMonth) VALUES (?, 'R', ?, ?, ?)"),
            {b.bill, b.com ? Variant(b.com) : Variant::null(), b.dept ? Variant(b.dept) : Variant::null(), day(b.month)});
        run(QStringLiteral("INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES (?, ?, 'COL1', ?)"),
            {b.bill, b.row, Currency::fromInt(b.sum)});
    }
    run(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath) VALUES ('03', 'A', '中心', '/03/')"));
    // The only departmental bill belongs to 0301. Asking for 03 can find its 50000 only by way of
    // the path /03/0301/.
    run(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath) VALUES ('0301', 'B', '市场', '03', '/03/0301/')"));

    const QHash<QString, Variant> january = {{"@BeginDate", "2008-01-01"}, {"@EndDate", "2008-01-31"}, {"@ReportProjNo", "RN1"}};
    // Works on a copy of the January inputs, and insert replaces a value already there, so a case
    // can override @BeginDate and leave the others as they are.
    const auto with = [&](std::initializer_list<std::pair<QString, Variant>> more) {
        QHash<QString, Variant> out = january;
        for (const auto& [k, v] : more) out.insert(k, v);
        return out;
    };
    ReportTerms company;
    company.Add({ReportTerm::In, QStringLiteral("ComNo"), {QStringLiteral("02")}});
    // Codes are compared whole: '1' finds neither 01 nor 12. A text with SQL in it is likewise one
    // code that no bill has, hence 0 and no exception. The case for @CashProjNo builds its inputs
    // anew because the January ones already name a row; over two months it gets 100 + 3 = 103.
    // Bills carry the first of their month, yet a begin on the 20th still finds January's 100.
    const struct {
        const char* what; QHash<QString, Variant> inputs; const char* expected;
    } cases[] = {
        {"every bill of the month", january, "54120"},
        {"a quoted list", with({{"@ComNo", "'01','02'"}}), "120"},
        {"a list with |", with({{"@ComNo", "01|02"}}), "120"},
        {"'1' is not '12'", with({{"@ComNo", "'1'"}}), "0"},
        {"a SELECT value is a code like any other", with({{"@ComNo", "01') OR ('1'='1"}}), "0"},
        {"a SELECT list is no statement", with({{"@ComNo", "SELECT ComNo FROM TAF022"}}), "0"},
        {"a department takes in those below it", with({{"@DeptNo", "'03'"}}), "50000"},
        {"the row the engine names", {{"@BeginDate", "2008-01-01"}, {"@EndDate", "2008-02-29"}, {"@CashProjNo", "RN1"}, {"@ComNo", "01"}}, "103"},
        {"a month begun on its 20th counts whole", with({{"@BeginDate", "2008-01-20"}, {"@ComNo", "01"}}), "100"},
        {"a structured condition", with({{"@Condition", company.Text()}}), "20"},
        {"no rows by condition", with({{"@Condition", "1=2"}}), "0"},
        {"another column", with({{"@ReportColumnNo", "COL2"}}), "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(figure(QStringLiteral("GetBudgetFigure"), c.inputs), QString::fromLatin1(c.expected));
    }
    // A condition is treated otherwise than a code: one that is neither structured nor a known
    // constant such as 1=2 is refused, not ignored, since ignoring it would answer with too large
    // a figure.
    EXPECT_THROW(call(QStringLiteral("GetBudgetFigure"), with({{"@Condition", "ComNo='01' OR 1=1"}})), Exception);

    // The detail rows behind the figure.
    CallResult detail = call(QStringLiteral("GetBudgetFigure"), with({{"@ComNo", "01,02"}, {"@QueryType", 1}}));
    EXPECT_EQ(rowsOf(*detail.rows, {"BlNo", "Sum"}).size(), 2);
}

// A run asks once for the figures of all its items: each item listed gets the figure its own
// call gives, codes matched as the database matches them, and no item that was not listed.
TEST_P(FormulaTablesTest, TheItemGroupsReadAnswersTheItemsListedAndNoOthers)
{
    // RN2 is asked for in COL1 and January: 20 from B1 and 5 from B2 make 25. The 4000 stands in
    // another column and the 60000 in February's bill, so either one in a result shows a filter
    // that was lost.
    const struct {
        const char* bill; const char* row; const char* column; int sum;
    } lines[] = {{"B1", "RN1", "COL1", 100}, {"B1", "RN2", "COL1", 20}, {"B1", "RN12", "COL1", 3},
                 {"B1", "RN2", "COL2", 4000}, {"B2", "RN2", "COL1", 5}, {"B3", "RN1", "COL1", 60000}};
    const struct {
        const char* bill; const char* company; const char* month;
    } bills[] = {{"B1", "01", "2008-01-01"}, {"B2", "02", "2008-01-01"}, {"B3", "01", "2008-02-01"}};
    for (const auto& b : bills)
        run(QStringLiteral("INSERT INTO TAF231 (BlNo, ReportNo, ComNo, YearMonth) VALUES (?, 'R', ?, ?)"), {b.bill, b.company, day(b.month)});
    for (const auto& l : lines)
        run(QStringLiteral("INSERT INTO TAF232 (BlNo, ReportProjNo, ReportColumnNo, Sum) VALUES (?, ?, ?, ?)"),
            {l.bill, l.row, l.column, Currency::fromInt(l.sum)});
    // With @ItemGroups each row holds an item and its sum. The item is trimmed and put in capitals
    // because its spelling may be the one asked for or the one stored, and the rows are sorted
    // because their order is not part of what is tested.
    const auto groups = [&](const char* items, const char* row) {
        CallResult r = call(QStringLiteral("GetBudgetFigure"), {{"@BeginDate", "2008-01-01"}, {"@EndDate", "2008-01-31"},
                                                                {"@ReportColumnNo", "COL1"}, {"@ReportProjNo", items},
                                                                {"@CashProjNo", row}, {"@ItemGroups", 1}});
        QStringList out;
        while (r.rows->next()) out << r.rows->value(0).toStringOr(QString()).trimmed().toUpper() + u'=' + r.rows->value(1).toCurrency().toString();
        out.sort();
        return out.join(u' ');
    };
    // The single row named by @CashProjNo is used only when the list is empty. With both empty the
    // answer is empty too, and not every item of the month.
    const struct {
        const char* what; const char* items; const char* row; const char* expected;
    } cases[] = {
        {"the items listed, summed over the month's bills", "RN1,RN2", "", "RN1=100 RN2=25"},
        {"'RN1' is not 'RN12'", "RN1", "", "RN1=100"},
        {"case and trailing blanks as the database compares codes", "rn12 ,Rn2", "", "RN12=3 RN2=25"},
        {"an item without figures gives no row", "RN9", "", ""},
        {"the row the engine names when no items are", "", "RN2", "RN2=25"},
        {"nothing listed gives nothing", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(groups(c.items, c.row), QString::fromLatin1(c.expected));
    }
}

TEST_P(FormulaTablesTest, TheLedgerAmountReadsASubjectWithThoseBelowItByWholeKeys)
{
    // 66 and 6602 are both roots, and only 660201 lies below 6602. Since 6602 begins with 66 as
    // text, a comparison by prefix would wrongly add its amounts to those of 66.
    const struct {
        const char* no; const char* path;
    } subjects[] = {{"66", "/66/"}, {"6602", "/6602/"}, {"660201", "/6602/660201/"}, {"1002", "/1002/"}};
    for (const auto& s : subjects)
        run(QStringLiteral("INSERT INTO TAF134 (SubjectNo, SubjectCode, SubjectName, NoPath) VALUES (?, ?, ?, ?)"),
            {s.no, s.no, s.no, s.path});
    const struct {
        int id; const char* day; const char* subject; int side; int sum;
    } rows[] = {{1, "2008-01-05", "660201", 1, 100}, {1, "2008-01-05", "1002", -1, 100}, {2, "2008-01-31", "6602", 1, 30},
                {3, "2008-01-20", "660201", -1, 5},   {4, "2008-02-01", "660201", 1, 7000}, {5, "2008-01-10", "66", 1, 900}};
    // Voucher 1 has two rows but may have only one header, so the set remembers which headers are
    // written.
    QSet<int> vouchers;
    for (const auto& r : rows) {
        if (!vouchers.contains(r.id)) {
            vouchers.insert(r.id);
            run(QStringLiteral("INSERT INTO TCC001 (VoucherID, ComNo, VoucherDt) VALUES (?, '01', ?)"), {r.id, day(r.day)});
        }
        // The row mark is ten times the count of vouchers so far plus 1 or 2 for the side: voucher
        // 1 gets 11 and 12, voucher 3 gets 32. It stays unique as long as no voucher has two rows
        // on one side and its rows stand together in the table.
        run(QStringLiteral("INSERT INTO TCC002 (VoucherID, RowMark, SubjectNo, JDOrientation, Sum) VALUES (?, ?, ?, ?, ?)"),
            {r.id, int(vouchers.size()) * 10 + (r.side == 1 ? 1 : 2), r.subject, r.side, Currency::fromInt(r.sum)});
    }
    const QHash<QString, Variant> january = {{"@BeginDate", "2008-01-01"}, {"@EndDate", "2008-01-31"}};
    const auto with = [&](std::initializer_list<std::pair<QString, Variant>> more) {
        QHash<QString, Variant> out = january;
        for (const auto& [k, v] : more) out.insert(k, v);
        return out;
    };
    // Without a side the amount is debits less credits: 100 + 30 - 5 = 125, with the 7000 of
    // February left out. Side 1 alone gives 130.
    EXPECT_EQ(figure(QStringLiteral("GetLedgerAmount"), with({{"@SubjectNo", "6602"}})), QStringLiteral("125"));
    EXPECT_EQ(figure(QStringLiteral("GetLedgerAmount"), with({{"@SubjectNo", "6602"}, {"@JDOrientation", 1}})), QStringLiteral("130"));
    EXPECT_EQ(figure(QStringLiteral("GetLedgerAmount"), with({{"@SubjectNo", "66"}})), QStringLiteral("900"));
    // Several subjects are netted together: 900 on 66 less the 100 credited to 1002.
    EXPECT_EQ(figure(QStringLiteral("GetLedgerAmount"), with({{"@SubjectNo", "'66','1002'"}})), QStringLiteral("800"));
    EXPECT_EQ(figure(QStringLiteral("GetLedgerAmount"), with({{"@SubjectNo", "6602"}, {"@ComNo", "02"}})), QStringLiteral("0"));
    // One side alone, for functions whose formulas name only subjects.
    EXPECT_EQ(figure(QStringLiteral("GetLedgerDebitAmount"), with({{"@SubjectNo", "6602"}})), QStringLiteral("130"));
    // A credit asked for alone is a positive amount, 5, although it counts as -5 in the net figure
    // and in the detail rows below.
    EXPECT_EQ(figure(QStringLiteral("GetLedgerCreditAmount"), with({{"@SubjectNo", "6602"}})), QStringLiteral("5"));
    EXPECT_EQ(figure(QStringLiteral("GetLedgerCreditAmount"), with({{"@SubjectNo", "1002"}})), QStringLiteral("100"));

    // The positional convention: dates, subjects, condition, kind; the detail with its vouchers.
    CallResult detail = call(QStringLiteral("GetLedgerAmount"), with({{"@SubjectNo", "660201"}, {"@Condition", " 1=1 "}, {"@QueryType", 1}}));
    // The condition 1=1 is accepted with its blanks and restricts nothing. The detail carries
    // signed sums, so its rows add up to the net figure for 660201, 95.
    EXPECT_EQ(rowsOf(*detail.rows, {"VoucherID", "Sum"}), (QStringList{"1|100", "3|-5"}));
}

TEST_P(FormulaTablesTest, TheDemoReportHasThreeLevelsItsFiguresAndTheVouchersBehindThem)
{
    // The demo rows are installed by this test itself. If none went in, the assertion stops it
    // here, before the figures below fail for a less obvious reason.
    ASSERT_GT(schema::installDeclaredRows(*suite, {&schema::declarations::reportsDeclaration()}, true), 0);
    CallResult tree = call(QStringLiteral("TreeItemOrder"), {{"@ReportNo", "YS001"}});
    EXPECT_EQ(rowsOf(*tree.rows, {"ReportProjNo", "Level"}),
              (QStringList{"RN3110|1", "RN3111|2", "RN3112|3", "RN3113|3", "RN3114|2", "RN3115|1"}));
    // Three items in one list without @ItemGroups give one sum over all of them, not a row for
    // each.
    EXPECT_EQ(figure(QStringLiteral("GetBudgetFigure"), {{"@BeginDate", day("2026-01-01")}, {"@EndDate", day("2026-01-31")},
                                                        {"@ReportProjNo", "RN3112,RN3113,RN3114"}, {"@ComNo", "'01'"}}),
              QStringLiteral("16000"));
    EXPECT_EQ(figure(QStringLiteral("GetLedgerAmount"), {{"@BeginDate", day("2026-02-01")}, {"@EndDate", day("2026-02-28")},
                                                        {"@SubjectNo", "6602"}}),
              QStringLiteral("6600"));
    // Counts the demo report's columns whose names contain a bar.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VAF230 WHERE AscrReportNo = 'YS001' AND ReportColumnNm LIKE '%|%'")).toIntOr(0), 3);
}

TEST_P(FormulaTablesTest, OnlyTheReportsViewersMayRunIt)
{
    // The doubled quotes are SQL's way of writing one, so V1's list is stored as '5','12' and V3's
    // is empty.
    run(QStringLiteral("INSERT INTO TAF220 (ReportNo, ReportName, ExamineManList) VALUES ('V1', '甲', '''5'',''12'''), "
                       "('V2', '乙', '''2'''), ('V3', '丙', '')"));
    // Entries match whole: login 2 is not found in '5','12', nor 12 in '2'. Login 1 may run V1
    // without being listed. An empty list leaves the report open, and a number that is no report
    // is not refused here.
    const struct {
        int login; const char* report; bool allowed;
    } cases[] = {{2, "V1", false}, {12, "V1", true}, {1, "V1", true}, {2, "V2", true}, {12, "V2", false},
                 {2, "V3", true}, {2, "T-NOT-A-REPORT", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.login) + c.report);
        FixedClientLogin client(c.login);
        // The procedure's rows are not looked at, because a refusal shows itself as an exception
        // and anything else counts as permission.
        const auto ask = [&] { callProcedure(*suite, QStringLiteral("ReportViewRight;1"), {{"@ReportNo", c.report}}, &client); };
        if (c.allowed) EXPECT_NO_THROW(ask());
        else EXPECT_THROW(ask(), Exception);
    }
    // A client that has not logged in is refused too.
    FixedClientLogin nobody(std::nullopt);
    // V3 is the report whose empty list let login 2 in, so the refusal here can come only from the
    // missing login.
    EXPECT_THROW(callProcedure(*suite, QStringLiteral("ReportViewRight"), {{"@ReportNo", "V3"}}, &nobody), Exception);
}

// Gives the parameterised tests above their backends; a TEST_P without an instantiation is never
// run.
ORVIA_BOTH_BACKENDS(FormulaTablesTest);

} // namespace
