// The administration of rights on the server: who may grant what, the
// handle lists, restrictions written whole or not at all, copies with their
// restrictions, the register of operators, the reads of rights and
// restrictions for the rights forms, on both paths and both backends.
#include "tests/support/AdministeredSystems.h"
#include "tests/support/ClientFixture.h"
#include "tests/support/LogIn.h"
#include "database/procedures/RightsAdministration.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/core/Exceptions.h"

#include <QSet>

using namespace orvia;
using namespace orvia::testing;

namespace {

// Many handle lists below spell the object numbers as literals, such as "2201:101;" for the
// receipts and "2202:104;" for the invoices, while the checks use these constants. The two have to
// stay equal, or a test would write one object and look at another.
constexpr int Receipts = seed::seeded::PurchaseReceiptObject; // system Q13
constexpr int Invoices = seed::seeded::SalesInvoiceObject;    // system Q12

// The tests change rights through server procedures on a logged-in connection and then look at the
// tables through the suite, so a check does not depend on the procedure it is checking. Login 1 is
// the super user, 2 administers Q1, and 3 is the usual target of the changes. SetUp runs once per
// test, not once per path, so a test that writes puts its rows back at the head of the path loop;
// otherwise the second path would start from what the first one left.
class RightsAdministrationTest : public ClientTest {
protected:
    void SetUp() override
    {
        ClientTest::SetUp();
        // GoogleTest still continues here after the base SetUp has skipped or failed fatally,
        // because both only return from the function they occur in. Without this check the lines
        // below would use a suite that may not be there.
        if (IsSkipped() || HasFatalFailure()) return;
        fileObjectsInAdministeredSystems(*suite);
        // Adds operations 101 and 102 to what the receipts offer. The tests also grant 104 and 201
        // on the receipts, which are not added here and so have to come from the base data.
        // Operation 999 must stay unoffered, since several tests expect its refusal.
        direct(QStringLiteral("INSERT INTO TAS053 (ObjectNo, HandleNo, HandleName) VALUES (%1, '101', 'a'), (%1, '102', 'b')")
                   .arg(Receipts));
        // The ordinary operator administers system Q1 (and so Q13 below it), not Q12.
        direct(QStringLiteral("UPDATE TAQ005 SET PopeSysAggre = 'Q1' WHERE LoginID = 2"));
        // The reads for the rights forms are expected to show this name, 'third', for login 3. The
        // link is the number '0003', which stands here as EmpNo and in the next insert as
        // HandlerNo.
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpNm, StopUseState) VALUES ('0003', 'third', 1)"));
        direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (3, '0003', 3)"));
    }

    // Runs a server procedure the way a client does, through the ADO stored procedure component.
    // With rows given, the procedure is opened and its result handed over; without, it is only
    // executed. A server refusal leaves as an exception, which the tests catch with
    // EXPECT_ANY_THROW or thrownMessage.
    void call(TADOConnection& conn, const char* name, std::initializer_list<std::pair<const char*, Variant>> args,
              TDataSet* rows = nullptr)
    {
        TADOStoredProc proc;
        proc.SetConnection(&conn);
        proc.SetProcedureName(QString::fromLatin1(name));
        // Refresh fetches the parameter list from the server, so it has to follow the connection
        // and the procedure name and precede ParamByName. Parameters the caller does not name stay
        // as Refresh left them, which is how some calls omit @ObjectList or @Prdno.
        proc.Parameters().Refresh();
        for (const auto& [p, v] : args) proc.Parameters().ParamByName(QString::fromLatin1(p)).SetValue(v);
        if (rows) {
            proc.Open();
            // The procedure component dies at the end of this function, so the caller's data set
            // takes a clone of the result and can still be read afterwards.
            rows->Clone(proc);
        } else {
            proc.ExecProc();
        }
    }

    // Collects the operations one operator holds on one object. An object granted without an
    // operation has a NULL HandleNo and shows up as an empty string, so {""} means the object's
    // own row and an empty set means no row. A set hides duplicates; tests that care about them
    // count rows instead.
    QSet<QString> rights(int loginId, int objectNo)
    {
        QSet<QString> out;
        auto rows = suite->query(QStringLiteral("SELECT HandleNo FROM TAQ001 WHERE LoginID = %1 AND ObjectNo = %2")
                                     .arg(loginId)
                                     .arg(objectNo));
        while (rows->next()) out.insert(rows->getString(0).trimmed());
        return out;
    }
};

// Checks the list parser alone first, then the two procedures that take such lists. Login 1 is the
// caller here, so the administered systems play no part in the outcome.
TEST_P(RightsAdministrationTest, HandleListsLeaveExactlyTheListedRights)
{
    // An entry is a number, a colon, operations parted by commas and a semicolon. The entry
    // "2202:;" has to survive with an empty list, because that is how a caller takes away the last
    // right on an object; dropping it would leave the old rights standing.
    const auto parsed = procedures::parseHandleList(QStringLiteral("2201:101,102;2202:;"));
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed[0].second, QStringList({"101", "102"}));
    EXPECT_TRUE(parsed[1].second.isEmpty());
    // The three refused forms are an entry key that is not a number, an operation with SQL text in
    // it, and an entry without a colon.
    for (const char* bad : {"x:101;", "2201:1 OR 1=1;", "2201"})
        EXPECT_THROW(procedures::parseHandleList(QString::fromLatin1(bad)), EDatabaseError) << bad;

    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 3"));
        // Login 3 starts with 104 on both objects. The call below names the receipts with 101 and
        // 102 and the invoices with nothing, so 104 has to vanish from both: the list replaces
        // rights and does not add to them.
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (3, %1, '104'), (3, %2, '104')")
                   .arg(Receipts)
                   .arg(Invoices));
        auto conn = loggedIn(path, 1);
        call(*conn, "RAQ001_SetPopeByOperator;1",
             {{"@ObjectLoginID", 3}, {"@ObjectList", QStringLiteral("2201,2202")},
              {"@HandleList", QStringLiteral("2201:101,102;2202:;")}});
        EXPECT_EQ(rights(3, Receipts), QSet<QString>({"101", "102"}));
        EXPECT_TRUE(rights(3, Invoices).isEmpty());

        // In this procedure the number before the colon is a login, not an object.
        // "3:104;2:104,201;" therefore gives login 3 the single operation 104, and the 101 and 102
        // from the previous call go.
        call(*conn, "RAQ001_SetPopeByObject;1", {{"@ObjectNo", Receipts}, {"@HandleList", QStringLiteral("3:104;2:104,201;")}});
        EXPECT_EQ(rights(3, Receipts), QSet<QString>({"104"}));
        // An operation the object does not offer is refused.
        EXPECT_ANY_THROW(call(*conn, "RAQ001_SetPopeByObject;1",
                              {{"@ObjectNo", Receipts}, {"@HandleList", QStringLiteral("3:104,999;")}}));
        // In the refused list 104 was valid and 999 was not. Login 3 still has exactly what he had
        // before the call.
        EXPECT_EQ(rights(3, Receipts), QSet<QString>({"104"}));
    }
}

