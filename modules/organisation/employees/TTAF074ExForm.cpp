/*
 * Adds to the base employee form a query panel, an import command and a check for repeated
 * mnemonic codes. The constructor builds the panel, FormShow fills the company box and hides what
 * a single company does not need, and GetQueryCondition turns the panel into SQL terms appended to
 * the base condition. ImportEmployees runs two imports in a row and then reads the department tree
 * again. CheckEmpCode runs whenever the code's edit box is left and changes only a record being
 * entered.
 */
#include "modules/organisation/employees/TTAF074ExForm.h"

#include "modules/organisation/TConditionPanel.h"
#include "modules/organisation/employees/TTAF074ImportForm.h"
#include "framework/data/bills/BillSql.h"
#include "framework/data/datamodules/TvqDM.h"
#include "framework/forms/TQueryConditionBuilder.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::organisation {

TTAF074ExForm::TTAF074ExForm(QWidget* parent) : TTAF074_ERPForm(Edition::Simplified, parent)
{
    setObjectName(QStringLiteral("TAF074ExForm"));
    if (auto* code = findChild<TDBEdit*>(QStringLiteral("edtEmpCode")))
        connect(code, &QLineEdit::editingFinished, this, [this] { CheckEmpCode(); });

    TConditionPanel conditions(panCondition());
    QEmpNo = conditions.Edit(QStringLiteral("QEmpNo"), QStringLiteral("编码:"));
    QEmpName = conditions.Edit(QStringLiteral("QEmpName"), QStringLiteral("名称:"));
    QEmpCode = conditions.Edit(QStringLiteral("QEmpCode"), QStringLiteral("助记码:"));
    QGH = conditions.Edit(QStringLiteral("QGH"), QStringLiteral("工号:"));
    QComNo = new QComboBox(panCondition());
    QComNo->setObjectName(QStringLiteral("QComNo"));
    conditions.Add(QStringLiteral("公司:"), QComNo);
    // The framework's definition-driven import, then the employee import; the tree follows.
    if (TAction* import = Action(QStringLiteral("actImport"))) {
        import->setTag(-1);
        import->OnExecute = [this](TAction*) { ImportEmployees(); };
    }
    StateCheckBox = new QCheckBox(panCondition());
    StateCheckBox->setObjectName(QStringLiteral("StateCheckBox"));
    conditions.Add(QStringLiteral("停用:"), StateCheckBox);
}

void TTAF074ExForm::ImportEmployees()
{
    // The tree is read again on both ways out, since departments may have been added before an
    // exception; the exception is then passed on to the caller.
    try {
        Import();
        TTAF074ImportForm dialog(this);
        dialog.setDataModule(DataModule());
        // The dialog gets this form's rights and object number before Initialize, so that its work
        // is done under the employee object.
        dialog.Permission = Permission;
        dialog.ImportObjectNo = ObjectNo;
        dialog.Initialize();
        if (RunDialog)
            RunDialog(dialog);
        else
            dialog.ShowModal();
    } catch (...) {
        RefreshDeptTree();
        throw;
    }
    RefreshDeptTree();
    // The tree has just been rebuilt, so the current department is selected anew.
    SelectDept(GetCurrentDeptNo());
}

void TTAF074ExForm::FormShow()
{
    TTAF074_ERPForm::FormShow();
    // Import adds employees, so it is offered just where adding one is.
    if (TAction* import = Action(QStringLiteral("actImport")))
        if (TAction* append = Action(QStringLiteral("actAppend"))) import->setVisible(append->isVisible());
    QComNo->clear();
    // The first entry carries an empty key, which GetQueryCondition takes as no limit on the
    // company.
    QComNo->addItem(QStringLiteral("<全  部>"), QString());
    int companies = 0;
    for (auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT ComNo, ComNm FROM TAF022 ORDER BY ComCode")); !rows->Eof();
         rows->Next(), ++companies)
        QComNo->addItem(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
    // With one company there is nothing to show or change of it.
    if (TField* f = datasetResult.Active() ? datasetResult.FindField(QStringLiteral("ComNm")) : nullptr) f->SetVisible(companies > 1);
    if (TAction* change = Action(QStringLiteral("actComChange"))) change->setVisible(companies > 1);
}

TSqlCondition TTAF074ExForm::GetQueryCondition() const
{
    TSqlCondition c = TTAF074_ERPForm::GetQueryCondition();
    // The panel's terms; the combo's key, not its text, names the company.
    const TSqlCondition panel = TQueryConditionBuilder::Build(*this, {{QStringLiteral("EmpNo"), QStringLiteral("="), QStringLiteral("QEmpNo")},
                                                                      {QStringLiteral("EmpNm"), QStringLiteral("like"), QStringLiteral("QEmpName")},
                                                                      {QStringLiteral("EmpCode"), QStringLiteral("like"), QStringLiteral("QEmpCode")},
                                                                      {QStringLiteral("GH"), QStringLiteral("like"), QStringLiteral("QGH")}});
    c.sql(QStringLiteral(" AND "));
    c.statement(panel.Text(), panel.Params());
    if (const QString com = QComNo->currentData().toString(); !com.isEmpty()) c.sql(QStringLiteral(" AND ComNo = ")).value(com);
    // A ticked box asks for state 0, the stopped employees, an unticked one for state 1. The term
    // is added only in the query input state; in other states both kinds are listed.
    if (FormState == FormStates::QueryInput) c.sql(QStringLiteral(" AND StopUseState = ")).value(StateCheckBox->isChecked() ? 0 : 1);
    return c;
}

void TTAF074ExForm::CheckEmpCode()
{
    // Outside insert and edit the field must not be written, so leaving the box does nothing.
    if (!datasetMaster.Active() || (datasetMaster.State() != dsInsert && datasetMaster.State() != dsEdit)) return;
    TField& field = datasetMaster.FieldByName(QStringLiteral("EmpCode"));
    const QString code = field.AsString().trimmed();
    if (code.isEmpty()) return;
    // The employee's own number is excluded, otherwise an unchanged code would clash with his
    // stored row.
    const QString own = datasetMaster.FieldByName(QStringLiteral("EmpNo")).AsString().trimmed();
    if (bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT 1 AS Found FROM TAF074 WHERE EmpCode = :Code AND EmpNo <> :Own"),
                        {{QStringLiteral("Code"), Variant(code)}, {QStringLiteral("Own"), Variant(own)}})
            ->IsEmpty())
        return;
    QStringList similar;
    // Similar means beginning with the typed code: for "ZS" the length is 2 and "ZS", "ZSF" and
    // "ZS01" are listed. Comparing a substring rather than using LIKE keeps % and _ in the code
    // from acting as wildcards.
    for (auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT DISTINCT EmpCode FROM TAF074 WHERE SUBSTRING(EmpCode, 1, :Len) = :Code "
                                                                          "ORDER BY EmpCode"),
                                     {{QStringLiteral("Len"), Variant(int(code.size()))}, {QStringLiteral("Code"), Variant(code)}});
         !rows->Eof(); rows->Next())
        similar << rows->Fields(0).AsString().trimmed();
    // Emptied before the box opens, so a further call meanwhile meets an empty code and returns at
    // once.
    field.SetValue(Variant::null());
    MessageBox(this, QStringLiteral("此助记码已存在，请重新输入。\n\r已存在的相似助记码如下：") + similar.join(u','), GetPhrase(7008), MB_OK);
}

} // namespace orvia::modules::organisation
