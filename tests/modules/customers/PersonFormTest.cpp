// The persons of external units in their own form: a new person's defaults
// and number, the units and departments its combos offer, the question when
// another person has the name, the manager who edits his own persons without
// the modify right, a form opened for a unit, the information values saved
// with the person; the list by unit type, staff, rights, conditions, class
// and role trees and quick search; marks that give the receivers of a short
// message or an e-mail, and persons linked to an employee and unlinked in one
// transaction each.
#include "tests/modules/customers/CustomersFixture.h"

#include "modules/customers/information/TExteriorUnitDynamicControl.h"
#include "modules/customers/persons/TTAD007_Form.h"
#include "modules/customers/classes/TClassCheckTree.h"
#include "modules/customers/persons/TTAD007_RuleUnit.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/controls/TvqFoldingPanel.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "platform/ui/Screenshot.h"
#include "platform/ui/grid/GridSelect.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QToolButton>

#include "framework/dialogs/DialogFilterColumn.h"
#include "platform/ui/grid/DBGrid.h"
#include <QPlainTextEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace orvia;
using namespace orvia::modules::customers;
using namespace orvia::testing;

namespace {

// Used both as text inside the SQL of the fixture and as the HandlerNo of the client's login, so
// the rows and the logged-in operator agree.
const QString Operator = QLatin1String(seed::seeded::OperatorEmpNo);

// The using-declarations in a struct make these inherited members public, so that persons() can
// call SetPope from outside the form; their behaviour stays that of the base classes.
struct Persons : TTAD007_Form {
    using TTAD007_Form::GetQueryCondition;
    using TvqBaseCustomizeTableForm::SetPope;
};

// Six persons cover the cases of the list: P1 and P2 belong to unit 1, P3 to unit 2, P4 to unit 3
// of both kinds, P5 to unit 4 without a kind, and P6 to no unit. Expected lists in the tests
// follow from these rows, so a change to one row can move many of them.
class PersonFormTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Links to employees made by the code under test are expected from 1001 on, clear of the
        // small IDs that tests insert by hand.
        numberAbove({"TAD012"});
        // Unit 3 is of both kinds, 4 of none; E91 looks after unit 1, the operator after unit 2.
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, Start1Dt) VALUES "
                              "('3', 'U3', '丙公司', 3, 1, '2026-01-01'), ('4', 'U4', '丁公司', NULL, 1, '2026-01-01')"));
        direct(QStringLiteral("INSERT INTO TAD003 (CustDeptNo, CustNo, CustDeptName) VALUES ('D1', '1', '采购部'), ('D2', '1', '财务部'), "
                              "('D3', '2', '销售部')"));
        // R11 lies below R1, and P1 holds R11 only; choosing R1 can therefore find him only if the
        // search takes in the roles underneath.
        direct(QStringLiteral("INSERT INTO TAD008 (PartNo, PartName, ParentPartNo, NoPath, ListSn) VALUES ('R1', '决策者', NULL, '/R1/', 1), "
                              "('R11', '总经理', 'R1', '/R1/R11/', 1)"));
        // The contact data is uneven on purpose of the receiver test: P2's mobile number has
        // blanks around it, P3's has blanks inside and his mail address has no @. P1 alone has a
        // birthday, and P2 alone is managed by the operator.
        direct(QStringLiteral("INSERT INTO TAD007 (CustManNo, Name, CustNo, CustDeptNo, CustManPartNo, MobileNo, ElectMailBox, BirthDt, "
                              "ManageManNo, StopUseState) VALUES "
                              "('P1', '王五', '1', 'D1', 'R11', '13900000001', 'wang@a.cn', '1980-05-01', 'E91', 1), "
                              "('P2', '赵六', '1', 'D2', NULL, ' 13900000002 ', 'zhao@b.cn', NULL, '%1', 1), "
                              "('P3', '孙七', '2', 'D3', NULL, '139 0000 0003', 'sun-at-c', NULL, NULL, 1), "
                              "('P4', '李八', '3', NULL, NULL, NULL, NULL, NULL, NULL, 1), "
                              "('P5', '钱九', '4', NULL, NULL, NULL, NULL, NULL, NULL, 1), "
                              "('P6', '周十', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1)")
                   .arg(Operator));
        // Unit 3 gets no employee here and P4 has no manager, which makes P4 the person nobody
        // looks after.
        direct(QStringLiteral("INSERT INTO TAD006 (BlNo, EmpNo, CustNo, AutoMark) VALUES (1, 'E91', '1', 0), (2, '%1', '2', 0)").arg(Operator));
    }
    // The ordinary operator with the person rights given (no 104: he sees the persons of his units only).
    void logInOperator(std::initializer_list<const char*> handles)
    {
        // The operator's rights on this object are replaced, not added to, so a second call in the
        // same test gives exactly the new list.
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND ObjectNo = 1542"));
        for (const char* handle : handles)
            direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 1542, '%1')").arg(QLatin1String(handle)));
        // The server reads the rights again when their version moves.
        direct(QStringLiteral("UPDATE NumberCounter SET Value = Value + 1 WHERE CounterKey = 'RightsVersion'"));
        // The UPDATE above changes nothing while the counter has no row, and this makes the row
        // with 1. When the UPDATE did find one, NOT EXISTS keeps a second row out.
        direct(QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) SELECT 'RightsVersion', 1 "
                              "WHERE NOT EXISTS (SELECT 1 FROM NumberCounter WHERE CounterKey = 'RightsVersion')"));
        ASSERT_EQ(logIn(dm->DBConn, seed::seeded::OperatorLoginId, seededPassword(2)), 0);
        // The login above concerns the connection and so the server; the client keeps its own
        // record of who is working, which has to name the same operator.
        dm->LoginInfo.LoginID = seed::seeded::OperatorLoginId;
        dm->LoginInfo.HandlerNo = Operator;
    }
    // The form on its object, as the menu opens it.
    std::unique_ptr<Persons> persons()
    {
        // The object, the rights and the handler are handed over before show(), because the form
        // does part of its work at its first show: it makes the related persons' form and reads
        // the department rights there.
        auto form = std::make_unique<Persons>();
        form->setDataModule(dm.get());
        form->ObjectNo = 1542;
        form->Permission = dm->Permission;
        form->TakeRights(dm->Permission->RightsOn(1542));
        form->resize(900, 600);
        form->Initialize();
        form->HandOverToRule(dm->LoginInfo.HandlerNo);
        form->SetPope();
        form->show();
        return form;
    }
    // The persons listed (numbers, sorted).
    static QStringList listed(TTAD007_Form& form)
    {
        QStringList out;
        for (form.datasetResult.First(); !form.datasetResult.Eof(); form.datasetResult.Next())
            out << form.datasetResult.FieldByName(QStringLiteral("CustManNo")).AsString().trimmed();
        out.sort();
        return out;
    }
    // Every employee, all scopes of staff.
    static void anyEmployee(TTAD007_Form& form)
    {
        form.EmpNo->SetValue(QString());
        form.RunQuery();
    }
};

