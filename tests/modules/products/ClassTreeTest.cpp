// The self-maintaining class tree: a class without children is last-level, a
// class that gets a child (added, moved in, or by an edit of the parent) is a
// group, a parent left without children is last-level again; a leaf that a
// category names takes no child, refused before anything is written and again
// by the server inside a batch that bypasses the form; a moved subtree gets
// every path.
#include "tests/modules/products/ProductsFixture.h"

#include "modules/products/classes/TTAF067_1Form.h"
#include "modules/products/classes/TTAF067_2Form.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/common/TSetHoverButton.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "framework/forms/sheet/TSaveForm.h"
#include "modules/products/products/TTAF068Rule.h"

#include "framework/data/bills/BillSql.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolBar>
#include <QWidget>

using namespace orvia;
using namespace orvia::modules::products;
using namespace orvia::testing;

namespace {

// Checks how classes in TAF067 are added, moved, edited and deleted, through the tree form
// TTAF067_2Form, the list form TTAF067_1Form and direct calls on the connection. The form helpers
// return the message shown, an empty string meaning that the step was accepted, and marks() and
// path() then read what was written. Steps inside a test build on each other, since a class made
// or moved early decides what a later step meets. Category 51 on class 111 is the reference that
// makes most refusals happen, so 111 serves as the leaf in use.
class ClassTreeTest : public ProductsTest {
protected:
    // Class: last-level mark, service-equipment mark, business-opportunity mark.
    QString marks(const char* cls)
    {
        // The marks are read as three digits: "100" is a last-level class without the other two
        // marks, "000" a group.
        return text(QStringLiteral("SELECT CAST(LastClsMark AS VARCHAR(1)) || CAST(ServiceEquipmentMark AS VARCHAR(1)) || "
                                   "CAST(BChanceClsMark AS VARCHAR(1)) FROM TAF067 WHERE ClsNo = '%1'")
                        .arg(QLatin1String(cls)));
    }
    // Both paths are joined as they are, so the double slash shows where the numbers end and the
    // names begin: "/1/12/111//家电/空调/双门/".
    QString path(const char* cls)
    {
        return text(QStringLiteral("SELECT NoPath || NamePath FROM TAF067 WHERE ClsNo = '%1'").arg(QLatin1String(cls)));
    }
    // The selected node becomes the parent of the new class, so it has to be chosen before the
    // append starts. The result is whatever post() reports, and the caller decides whether a
    // refusal was expected.
    QString appendUnder(TTAF067_2Form& form, const QString& node, const char* name, const char* code)
    {
        EXPECT_TRUE(form.SelectNode(node));
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "ClsName", QString::fromUtf8(name));
        type(form, "ClsCd", QString::fromLatin1(code));
        return post(form);
    }
    QString drop(TTAF067_2Form& form, const char* cls, const QString& target)
    {
        // Cleared first, so that a message from an earlier step is not taken for the answer to
        // this move.
        boxes.requests.clear();
        // The selected class is the one that moves; DropOn receives only its new parent.
        EXPECT_TRUE(form.SelectNode(QString::fromLatin1(cls)));
        form.DropOn(target);
        return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
    }
};

