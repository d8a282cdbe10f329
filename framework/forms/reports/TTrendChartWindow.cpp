/*
 * Shows the series of a trend dialog as one bar or line chart, or as a grid of small pies.
 * SelectKind is the hub: it switches the trend dialog into or out of pie mode, then rebuilds the
 * charts and the legend. What is drawn is kept in the trend dialog (FChartSeriesSel,
 * FChartCumulativeSel, FPieSeries), and each series points at its drawn Qt object through
 * ChartSeries. The series legend takes its colours from there, so BuildChart has to run before
 * BuildSeriesLegend. Open saves the shown columns, and FormClose puts them back.
 */
#include "framework/forms/reports/TTrendChartWindow.h"

#include "framework/forms/reports/TvqTrendDialog.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QButtonGroup>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace orvia {

namespace {

// One runner shared by all chart windows. While it is empty, ZoomPie shows its dialog modally
// itself.
std::function<int(QDialog&)>& zoomRunner()
{
    static std::function<int(QDialog&)> runner;
    return runner;
}

bool contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

const QColor LegendBack(231, 238, 248);
const QColor PieBack(205, 205, 205);
const QColor Selected(0, 0, 145);

} // namespace

TTrendChartWindow::TTrendChartWindow(TvqTrendDialog& trend) : TvqRootForm(&trend), m_trend(trend)
{
    // The trend dialog is the parent, so without this flag the form would be embedded in it as a
    // child widget.
    setWindowFlag(Qt::Window);
    setObjectName(QStringLiteral("TrendChartWindow"));
    setCaption(trend.FReportTitle + QStringLiteral(" 图表"));
    auto* layout = new QVBoxLayout(this);
    auto* middle = new QHBoxLayout;
    m_view = new QChartView(this);
    m_view->setObjectName(QStringLiteral("Chart"));
    m_view->chart()->setBackgroundBrush(QColor(239, 239, 239));
    m_view->chart()->legend()->hide();
    middle->addWidget(m_view, 1);
    m_pieBox = new QScrollArea(this);
    m_pieBox->setObjectName(QStringLiteral("scrlbxChart"));
    m_pieArea = new QWidget;
    m_pieBox->setWidget(m_pieArea);
    m_pieBox->hide();
    // The pies are placed by hand and not by a layout, so eventFilter has to hear when the box's
    // viewport is resized.
    m_pieBox->viewport()->installEventFilter(this);
    middle->addWidget(m_pieBox, 1);
    m_legendPanel = new QScrollArea(this);
    m_legendPanel->setObjectName(QStringLiteral("VQ_2_pnlLegend"));
    m_legendArea = new QWidget;
    m_legendArea->setAutoFillBackground(true);
    m_legendArea->setPalette(QPalette(LegendBack));
    static_cast<QScrollArea*>(m_legendPanel)->setWidget(m_legendArea);
    m_legendPanel->setFixedWidth(88);
    middle->addWidget(m_legendPanel);
    layout->addLayout(middle, 1);

    auto* bottom = new QHBoxLayout;
    m_kinds = new QButtonGroup(this);
    // The list size before each append becomes the button id, giving 0, 1 and 2. These must match
    // Bars, Pies and Lines in the header, so the captions cannot be reordered on their own.
    for (const QString& caption : {QStringLiteral("直方图"), QStringLiteral("饼 图"), QStringLiteral("趋势线")}) {
        auto* button = new QRadioButton(caption, this);
        m_kinds->addButton(button, int(m_kindButtons.size()));
        m_kindButtons << button;
        bottom->addWidget(button);
    }
    m_kindButtons.front()->setChecked(true);
    bottom->addStretch(1);
    btnSelData = new QPushButton(QStringLiteral("选择数据"), this);
    btnSelData->setObjectName(QStringLiteral("VQ_2_btnSelData"));
    btnShowHideLegend = new QPushButton(QStringLiteral("隐藏图例"), this);
    btnShowHideLegend->setObjectName(QStringLiteral("btnShowHideLegend"));
    bottom->addWidget(btnSelData);
    bottom->addWidget(btnShowHideLegend);
    layout->addLayout(bottom);
    // idClicked comes from user clicks and not from setChecked, so SelectKind can check a button
    // without calling itself again.
    connect(m_kinds, &QButtonGroup::idClicked, this, [this](int id) { SelectKind(id); });
    connect(btnSelData, &QPushButton::clicked, this, [this] { SelectData(); });
    connect(btnShowHideLegend, &QPushButton::clicked, this, [this] { ToggleLegend(); });
    setGeometry(trend.geometry());
}

