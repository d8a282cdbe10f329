#pragma once
// "总账": a first-level subject of one company over a year by month: the
// year's opening, each month's total and the year's cumulative sums with the
// balance and its side. A double click on a month's total opens that month's
// detail ledger.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqRootForm.h"
#include "modules/ledger/books/LedgerPrinting.h"

#include <functional>
#include <memory>

class QPushButton;
class QSpinBox;

namespace orvia {
class TDBGrid;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::ledger {

class TKMMXZFrm;

class TTCC001_1Form : public TvqRootForm {
    Q_OBJECT
public:
    Q_INVOKABLE explicit TTCC001_1Form(QWidget* parent = nullptr);
    ~TTCC001_1Form() override;

    TADOQuery SubjectDataset;
    TADOStoredProc CalAccount;
    QWidget* Panel1 = nullptr;
    TvqLookUpComboBox2* QComNo = nullptr;
    QSpinBox* Year = nullptr;
    TvqLookUpComboBox2* SubjectTree = nullptr;
    QPushButton* Findex = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnDesign = nullptr;
    TDBGrid* gridResult = nullptr;

    void QueryGeneralLedger();
    void RunGeneralLedgerQuery(const QString& company, const QString& year, const QString& subject);
    // "打印": the general ledgers of the subjects chosen, each as the screen shows it.
    bool PrintLedgers(bool preview = false);
    // "打印设计": the print template laid out over the current subject's rows.
    bool DesignPrint();
    // On a "本月合计" row: that month's detail ledger of the chosen subject.
    void gridResultDblClick();
    TKMMXZFrm* MonthDetail() const { return m_monthDetail.get(); }
    // How the month detail is shown (tests answer it); empty: modally.
    std::function<void(TKMMXZFrm&)> runMonthDetail;

protected:
    void FormShow() override;

private:
    LedgerPrint::Reader printReader();
    bool m_prepared = false;
    std::unique_ptr<TKMMXZFrm> m_monthDetail;
};

} // namespace orvia::modules::ledger
