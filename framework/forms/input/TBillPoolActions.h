#pragma once
// The operator's pool of bills ("单据池") from a bill input form: putting the
// chosen bills in with the first importance degree, taking them out, listing
// the pool by degree and setting the degree of the chosen bills.

#include <QStringList>

namespace orvia {

class TvqBaseInputForm;

class TBillPoolActions {
public:
    explicit TBillPoolActions(TvqBaseInputForm& form) : m_form(form) {}
    void Put();
    void Delete();
    void Query();
    void SetImportance();

private:
    // The chosen bills; empty after telling the user so.
    bool chosen(QStringList& bills);
    TvqBaseInputForm& m_form;
};

} // namespace orvia
