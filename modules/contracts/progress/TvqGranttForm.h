#pragma once
// "进度查看": the progress chart of dated items, one level of their tree at a
// time: a row per item with its name and days, a narrow column per date or
// period, grey where the item's period covers the column. A double click
// goes down into an item's children, "上一层" back up.

#include "framework/forms/TvqRootForm.h"
#include "modules/contracts/progress/GanttChart.h"

class QTableView;
class QRadioButton;

namespace orvia::modules::contracts {

class TGanttModel;

class TvqGranttForm : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TvqGranttForm(QWidget* parent = nullptr);
    ~TvqGranttForm() override;

    // The items to show (the view reads nothing from the database).
    void SetItems(std::vector<TGanttItem> items);
    // The range of the period columns; in the "按天" view more than 200 days are refused with a message.
    bool SetRange(const QDate& from, const QDate& to);
    // "按区间" (false) or "按天" (true); "按天" over a range too long stays "按区间".
    bool SetByPeriods(bool on);
    void SetUnit(TGanttChart::Unit unit, TGanttChart::Upper upper, bool multiLineTitles);
    void GoDown(int row);
    void GoUp();

    const TGanttChart& Chart() const { return m_chart; }
    QTableView* Grid() const { return m_grid; }
    // The colour of a marked cell.
    static constexpr unsigned MarkColour = 0x8A8A8A;
    // The columns before the time columns: name and start; the end follows them.
    static constexpr int LeadingColumns = 2;

private:
    void rebuild();
    bool spanRefused(const QDate& from, const QDate& to);
    TGanttChart m_chart;
    QTableView* m_grid = nullptr;
    QRadioButton *m_byPoints = nullptr, *m_byPeriods = nullptr;
    TGanttModel* m_model = nullptr;
};

} // namespace orvia::modules::contracts
