// The unit form's dialogs: the renames of a unit with its present name and
// the renames of every unit; the marks dialog writes every changed row in
// one transaction, clearing a mark on the unit's other rows, and "取消"
// drops every pending change.
#include "tests/modules/customers/CustomersFixture.h"

#include "modules/customers/dialogs/TTAF071MarkSetForm.h"
#include "modules/customers/dialogs/TTAS061Dlg.h"
#include "modules/customers/units/TTAF071ExForm.h"

#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::customers;
using namespace orvia::testing;

namespace {

// Checks the rename log and the marks dialog against what the tables hold. The log test makes its
// entries by renaming units through the form, then reads them inside the runLogDialog callback.
// The marks test works the dialog directly, in the order SetUnit, BtnSetClick, edits in the
// datasets, then BtnCanClick or BtnOKClick.
class UnitDialogsTest : public CustomersTest {};

TEST_P(UnitDialogsTest, TheLogListsAUnitsRenamesWithItsPresentNameAndAllUnitsOnDemand)
{
    auto form = make<TTAF071ExForm>();
    // Unit 1 starts as 甲公司, becomes 新甲 and returns to 甲公司. That gives two entries, with the
    // earlier names 甲公司 and 新甲, both shown beside the present name 甲公司.
    for (const char* name : {"新甲", "甲公司"}) {
        ASSERT_TRUE(editRow(*form, "1"));
        type(*form, "CAUnitNm", QString::fromUtf8(name));
        ASSERT_EQ(post(*form), QString());
    }
    // A third entry, of another unit: it must stay out of unit 1's log and brings the list of all
    // units to 3.
    ASSERT_TRUE(editRow(*form, "2"));
    type(*form, "CAUnitNm", QStringLiteral("丙公司"));
    ASSERT_EQ(post(*form), QString());
    // The edit above left unit 2 current, and the log is that of the current row, so unit 1 is
    // located again.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QStringLiteral("1"))));
    QStringList rows, all;
    // The callback runs within ViewModifyLog, so the lists captured by reference are still alive
    // and are filled when it returns.
    form->runLogDialog = [&](TTAS061Dlg& d) {
        for (d.VAS061DataSet.First(); !d.VAS061DataSet.Eof(); d.VAS061DataSet.Next())
            rows << d.VAS061DataSet.FieldByName(QStringLiteral("PrimaryName")).AsString().trimmed() + u'>' +
                        d.VAS061DataSet.FieldByName(QStringLiteral("PrdWithinNm")).AsString().trimmed();
        // An earlier name finds its entry.
        d.EditCAUnitNm->setText(QStringLiteral("新"));
        // Setting the text is enough to filter. Only the entry with the earlier name 新甲 contains
        // 新, and the rows were collected before this narrowing.
        EXPECT_EQ(d.VAS061DataSet.RecordCount(), 1);
        // The full list ignores the 新 typed in the first dialog: it has 2 entries of unit 1 and 1
        // of unit 2.
        d.runAllDialog = [&](TTAS061Dlg& every) { all << QString::number(every.VAS061DataSet.RecordCount()); };
        d.BtnShowAllClick();
    };
    form->ViewModifyLog();
    EXPECT_EQ(rows, QStringList({"甲公司>甲公司", "新甲>甲公司"}));
    EXPECT_EQ(all, QStringList({"3"}));
}

TEST_P(UnitDialogsTest, TheMarksDialogWritesAllChangesInOneTransactionOrDropsThem)
{
    // Address 11 starts with all three marks and 12 with none, so a mark that moves shows as a
    // single changed digit on each.
    direct(QStringLiteral("INSERT INTO TBD030 (ExteriorUnitNo, ExteriorUnitAddressNo, ExteriorUnitAddress, IfReceiveGoodsAddress, "
                          "IfReceiveInvAddress, ContactMark) VALUES ('1', '11', 'a', 1, 1, 1), ('1', '12', 'b', 0, 0, 0)"));
    direct(QStringLiteral("INSERT INTO TAD007 (CustManNo, CustNo, Name, IfReceiveGoodsMan, IfReceiveInvMan, ContactMark) "
                          "VALUES ('41', '1', 'p', 0, 0, 0)"));
    TTAF071MarkSetForm dialog(dm->DBConn);
    dialog.SetUnit(QStringLiteral("1"));
    EXPECT_EQ(dialog.ADODataSet2.RecordCount(), 0) << "a unit without departments";
    const auto mark = [](TADODataSet& ds, const char* key, const char* keyValue, const char* field) {
        ASSERT_TRUE(ds.Locate(QLatin1String(key), Variant(QLatin1String(keyValue))));
        // Post keeps the change in the dataset only; the table gets it at BtnOKClick, which is why
        // the cancelled round finds the old value.
        ds.Edit();
        ds.FieldByName(QLatin1String(field)).SetValue(Variant(true));
        ds.Post();
    };
    // Cancelled: nothing changes.
    dialog.BtnSetClick();
    mark(dialog.ADODataSet1, "ExteriorUnitAddressNo", "12", "IfReceiveGoodsAddress");
    dialog.BtnCanClick();
    // The query returns the mark itself, not a number of rows, so 0 means unmarked.
    EXPECT_EQ(count(QStringLiteral("SELECT IfReceiveGoodsAddress FROM TBD030 WHERE ExteriorUnitAddressNo = '12'")), 0);
    // Confirmed: both rows written, the goods mark moved from 11 to 12 and nothing else of 11 changed.
    dialog.SetUnit(QStringLiteral("1"));
    dialog.BtnSetClick();
    mark(dialog.ADODataSet1, "ExteriorUnitAddressNo", "12", "IfReceiveGoodsAddress");
    // A change in a second table, so that one OK has to write both TBD030 and TAD007.
    mark(dialog.ADODataSet3, "CustManNo", "41", "ContactMark");
    dialog.BtnOKClick();
    // The leading '' makes the whole expression text, so the marks are joined as digits: 1, 1, 1
    // becomes 0, 1, 1 and reads "011".
    EXPECT_EQ(text(QStringLiteral("SELECT '' || IfReceiveGoodsAddress || IfReceiveInvAddress || ContactMark FROM TBD030 WHERE ExteriorUnitAddressNo = '11'")),
              QStringLiteral("011"));
    EXPECT_EQ(count(QStringLiteral("SELECT IfReceiveGoodsAddress FROM TBD030 WHERE ExteriorUnitAddressNo = '12'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT ContactMark FROM TAD007 WHERE CustManNo = '41'")), 1);
    EXPECT_FALSE(dialog.Editing());
}

} // namespace

ORVIA_BOTH_BACKENDS(UnitDialogsTest);