TTrendChartWindow::~TTrendChartWindow()
{
    // Series of the trend window no longer point at this window's charts.
    for (const auto& s : m_trend.Series) {
        s->ChartSeries = nullptr;
        for (const auto& c : s->Children)
            c->ChartSeries = nullptr;
    }
}

void TTrendChartWindow::SetZoomRunner(std::function<int(QDialog&)> runner) { zoomRunner() = std::move(runner); }

QChart* TTrendChartWindow::Chart() const { return m_view->chart(); }

// The order matters. The kinds are settled first because Kind() is read from the buttons, and
// ShownColumns is saved before SelectKind can start building pies. Clearing FPieSeries makes the
// first switch to pies choose its default series again.
void TTrendChartWindow::Open()
{
    UpdateChartKinds();
    m_trend.FChartSeriesSel = m_trend.GetVisibleSeries();
    m_trend.FPieSeries.clear();
    m_trend.FSavedShownColumns = m_trend.ShownColumns;
    SelectKind(Kind());
    ShowForm();
}

void TTrendChartWindow::UpdateChartKinds()
{
    const bool time = m_trend.XIsTimeAxis();
    m_kindButtons[Lines]->setVisible(time);
    // A hidden button must not stay checked, or Kind() would still answer Lines. The button group
    // is exclusive, so checking Bars unchecks it.
    if (!time && m_kindButtons[Lines]->isChecked())
        m_kindButtons[Bars]->setChecked(true);
}

QStringList TTrendChartWindow::KindCaptions() const
{
    QStringList out;
    // isHidden tells whether a button itself was hidden. isVisible would also be false for every
    // button while the window is not yet on screen.
    for (QRadioButton* b : m_kindButtons)
        if (!b->isHidden())
            out << b->text();
    return out;
}

// checkedId is -1 when no button is checked, and that is read as Bars.
int TTrendChartWindow::Kind() const { return std::max(m_kinds->checkedId(), 0); }

// Undoes what SelectKind did on entering pie mode. It does nothing outside that mode, so
// SelectKind and FormClose can both call it unconditionally.
void TTrendChartWindow::leavePieMode()
{
    if (!m_trend.FPieMode)
        return;
    m_trend.SwitchPieMode(false, m_trend.FPieTopCount);
    // Cumulative series are switched on again by position, looked up after the switch back. A
    // position that no longer has a series is skipped.
    for (int position : m_trend.CumulativeBeforePie)
        if (TOrignTrendSeries* s = m_trend.GetSeries(position))
            m_trend.SetCumulative(*s, true);
    m_trend.FPieMode = false;
}

void TTrendChartWindow::SelectKind(int kind)
{
    // Callers can ask for lines without a time axis; they get bars instead.
    if (kind == Lines && m_kindButtons[Lines]->isHidden())
        kind = Bars;
    if (QAbstractButton* b = m_kinds->button(kind))
        b->setChecked(true);
    if (kind == Pies) {
        // Choosing pies again while they are showing must not switch the trend's series a second
        // time; only the small charts are rebuilt.
        if (!m_trend.FPieMode) {
            m_trend.SwitchPieMode(true, m_trend.FPieTopCount);
            m_trend.FPieMode = true;
            // With nothing chosen, the first six visible series are taken: visible positions 0, 2,
            // 3, 5, 6, 8, 9 give 0, 2, 3, 5, 6, 8. An earlier choice is kept when the user goes to
            // bars and comes back.
            if (m_trend.FPieSeries.empty()) {
                const std::vector<int> visible = m_trend.GetVisibleSeries();
                m_trend.FPieSeries.assign(visible.begin(), visible.begin() + std::min<size_t>(visible.size(), 6));
            }
        }
        m_pieBox->show();
        m_view->hide();
        btnSelData->show();
        BuildSmallCharts();
        // SelectSmallChart returns early when there are no pies, so the entries of the previous
        // kind are removed here first.
        clearLegend();
        SelectSmallChart(0);
        m_trend.Redraw();
        return;
    }
    // Pie mode has to end before BuildChart, which draws nothing while FPieMode is set.
    leavePieMode();
    m_view->show();
    m_pieBox->hide();
    m_trend.Redraw();
    BuildChart();
    BuildSeriesLegend();
}

