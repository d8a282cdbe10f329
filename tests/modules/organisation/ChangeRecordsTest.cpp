// The employees' company and department records through their forms: a
// change closes the record in use with its start date, one to the same place
// or before the current record began is refused, a stopped employee gets no
// change, and the last change is cancelled with the one before back in use.
#include "tests/modules/organisation/OrganisationFixture.h"

#include "modules/organisation/employees/TTAF182Form.h"
#include "modules/organisation/employees/TTAF183Form.h"

using namespace orvia;
using namespace orvia::modules::organisation;
using namespace orvia::testing;

namespace {

// The fixture gives two employees one open company record and one open department record each, all
// begun on 2026-02-01. E9 is in service. E8 is stopped in the employee table while his records are
// still open, so a refusal for him comes from the employee and not from the records. The tests
// enter changes through change(), which hands back the refusal text, and read the stored history
// through records().
class ChangeRecordsTest : public OrganisationTest {
protected:
    void SetUp() override
    {
        OrganisationTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        addTwoCompanies();
        direct(QStringLiteral("INSERT INTO TAX007 (PostNo, PostName, PostCode) VALUES ('P1', '经理', 'JL'), ('P2', '职员', 'ZY')"));
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E9', 'ZL', '赵六', 1), "
                              "('E8', 'QQ', '钱七', 0)"));
        direct(QStringLiteral("INSERT INTO TAF182 (EmpNo, ComNo, Start1dt, Start1State) VALUES ('E9', '01', '2026-02-01', 1), "
                              "('E8', '01', '2026-02-01', 1)"));
        // E8 has no post, which the last case of the department test needs.
        direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, ComNo, DeptNo, PostNo, Start1dt, StopUseState) VALUES "
                              "('E9', '01', '01', 'P1', '2026-02-01', 1), ('E8', '01', '01', NULL, '2026-02-01', 1)"));
    }
    // Returns the refusal text, or an empty one when the change was stored. A refusal can come at
    // two points: the append action may not bring the form into the Append state, and then its
    // message box is the answer, or the post refuses the typed values.
    QString change(TChangeRecordForm& form, const char* field, const char* value, const DateTime& start,
                   const char* post = nullptr)
    {
        boxes.requests.clear();
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        if (form.GetFormState() != FormStates::Append)
            return boxes.requests.isEmpty() ? QStringLiteral("(not appended)") : boxes.requests.last().text;
        type(form, field, QString::fromLatin1(value));
        if (post) type(form, "PostNo", QString::fromLatin1(post));
        type(form, "Start1Dt", Variant(start));
        return post_(form);
    }
    // Inside change() the parameter post hides the inherited method of that name; this wrapper
    // keeps the method within reach.
    QString post_(TvqBaseInputForm& form) { return post(form); }
    // Gives one line a record in the order of ID, with blanks removed because columns may be
    // padded: "01|0|closed" is place 01, not in use, with an end date.
    QStringList records(const char* table, const char* place, const char* use, const char* emp = "E9")
    {
        QStringList out;
        for (const QString& r :
             rows(QStringLiteral("SELECT %2, %3, CASE WHEN StopUseDt IS NULL THEN '-' ELSE 'closed' END FROM %1 WHERE EmpNo = '%4' ORDER BY ID")
                      .arg(QLatin1String(table), QLatin1String(place), QLatin1String(use), QLatin1String(emp))))
            out << QString(r).remove(u' ');
        return out;
    }
};

