// The flow chart window over a real account set: a bill flow's objects and
// operations laid out by its stored drawing, its own object opened; an object
// flow; a flow that is not there draws nothing.

#include "tests/datamodules/RoutineTest.h"

#include "framework/controls/flow/TDesignControl.h"
#include "framework/controls/flow/TReLineElement.h"
#include "framework/forms/flow/TObjectFlowViewForm.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Screenshot.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QPushButton>

using namespace orvia;
using namespace orvia::flow;
using namespace orvia::testing;

namespace {

const char* const Drawing = R"(<phTempalateElement>
  <TObjectElement FN="901" FL="10" FT="10">
    <TOperateElement FN="901_1" FL="296" FT="96" FW="90" FH="26"/>
  </TObjectElement>
  <TObjectElement FN="902" FL="520" FT="200"/>
  <TTextElement FN="DEMO1" FL="600" FT="20" FW="120" FH="40" FCap="先审核后入库" FExp="False">
    <TReLineElement FN="DEMO1-901_1" TN="901_1" FPL="0"/>
  </TTextElement>
</phTempalateElement>)";

class FlowChartWindowTest : public RoutineTest {
protected:
    void SetUp() override
    {
        RoutineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        dm = module(1, QStringLiteral("E1"));
        direct(QStringLiteral("INSERT INTO TAS030 (BlKindNo, BlKindName, ObjectNo) VALUES ('K901', '采购订单', 901), "
                              "('K902', '入库单', 902)"));
        direct(QStringLiteral("INSERT INTO TAS053 (ObjectNo, HandleNo, HandleName) VALUES (901, '1', '新增'), "
                              "(901, '2', '审核处理'), (902, '1', '入库')"));
        direct(QStringLiteral("INSERT INTO TAS096 (FlowNo, ObjectNo, FlowName, FlowFormatNo, ParalObjectNoList) VALUES "
                              "('901', 901, '采购流程', 'D1', '901, 902,x')"));
        direct(QStringLiteral("INSERT INTO TAS094 (FlowNo, FlowName, ParalObjectNoList) VALUES ('F9', '入库流程', '902')"));
        direct(QStringLiteral("INSERT INTO TAS095 (FlowFormatNo, FlowFormatText) VALUES ('D1', %1)")
                   .arg(QStringLiteral("'%1'").arg(QString::fromUtf8(Drawing))));
    }
    std::unique_ptr<TDM> dm;
};

TEST_P(FlowChartWindowTest, ABillFlowIsDrawnAsItsDrawingLaysItOutWithItsOwnObjectOpen)
{
    TObjectFlowViewForm w;
    w.setDataModule(dm.get());
    EXPECT_EQ(w.Caption(), QStringLiteral("查看流程图"));
    EXPECT_FALSE(w.Surface()->CanMove) << "the window starts in view mode";
    w.LoadFlow(QStringLiteral("901"), TObjectFlowViewForm::BillFlow, 2);
    EXPECT_EQ(w.labTitle->text(), QStringLiteral("采购流程"));
    TDesignControl& s = *w.Surface();
    ASSERT_NE(s.FindElement(QStringLiteral("901")), nullptr);
    ASSERT_NE(s.FindElement(QStringLiteral("902")), nullptr);
    EXPECT_EQ(s.FindElement(QStringLiteral("902"))->caption(), QStringLiteral("入库单"));
    EXPECT_TRUE(s.FindElement(QStringLiteral("901"))->expanded());
    EXPECT_FALSE(s.FindElement(QStringLiteral("902"))->expanded());
    for (const char* op : {"901_1", "901_2", "902_1"}) EXPECT_NE(s.FindElement(QLatin1String(op)), nullptr) << op;
    const TphElement* placed = s.FindElement(QStringLiteral("901_1"));
    EXPECT_EQ(QPoint(placed->left(), placed->top()), QPoint(296, 96));
    auto* line = dynamic_cast<TReLineElement*>(s.FindElement(QStringLiteral("DEMO1-901_1")));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->target(), placed);

    // An object flow without a drawing; then flows that are not there.
    w.LoadFlow(QStringLiteral("F9"), TObjectFlowViewForm::ObjectFlow, 4);
    EXPECT_EQ(w.FlowName(), QStringLiteral("入库流程"));
    EXPECT_NE(s.FindElement(QStringLiteral("902_1")), nullptr);
    EXPECT_EQ(s.FindElement(QStringLiteral("901")), nullptr);
    for (const char* missing : {"F9", "901' OR '1'='1"}) {
        w.LoadFlow(QLatin1String(missing), TObjectFlowViewForm::BillFlow, 1);
        EXPECT_EQ(s.FindElement(QStringLiteral("902")), nullptr) << missing;
        EXPECT_EQ(w.FlowName(), QString());
    }
}

TEST_P(FlowChartWindowTest, EmbeddedTheChartStandsWithoutTitleAndCloseButton)
{
    QWidget host;
    auto* embedded = new TObjectFlowViewForm(&host);
    embedded->setDataModule(dm.get());
    embedded->LoadFlow(QStringLiteral("901"), TObjectFlowViewForm::BillFlow, 2);
    EXPECT_TRUE(embedded->labTitle->parentWidget()->isHidden());
    EXPECT_TRUE(embedded->btnClose->parentWidget()->isHidden());
    embedded->SetDesignMode(true);
    EXPECT_TRUE(embedded->Surface()->CanMove);
    EXPECT_FALSE(embedded->Surface()->SigleSelect);
}

TEST_P(FlowChartWindowTest, TheExportWritesTheWholeChartUnderItsNameAsABitmap)
{
    RecordingMessagePresenter boxes;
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
    w.AskExportFileName = [&](const QString& name) {
        proposed = name;
        return dir.filePath(QStringLiteral("chart"));
    };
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
    EXPECT_EQ(picture.width(), std::max(w.Surface()->width(), chart.right() + 40));
    EXPECT_EQ(picture.height(), std::max(w.Surface()->height(), chart.bottom() + 40) + 50);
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
    w.AskExportFileName = [](const QString&) { return QString(); };
    w.ActExportBmp->trigger();
    EXPECT_TRUE(boxes.requests.isEmpty());
    w.hide();
}

TEST_P(FlowChartWindowTest, Screenshots)
{
    TObjectFlowViewForm w;
    w.setDataModule(dm.get());
    w.ShowAsWindow();
    w.LoadFlow(QStringLiteral("901"), TObjectFlowViewForm::BillFlow, 2);
    EXPECT_FALSE(saveScreenshot(&w, QStringLiteral("flow-chart-window")).isEmpty());
    w.hide();
}

ORVIA_BOTH_BACKENDS(FlowChartWindowTest);

} // namespace
