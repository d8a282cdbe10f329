/*
 * Shows and changes two stored control settings, each in a group box with an on/off pair and a
 * refuse/approve pair of radio buttons. Load reads both groups through the rule and shows them
 * locked; it has to run before the window is shown, or the buttons stand unset. Each group
 * remembers the stored values, and showGroup always paints those, so cancelling, saving and
 * failing all end in the same place. The caption of a group's edit button also serves as its
 * state: "设置" while locked, "取消" while open.
 */
#include "modules/expenses/claims/TClaimControlDialog.h"

#include "modules/expenses/claims/TTCA004Rule.h"
#include "platform/core/Exceptions.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvia::modules::expenses {

TClaimControlDialog::TClaimControlDialog(TTCA004Rule& rule, QWidget* parent) : TvqDialog(parent), m_rule(rule)
{
    setObjectName(QStringLiteral("TClaimControlDialog"));
    setWindowTitle(QStringLiteral("配置"));
    auto* column = new QVBoxLayout(ClientArea());
    const struct {
        const char *name, *caption, *control, *onName, *styleName, *saveName, *editName;
    } groups[] = {
        {"grpBudgetConfig", "预算控制设置", "YS", "BudgetConfig", "BudgetControlStytle", "btnSaveBugetControl", "btnCancelBugetControl"},
        {"grpTravelBillConfig", "差旅标准控制设置", "CL", "TravelBillConfig", "TravelControlStytle", "btnSaveTravelControl",
         "btnCancelTravelControl"},
    };
    for (int i = 0; i < 2; ++i) {
        Group& g = m_groups[i];
        g.control = QString::fromLatin1(groups[i].control);
        g.box = new QGroupBox(QString::fromUtf8(groups[i].caption), ClientArea());
        g.box->setObjectName(QString::fromLatin1(groups[i].name));
        auto* grid = new QGridLayout(g.box);
        auto radio = [&](const char* caption, const QString& name, int row, int col) {
            auto* b = new QRadioButton(QString::fromUtf8(caption), g.box);
            b->setObjectName(name);
            grid->addWidget(b, row, col);
            return b;
        };
        // Each pair is its own choice.
        auto* onOff = new QWidget(g.box);
        auto* styles = new QWidget(g.box);
        auto* onRow = new QHBoxLayout(onOff);
        auto* styleRow = new QHBoxLayout(styles);
        // Radio buttons exclude each other among the children of one parent. They are made inside
        // the group box and then move to the onOff or styles widget when its row layout takes
        // them; left together in the box, choosing "需审批" would clear "启用".
        g.on = radio("启用", QString::fromLatin1(groups[i].onName) + QStringLiteral("On"), 0, 0);
        g.off = radio("停用", QString::fromLatin1(groups[i].onName) + QStringLiteral("Off"), 0, 1);
        onRow->addWidget(g.on);
        onRow->addWidget(g.off);
        g.refuse = radio("不能提交", QString::fromLatin1(groups[i].styleName) + QStringLiteral("0"), 1, 0);
        g.approve = radio("需审批", QString::fromLatin1(groups[i].styleName) + QStringLiteral("1"), 1, 1);
        styleRow->addWidget(g.refuse);
        styleRow->addWidget(g.approve);
        grid->addWidget(onOff, 0, 0, 1, 2);
        grid->addWidget(new QLabel(QStringLiteral("控制方式:"), g.box), 1, 0);
        grid->addWidget(styles, 1, 1);
        g.save = new QPushButton(QStringLiteral("确定"), g.box);
        g.save->setObjectName(QString::fromLatin1(groups[i].saveName));
        g.edit = new QPushButton(QStringLiteral("设置"), g.box);
        g.edit->setObjectName(QString::fromLatin1(groups[i].editName));
        grid->addWidget(g.save, 2, 0);
        grid->addWidget(g.edit, 2, 1);
        column->addWidget(g.box);
        // The group is an element of the member array, so the captured reference stays good after
        // the loop. The caption decides the direction: "设置" opens the group, "取消" shows the stored
        // values again.
        connect(g.edit, &QPushButton::clicked, this, [this, &g] { showGroup(g, g.edit->text() == u"设置"); });
        connect(g.save, &QPushButton::clicked, this, [this, &g] { save(g); });
    }
    btnCancel()->setText(QStringLiteral("退出"));
    // Leaving with a group still open takes its change back, so the next showing does not start
    // from half-made choices.
    connect(btnCancel(), &QPushButton::clicked, this, [this] {
        for (Group& g : m_groups)
            if (g.edit->text() == u"取消") showGroup(g, false);
    });
    SetModalSize({360, 300});
}

void TClaimControlDialog::Load()
{
    for (Group& g : m_groups) {
        const TTCA004Rule::ClaimControl stored = m_rule.ReadClaimControl(g.control);
        g.storedOn = stored.enabled;
        g.storedStyle = stored.style;
        showGroup(g, false);
    }
}

void TClaimControlDialog::showGroup(Group& g, bool editing)
{
    // Shown or taken back: what is stored.
    g.on->setChecked(g.storedOn);
    // Both buttons of a pair are set because the checked one ignores setChecked(false). With "启用"
    // checked and the control stored as off, the line before has no effect and this one makes the
    // switch.
    g.off->setChecked(!g.storedOn);
    g.refuse->setChecked(g.storedStyle == 0);
    // Style 0 refuses; any other stored value shows as approval, and save writes that choice back
    // as 1.
    g.approve->setChecked(g.storedStyle != 0);
    for (QRadioButton* b : {g.on, g.off, g.refuse, g.approve}) b->setEnabled(editing);
    g.save->setVisible(editing);
    g.edit->setText(editing ? QStringLiteral("取消") : QStringLiteral("设置"));
}

void TClaimControlDialog::save(Group& g)
{
    const bool on = g.on->isChecked();
    const int style = g.refuse->isChecked() ? 0 : 1;
    try {
        m_rule.SetClaimControl(g.control, on, style);
        // The remembered values change only after the rule has accepted them. When it throws, they
        // keep the former setting, and showGroup below puts that back on the buttons.
        g.storedOn = on;
        g.storedStyle = style;
        LastMessage = QStringLiteral("设置成功！");
    } catch (const Exception& e) {
        LastMessage = e.message();
    }
    showGroup(g, false);
    AppMessageBox(LastMessage, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION);
}

} // namespace orvia::modules::expenses
