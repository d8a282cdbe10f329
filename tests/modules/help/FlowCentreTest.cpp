// The flow centre over a real account set: the product's systems pruned to
// those with flows below them (a system keeps its sub-systems only above 42
// flows), the node of a system or object key, the tiles of the chosen node
// in their two groups, and a tile opening its flow's chart.

#include "HelpFixture.h"

#include "framework/forms/flow/TObjectFlowViewForm.h"
#include "modules/help/TFlowCenterForm.h"
#include "modules/help/TFlowLabel.h"
#include "platform/ui/Screenshot.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

using namespace orvia;
using namespace orvia::help;
using namespace orvia::testing;

namespace {

// Remembers the chart window a tile opened instead of running it modally.
class TestFlowCenter : public TFlowCenterForm {
public:
    using TFlowCenterForm::TFlowCenterForm;
    // Stays empty until a tile opens a window; a window without a flow name leaves "-", so the two
    // cases can be told apart.
    QString openedFlow;
    QString openedName;
    QSize openedSize;

protected:
    // OpenFlow ends here. The values are copied because the window belongs to the caller and may
    // be gone when the test looks.
    void ShowFlowWindow(TObjectFlowViewForm& window) override
    {
        openedFlow = window.FlowName().isEmpty() ? QStringLiteral("-") : window.FlowName();
        openedName = window.Caption();
        openedSize = window.size();
    }
};

// Flows are written straight into the tables: TAS094 names a system flow, TAS171 places it. In
// TAS171, NoType 1 goes with a system number in SysNo and 2 with an object number.
class FlowCentreTest : public HelpTest {
protected:
    // `count` system flows of the product under the system, numbered from `first`.
    void systemFlows(const QString& sysNo, int first, int count, const QString& product = QStringLiteral("P1"))
    {
        // The number serves as key, name and list position: first 100 and count 3 give F100 to
        // F102, named 流程100 to 流程102. Calls within one test therefore use ranges that do not
        // overlap.
        for (int i = first; i < first + count; ++i) {
            direct(QStringLiteral("INSERT INTO TAS094 (FlowNo, FlowName) VALUES ('F%1', '流程%1')").arg(i));
            // The first arg() fills both places of %1; the second fills %2 and %3 in one go.
            direct(QStringLiteral("INSERT INTO TAS171 (FlowNo, SysNo, PrdNo, NoType, IfMainFlow, ListSn) VALUES ('F%1', '%2', '%3', 1, 0, %1)")
                       .arg(i)
                       .arg(sysNo, product));
        }
    }
    QStringList nodes(const TFlowCenterForm& centre) const
    {
        // Walks the whole tree, parents before their children, whether or not the tree panel is
        // shown.
        QStringList out;
        for (QTreeWidgetItemIterator it(centre.SysTreeView); *it; ++it) out << (*it)->text(0);
        return out;
    }
    static QStringList names(const QList<TFlowLabel*>& tiles)
    {
        QStringList out;
        for (const TFlowLabel* t : tiles) out << t->FlowName();
        return out;
    }
};

TEST_P(FlowCentreTest, FlowsOnlyUnderTheProductShowNoTree)
{
    // "0" is the number of the product's own node, the root of the tree.
    systemFlows(QStringLiteral("0"), 1, 2);
    systemFlows(QStringLiteral("01"), 3, 1, QStringLiteral("P2")); // another product's
    TestFlowCenter centre;
    centre.setDataModule(dm.get());
    EXPECT_EQ(centre.Caption(), QStringLiteral("流程中心"));
    centre.ShowFlows(QStringLiteral("P1"), QString(), TFlowCenterForm::kkSystem);
    // The flow of P2 under system 01 must not keep that system in the tree of P1.
    EXPECT_EQ(nodes(centre), QStringList{QStringLiteral("产品流程")});
    EXPECT_TRUE(centre.TreePanel->isHidden());
    EXPECT_EQ(names(centre.SysFlowTiles()), (QStringList{QStringLiteral("流程1"), QStringLiteral("流程2")}));
    EXPECT_TRUE(centre.ObjectFlowPanel->isHidden()) << "a group without tiles is hidden";
}

// Tries both sides of the limit: 42 flows fold the sub-systems into their system, 43 keep them.
TEST_P(FlowCentreTest, ASystemKeepsItsSubSystemsOnlyAboveFortyTwoFlows)
{
    struct Case {
        int flows;
        QStringList tree;
    } cases[] = {{42, {QStringLiteral("采购管理")}},
                 {43, {QStringLiteral("采购管理"), QStringLiteral("采购订货"), QStringLiteral("采购入库")}}};
    for (const Case& c : cases) {
        // Both cases number their flows from F1 in the same account set, so the first one's rows
        // have to go.
        direct(QStringLiteral("DELETE FROM TAS171"));
        direct(QStringLiteral("DELETE FROM TAS094"));
        // All but one flow go to 0101 and the last to 0102: 42 makes F1 to F41 and F100, 43 makes
        // F1 to F42 and F100.
        systemFlows(QStringLiteral("0101"), 1, c.flows - 1);
        systemFlows(QStringLiteral("0102"), 100, 1);
        TestFlowCenter centre;
        centre.setDataModule(dm.get());
        centre.ShowFlows(QStringLiteral("P1"), QString(), TFlowCenterForm::kkSystem);
        EXPECT_EQ(nodes(centre), c.tree) << c.flows << " flows; systems without flows and 产品流程 are gone";
        EXPECT_EQ(centre.TreePanel->isHidden(), c.flows == 42) << "a single node needs no tree";
        // A leaf shows every flow below it; a branch only its own.
        EXPECT_EQ(centre.SysFlowTiles().size(), c.flows == 42 ? 42 : 0) << c.flows;
        // With 43 flows the system is a branch, and all its flows hang on the sub-systems, so it
        // has no tile of its own to show.
        EXPECT_EQ(centre.SysFlowPanel->isHidden(), c.flows == 43);
    }
}

TEST_P(FlowCentreTest, TheKeyChoosesTheDeepestNodeOnItsPath)
{
    // 40 and 3 make 43 flows under 01, just enough to keep 0101 and 0102 as nodes. The flow on "0"
    // keeps the root.
    systemFlows(QStringLiteral("0101"), 1, 40);
    systemFlows(QStringLiteral("0102"), 100, 3);
    systemFlows(QStringLiteral("0"), 200, 1);
    // Object 902 leads to 0102, the deepest node on its path. An empty key, or one with no system
    // on its path in this tree, ends at the root. The two keys with quotes are taken as plain text
    // that matches nothing, so they end there too.
    struct Case {
        const char* key;
        int kind;
        const char* node;
    } cases[] = {{"902", TFlowCenterForm::kkObject, "0102"}, {"0101", TFlowCenterForm::kkSystem, "0101"},
                 {"01", TFlowCenterForm::kkSystem, "01"},    {"", TFlowCenterForm::kkSystem, "0"},
                 {"0", TFlowCenterForm::kkSystem, "0"},      {"903", TFlowCenterForm::kkObject, "0"},
                 {"x' OR '1'='1", TFlowCenterForm::kkObject, "0"}, {"9' OR SysNo<>'", TFlowCenterForm::kkSystem, "0"}};
    for (const Case& c : cases) {
        // A fresh centre for each key, so no choice is left over from the key before.
        TestFlowCenter centre;
        centre.setDataModule(dm.get());
        centre.ShowFlows(QStringLiteral("P1"), QString::fromUtf8(c.key), c.kind);
        EXPECT_EQ(centre.CurrentNodeNo(), QLatin1String(c.node)) << c.key;
    }
    TestFlowCenter centre;
    centre.setDataModule(dm.get());
    centre.ShowFlows(QStringLiteral("P1"), QStringLiteral("902"), TFlowCenterForm::kkObject);
    // The three flows of 0102, F100 to F102.
    EXPECT_EQ(centre.SysFlowTiles().size(), 3);
    // Choosing another node rebuilds the tiles.
    for (QTreeWidgetItemIterator it(centre.SysTreeView); *it; ++it)
        if ((*it)->text(0) == QStringLiteral("采购订货")) centre.SysTreeView->setCurrentItem(*it);
    EXPECT_EQ(centre.SysFlowTiles().size(), 40);
}

// Covers the grouping and the geometry of the tiles: which flows of an object appear, how wide
// they are and where each one stands.
TEST_P(FlowCentreTest, ObjectFlowsAreTiledOncePerFlowThreeToARow)
{
    // Two product rows for object 901 list its flows twice.
    direct(QStringLiteral("INSERT INTO TAS096 (FlowNo, ObjectNo, FlowName) VALUES ('B1', 901, '订单流程'), "
                          "('B2', 901, '一个名字相当长的采购订单审批与执行流程'), ('B3', 901, '订单变更'), ('B4', 901, '订单关闭'), "
                          "('B9', 903, '销售流程')"));
    // B3 and B4 get no row here and are still tiled; B9 belongs to object 903 and must not appear.
    direct(QStringLiteral("INSERT INTO TAS171 (FlowNo, SysNo, PrdNo, NoType) VALUES ('B1', '901', 'P1', 2), ('B2', '901', 'P1', 2), "
                          "('B9', '903', 'P2', 2)"));
    TestFlowCenter centre;
    centre.setDataModule(dm.get());
    centre.ShowFlows(QStringLiteral("P1"), QStringLiteral("901"), TFlowCenterForm::kkObject);
    EXPECT_EQ(centre.CurrentNodeNo(), QStringLiteral("01")) << "the product's only system with flows keeps no children";
    const QList<TFlowLabel*> tiles = centre.ObjectFlowTiles();
    // Fatal, because the checks below index the tiles up to the fourth.
    ASSERT_EQ(names(tiles), (QStringList{QStringLiteral("订单流程"), QStringLiteral("一个名字相当长的采购订单审批与执行流程"),
                                         QStringLiteral("订单变更"), QStringLiteral("订单关闭")}));
    // The second tile has the longest name, so its width decides the group's.
    const int width = tiles[1]->width();
    EXPECT_GE(width, 180);
    // For whole numbers this means at least the natural width: the longest name is not cut.
    EXPECT_GT(width, tiles[1]->NaturalWidth() - 1);
    for (const TFlowLabel* t : tiles) EXPECT_EQ(t->width(), width) << "every tile of a group is as wide as the widest";
    // A gap of 2 lies between neighbours, and the same between rows.
    EXPECT_EQ(tiles[1]->x() - tiles[0]->x(), width + 2);
    EXPECT_EQ(tiles[3]->x(), tiles[0]->x()) << "the fourth tile starts the second row";
    EXPECT_EQ(tiles[3]->y() - tiles[0]->y(), TFlowLabel::TileHeight + 2);
    // Four tiles at three to a row need two rows; 72 is what the panel adds around them.
    EXPECT_EQ(centre.ObjectFlowPanel->height(), (TFlowLabel::TileHeight + 2) * 2 + 72);
    EXPECT_TRUE(centre.SysFlowPanel->isHidden());

    // Called directly with the third tile; TestFlowCenter keeps what the window would have shown.
    centre.OpenFlow(tiles[2]);
    EXPECT_EQ(centre.openedFlow, QStringLiteral("订单变更"));
    EXPECT_EQ(centre.openedName, QString());
    EXPECT_EQ(centre.openedSize, QSize(888, 634));
}

TEST_P(FlowCentreTest, Screenshot)
{
    // 45 flows in all, above the limit, so the picture includes the tree with both sub-systems.
    systemFlows(QStringLiteral("0101"), 1, 40);
    systemFlows(QStringLiteral("0102"), 100, 5);
    direct(QStringLiteral("INSERT INTO TAS096 (FlowNo, ObjectNo, FlowName) VALUES ('B1', 901, '采购订单流程'), ('B2', 902, '入库流程')"));
    direct(QStringLiteral("INSERT INTO TAS171 (FlowNo, SysNo, PrdNo, NoType) VALUES ('B1', '901', 'P1', 2), ('B2', '902', 'P1', 2)"));
    TestFlowCenter centre;
    centre.setDataModule(dm.get());
    // Object 902 selects 0102 and has a flow of its own, so both groups of tiles are filled.
    centre.ShowFlows(QStringLiteral("P1"), QStringLiteral("902"), TFlowCenterForm::kkObject);
    centre.ShowAsWindow();
    EXPECT_FALSE(saveScreenshot(&centre, QStringLiteral("flow-centre")).isEmpty());
    centre.hide();
}

ORVIA_BOTH_BACKENDS(FlowCentreTest);

} // namespace
