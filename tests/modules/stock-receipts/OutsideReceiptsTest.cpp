// Receipts taken over from outside software: "导入新增" and "同步" show only
// while the outside-records driver registers its routines; imported bills join
// the list, a mapped bill is synchronised and deleted through the driver.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/forms/queryinput/TOutsideBillActions.h"
#include "framework/registry/TVQMethodRegist.h"
#include "modules/stock-receipts/receipts/TTBC001Form.h"
#include "platform/ui/Action.h"

using namespace orvia;
using namespace orvia::modules::stock_receipts;
using namespace orvia::testing;

namespace {

// What the stand-in driver does; each test sets its own.
struct Driver {
    // Fills the first list with the numbers of the bills it stored and the second with error
    // texts. A test that leaves it unset gets an import that does nothing.
    std::function<void(QStringList&, QStringList&)> import;
    // Handed out on each resync; an empty list means success.
    QStringList resyncErrors;
    // Collects the numbers over all delete calls, so a test can also prove that no call was made.
    QStringList deleted;
};
// The registered routines outlive each test, so they reach the current test's Driver through this
// pointer and never hold one themselves. It owns nothing and is null between tests.
Driver* driver = nullptr;

void registerDriver()
{
    // A local static is initialised on the first call only, so the second backend's run does not
    // register the routines again.
    static const bool once = [] {
        TVQMethodRegist::RegisterMethod<outside::ImportOutsideBills>(
            outside::ImportOutsideBillsName, [](TRule&, const QString&, QStringList& nos, QStringList& errors) {
                // Both checks are needed: the pointer is null outside a test, and calling an empty
                // std::function throws.
                if (driver && driver->import) driver->import(nos, errors);
            });
        TVQMethodRegist::RegisterMethod<outside::ResyncOutsideBills>(
            outside::ResyncOutsideBillsName,
            [](TRule&, const QString&, const QString&, QStringList& errors) { errors = driver ? driver->resyncErrors : QStringList(); });
        TVQMethodRegist::RegisterMethod<outside::DeleteOutsideBills>(outside::DeleteOutsideBillsName,
                                                                     [](TRule&, const QString&, const QStringList& nos) {
                                                                         // Records the numbers but removes no rows, so the
                                                                         // receipt is still in TBC001 at the end of the test.
                                                                         if (driver) driver->deleted << nos;
                                                                         return QString();
                                                                     });
        return true;
    }();
    (void)once;
}

class OutsideReceiptsTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        driver = &m_driver;
    }
    void TearDown() override
    {
        // Cleared before the fixture, and m_driver with it, is destroyed; otherwise the routines
        // would keep a dangling pointer.
        driver = nullptr;
        PurchasingTest::TearDown();
    }
    // Writes a receipt head straight into the table, past the form, without lines and without a
    // TBC040 mapping. A receipt counts as an outside one only once such a mapping is added.
    void storedReceipt(const char* no)
    {
        direct(QStringLiteral("INSERT INTO TBC001 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, BlProcStateNo, "
                              "BlActStateNo) VALUES ('TBC001', '%1', '2026-12-20', '2026-12-20', 'C9', 'D9', 'E9', 'S1', 'STA', 'Active')")
                   .arg(QLatin1String(no)));
    }
    Driver m_driver;
};

TEST_P(OutsideReceiptsTest, ImportedReceiptsJoinTheListAndAMappedOneIsSynchronisedAndDeletedThroughTheDriver)
{
    // The routines stay registered for the process: the first backend's run sees the form without them.
    if (!TVQMethodRegist::GetMethod<outside::ImportOutsideBills>(outside::ImportOutsideBillsName)) {
        auto form = make<TTBC001Form>(1000, 700);
        ASSERT_NE(form->OutsideBills(), nullptr);
        EXPECT_FALSE(form->OutsideBills()->ImportAction()->isVisible()) << "no driver, no import";
        EXPECT_FALSE(form->OutsideBills()->ResyncAction()->isVisible());
    }
    // Registered before the next form is built, since the one above was made without the routines
    // and hides both actions.
    registerDriver();
    storedReceipt("JH1");
    auto form = make<TTBC001Form>(1000, 700);
    form->Query(QStringLiteral("1=1"));
    EXPECT_TRUE(form->OutsideBills()->ImportAction()->isVisible());
    EXPECT_FALSE(form->OutsideBills()->ResyncAction()->isEnabled()) << "JH1 is our own";

    // Runs inside ImportForNew and does what a real driver would: it stores the bill, maps outside
    // number W1 to JHW1 and reports the number. The error for W2 makes this a partly failed
    // import.
    m_driver.import = [&](QStringList& nos, QStringList& errors) {
        storedReceipt("JHW1");
        direct(QStringLiteral("INSERT INTO TBC040 (BlKindNo, ExteriorBlNo, WithinBlNo, DataOriginNo) VALUES ('TBC001', 'W1', 'JHW1', '1')"));
        nos << QStringLiteral("JHW1");
        errors << QStringLiteral("同步W2异常:单据赋值异常!");
    };
    boxes.requests.clear();
    // Still true although W2 failed: one bill came in, the list stands on it, and the error is
    // shown as well.
    ASSERT_TRUE(form->OutsideBills()->ImportForNew());
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("JHW1"));
    EXPECT_EQ(form->datasetResult.RecordCount(), 2);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("同步W2异常:单据赋值异常!"));

    // The list now stands on the mapped JHW1, so the action states are worked out anew before
    // Resync is checked.
    form->RefreshActionStates();
    EXPECT_TRUE(form->OutsideBills()->ResyncAction()->isEnabled());
    boxes.requests.clear();
    EXPECT_TRUE(form->OutsideBills()->Resync());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("同步成功！"));
    // The row is located again, so the failing resync below is sure to concern JHW1 wherever the
    // first one left the list.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("JHW1"))));
    // Two errors show that they are joined with a comma into a single message.
    m_driver.resyncErrors = {QStringLiteral("无法同步:JHW1"), QStringLiteral("无法同步JHW1:已出账")};
    boxes.requests.clear();
    EXPECT_FALSE(form->OutsideBills()->Resync());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("无法同步:JHW1,无法同步JHW1:已出账"));

    // The mapped bill goes through the driver (after the question), never the form's own delete.
    deleteRow(*form, "BlNo", "JHW1", {IDCANCEL});
    // Cancelling the question must stop the delete before the driver is called.
    EXPECT_TRUE(m_driver.deleted.isEmpty());
    deleteRow(*form, "BlNo", "JHW1", {IDOK});
    EXPECT_EQ(m_driver.deleted, QStringList{QStringLiteral("JHW1")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC001 WHERE BlNo = 'JHW1'")), 1) << "the stand-in deletes nothing";
}

} // namespace

ORVIA_BOTH_BACKENDS(OutsideReceiptsTest);
