#pragma once
// The rule of a shared-cost apportionment (one TCA007 row and its employees'
// shares TCA008, all of one shared-cost subject). A bill of a month closed for
// business is neither saved nor deleted. A save asks for the bill's
// month and a leaf subject that exists, a total that is not zero and the
// company of every share; shares of nothing are not stored, and every share
// gets the bill's number, kind and subject.

#include "framework/forms/TBillFormDescriptor.h"
#include "platform/core/Currency.h"

#include <functional>
#include <vector>

namespace orvia::modules::expenses {

class TTCA007Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    static const QString& Kind();

    // The bill's shared-cost subject; the form sets it before each save.
    QString ApportSubjectNo;
    // Where the bill's subjects are: shared-cost subjects, or the expense
    // subjects of an accrual bill (names of our own, never typed).
    QString SubjectTable = QStringLiteral("TAC022");
    QString SubjectKey = QStringLiteral("CommonApportSubjectNo");
    // Called before a subject error is raised (the form reloads its subjects).
    std::function<void()> OnSubjectInvalid;

    // `total` over `count` shares to the cent: equal shares, the cents left
    // over one each to the first shares, so that they add up exactly and none
    // has the other sign.
    static std::vector<Currency> EvenShares(const Currency& total, int count);

protected:
    void BeforeSave() override;

private:
    void checkSubject();
};

} // namespace orvia::modules::expenses
