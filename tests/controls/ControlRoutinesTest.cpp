/*
 * Exercises helper functions for widgets, grids and painters: searching up and down the widget
 * tree, fitting one control to another or to its content, writing a grid row as XML, drawing a
 * gradient and telling what lies under a point. Each test builds its own widgets, and its own
 * in-memory records where it needs them, so none relies on another having run. Widgets made with
 * new have a parent on the stack, directly or through other widgets, which deletes them when the
 * test ends. The tree and column hit tests show their view first, because their points are derived
 * from its laid-out rectangles.
 */
#include "framework/controls/ControlRoutines.h"
#include "framework/controls/TvqFoldingPanel.h"

#include "framework/data/datamodules/FieldListXml.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTreeView>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace orvia;

TEST(ControlRoutines, FindParentByClass)
{
    QWidget top;
    auto* group = new QGroupBox(&top);
    auto* frame = new QFrame(group);   // QFrame is no QGroupBox, nor the reverse
    auto* edit = new QLineEdit(frame);

    EXPECT_EQ(FindParentByClass(edit, QFrame::staticMetaObject), frame);
    // The search passes the frame, which is no group box, and goes on to its parent.
    EXPECT_EQ(FindParentByClass<QGroupBox>(edit), group);
    EXPECT_EQ(FindParentByClass(edit, QWidget::staticMetaObject), frame) << "the nearest that inherits";
    EXPECT_EQ(FindParentByClass(frame, QFrame::staticMetaObject), nullptr) << "the control itself does not count";
    EXPECT_EQ(FindParentByClass<QLineEdit>(edit), nullptr);
    EXPECT_EQ(FindParentByClass(&top, QWidget::staticMetaObject), nullptr);
    EXPECT_EQ(FindParentByClass(nullptr, QWidget::staticMetaObject), nullptr);
}

TEST(ControlRoutines, PlaceControlOver)
{
    QWidget top;
    auto* edit = new QLineEdit(&top);
    edit->setGeometry(12, 34, 150, 22);
    auto* combo = new QLineEdit(&top);
    combo->setGeometry(0, 0, 40, 40);
    combo->setVisible(false);
    // Both edits have the same parent, so the geometry can be compared without mapping
    // coordinates. The window is never shown, which is why the check below reads the hidden flag
    // and not the visibility.
    PlaceControlOver(edit, combo);
    EXPECT_EQ(combo->geometry(), QRect(12, 34, 150, 22));
    EXPECT_FALSE(combo->isHidden());
}

TEST(ControlRoutines, HideButtonIfMenuEmpty)
{
    struct Case { const char* name; QList<int> items; bool hidden; };
    // items: 1 visible action, 0 hidden action, 2 visible separator
    const Case cases[] = {
        {"no items", {}, true},
        {"hidden items only", {0, 0}, true},
        {"separators only", {2, 0, 2}, true},
        {"one visible item", {0, 2, 1}, false},
    };
    for (const Case& c : cases) {
        // Both kinds of button are tried because each has its own menu accessor; their common base
        // class has none.
        for (bool tool : {true, false}) {
            QWidget top;
            QMenu menu;
            for (int kind : c.items) {
                QAction* a = kind == 2 ? menu.addSeparator() : menu.addAction(QStringLiteral("item"));
                // A separator stays visible here, so the "separators only" case shows that a
                // visible action alone does not keep the button.
                a->setVisible(kind != 0);
            }
            QAbstractButton* button;
            if (tool) {
                auto* b = new QToolButton(&top);
                b->setMenu(&menu);
                button = b;
            } else {
                auto* b = new QPushButton(&top);
                b->setMenu(&menu);
                button = b;
            }
            HideButtonIfMenuEmpty(button);
            EXPECT_EQ(button->isHidden(), c.hidden) << c.name << (tool ? " tool" : " push");
        }
    }

    QWidget top;
    auto* plain = new QToolButton(&top);
    HideButtonIfMenuEmpty(plain);
    EXPECT_FALSE(plain->isHidden()) << "a button without a menu stays";
    // There is nothing to compare: the call only has to return.
    HideButtonIfMenuEmpty(nullptr);
}

