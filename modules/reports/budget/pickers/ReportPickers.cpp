/*
 * Lets the user pick rows or columns of one report through dialogs taken by name from the pick
 * registry. Each choice opens a candidates query for the report, fills a dialog request with it,
 * prepares the dialog and runs it modally. The several-row choice also opens a tree query, whose
 * node paths are built the same way as the candidates' paths so that a node can narrow the list.
 * The picker registered at the end must be known to the registry before a choice asks for it by
 * name.
 */
#include "modules/reports/budget/pickers/ReportPickers.h"

#include "framework/data/bills/BillSql.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/PickerCatalogue.h"
#include "framework/dialogs/pick/TPickDialog.h"

#include <QLabel>

namespace orvia::modules::budget {

namespace {

// Must stay the same as the parameter name in the queries, which read the report as :R.
const QString ReportArg = QStringLiteral("R");

struct PickSetUp {
    QString picker, caption, treeTitle;
};

// Columns leaves the switch and takes the last return, so it shares its picker with Items and
// differs in caption and tree title.
PickSetUp setUpOf(ReportPick kind)
{
    switch (kind) {
    case ReportPick::RowTree: return {QStringLiteral("TVQTreeMutiSelect"), QStringLiteral("行公式选择窗"), QStringLiteral("项目")};
    case ReportPick::Items: return {QStringLiteral("TReportProMutiSelect"), QStringLiteral("项目选择窗"), QStringLiteral("项目")};
    case ReportPick::Columns: break;
    }
    return {QStringLiteral("TReportProMutiSelect"), QStringLiteral("列选择窗"), QStringLiteral("报表列")};
}

} // namespace

// The request keeps a plain pointer to the source, so the caller must keep that dataset alive as
// long as the dialog. The dialog comes back unprepared: Prepare() follows once the request, and
// the tree if there is one, is set.
std::unique_ptr<TPickDialog> ReportPicker(QWidget* parent, const QString& name, const QString& caption, TDataSet& source, bool multiple)
{
    std::unique_ptr<TPickDialog> dialog(CreatePicker(name, parent));
    dialog->request.source = &source;
    dialog->request.keyField = QStringLiteral("ID");
    dialog->request.codeField = QStringLiteral("Code");
    dialog->request.nameField = QStringLiteral("Name");
    dialog->request.title = caption;
    dialog->request.multiple = multiple;
    dialog->request.canAppend = false;
    dialog->request.showStopItems = false;
    return dialog;
}

QString ReportPickCandidates(ReportPick kind)
{
    // Columns have no hierarchy, so each gets a path directly under the root: column 07 has the
    // path /-1/07/.
    if (kind == ReportPick::Columns)
        return QStringLiteral("SELECT ReportColumnNo AS ID, '' AS Code, ReportColumnNm AS Name, '/-1/' + ReportColumnNo + '/' AS NoPath, "
                              "AscrReportNo FROM TAF230 WHERE AscrReportNo = :R ORDER BY ListSn, ReportColumnNo");
    // The stored path gets the root in front: /12/34/ becomes /-1/12/34/, which then begins with
    // the root node's own path /-1/.
    return QStringLiteral("SELECT ReportProjNo AS ID, '' AS Code, ReportProjName AS Name, '/-1' + NoPath AS NoPath FROM TAF221 "
                          "WHERE ReportNo = :R ORDER BY NoPath, ListSn");
}

QString ReportPickTree(ReportPick kind)
{
    if (kind == ReportPick::Columns)
        return QStringLiteral("SELECT NodeNo, NodeName, ParentNo, NodePath FROM (SELECT '-1' AS NodeNo, '报表列' AS NodeName, NULL AS ParentNo, "
                              "'/-1/' AS NodePath, 0 AS ListSn UNION ALL SELECT ReportColumnNo, ReportColumnNm, '-1', '/-1/' + ReportColumnNo + '/', "
                              "ListSn FROM TAF230 WHERE AscrReportNo = :R) T ORDER BY NodePath, ListSn");
    // A made-up root -1 is joined to the report's rows. Rows with a null or blank parent are hung
    // under it, so they don't stay outside the tree.
    return QStringLiteral("SELECT NodeNo, NodeName, ParentNo, NodePath FROM (SELECT '-1' AS NodeNo, '全部' AS NodeName, NULL AS ParentNo, "
                          "'/-1/' AS NodePath, 0 AS ListSn UNION ALL SELECT ReportProjNo, ReportProjName, CASE WHEN ParentNo IS NULL OR "
                          "ParentNo = '' THEN '-1' ELSE ParentNo END, '/-1' + NoPath, ListSn FROM TAF221 WHERE ReportNo = :R) T "
                          "ORDER BY NodePath, ListSn");
}

std::optional<QStringList> PickReportRows(QWidget* parent, TADOConnection& connection, const QString& report, ReportPick kind)
{
    const PickSetUp setUp = setUpOf(kind);
    // Both datasets are declared before the dialog and so destroyed after it, which its pointers
    // to them need.
    auto candidates = bills::openRows(connection, ReportPickCandidates(kind), {{ReportArg, report}});
    auto tree = bills::openRows(connection, ReportPickTree(kind), {{ReportArg, report}});
    auto dialog = ReportPicker(parent, setUp.picker, setUp.caption, *candidates, true);
    dialog->SetTreeSource(tree.get());
    dialog->Prepare();
    if (setUp.treeTitle != QLatin1String("项目"))
        for (QLabel* label : dialog->findChildren<QLabel*>())
            if (label->text() == QLatin1String("项目")) label->setText(setUp.treeTitle);
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    return dialog->ChosenIds();
}

std::optional<QString> PickReportColumn(QWidget* parent, TADOConnection& connection, const QString& report)
{
    auto candidates = bills::openRows(connection, ReportPickCandidates(ReportPick::Columns), {{ReportArg, report}});
    auto dialog = ReportPicker(parent, QStringLiteral("Tformdlgquery"), QStringLiteral("列选择窗"), *candidates, false);
    dialog->Prepare();
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    const QString id = dialog->CurrentId().trimmed();
    // Accepting without a current row counts as cancelling, so a caller never gets a blank column
    // number.
    if (id.isEmpty()) return std::nullopt;
    return id;
}

void registerReportPickers()
{
    // Candidates and the chosen list with the caller's tree of the report's
    // rows (or columns) beside them, narrowing by the node's path.
    pick::PickDefinition d = pick::twoListPicker(QStringLiteral("TReportProMutiSelect"), QStringLiteral("项目选择窗"));
    d.tree = pick::PickTreeNarrower{QStringLiteral("项目"), QString(), QString(), QStringLiteral("NoPath"), false};
    // NodePath is the node's path in the tree query and NoPath the candidate's; both names must
    // match the aliases in the queries.
    d.tree->nodePathField = QStringLiteral("NodePath");
    d.searchFields = {QStringLiteral("ID"), QStringLiteral("Code"), QStringLiteral("Name")};
    d.columns = {{QStringLiteral("Name"), QStringLiteral("名称")}};
    pick::RegisterPickDefinition(std::move(d));
}

} // namespace orvia::modules::budget