TEST_P(ClassTreeTest, TheLastLevelMarksFollowEveryAppendDeleteMoveAndParentEdit)
{
    auto form = make<TTAF067_2Form>();
    // Class 12 is a leaf that no category names, so it may take a child.
    EXPECT_EQ(appendUnder(*form, QStringLiteral("12"), "变频", "BP"), QString());
    const QString added = text(QStringLiteral("SELECT ClsNo FROM TAF067 WHERE ClsName = '变频'"));
    // The number is used in the queries below, which would say nothing about the new class if it
    // were empty.
    ASSERT_FALSE(added.isEmpty());
    EXPECT_EQ(marks("12"), QStringLiteral("000")) << "a parent is a group and loses its leaf marks";
    EXPECT_EQ(marks(added.toLatin1().constData()), QStringLiteral("100"));

    // A leaf that a category names takes no child: nothing is written, its order neither.
    const int listSn = count(QStringLiteral("SELECT ListSn FROM TAF067 WHERE ClsNo = '111'"));
    EXPECT_TRUE(appendUnder(*form, QStringLiteral("111"), "三门", "SM3").contains(QStringLiteral("已设置品牌类型")));
    const QString refused = drop(*form, "12", QStringLiteral("111"));
    // The message has to open with the general failure text and also give the reason.
    EXPECT_TRUE(refused.startsWith(failed(QString())) && refused.contains(QStringLiteral("已设置品牌类型"))) << refused.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT ParentClsNo FROM TAF067 WHERE ClsNo = '12'")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF067 WHERE ParentClsNo = '111'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT ListSn FROM TAF067 WHERE ClsNo = '111'")), listSn);
    EXPECT_EQ(marks("111"), QStringLiteral("100"));

    // Deleting the only child makes the parent last-level again.
    form->ShowAll();
    EXPECT_EQ(deleteRow(*form, "ClsNo", added.toLatin1().constData()), QString());
    EXPECT_EQ(marks("12"), QStringLiteral("100"));

    // Moving the only child away does the same; the new parent becomes a group.
    EXPECT_EQ(drop(*form, "111", QStringLiteral("12")), QString());
    EXPECT_EQ(path("111"), QStringLiteral("/1/12/111//家电/空调/双门/"));
    EXPECT_EQ(marks("11"), QStringLiteral("100"));
    EXPECT_EQ(marks("12"), QStringLiteral("000"));

    // An edit that changes the parent goes the move's way.
    form->ShowAll();
    ASSERT_TRUE(editRow(*form, "ClsNo", "111"));
    // Typing another parent and posting has to do all that a drop does. It takes 111 back to 11,
    // so the paths and both marks return to what they were.
    type(*form, "ParentClsNo", QStringLiteral("11"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(path("111"), QStringLiteral("/1/11/111//家电/冰箱/双门/"));
    EXPECT_EQ(marks("11"), QStringLiteral("000"));
    EXPECT_EQ(marks("12"), QStringLiteral("100"));
}

TEST_P(ClassTreeTest, AThreeLevelMoveRewritesEveryPath)
{
    auto form = make<TTAF067_2Form>();
    // The new class is made at the top of the tree, next to class 1, so that the whole tree of 1
    // can move below it.
    EXPECT_EQ(appendUnder(*form, TvqBaseCustomizeTreeForm::TopKey, "电器", "DQ"), QString());
    const QString top = text(QStringLiteral("SELECT ClsNo FROM TAF067 WHERE ClsName = '电器'"));
    EXPECT_EQ(drop(*form, "1", top), QString());
    // With a top numbered 1001, class 111 goes from "/1/11/111/" to "/1001/1/11/111/". The classes
    // checked lie at three depths, and only 1 was moved by hand.
    const struct {
        const char* cls;
        QString path;
    } moved[] = {{"1", QStringLiteral("/%1/1//电器/家电/")},
                 {"11", QStringLiteral("/%1/1/11//电器/家电/冰箱/")},
                 {"111", QStringLiteral("/%1/1/11/111//电器/家电/冰箱/双门/")},
                 {"12", QStringLiteral("/%1/1/12//电器/家电/空调/")}};
    for (const auto& m : moved) EXPECT_EQ(path(m.cls), m.path.arg(top)) << m.cls;
    EXPECT_EQ(marks(top.toLatin1().constData()), QStringLiteral("000"));
}

TEST_P(ClassTreeTest, TheServerRefusesAFirstChildOfALeafInUseInsideTheBatch)
{
    TADOConnection& c = dm->DBConn;
    // The transaction lives inside this block, so the exception leaves it before the checks below
    // run. Insert and check belong to the same transaction, and a refusal must take the insert
    // with it.
    EXPECT_THROW(
        {
            TADOTransaction tx(c);
            bills::execute(c, QStringLiteral("INSERT INTO TAF067 (ClsNo, ClsCd, ClsName, ParentClsNo, StopUseState) "
                                             "VALUES ('999', 'X', '旁路', '111', 1)"));
            queueGoodsCheck(c, QStringLiteral("TAF067"), QStringLiteral("999"), QStringLiteral("SAVE"));
            tx.commit();
        },
        std::exception);
    // The exception alone does not prove that nothing was written; this count does.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF067 WHERE ClsNo = '999'")), 0);
    // The product form's move of the same kind is refused the same way and changes nothing.
    EXPECT_THROW(MoveProductClass(c, QStringLiteral("12"), QStringLiteral("111")), std::exception);
    EXPECT_EQ(text(QStringLiteral("SELECT ParentClsNo FROM TAF067 WHERE ClsNo = '12'")), QStringLiteral("1"));
    MoveProductClass(c, QStringLiteral("12"), QStringLiteral("-1"));
    // Tests for NULL itself, which is how a class at the top is stored; an empty string would not
    // pass.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ParentClsNo FROM TAF067 WHERE ClsNo = '12'")).isNull());
    EXPECT_EQ(path("12"), QStringLiteral("/12//空调/"));
    // -2 is a node of the tree but no place for a class, so the call returns without an error and
    // the path stays.
    MoveProductClass(c, QStringLiteral("12"), QStringLiteral("-2"));
    EXPECT_EQ(path("12"), QStringLiteral("/12//空调/")) << "the unclassified node moves nothing";
}

TEST_P(ClassTreeTest, TheListOfLastLevelClassesMakesPricesAndDeletesOnlyUnusedOnes)
{
    auto form = make<TTAF067_1Form>();
    // Only classes without children are listed: 1 and 11 are groups and do not appear.
    EXPECT_EQ(listed(form->datasetResult, "ClsNo"), QStringList({"111", "12"}));

    // A class made here is last-level, without a parent until it is grouped.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // Typed with blanks around it; the query below finds the name without them, so they are cut
    // off before saving.
    type(*form, "ClsName", Variant(QStringLiteral(" 洗衣机 ")));
    type(*form, "ClsCd", Variant(QStringLiteral("XY")));
    ASSERT_EQ(post(*form), QString());
    const QString made = text(QStringLiteral("SELECT ClsNo FROM TAF067 WHERE ClsName = '洗衣机'"));
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(LastClsMark AS VARCHAR(1)) || COALESCE(ParentClsNo, '-') FROM TAF067 WHERE ClsNo = '%1'")
                       .arg(made)),
              QStringLiteral("1-"));
    // The numbers are sorted as text, character by character, so "1001" comes before "111" and
    // "111" before "12".
    EXPECT_EQ(listed(form->datasetResult, "ClsNo"), QStringList({made, "111", "12"})) << "sorted: the new number is 1001";

    // An edit renames the class's categories in use.
    ASSERT_TRUE(editRow(*form, "ClsNo", "111"));
    type(*form, "ClsName", Variant(QStringLiteral("三门")));
    type(*form, "ClsCd", Variant(QStringLiteral("SAN")));
    ASSERT_EQ(post(*form), QString());
    // Category 51 is of brand 海牌 with code HP. Its name and code are built again from the brand
    // and the changed class: 海牌 with 三门, HP with SAN.
    EXPECT_EQ(text(QStringLiteral("SELECT BrdClsName || '/' || BrdClsCode FROM TAF075 WHERE BrdClsNo = '51'")), QStringLiteral("海牌三门/HPSAN"));

    // "设置价格": an edit of the price alone, shown only then.
    QWidget* price = form->MasterControl(QStringLiteral("Price"));
    ASSERT_NE(price, nullptr);
    // isVisibleTo asks whether the control would show if the form did, so the answer does not
    // depend on the form being on the screen.
    EXPECT_FALSE(price->isVisibleTo(form.get()));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("ClsNo"), Variant(QStringLiteral("12"))));
    // The action works on the current row of the list, so class 12 has to be located before it.
    form->Action(QStringLiteral("ActSetPrice"))->Execute();
    EXPECT_TRUE(form->PriceMode());
    EXPECT_EQ(form->GetFormState(), FormStates::Edit);
    EXPECT_TRUE(price->isVisibleTo(form.get()));
    EXPECT_FALSE(form->MasterControl(QStringLiteral("ClsName"))->isEnabled());
    type(*form, "Price", Variant(9.5));
    ASSERT_EQ(post(*form), QString());
    // A successful post ends the price mode by itself: the price is hidden again and the name can
    // be edited.
    EXPECT_FALSE(form->PriceMode());
    EXPECT_FALSE(price->isVisibleTo(form.get()));
    EXPECT_TRUE(form->MasterControl(QStringLiteral("ClsName"))->isEnabled());
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT Price FROM TAF067 WHERE ClsNo = '12'")).toDouble(), 9.5);

    // A delete is refused while a category or an equipment registration names the class.
    direct(QStringLiteral("INSERT INTO TBD008 (EquipmentRegNo, EquipmentNo, Num) VALUES ('R1', '12', 1)"));
    // 111 is held by category 51, 12 by the registration, and the class made above by nothing, so
    // only the last one goes. An empty refusal stands for a delete that succeeds.
    const struct {
        QString cls;
        QString refusal;
    } deletes[] = {{QStringLiteral("111"), QStringLiteral("该商品类别已设置品牌类型，不能删除！")},
                   {QStringLiteral("12"), QStringLiteral("该商品类别已被设备登记单引用，不能删除！")},
                   {made, QString()}};
    for (const auto& d : deletes) {
        SCOPED_TRACE(d.cls.toStdString());
        const QString shown = deleteRow(*form, "ClsNo", d.cls.toLatin1().constData());
        if (d.refusal.isEmpty()) EXPECT_EQ(shown, QString());
        else EXPECT_TRUE(shown.contains(d.refusal)) << shown.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF067 WHERE ClsNo = '%1'").arg(d.cls)), d.refusal.isEmpty() ? 0 : 1);
    }
}

