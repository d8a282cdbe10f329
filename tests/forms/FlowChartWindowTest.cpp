// The flow chart window over a real account set: a bill flow's objects and
// operations laid out by its stored drawing, its own object opened; an object
// flow; a flow that is not there draws nothing.

#include "tests/datamodules/RoutineTest.h"

#include "framework/controls/flow/TDesignControl.h"
#include "framework/controls/flow/TReLineElement.h"
#include "framework/controls/flow/TTextElement.h"
#include "framework/dialogs/SmallDialogs.h"
#include "framework/forms/FormDataInterface.h"
#include "framework/forms/TPublicActionClass.h"
#include "framework/forms/TvqStandardForm.h"
#include "framework/forms/flow/TObjectFlowViewForm.h"
#include "framework/registry/TVQMethodRegist.h"
#include "platform/ui/Action.h"
#include "platform/ui/ProgressWindow.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QMenu>
#include <QTextEdit>
#include <QTimer>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QPushButton>

using namespace orvia;
using namespace orvia::flow;
using namespace orvia::testing;

namespace {

// Stored drawing that SetUp files under format D1. It places 901, 902, the operation 901_1 and two
// texts; 901_2 and 902_1 are left out on purpose, so a test can see that operations without a
// stored position still get an element. DEMO1 leads to objects 901 and 999 and to flow F9, and 999
// has no row in any table. The text must stay free of single quotes, because SetUp puts it between
// quotes in an SQL statement.
const char* const Drawing = R"(<phTempalateElement>
  <TObjectElement FN="901" FL="10" FT="10">
    <TOperateElement FN="901_1" FL="296" FT="96" FW="90" FH="26"/>
  </TObjectElement>
  <TObjectElement FN="902" FL="520" FT="200"/>
  <TTextElement FN="DEMO1" FL="600" FT="20" FW="120" FH="40" FCap="先审核后入库" FExp="False" FHint="文字提示" FLO="901,999" FLF="1_F9">
    <TReLineElement FN="DEMO1-901_1" TN="901_1" FPL="0" FHint="连线提示"/>
  </TTextElement>
  <TTextElement FN="DEMO2" FL="600" FT="80" FW="120" FH="40" FCap="库存管理" FExp="False"/>
</phTempalateElement>)";

