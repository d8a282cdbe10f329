// The small readers, the condition builders of query forms and bill lists, and the
// bill-kind settings, over a real account set on both backends: every condition
// runs against rows and must pick exactly the rows it names.

#include "tests/datamodules/RoutineTest.h"
#include "tests/support/LogIn.h"

#include "database/procedures/approval/ApprovalEngineProcedures.h"
#include "framework/common/DateRoutines.h"
#include "framework/data/datamodules/BillKindSettings.h"
#include "framework/data/datamodules/ApprovalRoutines.h"
#include "framework/data/datamodules/ExamineLists.h"
#include "framework/data/datamodules/LookupRoutines.h"
#include "framework/data/datamodules/ObjectViewers.h"
#include "platform/core/BusinessClock.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// These tests insert a few rows, call one group of routines and compare the answers, some of them
// single values and others conditions for a query. Conditions are judged by what they select:
// picked() runs the text together with its bound arguments and returns the matching keys. Table
// and field names are part of the query text while values are bound, so a bad name has to throw
// and a value with a quote has to match nothing. The later tests change the switches of TAS114
// between calls, which makes the order of inserts, deletes and reads matter. Dates are built in
// UTC by day().
DateTime day(int y, int m, int d, int h = 0, int n = 0) { return DateTime::fromQDateTime(QDateTime(QDate(y, m, d), QTime(h, n), Qt::UTC)); }

// Works as login 5 with handler number E5. Checks that mention E5 therefore concern the logged-in
// operator, and the other handlers exist only as rows that a test inserts.
class LookupRoutinesTest : public RoutineTest {
protected:
    void SetUp() override
    {
        RoutineTest::SetUp();
        // Leaves dm empty when the base set-up was skipped or failed, instead of opening a module
        // without an account set.
        if (IsSkipped() || HasFatalFailure()) return;
        dm = module(5, QStringLiteral("E5"));
    }

    // The keys of the rows of a table that a condition picks, in key order.
    QString picked(const QString& table, const QString& key, const SqlCondition& where)
    {
        // An empty condition becomes 1=1 and so picks every row. DISTINCT is needed because a bill
        // can have several steps, as B4 has in TAW021. All three texts go in with one arg call, so
        // a percent mark inside the condition is not taken for another place to fill. Table and
        // key are pasted in unquoted and must be plain names.
        auto rows = bills::openRows(dm->DBConn,
                                    QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3 ORDER BY %1")
                                        .arg(key, table, where.isEmpty() ? QStringLiteral("1=1") : where.text),
                                    where.args);
        QStringList out;
        for (rows->First(); !rows->Eof(); rows->Next()) out << rows->Fields(0).AsString();
        return out.join(u',');
    }

    std::unique_ptr<TDM> dm;
};

