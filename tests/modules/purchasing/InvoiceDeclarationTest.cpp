// The declaration of purchase invoices: the list by declaration month and
// state with the sums of what it lists, and the picker that declares chosen
// invoices for a month or withdraws them, under the operation's right.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "modules/purchasing/declaration/TTBA004_1Form.h"
#include "modules/purchasing/declaration/TTBA004_DeclareFrom.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/Action.h"
#include "platform/ui/Edits.h"

#include <QComboBox>
#include <QLabel>

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

// Fixture with four invoices that differ in declaration month and company, so each filter of the
// list has something to keep and something to drop. FP1 and FP2 are declared from the start, and
// the tests count on that.
class InvoiceDeclarationTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // F1 declared in February, F2 in March, F3 not yet; F4 of another company.
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C8', 'C8', '华东八公司', 1)"));
        // DeclareYearMonth holds a full day and NULL means undeclared. FP2 carries the 31st, so it
        // is found under March only if the filter compares months and not days.
        direct(QStringLiteral("INSERT INTO TBA004 (BlNo, ComNo, SquareManTypeNo, CAUnitNo, InvNo, InvSum, Tax, UnTxSum, MakeOutDt, DeclareYearMonth) "
                              "VALUES ('FP1', 'C9', 'WLDW', 'S1', 'F1', 113, 13, 100, '2026-02-03T00:00:00', '2026-02-20T00:00:00'), "
                              "('FP2', 'C9', 'WLDW', 'S1', 'F2', 50, 0, 50, '2026-03-03T00:00:00', '2026-03-31T00:00:00'), "
                              "('FP3', 'C9', 'WLDW', 'S1', 'F3', 20, 0, 20, '2026-03-04T00:00:00', NULL), "
                              "('FP4', 'C8', 'WLDW', 'S1', 'F4', 7, 0, 7, '2026-03-04T00:00:00', NULL)"));
    }
    // Refreshes the list with the filters as they are set now and returns the bill numbers sorted,
    // so the expected text does not depend on the list's own order.
    static QString listed(TTBA004_1Form& form)
    {
        form.RefreshDeclareList();
        QStringList out;
        for (form.datasetResult.First(); !form.datasetResult.Eof(); form.datasetResult.Next())
            out << form.datasetResult.FieldByName(QStringLiteral("BlNo")).AsString();
        out.sort();
        return out.join(u',');
    }
};