// Fixture that fills one account set with a small flow world: bill flow 901 with a drawing, object
// flow F9 without one, and the rows that feed menus, hints and dimming. The expected strings in
// the tests are built from these rows, so a changed name or number here has to be followed there.
class FlowChartWindowTest : public RoutineTest {
protected:
    void SetUp() override
    {
        RoutineTest::SetUp();
        // A skipped or failed base leaves no database to fill, so dm stays null; GoogleTest does
        // not run the test body in that case.
        if (IsSkipped() || HasFatalFailure()) return;
        dm = module(1, QStringLiteral("E1"));
        // These names become the captions of the object boxes, for example 入库单 on box 902.
        direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo) VALUES ('K901', '采购订单', 901), "
                              "('K902', '入库单', 902)"));
        // An operation's element is named object_handle, so (901, '2') becomes 901_2. Handle -1 is
        // the object's own node, 901_-1.
        direct(QStringLiteral("INSERT INTO TAS053 (ObjectNo, HandleNo, HandleName) VALUES (901, '1', '新增'), "
                              "(901, '2', '审核处理'), (902, '1', '入库'), (901, '-1', '订单'), (901, '236', '变更')"));
        // The object list carries a blank and the entry x, which is no number; the chart must
        // still come up with 901 and 902.
        direct(QStringLiteral("INSERT INTO TAS096 (FlowNo, ObjectNo, FlowName, FlowFormatNo, ParalObjectNoList) VALUES "
                              "('901', 901, '采购流程', 'D1', '901, 902,x')"));
        // F9 names no drawing and lists only 902, so loading it shows the layout without stored
        // positions and without box 901.
        direct(QStringLiteral("INSERT INTO TAS094 (FlowNo, FlowName, ParalObjectNoList) VALUES ('F9', '入库流程', '902')"));
        direct(QStringLiteral("INSERT INTO TAS095 (FlowFormatNo, FlowFormatText) VALUES ('D1', %1)")
                   .arg(QStringLiteral("'%1'").arg(QString::fromUtf8(Drawing))));
        // Around the objects: what the chart offers beside them.
        direct(QStringLiteral("INSERT INTO TAS148 (ObjectNo, RelevancyObjectList, RelevancyFlowList, Exp) VALUES "
                              "(902, '999,901', '1_NONE,2_901,1_F9', '入库说明')"));
        // Operation 1 is related to 2, which yields the submenu VQS_2 on node 901_1. Operation 236
        // is related to 1, yet no menu may show that.
        direct(QStringLiteral("INSERT INTO TAS172 (ObjectNo, HandleNo, RelevancyHandleNo, ListSn) VALUES "
                              "('901', '1', '2', 1), ('901', '236', '1', 1)"));
        // The text that the item VQO_901_236 shows in the explanation dialog.
        direct(QStringLiteral("INSERT INTO TAS173 (PointNo, AscrpObject, Exp) VALUES ('236', 901, '变更要点')"));
        // Explains the step from operation 1 to operation 2 of 901. A line between those two nodes
        // finds its hint here by its ends, not by its own name.
        direct(QStringLiteral("INSERT INTO TAS170 (BlNo, HandleNo, ParentBlNo, ParentHandleNo, Exp) VALUES (901, 2, 901, 1, '审核之后')"));
        // The system has the same name as the caption of DEMO2; that match of names is what dims
        // the text.
        direct(QStringLiteral("INSERT INTO TAF201 (SysNo, SysName, NoPath, PrdNo, StopUseState, IfDisplayInMenu, ListSn) VALUES "
                              "('S9', '库存管理', 'S9', '1', 0, 1, 1)"));
        // Two kinds of switching off side by side: type 2 dims node 901_2, type 1 must leave 901_1
        // enabled.
        direct(QStringLiteral("INSERT INTO TAS179 (PrdNo, ObjectNo, HandleNo, StopUseType) VALUES ('1', 901, '2', 2), ('1', 901, '1', 1)"));
        // The lists hold quoted values separated by commas, the form an SQL IN list takes; entries
        // set by the tests keep the quotes too.
        dm->ProductNoList = QStringLiteral("'1'");
        dm->EnabledObjects = QStringLiteral("'901','902'");
    }

    // The names of a menu's items, a submenu's items after its own name.
    static QStringList items(const QMenu& menu)
    {
        // Calls itself for submenus, so a related operation in view kind 3 reads VQS_2 [VQO_901_2
        // VQH_901_2] once joined with blanks. Separators become a dash, which lets a test check
        // the grouping as well.
        QStringList out;
        for (QAction* a : menu.actions()) {
            out << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
            if (a->menu()) out << QStringLiteral("[") + items(*a->menu()).join(u' ') + u']';
        }
        return out;
    }
    // Clicks the element and answers its menu's items; the menu is closed again.
    static QStringList menuOf(TObjectFlowViewForm& w, const QString& element)
    {
        // The names are read before the menu is hidden, and hiding it lets the next click start
        // from a closed menu. The element must be on the loaded chart, since the result of
        // FindElement goes on unchecked.
        w.ClickElement(w.Surface()->FindElement(element));
        const QStringList out = items(*w.PopupMenu());
        w.PopupMenu()->hide();
        return out;
    }
    static QAction* item(const QMenu& menu, const QString& name)
    {
        // findChildren also reaches into submenus, so VQO_901_2 is found below VQS_2. Actions that
        // only open a submenu are passed over. Callers trigger the result directly, so the name
        // has to be on the menu of the last click.
        for (QAction* a : menu.findChildren<QAction*>())
            if (a->objectName() == name && !a->menu()) return a;
        return nullptr;
    }
    // Runs the work and answers the title and text of the explanation dialog it opened (closed at once).
    static QString explanationOf(const std::function<void()>& work)
    {
        QString shown;
        // Queued before the work starts, because the modal dialog blocks inside work(); the timer
        // fires in the dialog's own event loop, reads title and text and closes it. A modal widget
        // of another type is left alone.
        QTimer::singleShot(0, [&shown] {
            if (auto* d = qobject_cast<TvqExpDialog*>(QApplication::activeModalWidget())) {
                shown = d->windowTitle() + u'|' + d->MemoExp()->toPlainText();
                d->reject();
            }
        });
        work();
        return shown;
    }
    // Made anew for each test, so changes to its enabled and stopped lists do not carry over.
    // Windows only borrow the pointer and are destroyed before it.
    std::unique_ptr<TDM> dm;
};

