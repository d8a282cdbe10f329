#include "modules/products/products/TTAF068Form.h"

#include "framework/common/TextSearchConditions.h"
#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/products/TProductChangeLogDialog.h"
#include "modules/products/products/TProductStockDialog.h"
#include "modules/products/products/TTAF068SetMarkDialog.h"
#include "modules/products/products/TTAF068Rule.h"
#include "modules/products/serials/TTAF068PrdListNoForm.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/grid/GridSelect.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>


namespace orvia::modules::products {

namespace {
const QString Root = QStringLiteral("-1");
const QString Unclassified = QStringLiteral("-2");
constexpr int KeyRole = Qt::UserRole;

QString quoted(const QString& text) { return sql::quotedLiteral(text); }
} // namespace

TBillFormDescriptor TTAF068Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = QStringLiteral("TAF068");
    d.BillKind = QStringLiteral("TAF068");
    d.KeyField = d.BillNoField = QStringLiteral("PrdWithinNo");
    d.Master = {QStringLiteral("TAF068"),
                QStringLiteral("SELECT TAF068.*, TAF075.BrdNo, TAF075.ClsNo FROM TAF068 "
                               "LEFT OUTER JOIN TAF075 ON TAF075.BrdClsNo = TAF068.BrdClsNo"),
                QStringLiteral("PrdWithinNo,PrdNm,PrdCode,MainMeasUnitNo,AssistMeasUnitNo,Taxrate,RecManNo,BrdClsNo,"
                               "PrdCatenaNo,StopUseState,FactNo,MinStock,StockCyc,FinishedProductMark,PartsMark,MaterialMark,"
                               "AssistMaterialMark,OutsourcingMark,HomemadeMark,ConsignMachiningMark,ListNoManageMark,"
                               "ConsultCost,CheckMark,PrdCompleteCheckMark,TiptopStock,PrdWeight,PrdLength,PrdWidth,PrdHeight,"
                               "MinSalePrc,ListNoGroup,PrdSpec,PrdClsNo"),
                QStringLiteral("PrdWithinNo")};
    d.Result = {QStringLiteral("VAF068"), QStringLiteral("SELECT * FROM VAF068"), {}, QStringLiteral("PrdWithinNo")};
    d.Lookups = {{QStringLiteral("MainMeasUnitNo"), QStringLiteral("TAF184")}, {QStringLiteral("BrdNo"), QStringLiteral("TAF064_4")},
                 {QStringLiteral("ClsNo"), QStringLiteral("TAF067_3")}, {QStringLiteral("BrdClsNo"), QStringLiteral("TAF075")},
                 {QStringLiteral("PrdCatenaNo"), QStringLiteral("TAF065")}};
    d.MoneyFields = {QStringLiteral("ConsultCost"), QStringLiteral("MinSalePrc")};
    d.Importable = true;
    return d;
}

