// The columns of a budget report: the header groups their names hold, full
// names of their own within a report, numbers "COL…", and a saved column
// placed after the last column of its group without two columns sharing a
// place; the calculation levels go with every change.
#include "tests/modules/budget/BudgetFixture.h"

#include "modules/reports/budget/columns/ColumnHeaderTree.h"
#include "modules/reports/budget/columns/TTAF230Rule.h"

using namespace orvia;
using namespace orvia::modules::budget;
using namespace orvia::testing;

namespace {

// A plain TEST, since both functions work on text alone: it runs once and needs no account set.
TEST(ColumnHeaderTree, TitlesBecomeOneNodeEachAndAGroupPathPrefixesTheTitle)
{
    // The five titles have ten parts but give eight nodes, because the second 实际 and the second 本月
    // are found again by name. Ids count up in the order of first meeting. 本月 therefore keeps
    // parent 1, and no node has the path /实际/本月/.
    const std::vector<HeaderNode> nodes =
        BuildHeaderTree({QStringLiteral("预算|本月"), QStringLiteral("实际|本月"), QStringLiteral("实际|累计"), QStringLiteral("差额"), QStringLiteral("A|B|C")});
    QStringList shown;
    // Each node is written as id:name:pid:noPath:namePath. A node at the top has the pid -1.
    for (const HeaderNode& n : nodes) shown << n.id + u':' + n.name + u':' + n.pid + u':' + n.noPath + u':' + n.namePath;
    EXPECT_EQ(shown, (QStringList{"1:预算:-1:/1/:/预算/", "2:本月:1:/1/2/:/预算/本月/", "3:实际:-1:/3/:/实际/", "4:累计:3:/3/4/:/实际/累计/",
                                  "5:差额:-1:/5/:/差额/", "6:A:-1:/6/:/A/", "7:B:6:/6/7/:/A/B/", "8:C:7:/6/7/8/:/A/B/C/"}))
        << "本月 under 实际 is the node first met under 预算";
    EXPECT_TRUE(BuildHeaderTree({}).empty());
    // The slashes between the groups become bars and the title loses its outer blanks, while
    // blanks inside a name stay. An empty path leaves the title alone.
    const struct {
        const char *path, *title, *name;
    } names[] = {{"/A/B/", "C", "A|B|C"}, {"", " C ", "C"}, {"/预算/", "本月", "预算|本月"}, {"/A B/", "C D", "A B|C D"}};
    for (const auto& n : names)
        EXPECT_EQ(ComposeColumnName(QString::fromUtf8(n.path), QString::fromUtf8(n.title)), QString::fromUtf8(n.name));
}

class ColumnRuleTest : public BudgetTest {
protected:
    void SetUp() override
    {
        BudgetTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        numberAbove({"TAF230"});
        // With the seeded COL1 the report now has four columns at the places 1 to 4. COL4's name
        // has no bar, so it stands in no group although it begins like one.
        for (const char* c : {"('COL2', '实际|本月', 'N1', 2)", "('COL3', '差额', 'N1', 3)", "('COL4', '实际累计', 'N1', 4)"})
            direct(QStringLiteral("INSERT INTO TAF230 (ReportColumnNo, ReportColumnNm, AscrReportNo, ListSn) VALUES %1").arg(QString::fromUtf8(c)));
        rule = std::make_unique<TTAF230Rule>(dm->DBConn, &master, &list);
    }
    // Gives the new column's number, or '!' and the message when the save was refused, so one
    // comparison covers both outcomes.
    QString add(const QString& name, const QString& group)
    {
        // The condition is never true, so the dataset has the table's fields but no rows, and the
        // appended row is the only one the rule sees.
        openOn(master, QStringLiteral("SELECT * FROM TAF230 WHERE 1=2"));
        master.Append();
        master.FieldByName(QStringLiteral("AscrReportNo")).SetValue(Variant(QStringLiteral("N1")));
        master.FieldByName(QStringLiteral("ReportColumnNm")).SetValue(Variant(name));
        master.Post();
        // Set on every call, even when empty, because the rule object is kept between calls and
        // would still hold the last group.
        rule->ParentGroupName = group;
        const QString refused = save(*rule, SaveModes::Append);
        return refused.isEmpty() ? rule->ReportColumnNo : u'!' + refused;
    }
    // Lists the columns as number=place. The column number breaks ties, so two columns sharing a
    // place would show up in a fixed order with equal places.
    QString order()
    {
        QStringList out;
        auto c = db->query(QStringLiteral("SELECT ReportColumnNo, ListSn FROM TAF230 WHERE AscrReportNo = 'N1' ORDER BY ListSn, ReportColumnNo"));
        while (c->next()) out << c->value(0).toString() + u'=' + c->value(1).toString();
        return out.join(u' ');
    }
    // The rule is given pointers to both datasets. Members are destroyed in reverse order, so the
    // rule declared after them goes first.
    TADODataSet master, list;
    std::unique_ptr<TTAF230Rule> rule;
};

// The steps build on each other: each expected order starts from the places the save before it
// left.
TEST_P(ColumnRuleTest, FullNamesAreTheReportsOwnAndASavedColumnFollowsItsGroup)
{
    seedLevels("N1");
    EXPECT_EQ(add(QStringLiteral("预算|累计"), QStringLiteral("预算")), QStringLiteral("COL1001"));
    // After 预算|本月, the only column whose group is 预算; 实际累计 merely contains 实际 and is no member of that group.
    EXPECT_EQ(order(), QStringLiteral("COL1=1 COL1001=2 COL2=3 COL3=4 COL4=5"));
    EXPECT_EQ(levels("N1"), 0);
    EXPECT_EQ(add(QStringLiteral("实际|累计"), QStringLiteral("实际")), QStringLiteral("COL1002"));
    // The last column of 实际 is COL2 at place 3, so the new one takes 4, and COL3 and COL4 move
    // from 4 and 5 to 5 and 6.
    EXPECT_EQ(order(), QStringLiteral("COL1=1 COL1001=2 COL2=3 COL1002=4 COL3=5 COL4=6"));
    EXPECT_EQ(add(QStringLiteral("合计"), QString()), QStringLiteral("COL1003"));
    EXPECT_EQ(order(), QStringLiteral("COL1003=1 COL1=2 COL1001=3 COL2=4 COL1002=5 COL3=6 COL4=7")) << "no group: first, nobody beside it";

    EXPECT_EQ(add(QStringLiteral("实际|本月"), QStringLiteral("实际")), QStringLiteral("!该报表列名称已存在！"));
    // Only the prefix is compared, so the test does not depend on whether the refused save before
    // it used up a number.
    EXPECT_EQ(add(QStringLiteral("本月"), QString()).left(3), QStringLiteral("COL")) << "the same title under no group is another name";
    EXPECT_TRUE(add(QString(), QString()).contains(QStringLiteral("没有填写")));
    // The one row is COL2 from SetUp, so the refused save wrote nothing.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF230 WHERE ReportColumnNm = '实际|本月'")), 1);

    // An edit keeps its number; another report's same name is no duplicate.
    openOn(master, QStringLiteral("SELECT * FROM TAF230 WHERE ReportColumnNo = 'COL9'"));
    master.Edit();
    master.FieldByName(QStringLiteral("ReportColumnNm")).SetValue(Variant(QStringLiteral("实际|本月")));
    master.Post();
    rule->ParentGroupName = QStringLiteral("实际");
    seedLevels("N3");
    EXPECT_EQ(save(*rule, SaveModes::Modify), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT ReportColumnNm FROM TAF230 WHERE ReportColumnNo = 'COL9'")), QStringLiteral("实际|本月"));
    EXPECT_EQ(levels("N3"), 0);
    // The edit has just cleared N3's levels. Without new rows the 0 after the delete would prove
    // nothing.
    seedLevels("N3");
    openOn(master, QStringLiteral("SELECT * FROM TAF230 WHERE ReportColumnNo = 'COL9'"));
    EXPECT_EQ(save(*rule, SaveModes::Delete), QString());
    EXPECT_EQ(levels("N3"), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF222 WHERE ReportColumnNo = 'COL9'")), 1) << "a column's cells are not the column rule's";
}

} // namespace

ORVIA_BOTH_BACKENDS(ColumnRuleTest);
