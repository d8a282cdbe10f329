// The design surface driven by mouse and keys as a user drives it.
#include "framework/controls/flow/TDesignControl.h"
#include "framework/controls/flow/TObjectElement.h"
#include "framework/controls/flow/TOperateElement.h"
#include "framework/controls/flow/TReLineElement.h"
#include "framework/controls/flow/TReLineZoomBox.h"
#include "framework/controls/flow/TTextElement.h"
#include "platform/core/Exceptions.h"
#include "platform/core/Gbk.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace orvia;
using namespace orvia::flow;

namespace {

// An object with two operations, an operation outside it, and a line from the
// first operation to the outside one that runs down and then across. At zoom 1
// without scrolling, screen pixels are diagram units:
// operation 12_3 spans (29, 29)-(109, 55), 12_4 (181, 29)-(261, 55), 14_-1 (400, 200)-(480, 226).
const char* const Diagram = R"(<phTempalateElement>
  <TObjectElement FN="12" FL="16" FT="16" FW="300" FH="60" FAutoSize="False" FHint="">
    <TOperateElement FN="12_3" FL="8" FT="8" FW="80" FH="26" FHint="">
      <TReLineElement FN="12_3-14_-1" TN="14_-1" FPL="1" X0="0" Y0="171" FHint=""/>
    </TOperateElement>
    <TOperateElement FN="12_4" FL="160" FT="8" FW="80" FH="26" FHint=""/>
  </TObjectElement>
  <TOperateElement FN="14_-1" FL="400" FT="200" FW="80" FH="26" FHint=""/>
</phTempalateElement>)";

// Fixture that loads Diagram into a surface and sends mouse and key events straight to it. The
// events are stamped from clock, so a gesture can last any number of milliseconds without waiting.
// An editing test typically clicks to select, takes saved(), makes the change and hands the
// earlier text to expectUndoRedo.
class FlowDesign : public ::testing::Test {
protected:
    // Loading replaces the whole diagram, so a test may call this again to start over; element
    // pointers have to be looked up anew afterwards.
    void SetUp() override
    {
        surface.resize(800, 600);
        surface.LoadFromString(toGbk(QString::fromUtf8(Diagram)));
    }
    TphElement* find(const char* name) { return surface.FindElement(QString::fromUtf8(name)); }
    TReLineElement* line() { return static_cast<TReLineElement*>(find("12_3-14_-1")); }

    void send(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, QPointF(p), QPointF(surface.mapToGlobal(p)), button, buttons, modifiers);
        // The surface tells a quick press from a held one by this time, as the reshaping test
        // shows.
        event.setTimestamp(clock);
        QApplication::sendEvent(&surface, &event);
    }
    // A left-button drag in a few steps, held for `held` milliseconds.
    void drag(QPoint from, QPoint to, quint64 held = 400, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        clock += 1000;
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
        for (int step = 1; step <= 3; ++step) {
            clock += held / 4;
            // The steps reach a third, two thirds and the whole of the way, so the last move
            // already stands on the end point when the button is released. A move changes no
            // button, hence NoButton beside the held left one.
            send(QEvent::MouseMove, from + (to - from) * step / 3, Qt::NoButton, Qt::LeftButton, modifiers);
        }
        // The division drops a remainder, which is made up here: for 50 ms the moves take 3 * 12 =
        // 36 and the release follows 14 later.
        clock += held - 3 * (held / 4);
        send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
    }
    void click(QPoint at, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { drag(at, at, 50, modifiers); }
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&surface, &press);
    }

    // Undo gives the model back exactly as it was before the change, redo as after it.
    std::string saved() { return fromGbk(surface.SaveToString()).toStdString(); }
    // Expects the change to be exactly one history entry, and the newest. The earlier text has to
    // be taken after the selecting click, because bringing a box to the front changes the saved
    // order. The surface is left redone, so later counts and positions still include the change.
    void expectUndoRedo(const std::string& before)
    {
        const std::string after = saved();
        // If nothing had changed, the comparisons below would prove nothing.
        ASSERT_NE(after, before);
        const int index = surface.history().index();
        key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(saved(), before);
        EXPECT_EQ(surface.history().index(), index - 1);
        key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(saved(), after);
        EXPECT_EQ(surface.history().index(), index);
    }

    TDesignControl surface;
    quint64 clock = 0;
};

} // namespace

