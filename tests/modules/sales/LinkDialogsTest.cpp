// Deliveries entered without an order linked to it from the order window, one
// at a time, each checked and written by the data server.
#include "tests/modules/sales/SalesFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/sales/dialogs/TTBB001RelationForm.h"
#include "modules/sales/orders/TTBB001FormEx.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Edits.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/DBGrid.h"

#include <QDateEdit>
#include <QTabWidget>
#include <QTimer>

using namespace orvia;
using namespace orvia::modules::sales;
using namespace orvia::testing;

namespace {

class LinkDialogsTest : public SalesTest {
protected:
    // Has to be called before the step that opens the popup: the popup keeps its caller waiting,
    // and the zero timer fires from the event loop that runs meanwhile. With the dialog as context
    // object the timer is dropped if the dialog is destroyed first, and without a popup nothing
    // happens.
    static void confirmPopup(TTBB001RelationForm& dialog)
    {
        QTimer::singleShot(0, &dialog, [&dialog] {
            if (TvqDialog* popup = dialog.ConditionPopup()) popup->setModalResult(mrOk);
        });
    }
    // Shown as the order form shows it: the conditions asked (and confirmed) first.
    static void showAsked(TTBB001RelationForm& dialog)
    {
        confirmPopup(dialog);
        dialog.show();
        // Lets the queued confirmation run, and what follows from it, before the test looks at the
        // candidates.
        QCoreApplication::processEvents();
    }
};

TEST_P(LinkDialogsTest, TheDialogLinksTheCurrentDeliveryWhereItFitsAndRefusesTheOthers)
{
    auto form = make<TTBB001FormEx>();
    form->RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);

    // A service order has no goods lines to link deliveries to.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("XD2602200001"))));
    int shown = 0;
    // The hook takes the place of running the dialog, so the counter shows whether the form got as
    // far as opening one.
    form->runRelationDialog = [&](TTBB001RelationForm&) { ++shown; };
    boxes.requests.clear();
    form->BuildRelation(TTBB001RelationForm::Deliveries());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("商品分页无明细，不能执行归集销货单操作！"));
    EXPECT_EQ(shown, 0);

    const QString head = QStringLiteral("无法执行归集操作\r原因:");
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("XD2601050001"))));
    // The checks on the dialog run inside this hook. A failed ASSERT in it leaves just the lambda,
    // not the test, so the code after BuildRelation still runs.
    form->runRelationDialog = [&](TTBB001RelationForm& dialog) {
        ++shown;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("查询待归集的销货单"));
        EXPECT_FALSE(dialog.cbbcust->isEnabled());
        EXPECT_EQ(dialog.cbbcust->Value(), QStringLiteral("0001")) << "the order's customer";
        // The range is set before the dialog is shown, since confirming the conditions starts the
        // query with these dates.
        dialog.dtFrom->setDate(QDate(2026, 2, 1));
        dialog.dtTo->setDate(QDate(2026, 2, 28));
        showAsked(dialog);
        EXPECT_EQ(dialog.ConditionPopup()->windowTitle(), QStringLiteral("查询待归集的销货单")) << "the conditions asked first";
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("选择待归集的销货单"));
        EXPECT_EQ(dialog.Candidates().RecordCount(), 3) << "the customer's unlinked deliveries of the company";
        EXPECT_EQ(dialog.ResultPageControl->tabText(0), QStringLiteral("单据记录数：3"));
        // Both grids are mapped to the dialog's own coordinates, because their y values within
        // different parents could not be compared.
        EXPECT_LT(dialog.CandidateGrid()->mapTo(&dialog, QPoint()).y(), dialog.LineGrid()->mapTo(&dialog, QPoint()).y())
            << "the current candidate's lines below the candidates";
        // One bill at a time: no marks, the lines those of the current candidate, their number not repeated.
        EXPECT_EQ(dialog.MarkedCount(), 0);
        EXPECT_FALSE(dialog.Candidates().FieldByName(QStringLiteral("MasterMark")).Visible());
        EXPECT_FALSE(dialog.Lines().FieldByName(QStringLiteral("check")).Visible());
        EXPECT_FALSE(dialog.LineGrid()->Columns().FindColumnByField(QStringLiteral("BlNo"))->Visible());
        ASSERT_TRUE(dialog.Candidates().Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("XH2602280002"))));
        // Without this check an empty set of lines would let the loop below pass without comparing
        // anything.
        ASSERT_FALSE(dialog.Lines().IsEmpty());
        for (dialog.Lines().First(); !dialog.Lines().Eof(); dialog.Lines().Next())
            EXPECT_EQ(dialog.Lines().FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("XH2602280002"));
        EXPECT_FALSE(saveScreenshot(&dialog, QStringLiteral("sales-order-link-dialog")).isEmpty());
        // A double click on a candidate links nothing.
        boxes.requests.clear();
        // The signal is emitted directly, which needs no mouse position. Linking changes stored
        // bills, so it is left to the import action.
        emit dialog.CandidateGrid()->doubleClicked(dialog.CandidateGrid()->currentIndex());
        EXPECT_TRUE(boxes.requests.isEmpty());
        EXPECT_EQ(dialog.Candidates().RecordCount(), 3);
        // The two refused bills come first and have to stay in the list; the one that fits is
        // linked last and leaves it. Each message is compared by contains, so text around it does
        // not matter.
        for (const auto& [bill, message] :
             {std::pair{"XH2602280003", QString(head + QStringLiteral("销售订单中未包含待归集的商品。"))},
              {"XH2602280002", QString(head + QStringLiteral("销货单与销售订单单价不相等。"))}, {"XH2602280001", QStringLiteral("保存成功")}}) {
            SCOPED_TRACE(bill);
            ASSERT_TRUE(dialog.Candidates().Locate(QStringLiteral("BlNo"), Variant(QString::fromLatin1(bill))));
            boxes.requests.clear();
            dialog.ActionImport->trigger();
            ASSERT_FALSE(boxes.requests.isEmpty());
            EXPECT_TRUE(boxes.requests.last().text.contains(message)) << boxes.requests.last().text.toStdString();
        }
        // Three candidates less the one linked.
        EXPECT_EQ(dialog.Candidates().RecordCount(), 2);
        EXPECT_EQ(dialog.ModalResult(), mrNone) << "open while candidates are left";
        // The date range the wrong way round is refused before any query.
        dialog.dtFrom->setDate(QDate(2026, 3, 1));
        boxes.requests.clear();
        // Querying again asks the conditions again, so the confirmation is queued before the
        // action is triggered.
        confirmPopup(dialog);
        dialog.ActionQuery->trigger();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
        // The list still holds the two candidates of the earlier query; the refused range has not
        // emptied it.
        EXPECT_EQ(dialog.Candidates().RecordCount(), 2);
        dialog.hide();
    };
    form->BuildRelation(TTBB001RelationForm::Deliveries());
    // If the hook had not run, none of its checks would have been made and the test would still
    // look good, so the call is counted.
    EXPECT_EQ(shown, 1);
    // The link is stored on the delivery, which now carries the order's number, and the order's
    // goods line counts the quantity delivered.
    EXPECT_EQ(text(QStringLiteral("SELECT ShiftToBN FROM TBC003 WHERE BlNo = 'XH2602280001'")), QStringLiteral("XD2601050001"));
    EXPECT_EQ(number(QStringLiteral("SELECT AddupTurnNum FROM TBB002 WHERE BlNo = 'XD2601050001' AND RowMark = 1")), 1);
}

