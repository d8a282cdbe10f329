// The mark-setting forms: the marked rows on the left, the others on the
// right, a class node narrowing both; OK writes the moved rows' marks in one
// transaction (a row moved there and back is not written), a refusal stores
// neither direction and says "设置失败!". The inspection-mark form picks
// products to add or cancel from the inspection list; the stock-count form
// counts auxiliary materials, narrowed by depot, homemade mark and the rest.
#include "tests/modules/products/ProductsFixture.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/products/ProductsModule.h"
#include "modules/products/marks/TSetBatchMarkForms.h"
#include "modules/products/marks/TTAF068_AssistMaterialForm.h"
#include "modules/products/marks/TTAF068_CheckMarkForm.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

using namespace orvia;
using namespace orvia::modules::products;
using namespace orvia::testing;

namespace {

// Drives the mark forms through their two list datasets: rows are moved between AllDataSet and
// SelDataSet, OK is executed, and the result is checked in the tables and in the lists shown
// afterwards. Which dataset holds the marked rows depends on the form and on the action that began
// the edit, so the same move sets a mark in one place and clears it in another. Later steps build
// on what earlier ones stored, so their order matters.
class BatchMarksTest : public ProductsTest {
protected:
    QString planMarks()
    {
        return text(QStringLiteral("SELECT BrdClsNo || ':' || CAST(PlanMark AS VARCHAR(2)) FROM TAF075 ORDER BY BrdClsNo"));
    }
};

TEST_P(BatchMarksTest, TheListsFollowTheMarkAndTheClassAndOkWritesOnlyTheMovedRowsBothWays)
{
    // 52 starts planned under class 12; 53 has no class, so it can appear only when no class
    // narrows the lists.
    direct(QStringLiteral("INSERT INTO TAF075 (BrdClsNo, BrdClsCode, BrdClsName, BrdNo, ClsNo, PlanMark, StopUseState) VALUES "
                          "('52', 'HPKT', '海牌空调', '61', '12', 1, 1), ('53', 'SPX', '山牌无类', '62', NULL, 0, 1)"));
    auto f = make<TTAF075SetPlanMarkForm>();
    EXPECT_EQ(f->AllLabel->text(), QStringLiteral("计划性"));
    // Node -1 sets no class. Node 1 takes in its subtree, so 52 of class 12 and 51 of class 111
    // both appear while 53 drops out; a leaf keeps its own rows.
    const struct {
        const char* node;
        QStringList planned, unplanned;
    } cases[] = {{"-1", {"52"}, {"51", "53"}}, {"1", {"52"}, {"51"}}, {"111", {}, {"51"}}, {"12", {"52"}, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        ASSERT_TRUE(f->SelectClass(QString::fromLatin1(c.node)));
        EXPECT_EQ(listed(f->AllDataSet, "BrdClsNo"), c.planned);
        EXPECT_EQ(listed(f->SelDataSet, "BrdClsNo"), c.unplanned);
        EXPECT_EQ(f->Label4->text(), QStringLiteral("记录数:%1").arg(c.unplanned.size()));
    }
    f->SelectClass(QStringLiteral("-1"));
    EXPECT_EQ(listed(f->SelDataSet, "ListSn"), QStringList({"1", "2"})) << "the rows are numbered as listed";

    // OK without a move writes nothing and ends the edit.
    f->ActEdit->Execute();
    EXPECT_TRUE(f->TwoLists());
    f->ActOk->Execute();
    EXPECT_EQ(f->Mode, 0);
    EXPECT_EQ(planMarks(), QStringLiteral("51:0"));

    // 52 loses the mark, 51 gets it, 53 goes there and back and is not written.
    direct(QStringLiteral("UPDATE TAF075 SET PlanMark = NULL WHERE BrdClsNo = '53'"));
    f->ActEdit->Execute();
    moveRow(*f, f->AllDataSet, "BrdClsNo", "52");
    moveRow(*f, f->SelDataSet, "BrdClsNo", "51");
    // 53's mark was set to NULL beforehand, which lists it as unmarked just like 0. If the move
    // there and back were written, the NULL would be lost and the count below would fall to 2.
    moveRow(*f, f->SelDataSet, "BrdClsNo", "53");
    moveRow(*f, f->AllDataSet, "BrdClsNo", "53");
    f->ActOk->Execute();
    EXPECT_EQ(f->Mode, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF075 WHERE (BrdClsNo = '51' AND PlanMark = 1) OR (BrdClsNo = '52' AND PlanMark = 0) "
                                   "OR (BrdClsNo = '53' AND PlanMark IS NULL)")),
              3);
    EXPECT_EQ(listed(f->AllDataSet, "BrdClsNo"), QStringList({"51"})) << "read again as stored";