TEST_P(LookupRoutinesTest, ReadersOfOneValueOrList)
{
    // Clears any row the account set already holds for this kind, so that the insert below
    // supplies the only answer.
    direct(QStringLiteral("DELETE FROM TAS003 WHERE BlKindNo = 'TBC001'"));
    direct(QStringLiteral("INSERT INTO TAS003 (BlKindNo, TableName) VALUES ('TBC001', 'TBC001')"));
    direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, AuditMark) VALUES ('K1', 1), ('K2', 0)"));
    // Department 12 starts with the same character as 1 but lies outside its path, 9 is stopped
    // yet sits below 5, and 7 is a stopped department at the top. The subtree and root checks rest
    // on these three.
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, NoPath, StopUseState) VALUES ('1', '/1/', 1), ('12', '/12/', 1), "
                          "('5', '/1/5/', 1), ('9', '/1/5/9/', 0), ('7', '/7/', 0)"));
    // The latest row, department 12, is stopped. Of the two in use, 5 started in 2023 and 1 in
    // 2020, so 5 is the employee's department.
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState, Start1dt) VALUES ('E1', '1', 1, '2020-01-01 00:00:00.000'), "
                          "('E1', '5', 1, '2023-01-01 00:00:00.000'), ('E1', '12', 0, '2024-01-01 00:00:00.000')"));
    direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (7, 'E7', '1'), (8, 'E8', '0')"));

    EXPECT_EQ(GetBlKindTableName(QStringLiteral("TBC001")), QStringLiteral("TBC001"));
    EXPECT_EQ(GetBlKindTableName(QStringLiteral("nope")), QString());
    EXPECT_TRUE(GetBlKindAuditMark(QStringLiteral("K1")));
    EXPECT_FALSE(GetBlKindAuditMark(QStringLiteral("K2")));

    SqlCondition inUse;
    // bind stores the value in the condition under the given name and returns the text that stands
    // for it in the query, so the text and the arguments grow together.
    inUse.text = QStringLiteral("StopUseState = ") + inUse.bind(QStringLiteral("S"), Variant(1));
    Variant first;
    // Only success is checked: three departments are in use and the condition does not say which
    // of them comes first.
    ASSERT_TRUE(GetFieldValue(QStringLiteral("TAF066"), inUse, QStringLiteral("DeptNo"), first));
    QString list;
    ASSERT_TRUE(GetFieldValueList(QStringLiteral("TAF066"), inUse, QStringLiteral("NoPath"), list));
    EXPECT_EQ(list.split(u',').size(), 3);
    SqlCondition none;
    none.text = QStringLiteral("DeptNo = ") + none.bind(QStringLiteral("D"), Variant(QStringLiteral("1' OR '1'='1")));
    // The 42 is a marker: when no row matches, the routine returns false and must leave the
    // caller's variable as it was.
    Variant untouched(42);
    EXPECT_FALSE(GetFieldValue(QStringLiteral("TAF066"), none, QStringLiteral("DeptNo"), untouched));
    EXPECT_EQ(untouched.toInt(), 42);
    // A table name cannot be bound, so one carrying more than a plain name is refused with an
    // exception before it can become part of a query.
    EXPECT_THROW(GetFieldValue(QStringLiteral("TAF066 --"), inUse, QStringLiteral("DeptNo"), first), std::exception);

    EXPECT_EQ(GetEmpDeptNo(QStringLiteral("E1")).toString(), QStringLiteral("5"));
    EXPECT_TRUE(GetEmpDeptNo(QString()).isNull());
    // None of the departments inserted here names a company, so the result is null although the
    // employee has a department.
    EXPECT_TRUE(GetEmpComNo(QStringLiteral("E1")).isNull());

    // Subtrees by whole keys: "/1/" is not a part of "/12/"; a stopped department gives nothing.
    EXPECT_EQ(picked(QStringLiteral("TAF066"), QStringLiteral("DeptNo"), GetDeptSubtreeWhere(QStringLiteral("1"))),
              QStringLiteral("1,5,9"));
    // Emptiness is checked directly, because picked() would read an empty condition as all rows,
    // the opposite of no subtree.
    EXPECT_TRUE(GetDeptSubtreeWhere(QStringLiteral("7")).isEmpty());
    EXPECT_TRUE(GetDeptSubtreeWhere(QString()).isEmpty());

    struct Root {
        const char* key;
        const char* root;
    };
    // The root is the first key in the path: 9 has /1/5/9/ and gives 1, even though 9 itself is
    // stopped. An unknown or empty key gives -1.
    for (const Root& r : {Root{"5", "1"}, Root{"9", "1"}, Root{"12", "12"}, Root{"x", "-1"}, Root{"", "-1"}})
        EXPECT_EQ(GetPathRootCode(QStringLiteral("TAF066"), QStringLiteral("DeptNo"), QStringLiteral("NoPath"),
                                  QString::fromLatin1(r.key)),
                  QString::fromLatin1(r.root))
            << r.key;

    // Login 7 has HandlerTypeNo 1 and login 8 has 0; login 99 has no row at all and counts as not
    // having the rights.
    EXPECT_TRUE(IsAllRightsOperator(7));
    EXPECT_FALSE(IsAllRightsOperator(8));
    EXPECT_FALSE(IsAllRightsOperator(99));
}

