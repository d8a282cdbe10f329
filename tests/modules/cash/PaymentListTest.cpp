// The bank payments' list as its filter bar and query panel choose it: the
// bar opens on the unconfirmed payments of every day, "按日期" and the other
// states limit them to the making days; "<空账户>" lists the payments
// without account; the approval states; merged and split payments seen
// before or after their merge or split; a making-day range ending before it
// starts is refused and the list kept. The query panel opens on the bar's
// values, gives its own back, and a typed number (or memo) matches only as
// text.
#include "tests/modules/cash/PaymentsFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/forms/query/TVQQueryTemplateDlg.h"
#include "modules/cash/payments/TPaymentListFilter.h"
#include "modules/cash/payments/TTCB002Form.h"
#include "platform/core/BusinessClock.h"
#include "platform/ui/Edits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <functional>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

// Stores ten payments in SetUp, each differing in state, account, making day or merge and split
// mark, so that every expected list names the rows a filter must let through. One test drives the
// form's filter bar directly, the other answers the query panel through a hook, and both read the
// outcome with listed(). The bar's choices add up within a test, so the order of its cases is part
// of what they expect.
class PaymentListTest : public PaymentsTest {
protected:
    void SetUp() override
    {
        PaymentsTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so without this
        // check the inserts below would still run.
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAC009 (AccountNo, AccountCode, AccountName, ComNo, BankCashMark, StopUseState) VALUES "
                              "('YH9', 'YH9', '九公司工行', 'C9', 1, 1)"));
        const QString today = BusinessClock::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        // Three months back lies outside the month that "按日期" shows but inside the one-year range
        // the tests set later, so P2 and P4 show which range is in force.
        const QString old = BusinessClock::currentDate().addMonths(-3).toString(QStringLiteral("yyyy-MM-dd"));
        // No, state, account, making day, merge or split mark, the bill it went into, memo.
        const struct {
            const char *no, *state, *account;
            bool old;
            const char *mark, *into, *memo;
        } rows[] = {{"P1", "REA", "YH9", false, "", "", "运费"},      {"P2", "STA", "", true, "", "", "50%预付"},
                    {"P3", "END", "YH9", false, "", "", "货款"},      {"P4", "END", "YH9", true, "", "", "旧货款"},
                    {"P5", "INS", "YH9", false, "", "", "审批中"},    {"M1", "REA", "YH9", false, "T", "", "合并"},
                    {"M1A", "END", "YH9", false, "T", "M1", "合并源"}, {"S1", "END", "YH9", false, "F", "", "拆分源"},
                    {"S1A", "REA", "YH9", false, "F", "S1", "拆分件"}, {"P_9", "REA", "YH9", false, "", "", "下划线"}};
        // All the values go into one arg() call, which substitutes in a single pass, so the "%" in
        // P2's memo is not taken for a placeholder. An empty account, mark or bill is stored as
        // NULL, not as an empty string.
        for (const auto& r : rows)
            direct(QStringLiteral("INSERT INTO TCB002 (PayBN, BlKindNo, CashBankMark, ComNo, AccountNo, SquareManTypeNo, SquareManNo, GathPayTypeNo, "
                                  "RecDt, SquareSum, ExteriorMoneySum, BlProcStateNo, BlActStateNo, UniteSplitMark, UniteSplitBlNo, Memo) VALUES "
                                  "('%1', 'TCB002_2', 1, 'C9', %2, 'WLDW', 'S1', '2', '%3', 100, 100, '%4', 'Active', %5, %6, '%7')")
                       .arg(QString::fromLatin1(r.no), *r.account ? QStringLiteral("'YH9'") : QStringLiteral("NULL"), r.old ? old : today,
                            QString::fromLatin1(r.state), *r.mark ? QStringLiteral("'%1'").arg(QLatin1String(r.mark)) : QStringLiteral("NULL"),
                            *r.into ? QStringLiteral("'%1'").arg(QLatin1String(r.into)) : QStringLiteral("NULL"), QString::fromUtf8(r.memo)));
    }
    // Walks the whole result and leaves its cursor at the end. The numbers are sorted, so the
    // expectations do not depend on the list's own order, and an empty list gives "".
    static QString listed(TTCB002Form& form)
    {
        QStringList out;
        for (form.datasetResult.First(); !form.datasetResult.Eof(); form.datasetResult.Next())
            out << form.datasetResult.FieldByName(QStringLiteral("PayBN")).AsString().trimmed();
        out.sort();
        return out.join(u' ');
    }
};

