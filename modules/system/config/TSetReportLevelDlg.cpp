/*
 * Asks for one whole number from 1 to 10 and stores it as a system switch. The caller puts the
 * current value in Level before the dialog is shown, FormShow copies it into the edit, and the OK
 * button runs BitBtn1Click. Input that is refused or a save that fails leaves the dialog open with
 * Level as it was.
 */
#include "modules/system/config/TSetReportLevelDlg.h"

#include "framework/data/datamodules/SystemSwitches.h"
#include "platform/ui/Edits.h"
#include "platform/ui/MessageBox.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace orvia::modules::system {

TSetReportLevelDlg::TSetReportLevelDlg(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("SetReportLevelDlg"));
    setCaption(QStringLiteral("报表汇总级次设置窗"));
    auto* row = new QHBoxLayout(ClientArea());
    row->addWidget(new QLabel(QStringLiteral("级次:"), ClientArea()));
    ReportLevel = new TNumEdit(ClientArea());
    ReportLevel->setObjectName(QStringLiteral("ReportLevel"));
    ReportLevel->setDecimals(0);
    ReportLevel->setPlaceholderText(QStringLiteral("请输入数字"));
    row->addWidget(ReportLevel, 1);
    BitBtn1 = AddButton(QStringLiteral("BitBtn1"), QStringLiteral("确定"));
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(btnCancel(), &QPushButton::clicked, this, [this] { setModalResult(mrCancel); });
    Initialize();
}

void TSetReportLevelDlg::FormShow()
{
    TvqDialog::FormShow();
    ReportLevel->setValue(Variant(int64_t(Level)));
}

bool TSetReportLevelDlg::BitBtn1Click()
{
    const Variant value = ReportLevel->value();
    // The cast drops a fraction: 2.5 becomes 2, which then differs from the typed number and is
    // refused. An empty edit counts as 0.
    const int level = value.isNull() ? 0 : int(value.toDouble());
    // A report sums ten levels at most: a larger value would be stored and act as ten.
    if (value.isNull() || level < 1 || level > 10 || value.toDouble() != level) {
        MessageBox(this, QStringLiteral("请输入1到10的级次"), GetPhrase(7008), 0);
        return false;
    }
    try {
        SaveSysSwitchValue(QStringLiteral("报表汇总级次"), QString::number(level), QStringLiteral("数值类型，范围从1到10"), 2);
    } catch (const std::exception& e) {
        MessageBox(this, QString::fromUtf8(e.what()), captionError(), MB_OK | MB_ICONERROR);
        return false;
    }
    // Set after the save has gone through, so a caller reading Level gets the stored number.
    Level = level;
    setModalResult(mrOk);
    return true;
}

} // namespace orvia::modules::system
