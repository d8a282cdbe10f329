/*
 * Runs the entry form for service-income items: a record panel, a result list and a class tree at
 * the left that narrows the list. applyClassFilter turns the tree's checks and selection into a
 * set of item numbers, and a handler on the result dataset admits rows from that set. Classes of
 * the item being entered wait in the rule's ClsNoList until the record is saved, while classes
 * given to listed items are written at once. After either write the tree is rebuilt first and the
 * filter recomputed second, since the filter reads the tree.
 */
#include "modules/products/services/TTAF070Form.h"

#include "framework/data/datamodules/TvqDM.h"
#include "modules/products/common/GoodsFormParts.h"
#include "modules/products/common/GoodsRoutines.h"
#include "modules/products/services/TTAF070Rule.h"
#include "modules/products/services/TTAF070ShowDialog.h"
#include "framework/forms/ObjectActions.h"
#include "framework/forms/TvqBaseCustDialog.h"
#include "platform/ui/Form.h"
#include "platform/ui/Action.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "framework/data/bills/BillSql.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/tree/CheckCascade.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QSplitter>
#include <QVBoxLayout>
#include <QLayout>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>
#include <map>
#include <vector>

#include <QFormLayout>

namespace orvia::modules::products {

// Static, so that the constructor can pass the description to the base class before this object
// exists.
TBillFormDescriptor TTAF070Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAF070");
    d.KeyField = d.BillNoField = QStringLiteral("ServiceChargeNo");
    d.Master = {QStringLiteral("TAF070"), QStringLiteral("SELECT * FROM TAF070"),
                QStringLiteral("ServiceChargeNo,ServiceChargeName,ServiceChargeCode,MainMeasUnitNo,AssistMeasUnitNo,Taxrate,StopUseState,"
                               "ValueaddedTaxMark,IfPrcFixup,FixupPrc,Memo"),
                QStringLiteral("ServiceChargeNo")};
    // The list reads VAF070 while entry works on TAF070; ServiceChargeNo must be in both, as it
    // ties a list row to its record.
    d.Result = {QStringLiteral("VAF070"), QStringLiteral("SELECT * FROM VAF070"), {}, QStringLiteral("ServiceChargeNo")};
    d.Lookups = {{QStringLiteral("MainMeasUnitNo"), QStringLiteral("TAF184")}};
    d.MoneyFields = {QStringLiteral("FixupPrc")};
    // The third string of each condition is the object name of an edit made by AddConditionEdits
    // in the constructor, so the two lists must be changed together.
    d.QueryConditions = {{QStringLiteral("ServiceChargeNo"), QStringLiteral("="), QStringLiteral("wwDBEdit5")},
                         {QStringLiteral("ServiceChargeName"), QStringLiteral("like"), QStringLiteral("wwDBEdit6")},
                         {QStringLiteral("ServiceChargeCode"), QStringLiteral("like"), QStringLiteral("wwDBEdit7")}};
    return d;
}

