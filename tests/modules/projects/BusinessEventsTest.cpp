// The business events of employees with customers: a new event is the
// operator's on the server's day and numbered within its customer, the
// required values are asked for, the customer's departments and persons are
// offered only for the chosen customer, and a host lists one unit's events
// through its default value.
#include "tests/modules/customers/CustomersFixture.h"

#include "modules/projects/events/TTBD006Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/datamodules/TServerClock.h"
#include "platform/ui/Action.h"

#include <QCoreApplication>
#include <QFocusEvent>

using namespace orvia;
using namespace orvia::modules::projects;
using namespace orvia::testing;

namespace {

// Seeds two events, both of customer 2, so in the tests customer 2 goes on from No 3 while
// customer 1 starts at 1. The tests share these rows and count on their exact numbers, days and
// texts.
class BusinessEventsTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        // A skip or fatal failure in the base SetUp ends only that function, so without this check
        // the inserts below would run against a fixture that never came up.
        if (IsSkipped() || HasFatalFailure()) return;
        numberAbove({"TBD006"});
        direct(QStringLiteral("INSERT INTO TAD026 (OperationSwitchNo, OperationSwitchName, StopUseState) VALUES ('W1', '拜访', 1)"));
        direct(QStringLiteral("INSERT INTO TAD003 (CustDeptNo, CustNo, CustDeptName) VALUES ('D1', '1', '采购部'), ('D3', '2', '销售部')"));
        // The days run opposite to the wanted list order, and the % in the first text is what the
        // condition test searches for.
        direct(QStringLiteral("INSERT INTO TBD006 (BlNo, No, Dt, EmpNo, CustNo, OperationSwitchNo, SwitchDescr) VALUES "
                              "(1, 1, '2026-03-01 00:00:00', 'E91', '2', 'W1', '送样 100%'), (2, 2, '2026-03-05 00:00:00', 'E91', '2', 'W1', '回访')"));
    }
    // Returns BlNo in the dataset's own order, so a comparison checks the sorting as well as the
    // rows. The walk leaves the cursor at the end; locate a row before using the dataset again.
    static QStringList listed(TTBD006Form& form)
    {
        QStringList out;
        for (form.datasetResult.First(); !form.datasetResult.Eof(); form.datasetResult.Next())
            out << form.datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        return out;
    }
};

TEST_P(BusinessEventsTest, ANewEventIsTheOperatorsAndIsNumberedWithinItsCustomer)
{
    auto form = make<TTBD006Form>();
    EXPECT_EQ(listed(*form), (QStringList{QStringLiteral("2"), QStringLiteral("1")})) << "every event, newest day first";
    // The cases build on each other and must keep their order: the second save for customer 1 gets
    // 2 only because the first took 1. The 0 of a refused case is not read.
    const struct {
        const char* customer;
        const char* work;
        QString refusal;
        int no;
    } cases[] = {
        {"", "W1", QStringLiteral("往来单位名称不能为空！"), 0},
        {"1", "", QStringLiteral("没有填写！"), 0},
        {"1", "W1", QString(), 1},
        {"1", "W1", QString(), 2},
        {"2", "W1", QString(), 3},
    };
    // Moves only when a case saves, because a refused one leaves the loop body early. The three
    // saves are therefore looked up as BlNo 1001, 1002 and 1003, and a refused save may not use up
    // a number.
    int saved = 1000;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.customer) + "/" + c.work);
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        TDataSet& m = form->datasetMaster;
        EXPECT_EQ(m.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed(), dm->LoginInfo.HandlerNo.trimmed());
        EXPECT_EQ(m.FieldByName(QStringLiteral("RegManNo")).AsString().trimmed(), dm->LoginInfo.HandlerNo.trimmed());
        EXPECT_EQ(m.FieldByName(QStringLiteral("Dt")).AsDateTime().date(), GetServerDateTime(&dm->DBConn).date());
        EXPECT_EQ(m.FieldByName(QStringLiteral("RegDt")).AsDateTime().time(), QTime(0, 0));
        // An empty entry leaves the field untouched instead of typing an empty text, so the
        // refusal is tested on a value never given.
        if (*c.customer) type(*form, "CustNo", QString::fromLatin1(c.customer));
        if (*c.work) type(*form, "OperationSwitchNo", QString::fromLatin1(c.work));
        const QString message = post(*form);
        if (!c.refusal.isEmpty()) {
            EXPECT_TRUE(message.contains(c.refusal)) << message.toStdString();
            continue;
        }
        EXPECT_EQ(message, QString());
        EXPECT_EQ(count(QStringLiteral("SELECT No FROM TBD006 WHERE BlNo = %1").arg(++saved)), c.no);
    }
    // Moved to another customer, an event takes that customer's next number.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(1001)));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    type(*form, "CustNo", QStringLiteral("2"));
    EXPECT_EQ(post(*form), QString());
    // Customer 2 holds 1 and 2 from the seed and 3 from the last case, so the moved event becomes
    // 4.
    EXPECT_EQ(count(QStringLiteral("SELECT No FROM TBD006 WHERE BlNo = 1001")), 4);
}

