// The design panel driven by the mouse and the keyboard: rubber band and
// Ctrl selection, moving several elements, dropping into areas, a table's
// row height, column widths and column order, the clipboard, alignment, and
// what one undo takes back.

#include "framework/forms/print/TDesignCommand.h"
#include "framework/forms/print/TDesignPanel.h"
#include "framework/forms/print/TZoomBox.h"
#include "framework/print/TCellElement.h"
#include "framework/print/TPrintTemplate.h"
#include "framework/print/TTableElement.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::print;

namespace {

QPoint px(int x, int y) { return {MM100ToPixels(x), MM100ToPixels(y)}; }

TCellElement* cell(const QString& text, const TUnitRect& r, const QString& kind = QString())
{
    auto* c = new TCellElement(true);
    c->TextContent = text;
    c->ElementKind = kind;
    c->SetBounds(r);
    return c;
}

// A page with an area holding one field, three loose fields to the right of
// it, and a table of three columns (a head row and one line) below.
class DesignPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        area = cell(QStringLiteral("区域"), {1000, 1000, 9000, 5000}, QStringLiteral("AREA"));
        t.AddElement(area);
        inner = cell(QStringLiteral("内"), {2000, 2000, 4000, 2500});
        area->AddChild(inner, false);
        for (int i = 0; i < 3; ++i) {
            fields[i] = cell(QStringLiteral("F%1").arg(i + 1), {10000 + 1000 * i, 1000 + 1000 * i, 12000 + 1500 * i, 1500 + 1000 * i});
            t.AddElement(fields[i]);
        }
        table = new TRowColTableElement(false);
        table->SetLeft(1000);
        table->SetTop(8000);
        t.AddElement(table);
        const int widths[] = {1000, 2000, 1500};
        for (int r = 0; r < 2; ++r) {
            auto* row = new TRowElement(false);
            row->ElementKind = r == 0 ? QStringLiteral("TABLEHEAD") : QString();
            row->SetHeight(600);
            table->AddRow(row);
            for (int c = 0; c < 3; ++c) {
                auto* each = new TCellElement(true);
                each->ElementKind = row->ElementKind;
                each->TextContent = QStringLiteral("%1%2").arg(r ? "L" : "H").arg(c);
                each->SetWidth(widths[c]);
                row->AddCell(each);
            }
        }
        panel.SetTemplate(&t);
        panel.SetPageSize(21000, 29700);
        panel.OnSelectElement = [this](TElement* e) {
            ++selectEvents;
            told = e;
        };
        panel.show();
        settle();
    }

    // Painting lays the tables out, as the screen does before the user points at them.
    void settle() { (void)panel.grab(); }
    void press(int x, int y, Qt::KeyboardModifiers mods = {}) { QTest::mousePress(&panel, Qt::LeftButton, mods, px(x, y)); }
    void moveTo(int x, int y) { QTest::mouseMove(&panel, px(x, y)); }
    void release(int x, int y, Qt::KeyboardModifiers mods = {}) { QTest::mouseRelease(&panel, Qt::LeftButton, mods, px(x, y)); }
    void drag(int fromX, int fromY, int toX, int toY)
    {
        press(fromX, fromY);
        moveTo((fromX + toX) / 2, (fromY + toY) / 2);
        moveTo(toX, toY);
        release(toX, toY);
        settle();
    }
    void key(int k, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(&panel, Qt::Key(k), mods); }
    TCellElement* head(int i) const { return static_cast<TCellElement*>(table->Row(0)->Child(i)); }
    QStringList headOrder() const
    {
        QStringList out;
        for (int r = 0; r < 2; ++r)
            for (int i = 0; i < 3; ++i) out << static_cast<TCellElement*>(table->Row(r)->Child(i))->TextContent;
        return out;
    }
    using List = std::vector<TElement*>;

    TPrintTemplate t;
    TCellElement *area = nullptr, *inner = nullptr;
    TCellElement* fields[3] = {};
    TRowColTableElement* table = nullptr;
    TDesignPanel panel;
    int selectEvents = 0;
    TElement* told = nullptr;
};

