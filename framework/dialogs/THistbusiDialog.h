#pragma once
// "历史销货": what a settlement party was sold of a product before a day, in
// one company. The caller gives the company, the party's type and number, the
// product, the day and the query whose parameters FComNo, FCAUnitNo,
// FPrdWithinNo and FOperationDt take them in this order; the dialog shows the
// three names and the query's rows, labelled as the sales bills and lines
// label them.

#include "framework/data/ado/TCustomADODataSet.h"
#include "platform/core/DateTime.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace orvia {

class TDBGrid;

class THistbusiDialog : public QDialog {
    Q_OBJECT
public:
    THistbusiDialog(TADOConnection& connection, QWidget* parent = nullptr);

    void SetQuery(const QString& company, const QString& partyType, const QString& party, const QString& product,
                  const DateTime& businessDate, const QString& queryText);

    TADODataSet Rows;
    TDBGrid* Grid() const { return m_grid; }
    QLineEdit* CompanyEdit() const { return m_company; }
    QLineEdit* ProductEdit() const { return m_product; }
    // The parties of the given type, the given one chosen.
    QComboBox* PartyBox() const { return m_party; }

private:
    QString nameOf(const QString& sql, const QString& key);

    TADOConnection& m_connection;
    QLineEdit *m_company, *m_product;
    QComboBox* m_party;
    TDBGrid* m_grid;
};

} // namespace orvia
