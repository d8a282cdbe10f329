// What a purchase order keeps of the bills it was made from and of its
// payment: an order from a sales order, with the transfer control, takes no
// more of a product than the sales order holds over all orders (two lines of
// one product summed); an order from requisitions keeps a link per line and
// frees the requisition when a line or the order goes; payment terms typed
// as percentages are stored as fractions, also after a failed save.
#include "tests/modules/purchasing/PurchasingFixture.h"

#include "framework/forms/import/TTBC003ImportDlg.h"
#include "modules/purchasing/orders/TPaymentTermsPages.h"
#include "modules/purchasing/orders/TTBA001Form.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/tree/VQLookUpTreeView.h"
#include "platform/ui/Edits.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridColumns.h"

#include <QLineEdit>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::purchasing;
using namespace orvia::testing;

namespace {

class OrderSourcesTest : public PurchasingTest {
protected:
    void SetUp() override
    {
        PurchasingTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Sales order XS1 sold 10 of 9001 and 3 of 9003; order DD0 already bought 4 of its 9001.
        direct(QStringLiteral("INSERT INTO TBB001 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, BlProcStateNo, BlActStateNo) "
                              "VALUES ('TBB001', 'XS1', '2026-12-01', 'C9', 'D9', 'E9', 'REA', 'Active')"));
        direct(QStringLiteral("INSERT INTO TBB002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, MainNum) VALUES "
                              "('TBB001', 'XS1', 1, 1, '9001', '71', 10), ('TBB001', 'XS1', 2, 2, '9003', '71', 3)"));
        storedOrder(QStringLiteral("DD0"), QStringLiteral("STA"), "9001", 1200);
        direct(QStringLiteral("UPDATE TBA001 SET ShiftToBlKindNo = 'TBB001', ShiftToBlNo = 'XS1' WHERE BlNo = 'DD0'"));
        direct(QStringLiteral("UPDATE TBA002 SET Num = 4, ShiftToBlKindNo = 'TBB001', ShiftToBlNo = 'XS1', ShiftToBlRowMark = 1 "
                              "WHERE BlNo = 'DD0'"));
        // Requisition QG1 wants 6 of 9001 and 2 of 9003.
        direct(QStringLiteral("INSERT INTO TBA010 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, OperationEmpNo, RecManNo, RecDt, "
                              "OperationTypeNo, BlProcStateNo, BlActStateNo) VALUES ('TBA010', 'QG1', '2026-12-01', 'C9', 'D9', 'E9', "
                              "'E9', '2026-12-01', 'TBA010_9', 'REA', 'Active')"));
        direct(QStringLiteral("INSERT INTO TBA011 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num) VALUES "
                              "('TBA010', 'QG1', 1, 1, '9001', '71', 6), ('TBA010', 'QG1', 2, 2, '9003', '71', 2)"));
    }
    std::unique_ptr<TTBA001Form> newOrder(const char* sourceKind, const char* sourceNo)
    {
        auto form = make<TTBA001Form>(1000, 700);
        EXPECT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
        typeOrder(*form);
        type(form->datasetMaster, "ShiftToBlKindNo", QString::fromLatin1(sourceKind));
        type(form->datasetMaster, "ShiftToBlNo", QString::fromLatin1(sourceNo));
        return form;
    }
    // A line taken from the source's row, at 12 a piece.
    static void sourceLine(TTBA001Form& form, const char* product, double num, int sourceRow)
    {
        line(form, product,
             {{"Num", Variant(num)}, {"Price", Variant(Currency::fromInt(12))}, {"TxSum", Variant(Currency::fromDouble(12 * num))},
              {"ShiftToBlKindNo", form.datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).Value()},
              {"ShiftToBlNo", form.datasetMaster.FieldByName(QStringLiteral("ShiftToBlNo")).Value()},
              {"ShiftToBlRowMark", Variant(sourceRow)}});
    }
    // The requisition line the current order line was picked from, as the picking leaves it.
    static void pickRequisitionLine(TTBA001Form& form, int requisitionRow)
    {
        TDataSet& links = form.TBA019DataSet;
        links.Append();
        links.FieldByName(QStringLiteral("BlKindNo")).SetValue(QStringLiteral("TBA010"));
        links.FieldByName(QStringLiteral("BlNo")).SetValue(QStringLiteral("QG1"));
        links.FieldByName(QStringLiteral("TBA010RowMark")).SetValue(Variant(requisitionRow));
        links.FieldByName(QStringLiteral("ShiftOutBlKindNo")).SetValue(QStringLiteral("TBA001"));
        links.FieldByName(QStringLiteral("ShiftOutBlNo")).SetValue(QStringLiteral("1"));
        links.FieldByName(QStringLiteral("ShiftOutBlRowMark")).SetValue(form.datasetDetail.FieldByName(QStringLiteral("RowMark")).Value());
        links.FieldByName(QStringLiteral("RelevancyNum")).SetValue(form.datasetDetail.FieldByName(QStringLiteral("Num")).Value());
        links.Post();
    }
    QString newOrderNo() { return text(QStringLiteral("SELECT MAX(BlNo) FROM TBA001 WHERE BlNo <> 'DD0'")); }
    // "requisition line>order:order line" of every link, then what the requisition names.
    QString requisitionLinks()
    {
        auto c = db->query(QStringLiteral("SELECT TBA010RowMark, ShiftOutBlNo, ShiftOutBlRowMark FROM TBA019 ORDER BY TBA010RowMark"));
        QStringList out;
        while (c->next()) out << QStringLiteral("%1>%2:%3").arg(c->getInt64(0)).arg(c->getString(1)).arg(c->getInt64(2));
        out << QStringLiteral("names:") + text(QStringLiteral("SELECT COALESCE(ShiftOutBlNo, '-') FROM TBA010 WHERE BlNo = 'QG1'"));
        return out.join(u' ');
    }
};

