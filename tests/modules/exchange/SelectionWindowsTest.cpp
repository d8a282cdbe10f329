// The selection windows over another account set as the origin, on both
// backends: the receipt windows' bank and cash terms, names with a blank or a
// quote matched whole, the contract number trimmed; the project window's
// reversed range; base records hidden when mapped for that origin and kind
// only; the pop-up, the question before the import and the choosers' refusals.
#include "tests/modules/exchange/OutsideImportFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "modules/exchange/windows/TImportProgressForm.h"
#include "modules/exchange/windows/TMsgForm.h"
#include "modules/exchange/origins/TSetOutConnFrm.h"
#include "modules/exchange/origins/TTAF340Form.h"
#include "modules/exchange/windows/TVQImportSelectFrm.h"
#include "platform/ui/Screenshot.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

using namespace orvia;
using namespace orvia::modules::exchange;
using namespace orvia::testing;

namespace {

// Each test plants rows with direct() in this account set and with origin() in the other one, then
// works a real window. window() opens it on the origin, control() finds its query boxes, and
// listed() runs the query and turns the rows into one text to compare.
class SelectionWindowsTest : public OutsideImportTest {
protected:
    std::unique_ptr<TVQImportSelectFrm> window(const char* kind)
    {
        // The kind is dereferenced unchecked, so a test may pass only a kind that
        // FindImportSelectKind knows.
        auto w = std::make_unique<TVQImportSelectFrm>(*FindImportSelectKind(QString::fromLatin1(kind)), dm.get());
        w->show();
        // These tests do not go through Execute() and its query pop-up, so the origin has to be
        // chosen here before listed() or BuildFilter() is called.
        w->SelectOrigin(originNo);
        return w;
    }
    // The keys listed, in order, after a query; "(refused)" when the query was refused.
    static QString listed(TVQImportSelectFrm& w)
    {
        // The marker keeps a refused query apart from one that ran and found nothing, which gives
        // an empty text.
        if (!w.Query()) return QStringLiteral("(refused)");
        QStringList keys;
        const QString key = QString::fromLatin1(w.Kind().keyField);
        // The walk leaves the data set past its last row, so a test that reads a field afterwards
        // must call First() again. Trimming keeps padding of the key column out of the compared
        // text.
        for (w.ViewDataSet.First(); !w.ViewDataSet.Eof(); w.ViewDataSet.Next()) keys << w.ViewDataSet.FieldByName(key).AsString().trimmed();
        // Sorted here, the expected lists do not depend on the order in which a backend returns
        // the rows.
        keys.sort();
        return keys.join(u',');
    }
    template <class T> static T* control(TVQImportSelectFrm& w, const char* name)
    {
        // The cast gives null for a missing control and for one of another class alike. ASSERT
        // cannot be used in a function that returns a value, so the failure is only recorded here,
        // and callers assert the pointers before they use them.
        auto* c = qobject_cast<T*>(w.Control(QString::fromLatin1(name)));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
};

TEST_P(SelectionWindowsTest, ReceiptWindowsKeepToTheirBankOrCashAndMatchNamesWhole)
{
    // The two account sets number the same parties differently, X1 here and OX1 there, so a party
    // picked here can find the origin's receipts only by its name.
    direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState) VALUES "
                          "('X1', 'X1', 'O''Brien 商行', 1, 1), ('X2', 'X2', '河西 五金', 1, 1)"));
    // OX3 bears just the part of OX2's name before the blank. A match on part of the name, or on
    // its words, would mix up their receipts R2 and R4.
    origin(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState) VALUES "
                          "('OX1', 'OX1', 'O''Brien 商行', 1, 1), ('OX2', 'OX2', '河西 五金', 1, 1), ('OX3', 'OX3', '河西', 1, 1)"));
    // The columns are the receipt number, the bank or cash mark, the party, the contract number
    // and the bill kind. R3 has the same party as R1 but is a cash receipt, so the X1 case below
    // also shows that the bank term holds together with the party term.
    const char* receipts[][5] = {{"R1", "1", "OX1", "HT-01", "TCB001_2"},
                                 {"R2", "1", "OX2", "", "TCB001_2"},
                                 {"R3", "0", "OX1", "", "TCB001_1"},
                                 {"R4", "1", "OX3", "HT-02", "TCB001_2"}};
    // The five values go into one arg() call, which replaces all places in a single pass; the kind
    // is %5 although it stands second in the column list.
    for (const auto& r : receipts)
        origin(QStringLiteral("INSERT INTO TCB001 (GathBN, BlKindNo, BankCashMark, SquareManTypeNo, SquareManNo, SquareDt, SquareSum, "
                              "ContractNo, BlProcStateNo, BlActStateNo) VALUES ('%1', '%5', %2, 'WLDW', '%3', '2026-12-20', 100, '%4', "
                              "'REA', 'Active')")
                   .arg(QLatin1String(r[0]), QLatin1String(r[1]), QLatin1String(r[2]), QLatin1String(r[3]), QLatin1String(r[4])));

    auto bank = window("TCB001_2");
    auto* party = control<TvqLookUpComboBox2>(*bank, "QSquareManNo");
    auto* contract = control<QLineEdit>(*bank, "QContractNo");
    ASSERT_TRUE(party && contract);
    const struct {
        const char* party;
        const char* contract;
        const char* keys;
    } cases[] = {
        {"", "", "R1,R2,R4"},
        {"X2", "", "R2"}, // "河西 五金" whole, not "河西"
        {"X1", "", "R1"}, // a quote in the name
        {"", "  HT-01 ", "R1"},
        {"", "HT", "R1,R4"},
        {"", "%", ""}, // a typed percent sign is a character
    };
    // Both boxes are set for every case, so no term is left over from the case before. The
    // contract number matches by part, "HT" finding HT-01 and HT-02, while the blanks typed around
    // "  HT-01 " must be dropped or R1 would not be found.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.party) + "/" + c.contract);
        party->SetValue(QString::fromLatin1(c.party));
        contract->setText(QString::fromLatin1(c.contract));
        EXPECT_EQ(listed(*bank), QString::fromLatin1(c.keys));
    }
    EXPECT_EQ(listed(*window("TCB001_1")), QStringLiteral("R3")) << "the cash window takes the cash receipts only";
}

