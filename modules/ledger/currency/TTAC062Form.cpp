/*
 * Maintains the currency table and opens two further settings: the exchange rates of the selected
 * currency and the choice of the book currency. The form describes its table to the base class,
 * which does the general editing, while a local rule checks saves and deletes. The book currency
 * is kept in the configuration text "BWB", which the form and the rule both read when they need
 * it. It guards deletion, rate setting and its own replacement, the last through
 * CanChangeBookCurrency.
 */
#include "modules/ledger/currency/TTAC062Form.h"

#include "framework/data/bills/BillSql.h"
#include "framework/data/checks/RecordChecks.h"
#include "framework/data/datamodules/ConfigTexts.h"
#include "framework/data/datamodules/TvqDM.h"
#include "modules/ledger/currency/TVqSetExchangeRateFm.h"
#include "platform/core/BusinessClock.h"
#include "platform/core/Exceptions.h"
#include "platform/db/Field.h"
#include "platform/ui/Action.h"
#include "platform/ui/DBControls.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvia::modules::ledger {

namespace {

// Save and delete checks for one currency; CreateRule hands it the form's master and result
// datasets.
class TTAC062Rule : public TDescribedRule {
public:
    using TDescribedRule::TDescribedRule;
    QString GetBillNoField() override { return QStringLiteral("MoneyKindNo"); }

protected:
    void BeforeSave() override
    {
        // A delete skips these checks, so a record with a missing or duplicate code or name can
        // still be removed. They run before the base class's own save step.
        if (SaveMode != SaveModes::Delete) {
            checks::CheckRequiredFields(*GetDatasetInfo(DatasetKind::Master)->DataSet, QStringLiteral("MoneyKindCode,MoneyKindName"));
            CheckUniqueFields(QStringLiteral("MoneyKindCode,MoneyKindName"));
        }
        TDescribedRule::BeforeSave();
    }
    void BeforeDeleteBill() override
    {
        TDescribedRule::BeforeDeleteBill();
        // The number is compared with "BWB" trimmed and without regard to case, so a difference in
        // padding or case does not let the book currency be deleted. This must come before the
        // rates are removed, as the raised error stops the method there.
        const QString no = GetDatasetInfo(DatasetKind::Master)->DataSet->FieldByName(QStringLiteral("MoneyKindNo")).AsString().trimmed();
        if (!no.isEmpty() && no.compare(GetSysCfgText(QStringLiteral("BWB"), Connection()).trimmed(), Qt::CaseInsensitive) == 0)
            throw EDatabaseError(QStringLiteral("本币不能删除！"));
        // The currency's rates go with it, as foreign or as book currency.
        bills::execute(*Connection(), QStringLiteral("DELETE FROM TAC063 WHERE MoneyKindNo = :No OR BookMoneyNo = :No"), {{QStringLiteral("No"), Variant(no)}});
    }
};

} // namespace

// Master and result read the same table: the master holds the record being edited, the result the
// list. MoneyKindNo serves as both key and bill number, matching GetBillNoField in the rule.
TBillFormDescriptor TTAC062Form::Describe()
{
    TBillFormDescriptor d;
    d.SequenceKey = d.BillKind = QStringLiteral("TAC062");
    d.KeyField = d.BillNoField = QStringLiteral("MoneyKindNo");
    d.Master = {QStringLiteral("TAC062"), QStringLiteral("SELECT * FROM TAC062"), QStringLiteral("MoneyKindNo,MoneyKindCode,MoneyKindName,MoneyKindOpr"),
                QStringLiteral("MoneyKindCode")};
    d.Result = {QStringLiteral("TAC062"), QStringLiteral("SELECT * FROM TAC062"), {}, QStringLiteral("MoneyKindCode")};
    return d;
}

// Both Run functions show their dialog modally by default. A replacement must return a modal
// result, since the book-currency action goes on only with mrOk. The action names given here are
// the ones SetFormState looks up, so the two places must change together.
TTAC062Form::TTAC062Form(QWidget* parent)
    : LedgerCodeTableForm(Describe(),
                          {{QStringLiteral("MoneyKindNo"), QStringLiteral("货币编号")}, {QStringLiteral("MoneyKindCode"), QStringLiteral("货币助记码")},
                           {QStringLiteral("MoneyKindName"), QStringLiteral("货币名称")}, {QStringLiteral("MoneyKindOpr"), QStringLiteral("折算方式")}},
                          parent),
      RunRates([](TVqSetExchangeRateFm& d) { return d.ShowModal(); }), RunBookCurrency([](TvqDialog& d, QComboBox&) { return d.ShowModal(); })
{
    setObjectName(QStringLiteral("TAC062Form"));
    setWindowTitle(QStringLiteral("货币设置"));
    MasterEdit(QStringLiteral("MoneyKindNo"), QStringLiteral("货币编号："))->setReadOnly(true);
    MasterEdit(QStringLiteral("MoneyKindName"), QStringLiteral("货币名称："));
    MasterEdit(QStringLiteral("MoneyKindCode"), QStringLiteral("货币助记码："));
    MasterEdit(QStringLiteral("MoneyKindOpr"), QStringLiteral("折算方式："));
    ActionList()->addAction(QStringLiteral("ActSetBookMoney"), QStringLiteral("本币设置"))->OnExecute = [this](TAction*) { ActSetBookMoneyExecute(); };
    ActionList()->addAction(QStringLiteral("ActSetExchangeRate"), QStringLiteral("汇率设置"))->OnExecute = [this](TAction*) { ActSetExchangeRateExecute(); };
}

