// "ConfirmPlanPrices;1": the confirmed price and supplier go into the plan
// lines named by their keys, in every plan of the call; a line ordered from
// or a plan checked since the list was read refuses the whole write; an
// operator without "确认价格" is refused.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/forms/queryinput/TResultMarks.h"
#include "modules/purchasing/plans/TTBA013Form.h"
#include "modules/purchasing/plans/TTBA013_KForm.h"
#include "platform/ui/grid/GridSelect.h"

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

// Fixture of the price confirmation tests, which reach the procedure in two ways: directly with a
// row string, and through the dialog that TTBA013Form opens. Both are judged by lines(), the state
// of the plan lines afterwards.
class PlanPricesTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        storedPlans();
    }
    // Confirms the rows; empty when done, else the server's refusal.
    QString confirm(const QString& rows, const char* supplier = "S2")
    {
        try {
            // Rows are joined by ";" and have four parts: plan, plan line, price and reference
            // price. The last may be empty but its "|" stays. One supplier holds for the whole
            // call.
            bills::callProcedure(dm->DBConn, QStringLiteral("ConfirmPlanPrices;1"),
                                 {{QStringLiteral("@Rows"), rows}, {QStringLiteral("@SquareManNo"), QString::fromLatin1(supplier)}});
            return {};
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    }
    // "plan/line=price@supplier:amount" of every plan line.
    QString lines()
    {
        // The string also carries the reference price after "~", with "-" for null, and the
        // supplier's kind after "#".
        auto c = db->query(QStringLiteral("SELECT BlNo, RowMark, Price, SquareManNo, TxSum, ConsultPrc, SquareManTypeNo FROM TBA014 "
                                          "ORDER BY BlNo, RowMark"));
        QStringList out;
        while (c->next())
            out << QStringLiteral("%1/%2=%3@%4:%5~%6#%7")
                       .arg(c->getString(0))
                       .arg(c->getInt64(1))
                       .arg(c->getDouble(2))
                       .arg(c->getString(3))
                       .arg(c->getDouble(4))
                       .arg(c->isNull(5) ? QStringLiteral("-") : QString::number(c->getDouble(5)))
                       .arg(c->getInt64(6));
        return out.join(u' ');
    }
};

TEST_P(PlanPricesTest, BothPlansLinesOfTheProductTakeThePriceAndTheSupplier)
{
    // 10 pieces at 11.5 make 115, and the kind follows the supplier from 2 to 3. JH1's second line
    // was not named, so it keeps 4 at 5 from S1, which is 20.
    EXPECT_EQ(confirm(QStringLiteral("JH1|1|11.5|12.5;JH2|1|11.5|12.5")), QString());
    EXPECT_EQ(lines(), QStringLiteral("JH1/1=11.5@S2:115~12.5#3 JH1/2=5@S1:20~-#2 JH2/1=11.5@S2:115~12.5#3"));
}

