#include "modules/customers/classes/TClassTreeForms.h"

#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/customers/common/CustomerFormParts.h"
#include "modules/customers/common/TCustomerTreeRule.h"
#include "platform/db/Field.h"
#include "framework/controls/TNavigateTreeView.h"
#include "framework/data/bills/BillSql.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "framework/forms/TvqCodeInputDialog.h"
#include "platform/ui/DBControls.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
QString likePrefix(const QString& path) { return orvia::TNavigateTreeView::LikePrefixPattern(path); }
}

namespace orvia::modules::customers {

TDimensionTreeForm::TDimensionTreeForm(const TBillFormDescriptor& descriptor, QString viewName,
                                       std::vector<std::pair<const char*, const char*>> captions, QWidget* parent)
    : TCustomerTreeForm(descriptor, std::move(viewName), {}, std::move(captions), parent)
{
    PanelWD = new QFrame(this);
    PanelWD->setObjectName(QStringLiteral("PanelWD"));
    auto* bar = new QHBoxLayout(PanelWD);
    bar->setContentsMargins(6, 2, 6, 2);
    bar->addWidget(new QLabel(QStringLiteral("维度:"), PanelWD));
    vqDBLookUpComboBox23 = new QComboBox(PanelWD);
    vqDBLookUpComboBox23->setObjectName(QStringLiteral("vqDBLookUpComboBox23"));
    vqDBLookUpComboBox23->setMinimumWidth(160);
    bar->addWidget(vqDBLookUpComboBox23);
    bar->addStretch(1);
    // Right below the tool bar.
    if (auto* outer = qobject_cast<QVBoxLayout*>(ClientArea()->layout())) outer->insertWidget(0, PanelWD);
    PanelWD->hide();
    if (TAction* a = Action(QStringLiteral("actAppendPanrent"))) a->setText(QStringLiteral("新增维度"));
    if (TAction* a = Action(QStringLiteral("actAppend")))
        a->setText(descriptor.Master.TableName == u"TAD011" ? QStringLiteral("新增客户分类") : QStringLiteral("新增分类"));
    connect(vqDBLookUpComboBox23, &QComboBox::currentIndexChanged, this, [this] { dimensionChosen(); });
    if (TreeView()) connect(TreeView(), &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* node) { BrowseNode(node); });
}

void TDimensionTreeForm::BrowseNode(QTreeWidgetItem* node)
{
    if (!node) return;
    const QString key = node->data(0, Qt::UserRole).toString();
    if (key == TopKey || node->text(0).trimmed() == u"全部") {
        ShowMessage(u'"' + node->text(0).trimmed() + QStringLiteral("\"节点不能浏览。"));
        return;
    }
    SelectNode(key);
    if (datasetResult.Active() && datasetResult.Locate(GetKeyFieldName(), Variant(key))) ShowInputDialog();
}

QString TDimensionTreeForm::Dimension() const { return vqDBLookUpComboBox23->currentData().toString(); }

void TDimensionTreeForm::SetDimension(const QString& dimensionNo)
{
    const int at = vqDBLookUpComboBox23->findData(dimensionNo.trimmed());
    if (at >= 0) vqDBLookUpComboBox23->setCurrentIndex(at);
}

void TDimensionTreeForm::fillDimensions()
{
    const QSignalBlocker quiet(vqDBLookUpComboBox23);
    const QString kept = Dimension();
    vqDBLookUpComboBox23->clear();
    const TBillFormDescriptor& d = Descriptor();
    auto rows = bills::openRows(DataModule()->DBConn,
                                QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 IS NULL OR %4 = '' ORDER BY %5, ListSn")
                                    .arg(d.KeyField, d.TreeFields.NameField, d.Master.TableName, d.TreeFields.ParentField,
                                         d.TreeFields.NoPathField));
    for (rows->First(); !rows->Eof(); rows->Next())
        vqDBLookUpComboBox23->addItem(rows->Fields(1).AsString(), rows->Fields(0).AsString().trimmed());
    if (!kept.isEmpty()) SetDimension(kept);
}