// Two clients begin an event of one customer at once: the save numbers each, 1 and 2, and a
// number is never held twice.
TEST_P(BusinessEventsTest, TwoEventsOfOneCustomerBegunTogetherAreNumberedOneAndTwo)
{
    auto first = make<TTBD006Form>();
    auto second = make<TTBD006Form>();
    for (TTBD006Form* form : {first.get(), second.get()}) {
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "CustNo", QStringLiteral("1"));
        type(*form, "OperationSwitchNo", QStringLiteral("W1"));
    }
    // Saved in the opposite order to the appends. Customer 1 has no event when either form begins,
    // so a number fixed at the append would be 1 on both.
    EXPECT_EQ(post(*second), QString());
    EXPECT_EQ(post(*first), QString());
    EXPECT_EQ(rows(QStringLiteral("SELECT No FROM TBD006 WHERE CustNo = '1' ORDER BY BlNo")), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    // Goes past the form to the table itself: BlNo 9 is free, and what repeats is No 1 of customer
    // 1.
    EXPECT_THROW(direct(QStringLiteral("INSERT INTO TBD006 (BlNo, No, CustNo) VALUES (9, 1, '1')")), std::exception);
}

TEST_P(BusinessEventsTest, TheCustomersDepartmentsAndPersonsAreOfferedForTheChosenCustomerOnly)
{
    auto form = make<TTBD006Form>();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    for (TvqDBLookUpComboBox2* box : {form->CustDeptNo, form->CustEmpNo}) {
        box->setFocus();
        // Qt gives focus at once only in an active window, so the event is also sent directly and
        // the filter is read after it.
        QFocusEvent in(QEvent::FocusIn);
        QCoreApplication::sendEvent(box, &in);
        EXPECT_EQ(box->Filter(), QStringLiteral("CustNo = '-1'")) << "nothing without a customer";
    }
    form->CustNo->SetValueToField(QStringLiteral("1"));
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(form->CustDeptNo, &in);
    EXPECT_EQ(form->CustDeptNo->Filter(), QStringLiteral("CustNo = '1'"));
    form->Action(QStringLiteral("actCancel"))->Execute();
}

TEST_P(BusinessEventsTest, AHostListsTheEventsOfItsUnitAndTheConditionTakesTextLiterally)
{
    auto form = make<TTBD006Form>();
    form->ClearDefaultValues();
    form->AddDefaultValue(QStringLiteral("CustNo"), Variant(QStringLiteral("1")));
    form->QueryByDefaults();
    EXPECT_EQ(listed(*form), QStringList());
    form->ClearDefaultValues();
    form->AddDefaultValue(QStringLiteral("CustNo"), Variant(QStringLiteral("2")));
    form->QueryByDefaults();
    EXPECT_EQ(listed(*form), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    form->ClearDefaultValues();
    form->QSwitchDescr->setText(QStringLiteral("100%"));
    form->GetRule()->Query(form->GetQueryCondition(), false, true);
    EXPECT_EQ(listed(*form), QStringList{QStringLiteral("1")});
    form->QSwitchDescr->setText(QStringLiteral("0%"));
    form->GetRule()->Query(form->GetQueryCondition(), false, true);
    EXPECT_EQ(listed(*form), QStringList{QStringLiteral("1")}) << "a % typed is a % in the text";
    // Read as a wildcard, the underscore would stand for any one character and find 回访; taken
    // literally it finds nothing.
    form->QSwitchDescr->setText(QStringLiteral("_访"));
    form->GetRule()->Query(form->GetQueryCondition(), false, true);
    EXPECT_EQ(listed(*form), QStringList());
}

} // namespace

// A TEST_P runs only when its fixture is instantiated, so a further parameterised fixture needs a
// line of its own.
ORVIA_BOTH_BACKENDS(BusinessEventsTest);
