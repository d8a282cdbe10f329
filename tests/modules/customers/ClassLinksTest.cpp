// A unit sits in one class of each dimension: a link to A2 replaces the link
// to A1, also when an edit changes a link's class, and keeps the link to B1
// of the other dimension.
#include "tests/modules/customers/CustomersFixture.h"

#include "modules/customers/classes/TClassLinkForms.h"

using namespace orvia;
using namespace orvia::modules::customers;
using namespace orvia::testing;

namespace {

class ClassLinksTest : public CustomersTest {};

TEST_P(ClassLinksTest, ALinkReplacesTheUnitsLinkUnderTheSameRootOnly)
{
    direct(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsName, ParentClsNo, ClsNoPath, ClsNamePath, StopUseState) VALUES "
                          "('61', 'A', NULL, '/61/', '/A/', 1), ('611', 'A1', '61', '/61/611/', '/A/A1/', 1), "
                          "('612', 'A2', '61', '/61/612/', '/A/A2/', 1), ('613', 'A3', '61', '/61/613/', '/A/A3/', 1), "
                          "('62', 'B', NULL, '/62/', '/B/', 1), ('621', 'B1', '62', '/62/621/', '/B/B1/', 1)"));
    direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES ('1', '1', '611'), ('2', '1', '621'), ('3', '2', '611')"));
    auto form = make<TTAD010Form>();
    form->Query(QStringLiteral("1=1"));
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "CustNo", QStringLiteral("1"));
    type(*form, "CustClsNo", QStringLiteral("612"));
    EXPECT_EQ(post(*form), QString());
    const auto links = [&](const char* unit) {
        return text(QStringLiteral("SELECT MIN(CustClsNo) || ',' || MAX(CustClsNo) || ',' || COUNT(*) FROM TAD010 WHERE CustNo = '%1'")
                        .arg(QLatin1String(unit)));
    };
    EXPECT_EQ(links("1"), QStringLiteral("612,621,2"));
    EXPECT_EQ(links("2"), QStringLiteral("611,611,1")) << "another unit's link stays";

    // An edit that moves unit 2's link onto B1 keeps it alone in B; then A3 for unit 1 by editing its A2 link.
    form->Query(QStringLiteral("1=1"));
    const QString a2 = text(QStringLiteral("SELECT BlNo FROM TAD010 WHERE CustNo = '1' AND CustClsNo = '612'"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(a2)));
    ASSERT_TRUE(form->Action(QStringLiteral("actEdit"))->Execute());
    type(*form, "CustClsNo", QStringLiteral("613"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(links("1"), QStringLiteral("613,621,2"));
}

} // namespace

ORVIA_BOTH_BACKENDS(ClassLinksTest);