TEST_P(ChangeRecordsTest, ACompanyChangeClosesTheRecordInUseAndTheLastChangeIsCancelled)
{
    auto form = make<TTAF182Form>();
    form->SetEmployee(QStringLiteral("E9"));
    EXPECT_EQ(change(*form, "ComNo", "01", DateTime::fromDate(2026, 5, 1)), form->GetPhrase(2010)) << "the same company";
    // 15 January lies before 1 February, when the current record began. Both refusals leave the
    // history as it was, so the next change still starts from one open record.
    EXPECT_EQ(change(*form, "ComNo", "02", DateTime::fromDate(2026, 1, 15)), form->GetPhrase(2011)) << "before the current one";
    EXPECT_EQ(change(*form, "ComNo", "02", DateTime::fromDate(2026, 5, 1)), QString());
    EXPECT_EQ(records("TAF182", "ComNo", "Start1State"), (QStringList{"01|0|closed", "02|1|-"}));
    // The first ten characters are the date without a time. The old record ends on the very day
    // the new one starts.
    EXPECT_EQ(text(QStringLiteral("SELECT StopUseDt FROM TAF182 WHERE EmpNo = 'E9' AND ComNo = '01'")).left(10), QStringLiteral("2026-05-01"));
    EXPECT_TRUE(form->Changed);

    // Queues the answer to the confirmation that cancelling asks for.
    boxes.answers = {IDOK};
    form->CancelChange();
    // The record of 02 is gone, and that of 01 is in use again with its end date removed. As it is
    // now the only one, the second cancel is refused.
    EXPECT_EQ(records("TAF182", "ComNo", "Start1State"), (QStringList{"01|1|-"}));
    boxes.requests.clear();
    form->CancelChange();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("无记录或只有一条记录，不能取消变动!"));

    // A stopped employee gets no change.
    form->SetEmployee(QStringLiteral("E8"));
    EXPECT_EQ(change(*form, "ComNo", "02", DateTime::fromDate(2026, 5, 1)), form->GetPhrase(2012));
    EXPECT_EQ(records("TAF182", "ComNo", "Start1State", "E8"), QStringList{"01|1|-"});
}

TEST_P(ChangeRecordsTest, ADepartmentChangeMustChangeTheDepartmentOrThePost)
{
    auto form = make<TTAF183Form>();
    form->SetEmployee(QStringLiteral("E9"));
    EXPECT_EQ(change(*form, "DeptNo", "01", DateTime::fromDate(2026, 5, 1), "P1"), form->GetPhrase(2019));
    EXPECT_EQ(change(*form, "DeptNo", "01", DateTime::fromDate(2026, 5, 1), "P2"), QString()) << "another post";
    // The post change just stored began on 1 May, so 1 April is now too early although it lies
    // after the first record's start.
    EXPECT_EQ(change(*form, "DeptNo", "02", DateTime::fromDate(2026, 4, 1), "P2"), form->GetPhrase(2020));
    // The start day of the current record is the earliest one allowed, so two changes can fall on
    // the same day.
    EXPECT_EQ(change(*form, "DeptNo", "02", DateTime::fromDate(2026, 5, 1), "P2"), QString()) << "the same day";
    EXPECT_EQ(records("TAF183", "DeptNo", "StopUseState"), (QStringList{"01|0|closed", "01|0|closed", "02|1|-"}));
    // The view follows the record in use: department 02 here, and post P2, 职员, again after the
    // cancel.
    EXPECT_EQ(text(QStringLiteral("SELECT DeptNo FROM VAF074 WHERE EmpNo = 'E9'")), QStringLiteral("02"));
    boxes.answers = {IDOK};
    form->CancelChange();
    EXPECT_EQ(records("TAF183", "DeptNo", "StopUseState"), (QStringList{"01|0|closed", "01|1|-"}));
    EXPECT_EQ(text(QStringLiteral("SELECT PostName FROM VAF074 WHERE EmpNo = 'E9'")), QStringLiteral("职员"));

    // Without a post the same department is a change.
    form->SetEmployee(QStringLiteral("E8"));
    // E8 is put back in service directly; otherwise the change would be refused for his state
    // before his missing post mattered.
    direct(QStringLiteral("UPDATE TAF074 SET StopUseState = 1 WHERE EmpNo = 'E8'"));
    EXPECT_EQ(change(*form, "DeptNo", "01", DateTime::fromDate(2026, 5, 1)), QString());
}

} // namespace

ORVIA_BOTH_BACKENDS(ChangeRecordsTest);
