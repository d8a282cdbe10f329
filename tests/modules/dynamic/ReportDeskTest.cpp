// The desk of dynamic reports for operator 2 (employee 0002): the reports he
// may view or maintain, never a budget report, lists compared by whole
// quoted numbers; panels four to a row; a delete or a list change of a
// report he does not maintain refused on the panel and by the server; and
// texts cut by their GBK width without splitting a character.
#include "tests/modules/dynamic/DynamicFixture.h"

#include "modules/reports/dynamic/ShortTexts.h"
#include "modules/reports/dynamic/TTAF221Form.h"

#include <QLabel>

using namespace orvia;
using namespace orvia::modules::dynamic;
using namespace orvia::testing;

namespace {

class ReportDeskTest : public DynamicTest {};

TEST(ShortTexts, CutsCountGbkBytesAndKeepCharactersWhole)
{
    const QString thirtyFive(35, QChar(u'字'));
    const struct {
        QString text;
        int maxWhole, keep;
        QString shown;
    } cases[] = {
        {thirtyFive, 70, 68, thirtyFive},                                   // exactly 70 bytes: whole
        {thirtyFive + u'a', 70, 68, QString(34, QChar(u'字')) + QStringLiteral("...")},
        {QStringLiteral("a") + thirtyFive, 70, 68, QStringLiteral("a") + QString(33, QChar(u'字')) + QStringLiteral("...")}, // 67 bytes, not half a character
        {QStringLiteral("【查看人】：张三,李四,王五"), 26, 24, QStringLiteral("【查看人】：张三,李四,王五")},
        {QStringLiteral("【查看人】：张三,李四,王五,赵"), 26, 24, QStringLiteral("【查看人】：张三,李四,王..")},
        {QStringLiteral("【查看人】：a张三,李四,王五,赵"), 26, 24, QStringLiteral("【查看人】：a张三,李四,..")}, // 王 would end at 25 bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ShortenedByGbkBytes(c.text, c.maxWhole, c.keep, c.shown.endsWith(QStringLiteral("..."))
                                                                     ? QStringLiteral("...") : QStringLiteral("..")),
                  c.shown);
    }
    EXPECT_EQ(GbkWidth(QStringLiteral("a字")), 3);
}

TEST(ReportDesk, ListRightsCompareWholeNumbers)
{
    EXPECT_TRUE(TTAF221Form::ListRight(QString(), QStringLiteral("0001"), QStringLiteral("0002")));
    EXPECT_TRUE(TTAF221Form::ListRight(QStringLiteral("'0009'"), QStringLiteral("0002"), QStringLiteral("0002"))) << "the maker";
    EXPECT_TRUE(TTAF221Form::ListRight(QStringLiteral("'0009','0002'"), QStringLiteral("0001"), QStringLiteral("0002")));
    EXPECT_FALSE(TTAF221Form::ListRight(QStringLiteral("'00021','10002'"), QStringLiteral("0001"), QStringLiteral("0002")));
}

TEST_P(ReportDeskTest, AnOperatorSeesHisDynamicReportsAndMaintainsOnlyHisOwn)
{
    // N3540 (maintainers '0001', no viewers) is seen; so are eight more of which he is a viewer, maintainer or maker.
    for (int i = 0; i < 10; ++i) {
        const QString no = QStringLiteral("N355%1").arg(i);
        const char* viewers = i < 3 ? "'0002'" : i < 6 ? "'0009','0002'" : "'00021'";
        const char* maker = i == 6 ? "0002" : "0001";
        direct(QStringLiteral("INSERT INTO TAF220 (ReportNo, ReportName, ReportListKind, RecManNo, ExamineManList, MaintenanceManList) "
                              "VALUES ('%1', '报表%2', '0100', '%3', '%4', '''0001''')")
                   .arg(no)
                   .arg(i)
                   .arg(QString::fromLatin1(maker), QString::fromLatin1(viewers).replace(u'\'', QStringLiteral("''"))));
    }
    // A budget report whose viewer list holds the login 2 is no dynamic report.
    direct(QStringLiteral("UPDATE TAF220 SET ExamineManList = '''2''' WHERE ReportNo = 'N3541'"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    dm->LoginInfo.LoginID = 2;
    dm->LoginInfo.HandlerNo = QStringLiteral("0002");

    auto desk = make<TTAF221Form>();
    desk->BuildPanels();
    QStringList shown = desk->Panels.keys();
    EXPECT_EQ(shown, QStringList({"N3540", "N3550", "N3551", "N3552", "N3553", "N3554", "N3555", "N3556"}));
    // Eight panels: two rows of four.
    EXPECT_EQ(desk->Panels.value(QStringLiteral("N3552"))->pos(), QPoint(640, 10));
    EXPECT_EQ(desk->Panels.value(QStringLiteral("N3553"))->pos(), QPoint(10, 130));
    direct(QStringLiteral("UPDATE TAF220 SET ExamineManList = '''0002''' WHERE ReportNo = 'N3557'"));
    desk->BuildPanels();
    EXPECT_EQ(desk->Panels.size(), 9);
    EXPECT_EQ(desk->Panels.value(QStringLiteral("N3557"))->pos(), QPoint(10, 250)) << "4/4/1";
    EXPECT_EQ(desk->Panels.value(QStringLiteral("N3540"))->LabelExamineManNm->text(), QStringLiteral("【查看人】：全部"));

    // Not his to maintain: refused on the panel; the server refuses a direct call too.
    desk->SelectPanel(desk->Panels.value(QStringLiteral("N3550")));
    boxes.requests.clear();
    desk->DeleteReport();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("您没有权限维护此报表！"));
    EXPECT_THROW(bills::callProcedure(dm->DBConn, QStringLiteral("DynamicReportDelete;1"), {{QStringLiteral("@ReportNo"), Variant(QStringLiteral("N3550"))}}),
                 std::exception);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF220 WHERE ReportNo = 'N3550'")), 1);

    // His own (he made N3556): its viewers change and it is deleted.
    desk->SelectPanel(desk->Panels.value(QStringLiteral("N3556")));
    desk->ChangeList(0, [](const QStringList&) { return std::optional<QStringList>(QStringList{QStringLiteral("0001")}); });
    EXPECT_EQ(text(QStringLiteral("SELECT ExamineManList FROM TAF220 WHERE ReportNo = 'N3556'")), QStringLiteral("'0001'"));
    EXPECT_EQ(text(QStringLiteral("SELECT MaintenanceManList FROM TAF220 WHERE ReportNo = 'N3556'")), QStringLiteral("'0001'"));
    boxes.answers = {IDOK};
    desk->DeleteReport();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF220 WHERE ReportNo = 'N3556'")), 0);
    EXPECT_FALSE(desk->Panels.contains(QStringLiteral("N3556")));
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
}

ORVIA_BOTH_BACKENDS(ReportDeskTest);

} // namespace
