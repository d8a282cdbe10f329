#pragma once
// What every module's form tests do over a seeded account set on each backend:
// forms made on the data module and shown offscreen, values typed into their
// master, the record posted, a row of the list opened or deleted through the
// form with its message boxes answered, and the answers read back. The data
// module's connections go to the data server on its socket, as the program's do.

#include "tests/drivers/BackendFixture.h"
#include "tests/forms/FormsFixture.h"

#include "framework/forms/TvqBaseInputForm.h"
#include "framework/print/TBillPrintTemplate.h"
#include "framework/print/TDataTableElement.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

#include <initializer_list>
#include <memory>

namespace orvia::testing {

class ModuleFormsTest : public ProgramPath<FormsTest> {
protected:
    template <class Form>
    std::unique_ptr<Form> make(int width = 900, int height = 600)
    {
        auto form = std::make_unique<Form>();
        form->setDataModule(dm.get());
        form->resize(width, height);
        form->Initialize();
        form->show();
        return form;
    }
    static void type(TDataSet& rows, const char* field, const Variant& value)
    {
        if (rows.State() == dsBrowse) rows.Edit();
        rows.FieldByName(QString::fromLatin1(field)).SetValue(value);
    }
    static void type(TvqBaseInputForm& form, const char* field, const Variant& value) { type(form.datasetMaster, field, value); }
    // The tables of the form's printed bill below its head, in order, as "view/link field".
    static QStringList printedTables(TvqBaseInputForm& form)
    {
        auto laidOut = form.CreatePrintTemplate();
        form.FillPrintTemplate(*laidOut);
        QStringList tables;
        if (print::TDesignSwitchElement* area = laidOut->GetDetailArea())
            for (int i = 0; i < area->ChildCount(); ++i)
                if (auto* table = dynamic_cast<print::TDataTableElement*>(area->Child(i)))
                    tables << table->ViewName + u'/' + table->FKName.toUpper();
        return tables;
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
    // Opens the row of the key in the list and starts its edit.
    static bool editRow(TvqBaseInputForm& form, const char* keyField, const char* key)
    {
        if (!form.datasetResult.Locate(QString::fromLatin1(keyField), Variant(QString::fromLatin1(key)))) return false;
        return form.Action(QStringLiteral("actEdit"))->Execute();
    }
    // Deletes the row of the key through the form (the confirmation answered); the last
    // message after the confirmation, empty when none.
    QString deleteRow(TvqBaseInputForm& form, const char* keyField, const char* key, QList<int> answers = {IDOK, IDYES, IDOK})
    {
        if (!form.datasetResult.Locate(QString::fromLatin1(keyField), Variant(QString::fromLatin1(key)))) return QStringLiteral("(no row)");
        boxes.requests.clear();
        boxes.answers = answers;
        form.Action(QStringLiteral("actDelete"))->Execute();
        return boxes.requests.size() < 2 ? QString() : boxes.requests.last().text;
    }
    // New records of these tables are numbered above the fixture's own (from 1001).
    void numberAbove(std::initializer_list<const char*> tables)
    {
        for (const char* key : tables) {
            const QString counter = QStringLiteral("inc|") + QString::fromLatin1(key).toLower();
            direct(QStringLiteral("DELETE FROM NumberCounter WHERE CounterKey = '%1'").arg(counter));
            direct(QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) VALUES ('%1', 1000)").arg(counter));
        }
    }
    QString text(const QString& sqlText) { return scalar(sqlText).toStringOr(QString()).trimmed(); }
    int count(const QString& sqlText) { return scalar(sqlText).toInt(); }
};

} // namespace orvia::testing
