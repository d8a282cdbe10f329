#pragma once
// The life and residual rate of an asset row as users type and read them:
// the life (UsedYear) is typed and shown in years and kept in months; the
// rate (RemainderRate) is kept as a fraction, a typed value of 1 or more is a
// percentage, and it shows as a percentage. A rate outside 0..100 % becomes 0
// after phrase 7464.

#include "platform/db/Event.h"

#include <QWidget>
#include <functional>
#include <vector>

namespace orvia {
class TDataSet;
class TField;
class TvqRootForm;
} // namespace orvia

namespace orvia::modules::assets {

class TLifeAndRateFields {
public:
    // `entering`: whether the rows are being typed; `changed`: runs after either figure changed.
    TLifeAndRateFields(TDataSet& rows, TvqRootForm& form, std::function<bool()> entering, std::function<void()> changed = {});
    // While true, the values set are taken as they are (defaults in months and fractions).
    bool Quiet = false;

private:
    void lifeChanged(TField& life);
    void rateChanged(TField& rate);
    TvqRootForm& m_form;
    std::function<bool()> m_entering;
    std::function<void()> m_changed;
    std::vector<Event<TField&>::Connection> m_links;
    std::vector<Event<TField&, QString&, bool>::Connection> m_texts;
    std::vector<Event<TField&, const QString&>::Connection> m_setTexts;
};

} // namespace orvia::modules::assets