void TTrendChartWindow::BuildChart()
{
    QChart* chart = m_view->chart();
    // This also deletes the series objects, so the ChartSeries pointers of earlier drawn series
    // are stale until the loop below resets them.
    chart->removeAllSeries();
    for (QAbstractAxis* axis : chart->axes())
        chart->removeAxis(axis);
    if (m_trend.FPieMode)
        return;
    const bool bars = Kind() != Lines;
    auto* barSeries = bars ? new QBarSeries : nullptr;
    QStringList categories;
    bool labelled = false;
    QList<QLineSeries*> lines;
    // Adds one series to the chart being built and records the Qt object in ChartSeries. The first
    // series drawn supplies the categories for all of them, so the drawn series must share the
    // same points in the same order.
    const auto draw = [&](TTrendSeries& s, bool cleanLabels) {
        if (!labelled) {
            for (int k = 0; k < s.ShownCount(); ++k)
                categories << (cleanLabels ? TrendLabelText(s.GetPointLabel(k)) : s.GetPointLabel(k));
            labelled = true;
        }
        if (bars) {
            auto* set = new QBarSet(TrendLabelText(s.Title));
            for (int k = 0; k < s.ShownCount(); ++k)
                set->append(s.GetPointValue(k));
            barSeries->append(set);
            s.ChartSeries = set;
        } else {
            auto* line = new QLineSeries;
            line->setName(TrendLabelText(s.Title));
            // The x value is the point's index, which is how a category axis finds the place of
            // category k.
            for (int k = 0; k < s.ShownCount(); ++k)
                line->append(k, s.GetPointValue(k));
            lines << line;
            s.ChartSeries = line;
        }
    };
    for (int n = 0; n < m_trend.SeriesCount(); ++n) {
        TOrignTrendSeries& s = *m_trend.Series[size_t(n)];
        // Reset even for a series that is not drawn, so that ChartSeries is either null or an
        // object of the present chart.
        s.ChartSeries = nullptr;
        if (s.Visible && contains(m_trend.FChartSeriesSel, n))
            draw(s, true);
        // The child is chosen through its own list, so it can be drawn while its parent series is
        // not.
        if (TTrendSeries* child = s.FirstChild()) {
            child->ChartSeries = nullptr;
            if (contains(m_trend.FChartCumulativeSel, n))
                draw(*child, false);
        }
    }
    auto* x = new QBarCategoryAxis;
    // QBarCategoryAxis does not append a duplicate category, so category k stays in line with
    // point k only while the labels are distinct.
    x->append(categories);
    auto* y = new QValueAxis;
    // The range is the trend dialog's own, so both windows show the values on the same scale.
    y->setRange(m_trend.AxisLow, m_trend.AxisHigh);
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    if (bars) {
        // A series can be attached to an axis only after both have been added to the chart, hence
        // axes first, then series, then attachAxis.
        chart->addSeries(barSeries);
        barSeries->attachAxis(x);
        barSeries->attachAxis(y);
    } else {
        for (QLineSeries* line : lines) {
            chart->addSeries(line);
            line->attachAxis(x);
            line->attachAxis(y);
        }
        // The category axis places the lines' points by index.
        x->setRange(categories.value(0), categories.value(int(categories.size()) - 1));
    }
    chart->legend()->hide();
}

// Changes the scale without rebuilding the chart. It has no effect while the chart has no vertical
// value axis, as before the first BuildChart.
void TTrendChartWindow::SetAxisRange(double minimum, double maximum)
{
    for (QAbstractAxis* axis : m_view->chart()->axes(Qt::Vertical))
        if (auto* value = qobject_cast<QValueAxis*>(axis))
            value->setRange(minimum, maximum);
}

void TTrendChartWindow::clearLegend()
{
    qDeleteAll(m_legendArea->children());
    // The labels were children of the legend area, so these pointers are no longer valid.
    m_legendLabels.clear();
}

