// "查看差旅标准" over the demo's travel levels: the claimant's view opens on
// his own standards (cities by receipt types); one lookup with exactly one
// value fixes the layout and the others narrow it; with none single the view
// says so and stays empty. The claim form opens it for the operator.
#include "tests/modules/DemoOperatorFixture.h"

#include "database/seed/AccountSetSeed.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/expenses/ExpensesModule.h"
#include "modules/expenses/claims/TTCA004Form.h"
#include "modules/expenses/travel/TTCA021ViewForm.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/Screenshot.h"

#include <QApplication>
#include <QLabel>

using namespace orvia;
using namespace orvia::modules::expenses;
using namespace orvia::testing;

namespace {

class TravelStandardViewTest : public DemoOperatorTest {
protected:
    void SetUp() override
    {
        DemoOperatorTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerExpensesModule();
        seed::seedDemo(*db);
    }
    // The table as "row: column=amount ..." lines (employees by their codes), empty cells left out, amounts as whole numbers.
    static QStringList table(TDataSet& rows)
    {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) {
            QString line = rows.FieldByName(QStringLiteral("Key")).AsString() + u':';
            for (int i = 2; i < rows.FieldCount(); ++i)
                if (!rows.Fields(i).IsNull()) line += u' ' + rows.Fields(i).FieldName().mid(1) + u'=' + QString::number(rows.Fields(i).AsFloat(), 'f', 0);
            out << line;
        }
        return out;
    }
    static QStringList titles(TDataSet& rows)
    {
        QStringList out;
        for (int i = 2; i < rows.FieldCount(); ++i) out << rows.Fields(i).FieldName().mid(1);
        return out;
    }
};

TEST_P(TravelStandardViewTest, OneSingleLookupFixesTheLayoutAndTheOthersNarrowIt)
{
    // The demo: 0005 高层, 0003 中层, 0022 普通员工; 010101 一类城市, 010102 二类城市; lodging 04 and fares 03.
    TTCA021ViewForm view(dm->DBConn, QStringLiteral("0022"));
    int shown = 0;
    view.ShowForEmployee(QStringLiteral("0022"), [&](TTCA021ViewForm& v) {
        ++shown;
        v.resize(900, 560);
        v.show();
        QApplication::processEvents();
        saveScreenshot(&v, QStringLiteral("travel-standard-view"));
        return int(mrCancel);
    });
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(view.Layout(), 2);
    EXPECT_TRUE(titles(view.StandardTable).contains(QStringLiteral("04")));
    EXPECT_EQ(table(view.StandardTable), (QStringList{"010101: 03=150 04=300", "010102: 04=220"})) << "cities by receipt types";
    EXPECT_EQ(table(view.MyStandardTable), table(view.StandardTable)) << "his own standards behind";
    EXPECT_TRUE(view.MyHeader()->text().contains(QStringLiteral("普通员工")));

    const struct {
        const char *bills, *cities, *employees;
        int layout;
        QStringList cells;
        bool refused;
    } cases[] = {
        {"04", "", "", 1, {"0022: 010101=300 010102=220", "0005: 010101=600", "0003: 010101=450"}, false},
        {"", "010101", "", 3, {"0022: 03=150 04=300", "0005: 04=600", "0003: 03=200 04=450"}, false},
        {"", "010102", "0022", 2, {"010102: 04=220"}, false},
        {"03,04", "", "0003,0022", 0, {"010101:", "010102:"}, true},
    };
    for (const auto& c : cases) {
        view.CBoxBill->SetValues(QString::fromLatin1(c.bills));
        view.CBoxCity->SetValues(QString::fromLatin1(c.cities));
        view.CBoxEmp->SetValues(QString::fromLatin1(c.employees));
        // Each change rebuilt the table on its way; what the last one shows counts.
        boxes.requests.clear();
        view.BuildStandardTable();
        EXPECT_EQ(view.Layout(), c.layout) << c.bills << "/" << c.cities << "/" << c.employees;
        EXPECT_EQ(table(view.StandardTable), c.cells) << c.bills << "/" << c.cities << "/" << c.employees;
        const bool refused = !boxes.requests.isEmpty() && boxes.requests.last().text == QStringLiteral("三个条件不能同时多选。");
        EXPECT_EQ(refused, c.refused) << c.bills << "/" << c.employees;
        if (c.refused) EXPECT_EQ(titles(view.StandardTable), (QStringList{"03", "04"})) << "the chosen receipt types only";
    }

    // Opened for an employee without a travel level: his layout, every cell empty, nothing to say.
    boxes.requests.clear();
    TTCA021ViewForm other(dm->DBConn, QStringLiteral("0004"));
    other.ShowForEmployee(QStringLiteral("0004"), [](TTCA021ViewForm&) { return int(mrCancel); });
    EXPECT_EQ(other.Layout(), 2);
    EXPECT_EQ(table(other.StandardTable), (QStringList{"010101:", "010102:"}));
    EXPECT_TRUE(boxes.requests.isEmpty());
}

TEST_P(TravelStandardViewTest, TheClaimFormShowsTheOperatorsOwnStandards)
{
    logInAs(seed::seeded::ClaimsOperatorLoginId);
    auto claims = opened<TTCA004Form>("TCA004");
    ASSERT_TRUE(claims);
    QApplication::processEvents();
    QString employee;
    int layout = -1;
    claims->runTravelStandards = [&](TTCA021ViewForm& view) {
        employee = view.CBoxEmp->Value();
        layout = view.Layout();
        return int(mrCancel);
    };
    ASSERT_TRUE(claims->Action(QStringLiteral("ActViewStard"))->Execute());
    EXPECT_EQ(employee, QStringLiteral("0022")) << "the claims clerk";
    EXPECT_EQ(layout, 2);
}

} // namespace

ORVIA_BOTH_BACKENDS(TravelStandardViewTest);
