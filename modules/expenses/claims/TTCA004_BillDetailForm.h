#pragma once
// "票据辅助录入窗": the single receipts behind one bill type of a claim, each
// with its currency, sheets, unit price, amount in its currency, rate, home
// amount, date and memo. It starts from the claim's receipts of the type and,
// after "确定", gives back the receipts with their total sheets, home amount
// and memo; the claim form writes them into the claim. It writes nothing.

#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/db/Event.h"

#include <vector>

class QPushButton;

namespace orvia {
class TADOConnection;
class TDataSource;
class TDBGrid;
} // namespace orvia

namespace orvia::modules::expenses {

class TTCA004_BillDetailForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTCA004_BillDetailForm(TADOConnection& connection, QWidget* parent = nullptr);
    ~TTCA004_BillDetailForm() override;

    // The bill type, the default receipt day (also the earliest allowed) and the claim's currency
    // ("-1": several), with whether foreign currencies are in use and the home currency.
    void SetParams(const QString& billTypeNo, const QString& billTypeName, const Variant& startDate, const QString& claimCurrency,
                   bool foreignInUse, const QString& homeCurrency);
    // 1 view, 2 edit; the rows of the bill type of the source (TCA026 layout) become the entries.
    void LoadReceipts(int mode, TDataSet& source);

    struct Result {
        int pages = 0;
        Currency sum;
        QString memo;
    };
    // The receipts entered, blank ones left out, in the TCA026 layout.
    Result GetResult(TDataSet& receipts) const;

    TDataSet datasetBillDetail;
    TDBGrid* Grid() const { return m_grid; }
    QPushButton* btnOK() const { return m_ok; }
    // "确定": closes with OK once every receipt's day is allowed.
    void Confirm();

private:
    static bool blank(const TDataSet& rows);
    void newRow();
    void changed(const QString& field);
    TADOConnection& m_connection;
    TDataSource* m_source = nullptr;
    TDBGrid* m_grid = nullptr;
    QPushButton* m_ok = nullptr;
    QString m_type, m_typeName, m_claimCurrency, m_home;
    Variant m_start;
    bool m_foreign = false, m_busy = false;
    int m_mode = 2;
    std::vector<Event<TDataSet&>::Connection> m_rowEvents;
    std::vector<Event<TField&>::Connection> m_fieldEvents;
};

} // namespace orvia::modules::expenses