// Login 2 administers Q1 only, so the same calls succeed on the receipts and fail on the invoices.
// Each refusal is followed by a look at the table where a partial write could show.
TEST_P(RightsAdministrationTest, AdministratorsChangeOnlyTheirSystemsAndNobodyTheSuperUser)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 3"));
        auto conn = loggedIn(path, 2);
        // System Q13 lies below the administered system Q1.
        call(*conn, "RAQ001_SetPopeByOperator;1", {{"@ObjectLoginID", 3}, {"@HandleList", QStringLiteral("2201:104;")}});
        EXPECT_EQ(rights(3, Receipts), QSet<QString>({"104"}));

        // System Q12 is not system Q1; the write of both objects changes neither.
        const QString refused = thrownMessage([&] {
            // The receipts entry would be allowed by itself and comes first. If the procedure
            // wrote object by object without undoing, login 3 would now hold 101 on the receipts
            // instead of 104.
            call(*conn, "RAQ001_SetPopeByOperator;1",
                 {{"@ObjectLoginID", 3}, {"@HandleList", QStringLiteral("2201:101;2202:104;")}});
        });
        // The message says that the caller is not the rights administrator of the sales invoice.
        // It names the object that caused the refusal, not the first one in the list.
        EXPECT_EQ(refused, QStringLiteral("您不是 销售发票 的权限管理员。"));
        EXPECT_EQ(rights(3, Receipts), QSet<QString>({"104"}));
        EXPECT_TRUE(rights(3, Invoices).isEmpty());
        EXPECT_ANY_THROW(call(*conn, "RAQ001_SetPopeByObject;1", {{"@ObjectNo", Invoices}, {"@HandleList", QStringLiteral("3:104;")}}));
        // The rights setting object itself is also closed to an administrator of Q1. Otherwise he
        // could hand out the very window that opens the reading of rights.
        EXPECT_ANY_THROW(call(*conn, "RAQ001_SetPopeByObject;1",
                              {{"@ObjectNo", procedures::RightsSettingObject}, {"@HandleList", QStringLiteral("3:104;")}}));

        // The super user's rights are nobody's to change, not even his own.
        for (int who : {2, 1}) {
            auto as = loggedIn(path, who);
            EXPECT_ANY_THROW(call(*as, "RAQ001_SetPopeByOperator;1",
                                  {{"@ObjectLoginID", 1}, {"@HandleList", QStringLiteral("2201:;")}}));
            // Here "1:;" means login 1 with no operations. The receipts lie within login 2's
            // systems, so the refusal comes from the target being the super user and not from the
            // object.
            EXPECT_ANY_THROW(call(*as, "RAQ001_SetPopeByObject;1", {{"@ObjectNo", Receipts}, {"@HandleList", QStringLiteral("1:;")}}));
        }
    }
}

// Separates reading from changing. The right on the rights setting object opens the reads for
// objects outside the caller's systems, while writes go on being checked against those systems.
TEST_P(RightsAdministrationTest, TheRightsSettingWindowsOperatorsReadEverySystemsRightsButChangeOnlyTheirOwn)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        // Login 2 is cleared as well, because the right on the rights setting object inserted
        // further down would otherwise survive into the second path and the first read would no
        // longer be refused.
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID IN (2, 3)"));
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (3, %1, '104')").arg(Invoices));
        auto conn = loggedIn(path, 2); // administers Q1, not Q12 with the invoices
        // Makes the three reads on the invoices in turn; the first refusal ends the function with
        // its exception. The result compares the row counts of the two rights reads only, since
        // login 3 need not have a restriction row for the third read to be allowed.
        auto readAll = [&] {
            TADODataSet byObject, byOperator, leash;
            call(*conn, "RAQ001_GetPopeByObject;1", {{"@ObjectNo", Invoices}, {"@LoginIDList", QString()}}, &byObject);
            call(*conn, "RAQ001_GetPopeByOperator;1", {{"@LoginID", 3}, {"@ObjectNoList", QString::number(Invoices)}}, &byOperator);
            call(*conn, "RAQ010_GetLeash;1", {{"@LoginID", QStringLiteral("3")}, {"@ObjectNo", QString::number(Invoices)}}, &leash);
            return byObject.RecordCount() == 1 && byOperator.RecordCount() == 1;
        };
        EXPECT_EQ(thrownMessage([&] { readAll(); }), QStringLiteral("您不是 销售发票 的权限管理员。"))
            << "without the rights setting window nothing is read";
        // The right is inserted behind the open connection, and the same connection is then
        // expected to read. The server therefore has to look the right up at the call and not
        // remember it from the login.
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, %1, '104')").arg(procedures::RightsSettingObject));
        EXPECT_TRUE(readAll());
        // "3:;" would strip login 3 of his right on the invoices. The check after it finds 104
        // still there, so being able to read the matrix has not opened the write.
        EXPECT_EQ(thrownMessage([&] {
                      call(*conn, "RAQ001_SetPopeByObject;1", {{"@ObjectNo", Invoices}, {"@HandleList", QStringLiteral("3:;")}});
                  }),
                  QStringLiteral("您不是 销售发票 的权限管理员。"));
        EXPECT_EQ(rights(3, Invoices), QSet<QString>({"104"}));
    }
}

// Covers restrictions that belong to an operator and an object together, in TAQ010, and then the
// copy of one object's rights to another operator. The restriction written in the first half is
// the one the copy has to carry over in the second.
TEST_P(RightsAdministrationTest, RestrictionsAreWrittenWholeOrNotAtAllAndCopiesKeepThem)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        direct(QStringLiteral("DELETE FROM TAQ010 WHERE LoginID = 3"));
        auto conn = loggedIn(path, 2);
        // Varies only the objects and the dates; the operator is login 3 each time. The visibility
        // flags travel as text, and "0" for @NumVisible is what the check on the Num column later
        // reads back as 0. @LeashMonth gets the word NULL as text, not a null value.
        auto leash = [&](const char* objects, const char* start, const char* end) {
            call(*conn, "RAQ010_SetLeash;1",
                 {{"@ObjectList", QString::fromLatin1(objects)}, {"@LoginIDList", QStringLiteral("3")},
                  {"@StartDt", QString::fromLatin1(start)}, {"@EndDt", QString::fromLatin1(end)}, {"@LeashMonth", QStringLiteral("NULL")},
                  {"@ComNoList", QStringLiteral("01")}, {"@DeptNoList", QStringLiteral("-1")}, {"@EmpNoList", QStringLiteral("-1")},
                  {"@OperationType", QString()}, {"@SumVisible", QStringLiteral("1")}, {"@NumVisible", QStringLiteral("0")},
                  {"@CostVisible", QStringLiteral("1")}});
        };
        // The first object is written, the second refused: the call leaves nothing.
        EXPECT_ANY_THROW(leash("2201,2202", "2024-01-01", "2024-12-31"));
        // The receipts are within login 2's systems and the invoices are not. A count of 1 here
        // would mean that the row for the receipts had been kept although the call failed.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAQ010 WHERE LoginID = 3")).toInt(), 0);
        EXPECT_ANY_THROW(leash("2201", "2024-12-31", "2024-01-01")) << "an end before the start";
        leash("2201", "2024-01-01", "2024-12-31");
        EXPECT_EQ(scalar(QStringLiteral("SELECT CompanyList FROM TAQ010 WHERE LoginID = 3")).toString(), "01");
        EXPECT_EQ(scalar(QStringLiteral("SELECT Num FROM TAQ010 WHERE LoginID = 3")).toInt(), 0);

        // A copy carries rights, restrictions and field conditions.
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 3"));
        direct(QStringLiteral("DELETE FROM TAQ011"));
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (3, %1, '104')").arg(Receipts));
        // Gives the source a field condition, so that each of the three tables has something to
        // copy. The values are arbitrary; the check below only wants 'x' to arrive at login 4.
        direct(QStringLiteral("INSERT INTO TAQ011 (LoginID, ObjectNo, BlLeashFieldNo, LogicCollateNo, CondAreaValue) "
                              "VALUES (3, %1, 'F', 'EQ', 'x')").arg(Receipts));
        // Creates the target anew on each path. His rows in TAQ001 and TAQ010 are not deleted
        // here, so the copy has to give the same result whether or not such rows are already
        // present.
        direct(QStringLiteral("DELETE FROM TAQ005 WHERE LoginID = 4"));
        direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (4, '0004', 3)"));
        call(*conn, "CopyObjectPermition;1", {{"@SrcLoginID", 3}, {"@DstLoginID", 4}, {"@ObjectNo", Receipts}});
        EXPECT_EQ(rights(4, Receipts), QSet<QString>({"104"}));
        EXPECT_EQ(scalar(QStringLiteral("SELECT CompanyList FROM TAQ010 WHERE LoginID = 4")).toString(), "01");
        EXPECT_EQ(scalar(QStringLiteral("SELECT CondAreaValue FROM TAQ011 WHERE LoginID = 4")).toString(), "x");
        // The caller and the object are the same as in the copy that just succeeded; only the
        // target differs. The refusal is thus due to the super user being the target.
        EXPECT_ANY_THROW(call(*conn, "CopyObjectPermition;1", {{"@SrcLoginID", 3}, {"@DstLoginID", 1}, {"@ObjectNo", Receipts}}));
    }
}