TTAF070Form::TTAF070Form(QWidget* parent)
    : TGoodsCodeForm(Describe(), QStringLiteral("VAF070"),
                     {{"ServiceChargeNo", "编码"}, {"ServiceChargeName", "名称"}, {"ServiceChargeCode", "助记码"},
                      {"MainMeasUnitNo", "计量单位"}, {"MeasUnitName", "计量单位"}, {"Taxrate", "税率"},
                      {"ValueaddedTaxMark", "增值税标识"}, {"IfPrcFixup", "固定价格否"}, {"FixupPrc", "价格"}, {"Memo", "备注"},
                      {"StopUseState", "启用"}},
                     parent)
{
    setObjectName(QStringLiteral("TAF070Form"));
    setWindowTitle(QStringLiteral("服务收入编码"));
    m_codes << QStringLiteral("TAF070_All");
    MasterEdit(QStringLiteral("ServiceChargeName"), QStringLiteral("名称"));
    MasterEdit(QStringLiteral("ServiceChargeCode"), QStringLiteral("助记码"));
    AddMasterLookup(*this, QStringLiteral("MainMeasUnitNo"), QStringLiteral("计量单位"), QStringLiteral("TAF184"));
    // Built by hand because it is a check box rather than an edit. A click changes the bound
    // field, and the handler connected in DataSetOpened then applies the tax rule.
    auto* vat = new TDBCheckBox(QStringLiteral("增值税"), panSingleTable());
    vat->setObjectName(QStringLiteral("wwCheckBox2"));
    vat->setDataSource(DataSourceMaster());
    vat->setDataField(QStringLiteral("ValueaddedTaxMark"));
    // The cast is unchecked: the panel's layout has to be a QFormLayout, here and for the class
    // row further down.
    static_cast<QFormLayout*>(panSingleTable()->layout())->addRow(QStringLiteral("增值税标识:"), vat);
    MasterEdit(QStringLiteral("Taxrate"), QStringLiteral("税率"));
    MasterEdit(QStringLiteral("FixupPrc"), QStringLiteral("价格"));
    MasterEdit(QStringLiteral("Memo"), QStringLiteral("备注"));
    AddConditionEdits(panCondition(), {{"wwDBEdit5", "服务收入编码:"}, {"wwDBEdit6", "服务收入名称:"}, {"wwDBEdit7", "助记码:"}});
    QFrame* left = AddLeftPanel(ClientArea(), QStringLiteral("splitClasses"));
    // The navigation folds away and comes back at its width.
    BtnClose = new QToolButton(left);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    BtnClose->setText(QStringLiteral("隐藏导航"));
    left->layout()->addWidget(BtnClose);
    // A child of the client area, not of the left panel: inside the panel it would vanish together
    // with it and the navigation could not be brought back.
    BtnOpen = new QToolButton(ClientArea());
    BtnOpen->setObjectName(QStringLiteral("BtnOpen"));
    BtnOpen->setText(QStringLiteral("显示导航"));
    BtnOpen->hide();
    if (auto* rows = qobject_cast<QBoxLayout*>(ClientArea()->layout())) rows->insertWidget(0, BtnOpen, 0, Qt::AlignLeft);
    const auto showNavigation = [this, left](bool shown) {
        auto* sides = qobject_cast<QSplitter*>(left->parentWidget());
        left->setVisible(shown);
        // Widths are set only when the panel is shown. A splitter 1000 wide gives 183 and 817; one
        // narrower than 184 still leaves the list a width of 1, because max keeps the second size
        // positive.
        if (sides && shown) sides->setSizes({183, std::max(1, sides->width() - 183)});
        // Handle 1 lies between the first and second pane; it goes with the panel so that no drag
        // bar is left beside the list.
        if (sides) sides->handle(1)->setVisible(shown);
        BtnOpen->setVisible(!shown);
    };
    connect(BtnClose, &QToolButton::clicked, this, [showNavigation] { showNavigation(false); });
    connect(BtnOpen, &QToolButton::clicked, this, [showNavigation] { showNavigation(true); });
    TreeView = new QTreeWidget(left);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    left->layout()->addWidget(TreeView);
    connect(TreeView, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item) { checkChanged(item); });
    // Moving the selection filters too, without any check, because applyClassFilter counts the
    // current node as chosen.
    connect(TreeView, &QTreeWidget::currentItemChanged, this, [this] { applyClassFilter(); });
    // The item's classes, chosen in the class dialog and saved with it.
    ServiceClsNo = new QLineEdit(panSingleTable());
    ServiceClsNo->setObjectName(QStringLiteral("ServiceClsNo"));
    // The text is only a display of class names. The class numbers that get saved are in the
    // rule's ClsNoList, so typing here would have no effect on them.
    ServiceClsNo->setReadOnly(true);
    ServiceClsNo->setToolTip(QStringLiteral("选择服务收入类别"));
    auto* chooseClass = ServiceClsNo->addAction(QIcon(), QLineEdit::TrailingPosition);
    chooseClass->setText(QStringLiteral("…"));
    connect(chooseClass, &QAction::triggered, this, [this] { ChooseItemClasses(); });
    static_cast<QFormLayout*>(panSingleTable()->layout())->addRow(QStringLiteral("服务收入类别:"), ServiceClsNo);
    ActionList()->addAction(QStringLiteral("actTypeManage"), QStringLiteral("设置服务分类"), 203)->OnExecute = [this](TAction*) {
        ChooseListClasses();
    };
    // The bills that charge the current item.
    ActionList()->addAction(QStringLiteral("actSerNoPrdList"), QStringLiteral("查看服务费明细"))->OnExecute = [this](TAction*) {
        ShowItemLines();
    };
    AddQuickFilter(QStringLiteral("FQNm"), QStringLiteral("名称:"), {QStringLiteral("ServiceChargeName"), QStringLiteral("ServiceChargeCode")},
                   TGoodsQuickFilter::Match::UpperCase);
}