void TDimensionTreeForm::ApplyMode(int mode)
{
    ShowMode = mode;
    for (const char* name : {"ActHideQueryPan", "actPrinter", "actSetStop", "actSetStart"})
        if (TAction* a = Action(QLatin1String(name))) a->setVisible(false);
    if (mode == 0) return;
    if (TAction* a = Action(QStringLiteral("actAppendPanrent"))) a->setVisible(false);
    if (TAction* a = Action(QStringLiteral("actAppend"))) a->setVisible(true);
    fillDimensions();
    if (mode == 2) {
        setWindowTitle(QStringLiteral("维度设置"));
        if (TreeView()) TreeView()->parentWidget()->hide();
        PanelWD->hide();
    } else {
        PanelWD->show();
        if (!PresetDimensionNo.isEmpty()) SetDimension(PresetDimensionNo);
        // The navigation's area dimension has no classes here.
        if (!PresetClassKey.isEmpty() && !PresetClassKey.contains(QLatin1String("DY"))) SetDimension(PresetClassKey);
    }
    dimensionChosen();
}

void TDimensionTreeForm::ShowWithMode(int mode)
{
    ApplyMode(mode);
    ShowModal();
}

QString TDimensionTreeForm::GetTreeSQL() const
{
    const QString base = BaseTreeSQL();
    if (ShowMode != 1 || Dimension().isEmpty()) return base;
    const QString path = QLatin1Char('/') + Dimension() + QLatin1Char('/');
    return QStringLiteral("SELECT * FROM (%1) AS D WHERE %2 LIKE %3 ESCAPE '\\'")
        .arg(base, Descriptor().TreeFields.NoPathField, sql::quotedLiteral(likePrefix(path)));
}

void TDimensionTreeForm::dimensionChosen()
{
    if (!DataModule() || ShowMode == 0) return;
    ReloadTree();
    if (ShowMode == 1 && !Dimension().isEmpty()) SelectNode(Dimension());
    ApplyResultFilter();
}

void TDimensionTreeForm::ApplyResultFilter()
{
    TCustomerTreeForm::ApplyResultFilter();
    if (ShowMode != 2 || !datasetResult.Active()) return;
    // The dimensions alone.
    const QString parent = Descriptor().TreeFields.ParentField;
    datasetResult.SetFilter(QStringLiteral("%1 IS NULL OR %1 = ''").arg(parent));
    datasetResult.SetFiltered(true);
}

void TDimensionTreeForm::AfterBillSaved()
{
    TCustomerTreeForm::AfterBillSaved();
    Saved = true;
}

bool TDimensionTreeForm::IsDimensionRecord() const
{
    const TField* parent = datasetMaster.Active() ? datasetMaster.FindField(Descriptor().TreeFields.ParentField) : nullptr;
    return parent && parent->AsString().trimmed().isEmpty();
}

void TDimensionTreeForm::BeforeShowInputDialog()
{
    TCustomerTreeForm::BeforeShowInputDialog();
    // A dimension is a number and a name; a class also has its mnemonic code.
    const bool dimension = IsDimensionRecord();
    const QString key = Descriptor().KeyField;
    const QString code = key.chopped(2) + QStringLiteral("Code");
    if (QLabel* l = MasterLabel(key)) l->setText(dimension ? QStringLiteral("维度编码:") : QStringLiteral("分类编码:"));
    if (QLabel* l = MasterLabel(Descriptor().TreeFields.NameField)) l->setText(dimension ? QStringLiteral("维度名称:") : QStringLiteral("分类名称:"));
    if (QLabel* l = MasterLabel(code)) l->setVisible(!dimension);
    if (QWidget* w = MasterControl(code)) w->setVisible(!dimension);
}

