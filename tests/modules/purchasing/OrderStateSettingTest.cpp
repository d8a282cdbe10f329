// "订单状态设置" on many orders: the chosen state becomes each order's current
// one, dated, numbered after the highest row the server holds; an order that
// fails leaves every order as it was, with the real error under the
// failure's text; the dialog needs a state and a date; an operator without
// the operation is refused by the server.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "platform/ui/grid/GridSelect.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "modules/purchasing/orders/TOrderStateDialog.h"
#include "modules/purchasing/orders/TTBA001Form.h"

#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QToolButton>

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

class OrderStateSettingTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Three orders; DD1 has reached 91 (current) and has a row of 92 left undated, numbered up to 7.
        for (const char* no : {"DD1", "DD2", "DD3"}) storedOrder(QString::fromLatin1(no), QStringLiteral("STA"), "9001", 1000);
        direct(QStringLiteral("INSERT INTO TBA008 (BlNo, RowNo, RowMark, OrderStateDt, OrderStateNo, NowStateMark) VALUES "
                              "('DD1', 1, 1, '2026-12-01', '91', 1), ('DD1', 5, 7, NULL, '92', 0)"));
        form = make<TTBA001Form>(1000, 700);
        form->QueryWithRights();
        form->Marks().Select()->Select(Variant(QStringLiteral("DD1")));
        form->Marks().Select()->Select(Variant(QStringLiteral("DD2")));
        form->Marks().Select()->Select(Variant(QStringLiteral("DD3")));
    }
    void TearDown() override
    {
        // The form goes while its data module lives.
        form.reset();
        PurchasingTest::TearDown();
    }
    // Runs the action with the dialog answered by choosing the state and the date (none when empty) and "确定".
    void setStates(const char* state, const QDate& day)
    {
        boxes.requests.clear();
        form->runOrderStateDialog = [&](TOrderStateDialog& dialog) {
            const int at = dialog.StateBox()->findData(QString::fromLatin1(state));
            dialog.StateBox()->setCurrentIndex(at);
            if (day.isValid()) dialog.DateBox()->setDate(day);
            dialog.Confirm();
            return dialog.ModalResult();
        };
        form->SetOrderStates();
    }
    // "order:state@day*" of every state row, * on the current ones, with row number and mark.
    QString stateRows()
    {
        auto c = db->query(QStringLiteral("SELECT BlNo, OrderStateNo, OrderStateDt, NowStateMark, RowNo, RowMark FROM TBA008 "
                                          "ORDER BY BlNo, RowNo"));
        QStringList out;
        while (c->next())
            out << QStringLiteral("%1:%2@%3%4#%5/%6")
                       .arg(c->getString(0), c->getString(1),
                            c->isNull(2) ? QStringLiteral("-") : c->getDateTime(2).toQDateTime().date().toString(QStringLiteral("MMdd")),
                            c->getInt64(3) ? QStringLiteral("*") : QString())
                       .arg(c->getInt64(4))
                       .arg(c->getInt64(5));
        return out.join(u' ');
    }
    std::unique_ptr<TTBA001Form> form;
};

TEST_P(OrderStateSettingTest, TheChosenStateBecomesEachTickedOrdersCurrentOneNumberedAfterTheServersHighestRow)
{
    ASSERT_EQ(form->ChosenOrders().join(u','), QStringLiteral("DD1,DD2,DD3"));
    setStates("92", QDate(2026, 12, 20));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("采购订单状态设置成功！"));
    // DD1's row of 92 is dated and current; the others get a row of their own.
    EXPECT_EQ(stateRows(), QStringLiteral("DD1:91@1201#1/1 DD1:92@1220*#5/7 DD2:92@1220*#1/1 DD3:92@1220*#1/1"));
    setStates("93", QDate(2026, 12, 22));
    EXPECT_TRUE(stateRows().startsWith(QStringLiteral("DD1:91@1201#1/1 DD1:92@1220#5/7 DD1:93@1222*#6/8 ")));
}

