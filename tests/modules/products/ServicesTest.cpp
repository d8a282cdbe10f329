// Service-income classes and items: names and codes of classes unique, a class
// that holds items gets no sub-class (also when the server alone is asked), an
// item saved with its class links in one save, its tax rate at most 1.0 and a
// fixed price given when the price is fixed.
#include "tests/modules/products/ProductsFixture.h"

#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/services/TTAF070Form.h"
#include "modules/products/services/TTAF070Rule.h"
#include "modules/products/services/TTAF070ShowDialog.h"
#include "framework/dialogs/DialogFilterColumn.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include "modules/products/services/TTAF077Form.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "platform/ui/Form.h"
#include "modules/products/units/TTAF184Form.h"

#include "framework/data/bills/BillSql.h"
#include "platform/ui/grid/DBGrid.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace orvia;
using namespace orvia::modules::products;
using namespace orvia::testing;

namespace {

// Drives the service item, service class and unit forms as an operator would, then reads the
// tables back with plain SQL to see what was stored. Setup leaves one item, 31, measured in unit
// 71 and linked to class 41, and the cases build on those keys. Values go in through type() and
// are saved through post(), whose returned text is empty when the save was accepted. Message boxes
// are answered from boxes.answers and recorded in boxes.requests, while dialogs run through hooks
// that a case sets on the form. Rows a form must show from the start are inserted before that form
// is made.
class ServicesTest : public ProductsTest {
protected:
    void SetUp() override
    {
        ProductsTest::SetUp();
        // A skip or fatal failure in the base setup only ends the base function. Without this
        // return the inserts below would run against a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        addServiceClasses();
        // Unit 71 matters later: because this item names it, the unit's delete must be refused.
        direct(QStringLiteral("INSERT INTO TAF070 (ServiceChargeNo, ServiceChargeCode, ServiceChargeName, MainMeasUnitNo, StopUseState) "
                              "VALUES ('31', 'WXF', '维修费', '71', 1)"));
        // This link makes 41 the class that holds items. It is why 41 takes no sub-class and
        // cannot be deleted in the cases below.
        direct(QStringLiteral("INSERT INTO TAF228 (ServiceChargeNo, ServiceChargeClsNo) VALUES ('31', '41')"));
    }
};

TEST_P(ServicesTest, AClassHoldingItemsGetsNoSubClassAndNamesAreUnique)
{
    auto form = make<TTAF077Form>();
    // Each row breaks one rule at a time. The first has an unused name and code but sits under 41,
    // which holds item 31. The next two sit under 42 and repeat first the name, then the code of a
    // class in another branch, so uniqueness is not per parent. The last reuses the name from the
    // refused third row, so it passes only if that row was not stored.
    const struct {
        const char* parent;
        const char* name;
        const char* code;
        QString message;
    } cases[] = {
        {"41", "上门维修", "SM", form->GetPhrase(8222)},
        {"42", "维修", "X1", QStringLiteral("名称不能重复。")},
        {"42", "空调安装", "WX", QStringLiteral("简称不能重复。")},
        {"42", "空调安装", "KTAZ", QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The new class takes the selected node as its parent, so the selection has to come before
        // actAppend.
        ASSERT_TRUE(form->SelectNode(QString::fromLatin1(c.parent)));
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "ServiceChargeClsName", QString::fromUtf8(c.name));
        type(*form, "ServiceChargeClsCode", QString::fromLatin1(c.code));
        const QString shown = post(*form);
        // An empty expected message is tested apart, because endsWith() with an empty string is
        // true for any text and would let an unexpected message pass.
        EXPECT_TRUE(c.message.isEmpty() ? shown.isEmpty() : shown.endsWith(c.message)) << shown.toStdString();
    }
    // The message alone does not prove the refusal; this shows that no child row reached the
    // table.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF077 WHERE ParentClsNo = '41'")), 0);
    // The class number is given at the save, so only the parent's part of the path can be
    // compared.
    EXPECT_EQ(text(QStringLiteral("SELECT NoPath FROM TAF077 WHERE ServiceChargeClsCode = 'KTAZ'")).startsWith(u"/42/"), true);

    // Without the form: the server refuses the child inside the batch.
    TADOConnection& c = dm->DBConn;
    // The insert itself goes straight to the table, with the check queued in the same transaction.
    // The exception may come from any statement in the block; the count after it shows that row 49
    // did not outlive the transaction.
    EXPECT_THROW(
        {
            TADOTransaction tx(c);
            bills::execute(c, QStringLiteral("INSERT INTO TAF077 (ServiceChargeClsNo, ServiceChargeClsName, ServiceChargeClsCode, "
                                             "ParentClsNo, StopUseState) VALUES ('49', '旁路', 'PL', '41', 1)"));
            queueGoodsCheck(c, QStringLiteral("TAF077"), QStringLiteral("41"), QStringLiteral("CHILD"));
            tx.commit();
        },
        std::exception);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF077 WHERE ServiceChargeClsNo = '49'")), 0);
}

TEST_P(ServicesTest, AnItemIsSavedWithItsClassLinks)
{
    auto form = make<TTAF070Form>();
    // Fills every field again on each call and clears FixupPrc, so the calls differ only in code,
    // rate and the fixed flag. The classes are not typed into a field: they are handed to the form
    // and written by the same post.
    const auto append = [&](const char* code, const Variant& rate, bool fixed) {
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "ServiceChargeName", QStringLiteral("安装费"));
        type(*form, "ServiceChargeCode", QString::fromLatin1(code));
        type(*form, "MainMeasUnitNo", QStringLiteral("71"));
        type(*form, "Taxrate", rate);
        type(*form, "IfPrcFixup", Variant(fixed));
        type(*form, "FixupPrc", Variant::null());
        form->SetItemClasses({QStringLiteral("41"), QStringLiteral("42")});
        return post(*form);
    };
    EXPECT_TRUE(append("AZF", Variant(1.5), false).endsWith(QStringLiteral("税率不能超过1.0 ！")));
    // The rate is now valid, so the complaint can only concern the cleared fixed price.
    EXPECT_TRUE(append("AZF", Variant(0.06), true).endsWith(QStringLiteral("没有填写！")));
    // The same empty price is accepted once the price is not fixed.
    EXPECT_EQ(append("AZF", Variant(0.06), false), QString());
    // The item's number is given at the save, so it is looked up by the code typed above.
    const QString item = text(QStringLiteral("SELECT ServiceChargeNo FROM TAF070 WHERE ServiceChargeCode = 'AZF'"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF228 WHERE ServiceChargeNo = '%1'").arg(item)), 2);

    // Re-classed on edit: the links follow; a class that no longer exists is not written.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "ServiceChargeNo", item.toLatin1().constData()));
    // Starting the edit loads the stored links into the rule. An edit that leaves the classes
    // alone therefore begins with the full list and not an empty one.
    EXPECT_EQ(form->rule()->ClsNoList, QStringList({QStringLiteral("41"), QStringLiteral("42")}));
    // The list given here replaces the former one as a whole: 41 is left out, so its link has to
    // go with the save.
    form->SetItemClasses({QStringLiteral("42")});
    type(*form, "Memo", QStringLiteral("上门"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT ServiceChargeClsNo FROM TAF228 WHERE ServiceChargeNo = '%1'").arg(item)), QStringLiteral("42"));

    // The item's delete takes its links with it.
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "ServiceChargeNo", item.toLatin1().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF228 WHERE ServiceChargeNo = '%1'").arg(item)), 0);
}

TEST_P(ServicesTest, AUnitGoesUnderItsParentAndIsNotDeletedWhileNamed)
{
    auto form = make<TTAF184Form>();
    // The selected unit becomes the parent of the one appended next.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("72")));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "MeasUnitName", QStringLiteral("小箱"));
    type(*form, "MeasUnitCode", QStringLiteral("XX"));
    EXPECT_EQ(post(*form), QString());
    const QString child = text(QStringLiteral("SELECT MeasUnitNo FROM TAF184 WHERE MeasUnitName = '小箱'"));
    // Both paths are read as one string. For a new unit numbered n they are /72/n/ and /箱/小箱/,
    // which gives /72/n//箱/小箱/; the double slash is only the seam between them.
    EXPECT_EQ(text(QStringLiteral("SELECT NoPath || NamePath FROM TAF184 WHERE MeasUnitNo = '%1'").arg(child)),
              QStringLiteral("/72/%1//箱/小箱/").arg(child));
    // Unit 71 does not lie under the node selected above, so the list is widened before rows are
    // deleted by key.
    form->ShowAll();
    // 71 is the unit of the products and of item 31.
    deleteRow(*form, "MeasUnitNo", "71");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF184 WHERE MeasUnitNo = '71'")), 1);
    // The child is named by no item and has no units below it, so the same call goes through
    // without a message.
    EXPECT_EQ(deleteRow(*form, "MeasUnitNo", child.toLatin1().constData()), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF184 WHERE MeasUnitNo = '%1'").arg(child)), 0);
}

TEST_P(ServicesTest, TheRateIsTypedOnlyWithValueAddedTaxAndItemsAreClassedTogether)
{
    auto form = make<TTAF070Form>();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // The input control itself is fetched, because the rule under test is whether the operator can
    // type in it, not what the field would accept.
    QWidget* rate = form->MasterControl(QStringLiteral("Taxrate"));
    ASSERT_NE(rate, nullptr);
    EXPECT_FALSE(rate->isEnabled()) << "a new item carries no value-added tax";
    auto* vat = form->findChild<QCheckBox*>(QStringLiteral("wwCheckBox2"));
    ASSERT_NE(vat, nullptr);
    vat->click();
    EXPECT_TRUE(rate->isEnabled());
    type(*form, "Taxrate", Variant(0.06));
    vat->click();
    EXPECT_FALSE(rate->isEnabled());
    // Unticking does more than lock the control: the 0.06 typed before is dropped, so no rate
    // stays behind on an item without the tax.
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("Taxrate")).AsFloat(), 0.0);
    // The answers are queued before the call, OK first and then Yes, for the boxes that cancelling
    // raises. Ending the append here lets the next steps work on the stored items.
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();

    // 设置服务分类 on the current item: its links replaced at once, 待分类 leaves none.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ServiceChargeNo"), Variant(QStringLiteral("31"))));
    // Cleared so that last() below can only be a message from this call; the assertion after it
    // keeps last() from being called on an empty list.
    boxes.requests.clear();
    form->AssignClasses({QStringLiteral("42")});
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("设置成功!"));
    // Class number and ListSn joined: 42/2 is class 42 with ListSn 2. The link from setup was to
    // 41 and gave no ListSn, so both parts come from the assignment.
    EXPECT_EQ(text(QStringLiteral("SELECT ServiceChargeClsNo || '/' || CAST(ListSn AS VARCHAR(10)) FROM TAF228 WHERE ServiceChargeNo = '31'")),
              QStringLiteral("42/2"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ServiceChargeNo"), Variant(QStringLiteral("31"))));
    // -3 is the key of the 待分类 node, not of a stored class. It removes the links and writes none
    // in their place.
    form->AssignClasses({QStringLiteral("-3")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF228 WHERE ServiceChargeNo = '31'")), 0);
}

TEST_P(ServicesTest, TheClassTreeNarrowsTheItemsByCheckedSubtreesAndUnclassedOnes)
{
    direct(QStringLiteral("INSERT INTO TAF077 (ServiceChargeClsNo, ServiceChargeClsName, ServiceChargeClsCode, ParentClsNo, NoPath, "
                          "NamePath, ListSn, StopUseState) VALUES ('421', '空调安装', 'KT', '42', '/42/421/', '/安装/空调安装/', 1, 1)"));
    // With 31 from setup there are now three kinds of item: 31 in the top-level class 41, 32 in
    // the sub-class 421 and 33 in no class.
    direct(QStringLiteral("INSERT INTO TAF070 (ServiceChargeNo, ServiceChargeCode, ServiceChargeName, MainMeasUnitNo, StopUseState) "
                          "VALUES ('32', 'KTF', '空调安装费', '71', 1), ('33', 'QTF', '其他费', '71', 1)"));
    direct(QStringLiteral("INSERT INTO TAF228 (ServiceChargeNo, ServiceChargeClsNo) VALUES ('32', '421')"));
    auto form = make<TTAF070Form>();
    // Looks the node up by key on each call and keeps no pointer, since assigning classes can
    // change which nodes the tree has.
    const auto node = [&](const char* key) {
        for (QTreeWidgetItemIterator it(form->TreeView); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String(key)) return *it;
        // The cast gives both returns the same type; a bare nullptr would not let the lambda's
        // return type be deduced.
        return static_cast<QTreeWidgetItem*>(nullptr);
    };
    // Sorted, so the comparison does not depend on the list's order. The walk leaves the data set
    // past its last row, which is why the steps below locate an item again before acting on it.
    const auto shown = [&] {
        QStringList keys;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            keys << fieldText(form->datasetResult, QStringLiteral("ServiceChargeNo"));
        keys.sort();
        return keys.join(u',');
    };
    ASSERT_NE(node("-3"), nullptr) << "待分类 while an item has no class";
    EXPECT_EQ(node("421")->parent(), node("42"));
    form->TreeView->setCurrentItem(node("-1"));
    EXPECT_EQ(shown(), QStringLiteral("31,32,33"));
    form->TreeView->setCurrentItem(node("42"));
    EXPECT_EQ(shown(), QStringLiteral("32")) << "a class takes its subtree";
    // A checked node adds to the current one and does not replace it: 42 is current and gives 32,
    // the checked 待分类 adds 33, and 41 below adds 31.
    node("-3")->setCheckState(0, Qt::Checked);
    EXPECT_EQ(shown(), QStringLiteral("32,33"));
    node("41")->setCheckState(0, Qt::Checked);
    EXPECT_EQ(shown(), QStringLiteral("31,32,33"));
    form->TreeView->setCurrentItem(node("41"));
    // The current node moves to 41 first, so that 42 counts only through its check mark and its
    // items can leave the list when that mark goes.
    node("42")->setCheckState(0, Qt::Checked);
    EXPECT_EQ(node("421")->checkState(0), Qt::Checked) << "checking takes the subtree";
    node("421")->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(node("42")->checkState(0), Qt::Unchecked) << "unchecking takes the ancestors";
    // Now only 41 is left, both current and checked, so 31 alone remains and is not listed twice.
    node("-3")->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(shown(), QStringLiteral("31"));

    // Once every item has a class, 待分类 goes.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ServiceChargeNo"), Variant(QStringLiteral("31"))));
    node("41")->setCheckState(0, Qt::Unchecked);
    // With the checks gone and the root current the list is full again; before this, item 33 was
    // filtered out and could not be located.
    form->TreeView->setCurrentItem(node("-1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ServiceChargeNo"), Variant(QStringLiteral("33"))));
    // 33 was the last item without a class, so the node has to vanish without the form being
    // opened again.
    form->AssignClasses({QStringLiteral("41")});
    EXPECT_EQ(node("-3"), nullptr);
}

TEST_P(ServicesTest, TheClassFormIsItsTreeAndAClassMovesWithinItsBranch)
{
    direct(QStringLiteral("INSERT INTO TAF077 (ServiceChargeClsNo, ServiceChargeClsName, ServiceChargeClsCode, ParentClsNo, NoPath, "
                          "NamePath, ListSn, StopUseState) VALUES ('421', '空调安装', 'KT', '42', '/42/421/', '/安装/空调安装/', 1, 1), "
                          "('422', '热水器安装', 'RS', '42', '/42/422/', '/安装/热水器安装/', 2, 1)"));
    auto form = make<TTAF077Form>();
    // isVisibleTo() asks whether the widget would show with the form, so the form need not be on
    // screen.
    EXPECT_FALSE(form->ResultGrid()->isVisibleTo(form.get()));
    EXPECT_TRUE(form->TreeView()->isVisibleTo(form.get()));
    // The top node stands for the whole tree and has no row of its own, so there is nothing to
    // edit, delete or browse on it.
    ASSERT_TRUE(form->SelectNode(TTAF077Form::TopKey));
    EXPECT_EQ(form->TreeView()->currentItem()->text(0), QStringLiteral("全部"));
    EXPECT_FALSE(form->Action(QStringLiteral("actEdit"))->isEnabled());
    EXPECT_FALSE(form->Action(QStringLiteral("actDelete"))->isEnabled());
    boxes.requests.clear();
    form->BrowseNode(TTAF077Form::TopKey);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("\"全部\"节点不能浏览。"));

    // The selected node is the one being moved; CanDropOn and DropOn take only the target.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("421")));
    EXPECT_FALSE(form->CanDropOn(QStringLiteral("41"))) << "another top-level branch";
    EXPECT_FALSE(form->CanDropOn(TTAF077Form::TopKey));
    // 422 is a sibling below the same top-level class 42, so the drop is allowed.
    form->DropOn(QStringLiteral("422"));
    // The number path and the name path are both rewritten from the new parent: /42/421/ becomes
    // /42/422/421/, and the names follow in the same order.
    EXPECT_EQ(text(QStringLiteral("SELECT NoPath || NamePath FROM TAF077 WHERE ServiceChargeClsNo = '421'")),
              QStringLiteral("/42/422/421//安装/热水器安装/空调安装/"));

    // A class that items are linked to stays, with the reason.
    form->ShowAll();
    ASSERT_TRUE(form->SelectNode(QStringLiteral("41")));
    const QString refusal = deleteRow(*form, "ServiceChargeClsNo", "41");
    EXPECT_TRUE(refusal.endsWith(QStringLiteral("该服务收入分类已关联服务收入编码，不能删除。"))) << refusal.toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF077 WHERE ServiceChargeClsNo = '41'")), 1);
}

TEST_P(ServicesTest, AUnitAtTheTopOrStoredUnderTheTreesRootHasItsOwnPath)
{
    // This unit keeps the tree root's key as its parent, and the root is part of both its paths.
    // The form has to cope with such a row beside units whose parent is null.
    direct(QStringLiteral("INSERT INTO TAF184 (MeasUnitNo, MeasUnitName, MeasUnitCode, ParentMeasUnit, NoPath, NamePath, StopUseState) "
                          "VALUES ('73', '盒', 'H', '-1', '/-1/73/', '/全部/盒/', 1)"));
    auto form = make<TTAF184Form>();
    ASSERT_TRUE(form->SelectNode(TTAF184Form::TopKey));
    EXPECT_EQ(form->TreeView()->currentItem()->text(0), QStringLiteral("全部"));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "MeasUnitName", QStringLiteral("桶"));
    type(*form, "MeasUnitCode", QStringLiteral("T"));
    EXPECT_EQ(post(*form), QString());
    const QString top = text(QStringLiteral("SELECT MeasUnitNo FROM TAF184 WHERE MeasUnitName = '桶'"));
    // A unit appended at the top gets a null parent and not the key -1. COALESCE is needed because
    // joining a null with || makes the whole string null, which would hide the path as well.
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(ParentMeasUnit, '(null)') || NoPath FROM TAF184 WHERE MeasUnitNo = '%1'").arg(top)),
              QStringLiteral("(null)/%1/").arg(top));

    // Dropped on 全部, the unit stored under "-1" goes to the top with fresh paths.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("73")));
    form->DropOn(TTAF184Form::TopKey);
    // The three parts are (null), /73/ and /盒/: the root has gone from the parent column and from
    // both paths.
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(ParentMeasUnit, '(null)') || NoPath || NamePath FROM TAF184 WHERE MeasUnitNo = '73'")),
              QStringLiteral("(null)/73//盒/"));
}

TEST_P(ServicesTest, TheClassDialogChoosesOneLeafClassForTheListOrTheItemBeingEntered)
{
    // Class 43 gives 安装 a sub-class, which leaves 42 as the only class here that is not a leaf.
    direct(QStringLiteral("INSERT INTO TAF077 (ServiceChargeClsNo, ServiceChargeClsName, ServiceChargeClsCode, ParentClsNo, NoPath, "
                          "NamePath, ListSn, StopUseState) VALUES ('43', '上门安装', 'SMAZ', '42', '/42/43/', '/安装/上门安装/', 1, 1)"));
    auto form = make<TTAF070Form>();
    // Ticks the named nodes in order; answers with the result.
    QStringList checkable, ticks;
    int answer = mrOk;
    // Stands in for running the dialog. It captures ticks and answer by reference, so the steps
    // below change those two and call the form again without setting a new hook.
    form->runClassDialog = [&](TvqBaseCustDialog& dialog) {
        auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("TreeCust"));
        checkable.clear();
        // The offered names are gathered before anything is ticked, so they show the dialog as it
        // opened.
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->flags() & Qt::ItemIsUserCheckable) checkable << (*it)->text(0);
        // The outer loop runs over the names and not over the tree, so nodes are ticked in the
        // order listed. That order decides which one stays, because a later tick takes the place
        // of an earlier one.
        for (const QString& tick : ticks)
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                if ((*it)->text(0) == tick) (*it)->setCheckState(0, Qt::Checked);
        return answer;
    };
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ServiceChargeNo"), Variant(QStringLiteral("31"))));
    ticks = {QStringLiteral("维修"), QStringLiteral("上门安装")};
    boxes.answers = {IDOK};
    form->ChooseListClasses();
    // 待分类 is offered here although item 31 has a class, unlike in the form's own tree, where the
    // node exists only while some item has none.
    EXPECT_EQ(checkable, (QStringList{"维修", "上门安装", "待分类"})) << "a class with sub-classes is not chosen";
    EXPECT_EQ(text(QStringLiteral("SELECT ServiceChargeClsNo FROM TAF228 WHERE ServiceChargeNo = '31'")), QStringLiteral("43"))
        << "one class at most: the last ticked";
    answer = mrCancel;
    ticks = {QStringLiteral("待分类")};
    form->ChooseListClasses();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF228 WHERE ServiceChargeNo = '31'")), 1) << "cancelled";
    answer = mrOk;
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ServiceChargeNo"), Variant(QStringLiteral("31"))));
    boxes.answers = {IDOK};
    form->ChooseListClasses();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF228 WHERE ServiceChargeNo = '31'")), 0) << "待分类 takes it out of every class";

    // "新增" inside the dialog: the class made meanwhile is offered at once, the ticks kept.
    form->runAddClass = [&] {
        direct(QStringLiteral("INSERT INTO TAF077 (ServiceChargeClsNo, ServiceChargeClsName, ServiceChargeClsCode, ParentClsNo, NoPath, "
                              "NamePath, ListSn, StopUseState) VALUES ('44', '保养', 'BY', NULL, '/44/', '/保养/', 9, 1)"));
    };
    ticks = {QStringLiteral("维修")};
    QStringList afterAdd;
    // A copy, so that the hook below can call the former one. Going through form->runClassDialog
    // there would call itself without end. The copy is also what puts the hook back afterwards.
    const auto answerDialog = form->runClassDialog;
    form->runClassDialog = [&](TvqBaseCustDialog& dialog) {
        answerDialog(dialog);
        dialog.findChild<QPushButton*>(QStringLiteral("Vq_2_SetCataButton"))->click();
        auto* tree = dialog.findChild<QTreeWidget*>(QStringLiteral("TreeCust"));
        // Read after the click, with a star for a ticked node. 维修* shows the tick survived the
        // refill, and 保养 shows the new class was read in.
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            afterAdd << (*it)->text(0) + ((*it)->checkState(0) == Qt::Checked ? QStringLiteral("*") : QString());
        return mrCancel;
    };
    form->ChooseListClasses();
    EXPECT_EQ(afterAdd, (QStringList{"维修*", "安装", "上门安装", "保养", "待分类"}));
    // ChooseItemClasses below runs the same hook and needs the version that ticks the names and
    // returns answer.
    form->runClassDialog = answerDialog;

    // While entering, the choice waits for the item's save.
    ASSERT_TRUE(editRow(*form, "ServiceChargeNo", "31"));
    ticks = {QStringLiteral("维修")};
    form->ChooseItemClasses();
    EXPECT_EQ(form->ServiceClsNo->text(), QStringLiteral("维修"));
    // The form already shows the class chosen, but the table must stay empty until post();
    // cancelling the edit could not take back a link written here.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF228 WHERE ServiceChargeNo = '31'")), 0);
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT ServiceChargeClsNo FROM TAF228 WHERE ServiceChargeNo = '31'")), QStringLiteral("41"));
}

