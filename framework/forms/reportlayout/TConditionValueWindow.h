#pragma once
// "设置条件值": the value of one condition of a layout, set in the report's
// own controls, which the window borrows for as long as it is open (they go
// back to their places when it closes, whatever ends it). A condition with
// date pickers may stand for a date range or for a period of today ("当期":
// 本日 .. 本年; one picker offers only 本日). "固定值" fixes the value,
// "默认值" offers it to be changed.

#include "framework/forms/TvqDialog.h"
#include "framework/forms/reports/TControlGroup.h"

class QComboBox;
class QLabel;
class QRadioButton;

namespace orvia {

class TReportSheetLoan;

class TConditionValueWindow : public TvqDialog {
    Q_OBJECT
public:
    explicit TConditionValueWindow(QWidget* parent = nullptr);
    ~TConditionValueWindow() override;

    // The controls of the condition borrowed into HoldPanel; `dateKind` the stored kind of its pickers.
    void Borrow(const QString& caption, const TConditionControls& controls, bool fixed, int dateKind);
    // The controls back in the report.
    void GiveBack();

    bool Fixed() const;
    // 0: a date range (or no date condition); 1-5: the period chosen.
    int DateKind() const;
    int DatePickerCount() const { return m_pickers; }
    QString PeriodText() const;
    // The dates in order (or one empty): the window may close; else the refusal is shown.
    bool Confirm();

    QWidget* HoldPanel;
    QLabel* DateGroupName;
    QRadioButton* DateRange;
    QRadioButton* DatePeriod;
    QComboBox* DateTypeComboBox;
    QRadioButton* DefaultHit;
    QRadioButton* FixedHit;
    QPushButton* ConfirmValueBtn;

private:
    void showDateKind(int kind);
    std::unique_ptr<TReportSheetLoan> m_loan;
    TConditionControls m_controls;
    int m_pickers = 0;
};

} // namespace orvia