TEST_P(OrderSourcesTest, WithTheTransferControlAnOrderTakesNoMoreOfAProductThanTheSalesOrderHoldsOverAllOrders)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, double>> lines; // product, quantity
        bool control;
        const char* refusal; // empty: saved
    };
    const Case cases[] = {
        {"two lines of 4 against 6 left", {{"9001", 4}, {"9001", 4}}, true, "“双门冰箱”商品最大可转数为“6”"},
        {"the 6 left and all of the other product", {{"9001", 6}, {"9003", 3}}, true, ""},
        {"one more of the other product", {{"9003", 4}}, true, "“毛巾”商品最大可转数为“3”"},
        {"without the control", {{"9001", 4}, {"9001", 4}}, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        direct(QStringLiteral("DELETE FROM TBA002 WHERE BlNo <> 'DD0'"));
        direct(QStringLiteral("DELETE FROM TBA001 WHERE BlNo <> 'DD0'"));
        auto form = newOrder("TBB001", "XS1");
        for (const auto& [product, num] : c.lines) sourceLine(*form, product, num, 1);
        form->SetTransferControl(c.control);
        const QString refusal = save(*form);
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(c.refusal))) << refusal.toStdString();
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA001")), *c.refusal ? 1 : 2);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA002")), *c.refusal ? 1 : int(c.lines.size()) + 1);
    }
}

