/*
 * Checks the mapping that tells, for a report class and one of its number columns, which column
 * holds the matching document kind. GetTraceColumn answers for a single column and GetTraceColumns
 * lists a report's pairs as "number-kind" texts. Some tests use chosen reports with known answers.
 * Another walks the whole mapping text, feeds each class name to the list lookup and each pair it
 * returns to the column lookup, so the two have to agree.
 */
#include "framework/registry/TTraceReportData.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace orvia;

// Blanks around the class name and the case of both names are ignored in the question, but the
// answer keeps the spelling of the mapping, as BudgetKindNo shows. An unknown class or column
// gives an empty string.
TEST(TTraceReportData, KindColumnOfANumberColumn)
{
    TTraceReportData trace;
    struct Case { const char* reportClass; const char* column; const char* kind; };
    const Case cases[] = {
        {"ttbc001reportform ", "shifttobn", "SHIFTTOBLKINDNO"},
        {"TTBC001REPORTFORM", "BLNO", "BLKINDNO"},
        {"TTBA004_02ReportForm", "BLNO", "BLKINDNO"},
        {"TTBA004_02ReportForm", "INVVERIFYNO", "CAIGOUBLKINDNO"},
        {"TTBA004_02ReportForm", "INVNO", "BLKINDNO"},
        {"TTCB020ReportFormEx", "BUDGETBLNO", "BudgetKindNo"},
        {"  TAcountReportForm", "blno2", "BLKINDNO2"},
        {"TTBC003_5ReportForm", "SHIFTTOBN", "SHIFTTOBLKINDNO"},
        {"TTCC001_BalanceReportForm", "VOUCHERID", "VOUCHERKINDNO"},
        {"TTBC003_04ReportFormEx", "INVVERIFYNO", "VERIFYBLKINDNO"},
        {"TTBC003_04ReportForm", "INVVERIFYNO", ""},   // the report without "Ex" has no such pair
        {"TTBC001REPORTFORM", "BLKINDNO", ""},          // a kind column is no number column
        {"TTBC001REPORTFORM", "SHIFTTO", ""},           // whole names only
        {"TSELLCOMPLREPORTFORM", "BLNO", ""},
        {"TNotAReportForm", "BLNO", ""},
        {"", "BLNO", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(trace.GetTraceColumn(QString::fromLatin1(c.reportClass), QString::fromLatin1(c.column)),
                  QString::fromLatin1(c.kind))
            << c.reportClass << " " << c.column;
}

TEST(TTraceReportData, TraceColumnsOfAReport)
{
    TTraceReportData trace;
    // Filled beforehand to show that the call replaces the contents of the list instead of adding
    // to them.
    QStringList list{QStringLiteral("left over")};
    trace.GetTraceColumns(QStringLiteral("TAcountReportForm"), list);
    EXPECT_EQ(list, QStringList({QStringLiteral("BLNO1-BLKINDNO1"), QStringLiteral("BLNO2-BLKINDNO2")}));

    trace.GetTraceColumns(QStringLiteral("tTBc003_5reportform"), list);
    EXPECT_EQ(list, QStringList({QStringLiteral("BLNO-BLKINDNO"), QStringLiteral("MONEYVERIFYNO-MONEYVERIFYNOBLKINDNO"),
                                 QStringLiteral("INVVERIFYNO-INVVERIFYNOBLKINDNO"),
                                 QStringLiteral("SHIFTTOBN-SHIFTTOBLKINDNO")}));

    // A report without traced columns empties the list; an unknown one leaves it alone.
    trace.GetTraceColumns(QStringLiteral("TSELLCOMPLREPORTFORM"), list);
    EXPECT_TRUE(list.isEmpty());
    list = QStringList{QStringLiteral("kept")};
    trace.GetTraceColumns(QStringLiteral("TNotAReportForm"), list);
    EXPECT_EQ(list, QStringList{QStringLiteral("kept")});
}

TEST(TTraceReportData, EveryEntryParsesAndNoClassRepeats)
{
    // Each pair of every report must be found again through the column lookup;
    // this catches a mistyped bracket or dash anywhere in the mapping.
    TTraceReportData trace;
    const QStringList entries = TTraceReportData::MappingText().split(u',');
    // The count is fixed, so adding or removing a report in the mapping means changing this number
    // too. Entries are cut at commas, so a comma inside one would also upset it.
    EXPECT_EQ(entries.size(), 138);
    QSet<QString> classes;
    for (const QString& entry : entries) {
        ASSERT_TRUE(entry.startsWith(u'<')) << entry.toStdString();
        // Takes the text between the brackets: in "<AB>" the closing bracket is at index 3, so two
        // characters are read from index 1.
        const QString reportClass = entry.mid(1, entry.indexOf(u'>') - 1);
        // Compared in upper case because the lookups ignore case; two spellings of one class would
        // compete for the same question.
        EXPECT_FALSE(classes.contains(reportClass.toUpper())) << reportClass.toStdString();
        classes.insert(reportClass.toUpper());
        QStringList pairs;
        trace.GetTraceColumns(reportClass, pairs);
        QSet<QString> seen;
        for (const QString& pair : pairs) {
            const QStringList parts = pair.split(u'-');
            // Has to stop the test on failure, since parts[1] is read below.
            ASSERT_EQ(parts.size(), 2) << pair.toStdString();
            EXPECT_EQ(parts[0], parts[0].toUpper()) << pair.toStdString();
            if (seen.contains(parts[0]))
                continue; // a repeated number column answers its first pair
            seen.insert(parts[0]);
            // Asked in lower case although the mapping holds upper case, so the case-blind
            // comparison is tried on every number column.
            EXPECT_EQ(trace.GetTraceColumn(reportClass, parts[0].toLower()), parts[1]) << pair.toStdString();
        }
    }
}

TEST(TTraceReportData, ClearingAndTheBaseAnswers)
{
    TTraceReportData trace;
    // A number, a text and a Variant that was given no value: all three have to come back null.
    Variant a(1), b(QStringLiteral("x")), c;
    trace.ClearTraceValues(a, b, c);
    EXPECT_TRUE(a.isNull());
    EXPECT_TRUE(b.isNull());
    EXPECT_TRUE(c.isNull());
    // A null argument is accepted here and gives an empty key.
    EXPECT_TRUE(trace.GetFormKey(nullptr).isEmpty());
}
