/*
 * Keeps the list of raw materials by switching two marks on existing product rows; no product row
 * is inserted or deleted here. The constructor replaces the handlers of the append and delete
 * actions and adds an action for the auxiliary mark. Adding and removing take a similar path:
 * after a check or a question the update runs in an operation scope under the form's kind, is
 * committed, and Query reads the result list again. AddRawMaterial throws its refusals to the
 * caller, while RemoveRawMaterial shows its errors itself.
 */
#include "modules/products/marks/TTAF068_2Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/common/TGoodsCodeRule.h"
#include "modules/products/products/TTAF068SetMarkDialog.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QFrame>

namespace orvia::modules::products {

// Static, since the constructor passes the result to the base class before the form itself exists.
// Editing works on the table TAF068 with the key and the two marks, while the list is read from
// VAF068; ISNULL makes a null mark count as 0 there, which keeps the product out.
TBillFormDescriptor TTAF068_2Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = QStringLiteral("TAF068_3");
    d.KeyField = d.BillNoField = QStringLiteral("PrdWithinNo");
    d.Master = {QStringLiteral("TAF068"), QStringLiteral("SELECT * FROM TAF068"), QStringLiteral("PrdWithinNo,MaterialMark,AssistMaterialMark"),
                QStringLiteral("PrdWithinNo")};
    d.Result = {QStringLiteral("VAF068"), QStringLiteral("SELECT * FROM VAF068 WHERE ISNULL(MaterialMark, 0) = 1"), {},
                QStringLiteral("PrdWithinNo")};
    return d;
}

TTAF068_2Form::TTAF068_2Form(QWidget* parent)
    : TMarkedProductsForm(Describe(), QStringLiteral("VAF068"), {{"AssistMaterialMark", "辅料"}}, false, parent)
{
    setObjectName(QStringLiteral("TAF068_2Form"));
    setWindowTitle(QStringLiteral("原材料设置"));
    // The key is shown but locked: another product comes in through the add dialog, not by editing
    // this one.
    MasterEdit(QStringLiteral("PrdWithinNo"), QStringLiteral("原材料"))->setReadOnly(true);
    auto* mark = new TDBCheckBox(QStringLiteral("辅料"), panSingleTable());
    mark->setObjectName(QStringLiteral("AssistMaterialMark"));
    mark->setDataSource(DataSourceMaster());
    mark->setDataField(QStringLiteral("AssistMaterialMark"));
    static_cast<QFormLayout*>(panSingleTable()->layout())->addRow(QStringLiteral("辅料:"), mark);
    // Both append actions lead to the dialog, since adding means marking a product that already
    // exists.
    for (const char* name : {"actAppend", "actAppendButton"})
        if (TAction* a = Action(QString::fromLatin1(name))) a->OnExecute = [this](TAction*) { addWithDialog(); };
    if (TAction* a = Action(QStringLiteral("actDelete"))) a->OnExecute = [this](TAction*) { RemoveRawMaterial(); };
    if (TAction* a = Action(QStringLiteral("actEdit"))) a->setVisible(true);
    ActionList()->addAction(QStringLiteral("actAssistMaterialMark"), QStringLiteral("辅料标识"), 203)->OnExecute =
        [this](TAction*) { SetAuxiliaryMark(); };
}

std::unique_ptr<TRule> TTAF068_2Form::CreateRule()
{
    return std::make_unique<TGoodsCodeRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult, QString(), QString());
}

// A handler in RunDialog replaces exec(), so it must itself accept or reject the dialog;
// SetAuxiliaryMark reads the result afterwards.
void TTAF068_2Form::runDialog(QDialog& dialog)
{
    if (RunDialog)
        RunDialog(dialog);
    else
        dialog.exec();
}

