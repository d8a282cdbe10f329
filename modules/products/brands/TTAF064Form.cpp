/*
 * Maintains product brands and shows beside them the product classes in which the current brand
 * occurs. The constructor sets up the descriptor, the edits, the side panel and the hidden picture
 * controls; FormShow then sets m_shown, before which neither the class list nor the panel reacts
 * to the brand dataset. From then on each scroll of the result dataset reloads the classes and,
 * while browsing, sets the form state again. A chosen picture waits in Picture, which the rule
 * made by CreateRule reaches through a pointer.
 */
#include "modules/products/brands/TTAF064Form.h"

#include "framework/controls/GridRoutines.h"
#include "platform/ui/DBControls.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/brands/TTAF064Rule.h"
#include "framework/data/bills/BillSql.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/common/TSetHoverButton.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/grid/DBGrid.h"

#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvia::modules::products {

namespace {

// Entries offered through "设置" alone, or not at all.
void hideUnoffered(TTAF064Form& form)
{
    HideToolBarActions(form, {"actQuery", "actPrinter", "ActMenuPrint", "actPrintDesign", "actPreview", "ActBatPrint", "actFirst",
                              "actPrior", "actNext", "actLast", "actSetStart", "actSetStop", "actExport", "actImport",
                              "actBillRemark", "actViewCol", "ActColumnView", "actExamine", "actDyOperate", "VQ_2_actDyOperate"});
}

} // namespace

// Records are maintained in TAF064 under PrdBrdNo, while the result list reads VAF064.
TBillFormDescriptor TTAF064Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF064");
    d.KeyField = d.BillNoField = QStringLiteral("PrdBrdNo");
    d.Master = {QStringLiteral("TAF064"), QStringLiteral("SELECT * FROM TAF064"), QStringLiteral("PrdBrdNo,PrdBrdNm,PrdBrdCode,StopUseState"),
                QStringLiteral("PrdBrdNo")};
    d.Result = {QStringLiteral("VAF064"), QStringLiteral("SELECT * FROM VAF064"), {}, QStringLiteral("PrdBrdNm")};
    // The last entry of each condition is the name of its edit. The constructor creates the edits
    // under the same names, so a name has to be changed in both places.
    d.QueryConditions = {{QStringLiteral("PrdBrdNo"), QStringLiteral("="), QStringLiteral("wwDBEdit4")},
                         {QStringLiteral("PrdBrdNm"), QStringLiteral("like"), QStringLiteral("wwDBEdit5")},
                         {QStringLiteral("PrdBrdCode"), QStringLiteral("like"), QStringLiteral("wwDBEdit6")}};
    return d;
}

