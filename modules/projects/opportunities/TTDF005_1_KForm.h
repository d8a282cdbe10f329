#pragma once
// "商机图表分析": how the amount or quantity the chosen opportunities ask for in
// their newest cycle spreads over the grades of their newest progress — deal
// certainty, project progress or sales progress. One bar per grade of the
// chosen table, each of its own colour, a grade no opportunity holds a bar of
// height 0; the same figures in the grid beside it.

#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"

#include <QStringList>
#include <vector>

class QButtonGroup;
class QComboBox;
class QLabel;
class QTableWidget;

class QChartView;

namespace orvia {
class TvqDM;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::projects {

class TTDF005_1_KForm : public TvqDialog {
    Q_OBJECT
public:
    enum class Grouping { Certainty, ProjectProgress, SalesProgress };
    struct Bar {
        QString code, label;
        Currency sum;
        double num = 0;
    };

    explicit TTDF005_1_KForm(TvqDM& dm, QWidget* parent = nullptr);
    // The opportunities analysed; the grouping returns to deal certainty, the class to "全部".
    void SetOpportunities(const QStringList& projNos);
    void SetGrouping(Grouping grouping);
    // "全部" (empty), "未确定类别" ("-2") or a product class.
    void SetProductClass(const QString& cls);
    void SetShowQuantity(bool quantity);
    // "项目进度:", "销售进度:", "成交把握度:": only opportunities whose newest progress holds one of
    // the chosen codes (none chosen: all). The filter of the grouping's own grade stays off.
    TvqLookUpComboBox2* RateFilter(Grouping grade) const { return m_filters[int(grade)]; }

    const std::vector<Bar>& Bars() const { return m_bars; }
    QChartView* ChartView() const { return m_view; }
    QComboBox* ProductClasses() const { return m_classes; }

private:
    void read();
    void draw();
    void filterChanged();
    TvqDM& m_dm;
    QStringList m_projNos;
    Grouping m_grouping = Grouping::Certainty;
    QString m_class;
    bool m_quantity = false;
    std::vector<Bar> m_bars;
    QLabel* m_count;
    QComboBox* m_classes;
    QTableWidget* m_grid;
    QChartView* m_view;
    TvqLookUpComboBox2* m_filters[3] = {};
    QButtonGroup *m_values = nullptr, *m_groupings = nullptr;
};

} // namespace orvia::modules::projects
