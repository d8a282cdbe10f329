// The class-assignment forms of many units: 更改 takes one class per
// dimension from the class dialog, the chosen units end with exactly those
// classes (their others, of every dimension, go), 取消更改 takes every class
// from the chosen units; the supplier form offers only the suppliers without
// the chosen classes.
#include "tests/modules/customers/CustomersFixture.h"

#include "modules/customers/classes/TClassCheckTree.h"
#include "modules/customers/classes/TUnitClassAssignForm.h"
#include "modules/customers/classes/TUnitClassDialog.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace orvia;
using namespace orvia::modules::customers;
using namespace orvia::testing;

namespace {

// Drives the customer and supplier class-assignment forms through their own actions and checks the
// outcome in the tables. SetUp seeds a third unit, two class trees and their assignments. A test
// opens a form with form(), starts an edit, carries units from AllDataSet to SelDataSet with
// move(), then confirms with ActOkExecute. The runClassDialog callback stands in for the user in
// the class dialog and has to be set before an action that opens it.
class UnitClassAssignTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        // GoogleTest's skip and fatal failure only leave the base SetUp, so without this return
        // the inserts would still run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        // Unit 3 is customer and supplier; unit 1 lies in 制造 and 大型, unit 2 (a supplier) in 原料.
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, Start1Dt) "
                              "VALUES ('3', 'U3', '丙公司', 3, 1, 1, '2026-01-01')"));
        // 01 and 02 are the two dimensions. 0101 and 0102 share the parent 01, so they compete for
        // one place, while 0201 under 02 can stand beside either.
        direct(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsName, ParentClsNo, ClsNoPath, ClsNamePath, ListSn, StopUseState) VALUES "
                              "('01', '行业', NULL, '/01/', '/行业/', 1, 1), ('0101', '制造', '01', '/01/0101/', '/行业/制造/', 1, 1), "
                              "('0102', '商贸', '01', '/01/0102/', '/行业/商贸/', 2, 1), ('02', '规模', NULL, '/02/', '/规模/', 2, 1), "
                              "('0201', '大型', '02', '/02/0201/', '/规模/大型/', 3, 1)"));
        direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES (1, '1', '0101'), (2, '1', '0201')"));
        direct(QStringLiteral("INSERT INTO TAF040 (SplClsNo, SplClsName, ParentClsNo, NoPath, NamePath, ListSn) VALUES "
                              "('S1', '供应类', NULL, '/S1/', '/供应类/', 1), ('S101', '原料', 'S1', '/S1/S101/', '/供应类/原料/', 1)"));
        // Unit 2 holds S101 and unit 3 holds no supplier class, which is what tells them apart in
        // the supplier form.
        direct(QStringLiteral("INSERT INTO TAF041 (BlNo, SplNo, SplClsNo) VALUES (1, '2', 'S101')"));
    }
    template <class Form>
    std::unique_ptr<Form> form()
    {
        auto f = std::make_unique<Form>();
        // The fixture keeps ownership of the data module, so the returned form must be gone before
        // the fixture is torn down.
        f->setDataModule(dm.get());
        f->Initialize();
        f->show();
        return f;
    }
    static QStringList keys(TDataSet& rows)
    {
        // The walk leaves the cursor at the end of the dataset, so a caller that needs a current
        // row must locate it afterwards. Sorting frees the comparisons from the dataset's order.
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QStringLiteral("CAUnitNo")).AsString().trimmed();
        out.sort();
        return out;
    }
    static void move(TUnitClassAssignForm& f, const char* unit)
    {
        // ActAddExecute works on the current row, so the Locate comes first. A failed ASSERT
        // leaves only this helper: the test goes on with the unit not moved.
        ASSERT_TRUE(f.AllDataSet.Locate(QStringLiteral("CAUnitNo"), Variant(QString::fromLatin1(unit))));
        f.ActAddExecute();
    }
    QString classes(const char* unit)
    {
        // MIN, MAX and COUNT together prove an exact set of one: "0102,0102,1" leaves no room for
        // another class or a second row. Without rows MIN is NULL and so is the whole text in
        // standard SQL, so a unit without classes is checked by a plain COUNT.
        return text(QStringLiteral("SELECT MIN(CustClsNo) || ',' || MAX(CustClsNo) || ',' || COUNT(*) FROM TAD010 WHERE CustNo = '%1'")
                        .arg(QLatin1String(unit)));
    }
};

