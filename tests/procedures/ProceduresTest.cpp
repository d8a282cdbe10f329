// The account set's procedures called by name on real databases of both
// backends, over the seed: numbering (also two sessions at once), login
// results, password verifiers, rights lists and restrictions, the pool and the
// operation log.
#include "tests/support/ProcedureFixture.h"
#include "database/procedures/PasswordVerifier.h"
#include "database/procedures/ProcedureSupport.h"
#include "platform/core/BusinessClock.h"

#include <QDate>
#include <QSet>
#include <atomic>
#include <set>
#include <thread>

using namespace orvia;
using namespace orvia::testing;
using seed::seeded::OperatorLoginId;
using seed::seeded::SuperUserLoginId;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own, which the
// instantiation at the end of the file refers to.
class ProceduresTest : public ProcedureTest {};

TEST_P(ProceduresTest, BillNumbersFollowTheKindsNumberingSettings)
{
    // The day in a number is the business clock's.
    const ScopedTestClock clock(DateTime::fromParts(2024, 2, 29, 23, 59, 58));
    // The clock is set two seconds before midnight of a leap day, and the expected text is that
    // day as two digits each of year, month and day.
    const QString day = QStringLiteral("240229");
    procedures::ProcSql sql(*suite);
    // NowBNPType chooses the form of the number, as the expected values show: 1 gives the bare
    // serial 0001 and leaves the prefix JA out, 2 gives JB0001, and NULL gives prefix, day and
    // serial, JH2402290001.
    sql.execute(QStringLiteral("INSERT INTO TAS030 (BlKindNo, UserIdntNo, NowBNPType) VALUES ('TK1', 'JA', 1)"));
    sql.execute(QStringLiteral("INSERT INTO TAS030 (BlKindNo, UserIdntNo, NowBNPType) VALUES ('TK2', 'JB', 2)"));
    sql.execute(QStringLiteral("INSERT INTO TAS030 (BlKindNo, UserIdntNo, NowBNPType) VALUES ('TK3', 'JH', NULL)"));
    const struct {
        const char* kind;
        int count;
        QString expected;
    } cases[] = {
        {"TK1", 1, "0001"},
        {"TK1", 2, "0002,0003"},
        {"tk1", 1, "0004"}, // kinds compare without regard to case
        {"TK2", 1, "JB0001"},
        {"TK3", 3, "JH" + day + "0001,JH" + day + "0002,JH" + day + "0003"},
        {"TBC001", 1, "JD" + day + "0001"}, // seeded kind
        {"TNOKIND", 1, day + "0001"},       // a kind without settings: date and daily serial
    };
    // The cases share their counters and depend on their order: TK1 draws 0001, then 0002 and
    // 0003, so tk1 goes on with 0004. Moving or adding a case changes the numbers expected after
    // it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Asked before each draw, GetBillNoForNew must name the first number of the list that
        // GetBillNoForSave then hands out. If asking used the number up, the draw after it would
        // begin one higher.
        const Variant shown = call("GetBillNoForNew", {{"@BLTYSN", c.kind}})["@BLNO"];
        EXPECT_EQ(shown.toString(), c.expected.section(u',', 0, 0)) << "the next number is shown, not drawn";
        EXPECT_EQ(call("GetBillNoForSave;1", {{"@BLTYSN", c.kind}, {"@Num", c.count}})["@BLNO"].toString(), c.expected);
    }
    // A count of zero and an empty kind are errors, not an empty list of numbers.
    EXPECT_THROW(call("GetBillNoForSave", {{"@BLTYSN", "TK1"}, {"@Num", 0}}), EDatabaseError);
    EXPECT_THROW(call("GetBillNoForSave", {{"@BLTYSN", ""}, {"@Num", 1}}), EDatabaseError);
}

