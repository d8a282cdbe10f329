// The order-state code table: a state's sequence number and name are its
// own, its code may be shared, a new state is in use, and a state orders
// reached is not deleted.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "modules/purchasing/states/TTAF110Form.h"

#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

class OrderStatesTest : public PurchasingTest {
protected:
    QString appendState(TTAF110Form& form, const char* code, const char* name, int order)
    {
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "OrderStateCode", QString::fromLatin1(code));
        type(form, "OrderStateName", QString::fromUtf8(name));
        type(form, "OrderNo", Variant(order));
        return post(form);
    }
};

TEST_P(OrderStatesTest, AStatesSequenceNumberAndNameAreItsOwnAndAReachedStateStays)
{
    auto form = make<TTAF110Form>();
    const struct {
        const char* code;
        const char* name;
        int order;
        const char* refusal;
    } cases[] = {
        {"QT", "已签收", 2, "字段“顺序号”重复!"},
        {"QT", "已发货", 7, "名称重复!"},
        {"XD", "已签收", 7, nullptr}, // another state's code is no matter
    };
    for (const auto& c : cases) {
        const QString shown = appendState(*form, c.code, c.name, c.order);
        EXPECT_TRUE(c.refusal ? shown.contains(QString::fromUtf8(c.refusal)) : shown.isEmpty()) << c.name << ": " << shown.toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF110 WHERE OrderStateName = '已签收' AND StopUseState = 1 AND OrderNo = 7")), 1);

    // Saved again unchanged, a state is no duplicate of itself.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("OrderStateNo"), Variant(QStringLiteral("92"))));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    EXPECT_EQ(post(*form), QString());

    // A state an order reached stays; one no order reached goes.
    direct(QStringLiteral("INSERT INTO TBA008 (BlNo, RowNo, RowMark, OrderStateNo, NowStateMark) VALUES ('CD1', 1, 1, '92', 1)"));
    for (const auto& [no, stays] : {std::pair{"92", true}, {"93", false}}) {
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("OrderStateNo"), Variant(QString::fromLatin1(no))));
        boxes.requests.clear();
        boxes.answers = {IDOK, IDYES, IDOK};
        form->Action(QStringLiteral("actDelete"))->Execute();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF110 WHERE OrderStateNo = '%1'").arg(QString::fromLatin1(no))), stays ? 1 : 0)
            << no;
    }
}

TEST_P(OrderStatesTest, TheConditionsMatchTheirTextAsItselfAndBlankOnesListEveryState)
{
    auto form = make<TTAF110Form>();
    const auto listed = [&](const char* name) {
        form->QueryName()->setText(QString::fromUtf8(name));
        form->Query(form->GetQueryCondition().LiteralText());
        return form->datasetResult.RecordCount();
    };
    EXPECT_EQ(listed(""), 3) << "the states in use";
    EXPECT_EQ(listed("发货"), 1);
    EXPECT_EQ(listed("%"), 0);
}

} // namespace

ORVIA_BOTH_BACKENDS(OrderStatesTest);
