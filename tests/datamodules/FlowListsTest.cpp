// The business flows of systems and objects, the user configurations of a
// bill kind and who approves its bills now, over a real account set on both
// backends.

#include "tests/datamodules/RoutineTest.h"
#include "tests/support/LogIn.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/FlowLists.h"
#include "platform/db/Field.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// The fixture fills one account set with three systems, three objects and three flows, and the
// tests put questions to it through free functions and read the answers back as values or opened
// rows. The flow routines receive no module, yet their answers change with the product set on dm,
// so that product is state shared by the calls of a test. Opened rows are flattened by flows(),
// which lets one comparison cover the numbers, the names, the order and the absence of extra rows.
// Values holding a quote are passed in several places and must stay plain values.
class FlowListsTest : public RoutineTest {
protected:
    void SetUp() override
    {
        RoutineTest::SetUp();
        // A skip or fatal failure inside the base set-up only leaves that function, so it is
        // tested here; otherwise the inserts below would run without an account set.
        if (IsSkipped() || HasFatalFailure()) return;
        dm = module(7, QStringLiteral("E7"));
        dm->MenuProductNo = QStringLiteral("P1");
        // Systems S1 > S11 and S2; objects 901 and 903 in S11, 904 in S2.
        direct(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, NoPath, PrdNo, StopUseState) VALUES "
                              "('S1', 'sys1', '/S1/', 'P1', 1), ('S11', 'sys11', '/S1/S11/', 'P1', 1), ('S2', 'sys2', '/S2/', 'P1', 1)"));
        direct(QStringLiteral("INSERT INTO TAS050 (BasedDataKindNo, BasedDataKindName, ObjectNo) VALUES "
                              "('K901', 'A', 901), ('K903', 'C', 903), ('K904', 'D', 904)"));
        // Objects reach a system only through these rows: 903 has no flow of its own and can only
        // get one by way of S11 and the systems above it.
        direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (901, 'S11', 1), (903, 'S11', 2), (904, 'S2', 1)"));
        direct(QStringLiteral("INSERT INTO TAS094 (FlowNo, FlowName, SysName) VALUES ('F1', '采购流程', 'sys1'), "
                              "('F2', '付款流程', 'sys11'), ('F3', '备用流程', 'sys1')"));
        direct(QStringLiteral("INSERT INTO TAS096 (FlowNo, ObjectNo) VALUES ('F1', 901), ('F2', 901)"));
        // SysNo holds a system number or an object number, and NoType tells them apart: 1 for a
        // system, 2 for an object. F3 has NULL there and must still count for system S1. S2 has a
        // flow under product P2 only, so it looks empty under P1.
        direct(QStringLiteral("INSERT INTO TAS171 (FlowNo, SysNo, PrdNo, NoType, IfMainFlow, ListSn) VALUES "
                              "('F1', '901', 'P1', 2, 0, 1), ('F2', '901', 'P1', 2, 1, 2), "
                              "('F1', 'S1', 'P1', 1, 1, 2), ('F3', 'S1', 'P1', NULL, 0, 1), ('F2', 'S2', 'P2', 1, 1, 1)"));
    }
    std::unique_ptr<TDM> dm;
};

// Joins the first two fields of each row with a space and the rows with ';'. A null name leaves
// the space behind, as in "C3 ", and no rows give an empty text. The dataset is left at its end.
QString flows(TDataSet& rows)
{
    QStringList out;
    for (rows.First(); !rows.Eof(); rows.Next())
        out << rows.Fields(0).AsString() + u' ' + rows.Fields(1).AsString();
    return out.join(u';');
}

