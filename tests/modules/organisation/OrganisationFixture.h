#pragma once
// The organisation forms over the seeded account set (departments 01 and 02
// hold the two seeded employees, in use): forms made on the data module,
// shown offscreen, records typed into their master and posted.

#include "tests/forms/FormsFixture.h"
#include "tests/drivers/BackendFixture.h"

#include "framework/forms/TvqBaseInputForm.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia::testing {

class OrganisationTest : public FormsTest {
protected:
    template <class Form>
    std::unique_ptr<Form> make()
    {
        auto form = std::make_unique<Form>();
        form->setDataModule(dm.get());
        form->resize(800, 560);
        form->Initialize();
        form->show();
        return form;
    }
    static void type(TvqBaseInputForm& form, const char* field, const Variant& value)
    {
        if (form.datasetMaster.State() == dsBrowse) form.datasetMaster.Edit();
        form.datasetMaster.FieldByName(QString::fromLatin1(field)).SetValue(value);
    }
    // Posts the typed record: empty when saved, else the message shown (the input is cancelled).
    QString post(TvqBaseInputForm& form)
    {
        boxes.requests.clear();
        EXPECT_TRUE(form.Action(QStringLiteral("actPost"))->Execute());
        if (form.GetFormState() == FormStates::Browse) return {};
        const QString message = boxes.requests.isEmpty() ? QStringLiteral("(no message)") : boxes.requests.last().text;
        boxes.answers = {IDOK, IDYES};
        form.Action(QStringLiteral("actCancel"))->Execute();
        return message;
    }
    // Companies 01 总公司 and 02 分公司.
    void addTwoCompanies()
    {
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, ChsCode) VALUES ('01', 'ZB', '总公司', '总'), "
                              "('02', 'FG', '分公司', '分')"));
    }
    QString text(const QString& sqlText) { return scalar(sqlText).toStringOr(QString()).trimmed(); }
    int count(const QString& sqlText) { return scalar(sqlText).toInt(); }
};

} // namespace orvia::testing
