// The duties, their holders and their assignment over a real account set: a
// duty needs a name and a class, goes with its holder when deleted, keeps its
// class's subtree in the class tree's filter; a duty has one holder, whether
// registered or changed; an assignment passes duties from their former
// holders in one transaction checked by the server, and a class holding
// duties is not deleted.
#include "tests/modules/organisation/OrganisationFixture.h"

#include <QPushButton>
#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>

#include "platform/ui/grid/DBGrid.h"

#include "framework/data/datamodules/Permission.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "modules/organisation/OrganisationModule.h"
#include "modules/organisation/classes/TTAX041Form.h"
#include "modules/organisation/duties/DutyHolders.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/organisation/duties/TTAX040Form.h"
#include "modules/organisation/duties/TTAX040_KFrom.h"
#include "modules/organisation/duties/TTAX042Form.h"
#include "modules/organisation/duties/TTDD001Form.h"
#include "modules/organisation/duties/TTAX040_TaskForm.h"
#include "modules/organisation/duties/TTDF003Form.h"
#include "modules/organisation/duties/TDutyCardsDialog.h"
#include "modules/organisation/duties/TWorkFrequencyDialog.h"
#include "modules/projects/ProjectsModule.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "modules/organisation/duties/TSendMessDialog.h"
#include "framework/data/datamodules/SqlRoutines.h"
#include "framework/data/datamodules/TServerClock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QLineEdit>
#include <QSpinBox>
#include "framework/controls/content/TTDA022Form.h"
#include "platform/ui/grid/GridSelect.h"
#include "platform/ui/tree/DBTreeView.h"
#include "platform/ui/Screenshot.h"

using namespace orvia;
using namespace orvia::modules::organisation;
using namespace orvia::testing;

namespace {

// Runs the duty forms and the assignment routines over one small stock of classes, duties,
// employees and registrations, and reads the outcome back by SQL. A duty's holder is not kept in
// the duty itself: TAX042 has a registration that names both, and the list, the task sheet and the
// messages all take the person from there. Dialogs do not wait for a user, because the tests put
// their own function in place of the call that would run them and make their checks inside it. Who
// is acting matters as well: some tests change just the handler number, others log in as another
// operator, whose rights are then checked. The last two tests need no account set and check pure
// calculations of the dialogs.
class DutiesTest : public OrganisationTest {
protected:
    void SetUp() override
    {
        OrganisationTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The tests open forms by their module codes, so the codes have to be registered first.
        registerOrganisationModule();
        // The tables are emptied from the users to the used: tasks and registrations name duties,
        // and duties name classes. The other way round, rows would for a time point at something
        // already gone.
        for (const char* table : {"TDF003", "TAX042", "TAX040", "TAX041"}) direct(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        // Fixes where the numbering of these tables goes on, so that the tests can expect 1001 as
        // the first number drawn, whatever was in the account set.
        numberAbove({"TAX040", "TAX042", "TDF003"});
        // Class 1 with sub-class 11, class 2; duties D1 (in 11, held by E1), D2 (in 11, held by E2), D3 (in 2, free).
        direct(QStringLiteral("INSERT INTO TAX041 (DutyClsNo, DutyClsName, DutyClsCode, ParentDutyClsNo, NoPath, NamePath, StopUseState) "
                              "VALUES ('1', '管理', 'GL', NULL, '/1/', '/管理/', 1), ('11', '预算', 'YS', '1', '/1/11/', '/管理/预算/', 1), "
                              "('2', '业务', 'YW', NULL, '/2/', '/业务/', 1)"));
        direct(QStringLiteral("INSERT INTO TAX040 (DutyNo, DutyName, DutyCode, DutyClsNo, ListSn, StopUseState) VALUES "
                              "('D1', '预算编制', 'YSBZ', '11', 1, 1), ('D2', '费用审核', 'FYSH', '11', 2, 1), ('D3', '渠道拓展', 'QDTZ', '2', 3, 1)"));
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E1', 'ZS', '张三', 1), ('E2', 'LS', '李四', 1)"));
        // D3 deliberately has no registration; it serves as the free duty in the tests below.
        direct(QStringLiteral("INSERT INTO TAX042 (RegNo, DutyNo, EmpNo, DistributeTime) VALUES "
                              "('R1', 'D1', 'E1', '2026-01-01 08:00:00'), ('R2', 'D2', 'E2', '2026-01-01 08:00:00')"));
    }
    // A duty without a registration gives an empty string, which is how the tests recognise a free
    // duty.
    QString holderOf(const char* duty) { return text(QStringLiteral("SELECT EmpNo FROM TAX042 WHERE DutyNo = '%1'").arg(QLatin1String(duty))); }
    // Sorted by duty number and trimmed, so that the comparison depends neither on the order in
    // which registrations were written nor on padding in the column.
    QStringList dutiesOf(const char* emp)
    {
        QStringList out;
        auto c = db->query(QStringLiteral("SELECT DutyNo FROM TAX042 WHERE EmpNo = '%1' ORDER BY DutyNo").arg(QLatin1String(emp)));
        while (c->next()) out << c->getString(0).trimmed();
        return out;
    }
};

TEST_P(DutiesTest, ADutyNeedsANameAndAClassIsNumberedAndGoesWithItsHolder)
{
    auto form = open<TTAX040Form>("TAX040");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("职责编码表"));
    EXPECT_EQ(form->datasetResult.RecordCount(), 3);
    // The holder and his name come with the list.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("DutyNo"), Variant(QStringLiteral("D1"))));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("EmpNm")).AsString(), QStringLiteral("张三"));