TEST(ControlRoutines, GridsEditsAndTheExtentOfAPanelAreFoundInTheirContainers)
{
    QWidget form;
    auto* side = new QFrame(&form);
    auto* inner = new QFrame(side);
    // This grid lies two levels down but under the earlier child, while the second is a direct
    // child of the form. A search level by level would find the second one first.
    auto* first = new TDBGrid(inner);
    auto* second = new TDBGrid(&form);
    EXPECT_EQ(FindGridEh(&form), first) << "the first child's children before the next child";
    // The container itself is no candidate, so a grid without another grid inside gives null.
    EXPECT_EQ(FindGridEh(second), nullptr);
    EXPECT_EQ(FindGridEh(nullptr), nullptr);

    auto* panel1 = new QFrame(&form);
    auto* panel2 = new QFrame(&form);
    // Two edits share the field Name, and the one in the earlier panel has to win.
    auto* name1 = new TDBEdit(panel1);
    name1->setDataField(QStringLiteral("Name"));
    auto* name2 = new TDBEdit(panel2);
    name2->setDataField(QStringLiteral("Name"));
    auto* day = new TDBDateEdit(panel2);
    day->setDataField(QStringLiteral("BlDt"));
    EXPECT_EQ(FindControlByDataField(&form, QStringLiteral("Name")), name1);
    EXPECT_EQ(FindControlByDataField(&form, QStringLiteral("BlDt")), day);
    EXPECT_EQ(FindControlByDataField(&form, QStringLiteral("name")), nullptr) << "names compare exactly";

    QWidget box;
    EXPECT_EQ(GetPanelContentExtent(&box), QSize(0, 0));
    (new QLineEdit(&box))->setGeometry(10, 5, 100, 20);
    (new QLineEdit(&box))->setGeometry(40, 30, 30, 20);
    // Larger than the other two together, so counting it would show. The extent takes the farthest
    // right edge, 10 + 100, and the lowest bottom edge, 30 + 20, from different edits. The box is
    // not shown, so children must be judged by their own hidden flag.
    auto* hidden = new QLineEdit(&box);
    hidden->setGeometry(0, 0, 500, 500);
    hidden->hide();
    EXPECT_EQ(GetPanelContentExtent(&box), QSize(110, 50));
}

TEST(ControlRoutines, TheCurrentRowOfAGridAsAFieldList)
{
    TClientDataSet rows;
    rows.FieldDefs().Add(QStringLiteral("Code"), ftString, 10);
    rows.FieldDefs().Add(QStringLiteral("StopUseState"), ftBoolean);
    rows.FieldDefs().Add(QStringLiteral("IfTax"), ftBoolean);
    rows.FieldDefs().Add(QStringLiteral("Memo"), ftString, 20);
    rows.FieldDefs().Add(QStringLiteral("Inner"), ftString, 10);
    rows.CreateDataSet();
    rows.AppendRecord({Variant(QStringLiteral("A<1>")), Variant(false), Variant(true), Variant(QStringLiteral("\"x\"")),
                       Variant(QStringLiteral("no"))});
    TDBGrid grid;
    // A grid without a dataset still gives a document, with a count of 0.
    EXPECT_TRUE(BuildRecordXML(grid, QStringLiteral("F")).contains(QStringLiteral("count=\"0\"")));
    grid.SetDataSet(&rows);
    grid.Columns().Clear();
    for (const char* name : {"Memo", "Code", "StopUseState", "IfTax", "Inner"}) grid.Columns().Add(QString::fromLatin1(name));
    // Memo and Inner are both hidden, but only Inner's field gets the tag -1. That drops it from
    // the list, while Memo is kept and moved behind the visible columns, so five columns give four
    // entries.
    grid.Columns()[0].SetVisible(false);
    grid.Columns()[4].SetVisible(false);
    rows.FieldByName(QStringLiteral("Inner")).SetTag(-1);
    grid.Columns()[1].SetTitle(QStringLiteral("编号"));

    // Parsing the result back proves the escaping: the angle brackets in the code and the quotes
    // in the memo return unchanged. A column without a title of its own has its field name as
    // caption, and booleans come out as words.
    const TFieldList list = parseFieldList(BuildRecordXML(grid, QStringLiteral("FrmBill")));
    ASSERT_EQ(list.fields.size(), 4u);
    EXPECT_EQ(list.count, 4);
    QStringList seen;
    for (const TFieldListEntry& f : list.fields) seen << f.name + u'|' + f.caption + u'|' + f.value;
    EXPECT_EQ(seen.join(u';'), QStringLiteral("Code|编号|A<1>;StopUseState|StopUseState|停用;IfTax|IfTax|是;Memo|Memo|\"x\""));
    const QString xml = BuildRecordXML(grid, QStringLiteral("FrmBill"));
    EXPECT_TRUE(xml.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"GB2312\"?>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("Sign=\"FrmBill\"")));
}