TEST_P(FlowChartWindowTest, ABillFlowIsDrawnAsItsDrawingLaysItOutWithItsOwnObjectOpen)
{
    TObjectFlowViewForm w;
    w.setDataModule(dm.get());
    EXPECT_EQ(w.Caption(), QStringLiteral("查看流程图"));
    EXPECT_FALSE(w.Surface()->CanMove) << "the window starts in view mode";
    // The last argument is the view kind, which decides about menus, hints and dimming; the flow
    // type before it decides where the number is looked up.
    w.LoadFlow(QStringLiteral("901"), TObjectFlowViewForm::BillFlow, 2);
    EXPECT_EQ(w.labTitle->text(), QStringLiteral("采购流程"));
    TDesignControl& s = *w.Surface();
    ASSERT_NE(s.FindElement(QStringLiteral("901")), nullptr);
    ASSERT_NE(s.FindElement(QStringLiteral("902")), nullptr);
    EXPECT_EQ(s.FindElement(QStringLiteral("902"))->caption(), QStringLiteral("入库单"));
    // Only the flow's own object starts open. Box 902 is collapsed, yet its operation 902_1 exists
    // as an element, as the loop below checks.
    EXPECT_TRUE(s.FindElement(QStringLiteral("901"))->expanded());
    EXPECT_FALSE(s.FindElement(QStringLiteral("902"))->expanded());
    for (const char* op : {"901_1", "901_2", "902_1"}) EXPECT_NE(s.FindElement(QLatin1String(op)), nullptr) << op;
    const TphElement* placed = s.FindElement(QStringLiteral("901_1"));
    // The drawing's 296, 96 comes back unchanged although the node is nested in box 901 at 10, 10,
    // so stored positions count from the surface and not from the parent.
    EXPECT_EQ(QPoint(placed->left(), placed->top()), QPoint(296, 96));
    // FindElement answers the general element type, so the cast also proves that a line was built.
    // Its end is the very node found above, resolved from TN.
    auto* line = dynamic_cast<TReLineElement*>(s.FindElement(QStringLiteral("DEMO1-901_1")));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->target(), placed);

    // An object flow without a drawing; then flows that are not there.
    w.LoadFlow(QStringLiteral("F9"), TObjectFlowViewForm::ObjectFlow, 4);
    EXPECT_EQ(w.FlowName(), QStringLiteral("入库流程"));
    EXPECT_NE(s.FindElement(QStringLiteral("902_1")), nullptr);
    // Box 901 came from the previous load; its absence shows that a load replaces the chart
    // instead of adding to it. Element pointers must therefore be fetched again after each load.
    EXPECT_EQ(s.FindElement(QStringLiteral("901")), nullptr);
    // F9 exists only as an object flow, so asked for as a bill flow it is missing. The second
    // number holds quotes that would make a condition true for every row if they were pasted in
    // raw; it must be treated as plain text and match nothing.
    for (const char* missing : {"F9", "901' OR '1'='1"}) {
        w.LoadFlow(QLatin1String(missing), TObjectFlowViewForm::BillFlow, 1);
        EXPECT_EQ(s.FindElement(QStringLiteral("902")), nullptr) << missing;
        EXPECT_EQ(w.FlowName(), QString());
    }
}

TEST_P(FlowChartWindowTest, EmbeddedTheChartStandsWithoutTitleAndCloseButton)
{
    QWidget host;
    // The parent is what makes the window embedded; host also owns it and deletes it at the end of
    // the test.
    auto* embedded = new TObjectFlowViewForm(&host);
    embedded->setDataModule(dm.get());
    embedded->LoadFlow(QStringLiteral("901"), TObjectFlowViewForm::BillFlow, 2);
    // isHidden reads the widget's own hidden state. isVisible would prove nothing here, as host is
    // never shown and all its children are invisible anyway.
    EXPECT_TRUE(embedded->labTitle->parentWidget()->isHidden());
    EXPECT_TRUE(embedded->btnClose->parentWidget()->isHidden());
    // Design mode lets elements be moved and turns single selection off, so several can be
    // selected at once.
    embedded->SetDesignMode(true);
    EXPECT_TRUE(embedded->Surface()->CanMove);
    EXPECT_FALSE(embedded->Surface()->SigleSelect);
}

