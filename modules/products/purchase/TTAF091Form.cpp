/*
 * Runs the entry form for purchase kits, a product in TAF091 with its component lines in TAF092,
 * and lets the lines be filled from the product's bill of materials or from a ready-made kit.
 * Choosing a product rebuilds both import sources, BOMDt and WholeDt. Taking a row adds a line and
 * sets the row's IfSelected mark, which the source's filter hides; removing the line clears the
 * mark again. The product lists kept from each fill decide which lines have their product locked.
 * The form state switches between the import panel while entering and the stored lines while
 * browsing, and auditing runs through the ordinary edit and post actions.
 */
#include "modules/products/purchase/TTAF091Form.h"

#include "framework/controls/lookup/TvqDBLookUpComboBox2.h"
#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/rights/TSqlCondition.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/data/datamodules/ObjectAvailability.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TServerClock.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TRule.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/purchase/TPurchaseKitSources.h"
#include "modules/products/purchase/TTAF091Rule.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/Action.h"
#include "platform/ui/DataSource.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"
#include "framework/common/TextSearchConditions.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/grid/DBGrid.h"
#include "platform/ui/tree/CheckCascade.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <map>
#include <tuple>

namespace orvia::modules::products {

namespace {

const QString IfSelected = QStringLiteral("IfSelected");
const QString ProductField = QStringLiteral("PrdWithinNo");

// Both import sources are built here. The bill of materials gets extra fields for its tree, and
// fill later tells the two apart by whether Nopath exists, so that field must not be added to the
// kit source.
void defineSource(TClientDataSet& rows, bool bom)
{
    // The shown columns first.
    rows.FieldDefs().Add(QStringLiteral("PrdNm"), ftString, 500);
    rows.FieldDefs().Add(QStringLiteral("Num"), ftFloat);
    if (bom) rows.FieldDefs().Add(QStringLiteral("ParentNm"), ftString, 500);
    rows.FieldDefs().Add(ProductField, ftString, 20);
    rows.FieldDefs().Add(IfSelected, ftInteger);
    if (bom) {
        for (const char* f : {"ID", "PID"}) rows.FieldDefs().Add(QLatin1String(f), ftString, 20);
        rows.FieldDefs().Add(QStringLiteral("Nopath"), ftString, 500);
        rows.FieldDefs().Add(QStringLiteral("HomemadeMark"), ftBoolean);
    }
    // The field definitions must be complete before this call, and visibility can be set only
    // after it, once the fields exist.
    rows.CreateDataSet();
    for (int i = 0; i < rows.FieldCount(); ++i) rows.Fields(i).SetVisible(false);
    const std::tuple<const char*, const char*, int> shown[] = {
        {"PrdNm", bom ? "BOM商品" : "配件商品", 18}, {"Num", "数量", 6}, {"ParentNm", "所属部件", 14}};
    // ParentNm is missing from the kit source, so FindField gives null and that column is passed
    // over.
    for (const auto& [name, caption, width] : shown)
        if (TField* f = rows.FindField(QString::fromLatin1(name))) {
            f->SetDisplayLabel(QString::fromUtf8(caption));
            f->SetDisplayWidth(width);
            f->SetVisible(true);
        }
}

// Fills the source; gives the bought products it holds.
QStringList fill(TClientDataSet& rows, const std::vector<TKitSourceRow>& from)
{
    QStringList bought;
    rows.EmptyDataSet();
    // No flag is passed in; the fields made by defineSource show which kind of source this is.
    const bool bom = rows.FindField(QStringLiteral("Nopath")) != nullptr;
    for (const TKitSourceRow& r : from) {
        rows.Append();
        rows.FieldByName(ProductField).SetValue(Variant(r.product));
        rows.FieldByName(QStringLiteral("PrdNm")).SetValue(Variant(r.name));
        rows.FieldByName(QStringLiteral("Num")).SetValue(Variant(r.num));
        // Rows start as not taken, so a refill forgets which ones were taken before.
        rows.FieldByName(IfSelected).SetValue(Variant(0));
        if (bom) {
            rows.FieldByName(QStringLiteral("ID")).SetValue(Variant(r.product));
            // The top product has no parent and gets a null PID instead of empty text.
            rows.FieldByName(QStringLiteral("PID")).SetValue(r.parent.isEmpty() ? Variant::null() : Variant(r.parent));
            rows.FieldByName(QStringLiteral("Nopath")).SetValue(Variant(r.path));
            rows.FieldByName(QStringLiteral("ParentNm")).SetValue(Variant(r.parentName));
            rows.FieldByName(QStringLiteral("HomemadeMark")).SetValue(Variant(r.made));
        }
        rows.Post();
        // Made components stay in the rows but not in the returned list. For a made part B holding
        // a bought part X, both are stored and only X is returned, so only X can lock a line.
        if (!r.made) bought << r.product;
    }
    rows.First();
    return bought;
}

} // namespace

// The constructor calls this to build its base class, before the form's own members exist, so it
// must not use them.
TBillFormDescriptor TTAF091Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF091");
    d.KeyField = d.BillNoField = QStringLiteral("StockMatchNo");
    d.Master = {QStringLiteral("TAF091"), QStringLiteral("SELECT * FROM TAF091"),
                QStringLiteral("StockMatchNo,PrdWithinNo,RecManNo,RecDt,AuditManNo,AuditDt,ListSn,Memo"), QStringLiteral("StockMatchNo")};
    d.Detail = {QStringLiteral("TAF092"), QStringLiteral("SELECT * FROM TAF092"),
                QStringLiteral("StockMatchNo,RowNo,RowMark,PrdWithinNo,RationNum,Memo"), QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VAF091"), QStringLiteral("SELECT * FROM VAF091"), {}, QStringLiteral("StockMatchNo")};
    d.Lookups = {{ProductField, QStringLiteral("TAF068")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("行号")},
                       {ProductField, 180, TCellEditorKind::Auto, false, false, QStringLiteral("商品")},
                       {QStringLiteral("RationNum"), 80, TCellEditorKind::Auto, false, false, QStringLiteral("数量")},
                       {QStringLiteral("Memo"), 200, TCellEditorKind::Auto, false, false, QStringLiteral("备注")}};
    d.Rule = RuleOf<TTAF091Rule>();
    return d;
}

TTAF091Form::TTAF091Form(QWidget* parent) : TvqInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAF091Form"));
    setWindowTitle(QStringLiteral("采购配套设置"));
    BOMDt.SetName(QStringLiteral("BOMDt"));
    WholeDt.SetName(QStringLiteral("WholeDt"));
    MasterEdit(QStringLiteral("RecDt"), QStringLiteral("制单日期"))->setReadOnly(true);
    MasterLookup(QStringLiteral("RecManNo"), QStringLiteral("TAF074"), QStringLiteral("制单人"))->setEnabled(false);
    MasterEdit(QStringLiteral("Memo"), QStringLiteral("备注"));
    PrdNm = MasterLookup(ProductField, QStringLiteral("TAF068_FProdMark"), QStringLiteral("产成品（部件）"));
    PrdNm->setObjectName(QStringLiteral("PrdNm"));
    FinBox = new QCheckBox(QStringLiteral("产成品"), panSingleTable());
    FinBox->setObjectName(QStringLiteral("FinBox"));
    PartBox = new QCheckBox(QStringLiteral("部件"), panSingleTable());
    PartBox->setObjectName(QStringLiteral("PartBox"));
    // Checked before the signals are connected, so FilterProductChooser does not run while the
    // form is still being built.
    for (QCheckBox* box : {FinBox, PartBox}) box->setChecked(true);
    auto* boxes = new QWidget(panSingleTable());
    auto* boxRow = new QHBoxLayout(boxes);
    boxRow->setContentsMargins(0, 0, 0, 0);
    boxRow->addWidget(FinBox);
    boxRow->addWidget(PartBox);
    boxRow->addStretch();
    if (auto* form = qobject_cast<QFormLayout*>(panSingleTable()->layout())) form->addRow(QString(), boxes);
    // One of the two stays checked: unchecking the last checks the other.
    for (QCheckBox* box : {FinBox, PartBox})
        connect(box, &QCheckBox::toggled, this, [this, box](bool on) {
            QCheckBox* other = box == FinBox ? PartBox : FinBox;
            // Checking the other box fires its own toggled signal, which finds on true and goes no
            // further than filtering. Unchecking FinBox while PartBox is off therefore ends with
            // PartBox alone checked, and the chooser is filtered for that final state.
            if (!on && !other->isChecked()) other->setChecked(true);
            FilterProductChooser();
        });