TTAF064Form::TTAF064Form(QWidget* parent)
    : TGoodsCodeForm(Describe(), QStringLiteral("VAF064"),
                     {{"PrdBrdNo", "商品品牌编码"}, {"PrdBrdNm", "商品品牌名称"}, {"PrdBrdCode", "商品品牌助记码"}, {"StopUseState", "启用"}},
                     parent)
{
    setObjectName(QStringLiteral("TAF064Form"));
    setWindowTitle(QStringLiteral("商品品牌编码"));
    m_codes << QStringLiteral("TAF064_2") << QStringLiteral("TAF064_3") << QStringLiteral("TAF064_4");
    // The brand number is shown but cannot be typed in.
    MasterEdit(QStringLiteral("PrdBrdNo"), QStringLiteral("商品品牌编码"))->setReadOnly(true);
    MasterEdit(QStringLiteral("PrdBrdNm"), QStringLiteral("商品品牌名称"));
    MasterEdit(QStringLiteral("PrdBrdCode"), QStringLiteral("商品品牌助记码"));
    AddConditionEdits(panCondition(), {{"wwDBEdit4", "商品品牌编码:"}, {"wwDBEdit5", "商品品牌名称:"}, {"wwDBEdit6", "商品品牌简称:"}});
    // The number edit takes digits, signs and the point only.
    if (auto* number = panCondition()->findChild<QLineEdit*>(QStringLiteral("wwDBEdit4")))
        number->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9+\\-.]*")), number));
    AddQuickFilter(QStringLiteral("PrdBrdCode"), QStringLiteral("品牌:"), {QStringLiteral("PrdBrdCode"), QStringLiteral("PrdBrdNm")},
                   TGoodsQuickFilter::Match::TrimmedFilled);

    PanelCls = AddSidePanel(ClientArea(), QStringLiteral("Splitter1"), QStringLiteral("PanelCls"), false);
    // The cast is unchecked and relies on AddSidePanel giving the panel a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(PanelCls->layout());
    Label11 = new QLabel(QStringLiteral("包含类别 "), PanelCls);
    Label11->setObjectName(QStringLiteral("Label11"));
    layout->addWidget(Label11);
    // Connected once: LoadBrandClasses closes and reopens this same dataset, so the grid keeps its
    // source.
    m_classSource.setDataSet(&ClsDataSet);
    DBGridEh1 = new TDBGrid(PanelCls);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->SetDataSource(&m_classSource);
    layout->addWidget(DBGridEh1, 1);
    datasetResult.AfterScroll.add([this](TDataSet&) {
        LoadBrandClasses();
        // Whether edit and delete are enabled depends on the current brand, so leaving or reaching
        // brand 0 has to evaluate them again. Outside browsing the state is left alone, so that a
        // running input is not disturbed.
        if (FormState == FormStates::Browse) SetFormState(FormState);
    });

    // The picture controls stay hidden: the picture is saved only when the control holds one.
    QWidget* input = panSingleTable();
    auto* pictureLabel = new QLabel(QStringLiteral("商品品牌图片:"), input);
    pictureLabel->setObjectName(QStringLiteral("labPrdBrdImage"));
    auto* frame = new QFrame(input);
    frame->setObjectName(QStringLiteral("PrdBrdImageFrame"));
    frame->setFrameShape(QFrame::Box);
    PrdBrdImage = new QLabel(frame);
    PrdBrdImage->setObjectName(QStringLiteral("PrdBrdImage"));
    TAction* choose = ActionList()->addAction(QStringLiteral("ActSelPic"), QStringLiteral("选择图片"));
    choose->OnExecute = [this](TAction*) { ActSelPicExecute(); };
    auto* chooseButton = new QToolButton(input);
    chooseButton->setObjectName(QStringLiteral("btnSelPic"));
    chooseButton->setText(QStringLiteral("..."));
    chooseButton->setToolTip(QStringLiteral("选择图片"));
    connect(chooseButton, &QToolButton::clicked, choose, &QAction::trigger);
    for (QWidget* w : {static_cast<QWidget*>(pictureLabel), static_cast<QWidget*>(frame), static_cast<QWidget*>(chooseButton)}) w->hide();

    SetBtn = AddSetHoverButton(*this, {"actAppend", "actDelete", "actEdit"});
    hideUnoffered(*this);
}

// Hides the entries once more after the rights have been applied, so the result does not depend on
// what that step did to them.
void TTAF064Form::AfterApplyRights()
{
    TGoodsCodeForm::AfterApplyRights();
    hideUnoffered(*this);
}

// The parameters are not used: whichever object is asked for, the form runs modally with its input
// dialog only.
void TTAF064Form::ShowObject(const QString&, const Variant&, const QString&)
{
    UseInputDialogOnly();
    ShowModal();
}

void TTAF064Form::ActSelPicExecute()
{
    // The input dialog would cover the file dialog while it stays on top.
    QWidget* dialog = InputDialog();
    const bool onTop = dialog && dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    // Changing a window flag makes Qt hide the widget, which is why the dialog needs show() after
    // the flag is restored below. That happens before the checks on the file, so the dialog also
    // returns when the choice is cancelled.
    if (onTop) dialog->setWindowFlag(Qt::WindowStaysOnTopHint, false);
    const QString file = ChoosePictureFile ? ChoosePictureFile()
                                           : QFileDialog::getOpenFileName(this, QStringLiteral("选择图片"), QString(),
                                                                          QStringLiteral("图片 (*.jpg *.jpeg *.bmp *.png)"));
    if (onTop) {
        dialog->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        dialog->show();
    }
    if (file.isEmpty()) return;
    QImage image(file);
    // A file that cannot be read as an image leaves the earlier picture in place.
    if (image.isNull()) return;
    // The image kept here is what the rule sees; the label only displays it.
    Picture = image;
    PrdBrdImage->setPixmap(QPixmap::fromImage(image));
}

void TTAF064Form::FormShow()
{
    TGoodsCodeForm::FormShow();
    // Set after the base class has run. Scrolls during that step load no classes, so the panel and
    // the classes are brought up explicitly below.
    m_shown = true;
    hideUnoffered(*this);
    if (InputOnly) return; // the new brand's input ran modally
    ArrangePanels();
    LoadBrandClasses();
    // With no brands at all there is nothing to browse, so the input of a first one starts at
    // once.
    if (datasetResult.Active() && datasetResult.IsEmpty()) ExecuteAppend();
}

