// The texts of the rights and text-search conditions that need no database:
// the built-in field maps, literals of condition values, the word and list
// search conditions.
#include "framework/common/TextSearchConditions.h"
#include "framework/data/rights/PopeWhere.h"
#include "framework/data/rights/RightsCatalogue.h"
#include "framework/data/rights/TSqlCondition.h"
#include "platform/core/DateTime.h"
#include "platform/core/Exceptions.h"
#include "protocol/TParameters.h"

#include <gtest/gtest.h>

using namespace orvia;

// A lower-case code finds its map too, an entry with nothing after its equals sign names no
// column, and a code without a map of its own, like TZZ999, gets the common column names.
TEST(RightsConditionText, BuiltInFieldMapsByTableCode)
{
    const struct {
        const char* code;
        const char* map;
    } cases[] = {
        {"tca004", "ComFNm=ComNo;DeptFNm=DeptNo;EmpFNm=EmpNo;OperTypeFNm=;OperateSDT=pDt;OperateEDT=pDt"},
        {"TBA015", "ComFNm=ComNo;DeptFNm=DeptNo;EmpFNm=DepotManageEmpNo;OperTypeFNm=OperationTypeNo;"
                   "OperateSDT=OperationDt;OperateEDT=OperationDt"},
        {"TCE006_1", "ComFNm=PaymentComNo;DeptFNm=;EmpFNm=PayManNo;OperTypeFNm=;OperateSDT=PayDt;OperateEDT=PayDt"},
        {"TEB003", "ComFNm=ComNo;DeptFNm=ProduceDeptNo;EmpFNm=;OperTypeFNm=ArrangeProOperationTypeNo;OperateSDT=;OperateEDT="},
        {"TOP015", "ComFNm=;DeptFNm=;EmpFNm=;OperTypeFNm=;OperateSDT=;OperateEDT="},
        {"TCG004", "ComFNm=ComNo;DeptFNm=;EmpFNm=;OperTypeFNm=;OperateSDT=;OperateEDT="},
        {"TZZ999", "ComFNm=ComNo;DeptFNm=DeptNo;EmpFNm=EmpNo;OperTypeFNm=OperationTypeNo;OperateSDT=OperationDt;"
                   "OperateEDT=OperationDt"},
    };
    for (const auto& c : cases) EXPECT_EQ(GetBillKindFieldMap(QString::fromLatin1(c.code)), c.map) << c.code;
}

TEST(RightsConditionText, ValuesArePlaceholdersAndTypedLiterals)
{
    TSqlCondition c;
    // Placeholders are numbered in the order the values are added, across single values and lists:
    // the text is QueryV1, the date QueryV2, the two list items QueryV3 and QueryV4.
    c.sql(QStringLiteral("Memo = ")).value(QStringLiteral("O'Brien")).sql(QStringLiteral(" AND Dt < "));
    c.value(DateTime::fromDate(2024, 4, 1)).sql(QStringLiteral(" AND ComNo IN "));
    c.valueList({QStringLiteral("01"), QStringLiteral("-1")});
    EXPECT_EQ(c.Text(), "Memo = :QueryV1 AND Dt < :QueryV2 AND ComNo IN (:QueryV3,:QueryV4)");
    EXPECT_EQ(c.LiteralText(), "Memo = 'O''Brien' AND Dt < '2024-04-01' AND ComNo IN ('01','-1')");
    ASSERT_EQ(c.Params().size(), 4u);

    // A text that carries the condition twice gets both places bound.
    TParameters params;
    // Parsing keeps an entry for each occurrence, not for each name, so two copies of four
    // placeholders make eight. Items 4 and 7 are QueryV1 and QueryV4 of the second copy; a Bind
    // that stopped at a name's first match would leave them unset.
    params.ParseSQL(c.Text() + QStringLiteral(" OR ") + c.Text(), true);
    c.Bind(params);
    ASSERT_EQ(params.Count(), 8);
    EXPECT_EQ(params.Items(4).Value.toString(), "O'Brien");
    EXPECT_EQ(params.Items(7).Value.toString(), "-1");
}

TEST(RightsConditionText, NamesFromConfigurationMustBeInTheSchema)
{
    EXPECT_EQ(RightsCatalogue::column(QStringLiteral(" DeptNo ")), "DeptNo");
    EXPECT_EQ(RightsCatalogue::table(QStringLiteral("taf066")), "TAF066");
    EXPECT_EQ(RightsCatalogue::columnOf(QStringLiteral("TAF066"), QStringLiteral("nopath")), "NoPath");
    // The whole text has to be one known name. The first entry begins with the real column DeptNo,
    // so checking only the beginning would let the rest into the SQL.
    for (const char* bad : {"DeptNo) OR (1=1", "NoSuchColumnAnywhere", "Memo; DELETE FROM TAQ001", "", "a.b"})
        EXPECT_THROW(RightsCatalogue::column(QString::fromLatin1(bad)), EDatabaseError) << bad;
    // The system catalogues of PostgreSQL and SQLite can exist on the server and are still
    // refused, because the schema decides.
    for (const char* bad : {"pg_user", "sqlite_master", "TAF066 T, TAQ005", "NoSuchTable"})
        EXPECT_THROW(RightsCatalogue::table(QString::fromLatin1(bad)), EDatabaseError) << bad;
    EXPECT_THROW(RightsCatalogue::columnOf(QStringLiteral("TAF066"), QStringLiteral("EmpNo")), EDatabaseError);
}

TEST(TextSearchConditions, WordsAndLists)
{
    const struct {
        const char* words;
        const char* expected;
    } words[] = {
        {"red  box", "PrdNm like '%red%' ESCAPE '\\' and PrdNm like '%box%' ESCAPE '\\'"},
        {"", ""},
        {" red", "PrdNm like '%%' ESCAPE '\\' and PrdNm like '%red%' ESCAPE '\\'"},
        {"it's 50%_x", "PrdNm like '%it''s%' ESCAPE '\\' and PrdNm like '%50\\%\\_x%' ESCAPE '\\'"},
    };
    // A double space separates words once, but a leading space yields an empty first word, whose
    // '%%' matches any text that is not NULL. Quotes are doubled, and % and _ escaped, so 50%_x is
    // searched for as typed.
    for (const auto& w : words)
        EXPECT_EQ(BuildWordsLikeCondition(QStringLiteral("PrdNm"), QStringLiteral("and"), QString::fromUtf8(w.words)),
                  w.expected)
            << w.words;
    // The operator may come with or without blanks round it; the result has one on each side.
    EXPECT_EQ(BuildWordsLikeCondition(QStringLiteral("PrdNm"), QStringLiteral(" or "), QStringLiteral("a b")),
              "PrdNm like '%a%' ESCAPE '\\' or PrdNm like '%b%' ESCAPE '\\'");

    // IN needs both a comma in the text and a false flag. With true, the comma is part of the LIKE
    // pattern; without a comma, false gives LIKE as well.
    EXPECT_EQ(BuildLikeOrInCondition(QStringLiteral("GH"), QStringLiteral("a,b"), false), " GH IN ('a','b') ");
    EXPECT_EQ(BuildLikeOrInCondition(QStringLiteral("GH"), QStringLiteral("a,b"), true), " GH LIKE '%a,b%' ESCAPE '\\' ");
    EXPECT_EQ(BuildLikeOrInCondition(QStringLiteral("GH"), QStringLiteral("O'x"), false), " GH LIKE '%O''x%' ESCAPE '\\' ");
    EXPECT_EQ(BuildLikeOrInCondition(QStringLiteral("GH"), QStringLiteral("a',b"), false), " GH IN ('a''','b') ");
}
