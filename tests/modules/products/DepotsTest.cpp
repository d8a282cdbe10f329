// Depots and storage places: one virtual depot per company (the server's
// index refuses a second one when the form's check is bypassed), the depot
// code unique over every company, negative stock allowed while a balance is
// negative, no stop with places or a balance, keepers replaced as chosen and
// deleted with their depot; a place with stock takes no child.
#include "tests/modules/products/ProductsFixture.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"

#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/depots/TTAF062Form.h"
#include "modules/products/depots/TTAF062Rule.h"
#include "modules/products/depots/TTAF063Form.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/products/ProductsModule.h"

#include <QTreeWidget>
#include <QApplication>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <QLineEdit>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::products;
using namespace orvia::testing;

namespace {

// Drives the depot and place forms as a user would and then reads the tables by SQL, so that a
// refusal is checked by its message and by what was stored. The tests share the base fixture's
// company C9 with depots 81 and 82, and add the companies, depots and places they need themselves.
// Dialogs are handled by queued answers or by the forms' Run hooks, which have to be set before
// the action that opens them.
class DepotsTest : public ProductsTest {
protected:
    // Types a new depot of company C9 and saves it. The result is the message the save showed,
    // empty when the depot was saved.
    QString appendDepot(TTAF062Form& form, const char* name, const char* code, bool dummy)
    {
        // EXPECT is used because the ASSERT macros return without a value, which a function
        // returning a string cannot do.
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "AscrpComNo", QStringLiteral("C9"));
        type(form, "DepotName", QString::fromUtf8(name));
        type(form, "DepotCode", QString::fromLatin1(code));
        type(form, "DummyDepotMark", Variant(dummy));
        return post(form);
    }
};

// The three attempts build on one another: the second is refused, so its code EK is still free
// when the third uses it.
TEST_P(DepotsTest, ADepotSavesOnlyWithAUniqueCodeAndOneVirtualDepotPerCompany)
{
    // Company C8 exists so that code NK is taken by a company other than C9, for which the new
    // depots are typed.
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C8', 'C8', '华南公司', 1)"));
    direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, DummyDepotMark, StopUseState) "
                          "VALUES ('88', 'NK', '南库', 'C8', 0, 1)"));
    auto form = make<TTAF062Form>();
    // An empty message means that the save is accepted. The third row carries blanks around the
    // name and after the code, which must be gone from the stored row.
    const struct {
        const char* name;
        const char* code;
        bool dummy;
        QString message;
    } cases[] = {
        {"二号库", "NK", false, QStringLiteral("\"重复！")}, // another company's code counts too
        {"二号虚拟库", "EK", true, TTAF062Rule::VirtualDepotMessage},
        {" 二号库 ", "EK ", false, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const QString shown = appendDepot(*form, c.name, c.code, c.dummy);
        // The shown text may have something before the expected message, hence endsWith. An empty
        // expectation is tested apart, because every string ends with the empty string.
        EXPECT_TRUE(c.message.isEmpty() ? shown.isEmpty() : shown.endsWith(c.message)) << shown.toStdString();
    }
    EXPECT_EQ(text(QStringLiteral("SELECT DepotName || '|' || DepotCode FROM TAF062 WHERE DepotCode LIKE 'EK%'")),
              QStringLiteral("二号库|EK"));
    // The test typed no negative stock mark, so the 1 is what a new depot starts with.
    EXPECT_EQ(count(QStringLiteral("SELECT MinusStockMark FROM TAF062 WHERE DepotCode = 'EK'")), 1);

    // The form's check bypassed: the server's index keeps the company's one virtual depot.
    TADOConnection& c = dm->DBConn;
    // The exception may come from the update or from the commit, and either counts. The
    // transaction object is left without a completed commit, and the count that follows shows that
    // the second mark was not kept.
    EXPECT_THROW(
        {
            TADOTransaction tx(c);
            bills::execute(c, QStringLiteral("UPDATE TAF062 SET DummyDepotMark = 1 WHERE DepotCode = 'EK'"));
            tx.commit();
        },
        std::exception);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF062 WHERE AscrpComNo = 'C9' AND DummyDepotMark = 1")), 1);
}

