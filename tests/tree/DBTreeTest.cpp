// Trees filled from rows: the whole tree at every open whatever the order of
// the rows, or one level at a time from a real SQLite database, where only
// nodes with children show an arrow and a node's path is found by its parents.
#include "TreeShape.h"

#include "platform/db/DataSet.h"
#include "platform/db/drivers/Driver.h"
#include "platform/db/drivers/RecordsetLoader.h"
#include "platform/db/sql/SqlTranslator.h"
#include "platform/ui/tree/DBTree.h"
#include "platform/ui/tree/DBTreeView.h"

#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::test;
using namespace orvia::db;
using namespace orvia::sql;

namespace {

// Builds an in-memory dataset of four text columns and appends the rows in exactly the order
// given, because that order is what the test varies. A nullptr as second value becomes a null
// parent, not an empty string.
std::unique_ptr<TDataSet> classRows(const std::vector<std::array<const char*, 4>>& rows)
{
    auto ds = std::make_unique<TDataSet>();
    for (const char* f : {"ClsNo", "ParentClsNo", "ClsNm", "NodeType"})
        ds->FieldDefs().Add(f, ftString, 20);
    ds->CreateDataSet();
    // Values go in by position, so each array must follow the order of the field names above.
    for (const auto& r : rows)
        ds->AppendRecord({Variant(r[0]), r[1] ? Variant(r[1]) : Variant::null(), Variant(QString::fromUtf8(r[2])),
                          Variant(r[3])});
    return ds;
}

} // namespace

TEST(DBTreeOnceFill, RowsChildrenFirstStillBuildTheChainAndAMissingParentMakesARoot)
{
    auto ds = classRows({{"111", "11", "浦东", "B"}, {"11", "1", "上海", "A"}, {"1", nullptr, "华东", "A"},
                         {"9", "404", "孤儿", "A"}, {"12", "1", "江苏", "B"}});
    TDBTreeView view;
    // The tree works on both the dataset and the view, so it is declared last and destroyed first.
    TDBTreeOnceFill tree(ds.get(), &view);
    tree.KeyField = "ClsNo";
    tree.ParentField = "ParentClsNo";
    tree.DisplayField = "ClsNm";
    tree.ExtraField = "NodeType";
    tree.Fill();
    EXPECT_EQ(view.Nodes().Roots().size(), 2u);
    // Siblings keep the order of their rows: 11 is the second row and 12 the fifth, so 上海 stands
    // before 江苏.
    EXPECT_EQ(shapeOf(view.Nodes()), QStringLiteral("华东(上海(浦东),江苏),孤儿"));
    const int pudong = tree.FindNodeByID("111");
    EXPECT_EQ(tree.GetNodePath(pudong), QStringLiteral("/1/11/111/"));
    EXPECT_EQ(tree.GetNodeKindPath(pudong), QStringLiteral("/111/")) << "its ancestors are of another kind";
    // The kind path climbs while NodeType stays the same: 11 and 1 are both "A", so both appear,
    // while 111 is "B" and its path ends at itself.
    EXPECT_EQ(tree.GetNodeKindPath(tree.FindNodeByID("11")), QStringLiteral("/1/11/"));
    EXPECT_EQ(tree.GetNodeExtra(pudong).toString(), QStringLiteral("B"));
    EXPECT_EQ(TDBTree::SplitPath("//1/11//"), (QStringList{"1", "11"}));

    tree.ExpandPath("/1/11/111/", false);
    EXPECT_EQ(tree.GetSelectedID().toString(), QStringLiteral("111"));
    // Node 1 exists and 404 does not; the selection neither stops at 1 nor stays on 111 from the
    // call before.
    tree.ExpandPath("/1/404/", false);
    EXPECT_TRUE(tree.GetSelectedID().isNull()) << "an ID without node clears the selection";

    // The recordset is held here so that the same rows can be opened again after Close. No Fill
    // follows: the tree reacts to the dataset's closing and opening by itself.
    const auto rows = ds->RecordsetPtr();
    ds->Close();
    EXPECT_EQ(view.Nodes().Count(), 0) << "closing the rows empties the tree";
    ds->OpenOnRecordset(rows);
    EXPECT_EQ(view.Nodes().Count(), 5) << "opening them fills it again";
}