// Works on single rows of TAQ001 and on the restrictions in TAQ004 that hang on them through
// PopeNo. The steps build on each other within a path: the counts expected later depend on which
// restrictions were set and removed before.
TEST_P(RightsAdministrationTest, SingleRightRowsGoWithTheirRestrictions)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        direct(QStringLiteral("DELETE FROM TAQ004"));
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 3"));
        auto conn = loggedIn(path, 2);
        // Counts rows where rights() would return a set, because this test has to notice
        // duplicates. A null handle asks for the object's own row, which needs IS NULL: a
        // comparison with = never matches NULL in SQL.
        auto rows = [&](const char* handle) {
            return scalar(QStringLiteral("SELECT COUNT(*) FROM TAQ001 WHERE LoginID = 3 AND ObjectNo = %1 AND %2")
                              .arg(Receipts)
                              .arg(handle ? QStringLiteral("HandleNo = '%1'").arg(QLatin1String(handle))
                                          : QStringLiteral("HandleNo IS NULL")))
                .toInt();
        };
        // Gives the ID of the right row, which is the key the restriction procedures take as
        // @PopeNo. It is looked up afresh at each use, since an operation that was removed and
        // granted again may have a different ID.
        auto popeNo = [&](const char* handle) {
            return scalar(QStringLiteral("SELECT ID FROM TAQ001 WHERE LoginID = 3 AND ObjectNo = %1 AND HandleNo = '%2'")
                              .arg(Receipts)
                              .arg(QLatin1String(handle)))
                .toInt();
        };
        // Unlike the restriction call of the previous test, this one addresses one right by its
        // row ID, without operator or object. The server has to find both through that row to
        // decide whether the caller may change it. The amount is sent with a thousands separator
        // on purpose and has to be stored as 1200.5.
        auto leash = [&](int right, const char* start, const char* end) {
            call(*conn, "RAQ004_SetLeash;1",
                 {{"@PopeNo", right}, {"@Company", QStringLiteral("1")}, {"@Dept", QStringLiteral("0")},
                  {"@Employee", QStringLiteral("1")}, {"@StartTime", QString::fromLatin1(start)},
                  {"@EndTime", QString::fromLatin1(end)}, {"@Money", QStringLiteral("1,200.50")}, {"@Customer", QStringLiteral("0")}});
        };

        // An object granted alone is one row without an operation, however often it is granted.
        for (int i = 0; i < 2; ++i)
            call(*conn, "RAQ001_AddObjects;1", {{"@LoginID", 3}, {"@ObjectList", QString::number(Receipts)}});
        EXPECT_EQ(rows(nullptr), 1);
        // An operation the object does not offer refuses the whole call.
        EXPECT_ANY_THROW(call(*conn, "RAQ001_AddHandles;1",
                              {{"@LoginID", 3}, {"@ObjectNo", Receipts}, {"@HandleList", QStringLiteral("101,999")}}));
        // 101 is offered and stands before the unoffered 999 in the list, so a procedure that
        // inserted as it went would leave one row here.
        EXPECT_EQ(rows("101"), 0);
        // 101 appears twice in the list and must still end as one row.
        call(*conn, "RAQ001_AddHandles;1", {{"@LoginID", 3}, {"@ObjectNo", Receipts}, {"@HandleList", QStringLiteral("101,102,101")}});
        EXPECT_EQ(rows("101"), 1);
        EXPECT_EQ(rows(nullptr), 1) << "the object's own row stays";

        EXPECT_ANY_THROW(leash(popeNo("101"), "2024-12-31", "2024-01-01")) << "an end before the start";
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAQ004")).toInt(), 0);
        leash(popeNo("101"), "2024-01-01", "2024-12-31");
        // Empty dates are accepted, in contrast to dates in the wrong order. This second
        // restriction exists so that deleting it can be shown to leave the first alone.
        leash(popeNo("102"), "", "");
        EXPECT_EQ(scalar(QStringLiteral("SELECT Money FROM TAQ004 WHERE PopeNo = %1").arg(popeNo("101"))).toDouble(), 1200.5);
        // Setting a restriction also raises IfLeash on the right's own row, and deleting it lowers
        // the flag again. Anyone changing one of the two tables has to keep the other in step.
        EXPECT_EQ(scalar(QStringLiteral("SELECT IfLeash FROM TAQ001 WHERE ID = %1").arg(popeNo("101"))).toInt(), 1);
        call(*conn, "RAQ004_DeleteLeash;1", {{"@PopeNo", popeNo("102")}});
        EXPECT_EQ(scalar(QStringLiteral("SELECT IfLeash FROM TAQ001 WHERE ID = %1").arg(popeNo("102"))).toInt(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAQ004")).toInt(), 1);

        // A rights write that keeps an operation keeps its row and restriction.
        const int kept = popeNo("101");
        call(*conn, "RAQ001_SetPopeByOperator;1", {{"@ObjectLoginID", 3}, {"@HandleList", QStringLiteral("2201:101;")}});
        // The row must be kept, not deleted and inserted again. TAQ004 points at TAQ001 by ID, so
        // a new ID for 101 would cut the right off from its restriction even though the list of
        // operations looked the same.
        EXPECT_EQ(popeNo("101"), kept);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAQ004 WHERE PopeNo = %1").arg(kept)).toInt(), 1);
        // The rights write above listed only 101, so 102 is gone and has to be granted again
        // before it can be restricted and removed.
        call(*conn, "RAQ001_AddHandles;1", {{"@LoginID", 3}, {"@ObjectNo", Receipts}, {"@HandleList", QStringLiteral("102")}});
        leash(popeNo("102"), "", "");
        call(*conn, "RAQ001_DeleteHandles;1", {{"@LoginID", 3}, {"@ObjectNo", Receipts}, {"@HandleList", QStringLiteral("102")}});
        EXPECT_EQ(rows("102"), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAQ004")).toInt(), 1) << "the removed right's restriction went with it";

        // Outside the administered systems, and on the super user, nothing is written.
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (3, %1, '104'), (1, %2, '104')")
                   .arg(Invoices)
                   .arg(Receipts));
        const int foreign = scalar(QStringLiteral("SELECT ID FROM TAQ001 WHERE LoginID = 3 AND ObjectNo = %1").arg(Invoices)).toInt();
        const int supers = scalar(QStringLiteral("SELECT ID FROM TAQ001 WHERE LoginID = 1 AND ObjectNo = %1").arg(Receipts)).toInt();
        EXPECT_EQ(thrownMessage([&] {
                      // Both objects in the list are unacceptable: the first number, 2201 + 100000
                      // = 102201, does not exist, and the invoices are not administered. The
                      // message expected is the one for the missing object.
                      call(*conn, "RAQ001_AddObjects;1", {{"@LoginID", 3}, {"@ObjectList", QStringLiteral("%1,%2").arg(Receipts + 100000).arg(Invoices)}});
                  }),
                  QStringLiteral("对象%1不存在。").arg(Receipts + 100000));
        EXPECT_EQ(thrownMessage([&] {
                      // The receipts may be removed by this caller and come first, the invoices
                      // may not. Operation 101 on the receipts has to survive the refused call.
                      call(*conn, "RAQ001_DeleteObjects;1", {{"@LoginID", 3}, {"@ObjectList", QStringLiteral("%1,%2").arg(Receipts).arg(Invoices)}});
                  }),
                  QStringLiteral("您不是 销售发票 的权限管理员。"));
        EXPECT_EQ(rows("101"), 1) << "the refused call removed nothing";
        EXPECT_ANY_THROW(leash(foreign, "", ""));
        // This right is on the receipts, which login 2 administers, so only its owner, the super
        // user, can be the reason for the refusal. The call before it is the opposite case: an
        // ordinary owner with an object outside the systems.
        EXPECT_ANY_THROW(leash(supers, "", ""));
        EXPECT_ANY_THROW(call(*conn, "RAQ001_AddHandles;1", {{"@LoginID", 1}, {"@ObjectNo", Receipts}, {"@HandleList", QStringLiteral("101")}}));
        EXPECT_ANY_THROW(call(*conn, "RAQ001_DeleteHandles;1", {{"@LoginID", 1}, {"@ObjectNo", Receipts}, {"@HandleList", QStringLiteral("104")}}));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAQ004")).toInt(), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAQ001 WHERE LoginID = 1")).toInt(), 1);

        // Removing the object removes its own row, its operations and their restrictions.
        call(*conn, "RAQ001_DeleteObjects;1", {{"@LoginID", 3}, {"@ObjectList", QString::number(Receipts)}});
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAQ001 WHERE LoginID = 3 AND ObjectNo = %1").arg(Receipts)).toInt(), 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAQ004")).toInt(), 0);
        // The reset at the head of the loop clears login 3 only. Were this row left, the second
        // path would insert another and the count of exactly one row for login 1 would fail.
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 1"));
    }
}