// Hooks the tax mark when the master dataset opens, since the field is looked up in the opened
// data; other datasets get the base handling only. If the column is absent, m_taxMark stays empty
// and applyTaxRule runs only from SetFormState.
void TTAF070Form::DataSetOpened(TDataSet& dataSet)
{
    TGoodsCodeForm::DataSetOpened(dataSet);
    if (&dataSet != &datasetMaster) return;
    m_taxMark = {};
    if (TField* vat = datasetMaster.FindField(QStringLiteral("ValueaddedTaxMark")))
        m_taxMark = vat->OnChange.connect([this](TField&) { applyTaxRule(); });
}

// Rebuilds the navigation from the class table in two passes, first all nodes, then their links.
// Checks and selection are lost, so a caller that rebuilds a tree already in use must call
// applyClassFilter afterwards.
void TTAF070Form::BuildClassTree()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // Clearing the tree and setting check states would otherwise emit signals and run the filter,
    // with its queries, against a half-built tree.
    const QSignalBlocker block(TreeView);
    TreeView->clear();
    auto classes = bills::openRows(dm->DBConn, QStringLiteral("SELECT ServiceChargeClsNo, ServiceChargeClsName, ParentClsNo FROM TAF077 "
                                                             "ORDER BY ParentClsNo, ListSn"));
    // Without classes the tree stays wholly empty, even if unclassified items exist, and FormShow
    // tries to build it again at the next showing.
    if (classes->IsEmpty()) return;
    // A null parent leaves the node unattached until it is added to the tree or to another node.
    // The key kept under UserRole is what applyClassFilter reads back.
    const auto node = [](QTreeWidgetItem* parent, const QString& text, const QString& key) {
        auto* item = new QTreeWidgetItem(parent, {text});
        item->setData(0, Qt::UserRole, key);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        return item;
    };
    // "-1" and "-3" share the key space with ServiceChargeClsNo, so no real class may use either
    // number.
    auto* root = node(nullptr, QStringLiteral("全部"), QStringLiteral("-1"));
    TreeView->addTopLevelItem(root);
    std::map<QString, QTreeWidgetItem*> byKey;
    // Links wait until every node exists, because a child can be read before its parent. With rows
    // ordered by ParentClsNo, class 10 under 20 comes before class 20 under 30.
    std::vector<std::pair<QTreeWidgetItem*, QString>> pending;
    for (classes->First(); !classes->Eof(); classes->Next()) {
        const QString key = fieldText(*classes, QStringLiteral("ServiceChargeClsNo"));
        QTreeWidgetItem* item = byKey[key] = node(nullptr, classes->FieldByName(QStringLiteral("ServiceChargeClsName")).AsString(), key);
        pending.emplace_back(item, fieldText(*classes, QStringLiteral("ParentClsNo")));
    }
    for (const auto& [item, parent] : pending) {
        // A class whose parent is blank or not in the table hangs directly under 全部. Adding in row
        // order keeps siblings in ListSn order.
        const auto it = byKey.find(parent);
        (it == byKey.end() ? root : it->second)->addChild(item);
    }
    // One unlinked item is enough to show the node, hence TOP 1; only the presence of a row
    // matters.
    if (!bills::openRows(dm->DBConn, QStringLiteral("SELECT TOP 1 ServiceChargeNo FROM TAF070 WHERE ServiceChargeNo NOT IN "
                                                    "(SELECT ServiceChargeNo FROM TAF228)"))
             ->IsEmpty())
        node(root, QStringLiteral("待分类"), QStringLiteral("-3"));
    root->setExpanded(true);
}