namespace {

// A product-class table of a real SQLite database, read through the translator
// the data server uses.
struct ClassDatabase {
    // Declared before the connection, so it is destroyed after it: the database is closed before
    // its directory is removed.
    QTemporaryDir dir;
    std::unique_ptr<Connection> db;
    SqlTranslator translator;
    ClassDatabase()
    {
        ConnectionSettings settings;
        settings.file = dir.filePath("classes.db");
        db = Connection::open(settings);
        db->executeScript("create table TAF067 (ClsNo varchar(20) primary key, ParentClsNo varchar(20), "
                          "ClsNm varchar(40), ListSn int)");
        db->execute("create index TAF067_Parent on TAF067 (ParentClsNo)");
    }
    void add(const char* no, const char* parent, const char* name, int sn)
    {
        // The insert names no columns, so the values must keep the order of the create statement.
        // A nullptr parent is stored as SQL NULL.
        const Variant values[] = {Variant(no), parent ? Variant(parent) : Variant::null(), Variant(name), Variant(sn)};
        db->execute("insert into TAF067 values (?, ?, ?, ?)", values);
    }
    std::shared_ptr<Recordset> read(const QString& sql)
    {
        const QString text = translator.translate(sql, SqlDialect::SQLite)->single().sql;
        // The cursor ends with this call; the tree gets the recordset loaded from it.
        auto cursor = db->query(text);
        return loadRecordset(*cursor);
    }
};

} // namespace

TEST(DBTreeMoreFill, RootsComeWithTheirChildCountsAndChildrenLoadWhenFirstExpanded)
{
    // The rows go in with ListSn 2, 1 and 3 for the roots, so the expected order 华南, 华东, 孤儿 can
    // come from the sort field but not from the order of insertion.
    ClassDatabase data;
    data.add("1", nullptr, "华东", 2);
    data.add("2", nullptr, "华南", 1);
    data.add("11", "1", "上海", 1);
    data.add("111", "11", "浦东", 1);
    data.add("9", "404", "孤儿", 3);
    TDBTreeView view;
    TDBTreeMoreFill tree(&view);
    tree.KeyField = "ClsNo";
    tree.ParentField = "ParentClsNo";
    tree.DisplayField = "ClsNm";
    tree.SortField = "ListSn";
    // The tree reaches the database through this hook. It refers to `data`, which is declared
    // earlier and so outlives the tree.
    tree.Read = [&](const QString& sql) { return data.read(sql); };
    tree.SetSourceSQL("select ClsNo, ParentClsNo, ClsNm, ListSn from TAF067");
    tree.LocateID("111", false);
    EXPECT_EQ(tree.ReadCount(), 0) << "nothing is read before the first fill";

    tree.Fill();
    EXPECT_EQ(tree.ReadCount(), 1) << "one read for the whole first level";
    EXPECT_EQ(shapeOf(view.Nodes()), QStringLiteral("华南,华东,孤儿")) << "a parent no row has makes a root";
    TDataTreeModel* model = view.treeModel();
    // Asks the model without loading: 1 reports children although 11 is not in the tree yet.
    auto arrow = [&](const char* id) { return model->hasChildren(model->indexOf(tree.FindNodeByID(id))); };
    EXPECT_TRUE(arrow("1"));
    EXPECT_FALSE(arrow("2")) << "a node without children shows no arrow";
    EXPECT_FALSE(arrow("9"));

    // The view is never shown, so expand may merely note the node as open; canFetchMore tells
    // whether its children still have to be fetched.
    view.expand(model->indexOf(tree.FindNodeByID("1")));
    if (model->canFetchMore(model->indexOf(tree.FindNodeByID("1"))))
        model->fetchMore(model->indexOf(tree.FindNodeByID("1")));
    EXPECT_EQ(shapeOf(view.Nodes()), QStringLiteral("华南,华东(上海),孤儿"));
    // This time fetchMore is called without asking canFetchMore first, so the loading itself must
    // notice that the children are there.
    const int reads = tree.ReadCount();
    model->fetchMore(model->indexOf(tree.FindNodeByID("1")));
    EXPECT_EQ(tree.ReadCount(), reads) << "expanding a loaded node reads nothing";

    // 111 is not loaded yet, nor are the children of 11; its place has to be found through its
    // parents 11 and 1.
    tree.LocateID("111", false);
    EXPECT_EQ(tree.GetSelectedID().toString(), QStringLiteral("111"));
    EXPECT_EQ(tree.GetNodePath(tree.FindNodeByID("111")), QStringLiteral("/1/11/111/"));

    data.add("12", "1", "江苏", 2);
    // The new row shows after the refresh. 浦东, loaded below 上海 by the search above, is gone again:
    // the refreshed children come back unopened.
    tree.RefreshNode("1");
    EXPECT_EQ(shapeOf(view.Nodes()), QStringLiteral("华南,华东(上海,江苏),孤儿"));

    // A parent chain that loops back ends instead of reading for ever.
    data.db->execute("update TAF067 set ParentClsNo = '111' where ClsNo = '1'");
    // The parents now run 11, 1, 111, 11 and so on without reaching a root. The count includes the
    // reads made so far, so 100 is a loose bound that an endless walk would break.
    tree.LocateID("11", false);
    EXPECT_LT(tree.ReadCount(), 100);
}
