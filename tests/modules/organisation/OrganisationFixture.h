#pragma once
// The organisation forms over the seeded account set (departments 01 and 02
// hold the two seeded employees, in use): forms made on the data module,
// shown offscreen, records typed into their master and posted.

#include "tests/modules/ModuleFormsFixture.h"

#include "framework/forms/ObjectFormRoutines.h"

namespace orvia::testing {

class OrganisationTest : public ModuleFormsTest {
protected:
    template <class Form>
    std::unique_ptr<Form> make() { return ModuleFormsTest::make<Form>(800, 560); }
    // The form of the code as the menu opens it: the operator's rights and the object's number applied.
    template <class Form>
    std::unique_ptr<Form> open(const char* code, int width = 900, int height = 560)
    {
        std::unique_ptr<QWidget> made(OpenObjectFormByCode(*dm, QString::fromLatin1(code), -1));
        auto* form = qobject_cast<Form*>(made.get());
        EXPECT_NE(form, nullptr) << code;
        if (!form) return nullptr;
        made.release();
        form->resize(width, height);
        form->show();
        return std::unique_ptr<Form>(form);
    }
    // Companies 01 总公司 and 02 分公司.
    void addTwoCompanies()
    {
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, ChsCode) VALUES ('01', 'ZB', '总公司', '总'), "
                              "('02', 'FG', '分公司', '分')"));
    }
};

} // namespace orvia::testing
