/*
 * Edits a condition's value by moving the report's own controls into this dialog, so what the user
 * enters is in the report at once. Borrow measures and places the controls and sets the date and
 * mark buttons; after the dialog has run, the caller reads DateKind and Fixed and calls GiveBack.
 * A date kind is 0 for a range, or the one-based position of a period in the combo box.
 */
#include "framework/forms/reportlayout/TConditionValueWindow.h"

#include "framework/forms/MessageRoutines.h"
#include "framework/forms/reportlayout/TReportSheetLoan.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvia {

namespace {

// The order matters: a period's kind is its index here plus one.
const char* const PeriodNames[] = {"本日", "本周", "本月", "本季", "本年"};

} // namespace

TConditionValueWindow::TConditionValueWindow(QWidget* parent) : TvqDialog(parent), m_loan(std::make_unique<TReportSheetLoan>())
{
    setObjectName(QStringLiteral("SetValueWindow"));
    setCaption(QStringLiteral("设置条件值"));
    auto* column = new QVBoxLayout(ClientArea());
    auto* dateRow = new QHBoxLayout;
    DateRange = new QRadioButton(QStringLiteral("日期范围"), ClientArea());
    DatePeriod = new QRadioButton(QStringLiteral("当期"), ClientArea());
    // Radio buttons with the same parent exclude each other by default. Separate groups keep the
    // date choice and the default/fixed choice independent.
    auto* dateKinds = new QButtonGroup(this);
    dateKinds->addButton(DateRange);
    dateKinds->addButton(DatePeriod);
    DateRange->setChecked(true);
    dateRow->addWidget(DateRange);
    dateRow->addWidget(DatePeriod);
    DateGroupName = new QLabel(QStringLiteral("业务日期:"), ClientArea());
    DateTypeComboBox = new QComboBox(ClientArea());
    DateTypeComboBox->setObjectName(QStringLiteral("DateTypeComboBox"));
    dateRow->addWidget(DateGroupName);
    dateRow->addWidget(DateTypeComboBox);
    dateRow->addStretch(1);
    column->addLayout(dateRow);
    HoldPanel = new QWidget(ClientArea());
    HoldPanel->setObjectName(QStringLiteral("HoldPanel"));
    column->addWidget(HoldPanel, 1);
    auto* marks = new QHBoxLayout;
    DefaultHit = new QRadioButton(QStringLiteral("默认值"), ClientArea());
    FixedHit = new QRadioButton(QStringLiteral("固定值"), ClientArea());
    auto* exclusive = new QButtonGroup(this);
    exclusive->addButton(DefaultHit);
    exclusive->addButton(FixedHit);
    DefaultHit->setChecked(true);
    marks->addWidget(DefaultHit);
    marks->addWidget(FixedHit);
    marks->addStretch(1);
    column->addLayout(marks);
    ConfirmValueBtn = AddButton(QStringLiteral("ConfirmValueBtn"), QStringLiteral("确定"));
    btnCancel()->hide(); // the value stands as it is set; there is nothing to cancel
    connect(ConfirmValueBtn, &QPushButton::clicked, this, [this] {
        if (Confirm())
            setModalResult(mrOk);
    });
    // Connected last, since showDateKind uses widgets created above. One button is enough, as
    // choosing the range unchecks this one. Index 2 gives kind 3, and an empty combo box (-1) is
    // raised to kind 1.
    connect(DatePeriod, &QRadioButton::toggled, this, [this](bool on) { showDateKind(on ? std::max(1, DateTypeComboBox->currentIndex() + 1) : 0); });
}

// Defined where TReportSheetLoan is a complete type, which unique_ptr needs to delete it.
TConditionValueWindow::~TConditionValueWindow() = default;

