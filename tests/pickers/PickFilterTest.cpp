/*
 * Checks how a filter picks rows out of a row set, how chosen names are laid out in columns and
 * how a guarantee period is worded. The filter tests fill a PickRowSet in memory, set the fields
 * of a PickFilter and compare the IDs behind the row indexes that Apply returns, so order counts
 * as well as membership. The text tests call plain functions and compare strings.
 */
#include "framework/dialogs/pick/PickFilter.h"
#include "framework/dialogs/pick/PickResultText.h"
#include "framework/dialogs/pick/PickerCatalogue.h"

#include <QDate>

#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::pick;

namespace {

// The rows hold near misses on purpose: paths /1/, /12/ and /112/ share digits, "ab" occurs in
// different case in a name and in a code, and three names hold a quote, a percent sign and an
// underscore. The false on row 7 marks it as stopped.
PickRowSet fixtureRows()
{
    PickRowSet rows;
    rows.Reset({"ID", "Code", "Name", "NoPath"}, {"Name", "Code"});
    rows.AppendRow({"1", "c1", "xABy", "/1/"});
    rows.AppendRow({"2", "XAB9", "甲乙", "/1/2/"});
    rows.AppendRow({"3", "c3", "O'Neil", "/12/3/"});
    rows.AppendRow({"12", "c12", "50% off", "/12/"});
    rows.AppendRow({"112", "c112", "a_b", "/112/"});
    rows.AppendRow({"7", "c7", "ab stopped", "/1/7/"}, false);
    return rows;
}

QStringList ids(const PickRowSet& rows, const PickFilter& f)
{
    QStringList out;
    for (int r : f.Apply(rows)) out << rows.Id(r);
    return out;
}

} // namespace

TEST(PickFilter, TypedTextMarkedIdsPathsAndExclusion)
{
    const PickRowSet rows = fixtureRows();
    struct Case {
        const char* what;
        QString text;
        QStringList marked;
        QString node;
        QStringList excluded;
        bool showStopped;
        QStringList expected;
    } cases[] = {
        {"a name holding the text in other case", "ab", {}, {}, {}, false, {"1", "2"}},
        {"a code-only match counts", "xab9", {}, {}, {}, false, {"2"}},
        {"the stopped row shows when asked for", "ab", {}, {}, {}, true, {"1", "2", "7"}},
        {"blanks around the text are dropped", "  ab ", {}, {}, {}, false, {"1", "2"}},
        {"a quote matches itself", "'", {}, {}, {}, false, {"3"}},
        {"a percent sign matches itself", "%", {}, {}, {}, false, {"12"}},
        {"an underscore matches itself", "_", {}, {}, {}, false, {"112"}},
        {"Chinese text", "乙", {}, {}, {}, false, {"2"}},
        {"marked 3,12 keeps 12 and drops 1 and 2", {}, {"3", "12"}, {}, {}, false, {"3", "12"}},
        {"node 12 does not match /112/", {}, {}, "12", {}, false, {"3", "12"}},
        {"node 1 takes its subtree", {}, {}, "1", {}, true, {"1", "2", "7"}},
        {"chosen rows are no candidates", "ab", {}, {}, {"1"}, false, {"2"}},
    };
    // Node 12 has to match as a whole path segment: /12/ and /12/3/ hold it, /112/ does not.
    // Marked IDs are compared whole in the same way, so 3 and 12 do not bring in 1, 2 or 112.
    for (const Case& c : cases) {
        PickFilter f;
        f.Text = c.text;
        f.MarkedIds = QSet<QString>(c.marked.begin(), c.marked.end());
        f.PathNode = c.node;
        f.ExcludedIds = QSet<QString>(c.excluded.begin(), c.excluded.end());
        f.ShowStopped = c.showStopped;
        EXPECT_EQ(ids(rows, f), c.expected) << c.what;
    }
}

TEST(PickFilter, TheNodesOwnRowsLeaveThoseBelowOut)
{
    const PickRowSet rows = fixtureRows();
    PickFilter f;
    f.PathNode = "1";
    // With PathDirect the node has to be the last segment: /1/ stays and /1/2/ goes, /12/ stays
    // and /12/3/ goes.
    f.PathDirect = true;
    EXPECT_EQ(ids(rows, f), QStringList{"1"}) << "not 2 below it, nor 112";
    f.PathNode = "12";
    EXPECT_EQ(ids(rows, f), QStringList{"12"});
}

