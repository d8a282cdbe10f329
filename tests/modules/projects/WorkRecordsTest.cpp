// The work records: a new record is the operator's, registered by him at the
// server's time and numbered by the counter; its performer's department is
// his own at the save; the performer and the work are asked for; an audited
// record is not deleted; a host lists one customer's records through its
// default value, with the names and state texts of the view.
#include "tests/modules/customers/CustomersFixture.h"

#include "modules/projects/work/TTDF006Form.h"

#include "framework/data/datamodules/TServerClock.h"
#include "platform/ui/Action.h"

using namespace orvia;
using namespace orvia::modules::projects;
using namespace orvia::testing;

namespace {

// Both tests start from two seeded records of customer 2: record 1 is finished and audited, record
// 2 is neither. Forms are driven through their actions and fields, and what they save or delete is
// then read back from TDF006 by SQL.
class WorkRecordsTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it is
        // checked here before any row is inserted.
        if (IsSkipped() || HasFatalFailure()) return;
        numberAbove({"TDF006"});
        direct(QStringLiteral("INSERT INTO TAD026 (OperationSwitchNo, OperationSwitchName, StopUseState) VALUES ('W1', '拜访', 1)"));
        // D7 may already exist, so it is inserted only when absent.
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, StopUseState) SELECT 'D7', 'D7', '服务部', 1 "
                              "WHERE NOT EXISTS (SELECT 1 FROM TAF066 WHERE DeptNo = 'D7')"));
        // This row ties E91 to D7, the department expected on the record saved for him.
        direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState) VALUES ('E91', 'D7', 1)"));
        direct(QStringLiteral("INSERT INTO TDF006 (ID, PerformManNo, WorkTypeNo, WorkDescr, Dt, RegManNo, RegTime, ExteriorUnitNo, FinishState, AuditState) "
                              "VALUES (1, 'E91', 'W1', '安装', '2026-03-01 00:00:00', 'E91', '2026-03-01 08:00:00', '2', 1, 1), "
                              "(2, 'E91', 'W1', '回访', '2026-03-05 00:00:00', 'E91', '2026-03-05 08:00:00', '2', 0, 0)"));
    }
    // Walks the whole result in its current order, so it checks sorting as well as content, and
    // leaves the cursor at the end.
    static QStringList listed(TTDF006Form& form)
    {
        QStringList out;
        for (form.datasetResult.First(); !form.datasetResult.Eof(); form.datasetResult.Next())
            out << form.datasetResult.FieldByName(QStringLiteral("ID")).AsString().trimmed();
        return out;
    }
};

TEST_P(WorkRecordsTest, ANewRecordIsTheOperatorsAndTakesItsPerformersDepartmentAtTheSave)
{
    auto form = make<TTDF006Form>();
    // Record 2 was registered on 5 March and record 1 on 1 March, hence 2 before 1.
    EXPECT_EQ(listed(*form), (QStringList{QStringLiteral("2"), QStringLiteral("1")})) << "newest registration first";
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    TDataSet& m = form->datasetMaster;
    const QString me = dm->LoginInfo.HandlerNo.trimmed();
    EXPECT_EQ(m.FieldByName(QStringLiteral("PerformManNo")).AsString().trimmed(), me);
    EXPECT_EQ(m.FieldByName(QStringLiteral("RegManNo")).AsString().trimmed(), me);
    // The expected date comes through the database connection, not from the test machine's clock.
    EXPECT_EQ(m.FieldByName(QStringLiteral("Dt")).AsDateTime().date(), GetServerDateTime(&dm->DBConn).date());
    EXPECT_FALSE(m.FieldByName(QStringLiteral("RegTime")).IsNull());
    // The work is asked for.
    EXPECT_TRUE(post(*form).contains(QStringLiteral("没有填写！")));
    // The refused record was not stored, so a fresh one is begun.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    // Replacing the operator with E91 separates the two roles: the department must follow the
    // performer, while RegManNo stays the operator's.
    type(*form, "PerformManNo", QStringLiteral("E91"));
    // The apostrophe and percent sign must reach the table unchanged.
    type(*form, "WorkDescr", QStringLiteral("上门 O'Brien 50%"));
    type(*form, "ExteriorUnitNo", QStringLiteral("1"));
    EXPECT_EQ(post(*form), QString());
    // The digits 100 are ChangeState 1, AuditState 0 and FinishState 0. The first number given out
    // is 1001.
    EXPECT_EQ(text(QStringLiteral("SELECT PerformDeptNo || '/' || RegManNo || '/' || ChangeState || AuditState || FinishState || '/' || WorkDescr "
                                  "FROM TDF006 WHERE ID = 1001")),
              QStringLiteral("D7/") + me + QStringLiteral("/100/上门 O'Brien 50%"));
}

TEST_P(WorkRecordsTest, AnAuditedRecordStaysAndAHostListsItsCustomersRecordsWithTheirNames)
{
    auto form = make<TTDF006Form>();
    EXPECT_FALSE(deleteRow(*form, "ID", "1").isEmpty()) << "audited";
    // The row is counted too, since a message alone would not prove that it stayed.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDF006 WHERE ID = 1")), 1);
    EXPECT_EQ(deleteRow(*form, "ID", "2"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDF006 WHERE ID = 2")), 0);

    form->ClearDefaultValues();
    form->AddDefaultValue(QStringLiteral("ExteriorUnitNo"), Variant(QStringLiteral("1")));
    form->QueryByDefaults();
    // Both seeded records belong to customer 2, so customer 1 lists nothing.
    EXPECT_EQ(listed(*form), QStringList());
    // Cleared again so that customer 2 is the only condition left.
    form->ClearDefaultValues();
    form->AddDefaultValue(QStringLiteral("ExteriorUnitNo"), Variant(QStringLiteral("2")));
    form->QueryByDefaults();
    ASSERT_EQ(listed(*form), QStringList{QStringLiteral("1")});
    TDataSet& r = form->datasetResult;
    // Reads the current row, which is record 1 because the list holds no other.
    const auto field = [&](const char* name) { return r.FieldByName(QLatin1String(name)).AsString().trimmed(); };
    EXPECT_EQ(field("PerformManNm"), QStringLiteral("张三"));
    EXPECT_EQ(field("WorkTypeName"), QStringLiteral("拜访"));
    EXPECT_EQ(field("CAUnitNm"), QStringLiteral("乙公司"));
    EXPECT_EQ(field("FinishStateNm") + u'/' + field("AuditStateStr"), QStringLiteral("完结/已审定"));
    // The customer forms' condition names the kind, performer and description thus.
    EXPECT_EQ(field("OperationSwitchNo") + u'/' + field("EmpNo") + u'/' + field("SwitchDescr"), QStringLiteral("W1/E91/安装"));
}

} // namespace

// TEST_P bodies run only for an instantiated suite, so a new suite needs its own such line.
ORVIA_BOTH_BACKENDS(WorkRecordsTest);