    // The same duty is entered first without its name, then without its class, then complete, so a
    // refusal can be traced to the one value that is missing.
    const struct {
        const char* name;
        const char* cls;
        bool saved;
    } cases[] = {{"", "2", false}, {"客户回访", "", false}, {"客户回访", "2", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "DutyName", QString::fromUtf8(c.name));
        type(*form, "DutyClsNo", QString::fromLatin1(c.cls));
        const QString shown = post(*form);
        // An empty text means that the save went through, so its emptiness has to match the
        // expected result.
        EXPECT_EQ(shown.isEmpty(), c.saved) << shown.toStdString();
        if (!c.saved) {
            EXPECT_TRUE(shown.endsWith(QStringLiteral("没有填写！"))) << shown.toStdString();
        }
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAX040")), 4) << "the refused ones wrote nothing";
    // The first number above the prepared start, although two refused saves came before it: these
    // used up none.
    EXPECT_EQ(text(QStringLiteral("SELECT DutyNo FROM TAX040 WHERE DutyName = '客户回访'")), QStringLiteral("1001"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAX040 WHERE DutyName = '客户回访' AND StopUseState = 1")), 1);

    EXPECT_EQ(deleteRow(*form, "DutyNo", "D1"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAX040 WHERE DutyNo = 'D1'")), 0);
    // Deleting the duty has to take its row in TAX042 along, or a holder would remain for a duty
    // that no longer exists. D2 is read next to show that the other registration was left alone.
    EXPECT_EQ(holderOf("D1"), QString()) << "the holder went with the duty";
    EXPECT_EQ(holderOf("D2"), QStringLiteral("E2"));
}

TEST_P(DutiesTest, TheClassTreeNarrowsTheListToASubtreeAndADutyChangesItsClassThroughItsSave)
{
    auto form = open<TTAX040Form>("TAX040");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->TreeView->topLevelItem(0)->text(0), QStringLiteral("全部职责类别"));
    // Class 1 has no duty of its own; its 2 come from the sub-class 11, which gives the same 2
    // when chosen directly. The key -1 is the root and lifts the filter, so all 3 are back and D3
    // can be located next.
    const struct {
        const char* cls;
        int rows;
    } cases[] = {{"1", 2}, {"11", 2}, {"2", 1}, {"-1", 3}};
    for (const auto& c : cases) {
        form->SelectClass(QString::fromLatin1(c.cls));
        EXPECT_EQ(form->datasetResult.RecordCount(), c.rows) << c.cls;
    }
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("DutyNo"), Variant(QStringLiteral("D3"))));
    EXPECT_EQ(form->SetDutyClass(QStringLiteral("11")), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT DutyClsNo FROM TAX040 WHERE DutyNo = 'D3'")), QStringLiteral("11"));
    // An empty result means that no picture was saved.
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("duty-form")).isEmpty());
}

TEST_P(DutiesTest, ADutyHasOneHolderOnRegistrationAndOnChange)
{
    // The kind of message and the registration are written before the form opens, because the
    // kinds turn into columns of its result list.
    direct(QStringLiteral("INSERT INTO TAX019 (MessageClsNo, MessageClsName, MessageClsCode, StopUseState) VALUES ('91', '工作手机', 'GZSJ', 1)"));
    direct(QStringLiteral("INSERT INTO TAX017 (ID, ManNo, MessageClsNo, MessageReg) VALUES (901, 'E1', '91', '13900000001')"));
    auto form = open<TTAX042Form>("TAX042");
    ASSERT_TRUE(form);
    EXPECT_EQ(form->datasetResult.RecordCount(), 2) << "one row a registration";
    // The holder's communication registrations as columns of their kinds.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("RegNo"), Variant(QStringLiteral("R1"))));
    // The column is named after the number of its kind, 91 here, and takes its heading from the
    // kind's name. The pointer is checked first, as the next lines use the field.
    ASSERT_NE(form->datasetResult.FindField(QStringLiteral("DB_MESCOL91")), nullptr);
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("DB_MESCOL91")).AsString(), QStringLiteral("13900000001"));
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("DB_MESCOL91")).DisplayLabel(), QStringLiteral("工作手机"));
    // D1 is refused because E1 holds it, and D3 without an employee because the holder is missing.
    // The last row is saved although E2 already has D2: a duty has one holder, but a holder may
    // have several duties.
    const struct {
        const char* duty;
        const char* emp;
        const char* shown; // "" saved
    } cases[] = {{"D1", "E2", "一项职责只能有一个负责人！"}, {"D3", "", "没有填写！"}, {"D3", "E2", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duty);
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        // The time of distribution is already filled in when the record is appended, before
        // anything is typed.
        EXPECT_FALSE(form->datasetMaster.FieldByName(QStringLiteral("DistributeTime")).IsNull());
        type(*form, "DutyNo", QString::fromLatin1(c.duty));
        type(*form, "EmpNo", QString::fromLatin1(c.emp));
        const QString shown = post(*form);
        if (*c.shown) {
            EXPECT_TRUE(shown.endsWith(QString::fromUtf8(c.shown))) << shown.toStdString();
        } else {
            EXPECT_EQ(shown, QString());
        }
    }
    EXPECT_EQ(holderOf("D3"), QStringLiteral("E2"));
    // The two refused registrations before it took no number.
    EXPECT_EQ(text(QStringLiteral("SELECT RegNo FROM TAX042 WHERE DutyNo = 'D3'")), QStringLiteral("1001"));
    EXPECT_EQ(holderOf("D1"), QStringLiteral("E1"));

    // A registration changed to a duty that has another holder is refused too.
    form->Query(QStringLiteral("1=1"));
    // The change is tried on R2, whose own duty D2 is in order. Moving it to D1 would give that
    // duty a second registration beside R1.
    ASSERT_TRUE(editRow(*form, "RegNo", "R2"));
    type(*form, "DutyNo", QStringLiteral("D1"));
    EXPECT_TRUE(post(*form).endsWith(QStringLiteral("一项职责只能有一个负责人！")));
    EXPECT_EQ(holderOf("D1"), QStringLiteral("E1"));
    EXPECT_EQ(holderOf("D2"), QStringLiteral("E2"));
}

