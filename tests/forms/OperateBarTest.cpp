/*
 * GoogleTest cases that fill an in-memory table of handle rows, let the operate bar build its
 * buttons and menus from it, and check captions, order, visibility and what a click runs. The bar
 * cases share BarFixture: rows go in through add(), build() turns them into widgets, and actions
 * note their names in a list when they run, so a test can follow a click from button or menu entry
 * to action. Later cases attach menus of the form to handles, feed pointer positions to the hover
 * helper, and read the pixels of a drawn menu, the last without any bar.
 */
#include "framework/forms/TBarMenuHover.h"
#include "framework/forms/TVQOperateObjectBar.h"

#include "platform/db/DataSet.h"
#include "platform/ui/Action.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace orvia;

namespace {

// One handle row. The members stand in the same order as the field definitions in BarFixture and
// the values passed to AppendRecord in add(), so a new column has to take the same place in all
// three.
struct Handle {
    const char* id;
    // Handle number of the row whose drop-down menu this one belongs to, or "" for a row on the
    // bar itself. A parent "230" with handle "231" puts the row under the button of 230.
    const char* parent;
    const char* handle;
    const char* name;
    // Name of the action the row runs. A name missing from the action list, such as actMissing,
    // leaves the row without an action.
    const char* mark;
    // In these tests the rows that have rows below them carry "2" and the others are empty.
    const char* type;
    // 0 puts the button on the left bar, 1 on the right bar.
    int right;
    int columnBreak;
    int listSn;
};

// A form with its actions and the handle rows of its object.
struct BarFixture {
    // Declared first so that it exists before list and bar take its address, and is destroyed
    // after the other members.
    QWidget form;
    TActionList list{&form, QStringLiteral("ActionList1")};
    // Not deleted by the fixture: the form becomes its parent widget and frees it.
    TVQOperateObjectBar* bar = new TVQOperateObjectBar(&form);
    TDataSet rows;
    // Object names of the executed actions, oldest first. Tests compare the whole list, so an
    // action that ran twice or an extra one also fails them; clear it before checking a second
    // click.
    QStringList ran;
    BarFixture()
    {
        // A layout constructed with a widget installs itself there, so form.layout() is not null
        // on the next line.
        new QVBoxLayout(&form);
        form.layout()->addWidget(bar);
        // The name serves as object name and as caption, so an action without a handle row keeps a
        // text like "actCopy". actMissing, actGone and actOther are left out on purpose, because
        // rows naming them stand for handles without an action.
        for (const char* name : {"actAppend", "actQuery", "actDelete", "actPrint", "actPreview", "actExport",
                                 "actImport", "actAudit", "ActOpenReportCarcase", "actCopy"}) {
            TAction* a = list.addAction(QString::fromLatin1(name), QString::fromLatin1(name));
            // The lambda holds the address of the fixture, so a BarFixture must stay where it was
            // constructed.
            a->OnExecute = [this](TAction* self) { ran << self->objectName(); };
        }
        for (const char* f : {"ID", "PHandleNo", "HandleNo", "HandleName", "ButtonMark", "ButtonType"})
            rows.FieldDefs().Add(QString::fromLatin1(f), ftString, 40);
        for (const char* f : {"IfRightList", "IfListHandleColumnbreak", "ListSn"})
            rows.FieldDefs().Add(QString::fromLatin1(f), ftInteger);
        rows.CreateDataSet();
    }
    void add(std::initializer_list<Handle> handles)
    {
        // Parent and caption are read as UTF-8 because captions are Chinese; the other texts are
        // plain ASCII.
        for (const Handle& h : handles)
            rows.AppendRecord({QString::fromLatin1(h.id), QString::fromUtf8(h.parent), QString::fromLatin1(h.handle),
                               QString::fromUtf8(h.name), QString::fromLatin1(h.mark), QString::fromLatin1(h.type),
                               h.right, h.columnBreak, h.listSn});
    }
    void build()
    {
        // The bar is built from the rows present now, so add() has to come first. Showing the form
        // afterwards gives the buttons real positions, which the hover test maps to screen
        // coordinates.
        bar->BuildButtons(rows, {&list});
        form.show();
    }
    QStringList captions(QToolBar* side) const
    {
        QStringList out;
        // Keeps the bar's own order and skips hidden buttons, so a caption missing from the result
        // means either no button or a hidden one.
        for (QToolButton* b : bar->Buttons())
            if (b->parentWidget() == side && !b->isHidden()) out << b->text();
        return out;
    }
    // Callers use the result without a null check, so the name must be one registered in the
    // fixture or added by the test.
    QAction* action(const char* name) { return list.findAction(QString::fromLatin1(name)); }
};

} // namespace

