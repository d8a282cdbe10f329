#pragma once
// "损益结转"'s question: the company (the processing window's, fixed), the
// voucher type, the voucher date (the last day of this month at first) and
// the year's profit subject (a leaf in use of the equity type).

#include "framework/forms/TvqDialog.h"

#include <QDate>

namespace orvia {
class TDateEdit;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::ledger {

class TTCC001proandloss : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCC001proandloss(QWidget* parent = nullptr);

    TvqLookUpComboBox2* ComNo = nullptr;
    TvqLookUpComboBox2* BlKindNo = nullptr;
    TDateEdit* VoucherCourse = nullptr;
    TvqLookUpComboBox2* SubjectNo = nullptr;
    // "确定": false with the box shown while something is missing.
    bool Accept();

    QString VoucherType() const { return m_type; }
    QString Company() const { return m_company; }
    QDate VoucherDate() const { return m_day; }
    QString ProfitSubject() const { return m_subject; }

protected:
    void FormShow() override;

private:
    QString m_type, m_company, m_subject;
    QDate m_day;
};

} // namespace orvia::modules::ledger
