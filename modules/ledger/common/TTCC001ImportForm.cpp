/*
 * Import dialog that copies the rows of a stored common voucher into the voucher being entered.
 * The constructor gives the base dialog its SQL, the shown fields and the source-to-target field
 * pairs, and GetWhereParams narrows the master query by name. SetTarget must run before an import,
 * since CheckImport dereferences the target rows it stores and empties them.
 */
#include "modules/ledger/common/TTCC001ImportForm.h"

#include "platform/db/Field.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace orvia::modules::ledger {

TTCC001ImportForm::TTCC001ImportForm(QWidget* parent) : TvqImportDialog(parent)
{
    setObjectName(QStringLiteral("ImportTCC001FromTAC059Dlg"));
    setWindowTitle(QStringLiteral("从常用凭证导入"));
    auto* rows = new QFormLayout(panCondition);
    QInComUseVoucherName = new QLineEdit(panCondition);
    QInComUseVoucherName->setObjectName(QStringLiteral("QInComUseVoucherName"));
    rows->addRow(QStringLiteral("常用凭证名称:"), QInComUseVoucherName);
    LinkFields = QStringLiteral("InComUseVoucherNo");
    MasterKeyField = QStringLiteral("InComUseVoucherNo");
    MasterSQL = QStringLiteral("SELECT InComUseVoucherNo AS BlNo, VAC059.* FROM VAC059");
    MasterFields = QStringLiteral("InComUseVoucherName,RecManNm,RecDt");
    DetailSQL = QStringLiteral("SELECT * FROM VAC060");
    DetailFields = QStringLiteral("RowNo,SubjectName,JDOrientationName,Sum,Brief");
    DetailSourceFields = QStringLiteral("SubjectNo,JDOrientation,Sum,Brief");
    DetailTargetFields = QStringLiteral("SubjectNo,JDOrientation,Sum,Brief");
    MasterLabelTable = QStringLiteral("VAC059");
    DetailLabelTable = QStringLiteral("VAC060");
}

void TTCC001ImportForm::SetTarget(TDataSet& master, TDataSet& rows, TRule& rule)
{
    TargetMaster = &master;
    TargetDetail = &rows;
    SetRule(&rule);
}

TSqlCondition TTCC001ImportForm::GetWhereParams()
{
    TSqlCondition c(QStringLiteral("CvC"));
    // Always true, so the name condition can be added with a plain AND.
    c.sql(QStringLiteral(" 1=1"));
    // The name as typed, blanks included, anywhere in the pattern's name.
    if (const QString name = QInComUseVoucherName->text(); !name.isEmpty()) {
        QString pattern = name;
        // The escape sign is doubled first; done later, it would also double the signs put before
        // % and _. For example "5%_a!" becomes "5!%!_a!!" and matches literally.
        pattern.replace(u'!', QStringLiteral("!!")).replace(u'%', QStringLiteral("!%")).replace(u'_', QStringLiteral("!_"));
        c.sql(QStringLiteral(" AND InComUseVoucherName LIKE ")).value(Variant(u'%' + pattern + u'%')).sql(QStringLiteral(" ESCAPE '!'"));
    }
    return c;
}

void TTCC001ImportForm::LoadSourceRows()
{
    TvqImportDialog::LoadSourceRows();
    if (ImportDetailEx.Active()) ImportDetailEx.SetSort(QStringLiteral("RowNo"));
}

int TTCC001ImportForm::ShowConditionDialog()
{
    // The first call returns 2 without calling the base dialog; later calls go to the base.
    if (m_asked) return TvqImportDialog::ShowConditionDialog();
    m_asked = true;
    return 2;
}

void TTCC001ImportForm::CheckImport()
{
    TvqImportDialog::CheckImport();
    // The pattern replaces the voucher's rows.
    TDataSet& rows = *TargetDetail;
    // The base check has already run, so if it raises, the voucher keeps its rows. An open edit is
    // posted before the cursor moves and the deletes begin.
    if (rows.State() == dsEdit || rows.State() == dsInsert) rows.Post();
    rows.First();
    while (!rows.IsEmpty()) rows.Delete();
}

} // namespace orvia::modules::ledger