void TDimensionTreeForm::SetFormState(uint8_t state)
{
    TCustomerTreeForm::SetFormState(state);
    if (!InputDialog() || ShowMode == 0) return;
    const bool customers = Descriptor().Master.TableName == u"TAD011";
    if (IsDimensionRecord())
        InputDialog()->setWindowTitle(customers ? QStringLiteral("设置客户分类维度") : QStringLiteral("设置供应商分类维度"));
    else if (!Dimension().isEmpty())
        InputDialog()->setWindowTitle(QStringLiteral("设置") + vqDBLookUpComboBox23->currentText() + QStringLiteral("的分类"));
    else
        InputDialog()->setWindowTitle(QString());
}

void TDimensionTreeForm::InitNewRecord()
{
    TCustomerTreeForm::InitNewRecord();
    TField* parent = datasetMaster.FindField(Descriptor().TreeFields.ParentField);
    if (!parent) return;
    // A dimension has no parent; a class with none chosen goes into the dimension of the bar.
    if (ShowMode == 2) parent->SetValue(Variant());
    else if (ShowMode == 1 && parent->AsString().trimmed().isEmpty() && !Dimension().isEmpty()) parent->SetValue(Variant(Dimension()));
}

TBillFormDescriptor TTAD011Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAD011");
    d.KeyField = d.BillNoField = QStringLiteral("CustClsNo");
    d.Master = {QStringLiteral("TAD011"), QStringLiteral("SELECT * FROM TAD011"),
                QStringLiteral("NoTableName,CustClsNo,CustClsName,CustClsCode,ParentClsNo,Start1Dt,StopUseDt,StopUseState,ListSn"),
                QStringLiteral("CustClsNo")};
    d.Result = {QStringLiteral("VAD011"), QStringLiteral("SELECT * FROM VAD011"), {}, QStringLiteral("CustClsNo")};
    d.TreeFields = {QStringLiteral("ParentClsNo"), QStringLiteral("ClsNoPath"), QStringLiteral("CustClsName"),
                    QStringLiteral("ClsNamePath"), QString(), QStringLiteral("ListSn")};
    d.QueryConditions = {{QStringLiteral("CustClsNo"), QStringLiteral("="), QStringLiteral("edtQCustClsNo")},
                         {QStringLiteral("CustClsName"), QStringLiteral("like"), QStringLiteral("edtQCustClsName")},
                         {QStringLiteral("CustClsCode"), QStringLiteral("like"), QStringLiteral("edtQCustClsCode")}};
    return d;
}

TTAD011Form::TTAD011Form(QWidget* parent)
    : TDimensionTreeForm(Describe(), QStringLiteral("VAD011"),
                        {{"CustClsNo", "分类编码"}, {"CustClsName", "分类名称"}, {"CustClsCode", "分类助记码"}, {"ParentClsNo", "上级分类"},
                         {"ParentClsName", "上级分类"}, {"DCustKindNo", "目标客户种类"}, {"StopUseState", "启用"}},
                        parent)
{
    setObjectName(QStringLiteral("TAD011Form"));
    setWindowTitle(QStringLiteral("客户分类编码"));
    DeletesSubtree = true;
    m_codes << QStringLiteral("TAD011_1");
    MasterEdit(QStringLiteral("CustClsNo"), QStringLiteral("分类编码:"))->setReadOnly(true);
    MasterEdit(QStringLiteral("CustClsName"), QStringLiteral("分类名称:"));
    MasterEdit(QStringLiteral("CustClsCode"), QStringLiteral("分类助记码:"));
    AddConditionEdits(*this, {{"edtQCustClsNo", "分类编码"}, {"edtQCustClsName", "分类名称"}, {"edtQCustClsCode", "分类助记码"}});
}

