// The cells of a report with their formulas in cell form, their levels kept
// in TAF350 (stale levels computed again, loops refused by name), and the
// conditions of a run, over an account set of each backend through the data
// server.
#include "tests/formula/FormulaFixture.h"

#include "framework/data/formula/ReportCells.h"
#include "framework/data/formula/ReportConditions.h"

using namespace orvia;
using namespace orvia::formula;
using namespace orvia::testing;

namespace {

// Checks how stored report definitions become cells that can be calculated in order, and how a run
// is split into conditions. The cell tests write definitions with report() and cellFormula(),
// BuildCellList turns them into cells whose formulas name others as CELL[row|column], and
// OrderCellsByPriority gives a cell a level one above the highest it reads. The helpers formulas()
// and levels() flatten a list to text, so one comparison covers content and order. Report R is
// shared, so defining it anew needs emptied tables.
class ReportLevelsTest : public FormulaTest {
protected:

    // Rows (number, parent, formula) and columns (number, name, formula) of report R.
    void report(const std::vector<std::array<const char*, 3>>& rows, const std::vector<std::array<const char*, 3>>& columns)
    {
        direct(QStringLiteral("INSERT INTO TAF220 (ReportNo, ReportName) VALUES ('R', '报表')"));
        int sn = 0;
        // ListSn follows the order given, and the expected cell lists depend on it. The formula
        // goes in by the last arg, so a % inside it is not taken for a place to fill.
        for (const auto& [no, parent, formula] : rows)
            direct(QStringLiteral("INSERT INTO TAF221 (ReportNo, ReportProjNo, ReportProjName, ParentNo, ListSn, ProjExpressions) "
                                  "VALUES ('R', '%1', '项%1', '%2', %3, '%4')")
                       .arg(QString::fromUtf8(no), QString::fromUtf8(parent)).arg(++sn).arg(QString::fromUtf8(formula)));
        sn = 0;
        for (const auto& [no, name, formula] : columns)
            direct(QStringLiteral("INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn, ColumnExpressions) "
                                  "VALUES ('%1', '%2', 'R', %3, '%4')")
                       .arg(QString::fromUtf8(no), QString::fromUtf8(name)).arg(++sn).arg(QString::fromUtf8(formula)));
    }
    void cellFormula(const char* row, const char* column, const char* formula, const char* mark)
    {
        // Column and mark go in unquoted where they are NULL: a null column, or the mark "NULL",
        // is stored as SQL NULL and not as a text.
        direct(QStringLiteral("INSERT INTO TAF222 (ReportProjNo, ReportColumnNo, Expressions, ExpressionsMark) VALUES ('%1', %2, '%3', %4)")
                   .arg(QString::fromLatin1(row), column ? QStringLiteral("'%1'").arg(QString::fromLatin1(column)) : QStringLiteral("NULL"),
                        QString::fromUtf8(formula), QString::fromLatin1(mark)));
    }
    static QStringList formulas(const ReportCellList& cells)
    {
        QStringList out;
        for (const ReportCell& c : cells.Cells()) out << c.row + u'|' + c.column + u'=' + c.formula;
        return out;
    }
    static QStringList levels(const ReportCellList& cells)
    {
        QStringList out;
        for (const ReportCell& c : cells.Cells()) out << c.row + u'|' + c.column + u':' + QString::number(c.level);
        return out;
    }
};

TEST_P(ReportLevelsTest, EveryCellGetsItsFormulaByItsMark)
{
    // SUM[RN1] stands for the children of RN1 by ParentNo, here RN2 and RN3. ADDUP[COL1] in
    // RN2|COL2 becomes the row's COL1 cell plus PIRC of the cell itself.
    report({{"RN1", "", "SUM[RN1]"}, {"RN2", "RN1", ""}, {"RN3", "RN1", "RN2*2"}, {"RN4", "", "RN1-RN3"}},
           {{"COL1", "本月", ""}, {"COL2", "累计", "ADDUP[COL1]"}});
    cellFormula("RN2", "COL1", "DNP16", "3");              // entered by hand
    cellFormula("RN3", "COL2", "", "1");                   // its row's formula, not the column's
    cellFormula("RN4", "COL2", "9", "4");                  // a removed formula: the row's text as stored
    cellFormula("RN1", "COL2", "SUM[RN1|COL1]", "NULL");   // a mark of none is its own formula
    direct(QStringLiteral("INSERT INTO TAC028 (TemplateNo, ReportProjNo, ReportProjName) VALUES ('R', 'A1', '现金')"));
    cellFormula("A1", nullptr, "E001+E002", "0");          // a template item's formula has no column

    // Compared by position: row by row, the template item last under COL1. RN1|COL2 sums the COL1
    // cells because its SUM names that column, and RN4|COL2 has no CELL[...] because mark 4 leaves
    // the text as it is.
    EXPECT_EQ(formulas(BuildCellList(*conn, QStringLiteral("R"))),
              (QStringList{"RN1|COL1=CELL[RN2|COL1]+CELL[RN3|COL1]", "RN1|COL2=CELL[RN2|COL1]+CELL[RN3|COL1]",
                           "RN2|COL1=DNP16", "RN2|COL2=CELL[RN2|COL1]+PIRC[RN2|COL2]",
                           "RN3|COL1=CELL[RN2|COL1]*2", "RN3|COL2=CELL[RN2|COL2]*2",
                           "RN4|COL1=CELL[RN1|COL1]-CELL[RN3|COL1]", "RN4|COL2=RN1-RN3", "A1|COL1=E001+E002"}));
}

TEST_P(ReportLevelsTest, LevelsAreStoredOnceAndComputedAgainWhenTheyNoLongerHold)
{
    report({{"RN1", "", "SUM[RN1]"}, {"RN2", "RN1", ""}, {"RN3", "RN1", "RN2*2"}}, {{"COL1", "本月", ""}});
    ReportCellList cells = BuildCellList(*conn, QStringLiteral("R"));
    OrderCellsByPriority(*conn, cells, QStringLiteral("R"));
    // RN2 reads nothing and gets level 1, RN3 reads RN2 and gets 2, RN1 sums both and gets 3.
    EXPECT_EQ(levels(cells), (QStringList{"RN2|COL1:1", "RN3|COL1:2", "RN1|COL1:3"}));
    EXPECT_EQ(count(QStringLiteral("TAF350")), 3);

    // Read back, not written again.
    reset();
    ReportCellList again = BuildCellList(*conn, QStringLiteral("R"));
    OrderCellsByPriority(*conn, again, QStringLiteral("R"));
    EXPECT_EQ(levels(again), levels(cells));
    for (const QString& c : sent()) EXPECT_FALSE(c.contains(QLatin1String("Insert"), Qt::CaseInsensitive)) << c.toStdString();

    // Formulas changed, or cells added, without the levels deleted.
    const struct {
        const char* what;
        const char* change;
        QStringList levels;
    } stale[] = {
        {"a cell now reads one stored after it",
         "UPDATE TAF221 SET ProjExpressions = CASE ReportProjNo WHEN 'RN2' THEN 'RN3+1' ELSE '' END WHERE ReportProjNo IN ('RN2', 'RN3')",
         {"RN3|COL1:1", "RN2|COL1:2", "RN1|COL1:3"}},
        {"a column added", "INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn, ColumnExpressions) "
                           "VALUES ('COL2', '预算', 'R', 2, 'COL1*2')",
         {"RN3|COL1:1", "RN2|COL1:2", "RN3|COL2:2", "RN1|COL1:3", "RN2|COL2:3", "RN1|COL2:4"}},
        {"a cell reads its own column before", "UPDATE TAF221 SET ProjExpressions = '' WHERE ReportProjNo = 'RN3'",
         {}},
    };
    // The changes pile up on the same tables: in the second case RN2 still reads RN3, as the first
    // one set it. An empty level list leaves only the general checks.
    for (const auto& s : stale) {
        SCOPED_TRACE(s.what);
        direct(QString::fromUtf8(s.change));
        ReportCellList changed = BuildCellList(*conn, QStringLiteral("R"));
        // With COL2 added, RN3|COL2 reads RN3|COL1 and gets level 2, RN2|COL2 gets 3 and RN1|COL2
        // gets 4. Cells of one level keep row and column order, so RN2|COL1 stands before
        // RN3|COL2.
        OrderCellsByPriority(*conn, changed, QStringLiteral("R"));
        if (!s.levels.isEmpty()) EXPECT_EQ(levels(changed), s.levels);
        // Every cell after what it reads, and TAF350 holding them all.
        for (const ReportCell& c : changed.Cells())
            for (const QString& k : CellsReadBy(c.formula)) {
                const QStringList rc = k.split(u'\x1f');
                const int at = changed.IndexOf(rc[0], rc[1]);
                // A negative index is a cell outside the list, with no level to compare. Otherwise
                // the level must be strictly lower, or a cell could come before one it needs.
                if (at >= 0) EXPECT_LT(changed.Cells()[size_t(at)].level, c.level) << c.row.toStdString();
            }
        EXPECT_EQ(count(QStringLiteral("TAF350")), int64_t(changed.Cells().size()));
    }
}

TEST_P(ReportLevelsTest, FormulasThatReadEachOtherAreRefusedNamingTheCellMetAgain)
{
    const struct {
        const char* what;
        std::vector<std::array<const char*, 3>> rows;
        // The cell named is the one the walk comes back to, not the one it set out from: RN1 reads
        // RN2, RN2 reads RN3, RN3 reads RN2 again, so RN2 is named.
        const char* message;
    } cases[] = {
        {"two rows", {{"RN1", "", "RN2+1"}, {"RN2", "", "RN1*2"}}, "单元格(项RN1,本月)存在相互调用的公式，请检查公式设置!"},
        {"itself", {{"RN1", "", "RN1+1"}}, "单元格(项RN1,本月)存在相互调用的公式，请检查公式设置!"},
        {"a loop further down", {{"RN1", "", "RN2"}, {"RN2", "", "RN3"}, {"RN3", "", "RN2"}}, "单元格(项RN2,本月)存在相互调用的公式，请检查公式设置!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the formulas of the case before would mix with those of the next.
        for (const char* t : {"TAF220", "TAF221", "TAF230", "TAF350"}) direct(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        report(c.rows, {{"COL1", "本月", ""}});
        ReportCellList cells = BuildCellList(*conn, QStringLiteral("R"));
        try {
            OrderCellsByPriority(*conn, cells, QStringLiteral("R"));
            ADD_FAILURE() << "no loop found";
        } catch (const ECellCycle& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.message));
        }
        EXPECT_EQ(count(QStringLiteral("TAF350")), 0);
    }
}

TEST_P(ReportLevelsTest, AChainOfThousandsOfCellsEndsWithoutDeepCalls)
{
    // Made in memory: the explicit stack is what is tried, not the database.
    ReportCellList cells;
    const int n = 5000;
    // RN0 reads RN1, RN1 reads RN2 and so on; RN4999 has an empty formula and gets level 1, which
    // makes RN0 level 5000.
    for (int i = 0; i < n; ++i)
        cells.Add({QStringLiteral("RN%1").arg(i), QStringLiteral("COL1"), i + 1 < n ? QStringLiteral("CELL[RN%1|COL1]+1").arg(i + 1) : QString()});
    ComputeLevels(cells, [](const ReportCell& c) { return c.row; });
    // ComputeLevels fills in levels and leaves the order alone: the first cell is still RN0, with
    // the highest level.
    EXPECT_EQ(cells.Cells().front().level, n);
    EXPECT_EQ(cells.Cells().back().level, 1);
    // Closes the chain into one loop of 5000 cells, which the levels already in them must not
    // hide.
    cells.Cells().back().formula = QStringLiteral("CELL[RN0|COL1]");
    EXPECT_THROW(ComputeLevels(cells, [](const ReportCell& c) { return c.row; }), ECellCycle);
}

TEST_P(ReportLevelsTest, PeriodsOfARun)
{
    // The first and last period are cut to the range: quarters from 15 February to 10 May give 15
    // February to 31 March and 1 April to 10 May. An end before the start gives an empty list, not
    // an error.
    const struct {
        const char* begin; const char* end; GroupingItem::Kind kind; QStringList periods;
    } cases[] = {
        {"2008-01-15", "2008-01-20", GroupingItem::Month, {"2008年01月 BeginDate='2008-01-15';EndDate='2008-01-20' "}},
        {"2008-11-01", "2009-02-28", GroupingItem::Year,
         {"2008年 BeginDate='2008-11-01';EndDate='2008-12-31' ", "2009年 BeginDate='2009-01-01';EndDate='2009-02-28' "}},
        {"2008-02-15", "2008-05-10", GroupingItem::Quarter,
         {"2008年1季 BeginDate='2008-02-15';EndDate='2008-03-31' ", "2008年2季 BeginDate='2008-04-01';EndDate='2008-05-10' "}},
        {"2008-01-20", "2008-03-05", GroupingItem::Whole, {"全部 BeginDate='2008-01-20';EndDate='2008-03-05' "}},
        {"2008-03-10", "2008-02-20", GroupingItem::Month, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.begin);
        QStringList got;
        for (const ConditionEntry& e : BuildPeriodList(DateOfText(QString::fromLatin1(c.begin)), DateOfText(QString::fromLatin1(c.end)), c.kind))
            got << e.name + u' ' + e.code;
        EXPECT_EQ(got, c.periods);
    }
    EXPECT_EQ(DateOfText(QStringLiteral("BeginDate='2008-03-31'")), QDate(2008, 3, 31));
    EXPECT_THROW(DateOfText(QStringLiteral("BeginDate='2008-13-01'")), EConvertError);
}

TEST_P(ReportLevelsTest, ConditionsCombineThePeriodsWithTheCodesOfParameters)
{
    // Each row names the table behind a grouping item with its code, name and path columns; an
    // empty path column means a list without levels.
    direct(QStringLiteral("INSERT INTO TAF320 (NoTableName, NoField, NameField, NoPathField) VALUES ('TAF022', 'ComNo', 'ComNm', ''), "
                          "('TAF066', 'DeptNo', 'DeptNm', 'NoPath'), ('TAF074', 'BadNo', 'EmpNm;DROP', '')"));
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm) VALUES ('01', 'A', '总公司'), ('02', 'B', '分公司'), ('12', 'C', '十二')"));
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath) VALUES ('1', 'a', '中心', '/1/', '/中心/'), "
                          "('11', 'b', '市场', '/1/11/', '/中心/市场/'), ('12', 'c', '销售', '/1/12/', '/中心/销售/'), "
                          "('121', 'd', '一组', '/1/12/121/', '/中心/销售/一组/'), ('2', 'e', '工厂', '/2/', '/工厂/')"));
    // Covers two months, January and February 2008. Empty parts keep their spaces, hence the
    // trailing blanks in the expected texts.
    const auto run = [&](const char* grouping, const char* parameters, RunMode mode) {
        QStringList out;
        for (const RunCondition& c : BuildConditions(*conn, QDate(2008, 1, 1), QDate(2008, 2, 29), QString::fromLatin1(grouping),
                                                     ParameterList::Parse(QString::fromUtf8(parameters)), mode))
            out << QStringLiteral("%1 %2 <%3> %4 %5").arg(c.names, c.codes, c.previousNames, c.periodName, c.unit);
        return out;
    };
    // The first item of the grouping changes fastest: both months of company 01 come before those
    // of 02. The previous names carry the month before, and the first month names itself.
    // Companies mode puts the company code in the unit.
    EXPECT_EQ(run("JQ_1;ComNo", "ComNo='01','02'", RunMode::Companies),
              (QStringList{"2008年01月|总公司 BeginDate='2008-01-01';EndDate='2008-01-31' ;01; <2008年01月|总公司> 2008年01月 01",
                           "2008年02月|总公司 BeginDate='2008-02-01';EndDate='2008-02-29' ;01; <2008年01月|总公司> 2008年02月 01",
                           "2008年01月|分公司 BeginDate='2008-01-01';EndDate='2008-01-31' ;02; <2008年01月|分公司> 2008年01月 02",
                           "2008年02月|分公司 BeginDate='2008-02-01';EndDate='2008-02-29' ;02; <2008年01月|分公司> 2008年02月 02"}));
    // With the items swapped, companies change fastest and names and codes follow the new order.
    // Codes may be parted by | too, and mode None leaves the unit empty.
    EXPECT_EQ(run("ComNo;JQ_1", "ComNo=01|02", RunMode::None),
              (QStringList{"总公司|2008年01月 01;BeginDate='2008-01-01';EndDate='2008-01-31' ; <总公司|2008年01月> 2008年01月 ",
                           "分公司|2008年01月 02;BeginDate='2008-01-01';EndDate='2008-01-31' ; <分公司|2008年01月> 2008年01月 ",
                           "总公司|2008年02月 01;BeginDate='2008-02-01';EndDate='2008-02-29' ; <总公司|2008年01月> 2008年02月 ",
                           "分公司|2008年02月 02;BeginDate='2008-02-01';EndDate='2008-02-29' ; <分公司|2008年01月> 2008年02月 "}));
    // A code table item without levels, keyed by its name field, splits by the codes of its code field.
    EXPECT_EQ(run("JQ_4;ComNoNm", "ComNo=02", RunMode::None),
              (QStringList{"全部|分公司 BeginDate='2008-01-01';EndDate='2008-02-29' ;02; <全部|分公司> 全部 "}));
    // No codes given: every code; '1' is not '12'.
    EXPECT_EQ(run("ComNo", "", RunMode::None).size(), 3);
    EXPECT_EQ(run("ComNo", "ComNo='1'", RunMode::None), QStringList());
    // Without a grouping there is still one condition, covering the whole range.
    EXPECT_EQ(run("", "", RunMode::None), (QStringList{"全部 BeginDate='2008-01-01';EndDate='2008-02-29' ; <全部> 全部 "}));
    // Levels of the department tree below the codes given, by whole paths.
    EXPECT_EQ(run("DeptNo_1_1", "DeptNo='1'", RunMode::None), (QStringList{"市场 11; <市场>  ", "销售 12; <销售>  "}));
    // DeptNo_0_1 takes department 12 itself, where DeptNo_1_1 takes the level below the code
    // given. The name starts at the parent, and 121 gets no condition.
    EXPECT_EQ(run("DeptNo_0_1", "DeptNo=12", RunMode::Departments), (QStringList{"中心/销售 12; <中心/销售>  12"}));
    // A dimension without a code table gives no condition at all; a code table's columns are checked.
    EXPECT_EQ(run("JQ_1;NoSuch", "", RunMode::None), QStringList());
    EXPECT_THROW(run("BadNo", "", RunMode::None), Exception);
}

// TEST_P bodies run only for an instantiated suite, so the tests above depend on this line.
ORVIA_BOTH_BACKENDS(ReportLevelsTest);

} // namespace