// Copies the whole set of an operator's rights, where the earlier copy concerned one object. The
// source has a bare object row, a restricted and an unrestricted operation, and a TAQ010 row; the
// target starts with a restricted right that must not survive.
TEST_P(RightsAdministrationTest, CopyingAnOperatorsRightsReplacesTheTargetsAndKeepsRestrictions)
{
    // Login 4 is inserted once before the loop, since the resets inside it empty the rights and
    // restriction tables and leave the operators alone.
    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpNm, StopUseState) VALUES ('0004', 'fourth', 1)"));
    direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (4, '0004', 3)"));
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        for (const char* table : {"TAQ004", "TAQ010", "TAQ011"}) direct(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID IN (3, 4)"));
        // The source: an object alone, two operations (one restricted) and a restriction row.
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (3, %1, NULL), (3, %1, '101'), (3, %1, '102')")
                   .arg(Receipts));
        // The ID of the right is assigned by the database, so the restriction is inserted by a
        // SELECT that finds the row by operator and operation.
        direct(QStringLiteral("INSERT INTO TAQ004 (PopeNo, Company, Money) SELECT ID, 1, 50 FROM TAQ001 WHERE LoginID = 3 AND HandleNo = '101'"));
        direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList) VALUES (3, %1, '01')").arg(Receipts));
        // The target held another right, restricted.
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (4, %1, '104')").arg(Receipts));
        direct(QStringLiteral("INSERT INTO TAQ004 (PopeNo, Dept) SELECT ID, 1 FROM TAQ001 WHERE LoginID = 4"));

        auto conn = loggedIn(path, 2);
        // Three pairs are refused: an operator copied onto himself, the super user as target, and
        // login 99, which does not exist. The first matters because replacing the target's rights
        // would otherwise act on the source's own.
        for (auto [source, target] : {std::pair{3, 3}, std::pair{3, 1}, std::pair{3, 99}})
            EXPECT_ANY_THROW(call(*conn, "RAQ001_CopyOperatorRights;1", {{"@SrcLoginID", source}, {"@DstLoginID", target}}))
                << source << " to " << target;
        // A right of the source outside the caller's systems refuses the whole copy.
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (3, %1, '104')").arg(Invoices));
        EXPECT_EQ(thrownMessage([&] { call(*conn, "RAQ001_CopyOperatorRights;1", {{"@SrcLoginID", 3}, {"@DstLoginID", 4}}); }),
                  QStringLiteral("您不是 销售发票 的权限管理员。"));
        // The target still has his old 104, so the check of the source's rights has to be settled
        // before the target's rows are replaced for good.
        EXPECT_EQ(rights(4, Receipts), QSet<QString>({"104"}));
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 3 AND ObjectNo = %1").arg(Invoices));

        call(*conn, "RAQ001_CopyOperatorRights;1", {{"@SrcLoginID", 3}, {"@DstLoginID", 4}});
        EXPECT_EQ(rights(4, Receipts), QSet<QString>({"", "101", "102"}));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAQ004 l JOIN TAQ001 r ON r.ID = l.PopeNo WHERE r.LoginID = 4")).toInt(), 1)
            << "the target's old restriction went";
        // The copied rows have their own IDs, so the restriction has to be attached to the
        // target's new 101 row. Joining through login 4 proves that; the values 1 and 50 show it
        // is the source's restriction.
        EXPECT_EQ(scalar(QStringLiteral("SELECT r.HandleNo FROM TAQ004 l JOIN TAQ001 r ON r.ID = l.PopeNo WHERE r.LoginID = 4 AND l.Company = 1 "
                                        "AND l.Money = 50")).toString().trimmed(),
                  "101");
        EXPECT_EQ(scalar(QStringLiteral("SELECT CompanyList FROM TAQ010 WHERE LoginID = 4")).toString(), "01");
        EXPECT_EQ(rights(3, Receipts), QSet<QString>({"", "101", "102"})) << "the source keeps his";
    }
}