// Places a colour box and a text at fixed coordinates, 20 pixels a row: entry 2 has its text at y
// 50 and its box at y 53. No layout is involved, so the caller must resize the legend area once
// all entries are in.
void TTrendChartWindow::addLegendEntry(const QString& text, const QColor& colour, int entry)
{
    auto* label = new QLabel(text, m_legendArea);
    label->setObjectName(QStringLiteral("LabelLegend") + QString::number(entry));
    label->setToolTip(text);
    const int width = QFontMetrics(label->font()).horizontalAdvance(text) + 15;
    label->setGeometry(25, entry * 20 + 10, width, 18);
    auto* box = new QWidget(m_legendArea);
    box->setAutoFillBackground(true);
    box->setPalette(QPalette(colour));
    box->setGeometry(10, entry * 20 + 13, 12, 12);
    // Children added to a parent that is already visible stay hidden until they are shown.
    label->show();
    box->show();
    m_legendLabels << label;
}

QStringList TTrendChartWindow::LegendTexts() const
{
    QStringList out;
    for (QLabel* l : m_legendLabels)
        out << l->text();
    return out;
}

// Walks the series with the same conditions as BuildChart, so the entries follow the drawing
// order. It needs the finished chart, because the chart's theme gives a series its colour when it
// is added.
void TTrendChartWindow::BuildSeriesLegend()
{
    clearLegend();
    int entry = 0, widest = 0;
    const auto colourOf = [](const TTrendSeries& s) {
        if (auto* set = qobject_cast<QBarSet*>(s.ChartSeries))
            return set->color();
        if (auto* line = qobject_cast<QLineSeries*>(s.ChartSeries))
            return line->color();
        // A null ChartSeries fails both casts and gets the panel's own colour, so its box does not
        // stand out.
        return LegendBack;
    };
    for (int n = 0; n < m_trend.SeriesCount(); ++n) {
        const TOrignTrendSeries& s = *m_trend.Series[size_t(n)];
        if (s.Visible && contains(m_trend.FChartSeriesSel, n)) {
            addLegendEntry(TrendLabelText(s.Title), colourOf(s), entry++);
            widest = std::max(widest, m_legendLabels.back()->width());
        }
        if (const TTrendSeries* child = s.FirstChild(); child && contains(m_trend.FChartCumulativeSel, n)) {
            addLegendEntry(TrendLabelText(child->Title), colourOf(*child), entry++);
            widest = std::max(widest, m_legendLabels.back()->width());
        }
    }
    // The area takes the full text width while the panel stays between 95 and 200 pixels. A widest
    // label of 250 gives an area of 280 in a panel of 200, which then scrolls. Three entries make
    // the area 80 high.
    m_legendArea->resize(std::max(widest + 30, 95), entry * 20 + 20);
    m_legendPanel->setFixedWidth(std::min(std::max(widest + 30, 95), 200));
}

// Rebuilds one pie for each visible series in FPieSeries. Pies cover all points and not just the
// shown columns, so ShownColumns is replaced for the time of the build and put back afterwards. No
// pie is selected on return; the callers do that with SelectSmallChart.
void TTrendChartWindow::BuildSmallCharts()
{
    qDeleteAll(m_pies);
    m_pies.clear();
    // The selection is an index into m_pies and means nothing once the list is emptied.
    m_selected = -1;
    const std::vector<int> kept = m_trend.ShownColumns;
    const int n = m_trend.IsRotated() ? m_trend.ColumnCount() - 1 : m_trend.RowCount() - 1;
    m_trend.ShownColumns.clear();
    // A grid that is not rotated and has 13 rows gives the positions 0 to 11.
    for (int i = 0; i < n; ++i)
        m_trend.ShownColumns.push_back(i);
    for (int position = 0; position < m_trend.SeriesCount(); ++position) {
        TOrignTrendSeries& s = *m_trend.Series[size_t(position)];
        if (!s.Visible || !contains(m_trend.FPieSeries, position))
            continue;
        auto* view = new QChartView(m_pieArea);
        view->setObjectName(QStringLiteral("SmallChart") + QString::number(m_pies.size()));
        auto* pie = new QPieSeries;
        pie->setName(TrendLabelText(s.Title));
        // Makes the series read its points again under the temporary column list.
        s.Refresh();
        // Zero values get no slice, so a slice's index can differ from the point's index k.
        for (int k = 0; k < s.ShownCount(); ++k)
            if (const double v = s.GetPointValue(k); v != 0)
                pie->append(TrendLabelText(s.GetPointLabel(k)), v);
        pie->setLabelsVisible(false);
        s.ChartSeries = pie;
        QChart* chart = view->chart();
        chart->addSeries(pie);
        chart->setTitle(TrendLabelText(s.Title));
        chart->legend()->hide();
        chart->setBackgroundBrush(PieBack);
        view->installEventFilter(this);
        // Mouse events on a scroll-area view arrive at its viewport, so both are watched and
        // eventFilter accepts either.
        view->viewport()->installEventFilter(this);
        view->show();
        m_pies << view;
    }
    m_trend.ShownColumns = kept;
    layoutSmallCharts();
}

