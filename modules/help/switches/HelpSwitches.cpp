/*
 * Collects the systems, switches and functions that a product or system page can offer for
 * switching, and opens the two windows that go with them. Each query names its columns CfgNo,
 * CfgName, Descr and InUse, so one helper can turn the rows of all of them into label rows. The
 * kind stored with a row is handed on to the switch window, which picks its server call by it.
 * Both windows run modally with the data module of the form they were opened from.
 */
#include "modules/help/switches/HelpSwitches.h"

#include "framework/data/ado/TCustomADODataSet.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TvqRootForm.h"
#include "modules/help/HelpItems.h"
#include "modules/help/THelpLabel.h"
#include "modules/help/mustknow/TInfo_TAS164Form.h"
#include "modules/help/switches/TVQHelpFunctionForm.h"
#include "platform/db/Field.h"

namespace orvia::help {

namespace {

// Shared by the existence test and the window, so that both speak of the same document.
const QString ConfigurationDocument = QStringLiteral("38");

// Appends to what the list already holds, so the order of the calls is the order of the items. An
// item counts as in use on exactly 1.
void add(QList<THelpLabelRow>& out, TDataSet& rows, const char* kind)
{
    for (rows.First(); !rows.Eof(); rows.Next())
        out.append({FieldText(rows, "CfgNo").trimmed(), FieldText(rows, "CfgName"), FieldText(rows, "Descr"), QString::fromLatin1(kind), QString(),
                    rows.FieldByName(QStringLiteral("InUse")).AsInteger() == 1});
}

// Functions reach a system through TAS177, per product, and come in its ListSn order. A null
// AdmissCfgFunctionMark admits the function, while a null UserIfStart reads as 0 and shows it as
// stopped.
void addFunctions(QList<THelpLabelRow>& out, TADOConnection& connection, const QString& sysNo, const QString& productNo)
{
    auto rows = bills::openRows(connection,
                                QStringLiteral("SELECT TAS115.FunctionNo AS CfgNo, TAS115.FunctionName AS CfgName, TAS115.FunctionDescr AS Descr, "
                                               "ISNULL(TAS115.UserIfStart, 0) AS InUse FROM TAS177 INNER JOIN TAS115 ON TAS177.SysFunctionNo = TAS115.FunctionNo "
                                               "WHERE TAS177.SysNo = :Sys AND TAS177.PrdNo = :Prd AND TAS115.IfUserCfg = 1 "
                                               "AND ISNULL(TAS115.AdmissCfgFunctionMark, 1) = 1 ORDER BY TAS177.ListSn"),
                                {{QStringLiteral("Sys"), Variant(sysNo)}, {QStringLiteral("Prd"), Variant(productNo)}});
    add(out, *rows, "0");
}

// Walks from the owner up through its parents and takes the first form that has a data module; a
// form without one is passed over. A null owner, or a chain without such a form, ends at the
// shared instance.
TvqDM* dataModuleOf(QWidget* owner)
{
    for (QWidget* w = owner; w; w = w->parentWidget())
        if (auto* form = qobject_cast<TvqRootForm*>(w); form && form->DataModule()) return form->DataModule();
    return TvqDM::Instance();
}

} // namespace

QList<THelpLabelRow> LoadProductConfigurables(TADOConnection& connection, const QString& productNo, const QString& currentSysNo)
{
    QList<THelpLabelRow> out;
    // The product condition on TAS184 stands in the join, not in the WHERE, so a system without a
    // description for this product is still listed. StopUseState 1 is read as in use and null as
    // stopped.
    auto systems = bills::openRows(connection,
                                   QStringLiteral("SELECT TAF201.SysNo AS CfgNo, TAF201.SysName AS CfgName, TAS184.SysExp AS Descr, "
                                                  "ISNULL(TAF201.StopUseState, 0) AS InUse FROM TAF201 LEFT OUTER JOIN TAS184 ON TAS184.SysNo = TAF201.SysNo "
                                                  "AND TAS184.PrdNo = :Prd WHERE ISNULL(TAF201.ParentSysNo, '') = '' AND ISNULL(TAF201.PrdNo, '') = ISNULL(:Prd2, '') "
                                                  "AND ISNULL(TAF201.IfUnStopUse, 0) = 0 ORDER BY TAF201.ListSn"),
                                   {{QStringLiteral("Prd"), Variant(productNo)}, {QStringLiteral("Prd2"), Variant(productNo)}});
    add(out, *systems, "1");
    // The switches are not tied to a product: each product page gets the same ones.
    auto switches = bills::openRows(connection, QStringLiteral("SELECT CfgNo, CfgName, Exp AS Descr, ISNULL(StopUseState, 0) AS InUse FROM TAS114 "
                                                               "WHERE IfUserCfg = 1 AND OutStartState = 1 ORDER BY CfgNo"));
    add(out, *switches, "2");
    if (!currentSysNo.isEmpty()) addFunctions(out, connection, currentSysNo, productNo);
    return out;
}

QList<THelpLabelRow> LoadSystemConfigurables(TADOConnection& connection, const QString& sysNo, const QString& productNo)
{
    QList<THelpLabelRow> out;
    addFunctions(out, connection, sysNo, productNo);
    // Takes the direct children of the system only; deeper levels are not followed.
    auto systems = bills::openRows(connection,
                                   QStringLiteral("SELECT TAF201.SysNo AS CfgNo, TAF201.SysName AS CfgName, TAS184.SysExp AS Descr, "
                                                  "ISNULL(TAF201.StopUseState, 0) AS InUse FROM TAF201 LEFT OUTER JOIN TAS184 ON TAS184.SysNo = TAF201.SysNo "
                                                  "AND TAS184.PrdNo = :Prd WHERE TAF201.ParentSysNo = :Sys AND ISNULL(TAF201.PrdNo, '') = ISNULL(:Prd2, '') "
                                                  "AND ISNULL(TAF201.IfUnStopUse, 0) = 0 ORDER BY TAF201.ListSn"),
                                   {{QStringLiteral("Prd"), Variant(productNo)}, {QStringLiteral("Sys"), Variant(sysNo)}, {QStringLiteral("Prd2"), Variant(productNo)}});
    add(out, *systems, "1");
    return out;
}

bool OpenFunctionSwitch(QWidget* owner, const THelpLabel& label)
{
    TVQHelpFunctionForm window(owner);
    window.setDataModule(dataModuleOf(owner));
    QString title = label.text();
    // The window adds this suffix itself while the item is stopped, so a title that kept it would
    // show it twice.
    title.remove(QStringLiteral("(已停用)"));
    window.SetItem(label.Key, title, label.InUse(), label.ClassCode, label.toolTip());
    return window.ShowModal() == mrOk;
}

bool HasConfigurationDocument(TADOConnection& connection)
{
    // Tests that the row is there, not that the document has any text.
    return !bills::openRows(connection, QStringLiteral("SELECT DocNo FROM TAS164 WHERE DocNo = :No"), {{QStringLiteral("No"), Variant(ConfigurationDocument)}})
                ->IsEmpty();
}

void ShowConfigurationDocument(QWidget* owner)
{
    TVQHelpYZYHForm document(owner);
    document.setDataModule(dataModuleOf(owner));
    document.ShowDocument(ConfigurationDocument);
    document.ShowModal();
}

} // namespace orvia::help
