// The trend series and the cross of a group tree, case by case from the
// folders under trend/ and cross/: each holds input.txt and expected.txt.
// ORVIA_GOLDEN_WRITE=1 writes what the code gives as expected.txt (to look
// at before it is committed).

#include "framework/reports/RecordNode.h"
#include "framework/reports/ReportList.h"
#include "platform/core/Exceptions.h"
#include "framework/reports/TrendCross.h"
#include "framework/reports/TrendSeries.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTextStream>

#include <functional>

using namespace orvia;

namespace {

// One case as read from input.txt. A key given twice keeps its last value, and a missing key reads
// as an empty text unless the caller names a default.
struct CaseFile {
    QMap<QString, QString> settings;
    QStringList table; // the lines after "matrix:" or "tree:"
};

// Reads in two phases: settings as "key: value" until a "matrix" or "tree" key, then table lines
// to the end of the file. Comments and blank lines are skipped only in the first phase.
CaseFile readCase(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    CaseFile out;
    bool inTable = false;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = raw;
        // Table lines are kept untrimmed, since leading blanks can belong to a label. A line
        // starting with "#" is data here, and only empty lines are dropped.
        if (inTable) {
            if (!line.isEmpty())
                out.table << line;
            continue;
        }
        if (line.startsWith(u'#') || line.trimmed().isEmpty())
            continue;
        // Only the first colon splits the line, so a value may contain colons itself.
        const qsizetype colon = line.indexOf(u':');
        const QString key = line.left(colon).trimmed();
        if (key == QStringLiteral("matrix") || key == QStringLiteral("tree")) {
            inTable = true;
            continue;
        }
        out.settings.insert(key, line.mid(colon + 1).trimmed());
    }
    return out;
}

// The order of the tests decides the type: "null" first, then whatever parses as an amount, and
// text last. A cell "2024" therefore becomes an amount, so callers must not pass labels through
// here.
Variant cellOf(const QString& text)
{
    if (text == QStringLiteral("null"))
        return Variant::null();
    if (const auto amount = Currency::parse(text))
        return Variant(*amount);
    return Variant(text);
}

// An empty list gives no numbers, so an absent setting selects nothing. An entry that is no number
// counts as 0.
std::vector<int> numbers(const QString& list)
{
    std::vector<int> out;
    for (const QString& n : list.split(u',', Qt::SkipEmptyParts))
        out.push_back(n.trimmed().toInt());
    return out;
}

// Makes the two control characters of a label readable in the expected file: a tab is written as
// backslash and t, character 1 as "^". It works on its own copy, so the trend's labels stay as
// they are.
QString visible(QString text)
{
    text.replace(u'\t', QStringLiteral("\\t"));
    text.replace(QChar(1), u'^');
    return text;
}