TTAF068Form::TTAF068Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAF068Form"));
    setWindowTitle(QStringLiteral("商品编码设置"));
    LayoutFlags = 2; // the record is edited in the form's own panel
    MasterEdit(QStringLiteral("PrdWithinNo"), QStringLiteral("商品编码"))->setReadOnly(true);
    MasterEdit(QStringLiteral("PrdNm"), QStringLiteral("商品名称"));
    MasterEdit(QStringLiteral("PrdCode"), QStringLiteral("商品助记码"));
    for (const auto& [field, code] : Descriptor().Lookups) {
        static const std::pair<const char*, const char*> captions[] = {{"MainMeasUnitNo", "计量单位"}, {"BrdNo", "商品品牌"},
                                                                        {"ClsNo", "商品类别"}, {"BrdClsNo", "品类"},
                                                                        {"PrdCatenaNo", "商品系列"}};
        for (const auto& [f, caption] : captions)
            if (field == QLatin1String(f)) AddMasterLookup(*this, field, QString::fromUtf8(caption), code);
    }
    MasterEdit(QStringLiteral("PrdSpec"), QStringLiteral("商品规格"));
    MasterEdit(QStringLiteral("ConsultCost"), QStringLiteral("参考进价"));
    MasterEdit(QStringLiteral("PrdWeight"), QStringLiteral("商品重量(公斤)"));
    MasterEdit(QStringLiteral("MinStock"), QStringLiteral("最低存量"));
    MasterEdit(QStringLiteral("TiptopStock"), QStringLiteral("最高存量"));
    MasterEdit(QStringLiteral("StockCyc"), QStringLiteral("采购周期"));
    MasterEdit(QStringLiteral("Taxrate"), QStringLiteral("采购税率"));
    MasterEdit(QStringLiteral("FactNo"), QStringLiteral("厂商编码"));
    makeLeftPanel();

    auto* actions = ActionList();
    actions->addAction(QStringLiteral("actSetBrdCls"), QStringLiteral("设置品类"), 203)->OnExecute = [this](TAction*) {
        // The category dialog of the workbench is not offered here: the filter's category is applied.
        SetCategoryOfChosen(cmbCategory->currentData().toString());
    };
    actions->addAction(QStringLiteral("actSetCatena"), QStringLiteral("设置系列"), 203)->OnExecute = [this](TAction*) {
        SetSeriesOfChosen(cmbSeries->currentData().toString());
    };
    actions->addAction(QStringLiteral("actSetListNoManageMark"), QStringLiteral("设置序列号管理标识"), 203)->OnExecute = [this](TAction*) {
        SetProductMark(QStringLiteral("ListNoManageMark"), QStringLiteral("需序列号管理"), QStringLiteral("不需序列号管理"));
    };
    actions->addAction(QStringLiteral("actSetCheckMark"), QStringLiteral("设置入库检验标识"), 203)->OnExecute = [this](TAction*) {
        SetProductMark(QStringLiteral("CheckMark"), QStringLiteral("需入库检验"), QStringLiteral("不需入库检验"));
    };
    actions->addAction(QStringLiteral("actViewLog"), QStringLiteral("查看修改日志"))->OnExecute = [this](TAction*) { ShowChangeLog(); };
    actions->addAction(QStringLiteral("actViewStock"), QStringLiteral("查看库存"))->OnExecute = [this](TAction*) { ShowStock(); };
    actions->addAction(QStringLiteral("actListNoManage"), QStringLiteral("序列号管理"))->OnExecute = [this](TAction*) {
        ShowSerialSettings();
    };
}

void TTAF068Form::makeLeftPanel()
{
    QFrame* left = AddLeftPanel(ClientArea(), QStringLiteral("Splitter1"));
    auto* leftLayout = static_cast<QVBoxLayout*>(left->layout());
    auto* title = new QLabel(QStringLiteral("类别："), left);
    title->setObjectName(QStringLiteral("labTreeTitle"));
    leftLayout->addWidget(title);
    TreeView = new QTreeWidget(left);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    leftLayout->addWidget(TreeView, 1);
    auto* filters = new QFormLayout;
    const auto combo = [&](const char* name, const char* caption) {
        auto* c = new QComboBox(left);
        c->setObjectName(QString::fromLatin1(name));
        filters->addRow(QString::fromUtf8(caption), c);
        return c;
    };
    cmbBrand = combo("cmbBrandFilter", "品牌：");
    cmbCategory = combo("cmbBrdClsFilter", "品类：");
    cmbSeries = combo("cmbCatenaFilter", "系列：");
    edtName = new QLineEdit(left);
    edtName->setObjectName(QStringLiteral("edtPrdNm"));
    filters->addRow(QStringLiteral("名称："), edtName);
    leftLayout->addLayout(filters);

    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this, title](QTreeWidgetItem* item) {
        if (!item) return;
        title->setText(QStringLiteral("类别： ") + item->text(0));
        const QSignalBlocker a(cmbCategory), b(cmbSeries);
        cmbCategory->setCurrentIndex(0);
        cmbSeries->setCurrentIndex(0);
        RefreshProductList();
    });
    connect(cmbBrand, &QComboBox::currentIndexChanged, this, [this] {
        const QSignalBlocker a(cmbCategory), b(cmbSeries);
        cmbCategory->setCurrentIndex(0);
        cmbSeries->setCurrentIndex(0);
        RefreshProductList();
    });
    connect(cmbCategory, &QComboBox::currentIndexChanged, this, [this] {
        const QSignalBlocker b(cmbSeries);
        cmbSeries->setCurrentIndex(0);
        RefreshProductList();
    });
    connect(cmbSeries, &QComboBox::currentIndexChanged, this, [this] { RefreshProductList(); });
    connect(edtName, &QLineEdit::returnPressed, this, [this] { RefreshProductList(); });
}

