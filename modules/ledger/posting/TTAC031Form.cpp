/*
 * Edits the voucher templates, heads in TAC031 and their rows in TAC032, for the bill kind chosen
 * in one tree and, if wanted, a sub-item chosen in the other. SelectKind and SelectItem set the
 * current kind, item, item type and subject restriction, and queryTemplate then loads the matching
 * template with the kind's general rows beside it. New records and the checks before posting read
 * that same state, so the trees must not change it while a template is being typed. Posting modes
 * and copying rows to other sub-items go through dialogs of their own.
 */
#include "modules/ledger/posting/TTAC031Form.h"

#include "framework/data/checks/PostingChecks.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/DatasetX.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/Permission.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/TOperationScope.h"
#include "platform/core/Exceptions.h"
#include "modules/ledger/posting/TTAC031Rule.h"
#include "modules/ledger/posting/TTAC031SetModeDg.h"
#include "modules/ledger/posting/TTAC031_BatchCopyDg.h"
#include "modules/ledger/posting/TemplateSubItems.h"
#include "domain/posting/BillFamilies.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Form.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/grid/DBGrid.h"
#include "modules/ledger/common/ShownColumns.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <optional>

namespace orvia::modules::ledger {

namespace {

// Besides being the form's bill kind and sequence key, this names the operation when templates are
// deleted and the configuration entry in which ChooseMode saves the modes.
const QString Kind = QStringLiteral("TAC031");
// The keys whose modes are saved together; their order here is their order in the saved text.
const QStringList ModeKeys{QStringLiteral("TBC001"), QStringLiteral("TBC003"), QStringLiteral("TBC003_4"), QStringLiteral("ZJCZ"),
                           QStringLiteral("TBC028")};

// The group node of a kind's family, by its vouchers' out-account type.
struct Group {
    // Kept as the group node's key. SelectKind searches only the children of the groups, so this
    // is not taken for a bill kind.
    const char* node;
    // Compared with the out-account type of a kind's family to find the kinds of this group.
    const char* type;
    const char* name;
};
// The order here is the order on the screen, not that of the types: type 7 stands third, before
// type 4.
constexpr Group Groups[] = {{"-1", "1", "采购"}, {"-2", "2", "销售"}, {"-3", "7", "领用"}, {"-4", "4", "资金"},
                            {"-5", "3", "支出"}, {"-6", "8", "计提"}, {"-7", "5", "调账"}};

// The object whose rights decide whether an operator sees a kind's templates.
int objectOfKind(TvqDM& dm, const QString& kind)
{
    // The kinds named in this function have a fixed object, for instance 2225 for TCB001_2 but
    // 2241 for TCB001_1; for any other kind the data module is asked.
    if (kind == u"WLLX") return 1017;
    static const QStringList accounts{QStringLiteral("GSZH"), QStringLiteral("TCB001_2"), QStringLiteral("TCB002_2"), QStringLiteral("TCB007_1"),
                                      QStringLiteral("TCB007_2")};
    static const QStringList cash{QStringLiteral("TCB001_1"), QStringLiteral("TCB002_1"), QStringLiteral("TCB007_3"), QStringLiteral("TCB007_4")};
    if (accounts.contains(kind)) return 2225;
    if (cash.contains(kind)) return 2241;
    return dm.GetObjectNoOfBillKind(kind);
}

} // namespace

// A template is known by its TemplateNo, which its rows in TAC032 carry too and by which they are
// joined to the head; ID only identifies the single record.
TBillFormDescriptor TTAC031Form::Describe()
{
    TBillFormDescriptor d;
    d.BillKind = Kind;
    d.SequenceKey = Kind;
    d.SequenceKind = 2;
    d.KeyField = QStringLiteral("ID");
    d.BillNoField = QStringLiteral("TemplateNo");
    d.Master = {QStringLiteral("TAC031"), QStringLiteral("SELECT * FROM TAC031"), QStringLiteral("TemplateNo,BlKindNo,BlField,FieldType"),
                QStringLiteral("TemplateNo")};
    d.Detail = {QStringLiteral("TAC032"), QStringLiteral("SELECT * FROM TAC032"),
                QStringLiteral("TemplateNo,RowMark,RowNo,JDOrientation,AcctSubjectNo,SumOrigin,UniteMark,Brief"), QStringLiteral("RowNo")};
    d.Result = {QStringLiteral("VAC031"), QStringLiteral("SELECT * FROM VAC031"), {}, QStringLiteral("TemplateNo")};
    d.MasterEdits = {{QStringLiteral("BlKindNo"), QStringLiteral("单据种类")},
                     {QStringLiteral("BlField"), QStringLiteral("明细项目")},
                     {QStringLiteral("FieldType"), QStringLiteral("明细来源")}};
    d.Lookups = {{QStringLiteral("BlKindNo"), QStringLiteral("TAS030")}, {QStringLiteral("AcctSubjectNo"), QStringLiteral("TAF134_2")}};
    d.DetailColumns = {{QStringLiteral("RowNo"), 40, TCellEditorKind::Auto, true, false, QStringLiteral("序号")},
                       {QStringLiteral("RowMark"), 50, TCellEditorKind::Number, false, false, QStringLiteral("分录号")},
                       {QStringLiteral("JDOrientation"), 60, TCellEditorKind::Number, false, false, QStringLiteral("借贷方向")},
                       {QStringLiteral("AcctSubjectNo"), 200, TCellEditorKind::Auto, false, false, QStringLiteral("会计科目")},
                       {QStringLiteral("SumOrigin"), 100, TCellEditorKind::Text, false, false, QStringLiteral("金额来源")},
                       {QStringLiteral("UniteMark"), 50, TCellEditorKind::Auto, false, false, QStringLiteral("合并标识")},
                       {QStringLiteral("Brief"), 240, TCellEditorKind::Text, false, false, QStringLiteral("摘要")}};
    d.Rule = RuleOf<TTAC031Rule>();
    return d;
}

// Only builds the actions and widgets and connects them. Both trees stay empty until FormShow,
// because filling them needs the data module.
TTAC031Form::TTAC031Form(QWidget* parent) : TvqQueryInputForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAC031Form"));
    setWindowTitle(QStringLiteral("凭证模板设置"));
    ActionList()->addAction(QStringLiteral("ActBatchCopy"), QStringLiteral("批量复制"))->OnExecute = [this](TAction*) { BatchCopyRows(); };
    ActionList()->addAction(QStringLiteral("ActSetMode"), QStringLiteral("模式设置"))->OnExecute = [this](TAction*) {
        // The dialog opens at the mode of the loaded template's kind; with no template loaded, or
        // a kind that has no modes, it opens at TBC003.
        const QString kind = datasetMaster.Active() ? datasetMaster.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed() : QString();
        const domain::posting::BillFamily* family = domain::posting::familyOf(kind);
        ChooseMode(family && !family->modeKey.isEmpty() ? family->modeKey : QStringLiteral("TBC003"));
    };