TEST_P(SelectionWindowsTest, PaymentWindowsKeepToTheirBankOrCashAndNarrowByPartyContractAndProject)
{
    // Only X2 is needed here: it leads by name to OX2 and so to P1, while P2 belongs to OX3, whose
    // shorter name must not match.
    direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState) VALUES ('X2', 'X2', '河西 五金', 1, 1)"));
    origin(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState) VALUES "
                          "('OX2', 'OX2', '河西 五金', 1, 1), ('OX3', 'OX3', '河西', 1, 1)"));
    // The payments carry only the number F1; the name checked at the end must come from this row
    // of the origin.
    origin(QStringLiteral("INSERT INTO TCB016 (TypeNo, TypeCode, TypeName) VALUES ('F1', 'F1', '货款')"));
    // P1 and P3 share party and contract and differ only in mark and kind, so a result of P1 alone
    // also proves that the cash payment stays out of the bank window.
    const char* payments[][5] = {{"P1", "1", "OX2", "HT-01", "TCB002_2"},
                                 {"P2", "1", "OX3", "", "TCB002_2"},
                                 {"P3", "0", "OX2", "HT-01", "TCB002_1"}};
    for (const auto& p : payments)
        origin(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, CashBankMark, SquareManTypeNo, SquareManNo, SquareDt, SquareSum, "
                              "ContractNo, MoneyGathPayTypeNo, BlProcStateNo) VALUES ('%1', '%5', %2, 'WLDW', '%3', '2026-12-20', 80, '%4', "
                              "'F1', 'REA')")
                   .arg(QLatin1String(p[0]), QLatin1String(p[1]), QLatin1String(p[2]), QLatin1String(p[3]), QLatin1String(p[4])));

    auto bank = window("TCB002_2");
    auto* party = control<TvqLookUpComboBox2>(*bank, "QSquareMan");
    auto* contract = control<QLineEdit>(*bank, "QContractNo");
    ASSERT_TRUE(party && contract);
    const struct {
        const char* party;
        const char* contract;
        const char* keys;
    } cases[] = {{"", "", "P1,P2"}, {"X2", "", "P1"}, {"", "HT-01", "P1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.party) + "/" + c.contract);
        party->SetValue(QString::fromLatin1(c.party));
        contract->setText(QString::fromLatin1(c.contract));
        EXPECT_EQ(listed(*bank), QString::fromLatin1(c.keys));
    }
    // listed() left the data set at its end. The last case narrowed the rows to P1, so the first
    // row is that payment.
    bank->ViewDataSet.First();
    EXPECT_EQ(bank->ViewDataSet.FieldByName(QStringLiteral("TypeName")).AsString(), QStringLiteral("货款")) << "the fund type's name";
    EXPECT_EQ(listed(*window("TCB002_1")), QStringLiteral("P3")) << "the cash window takes the cash payments only";
}

