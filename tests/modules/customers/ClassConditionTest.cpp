// The class navigation tree's condition on the unit list, as a table of
// checked nodes and the units that pass.
#include "tests/modules/customers/CustomersFixture.h"

#include "modules/customers/classes/UnitClassCondition.h"

#include "framework/data/bills/BillSql.h"

using namespace orvia;
using namespace orvia::modules::customers;
using namespace orvia::testing;

namespace {

// Turns hand-made lists of tree nodes into a condition and runs it on the unit table, so the SQL
// is judged by the units it lets through and not by its wording. No form or tree widget takes
// part: a node is its key, its parent's key and a mark.
class ClassConditionTest : public CustomersTest {};

TEST_P(ClassConditionTest, CheckedNodesAreAlternativesWithinADimensionAndAllDimensionsHold)
{
    direct(QStringLiteral("INSERT INTO TAD011 (CustClsNo, CustClsName, ParentClsNo, ClsNoPath, StopUseState) VALUES "
                          "('61', 'A', NULL, '/61/', 1), ('611', 'A1', '61', '/61/611/', 1), ('6111', 'A11', '611', '/61/611/6111/', 1), "
                          "('612', 'A2', '61', '/61/612/', 1), ('62', 'B', NULL, '/62/', 1), ('621', 'B1', '62', '/62/621/', 1)"));
    direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState) VALUES "
                          "('3', 'U3', '丙', 1, 1), ('4', 'U4', '丁', 1, 1), ('5', 'U5', '戊', 1, 1)"));
    // Unit 1 sits in both dimensions, units 2 and 3 in the first, unit 4 in the second, and unit 5
    // has no link at all.
    direct(QStringLiteral("INSERT INTO TAD010 (BlNo, CustNo, CustClsNo) VALUES ('1', '1', '6111'), ('2', '2', '611'), ('3', '3', '612'), "
                          "('4', '4', '621'), ('5', '1', '621')"));
    // The tree in order; the marks say which nodes are checked.
    const auto tree = [](std::initializer_list<int> checked) {
        // The marks are positions in this list: 0 and 6 are the roots, 3 is the "未分类" node under
        // 611 and 5 the one under 61.
        std::vector<TClassNode> nodes = {{"61", ""}, {"611", "61"}, {"6111", "611"}, {"-3", "611"}, {"612", "61"}, {"-3", "61"},
                                         {"62", ""}, {"621", "62"}};
        for (int i : checked) nodes[size_t(i)].checked = true;
        return nodes;
    };
    const struct {
        const char* what;
        std::vector<TClassNode> nodes;
        // Nodes 1 and 7 show the intersection: 611 with its subtree holds units 1 and 2, 621 holds
        // 1 and 4, so unit 1 remains. A checked root lifts the limit of its dimension even with
        // 6111 checked below it.
        const char* units;
    } cases[] = {
        {"nothing", tree({}), "1,2,3,4,5"},
        {"a root", tree({0, 2}), "1,2,3,4,5"},
        {"two classes of one dimension", tree({1, 4}), "1,2,3"},
        {"one class in each of two", tree({1, 7}), "1"},
        {"未分类 under a root", tree({5}), "4,5"},
        {"未分类 under a class", tree({3}), "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TSqlCondition condition = UnitClassCondition(c.nodes, TClassVariant::Customers);
        bills::SqlArgs args;
        // A parameter's name may carry a leading colon, which is cut off because the arguments are
        // passed by bare name.
        for (const auto& [name, value] : condition.Params()) args.emplace_back(name.startsWith(u':') ? name.mid(1) : name, value);
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT CAUnitNo FROM TAF071 WHERE ") + condition.Text() +
                                                    QStringLiteral(" ORDER BY CAUnitNo"),
                                    args);
        QStringList units;
        for (rows->First(); !rows->Eof(); rows->Next()) units << rows->Fields(0).AsString().trimmed();
        EXPECT_EQ(units.join(u','), QString::fromUtf8(c.units));
    }
}

} // namespace

ORVIA_BOTH_BACKENDS(ClassConditionTest);
