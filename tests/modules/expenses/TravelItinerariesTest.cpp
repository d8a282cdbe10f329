// Travel itineraries as a user keeps them from the "费用管理" menu: the city
// dialog makes the legs from the cities chosen in order, the times are typed
// on the legs, and the save writes the stays between them and a final stay
// when the trip does not end where it began. A leg may start the minute the
// one before arrives, not earlier; a removed leg gives its stay up while the
// stay before it is kept and leads on; what a claim's receipt names stays.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "modules/expenses/ExpensesModule.h"
#include "modules/expenses/travel/TTCA024Form.h"

#include <QApplication>

using namespace orvia;
using namespace orvia::modules::expenses;
using namespace orvia::testing;

namespace {

// Beijing, Tianjin and Zhejiang of the demo's areas.
const QString A = QStringLiteral("0201"), B = QStringLiteral("0202"), C = QStringLiteral("0102");

class TravelItinerariesTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerExpensesModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
        std::unique_ptr<QWidget> widget(OpenObjectFormByCode(*dm, QStringLiteral("TCA024"), -1));
        form.reset(qobject_cast<TTCA024Form*>(widget.get()));
        if (form) widget.release();
        ASSERT_TRUE(form);
        form->resize(1000, 700);
        form->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        form.reset();
        ModuleFormsTest::TearDown();
    }
    static DateTime at(int day, int hour, int minute) { return DateTime::fromParts(2026, 12, day, hour, minute, 0); }
    // The route chosen in the city dialog, then each leg's departure and arrival typed.
    void route(const QStringList& cities, const std::vector<std::pair<DateTime, DateTime>>& times)
    {
        form->runCityDialog = [&](TTCA024_CityMutiSelect& d) {
            d.SetChosen(cities);
            return int(mrOk);
        };
        form->PickRouteCities();
        size_t i = 0;
        for (form->Legs.First(); !form->Legs.Eof() && i < times.size(); form->Legs.Next(), ++i) {
            type(form->Legs, "StartTime", Variant(times[i].first));
            type(form->Legs, "EndTime", Variant(times[i].second));
            form->Legs.Post();
        }
    }
    QString newTrip(const char* name, const QStringList& cities, const std::vector<std::pair<DateTime, DateTime>>& times)
    {
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "TravelName", Variant(QString::fromUtf8(name)));
        type(*form, "TravelManNo", Variant(QStringLiteral("0003,0004")));
        route(cities, times);
        return post(*form);
    }
    QString tripNo(const char* name) { return text(QStringLiteral("SELECT TravelNo FROM TCA024 WHERE TravelName = '%1'").arg(QString::fromUtf8(name))); }
    // ListSn, start city, end city (or "-"), and whether the row has its end time, per path row.
    QStringList paths(const QString& trip)
    {
        return rows(QStringLiteral("SELECT ListSn, StartCity, COALESCE(EndCity, '-'), CASE WHEN EndTime IS NULL THEN 'open' ELSE 'closed' END FROM TCA025 "
                                   "WHERE AscrpTravelNo = '%1' ORDER BY ListSn")
                        .arg(trip));
    }
    std::unique_ptr<TTCA024Form> form;
};

TEST_P(TravelItinerariesTest, TheCityDialogMakesTheLegsAndTheSaveWritesTheStaysBetweenThem)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("差旅行程设置"));
    ASSERT_EQ(newTrip("天津往返", {A, B, A}, {{at(1, 8, 0), at(1, 9, 30)}, {at(3, 17, 0), at(3, 18, 30)}}), QString());
    EXPECT_EQ(paths(tripNo("天津往返")), (QStringList{"1 | " + A + " | " + B + " | closed", "2 | " + B + " | - | closed", "3 | " + B + " | " + A + " | closed"}))
        << "A→B→A: legs 1 and 3, the stay 2 in B, no final stay";
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(DaySum AS VARCHAR(5)) || IFExpenseNm FROM VCA024 WHERE TravelName = '天津往返'")), QStringLiteral("3未报销"));

    ASSERT_EQ(newTrip("浙江单程", {A, C}, {{at(5, 8, 0), at(5, 12, 0)}}), QString());
    EXPECT_EQ(paths(tripNo("浙江单程")), (QStringList{"1 | " + A + " | " + C + " | closed", "2 | " + C + " | - | open"}))
        << "a one-way trip ends in a stay without its end";

    // The next leg may leave the minute the last one arrived, not before; it must arrive after it leaves.
    const struct {
        const char* name;
        DateTime departs, arrives;
        const char* refusal;
    } seconds[] = {
        {"早一分钟", at(7, 9, 29), at(7, 11, 0), "北京→天津开始时间小于上一条差旅路径的结束时间！"},
        {"原地不动", at(7, 9, 30), at(7, 9, 30), "北京→天津开始时间大于等于结束时间！"},
        {"到达即出发", at(7, 9, 30), at(7, 11, 0), ""},
    };
    for (const auto& c : seconds) {
        const QString message = newTrip(c.name, {C, A, B}, {{at(7, 8, 0), at(7, 9, 30)}, {c.departs, c.arrives}});
        if (*c.refusal) EXPECT_TRUE(message.endsWith(QString::fromUtf8(c.refusal))) << message.toStdString();
        else EXPECT_EQ(message, QString());
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCA024")), 3);
}