// The cascade has to finish first, because applyClassFilter reads the check states as they stand.
void TTAF070Form::checkChanged(QTreeWidgetItem* item)
{
    CascadeItemCheck(item);
    applyClassFilter();
}

// Works out m_allItems and m_shownItems once per change of the tree, so that the row filter needs
// only a set lookup and no query for each row.
void TTAF070Form::applyClassFilter()
{
    QStringList classes;
    bool all = false, unclassified = false;
    for (QTreeWidgetItemIterator it(TreeView); *it; ++it) {
        // The current node counts even when unchecked: with class A selected and class B checked,
        // the items of both are shown.
        if ((*it)->checkState(0) != Qt::Checked && *it != TreeView->currentItem()) continue;
        const QString key = (*it)->data(0, Qt::UserRole).toString();
        if (key == u"-1") all = true;
        else if (key == u"-3") unclassified = true;
        else classes << key;
    }
    // Nothing chosen means the same as 全部. With only "-3" chosen, classes is empty but
    // unclassified is true, so the result is false and the list is narrowed.
    m_allItems = all || (!unclassified && classes.isEmpty());
    m_shownItems.clear();
    // Without a data module the set stays empty, and a narrowed list then shows no rows.
    if (!m_allItems && DataModule()) {
        QStringList terms;
        bills::SqlArgs args;
        if (unclassified) terms << QStringLiteral("ServiceChargeNo NOT IN (SELECT ServiceChargeNo FROM TAF228)");
        if (!classes.isEmpty()) {
            QStringList paths;
            for (const QString& cls : classes) {
                // The name comes from the number of arguments so far, giving P0, P1 and so on; it
                // stays unique because one argument is added on each turn.
                const QString name = QStringLiteral("P%1").arg(args.size());
                paths << QStringLiteral("C.NoPath LIKE :") + name;
                // The slashes make the match whole: class 12 gives "%/12/%", which finds the path
                // /3/12/40/ but not /3/112/. A class is thus found in its own path and in those of
                // its descendants.
                args.emplace_back(name, Variant(QStringLiteral("%/") + cls + QStringLiteral("/%")));
            }
            // The class conditions are joined by OR inside the subselect, so its closing bracket
            // must come after the last path.
            terms << QStringLiteral("ServiceChargeNo IN (SELECT L.ServiceChargeNo FROM TAF228 L INNER JOIN TAF077 C ON "
                                    "C.ServiceChargeClsNo = L.ServiceChargeClsNo WHERE ")
                         + paths.join(QStringLiteral(" OR ")) + u')';
        }
        // The WHERE cannot be left bare: m_allItems is false only if unclassified is set or a
        // class was chosen, and each of these adds a term.
        auto rows = bills::openRows(DataModule()->DBConn,
                                    QStringLiteral("SELECT ServiceChargeNo FROM TAF070 WHERE ") + terms.join(QStringLiteral(" OR ")), args);
        // Numbers pass through fieldText here and in the row filter, so both sides are compared in
        // the same form.
        for (rows->First(); !rows->Eof(); rows->Next()) m_shownItems.insert(fieldText(*rows, QStringLiteral("ServiceChargeNo")));
    }
    // With the list closed, the choice is only remembered; ApplyResultFilter uses it when it next
    // runs.
    if (!datasetResult.Active()) return;
    ApplyResultFilter();
    ShowRecordCount();
}

void TTAF070Form::FormShow()
{
    // A filled tree is kept with its checks. No applyClassFilter is needed after this first build,
    // because m_allItems starts as true.
    if (TreeView->topLevelItemCount() == 0) BuildClassTree();
    // After the framework's quick filter, which takes every row it does not refuse.
    m_classFilter = datasetResult.OnFilterRecord.connect([this](TDataSet& row, bool& accept) {
        // The class choice can only narrow: a row refused by an earlier handler stays refused.
        accept = accept && (m_allItems || m_shownItems.contains(fieldText(row, QStringLiteral("ServiceChargeNo"))));
    });
    TGoodsCodeForm::FormShow();
}