TEST_P(LinkDialogsTest, AServiceOrderTakesItsCustomersServiceIncomeBillAndTheDialogClosesWhenNoneIsLeft)
{
    auto form = make<TTBB001FormEx>();
    form->RunQuery(TSqlCondition().sql(QStringLiteral("1=1")), false, true);
    int shown = 0;
    form->runRelationDialog = [&](TTBB001RelationForm&) { ++shown; };
    // An order of goods only has no service lines to link service income to.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("XD2601050001"))));
    boxes.requests.clear();
    form->BuildRelation(TTBB001RelationForm::ServiceIncome());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("服务收入分页无明细，不能执行归集服务收入单操作！"));
    EXPECT_EQ(shown, 0);

    const QString billed = QStringLiteral("SELECT AddupTurnInNum FROM TBB025 WHERE BlNo = 'XD2602200001' AND ServiceChargeNo = '1'");
    // The billed quantity is read before linking, so the final check measures the increase and
    // does not depend on what the fixture holds.
    const double before = number(billed);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("XD2602200001"))));
    form->runRelationDialog = [&](TTBB001RelationForm& dialog) {
        ++shown;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("查询待归集的服务收入单"));
        dialog.dtFrom->setDate(QDate(2026, 2, 1));
        dialog.dtTo->setDate(QDate(2026, 2, 28));
        showAsked(dialog);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("选择待归集的服务收入单"));
        // With a single candidate, one import is enough to reach the state where none is left.
        ASSERT_EQ(dialog.Candidates().RecordCount(), 1) << "the customer's unlinked service income bill of the company";
        EXPECT_TRUE(dialog.LineGrid()->Columns().FindColumnByField(QStringLiteral("BlNo"))->Visible()) << "shown for services";
        boxes.requests.clear();
        dialog.ActionImport->trigger();
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("保存成功"));
        // Compare the deliveries above, where the result stayed mrNone because two candidates
        // remained.
        EXPECT_EQ(dialog.ModalResult(), mrCancel) << "with none left the dialog closes";
    };
    form->BuildRelation(TTBB001RelationForm::ServiceIncome());
    EXPECT_EQ(shown, 1);
    // The bill is looked up by its kind as well as its number, since TBC003 holds the deliveries
    // too.
    EXPECT_EQ(text(QStringLiteral("SELECT ShiftToBN FROM TBC003 WHERE BlKindNo = 'TBC003_4' AND BlNo = 'FW2602280001'")),
              QStringLiteral("XD2602200001"));
    EXPECT_EQ(number(billed), before + 1);
}

} // namespace

// Makes the TEST_P cases above run; GoogleTest runs none of them for a suite without an
// instantiation.
ORVIA_BOTH_BACKENDS(LinkDialogsTest);