TEST_F(DesignPanelTest, ARubberBandListsWhatItTouchesAndTheListMovesTogether)
{
    // From empty paper around the first two loose fields.
    drag(9800, 800, 12500, 2300);
    EXPECT_EQ(panel.SelectionList(), (List{fields[0], fields[1]}));
    EXPECT_EQ(panel.SelectedElement(), nullptr) << "several listed: no single element for the property panel";
    EXPECT_EQ(told, nullptr);
    EXPECT_FALSE(panel.CanUndo()) << "selecting changes nothing";

    // Ctrl held during a band ends it for the rest of the drag.
    press(9800, 800);
    moveTo(10500, 1200);
    ASSERT_EQ(panel.SelectionList(), List{fields[0]});
    QMouseEvent withCtrl(QEvent::MouseMove, QPointF(px(14000, 3800)), QPointF(panel.mapToGlobal(px(14000, 3800))), Qt::NoButton,
                         Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(&panel, &withCtrl);
    moveTo(14000, 3800);
    release(14000, 3800);
    EXPECT_EQ(panel.SelectionList(), List{fields[0]});
    drag(9800, 800, 12500, 2300);

    // Ctrl+click adds the third; pressing on a listed one moves all three,
    // also where they lie off the millimetre grid to one another.
    fields[1]->SetLeft(11030);
    fields[2]->SetLeft(12070);
    const int lefts[] = {10000, 11030, 12070};
    QTest::mouseClick(&panel, Qt::LeftButton, Qt::ControlModifier, px(12100, 3100));
    ASSERT_EQ(panel.SelectionList().size(), 3u);
    const int x0 = 10250, y0 = 1250; // inside the first, 250 units from its corner
    press(x0, y0);
    moveTo(x0 + 30, y0 + 30);
    EXPECT_EQ(fields[0]->Left(), 10000) << "less than a millimetre: nothing moves";
    EXPECT_FALSE(panel.CanUndo()) << "and nothing is recorded";
    moveTo(x0 + 2290, y0 + 1130);
    release(x0 + 2290, y0 + 1130);
    const int dx = fields[0]->Left() - 10000, dy = fields[0]->Top() - 1000;
    EXPECT_EQ(fields[0]->Left() % 100, 0) << "the first lands on a whole millimetre";
    EXPECT_EQ(fields[0]->Top() % 100, 0);
    EXPECT_GT(dx, 2000);
    for (int i = 1; i < 3; ++i) {
        EXPECT_EQ(fields[i]->Left(), lefts[i] + dx) << "the others keep their distances";
        EXPECT_EQ(fields[i]->Top(), 1000 + 1000 * i + dy);
    }
    panel.Undo();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(fields[i]->Left(), lefts[i]) << "one undo takes the whole move back";
    EXPECT_EQ(panel.SelectionList().size(), 3u) << "and lists them again";
}

TEST_F(DesignPanelTest, CtrlClicksAddAndRemoveAndAnElementAndWhatHoldsItAreNeverBothListed)
{
    const struct {
        int x, y;
        bool ctrl;
        List want;
    } steps[] = {
        {10100, 1100, false, {fields[0]}},
        {11100, 2100, true, {fields[0], fields[1]}},
        {10100, 1100, true, {fields[1]}},          // listed: removed again
        {1100, 1100, true, {fields[1], area}},     // the area itself (its border, outside its field)
        {2100, 2100, true, {fields[1], inner}},    // a field of a listed area replaces the area
        {1100, 8100, true, {fields[1], inner, table}}, // a table cell stands for its table
        {1100, 1100, true, {fields[1], table, area}},  // a plain cell replaces its listed contents
        {20000, 20000, true, {}},                  // empty paper empties the list
    };
    for (const auto& s : steps) {
        QTest::mouseClick(&panel, Qt::LeftButton, s.ctrl ? Qt::ControlModifier : Qt::NoModifier, px(s.x, s.y));
        EXPECT_EQ(panel.SelectionList(), s.want) << s.x << "," << s.y;
    }
}

TEST_F(DesignPanelTest, ReleasedFieldsGoIntoTheAreaUnderThemAndAreasStayWhereTheyAre)
{
    auto* other = cell(QStringLiteral("另一区域"), {1000, 12000, 9000, 15000}, QStringLiteral("AREA"));
    t.AddElement(other);
    settle();
    const struct {
        const char* what;
        TElement* moved;
        int fromX, fromY, toX, toY;
        TCellElement* parent;
        TUnitRect inside; // the bounds it must lie in
    } cases[] = {
        // A loose field dropped over the area's right edge becomes its child, pulled inside.
        {"field into area", fields[0], 10100, 1100, 8100, 3100, area, {1000, 1000, 9000, 5000}},
        // Out of its area onto empty paper: clamped back into the area it belongs to.
        {"field out of area", inner, 2100, 2100, 2100, 20100, area, {1000, 1000, 9000, 5000}},
        // An area over another area is left where it is and stays top-level.
        {"area over area", other, 1100, 12100, 2100, 3100, nullptr, {2000, 3000, 10000, 6000}},
    };
    for (const auto& c : cases) {
        drag(c.fromX, c.fromY, c.toX, c.toY);
        EXPECT_EQ(c.moved->Container(), c.parent) << c.what;
        const TUnitRect b = c.moved->GetBounds();
        EXPECT_TRUE(b.Left >= c.inside.Left && b.Top >= c.inside.Top && b.Right <= c.inside.Right && b.Bottom <= c.inside.Bottom)
            << c.what << ": " << b.Left << "," << b.Top << "," << b.Right << "," << b.Bottom;
    }
}

TEST_F(DesignPanelTest, ATablesRowHeightAndColumnWidthFollowTheirEdgesAndUndoPutsThemBack)
{
    // A line cell picks the table, whose handles then keep 10 pixels per column and per row.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, px(1100, 8700));
    EXPECT_EQ(panel.SelectedElement(), table);
    EXPECT_EQ(panel.ZoomBox()->MinWidth, 30);
    EXPECT_EQ(panel.ZoomBox()->MinHeight, 20);

    const TUnitRect h1 = head(1)->GetBounds();
    // The right edge of the middle head cell: column width.
    press(h1.Right, h1.Top + 300);
    EXPECT_EQ(panel.HoverMode(), TDesignPanel::ColumnWidth);
    EXPECT_EQ(panel.SelectedElement(), table);
    moveTo(h1.Right + 500, h1.Top + 300);
    release(h1.Right + 500, h1.Top + 300);
    settle();
    EXPECT_EQ(head(1)->GetWidth(), 2500);
    EXPECT_EQ(head(2)->GetWidth(), 1000) << "the neighbour gives the room";
    EXPECT_EQ(static_cast<TCellElement*>(table->Row(1)->Child(1))->GetWidth(), 2500) << "every row's column";
    panel.Undo();
    EXPECT_EQ(head(1)->GetWidth(), 2000);
    EXPECT_EQ(head(2)->GetWidth(), 1500);
    panel.Redo();
    EXPECT_EQ(head(1)->GetWidth(), 2000) << "a column change is not redone";

    // The bottom edge of a head cell: the head row's height.
    settle();
    const TUnitRect h0 = head(0)->GetBounds();
    press(h0.Left + 300, h0.Bottom);
    EXPECT_EQ(panel.HoverMode(), TDesignPanel::RowHeight);
    moveTo(h0.Left + 300, h0.Bottom + 400);
    release(h0.Left + 300, h0.Bottom + 400);
    EXPECT_NEAR(table->Row(0)->GetHeight(), 1000, PixelsToMM100(1)) << "to the pointer, within the pixel it was pressed on";
    panel.Undo();
    EXPECT_EQ(table->Row(0)->GetHeight(), 600) << "the table's rows come back with it";
    EXPECT_EQ(table->Row(0)->Child(0), head(0)) << "as the same objects";
}

TEST_F(DesignPanelTest, AHeadCellDraggedOntoAnotherMovesItsColumnThereWithAMarker)
{
    const TUnitRect h0 = head(0)->GetBounds(), h2 = head(2)->GetBounds();
    press(h0.Left + 400, h0.Top + 300);
    EXPECT_EQ(panel.HoverMode(), TDesignPanel::ColumnMove);
    EXPECT_EQ(panel.SelectedElement(), head(0));
    moveTo(h2.Left + 400, h2.Top + 300);
    // The marker sits on the target's right edge (the dragged column lies left of it).
    const QImage shown = panel.grab().toImage();
    const QPoint mark(MM100ToPixels(h2.Right), MM100ToPixels(h2.Top) + 3);
    EXPECT_EQ(shown.pixelColor(mark), QColor(255, 0, 0));
    release(h2.Left + 400, h2.Top + 300);
    EXPECT_EQ(headOrder(), (QStringList{"H1", "H2", "H0", "L1", "L2", "L0"}));
    panel.Undo();
    EXPECT_EQ(headOrder(), (QStringList{"H0", "H1", "H2", "L0", "L1", "L2"}));
    panel.Redo();
    EXPECT_EQ(headOrder(), (QStringList{"H0", "H1", "H2", "L0", "L1", "L2"})) << "a column move is not redone";
}

TEST_F(DesignPanelTest, ElementsGoThroughTheClipboardAsTheirClassAndProperties)
{
    fields[0]->FontSize = 14;
    QTest::mouseClick(&panel, Qt::LeftButton, {}, px(10100, 1100));
    key(Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(copied.contains(QStringLiteral("<TCellElement"))) << copied.toStdString();

    // Pasted into the area of the selection: at the area's corner + 2 mm, in its group.
    area->GroupName = QStringLiteral("G");
    QTest::mouseClick(&panel, Qt::LeftButton, {}, px(2100, 2100));
    const int before = area->ChildCount();
    key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(area->ChildCount(), before + 1);
    auto* pasted = dynamic_cast<TCellElement*>(area->Child(before));
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->TextContent, QStringLiteral("F1"));
    EXPECT_EQ(pasted->FontSize, 14);
    EXPECT_EQ(pasted->GroupName, QStringLiteral("G"));
    EXPECT_EQ(pasted->Left(), 1200);
    EXPECT_EQ(pasted->Top(), 1200);
    EXPECT_EQ(panel.SelectedElement(), pasted);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(area->ChildCount(), before) << "Ctrl+Z takes the paste back";

    // Ctrl+X takes the element out; text that names no element class pastes nothing.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, px(11100, 2100));
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(t.IndexOfElement(fields[1]), -1);
    for (const char* text : {"<TNoSuchElement Left=\"5\"/>", "just text", "<TCellElement"}) {
        QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
        const int count = t.ElementCount() + area->ChildCount();
        panel.PasteFromClipboard();
        EXPECT_EQ(t.ElementCount() + area->ChildCount(), count) << text;
    }
}

TEST_F(DesignPanelTest, KeysSelectAllNudgeDeleteAndUndoButNeverRedo)
{
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(panel.SelectionList(), (List{area, fields[0], fields[1], fields[2], table}));
    key(Qt::Key_Right);
    EXPECT_EQ(fields[2]->Left(), 12100);
    EXPECT_EQ(inner->Left(), 2100) << "an area moves with what it holds";
    EXPECT_TRUE(panel.CanUndo()) << "a nudged list can be taken back";
    int deleteKeys = 0;
    panel.OnDeleteKey = [&] { ++deleteKeys; };
    key(Qt::Key_Delete);
    EXPECT_EQ(t.ElementCount(), 0);
    EXPECT_EQ(deleteKeys, 1);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(t.ElementCount(), 5) << "the deleted list comes back";
    EXPECT_EQ(inner->Container(), area);
    key(Qt::Key_Y, Qt::ControlModifier);
    key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(t.ElementCount(), 5) << "there is no redo key";
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(fields[2]->Left(), 12000) << "the nudge undone";
}

TEST_F(DesignPanelTest, ATextIsEditedInPlaceAndWrittenBackByAPressElsewhere)
{
    auto* editor = panel.findChild<QPlainTextEdit*>(QStringLiteral("InPlaceEditor"));
    ASSERT_NE(editor, nullptr);
    panel.SelectElement(table);
    QTest::mouseDClick(&panel, Qt::LeftButton, {}, px(5000, 20000));
    EXPECT_FALSE(editor->isVisible()) << "a table is not edited as a text";
    // A double click: its first press selects, the second opens the editor.
    QTest::mouseClick(&panel, Qt::LeftButton, {}, px(10100, 1100));
    QTest::mouseDClick(&panel, Qt::LeftButton, {}, px(10100, 1100));
    ASSERT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("F1"));
    editor->setPlainText(QStringLiteral("新文本"));
    EXPECT_EQ(fields[0]->TextContent, QStringLiteral("F1")) << "not before the press elsewhere";
    QTest::mouseClick(&panel, Qt::LeftButton, {}, px(11100, 2100));
    EXPECT_FALSE(editor->isVisible());
    EXPECT_EQ(panel.focusWidget(), &panel) << "the keys reach the panel again";
    EXPECT_EQ(fields[0]->TextContent, QStringLiteral("新文本"));
    panel.Undo();
    EXPECT_EQ(fields[0]->TextContent, QStringLiteral("F1"));
}