TEST_P(LookupRoutinesTest, ConditionsPickExactlyTheRowsTheyName)
{
    // The times sit on the edges of March: B2 is half a second before its end and B3 is the first
    // instant of April.
    direct(QStringLiteral("INSERT INTO TAW025 (BlKindNo, BlNo, AffirmManNo, AffirmTime) VALUES "
                          "('K', 'B1', '1', '2024-03-01 08:00:00.000'), ('K', 'B2', '5', '2024-03-31 23:59:59.500'), "
                          "('K', 'B3', '1', '2024-04-01 00:00:00.000'), ('K', 'B4', '7', '2024-03-15 12:00:00.000')"));
    const QString table = QStringLiteral("TAW025");
    const QString key = QStringLiteral("BlNo");

    // Parties written as "number" or "type_number"; quotes typed in the list are dropped.
    EXPECT_EQ(picked(table, key, BuildCodeListWhere(Variant(QStringLiteral("1,,7")), QStringLiteral("AffirmManNo"),
                                                    QStringLiteral("BlKindNo"))),
              QStringLiteral("B1,B3,B4"));
    // K_5 asks for kind K and party 5, which is B2. X_1 asks for party 1 of kind X, so B1 and B3,
    // which have party 1 under kind K, must not appear.
    EXPECT_EQ(picked(table, key, BuildCodeListWhere(Variant(QStringLiteral("K_5,X_1")), QStringLiteral("AffirmManNo"),
                                                    QStringLiteral("BlKindNo"))),
              QStringLiteral("B2"));
    // Typed quotes are dropped and the rest read as a comma text: "5 OR 1=1" names the
    // parties 5, OR and 1=1, never a condition.
    EXPECT_EQ(picked(table, key, BuildCodeListWhere(Variant(QStringLiteral("5' OR '1'='1")), QStringLiteral("AffirmManNo"),
                                                    QStringLiteral("BlKindNo"))),
              QStringLiteral("B2"));
    // A null list means no restriction, expressed as a condition that is true for each row.
    EXPECT_EQ(BuildCodeListWhere(Variant::null(), QStringLiteral("AffirmManNo"), QStringLiteral("BlKindNo")).text,
              QStringLiteral("(1=1)"));

    // The end date 31 March is compared with "<" against 1 April: its last half second counts.
    const SqlCondition march = BuildDateRangeWhere(day(2024, 3, 1, 9, 30), day(2024, 3, 31, 17, 0), QStringLiteral("AffirmTime"));
    EXPECT_TRUE(march.text.contains(QStringLiteral("AffirmTime < :DateTo")));
    // Stops the test before the second argument is read if the condition did not bind both ends.
    ASSERT_EQ(march.args.size(), 2u);
    EXPECT_EQ(DateTimeToText(march.args.at(1).second.toDateTime()), QStringLiteral("2024-04-01"));
    // The start was given as 09:30, yet B1 at 08:00 on the same day is included: the time of day
    // is dropped at the start of the range too.
    EXPECT_EQ(picked(table, key, march), QStringLiteral("B1,B2,B4"));
    // Without a start date the range is open downwards. The end day counts in full, so B4 at noon
    // on 15 March is in.
    EXPECT_EQ(picked(table, key, BuildDateRangeWhere(DateTime(), day(2024, 3, 15), QStringLiteral("AffirmTime"))),
              QStringLiteral("B1,B4"));
    // With neither date there is nothing to restrict and the condition is empty. The field name is
    // still pasted into the query, so the next check expects a name with extra characters to
    // throw.
    EXPECT_TRUE(BuildDateRangeWhere(DateTime(), DateTime(), QStringLiteral("AffirmTime")).isEmpty());
    EXPECT_THROW(BuildDateRangeWhere(day(2024, 1, 1), DateTime(), QStringLiteral("AffirmTime;--")), std::exception);

    // Approved by the operator; a kind or number holding a quote is a value.
    EXPECT_EQ(picked(table, key, BuildExaminedWhere(QStringLiteral("K"), key, QStringLiteral("1"))), QStringLiteral("B1,B3"));
    EXPECT_EQ(picked(table, key, BuildExaminedWhere(QStringLiteral("K' OR 'a'='a"), key, QStringLiteral("1"))), QString());
    // Two empty bounds give a condition that is always true; the leading space is part of the
    // expected text.
    const SqlCondition range = BuildTextRangeWhere(key, QString(), QString());
    EXPECT_EQ(range.text, QStringLiteral(" (1=1)"));
    // Both bounds are included in the range.
    EXPECT_EQ(picked(table, key, BuildTextRangeWhere(key, QStringLiteral("B2"), QStringLiteral("B3"))), QStringLiteral("B2,B3"));
    SqlCondition both = BuildExaminedWhere(QStringLiteral("K"), key, QStringLiteral("1"));
    // andWith has to bring over the other condition's arguments along with its text. The operator
    // approved B1 and B3, the range starts at B2, and B3 alone meets both.
    both.andWith(BuildTextRangeWhere(key, QStringLiteral("B2"), QString()));
    EXPECT_EQ(picked(table, key, both), QStringLiteral("B3"));

    TClientDataSet dates;
    dates.FieldDefs().Add(QStringLiteral("ID"), ftString, 10);
    dates.FieldDefs().Add(QStringLiteral("Kind"), ftString, 10);
    dates.CreateDataSet();
    dates.AppendRecord({Variant(QStringLiteral("1")), Variant(QStringLiteral("a"))});
    dates.AppendRecord({Variant(QStringLiteral("O'K")), Variant(QStringLiteral("b"))});
    dates.AppendRecord({Variant(QStringLiteral("3")), Variant(QStringLiteral("a"))});
    // The dataset is filtered to kind b before the calls. BuildKeyFilter has to find the rows of
    // kind a in spite of that, and the filter and the count of 1 must be unchanged afterwards.
    dates.SetFilter(QStringLiteral("Kind = 'b'"));
    dates.SetFiltered(true);
    EXPECT_EQ(BuildKeyFilter(dates, QStringLiteral("Kind"), Variant(QStringLiteral("a")), QStringLiteral("ID")),
              QStringLiteral("ID='1' or ID='3'"));
    // The quote inside the ID is doubled, as a text literal in a filter requires.
    EXPECT_EQ(BuildKeyFilter(dates, QStringLiteral("Kind"), Variant(QStringLiteral("b")), QStringLiteral("ID")),
              QStringLiteral("ID='O''K'"));
    // No match yields a comparison with -1 instead of an empty filter, since an empty filter would
    // let all rows through. An empty value is told apart from that case by -2.
    EXPECT_EQ(BuildKeyFilter(dates, QStringLiteral("Kind"), Variant(QStringLiteral("z")), QStringLiteral("ID")),
              QStringLiteral("ID = '-1'"));
    EXPECT_EQ(BuildKeyFilter(dates, QStringLiteral("Kind"), Variant(QString()), QStringLiteral("ID")), QStringLiteral("ID = '-2'"));
    EXPECT_EQ(dates.Filter(), QStringLiteral("Kind = 'b'"));
    EXPECT_EQ(dates.RecordCount(), 1);

    // The result lists the positions of the checked boxes, counted from 1: the first and the third
    // give "1,3".
    EXPECT_EQ(GetCheckedValues(true, false, true), QStringLiteral("1,3"));
    EXPECT_EQ(GetCheckedValues(false, false, false), QString());
    struct Split {
        const char* text;
        int pieces;
    };
    // Empty pieces are kept, also after a closing separator, so "a;" has two. Empty text gives no
    // piece at all, unlike QString::split, which returns one empty piece.
    for (const Split& s : {Split{"a;;b", 3}, Split{"a;", 2}, Split{"", 0}, Split{"a", 1}}) {
        QStringList pieces;
        SplitString(QString::fromLatin1(s.text), u';', pieces);
        EXPECT_EQ(pieces.size(), s.pieces) << s.text;
    }
}

