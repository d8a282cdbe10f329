#pragma once
// "选择现金付款": the approved cash payments of one cash account that a
// withdrawal is made from. A new withdrawal lists only payments no withdrawal
// holds; the revision of one lists those too that it holds, ticked and summed.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"

#include <memory>

namespace orvia {
class TDataSource;
class TDateEdit;
class TDBGrid;
class TGridSelect;
class TvqDM;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::cash {

class TTCB007_FromTCB002Form : public TvqDialog {
    Q_OBJECT
public:
    // `withdrawal` empty: a new withdrawal; else the one revised, whose payments come ticked.
    TTCB007_FromTCB002Form(TvqDM& dataModule, const QString& company, const QString& cashAccount, const QString& withdrawal,
                           QWidget* parent = nullptr);
    ~TTCB007_FromTCB002Form() override;

    TvqLookUpComboBox2* QAccountNo() const { return m_account; }
    TDateEdit* OperationDtFrom() const { return m_from; }
    TDateEdit* OperationDtTo() const { return m_to; }
    TGridSelect* Choice() const { return m_choice.get(); }
    TADODataSet Payments;

    void Query();
    // The total of the ticked payments.
    Currency TotalSum() const;
    QStringList Chosen() const;
    // "确定": refused while nothing worth paying is ticked.
    bool Accept();

private:
    TvqDM& m_dm;
    QString m_company, m_withdrawal;
    TvqLookUpComboBox2* m_account;
    TDateEdit* m_from;
    TDateEdit* m_to;
    TDBGrid* m_grid;
    TDataSource* m_source;
    std::unique_ptr<TGridSelect> m_choice;
};

} // namespace orvia::modules::cash
