// Bills taken over from another account set as the origin, on both backends:
// each saved bill with its mapping in one save, the lookups of its base
// records, the resynchronisation and the delete through the driver.
#include "tests/modules/exchange/OutsideImportFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"

#include "modules/exchange/windows/TVQImportSelectFrm.h"
#include "modules/stock-receipts/receipts/TTBC001Form.h"

#include <QCheckBox>
#include <QDateEdit>

using namespace orvia;
using namespace orvia::modules::exchange;
using namespace orvia::modules::stock_receipts;
using namespace orvia::testing;

namespace {

class OutsideBillsTest : public OutsideImportTest {};

TEST_P(OutsideBillsTest, ReceiptsComeWithTheirBaseRecordsAndEachSavedBillWithItsMapping)
{
    originBills();
    auto form = make<TTBC001Form>(1000, 700);
    TRule& rule = *form->GetRule();
    Run run;
    QStringList steps; // what the progress window is told: a record that fails counts as done too
    ImportOutsideKeys(rule, QStringLiteral("TBC001"), originNo, {QStringLiteral("W1"), QStringLiteral("W3"), QStringLiteral("W2")}, run.nos,
                      run.errors, false, [&](int done, int total) { steps << QStringLiteral("%1/%2").arg(done).arg(total); });
    EXPECT_EQ(run.errors, QStringList{QStringLiteral("无法获取外部单号:W3")});
    EXPECT_EQ(steps, (QStringList{QStringLiteral("1/3"), QStringLiteral("2/3"), QStringLiteral("3/3")}));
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

} // namespace

ORVIA_BOTH_BACKENDS(OutsideBillsTest);