    TAction* audit = ActionList()->addAction(QStringLiteral("actAuditing"), QStringLiteral("审核"), 203);
    audit->OnExecute = [this](TAction*) { SetAudit(true); };
    TAction* unaudit = ActionList()->addAction(QStringLiteral("actCancelAuditing"), QStringLiteral("取消审核"), 203);
    unaudit->OnExecute = [this](TAction*) { SetAudit(false); };
    if (QToolBar* bar = ToolBar()) {
        bar->addAction(audit);
        bar->addAction(unaudit);
    }

    // The list's conditions.
    if (auto* bar = qobject_cast<QBoxLayout*>(CheckPanel()->layout())) {
        const auto edit = [this](const char* name) {
            auto* e = new QLineEdit(CheckPanel());
            e->setObjectName(QString::fromLatin1(name));
            return e;
        };
        const auto date = [this](const char* name) {
            auto* d = new TDateEdit(CheckPanel());
            d->setObjectName(QString::fromLatin1(name));
            return d;
        };
        QPrdNm = edit("QPrdNm");
        QMemo = edit("QMemo");
        QDtFrom = date("QDtFrom");
        QDtTo = date("QDtTo");
        // Counting from zero puts the new widgets ahead of whatever the bar already holds: four
        // label and editor pairs take places 0 to 7, and the query button goes to 8.
        int at = 0;
        const std::pair<const char*, QWidget*> parts[] = {{"产成品名称:", QPrdNm}, {"备注:", QMemo}, {"制单日期:", QDtFrom}, {"至", QDtTo}};
        for (const auto& part : parts) {
            bar->insertWidget(at++, new QLabel(QString::fromUtf8(part.first), CheckPanel()));
            bar->insertWidget(at++, part.second);
        }
        auto* run = new QPushButton(QStringLiteral("查询"), CheckPanel());
        run->setObjectName(QStringLiteral("btnQuery"));
        bar->insertWidget(at, run);
        connect(run, &QPushButton::clicked, this, [this] { QueryByPanel(); });
    }

