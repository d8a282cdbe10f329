#pragma once
// "自动分解设置": how the split window fills the ticked months. Four ways:
// the whole amount or what is left unsplit, evenly or by a percentage per
// month ("设置月份比例", a second page); what is left may include the unused
// balances of closed months.

#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <utility>

class QCheckBox;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace orvia::modules::budgets {

class TTCA002AutoSplitDlg : public TvqDialog {
    Q_OBJECT
public:
    enum Way { AllEven = 1, RestEven = 2, AllByPercent = 3, RestByPercent = 4 };
    explicit TTCA002AutoSplitDlg(QWidget* parent = nullptr);

    // The ticked months, in the order they were ticked.
    QList<QDate> Months;
    void ShowFirstPage();
    void ChooseWay(int way);
    int ChosenWay() const;
    QCheckBox* IncludeBox() const { return m_include; }
    bool IncludeClosed() const;
    QTableWidget* PercentGrid() const { return m_percents; }
    // "下填数据": the row's percent copied into it and every row below.
    void FillDown(int row);
    // The confirm button: the first page closes for the even ways and opens the
    // percent page for the others; the percent page closes while the percents
    // add up to at most 100. The refusal shown, empty when it went on.
    QString Confirm();
    bool OnPercentPage() const;
    // The percent rows as (month, factor): percent × 0.01; none unless the percent page was used.
    QList<std::pair<QDate, Currency>> Factors() const;

private:
    Currency percentTotal() const;
    void wayChanged();
    QStackedWidget* m_pages = nullptr;
    QListWidget* m_ways = nullptr;
    QCheckBox* m_include = nullptr;
    QTableWidget* m_percents = nullptr;
    QPushButton* m_confirm = nullptr;
    bool m_percentPageUsed = false;
};

} // namespace orvia::modules::budgets