TEST_P(FlowChartWindowTest, TheExportWritesTheWholeChartUnderItsNameAsABitmap)
{
    RecordingMessagePresenter boxes;
    // Message boxes are recorded for the life of this object instead of waiting for a user.
    ScopedMessagePresenter presenting(&boxes);
    QTemporaryDir dir;
    TObjectFlowViewForm w;
    w.setDataModule(dm.get());
    w.resize(300, 200); // the chart reaches beyond the surface
    w.ShowAsWindow();
    w.LoadFlow(QStringLiteral("901"), TObjectFlowViewForm::BillFlow, 2);
    EXPECT_TRUE(w.Surface()->actions().contains(w.ActExportBmp)) << "in the surface's pop-up menu";
    EXPECT_EQ(w.ActExportBmp->text(), u"导出图片");
    QString proposed;
    // Stands in for the file dialog: it keeps the proposed name and answers a path without an
    // extension, so the export has to add .bmp itself.
    w.AskExportFileName = [&](const QString& name) {
        proposed = name;
        return dir.filePath(QStringLiteral("chart"));
    };
    // Scrolled to the far end first, so an export that only took the visible part, or that left
    // the surface scrolled back, would fail the checks below.
    w.Surface()->DHoriScrollBar()->setValue(w.Surface()->DHoriScrollBar()->maximum());
    const int scrolled = w.Surface()->DHoriScrollBar()->value();
    w.ActExportBmp->trigger();
    EXPECT_EQ(proposed, u"采购流程");
    EXPECT_EQ(w.Surface()->DHoriScrollBar()->value(), scrolled) << "the surface keeps its place";
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, u"导出成功。");
    QImage picture(dir.filePath(QStringLiteral("chart.bmp")), "BMP");
    ASSERT_FALSE(picture.isNull()) << ".bmp is added to a name without it";
    const QRect chart = w.Surface()->GetDiagramRect();
    // The picture is as wide as the surface or as the chart plus a margin of 40, whichever is
    // larger. The height follows the same rule and adds 50 for the band that holds the flow's
    // name.
    EXPECT_EQ(picture.width(), std::max(w.Surface()->width(), chart.right() + 40));
    EXPECT_EQ(picture.height(), std::max(w.Surface()->height(), chart.bottom() + 40) + 50);
    // Counts the pixels that are not white. The bounds are inclusive because QRect's right and
    // bottom are its last column and row.
    const auto inked = [&picture](QRect area) {
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) n += picture.pixelColor(x, y) != QColor(Qt::white);
        return n;
    };
    EXPECT_GT(inked(QRect(picture.width() / 2 - 40, 5, 80, 40)), 0) << "the flow's name in the top band";
    EXPECT_EQ(inked(QRect(0, 50, picture.width(), 10)), 0) << "white between the band and the chart";
    EXPECT_GT(inked(QRect(0, 60 + chart.top(), picture.width(), chart.height())), 0) << "the chart from its origin";
    EXPECT_GT(inked(QRect(w.Surface()->width(), 60, picture.width() - w.Surface()->width(), picture.height() - 60)), 0)
        << "and beyond the surface's width";

    // A cancelled name writes nothing.
    boxes.requests.clear();
    // An empty name means the user cancelled; then not even the success message may appear.
    w.AskExportFileName = [](const QString&) { return QString(); };
    w.ActExportBmp->trigger();
    EXPECT_TRUE(boxes.requests.isEmpty());
    w.hide();
}

TEST_P(FlowChartWindowTest, WhatTheProductSwitchedOffIsDimmedAndForBillFormsUnavailable)
{
    // 902 is stopped; operation 2 of 901 is switched off by configuration (type 2), 1 only not offered (type 1);
    // the system "库存管理" is switched off, and so is the text of that name.
    dm->EnabledObjects = QStringLiteral("'901'");
    // The first load below uses both lists: 902 is missing from the enabled ones and named among
    // the stopped ones.
    dm->StoppedObjects = QStringLiteral("'902'");
    // Expected state of box 902 and of node 901_2 per view kind. Kind 1 dims and blocks them,
    // kinds 2 and 4 only dim them, and kind 3 leaves them as they are.
    struct Case {
        int viewKind;
        bool boxDimmed, boxUnavailable, nodeDimmed, nodeUnavailable;
    } cases[] = {{1, true, true, true, true}, {2, true, false, true, false}, {3, false, false, false, false}, {4, true, false, true, false}};
    TObjectFlowViewForm w;
    w.setDataModule(dm.get());
    // One window serves all kinds, so kind 3 after kinds 1 and 2 also shows that no dimming
    // survives a new load.
    for (const Case& c : cases) {
        w.LoadFlow(QStringLiteral("901"), TObjectFlowViewForm::BillFlow, c.viewKind);
        TDesignControl& s = *w.Surface();
        EXPECT_EQ(w.StoppedObjectList(), QStringLiteral("'902'"));
        const TphElement* box = s.FindElement(QStringLiteral("902"));
        const TphElement* node = s.FindElement(QStringLiteral("901_2"));
        ASSERT_TRUE(box && node);
        EXPECT_EQ(!box->enabled, c.boxDimmed) << c.viewKind;
        // Unavailable takes both flags together; a dimmed element that can still be used has
        // enabled off but not this pair.
        EXPECT_EQ(box->reduced && box->switchedOff, c.boxUnavailable) << c.viewKind;
        EXPECT_EQ(!node->enabled, c.nodeDimmed) << c.viewKind;
        EXPECT_EQ(node->reduced && node->switchedOff, c.nodeUnavailable) << c.viewKind;
        EXPECT_TRUE(s.FindElement(QStringLiteral("901_1"))->enabled) << "an operation only not offered stays";
        EXPECT_TRUE(s.FindElement(QStringLiteral("901"))->enabled);
        EXPECT_FALSE(s.FindElement(QStringLiteral("DEMO2"))->enabled) << "a switched-off system dims in every kind";
        EXPECT_FALSE(s.FindElement(QStringLiteral("DEMO2"))->reduced);
        // DEMO1 leads to 901 (enabled) and 999 (unknown): not switched off.
        EXPECT_TRUE(s.FindElement(QStringLiteral("DEMO1"))->enabled) << c.viewKind;
    }

    // Bill forms: an unavailable element tells why instead of offering a menu, and its hint is its caption.
    w.LoadFlow(QStringLiteral("901"), TObjectFlowViewForm::BillFlow, 1);
    for (const char* name : {"902", "901_2"}) {
        const QString caption = w.Surface()->FindElement(QLatin1String(name))->caption();
        // The one argument fills both places of %1, so box 902 must give the title 入库单说明 and the
        // text 该功能"入库单"已停用。
        EXPECT_EQ(explanationOf([&] { w.ClickElement(w.Surface()->FindElement(QLatin1String(name))); }),
                  QStringLiteral("%1说明|该功能\"%1\"已停用。").arg(caption))
            << name;
        EXPECT_TRUE(w.PopupMenu()->isEmpty());
        EXPECT_EQ(w.ElementHint(w.Surface()->FindElement(QLatin1String(name))), caption);
    }
    // The click is still noted as the current element although no menu was offered.
    EXPECT_EQ(w.CurrentElementName(), QStringLiteral("901_2"));

    // A text that leads only to stopped objects is switched off too.
    dm->EnabledObjects.clear();
    // With 901 stopped, DEMO1 has no enabled object left: 999 is unknown and does not count, and
    // its link to flow F9 does not keep it on either.
    dm->StoppedObjects = QStringLiteral("'901','902'");
    direct(QStringLiteral("DELETE FROM TAS148"));
    w.LoadFlow(QStringLiteral("901"), TObjectFlowViewForm::BillFlow, 1);
    const TphElement* text = w.Surface()->FindElement(QStringLiteral("DEMO1"));
    EXPECT_TRUE(!text->enabled && text->reduced);
}