TEST_P(SelectionWindowsTest, TheProjectWindowRefusesAReversedRangeAndTakesABareFromDate)
{
    auto projects = window("TDF005");
    auto* from = control<QDateEdit>(*projects, "StartDtFrom");
    auto* to = control<QDateEdit>(*projects, "StartDtTo");
    ASSERT_TRUE(from && to);
    from->setDate(QDate(2026, 5, 2));
    to->setDate(QDate(2026, 5, 1));
    // Cleared so that the count of one below belongs to this refusal and not to a message shown
    // earlier.
    boxes.requests.clear();
    OutsideFilter filter;
    EXPECT_FALSE(projects->BuildFilter(filter));
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    // This date stands for an empty box. Taken as a real date it would lie before 2 May 2026, and
    // the range would be refused like the one above.
    to->setDate(QDate(1900, 1, 1));
    OutsideFilter lower;
    ASSERT_TRUE(projects->BuildFilter(lower));
    EXPECT_TRUE(lower.Text().contains(QStringLiteral("\"2026-05-02\""))) << lower.Text().toStdString();
    EXPECT_FALSE(lower.Text().contains(QStringLiteral("23:59:59"))) << "no upper bound";

    // The window still holds the bare from date of 2 May: P1 starts that day at 10:00 and is
    // listed, P2 starts the day before and is not.
    origin(QStringLiteral("INSERT INTO TDF005 (ProjNo, ProjName, NoPath, StartDt) VALUES ('P1', '一期', '/P1/', '2026-05-02 10:00:00'), "
                          "('P2', '二期', '/P2/', '2026-05-01')"));
    EXPECT_EQ(listed(*projects), QStringLiteral("P1"));
}

TEST_P(SelectionWindowsTest, BaseRecordsAreHiddenWhenMappedForThatOriginAndKind)
{
    origin(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES "
                          "('OD1', 'A', '甲部', '/OD1/', '/甲部/', 1), ('OD2', 'B', '乙部', '/OD2/', '/乙部/', 1)"));
    const QString other = makeOrigin(QStringLiteral("other"));
    // OD1 is mapped for this origin under the department kind. OD2 has two mappings that each miss
    // in one point: the right kind for the other origin, and this origin under another kind. Only
    // a lookup that compares both columns hides OD1 and keeps OD2.
    direct(QStringLiteral("INSERT INTO TAF341 (WithinNo, ThirdpartyNo, BasedKind, DataOriginNo) VALUES ('D9', 'OD1', 'TAF066', '%1'), "
                          "('D9', 'OD2', 'TAF066', '%2'), ('E9', 'OD2', 'TAF074', '%1')")
               .arg(originNo, other));
    auto departments = window("TAF066");
    // The test asks only about its own two departments, so other rows of the origin do not matter.
    const QStringList keys = listed(*departments).split(u',');
    EXPECT_FALSE(keys.contains(QStringLiteral("OD1"))) << "mapped for this origin and kind";
    EXPECT_TRUE(keys.contains(QStringLiteral("OD2"))) << "mapped for another origin or kind only";
    // The code and name boxes narrow it.
    control<QLineEdit>(*departments, "edtName")->setText(QStringLiteral("乙"));
    EXPECT_EQ(listed(*departments), QStringLiteral("OD2"));
    // The name box still holds its text, which OD1 does not match, and OD1 is hidden by its
    // mapping as well. The expected empty text means a query that ran, not a refused one.
    control<QLineEdit>(*departments, "edtNo")->setText(QStringLiteral("OD1"));
    EXPECT_EQ(listed(*departments), QString());
}

