// Whether objects, operations and bill kinds are available, over a real
// account set on both backends: systems are matched by whole keys, so an
// operator of system 12 reaches objects under 12 but none of 112.

#include "tests/datamodules/RoutineTest.h"

#include "database/procedures/ProcedureRegistry.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/ObjectAvailability.h"
#include "platform/db/Field.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// Each test starts from a module for login 7, three systems holding one object each and three
// operators. The functions under test mostly take no module argument, so a test steers them by
// changing the module's lists and product numbers between calls, and then compares the answers
// with rows it has inserted itself.
class ObjectAvailabilityTest : public RoutineTest {
protected:
    void SetUp() override
    {
        RoutineTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so without this
        // check the inserts would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        dm = module(7, QStringLiteral("E7"));
        // Systems 12 > 1201 and 112 of product P1; objects 901 in 1201, 902 in 112, 903 in 12.
        direct(QStringLiteral("INSERT INTO TAF201 (SysNo, NoPath, PrdNo, StopUseState) VALUES ('12', '/12/', 'P1', 1), "
                              "('1201', '/12/1201/', 'P1', 1), ('112', '/112/', 'P1', 1)"));
        direct(QStringLiteral("INSERT INTO TAS050 (BasedDataKindNo, BasedDataKindName, ObjectNo) VALUES "
                              "('K901', 'A', 901), ('K902', 'B', 902), ('K903', 'C', 903)"));
        direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (901, '1201', 1), (902, '112', 1), (903, '12', 1)"));
        // Login 9 holds a list whose second number, 5, has no row in TAF201; logins 1 and 44, used
        // below, get no row here at all.
        direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo, PopeSysAggre) VALUES "
                              "(7, 'E7', 3, '12'), (8, 'E8', 3, ''), (9, 'E9', 3, '112,5')"));
    }
    std::unique_ptr<TDM> dm;
};

// Both functions must give the same answer for a pair. Login 7 holds 12: the path /12/1201/ of
// object 901 contains /12/, while /112/ of object 902 contains 12 only as part of a longer key.
TEST_P(ObjectAvailabilityTest, SystemsAreMatchedByWholeKeys)
{
    // (login, object, in his systems)
    const struct {
        // Login 1 reaches 902 without holding any system, whereas 44, equally without a row here,
        // reaches nothing.
        int login, object;
        bool in;
    } cases[] = {{7, 901, true}, {7, 903, true}, {7, 902, false}, {9, 902, true}, {9, 901, false},
                 {8, 901, false}, {1, 902, true}, {44, 901, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.login << "/" << c.object);
        EXPECT_EQ(IsObjectInLoginSystems(c.login, c.object), c.in);
        EXPECT_EQ(IsObjectInLoginSystemPaths(c.login, c.object), c.in);
    }
}

TEST_P(ObjectAvailabilityTest, EnabledObjectsBillKindsOperationsAndLists)
{
    // Entries are quoted numbers. 320 is the beginning of 3201 and still must not count as
    // enabled.
    dm->EnabledObjects = QStringLiteral("'3201','77'");
    EXPECT_TRUE(IsObjectEnabled(QStringLiteral("3201")));
    EXPECT_FALSE(IsObjectEnabled(QStringLiteral("320")));
    EXPECT_TRUE(IsFundObjectsEnabled());
    EXPECT_FALSE(IsBudgetObjectEnabled());
    dm->EnabledObjects = QStringLiteral("'77'");
    EXPECT_FALSE(IsFundObjectsEnabled());
    dm->EnabledObjects = QStringLiteral("'21010','2101'");
    EXPECT_TRUE(IsBudgetObjectEnabled());

    EXPECT_TRUE(IsBlKindInUse(QStringLiteral("K901"), QStringLiteral("P1")));
    // The kinds are passed as the inside of a quoted list, so this text means NONE and K903. One
    // usable kind is enough: K903 is object 903 in system 12 of P1.
    EXPECT_TRUE(IsBlKindInUse(QStringLiteral("NONE','K903"), QStringLiteral("P1")));
    EXPECT_FALSE(IsBlKindInUse(QStringLiteral("K901"), QStringLiteral("P2")));
    EXPECT_TRUE(IsBlKindInUse(QStringLiteral("K901"), QStringLiteral(" "))) << "a program naming no product takes every product's systems";
    EXPECT_FALSE(IsBlKindInUse(QStringLiteral("K9' OR '1'='1"), QStringLiteral("P1"))) << "a kind is a value, never SQL";

    // Operation 204 of object 901 carries the mark "actSetStop" and is switched off for product P1.
    direct(QStringLiteral("INSERT INTO TAQ003 (HandleNo, HandleName, ButtonMark) VALUES ('204', '停用', 'actSetStart,ACTSETSTOP'), "
                          "('205', '启用', 'actOther')"));
    // The wanted operation is second in the list, and its mark is the second item of ButtonMark in
    // another case. A lookup that took the first operation, or compared whole marks, would fail
    // below.
    direct(QStringLiteral("INSERT INTO TAS053 (ObjectNo, HandleNo, ListSn) VALUES (901, '205', 1), (901, '204', 2)"));
    direct(QStringLiteral("INSERT INTO TAS179 (PrdNo, ObjectNo, HandleNo) VALUES ('P1', 901, '204')"));
    dm->MenuProductNo = QStringLiteral("P1");
    // An operation is named either by its mark, with number 0, or by its number, with an empty
    // mark.
    EXPECT_TRUE(IsHandleStopped(901, 0, QStringLiteral("actsetstop")));
    EXPECT_TRUE(IsHandleStopped(901, 204, QString()));
    EXPECT_FALSE(IsHandleStopped(901, 0, QStringLiteral("actNone")));
    // TAS179 switches operations off per product, and P2 has no row there.
    dm->MenuProductNo = QStringLiteral("P2");
    EXPECT_FALSE(IsHandleStopped(901, 204, QString()));

    // Order and case are ignored, but duplicates count, and two empty lists are not reported as
    // the same. A caller wanting empty to equal empty has to test for that itself.
    EXPECT_TRUE(SameCommaLists(QStringLiteral("B,a"), QStringLiteral("A,b")));
    EXPECT_FALSE(SameCommaLists(QStringLiteral("A,A"), QStringLiteral("A")));
    EXPECT_FALSE(SameCommaLists(QString(), QString()));
}