QStringList TTAF068Form::GetRefreshCodes() const
{
    return {QStringLiteral("TAF068"), QStringLiteral("TAF068_BM"), QStringLiteral("TAF068_TAF091"),
            QStringLiteral("TAF068_TBA010Change"), QStringLiteral("TAF068_FProdMark"), QStringLiteral("TAF068_P"),
            QStringLiteral("TAF068_UnHomemadeMark"), QStringLiteral("TAF068_CCP")};
}

TTAF068Rule* TTAF068Form::rule() const { return static_cast<TTAF068Rule*>(GetRule()); }

std::unique_ptr<TRule> TTAF068Form::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    DataSetTBE001.SetConnection(&dm->DBConn);
    return std::make_unique<TTAF068Rule>(dm->DBConn, Descriptor(), &datasetMaster, &datasetResult, &DataSetTBE001);
}

QString TTAF068Form::selectedNode() const
{
    QTreeWidgetItem* item = TreeView->currentItem();
    return item ? item->data(0, KeyRole).toString() : Root;
}

QString TTAF068Form::GetTreeCondition() const
{
    const QString node = selectedNode();
    if (node.isEmpty() || node == Root) return {};
    if (node == Unclassified) return QStringLiteral("(ISNULL(NoPath,'') = '')");
    return QStringLiteral("(NoPath LIKE %1 ESCAPE '\\')")
        .arg(quoted(QStringLiteral("%/") + LikeContainsPattern(node).mid(1).chopped(1) + QStringLiteral("/%")));
}

QString TTAF068Form::GetBrandCondition() const
{
    QStringList parts;
    const std::tuple<QComboBox*, const char*, const char*> filters[] = {
        {cmbBrand, "PrdBrdNm IS NULL", "PrdBrdNo"}, {cmbCategory, "BrdClsName IS NULL", "BrdClsNo"},
        {cmbSeries, "PrdCatenaName IS NULL", "PrdCatenaNo"}};
    for (const auto& [box, none, field] : filters) {
        const QString value = box->currentData().toString().trimmed();
        if (value.isEmpty()) continue;
        // "0" stands for no brand, category or series.
        parts << (value == u"0" ? QStringLiteral("(%1)").arg(QLatin1String(none))
                                : QStringLiteral("(%1 = %2)").arg(QLatin1String(field), quoted(value)));
    }
    return parts.join(QStringLiteral(" and "));
}

void TTAF068Form::RefreshProductList()
{
    if (!DataModule()) return;
    QStringList parts;
    for (const QString& part : {GetTreeCondition(), GetBrandCondition()})
        if (!part.isEmpty()) parts << part;
    if (const QString words = edtName->text().trimmed(); !words.isEmpty())
        parts << QStringLiteral("(") + BuildWordsLikeCondition(QStringLiteral("PrdNm"), QStringLiteral("and"), words)
                     + QStringLiteral(")");
    Query(parts.isEmpty() ? QStringLiteral("1=1") : parts.join(QStringLiteral(" and ")));
    ShowRecordCount();
}

bool TTAF068Form::SelectTreeNode(const QString& key)
{
    return SelectTreeKey(TreeView, key, KeyRole);
}

void TTAF068Form::RebuildClassTree(const QString& selectKey)
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    const QString keep = selectKey.isEmpty() ? selectedNode() : selectKey;
    const QSignalBlocker block(TreeView);
    TreeView->clear();
    auto* root = new QTreeWidgetItem(TreeView, {QStringLiteral("全部类别")});
    root->setData(0, KeyRole, Root);
    AddProductClassItems(dm->DBConn, root, KeyRole);
    // 待分类 only while some product has no class path; it sorts last.
    auto unclassified = bills::openRows(dm->DBConn, QStringLiteral("SELECT TOP 1 PrdWithinNo FROM VAF068 WHERE ISNULL(NoPath,'') = ''"));
    if (!unclassified->IsEmpty()) {
        auto* item = new QTreeWidgetItem(root, {QStringLiteral("待分类")});
        item->setData(0, KeyRole, Unclassified);
    }
    root->setExpanded(true);
    if (!SelectTreeNode(keep)) TreeView->setCurrentItem(root);
}