TEST(ControlRoutines, AFoldingPanelIsSizedToTheRowsOfItsGrid)
{
    TClientDataSet rows;
    rows.FieldDefs().Add(QStringLiteral("BlNo"), ftString, 10);
    rows.CreateDataSet();
    TvqFoldingPanel panel;
    panel.SetTitleText(QStringLiteral("关联单据"));
    panel.SetExpanded(true);
    auto* grid = new TDBGrid(&panel);
    grid->SetDataSet(&rows);
    const int title = grid->horizontalHeader()->sizeHint().height();

    // Without rows the panel gets a fixed 68 pixels below its title, and the title gains a suffix
    // saying that there is no related information.
    FitFoldingPanelToGrid(panel, 1000);
    EXPECT_EQ(panel.PanelHeight(), panel.TitleHeight() + 68);
    EXPECT_EQ(panel.TitleText(), QStringLiteral("关联单据 (无关联信息)"));
    FitFoldingPanelToGrid(panel, 1000); // the suffix is added once
    EXPECT_EQ(panel.TitleText(), QStringLiteral("关联单据 (无关联信息)"));

    for (int i = 0; i < 18; ++i) rows.AppendRecord({Variant(QString::number(i))});
    // With rows the height comes from the grid: 20 row heights, its header and 32 pixels. The
    // suffix added earlier is removed again.
    FitFoldingPanelToGrid(panel, 1000);
    EXPECT_EQ(panel.PanelHeight(), 20 * grid->RowHeight() + title + 32) << "18 rows are sized as 20";
    EXPECT_EQ(panel.TitleText(), QStringLiteral("关联单据"));
    // The second argument is the upper limit, and it wins over the height the rows would need.
    FitFoldingPanelToGrid(panel, 100);
    EXPECT_EQ(panel.PanelHeight(), 100);

    // A panel without a grid keeps the height it had.
    TvqFoldingPanel empty;
    empty.SetPanelHeight(77);
    FitFoldingPanelToGrid(empty, 1000);
    EXPECT_EQ(empty.PanelHeight(), 77);
}

TEST(ControlRoutines, AGradientStepsFromTheFirstColourToTheSecond)
{
    const QColor from(0, 0, 0), to(100, 200, 10);
    QImage down(4, 10, QImage::Format_RGB32);
    down.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels of the image are read.
        QPainter p(&down);
        DrawGradient(p, down.rect(), from, true, to);
    }
    EXPECT_EQ(QColor(down.pixel(0, 0)), from);
    EXPECT_EQ(QColor(down.pixel(3, 5)), QColor(50, 100, 5));
    EXPECT_EQ(QColor(down.pixel(2, 9)), QColor(90, 180, 9));

    QImage across(8, 3, QImage::Format_RGB32);
    across.fill(Qt::white);
    {
        QPainter p(&across);
        DrawGradient(p, across.rect(), from, false, to);
        DrawGradient(p, QRect(0, 0, 0, 3), to, false, from); // an empty rectangle draws its first colour only
    }
    // Column 3 of 8 is 0.375 of the way: 37.5, 75 and 3.75 become 38, 75 and 4.
    EXPECT_EQ(QColor(across.pixel(3, 1)), QColor(38, 75, 4)) << "37.5 and 3.75 rounded";
    EXPECT_EQ(QColor(across.pixel(7, 2)), QColor(88, 175, 9));
}