TEST_P(OrderSourcesTest, ASalesOrderIsPickedWithWhatIsLeftOfItsLinesAndTheOrderIsHeldToIt)
{
    // XS1's lines sell at 12 (13 %); its 9003 belongs to kit TZ. XS2 is bought up by DD2.
    direct(QStringLiteral("UPDATE TBB002 SET Price = 12, Taxrate = 0.13 WHERE BlNo = 'XS1'"));
    // Sold today, so that the dialog's first list (this month) finds it.
    direct(QStringLiteral("UPDATE TBB001 SET OperationDt = '%1' WHERE BlNo = 'XS1'").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-ddT00:00:00"))));
    direct(QStringLiteral("INSERT INTO TAF078 (WholePrdNo, WholePrdName, WholePrdCode) VALUES ('TZ', '毛巾礼盒', 'TZ')"));
    direct(QStringLiteral("INSERT INTO TBB009 (BlKindNo, BlNo, RowNo, RowMark, WholeMark, PrdWithinNo, Num) VALUES "
                          "('TBB001', 'XS1', 1, 1, 1, 'TZ', 1)"));
    direct(QStringLiteral("UPDATE TBB002 SET WholeRowMark = 1 WHERE BlNo = 'XS1' AND RowMark = 2"));
    direct(QStringLiteral("INSERT INTO TBB001 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, BlProcStateNo, BlActStateNo) "
                          "VALUES ('TBB001', 'XS2', '2026-11-01', 'C9', 'D9', 'E9', 'REA', 'Active')"));
    direct(QStringLiteral("INSERT INTO TBB002 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, MainNum, Price) VALUES "
                          "('TBB001', 'XS2', 1, 1, '9003', '71', 2, 5)"));
    storedOrder(QStringLiteral("DD2"), QStringLiteral("STA"), "9003", 500);
    direct(QStringLiteral("UPDATE TBA001 SET ShiftToBlKindNo = 'TBB001', ShiftToBlNo = 'XS2' WHERE BlNo = 'DD2'"));
    direct(QStringLiteral("UPDATE TBA002 SET Num = 2, ShiftToBlKindNo = 'TBB001', ShiftToBlNo = 'XS2', ShiftToBlRowMark = 1 WHERE BlNo = 'DD2'"));
    auto form = make<TTBA001Form>(1000, 700);
    struct Seen {
        QStringList controlled, free, lines, kitRows;
        QString byNumber;
        int kitTicked = -1, allTicked = -1;
    } seen;
    form->runPickDialog = asUser<TTBC003ImportDlg>([&](TTBC003ImportDlg& dlg) {
        const auto query = [&] {
            confirmPopup(dlg);
            dlg.ActionQuery->trigger();
            return listOf(dlg.ImportMaster, {"BlNo", "MAINSum"});
        };
        dlg.dtFrom->clearDate();
        dlg.dtTo->clearDate();
        dlg.ControlNum->setItemIndex(1);
        seen.free = query();
        dlg.ControlNum->setItemIndex(0);
        seen.controlled = query();
        // A number is the whole condition, the days included.
        dlg.dtFrom->setDate(QDate::currentDate().addDays(1));
        dlg.edtBillNO->setText(QStringLiteral("S1"));
        seen.byNumber = query().join(u' ');
        ASSERT_TRUE(dlg.ImportMaster.Locate(QStringLiteral("BlNo"), Variant(QStringLiteral("XS1"))));
        seen.lines = listOf(dlg.ImportDetailEx, {"RowMark", "MainNum1", "AddupNum", "TxSum", "WholePrdNo"});
        dlg.ChooseKit(QStringLiteral("TZ"));
        seen.kitRows = listOf(dlg.ImportDetailEx, {"RowMark"});
        seen.kitTicked = dlg.SelectedCount();
        dlg.ChooseKit(QString());
        seen.allTicked = dlg.SelectedCount();
        dlg.btnActionImport->click();
    });
    form->AppendFromSalesOrder();
    // Without the control a sales order bought up is listed too; with it only what is left.
    EXPECT_EQ(seen.free, (QStringList{"XS1/9", "XS2/0"}));
    EXPECT_EQ(seen.controlled, QStringList{"XS1/9"});
    EXPECT_EQ(seen.byNumber, QStringLiteral("XS1/9"));
    // 10 sold less the 4 DD0 bought.
    EXPECT_EQ(seen.lines, (QStringList{"1/10/6/72/", "2/3/3/36/TZ"}));
    // A kit ticks exactly its rows; none chosen, every row.
    EXPECT_EQ(seen.kitRows, QStringList{"2"});
    EXPECT_EQ(seen.kitTicked, 1);
    EXPECT_EQ(seen.allTicked, 2);
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString(), QStringLiteral("TBB001"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ShiftToBlNo")).AsString(), QStringLiteral("XS1"));
    EXPECT_EQ(listOf(form->datasetDetail, {"PrdWithinNo", "Num", "ShiftToBlRowMark"}), (QStringList{"9001/6/1", "9003/3/2"}));
    // Held to the sales order: one more of 9001 than is left is refused.
    form->datasetDetail.First();
    type(form->datasetDetail, "Num", Variant(7));
    form->datasetDetail.Post();
    typeOrder(*form);
    EXPECT_TRUE(save(*form).contains(QStringLiteral("最大可转数"))) << boxes.requests.last().text.toStdString();
}

TEST_P(OrderSourcesTest, TheSalesOrderPickingOffersTheStaffOfTheTickedDepartments)
{
    departmentStaff();
    // A sales order of this month, so that the dialog's first list is not empty.
    direct(QStringLiteral("UPDATE TBB001 SET OperationDt = '%1' WHERE BlNo = 'XS1'").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-ddT00:00:00"))));
    auto form = make<TTBA001Form>(1000, 700);
    QStringList seen;
    form->runPickDialog = asUser<TTBC003ImportDlg>([&](TTBC003ImportDlg& dlg) {
        for (const char* ticked : {"D8", "D7", "D9", ""}) {
            dlg.cbbdpt->ClearChecks();
            dlg.cbbdpt->SetCheckedIDs(QString::fromLatin1(ticked));
            focus(*dlg.cbbemp, QEvent::FocusIn);
            seen << offeredStaff(*dlg.cbbemp);
            focus(*dlg.cbbemp, QEvent::FocusOut);
        }
        dlg.setModalResult(mrCancel);
    });
    form->AppendFromSalesOrder();
    // A department with those below it; none ticked, everyone.
    EXPECT_EQ(seen, (QStringList{"E8", "E7", "E7 E8 E9", "E7 E8 E9"}));
}

TEST_P(OrderSourcesTest, WhatTheSourceBillGaveIsLockedButForWhatThatSourceLeavesToTheBuyer)
{
    auto form = make<TTBA001Form>(1000, 700);
    // "company department buyer supplier project contract / product price amount quantity", 1 open.
    const auto open = [&] {
        QString out;
        for (const char* field : {"ComNo", "DeptNo", "EmpNo", "CAUnitNo", "Batch", "ContractNo"})
            out += form->MasterControl(QString::fromLatin1(field))->isEnabled() ? u'1' : u'0';
        out += u'/';
        for (const char* field : {"PrdWithinNo", "Price", "TxSum", "Num"})
            out += form->DetailGrid()->Columns().FindColumnByField(QString::fromLatin1(field))->ReadOnly() ? u'0' : u'1';
        return out;
    };
    const struct {
        const char* source;
        const char* expected;
    } cases[] = {
        {"TBB001", "011100/0101"}, // supplier, department and buyer stay open, company and product locked
        {"TBA013", "001011/0001"}, // only the buyer and the quantity (project and contract as they were)
        {"TBA010", "001111/0101"},
        {"TBA010_1", "001111/0101"},
        {"", "111111/1111"}, // typed: everything open again
    };
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source);
        // Each from a typed order, what a source leaves untouched open.
        type(form->datasetMaster, "ShiftToBlKindNo", Variant::null());
        form->LockSourceControls();
        if (*c.source) type(form->datasetMaster, "ShiftToBlKindNo", QString::fromLatin1(c.source));
        form->LockSourceControls();
        EXPECT_EQ(open(), QLatin1String(c.expected));
    }
    boxes.answers = {IDOK};
    form->Action(QStringLiteral("actCancel"))->Execute();
}

TEST_P(OrderSourcesTest, ACrossCompanyOrderStartsMarkedAndKeepsItsMark)
{
    auto form = make<TTBA001Form>(1000, 700);
    form->Action(QStringLiteral("ActNewOther"))->Execute();
    ASSERT_EQ(form->GetFormState(), FormStates::Append);
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("StrideComOrderMark")).AsInteger(), 1);
    typeOrder(*form);
    line(*form, "9001", {{"Num", Variant(1)}});
    ASSERT_EQ(save(*form), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA001 WHERE StrideComOrderMark = 1")), 1);
}