TEST_P(TravelItinerariesTest, ARemovedLegGivesItsStayUpTheStayBeforeItLeadsOnAndClaimedRowsStay)
{
    ASSERT_EQ(newTrip("三城", {A, B, C, A}, {{at(1, 8, 0), at(1, 9, 0)}, {at(2, 8, 0), at(2, 12, 0)}, {at(4, 8, 0), at(4, 12, 0)}}), QString());
    const QString trip = tripNo("三城");
    const QString stayB = text(QStringLiteral("SELECT TravelPathNo FROM TCA025 WHERE AscrpTravelNo = '%1' AND ListSn = 2").arg(trip));
    ASSERT_EQ(paths(trip).size(), 5);

    // B→C goes: the legs chain to A→B, B→A; the stay in B is kept and now waits until the way back.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "TravelNo", trip.toUtf8().constData()));
    form->Legs.First();
    form->Legs.Next();
    ASSERT_TRUE(form->DeleteLeg());
    ASSERT_EQ(post(*form), QString());
    EXPECT_EQ(paths(trip), (QStringList{"1 | " + A + " | " + B + " | closed", "2 | " + B + " | - | closed", "3 | " + B + " | " + A + " | closed"}));
    EXPECT_EQ(text(QStringLiteral("SELECT TravelPathNo FROM TCA025 WHERE AscrpTravelNo = '%1' AND ListSn = 2").arg(trip)), stayB);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCA025 S INNER JOIN TCA025 L ON L.AscrpTravelNo = S.AscrpTravelNo AND L.ListSn = 3 "
                                   "WHERE S.TravelPathNo = '%1' AND S.EndTime = L.StartTime")
                        .arg(stayB)),
              1)
        << "the stay lasts until the way back";

    // A claim's receipts name the stay in B and the way back: the first leg is not deleted, a route without the way
    // back is refused, and the trip stays.
    const QString back = text(QStringLiteral("SELECT TravelPathNo FROM TCA025 WHERE AscrpTravelNo = '%1' AND ListSn = 3").arg(trip));
    for (const QString& path : {stayB, back})
        direct(QStringLiteral("INSERT INTO TCA026 (ChargeExpenseNo, BillTypeNo, Pages, Sum, TravelPathNo) VALUES ('BX9', '04', 1, 300, '%1')").arg(path));
    direct(QStringLiteral("INSERT INTO TCA004 (ChargeExpenseNo, BlNo, TravelNo, BlProcStateNo) VALUES ('BX9', 'BX9', '%1', 'MAK')").arg(trip));
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "TravelNo", trip.toUtf8().constData()));
    form->Legs.First();
    boxes.requests.clear();
    EXPECT_FALSE(form->DeleteLeg());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("当前差旅路径已报销，不能删除！"));
    EXPECT_FALSE(form->ApplyRouteCities({A, B}));
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("第2行，差旅路径已报销，不能删除！"));
    EXPECT_EQ(form->Legs.RecordCount(), 2);
    form->Action(QStringLiteral("actCancel"))->Execute();
    form->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(deleteRow(*form, "TravelNo", trip.toUtf8().constData()).endsWith(QStringLiteral("当前差旅路径已报销，不能删除！")));
    EXPECT_EQ(paths(trip).size(), 3);
}

} // namespace

ORVIA_BOTH_BACKENDS(TravelItinerariesTest);