void TTrendChartWindow::layoutSmallCharts()
{
    // The box may not be laid out yet when the pies are first built: the window's width then counts.
    const int available = std::max(m_pieBox->viewport()->width(), width() - (m_legendPanel->isVisible() ? m_legendPanel->width() : 0) - 40);
    // Three pies share a row. With 770 pixels available a side is (770 - 50) / 3 = 240, and pie 4
    // lands in column 1, row 1, at (257, 257). The area is then 3 * 247 + 20 = 761 wide, so it
    // still fits. In a narrow window the sides stop shrinking at 60.
    const int side = std::max((available - 50) / 3, 60);
    for (int i = 0; i < m_pies.size(); ++i)
        m_pies[i]->setGeometry((i % 3) * (side + 7) + 10, (i / 3) * (side + 7) + 10, side, side);
    // Rounds up: 7 pies need (7 + 2) / 3 = 3 rows.
    const int rows = int((m_pies.size() + 2) / 3);
    m_pieArea->resize(3 * (side + 7) + 20, rows * (side + 7) + 20);
}

void TTrendChartWindow::resizeEvent(QResizeEvent* event)
{
    TvqRootForm::resizeEvent(event);
    layoutSmallCharts();
}

// Observes events and passes them on to the base class. A double click begins with an ordinary
// press, so the pie is already selected when ZoomPie opens.
bool TTrendChartWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pieBox->viewport() && event->type() == QEvent::Resize)
        layoutSmallCharts();
    for (int i = 0; i < m_pies.size(); ++i)
        if (watched == m_pies[i] || watched == m_pies[i]->viewport()) {
            if (event->type() == QEvent::MouseButtonPress)
                SelectSmallChart(i);
            else if (event->type() == QEvent::MouseButtonDblClick)
                ZoomPie(i);
        }
    return TvqRootForm::eventFilter(watched, event);
}

void TTrendChartWindow::BuildPointLegend(int chart)
{
    // Cleared before the index is checked, so an invalid chart leaves an empty legend and not the
    // one of another pie.
    clearLegend();
    if (chart < 0 || chart >= m_pies.size())
        return;
    const auto series = m_pies[chart]->chart()->series();
    if (series.isEmpty())
        return;
    auto* pie = qobject_cast<QPieSeries*>(series.front());
    int entry = 0;
    for (QPieSlice* slice : pie->slices())
        addLegendEntry(TrendLabelText(slice->label()), slice->color(), entry++);
    m_legendArea->resize(180, entry * 20 + 20);
    m_legendPanel->setFixedWidth(180);
}

// Highlights one pie and shows its slices in the legend. An index out of range leaves the present
// selection as it is.
void TTrendChartWindow::SelectSmallChart(int chart)
{
    if (chart < 0 || chart >= m_pies.size())
        return;
    m_selected = chart;
    for (int i = 0; i < m_pies.size(); ++i) {
        QChart* c = m_pies[i]->chart();
        c->setBackgroundBrush(i == chart ? Selected : PieBack);
        c->setTitleBrush(i == chart ? QColor(Qt::white) : QColor(0, 0, 255));
    }
    BuildPointLegend(chart);
}