TEST_P(UnitClassAssignTest, TheChosenCustomersEndWithExactlyTheChosenClasses)
{
    auto f = form<TTAF071_CustClsDispForm>();
    EXPECT_EQ(keys(f->AllDataSet), QStringList({"1", "3"})) << "customers only";
    EXPECT_EQ(f->ClassText(QStringLiteral("1")), QStringLiteral("行业:制造;规模:大型"));
    EXPECT_EQ(f->AllDataSet.FieldByName(QStringLiteral("Memo")).DisplayLabel(), QStringLiteral("分类"));
    EXPECT_TRUE(f->ClassPanel->isHidden());
    // Runs in place of the dialog's modal loop. Both checked classes lie under 01, so checking
    // 0102 takes the place of 0101.
    f->runClassDialog = [](TUnitClassDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("选择分类窗"));
        EXPECT_EQ(d.CheckedClasses(), QStringList()) << "the choice starts empty";
        d.CheckClass(QStringLiteral("0101"));
        d.CheckClass(QStringLiteral("0102"));
        d.btnYes->click();
    };
    f->ActEditExecute();
    EXPECT_EQ(f->ChosenClassNos(), QStringList({"0102"})) << "one class per dimension";
    EXPECT_EQ(f->ChosenClasses->toPlainText(), QStringLiteral("行业:商贸"));
    EXPECT_FALSE(f->ClassPanel->isHidden());
    // Unit 1 comes with 0101 and 0201, unit 3 with no class, so one OK covers both replacing old
    // classes and giving first ones.
    move(*f, "1");
    move(*f, "3");
    EXPECT_EQ(keys(f->SelDataSet), QStringList({"1", "3"}));
    EXPECT_EQ(keys(f->AllDataSet), QStringList());
    // Emptied so that the last message can only come from this OK; the ASSERT below keeps last()
    // off an empty list.
    boxes.requests.clear();
    f->ActOkExecute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("设置成功!"));
    // 大型 of the other dimension is gone too.
    EXPECT_EQ(classes("1"), QStringLiteral("0102,0102,1"));
    EXPECT_EQ(classes("3"), QStringLiteral("0102,0102,1"));
    EXPECT_EQ(f->TreeCust->Condition().isEmpty(), false) << "the tree shows the classes just given";
    EXPECT_EQ(keys(f->AllDataSet), QStringList({"1", "3"}));
    EXPECT_EQ(f->ClassText(QStringLiteral("3")), QStringLiteral("行业:商贸"));

    // 取消更改: the units of the checked classes; the chosen ones lose every class.
    f->ActUnEditExecute();
    // Both units hold 0102 from the OK above, so both are offered. Only unit 3 is then moved, and
    // unit 1 must keep its class.
    EXPECT_EQ(keys(f->AllDataSet), QStringList({"1", "3"}));
    move(*f, "3");
    f->ActOkExecute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD010 WHERE CustNo = '3'")), 0);
    EXPECT_EQ(classes("1"), QStringLiteral("0102,0102,1"));

    // Nothing chosen: refused, the edit goes on; 取消 in the class dialog ends the edit.
    f->ActEditExecute();
    boxes.requests.clear();
    f->ActOkExecute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("未选择需要设置的客户"));
    // Mode is 1 while the edit is open and 0 once it has ended.
    EXPECT_EQ(f->Mode, 1);
    // Closing without btnYes counts as cancelling. The callback is swapped only now because the
    // ActEditExecute above still needed a confirmed choice.
    f->runClassDialog = [](TUnitClassDialog& d) { d.close(); };
    f->BtnCustClsDispClick();
    EXPECT_EQ(f->Mode, 0);
}

TEST_P(UnitClassAssignTest, TheSupplierFormOffersTheSuppliersWithoutTheChosenClasses)
{
    auto f = form<TTAF071_ProForm>();
    EXPECT_EQ(keys(f->AllDataSet), QStringList({"2", "3"})) << "suppliers only";
    EXPECT_EQ(f->ClassText(QStringLiteral("2")), QStringLiteral("供应类:原料"));
    f->runClassDialog = [](TUnitClassDialog& d) {
        d.CheckClass(QStringLiteral("S101"));
        d.btnYes->click();
    };
    f->ActEditExecute();
    // Unit 2 already has S101 and drops out of the list as soon as the class is chosen.
    EXPECT_EQ(keys(f->AllDataSet), QStringList({"3"}));
    move(*f, "3");
    f->ActOkExecute();
    EXPECT_EQ(text(QStringLiteral("SELECT SplClsNo FROM TAF041 WHERE SplNo = '3'")), QStringLiteral("S101"));
    // Unit 2 was not chosen, so its row must be neither removed nor doubled by the write for unit
    // 3.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF041 WHERE SplNo = '2'")), 1);
}

} // namespace

ORVIA_BOTH_BACKENDS(UnitClassAssignTest);