TEST_P(DutiesTest, AnAssignmentPassesDutiesFromTheirFormerHoldersInOneCheckedTransaction)
{
    // E1 takes D2 from E2 and the free D3; his D1, not listed, becomes free.
    AssignDuties(dm->DBConn, QStringLiteral("E1"), {QStringLiteral("D2"), QStringLiteral("D3")});
    // The list passed in is the complete new state and not an addition: E1 began with D1 and ends
    // with D2 and D3 alone.
    EXPECT_EQ(dutiesOf("E1"), (QStringList{QStringLiteral("D2"), QStringLiteral("D3")}));
    EXPECT_EQ(dutiesOf("E2"), QStringList());
    EXPECT_EQ(holderOf("D1"), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT RegNo FROM TAX042 WHERE DutyNo = 'D3'")), QStringLiteral("1001")) << "a new registration is numbered";
    EXPECT_EQ(text(QStringLiteral("SELECT RegNo FROM TAX042 WHERE DutyNo = 'D2'")), QStringLiteral("R2")) << "a taken-over one keeps its number";
    // The registration R2 stays, but its time of distribution is renewed for the new holder; the
    // first ten characters are the date, which must no longer be that of the set-up.
    EXPECT_NE(text(QStringLiteral("SELECT DistributeTime FROM TAX042 WHERE DutyNo = 'D2'")).left(10), QStringLiteral("2026-01-01"));

    RemoveDuties(dm->DBConn, QStringLiteral("E2"), {QStringLiteral("D2")});
    // D2 has belonged to E1 since the assignment above, so a removal in the name of E2 must leave
    // it alone, without an error.
    EXPECT_EQ(holderOf("D2"), QStringLiteral("E1")) << "only his own duties are taken from him";
    RemoveDuties(dm->DBConn, QStringLiteral("E1"), {QStringLiteral("D2")});
    EXPECT_EQ(dutiesOf("E1"), QStringList{QStringLiteral("D3")});
    // An empty list is a valid call with a strong effect: it clears the person's duties. A caller
    // that has not yet read the duties must therefore not pass one.
    AssignDuties(dm->DBConn, QStringLiteral("E1"), {});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAX042")), 0) << "an empty list takes all his duties";

    // Many duties in one go.
    QStringList many;
    // The whole list goes through a single call, which has to work for 300 duties as it does for
    // two.
    for (int i = 0; i < 300; ++i) many << QStringLiteral("M%1").arg(i);
    for (const QString& d : many)
        direct(QStringLiteral("INSERT INTO TAX040 (DutyNo, DutyName, DutyClsNo, StopUseState) VALUES ('%1', '%1', '2', 1)").arg(d));
    AssignDuties(dm->DBConn, QStringLiteral("E2"), many);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAX042 WHERE EmpNo = 'E2'")), 300);
}

TEST_P(DutiesTest, AnOperatorWithoutTheModifyRightOnDutiesIsRefusedAndNothingChanges)
{
    constexpr int Operator = 2;
    // With handle 104 alone the operator is turned away; adding 203 for the same object further
    // down is what lets the assignment pass.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (%1, %2, '104')").arg(Operator).arg(DutyObject));
    // From here on the connection acts for this operator, so his rights apply to the calls below.
    ASSERT_EQ(dm->Permission->Login(Operator, seededPassword(Operator)), LoginAccepted);
    // Both calls would change something if they were let through: D2 would pass to E1, and D1
    // would lose its holder. That makes the unchanged holders below a real proof.
    EXPECT_ANY_THROW(AssignDuties(dm->DBConn, QStringLiteral("E1"), {QStringLiteral("D2")}));
    EXPECT_ANY_THROW(RemoveDuties(dm->DBConn, QStringLiteral("E1"), {QStringLiteral("D1")}));
    EXPECT_EQ(holderOf("D1"), QStringLiteral("E1"));
    EXPECT_EQ(holderOf("D2"), QStringLiteral("E2"));
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (%1, %2, '203')").arg(Operator).arg(DutyObject));
    // Granted as the rights administration grants: the server reads his rights again.
    direct(QStringLiteral("DELETE FROM NumberCounter WHERE CounterKey = 'RightsVersion'"));
    // The row is deleted before it is inserted, which works whether or not the counter existed.
    // Without a new version the rights read at the login would still count.
    direct(QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) VALUES ('RightsVersion', 999)"));
    // D1 is listed although E1 already has it, since a duty left out of the list would be taken
    // from him.
    AssignDuties(dm->DBConn, QStringLiteral("E1"), {QStringLiteral("D1"), QStringLiteral("D2")});
    EXPECT_EQ(holderOf("D2"), QStringLiteral("E1"));
}

TEST_P(DutiesTest, TheAssignmentFormGivesTheChosenDutiesAndTakesThemBack)
{
    auto duties = open<TTAX040Form>("TAX040");
    ASSERT_TRUE(duties);
    std::unique_ptr<TTAX040_KFrom> assign;
    // Stands in for running the dialog. The checks down to the closing brace therefore take place
    // during OpenAssignment, and a failed ASSERT leaves this function but not the test.
    duties->RunDialog = [&](TForm& dialog) {
        auto* form = qobject_cast<TTAX040_KFrom*>(&dialog);
        ASSERT_NE(form, nullptr);
        form->show();
        // Ticked classes keep the candidates of their subtrees, together with the other filters.
        const auto candidates = [&] {
            // Walking through the candidates leaves the data set at its end, which is why the
            // steps below locate a row before they add it.
            QStringList out;
            for (form->AllDataSet.First(); !form->AllDataSet.Eof(); form->AllDataSet.Next())
                out << form->AllDataSet.FieldByName(QStringLiteral("DutyNo")).AsString().trimmed();
            out.sort();
            return out;
        };
        EXPECT_EQ(candidates(), (QStringList{QStringLiteral("D1"), QStringLiteral("D2"), QStringLiteral("D3")}));
        form->TickClass(QStringLiteral("1"), true);
        EXPECT_EQ(form->TickedClasses(), QStringList{QStringLiteral("1")});
        EXPECT_EQ(candidates(), (QStringList{QStringLiteral("D1"), QStringLiteral("D2")})) << "class 1 and its sub-class 11";
        // Index 1 keeps the duties without a holder and index 0 lifts that filter. It works
        // together with the ticked classes: D1 and D2 both have holders, so nothing is left.
        form->DutySate->setCurrentIndex(1);
        EXPECT_EQ(candidates(), QStringList()) << "class 1 has no duty without a holder";
        form->DutySate->setCurrentIndex(0);
        form->TickClass(QStringLiteral("2"), true);
        // Classes 1 and 2 are the two at the top, and 11 lies below 1, so ticking both amounts to
        // everything and is reported as the root alone.
        EXPECT_EQ(form->TickedClasses(), QStringList{QStringLiteral("-1")}) << "every class ticked ticks the root";
        EXPECT_EQ(candidates().size(), 3);
        // Unticking one class has to undo the root's tick too; class 2 stays ticked, and D3 is its
        // only duty.
        form->TickClass(QStringLiteral("1"), false);
        form->DutySate->setCurrentIndex(1);
        EXPECT_EQ(candidates(), QStringList{QStringLiteral("D3")}) << "the free duty of class 2";
        form->DutySate->setCurrentIndex(0);

        form->TickClass(QStringLiteral("2"), false);
        // The filters are cleared before this part, and so are the boxes, as exactly one is
        // expected: the refusal to edit without an employee.
        boxes.requests.clear();
        form->ActEditExecute();
        EXPECT_EQ(boxes.requests.size(), 1) << "no employee chosen";
        form->SetEmployee(QStringLiteral("E1"));
        EXPECT_EQ(form->SelDataSet.RecordCount(), 1) << "his duties";
        form->ActEditExecute();
        // Mode 1 is the state in which duties are given. It is asserted because the same
        // ActAddExecute takes duties away further down.
        ASSERT_EQ(form->Mode, 1);
        ASSERT_TRUE(form->AllDataSet.Locate(QStringLiteral("DutyNo"), Variant(QStringLiteral("D2"))));
        form->ActAddExecute();
        // The choice reaches the database here. D1, which E1 had before, must be kept beside the
        // added D2.
        form->ActOkExecute();
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("设置成功!"));
        EXPECT_EQ(dutiesOf("E1"), (QStringList{QStringLiteral("D1"), QStringLiteral("D2")}));

        // Starts taking back. The following steps are the same as before, add and confirm, yet now
        // the chosen D1 leaves him and D2 remains.
        form->ActUnEditExecute();
        ASSERT_TRUE(form->AllDataSet.Locate(QStringLiteral("DutyNo"), Variant(QStringLiteral("D1"))));
        form->ActAddExecute();
        form->ActOkExecute();
        EXPECT_EQ(dutiesOf("E1"), QStringList{QStringLiteral("D2")});
        EXPECT_TRUE(form->Saved);

        // The button folds the class panel to a line and gives it its width back.
        form->resize(800, 500);
        // The width is noted before folding, since unfolding has to return to this very value and
        // not to a default.
        const int open = form->TreePanelWidth();
        ASSERT_GE(open, 31);
        form->ToggleTreePanel();
        EXPECT_TRUE(form->TreeCollapsed());
        EXPECT_EQ(form->TreeToggle->text(), QStringLiteral(">"));
        form->ToggleTreePanel();
        EXPECT_EQ(form->TreePanelWidth(), open);
        EXPECT_EQ(form->TreeToggle->text(), QStringLiteral("<"));
    };
    duties->OpenAssignment();
    ASSERT_TRUE(duties->datasetResult.Locate(QStringLiteral("DutyNo"), Variant(QStringLiteral("D2"))));
    // The row shows E1 only because the list was read anew after the dialog; the copy read at the
    // opening still had E2.
    EXPECT_EQ(duties->datasetResult.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed(), QStringLiteral("E1")) << "the list was read again";
}