std::unique_ptr<TRule> TTAD011Form::CreateRule()
{
    TTreeColumns columns{QStringLiteral("TAD011"), QStringLiteral("CustClsNo"), QStringLiteral("CustClsName"), QStringLiteral("ParentClsNo"),
                   QStringLiteral("ClsNoPath"), QStringLiteral("ClsNamePath"), QStringLiteral("CustClsName,StopUseState"), {},
                   QStringLiteral("TAD010"), QStringLiteral("CustClsNo")};
    return std::make_unique<TCustomerTreeRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult, std::move(columns));
}

void TTAD011Form::InitNewRecord()
{
    // A new class starts today, before the base gives its parent and order.
    const QDate today = GetServerDateTime(&DataModule()->DBConn).date();
    TDimensionTreeForm::InitNewRecord();
    if (TField* f = datasetMaster.FindField(QStringLiteral("Start1Dt")))
        f->SetValue(Variant(DateTime::fromDate(today.year(), today.month(), today.day())));
    if (TField* f = datasetMaster.FindField(QStringLiteral("StopUseState"))) f->SetValue(Variant(true));
}

TBillFormDescriptor TTAF040Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF040");
    d.KeyField = d.BillNoField = QStringLiteral("SplClsNo");
    d.Master = {QStringLiteral("TAF040"), QStringLiteral("SELECT * FROM TAF040"),
                QStringLiteral("NoTableName,SplClsNo,SplClsName,SplClsCode,ParentClsNo,NoPath,NamePath,Start1State,ListSn"),
                QStringLiteral("SplClsNo")};
    d.Result = {QStringLiteral("VAF040"), QStringLiteral("SELECT * FROM VAF040"), {}, QStringLiteral("SplClsNo")};
    d.TreeFields = {QStringLiteral("ParentClsNo"), QStringLiteral("NoPath"), QStringLiteral("SplClsName"), QStringLiteral("NamePath"),
                    QString(), QStringLiteral("ListSn")};
    d.QueryConditions = {{QStringLiteral("SplClsNo"), QStringLiteral("="), QStringLiteral("edtQSplClsNo")},
                         {QStringLiteral("SplClsName"), QStringLiteral("like"), QStringLiteral("edtQSplClsName")},
                         {QStringLiteral("SplClsCode"), QStringLiteral("like"), QStringLiteral("edtQSplClsCode")}};
    return d;
}

TTAF040Form::TTAF040Form(QWidget* parent)
    : TDimensionTreeForm(Describe(), QStringLiteral("VAF040"),
                        {{"SplClsNo", "分类编码"}, {"SplClsName", "分类名称"}, {"SplClsCode", "分类助记码"}, {"ParentClsNo", "上级分类"},
                         {"ParentClsName", "上级分类"}, {"Start1State", "启用"}},
                        parent)
{
    setObjectName(QStringLiteral("TAF040Form"));
    setWindowTitle(QStringLiteral("供应商分类编码"));
    DeletesSubtree = true;
    m_codes << QStringLiteral("TAF040_1");
    MasterEdit(QStringLiteral("SplClsNo"), QStringLiteral("分类编码:"))->setReadOnly(true);
    MasterEdit(QStringLiteral("SplClsName"), QStringLiteral("分类名称:"));
    MasterEdit(QStringLiteral("SplClsCode"), QStringLiteral("分类助记码:"));
    AddConditionEdits(*this, {{"edtQSplClsNo", "分类编码"}, {"edtQSplClsName", "分类名称"}, {"edtQSplClsCode", "分类助记码"}});
}

std::unique_ptr<TRule> TTAF040Form::CreateRule()
{
    TTreeColumns columns{QStringLiteral("TAF040"), QStringLiteral("SplClsNo"), QStringLiteral("SplClsName"), QStringLiteral("ParentClsNo"),
                   QStringLiteral("NoPath"), QStringLiteral("NamePath"), QStringLiteral("SplClsName"), {},
                   QStringLiteral("TAF041"), QStringLiteral("SplClsNo")};
    return std::make_unique<TCustomerTreeRule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult, std::move(columns));
}

} // namespace orvia::modules::customers