TEST_P(FlowChartWindowTest, AnOperationsMenuFollowsTheViewKind)
{
    TObjectFlowViewForm w;
    w.setDataModule(dm.get());
    // Per view kind: the node with a related operation, the object's own node, the node 236 (its related
    // operation is never listed) and a collapsed object box.
    struct Case {
        // Expected item names, written as items() joins them. Kind 1 offers the VQO and Enter
        // items, kind 2 the VQH and Help items, kind 3 both, kind 4 none. EXAM_901 comes only with
        // the VQO item of the object's own node.
        int viewKind;
        const char *related, *own, *node236, *box;
    } cases[] = {
        {1, "VQS_2 [VQO_901_2]", "VQO_901_0 EXAM_901", "VQO_901_236", "Enter_902"},
        {2, "VQS_2 [VQH_901_2]", "VQH_901_0", "VQH_901_236", "Help_902"},
        {3, "VQS_2 [VQO_901_2 VQH_901_2]", "VQO_901_0 EXAM_901 VQH_901_0", "VQO_901_236 VQH_901_236", "Enter_902 Help_902"},
        {4, "", "", "", ""},
    };
    for (const Case& c : cases) {
        w.LoadFlow(QStringLiteral("901"), TObjectFlowViewForm::BillFlow, c.viewKind);
        EXPECT_EQ(menuOf(w, QStringLiteral("901_1")).join(u' '), QLatin1String(c.related)) << c.viewKind;
        // The own node has handle -1 but its items end in 0, as in VQO_901_0; the key handed to
        // the host is -1 again.
        EXPECT_EQ(menuOf(w, QStringLiteral("901_-1")).join(u' '), QLatin1String(c.own)) << c.viewKind;
        EXPECT_EQ(menuOf(w, QStringLiteral("901_236")).join(u' '), QLatin1String(c.node236)) << c.viewKind;
        EXPECT_EQ(menuOf(w, QStringLiteral("902")).join(u' '), QLatin1String(c.box)) << c.viewKind;
        EXPECT_TRUE(menuOf(w, QStringLiteral("901")).isEmpty()) << "an open box offers nothing";
    }

    // What the items hand to the host.
    QStringList raised;
    // Records each call as one string of kind, key, mode and caption, so order and content can be
    // compared in one go.
    w.OnElementAction = [&raised](int kind, const QString& key, int mode, const QString& caption) {
        raised << QStringLiteral("%1 %2 %3 %4").arg(kind).arg(key).arg(mode).arg(caption);
    };
    w.LoadFlow(QStringLiteral("901"), TObjectFlowViewForm::BillFlow, 3);
    w.ClickElement(w.Surface()->FindElement(QStringLiteral("901_1")));
    // The menu pads the caption with four blanks; the caption raised below must come without them.
    EXPECT_EQ(w.PopupMenu()->actions().value(0)->text(), QStringLiteral("审核处理    "));
    // Triggering an item does not clear the menu, so the second item is found without another
    // click.
    item(*w.PopupMenu(), QStringLiteral("VQO_901_2"))->trigger();
    item(*w.PopupMenu(), QStringLiteral("VQH_901_2"))->trigger();
    w.ClickElement(w.Surface()->FindElement(QStringLiteral("901_-1")));
    item(*w.PopupMenu(), QStringLiteral("VQO_901_0"))->trigger();
    w.ClickElement(w.Surface()->FindElement(QStringLiteral("902")));
    item(*w.PopupMenu(), QStringLiteral("Help_902"))->trigger();
    w.PopupMenu()->hide();
    // VQO items arrive with mode 2, VQH and Help items with mode 3. Operations are kind 0 with the
    // handle as key, object boxes kind 2 with the object number.
    EXPECT_EQ(raised, (QStringList{QStringLiteral("0 2 2 审核处理"), QStringLiteral("0 2 3 审核处理"),
                                   QStringLiteral("0 -1 2 订单"), QStringLiteral("2 902 3 入库单")}));

    // An operation point explains itself; a kind without approval flow says so.
    raised.clear();
    w.ClickElement(w.Surface()->FindElement(QStringLiteral("901_236")));
    EXPECT_EQ(explanationOf([&] { item(*w.PopupMenu(), QStringLiteral("VQO_901_236"))->trigger(); }),
              QStringLiteral("变更说明|变更要点"));
    // The window answers this item itself with the dialog; the host hears nothing of it.
    EXPECT_TRUE(raised.isEmpty());
    RecordingMessagePresenter boxes;
    ScopedMessagePresenter presenting(&boxes);
    w.ClickElement(w.Surface()->FindElement(QStringLiteral("901_-1")));
    item(*w.PopupMenu(), QStringLiteral("EXAM_901"))->trigger();
    w.PopupMenu()->hide();
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().text, QStringLiteral("单据不存在审批流！"));

    // In design mode a click opens nothing.
    w.SetDesignMode(true);
    // The previous click was on 901_-1, so that name staying current shows the click on 902 was
    // ignored altogether.
    w.ClickElement(w.Surface()->FindElement(QStringLiteral("902")));
    EXPECT_FALSE(w.PopupMenu()->isVisible());
    EXPECT_EQ(w.CurrentElementName(), QStringLiteral("901_-1"));
    w.SetDesignMode(false);
}