// The base knows nothing of the class choice, so filtering is switched on after it whenever the
// tree narrows the list. Otherwise the base's own setting stands.
void TTAF070Form::ApplyResultFilter()
{
    TGoodsCodeForm::ApplyResultFilter();
    if (!m_allItems) datasetResult.SetFiltered(true);
}

void TTAF070Form::DoPost()
{
    // Read before the base call, because a completed post leaves the entry state. If the form is
    // still in Append or Edit afterwards, entry goes on and the tree keeps its checks.
    const bool entering = FormState == FormStates::Append || FormState == FormStates::Edit;
    TGoodsCodeForm::DoPost();
    if (!entering || FormState == FormStates::Append || FormState == FormStates::Edit) return;
    // A new or re-classed item may change 待分类.
    BuildClassTree();
    applyClassFilter();
}

// Called when the tax mark changes and after each change of form state; outside entry it does
// nothing, so browsing never alters a record.
void TTAF070Form::applyTaxRule()
{
    if (FormState != FormStates::Append && FormState != FormStates::Edit) return;
    const TField* vat = datasetMaster.FindField(QStringLiteral("ValueaddedTaxMark"));
    // A missing column and a null mark both count as untaxed.
    const bool taxed = vat && !vat->IsNull() && vat->AsBoolean();
    if (QWidget* rate = MasterControl(QStringLiteral("Taxrate"))) rate->setEnabled(taxed);
    if (!taxed) {
        TField& rate = datasetMaster.FieldByName(QStringLiteral("Taxrate"));
        // Writes only if there is something to change: a null rate or 0.06 becomes 0, while a rate
        // already 0 is left alone and the record is not put into edit for nothing.
        if (rate.IsNull() || rate.AsFloat() != 0) {
            // A field can be set only while the dataset is being edited, and the form may be in an
            // entry state with the dataset still browsing.
            if (datasetMaster.State() == dsBrowse) datasetMaster.Edit();
            rate.SetValue(Variant(0));
        }
    }
}

void TTAF070Form::SetFormState(uint8_t state)
{
    // The base goes first, because applyTaxRule reads FormState and has the last word on whether
    // the rate control is enabled.
    TGoodsCodeForm::SetFormState(state);
    applyTaxRule();
}

