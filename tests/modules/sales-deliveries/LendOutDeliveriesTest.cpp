// Deliveries of lent goods: picked from the lend-outs of one customer, kept a
// line per product whose stored line stays in place, the lent lines' turned
// quantities and amounts moved inside the save and never past what was lent,
// a lend-return bill giving the goods back on paper; no stock moves.
#include "tests/modules/sales-deliveries/DeliveriesFixture.h"

#include "modules/sales-deliveries/deliveries/TTBC003_TBC009ImportDlg.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/db/Field.h"
#include "platform/ui/Edits.h"
#include "tests/support/LogIn.h"
#include "platform/ui/Action.h"
#include "platform/ui/Screenshot.h"
#include "framework/forms/queryinput/TvqQueryInputDialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace orvia;
using namespace orvia::modules::sales_deliveries;
using namespace orvia::testing;

namespace {

class LendOutDeliveriesTest : public DeliveriesTest {
protected:
    void SetUp() override
    {
        DeliveriesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Stored as the account set stores days, so that a range starting today finds them.
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00.000"));
        // JC1 lent S1 10 of 9001 at 20 and 5 at 22, JC2 4 at 20; JC3 lent S2; NJ1 lent S1 inside the group.
        const char* bills[][3] = {{"TBC009", "JC1", "S1"}, {"TBC009", "JC2", "S1"}, {"TBC009", "JC3", "S2"}, {"TBC009_3", "NJ1", "S1"}};
        for (const auto& b : bills)
            direct(QStringLiteral("INSERT INTO TBC009 (BlKindNo, BlNo, OperationDt, ComNo, DeptNo, EmpNo, CAUnitNo, DepotNo, RecManNo, "
                                  "SquareManTypeNo, BlProcStateNo, BlActStateNo) VALUES ('%1', '%2', '%3', 'C9', 'D9', 'E9', '%4', 'K9', "
                                  "'E9', 'WLDW', 'REA', 'Active')")
                       .arg(QLatin1String(b[0]), QLatin1String(b[1]), today, QLatin1String(b[2])));
        const char* lines[][6] = {{"TBC009", "JC1", "1", "10", "20", "200"}, {"TBC009", "JC1", "2", "5", "22", "110"},
                                  {"TBC009", "JC2", "1", "4", "20", "80"},   {"TBC009", "JC3", "1", "4", "20", "80"},
                                  {"TBC009_3", "NJ1", "1", "2", "20", "40"}};
        for (const auto& l : lines)
            direct(QStringLiteral("INSERT INTO TBC010 (BlKindNo, BlNo, RowNo, RowMark, PrdWithinNo, MainMeasUnitNo, Num, Price, TxSum, "
                                  "Taxrate, UnTxSum, Tax, BlnCost, AddupTurnNum, AddupOutInNum) VALUES ('%1', '%2', %3, %3, '9001', '71', %4, "
                                  "%5, %6, 0.13, %6, 0, 8.85 * %4, 0, 0)")
                       .arg(QLatin1String(l[0]), QLatin1String(l[1]), QLatin1String(l[2]), QLatin1String(l[3]), QLatin1String(l[4]),
                            QLatin1String(l[5])));
        direct(QStringLiteral("INSERT INTO TAF080 (OperationTypeNo, OperationTypeCode, OperationTypeName, BlKindNo, StopUseState) "
                              "VALUES ('TBC009_2_9', 'HR', '借出还入', 'TBC009_2', 1)"));
    }
    // A delivery picked from the given lend-outs of the kind (bills of another customer refused on the way).
    std::unique_ptr<DeliveryForm> picked(const QString& kind, const QStringList& marked, QStringList* offered = nullptr)
    {
        auto form = make<DeliveryForm>(1000, 700);
        form->runPickDialog = asUser<TTBC003_TBC009ImportDlg>([&](TTBC003_TBC009ImportDlg& dlg) {
            dlg.ChooseSourceKind(kind);
            dlg.Conditions.company->SetValue(QStringLiteral("C9"));
            dlg.Conditions.from->setDate(QDate(2026, 1, 1));
            dlg.Conditions.to->setDate(QDate::currentDate());
            confirmPopup(dlg);
            dlg.ActionQuery->trigger();
            if (offered) {
                *offered = listOf(dlg.ImportMasterEx, {"BlNo"});
                offered->sort();
            }
            while (dlg.MarkedCount() > 0) dlg.MarkTitleClick();
            for (const QString& no : marked) {
                if (!dlg.ImportMasterEx.Locate(QStringLiteral("BlNo"), Variant(no))) continue;
                dlg.ToggleCurrentMark();
            }
            dlg.btnActionImport->click();
        });
        EXPECT_TRUE(form->AppendFromLendOuts());
        EXPECT_EQ(form->GetFormState(), FormStates::Append);
        return form;
    }
    // The rows from the lent lines (lend-out/row mark) get these quantities, at their open prices.
    static void sell(DeliveryForm& form, std::map<QString, double> quantities)
    {
        for (form.datasetDetail.First(); !form.datasetDetail.Eof(); form.datasetDetail.Next()) {
            const QString line = form.datasetDetail.FieldByName(QStringLiteral("ShiftToBN")).AsString().trimmed() + u'/' +
                                 form.datasetDetail.FieldByName(QStringLiteral("ShiftToBlRowMark")).AsString().trimmed();
            if (!quantities.count(line)) continue;
            const double num = quantities[line];
            const Currency price = form.datasetDetail.FieldByName(QStringLiteral("Price")).AsCurrency();
            form.datasetDetail.Edit();
            type(form.datasetDetail, "Num", Variant(num));
            type(form.datasetDetail, "TxSum", Variant((price * Currency::fromDouble(num)).rounded(2)));
            form.datasetDetail.Post();
        }
    }
    // "turned/turned sum" of each lent line of JC1 and JC2, in order; a null sum shows "-".
    QString turned()
    {
        QStringList out;
        for (const auto& [no, mark] : {std::pair{"JC1", 1}, std::pair{"JC1", 2}, std::pair{"JC2", 1}}) {
            const Variant sum = scalar(QStringLiteral("SELECT AddupTurnTxSum FROM TBC010 WHERE BlKindNo = 'TBC009' AND BlNo = '%1' AND "
                                                      "RowMark = %2").arg(QLatin1String(no)).arg(mark));
            out << QStringLiteral("%1/%2")
                       .arg(scalar(QStringLiteral("SELECT AddupTurnNum FROM TBC010 WHERE BlKindNo = 'TBC009' AND BlNo = '%1' AND RowMark = %2")
                                       .arg(QLatin1String(no))
                                       .arg(mark))
                                .toDouble())
                       .arg(sum.isNull() ? QStringLiteral("-") : QString::number(sum.toDouble()));
        }
        return out.join(u' ');
    }
    // What the lend-return of the delivery gives back: "lent line/quantity/sum/untaxed" per line, with its kind and state.
    QString lendReturn(const QString& no)
    {
        QStringList out;
        auto rows = db->query(QStringLiteral("SELECT M.BlKindNo, M.BlProcStateNo, L.ShiftToBN, L.ShiftToBlRowMark, L.Num, L.TxSum, L.UnTxSum "
                                             "FROM TBC018 K INNER JOIN TBC010 L ON L.BlNo = K.ReturnInBN AND L.RowMark = K.ReturnInRowMark "
                                             "INNER JOIN TBC009 M ON M.BlKindNo = L.BlKindNo AND M.BlNo = L.BlNo WHERE K.SellBlKindNo = 'TBC003' "
                                             "AND K.SellBN = '%1' ORDER BY L.ShiftToBN, L.ShiftToBlRowMark").arg(no));
        while (rows->next())
            out << QStringLiteral("%1 %2 %3/%4/%5/%6/%7")
                       .arg(rows->getString(0).trimmed(), rows->getString(1).trimmed(), rows->getString(2).trimmed())
                       .arg(rows->getInt64(3))
                       .arg(rows->getDouble(4))
                       .arg(rows->getDouble(5))
                       .arg(rows->getDouble(6));
        return out.join(u"; ");
    }
    // "product/quantity/sum/price/row mark" of each stored line of the delivery.
    QString storedLines(const QString& no)
    {
        QStringList out;
        auto rows = db->query(QStringLiteral("SELECT PrdWithinNo, Num, TxSum, Price, RowMark FROM TBC004 WHERE BlKindNo = 'TBC003' AND "
                                             "BlNo = '%1' ORDER BY RowNo").arg(no));
        while (rows->next())
            out << QStringLiteral("%1/%2/%3/%4/%5")
                       .arg(rows->getString(0).trimmed())
                       .arg(rows->getDouble(1))
                       .arg(rows->getDouble(2))
                       .arg(rows->getDouble(3))
                       .arg(rows->getInt64(4));
        return out.join(u"; ");
    }
};

TEST_P(LendOutDeliveriesTest, LentLinesAreSoldMergedPerProductAndGoBackOnPaperWithoutMovingStock)
{
    QStringList offered;
    auto form = picked(QStringLiteral("TBC009"), {"JC1", "JC3", "JC2"}, &offered);
    EXPECT_EQ(offered, (QStringList{"JC1", "JC2", "JC3"})) << "the internal lend-out is another kind";
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("CAUnitNo")).AsString(), QStringLiteral("S1"));
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString(), QStringLiteral("TBC009"));
    QStringList rows = listOf(form->datasetDetail, {"ShiftToBN", "ShiftToBlRowMark", "Num", "Price"});
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"JC1/1/10/20", "JC1/2/5/22", "JC2/1/4/20"})) << "JC3 of another customer stays out";
    TAction* addLine = form->Action(QStringLiteral("actAppendDetail"));
    addLine->OnUpdate(addLine);
    EXPECT_FALSE(addLine->isEnabled()) << "the lines are the lent lines: none is added by hand";
    EXPECT_FALSE(saveScreenshot(form->InputDialog() ? static_cast<QWidget*>(form->InputDialog()) : form.get(),
                                QStringLiteral("sales-delivery-lend-out-pull")).isEmpty());
    sell(*form, {{"JC1/1", 3}, {"JC1/2", 2}, {"JC2/1", 4}});
    EXPECT_EQ(save(*form), QString());
    const QString no = deliveryNo();
    // One line of 9 for 184.00; the lent lines carry what was sold; the depot keeps its goods.
    EXPECT_EQ(storedLines(no), QStringLiteral("9001/9/184/20.44/1"));
    EXPECT_EQ(turned(), QStringLiteral("3/60 2/44 4/80"));
    EXPECT_EQ(stock(), 10.0);
    EXPECT_EQ(lendReturn(no), QStringLiteral("TBC009_2 STA JC1/1/3/60/53.1; TBC009_2 STA JC1/2/2/44/38.94; TBC009_2 STA JC2/1/4/80/70.8"));
    const QString returnNo = text(QStringLiteral("SELECT MAX(BlNo) FROM TBC009 WHERE BlKindNo = 'TBC009_2'"));
    EXPECT_TRUE(returnNo.startsWith(QStringLiteral("HR"))) << returnNo.toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT OperationTypeNo FROM TBC009 WHERE BlNo = '%1'").arg(returnNo)), QStringLiteral("TBC009_2_9"));
    const QString lineId = text(QStringLiteral("SELECT CAST(ID AS VARCHAR(20)) FROM TBC004 WHERE BlNo = '%1'").arg(no));

    // Edited, a line per lent line again; saved unchanged, nothing moves twice and the stored line stays.
    editBill(*form, no);
    rows = listOf(form->datasetDetail, {"ShiftToBN", "ShiftToBlRowMark", "Num"});
    EXPECT_EQ(rows, (QStringList{"JC1/1/3", "JC1/2/2", "JC2/1/4"}));
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(turned(), QStringLiteral("3/60 2/44 4/80"));
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(ID AS VARCHAR(20)) FROM TBC004 WHERE BlNo = '%1'").arg(no)), lineId);

    // A return took 1 of the line meanwhile: lowering JC2's share to 1 keeps it, and gives 3 back to JC2.
    direct(QStringLiteral("UPDATE TBC004 SET AddupTurnNum = 1 WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(no));
    form->Query(form->GetStartCondition().LiteralText());
    editBill(*form, no);
    sell(*form, {{"JC2/1", 1}});
    EXPECT_EQ(save(*form), QString());
    EXPECT_EQ(storedLines(no), QStringLiteral("9001/6/122.66/20.44/1"));
    EXPECT_EQ(text(QStringLiteral("SELECT CAST(CAST(AddupTurnNum AS INT) AS VARCHAR(5)) || '/' || CAST(ID AS VARCHAR(20)) FROM TBC004 "
                                  "WHERE BlNo = '%1'").arg(no)),
              QStringLiteral("1/") + lineId);
    EXPECT_EQ(turned(), QStringLiteral("3/60 2/44 1/20"));
    EXPECT_EQ(lendReturn(no), QStringLiteral("TBC009_2 STA JC1/1/3/60/53.1; TBC009_2 STA JC1/2/2/44/38.94; TBC009_2 STA JC2/1/1/20/17.7"));

    // More than JC1's first line lent is refused inside the save, and nothing moves.
    editBill(*form, no);
    sell(*form, {{"JC1/1", 11}});
    EXPECT_TRUE(save(*form).contains(QStringLiteral("数量超出了。")));
    form->Query(form->GetStartCondition().LiteralText());
    EXPECT_EQ(turned(), QStringLiteral("3/60 2/44 1/20"));
    EXPECT_EQ(storedLines(no), QStringLiteral("9001/6/122.66/20.44/1"));

    // Deleted: the lent lines hold nothing turned (and no turned sum), the links and the lend-return are gone.
    direct(QStringLiteral("UPDATE TBC004 SET AddupTurnNum = 0 WHERE BlKindNo = 'TBC003' AND BlNo = '%1'").arg(no));
    form->Query(form->GetStartCondition().LiteralText());
    EXPECT_EQ(deleteRow(*form, "BlNo", no.toUtf8().constData()), QString());
    EXPECT_EQ(turned(), QStringLiteral("0/- 0/- 0/-"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC018")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC009 WHERE BlKindNo = 'TBC009_2'")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM TBC010 WHERE BlKindNo = 'TBC009_2'")), 0);
    EXPECT_EQ(stock(), 10.0);
}

TEST_P(LendOutDeliveriesTest, AnInternalLendOutGoesBackOnItsOwnKindAndTheDepotKeepsItsGoods)
{
    auto form = picked(QStringLiteral("TBC009_3"), {"NJ1"});
    EXPECT_EQ(form->datasetMaster.FieldByName(QStringLiteral("ShiftToBlKindNo")).AsString(), QStringLiteral("TBC009_3"));
    sell(*form, {{"NJ1/1", 2}});
    form->DeliveryTextEdit()->setText(QStringLiteral("送到二楼"));
    // Saved by the ordinary operator, whose delivery writes the lend-out's tables through its own right.
    ASSERT_EQ(logIn(dm->DBConn, 2, seededPassword(2)), 0);
    EXPECT_EQ(save(*form), QString());
    const QString no = deliveryNo();
    EXPECT_EQ(stock(), 10.0) << "an internal lend-out's goods left the depot with it";
    EXPECT_EQ(text(QStringLiteral("SELECT DISTINCT M.BlKindNo FROM TBC018 K INNER JOIN TBC009 M ON M.BlNo = K.ReturnInBN WHERE K.SellBN = '%1'")
                       .arg(no)),
              QStringLiteral("TBC009_4"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT AddupTurnNum FROM TBC010 WHERE BlKindNo = 'TBC009_3' AND BlNo = 'NJ1'")).toDouble(), 2.0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM VBC009 WHERE BlNo = 'NJ1' AND OpenNum = 0 AND TurnStateNo = 0")), 1);
}

} // namespace

ORVIA_BOTH_BACKENDS(LendOutDeliveriesTest);