TEST_P(FlowChartWindowTest, FunctionObjectsAndTextsLeadToRelatedObjectsFlowsAndExplanations)
{
    TObjectFlowViewForm w;
    w.setDataModule(dm.get());
    QStringList raised;
    w.OnElementAction = [&raised](int kind, const QString& key, int mode, const QString& caption) {
        raised << QStringLiteral("%1 %2 %3 %4").arg(kind).arg(key).arg(mode).arg(caption);
    };
    // Expected menus of box 902 as a function object and of the text DEMO1. Entries without a row
    // drop out: 999 from the objects and 1_NONE from the flows. 2_901 is a bill flow and 1_F9 an
    // object flow. A text has no Memo item, so kind 4 leaves it empty.
    struct Case {
        int viewKind;
        const char *function, *text;
    } cases[] = {
        {1, "Object_901", "Object_901"},
        {2, "Object_901 - Flow_2_901 Flow_1_F9 - Memo_902", "Object_901 - Flow_1_F9"},
        {3, "Object_901 - Flow_2_901 Flow_1_F9 - Memo_902", "Object_901 - Flow_1_F9"},
        {4, "Memo_902", ""},
    };
    for (const Case& c : cases) {
        w.LoadFlow(QStringLiteral("901"), TObjectFlowViewForm::BillFlow, c.viewKind);
        // The box as a function object's box is loaded (its object of type 5).
        w.Surface()->FindElement(QStringLiteral("902"))->captionEditable = true;
        EXPECT_EQ(menuOf(w, QStringLiteral("902")).join(u' '), QLatin1String(c.function)) << c.viewKind;
        EXPECT_EQ(menuOf(w, QStringLiteral("DEMO1")).join(u' '), QLatin1String(c.text)) << c.viewKind;
    }
    w.LoadFlow(QStringLiteral("901"), TObjectFlowViewForm::BillFlow, 3);
    w.Surface()->FindElement(QStringLiteral("902"))->captionEditable = true;
    w.ClickElement(w.Surface()->FindElement(QStringLiteral("902")));
    item(*w.PopupMenu(), QStringLiteral("Object_901"))->trigger();
    item(*w.PopupMenu(), QStringLiteral("Flow_1_F9"))->trigger();
    EXPECT_EQ(explanationOf([&] { item(*w.PopupMenu(), QStringLiteral("Memo_902"))->trigger(); }), QStringLiteral("入库单说明|入库说明"));
    w.PopupMenu()->hide();
    // Related objects are raised as kind 2 and related flows as kind 4, whose key keeps the type
    // prefix, 1_F9. The Memo item opened its dialog and is not in the list.
    EXPECT_EQ(raised, (QStringList{QStringLiteral("2 901 3 采购订单"), QStringLiteral("4 1_F9 3 入库流程")}));

    // Double clicks: the element's kind, key and caption without the blanks of a short caption.
    raised.clear();
    for (const char* name : {"902", "901_-1", "DEMO1"}) w.DoubleClickElement(w.Surface()->FindElement(QLatin1String(name)));
    // The flag is now reversed on both elements to show that it alone changes the kind: 902 goes
    // from 3 to 2 and 901_-1 from 0 to 1.
    w.Surface()->FindElement(QStringLiteral("902"))->captionEditable = false;
    w.Surface()->FindElement(QStringLiteral("901_-1"))->captionEditable = true;
    for (const char* name : {"902", "901_-1"}) w.DoubleClickElement(w.Surface()->FindElement(QLatin1String(name)));
    // A caption of two characters is shown with a blank between them, 订 单, while the raised one is
    // 订单. DEMO1 is raised with key 1, its name without DEMO.
    EXPECT_EQ(w.Surface()->FindElement(QStringLiteral("901_-1"))->caption(), QStringLiteral("订 单"));
    EXPECT_EQ(raised, (QStringList{QStringLiteral("3 902 2 入库单"), QStringLiteral("0 -1 2 订单"), QStringLiteral("3 1 2 先审核后入库"),
                                   QStringLiteral("2 902 2 入库单"), QStringLiteral("1 -1 2 订单")}));
}