TEST_P(DutiesTest, AClassHoldingADutyIsNotDeleted)
{
    auto form = open<TTAX041Form>("TAX041");
    ASSERT_TRUE(form);
    form->ShowAll();
    // Class 11 holds D1 and D2, class 2 holds D3. One is a sub-class and the other stands at the
    // top, and both must stay.
    for (const char* cls : {"11", "2"}) {
        ASSERT_TRUE(form->SelectNode(QString::fromLatin1(cls)));
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("DutyClsNo"), Variant(QString::fromLatin1(cls))));
        boxes.requests.clear();
        // The answers would agree to a deletion, so it is the check on the duties that keeps the
        // class and not a declined question.
        boxes.answers = {IDOK, IDYES, IDOK};
        form->Action(QStringLiteral("actDelete"))->Execute();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAX041 WHERE DutyClsNo = '%1'").arg(QLatin1String(cls))), 1) << cls;
    }
    // The duty is removed directly in the table; the same steps that were refused before must now
    // delete the class.
    direct(QStringLiteral("DELETE FROM TAX040 WHERE DutyClsNo = '2'"));
    ASSERT_TRUE(form->SelectNode(QStringLiteral("2")));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("DutyClsNo"), Variant(QStringLiteral("2"))));
    boxes.answers = {IDOK, IDYES, IDOK};
    form->Action(QStringLiteral("actDelete"))->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAX041 WHERE DutyClsNo = '2'")), 0) << "an empty class goes";
}