    // The import panel at the left of the lines, shown while a kit is entered.
    SelLeftPanel = AddSidePanel(ClientArea(), QStringLiteral("splitImport"), QStringLiteral("SelLeftPanel"), true);
    PageImport = new QTabWidget(SelLeftPanel);
    PageImport->setObjectName(QStringLiteral("PageImport"));
    SelLeftPanel->layout()->addWidget(PageImport);
    // The fields are created before the grids are attached and before the filters below are
    // switched on, since both look the fields up by name.
    defineSource(BOMDt, true);
    defineSource(WholeDt, false);
    auto* bomPage = new QWidget(PageImport);
    auto* bomBox = new QVBoxLayout(bomPage);
    bomBox->addWidget(new QLabel(QStringLiteral("BOM商品结构:"), bomPage));
    BOMStructure = new QTreeWidget(bomPage);
    BOMStructure->setObjectName(QStringLiteral("BOMStructure"));
    BOMStructure->setHeaderHidden(true);
    bomBox->addWidget(BOMStructure);
    m_bomSource = new TDataSource(this);
    m_bomSource->setDataSet(&BOMDt);
    BOMGrid = new TDBGrid(bomPage);
    BOMGrid->setObjectName(QStringLiteral("BOMGrid"));
    BOMGrid->SetReadOnly(true);
    BOMGrid->SetDataSource(m_bomSource);
    bomBox->addWidget(BOMGrid, 1);
    PageImport->addTab(bomPage, QStringLiteral("从BOM清单导入"));
    auto* kitPage = new QWidget(PageImport);
    auto* kitBox = new QVBoxLayout(kitPage);
    auto* kitRow = new QHBoxLayout;
    kitRow->addWidget(new QLabel(QStringLiteral("成套件商品:"), kitPage));
    WholePrd = NewChoiceLookup(kitPage, "WholePrd", "TAF078");
    kitRow->addWidget(WholePrd, 1);
    kitBox->addLayout(kitRow);
    m_kitSource = new TDataSource(this);
    m_kitSource->setDataSet(&WholeDt);
    WholePrdGrid = new TDBGrid(kitPage);
    WholePrdGrid->setObjectName(QStringLiteral("WholePrdGrid"));
    WholePrdGrid->SetReadOnly(true);
    WholePrdGrid->SetDataSource(m_kitSource);
    kitBox->addWidget(WholePrdGrid, 1);
    PageImport->addTab(kitPage, QStringLiteral("从成套件导入"));
    auto* buttons = new QHBoxLayout;
    const std::pair<const char*, void (TTAF091Form::*)()> buttonDefs[] = {{"增加", &TTAF091Form::AddSourceRow},
                                                                          {"增加全部", &TTAF091Form::AddAllSourceRows},
                                                                          {"删除", &TTAF091Form::RemoveLine},
                                                                          {"删除全部", &TTAF091Form::RemoveAllLines}};
    for (const auto& [caption, run] : buttonDefs) {
        auto* button = new QPushButton(QString::fromUtf8(caption), SelLeftPanel);
        // The count is taken before the button joins the layout, so the names run from btn0 to
        // btn3 in the order of buttonDefs.
        button->setObjectName(QStringLiteral("btn") + QString::number(buttons->count()));
        // A structured binding cannot be captured by a lambda before C++20, so the method pointer
        // is copied to a plain variable first.
        const auto method = run;
        connect(button, &QPushButton::clicked, this, [this, method] { (this->*method)(); });
        buttons->addWidget(button);
    }
    static_cast<QVBoxLayout*>(SelLeftPanel->layout())->addLayout(buttons);
    // Stays hidden until SetFormState finds the form appending or editing.
    SelLeftPanel->hide();

