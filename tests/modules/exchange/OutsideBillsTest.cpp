// Bills taken over from another account set as the origin, on both backends:
// each saved bill with its mapping in one save, the lookups of its base
// records, the resynchronisation and the delete through the driver.
#include "tests/modules/exchange/OutsideImportFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"

#include "modules/exchange/driver/ImportWithWindows.h"
#include "modules/exchange/windows/TMsgForm.h"
#include "modules/exchange/windows/TVQImportSelectFrm.h"
#include "modules/stock-receipts/receipts/TTBC001Form.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace orvia;
using namespace orvia::modules::exchange;
using namespace orvia::modules::stock_receipts;
using namespace orvia::testing;

namespace {

class OutsideBillsTest : public OutsideImportTest {};

TEST_P(OutsideBillsTest, ReceiptsComeWithTheirBaseRecordsAndEachSavedBillWithItsMapping)
{
    originBills();
    // W4 is refused by this account set when it is saved.
    originBill("W4", "OS1", "OP1", 100, 13);
    db->executeScript(sql("CREATE TRIGGER RefuseW4 BEFORE INSERT ON TBC001 WHEN NEW.Memo = '外来W4' BEGIN SELECT RAISE(ABORT, '拒收W4'); END",
                          "CREATE FUNCTION refuse_w4() RETURNS trigger AS $$ BEGIN IF NEW.memo = '外来W4' THEN RAISE EXCEPTION '拒收W4'; "
                          "END IF; RETURN NEW; END $$ LANGUAGE plpgsql; "
                          "CREATE TRIGGER RefuseW4 BEFORE INSERT ON tbc001 FOR EACH ROW EXECUTE FUNCTION refuse_w4()"));
    auto form = make<TTBC001Form>(1000, 700);
    TRule& rule = *form->GetRule();
    Run run;
    QStringList steps; // what the progress window is told: a record that fails counts as done too
    ImportOutsideKeys(rule, QStringLiteral("TBC001"), originNo,
                      {QStringLiteral("W1"), QStringLiteral("W3"), QStringLiteral("W4"), QStringLiteral("W2")}, run.nos, run.errors, false,
                      [&](int done, int total) { steps << QStringLiteral("%1/%2").arg(done).arg(total); });
    ASSERT_EQ(run.errors.size(), 2) << run.errors.join(u'|').toStdString();
    EXPECT_EQ(run.errors[0], QStringLiteral("无法获取外部单号:W3"));
    // The server keeps the database's own words in its log; the message says the save was undone.
    EXPECT_TRUE(run.errors[1].contains(QStringLiteral("全部更新已撤销"))) << run.errors[1].toStdString();
    EXPECT_EQ(steps, (QStringList{QStringLiteral("1/4"), QStringLiteral("2/4"), QStringLiteral("3/4"), QStringLiteral("4/4")}));
    // The refused bill has no mapping and left nothing behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC040 WHERE ExteriorBlNo = 'W4'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC001 WHERE Memo = '外来W4'")), 0);
    ASSERT_EQ(run.nos.size(), 2) << run.errors.join(u'|').toStdString();
    const QString w1 = run.nos[0], w2 = run.nos[1];
    // W1: the supplier and product this account set has by name, mapped to the origin's numbers.
    EXPECT_EQ(text(QStringLiteral("SELECT CAUnitNo FROM TBC001 WHERE BlNo = '%1'").arg(w1)), QStringLiteral("S1"));
    EXPECT_EQ(text(QStringLiteral("SELECT PrdWithinNo FROM TBC002 WHERE BlNo = '%1'").arg(w1)), QStringLiteral("9001"));
    EXPECT_EQ(text(QStringLiteral("SELECT WithinNo FROM TAF341 WHERE ThirdpartyNo = 'OS1' AND BasedKind = 'TAF071' AND DataOriginNo = '%1'")
                       .arg(originNo)),
              QStringLiteral("S1"));
    // The line: one for the whole bill, its rate the tax over the untaxed sum.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Taxrate FROM TBC002 WHERE BlNo = '%1'").arg(w1)).toDouble(), 0.13);
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT TxSum FROM TBC002 WHERE BlNo = '%1'").arg(w1)).toDouble(), 113);
    // W2: a supplier and a product made from the origin's rows, the product with the first unit.
    const QString supplier = text(QStringLiteral("SELECT CAUnitNo FROM TBC001 WHERE BlNo = '%1'").arg(w2));
    EXPECT_EQ(text(QStringLiteral("SELECT CAUnitNm FROM TAF071 WHERE CAUnitNo = '%1'").arg(supplier)), QStringLiteral("河西五金"));
    const QString product = text(QStringLiteral("SELECT PrdWithinNo FROM TBC002 WHERE BlNo = '%1'").arg(w2));
    EXPECT_EQ(text(QStringLiteral("SELECT MainMeasUnitNo FROM TAF068 WHERE PrdWithinNo = '%1'").arg(product)), QStringLiteral("71"));
    // One mapping a saved bill.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC040 WHERE BlKindNo = 'TBC001' AND DataOriginNo = '%1'").arg(originNo)), 2);
    EXPECT_EQ(text(QStringLiteral("SELECT WithinBlNo FROM TBC040 WHERE ExteriorBlNo = 'W2'")), w2);
    EXPECT_FALSE(IsOutsideNoUnmapped(QStringLiteral("TBC001"), w1, false, &dm->DBConn));

    // The outside bill changes; the resynchronisation rewrites its own bill only.
    origin(QStringLiteral("UPDATE TBC001 SET Memo = '改过' WHERE BlNo = 'W1'"));
    QStringList errors;
    ResyncOutsideBills(rule, QStringLiteral("TBC001"), {w1}, errors);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT Memo FROM TBC001 WHERE BlNo = '%1'").arg(w1)), QStringLiteral("改过"));
    EXPECT_EQ(text(QStringLiteral("SELECT Memo FROM TBC001 WHERE BlNo = '%1'").arg(w2)), QStringLiteral("外来W2"));

    // The delete takes the bill and its mapping.
    EXPECT_EQ(DeleteImportedRecords(rule, QStringLiteral("TBC001"), {w2}, false), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC001 WHERE BlNo = '%1'").arg(w2)), 0);
    EXPECT_TRUE(IsOutsideNoUnmapped(QStringLiteral("TBC001"), w2, false, &dm->DBConn));
}

TEST_P(OutsideBillsTest, TheSelectionWindowListsWhatWasNotTakenOverAndTakesTheRowUnderTheCursor)
{
    originBills();
    direct(QStringLiteral("INSERT INTO TAF343 (BlKindNo, DataOriginNo) VALUES ('TBC001', '%1')").arg(originNo));
    TVQImportSelectFrm window(*FindImportSelectKind(QStringLiteral("TBC001")), dm.get());
    window.show();
    // The query pop-up comes with the kind's linked origin, fixed.
    int popups = 0;
    window.runQueryPopup = [&](TvqRootForm& popup) {
        ++popups;
        EXPECT_EQ(popup.Caption(), QStringLiteral("导入") + dm->GetBillKindName(QStringLiteral("TBC001")) + QStringLiteral("查询"));
        EXPECT_EQ(window.OriginNo(), originNo);
        EXPECT_EQ(window.ServerName(), QStringLiteral("(LOCAL)"));
        EXPECT_FALSE(window.vqLookUpComboBoxServer->isEnabled());
        EXPECT_FALSE(window.vqLookUpComboBoxDB->isEnabled());
        window.btnQueryOK->click();
        return popup.ModalResult();
    };
    boxes.requests.clear();
    const bool listed = window.ActQuery();
    ASSERT_TRUE(listed) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(window.ViewDataSet.RecordCount(), 2);
    // Nothing ticked: the row under the cursor.
    window.ViewDataSet.Last();
    EXPECT_EQ(window.GetSelectedKeys(), QStringList{QStringLiteral("W2")});
    window.CheckAll->setChecked(true);
    EXPECT_EQ(window.GetSelectedKeys().size(), 2);

    // A bill taken over from this origin is no longer offered.
    auto form = make<TTBC001Form>(1000, 700);
    import(*form->GetRule(), {QStringLiteral("W1")});
    ASSERT_TRUE(window.Query());
    EXPECT_EQ(window.ViewDataSet.RecordCount(), 1);
    EXPECT_EQ(window.ViewDataSet.FieldByName(QStringLiteral("BlNo")).AsString(), QStringLiteral("W2"));
    // Another kind's mapping of the same number hides nothing.
    direct(QStringLiteral("DELETE FROM TBC040"));
    direct(QStringLiteral("INSERT INTO TBC040 (BlKindNo, ExteriorBlNo, WithinBlNo, DataOriginNo) VALUES ('TBC001_2', 'W2', 'X', '%1')").arg(originNo));
    ASSERT_TRUE(window.Query());
    EXPECT_EQ(window.ViewDataSet.RecordCount(), 2);

    // The date range narrows; an empty origin view is named.
    auto* from = qobject_cast<QDateEdit*>(window.Control(QStringLiteral("QdtFrom")));
    ASSERT_NE(from, nullptr);
    from->setDate(QDate(2026, 12, 21));
    ASSERT_TRUE(window.Query());
    EXPECT_EQ(window.ViewDataSet.RecordCount(), 0);
    // A kind without an origin offers the origins' settings and opens no pop-up; an origin
    // without the kind's interface view is named.
    TVQImportSelectFrm payments(*FindImportSelectKind(QStringLiteral("TCB002_2")), dm.get());
    payments.runQueryPopup = [](TvqRootForm&) {
        ADD_FAILURE() << "no pop-up without an origin";
        return mrCancel;
    };
    boxes.requests.clear();
    boxes.answers = {IDNO};
    EXPECT_EQ(payments.Execute(), mrCancel);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该单据还没有设置数据来源，是否现在设置？"));
    boxes.requests.clear();
    payments.SelectOrigin(originNo);
    m_originDb->execute(QStringLiteral("DROP VIEW VCB002_Import"));
    EXPECT_FALSE(payments.Query());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("来源账套"))) << boxes.requests.last().text.toStdString();
    EXPECT_TRUE(boxes.requests.last().text.endsWith(QStringLiteral("不存在接口视图，不能进行数据导入！"))) << boxes.requests.last().text.toStdString();
}