TEST_P(SelectionWindowsTest, ThePopUpLeadsToTheWindowAndTheImportIsAskedFor)
{
    originBills();
    direct(QStringLiteral("INSERT INTO TAF343 (BlKindNo, DataOriginNo) VALUES ('TBC001', '%1')").arg(originNo));
    // Made directly and not by window(), because this test follows Execute() through its two
    // steps: the query pop-up and then the window itself. A hook takes the place of each modal
    // loop, and what it returns counts as that loop's result.
    TVQImportSelectFrm w(*FindImportSelectKind(QStringLiteral("TBC001")), dm.get());
    const QString database = text(QStringLiteral("SELECT DataOriginSuiteNmName FROM TAF340 WHERE DataOriginNo = '%1'").arg(originNo));
    w.runQueryPopup = [&](TvqRootForm& popup) {
        // Without a database chosen the pop-up stays open.
        w.vqLookUpComboBoxDB->SetValue(QString());
        boxes.requests.clear();
        w.btnQueryOK->click();
        // A result of 0 means that nothing has closed the pop-up yet.
        EXPECT_EQ(popup.ModalResult(), 0);
        EXPECT_FALSE(boxes.requests.isEmpty());
        // EXPECT does not stop the hook, and last() must not be called on an empty list, hence the
        // condition.
        if (!boxes.requests.isEmpty()) EXPECT_EQ(boxes.requests.last().text, QStringLiteral("数据库不能为空，请选择数据库！"));
        w.SelectOrigin(originNo);
        w.btnQueryOK->click();
        return popup.ModalResult();
    };
    w.runModal = [&](TVQImportSelectFrm& shown) {
        // By now the query has run with the origin chosen in the pop-up, and it found both of the
        // origin's bills, W1 and W2.
        EXPECT_EQ(shown.ViewDataSet.RecordCount(), 2);
        // No row is ticked in this test, so the current record is what gets imported: standing on
        // the first row, the question and the selected keys name W1 alone.
        shown.ViewDataSet.First();
        boxes.requests.clear();
        // The answers are used up in order, one for each question: the first click is turned down
        // and leaves the window open, the second is confirmed and closes it.
        boxes.answers = {IDCANCEL, IDOK};
        shown.btnActionImport->click();
        EXPECT_EQ(shown.ModalResult(), 0) << "the question answered No";
        shown.btnActionImport->click();
        EXPECT_EQ(boxes.requests.size(), 2);
        if (!boxes.requests.isEmpty())
            EXPECT_EQ(boxes.requests.last().text,
                      QStringLiteral("是否从服务器（(LOCAL)）中的数据库（") + database + QStringLiteral("）导入以下记录：\nW1"));
        return shown.ModalResult();
    };
    EXPECT_EQ(w.Execute(), mrOk);
    EXPECT_EQ(w.GetSelectedKeys(), QStringList{QStringLiteral("W1")});
}

TEST_P(SelectionWindowsTest, ThePendingWindowListsWhatThisAccountSetLacksSortsByTitleAndExports)
{
    originBills();
    TBillCheck check(dm->DBConn, QStringLiteral("TBC001"));
    TMsgForm pending;
    pending.setDataModule(dm.get());
    int shown = 0;
    QStringList order;
    QTemporaryDir dir;
    // The hook runs only if CheckAndShow() really opens the window, so the counter tells whether
    // the user was asked at all.
    pending.runModal = [&](TMsgForm& w) {
        ++shown;
        // Reads the rows in their present order, unsorted, because the order is what this test is
        // about.
        const auto names = [&] {
            QStringList out;
            for (w.DataSetResult.First(); !w.DataSetResult.Eof(); w.DataSetResult.Next())
                out << w.DataSetResult.FieldByName(QStringLiteral("BaseKindName")).AsString() + u':' +
                           w.DataSetResult.FieldByName(QStringLiteral("ValueName")).AsString();
            return out.join(u',');
        };
        order << names();
        // The same call is made twice on purpose: sorting again by the same column turns the
        // direction round.
        w.SortByColumn(QStringLiteral("ValueName"));
        order << names();
        w.SortByColumn(QStringLiteral("ValueName"));
        order << names();
        // While this object lives it answers the file dialog with a path in the temporary
        // directory, so Export() does not wait for a user.
        ScopedFileChooser chooser([&](const FileChoiceRequest&) { return dir.filePath(QStringLiteral("pending.xls")); });
        EXPECT_TRUE(w.Export());
        w.btnActionCancel->click();
        return w.ModalResult();
    };
    // W1 names a supplier and a product this account set knows by name: nothing to ask.
    EXPECT_EQ(pending.CheckAndShow(check, originNo, QStringLiteral("TBC001"), {QStringLiteral("W1")}), 0);
    // A return value of 0 goes with no window shown, and lets a caller tell "nothing is missing"
    // from the user's cancel in the next call.
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(pending.CheckAndShow(check, originNo, QStringLiteral("TBC001"), {QStringLiteral("W1"), QStringLiteral("W2")}), mrCancel);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(order.size(), 3);
    EXPECT_EQ(order[0], QStringLiteral("商品:不锈钢水槽,外部单位:河西五金")) << "by kind";
    // With these two rows the order by kind and the ascending order by name are the same, so this
    // reversed one is the check that shows the sort at work.
    EXPECT_EQ(order[1], QStringLiteral("外部单位:河西五金,商品:不锈钢水槽")) << "the first click: descending";
    EXPECT_EQ(order[2], QStringLiteral("商品:不锈钢水槽,外部单位:河西五金")) << "the second: ascending";
    // QFileInfo gives size 0 for a file that does not exist, so this covers both a missing and an
    // empty export.
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("pending.xls"))).size() > 0);
}

