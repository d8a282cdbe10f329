// The purchase-sales-inventory configuration over a real account set: each
// option read from and written to its configuration text, the transfer
// confirmation refused while transfer bills wait unclosed, the depot
// constraint of return bills, and the product's affairs moved in memory and
// written back together (or not at all).
#include "tests/forms/FormsFixture.h"

#include "modules/system/config/TPsiOptionGroup.h"
#include "modules/system/config/TTAS065Form.h"
#include "modules/system/config/TUnTreadDepotFrm.h"
#include "modules/system/SystemModule.h"
#include "framework/forms/FormRoutines.h"
#include "platform/core/Exceptions.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QButtonGroup>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTextEdit>

using namespace orvia;
using namespace orvia::modules::system;
using namespace orvia::testing;

namespace {

// Every test starts from the same seed: system S1 under product P1 with object 1511, and system S9
// under product P9 with object 1600. The second chain is there to be filtered out, so a list that
// shows anything of it has lost its product condition.
class PsiConfigTest : public ProgramPath<FormsTest> {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the seeding would go on without a usable account set.
        if (IsSkipped() || HasFatalFailure()) return;
        // The value is a piece of SQL list text, so the quotes around P1 belong to it.
        dm->ProductNoList = QStringLiteral("'P1'");
        // The options fall back to their defaults only while their texts are absent, so texts
        // already in the account set have to go first.
        direct(QStringLiteral("DELETE FROM TAS007 WHERE CfgNo IN ('TBC007', 'TBC003PRICE', 'TBC001PRICE', 'TBC013', 'TAF068', "
                              "'TBC025_1', 'TAF062Control')"));
        direct(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, ParentSysNo, NoPath, PrdNo, StopUseState, IfDisplayInMenu, ListSn) "
                              "VALUES ('S1', '库存管理', '', '/S1/', 'P1', 1, 1, 1), ('S9', '别的产品', '', '/S9/', 'P9', 1, 1, 2)"));
        direct(QStringLiteral("INSERT INTO TAS050 (BasedDataKindNo, BasedDataKindName, ObjectNo) VALUES ('K1511', '仓库', 1511), "
                              "('K1600', '别处', 1600)"));
        // This is the link from object to system. An affair reaches its product through TAS103,
        // TAS067 and TAF201: '10' goes to 1511, S1 and P1, while '40' goes to 1600, S9 and P9.
        direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (1511, 'S1', 1), (1600, 'S9', 1)"));
        // StopUseState 1 means in use and 0 stopped, so '30' starts in the stopped list. '2001' is
        // in use and tied to the product's object, so only its number can keep it out.
        direct(QStringLiteral("INSERT INTO TAS065 (AffairNo, AffairName, StopUseState, ListSn) VALUES ('10', '采购', 1, 1), "
                              "('20', '销售', 1, 2), ('30', '委托代销', 0, 3), ('2001', '内部', 1, 4), ('40', '别处事务', 1, 5)"));
        direct(QStringLiteral("INSERT INTO TAS103 (ObjectNo, AffairNo) VALUES (1511, '10'), (1511, '20'), (1511, '30'), (1511, '2001'), "
                              "(1600, '40')"));
    }
    std::unique_ptr<TTAS065Form> open()
    {
        auto w = std::make_unique<TTAS065Form>();
        w->setDataModule(dm.get());
        w->ShowAsWindow();
        return w;
    }
    static QStringList items(QListWidget* l)
    {
        QStringList out;
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }
    QString stored(const char* key)
    {
        // A null QString compares equal to an empty one, so a null text and an empty text look the
        // same to the tests.
        return scalar(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = '%1'").arg(QLatin1String(key))).toStringOr(QString());
    }
    int affairState(const char* no)
    {
        return scalar(QStringLiteral("SELECT StopUseState FROM TAS065 WHERE AffairNo = '%1'").arg(QLatin1String(no))).toInt();
    }
};