// The task sheet as E1, who holds D1: a task against a duty takes its holder,
// its times are checked against its registration, only its issuer or
// registrant finishes it while open, and a duty with tasks stays.
TEST_P(DutiesTest, ATaskAgainstADutyGoesToItsHolderIsCheckedAndFinishedByItsIssuerOnly)
{
    // The handler is set before anything is entered, because he becomes the issuer and the
    // registrant of a new task.
    dm->LoginInfo.HandlerNo = QStringLiteral("E1");
    auto sheet = open<TTDD001Form>("TDD001");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("职责管理单"));
    EXPECT_EQ(sheet->TreeView->topLevelItem(0)->text(0), QStringLiteral("全部职责"));
    // In this tree the key of a duty is its number with a leading 0, so D2 is found under 0D2.
    ASSERT_TRUE(sheet->SelectNode(QStringLiteral("0D2")));
    // The duty's holder under the tree; his company, department and himself bound the save's data range.
    EXPECT_TRUE(sheet->EmpNoInfoMemo->toPlainText().contains(QStringLiteral("承担人：\n李四"))) << sheet->EmpNoInfoMemo->toPlainText().toStdString();
    EXPECT_EQ(sheet->EmpNoInfoMemo->maximumHeight(), 215);
    QString checkedRange;
    TRule* rule = sheet->GetRule();
    // Listens in on the rule: at the step that checks the data range, the person and company in
    // force are noted. A missing company is written as "-" to tell it from an empty one.
    rule->OnStep = [&](const QString& step) {
        if (step == u"CheckConstrain") checkedRange = rule->EmpNo.toStringOr(QString()) + u' ' + rule->ComNo.toStringOr(QStringLiteral("-"));
    };

    // The times are built from the server's clock, as the rule compares them with the registration
    // date; a client with another date would upset the cases.
    const DateTime now = GetServerDateTime(&dm->DBConn);
    const DateTime day = now.datePart();
    // A point in time as a day number with a fraction: at(1, 0) is midnight tomorrow and at(0, 10)
    // is today plus 10/24. Dividing by 24.0 matters, since whole numbers would lose the hour.
    const auto at = [&](int days, int hour) { return Variant(DateTime(day.serial() + days + hour / 24.0)); };
    // Date and time of the plan are separate fields that count together. On the same day an end at
    // 9 o'clock lies before a start at 10 and is refused; with the end date a day later the same
    // two times are accepted.
    const struct {
        const char* what;
        std::vector<std::pair<const char*, Variant>> values;
        const char* shown; // "" saved
    } cases[] = {
        {"completion yesterday", {{"DemandCompDt", at(-1, 0)}}, "“要求完成日期” 不能小于 “登记日期”！"},
        {"end before start on a day", {{"PlanStartDt", at(1, 0)}, {"PlanStartTime", at(0, 10)}, {"PlanEndDt", at(1, 0)}, {"PlanEndTime", at(0, 9)}},
         "“计划结束日期” 不能小于 “计划开始日期”！"},
        {"end the next day", {{"PlanStartDt", at(1, 0)}, {"PlanStartTime", at(0, 10)}, {"PlanEndDt", at(2, 0)}, {"PlanEndTime", at(0, 9)}}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(sheet->Action(QStringLiteral("actAppend"))->Execute());
        // The selected node supplies the duty, and the duty supplies the person in charge, before
        // anything is typed.
        EXPECT_EQ(sheet->datasetMaster.FieldByName(QStringLiteral("DutyNo")).AsString(), QStringLiteral("D2"));
        EXPECT_EQ(sheet->datasetMaster.FieldByName(QStringLiteral("TakeOnManNo")).AsString(), QStringLiteral("E2")) << "the holder";
        type(*sheet, "TaskExp", QStringLiteral("编制明年预算"));
        for (const auto& [field, value] : c.values) type(*sheet, field, value);
        const QString shown = post(*sheet);
        if (*c.shown) {
            EXPECT_TRUE(shown.endsWith(QString::fromUtf8(c.shown))) << shown.toStdString();
        } else {
            EXPECT_EQ(shown, QString());
        }
    }
    // Of the three entries just the last was saved, and it got number 1001, so the refused ones
    // drew none.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDF003")), 1);
    EXPECT_EQ(checkedRange, QStringLiteral("E2 -")) << "his company: none in this fixture";
    // The four columns are read in one string: taken on by E2, registered by E1, issued by E1,
    // state 1.
    EXPECT_EQ(text(QStringLiteral("SELECT TakeOnManNo || RegManNo || OrderManNo || TaskState FROM TDF003 WHERE TaskNo = '1001'")),
              QStringLiteral("E2E1E11"));
    ASSERT_EQ(sheet->datasetResult.RecordCount(), 1);

    // Not his task: the finish is not offered and the rule refuses it when forced.
    dm->LoginInfo.HandlerNo = QStringLiteral("E2");
    // The actions were worked out for the former handler, so they have to be refreshed after the
    // change.
    sheet->RefreshActionStates();
    EXPECT_FALSE(sheet->Action(QStringLiteral("ActOk"))->isEnabled());
    // The button is enabled by force to get past the form. The rule behind the save must refuse by
    // itself, even when the form lets the user through.
    sheet->Action(QStringLiteral("actEdit"))->setEnabled(true);
    ASSERT_TRUE(sheet->Action(QStringLiteral("actEdit"))->Execute());
    type(*sheet, "TaskExp", QStringLiteral("改写"));
    EXPECT_TRUE(post(*sheet).endsWith(QStringLiteral("只有任务的下达人或登记人才能修改、删除或完结未完结的任务！")));

    dm->LoginInfo.HandlerNo = QStringLiteral("E1");
    sheet->RefreshActionStates();
    // Replaces the dialog for the closing note; returning true confirms it.
    sheet->RunFinishDialog = [](QString& note) {
        note = QStringLiteral("已完成");
        return true;
    };
    boxes.requests.clear();
    EXPECT_TRUE(sheet->FinishTask()) << (boxes.requests.isEmpty() ? std::string("(no box)") : boxes.requests.last().text.toStdString())
                                     << " edit " << sheet->Action(QStringLiteral("actEdit"))->isEnabled();
    // Finishing moves the state from 1 to 2 and stores the note in the same record.
    EXPECT_EQ(text(QStringLiteral("SELECT TaskState || FinishCircs FROM TDF003 WHERE TaskNo = '1001'")), QStringLiteral("2已完成"));
    EXPECT_FALSE(sheet->FinishTask()) << "a finished task is not finished again";

    // The duty of the task stays; the person in charge's view of a person without duties.
    auto duties = open<TTAX040Form>("TAX040");
    ASSERT_TRUE(duties);
    ASSERT_TRUE(duties->datasetResult.Locate(QStringLiteral("DutyNo"), Variant(QStringLiteral("D2"))));
    // Starts at -1 so that a task list that was never shown cannot be mistaken for one that is
    // empty.
    int listed = -1;
    duties->RunDialog = [&](TForm& dialog) {
        dialog.show();
        if (qobject_cast<TTAX040_TaskForm*>(&dialog)) listed = duties->TaskForm()->datasetResult.RecordCount();
    };
    duties->Action(QStringLiteral("ActTask"))->Execute();
    EXPECT_EQ(listed, 1) << "the duty's task list";
    // The task refers to D2, so the deletion is refused even though the task is finished.
    EXPECT_TRUE(deleteRow(*duties, "DutyNo", "D2").contains(QStringLiteral("不能删除")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAX040 WHERE DutyNo = 'D2'")), 1);
    sheet->SetMode(QStringLiteral("duty"));
    // E9 has no duties, and the root says so in its text. E2 is set afterwards to show that the
    // tree and list fill again for a person who has some.
    sheet->SetPerson(QStringLiteral("E9"));
    EXPECT_EQ(sheet->TreeView->topLevelItem(0)->text(0), QStringLiteral("无职责"));
    sheet->SetPerson(QStringLiteral("E2"));
    EXPECT_EQ(sheet->datasetResult.RecordCount(), 1) << "the tasks of his duty";
}

TEST_P(DutiesTest, TheTaskSheetOffersThePersonsOfTheDepartmentsTheOperatorMaySee)
{
    {
        // The inner block closes this sheet before the login changes, so it does not outlive the
        // rights it was opened with.
        auto sheet = open<TTDD001Form>("TDD001");
        ASSERT_TRUE(sheet);
        EXPECT_FALSE(sheet->ManNo->Filtered()) << "the super user sees everyone";
    }
    constexpr int Operator = 2, TaskObject = 1952;
    // A row of the seeded account set for this object would compete with the one inserted next, so
    // it is removed first.
    direct(QStringLiteral("DELETE FROM TAQ010 WHERE LoginID = %1 AND ObjectNo = %2").arg(Operator).arg(TaskObject));
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, DeptList) VALUES (%1, %2, '01,02')").arg(Operator).arg(TaskObject));
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (%1, %2, '104')").arg(Operator).arg(TaskObject));
    // The login precedes the making of the sheet, which is then initialised under this operator's
    // rights.
    ASSERT_EQ(dm->Permission->Login(Operator, seededPassword(Operator)), LoginAccepted);
    auto sheet = std::make_unique<TTDD001Form>();
    sheet->setDataModule(dm.get());
    // The sheet is built by hand here. The object number has to be set before Initialize, as the
    // departments the operator may see are kept under it.
    sheet->ObjectNo = TaskObject;
    sheet->Initialize();
    sheet->show();
    // The stored list "01,02" becomes one condition for each department, joined by "or", and the
    // choice of persons is filtered accordingly.
    EXPECT_EQ(sheet->DepartmentFilter(), QStringLiteral("DeptNo = '01' or DeptNo = '02'"));
    EXPECT_TRUE(sheet->ManNo->Filtered());
}


TEST_P(DutiesTest, ATaskGoesToItsHolderAsAnInternalOrAShortMessageButNeverToItsIssuer)
{
    // The message tables are emptied because the counts below cover whole tables.
    direct(QStringLiteral("DELETE FROM TDA006"));
    direct(QStringLiteral("DELETE FROM TDA003"));
    direct(QStringLiteral("DELETE FROM TDA002"));
    // The mark makes 91 a mobile kind; with E2's number under it, the dialog can offer the short
    // message.
    direct(QStringLiteral("INSERT INTO TAX019 (MessageClsNo, MessageClsName, MessageClsCode, MobileMessageMark, StopUseState) "
                          "VALUES ('91', '工作手机', 'GZSJ', 1, 1)"));
    direct(QStringLiteral("INSERT INTO TAX017 (ID, ManNo, MessageClsNo, MessageReg) VALUES (901, 'E2', '91', '13900000002')"));
    const DateTime now = GetServerDateTime(&dm->DBConn);
    // The two tasks differ in the duty only. T2 belongs to D1, which E1 holds, so it counts as a
    // message to himself although E2 stands as the person in charge in both rows.
    for (const auto& [task, duty] : {std::pair{"T1", "D2"}, {"T2", "D1"}})
        ExecuteSQL(QStringLiteral("INSERT INTO TDF003 (TaskNo, OrderManNo, RegManNo, TakeOnManNo, TaskExp, TaskState, DutyNo, OrderTime, RegTime) "
                               "VALUES (:T, 'E1', 'E1', 'E2', '编制预算', '1', :D, :N, :N)"),
                {{QStringLiteral("T"), Variant(QString::fromLatin1(task))}, {QStringLiteral("D"), Variant(QString::fromLatin1(duty))},
                 {QStringLiteral("N"), Variant(now)}},
                   &dm->DBConn);
    dm->LoginInfo.HandlerNo = QStringLiteral("E1");
    auto sheet = open<TTDD001Form>("TDD001");
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->datasetResult.RecordCount(), 2);
    const QDate today = now.date();
    // The send day concerns the short message alone: yesterday is refused and tomorrow accepted.
    // The internal message leaves the tick off, and its date field stays disabled.
    const struct {
        const char* what;
        const char* task;
        bool note;
        int days; // the send day from today
        bool sent;
        const char* box;
    } cases[] = {
        {"internal", "T1", false, 0, true, "信息发送成功！"},
        {"short message yesterday", "T1", true, -1, false, "发送日期不能小于当前日期！"},
        {"short message tomorrow", "T1", true, 1, true, "信息发送成功！"},
        {"to himself", "T2", false, 0, false, "不能给自已发送信息！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(sheet->datasetResult.Locate(QStringLiteral("TaskNo"), Variant(QString::fromLatin1(c.task))));
        EXPECT_TRUE(sheet->Action(QStringLiteral("ActSendMess"))->isEnabled()) << "an open task";
        boxes.requests.clear();
        // Plays the user: it checks what the dialog was filled with, sets the tick and the day,
        // and confirms. The result of Confirm decides whether anything is sent.
        sheet->RunSendDialog = [&](TSendMessDialog& dialog) {
            EXPECT_EQ(dialog.DutyManNm->text(), QStringLiteral("李四"));
            EXPECT_EQ(dialog.MessageReg->text(), QStringLiteral("13900000002"));
            EXPECT_TRUE(dialog.CheckBoxNote->isEnabled()) << "he has a mobile number";
            EXPECT_FALSE(dialog.CheckBoxNote->isChecked());
            dialog.CheckBoxNote->setChecked(c.note);
            EXPECT_EQ(dialog.SendDate->isEnabled(), c.note);
            dialog.SendDate->setDate(today.addDays(c.days));
            return dialog.Confirm();
        };
        EXPECT_EQ(sheet->SendMessage(), c.sent);
        ASSERT_FALSE(boxes.requests.isEmpty());
        EXPECT_EQ(boxes.requests.last().text, QString::fromUtf8(c.box));
    }
    // Two of the four attempts were sent, the internal message and the short one for tomorrow, and
    // both carry E1 as the sender and the task's text.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA002 WHERE SendManNo = 'E1' AND InfoText = '编制预算'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA006 WHERE ReceiveManNo = 'E2' AND ReceiveManType = 1 AND IfBrowse = 1")), 1)
        << "the internal message is in his box";
    EXPECT_EQ(text(QStringLiteral("SELECT ReceiveManNo || MobileNo FROM TDA003")), QStringLiteral("E213900000002"))
        << "the short message waits for its day with his number";
    EXPECT_EQ(scalar(QStringLiteral("SELECT PlanSendTime FROM TDA003")).toDateTime().date(), today.addDays(1));

    // A finished task is not sent; an ordinary operator sends in his own name only.
    direct(QStringLiteral("UPDATE TDF003 SET TaskState = '2' WHERE TaskNo = 'T2'"));
    // The state was changed behind the form's back, so the list must be read again before the
    // action can follow it.
    sheet->Refresh();
    ASSERT_TRUE(sheet->datasetResult.Locate(QStringLiteral("TaskNo"), Variant(QStringLiteral("T2"))));
    EXPECT_FALSE(sheet->Action(QStringLiteral("ActSendMess"))->isEnabled());
    // The call is made although the action is disabled: the refusal must not rest on the button.
    EXPECT_FALSE(sheet->SendMessage());
    const QString own = text(QStringLiteral("SELECT HandlerNo FROM TAQ005 WHERE LoginID = 2"));
    ASSERT_EQ(dm->Permission->Login(2, seededPassword(2)), LoginAccepted);
    ASSERT_TRUE(sheet->datasetResult.Locate(QStringLiteral("TaskNo"), Variant(QStringLiteral("T1"))));
    sheet->RunSendDialog = [](TSendMessDialog& dialog) { return dialog.Confirm(); };
    EXPECT_TRUE(sheet->SendMessage()) << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    // The message of the second operator is the third, while the count for E1 stays at 2. Had the
    // sender been taken from the task's issuer, that count would have risen as well.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA002")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDA002 WHERE SendManNo = 'E1'")), 2) << "not in the issuer's name: " << own.toStdString();
}

// The duty form's navigations, ticks, cards, drop and task list over two
// departments DA > DB, E1 (holding D1) in DA and E2 (holding D2) in DB.
TEST_P(DutiesTest, TheDutyFormNarrowsByDepartmentAndHolderShowsTickedCardsAndMovesADroppedDuty)
{
    // DB lies below DA, so the filter on DA has to reach through the path. DC has no employees.
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, StopUseState) VALUES "
                          "('DA', 'DA', '职责甲部', NULL, '/DA/', 1), ('DB', 'DB', '职责乙部', 'DA', '/DA/DB/', 1), "
                          "('DC', 'DC', '职责丙部', 'DA', '/DA/DC/', 1)"));
    // These rows place the employees in their departments; a duty belongs to a department through
    // its holder.
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, Start1dt, StopUseState) VALUES ('E1', 'DA', '2026-01-01', 1), "
                          "('E2', 'DB', '2026-01-01', 1)"));
    direct(QStringLiteral("UPDATE TAX040 SET DutyDescr = '编制年度预算', WorkCriterion = '按月复核' WHERE DutyNo = 'D1'"));
    auto form = open<TTAX040Form>("TAX040");
    ASSERT_TRUE(form);
    // Collects and sorts the listed duties so that the display order does not matter. The walk
    // ends behind the last row, so a row has to be located again before it is used.
    const auto listed = [&] {
        QStringList out;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            out << form->datasetResult.FieldByName(QStringLiteral("DutyNo")).AsString().trimmed();
        out.sort();
        return out;
    };
    // DA gives both duties, its own and that of DB below it. D3 has no holder and therefore shows
    // up only when neither filter is set. Choosing E1 narrows the duties but not the employee
    // tree, which follows the department and keeps its 2 nodes.
    const struct {
        const char* dept;
        const char* emp;
        QStringList duties;
        int employeeNodes; // under "全部员工"
    } cases[] = {
        {"DA", "-1", {QStringLiteral("D1"), QStringLiteral("D2")}, 2},
        {"DB", "-1", {QStringLiteral("D2")}, 1},
        {"-1", "E1", {QStringLiteral("D1")}, 2},
        {"-1", "-1", {QStringLiteral("D1"), QStringLiteral("D2"), QStringLiteral("D3")}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dept) + "/" + c.emp);
        form->SelectDepartment(QString::fromLatin1(c.dept));
        form->SelectEmployee(QString::fromLatin1(c.emp));
        EXPECT_EQ(listed(), c.duties);
        EXPECT_EQ(form->TreeView2->topLevelItem(0)->childCount(), c.employeeNodes) << "holders of the department's subtree";
    }
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("DutyNo"), Variant(QStringLiteral("D2"))));
    EXPECT_EQ(form->DutyHint(), QStringLiteral("部门：职责乙部   责任人：李四"));
    // The row under the pointer shows its own hint, wherever the current row is.
    form->datasetResult.First();
    QStringList hovered;
    // A tooltip event is sent to the viewport for the middle of each row, in the viewport's own
    // coordinates, and the text then showing is collected. The current row stays put meanwhile, so
    // the hints must come from the row under the pointer.
    for (int row = 0; row < form->datasetResult.RecordCount(); ++row) {
        QAbstractItemView* grid = form->ResultGrid();
        const QPoint at = grid->visualRect(grid->model()->index(row, 1)).center();
        QHelpEvent hover(QEvent::ToolTip, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &hover);
        hovered << QToolTip::text();
    }
    QToolTip::hideText();
    EXPECT_GE(form->TreeView->parentWidget()->height(), 200) << "the class panel keeps its least height";
    EXPECT_TRUE(hovered.contains(QStringLiteral("部门：职责乙部   责任人：李四"))) << hovered.join(u'|').toStdString();
    EXPECT_EQ(hovered.size(), 3);

    // Cards: the ticked duties, or every duty in use; the employee filter offers the holders only.
    ASSERT_NE(form->RowSelect(), nullptr) << "the list has its check column";
    // The tick is set by the duty's number and not by its row, and it decides which cards are
    // shown.
    form->RowSelect()->Select(Variant(QStringLiteral("D1")));
    EXPECT_EQ(form->TickedDuties(), QStringList{QStringLiteral("D1")});
    form->RunDialog = [](TForm& dialog) { dialog.show(); };
    form->OpenCards();
    TDutyCardsDialog* cards = form->CardsDialog();
    ASSERT_NE(cards, nullptr);
    EXPECT_EQ(cards->Cards->RecordTotal, 1);
    ASSERT_EQ(cards->Cards->cards().size(), 1);
    // The memo on a card is named after its duty, which is how the test finds the one of D1.
    const QString card = cards->Cards->cards().first()->findChild<TMemoEX*>(QStringLiteral("MemoExD1"))->toPlainText();
    EXPECT_TRUE(card.startsWith(QStringLiteral("  职责名称：预算编制\n  责 任 人：张三\n  部    门：职责甲部"))) << card.toStdString();
    EXPECT_TRUE(card.contains(QStringLiteral("  职责范围：编制年度预算\n  工作规范：按月复核")));
    // The filter is a chain of conditions joined by OR; it is taken apart and sorted, as their
    // order carries no meaning. E3 or a person without a duty has no place in it.
    QStringList offered = cards->EmployeeItemFilter().split(QStringLiteral(" OR "));
    offered.sort();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("(ID = 'E1')"), QStringLiteral("(ID = 'E2')")}));
    form->RowSelect()->UnselectAll();
    form->OpenCards();
    EXPECT_EQ(cards->Cards->RecordTotal, 3) << "nothing ticked: every duty in use";
    // Ticking DB leaves one card, that of D2, and the choice of employees shrinks to E2 with it.
    // LoadCards is called because the cards are read again there.
    cards->QDept->Nodes().CheckNode(cards->QDept->Nodes().FindNodeByID(QStringLiteral("DB")), true);
    cards->LoadCards();
    EXPECT_EQ(cards->Cards->RecordTotal, 1) << "the holders of department DB";
    EXPECT_EQ(cards->EmployeeItemFilter(), QStringLiteral("(ID = 'E2')"));

    // A dropped duty changes its class after the question; the root takes none.
    form->SelectDepartment(QStringLiteral("-1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("DutyNo"), Variant(QStringLiteral("D3"))));
    // Finds a class by the key stored with its node, since names need not be unique; null if there
    // is none.
    const auto node = [&](const char* key) -> QTreeWidgetItem* {
        for (QTreeWidgetItemIterator it(form->TreeView); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String(key)) return *it;
        return nullptr;
    };
    EXPECT_FALSE(form->AcceptsClassDrop(node("-1")));
    ASSERT_TRUE(form->AcceptsClassDrop(node("11")));
    boxes.requests.clear();
    // The first drop is cancelled to show that the question comes before the write: D3 stays in
    // class 2.
    boxes.answers = {IDCANCEL};
    EXPECT_FALSE(form->DropOnClass(node("11")));
    EXPECT_EQ(text(QStringLiteral("SELECT DutyClsNo FROM TAX040 WHERE DutyNo = 'D3'")), QStringLiteral("2")) << "cancelled";
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("是否将职责的“类别”设为“预算”？"));
    boxes.answers = {IDOK};
    EXPECT_TRUE(form->DropOnClass(node("11")));
    EXPECT_EQ(text(QStringLiteral("SELECT DutyClsNo FROM TAX040 WHERE DutyNo = 'D3'")), QStringLiteral("11"));
    // The list is read again after the move, and the current row has to be found once more so that
    // the user stays on the duty he dropped.
    EXPECT_EQ(form->datasetResult.FieldByName(QStringLiteral("DutyNo")).AsString().trimmed(), QStringLiteral("D3")) << "back on its row";
    EXPECT_FALSE(saveScreenshot(form.get(), QStringLiteral("duty-form-navigations")).isEmpty());
}

