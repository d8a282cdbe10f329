/*
 * Edits the settlement methods in one master table and lists them through a view. Describe hands
 * the table, view, key and rule to the base form, which runs the editing; the overrides here add
 * the bank or cash choice. That choice is a pair of radio buttons without a data binding of their
 * own: clicks write BankCashMark, and scrolling or starting a record sets the buttons from the
 * data side.
 */
#include "modules/cash/settlement/TTAF050Form.h"

#include "modules/cash/settlement/TTAF050Rule.h"
#include "platform/db/Field.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/Action.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QRadioButton>

namespace orvia::modules::cash {

TBillFormDescriptor TTAF050Form::Describe()
{
    TBillFormDescriptor d;
    d.Rule = RuleOf<TTAF050Rule>();
    d.KeyField = QStringLiteral("ID");
    d.BillNoField = QStringLiteral("SquareTypeNo");
    d.Master = {QStringLiteral("TAF050"), QStringLiteral("SELECT * FROM TAF050"), QStringLiteral("SquareTypeNo,SquareTypeName,BankCashMark,StopUseState"),
                QStringLiteral("ID")};
    d.Result = {QStringLiteral("VAF050"), QStringLiteral("SELECT * FROM VAF050"), {}, QStringLiteral("ListSn,SquareTypeNo")};
    return d;
}

TTAF050Form::TTAF050Form(QWidget* parent) : TvqBaseCustomizeTableForm(Describe(), parent)
{
    setObjectName(QStringLiteral("TAF050Form"));
    setWindowTitle(QStringLiteral("结算方式设置"));
    MasterEdit(QStringLiteral("SquareTypeNo"), QStringLiteral("结算方式编码"));
    MasterEdit(QStringLiteral("SquareTypeName"), QStringLiteral("结算方式名称"));
    auto* box = new QWidget(panSingleTable());
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    BankMethod = new QRadioButton(QStringLiteral("银行"), box);
    BankMethod->setObjectName(QStringLiteral("BankCashMarkBank"));
    CashMethod = new QRadioButton(QStringLiteral("现金"), box);
    CashMethod->setObjectName(QStringLiteral("BankCashMarkCash"));
    auto* group = new QButtonGroup(box);
    group->addButton(BankMethod);
    group->addButton(CashMethod);
    row->addWidget(BankMethod);
    row->addWidget(CashMethod);
    if (auto* form = qobject_cast<QFormLayout*>(panSingleTable()->layout())) form->addRow(QStringLiteral("银行/现金标识:"), box);
    // Listening to clicked and not toggled matters: setChecked from the scroll handler emits no
    // clicked signal, so moving through the records never writes to them. The state test drops a
    // click that comes while the record is not being edited.
    connect(BankMethod, &QRadioButton::clicked, this, [this] {
        if (datasetMaster.State() == dsEdit || datasetMaster.State() == dsInsert) datasetMaster.FieldByName(QStringLiteral("BankCashMark")).SetValue(Variant(true));
    });
    connect(CashMethod, &QRadioButton::clicked, this, [this] {
        if (datasetMaster.State() == dsEdit || datasetMaster.State() == dsInsert) datasetMaster.FieldByName(QStringLiteral("BankCashMark")).SetValue(Variant(false));
    });
    datasetMaster.AfterScroll.add([this](TDataSet& d) {
        // A null mark is shown as a bank method, the same choice InitNewRecord makes.
        const TField& mark = d.FieldByName(QStringLiteral("BankCashMark"));
        (mark.IsNull() || mark.AsBoolean() ? BankMethod : CashMethod)->setChecked(true);
    });
    for (const char* hidden : {"actViewCol", "actQuery", "actExamine"})
        if (TAction* a = Action(QString::fromLatin1(hidden))) a->setVisible(false);
}

void TTAF050Form::FormShow()
{
    TvqBaseCustomizeTableForm::FormShow();
    // The methods are few: all of them are listed.
    if (m_listed || !DataModule()) return;
    // Set before the query, so showing the form again does not list anew and throw away the user's
    // own position. Without a data module the flag stays false and the next show tries again.
    m_listed = true;
    Query(QStringLiteral("1=1"));
}

void TTAF050Form::InitNewRecord()
{
    TvqBaseCustomizeTableForm::InitNewRecord();
    // A new method is in use and settles through the bank.
    datasetMaster.FieldByName(QStringLiteral("StopUseState")).SetValue(Variant(true));
    datasetMaster.FieldByName(QStringLiteral("BankCashMark")).SetValue(Variant(true));
    // The buttons do not follow the field by themselves, so the default has to be set on both.
    BankMethod->setChecked(true);
}

void TTAF050Form::DataSetOpened(TDataSet& dataSet)
{
    TvqBaseCustomizeTableForm::DataSetOpened(dataSet);
    // The call comes for the master as well as for the result, so the dataset is told apart by its
    // address. In the list the raw mark is hidden and BankCashMarkNm stands for it.
    if (&dataSet == &datasetResult) {
        SetDisplayLabels(dataSet, QStringLiteral("VAF050"));
        for (const char* hidden : {"ID", "StopUseState", "BankCashMark", "ListSn"})
            if (TField* f = dataSet.FindField(QString::fromLatin1(hidden))) f->SetVisible(false);
        if (TField* f = dataSet.FindField(QStringLiteral("BankCashMarkNm"))) f->SetDisplayLabel(QStringLiteral("银行/现金"));
    }
    if (&dataSet == &datasetMaster) SetDisplayLabels(dataSet, QStringLiteral("TAF050"));
}

void TTAF050Form::SetFormState(uint8_t state)
{
    // The base goes first because the lines below override what it sets for the code field and its
    // control.
    TvqBaseCustomizeTableForm::SetFormState(state);
    // The code stays writable while editing.
    if (datasetMaster.Active())
        if (TField* f = datasetMaster.FindField(QStringLiteral("SquareTypeNo"))) f->SetReadOnly(false);
    if (QWidget* code = MasterControl(QStringLiteral("SquareTypeNo"))) code->setEnabled(state != FormStates::Browse);
    for (QRadioButton* b : {BankMethod, CashMethod}) b->setEnabled(state != FormStates::Browse);
}

} // namespace orvia::modules::cash
