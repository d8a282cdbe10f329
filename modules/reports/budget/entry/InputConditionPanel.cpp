/*
 * Builds four pages of company and month controls, one per mode, and translates between them and
 * an InputView. viewOf reads a page and showIn fills one; SetMode uses both to move conditions
 * from the old page to the new, while SetView fills a page from outside. The mode number is at
 * once the radio button's ID, the page index and the case in both switches, so these must stay in
 * step. A month travels as its first day, and a null date means none.
 */
#include "modules/reports/budget/entry/InputConditionPanel.h"

#include "modules/reports/budget/entry/MonthBox.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace orvia::modules::budget {

namespace {

QDate firstDay(const QDate& d) { return d.isValid() ? QDate(d.year(), d.month(), 1) : QDate(); }

TvqLookUpComboBox2* companyBox(QWidget* parent, const QString& name)
{
    auto* box = new TvqLookUpComboBox2(parent);
    box->setObjectName(name);
    box->setDispatchCode(QStringLiteral("TAF022"));
    return box;
}

// "from 至 to".
QHBoxLayout* rangeRow(QDateEdit* from, QDateEdit* to)
{
    auto* row = new QHBoxLayout;
    row->addWidget(from);
    row->addWidget(new QLabel(QStringLiteral("至"), from->parentWidget()));
    row->addWidget(to);
    return row;
}

// Modes 1 and 3 take several companies; modes 2 and 3 take a range of months. SetMode decides by
// these two tests what may be carried over.
bool multiple(int mode) { return mode == 1 || mode == 3; }
bool ranged(int mode) { return mode >= 2; }

} // namespace

// A multiple choice is recognised by the marker the box holds as its value, and the keys are then
// read separately. Otherwise the value is one key, trimmed, and a blank value gives an empty list,
// not a list with an empty key.
QStringList ChosenCompanies(const TvqLookUpComboBox2& box)
{
    if (box.Value() == TvqLookUpComboBox2::MultiChoiceKey) return box.ChosenKeys();
    return box.Value().trimmed().isEmpty() ? QStringList() : QStringList{box.Value().trimmed()};
}

void ChooseCompanies(TvqLookUpComboBox2& box, const QStringList& companies)
{
    // An empty list clears the box through SetValue. The others go in as one comma-separated text,
    // so a key must not contain a comma itself.
    if (companies.isEmpty()) box.SetValue(QString());
    else box.SetValues(companies.join(u','));
}

QDateEdit* MonthEdit(QWidget* parent, const QString& name, const QDate& value, const QString& format)
{
    auto* box = new MonthBox(parent);
    box->setObjectName(name);
    box->setDisplayFormat(format);
    SetMonth(box, value);
    return box;
}

// The lowest date stands for "no month" and comes back as a null date, so that month's first day
// cannot be chosen as a real value. Any other date is cut to its month: 17 May 2024 gives 1 May
// 2024.
QDate MonthOf(const QDateEdit* box) { return box->date() == box->minimumDate() ? QDate() : firstDay(box->date()); }

// The counterpart of MonthOf: an invalid month is stored as the lowest date, which MonthOf turns
// back into a null date.
void SetMonth(QDateEdit* box, const QDate& month) { box->setDate(month.isValid() ? firstDay(month) : box->minimumDate()); }