TEST_P(FlowChartWindowTest, HintsExplainTextsAndLinesExceptOnBillForms)
{
    TObjectFlowViewForm w;
    w.setDataModule(dm.get());
    for (int viewKind : {1, 2}) {
        w.LoadFlow(QStringLiteral("901"), TObjectFlowViewForm::BillFlow, viewKind);
        TDesignControl& s = *w.Surface();
        // This line is not in the drawing and gets no name, so it is named after its ends,
        // 901_1-901_2. With no hint of its own, it has to take the explanation stored for that
        // pair of operations.
        auto* line = s.AddElement<TReLineElement>(*s.FindElement(QStringLiteral("901_1")), s.FindElement(QStringLiteral("901_2")), QString());
        ASSERT_EQ(line->name(), QStringLiteral("901_1-901_2"));
        const bool shown = viewKind != 1;
        EXPECT_EQ(w.ElementHint(s.FindElement(QStringLiteral("DEMO1"))), shown ? QStringLiteral("文字提示") : QString());
        EXPECT_EQ(w.ElementHint(s.FindElement(QStringLiteral("DEMO1-901_1"))), shown ? QStringLiteral("连线提示") : QString());
        EXPECT_EQ(w.ElementHint(line), shown ? QStringLiteral("审核之后") : QString()) << "the line's explanation by its ends";
        EXPECT_EQ(w.ElementHint(s.FindElement(QStringLiteral("902"))), QString()) << "an available box has none";
    }
    w.ShowAsWindow();
    TDesignControl& s = *w.Surface();
    // Calls the surface's hint callback directly instead of moving the mouse. The chart is still
    // the one of kind 2 from the loop, where texts have hints; a null element takes the hint away.
    s.OnHintElemnt(Qt::NoButton, s.FindElement(QStringLiteral("DEMO1")), QString());
    EXPECT_TRUE(w.HintWindow()->isVisible());
    EXPECT_EQ(w.HintWindow()->text(), QStringLiteral("文字提示"));
    EXPECT_LE(w.HintWindow()->width(), 400);
    s.OnHintElemnt(Qt::NoButton, nullptr, QString());
    EXPECT_FALSE(w.HintWindow()->isVisible());
    w.hide();
}

