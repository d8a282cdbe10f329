/*
 * Defines the picker that chooses operators and turns employees without an operator record into
 * operators on the way. RegisterOperatorPicker must have run before ChooseOperators, which creates
 * the dialog by its name, puts the data module into its Context and narrows its rows by a
 * condition. The hooks of the definition read that Context again. When an employee's row is to be
 * moved, they hand over to makeOperators, which creates the record, rereads the rows and sets the
 * chosen list itself.
 */
#include "modules/system/rights/OperatorChooser.h"

#include "framework/data/datamodules/CodeTableCatalogue.h"
#include "framework/data/datamodules/DataInterface.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/data/rights/RightsRoutines.h"
#include "framework/dialogs/pick/PickRegistry.h"
#include "framework/dialogs/pick/PickerCatalogue.h"
#include "framework/dialogs/pick/TPickDialog.h"
#include "modules/system/operators/OperatorPasswords.h"
#include "modules/system/operators/TTAQ005_EditForm.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QPushButton>

#include <memory>

namespace orvia::modules::system {

namespace {

constexpr int SuperUser = 1;
constexpr int OperatorRegisterObject = 1518;
const QString AddOperatorHandle = QStringLiteral("101");
const QString PickerName = QStringLiteral("TVQEmpToHandlerSelectFrm");
const QString LoginKey = QStringLiteral("LoginID");
const QString DataModuleKey = QStringLiteral("DataModule");

// Kept inside the function so that it exists at its first use, whatever the order in which static
// objects are set up.
AskFirstPassword& firstPasswordQuestion()
{
    static AskFirstPassword ask;
    return ask;
}

// The sign is what tells the two kinds of row apart: "-12" is employee 12 without an operator
// record, "12" is the operator with LoginID 12.
bool isEmployeeRow(const QString& id) { return id.startsWith(u'-'); }

// The pointer travels as void*, so it must be stored from exactly a TvqDM*, as ChooseOperators
// does. A missing or null entry falls back to the shared instance.
TvqDM* dataModuleOf(const TPickDialog& d)
{
    auto* dm = static_cast<TvqDM*>(d.Context.value(DataModuleKey).value<void*>());
    return dm ? dm : TvqDM::Instance();
}

int loginOf(const TPickDialog& d)
{
    TvqDM* dm = dataModuleOf(d);
    return dm ? dm->LoginInfo.LoginID : 0;
}

// The key of an employee's row after the rows were read again.
QString idOfEmployee(const TPickDialog& d, const QString& empNo)
{
    const pick::PickRowSet& rows = d.Rows();
    for (int r = 0; r < rows.RowCount(); ++r)
        if (rows.Value(r, QStringLiteral("EmpNo")).trimmed() == empNo) return rows.Id(r);
    return {};
}

// Makes operators of the employees behind the rows and adds their rows to
// the chosen list (with `also`, rows that are operators already). Always
// answers false: the rows the dialog meant to move have other keys now.
bool makeOperators(TPickDialog& d, const QStringList& ids, bool single, const QStringList& also)
{
    // "-12" becomes the employee number "12"; rows of operators are left out here and reach the
    // chosen list through `also`.
    QStringList employees;
    for (const QString& id : ids)
        if (isEmployeeRow(id)) employees << id.mid(1);
    TvqDM* dm = dataModuleOf(d);
    TADOConnection* connection = dm ? &dm->DBConn : d.Connection();
    QString numbers, names;
    GetEmployeesWithoutOperator(employees.join(u','), numbers, names, connection);
    // With no numbers returned there is nothing to ask or create, and the code goes straight on to
    // rereading the rows.
    if (!numbers.isEmpty()) {
        const QString question = single ? QStringLiteral("“%1”不是操作者，是否将其设置为操作者？").arg(names)
                                        : QStringLiteral("以下员工不是操作者:\n%1\n\n是否将其设置为操作者？").arg(names);
        if (messageBox(&d, question, captionHint(), MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
        // The super user skips the permission lookup. For others the list is split at the commas
        // and compared entry by entry, so a handle "1101" does not pass for "101".
        if (loginOf(d) != SuperUser &&
            !GetPermittedHandles(OperatorRegisterObject).split(u',').contains(AddOperatorHandle)) {
            messageBox(&d, QStringLiteral("您没有新增操作者的权限!"), captionHint(), MB_OK | MB_ICONINFORMATION);
            return false;
        }
        if (!connection) return false;
        // With a question set, the password is asked and the records are added directly.
        // Cancelling, or an exception from the adding, leaves before the rows are reread, so the
        // chosen list stays as it was.
        if (firstPasswordQuestion()) {
            const std::optional<QString> password = firstPasswordQuestion()(&d, names);
            if (!password) return false;
            try {
                AddOperatorsFor(*connection, numbers, *password);
            } catch (const std::exception& e) {
                messageBox(&d, QString::fromUtf8(e.what()), captionHint(), MB_OK | MB_ICONINFORMATION);
                return false;
            }
        } else {
            // The operator entry with these employees fixed makes them operators, or nothing.
            TTAQ005_EditForm entry(&d);
            // Gives the entry a window of its own although the dialog is its parent.
            entry.setWindowFlags(Qt::Dialog);
            entry.setDataModule(dm);
            entry.PresetEmployees(numbers, true);
            if (entry.ShowModal() != mrOk) return false;
        }
    }
    // The chosen keys and the current key are taken before the refresh, because a new operator's
    // row changes its key from "-" and employee number to the LoginID.
    QStringList chosen = d.ChosenIds() + also;
    const QString current = d.CurrentId();
    d.RefreshData();
    // Finds each employee again by number, since the old key is gone. One whose row still starts
    // with "-" has not become an operator and is not chosen.
    for (const QString& e : employees)
        if (const QString id = idOfEmployee(d, e); !id.isEmpty() && !isEmployeeRow(id)) chosen << id;
    d.SetChosenIds(chosen);
    // An operator's key outlives the refresh; an employee's has to be looked up anew.
    const QString back = isEmployeeRow(current) ? idOfEmployee(d, current.mid(1)) : current;
    d.SetCurrentId(back);
    return false;
}

// Chooses the row of the logged-in operator. Nothing changes if the loaded rows do not hold it or
// it is chosen already.
void addSelf(TPickDialog& d)
{
    const pick::PickRowSet& rows = d.Rows();
    const QString login = QString::number(loginOf(d));
    for (int r = 0; r < rows.RowCount(); ++r)
        if (rows.Value(r, LoginKey).trimmed() == login) {
            const QString id = rows.Id(r);
            if (d.ChosenIds().contains(id)) return;
            d.SetChosenIds(d.ChosenIds() << id);
            return;
        }
}

} // namespace

// Setting an empty function brings back the way through the operator entry form.
void SetFirstPasswordQuestion(AskFirstPassword ask) { firstPasswordQuestion() = std::move(ask); }

void RegisterOperatorPicker()
{
    pick::PickDefinition d = pick::twoListPicker(PickerName, QStringLiteral("选择操作者"), {QStringLiteral("TAF074_Handler_ALL")});
    d.singleWhenNotMultiple = true;
    d.filterDelay = 200;
    d.chosenCaption = QStringLiteral("已选：");
    d.searchFields = {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("GH")};
    // Like the employee form it comes from, the list keeps the code table's order.
    d.sortByCode = false;
    // The employees by department.
    d.tree = pick::PickTreeNarrower{QStringLiteral(" 部门"),
                                    QStringLiteral("SELECT DeptNo AS NodeNo, DeptNm AS NodeName, UP AS ParentNo FROM TAF066 "
                                                   "WHERE StopUseState = 1 ORDER BY ListSn"),
                                    QStringLiteral("全部"), QStringLiteral("NoPath"), false};
    d.sql = TCodeTableCatalogue::Text(QStringLiteral("TAF074_Handler_ALL"), {});
    d.columns = {{QStringLiteral("Name"), QStringLiteral("姓名")},
                 {QStringLiteral("Code"), QStringLiteral("简称")},
                 {QStringLiteral("GH"), QStringLiteral("工号")}};
    // True lets the dialog move the row itself. An employee's row goes to makeOperators, whose
    // false stops the move under the outdated key.
    d.beforeAdd = [](TPickDialog& dialog, const QString& id) {
        return !isEmployeeRow(id) || makeOperators(dialog, {id}, true, {});
    };
    // With only operators in the list the dialog moves them all. For {"5", "-12"} just "5" is an
    // operator, 1 is not 2, so makeOperators takes over and gets "5" as `also`; otherwise its
    // false would leave "5" unmoved.
    d.beforeAddAll = [](TPickDialog& dialog, const QStringList& ids) {
        QStringList operators;
        for (const QString& id : ids)
            if (!isEmployeeRow(id)) operators << id;
        return operators.size() == ids.size() || makeOperators(dialog, ids, false, operators);
    };
    // Asks for at least one chosen operator in two-list mode only; otherwise the text stays empty.
    d.okRefusal = [](const TPickDialog& dialog) {
        return dialog.Mode() == pick::PickMode::TwoList && dialog.ChosenIds().isEmpty() ? QStringLiteral("请选择操作者！")
                                                                                        : QString();
    };
    d.build = [](TPickDialog& dialog) {
        auto* bar = dialog.findChild<QWidget*>(QStringLiteral("panButton"));
        auto* layout = bar ? qobject_cast<QHBoxLayout*>(bar->layout()) : nullptr;
        // Without the button panel or its horizontal layout the dialog simply gets no button for
        // oneself.
        if (!layout) return;
        auto* self = new QPushButton(QStringLiteral("本人"), bar);
        self->setObjectName(QStringLiteral("BtnSelectSelf"));
        self->setToolTip(QStringLiteral("选择本人"));
        layout->insertWidget(0, self);
        QObject::connect(self, &QPushButton::clicked, &dialog, [&dialog] { addSelf(dialog); });
        // Decided in a prepare step, because ChooseOperators sets the Context with the data module
        // only after the dialog has been created.
        dialog.AddPrepareStep([&dialog, self] { self->setVisible(loginOf(dialog) != SuperUser); });
    };
    pick::RegisterPickDefinition(std::move(d));
}

std::optional<QStringList> ChooseOperators(QWidget* parent, TvqDM* dataModule, const OperatorChoice& choice)
{
    std::unique_ptr<TPickDialog> dialog(CreatePicker(PickerName, parent));
    if (!dialog) return std::nullopt;
    dialog->Context.insert(DataModuleKey, QVariant::fromValue(static_cast<void*>(dataModule)));
    if (dataModule) dialog->SetCodeTableDispatch(&dataModule->CodeTableDispatch);
    dialog->request.dispatchCode = QStringLiteral("TAF074_Handler_ALL");
    dialog->request.multiple = choice.multiple;
    dialog->request.canAppend = false;
    QStringList conditions;
    // Employees without an operator record have LoginID 0, so this keeps them out. A choice
    // limited to holders of rights excludes them even when employeesToo is set.
    if (!choice.employeesToo || choice.holdingRights) conditions << QStringLiteral("LoginID <> 0");
    if (choice.holdingRights) conditions << QStringLiteral("HoldsRights = 1");
    // Entries that are not whole numbers are skipped. With the default choice, excluded {"7", "x"}
    // gives the condition "LoginID <> 7".
    for (const QString& id : choice.excluded)
        if (bool ok = false; id.trimmed().toInt(&ok), ok) conditions << QStringLiteral("LoginID <> ") + id.trimmed();
    dialog->request.condition = conditions.join(QStringLiteral(" and "));
    dialog->request.selectedIds = choice.preset;
    dialog->Prepare();
    dialog->setWindowTitle(choice.caption);
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    QStringList out;
    // Keys of employees are no LoginIDs and must not reach the caller. An accepted dialog can thus
    // give an empty list, which differs from the nullopt of a cancelled one.
    for (const QString& id : dialog->SelectedIds)
        if (!isEmployeeRow(id)) out << id;
    return out;
}

} // namespace orvia::modules::system
