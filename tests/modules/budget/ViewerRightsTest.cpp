// Who may view a budget report, through the client on both paths: an
// application keeps its applicant beside its approver; approving and
// changing viewers need operation 171 of the viewers' object, however the
// client asks (the procedure, or its own SQL on TAF220 and TCC038); viewer
// lists compare whole login IDs.
#include "tests/modules/budget/BudgetFixture.h"

#include "database/procedures/reports/ReportRightsProcedures.h"
#include "framework/data/bills/BillSql.h"
#include "modules/reports/budget/rights/ReportRights.h"

using namespace orvia;
using namespace orvia::modules::budget;
using namespace orvia::testing;

namespace {

class ViewerRightsTest : public BudgetTest {
protected:
    // Reads the stored list past the client, so what it returns is the state after the server's
    // decision and not what the client believes it sent.
    QString viewers(const char* report) { return text(QStringLiteral("SELECT ExamineManList FROM TAF220 WHERE ReportNo = '%1'").arg(QString::fromLatin1(report))); }
    // The refusal of the work, empty when it was done.
    static QString refusal(const std::function<void()>& work)
    {
        // An empty result means the work returned normally. The project's own Exception carries
        // its message as a QString; any other standard exception is read from what() as UTF-8, so
        // both kinds can be compared or tested for emptiness in one way.
        try {
            work();
            return {};
        } catch (const std::exception& e) {
            const auto* own = dynamic_cast<const Exception*>(&e);
            return own ? own->message() : QString::fromUtf8(e.what());
        }
    }
};

TEST(ViewerLists, ValuesAreComparedWhole)
{
    using procedures::WithoutViewers;
    using procedures::WithViewers;
    // A list is made of quoted IDs joined by commas. The held 7 keeps its place and is not
    // repeated, and the new 5 goes behind it; an empty list takes both in the order asked.
    EXPECT_EQ(WithViewers(QStringLiteral("'7'"), {"5", "7"}), QStringLiteral("'7','5'"));
    EXPECT_EQ(WithViewers(QString(), {"5", "7"}), QStringLiteral("'5','7'"));
    // '12' contains the digits 1 and 2 but neither ID, so both are added. The removals below keep
    // the same rule: taking out 1 leaves 12 alone, and taking out N1 leaves N12.
    EXPECT_EQ(WithViewers(QStringLiteral("'12'"), {"1", "2"}), QStringLiteral("'12','1','2'"));
    EXPECT_EQ(WithoutViewers(QStringLiteral("'5','12','7'"), {"12"}), QStringLiteral("'5','7'"));
    EXPECT_EQ(WithoutViewers(QStringLiteral("'5','12','7'"), {"1"}), QStringLiteral("'5','12','7'"));
    EXPECT_EQ(WithoutViewers(QStringLiteral("'N1','N12'"), {"N1"}), QStringLiteral("'N12'"));
}

TEST_P(ViewerRightsTest, ApprovalNeedsTheViewersOperationWhateverTheClientSends)
{
    direct(QStringLiteral("UPDATE TAF220 SET ExamineManList = '''7''' WHERE ReportNo = 'N1'"));
    for (const Path path : BothPaths) {
        SCOPED_TRACE(pathName(path));
        // Each path must begin from the same state. The round before has granted operation 171 to
        // login 2, approved an application and changed both viewer lists, so all of it is put back
        // before the next connection is made.
        direct(QStringLiteral("DELETE FROM TCC038"));
        direct(QStringLiteral("DELETE FROM TAQ001 WHERE LoginID = 2 AND HandleNo = '171'"));
        direct(QStringLiteral("UPDATE TAF220 SET ExamineManList = '''7''' WHERE ReportNo = 'N1'"));
        direct(QStringLiteral("UPDATE TAF220 SET ExamineManList = NULL WHERE ReportNo = 'N3'"));
        auto conn = connect(path);
        ASSERT_EQ(logIn(*conn, 2, seededPassword(2)), 0);
        ReportRights rights(*conn);
        const QString applied = rights.Apply(QStringLiteral("申请20261231"), {"N1", "N3"}, {"5", "7"});
        EXPECT_FALSE(applied.isEmpty());
        // The applicant is the login of the session, not a value passed to Apply. The report list
        // is stored in the same quoted form as the viewer lists.
        EXPECT_EQ(text(QStringLiteral("SELECT ApplyMan FROM TCC038 WHERE ApplyNo = '%1'").arg(applied)), QStringLiteral("2"));
        EXPECT_EQ(text(QStringLiteral("SELECT ApplyReportList FROM TCC038 WHERE ApplyNo = '%1'").arg(applied)), QStringLiteral("'N1','N3'"));

        // Without the operation: refused by the procedure, and the client's own SQL is refused by the server.
        EXPECT_FALSE(refusal([&] { rights.Approve(applied, QStringLiteral("x"), {"N1", "N3"}, {"5", "7"}); }).isEmpty());
        EXPECT_FALSE(refusal([&] { rights.ChangeViewers({"N3"}, {"2"}, ViewerChange::Add); }).isEmpty());
        EXPECT_THROW(bills::execute(*conn, QStringLiteral("UPDATE TAF220 SET ExamineManList = '''2''' WHERE ReportNo = 'N3'")), std::exception);
        EXPECT_THROW(bills::execute(*conn, QStringLiteral("UPDATE TCC038 SET TransactState = 1")), std::exception);
        // Not even the super user's own SQL sets viewers or applications: only the procedures do.
        ASSERT_EQ(logIn(*conn, 1, seededPassword(1)), 0);
        // The statements reach the viewers in different ways: alone, beside a harmless column, in
        // the column list of an INSERT, and through INSERT with SELECT. Setting the list to an
        // empty text is refused like setting a name. The last two aim at the applications, by
        // update and by delete.
        for (const char* raw : {"UPDATE TAF220 SET ExamineManList = '''2''' WHERE ReportNo = 'N3'",
                                "UPDATE TAF220 SET ReportName = ReportName, ExamineManList = '' WHERE ReportNo = 'N1'",
                                "INSERT INTO TAF220 (ReportNo, ReportName, ExamineManList) VALUES ('N9', '私', '''2''')",
                                "INSERT INTO TAF220 (ReportNo, ReportName, ExamineManList) SELECT 'N8', '私', ExamineManList FROM TAF220 WHERE ReportNo = 'N1'",
                                "UPDATE TCC038 SET TransactState = 1",
                                "DELETE FROM TCC038"}) {
            SCOPED_TRACE(raw);
            EXPECT_THROW(bills::execute(*conn, QString::fromUtf8(raw)), std::exception);
        }
        EXPECT_NO_THROW(bills::execute(*conn, QStringLiteral("UPDATE TAF220 SET ReportName = '收入预算' WHERE ReportNo = 'N3'")))
            << "the other columns stay the client's";
        EXPECT_NO_THROW(bills::execute(*conn, QStringLiteral("INSERT INTO TAF220 (ReportNo, ReportName) VALUES ('N8', '公开')")));
        // Removed again because the second path inserts the same report number.
        direct(QStringLiteral("DELETE FROM TAF220 WHERE ReportNo = 'N8'"));
        // Nor do the rows of a dataset sent as a batch.
        for (const bool viewersToo : {true, false}) {
            // The SELECT brings ExamineManList along in both rounds, and both change the name; the
            // round that also sets the viewers is the one refused. So the refusal depends on which
            // fields were changed, not on which were read. Under batch locking the Post stays
            // local and UpdateBatch sends the row, hence the throw is expected there.
            TADODataSet report;
            report.SetConnection(conn.get());
            report.SetLockType(ltBatchOptimistic);
            report.SetCommandText(QStringLiteral("SELECT * FROM TAF220 WHERE ReportNo = 'N3'"));
            report.Open();
            report.Edit();
            report.FieldByName(QStringLiteral("ReportName")).SetValue(Variant(QStringLiteral("收入预算")));
            if (viewersToo) report.FieldByName(QStringLiteral("ExamineManList")).SetValue(Variant(QStringLiteral("'2'")));
            report.Post();
            if (viewersToo) EXPECT_THROW(report.UpdateBatch(), std::exception);
            else EXPECT_NO_THROW(report.UpdateBatch());
        }
        // Back to the ordinary operator, since the approval below has to be judged by his rights
        // and not by those of login 1.
        ASSERT_EQ(logIn(*conn, 2, seededPassword(2)), 0);

        // After all the refused attempts nothing has moved: N1 still has 7, N3 has nobody, and the
        // one application is still pending.
        EXPECT_EQ(viewers("N1"), QStringLiteral("'7'"));
        EXPECT_EQ(viewers("N3"), QString());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC038 WHERE TransactState = 0")), 1);

        // With it: 7 once and 5 after it; the applicant and the approver are both kept.
        direct(QStringLiteral("INSERT INTO TAQ001 (LoginID, ObjectNo, HandleNo) VALUES (2, 3260, '171')"));
        EXPECT_EQ(refusal([&] { rights.Approve(applied, QStringLiteral("申请20261231"), {"N1", "N3"}, {"5", "7"}); }), QString());
        EXPECT_EQ(viewers("N1"), QStringLiteral("'7','5'"));
        EXPECT_EQ(viewers("N3"), QStringLiteral("'5','7'"));
        // Read as applicant, approver and state: login 2 applied and approved, and the state went
        // from 0 to 1. That state is what makes the delete below refuse.
        EXPECT_EQ(text(QStringLiteral("SELECT ApplyMan || '/' || ApproveMan || '/' || CAST(TransactState AS VARCHAR(2)) FROM TCC038 WHERE ApplyNo = '%1'").arg(applied)),
                  QStringLiteral("2/2/1"));
        EXPECT_FALSE(text(QStringLiteral("SELECT ApplyTime FROM TCC038 WHERE ApplyNo = '%1'").arg(applied)).isEmpty());
        EXPECT_EQ(refusal([&] { rights.DeleteApplication(applied); }), QStringLiteral("该申请已设置，不能删除！"));

        direct(QStringLiteral("UPDATE TAF220 SET ExamineManList = '''5'',''12'',''7''' WHERE ReportNo = 'N1'"));
        // The whole ID 12 goes from the middle of the list, and its neighbours close up without a
        // stray comma.
        EXPECT_EQ(refusal([&] { rights.ChangeViewers({"N1"}, {"12"}, ViewerChange::Remove); }), QString());
        EXPECT_EQ(viewers("N1"), QStringLiteral("'5','7'"));
        EXPECT_FALSE(refusal([&] { rights.ChangeViewers({"N404"}, {"5"}, ViewerChange::Add); }).isEmpty()) << "no such report";
        ASSERT_EQ(logIn(*conn, 1, seededPassword(1)), 0);
    }
}

TEST_P(ViewerRightsTest, AWithdrawnReportLeavesTheApplicationAndAnEmptiedOneGoes)
{
    auto conn = connect(Path::Remote);
    ASSERT_EQ(logIn(*conn, 2, seededPassword(2)), 0);
    ReportRights rights(*conn);
    const QString both = rights.Apply(QStringLiteral("甲"), {"N1", "N3"}, {"2"});
    const QString one = rights.Apply(QStringLiteral("乙"), {"N1"}, {"2"});
    // The three applications are made in one session, that of login 2. They differ in whom they
    // ask for: the first two name 2 as viewer, this one names 5. Withdrawing N1 touches the first
    // two and leaves this one as it was.
    const QString others = rights.Apply(QStringLiteral("丙"), {"N1"}, {"5"});
    EXPECT_FALSE(refusal([&] { rights.Apply(QStringLiteral("丁"), {}, {"2"}); }).isEmpty()) << "no report";
    // The first application loses N1 and keeps N3; the second held nothing but N1 and is deleted
    // with it, so no application is left with an empty report list.
    rights.Withdraw(QStringLiteral("N1"));
    EXPECT_EQ(text(QStringLiteral("SELECT ApplyReportList FROM TCC038 WHERE ApplyNo = '%1'").arg(both)), QStringLiteral("'N3'"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCC038 WHERE ApplyNo = '%1'").arg(one)), 0);
    EXPECT_EQ(text(QStringLiteral("SELECT ApplyReportList FROM TCC038 WHERE ApplyNo = '%1'").arg(others)), QStringLiteral("'N1'"))
        << "another operator's application";
    EXPECT_EQ(refusal([&] { rights.DeleteApplication(both); }), QString()) << "his own pending one";
    EXPECT_FALSE(refusal([&] { rights.DeleteApplication(QStringLiteral("404")); }).isEmpty());
    ASSERT_EQ(logIn(*conn, 1, seededPassword(1)), 0);
}

} // namespace

ORVIA_BOTH_BACKENDS(ViewerRightsTest);
