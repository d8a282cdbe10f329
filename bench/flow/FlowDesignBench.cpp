// Opening a stored flow diagram of 2,000 elements and 3,000 lines on the design
// surface and painting it the first time, zoomed out so that every element is
// drawn, as "ratio" to a yardstick in the same process: reading the same XML
// bytes with a plain stream reader and painting as many framed, captioned
// rectangles and polylines with QPainter directly.

#include "bench/support/WidgetBenchMain.h"
#include "../support/Interleaved.h"
#include "framework/controls/flow/FlowDiagramPainter.h"
#include "framework/controls/flow/TDesignControl.h"
#include "framework/controls/flow/TObjectElement.h"
#include "framework/controls/flow/TOperateElement.h"
#include "framework/controls/flow/TReLineElement.h"
#include "platform/core/Gbk.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>
#include <benchmark/benchmark.h>

using namespace orvia::flow;

namespace {

constexpr int Objects = 200;
constexpr int OperationsEach = 9; // 200 objects + 1,800 operations
constexpr float Zoom = 0.12f;

// 20 objects a row; in each, operations in two rows joined one after another
// (8 lines), and operations joined to the same ones of the next object, up to 3,000 lines.
QByteArray storedDiagram()
{
    TDesignControl surface;
    surface.resize(1600, 1000);
    TphTempalateElement& root = surface.Root();
    std::vector<std::vector<TphElement*>> operations(Objects);
    for (int o = 0; o < Objects; ++o) {
        auto* object = surface.AddElement<TObjectElement>(root, nullptr, QString::number(o + 1));
        object->setCaption(QStringLiteral("单据%1").arg(o + 1));
        object->setLeft(20 + (o % 20) * 600);
        object->setTop(20 + (o / 20) * 140);
        for (int i = 0; i < OperationsEach; ++i) {
            auto* op = surface.AddElement<TOperateElement>(*object, nullptr, QStringLiteral("%1_%2").arg(o + 1).arg(i + 1));
            op->designMinWidth = 40;
            op->designMinHeight = 26;
            op->setLeft((i % 5) * 110 + 10);
            op->setTop((i / 5) * 46 + 10);
            op->setWidth(90);
            op->setHeight(26);
            op->setCaption(QStringLiteral("步骤%1").arg(i + 1));
            operations[o].push_back(op);
        }
    }
    int lines = 0;
    for (int o = 0; o < Objects; ++o)
        for (int i = 0; i + 1 < OperationsEach; ++i, ++lines)
            surface.AddElement<TReLineElement>(*operations[o][i], operations[o][i + 1], QString())->setRoute(4);
    for (int o = 0; o + 1 < Objects && lines < 3000; ++o)
        for (int i = 0; i < 8 && lines < 3000; ++i, ++lines)
            surface.AddElement<TReLineElement>(*operations[o][i], operations[o + 1][i], QString())->setRoute(2);
    return surface.SaveToString();
}

void BM_OpenAndPaintFirstTime(benchmark::State& state)
{
    const QByteArray text = storedDiagram();
    orvia::bench::Interleaved timing;
    int elements = 0, lines = 0;
    for (auto _ : state) {
        TDesignControl surface;
        surface.resize(1600, 1000);
        surface.setZoomScale(Zoom);
        QImage picture(surface.size(), QImage::Format_RGB32);
        state.SetIterationTime(timing.measure([&] {
            surface.LoadFromString(text);
            surface.PaintTo(picture);
        }));

        // The yardstick: the same bytes read, the same number of shapes drawn.
        QImage plain(surface.size(), QImage::Format_RGB32);
        timing.yardstick([&] {
            QXmlStreamReader reader(orvia::fromGbk(text));
            elements = lines = 0;
            std::vector<QRect> boxes;
            while (!reader.atEnd())
                if (reader.readNext() == QXmlStreamReader::StartElement) {
                    const auto attributes = reader.attributes();
                    const int x = attributes.value(QStringLiteral("FL")).toInt();
                    const int y = attributes.value(QStringLiteral("FT")).toInt();
                    if (reader.name() == QLatin1String("TReLineElement"))
                        ++lines;
                    else if (reader.name() != QLatin1String("phTempalateElement"))
                        boxes.emplace_back(x, y, attributes.value(QStringLiteral("FW")).toInt(),
                                           attributes.value(QStringLiteral("FH")).toInt());
                }
            elements = int(boxes.size());
            QPainter painter(&plain);
            painter.fillRect(plain.rect(), Qt::white);
            painter.scale(Zoom, Zoom);
            painter.setFont(FlowDiagramPainter::diagramFont(1));
            for (const QRect& r : boxes) {
                painter.setBrush(Qt::white);
                painter.drawRect(r);
                painter.drawText(r, Qt::AlignCenter, QStringLiteral("步骤"));
            }
            for (int i = 0; i < lines; ++i) {
                const QRect& r = boxes[size_t(i % boxes.size())];
                painter.drawPolyline(QPolygon({r.center(), r.center() + QPoint(60, 0), r.center() + QPoint(60, 40)}));
            }
        });
    }
    timing.report(state);
    state.counters["elements"] = elements;
    state.counters["lines"] = lines;
}

} // namespace

BENCHMARK(BM_OpenAndPaintFirstTime)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Apply(orvia::bench::fiveRuns);

ORVIA_WIDGET_BENCH_MAIN()
