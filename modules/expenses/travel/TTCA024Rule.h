#pragma once
// The save of a travel itinerary: the trip with its legs (odd ListSn 1, 3, 5
// ...) and, written by the rule, the stays between them (even ListSn) and a
// final stay when the trip does not end where it began. A leg starts where
// the one before arrived, not before it arrived, and arrives after it starts.
// On a change the stay before a removed leg is kept (its number is what
// receipts name) and leads to the next leg; a row a claim's receipt names is
// never removed, and a claimed itinerary is not deleted.

#include "framework/forms/TBillFormDescriptor.h"

namespace orvia::modules::expenses {

class TTCA024Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("TravelNo"); }
    // The legs as the form holds them (StartCity, EndCity, StartTime, EndTime, TravelPathNo, in route order).
    TDataSet* Legs = nullptr;
    // The name of the employee of another claim than `claimNo` that names the itinerary; empty when none does.
    static QString FindOtherClaimOfItinerary(TADOConnection& connection, const QString& claimNo, const QString& travelNo);

protected:
    void BeforeSave() override;
    void AfterAppendPost() override;
    void AfterEditPost() override;
    void BeforeDeleteBill() override;

private:
    QString travelNo() const;
    void checkLegs();
    void writePaths();
    QString nextPathNo();
};

} // namespace orvia::modules::expenses
