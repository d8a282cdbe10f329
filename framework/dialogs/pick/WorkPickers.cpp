// The pickers of work and assets: assets and equipment, procedures, service-income items, and the small pickers
// (accounts, contract classes, income kinds, the caller-filled single choice).

#include "framework/data/bills/BillSql.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/PickerCatalogue.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/sql/SqlLiteral.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QHash>
#include <QSet>

namespace orvia::pick {

namespace {

// A picker that takes this tree also needs addServiceClassTest as its build, as both service
// pickers below do. The path column is left empty here, whereas contractClassTree names NoPath, so
// the tree alone has nothing in a row to compare with the chosen class.
PickTreeNarrower serviceClassTree()
{
    // The rows hold no class: the membership test below narrows them.
    return PickTreeNarrower{QStringLiteral("服务收入类别"),
                            QStringLiteral("SELECT ServiceChargeClsNo AS NodeNo, ServiceChargeClsName AS NodeName, "
                                           "ParentClsNo AS ParentNo FROM TAF077 ORDER BY ListSn"),
                            QStringLiteral("全部"), QString(), false};
}

// The classes an item is in (an item may be in several), with their paths.
struct ServiceClasses {
    // One row of TAF228: the trimmed class number and the class's NoPath as stored, which
    // inSubtree searches.
    struct Membership {
        QString cls;
        QString path;
    };
    // Keyed by the trimmed item number. The vector holds one entry for each class the item is in,
    // so a test has to look at them until one fits.
    QHash<QString, std::vector<Membership>> byItem;
    QSet<QString> holdingItems; // classes with items of their own

