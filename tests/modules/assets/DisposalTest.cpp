// The asset disposal: a unit is disposed of at its net value of the day (its
// earlier months' depreciation counted), by one bill only; the server refuses
// a second bill on it, a unit twice on a bill and a day in a closed month; a
// deleted bill gives its units back.
#include "tests/modules/assets/AssetsFixture.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

class DisposalTest : public AssetsTest {};

TEST_P(DisposalTest, AUnitIsDisposedOfOnceAtItsNetValue)
{
    const QDate on = opening.addDays(9), month1 = opening.addMonths(1);
    auto registered = registration(on, {{"A1", 2, 12000, on}});
    EXPECT_EQ(post(*registered), QString());
    closeMonth("C9", opening);
    EXPECT_EQ(runDepreciation("C9", month1), QStringLiteral("操作成功!"));

    std::unique_ptr<DisposalForm> form;
    EXPECT_EQ(dispose(month1.addDays(14), {"DN001"}, &form), QString());
    const QString no = text(QStringLiteral("SELECT MAX(BlNo) FROM TCD014"));
    EXPECT_TRUE(no.startsWith(QStringLiteral("ZCCZ"))) << no.toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT BankrollSysNo, Netvalue, TransactSum FROM TCD015 WHERE BlNo = '%1'").arg(no)),
              QStringList{"DN001 | 5900 | 5900"})
        << "6000 less the month depreciated before the day";
    EXPECT_EQ(text(QStringLiteral("SELECT BankrollTransactNo FROM TCD009 WHERE SysNo = 'DN001'")), no);

    const struct {
        QDate on;
        std::initializer_list<const char*> units;
        const char* refusal;
    } refused[] = {
        {month1.addDays(20), {"DN001"}, "资产系统号“DN001”已被处置过，不能重复处置！"},
        {month1.addDays(20), {"DN002", "DN002"}, "存在重复记录“DN002”，不能保存数据！"},
        {opening.addDays(20), {"DN002"}, "处置日期不能小于最后结账日期！"},
    };
    for (const auto& r : refused) {
        const QString message = dispose(r.on, r.units);
        EXPECT_TRUE(message.contains(QString::fromUtf8(r.refusal))) << message.toStdString();
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCD014")), 1);
    EXPECT_TRUE(text(QStringLiteral("SELECT BankrollTransactNo FROM TCD009 WHERE SysNo = 'DN002'")).isEmpty());

    form->Query(QStringLiteral("1=1"));
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_TRUE(text(QStringLiteral("SELECT BankrollTransactNo FROM TCD009 WHERE SysNo = 'DN001'")).isEmpty()) << "freed with its bill";
    EXPECT_EQ(dispose(month1.addDays(20), {"DN001", "DN002"}), QString());
}

} // namespace

ORVIA_BOTH_BACKENDS(DisposalTest);