TEST_P(PsiConfigTest, WithoutStoredTextsEveryOptionShowsItsDefaultAndEachWritesItsOwnText)
{
    auto w = open();
    EXPECT_TRUE(w->Pages->isTabVisible(0));
    const struct {
        const char* group;
        // The position in the vector is the index given to Choice: GroupBox8 holds two independent
        // choices, GroupBox4 four.
        std::vector<int> choices;
    } defaults[] = {{"GroupBox9", {1}}, {"GroupBox7", {2}}, {"GroupBox6", {1}}, {"GroupBox8", {0, 0}},
                    {"GroupBox4", {0, 0, 0, 0}}, {"GroupBoxOutLeash", {0}}};
    for (const auto& d : defaults) {
        SCOPED_TRACE(d.group);
        TPsiOptionGroup* g = w->Group(QString::fromLatin1(d.group));
        ASSERT_NE(g, nullptr);
        for (size_t i = 0; i < d.choices.size(); ++i) EXPECT_EQ(g->Choice(int(i)), d.choices[i]);
        EXPECT_FALSE(g->btnOk->isEnabled()) << "viewing";
    }
    EXPECT_EQ(w->DepotMemo->toPlainText().split(u'\n').size(), 5);
    EXPECT_TRUE(w->DepotMemo->toPlainText().startsWith(QStringLiteral("进货退回单转入新增时允许修改仓库")));

    // Each group writes the text its choices make.
    const struct {
        const char* group;
        std::vector<int> choices;
        const char* key;
        // The text is not always the choice's number: GroupBox7 stores choice 1 as "2", while
        // GroupBoxOutLeash stores 1 as "1". GroupBox8 joins key=value pairs, and GroupBox4 joins
        // the names of its ticked boxes, so {1, 0, 1, 0} gives the first and third names. The row
        // of four zeros follows it to show that unticking empties the text.
        const char* text;
    } writes[] = {{"GroupBox7", {1}, "TBC003PRICE", "2"},          {"GroupBox6", {0}, "TBC001PRICE", "1"},
                  {"GroupBox8", {1, 0}, "TBC013", "TBC013=1;TBC015=0"}, {"GroupBox4", {1, 0, 1, 0}, "TAF068", "品类信息,外观属性"},
                  {"GroupBox4", {0, 0, 0, 0}, "TAF068", ""},        {"GroupBoxOutLeash", {1}, "TBC025_1", "1"}};
    for (const auto& c : writes) {
        SCOPED_TRACE(c.text);
        TPsiOptionGroup* g = w->Group(QString::fromLatin1(c.group));
        // The same button starts editing and, while editing, cancels it, so each round must begin
        // with the group in viewing state.
        g->btnSet->click();
        EXPECT_TRUE(g->btnOk->isEnabled());
        for (size_t i = 0; i < c.choices.size(); ++i) g->SetChoice(int(i), c.choices[i]);
        // The answer has to be waiting before the click, because the message box comes up while
        // the click is still running.
        boxes.answers = {IDOK};
        g->btnOk->click();
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("设置成功！"));
        EXPECT_EQ(stored(c.key), QString::fromUtf8(c.text));
        EXPECT_FALSE(g->Editing());
    }
    // A stored text reads back; 取消 drops the choices made since 设置.
    direct(QStringLiteral("UPDATE TAS007 SET CfgText = '品类信息,生产属性' WHERE CfgNo = 'TAF068'"));
    // The form is not reopened after the direct update, so the group must read the stored text
    // anew between the two clicks. The first and fourth names give {1, 0, 0, 1}, and the tick set
    // on the second is gone.
    TPsiOptionGroup* attributes = w->Group(QStringLiteral("GroupBox4"));
    attributes->btnSet->click();
    attributes->SetChoice(1, 1);
    attributes->btnSet->click(); // 取消
    EXPECT_EQ((std::vector<int>{attributes->Choice(0), attributes->Choice(1), attributes->Choice(2), attributes->Choice(3)}),
              (std::vector<int>{1, 0, 0, 1}));
}

