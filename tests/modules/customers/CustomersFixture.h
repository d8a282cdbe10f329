#pragma once
// The external-unit forms over a seeded account set on each backend: an
// employee and a company whose names units may not take, two areas (71, 72), and
// units 1 and 2 (a customer and a supplier). Forms are made on the data
// module, shown offscreen, units typed into their master and posted.

#include "tests/drivers/BackendFixture.h"
#include "tests/forms/FormsFixture.h"

#include "framework/forms/TvqBaseInputForm.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"

namespace orvia::testing {

class CustomersTest : public FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // New records are numbered above the fixture's own.
        for (const char* key : {"TAF071", "TBD030", "TAD003", "TAD007", "TAD010", "TAF041", "TAD004", "TAD011", "TAF040"}) {
            const QString counter = QStringLiteral("inc|") + QString::fromLatin1(key).toLower();
            direct(QStringLiteral("DELETE FROM NumberCounter WHERE CounterKey = '%1'").arg(counter));
            direct(QStringLiteral("INSERT INTO NumberCounter (CounterKey, Value) VALUES ('%1', 1000)").arg(counter));
        }
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E91', 'ZS', '张三', 1)"));
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C91', 'DF', '东方公司', 1)"));
        direct(QStringLiteral("INSERT INTO TAD004 (AdminAreaNo, AdminAreaName, NoPath, NamePath, StopUseState) VALUES "
                              "('71', '华东', '/71/', '/华东/', 1), ('72', '华北', '/72/', '/华北/', 1)"));
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, Start1Dt, "
                              "ExteriorUnitAreaNo) VALUES ('1', 'U1', '甲公司', 1, 1, 1, '2026-01-01', '71'), "
                              "('2', 'U2', '乙公司', 2, 1, 1, '2026-01-01', '72')"));
    }
    template <class Form>
    std::unique_ptr<Form> make()
    {
        auto form = std::make_unique<Form>();
        form->setDataModule(dm.get());
        form->resize(900, 600);
        form->Initialize();
        form->show();
        return form;
    }
    static void type(TvqBaseInputForm& form, const char* field, const Variant& value)
    {
        if (form.datasetMaster.State() == dsBrowse) form.datasetMaster.Edit();
        form.datasetMaster.FieldByName(QString::fromLatin1(field)).SetValue(value);
    }
    static void type(TDataSet& rows, const char* field, const Variant& value)
    {
        if (rows.State() == dsBrowse) rows.Edit();
        rows.FieldByName(QString::fromLatin1(field)).SetValue(value);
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
    static bool editRow(TvqBaseInputForm& form, const char* key)
    {
        if (!form.datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QString::fromLatin1(key)))) return false;
        return form.Action(QStringLiteral("actEdit"))->Execute();
    }
    QString deleteRow(TvqBaseInputForm& form, const char* key)
    {
        if (!form.datasetResult.Locate(QStringLiteral("CAUnitNo"), Variant(QString::fromLatin1(key)))) return QStringLiteral("(no row)");
        boxes.requests.clear();
        boxes.answers = {IDOK, IDYES, IDOK};
        form.Action(QStringLiteral("actDelete"))->Execute();
        return boxes.requests.size() < 2 ? QString() : boxes.requests.last().text;
    }
    QString text(const QString& sqlText) { return scalar(sqlText).toStringOr(QString()).trimmed(); }
    int count(const QString& sqlText) { return scalar(sqlText).toInt(); }
};

} // namespace orvia::testing