TEST_P(LookupRoutinesTest, ApprovalSelectionsOfBillLists)
{
    // B1 and B2 each wait at one step. B3 differs by its OriginTypeNo of -1 and has no approver
    // row. B4 has finished handle 10 and now waits at handle 20, so its two rows show whether only
    // the open step is read.
    direct(QStringLiteral("INSERT INTO TAW021 (ListNo, OriginTypeNo, BlKindNo, BlNo, HandleNo, Sn, DealWithExamineMark, "
                          "AlreadyExamineMark) VALUES (1, 0, 'K', 'B1', '10', 1, 1, 0), (2, 0, 'K', 'B2', '10', 1, 1, 0), "
                          "(3, -1, 'K', 'B3', '10', 1, 1, 0), (4, 0, 'K', 'B4', '10', 1, 0, 1), (5, 0, 'K', 'B4', '20', 2, 1, 0)"));
    direct(QStringLiteral("INSERT INTO TAW022 (ListNo, ExamineManNo) VALUES (1, 'E5'), (2, 'E6'), (5, 'E5')"));
    direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo, HandlerTypeNo) VALUES (9, 'E9', '1'), (6, 'E6', '0')"));
    direct(QStringLiteral("INSERT INTO TAW025 (BlKindNo, BlNo, AffirmManNo, AffirmTime) VALUES ('K', 'B4', 'E5', '2024-03-31 23:59:59.500')"));
    const QString steps = QStringLiteral("TAW021");
    const QString key = QStringLiteral("BlNo");

    // The handle of the step that is due and not yet done is returned, 20 for B4. A bill without
    // steps gives -1.
    EXPECT_EQ(GetCurrentExamineHandle(QStringLiteral("B4"), QStringLiteral("K")), QStringLiteral("20"));
    EXPECT_EQ(GetCurrentExamineHandle(QStringLiteral("B9"), QStringLiteral("K")), QStringLiteral("-1"));
    EXPECT_FALSE(IsSuperHandler(nullptr, QStringLiteral("E5"))); // the logged-in operator, login id 5
    EXPECT_TRUE(IsSuperHandler(nullptr, QStringLiteral("E9")));
    EXPECT_FALSE(IsSuperHandler(nullptr, QStringLiteral("E6")));
    // E5 is an approver at the open steps of B1 and B4. B2 waits for E6 and is left out.
    EXPECT_EQ(picked(steps, key, BuildPendingExamineWhere(QStringLiteral("K"), key, QStringLiteral("E5"))),
              QStringLiteral("B1,B4"));
    // E9 is named at no step, but as a super handler sees the waiting bills of the kind whoever
    // their approver is. B3 stays out here as well.
    EXPECT_EQ(picked(steps, key, BuildPendingExamineWhere(QStringLiteral("K"), key, QStringLiteral("E9"))),
              QStringLiteral("B1,B2,B4"));

    // A registration naming a real table and fields is offered; one naming what the
    // account set does not have, or too few items, is not.
    direct(QStringLiteral("INSERT INTO TAS089 (BlKindNo, ApplicationType, FieldRegMessage) VALUES "
                          "('K', 1, 'TAW025,BlNo,AffirmManNo,AffirmTime,我确认的,确认,1'), "
                          "('K', 1, 'TAW025,BlNo,AffirmManNo,NoSuchField,坏的,x,2'), "
                          "('K', 1, 'TAW025 WHERE 1=1 --,BlNo,AffirmManNo,AffirmTime,注入,x,3'), "
                          "('K', 1, 'TAW025,BlNo,AffirmManNo'), ('K', 3, 'x,y')"));
    EXPECT_TRUE(HasApplyRegistration(nullptr, QStringLiteral("K")));
    EXPECT_FALSE(HasApplyRegistration(nullptr, QStringLiteral("K2")));
    TClientDataSet regs;
    LoadApplyRegList(QStringLiteral("K"), nullptr, regs);
    // Of the five rows inserted one is left. The count is asserted first because the field reads
    // below need a current record. SelectNm is the fifth item of the registration text and ListSn
    // the seventh.
    ASSERT_EQ(regs.RecordCount(), 1);
    EXPECT_EQ(regs.FieldByName(QStringLiteral("SelectNm")).AsString(), QString::fromUtf8("我确认的"));
    EXPECT_EQ(regs.FieldByName(QStringLiteral("ListSn")).AsInteger(), 1);

    const QString mine = QString::fromUtf8("我确认的");
    // B4 was confirmed half a second before the end of 31 March, so a range up to that day finds
    // it and the next one, ending on 30 March, does not.
    const SqlCondition dates = BuildApplyRegWhere(QStringLiteral("K"), key, mine, 1, 0, day(2024, 3, 1), day(2024, 3, 31), regs);
    EXPECT_EQ(picked(steps, key, dates), QStringLiteral("B4"));
    EXPECT_EQ(picked(steps, key,
                     BuildApplyRegWhere(QStringLiteral("K"), key, mine, 1, 0, day(2024, 3, 1), day(2024, 3, 30), regs)),
              QString());
    // This selection is a built-in one that regs does not list, and with two empty dates the time
    // of approval plays no part.
    EXPECT_EQ(picked(steps, key,
                     BuildApplyRegWhere(QStringLiteral("K"), key, ExaminedSelection, 1, 0, DateTime(), DateTime(), regs)),
              QStringLiteral("B4"));
    // With the two numbers passed as 0 and 1 the condition restricts nothing; an unknown selection
    // name ends the same way instead of failing.
    EXPECT_EQ(BuildApplyRegWhere(QStringLiteral("K"), key, PendingSelection, 0, 1, DateTime(), DateTime(), regs).text,
              QStringLiteral(" 1=1 "));
    EXPECT_EQ(BuildApplyRegWhere(QStringLiteral("K"), key, QStringLiteral("unknown"), 0, 1, DateTime(), DateTime(), regs).text,
              QStringLiteral(" 1=1 "));
    // The employee is now an argument instead of coming from the login. E5 confirmed B4; the same
    // text with a quote in it names nobody; E6, asked for pending bills, gets B2.
    EXPECT_EQ(picked(steps, key,
                     BuildApplyRegManWhere(QStringLiteral("K"), key, mine, nullptr, regs, Variant(QStringLiteral("E5")))),
              QStringLiteral("B4"));
    EXPECT_EQ(picked(steps, key,
                     BuildApplyRegManWhere(QStringLiteral("K"), key, mine, nullptr, regs, Variant(QStringLiteral("E5' OR '1'='1")))),
              QString());
    EXPECT_EQ(picked(steps, key,
                     BuildApplyRegManWhere(QStringLiteral("K"), key, PendingSelection, nullptr, regs, Variant(QStringLiteral("E6")))),
              QStringLiteral("B2"));
}