// Page rights are rows of operator, object, page and operation in TAQ016. The pages an object has
// come from TAQ020, and the operations each page offers from TAQ015, so both are filled before the
// loop and stay unchanged.
TEST_P(RightsAdministrationTest, PageRightsReplaceTheListedPagesOfAdministeredObjects)
{
    direct(QStringLiteral("INSERT INTO TAQ020 (ObjectNo, SepPagesNo, SepPagesName, ListNo) VALUES "
                          "(%1, 'HTTK', '条款', 1), (%1, 'HTFJ', '附件', 2), (%2, 'FP', '发票', 1)")
               .arg(Receipts)
               .arg(Invoices));
    // The pages differ on purpose: HTTK offers 101 and 102, HTFJ and FP only 101. An operation can
    // thus be valid for one page and invalid for another of the same object.
    direct(QStringLiteral("INSERT INTO TAQ015 (ObjectNo, SepPagesNo, HandleNo, ListNo) VALUES "
                          "(%1, 'HTTK', '101', 1), (%1, 'HTTK', '102', 2), (%1, 'HTFJ', '101', 1), (%2, 'FP', '101', 1)")
               .arg(Receipts)
               .arg(Invoices));
    // Writes the whole of TAQ016 as one text, for example "3:2201:HTTK=101", so that one
    // comparison also catches rows changed where nothing should have been. The sort order is
    // object, page, login, operation, and the expected texts below have to be written in that
    // order.
    auto pageRights = [&] {
        QStringList out;
        auto rows = suite->query(QStringLiteral("SELECT LoginID, ObjectNo, SepPagesNo, HandleNo FROM TAQ016 "
                                                "ORDER BY ObjectNo, SepPagesNo, LoginID, HandleNo"));
        while (rows->next())
            out << QStringLiteral("%1:%2:%3=%4").arg(rows->getString(0), rows->getString(1), rows->getString(2).trimmed(),
                                                     rows->getString(3).trimmed());
        return out.join(u' ');
    };
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        direct(QStringLiteral("DELETE FROM TAQ016"));
        direct(QStringLiteral("INSERT INTO TAQ016 (LoginID, ObjectNo, SepPagesNo, HandleNo) VALUES "
                              "(3, %1, 'HTTK', '102'), (2, %1, 'HTTK', '101'), (1, %1, 'HTTK', '101'), "
                              "(3, %1, 'HTFJ', '101'), (3, %2, 'FP', '101')")
                   .arg(Receipts)
                   .arg(Invoices));
        const QString before = pageRights();
        auto conn = loggedIn(path, 2);
        auto set = [&](int objectNo, const char* pages, const char* list) {
            call(*conn, "RAQ016_SetPageRights;1",
                 {{"@ObjectNo", objectNo}, {"@PageList", QString::fromLatin1(pages)}, {"@RightList", QString::fromUtf8(list)}});
        };
        // Refused whole: the object's administrator only, its pages only, the
        // operations each page offers, existing operators but the super user.
        const struct {
            int objectNo;
            const char* pages;
            const char* list;
        } refused[] = {{Invoices, "FP", "3:FP=101;"},        {Receipts, "HTTK,XX", "3:HTTK=101;"},
                       {Receipts, "HTTK", "3:HTTK=103;"},    {Receipts, "HTTK", "3:HTFJ=101;"},
                       {Receipts, "HTTK", "3:HTTK=101;1:HTTK=102;"}, {Receipts, "HTTK", "3:HTTK=101;9:HTTK=101;"},
                       {Receipts, "HTTK", "3:HTTK;"},        {Receipts, "HTTK", "x:HTTK=101;"}};
        // Some refusals need a closer look. "3:HTFJ=101;" names a valid page and operation, but
        // HTFJ is not among the listed pages. In "3:HTTK=101;1:HTTK=102;" and
        // "3:HTTK=101;9:HTTK=101;" the first entry is fine and only the second is at fault, so
        // they also show that nothing is written halfway. The last two lack the operation part and
        // a numeric login.
        for (const auto& r : refused) {
            EXPECT_ANY_THROW(set(r.objectNo, r.pages, r.list)) << r.pages << ' ' << r.list;
            EXPECT_EQ(pageRights(), before) << r.list;
        }
        // With no rights listed there is nothing to grant, yet the call would still clear the
        // page. The administrator check therefore must not depend on the list having entries.
        EXPECT_EQ(thrownMessage([&] { set(Invoices, "FP", ""); }), QStringLiteral("您不是 销售发票 的权限管理员。"));

        // Every operator's rows of the listed page are replaced (page codes in
        // any case); other pages and the super user's rows stay.
        set(Receipts, "httk", "3:httk=101,HTTK=102;");
        EXPECT_EQ(pageRights(), QStringLiteral("3:%1:HTFJ=101 1:%1:HTTK=101 3:%1:HTTK=101 3:%1:HTTK=102 3:%2:FP=101")
                                    .arg(Receipts)
                                    .arg(Invoices));
        // Nobody listed: the pages lose every right.
        set(Receipts, "HTTK,HTFJ", "");
        EXPECT_EQ(pageRights(), QStringLiteral("1:%1:HTTK=101 3:%2:FP=101").arg(Receipts).arg(Invoices));
    }
}

// Follows one operator from registration to removal: the super user adds him, he logs in with his
// password, and after the removal the same login fails and his rows are gone.
TEST_P(RightsAdministrationTest, RegisteredOperatorsLogInAndLeaveWithTheirRights)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        // The server assigns the login number, so the row of an earlier pass can only be found by
        // its handler number.
        direct(QStringLiteral("DELETE FROM TAQ005 WHERE HandlerNo = '0005'"));
        direct(QStringLiteral("DELETE FROM TAF074 WHERE EmpNo = '0005'"));
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpNm, StopUseState) VALUES ('0005', 'fifth', 1)"));
        // The procedure receives the MD5 digest of the password, while logIn further down is given
        // the plain text. The two have to meet in the stored verifier for the login to succeed.
        const QString digest = GetMD5String(QStringLiteral("s3cret!"));
        {
            auto ordinary = loggedIn(path, 2);
            EXPECT_ANY_THROW(call(*ordinary, "RAQ005_AddOperators;1", {{"@EmpList", QStringLiteral("0005")}, {"@Password", digest}}));
        }
        auto super = loggedIn(path, 1);
        EXPECT_ANY_THROW(call(*super, "RAQ005_AddOperators;1", {{"@EmpList", QStringLiteral("0005")}, {"@Password", QString()}}))
            << "no operator without a password";
        TADODataSet added;
        // The procedure returns a row for the operator it added. His LoginID is read from there,
        // because nothing else in the test knows which number he was given.
        call(*super, "RAQ005_AddOperators;1", {{"@EmpList", QStringLiteral("0005")}, {"@Password", digest}}, &added);
        ASSERT_EQ(added.RecordCount(), 1);
        const int loginId = added.FieldByName(QStringLiteral("LoginID")).AsInteger();
        const QString verifier = scalar(QStringLiteral("SELECT Verifier FROM TAQ005_Verifier WHERE LoginID = %1").arg(loginId)).toString();
        EXPECT_FALSE(verifier.isEmpty());
        EXPECT_FALSE(verifier.contains(digest, Qt::CaseInsensitive)) << "the stored verifier is not the digest";
        // The list is split at its commas and compared by whole codes. Searching the text for
        // "Q12" would also be satisfied by a longer code that merely begins with it.
        EXPECT_TRUE(QStringList(scalar(QStringLiteral("SELECT HandleStart1SysAggre FROM TAQ005 WHERE LoginID = %1").arg(loginId))
                                    .toString()
                                    .split(u','))
                        .contains(QStringLiteral("Q12")))
            << "a new operator works in every top-level system";
        // These rows give the removal something to clean up. Without them the final counts for
        // TAQ001 and TAQ010 could be zero even if the removal ignored those tables.
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (%1, %2, '104')").arg(loginId).arg(Receipts));
        direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList) VALUES (%1, %2, '01')").arg(loginId).arg(Receipts));
        {
            auto fresh = connect(path);
            // logIn returns 0 on success, so the check after the removal asks for anything but 0
            // and does not fix the particular code.
            EXPECT_EQ(logIn(*fresh, loginId, QStringLiteral("s3cret!")), 0);
        }
        super = loggedIn(path, 1);
        EXPECT_ANY_THROW(call(*super, "RAQ005_DeleteOperators;1", {{"@LoginIDList", QStringLiteral("1")}}));
        call(*super, "RAQ005_DeleteOperators;1", {{"@LoginIDList", QString::number(loginId)}});
        {
            auto gone = connect(path);
            EXPECT_NE(logIn(*gone, loginId, QStringLiteral("s3cret!")), 0);
        }
        for (const char* table : {"TAQ005", "TAQ001", "TAQ010"})
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE LoginID = %2").arg(QLatin1String(table)).arg(loginId)).toInt(), 0)
                << table;
    }
}