// The origins' settings with their kinds, the origin dialog, a selection window with its
// query pop-up and its rows, and the pending base data, as a user meets them.
TEST_P(SelectionWindowsTest, TheProgressWindowTakesACancelOnlyWhenAllowedAndAnsweredYes)
{
    TImportProgressForm progress;
    progress.SetLayoutMode(1);
    progress.show();
    EXPECT_FALSE(progress.CancelButton->isVisible());
    EXPECT_EQ(progress.HintLabel->y(), 20);
    EXPECT_EQ(progress.ProgressFile->y(), 46);
    EXPECT_TRUE(progress.TimeLabel->text().isEmpty());
    // Called on a window already shown: the button has to appear at once, without a new show().
    progress.SetCanCancel(true);
    ASSERT_TRUE(progress.CancelButton->isVisible());
    boxes.requests.clear();
    // The first click is answered No and must leave the request unset; only the second, answered
    // Yes, sets it.
    boxes.answers = {IDNO, IDYES};
    QTest::mouseClick(progress.CancelButton, Qt::LeftButton);
    EXPECT_FALSE(progress.CancelRequested());
    QTest::mouseClick(progress.CancelButton, Qt::LeftButton);
    EXPECT_TRUE(progress.CancelRequested());
    ASSERT_EQ(boxes.requests.size(), 2);
    EXPECT_EQ(boxes.requests[0].text, QStringLiteral("要取消下载吗？"));
    EXPECT_EQ(boxes.requests[0].caption, QStringLiteral("提示"));
    EXPECT_EQ(boxes.requests[0].flags, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) << "No is the default";
}

TEST_P(SelectionWindowsTest, Screenshots)
{
    originBills();
    direct(QStringLiteral("INSERT INTO TAF343 (BlKindNo, DataOriginNo) VALUES ('TBC001', '%1')").arg(originNo));
    auto settings = make<TTAF340Form>(900, 560);
    EXPECT_FALSE(saveScreenshot(settings.get(), QStringLiteral("origin-settings")).isEmpty());
    // Each hook is set before the call that opens its window, here the click below. It takes the
    // picture and returns mrCancel, so no window waits for input and nothing is changed.
    settings->runOriginWindow = [&](TvqRootForm& window) {
        window.show();
        EXPECT_FALSE(saveScreenshot(&window, QStringLiteral("origin-list")).isEmpty());
        return mrCancel;
    };
    settings->SetBlConn->click();
    settings->runConnectionWindow = [&](TSetOutConnFrm& dialog) {
        dialog.show();
        EXPECT_FALSE(saveScreenshot(&dialog, QStringLiteral("origin-dialog")).isEmpty());
        return mrCancel;
    };
    settings->ConnectionWindow()->Execute(TSetOutConnFrm::Modify, &dm->DBConn, originNo);

    TVQImportSelectFrm w(*FindImportSelectKind(QStringLiteral("TBC001")), dm.get());
    w.resize(900, 520);
    w.runQueryPopup = [&](TvqRootForm& popup) {
        popup.show();
        EXPECT_FALSE(saveScreenshot(&popup, QStringLiteral("import-select-query")).isEmpty());
        w.btnQueryOK->click();
        return popup.ModalResult();
    };
    w.runModal = [&](TVQImportSelectFrm& shown) {
        shown.show();
        // Ticks the rows so that the picture shows a selection.
        shown.CheckAll->setChecked(true);
        EXPECT_FALSE(saveScreenshot(&shown, QStringLiteral("import-select")).isEmpty());
        return mrCancel;
    };
    // The result is not checked, since the hook cancels; this test fails only when a picture
    // cannot be saved.
    w.Execute();

    TBillCheck check(dm->DBConn, QStringLiteral("TBC001"));
    TMsgForm pending;
    pending.setDataModule(dm.get());
    pending.runModal = [&](TMsgForm& shown) {
        shown.show();
        EXPECT_FALSE(saveScreenshot(&shown, QStringLiteral("import-pending-base-data")).isEmpty());
        return mrCancel;
    };
    // W2 is needed here: W1 alone lacks nothing in this account set, so the window would not open
    // and no picture would be taken.
    pending.CheckAndShow(check, originNo, QStringLiteral("TBC001"), {QStringLiteral("W1"), QStringLiteral("W2")});
}

} // namespace

// A TEST_P runs only for the parameters it is instantiated with, so without this line none of the
// tests above would run on either backend.
ORVIA_BOTH_BACKENDS(SelectionWindowsTest);
