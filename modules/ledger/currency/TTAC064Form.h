#pragma once
// "汇兑损益处理": the exchange revaluations of a company. The companies with
// a general ledger on the left above their calculations (the month and its
// total difference); on the right the rows of the current calculation by
// subject and, below, by settlement person. "计算汇兑损益" revalues the next
// month on the server, "取消计算" takes back the latest calculation.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqRootForm.h"

#include <functional>

class QPushButton;

namespace orvia {
class TDBGrid;
}

namespace orvia::modules::ledger {

class TTCC001Form;
class TTAC064QueryDlg;

class TTAC064Form : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTAC064Form(QWidget* parent = nullptr);
    ~TTAC064Form() override;

    TADOQuery DataSetResultCom;
    TADODataSet DataSetResultDate, DataSetResultSubject, DataSetResultCA;
    TDBGrid* GridResultCom = nullptr;
    TDBGrid* GridResultDate = nullptr;
    TDBGrid* GridDetailSubject = nullptr;
    TDBGrid* GridDetailCA = nullptr;
    QPushButton* ActCalculate = nullptr;
    QPushButton* ActUnCalculate = nullptr;
    QPushButton* ActMakeVoucher = nullptr;
    QPushButton* ActQuery = nullptr;
    // "汇兑损益查询", kept while the window is open.
    TTAC064QueryDlg* QueryDlg = nullptr;

    void ActCalculateExecute();
    void ActUnCalculateExecute();
    // "生成凭证": the open differences of the current subject (by person when
    // the subject keeps them) into a new voucher the accountant saves.
    void ActMakeVoucherExecute();
    // How the voucher entry form is shown (tests answer it); empty: modally.
    std::function<void(TTCC001Form&)> runVoucherForm;

protected:
    void FormShow() override;

private:
    QString company() const;
    void openCalculations();
    void openSubjectRows();
    void openCurrentAccountRows();
    void tell(const QString& text);
    Event<TDataSet&>::Connection m_comScrolled, m_dateScrolled, m_subjectScrolled;
};

} // namespace orvia::modules::ledger
