// A bank payment's voucher prints while the payment holds its permit: the
// first "票据打印" prints and spends it, counting the printing; the next is
// refused until "增加票据打印许可" grants it again; a job that fails gives the
// permit back; of two workstations printing one permit only one prints.
#include "tests/modules/cash/PaymentsFixture.h"

#include "framework/print/TBillPrintTemplate.h"
#include "modules/cash/payments/TTCB002Form.h"
#include "platform/core/Exceptions.h"

using namespace orvia;
using namespace orvia::modules::cash;
using namespace orvia::testing;

namespace {

class VoucherPrintsTest : public PaymentsTest {
protected:
    void SetUp() override
    {
        PaymentsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        form = make<TTCB002Form_1>(1200, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        for (const auto& [f, v] : {std::pair{"ComNo", "C9"}, {"SquareManNo", "S1"}, {"GathPayTypeNo", "4"}}) type(*form, f, QString::fromLatin1(v));
        type(*form, "ExteriorMoneySum", Variant(Currency::fromInt(800)));
        EXPECT_EQ(post(*form), QString());
        no = text(QStringLiteral("SELECT PayBN FROM TCB002"));
        // The kind's cheque template, as the designer stores it.
        form->CreatePrintTemplate()->SaveToTable(QStringLiteral("转账支票"), 1);
        form->Query(QStringLiteral("1=1"));
        form->printVoucher = [this](print::TBillPrintTemplate&) {
            ++printed;
            if (failing) throw Exception(QStringLiteral("打印机未就绪"));
        };
    }
    void TearDown() override
    {
        form.reset();
        PaymentsTest::TearDown();
    }
    QString permit() { return text(QStringLiteral("SELECT AdmissPrintPages || '/' || PrintAddupNum FROM TCB002 WHERE PayBN = '%1'").arg(no)); }
    QString lastCaption() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().caption; }
    std::unique_ptr<TTCB002Form_1> form;
    QString no;
    int printed = 0;
    bool failing = false;
};

TEST_P(VoucherPrintsTest, AVoucherPrintsOncePerPermitAndAFailedJobGivesThePermitBack)
{
    ASSERT_EQ(permit(), QStringLiteral("1/0"));
    form->PrintVoucher();
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(permit(), QStringLiteral("0/1"));

    boxes.requests.clear();
    form->PrintVoucher();
    EXPECT_EQ(printed, 1) << "no permit left";
    EXPECT_TRUE(lastCaption().endsWith(u"(7295)")) << lastCaption().toStdString();

    form->GrantVoucherPermit();
    EXPECT_EQ(permit(), QStringLiteral("1/1"));
    failing = true;
    EXPECT_THROW(form->PrintVoucher(), Exception);
    EXPECT_EQ(permit(), QStringLiteral("1/1")) << "the failed job gave it back";

    // Another workstation spends the permit between this one's look and its claim: the server refuses this one.
    failing = false;
    form->chooseVoucherTemplate = [this](const QStringList& names) {
        direct(QStringLiteral("UPDATE TCB002 SET AdmissPrintPages = 0, PrintAddupNum = PrintAddupNum + 1 WHERE PayBN = '%1'").arg(no));
        return names.first();
    };
    boxes.requests.clear();
    form->PrintVoucher();
    EXPECT_EQ(printed, 2) << "the failed job and the first; not this one";
    EXPECT_EQ(permit(), QStringLiteral("0/2"));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(QStringLiteral("票据打印许可"))) << boxes.requests.last().text.toStdString();
}

} // namespace

ORVIA_BOTH_BACKENDS(VoucherPrintsTest);
