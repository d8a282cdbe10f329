#pragma once
// A seeded account set on each backend through the data server, with the demo's
// income kinds, a tax table of four levels (500/2000/5000/20000 at 5/10/15/20 %)
// and employees of two companies; the grant window's calls made as it makes them.

#include "tests/modules/ModuleFormsFixture.h"

#include "framework/data/ado/TCustomADODataSet.h"

namespace orvia::testing {

class PayrollTest : public ModuleFormsTest {
protected:
    void SetUp() override;

    // "RCE002_1" as the grant routines run it: the message it gives back.
    QString grant(const QString& ids, const QString& month = {});
    QString grant(TADOConnection& connection, const QString& ids);
    QString cancel(const QString& bills);
    // The quoted income IDs of the bills' rows.
    QString idsOf(std::initializer_list<const char*> bills);
    // "employee:tax" of the rows of a month, by IncomeID.
    QStringList taxes(const char* month);
    // A bill in state `state` of the kind and month with rows "employee=amount@grant month".
    void bill(const char* no, const char* kind, const char* state, std::initializer_list<const char*> rows, bool minus = false);
};

} // namespace orvia::testing
