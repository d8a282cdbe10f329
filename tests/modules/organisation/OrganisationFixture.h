#pragma once
// The organisation forms over the seeded account set (departments 01 and 02
// hold the two seeded employees, in use): forms made on the data module,
// shown offscreen, records typed into their master and posted.

#include "tests/modules/ModuleFormsFixture.h"

namespace orvia::testing {

class OrganisationTest : public ModuleFormsTest {
protected:
    template <class Form>
    std::unique_ptr<Form> make() { return ModuleFormsTest::make<Form>(800, 560); }
    // Companies 01 总公司 and 02 分公司.
    void addTwoCompanies()
    {
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, ChsCode) VALUES ('01', 'ZB', '总公司', '总'), "
                              "('02', 'FG', '分公司', '分')"));
    }
};

} // namespace orvia::testing
