// The report formulas' texts as tables of cases: tokens, lists, groupings,
// the DateType move, the cell forms of row, column and cell formulas, the
// operands read back and the exact value of a formula.
#include "framework/data/formula/CellForms.h"
#include "framework/data/formula/FormulaEvaluation.h"
#include "framework/data/formula/FormulaLexer.h"
#include "framework/data/formula/FormulaLists.h"

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::formula;

// These two stand in the global namespace, where Qt's types live, because gtest finds PrintTo by
// argument-dependent lookup, which does not look into the unnamed namespace below. Without them a
// failed comparison would not print as readable text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '{' << l.join(QStringLiteral(" · ")).toStdString() << '}'; }

namespace {

TEST(FormulaLexer, TokensOfEveryFormulaFamily)
{
    // Normalising drops blanks even inside a bracket, so "a-b (c)" becomes "a-b(c)", and turns a
    // name's round bracket into a square one: DPN11('1002','1001') is one token, while the bracket
    // of "-(1)" stays three. A leading minus is a token of its own, not part of the number.
    const struct {
        const char* formula;
        QStringList tokens; // of the normalised text
    } cases[] = {
        {"RN001+(RN002-5)*2", {"RN001", "+", "(", "RN002", "-", "5", ")", "*", "2"}},
        {"CELL[RN001|COL1]-PIRC[RN001|COL2]/SUM[RN1]", {"CELL[RN001|COL1]", "-", "PIRC[RN001|COL2]", "/", "SUM[RN1]"}},
        // A call's bracket is one token whatever it holds.
        {"DNP01[BeginDate=2008-01-01;EndDate=2008-01-31]*2", {"DNP01[BeginDate=2008-01-01;EndDate=2008-01-31]", "*", "2"}},
        {"DNP01[ComNo='01','02';DeptNo=01|02]-(1)", {"DNP01[ComNo='01','02';DeptNo=01|02]", "-", "(", "1", ")"}},
        {"DNP02[Memo=a-b (c)*d/e]+1", {"DNP02[Memo=a-b(c)*d/e]", "+", "1"}},
        // Full-width forms, blanks, line breaks and tabs.
        {"RN1 ＋（RN2－3）＊4／5", {"RN1", "+", "(", "RN2", "-", "3", ")", "*", "4", "/", "5"}},
        {"E001\t+\r\nE002", {"E001", "+", "E002"}},
        // The older family's quoted calls.
        {"DPN11('1002','1001')＋利润表（’RN1’）", {"DPN11['1002','1001']", "+", "利润表['RN1']"}},
        {"-5+2", {"-", "5", "+", "2"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(TokenTexts(SplitNormalised(QString::fromUtf8(c.formula))), c.tokens);
    }
    // As it stands, a text keeps its blanks inside operands and joins back unchanged.
    const QString stored = QStringLiteral("RN1 + DNP01[Memo=a b]");
    // Splitting without normalising drops nothing: the blank before the plus stays with RN1 and
    // the one after it with the call. That is what lets JoinTokens give back the stored text
    // exactly.
    EXPECT_EQ(TokenTexts(SplitFormula(stored)), (QStringList{"RN1 ", "+", " DNP01[Memo=a b]"}));
    EXPECT_EQ(JoinTokens(SplitFormula(stored)), stored);
}

TEST(FormulaLexer, TheRowsAFormulaRefersToAreWholeNumbers)
{
    // The rows come in the order they are met and plain numbers are left out. BA1+A12*(A1) holds
    // "A1" three times as a piece of text, yet gives three different rows. CELL, PIRC and SUM
    // yield the part before the bar, whereas a call comes back whole, so the A1 among its
    // parameters is not reported as a row.
    const struct {
        const char* formula;
        QStringList rows;
    } cases[] = {
        {"A1+2", {"A1"}},
        {"BA1+A12*(A1)", {"BA1", "A12", "A1"}},
        {"CELL[A1|COL1]-PIRC[B2|COL3]", {"A1", "B2"}},
        {"SUM[A1]", {"A1"}},
        {"SUM[A1|COL2]/4", {"A1"}},
        {"DNP01[ReportProjNo=A1]", {"DNP01[ReportProjNo=A1]"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        EXPECT_EQ(RowsReferredTo(QString::fromUtf8(c.formula)), c.rows);
    }
}

TEST(FormulaLists, ParameterListsKeepTheirBlanksAndReadCodesAsLists)
{
    // Six pieces lie between the semicolons and the blank one is dropped, which leaves five. ComNo
    // is given twice in different case and both are kept: Value answers the first with its blanks,
    // Effective the last, 03. Names are trimmed and compared without regard to case.
    const ParameterList p = ParameterList::Parse(QStringLiteral(" ComNo = '01','02' ;Memo=a b; ;comno=03;DateType=1;RsField= Sum "));
    EXPECT_EQ(p.Items().size(), 5u);
    EXPECT_EQ(p.Value(QStringLiteral("COMNO")), QStringLiteral(" '01','02' "));
    EXPECT_EQ(p.Effective(QStringLiteral("ComNo")), QStringLiteral("03"));
    EXPECT_EQ(p.Value(QStringLiteral("memo")), QStringLiteral("a b"));
    EXPECT_FALSE(p.Find(QStringLiteral("Dept")).has_value());
    EXPECT_EQ(DateTypeOf(p), 1);

    // Comma and bar both separate codes, quotes and outer blanks come off, and a repeated code is
    // kept once, so 01,02,01 gives two. An empty text gives no codes at all, not one empty code.
    // The SELECT text has no separator and stays a single code.
    const struct {
        const char* value;
        QStringList codes;
    } lists[] = {
        {"'01','02'", {"01", "02"}}, {"01|02", {"01", "02"}}, {"01,02,01", {"01", "02"}}, {" '1' ", {"1"}},
        {"", {}},                    {"SELECT ComNo FROM TAF022", {"SELECT ComNo FROM TAF022"}},
    };
    for (const auto& l : lists) {
        SCOPED_TRACE(l.value);
        EXPECT_EQ(CodesOf(QString::fromUtf8(l.value)), l.codes);
    }
    EXPECT_EQ(QuotedCodes({"01", "02"}), QStringLiteral("'01','02'"));
}

TEST(FormulaLists, GroupingItemsAndTheDateTypeMove)
{
    using G = GroupingItem;
    // The two numbers after a parameter's name default to 0 and 0, and a single number fills both,
    // so DeptNo_2 reads as 2 and 2. A semicolon at the end adds no item, but an empty text still
    // gives one default item, so the result is not empty.
    const struct {
        const char* text;
        std::vector<G> items;
    } cases[] = {
        {"", {G{}}},
        {"JQ_1;ComNo;", {G{G::Month, {}, 0, 0}, G{G::Parameter, "ComNo", 0, 0}}},
        {"JQ_2;X_0_2", {G{G::Quarter, {}, 0, 0}, G{G::Parameter, "X", 0, 2}}},
        {"X_1_1;JQ_3;DeptNo_2", {G{G::Parameter, "X", 1, 1}, G{G::Year, {}, 0, 0}, G{G::Parameter, "DeptNo", 2, 2}}},
        {"jq_1", {G{G::Parameter, "jq", 1, 1}}}, // only capitals name a period
        {"JQ_4;PNm", {G{G::Whole, {}, 0, 0}, G{G::Parameter, "PNm", 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseGrouping(QString::fromUtf8(c.text)), c.items);
    }
    // Type 1 goes back a month, type 2 a year, and 0 and 3 leave the date alone. The expected
    // dates agree with moving the following day and then stepping back one: 2008-05-30 goes by 31
    // May and 30 April to 29 April. Thus a month's last day lands on the last day of the earlier
    // month, 31 March on 29 February, which merely subtracting a month from 30 May would not tell
    // apart.
    const struct {
        const char* from; int type; const char* to;
    } moves[] = {{"2008-03-31", 1, "2008-02-29"}, {"2008-03-01", 1, "2008-02-01"}, {"2008-02-29", 2, "2007-02-28"},
                 {"2008-03-31", 0, "2008-03-31"}, {"2008-03-31", 3, "2008-03-31"}, {"2008-01-31", 1, "2007-12-31"},
                 {"2008-05-30", 1, "2008-04-29"}};
    for (const auto& m : moves) {
        SCOPED_TRACE(m.from);
        EXPECT_EQ(MoveByDateType(QDate::fromString(QString::fromLatin1(m.from), Qt::ISODate), m.type),
                  QDate::fromString(QString::fromLatin1(m.to), Qt::ISODate));
    }
}

TEST(CellForms, RowColumnAndCellFormulasForOneCell)
{
    ReportShape shape;
    for (const char* row : {"RN001", "RN002", "RN003", "RN005", "RN12"}) shape.AddRow(QString::fromLatin1(row), {});
    ReportShape tree = shape;
    // Adding a row number that is already there gives it a parent and does not list it twice:
    // SUM[RN001] below names RN002 and RN003 once each.
    tree.AddRow(QStringLiteral("RN002"), QStringLiteral("RN001"));
    tree.AddRow(QStringLiteral("RN003"), QStringLiteral("RN001"));
    // The tree was copied before any column was added, so each column has to go to both shapes.
    for (const char* col : {"COL1", "COL2", "COL3", "COL4"}) {
        shape.AddColumn(QString::fromLatin1(col));
        tree.AddColumn(QString::fromLatin1(col));
    }
    // The kind chooses the function: r for a row's formula, c for a column's, x for a cell's own.
    // RN1 stays as written because only RN12 exists and numbers match whole. A running total is
    // the column's amount plus the same cell of the previous period: ADDUP[COL1] in COL3 becomes
    // CELL[RN005|COL1]+PIRC[RN005|COL3]. An empty expected text means that no cell formula
    // results.
    const struct {
        const char* what; char kind; const char* formula; const char* row; const char* column; const char* cell;
    } cases[] = {
        {"row numbers of the report", 'r', "RN001+RN002*2", "RN003", "COL2", "CELL[RN001|COL2]+CELL[RN002|COL2]*2"},
        {"a row of no report stays", 'r', "RN001+RN1*2", "RN003", "COL2", "CELL[RN001|COL2]+RN1*2"},
        {"the children's sum", 'r', "SUM[RN001]", "RN001", "COL1", "CELL[RN002|COL1]+CELL[RN003|COL1]"},
        {"a sum of a row without children", 'r', "SUM[RN005]", "RN005", "COL1", ""},
        {"SUM with more reads as one row", 'r', "SUM[RN001]+RN002", "RN001", "COL1", ""},
        {"a call keeps its dates", 'r', "DNP01[BeginDate=2008-01-01]-RN002", "RN003", "COL1",
         "DNP01[BeginDate=2008-01-01]-CELL[RN002|COL1]"},
        {"column numbers", 'c', "COL1-COL2", "RN005", "COL4", "CELL[RN005|COL1]-CELL[RN005|COL2]"},
        {"a running total", 'c', "ADDUP[COL1]", "RN005", "COL3", "CELL[RN005|COL1]+PIRC[RN005|COL3]"},
        {"cell formulas stay", 'x', "CELL[RN001|COL1]*2", "RN003", "COL1", "CELL[RN001|COL1]*2"},
        {"a cell's children sum", 'x', "SUM[RN001|COL4]", "RN003", "COL1", "CELL[RN002|COL4]+CELL[RN003|COL4]"},
        {"DNP16 stays", 'x', "DNP16", "RN003", "COL1", "DNP16"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString f = QString::fromUtf8(c.formula), r = QString::fromLatin1(c.row), col = QString::fromLatin1(c.column);
        // A row formula needs only the column to complete its cells and a cell formula needs
        // neither, so the case's row counts only for kind c.
        const QString got = c.kind == 'r' ? RowFormulaForCell(f, col, tree)
                            : c.kind == 'c' ? ColumnFormulaForCell(f, r, col, tree)
                                            : CellFormulaForCell(f, tree);
        EXPECT_EQ(got, QString::fromUtf8(c.cell));
    }
}

TEST(CellForms, OperandsReadBack)
{
    using O = FormulaOperand;
    // The fields are kind, row, column, function and parameters. A call's parameters are read back
    // without the blanks around names and separators, so that "; DeptNo = 01" becomes
    // ";DeptNo=01". A name without a bracket is Other, not a Call, and an empty text gives the
    // default operand.
    const struct {
        const char* operand;
        O read;
    } cases[] = {
        {"100", O{O::Number}},
        {"0.5", O{O::Number}},
        {"CELL[RN001|COL1]", O{O::Cell, "RN001", "COL1"}},
        {"CELL[RN1|COL1公司]", O{O::Cell, "RN1", "COL1公司"}},
        {"PIRC[RN001|COL3]", O{O::PreviousPeriod, "RN001", "COL3"}},
        {"DNP01[ComNo='01','02'; DeptNo = 01]", O{O::Call, {}, {}, "DNP01", "ComNo='01','02';DeptNo=01"}},
        {"DNP16", O{O::Other, {}, {}, "DNP16"}},
        {"", O{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operand);
        EXPECT_EQ(ReadOperand(QString::fromUtf8(c.operand)), c.read);
    }
}

TEST(FormulaEvaluation, ExactValuesAndErrorsInsteadOfSilentZeros)
{
    // Stands in for the source of figures: it values plain numbers only and reports anything else
    // as an error that names the operand, so X9 fails in a way the cases can recognise.
    const auto numbers = [](const QString& operand) {
        OperandValue v;
        v.value = NumberOf(operand);
        if (!v.value) v.error = QStringLiteral("不认识") + operand;
        return v;
    };
    // Either the value or the error is filled in. 1/3 shows four decimals. 1/0+X9 reports the
    // division although X9 is unknown too, so the operands are not all valued before the
    // arithmetic starts.
    const struct {
        const char* formula; const char* value; const char* error;
    } cases[] = {
        {"( -5 + 2)", "-3", ""},       {"-5+2", "-3", ""},          {"0.1+0.2", "0.3", ""},
        {"1/3", "0.3333", ""},         {"2*(3+4)", "14", ""},       {"-5", "-5", ""},
        {"1/0+7", "", "除数为零"},     {"1+X9", "", "不认识X9"},    {"1+", "", "无法解析"},
        {"(1+2", "", "无法解析"},      {"", "", "公式为空"},
        // Operands are valued in the evaluation's order and the first failure is the error.
        {"X9+1/0", "", "不认识X9"},    {"1/0+X9", "", "除数为零"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        const FormulaResult r = EvaluateFormula(QString::fromUtf8(c.formula), numbers);
        if (*c.value) {
            // An assertion that stops the test, because the next line dereferences the value,
            // which is there only on success.
            ASSERT_TRUE(r.ok()) << r.error.toStdString();
            EXPECT_EQ(r.value->toString(), QString::fromLatin1(c.value));
        } else {
            EXPECT_FALSE(r.ok());
            // The message is searched and not compared whole, so it may say more than the piece a
            // case names.
            EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.error))) << r.error.toStdString();
        }
    }
}

} // namespace
