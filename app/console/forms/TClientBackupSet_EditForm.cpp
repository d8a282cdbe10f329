#include "app/console/forms/TClientBackupSet_EditForm.h"

#include "app/console/ConsoleInterface.h"
#include "app/console/forms/TSelectDlg.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/CommaText.h"
#include "platform/ui/MessageBox.h"
#include "services/localservice/BackupPlan.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <cmath>

namespace orvia {

TClientBackupSet_EditForm::TClientBackupSet_EditForm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("ClientBackupSet_EditForm"));
    setWindowTitle(QStringLiteral("备份计划编辑窗"));
    resize(520, 330);
    auto* outer = new QVBoxLayout(ClientArea());
    pnlEdit = new QWidget(ClientArea());
    pnlEdit->setObjectName(QStringLiteral("pnlEdit"));
    outer->addWidget(pnlEdit);
    auto* grid = new QGridLayout(pnlEdit);
    grid->setHorizontalSpacing(8);
    const auto label = [&](const char* text, int row) { grid->addWidget(new QLabel(QString::fromUtf8(text), pnlEdit), row, 0); };

    label("备份帐套:", 0);
    auto* suiteRow = new QHBoxLayout;
    ComboDateBase = new QComboBox(pnlEdit);
    ComboDateBase->setObjectName(QStringLiteral("ComboDateBase"));
    SuitStrList = new QLineEdit(pnlEdit);
    SuitStrList->setObjectName(QStringLiteral("SuitStrList"));
    SuitStrList->setReadOnly(true);
    btnSelSuit = new QPushButton(QStringLiteral("..."), pnlEdit);
    btnSelSuit->setObjectName(QStringLiteral("btnSelSuit"));
    btnSelSuit->setFixedWidth(28);
    suiteRow->addWidget(ComboDateBase, 1);
    suiteRow->addWidget(SuitStrList, 1);
    suiteRow->addWidget(btnSelSuit);
    grid->addLayout(suiteRow, 0, 1);
    // The folder stays the service's backup folder; the edit keeps a plan's own.
    ComBoxPath = new QLineEdit(pnlEdit);
    ComBoxPath->setObjectName(QStringLiteral("ComBoxPath"));
    ComBoxPath->hide();

    label("备份周期:", 1);
    auto* days = new QGridLayout;
    static const char* names[] = {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"};
    for (int d = 0; d < 7; ++d) {
        Box[d] = new QCheckBox(QString::fromUtf8(names[d]), pnlEdit);
        Box[d]->setObjectName(QStringLiteral("Box%1").arg(d + 1));
        days->addWidget(Box[d], d / 4, d % 4);
        connect(Box[d], &QCheckBox::toggled, this, [this] { UpdateCopyCount(); });
    }
    grid->addLayout(days, 1, 1);

    label("每天备份:", 2);
    auto* dailyRow = new QHBoxLayout;
    DailyCount = new QSpinBox(pnlEdit);
    DailyCount->setObjectName(QStringLiteral("DailyCount"));
    DailyCount->setRange(1, 4);
    dailyRow->addWidget(DailyCount);
    dailyRow->addWidget(new QLabel(QStringLiteral("次"), pnlEdit));
    dailyRow->addStretch();
    grid->addLayout(dailyRow, 2, 1);

    label("备份时间:", 3);
    auto* times = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        StartTime[i] = new QTimeEdit(pnlEdit);
        StartTime[i]->setObjectName(i == 0 ? QStringLiteral("StartTime") : QStringLiteral("StartTime%1").arg(i));
        StartTime[i]->setDisplayFormat(QStringLiteral("hh:mm"));
        times->addWidget(StartTime[i]);
    }
    grid->addLayout(times, 3, 1);

    label("保留备份:", 4);
    auto* keep = new QHBoxLayout;
    RadioHis1 = new QRadioButton(QStringLiteral("保留"), pnlEdit);
    RadioHis1->setObjectName(QStringLiteral("RadioHis1"));
    BackupNum = new QSpinBox(pnlEdit);
    BackupNum->setObjectName(QStringLiteral("BackupNum"));
    BackupNum->setRange(1, 999);
    Label13 = new QLabel(QStringLiteral("天（共约10份）"), pnlEdit);
    Label13->setObjectName(QStringLiteral("Label13"));
    RadioHis2 = new QRadioButton(QStringLiteral("全部保留"), pnlEdit);
    RadioHis2->setObjectName(QStringLiteral("RadioHis2"));
    auto* group = new QButtonGroup(this);
    group->addButton(RadioHis1);
    group->addButton(RadioHis2);
    for (QWidget* w : std::initializer_list<QWidget*>{RadioHis1, BackupNum, Label13, RadioHis2}) keep->addWidget(w);
    keep->addStretch();
    grid->addLayout(keep, 4, 1);
    outer->addStretch();

    connect(DailyCount, &QSpinBox::valueChanged, this, [this] {
        applyDailyCount();
        UpdateCopyCount();
    });
    connect(BackupNum, &QSpinBox::valueChanged, this, [this] { UpdateCopyCount(); });
    connect(RadioHis1, &QRadioButton::toggled, this, [this](bool on) { BackupNum->setEnabled(on); });
    connect(btnSelSuit, &QPushButton::clicked, this, [this] { btnSelSuitClick(); });
    ActOK = AddButton(QStringLiteral("ActOK"), QStringLiteral("确定"));
    btnCancel()->setText(QStringLiteral("取消"));
    connect(ActOK, &QPushButton::clicked, this, [this] { ActOKExecute(); });
    LoadPlan(QString());
}