TEST_P(OrderSourcesTest, AChangedOrderFromASalesOrderIsHeldToItOnlyWhenTheUserSaysSo)
{
    auto form = newOrder("TBB001", "XS1");
    sourceLine(*form, "9001", 5, 1);
    ASSERT_EQ(save(*form), QString());
    const QString no = newOrderNo();
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "controlled" : "not controlled");
        editBill(*form, no);
        type(form->datasetDetail, "Num", Variant(7));
        form->datasetDetail.Post();
        boxes.answers = {answer};
        const QString refusal = save(*form);
        EXPECT_EQ(boxes.requests.first().text, QStringLiteral("是否进行转入数量控制"));
        if (answer == IDNO) {
            EXPECT_EQ(refusal, QString());
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA002 WHERE BlNo = '%1' AND Num = 7").arg(no)), 1);
            // Back to 5 without the control for the controlled try below.
            editBill(*form, no);
            type(form->datasetDetail, "Num", Variant(5));
            form->datasetDetail.Post();
            boxes.answers = {IDNO};
            ASSERT_EQ(save(*form), QString());
        } else {
            EXPECT_TRUE(refusal.contains(QStringLiteral("“双门冰箱”商品最大可转数为“6”"))) << refusal.toStdString();
            EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA002 WHERE BlNo = '%1' AND Num = 5").arg(no)), 1);
        }
    }
}