    // The two trees and the inherited rows above the templates.
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("TreePanel"));
    panel->setMaximumHeight(260);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    BlKindTreeView = new QTreeWidget(panel);
    BlKindTreeView->setObjectName(QStringLiteral("BlKindTreeView"));
    BlKindTreeView->setHeaderLabel(QStringLiteral("凭证模版"));
    auto* items = new QWidget(panel);
    items->setObjectName(QStringLiteral("ItemPanel"));
    auto* itemLayout = new QVBoxLayout(items);
    itemLayout->setContentsMargins(0, 0, 0, 0);
    GrRadio = new QWidget(items);
    GrRadio->setObjectName(QStringLiteral("GrRadio"));
    auto* radios = new QHBoxLayout(GrRadio);
    radios->setContentsMargins(0, 0, 0, 0);
    KitRadio = new QRadioButton(QStringLiteral("成套件"), GrRadio);
    KitRadio->setObjectName(QStringLiteral("KitRadio"));
    ClassRadio = new QRadioButton(QStringLiteral("商品类别"), GrRadio);
    ClassRadio->setObjectName(QStringLiteral("ClassRadio"));
    ClassRadio->setChecked(true);
    // Buttons of one group exclude each other, so KitRadio's toggled signal reports a change in
    // either direction and one connection is enough.
    auto* radioGroup = new QButtonGroup(GrRadio);
    radioGroup->addButton(KitRadio);
    radioGroup->addButton(ClassRadio);
    radios->addWidget(KitRadio);
    radios->addWidget(ClassRadio);
    radios->addStretch(1);
    // Shown again by loadItemTree, and only for a kind that offers both trees.
    GrRadio->hide();
    itemLayout->addWidget(GrRadio);
    auto* search = new QHBoxLayout;
    SearchLabel = new QLabel(QStringLiteral("查询:"), items);
    SearchLabel->setObjectName(QStringLiteral("SearchLabel"));
    EmpNmEdit = new QLineEdit(items);
    EmpNmEdit->setObjectName(QStringLiteral("EmpNmEdit"));
    search->addWidget(SearchLabel);
    search->addWidget(EmpNmEdit, 1);
    itemLayout->addLayout(search);
    GetPayTreeView = new QTreeWidget(items);
    GetPayTreeView->setObjectName(QStringLiteral("GetPayTreeView"));
    GetPayTreeView->setHeaderLabel(QStringLiteral("明细项目"));
    itemLayout->addWidget(GetPayTreeView, 1);
    m_searchTimer = new QTimer(this);
    m_searchTimer->setObjectName(QStringLiteral("TimerPayOut"));
    // Every key typed starts the timer anew, so the tree is searched once, 300 ms after the last
    // key, and not for each letter.
    m_searchTimer->setSingleShot(true);
    m_searchTimer->setInterval(300);
    connect(m_searchTimer, &QTimer::timeout, this, [this] { searchItem(); });
    // textEdited reports typing only, so the clearing of the field in SelectKind starts no search.
    connect(EmpNmEdit, &QLineEdit::textEdited, m_searchTimer, qOverload<>(&QTimer::start));
    // Kits and product classes are two trees of one kind: the other tree, its general template first.
    connect(KitRadio, &QRadioButton::toggled, this, [this] {
        if (!m_kind.isEmpty() && !editing()) SelectKind(m_kind);
    });
    ActionList()->addAction(QStringLiteral("ActIntercalate"), QStringLiteral("设置"))->OnExecute = [this](TAction*) { Intercalate(); };
    auto* right = new QVBoxLayout;
    Label2 = new QLabel(panel);
    Label2->setObjectName(QStringLiteral("Label2"));
    LabelBlField = new QLabel(panel);
    LabelBlField->setObjectName(QStringLiteral("LabelBlField"));
    InheritedGrid = new TDBGrid(panel);
    InheritedGrid->setObjectName(QStringLiteral("InheritedGrid"));
    InheritedGrid->SetReadOnly(true);
    right->addWidget(Label2);
    right->addWidget(LabelBlField);
    right->addWidget(new QLabel(QStringLiteral("通用模板的分录:"), panel));
    right->addWidget(InheritedGrid, 1);
    row->addWidget(BlKindTreeView, 1);
    row->addWidget(items, 1);
    row->addLayout(right, 2);
    // Put first into the form's own layout, so the trees stand above the templates.
    if (auto* box = qobject_cast<QBoxLayout*>(layout())) box->insertWidget(0, panel);
    connect(BlKindTreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        // The node is null when the tree has no current item, and a group has children; neither is
        // a kind to load.
        if (node && node->childCount() == 0) SelectKind(node->data(0, Qt::UserRole).toString());
    });
    connect(GetPayTreeView, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (node) SelectItem(node->data(0, Qt::UserRole).toString());
    });
}

