#pragma once
// The chart window of a trend window ("显示图形"): the series as bars
// ("直方图"), as lines ("趋势线", only over a time axis) or as small pies
// ("饼 图", one a chosen series, the largest slices before one "其他"), with
// a legend panel, the choice of what is drawn ("选择数据") and an enlarged
// pie on a double click. Pies transpose the trend window's series; closing
// the chart window gives them back as they were.

#include "framework/forms/TvqRootForm.h"

#include <QList>
#include <functional>

class QButtonGroup;
class QDialog;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QWidget;

QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
QT_END_NAMESPACE

namespace orvia {

class TvqTrendDialog;

class TTrendChartWindow : public TvqRootForm {
    Q_OBJECT
public:
    explicit TTrendChartWindow(TvqTrendDialog& trend);
    ~TTrendChartWindow() override;

    static constexpr int Bars = 0, Pies = 1, Lines = 2;

    // Builds the current kind and shows the window without blocking.
    void Open();
    // Offers "趋势线" only over a time axis.
    void UpdateChartKinds();
    QStringList KindCaptions() const;
    int Kind() const;
    void SelectKind(int kind);
    void BuildChart();
    void BuildSmallCharts();
    void BuildSeriesLegend();
    void BuildPointLegend(int chart);
    void SelectSmallChart(int chart);
    int SelectedSmallChart() const { return m_selected; }
    // "选择数据".
    void SelectData();
    // "隐藏图例" / "显示图例".
    void ToggleLegend();
    // The enlarged pie, modal (tests answer through the runner).
    void ZoomPie(int chart);
    static void SetZoomRunner(std::function<int(QDialog&)> runner);
    void SetAxisRange(double minimum, double maximum);

    QChart* Chart() const;
    QChartView* ChartView() const { return m_view; }
    QList<QChartView*> SmallCharts() const { return m_pies; }
    QStringList LegendTexts() const;
    QPushButton* btnSelData = nullptr;
    QPushButton* btnShowHideLegend = nullptr;

protected:
    void FormClose(TCloseAction& action) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void leavePieMode();
    void layoutSmallCharts();
    void clearLegend();
    void addLegendEntry(const QString& text, const QColor& colour, int entry);

    TvqTrendDialog& m_trend;
    QButtonGroup* m_kinds = nullptr;
    QList<QRadioButton*> m_kindButtons;
    QChartView* m_view = nullptr;
    QScrollArea* m_pieBox = nullptr;
    QWidget* m_pieArea = nullptr;
    QList<QChartView*> m_pies;
    QWidget* m_legendPanel = nullptr;
    QWidget* m_legendArea = nullptr;
    QList<QLabel*> m_legendLabels;
    int m_selected = -1;
    bool m_closed = false;
};

} // namespace orvia