// Reads the same rights from both sides: one operator against objects, and one object against
// operators. Nothing is written inside the loop, so the rows set up before it serve both paths.
TEST_P(RightsAdministrationTest, RightsMatricesShowOnlyAdministeredObjects)
{
    // Operation 990 exists in the general list but no object here offers it. It makes the matrices
    // show a column, f990, whose cell must be NULL and not false.
    direct(QStringLiteral("INSERT INTO TAQ003 (HandleNo, HandleName) VALUES ('990', 'unoffered')"));
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (3, %1, '101')").arg(Receipts));
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = loggedIn(path, 2);
        // By operator: the rights setting object is never listed; held, not
        // held and not offered are true, false and NULL.
        TADODataSet byOperator;
        call(*conn, "RAQ001_GetPopeByOperator;1",
             {{"@LoginID", 3}, {"@ObjectNoList", QStringLiteral("%1,1524").arg(Receipts)}}, &byOperator);
        ASSERT_EQ(byOperator.RecordCount(), 1);
        EXPECT_EQ(byOperator.FieldByName(QStringLiteral("ObjectNo")).AsInteger(), Receipts);
        EXPECT_EQ(byOperator.FieldByName(QStringLiteral("SysNo")).AsString().trimmed(), "Q13");
        EXPECT_TRUE(byOperator.FieldByName(QStringLiteral("f101")).AsBoolean());
        EXPECT_FALSE(byOperator.FieldByName(QStringLiteral("f102")).AsBoolean());
        // AsBoolean gives false for a NULL field too, so the check before this one cannot tell
        // "not held" from "not offered". Only IsNull separates f102 from f990.
        EXPECT_FALSE(byOperator.FieldByName(QStringLiteral("f102")).IsNull());
        EXPECT_TRUE(byOperator.FieldByName(QStringLiteral("f990")).IsNull());
        EXPECT_FALSE(byOperator.FieldByName(QStringLiteral("IfEdit")).AsBoolean());

        // By object: the super user's row is not among the operators.
        TADODataSet byObject;
        call(*conn, "RAQ001_GetPopeByObject;1",
             {{"@ObjectNo", Receipts}, {"@LoginIDList", QStringLiteral("1,3")}, {"@Prdno", QString()}}, &byObject);
        ASSERT_EQ(byObject.RecordCount(), 1);
        EXPECT_EQ(byObject.FieldByName(QStringLiteral("LoginID")).AsInteger(), 3);
        EXPECT_EQ(byObject.FieldByName(QStringLiteral("HandleName")).AsString(), "third");
        EXPECT_TRUE(byObject.FieldByName(QStringLiteral("f101")).AsBoolean());
        EXPECT_TRUE(byObject.FieldByName(QStringLiteral("f990")).IsNull());

        // Without a list: the operators holding a right on the object.
        call(*conn, "RAQ001_GetPopeByObject;1", {{"@ObjectNo", Receipts}, {"@LoginIDList", QString()}, {"@Prdno", QString()}},
             &byObject);
        QStringList holders;
        for (byObject.First(); !byObject.Eof(); byObject.Next()) holders << byObject.FieldByName(QStringLiteral("LoginID")).AsString();
        // This test grants a right to login 3 only; the one of login 2 comes from the base data.
        // The comparison also fixes the order, ascending by login.
        EXPECT_EQ(holders, QStringList({"2", "3"}));

        // Of a list, the objects the caller administers; the super user's are all.
        TADODataSet managed;
        // This procedure filters where the matrix reads refuse. The same two objects that make
        // RAQ001_GetPopeByOperator fail below simply come back here as one row, without the
        // invoices.
        call(*conn, "RAQ001_GetManagedObjects;1", {{"@ObjectList", QStringLiteral("%1,%2").arg(Invoices).arg(Receipts)}}, &managed);
        ASSERT_EQ(managed.RecordCount(), 1);
        EXPECT_EQ(managed.FieldByName(QStringLiteral("ObjectNo")).AsInteger(), Receipts);

        // Objects outside the caller's systems are refused, in both forms.
        TADODataSet refused;
        EXPECT_EQ(thrownMessage([&] {
                      call(*conn, "RAQ001_GetPopeByOperator;1",
                           {{"@LoginID", 3}, {"@ObjectNoList", QStringLiteral("%1,%2").arg(Receipts).arg(Invoices)}}, &refused);
                  }),
                  QStringLiteral("您不是 销售发票 的权限管理员。"));
        EXPECT_ANY_THROW(call(*conn, "RAQ001_GetPopeByObject;1",
                              {{"@ObjectNo", Invoices}, {"@LoginIDList", QStringLiteral("3")}, {"@Prdno", QString()}}, &refused));
        EXPECT_ANY_THROW(call(*conn, "RAQ001_GetPopeByOperator;1", {{"@LoginID", 3}, {"@ObjectNoList", QStringLiteral("x")}}, &refused));

        auto super = loggedIn(path, 1);
        call(*super, "RAQ001_GetManagedObjects;1", {{"@ObjectList", QStringLiteral("%1,%2").arg(Invoices).arg(Receipts)}}, &managed);
        EXPECT_EQ(managed.RecordCount(), 2);
    }
}

// Logins 3 and 4 hold the same right on the receipts and only 3 has a restriction row. One read
// has to return 3 with his restriction, the other has to name 4 as the operator without one.
TEST_P(RightsAdministrationTest, RestrictionReadsShowRowsAndOperatorsWithoutThem)
{
    direct(QStringLiteral("DELETE FROM TAQ005 WHERE LoginID = 4"));
    direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (4, '0004', 3)"));
    direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (3, %1, '101'), (4, %1, '101')").arg(Receipts));
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, StartDt, EndDt, CompanyList, DeptList, EmployeeList, "
                          "OperationType, Money, Num, Cost) VALUES (3, %1, '2024-01-01', '2024-12-31', '01', '-1', '', '', 1, 0, 1)")
               .arg(Receipts));
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = loggedIn(path, 2);
        TADODataSet leash;
        call(*conn, "RAQ010_GetLeash;1", {{"@LoginID", QStringLiteral("3,4")}, {"@ObjectNo", QString::number(Receipts)}}, &leash);
        ASSERT_EQ(leash.RecordCount(), 1) << "only operators with a restriction row";
        EXPECT_EQ(leash.FieldByName(QStringLiteral("Loginid")).AsInteger(), 3);
        EXPECT_EQ(leash.FieldByName(QStringLiteral("CompanyList")).AsString(), "01");
        EXPECT_EQ(leash.FieldByName(QStringLiteral("DeptList")).AsString(), "-1");
        EXPECT_FALSE(leash.FieldByName(QStringLiteral("Num")).AsBoolean());
        // The display text is filled only where something is hidden: Num is 0 and gives "不可见",
        // meaning not visible, while Money is 1 and gives an empty text.
        EXPECT_EQ(leash.FieldByName(QStringLiteral("NumNm")).AsString(), QStringLiteral("不可见"));
        EXPECT_TRUE(leash.FieldByName(QStringLiteral("MoneyNm")).AsString().isEmpty());
        EXPECT_EQ(leash.FieldByName(QStringLiteral("TimeNmList")).AsString(), QStringLiteral("2024-01-01 ～ 2024-12-31"));
        EXPECT_EQ(leash.FieldByName(QStringLiteral("HANDLENAME")).AsString(), "third");
        EXPECT_FALSE(leash.FieldByName(QStringLiteral("OBJECTNAME")).AsString().isEmpty());

        // The answer comes in an output parameter, which call() has no way to hand back because
        // its component is local. The parameter is therefore read here from the same component
        // right after ExecProc.
        auto unleashed = [&](const QString& objects) {
            TADOStoredProc proc;
            proc.SetConnection(conn.get());
            proc.SetProcedureName(QStringLiteral("RAQ010_GetUnLeash;1"));
            proc.Parameters().Refresh();
            proc.Parameters().ParamByName(QStringLiteral("@LoginIDList")).SetValue(QStringLiteral("2,3,4"));
            proc.Parameters().ParamByName(QStringLiteral("@ObjectList")).SetValue(objects);
            proc.ExecProc();
            return proc.Parameters().ParamByName(QStringLiteral("@OutLoginIDList")).Value.toString();
        };
        // 3 is restricted, 2 holds no right there: only 4 is left without a row.
        EXPECT_EQ(unleashed(QString::number(Receipts)), "4");
        EXPECT_ANY_THROW(unleashed(QStringLiteral("%1,%2").arg(Receipts).arg(Invoices)));
        TADODataSet refused;
        EXPECT_ANY_THROW(call(*conn, "RAQ010_GetLeash;1", {{"@LoginID", QStringLiteral("3")}, {"@ObjectNo", QString::number(Invoices)}},
                              &refused));
    }
}

