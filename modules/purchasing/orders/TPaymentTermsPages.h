#pragma once
// "付款设置" of a purchase order or a goods receipt: the dates its amount falls
// due, each with the share then due (typed and shown as a percentage, stored
// as a fraction), built from the steps of the supplier's payment term chosen
// in "付款方式" (vcb009_01: so many days after the bill's start day, so much
// of the amount). A page of the bill being entered and one of the listed
// bill.

#include "framework/data/ado/TCustomADODataSet.h"

#include <QDate>
#include <QObject>

#include <functional>

namespace orvia {
class TDBGrid;
class TvqLookUpComboBox2;
class TvqQueryInputForm;
} // namespace orvia

namespace orvia::modules::purchasing {

// The stored fractions of "CashPointRate" as percentages, for typing; shown with "#,##0.00%".
void ShowSharesAsPercent(TDataSet& terms);

class TPaymentTermsPages : public QObject {
    Q_OBJECT
public:
    // The bill's terms (`terms`, open with the bill) are the form's; `day` and `supplier` read its master;
    // `kind` is the bill kind whose terms the listed page reads.
    TPaymentTermsPages(TvqQueryInputForm& form, TADODataSet& terms, QString kind, std::function<QDate()> day,
                       std::function<QString()> supplier);

    TADODataSet Listed;
    TvqLookUpComboBox2* PayType() const { return m_payType; }
    TDBGrid* Grid() const { return m_grid; }
    TDBGrid* ListedGrid() const { return m_listedGrid; }
    // Both pages shown or hidden (the payment-term object in use).
    void SetShown(bool on);
    bool Shown() const { return m_shown; }
    // Whether new terms follow the pay type and the business day (function 134).
    bool Building = false;

    // Another supplier of the order being entered: his pay types, the first chosen and the terms built from it;
    // a supplier without any gets one row at the business day with nothing due.
    void SupplierChanged();
    // The terms anew from the chosen pay type (of the supplier only, `bySupplier`); terms already
    // there are replaced only when the user says so.
    void Build(bool bySupplier);
    // The terms of the listed order, with its supplier's pay types offered and the first chosen; with the
    // bill's settlement start, each term's days from it ("天数").
    void ShowListed(const QString& billNo, const QString& supplier, const QDate& start = {});
    TvqLookUpComboBox2* ListedPayType() const { return m_listedPayType; }

    // One row: everything due on the start day.
    void AddSingleRow();

private:
    QDate m_listedStart;
    Event<TField&, QString&, bool>::Connection m_listedDays;
    // The supplier's pay types offered by the choice, the first chosen (quietly); that one, or none.
    QString offerPayTypes(TvqLookUpComboBox2& choice, const QString& supplier);

    TvqQueryInputForm& m_form;
    TADODataSet& m_terms;
    QString m_kind;
    std::function<QDate()> m_day;
    std::function<QString()> m_supplier;
    TvqLookUpComboBox2 *m_payType = nullptr, *m_listedPayType = nullptr;
    TDBGrid *m_grid = nullptr, *m_listedGrid = nullptr;
    bool m_shown = true;
};

} // namespace orvia::modules::purchasing