TEST_F(FlowDesign, MovingABoxSnapsAndTheLineFollows)
{
    auto* target = find("14_-1");
    click(QPoint(440, 213)); // selects and brings it to the front
    const std::string before = saved();
    drag(QPoint(440, 213), QPoint(490, 233));
    EXPECT_EQ(target->left(), 448); // 50 and 20 units snap to 48 and 16
    EXPECT_EQ(target->top(), 216);
    // The line's last bend point keeps the horizontal leg level with the target's new centre.
    EXPECT_EQ(line()->points, QList<QPoint>{QPoint(0, 229 - 42)});
    // The line ends at the target's centre: 448 + 80 / 2 = 488 and 216 + 26 / 2 = 229. Bend points
    // are kept relative to the source's centre, (69, 42), which is why 42 is taken off above.
    EXPECT_EQ(line()->fullPoints().last(), QPoint(488, 229));
    EXPECT_EQ(surface.history().count(), 1);
    expectUndoRedo(before);

    // The source moved instead: the first leg stays upright.
    auto* source = find("12_3");
    click(QPoint(69, 42));
    const std::string second = saved();
    drag(QPoint(69, 42), QPoint(69 + 50, 42));
    EXPECT_EQ(source->left(), 8 + 48);
    // The stored bend point (0, 187) moves along with the source's centre: 69 + 48 = 117 and 42 +
    // 187 = 229.
    EXPECT_EQ(line()->fullPoints()[1], QPoint(117, 229));
    expectUndoRedo(second);

    // A drag that ends where it began adds nothing.
    drag(QPoint(117, 42), QPoint(118, 43));
    // One unit snaps back to nothing; the two entries are the two moves above.
    EXPECT_EQ(surface.history().count(), 2);
}