void TClientBackupSet_EditForm::SetPlanFile(const QString& path)
{
    m_planPath = path;
    QByteArray bytes;
    GetServerConfig(path, bytes);
    try {
        m_doc = service::ListDocument::parse(bytes, QStringLiteral("PlanList"));
    } catch (const std::exception&) {
        m_doc = service::ListDocument(QStringLiteral("PlanList"));
    }
}

void TClientBackupSet_EditForm::SetSuiteList(const QStringList& names)
{
    m_suites = names;
    ComboDateBase->clear();
    ComboDateBase->addItems(names);
}

void TClientBackupSet_EditForm::SetSuite(const QString& name)
{
    SuiteText = name;
    LoadPlan(name);
}

void TClientBackupSet_EditForm::SetEditMode(int mode)
{
    m_mode = mode;
    pnlEdit->setEnabled(mode != 2);
    SuitStrList->setVisible(mode == 0);
    btnSelSuit->setVisible(mode == 0);
    ComboDateBase->setVisible(mode != 0);
    ComboDateBase->setEnabled(false);
    ActOK->setVisible(mode != 2);
    btnCancel()->setText(mode == 2 ? QStringLiteral("关闭") : QStringLiteral("取消"));
}

void TClientBackupSet_EditForm::FormShow()
{
    TvqDialog::FormShow();
    if (!SuiteText.isEmpty()) {
        ComboDateBase->setCurrentText(SuiteText);
        SuitStrList->setText(SuiteText);
    }
    if (m_mode == 0) SuitStrList->setFocus();
}

void TClientBackupSet_EditForm::applyDailyCount()
{
    for (int i = 0; i < 4; ++i) StartTime[i]->setEnabled(i < DailyCount->value());
}

void TClientBackupSet_EditForm::LoadPlan(const QString& name)
{
    const service::ListItem* plan = name.isEmpty() ? nullptr : m_doc.find(name);
    if (!plan) {
        ComBoxPath->clear();
        for (int d = 0; d < 7; ++d) Box[d]->setChecked(d == 4);
        DailyCount->setValue(1);
        StartTime[0]->setTime(QTime(22, 0));
        BackupNum->setValue(30);
        RadioHis1->setChecked(true);
        applyDailyCount();
        UpdateCopyCount();
        return;
    }
    ComboDateBase->setCurrentText(name);
    ComBoxPath->setText(plan->value(QStringLiteral("BasePath")));
    const QString week = plan->value(QStringLiteral("Week"));
    int checked = 0;
    for (int d = 0; d < 7; ++d) {
        Box[d]->setChecked(week.contains(QString::number(d + 1)));
        checked += Box[d]->isChecked() ? 1 : 0;
    }
    const QString time = plan->value(QStringLiteral("Time"));
    if (time.contains(u'.')) {
        StartTime[0]->setTime(QTime::fromString(service::planTimesText(*plan), QStringLiteral("hh:mm")));
        DailyCount->setValue(1);
    } else {
        const QStringList at = time.split(u',');
        for (int i = 0; i < 4; ++i)
            StartTime[i]->setTime(i < at.size() ? QTime::fromString(at[i].trimmed(), QStringLiteral("hh:mm")) : QTime(0, 0));
    }
    if (!plan->value(QStringLiteral("Daily")).isEmpty()) DailyCount->setValue(plan->value(QStringLiteral("Daily")).toInt());
    if (!plan->value(QStringLiteral("HoldDays")).isEmpty()) BackupNum->setValue(plan->value(QStringLiteral("HoldDays")).toInt());
    const QString kept = plan->value(QStringLiteral("BackupNum"));
    if (!kept.isEmpty() && checked > 0) BackupNum->setValue(int(std::ceil(kept.toInt() * 7.0 / checked)));
    (plan->value(QStringLiteral("NeedSave")) == u"1" ? RadioHis1 : RadioHis2)->setChecked(true);
    BackupNum->setEnabled(RadioHis1->isChecked());
    applyDailyCount();
    UpdateCopyCount();
}

