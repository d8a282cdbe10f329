#pragma once
// "折旧计算": the fixed-asset depreciation of one company for one month, the
// month after its last closed fixed-asset month (or its opening month). The
// month is proposed and may be chosen; the server refuses any other. The
// month-end closing drives it too: CloseAfterRun, SetCompany, SetMonth,
// LockSelection, ShowModal, then Done tells whether the run was committed.

#include "framework/forms/TvqDialog.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QSpinBox;

namespace orvia {
class TADOConnection;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::assets {

class TTCD006CostingOnMonth : public TvqDialog {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCD006CostingOnMonth(QWidget* parent = nullptr);

    void SetCompany(const QString& comNo);
    // Year and month of the company's next open fixed-asset month (the server's date without one).
    void ProposeMonth();
    void SetMonth(const DateTime& date);
    void LockSelection();
    void UnlockSelection();
    // "执行".
    void BitBtn1Click();

    bool CloseAfterRun = false;
    bool Done = false;

    TvqLookUpComboBox2* ComBox() const { return m_company; }
    QSpinBox* YearEdit() const { return m_year; }
    QComboBox* MonthBox() const { return m_month; }
    QPushButton* RunButton() const { return m_run; }
    QString StatusText() const;

protected:
    void FormShow() override;

private:
    TADOConnection& connection() const;
    QDate chosenMonth() const;
    void setSelectionEnabled(bool on);
    void finishRun();

    TvqLookUpComboBox2* m_company = nullptr;
    QSpinBox* m_year = nullptr;
    QComboBox* m_month = nullptr;
    QPushButton* m_run = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    QString m_companyGiven;
};

} // namespace orvia::modules::assets