// Rows are added in the order 3, 1, 2 of their ListSn, so the expected 新增, 查询, 删除 can only come
// from sorting. 打印 has right 1 and stands alone on the other side.
TEST(OperateBar, ButtonsInListSnOrderOnTheirSides)
{
    BarFixture f;
    f.add({{"1", "", "203", "删除", "actDelete", "", 0, 0, 3},
           {"2", "", "201", "新增", "actAppend", "", 0, 0, 1},
           {"3", "", "202", "查询", "actQuery", "", 0, 0, 2},
           {"4", "", "230", "打印", "actPrint", "", 1, 0, 9},
           {"5", "", "209", "缺少", "actMissing", "", 0, 0, 4},           // names no action: no button
           {"6", "", "299", "分隔", "", "", 0, 1, 5},                       // a column break: nothing
           {"7", "", "240", "报表格式", "ActOpenReportCarcase", "", 0, 0, 6}}); // never shown
    f.build();
    EXPECT_EQ(f.captions(f.bar->LeftBar()), (QStringList{QStringLiteral("新增"), QStringLiteral("查询"), QStringLiteral("删除")}));
    EXPECT_EQ(f.captions(f.bar->RightBar()), QStringList{QStringLiteral("打印")});
    EXPECT_EQ(f.bar->FindHandleButton("209"), nullptr);
    // The mark was given as actDelete, so this lookup must ignore case.
    EXPECT_EQ(f.bar->FindActionButton("ACTDELETE"), f.bar->FindHandleButton("203"));
    EXPECT_EQ(f.bar->FindButton(QStringLiteral("查询")), f.bar->FindHandleButton("202"));
    EXPECT_EQ(f.action("actDelete")->text(), QStringLiteral("删除")) << "the handle caption goes to the action";

    // Hidden for lack of rights: the button goes, and so does the shortcut.
    f.action("actDelete")->setShortcut(QKeySequence(QStringLiteral("Ctrl+D")));
    f.action("actDelete")->setVisible(false);
    EXPECT_TRUE(f.bar->FindHandleButton("203")->isHidden());
    // The looked-up action is a different one and the result is dropped. The shortcut is checked
    // only after this call, so the test does not tell whether hiding or the lookup cleared it.
    FindAction(QStringLiteral("actQuery"), {&f.list});
    EXPECT_TRUE(f.action("actDelete")->shortcut().isEmpty());
}