// The task list of a duty: a new task is the duty's with its holder in
// charge, issued and registered by the operator; a duty without a holder takes none.
TEST_P(DutiesTest, TheTaskListOfADutyIssuesTasksToItsHolderOnly)
{
    // Sets who issues and registers; the person in charge comes from the duty instead.
    dm->LoginInfo.HandlerNo = QStringLiteral("E1");
    auto form = open<TTAX040Form>("TAX040");
    ASSERT_TRUE(form);
    form->RunDialog = [](TForm& dialog) { dialog.show(); };
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("DutyNo"), Variant(QStringLiteral("D2"))));
    form->OpenTasks();
    TTDF003Form* tasks = form->TaskForm();
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(form->TaskDialog()->FQDutyNm->text(), QStringLiteral("费用审核"));
    // The dialog's button carries the very action of the task form inside it, so its enabled state
    // follows that form.
    EXPECT_EQ(form->TaskDialog()->TBtnAppend->action(), tasks->Action(QStringLiteral("actAppend")));
    ASSERT_TRUE(tasks->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(tasks->datasetMaster.FieldByName(QStringLiteral("DutyNo")).AsString(), QStringLiteral("D2"));
    EXPECT_EQ(tasks->datasetMaster.FieldByName(QStringLiteral("TakeOnManNo")).AsString(), QStringLiteral("E2"));
    EXPECT_EQ(tasks->datasetMaster.FieldByName(QStringLiteral("RegManNo")).AsString(), QStringLiteral("E1"));
    type(*tasks, "TaskExp", QStringLiteral("审核十二月费用"));
    EXPECT_EQ(post(*tasks), QString());
    // Taken on by E2, issued by E1, state 1, read as one string.
    EXPECT_EQ(text(QStringLiteral("SELECT TakeOnManNo || OrderManNo || TaskState FROM TDF003 WHERE DutyNo = 'D2'")), QStringLiteral("E2E11"));
    EXPECT_EQ(tasks->datasetResult.RecordCount(), 1);
    EXPECT_FALSE(saveScreenshot(form->TaskDialog(), QStringLiteral("duty-task-list")).isEmpty());

    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("DutyNo"), Variant(QStringLiteral("D3"))));
    form->OpenTasks();
    // The same form is used again for another duty, so the pointer stays valid; its list must
    // nevertheless change to the tasks of D3, of which there are none.
    EXPECT_EQ(form->TaskForm(), tasks) << "made once";
    EXPECT_EQ(tasks->datasetResult.RecordCount(), 0);
    boxes.requests.clear();
    tasks->Action(QStringLiteral("actAppend"))->Execute();
    // The refusal comes at the append itself, before the entry can be filled in.
    EXPECT_NE(tasks->GetFormState(), FormStates::Append);
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("该职责没有负责人，不能下达任务！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDF003")), 1);
}