TEST_P(ObjectAvailabilityTest, AProductProcedureAnswersForTheProgramsProductsAndAKindsRightsHandleFollowsItsObjectType)
{
    // A product procedure answering whether contract bills are used: only for product P1.
    static const bool registered = [] {
        // The static initialiser registers the procedure once per process, although the test runs
        // for each backend against the same registry instance.
        procedures::ProcedureDefinition proc;
        // The registered name ends in ;1 while the calls below leave that out; both must lead to
        // the same procedure.
        proc.name = QStringLiteral("TestContractInUse;1");
        proc.parameters = {{QStringLiteral("@RETURN_VALUE"), ftInteger, pdReturnValue, 0, {}},
                           {QStringLiteral("@PrdNo"), ftString, pdInput, 200, {}},
                           {QStringLiteral("@IsStart"), ftBoolean, pdInputOutput, 0, {}}};
        proc.body = [](const procedures::ProcedureCall& call) -> std::unique_ptr<db::Cursor> {
            // @IsStart goes in as well as out, so it is read before being overwritten. The answer
            // is true only if the caller passed false and the product list contains P1 in its
            // quotes.
            const bool given = call.param(QStringLiteral("@IsStart")).value.toBool();
            call.param(QStringLiteral("@IsStart")).value =
                Variant(!given && call.param(QStringLiteral("@PrdNo")).value.toString().contains(QStringLiteral("'P1'")));
            // There is no result set; the answer travels back only in @IsStart.
            return nullptr;
        };
        procedures::ProcedureRegistry::instance().registerProcedure(std::move(proc));
        return true;
    }();
    (void)registered;
    dm->ProductNoList = QStringLiteral("'P1','P3'");
    EXPECT_TRUE(ExecProductProc(dm->DBConn, QStringLiteral("TestContractInUse")));
    dm->ProductNoList = QStringLiteral("'P2'");
    EXPECT_FALSE(ExecProductProc(dm->DBConn, QStringLiteral("TestContractInUse")));

    // K901 is basic data (type 3); a bill kind of TAS030 is type 1; an unknown kind has none.
    direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo) VALUES ('KB1', '测试单', 904)"));
    // The handle follows from the table that knows the kind: KB1 is in TAS030 and gives 202, K901
    // is in TAS050 and gives 104, and a kind in neither gives -1.
    EXPECT_EQ(GetPopeHandleOfBillKind(QStringLiteral("KB1")), 202);
    EXPECT_EQ(GetPopeHandleOfBillKind(QStringLiteral("K901")), 104);
    EXPECT_EQ(GetPopeHandleOfBillKind(QStringLiteral("NONE")), -1);
}