TEST_P(OrderSourcesTest, AnOrderFromARequisitionKeepsALinkALineAndFreesTheRequisitionWhenALineOrTheOrderGoes)
{
    auto form = newOrder("TBA010", "QG1");
    sourceLine(*form, "9001", 6, 1);
    pickRequisitionLine(*form, 1);
    sourceLine(*form, "9003", 2, 2);
    pickRequisitionLine(*form, 2);
    ASSERT_EQ(save(*form), QString());
    const QString no = newOrderNo();
    EXPECT_EQ(requisitionLinks(), QStringLiteral("1>%1:1 2>%1:2 names:%1").arg(no));

    // The second line removed: its link goes, the requisition still names the order.
    editBill(*form, no);
    ASSERT_TRUE(form->datasetDetail.Locate(QStringLiteral("PrdWithinNo"), Variant(QStringLiteral("9003"))));
    form->datasetDetail.Delete();
    ASSERT_EQ(save(*form), QString());
    EXPECT_EQ(requisitionLinks(), QStringLiteral("1>%1:1 names:%1").arg(no));

    // The order deleted: the requisition is free.
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    boxes.answers = {IDOK, IDYES, IDOK};
    form->Action(QStringLiteral("actDelete"))->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBA001 WHERE BlNo = '%1'").arg(no)), 0);
    EXPECT_EQ(requisitionLinks(), QStringLiteral("names:-"));
}

TEST_P(OrderSourcesTest, PaymentTermsFollowTheSuppliersPayTypeAndTheBusinessDay)
{
    // S1 pays by FK1 (30 % after 30 days, 70 % after 60) or FK2 (all after 10); S2 has no pay type.
    direct(QStringLiteral("INSERT INTO TCB009 (PayTypeNo, CaUnitNo, DefaultTypeMark) VALUES ('FK1', 'S1', 1), ('FK2', 'S1', 0)"));
    direct(QStringLiteral("INSERT INTO TCB010 (PayTypeNo, RowNo, RowMark, PayDayNum, CashPointRate) VALUES "
                          "('FK1', 1, 1, 30, 0.3), ('FK1', 2, 2, 60, 0.7), ('FK2', 1, 1, 10, 1)"));
    dm->EnabledObjects += QStringLiteral(",'3006'");
    auto form = make<TTBA001Form>(1000, 700);
    const auto terms = [&form] {
        QStringList out;
        TDataSet& rows = form->TBC008Dt;
        for (rows.First(); !rows.Eof(); rows.Next())
            out << rows.FieldByName(QStringLiteral("PayCloseDt")).AsDateTime().toQDateTime().date().toString(QStringLiteral("yyyy-MM-dd")) +
                       u'/' + QString::number(rows.FieldByName(QStringLiteral("CashPointRate")).AsFloat());
        return out.join(u' ');
    };
    const auto choosePayType = [&form](const char* type) {
        form->PaymentPages().PayType()->SetValue(QString::fromLatin1(type));
        Q_EMIT form->PaymentPages().PayType()->VQOnChange();
    };
    ASSERT_TRUE(form->Action(QStringLiteral("actAppend"))->Execute());
    type(form->datasetMaster, "OperationDt", Variant(DateTime::fromDate(2024, 3, 1)));
    type(form->datasetMaster, "CAUnitNo", QStringLiteral("S1"));
    // The supplier's first pay type.
    EXPECT_EQ(form->PaymentPages().PayType()->Value(), QStringLiteral("FK1"));
    EXPECT_EQ(terms(), QStringLiteral("2024-03-31/30 2024-04-30/70"));
    // Terms there are replaced only when the user says so.
    boxes.answers = {IDNO};
    choosePayType("FK2");
    EXPECT_EQ(terms(), QStringLiteral("2024-03-31/30 2024-04-30/70"));
    boxes.requests.clear();
    boxes.answers = {IDYES};
    choosePayType("FK2");
    EXPECT_EQ(terms(), QStringLiteral("2024-03-11/100"));
    ASSERT_FALSE(boxes.requests.isEmpty());
    EXPECT_EQ(boxes.requests.last().caption, form->GetPhrase(7008) + QStringLiteral("(8029)"));
    boxes.answers = {IDNO};
    type(form->datasetMaster, "OperationDt", Variant(DateTime::fromDate(2024, 4, 1)));
    EXPECT_EQ(terms(), QStringLiteral("2024-03-11/100"));
    // A supplier without pay types: all due on the business day.
    type(form->datasetMaster, "CAUnitNo", QStringLiteral("S2"));
    EXPECT_EQ(terms(), QStringLiteral("2024-04-01/0"));
    boxes.answers = {IDYES};
    type(form->datasetMaster, "CAUnitNo", QStringLiteral("S1"));
    EXPECT_EQ(terms(), QStringLiteral("2024-05-01/30 2024-05-31/70"));
    // Stored as fractions; the listed order shows them as percentages.
    type(form->datasetMaster, "ComNo", QStringLiteral("C9"));
    type(form->datasetMaster, "DeptNo", QStringLiteral("D9"));
    type(form->datasetMaster, "EmpNo", QStringLiteral("E9"));
    line(*form, "9001", {{"Num", Variant(1)}});
    ASSERT_EQ(save(*form), QString());
    const QString no = newOrderNo();
    EXPECT_EQ(text(QStringLiteral("SELECT SUM(CashPointRate) FROM TCB008 WHERE BlNo = '%1'").arg(no)), QStringLiteral("1"));
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    form->ShowListedOrderRows();
    EXPECT_EQ(listOf(form->PaymentPages().Listed, {"CashPointRate"}), (QStringList{"30", "70"}));
    // With the supplier's first pay type offered.
    EXPECT_EQ(form->PaymentPages().ListedPayType()->Value(), QStringLiteral("FK1"));
}

