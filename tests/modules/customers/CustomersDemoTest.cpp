// The module's rows in a demo account set, and every code of the module
// opening its form over them.
#include "tests/modules/customers/CustomersFixture.h"

#include "database/schema/DeclaredRows.h"
#include "database/schema/ModuleDeclarations.h"
#include "framework/registry/BillClassRegistry.h"
#include "modules/customers/CustomersModule.h"
#include "modules/customers/units/TTAF071Form.h"
#include "modules/customers/persons/TTAD007_Form.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"

using namespace orvia;
using namespace orvia::testing;

namespace {

// The fixture's units 1 and 2, its areas and its employee are still inserted by the base SetUp, so
// the counts below have to tell the demo rows from them.
class CustomersDemoTest : public CustomersTest {
protected:
    void SetUp() override
    {
        CustomersTest::SetUp();
        // A skip or fatal failure only leaves the function it happens in, so the base SetUp
        // returns here normally and must be asked about before the database is touched.
        if (IsSkipped() || HasFatalFailure()) return;
        modules::customers::registerCustomersModule();
        schema::installDeclaredRows(*db, schema::moduleDeclarations(), true);
    }
};

TEST_P(CustomersDemoTest, TheDemoUnitsCarryTheirTypesAreasClassesAndContactRows)
{
    // The prefix 00 leaves out the fixture's units '1' and '2', which would add one each to the
    // counts of types 1 and 2. The three type counts, 10 + 6 + 4, make up the 20, so no demo unit
    // is without one of these types.
    const QString demo = QStringLiteral(" FROM TAF071 WHERE CAUnitNo LIKE '00%'");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*)") + demo), 20);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*)") + demo + QStringLiteral(" AND CAUnitTypeNo = 1")), 10);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*)") + demo + QStringLiteral(" AND CAUnitTypeNo = 2")), 6);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*)") + demo + QStringLiteral(" AND CAUnitTypeNo = 3")), 4);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*)") + demo + QStringLiteral(" AND StopUseState = 0")), 1);
    // The contact address of unit 0001 is its second one.
    EXPECT_EQ(text(QStringLiteral("SELECT ExteriorUnitAddress FROM VAF071_01 WHERE CAUnitNo = '0001'")), QStringLiteral("上海市浦东新区张江路88号"));
    // Unit 0003 has a 行业 class and no 规模 class.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD010 L JOIN TAD011 C ON C.CustClsNo = L.CustClsNo WHERE L.CustNo = '0003' "
                                   "AND C.ClsNoPath LIKE '/02/%'")),
              0);
    // The fixture's areas 71 and 72 are both in use, so they do not count here.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD004 WHERE StopUseState = 0")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TDH001")), 5);
    // DISTINCT counts the units that hold information values, however many values each one has.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(DISTINCT ExteriorUnitNo) FROM TDH002")), 3);
    EXPECT_EQ(text(QStringLiteral("SELECT PrdWithinNm FROM VAS061 WHERE NoType = '2' AND No = '0002'")), QStringLiteral("新华百货"));
    // The ordinary operator looks after two persons and has filed one in his own tree.
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) || '/' || MIN(A.CAManNo) FROM TAD012 A JOIN TAD007 P ON P.CustManNo = A.CAManNo WHERE A.EmpNo = '0002'")),
              QStringLiteral("2/1"));
    EXPECT_EQ(text(QStringLiteral("SELECT C.NamePath FROM TAD002 L JOIN TAD001 C ON C.ExteriorManClsNo = L.ExteriorManClsNo "
                                  "WHERE L.CustManNo = '1' AND C.ClsEmpNo = '0002'")),
              QStringLiteral("/我的联系人/关键决策人/"));
}

TEST_P(CustomersDemoTest, EveryModuleCodeOpensItsForm)
{
    const char* const codes[] = {"TAF071", "TAF071_2", "TAF071_3", "TAF071_5", "TAF071_6", "VAF120", "VAF120_1", "VAF120_2", "VAF120_3",
                                 "VAF120_4", "VAF120_5", "VAF120_WLDW", "VAF120_2_Z", "TAF071_2_Cred", "TBA013_quareManNo", "TAO024_01",
                                 "TAD004", "TAD004_2", "TAD011", "TAF040", "TAD009", "TAD008", "TAD008_Tree", "TAD001", "TAD002_Base", "TAF0411", "TAF071_M", "TAD035", "TAD006", "TAF217", "TDH001", "TAF071_4", "TAD007"};
    for (const char* code : codes) {
        SCOPED_TRACE(code);
        // The entry is looked for first, so an unregistered code ends as a null class that the
        // assertion reports under the traced code.
        const QMetaObject* cls = FindBillClassEntry(QString::fromLatin1(code)) ? GetBillClass(QString::fromLatin1(code)) : nullptr;
        ASSERT_NE(cls, nullptr);
        // The form gets no parent widget, so this pointer alone owns it and destroys it at the end
        // of each round.
        std::unique_ptr<QObject> made(cls->newInstance(Q_ARG(QWidget*, nullptr)));
        auto* form = qobject_cast<TvqBaseInputForm*>(made.get());
        ASSERT_NE(form, nullptr);
        // The data module has to be in place before Initialize and show, since the form works on
        // its database.
        form->setDataModule(dm.get());
        form->Initialize();
        form->show();
        EXPECT_TRUE(form->datasetResult.Active());
        // The master opens empty and lists on its first query.
        if (auto* master = qobject_cast<modules::customers::TTAF071Form*>(form)) {
            // Zero rows are expected before Requery; the check for rows after the special cases
            // then holds for the master too.
            EXPECT_EQ(form->datasetResult.RecordCount(), 0);
            master->Requery();
        }
        // The persons form lists the staff's persons: every employee's.
        if (auto* persons = qobject_cast<modules::customers::TTAD007_Form*>(form)) {
            // Emptying the employee condition before the query keeps the list from being narrowed
            // to one employee.
            persons->EmpNo->SetValue(QString());
            persons->RunQuery();
        }
        EXPECT_GT(form->datasetResult.RecordCount(), 0);
        form->close();
    }
}

} // namespace

ORVIA_BOTH_BACKENDS(CustomersDemoTest);