TEST(ControlRoutines, TreeScrollBarsAndWhereThePointerIsOnATree)
{
    QStandardItemModel model;
    auto* parent = new QStandardItem(QStringLiteral("系统设置"));
    parent->appendRow(new QStandardItem(QStringLiteral("操作员")));
    model.appendRow(parent);
    model.appendRow(new QStandardItem(QStringLiteral("单据")));
    QTreeView tree;
    tree.setModel(&model);
    tree.resize(300, 200);
    tree.show();

    // Only the bar named is changed: off when false, as needed when true. The other keeps its
    // policy.
    SetTreeScrollBars(tree, sbHorizontal, false);
    EXPECT_EQ(tree.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(tree.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    SetTreeScrollBars(tree, sbBoth, false);
    EXPECT_EQ(tree.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    SetTreeScrollBars(tree, sbVertical, true);
    EXPECT_EQ(tree.verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_EQ(tree.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    const QRect first = tree.visualRect(model.index(0, 0));
    const QPoint onLabel(first.left() + 8, first.center().y());
    // Half an indentation to the left of the item is where the tree draws the expand button of a
    // node with children.
    const QPoint onButton(first.left() - tree.indentation() / 2, first.center().y());
    const QPoint belowItems(first.left() + 8, tree.viewport()->height() - 5);
    EXPECT_FALSE(IsTreeHitAt(tree, htOnItem, onLabel)) << "no node selected";
    // The selected node is the second one while the point lies on the first. Some node must be
    // selected for a hit to count, but it need not be the one under the pointer.
    tree.setCurrentIndex(model.index(1, 0));
    EXPECT_TRUE(IsTreeHitAt(tree, htOnItem, onLabel));
    EXPECT_TRUE(IsTreeHitAt(tree, htOnLabel, onLabel));
    EXPECT_TRUE(IsTreeHitAt(tree, htOnButton, onButton));
    EXPECT_FALSE(IsTreeHitAt(tree, htOnItem, onButton));
    EXPECT_TRUE(IsTreeHitAt(tree, htNowhere, belowItems));
    EXPECT_FALSE(IsTreeHitAt(tree, htOnItem, belowItems));
    EXPECT_TRUE(IsTreeHitAt(tree, htAbove, QPoint(10, -3)));
    // Still in the first item's row, but far to the right of its short text.
    EXPECT_TRUE(IsTreeHitAt(tree, htOnRight, QPoint(280, first.center().y())));
    EXPECT_FALSE(IsTreeHitAt(tree, 16, onLabel));
    EXPECT_GT(GetScreenColorDepth(), 0);
}

TEST(ControlRoutines, TheFieldOfTheGridColumnUnderThePointer)
{
    TClientDataSet rows;
    rows.FieldDefs().Add(QStringLiteral("BlNo"), ftString, 10);
    rows.FieldDefs().Add(QStringLiteral("BlKindNo"), ftString, 10);
    rows.CreateDataSet();
    rows.AppendRecord({Variant(QStringLiteral("B1")), Variant(QStringLiteral("TBC001"))});
    TDBGrid grid;
    grid.SetDataSet(&rows);
    grid.resize(400, 200);
    grid.show();
    const QRect second = grid.visualRect(grid.model()->index(0, 1));
    const int y = second.center().y();
    EXPECT_EQ(GetGridFieldAt(grid, QPoint(second.left() + 10, y)), QStringLiteral("BlKindNo"));
    // The lookup shifts the point two pixels to the left, so one pixel inside the second column
    // still falls in the first, while ten pixels inside does not.
    EXPECT_EQ(GetGridFieldAt(grid, QPoint(second.left() + 1, y)), QStringLiteral("BlNo")) << "two pixels to the left";
    // Beyond the last column there is no field, and the answer is an empty string.
    EXPECT_EQ(GetGridFieldAt(grid, QPoint(399, y)), QString());
}
