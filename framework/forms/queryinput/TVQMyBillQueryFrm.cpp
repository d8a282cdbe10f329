#include "framework/forms/queryinput/TVQMyBillQueryFrm.h"

#include "framework/data/datamodules/ExamineLists.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

namespace orvia {

TVQMyBillQueryFrm::TVQMyBillQueryFrm(QWidget* parent) : TvqDialog(parent)
{
    setObjectName(QStringLiteral("VQMyBillQueryFrm"));
    setWindowTitle(QStringLiteral("我的单据查询窗"));
    auto* panel = new QFrame(ClientArea());
    panel->setObjectName(QStringLiteral("panMyQuery"));
    auto* client = new QVBoxLayout(ClientArea());
    client->addWidget(panel);
    auto* rows = new QVBoxLayout(panel);
    m_groupBox = new QGroupBox(panel);
    m_groupBox->setObjectName(QStringLiteral("VQMyBillQuery_Group"));
    new QGridLayout(m_groupBox);
    m_groups = new QButtonGroup(this);
    rows->addWidget(m_groupBox);

    m_label = new QLabel(panel);
    m_label->setObjectName(QStringLiteral("VQMyBillQuery_Label"));
    rows->addWidget(m_label);
    auto* modes = new QButtonGroup(this);
    m_recent = new QRadioButton(QStringLiteral("最近月份"), panel);
    m_range = new QRadioButton(QStringLiteral("日期范围"), panel);
    modes->addButton(m_recent, 0);
    modes->addButton(m_range, 1);
    m_recent->setChecked(true);
    auto* recentRow = new QHBoxLayout;
    recentRow->addWidget(m_recent);
    m_recentLabel = new QLabel(QStringLiteral("最近"), panel);
    m_months = new QSpinBox(panel);
    m_months->setObjectName(QStringLiteral("VQQSpeMonth"));
    m_months->setRange(1, 60);
    m_months->setValue(1);
    m_monthLabel = new QLabel(QStringLiteral("个月"), panel);
    recentRow->addWidget(m_recentLabel);
    recentRow->addWidget(m_months);
    recentRow->addWidget(m_monthLabel);
    recentRow->addStretch(1);
    rows->addLayout(recentRow);
    auto* rangeRow = new QHBoxLayout;
    rangeRow->addWidget(m_range);
    m_from = new QDateEdit(panel);
    m_from->setObjectName(QStringLiteral("VQQDtFrom"));
    m_to = new QDateEdit(panel);
    m_to->setObjectName(QStringLiteral("VQQDtTo"));
    for (QDateEdit* d : {m_from, m_to}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    }
    m_toLabel = new QLabel(QStringLiteral("至"), panel);
    rangeRow->addWidget(m_from);
    rangeRow->addWidget(m_toLabel);
    rangeRow->addWidget(m_to);
    rangeRow->addStretch(1);
    rows->addLayout(rangeRow);

    QPushButton* ok = AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, this, [this] {
        setModalResult(mrOk);
        close();
    });
    connect(m_groups, &QButtonGroup::idClicked, this, [this] { groupChanged(); });
    connect(modes, &QButtonGroup::idClicked, this, [this] { dateModeChanged(); });
    dateModeChanged();
}

TVQMyBillQueryFrm::~TVQMyBillQueryFrm() = default;

void TVQMyBillQueryFrm::Setup(TDataSet& groups, bool withApproval, DateTime from, DateTime to)
{
    if (m_setUp) return;
    m_setUp = true;
    struct Group {
        QString name, dateCaption;
        int order;
    };
    std::vector<Group> registered;
    if (groups.Active()) {
        TDataSet rows;
        rows.Clone(groups);
        for (rows.First(); !rows.Eof(); rows.Next())
            registered.push_back({rows.FieldByName(QStringLiteral("SelectNm")).AsString(),
                                  rows.FieldByName(QStringLiteral("LabeNm")).AsString(),
                                  rows.FieldByName(QStringLiteral("ListSn")).AsInteger()});
    }
    std::stable_sort(registered.begin(), registered.end(), [](const Group& a, const Group& b) { return a.order < b.order; });
    QStringList names;
    for (const Group& g : registered) {
        names << g.name;
        m_dateCaptions.append({g.name, g.dateCaption});
    }
    if (withApproval) names << PendingSelection << ExaminedSelection;
    auto* grid = static_cast<QGridLayout*>(m_groupBox->layout());
    // One row of choices, as many columns as groups.
    for (qsizetype i = 0; i < names.size(); ++i) {
        auto* choice = new QRadioButton(names[i], m_groupBox);
        m_groups->addButton(choice, int(i));
        grid->addWidget(choice, 0, int(i));
    }
    if (!names.isEmpty()) m_groups->button(0)->setChecked(true);
    m_from->setDate(from.date());
    m_to->setDate(to.date());
    groupChanged();
}

QStringList TVQMyBillQueryFrm::Groups() const
{
    QStringList names;
    for (QAbstractButton* b : m_groups->buttons()) names << b->text();
    return names;
}

void TVQMyBillQueryFrm::ChooseGroup(const QString& group)
{
    for (QAbstractButton* b : m_groups->buttons())
        if (b->text() == group) b->setChecked(true);
    groupChanged();
}

QString TVQMyBillQueryFrm::ChosenGroup() const { return m_groups->checkedButton() ? m_groups->checkedButton()->text() : QString(); }

void TVQMyBillQueryFrm::SetDateMode(int mode)
{
    (mode == 1 ? m_range : m_recent)->setChecked(true);
    dateModeChanged();
}

void TVQMyBillQueryFrm::groupChanged()
{
    const QString group = ChosenGroup();
    // The bills waiting for approval have no dates to choose.
    const bool dates = group != PendingSelection;
    m_recent->setEnabled(dates);
    m_range->setEnabled(dates);
    if (group == PendingSelection) m_label->setText(QStringLiteral("待审日期"));
    else if (group == ExaminedSelection) m_label->setText(QStringLiteral("审批日期"));
    else
        for (const auto& [name, caption] : m_dateCaptions)
            if (name == group) m_label->setText(caption);
    dateModeChanged();
}

void TVQMyBillQueryFrm::dateModeChanged()
{
    const bool dates = m_recent->isEnabled();
    const bool recent = m_recent->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{m_recentLabel, m_months, m_monthLabel}) w->setEnabled(dates && recent);
    for (QWidget* w : std::initializer_list<QWidget*>{m_from, m_toLabel, m_to}) w->setEnabled(dates && !recent);
}

QString TVQMyBillQueryFrm::GetQueryKey() const
{
    return QStringList{ChosenGroup(), QString::number(m_range->isChecked() ? 1 : 0), QString::number(m_months->value()),
                       m_from->date().toString(QStringLiteral("yyyy-MM-dd")), m_to->date().toString(QStringLiteral("yyyy-MM-dd"))}
        .join(u',');
}

} // namespace orvia
