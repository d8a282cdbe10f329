#pragma once
// "物料浏览窗": for chosen production orders (or scheduling bills) one row per
// material their material lists need: the quantity required, issued and
// still to issue, the stock in the production company's counted depots, and
// the shortage (0 when the stock covers what is still to issue, else the
// missing quantity, negative). Stock below zero covers nothing. The bills
// must be of one company.

#include "framework/forms/TvqDialog.h"
#include "platform/core/Currency.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DataSource.h"

#include <QStringList>

class QRadioButton;

namespace orvia {
class TDBGrid;
class TvqLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::production {

class TTEB001_MForm : public TvqDialog {
    Q_OBJECT
public:
    explicit TTEB001_MForm(TvqDM& dataModule, QWidget* parent = nullptr);

    // 0: the bills are production orders, 1: scheduling bills.
    enum SourceKinds { Orders = 0, Schedules = 1 };
    // The bills to browse; the refusal when they are of several companies (or none), else empty.
    QString SetBills(const QStringList& billNos, int sourceKind);
    const QString& ProductionCompany() const { return m_company; }
    // The depots whose stock counts, a comma list of depot numbers; empty: every depot of the company.
    TvqLookUpComboBox2* Depots() const { return m_depots; }
    // "物料状态:": all rows, the short ones, those without shortage.
    QRadioButton *AllRows = nullptr, *ShortRows = nullptr, *EnoughRows = nullptr;
    void Refresh();

    TDataSet Materials;
    TDBGrid* Grid() const { return m_grid; }
    // The shortage of a material: what the stock (none below zero) leaves uncovered of the open quantity, as a negative number.
    static Currency Shortage(Currency stock, Currency open);

private:
    QStringList m_bills;
    int m_kind = Orders;
    QString m_company;
    TvqLookUpComboBox2* m_depots = nullptr;
    TDataSource m_source;
    TDBGrid* m_grid = nullptr;
};

} // namespace orvia::modules::production