TEST(OperateBar, DropDownMenusHideWhatCannotBeUsed)
{
    BarFixture f;
    // The parent numbers form a tree: 230 holds 231 and 232, and 232 holds 233. Handle 232 names
    // the existing actExport and 250 the existing actImport, yet both must be hidden, because what
    // lies below them decides.
    f.add({{"1", "", "230", "打印", "actPrint", "2", 0, 0, 1},
           {"2", "230", "231", "预览", "actPreview", "", 0, 0, 0},
           {"3", "230", "232", "导出", "actExport", "2", 0, 0, 0},
           {"4", "232", "233", "导出到Excel", "actGone", "", 0, 0, 0},  // the only sub-handle names no action
           {"5", "", "250", "只有分隔", "actImport", "2", 0, 0, 2},
           {"6", "250", "251", "—", "", "", 0, 1, 0},                      // only a column break below
           {"7", "", "260", "审核", "actAudit", "2", 0, 0, 3},
           {"8", "260", "261", "复制", "actCopy", "", 0, 0, 0}});
    f.build();
    QToolButton* print = f.bar->FindHandleButton("230");
    ASSERT_NE(print, nullptr);
    ASSERT_NE(print->menu(), nullptr);
    EXPECT_EQ(f.bar->DropDownMode(print), 1);
    EXPECT_EQ(print->popupMode(), QToolButton::InstantPopup);
    QAction* preview = f.bar->FindMenuItem(QStringLiteral("预览"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->objectName(), QStringLiteral("MI_231_2"));
    EXPECT_GE(print->menu()->minimumWidth(), 100);
    QAction* exportItem = f.bar->FindMenuItem(QStringLiteral("导出"));
    ASSERT_NE(exportItem, nullptr);
    // isVisible() of a QAction is its own flag, so the menu need not be open for this check.
    EXPECT_FALSE(exportItem->isVisible()) << "a drop-down item whose sub-handles name no action";
    EXPECT_TRUE(f.bar->FindHandleButton("250")->isHidden()) << "only column breaks below";

    // A menu item follows its action and runs it.
    preview->trigger();
    EXPECT_EQ(f.ran, QStringList{QStringLiteral("actPreview")});
    f.action("actPreview")->setVisible(false);
    EXPECT_FALSE(preview->isVisible());

    // Mode 2: the button runs the first usable item, else its own action.
    f.bar->SetDropDownMode("260", 2);
    QToolButton* audit = f.bar->FindHandleButton("260");
    f.ran.clear();
    audit->click();
    EXPECT_EQ(f.ran, QStringList{QStringLiteral("actCopy")});
    // With its only item disabled the menu offers nothing usable, and the same click falls back to
    // actAudit.
    f.action("actCopy")->setEnabled(false);
    f.ran.clear();
    audit->click();
    EXPECT_EQ(f.ran, QStringList{QStringLiteral("actAudit")});
}

TEST(OperateBar, OtherMenuShowsTheFormMenuOfAHandleWithoutButton)
{
    BarFixture f;
    // actOther is not registered, yet the button must exist because its menu has an entry with an
    // action. Handle 291 lives only in that menu, which is why the form's menu for it ends up in
    // OtherItems().
    f.add({{"1", "", "290", "其它", "actOther", "2", 0, 0, 1},
           {"2", "290", "291", "复制单据", "actCopy", "", 0, 0, 0}});
    f.build();
    QMenu formMenu;
    formMenu.setObjectName("PopupCopy");
    int fills = 0;
    QObject::connect(&formMenu, &QMenu::aboutToShow, [&] {
        ++fills;
        // Cleared at each fill so that the first entry shows the latest count: 第1张 after one
        // opening, 第2张 after two.
        formMenu.clear();
        formMenu.addAction(QStringLiteral("复制到第%1张").arg(fills));
    });
    f.bar->SetButtonMenu("291", &formMenu, false, false);
    ASSERT_EQ(f.bar->OtherItems().size(), 1);
    QToolButton* other = f.bar->FindButton(QStringLiteral("其它"));
    ASSERT_NE(other, nullptr);
    // Emitting the signal stands in for opening the menu, without a popup on screen. It must in
    // turn make formMenu fill itself, since nothing else here does.
    emit other->menu()->aboutToShow();
    // The pointer is used again after the second opening, so the entry has to survive a refresh.
    // It must not be used after ClearButtons().
    QAction* item = f.bar->OtherItems().first().MenuItem;
    ASSERT_NE(item->menu(), nullptr);
    EXPECT_EQ(item->menu()->actions().first()->text(), QStringLiteral("复制到第1张"));
    emit other->menu()->aboutToShow();
    EXPECT_EQ(item->menu()->actions().first()->text(), QStringLiteral("复制到第2张")) << "refreshed at every opening";

    // Building again forgets the records of the freed menus.
    f.bar->ClearButtons();
    EXPECT_TRUE(f.bar->OtherItems().isEmpty());
    EXPECT_FALSE(f.bar->HasButtons());
}

TEST(OperateBar, ButtonMenusOfTheForm)
{
    BarFixture f;
    f.add({{"1", "", "201", "新增", "actAppend", "", 0, 0, 1}});
    f.build();
    // Lives on the stack, so a delete by the bar would be an error and not just a lost menu.
    QMenu kept;
    kept.setObjectName("PopupAppend");
    kept.addAction(QStringLiteral("新增明细"));
    f.bar->SetButtonMenu("201", &kept, true, true);
    QToolButton* append = f.bar->FindHandleButton("201");
    // The button carries this very menu and not a copy. Its row has an empty type, so the
    // drop-down mode 1 checked below comes from attaching the menu.
    EXPECT_EQ(append->menu(), &kept);
    EXPECT_EQ(f.bar->KeptMenus(), QStringList{QStringLiteral("PopupAppend")});
    EXPECT_EQ(f.bar->DropDownMode(append), 1);
    f.bar->ClearButtons(); // a kept menu is never freed by the bar
    EXPECT_EQ(kept.actions().size(), 1);
}

TEST(OperateBar, ASettingsMenuWithOneEntryBecomesAPlainButtonThatRunsIt)
{
    // (menu entries: "a" the form's action actCopy, "p" a plain entry, "h" a
    // hidden one, "-" a separator; the button's action; folded)
    const struct {
        // One character per menu entry, in menu order. Folding needs exactly one visible entry and
        // no separator: "ah" folds because the hidden entry does not count, "a-" and "ap" do not.
        const char* entries;
        // With actAppend even a single entry stays a menu, so the button's action matters as well
        // as the number of entries.
        const char* action;
        bool folded;
    } cases[] = {{"a", "VQ_2_ActMenuByBase", true},  {"p", "VQ_2_ActMenuByBase", true},
                 {"ah", "VQ_2_ActMenuByBase", true}, {"ap", "VQ_2_ActMenuByBase", false},
                 {"a-", "VQ_2_ActMenuByBase", false}, {"-", "VQ_2_ActMenuByBase", false},
                 {"a", "actAppend", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.entries << " " << c.action);
        // A fresh bar for each case, because folding changes the text and object name of the
        // button.
        BarFixture f;
        // Has no OnExecute, so a name in ran can only come from the folded entry.
        f.list.addAction(QStringLiteral("VQ_2_ActMenuByBase"), QStringLiteral("设置"));
        f.add({{"1", "", "300", "设置", c.action, "", 0, 0, 1}});
        f.build();
        QMenu menu;
        for (const char* e = c.entries; *e; ++e) {
            // Adds the form's action itself, which the menu does not own.
            if (*e == 'a') menu.addAction(f.action("actCopy"));
            if (*e == '-') menu.addSeparator();
            if (*e == 'h') menu.addAction(QStringLiteral("隐藏"))->setVisible(false);
            if (*e == 'p') {
                QAction* plain = menu.addAction(QStringLiteral("导入设置"));
                plain->setObjectName(QStringLiteral("miImport"));
                QObject::connect(plain, &QAction::triggered, [&f] { f.ran << QStringLiteral("miImport"); });
            }
        }
        f.bar->SetButtonMenu("300", &menu, true, true);
        QToolButton* button = f.bar->FindHandleButton("300");
        ASSERT_NE(button, nullptr);
        // Folding is a separate call for one side, made once the menu is attached. Handle 300 has
        // right 0 and so sits on the left bar.
        f.bar->CollapseSingleItemMenus(f.bar->LeftBar());
        EXPECT_EQ(button->menu() == nullptr, c.folded);
        if (!c.folded) continue;
        const bool plain = QByteArray(c.entries) == "p";
        // The entry's caption replaces 设置. No handle row names actCopy, so its text is still its
        // registered name.
        EXPECT_EQ(button->text(), plain ? QStringLiteral("导入设置") : QStringLiteral("actCopy"));
        EXPECT_EQ(button->objectName(), plain ? QStringLiteral("miImport") : QStringLiteral("actCopy"));
        button->click();
        EXPECT_EQ(f.ran, QStringList{plain ? QStringLiteral("miImport") : QStringLiteral("actCopy")});
    }
}

// The pointer over a button opens its drop-down menu; over the same button
// again it opens nothing until another button was hovered; off the bar nothing.
TEST(OperateBar, AButtonsMenuOpensWhenThePointerComesOverIt)
{
    BarFixture f;
    f.add({{"1", "", "230", "打印", "actPrint", "2", 0, 0, 1},
           {"2", "230", "231", "预览", "actPreview", "", 0, 0, 0},
           {"3", "", "201", "新增", "actAppend", "", 0, 0, 2}});
    f.build();
    // The bars are fetched through a callback that refers to f, so the hover helper must not
    // outlive the fixture; declared later, it is destroyed first.
    TBarMenuHover hover(&f.form, [&f] { return QList<QToolBar*>{f.bar->LeftBar(), f.bar->RightBar()}; });
    hover.WatchButtons();
    QToolButton* print = f.bar->FindHandleButton("230");
    QToolButton* append = f.bar->FindHandleButton("201");
    ASSERT_TRUE(print && append && print->menu());
    // Poll() takes screen coordinates, hence the mapping of the button's centre.
    const auto over = [](QToolButton* b) { return b->mapToGlobal(b->rect().center()); };

    hover.Poll(f.bar->mapToGlobal(QPoint(-50, -50)));
    EXPECT_FALSE(print->menu()->isVisible()) << "the pointer is off the bar";
    hover.Poll(over(print));
    EXPECT_TRUE(print->menu()->isVisible());
    EXPECT_EQ(hover.HoverButton(), print);
    print->menu()->close();
    hover.Poll(over(print));
    EXPECT_FALSE(print->menu()->isVisible()) << "not again before another button was hovered";
    // 新增 has no menu but still becomes the hovered button, and that is what lets 打印 open again on
    // the next poll.
    hover.Poll(over(append));
    EXPECT_EQ(hover.HoverButton(), append);
    hover.Poll(over(print));
    EXPECT_TRUE(print->menu()->isVisible());
    hover.Poll(over(append));
    EXPECT_FALSE(print->menu()->isVisible()) << "an open menu closes when the pointer moves on";

    // The button's own mouse move opens it at once.
    hover.Poll(over(append));
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), print->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    // Delivered synchronously and with no Poll() after it, so the opening must come from the event
    // itself.
    QApplication::sendEvent(print, &move);
    EXPECT_TRUE(print->menu()->isVisible());
    print->menu()->close();
}

