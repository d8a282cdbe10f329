// The rights forms' routines over the account set's procedures, on both
// backends and both paths: a matrix written and read back as an editable
// copy, restrictions written per object with the kinds an object excludes
// left unrestricted, the operators without restriction rows, and refusals
// carrying the routine's message before the server's.
#include "tests/support/OtherSystems.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/LogIn.h"
#include "database/seed/AccountSetSeed.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/rights/RightsRoutines.h"
#include "platform/core/Exceptions.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

constexpr int Receipts = seed::seeded::PurchaseReceiptObject;
constexpr int Invoices = seed::seeded::SalesInvoiceObject;

// The rows here set up what the tests compare: login 3 belongs to employee 0003, named 'third',
// receipts offer operations 101 and 102 while invoices offer 101 alone, and receipts have
// restriction kind 2 excluded. Tests that need other rights or restrictions write them on top of
// this.
class RightsRoutinesTest : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this check the inserts below would still run, possibly with no database behind them.
        if (IsSkipped() || HasFatalFailure()) return;
        for (const QString& statement : otherSystemsRemoved()) direct(statement);
        direct(QStringLiteral("INSERT INTO TAS053 (ObjectNo, HandleNo, HandleName) VALUES (%1, '101', 'a'), (%1, '102', 'b'), "
                              "(%2, '101', 'a')")
                   .arg(Receipts)
                   .arg(Invoices));
        // The name 'third' is what GetPopeByObject must later return as HandleName for login 3,
        // through the employee number shared with TAQ005.
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpNm, StopUseState) VALUES ('0003', 'third', 1)"));
        direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (3, '0003', 3)"));
        // Receipts take no company restriction.
        direct(QStringLiteral("INSERT INTO TAQ019 (ObjectNo, LeashTypeNo) VALUES (%1, 2)").arg(Receipts));
    }
};

// Rights go in first by operator, then by object, and are read back both ways. The second write
// covers receipts alone, so the matrix must show its effect there and leave invoices as the first
// write set them.
TEST_P(RightsRoutinesTest, RightsAreWrittenAndReadBackAsAnEditableMatrix)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        // Both paths work on the same database, so the rights left by the first pass are removed
        // before the second one starts.
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 3"));
        auto conn = loggedIn(path, 1);
        // The list has the form object:operations; for one login, so login 3 gets 102 on receipts
        // and 101 on invoices.
        SetPopeByOperator(3, QStringLiteral("%1,%2").arg(Receipts).arg(Invoices),
                          QStringLiteral("%1:102;%2:101;").arg(Receipts).arg(Invoices), conn.get());
        // Here the list is login:operations; for one object. Login 3 held 102 on receipts and is
        // now given 101, which must replace 102 and not join it.
        SetPopeByObject(Receipts, QStringLiteral("3:101;"), conn.get());

        TADODataSet matrix;
        GetPopeByOperator(3, QStringLiteral("%1,%2").arg(Receipts).arg(Invoices), matrix, conn.get());
        ASSERT_EQ(matrix.RecordCount(), 2);
        ASSERT_TRUE(matrix.Locate(QStringLiteral("ObjectNo"), Receipts));
        EXPECT_TRUE(matrix.FieldByName(QStringLiteral("f101")).AsBoolean());
        EXPECT_FALSE(matrix.FieldByName(QStringLiteral("f102")).AsBoolean()) << "the object's list replaced the operator's";
        ASSERT_TRUE(matrix.Locate(QStringLiteral("ObjectNo"), Invoices));
        EXPECT_TRUE(matrix.FieldByName(QStringLiteral("f101")).AsBoolean());
        EXPECT_TRUE(matrix.FieldByName(QStringLiteral("f102")).IsNull()) << "not offered by the object";
        // Marks set in the copy stay in the copy.
        matrix.Edit();
        // The cursor still stands on the invoices row from the last Locate, so the f101 cleared
        // here is the very right that the count below looks up in the table.
        matrix.FieldByName(QStringLiteral("IfEdit")).SetAsBoolean(true);
        matrix.FieldByName(QStringLiteral("f101")).SetAsBoolean(false);
        matrix.Post();
        // The copy now says false for invoices 101, yet the table must still hold the one row
        // written by SetPopeByOperator.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAQ001 WHERE LoginID = 3 AND ObjectNo = %1").arg(Invoices)).toInt(), 1);

        TADODataSet operators;
        GetPopeByObject(Receipts, QStringLiteral("3"), QString(), operators, conn.get());
        ASSERT_EQ(operators.RecordCount(), 1);
        EXPECT_EQ(operators.FieldByName(QStringLiteral("HandleName")).AsString(), "third");
    }
}

