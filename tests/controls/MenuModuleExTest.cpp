// Menu-module panels: the items of a dataset in rows of columns under a
// title, folded to the title line and unfolded, and the colours of an item.
#include "framework/controls/TMenuModuleEx.h"
#include "framework/controls/TMenuObject.h"

#include "platform/db/DataSet.h"

#include <QLabel>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

using namespace orvia;

namespace {

// Record i gets the ID i * 10, so three rows give 10, 20 and 30. A stopped caption, when given,
// replaces the name of the first row only. With a count of 0 the dataset is created but empty.
std::unique_ptr<TDataSet> rows(int count, const QString& stoppedCaption = {})
{
    auto ds = std::make_unique<TDataSet>();
    ds->CreateField("ID", ftString, 10);
    ds->CreateField("NodeNm", ftString, 40);
    ds->CreateField("SysMark", ftString, 10);
    ds->CreateDataSet();
    for (int i = 1; i <= count; ++i)
        ds->AppendRecord({QString::number(i * 10), i == 1 && !stoppedCaption.isEmpty() ? stoppedCaption : QStringLiteral("功能%1").arg(i),
                          QStringLiteral("M")});
    return ds;
}

struct Page {
    QWidget area;
    Page() { area.resize(950, 600); }
};

TEST(MenuModuleEx, NineItemsInFourColumnsStandInRowsOfFourFourAndOneAndTheRowEndsAreNarrower)
{
    // The page and the dataset are declared before the panel, so the panel is destroyed first,
    // while its parent and the rows it was given by pointer still exist.
    Page page;
    auto items = rows(9);
    TMenuModuleEx m(&page.area, QStringLiteral("采购管理"), QStringLiteral("1"), items.get());
    m.resize(950, 100);
    m.ColumnCount = 4;
    m.Build();
    EXPECT_EQ(m.IDList(), u"10,20,30,40,50,60,70,80,90");
    const QList<TMenuObject*> all = m.Items();
    ASSERT_EQ(all.size(), 9);
    // The panel's width less 150 is shared out among the columns: 800 / 4 = 200. The last item of
    // a full row is 5 narrower, 195, and the rows start at 27, 49 and 71, one item height of 22
    // apart.
    const int w = (950 - 150) / 4;
    EXPECT_EQ(all[0]->geometry(), QRect(75, 27, w, 22));
    EXPECT_EQ(all[3]->width(), w - 5);
    EXPECT_EQ(all[7]->width(), w - 5);
    EXPECT_EQ(all[2]->width(), w);
    EXPECT_EQ(all[4]->pos(), QPoint(80, 49)) << "a new row one item lower";
    EXPECT_EQ(all[8]->pos(), QPoint(80, 71));
    // The 50 below the top of the last row are its own 22 and another 28, which gives 121 in all.
    EXPECT_EQ(m.FullHeight(), 71 + 50);
    EXPECT_EQ(m.height(), m.FullHeight());
    EXPECT_EQ(m.TitleLabel()->text(), u"  采购管理");
    EXPECT_EQ(m.Line()->objectName(), u"Splitter1");

    int changes = 0;
    m.OnStateChange = [&](TMenuModuleEx*) { ++changes; };
    m.FoldButton()->click();
    EXPECT_FALSE(m.Expanded());
    EXPECT_EQ(m.height(), 28) << "the title line alone";
    EXPECT_EQ(m.FoldButton()->toolTip(), u"展开");
    m.FoldButton()->click();
    EXPECT_EQ(m.height(), m.FullHeight());
    EXPECT_EQ(m.FoldButton()->toolTip(), u"收起");
    EXPECT_EQ(changes, 2);
}

TEST(MenuModuleEx, APanelWithoutRowsShowsOnlyWhenAskedAndAClickReportsTheItem)
{
    Page page;
    auto none = rows(0);
    TMenuModuleEx hidden(&page.area, QStringLiteral("空"), QStringLiteral("2"), none.get());
    hidden.Build();
    EXPECT_TRUE(hidden.isHidden());
    TMenuModuleEx shown(&page.area, QStringLiteral("空"), QStringLiteral("3"), none.get());
    shown.ShowWhenEmpty = true;
    // Shown beforehand, so that the check after Build tells whether Build has hidden it.
    shown.show();
    shown.Build();
    EXPECT_FALSE(shown.isHidden());

    // Only the first caption carries the stopped mark, so item 10 comes out inactive while item 20
    // is an ordinary one.
    auto items = rows(2, QStringLiteral("旧功能(停用)"));
    TMenuModuleEx m(&page.area, QStringLiteral("库存"), QStringLiteral("4"), items.get());
    QString clicked;
    m.OnItemClick = [&](QWidget*, const QString& id) { clicked = id; };
    m.Build();
    TMenuObject* stopped = m.Item(QStringLiteral("10"));
    ASSERT_NE(stopped, nullptr);
    EXPECT_FALSE(stopped->IsActive());
    const QColor grey(128, 128, 128);
    EXPECT_EQ(stopped->Label()->palette().color(QPalette::WindowText), grey);
    stopped->PaintHover();
    stopped->PaintRest();
    EXPECT_EQ(stopped->Label()->palette().color(QPalette::WindowText), grey) << "grey again on leaving";
    TMenuObject* other = m.Item(QStringLiteral("20"));
    m.SetMarked(other, true);
    EXPECT_EQ(other->Label()->palette().color(QPalette::WindowText), QColor(Qt::red));
    // The item's own handler is called directly. The panel has hooked into it and passes the ID on
    // to OnItemClick.
    other->OnClick(other->Label(), other->ID());
    EXPECT_EQ(clicked, u"20");
}

} // namespace
