#pragma once
// "生成服务收入单": the metering lines not yet invoiced ("未确认收入查询",
// mode 1) or already invoiced ("应收查询", mode 2), by meter type, and from
// the ticked lines (or the current one) of one company and one customer a
// new service income bill: a line per service item, of quantity 1 and the
// summed income. The income bill's save marks the lines carried into it;
// the list is read again after each saved bill.

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/forms/TvqDialog.h"

#include <QStringList>

#include <memory>
#include <optional>

class QLabel;
class QListWidget;

namespace orvia {
class TDataSource;
class TDBGrid;
class TGridSelect;
class TvqDM;
} // namespace orvia

namespace orvia::modules::sales_returns {
class TTBC003_ChargeForm;
}

namespace orvia::modules::facilities {

class TTCG005ToTBC027Form : public TvqDialog {
    Q_OBJECT
public:
    enum Mode { Uninvoiced = 1, Invoiced = 2 };
    TTCG005ToTBC027Form(TvqDM& dataModule, Mode mode, QWidget* parent = nullptr);
    ~TTCG005ToTBC027Form() override;

    // Reads the lines of the mode again, back on the row shown before.
    void Query();
    // Shows the lines of the type ("-1": every type).
    void ShowType(const QString& typeNo);
    // "生成服务收入单": false with the refusal shown when the lines cannot make one bill.
    bool CreateIncomeBill();

    TADODataSet Lines;
    TGridSelect* Choice() const { return m_choice.get(); }
    QListWidget* TypeList() const { return m_types; }
    QLabel* RecordCount() const { return m_count; }
    QPushButton* CreateButton() const { return m_create; }
    // The service income form the bills are made in; none before the first.
    sales_returns::TTBC003_ChargeForm* IncomeForm() const { return m_income.get(); }

protected:
    bool event(QEvent* e) override;

private:
    struct InvoiceLine {
        QString kind, customer, item;
        Currency income;
    };
    struct Invoice {
        QString company, customer, sourceBill;
        QStringList ids;
        std::vector<InvoiceLine> lines;
    };
    std::optional<Invoice> invoiceOfChoice();
    void fillTypes();
    void showCount();

    Mode m_mode;
    QString m_type = QStringLiteral("-1");
    QListWidget* m_types = nullptr;
    QLabel* m_count = nullptr;
    QPushButton* m_create = nullptr;
    TDBGrid* m_grid = nullptr;
    TDataSource* m_source = nullptr;
    std::unique_ptr<TGridSelect> m_choice;
    std::unique_ptr<sales_returns::TTBC003_ChargeForm> m_income;
};

} // namespace orvia::modules::facilities