// The trees choose no other template while one is being typed.
bool TTAC031Form::editing() const
{
    const auto state = GetFormState();
    return state == FormStates::Append || state == FormStates::Edit;
}

void TTAC031Form::LoadKindTree()
{
    TvqDM* dm = DataModule();
    if (!dm) return;
    // Clearing and refilling the tree would otherwise report new current items and load templates
    // halfway through.
    const QSignalBlocker quiet(BlKindTreeView);
    BlKindTreeView->clear();
    // The objects the operator may use; the super user every one.
    std::optional<QSet<QString>> permitted;
    // While this is unset no kind is filtered out; set but empty, it hides them all. The two must
    // not be mixed up, hence the optional.
    if (dm->LoginInfo.LoginID != 1 && dm->Permission) {
        TDataSet objects;
        dm->Permission->GetObjectList(objects);
        // Set before the loop, so that an operator without any object gets an empty set and not an
        // unset one.
        permitted.emplace();
        for (objects.First(); !objects.Eof(); objects.Next()) permitted->insert(objects.FieldByName(QStringLiteral("ObjectNo")).AsString().trimmed());
    }
    const bool byAccount = PostingMode(QStringLiteral("ZJCZ")) == u"1";
    QStringList kinds;
    // Several bill kinds may share one template kind, which is to appear once.
    for (const QString& k : domain::posting::postedKinds())
        if (const auto* family = domain::posting::familyOf(k); family && !kinds.contains(family->templateKind)) kinds << family->templateKind;
    if (byAccount) {
        // In posting by company account the TCB00 kinds, such as TCB001_1, give way to the two
        // by-account kinds, which are then the ones that carry the templates.
        kinds.erase(std::remove_if(kinds.begin(), kinds.end(), [](const QString& k) { return k.startsWith(QStringLiteral("TCB00")); }), kinds.end());
        kinds << domain::posting::CounterTemplateKind << domain::posting::AccountTemplateKind;
    }
    for (const Group& g : Groups) {
        // Made without a parent, so it belongs to this function until the tree takes it over; a
        // group left empty has to be deleted here.
        auto* group = new QTreeWidgetItem(QStringList{QString::fromUtf8(g.name)});
        group->setData(0, Qt::UserRole, QString::fromLatin1(g.node));
        for (const QString& kind : kinds) {
            const auto* family = domain::posting::familyOf(kind);
            // A kind in the list without a family is put among the funds, type 4.
            const QString type = family ? family->outAccountType : QStringLiteral("4");
            if (type != QLatin1String(g.type)) continue;
            if (permitted && !permitted->contains(QString::number(objectOfKind(*dm, kind)))) continue;
            auto names = bills::openRows(dm->DBConn, QStringLiteral("SELECT BlKindName FROM TAS030 WHERE BlKindNo = :Kind"), {{QStringLiteral("Kind"), Variant(kind)}});
            QString name = names->IsEmpty() ? QString() : names->Fields(0).AsString().trimmed();
            // The two by-account kinds have fixed names that go before anything found in TAS030.
            // Another kind without a name there is shown by its code.
            if (kind == domain::posting::CounterTemplateKind) name = QStringLiteral("往来类型");
            if (kind == domain::posting::AccountTemplateKind) name = QStringLiteral("公司账户");
            auto* node = new QTreeWidgetItem(group, QStringList{name.isEmpty() ? kind : name});
            node->setData(0, Qt::UserRole, kind);
        }
        // A group with no kind left goes.
        if (group->childCount()) BlKindTreeView->addTopLevelItem(group);
        else delete group;
    }
    BlKindTreeView->expandAll();
}

