// The serial-number kinds and groups through their forms: a kind's name is
// stored without the group text's separators, a rename reaches only the
// group elements of its code and a grouped kind stays; groups are numbered
// after the largest, edited with only their own kinds chosen, never saved
// empty, and kept while a product names them; the container's menu carries
// the actions of the page shown.
#include "tests/modules/products/ProductsFixture.h"

#include "modules/products/products/TTAF068Form.h"
#include "modules/products/serials/TTAF068PrdListNoForm.h"
#include "modules/products/serials/TTAF068PrdListNoSetForm.h"
#include "modules/products/serials/TTAF306Form.h"
#include "modules/products/serials/TTAF306SetGroupListFrom.h"

#include <QTabWidget>

using namespace orvia;
using namespace orvia::modules::products;
using namespace orvia::testing;

namespace {

// Seeds four kinds and lets each test write the group text it needs, then compares that text after
// the forms have acted. Message boxes are recorded and answered through the fixture's boxes
// object.
class SerialKindsFormsTest : public ProductsTest {
protected:
    void SetUp() override
    {
        ProductsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Keeps new kind numbers clear of the seeded ones: the first kind saved below is expected
        // as 1001.
        numberAbove({"TAF306"});
        direct(QStringLiteral("DELETE FROM TAF306"));
        // Kind 11 is the trap in this data: its code begins with kind 1's code, and its name
        // "旧IMEI" contains kind 2's name. A search by partial text would hit the wrong kind.
        direct(QStringLiteral("INSERT INTO TAF306 (ListNo, ListName) VALUES ('1', '序列号'), ('2', 'IMEI'), ('11', '旧IMEI'), ('3', '批号')"));
    }
    // Deletes the row before inserting it, so it works whether or not a text exists and leaves one
    // row for the key. The text goes straight into an SQL literal and must not contain a single
    // quote.
    void setGroups(const QString& text)
    {
        direct(QStringLiteral("DELETE FROM TAS007 WHERE CfgNo = 'TBC025'"));
        direct(QStringLiteral("INSERT INTO TAS007 (CfgNo, CfgText) VALUES ('TBC025', '%1')").arg(text));
    }
    QString groups() { return text(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = 'TBC025'")); }
    // Keeps the dataset's own order, unsorted, and leaves the cursor at the end. A test that needs
    // a current row afterwards has to locate it.
    static QStringList keys(TDataSet& rows, const char* field)
    {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next()) out << rows.FieldByName(QString::fromLatin1(field)).AsString().trimmed();
        return out;
    }
};

// Follows the kinds form through append, rename, delete and query. The steps build on each other:
// the rename of kind 2 decides what the final query finds.
TEST_P(SerialKindsFormsTest, AKindIsStoredWithoutSeparatorsRenamedInItsGroupsAndKeptWhileGrouped)
{
    setGroups(QStringLiteral("0、[1:序列号,2:IMEI];1、[11:旧IMEI]"));
    auto form = make<TTAF306Form>();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_TRUE(post(*form).endsWith(QStringLiteral("\"种类名称\" 没有填写！")));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // The name holds each separator of the group text plus outer blanks. It is stored trimmed,
    // with the comma, brackets and semicolon in full width and "、" turned into "，", so that it
    // cannot break the group text apart.
    type(*form, "ListName", Variant(QStringLiteral(" 条码,[A];B、C ")));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT ListName FROM TAF306 WHERE ListNo = '1001'")), QStringLiteral("条码，［A］；B，C"));

    // Renaming kind 2 changes its element only; kind 11's name holds the old name and stays.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "ListNo", "2"));
    type(*form, "ListName", Variant(QStringLiteral("串号")));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(groups(), QStringLiteral("0、[1:序列号,2:串号];1、[11:旧IMEI]"));

    // A grouped kind is refused whole; kind 3, in no group, goes.
    const QString grouped = QStringLiteral("该序列号种类已被序列号组使用，不能删除！");
    EXPECT_TRUE(deleteRow(*form, "ListNo", "1").contains(grouped));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF306 WHERE ListNo = '1'")), 1);
    // The new text contains the digit 1 as a group number and inside code 11, but not kind 1
    // itself. The delete of kind 1 must go through, which it would not if the code were searched
    // as loose text.
    setGroups(QStringLiteral("1、[11:旧IMEI]"));
    EXPECT_EQ(deleteRow(*form, "ListNo", "1"), QString()) << "only kind 11 is grouped";
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF306 WHERE ListNo = '1'")), 0);
    EXPECT_TRUE(deleteRow(*form, "ListNo", "11").contains(grouped));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF306 WHERE ListNo = '11'")), 1);

    // The query panel finds kinds by code and by name.
    form->QListName->setText(QStringLiteral("IMEI"));
    form->Query(QString());
    // Kind 2 was renamed to "串号" above, so only "旧IMEI" still contains the text searched for. It
    // is found although the text is not at the start of the name.
    EXPECT_EQ(keys(form->datasetResult, "ListNo"), QStringList({"11"}));
}

// Runs the groups form with a scripted editor, so that numbering, preselection, cancelling and the
// empty choice can be seen in the stored text.
TEST_P(SerialKindsFormsTest, GroupsAreNumberedAfterTheLargestAndEditedWithTheirOwnKinds)
{
    auto form = make<TTAF068PrdListNoSetForm>();
    EXPECT_FALSE(form->actEdit->isEnabled()) << "no groups yet";
    // The editor run by a table of answers: the kinds to move in, then OK or cancel.
    QStringList chosenWhenOpened;
    QStringList moveIn;
    bool ok = true;
    // Captures the answers by reference, so each step sets them and then calls Append or Edit. The
    // chosen kinds are read before any are moved, because they must show what the editor loaded by
    // itself.
    form->RunEditor = [&](TTAF306SetGroupListFrom& editor) {
        editor.show();
        chosenWhenOpened = keys(editor.SelDataSet, "ListNo");
        for (const QString& k : moveIn) {
            // ASSERT_TRUE returns from the lambda alone. If a kind is not found, neither OK nor
            // cancel runs and the test goes on with its next line.
            ASSERT_TRUE(editor.AllDataSet.Locate(QStringLiteral("ListNo"), Variant(k)));
            editor.ActAddExecute();
        }
        ok ? editor.ActOkExecute() : editor.ActCancelExecute();
    };
    moveIn = {QStringLiteral("1"), QStringLiteral("2")};
    form->Append();
    EXPECT_EQ(groups(), QStringLiteral("0、[1:序列号,2:IMEI]")) << "the first group is 0";
    EXPECT_TRUE(form->actEdit->isEnabled());

    // Groups 0 to 10 show that the largest number is found by value. Compared as text, "9" would
    // be the largest and the next number would be 10, which is taken; by value it is 11.
    setGroups(QStringLiteral("0、[1:序列号];1、[2:IMEI];2、[3:批号];3、[3:批号];4、[3:批号];5、[3:批号];6、[3:批号];7、[3:批号];"
                             "8、[3:批号];9、[3:批号];10、[3:批号]"));
    // The text was changed behind the form's back, so the form has to read it again before it
    // appends.
    form->LoadGroups();
    moveIn = {QStringLiteral("11")};
    form->Append();
    EXPECT_TRUE(groups().endsWith(QStringLiteral(";11、[11:旧IMEI]"))) << groups().toStdString();
    EXPECT_EQ(form->GroupListNoDataSet.FieldByName(QStringLiteral("GroupListNo")).AsString(), QStringLiteral("11")) << "the cursor on the new group";

    // Group 1 while group 11 exists: only its own kind is chosen.
    ASSERT_TRUE(form->GroupListNoDataSet.Locate(QStringLiteral("GroupListNo"), Variant(QStringLiteral("1"))));
    moveIn = {QStringLiteral("3")};
    form->Edit();
    // "1、[" also occurs at the end of "11、[", so a loose search for group 1 could bring in kind
    // 11. The expected choice is kind 2 alone.
    EXPECT_EQ(chosenWhenOpened, QStringList({"2"}));
    // The semicolon in front of the 1 makes sure that group 1 is matched and not the tail of group
    // 11.
    EXPECT_TRUE(groups().contains(QStringLiteral(";1、[2:IMEI,3:批号];"))) << groups().toStdString();

    // Cancelling, and a group emptied, leave the text as it was.
    const QString before = groups();
    ok = false;
    moveIn = {QStringLiteral("1")};
    form->Append();
    EXPECT_EQ(groups(), before);
    ok = true;
    moveIn = {};
    form->RunEditor = [&](TTAF306SetGroupListFrom& editor) {
        editor.show();
        editor.ActDelAllExecute();
        // Earlier messages are dropped so that the last one can only come from the OK that
        // follows.
        boxes.requests.clear();
        editor.ActOkExecute();
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("至少选择一个序列号编码,才能保存分组。"));
        EXPECT_TRUE(editor.isVisible()) << "the editor stays";
        // The refused OK left the editor open, so it is closed by cancelling, which must not write
        // anything either.
        editor.ActCancelExecute();
    };
    ASSERT_TRUE(form->GroupListNoDataSet.Locate(QStringLiteral("GroupListNo"), Variant(QStringLiteral("1"))));
    form->Edit();
    EXPECT_EQ(groups(), before);
}

// Checks the rule at both levels: the form refuses before the editor is run, and the server
// refuses an editor that was opened without the form.
TEST_P(SerialKindsFormsTest, AGroupAProductNamesIsNeitherEditedNorDeleted)
{
    setGroups(QStringLiteral("0、[1:序列号];1、[2:IMEI]"));
    direct(QStringLiteral("UPDATE TAF068 SET ListNoManageMark = 1, ListNoGroup = 1 WHERE PrdWithinNo = '9001'"));
    auto form = make<TTAF068PrdListNoSetForm>();
    bool opened = false;
    // The flag stays false if the form turns the edit down before it runs the editor.
    form->RunEditor = [&](TTAF306SetGroupListFrom&) { opened = true; };
    ASSERT_TRUE(form->GroupListNoDataSet.Locate(QStringLiteral("GroupListNo"), Variant(QStringLiteral("1"))));
    form->Edit();
    EXPECT_FALSE(opened);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该序列号组已被商品使用，不能修改！"));
    EXPECT_EQ(boxes.requests.last().caption, QStringLiteral("单据处理(8146)"));
    // An OK is ready for a question box, so the group's survival is due to the refusal and not to
    // a declined question.
    boxes.answers = {IDOK};
    ASSERT_TRUE(form->GroupListNoDataSet.Locate(QStringLiteral("GroupListNo"), Variant(QStringLiteral("1"))));
    form->Delete();
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该序列号组已被商品使用，不能删除！"));
    EXPECT_EQ(groups(), QStringLiteral("0、[1:序列号];1、[2:IMEI]"));

    // The editor opened on it all the same: the server refuses the write, the editor stays with its choice.
    TTAF306SetGroupListFrom editor;
    editor.setWindowFlag(Qt::Window);
    // The group number and the edit flag must be set before Initialize, since the editor loads the
    // group's present kinds from them.
    editor.GroupNo = QStringLiteral("1");
    editor.EditExisting = true;
    editor.setDataModule(dm.get());
    editor.Initialize();
    editor.show();
    ASSERT_TRUE(editor.AllDataSet.Locate(QStringLiteral("ListNo"), Variant(QStringLiteral("1"))));
    editor.ActAddExecute();
    boxes.requests.clear();
    editor.ActOkExecute();
    // Stops here if no message was shown, because last() must not be called on an empty list.
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("该序列号组已被商品使用，不能修改！"))) << boxes.requests.last().text.toStdString();
    EXPECT_TRUE(editor.isVisible());
    // Kind 2 was loaded from the group and kind 1 was added by hand. Both are still chosen, so the
    // operator's work is not lost by the refusal.
    EXPECT_EQ(editor.SelDataSet.RecordCount(), 2);
    EXPECT_EQ(groups(), QStringLiteral("0、[1:序列号];1、[2:IMEI]"));
    editor.ActCancelExecute();

    // Group 0 is no product's: asked, then gone.
    boxes.answers = {IDCANCEL};
    ASSERT_TRUE(form->GroupListNoDataSet.Locate(QStringLiteral("GroupListNo"), Variant(QStringLiteral("0"))));
    form->Delete();
    // A cancelled question leaves the text alone; the same delete answered with OK removes the
    // group below.
    EXPECT_EQ(groups(), QStringLiteral("0、[1:序列号];1、[2:IMEI]"));
    boxes.answers = {IDOK};
    ASSERT_TRUE(form->GroupListNoDataSet.Locate(QStringLiteral("GroupListNo"), Variant(QStringLiteral("0"))));
    form->Delete();
    EXPECT_EQ(groups(), QStringLiteral("1、[2:IMEI]"));
    // The form's list follows the stored text after the delete, and the remaining group keeps its
    // number 1.
    EXPECT_EQ(keys(form->GroupListNoDataSet, "GroupListNo"), QStringList({"1"}));
}