// Each rule is first met through the form. The negative stock rule is then met a second time
// without it, by writing in a transaction.
TEST_P(DepotsTest, NegativeStockAndStoppingAreRefusedWhileTheStockSaysSo)
{
    // The balance of -3 in depot 82 is what forbids taking its negative stock mark away.
    direct(QStringLiteral("INSERT INTO TBC017 (ComNo, DepotNo, PrdWithinNo, SepDepotStNum) VALUES ('C9', '82', '9002', -3)"));
    auto form = make<TTAF062Form>();
    // The condition 1=1 holds for every row, so the query itself leaves no depot out.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "DepotNo", "82"));
    type(*form, "MinusStockMark", Variant(false));
    EXPECT_TRUE(post(*form).endsWith(QStringLiteral("该仓库的商品存在负库存，不能去掉负库存标识！")));

    // The same refusal when the write comes without the form: the server checks the depot as written.
    TADOConnection& c = dm->DBConn;
    // The check is queued in the same transaction as the update, so its failure has to take the
    // update back too. The mark read afterwards must still be 1.
    EXPECT_THROW(
        {
            TADOTransaction tx(c);
            bills::execute(c, QStringLiteral("UPDATE TAF062 SET MinusStockMark = 0 WHERE DepotNo = '82'"));
            queueGoodsCheck(c, QStringLiteral("TAF062"), QStringLiteral("82"), QStringLiteral("SAVE"));
            tx.commit();
        },
        std::exception);
    EXPECT_EQ(count(QStringLiteral("SELECT MinusStockMark FROM TAF062 WHERE DepotNo = '82'")), 1);

    // Stopping: a balance (81 holds 5 of 9001), then a place; a depot with neither stops.
    const struct {
        const char* depot;
        QString message;
    } stops[] = {{"81", QStringLiteral("该仓库的商品结存量不为零，不能停用！")}, {"83", QStringLiteral("该仓库下有库位存在，不能停用！")},
                 {"84", QString()}};
    direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, StopUseState) VALUES "
                          "('83', 'K3', '三库', 'C9', 1), ('84', 'K4', '四库', 'C9', 1)"));
    // This place has StopUseState 0, the value a stopped depot gets below, and it still keeps
    // depot 83 from being stopped.
    direct(QStringLiteral("INSERT INTO TAF063 (DepositaryNo, DepositaryName, DepositaryCode, AscrpDepotNo, NoPath, StopUseState) "
                          "VALUES ('41', '甲架', 'JJ', '83', '/41/', 0)"));
    // The form was made before depots 83 and 84 were inserted, so the list is read again or Locate
    // would not find them.
    form->Query(QStringLiteral("1=1"));
    for (const auto& s : stops) {
        SCOPED_TRACE(s.depot);
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("DepotNo"), Variant(QString::fromLatin1(s.depot))));
        // Requests left by the previous depot are dropped, so that the first one found after the
        // call belongs to this stop. The answer has to be queued before the message box opens.
        boxes.requests.clear();
        boxes.answers = {IDOK};
        form->SetStopUse();
        const QString shown = boxes.requests.isEmpty() ? QString() : boxes.requests.first().text;
        // For the depot that may be stopped the stored state is checked, not the absence of a
        // message.
        if (s.message.isEmpty()) EXPECT_EQ(count(QStringLiteral("SELECT StopUseState FROM TAF062 WHERE DepotNo = '84'")), 0);
        else EXPECT_EQ(shown, s.message);
    }
    // One stopped depot in the whole table means that 81 and 83 were left as they were.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF062 WHERE StopUseState = 0")), 1);
}