void TTAF070Form::AssignClasses(const QStringList& classes)
{
    if (!datasetResult.Active() || datasetResult.IsEmpty()) {
        MessageBox(this, GetPhrase(1158), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // The keys are taken before the tree and list are refreshed, as the first one is needed to
    // find the place again.
    const QStringList items = OperateKeyList(*this);
    try {
        TTAF070Rule::AssignClasses(DataModule()->DBConn, items, classes);
        MessageBox(this, QStringLiteral("设置成功!"), QStringLiteral("提示！"), MB_OK | MB_ICONINFORMATION);
    } catch (const std::exception&) {
        // The cause of a failure is not shown. The refresh below runs after success and failure
        // alike, so the screen shows what the database holds.
        MessageBox(this, QStringLiteral("设置失败!"), QStringLiteral("提示！"), MB_OK | MB_ICONINFORMATION);
    }
    BuildClassTree();
    applyClassFilter();
    // The rebuilt tree has no checks, so the class filter does not hide the item being located.
    // With no items an empty key is passed.
    RequeryAndLocate(Variant(items.isEmpty() ? QString() : items.first()));
}

// The downcast holds because CreateRule builds no other type. The result can be null, so callers
// test it before use.
TTAF070Rule* TTAF070Form::rule() const { return static_cast<TTAF070Rule*>(GetRule()); }

std::unique_ptr<TRule> TTAF070Form::CreateRule()
{
    // The rule receives the addresses of the form's own datasets and so works on the very record
    // being entered.
    return std::make_unique<TTAF070Rule>(DataModule()->DBConn, Descriptor(), &datasetMaster, &datasetResult);
}

// Changes memory and display only; the database is untouched until the record is saved.
void TTAF070Form::SetItemClasses(const QStringList& classes)
{
    if (TTAF070Rule* r = rule()) r->ClsNoList = classes;
    showItemClasses();
}

void TTAF070Form::showItemClasses()
{
    TTAF070Rule* r = rule();
    TvqDM* dm = DataModule();
    // ServiceClsNo is null until the constructor has made it, so calls before that point are
    // ignored.
    if (!ServiceClsNo || !r || !dm) return;
    QStringList names;
    for (const QString& cls : r->ClsNoList) {
        auto row = bills::openRows(dm->DBConn, QStringLiteral("SELECT ServiceChargeClsName FROM TAF077 WHERE ServiceChargeClsNo = :Cls"),
                                   {{QStringLiteral("Cls"), Variant(cls)}});
        // A class that is no longer in TAF077 gets no name in the text, though its number stays in
        // ClsNoList.
        if (!row->IsEmpty()) names << row->Fields(0).AsString().trimmed();
    }
    ServiceClsNo->setText(names.join(u','));
}

// The rate starts at 0 instead of null, the value applyTaxRule demands of an untaxed item. In
// continued input ClsNoList still holds the previous item's classes, so only the display is
// refreshed.
void TTAF070Form::InitNewRecord()
{
    TGoodsCodeForm::InitNewRecord();
    datasetMaster.FieldByName(QStringLiteral("Taxrate")).SetValue(Variant(0));
    // Continued input keeps the class of the item before.
    if (!GetContinueAppend() || !rule()) SetItemClasses({});
    else showItemClasses();
}

void TTAF070Form::DoEdit()
{
    TGoodsCodeForm::DoEdit();
    // Loading is essential: the save deletes the item's links and rewrites them from ClsNoList, so
    // a list left over from another item would replace this item's classes.
    if (TTAF070Rule* r = rule()) r->ClsNoList = r->LoadItemClasses(fieldText(datasetMaster, QStringLiteral("ServiceChargeNo")));
    showItemClasses();
}

// Takes the classes to tick in `classes` and returns the choice in both lists, index by index. OK
// with nothing ticked gives true and two empty lists; "-3" comes back like any class, and callers
// deal with it.
bool TTAF070Form::ChooseClasses(QStringList& classes, QStringList& names)
{
    TvqDM* dm = DataModule();
    if (!dm) return false;
    TvqBaseCustDialog dialog(this);
    dialog.setObjectName(QStringLiteral("ClassChoiceDialog"));
    dialog.setWindowTitle(QStringLiteral("选择服务收入分类"));
    dialog.ContinueBox->hide();
    dialog.SetModalSize(QPoint(250, 450));
    auto* layout = new QVBoxLayout(dialog.pnlMain);
    auto* tree = new QTreeWidget(dialog.pnlMain);
    tree->setObjectName(QStringLiteral("TreeCust"));
    tree->setHeaderHidden(true);
    layout->addWidget(tree);
    dialog.pnlMain->show();
    // The classes under their parents and 待分类; the ticks kept across a refill.
    const auto fill = [dm, tree](const QStringList& ticked) {
        // On a refill the one-tick handler is already connected, and setting check states here
        // would trigger it.
        const QSignalBlocker block(tree);
        tree->clear();
        auto rows = bills::openRows(dm->DBConn, QStringLiteral("SELECT ServiceChargeClsNo, ServiceChargeClsName, ParentClsNo FROM TAF077 "
                                                              "ORDER BY NoPath, ListSn"));
        std::map<QString, QTreeWidgetItem*> byKey;
        std::vector<std::pair<QTreeWidgetItem*, QString>> pending;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QString key = fieldText(*rows, QStringLiteral("ServiceChargeClsNo"));
            auto* item = byKey[key] = new QTreeWidgetItem(QStringList{rows->FieldByName(QStringLiteral("ServiceChargeClsName")).AsString()});
            item->setData(0, Qt::UserRole, key);
            pending.emplace_back(item, fieldText(*rows, QStringLiteral("ParentClsNo")));
        }
        for (const auto& link : pending) {
            const auto it = byKey.find(link.second);
            // There is no 全部 node here, so a class without a known parent stands at the top level.
            if (it == byKey.end()) tree->addTopLevelItem(link.first);
            else it->second->addChild(link.first);
        }
        // Present whether or not unlinked items exist, unlike in the navigation. Having no
        // children, it becomes tickable in the loop below.
        auto* unclassified = new QTreeWidgetItem(tree, {QStringLiteral("待分类")});
        unclassified->setData(0, Qt::UserRole, QStringLiteral("-3"));
        // Only the classes without sub-classes are chosen, and one at most.
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->childCount() == 0) {
                (*it)->setFlags((*it)->flags() | Qt::ItemIsUserCheckable);
                (*it)->setCheckState(0, ticked.contains((*it)->data(0, Qt::UserRole).toString()) ? Qt::Checked : Qt::Unchecked);
            } else {
                (*it)->setFlags((*it)->flags() & ~Qt::ItemIsUserCheckable);
            }
        tree->expandAll();
    };
    // Nodes with sub-classes never get a check state, which reads as Unchecked, so only leaves are
    // collected.
    const auto ticked = [tree] {
        QStringList keys;
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->checkState(0) == Qt::Checked) keys << (*it)->data(0, Qt::UserRole).toString();
        return keys;
    };
    fill(classes);
    // "新增": a class made in the class form is offered at once.
    auto* add = new QPushButton(QStringLiteral("新增"), dialog.pnlMain);
    add->setObjectName(QStringLiteral("Vq_2_SetCataButton"));
    layout->addWidget(add);
    connect(add, &QPushButton::clicked, &dialog, [this, fill, ticked] {
        // Keys are kept rather than item pointers, because the refill deletes the items. A ticked
        // class that has just gained a sub-class is no longer a leaf and loses its tick.
        const QStringList kept = ticked();
        if (runAddClass) runAddClass();
        else RunObjectAction(QString(), QStringLiteral("TAF077"), QString());
        fill(kept);
    });
    connect(tree, &QTreeWidget::itemChanged, &dialog, [tree](QTreeWidgetItem* changed) {
        // Unticking needs no work, so the user can also end up with no class at all.
        if (changed->checkState(0) != Qt::Checked) return;
        // Keeps the unticking of the other nodes from entering this handler again.
        const QSignalBlocker block(tree);
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if (*it != changed && (*it)->checkState(0) == Qt::Checked) (*it)->setCheckState(0, Qt::Unchecked);
    });
    if ((runClassDialog ? runClassDialog(dialog) : dialog.ShowModal()) != mrOk) return false;
    // Emptied only after OK, so a cancelled dialog leaves the caller's lists as they were.
    classes.clear();
    names.clear();
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->checkState(0) == Qt::Checked) {
            classes << (*it)->data(0, Qt::UserRole).toString();
            names << (*it)->text(0);
        }
    return true;
}