TEST_P(PsiConfigTest, TransfersNeedTheirConfirmationWhileTransferBillsWaitUnclosed)
{
    auto w = open();
    TPsiOptionGroup* g = w->Group(QStringLiteral("GroupBox9"));
    const auto choose = [&](int choice) {
        g->btnSet->click();
        g->SetChoice(0, choice);
        boxes.answers = {IDOK};
        g->btnOk->click();
    };
    // Storing 0 first gives the refusals below a known value that must survive them.
    choose(0);
    EXPECT_EQ(stored("TBC007"), QStringLiteral("0"));
    for (int i = 1; i <= 100; ++i)
        direct(QStringLiteral("INSERT INTO TBC007 (BlKindNo, BlNo, BlProcStateNo) VALUES ('TBC007', 'DB%1', 'REA')").arg(i, 3, 10, QLatin1Char('0')));
    // A closed bill must not count; if it did, the list below would have 101 entries instead of
    // 100.
    direct(QStringLiteral("INSERT INTO TBC007 (BlKindNo, BlNo, BlProcStateNo) VALUES ('TBC007', 'DB999', 'END')"));
    choose(1);
    EXPECT_EQ(stored("TBC007"), QStringLiteral("0")) << "nothing written";
    EXPECT_EQ(g->Choice(0), 0);
    EXPECT_TRUE(boxes.requests.last().text.startsWith(QStringLiteral("未结案的单据有:\n\rDB001\n\rDB002")));
    // Each listed bill is preceded by one separator, so 100 separators mean that all 100 open
    // bills are named. One more bill switches the message to a bare count.
    EXPECT_EQ(boxes.requests.last().text.count(QStringLiteral("\n\r")), 100);
    direct(QStringLiteral("INSERT INTO TBC007 (BlKindNo, BlNo, BlProcStateNo) VALUES ('TBC007', 'DB101', 'REA')"));
    // This works only because the refusal ended the editing: otherwise the first click in choose
    // would cancel, and the click on the then disabled btnOk would do nothing.
    choose(1);
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("存在101条记录已生效未结案的单据！"));
    direct(QStringLiteral("UPDATE TBC007 SET BlProcStateNo = 'END'"));
    choose(1);
    EXPECT_EQ(stored("TBC007"), QStringLiteral("1"));
}

TEST_P(PsiConfigTest, ReturnBillsKeepTheDepotOfTheKindsSetToControl)
{
    auto w = open();
    {
        TUnTreadDepotFrm dialog;
        dialog.setDataModule(dm.get());
        dialog.Initialize();
        // Button id 1 allows the depot to be changed and id 0 forbids it.
        for (QButtonGroup* g : dialog.Groups) EXPECT_EQ(g->checkedId(), 1) << "nothing constrained at first";
        dialog.Groups[1]->button(0)->setChecked(true);
        dialog.Groups[4]->button(0)->setChecked(true);
        boxes.answers = {IDOK};
        ASSERT_TRUE(dialog.Save());
    }
    // Only the groups set to 0 are stored, joined in group order: Groups[1] gives TBC003_2 and
    // Groups[4] gives TBC009_2.
    EXPECT_EQ(stored("TAF062Control"), QStringLiteral("TBC003_2,TBC009_2"));
    // The form was opened before the dialog saved, so its memo still shows the old state until it
    // is rebuilt.
    w->RefreshDepotMemo();
    const QStringList lines = w->DepotMemo->toPlainText().split(u'\n');
    EXPECT_EQ(lines.value(1), QStringLiteral("销货退回类单据转入新增时不允许修改仓库"));
    EXPECT_EQ(lines.value(2), QStringLiteral("领用退回单转入新增时允许修改仓库"));
    TUnTreadDepotFrm again;
    again.setDataModule(dm.get());
    again.Initialize();
    EXPECT_EQ(again.Groups[4]->checkedId(), 0);
}