TEST_P(ObjectAvailabilityTest, OperationsSwitchedOffForTheProgramsProductsOnTheListedObjects)
{
    direct(QStringLiteral("INSERT INTO TAQ003 (HandleNo, HandleName, ButtonMark) VALUES ('101', '新增', 'ActAdd'), "
                          "('207', '审核', 'ActExamine')"));
    // Object 902 has its own name and mark for operation 207, which must replace the general ones
    // from TAQ003 in the result.
    direct(QStringLiteral("INSERT INTO TAS112 (ObjectNo, HandleNo, HandleName, ButtonMark) VALUES (902, '207', '复核', 'ActCheck')"));
    // Of these five rows, the first call below returns three: P9 is not among the program's
    // products, and 904 is not among the objects asked for.
    direct(QStringLiteral("INSERT INTO TAS179 (PrdNo, ObjectNo, HandleNo) VALUES ('P1', 901, '101'), ('P1', 902, '207'), "
                          "('P2', 903, '101'), ('P9', 901, '207'), ('P1', 904, '101')"));
    dm->ProductNoList = QStringLiteral("'P1','P2'");
    // Rows are joined in the order the dataset delivers them, so the comparisons check the sorting
    // as well as the content.
    auto read = [](TADODataSet& rows) {
        QStringList out;
        for (rows.First(); !rows.Eof(); rows.Next())
            out << QStringLiteral("%1 %2 %3 %4").arg(rows.FieldByName(QStringLiteral("OBJECTNO")).AsString(),
                                                     rows.FieldByName(QStringLiteral("HANDLENO")).AsString(),
                                                     rows.FieldByName(QStringLiteral("HandleName")).AsString(),
                                                     rows.FieldByName(QStringLiteral("ButtonMark")).AsString());
        return out.join(u';');
    };
    TADODataSet rows;
    OpenDisabledHandles(QStringLiteral("901,902,903"), rows);
    EXPECT_EQ(read(rows), QStringLiteral("901 101 新增 ActAdd;902 207 复核 ActCheck;903 101 新增 ActAdd"));
    // The blank after 904 is ignored, and 903 comes first although it was asked for last. The
    // dataset is reused, so each call must replace the earlier rows.
    OpenDisabledHandles(QStringLiteral("904 ,x,903"), rows); // not a number: no object
    EXPECT_EQ(read(rows), QStringLiteral("903 101 新增 ActAdd;904 101 新增 ActAdd"));
    // An empty object list must still leave a dataset that can be walked, because read calls First
    // on it.
    OpenDisabledHandles(QString(), rows);
    EXPECT_EQ(read(rows), QString());
    // A blank product switches nothing off here, unlike IsBlKindInUse, where a blank product takes
    // the systems of all products. Note that this function takes the dataset first and the objects
    // second.
    dm->ProductNoList = QStringLiteral("' '");
    OpenProductDisabledHandles(rows, QStringLiteral("901,902"));
    EXPECT_EQ(read(rows), QString());
}

TEST_P(ObjectAvailabilityTest, OperationRulesHoldOrFailByTheObjectsInUseForTheProducts)
{
    // In use for P1: 901 and 903 (902 is stopped itself).
    direct(QStringLiteral("UPDATE TAS050 SET StopUseState = 1 WHERE ObjectNo IN (901, 903)"));
    // Despite its name, StopUseState 1 means in use and 0 means stopped.
    direct(QStringLiteral("UPDATE TAS050 SET StopUseState = 0 WHERE ObjectNo = 902"));
    const struct {
        // Kind 1 holds if at least one listed object is in use, kind 2 if the list is not empty
        // and all are in use. Kind 3 is the opposite of 2, and kind 4 the opposite of 1, which is
        // why both hold for an empty list. The other kinds tried, 0 and 7, hold. An unknown object
        // such as 999 counts as not in use.
        int kind;
        const char* depends;
        bool holds;
    } cases[] = {{1, "902,903", true}, {1, "902", false},     {1, "", false},          {2, " 901 , 903", true},
                 {2, "901,902", false}, {2, "", false},       {2, "901,999", false},   {3, "901,902", true},
                 {3, "901,903", false}, {3, "", true},        {4, "902", true},        {4, "902,901", false},
                 {4, "", true},         {0, "902", true},     {7, "", true}};
    QStringList holding, failing;
    int n = 0;
    for (const auto& c : cases) {
        // Two digits keep name order equal to insertion order (act02 before act10), so the joined
        // lists can be compared exactly.
        const QString name = QStringLiteral("act%1").arg(n++, 2, 10, QChar(u'0'));
        // All cases become rules of the one object 950, so a single call sorts them into the two
        // lists.
        direct(QStringLiteral("INSERT INTO TAS087 (ObjectNo, HandleName, MutexDependConnects, DependObjectNo) VALUES (950, '%1', %2, '%3')")
                   .arg(name)
                   .arg(c.kind)
                   .arg(QString::fromLatin1(c.depends)));
        (c.holds ? holding : failing) << u'\'' + name + u'\'';
    }
    QString holds, fails;
    GetHandleRuleLists(QStringLiteral("950"), holds, fails, QStringLiteral("'P1'"));
    EXPECT_EQ(holds, holding.join(u','));
    EXPECT_EQ(fails, failing.join(u','));
    // For another product no object is in use.
    GetHandleRuleLists(QStringLiteral("950"), holds, fails, QStringLiteral("'P2'"));
    // act00 is kind 1 on 902 and 903. It held for P1 through 903, which is not in use for P2, so
    // it changes lists.
    EXPECT_TRUE(fails.contains(QStringLiteral("'act00'")));
    // Without rules, or without an object, both lists are empty.
    for (const char* object : {"951", ""}) {
        // The old text shows that the function empties both results itself.
        holds = fails = QStringLiteral("x");
        GetHandleRuleLists(QString::fromLatin1(object), holds, fails, QStringLiteral("'P1'"));
        EXPECT_TRUE(holds.isEmpty() && fails.isEmpty()) << object;
    }
}

// Parameterised tests run only once they are instantiated for their parameters.
ORVIA_BOTH_BACKENDS(ObjectAvailabilityTest);

} // namespace