TEST_P(ServicesTest, TheDetailListShowsEveryBillLineOfTheItemNarrowedByNumberAndDates)
{
    direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, OperationDt) VALUES ('TBC003', 'FW001', '2026-01-05 10:30:00')"));
    // Two equal lines of one bill are two lines.
    direct(QStringLiteral("INSERT INTO TBC027 (BlKindNo, BlNo, RowNo, ServiceChargeNo, MainMeasUnitNo, Num, TxSum) VALUES "
                          "('TBC003', 'FW001', 1, '31', '71', 1, 100), ('TBC003', 'FW001', 2, '31', '71', 1, 100)"));
    // The hour is late on purpose: a date limit that stopped at midnight at the start of 1
    // February would lose this line.
    direct(QStringLiteral("INSERT INTO TBB001 (BlKindNo, BlNo, OperationDt) VALUES ('TBB001', 'XS001', '2026-02-01 16:00:00')"));
    direct(QStringLiteral("INSERT INTO TBB025 (BlKindNo, BlNo, RowNo, ServiceChargeNo, MainMeasUnitNo, Num, TxSum) VALUES "
                          "('TBB001', 'XS001', 1, '31', '71', 2, 300)"));
    auto form = make<TTAF070Form>();
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ServiceChargeNo"), Variant(QStringLiteral("31"))));
    // Collects the label after each step, so one comparison at the end checks the whole sequence
    // of counts.
    QStringList labels;
    form->runShowDialog = [&](TTAF070ShowDialog& dialog) {
        labels << dialog.LabelShow->text();
        dialog.EdtBillNO->setText(QStringLiteral("XS"));
        dialog.ApplyFilter();
        labels << dialog.LabelShow->text();
        // Emptied so that the next counts come from the dates alone.
        dialog.EdtBillNO->clear();
        // A day counts whole: the line of the last day's afternoon too.
        dialog.dtFrom->setDate(QDate(2026, 2, 1));
        dialog.dtTo->setDate(QDate(2026, 2, 1));
        dialog.ApplyFilter();
        labels << dialog.LabelShow->text();
        // Starts one day after the newest line, so nothing is left.
        dialog.dtFrom->setDate(QDate(2026, 2, 2));
        dialog.dtTo->setDate(QDate(2026, 12, 31));
        dialog.ApplyFilter();
        labels << dialog.LabelShow->text();
        // 显示列: a column moved to the side box leaves the list.
        const auto shown = [&dialog] {
            // Counts the visible columns and not all of them, as hiding a column leaves it in the
            // grid's collection.
            int n = 0;
            for (int i = 0; i < dialog.SerGrid->Columns().Count(); ++i) n += dialog.SerGrid->Columns()[i].Visible() ? 1 : 0;
            return n;
        };
        const int before = shown();
        EXPECT_EQ(before, 10) << "the bill kind and the item number stay hidden";
        dialog.RunColumnDialog = [](TDialogFilterColumn& columns) {
            // In this dialog lbUnselect holds the columns now shown: moving its first entry away
            // with actSelect is what hides a column.
            columns.lbUnselect->setCurrentRow(0);
            columns.lbUnselect->item(0)->setSelected(true);
            columns.actSelect->trigger();
            return mrOk;
        };
        dialog.ChooseColumns();
        EXPECT_EQ(shown(), before - 1);
    };
    form->ShowItemLines();
    // In order: the opening list with 3 lines, the number filter XS with 1, the single day with 1
    // and the later range with 0.
    EXPECT_EQ(labels, (QStringList{"服务费：\"维修费\" ，服务明细记录数：3", "服务费：\"维修费\" ，服务明细记录数：1",
                                   "服务费：\"维修费\" ，服务明细记录数：1", "服务费：\"维修费\" ，服务明细记录数：0"}));
    TTAF070ShowDialog none(dm->DBConn);
    // With 2 as the first argument the label drops the item's name and counts nothing, although
    // item 31 has three lines stored.
    none.ShowItem(2, QStringLiteral("31"), QStringLiteral("维修费"));
    EXPECT_EQ(none.LabelShow->text(), QStringLiteral("服务明细记录数：0"));
}

TEST_P(ServicesTest, TheNavigationFoldsAwayAndComesBackAtItsWidth)
{
    auto form = make<TTAF070Form>();
    // Folding comes first, so the second pass opens a navigation that was really closed and the
    // width checked below is a restored one.
    for (bool shown : {false, true}) {
        (shown ? form->BtnOpen : form->BtnClose)->click();
        EXPECT_EQ(form->TreeView->isVisibleTo(form.get()), shown);
        EXPECT_EQ(form->BtnOpen->isVisibleTo(form.get()), !shown);
    }
    EXPECT_EQ(form->TreeView->parentWidget()->width(), 183);
}

} // namespace

// Runs the cases on both database backends, so SQL added here has to be understood by both.
ORVIA_BOTH_BACKENDS(ServicesTest);