    // Each source shows the rows not yet taken; the bill of materials only the
    // bought rows under the checked structure nodes.
    WholeDt.OnFilterRecord.add([](TDataSet& rows, bool& accept) { accept = rows.FieldByName(IfSelected).AsInteger() == 0; });
    BOMDt.OnFilterRecord.add([this](TDataSet& rows, bool& accept) {
        // A made component is not offered as a row; its bought parts are reached through its own
        // node in the structure.
        accept = rows.FieldByName(IfSelected).AsInteger() == 0 && !rows.FieldByName(QStringLiteral("HomemadeMark")).AsBoolean();
        if (!accept) return;
        const QString parent = rows.FieldByName(QStringLiteral("PID")).AsString();
        const QString path = rows.FieldByName(QStringLiteral("Nopath")).AsString();
        accept = false;
        // Both tests are needed. The path alone would let the top node accept everything below it,
        // and the parent number alone could not tell apart two uses of the same part. If B occurs
        // directly under A and again under C, unchecking one B hides only the bought rows of that
        // occurrence.
        for (const auto& node : m_checkedNodes)
            if (parent == node.first && path.startsWith(node.second)) accept = true;
    });
    for (TClientDataSet* rows : {&BOMDt, &WholeDt}) rows->SetFiltered(true);
    connect(BOMStructure, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) {
        // PrdNmChange sets check states while it builds the tree, and each would otherwise run the
        // filter over a half-built structure.
        if (m_rebuilding) return;
        CascadeItemCheck(item);
        // Read after the cascade, because other nodes may have changed their check state along
        // with this one.
        applyStructureFilter();
    });
    connect(WholePrd, &TvqLookUpComboBox2::VQOnChange, this, [this] { WholePrdChange(); });
    // A new line has no product yet, so it is open for one.
    for (Event<TDataSet&>* moved : {&datasetDetail.AfterScroll, &datasetDetail.AfterInsert})
        moved->add([this](TDataSet&) { LockImportedProduct(); });
    // Lets eventFilter see the grid gain focus, a moment at which no dataset event need occur.
    if (TDBGrid* grid = DetailGrid()) grid->installEventFilter(this);

    // The listed kit's lines by their source.
    if (QTabWidget* pages = PgCtlDetail()) {
        auto* page = new QWidget(pages);
        page->setObjectName(QStringLiteral("TabSheetListLines"));
        auto* box = new QVBoxLayout(page);
        box->setContentsMargins(0, 0, 0, 0);
        auto* kindRow = new QHBoxLayout;
        kindRow->addWidget(new QLabel(QStringLiteral("来源种类:"), page));
        SKindBox = new QComboBox(page);
        SKindBox->setObjectName(QStringLiteral("SKindBox"));
        const std::pair<const char*, int> kinds[] = {{"全部", -1}, {"材料", 0}, {"销售配套", 1}, {"其它", 2}};
        // The kind is stored as item data, which SKindBoxChange reads back; -1 stands for no
        // filter at all.
        for (const auto& kind : kinds) SKindBox->addItem(QString::fromUtf8(kind.first), kind.second);
        kindRow->addWidget(SKindBox);
        kindRow->addStretch(1);
        box->addLayout(kindRow);
        m_listLinesSource = new TDataSource(this);
        m_listLinesSource->setDataSet(&dataSetResultDetail);
        ListLinesGrid = new TDBGrid(page);
        ListLinesGrid->setObjectName(QStringLiteral("GridListLines"));
        ListLinesGrid->SetReadOnly(true);
        ListLinesGrid->SetDataSource(m_listLinesSource);
        ListLinesGrid->SetFooterRowCount(1);
        box->addWidget(ListLinesGrid, 1);
        // SetFormState addresses this page as tab 1, so it has to remain the second page.
        pages->addTab(page, QStringLiteral("配套明细"));
        // No row is meant to match -1 here; for that choice SKindBoxChange leaves the filter
        // switched off.
        dataSetResultDetail.OnFilterRecord.add([this](TDataSet& rows, bool& accept) {
            accept = rows.FieldByName(QStringLiteral("SourceKindNo")).AsInteger() == m_sourceKind;
        });
        // LoadListLines closes and reopens this dataset for each kit, so the footer sum is set
        // anew at every open.
        dataSetResultDetail.AfterOpen.add([this](TDataSet&) {
            if (TColumn* c = ListLinesGrid->Columns().FindColumnByField(QStringLiteral("RationNum"))) c->SetFooterValueType(fvtSum);
        });
        connect(SKindBox, &QComboBox::currentIndexChanged, this, [this] { SKindBoxChange(); });
        datasetResult.AfterScroll.add([this](TDataSet&) { LoadListLines(); });
        // A fresh query result must load its lines even when no scroll follows the open.
        datasetResult.AfterOpen.add([this](TDataSet&) { LoadListLines(); });
    }
}

bool TTAF091Form::eventFilter(QObject* watched, QEvent* event)
{
    // The product may have changed since the last scroll, for example by typing, so the lock is
    // worked out again when the grid gains focus. The event itself goes on to the base class.
    if (event->type() == QEvent::FocusIn && watched == DetailGrid()) LockImportedProduct();
    return TvqInputForm::eventFilter(watched, event);
}

std::unique_ptr<TRule> TTAF091Form::CreateRule()
{
    return std::make_unique<TTAF091Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetDetail, &datasetResult);
}

void TTAF091Form::FormShow()
{
    TvqInputForm::FormShow();
    // Kits come in only where the kit function is in use.
    if (TvqDM* dm = DataModule(); dm && FirstShow())
        PageImport->setTabVisible(1, IsBlKindInUse(QStringLiteral("TAF078"), PlainProductNo(dm->ProductNoList), &dm->DBConn));
    // The making dates start as this month up to today.
    if (TvqDM* dm = DataModule(); dm && !m_datesSet) {
        // Set once, so showing the form again keeps the dates the operator chose. On 17 March the
        // range starts as 1 to 17 March, by the server's clock and not the workstation's.
        m_datesSet = true;
        const QDate today = GetServerDateTime(&dm->DBConn).date();
        QDtTo->setDate(today);
        QDtFrom->setDate(QDate(today.year(), today.month(), 1));
    }
}

void TTAF091Form::SetPope()
{
    UseKindObject(*this);

    TvqInputForm::SetPope();
}

