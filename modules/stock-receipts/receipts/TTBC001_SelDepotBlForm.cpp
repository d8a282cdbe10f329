/*
 * Offers the stock-ins of an order that still have an untaken line and hands back only the numbers
 * and depot of those ticked. The constructor gives the base import dialog its queries and field
 * names, ShowForOrder keeps the order and runs the dialog, and FormShow fills the list through
 * GetWhereParams. DoImportMaster then turns the marks into ChosenBillNos and ChosenDepotNo, which
 * the caller reads after ShowForOrder returns.
 */
#include "modules/stock-receipts/receipts/TTBC001_SelDepotBlForm.h"

#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"

namespace orvia::modules::stock_receipts {

// DISTINCT folds several TBC039 rows of one stock-in and order into one row. A stock-in linked to
// two orders still gives two rows, because ShiftToBlNo is selected as well.
TTBC001_SelDepotBlForm::TTBC001_SelDepotBlForm(QWidget* parent) : TvqImportMoreDialog(parent)
{
    setObjectName(QStringLiteral("TTBC001_SelDepotBlForm"));
    setWindowTitle(QStringLiteral("入库单查询"));
    // Stock-ins of orders with a line still open for a receipt.
    MasterSQL = QStringLiteral(
        "SELECT DISTINCT S.BlKindNo, S.BlNo, S.ComNo, C.ComNm, S.DepotNo, W.DepotName, K.ShiftToBlNo FROM TBC039 K INNER JOIN "
        "TBC013 S ON S.BlKindNo = K.BlKindNo AND S.BlNo = K.BlNo LEFT OUTER JOIN TAF022 C ON C.ComNo = S.ComNo LEFT OUTER JOIN "
        "TAF062 W ON W.DepotNo = S.DepotNo WHERE K.BlKindNo = 'TBC013' AND K.ShiftToBlKindNo = 'TBA001' AND EXISTS (SELECT 1 FROM "
        "TBC014 T WHERE T.BlKindNo = K.BlKindNo AND T.BlNo = K.BlNo AND T.ShiftToBlKindNo IS NULL)");
    MasterFields = QStringLiteral("BlNo,ComNm,DepotName");
    // The lines pass the same open test as the EXISTS above, so a partly taken stock-in shows just
    // its untaken lines.
    DetailSQL = QStringLiteral(
        "SELECT T.BlKindNo, T.BlNo, T.RowNo, T.RowMark, T.PrdWithinNo, P.PrdNm, T.Num FROM TBC014 T LEFT OUTER JOIN TAF068 P ON "
        "P.PrdWithinNo = T.PrdWithinNo WHERE T.BlKindNo = 'TBC013' AND T.ShiftToBlKindNo IS NULL");
    DetailFields = QStringLiteral("RowNo,BlNo,PrdNm,Num");
    LinkFields = QStringLiteral("BlNo");
    MasterKeyField = QStringLiteral("BlNo");
    ShiftToBlNoField = QStringLiteral("ShiftToBN");
    MasterLabelTable = QStringLiteral("VBC013");
    DetailLabelTable = QStringLiteral("VBC014");
    SameMarkField = QStringLiteral("DepotNo");
    SameMarkRefusal = QStringLiteral("必须选择相同仓库!");
}

int TTBC001_SelDepotBlForm::ShowForOrder(const QString& order, const std::function<int(TvqDialog&)>& run)
{
    // Emptied first, so a cancelled or failed showing does not leave the previous pick for the
    // caller.
    ChosenBillNos.clear();
    ChosenDepotNo.clear();
    m_order = order.trimmed();
    try {
        PrepareImport();
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return mrCancel;
    }
    return run ? run(*this) : ShowModal();
}

TSqlCondition TTBC001_SelDepotBlForm::GetWhereParams()
{
    // Without an order the term 1=1 holds for every row and the list is not narrowed.
    TSqlCondition c(QStringLiteral("SdB"));
    if (m_order.isEmpty()) return c.sql(QStringLiteral("1=1"));
    return c.sql(QStringLiteral("ShiftToBlNo = ")).value(m_order);
}

void TTBC001_SelDepotBlForm::FormShow()
{
    TvqImportMoreDialog::FormShow();
    Reported([this] { RunQuery(GetWhereParams()); });
}

void TTBC001_SelDepotBlForm::DoImportMaster()
{
    // Nothing is copied: the marked stock-ins are named for the receipt's picker.
    QStringList bills;
    // The walk uses a clone so that the cursor of ImportMasterEx is not moved. Marked bills A1 and
    // A2 give 'A1','A2'; no mark gives an empty text.
    TDataSet marked;
    marked.Clone(ImportMasterEx);
    for (marked.First(); !marked.Eof(); marked.Next())
        if (marked.FieldByName(QStringLiteral("MasterMark")).AsBoolean())
            bills << sql::quotedLiteral(marked.FieldByName(QStringLiteral("BlNo")).AsString().trimmed());
    ChosenBillNos = bills.join(u',');
    ChosenDepotNo = MarkedSameValue();
}

} // namespace orvia::modules::stock_receipts
