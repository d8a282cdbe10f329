// The self-maintaining class tree: a class without children is last-level, a
// class that gets a child (added, moved in, or by an edit of the parent) is a
// group, a parent left without children is last-level again; a leaf that a
// category names takes no child, refused before anything is written and again
// by the server inside a batch that bypasses the form; a moved subtree gets
// every path.
#include "tests/modules/products/ProductsFixture.h"

#include "modules/products/classes/TTAF067_2Form.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/products/TTAF068Rule.h"

#include "framework/data/bills/BillSql.h"

using namespace orvia;
using namespace orvia::modules::products;
using namespace orvia::testing;

namespace {

class ClassTreeTest : public ProductsTest {
protected:
    // Class: last-level mark, service-equipment mark, business-opportunity mark.
    QString marks(const char* cls)
    {
        return text(QStringLiteral("SELECT CAST(LastClsMark AS VARCHAR(1)) || CAST(ServiceEquipmentMark AS VARCHAR(1)) || "
                                   "CAST(BChanceClsMark AS VARCHAR(1)) FROM TAF067 WHERE ClsNo = '%1'")
                        .arg(QLatin1String(cls)));
    }
    QString path(const char* cls)
    {
        return text(QStringLiteral("SELECT NoPath || NamePath FROM TAF067 WHERE ClsNo = '%1'").arg(QLatin1String(cls)));
    }
    QString appendUnder(TTAF067_2Form& form, const QString& node, const char* name, const char* code)
    {
        EXPECT_TRUE(form.SelectNode(node));
        EXPECT_TRUE(form.Action(QStringLiteral("actAppend"))->Execute());
        type(form, "ClsName", QString::fromUtf8(name));
        type(form, "ClsCd", QString::fromLatin1(code));
        return post(form);
    }
    QString drop(TTAF067_2Form& form, const char* cls, const QString& target)
    {
        boxes.requests.clear();
        EXPECT_TRUE(form.SelectNode(QString::fromLatin1(cls)));
        form.DropOn(target);
        return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
    }
};

TEST_P(ClassTreeTest, TheLastLevelMarksFollowEveryAppendDeleteMoveAndParentEdit)
{
    auto form = make<TTAF067_2Form>();
    EXPECT_EQ(appendUnder(*form, QStringLiteral("12"), "变频", "BP"), QString());
    const QString added = text(QStringLiteral("SELECT ClsNo FROM TAF067 WHERE ClsName = '变频'"));
    ASSERT_FALSE(added.isEmpty());
    EXPECT_EQ(marks("12"), QStringLiteral("000")) << "a parent is a group and loses its leaf marks";
    EXPECT_EQ(marks(added.toLatin1().constData()), QStringLiteral("100"));

    // A leaf that a category names takes no child: nothing is written, its order neither.
    const int listSn = count(QStringLiteral("SELECT ListSn FROM TAF067 WHERE ClsNo = '111'"));
    EXPECT_TRUE(appendUnder(*form, QStringLiteral("111"), "三门", "SM3").contains(QStringLiteral("已设置品牌类型")));
    const QString refused = drop(*form, "12", QStringLiteral("111"));
    EXPECT_TRUE(refused.startsWith(failed(QString())) && refused.contains(QStringLiteral("已设置品牌类型"))) << refused.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT ParentClsNo FROM TAF067 WHERE ClsNo = '12'")), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF067 WHERE ParentClsNo = '111'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT ListSn FROM TAF067 WHERE ClsNo = '111'")), listSn);
    EXPECT_EQ(marks("111"), QStringLiteral("100"));

    // Deleting the only child makes the parent last-level again.
    form->ShowAll();
    EXPECT_EQ(deleteRow(*form, "ClsNo", added.toLatin1().constData()), QString());
    EXPECT_EQ(marks("12"), QStringLiteral("100"));

    // Moving the only child away does the same; the new parent becomes a group.
    EXPECT_EQ(drop(*form, "111", QStringLiteral("12")), QString());
    EXPECT_EQ(path("111"), QStringLiteral("/1/12/111//家电/空调/双门/"));
    EXPECT_EQ(marks("11"), QStringLiteral("100"));
    EXPECT_EQ(marks("12"), QStringLiteral("000"));

    // An edit that changes the parent goes the move's way.
    form->ShowAll();
    ASSERT_TRUE(editRow(*form, "ClsNo", "111"));
    type(*form, "ParentClsNo", QStringLiteral("11"));
    EXPECT_EQ(post(*form), QString());
    EXPECT_EQ(path("111"), QStringLiteral("/1/11/111//家电/冰箱/双门/"));
    EXPECT_EQ(marks("11"), QStringLiteral("000"));
    EXPECT_EQ(marks("12"), QStringLiteral("100"));
}

TEST_P(ClassTreeTest, AThreeLevelMoveRewritesEveryPath)
{
    auto form = make<TTAF067_2Form>();
    EXPECT_EQ(appendUnder(*form, TvqBaseCustomizeTreeForm::TopKey, "电器", "DQ"), QString());
    const QString top = text(QStringLiteral("SELECT ClsNo FROM TAF067 WHERE ClsName = '电器'"));
    EXPECT_EQ(drop(*form, "1", top), QString());
    const struct {
        const char* cls;
        QString path;
    } moved[] = {{"1", QStringLiteral("/%1/1//电器/家电/")},
                 {"11", QStringLiteral("/%1/1/11//电器/家电/冰箱/")},
                 {"111", QStringLiteral("/%1/1/11/111//电器/家电/冰箱/双门/")},
                 {"12", QStringLiteral("/%1/1/12//电器/家电/空调/")}};
    for (const auto& m : moved) EXPECT_EQ(path(m.cls), m.path.arg(top)) << m.cls;
    EXPECT_EQ(marks(top.toLatin1().constData()), QStringLiteral("000"));
}

TEST_P(ClassTreeTest, TheServerRefusesAFirstChildOfALeafInUseInsideTheBatch)
{
    TADOConnection& c = dm->DBConn;
    EXPECT_THROW(
        {
            TADOTransaction tx(c);
            bills::execute(c, QStringLiteral("INSERT INTO TAF067 (ClsNo, ClsCd, ClsName, ParentClsNo, StopUseState) "
                                             "VALUES ('999', 'X', '旁路', '111', 1)"));
            queueGoodsCheck(c, QStringLiteral("TAF067"), QStringLiteral("999"), QStringLiteral("SAVE"));
            tx.commit();
        },
        std::exception);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TAF067 WHERE ClsNo = '999'")), 0);
    // The product form's move of the same kind is refused the same way and changes nothing.
    EXPECT_THROW(MoveProductClass(c, QStringLiteral("12"), QStringLiteral("111")), std::exception);
    EXPECT_EQ(text(QStringLiteral("SELECT ParentClsNo FROM TAF067 WHERE ClsNo = '12'")), QStringLiteral("1"));
    MoveProductClass(c, QStringLiteral("12"), QStringLiteral("-1"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ParentClsNo FROM TAF067 WHERE ClsNo = '12'")).isNull());
    EXPECT_EQ(path("12"), QStringLiteral("/12//空调/"));
    MoveProductClass(c, QStringLiteral("12"), QStringLiteral("-2"));
    EXPECT_EQ(path("12"), QStringLiteral("/12//空调/")) << "the unclassified node moves nothing";
}

} // namespace

ORVIA_BOTH_BACKENDS(ClassTreeTest);