TEST_P(PersonFormTest, ANewPersonTakesItsDefaultsAndItsNumberOnlyWhenSaved)
{
    // Sets the persons' counter as well, so the saved person can be looked up as 1001 below.
    numberAbove({"TAD007"});
    auto form = persons();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    TDataSet& m = form->datasetMaster;
    // The number is still empty during entry, so an input that is cancelled has used none up.
    EXPECT_EQ(m.FieldByName(QStringLiteral("CustManNo")).AsString().trimmed(), QString());
    EXPECT_EQ(m.FieldByName(QStringLiteral("RegManNo")).AsString(), dm->LoginInfo.HandlerNo);
    EXPECT_EQ(m.FieldByName(QStringLiteral("ManageManNo")).AsString(), dm->LoginInfo.HandlerNo);
    EXPECT_TRUE(m.FieldByName(QStringLiteral("StopUseState")).AsBoolean());
    EXPECT_FALSE(m.FieldByName(QStringLiteral("IfReceiveGoodsMan")).AsBoolean());
    EXPECT_FALSE(m.FieldByName(QStringLiteral("IfReceiveInvMan")).AsBoolean());
    // The registration date carries no time of day.
    EXPECT_EQ(m.FieldByName(QStringLiteral("RegDt")).AsDateTime().time(), QTime(0, 0));
    type(*form, "Name", QStringLiteral("吴一"));
    type(*form, "CustNo", QStringLiteral("2"));
    // An emptied role must be stored as NULL: the COALESCE below then gives "2/null", while an
    // empty string would give "2/".
    type(*form, "CustManPartNo", QStringLiteral(""));
    // With this box checked a successful save leads straight into the next new person instead of
    // ending the entry.
    form->InputDialog()->ContinueBox()->setChecked(true);
    ASSERT_TRUE(form->Action(QStringLiteral("actPost"))->Execute());
    EXPECT_EQ(text(QStringLiteral("SELECT CustNo || '/' || COALESCE(CustManPartNo, 'null') FROM TAD007 WHERE CustManNo = '1001'")),
              QStringLiteral("2/null"));
    // Continued entry: the next person starts with the unit of the one just saved.
    EXPECT_EQ(form->RememberedUnit(), QStringLiteral("2"));
    EXPECT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("CustNo")).AsString().trimmed(), QStringLiteral("2"));
}

TEST_P(PersonFormTest, TheUnitComboFollowsTheScopeAndTheDepartmentsFollowTheUnit)
{
    auto form = persons();
    const struct {
        const char* scope;
        // Scope "1" shuts out type 2 and scope "2" type 1, rather than asking for their own type,
        // so a unit of type 3 is offered in both.
        const char* filter;
    } cases[] = {{"1", "CAUnitTypeNo <> 2"}, {"2", "CAUnitTypeNo <> 1"}, {"-1", ""}, {"-2", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scope);
        form->SetScope(QLatin1String(c.scope));
        ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        // The filter text counts only while Filtered() is on, so a combo that is not filtered is
        // compared as empty whatever text it still holds.
        EXPECT_EQ(form->CustNo->Filtered() ? form->CustNo->Filter() : QString(), QLatin1String(c.filter));
        // Leaves the entry again, so the next scope is set on the list and not in the middle of an
        // input.
        form->Action(QStringLiteral("actCancel"))->Execute();
    }
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    form->CustNo->SetValueToField(QStringLiteral("1"));
    type(*form, "CustDeptNo", QStringLiteral("D1"));
    form->CustNo->SetValueToField(QStringLiteral("2"));
    // The signal is sent by the test itself, so the form's reaction runs whether or not setting
    // the field's value gives one.
    emit form->CustNo->keyChanged();
    // D1 belongs to unit 1 and would be a wrong department under unit 2, so it is emptied when the
    // unit changes, and the combo then offers the departments of unit 2.
    EXPECT_TRUE(form->datasetMaster.FieldByName(QStringLiteral("CustDeptNo")).IsNull());
    EXPECT_TRUE(form->vqDBLookUpComboBox23->Filtered());
    EXPECT_EQ(form->vqDBLookUpComboBox23->Filter(), QStringLiteral(" CustNo ='2'"));
}