// The employee rows of the form: those at a current company (a left one and a
// former company are not), with their duties and in-use departments; the work
// frequency's duty lookup is bound to them.
TEST_P(DutiesTest, TheEmployeeRowsHoldTheCurrentCompanysStaffWithTheirDutiesAndTheDutyLookupIsBoundToThem)
{
    direct(QStringLiteral("DELETE FROM TAF182"));
    direct(QStringLiteral("DELETE FROM TAF183"));
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E3', 'WW', '王五', 1)"));
    // Each row tests one condition. E2 has a row at C0 with a stop date, which is a former
    // company, beside his current one at C1; E3 is at C1 but with Start1State 0. Just the rows
    // with state 1 and no stop date count.
    direct(QStringLiteral("INSERT INTO TAF182 (ComNo, EmpNo, Start1State, StopUseDt) VALUES ('C1', 'E1', 1, NULL), "
                          "('C0', 'E2', 1, '2025-01-01 00:00:00'), ('C1', 'E2', 1, NULL), ('C1', 'E3', 0, NULL)"));
    auto form = open<TTAX040Form>("TAX040");
    ASSERT_TRUE(form);
    ASSERT_TRUE(form->DataSetEmpNo.Active());
    QStringList rows;
    for (form->DataSetEmpNo.First(); !form->DataSetEmpNo.Eof(); form->DataSetEmpNo.Next())
        rows << form->DataSetEmpNo.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed() + u':' +
                    form->DataSetEmpNo.FieldByName(QStringLiteral("ComNo")).AsString().trimmed() + u':' +
                    form->DataSetEmpNo.FieldByName(QStringLiteral("DutyNo")).AsString().trimmed();
    // One row for each person with company and duty: E2 appears once, under C1 and not C0, and E3
    // is missing.
    EXPECT_EQ(rows, (QStringList{QStringLiteral("E1:C1:D1"), QStringLiteral("E2:C1:D2")}));
    form->RunDialog = [](TForm& dialog) { dialog.show(); };
    form->OpenWorkFrequency();
    ASSERT_TRUE(form->WorkDialog());
    EXPECT_EQ(form->WorkDialog()->listDuty->DataSource(), &form->DataSourceEmpNo);
    EXPECT_EQ(form->WorkDialog()->listDuty->DataField(), QStringLiteral("ComNo"));

    // "日程安排": the work register, off screen with its entry dialog alone, in schedule mode.
    modules::projects::registerProjectsModule();
    // Both start as false, so a schedule that was never opened fails the checks below.
    bool scheduled = false, inputOnly = false;
    // Replaces the earlier function before the button is pressed. Other dialogs are passed over,
    // and the work register is recognised by its object name.
    form->RunDialog = [&](TForm& dialog) {
        auto* work = qobject_cast<TvqBaseCustomizeTableForm*>(&dialog);
        if (!work || dialog.objectName() != u"TDF006Form") return;
        scheduled = dialog.property("ScheduleMode").toBool();
        inputOnly = work->InputOnly;
    };
    form->WorkDialog()->btnSchedule->click();
    EXPECT_TRUE(scheduled);
    EXPECT_TRUE(inputOnly);
    form->WorkDialog()->close();
}