// Entries are drawn on white; the selected one in light blue; an entry whose
// action has HelpContext -1 in grey like a disabled one, the others in black.
TEST(OperateBar, MenuEntriesAreDrawnTheProgramsWay)
{
    QMenu menu;
    QAction* plain = menu.addAction(QStringLiteral("预览预览预览"));
    menu.addSeparator();
    QAction* helpless = menu.addAction(QStringLiteral("导出导出导出"));
    // The entry stays enabled, so its grey text can only come from this property.
    helpless->setProperty("HelpContext", -1);
    QAction* disabled = menu.addAction(QStringLiteral("复制复制复制"));
    disabled->setEnabled(false);
    SetMenuOwnerDraw(&menu);
    // The menu has to be laid out and shown before an entry can be made active and
    // actionGeometry() gives the places to look at.
    menu.popup(QPoint(10, 10));
    menu.setActiveAction(plain);
    const QImage image = menu.grab().toImage();
    // Lowest grey value, 0 to 255, inside the entry. The geometry is used directly as image
    // coordinates, which fits a device pixel ratio of 1.
    const auto darkest = [&](QAction* a) {
        const QRect r = menu.actionGeometry(a);
        int least = 255;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) least = std::min(least, qGray(image.pixel(x, y)));
        return least;
    };
    // Looks for one pixel of exactly this colour, which an evenly filled background supplies.
    const auto has = [&](QAction* a, QColor c) {
        const QRect r = menu.actionGeometry(a);
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (image.pixelColor(x, y) == c) return true;
        return false;
    };
    EXPECT_TRUE(has(plain, QColor(198, 211, 239))) << "the selected entry";
    EXPECT_FALSE(has(helpless, QColor(198, 211, 239)));
    EXPECT_TRUE(has(helpless, Qt::white));
    // The selection colour has a grey value of about 210, so only the text can bring the entry
    // below 60. The limits leave room for smoothed glyph edges.
    EXPECT_LT(darkest(plain), 60) << "black text";
    EXPECT_GE(darkest(helpless), 100) << "grey text";
    EXPECT_GE(darkest(disabled), 100) << "grey text";
    menu.close();
}
