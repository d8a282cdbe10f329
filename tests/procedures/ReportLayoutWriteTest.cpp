// The users' report layouts are written only through the server's layout
// procedures, on both backends and both paths: only a layout's maker (or the
// super user, who keeps the maker) changes, orders or deletes it, whatever the
// client sends; everyone who may see one copies it; new numbers come from the
// one counter the query templates share, so no two rows ever get one; the
// readers offer a layout by one rule (complete; his own, naming him as a whole
// entry, or naming no one).

#include "tests/support/ClientFixture.h"
#include "tests/support/LogIn.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/query/ReportLayoutOffer.h"
#include "framework/data/query/TQueryTemplateStore.h"
#include "platform/core/Exceptions.h"

#include <QSet>
#include <algorithm>
#include <functional>

using namespace orvia;
using namespace orvia::testing;
namespace seeded = orvia::seed::seeded;

namespace {

constexpr int Object = 3580;

// Number, maker, viewers, complete.
const struct {
    int no;
    const char *maker, *viewers;
    bool complete;
} Rows[] = {
    {3581, "0002", "'E9'", true},           // his own
    {3582, "E9", "'E9','0002'", true},      // naming him
    {3583, "E9", "'E9'", true},             // another's, for another
    {3584, "E9", "", true},                 // for everybody
    {3585, "E9", "'E0002','00022'", true},  // only like him
    {3586, "0002", "", false},              // his own, not complete
};

class ReportLayoutWriteTest : public ClientTest {
protected:
    void seedRows()
    {
        direct(QStringLiteral("DELETE FROM TAF225"));
        for (const auto& r : Rows)
            direct(QStringLiteral("INSERT INTO TAF225 (ReportTemplateNo, ReportTemplateName, ReportObjectNo, ReportHandlerNo, ReportAccessingManList, "
                                  "ReportFilterComponentMessage, ReportTotalField, ReportListField, ListNo) VALUES (%1, 'L%1', '%2', '%3', '%4', "
                                  "'<FilterStr/> <ListSn/>', '<TatolField/>', %5, %6)")
                       .arg(r.no)
                       .arg(QString::number(Object), QString::fromLatin1(r.maker), QString::fromLatin1(r.viewers).replace(u'\'', QStringLiteral("''")),
                            r.complete ? QStringLiteral("'<VisibleField/>'") : QStringLiteral("NULL"))
                       .arg(r.no - 3580));
    }
    QString text(const QString& sql) { return scalar(sql).toStringOr(QString()).trimmed(); }
    QString nameOf(int no) { return text(QStringLiteral("SELECT ReportTemplateName FROM TAF225 WHERE ReportTemplateNo = %1").arg(no)); }
    QString makerOf(int no) { return text(QStringLiteral("SELECT ReportHandlerNo FROM TAF225 WHERE ReportTemplateNo = %1").arg(no)); }
    static std::unique_ptr<TADOStoredProc> call(TADOConnection& conn, const char* name, const bills::SqlArgs& args)
    {
        return bills::callProcedure(conn, QString::fromLatin1(name), args);
    }
};

} // namespace