// The same question, who has no restriction rows, is asked before and after SetLeash. In between,
// one set of values is written to two objects, of which receipts exclude the company kind.
TEST_P(RightsRoutinesTest, RestrictionsLeaveExcludedKindsOpenAndOperatorsWithoutRowsAreFound)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        // SetLeash leaves rows for login 3 behind, so without this delete the second path would no
        // longer find that login unrestricted.
        direct(QStringLiteral("DELETE FROM TAQ010 WHERE LoginID = 3"));
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 3"));
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (3, %1, '101')").arg(Invoices));
        auto conn = loggedIn(path, 1);
        const QString objects = QStringLiteral("%1,%2").arg(Receipts).arg(Invoices);
        QString outLogins, outObjects;
        GetUnLeash(QStringLiteral("2,3"), objects, outLogins, outObjects, conn.get());
        EXPECT_EQ(outLogins, "3");
        // Both objects come back although login 3 holds a right on invoices only.
        EXPECT_EQ(outObjects, objects);

        LeashValues values;
        values.comNoList = QStringLiteral("01");
        values.startDt = QStringLiteral("2024-01-01");
        values.endDt = QStringLiteral("2024-06-30");
        values.costVisible = QStringLiteral("0");
        // The one call writes the same values to both objects. Receipts must then read "-1" for
        // the company, because SetUp excluded kind 2 for them, while invoices read "01"; the dates
        // apply to receipts all the same.
        SetLeash(objects, QStringLiteral("3"), values, conn.get());

        TADODataSet leash;
        GetLeash(QStringLiteral("3"), objects, leash, conn.get());
        ASSERT_EQ(leash.RecordCount(), 2);
        ASSERT_TRUE(leash.Locate(QStringLiteral("ObjectNo"), Receipts));
        EXPECT_EQ(leash.FieldByName(QStringLiteral("CompanyList")).AsString(), "-1") << "the excluded kind stays open";
        EXPECT_EQ(leash.FieldByName(QStringLiteral("TimeNmList")).AsString(), QStringLiteral("2024-01-01 ～ 2024-06-30"));
        ASSERT_TRUE(leash.Locate(QStringLiteral("ObjectNo"), Invoices));
        EXPECT_EQ(leash.FieldByName(QStringLiteral("CompanyList")).AsString(), "01");
        // The stored "0" is read back as display text, here "not visible".
        EXPECT_EQ(leash.FieldByName(QStringLiteral("CostNm")).AsString(), QStringLiteral("不可见"));

        // outLogins still holds "3" from the first call, so the empty result also shows that the
        // routine clears its output when nobody is found.
        GetUnLeash(QStringLiteral("2,3"), objects, outLogins, outObjects, conn.get());
        EXPECT_TRUE(outLogins.isEmpty());
    }
}