TEST_P(FlowChartWindowTest, TheLoadingWindowShowsWhileLoadingAndGoesAlsoWhenLoadingFails)
{
    TObjectFlowViewForm w;
    w.setDataModule(dm.get());
    EXPECT_EQ(w.LoadingWindow(), nullptr) << "made on first use";
    w.LoadFlow(QStringLiteral("901"), TObjectFlowViewForm::BillFlow, 1);
    ASSERT_NE(w.LoadingWindow(), nullptr);
    EXPECT_EQ(w.LoadingWindow()->LoadingText(), QStringLiteral("正在载入流程，请等待......"));
    EXPECT_FALSE(w.LoadingWindow()->isVisible());
    // No override cursor left means that each one set during loading was restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(w.GetChartRect(), w.Surface()->GetDiagramRect());
    EXPECT_EQ(w.GetChartRect().left(), w.Surface()->FindElement(QStringLiteral("901"))->left() - 10) << "a margin before the chart";

    // Without this table the load throws partway, so the loading window and the cursor must be put
    // back on the way out by an exception too.
    direct(QStringLiteral("DROP TABLE TAS148"));
    EXPECT_ANY_THROW(w.LoadFlow(QStringLiteral("901"), TObjectFlowViewForm::BillFlow, 1));
    EXPECT_FALSE(w.LoadingWindow()->isVisible());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_P(FlowChartWindowTest, EveryModuleFormOffersTheBillFlowOfItsObjectWhereThereIsOne)
{
    // Registered before the first form is built, under the name the framework shares for this
    // routine, so that Execute below can end in the flow chart window.
    TVQMethodRegist::RegisterMethod<void(QWidget*, const QString&)>(QString::fromUtf16(BillFlowChartRoutineName), ShowBillFlowWindow);
    // 901 has a bill flow of its own number; 902 appears only in the lists of other flows, so its
    // action exists but stays hidden.
    for (int object : {901, 902}) {
        TvqStandardForm form;
        form.setDataModule(dm.get());
        form.ObjectNo = object;
        form.Initialize();
        TAction* action = form.PublicActionList()->findAction(QStringLiteral("VQ_1_ActObjectFlowView"));
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->Tag(), -1);
        EXPECT_EQ(action->toolTip(), QStringLiteral("查看流程图"));
        EXPECT_EQ(action->isVisible(), object == 901) << "only a bill flow keyed by the object counts";
        form.setRights(nullptr);
        EXPECT_EQ(action->isVisible(), object == 901) << "also once rights are applied";
        // A second call must not add the action again, hence the single entry in the list.
        form.PublicActions()->AddFlowAction();
        EXPECT_EQ(form.PublicActionList()->actions().size(), 1) << "once per list";
        if (object != 901) continue;
        QString shown;
        // Queued ahead of Execute, which blocks while the window is modal. The result mrCancel
        // ends it, and the string proves that flow type 2, the bill flow, was opened in view kind
        // 1.
        QTimer::singleShot(0, [&shown] {
            if (auto* w = qobject_cast<TObjectFlowViewForm*>(QApplication::activeModalWidget())) {
                shown = QStringLiteral("%1 %2 %3").arg(w->FlowName()).arg(w->FlowType()).arg(w->ViewKind());
                w->setModalResult(mrCancel);
            }
        });
        EXPECT_TRUE(action->Execute());
        EXPECT_EQ(shown, QStringLiteral("采购流程 2 1"));
    }
}

TEST_P(FlowChartWindowTest, Screenshots)
{
    TObjectFlowViewForm w;
    w.setDataModule(dm.get());
    w.ShowAsWindow();
    w.LoadFlow(QStringLiteral("901"), TObjectFlowViewForm::BillFlow, 2);
    EXPECT_FALSE(saveScreenshot(&w, QStringLiteral("flow-chart-window")).isEmpty());
    // With the menu of a collapsed object box open over it.
    w.LoadFlow(QStringLiteral("901"), TObjectFlowViewForm::BillFlow, 3);
    w.ClickElement(w.Surface()->FindElement(QStringLiteral("902")));
    // Lets the menu be shown and laid out before it is grabbed.
    QApplication::processEvents();
    ASSERT_TRUE(w.PopupMenu()->isVisible());
    // Grabbing the window leaves out the menu, which is a window of its own; it is painted in at
    // its position translated to the window's coordinates. The inner block ends the painter before
    // the image is saved.
    QImage shot = w.grab().toImage();
    {
        QPainter painter(&shot);
        painter.drawPixmap(w.mapFromGlobal(w.PopupMenu()->pos()), w.PopupMenu()->grab());
    }
    EXPECT_TRUE(shot.save(QDir(screensDirectory()).filePath(QStringLiteral("flow-chart-element-menu.png")), "PNG"));
    w.PopupMenu()->hide();
    w.hide();
}

// TEST_P bodies run only once they are instantiated with parameters; this line does it for the
// whole fixture, so it has to stay with the tests.
ORVIA_BOTH_BACKENDS(FlowChartWindowTest);

} // namespace
