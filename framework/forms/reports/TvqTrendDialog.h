#pragma once
// "趋势查看": a report's values over periods or across groups. A value grid
// of series against shown columns, sums on demand, rotation, windows that
// show or hide rows and columns and add running totals, the export to a
// workbook and the chart window ("显示图形").
//
// The opener fills the matrix (row 0 the column labels, column 0 the row
// labels) and calls RebuildRows, or adds series itself; then shows the
// window. Module trend windows derive from it and fill their own data by
// the hooks LoadTrendData, AfterLoad and BuildChart.
//
//     TvqTrendDialog dialog(form);
//     dialog.SetTitle(title + "趋势分析");
//     dialog.ColumnCaption = "年月"; dialog.RowCaption = "项目";
//     dialog.FillAxisFields(); dialog.ClearSeries();
//     dialog.SetMatrixSize(...); ... dialog.RebuildRows();
//     dialog.ShowModal();

#include "framework/forms/TvqDialog.h"
#include "framework/reports/TrendSeries.h"

#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QDialog;
class QFrame;
class QGridLayout;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QTableWidget;
class QTreeWidget;
class QButtonGroup;
class QWidget;

namespace orvia {

class TAggregateList;
class TDataSet;
class TDBGrid;
class TRecordNode;
class TTrendChartWindow;

// A choice window's boxes ("添加累计行", "显示(隐藏)行", "显示(隐藏)列",
// "选择数据"), handed to the runner tests install in place of the user.
struct TTrendChoice {
    QString Caption;
    QList<QCheckBox*> Boxes;
    QLabel* SelectAll = nullptr;
    // The "显示前" number of the pies' data choice, shown only there.
    QSpinBox* TopCount = nullptr;
    QDialog* Window = nullptr;
};

class TvqTrendDialog : public TvqDialog, public TTrendSet {
    Q_OBJECT
public:
    explicit TvqTrendDialog(QWidget* parent = nullptr);
    ~TvqTrendDialog() override;

    void SetTitle(const QString& title);
    QString Title() const { return windowTitle(); }
    QString FReportTitle;
    bool FSumShown = false;
    bool FIncludesTotal = false;
    int FXYMode = 0;
    int FSeqNoMode = 0;

    // The controls, by the names the window's code uses.
    QComboBox* YFieldBox = nullptr;   // "行(Y)："
    QComboBox* XFieldBox = nullptr;   // "列(X)："
    QLabel* Label1 = nullptr;         // "显示：", hidden here
    QComboBox* ValueBox = nullptr;    // the cross-trend's statistic choice, hidden here
    QPushButton* btnCirc = nullptr;   // "旋转"
    QWidget* PanelTop = nullptr;      // hidden: the cross-trend's data mode and statistic
    QTreeWidget* NodeTree = nullptr;
    QButtonGroup* RgpDataMode = nullptr; // "单值" / "多值"
    QComboBox* CurrentFieldBox = nullptr;
    QWidget* PanelContr = nullptr;
    QWidget* Panel2 = nullptr;        // the cross-trend's level buttons and sequence numbers
    QCheckBox* CircCheckBox = nullptr; // hidden, the rotation state
    QPushButton* btnSum = nullptr;
    QPushButton* BitBtnAdd = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* btnShowRow = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtnVisPic = nullptr;
    QTableWidget* Grid = nullptr;

    bool IsRotated() const override;
    void SetRotated(bool on);
    int DataMode() const;
    void SetDataMode(int index);

    // Every point shown, the series built again, grid and chart redrawn.
    virtual void RebuildRows();
    virtual void LoadTrendData() {}
    virtual void FillAxisFields();
    virtual void AfterLoad() {}
    virtual void Redraw() { FillValueGrid(); }
    virtual void FillValueGrid();
    virtual void BuildChart();
    void SetAxisRange(double maximum, double minimum);
    double AxisLow = 0;
    double AxisHigh = 0;
    void UpdateRange();
    // Repaints: the grid, then the chart.
    void UpdateView();
    void FitColumnWidths();
    const TTrendGrid& ShownGrid() const { return m_grid; }
    // Whether a grid row is drawn black: the header and the window's series.
    bool RowIsSeries(int row) const;

    // The actions of the window's buttons.
    virtual void RotateExecute();  // "旋转"
    virtual void SumExecute();     // "合计" / "取消合计"
    void CumulativeClick(); // "累计"
    void ShowRowsClick();  // "显示行"
    void ShowColumnsClick(); // "显示列"
    // "导出": the grid into a workbook chosen in the save window; false when
    // cancelled or failed (the failure shown).
    bool ExportToExcel();
    void ChartClick();     // "显示图形"

    // The workbook of the grid: texts in the header row and the label
    // column, amounts as numbers in the grid's format.
    void WriteGridWorkbook(const QString& fileName) const;