// Fills a trend from the case, rebuilds its series and writes series, value range and grid as
// text. With hidden rows or columns the series are written twice, before and after hiding.
QString runTrend(const CaseFile& c)
{
    TTrendSet trend;
    trend.ColumnCaption = c.settings.value(QStringLiteral("columns"));
    trend.RowCaption = c.settings.value(QStringLiteral("rows"));
    trend.SetRotated(c.settings.value(QStringLiteral("rotated")) == QStringLiteral("1"));
    // A fixed lookup instead of real company data: one name has the code HD, and every other name
    // gets an empty text.
    trend.CompanyCodes = [](const QString& name) { return name == QStringLiteral("华东商贸有限公司") ? QStringLiteral("HD") : QString(); };
    // The first line sets the width for all. Longer lines are cut to it, and shorter ones leave
    // their last cells as SetMatrixSize made them.
    const int columns = c.table.isEmpty() ? 0 : int(c.table.front().split(u'|').size());
    trend.SetMatrixSize(int(c.table.size()), columns);
    for (int r = 0; r < c.table.size(); ++r) {
        const QStringList cells = c.table[r].split(u'|');
        // Row 0 and column 0 are labels and stay text, so that a heading such as "2024" is not
        // turned into an amount by cellOf.
        for (int j = 0; j < cells.size() && j < columns; ++j)
            trend.Matrix[size_t(r)][size_t(j)] = r == 0 || j == 0 ? Variant(cells[j]) : cellOf(cells[j]);
    }
    // The matrix must be complete before this call, and the series are looked up by position only
    // after it.
    trend.RebuildSeries();
    for (int position : numbers(c.settings.value(QStringLiteral("cumulative"))))
        if (TOrignTrendSeries* s = trend.GetSeries(position))
            trend.SetCumulative(*s, true);
    QString out;
    QTextStream s(&out);
    const auto writeSeries = [&](const QString& heading) {
        s << heading << "\n";
        // A std::function, because the lambda calls itself for the children and a plain auto
        // lambda cannot name itself. Each level is indented by two more blanks.
        std::function<void(const TTrendSeries&, int)> one = [&](const TTrendSeries& series, int depth) {
            // A hidden series is marked but still written with its points, so the file shows the
            // flag as well as the data.
            s << QString(depth * 2, u' ') << (series.Visible ? "" : "(hidden) ") << visible(series.Title) << " =";
            for (int k = 0; k < series.ShownCount(); ++k)
                s << " " << visible(series.GetPointLabel(k)) << ":" << series.GetPointAmount(k).toString();
            s << "\n";
            for (const auto& child : series.Children)
                one(*child, depth + 1);
        };
        for (const auto& series : trend.Series)
            one(*series, 0);
        // Ten significant digits keep the rounding noise of doubles out of the expected file.
        const auto [low, high] = trend.GetValueRange();
        s << "range: " << QString::number(low, 'g', 10) << " " << QString::number(high, 'g', 10) << "\n";
    };
    writeSeries(QStringLiteral("series:"));
    // Hidden columns and rows, as the choice windows leave them.
    if (c.settings.contains(QStringLiteral("hidden")) || c.settings.contains(QStringLiteral("hiderows"))) {
        const std::vector<int> hidden = numbers(c.settings.value(QStringLiteral("hidden")));
        const std::vector<int> hiddenRows = numbers(c.settings.value(QStringLiteral("hiderows")));
        std::vector<int> shown, rows;
        // The case lists what to hide while ApplyVisibility takes what stays, so both lists are
        // inverted here. Columns are compared by the value held in ShownColumns, not by its place
        // there: {1,2,3} with "2" hidden leaves {1,3}. Rows go by series index from 0.
        for (int i : trend.ShownColumns)
            if (std::find(hidden.begin(), hidden.end(), i) == hidden.end())
                shown.push_back(i);
        for (int i = 0; i < trend.SeriesCount(); ++i)
            if (std::find(hiddenRows.begin(), hiddenRows.end(), i) == hiddenRows.end())
                rows.push_back(i);
        trend.ApplyVisibility(rows, shown);
        writeSeries(QStringLiteral("after hiding:"));
    }
    TTrendGridOptions options;
    options.SumShown = c.settings.value(QStringLiteral("sums")) == QStringLiteral("1");
    options.OneDirection = c.settings.value(QStringLiteral("onedirection")) == QStringLiteral("1");
    // Built last, from the trend as the cumulative and hiding steps left it.
    const TTrendGrid grid = BuildTrendGrid(trend, options);
    s << "grid:\n";
    // The prefix shows the row's SeriesRow flag: two blanks when it is set, "b " when it is not.
    for (int r = 0; r < grid.rowCount(); ++r)
        s << (grid.SeriesRow[size_t(r)] ? "  " : "b ") << visible(grid.Cells[size_t(r)].join(u'|')) << "\n";
    return out;
}

// A tree line: one value a level, then the aggregates of the lowest group.
std::unique_ptr<TGroupNode> treeOf(const CaseFile& c, int levels, int aggregates)
{
    const QStringList fields = c.settings.value(QStringLiteral("fields")).split(u',');
    auto root = std::make_unique<TGroupNode>(Variant(), QString());
    // Each node needs its value slots before amounts are added to it, here for the root and below
    // for every group just created.
    root->SetValueCount(aggregates);
    for (const QString& line : c.table) {
        const QStringList cells = line.split(u'|');
        TGroupNode* node = root.get();
        // Collects the nodes from the root down to the lowest group, so that the line's amounts
        // can be added to all of them.
        std::vector<TGroupNode*> chain{node};
        for (int k = 0; k < levels; ++k) {
            bool created = false;
            // A line needs a cell for each level, as these are read by index. Missing aggregate
            // cells are read with value() and come as empty text.
            const Variant value = cells[k] == QStringLiteral("null") ? Variant::null() : Variant(cells[k]);
            // Lines that start with the same values share their groups: "A|x|5" and "A|y|3" give
            // one group A with two children.
            node = &GetOrAddGroupChild(*node, value, fields.value(k), created);
            if (created)
                node->SetValueCount(aggregates);
            chain.push_back(node);
        }
        for (int i = 0; i < aggregates; ++i) {
            const Variant v = cellOf(cells.value(levels + i));
            // Each amount is added to the whole chain, so 5 under A|x and 3 under A|y both count
            // on A and on the root. An empty value leaves the node's amount as it was.
            for (TGroupNode* g : chain) {
                const Variant was = g->GetValue(i);
                SetNodeValue(*g, i, v.isEmpty() ? was : Variant(TrendValue(was) + TrendValue(v)));
            }
        }
    }
    return root;
}