TEST_P(ClassTreeTest, TheServerRefusesTheDeleteOfAUsedLastLevelClassInsideTheBatch)
{
    // The list's own question bypassed: the check queued in the delete's batch refuses it.
    TADOConnection& c = dm->DBConn;
    // The row is deleted first and the check is queued after it in the same transaction. Since 51
    // still names 111, the exception must bring the row back, which the count below confirms.
    EXPECT_THROW(
        {
            TADOTransaction tx(c);
            bills::execute(c, QStringLiteral("DELETE FROM TAF067 WHERE ClsNo = '111'"));
            queueGoodsCheck(c, QStringLiteral("TAF067"), QStringLiteral("111"), QStringLiteral("LEAF"));
            tx.commit();
        },
        std::exception);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF067 WHERE ClsNo = '111'")), 1);
    // The same question can be asked without deleting anything. Nothing names class 12 in this
    // test, so the answer is empty.
    EXPECT_EQ(askGoodsRecord(c, QStringLiteral("TAF067"), QStringLiteral("12"), QStringLiteral("LEAF")), QString());
}

TEST_P(ClassTreeTest, TheTreeTakesANameAndACodeOnceAndListsTheBrandsOfTheChosenSubtree)
{
    // Set before the form is made; the second form further down is made after the setting is
    // turned off, to compare the two.
    useCategories(true);
    auto form = make<TTAF067_2Form>();
    EXPECT_FALSE(form->ToolBar()->isVisible());
    QStringList entries;
    // The toolbar is hidden, so this menu is where the commands are offered, and both their texts
    // and their order are checked.
    for (QAction* a : form->SetBtn->PopupMenu()->actions()) entries << a->text();
    EXPECT_EQ(entries, QStringList({QStringLiteral("新增"), QStringLiteral("删除"), QStringLiteral("修改"), QStringLiteral("导出")}));

    // The first repeats the name of class 11, the second the code BX, and the third repeats
    // neither and is saved. Name and code are therefore checked separately.
    const struct {
        const char* name;
        const char* code;
        const char* refusal;
    } appends[] = {{"冰箱", "NEW", "商品类别名称不能重复。"}, {" 新类 ", "BX", "商品类别简称不能重复。"}, {"洗衣机", "XYJ", ""}};
    for (const auto& a : appends) {
        SCOPED_TRACE(a.name);
        const QString shown = appendUnder(*form, QStringLiteral("1"), a.name, a.code);
        if (!*a.refusal) EXPECT_EQ(shown, QString());
        else EXPECT_TRUE(shown.contains(QString::fromUtf8(a.refusal))) << shown.toStdString();
    }
    // Only 洗衣机 may be there; a count of 2 would mean that the refused 新类 had been written after
    // all.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF067 WHERE ClsName IN ('新类', '洗衣机')")), 1);
    // The class's own name and code are no duplicates of themselves.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("12")));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    type(*form, "ClsName", Variant(QStringLiteral("空调")));
    EXPECT_EQ(post(*form), QString());

    // The brands of the subtree with their products; the top of the tree takes them all.
    direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, BrdNo, ClsNo, PlanMark, StopUseState) VALUES "
                          "('52', 'SPKT', '山牌空调', '62', '12', 0, 1)"));
    // Moves product 9002 to a category of brand 62, so that classes 11 and 12 each have one
    // product of a different brand.
    direct(QStringLiteral("UPDATE TAF068 SET BrdClsNo = '52' WHERE PrdWithinNo = '9002'"));
    // Puts the brand rows and the footer into one string, such as "61:1,62:1| 合计:2". The blank
    // after the bar belongs to the footer's text. Sorting keeps the order of the rows out of the
    // comparison.
    const auto brands = [&] {
        QStringList rows;
        for (form->BrdDataset.First(); !form->BrdDataset.Eof(); form->BrdDataset.Next())
            rows << fieldText(form->BrdDataset, QStringLiteral("PrdBrdNo")) + u':' + fieldText(form->BrdDataset, QStringLiteral("PrdNum"));
        rows.sort();
        return QString(rows.join(u',') + u'|' + form->BrdFooter->text());
    };
    // Node 11 has no category itself and gets its product from 111 below it. Node -1 adds up both
    // branches: 1 and 1 make 2.
    const struct {
        const char* node;
        const char* shown;
    } nodes[] = {{"-1", "61:1,62:1| 合计:2"}, {"11", "61:1| 合计:1"}, {"12", "62:1| 合计:1"}};
    for (const auto& n : nodes) {
        ASSERT_TRUE(form->SelectNode(QString::fromLatin1(n.node))) << n.node;
        EXPECT_EQ(brands(), QString::fromUtf8(n.shown)) << n.node;
    }
    EXPECT_TRUE(form->panMain->isVisibleTo(form.get()));
    useCategories(false);
    auto plain = make<TTAF067_2Form>();
    EXPECT_FALSE(plain->panMain->isVisibleTo(plain.get())) << "without categories in use";
    // The second form is closed here, and the checks go on with the first one, which was made with
    // categories in use.
    plain.reset();

    // The query panel names the chosen class; the export takes the import's layout name.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("111")));
    EXPECT_TRUE(form->wwDBEdit6->text().contains(QStringLiteral("双门")));
    EXPECT_TRUE(form->wwDBEdit6->isReadOnly());
    QString exportName;
    {
        // Stands in for the file dialog: it notes the name the export proposes and hands back no
        // file name. The braces end its life right after the export.
        ScopedFileChooser chooser([&](const FileChoiceRequest& r) {
            exportName = r.defaultName;
            return QString();
        });
        // Run as the "设置" menu runs it (the area's objects declare no export operation to show it by).
        TAction* exportAction = form->Action(QStringLiteral("actExport"));
        exportAction->OnExecute(exportAction);
    }
    EXPECT_TRUE(exportName.contains(QStringLiteral("类别导入格式"))) << exportName.toStdString();
    // Class 111 is still selected from the check above, so the search for 12 starts from the top
    // of the tree.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("-1")));
    EXPECT_EQ(queriedKeys(*form, "wwDBEdit5", QStringLiteral("KT"), "ClsNo"), QStringList({"12"}));

    // An equipment registration keeps its class before anything is asked.
    direct(QStringLiteral("INSERT INTO TBD008 (EquipmentRegNo, EquipmentNo, Num) VALUES ('R1', '12', 1)"));
    // No category or product matters for this refusal: the registration alone is the reason, and
    // the message names the class.
    ASSERT_TRUE(form->SelectNode(QStringLiteral("12")));
    EXPECT_TRUE(deleteRow(*form, "ClsNo", "12").contains(QStringLiteral("商品类别: \"空调\" 已被设备登记单引用，不能进行删除等操作！")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF067 WHERE ClsNo = '12'")), 1);
}

TEST_P(ClassTreeTest, OnAnEmptyTableTheTreeStartsTheFirstClasssInput)
{
    // The rows are deleted from the bottom up: products name categories and categories name
    // classes, so no row is left naming one that is gone.
    direct(QStringLiteral("DELETE FROM TAF068"));
    direct(QStringLiteral("DELETE FROM TAF075"));
    direct(QStringLiteral("DELETE FROM TAF067"));
    // With no class to show, the form must already be in the append state when it has been opened.
    EXPECT_EQ(make<TTAF067_2Form>()->GetFormState(), FormStates::Append);
}

TEST_P(ClassTreeTest, OpenedForAClassTheTreeShowsOnlyTheInputOfAClassUnderIt)
{
    // Built by hand, because here ShowObject is the call that opens the form. The data module has
    // to be set before it.
    auto form = std::make_unique<TTAF067_2Form>();
    form->setDataModule(dm.get());
    bool offScreen = false, modal = false;
    // Queued before ShowObject, so that it runs from the event loop while the input is open. The
    // form is the context object, so the call is dropped if the form goes first. It writes to
    // local variables of the test and must therefore run before the test ends.
    QTimer::singleShot(0, form.get(), [&] {
        offScreen = form->geometry().right() < 0;
        TvqCodeInputDialog* dialog = form->InputDialog();
        // Looks at the pointer first, so a missing dialog gives false instead of a crash.
        modal = dialog && dialog->isVisible() && dialog->isModal() && form->GetFormState() == FormStates::Append;
        type(*form, "ClsName", Variant(QStringLiteral("电视")));
        type(*form, "ClsCd", Variant(QStringLiteral("DS")));
        form->Action(QStringLiteral("actPost"))->Execute();
        // If the post did not close the input, it is closed here, and so is the form, so that no
        // open window keeps ShowObject from returning.
        if (dialog && dialog->isVisible()) form->CloseInputDialog();
        if (form->isVisible()) form->close();
    });
    form->ShowObject(QString(), Variant(QStringLiteral("1")), QString());
    // Both flags start as false, so these checks also fail if the queued call never ran.
    EXPECT_TRUE(offScreen);
    EXPECT_TRUE(modal);
    EXPECT_EQ(text(QStringLiteral("SELECT ParentClsNo FROM TAF067 WHERE ClsName = '电视'")), QStringLiteral("1"));
}

} // namespace

ORVIA_BOTH_BACKENDS(ClassTreeTest);
