// The desk of dynamic reports for operator 2 (employee 0002): the reports he
// may view or maintain, never a budget report, lists compared by whole
// quoted numbers; panels four to a row; a delete or a list change of a
// report he does not maintain refused on the panel and by the server; and
// texts cut by their GBK width without splitting a character.
#include "tests/modules/dynamic/DynamicFixture.h"

#include "modules/reports/dynamic/ShortTexts.h"
#include "modules/reports/dynamic/TTAF221Form.h"
#include "modules/reports/dynamic/editor/TDefineSetPojDlgFRm.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/reports/dynamic/view/TDynamicReportViewForm.h"
#include "modules/reports/dynamic/view/TvqDynamicReportView_MoreFieldFm.h"
#include "platform/ui/Action.h"

#include <QApplication>
#include <QImage>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QSignalSpy>
#include <QToolButton>
#include <QTest>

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
    // A panel's border is its own colour, one pixel around the title's.
    TReportPanel* first = desk->Panels.value(QStringLiteral("N3540"));
    first->layout()->activate();
    const QImage look = first->grab().toImage();
    EXPECT_EQ(look.pixelColor(0, 0), QColor(0x50, 0x6E, 0xAC));
    EXPECT_EQ(look.pixelColor(1, 1), QColor(0xCF, 0xE7, 0xF1));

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

namespace {

class ReportDeskViewTest : public DynamicTest {};

// A double click on a report's panel opens the editor once, with that report loaded.
TEST_P(ReportDeskViewTest, ADoubleClickOpensTheEditorOnceWithTheReport)
{
    // The program registers the editor under the code the desk opens it by.
    if (!FindBillClassEntry(TTAF221Form::EditorCode)) RegisterBillClass(QStringLiteral("TAF221_Edit"), &TDefineSetPojDlgFRm::staticMetaObject);
    auto desk = make<TTAF221Form>();
    desk->BuildPanels();
    TReportPanel* panel = desk->Panels.value(QStringLiteral("N3540"));
    ASSERT_TRUE(panel);
    QStringList opened;
    desk->RunEditor = [&opened](QWidget& editor) {
        auto* dialog = qobject_cast<TDefineSetPojDlgFRm*>(&editor);
        opened << (dialog ? dialog->ReportNo() + u' ' + dialog->edtReportName->text() : QStringLiteral("?"));
        return int(mrCancel);
    };
    for (QWidget* where : {static_cast<QWidget*>(panel->PanelTitle), static_cast<QWidget*>(panel->LabelExamineManNm)}) {
        opened.clear();
        QTest::mouseDClick(where, Qt::LeftButton);
        EXPECT_EQ(opened, QStringList{QStringLiteral("N3540 利润分析")}) << where->objectName().toStdString();
        panel = desk->Panels.value(QStringLiteral("N3540"));
        ASSERT_TRUE(panel);
    }
}

TEST_P(ReportDeskViewTest, AnOpenedReportFillsTheDeskAndClosesOnlyWhenItIsNotBeingMade)
{
    direct(QStringLiteral("UPDATE TAF022 SET TotalStartAccountDt = '2020-01-01 00:00:00.000'"));
    // Made by 0009: the operator maintains N3620 without viewing it, and views N3621 without maintaining it.
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    for (const char* row : {"('N3620', '%1', '''0009''', '''%2''')", "('N3621', '%1', '''%2''', '''0009''')"})
        direct(QStringLiteral("INSERT INTO TAF220 (ReportNo, ReportName, ReportListKind, RecManNo, ExamineManList, MaintenanceManList) VALUES ")
               + QString::fromLatin1(row).arg(QStringLiteral("他人的报表', '0100', '0009"), me));
    auto desk = make<TTAF221Form>();
    desk->BuildPanels();
    ASSERT_TRUE(desk->Panels.contains(QStringLiteral("N3620")) && desk->Panels.contains(QStringLiteral("N3621"))) << me.toStdString();
    std::vector<TvqReportFormExtend*> active;
    desk->OnActiveReportChange = [&](TTAF221Form*, TvqReportFormExtend* view) { active.push_back(view); };

    TReportPanel* other = desk->Panels.value(QStringLiteral("N3620"));
    boxes.requests.clear();
    desk->SelectPanel(other);
    desk->ActQueryReport->Execute();
    desk->SelectPanel(desk->Panels.value(QStringLiteral("N3621")));
    desk->ActEdit->Execute();
    ASSERT_EQ(boxes.requests.size(), 2);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("您没有权限查看此报表！"));
    EXPECT_EQ(boxes.requests[1].text, QStringLiteral("您没有权限维护此报表！"));
    EXPECT_FALSE(other->ReportForm());