InputConditionPanel::InputConditionPanel(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("panCond"));
    auto* layout = new QVBoxLayout(this);
    auto* modeRow = new QHBoxLayout;
    wwRadioGroup1 = new QButtonGroup(this);
    wwRadioGroup1->setObjectName(QStringLiteral("wwRadioGroup1"));
    const QStringList captions{QStringLiteral("单单位单月"), QStringLiteral("多单位单月"), QStringLiteral("单单位多月"), QStringLiteral("多单位多月")};
    for (int i = 0; i < captions.size(); ++i) {
        auto* r = new QRadioButton(captions[i], this);
        r->setObjectName(QStringLiteral("rbMode%1").arg(i));
        // The button's ID is the mode, which idClicked later passes straight to SetMode.
        wwRadioGroup1->addButton(r, i);
        modeRow->addWidget(r);
    }
    wwRadioGroup1->button(0)->setChecked(true);
    layout->addLayout(modeRow);
    pages = new QStackedWidget(this);
    layout->addWidget(pages);
    // Each call appends the next page, so the calls must run in mode order. A page has to exist
    // before its controls are made, since they take pages->widget(n) as their parent.
    const auto page = [this] {
        auto* w = new QWidget(pages);
        pages->addWidget(w);
        return new QFormLayout(w);
    };
    QFormLayout* p = page();
    vqDBLookUpComboBox21 = companyBox(pages->widget(0), QStringLiteral("vqDBLookUpComboBox21"));
    qYearMonth = MonthEdit(pages->widget(0), QStringLiteral("qYearMonth"));
    p->addRow(QStringLiteral("编制单位:"), vqDBLookUpComboBox21);
    p->addRow(QStringLiteral("年月:"), qYearMonth);
    p = page();
    qcomNos = companyBox(pages->widget(1), QStringLiteral("qcomNos"));
    wwDBDateTimePicker1 = MonthEdit(pages->widget(1), QStringLiteral("wwDBDateTimePicker1"));
    p->addRow(QStringLiteral("编制单位:"), qcomNos);
    p->addRow(QStringLiteral("年月:"), wwDBDateTimePicker1);
    p = page();
    QcomNo = companyBox(pages->widget(2), QStringLiteral("QcomNo"));
    qDtFrom = MonthEdit(pages->widget(2), QStringLiteral("qDtFrom"));
    qDtTo = MonthEdit(pages->widget(2), QStringLiteral("qDtTo"));
    p->addRow(QStringLiteral("编制单位:"), QcomNo);
    p->addRow(QStringLiteral("年月:"), rangeRow(qDtFrom, qDtTo));
    p = page();
    vqLookUpComboBox21 = companyBox(pages->widget(3), QStringLiteral("vqLookUpComboBox21"));
    wwDBDateTimePicker2 = MonthEdit(pages->widget(3), QStringLiteral("wwDBDateTimePicker2"));
    wwDBDateTimePicker3 = MonthEdit(pages->widget(3), QStringLiteral("wwDBDateTimePicker3"));
    p->addRow(QStringLiteral("编制单位:"), vqLookUpComboBox21);
    p->addRow(QStringLiteral("年月:"), rangeRow(wwDBDateTimePicker2, wwDBDateTimePicker3));
    auto* kind = new QHBoxLayout;
    // A group of its own keeps the paging choice apart from the mode buttons and their IDs.
    auto* kindGroup = new QButtonGroup(pages->widget(3));
    rbPageByMonth = new QRadioButton(QStringLiteral("按年月分页"), pages->widget(3));
    rbPageByMonth->setObjectName(QStringLiteral("rbPageByMonth"));
    rbPageByCompany = new QRadioButton(QStringLiteral("按编制单位分页"), pages->widget(3));
    rbPageByCompany->setObjectName(QStringLiteral("rbPageByCompany"));
    kindGroup->addButton(rbPageByMonth);
    kindGroup->addButton(rbPageByCompany);
    rbPageByMonth->setChecked(true);
    kind->addWidget(rbPageByMonth);
    kind->addWidget(rbPageByCompany);
    p->addRow(kind);
    pages->setCurrentIndex(0);
    // idClicked comes from a user's click and not from setChecked, so SetMode and SetView can
    // check a button without calling SetMode again.
    connect(wwRadioGroup1, &QButtonGroup::idClicked, this, &InputConditionPanel::SetMode);
}

