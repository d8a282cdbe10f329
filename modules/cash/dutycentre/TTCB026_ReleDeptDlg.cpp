/*
 * Builds the dialog that collects a responsibility centre, its departments and a month range, and
 * writes nothing to the database itself. OpenForAdd or OpenForChange must fill the controls before
 * the dialog is shown, because the constructor leaves them without values. Pressing "确定" runs
 * Accept, and the dialog closes only when that returns an empty refusal. The input is then read
 * back through Centre, Depts, Start and End.
 */
#include "modules/cash/dutycentre/TTCB026_ReleDeptDlg.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>

namespace orvia::modules::cash {

TTCB026_ReleDeptDlg::TTCB026_ReleDeptDlg(QDate today, QWidget* parent) : QDialog(parent), m_today(today)
{
    setObjectName(QStringLiteral("TCB026_ReleDeptDlg"));
    setWindowTitle(QStringLiteral("关联部门"));
    auto* form = new QFormLayout(this);
    ReleDutyCenterNo = new TvqLookUpComboBox2(this);
    ReleDutyCenterNo->setObjectName(QStringLiteral("ReleDutyCenterNo"));
    ReleDutyCenterNo->setDispatchCode(QStringLiteral("TCB026"));
    form->addRow(QStringLiteral("责任中心:"), ReleDutyCenterNo);
    ReleDeptNo = new TvqLookUpComboBox2(this);
    ReleDeptNo->setObjectName(QStringLiteral("ReleDeptNo"));
    ReleDeptNo->setDispatchCode(QStringLiteral("TAF066"));
    form->addRow(QStringLiteral("部门:"), ReleDeptNo);
    // The format shows year and month only, but the edit still holds a full date, and Start and
    // End return that date.
    const auto monthEdit = [this](const char* name) {
        auto* edit = new QDateEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setDisplayFormat(QStringLiteral("yyyy年MM月"));
        edit->setCalendarPopup(true);
        return edit;
    };
    ReleStartYearMonth = monthEdit("ReleStartYearMonth");
    form->addRow(QStringLiteral("开始年月:"), ReleStartYearMonth);
    auto* endRow = new QWidget(this);
    auto* endLayout = new QHBoxLayout(endRow);
    endLayout->setContentsMargins(0, 0, 0, 0);
    EndSet = new QCheckBox(endRow);
    EndSet->setObjectName(QStringLiteral("EndSet"));
    ReleEndYearMonth = monthEdit("ReleEndYearMonth");
    ReleEndYearMonth->setEnabled(false);
    endLayout->addWidget(EndSet);
    endLayout->addWidget(ReleEndYearMonth, 1);
    // The end month can be edited only while the box is ticked, which matches End ignoring it
    // otherwise.
    connect(EndSet, &QCheckBox::toggled, ReleEndYearMonth, &QWidget::setEnabled);
    form->addRow(QStringLiteral("结束年月:"), endRow);
    auto* buttons = new QDialogButtonBox(this);
    auto* ok = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        // The capital Accept checks the input and the lower-case accept closes the dialog, so a
        // refused input leaves it open for correction.
        if (Accept().isEmpty()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TTCB026_ReleDeptDlg::OpenForAdd(const QString& centre)
{
    Mode = 0;
    ReleDutyCenterNo->RefreshItems(false);
    ReleDutyCenterNo->SetValue(centre);
    // A given centre is locked; with an empty one the user has to pick it here.
    ReleDutyCenterNo->setEnabled(centre.isEmpty());
    ReleDeptNo->SetValue(QString());
    ReleDeptNo->setEnabled(true);
    // Any day of the current month becomes its first: 17 May gives 1 May.
    ReleStartYearMonth->setDate(QDate(m_today.year(), m_today.month(), 1));
    EndSet->setChecked(false);
}

void TTCB026_ReleDeptDlg::OpenForChange(const QString& centre, const QString& dept, const QDate& start, const QDate& end)
{
    Mode = 1;
    ReleDutyCenterNo->SetValue(centre);
    ReleDutyCenterNo->setEnabled(true);
    ReleDeptNo->SetValue(dept);
    ReleDeptNo->setEnabled(false);
    ReleStartYearMonth->setDate(start.isValid() ? start : QDate(m_today.year(), m_today.month(), 1));
    EndSet->setChecked(end.isValid());
    // Without an end the edit keeps its earlier date, which does no harm since End looks at the
    // box first.
    if (end.isValid()) ReleEndYearMonth->setDate(end);
}

QString TTCB026_ReleDeptDlg::Centre() const { return ReleDutyCenterNo->Value().trimmed(); }

QStringList TTCB026_ReleDeptDlg::Depts() const
{
    QStringList out;
    // Several chosen departments show as one marker value, so the real keys come from ChosenKeys.
    // A single choice gives a list of one, and a blank gives an empty list, which Accept refuses.
    if (ReleDeptNo->Value() == TvqLookUpComboBox2::MultiChoiceKey) out = ReleDeptNo->ChosenKeys();
    else if (!ReleDeptNo->Value().trimmed().isEmpty()) out << ReleDeptNo->Value().trimmed();
    return out;
}

QDate TTCB026_ReleDeptDlg::Start() const { return ReleStartYearMonth->date(); }
QDate TTCB026_ReleDeptDlg::End() const { return EndSet->isChecked() ? ReleEndYearMonth->date() : QDate(); }

QString TTCB026_ReleDeptDlg::Accept()
{
    QString refusal;
    // Only the first gap is told: with centre and department both empty, the message asks for the
    // centre.
    if (Centre().isEmpty()) refusal = QStringLiteral("请选择责任中心！");
    else if (Depts().isEmpty()) refusal = QStringLiteral("请选择部门！");
    else if (!Start().isValid()) refusal = QStringLiteral("请设置起始年月！");
    if (!refusal.isEmpty()) messageBox(this, refusal, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
    return refusal;
}

} // namespace orvia::modules::cash