// Login 2 runs the routines and must be refused by each one in the table, with the routine's own
// message first. A list that holds anything but numbers is refused as well, with a message about
// the list.
TEST_P(RightsRoutinesTest, RefusalsCarryTheRoutinesMessageAndListsHoldNumbersOnly)
{
    direct(QStringLiteral("UPDATE TAQ005 SET PopeSysAggre = 'ZZ' WHERE LoginID = 2"));
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = loggedIn(path, 2);
        TADODataSet rows;
        // The call is kept as a function so that it throws inside thrownMessage and not while the
        // table is built. The lambdas hold references to conn, rows, a and b, so they must run
        // within the same pass of the path loop.
        struct Case {
            const char* prefix;
            std::function<void()> run;
        };
        QString a, b;
        const Case cases[] = {
            {"获取权限出错！", [&] { GetPopeByOperator(3, QString::number(Receipts), rows, conn.get()); }},
            {"获取权限出错！", [&] { GetPopeByObject(Receipts, QStringLiteral("3"), QString(), rows, conn.get()); }},
            {"设置权限出错！", [&] { SetPopeByObject(Receipts, QStringLiteral("3:101;"), conn.get()); }},
            {"获取约束数据出错！", [&] { GetLeash(QStringLiteral("3"), QString::number(Receipts), rows, conn.get()); }},
            {"设置约束出错！", [&] { SetLeash(QString::number(Invoices), QStringLiteral("3"), LeashValues(), conn.get()); }},
            {"取存在未设置约束的操作者及对象列表出错！", [&] { GetUnLeash(QStringLiteral("3"), QString::number(Receipts), a, b, conn.get()); }},
        };
        for (const Case& c : cases) {
            // Only the start is compared: the routine's text, a line break, then the opening of
            // the refusal, "You are not ". What follows may differ between the calls.
            const QString text = thrownMessage(c.run);
            EXPECT_TRUE(text.startsWith(QString::fromUtf8(c.prefix) + QStringLiteral("\r\n您不是 "))) << text.toStdString();
        }
        // The refused SetLeash must not have written anything before it failed.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAQ010 WHERE LoginID = 3")).toInt(), 0);
        // The login list is no number here, and the message must say so ("is not a valid number").
        // The check uses contains, so it does not depend on a prefix before that text.
        EXPECT_TRUE(thrownMessage([&] { GetLeash(QStringLiteral("3) OR (1=1"), QString::number(Receipts), rows, conn.get()); })
                        .contains(QStringLiteral("不是有效的编号")));
    }
}

TEST_P(RightsRoutinesTest, TreeListsAndCountsOfTheRightsForm)
{
    // Receipts under system 2, invoices under 2 and 3; receipts hold operator 2's seeded rights.
    direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (%1, '2', 1), (%2, '3', 1), (%2, '2', 2)")
               .arg(Receipts)
               .arg(Invoices));
    // Object 1524 is given to login 3 on purpose: the tree, the object list and the operator
    // counts below must all leave it out.
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (3, %1, '101'), (3, 1524, '101')").arg(Invoices));
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = loggedIn(path, 1);
        const std::vector<SysTreeNode> tree = LoadManageableSysTree(QString(), conn.get());
        QStringList systems, objects;
        // Each node is written as number@parent, so "1@" is a system at the top and an object
        // appears with the system it hangs under. TypeCode 1 marks the systems; the others are
        // taken as objects.
        for (const SysTreeNode& n : tree) (n.TypeCode == 1 ? systems : objects) << n.NodeNo + u'@' + n.ParentNo;
        EXPECT_EQ(systems, QStringList({"1@", "2@", "3@"}));
        EXPECT_TRUE(objects.contains(QStringLiteral("%1@2").arg(Receipts)) && objects.contains(QStringLiteral("%1@3").arg(Invoices)))
            << objects.join(u' ').toStdString();
        EXPECT_FALSE(objects.join(u' ').contains(QStringLiteral("1524"))) << "the rights setting object offers no operation";
        // A product without systems has the one row that says so.
        const std::vector<SysTreeNode> none = LoadManageableSysTree(QStringLiteral("'NOPRD','x''y'"), conn.get());
        // This has to be fatal, since the next lines index the first element and an empty result
        // would be read out of bounds.
        ASSERT_EQ(none.size(), 1u);
        EXPECT_EQ(none[0].NodeNo, QStringLiteral("-1"));
        EXPECT_EQ(none[0].NodeName, QStringLiteral("没有可管理的系统"));

        // Objects once each, in the order asked, without the rights setting object.
        TADODataSet list;
        // Invoices stand under systems 3 and 2, so one row per system would list them twice. With
        // that folded and 1524 dropped, three numbers asked give two rows.
        OpenObjectsWithOperatorCount(QStringLiteral("%1,1524,%2").arg(Invoices).arg(Receipts), list, conn.get());
        ASSERT_EQ(list.RecordCount(), 2);
        EXPECT_EQ(list.FieldByName(QStringLiteral("ObjectNo")).AsInteger(), Invoices);
        EXPECT_EQ(list.FieldByName(QStringLiteral("OperatorCount")).AsInteger(), 1);
        list.Next();
        EXPECT_EQ(list.FieldByName(QStringLiteral("ObjectNo")).AsInteger(), Receipts);

        // Operators with rights on the objects, counted without the rights setting object.
        TADODataSet operators;
        OpenOperatorsWithRights(QStringLiteral("%1,%2,1524").arg(Receipts).arg(Invoices), operators, conn.get());
        QStringList counts;
        // The result's order is not part of the check, so the login=count pairs are collected and
        // sorted before they are compared.
        for (operators.First(); !operators.Eof(); operators.Next())
            counts << operators.FieldByName(QStringLiteral("LoginID")).AsString() + u'=' +
                          operators.FieldByName(QStringLiteral("PopeCount")).AsString();
        counts.sort();
        // Login 3 holds two rows, 101 on invoices and 101 on 1524, but only the first counts,
        // hence 3=1.
        EXPECT_EQ(counts, QStringList({"2=2", "3=1"}));
        // The same data set is opened again with an empty object list; it must end up empty and
        // not keep the rows of the call before.
        OpenOperatorsWithRights(QString(), operators, conn.get());
        EXPECT_TRUE(operators.IsEmpty());
    }
}

