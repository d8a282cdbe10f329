#pragma once
// The two chart windows a report opens: the trend of chosen rows over
// periods (a matrix of labels and values), and the trend of the groups below
// a group row of a report's tree. Both show their matrix as a table of
// series; the report hands them what to show and shows them modally.

#include "platform/core/Variant.h"

#include <QDialog>
#include <QStringList>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class QTreeWidget;
class QButtonGroup;

namespace orvia {

class TAggregateList;
class TDataSet;
class TDBGrid;
class TRecordNode;

class TvqTrendDialog : public QDialog {
    Q_OBJECT
public:
    explicit TvqTrendDialog(QWidget* parent = nullptr);

    void SetTitle(const QString& title);
    QString Title() const { return m_title; }
    QString ColumnCaption;
    QString RowCaption;
    QWidget* TopPanel = nullptr;
    // "旋转": the series run down the columns instead of along the rows.
    QCheckBox* CircCheckBox = nullptr;
    QComboBox* XFieldBox = nullptr;
    QComboBox* YFieldBox = nullptr;
    QTableWidget* Table = nullptr;

    // M[0][j] the column labels, M[i][0] the row labels, M[i][j] the values.
    std::vector<std::vector<Variant>> Matrix;
    void SetMatrixSize(int rows, int columns);
    int RowCount() const { return int(Matrix.size()); }
    int ColumnCount() const { return Matrix.empty() ? 0 : int(Matrix[0].size()); }

    // The axis choices: the row and the column captions.
    virtual void FillAxisFields();
    void ClearSeries();
    // The table from the matrix: one series a row (or a column, rotated).
    virtual void RebuildRows();
    int SeriesCount() const { return m_series; }
    // The least and the greatest value of the matrix (0, 0 without values).
    std::pair<double, double> GetValueRange() const;
    void SetAxisRange(double low, double high);
    double AxisLow = 0;
    double AxisHigh = 0;

protected:
    int m_series = 0;

private:
    QString m_title;
};

class TvqReportTrendDialog : public TvqTrendDialog {
    Q_OBJECT
public:
    explicit TvqReportTrendDialog(QWidget* parent = nullptr);

    bool MatrixMode = false;
    QLabel* PathLabel = nullptr;
    QTreeWidget* NodeTree = nullptr;
    // "数量" / "金额": what the values count; the first is the default.
    QWidget* DataModeGroup = nullptr;
    QButtonGroup* DataModeButtons = nullptr;
    QComboBox* CurrentFieldBox = nullptr;
    QComboBox* SecondValueBox = nullptr;
    QPushButton* BitBtnVisPic = nullptr;
    QString ReportTitle;

    // The levels shown (-1: from the source), how many levels a chart spans,
    // whether it shows the totals, and whether parents come before their groups.
    int FShownLevel = -1;
    int FLevelCount = 2;
    bool FIncludesTotal = false;
    bool FParentsFirst = false;
    // The report's lists, read at each loading.
    const QStringList* FStatFields = nullptr;
    const TAggregateList* FAggregateNames = nullptr;
    const QStringList* FGroupFieldNames = nullptr;
    const QStringList* FGroupCaptions = nullptr;

    void SetShownColumns(const QStringList& columns) { m_shownColumns = columns; }
    QStringList ShownColumns() const { return m_shownColumns; }
    void SetRows(TDataSet* rows, TDBGrid* grid);
    void SetSource(TRecordNode* node) { m_source = node; }
    TRecordNode* Source() const { return m_source; }
    // The source's group and its fellows as rows, the groups below them as
    // columns (each value the chosen statistic); over "统计字段" the groups of
    // the chosen item as rows, the shown statistics as columns.
    void LoadTrendData();
    // The axes: "统计字段" and the captions of the group fields.
    void FillAxisFields() override;
    static QString StatisticsCaption() { return QStringLiteral("统计字段"); }
    void SetDataMode(int index);
    int DataMode() const;

private:
    bool m_loading = false;
    QString captionOf(const QString& field) const;
    QStringList m_shownColumns;
    TDataSet* m_rows = nullptr;
    TDBGrid* m_grid = nullptr;
    TRecordNode* m_source = nullptr;
};

} // namespace orvia
