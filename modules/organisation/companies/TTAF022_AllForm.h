#pragma once
// "集中开账设置": the opening dates of every business area of the companies
// in use in the account set on one form. For the current company an area's
// date is set or cancelled, several areas are set or cancelled at once with
// one date ("批量开账", "批量取消开账"), and the tax rate and the cost method
// are set. Every change is a save of exactly its columns through the company
// rule, which the server checks again area by area inside the save.

#include "framework/forms/TvqBaseCustomizeTableForm.h"

#include <functional>
#include <map>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace orvia {
class TDateEdit;
class TvqBaseCustDialog;
} // namespace orvia

namespace orvia::modules::organisation {

class TTAF022Rule;

// A business area of the form: the mode of its refusals, its date column,
// its word in messages and the bill kinds whose use offers it ("" the bank
// bills' object, null never offered).
struct TOpeningArea {
    int index;
    const char* mode;
    const char* column;
    const char* word;
    const char* kinds;
};

class TTAF022_AllForm : public TvqBaseCustomizeTableForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAF022_AllForm(QWidget* parent = nullptr);
    ~TTAF022_AllForm() override;

    // In the form's order: funds, expenses, business, current accounts, general ledger, production, payroll, assets.
    static const std::vector<TOpeningArea>& Areas();
    static const TOpeningArea* Area(int index);
    bool IsAreaAvailable(const TOpeningArea& area) const;
    const std::vector<const TOpeningArea*>& AvailableAreas() const { return m_available; }

    // The area's date of the current company (the date dialog asks it when
    // not given); false when refused, declined or not saved.
    bool SetOpening(int area, const Variant& date = Variant());
    bool CancelOpening(int area);
    bool SetTaxRate(const Variant& rate);
    bool SetCostMethod(const QString& means, bool depotCalc, bool adjCostCalc);

    // "批量开账" / "批量取消开账": the boxes of the available areas prepared
    // for the current company; false (said) when no area may change.
    bool PrepareBatch(bool cancelling);
    // The dialog's Yes: the ticked areas take the date (or lose it); the
    // refusal shown, empty when saved.
    QString BatchWrite();
    void OpenBatch(bool cancelling);
    std::map<int, QCheckBox*> BatchBoxes;
    TDateEdit* AllDBDateTimePicker = nullptr;
    TvqBaseCustDialog* BatchDialog() const { return m_batch; }

    // The date of a single area (tests answer it); empty: a modal dialog.
    std::function<bool(QDate& date)> RunDateDialog;
    // Runs the batch dialog (tests answer it); empty: modal.
    std::function<void(TvqBaseCustDialog&)> RunBatchDialog;
    QLineEdit *QComNm = nullptr, *QComCode = nullptr;
    // "设置" in the title strip: the tax rate and the cost method, its menu above it on the pointer's visit.
    QPushButton* BtnSet = nullptr;
    // Where BtnSet's menu comes: 44 pixels above the button with both items, else 22.
    QPoint SetMenuPlace() const;

    // A double click on a company: every available area's date, view only, as "开账设置".
    void ShowInputDialog() override;
    void SetFormState(uint8_t state) override;

protected:
    std::unique_ptr<TRule> CreateRule() override;
    QString GetViewName() override { return QStringLiteral("VAF022"); }
    QStringList GetRefreshCodes() const override { return {QStringLiteral("TAF022"), QStringLiteral("TAF022_All")}; }
    TSqlCondition GetQueryCondition() const override;
    void SetPope() override;
    void FormShow() override;
    void DataSetOpened(TDataSet& dataSet) override;

private:
    TTAF022Rule* rule() const;
    QString currentText(const char* field) const;
    // The server's refusal of a change of the area for the current company, shown; false when refused.
    bool mayChange(const TOpeningArea& area, bool cancelling);
    bool saveColumns(const QString& columns);
    void setUpAreas();
    void showColumn(const QString& field, bool shown);
    std::vector<const TOpeningArea*> m_available;
    TvqBaseCustDialog* m_batch = nullptr;
    QWidget* m_batchDateRow = nullptr;
    bool m_batchCancel = false;
};

} // namespace orvia::modules::organisation