// The kinds load once, the first one chosen.
void TTAC031Form::FormShow()
{
    TvqQueryInputForm::FormShow();
    // A filled tree means the form was shown before: the operator's choice then stays and nothing
    // is loaded again.
    if (BlKindTreeView->topLevelItemCount() || !DataModule()) return;
    LoadKindTree();
    // The tree was filled with its signals blocked, so the first kind has to be chosen by a call.
    if (QTreeWidgetItem* first = BlKindTreeView->topLevelItem(0); first && first->childCount())
        SelectKind(first->child(0)->data(0, Qt::UserRole).toString());
}

// Returns false and changes nothing when the tree has no such kind, which includes one the
// operator has no right to, or while a template is being typed.
bool TTAC031Form::SelectKind(const QString& kind)
{
    QTreeWidgetItem* found = nullptr;
    for (int i = 0; i < BlKindTreeView->topLevelItemCount() && !found; ++i)
        for (int j = 0; j < BlKindTreeView->topLevelItem(i)->childCount(); ++j)
            if (BlKindTreeView->topLevelItem(i)->child(j)->data(0, Qt::UserRole).toString() == kind) found = BlKindTreeView->topLevelItem(i)->child(j);
    if (!found || editing()) return false;
    // Called from code, this moves the tree to the kind; unblocked, the change would call
    // SelectKind a second time. Called by the tree itself, the node is already current.
    if (BlKindTreeView->currentItem() != found) {
        const QSignalBlocker quiet(BlKindTreeView);
        BlKindTreeView->setCurrentItem(found);
    }
    m_kind = kind;
    // A new kind starts at its general template. These are reset before queryTemplate runs, since
    // it would otherwise look for the old kind's item under the new kind.
    m_item.clear();
    m_itemType = 0;
    m_restriction = 0;
    Label2->setText(found->text(0) + QStringLiteral("出账模板"));
    LabelBlField->clear();
    EmpNmEdit->clear();
    loadItemTree();
    queryTemplate();
    return true;
}

void TTAC031Form::loadItemTree()
{
    // Keeps the emptying and filling from reaching SelectItem, which would change the chosen item.
    const QSignalBlocker quiet(GetPayTreeView);
    GetPayTreeView->clear();
    TvqDM* dm = DataModule();
    const domain::posting::BillFamily* family = domain::posting::familyOf(m_kind);
    // A kind without modes is treated as being in mode 0.
    const QString mode = family && !family->modeKey.isEmpty() ? PostingMode(family->modeKey) : QStringLiteral("0");
    // KitRadio counts only when kits are offered, so a button left on from before has no effect on
    // other kinds.
    const bool kitsOffered = m_kind == u"TBC003" && mode == u"1";
    GrRadio->setVisible(kitsOffered);
    const TemplateSubItemTree tree = TemplateSubItems(m_kind, mode, kitsOffered && KitRadio->isChecked());
    GetPayTreeView->setHeaderLabel(tree.label.isEmpty() ? QStringLiteral("明细项目") : tree.label);
    // A kind without a query has no sub-items: the tree, the label and the search field disappear
    // and only its general template can be set.
    GetPayTreeView->setVisible(!tree.sql.isEmpty());
    SearchLabel->setText((tree.label.isEmpty() ? QStringLiteral("明细项目") : tree.label) + QStringLiteral("查询:"));
    SearchLabel->setVisible(!tree.sql.isEmpty());
    EmpNmEdit->setVisible(!tree.sql.isEmpty());
    if (!dm || tree.sql.isEmpty()) return;
    // How many template rows each sub-item of the kind carries.
    std::map<std::pair<int, QString>, int> counts;
    // The inner join leaves out templates that have no rows, so their items show no number.
    auto held = bills::openRows(dm->DBConn, QStringLiteral("SELECT COALESCE(T.FieldType, 0), T.BlField, COUNT(R.ID) FROM TAC031 T INNER JOIN TAC032 R "
                                                           "ON R.TemplateNo = T.TemplateNo WHERE T.BlKindNo = :Kind AND COALESCE(T.BlField, '') <> '' "
                                                           "GROUP BY T.FieldType, T.BlField"),
                                {{QStringLiteral("Kind"), Variant(m_kind)}});
    for (held->First(); !held->Eof(); held->Next()) counts[{held->Fields(0).AsInteger(), held->Fields(1).AsString().trimmed()}] = held->Fields(2).AsInteger();
    // The kind's query is used as an inner table, so it has to deliver ListSn, GathPayKindNo,
    // GathPayKindName, FieldType and ParentNo and must have no ORDER BY of its own that the
    // database would refuse there.
    auto items = bills::openRows(dm->DBConn, QStringLiteral("SELECT * FROM (%1) VI ORDER BY ListSn, GathPayKindNo").arg(tree.sql));
    std::map<QString, QTreeWidgetItem*> nodes;
    std::vector<std::pair<QTreeWidgetItem*, QString>> parentOf;
    for (items->First(); !items->Eof(); items->Next()) {
        const QString key = items->FieldByName(QStringLiteral("GathPayKindNo")).AsString().trimmed();
        // An empty key stands for the general template in m_item, so an item without a key could
        // not be told from it.
        if (key.isEmpty()) continue;
        const int type = items->FieldByName(QStringLiteral("FieldType")).AsInteger();
        QString text = items->FieldByName(QStringLiteral("GathPayKindName")).AsString().trimmed();
        // Templates may hold an item under another key than the tree does, so the number is looked
        // up by the stored key. An item whose template has three rows gets (3) after its name.
        if (const auto at = counts.find({type, StoredSubItemKey(m_kind, key)}); at != counts.end()) text += QStringLiteral("(%1)").arg(at->second);
        auto* node = new QTreeWidgetItem(QStringList{text});
        node->setData(0, Qt::UserRole, key);
        node->setData(0, Qt::UserRole + 1, type);
        // If a key comes twice, both nodes are shown but the first one gets the children.
        nodes.emplace(key, node);
        // Only noted here and hung in below, once all nodes exist, since the sort order may bring
        // a child before its parent.
        parentOf.emplace_back(node, items->FieldByName(QStringLiteral("ParentNo")).AsString().trimmed());
    }
    for (const auto& [node, parent] : parentOf) {
        const auto at = nodes.find(parent);
        // An item whose parent is not in the list, or that names itself as its parent, stands at
        // the top level.
        if (at != nodes.end() && at->second != node) at->second->addChild(node);
        else GetPayTreeView->addTopLevelItem(node);
    }
    GetPayTreeView->expandAll();
}