// Asks which of the sum, number and cost columns the operator may see on an object. The answer
// depends on whether he has his own restriction row there, which @Success reports.
TEST_P(RightsAdministrationTest, VisibleColumnKindsAreTheLoggedInOperatorsOwn)
{
    direct(QStringLiteral("DELETE FROM TAQ010 WHERE LoginID = 2"));
    // Login 3's row on the invoices hides everything. It is there so that login 2, who has no row
    // on the invoices, would be seen to get the wrong answer if the procedure looked at the object
    // alone.
    direct(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, Money, Num, Cost) VALUES (2, %1, 1, 0, 0), (3, %2, 0, 0, 0)")
               .arg(Receipts)
               .arg(Invoices));
    struct Case {
        int loginId, objectNo, success;
        bool sum, num, cost;
    };
    // In the first case the row's Money, Num and Cost of 1, 0, 0 come back as true, false, false
    // with @Success 0. In the second there is no row and @Success is 1; the three flags are then
    // not compared, because the block that reads them runs only for 0.
    const Case cases[] = {{2, Receipts, 0, true, false, false}, {2, Invoices, 1, true, true, true}};
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        auto conn = loggedIn(path, 2);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.objectNo);
            TADOStoredProc proc;
            proc.SetConnection(conn.get());
            proc.SetProcedureName(QStringLiteral("GetMonNumCostState;1"));
            proc.Parameters().Refresh();
            proc.Parameters().ParamByName(QStringLiteral("@LoginID")).SetValue(c.loginId);
            proc.Parameters().ParamByName(QStringLiteral("@ObjectNo")).SetValue(c.objectNo);
            proc.Parameters().ParamByName(QStringLiteral("@handleNo")).SetValue(201);
            proc.Open();
            EXPECT_EQ(proc.Parameters().ParamByName(QStringLiteral("@Success")).Value.toInt(), c.success);
            if (c.success == 0) {
                ASSERT_FALSE(proc.Eof());
                EXPECT_EQ(proc.FieldByName(QStringLiteral("SUM")).AsBoolean(), c.sum);
                EXPECT_EQ(proc.FieldByName(QStringLiteral("Num")).AsBoolean(), c.num);
                EXPECT_EQ(proc.FieldByName(QStringLiteral("Cost")).AsBoolean(), c.cost);
            }
        }
        // Another operator's columns are not his to ask about.
        TADODataSet refused;
        EXPECT_ANY_THROW(call(*conn, "GetMonNumCostState;1", {{"@LoginID", 3}, {"@ObjectNo", Invoices}, {"@handleNo", 201}}, &refused));
    }
}

// Both limits are text columns of TAQ005: the systems an operator works in and the addresses he
// may log in from. Each is set as a whole list, and an empty list empties the column.
TEST_P(RightsAdministrationTest, OperatorLimitsAreTheSuperUsersToSet)
{
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        direct(QStringLiteral("UPDATE TAQ005 SET HandleStart1SysAggre = 'Q1', ipaddress = '' WHERE LoginID = 3"));
        auto text = [&](const char* column) {
            return scalar(QStringLiteral("SELECT %1 FROM TAQ005 WHERE LoginID = 3").arg(QLatin1String(column))).toString();
        };
        {
            auto ordinary = loggedIn(path, 2);
            EXPECT_ANY_THROW(call(*ordinary, "RAQ005_SetStartSystems;1", {{"@LoginID", 3}, {"@SysList", QStringLiteral("Q12")}}));
            EXPECT_ANY_THROW(call(*ordinary, "RAQ005_SetLoginAddresses;1", {{"@LoginID", 3}, {"@AddressList", QStringLiteral("{1.2.3.4}")}}));
            // Login 2 names himself here. Being an administrator of some systems does not let him
            // use the procedure that makes administrators.
            EXPECT_ANY_THROW(call(*ordinary, "RAQ005_AddAdministrator;1", {{"@LoginID", 2}}));
        }
        auto super = loggedIn(path, 1);
        call(*super, "RAQ005_SetStartSystems;1", {{"@LoginID", 3}, {"@SysList", QStringLiteral("Q1, Q12,Q1")}});
        // From "Q1, Q12,Q1" the blank is trimmed and the second Q1 dropped, while the order of
        // first appearance is kept.
        EXPECT_EQ(text("HandleStart1SysAggre"), "Q1,Q12");
        call(*super, "RAQ005_SetStartSystems;1", {{"@LoginID", 3}, {"@SysList", QString()}});
        EXPECT_EQ(text("HandleStart1SysAggre"), "");
        EXPECT_ANY_THROW(call(*super, "RAQ005_SetStartSystems;1", {{"@LoginID", 3}, {"@SysList", QStringLiteral("Q1'--")}}));
        EXPECT_ANY_THROW(call(*super, "RAQ005_SetStartSystems;1", {{"@LoginID", 1}, {"@SysList", QStringLiteral("Q1")}}))
            << "the super user's row is nobody's to edit";

        call(*super, "RAQ005_SetLoginAddresses;1", {{"@LoginID", 3}, {"@AddressList", QStringLiteral("{192.168.001.010}{10.0.0.1}")}});
        // The addresses are stored exactly as written, including the leading zeros, so whatever
        // compares them later cannot count on a shortened form.
        EXPECT_EQ(text("ipaddress"), "{192.168.001.010}{10.0.0.1}");
        // The refused lists have text after the last brace, a part above 255, only three parts,
        // and SQL text inside the braces.
        for (const char* bad : {"{1.2.3.4}x", "{300.1.1.1}", "{1.2.3}", "{1.2.3.4' OR '1'='1}"})
            EXPECT_ANY_THROW(call(*super, "RAQ005_SetLoginAddresses;1", {{"@LoginID", 3}, {"@AddressList", QString::fromLatin1(bad)}}))
                << bad;
        EXPECT_EQ(text("ipaddress"), "{192.168.001.010}{10.0.0.1}") << "a refused list changes nothing";
        call(*super, "RAQ005_SetLoginAddresses;1", {{"@LoginID", 3}, {"@AddressList", QString()}});
        EXPECT_EQ(text("ipaddress"), "");
    }
}

// Administered systems are a comma list in PopeSysAggre. The calls pass the new and the old
// selection, and the server works out who joins and who leaves from the difference. Each step
// starts from the result of the one before, so the order of the calls matters.
TEST_P(RightsAdministrationTest, SystemAdministratorsJoinAndLeaveOneSystemAtATime)
{
    direct(QStringLiteral("UPDATE TAF201 SET PrdNo = 'P9' WHERE SysNo IN ('Q1', 'Q12')"));
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        direct(QStringLiteral("UPDATE TAQ005 SET PopeSysAggre = 'Q13,Q12' WHERE LoginID = 3"));
        direct(QStringLiteral("UPDATE TAQ005 SET PopeSysAggre = 'Q1' WHERE LoginID = 2"));
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE ObjectNo = 1524 AND LoginID = 3"));
        // Keeps two states apart that look alike as text: NULL means he is not an administrator,
        // an empty string that he is one without any system. Plain toString would give an empty
        // text for both.
        auto systems = [&](int loginId) {
            const Variant v = scalar(QStringLiteral("SELECT PopeSysAggre FROM TAQ005 WHERE LoginID = %1").arg(loginId));
            return v.isNull() ? QStringLiteral("<null>") : v.toString();
        };
        auto super = loggedIn(path, 1);
        auto admins = [&](const char* sys, const char* next, const char* old) {
            call(*super, "RAQ005_SetSystemAdministrators;1",
                 {{"@SysNo", QString::fromLatin1(sys)}, {"@PrdNo", QStringLiteral("P9")}, {"@NewList", QString::fromLatin1(next)},
                  {"@OldList", QString::fromLatin1(old)}});
        };
        // Joining Q1 covers Q13 below it; the one in both lists stays as he is.
        admins("Q1", "-1,2,3", "-1,2");
        // Login 3 had "Q13,Q12". Joining Q1 makes Q13 superfluous, since it lies below Q1, so it
        // is dropped; Q12 stays and Q1 is appended.
        EXPECT_EQ(systems(3), "Q12,Q1");
        EXPECT_EQ(systems(2), "Q1");
        // Logins 2 and 3 are in the old list and not in the new one, so both leave Q1. For login 3
        // that leaves Q12. The -1 stands in both lists and changes nobody.
        admins("Q1", "-1", "-1,2,3");
        EXPECT_EQ(systems(3), "Q12");
        EXPECT_EQ(systems(2), "") << "the last system gone, he is still an administrator";
        // Every top-level system of the product.
        admins("0", "-1,2", "-1");
        EXPECT_EQ(systems(2), "Q1,Q12");

        // One administrator's scope: the old systems not chosen leave, the chosen ones join.
        call(*super, "RAQ005_SetOperatorSystems;1", {{"@LoginID", 3}, {"@NewList", QStringLiteral("Q1")}, {"@OldList", QStringLiteral("Q12")}});
        EXPECT_EQ(systems(3), "Q1");

        call(*super, "RAQ005_RemoveAdministrator;1", {{"@LoginID", 3}});
        EXPECT_EQ(systems(3), "<null>");
        // Adding him a second time must change nothing. The row count below is needed besides
        // rights(), which would hide a second identical row in its set.
        for (int i = 0; i < 2; ++i) call(*super, "RAQ005_AddAdministrator;1", {{"@LoginID", 3}});
        EXPECT_EQ(systems(3), "");
        EXPECT_EQ(rights(3, procedures::RightsSettingObject), QSet<QString>({"103"}));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAQ001 WHERE LoginID = 3 AND ObjectNo = 1524")).toInt(), 1);
        call(*super, "RAQ005_RemoveAdministrator;1", {{"@LoginID", 3}});
        EXPECT_EQ(rights(3, procedures::RightsSettingObject), QSet<QString>({"103"})) << "his rights stay";

        EXPECT_ANY_THROW(call(*super, "RAQ005_AddAdministrator;1", {{"@LoginID", 1}}));
        EXPECT_ANY_THROW(call(*super, "RAQ005_SetOperatorSystems;1",
                              {{"@LoginID", 3}, {"@NewList", QStringLiteral("Q1,%'")}, {"@OldList", QString()}}));
    }
}