TEST_P(FlowListsTest, FlowsOfSystemsAndObjects)
{
    EXPECT_TRUE(HasFlowOfKind(QStringLiteral("S1"), fnSystem));
    EXPECT_FALSE(HasFlowOfKind(QStringLiteral("S2"), fnSystem));
    EXPECT_TRUE(HasFlowOfKind(QStringLiteral("F2"), fnFlow));
    EXPECT_FALSE(HasFlowOfKind(QStringLiteral("F3"), fnFlow));
    // S1 does have flows, so the false answer comes from the kind 3, which is neither of the two
    // constants.
    EXPECT_FALSE(HasFlowOfKind(QStringLiteral("S1"), 3));

    // F1 is a flow of object 901 too, but only F2 is marked as its main one.
    EXPECT_EQ(GetMainObjectFlowNo(901), QStringLiteral("F2"));
    EXPECT_TRUE(HasMainObjectFlow(901));
    EXPECT_FALSE(HasMainObjectFlow(903));
    // The only row marking a main flow for 901 belongs to P1, so under P2 there is none. The
    // product is set back because the remaining checks are written for the rows of P1.
    dm->MenuProductNo = QStringLiteral("P2");
    EXPECT_EQ(GetMainObjectFlowNo(901), QString());
    dm->MenuProductNo = QStringLiteral("P1");

    struct Case {
        const char* number;
        const char* product;
        int type;
        bool has;
    };
    // Each case names its own product. S11 has the path /S1/S11/, so the P1 flows of S1 count for
    // it. 901 is accepted even under P9 because flows of its own do not depend on the product,
    // while 903 under P2 finds nothing in S11 or S1. 904 under P2 succeeds through F2 of S2.
    const Case cases[] = {
        {"S11", "P1", fnSystem, true},  // S1 above it has flows
        {"S1", "P1", fnSystem, true},
        {"S2", "P1", fnSystem, false},
        {"S2", "P2", fnSystem, true},
        {"901", "P9", fnFlow, true},    // flows of its own
        {"903", "P1", fnFlow, true},    // through S1 above its system
        {"903", "P2", fnFlow, false},
        {"904", "P2", fnFlow, true},
        {"x", "P1", fnFlow, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HasFlowForSysOrObject(QLatin1String(c.number), QLatin1String(c.product), c.type), c.has)
            << c.number << " " << c.product;

    TADODataSet rows;
    // The first text picks IfMainFlow and the second NoType: "1", "1" on S1 leaves F1, while "0",
    // "1" leaves F3.
    OpenSystemFlows(rows, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("S1"));
    EXPECT_EQ(flows(rows), QStringLiteral("F1 采购流程"));
    OpenSystemFlows(rows, QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("S1"));
    EXPECT_EQ(flows(rows), QStringLiteral("F3 备用流程")) << "a flow without a number type is a system's";
    OpenSystemFlows(rows, QStringLiteral("0"), QStringLiteral("2"), QStringLiteral("901"));
    EXPECT_EQ(flows(rows), QStringLiteral("F1 采购流程"));
    OpenSystemFlows(rows, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("S1' OR '1'='1"));
    EXPECT_EQ(flows(rows), QString());
}

TEST_P(FlowListsTest, UserConfigurationsOfABillKind)
{
    direct(QStringLiteral("INSERT INTO TAS109 (CfgNo, CfgName) VALUES ('C1', '按部门'), ('C2', '按项目')"));
    direct(QStringLiteral("INSERT INTO TAS110 (BlKindNo, CfgNo, IfStartUserCfg) VALUES ('K1', 'C2', 1), ('K1', 'C1', 0), "
                          "('K1', 'C3', 1), ('K2', 'C1', 1)"));
    TADODataSet rows;
    // K1 has C2 and C3 switched on and C1 off, so C1 is missing. C3 has no row in TAS109 and must
    // still be listed, with an empty name.
    OpenUserCfgList(dm->DBConn, QStringLiteral("K1"), rows);
    EXPECT_EQ(flows(rows), QStringLiteral("C2 按项目;C3 "));
    OpenUserCfgList(dm->DBConn, QStringLiteral("K'1"), rows);
    EXPECT_EQ(flows(rows), QString());
}

TEST_P(FlowListsTest, TheApproversOfListedBillsAreReadByNumberAndNoQueryTextIsRun)
{
    addOperator(*db, 7, QStringLiteral("pw"));
    ASSERT_EQ(logIn(dm->DBConn, 7, QStringLiteral("pw")), 0);
    // E9 gets no employee row on purpose: the list has to fall back to the number when there is no
    // name.
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpNm, StopUseState) VALUES ('E1', '甲', 1), ('E2', '乙', 1)"));
    // B1 waits for three people; B2's step is done; B3's is not yet due; the
    // other kind's B1 waits as well.
    direct(QStringLiteral("INSERT INTO TAW021 (ListNo, BlKindNo, BlNo, DealWithExamineMark, AlreadyExamineMark) VALUES "
                          "(1, 'K1', 'B1', 1, 0), (2, 'K1', 'B2', 1, 1), (3, 'K1', 'B3', 0, 0), (4, 'K2', 'B1', 1, 0)"));
    direct(QStringLiteral("INSERT INTO TAW022 (ListNo, ExamineManNo) VALUES (1, 'E2'), (1, 'E9'), (1, 'E1'), (2, 'E1'), "
                          "(3, 'E1'), (4, 'E2')"));
    TADOStoredProc rows;
    // The list mixes blanks, quoted items, a repeated B1 and a doubled quote. B1 comes out once,
    // with its approvers in order of number although they were inserted as E2, E9, E1. B'4 has no
    // steps and still gets a row with nobody in it.
    ReadBlStateData(dm->DBConn, QStringLiteral("K1"), QStringLiteral("B1, 'B2',B3,B1,'B''4'"), rows);
    EXPECT_EQ(flows(rows), QStringLiteral("B1 甲,乙,E9;B2 ;B3 ;B'4 "));
    ReadBlStateData(dm->DBConn, QStringLiteral("K1"), QString(), rows);
    EXPECT_EQ(flows(rows), QString());

    // The list flag off (a query for the bills) or a condition text: refused.
    const struct {
        const char* expand;
        int list;
    } refused[] = {{"", 0}, {"SELECT * FROM TAW021", 1}};
    for (const auto& r : refused) {
        TADOStoredProc proc;
        proc.SetConnection(&dm->DBConn);
        proc.SetProcedureName(QStringLiteral("GetBlStateData"));
        // Refresh fills the parameter list from the procedure named above, so the connection and
        // the name have to be set before it and the values after it.
        proc.Parameters().Refresh();
        proc.Parameters().ParamByName(QStringLiteral("@aExpandSQLStr")).SetValue(QString::fromLatin1(r.expand));
        proc.Parameters().ParamByName(QStringLiteral("@aBlKindNo")).SetValue(QStringLiteral("K1"));
        proc.Parameters().ParamByName(QStringLiteral("@aBlNoSQL")).SetValue(QStringLiteral("SELECT BlNo FROM TAW021"));
        proc.Parameters().ParamByName(QStringLiteral("@IfBlNoList")).SetValue(r.list);
        EXPECT_THROW(proc.Open(), std::exception) << r.expand << " " << r.list;
    }
}

ORVIA_BOTH_BACKENDS(FlowListsTest);

} // namespace
