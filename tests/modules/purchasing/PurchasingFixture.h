#pragma once
// The purchasing forms over a seeded account set on each backend: a company,
// department and buyer, two suppliers (S1 offers product 9001 at 12.50),
// three products of one unit (9001 and 9003 at 13 % tax, 9002 at 17 %), an
// operation type of the orders and one of the plans, and three order states in
// use; orders have a check step.

#include "tests/modules/ModuleFormsFixture.h"

#include "framework/forms/query/TvqQueryDialog.h"
#include "framework/forms/queryinput/TvqQueryInputForm.h"
#include "platform/ui/PopupCombo.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QFocusEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <functional>

namespace orvia::testing {

class PurchasingTest : public ModuleFormsTest {
protected:
    void SetUp() override
    {
        ModuleFormsTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        direct(QStringLiteral("INSERT INTO TAF184 (MeasUnitNo, MeasUnitName, MeasUnitCode, NoPath, NamePath, StopUseState) VALUES "
                              "('71', '个', 'G', '/71/', '/个/', 1)"));
        direct(QStringLiteral("INSERT INTO TAF068 (PrdWithinNo, PrdCode, PrdNm, MainMeasUnitNo, Taxrate, StopUseState) VALUES "
                              "('9001', 'BX-1', '双门冰箱', '71', 0.13, 1), ('9002', 'KT-1', '挂式空调', '71', 0.17, 1), "
                              "('9003', 'ZJ-1', '毛巾', '71', 0.13, 1)"));
        direct(QStringLiteral("INSERT INTO TAF022 (ComNo, ComCode, ComNm, StopUseState) VALUES ('C9', 'C9', '华东九公司', 1)"));
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, NoPath, NamePath, StopUseState) VALUES "
                              "('D9', 'CG9', '采购九部', '/D9/', '/采购九部/', 1)"));
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E9', 'LS9', '李九', 1)"));
        direct(QStringLiteral("INSERT INTO TAF071 (CAUnitNo, CAUnitCode, CAUnitNm, CAUnitTypeNo, StopUseState, AutoVerifyMark, Start1Dt) "
                              "VALUES ('S1', 'S1', '海光电器厂', 2, 1, 1, '2026-01-01'), ('S2', 'S2', '山河贸易', 3, 1, 1, '2026-01-01')"));
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBA001_9', 'PT', '普通采购', 'TBA001', 1), ('TBA013_9', 'YD', '月度计划', 'TBA013', 1), "
                              "('TBA010_9', 'QG', '日常请购', 'TBA010', 1)"));
        direct(QStringLiteral("INSERT INTO TAF110 (OrderStateNo, OrderStateCode, OrderStateName, OrderNo, StopUseState) VALUES "
                              "('91', 'XD', '已下单', 1, 1), ('92', 'FH', '已发货', 2, 1), ('93', 'DH', '已到货', 3, 1), "
                              "('94', 'TY', '已停用', 4, 0)"));
        direct(QStringLiteral("INSERT INTO TAF090 (SplNo, PrdWithinNo, Prc) VALUES ('S1', '9001', 12.5)"));
        // Orders wait for their check, so that a saved order stays open to changes.
        direct(QStringLiteral("DELETE FROM TAS033 WHERE BlKindNo = 'TBA001'"));
        direct(QStringLiteral("INSERT INTO TAS033 (BlKindNo, IFNeedCheck) VALUES ('TBA001', 1)"));
    }
    // D8 and D7 below D9; E8 serves in D8, E7 in D7 (and once, stopped, in D8), E9 in D9.
    void departmentStaff()
    {
        direct(QStringLiteral("INSERT INTO TAF066 (DeptNo, DeptCode, DeptNm, UP, NoPath, NamePath, StopUseState) VALUES "
                              "('D8', 'CG8', '采购八组', 'D9', '/D9/D8/', '/采购九部/采购八组/', 1), "
                              "('D7', 'CG7', '采购七组', 'D9', '/D9/D7/', '/采购九部/采购七组/', 1)"));
        direct(QStringLiteral("INSERT INTO TAF074 (EmpNo, EmpCode, EmpNm, StopUseState) VALUES ('E8', 'LS8', '李八', 1), ('E7', 'LS7', '李七', 1)"));
        direct(QStringLiteral("INSERT INTO TAF183 (EmpNo, DeptNo, StopUseState) VALUES ('E9', 'D9', 1), ('E8', 'D8', 1), ('E7', 'D7', 1), "
                              "('E7', 'D8', 0)"));
    }
    // "E7 E8" of the employees a staff lookup offers, once each, in order.
    static QString offeredStaff(const TPopupCombo& combo)
    {
        static const QRegularExpression staffNo(QStringLiteral("^E\\d$"));
        QStringList out;
        for (const QString& item : combo.Items())
            for (const QString& part : item.split(u'\t'))
                if (staffNo.match(part.trimmed()).hasMatch()) out << part.trimmed();
        out.removeDuplicates();
        out.sort();
        return out.join(u' ');
    }
    // The control taking or losing the focus.
    static void focus(QWidget& control, QEvent::Type type)
    {
        QFocusEvent event(type, Qt::TabFocusReason);
        QCoreApplication::sendEvent(&control, &event);
    }