TEST_P(OrderStateSettingTest, AnOrderThatFailsLeavesEveryOrderAsItWasAndTheErrorIsShown)
{
    const QString before = stateRows();
    // DD3 is gone since the list was read.
    direct(QStringLiteral("DELETE FROM TBA002 WHERE BlNo = 'DD3'"));
    direct(QStringLiteral("DELETE FROM TBA001 WHERE BlNo = 'DD3'"));
    setStates("92", QDate(2026, 12, 20));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("采购订单状态设置失败！"))) << boxes.requests.last().text.toStdString();
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("采购订单“DD3”不存在。"))) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(stateRows(), before);
}

TEST_P(OrderStateSettingTest, TheDialogNeedsAStateAndADateAndTheServerTheOperation)
{
    const QString before = stateRows();
    struct Case {
        const char* state;
        QDate day;
        const char* message;
    };
    for (const Case& c : {Case{"", QDate(2026, 12, 20), "请选择订单状态！"}, Case{"92", QDate(), "请选择设置时间！"}}) {
        setStates(c.state, c.day);
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QString::fromUtf8(c.message));
    }
    EXPECT_EQ(stateRows(), before);

    // The ordinary operator queries and changes orders, but does not hold "订单状态设置".
    direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2"));
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) SELECT 2, ObjectNo, '104' FROM TAS030 WHERE BlKindNo = 'TBA001'"));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    setStates("92", QDate(2026, 12, 20));
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("订单状态设置"))) << boxes.requests.last().text.toStdString();
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("权限"))) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(stateRows(), before);
}

TEST_P(OrderStateSettingTest, SettingTheStatesOfOneOrderChangesOnlyTheirDatesAndMemos)
{
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("DD1"))));
    ASSERT_NE(form->OperateBtn(), nullptr);
    form->OperateBtn()->menu()->findChild<QAction*>(QStringLiteral("N11"))->trigger();
    ASSERT_EQ(form->GetFormState(), FormStates::Edit);
    EXPECT_TRUE(form->OrderStatesOnly());
    const auto columnReadOnly = [](TDBGrid* grid, const char* field) {
        TColumn* c = grid->Columns().FindColumnByField(QString::fromLatin1(field));
        return c ? c->ReadOnly() : true;
    };
    EXPECT_TRUE(columnReadOnly(form->DetailGrid(), "Num"));
    EXPECT_FALSE(form->findChild<QWidget*>(QStringLiteral("edtMemo"))->isEnabled());
    EXPECT_TRUE(columnReadOnly(form->StateGrid(), "OrderStateNo"));
    EXPECT_TRUE(columnReadOnly(form->StateGrid(), "NowStateMark"));
    EXPECT_FALSE(columnReadOnly(form->StateGrid(), "OrderStateDt"));
    ASSERT_TRUE(form->ADOTBA008.Locate(QStringLiteral("OrderStateNo"), Variant(QStringLiteral("91"))));
    form->ADOTBA008.Edit();
    form->ADOTBA008.FieldByName(QStringLiteral("OrderStateDt")).SetValue(Variant(DateTime::fromDate(2026, 12, 3)));
    form->ADOTBA008.Post();
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(stateRows(), QStringLiteral("DD1:91@1203*#1/1 DD1:92@-#5/7"));

    // A plain edit opens the order again, states and lines alike.
    editBill(*form, QStringLiteral("DD1"));
    EXPECT_FALSE(form->OrderStatesOnly());
    EXPECT_FALSE(columnReadOnly(form->DetailGrid(), "Num"));
    EXPECT_FALSE(columnReadOnly(form->StateGrid(), "OrderStateNo"));
    EXPECT_TRUE(form->findChild<QWidget*>(QStringLiteral("edtMemo"))->isEnabled());
    form->Cancel();
}

} // namespace

ORVIA_BOTH_BACKENDS(OrderStateSettingTest);
