// The employee rule on both backends, without a form: required and unique
// names (a refused append draws no number and writes nothing), the first
// save's company and department records, a modify keeping them in step, stop
// and start closing and reopening them, an over-size photo failing the save,
// the batch moves in one transaction, and a delete taking records, personal
// data and logins along (refused whole for anyone but the super user).
#include "tests/modules/organisation/OrganisationFixture.h"

#include "modules/organisation/employees/TTAF074Rule.h"
#include "framework/data/checks/RecordChecks.h"

#include <QImage>
#include <QRandomGenerator>

using namespace orvia;
using namespace orvia::modules::organisation;
using namespace orvia::testing;

namespace {

// These are the columns the rule is told about when it is built. EmpPhoto is not among them,
// because the photo goes through the rule's PhotoImage.
const QString Written = QStringLiteral("EmpNo,EmpNm,EmpCode,GH,StopUseState,AutoVerifyMark,SelfDescr,IDCardNo");

// Test fixture with one dataset and one rule built over it. A test positions the dataset with
// openOn, changes it and calls SaveBill. The rule outlives each save, so company, department and
// picture set for one save are still there for the next unless a test changes them.
class EmployeeRuleTest : public OrganisationTest {
protected:
    void SetUp() override
    {
        OrganisationTest::SetUp();
        // A skip or fatal failure in the base SetUp leaves just that function, so without this
        // check the lines below would run on a setup that never finished.
        if (IsSkipped() || HasFatalFailure()) return;
        addTwoCompanies();
        // This outside unit exists so that its name can clash with an employee's in the refused
        // append test.
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm) VALUES ('C1', 'C1', '远方商贸')"));
        rule = std::make_unique<TTAF074Rule>(dm->DBConn, employee, Written);
    }
    void openOn(const QString& where)
    {
        // The same dataset is used for every query, so it is closed before its connection, lock
        // type and command text change.
        employee.Close();
        employee.SetConnection(&dm->DBConn);
        // With batch locking, Post keeps the row in the dataset and it is SaveBill that writes it.
        // That is why a refused save can leave the table untouched even though Post has already
        // run.
        employee.SetLockType(ltBatchOptimistic);
        employee.SetCommandText(QStringLiteral("SELECT * FROM TAF074 WHERE ") + where);
        employee.Open();
    }
    // Appends an employee of company 01 and department 01; empty when saved, else the refusal.
    QString append(const QString& name, const char* code, bool inUse = true)
    {
        // A condition that is never true gives an empty result that still has the table's columns,
        // which is what an append needs.
        openOn(QStringLiteral("1=2"));
        employee.Append();
        employee.FieldByName(QStringLiteral("EmpNm")).SetValue(name);
        employee.FieldByName(QStringLiteral("EmpCode")).SetValue(QString::fromLatin1(code));
        employee.FieldByName(QStringLiteral("StopUseState")).SetValue(inUse);
        employee.Post();
        // Company and department are reset to 01 on every call, so values a test set earlier do
        // not reach an append made through here.
        rule->SetComNo(QStringLiteral("01"));
        rule->SetDeptNo(QStringLiteral("01"));
        // The refusal text is handed back instead of thrown, so that a test can compare the
        // message itself.
        try {
            rule->SaveBill(SaveModes::Append);
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }
    // The change runs between Edit and Post. Company and department are left as the rule holds
    // them, and an exception from the save goes on to the test.
    void modify(const QString& empNo, const std::function<void()>& change)
    {
        openOn(QStringLiteral("EmpNo = '%1'").arg(empNo));
        employee.Edit();
        change();
        employee.Post();
        rule->SaveBill(SaveModes::Modify);
    }
    // Describes the employee's records as kind, number, in-use state and open flag. "C|01|1|1" is
    // a company record for 01, in use, with no stop date; "D|02|0|0" is a department record for
    // 02, stopped and dated. The sort by kind and number keeps the order fixed.
    QStringList records(const QString& empNo)
    {
        QStringList out;
        for (const QString& r : rows(QStringLiteral(
                 "SELECT 'C', ComNo, Start1State, CASE WHEN StopUseDt IS NULL THEN 1 ELSE 0 END FROM TAF182 WHERE EmpNo = '%1' "
                 "UNION ALL SELECT 'D', DeptNo, StopUseState, CASE WHEN StopUseDt IS NULL THEN 1 ELSE 0 END FROM TAF183 "
                 "WHERE EmpNo = '%1' ORDER BY 1, 2")
                                        .arg(empNo)))
            out << QString(r).remove(u' ');
        return out;
    }
    // toIntOr(0) covers a counter that has no number to read yet, so a before and after comparison
    // works from the start.
    int counter() { return scalar(QStringLiteral("SELECT Value FROM NumberCounter WHERE CounterKey = 'inc|taf074'")).toIntOr(0); }

    // Declared before the rule and so destroyed after it, since the rule works on this object.
    TADODataSet employee;
    std::unique_ptr<TTAF074Rule> rule;
};

TEST_P(EmployeeRuleTest, ARefusedAppendDrawsNoNumberAndWritesNothing)
{
    // Both figures are taken before the first attempt and compared after the last, so one pair of
    // checks covers all five refusals.
    const int before = counter();
    const int employees = count(QStringLiteral("SELECT COUNT(*) FROM TAF074"));
    // A name of nothing but blanks counts as missing. The message quotes the field's display
    // label, so the expected text is built from that.
    const QString blank = append(QStringLiteral("   "), "ZS");
    EXPECT_EQ(blank, u'"' + employee.FieldByName(QStringLiteral("EmpNm")).DisplayLabel() + QStringLiteral("\" 没有填写！"));
    EXPECT_EQ(counter(), before);
    const QString clash = append(QStringLiteral("远方商贸"), "YF");
    EXPECT_TRUE(clash.startsWith(QStringLiteral("    员工名称不能与外部单位名称重复。"))) << clash.toStdString();
    EXPECT_TRUE(clash.contains(QStringLiteral("外部单位中已存在为“远方商贸”的名称。")));
    EXPECT_FALSE(append(QStringLiteral("总公司"), "ZG").isEmpty()) << "a company's name";
    EXPECT_FALSE(append(QStringLiteral("采购员"), "CG2").isEmpty()) << "another employee's name";
    // append would set company 01 again, so the case without a company is written out by hand.
    rule->SetComNo({});
    openOn(QStringLiteral("1=2"));
    employee.Append();
    employee.FieldByName(QStringLiteral("EmpNm")).SetValue(QStringLiteral("无公司"));
    employee.FieldByName(QStringLiteral("EmpCode")).SetValue(QStringLiteral("WG"));
    employee.Post();
    EXPECT_THROW(rule->SaveBill(SaveModes::Append), Exception) << "an employee belongs to a company";
    EXPECT_EQ(counter(), before);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF074")), employees);
}

TEST_P(EmployeeRuleTest, TheRecordsFollowTheEmployeeThroughSavesStopAndStart)
{
    ASSERT_EQ(append(QStringLiteral("张三"), "ZS"), QString());
    const QString no = rule->SavedEmpNo;
    ASSERT_FALSE(no.isEmpty());
    EXPECT_EQ(records(no), (QStringList{"C|01|1|1", "D|01|1|1"}));
    ASSERT_EQ(append(QStringLiteral("李四"), "LS", false), QString());
    // Saving a stopped employee gives state 0 but no stop date, hence the open flag 1. The date
    // comes from the stop action tested below.
    EXPECT_EQ(records(rule->SavedEmpNo), (QStringList{"C|01|0|1", "D|01|0|1"})) << "saved stopped";

    // A modify moves the newest records and adds none; the own name is no clash.
    rule->SetComNo(QStringLiteral("02"));
    // The rule keeps company and department 02 for the stop and start saves further down as well.
    rule->SetDeptNo(QStringLiteral("02"));
    modify(no, [&] { employee.FieldByName(QStringLiteral("GH")).SetValue(QStringLiteral("A01")); });
    EXPECT_EQ(records(no), (QStringList{"C|02|1|1", "D|02|1|1"}));

    // A history row, then stop: every record in use closes with the server's date.
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, ComNo, DeptNo, Start1dt, StopUseState) VALUES ('%1', '02', '10', '2026-01-01', 0)").arg(no));
    // The flag applies to one save: SaveBill puts it back to false, as checked after the modify.
    rule->StopUseFlag = true;
    modify(no, [&] { employee.FieldByName(QStringLiteral("StopUseState")).SetValue(false); });
    EXPECT_FALSE(rule->StopUseFlag);
    // The row for department 10 was inserted with state 0, so the stop passes it by and it gets no
    // date.
    EXPECT_EQ(records(no), (QStringList{"C|02|0|0", "D|02|0|0", "D|10|0|1"}));
    // Start: only the newest of each reopens.
    rule->StartUseFlag = true;
    modify(no, [&] { employee.FieldByName(QStringLiteral("StopUseState")).SetValue(true); });
    // Department 10 counts as the newest department record, so it reopens and 02 stays closed with
    // its date.
    EXPECT_EQ(records(no), (QStringList{"C|02|1|1", "D|02|0|0", "D|10|1|1"}));
    // The view takes the employee's department from the reopened record, so it now shows 10 under
    // company 02.
    EXPECT_EQ(text(QStringLiteral("SELECT DeptNo FROM VAF074 WHERE EmpNo = '%1'").arg(no)), QStringLiteral("10"));
    EXPECT_EQ(text(QStringLiteral("SELECT ComNm FROM VAF074 WHERE EmpNo = '%1'").arg(no)), QStringLiteral("分公司"));
}