public:
    // "value/value" of the fields, a string per row.
    static QStringList listOf(TDataSet& ds, std::initializer_list<const char*> fields)
    {
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QStringList values;
            for (const char* f : fields) values << ds.FieldByName(QString::fromLatin1(f)).AsString().trimmed();
            out << values.join(u'/');
        }
        return out;
    }
    // "a,b" of the bills the form lists for its query panel's condition, in order of number.
    template <class Form>
    static QString queriedBills(Form& form)
    {
        form.Query(form.GetStartCondition().LiteralText());
        QStringList bills;
        for (form.datasetResult.First(); !form.datasetResult.Eof(); form.datasetResult.Next())
            bills << form.datasetResult.FieldByName(QStringLiteral("BlNo")).AsString();
        bills.sort();
        return bills.join(u',');
    }
    // The condition pop-up the dialog shows next is confirmed.
    static void confirmPopup(TvqQueryDialog& dlg)
    {
        QTimer::singleShot(0, &dlg, [&dlg] {
            if (TvqDialog* popup = dlg.ConditionPopup()) popup->setModalResult(mrOk);
        });
    }
    // Runs a picking dialog as the user would: shown (its condition pop-up
    // confirmed), then the user's steps; its result back.
    template <class Dialog>
    static std::function<int(TvqDialog&)> asUser(std::function<void(Dialog&)> steps)
    {
        return [steps](TvqDialog& shown) {
            auto& dlg = dynamic_cast<Dialog&>(shown);
            dlg.setModalResult(mrNone);
            confirmPopup(dlg);
            dlg.show();
            QApplication::processEvents();
            steps(dlg);
            const int result = dlg.ModalResult();
            dlg.hide();
            return result;
        };
    }
    // A contract picker as the user runs it: the contracts queried (their numbers into `offered`), the
    // contract `no` chosen with the lines of the given row marks ticked, and imported.
    template <class Dialog>
    static std::function<int(TvqDialog&)> pickContract(const char* no, QList<int> rows, QStringList* offered = nullptr)
    {
        return asUser<Dialog>([=](Dialog& dlg) {
            confirmPopup(dlg);
            dlg.ActionQuery->trigger();
            if (offered) *offered = listOf(dlg.ImportMaster, {"BlNo"});
            if (!dlg.ImportMaster.Locate(QStringLiteral("BlNo"), QString::fromLatin1(no))) return;
            for (dlg.ImportDetailEx.First(); !dlg.ImportDetailEx.Eof(); dlg.ImportDetailEx.Next())
                if (rows.contains(dlg.ImportDetailEx.FieldByName(QStringLiteral("RowMark")).AsInteger())) dlg.ToggleCurrentRow();
            dlg.btnActionImport->click();
            if (dlg.ModalResult() != mrOk) dlg.setModalResult(mrCancel);
        });
    }