void TTAF068Form::ReloadBrandFilters()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    const std::tuple<QComboBox*, const char*, const char*> lists[] = {
        {cmbBrand, "SELECT PrdBrdNo AS ID, PrdBrdNm AS Name FROM TAF064 ORDER BY PrdBrdCode", "无品牌"},
        {cmbCategory, "SELECT BrdClsNo AS ID, BrdClsName AS Name FROM TAF075 WHERE StopUseState = 1 ORDER BY BrdClsCode", "无品类"},
        {cmbSeries, "SELECT PrdCatenaNo AS ID, PrdCatenaName AS Name FROM TAF065 ORDER BY PrdCatenaCode", "无系列"}};
    for (const auto& [box, text, none] : lists) {
        const QSignalBlocker block(box);
        const QString keep = box->currentData().toString();
        box->clear();
        box->addItem(QString(), QString());
        box->addItem(QString::fromUtf8(none), QStringLiteral("0"));
        auto rows = bills::openRows(dm->DBConn, QString::fromUtf8(text));
        for (rows->First(); !rows->Eof(); rows->Next())
            box->addItem(rows->FieldByName(QStringLiteral("Name")).AsString(), fieldText(*rows, QStringLiteral("ID")));
        box->setCurrentIndex(std::max(0, box->findData(keep)));
    }
}

void TTAF068Form::MoveClassTo(const QString& clsNo, const QString& newParent)
{
    try {
        MoveProductClass(DataModule()->DBConn, clsNo, newParent);
    } catch (const Exception& e) {
        MessageBox(this, FailedOperationText(e.message()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
    RebuildClassTree(clsNo);
}

QWidget* TTAF068Form::ShowSerialSettings()
{
    auto* window = findChild<TTAF068PrdListNoForm*>();
    if (!window) {
        window = new TTAF068PrdListNoForm(this);
        window->setWindowFlag(Qt::Window);
        window->setDataModule(DataModule());
        window->Permission = Permission;
        window->Initialize();
    }
    window->show();
    window->raise();
    return window;
}

void TTAF068Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    ReloadBrandFilters();
    RebuildClassTree();
    RefreshProductList();
}

void TTAF068Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster && &dataSet != &datasetResult) return;
    SetDisplayLabels(dataSet, QStringLiteral("VAF068"));
    FillMissingLabels(dataSet, {{"PrdWithinNo", "商品编码"}, {"PrdNm", "商品名称"}, {"PrdCode", "商品助记码"},
                                {"MainMeasUnitNo", "计量单位"}, {"MainMeasUnitName", "计量单位"}, {"BrdClsName", "品类"},
                                {"PrdBrdNm", "商品品牌"}, {"ClsName", "商品类别"}, {"PrdCatenaName", "商品系列"},
                                {"Taxrate", "税率"}, {"BrdClsNo", "品类"}, {"PrdClsNo", "商品类别"}, {"PrdSpec", "商品规格"},
                                {"StopUseState", "启用"}});
    if (&dataSet != &datasetMaster) return;
    m_fieldLinks.clear();
    for (const char* name : {"BrdNo", "ClsNo"})
        if (TField* f = datasetMaster.FindField(QString::fromLatin1(name)))
            m_fieldLinks.push_back(f->OnChange.connect([this](TField&) { ResolveCategory(); }));
}

void TTAF068Form::ResolveCategory()
{
    if (m_resolving || (FormState != FormStates::Append && FormState != FormStates::Edit)) return;
    m_resolving = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_resolving};
    const QString brand = fieldText(datasetMaster, QStringLiteral("BrdNo"));
    const QString cls = fieldText(datasetMaster, QStringLiteral("ClsNo"));
    if (!IsFunctionInUse(QStringLiteral("50"), &DataModule()->DBConn)) {
        datasetMaster.FieldByName(QStringLiteral("PrdClsNo")).SetValue(cls.isEmpty() ? Variant::null() : Variant(cls));
        return;
    }
    datasetMaster.FieldByName(QStringLiteral("BrdClsNo")).SetValue(Variant(QString()));
    if (brand.isEmpty() || cls.isEmpty()) return;
    datasetMaster.FieldByName(QStringLiteral("BrdClsNo")).SetValue(Variant(FindOrCreateCategory(DataModule()->DBConn, brand, cls)));
}