TEST(ReportLayoutOffer, TheRuleComparesWholeEntries)
{
    const struct {
        const char *maker, *viewers, *me;
        bool offered;
    } cases[] = {
        {"0002", "'E9'", "0002", true},     {"E9", "'E9','0002'", "0002", true}, {"E9", "'E9'", "0002", false},
        {"E9", "", "0002", true},           {"E9", "'E0002','00022'", "0002", false}, {"E9", "E1,0002", "0002", true},
        {"E9", " '0002' ", "0002", true},   {"E9", "'E9'", "", false},           {"", "'E9'", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LayoutOfferedTo(QString::fromLatin1(c.maker), QString::fromLatin1(c.viewers), QString::fromLatin1(c.me)), c.offered)
            << c.maker << " / " << c.viewers << " / " << c.me;
}

TEST_P(ReportLayoutWriteTest, OnlyTheMakerOrTheSuperUserWritesAndEveryoneWhoSeesOneCopiesIt)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        seedRows();
        auto conn = loggedIn(path, seeded::OperatorLoginId);
        // The readers' offer: complete, and his own, naming him, or naming no one.
        QStringList offered;
        for (const TOfferedLayout& l : OfferedLayouts(*conn, QString::fromLatin1(seeded::OperatorEmpNo), {Object}))
            offered << l.Name;
        EXPECT_EQ(offered, (QStringList{"L3581", "L3582", "L3584"}));

        // Another's layout, however the client asks: refused, and nothing changes.
        for (const int other : {3582, 3584}) {
            SCOPED_TRACE(other);
            const QString no = QString::number(other);
            EXPECT_FALSE(thrownMessage([&] { call(*conn, "ReportLayoutHeader;1", {{"@TemplateNo", other}, {"@Name", QStringLiteral("夺")}}); }).isEmpty());
            EXPECT_FALSE(thrownMessage([&] { call(*conn, "ReportLayoutSettings;1", {{"@TemplateNo", other}, {"@Filter", QStringLiteral("x")}}); }).isEmpty());
            EXPECT_FALSE(thrownMessage([&] { call(*conn, "ReportLayoutOrder;1", {{"@TemplateNo", other}, {"@ListNo", 99}}); }).isEmpty());
            EXPECT_FALSE(thrownMessage([&] { call(*conn, "ReportLayoutDelete;1", {{"@TemplateNo", other}}); }).isEmpty());
            for (const QString& raw : QStringList{QStringLiteral("UPDATE TAF225 SET ReportHandlerNo = '0002' WHERE ReportTemplateNo = ") + no,
                                                  QStringLiteral("DELETE FROM TAF225 WHERE ReportTemplateNo = ") + no,
                                                  QStringLiteral("INSERT INTO TAF225 (ReportTemplateNo, ReportTemplateName) VALUES (3599, 'x')")})
                EXPECT_THROW(bills::execute(*conn, raw), std::exception) << raw.toStdString();
            EXPECT_EQ(nameOf(other), QStringLiteral("L") + no);
            EXPECT_EQ(makerOf(other), QStringLiteral("E9"));
            EXPECT_EQ(text(QStringLiteral("SELECT ListNo FROM TAF225 WHERE ReportTemplateNo = ") + no), QString::number(other - 3580));
        }
        // A place that does not change is no write: the window renumbers a whole list.
        EXPECT_EQ(thrownMessage([&] { call(*conn, "ReportLayoutOrder;1", {{"@TemplateNo", 3582}, {"@ListNo", 2}}); }), QString());
        // His own: written, and he stays its maker.
        EXPECT_EQ(thrownMessage([&] {
                      call(*conn, "ReportLayoutHeader;1", {{"@TemplateNo", 3581}, {"@Name", QStringLiteral("我的")}, {"@Viewers", QString()}});
                      call(*conn, "ReportLayoutOrder;1", {{"@TemplateNo", 3581}, {"@ListNo", 7}});
                  }),
                  QString());
        EXPECT_EQ(nameOf(3581), QStringLiteral("我的"));
        EXPECT_EQ(text(QStringLiteral("SELECT ListNo FROM TAF225 WHERE ReportTemplateNo = 3581")), QStringLiteral("7"));

        // A layout he sees is copied as his; one he does not see is not; an empty name copies nothing.
        int copy = 0;
        EXPECT_EQ(thrownMessage([&] {
                      copy = call(*conn, "ReportLayoutCopy;1", {{"@TemplateNo", 3582}, {"@Name", QStringLiteral("甲（复制）")}})
                                 ->Parameters().ParamByName(QStringLiteral("@TemplateNo2")).Value.toInt();
                  }),
                  QString());
        EXPECT_GT(copy, 0);
        for (const auto& r : Rows)
            EXPECT_NE(copy, r.no);
        EXPECT_EQ(makerOf(copy), QString::fromLatin1(seeded::OperatorEmpNo));
        EXPECT_EQ(text(QStringLiteral("SELECT ReportTotalField FROM TAF225 WHERE ReportTemplateNo = %1").arg(copy)), QStringLiteral("<TatolField/>"));
        EXPECT_FALSE(thrownMessage([&] { call(*conn, "ReportLayoutCopy;1", {{"@TemplateNo", 3583}, {"@Name", QStringLiteral("偷")}}); }).isEmpty());
        EXPECT_EQ(call(*conn, "ReportLayoutCopy;1", {{"@TemplateNo", 3582}, {"@Name", QStringLiteral(" ")}})
                      ->Parameters().ParamByName(QStringLiteral("@TemplateNo2")).Value.toInt(),
                  0);
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TAF225")), QString::number(std::size(Rows) + 1));

        // The super user writes any layout and keeps its maker.
        ASSERT_EQ(logIn(*conn, seeded::SuperUserLoginId, seededPassword(seeded::SuperUserLoginId)), 0);
        call(*conn, "ReportLayoutSettings;1", {{"@TemplateNo", 3583}, {"@Filter", QStringLiteral("<FilterStr/> <ListSn/>")},
                                                {"@Total", QStringLiteral("<TatolField/>")}, {"@List", QStringLiteral("<VisibleField/>")}});
        call(*conn, "ReportLayoutHeader;1", {{"@TemplateNo", 3583}, {"@Name", QStringLiteral("管理员改的")}, {"@Viewers", QStringLiteral("'E9'")}});
        EXPECT_EQ(nameOf(3583), QStringLiteral("管理员改的"));
        EXPECT_EQ(makerOf(3583), QStringLiteral("E9"));
        call(*conn, "ReportLayoutDelete;1", {{"@TemplateNo", 3583}});
        EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TAF225 WHERE ReportTemplateNo = 3583")), QStringLiteral("0"));
        // A number that is not there changes nothing.
        EXPECT_EQ(thrownMessage([&] { call(*conn, "ReportLayoutDelete;1", {{"@TemplateNo", 3599}}); }), QString());
    }
}

