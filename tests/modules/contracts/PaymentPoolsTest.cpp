// The payment-plan pools over the demo account set (华东 holds company 02,
// 华南 company 03, the head office 01 is free): a company is offered and
// saved in one pool only, the comma list follows the pool's company rows,
// and editing a pool offers its own companies with the free ones.
#include "tests/modules/ModuleFormsFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/data/datamodules/TDM.h"
#include "framework/forms/ObjectFormRoutines.h"
#include "tests/support/LogIn.h"
#include "modules/contracts/ContractsModule.h"
#include "modules/contracts/plans/TTBF013Form.h"

using namespace orvia;
using namespace orvia::modules::contracts;
using namespace orvia::testing;

namespace {

class PaymentPoolsTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        registerContractsModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
    QString addPool(TTBF013Form& form, const char* name, const char* code, const char* companies)
    {
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "PayPlanPoolName", Variant(QString::fromUtf8(name)));
        type(form, "PayPlanPoolCode", Variant(QString::fromUtf8(code)));
        type(form, "ComNoList", Variant(QString::fromLatin1(companies)));
        return post(form);
    }
};

TEST_P(PaymentPoolsTest, ACompanyBelongsToOnePoolAtMost)
{
    std::unique_ptr<QWidget> made(OpenObjectFormByCode(*dm, QStringLiteral("TBF013"), -1));
    ASSERT_NE(dynamic_cast<TTBF013Form*>(made.get()), nullptr);
    auto form = make<TTBF013Form>(1000, 700);
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(form->OfferedCompanies().join(u','), QStringLiteral("01"));
    form->Action(QStringLiteral("actCancel"))->Execute();

    EXPECT_EQ(addPool(*form, "总部付款计划池", "ZB", "01"), QString());
    const QString pool = text(QStringLiteral("SELECT PayPlanPoolNo FROM TBF013 WHERE PayPlanPoolCode = 'ZB'"));
    EXPECT_EQ(text(QStringLiteral("SELECT PayPlanPoolNo FROM TBF013_1 WHERE ComNo = '01'")), pool);
    EXPECT_EQ(text(QStringLiteral("SELECT ComNoList FROM TBF013 WHERE PayPlanPoolNo = '%1'").arg(pool)), QStringLiteral("01"));

    // Every company is taken now; a pool that names a taken one is refused with its name.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    EXPECT_EQ(form->OfferedCompanies().join(u','), QStringLiteral("-1"));
    form->Action(QStringLiteral("actCancel"))->Execute();
    EXPECT_TRUE(addPool(*form, "其他付款计划池", "QT", "'02'").endsWith(QStringLiteral("公司:华东分公司已归属于另一付款计划！")));
    EXPECT_TRUE(addPool(*form, "总部付款计划池", "X", "").endsWith(QStringLiteral("字段值不允许重复！")));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBF013")), 3);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBF013_1 WHERE ComNo = '02'")), 1);

    // The 华东 pool offers its own company again; it gives 02 up and takes nothing else.
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(editRow(*form, "PayPlanPoolNo", "1"));
    EXPECT_EQ(form->OfferedCompanies().join(u','), QStringLiteral("02"));
    type(*form, "ComNoList", Variant::null());
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBF013_1 WHERE PayPlanPoolNo = '1'")), 0);
    EXPECT_EQ(addPool(*form, "其他付款计划池", "QT", "02"), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBF013_1 WHERE ComNo = '02'")), 1);
}

TEST_P(PaymentPoolsTest, OfTwoClientsPuttingOneCompanyIntoTwoPoolsOneIsRefused)
{
    auto first = make<TTBF013Form>(1000, 700);
    // The second client, on its own connection to the data server.
    auto other = std::make_unique<TDM>();
    other->DBConn.SetConnectionString(connectionString());
    other->DBConn.Open();
    ASSERT_EQ(logIn(other->DBConn, 1, seededPassword(1)), 0);
    other->LoginInfo = dm->LoginInfo;
    other->Phrases = dm->Phrases;
    auto second = std::make_unique<TTBF013Form>();
    second->setDataModule(other.get());
    second->resize(1000, 700);
    second->Initialize();
    second->show();

    // The second client has checked the head office free; before it commits, the first takes it.
    bool firstDone = false;
    second->GetRule()->OnBeforeCommit = [&](const QString&) {
        if (std::exchange(firstDone, true)) return;
        EXPECT_EQ(addPool(*first, "总部付款计划池", "ZB", "01"), QString());
    };
    EXPECT_NE(addPool(*second, "总部二付款计划池", "ZB2", "01"), QString());
    EXPECT_TRUE(firstDone);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBF013_1 WHERE ComNo = '01'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBF013 WHERE PayPlanPoolCode IN ('ZB', 'ZB2')")), 1);
    second.reset();
}

} // namespace

ORVIA_BOTH_BACKENDS(PaymentPoolsTest);