// Copies the slices into a new series, since a series belongs to a single chart and the small pie
// must keep its own.
void TTrendChartWindow::ZoomPie(int chart)
{
    if (chart < 0 || chart >= m_pies.size())
        return;
    QDialog zoom(this);
    zoom.setWindowTitle(m_pies[chart]->chart()->title().section(u'\n', 0, 0));
    auto* layout = new QVBoxLayout(&zoom);
    auto* view = new QChartView(&zoom);
    auto* pie = new QPieSeries;
    if (auto* source = qobject_cast<QPieSeries*>(m_pies[chart]->chart()->series().value(0)))
        for (QPieSlice* slice : source->slices()) {
            QPieSlice* copy = pie->append(slice->label(), slice->value());
            // The share is read from the source slice, because the copy's share changes with each
            // slice appended. A value of 25 in a total of 200 gives "12.5%" after the label.
            copy->setLabel(QStringLiteral("%1 %2%").arg(slice->label()).arg(slice->percentage() * 100, 0, 'f', 1));
        }
    pie->setLabelsVisible(true);
    view->chart()->addSeries(pie);
    view->chart()->legend()->show();
    layout->addWidget(view);
    zoom.resize(520, 420);
    // The dialog lives on the stack, so a runner must not keep a reference to it. The result is
    // ignored.
    if (zoomRunner())
        zoomRunner()(zoom);
    else
        zoom.exec();
}

