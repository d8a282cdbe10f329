// The monthly depreciation run: only the company's next open fixed-asset
// month is depreciated; each unit registered before it and not disposed of
// before it gets the month's amount of its method once, however often the
// month is run; the last month of a life takes what is left.
#include "tests/modules/assets/AssetsFixture.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TOperationScope.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

class DepreciationRunTest : public AssetsTest {};

TEST_P(DepreciationRunTest, EachMethodMonthByMonthWithADisposalAndTheMonthsRefused)
{
    const QDate on = opening.addDays(9);
    const QDate month1 = opening.addMonths(1), month2 = opening.addMonths(2);
    auto form = registration(on, {{"A1", 1, 12000, on},
                                  {"A2", 1, 12000, on},
                                  {"A3", 1, 12000, on},
                                  {"A4", 1, 5000, on},
                                  // A year's life of which ten months went before: 83.3333 at registration.
                                  {"A1", 1, 100, QDate(on.year(), on.month(), 1).addMonths(-11), Variant(1)},
                                  // 33.3333, 33.3333 and 33.3334 to the three units.
                                  {"A1", 3, 100, on}});
    EXPECT_EQ(post(*form), QString());
    const QString no = lastBill();

    // The registration month itself has nothing registered before it.
    EXPECT_EQ(runDepreciation("C9", opening), QStringLiteral("操作成功!"));
    EXPECT_TRUE(depreciation(opening).isEmpty());
    bool done = true;
    EXPECT_EQ(runDepreciation("C9", month1, &done), QStringLiteral("上月还没有结账，不能进行折旧计算！"));
    EXPECT_FALSE(done);
    closeMonth("C9", opening);
    EXPECT_EQ(runDepreciation("C9", opening), QStringLiteral("本月己结账，不能进行折旧计算！"));
    EXPECT_EQ(runDepreciation("C8", opening.addMonths(-1)), QStringLiteral("不能在开账月之前进行折旧计算！"));

    const QStringList first{"DN001 | 200",  "DN002 | 8.3334", "DN003 | 0.5556",  "DN004 | 0.5556",
                            "DN005 | 0.5556", "JC001 | 400",  "QC001 | 333.6"};
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(runDepreciation("C9", month1, &done), QStringLiteral("操作成功!"));
        EXPECT_TRUE(done);
        EXPECT_EQ(depreciation(month1), first) << "run " << run;
    }

    // Disposed of in the middle of the next month: depreciated in it, never after.
    EXPECT_EQ(dispose(month1.addDays(14), {"DN001"}), QString());
    EXPECT_EQ(runDepreciation("C9", month1), QStringLiteral("操作成功!"));
    EXPECT_EQ(depreciation(month1), first);
    closeMonth("C9", month1);
    EXPECT_EQ(runDepreciation("C9", month2), QStringLiteral("操作成功!"));
    EXPECT_EQ(depreciation(month2), (QStringList{"DN002 | 8.3333", "DN003 | 0.5556", "DN004 | 0.5556", "DN005 | 0.5556",
                                                 "JC001 | 386.6667", "QC001 | 333.6"}))
        << "the short life's last month takes the remainder";
    closeMonth("C9", month2);
    EXPECT_EQ(runDepreciation("C9", opening.addMonths(3)), QStringLiteral("操作成功!"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCD006 WHERE BankrollID = 'DN002'")), 2) << "nothing after the life";

    // Depreciated units stay: a row keeps them however its quantity is lowered.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "BlNo", no.toUtf8().constData()));
    form->datasetDetail.Last();
    type(form->datasetDetail, "Num", Variant(2));
    form->datasetDetail.Post();
    EXPECT_TRUE(post(*form).contains(QStringLiteral("已有折旧记录"))) << boxes.requests.last().text.toStdString();
    EXPECT_EQ(units(no, 6).size(), 3);
    form->Query(QStringLiteral("1=1"));
    // The bill lies in a closed month by now: it stays with its units.
    deleteRow(*form, "BlNo", no.toUtf8().constData());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCD003")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCD009")), 8);
    // The server refuses it too, whatever a client sends in the delete's batch.
    QString refusal;
    try {
        TOperationScope scope(dm->DBConn, TOperation::OfBill(QStringLiteral("TCD003"), 204, {no}));
        bills::callProcedure(dm->DBConn, QStringLiteral("CheckAssetBill;1"),
                             {{QStringLiteral("@Kind"), QStringLiteral("TCD003")}, {QStringLiteral("@BlNo"), no}, {QStringLiteral("@Mode"), 2}});
        scope.commit();
    } catch (const std::exception& e) {
        refusal = QString::fromUtf8(e.what());
    }
    EXPECT_TRUE(refusal.contains(QStringLiteral("已资产结账"))) << refusal.toStdString();
}

// As the month-end closing drives it: the company and month set and locked, the dialog closed after a run.
TEST_P(DepreciationRunTest, TheClosingDrivesTheDialogForItsMonth)
{
    DepreciationDialog dialog;
    dialog.setDataModule(dm.get());
    dialog.Initialize();
    dialog.CloseAfterRun = true;
    dialog.SetCompany(QStringLiteral("C9"));
    dialog.SetMonth(DateTime::fromQDate(opening.addMonths(1)));
    dialog.LockSelection();
    dialog.show();
    EXPECT_EQ(dialog.YearEdit()->value(), opening.addMonths(1).year());
    dialog.RunButton()->click();
    EXPECT_FALSE(dialog.Done);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("上月还没有结账，不能进行折旧计算！"));
    EXPECT_FALSE(dialog.YearEdit()->isEnabled()) << "a refusal keeps the selection locked";
    EXPECT_EQ(dialog.ModalResult(), 0) << "and the dialog open";
    dialog.SetMonth(DateTime::fromQDate(opening));
    dialog.RunButton()->click();
    EXPECT_TRUE(dialog.Done);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("操作成功!"));
    EXPECT_EQ(dialog.ModalResult(), mrOk) << "closed after the run";

    // Opened from the menu, it proposes the company's next open month.
    closeMonth("C9", opening);
    DepreciationDialog fromMenu;
    fromMenu.setDataModule(dm.get());
    fromMenu.Initialize();
    fromMenu.SetCompany(QStringLiteral("C9"));
    fromMenu.ProposeMonth();
    EXPECT_EQ(fromMenu.MonthBox()->currentText(), QString::number(opening.addMonths(1).month()));
}

} // namespace

ORVIA_BOTH_BACKENDS(DepreciationRunTest);
