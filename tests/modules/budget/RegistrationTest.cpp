// The registration of budget reports: names of their own, parents that are
// no descendants (a stored loop refused, not followed for ever), numbers
// beginning "N", the name query matched as typed, and a delete that takes
// the report's rows with it or leaves everything when it fails.
#include "tests/modules/budget/BudgetFixture.h"

#include "modules/reports/budget/registration/TTAF220Form.h"
#include "modules/reports/budget/registration/TVQTAF220QueryDialog.h"

#include <QLineEdit>

using namespace orvia;
using namespace orvia::modules::budget;
using namespace orvia::testing;

namespace {

// The tests rest on the fixture's three budget reports: N1, N2 below it, and N3 on its own.
// Expected counts and parents are worked out from that small tree.
class RegistrationTest : public BudgetTest {};

TEST_P(RegistrationTest, NamesAndParentsAreCheckedAndNewNumbersBeginWithN)
{
    // Has to come before the first append, because the expected number N1001 depends on where the
    // numbering starts.
    numberAbove({"TAF220"});
    auto form = make<TTAF220Form>();
    QStringList changed;
    form->OnReportChanged = [&](const QString& no) { changed << no; };

    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "ReportName", Variant(QStringLiteral("资本预算")));
    // post returns the text shown to the user, so an empty string means the record was saved
    // without a message.
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT ReportNo FROM TAF220 WHERE ReportName = '资本预算'")), QStringLiteral("N1001"));
    // The kind is never typed in; the form gives a new report kind 1 by itself.
    EXPECT_EQ(text(QStringLiteral("SELECT ReportListKind FROM TAF220 WHERE ReportName = '资本预算'")), QStringLiteral("1"));
    EXPECT_EQ(changed, QStringList{QStringLiteral("N1001")});

    // The cases run in order on one database and build on each other. N1 under N2 is refused
    // because N2 already hangs below N1, while N3 under N2 is saved, and the last case then adds a
    // report a level deeper, below N3.
    const struct {
        const char* report; // empty: a new one
        const char* name;
        const char* parent;
        const char* refusal; // empty: saved
    } cases[] = {
        {"", "费用预算", "", "不允许重复"},
        {"", "", "", "没有填写"},
        {"N1", "费用预算", "N1", "不能将当前预算设置为自己的上级预算！"},
        {"N1", "费用预算", "N2", "不能将下级预算设置为自己的上级预算！"},
        {"N3", "收入预算", "N2", ""},
        {"", "项目预算", "N3", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.report) + "/" + c.name + "/" + c.parent);
        // Loads the whole list again, so that editRow can find its report whatever the case before
        // left in the form.
        form->Query(QStringLiteral("1=1"));
        if (*c.report) ASSERT_TRUE(editRow(*form, "ReportNo", c.report));
        else ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "ReportName", Variant(QString::fromUtf8(c.name)));
        type(*form, "ParentReport", Variant(QString::fromLatin1(c.parent)));
        const QString shown = post(*form);
        if (*c.refusal) EXPECT_TRUE(shown.contains(QString::fromUtf8(c.refusal))) << shown.toStdString();
        else EXPECT_EQ(shown, QString());
    }
    // The database is read as well as the message: N1's refused parents were not written, while
    // N3's accepted one was.
    EXPECT_EQ(text(QStringLiteral("SELECT ParentReport FROM TAF220 WHERE ReportNo = 'N1'")), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT ParentReport FROM TAF220 WHERE ReportNo = 'N3'")), QStringLiteral("N2"));

    // The name query matches what was typed, wildcards included.
    const auto listed = [&](const QString& typed) {
        // Takes the user's way: the text goes into the query box, the form builds its condition
        // from it, and the number of listed rows comes back.
        form->QueryName->setText(typed);
        form->Query(form->GetQueryCondition().LiteralText());
        return form->datasetResult.RecordCount();
    };
    // Five are the three seeded reports and the two saved above, N1001 and the one below N3; the
    // refused names added nothing.
    EXPECT_EQ(listed(QStringLiteral("预算")), 5);
    // Taken as a wildcard, "%" would list all five; taken as a plain character it is in none of
    // the names.
    EXPECT_EQ(listed(QStringLiteral("%")), 0);
    EXPECT_EQ(listed(QStringLiteral("费用")), 1);
}

TEST_P(RegistrationTest, AParentChainWithALoopStoredInItIsRefusedWithoutHanging)
{
    // Written straight to the table, because the form refuses such a parent. N2 already has N1 as
    // its parent, so this one update closes the loop.
    direct(QStringLiteral("UPDATE TAF220 SET ParentReport = 'N2' WHERE ReportNo = 'N1'"));
    auto form = make<TTAF220Form>();
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "ReportNo", "N3"));
    // The check has to walk up from N1 looking for N3. A walk that ends only at N3 or at an empty
    // parent would go round N1 and N2 without end.
    type(*form, "ParentReport", Variant(QStringLiteral("N1")));
    EXPECT_TRUE(post(*form).contains(QStringLiteral("循环"))) << "N1 -> N2 -> N1 never reaches N3";
    EXPECT_EQ(text(QStringLiteral("SELECT ParentReport FROM TAF220 WHERE ReportNo = 'N3'")), QString());
}

