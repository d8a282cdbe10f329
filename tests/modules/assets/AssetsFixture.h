#pragma once
// The fixed assets over a seeded account set on each backend: company C9 with
// fixed-asset books opened on the first of the month four months back (O),
// department D9 and employee E9, and four asset codes with their defaults and
// numbering: A1 电脑 (straight line, 5 years, prefix DN, 3 digits), A2 机床
// (double-declining), A3 汽车 (sum of the years' digits), A4 土地 (none).
// Company C8 has books opened in O too, and no closed month.

#include "tests/modules/ModuleFormsFixture.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "modules/assets/AssetsModule.h"
#include "modules/assets/changes/TAssetChangeForm.h"
#include "modules/assets/changes/TTCD016Form.h"
#include "modules/assets/depreciation/TTCD006CostingOnMonth.h"
#include "modules/assets/disposal/TTCD014Form.h"
#include "modules/assets/registration/TTCD003FrmEx.h"
#include "platform/core/BusinessClock.h"

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

namespace orvia::testing {

class AssetsTest : public ModuleFormsTest {
protected:
    using RegistrationForm = modules::assets::TTCD003FrmEx;
    using DepreciationDialog = modules::assets::TTCD006CostingOnMonth;
    using DisposalForm = modules::assets::TTCD014Form;

    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        modules::assets::registerAssetsModule();
        const QDate today = BusinessClock::today().date();
        opening = QDate(today.year(), today.month(), 1).addMonths(-4);
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState, BankrollStartAccountDt) VALUES "
                              "('C9', 'C9', '华东九公司', 1, '%1'), ('C8', 'C8', '华东八公司', 1, '%1')")
                   .arg(day(opening)));
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES "
                              "('D9', 'XZ9', '行政九部', '/D9/', '/行政九部/', 1)"));
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E9', 'ZS9', '张九', 1)"));
        direct(QStringLiteral("INSERT INTO TAD040 (EquipmentNo, EquipmentCode, EquipmentName, BankrollMark, EquipmentMark, StopUseState, "
                              "DepreciMeansID, UsedYear, RemainderRate, NowSn, SnDigit, BankrollEquipmentNoPrefix) VALUES "
                              "('A1', 'DN', '电脑', 1, 0, 1, '1', 5, 0, 0, 3, 'DN'), ('A2', 'JC', '机床', 1, 0, 1, '2', 5, 0, 0, 3, 'JC'), "
                              "('A3', 'QC', '汽车', 1, 0, 1, '3', 5, 0, 0, 3, 'QC'), ('A4', 'TD', '土地', 1, 0, 1, '4', 0, 0, 0, 3, 'TD')"));
    }

    static QString day(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd 00:00:00.000")); }

    struct Row {
        const char* code;
        double num;
        double value;
        QDate bought;
        Variant life = Variant(); // years typed; none: the code's default
    };
    // A new registration of C9 dated `on`, its rows typed as a user types them.
    std::unique_ptr<RegistrationForm> registration(const QDate& on, std::initializer_list<Row> rows)
    {
        auto form = make<RegistrationForm>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        EXPECT_EQ(form->GetFormState(), FormStates::Append);
        type(*form, "ComNo", QStringLiteral("C9"));
        type(*form, "OperationDt", Variant(DateTime::fromQDate(on)));
        type(*form, "RegDept", QStringLiteral("D9"));
        type(*form, "RegEmp", QStringLiteral("E9"));
        for (const Row& r : rows) {
            form->datasetDetail.Append();
            type(form->datasetDetail, "BankrollNo", QString::fromLatin1(r.code));
            type(form->datasetDetail, "Num", Variant(r.num));
            type(form->datasetDetail, "PrimalValue", Variant(Currency::fromDouble(r.value)));
            type(form->datasetDetail, "UsedMonth", Variant(DateTime::fromQDate(r.bought)));
            if (!r.life.isEmpty()) type(form->datasetDetail, "UsedYear", r.life);
            form->datasetDetail.Post();
        }
        return form;
    }
    // A new disposal of C9 dated `on` of the units typed; the form's message on saving, empty when saved.
    QString dispose(const QDate& on, std::initializer_list<const char*> sysNos, std::unique_ptr<DisposalForm>* kept = nullptr)
    {
        auto form = make<DisposalForm>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "ComNo", QStringLiteral("C9"));
        type(*form, "ChangeDt", Variant(DateTime::fromQDate(on)));
        for (const char* sysNo : sysNos) {
            form->datasetDetail.Append();
            type(form->datasetDetail, "BankrollSysNo", QString::fromLatin1(sysNo));
            form->datasetDetail.Post();
        }
        const QString message = post(*form);
        if (kept) *kept = std::move(form);
        return message;
    }
    // A change bill of C9 dated `on` for one unit, its figure after the change typed; the message on saving.
    template <class Form>
    QString change(const QDate& on, const char* sysNo, const Currency& after)
    {
        auto form = make<Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        type(*form, "ComNo", QStringLiteral("C9"));
        type(*form, "ChangeDt", Variant(DateTime::fromQDate(on)));
        form->datasetDetail.Append();
        type(form->datasetDetail, "BankrollSysNo", QString::fromLatin1(sysNo));
        type(form->datasetDetail, "ChangeAfterValue", Variant(after));
        form->datasetDetail.Post();
        return post(*form);
    }
    QString lastBill() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TCD003")); }
    // The units of a row of the bill, "serial:system number" in serial order.
    QStringList units(const QString& bill, int rowMark)
    {
        return rows(QStringLiteral("SELECT BankrollSn, SysNo FROM TCD009 WHERE BankrollBlNo = '%1' AND BankrollRowMark = %2 ORDER BY BankrollSn")
                        .arg(bill)
                        .arg(rowMark));
    }
    void closeMonth(const char* company, const QDate& month)
    {
        direct(QStringLiteral("INSERT INTO TCC004 (ComNo, YearFen, MonthFen, BankrollCheckoutState) VALUES ('%1', %2, %3, 1)")
                   .arg(QLatin1String(company))
                   .arg(month.year())
                   .arg(month.month()));
    }
    // Runs the dialog for the company and month as a user chooses them; the last message shown.
    QString runDepreciation(const char* company, const QDate& month, bool* done = nullptr)
    {
        auto dialog = std::make_unique<DepreciationDialog>();
        dialog->setDataModule(dm.get());
        dialog->Initialize();
        dialog->show();
        dialog->ComBox()->SetValue(QString::fromLatin1(company));
        dialog->YearEdit()->setValue(month.year());
        dialog->MonthBox()->setCurrentIndex(month.month() - 1);
        boxes.requests.clear();
        dialog->RunButton()->click();
        if (done) *done = dialog->Done;
        EXPECT_TRUE(dialog->RunButton()->isEnabled());
        EXPECT_EQ(dialog->StatusText(), QStringLiteral("  就绪"));
        return boxes.requests.isEmpty() ? QString() : boxes.requests.last().text;
    }
    // The month's depreciation, "system number=amount" in system-number order.
    QStringList depreciation(const QDate& month)
    {
        return rows(QStringLiteral("SELECT BankrollID, DepreciSum FROM TCD006 WHERE DepreciMonth >= '%1' AND DepreciMonth < '%2' "
                                   "ORDER BY BankrollID")
                        .arg(day(month), day(month.addMonths(1))));
    }

    QDate opening;
};

} // namespace orvia::testing
