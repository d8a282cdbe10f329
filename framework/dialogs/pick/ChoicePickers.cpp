// The typed and tree multiple choices (subjects, contracts, metering devices,
// documents, accounts, depots), the object selectors and the choices of
// distinct values of one field.

#include "framework/dialogs/pick/CatalogueObjects.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/PickerCatalogue.h"
#include "framework/dialogs/pick/TPickDialog.h"

namespace orvia::pick {

namespace {

PickDefinition treeChoice(const QString& name, const QString& caption, const QString& code, const QString& treeTitle,
                    const QString& treeSql, const QString& pathField = QStringLiteral("NoPath"), bool pathIsKey = false)
{
    PickDefinition s = twoListPicker(name, caption, code.isEmpty() ? QStringList{} : QStringList{code});
    s.tree = PickTreeNarrower{treeTitle, treeSql, QStringLiteral("全部"), pathField, pathIsKey};
    return s;
}

} // namespace

void registerChoicePickers()
{
    RegisterPickDefinition(treeChoice(QStringLiteral("TVQSubjectMutiSelect"), QStringLiteral("支出科目多选窗"),
                                QStringLiteral("TAC001_7"), QStringLiteral("支出科目"),
                                QStringLiteral("SELECT ChargeSubjectNo AS NodeNo, ChargeSubjectName AS NodeName, "
                                               "ParentNo FROM TAC001 ORDER BY NoPath")));
    RegisterPickDefinition(treeChoice(QStringLiteral("TVQContractMutiSelect"), QStringLiteral("合同类别选择窗"),
                                QStringLiteral("TBC044"), QStringLiteral("合同类别"),
                                QStringLiteral("SELECT ContractMostTypeNo AS NodeNo, ContractMostTypeName AS NodeName, "
                                               "ParentClsNo AS ParentNo FROM TBF004 WHERE StopUseState = 1 "
                                               "ORDER BY NoPath, ListNo")));
    RegisterPickDefinition(treeChoice(QStringLiteral("TVQTCG003MutiSelDlg"), QStringLiteral("计量设备选择窗"),
                                QStringLiteral("TCG003"), QStringLiteral("计量设备类型"),
                                QStringLiteral("SELECT MeasEquipmentTypeNo AS NodeNo, MeasEquipmentTypeName AS NodeName, "
                                               "ParentNo FROM TCG001 ORDER BY NoPath"),
                                QStringLiteral("MeasEquipmentTypeNo"), true));
    RegisterPickDefinition(treeChoice(QStringLiteral("TVQDocKindTreeMutiDlg"), QStringLiteral("文档种类多选窗"),
                                QStringLiteral("TAM001"), QStringLiteral("文档目录"),
                                QStringLiteral("SELECT CatalogNo AS NodeNo, CatalogName AS NodeName, ParentNo "
                                               "FROM TAM006 ORDER BY NoPath")));

    PickDefinition accounts = twoListPicker(QStringLiteral("TVQAccountMutiSelect"), QStringLiteral("账户选择窗"),
                                      {QStringLiteral("TAC009_AccType")});
    accounts.values = {{QStringLiteral("qAccountTypeNo"), QStringLiteral("账户类型:"), QStringLiteral("AccountTypeNo"),
                        QStringLiteral("SELECT AccountTypeNo AS ID, AccountTypeName AS Name FROM TAC011")}};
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

    PickDefinition objectChooser = treeChoice(QStringLiteral("TSetSysObejectDialogFrmEx"), QStringLiteral("对象选择窗"),
                                        QString(), QStringLiteral("系统"),
                                        QStringLiteral("SELECT SysNo AS NodeNo, SysName AS NodeName, "
                                                       "ParentSysNo AS ParentNo FROM TAF201 WHERE StopUseState = 1 "
                                                       "ORDER BY NoPath"));
    objectChooser.sql = QStringLiteral(
        "SELECT CONVERT(varchar(20), VAS030_01.ObjectNo) AS ID, '' AS Code, VAS030_01.ObjectName AS Name, "
        "VAS030_01.ObjectTypeNo, VAS030_01.SysNo, TAF201.NoPath, VAS030_01.StopUseState FROM VAS030_01 "
        "LEFT OUTER JOIN TAF201 ON TAF201.SysNo = VAS030_01.SysNo");
    objectChooser.candidateCaption = QStringLiteral("待选对象");
    objectChooser.chosenCaption = QStringLiteral("已选对象:");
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
    fieldValues.chosenCaption = QStringLiteral("已选:");
    RegisterPickDefinition(std::move(fieldValues));
}

} // namespace orvia::pick