protected:
    // Two approved plans: JH1 wants 10 of 9001 from S1 at 12 and 4 of 9003 at 5; JH2 another 10 of 9001 at 12.
    void storedPlans()
    {
        // Made today, as the account set writes a day: the pickers' ranges end today and reach back a month.
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00.000"));
        for (const char* plan : {"JH1", "JH2"})
            direct(QStringLiteral("INSERT INTO TBA013 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, OperationEmpNo, RecManNo, RecDt, "
                                  "OperationTypeNo, BlProcStateNo, BlActStateNo) VALUES ('TBA013', '%1', '%2', 'C9', 'D9', "
                                  "'E9', 'E9', '%2', 'TBA013_9', 'REA', 'Active')")
                       .arg(QString::fromLatin1(plan), today));
        direct(QStringLiteral("INSERT INTO TBA014 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Price, TxSum, "
                              "SquareManNo, SquareManTypeNo, AddupTurnNum, AddupTurnTxSum) VALUES "
                              "('TBA013', 'JH1', 1, 1, '9001', '71', 10, 12, 120, 'S1', 2, 0, 0), "
                              "('TBA013', 'JH1', 2, 2, '9003', '71', 4, 5, 20, 'S1', 2, 0, 0), "
                              "('TBA013', 'JH2', 1, 1, '9001', '71', 10, 12, 120, 'S1', 2, 0, 0)"));
    }
    // The master of an order of supplier S1 typed into the form being entered.
    static void typeOrder(TvqBaseInputForm& form, const char* supplier = "S1")
    {
        type(form.datasetMaster, "CAUnitNo", QString::fromLatin1(supplier));
        type(form.datasetMaster, "ComNo", QStringLiteral("C9"));
        type(form.datasetMaster, "DeptNo", QStringLiteral("D9"));
        type(form.datasetMaster, "EmpNo", QStringLiteral("E9"));
    }
    // A new line of the product (its own defaults taken), then the given values in order.
    static void line(TvqBaseInputForm& form, const char* product, std::initializer_list<std::pair<const char*, Variant>> values = {})
    {
        form.datasetDetail.Append();
        form.datasetDetail.FieldByName(QStringLiteral("PrdWithinNo")).SetValue(QString::fromLatin1(product));
        for (const auto& [field, value] : values) form.datasetDetail.FieldByName(QString::fromLatin1(field)).SetValue(value);
        form.datasetDetail.Post();
    }
    // Posts the bill being entered: empty when saved, else the last message shown (the input stays).
    QString save(TvqBaseInputForm& form)
    {
        boxes.requests.clear();
        EXPECT_TRUE(form.Action(QStringLiteral("actPost"))->Execute());
        if (form.GetFormState() == FormStates::Browse) return {};
        return boxes.requests.isEmpty() ? QStringLiteral("(no message)") : boxes.requests.last().text;
    }
    // The listed bill of the number opened for a change.
    void editBill(TvqQueryInputForm& form, const QString& no)
    {
        ASSERT_TRUE(form.datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
        boxes.requests.clear();
        ASSERT_TRUE(form.Action(QStringLiteral("actEdit"))->Execute());
        ASSERT_EQ(form.GetFormState(), FormStates::Edit) << (boxes.requests.isEmpty() ? QString() : boxes.requests.last().text).toStdString();
    }
    // An order stored directly, dated `daysAgo` before today, with one line of the product.
    void storedOrder(const QString& no, const QString& state, const char* product, int priceCents, int daysAgo = 0,
                     const QString& memo = {})
    {
        // As the account set writes a day, so that a range starting on it (the first of a month) finds it.
        const QString day = QDate::currentDate().addDays(-daysAgo).toString(QStringLiteral("yyyy-MM-dd 00:00:00.000"));
        direct(QStringLiteral("INSERT INTO TBA001 (BlKindNo, BlNo, OperationDt, BlDt, ComNo, DeptNo, EmpNo, CAUnitNo, "
                              "SquareManTypeNo, RecManNo, BlProcStateNo, BlActStateNo, OperationTypeNo, Memo, StrideComOrderMark) "
                              "VALUES ('TBA001', '%1', '%2', '%2', 'C9', 'D9', 'E9', 'S1', 'WLDW', 'E9', '%3', 'Active', 'TBA001_9', "
                              "'%4', 0)")
                   .arg(no, day, state, QString(memo).replace(u'\'', QStringLiteral("''"))));
        direct(QStringLiteral("INSERT INTO TBA002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Price, TxSum, "
                              "Taxrate, UnTxSum, Tax, AddupTurnNum) VALUES ('TBA001', '%1', 1, 1, '%2', '71', 1, %3, %3, 0.13, %3, 0, 0)")
                   .arg(no, QString::fromLatin1(product), QString::number(priceCents / 100.0, 'f', 2)));
    }
};

} // namespace orvia::testing
