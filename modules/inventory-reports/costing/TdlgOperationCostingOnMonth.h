#pragma once
// "成本计算": costs a company's stock for the month after its last closed
// business month (or its start month). The month follows from the company and
// is never typed; "执行" runs the negative-stock check and then the costing,
// "查看" lists the products the last run left without cost. The month-end
// closing forms make it unseen, set the company and month and call RunCosting.

#include "framework/forms/TvqDialog.h"

namespace orvia {
class TADOConnection;
class TvqLookUpComboBox2;
} // namespace orvia

class QComboBox;
class QProgressBar;
class QSpinBox;

namespace orvia::modules::inventory_reports {

class TTCC004_PrdStockCheckDialog;

class TdlgOperationCostingOnMonth : public TvqDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TdlgOperationCostingOnMonth(QWidget* parent = nullptr);

    // The whole run for CostComNo, CostYear and CostMonth; sets Succeeded. An
    // error is shown and logged; nothing of the run stays.
    void RunCosting();
    // False (with "请选择公司！") when no company is set.
    bool PrepareCosting();
    // "执行": the check, then the run.
    void BitBtn1Click();
    // "查看": the products left without cost.
    void BitBtn2Click();
    // The company's month shown, "查看" shown while the month has uncosted lines.
    void CompanyChanged();
    bool CheckNegativeStock(const QString& company, bool askToContinue, const DateTime& date);

    // How the check's list window and the uncosted list show (tests answer them; none: modal).
    std::function<void(TTCC004_PrdStockCheckDialog&)> prepareCheck;
    std::function<int(TvqDialog&)> runUncosted;

    QString CostComNo, CostYear, CostMonth, CalDayMark;
    bool Succeeded = false;

    TvqLookUpComboBox2* ComBox() const { return m_company; }
    QPushButton* RunButton() const { return m_run; }
    QPushButton* ViewButton() const { return m_view; }
    QSpinBox* YearEdit() const { return m_year; }
    QComboBox* MonthBox() const { return m_month; }
    QProgressBar* Progress() const { return m_progress; }

protected:
    void FormShow() override;

private:
    TADOConnection& connection() const;
    void advance(int step);

    TvqLookUpComboBox2* m_company = nullptr;
    QSpinBox* m_year = nullptr;
    QComboBox* m_month = nullptr;
    QProgressBar* m_progress = nullptr;
    QPushButton* m_run = nullptr;
    QPushButton* m_view = nullptr;
};

} // namespace orvia::modules::inventory_reports
