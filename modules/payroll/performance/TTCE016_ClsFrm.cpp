/*
 * Asks for the name of one class of an assessment type and saves it through IncomeStandards.
 * InitEditDialog builds the fields, LoadEditData fills in the stored name, AfterEditOpen fits the
 * fields to the mode, and CheckEditData and SaveEditData refuse or store what was typed. The
 * dialog does not reopen itself: it keeps the tick in ContinueEntry, which the caller reads after
 * closing.
 */
#include "modules/payroll/performance/TTCE016_ClsFrm.h"

#include "framework/data/bills/BillSql.h"
#include "modules/payroll/performance/IncomeStandards.h"
#include "platform/db/Field.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>

namespace orvia::modules::payroll {

TTCE016_ClsFrm::TTCE016_ClsFrm(TADOConnection& connection, int objectNo, QString assessTypeNo, QWidget* parent)
    : TVQEditDlgFrm(parent), m_connection(connection), m_objectNo(objectNo), m_type(std::move(assessTypeNo))
{
    setObjectName(QStringLiteral("TCE016_ClsFrm"));
    setWindowTitle(QStringLiteral("设置分类"));
    resize(360, 150);
}

void TTCE016_ClsFrm::InitEditDialog()
{
    auto* rows = new QFormLayout(pnlEdit());
    ClsName = new QLineEdit(pnlEdit());
    ClsName->setObjectName(QStringLiteral("ClsName"));
    ClsName->setMaxLength(50);
    rows->addRow(QStringLiteral("分类名称:"), ClsName);
    CheckContinue = new QCheckBox(QStringLiteral("连续录入"), pnlEdit());
    CheckContinue->setObjectName(QStringLiteral("CheckBoxContinue"));
    rows->addRow(QString(), CheckContinue);
    // ContinueEntry follows the box at once, so the caller can read it without touching the
    // widget.
    connect(CheckContinue, &QCheckBox::toggled, this, [this](bool on) { ContinueEntry = on; });
}

void TTCE016_ClsFrm::LoadEditData()
{
    ClsName->clear();
    // A new class has no row to read, so its name stays empty. In the other modes a class that is
    // no longer found also leaves the field empty.
    if (EditMode == Append) return;
    auto row = bills::openRows(m_connection, QStringLiteral("SELECT ClsName FROM TCE019 WHERE AssessTypeNo = :T AND ClsNo = :C"),
                               {{QStringLiteral("T"), Variant(m_type)}, {QStringLiteral("C"), Variant(EditKey)}});
    if (!row->IsEmpty()) ClsName->setText(row->Fields(0).AsString().trimmed());
}

void TTCE016_ClsFrm::AfterEditOpen()
{
    CheckContinue->setVisible(EditMode == Append);
    // ContinueEntry as the caller set it before opening becomes the tick, which keeps the box
    // ticked from one new class to the next.
    CheckContinue->setChecked(EditMode == Append && ContinueEntry);
    ClsName->setEnabled(EditMode != View);
}

bool TTCE016_ClsFrm::CheckEditData()
{
    // A name of blanks only counts as empty.
    if (!ClsName->text().trimmed().isEmpty()) return true;
    MessageBox(this, QStringLiteral("请输入分类名称！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return false;
}

void TTCE016_ClsFrm::SaveEditData()
{
    IncomeStandards standards(m_connection, m_objectNo, m_type);
    // The number given to the new class is put in EditKey, so that from here on the dialog stands
    // for the saved class.
    if (EditMode == Append) EditKey = standards.AddClass(ClsName->text());
    else standards.RenameClass(EditKey, ClsName->text());
}

} // namespace orvia::modules::payroll