TEST_P(RegistrationTest, ADeleteTakesTheReportsRowsOrLeavesEverything)
{
    auto form = make<TTAF220Form>();
    QStringList changed;
    form->OnReportChanged = [&](const QString& no) { changed << no; };
    form->Query(QStringLiteral("1=1"));

    // A parent of another budget report stays.
    EXPECT_TRUE(deleteRow(*form, "ReportNo", "N1").contains(QStringLiteral("存在下级预算，不能删除！")));
    // rowsOf gives seven counts of the report's dependent rows in one string, so a single
    // comparison shows that none of them was lost.
    EXPECT_EQ(rowsOf("N1"), QStringLiteral("2 1 1 1 1 1 1"));

    // A failure on the way (a trigger refusing the companies' delete) leaves all the report's rows.
    db->executeScript(sql("CREATE TRIGGER RefuseCompanies BEFORE DELETE ON TAF233 BEGIN SELECT RAISE(ABORT, 'refused'); END",
               "CREATE FUNCTION refuse_companies() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql; "
               "CREATE TRIGGER RefuseCompanies BEFORE DELETE ON taf233 FOR EACH ROW EXECUTE FUNCTION refuse_companies()"));
    form->Query(QStringLiteral("1=1"));
    // The delete's message is not compared, only what is left. A delete that stopped halfway
    // without rolling back would show as a 0 among the seven counts below.
    deleteRow(*form, "ReportNo", "N3");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF220 WHERE ReportNo = 'N3'")), 1);
    EXPECT_EQ(rowsOf("N3"), QStringLiteral("1 1 1 1 1 1 1"));
    // The trigger has to go before the next delete, which must succeed. PostgreSQL wants the table
    // named when a trigger is dropped, SQLite does not.
    db->executeScript(sql("DROP TRIGGER RefuseCompanies", "DROP TRIGGER RefuseCompanies ON taf233"));

    // Emptied so that the list compared below holds only what the successful delete announces.
    changed.clear();
    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "ReportNo", "N3"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF220 WHERE ReportNo = 'N3'")), 0);
    EXPECT_EQ(rowsOf("N3"), QStringLiteral("0 0 0 0 0 0 0"));
    EXPECT_EQ(rowsOf("N1"), QStringLiteral("2 1 1 1 1 1 1")) << "another report's rows stay";
    // A delete is announced once, with an empty number; a list holding one empty string is not the
    // same as an empty list.
    EXPECT_EQ(changed, QStringList{QString()});

    // A leaf under a parent goes; its parent stays as it was.
    form->Query(QStringLiteral("1=1"));
    // Nothing hangs below N2, so it may go although it has a parent itself.
    EXPECT_EQ(deleteRow(*form, "ReportNo", "N2"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF220 WHERE ReportNo IN ('N1', 'N2')")), 1);
}


TEST_P(RegistrationTest, TheChoiceDialogListsBudgetReportsAndChangesThemThroughTheHostedForm)
{
    numberAbove({"TAF220"});
    // D1 has kind 2, so it must not be among the three the dialog lists.
    direct(QStringLiteral("INSERT INTO TAF220 (ReportNo, ReportName, ReportListKind) VALUES ('D1', '动态', '2')"));
    TVQTAF220QueryDialog dialog;
    dialog.setDataModule(dm.get());
    dialog.Initialize();
    dialog.show();
    EXPECT_EQ(dialog.Choices.RecordCount(), 3) << "budget reports only";
    dialog.EdtFilter->setText(QStringLiteral("收入"));
    // The filter works as soon as the text changes, and the one report left in the list becomes
    // the current one.
    EXPECT_EQ(dialog.CurrentReport(), QStringLiteral("N3"));
    // In a LIKE pattern an underscore matches any single character and would list every report.
    dialog.EdtFilter->setText(QStringLiteral("_"));
    EXPECT_EQ(dialog.Choices.RecordCount(), 0) << "the typed text is no wildcard";
    // With the filter still set, the report added next would not show in the list and the count of
    // 4 would fail.
    dialog.EdtFilter->clear();

    dialog.AppendReport();
    // The form returned is the one AppendReport has just put into a new record, so the name typed
    // here goes into that record.
    TTAF220Form* hosted = dialog.EnsureHostedForm();
    type(*hosted, "ReportName", Variant(QStringLiteral("新预算")));
    EXPECT_EQ(post(*hosted), QString());
    EXPECT_EQ(dialog.Choices.RecordCount(), 4) << "the list follows the save";

    // DeleteReport takes no number and works on the current row of the list, so the row is chosen
    // first.
    ASSERT_TRUE(dialog.Choices.Locate(QStringLiteral("ID"), Variant(QStringLiteral("N3"))));
    boxes.requests.clear();
    // The answers are used up in order, one for each message box the delete shows.
    boxes.answers = {IDOK, IDYES, IDOK};
    dialog.DeleteReport();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF220 WHERE ReportNo = 'N3'")), 0);
    EXPECT_EQ(dialog.Choices.RecordCount(), 3);
}

} // namespace

ORVIA_BOTH_BACKENDS(RegistrationTest);