TEST_P(EmployeeRuleTest, AnOverSizePhotoFailsTheSaveAndAnEmptyOneClearsIt)
{
    // Random pixels hardly compress, so the picture stays above 1024K once encoded. A plain fill
    // of the same size would shrink far below the limit.
    QImage noise(1400, 1400, QImage::Format_RGB32);
    auto* random = QRandomGenerator::global();
    for (int y = 0; y < noise.height(); ++y)
        for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, random->generate());
    rule->PhotoImage = noise;
    const int employees = count(QStringLiteral("SELECT COUNT(*) FROM TAF074"));
    EXPECT_EQ(append(QStringLiteral("王五"), "WW"), QStringLiteral("当前相片大于标准大小1024K，请重新上传相片！"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF074")), employees);
    // Looks for company records whose employee does not exist, which a save that failed halfway
    // would leave behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF182 WHERE ComNo = '01' AND EmpNo NOT IN (SELECT EmpNo FROM TAF074)")), 0);

    QImage small(120, 80, QImage::Format_RGB32);
    small.fill(Qt::darkGreen);
    rule->PhotoImage = small;
    ASSERT_EQ(append(QStringLiteral("王五"), "WW"), QString());
    const QString no = rule->SavedEmpNo;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF074 WHERE EmpNo = '%1' AND EmpPhoto IS NOT NULL").arg(no)), 1);
    // PhotoImage has three states: no value leaves the stored photo alone, a null image clears it,
    // and a picture replaces it.
    rule->PhotoImage.reset();
    modify(no, [&] { employee.FieldByName(QStringLiteral("GH")).SetValue(QStringLiteral("W1")); });
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF074 WHERE EmpNo = '%1' AND EmpPhoto IS NOT NULL").arg(no)), 1)
        << "no picture attached leaves the photo";
    rule->PhotoImage = QImage();
    // No field changes here, so the cleared photo comes from PhotoImage alone.
    modify(no, [&] {});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF074 WHERE EmpNo = '%1' AND EmpPhoto IS NOT NULL").arg(no)), 0);
}

TEST_P(EmployeeRuleTest, MovesGoInOneTransactionAndADeleteTakesRecordsDataAndLogins)
{
    QStringList nos;
    for (int i = 0; i < 3; ++i) {
        // Names and codes must be unique, so the loop index goes into both: E0, E1 and E2.
        ASSERT_EQ(append(QStringLiteral("员工%1").arg(i), QStringLiteral("E%1").arg(i).toLatin1().constData()), QString());
        nos << rule->SavedEmpNo;
    }
    rule->MoveEmpsToDept(nos.join(u','), QStringLiteral("02"), DateTime::fromDate(2026, 3, 1));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF183 WHERE DeptNo = '02' AND StopUseState = 1 AND Start1dt = '2026-03-01'")), 3);
    // Joining with ',' inside the outer quotes gives a list of quoted numbers for IN. The company
    // name shows that a department move leaves the company as it was.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VAF074 WHERE DeptNo = '02' AND ComNm = '总公司' AND EmpNo IN ('%1')")
                        .arg(nos.join(QStringLiteral("','")))),
              3);
    rule->MoveEmpsToClass(QStringLiteral("K1"), nos);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF025 WHERE EmpClsNo = 'K1'")), 3);

    TTAF074Rule::PersonalInfo info;
    info.sex = QStringLiteral("男");
    rule->SavePersonalInfo(nos[0], info);
    // Fields of the personal data that were not filled in are stored as NULL, not as empty text.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDB054 WHERE EmpNo = '%1' AND Memo IS NULL AND BirthDt IS NULL").arg(nos[0])), 1);

    // Login 77 belongs to the first employee through HandlerNo. The next insert gives that login a
    // right, so the delete has to go from employee to login to rights.
    direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (77, '%1', 3)").arg(nos[0]));
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (77, 1, '104')"));
    openOn(QStringLiteral("EmpNo = '%1'").arg(nos[0]));
    rule->SaveBill(SaveModes::Delete);
    for (const char* table : {"TAF074", "TAF182", "TAF183", "TDB054"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EmpNo = '%2'").arg(QLatin1String(table), nos[0])), 0) << table;
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ005 WHERE LoginID = 77")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ001 WHERE LoginID = 77")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF025 WHERE EmpNo = '%1'").arg(nos[0])), 1) << "class links stay";

    // An operator's employee deleted by the ordinary operator: refused whole.
    direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (78, '%1', 3)").arg(nos[1]));
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    openOn(QStringLiteral("EmpNo = '%1'").arg(nos[1]));
    EXPECT_THROW(rule->SaveBill(SaveModes::Delete), std::exception);
    // The first operator is logged in again before the checks, so they do not run as the ordinary
    // one.
    ASSERT_EQ(logIn(dm->DBConn, 1, seededPassword(1)), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF074 WHERE EmpNo = '%1'").arg(nos[1])), 1);
    // Two department records remain: the one from the append and the one from the move to 02.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF183 WHERE EmpNo = '%1'").arg(nos[1])), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAQ005 WHERE LoginID = 78")), 1);
}

} // namespace

// TEST_P bodies run once their suite is given parameters, and this line supplies the two backends.
ORVIA_BOTH_BACKENDS(EmployeeRuleTest);