    // Without the modify right on the categories both directions are refused together.
    const int object = dm->GetObjectNoOfBillKind(QStringLiteral("TAF075"));
    // With no valid object number the DELETE below would match nothing and the right would remain.
    ASSERT_GT(object, 0);
    direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND ObjectNo = %1").arg(object));
    // The right is removed before the login, so it is gone whenever the rights are read.
    // Connection, Permission and LoginInfo are each switched to the operator.
    ASSERT_EQ(logIn(dm->DBConn, seed::seeded::OperatorLoginId, seededPassword(2)), 0);
    ASSERT_EQ(dm->Permission->Login(seed::seeded::OperatorLoginId, seededPassword(2)), LoginAccepted);
    dm->LoginInfo.LoginID = seed::seeded::OperatorLoginId;
    f->ActEdit->Execute();
    // One row goes each way, so a save that stored just one direction would show: marking 52 alone
    // gives 2 planned rows, clearing 51 alone gives 0.
    moveRow(*f, f->AllDataSet, "BrdClsNo", "51");
    moveRow(*f, f->SelDataSet, "BrdClsNo", "52");
    boxes.requests.clear();
    f->ActOk->Execute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("设置失败!"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF075 WHERE PlanMark = 1")), 1);
    EXPECT_EQ(listed(f->AllDataSet, "BrdClsNo"), QStringList({"51"})) << "the lists show what is stored";
}

TEST_P(BatchMarksTest, TheClassFormsListLeafClassesInUseAndTheSerialMarkTakesTheGroupAlong)
{
    modules::products::registerProductsModule();
    EXPECT_EQ(GetBillClass(QStringLiteral("TAF067_4")), &TTAF067SetServiceEquipmentMarkFrom::staticMetaObject);
    // Class 13 is a leaf but stopped (StopUseState 0), and class 1 is its parent and so no leaf.
    // Neither may appear in the lists.
    direct(QStringLiteral("INSERT INTO TAF067 (ClsNo, ClsCd, ClsName, ParentClsNo, NoPath, NamePath, ListSn, LastClsMark, StopUseState) "
                          "VALUES ('13', 'TY', '停用', '1', '/1/13/', '/家电/停用/', 3, 1, 0)"));
    auto equipment = make<TTAF067SetServiceEquipmentMarkFrom>();
    EXPECT_EQ(listed(equipment->AllDataSet, "ClsNo"), QStringList({"12"}));
    EXPECT_EQ(listed(equipment->SelDataSet, "ClsNo"), QStringList({"111"})) << "leaves in use only";
    EXPECT_FALSE(equipment->ToolBar->isVisible()) << "its actions are on the operation bar";
    equipment->ActEdit->Execute();
    moveRow(*equipment, equipment->SelDataSet, "ClsNo", "111");
    equipment->ActOk->Execute();
    // 12 had the mark already and 111 gains it; the count of 2 shows that the save kept the
    // unmoved row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF067 WHERE ServiceEquipmentMark = 1 AND ClsNo IN ('111', '12')")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF067 WHERE BChanceClsMark = 1")), 1) << "the other mark untouched";

    // The group is filled so that its clearing can be seen: taking off the mark has to set
    // ListNoGroup back to NULL as well.
    direct(QStringLiteral("UPDATE TAF068 SET ListNoManageMark = 1, ListNoGroup = 3 WHERE PrdWithinNo = '9001'"));
    auto serial = make<TTAF068SetListNoManageMarkForm>();
    EXPECT_EQ(listed(serial->AllDataSet, "PrdWithinNo"), QStringList({"9001"}));
    serial->ActEdit->Execute();
    moveRow(*serial, serial->AllDataSet, "PrdWithinNo", "9001");
    serial->ActOk->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE PrdWithinNo = '9001' AND ListNoManageMark = 0 AND ListNoGroup IS NULL")), 1);
}

TEST_P(BatchMarksTest, TheInspectionListAddsAndCancelsPickedProductsThroughTheMarkForm)
{
    // Starting with no product inspected makes the expected lists depend on the cases alone.
    direct(QStringLiteral("UPDATE TAF068 SET CheckMark = 0"));
    auto list = make<TTAF068_CheckMarkForm>();
    // The cases run in order on the same table: the third stores 9002, the fourth adds 9001, the
    // fifth takes 9001 off again and leaves 9002. The first two pick nothing and cancel, so the
    // inspection list stays as it was.
    const struct {
        bool add;
        const char* node;
        const char* name;
        QStringList offered;
        const char* pick;
        QStringList inspected;
    } cases[] = {
        {true, "-1", "bx", {"9001"}, "", {}},           // a-z without case, in the code
        {true, "-1", "o'neil", {"9002"}, "", {}},       // in the name
        {true, "-2", "", {"9002"}, "9002", {"9002"}},  // 未分类: no class path
        {true, "111", "", {"9001"}, "9001", {"9001", "9002"}},
        {false, "-1", "", {"9001", "9002"}, "9001", {"9002"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.node) + " " + c.name);
        bool ran = false;
        // The checks sit in the hook, so ran is needed: if the form were not opened they would be
        // skipped unnoticed. A failed ASSERT in the lambda leaves only the lambda, not the test.
        list->RunMarkForm = [&](TTAF068SetInDepotMarkFrom& marks) {
            ran = true;
            EXPECT_EQ(marks.windowTitle(), c.add ? QStringLiteral("添加需检验商品") : QStringLiteral("取消需检验商品"));
            EXPECT_EQ(marks.Mode, 1) << "it opens editing";
            // Here AllDataSet offers the candidates and SelDataSet collects the picks, both when
            // adding and when cancelling.
            EXPECT_TRUE(marks.SelDataSet.IsEmpty());
            marks.show();
            ASSERT_TRUE(marks.SelectClass(QString::fromLatin1(c.node)));
            marks.QUnSelName->setText(QString::fromUtf8(c.name));
            EXPECT_EQ(listed(marks.AllDataSet, "PrdWithinNo"), c.offered);
            if (c.pick[0]) {
                moveRow(marks, marks.AllDataSet, "PrdWithinNo", c.pick);
                marks.ActOkExecute();
            } else {
                marks.ActCancelExecute();
            }
        };
        list->SetInspection(c.add);
        EXPECT_TRUE(ran);
        EXPECT_EQ(listed(list->datasetResult, "PrdWithinNo"), c.inspected);
    }
}

TEST_P(BatchMarksTest, TheStockCountTakesTheChosenAuxiliaryMaterialsNarrowedOnTheClient)
{
    // 9003 is in use and 9004 is stopped, so 9004 must appear in neither list even though the next
    // statement makes it an auxiliary material too.
    direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, Taxrate, StopUseState) VALUES "
                          "('9003', 'FL-3', '胶带', '71', 0.13, 1), ('9004', 'FL-4', '停用辅料', '71', 0.13, 0)"));
    direct(QStringLiteral("UPDATE TAF068 SET AssistMaterialMark = 1, MaterialMark = 1"));
    direct(QStringLiteral("UPDATE TAF068 SET HomemadeMark = 1 WHERE PrdWithinNo = '9001'"));
    // NULL has to be read as not counted, or 9002 would be missing on the left.
    direct(QStringLiteral("UPDATE TAF068 SET AssistMaterialCheckMark = NULL WHERE PrdWithinNo = '9002'"));
    direct(QStringLiteral("UPDATE TAF068 SET AssistMaterialCheckMark = 1 WHERE PrdWithinNo = '9003'"));
    auto f = make<TTAF068_AssistMaterialForm>();
    EXPECT_EQ(listed(f->AllDataSet, "PrdWithinNo"), QStringList({"9001", "9002"})) << "not counted, in use";
    EXPECT_EQ(listed(f->SelDataSet, "PrdWithinNo"), QStringList({"9003"}));
    EXPECT_EQ(f->SelLabel->text(), QStringLiteral("已选商品：1"));
    // Each case sets all five conditions, so nothing carries over from the one before. For
    // homemade, 0 means no restriction, 1 the marked products and 2 the others. The last two names
    // hold % and ', which must be taken as characters of the name and not as filter syntax.
    const struct {
        const char* depot;
        int homemade;
        const char* brand;
        const char* cls;
        const char* name;
        QStringList offered;
    } cases[] = {
        {"81", 0, "-1", "-1", "", {"9001"}}, // stock in the depot
        {"82", 0, "-1", "-1", "", {}},       // a zero balance is none
        {"-1", 1, "-1", "-1", "", {"9001"}}, {"-1", 2, "-1", "-1", "", {"9002"}},
        {"-1", 0, "61", "-1", "", {"9001"}}, {"-1", 0, "-1", "111", "", {"9001"}},
        {"-1", 0, "-1", "-1", "100%", {"9002"}}, {"-1", 0, "-1", "-1", "O'NEIL", {"9002"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.depot) + " " + c.brand + " " + c.cls + " " + c.name);
        ASSERT_TRUE(TTAF068_AssistMaterialForm::Choose(f->DepotBox, QString::fromLatin1(c.depot)));
        f->QHomemadeMark->button(c.homemade)->click();
        ASSERT_TRUE(TTAF068_AssistMaterialForm::Choose(f->PPaiBox, QString::fromLatin1(c.brand)));
        ASSERT_TRUE(f->SelectClass(QString::fromLatin1(c.cls)));
        f->FQNm->setText(QString::fromUtf8(c.name));
        EXPECT_EQ(listed(f->AllDataSet, "PrdWithinNo"), c.offered);
    }
    // The last case left its name text in the filter; the steps below need both lists without
    // restriction, 9003 among them.
    TTAF068_AssistMaterialForm::Choose(f->DepotBox, QStringLiteral("-1"));
    f->QHomemadeMark->button(0)->click();
    TTAF068_AssistMaterialForm::Choose(f->PPaiBox, QStringLiteral("-1"));
    f->SelectClass(QStringLiteral("-1"));
    f->FQNm->clear();

    // 更改: the counted ones stand on the right; 9002 is added to them.
    f->ActEdit->Execute();
    EXPECT_EQ(listed(f->SelDataSet, "PrdWithinNo"), QStringList({"9003"}));
    moveRow(*f, f->AllDataSet, "PrdWithinNo", "9002");
    boxes.requests.clear();
    f->ActOk->Execute();
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("设置成功!"));
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM TAF068 WHERE AssistMaterialCheckMark = 1 AND PrdWithinNo IN ('9002', '9003')")),
              QStringLiteral("2"));
    // 取消更改: the counted ones are offered; OK with none chosen says so and stays.
    f->ActUnEdit->Execute();
    EXPECT_EQ(listed(f->AllDataSet, "PrdWithinNo"), QStringList({"9002", "9003"}));
    f->ActOk->Execute();
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请选择商品!"));
    EXPECT_EQ(f->Mode, 1);
    // After ActUnEdit the same move to the right takes the mark off: 9003 loses it, while 9002,
    // left unpicked, keeps it.
    moveRow(*f, f->AllDataSet, "PrdWithinNo", "9003");
    f->ActOk->Execute();
    EXPECT_EQ(f->Mode, 0);
    EXPECT_EQ(text(QStringLiteral("SELECT PrdWithinNo FROM TAF068 WHERE AssistMaterialCheckMark = 1")), QStringLiteral("9002"));

    // An object without field descriptions offers the help window.
    boxes.answers = {IDNO};
    // The answer was set to IDNO before the action runs, so the offered help window is declined.
    // The ASSERT guards the pointer used in the next line.
    ASSERT_TRUE(f->ActionList1->findAction(QStringLiteral("VQ_2_ActHelpCol")));
    f->ActionList1->findAction(QStringLiteral("VQ_2_ActHelpCol"))->Execute();
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该对象没有字段说明，是否进入帮助中心？"));
}

} // namespace

ORVIA_BOTH_BACKENDS(BatchMarksTest);
