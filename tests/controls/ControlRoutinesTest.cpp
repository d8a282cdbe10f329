#include "framework/controls/ControlRoutines.h"

#include "framework/data/datamodules/FieldListXml.h"
#include "platform/db/ClientDataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFrame>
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
        for (bool tool : {true, false}) {
            QWidget top;
            QMenu menu;
            for (int kind : c.items) {
                QAction* a = kind == 2 ? menu.addSeparator() : menu.addAction(QStringLiteral("item"));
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
    HideButtonIfMenuEmpty(nullptr);
}

TEST(ControlRoutines, GridsEditsAndTheExtentOfAPanelAreFoundInTheirContainers)
{
    QWidget form;
    auto* side = new QFrame(&form);
    auto* inner = new QFrame(side);
    auto* first = new TDBGrid(inner);
    auto* second = new TDBGrid(&form);
    EXPECT_EQ(FindGridEh(&form), first) << "the first child's children before the next child";
    EXPECT_EQ(FindGridEh(second), nullptr);
    EXPECT_EQ(FindGridEh(nullptr), nullptr);

    auto* panel1 = new QFrame(&form);
    auto* panel2 = new QFrame(&form);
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
    EXPECT_TRUE(BuildRecordXML(grid, QStringLiteral("F")).contains(QStringLiteral("count=\"0\"")));
    grid.SetDataSet(&rows);
    grid.Columns().Clear();
    for (const char* name : {"Memo", "Code", "StopUseState", "IfTax", "Inner"}) grid.Columns().Add(QString::fromLatin1(name));
    grid.Columns()[0].SetVisible(false);
    grid.Columns()[4].SetVisible(false);
    rows.FieldByName(QStringLiteral("Inner")).SetTag(-1);
    grid.Columns()[1].SetTitle(QStringLiteral("编号"));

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