TEST_P(ReportLayoutWriteTest, LayoutsAndQueryTemplatesDrawOneNumberingAndAnImportedNumberIsNeverDrawnAgain)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        seedRows();
        // Two sessions of the operator adding layouts and query templates in turn.
        auto first = loggedIn(path, seeded::OperatorLoginId);
        auto second = connect(path);
        TQueryTemplateStore queries(*second, QString::number(Object), QString::fromLatin1(seeded::OperatorEmpNo));
        QSet<int> numbers;
        for (int i = 0; i < 5; ++i) {
            for (TADOConnection* conn : {first.get(), second.get()})
                numbers << call(*conn, "ReportLayoutInsert;1", {{"@ObjectNo", QString::number(Object)}, {"@Name", QStringLiteral("新%1").arg(i)}})
                               ->Parameters().ParamByName(QStringLiteral("@TemplateNo")).Value.toInt();
            numbers << queries.Save(QStringLiteral("-1"), QStringLiteral("查%1").arg(i), QString(), QStringLiteral("<CondList/>"), false, QString(), QString())
                           .toInt();
        }
        EXPECT_EQ(numbers.size(), 15);
        EXPECT_FALSE(numbers.contains(0));
        for (const auto& r : Rows)
            EXPECT_FALSE(numbers.contains(r.no)) << r.no;
        // A row brought in under the next number the counter would give: the next layout passes it.
        const int next = *std::max_element(numbers.begin(), numbers.end()) + 1;
        call(*first, "ReportLayoutImport;1",
             {{"@ReportTemplateNo", next}, {"@ReportTemplateName", QStringLiteral("导入的")}, {"@ReportObjectNo", QString::number(Object)},
              {"@ReportHandlerNo", QStringLiteral("E9")}, {"@ReportFilterComponentMessage", QStringLiteral("<FilterStr/>")}});
        const int after = call(*first, "ReportLayoutInsert;1", {{"@ObjectNo", QString::number(Object)}, {"@Name", QStringLiteral("后")}})
                              ->Parameters().ParamByName(QStringLiteral("@TemplateNo")).Value.toInt();
        EXPECT_GT(after, next);
        EXPECT_EQ(makerOf(next), QStringLiteral("E9"));
        EXPECT_EQ(makerOf(after), QString::fromLatin1(seeded::OperatorEmpNo));
        // An import over another's number is refused; over his own it replaces the row.
        EXPECT_FALSE(thrownMessage([&] {
                         call(*first, "ReportLayoutImport;1", {{"@ReportTemplateNo", next}, {"@ReportTemplateName", QStringLiteral("夺")}});
                     }).isEmpty());
        EXPECT_EQ(nameOf(next), QStringLiteral("导入的"));
        call(*first, "ReportLayoutImport;1", {{"@ReportTemplateNo", after}, {"@ReportTemplateName", QStringLiteral("换过")},
                                               {"@ReportHandlerNo", QString::fromLatin1(seeded::OperatorEmpNo)}});
        EXPECT_EQ(nameOf(after), QStringLiteral("换过"));
        // Query templates keep their own rule: a layout is no query template to overwrite or delete.
        EXPECT_EQ(queries.Save(QString::number(after), QStringLiteral("改"), QString(), QString(), false, QString(), QString()), QString());
        queries.Delete(QString::number(after));
        EXPECT_EQ(nameOf(after), QStringLiteral("换过"));
    }
}

ORVIA_BOTH_BACKENDS(ReportLayoutWriteTest);
