#pragma once
// "科目明细账" for one calendar month, as the general ledger opens it on a
// month's total: a detail ledger embedded in the dialog, its company,
// subject and month set, without the summary condition.

#include "framework/forms/TvqDialog.h"
#include "modules/ledger/books/TTCC002Form.h"

#include <memory>

namespace orvia::modules::ledger {

class TKMMXZFrm : public TvqDialog {
    Q_OBJECT
public:
    explicit TKMMXZFrm(QWidget* parent = nullptr);
    ~TKMMXZFrm() override;

    QWidget* Panel1 = nullptr;
    void SetDrillDown(const QString& company, const QString& subject, int month, int year);
    // The ledger of the last show.
    TTCC002Form* Ledger() const { return m_ledger.get(); }

protected:
    void FormShow() override;

private:
    QString m_company, m_subject;
    int m_month = 0, m_year = 0;
    std::unique_ptr<TTCC002Form> m_ledger;
};

} // namespace orvia::modules::ledger