TEST_P(ProceduresTest, DailyNumbersStartAgainEachDayAndPrefixesAreUnique)
{
    procedures::ProcSql sql(*suite);
    // Type 3, written out, gives the same form as NULL in the test before: prefix, day and serial.
    sql.execute(QStringLiteral("INSERT INTO TAS030 (BlKindNo, UserIdntNo, NowBNPType) VALUES ('TK3', 'JH', 3)"));
    const auto draw = [&] { return call("GetBillNoForSave", {{"@BLTYSN", "TK3"}, {"@Num", 1}})["@BLNO"].toString(); };
    {
        const ScopedTestClock clock(DateTime::fromParts(2006, 3, 25, 9, 0, 0));
        EXPECT_EQ(draw(), QStringLiteral("JH0603250001"));
        EXPECT_EQ(draw(), QStringLiteral("JH0603250002"));
    }
    {
        // One second past midnight the serial is 0001 again although the day before had reached
        // 0002; the day inside the number keeps the two apart.
        const ScopedTestClock clock(DateTime::fromParts(2006, 3, 26, 0, 0, 1));
        EXPECT_EQ(draw(), QStringLiteral("JH0603260001"));
    }
    // Two kinds never share a prefix (whatever its case); kinds without one may.
    EXPECT_THROW(sql.execute(QStringLiteral("INSERT INTO TAS030 (BlKindNo, UserIdntNo) VALUES ('TK4', 'jh')")), EDatabaseError);
    // JD already belongs to the seeded kind TBC001, so changing a prefix to it is refused just as
    // inserting a taken one is.
    EXPECT_THROW(sql.execute(QStringLiteral("UPDATE TAS030 SET UserIdntNo = 'JD' WHERE BlKindNo = 'TK3'")), EDatabaseError);
    // Two empty prefixes and a NULL go in together; the check is that this statement does not
    // throw.
    sql.execute(QStringLiteral("INSERT INTO TAS030 (BlKindNo, UserIdntNo) VALUES ('TK5', ''), ('TK6', ''), ('TK7', NULL)"));
}

TEST_P(ProceduresTest, SequencesCountPerKeyIgnoringCase)
{
    // The keys TAW021 and taw021 share one counter and give 1 and 2, while PopeNo has its own and
    // starts at 1.
    EXPECT_EQ(call("GetIncNumber", {{"@Key", "TAW021"}})["@value"].toInt(), 1);
    EXPECT_EQ(call("getincnumber;1", {{"@Key", "taw021"}})["@value"].toInt(), 2);
    EXPECT_EQ(call("GetIncNumber", {{"@Key", "PopeNo"}})["@value"].toInt(), 1);
    // A sequence never meets the bill numbers of a kind of the same name.
    EXPECT_EQ(call("GetBillNoForSave", {{"@BLTYSN", "TAW021"}, {"@Num", 1}})["@BLNO"].toString().right(4), "0001");
    // A key of blanks alone counts as no key and is refused.
    EXPECT_THROW(call("GetIncNumber", {{"@Key", " "}}), EDatabaseError);
    // "@Num" values at once: the last is returned, the next draw follows it; a count out of range draws nothing.
    EXPECT_EQ(call("GetIncNumber", {{"@Key", "TAW021"}, {"@Num", 5}})["@value"].toInt(), 7);
    // After 1 and 2, five values at once are 3 to 7, hence the 7 above. The refused counts must
    // leave the counter there, which the draw of 8 below confirms.
    for (int bad : {0, -1, 100001}) EXPECT_THROW(call("GetIncNumber", {{"@Key", "TAW021"}, {"@Num", bad}}), EDatabaseError) << bad;
    EXPECT_EQ(call("GetIncNumber", {{"@Key", "TAW021"}})["@value"].toInt(), 8);
}