TEST_F(FlowDesign, ResizingByTheCornerHandles)
{
    struct Case {
        const char* what;
        QPoint from, to;
        // Measured within the parent object, unlike the screen points: screen x is 21 more, the
        // object's 16 and a margin of 5.
        int left, top, width, height;
    };
    // Resizing does not snap: 30 and 10 units turn 80 by 26 into 110 by 36. In the second case the
    // width stops at 40 and the height at 26 while the opposite corner stays: the right edge is at
    // 160 + 80 = 240, so left is 240 - 40 = 200.
    const Case cases[] = {
        {"bottom-right grows", QPoint(261, 55), QPoint(291, 65), 160, 8, 110, 36},
        {"top-left beyond the minimum", QPoint(181, 29), QPoint(281, 79), 200, 8, 40, 26},
        {"top-right, stopped at the top", QPoint(261, 29), QPoint(271, 19), 160, 0, 90, 36},
        {"bottom-left", QPoint(181, 55), QPoint(171, 60), 150, 8, 90, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the loaded sizes, not from those the last case left.
        SetUp();
        auto* box = find("12_4");
        click(QPoint(221, 42));
        const std::string before = saved();
        drag(c.from, c.to);
        EXPECT_EQ(box->left(), c.left);
        EXPECT_EQ(box->top(), c.top);
        EXPECT_EQ(box->width(), c.width);
        EXPECT_EQ(box->height(), c.height);
        expectUndoRedo(before);
    }
}

TEST_F(FlowDesign, DrawingALineBetweenOperations)
{
    QStringList reported;
    QList<TphElement*> created;
    surface.OnAddObjectLine = [&](const QString& a, const QString& b, const QString& c, const QString& d,
                                  const QString& e, const QString& f, QString&, QString&, QString&, QString&) {
        reported = {a, b, c, d, e, f};
    };
    surface.OnNewElement = [&](const QList<TphElement*>& list) { created = list; };
    click(QPoint(221, 42)); // the press of the gesture brings the source to the front
    const std::string before = saved();
    surface.setEidtStye(esNewOperatLine);
    drag(QPoint(221, 42), QPoint(440, 213));
    auto* drawn = dynamic_cast<TReLineElement*>(find("12_4-14_-1"));
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->source(), find("12_4"));
    EXPECT_EQ(drawn->target(), find("14_-1"));
    EXPECT_TRUE(drawn->points.isEmpty());
    // Each name is split at its underscore: 12_4 is reported as "12" and "4", 14_-1 as "14" and
    // "-1", with an empty string between the parts.
    EXPECT_EQ(reported, (QStringList{"12", "", "4", "14", "", "-1"}));
    EXPECT_EQ(created, QList<TphElement*>{drawn});
    // Drawing a line ends the style, so it has to be set again for a further one.
    EXPECT_EQ(surface.EidtStye(), 0u);
    EXPECT_EQ(surface.history().count(), 1);
    expectUndoRedo(before);

    // Two operations already joined, in either direction, take no second line.
    for (auto [from, to] : {std::pair{QPoint(221, 42), QPoint(440, 213)}, std::pair{QPoint(440, 213), QPoint(221, 42)},
                            std::pair{QPoint(69, 42), QPoint(440, 213)}}) {
        // The third pair is 12_3 and 14_-1, already joined by the line in the loaded diagram.
        surface.setEidtStye(esNewOperatLine);
        drag(from, to);
    }
    EXPECT_EQ(surface.history().count(), 1);
    // The right button ends the line style.
    surface.setEidtStye(esNewOperatLine);
    send(QEvent::MouseButtonPress, QPoint(221, 42), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(surface.EidtStye(), 0u);
}

TEST_F(FlowDesign, ClickingAndTheRubberBand)
{
    // Both variables start with something other than what is expected at the end, so a callback
    // that never runs cannot pass for one that reported an empty selection or no element.
    QList<TphElement*> reported{nullptr};
    TphElement* clicked = find("12");
    surface.OnSelectElemnt = [&](const QList<TphElement*>& list) { reported = list; };
    surface.OnClickElemnt = [&](Qt::MouseButton, TphElement* e, const QString&) { clicked = e; };
    click(QPoint(221, 42));
    EXPECT_EQ(surface.selection(), QList<TphElement*>{find("12_4")});
    EXPECT_EQ(surface.currentElement(), find("12_4"));
    // With Ctrl a click toggles: this one adds 12_3, and the same click further down takes it out
    // again.
    click(QPoint(69, 42), Qt::ControlModifier);
    EXPECT_EQ(surface.selection().size(), 2);
    click(QPoint(250, 213), Qt::ControlModifier); // a line never joins boxes
    EXPECT_EQ(surface.selection().size(), 2);
    click(QPoint(69, 42), Qt::ControlModifier);
    EXPECT_EQ(surface.selection(), QList<TphElement*>{find("12_4")});

    click(QPoint(600, 500));
    EXPECT_TRUE(surface.selection().isEmpty());
    EXPECT_TRUE(reported.isEmpty());
    EXPECT_EQ(clicked, nullptr);

    // The band ends at x = 300, short of the object's right edge at 316, so touching the object is
    // enough. Both operations lie wholly inside the band, yet the object alone is selected.
    drag(QPoint(5, 5), QPoint(300, 100));
    EXPECT_EQ(surface.selection(), QList<TphElement*>{find("12")});
    EXPECT_TRUE(find("12")->inSelection);
}

TEST_F(FlowDesign, DeletingAnObjectTakesItsLinesAndUndoPutsEverythingBack)
{
    QList<TphElement*> deleted, restored;
    surface.OnDelElement = [&](const QList<TphElement*>& list) { deleted = list; };
    surface.OnNewElement = [&](const QList<TphElement*>& list) { restored = list; };
    // Between the two operations and below them, so the object itself is hit.
    click(QPoint(150, 65));
    ASSERT_EQ(surface.selection(), QList<TphElement*>{find("12")});
    const std::string before = saved();
    key(Qt::Key_Delete);
    // Children come before their parent, the last child first, and a line before the operation it
    // starts from. The names are looked up after the delete, so FindElement has to go on finding
    // elements kept for undo.
    EXPECT_EQ(deleted, (QList<TphElement*>{find("12_4"), line(), find("12_3"), find("12")}));
    EXPECT_EQ(surface.Root().children().size(), 1u);
    // The line was a child of the deleted 12_3, but it also stood in the links of its target,
    // which stays.
    EXPECT_TRUE(find("14_-1")->links().isEmpty());
    EXPECT_TRUE(surface.selection().isEmpty());
    expectUndoRedo(before);
    key(Qt::Key_Z, Qt::ControlModifier);
    // Undo brings back the same element objects, reported in the order of the delete.
    EXPECT_EQ(restored, deleted);
    EXPECT_EQ(line()->target(), find("14_-1"));
    EXPECT_TRUE(find("14_-1")->links().contains(line()));
}

TEST_F(FlowDesign, AFailingUndoLeavesModelAndStackAsTheyWere)
{
    RecordingMessagePresenter presenter;
    ScopedMessagePresenter scope(&presenter);
    auto* text = surface.AddElement<TTextElement>(surface.Root(), nullptr, QStringLiteral("DEMO1"));
    EXPECT_EQ(text->left(), 100); // new root elements stand at (100, 100)
    surface.UpdateScrollBars();
    const std::string after = saved();
    bool refuse = true;
    // Undoing an added element deletes it, so this handler can stop the undo by throwing. The
    // surface catches the exception, shows its text and keeps both model and history index.
    surface.OnDelElement = [&](const QList<TphElement*>&) {
        if (refuse)
            throw Exception(QStringLiteral("说明不能删除"));
    };
    surface.Undo();
    EXPECT_EQ(saved(), after);
    EXPECT_EQ(surface.history().index(), 1);
    ASSERT_EQ(presenter.requests.size(), 1);
    EXPECT_EQ(presenter.requests[0].text, QStringLiteral("说明不能删除"));

    // Deleting the text, undoing that, then refusing the redo of the delete.
    refuse = false;
    surface.Select(text);
    surface.DeleteSelection();
    EXPECT_EQ(text->parentElement(), nullptr);
    surface.Undo();
    EXPECT_EQ(text->parentElement(), &surface.Root());
    refuse = true;
    // Redoing the delete asks the handler again, and its refusal leaves the text where the undo
    // had put it.
    surface.Redo();
    EXPECT_EQ(text->parentElement(), &surface.Root());
    EXPECT_EQ(surface.history().index(), 1);
    EXPECT_EQ(presenter.requests.size(), 2);
    refuse = false;
    surface.Redo();
    surface.Redo(); // at the end: nothing
    EXPECT_EQ(surface.history().index(), 2);
    EXPECT_EQ(text->parentElement(), nullptr);
    // There are two entries, the adding and the deleting, so the third undo has nothing to take
    // back.
    for (int i = 0; i < 3; ++i)
        surface.Undo(); // the last one finds the history empty
    EXPECT_EQ(surface.history().index(), 0);
    EXPECT_EQ(surface.Root().children().size(), 2u);
}

TEST_F(FlowDesign, ReshapingALineByItsSegment)
{
    // A quick press on a segment inserts nothing; a held drag inserts a bend point.
    drag(QPoint(250, 213), QPoint(250, 160), 100);
    // The press was on the horizontal leg, at y = 42 + 171 = 213, but 100 ms is too short; the 300
    // ms below are enough.
    EXPECT_EQ(line()->points, QList<QPoint>{QPoint(0, 171)});
    EXPECT_EQ(surface.history().count(), 0);
    const std::string before = saved();
    drag(QPoint(250, 213), QPoint(250, 160), 300);
    // The new point is where the drag ended, less the source's centre: 250 - 69 = 181 and 160 - 42
    // = 118. It comes second because the press was on the segment after the first point.
    EXPECT_EQ(line()->points, (QList<QPoint>{QPoint(0, 171), QPoint(181, 118)}));
    expectUndoRedo(before);
    // Double-clicking the line makes the legs at its current handle axis-parallel again.
    const std::string bent = saved();
    send(QEvent::MouseButtonDblClick, QPoint(250, 160), Qt::LeftButton, Qt::LeftButton);
    // The first point moves up from 171 to 118, level with the second, so the leg between them
    // becomes horizontal while the first leg stays upright.
    EXPECT_EQ(line()->points, (QList<QPoint>{QPoint(0, 118), QPoint(181, 118)}));
    expectUndoRedo(bent);
}

// On a surface smaller than its diagram the bars reach the diagram's far
// edge and no further, by thumb, arrow or page alike: across a page before
// the right edge, down one position later; their pages follow the view.
TEST_F(FlowDesign, TheScrollBarsReachTheDiagramsEdgesAndNoFurther)
{
    for (const QSize size : {QSize(200, 100), QSize(300, 150)}) {
        SCOPED_TRACE(size.width());
        surface.resize(size);
        surface.UpdateScrollBars(); // a hidden surface is told of its size only when shown
        const QRect r = surface.GetDiagramRect();
        QScrollBar* across = surface.DHoriScrollBar();
        QScrollBar* down = surface.DVerScrollBar();
        // isHidden and not isVisible: the surface is not shown here, so isVisible would be false
        // for the panels in either case.
        ASSERT_FALSE(surface.findChild<QWidget*>("BottomPanel")->isHidden());
        ASSERT_FALSE(surface.findChild<QWidget*>("RightPanel")->isHidden());
        EXPECT_EQ(across->pageStep(), size.width());
        EXPECT_EQ(down->pageStep(), size.height());
        across->triggerAction(QAbstractSlider::SliderToMaximum);
        across->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        across->triggerAction(QAbstractSlider::SliderPageStepAdd);
        // For a QRect, left + width is the first position past the rectangle; right() would be one
        // less.
        EXPECT_EQ(across->value() + size.width(), r.left() + r.width());
        down->triggerAction(QAbstractSlider::SliderToMaximum);
        down->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(down->value() + size.height(), r.top() + r.height() + 1);
        // The thumb takes any position within the range.
        across->setSliderDown(true);
        across->setSliderPosition(across->minimum() + 5);
        across->setSliderDown(false);
        EXPECT_EQ(across->value(), across->minimum() + 5);
    }
}

TEST_F(FlowDesign, ArrowKeysNudgeTheSelection)
{
    click(QPoint(221, 42));
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    // One unit a key press, from 160 to 161: the keys do not snap as a drag does.
    EXPECT_EQ(find("12_4")->left(), 161);
    EXPECT_EQ(find("12_4")->top(), 9);
}

TEST_F(FlowDesign, PictureOfADiagramWithHandles)
{
    auto* object = static_cast<TObjectElement*>(find("12"));
    object->setCaption(QStringLiteral("采购订单"));
    find("12_3")->setCaption(QStringLiteral("新增"));
    find("12_4")->setCaption(QStringLiteral("审核"));
    find("14_-1")->setCaption(QStringLiteral("入库"));
    auto* text = surface.AddElement<TTextElement>(surface.Root(), nullptr, QStringLiteral("DEMO1"));
    text->setLeft(520);
    text->setTop(40);
    text->setWidth(160);
    text->setHeight(60);
    text->setCaption(QStringLiteral("采购订单审核后入库"));
    auto* collapsed = surface.AddElement<TObjectElement>(surface.Root(), nullptr, QStringLiteral("20"));
    collapsed->setCaption(QStringLiteral("销售出库单"));
    collapsed->setLeft(40);
    collapsed->setTop(300);
    collapsed->setExpanded(false);
    // As in the stored form, a line is a child of the element it starts from; the second argument
    // is its target.
    auto* later = surface.AddElement<TReLineElement>(*find("14_-1"), collapsed, QString());
    later->setRoute(3);
    auto* both = surface.AddElement<TReLineElement>(*text, find("12_4"), QString());
    both->bothArrows = true;
    click(QPoint(221, 42));
    click(QPoint(440, 213), Qt::ControlModifier);
    surface.Select(line());
    line()->lineBox().currentHandle = 1;
    surface.UpdateScrollBars();
    // No pixels are compared: the test requires only that the file is written.
    const QString path = saveScreenshot(&surface, QStringLiteral("flow-designer.png"));
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(FlowDesign, TheExpandButtonPushesTheBoxesBelowInViewModeToo)
{
    // The text stands below the object, whose lower edge is at 16 + 60 = 76, so collapsing the
    // object moves it.
    auto* text = surface.AddElement<TTextElement>(surface.Root(), nullptr, QStringLiteral("DEMO1"));
    auto* object = find("12");
    for (TViewMode mode : {TViewMode::osDesign, TViewMode::osView}) {
        surface.setViewMode(mode);
        // The button at the top right of the object as it is drawn.
        auto button = [&] { return QPoint(object->getDrawRect().right - object->margin - 8, object->getDrawRect().top + 14); };
        // The place is worked out anew for each click, since collapsing changes the drawn
        // rectangle.
        click(button());
        EXPECT_FALSE(object->expanded());
        EXPECT_EQ(text->top(), 100 - 55); // up by the object's height less its margin
        click(button());
        EXPECT_TRUE(object->expanded());
        EXPECT_EQ(text->top(), 100);
    }
    // In view mode a click selects nothing and drags nothing.
    EXPECT_TRUE(surface.selection().isEmpty());
    drag(QPoint(440, 213), QPoint(540, 313));
    EXPECT_EQ(find("14_-1")->left(), 400);
    // The one entry is the added text: neither collapsing nor expanding is recorded.
    EXPECT_EQ(surface.history().count(), 1);
}

TEST_F(FlowDesign, ADamagedFileOpensNothingAndSaysWhere)
{
    // Gives the surface a selection and a current element, which must not outlive the diagram they
    // belong to.
    click(QPoint(221, 42));
    try {
        // The object opened in the second line is never closed. That shows at the end tag in the
        // third, the line the message has to name.
        surface.LoadFromString(QByteArray("<phTempalateElement>\n  <TObjectElement FN=\"A\">\n</phTempalateElement>"));
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("第 3 行"))) << e.message().toStdString();
    }
    // The earlier diagram is gone as well; a failed load leaves the surface empty.
    EXPECT_TRUE(surface.Root().children().empty());
    EXPECT_EQ(surface.FindElement(QStringLiteral("12")), nullptr);
    EXPECT_TRUE(surface.selection().isEmpty());
    EXPECT_EQ(surface.currentElement(), nullptr);
    EXPECT_EQ(surface.history().count(), 0);
}