TEST_F(DesignPanelTest, WhatOneUndoTakesBack)
{
    // A property change: undo, redo, undo return to the before-state each time.
    panel.SelectElement(fields[0]);
    panel.RecordPropertyChange();
    fields[0]->TextContent = QStringLiteral("改");
    fields[0]->SetWidth(5000);
    for (int round = 0; round < 2; ++round) {
        panel.Undo();
        EXPECT_EQ(fields[0]->TextContent, QStringLiteral("F1"));
        EXPECT_EQ(fields[0]->GetWidth(), 2000);
        panel.Redo();
        EXPECT_EQ(fields[0]->TextContent, QStringLiteral("改"));
        EXPECT_EQ(fields[0]->GetWidth(), 5000);
    }

    // A new element goes into the area of the selection; redone, it comes back where it was.
    panel.SelectElement(inner);
    TElement* added = panel.AddNewElement(QStringLiteral("TCellElement"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Container(), area);
    EXPECT_EQ(added->Left(), area->Left() + 760);
    added->SetLeft(5000);
    panel.Undo();
    EXPECT_EQ(area->ChildCount(), 1);
    EXPECT_EQ(panel.SelectedElement(), nullptr);
    panel.Redo();
    ASSERT_EQ(area->ChildCount(), 2);
    EXPECT_EQ(area->Child(1), added);
    EXPECT_EQ(added->Left(), 5000);
    EXPECT_EQ(panel.SelectedElement(), added);
    panel.Undo();

    // A change the selected head cell stands for reaches its whole head row.
    panel.SelectElement(head(0));
    panel.RecordPropertyChange({head(0), head(1), head(2)});
    for (int i = 0; i < 3; ++i) head(i)->TopVisible = false;
    panel.Undo();
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(head(i)->TopVisible) << i;
    EXPECT_EQ(panel.SelectedElement(), head(0));

    // A deleted field comes back into its area at its place.
    panel.SelectElement(inner);
    panel.DeleteSelection();
    EXPECT_EQ(area->ChildCount(), 0);
    panel.Undo();
    ASSERT_EQ(area->ChildCount(), 1);
    EXPECT_EQ(area->Child(0), inner);
    EXPECT_EQ(panel.SelectedElement(), inner);

    // A batch of new elements, one of them selected and later changed: one
    // undo frees them all and leaves nothing selected; redoing does nothing.
    TNewCommand* batch = panel.BeginNewCommand();
    for (int i = 0; i < 3; ++i) {
        auto* made = cell(QStringLiteral("N%1").arg(i), {15000, 5000 + 700 * i, 17000, 5500 + 700 * i});
        t.AddElement(made);
        batch->Add(made);
    }
    TElement* last = t.GetElement(t.ElementCount() - 1);
    panel.SelectElement(last);
    panel.RecordPropertyChange();
    last->SetLeft(16000);
    panel.Undo();
    panel.Undo();
    EXPECT_EQ(t.ElementCount(), 5);
    EXPECT_EQ(panel.SelectedElement(), nullptr);
    EXPECT_EQ(told, nullptr) << "the window hears the selection is gone";
    panel.Redo();
    EXPECT_FALSE(panel.CanRedo()) << "the change of a freed element is not offered again";
    EXPECT_EQ(t.ElementCount(), 5) << "nothing comes back";
}

TEST_F(DesignPanelTest, TheHundredAndTwentyNinthChangeCannotBeUndone)
{
    panel.SelectElement(fields[0]);
    for (int i = 1; i <= TDesignPanel::HistoryCapacity + 1; ++i) {
        panel.RecordPropertyChange();
        fields[0]->SetLeft(10000 + 100 * i);
    }
    panel.Undo();
    EXPECT_EQ(fields[0]->Left(), 10000 + 100 * (TDesignPanel::HistoryCapacity - 1)) << "the first undo takes back the 128th";
    int undone = 1;
    while (panel.CanUndo()) {
        panel.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, TDesignPanel::HistoryCapacity);
    EXPECT_EQ(fields[0]->Left(), 10000);
}

TEST_F(DesignPanelTest, AlignmentLinesUpAndSpacesTheListedElements)
{
    // Lefts 10000/11000/12000, widths 2000/2500/3000, tops 1000/2000/3000, height 500.
    const struct {
        int kind;
        int lefts[3], tops[3];
    } cases[] = {
        {0, {10000, 10000, 10000}, {1000, 2000, 3000}},
        {1, {10000, 9750, 9500}, {1000, 2000, 3000}},   // centres on 11000
        {2, {10000, 10750, 12000}, {1000, 2000, 3000}}, // gap (15000 - 10000 - 7500) / 2 = -1250
        {3, {13000, 12500, 12000}, {1000, 2000, 3000}},
        {4, {10000, 11000, 12000}, {1000, 1000, 1000}},
        {5, {10000, 11000, 12000}, {1000, 1000, 1000}},
        {6, {10000, 11000, 12000}, {1000, 2000, 3000}},
        {7, {10000, 11000, 12000}, {3000, 3000, 3000}},
        {11, {10000, 11000, 12000}, {1000, 2000, 3000}},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 3; ++i) fields[i]->SetBounds({10000 + 1000 * i, 1000 + 1000 * i, 12000 + 1500 * i, 1500 + 1000 * i});
        panel.AlignElements({fields[0], fields[1], fields[2]}, c.kind);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(fields[i]->Left(), c.lefts[i]) << "kind " << c.kind << " element " << i;
            EXPECT_EQ(fields[i]->Top(), c.tops[i]) << "kind " << c.kind << " element " << i;
        }
    }
    // Equal gaps with room between: the outer two stay, the gaps are equal.
    fields[0]->SetBounds({0, 0, 1000, 500});
    fields[1]->SetBounds({1200, 0, 4200, 500});
    fields[2]->SetBounds({9000, 0, 11000, 500});
    panel.AlignElements({fields[2], fields[0], fields[1]}, 2);
    EXPECT_EQ(fields[0]->Left(), 0);
    EXPECT_EQ(fields[2]->Left(), 9000);
    EXPECT_EQ(fields[1]->Left() - 1000, 9000 - (fields[1]->Left() + 3000));
}