// Offers a check box for each visible series and applies the choice once it is confirmed. Outside
// pie mode a visible cumulative child gets a box too; in pie mode the number of top items can be
// set as well.
void TTrendChartWindow::SelectData()
{
    TTrendChoice choice{QStringLiteral("选择数据")};
    // Declared after the choice and so destroyed before it, which matters because the toggle
    // handlers hold a reference to the choice.
    QDialog window(this);
    window.setWindowTitle(choice.Caption);
    choice.Window = &window;
    auto* layout = new QVBoxLayout(&window);
    auto* area = new QScrollArea(&window);
    auto* boxes = new QWidget;
    area->setWidget(boxes);
    layout->addWidget(area, 1);
    const bool pie = m_trend.FPieMode;
    auto* number = new QSpinBox(&window);
    number->setObjectName(QStringLiteral("VQ_2_Number"));
    number->setRange(0, 999);
    number->setValue(m_trend.FPieTopCount);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(new QLabel(QStringLiteral("显示前"), &window));
    numberRow->addWidget(number);
    numberRow->addWidget(new QLabel(QStringLiteral("项数据"), &window));
    numberRow->addStretch(1);
    layout->addLayout(numberRow);
    // The trailing stretch is an item without a widget, hence the null check.
    for (int i = 0; i < numberRow->count(); ++i)
        if (QWidget* w = numberRow->itemAt(i)->widget())
            w->setVisible(pie);
    choice.TopCount = pie ? number : nullptr;
    int row = 0, widest = 0;
    const QFontMetrics metrics(font());
    const auto addBox = [&](const QString& name, const QString& text, bool checked) {
        auto* box = new QCheckBox(text, boxes);
        box->setObjectName(name);
        box->setChecked(checked);
        const int width = metrics.horizontalAdvance(text) + 30;
        box->setGeometry(30, row++ * 22 + 25, width, 20);
        widest = std::max(widest, width);
        choice.Boxes << box;
    };
    // Taken before any change, since the pie branch clears the series and needs this list to
    // restore their visibility.
    const std::vector<int> visible = m_trend.GetVisibleSeries();
    for (int n : visible) {
        const TOrignTrendSeries& s = *m_trend.Series[size_t(n)];
        if (pie) {
            // The object name carries the series position, which is read back after the dialog
            // closes.
            addBox(QStringLiteral("CookyBox") + QString::number(n), TrendLabelText(s.Title), contains(m_trend.FPieSeries, n));
            continue;
        }
        addBox(QStringLiteral("BarBox") + QString::number(n), TrendLabelText(s.Title), contains(m_trend.FChartSeriesSel, n));
        if (const TTrendSeries* child = s.FirstChild(); child && child->Visible)
            addBox(QStringLiteral("ChildBarBox") + QString::number(n), TrendLabelText(child->Title), contains(m_trend.FChartCumulativeSel, n));
    }
    boxes->resize(widest + 60, row * 22 + 40);
    auto* bar = new QHBoxLayout;
    auto* all = new QLabel(QStringLiteral("全选"), &window);
    all->setObjectName(QStringLiteral("lbIfSelectAll"));
    choice.SelectAll = all;
    bar->addWidget(all);
    bar->addStretch(1);
    auto* ok = new QPushButton(QStringLiteral("确定"), &window);
    auto* cancel = new QPushButton(QStringLiteral("取消"), &window);
    connect(ok, &QPushButton::clicked, &window, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, &window, &QDialog::reject);
    bar->addWidget(ok);
    bar->addWidget(cancel);
    layout->addLayout(bar);
    // Connected after the boxes got their initial state, so filling them does not fire the
    // handler; the single call below sets the starting state.
    for (QCheckBox* box : choice.Boxes)
        connect(box, &QCheckBox::toggled, &window, [&choice] { TvqTrendDialog::UpdateSelectAll(choice); });
    TvqTrendDialog::UpdateSelectAll(choice);
    window.resize(std::max(200, widest + 50), 300);
    // 1 is QDialog::Accepted. Up to here nothing in the trend dialog has been changed.
    if (TvqTrendDialog::RunChoice(choice) != 1)
        return;
    // Turns a box name back into a position: "BarBox12" without its prefix gives 12.
    const auto tail = [](const QCheckBox* box, const QString& prefix) { return box->objectName().mid(prefix.size()).toInt(); };
    if (!pie) {
        // Both lists are rebuilt from the boxes alone, so a series that was not offered drops out
        // of the selection.
        m_trend.FChartSeriesSel.clear();
        m_trend.FChartCumulativeSel.clear();
        for (const QCheckBox* box : choice.Boxes) {
            if (!box->isChecked())
                continue;
            if (box->objectName().startsWith(QStringLiteral("ChildBarBox")))
                m_trend.FChartCumulativeSel.push_back(tail(box, QStringLiteral("ChildBarBox")));
            else
                m_trend.FChartSeriesSel.push_back(tail(box, QStringLiteral("BarBox")));
        }
        BuildChart();
        BuildSeriesLegend();
        return;
    }
    m_trend.FPieSeries.clear();
    for (const QCheckBox* box : choice.Boxes)
        if (box->isChecked())
            m_trend.FPieSeries.push_back(tail(box, QStringLiteral("CookyBox")));
    // Zero keeps the previous number of items.
    if (number->value() > 0)
        m_trend.FPieTopCount = number->value();
    // Read before BuildSmallCharts resets the selection to -1.
    const int remembered = std::max(m_selected, 0);
    const std::vector<int> shown = m_trend.ShownColumns;
    // The pie series are built anew for the changed top count. The visibility and columns saved
    // above are applied before the pies are drawn from them.
    m_trend.ClearSeries();
    m_trend.BuildPieSeries(true, m_trend.FPieTopCount);
    m_trend.ApplyVisibility(visible, shown);
    BuildSmallCharts();
    SelectSmallChart(remembered < m_pies.size() ? remembered : 0);
}

void TTrendChartWindow::ToggleLegend()
{
    // The flag is held by the trend dialog and not by this window. The button caption names what
    // the next click will do.
    m_trend.FLegendShown = !m_trend.FLegendShown;
    m_legendPanel->setVisible(m_trend.FLegendShown);
    btnShowHideLegend->setText(m_trend.FLegendShown ? QStringLiteral("隐藏图例") : QStringLiteral("显示图例"));
}

void TTrendChartWindow::FormClose(TCloseAction& action)
{
    TvqRootForm::FormClose(action);
    // The clean-up below runs once per window object, as m_closed is not reset.
    if (m_closed)
        return;
    m_closed = true;
    // Pie mode is undone first, so that the saved columns are applied to the restored series. Each
    // series is then refreshed to take up those columns before the trend dialog is redrawn.
    leavePieMode();
    m_trend.ShownColumns = m_trend.FSavedShownColumns;
    for (const auto& s : m_trend.Series)
        s->Refresh();
    m_trend.Redraw();
    clearLegend();
    m_trend.AfterLoad();
    m_trend.FitColumnWidths();
}

} // namespace orvia