// A plain test without the fixture: it works on static functions and a dialog that needs no data
// module, so it runs once and not for each back end.
TEST(WorkFrequency, EachFrequencyOpensItsInputsAndEachInputKeepsToItsRange)
{
    using W = TWorkFrequencyDialog;
    // The flags are in the order given beside the array. An hourly run opens the minute alone, a
    // yearly one the hour, minute, day and month, and a paused one nothing.
    const struct {
        const char* frequency;
        std::array<bool, 6> on; // hour, minute, week day, day, month, period
    } frequencies[] = {
        {"暂停", {false, false, false, false, false, false}},      {"每小时一次", {false, true, false, false, false, false}},
        {"每天一次", {true, true, false, false, false, false}},    {"每周一次", {true, true, true, false, false, false}},
        {"每月一次", {true, true, false, true, false, false}},     {"每年一次", {true, true, false, true, true, false}},
        {"每周期一次", {true, true, false, false, false, true}},
    };
    for (const auto& f : frequencies) EXPECT_EQ(W::EnabledInputs(QString::fromUtf8(f.frequency)), f.on) << f.frequency;
    // The second argument is the largest value allowed: 7 is padded to 07, 25 is cut to 23, and
    // text that is no number counts as 00.
    EXPECT_EQ(W::TwoDigits(QStringLiteral("7"), 23), QStringLiteral("07"));
    EXPECT_EQ(W::TwoDigits(QStringLiteral("25"), 23), QStringLiteral("23"));
    EXPECT_EQ(W::TwoDigits(QStringLiteral("ab"), 59), QStringLiteral("00"));
    EXPECT_EQ(W::TwoDigits(QString(), 59), QStringLiteral("00"));
    // The day is cut to the length of the month: 29 for February in any year, as no year is given,
    // and 30 for September. Month 0 stands for none chosen and leaves 31 alone.
    EXPECT_EQ(W::DayOfMonth(QStringLiteral("31"), 2), QStringLiteral("29"));
    EXPECT_EQ(W::DayOfMonth(QStringLiteral("31"), 9), QStringLiteral("30"));
    EXPECT_EQ(W::DayOfMonth(QStringLiteral("31"), 0), QStringLiteral("31"));
    EXPECT_EQ(W::DayOfMonth(QStringLiteral("x"), 1), QStringLiteral("1"));
    // A period is at least 2, so -3 is raised to it, while 6 passes unchanged.
    EXPECT_EQ(W::Period(QStringLiteral("-3")), QStringLiteral("2"));
    EXPECT_EQ(W::Period(QStringLiteral("6")), QStringLiteral("6"));

    W dialog;
    EXPECT_EQ(dialog.selWork->currentText(), QStringLiteral("每天一次"));
    // The four fields run together: hour 12, minute 00, period 2 and day 1.
    EXPECT_EQ(dialog.txtHour->text() + dialog.txtMiniter->text() + dialog.txtZhouqi->text() + dialog.txtDay->text(), QStringLiteral("120021"));
    EXPECT_TRUE(dialog.txtHour->isEnabled());
    EXPECT_FALSE(dialog.selMonth->isEnabled());
    dialog.SetFrequency(QStringLiteral("每年一次"));
    dialog.txtDay->setText(QStringLiteral("31"));
    // The list counts from 0, so index 3 is the fourth month. The 31 typed before is corrected by
    // the change of month, without the day being touched again.
    dialog.selMonth->setCurrentIndex(3); // 四月
    EXPECT_EQ(dialog.txtDay->text(), QStringLiteral("30")) << "the month's limit applies again";
    dialog.spinHour->setValue(5);
    EXPECT_EQ(dialog.txtHour->text(), QStringLiteral("05"));
}

// The navigation panels' share of the column: folded ones their title, open ones their tree's rows within the
// bounds, the class panel at least 200 pixels, the rest to the last open panel; an overfull column is not squeezed.
TEST(DutyNavigationHeights, EachPanelTakesItsRowsWithinTheBoundsAndTheLastOpenOneTheRest)
{
    // In the first case, with rows of 20 pixels, the second panel needs 2 x 20 + 42 = 82. The
    // first would need 102 and is raised to 200, and the last gets 600 - 200 - 82 = 318, beyond
    // the bound of 242 seen in the fourth case. There three long panels make 726 in a column of
    // 300 and keep their height.
    const struct {
        int total;
        std::vector<std::pair<bool, int>> panels;
        std::vector<int> heights;
    } cases[] = {
        {600, {{true, 3}, {true, 2}, {true, 40}}, {200, 82, 318}},
        {500, {{false, 3}, {true, 1}, {false, 5}}, {22, 456, 22}},
        {500, {{false, 3}, {false, 1}, {false, 5}}, {22, 22, 22}},
        {300, {{true, 50}, {true, 50}, {true, 50}}, {242, 242, 242}},
    };
    for (const auto& c : cases) EXPECT_EQ(orvia::modules::organisation::TTAX040Form::NavigationHeights(c.total, c.panels, 20), c.heights);
}

} // namespace

// A TEST_P suite runs only for the parameters it is instantiated with. The two plain TEST cases
// above do not depend on this line.
ORVIA_BOTH_BACKENDS(DutiesTest);
