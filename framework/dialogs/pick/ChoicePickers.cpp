// The typed and tree multiple choices (subjects, contracts, metering devices,
// documents, accounts, depots), the object selectors and the choices of
// distinct values of one field.

#include "framework/data/datamodules/CodeTableCatalogue.h"
#include "framework/data/datamodules/FunctionSwitches.h"
#include "framework/dialogs/pick/CatalogueObjects.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/PickerCatalogue.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "platform/db/sql/SqlLiteral.h"

#include <QHBoxLayout>
#include <QTabBar>

namespace orvia::pick {

namespace {

PickDefinition treeChoice(const QString& name, const QString& caption, const QString& code, const QString& treeTitle,
                    const QString& treeSql, const QString& pathField = QStringLiteral("NoPath"), bool pathIsKey = false)
{
    PickDefinition s = twoListPicker(name, caption, code.isEmpty() ? QStringList{} : QStringList{code});
    s.tree = PickTreeNarrower{treeTitle, treeSql, QStringLiteral("全部"), pathField, pathIsKey};
    return s;
}

// The object-type tabs of the object chooser ("单据", "报表", "基础数据" and,
// outside list mode ("ListMode" in the context), "系统对象"): the tab's index
// plus one is the object type. The system functions' node shows them whatever
// the tab; the tab "系统对象" shows them whatever the node.
void addObjectTypeTabs(TPickDialog& d)
{
    auto* tabs = new QTabBar;
    tabs->setObjectName(QStringLiteral("TabObjectType"));
    for (const char* text : {"单据", "报表", "基础数据", "系统对象"}) tabs->addTab(QString::fromUtf8(text));
    d.ConditionRow()->addWidget(tabs);
    d.ConditionRow()->addStretch();
    d.AddPrepareStep([&d, tabs] {
        const QSignalBlocker block(tabs);
        const bool listMode = d.Context.value(QStringLiteral("ListMode")).toBool();
        if (listMode && tabs->count() == 4) tabs->removeTab(3);
        if (!listMode && tabs->count() == 3) tabs->addTab(QStringLiteral("系统对象"));
        tabs->setCurrentIndex(0);
        // A list handed over by bill kind (and system-function mark) rather than by
        // object number: the chosen rows are the objects of those kinds, in its order.
        const QVariant byObjectNo = d.Context.value(QStringLiteral("ByObjectNo"));
        if (listMode && byObjectNo.isValid() && !byObjectNo.toBool() && d.Rows().HasColumn(QStringLiteral("BlKindNo"))) {
            QStringList ids;
            for (const QString& raw : d.request.selectedIds) {
                const QString kind = sql::literalText(raw.trimmed()).trimmed();
                for (int r = 0; r < d.Rows().RowCount(); ++r)
                    if (!kind.isEmpty() && d.Rows().Value(r, QStringLiteral("BlKindNo")).trimmed() == kind
                        && !ids.contains(d.Rows().Id(r)))
                        ids << d.Rows().Id(r);
            }
            d.SetChosenIds(ids);
        }
    });
    d.AddRowTest([&d, tabs](const PickRowSet& rows, int r) {
        // Rows a caller hands over without types are narrowed by the systems alone.
        if (!rows.HasColumn(QStringLiteral("ObjectTypeNo"))) return true;
        const QString node = d.NarrowerNode();
        const QString path = rows.Value(r, QStringLiteral("NoPath"));
        if (node == u"99999") return path.startsWith(QStringLiteral("/99999/"));
        const QString type = rows.Value(r, QStringLiteral("ObjectTypeNo")).trimmed();
        if (tabs->currentIndex() == 3) return type == u"4";
        if (!node.isEmpty() && !path.contains(PickFilter::PathSegment(node))) return false;
        return type == QString::number(tabs->currentIndex() + 1);
    });
    QObject::connect(tabs, &QTabBar::currentChanged, &d, [&d] { d.Refilter(); });
}

} // namespace

void registerChoicePickers()
{
    // The subjects under the roots of the payout kinds in use, stopped ones too.
    PickDefinition subjects = treeChoice(QStringLiteral("TVQSubjectMutiSelect"), QStringLiteral("支出科目多选窗"),
                                         QStringLiteral("TAC001_7"), QStringLiteral("支出科目"), QString());
    subjects.tree->allText.clear(); // the first kind is chosen, not the whole list
    subjects.tree->sqlFor = [](const TPickDialog& d) -> QString {
        TADOConnection* connection = d.Connection();
        if (!connection) return QString();
        TCatalogueValues values;
        values.IsFunctionInUse = [connection](int function) { return IsFunctionInUse(QString::number(function), connection); };
        return TCodeTableCatalogue::GetChargeSubjectTreeSql(values, false) + QStringLiteral(" ORDER BY NoPath");
    };
    RegisterPickDefinition(std::move(subjects));
    RegisterPickDefinition(treeChoice(QStringLiteral("TVQContractMutiSelect"), QStringLiteral("合同类别选择窗"),
                                QStringLiteral("TBC044"), QStringLiteral("合同类别"),
                                QStringLiteral("SELECT ContractMostTypeNo AS NodeNo, ContractMostTypeName AS NodeName, "
                                               "ParentClsNo AS ParentNo FROM TBF004 WHERE StopUseState = 1 "
                                               "ORDER BY NoPath, ListNo")));
    // Meter types stand in no tree: "全部", then every type in use.
    RegisterPickDefinition(treeChoice(QStringLiteral("TVQTCG003MutiSelDlg"), QStringLiteral("计量设备选择窗"),
                                QStringLiteral("TCG003"), QStringLiteral("计量设备类型"),
                                QStringLiteral("SELECT MeasEquipmentTypeNo AS NodeNo, MeasEquipmentTypeName AS NodeName, "
                                               "NULL AS ParentNo FROM TCG001 WHERE StopUseState = 1 ORDER BY MeasEquipmentTypeNo"),
                                QStringLiteral("MeasEquipmentTypeNo"), true));
    RegisterPickDefinition(treeChoice(QStringLiteral("TVQDocKindTreeMutiDlg"), QStringLiteral("文档种类多选窗"),
                                QStringLiteral("TAM001"), QStringLiteral("文档目录"),
                                QStringLiteral("SELECT CatalogNo AS NodeNo, CatalogName AS NodeName, ParentCatalogNo AS ParentNo "
                                               "FROM TAM006 ORDER BY NoPath")));
    // One kind: a catalogue narrows to its kinds and those of the catalogues below it.
    PickDefinition docKind = gridPicker(QStringLiteral("TVQDocKindTreeSingleForm"), QStringLiteral("文档种类选择窗"), {QStringLiteral("TAM001")});
    docKind.tree = PickTreeNarrower{QStringLiteral("文档目录"),
                                    QStringLiteral("SELECT CatalogNo AS NodeNo, CatalogName AS NodeName, ParentCatalogNo AS ParentNo, "
                                                   "NoPath AS NodePath FROM TAM006 ORDER BY Listsn, NoPath"),
                                    QStringLiteral("全部"), QStringLiteral("NoPath")};
    docKind.tree->nodePathField = QStringLiteral("NodePath");
    RegisterPickDefinition(std::move(docKind));

    PickDefinition accounts = twoListPicker(QStringLiteral("TVQAccountMutiSelect"), QStringLiteral("账户选择窗"),
                                      {QStringLiteral("TAC009_AccType")});
    // Several account types are ticked at once: an account of any of them passes.
    accounts.values = {{QStringLiteral("qAccountTypeNo"), QStringLiteral("账户类型:"), QStringLiteral("AccountTypeNo"),
                        QStringLiteral("SELECT AccountTypeNo AS ID, AccountTypeName AS Name FROM TAC011")}};
    accounts.values[0].several = true;
    accounts.stopCheckCaption = QStringLiteral("包含停用账户");
    RegisterPickDefinition(std::move(accounts));

    PickDefinition depots = gridPicker(QStringLiteral("TVQDepotPlusDialog"), QStringLiteral("仓库类别选择窗"));
    depots.tree = PickTreeNarrower{QStringLiteral("公司"),
                                   QStringLiteral("SELECT ComNo AS NodeNo, ComNm AS NodeName, NULL AS ParentNo FROM TAF022 "
                                                  "WHERE StopUseState = 1 ORDER BY ComCode"),
                                   QStringLiteral("全部"), QStringLiteral("AscrpComNo"), true};
    RegisterPickDefinition(std::move(depots));

    // The caller hands over its own tree (SetTreeSource) whose node paths
    // narrow the candidates; without one they are not narrowed. The number
    // finds a row too; the chosen list has a filter of its own; both lists count.
    PickDefinition callerTree = twoListPicker(QStringLiteral("TVQTreeMutiSelect"), QStringLiteral("多选窗"));
    callerTree.tree = PickTreeNarrower{QString(), QString(), QString(), QStringLiteral("NoPath"), false};
    callerTree.tree->nodePathField = QStringLiteral("NodePath");
    callerTree.searchFields = {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Code")};
    callerTree.columns = {{QStringLiteral("Name"), QStringLiteral("名称")}};
    callerTree.candidateCaption = QStringLiteral("待选列表");
    callerTree.chosenCaption = QStringLiteral("已选：");
    callerTree.chosenFilter = true;
    callerTree.countCandidates = true;
    RegisterPickDefinition(std::move(callerTree));

    PickDefinition objects = treeChoice(QStringLiteral("TVQObjectSelect"), QStringLiteral("对象种类多选窗"),
                                  QStringLiteral("VAS030_01"), QStringLiteral("系统"),
                                  QStringLiteral("SELECT SysNo AS NodeNo, SysName AS NodeName, ParentSysNo AS ParentNo "
                                                 "FROM TAF201 WHERE StopUseState = 1 ORDER BY NoPath"));
    RegisterPickDefinition(std::move(objects));

    PickDefinition objectChooser = twoListPicker(QStringLiteral("TSetSysObejectDialogFrmEx"), QStringLiteral("对象选择窗"));
    // The systems and, for the system functions, the node "系统对象 ".
    objectChooser.tree = PickTreeNarrower{
        QStringLiteral("系统导航："),
        QStringLiteral("SELECT NodeNo, NodeName, ParentNo FROM (SELECT SysNo AS NodeNo, SysName AS NodeName, "
                       "ParentSysNo AS ParentNo, NoPath AS SortPath FROM TAF201 WHERE StopUseState = 1 UNION ALL "
                       "SELECT '99999', '系统对象 ', NULL, '/99999/') AS T ORDER BY SortPath"),
        QString(), QString(), false};
    // The objects and the system functions of the menu's tool, system, settings
    // and approval catalogues (object type 4).
    objectChooser.sql = QStringLiteral(
        "SELECT CONVERT(varchar(30), ObjectNo) AS ID, '' AS Code, ObjectName AS Name, ObjectTypeNo, SysNo, NoPath, "
        "StopUseState, BlKindNo FROM VAS030_01 UNION ALL SELECT SysObjectMark, '', SysObjectName, 4, '99999', '/99999/', "
        "StopUseState, SysObjectMark "
        "FROM TAS066 WHERE SysObjectMark IN ('ActViewExamLog', 'actShowBillForm') OR EXISTS (SELECT 1 FROM TAF227 "
        "INNER JOIN TAF226 ON TAF226.CatalogNo = TAF227.CatalogNo WHERE TAF227.SysObjectMark = TAS066.SysObjectMark "
        "AND TAF226.CatalogName IN ('工具', '系统', '设置', '审批'))");
    objectChooser.candidateCaption = QStringLiteral("待选对象");
    objectChooser.chosenCaption = QStringLiteral("已选择的系统对象:");
    objectChooser.reorderChosen = true;
    objectChooser.orderCaption = QStringLiteral("排序设置");
    objectChooser.build = addObjectTypeTabs;
    // In catalogue mode the chosen objects become the catalogue's entries.
    objectChooser.onAccept = [](TPickDialog& d, const QStringList& ids) {
        const QString catalog = d.Context.value(QStringLiteral("CatalogNo")).toString();
        if (!catalog.isEmpty() && d.Connection()) SaveCatalogueObjects(*d.Connection(), catalog, ids);
    };
    RegisterPickDefinition(std::move(objectChooser));

    // Distinct values of one field: the values themselves are the result.
    PickDefinition values = twoListPicker(QStringLiteral("TVQFilterSelectFrm"), QStringLiteral("多选窗"),
                                    {QStringLiteral("TvqLookUpComboBox2$VQFilterStype")});
    values.distinctValues = true;
    values.searchFields = {QStringLiteral("ID")};
    values.columns = {{QStringLiteral("Name"), QStringLiteral("名称")}};
    values.candidateCaption = QStringLiteral("待选列表");
    values.chosenCaption = QStringLiteral("已选列表:");
    RegisterPickDefinition(values);

    PickDefinition fieldValues = sibling(values, QStringLiteral("TVQMutiFilterSelect"), QStringLiteral("多选窗"));
    fieldValues.filterDelay = 600;
    fieldValues.candidateCaption = QStringLiteral("待选");
    fieldValues.chosenCaption = QStringLiteral("已选：");
    fieldValues.duplicateMessage = QStringLiteral("该名称已被选择！");
    fieldValues.foldValueCase = true;
    RegisterPickDefinition(std::move(fieldValues));
}

} // namespace orvia::pick