TEST(PickFilter, NodeAsKeyAndValueSets)
{
    PickRowSet rows;
    rows.Reset({"ID", "Code", "Name", "ClsNo", "BrdNo"}, {"Name"});
    rows.AppendRow({"1", "a", "a", "12", "3"});
    rows.AppendRow({"2", "b", "b", "112", "7"});
    rows.AppendRow({"3", "c", "c", "12", "7"});
    PickFilter f;
    f.PathField = "ClsNo";
    // The field now holds a plain key, not a path, so 12 is compared with the whole value and 112
    // stays out.
    f.PathIsKey = true;
    f.PathNode = "12";
    EXPECT_EQ(ids(rows, f), (QStringList{"1", "3"}));
    // A value set works on top of the node: of rows 1 and 3, row 1 has brand 3 and falls out. The
    // 9 that no row holds changes nothing.
    f.ValueSets.emplace_back("BrdNo", QSet<QString>{"7", "9"});
    EXPECT_EQ(ids(rows, f), (QStringList{"3"}));
}

TEST(PickResultText, ChosenNamesInColumnsOfTwentyLines)
{
    // names per line for 20, 21, 40 and 41 chosen names
    struct Case {
        int n;
        int lines;
        int firstLine;
        int otherLines;
    } cases[] = {{3, 3, 1, 1}, {20, 20, 1, 1}, {21, 20, 2, 1}, {40, 20, 2, 2}, {41, 20, 3, 2}};
    // Up to 20 names take a line each; beyond that the lines stay at 20 and get longer. 41 names
    // give 3 on the first line and 2 on the last.
    for (const Case& c : cases) {
        QStringList names;
        for (int i = 0; i < c.n; ++i) names << QStringLiteral("N%1").arg(i, 2, 10, QChar(u'0'));
        const QStringList lines = ArrangeChosenNames(names).split(u'\n');
        ASSERT_EQ(lines.size(), c.lines) << c.n;
        EXPECT_EQ(lines.first().split(u' ', Qt::SkipEmptyParts).size(), c.firstLine) << c.n;
        EXPECT_EQ(lines.last().split(u' ', Qt::SkipEmptyParts).size(), c.otherLines) << c.n;
        // Row by row, in order of choice.
        QStringList back;
        for (const QString& l : lines) back += l.split(u' ', Qt::SkipEmptyParts);
        EXPECT_EQ(back, names) << c.n;
    }
    EXPECT_EQ(ArrangeChosenNames({}), QString());
}

TEST(PickResultText, ColumnsAreAsWideAsTheirLongestNameInBytes)
{
    QStringList names;
    // With 21 names the first line takes names 0 and 1 and the others one each, which puts the
    // wide name 2 at the head of the second line. The fifth blank on the first line separates the
    // columns.
    for (int i = 0; i < 21; ++i) names << (i == 2 ? QStringLiteral("采购部") : QStringLiteral("ab"));
    const QStringList lines = ArrangeChosenNames(names).split(u'\n');
    // Column one holds names 0, 2, 3, ...: "采购部" is six bytes wide, so "ab" takes four blanks.
    EXPECT_EQ(lines[0], QStringLiteral("ab     ab"));
    EXPECT_EQ(lines[1], QStringLiteral("采购部"));
    EXPECT_EQ(lines[2], QStringLiteral("ab    "));
}

TEST(GuaranteePeriodText, YearsMonthsAndDaysOrAnInvalidValue)
{
    struct Case {
        QDate start, end;
        const char* text;
    } cases[] = {{{2026, 3, 5}, {2026, 3, 5}, "1天"},
                 {{2026, 3, 5}, {2026, 4, 5}, "1月1天"},
                 {{2025, 1, 1}, {2026, 1, 1}, "1年1天"},
                 {{2026, 3, 5}, {2026, 3, 4}, "无效值"},
                 {{2026, 3, 5}, {}, ""}};
    // The end day counts, so equal dates give one day and 5 March to 5 April a month and a day. An
    // end before the start gives the invalid text, a null end an empty one.
    for (const Case& c : cases)
        EXPECT_EQ(guaranteePeriodText(c.start, c.end), QString::fromUtf8(c.text)) << c.text;
}
