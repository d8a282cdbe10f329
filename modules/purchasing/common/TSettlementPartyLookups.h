#pragma once
// The settlement party of a purchase settling bill in one place of its input
// panel: an external unit's lookup for the type "WLDW", a company's for
// "GS", both over the master's CAUnitNo; a new type while entering empties
// the party.

#include <QObject>
#include <QString>

namespace orvia {
class TDataSet;
class TvqBaseInputForm;
class TvqDBLookUpComboBox2;
} // namespace orvia

namespace orvia::modules::purchasing {

class TSettlementPartyLookups : public QObject {
    Q_OBJECT
public:
    // Both made on the form's input panel under `caption`; with `otherCompanies` the company lookup
    // offers the companies other than the bill's own (ComNo) as it opens.
    TSettlementPartyLookups(TvqBaseInputForm& form, const QString& caption, const QString& unitDispatch, const QString& unitName,
                            const QString& companyDispatch, const QString& companyName, bool otherCompanies);

    TvqDBLookUpComboBox2* Unit() const { return m_unit; }
    TvqDBLookUpComboBox2* Company() const { return m_company; }
    // The lookup of the master's type shown (any other type changes nothing).
    void ShowForType();
    // The master's type changed: its lookup shown, the party emptied while the master is entered.
    void TypeChanged();

private:
    TDataSet& m_master;
    TvqDBLookUpComboBox2 *m_unit = nullptr, *m_company = nullptr;
};

} // namespace orvia::modules::purchasing