// The page's "设置" reaches the dialog by its registered name, and the memo
// shows what the dialog stored.
TEST_P(PsiConfigTest, TheDepotButtonOpensTheRegisteredDialogAndRebuildsTheMemo)
{
    EXPECT_THROW(ShowCallFormModal(QStringLiteral("TBC001_NONE"), nullptr), Exception);
    // The click below finds the dialog by name, so the registration has to come before it.
    registerSystemModule();
    auto w = open();
    bool opened = false;
    // The click blocks in the dialog's modal loop, so the checks are queued beforehand and run
    // inside that loop, once the dialog is the active modal widget.
    QTimer::singleShot(0, w.get(), [&] {
        auto* dialog = qobject_cast<TUnTreadDepotFrm*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only the lambda, not the test; the flag set after it tells the
        // test whether the dialog was really reached.
        ASSERT_NE(dialog, nullptr);
        opened = true;
        EXPECT_EQ(dialog->DataModule(), dm.get());
        dialog->Groups[0]->button(0)->setChecked(true);
        boxes.answers = {IDOK};
        dialog->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
    });
    w->btnDepotSet->click();
    ASSERT_TRUE(opened);
    EXPECT_EQ(stored("TAF062Control"), QStringLiteral("TBC001_2"));
    EXPECT_TRUE(w->DepotMemo->toPlainText().contains(QStringLiteral("不允许修改仓库")));
}

TEST_P(PsiConfigTest, AffairsMoveInMemoryAndAreWrittenTogetherOnlyByConfirm)
{
    auto w = open();
    EXPECT_EQ(items(w->StartAffair), (QStringList{QStringLiteral("采购"), QStringLiteral("销售")}))
        << "neither affairs from 2000 on nor those of another product";
    EXPECT_EQ(items(w->StopAffair), QStringList{QStringLiteral("委托代销")});
    EXPECT_EQ(items(w->SystemList), QStringList{QStringLiteral("库存管理")});
    EXPECT_FALSE(w->btnStop->isEnabled()) << "no moves outside editing";

    // Moves and 取消: nothing written, even after a later 设置 and 确定.
    w->btnAffairSet->click();
    EXPECT_TRUE(w->btnStop->isEnabled());
    w->btnStopAll->click();
    EXPECT_TRUE(w->StartAffair->count() == 0 && !w->btnStop->isEnabled());
    w->btnAffairSet->click(); // 取消
    // Confirming a second, untouched round would write the moves if the cancel had merely hidden
    // them.
    w->btnAffairSet->click();
    boxes.answers = {IDOK};
    w->btnAffairOk->click();
    // Each affair's state takes one decimal digit: 1 + 1 * 10 + 0 * 100 = 11 is the seeded state,
    // whereas a written "stop all" would give 0.
    EXPECT_EQ(affairState("10") + affairState("20") * 10 + affairState("30") * 100, 11);

    // Stopping 采购 and starting 委托代销: both written by 确定.
    w->btnAffairSet->click();
    w->StartAffair->setCurrentRow(0);
    w->btnStop->click();
    EXPECT_EQ(w->StopAffair->currentItem()->text(), QStringLiteral("采购")) << "the moved affair is current";
    // The move left 采购 current in this list, so 委托代销 must be selected first, or btnUse would put
    // 采购 back in use.
    w->StopAffair->setCurrentRow(w->StopAffair->row(w->StopAffair->findItems(QStringLiteral("委托代销"), Qt::MatchExactly).value(0)));
    w->btnUse->click();
    boxes.answers = {IDOK};
    ASSERT_TRUE(w->SaveAffairs());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("设置成功！"));
    EXPECT_EQ(affairState("10"), 0);
    EXPECT_EQ(affairState("30"), 1);
    EXPECT_EQ(items(w->StartAffair), (QStringList{QStringLiteral("销售"), QStringLiteral("委托代销")}));
}

TEST_P(PsiConfigTest, WithoutTheWarehouseObjectThePageIsNotShown)
{
    // S1 is the product's only system, so stopping it hides the page although object 1511 and its
    // affairs are still there. The update must precede open, which builds the page from this
    // state.
    direct(QStringLiteral("UPDATE TAF201 SET StopUseState = 0 WHERE SysNo = 'S1'"));
    auto w = open();
    EXPECT_FALSE(w->Pages->isTabVisible(0));
}

} // namespace

// The TEST_P bodies run only once they are instantiated; this does so for both database backends.
ORVIA_BOTH_BACKENDS(PsiConfigTest);