TEST_P(PaymentListTest, TheBarChoosesThePaymentsByAccountStateDayAndMergeOrSplit)
{
    auto form = make<TTCB002Form_1>(1200, 700);
    TPaymentListFilter& bar = *form->ListFilter();
    ASSERT_TRUE(bar.Bar());
    // M1 is also unconfirmed but stays out, being the result of a merge. Its source M1A would be
    // shown in its place, but that is END.
    EXPECT_EQ(listed(*form), QStringLiteral("P1 P2 P5 P_9 S1A")) << "unconfirmed of every day, after merges and splits";
    EXPECT_EQ(form->LabCount()->text(), QStringLiteral("共5条记录"));

    // Each case starts from the bar as the one before left it. The year-long range set for "<空账户>"
    // still holds for the next case, which is why P4 appears there, and "before merges and splits"
    // then swaps M1A and S1A for M1 and S1.
    const struct {
        const char* name;
        std::function<void()> choose;
        const char* shown;
    } cases[] = {
        {"按日期", [&] { bar.BarByDate()->setChecked(true); }, "P1 P5 P_9 S1A"},
        {"已确认 of the month", [&] { bar.BarConfirmState()->setCurrentIndex(1); }, "M1A P3"},
        {"全部 of the month", [&] { bar.BarConfirmState()->setCurrentIndex(0); }, "M1A P1 P3 P5 P_9 S1A"},
        {"<空账户>, every day",
         [&] {
             bar.BarFrom()->setDate(BusinessClock::currentDate().addYears(-1));
             // The signal is emitted by hand, since setting the date from code does not count as
             // finished editing.
             bar.BarFrom()->editingFinished();
             bar.BarAccount()->SetValue(QStringLiteral("-2"));
             bar.BarAccount()->VQOnChange();
         },
         "P2"},
        {"the company's account", [&] {
             bar.BarAccount()->SetValue(QStringLiteral("YH9"));
             bar.BarAccount()->VQOnChange();
         },
         "M1A P1 P3 P4 P5 P_9 S1A"},
        {"before merges and splits", [&] { bar.BarBeforeSplit()->click(); }, "M1 P1 P3 P4 P5 P_9 S1"},
        {"审批中", [&] { bar.BarApprovalState()->setCurrentIndex(3); }, "P5"},
        {"已审", [&] { bar.BarApprovalState()->setCurrentIndex(1); }, "M1 P1 P3 P4 P_9 S1"},
    };
    bar.SetApprovalShown(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.choose();
        EXPECT_EQ(listed(*form), QString::fromUtf8(c.shown));
    }

    // A range ending before it starts: refused, the list as it was.
    const QString before = listed(*form);
    // Cleared first, so that the last request can only come from the refusal. The range still
    // starts a year ago, so an end two years ago lies before it.
    boxes.requests.clear();
    bar.BarTo()->setDate(BusinessClock::currentDate().addYears(-2));
    bar.BarTo()->editingFinished();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().caption.endsWith(u"(7084)"));
    EXPECT_EQ(listed(*form), before);
}

TEST_P(PaymentListTest, TheQueryPanelTakesTheBarsValuesGivesItsOwnBackAndMatchesTypedTextAsText)
{
    auto form = make<TTCB002Form_1>(1200, 700);
    TPaymentListFilter& bar = *form->ListFilter();
    bar.BarCompany()->SetValue(QStringLiteral("C9"));
    // Looks the panel's controls up by object name. A wrong name gives a null pointer, which the
    // casts below would then dereference.
    const auto panel = [&](const char* name) { return form->panCondition()->findChild<QWidget*>(QString::fromLatin1(name)); };
    int asked = 0;
    std::function<void()> answer;
    // Stands in for the user at the dialog: it counts the call, lets the current answer fill the
    // panel and posts before returning. The answer is held by reference, so each query can be
    // given another one.
    form->runQueryTemplateDialog = [&](TVQQueryTemplateDlg&) {
        ++asked;
        answer();
        form->Action(QStringLiteral("actPost"))->Execute();
        return int(mrOk);
    };
    const auto query = [&] {
        const int before = asked;
        form->QueryExecute(form->Action(QStringLiteral("actQuery")));
        // Waits until the dialog was asked exactly once more and the form has left query input, so
        // the list is not read too early.
        return QTest::qWaitFor([&] { return asked == before + 1 && form->GetFormState() != FormStates::QueryInput; }, 30000);
    };
    answer = [&] {
        EXPECT_EQ(qobject_cast<TvqLookUpComboBox2*>(panel("QComNo"))->Value(), QStringLiteral("C9"));
        EXPECT_EQ(qobject_cast<QComboBox*>(panel("wwRadioGroup3"))->currentIndex(), 2) << "the bar's 未确认";
        qobject_cast<QComboBox*>(panel("wwRadioGroup3"))->setCurrentIndex(1);
        qobject_cast<QRadioButton*>(panel("RadioDt2"))->setChecked(true);
        qobject_cast<TDateEdit*>(panel("RecDtFrom"))->setDate(BusinessClock::currentDate().addYears(-1));
    };
    ASSERT_TRUE(query());
    // All four END rows come back, M1A and S1 together, so this query does not choose between
    // before and after a merge or split. P4 needs the start date of a year ago.
    EXPECT_EQ(listed(*form), QStringLiteral("M1A P3 P4 S1"));
    EXPECT_EQ(bar.BarConfirmState()->currentIndex(), 1) << "the panel's 已确认 goes to the bar";

    // Typed text matches as text: "_" and "%" are no wildcards.
    const struct {
        // As a wildcard, "P_" would also find P1 to P5. The lone quote must match nothing rather
        // than break the statement.
        const char *edit, *text, *shown;
    } typed[] = {{"QMemo", "50%", "P2"}, {"wwDBEdit1", "P_", "P_9"}, {"wwDBEdit1", "'", ""}};
    for (const auto& t : typed) {
        SCOPED_TRACE(t.text);
        answer = [&] {
            // Set back to every state, because the first query left 已确认 chosen and neither P2 nor
            // P_9 is confirmed.
            qobject_cast<QComboBox*>(panel("wwRadioGroup3"))->setCurrentIndex(0);
            qobject_cast<QLineEdit*>(panel(t.edit))->setText(QString::fromUtf8(t.text));
        };
        ASSERT_TRUE(query());
        EXPECT_EQ(listed(*form), QString::fromUtf8(t.shown));
        // Emptied so that this text cannot narrow the next query: "50%" left in the memo would
        // rule out P_9.
        qobject_cast<QLineEdit*>(panel(t.edit))->clear();
    }
}

} // namespace

// Instantiates the parameterised tests, so each one runs against both database backends.
ORVIA_BOTH_BACKENDS(PaymentListTest);
