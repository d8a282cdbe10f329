// Which formula each cell of a report's structure shows, and the formula
// writes of the structure window: the marks a new or removed row or column
// formula leaves on the cells around it, the own formula of a cell by the
// editor's boxes, pasting, and the calculation levels dropped every time.
#include "tests/modules/budget/BudgetFixture.h"

#include "modules/reports/budget/BudgetWindows.h"
#include "modules/reports/budget/setup/StructureFormulas.h"

using namespace orvia;
using namespace orvia::modules::budget;
using namespace orvia::testing;

namespace {

// Checks the choice of the kind text alone, with no database. Without a stored cell the column
// formula wins over the row's; a stored mark overrides that order.
TEST(CellKindText, TheColumnGoesBeforeTheRowBeforeTheOwnFormulaUnlessAMarkPinsIt)
{
    struct Case {
        const char* col;
        const char* row;
        const char* own;
        bool cellRow;
        const char* mark;
        const char* shown;
    };
    // The marks as these rows show them: 0 the own formula, 1 the row's, 3 entered data, 4 none. A
    // pin does not fall through: mark 1 without a row formula shows nothing, and mark 4 hides even
    // an own formula that is still stored.
    const Case cases[] = {
        {"COL1*2", "RN1+RN2", "", false, "", "列公式"},
        {"", "RN1+RN2", "", false, "", "行公式"},
        {"COL1*2", "RN1+RN2", "", true, "1", "行公式"},
        {"COL1*2", "RN1+RN2", "DNP01[]", true, "0", "单元格公式"},
        {"", "", "DNP16", true, "3", "录入数据"},
        {"COL1*2", "RN1+RN2", "", true, "4", ""},
        {"COL1*2", "RN1+RN2", "DNP01[]", true, "4", ""},
        {"", "", "", true, "0", ""},
        {"COL1*2", "", "", true, "1", ""},
    };
    for (const Case& c : cases) {
        // CellSource takes the row formula before the column formula, while the table lists the
        // column first, so the two are swapped here on purpose.
        CellSource s{QStringLiteral("RN1"), QStringLiteral("COL1"), QString::fromUtf8(c.row), QString::fromUtf8(c.col), QString::fromUtf8(c.own),
                     c.cellRow, QString::fromLatin1(c.mark)};
        EXPECT_EQ(CellKindText(&s), QString::fromUtf8(c.shown)) << c.col << " / " << c.row << " / " << c.own << " mark " << c.mark;
    }
    EXPECT_EQ(CellKindText(nullptr), QString()) << "no cell of the report";
}

// Fixture that drives TStructureFormulas directly on the database connection, without a window.
// Tests compare two views: shown() for what the object holds, cells() for what the table holds.
class StructureFormulasTest : public BudgetTest {
protected:
    void SetUp() override
    {
        BudgetTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        numberAbove({"TAF222"});
        // COL2 carries a column formula from the start, so a cell under it without a stored mark
        // shows 列公式. COL1 stays the column with none.
        direct(QStringLiteral("INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn, ColumnExpressions) "
                              "VALUES ('COL2', '执行', 'N1', 2, 'COL1*2')"));
        formulas = std::make_unique<TStructureFormulas>(dm->DBConn);
        // Loaded after the insert, since the object works from what it read. A test that changes
        // rows by direct SQL has to load again.
        formulas->Load(QStringLiteral("N1"));
    }
    QString shown(const char* item, const char* column)
    {
        return CellKindText(formulas->Cell(QString::fromLatin1(item), QString::fromLatin1(column)));
    }
    // Writes an item's stored cells as one line, column=formula/mark, such as COL1=/4 COL2=/2. A
    // null formula reads null and an empty one reads as nothing, so the two can be told apart. The
    // ORDER BY keeps the line comparable.
    QString cells(const char* item)
    {
        QStringList out;
        auto c = db->query(QStringLiteral("SELECT ReportColumnNo, Expressions, ExpressionsMark FROM TAF222 WHERE ReportProjNo = '%1' ORDER BY ReportColumnNo")
                               .arg(QString::fromLatin1(item)));
        while (c->next()) out << c->value(0).toString() + u'=' + c->value(1).toStringOr(QStringLiteral("null")) + u'/' + c->value(2).toStringOr(QString());
        return out.join(u' ');
    }
    std::unique_ptr<TStructureFormulas> formulas;
};

TEST_P(StructureFormulasTest, ARowFormulaLeavesColumnCellsOnTheirColumnAndTakesCellsWithoutFormula)
{
    direct(QStringLiteral("INSERT INTO TAF222 (ReportProjNo, ReportColumnNo, Expressions, ExpressionsMark) VALUES ('RN1', 'COL1', '', 4)"));
    formulas->Load(QStringLiteral("N1"));
    EXPECT_EQ(shown("RN1", "COL1"), QString());
    EXPECT_EQ(shown("RN1", "COL2"), QStringLiteral("列公式"));

    // COL1 had mark 4 and changes to 1. COL2 had no stored cell, so one is written with mark 2,
    // which holds it on its column formula.
    formulas->SetRowFormula(QStringLiteral("RN1"), QStringLiteral("RN2*3"), false);
    EXPECT_EQ(text(QStringLiteral("SELECT ProjExpressions FROM TAF221 WHERE ReportProjNo = 'RN1'")), QStringLiteral("RN2*3"));
    EXPECT_EQ(cells("RN1"), QStringLiteral("COL1=/1 COL2=/2")) << "the cell without formula takes the row's, the column's cell is pinned";
    EXPECT_EQ(shown("RN1", "COL1"), QStringLiteral("行公式"));
    EXPECT_EQ(shown("RN1", "COL2"), QStringLiteral("列公式"));
    EXPECT_EQ(levels("N1"), 0);

    // Cleared, the cells that took it have no formula.
    seedLevels("N1");
    formulas->SetRowFormula(QStringLiteral("RN1"), QString(), false);
    // Only the cell that had taken the row's formula changes, from 1 to 4. COL2 keeps mark 2 and
    // so its column formula.
    EXPECT_EQ(cells("RN1"), QStringLiteral("COL1=/4 COL2=/2"));
    EXPECT_EQ(shown("RN1", "COL1"), QString());
    EXPECT_EQ(shown("RN1", "COL2"), QStringLiteral("列公式"));
    EXPECT_EQ(levels("N1"), 0);
}

TEST_P(StructureFormulasTest, AColumnFormulaPinsCellsOnTheirRowFormula)
{
    direct(QStringLiteral("UPDATE TAF221 SET ProjExpressions = 'RN2' WHERE ReportProjNo = 'RN1'"));
    formulas->Load(QStringLiteral("N1"));
    EXPECT_EQ(shown("RN1", "COL1"), QStringLiteral("行公式"));
    // RN1 showed its row formula in COL1 without a stored cell. The new column formula would now
    // go first, so a cell with mark 1 is written to keep what was shown.
    formulas->SetColumnFormula(QStringLiteral("COL1"), QStringLiteral("COL2/2"), false);
    EXPECT_EQ(text(QStringLiteral("SELECT ColumnExpressions FROM TAF230 WHERE ReportColumnNo = 'COL1'")), QStringLiteral("COL2/2"));
    EXPECT_EQ(cells("RN1"), QStringLiteral("COL1=/1"));
    EXPECT_EQ(shown("RN1", "COL1"), QStringLiteral("行公式"));
    EXPECT_EQ(shown("RN2", "COL1"), QStringLiteral("录入数据")) << "an entered cell stays entered";
    EXPECT_EQ(levels("N1"), 0);
}

TEST_P(StructureFormulasTest, TheEditorsBoxesDecideTheCell)
{
    struct Case {
        const char* what;
        FormulaEditResult result;
        const char* item;
        const char* stored;
        const char* shown;
    };
    // The flags in order: own formula, row formula, column formula, entered data.
    FormulaEditResult own{QStringLiteral("DNP01[DateType=1]"), true, false, false, false};
    FormulaEditResult empty{QString(), true, false, false, false};
    FormulaEditResult row{QString(), false, true, false, false};
    FormulaEditResult manual{QString(), false, false, false, true};
    // Text without a flag: the X must be ignored and the cell left as it was.
    FormulaEditResult none{QStringLiteral("X"), false, false, false, false};
    // An own formula saved empty is stored as mark 4, no formula, not as an empty mark 0. Entered
    // data stores DNP16 with mark 3 although the result's text is empty. Taking the row's formula
    // where no cell is stored writes nothing.
    const Case cases[] = {
        {"an own formula", own, "RN1", "COL1=DNP01[DateType=1]/0", "单元格公式"},
        {"an own formula saved empty", empty, "RN2", "COL1=/4", ""},
        {"取行公式 without a cell row", row, "RN1", "", ""},
        {"录入数据", manual, "RN1", "COL1=DNP16/3", "录入数据"},
        {"no box", none, "RN2", "COL1=DNP16/3", "录入数据"},
    };
    for (const Case& c : cases) {
        // Each case starts from the same rows, as the one before has changed them: RN1 without
        // cells, RN2 with an entered one.
        direct(QStringLiteral("DELETE FROM TAF222 WHERE ReportProjNo = 'RN1'"));
        direct(QStringLiteral("DELETE FROM TAF222 WHERE ReportProjNo = 'RN2'"));
        direct(QStringLiteral("INSERT INTO TAF222 (ReportProjNo, ReportColumnNo, Expressions, ExpressionsMark) VALUES ('RN2', 'COL1', 'DNP16', 3)"));
        // RN2 gets a row formula so that the empty text expected after its own formula is saved
        // empty means mark 4, not merely the lack of anything to fall back on.
        direct(QStringLiteral("UPDATE TAF221 SET ProjExpressions = 'RN2' WHERE ReportProjNo = 'RN2'"));
        seedLevels("N1");
        formulas->Load(QStringLiteral("N1"));
        formulas->SetCellFormula(QString::fromLatin1(c.item), QStringLiteral("COL1"), c.result);
        EXPECT_EQ(cells(c.item), QString::fromUtf8(c.stored)) << c.what;
        EXPECT_EQ(shown(c.item, "COL1"), QString::fromUtf8(c.shown)) << c.what;
        // The two cases left out write no cell, so nothing is claimed about their levels. The
        // names are compared as std::string because comparing the char pointers would compare
        // addresses.
        if (std::string(c.what) != "no box" && std::string(c.what) != "取行公式 without a cell row") EXPECT_EQ(levels("N1"), 0) << c.what;
    }
}

TEST_P(StructureFormulasTest, PastingStoresTheSourcesFormulaAndRemovesTheCellsThatWouldHideIt)
{
    direct(QStringLiteral("INSERT INTO TAF222 (ReportProjNo, ReportColumnNo, Expressions, ExpressionsMark) VALUES ('RN2', 'COL2', 'DNP01[]', 0)"));
    formulas->Load(QStringLiteral("N1"));
    // Unlike SetRowFormula, pasting leaves no marks behind: it deletes the item's cells, here the
    // entered COL1 and the own formula in COL2. With no mark left the usual order applies, so COL1
    // shows the row formula and COL2 its column's.
    formulas->PasteRowFormula(QStringLiteral("RN2"), QStringLiteral("RN1*2"));
    EXPECT_EQ(cells("RN2"), QString());
    EXPECT_EQ(shown("RN2", "COL1"), QStringLiteral("行公式"));
    EXPECT_EQ(shown("RN2", "COL2"), QStringLiteral("列公式"));
    EXPECT_EQ(levels("N1"), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TAF222 WHERE ReportProjNo = 'RN9'")), QStringLiteral("1")) << "another report's cells stay";

    seedLevels("N1");
    // The target is stored as an own formula, mark 0.
    formulas->PasteCellFormula(QStringLiteral("RN1"), QStringLiteral("COL1"), QStringLiteral("DNP01[DateType=2]"));
    EXPECT_EQ(cells("RN1"), QStringLiteral("COL1=DNP01[DateType=2]/0"));
    EXPECT_EQ(levels("N1"), 0);

    seedLevels("N1");
    // This deletes the column's cells, including the one just pasted into RN1, whose own formula
    // would otherwise hide the new column formula.
    formulas->PasteColumnFormula(QStringLiteral("COL1"), QStringLiteral("COL2+1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF222 WHERE ReportColumnNo = 'COL1'")), 0);
    EXPECT_EQ(shown("RN1", "COL1"), QStringLiteral("列公式"));
    EXPECT_EQ(levels("N1"), 0);
}

} // namespace

// Instantiates the fixture's TEST_P cases; the plain TEST above does not depend on it.
ORVIA_BOTH_BACKENDS(StructureFormulasTest);