// Opens the container from the product form and uses one menu action on both pages, to show that
// it is passed on to whichever form is in front.
TEST_P(SerialKindsFormsTest, TheContainerMenuCarriesTheActionsOfThePageShown)
{
    setGroups(QStringLiteral("0、[1:序列号]"));
    // Opened from the product form, once however often it is asked for.
    auto products = make<TTAF068Form>();
    ASSERT_TRUE(products->Action(QStringLiteral("actListNoManage"))->Execute());
    ASSERT_TRUE(products->Action(QStringLiteral("actListNoManage"))->Execute());
    // The action was run twice, so a single child form means that the second run brought back the
    // first one's form.
    ASSERT_EQ(products->findChildren<TTAF068PrdListNoForm*>().size(), 1);
    auto* form = products->findChild<TTAF068PrdListNoForm*>();
    EXPECT_TRUE(form->isVisible());
    ASSERT_NE(form->KindsForm(), nullptr);
    ASSERT_NE(form->GroupsForm(), nullptr);
    EXPECT_EQ(keys(form->KindsForm()->datasetResult, "ListNo").size(), 4) << "every kind listed at open";
    TAction* append = form->ContainerAction(QStringLiteral("actAppend"));
    EXPECT_TRUE(append->isVisible());
    ASSERT_TRUE(append->Execute());
    EXPECT_EQ(form->KindsForm()->GetFormState(), FormStates::Append) << "the kinds form's own append ran";
    // Takes the kinds form out of its append state before the page is changed.
    form->KindsForm()->Action(QStringLiteral("actCancel"))->Execute();

    form->PageControl1->setCurrentIndex(1);
    EXPECT_FALSE(form->ContainerAction(QStringLiteral("actQuery"))->isVisible()) << "the groups have no query";
    bool opened = false;
    // Group 0 exists, so the number for the new group is 1, and the editor already has it when it
    // is run. The lambda presses neither OK nor cancel, so nothing is saved.
    form->GroupsForm()->RunEditor = [&](TTAF306SetGroupListFrom& editor) {
        opened = true;
        EXPECT_EQ(editor.GroupNo, QStringLiteral("1"));
    };
    // This is the same action object that started an append in the kinds form; with the second
    // page in front it must run the editor of the groups form.
    ASSERT_TRUE(append->Execute());
    EXPECT_TRUE(opened);
    EXPECT_TRUE(form->ContainerAction(QStringLiteral("actEdit"))->isEnabled());
}

} // namespace

ORVIA_BOTH_BACKENDS(SerialKindsFormsTest);