TEST_P(LookupRoutinesTest, BillKindSettingsFollowTheStartSwitch)
{
    // A and B are in use and shown in the menu, each with one of the two marks. C has both marks
    // but is not shown in the menu, and D has both but is stopped, so C and D must answer false in
    // the table below.
    direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, IfNeedCustomProc, IfNeedIdntNo, IfDisplayInMenu, StopUseState) VALUES "
                          "('A', 1, 0, 1, 1), ('B', 0, 1, 1, 1), ('C', 1, 1, 0, 1), ('D', 1, 1, 1, 0)"));
    direct(QStringLiteral("INSERT INTO TAS089 (BlKindNo, ApplicationType, FieldRegMessage) VALUES ('A', 3, 'x'), ('B', 1, 'y')"));
    struct Case {
        const char* kind;
        bool custom, identity, attach;
    };
    for (const Case& c : {Case{"A", true, false, true}, Case{"B", false, true, true}, Case{"C", false, false, false},
                          Case{"D", false, false, false}, Case{"A' OR '1'='1", false, false, false}}) {
        const QString kind = QString::fromLatin1(c.kind);
        EXPECT_EQ(IsCustomProcBlKind(kind), c.custom) << c.kind;
        EXPECT_EQ(IsCloseBlKind(kind), c.custom) << c.kind;
        EXPECT_EQ(IsIdentityBlKind(kind), c.identity) << c.kind;
        EXPECT_EQ(IsAttachBlKind(kind), c.attach) << c.kind;
        // Holds for each kind of the table, including the stopped one and the one that does not
        // exist.
        EXPECT_TRUE(IsPrintAdmissBlKind(kind));
    }
    EXPECT_TRUE(IsExamineBlKind(QStringLiteral("A")));
    EXPECT_FALSE(IsExamineBlKind(QStringLiteral("B")));
    // C answers true here but false to IsCustomProcBlKind above: this routine does not ask whether
    // the kind is shown in the menu.
    EXPECT_TRUE(IsCustomProcKind(QStringLiteral("C")));
    direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue, StopUseState, OutStartState, IfUserCfg) VALUES "
                          "('IFSTARTExamine', '0', 1, 0, 0)"));
    // An open dataset keeps the rows it has read, so it is closed after the insert to have the new
    // switch read from the table.
    dm->DataSetTAS114.Close();
    EXPECT_FALSE(IsExamineBlKind(QStringLiteral("A")));
}