// Turns the settings into a cross request over the case's tree and writes the two levels found and
// the matrix as text.
QString runCross(const CaseFile& c)
{
    const QStringList fields = c.settings.value(QStringLiteral("fields")).split(u',');
    TTrendCrossRequest q;
    q.AggregateNames = c.settings.value(QStringLiteral("aggregates")).split(u',');
    // The request only points into this tree, so root has to live until Build has returned.
    const auto root = treeOf(c, int(fields.size()), int(q.AggregateNames.size()));
    // The cross starts at the first top-level group, not at the root, so table lines under another
    // first value do not reach it. With an empty table the bare root is used.
    q.Source = root->HasChildren() ? root->Child(0) : root.get();
    q.LevelCount = c.settings.value(QStringLiteral("levels"), QStringLiteral("2")).toInt();
    q.MultiValue = c.settings.value(QStringLiteral("multi")) == QStringLiteral("1");
    q.XYMode = c.settings.value(QStringLiteral("xymode"), QStringLiteral("1")).toInt();
    q.IncludesTotal = c.settings.value(QStringLiteral("includestotal")) == QStringLiteral("1");
    q.ParentsFirst = c.settings.value(QStringLiteral("parentsfirst")) == QStringLiteral("1");
    q.Statistic = c.settings.value(QStringLiteral("statistic"));
    // Items carry a real tab, which the input file spells as backslash and t, the reverse of what
    // visible() does.
    for (const QString& item : c.settings.value(QStringLiteral("items")).split(u',', Qt::SkipEmptyParts))
        q.StatisticItems << QString(item).replace(QStringLiteral("\\t"), QStringLiteral("\t"));
    // Whether the key is there is kept apart from its value, so a filter on an empty text differs
    // from no filter.
    q.XLevelFiltered = c.settings.contains(QStringLiteral("xfilter"));
    q.XLevelValue = c.settings.value(QStringLiteral("xfilter"));
    if (c.settings.contains(QStringLiteral("ypath")))
        q.YPath = c.settings.value(QStringLiteral("ypath")).split(u'\\');
    q.MonthChoice = c.settings.value(QStringLiteral("monthchoice")) == QStringLiteral("1");
    const TTrendCrossResult result = TTrendCross::Build(q);
    QString out;
    QTextStream s(&out);
    s << "maxlevel: " << result.MaxLevel << "\nyearmonthlevel: " << result.YearMonthLevel << "\nmatrix:\n";
    for (const auto& row : result.Matrix) {
        QStringList cells;
        // Numbers of any type go through Currency, so that they print in one form whatever the
        // Variant holds.
        for (const Variant& v : row)
            cells << (v.isNumeric() ? v.toCurrency().toString() : v.toString());
        s << visible(cells.join(u'|')) << "\n";
    }
    return out;
}

// Runs every case folder in name order. It returns void because the ASSERT macros leave the
// function with a plain return: an unreadable file ends the whole folder, while a differing result
// is reported and the next case still runs.
void runFolder(const QString& folder, const std::function<QString(const CaseFile&)>& run)
{
    const QDir root(QStringLiteral(ORVIA_REPORT_GOLDEN "/") + folder);
    const QStringList cases = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    ASSERT_FALSE(cases.isEmpty()) << root.path().toStdString();
    for (const QString& name : cases) {
        SCOPED_TRACE(name.toStdString());
        const QString actual = run(readCase(root.filePath(name + QStringLiteral("/input.txt"))));
        QFile expected(root.filePath(name + QStringLiteral("/expected.txt")));
        // In write mode the result replaces expected.txt and nothing is compared, so such a run
        // says nothing about correctness.
        if (qEnvironmentVariableIntValue("ORVIA_GOLDEN_WRITE") == 1) {
            ASSERT_TRUE(expected.open(QIODevice::WriteOnly));
            expected.write(actual.toUtf8());
            continue;
        }
        ASSERT_TRUE(expected.open(QIODevice::ReadOnly)) << name.toStdString();
        // Compared as std::string, which the test framework prints as readable text on a
        // difference.
        EXPECT_EQ(actual.toStdString(), QString::fromUtf8(expected.readAll()).toStdString());
    }
}

} // namespace