TEST_F(DesignPanelTest, Screenshot)
{
    drag(9800, 800, 14000, 3800);
    ASSERT_EQ(panel.SelectionList().size(), 3u);
    panel.resize(MM100ToPixels(21000), MM100ToPixels(12000));
    EXPECT_FALSE(saveScreenshot(&panel, QStringLiteral("print-design-multi-selection")).isEmpty());
}

// A command whose undo or redo fails: the user is told why, and the command
// leaves the history while the other history stays as it was.
TEST_F(DesignPanelTest, AnUndoOrRedoThatFailsShowsItsMessageAndLeavesTheHistory)
{
    struct Failing : TDesignCommand {
        Failing(TDesignPanel& p, bool undoFails) : TDesignCommand(p), undoFails(undoFails) {}
        void Execute() override
        {
            if (executed++ && !undoFails) throw Exception(QStringLiteral("元素已不在套板中，无法重做"));
        }
        void Undo() override
        {
            if (undoFails) throw Exception(QStringLiteral("元素已不在套板中，无法撤销"));
        }
        bool undoFails;
        int executed = 0;
    };
    struct Case {
        bool undoFails;
        QString message;
    };
    for (const Case& c : {Case{true, QStringLiteral("元素已不在套板中，无法撤销")}, Case{false, QStringLiteral("元素已不在套板中，无法重做")}}) {
        SCOPED_TRACE(c.message.toStdString());
        RecordingMessagePresenter boxes;
        ScopedMessagePresenter scope{&boxes};
        panel.ClearUndoHistory();
        panel.ClearRedoHistory();
        panel.SelectElement(fields[0]);
        panel.RecordPropertyChange(); // an earlier change, which stays undoable
        panel.RecordCommand(std::make_unique<Failing>(panel, c.undoFails));
        panel.Undo();
        if (!c.undoFails) {
            EXPECT_TRUE(boxes.requests.isEmpty());
            ASSERT_TRUE(panel.CanRedo());
            panel.Redo();
        }
        ASSERT_EQ(boxes.requests.size(), 1);
        EXPECT_EQ(boxes.requests[0].text, c.message);
        EXPECT_EQ(boxes.requests[0].caption, QStringLiteral("错误"));
        EXPECT_FALSE(panel.CanRedo()) << "the failed command is not offered again";
        EXPECT_TRUE(panel.CanUndo()) << "the change before it can still be taken back";
        panel.Undo();
        EXPECT_FALSE(panel.CanUndo());
        EXPECT_EQ(boxes.requests.size(), 1);
    }
}

} // namespace
