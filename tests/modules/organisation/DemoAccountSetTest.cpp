// The module's rows in a demo account set: the companies, the department tree,
// the employees with their current company and department, the code tables
// and switches; and every module code of the module opening its form over them.
#include "tests/modules/organisation/OrganisationFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/organisation/OrganisationModule.h"
#include "modules/organisation/hrcodes/TTAX007Form.h"

using namespace orvia;
using namespace orvia::modules::organisation;
using namespace orvia::testing;

namespace {

// Puts the declared rows into the account set and checks them from three sides: by SQL against
// fixed figures, by opening a form for each listed module code through the bill class registry,
// and by saving one new record on top of them. The order of the set-up counts: the base fixture
// comes first, then the module is registered so that its codes can be looked up, and the rows go
// in last. The expected figures are literals, so a change to the demo rows has to be carried over
// here.
class DemoAccountSetTest : public OrganisationTest {
protected:
    void SetUp() override
    {
        OrganisationTest::SetUp();
        // A fatal assertion in the base set-up returns from that method only, so its outcome is
        // asked for here before db is used.
        if (IsSkipped() || HasFatalFailure()) return;
        registerOrganisationModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
};

TEST_P(DemoAccountSetTest, TheDemoRowsHoldCompaniesADepartmentTreeAndEmployeesInTheirPlaces)
{
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF022")), 3);
    EXPECT_EQ(text(QStringLiteral("SELECT NamePath FROM TAF066 WHERE DeptNo = '030101'")), QStringLiteral("/运营中心/市场部/推广组/"));
    // Both ends count, so the range holds 14 - 3 + 1 = 12 numbers; one employee missing, or one
    // without a company or department name, brings the count below 12.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VAF074 WHERE EmpNo BETWEEN '0003' AND '0014' AND ComNm IS NOT NULL "
                                   "AND DeptNm IS NOT NULL")),
              12);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF183 WHERE StopUseState = 0")), 4) << "change histories";
    EXPECT_EQ(text(QStringLiteral("SELECT MessageClsName FROM TAX019 WHERE MobileMessageMark = 1")), QStringLiteral("手机"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAS115 WHERE FunctionNo IN ('79', '80', '81') AND StopUseState = 1")), 3);
}

TEST_P(DemoAccountSetTest, EveryModuleCodeOpensItsForm)
{
    const char* const codes[] = {"TAF022",   "VAF120_GS", "TAF022_SC", "TAF022_1", "TAF022_2", "TAF022_3", "TAF022_4",
                                 "TAF022_5", "TAF022_6",  "TAF022_7",  "TAF022_8", "TAF024",   "TAF026",   "TAF028",
                                 "TAF066",   "TAF066_1",  "TAF066_ALL_1", "TAF074", "TAF074_All", "VAF120_YG", "TAF074_2",
                                 "TAF074_Un", "TAF074_2_QUERY", "TAF074_RL", "TAF074Ex", "TAF074_1", "TAX001", "TAX002", "TAX003", "TAX004", "TAX005", "TAX008", "TAX018", "TDB003", "TDB005", "TDB001", "TAF182", "TAF183", "TAX007", "TAX009",
                                 "TAX011",   "TAX012",    "TAX013",    "TAX014",   "TAX015",   "TAX016",   "TAX019",
                                 "TAX032",   "TAX033",    "TAX041",    "TAX041_Tree", "TAX041_1"};
    for (const char* code : codes) {
        SCOPED_TRACE(code);
        // The class is fetched only for a registered code. An unknown one leaves null, and the
        // assertion below then ends the whole test, so the codes after it are not tried.
        const QMetaObject* cls = FindBillClassEntry(QString::fromLatin1(code)) ? GetBillClass(QString::fromLatin1(code)) : nullptr;
        ASSERT_NE(cls, nullptr);
        // newInstance finds the constructor through the meta-object and gives null if no invokable
        // one takes a QWidget*; the cast of null is null too and is caught below.
        std::unique_ptr<QObject> made(cls->newInstance(Q_ARG(QWidget*, nullptr)));
        auto* form = qobject_cast<TvqBaseInputForm*>(made.get());
        ASSERT_NE(form, nullptr);
        form->setDataModule(dm.get());
        form->Initialize();
        form->show();
        EXPECT_TRUE(form->datasetResult.Active());
        // A code starting with TAX0 gets one added and may have an empty list (0 + 1 > 0), while
        // the others need at least one row.
        EXPECT_GT(form->datasetResult.RecordCount() + (QByteArray(code).startsWith("TAX0") ? 1 : 0), 0);
        form->close();
    }
}

TEST_P(DemoAccountSetTest, ANewCodeAfterTheDemoRowsDrawsTheNextNumber)
{
    auto form = make<TTAX007Form>();
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "PostName", QStringLiteral("顾问"));
    type(*form, "PostCode", QStringLiteral("GW"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT PostNo FROM TAX007 WHERE PostName = '顾问'")), QStringLiteral("4"));
}

} // namespace

ORVIA_BOTH_BACKENDS(DemoAccountSetTest);
