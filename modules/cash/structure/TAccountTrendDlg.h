#pragma once
// "营运资金趋势查询": how the balances that make up a company's working capital
// (accounts, current accounts, stock, assets and their total) developed
// period by period over a date range of days, weeks ending on Saturday,
// ten-day periods, months or years, at most 50 periods. The fund structure
// ledger hands it the companies and the items of each kind, keeps it, and
// says when its choice changed; a changed choice asks the time condition
// ("-时间条件") again before the chart is calculated.

#include "framework/forms/reports/TvqTrendDialog.h"

#include <QDate>
#include <functional>

class QButtonGroup;
class QLabel;
class QPushButton;

namespace orvia {
class TDateEdit;
class TvqDM;
} // namespace orvia

namespace orvia::modules::cash {

// What the ledger hands over before each opening. The choices are lines
// "company<TAB>key".
struct TrendChoice {
    bool accounts = true, currentAccounts = true, stock = true, assets = true;
    QString items, accountChoice, currentChoice, assetChoice;
    bool noRelated = false, noSuspended = false;
};

class TAccountTrendDlg : public TvqTrendDialog {
    Q_OBJECT
public:
    explicit TAccountTrendDlg(TvqDM& dataModule, QWidget* parent = nullptr);
    ~TAccountTrendDlg() override;

    QLabel* LabelCom = nullptr;
    TDateEdit *FromDateTime = nullptr, *ToDateTime = nullptr;
    QButtonGroup* RadioGroup1 = nullptr; // "日", "周", "旬", "月", "年"
    QPushButton* BitBtnOK = nullptr;     // "刷新"
    // The time condition's panel, shown in its own window.
    QWidget* Querpanel = nullptr;
    TDateEdit *FromDateTime1 = nullptr, *ToDateTime1 = nullptr;
    QButtonGroup* RadioGroup2 = nullptr;

    TrendChoice Choice;
    bool RefreshNeeded = true;
    // Tests answer the time condition's window and the trend's own in place of the user.
    std::function<int(TvqRootForm&)> runTimeCondition;
    std::function<int(TAccountTrendDlg&)> runTrend;

    // Asks the time condition when the choice changed or it was cancelled last
    // time, calculating on its OK; else shows the trend as it stands.
    int ShowTrend();
    bool AskTimeCondition();
    bool CheckTimeRange(TDateEdit* from, TDateEdit* to, QButtonGroup* unit);
    static int CountIntervals(QDate from, QDate to, int unit);
    // "刷新".
    void Calculate();
    bool Calculated() const { return m_calculated; }
    // "合计" / "取消合计", the button sized to its caption.
    void SumExecute() override;

protected:
    void FormShow() override;

private:
    void setGridTitles();
    int showSelf();
    TvqDM& m_dm;
    TvqRootForm* m_timeWindow = nullptr;
    bool m_conditionConfirmed = true;
    bool m_calculated = false;
};

} // namespace orvia::modules::cash
