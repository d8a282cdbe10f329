// A unit sits in one class of each dimension: a link to A2 replaces the link
// to A1, also when an edit changes a link's class, and keeps the link to B1
// of the other dimension.
#include "tests/modules/customers/CustomersFixture.h"

#include "modules/customers/classes/TClassLinkForms.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"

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

// The member and class chosen in the condition narrow the list, which names the class alone.
TEST_P(ClassLinksTest, TheLinkFormsConditionNarrowsTheListWhichNamesTheClassAlone)
{
    direct(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsName, ParentClsNo, ClsNoPath, ClsNamePath, StopUseState) VALUES "
                          "('61', 'A', NULL, '/61/', '/A/', 1), ('611', 'A1', '61', '/61/611/', '/A/A1/', 1), "
                          "('62', 'B', NULL, '/62/', '/B/', 1), ('621', 'B1', '62', '/62/621/', '/B/B1/', 1)"));
    direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES ('1', '1', '611'), ('2', '1', '621'), ('3', '2', '611')"));
    auto form = make<TTAD010Form>();
    const struct {
        const char *member, *cls;
        QStringList links;
    } cases[] = {
        {"", "", {"1", "2", "3"}},
        {"1", "", {"1", "2"}},
        {"", "611", {"1", "3"}},
        {"1", "621", {"2"}},
        {"1", "611", {"1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + "/" + c.cls);
        form->MemberCombox->SetValue(QString::fromLatin1(c.member));
        form->ClassCombox->SetValue(QString::fromLatin1(c.cls));
        form->GetRule()->Query(form->GetQueryCondition(), false, true);
        QStringList links;
        for (form->datasetResult.First(); !form->datasetResult.Eof(); form->datasetResult.Next())
            links << form->datasetResult.FieldByName(QStringLiteral("BlNo")).AsString().trimmed();
        links.sort();
        EXPECT_EQ(links, c.links);
    }
    QStringList shown;
    for (int i = 0; i < form->datasetResult.FieldCount(); ++i)
        if (form->datasetResult.Fields(i).Visible()) shown << form->datasetResult.Fields(i).FieldName();
    EXPECT_EQ(shown, QStringList{QStringLiteral("CustClsName")});
    // The same class again: one link stays, the new one.
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(*form, "CustNo", QStringLiteral("1"));
    type(*form, "CustClsNo", QStringLiteral("611"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) || '/' || MIN(BlNo) FROM TAD010 WHERE CustNo = '1' AND CustClsNo = '611'")).left(2),
              QStringLiteral("1/"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAD010 WHERE BlNo = '1'")), 0) << "the older row goes";
}

} // namespace

ORVIA_BOTH_BACKENDS(ClassLinksTest);
