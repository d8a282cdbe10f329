#pragma once
// The bank records' query ("查询"): company and account (both required), the
// days, the direction, the party type and parties, and the amount's range.
// Confirming checks them and leaves the conditions in Conditions().

#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QStringList>
#include <optional>

class QComboBox;
class QLineEdit;

namespace orvia {
class TDateEdit;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::bank {

struct BankRecordConditions {
    QString com, account;
    QDate from, to;
    QString direction;       // "借", "贷" or empty for both
    QString partyType;       // "WLDW", "GS", "YG" or empty
    QStringList parties;     // party numbers; empty: any
    std::optional<Currency> sumFrom, sumTo;
};

class TBankRecordQueryDialog : public TvqDialog {
    Q_OBJECT
public:
    // Opens with the filter panel's company, account and days, the rest reset.
    TBankRecordQueryDialog(TvqDM& dataModule, const BankRecordConditions& filter, QWidget* parent = nullptr);

    TvqLookUpComboBox2 *QCom = nullptr, *QAccount = nullptr, *QSquareMan = nullptr;
    TDateEdit *QDateFrom = nullptr, *QDateTo = nullptr;
    QComboBox *QGathPayKindNo = nullptr, *QSquareManTypeNo = nullptr;
    QLineEdit *SumFrom = nullptr, *SumTo = nullptr;

    // The checks of "确定": the message of the first fault, empty when the query may run.
    QString Check();
    BankRecordConditions Conditions() const;

private:
    void narrowParties();
};

} // namespace orvia::modules::bank
