// Each operator's class tree of persons: opening it from two windows leaves
// one root, and a class or link of another operator's tree is not written by
// an ordinary operator, whatever the form would have checked.
#include "tests/modules/customers/CustomersFixture.h"

#include "modules/customers/common/CustomerRoutines.h"
#include "modules/customers/persons/TPersonCodeForms.h"

#include "database/seed/AccountSetSeed.h"
#include "framework/data/bills/BillSql.h"

using namespace orvia;
using namespace orvia::modules::customers;
using namespace orvia::testing;

namespace {

class PersonClassesTest : public CustomersTest {};

TEST_P(PersonClassesTest, OneRootPerOperatorAndNoWriteToAnothersClass)
{
    auto first = connect(Path::Remote);
    auto second = connect(Path::Local);
    ASSERT_EQ(logIn(*first, seed::seeded::OperatorLoginId, seededPassword(2)), 0);
    ASSERT_EQ(logIn(*second, seed::seeded::OperatorLoginId, seededPassword(2)), 0);
    const QString emp = QLatin1String(seed::seeded::OperatorEmpNo);
    TTAD001Form::EnsureOperatorRoot(*first, emp);
    TTAD001Form::EnsureOperatorRoot(*second, emp);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD001 WHERE ClsEmpNo = '%1'").arg(emp)), 1);
    EXPECT_THROW(direct(QStringLiteral("INSERT INTO TAD001 (ExteriorManClsNo, ClsEmpNo, RootOfEmpNo) VALUES ('9', '%1', '%1')").arg(emp)),
                 std::exception)
        << "the index keeps a second root out";

    // The super user's class: the ordinary operator's write to it is refused, his own passes.
    TTAD001Form::EnsureOperatorRoot(dm->DBConn, QLatin1String(seed::seeded::SuperUserEmpNo));
    const QString mine = text(QStringLiteral("SELECT ExteriorManClsNo FROM TAD001 WHERE ClsEmpNo = '%1'").arg(emp));
    const QString theirs = text(QStringLiteral("SELECT ExteriorManClsNo FROM TAD001 WHERE ClsEmpNo = '0001'"));
    const auto rename = [&](const QString& cls) {
        TADOTransaction tx(*first);
        bills::execute(*first, QStringLiteral("UPDATE TAD001 SET ExteriorManClsCode = 'X' WHERE ExteriorManClsNo = :No"),
                       {{QStringLiteral("No"), Variant(cls)}});
        queueCustomerCheck(*first, QStringLiteral("TAD001"), cls, QStringLiteral("SAVE"));
        tx.commit();
    };
    EXPECT_THROW(rename(theirs), std::exception);
    EXPECT_NO_THROW(rename(mine));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD001 WHERE ExteriorManClsCode = 'X'")), 1);
}

} // namespace

ORVIA_BOTH_BACKENDS(PersonClassesTest);