void TTAF068Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    const QSignalBlocker block(this);
    m_resolving = true;
    for (const auto& [field, value] : std::initializer_list<std::pair<const char*, Variant>>{
             {"StopUseState", Variant(true)}, {"Taxrate", Variant(0)}, {"ListNoManageMark", Variant(false)},
             {"CheckMark", Variant(false)}, {"OutsourcingMark", Variant(false)}, {"FinishedProductMark", Variant(false)},
             {"PartsMark", Variant(false)}, {"AssistMaterialMark", Variant(false)}, {"MaterialMark", Variant(false)},
             {"HomemadeMark", Variant(false)}, {"ConsignMachiningMark", Variant(false)},
             {"PrdCompleteCheckMark", Variant(false)}})
        if (TField* f = datasetMaster.FindField(QString::fromLatin1(field))) f->SetValue(value);
    m_resolving = false;
    // A new product starts with the tax rate of the operator's newest one.
    auto last = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT TOP 1 Taxrate FROM TAF068 WHERE RecManNo = :Emp ORDER BY PrdWithinNo DESC"),
                                {{QStringLiteral("Emp"), Variant(DataModule()->LoginInfo.HandlerNo)}});
    if (!last->IsEmpty() && !last->Fields(0).IsNull()) datasetMaster.FieldByName(QStringLiteral("Taxrate")).SetValue(last->Fields(0).Value());
    loadPictures();
}

void TTAF068Form::loadPictures()
{
    const QString number = fieldText(datasetMaster, QStringLiteral("PrdWithinNo"));
    DataSetTBE001.Close();
    DataSetTBE001.SetConnection(&DataModule()->DBConn);
    DataSetTBE001.SetCommandText(QStringLiteral("SELECT * FROM TBE001 WHERE PrdWithinNo = %1 ORDER BY ListSn")
                                     .arg(number.isEmpty() ? QStringLiteral("NULL") : quoted(number)));
    DataSetTBE001.Open();
}

void TTAF068Form::DoEdit()
{
    TvqBaseCustomizeTableForm::DoEdit();
    if (TField* rate = datasetMaster.FindField(QStringLiteral("Taxrate")); rate && rate->IsNull()) rate->SetValue(Variant(0));
    if (TTAF068Rule* r = rule()) {
        r->OldPrdWithinNo = fieldText(datasetMaster, QStringLiteral("PrdWithinNo"));
        r->OldPrdNm = fieldText(datasetMaster, QStringLiteral("PrdNm"));
    }
    loadPictures();
}

bool TTAF068Form::CheckBeforePost()
{
    if (FormState != FormStates::Append && FormState != FormStates::Edit) return true;
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    m_resolving = true;
    datasetMaster.FieldByName(QStringLiteral("RecManNo")).SetValue(Variant(DataModule()->LoginInfo.HandlerNo));
    if (const QString cls = fieldText(datasetMaster, QStringLiteral("ClsNo")); !cls.isEmpty())
        datasetMaster.FieldByName(QStringLiteral("PrdClsNo")).SetValue(Variant(cls));
    m_resolving = false;
    return true;
}

void TTAF068Form::DoPost()
{
    const QString saved = fieldText(datasetMaster, QStringLiteral("PrdWithinNo"));
    TvqBaseCustomizeTableForm::DoPost();
    if (!LastPostSaved()) return;
    RebuildClassTree();
    RefreshProductList();
    if (!saved.isEmpty()) datasetResult.Locate(QStringLiteral("PrdWithinNo"), Variant(saved));
}

void TTAF068Form::ShowOperateError(const std::exception& e)
{
    // Two clients saving one code at once: the unique index refuses the second.
    if (isUniqueViolation(e)) {
        TvqBaseCustomizeTableForm::ShowOperateError(EDatabaseError(TTAF068Rule::UniqueCodeMessage));
        return;
    }
    TvqBaseCustomizeTableForm::ShowOperateError(e);
}

