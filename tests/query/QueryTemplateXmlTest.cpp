// The stored form of query templates: written as the golden file, read back
// by the stored templates' reading rule, with unknown and missing conditions.
#include "framework/data/query/QueryTemplateXml.h"
#include "platform/core/Exceptions.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// Checks QueryTemplateXml against a golden file and against short templates written inline. Write
// must turn the sample states into the golden text, and Apply must restore them into a list that
// starts with condition numbers only. Apply changes the caller's states in place and matches them
// by number, so the second test presets two states and checks what a template changes and what it
// leaves. The golden text is trimmed, so a final line break in the file does not matter; a file
// that cannot be opened records a failure and yields an empty text.
QString golden(const char* name)
{
    QFile f(QStringLiteral(ORVIA_QUERY_GOLDEN "/") + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(f.readAll()).trimmed();
}

// The samples cover a value list joined by @#@, a date type with two values, a hidden condition
// that still has row 4, and a value with characters that XML must escape.
std::vector<TemplateCondState> goldenStates()
{
    return {
        {QStringLiteral("12"), 1, 0, true, true, 0, QStringLiteral("'A01'@#@'A02'"), {}},
        {QStringLiteral("15"), 2, 1, true, false, 3, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31")},
        {QStringLiteral("13"), 0, 4, false, true, -1, {}, {}},
        {QStringLiteral("20"), 2, 0, true, true, 0, QStringLiteral("O'Brien & \"Sons\" <x>"), {}},
    };
}

// A field added to TemplateCondState has to be added here as well, or the round trip will not
// notice its loss.
bool same(const TemplateCondState& a, const TemplateCondState& b)
{
    return a.CondNo == b.CondNo && a.SelectType == b.SelectType && a.RowNum == b.RowNum && a.Visible == b.Visible
           && a.Enable == b.Enable && a.DateType == b.DateType && a.Value1 == b.Value1 && a.Value2 == b.Value2;
}

TEST(QueryTemplateXmlTest, WritesTheStoredFormAndReadsItBack)
{
    EXPECT_EQ(QueryTemplateXml::Write(goldenStates()), golden("template.xml"));
    std::vector<TemplateCondState> read;
    // Only the numbers are copied, so the sample values compared below can have come only from the
    // file.
    for (const auto& s : goldenStates()) read.push_back({s.CondNo});
    QueryTemplateXml::Apply(read, golden("template.xml"));
    auto expected = goldenStates();
    expected[2].RowNum = 0; // a condition not shown keeps no row
    for (size_t i = 0; i < read.size(); ++i) EXPECT_TRUE(same(read[i], expected[i])) << read[i].CondNo.toStdString();
}

TEST(QueryTemplateXmlTest, TheReadingRuleAndConditionsThatCameOrWent)
{
    const struct {
        const char* name;
        const char* text;
        // Pairs of condition number and letter, separated by commas. Empty means no layout is
        // given and no condition is held back; with "14,L", condition 12 ends with select type 0
        // although its template says 1.
        const char* layout;
        // The states of conditions 12 and 14 afterwards: select type, row, value 1, date type.
        int select12, row12;
        const char* value12;
        int date12;
        int select14;
        const char* value14;
    } cases[] = {
        {"a comma in a value becomes a blank",
         "<CondList><Cond12 CondNo=\"12\" SelectType=\"1\" RowNum=\"2\" Visible=\"True\" Enable=\"True\" DateType=\"1\" "
         "ConValue1=\"red,green\" ConValue2=\"\"/></CondList>",
         "", 1, 2, "red green", 1, 2, "kept"},
        {"a number no longer registered is ignored, a missing one keeps its state",
         "<CondList><Cond99 CondNo=\"99\" SelectType=\"1\" RowNum=\"0\" Visible=\"True\" Enable=\"True\" DateType=\"0\" "
         "ConValue1=\"x\" ConValue2=\"\"/><Cond12 CondNo=\"12\" SelectType=\"2\" RowNum=\"0\" Visible=\"True\" "
         "Enable=\"True\" DateType=\"0\" ConValue1=\"'A'@#@'B'\" ConValue2=\"\"/></CondList>",
         "", 2, 0, "'A'@#@'B'", 0, 2, "kept"},
        {"a condition the layout no longer offers is placed nowhere",
         "<CondList><Cond12 CondNo=\"12\" SelectType=\"1\" RowNum=\"0\" Visible=\"True\" Enable=\"True\" DateType=\"0\" "
         "ConValue1=\"v\" ConValue2=\"\"/></CondList>",
         "14,L", 0, 0, "v", 0, 2, "kept"},
        {"an old template without a date type keeps the date type",
         "<CondList><Cond12 CondNo=\"12\" SelectType=\"1\" RowNum=\"0\" Visible=\"True\" Enable=\"True\" "
         "ConValue1=\"v\" ConValue2=\"\"/></CondList>",
         "", 1, 0, "v", 5, 2, "kept"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Date type 5 for condition 12 survives only when the template has no DateType, as in the
        // last case. None of the templates mentions 14, so its select type 2 and its value must
        // stay.
        std::vector<TemplateCondState> states{{QStringLiteral("12"), 0, 0, false, true, 5},
                                              {QStringLiteral("14"), 2, 3, true, false, 0, QStringLiteral("kept")}};
        const QString layout = QString::fromLatin1(c.layout);
        // Splitting an empty string gives a list with one empty entry, which would count as a
        // layout, so the empty case is turned into an empty list.
        QueryTemplateXml::Apply(states, QString::fromUtf8(c.text), layout.isEmpty() ? QStringList() : layout.split(u','));
        EXPECT_EQ(states[0].SelectType, c.select12);
        EXPECT_EQ(states[0].RowNum, c.row12);
        EXPECT_EQ(states[0].Value1, QString::fromUtf8(c.value12));
        EXPECT_EQ(states[0].DateType, c.date12);
        EXPECT_EQ(states[1].SelectType, c.select14);
        EXPECT_EQ(states[1].Value1, QString::fromUtf8(c.value14));
    }
    std::vector<TemplateCondState> any{{QStringLiteral("12")}};
    // The text is well-formed XML, so it is the root element that must cause the error.
    EXPECT_THROW(QueryTemplateXml::Apply(any, QStringLiteral("<Other/>")), EConvertError);
}

} // namespace