TEST(TrendGoldenTest, SeriesCumulativeRowsRangesAndGridsFollowEveryCase) { runFolder(QStringLiteral("trend"), runTrend); }

TEST(TrendGoldenTest, TheCrossOfEveryGroupTreeFollowsItsCase) { runFolder(QStringLiteral("cross"), runCross); }

TEST(TrendGoldenTest, LabelMarkupAndAmountsShowAsTheGridShowsThem)
{
    // A label is an optional part up to the first tab, the text, and an optional level after
    // character 1. Only the first tab cuts, so "a\tb\tc" keeps "b\tc", and a label without a level
    // gives -1. The literals are split after \x01 because the hex escape would otherwise take in
    // the digit that follows.
    const struct {
        QString label, text, withoutLevel;
        int level;
    } labels[] = {
        {QStringLiteral("1.2\t  华东\x01" "2"), QStringLiteral("  华东"), QStringLiteral("1.2\t  华东"), 2},
        {QStringLiteral("plain"), QStringLiteral("plain"), QStringLiteral("plain"), -1},
        {QStringLiteral("a\tb\tc"), QStringLiteral("b\tc"), QStringLiteral("a\tb\tc"), -1},
        {QStringLiteral("\x01" "0"), QString(), QString(), 0},
    };
    for (const auto& l : labels) {
        EXPECT_EQ(TrendLabelText(l.label), l.text);
        EXPECT_EQ(TrendLabelWithoutLevel(l.label), l.withoutLevel);
        EXPECT_EQ(TrendLabelLevel(l.label), l.level);
    }
    // The added word goes before the level mark, so the title's level can still be read.
    EXPECT_EQ(TAddTrendSeries::CumulativeTitle(QStringLiteral("1\t收入\x01" "1")), QStringLiteral("1\t收入累计\x01" "1"));
    // Amounts are scaled by 10000 and shown with two decimals, halves rounding away from zero:
    // -10050 is -1.005 and shows -1.01, 50 is 0.005 and shows 0.01, while 45 is 0.0045 and shows
    // 0.00.
    const struct {
        int64_t scaled;
        const char* text;
    } amounts[] = {{0, "0.00"}, {12345678900, "1,234,567.89"}, {-10050, "-1.01"}, {-9999999999990000, "-999,999,999,999.00"}, {45, "0.00"}, {50, "0.01"}};
    for (const auto& a : amounts)
        EXPECT_EQ(FormatTrendAmount(Currency::fromScaled(a.scaled)), QString::fromUtf8(a.text)) << a.scaled;
}

TEST(ReportListTest, TheListDocumentCarriesReportsAndFoldersToAnyDepth)
{
    // The first caption holds both kinds of quotes, which must survive as XML. The folder holds a
    // report and an empty folder, which must come back as a folder although it has no children.
    const std::vector<TReportListEntry> entries{{7, QStringLiteral("O'Brien 的\"月报\""), false, {}},
                                                {0, QStringLiteral("年报"), true, {{9, QStringLiteral("2024"), false, {}}, {0, QStringLiteral("空"), true, {}}}}};
    const QString xml = WriteReportList(entries);
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"))) << xml.toStdString();
    const auto back = ReadReportList(xml);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].ID, 7);
    EXPECT_EQ(back[0].Caption, entries[0].Caption);
    EXPECT_TRUE(back[1].Folder);
    // The sizes are asserted, not just expected, because the lines after them index into the
    // lists.
    ASSERT_EQ(back[1].Children.size(), 2u);
    EXPECT_EQ(back[1].Children[0].ID, 9);
    EXPECT_TRUE(back[1].Children[1].Folder);
    // Element names below the root are not read; a user without reports has an empty root.
    EXPECT_EQ(ReadReportList(QStringLiteral("<ReportList><X Caption=\"a\" NodeType=\"1\" ID=\"3\"/></ReportList>")).front().ID, 3);
    EXPECT_TRUE(ReadReportList(WriteReportList({})).empty());
    // A foreign root element and XML that breaks off both have to throw, so neither can pass for
    // an empty list.
    EXPECT_THROW(ReadReportList(QStringLiteral("<Other/>")), Exception);
    EXPECT_THROW(ReadReportList(QStringLiteral("<ReportList><a>")), Exception);
}
