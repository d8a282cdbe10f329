// The user functions of forms: the check of a formula before it is saved,
// the expansion over system functions, its upkeep when a used function
// changes, the Chinese formula and the search for a function using itself.

#include "framework/data/formula/UserFunctionList.h"
#include "platform/core/Exceptions.h"

#include <gtest/gtest.h>

using namespace orvia;

namespace {

TUserFunctionRow sys(const char* form, const char* no, const char* name)
{
    return {QString::fromLatin1(form), QString::fromLatin1(no), 0, QString::fromUtf8(name), QString(), QString::fromLatin1(no)};
}

TUserFunctionRow user(const char* no, const char* name, const char* formula, const char* expansion)
{
    return {QStringLiteral("1011"), QString::fromLatin1(no), 1, QString::fromUtf8(name), QString::fromLatin1(formula),
            QString::fromLatin1(expansion)};
}

// On form 1011: system functions S1..S4; F2 = F1-S3 and F3 = S4-F2 over F1 = S1.
// Form 2022 offers S1 and its own S9.
TUserFunctionList functions()
{
    TUserFunctionList list;
    list.SetRows({sys("1011", "S1", "收入"), sys("1011", "S2", "其他收入"), sys("1011", "S3", "成本"), sys("1011", "S4", "费用"),
                  sys("2022", "S1", "收入"), sys("2022", "S9", "税金"), user("F1", "毛收入", "S1", "S1"),
                  user("F2", "毛利", "F1-S3", "(S1)-S3"), user("F3", "净额", "S4-F2", "S4-((S1)-S3)")});
    return list;
}

TEST(UserFunctions, TheCheckRefusesUnknownOperandsAndSelfUse)
{
    const TUserFunctionList list = functions();
    const struct {
        const char* function;
        const char* formula;
        const char* refusal; // null: passes
    } cases[] = {
        {"F1", "S1+S2", nullptr},
        {"F1", "   ", nullptr},
        {"", "(F2+100)*1.5", nullptr},                       // a new function; constants are operands
        {"F1", "F1+S2", "不能隐式或显式的循环调用函数：F1"},     // itself
        {"F1", "S1+F3", "不能隐式或显式的循环调用函数：F3"},     // F3 uses F1 through F2
        {"F2", "F1*2", nullptr},
        {"F1", "S1+S9", "在界面可操作的函数列表中无法找到函数：S9"}, // a function of another form
        {"F1", "S1+", "表达式出错。"},
        {"F1", "S1,S2", "表达式出错。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        const auto refusal = list.CheckExpression(QStringLiteral("1011"), QString::fromLatin1(c.function), QString::fromLatin1(c.formula));
        if (c.refusal)
            EXPECT_EQ(refusal.value_or(QString()), QString::fromUtf8(c.refusal));
        else
            EXPECT_FALSE(refusal.has_value()) << refusal.value_or(QString()).toStdString();
    }
    EXPECT_EQ(list.CollectDependants(QStringLiteral("1011"), QStringLiteral("F1")), QStringList({"F1", "F2", "F3"}));
    const QStringList offered = list.OfferedLines(QStringLiteral("1011"), QStringLiteral("F1"));
    EXPECT_TRUE(offered.contains(QStringLiteral("S4 费用")));
    EXPECT_FALSE(offered.join(u';').contains(QStringLiteral("F2"))); // its users are not offered
    EXPECT_FALSE(offered.join(u';').contains(QStringLiteral("S9")));
}

TEST(UserFunctions, ExpansionsAndTheirUpkeepFollowAChangedFunction)
{
    TUserFunctionList list = functions();
    EXPECT_EQ(list.ExpandToSystemFunctions(QStringLiteral("F3*100+S1/1.5")), QStringLiteral("(S4-((S1)-S3))*100+S1/1.5"));
    EXPECT_EQ(list.TranslateExpression(QStringLiteral("1011"), QStringLiteral("(F2+S4)*100")), QStringLiteral("(毛利+费用)*100"));
    EXPECT_EQ(list.TranslateExpression(QStringLiteral("1011"), QString()), QString());

    // F1 becomes S1+S2: F2 and F3 are written over the new definition, constants kept.
    std::vector<TUserFunctionRow> rows = list.Graph().Rows();
    TUserFunctionGraph graph(rows);
    graph.Put(user("F1", "毛收入", "S1+S2", "S1+S2"));
    graph.Put(user("F4", "比率", "F3/100", "(S4-((S1)-S3))/100"));
    const auto refreshed = graph.RefreshedExpansions(QStringLiteral("F1"));
    ASSERT_EQ(refreshed.size(), 3u);
    EXPECT_EQ(refreshed[0], std::make_pair(QStringLiteral("F2"), QStringLiteral("(S1+S2)-S3")));
    EXPECT_EQ(refreshed[1], std::make_pair(QStringLiteral("F3"), QStringLiteral("S4-((S1+S2)-S3)")));
    EXPECT_EQ(refreshed[2], std::make_pair(QStringLiteral("F4"), QStringLiteral("(S4-((S1+S2)-S3))/100")));
    EXPECT_TRUE(graph.RefreshedExpansions(QStringLiteral("F4")).empty());
    EXPECT_TRUE(graph.FindCycle().isEmpty());

    // Two saves that each passed their own check: F1 now uses F3, which uses F1.
    graph.Put(user("F1", "毛收入", "S1+F3", ""));
    EXPECT_EQ(graph.FindCycle().join(u'>'), QStringLiteral("F1>F3>F2>F1"));
    // A cycle among the users ends the upkeep with a message instead of recursing without end.
    graph.Put(user("F1", "毛收入", "S1", "S1"));
    graph.Put(user("F2", "毛利", "F1+F3", ""));
    EXPECT_THROW(graph.RefreshedExpansions(QStringLiteral("F1")), Exception);
    EXPECT_EQ(TUserFunctionGraph::Normalize(QStringLiteral(" y1 + （s2） ")), QStringLiteral("Y1+(S2)"));
}

} // namespace
