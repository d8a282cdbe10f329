// The structure manager: opened by the product form on the category page at
// the form's class, it hands back the class chosen on its pages (the brand
// page keeps the path); an unknown page key opens the class page; a page
// still editing keeps the window open.
#include "tests/modules/products/ProductsFixture.h"

#include "modules/products/categories/TTAF075_1Form.h"
#include "modules/products/classes/TTAF067_2Form.h"
#include "modules/products/products/TTAF068Form.h"
#include "modules/products/products/TTAF068PrdStructureForm.h"
#include "platform/ui/Action.h"

#include <QTabWidget>
#include <QTreeWidget>

using namespace orvia;
using namespace orvia::modules::products;
using namespace orvia::testing;

namespace {

class StructureManagerTest : public ProductsTest {};

TEST_P(StructureManagerTest, TheProductFormOpensItOnThePageAndTakesBackTheClassChosen)
{
    auto form = make<TTAF068Form>();
    ASSERT_TRUE(form->SelectTreeNode(QStringLiteral("111")));
    bool ran = false;
    form->RunForm = [&](TvqRootForm& f) {
        auto& manager = static_cast<TTAF068PrdStructureForm&>(f);
        manager.show();
        ran = true;
        EXPECT_EQ(manager.Pages->currentIndex(), 2);
        EXPECT_EQ(manager.PageKind(), QStringLiteral("TAF075"));
        EXPECT_TRUE(manager.CategoryForm());
        EXPECT_EQ(manager.CategoryForm()->SelectedClass(), QStringLiteral("111")) << "the product form's class";
        // Through the brand page (no tree: the path stays) to the class page, where 12 is chosen.
        manager.Pages->setCurrentIndex(1);
        manager.Pages->setCurrentIndex(0);
        EXPECT_TRUE(manager.ClassForm()->SelectNode(QStringLiteral("111"))) << "the path kept over the brand page";
        EXPECT_TRUE(manager.ClassForm()->SelectNode(QStringLiteral("12")));
        return mrOk;
    };
    ASSERT_TRUE(form->Action(QStringLiteral("actSetBrdClsNo"))->Execute());
    EXPECT_TRUE(ran);
    EXPECT_EQ(form->TreeView->currentItem()->data(0, Qt::UserRole).toString(), QStringLiteral("12"));
}

TEST_P(StructureManagerTest, AnUnknownKeyOpensTheClassPageAndAnOpenEditKeepsTheWindow)
{
    TTAF068PrdStructureForm manager;
    manager.setDataModule(dm.get());
    manager.Initialize();
    manager.SelectPage(QStringLiteral("prdcatena"));
    EXPECT_EQ(manager.Pages->currentIndex(), 3) << "keys compared without case";
    manager.SelectPage(QStringLiteral("什么"));
    manager.show();
    EXPECT_EQ(manager.Pages->currentIndex(), 0);
    ASSERT_TRUE(manager.ClassForm());
    ASSERT_TRUE(manager.ClassForm()->Action(QStringLiteral("actAppend"))->Execute());
    boxes.requests.clear();
    manager.close();
    EXPECT_TRUE(manager.isVisible());
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_TRUE(boxes.requests.last().text.contains(manager.ClassForm()->windowTitle())) << boxes.requests.last().text.toStdString();
    boxes.answers = {IDOK, IDYES};
    manager.ClassForm()->Action(QStringLiteral("actCancel"))->Execute();
    manager.close();
    EXPECT_FALSE(manager.isVisible());
}

} // namespace

ORVIA_BOTH_BACKENDS(StructureManagerTest);