void TTAF091Form::DataSetOpened(TDataSet& dataSet)
{
    TvqInputForm::DataSetOpened(dataSet);
    if (&dataSet == &datasetMaster || &dataSet == &datasetResult) {
        SetDisplayLabels(dataSet, QStringLiteral("VAF091"));
        FillMissingLabels(dataSet, {{"PrdNm", "产成品（部件）"}, {"PrdWithinNo", "产成品（部件）"}, {"RecManNm", "制单人"},
                                    {"RecDt", "制单日期"}, {"AuditManNm", "审核人"}, {"AuditDt", "审核日期"}, {"Memo", "备注"}});
        // The hiding applies to the result list only; the master passes through the same loop with
        // its fields left as they are.
        for (const char* hidden : {"ListSn", "AuditManNo", "RecManNo", "PrdWithinNo", "StockMatchNo", "ID"})
            if (TField* f = dataSet.FindField(QString::fromLatin1(hidden)); f && &dataSet == &datasetResult) f->SetVisible(false);
    }
    if (&dataSet == &datasetMaster) {
        // The old links go before a new one is made, so reopening the master does not pile up
        // handlers that would run PrdNmChange several times for one change.
        m_links.clear();
        if (TField* product = datasetMaster.FindField(ProductField))
            m_links.push_back(product->OnChange.connect([this](TField&) { PrdNmChange(); }));
    }
    if (&dataSet == &datasetDetail) {
        SetDisplayLabels(dataSet, QStringLiteral("VAF092"));
        FillMissingLabels(dataSet, {{"RowNo", "行号"}, {"PrdWithinNo", "商品"}, {"RationNum", "数量"}, {"Memo", "备注"}});
        for (const char* hidden : {"ID", "StockMatchNo", "RowMark"})
            if (TField* f = dataSet.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    }
}

void TTAF091Form::InitNewRecord()
{
    TvqInputForm::InitNewRecord();
    if (TvqDM* dm = DataModule()) {
        datasetMaster.FieldByName(QStringLiteral("RecDt")).SetValue(Variant(GetServerDateTime(&dm->DBConn)));
        datasetMaster.FieldByName(QStringLiteral("RecManNo")).SetValue(Variant(dm->LoginInfo.HandlerNo));
    }
    // The set of products open to choice depends on the current kit's number, so it is worked out
    // anew for the new record.
    FilterProductChooser();
    // Called outright to bring the import sources in line with the new record instead of the kit
    // entered before it.
    PrdNmChange();
}

void TTAF091Form::SetFormState(uint8_t state)
{
    TvqInputForm::SetFormState(state);
    const bool entering = state == FormStates::Append || state == FormStates::Edit;
    if (SelLeftPanel) SelLeftPanel->setVisible(entering);
    for (QCheckBox* box : {FinBox, PartBox})
        if (box) box->setVisible(entering);
    // Starting an edit does not change the product, so no field event would load the import
    // sources. In this state PrdNmChange leaves the existing lines alone.
    if (state == FormStates::Edit) PrdNmChange();
    // The listed kit's lines while browsing; the lines being entered otherwise.
    if (QTabWidget* pages = PgCtlDetail(); pages && pages->count() > 1) {
        // The count test above protects index 1, and the first page is brought to the front
        // because the current one may just have been hidden.
        pages->setTabVisible(1, !entering);
        if (entering) pages->setCurrentIndex(0);
    }
    // A lock left from the last entered line would otherwise stay on the field and the column.
    if (!entering) lockProduct(false);
    // The state decides which kit is loaded, so this has to come after the base class has taken
    // over the new state.
    LoadListLines();
}

void TTAF091Form::FilterProductChooser()
{
    TvqDM* dm = DataModule();
    if (!PrdNm || !dm) return;
    QStringList terms;
    // The kit being edited is exempt from the exclusion below, otherwise its own product would
    // vanish from the chooser. With the master closed this is empty and the products of all
    // numbered kits are excluded.
    const QString own = datasetMaster.Active() ? datasetMaster.FieldByName(QStringLiteral("StockMatchNo")).AsString().trimmed() : QString();
    auto kits = bills::openRows(dm->DBConn, QStringLiteral("SELECT StockMatchNo, PrdWithinNo FROM TAF091"));
    for (kits->First(); !kits->Eof(); kits->Next())
        if (kits->FieldByName(QStringLiteral("StockMatchNo")).AsString().trimmed() != own)
            terms << QStringLiteral("ID <> ") + sql::quotedLiteral(kits->FieldByName(ProductField).AsString().trimmed());
    // When both boxes are checked no mark is asked for. With only FinBox checked and other kits
    // for P1 and P2, the filter reads ID <> 'P1' and ID <> 'P2' and FinishedProductMark = 1.
    if (FinBox->isChecked() != PartBox->isChecked())
        terms << (FinBox->isChecked() ? QStringLiteral("FinishedProductMark = 1") : QStringLiteral("PartsMark = 1"));
    PrdNm->SetFilter(terms.join(QStringLiteral(" and ")));
    PrdNm->SetFiltered(!terms.isEmpty());
}

// Rebuilds everything that hangs on the kit's product: the lines of a new kit, the bill of
// materials with its structure tree, and the kit chooser with its rows. It is called by the
// product field's change and directly by InitNewRecord and SetFormState, and does nothing unless
// the form is appending or editing.
void TTAF091Form::PrdNmChange()
{
    TvqDM* dm = DataModule();
    const uint8_t state = GetFormState();
    if (!dm || (state != FormStates::Append && state != FormStates::Edit) || !datasetMaster.Active()) return;
    const QString product = datasetMaster.FieldByName(ProductField).AsString().trimmed();
    // A new kit's lines belong to its product.
    if (state == FormStates::Append && datasetDetail.Active() && !datasetDetail.IsEmpty()) {
        // A line still being typed is cancelled first. Cancelling a newly inserted line can leave
        // the dataset empty, which is why the loop tests again before each delete.
        if (datasetDetail.State() != dsBrowse) datasetDetail.Cancel();
        while (!datasetDetail.IsEmpty()) {
            datasetDetail.First();
            datasetDetail.Delete();
        }
    }
    QString name;
    if (!product.isEmpty()) {
        TSqlCondition q;
        q.sql(QStringLiteral("SELECT PrdNm FROM TAF068 WHERE PrdWithinNo = ")).value(Variant(product));
        // The name is needed for the product's own entry in the expanded bill; it stays empty if
        // the product is not found.
        TADODataSet row;
        OpenSqlCondition(row, dm->DBConn, q);
        if (!row.IsEmpty()) name = row.FieldByName(QStringLiteral("PrdNm")).AsString().trimmed();
    }
    const std::vector<TKitSourceRow> rows = ExpandBom(dm->DBConn, product, name);
    // The filter still works with the previous product's nodes at this point; applyStructureFilter
    // below puts that right once the tree is ready.
    m_bomProducts = fill(BOMDt, rows);
    // The structure: the product and its made components, each under the one whose bill names it.
    {
        // Keeps itemChanged from acting until the whole tree stands.
        m_rebuilding = true;
        BOMStructure->clear();
        std::map<QString, QTreeWidgetItem*> byPath;
        for (const TKitSourceRow& r : rows) {
            if (!r.made) continue;
            // A path ends in the row's own product number, so cutting that and one more character
            // gives the parent's path. A path of 7 characters ending in a number of 3 leaves the
            // first 3.
            const QString parentPath = r.path.left(r.path.size() - r.product.size() - 1);
            const auto it = byPath.find(parentPath);
            // The parent must come earlier in rows than its components; a made row whose parent
            // path is not yet in the map becomes a top node.
            auto* item = it == byPath.end() ? new QTreeWidgetItem(BOMStructure, {r.name}) : new QTreeWidgetItem(it->second, {r.name});
            item->setData(0, Qt::UserRole, r.product);
            item->setData(0, Qt::UserRole + 1, r.path);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // With all nodes checked, the bought rows directly beneath them are on offer from the
            // start.
            item->setCheckState(0, Qt::Checked);
            byPath[r.path] = item;
        }
        BOMStructure->expandAll();
        m_rebuilding = false;
    }
    applyStructureFilter();
    // The kit chosen before belonged to the former product, so the choice is cleared before the
    // chooser gets its new filter.
    WholePrd->SetValue(QString());
    FilterKitChooser();
    // Called directly so that WholeDt and the lock are refreshed even if clearing the value raised
    // no change event.
    WholePrdChange();
}

void TTAF091Form::applyStructureFilter()
{
    // The checked nodes are copied to a flat list of product and path, which the record filter can
    // run through without walking the tree for each row. A node in any other state, partly checked
    // included, is left out, so the bought rows directly under it are hidden.
    m_checkedNodes.clear();
    for (QTreeWidgetItemIterator it(BOMStructure); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked)
            m_checkedNodes.emplace_back((*it)->data(0, Qt::UserRole).toString(), (*it)->data(0, Qt::UserRole + 1).toString());
    // Switching the filter off and on makes the dataset test its rows again; changing
    // m_checkedNodes alone has no effect on the view.
    BOMDt.SetFiltered(false);
    BOMDt.SetFiltered(true);
    BOMDt.First();
}

void TTAF091Form::FilterKitChooser()
{
    TvqDM* dm = DataModule();
    if (!dm || !WholePrd) return;
    const QString product = datasetMaster.Active() ? datasetMaster.FieldByName(ProductField).AsString().trimmed() : QString();
    QStringList terms;
    for (const QString& kit : KitsHolding(dm->DBConn, product)) terms << QStringLiteral("(ID = %1)").arg(sql::quotedLiteral(kit));
    // With no kit holding the product, an empty filter would offer every kit, so an ID meant to
    // match none is used instead. Two kits give (ID = 'K1') or (ID = 'K2').
    WholePrd->setFilter(terms.isEmpty() ? QStringLiteral("(ID = '-1')") : terms.join(QStringLiteral(" or ")));
    WholePrd->setFiltered(true);
}

void TTAF091Form::WholePrdChange()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    m_kitProducts = fill(WholeDt, KitSourceRows(dm->DBConn, WholePrd->Value()));
    // The lock depends on m_kitProducts, which has just been replaced, so the current line is
    // judged again.
    LockImportedProduct();
}