TEST_P(OrderSourcesTest, PaymentTermsTypedAsPercentagesAreStoredAsFractionsAlsoAfterAFailedSave)
{
    auto form = newOrder("TBB001", "XS1");
    sourceLine(*form, "9001", 7, 1);
    TDataSet& terms = form->TBC008Dt;
    for (const auto& [day, percent] : {std::pair{31, 30}, std::pair{30, 70}}) {
        terms.Append();
        terms.FieldByName(QStringLiteral("PayCloseDt")).SetValue(Variant(DateTime::fromDate(2027, 1, day)));
        terms.FieldByName(QStringLiteral("CashPointRate")).SetValue(Variant(percent));
        terms.Post();
    }
    EXPECT_EQ(terms.FieldByName(QStringLiteral("CashPointRate")).DisplayText(), QStringLiteral("70.00%"));

    // Refused by the sales order's limit after the terms went into the save: the shares typed stay as they were.
    form->SetTransferControl(true);
    EXPECT_TRUE(save(*form).contains(QStringLiteral("最大可转数")));
    terms.First();
    EXPECT_EQ(terms.FieldByName(QStringLiteral("CashPointRate")).AsFloat(), 30.0);
    type(form->datasetDetail, "Num", Variant(6));
    form->datasetDetail.Post();
    form->SetTransferControl(true);
    ASSERT_EQ(save(*form), QString());
    const QString no = newOrderNo();
    auto stored = db->query(QStringLiteral("SELECT CashPointRate FROM TCB008 WHERE BlKindNo = 'TBA001' AND BlNo = '%1' ORDER BY RowNo").arg(no));
    QStringList shares;
    while (stored->next()) shares << QString::number(stored->getDouble(0));
    EXPECT_EQ(shares.join(u' '), QStringLiteral("0.3 0.7"));

    // Read back as percentages; the order's delete takes them.
    editBill(*form, no);
    ASSERT_EQ(form->TBC008Dt.RecordCount(), 2);
    form->TBC008Dt.First();
    EXPECT_EQ(form->TBC008Dt.FieldByName(QStringLiteral("CashPointRate")).AsFloat(), 30.0);
    boxes.answers = {IDNO};
    ASSERT_EQ(save(*form), QString());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB008 WHERE CashPointRate = 0.3")), 1);
    ASSERT_TRUE(form->datasetResult.Locate(QStringLiteral("BlNo"), Variant(no)));
    boxes.answers = {IDOK, IDYES, IDOK};
    form->Action(QStringLiteral("actDelete"))->Execute();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TCB008")), 0);
}

} // namespace

ORVIA_BOTH_BACKENDS(OrderSourcesTest);