void TTAF064Form::DataSetOpened(TDataSet& dataSet)
{
    TGoodsCodeForm::DataSetOpened(dataSet);
    // A delete through the relation window may have taken the last category.
    if (&dataSet == &datasetResult && m_shown) ArrangePanels();
}

// Shows the class panel only if at least one class marked as last, with StopUseState 1, is used in
// TAF075 by whatever brand. One row is enough to decide this.
void TTAF064Form::ArrangePanels()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    auto any = bills::openRows(dm->DBConn, QStringLiteral("SELECT TOP 1 ClsNo FROM TAF067 WHERE StopUseState = 1 AND LastClsMark = 1 "
                                                         "AND ClsNo IN (SELECT ClsNo FROM TAF075)"));
    PanelCls->setVisible(!any->IsEmpty());
    // The brands keep 350 pixels at the left while the classes are shown.
    if (auto* split = qobject_cast<QSplitter*>(PanelCls->parentWidget()); split && PanelCls->isVisibleTo(this))
        split->setSizes({350, std::max(split->width() - 350, 100)});
}

// Reads the classes that TAF075 links to the current brand. It does nothing before the form has
// been shown.
void TTAF064Form::LoadBrandClasses()
{
    TvqDM* dm = DataModule();
    if (!dm || !m_shown) return;
    // Without a current brand the condition 1 = 2 gives an empty result with the same columns, so
    // the labels and hidden fields below still find their fields. That query has no Brand
    // parameter, which is why the value is set only in the other case.
    const bool none = !datasetResult.Active() || datasetResult.IsEmpty();
    ClsDataSet.Close();
    ClsDataSet.SetConnection(&dm->DBConn);
    ClsDataSet.SetLockType(ltBatchOptimistic);
    ClsDataSet.SetCommandText(
        QStringLiteral("SELECT ClsNo AS ID2, ClsNo, ClsCd, ClsName, ParentClsNo, NoPath, "
                       "(CASE WHEN (ClsCd IS NULL) OR (ClsCd = '') THEN ClsName ELSE ClsCd || ' ' || ClsName END) AS DisPlayTreeList, ListSn "
                       "FROM TAF067 WHERE StopUseState = 1 AND LastClsMark = 1 AND %1 ORDER BY ClsCd, ClsName")
            .arg(none ? QStringLiteral("1 = 2") : QStringLiteral("ClsNo IN (SELECT ClsNo FROM TAF075 WHERE BrdNo = :Brand)")));
    if (!none) ClsDataSet.Parameters().ParamByName(QStringLiteral("Brand")).SetValue(Variant(fieldText(datasetResult, QStringLiteral("PrdBrdNo"))));
    ClsDataSet.Open();
    SetDisplayLabels(ClsDataSet, QStringLiteral("VAF067"));
    FillMissingLabels(ClsDataSet, {{"ID2", "序号"}, {"ClsName", "商品类别名称"}, {"ClsCd", "商品类别助记码"}});
    for (const char* hidden : {"ClsNo", "ParentClsNo", "NoPath", "DisPlayTreeList", "ListSn"})
        ClsDataSet.FieldByName(QString::fromLatin1(hidden)).SetVisible(false);
    ShowColumnsAsFields(*DBGridEh1);
    NumberRows(ClsDataSet, QStringLiteral("ID2"));
}

void TTAF064Form::SetFormState(uint8_t state)
{
    // The base class goes first because the lines below only switch actions off; run earlier, they
    // could be undone by it.
    TGoodsCodeForm::SetFormState(state);
    // A picture chosen goes with the input it was chosen in, not with the next brand.
    if (state == FormStates::Browse && !Picture.isNull()) {
        Picture = QImage();
        PrdBrdImage->clear();
    }
    // Brand 0 stands for "no brand": it is neither changed nor deleted.
    if (datasetResult.Active() && !datasetResult.IsEmpty() && fieldText(datasetResult, QStringLiteral("PrdBrdNo")) == u"0")
        for (const char* name : {"actEdit", "actDelete"})
            if (TAction* a = Action(QString::fromLatin1(name))) a->setEnabled(false);
}

// The rule works on the form's own datasets and picture through pointers. A picture chosen after
// the rule was made is therefore seen by it, and the form has to outlive the rule.
std::unique_ptr<TRule> TTAF064Form::CreateRule()
{
    auto rule = std::make_unique<TTAF064Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
    rule->Picture = &Picture;
    OfferRelations(*rule, QStringLiteral("TAF064"), QStringLiteral("PrdBrdNm"));
    return rule;
}

} // namespace orvia::modules::products