// Like SelectKind, it returns false and leaves the choice alone for an unknown key or while a
// template is being typed.
bool TTAC031Form::SelectItem(const QString& key)
{
    QTreeWidgetItem* node = itemNode(key);
    if (!node || editing()) return false;
    if (GetPayTreeView->currentItem() != node) {
        const QSignalBlocker quiet(GetPayTreeView);
        GetPayTreeView->setCurrentItem(node);
    }
    m_item = key;
    // The same key may occur with different types, so the type goes into the query, the new record
    // and the deletion along with the key.
    m_itemType = node->data(0, Qt::UserRole + 1).toInt();
    // Receipts and payments of sales, purchases and other accounts are
    // charged to current-account subjects; those of kind 4 never are.
    const QTreeWidgetItem* root = node;
    while (root->parent()) root = root->parent();
    const QString rootKey = root->data(0, Qt::UserRole).toString();
    // CheckBeforePost goes by the sign: 1 accepts only subjects with CACalcMark 1, -1 refuses
    // these, and 0 looks at none. It is taken from the topmost ancestor, so an item three levels
    // below P4 gets -1 as well.
    m_restriction = 0;
    if (rootKey == u"P1" || rootKey == u"P2" || rootKey == u"P3") m_restriction = 1;
    else if (rootKey == u"P4") m_restriction = -1;
    LabelBlField->setText(node->text(0));
    queryTemplate();
    return true;
}