// Two sessions draw at the same time, each call in its own transaction as the
// data server runs it; every number is handed out once.
TEST_P(ProceduresTest, TwoSessionsDrawingAtOnceNeverShareANumber)
{
    // Numbers drawn by each session, not calls made: the first makes 100 calls for one number, the
    // second 50 calls for two. The step has to divide this count, or a session would draw more
    // than its share.
    constexpr int perSession = 100;
    // Both vectors get their full size before the threads start, and each thread touches only its
    // own element, so no lock is needed. The main thread reads them after the joins.
    std::vector<QStringList> drawn(2);
    std::vector<QString> errors(2);
    std::vector<std::thread> threads;
    for (int s = 0; s < 2; ++s)
        threads.emplace_back([&, s] {
            // An exception that left the thread function would end the whole test program, so its
            // text is kept and compared with an empty string after the joins.
            try {
                auto conn = connect(30);
                // One session asks for one number at a time, the other for two.
                const int step = s + 1;
                for (int i = 0; i < perSession; i += step)
                    drawn[s] << callProcedure(*conn, QStringLiteral("GetBillNoForSave"),
                                              {{"@BLTYSN", "TBC001"}, {"@Num", step}})["@BLNO"]
                                    .toString()
                                    .split(u',');
            } catch (const std::exception& e) {
                errors[s] = QString::fromUtf8(e.what());
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(errors[0], QString());
    EXPECT_EQ(errors[1], QString());
    QSet<QString> all;
    for (const QStringList& list : drawn)
        for (const QString& n : list) all.insert(n);
    // A number handed out twice falls together in the set and leaves it smaller than 200.
    EXPECT_EQ(all.size(), 2 * perSession);
    // After 200 draws the next serial is 0201, so the sessions together left no gap and drew
    // nothing beyond what they received.
    EXPECT_EQ(call("GetBillNoForSave", {{"@BLTYSN", "TBC001"}, {"@Num", 1}})["@BLNO"].toString().right(4), "0201");
}

// Sessions that draw the first number of the same new counters at once: each one
// is added once and every session gets a number of its own, none an error.
TEST_P(ProceduresTest, SessionsAddingTheSameNewCounterAtOnceEachGetANumber)
{
    constexpr int sessions = 4, keys = 40;
    // One inner list per session, filled in key order, so that the entry at k is what the session
    // got for key k.
    std::vector<std::vector<int>> counters(sessions), bills(sessions);
    std::vector<QString> errors(sessions);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int s = 0; s < sessions; ++s)
        threads.emplace_back([&, s] {
            try {
                auto conn = connect(30);
                // Each session counts itself once it is connected and then yields until all four
                // have done so. Without this gate the time taken to connect would spread the
                // sessions out, and the first one might create the counters alone.
                ++ready;
                while (ready < sessions) std::this_thread::yield();
                for (int k = 0; k < keys; ++k) {
                    counters[s].push_back(callProcedure(*conn, QStringLiteral("GetIncNumber"),
                                                        {{"@Key", QStringLiteral("RACE%1").arg(k)}})["@value"]
                                              .toInt());
                    // The same name serves as a bill kind, whose counter is separate and also
                    // starts at 1. The kind has no settings row, so its number is the day and a
                    // serial; the last four digits, 0003 read as 3, are the serial alone.
                    bills[s].push_back(callProcedure(*conn, QStringLiteral("GetBillNoForSave"),
                                                     {{"@BLTYSN", QStringLiteral("RACE%1").arg(k)}, {"@Num", 1}})["@BLNO"]
                                           .toString()
                                           .right(4)
                                           .toInt());
                }
            } catch (const std::exception& e) {
                errors[s] = QString::fromUtf8(e.what());
            }
        });
    for (auto& t : threads) t.join();
    for (int s = 0; s < sessions; ++s) EXPECT_EQ(errors[s], QString()) << "session " << s;
    for (int k = 0; k < keys; ++k) {
        std::set<int> counter, bill;
        for (int s = 0; s < sessions; ++s) {
            // A session stopped by an error has shorter lists. The bounds keep the check from
            // reading past their end, and the absent number then shows up in the comparison below.
            if (k < int(counters[s].size())) counter.insert(counters[s][k]);
            if (k < int(bills[s].size())) bill.insert(bills[s][k]);
        }
        // Four sessions draw once for each key, so the set must be exactly 1 to 4: a number given
        // twice makes it smaller, and a skipped one brings in a 5.
        EXPECT_EQ(counter, (std::set<int>{1, 2, 3, 4})) << "counter " << k;
        EXPECT_EQ(bill, (std::set<int>{1, 2, 3, 4})) << "bill kind " << k;
    }
}

TEST_P(ProceduresTest, LoginGivesItsResultCodes)
{
    // LoginVerify is given the digest of a password, not its text, so the cases below pass
    // digests; only the empty password goes in as an empty string.
    const QString right = procedures::passwordDigest(QStringLiteral("123456"));
    const QString admin = procedures::passwordDigest(QStringLiteral("admin"));
    procedures::ProcSql sql(*suite);
    // A third operator whose employee is stopped, and a fourth with an empty password.
    sql.execute(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpNm, StopUseState) VALUES ('0003', 'stopped', 0)"));
    sql.execute(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo) VALUES (3, '0003')"));
    // Operator 3 gets a valid password, so that the stopped employee is the only thing that keeps
    // him from result 0.
    procedures::setOperatorPassword(*suite, 3, right);
    sql.execute(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpNm, StopUseState) VALUES ('0004', 'empty', 1)"));
    sql.execute(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo) VALUES (4, '0004')"));
    // An empty password is still a password with a verifier: operator 4 logs in with an empty
    // string, while operator 5, who has no verifier, gets 2.
    procedures::setOperatorPassword(*suite, 4, QString());
    // An operator without any verifier cannot log in.
    sql.execute(QStringLiteral("INSERT INTO TAQ005 (LoginID, HandlerNo) VALUES (5, '0002')"));

    // The results are 0 for an accepted login, 1 for a LoginID that is unknown or null, 2 for a
    // wrong password and 3 for a stopped employee. The digest is compared with regard to case, so
    // its upper-case form gives 2.
    const struct {
        Variant loginId;
        QString password;
        int result;
    } cases[] = {
        {OperatorLoginId, right, 0},
        {SuperUserLoginId, admin, 0},
        {OperatorLoginId, admin, 2},
        {OperatorLoginId, right.toUpper(), 2},
        {OperatorLoginId, QString(), 2},
        {99, right, 1},
        {Variant::null(), right, 1},
        {3, right, 3},
        {3, admin, 2}, // a stopped operator's state is told only with the right password
        {4, QString(), 0},
        {4, procedures::passwordDigest(QStringLiteral(" ")), 2},
        {5, right, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.loginId.toString().toStdString() + " " + c.password.toStdString());
        CallResult r = call("LoginVerify;1", {{"@LoginID", c.loginId}, {"@Password", c.password}});
        EXPECT_EQ(r["@Result"].toInt(), c.result);
        if (c.result == 0) {
            EXPECT_FALSE(r["@HandlerNo"].toString().isEmpty());
            EXPECT_FALSE(r["@LoginTime"].isEmpty());
        } else {
            // A refused login leaves the outputs NULL, also with result 3, where the password was
            // right.
            EXPECT_TRUE(r["@HandlerNo"].isNull());
            EXPECT_TRUE(r["@LoginTime"].isNull());
        }
    }
    // The handler is the employee's number, 0002, and not the LoginID 2.
    CallResult ok = call("LoginVerify", {{"@LoginID", OperatorLoginId}, {"@Password", right}});
    EXPECT_EQ(ok["@HandlerNo"].toString(), "0002");
    EXPECT_EQ(ok["@HandlerNm"].toString(), "采购员");
}

TEST_P(ProceduresTest, StoredVerifiersAreSaltedHashesNotTheDigest)
{
    const QString digest = procedures::passwordDigest(QStringLiteral("123456"));
    // The digest's form is pinned here because stored verifiers are made from it: the same digest
    // in another form, even in upper case, would no longer match them.
    EXPECT_EQ(digest, "e10adc3949ba59abbe56e057f20f883e");
    const QString stored = scalar(QStringLiteral("SELECT Verifier FROM TAQ005_Verifier WHERE LoginID = 2")).toString();
    EXPECT_TRUE(stored.startsWith(u"pbkdf2-sha256$"));
    // Compared without regard to case, so that a digest stored in capitals would be found as well.
    EXPECT_FALSE(stored.contains(digest, Qt::CaseInsensitive));
    EXPECT_TRUE(procedures::checkPasswordVerifier(stored, digest));
    // The same password gives a different verifier each time (a fresh salt).
    const QString again = procedures::makePasswordVerifier(digest, 1000);
    EXPECT_NE(again, procedures::makePasswordVerifier(digest, 1000));
    EXPECT_TRUE(procedures::checkPasswordVerifier(again, digest));
    // Damaged verifiers match nothing.
    QString flipped = again;
    // Turns a final 0 into 1 and any other final character into 0, so the copy surely differs from
    // the original while its length and fields stay the same.
    flipped[flipped.size() - 1] = flipped.back() == u'0' ? u'1' : u'0';
    // The bare digest is among the cases: stored as it is, it must not pass as a verifier of
    // itself. The last case keeps everything from the third field on and changes the name in
    // front, so a verifier of an unknown scheme fails even when the rest is right.
    for (const QString& bad : {flipped, QString(), QStringLiteral("pbkdf2-sha256$0$00$00"), digest,
                               QString(QStringLiteral("plain$1000$") + again.section(u'$', 2))})
        EXPECT_FALSE(procedures::checkPasswordVerifier(bad, digest)) << bad.toStdString();
    // No verifier is in the table twice, and no row keeps a digest.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAQ005_Verifier")).toInt(), 2);
}

TEST_P(ProceduresTest, RightsListsOfTheOperatorDifferFromTheSuperUsersAndFollowChanges)
{
    // The seed's two bill kinds' objects (the modules add objects of their own).
    const auto objects = [&](int login) {
        // The filter keeps the order of the rows, so the comparisons below check the order the
        // procedure returns as well as its content.
        QStringList out = call("GetObjectList;1", {{"@LoginID", login}}).firstColumn();
        out.removeIf([](const QString& o) { return o != u"2201" && o != u"2202"; });
        return out;
    };
    const auto handles = [&](int login, int object) {
        return call("GetOperateList;1", {{"@LoginID", login}, {"@ObjectNo", object}}).firstColumn();
    };
    EXPECT_EQ(objects(SuperUserLoginId), QStringList({"2201", "2202"}));
    EXPECT_EQ(objects(OperatorLoginId), QStringList({"2201"}));
    EXPECT_EQ(handles(SuperUserLoginId, 2201), QStringList({"104", "201", "203", "204", "207", "251", "252", "2760"}));
    EXPECT_EQ(handles(OperatorLoginId, 2201), QStringList({"104", "201"}));
    // An object without rights gives an empty list and no error, and so does the unknown LoginID
    // 99 below.
    EXPECT_EQ(handles(OperatorLoginId, 2202), QStringList());
    EXPECT_EQ(objects(99), QStringList());

    // One row in TAQ001 brings object 2202 into the object list and its operation into the other.
    // No login lies between the insert and the calls, so a change of rights takes effect at the
    // next call.
    procedures::ProcSql(*suite).execute(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 2202, '104')"));
    EXPECT_EQ(objects(OperatorLoginId), QStringList({"2201", "2202"}));
    EXPECT_EQ(handles(OperatorLoginId, 2202), QStringList({"104"}));
}

TEST_P(ProceduresTest, RestrictionListsAndLimits)
{
    procedures::ProcSql sql(*suite);
    // A second restricted object: named companies, no company at all for employees, months back.
    sql.execute(QStringLiteral("INSERT INTO TAQ010 (LoginID, ObjectNo, CompanyList, DeptList, EmployeeList, OperationType, "
                               "LeashMonth, EndDt) VALUES (2, 2202, '01, 03,01', '-1', ',', '7,8', 3, '2030-01-31')"));
    // Outside the test clock's block the expected dates come from the machine's day, so the
    // business clock has to agree with it there.
    const QString firstOfYear = QDate(QDate::currentDate().year(), 1, 1).toString(Qt::ISODate);
    // The flag is the procedure's @Success. True means that nothing is restricted, and the rows
    // are then empty; false means that only the values in the rows are allowed.
    const struct {
        const char* procedure;
        int login;
        int object;
        bool unrestricted;
        QStringList rows;
    } cases[] = {
        {"GetComList;1", 2, 2201, true, {}},
        {"GetDeptList;1", 2, 2201, false, {"02"}}, // his own department
        {"GetEmptList;1", 2, 2201, true, {}},
        {"GetOperTypeList;1", 2, 2201, true, {}}, // an empty business-type list restricts nothing
        {"GetCustList;1", 2, 2201, true, {}},
        {"GetComList;1", 2, 2202, false, {"01", "03"}},
        {"GetDeptList;1", 2, 2202, true, {}},
        {"GetEmptList;1", 2, 2202, false, {"-1"}}, // a list naming nobody lets nobody through
        {"GetOperTypeList;1", 2, 2202, false, {"7", "8"}},
        {"GetComList;1", 1, 2202, true, {}},  // the super user
        {"GetComList;1", 2, 9999, true, {}},  // no restriction row
    };
    // For object 2202 the company list '01, 03,01' becomes 01 and 03, trimmed and without the
    // repeat. A stored department list of -1 means no restriction, whereas the employee list ','
    // is a restriction that names nobody and comes back as the row -1. The two uses of -1 must not
    // be confused.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.procedure) + " " + std::to_string(c.object) + " " + std::to_string(c.login));
        CallResult r = call(c.procedure, {{"@LoginID", c.login}, {"@ObjectNo", c.object}, {"@handleNo", 104},
                                          {"@BillDatetime", BusinessClock::today()}});
        EXPECT_EQ(r["@Success"].toBool(), c.unrestricted);
        EXPECT_EQ(r.firstColumn(), c.rows);
    }
    // Asks for the operator with LoginID 2 and reads the one output named; the super user is asked
    // separately in the last check.
    const auto single = [&](const char* procedure, const char* out, int object) {
        return call(procedure, {{"@LoginID", 2}, {"@ObjectNo", object}, {"@handleNo", 201}})[out];
    };
    EXPECT_EQ(single("GetStartTimeList;1", "@StartTime", 2201).toString(), firstOfYear);
    EXPECT_EQ(single("GetEndTimeList;1", "@EndTime", 2201).toString(), "");
    EXPECT_EQ(single("GetStartTimeList;1", "@StartTime", 2202).toString(),
              QDate::currentDate().addMonths(-3).toString(Qt::ISODate));
    // The stored EndDt, 2030-01-31, is not what comes back: with LeashMonth at 3 the range ends on
    // the current day and starts three months before it.
    EXPECT_EQ(single("GetEndTimeList;1", "@EndTime", 2202).toString(), QDate::currentDate().toString(Qt::ISODate));
    {
        // A moving range ends on the business clock's day; three months before 31 May is 29 February.
        const ScopedTestClock clock(DateTime::fromParts(2024, 5, 31, 8, 0, 0));
        EXPECT_EQ(single("GetStartTimeList;1", "@StartTime", 2202).toString(), "2024-02-29");
        EXPECT_EQ(single("GetEndTimeList;1", "@EndTime", 2202).toString(), "2024-05-31");
    }
    EXPECT_EQ(single("GetMoneyList;1", "@Money", 2201).toCurrency(), Currency::fromInt(50000));
    // No limit on the amount is given as NULL, for an object without one and also for the super
    // user on object 2201, where the operator is held to 50000.
    EXPECT_TRUE(single("GetMoneyList;1", "@Money", 2202).isNull());
    EXPECT_TRUE(call("GetMoneyList;1", {{"@LoginID", 1}, {"@ObjectNo", 2201}, {"@handleNo", 201}})["@Money"].isNull());
}

TEST_P(ProceduresTest, PoolEntriesAndTheOperationLog)
{
    const auto poolRows = [&] { return scalar(QStringLiteral("SELECT COUNT(*) FROM TCC010 WHERE BlKindNo = 'TCA004' AND BlNo = 'X1'")).toInt(); };
    // The number given at the first entry is kept, because the later calls for the same bill have
    // to return it unchanged.
    const QString caNo = call("CA_Etner;1", {{"@BlKindNo", "TCA004"}, {"@BlNo", "X1"}})["@CANo"].toString();
    EXPECT_FALSE(caNo.isEmpty());
    EXPECT_EQ(poolRows(), 1);
    // Entering again or updating keeps the one entry and its number.
    EXPECT_EQ(call("CA_Etner", {{"@BlKindNo", "TCA004"}, {"@BlNo", "X1"}})["@CANo"].toString(), caNo);
    EXPECT_EQ(call("CA_Update;1", {{"@BlKindNo", "TCA004"}, {"@BlNo", "X1"}})["@CANo"].toString(), caNo);
    EXPECT_EQ(poolRows(), 1);
    // Updating a bill that is not yet in the pool enters it: once X1 is deleted, X2 is the one row
    // counted below.
    call("CA_Update;1", {{"@BlKindNo", "TCA004"}, {"@BlNo", "X2"}});
    call("CA_Delete;1", {{"@BlKindNo", "TCA004"}, {"@BlNo", "X1"}});
    EXPECT_EQ(poolRows(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TCC010")).toInt(), 1);
    // A pool entry needs a bill number, whereas the operation log below accepts an empty one.
    EXPECT_THROW(call("CA_Etner;1", {{"@BlKindNo", "TCA004"}, {"@BlNo", ""}}), EDatabaseError);

    CallResult logged = call("RAS060;1", {{"@LoginInstanceId", "{A}"}, {"@BlKindNo", "TCA004"}, {"@BlNo", "X1"},
                                          {"@Operation", "转入往来"}, {"@OperTime", BusinessClock::now()}, {"@Note", ""}});
    EXPECT_EQ(logged["@RETURN_VALUE"].toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Operation FROM TAS060 WHERE LoginInstanceId = '{A}'")).toString(), "转入往来");
    // Marks the login instance as ended. The row says {a} while the calls say {A}, so the match
    // must ignore case; from here on RAS060 returns 1 for this instance and still 0 for {B}.
    procedures::ProcSql(*suite).execute(QStringLiteral("INSERT INTO TAS060_Ended (LoginInstanceId) VALUES ('{a}')"));
    EXPECT_EQ(call("RAS060;1", {{"@LoginInstanceId", "{A}"}, {"@BlNo", ""}})["@RETURN_VALUE"].toInt(), 1);
    EXPECT_EQ(call("RAS060;1", {{"@LoginInstanceId", "{B}"}, {"@BlNo", ""}})["@RETURN_VALUE"].toInt(), 0);
    // The three calls of RAS060 make three rows, so the call that returned 1 for the ended
    // instance is logged too.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAS060")).toInt(), 3);
}

TEST_P(ProceduresTest, SeedRunsOnceAndNamesAreFoundWithAndWithoutSuffix)
{
    // The fixture's database already holds the seed, so a further run has to report false.
    EXPECT_FALSE(seed::seedAccountSet(*suite));
    // This looks in the program's shared registry and not in one filled by the test, so it also
    // shows that the procedures have been registered there.
    for (const char* name : {"LoginVerify", "loginverify;1", "GetObjectList", "GetStartTimeList;1", "CA_Etner", "RAS060",
                             "GetBillNoForSave;1", "GetIncNumber;1", "GetBillNoForNew"})
        EXPECT_NE(procedures::ProcedureRegistry::instance().find(QString::fromLatin1(name)), nullptr) << name;
}

TEST_P(ProceduresTest, TheAdministratorsConfigurationTextsAreWrittenByTheSuperUserOnly)
{
    // The login is passed to each call as an object of its own, so the same write can be tried as
    // either operator over one connection.
    FixedClientLogin operatorLogin{procedures::OperatorLogin{OperatorLoginId, QStringLiteral("0002")}};
    FixedClientLogin superUser{procedures::OperatorLogin{SuperUserLoginId, QStringLiteral("0001")}};
    auto write = [&](const char* key, const char* text, procedures::ClientLogin* client) {
        return callProcedure(*suite, QStringLiteral("RAS007_1"),
                             {{"@CfgNo", key}, {"@CfgText", text}, {"@Exp", ""}, {"@Updated", 0}}, client);
    };
    // A key without a row reads as an empty string, which is how the loop below sees that a
    // refused write stored nothing.
    auto stored = [&](const char* key) {
        return scalar(QStringLiteral("SELECT CfgText FROM TAS007 WHERE CfgNo = '%1'").arg(QString::fromLatin1(key))).toString();
    };
    // An option of the purchase-sales-inventory window, in any letter case.
    for (const char* key : {"TBC007", "tbc001price", "TAF062Control"}) {
        // The refused write has to come first: after the super user's write the text would be 1
        // already, and a write by the operator that slipped through could not be told from it.
        EXPECT_THROW(write(key, "1", &operatorLogin), EDatabaseError) << key;
        EXPECT_EQ(stored(key), QString()) << key;
        write(key, "1", &superUser);
        EXPECT_EQ(stored(key), QStringLiteral("1")) << key;
    }
    // Texts every operator's own work keeps, such as a voucher's last subject.
    write("HDSY", "5501", &operatorLogin);
    EXPECT_EQ(stored("HDSY"), QStringLiteral("5501"));
}

} // namespace

// Without this instantiation the parameterized tests above would compile but not run; with it each
// of them runs on both backends.
ORVIA_BOTH_BACKENDS(ProceduresTest);
