// The payments' saves as a user makes them, from folders under
// tests/modules/cash/payment-saves/<case>/: each case's fixture, then its
// steps through the payment form on the data server, must leave exactly the
// case's expected rows. A payment of chosen payables marks them with its
// number; edited without choosing them again it keeps them; deleted it lets
// them go, with its shares.
#include "tests/modules/cash/PaymentsFixture.h"
#include "tests/rules/GoldenCase.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/cash/payments/TPaymentListFilter.h"
#include "modules/cash/payments/TTCB002Form.h"
#include "modules/cash/pickers/TTCC010_SelectForm.h"
#include "platform/ui/Action.h"

#include <QTableWidget>

#include <map>

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

class PaymentSavesTest : public PaymentsTest {
protected:
    // The chosen payables of S1 paid from the list's company C9 by the form: saved, the payment's number.
    QString payPayables(TTCB002Form& form, const QStringList& bills, const QString& memo)
    {
        form.ListFilter()->BarCompany()->SetValue(QStringLiteral("C9"));
        form.runPayablesPicker = [&](TTCC010_SelectForm& picker) {
            for (int r = 0; r < picker.Rows()->rowCount(); ++r)
                picker.Rows()->item(r, 0)->setCheckState(bills.contains(picker.Rows()->item(r, 2)->text()) ? Qt::Checked : Qt::Unchecked);
            return int(mrOk);
        };
        form.Action(QStringLiteral("ActFromCAUn"))->Execute();
        EXPECT_EQ(form.GetFormState(), FormStates::Append);
        type(form, "Memo", memo);
        EXPECT_EQ(post(form), QString());
        return text(QStringLiteral("SELECT PayBN FROM TCB002 WHERE Memo = '%1'").arg(memo));
    }
    // Each case's steps, by its folder's name.
    std::map<QString, std::function<void()>> steps()
    {
        return {
            {QStringLiteral("bank-payment-of-two-payables"),
             [this] {
                 auto form = make<TTCB002Form_1>(1100, 700);
                 payPayables(*form, {QStringLiteral("JD1"), QStringLiteral("JD2")}, QStringLiteral("两笔货款"));
             }},
            {QStringLiteral("cash-payment-edited-keeps-its-payables"),
             [this] {
                 auto form = make<TTCB002Form>(1100, 700);
                 const QString no = payPayables(*form, {QStringLiteral("JD1")}, QStringLiteral("现金货款"));
                 // Only its remark changed: the payables are not chosen again.
                 form->runPayablesPicker = [](TTCC010_SelectForm&) { return int(mrCancel); };
                 form->Query(QStringLiteral("1=1"));
                 ASSERT_TRUE(editRow(*form, "PayBN", no.toUtf8().constData()));
                 type(*form, "Memo", QStringLiteral("现金货款（改）"));
                 EXPECT_EQ(post(*form), QString());
             }},
            {QStringLiteral("payment-deleted-releases-its-payables"),
             [this] {
                 auto form = make<TTCB002Form_1>(1100, 700);
                 const QString no = payPayables(*form, {QStringLiteral("JD1"), QStringLiteral("JD2")}, QStringLiteral("待删货款"));
                 boxes.answers = {IDOK};
                 EXPECT_TRUE(form->DeleteBillByNumber(no));
             }},
        };
    }
};

QString casesRoot() { return QStringLiteral(ORVIA_PAYMENT_SAVE_CASES); }

TEST_P(PaymentSavesTest, EveryCaseLeavesItsExpectedRows)
{
    const QStringList names = GoldenCase::caseNames(casesRoot());
    const auto table = steps();
    ASSERT_EQ(names.size(), int(table.size()));
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const GoldenCase golden = GoldenCase::load(casesRoot() + u'/' + name);
        const auto action = table.find(name);
        ASSERT_NE(action, table.end()) << "no steps for case " << name.toStdString();
        direct(QStringLiteral("DELETE FROM TCB028"));
        direct(QStringLiteral("DELETE FROM TCB002"));
        direct(QStringLiteral("DELETE FROM TCC010"));
        direct(QStringLiteral("DELETE FROM TAS060"));
        for (const QString& statement : golden.fixture) direct(statement);
        action->second();
        EXPECT_EQ(compareRows(golden, [this](const QString& q) { return rows(q); }), QString());
    }
}

} // namespace

ORVIA_BOTH_BACKENDS(PaymentSavesTest);
