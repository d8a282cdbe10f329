#pragma once
// "汇兑损益查询": the differences of a company's month not yet carried into a
// voucher, narrowed by subject and settlement person. The checked rows,
// subjects and persons of several subjects alike, go into one voucher, and
// its save marks each of them as carried.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

#include <functional>
#include <memory>

class QComboBox;
class QDateEdit;
class QPushButton;

namespace orvia {
class TDBGrid;
class TGridSelect;
}

namespace orvia::modules::ledger {

class TTCC001Form;

class TTAC064QueryDlg : public TvqDialog {
    Q_OBJECT
public:
    explicit TTAC064QueryDlg(QWidget* parent = nullptr);
    ~TTAC064QueryDlg() override;

    QDateEdit* QueryTime = nullptr;
    QComboBox* FComNo = nullptr;
    QComboBox* FSubjectNo = nullptr;
    QComboBox* FSquareManTypeNo = nullptr;
    QComboBox* FSquareManNo = nullptr;
    QPushButton* ToolButtonQuery = nullptr;
    QPushButton* ToolButtonOK = nullptr;
    QPushButton* CheckAllButton = nullptr;
    TADODataSet datasetResult;
    TDBGrid* GridResult = nullptr;
    std::unique_ptr<TGridSelect> Ticks;

    void ToolButtonQueryClick();
    void ToolButtonOKClick();
    // How the voucher entry form is shown (tests answer it); empty: modally.
    std::function<void(TTCC001Form&)> runVoucherForm;

protected:
    void FormShow() override;

private:
    void fillChoices();
    void fillPersons();
    void runQuery(const QString& company, int year, int month);
    void tell(const QString& text);
    QString m_company;
    int m_year = 0, m_month = 0;
};

} // namespace orvia::modules::ledger