TEST_P(LookupRoutinesTest, QueriesOverCompaniesStartAtTheirFirstOpeningOrAtNewYear)
{
    // Fixes today at 20 May 2024 for the length of the test, so that New Year is 2024-01-01
    // whenever the test runs.
    ScopedTestClock clock(day(2024, 5, 20, 9));
    direct(QStringLiteral("INSERT INTO TAF022 (ComNo, StartAccountDt, TotalStartAccountDt) VALUES "
                          "('01', '2022-03-15 10:30:00', '2023-01-01'), ('02', '2024-02-01', NULL), "
                          "('03', NULL, NULL), ('O''K', '2021-07-01', NULL)"));
    struct Case {
        Variant list;
        const char* start;
    };
    // The answer is the earlier of the first opening and New Year: company 02 opened on 2024-02-01
    // and still gives 2024-01-01. For 01 the opening of 2022 is used, not the total start of 2023.
    // The list with OR 1=1 must not reach the other companies, since O'K would then give
    // 2021-07-01. A null or empty list also means New Year, not all companies.
    const Case cases[] = {
        {Variant(QStringLiteral("'01','02'")), "2022-03-15"},
        {Variant(QStringLiteral("'02'")), "2024-01-01"},
        {Variant(QStringLiteral("'03'")), "2024-01-01"},
        {Variant(QStringLiteral("'04'")), "2024-01-01"},
        {Variant(QStringLiteral("'O''K'")), "2021-07-01"},
        {Variant(QStringLiteral("'02' OR 1=1")), "2024-01-01"},
        {Variant::null(), "2024-01-01"},
        {Variant(QString()), "2024-01-01"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDefaultStartDate(c.list), QString::fromLatin1(c.start)) << c.list.toStringOr(QStringLiteral("null")).toStdString();
    EXPECT_EQ(GetTotalStartAccountDt(QStringLiteral("01")).date(), QDate(2023, 1, 1));
    // Company 02 has a null date and company 09 does not exist; both come back as an empty
    // DateTime, so the caller cannot tell them apart.
    EXPECT_EQ(GetTotalStartAccountDt(QStringLiteral("02")), DateTime());
    EXPECT_EQ(GetTotalStartAccountDt(QStringLiteral("09")), DateTime());
}

TEST_P(LookupRoutinesTest, ViewersOfAKindAreAListOfEmployeesOrEverybody)
{
    const int type = ReportKindViewers;
    // Before anything is saved the list is empty, and an empty list means that nobody may view,
    // not everybody.
    EXPECT_EQ(GetViewMen(nullptr, type, QString(), QStringLiteral("R1")), QString());
    EXPECT_FALSE(IsViewMan(nullptr, type, QString(), QStringLiteral("E1"), QStringLiteral("R1")));
    // Type, kind and key together identify a row. R1 is saved without a kind, then for kind K, and
    // R2 without a kind; the last save meets the first row again, which leaves three. The text -1
    // stands for everybody.
    SaveViewMen(nullptr, type, QString(), QStringLiteral("R1"), QStringLiteral("E1,E12"));
    SaveViewMen(nullptr, type, QStringLiteral("K"), QStringLiteral("R1"), QStringLiteral("-1"));
    SaveViewMen(nullptr, type, QString(), QStringLiteral("R2"), QString());
    SaveViewMen(nullptr, type, QString(), QStringLiteral("R1"), QStringLiteral("E1, E12,E'3"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAQ017")).toInt(), 3) << "a second save changes the row";
    // The text is returned as it was saved, blank and quote included. Blanks matter only when a
    // name is looked up, where E12 is found behind its blank.
    EXPECT_EQ(GetViewMen(nullptr, type, QString(), QStringLiteral("R1")), QStringLiteral("E1, E12,E'3"));
    struct Case {
        const char* kind;
        const char* emp;
        const char* key;
        bool sees;
    };
    // Whole items are compared, so E is not found inside E1 or E12. An empty employee is refused
    // by a list but accepted under -1. Kind X has no row of its own and does not fall back on the
    // rows of the other kinds.
    const Case cases[] = {
        {"", "E12", "R1", true},   {"", "E'3", "R1", true},  {"", "E", "R1", false},     {"", "", "R1", false},
        {"K", "E9", "R1", true},   {"K", "", "R1", true},    {"", "E1", "R2", false},    {"", "E1", "R3", false},
        {"X", "E1", "R1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsViewMan(nullptr, type, QString::fromLatin1(c.kind), QString::fromLatin1(c.emp), QString::fromLatin1(c.key)),
                  c.sees) << c.kind << '/' << c.emp << '/' << c.key;

    direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E1', '01', '甲', 1), "
                          "('E2', '02', '乙', 1), ('E0', '00', '管理员', 1)"));
    direct(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo) VALUES (1, 'E0'), (2, 'E2'), (3, 'E1')"));
    direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, NoPath, StopUseState) VALUES ('D1', '/D1/', 1)"));
    direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState) VALUES ('E2', 'D1', 1)"));
    TADODataSet candidates;
    // E0 has login 1 and is left out of the candidates. E1 belongs to no department and must still
    // be listed, with an empty path.
    OpenViewManCandidates(nullptr, candidates);
    QStringList seen;
    for (candidates.First(); !candidates.Eof(); candidates.Next())
        seen << candidates.FieldByName(QStringLiteral("ID")).AsString() + u':' + candidates.FieldByName(QStringLiteral("NoPath")).AsString();
    EXPECT_EQ(seen.join(u','), QStringLiteral("E1:,E2:/D1/"));
}