TEST_F(FlowDesign, LinesAreDrawnAtTheirWidthAndHiddenOnesOnlyOnRequest)
{
    // The line's upright leg runs at x = 69 through y = 150.
    auto pixelsAcross = [&](QRgb colour) {
        QImage picture;
        surface.PaintTo(picture);
        int count = 0;
        // y = 150 lies between the object's lower edge at 76 and the line's horizontal leg at 213,
        // so of this line only the upright leg is crossed. The mask drops the alpha byte, which
        // the colours below do not have.
        for (int x = 60; x < 80; ++x)
            count += (picture.pixel(x, 150) & 0xFFFFFF) == colour;
        return count;
    };
    const QRgb grey = 0x999999, red = 0xFF0000;
    struct Case {
        int width;
        bool hidden, showHidden;
        QRgb colour;
        int pixels;
    };
    // A width of 0 is still drawn one pixel wide. A hidden line leaves no grey at all, and with
    // showHiddenLines it appears in red.
    const Case cases[] = {
        {1, false, false, grey, 1}, {0, false, false, grey, 1}, {3, false, false, grey, 3},
        {1, true, false, grey, 0},  {1, true, true, red, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        line()->lineWidth = c.width;
        line()->hidden = c.hidden;
        surface.Root().showHiddenLines = c.showHidden;
        EXPECT_EQ(pixelsAcross(c.colour), c.pixels);
    }
}

// An object is at least as wide as its caption needs (+12, never below 100);
// an operation's caption is cut to what fits the width it is given.
TEST_F(FlowDesign, BoxesFollowTheirCaptions)
{
    auto* object = static_cast<TObjectElement*>(find("12"));
    // Measures in the surface's own font, at 10 points for an object's caption and 11 for an
    // operation's.
    const auto advance = [this](const QString& text, int pointSize) {
        QFont f = surface.font();
        f.setPointSize(pointSize);
        return QFontMetrics(f).horizontalAdvance(text);
    };
    const QString longCaption = QStringLiteral("采购订单到货入库与退货的全部流程对象");
    object->setCaption(longCaption);
    EXPECT_EQ(object->designMinWidth, std::max(100, advance(longCaption, 10) + 12));
    // The object was loaded 300 wide, so it may be wider than the least its caption needs.
    EXPECT_GE(object->width(), object->designMinWidth);
    object->setCaption(QStringLiteral("采购"));
    EXPECT_EQ(object->designMinWidth, 100);

    auto* operation = static_cast<TOperateElement*>(find("12_4"));
    const QString whole = QStringLiteral("审核采购订单并通知供应商");
    operation->setCaption(whole);
    operation->fitCaption(90, 26);
    const QString cut = operation->caption();
    ASSERT_LT(cut.size(), whole.size());
    EXPECT_TRUE(whole.startsWith(cut));
    EXPECT_LT(advance(cut, 11), 90);
    EXPECT_GE(advance(whole.left(cut.size() + 1), 11), 90) << "the longest part that fits";
    EXPECT_EQ(operation->width(), 90);
    operation->autoSize = true;
    // The caption has to be set again, as the first fitCaption left the cut one in its place.
    operation->setCaption(whole);
    operation->fitCaption(90, 26);
    EXPECT_EQ(operation->caption(), whole) << "a box that sizes itself keeps its caption";
}
