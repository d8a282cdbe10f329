/*
 * Shows and collects an employee's personal details: sex, native place, nation, birth date, entry
 * date and memo. The owner fills the controls through SetPersonalValues, locks or unlocks them
 * through SetPersonalEditable and takes the values back through GetPersonalValues. Nothing here
 * reads or writes an employee's record; the controls themselves hold the state between these
 * calls.
 */
#include "modules/organisation/employees/TTDB054ExForm.h"

#include "framework/controls/lookup/TvqLookUpComboBox2.h"
#include "platform/ui/Edits.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace orvia::modules::organisation {

namespace {

// The dispatch code selects what the combo offers; the parent owns the combo.
TvqLookUpComboBox2* lookup(QWidget* parent, const char* name, const char* code)
{
    auto* combo = new TvqLookUpComboBox2(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setDispatchCode(QString::fromLatin1(code));
    return combo;
}

TDateEdit* datePicker(QWidget* parent, const char* name)
{
    auto* edit = new TDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

} // namespace

TTDB054ExForm::TTDB054ExForm(QWidget* parent) : TvqRootForm(parent)
{
    setObjectName(QStringLiteral("TDB054ExForm"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    // The #Panel1 selector keeps the white background to this panel; a bare rule would also reach
    // the controls inside it.
    Panel1->setStyleSheet(QStringLiteral("#Panel1 { background-color: white; }"));
    outer->addWidget(Panel1);
    auto* grid = new QGridLayout(Panel1);
    const auto label = [&](const char* name, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), Panel1);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    Label12 = label("Label12", "性别:");
    Sex = lookup(Panel1, "Sex", "TAF074_DB_XB");
    Label14 = label("Label14", "籍贯:");
    NativePlace = lookup(Panel1, "NativePlace", "TAD004_2");
    // Lets eventFilter see the combo gain focus, which is when its list is narrowed.
    NativePlace->installEventFilter(this);
    Label17 = label("Label17", "民族:");
    NationNo = lookup(Panel1, "NationNo", "TAX011");
    Label24 = label("Label24", "出生日期:");
    BirthDt = datePicker(Panel1, "BirthDt");
    Label26 = label("Label26", "入职时间:");
    AccessionTime = datePicker(Panel1, "AccessionTime");
    Label1 = label("Label1", "备注:");
    EditMemo = new QPlainTextEdit(Panel1);
    EditMemo->setObjectName(QStringLiteral("EditMemo"));
    EditMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // At most MemoLength characters: a longer input is cut where it overflows.
    connect(EditMemo, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = EditMemo->toPlainText();
        // setPlainText raises textChanged again, so this handler re-enters once. With three
        // characters too many, the first pass cuts to MemoLength, the second finds the length no
        // longer greater and stops.
        if (text.size() > MemoLength) EditMemo->setPlainText(text.left(MemoLength));
    });
    grid->addWidget(Label12, 0, 0);
    grid->addWidget(Sex, 0, 1);
    grid->addWidget(Label14, 0, 2);
    grid->addWidget(NativePlace, 0, 3);
    grid->addWidget(Label17, 1, 0);
    grid->addWidget(NationNo, 1, 1);
    grid->addWidget(Label24, 1, 2);
    grid->addWidget(BirthDt, 1, 3);
    grid->addWidget(Label26, 2, 0);
    grid->addWidget(AccessionTime, 2, 1);
    grid->addWidget(Label1, 3, 0, Qt::AlignTop);
    grid->addWidget(EditMemo, 3, 1, 1, 3);
}

void TTDB054ExForm::SetPersonalValues(const QString& sex, const QString& nativePlace, const QString& memo,
                                      const DateTime& accessionTime, const DateTime& birthDt, const QString& nationNo)
{
    Sex->SetValue(sex);
    NativePlace->SetValue(nativePlace);
    NationNo->SetValue(nationNo);
    // A serial of 0 stands for no date and is passed as an empty Variant, so the picker stays
    // blank instead of showing the zero day. GetPersonalValues goes the other way, from an empty
    // picker to a default DateTime.
    AccessionTime->setValue(accessionTime.serial() == 0 ? Variant() : Variant(accessionTime));
    BirthDt->setValue(birthDt.serial() == 0 ? Variant() : Variant(birthDt));
    EditMemo->setPlainText(memo);
}

TPersonalValues TTDB054ExForm::GetPersonalValues() const
{
    const auto day = [](const TDateEdit* e) { return e->isEmpty() ? DateTime() : DateTime::fromQDate(e->date()); };
    // The braces fill TPersonalValues by position, so this order must follow its declaration.
    // Nation and native place are each returned twice: the combo's value, and its displayed text
    // after StripCode.
    return {Sex->Value(),           NativePlace->Value(), EditMemo->toPlainText(),
            day(AccessionTime),     day(BirthDt),         TvqLookUpComboBox2::StripCode(NationNo->text()),
            NationNo->Value(),      TvqLookUpComboBox2::StripCode(NativePlace->text())};
}

void TTDB054ExForm::SetPersonalEditable(bool editable)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Sex, NativePlace, NationNo, BirthDt, AccessionTime, EditMemo}) w->setEnabled(editable);
}

// Limits the choices to rows with Last = 1. It runs on focus, not at construction, and nothing
// here lifts the filter again; later calls merely set the same filter.
void TTDB054ExForm::NativePlaceEnter()
{
    NativePlace->setFilter(QStringLiteral("Last = 1"));
    NativePlace->setFiltered(true);
}

bool TTDB054ExForm::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == NativePlace && event->type() == QEvent::FocusIn) NativePlaceEnter();
    // The focus event is only observed: it goes on to the base filter, whose result decides
    // whether the combo receives it.
    return TvqRootForm::eventFilter(watched, event);
}

} // namespace orvia::modules::organisation
