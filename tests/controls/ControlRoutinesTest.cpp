#include "framework/controls/ControlRoutines.h"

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
