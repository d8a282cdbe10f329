// The organisation's writes as an ordinary operator, whose every write the
// data server checks against the operation its batch opens with: holding the
// objects, he saves, moves and deletes departments, companies with their
// cost settings and closed months, opening dates and employees with all
// their records; without the append or delete right the server refuses and
// nothing is written.
#include "tests/modules/organisation/OrganisationFixture.h"

#include "framework/data/datamodules/Permission.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "modules/organisation/OrganisationModule.h"
#include "modules/organisation/companies/TTAF022Form.h"
#include "modules/organisation/companies/TTAF022_1Form.h"
#include "modules/organisation/departments/TTAF066Form.h"
#include "modules/organisation/employees/TTAF074Rule.h"

#include <QComboBox>

using namespace orvia;
using namespace orvia::modules::organisation;
using namespace orvia::testing;

namespace {

// The login the rights are granted to and the tests then log in as.
constexpr int Operator = 2;

// Fixture for saves made by an ordinary operator. The rows a save must take along are inserted in
// SetUp and the rights by grant(), both straight into the tables; only then does a test log in, so
// what follows is judged by the operator's own rights.
class OperatorRightsTest : public OrganisationTest {
protected:
    void SetUp() override
    {
        OrganisationTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Registered first, because the tests open their forms by code.
        registerOrganisationModule();
        addTwoCompanies();
        // Department 20 starts as a leaf at the top of the tree, so its paths hold nothing but
        // itself.
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, NamePath, ListSn, StopUseState) VALUES "
                              "('20', 'XS', '销售中心', NULL, '/20/', '/销售中心/', 4, 1)"));
        // A class link on that leaf. It has to go once the department gets a sub-department, and
        // has to stay when a delete is refused.
        direct(QStringLiteral("INSERT INTO TAF027 (BlNo, DeptNo, DeptClsNo) VALUES (1, '20', 'A1')"));
        direct(QStringLiteral("INSERT INTO TAF341 (WithinNo, ThirdpartyNo, BasedKind, DataOriginNo) VALUES ('02', 'X-02', 'TAF022', '1')"));
    }
    // Writes one row for each operation. Called before logInAsOperator(), so the rights are in
    // place when the login happens.
    void grant(int object, std::initializer_list<const char*> handles)
    {
        for (const char* h : handles)
            direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (%1, %2, '%3')")
                       .arg(Operator)
                       .arg(object)
                       .arg(QLatin1String(h)));
    }
    void logInAsOperator()
    {
        ASSERT_EQ(dm->Permission->Login(Operator, seededPassword(Operator)), LoginAccepted);
        // Confirms that the session really changed hands; otherwise the checks would run with the
        // rights of the fixture's own login.
        ASSERT_EQ(dm->LoginInfo.LoginID, Operator);
    }
    // Adds a department below the given node. Returns an empty text when saved, otherwise the
    // refusal; "(not opened)" stands for an append that did not start and showed no box.
    QString appendDept(TTAF066Form& form, const QString& node, const char* name, const char* code)
    {
        EXPECT_TRUE(form.SelectNode(node));
        form.Action(QStringLiteral("actAppend"))->Execute();
        if (form.GetFormState() != FormStates::Append) return boxes.requests.isEmpty() ? QStringLiteral("(not opened)") : boxes.requests.last().text;
        type(form, "DeptNm", QString::fromUtf8(name));
        type(form, "DeptCode", QString::fromLatin1(code));
        return post(form);
    }
};