void TTAF070Form::ChooseItemClasses()
{
    // The "…" action can be triggered in any state, but classes change only while a record is
    // being entered.
    if (FormState != FormStates::Append && FormState != FormStates::Edit) return;
    QStringList classes = rule() ? rule()->ClsNoList : QStringList(), names;
    if (!ChooseClasses(classes, names)) return;
    // Choosing 待分类 thus leaves an empty list, and the save then removes the item's links.
    classes.removeAll(QStringLiteral("-3"));
    SetItemClasses(classes);
}

void TTAF070Form::ChooseListClasses()
{
    // Tested before the dialog opens, so that the user does not choose a class for nothing;
    // AssignClasses tests again because it can be called directly.
    if (!datasetResult.Active() || datasetResult.IsEmpty()) {
        MessageBox(this, GetPhrase(1158), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Starts without ticks, since the items may be in different classes. OK with nothing ticked
    // passes an empty list, which removes their links just as 待分类 does.
    QStringList classes, names;
    if (!ChooseClasses(classes, names)) return;
    // 待分类 takes the items out of every class.
    AssignClasses(classes);
}

void TTAF070Form::ShowItemLines()
{
    TvqDM* dm = DataModule();
    if (!dm || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    TTAF070ShowDialog dialog(dm->DBConn, this);
    // 1 is the kind for which ShowItem selects by item number. The rows are loaded before the
    // window appears.
    dialog.ShowItem(1, fieldText(datasetResult, QStringLiteral("ServiceChargeNo")),
                    datasetResult.FieldByName(QStringLiteral("ServiceChargeName")).AsString().trimmed());
    if (runShowDialog) runShowDialog(dialog);
    else dialog.exec();
}

} // namespace orvia::modules::products