TEST_P(LookupRoutinesTest, ApprovalActionsOfAKindAndTheLocksOfABill)
{
    // Done before the login and the questions below, since the action names are partly answered by
    // the approval engine.
    approval::registerApprovalEngineProcedures();
    // The engine answers the super user for any kind.
    addOperator(*db, 1, QStringLiteral("pw"));
    ASSERT_EQ(logIn(dm->DBConn, 1, QStringLiteral("pw")), 0);
    // F has both a started flow and its own procedure, G only a flow that is not in force yet, P
    // only its own procedure, and Z neither.
    direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, ExamineFlowIfStart, ExamineFlowIfInure, IfNeedCustomProc) VALUES "
                          "('F', 1, 1, 1), ('G', 1, 0, 0), ('P', 0, 0, 1), ('Z', 0, 0, 0)"));
    const QString flow = QStringLiteral("VQ_2_actDyFlowView,VQ_2_actRefresh,VQ_2_ActiDyInfoView");
    const QString own = QStringLiteral("VQ_2_actDyFlowView,VQ_2_actRefresh,VQ_2_actViewAuditPop");
    // The started flow goes before the kind's own procedure, so F gets the flow actions only.
    EXPECT_EQ(GetExamineActionNames(QStringLiteral("F")), flow);
    // G has ExamineFlowIfInure 0, and that adds the one further action at the end of the list.
    EXPECT_EQ(GetExamineActionNames(QStringLiteral("G")), flow + QStringLiteral(",VQ_2_ActExamineInure"));
    EXPECT_EQ(GetExamineActionNames(QStringLiteral("P")), own);
    EXPECT_EQ(GetExamineActionNames(QStringLiteral("Z")), QString());
    // With approvals switched off a kind offers its own procedure's actions, if any.
    direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue, StopUseState, OutStartState, IfUserCfg) VALUES "
                          "('IFSTARTExamine', '0', 1, 0, 0)"));
    // With the switch off F falls back to its own procedure and gets the list P had, while G has
    // none to fall back to.
    EXPECT_EQ(GetExamineActionNames(QStringLiteral("F")), own);
    EXPECT_EQ(GetExamineActionNames(QStringLiteral("G")), QString());

    direct(QStringLiteral("CREATE TABLE IF NOT EXISTS TBC003 (ID int, BlKindNo varchar(30), BlNo varchar(30), LimitPrcExamineMark int)"));
    // A price lock needs the mark 2, so S1 has one and S2, with 1, has not. S3 carries a 2 under
    // another kind and must not be found when asked for as TBC003.
    direct(QStringLiteral("INSERT INTO TBC003 (BlKindNo, BlNo, LimitPrcExamineMark) VALUES ('TBC003', 'S1', 2), ('TBC003', 'S2', 1), "
                          "('TBC003_2', 'S3', 2)"));
    // The credit lock comes from this table and needs the state 1: S2 is locked and S1, with 0, is
    // not, the reverse of the price lock.
    direct(QStringLiteral("INSERT INTO TAF218 (BlKindNo, BlNo, CredStandingExamineState) VALUES ('TBC003', 'S2', 1), ('TBC003', 'S1', 0)"));
    struct Case {
        const char* kind;
        const char* no;
        bool price, credit;
    };
    for (const Case& c : {Case{"TBC003", "S1", true, false}, Case{"TBC003", "S2", false, true},
                          Case{"TBC003", "S3", false, false}, Case{"TBC003", "S1' OR '1'='1", false, false}}) {
        // The dash is a marker. A routine that finds no lock must leave the message alone, so it
        // is set again before the second call, as the first may have replaced it.
        QString message = QStringLiteral("-");
        EXPECT_EQ(HasLimitPriceExamine(QString::fromLatin1(c.kind), Variant(QString::fromLatin1(c.no)), true, message),
                  c.price) << c.no;
        EXPECT_EQ(message, c.price ? QStringLiteral("已进行限价审批") : QStringLiteral("-")) << c.no;
        message = QStringLiteral("-");
        EXPECT_EQ(HasCreditExamine(QString::fromLatin1(c.kind), Variant(QString::fromLatin1(c.no)), true, message),
                  c.credit) << c.no;
        EXPECT_EQ(message, c.credit ? QStringLiteral("已进行失信审批") : QStringLiteral("-")) << c.no;
    }
    // Not asked: no lock, the message as it was.
    QString message = QStringLiteral("-");
    // S1 has a price lock and S2 a credit lock, so false can only come from the third argument
    // being off.
    EXPECT_FALSE(HasLimitPriceExamine(QStringLiteral("TBC003"), Variant(QStringLiteral("S1")), false, message));
    EXPECT_FALSE(HasCreditExamine(QStringLiteral("TBC003"), Variant(QStringLiteral("S2")), false, message));
    EXPECT_EQ(message, QStringLiteral("-"));
}