    // Tests answer the choice windows here (the result: 1 OK, 0 Cancel).
    static void SetChoiceRunner(std::function<int(TTrendChoice&)> runner);
    static int RunChoice(TTrendChoice& choice);
    // The select-all label's state from the boxes, and its click.
    static void UpdateSelectAll(TTrendChoice& choice);
    static void SelectAllClick(TTrendChoice& choice);

    TTrendChartWindow* ChartWindow() const;
    bool FLegendShown = true;
    int FPieTopCount = 9;
    bool FPieMode = false;
    std::vector<int> FChartSeriesSel;
    std::vector<int> FChartCumulativeSel;
    std::vector<int> FPieSeries;
    std::vector<int> FSavedShownColumns;

protected:
    void FormShow() override;
    // The time axis for the cumulative rows and the line chart.
    bool XIsTimeAxis() const;
    void setBusyDrawing(bool on) { m_drawingSuspended = on; }
    void writeGridCells();
    // The boxes of a choice window in one or two columns; the column break
    // after the box whose 0-based list position is given.
    QDialog* makeChoiceWindow(TTrendChoice& choice, const QStringList& texts, const std::vector<bool>& checked,
                              const QString& namePrefix, const std::vector<int>& names, int breakAfter, int secondColumnGap);
    friend class TTrendChartWindow;

    virtual void yFieldChanged();
    virtual void xFieldChanged();

private:
    void circToggled();
    TTrendGrid m_grid;
    bool m_drawingSuspended = false;
    QPointer<QWidget> m_chartWidget;
    TTrendChartWindow* m_chart = nullptr;
    // The companies' short codes, read once a window.
    std::unique_ptr<TDataSet> m_companies;
};

class TvqReportTrendDialog : public TvqTrendDialog {
    Q_OBJECT
public:
    explicit TvqReportTrendDialog(QWidget* parent = nullptr);
    ~TvqReportTrendDialog() override;

    QComboBox* StatValueBox = nullptr;  // the X-level value filter
    QComboBox* StatValue2Box = nullptr; // the Y-path filter
    QPushButton* btnOverTurn = nullptr; // "汇总在上" / "汇总在下"
    QFrame* pnlLevelBtn = nullptr;
    QPushButton* btnSeqNo = nullptr;    // "序号": its menu of three pops up as the mouse moves over it
    QMenu* pmSeqNo = nullptr;
    // Cleared while a mouse button is down on "序号", so that a press does not pop the menu up.
    bool FSeqNoPopupArmed = true;
    QCheckBox* chkVisSeqNo = nullptr;
    QCheckBox* chkUnitSeqNoCol = nullptr;

    // What the report form hands over.
    const TRecordNode* FSourceNode = nullptr;
    int FLevelCount = 2;
    bool FParentsFirst = false;
    const QStringList* FGroupFieldNames = nullptr;
    const QStringList* FGroupCaptions = nullptr;
    const TAggregateList* FAggregateNames = nullptr;
    int FShownLevel = -1;
    int FMaxLevel = 0;
    int FYearMonthLevel = 0;
    QStringList FRowPrefixes;
    QString FStatFieldText;
    QStringList FStatFieldCaptions;
    std::vector<int> FStatFieldIndexes;

    void SetSource(const TRecordNode* node) { FSourceNode = node; }
    const TRecordNode* Source() const { return FSourceNode; }
    // The shown statistics that are numbers in the report's rows and its grid.
    void FillStatFields(const QStringList& names, TDataSet* rows, TDBGrid* grid);
    void FillAxisFields() override;
    void LoadTrendData() override;
    void AfterLoad() override;
    void BuildLevelButtons();
    void ShowLevels(int level);
    QList<QPushButton*> LevelButtons() const;
    // "显示序号列", "显示序号", "隐藏序号".
    void AddSeqNoColumn();
    void AddSeqNoJoined();
    void DeleteSeqNo();
    void OverTurnExecute(); // totals above or below
    // Rotation that keeps the chosen rows and columns, exchanged.
    void RotateExecute() override;
    // The Y-path filter's items: the path text, tab, and the path's values.
    QStringList PathFilterItems() const;
    bool LevelView() const;

protected:
    void FormShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void yFieldChanged() override;
    void xFieldChanged() override;

private:
    void valueOrFilterChanged(bool statistic);
    void seqNoColumnToggled(bool on);
    void seqNoJoinToggled(bool on);
    void placeCorner();
    void paintLevelButtons(int level);
    void cleanGridLabels();
    void setDataModeQuiet(int mode);
    void showValueChoice(QComboBox* which);
    std::vector<QStringList> m_paths;
    QList<QPushButton*> m_levelButtons;
};

} // namespace orvia