TEST_P(OperatorRightsTest, AnOperatorHoldingTheObjectsWritesEveryTableOfTheirSaves)
{
    for (int object : {1901, 1902, 1903}) grant(object, {"101", "104", "201", "203", "204"});
    grant(1911, {"101", "104", "203"});
    logInAsOperator();

    // Departments: added at the top and under a leaf, whose class links go; a subtree moved.
    auto depts = open<TTAF066Form>("TAF066", 800);
    ASSERT_TRUE(depts);
    EXPECT_EQ(appendDept(*depts, TvqBaseCustomizeTreeForm::TopKey, "行政部", "XZ"), QString());
    EXPECT_EQ(appendDept(*depts, QStringLiteral("20"), "华东区", "HD"), QString());
    // The link from SetUp is gone, because 20 is no longer a leaf.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF027 WHERE DeptNo = '20'")), 0);
    // The new number is given by the save, so it is looked up by name before it serves as the
    // target of the move.
    const QString top = text(QStringLiteral("SELECT DeptNo FROM TAF066 WHERE DeptNm = '行政部'"));
    ASSERT_TRUE(depts->SelectNode(QStringLiteral("20")));
    depts->DropOn(top);
    // The path is read from the child of the moved department: moving 20 must also rewrite the
    // rows below it, from "/销售中心/华东区/" to "/行政部/销售中心/华东区/".
    EXPECT_EQ(text(QStringLiteral("SELECT NamePath FROM TAF066 WHERE DeptNm = '华东区'")), QStringLiteral("/行政部/销售中心/华东区/"));

    // A company's cost settings go with its save; its delete takes the settings, closed months and outside numbers.
    auto companies = open<TTAF022Form>("TAF022", 800);
    ASSERT_TRUE(companies);
    ASSERT_TRUE(companies->datasetResult.Locate(QStringLiteral("ComNo"), Variant(QStringLiteral("02"))));
    companies->SetCostCalcMeans();
    ASSERT_EQ(companies->GetFormState(), FormStates::Edit);
    // Chosen by its code and not by its position, so the order of the list does not matter.
    companies->CostCalcComboBox->setCurrentIndex(companies->CostCalcComboBox->findData(QStringLiteral("YJQ")));
    EXPECT_EQ(post(*companies), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC047 WHERE ComNo = '02'")), 1);
    // Added after the save, so the delete meets a row in each of the tables checked below.
    direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen) VALUES ('02', 2026, 1)"));
    ASSERT_TRUE(companies->datasetResult.Locate(QStringLiteral("ComNo"), Variant(QStringLiteral("02"))));
    boxes.requests.clear();
    // Two answers lie ready, one for each box the delete may show.
    boxes.answers = {IDOK, IDYES};
    companies->Action(QStringLiteral("actDelete"))->Execute();
    for (const char* table : {"TAF022", "TBC047", "TCC004"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE ComNo = '02'").arg(QLatin1String(table))), 0)
            << table << (boxes.requests.isEmpty() ? std::string() : boxes.requests.last().text.toStdString());
    // Counts the whole table: the row from SetUp was company 02's.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF341")), 0);

    // The business opening date through its own object.
    auto opening = open<TTAF022_1Form>("TAF022_1", 800);
    ASSERT_TRUE(opening);
    ASSERT_TRUE(opening->datasetResult.Locate(QStringLiteral("ComNo"), Variant(QStringLiteral("01"))));
    opening->Action(QStringLiteral("actEdit"))->Execute();
    ASSERT_EQ(opening->GetFormState(), FormStates::Edit);
    type(*opening, "StartAccountDt", Variant(DateTime::fromDate(2026, 1, 1)));
    EXPECT_EQ(post(*opening), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT StartAccountDt FROM TAF022 WHERE ComNo = '01'")).left(10), QStringLiteral("2026-01-01"));

    // An employee: his records, a move, a class, personal data, and his delete taking them along.
    TADODataSet employee;
    TTAF074Rule rule(dm->DBConn, employee, QStringLiteral("EmpNo,EmpNm,EmpCode,StopUseState"));
    // No form opens this rule, so the test itself names the object whose rights the server checks.
    rule.ObjectNo = 1903;
    // Reopens the one dataset the rule was given, so the rule and the test work on the same rows.
    const auto openOn = [&](const QString& where) {
        employee.Close();
        employee.SetConnection(&dm->DBConn);
        employee.SetLockType(ltBatchOptimistic);
        employee.SetCommandText(QStringLiteral("SELECT * FROM TAF074 WHERE ") + where);
        employee.Open();
    };
    // A condition that matches nothing gives the columns without rows, ready for the append.
    openOn(QStringLiteral("1=2"));
    employee.Append();
    employee.FieldByName(QStringLiteral("EmpNm")).SetValue(QStringLiteral("赵六"));
    employee.FieldByName(QStringLiteral("EmpCode")).SetValue(QStringLiteral("ZL"));
    employee.FieldByName(QStringLiteral("StopUseState")).SetValue(true);
    employee.Post();
    // Company and department are handed to the rule apart from the employee's row; the save
    // records them in tables of their own.
    rule.SetComNo(QStringLiteral("01"));
    rule.SetDeptNo(QStringLiteral("20"));
    ASSERT_NO_THROW(rule.SaveBill(SaveModes::Append));
    // The number is given by the save, so the later steps take it from the rule.
    const QString no = rule.SavedEmpNo;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF182 WHERE EmpNo = '%1'").arg(no)), 1);
    ASSERT_NO_THROW(rule.MoveEmpsToDept(no, top, DateTime::fromDate(2026, 3, 1)));
    ASSERT_NO_THROW(rule.MoveEmpsToClass(QStringLiteral("K1"), {no}));
    TTAF074Rule::PersonalInfo info;
    info.sex = QStringLiteral("男");
    ASSERT_NO_THROW(rule.SavePersonalInfo(no, info));
    // Two rows: the department he was saved with and the one he moved to. The move adds to his
    // history and does not replace it.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF183 WHERE EmpNo = '%1'").arg(no)), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDB054 WHERE EmpNo = '%1'").arg(no)), 1);
    // The delete works on the dataset's current row, so the employee is loaded again first.
    openOn(QStringLiteral("EmpNo = '%1'").arg(no));
    ASSERT_NO_THROW(rule.SaveBill(SaveModes::Delete));
    for (const char* table : {"TAF074", "TAF182", "TAF183", "TDB054"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EmpNo = '%2'").arg(QLatin1String(table), no)), 0) << table;
}

TEST_P(OperatorRightsTest, WithoutTheAppendOrDeleteRightTheServerRefusesAndNothingIsWritten)
{
    // Against the rights of the first test, 201 and 204 are missing.
    grant(1902, {"101", "104", "203"});
    logInAsOperator();
    auto depts = open<TTAF066Form>("TAF066", 800);
    ASSERT_TRUE(depts);
    // Counted before the attempt, so the check does not depend on how many departments the seed
    // has.
    const int before = count(QStringLiteral("SELECT COUNT(*) FROM TAF066"));

    // The actions forced on: the server still refuses inside the save's batch.
    for (const char* name : {"actAppend", "actDelete"}) depts->Action(QString::fromLatin1(name))->setEnabled(true);
    EXPECT_NE(appendDept(*depts, TvqBaseCustomizeTreeForm::TopKey, "行政部", "XZ"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF066")), before);

    ASSERT_TRUE(depts->SelectNode(QStringLiteral("20")));
    // The tree node and the dataset row are both put on 20, so the delete is certain to mean that
    // department.
    ASSERT_TRUE(depts->datasetResult.Locate(QStringLiteral("DeptNo"), Variant(QStringLiteral("20"))));
    boxes.requests.clear();
    boxes.answers = {IDOK, IDYES};
    // Enabled once more, since selecting a node may have set the actions anew.
    depts->Action(QStringLiteral("actDelete"))->setEnabled(true);
    depts->Action(QStringLiteral("actDelete"))->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF066 WHERE DeptNo = '20'")), 1);
    // The link survives with its department, so the refused delete did not leave half of its work
    // behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF027 WHERE DeptNo = '20'")), 1);
}

} // namespace

ORVIA_BOTH_BACKENDS(OperatorRightsTest);