    TReportPanel* panel = desk->Panels.value(QStringLiteral("N3540"));
    const QRect home = panel->geometry();
    desk->SelectPanel(panel);
    desk->ActQueryReport->Execute();
    auto* view = qobject_cast<TDynamicReportViewForm*>(panel->ReportForm());
    ASSERT_TRUE(view);
    QSignalSpy emptyRun(view, &TvqReportFormExtend::reportFinished);
    ASSERT_TRUE(emptyRun.wait(20000)) << "the empty run shows the items";
    EXPECT_EQ(view->parentWidget(), panel->PanelInfo);
    EXPECT_EQ(view->Caption(), QStringLiteral("利润分析"));
    EXPECT_EQ(desk->ExpandedPanel(), panel);
    EXPECT_EQ(panel->geometry(), desk->BasePanel->rect());
    // The view fills the information area from top to bottom, not below an empty stretch.
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(view->geometry().top(), 0);
    EXPECT_EQ(view->geometry().height(), panel->PanelInfo->height());
    // A larger desk: the opened report grows with it.
    desk->resize(1200, 800);
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(desk->BasePanel->size(), desk->ScrollBox->viewport()->size());
    EXPECT_EQ(panel->geometry(), desk->BasePanel->rect());
    EXPECT_GT(panel->height(), 700);
    EXPECT_TRUE(panel->LabelExamineManNm->isHidden());
    EXPECT_FALSE(panel->SBOperate->isHidden());
    EXPECT_TRUE(desk->TopBar->isHidden());
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0], view);
    QStringList items;
    for (QAction* a : panel->FPopupMenu->actions()) items << a->objectName() + u'=' + a->text();
    EXPECT_EQ(items, QStringList({"N3540aMenuItem1=制表", "N3540aMenuItem2=图表", "N3540aMenuItem3=打印", "N3540aMenuItem4=打印预览",
                                  "N3540aMenuItem5=打印设计", "N3540aMenuItem6=导出", "N3540aMenuItem7=列表字段", "N3540aMenuItem8=退出"}));

    // While the report is being made "退出" is refused; afterwards the report closes and the panel goes home.
    QSignalSpy made(view, &TvqReportFormExtend::reportFinished);
    boxes.requests.clear();
    panel->FPopupMenu->actions().first()->trigger();
    desk->ActionClose->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("正在制表，不能关闭报表！"));
    EXPECT_EQ(panel->ReportForm(), view);
    ASSERT_TRUE(!made.isEmpty() || made.wait(20000));
    panel->FPopupMenu->actions().last()->trigger();
    EXPECT_FALSE(panel->ReportForm());
    EXPECT_EQ(desk->ExpandedPanel(), nullptr);
    EXPECT_EQ(panel->geometry(), home);
    EXPECT_EQ(desk->BasePanel->height(), desk->ScrollBox->viewport()->height()) << "one row of panels: the base fills the box";
    EXPECT_FALSE(panel->LabelExamineManNm->isHidden());
    EXPECT_FALSE(desk->TopBar->isHidden());
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[1], nullptr);

    // A report with header fields opens in the multi-column view.
    direct(QStringLiteral("UPDATE TAF220 SET FieldNameList = '[A][B]' WHERE ReportNo = 'N3540'"));
    desk->BuildPanels();
    desk->SelectPanel(panel);
    desk->ActQueryReport->Execute();
    auto* columns = qobject_cast<TvqDynamicReportView_MoreFieldFm*>(panel->ReportForm());
    ASSERT_TRUE(columns);
    EXPECT_EQ(columns->HeaderLeaves, QStringList({"A", "B"}));
    desk->ActionClose->Execute();
    EXPECT_FALSE(panel->ReportForm());
}

ORVIA_BOTH_BACKENDS(ReportDeskViewTest);

} // namespace