TEST_P(RightsRoutinesTest, AnAdministratorsTreeHoldsTheSystemsOnThePathOfHisOwn)
{
    // 采购管理 (2) holds 订货 (21) and 到货 (22).
    direct(QStringLiteral("INSERT INTO TAF201 (SysNo, SysCode, SysName, ParentSysNo, NoPath, ListSn, StopUseState) VALUES "
                          "('21', 'DH', '订货', '2', '/2/21/', 10, 1), ('22', 'RK', '到货', '2', '/2/22/', 11, 1)"));
    // The cases run in order, each overwriting the value of login 3. With "21" the path /2/21/
    // brings in system 2 above it, but not 22, whose path is /2/22/. With "2" both are included,
    // as their paths run through 2.
    const struct {
        const char* administers; // PopeSysAggre; nullptr: no administrator
        int loginId;
        QStringList systems;
    } cases[] = {
        {"21", 3, {"2", "21"}},           // his system and the one above it
        {"2", 3, {"2", "21", "22"}},      // and everything below his
        {"1,3", 3, {"1", "3"}},
        {"", 3, {"-1"}},                  // an administrator without systems yet
        {nullptr, 3, {"-1"}},
        {nullptr, 1, {"1", "2", "3", "21", "22"}}, // the super user: every system
    };
    // One connection, logged in as 1, serves every case; whose tree is wanted goes in as the login
    // argument, so login 3 never has to log in.
    auto conn = loggedIn(Path::Remote, 1);
    for (const auto& c : cases) {
        // A null pointer writes NULL and an empty text writes an empty value. The two are stored
        // differently, but both must lead to the single "-1" row.
        direct(c.administers ? QStringLiteral("UPDATE TAQ005 SET PopeSysAggre = '%1' WHERE LoginID = 3").arg(QLatin1String(c.administers))
                             : QStringLiteral("UPDATE TAQ005 SET PopeSysAggre = NULL WHERE LoginID = 3"));
        QStringList systems;
        for (const SysTreeNode& n : LoadManageableSysTree(QString(), conn.get(), c.loginId))
            if (n.TypeCode == 1) systems << n.NodeNo;
        // That "-1" row has TypeCode 1 too, which is why it passes the filter above. The lists are
        // compared in order, so the order of the systems is checked as well.
        EXPECT_EQ(systems, c.systems) << (c.administers ? c.administers : "NULL") << " as " << c.loginId;
    }
}