// The rule works on the data module's connection, so the module must be set before a rule is asked
// for. The null argument stands where a detail dataset would go; this form has none.
std::unique_ptr<TRule> TTAC062Form::CreateRule()
{
    TvqDM* dm = DataModule();
    if (!dm) throw EDatabaseError(QStringLiteral("没有数据模块，无法创建业务规则。"));
    return std::make_unique<TTAC062Rule>(dm->DBConn, Descriptor(), &datasetMaster, nullptr, &datasetResult);
}

void TTAC062Form::InitNewRecord()
{
    LedgerCodeTableForm::InitNewRecord();
    // Set after the base class has prepared the record, so a new currency starts with "*" as its
    // conversion sign.
    datasetMaster.FieldByName(QStringLiteral("MoneyKindOpr")).SetValue(Variant(QStringLiteral("*")));
}

void TTAC062Form::SetFormState(uint8_t state)
{
    LedgerCodeTableForm::SetFormState(state);
    // States 1 and 2 count as editing, and both settings are locked meanwhile. The tests for the
    // book currency run left to right, so the query in CanChangeBookCurrency is sent only when not
    // editing and with a data module present.
    const bool editing = state == 1 || state == 2;
    if (TAction* rates = Action(QStringLiteral("ActSetExchangeRate"))) rates->setEnabled(!editing);
    if (TAction* base = Action(QStringLiteral("ActSetBookMoney"))) base->setEnabled(!editing && DataModule() && CanChangeBookCurrency());
}

void TTAC062Form::tell(const QString& text) { MessageBox(this, text, QStringLiteral("提示"), MB_OK | MB_ICONINFORMATION); }

// Gives an empty text without a data module, which callers treat like a book currency that is not
// set.
QString TTAC062Form::BaseCurrency() const { return DataModule() ? GetSysCfgText(QStringLiteral("BWB"), &DataModule()->DBConn).trimmed() : QString(); }

bool TTAC062Form::CanChangeBookCurrency() const
{
    const QString base = BaseCurrency();
    // This also covers a missing data module, so the query below can dereference it.
    if (base.isEmpty()) return true;
    // A single subject with another currency is enough to block the change. With base "A",
    // subjects holding "A", blank or NULL do not count, while one holding "B" makes the result
    // non-empty and the answer false.
    return bills::openRows(DataModule()->DBConn,
                           QStringLiteral("SELECT 1 FROM TAF134 WHERE COALESCE(ExteriorMoneyNo, '') <> '' AND ExteriorMoneyNo <> :Base"),
                           {{QStringLiteral("Base"), Variant(base)}})
        ->IsEmpty();
}

void TTAC062Form::ActSetExchangeRateExecute()
{
    if (!DataModule() || !datasetResult.Active() || datasetResult.IsEmpty()) return;
    const QString base = BaseCurrency();
    if (base.isEmpty()) return tell(QStringLiteral("请先设置本币！"));
    // The currency comes from the selected row of the result list, not from the record in the edit
    // fields.
    const QString no = datasetResult.FieldByName(QStringLiteral("MoneyKindNo")).AsString().trimmed();
    if (no.compare(base, Qt::CaseInsensitive) == 0) return tell(QStringLiteral("相同币种，不能设置汇率"));
    TVqSetExchangeRateFm dialog(this);
    dialog.setDataModule(DataModule());
    const QDate month = BusinessClock::currentDate();
    // Hands over the first day of the current business month, so 17 May becomes 1 May. The
    // currency and month are set before the rate list is built.
    dialog.SetCurrency(no, datasetResult.FieldByName(QStringLiteral("MoneyKindName")).AsString(), base, QDate(month.year(), month.month(), 1), true);
    dialog.BuildRateList();
    RunRates(dialog);
}

void TTAC062Form::ActSetBookMoneyExecute()
{
    if (!DataModule()) return;
    // Asked again here because the action's enabled state dates from the last change of form
    // state, and subjects may have changed since.
    if (!CanChangeBookCurrency()) return tell(QStringLiteral("已有科目使用外币核算，不能更改本币！"));
    TvqDialog window(this);
    window.setCaption(QStringLiteral("本币设置"));
    auto* form = new QFormLayout(window.ClientArea());
    auto* choice = new QComboBox(window.ClientArea());
    choice->setObjectName(QStringLiteral("FBMoneyNo"));
    form->addRow(QStringLiteral("本币名称:"), choice);
    auto rows = bills::openRows(DataModule()->DBConn, QStringLiteral("SELECT MoneyKindNo, MoneyKindName FROM TAC062 WHERE COALESCE(MoneyKindName, '') <> '' "
                                                                     "ORDER BY MoneyKindCode"));
    for (; !rows->Eof(); rows->Next()) choice->addItem(rows->Fields(1).AsString().trimmed(), rows->Fields(0).AsString().trimmed());
    // findData gives -1 when no book currency is set or it is not in the list; the first entry is
    // then preselected. An empty list leaves the index at -1, which the check after the dialog
    // catches.
    const int current = choice->findData(BaseCurrency());
    choice->setCurrentIndex(current < 0 ? 0 : current);
    QPushButton* ok = window.AddButton(QStringLiteral("btnOK"), QStringLiteral("确定"));
    connect(ok, &QPushButton::clicked, &window, [&window] { window.setModalResult(mrOk); });
    if (RunBookCurrency(window, *choice) != mrOk || choice->currentIndex() < 0) return;
    try {
        bills::callProcedure(DataModule()->DBConn, QStringLiteral("SetBookCurrency;1"), {{QStringLiteral("@MoneyKindNo"), Variant(choice->currentData().toString())}});
    } catch (const Exception& e) {
        tell(e.message());
    }
    // Reached after a failed call too, so the list is read again whether or not the procedure
    // succeeded.
    Query(QStringLiteral("1=1"));
}

} // namespace orvia::modules::ledger