void TConditionValueWindow::Borrow(const QString& caption, const TConditionControls& controls, bool fixed, int dateKind)
{
    // An earlier loan ends first, so controls borrowed again are measured in their own place.
    m_loan->GiveBack();
    m_controls = controls;
    m_pickers = 0;
    int left = 1024, top = 1024, right = 0, bottom = 0;
    for (const auto& entry : controls) {
        QWidget* w = entry.second;
        left = std::min(left, w->x());
        top = std::min(top, w->y());
        right = std::max(right, w->x() + w->width());
        bottom = std::max(bottom, w->y() + w->height());
        if (qobject_cast<QDateTimeEdit*>(w))
            ++m_pickers;
    }
    // A second pass, because left and top are final only after all controls were measured.
    // Controls at x 100 and 180 land at 5 and 85, keeping their distance.
    for (const auto& entry : controls)
        m_loan->LendAt(entry.second, HoldPanel, QPoint(entry.second->x() - left + 5, entry.second->y() - top + 2));
    HoldPanel->setMinimumSize(std::max(220, right - left + 20), bottom - top + 10);
    const bool dates = m_pickers > 0;
    DateRange->setVisible(dates);
    DatePeriod->setVisible(dates);
    DateTypeComboBox->clear();
    // One picker can stand only for a single day, so it offers just 本日; two or more offer all five
    // periods.
    for (int i = 0; i < (m_pickers >= 2 ? 5 : 1); ++i)
        DateTypeComboBox->addItem(QString::fromUtf8(PeriodNames[i]), i + 1);
    DateGroupName->setText(caption + QLatin1Char(':'));
    // A stored kind the pickers cannot express is limited: kind 3 with one picker becomes 1, and
    // without pickers it is 0.
    const int kind = dates ? std::clamp(dateKind, 0, m_pickers >= 2 ? 5 : 1) : 0;
    DateTypeComboBox->setCurrentIndex(std::max(kind - 1, 0));
    (kind > 0 ? DatePeriod : DateRange)->setChecked(true);
    // Called directly, because toggled is not emitted when the button already had the wanted
    // state.
    showDateKind(kind);
    (fixed || kind > 0 ? FixedHit : DefaultHit)->setChecked(true);
}

void TConditionValueWindow::showDateKind(int kind)
{
    // Without pickers nothing may be hidden, or the condition's ordinary controls would vanish.
    const bool period = m_pickers > 0 && kind > 0;
    // A period stands for its dates: the pickers are not set by hand then, and the value is fixed.
    for (QWidget* child : HoldPanel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setVisible(!period);
    DateGroupName->setVisible(period);
    DateTypeComboBox->setVisible(period);
    // Switching back to a range leaves the mark as it is.
    if (period)
        FixedHit->setChecked(true);
}

// m_pickers and the buttons are left alone, so DateKind and Fixed still answer after the controls
// have gone.
void TConditionValueWindow::GiveBack()
{
    m_loan->GiveBack();
    m_controls.clear();
}

bool TConditionValueWindow::Fixed() const
{
    return FixedHit->isChecked();
}

int TConditionValueWindow::DateKind() const
{
    return m_pickers > 0 && DatePeriod->isChecked() ? DateTypeComboBox->currentIndex() + 1 : 0;
}

QString TConditionValueWindow::PeriodText() const
{
    return DateKind() > 0 ? DateTypeComboBox->currentText() : QString();
}

// Refuses a range whose first picker is later than its second; equal dates pass. Under a period
// the pickers are hidden and their dates are not compared.
bool TConditionValueWindow::Confirm()
{
    std::vector<QDateTimeEdit*> dates;
    for (const auto& entry : m_controls)
        if (auto* date = qobject_cast<QDateTimeEdit*>(entry.second))
            dates.push_back(date);
    if (DateKind() == 0 && dates.size() >= 2 && dates[0]->date().isValid() && dates[1]->date().isValid() && dates[0]->date() > dates[1]->date()) {
        ShowMsgBox(this, QStringLiteral("开始日期不能大于结束日期！"), QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION, 0);
        return false;
    }
    return true;
}

} // namespace orvia