// Sets the keepers directly, then through the staff selection, and at last deletes the depot. Each
// call gives the full new set of keepers, not an addition to the old one.
TEST_P(DepotsTest, KeepersAreReplacedAsChosenAndGoWithTheirDepot)
{
    // The smallest and the largest number are the same employee if the table holds just one. The
    // list then names that employee twice, and one keeper row is expected, not two.
    const QString a = text(QStringLiteral("SELECT MIN(EmpNo) FROM TAF074")), b = text(QStringLiteral("SELECT MAX(EmpNo) FROM TAF074"));
    auto form = make<TTAF062Form>();
    form->Query(QStringLiteral("1=1"));
    // SetDepotKeepers takes no depot number and works on the current row, so depot 82 must be
    // located first.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("DepotNo"), Variant(QStringLiteral("82"))));
    form->SetDepotKeepers({a, b});
    EXPECT_EQ(form->DataSetResultManage.RecordCount(), a == b ? 1 : 2);
    form->SetDepotKeepers({});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF089 WHERE DepotNo = '82'")), 0) << "no choice, no keeper";
    // The staff selection starts from the depot's keepers; its OK replaces them.
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('K1', 'K1', '甲', 1), ('K2', 'K2', '乙', 1), "
                          "('K3', 'K3', '丙', 1)"));
    form->SetDepotKeepers({QStringLiteral("K1"), QStringLiteral("K2")});
    // The hook stands in for the user in the staff selection. It looks at what is already chosen,
    // puts another choice in its place and closes with OK, the true passed to OnCloseUp. It must
    // be set before the action runs.
    form->RunKeeperChoice = [&](TvqLookUpComboBox2& choice) {
        QStringList chosen = choice.ChosenKeys();
        chosen.sort();
        EXPECT_EQ(chosen, QStringList({"K1", "K2"})) << "the present keepers chosen";
        // K1 is dropped, K2 stays and K3 is new, so one choice covers a removal, a keeper left in
        // place and an addition.
        choice.SetRawMultiValues(QStringLiteral("K2,K3"));
        choice.OnCloseUp(true);
    };
    ASSERT_TRUE(form->Action(QStringLiteral("ActSetDepotManage")));
    form->Action(QStringLiteral("ActSetDepotManage"))->Execute();
    // The smallest and largest keeper read together show the replacement: had K1 stayed, the text
    // would begin with K1.
    EXPECT_EQ(text(QStringLiteral("SELECT MIN(ManageEmpNo) FROM TAF089 WHERE DepotNo = '82'")) +
                  text(QStringLiteral("SELECT MAX(ManageEmpNo) FROM TAF089 WHERE DepotNo = '82'")),
              QStringLiteral("K2K3"));
    // Gives the depot a known keeper again, so that the deletion has a row to take along.
    form->SetDepotKeepers({a});
    // 82 holds only a zero balance: it is deleted, and its keeper with it.
    direct(QStringLiteral("DELETE FROM TBC017 WHERE DepotNo = '82'"));
    form->Query(QStringLiteral("1=1"));
    // An empty result means that no message was shown and the deletion went through.
    EXPECT_EQ(deleteRow(*form, "DepotNo", "82"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF089 WHERE DepotNo = '82'")), 0);
    // 81 holds stock: refused.
    EXPECT_TRUE(deleteRow(*form, "DepotNo", "81").contains(QStringLiteral("不能删除")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF062 WHERE DepotNo = '81'")), 1);
}

// The buttons depend on functions 73 and 55, so their rows are written before the form is made.
// The toggling steps then run on that one form, each starting from the state the last one left.
TEST_P(DepotsTest, TheRightPanelsPartsHideByTheirButtonsAndTheNumberIsNotShownWhileTyped)
{
    // Rows of these functions that may already exist are removed, so that the inserts leave one
    // known row for each.
    direct(QStringLiteral("DELETE FROM TAS115 WHERE FunctionNo IN ('73', '55')"));
    // The mark %1 stands twice in the statement and arg() replaces both, so function 73 gets the
    // name F73.
    for (const char* function : {"73", "55"})
        direct(QStringLiteral("INSERT INTO TAS115 (FunctionNo, FunctionName, FunctionDescr, ObjectNo, StopUseState, UserIfStart, OutStartState, "
                              "IfUserCfg, FunctionType, ContlTypeProjList, StartType) VALUES ('%1', 'F%1', '', 1514, 1, 1, 1, 1, '0', '', 0)")
                   .arg(QLatin1String(function)));
    // The dataset is closed so that it has to be opened again, and then holds the rows just
    // written.
    dm->DataSetTAS115.Close();
    auto form = make<TTAF062Form>();
    form->Query(QStringLiteral("1=1"));
    QWidget* number = form->MasterControl(QStringLiteral("DepotNo"));
    ASSERT_NE(number, nullptr);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // isHidden tells of the control itself, whatever the state of its parents, so a hidden panel
    // around it could not make this pass.
    EXPECT_TRUE(number->isHidden()) << "not shown while a depot is typed";
    form->Action(QStringLiteral("actCancel"))->Execute();
    EXPECT_FALSE(number->isHidden());
    EXPECT_TRUE(form->bnHidePanTop->isVisible() && form->bnHidePanBoot->isVisible()) << "functions 73 and 55 in use";

    QWidget* right = form->findChild<QWidget*>(QStringLiteral("Panel4"));
    // Both parts are shown at the start. The places go first, then the keepers, and with both gone
    // the whole right side goes. The places come back next and bring the right side with them, and
    // the keepers follow. Reordering the steps changes every expected state after the change.
    const struct {
        bool places; // the button pressed
        bool placesShown, keepersShown, rightShown;
        const char* topBar; // where the places' button stands
        const char* topHint;
    } steps[] = {{true, false, true, true, "Panel3", "显示库位设置"},
                 {false, false, false, false, "PanelDetailBtnPan", "显示库位设置"},
                 {true, true, false, true, "Panel5", "隐藏库位设置"},
                 {false, true, true, true, "Panel5", "隐藏库位设置"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(std::string(s.topBar) + (s.places ? " places" : " keepers"));
        form->TogglePart(s.places);
        EXPECT_EQ(form->PartShown(true), s.placesShown);
        EXPECT_EQ(form->PartShown(false), s.keepersShown);
        EXPECT_EQ(right->isVisible(), s.rightShown);
        // The places' button moves to a bar that is still on screen, such as PanelDetailBtnPan
        // when the right side is hidden. If it stayed inside a hidden part, there would be nothing
        // to press to get the places back.
        EXPECT_EQ(form->bnHidePanTop->parentWidget()->objectName(), QString::fromLatin1(s.topBar));
        EXPECT_EQ(form->bnHidePanTop->toolTip(), QString::fromUtf8(s.topHint));
        EXPECT_TRUE(form->bnHidePanTop->isVisible());
    }
    EXPECT_EQ(form->bnHidePanBoot->parentWidget()->objectName(), QStringLiteral("Panel3"));
}

// Opens the form by its code under the operator's login, and tries both settings without the right
// to them. The rights are written before the login, so they are in place when the form is opened.
TEST_P(DepotsTest, WithoutTheRightOfSettingTheKeepersAndPlacesAreRefusedWithTheNoPermissionDialog)
{
    modules::products::registerProductsModule();
    const int object = dm->GetObjectNoOfBillKind(QStringLiteral("TAF062"));
    // Every right of this login on the depot object is removed first, so that handle 101, inserted
    // next, is the one it has. The number 2 must name the same login as OperatorLoginId.
    direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND ObjectNo = %1").arg(object));
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '101')").arg(object));
    // The login is made twice, on the database connection and in the permission module, and the
    // login number is then set for the forms. All three must name the same user.
    ASSERT_EQ(logIn(dm->DBConn, seed::seeded::OperatorLoginId, seededPassword(2)), 0);
    ASSERT_EQ(dm->Permission->Login(seed::seeded::OperatorLoginId, seededPassword(2)), LoginAccepted);
    dm->LoginInfo.LoginID = seed::seeded::OperatorLoginId;
    // The unique_ptr owns the window. The cast pointer below is only a view of it and must not be
    // deleted.
    std::unique_ptr<QWidget> widget(OpenObjectFormByCode(*dm, QStringLiteral("TAF062"), -1));
    auto* form = qobject_cast<TTAF062Form*>(widget.get());
    ASSERT_NE(form, nullptr);
    form->Query(QStringLiteral("1=1"));
    // A depot must be there to work on, so that a refusal cannot be put down to an empty list.
    ASSERT_FALSE(form->datasetResult.IsEmpty());
    // Both hooks set this flag, so it stays false as long as neither the keeper choice nor the
    // place form is opened.
    bool asked = false;
    form->RunKeeperChoice = [&](TvqLookUpComboBox2&) { asked = true; };
    form->RunPlaces = [&](TTAF063Form&) { asked = true; };
    for (const char* action : {"ActSetDepotManage", "actSetTAF063Form"}) {
        SCOPED_TRACE(action);
        QString shown;
        // The timer is started before the action because the dialog holds Execute until it is
        // closed. It fires inside the dialog's own event loop, collects the text and closes the
        // dialog. If no dialog is open by then, the text stays empty and the check below fails.
        QTimer::singleShot(50, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                for (QTextEdit* t : modal->findChildren<QTextEdit*>()) shown += t->toPlainText();
                modal->close();
            }
        });
        form->Action(QString::fromLatin1(action))->Execute();
        EXPECT_FALSE(asked);
        EXPECT_TRUE(shown.contains(QStringLiteral("您没有该操作的权限"))) << shown.toStdString();
    }
}

// Narrows one list in two ways, by the company box and by the query panel, and clears the first
// before trying the second. Depot 83 is then used for the place form and deleted at the end.
TEST_P(DepotsTest, TheListIsNarrowedByCompanyAndQueryAndTheDepotsPlacesAreSetForItAlone)
{
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C8', 'C8', '华南公司', 1)"));
    direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, DummyDepotMark, MinusStockMark, StopUseState) "
                          "VALUES ('83', 'NK', '南库', 'C8', 0, 1, 1)"));
    // Gives depot 83 an outside number, which the end of the test expects to be gone together with
    // the depot.
    direct(QStringLiteral("INSERT INTO TAF341 (WithinNo, ThirdpartyNo, BasedKind, DataOriginNo) VALUES ('83', 'W-83', 'TAF062', '1')"));
    auto form = make<TTAF062Form>();
    // Does not query, so a change in the company box has to narrow the list by itself.
    const auto shown = [&] {
        QStringList keys;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            keys << fieldText(form->datasetResult, QStringLiteral("DepotNo"));
        keys.sort();
        return keys.join(u',');
    };
    EXPECT_EQ(shown(), QStringLiteral("81,82,83"));
    form->vqLookUpComboBox22->SetValue(QStringLiteral("C8"));
    EXPECT_EQ(shown(), QStringLiteral("83"));
    // The one company shown is a new depot's.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(fieldText(form->datasetMaster, QStringLiteral("AscrpComNo")), QStringLiteral("C8"));
    // The answers are for the message boxes of the cancel that follows, so they are queued before
    // it.
    boxes.answers = {IDOK, IDYES};
    form->Action(QStringLiteral("actCancel"))->Execute();
    form->vqLookUpComboBox22->SetValues(QStringLiteral("C8,C9"));
    EXPECT_EQ(shown(), QStringLiteral("81,82,83"));
    // The box is emptied so that its choice does not narrow the panel queries that follow.
    form->vqLookUpComboBox22->SetValue(QString());

    // The number must match whole, so "8" finds nothing although all three numbers begin with it.
    // The name matches in part, but "%" is an ordinary character and finds nothing. Two companies
    // joined by a comma give the depots of both.
    const struct {
        const char* control;
        const char* value;
        const char* keys;
    } queries[] = {
        {"QDepotNo", "8", ""}, {"QDepotNo", "82", "82"}, {"QDepotName", "库", "81,82,83"}, {"QDepotName", "%", ""},
        {"QDepotCode", "K", "81,83"}, {"GSCombox", "C8", "83"}, {"GSCombox", "C8,C9", "81,82,83"},
    };
    for (const auto& q : queries) {
        SCOPED_TRACE(q.control);
        EXPECT_EQ(queriedKeys(*form, q.control, QString::fromUtf8(q.value), "DepotNo").join(u','), QString::fromLatin1(q.keys));
    }
    form->Query();

    // 设置库位: the place form keeps the selected depot's places, a new one in that depot.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("DepotNo"), Variant(QStringLiteral("83"))));
    // These values are carried out of the hook, to be compared once the action has returned.
    QString single, newPlacesDepot;
    // ASSERT_TRUE may be used here because the lambda returns nothing. It would leave only the
    // lambda, and the depot noted would then stay empty and fail the comparison below.
    form->RunPlaces = [&](TTAF063Form& places) {
        single = places.SingleDepot;
        ASSERT_TRUE(places.Action(QStringLiteral("actAppend"))->Execute());
        newPlacesDepot = fieldText(places.datasetMaster, QStringLiteral("AscrpDepotNo"));
        type(places, "DepositaryName", QStringLiteral("南一区"));
        type(places, "DepositaryCode", QStringLiteral("N1"));
        EXPECT_EQ(post(places), QString());
    };
    ASSERT_TRUE(form->Action(QStringLiteral("actSetTAF063Form"))->Execute());
    EXPECT_EQ(single, QStringLiteral("83"));
    EXPECT_EQ(newPlacesDepot, QStringLiteral("83"));
    EXPECT_EQ(form->TAF063Dataset.RecordCount(), 1) << "the depot's places read again";
    // The place saved in the hook is removed, so that the deletion below is tried on a depot
    // without places.
    direct(QStringLiteral("DELETE FROM TAF063 WHERE AscrpDepotNo = '83'"));

    // A deleted depot takes its outside number along.
    form->Query();
    EXPECT_EQ(deleteRow(*form, "DepotNo", "83"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF062 WHERE DepotNo = '83'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF341 WHERE BasedKind = 'TAF062'")), 0);
}

// Uses the place form first as a tab inside another widget and then as its own window, because a
// new place gets its parent differently in the two. The window part relies on the first part
// having moved 乙架 to depot 82.
TEST_P(DepotsTest, APlaceWithStockTakesNoChildAndANewPlaceTakesItsParentsDepot)
{
    // Both places are roots of depot 81, one that gets stock and one that stays empty, so the two
    // attempts to add a child differ only in that.
    direct(QStringLiteral("INSERT INTO TAF063 (DepositaryNo, DepositaryName, DepositaryCode, AscrpDepotNo, NoPath, NamePath, StopUseState, ListSn) "
                          "VALUES ('41', '甲架', 'JJ', '81', '/41/', '/甲架/', 1, 1), ('42', '乙架', 'YJ', '81', '/42/', '/乙架/', 1, 2)"));
    direct(QStringLiteral("INSERT INTO TBC014 (BlNo, RowNo, PrdWithinNo, DepositaryNo, Num) VALUES ('R1', 1, '9001', '41', 2)"));
    // As a tab of the main window: a new place goes under the selected node.
    QWidget host;
    // The form is declared after its host and so is destroyed before it. In the other order the
    // host would delete its child, and the unique_ptr would then delete it a second time.
    auto form = make<TTAF063Form>();
    form->setParent(&host);
    host.show();
    form->show();
    ASSERT_TRUE(form->IsEmbedded());
    // Selecting the node comes before the append, since the selected node becomes the parent. The
    // depot is not typed, so it has to come from there.
    const auto appendUnder = [&](const char* parent, const char* name) {
        EXPECT_TRUE(form->SelectNode(QString::fromLatin1(parent)));
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "DepositaryName", QString::fromUtf8(name));
        type(*form, "DepositaryCode", QStringLiteral("C"));
        return post(*form);
    };
    EXPECT_EQ(appendUnder("41", "一层"), QStringLiteral("甲架中的商品结存量不为零，不能新增下级库位！"));
    EXPECT_EQ(appendUnder("42", "一层"), QString());
    // The path is the parent's path, the new number and a slash. With number 50, for example,
    // depot and path together would read 81/42/50/.
    EXPECT_EQ(text(QStringLiteral("SELECT AscrpDepotNo || NoPath FROM TAF063 WHERE DepositaryName = '一层'")),
              QStringLiteral("81/42/") + text(QStringLiteral("SELECT DepositaryNo FROM TAF063 WHERE DepositaryName = '一层'")) +
                  QStringLiteral("/"));
    // A depot change takes the subtree along in the same save.
    form->ShowAll();
    ASSERT_TRUE(editRow(*form, "DepositaryNo", "42"));
    type(*form, "AscrpDepotNo", QStringLiteral("82"));
    EXPECT_EQ(post(*form), QString());
    // The two rows are 乙架 and the child added under it; 甲架 stays in depot 81.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF063 WHERE AscrpDepotNo = '82'")), 2);

    // Opened as a window of its own (by the depot form): a new place starts as a root, and
    // the parent lookup offers the places of the record's depot.
    // The depot "0000" stands for none and is never offered.
    direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, DummyDepotMark, MinusStockMark, StopUseState) "
                          "VALUES ('0000', 'WU', '无仓库', 'C9', 0, 1, 1)"));
    // No parent widget is set here, and that makes this form a window of its own, not a tab.
    auto window = make<TTAF063Form>();
    ASSERT_FALSE(window->IsEmbedded());
    // The lookup's items are filled before they are read, so that a missing 无仓库 cannot come from a
    // list not yet loaded.
    window->vqDBLookUpComboBox21->EnsureItems();
    const QString depots = window->vqDBLookUpComboBox21->Items().join(u'|');
    EXPECT_TRUE(depots.contains(QStringLiteral("总库")) && !depots.contains(QStringLiteral("无仓库"))) << depots.toStdString();
    EXPECT_TRUE(window->SelectNode(QStringLiteral("41")));
    ASSERT_TRUE(window->Action(QStringLiteral("actAppend"))->Execute());
    // Place 41 is selected just as in the tab, yet the new record has no parent: in its own window
    // the selection is not taken over.
    EXPECT_TRUE(window->datasetMaster.FieldByName(QStringLiteral("ParentDepositaryNo")).IsNull());
    type(*window, "AscrpDepotNo", QStringLiteral("81"));
    window->SetFormState(FormStates::Append);
    // The items are asked for after the depot is typed, because that depot decides which places
    // are offered. 乙架 is absent as it now belongs to depot 82.
    window->ParentDepositaryNo->EnsureItems();
    const QString offered = window->ParentDepositaryNo->Items().join(u'|');
    EXPECT_TRUE(offered.contains(QStringLiteral("甲架")) && !offered.contains(QStringLiteral("乙架"))) << "the places of depot 81: "
                                                                                                        << offered.toStdString();
    window->Action(QStringLiteral("actCancel"))->Execute();
}