// The marks are tested here although the dialog offers only fitting products: its list may be out
// of date, and the method is public. A number that does not exist gives no row either and gets the
// same refusal. A null mark counts as 0.
void TTAF068_2Form::AddRawMaterial(const QString& product, bool auxiliary)
{
    if (product.trimmed().isEmpty()) throw EDatabaseError(QStringLiteral("\"原材料\" 不能为空！"));
    TADOConnection& c = DataModule()->DBConn;
    const bills::SqlArgs prd{{QStringLiteral("Prd"), Variant(product)}};
    // Offered are the products that are neither raw materials nor finished products.
    if (bills::openRows(c, QStringLiteral("SELECT PrdWithinNo FROM TAF068 WHERE PrdWithinNo = :Prd AND ISNULL(MaterialMark, 0) = 0 "
                                          "AND ISNULL(FinishedProductMark, 0) = 0"),
                        prd)
            ->IsEmpty())
        throw EDatabaseError(QStringLiteral("该商品已是原材料或是成品，不能增加为原材料！"));
    TOperationScope scope(c, goodsOperation(c, GetBlKindNo(), AppendHandle));
    bills::execute(c, QStringLiteral("UPDATE TAF068 SET MaterialMark = 1, AssistMaterialMark = :Assist WHERE PrdWithinNo = :Prd"),
                   {{QStringLiteral("Assist"), Variant(auxiliary ? 1 : 0)}, prd[0]});
    scope.commit();
    // The new product can be found in the result list only after the new read, so Locate must
    // follow Query.
    Query();
    datasetResult.Locate(QStringLiteral("PrdWithinNo"), Variant(product));
}

void TTAF068_2Form::addWithDialog()
{
    QDialog dialog(this);
    dialog.setObjectName(QStringLiteral("dlgAddMaterial"));
    dialog.setWindowTitle(QStringLiteral("增加原材料"));
    auto* layout = new QFormLayout(&dialog);
    auto* product = new QComboBox(&dialog);
    product->setObjectName(QStringLiteral("PrdWithinNo"));
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT PrdWithinNo, PrdCode, PrdNm FROM TAF068 WHERE StopUseState = 1 AND ISNULL(MaterialMark, 0) = 0 "
                                               "AND ISNULL(FinishedProductMark, 0) = 0 ORDER BY PrdCode"));
    // The empty first entry stands selected at the start; OK without a choice then passes an empty
    // key, which AddRawMaterial refuses.
    product->addItem(QString(), QString());
    for (rows->First(); !rows->Eof(); rows->Next())
        product->addItem(fieldText(*rows, QStringLiteral("PrdCode")) + u' ' + fieldText(*rows, QStringLiteral("PrdNm")),
                         fieldText(*rows, QStringLiteral("PrdWithinNo")));
    layout->addRow(QStringLiteral("原材料:"), product);
    auto* assist = new QCheckBox(QStringLiteral("辅料"), &dialog);
    assist->setObjectName(QStringLiteral("AssistMaterialMark"));
    layout->addRow(assist);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        try {
            // accept() is reached only if nothing was thrown; after a refusal the dialog stays
            // open with its choice for another try.
            AddRawMaterial(product->currentData().toString(), assist->isChecked());
            dialog.accept();
        } catch (const Exception& e) {
            MessageBox(&dialog, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        }
    });
    runDialog(dialog);
}

void TTAF068_2Form::RemoveRawMaterial()
{
    // Copied before the question and the new read, so the update concerns the row that was current
    // at the call.
    const QString product = fieldText(datasetResult, QStringLiteral("PrdWithinNo"));
    if (product.isEmpty()) return;
    // Cancel is the default button, so a bare Enter changes nothing.
    if (MessageBox(this, GetPhrase(1002), GetPhrase(7008), MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK) return;
    try {
        TADOConnection& c = DataModule()->DBConn;
        TOperationScope scope(c, goodsOperation(c, GetBlKindNo(), ModifyHandle));
        // Both marks are cleared together, so the product does not stay auxiliary without being a
        // raw material.
        bills::execute(c, QStringLiteral("UPDATE TAF068 SET MaterialMark = 0, AssistMaterialMark = 0 WHERE PrdWithinNo = :Prd"),
                       {{QStringLiteral("Prd"), Variant(product)}});
        scope.commit();
    } catch (const Exception& e) {
        MessageBox(this, e.message(), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    Query();
}

// Writes nothing itself: the dialog gets the connection, the keys and the column to set. The list
// is read again only if the dialog was accepted.
void TTAF068_2Form::SetAuxiliaryMark()
{
    const QStringList keys = ChosenProducts();
    if (keys.isEmpty()) {
        MessageBox(this, QStringLiteral("请选择商品！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TTAF068SetMarkDialog dialog(DataModule()->DBConn, this);
    dialog.Setup(keys, QStringLiteral("AssistMaterialMark"), QStringLiteral("辅料"), QStringLiteral("非辅料"), QStringLiteral("设置辅料标识"));
    runDialog(dialog);
    if (dialog.result() == QDialog::Accepted) Query();
}

} // namespace orvia::modules::products