void TTAF091Form::lockProduct(bool lock)
{
    // The lock is set on both the field and the grid column, each only where it exists, so this
    // can be called with the detail closed or without a grid.
    if (TField* f = datasetDetail.Active() ? datasetDetail.FindField(ProductField) : nullptr) f->SetReadOnly(lock);
    if (TDBGrid* grid = DetailGrid())
        if (TColumn* c = grid->Columns().FindColumnByField(ProductField)) c->SetReadOnly(lock);
}

void TTAF091Form::PrepareDetailForSave()
{
    // The lock is the current line's; the save looks at every line.
    lockProduct(false);
    TvqInputForm::PrepareDetailForSave();
}

void TTAF091Form::LockImportedProduct()
{
    const uint8_t state = GetFormState();
    bool lock = false;
    if ((state == FormStates::Append || state == FormStates::Edit) && datasetDetail.Active() && !datasetDetail.IsEmpty()) {
        const QString product = datasetDetail.FieldByName(ProductField).AsString().trimmed();
        // The test goes by product number, not by how the line came in: a product typed by hand is
        // locked too if a source holds it as a bought part. A line without a product stays open.
        lock = !product.isEmpty() && (m_bomProducts.contains(product) || m_kitProducts.contains(product));
    }
    // Called for both outcomes, because moving from an imported line to a free one must release
    // the lock.
    lockProduct(lock);
}