TEST_P(RightsRoutinesTest, RestrictableAndPermittedObjectsOperatorsObjectsAndEmployeesWithoutOperator)
{
    // Invoices exclude every restriction kind; a base-data kind never takes restrictions.
    direct(QStringLiteral("INSERT INTO TAQ019 (ObjectNo, LeashTypeNo) VALUES (%1, 1), (%1, 2), (%1, 3), (%1, 4), (%1, 4)")
               .arg(Invoices));
    direct(QStringLiteral("INSERT INTO TAS050 (BasedDataKindNo, BasedDataKindName, ObjectNo) VALUES ('ZZBASE', 'base kind', 9503)"));
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = loggedIn(path, 1);
        QString names, numbers;
        // Of the four numbers only receipts remain: 9503 belongs to a base-data kind, invoices
        // have kinds 1 to 4 all excluded, and 9999 is given no meaning by this test. The repeated
        // row for kind 4 must make no difference.
        GetLeashableObjects(QStringLiteral("9503,%1,%2,9999").arg(Invoices).arg(Receipts), names, numbers, conn.get());
        EXPECT_EQ(numbers, QString::number(Receipts));
        EXPECT_EQ(names, scalar(QStringLiteral("SELECT BlKindName FROM TAS030 WHERE ObjectNo = %1").arg(Receipts)).toString());
        // An invoice kind that asks for operation types still takes them.
        direct(QStringLiteral("UPDATE TAS030 SET IfNeedOperationType = 1 WHERE ObjectNo = %1").arg(Invoices));
        GetLeashableObjects(QStringLiteral("%1,%2").arg(Invoices).arg(Receipts), names, numbers, conn.get());
        EXPECT_EQ(numbers, QStringLiteral("%1,%2").arg(Invoices).arg(Receipts));
        // Set back so that the second path starts with invoices fully excluded again; otherwise
        // its first check would find them in the list.
        direct(QStringLiteral("UPDATE TAS030 SET IfNeedOperationType = 0 WHERE ObjectNo = %1").arg(Invoices));
    }
    {
        auto conn = loggedIn(Path::Remote, 1);
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpNm, StopUseState) VALUES ('0009', ' ninth ', 1)"));
        QString numbers, names;
        // 0009 is asked for twice but comes back once, 0003 is left out because SetUp gave it
        // login 3, and "nobody" is no employee number. The name ' ninth ' is returned without its
        // outer blanks.
        GetEmployeesWithoutOperator(QStringLiteral("0009,0002,0003,0009,nobody"), numbers, names, conn.get());
        EXPECT_EQ(numbers, QStringLiteral("0009"));
        EXPECT_EQ(names, QStringLiteral("ninth"));
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 3"));
        EXPECT_TRUE(GetOperatorObjectList(3, conn.get()).isEmpty());
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (3, %1, '101'), (3, %1, '102')").arg(Receipts));
        EXPECT_EQ(GetOperatorObjectList(3, conn.get()), QStringLiteral("%1,%1").arg(Receipts)) << "once per operation held";
    }
    // The filter works on a data set built in memory, without a connection. It holds receipts
    // alone, so login 2 keeps one number of three, while login 1 gets the list back unchanged,
    // even with 7777 in it.
    TClientDataSet permitted;
    permitted.FieldDefs().Add(QStringLiteral("ObjectNo"), ftInteger);
    permitted.CreateDataSet();
    permitted.AppendRecord({Variant(Receipts)});
    const QString list = QStringLiteral("%1,7777,%2").arg(Invoices).arg(Receipts);
    EXPECT_EQ(FilterPermittedObjects(list, permitted, 2), QString::number(Receipts));
    EXPECT_EQ(FilterPermittedObjects(list, permitted, 1), list) << "the super user hands out every object";
}

// Marks set in the editable matrix are turned into the object:operations; text that
// SetPopeByOperator takes as its list.
TEST_P(RightsRoutinesTest, AHandleListNamesEveryRowWithItsHeldOperations)
{
    direct(QStringLiteral("INSERT INTO TAS067 (ObjectNo, SysNo, sn) VALUES (%1, '2', 1)").arg(Receipts));
    auto conn = loggedIn(Path::Local, 1);
    TADODataSet matrix;
    GetPopeByOperator(3, QStringLiteral("%1,%2").arg(Receipts).arg(Invoices), matrix, conn.get());
    ASSERT_TRUE(matrix.Locate(QStringLiteral("ObjectNo"), Receipts));
    matrix.Edit();
    // 102 is marked before 101, yet the list must read 101,102, so its order does not come from
    // the order of marking.
    matrix.FieldByName(QStringLiteral("f102")).SetAsBoolean(true);
    matrix.FieldByName(QStringLiteral("f101")).SetAsBoolean(true);
    matrix.Post();
    // Invoices have no mark and still appear, as an object with nothing after the colon. The
    // cursor stood on receipts, so the list is built from all rows and not from the current one.
    EXPECT_EQ(BuildHandleList(matrix, QStringLiteral("ObjectNo")), QStringLiteral("%1:101,102;%2:;").arg(Receipts).arg(Invoices));
}

} // namespace

ORVIA_BOTH_BACKENDS(RightsRoutinesTest);