// Reads the controls of the given mode, whether or not its page is showing; SetMode relies on this
// to read the page it is about to open. The single-month modes return the same month as from and
// to, and only mode 3 sets pageByCompany.
InputView InputConditionPanel::viewOf(int mode) const
{
    InputView v;
    v.mode = mode;
    switch (mode) {
    case 0:
        v.companies = ChosenCompanies(*vqDBLookUpComboBox21);
        v.from = v.to = MonthOf(qYearMonth);
        break;
    case 1:
        v.companies = ChosenCompanies(*qcomNos);
        v.from = v.to = MonthOf(wwDBDateTimePicker1);
        break;
    case 2:
        v.companies = ChosenCompanies(*QcomNo);
        v.from = MonthOf(qDtFrom);
        v.to = MonthOf(qDtTo);
        break;
    default:
        v.companies = ChosenCompanies(*vqLookUpComboBox21);
        v.from = MonthOf(wwDBDateTimePicker2);
        v.to = MonthOf(wwDBDateTimePicker3);
        v.pageByCompany = rbPageByCompany->isChecked();
    }
    return v;
}

InputView InputConditionPanel::View() const { return viewOf(m_mode); }

// Fills one page without switching to it. The single-company modes take only the first company of
// the list, and the single-month modes take from and ignore to.
void InputConditionPanel::showIn(int mode, const InputView& v)
{
    switch (mode) {
    case 0:
        ChooseCompanies(*vqDBLookUpComboBox21, v.companies.mid(0, 1));
        SetMonth(qYearMonth, v.from);
        break;
    case 1:
        ChooseCompanies(*qcomNos, v.companies);
        SetMonth(wwDBDateTimePicker1, v.from);
        break;
    case 2:
        ChooseCompanies(*QcomNo, v.companies.mid(0, 1));
        SetMonth(qDtFrom, v.from);
        SetMonth(qDtTo, v.to);
        break;
    default:
        ChooseCompanies(*vqLookUpComboBox21, v.companies);
        SetMonth(wwDBDateTimePicker2, v.from);
        SetMonth(wwDBDateTimePicker3, v.to);
        (v.pageByCompany ? rbPageByCompany : rbPageByMonth)->setChecked(true);
    }
}

// Replaces the page's conditions outright and carries nothing over from the mode left behind.
// view.mode must be 0 to 3, because the group has no button for another ID.
void InputConditionPanel::SetView(const InputView& view)
{
    showIn(view.mode, view);
    m_mode = view.mode;
    wwRadioGroup1->button(m_mode)->setChecked(true);
    pages->setCurrentIndex(m_mode);
}

void InputConditionPanel::SetMode(int mode)
{
    if (mode < 0 || mode > 3) return;
    // Choosing the current mode again copies nothing, so its controls stay as they are.
    if (mode != m_mode) {
        const InputView old = viewOf(m_mode);
        // Starting from what the new page already holds means that anything not carried keeps its
        // earlier value there, the paging choice of mode 3 included. Going from mode 3 with two
        // companies and January to March to mode 0 changes neither the company nor the month of
        // mode 0; with March to March, the month becomes March.
        InputView carried = viewOf(mode);
        // The companies: one goes anywhere, several only to another multiple choice.
        if (old.companies.size() == 1 || (multiple(m_mode) && multiple(mode) && !old.companies.isEmpty())) carried.companies = old.companies;
        // The months: one month is both ends of a range; a range goes to a
        // single month only when its ends are the same.
        if (!ranged(m_mode) && old.from.isValid()) carried.from = carried.to = old.from;
        else if (ranged(m_mode) && ranged(mode) && (old.from.isValid() || old.to.isValid())) {
            // A range with one open end is carried as it is, the blank end included. If both ends
            // are blank, the new page keeps its own range.
            carried.from = old.from;
            carried.to = old.to;
        } else if (ranged(m_mode) && old.from.isValid() && old.from == old.to) carried.from = carried.to = old.from;
        showIn(mode, carried);
    }
    // The mode changes only now, because the tests and the reading of the old page above still
    // need the previous value.
    m_mode = mode;
    wwRadioGroup1->button(mode)->setChecked(true);
    pages->setCurrentIndex(mode);
}

} // namespace orvia::modules::budget