QTreeWidgetItem* TTAC031Form::itemNode(const QString& key) const
{
    // The wildcard with the recursive flag lists the nodes of all levels; the first one with the
    // key is returned.
    for (QTreeWidgetItem* n : GetPayTreeView->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
        if (n->data(0, Qt::UserRole).toString() == key) return n;
    return nullptr;
}

// The first sub-item in tree order whose name holds the typed text, its
// branch opened; nothing typed or nothing found leaves the choice as it is.
void TTAC031Form::searchItem()
{
    const QString typed = EmpNmEdit->text().trimmed();
    if (typed.isEmpty() || editing()) return;
    // The iterator visits a parent before its children, so a match higher up in a branch wins over
    // one below it.
    for (QTreeWidgetItemIterator it(GetPayTreeView); *it; ++it) {
        QTreeWidgetItem* node = *it;
        if (!node->text(0).contains(typed, Qt::CaseInsensitive)) continue;
        for (QTreeWidgetItem* up = node->parent(); up; up = up->parent()) up->setExpanded(true);
        GetPayTreeView->scrollToItem(node);
        SelectItem(node->data(0, Qt::UserRole).toString());
        return;
    }
}

// Returns true only when the edit or append action was carried out. Deleting the leftover template
// of a parent item ends in false too, as nothing is then open for typing.
bool TTAC031Form::Intercalate()
{
    TvqDM* dm = DataModule();
    if (!dm || editing()) return false;
    if (m_kind.isEmpty()) {
        MessageBox(this, QStringLiteral("请先选择单据种类。"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // These two kinds have no general template, so an item must be chosen first; CheckBeforePost
    // holds to the same rule.
    if (m_item.isEmpty() && (m_kind == domain::posting::CounterTemplateKind || m_kind == domain::posting::AccountTemplateKind)) {
        MessageBox(this, QStringLiteral("请在明细项目上设置出账模板。"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // An item that has items below it may still hold a template. It can only be deleted, not
    // edited, and only after the operator agrees.
    if (QTreeWidgetItem* node = m_item.isEmpty() ? nullptr : itemNode(m_item); node && node->childCount()) {
        const QString stored = StoredSubItemKey(m_kind, m_item);
        const bills::SqlArgs keys{{QStringLiteral("Kind"), Variant(m_kind)}, {QStringLiteral("Field"), Variant(stored)}, {QStringLiteral("Type"), Variant(m_itemType)}};
        // One condition and one set of arguments serve the search and both deletions, so what goes
        // is what was found.
        const QString which = QStringLiteral("BlKindNo = :Kind AND BlField = :Field AND COALESCE(FieldType, 0) = :Type");
        auto held = bills::openRows(dm->DBConn, QStringLiteral("SELECT TemplateNo FROM TAC031 WHERE ") + which, keys);
        if (held->IsEmpty()) {
            MessageBox(this, QStringLiteral("该明细项目有下级项目，不能设置出账模板。"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
            return false;
        }
        if (MessageBox(this, QStringLiteral("该明细项目有下级项目，不能设置出账模板。是否删除它已有的出账模板？"), GetPhrase(7008), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return false;
        // The numbers are gathered for the operation that the scope below is opened with.
        QStringList templateNos;
        for (held->First(); !held->Eof(); held->Next()) templateNos << held->Fields(0).AsString().trimmed();
        try {
            // Rows and head go together or not at all.
            TOperationScope scope(dm->DBConn, TOperation::OfBill(Kind, 204, templateNos));
            // Rows first: they are found through their heads, and with the heads gone this
            // subquery would match nothing and the rows would stay behind.
            bills::execute(dm->DBConn, QStringLiteral("DELETE FROM TAC032 WHERE TemplateNo IN (SELECT TemplateNo FROM TAC031 WHERE %1)").arg(which), keys);
            bills::execute(dm->DBConn, QStringLiteral("DELETE FROM TAC031 WHERE ") + which, keys);
            scope.commit();
        } catch (const std::exception& e) {
            // The program's own exceptions carry their message as a QString; of any other only
            // what() is known, read as UTF-8.
            const auto* own = dynamic_cast<const Exception*>(&e);
            MessageBox(this, own ? own->message() : QString::fromUtf8(e.what()), GetPhrase(1009), MB_OK | MB_ICONINFORMATION);
            return false;
        }
        // A copy of the key, because the rebuilt tree has new nodes and the item must be found
        // again by its key. Choosing it also loads the template anew, now without the deleted one.
        const QString item = m_item;
        loadItemTree();
        SelectItem(item);
        MessageBox(this, QStringLiteral("该明细项目的出账模板已删除。"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The template that queryTemplate loaded decides: if there is one it is edited, otherwise a
    // new one is started, which InitNewRecord gives the chosen kind and item.
    const bool held = datasetMaster.Active() && !datasetMaster.IsEmpty();
    return Action(held ? QStringLiteral("actEdit") : QStringLiteral("actAppend"))->Execute();
}

// The template chosen in the trees: the kind's general one, or the sub-item's
// with the general one's rows shown beside it.
void TTAC031Form::queryTemplate()
{
    TvqDM* dm = DataModule();
    if (!dm || m_kind.isEmpty()) return;
    // Query takes the condition as plain text without parameters, so the kind and the item are
    // written in as quoted literals.
    QString condition = QStringLiteral("BlKindNo = %1").arg(sql::quotedLiteral(m_kind));
    // A general template may have null or an empty text as its BlField; both are found.
    if (m_item.isEmpty()) condition += QStringLiteral(" AND COALESCE(BlField, '') = ''");
    else
        condition += QStringLiteral(" AND BlField = %1 AND COALESCE(FieldType, 0) = %2").arg(sql::quotedLiteral(StoredSubItemKey(m_kind, m_item))).arg(m_itemType);
    Query(condition);
    // Closed before the connection, text and arguments change, as the data set is used again for
    // every choice.
    Inherited.Close();
    Inherited.SetConnection(&dm->DBConn);
    // The test on the item makes the result empty when the general template itself is chosen: its
    // rows are then in the main grid already and would be shown twice.
    Inherited.SetCommandText(QStringLiteral("SELECT R.RowMark, R.JDOrientation, R.AcctSubjectNo, R.SumOrigin, R.UniteMark, R.Brief FROM TAC032 R "
                                            "INNER JOIN TAC031 T ON T.TemplateNo = R.TemplateNo WHERE T.BlKindNo = :Kind AND COALESCE(T.BlField, '') = '' "
                                            "AND :Item <> '' ORDER BY R.RowMark, R.RowNo"));
    Inherited.Parameters().ParamByName(QStringLiteral("Kind")).SetValue(Variant(m_kind));
    Inherited.Parameters().ParamByName(QStringLiteral("Item")).SetValue(Variant(m_item));
    Inherited.Open();
    InheritedGrid->SetDataSet(&Inherited);
    ShowOnlyColumns(*InheritedGrid, {{QStringLiteral("RowMark"), QStringLiteral("分录号")}, {QStringLiteral("JDOrientation"), QStringLiteral("借贷方向")},
                                     {QStringLiteral("AcctSubjectNo"), QStringLiteral("会计科目")}, {QStringLiteral("SumOrigin"), QStringLiteral("金额来源")},
                                     {QStringLiteral("UniteMark"), QStringLiteral("合并标识")}, {QStringLiteral("Brief"), QStringLiteral("摘要")}});
}

// A new template is of the kind and sub-item chosen in the trees.
void TTAC031Form::InitNewRecord()
{
    // The inherited defaults come first, so that the chosen kind and item are written over them
    // and not the other way round.
    TvqQueryInputForm::InitNewRecord();
    if (m_kind.isEmpty()) return;
    datasetMaster.FieldByName(QStringLiteral("BlKindNo")).SetValue(Variant(m_kind));
    // For a general template BlField and FieldType are left alone; queryTemplate knows such a
    // template by its empty BlField.
    if (!m_item.isEmpty()) {
        datasetMaster.FieldByName(QStringLiteral("BlField")).SetValue(Variant(StoredSubItemKey(m_kind, m_item)));
        datasetMaster.FieldByName(QStringLiteral("FieldType")).SetValue(Variant(m_itemType));
    }
}

// Checks the place of the template first, then the subjects of its rows, and stops at the first
// violation with a message. The kind and item are read from the record itself, while the subject
// restriction comes from the item chosen in the tree.
bool TTAC031Form::CheckBeforePost()
{
    if (!TvqQueryInputForm::CheckBeforePost()) return false;
    // Templates are kept on leaves: an item with items below it, and in posting
    // by company account the counter side and the accounts as a whole, carry none.
    const QString field = datasetMaster.Active() ? datasetMaster.FieldByName(QStringLiteral("BlField")).AsString().trimmed() : QString();
    const QString kind = datasetMaster.Active() ? datasetMaster.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed() : QString();
    if (field.isEmpty() && (kind == domain::posting::CounterTemplateKind || kind == domain::posting::AccountTemplateKind)) {
        MessageBox(this, QStringLiteral("请在明细项目上设置出账模板。"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    // The tree can tell about children only if it shows the record's own kind.
    if (kind == m_kind && !m_item.isEmpty())
        for (QTreeWidgetItem* n : GetPayTreeView->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive))
            if (n->data(0, Qt::UserRole).toString() == m_item && n->childCount()) {
                MessageBox(this, QStringLiteral("该明细项目有下级项目，不能设置出账模板。"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
                return false;
            }
    TvqDM* dm = DataModule();
    // Without a restriction the rows are not walked, which saves a query for each of them.
    if (!m_restriction || !dm) return true;
    TDataSet rows;
    // A clone is walked, not datasetDetail, so the grid keeps its current row.
    rows.Clone(datasetDetail);
    for (rows.First(); !rows.Eof(); rows.Next()) {
        const QString subject = rows.FieldByName(QStringLiteral("AcctSubjectNo")).AsString().trimmed();
        // A row without a subject is not judged here.
        if (subject.isEmpty()) continue;
        auto mark = bills::openRows(dm->DBConn, QStringLiteral("SELECT COALESCE(CACalcMark, 0) FROM TAF134 WHERE SubjectNo = :No"),
                                    {{QStringLiteral("No"), Variant(subject)}});
        // A subject missing from TAF134 counts as not being a current-account one: it is refused
        // under restriction 1 and passes under -1.
        const bool current = !mark->IsEmpty() && mark->Fields(0).AsInteger() == 1;
        if (m_restriction > 0 && !current) {
            MessageBox(this, QStringLiteral("所选会计科目必须是往来核算科目"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
            return false;
        }
        if (m_restriction < 0 && current) {
            MessageBox(this, QStringLiteral("所选会计科目不能是往来核算科目"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
            return false;
        }
    }
    return true;
}

TTAC031Form::~TTAC031Form() = default;

void TTAC031Form::DataSetOpened(TDataSet& dataSet)
{
    TvqQueryInputForm::DataSetOpened(dataSet);
    // The labels and the row numbering concern the template rows only; the other data sets get no
    // more than the inherited treatment.
    if (&dataSet != &datasetDetail) return;
    for (const auto& [field, label] : {std::pair{"RowMark", "分录号"}, {"JDOrientation", "借贷方向"}, {"AcctSubjectNo", "会计科目"},
                                        {"SumOrigin", "金额来源"}, {"UniteMark", "合并标识"}, {"Brief", "摘要"}})
        if (TField* f = datasetDetail.FindField(QString::fromLatin1(field))) f->SetDisplayLabel(QString::fromUtf8(label));
    // The rows are opened again with each template, so the old helper goes before a new one comes;
    // otherwise several would number the same data set.
    m_rowHelpers.clear();
    m_rowHelpers.push_back(std::make_unique<TDatasetRowNum>(&datasetDetail, QStringLiteral("RowNo")));
}

// Any setting other than 1, also an empty one, comes back as 0, so callers need to compare with 1
// only.
QString TTAC031Form::PostingMode(const QString& key) const
{
    TvqDM* dm = DataModule();
    const QString mode = checks::GetBillCZType(key, dm ? &dm->DBConn : nullptr).trimmed();
    return mode == u"1" ? mode : QStringLiteral("0");
}

bool TTAC031Form::ChooseMode(const QString& key)
{
    TTAC031SetModeDg dialog;
    dialog.setDataModule(DataModule());
    dialog.Initialize();
    dialog.LoadModes();
    dialog.ShowKind(key);
    // A runModeDialog that is set answers in place of the operator, and the dialog is then not
    // shown from here.
    const int answer = runModeDialog ? runModeDialog(dialog) : dialog.ShowModal();
    if (answer != mrOk) return false;
    QStringList parts;
    // All keys are saved, not just the one the dialog was opened at, as one text in the form
    // TBC001=0,TBC003=1 and so on. Leaving one out would drop its mode from the text.
    for (const QString& k : ModeKeys) parts << k + u'=' + dialog.GetMode(k);
    SaveSysCfgText(Kind, parts.join(u','), QString(), 0);
    return true;
}

QString TTAC031Form::BatchCopy(const QString& kind, int fieldType, const QList<int>& rowIds, const QStringList& targets)
{
    TvqDM* dm = DataModule();
    if (!dm) return QStringLiteral("没有数据模块。");
    if (targets.isEmpty()) return QStringLiteral("请选择需要设置的明细项目。");
    QStringList ids;
    for (int id : rowIds) ids << QString::number(id);
    // All targets share one field type, so they go as a single pair; the row ids are passed as
    // text.
    return TTAC031_BatchCopyDg::Copy(*dm, kind, ids, {{fieldType, targets}});
}

bool TTAC031Form::BatchCopyRows()
{
    TvqDM* dm = DataModule();
    // Copying starts only from a loaded template that is not being typed, since the rows are
    // handed on by their ids and not by their contents.
    if (!dm || !datasetMaster.Active() || datasetMaster.IsEmpty() || GetFormState() != FormStates::Browse) return false;
    const QString kind = datasetMaster.FieldByName(QStringLiteral("BlKindNo")).AsString().trimmed();
    const QString field = datasetMaster.FieldByName(QStringLiteral("BlField")).AsString().trimmed();
    const int fieldType = datasetMaster.FieldByName(QStringLiteral("FieldType")).AsInteger();
    const domain::posting::BillFamily* family = domain::posting::familyOf(kind);
    // The tree of targets follows the template's own field type, 3 asking for the kits, and not
    // the radio buttons, which may stand otherwise.
    const TemplateSubItemTree tree =
        TemplateSubItems(kind, family && !family->modeKey.isEmpty() ? PostingMode(family->modeKey) : QStringLiteral("0"), fieldType == 3);
    // A general template has no sub-item to copy from, and a kind without a query has none to copy
    // to.
    if (field.isEmpty() || tree.sql.isEmpty()) {
        MessageBox(this, QStringLiteral("请选择一个明细项目的出账模板，再批量复制。"), GetPhrase(7008), MB_OK | MB_ICONINFORMATION);
        return false;
    }
    QList<int> ids;
    TDataSet rows;
    rows.Clone(datasetDetail);
    // Collects the ids of all rows; the dialog gets them as the source, together with the kind,
    // the type and the item they belong to.
    for (rows.First(); !rows.Eof(); rows.Next()) ids << rows.FieldByName(QStringLiteral("ID")).AsInteger();
    TTAC031_BatchCopyDg dialog;
    dialog.setDataModule(dm);
    dialog.Initialize();
    dialog.SetSource(ids, kind, fieldType, field);
    dialog.SetTree(tree.sql, tree.label);
    if (runBatchCopyDialog) runBatchCopyDialog(dialog);
    else dialog.ShowModal();
    // The dialog's own record of having saved counts, not the button it was closed with.
    return dialog.Saved();
}

} // namespace orvia::modules::ledger