    // Looks for the class's segment anywhere in the stored path, so a class deeper down counts for
    // the classes above it. An item without a class has no entry: value() then gives an empty
    // vector and the answer is false.
    bool inSubtree(const QString& item, const QString& cls) const
    {
        const QString segment = PickFilter::PathSegment(cls);
        for (const Membership& m : byItem.value(item))
            if (m.path.contains(segment)) return true;
        return false;
    }
    // True only for direct membership: an item that sits in a sub-class of cls alone is not in cls
    // here, though inSubtree may find it.
    bool inClass(const QString& item, const QString& cls) const
    {
        for (const Membership& m : byItem.value(item))
            if (m.cls == cls) return true;
        return false;
    }
};

// An item passes a class node when one of its classes lies in the node's
// subtree. A class with sub-classes gets an "未分类" node for the items of the
// class itself when it holds any; a top class also for the items outside all
// of its sub-classes, when an item in use is such.
void addServiceClassTest(TPickDialog& d)
{
    // Shared by both lambdas: the prepare step fills the index and the row test reads it. Each
    // holds its own reference, so the index outlives this function, and each dialog built gets an
    // index of its own.
    auto classes = std::make_shared<ServiceClasses>();
    d.AddPrepareStep([&d, classes] {
        *classes = ServiceClasses{};
        // The index was emptied just before, so without a connection no item counts as classed and
        // no "未分类" node is added.
        if (!d.Connection()) return;
        auto rows = bills::openRows(*d.Connection(),
                                    QStringLiteral("SELECT TAF228.ServiceChargeNo, TAF228.ServiceChargeClsNo, TAF077.NoPath "
                                                   "FROM TAF228 INNER JOIN TAF077 "
                                                   "ON TAF077.ServiceChargeClsNo = TAF228.ServiceChargeClsNo"));
        // The inner join drops memberships whose class is missing from TAF077, so an item with
        // only such rows is treated as having no class.
        for (rows->First(); !rows->Eof(); rows->Next()) {
            const QString cls = rows->FieldByName(QStringLiteral("ServiceChargeClsNo")).AsString().trimmed();
            classes->byItem[rows->FieldByName(QStringLiteral("ServiceChargeNo")).AsString().trimmed()].push_back(
                {cls, rows->FieldByName(QStringLiteral("NoPath")).AsString()});
            // Takes the item's direct class only, not the classes above it. That is what decides
            // whether a class has items of its own.
            classes->holdingItems.insert(cls);
        }
        const PickRowSet& items = d.Rows();
        for (const QString& cls : d.NarrowerNodes()) {
            // A class without sub-classes needs no extra node.
            if (!d.NarrowerNodeHasChildren(cls)) continue;
            bool wanted = classes->holdingItems.contains(cls);
            // The scan runs only for a top class that holds no items itself, and stops at the
            // first hit. Example: top class A has the sub-class B. An item in B lies in A's
            // subtree and doesn't count, while an item in use without a class does, and A gets its
            // node.
            for (int r = 0; !wanted && d.NarrowerNodeIsTop(cls) && r < items.RowCount(); ++r)
                wanted = items.InUse(r) && !classes->inSubtree(items.Id(r), cls);
            if (wanted) d.AddUnassignedNode(cls);
        }
    });
    d.AddRowTest([&d, classes](const PickRowSet& rows, int r) {
        const QString node = d.NarrowerNode();
        // No class is chosen, so the whole list passes.
        if (node.isEmpty()) return true;
        const QString& item = rows.Id(r);
        // "-3" is the node number of the "未分类" nodes. It is the same under each class, so the
        // class it belongs to has to be asked for with UnassignedParent.
        if (node != u"-3") return classes->inSubtree(item, node);
        const QString parent = d.UnassignedParent();
        if (classes->inClass(item, parent)) return true;
        // Must match the rule by which the prepare step adds the node, or a node could open on an
        // empty list. Under a top class an item classed only beneath another top class passes too,
        // since it lies outside this subtree.
        return d.NarrowerNodeIsTop(parent) && !classes->inSubtree(item, parent);
    });
}

// Here the offered rows carry their own NoPath, so the tree can narrow them by that column and no
// row test is added. The contract class picker also sets sqlFor on this tree to limit the classes
// to those its rows use.
PickTreeNarrower contractClassTree()
{
    return PickTreeNarrower{QStringLiteral("合同类别"),
                            QStringLiteral("SELECT ContractMostTypeNo AS NodeNo, ContractMostTypeName AS NodeName, "
                                           "ParentClsNo AS ParentNo FROM TBF004 WHERE StopUseState = 1 "
                                           "ORDER BY NoPath, ListNo"),
                            QStringLiteral("全部"), QStringLiteral("NoPath"), false};
}

// What the two asset dialogs have in common. The mode chooses the base definition, and the
// settings below are laid over either one. The caller adds what is its own, such as codes, OK
// rule, columns or another tree title.
PickDefinition assetPicker(const QString& name, PickMode mode)
{
    PickDefinition s = mode == PickMode::TwoList ? twoListPicker(name, QStringLiteral("资产/设备选择窗"))
                                           : gridPicker(name, QStringLiteral("资产/设备选择窗"));
    s.duplicateMessage = QStringLiteral("该资产/设备已被选择！");
    s.chosenCaption = QStringLiteral(" 已选：");
    s.keepUnknownChosen = true;
    // "待分类" gathers the assets without a class (their path is "/-99999/").
    s.tree = PickTreeNarrower{QStringLiteral("类别"),
                              QStringLiteral("SELECT '-99999' AS NodeNo, '待分类' AS NodeName, NULL AS ParentNo, -99999 AS Sn "
                                             "UNION ALL SELECT BankrollTypeNo AS NodeNo, BankrollTypeName AS NodeName, "
                                             "ParentTypeNo AS ParentNo, Sn FROM VAC042 WHERE StopUseState = 1 ORDER BY Sn"),
                              QStringLiteral("全部"), QStringLiteral("NoPath"), false};
    return s;
}

} // namespace

// Each definition is built as a value, adjusted and handed to the registry. The order matters
// where one definition is derived from another: working has to be complete before sibling() takes
// it as its model.
void registerWorkPickers()
{
    // The two-list dialogs take OK only with a chosen row; the multiple choice
    // (an heir of the plain one) closes also with none.
    PickDefinition assets = assetPicker(QStringLiteral("TVQBankrollEquipmentNoPlusForm"), PickMode::TwoList);
    assets.codes = {QStringLiteral("TAD040")};
    assets.okRule = PickOkRule::ChosenRequired;
    // The chained assignment gives the candidate list and the chosen list the same columns.
    assets.columns = assets.chosenColumns = {{QStringLiteral("Code"), QStringLiteral("助记码")},
                                             {QStringLiteral("Name"), QStringLiteral("名称")}};
    RegisterPickDefinition(std::move(assets));
    PickDefinition several = assetPicker(QStringLiteral("TVQBankrollEquipmentNoPlusFormEx"), PickMode::TwoList);
    // assetPicker always fills the tree, so it can be changed in place. The query and the path
    // column stay as they are.
    several.tree->title = QStringLiteral("分类");
    RegisterPickDefinition(std::move(several));

    // Equipment system numbers, found by their number ("设备系统号:").
    PickDefinition systems = twoListPicker(QStringLiteral("TVQBankrollSysNoPlusForm"), QStringLiteral("设备选择窗"),
                                     {QStringLiteral("TCD009"), QStringLiteral("TCD009_2")});
    systems.okRule = PickOkRule::ChosenRequired;
    systems.duplicateMessage = QStringLiteral("该设备系统号已被选择！");
    systems.chosenCaption = QStringLiteral(" 已选数量：");
    systems.filterCaption = QStringLiteral("设备系统号:");
    // The filter looks at ID alone, in keeping with its caption; the equipment number and the
    // configuration text are shown but not searched.
    systems.searchFields = {QStringLiteral("ID")};
    systems.keepUnknownChosen = true;
    systems.columns = {{QStringLiteral("ID"), QStringLiteral("设备系统号")},
                       {QStringLiteral("EquipmentNo"), QStringLiteral("设备编号")},
                       {QStringLiteral("EquipmentCfgMessage"), QStringLiteral("配置信息")}};
    RegisterPickDefinition(std::move(systems));

    // Procedures go into an ordered chosen list; OK needs one.
    PickDefinition working = twoListPicker(QStringLiteral("TWorkingPlusDlgQuery"), QStringLiteral("工序查询框"),
                                     {QStringLiteral("TOP006")});
    working.okRule = PickOkRule::ChosenRequired;
    working.keepUnknownChosen = true;
    working.reorderChosen = true;
    working.duplicateMessage = QStringLiteral("该工序已被选择！");
    working.chosenCaption = QStringLiteral("已选：");
    working.chosenColumns = codeNameColumns();
    // Passed as a copy and not moved, because suite and service below are still derived from
    // working.
    RegisterPickDefinition(working);

    // Derived from working, so a setting that isn't replaced here, such as the OK rule, carries
    // over. A change to working therefore also reaches this dialog and the service one.
    PickDefinition suite = sibling(working, QStringLiteral("TVqSuitePlusDialog"), QStringLiteral("VqSuitePlusDialog"),
                                   {QStringLiteral("TEA001")});
    // Switches off the ordering taken over from working; the service picker below keeps it.
    suite.reorderChosen = false;
    suite.duplicateMessage = QStringLiteral("该产品已被选择！");
    suite.candidateCaption = QStringLiteral(" 待选产品");
    suite.chosenCaption = QStringLiteral("已选产品：");
    RegisterPickDefinition(std::move(suite));

    PickDefinition service = sibling(working, QStringLiteral("TServicePlusDlgQuery"), QStringLiteral("服务收入查询框"),
                               {QStringLiteral("TAF070")});
    service.duplicateMessage = QStringLiteral("该服务收入已被选择！");
    service.searchModeOnEntry = 1;
    // Both lists show the price; the filter edit finds by code first.
    service.columns = service.chosenColumns = {{QStringLiteral("Name"), QStringLiteral("名称")},
                                               {QStringLiteral("Code"), QStringLiteral("助记码")},
                                               {QStringLiteral("FixupPrc"), QStringLiteral("价格")}};
    service.filterCaption = QStringLiteral("编码:");
    service.tree = serviceClassTree();
    // Belongs with the tree set above. The function runs for each dialog and adds both the "未分类"
    // nodes and the row test to it.
    service.build = addServiceClassTest;
    RegisterPickDefinition(service);

    // Starts from twoListPicker and not from working, so working's OK rule, ordering and duplicate
    // message do not apply here. The class tree and its test are the same as in the single service
    // picker.
    PickDefinition services = twoListPicker(QStringLiteral("TVQServiceChargeMutiSelect"), QStringLiteral("服务收入多选窗"),
                                      {QStringLiteral("TAF070")});
    services.chosenCaption = QStringLiteral("已选：");
    services.tree = serviceClassTree();
    services.build = addServiceClassTest;
    RegisterPickDefinition(std::move(services));

    // One account dialog answers for five codes, so a change to its columns shows in all of them.
    PickDefinition accounts = gridPicker(QStringLiteral("TTAC009QueryFrm"), QStringLiteral("账户查询窗"),
                                   {QStringLiteral("StandardAccountNoYH"), QStringLiteral("StandardAccountNoYH1"),
                                    QStringLiteral("JSRAccountGS1"), QStringLiteral("JSRAccountWLDW1_1"),
                                    QStringLiteral("JSRAccountYG1_1")});
    accounts.columns = {{QStringLiteral("Code"), QStringLiteral("助记码")},
                        {QStringLiteral("Name"), QStringLiteral("名称")},
                        {QStringLiteral("Accounts"), QStringLiteral("账号")},
                        {QStringLiteral("OpenAccountBank"), QStringLiteral("开户银行")}};
    RegisterPickDefinition(std::move(accounts));

    PickDefinition contractClass = gridPicker(QStringLiteral("TVQContractPlusDialog"), QStringLiteral("合同类别选择窗"),
                                              {QStringLiteral("TBC044")});
    contractClass.tree = contractClassTree();
    // Only the class groups (the first letter of a path) that the offered rows lie in.
    contractClass.tree->sqlFor = [](const TPickDialog& d) -> QString {
        // The groups come from the rows the dialog holds, so the rows must be loaded before this
        // query text is asked for.
        const PickRowSet& rows = d.Rows();
        QStringList groups;
        for (int r = 0; r < rows.RowCount(); ++r) {
            // Takes the character after the leading slash: "/A/B/" gives "A". SUBSTRING(NoPath, 2,
            // 1) below picks the same one, as SQL counts from 1 and mid() from 0. The two must
            // change together.
            const QString letter = rows.Value(r, QStringLiteral("NoPath")).trimmed().mid(1, 1);
            const QString quoted = sql::quotedLiteral(letter);
            // The list holds quoted letters, so the duplicate check compares the quoted form. A
            // path shorter than two characters gives no letter and adds no group.
            if (!letter.isEmpty() && !groups.contains(quoted)) groups << quoted;
        }
        // IN () is not valid SQL, so the list gets one literal even when no row has a group.
        if (groups.isEmpty()) groups << sql::quotedLiteral(QString());
        return QStringLiteral("SELECT ContractMostTypeNo AS NodeNo, ContractMostTypeName AS NodeName, ParentClsNo AS ParentNo "
                              "FROM TBF004 WHERE StopUseState = 1 AND SUBSTRING(NoPath, 2, 1) IN (")
            + groups.join(u',') + QStringLiteral(") ORDER BY NoPath, ListNo");
    };
    RegisterPickDefinition(std::move(contractClass));

    // Income kinds with "只显示应税" (IfRatepaying not 0) and "只显示未税" (IfRatepaying 0).
    PickDefinition incomes = twoListPicker(QStringLiteral("TVqTAC051MutiSelDlg"), QStringLiteral("收入种类查询"),
                                     {QStringLiteral("TAC051")});
    incomes.build = [](TPickDialog& d) {
        auto* taxed = new QCheckBox(QStringLiteral("只显示应税"));
        taxed->setObjectName(QStringLiteral("CheckTaxed"));
        auto* untaxed = new QCheckBox(QStringLiteral("只显示未税"));
        untaxed->setObjectName(QStringLiteral("CheckUntaxed"));
        // Adding the boxes to the row hands them to the widget that owns the layout, so they are
        // not deleted here.
        d.ConditionRow()->addWidget(taxed);
        d.ConditionRow()->addWidget(untaxed);
        d.ConditionRow()->addStretch();
        // The same test narrows both lists; a chosen kind it hides stays chosen.
        const auto passes = [taxed, untaxed](const PickRowSet& rows, int r) {
            const QString v = rows.Value(r, QStringLiteral("IfRatepaying")).trimmed();
            // The value may come as a number or as a word: "1" and "True" count as taxed, while
            // "0", "False" in any case and an empty value count as untaxed.
            const bool isTaxed = !v.isEmpty() && v != u"0" && v.compare(u"false", Qt::CaseInsensitive) != 0;
            // With neither box ticked both halves hold and each kind passes. With both ticked
            // nothing could pass, which is why the click handler clears the other box.
            return (!taxed->isChecked() || isTaxed) && (!untaxed->isChecked() || !isTaxed);
        };
        d.AddRowTest(passes);
        d.AddChosenViewTest(passes);
        // The two boxes exclude each other; a click leaves the chosen label at "已选".
        const auto clicked = [&d](QCheckBox* other, bool on) {
            // setChecked does not emit clicked, so clearing the other box does not call this
            // handler again.
            if (on) other->setChecked(false);
            d.Refilter();
            // Set after Refilter, so that this text is the one left standing.
            if (auto* label = d.findChild<QLabel*>(QStringLiteral("Label1"))) label->setText(QStringLiteral("已选"));
        };
        // The dialog is the context object, so the connection ends with it and the captured
        // reference is not used afterwards.
        QObject::connect(taxed, &QCheckBox::clicked, &d, [clicked, untaxed](bool on) { clicked(untaxed, on); });
        QObject::connect(untaxed, &QCheckBox::clicked, &d, [clicked, taxed](bool on) { clicked(taxed, on); });
        // Clears the boxes so that an earlier choice does not narrow the next use. This emits no
        // clicked signal either, so it does not refilter.
        d.AddPrepareStep([taxed, untaxed] {
            taxed->setChecked(false);
            untaxed->setChecked(false);
        });
    };
    RegisterPickDefinition(std::move(incomes));

    // No codes or columns are set here; the filter searches ID, Code and Name in whatever rows the
    // caller supplies.
    PickDefinition plain = gridPicker(QStringLiteral("TVQSingleSelctDialog"), QStringLiteral("单选窗"));
    plain.searchFields = {QStringLiteral("ID"), QStringLiteral("Code"), QStringLiteral("Name")};
    RegisterPickDefinition(std::move(plain));
}

} // namespace orvia::pick