// An application is an XML text of requested rights that waits in TAS074. The test checks who may
// delete, rewrite and confirm it, and that its state goes from "0" to "1" on confirmation and back
// to "0" when it is saved again.
TEST_P(RightsAdministrationTest, ApplicationsBelongToTheirApplicantAndAreSetByAnAdministrator)
{
    // Asks for two operations for login 3 on one object. They stand in one attribute, parted by a
    // line break; a reader that follows the XML standard passes such a break on as a blank, so the
    // value cannot be split at line breaks alone.
    const auto application = [](int objectNo) {
        return QStringLiteral("<?xml version=\"1.0\"?><ApplyText count=\"0\" IFGetLeash=\"0\"><OperationView OperationView=\"0\"/>"
                              "<LoginID ID=\"3\"><ObjectID ID=\"%1\"><HandleNo ID=\"101\n102\"/></ObjectID></LoginID></ApplyText>")
            .arg(objectNo);
    };
    for (Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        direct(QStringLiteral("DELETE FROM TAS074"));
        // @ApplyNo goes both ways: empty, it asks for a new application and comes back with the
        // number given; filled, it names the one to rewrite. The applicant sent is a made-up name,
        // so that the row shows whether the server believed it.
        auto save = [&](TADOConnection& conn, const QString& text, const Variant& applyNo = Variant()) {
            TADOStoredProc proc;
            proc.SetConnection(&conn);
            proc.SetProcedureName(QStringLiteral("RAQ001_SaveApply;1"));
            proc.Parameters().Refresh();
            proc.Parameters().ParamByName(QStringLiteral("@ApplyManNo")).SetValue(QStringLiteral("somebody"));
            proc.Parameters().ParamByName(QStringLiteral("@ApplyText")).SetValue(text);
            proc.Parameters().ParamByName(QStringLiteral("@ApplyName")).SetValue(QStringLiteral("申请"));
            proc.Parameters().ParamByName(QStringLiteral("@ApplyNo")).SetValue(applyNo);
            proc.ExecProc();
            return proc.Parameters().ParamByName(QStringLiteral("@ApplyNo")).Value.toInt();
        };
        auto ordinary = loggedIn(path, 2);
        const QString mine = scalar(QStringLiteral("SELECT HandlerNo FROM TAQ005 WHERE LoginID = 2")).toString();
        const int own = save(*ordinary, application(Receipts));
        ASSERT_GT(own, 0);
        EXPECT_EQ(scalar(QStringLiteral("SELECT ApplyManNo FROM TAS074 WHERE ApplyNo = %1").arg(own)).toString(), mine)
            << "the applicant is the session's operator, not a parameter";
        EXPECT_EQ(scalar(QStringLiteral("SELECT ApplyState FROM TAS074 WHERE ApplyNo = %1").arg(own)).toString(), "0");
        EXPECT_ANY_THROW(save(*ordinary, QStringLiteral("<x/>")));
        // application(0) is used only to get a text in which ID="0" occurs once, at the object, so
        // the replacement puts SQL text in the place of the object number and nowhere else.
        EXPECT_ANY_THROW(save(*ordinary, application(0).replace(QStringLiteral("ID=\"0\""), QStringLiteral("ID=\"1 or 1=1\""))));

        auto super = loggedIn(path, 1);
        const int others = save(*super, application(Invoices));
        ordinary = loggedIn(path, 2);
        EXPECT_EQ(thrownMessage([&] { call(*ordinary, "RAQ001_DeleteApplies;1", {{"@ApplyList", QString::number(others)}}); }),
                  QStringLiteral("您不是申请人，不能删除！"));
        EXPECT_EQ(thrownMessage([&] {
                      // One number of the list is the caller's own and the other is not; both are
                      // sent in quotes, a form the procedure has to take. The message differs from
                      // the one for a single foreign application, and the count of 2 further down
                      // shows that his own was not deleted either.
                      call(*ordinary, "RAQ001_DeleteApplies;1", {{"@ApplyList", QStringLiteral("'%1','%2'").arg(own).arg(others)}});
                  }),
                  QStringLiteral("您不是所有勾选记录的申请人，不能删除勾选的记录！"));
        EXPECT_ANY_THROW(save(*ordinary, application(Receipts), others)) << "another's application is not rewritten";
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS074")).toInt(), 2);

        // He administers Q1 (the receipts' Q13 below it), not Q12 of the invoices.
        call(*ordinary, "RAQ001_ConfirmApply;1", {{"@ApplyNo", own}});
        EXPECT_EQ(scalar(QStringLiteral("SELECT ApplyState FROM TAS074 WHERE ApplyNo = %1").arg(own)).toString(), "1");
        // Confirming is judged by the object inside the application, not by its applicant: login 2
        // may confirm the one for the receipts and is refused the one for the invoices, whose
        // state stays "0".
        EXPECT_EQ(thrownMessage([&] { call(*ordinary, "RAQ001_ConfirmApply;1", {{"@ApplyNo", others}}); }),
                  QStringLiteral("您不是 销售发票 的权限管理员。"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT ApplyState FROM TAS074 WHERE ApplyNo = %1").arg(others)).toString(), "0");
        // A rewrite makes it an application not yet set.
        EXPECT_EQ(save(*ordinary, application(Receipts), own), own);
        EXPECT_EQ(scalar(QStringLiteral("SELECT ApplyState FROM TAS074 WHERE ApplyNo = %1").arg(own)).toString(), "0");

        call(*ordinary, "RAQ001_DeleteApplies;1", {{"@ApplyList", QString::number(own)}});
        super = loggedIn(path, 1);
        call(*super, "RAQ001_DeleteApplies;1", {{"@ApplyList", QString::number(others)}});
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS074")).toInt(), 0);
    }
}

} // namespace

// TEST_P only defines the test bodies; they need parameter values before they run. This line
// supplies them for both backends, while the two paths are covered by the loops inside the tests.
ORVIA_BOTH_BACKENDS(RightsAdministrationTest);
