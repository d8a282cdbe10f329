/*
 * Puts two lookups over the same master field, CAUnitNo, into one row of the input panel and shows
 * the one that fits SquareManTypeNo. The constructor binds both and starts with the unit's;
 * ShowForType switches between them, and TypeChanged also empties the party. Loading a bill calls
 * for ShowForType alone, since TypeChanged would clear the stored party of a master in edit.
 */
#include "modules/purchasing/common/TSettlementPartyLookups.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/forms/TvqBaseInputForm.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QFormLayout>
#include <QHBoxLayout>

namespace orvia::modules::purchasing {

TSettlementPartyLookups::TSettlementPartyLookups(TvqBaseInputForm& form, const QString& caption, const QString& unitDispatch,
                                                 const QString& unitName, const QString& companyDispatch, const QString& companyName,
                                                 bool otherCompanies)
    : QObject(&form), m_master(form.datasetMaster)
{
    QWidget* panel = form.panSingleTable();
    // The cast is not checked at run time: the form's single-table panel must have a QFormLayout.
    auto* rows = static_cast<QFormLayout*>(panel->layout());
    auto* both = new QWidget(panel);
    both->setObjectName(QStringLiteral("panSquareMan"));
    auto* line = new QHBoxLayout(both);
    line->setContentsMargins(0, 0, 0, 0);
    for (auto [combo, dispatch, name] : {std::tuple{&m_unit, unitDispatch, unitName}, {&m_company, companyDispatch, companyName}}) {
        *combo = new TvqDBLookUpComboBox2(both);
        (*combo)->setObjectName(name);
        (*combo)->setDispatchCode(dispatch);
        (*combo)->setDataSource(form.DataSourceMaster());
        (*combo)->setDataField(QStringLiteral("CAUnitNo"));
        line->addWidget(*combo);
    }
    rows->addRow(caption, both);
    m_company->hide();
    if (otherCompanies)
        m_company->OnDropDown = [this, drop = m_company->OnDropDown] {
            const TField* own = m_master.Active() ? m_master.FindField(QStringLiteral("ComNo")) : nullptr;
            const QString company = own ? own->AsString().trimmed() : QString();
            m_company->SetFilter(company.isEmpty() ? QString() : QStringLiteral("ID <> %1").arg(sql::quotedLiteral(company)));
            m_company->SetFiltered(!company.isEmpty());
            if (drop) drop();
        };
}

void TSettlementPartyLookups::ShowForType()
{
    if (!m_master.Active()) return;
    const QString type = m_master.FieldByName(QStringLiteral("SquareManTypeNo")).AsString().trimmed();
    // A blank or other type returns here, so the lookup shown last stays visible.
    if (type != QLatin1String("GS") && type != QLatin1String("WLDW")) return;
    m_company->setVisible(type == QLatin1String("GS"));
    m_unit->setVisible(type == QLatin1String("WLDW"));
}

void TSettlementPartyLookups::TypeChanged()
{
    ShowForType();
    // A code chosen for one type means nothing in the other lookup, so it is dropped, but only
    // while the master is being entered; browsing writes nothing.
    if (m_master.State() == dsEdit || m_master.State() == dsInsert)
        m_master.FieldByName(QStringLiteral("CAUnitNo")).SetValue(Variant::null());
}

} // namespace orvia::modules::purchasing