void TTAF091Form::LoadListLines()
{
    TvqDM* dm = DataModule();
    if (!dm || !ListLinesGrid) return;
    const uint8_t state = GetFormState();
    const bool browsing = state == FormStates::Browse || state == FormStates::BrowseOnly;
    // A kit number is taken only while browsing with a result row at hand. In other cases the
    // query still runs, so the lines of the kit shown before do not remain.
    const QString kit = browsing && datasetResult.Active() && !datasetResult.IsEmpty()
                            ? datasetResult.FieldByName(QStringLiteral("StockMatchNo")).AsString().trimmed()
                            : QString();
    // The dataset has to be closed before its connection, command and parameter are set for
    // another kit.
    dataSetResultDetail.Close();
    dataSetResultDetail.SetConnection(&dm->DBConn);
    dataSetResultDetail.SetCommandText(QStringLiteral("SELECT * FROM VAF092 WHERE StockMatchNo = :No ORDER BY RowNo"));
    dataSetResultDetail.Parameters().ParamByName(QStringLiteral("No")).SetValue(Variant(kit));
    dataSetResultDetail.Open();
    // Labels and hidden fields are set after the open, when the fields of the view exist.
    SetDisplayLabels(dataSetResultDetail, QStringLiteral("VAF092"));
    FillMissingLabels(dataSetResultDetail, {{"RowNo", "行号"}, {"PrdNm", "商品名称"}, {"RationNum", "数量"}, {"SourceKindNm", "来源种类"},
                                            {"Memo", "备注"}});
    for (const char* hidden : {"PrdWithinNo", "StockMatchNo", "ID", "RowMark", "SourceKindNo", "PrdCode"})
        if (TField* f = dataSetResultDetail.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
    // Applies the kind currently chosen to the newly loaded lines.
    SKindBoxChange();
}

void TTAF091Form::SKindBoxChange()
{
    if (!SKindBox) return;
    // Stored before the filter is switched on, since the filter handler compares each row with it.
    // Choosing the last entry gives 2 and keeps only rows whose SourceKindNo is 2.
    m_sourceKind = SKindBox->currentData().toInt();
    if (!dataSetResultDetail.Active()) return;
    // Filtering again starts the footer's sum over.
    dataSetResultDetail.SetFiltered(false);
    dataSetResultDetail.SetFiltered(m_sourceKind != -1);
    dataSetResultDetail.First();
}

TClientDataSet& TTAF091Form::activeSource()
{
    // The kit page counts only while its tab is visible, since FormShow may hide it; in every
    // other case rows come from the bill of materials.
    return PageImport->currentIndex() == 1 && PageImport->isTabVisible(1) ? WholeDt : BOMDt;
}

void TTAF091Form::AddSourceRow()
{
    TClientDataSet& source = activeSource();
    // The filter is on, so an empty source here can also mean that every row is already taken or
    // hidden by the structure.
    if (!datasetDetail.Active() || source.IsEmpty()) return;
    const QString product = source.FieldByName(ProductField).AsString().trimmed();
    // The line is added before the row is marked, so if adding throws, the row stays on offer.
    AddKitLine(datasetDetail, product, source.FieldByName(QStringLiteral("Num")).AsFloat());
    source.Edit();
    source.FieldByName(IfSelected).SetValue(Variant(1));
    source.Post();
    // The taken row leaves the source's view.
    source.SetFiltered(false);
    source.SetFiltered(true);
    // Leaves an open row current, if there is one, which lets AddAllSourceRows simply call this
    // method again.
    source.First();
}

void TTAF091Form::AddAllSourceRows()
{
    TClientDataSet& source = activeSource();
    // The count is taken once as an upper limit: with 5 rows there are at most 5 calls, so the
    // loop ends even if a row failed to leave the view. It stops sooner when the source runs empty
    // or the detail is closed.
    for (int left = source.RecordCount(); left > 0 && datasetDetail.Active() && !source.IsEmpty(); --left) AddSourceRow();
}

// Puts taken rows back on offer in both sources, as the same product may occur in each and several
// times in the bill of materials. An empty product means every row.
void TTAF091Form::releaseProduct(const QString& product)
{
    for (TClientDataSet* rows : {&BOMDt, &WholeDt}) {
        // Taken rows are hidden by the filter, so it must be off for the loop to find them.
        rows->SetFiltered(false);
        for (rows->First(); !rows->Eof(); rows->Next())
            if (product.isEmpty() || rows->FieldByName(ProductField).AsString().trimmed() == product) {
                rows->Edit();
                rows->FieldByName(IfSelected).SetValue(Variant(0));
                rows->Post();
            }
        rows->SetFiltered(true);
        rows->First();
    }
}

void TTAF091Form::RemoveLine()
{
    if (!datasetDetail.Active() || datasetDetail.IsEmpty()) return;
    // Read before the delete, after which another line is current.
    const QString product = datasetDetail.FieldByName(ProductField).AsString().trimmed();
    datasetDetail.Delete();
    // A line without a product must not get this far: an empty number would release every row in
    // both sources.
    if (!product.isEmpty()) releaseProduct(product);
}

void TTAF091Form::RemoveAllLines()
{
    if (!datasetDetail.Active()) return;
    // A pending edit or insert is dropped first, and the loop then checks whether any line is left
    // at all.
    if (datasetDetail.State() != dsBrowse) datasetDetail.Cancel();
    while (!datasetDetail.IsEmpty()) {
        datasetDetail.First();
        datasetDetail.Delete();
    }
    // With no lines left, the empty product releases every row of both sources.
    releaseProduct(QString());
}

TSqlCondition TTAF091Form::QueryCondition() const
{
    const auto* from = static_cast<const TDateEdit*>(QDtFrom);
    const auto* to = static_cast<const TDateEdit*>(QDtTo);
    // An open end is allowed, so the order is checked only when both dates are given. The
    // exception is turned into a message by QueryByPanel.
    if (!from->isEmpty() && !to->isEmpty() && from->date() > to->date())
        throw Exception(QStringLiteral("结束日期不能小于起始日期，请您重选(输)日期。"));
    TSqlCondition c;
    // A condition that is always true lets each later term begin with AND, whichever of them are
    // present.
    c.sql(QStringLiteral("1=1"));
    const std::pair<const char*, const QLineEdit*> likes[] = {{"PrdNm", QPrdNm}, {"Memo", QMemo}};
    // A blank field adds no term. The ESCAPE clause names the backslash as the escape character
    // for the LIKE pattern.
    for (const auto& like : likes)
        if (const QString text = like.second->text().trimmed(); !text.isEmpty())
            c.sql(QStringLiteral(" AND %1 LIKE ").arg(QLatin1String(like.first))).value(Variant(LikeContainsPattern(text))).sql(QStringLiteral(" ESCAPE '\\'"));
    // Whole days: from the start of the first to before the day after the last.
    if (!from->isEmpty()) c.sql(QStringLiteral(" AND RecDt >= ")).value(Variant(DateTime::fromQDate(from->date())));
    // With 31 March as the last day the limit is before 1 April, so a kit made at 16:00 on 31
    // March is still found.
    if (!to->isEmpty()) c.sql(QStringLiteral(" AND RecDt < ")).value(Variant(DateTime::fromQDate(to->date().addDays(1))));
    return c;
}

void TTAF091Form::QueryByPanel()
{
    try {
        // Query takes the condition as text, so the values are written into it as literals. Errors
        // from the date check and from the query itself both end in the message below.
        Query(QueryCondition().LiteralText());
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    }
}

void TTAF091Form::SetAudit(bool audit)
{
    TvqDM* dm = DataModule();
    if (!dm || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    // Auditing enters by the normal edit action; if that does not run or the form does not reach
    // the edit state, nothing is changed.
    if (!Action(QStringLiteral("actEdit"))->Execute() || GetFormState() != FormStates::Edit) return;
    if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
    // Date and auditor are set or cleared together, so a cancelled audit leaves neither behind.
    datasetMaster.FieldByName(QStringLiteral("AuditDt")).SetValue(audit ? Variant(GetServerDateTime(&dm->DBConn)) : Variant::null());
    datasetMaster.FieldByName(QStringLiteral("AuditManNo")).SetValue(audit ? Variant(dm->LoginInfo.HandlerNo) : Variant::null());
    // The change is saved by the same post action as an ordinary edit, not by a statement of its
    // own.
    Action(QStringLiteral("actPost"))->Execute();
}

void TTAF091Form::RefreshActionStates()
{
    TvqInputForm::RefreshActionStates();
    const bool rows = datasetResult.Active() && !datasetResult.IsEmpty();
    // Only the plain browse state counts here; LoadListLines also accepts BrowseOnly, but in that
    // state both audit actions stay disabled.
    const bool browsing = GetFormState() == FormStates::Browse;
    // The auditor's number alone decides, not the date. It lets at most one of the two actions be
    // enabled, and without a result row neither is.
    const bool audited = rows && !datasetResult.FieldByName(QStringLiteral("AuditManNo")).AsString().trimmed().isEmpty();
    if (TAction* a = Action(QStringLiteral("actAuditing"))) a->setEnabled(rows && browsing && !audited);
    if (TAction* a = Action(QStringLiteral("actCancelAuditing"))) a->setEnabled(rows && browsing && audited);
}

} // namespace orvia::modules::products
