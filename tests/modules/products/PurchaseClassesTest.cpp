// Purchase classes: products assigned to a class (each to one at most) and
// taken out, the duty men replaced as chosen (keys as values, a quote in one
// changes nothing else), and a class's delete, once confirmed, taking its
// assignments in the same delete.
#include "tests/modules/products/ProductsFixture.h"

#include "modules/products/common/GoodsFormParts.h"

#include "modules/products/purchase/TTAF086Form.h"
#include "modules/products/purchase/TTAF086Rule.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/rights/TLeastDialog.h"
#include "platform/ui/Form.h"
#include "platform/ui/grid/GridSelect.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace orvia;
using namespace orvia::modules::products;
using namespace orvia::testing;

namespace {

// Checks the purchase class form and its rule against three tables: TAF086 holds the classes,
// TAF088 links products to them and TAF087 their duty men. The tests insert their rows before
// making the form, act through the rule or the form, then read the result back both by SQL and
// from the form's datasets. Beside the stored classes the form knows two keys of its own, "-1" for
// 全部 and "-2" for 未分类. Message boxes take their replies from boxes.answers, which must be filled
// before the call that asks, and leave their texts in boxes.requests.
class PurchaseClassesTest : public ProductsTest {};

// Works on the rule directly, with the form serving to read lists and delete. The steps build on
// each other: the link and the duty man left by the earlier ones are what the delete at the end
// has to take along.
TEST_P(PurchaseClassesTest, ProductsAndDutyMenAreAssignedAndGoWithTheirClass)
{
    direct(QStringLiteral("INSERT INTO TAF086 (StockClsNo, StockClsName, StockClsCode) VALUES ('21', '电器', 'DQ'), ('22', '日用', 'RY')"));
    auto form = make<TTAF086Form>();
    TTAF086Rule& rule = *form->rule();
    rule.AssignProducts({QStringLiteral("9001"), QStringLiteral("9002")}, QStringLiteral("21"));
    // 9002 already belongs to 21 here, so this second call has to move it: its only link
    // afterwards names 22, while 9001 stays with 21.
    rule.AssignProducts({QStringLiteral("9002")}, QStringLiteral("22"));
    EXPECT_EQ(text(QStringLiteral("SELECT StockClsNo FROM TAF088 WHERE PrdWithinNo = '9002'")), QStringLiteral("22")) << "one class per product";
    // Both products are passed, but only links to the class named are removed. 9001 is linked to
    // 21, so its row survives and the count is 1, not 0.
    rule.UnassignProducts({QStringLiteral("9001"), QStringLiteral("9002")}, QStringLiteral("22"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF088")), 1);
    form->LoadProducts(QStringLiteral("-2"));
    EXPECT_EQ(form->DataSetTAF068.RecordCount(), 1) << "9002 is unclassified again";

    // The smallest and largest keys are the same when the table holds a single employee, which is
    // why the count expected below is 1 or 2.
    const QString a = text(QStringLiteral("SELECT MIN(EmpNo) FROM TAF074")), b = text(QStringLiteral("SELECT MAX(EmpNo) FROM TAF074"));
    // The third key belongs to no employee and must add no row: three keys go in, two duty men at
    // most come out.
    rule.SetClassDutyMen({a, b, QStringLiteral("x') OR ('1'='1")}, QStringLiteral("21"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF087 WHERE StockClsNo = '21'")), a == b ? 1 : 2);
    // The keys passed are the complete new set, not an addition, so a drops out and b alone is
    // left.
    rule.SetClassDutyMen({b}, QStringLiteral("21"));
    EXPECT_EQ(text(QStringLiteral("SELECT DutyManNo FROM TAF087 WHERE StockClsNo = '21'")), b);

    // 21 holds 9001 and a duty man: confirmed, the class and both go together.
    form->Query(QStringLiteral("1=1"));
    // The two child tables must hold rows of 21 at this point, 9001 in TAF088 and b in TAF087.
    // Otherwise the zero counts below would hold even if the delete touched the class alone.
    EXPECT_TRUE(deleteRow(*form, "StockClsNo", "21", {IDOK, IDOK}).contains(QStringLiteral("继续吗？")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF086 WHERE StockClsNo = '21'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF087 WHERE StockClsNo = '21'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF088 WHERE StockClsNo = '21'")), 0);
}

// Runs one form through its modes: Browse, then Assign with its conditions, then Unassign, and the
// duty men last. The class chosen early on, 21, stays the target to the end.
TEST_P(PurchaseClassesTest, TheClassTreeAssignsTickedProductsOfNoClassAndSetsTheDutyMen)
{
    direct(QStringLiteral("INSERT INTO TAF086 (StockClsNo, StockClsName, StockClsCode) VALUES ('21', '电器', 'DQ'), ('22', '日用', 'RY')"));
    // With 9001 in class 22, 9002 is the only product without a class, so the list offered for
    // assigning has exactly one row.
    direct(QStringLiteral("INSERT INTO TAF088 (PrdWithinNo, StockClsNo) VALUES ('9001', '22')"));
    auto form = make<TTAF086Form>();
    QStringList nodes;
    // The iterator visits a parent before its children, in display order, so the list also pins
    // the places of the two pseudo-classes: 全部 first, 未分类 last.
    for (QTreeWidgetItemIterator it(form->TreeView); *it; ++it) nodes << (*it)->text(0);
    EXPECT_EQ(nodes, (QStringList{"全部", "电器", "日用", "未分类"}));

    // Assigning needs a real class.
    boxes.requests.clear();
    // No class has been selected yet, so the action must stop at one message and leave the mode at
    // Browse.
    form->Action(QStringLiteral("ActDistribute"))->Execute();
    EXPECT_EQ(form->Mode(), TTAF086Form::Browse);
    ASSERT_EQ(boxes.requests.size(), 1);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请选择一项具体的采购分类。"));

    form->SelectClass(QStringLiteral("21"));
    form->Action(QStringLiteral("ActDistribute"))->Execute();
    ASSERT_EQ(form->Mode(), TTAF086Form::Assign);
    EXPECT_EQ(listed(form->DataSetTAF068, "PrdWithinNo"), QStringList{"9002"}) << "only products of no class are offered";
    form->SelectClass(QStringLiteral("-2"));
    EXPECT_EQ(form->CurrentClass(), QStringLiteral("21")) << "while assigning the pseudo-classes are refused";
    // The name narrows literally: "%" is no wildcard.
    form->PrdNm->setText(QStringLiteral("100%纯"));
    // Setting the mode again, though it is Assign already, rereads the list with the conditions as
    // they stand. The steps below use it the same way after each change of a condition.
    form->SetMode(TTAF086Form::Assign);
    EXPECT_EQ(listed(form->DataSetTAF068, "PrdWithinNo"), QStringList{"9002"});
    // As a pattern this would match 100%纯棉, with "00%" under the wildcard. As plain text it occurs
    // nowhere in the name, so the empty list tells the two readings apart.
    form->PrdNm->setText(QStringLiteral("1%纯"));
    form->SetMode(TTAF086Form::Assign);
    EXPECT_TRUE(form->DataSetTAF068.IsEmpty());
    form->PrdNm->clear();
    // The series and the class (with what lies below it) narrow them too.
    direct(QStringLiteral("INSERT INTO TAF065 (PrdCatenaNo, PrdCatenaCode, PrdCatenaName, BrdClsNo, StopUseState) VALUES ('41', 'XL', '经典', '51', 1)"));
    // Series 41 hangs on category 51, which joins brand 61 and class 111. 9002 has neither series
    // nor class, so any of these conditions leaves it out.
    direct(QStringLiteral("UPDATE TAF068 SET PrdCatenaNo = '41' WHERE PrdWithinNo = '9001'"));
    // Without this 9001 would still be linked to 22 and never be offered, whatever the conditions.
    direct(QStringLiteral("DELETE FROM TAF088"));
    const struct {
        const char* series;
        const char* cls;
        QStringList products;
    } narrowed[] = {{"41", "", {"9001"}}, {"", "1", {"9001"}}, {"", "111", {"9001"}}, {"", "12", {}}, {"41", "12", {}}, {"", "", {"9001", "9002"}}};
    // Class 1 finds 9001 through the path /1/11/111/, while 12 lies on another branch and has no
    // product. Series 41 with class 12 gives nothing because both conditions must hold. The last
    // row, with both empty, shows that clearing them brings back the full list.
    for (const auto& n : narrowed) {
        form->PrdCatenaNo->SetValues(QString::fromLatin1(n.series));
        form->PrdClsNo->SetValues(QString::fromLatin1(n.cls));
        form->SetMode(TTAF086Form::Assign);
        EXPECT_EQ(listed(form->DataSetTAF068, "PrdWithinNo"), n.products) << n.series << "/" << n.cls;
    }
    // A brand or a class offers only the series of its categories, and clears the series chosen.
    const struct {
        const char* brand;
        const char* cls;
        const char* offered;
    } series[] = {{"62", "", "ID = ''"}, {"61", "", "ID = '41'"}, {"", "12", "ID = ''"}, {"", "1", "ID = '41'"}};
    // Brand 61 and class 1 both lead to category 51 and so to series 41. Brand 62 and class 12
    // have no category, and the filter then compares with an empty key instead of being dropped,
    // which would offer every series.
    for (const auto& c : series) {
        // A series is chosen anew in each round, so that the empty value checked at the end shows
        // it was cleared.
        form->PrdCatenaNo->SetValues(QStringLiteral("41"));
        form->qPrdBrdNo->SetValues(QString::fromLatin1(c.brand));
        form->PrdClsNo->SetValues(QString::fromLatin1(c.cls));
        form->FilterSeriesChooser();
        EXPECT_EQ(form->PrdCatenaNo->Filter(), QLatin1String(c.offered)) << c.brand << "/" << c.cls;
        EXPECT_TRUE(form->PrdCatenaNo->Values().isEmpty());
    }
    form->qPrdBrdNo->SetValues(QString());
    // The last round left class 1 here, which would keep 9002, a product without a class, out of
    // the next list.
    form->PrdClsNo->SetValues(QString());
    // Links 9001 to 22 again, so that 9002 is once more the only product on offer.
    direct(QStringLiteral("INSERT INTO TAF088 (PrdWithinNo, StockClsNo) VALUES ('9001', '22')"));
    form->SetMode(TTAF086Form::Assign);
    // DistributeOK works on the ticked keys. The tick is set once for both calls: a declined
    // question must leave the mode and the tick as they were, or the second call would have
    // nothing to assign.
    form->ProductTicks()->Select(Variant(QStringLiteral("9002")));
    boxes.answers = {IDNO};
    form->DistributeOK();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF088 WHERE StockClsNo = '21'")), 0) << "declined";
    boxes.answers = {IDYES};
    form->DistributeOK();
    EXPECT_EQ(text(QStringLiteral("SELECT StockClsNo FROM TAF088 WHERE PrdWithinNo = '9002'")), QStringLiteral("21"));
    EXPECT_EQ(form->Mode(), TTAF086Form::Browse);
    EXPECT_EQ(listed(form->DataSetTAF068, "PrdWithinNo"), QStringList{"9002"}) << "the class's products";

    // Taking out lists the class's own products.
    form->SetMode(TTAF086Form::Unassign);
    // The mode decides what DistributeOK does with the ticks: in Assign it wrote the link, here it
    // deletes it. The tick is set after the mode change, on the list that mode has loaded.
    form->ProductTicks()->Select(Variant(QStringLiteral("9002")));
    boxes.answers = {IDYES};
    form->DistributeOK();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF088 WHERE StockClsNo = '21'")), 0);

    // The duty men as ticked in the employee dialog.
    const QString emp = text(QStringLiteral("SELECT MIN(EmpNo) FROM TAF074 WHERE StopUseState = 1"));
    // Stands in for showing the dialog: it ticks the one employee's row and returns mrOk as a user
    // would. It captures emp by reference, so it may be called only while this test's locals
    // exist.
    form->runDutyManDialog = [&](TLeastDialog& dialog) {
        TDataSet& rows = dialog.Frame->dataSetCheck;
        for (rows.First(); !rows.Eof(); rows.Next())
            if (rows.FieldByName(QStringLiteral("id")).AsString().trimmed() == emp) {
                rows.Edit();
                rows.FieldByName(QStringLiteral("AddCheckField")).SetValue(Variant(true));
                rows.Post();
            }
        return int(mrOk);
    };
    form->SetDutyMen();
    // The key must reach the table and also the form's own list of duty men, which has to be
    // reread after the dialog.
    EXPECT_EQ(text(QStringLiteral("SELECT DutyManNo FROM TAF087 WHERE StockClsNo = '21'")), emp);
    EXPECT_EQ(listed(form->DataSetTAF074, "EmpNo"), QStringList{emp});
}

// Covers dropping products on a tree node, where the target decides the action: a stored class
// assigns, "-2" takes out, and "-1" is refused beforehand.
TEST_P(PurchaseClassesTest, ProductsDroppedOnAClassAreAssignedThereOrOnUnclassifiedTakenOut)
{
    direct(QStringLiteral("INSERT INTO TAF086 (StockClsNo, StockClsName, StockClsCode) VALUES ('21', '电器', 'DQ'), ('22', '日用', 'RY')"));
    direct(QStringLiteral("INSERT INTO TAF088 (PrdWithinNo, StockClsNo) VALUES ('9001', '22')"));
    auto form = make<TTAF086Form>();
    form->SelectClass(QStringLiteral("-1"));
    EXPECT_FALSE(form->CanDropProductsOn(QStringLiteral("-1"))) << "not on 全部";
    const struct {
        const char* shown;
        const char* target;
        int answer;
        QString linked; // 9001's class after
        QString message;
    } drops[] = {
        {"-1", "21", IDNO, QStringLiteral("22"), QString()},
        {"-1", "21", IDYES, QStringLiteral("21"), QStringLiteral("分配成功！")},
        {"21", "-2", IDYES, QString(), QStringLiteral("分配成功！")},
    };
    // The rows depend on their order, since 9001 keeps the link the previous one left: 22 after
    // the No, 21 after the Yes, none after the drop on "-2". An empty linked value means no link
    // row is left.
    for (const auto& d : drops) {
        form->SelectClass(QString::fromLatin1(d.shown));
        ASSERT_TRUE(form->CanDropProductsOn(QString::fromLatin1(d.target))) << d.target;
        boxes.requests.clear();
        // The first answer is for the question, the second for the success message. After a No
        // only the question appears, so the message is looked at only when more than one box was
        // shown.
        boxes.answers = {d.answer, IDOK};
        form->DropProductsOn(QString::fromLatin1(d.target), {QStringLiteral("9001")});
        EXPECT_EQ(text(QStringLiteral("SELECT StockClsNo FROM TAF088 WHERE PrdWithinNo = '9001'")), d.linked) << d.target;
        EXPECT_EQ(boxes.requests.size() > 1 ? boxes.requests.last().text : QString(), d.message);
        EXPECT_EQ(form->CurrentClass(), QString::fromLatin1(d.answer == IDYES ? d.target : d.shown)) << "No goes back to the class shown";
    }
}

// Uses the form's second page, which goes from the employee to the classes. The toggle works on
// the pair made by the current rows of DataSetEmployees and DataSetTAF087, so both are located
// before it is called.
TEST_P(PurchaseClassesTest, AnEmployeeIsMadeDutyManOfAClassAndNoLongerOne)
{
    direct(QStringLiteral("INSERT INTO TAF086 (StockClsNo, StockClsName, StockClsCode) VALUES ('21', '电器', 'DQ')"));
    direct(QStringLiteral("INSERT INTO TAF088 (PrdWithinNo, StockClsNo) VALUES ('9001', '21')"));
    auto form = make<TTAF086Form>();
    const QString emp = text(QStringLiteral("SELECT MIN(EmpNo) FROM TAF074 WHERE StopUseState = 1"));
    form->PageControl->setCurrentIndex(1);
    ASSERT_TRUE(form->DataSetEmployees.Locate(QStringLiteral("EmpNo"), Variant(emp)));
    EXPECT_EQ(listed(form->DataSetTAF087, "StockClsNo"), (QStringList{"-1", "-2", "21"})) << "the classes and both pseudo-classes";
    ASSERT_TRUE(form->DataSetTAF087.Locate(QStringLiteral("StockClsNo"), Variant(QStringLiteral("21"))));
    // The product list follows the current class row, so this depends on the Locate just above.
    EXPECT_EQ(listed(form->DataSetClassProducts, "PrdNm"), QStringList{"双门冰箱"});
    EXPECT_EQ(form->BtnDutyMan->text(), QStringLiteral("分配"));
    form->ToggleDutyMan();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF087 WHERE StockClsNo = '21' AND DutyManNo = '%1'").arg(emp)), 1);
    EXPECT_EQ(form->DataSetTAF087.FieldByName(QStringLiteral("StockClsNo")).AsString().trimmed(), QStringLiteral("21")) << "the class stays current";
    EXPECT_EQ(form->BtnDutyMan->text(), QStringLiteral("取消分配"));
    form->OnlyDutyMen->setChecked(true);
    EXPECT_EQ(listed(form->DataSetEmployees, "EmpNo"), QStringList{emp});
    // Class 21 is located again after the employee list was narrowed, so that the second toggle
    // surely meets it and not a pseudo-class.
    ASSERT_TRUE(form->DataSetTAF087.Locate(QStringLiteral("StockClsNo"), Variant(QStringLiteral("21"))));
    form->ToggleDutyMan();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF087 WHERE StockClsNo = '21'")), 0);
    EXPECT_EQ(form->BtnDutyMan->text(), QStringLiteral("分配"));
}

TEST_P(PurchaseClassesTest, ADepartmentNarrowsTheEmployeesToThoseOfItsSubtree)
{
    // The employee links go before the departments they name. With both tables emptied, the tree
    // holds just the three departments inserted here.
    direct(QStringLiteral("DELETE FROM TAF183"));
    direct(QStringLiteral("DELETE FROM TAF066"));
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptNm, UP, NoPath, ListSn, StopUseState) VALUES ('D1', '采购部', NULL, '/D1/', 1, 1), "
                          "('D11', '采购一科', 'D1', '/D1/D11/', 1, 1), ('D2', '销售部', NULL, '/D2/', 2, 1)"));
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E81', 'E81', '甲', 1), ('E82', 'E82', '乙', 1), "
                          "('E83', 'E83', '丙', 1)"));
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState) VALUES ('E81', 'D1', 1), ('E82', 'D11', 1), ('E83', 'D2', 1)"));
    auto form = make<TTAF086Form>();
    form->PageControl->setCurrentIndex(1);
    // TAF074 is not emptied, so employees of the seeded account set may be listed too. Only keys
    // beginning with E8, the ones added here, are compared.
    const auto employees = [&] {
        QStringList out;
        for (const QString& e : listed(form->DataSetEmployees, "EmpNo"))
            if (e.startsWith(u"E8")) out << e;
        return out;
    };
    EXPECT_EQ(employees(), (QStringList{"E81", "E82", "E83"})) << "全部";
    const std::pair<const char*, QStringList> cases[] = {{"D1", {"E81", "E82"}}, {"D11", {"E82"}}, {"D2", {"E83"}}};
    // A department takes in what lies below it by path: D1 covers /D1/ and /D1/D11/, hence E81 and
    // E82, whereas D11 gives E82 alone. The list is read straight after the selection, so it must
    // be refilled by then.
    for (const auto& [dept, expected] : cases) {
        ASSERT_TRUE(SelectTreeKey(form->DeptTreeView, QString::fromLatin1(dept), Qt::UserRole)) << dept;
        EXPECT_EQ(employees(), expected) << dept;
    }
}

} // namespace

// A TEST_P suite runs only for the parameters it is instantiated with, so the tests above depend
// on this line.
ORVIA_BOTH_BACKENDS(PurchaseClassesTest);