void TClientBackupSet_EditForm::UpdateCopyCount()
{
    int checked = 0;
    for (QCheckBox* b : Box) checked += b->isChecked() ? 1 : 0;
    const int copies = checked * int(std::ceil(BackupNum->value() / 7.0)) * DailyCount->value();
    Label13->setText(QStringLiteral("天（共约%1份）").arg(copies));
}

void TClientBackupSet_EditForm::btnSelSuitClick()
{
    TSelectDlg select(this);
    select.FillLists(SuitStrList->text(), m_suites);
    if (select.ShowModal() != mrOk) return;
    SuitStrList->setText(select.SelectedText);
    SuiteText = select.SelectedText;
}

bool TClientBackupSet_EditForm::ValidatePlan()
{
    const auto fail = [this](const char* text) {
        ShowMessage(QString::fromUtf8(text), 0);
        return false;
    };
    if ((m_mode == 1 && ComboDateBase->currentText().trimmed().isEmpty()) || (m_mode == 0 && SuitStrList->text().trimmed().isEmpty()))
        return fail("请选择备份帐套");
    bool anyDay = false;
    for (QCheckBox* b : Box) anyDay = anyDay || b->isChecked();
    if (!anyDay) return fail("请选择备份日期");
    const int n = DailyCount->value();
    if (n < 1 || n > 4) return fail("请填写每天备份次数");
    for (int i = 0; i < n; ++i) {
        if (StartTime[i]->text().trimmed().isEmpty()) return fail("请填写备份时间");
        for (int j = 0; j < i; ++j)
            if (StartTime[i]->time().toString(QStringLiteral("hh:mm")) == StartTime[j]->time().toString(QStringLiteral("hh:mm")))
                return fail("不能在同一个时间进行备份");
    }
    if (m_mode != 0) return true;
    // Account sets that have a plan already: overwrite, leave out, or stop.
    const QStringList chosen = fromCommaText(SuitStrList->text().trimmed());
    QStringList existing;
    for (const service::ListItem& item : m_doc.items)
        if (chosen.contains(item.name)) existing << item.name;
    if (existing.isEmpty()) return true;
    const int answer = MessageBox(this, QStringLiteral("账套：") + existing.join(u',') + QStringLiteral(" 已存在备份计划，是否覆盖？"),
                                  QStringLiteral("提示"), MB_YESNOCANCEL);
    if (answer == IDYES) return true;
    if (answer != IDNO) return false;
    QStringList rest;
    for (const QString& c : chosen)
        if (!existing.contains(c)) rest << c;
    SuitStrList->setText(toCommaText(rest));
    SuiteText = SuitStrList->text();
    return !rest.isEmpty();
}

void TClientBackupSet_EditForm::SavePlan(const QString& name)
{
    service::BackupPlan plan;
    plan.basePath = ComBoxPath->text().trimmed();
    for (int d = 0; d < 7; ++d)
        if (Box[d]->isChecked()) plan.weekdays.insert(d + 1);
    for (int i = 0; i < DailyCount->value(); ++i) plan.times << StartTime[i]->time();
    plan.holdDays = BackupNum->value();
    plan.needSave = RadioHis1->isChecked();
    service::ListItem* item = m_doc.find(name);
    if (!item) {
        m_doc.items.append(service::ListItem{name, {}});
        item = &m_doc.items.last();
    }
    plan.writeTo(*item, BusinessClock::currentDate());
    QString answer;
    SaveServerConfig(m_doc.toBytes(), answer);
}

void TClientBackupSet_EditForm::ActOKExecute()
{
    if (!ValidatePlan()) return;
    if (m_mode == 0) {
        for (const QString& name : fromCommaText(SuitStrList->text().trimmed()))
            if (!name.isEmpty()) SavePlan(name);
    } else {
        SuiteText = ComboDateBase->currentText().trimmed();
        SavePlan(SuiteText);
    }
    setModalResult(mrOk);
    hide();
}

} // namespace orvia