// Each filter is cleared before the next is set, so that its effect is seen alone. The queries at
// the end also count the place that the middle part saves.
TEST_P(DepotsTest, PlacesAreShownByCompanyAndDepotAndANameIsUsedOncePerDepot)
{
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C8', 'C8', '华南公司', 1)"));
    direct(QStringLiteral("INSERT INTO TAF062 (DepotNo, DepotCode, DepotName, AscrpComNo, DummyDepotMark, MinusStockMark, StopUseState) "
                          "VALUES ('83', 'NK', '南库', 'C8', 0, 1, 1)"));
    direct(QStringLiteral("INSERT INTO TAF063 (DepositaryNo, DepositaryName, DepositaryCode, AscrpDepotNo, NoPath, NamePath, StopUseState, ListSn) "
                          "VALUES ('41', '甲架', 'JJ', '81', '/41/', '/甲架/', 1, 1), ('43', '南架', 'NJ', '83', '/43/', '/南架/', 1, 2)"));
    auto form = make<TTAF063Form>();
    // Returns the keys of the list and, after the bar, the number of nodes directly under the
    // tree's first item. One comparison thus covers both views: "41,43|2" is two rows and two
    // nodes.
    const auto shown = [&] {
        QStringList keys;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            keys << fieldText(form->datasetResult, QStringLiteral("DepositaryNo"));
        keys.sort();
        return QString(keys.join(u',') + u'|' + QString::number(form->TreeView()->topLevelItem(0)->childCount()));
    };
    EXPECT_EQ(shown(), QStringLiteral("41,43|2"));
    form->FComNo->SetValue(QStringLiteral("C8"));
    EXPECT_EQ(shown(), QStringLiteral("43|1")) << "the company's depots' places, in the list and the tree";
    form->FComNo->SetValue(QString());
    form->FAscrpDepot->SetValue(QStringLiteral("81"));
    EXPECT_EQ(shown(), QStringLiteral("41|1"));
    form->FAscrpDepot->SetValue(QString());

    // Starts from the top node, so the place is a root with no parent to give it a depot, and the
    // depot is typed.
    const auto append = [&](const char* name, const char* depot) {
        EXPECT_TRUE(form->SelectNode(TTAF063Form::TopKey));
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "DepositaryName", QString::fromUtf8(name));
        type(*form, "DepositaryCode", QStringLiteral("C"));
        type(*form, "AscrpDepotNo", QString::fromLatin1(depot));
        return post(*form);
    };
    EXPECT_EQ(append("甲架", "81"), QStringLiteral("库位名字重复，不能保存数据！"));
    EXPECT_EQ(append("甲架", "83"), QString()) << "another depot's name";
    // One is the 甲架 inserted for depot 81, the other the one just saved for 83; the refused one
    // left no row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF063 WHERE DepositaryName = '甲架'")), 2);

    // The query panel: number exactly, name and code in part, the depots chosen.
    const struct {
        // Three places exist by now. All have 架 in the name, two have J in the code since the new
        // one got C, and two belong to depot 83. The single digit 4 finds none because the number
        // is compared whole.
        const char* control;
        const char* value;
        qsizetype rows;
    } queries[] = {{"QDepositaryNo", "4", 0}, {"QDepositaryNo", "43", 1}, {"QDepositaryName", "架", 3},
                   {"QDepositaryCode", "J", 2}, {"GsckComboBox", "83", 2}};
    for (const auto& q : queries) {
        SCOPED_TRACE(q.control);
        EXPECT_EQ(queriedKeys(*form, q.control, QString::fromUtf8(q.value), "DepositaryNo").size(), q.rows);
    }
}

} // namespace

ORVIA_BOTH_BACKENDS(DepotsTest);