TEST_P(PersonFormTest, AnotherPersonsNameAsksAndOnlyYesSaves)
{
    auto form = persons();
    QString asked;
    bool answerYes = false;
    // Stands in for showing the dialog: it keeps the question's text and presses yes when told to.
    // The return value is 0 both times, so it is the button and not the result that decides about
    // saving.
    form->RunDuplicateDialog = [&](TvqBaseCustDialog& dialog) {
        asked = dialog.findChild<QPlainTextEdit*>(QStringLiteral("Memo"))->toPlainText();
        if (answerYes) dialog.btnYesClick();
        return 0;
    };
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "Name", QStringLiteral("王五"));
    type(*form, "CustNo", QStringLiteral("2"));
    form->Action(QStringLiteral("actPost"))->Execute();
    EXPECT_TRUE(asked.contains(QStringLiteral("是否继续新增？"))) << asked.toStdString();
    // The unit named is that of P1, who already has the name, and not unit 2 chosen for the new
    // person.
    EXPECT_TRUE(asked.contains(QStringLiteral("往来单位：甲公司"))) << asked.toStdString();
    EXPECT_EQ(form->GetFormState(), FormStates::Append) << "closing the question keeps the input";
    answerYes = true;
    form->Action(QStringLiteral("actPost"))->Execute();
    // P1 and the new person; the first attempt, closed without yes, has left no row.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD007 WHERE Name = '王五'")), 2);
    // Keeping one's own name asks nothing; another's asks about the others only.
    asked.clear();
    answerYes = false;
    anyEmployee(*form);
    ASSERT_TRUE(editRow(*form, "CustManNo", "P2"));
    // The name is saved unchanged here. P2 himself must not count as another person of that name,
    // or each edit of any field would raise the question.
    type(*form, "Nickname", QStringLiteral("小赵"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(asked, QString());
    ASSERT_TRUE(editRow(*form, "CustManNo", "P2"));
    type(*form, "Name", QStringLiteral("王五"));
    form->Action(QStringLiteral("actPost"))->Execute();
    EXPECT_TRUE(asked.contains(QStringLiteral("是否继续修改？")));
    EXPECT_EQ(form->GetFormState(), FormStates::Edit);
}

TEST_P(PersonFormTest, WithoutTheModifyRightAManagerEditsHisOwnPersonsAndTheServerRefusesOthers)
{
    // 104 lets him list persons of others, so that P1 is in the list at all and the difference
    // lies in who manages the person.
    logInOperator({"201", "104"});
    auto form = persons();
    anyEmployee(*form);
    TAction* edit = form->Action(QStringLiteral("actEdit"));
    // The edit action follows the current row: P2 is managed by the operator, P1 by E91. Moving
    // the dataset with Locate is enough to switch it.
    for (const auto& [person, own] : {std::pair{"P2", true}, {"P1", false}}) {
        SCOPED_TRACE(person);
        ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CustManNo"), Variant(QLatin1String(person))));
        EXPECT_EQ(edit->isEnabled(), own);
    }
    ASSERT_TRUE(editRow(*form, "CustManNo", "P2"));
    type(*form, "MobileNo", QStringLiteral("13911112222"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT MobileNo FROM TAD007 WHERE CustManNo = 'P2'")), QStringLiteral("13911112222"));
    // Forced on another's person, the save is refused by the server.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("CustManNo"), Variant(QStringLiteral("P1"))));
    // Every hold on the client is lifted for this step: the action is shown and enabled, its tag
    // asks for no right, and the rule's modify handle is set to 0. What refuses the save is then
    // the server, and P1's number stays as it was.
    edit->setVisible(true);
    edit->setEnabled(true);
    edit->setTag(TagNoRightNeeded);
    form->GetRule()->SetSaveHandle(SaveModes::Modify, 0);
    ASSERT_TRUE(edit->Execute());
    type(*form, "MobileNo", QStringLiteral("0"));
    EXPECT_NE(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT MobileNo FROM TAD007 WHERE CustManNo = 'P1'")), QStringLiteral("13900000001"));
}

TEST_P(PersonFormTest, AFormOpenedForAUnitListsItsPersonsAndGivesThemToNewOnes)
{
    // Built by hand instead of through persons(), so that the unit is given before the first show.
    auto form = std::make_unique<Persons>();
    form->setDataModule(dm.get());
    form->Initialize();
    // The text is the unit, a semicolon and the department. "1;D2" leaves P2 alone, since P1 is in
    // the same unit but in D1, and both parts become defaults of a new person.
    form->WMOpenForUnit(QStringLiteral("1;D2"));
    form->show();
    EXPECT_EQ(listed(*form), QStringList{QStringLiteral("P2")});
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("CustNo")).AsString().trimmed(), QStringLiteral("1"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("CustDeptNo")).AsString().trimmed(), QStringLiteral("D2"));
    form->Action(QStringLiteral("actCancel"))->Execute();
    // A unit alone: all its persons.
    form->WMOpenForUnit(QStringLiteral("1"));
    EXPECT_EQ(listed(*form), (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
}

TEST_P(PersonFormTest, TheInformationValuesShowWithCategoriesAndAreSavedAndDeletedWithThePerson)
{
    auto form = persons();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_TRUE(form->SBtnShowMessageNew->isHidden());
    // Measured before an information class is inserted, as the width to compare with once the
    // panel is there. The entry is cancelled and opened again because the class is added in
    // between.
    const int narrow = form->InputDialog()->width();
    form->Action(QStringLiteral("actCancel"))->Execute();

    direct(QStringLiteral("INSERT INTO TDH003 (MessageClsNo, MessageClsName, MessageClsType, ListSn, ListType, StopUseState) VALUES "
                          "('1', '爱好', 'C', 1, '1', 1)"));
    // Gives P2 a link to an employee, so that the delete at the end has something to clear in this
    // table too.
    direct(QStringLiteral("INSERT INTO TAD012 (ID, EmpNo, CAManNo) VALUES (1, 'E91', 'P2')"));
    anyEmployee(*form);
    ASSERT_TRUE(editRow(*form, "CustManNo", "P2"));
    ASSERT_FALSE(form->EntryValues->isHidden());
    EXPECT_GT(form->InputDialog()->width(), narrow);
    auto* name = form->InputDialog()->findChild<QLineEdit*>(QStringLiteral("edtName"));
    ASSERT_NE(name, nullptr);
    EXPECT_GT(form->EntryValues->x(), name->geometry().right()) << "the panel stands right of the edits";
    EXPECT_FALSE(saveScreenshot(form->InputDialog(), QStringLiteral("person-form-information-panel")).isEmpty());
    // With one information class there is one value edit in the panel, so the first one found is
    // the right one.
    auto* value = form->EntryValues->findChild<QLineEdit*>();
    ASSERT_NE(value, nullptr);
    value->setText(QStringLiteral("钓鱼"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT MessageText FROM TDH004 WHERE ExteriorManNo = 'P2' AND MessageClsNo = '1'")), QStringLiteral("钓鱼"));
    // The delete has to take the person's information values and employee links along; rows left
    // behind would point to a person who no longer exists.
    EXPECT_EQ(deleteRow(*form, "CustManNo", "P2"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDH004 WHERE ExteriorManNo = 'P2'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD012 WHERE CAManNo = 'P2'")), 0);
}

TEST_P(PersonFormTest, TheListFollowsScopeUnitsConditionsAndStaff)
{
    auto form = persons();
    EXPECT_EQ(form->Scope(), QStringLiteral("1"));
    // Scope "1" gives unit 1 and unit 3, hence P1, P2 and P4; "-2" gives P5, whose unit has no
    // type. With the unit box on 1, scope "-1" lists the same three as scope "1", and it takes 0
    // to reach all six. E91 finds P2 as well, through unit 1 and not as his manager.
    const struct {
        const char* scope;
        int units; // GCustNo: 0 全部, 1 有, 2 无
        int birthday; // GBirthDt
        const char* employee;
        QStringList expected;
    } cases[] = {
        {"1", 1, 0, "", {"P1", "P2", "P4"}},
        {"2", 1, 0, "", {"P3", "P4"}},
        {"-2", 1, 0, "", {"P5"}},
        {"-1", 1, 0, "", {"P1", "P2", "P4"}},
        {"-1", 0, 0, "", {"P1", "P2", "P3", "P4", "P5", "P6"}},
        {"-1", 2, 0, "", {"P6"}},
        {"-1", 0, 1, "", {"P1"}},
        {"-1", 0, 2, "", {"P2", "P3", "P4", "P5", "P6"}},
        {"1", 1, 0, "E91", {"P1", "P2"}},
        {"1", 1, 0, "-1", {"P4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scope) + " " + std::to_string(c.units) + " " + std::to_string(c.birthday) + " " + c.employee);
        form->SetScope(QLatin1String(c.scope));
        form->GCustNo->setCurrentIndex(c.units);
        form->GBirthDt->setCurrentIndex(c.birthday);
        {
            // The box's signals are held back while the value is put in, so nothing reacts to
            // half-set conditions; RunQuery then reads them together.
            const QSignalBlocker quiet(form->EmpNo);
            form->EmpNo->SetValue(QLatin1String(c.employee));
        }
        form->RunQuery();
        EXPECT_EQ(listed(*form), c.expected);
    }
    // Typed text matches literally.
    form->GCustNo->setCurrentIndex(0);
    form->GBirthDt->setCurrentIndex(0);
    // No name here contains a percent sign. Taken as a wildcard it would match, and P4 at least,
    // who fits the scope and employee left from the last case, would be listed.
    form->CutManNmEdit->setText(QStringLiteral("%"));
    form->RunQuery();
    EXPECT_EQ(listed(*form), QStringList());
}

TEST_P(PersonFormTest, AnOperatorWithoutTheViewRightSeesThePersonsOfHisOwnUnits)
{
    logInOperator({"201"});
    auto form = persons();
    EXPECT_FALSE(form->ListRights().Granted());
    // Without 104 the employee box starts on the operator and its filter offers nobody else, and
    // the department box is locked.
    EXPECT_EQ(form->EmpNo->Value(), Operator);
    EXPECT_FALSE(form->DeptNo->isEnabled());
    EXPECT_EQ(form->EmpNo->Filter(), QStringLiteral("ID='%1'").arg(Operator));
    form->SetScope(QStringLiteral("-1"));
    anyEmployee(*form);
    form->SetScope(QStringLiteral("2"));
    form->RunQuery();
    // Emptying the employee box does not widen the list. P4 also fits scope "2", but his unit 3 is
    // not looked after by this operator, so P3 of unit 2 remains.
    EXPECT_EQ(listed(*form), QStringList{QStringLiteral("P3")});
}

TEST_P(PersonFormTest, TheTwoTreesShareTheirColumnAndRefreshReadsTheRolesAgain)
{
    auto form = persons();
    TvqFoldingPanel* classes = form->TreeViewPanel;
    TvqFoldingPanel* roles = form->vqFoldingPanel1;
    EXPECT_NE(form->FindChildForm(QStringLiteral("TAD012")), nullptr) << "the staff's related persons are made at the first show"
                                                                     << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    EXPECT_TRUE(form->TAD012Panel->isHidden());
    // Writes both panels as one text, classes first: + or - for open or folded, e or d for enabled
    // or disabled. "+e/-d" would be classes open and roles folded and disabled.
    const auto state = [&]() -> QString {
        const auto of = [](TvqFoldingPanel* p) -> QString {
            return QString::fromLatin1(p->Expanded() ? "+" : "-") + QString::fromLatin1(p->isEnabled() ? "e" : "d");
        };
        return of(classes) + u'/' + of(roles);
    };
    EXPECT_EQ(state(), QStringLiteral("+e/+e"));
    EXPECT_EQ(classes->TitleText(), QStringLiteral("客户分类"));
    // Folding one panel gives the column to the other.
    roles->ButtonForExpand()->click();
    // After the first click the classes alone are open. Folding them too opens the roles in their
    // place, so the column is not left empty.
    classes->ButtonForExpand()->click();
    EXPECT_EQ(state(), QStringLiteral("-e/+e"));
    roles->ButtonForExpand()->click();
    EXPECT_EQ(state(), QStringLiteral("+e/-e"));
    const struct {
        // The scopes "-1" and "-2" have no class tree: both panels are folded and disabled, and an
        // empty title means the title is not compared. Going back to "2" or "1" opens them again
        // with the tree of that kind.
        const char *scope, *state, *title;
    } scopes[] = {{"-1", "-d/-d", ""}, {"2", "+e/+e", "供应商分类"}, {"-2", "-d/-d", ""}, {"1", "+e/+e", "客户分类"}};
    for (const auto& c : scopes) {
        SCOPED_TRACE(c.scope);
        form->SetScope(QLatin1String(c.scope));
        EXPECT_EQ(state(), QLatin1String(c.state));
        EXPECT_EQ(form->ClassTree() != nullptr, *c.title != 0);
        if (*c.title) EXPECT_EQ(classes->TitleText(), QString::fromUtf8(c.title));
    }

    const auto roleNode = [&](const char* key) -> QTreeWidgetItem* {
        for (QTreeWidgetItemIterator it(form->PartTreeView); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String(key)) return *it;
        return nullptr;
    };
    // Chosen before the refresh to show that the current role is found again by its key after the
    // roles were read anew.
    form->PartTreeView->setCurrentItem(roleNode("R1"));
    direct(QStringLiteral("INSERT INTO TAD008 (PartNo, PartName, ParentPartNo, NoPath, ListSn) VALUES ('R2', '采购者', NULL, '/R2/', 2)"));
    EXPECT_EQ(roleNode("R2"), nullptr);
    ASSERT_TRUE(form->Action(QStringLiteral("ActRefresh"))->Execute());
    ASSERT_NE(roleNode("R2"), nullptr) << "刷新 reads the roles again";
    EXPECT_EQ(form->PartTreeView->currentItem()->data(0, Qt::UserRole).toString(), QStringLiteral("R1"));
}

TEST_P(PersonFormTest, F12OnTheDepartmentBoxReadsTheDepartmentRightsAgain)
{
    logInOperator({"201", "104"});
    auto form = persons();
    EXPECT_EQ(form->DeptNo->Filter(), QString());
    // Inserted while the form is already open, so the filter must stay empty until something makes
    // the form read the rights again.
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList, DeptList, EmployeeList) VALUES (2, 1542, '-1', 'X7', '-1')"));
    EXPECT_EQ(form->DeptNo->Filter(), QString()) << "read at the first show only";
    QKeyEvent f12(QEvent::KeyPress, Qt::Key_F12, Qt::NoModifier);
    // The key goes straight to the box, so the test does not depend on which widget has the focus;
    // sendEvent returns after the key has been handled, and the filter can be checked at once.
    QCoreApplication::sendEvent(form->DeptNo, &f12);
    EXPECT_EQ(form->DeptNo->Filter(), QStringLiteral("(ID='X7')"));
    EXPECT_TRUE(form->DeptNo->isEnabled());
}

TEST_P(PersonFormTest, TheHomeTelephoneShowsWholeInAHintWhileThePointerIsOverIt)
{
    direct(QStringLiteral("UPDATE TAD007 SET FamilyTELNo = '0571-88886666 转 8012' WHERE CustManNo = 'P2'"));
    auto form = persons();
    anyEmployee(*form);
    ASSERT_TRUE(editRow(*form, "CustManNo", "P2"));
    auto* home = form->InputDialog()->findChild<QLineEdit*>(QStringLiteral("edtFamilyTELNo"));
    ASSERT_NE(home, nullptr);
    // Sends a move with no button pressed and reports whether the hint is visible after it. The
    // hint may not have been made yet, so the pointer is tested first.
    const auto moveOver = [&](QWidget* target, QPoint local) {
        QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &move);
        return form->FamilyTelHint() && form->FamilyTelHint()->isVisible();
    };
    EXPECT_TRUE(moveOver(home, {5, 5}));
    EXPECT_EQ(form->FamilyTelHint()->text(), QStringLiteral("0571-88886666 转 8012"));
    QLabel* first = form->FamilyTelHint();
    EXPECT_TRUE(moveOver(home, {15, 6}));
    EXPECT_EQ(form->FamilyTelHint(), first) << "made once per entry";
    QWidget* dialog = form->InputDialog();
    // This point is 10 pixels below the edit and so belongs to the dialog, which is why the move
    // is sent there. Another 20 pixels down, 30 in all, is out of reach and the hint goes.
    const QPoint below = dialog->mapFromGlobal(home->mapToGlobal(QPoint(5, home->height() + 10)));
    EXPECT_TRUE(moveOver(dialog, below)) << "20 pixels below the edit still count";
    EXPECT_FALSE(moveOver(dialog, below + QPoint(0, 20)));
    EXPECT_TRUE(moveOver(home, {5, 5}));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(home, &leave);
    EXPECT_FALSE(form->FamilyTelHint()->isVisible());
    // With the number emptied, a move over the edit must not bring up the hint with its former
    // text.
    type(*form, "FamilyTELNo", QString());
    EXPECT_FALSE(moveOver(home, {5, 5})) << "nothing to show";
}

TEST_P(PersonFormTest, ClassRoleAndQuickSearchNarrowTheList)
{
    direct(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsName, ParentClsNo, ClsNoPath, ListSn, StopUseState) VALUES "
                          "('A', '行业', NULL, '/A/', 1, 1), ('A1', '制造', 'A', '/A/A1/', 1, 1)"));
    // Puts unit 3 into class A1, so P4 is the one person a check on A1 can find; unit 1 is in no
    // class.
    direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES (1, '3', 'A1')"));
    auto form = persons();
    anyEmployee(*form);
    ASSERT_NE(form->ClassTree(), nullptr);
    QTreeWidgetItem* a1 = nullptr;
    for (QTreeWidgetItemIterator it(form->ClassTree()); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == u"A1") a1 = *it;
    ASSERT_NE(a1, nullptr);
    // Changing the check already runs the query, so the list is read without a call of RunQuery.
    a1->setCheckState(0, Qt::Checked);
    EXPECT_EQ(listed(*form), QStringList{QStringLiteral("P4")});
    // Unchecking the last node empties the list.
    a1->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(form->datasetResult.RecordCount(), 0);
    // Checking the root checks its classes and restricts nothing.
    form->ClassTree()->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(a1->checkState(0), Qt::Checked);
    // P1 and P2 are back although their unit has no class: a checked root is no condition, unlike
    // a check on all classes one by one.
    EXPECT_EQ(listed(*form), (QStringList{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P4")}));

    const auto role = [&](const char* node) {
        for (QTreeWidgetItemIterator it(form->PartTreeView); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == QLatin1String(node)) form->PartTreeView->setCurrentItem(*it);
        return listed(*form);
    };
    // "-2" gives the persons without a role and "-1" lifts the restriction. R1 finds P1 through
    // R11 below it.
    EXPECT_EQ(role("-2"), (QStringList{QStringLiteral("P2"), QStringLiteral("P4")}));
    EXPECT_EQ(role("R1"), QStringList{QStringLiteral("P1")});
    EXPECT_EQ(role("-1"), (QStringList{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P4")}));
    form->Name->setText(QStringLiteral("赵"));
    EXPECT_EQ(listed(*form), QStringList{QStringLiteral("P2")});
    form->Name->clear();
    // The box searches the unit's code as well as its name: U3 is the code of unit 3, whose name
    // does not contain it.
    form->CustNm->setText(QStringLiteral("U3"));
    EXPECT_EQ(listed(*form), QStringList{QStringLiteral("P4")});
}

TEST_P(PersonFormTest, AColumnPresetShowsExactlyItsColumnsWithTheCheckColumnFirst)
{
    auto form = persons();
    const struct {
        const char* box;
        QStringList columns;
    } cases[] = {{"Check1", {"Name", "CustNm", "CustDeptName", "OfficeTELNo", "FamilyTELNo", "MobileNo", "ElectMailBox"}},
                 {"Check2", {"Name", "CustNm", "CustDeptName", "MailNo"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        // Replaces showing the column dialog: it checks one preset box and answers as if the
        // dialog had been confirmed. The preset itself is applied by the dialog and the form.
        form->RunColumnDialog = [&](TDialogFilterColumn& dialog) {
            dialog.findChild<QCheckBox*>(QLatin1String(c.box))->setChecked(true);
            return mrOk;
        };
        form->Action(QStringLiteral("actViewCol"))->Execute();
        TDBGridColumns& columns = form->ResultGrid()->Columns();
        QStringList shown;
        for (int i = 0; i < columns.Count(); ++i)
            if (columns[i].Visible()) shown << columns[i].FieldName();
        ASSERT_FALSE(shown.isEmpty());
        // The check column is taken off here because the presets do not name it. The rest is
        // compared sorted, so the order of the other columns is left open.
        EXPECT_EQ(shown.takeFirst(), TvqBaseCustomizeTableForm::ResultMarkField);
        QStringList expected = c.columns;
        shown.sort();
        expected.sort();
        EXPECT_EQ(shown, expected);
    }
}

TEST_P(PersonFormTest, MarkedPersonsGiveTheReceiversOfAMessageOrAnEmail)
{
    auto form = persons();
    form->SetScope(QStringLiteral("-1"));
    form->GCustNo->setCurrentIndex(0);
    anyEmployee(*form);
    QString sent;
    QUrl opened;
    // The two hooks catch what would leave the program, so the test sees the receivers and the
    // address without sending a message or opening a mail program.
    form->SendShortMessage = [&](const QString& receivers) { sent = receivers; };
    form->OpenUrl = [&](const QUrl& url) { opened = url; };
    // Marking nothing sends nothing.
    form->actSendNoteStartExecute();
    form->ActionOKExecute();
    EXPECT_EQ(sent, QString());
    form->actSendNoteStartExecute();
    EXPECT_EQ(form->WorkMode(), TTAD007_Form::SmsMode);
    for (const char* person : {"P1", "P2", "P3"}) form->RowSelect()->Select(Variant(QLatin1String(person)));
    // A number with blanks inside is skipped; blanks around are allowed.
    EXPECT_EQ(form->GetSmsReceivers(), QStringLiteral("王五:P1@13900000001,赵六:P2@13900000002"));
    form->ActionOKExecute();
    EXPECT_EQ(sent, QStringLiteral("王五:P1@13900000001,赵六:P2@13900000002"));
    EXPECT_EQ(form->WorkMode(), TTAD007_Form::NormalMode);
    form->actSendEmailStartExecute();
    for (const char* person : {"P1", "P2", "P3"}) form->RowSelect()->Select(Variant(QLatin1String(person)));
    // Addresses are joined by semicolons, with a question mark after the last. P3's "sun-at-c" is
    // no address and is dropped without a word as long as others remain.
    EXPECT_EQ(form->MailtoText(), QStringLiteral("mailto:wang@a.cn;zhao@b.cn?"));
    form->ActionOKExecute();
    EXPECT_EQ(opened.toString(QUrl::FullyEncoded), QStringLiteral("mailto:wang@a.cn;zhao@b.cn?"));
    // Without a receiver the phrase says so.
    form->actSendEmailStartExecute();
    form->RowSelect()->Select(Variant(QStringLiteral("P3")));
    boxes.requests.clear();
    form->ActionOKExecute();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("所选人员中没有有效的电子邮箱！"));
    // Leaves the mail mode, which is still on after the refused confirmation, before the marking
    // is tried in the normal list.
    form->ActionCancelExecute();
    // The toggle marks every row, then clears them all.
    form->ActionClickExecute();
    EXPECT_EQ(form->MarkedPersons().size(), form->datasetResult.RecordCount());
    form->ActionClickExecute();
    EXPECT_TRUE(form->MarkedPersons().isEmpty());
}

TEST_P(PersonFormTest, PersonsAreLinkedToAnEmployeeAndUnlinkedInOneTransactionEach)
{
    direct(QStringLiteral("INSERT INTO TAD012 (ID, EmpNo, CAManNo) VALUES (1, 'E91', 'P1')"));
    auto form = persons();
    anyEmployee(*form);
    form->EmpDistr->SetValue(QStringLiteral("E91"));
    // The employee in EmpDistr is the target. Assigning lists the persons of the current
    // conditions who have no link to him yet: P1, P2 and P4 less P1.
    form->ActionDistrExecute();
    EXPECT_EQ(form->WorkMode(), TTAD007_Form::AssignMode);
    EXPECT_EQ(listed(*form), (QStringList{QStringLiteral("P2"), QStringLiteral("P4")})) << "the persons not yet linked to him";
    form->RowSelect()->Select(Variant(QStringLiteral("P2")));
    form->RowSelect()->Select(Variant(QStringLiteral("P4")));
    form->ActionOKExecute();
    // Count and lowest ID in one text: two new links, the first numbered 1001.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) || '/' || MIN(ID) FROM TAD012 WHERE EmpNo = 'E91' AND CAManNo IN ('P2', 'P4')")),
              QStringLiteral("2/1001"));
    // The way back works by unmarking: the linked persons are listed all marked, and confirming
    // removes the links of those whose mark was taken off. P4 loses his, and P1 and P2 make the
    // count of 2.
    form->ActionCancelDistrExecute();
    EXPECT_EQ(listed(*form), (QStringList{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P4")}));
    EXPECT_EQ(form->MarkedPersons().size(), 3) << "every linked person starts marked";
    form->RowSelect()->Unselect(Variant(QStringLiteral("P4")));
    form->ActionOKExecute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD012 WHERE EmpNo = 'E91'")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD012 WHERE CAManNo = 'P4'")), 0);
    form->ActionCancelExecute();
    EXPECT_EQ(form->WorkMode(), TTAD007_Form::NormalMode);

    // "连续分配": after 确定 the target's candidates are listed again for the next persons.
    anyEmployee(*form);
    form->ActionDistrExecute();
    EXPECT_TRUE(form->CheckBoxMulInput->isVisible());
    EXPECT_EQ(listed(*form), QStringList{QStringLiteral("P4")});
    // With this box checked, confirming keeps the assign mode and reads the candidates again. P4
    // was the last one without a link, so the new list is empty.
    form->CheckBoxMulInput->setChecked(true);
    form->RowSelect()->Select(Variant(QStringLiteral("P4")));
    form->ActionOKExecute();
    EXPECT_EQ(form->WorkMode(), TTAD007_Form::AssignMode);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD012 WHERE EmpNo = 'E91'")), 3);
    EXPECT_EQ(listed(*form), QStringList()) << "every listed person is linked now";
    form->CheckBoxMulInput->setChecked(false);
    form->ActionCancelExecute();
    EXPECT_EQ(form->WorkMode(), TTAD007_Form::NormalMode);
    EXPECT_FALSE(form->CheckBoxMulInput->isVisible());
}

TEST_P(PersonFormTest, WhileAssigningTheNavigationBoxesFollowTheAssignmentRights)
{
    // He may assign anyone's persons but lists only his own.
    logInOperator({"201", "107"});
    auto form = persons();
    // Listing follows the view right, which he lacks, so outside assigning the boxes are held to
    // himself.
    EXPECT_EQ(form->EmpNo->Filter(), QStringLiteral("ID='%1'").arg(Operator));
    EXPECT_FALSE(form->DeptNo->isEnabled());
    form->ActionDistrExecute();
    ASSERT_EQ(form->WorkMode(), TTAD007_Form::AssignMode);
    // In assign mode 107 decides, and the boxes open up to all employees and departments.
    // Cancelling must put the narrow state back, value included, or he would keep a wider list
    // than his rights give.
    EXPECT_EQ(form->EmpNo->Filter(), QString());
    EXPECT_TRUE(form->DeptNo->isEnabled());
    EXPECT_EQ(form->EmpDistr->Filter(), QStringLiteral("ID<>'%1'").arg(Operator)) << "not to the employee whose persons are listed";
    EXPECT_FALSE(form->EmpDistr->Value().isEmpty()) << "the first employee offered is the target";
    EXPECT_NE(form->EmpDistr->Value(), Operator);
    form->ActionCancelExecute();
    EXPECT_EQ(form->EmpNo->Filter(), QStringLiteral("ID='%1'").arg(Operator));
    EXPECT_EQ(form->EmpNo->Value(), Operator);
    EXPECT_FALSE(form->DeptNo->isEnabled());
}

TEST_P(PersonFormTest, AnAssignmentWithoutItsRightChangesNothingAndSaysWhy)
{
    logInOperator({"201", "104"});
    // The call asks for P2 to be linked and P1 to be unlinked. The table is empty at this point,
    // so a count of 0 shows that the link to P2 was not written.
    EXPECT_THROW(TTAD007_RuleUnit::AssignPersons(dm->DBConn, QStringLiteral("E91"), {QStringLiteral("P2")}, {QStringLiteral("P1")}),
                 std::exception);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD012")), 0);
    logInOperator({"201", "104", "107"});
    direct(QStringLiteral("INSERT INTO TAD012 (ID, EmpNo, CAManNo) VALUES (1, 'E91', 'P1')"));
    // P2 is named twice in the list to add, which must not fail; P1 is in the list to remove and
    // his link goes in the same call.
    TTAD007_RuleUnit::AssignPersons(dm->DBConn, QStringLiteral("E91"), {QStringLiteral("P2"), QStringLiteral("P2")}, {QStringLiteral("P1")});
    EXPECT_EQ(text(QStringLiteral("SELECT CAManNo FROM TAD012")), QStringLiteral("P2"));
}

} // namespace

ORVIA_BOTH_BACKENDS(PersonFormTest);