TEST_P(InvoiceDeclarationTest, TheListTakesTheMonthAndStateAndThePickerDeclaresAndWithdraws)
{
    auto form = make<TTBA004_1Form>(1000, 600);
    // Both make-out days are emptied so that the month, state and company filters alone decide
    // what is listed.
    form->MakeOutFrom()->clearDate();
    form->MakeOutTo()->clearDate();
    // State 0 lists both kinds, 1 the declared and 2 the undeclared. An invalid QDate stands for
    // no month and an empty company for every company. With state 0, March drops FP1, declared in
    // February, but keeps the undeclared FP3 and FP4; with state 2 the month does not exclude FP3,
    // although it has none.
    const struct {
        const char* name;
        int state;
        QDate month;
        const char* company;
        const char* expected;
    } cases[] = {
        {"all with March: undeclared or declared in March", 0, QDate(2026, 3, 10), "", "FP2,FP3,FP4"},
        {"all without a month", 0, QDate(), "", "FP1,FP2,FP3,FP4"},
        {"declared in March", 1, QDate(2026, 3, 1), "", "FP2"},
        {"declared in any month", 1, QDate(), "", "FP1,FP2"},
        {"not declared, of C9", 2, QDate(2026, 3, 1), "C9", "FP3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        form->DeclareState()->setCurrentIndex(c.state);
        if (c.month.isValid()) form->DeclareMonth()->setDate(c.month);
        else form->DeclareMonth()->clearDate();
        form->Company()->SetValue(QString::fromLatin1(c.company));
        EXPECT_EQ(listed(*form), QString::fromLatin1(c.expected));
    }
    // Read after the loop, so it belongs to the last case and its single row FP3. Adding a case at
    // the end changes this number.
    EXPECT_EQ(form->Count()->text(), QStringLiteral("（全部记录数为：1）"));

    // The picker: "更改" wants a month; F3 declared on 15 March, then F1 withdrawn.
    form->Company()->SetValue(QStringLiteral("C9"));
    // Emptied so that the March left by the last case cannot reach the picker, whose first attempt
    // has to find no month.
    form->DeclareMonth()->clearDate();
    // The hook plays the user at the picker while Declare runs. It captures locals by reference,
    // so it must not be called after this test ends.
    form->runPicker = [&](TTBA004_DeclareFrom& picker) {
        picker.MakeOutFrom()->clearDate();
        picker.MakeOutTo()->clearDate();
        picker.show();
        picker.RefreshCandidates();
        // Emptied right before the action, so exactly one box can be expected and its text is the
        // refusal.
        boxes.requests.clear();
        picker.ActEdit->Execute();
        EXPECT_EQ(boxes.requests.size(), 1);
        EXPECT_EQ(boxes.requests.last().text, QStringLiteral("请选择申报年月!"));
        picker.DeclareMonth()->setDate(QDate(2026, 3, 15));
        // Repeated with a month set, the same action now goes through and the undeclared FP3 is
        // among the candidates.
        picker.ActEdit->Execute();
        EXPECT_TRUE(picker.AllDataSet.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("FP3"))));
        picker.ActAdd->Execute();
        picker.ActOk->Execute();
        // Switches the same picker to withdrawing: the candidates are now declared invoices, so
        // FP1 can be located. The month still set does not matter, as FP1 ends up with none.
        picker.ActUnEdit->Execute();
        EXPECT_TRUE(picker.AllDataSet.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("FP1"))));
        picker.ActAdd->Execute();
        picker.ActOk->Execute();
        return 1;
    };
    form->Declare();
    EXPECT_EQ(text(QStringLiteral("SELECT BlNo FROM TBA004 WHERE DeclareYearMonth IS NOT NULL ORDER BY BlNo")), QStringLiteral("FP2"));
    // The day chosen in the picker is stored as it is, the 15th, and not moved to the start or end
    // of the month.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DeclareYearMonth FROM TBA004 WHERE BlNo = 'FP3'")).toDateTime().toQDateTime().date(),
              QDate(2026, 3, 15));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT DeclareYearMonth FROM TBA004 WHERE BlNo = 'FP1'")).isNull());
    form->DeclareState()->setCurrentIndex(1);
    form->DeclareMonth()->setDate(QDate(2026, 3, 1));
    // FP3 has joined FP2 in March, while FP1 is gone from the declared ones altogether.
    EXPECT_EQ(listed(*form), QStringLiteral("FP2,FP3"));
}

TEST_P(InvoiceDeclarationTest, MoreThanFiveHundredChosenInvoicesAskBeforeTheyAreDeclared)
{
    QStringList rows;
    // 501 rows, N000 to N500, are the smallest number that goes over the limit of 500. The padding
    // to three digits keeps the numbers equally long.
    for (int i = 0; i < 501; ++i)
        rows << QStringLiteral("('N%1', 'C9', 'WLDW', 'S1', 'M%1', 1, '2026-03-05T00:00:00')").arg(i, 3, 10, QLatin1Char('0'));
    direct(QStringLiteral("INSERT INTO TBA004 (BlNo, ComNo, SquareManTypeNo, CAUnitNo, InvNo, InvSum, MakeOutDt) VALUES ") + rows.join(u','));
    // The picker is used here without the list form, so the data module, company, days and month
    // are set by hand before Initialize.
    TTBA004_DeclareFrom picker;
    picker.setDataModule(dm.get());
    picker.Company = QStringLiteral("C9");
    // A range of one day leaves out FP3, made out on 4 March, so adding all candidates chooses
    // exactly the 501 new invoices.
    picker.MakeOutFrom()->setDate(QDate(2026, 3, 5));
    picker.MakeOutTo()->setDate(QDate(2026, 3, 5));
    picker.DeclareMonth()->setDate(QDate(2026, 3, 31));
    picker.Initialize();
    picker.show();
    picker.RefreshCandidates();
    picker.ActEdit->Execute();
    picker.ActAddAll->Execute();
    boxes.requests.clear();
    boxes.answers = {IDNO};
    picker.ActOk->Execute();
    // Has to be an ASSERT, since first() on an empty list is not allowed.
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.first().text, QStringLiteral("已选数据的记录数大于500，有可能导致保存失败，是否继续？"));
    // After "no" just FP1 and FP2 of SetUp are declared; nothing of the choice was saved.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA004 WHERE DeclareYearMonth IS NOT NULL")), 2);
    boxes.answers = {IDYES};
    // The refusal kept the choice, so confirming again without choosing anew saves it: 2+501=503.
    picker.ActOk->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA004 WHERE DeclareYearMonth IS NOT NULL")), 503);
}

} // namespace

ORVIA_BOTH_BACKENDS(InvoiceDeclarationTest);