// The import as the receipt form starts it: each window answered as a user would, the pending window
// only when this account set lacks something, the progress window counting the bills taken over.
TEST_P(OutsideBillsTest, TheFormsImportGoesThroughItsWindowsAndCountsTheBillsInTheProgressWindow)
{
    originBills();
    direct(QStringLiteral("INSERT INTO TAF343 (BlKindNo, DataOriginNo) VALUES ('TBC001', '%1')").arg(originNo));
    auto form = make<TTBC001Form>(1000, 700);
    struct Seen {
        QStringList hints, listed;
        int pending = 0;
        bool goOnPastPending = true;
    };
    // `choose` answers the selection window; the timer answers what is modal and reads the progress window.
    const auto importWith = [&](const std::function<void(TVQImportSelectFrm&)>& choose, Seen& seen, Run& run) {
        QElapsedTimer since;
        since.start();
        QTimer user;
        user.setInterval(0);
        QObject::connect(&user, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == u"ImportProgressForm" && w->isVisible())
                    if (const auto* hint = w->findChild<QLabel*>(QStringLiteral("HintLabel"));
                        hint && !hint->text().isEmpty() && (seen.hints.isEmpty() || seen.hints.last() != hint->text()))
                        seen.hints << hint->text();
            auto* modal = qobject_cast<TForm*>(QApplication::activeModalWidget());
            if (!modal) return;
            if (since.elapsed() > 30000) {
                ADD_FAILURE() << "a window was left open: " << modal->objectName().toStdString();
                modal->setModalResult(mrCancel);
            } else if (modal->objectName() == u"QueryPopup") {
                auto* ok = modal->findChild<QPushButton*>(QStringLiteral("btnQueryOK"));
                if (ok) ok->click();
                else modal->setModalResult(mrCancel);
            } else if (auto* select = qobject_cast<TVQImportSelectFrm*>(modal)) {
                for (select->ViewDataSet.First(); !select->ViewDataSet.Eof(); select->ViewDataSet.Next())
                    seen.listed << select->ViewDataSet.FieldByName(QStringLiteral("BlNo")).AsString();
                boxes.answers = {IDOK};
                choose(*select);
            } else if (auto* pending = qobject_cast<TMsgForm*>(modal)) {
                ++seen.pending;
                (seen.goOnPastPending ? pending->btnOK : pending->btnActionCancel)->click();
            }
        });
        user.start();
        ImportOutsideBillsWithWindows(*form->GetRule(), QStringLiteral("TBC001"), run.nos, run.errors);
    };

    // W1 under the cursor, nothing ticked: all it names is here, so no pending window.
    Seen first;
    Run one;
    importWith(
        [](TVQImportSelectFrm& select) {
            ASSERT_TRUE(select.ViewDataSet.Locate(QStringLiteral("BlNo"), {Variant(QStringLiteral("W1"))}));
            select.btnActionImport->click();
        },
        first, one);
    EXPECT_TRUE(one.errors.isEmpty()) << one.errors.join(u'|').toStdString();
    ASSERT_EQ(one.nos.size(), 1);
    EXPECT_EQ(first.listed, (QStringList{QStringLiteral("W1"), QStringLiteral("W2")}));
    EXPECT_EQ(first.pending, 0);
    EXPECT_EQ(first.hints, (QStringList{QStringLiteral("正在初始化"), QStringLiteral("已完成导入1/1")}));
    EXPECT_EQ(text(QStringLiteral("SELECT WithinBlNo FROM TBC040 WHERE ExteriorBlNo = 'W1'")), one.nos[0]);

    // Only W2 is left to offer; its supplier and product are pending, and going on takes them over too.
    Seen second;
    Run two;
    importWith(
        [](TVQImportSelectFrm& select) {
            select.CheckAll->setChecked(true);
            select.btnActionImport->click();
        },
        second, two);
    EXPECT_TRUE(two.errors.isEmpty()) << two.errors.join(u'|').toStdString();
    EXPECT_EQ(two.nos.size(), 1);
    EXPECT_EQ(second.listed, QStringList{QStringLiteral("W2")});
    EXPECT_EQ(second.pending, 1);
    EXPECT_EQ(second.hints, (QStringList{QStringLiteral("正在初始化"), QStringLiteral("已完成导入1/1")}));

    // Cancelled in the selection window: nothing is taken over and nothing is reported.
    direct(QStringLiteral("DELETE FROM TBC040"));
    Seen third;
    Run none;
    importWith([](TVQImportSelectFrm& select) { select.btnActionCancel->click(); }, third, none);
    EXPECT_TRUE(none.nos.isEmpty());
    EXPECT_TRUE(none.errors.isEmpty());
    EXPECT_TRUE(third.hints.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC040")), 0);

    // Cancelled in the pending window (W5's supplier is new here): nothing either, and no progress window.
    origin(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState) VALUES ('OS3', 'OS3', '北岸木业', 2, 1)"));
    originBill("W5", "OS3", "OP1", 100, 13);
    Seen fourth;
    fourth.goOnPastPending = false;
    Run refused;
    importWith(
        [](TVQImportSelectFrm& select) {
            ASSERT_TRUE(select.ViewDataSet.Locate(QStringLiteral("BlNo"), {Variant(QStringLiteral("W5"))}));
            select.btnActionImport->click();
        },
        fourth, refused);
    EXPECT_EQ(fourth.pending, 1);
    EXPECT_TRUE(refused.nos.isEmpty());
    EXPECT_TRUE(refused.errors.isEmpty());
    EXPECT_TRUE(fourth.hints.isEmpty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC040")), 0);
}

} // namespace

ORVIA_BOTH_BACKENDS(OutsideBillsTest);
