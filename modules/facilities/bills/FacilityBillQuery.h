#pragma once
// The query panel of the facility bills' lists: a bill number, which alone
// decides when typed; else the registrars, the registration days and the
// facility's name, and where the registration bills have it, the facility's
// node in the kind-and-class tree. Typed texts reach the query as parameters.

#include "framework/data/rights/TSqlCondition.h"

#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace orvia {
class TDateEdit;
class TvqLookUpComboBox2;
class TvqQueryInputForm;
}

namespace orvia::modules::facilities {

// Lists the form's bills of a panel's condition; an empty text, else the refusal, which is shown.
QString QueryByPanel(TvqQueryInputForm& form, const std::function<TSqlCondition()>& condition);

class FacilityBillQuery {
public:
    // Where the bills' facilities are found: the select giving "BlNo" of the bills
    // with a facility of a name (":Name" stands for the pattern), and, when the
    // panel has a node, of the bills with a facility under a path (":Path").
    struct Sources {
        const char* byName;
        const char* byNode = nullptr;
    };
    FacilityBillQuery(QWidget& panel, Sources sources);

    // Throws "开始时间不能大于结束时间！" when the days are the wrong way round.
    TSqlCondition Condition() const;
    // Lists the form's bills of the panel's conditions; an empty text, else the refusal shown.
    QString Run(TvqQueryInputForm& form) const;

    QLineEdit* BlNo() const { return m_bill; }
    TvqLookUpComboBox2* RegManNo() const { return m_registrar; }
    TDateEdit* RegDtFrom() const { return m_from; }
    TDateEdit* RegDtTo() const { return m_to; }
    QLineEdit* EstablishmentName() const { return m_facility; }
    TvqLookUpComboBox2* ClsNo() const { return m_node; }

private:
    Sources m_sources;
    QLineEdit *m_bill = nullptr, *m_facility = nullptr;
    TvqLookUpComboBox2 *m_registrar = nullptr, *m_node = nullptr;
    TDateEdit *m_from = nullptr, *m_to = nullptr;
};

} // namespace orvia::modules::facilities
