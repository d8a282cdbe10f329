#pragma once
// What the tests of the demo's operators share: the operator logged in as
// the login dialog logs him in, windows made as the menu makes them (with
// his rights on their object), and whether an action is his to run.

#include "tests/modules/ModuleFormsFixture.h"
#include "tests/support/LogIn.h"

#include "framework/data/datamodules/Permission.h"
#include "framework/forms/FormRoutines.h"

namespace orvia::testing {

class DemoOperatorTest : public ModuleFormsTest {
protected:
    void logInAs(int loginId)
    {
        ASSERT_EQ(dm->Permission->Login(loginId, seededPassword(loginId)), 0);
        ASSERT_EQ(dm->LoginInfo.LoginID, loginId);
    }
    template <class Form>
    static std::unique_ptr<Form> opened(const char* code)
    {
        std::unique_ptr<Form> form(qobject_cast<Form*>(CreateObjectForm(&Form::staticMetaObject, QString::fromLatin1(code), ShowHidden)));
        if (form) {
            form->resize(1100, 700);
            form->show();
        }
        return form;
    }
    static bool his(TvqBaseInputForm& form, const char* action)
    {
        TAction* a = form.Action(QString::fromLatin1(action));
        return a && a->isVisible() && a->isEnabled();
    }
    QString lastBox() const { return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text; }
};

} // namespace orvia::testing