TEST_P(LookupRoutinesTest, EachMarkOfAKindIsCombinedWithItsStartSwitchWhenRead)
{
    direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, ExamineFlowIfStart, AttachIfStart) VALUES ('K', 1, 1), ('N', 0, 0)"));
    // N has a single audit level switched on and a NULL for the third one, which has to read as
    // off.
    direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck, IfNeedAudit, IfNeedAudit2, IfNeedAudit3, IfNeedClose) "
                          "VALUES ('K', 1, 1, 1, 1, 1), ('N', 0, 1, 0, NULL, 0)"));
    // Writes the marks as eight digits in the order of the list, so that a whole reading is
    // compared at once and a wrong mark shows by its position.
    const auto marks = [](const char* kind) {
        const BillKindMarks m = ReadBillKindMarks(QString::fromLatin1(kind));
        QString out;
        for (bool b : {m.examineFlow, m.attach, m.check, m.audit, m.audit2, m.audit3, m.close, m.hasLevels})
            out += b ? u'1' : u'0';
        return out;
    };
    EXPECT_EQ(marks("K"), QStringLiteral("11111111"));
    // The fourth digit is the audit mark of N, and the last, hasLevels, is set as well. For a kind
    // without rows all eight are 0.
    EXPECT_EQ(marks("N"), QStringLiteral("00010001"));
    EXPECT_EQ(marks("none"), QStringLiteral("00000000"));
    EXPECT_EQ(marks("K' OR '1'='1"), QStringLiteral("00000000"));

    struct Case {
        const char* row; // a TAS114 row of one switch
        const char* k;   // the marks of K it leaves
    };
    // Without any row the switches count as on, as the reading of K above shows. The audit switch
    // clears the check mark and the three audit marks but leaves hasLevels. A value of 0 with
    // blanks around it is still off, and so is NULL. With IfUserCfg 1 the value is ignored and
    // StopUseState decides: '1' with state 0 is off, '0' with state 1 is on. Without it the value
    // alone counts, as the last row shows.
    const Case cases[] = {
        {"('IFSTARTExamine', '0', 1, 0, 0)", "01111111"},
        {"('IFSTARTATTACH', ' 0 ', 1, 0, 0)", "10111111"},
        {"('IFSTARTAudit', '0', 1, 0, 0)", "11000011"},
        {"('IFSTARTCLOSE', '0', 1, 0, 0)", "11111101"},
        // A switch the user sets is read from his in-use setting.
        {"('IFSTARTAudit', '1', 0, 1, 1)", "11000011"},
        {"('IFSTARTAudit', '0', 1, 1, 1)", "11111111"},
        {"('IFSTARTExamine', NULL, NULL, 0, 0)", "01111111"},
        {"('IFSTARTExamine', '1', 0, 0, 0)", "11111111"},
    };
    for (const Case& c : cases) {
        direct(QStringLiteral("INSERT INTO TAS114 (CfgNo, CfgValue, StopUseState, OutStartState, IfUserCfg) VALUES ") +
               QString::fromLatin1(c.row));
        EXPECT_EQ(marks("K"), QString::fromLatin1(c.k)) << c.row;
        // The first digit is the mark for the examine flow, so this checks that the separate
        // routine agrees with the full reading.
        EXPECT_EQ(IsExamineFlowStarted(QStringLiteral("K")), c.k[0] == '1') << c.row;
        // Each case must meet its own switch alone; a row left over would switch off marks in the
        // next one.
        direct(QStringLiteral("DELETE FROM TAS114"));
    }
    // The kinds keep their own settings: the switch turned on again brings them back.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS033 WHERE IFNeedCheck = 1 AND IfNeedClose = 1")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS030 WHERE ExamineFlowIfStart = 1 AND AttachIfStart = 1")).toInt(),
              1);
}

ORVIA_BOTH_BACKENDS(LookupRoutinesTest);

} // namespace