TEST_P(PlanPricesTest, ALineOrderedOrAPlanCheckedSinceItWasReadRefusesTheWholeWrite)
{
    const QString before = lines();
    const QString refusal = QStringLiteral("计划已审核或已被采购，不能确认价格！");
    // In the cases of two rows the acceptable row comes first, so a write that stops halfway would
    // leave a trace in lines(). The last two cases need no change beforehand; their statement
    // deletes lines of a plan that does not exist.
    struct Case {
        const char* what;
        const char* change;
        const char* rows;
        QString refusal;
    } cases[] = {
        {"ordered since", "UPDATE TBA014 SET AddupTurnNum = 3 WHERE BlNo = 'JH2'", "JH1|1|11.5|;JH2|1|11.5|", refusal},
        {"checked since", "INSERT INTO TAS034 (BlKindNo, BlNo, HandleNo, BlProcStateNo) VALUES ('TBA013', 'JH1', '236', 'REA')",
         "JH2|1|11.5|;JH1|1|11.5|", refusal},
        {"a line gone", "DELETE FROM TBA014 WHERE BlNo = 'JH9'", "JH1|2|6|;JH1|7|6|", QStringLiteral("采购计划“JH1”的第7行不存在。")},
        {"no supplier", "DELETE FROM TBA014 WHERE BlNo = 'JH9'", "JH1|2|6|", QStringLiteral("供应商“S9”不存在。")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        direct(QString::fromUtf8(c.change));
        // The name is compared as a string_view because comparing two char pointers would compare
        // addresses, not text.
        EXPECT_TRUE(confirm(QString::fromLatin1(c.rows), c.what == std::string_view("no supplier") ? "S9" : "S2").contains(c.refusal));
        // Undoes the change before the next case, which must be refused for its own reason alone.
        direct(QStringLiteral("UPDATE TBA014 SET AddupTurnNum = 0"));
        direct(QStringLiteral("DELETE FROM TAS034"));
    }
    // A partly ordered line keeps its price whatever the others take.
    EXPECT_EQ(lines(), before);

    // The ordinary operator queries, adds and changes plans but does not hold "确认价格".
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    const QString shown = confirm(QStringLiteral("JH1|1|11.5|"));
    // Operator 1 is logged in again before the refusal is looked at, so the remaining checks run
    // under the usual operator.
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    EXPECT_TRUE(shown.contains(QStringLiteral("确认价格"))) << shown.toStdString();
    EXPECT_EQ(lines(), before);
}

TEST_P(PlanPricesTest, TheDialogGathersTheTickedProductsOfEveryChosenPlanAndWritesOnePriceEach)
{
    auto form = make<TTBA013Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    for (const char* plan : {"JH1", "JH2"}) form->Marks().Select()->Select(Variant(QString::fromLatin1(plan)));
    QStringList shown;
    // Takes the place of showing the dialog: ConfirmPrices() calls it with the prepared dialog and
    // gets the result back. It presses Sure too early three times, noting the message each time:
    // nothing ticked, no supplier, no price.
    form->runPriceDialog = [&](TTBA013_KForm& dialog) {
        dialog.Sure();
        shown << boxes.requests.last().text;
        dialog.Tick(QStringLiteral("9001"), true);
        dialog.Sure();
        EXPECT_EQ(dialog.Step(), 2);
        EXPECT_EQ(dialog.DataSetPrice.RecordCount(), 1) << "one row a product";
        // The lines of 9001 in both plans become one row, 10 + 10 = 20, and the one price typed
        // there goes back to both.
        EXPECT_DOUBLE_EQ(dialog.DataSetPrice.FieldByName(QStringLiteral("Num")).AsFloat(), 20.0);
        dialog.Sure();
        shown << boxes.requests.last().text;
        dialog.TargetSupplier()->SetValue(QStringLiteral("S2"));
        dialog.DataSetPrice.Edit();
        dialog.DataSetPrice.FieldByName(QStringLiteral("Price")).SetValue(Variant::null());
        dialog.DataSetPrice.Post();
        dialog.Sure();
        shown << boxes.requests.last().text;
        dialog.DataSetPrice.Edit();
        dialog.DataSetPrice.FieldByName(QStringLiteral("Price")).SetValue(Variant(Currency::fromDouble(11.5)));
        dialog.DataSetPrice.Post();
        dialog.Sure();
        return dialog.ModalResult();
    };
    form->ConfirmPrices();
    EXPECT_EQ(shown, QStringList({QStringLiteral("请勾选需要确认价格的商品！"), QStringLiteral("请选择供应商！"),
                                  QStringLiteral("请填完选中商品的单价！")}));
    // Product 9003 was not ticked, so JH1's second line keeps its price and supplier.
    EXPECT_EQ(lines(), QStringLiteral("JH1/1=11.5@S2:115~-#3 JH1/2=5@S1:20~-#2 JH2/1=11.5@S2:115~-#3"));

    // A checked plan is not confirmed at all.
    direct(QStringLiteral("INSERT INTO TAS034 (BlKindNo, BlNo, HandleNo, BlProcStateNo) VALUES ('TBA013', 'JH1', '236', 'REA')"));
    bool opened = false;
    // The flag shows whether the dialog was reached at all; the refusal has to come before it
    // opens.
    form->runPriceDialog = [&](TTBA013_KForm&) {
        opened = true;
        return int(mrCancel);
    };
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("JH1"))));
    boxes.requests.clear();
    form->ConfirmPrices();
    EXPECT_FALSE(opened);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("计划已审核或已被采购，不能确认价格！"));
}

} // namespace

// Instantiates the suite; the tests above do not run without it.
ORVIA_BOTH_BACKENDS(PlanPricesTest);