QStringList TTAF068Form::ChosenProducts() { return OperateKeyList(*this); }

namespace {
// One statement over the chosen products, its values parameters.
void updateChosen(TADOConnection& connection, const QString& assignment, const Variant& value, const QStringList& keys)
{
    bills::SqlArgs args{{QStringLiteral("V"), value}};
    QStringList marks;
    for (int i = 0; i < keys.size(); ++i) {
        marks << QStringLiteral(":K%1").arg(i);
        args.emplace_back(QStringLiteral("K%1").arg(i), Variant(keys[i]));
    }
    TOperationScope tx(connection, goodsOperation(connection, QStringLiteral("TAF068"), ModifyHandle));
    bills::execute(connection, QStringLiteral("UPDATE TAF068 SET %1 = :V WHERE PrdWithinNo IN (%2)").arg(assignment, marks.join(u',')),
                   args);
    tx.commit();
}
} // namespace

void TTAF068Form::SetCategoryOfChosen(const QString& category)
{
    const QStringList keys = ChosenProducts();
    if (keys.isEmpty()) {
        MessageBox(this, QStringLiteral("请选择商品！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (keys.size() > 500
        && MessageBox(this, QStringLiteral("您选择的商品记录数大于500，\r\n这将会使此操作的执行时间变长，\r\n是否继续操作？"),
                      QStringLiteral("提示"), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)
               != IDYES)
        return;
    try {
        updateChosen(DataModule()->DBConn, QStringLiteral("BrdClsNo"),
                     category.isEmpty() || category == u"0" ? Variant::null() : Variant(category), keys);
    } catch (const std::exception&) {
        MessageBox(this, QStringLiteral("保存数据失败"), QStringLiteral("信息"), MB_OK | MB_ICONERROR);
        return;
    }
    if (RowSelect()) RowSelect()->UnselectAll();
    RefreshProductList();
}

void TTAF068Form::SetSeriesOfChosen(const QString& series)
{
    const QStringList keys = ChosenProducts();
    if (keys.isEmpty()) {
        MessageBox(this, QStringLiteral("请选择商品！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    const QString current = fieldText(datasetResult, QStringLiteral("PrdWithinNo"));
    try {
        updateChosen(DataModule()->DBConn, QStringLiteral("PrdCatenaNo"),
                     series.isEmpty() || series == u"0" ? Variant::null() : Variant(series), keys);
    } catch (const std::exception&) {
        MessageBox(this, GetPhrase(7309), GetPhrase(7008) + QStringLiteral("(7309)"), MB_OK | MB_ICONERROR);
        return;
    }
    MessageBox(this, GetPhrase(2024), GetPhrase(7008) + QStringLiteral("(2024)"), MB_OK | MB_ICONINFORMATION);
    RefreshProductList();
    if (!current.isEmpty()) datasetResult.Locate(QStringLiteral("PrdWithinNo"), Variant(current));
}

void TTAF068Form::SetProductMark(const QString& column, const QString& setCaption, const QString& clearCaption)
{
    const QStringList keys = ChosenProducts();
    if (keys.isEmpty()) {
        MessageBox(this, QStringLiteral("请选择商品！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
        return;
    }
    TTAF068SetMarkDialog dialog(DataModule()->DBConn, this);
    dialog.Setup(keys, column, setCaption, clearCaption, QStringLiteral("设置") + setCaption.mid(1) + QStringLiteral("标识"));
    if (RunDialog)
        RunDialog(dialog);
    else
        dialog.exec();
    // Only a confirmed mark changes the list.
    if (dialog.result() == QDialog::Accepted) RefreshProductList();
}

void TTAF068Form::ShowChangeLog()
{
    TProductChangeLogDialog dialog(DataModule()->DBConn, this);
    RunDialog ? RunDialog(dialog) : void(dialog.exec());
}

void TTAF068Form::ShowStock()
{
    if (!datasetResult.Active()) return;
    const QStringList keys = ChosenProducts();
    if (keys.isEmpty()) return;
    TProductStockDialog dialog(DataModule()->DBConn, keys, this);
    RunDialog ? RunDialog(dialog) : void(dialog.exec());
    if (RowSelect()) RowSelect()->UnselectAll();
}

} // namespace orvia::modules::products
